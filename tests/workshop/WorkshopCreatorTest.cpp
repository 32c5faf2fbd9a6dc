// The person, building, item and weapon creators driven through the overlay.
#include <gtest/gtest.h>

#include "WorkshopPanelFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/WorkshopTestFiles.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using App = VeduvezWorkshopAppearance;
using workshop_test::Encode;
using workshop_test::Filled;

struct Creators : workshop_test::PanelFixture {
  // Null both when no draft is open and when the draft still has the default look. The pointer is
  // borrowed from the draft, so fetch it again after an edit instead of keeping it.
  const VeduvezWorkshopPicture* Sheet() { return P().Draft() ? P().Draft()->Sheet().get() : nullptr; }
  /// A picture of an arrow: a bar with a red tip on the right.
  static VeduvezWorkshopPicture Arrow() {
    // The bar is the same at both ends except for the red column, which is also one row taller on
    // each side, so a mirrored or turned copy differs from the original.
    auto pic = Filled(20, 10, Pixel(0, 0, 0, 0));
    for (int y = 3; y < 7; ++y)
      for (int x = 0; x < 20; ++x) pic.Pixels[static_cast<size_t>(y * 20 + x)] = Pixel(40, 200, 40, 255);
    for (int y = 2; y < 8; ++y) pic.Pixels[static_cast<size_t>(y * 20 + 19)] = Pixel(250, 0, 0, 255);
    return pic;
  }
  // With a null sheet this yields the default painting of the piece, so it can be compared before
  // and after an edit.
  std::vector<Pixel> Piece(int i) { return App::ExtractPart(Sheet(), i).Pixels; }
};

TEST_F(Creators, APersonPieceTakesAPictureAndItsAdjustmentsResampleTheSource) {
  Open();
  Click(P().CreateButton(0));
  ASSERT_TRUE(P().Editing());
  EXPECT_EQ(P().TitleLabel()->GetText(), "人物创作");
  EXPECT_EQ(P().StatusText(), "填写人物名称后即可保存；点击身体部位可替换图片。");
  EXPECT_FALSE(P().SaveButton()->IsInteractable());  // no name yet
  Click(P().PartLabelButton(3));
  EXPECT_EQ(P().SelectedPart(), 3);
  EXPECT_EQ(P().StatusText(), "已选中左上臂，点击右侧按钮上传对应图片。");
  // Choosing only opens the request; the picture arrives with AnswerPick, and the piece changes
  // then.
  P().ChoosePartImage();
  EXPECT_EQ(P().StatusText(), "请选择左上臂的 PNG 图片。");
  AnswerPick(Encode(Arrow()));
  EXPECT_EQ(P().StatusText(), "左上臂已拼入人物，可以继续选择其他部位。");
  EXPECT_EQ(P().PartLabelText(3)->GetText(), "左上臂  ✓");
  EXPECT_EQ(P().PartState()->GetText(), "已替换");
  EXPECT_EQ(Caption(P().PartAction("Upload Part")), "更换左上臂图片");
  EXPECT_EQ(P().StageHint()->GetText(), "已替换 1 处 · 其余使用默认外观 · 左右以画面为准");
  EXPECT_TRUE(P().HasPartSource(3));
  // The look at scale 1, unturned and unmirrored. Each round trip below has to come back to
  // exactly these pixels.
  const auto fitted = Piece(3);

  // Each click takes 0.1 off the scale: 1.0 after five clicks is 0.5, the lower limit, where the
  // button switches itself off.
  for (int i = 0; i < 5; ++i) Click(P().PartAction("Smaller Part"));
  EXPECT_FLOAT_EQ(P().PartScale(3), 0.5f);
  EXPECT_EQ(P().AdjustLabel()->GetText(), "图片大小  50%");
  EXPECT_FALSE(P().PartAction("Smaller Part")->IsInteractable());
  for (int i = 0; i < 5; ++i) Click(P().PartAction("Larger Part"));
  EXPECT_EQ(Piece(3), fitted);  // back to the first look: the source is resampled, not the result
  // Four quarter turns make a full one. Turning the fitted result instead of the source would clip
  // a long piece at its frame and lose pixels on the way.
  for (int i = 0; i < 4; ++i) Click(P().PartAction("Rotate Part"));
  EXPECT_EQ(Piece(3), fitted);
  Click(P().PartAction("Mirror Part"));
  EXPECT_NE(Piece(3), fitted);
  Click(P().PartAction("Mirror Part"));
  EXPECT_EQ(Piece(3), fitted);
  EXPECT_EQ(P().StatusText(), "已调整左上臂；超出部位边框的内容会被裁切。");

  // Copying to the pair selects it and fits the same pixels at scale 1.
  ASSERT_EQ(Caption(P().PartAction("Copy Paired Part")), "复制到右上臂");
  const auto pairBefore = Piece(5);
  Click(P().PartAction("Copy Paired Part"));
  EXPECT_EQ(P().SelectedPart(), 5);
  EXPECT_EQ(P().StatusText(), "已复制到右上臂，可按需要水平镜像。");
  // The copy takes the pixels as already fitted to slot 3, not the arrow that was uploaded. The
  // expected result is therefore built from the left piece at its slot's size and fitted again to
  // slot 5.
  const VeduvezWorkshopPicture left{"", App::Slot(3).width, App::Slot(3).height, fitted};
  auto expected = App::FitPart(left, App::Slot(5).width, App::Slot(5).height, 1, 0, false);
  ASSERT_TRUE(expected.Ok());
  EXPECT_EQ(Piece(5), *expected.Value);
  Click(P().PartAction("Undo Part Change"));
  EXPECT_EQ(P().StatusText(), "已撤销上一次部位修改。");
  EXPECT_EQ(Piece(5), pairBefore);
  // Undo is one step deep: many adjustments came before the copy, yet after one undo nothing is
  // left to take back.
  EXPECT_FALSE(P().HasUndo());
  EXPECT_FALSE(P().PartAction("Undo Part Change")->IsInteractable());
  // Undo also forgets the uploaded sources, including that of piece 3, which the undone copy did
  // not alter.
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(P().HasPartSource(i));

  Click(P().PartLabelButton(3));
  // Piece 3 has no source any more but its pixels still differ from the template, and that is
  // enough for resetting to be offered.
  EXPECT_TRUE(P().PartAction("Reset Part")->IsInteractable());
  Click(P().PartAction("Reset Part"));
  EXPECT_EQ(P().StatusText(), "左上臂已恢复默认外观。");
  EXPECT_EQ(Piece(3), App::ExtractPart(nullptr, 3).Pixels);
  EXPECT_FALSE(P().PartAction("Reset Part")->IsInteractable());
}

TEST_F(Creators, TheFirstShrinkOfADefaultPieceStartsFromItsPaintingAndAPersonSavesWithoutPictures) {
  Open();
  Click(P().CreateButton(0));
  // A new person has piece 0, the head, selected. Nothing has been replaced yet, so there is
  // nothing to reset or undo.
  EXPECT_FALSE(P().PartAction("Reset Part")->IsInteractable());
  EXPECT_FALSE(P().PartAction("Undo Part Change")->IsInteractable());
  EXPECT_FALSE(P().PartAction("Copy Paired Part")->Owner().ActiveSelf());  // the head has no pair
  Click(P().PartAction("Smaller Part"));
  EXPECT_FLOAT_EQ(P().PartScale(0), 0.9f);
  // With no uploaded picture the default painting serves as the source, so one step down equals
  // fitting that painting at 0.9.
  auto shrunk = App::FitPart(App::ExtractPart(nullptr, 0), App::Slot(0).width, App::Slot(0).height, 0.9f, 0, false);
  ASSERT_TRUE(shrunk.Ok());
  EXPECT_EQ(Piece(0), *shrunk.Value);
  Click(P().PartAction("Undo Part Change"));
  EXPECT_EQ(Sheet(), nullptr);  // undo to no sheet at all: the default look
  Type("阿明");
  // A person needs only a name to be saved, since pieces without a picture use the default look.
  EXPECT_TRUE(P().SaveButton()->IsInteractable());
  EXPECT_EQ(Caption(P().SaveButton()), "保存人物");
  ASSERT_TRUE(P().Save(true));
  auto works = VeduvezWorkshopLibrary::Read(true, nullptr);
  ASSERT_EQ(works.size(), 1u);
  EXPECT_EQ(*works[0].Record.Title, "阿明");
}

TEST_F(Creators, HostilePicturesAreRefusedAndChangeNothing) {
  Open();
  // Kinds 0 and 2 take different upload paths, one for a body piece and one for a whole object,
  // and both have to refuse the same files.
  for (int kind : {0, 2}) {
    Click(P().CreateButton(kind));
    ASSERT_TRUE(P().Editing());
    for (const workshop_test::HostileFile& f : workshop_test::HostilePictureFiles()) {
      // Read again for each file, so every refusal is compared with the state just before it. A
      // refused picture must leave neither an undo step nor unsaved changes behind.
      const auto before = P().Draft()->Sheet();
      if (kind == 0) P().ChoosePartImage();
      else P().ChooseObjectImage();
      AnswerPick(f.bytes);
      EXPECT_EQ(P().StatusText(), "上传失败：" + f.message) << f.name;
      EXPECT_EQ(P().Draft()->Sheet(), before) << f.name;
      EXPECT_FALSE(P().HasUndo()) << f.name;
      EXPECT_FALSE(P().Draft()->Dirty()) << f.name;
    }
    // Leaving the edit lets the next kind start with a fresh draft.
    P().ShowLibrary();
  }
}

TEST_F(Creators, APickerAnswerLandsOnThePieceAskedForAndIsDroppedAfterTheEditEnds) {
  Open();
  Click(P().CreateButton(0));
  Click(P().PartLabelButton(9));
  P().ChoosePartImage();
  // The answer carries no piece number of its own here, so changing the selection now could put
  // the picture on the wrong piece.
  P().SelectPart(2);  // refused while the picker is open
  EXPECT_EQ(P().SelectedPart(), 9);
  AnswerPick(Encode(Arrow()));
  EXPECT_TRUE(P().HasPartSource(9));
  EXPECT_FALSE(P().HasPartSource(2));
  // Opening another work while a picture is being chosen is refused; an answer after the edit ended is dropped.
  HoldPicker();
  P().ChoosePartImage();
  // Going back to the library ends the edit but not the picker request, which stays open and
  // blocks the next work.
  P().ShowLibrary();
  Click(P().CreateButton(0));
  EXPECT_FALSE(P().Editing());
  EXPECT_EQ(P().StatusText(), "请先完成当前图片选择。");
  // There is no edit left to receive this answer, and it must not open one.
  AnswerPick(Encode(Arrow()));
  EXPECT_FALSE(P().Editing());
  ReleasePicker();
  Click(P().CreateButton(0));
  ASSERT_TRUE(P().Editing());
  // The late arrow must not turn up in the new draft, either as a sheet or as a source for piece
  // 0.
  EXPECT_EQ(Sheet(), nullptr);
  EXPECT_FALSE(P().HasPartSource(0));
}

TEST_F(Creators, BuildingAndItemSettings) {
  Open();
  Click(P().CreateButton(3));
  EXPECT_EQ(P().TitleLabel()->GetText(), "物品创作");
  EXPECT_EQ(P().ObjectHint()->GetText(), "PNG 图片 · 最大 8 MB");
  EXPECT_EQ(Caption(P().ObjectUpload()), "上传物品图片");
  EXPECT_TRUE(P().MassButton(true)->Owner().ActiveInHierarchy());
  EXPECT_EQ(P().MassValue()->GetText(), "1.0 kg");
  // Forty steps of 0.5 from 1.0 would give 21.0; the mass stops at 20.0, and the click after the
  // loop does not push it further.
  for (int i = 0; i < 40; ++i) P().AdjustItemMass(0.5f);
  Click(P().MassButton(true));
  EXPECT_EQ(P().MassValue()->GetText(), "20.0 kg");
  EXPECT_FALSE(P().MassButton(true)->IsInteractable());
  // A new item is unbreakable with "普通" ready for the toggle; "坚固" survives switching it off and on.
  EXPECT_FALSE(P().BreakableToggle()->IsOn());
  EXPECT_EQ(P().StrengthLabel()->GetText(), "破坏强度 · 当前不可击碎");
  EXPECT_FALSE(P().StrengthButton(3)->IsInteractable());
  P().BreakableToggle()->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(P().Draft()->ObjectStrength(), 2);
  Click(P().StrengthButton(3));
  // Switching off stores strength 0, which means unbreakable, while the last choice of 3 is
  // remembered apart from it. Were it read back from the stored value, switching on again could
  // not restore it.
  P().BreakableToggle()->SetIsOn(false);
  Frames(1);
  EXPECT_EQ(P().Draft()->ObjectStrength(), 0);
  P().BreakableToggle()->SetIsOn(true);
  Frames(1);
  EXPECT_EQ(P().Draft()->ObjectStrength(), 3);
  EXPECT_EQ(P().StrengthLabel()->GetText(), "破坏强度");
  P().ChooseObjectImage();
  // The hint changes from the upload limits to the size of the picture once there is one.
  AnswerPick(Encode(Filled(40, 30, Pixel(10, 200, 90, 255))));
  EXPECT_EQ(P().StatusText(), "图片已上传，请填写物品名称。");
  EXPECT_EQ(P().ObjectHint()->GetText(), "40 × 30 像素 · 按原比例显示");
  EXPECT_EQ(Caption(P().ObjectUpload()), "更换物品图片");
  P().ShowLibrary();

  Click(P().CreateButton(2));
  // The mass row is hidden for a building, not merely disabled.
  EXPECT_FALSE(P().MassButton(true)->Owner().ActiveInHierarchy());
  EXPECT_EQ(P().SizeValue()->GetText(), "2.0 单位");
  Click(P().SizeButton(true));
  EXPECT_EQ(P().SizeValue()->GetText(), "2.5 单位");
  // From 2.5, fourteen steps of 0.5 would reach 9.5, so the size is held at 8.0. Below, sixteen
  // steps down from 8.0 would reach 0 and stop at 0.5.
  for (int i = 0; i < 14; ++i) P().AdjustObjectSize(0.5f);
  Click(P().SizeButton(true));
  EXPECT_EQ(P().SizeValue()->GetText(), "8.0 单位");
  EXPECT_FALSE(P().SizeButton(true)->IsInteractable());
  for (int i = 0; i < 16; ++i) P().AdjustObjectSize(-0.5f);
  Click(P().SizeButton(false));
  EXPECT_EQ(P().SizeValue()->GetText(), "0.5 单位");
  EXPECT_FALSE(P().SizeButton(false)->IsInteractable());
  P().AdjustItemMass(1);  // a building has no mass
  EXPECT_FLOAT_EQ(P().Draft()->ItemMass(), 1);
}

struct WeaponCreator : Creators {
  // Interpolates between corner 0, the lower left, and corner 2, the upper right. Fractions
  // outside 0 to 1 are allowed and give points beyond the picture, which the drag test uses.
  engine::Vec2 PreviewPoint(float u, float v) {  // screen pixels of a fraction of the preview
    engine::RectTransform* r = P().WeaponImage()->GetRectTransform();
    engine::Vec2 c[4];
    r->GetWorldCorners(c);
    return {c[0].x + (c[2].x - c[0].x) * u, c[0].y + (c[2].y - c[0].y) * v};
  }
  // Valid only while a weapon draft is open, because neither pointer is checked. It returns a
  // reference, so copy any value that must outlive the next edit.
  const VeduvezWorkshopWeaponSettings& S() { return *P().Draft()->WeaponSettings(); }
};

TEST_F(WeaponCreator, TemplatesSlidersAndLabels) {
  Open();
  Click(P().CreateButton(1));
  // Checked first because S() goes through both the draft and its weapon settings.
  ASSERT_TRUE(P().Draft() && P().Draft()->Weapon());
  EXPECT_EQ(P().TitleLabel()->GetText(), "远程武器创作");
  EXPECT_EQ(P().WeaponSliderLabel(0)->GetText(), "尺寸倍率  1.00 ×");
  EXPECT_EQ(P().WeaponSliderLabel(1)->GetText(), "单颗子弹伤害  38");
  EXPECT_EQ(P().WeaponSliderLabel(2)->GetText(), "射速  4 次/秒");
  EXPECT_FALSE(P().WeaponRestore()->IsInteractable());
  EXPECT_FALSE(P().WeaponAnchorReset()->IsInteractable());
  EXPECT_EQ(Caption(P().WeaponSupportToggle()), "副手：关闭");
  EXPECT_EQ(Caption(P().WeaponTemplateButton(0)), "手枪");
  // Opening the weapon creator puts the interface selection on the upload button.
  EXPECT_EQ(Selected(), Of(P().WeaponUpload()));
  Type("霰弹一号");
  // Switching from the pistol brings in the shotgun's own numbers, damage 38 to 22 and rate 4 to
  // 1.25, and the damage label now speaks of each pellet. The typed name stays.
  P().SelectWeaponTemplate("shotgun");
  EXPECT_EQ(P().StatusText(), "已切换模板，参数和定位点已重置；名称和上传图片已保留。");
  EXPECT_FLOAT_EQ(S().Damage, 22);
  EXPECT_FLOAT_EQ(S().Rate, 1.25f);
  EXPECT_EQ(P().WeaponSliderLabel(1)->GetText(), "每颗弹丸伤害  22");
  EXPECT_EQ(P().WeaponSliderLabel(2)->GetText(), "射速  1.25 次/秒");
  EXPECT_EQ(P().NameField()->GetText(), "霰弹一号");
  // The status is cleared first, so a repeated switch that did run would show its message again.
  P().Say("");
  P().SelectWeaponTemplate("shotgun");  // the same template again does nothing
  EXPECT_EQ(P().StatusText(), "");
  // Size is kept to two decimals, so 1.234 becomes 1.23, and the label shows the stored value.
  P().WeaponSlider(0)->SetValue(1.234f);
  EXPECT_FLOAT_EQ(S().Size, 1.23f);
  EXPECT_EQ(P().WeaponSliderLabel(0)->GetText(), "尺寸倍率  1.23 ×");
  // 2.125 is exact in binary, which makes it a true tie between 2.12 and 2.13.
  P().WeaponSlider(2)->SetValue(2.125f);  // halves go to even
  EXPECT_FLOAT_EQ(S().Rate, 2.12f);
  // Damage is kept as a whole number, so 250.4 becomes 250.
  P().WeaponSlider(1)->SetValue(250.4f);
  EXPECT_FLOAT_EQ(S().Damage, 250);
  EXPECT_EQ(Caption(P().SaveButton()), "保存武器");
  EXPECT_TRUE(P().SaveButton()->IsInteractable());  // a weapon needs no picture
  // Added to the game, the gun is among the works the catalog loads, with the values set here.
  Click(P().FinishButton());
  EXPECT_EQ(P().StatusText(), "已加入本地游戏，下次进入游戏时可在远程武器列表选择。");
  std::vector<std::string> issues;
  // The work is read back from the library, so the rounded values are checked after saving and
  // loading and not just in the draft. Any issue found is printed if the count is wrong.
  const auto works = VeduvezWorkshopLibrary::CatalogWorks(issues);
  ASSERT_EQ(works.size(), 1u) << (issues.empty() ? "" : issues[0]);
  EXPECT_EQ(works[0].Kind, "ranged_weapon");
  EXPECT_EQ(works[0].Title, "霰弹一号");
  ASSERT_TRUE(works[0].Weapon);
  EXPECT_EQ(works[0].Weapon->TemplateId, "shotgun");
  EXPECT_FLOAT_EQ(works[0].Weapon->Damage, 250);
  EXPECT_FLOAT_EQ(works[0].Weapon->Rate, 2.12f);
}

TEST_F(WeaponCreator, AnchorsFollowThePointer) {
  Open();
  Click(P().CreateButton(1));
  // PreviewPoint reads the preview's corners, so the panel needs its layout before the first
  // press.
  Frames(2);
  // A right-button press does nothing; with the grip selected a tap moves the grip.
  EXPECT_FALSE(P().PressWeaponAnchor(-1, -2, false, PreviewPoint(0.5f, 0.5f)));
  EXPECT_FALSE(S().CustomAnchors);
  Click(P().WeaponAnchorButton(1));
  EXPECT_EQ(P().SelectedWeaponAnchor(), 1);
  // The first argument is the marker pressed, with -1 for the picture itself, which moves the
  // selected marker. The second is the pointer that owns the drag until it is released.
  ASSERT_TRUE(P().PressWeaponAnchor(-1, -1, true, PreviewPoint(0.25f, 0.5f)));
  EXPECT_TRUE(S().CustomAnchors);
  // The point goes through screen pixels and back, so it is compared with a tolerance. The clamped
  // edge below is exact.
  EXPECT_NEAR(S().GripUV.x, 0.25f, 1e-3);
  EXPECT_NEAR(S().GripUV.y, 0.5f, 1e-3);
  EXPECT_TRUE(P().WeaponAnchorReset()->IsInteractable());
  // A second finger is ignored and its release does not end the first drag.
  EXPECT_FALSE(P().PressWeaponAnchor(0, 7, true, PreviewPoint(0.9f, 0.9f)));
  P().ReleaseWeaponAnchor(7);
  // -1 is a real pointer id here, so the absence of a drag is an empty value and not -1.
  EXPECT_EQ(P().AnchorPointerId(), -1);
  // A drag may leave the picture; the fraction 1.6 is held at 1.
  EXPECT_TRUE(P().MoveWeaponAnchorTo(-1, PreviewPoint(1.6f, 0.4f)));  // past the right edge
  EXPECT_FLOAT_EQ(S().GripUV.x, 1);
  P().ReleaseWeaponAnchor(-1);
  EXPECT_FALSE(P().AnchorPointerId());
  // A move without a press before it has no owner and is refused.
  EXPECT_FALSE(P().MoveWeaponAnchorTo(-1, PreviewPoint(0.1f, 0.1f)));

  // Dragging the support marker of a weapon whose support is off switches it on.
  EXPECT_FALSE(S().SupportEnabled);
  EXPECT_EQ(P().WeaponHint()->GetText(), "正在设置：握持点 · 拖动十字或点击图片定位\n位置随作品保存；尺寸倍率在游戏中生效。");
  ASSERT_TRUE(P().PressWeaponAnchor(2, -1, true, PreviewPoint(0.5f, 0.5f)));
  EXPECT_EQ(P().SelectedWeaponAnchor(), 2);
  EXPECT_EQ(P().WeaponHint()->GetText(), "正在设置：副手 · 拖动十字或点击图片定位\n设置位置后将自动开启副手握持。");
  auto* group = P().WeaponAnchorMarker(2)->Owner().GetComponent<engine::CanvasGroup>();
  // Pressing the marker selects it but leaves it dimmed; the support is on once the drag has moved
  // it.
  EXPECT_FLOAT_EQ(group->alpha, 0.55f);
  P().MoveWeaponAnchorTo(-1, PreviewPoint(0.6f, 0.3f));
  P().ReleaseWeaponAnchor(-1);
  EXPECT_TRUE(S().SupportEnabled);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_EQ(Caption(P().WeaponSupportToggle()), "副手：开启");
  // Support can be switched off again by hand after a drag has switched it on.
  Click(P().WeaponSupportToggle());
  EXPECT_FALSE(S().SupportEnabled);
  Click(P().WeaponAnchorReset());
  EXPECT_EQ(P().StatusText(), "定位点和副手开关已恢复模板默认值。");
  // The reset drops the custom flag too, so the template's positions apply again.
  EXPECT_FALSE(S().CustomAnchors);
}

TEST_F(WeaponCreator, APictureKeepsCustomAnchorsAndRestoringDropsBoth) {
  Open();
  Click(P().CreateButton(1));
  Frames(2);
  ASSERT_TRUE(P().PressWeaponAnchor(-1, -1, true, PreviewPoint(0.8f, 0.6f)));  // the muzzle
  P().ReleaseWeaponAnchor(-1);
  // Copied, because S() refers to live settings that the upload could change.
  const engine::Vec2 muzzle = S().MuzzleUV;
  P().ChooseObjectImage();
  AnswerPick(Encode(Filled(90, 30, Pixel(120, 120, 130, 255))));
  EXPECT_EQ(P().StatusText(), "图片已上传，请填写武器名称。");
  // The uploaded picture becomes the portrait. Without one, the portrait is the template's own
  // drawing, 76 wide, as the end of this test shows.
  EXPECT_EQ(P().Draft()->Portrait()->Width, 90);
  EXPECT_TRUE(S().CustomAnchors);
  EXPECT_EQ(S().MuzzleUV, muzzle);  // the same fraction of the new picture
  EXPECT_TRUE(P().WeaponRestore()->IsInteractable());
  // Unlike the anchor reset, this takes away the picture as well as the custom anchors.
  Click(P().WeaponRestore());
  EXPECT_EQ(P().StatusText(), "已恢复模板外观和定位点。");
  EXPECT_EQ(P().Draft()->Sheet(), nullptr);
  EXPECT_FALSE(S().CustomAnchors);
  EXPECT_EQ(P().Draft()->Portrait()->Width, 76);
}

}  // namespace
