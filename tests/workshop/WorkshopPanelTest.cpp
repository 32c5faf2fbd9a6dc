// The workshop overlay's home, library, dialogs, keyboard ring and the picker's busy state.
#include <gtest/gtest.h>

#include "WorkshopPanelFixture.h"
#include "engine/services/Guid.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/WorkshopTestFiles.h"

namespace {

namespace fs = std::filesystem;
using Library = VeduvezWorkshopLibrary;
using workshop_test::Encode;
using workshop_test::Filled;

// Adds disk helpers to the panel fixture. Works are written through the library before Open, so
// the panel finds them as it would after a restart.
struct WorkshopPanel : workshop_test::PanelFixture {
  /// Saves a building work directly, as an earlier session would have.
  static std::string SaveBuilding(const std::string& title, bool inGame) {
    // A new key per call, so works with equal titles stay separate.
    const std::string key = engine::Guid::New().ToString();
    const VeduvezWorkshopPicture pic = Filled(8, 4, Pixel(90, 60, 30, 255));
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Library::Save(key, title, "", &pic, inGame, true, 0, false, 2, 1, nullptr).Ok());
    return key;
  }
  static bool WorksFolderHasAnything() {
    std::error_code ec;
    // The exists check has to come first: with an error_code, is_empty returns false for a missing
    // folder, which would read here as "has something".
    return fs::exists(Library::Root(), ec) && !fs::is_empty(Library::Root(), ec);
  }
};

TEST_F(WorkshopPanel, AnEmptyLibraryAndLeavingForTheMenu) {
  Open();
  ASSERT_TRUE(P().IsOpen());
  EXPECT_EQ(P().LibraryTitle()->GetText(), "我的作品 · 0");
  EXPECT_TRUE(P().LibraryEmpty()->Owner().ActiveInHierarchy());
  EXPECT_EQ(P().StatusText(), "作品保存在此设备，可随时继续创作。");
  EXPECT_EQ(Selected(), Of(P().CreateButton(0)));
  EXPECT_EQ(Caption(P().BackButton()), "返回主菜单");
  // Back on the home leaves the overlay altogether, whereas inside an edit it returns to the list.
  Click(P().BackButton());
  EXPECT_FALSE(P().IsOpen());
  EXPECT_EQ(closedCount, 1);
}

TEST_F(WorkshopPanel, TileStatesExclusionAndDeletion) {
  const std::string inGame = SaveBuilding("木屋", true);
  const std::string drafted = SaveBuilding("石塔", true);
  {
    const VeduvezWorkshopPicture pic = Filled(8, 4, Pixel(90, 60, 30, 255));
    // A second save under the same key, this time not for the game. The work now has a game
    // revision with a newer draft on top, which is the "waiting for update" state.
    ASSERT_TRUE(Library::Save(drafted, "石塔", "", &pic, false, true, 0, false, 2, 1, nullptr).Ok());
  }
  const std::string draftOnly = SaveBuilding("草屋", false);
  Open();
  ASSERT_EQ(P().TileCount(), 3);
  EXPECT_EQ(P().LibraryTitle()->GetText(), "我的作品 · 3");
  EXPECT_FALSE(P().LibraryEmpty()->Owner().ActiveInHierarchy());
  std::map<std::string, int> tile;
  // Tiles are looked up by key, so the test does not depend on their order. Indexes go stale when
  // the list changes, which is why the map is filled again after each change.
  for (int j = 0; j < P().TileCount(); ++j) tile[*P().TileEntry(j).Record.Key] = j;
  EXPECT_EQ(P().TileLabel(tile[inGame])->GetText(), "木屋\n已加入游戏 · 点击编辑");
  EXPECT_EQ(P().TileLabel(tile[drafted])->GetText(), "石塔\n草稿待更新 · 点击编辑");
  EXPECT_EQ(P().TileLabel(tile[draftOnly])->GetText(), "草屋\n草稿 · 点击编辑");
  // Only a work currently in the game can be excluded, so a pure draft has no such button, and the
  // button disappears once it has been used.
  EXPECT_TRUE(P().ExcludeButton(tile[drafted]));
  EXPECT_FALSE(P().ExcludeButton(tile[draftOnly]));

  Click(P().ExcludeButton(tile[drafted]));
  EXPECT_EQ(P().StatusText(), "作品已设为不加入游戏，可继续编辑或重新加入。");
  for (int j = 0; j < P().TileCount(); ++j) tile[*P().TileEntry(j).Record.Key] = j;
  EXPECT_EQ(P().TileLabel(tile[drafted])->GetText(), "石塔\n未加入游戏 · 点击编辑");
  EXPECT_FALSE(P().ExcludeButton(tile[drafted]));

  Click(P().DeleteButton(tile[inGame]));
  ASSERT_TRUE(P().DeleteDialogShown());
  EXPECT_EQ(P().DeleteDialogText()->GetText(), "确定删除“木屋”吗？所有版本都会永久删除。已加入游戏的作品也会移除。");
  // Focus starts on cancel, so a stray confirm key does not delete anything.
  EXPECT_EQ(Selected(), Of(P().DeleteCancelButton()));
  Press(engine::Key::Escape);  // closes the dialog, nothing is deleted
  EXPECT_FALSE(P().DeleteDialogShown());
  EXPECT_EQ(P().TileCount(), 3);
  Click(P().DeleteButton(tile[inGame]));
  Click(P().DeleteConfirmButton());
  EXPECT_FALSE(P().DeleteDialogShown());
  EXPECT_EQ(P().StatusText(), "作品已删除。");
  EXPECT_EQ(P().TileCount(), 2);
  EXPECT_FALSE(fs::exists(Library::Root() / inGame));
  // The deleted work's old index remains in the map; only the two surviving keys are renewed.
  for (int j = 0; j < P().TileCount(); ++j) tile[*P().TileEntry(j).Record.Key] = j;
  Click(P().DeleteButton(tile[draftOnly]));
  // A work that was never in the game gets the shorter question, without the sentence about
  // removal from the game.
  EXPECT_EQ(P().DeleteDialogText()->GetText(), "确定删除“草屋”吗？所有版本都会永久删除。");
}

TEST_F(WorkshopPanel, FilesChangedBehindTheOverlaysBackGiveThePrefixedErrors) {
  const std::string hut = SaveBuilding("木屋", true);
  const std::string tower = SaveBuilding("石塔", false);
  // A picture that no longer decodes: its tile is left out and the reason shown.
  std::ofstream(Library::Root() / tower / "00000000000000000001" / Library::AppearanceFile, std::ios::binary)
      << std::string(100, 'x');
  Open();
  // Only the hut is left: the tower's single revision is unreadable and has no older one behind
  // it.
  ASSERT_EQ(P().TileCount(), 1);
  EXPECT_EQ(P().StatusText(), "一份作品修订无法读取：请选择 PNG 图片，建议使用透明背景。");
  // A work whose picture cannot be decoded does not open, and the home stays.
  VeduvezWorkshopEntry broken = P().TileEntry(0);
  // The entry is altered in memory only, so Begin meets a bad picture although the work on disk is
  // intact.
  broken.Appearance = std::vector<uint8_t>(100, 'x');
  P().Begin(broken);
  EXPECT_FALSE(P().Editing());
  EXPECT_EQ(P().StatusText(), "无法打开作品：请选择 PNG 图片，建议使用透明背景。");
  // The work gone before it is excluded or deleted.
  fs::remove_all(Library::Root() / hut);
  // The tile is still there because the list was read before the folder went. The failure comes
  // from the library and is shown with a prefix for the action tried.
  Click(P().ExcludeButton(0));
  EXPECT_EQ(P().StatusText(), "设置失败：作品已不存在。");
  Click(P().DeleteButton(0));
  Click(P().DeleteConfirmButton());
  // A failed delete keeps the dialog open and replaces its question with the reason.
  EXPECT_TRUE(P().DeleteDialogShown());
  EXPECT_EQ(P().DeleteDialogText()->GetText(), "删除失败：作品已不存在。");
}

TEST_F(WorkshopPanel, ABrokenRevisionShowsTheOlderOneAndTheIssue) {
  const std::string key = SaveBuilding("木屋", false);
  // Number 9 outranks the saved revision 1, so it is tried first; when it fails, the tile shows
  // revision 1.
  const fs::path broken = Library::Root() / key / "00000000000000000009";
  fs::create_directories(broken);
  std::ofstream(broken / Library::RecordFile) << "{ not json";
  Open();
  ASSERT_EQ(P().TileCount(), 1);
  EXPECT_EQ(P().TileLabel(0)->GetText(), "木屋\n草稿 · 点击编辑");
  // Checks only that some issue replaced the usual greeting, not its wording.
  EXPECT_NE(P().StatusText(), "作品保存在此设备，可随时继续创作。");
  EXPECT_FALSE(P().StatusText().empty());
}

TEST_F(WorkshopPanel, BackLeavesAnUnchangedEditAtOnceAndAsksAboutChanges) {
  SaveBuilding("木屋", false);
  Open();
  Click(P().Tile(0));
  ASSERT_TRUE(P().Editing());
  EXPECT_EQ(P().TitleLabel()->GetText(), "建筑材料");
  EXPECT_EQ(Caption(P().BackButton()), "返回作品");
  EXPECT_EQ(P().NameField()->GetText(), "木屋");
  // Nothing was changed, so there is no question to ask.
  Click(P().BackButton());
  EXPECT_FALSE(P().Editing());
  EXPECT_FALSE(P().DialogShown());

  Click(P().Tile(0));
  Type("木屋二号");
  Click(P().BackButton());
  ASSERT_TRUE(P().DialogShown());
  EXPECT_EQ(P().DialogText()->GetText(), "作品还有未保存的修改，要保存后返回作品列表吗？");
  EXPECT_TRUE(P().DialogSaveButton()->IsInteractable());
  // The editor behind the dialog is locked while the dialog's own save button works, so there is a
  // single way to save.
  EXPECT_FALSE(P().SaveButton()->IsInteractable());
  EXPECT_EQ(Selected(), Of(P().DialogContinueButton()));
  Click(P().DialogContinueButton());
  EXPECT_FALSE(P().DialogShown());
  // A blank name counts as a change but cannot be saved, so the dialog offers only discarding or
  // going on.
  Type("   ");
  Click(P().BackButton());
  ASSERT_TRUE(P().DialogShown());
  EXPECT_FALSE(P().DialogSaveButton()->IsInteractable());
  Click(P().DialogDiscardButton());
  EXPECT_FALSE(P().Editing());
  ASSERT_EQ(P().TileCount(), 1);
  EXPECT_EQ(P().TileLabel(0)->GetText(), "木屋\n草稿 · 点击编辑");  // the change was dropped

  Click(P().Tile(0));
  Type("  木屋二号 ");
  Click(P().BackButton());
  Click(P().DialogSaveButton());
  EXPECT_FALSE(P().Editing());
  EXPECT_EQ(P().TileLabel(0)->GetText(), "木屋二号\n草稿 · 点击编辑");  // trimmed
}

TEST_F(WorkshopPanel, SavingRefusesWhatIsMissingAndReportsFailures) {
  Open();
  Click(P().CreateButton(2));
  ASSERT_TRUE(P().Editing());
  // Checks run in order, name first and then picture. Each refusal names what is missing and moves
  // the selection to the control that supplies it.
  EXPECT_FALSE(P().Save(false));
  EXPECT_EQ(P().StatusText(), "请先填写材料名称。");
  EXPECT_EQ(Selected(), Of(P().NameField()));
  Type("小屋");
  EXPECT_FALSE(P().Save(true));
  EXPECT_EQ(P().StatusText(), "请先上传建筑图片。");
  EXPECT_EQ(Selected(), Of(P().ObjectUpload()));
  EXPECT_FALSE(WorksFolderHasAnything());  // nothing touched the disk

  // Makes the coming save fail partway. Picking the image is not affected, because the hook is
  // consulted only while saving.
  Library::SetSaveFault([](int step) { return step == 3; });
  P().ChooseObjectImage();
  AnswerPick(Encode(Filled(30, 20, Pixel(200, 10, 10, 255))));
  EXPECT_EQ(P().StatusText(), "图片已上传，可以保存作品或加入游戏。");
  Click(P().BackButton());
  ASSERT_TRUE(P().DialogShown());
  Click(P().DialogSaveButton());
  Library::SetSaveFault(nullptr);
  EXPECT_TRUE(P().DialogShown());  // the failed save keeps the dialog with its reason
  EXPECT_EQ(P().DialogText()->GetText().rfind("保存失败：", 0), 0u);
  EXPECT_EQ(P().StatusText(), P().DialogText()->GetText());
  Click(P().DialogContinueButton());
  // Saving again without retyping or picking anew shows that the failed attempt kept the name and
  // the picture.
  EXPECT_TRUE(P().Save(true));
  EXPECT_EQ(P().StatusText(), "已加入本地游戏，下次进入游戏时可在建筑列表选择。");
  // Once a version is in the game the finish button offers an update. A later draft save leaves
  // that version alone, and its message points to the update button.
  EXPECT_EQ(Caption(P().FinishButton()), "更新到游戏");
  EXPECT_TRUE(P().Save(false));
  EXPECT_EQ(P().StatusText(), "作品已保存到我的作品，可继续编辑，或点击更新到游戏后使用。");
}

TEST_F(WorkshopPanel, ANameOfOnlyWideSpacesIsCaughtBeforeSaving) {
  Open();
  Click(P().CreateButton(0));
  ASSERT_TRUE(P().Editing());
  // U+3000 is the wide space of East Asian text and U+00A0 the no-break space; trimming only ASCII
  // blanks would let both through as a name. The second string mixes them with a plain space and a
  // tab.
  for (const char* blank : {"\u3000\u3000", " \u3000\u00a0\t"}) {
    Type(blank);
    EXPECT_FALSE(P().Save(false)) << blank;
    EXPECT_EQ(P().StatusText(), "请先填写人物名称。");
    EXPECT_EQ(Selected(), Of(P().NameField()));
    EXPECT_TRUE(P().NameField()->IsFocused());
  }
  EXPECT_FALSE(WorksFolderHasAnything());
  Type("\u3000小明\u3000");
  EXPECT_TRUE(P().Save(false));
  // The trimmed name is written back to the field, so what is shown matches what was saved.
  EXPECT_EQ(P().NameField()->GetText(), "小明");
}

TEST_F(WorkshopPanel, TabWalksTheRingBothWays) {
  SaveBuilding("木屋", true);
  Open();
  // With nothing selected, Tab starts at the first stop of the ring.
  engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().CreateButton(0)));
  Press(engine::Key::Tab, true);  // back from the first wraps to the last: the tile's delete button
  EXPECT_EQ(Selected(), Of(P().DeleteButton(0)));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().CreateButton(0)));
  // Four steps: three stops lie between the first create button and the tile.
  for (int i = 0; i < 4; ++i) Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().Tile(0)));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().ExcludeButton(0)));

  Click(P().CreateButton(0));  // a person: back, name, pieces, actions, save, finish
  engine::EventSystem::Current()->SetSelectedGameObject(nullptr);
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().BackButton()));
  Press(engine::Key::Tab);
  EXPECT_EQ(Selected(), Of(P().NameField()));
  EXPECT_TRUE(P().NameField()->IsFocused());
  Press(engine::Key::Escape);  // stops typing and goes to the piece's upload button
  EXPECT_TRUE(P().Editing());
  EXPECT_FALSE(P().NameField()->IsFocused());
  EXPECT_EQ(Selected(), Of(P().PartAction("Upload Part")));
}

TEST_F(WorkshopPanel, TheLibraryScrollsToTheSelectedTile) {
  for (int i = 0; i < 6; ++i) SaveBuilding("屋" + std::to_string(i), false);
  Open();
  ASSERT_EQ(P().TileCount(), 6);
  // The tiles' parent is the content that the scroll view moves, so its position is the scroll
  // offset.
  engine::RectTransform* content = P().Tile(0)->Owner().Parent()->GetComponent<engine::RectTransform>();
  // Six works in rows 100 high.
  EXPECT_FLOAT_EQ(content->Size().y, 600);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
  engine::EventSystem::Current()->SetSelectedGameObject(P().DeleteButton(5)->OwnerPtr());
  // 570 - 354 = 216, just enough to bring the button's lower edge into view. Scrolling right to
  // the end would give 600 - 354 = 246.
  Frames(2);
  // The viewport is 432 - 78 = 354 high; the last tile's delete button ends at 500 + 20 + 50.
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 570 - 354);
  engine::EventSystem::Current()->SetSelectedGameObject(P().Tile(0)->OwnerPtr());
  Frames(2);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);
}

TEST_F(WorkshopPanel, WhileThePickerIsOpenEverythingWaits) {
  Open();
  Click(P().CreateButton(0));
  // Has to come before ChoosePartImage, so that the pick finds the waiting chooser.
  HoldPicker();
  P().ChoosePartImage();
  Frames(2);
  ASSERT_TRUE(VeduvezWorkshopFiles::Busy());
  EXPECT_EQ(Caption(P().PartAction("Upload Part")), "上传头部图片");
  for (const char* name : {"Upload Part", "Smaller Part", "Larger Part", "Rotate Part", "Mirror Part", "Copy Paired Part"})
    EXPECT_FALSE(P().PartAction(name)->IsInteractable()) << name;
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(P().PartLabelButton(i)->IsInteractable());
  EXPECT_FALSE(P().SaveButton()->IsInteractable());
  EXPECT_FALSE(P().NameField()->IsInteractable());
  EXPECT_FALSE(P().BackButton()->IsInteractable());
  // Direct calls get past the disabled buttons, so the panel itself must refuse too: SelectPart
  // leaves part 0 selected, and Back only explains why it waits.
  P().SelectPart(5);
  EXPECT_EQ(P().SelectedPart(), 0);
  Press(engine::Key::Escape);
  EXPECT_TRUE(P().Editing());
  P().Back();
  EXPECT_EQ(P().StatusText(), "请先完成当前图片选择。");
  EXPECT_TRUE(P().Editing());
  // Hiding the overlay drops the answer that comes late.
  P().Owner().SetActive(false);
  // The chooser returns only now, while the overlay is hidden. Afterwards part 0 has no picture
  // and the controls work again, so the panel is not stuck in its busy state.
  ReleasePicker();
  P().Owner().SetActive(true);
  Frames(1);
  EXPECT_FALSE(P().HasPartSource(0));
  EXPECT_TRUE(P().PartAction("Upload Part")->IsInteractable());
}

TEST_F(WorkshopPanel, ALayoutFollowsTheCanvasSize) {
  Open();
  engine::RectTransform* card = P().CreateButton(1)->Owner().GetComponent<engine::RectTransform>();
  // A 960 x 540 canvas: home 936 x 432, cards (505.44 - 52) / 2 wide.
  EXPECT_NEAR(card->Size().x, (0.54f * 936 - 52) / 2, 1e-3);
  // The home is 540 - 108 = 432 high, which makes a card (432 - 132) / 2 = 150. Across, it is
  // (505.44 - 52) / 2 = 226.72 wide, so the second card starts at 20 + 226.72 + 12 = 258.72.
  EXPECT_NEAR(card->Size().y, (432 - 132) / 2.0f, 1e-3);
  EXPECT_NEAR(card->AnchoredPosition().x, 20 + card->Size().x + 12, 1e-3);
  // A taller screen (a rotation) lays out again without any other input: a 960 x 960 canvas.
  engine::UiScreen::SetSizeOverride(1280, 1280);
  Frames(3);
  // The override is global, so it is undone before the check, where a failure could not leave it
  // set. No frame runs in between, so the card still has its tall layout: (852 - 132) / 2 = 360.
  engine::UiScreen::SetSizeOverride(0, 0);
  EXPECT_NEAR(card->Size().y, (960 - 108 - 132) / 2.0f, 1e-3);
}

}  // namespace
