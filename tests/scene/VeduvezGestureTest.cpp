#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SandboxFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "scene/VeduvezCameraController.h"
#include "scene/VeduvezInteractionServices.h"
#include "support/FakeWar.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;

// A card press turns into a scroll or a placement by its motion; runs a path of
// (canvas delta from the press, seconds held) samples as the pointer moves do.
G RunCardPath(const std::vector<std::pair<Vec2, float>>& path) {
  G state = G::Card;
  for (const auto& [delta, held] : path) {
    if (state != G::Card) break;
    state = VeduvezObjectInteraction::ClassifyCardMotion(delta, held);
  }
  return state;
}

TEST(GestureThresholds, ScriptedCardPaths) {
  struct Case {
    const char* what;
    std::vector<std::pair<Vec2, float>> path;
    G expected;
  };
  const Case cases[] = {
      {"right by exactly 12 stays a card", {{{6, 0}, 0.05f}, {{12, 0}, 0.1f}}, G::Card},
      {"right by more than 12 places", {{{6, 0}, 0.05f}, {{12.5f, 0}, 0.1f}}, G::Placement},
      {"right 13 with vertical 10: 13 > 12 = 1.2 x 10 places", {{{13, 10}, 0.1f}}, G::Placement},
      {"right 13 with vertical 10.9 is not 1.2 times it", {{{13, 10.9f}, 0.1f}}, G::Card},
      {"left never places", {{{-30, 0}, 0.1f}}, G::Card},
      {"down by 13 scrolls", {{{0, -13}, 0.1f}}, G::Scroll},
      {"up by 13 scrolls", {{{2, 13}, 0.1f}}, G::Scroll},
      {"a diagonal where vertical equals horizontal scrolls", {{{20, 20}, 0.1f}}, G::Scroll},
      {"vertical 12 is not past the radius", {{{0, 12}, 0.1f}}, G::Card},
      {"held 0.25 s in place places", {{{1, 1}, 0.1f}, {{2, 1}, 0.25f}}, G::Placement},
      {"held 0.24 s is still a card", {{{1, 1}, 0.24f}}, G::Card},
      {"held long but wandered past 12 stays a card", {{{-9, 9}, 0.3f}}, G::Card},
      {"held long at exactly 12 from the press places", {{{-12, 0}, 0.3f}}, G::Placement},
      {"scroll wins before the hold time", {{{0, 20}, 0.1f}, {{0, 0}, 0.4f}}, G::Scroll},
  };
  for (const Case& c : cases) EXPECT_EQ(RunCardPath(c.path), c.expected) << c.what;
  EXPECT_EQ(VeduvezObjectInteraction::ClassifyCardMotion({NAN, 0}, 1), G::Card);
}

TEST(GestureThresholds, TapsAndPickRadii) {
  EXPECT_TRUE(VeduvezObjectInteraction::IsTap({12, 0}));
  EXPECT_TRUE(VeduvezObjectInteraction::IsTap({7.2f, 9.6f}));  // exactly 12 away
  EXPECT_FALSE(VeduvezObjectInteraction::IsTap({8.5f, 8.5f}));
  // 14 canvas units at 2 px per unit, half-height 8 over 720 px: 28 px = 0.6222 units.
  EXPECT_NEAR(VeduvezObjectInteraction::TouchPickWorldRadius(2, 8, 720), 28 * 16.0f / 720, 1e-6f);
  EXPECT_NEAR(VeduvezObjectInteraction::TouchPickWorldRadius(1, 8, 0), 14 * 16.0f, 1e-4f);  // height floored at 1
  EXPECT_FLOAT_EQ(VeduvezObjectInteraction::MousePickRadius, 0.08f);
}

// A pointer panel that takes every press inside its screen rectangle.
class FakePanel : public VeduvezPointerPanel {
 public:
  engine::Rect area{};
  int held = -2;
  int begun = 0;
  bool BeginPointer(int id, Vec2 screen, double) override {
    if (held != -2 || !area.Contains(screen)) return false;
    held = id;
    ++begun;
    return true;
  }
  void MovePointer(int, Vec2) override {}
  void EndPointer(int id) override {
    if (id == held) held = -2;
  }
  bool Owns(int id) const override { return held != -2 && held == id; }
  bool HoldsPointer() const override { return held != -2; }
  int HeldPointerId() const override { return held; }
  void CancelPointer() override { held = -2; }
  bool ContainsPointer(Vec2 screen) const override { return area.Contains(screen); }
  bool HasSelection() const override { return false; }
  VeduvezBody* SelectedBody() const override { return nullptr; }
  void SelectBody(VeduvezBody*) override {}
};

using PointerOwnership = SandboxFixture;

TEST_F(PointerOwnership, PanelsThenDrawerThenHudThenWorld) {
  auto& obj = Drawer()->Owner();
  const engine::Ref<FakePanel> weapons = obj.AddComponent<FakePanel>();
  const engine::Ref<FakePanel> armor = obj.AddComponent<FakePanel>();
  const engine::Ref<FakePanel> drive = obj.AddComponent<FakePanel>();
  Drawer()->SetControlPanels(weapons.Get(), armor.Get(), drive.Get(), nullptr);
  Drawer()->SetOpen(true);
  Frames(2);
  const engine::Ref<VeduvezCameraController> camera = scene->CameraControls();
  // Script positions are from the top-left; the panels' rectangles are y up (720 - y).
  weapons->area = {600, 320, 100, 100};  // around (650, 350) from the top
  armor->area = {600, 320, 300, 100};    // also around (850, 350)
  drive->area = {100, 300, 200, 120};    // over the first person card at (148, 340)

  struct Step {
    const char* what;
    Vec2 at;  // from the top-left
    FakePanel* owner;
    G state;
  };
  const Step steps[] = {
      {"the weapon strip wins over the armour strip below it", {650, 370}, weapons.Get(), G::Idle},
      {"the armour strip takes what the weapon strip does not cover", {850, 370}, armor.Get(), G::Idle},
      {"the vehicle controls win over the drawer's card under them", {148, 340}, drive.Get(), G::Idle},
      {"a card the panels do not cover goes to the drawer", {380, 340}, nullptr, G::Card},
      {"the HUD menu button is a UI press", {120, 60}, nullptr, G::UI},
      {"empty world is the camera's", {1000, 600}, nullptr, G::Camera},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    int before[3] = {weapons->begun, armor->begun, drive->begun};
    std::string x = std::to_string(s.at.x), y = std::to_string(s.at.y);
    Play("0 mouse_move " + x + " " + y + "\n0.02 mouse_down left\n");
    EXPECT_EQ(Gestures()->State(), s.state);
    FakePanel* panels[3] = {weapons.Get(), armor.Get(), drive.Get()};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panels[i]->begun - before[i], panels[i] == s.owner ? 1 : 0) << i;
    // The camera may move only with a world press that hit nothing.
    EXPECT_EQ(camera->InputBlocked(), s.owner != nullptr || (s.state != G::Camera && s.state != G::Idle));
    Play("0 mouse_up left\n");
    EXPECT_EQ(Gestures()->State(), G::Idle);
    EXPECT_FALSE(weapons->HoldsPointer() || armor->HoldsPointer() || drive->HoldsPointer());
  }
}

using CardGestures = SandboxFixture;

TEST_F(CardGestures, TapSelectsDragPlacesHoldPlacesAndEscapeCancels) {
  Drawer()->SetOpen(true);
  Frames(2);
  const int first = Drawer()->CardAt({148, 720 - 340.0f});
  ASSERT_GE(first, 0);
  // A tap selects the card.
  Play("0 mouse_move 148 340\n0.02 mouse_down left\n0.05 mouse_move 150 345\n0.08 mouse_up left\n");
  EXPECT_EQ(Drawer()->SelectedIndex(), first);
  // A vertical drag scrolls the grid (a finger moved up shows later rows).
  Play("0 mouse_move 148 400\n0.02 mouse_down left\n0.05 mouse_move 148 380\n0.08 mouse_move 148 300\n");
  EXPECT_EQ(Gestures()->State(), G::Scroll);
  EXPECT_GT(Drawer()->ScrollOffset(), 0);
  EXPECT_EQ(Drawer()->SelectedIndex(), -1);  // scrolling clears the selection
  Play("0 mouse_up left\n");
  Drawer()->ScrollBy(-10000);
  Frames(1);
  // Holding a card still for 0.25 s starts a placement with a ghost; Escape cancels it.
  Play("0 mouse_move 148 340\n0.02 mouse_down left\n0.1 mouse_move 149 340\n0.35 mouse_move 150 341\n");
  EXPECT_EQ(Gestures()->State(), G::Placement);
  EXPECT_NE(Gestures()->Ghost(), nullptr);
  EXPECT_FALSE(Drawer()->IsOpen());
  EXPECT_TRUE(Drawer()->Dragging());
  Play("0 key_down Escape\n0.02 key_up Escape\n");
  EXPECT_EQ(Gestures()->Ghost(), nullptr);
  EXPECT_TRUE(Drawer()->IsOpen());  // back to the state from before the drag
  EXPECT_FALSE(scene->MenuOpen());  // the machine used that Escape
  Play("0 mouse_up left\n");
  EXPECT_EQ(World()->Count(), 0);
  EXPECT_EQ(Gestures()->State(), G::Idle);
}

}  // namespace

namespace {

using TouchGestures = SandboxFixture;

TEST_F(TouchGestures, FingerPlacementIsLiftedAndWorldDragsLockTheHud) {
  Drawer()->SetOpen(true);
  Frames(2);
  // A finger drags the first person card out to the right and lets go over the world.
  Play("0 touch_down 3 148 340\n0.05 touch_move 3 200 342\n0.1 touch_move 3 600 300\n0.15 touch_move 3 640 300\n");
  ASSERT_EQ(Gestures()->State(), G::Placement);
  EXPECT_TRUE(Gestures()->PlacementValid());
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "松手放置");
  // The ghost stands 48 canvas units (96 px at 2 px per unit) above the finger.
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  engine::Vec2 finger = cam->ScreenToWorldPoint({640, 720 - 300.0f, 10}).xy();
  engine::Vec2 lifted = cam->ScreenToWorldPoint({640, 720 - 300.0f + 96, 10}).xy();
  EXPECT_NEAR(Gestures()->PlacementPosition().x, finger.x, 1e-3f);
  EXPECT_NEAR(Gestures()->PlacementPosition().y, lifted.y, 0.01f);
  // While the card is dragged the HUD does not take presses.
  for (engine::CanvasGroup* g : Drawer()->Owner().GetComponentsInChildren<engine::CanvasGroup>(true))
    EXPECT_FALSE(g->interactable) << g->Owner().Name();
  // (the script lifts a finger where it last moved)
  Play("0 touch_move 3 640 300\n0.02 touch_up 3\n");
  EXPECT_EQ(World()->Count(), 1);
  EXPECT_EQ(Gestures()->State(), G::Idle);  // no finger is left on the screen
  for (engine::CanvasGroup* g : Drawer()->Owner().GetComponentsInChildren<engine::CanvasGroup>(true))
    EXPECT_TRUE(g->interactable) << g->Owner().Name();
}

TEST_F(TouchGestures, WheelOverTheDrawerScrollsItNotTheCamera) {
  Drawer()->SetOpen(true);
  Frames(2);
  float size = scene->CameraControls()->Size();
  Play("0 mouse_move 148 340\n0.02 wheel -1\n");
  EXPECT_FLOAT_EQ(Drawer()->ScrollOffset(), 30);
  EXPECT_FLOAT_EQ(scene->CameraControls()->Size(), size);
  // Over the world the wheel zooms in about the pointer.
  Play("0 mouse_move 900 300\n0.02 wheel 1\n");
  EXPECT_LT(scene->CameraControls()->Size(), size);
}

}  // namespace

namespace {

// A panel with a selection only, to see which presses drop it.
class SelectionPanel : public FakePanel {
 public:
  engine::Ref<VeduvezBody> selected;
  bool any = false;
  bool HasSelection() const override { return any; }
  VeduvezBody* SelectedBody() const override { return selected.Get(); }
  void SelectBody(VeduvezBody* body) override {
    selected = body;
    any = body != nullptr;
  }
};

using WorldGestures = SandboxFixture;

TEST_F(WorldGestures, CameraTapsDropSelectionsAndPeopleAreGrabbedPastTheTapRadius) {
  auto& obj = Drawer()->Owner();
  const engine::Ref<SelectionPanel> weapons = obj.AddComponent<SelectionPanel>();
  const engine::Ref<SelectionPanel> drive = obj.AddComponent<SelectionPanel>();
  Drawer()->SetControlPanels(weapons.Get(), nullptr, drive.Get(), nullptr);
  weapons->any = drive->any = true;
  // A long drag on empty world only moves the camera.
  Play("0 mouse_move 900 400\n0.02 mouse_down left\n0.05 mouse_move 950 400\n0.08 mouse_move 1000 400\n");
  EXPECT_EQ(Gestures()->State(), G::Camera);
  Play("0 mouse_up left\n");
  EXPECT_TRUE(weapons->any && drive->any);
  // A tap on empty world drops the selections.
  Play("0 mouse_move 900 400\n0.02 mouse_down left\n0.05 mouse_move 905 405\n0.08 mouse_up left\n");
  EXPECT_FALSE(weapons->any || drive->any);

  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  ASSERT_NE(person, nullptr);
  Frames(30);
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  engine::Vec3 chest = cam->WorldToScreenPoint(engine::Vec3{person->Parts()->at(1).Get()->OwnerPtr()->Position().xy(), 0});
  std::string at = std::to_string(chest.x) + " " + std::to_string(720 - chest.y);
  // A press on the person waits for a tap; moving past 12 canvas units (24 px) grabs it.
  Play("0 mouse_move " + at + "\n0.02 mouse_down left\n");
  EXPECT_EQ(Gestures()->State(), G::PersonPending);
  Play("0 mouse_move " + std::to_string(chest.x + 20) + " " + std::to_string(720 - chest.y) + "\n");
  EXPECT_EQ(Gestures()->State(), G::PersonPending);
  Play("0 mouse_move " + std::to_string(chest.x + 30) + " " + std::to_string(720 - chest.y - 200) + "\n");
  EXPECT_EQ(Gestures()->State(), G::Grab);
  EXPECT_TRUE(person->IsBeingDragged());
  EXPECT_EQ(Gestures()->GrabbedPart(), person->Parts()->at(1).Get());
  EXPECT_TRUE(scene->CameraControls()->InputBlocked());
  Frames(20);
  EXPECT_GT(person->Parts()->at(1).Get()->OwnerPtr()->Position().y, 3.2f);  // pulled up toward the pointer
  Play("0 mouse_up left\n");
  EXPECT_FALSE(person->IsBeingDragged());
  EXPECT_EQ(Gestures()->GrabbedPart(), nullptr);
  EXPECT_FALSE(scene->CameraControls()->InputBlocked());
}

TEST_F(WorldGestures, AHardThrowArrivesWhole) {
  // The chest yanked about 490 px in 0.1 s and let go: the pull stays in the joints for many steps
  // after the release, and the person must fly on in one piece.
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {4, 2.6f});
  ASSERT_NE(person, nullptr);
  Frames(30);
  int severed = 0;
  person->Vitals()->PartSevered.Subscribe([&severed](int) { ++severed; });
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  const engine::Vec3 chest =
      cam->WorldToScreenPoint(engine::Vec3{person->Parts()->at(1).Get()->OwnerPtr()->Position().xy(), 0});
  auto at = [&](float dx, float dy) {
    return std::to_string(chest.x + dx) + " " + std::to_string(720 - chest.y - dy);
  };
  Play("0 mouse_move " + at(0, 0) + "\n0.02 mouse_down left\n0.05 mouse_move " + at(-20, 20) + "\n");
  ASSERT_EQ(Gestures()->State(), G::Grab);
  std::string yank;
  for (int i = 1; i <= 6; ++i)
    yank += std::to_string(0.0167 * i) + " mouse_move " + at(-20 - 65.0f * i, 20 + 50.0f * i) + "\n";
  yank += "0.105 mouse_up left\n";
  Play(yank);
  ASSERT_FALSE(person->IsBeingDragged());
  const float speed = VeduvezPart::RigidBodyOf(*person)->Velocity().Length();
  EXPECT_GT(speed, 20.0f);
  // Airborne for the next 0.3 s: nothing it meets, nothing torn.
  Frames(18);
  EXPECT_EQ(severed, 0) << "thrown at " << speed;
}

}  // namespace

namespace {

/// Services whose attack answer is empty, as a stand-in that knows no attacks would give.
class SilentAttackServices : public VeduvezInteractionServices {
 public:
  std::string AttackAvailability(VeduvezBody&) override { return ""; }
};

using FighterTaps = SandboxFixture;

TEST_F(FighterTaps, ATappedFighterShowsItsAttacksTextNeverTheWalkingHint) {
  const engine::Ref<VeduvezBody> fighter = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  ASSERT_NE(fighter, nullptr);
  const engine::Ref<test_war::Attack> attack = test_war::GiveAttack(*fighter);
  attack->Startable = true;
  Frames(30);
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  const engine::Vec3 chest = cam->WorldToScreenPoint(engine::Vec3{fighter->Parts()->at(1).Get()->OwnerPtr()->Position().xy(), 0});
  const std::string at = std::to_string(chest.x) + " " + std::to_string(720 - chest.y);
  const std::string tap = "0 mouse_move " + at + "\n0.02 mouse_down left\n0.06 mouse_up left\n";
  for (bool silent : {false, true}) {
    if (silent) Gestures()->SetServices(std::make_shared<SilentAttackServices>());
    Play(tap);
    EXPECT_EQ(Drawer()->StatusText()->GetText(), "特殊攻击 · 点击按钮，再选择存活人物目标") << silent;
    // Cooling down, the same tap tells so.
    attack->Startable = false;
    attack->Cooldown = 1.2f;
    Play(tap);
    EXPECT_EQ(Drawer()->StatusText()->GetText(), "特殊攻击 · 冷却 2 秒") << silent;
    attack->Startable = true;
    attack->Cooldown = 0;
  }
}

}  // namespace
