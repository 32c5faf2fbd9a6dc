#include <gtest/gtest.h>

#include "SandboxFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using G = VeduvezObjectInteraction::Gesture;
using DrawerTest = SandboxFixture;

TEST(DrawerLayout, WidthAndCategories) {
  EXPECT_FLOAT_EQ(VeduvezObjectPanel::DrawerWidth(600), 248);
  EXPECT_FLOAT_EQ(VeduvezObjectPanel::DrawerWidth(800), 304);
  EXPECT_FLOAT_EQ(VeduvezObjectPanel::DrawerWidth(645), 258);
  const auto& rows = VeduvezObjectCatalog::Definitions();
  int beacon = VeduvezObjectCatalog::IndexOf("war_beacon");
  ASSERT_GE(beacon, 0);
  EXPECT_TRUE(VeduvezObjectPanel::InCategory(rows[static_cast<size_t>(beacon)], 10));
  EXPECT_TRUE(VeduvezObjectPanel::InCategory(rows[static_cast<size_t>(beacon)], 0));
  EXPECT_FALSE(VeduvezObjectPanel::InCategory(rows[static_cast<size_t>(beacon)], 12));
}

TEST_F(DrawerTest, WideCardsStartNewRowsAndScrollingClamps) {
  const engine::Ref<VeduvezObjectPanel> d = Drawer();
  d->SetOpen(true);
  d->SetCategory(3);  // vehicles: every card spans both columns
  int n = static_cast<int>(d->Positions().size());
  ASSERT_GT(n, 0);
  for (const auto& cell : d->Positions()) {
    EXPECT_TRUE(cell.Wide);
    EXPECT_EQ(cell.Column, 0);
  }
  EXPECT_FLOAT_EQ(d->ContentHeight(), n * 100.0f - 8);
  // On the "all" tab a vehicle after an odd number of ordinary cards starts a new row.
  d->SetCategory(0);
  int ordinary = 0;
  for (const auto& cell : d->Positions()) {
    if (cell.Wide) {
      EXPECT_EQ(cell.Column, 0);
      EXPECT_EQ(cell.Row, (ordinary + 1) / 2);
      break;
    }
    ++ordinary;
  }
  // Scrolling past either end clamps; a scroll by 0 keeps the selection, any other clears it.
  d->ScrollBy(-50);
  EXPECT_FLOAT_EQ(d->ScrollOffset(), 0);
  d->ScrollBy(1e6f);
  EXPECT_FLOAT_EQ(d->ScrollOffset(), d->ContentHeight() - 196);
  d->Select(0);
  d->ScrollBy(0);
  EXPECT_EQ(d->SelectedIndex(), 0);
  d->ScrollBy(-10);
  EXPECT_EQ(d->SelectedIndex(), -1);
  // Only the rows near the visible band have live cards.
  EXPECT_LE(d->CardSlotCount(), 10);
}

TEST_F(DrawerTest, StatusLineRulesAndTimeouts) {
  const engine::Ref<VeduvezObjectPanel> d = Drawer();
  d->ShowStatus("已添加 · 按住对象可移动");
  EXPECT_TRUE(d->StatusShown());
  EXPECT_FLOAT_EQ(d->StatusRect()->SizeDelta().y, 32);
  d->ShowStatus(VeduvezObjectPanel::AttackTargetPrompt);  // only hides the line
  EXPECT_FALSE(d->StatusShown());
  d->ShowStatus(VeduvezObjectPanel::PopulationMessage);
  EXPECT_FALSE(d->StatusShown());
  EXPECT_TRUE(d->PopulationWarningRect()->Owner().ActiveSelf());
  d->ShowStatus("特殊攻击 · 已发动");
  EXPECT_FLOAT_EQ(d->StatusRect()->SizeDelta().y, 72);  // the tall two-line box
  // It times out after 2.5 s, but not while a placement drag runs; ending the drag hides it.
  d->SetDragging(true);
  Frames(200);
  EXPECT_TRUE(d->StatusShown());
  EXPECT_FALSE(d->PopulationWarningRect()->Owner().ActiveSelf());  // 3 s are over
  d->SetDragging(false);
  EXPECT_FALSE(d->StatusShown());
  d->ShowStatus("x");
  Frames(160);
  EXPECT_FALSE(d->StatusShown());
}

// The status line keeps to one line and, with the drawer open, stands beside it
// instead of over its tabs.
TEST_F(DrawerTest, TheStatusFitsOneLineBesideTheOpenDrawer) {
  const engine::Ref<VeduvezObjectPanel> d = Drawer();
  d->SetOpen(true);
  d->ShowStatus("加特林机枪已安装 · 按住射击预转连射，拖出准星瞄准");
  engine::Canvas::ForceUpdateCanvases();
  const engine::Ref<engine::RectTransform> box = d->StatusRect();
  const float w = d->SafeRect()->Size().x;
  const float left = w / 2 + box->AnchoredPosition().x - box->SizeDelta().x / 2;
  EXPECT_GE(left, 8 + VeduvezObjectPanel::DrawerWidth(w) + 8 - 1e-3f);
  EXPECT_LE(left + box->SizeDelta().x, w + 1e-3f);
  EXPECT_EQ(d->StatusText()->Layout().lines.size(), 1u);
  d->SetOpen(false);
  d->ShowStatus("已添加 · 按住对象可移动");
  EXPECT_FLOAT_EQ(box->AnchoredPosition().x, 0);  // top centre again
}

// "Mod商店" is wider than the room beside its icon at the buttons' size: it gets smaller.
TEST_F(DrawerTest, TheStoreCaptionFitsItsButton) {
  const engine::Ref<engine::SceneObject> label = scene->StoreButtonRect()->Owner().Find("Content/Label");
  ASSERT_TRUE(label);
  const engine::Ref<engine::Text> text = label->GetComponent<engine::Text>();
  ASSERT_EQ(text->GetText(), "Mod商店");
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_LT(text->Layout().fontSize, 14);
  EXPECT_LE(text->Layout().width, text->GetRectTransform()->Size().x + 1e-3f);
}

TEST_F(DrawerTest, ClosingTheHelpAfterTheGestureMachineIsGoneIsSafe) {
  const int beacon = VeduvezObjectCatalog::IndexOf("war_beacon");
  const std::string key = std::string(VeduvezObjectPanel::FirstUseHelpKeyPrefix) + "war_beacon";
  const engine::Ref<VeduvezObjectPanel> d = Drawer();
  for (bool destroy : {false, true}) {
    engine::Settings::DeleteKey(key);
    if (destroy) {
      engine::Destroy(Gestures());
      eng->GetScene().FlushDestroyed();
    } else {
      Gestures()->ReleaseResources();
    }
    ASSERT_TRUE(d->TryShowFirstUseHelp(beacon));
    d->CloseFirstUseHelp(false);
    EXPECT_FALSE(d->IsFirstUseHelpOpen());
    Frames(2);
  }
  engine::Settings::DeleteKey(key);
}

TEST_F(DrawerTest, FirstUseHelpShowsOnceAndTheBackKeyDoesNotStoreIt) {
  const int beacon = VeduvezObjectCatalog::IndexOf("war_beacon");
  const std::string key = std::string(VeduvezObjectPanel::FirstUseHelpKeyPrefix) + "war_beacon";
  engine::Settings::DeleteKey(key);
  const engine::Ref<VeduvezObjectPanel> d = Drawer();
  d->SetOpen(true);
  d->SetCategory(10);
  Frames(2);
  engine::Vec2 card = d->CardScreenCenter(beacon);
  ASSERT_EQ(d->CardAt(card), beacon);
  std::string at = std::to_string(card.x) + " " + std::to_string(720 - card.y);
  // The first press opens the help instead of a card gesture.
  Play("0 mouse_move " + at + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(d->IsFirstUseHelpOpen());
  EXPECT_EQ(Gestures()->State(), G::UI);
  Play("0 mouse_up left\n");
  // The back key closes it without storing the flag.
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_FALSE(d->IsFirstUseHelpOpen());
  EXPECT_FALSE(scene->MenuOpen());
  EXPECT_EQ(engine::Settings::GetInt(key, 0), 0);
  EXPECT_TRUE(d->TryShowFirstUseHelp(beacon));
  d->CloseFirstUseHelp(true);  // the confirm and close buttons
  EXPECT_EQ(engine::Settings::GetInt(key, 0), 1);
  EXPECT_FALSE(d->TryShowFirstUseHelp(beacon));
  // Other cards never show help.
  EXPECT_FALSE(d->TryShowFirstUseHelp(VeduvezObjectCatalog::IndexOf("vonnel_person")));
  std::string title, body;
  EXPECT_FALSE(VeduvezObjectPanel::TryGetFirstUseHelp(100000, title, body));
  // Now the press is a normal card press.
  Play("0 mouse_move " + at + "\n0.02 mouse_down left\n");
  EXPECT_EQ(Gestures()->State(), G::Card);
  Play("0 mouse_up left\n");
  engine::Settings::DeleteKey(key);
}

using SceneMenus = SandboxFixture;

TEST_F(SceneMenus, EscapeRoutingAndOverlays) {
  // Escape with nothing to cancel toggles the menu.
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_TRUE(scene->MenuOpen());
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_FALSE(scene->MenuOpen());
  // An open drawer takes the Escape first.
  Drawer()->SetOpen(true);
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_FALSE(Drawer()->IsOpen());
  EXPECT_FALSE(scene->MenuOpen());
  // The quick-battle prompt closes the custom battlefield; Escape closes the prompt only.
  scene->SetCustomBattlefieldOpen(true);
  EXPECT_TRUE(scene->CustomBattlefieldOpen());
  scene->SetQuickBattleOpen(true);
  EXPECT_FALSE(scene->CustomBattlefieldOpen());
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_FALSE(scene->QuickBattleOpen());
  EXPECT_FALSE(scene->MenuOpen());
}

TEST_F(SceneMenus, CustomBattleNeedsBothSidesAndCombatPower) {
  scene->SetCustomBattlefieldOpen(true);
  scene->ConfirmCustomBattlefield();
  EXPECT_EQ(scene->CustomBattlefieldWarningText(), "无法开始战争 · 左右两侧都需要至少一个人物或战争载具");
  EXPECT_TRUE(scene->CustomBattlefieldWarningShown());
  int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
  ASSERT_NE(World()->Spawn(person, {-5, 3}), nullptr);
  scene->ConfirmCustomBattlefield();
  EXPECT_EQ(scene->CustomBattlefieldWarningText(), "无法开始战争 · 左右两侧都需要至少一个人物或战争载具");
  ASSERT_NE(World()->Spawn(person, {5, 3}), nullptr);
  scene->ConfirmCustomBattlefield();  // people on both sides, nobody armed
  EXPECT_EQ(scene->CustomBattlefieldWarningText(), "左右双方都没有可战斗单位，请给人物佩戴武器。");
  EXPECT_TRUE(scene->CustomBattlefieldOpen());
  Frames(250);  // the warning stays 4 s
  EXPECT_FALSE(scene->CustomBattlefieldWarningShown());
}

TEST_F(SceneMenus, NarrowSafeAreaMovesTheStatusAndLeavingHappensOnce) {
  scene->ApplyLayout(500);
  const engine::Ref<engine::RectTransform> status = scene->StatusBackdrop();
  EXPECT_EQ(status->AnchoredPosition(), engine::Vec2(60, -68));
  EXPECT_FLOAT_EQ(status->SizeDelta().x, 320);
  scene->ApplyLayout(100);
  EXPECT_FLOAT_EQ(status->SizeDelta().x, 0);
  scene->ApplyLayout(640);
  EXPECT_EQ(status->AnchoredPosition(), engine::Vec2(-84, -8));
  EXPECT_FLOAT_EQ(status->SizeDelta().x, 220);
  int sample = 0, game = 0;
  eng->RegisterScreen("SampleScene", [&sample] { ++sample; });
  eng->RegisterScreen("GameScene", [&game] { ++game; });
  scene->LeaveTo("SampleScene");
  EXPECT_TRUE(scene->Leaving());
  EXPECT_FALSE(Gestures()->Enabled());
  scene->LeaveTo("GameScene");  // ignored: the first leave goes on
  Frames(2);                    // the sandbox screen is gone now
  EXPECT_EQ(sample, 1);
  EXPECT_EQ(game, 0);
}

}  // namespace
