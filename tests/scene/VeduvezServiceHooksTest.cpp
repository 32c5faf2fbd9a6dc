// The gesture machine's answers that depend on neighbouring behaviours (tank
// hatches, gun holders), driven through stand-in services.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SandboxFixture.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezCameraController.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using engine::Vec2;
using G = VeduvezObjectInteraction::Gesture;

// Every point lies in the door of one vehicle whose hatch, driver and boarding are set by the test.
struct DoorServices : VeduvezInteractionServices {
  engine::Ref<VeduvezBody> door;
  bool hatch = false, canBoard = true, driver = false;
  // Null unless a test sets it, so by default no gun has a shooter.
  engine::Ref<VeduvezBody> shooter;
  std::vector<std::pair<float, bool>> doorAsks;  // padding, open leaf
  VeduvezBody* DoorAt(Vec2, float padding, bool openLeaf) override {
    // Logs the arguments of each ask, so a test can tell a press from a drag by its padding and
    // leaf flag. The point itself is ignored.
    doorAsks.emplace_back(padding, openLeaf);
    return door.Get();
  }
  bool HasHatch(VeduvezBody&) override { return hatch; }
  bool HatchCanBoard(VeduvezBody&) override { return canBoard; }
  bool HasDriver(VeduvezBody&) override { return driver; }
  VeduvezBody* GunShooter(VeduvezBody&) override { return shooter.Get(); }
  // Holds the preview of the latest ask only. It is empty before the first ask and also after an
  // ask without a preview; gliderAsks tells these two apart.
  std::optional<Vec2> gliderPreview;
  int gliderAsks = 0;
  engine::Ref<VeduvezBody> glider;
  VeduvezBody* GliderTarget(VeduvezBody*, Vec2, std::optional<Vec2> preview) override {
    ++gliderAsks;
    gliderPreview = preview;
    return glider.Get();
  }
};

// A weapon panel that refuses all pointers, so pointer input is left to the gestures under test.
// Its only state is the selection, which a test sets directly through the public field.
class GunPanel : public VeduvezPointerPanel {
 public:
  engine::Ref<VeduvezBody> selected;
  bool BeginPointer(int, Vec2, double) override { return false; }
  void MovePointer(int, Vec2) override {}
  void EndPointer(int) override {}
  bool Owns(int) const override { return false; }
  bool HoldsPointer() const override { return false; }
  int HeldPointerId() const override { return -1; }
  void CancelPointer() override {}
  bool ContainsPointer(Vec2) const override { return false; }
  bool HasSelection() const override { return selected != nullptr; }
  VeduvezBody* SelectedBody() const override { return selected.Get(); }
  void SelectBody(VeduvezBody* body) override { selected = body; }
};

// A person panel reduced to its selection. ValidateSelection does nothing, so the panel never
// drops a person on its own; within the class only Select changes the field.
class PersonPanel : public VeduvezPersonPanel {
 public:
  engine::Ref<VeduvezVonnelPerson> selected;
  VeduvezVonnelPerson* Selected() const override { return selected.Get(); }
  bool SelectingAttackTarget() const override { return false; }
  void Select(VeduvezVonnelPerson* person) override { selected = person; }
  void ValidateSelection() override {}
  void CancelAttackTarget() override {}
  void ChooseAttackTarget(VeduvezBody*) override {}
  void RejectAttackTarget(const std::string&) override {}
};

struct ServiceHooks : SandboxFixture {
  // Shared between the test and the gesture machine: a field changed after SetServices alters the
  // answers to the next ask.
  std::shared_ptr<DoorServices> services = std::make_shared<DoorServices>();
  void SetUp() override {
    // The base set-up has to run first, because the gestures and the world are used right after
    // it.
    SandboxFixture::SetUp();
    Gestures()->SetServices(services);
    // An ordinary crate serves as the vehicle, since the services above answer for whatever body
    // they are given. It stands at x = 30, far from the people spawned at x = 0.
    services->door = World()->Spawn(VeduvezObjectCatalog::IndexOf("crate"), {30, 1});
    ASSERT_NE(services->door.Get(), nullptr);
  }
};

// Each case pulls the person card from the drawer onto the field, reads the hint, then cancels.
// The hint depends on the service answers alone, as DoorAt returns the same crate for every point.
TEST_F(ServiceHooks, PersonCardOverADoorSeatsOnlyWhereTheSeatCanTakeIt) {
  struct Case {
    const char* what;
    bool hatch, canBoard, driver;
    const char* hint;
  };
  const Case cases[] = {
      {"a free car seat", false, true, false, "松手进入驾驶位"},
      {"a tank that can take a person", true, true, false, "松手从顶部舱盖进入坦克"},
      {"a moving or paused tank places beside it", true, false, false, "松手放置"},
      {"a taken seat places beside it", false, true, true, "松手放置"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    services->hatch = c.hatch;
    services->canBoard = c.canBoard;
    services->driver = c.driver;
    // Opened again for every case, since the press at (148, 340) has to land on a card.
    Drawer()->SetOpen(true);
    Frames(2);
    // CardAt counts y from the bottom and the script from the top, so 720 - 340 = 380 here is the
    // same point as the script's 340 below. The check makes sure the card there is a person.
    ASSERT_TRUE(VeduvezObjectCatalog::Definitions()[static_cast<size_t>(Drawer()->CardAt({148, 720 - 340.0f}))]
                    .Character());
    Play("0 mouse_move 148 340\n0.02 mouse_down left\n0.05 mouse_move 200 342\n0.1 mouse_move 640 300\n");
    // Drops the asks made while the card was on its way, so the loop below judges only those of
    // the last 2 pixel move.
    services->doorAsks.clear();
    Play("0 mouse_move 642 300\n");
    ASSERT_EQ(Gestures()->State(), G::Placement);
    EXPECT_EQ(Drawer()->StatusText()->GetText(), c.hint);
    // A card's glider search also tries the ghost's point; it asks for a closed door near the
    // pointer, then near its ghost.
    ASSERT_TRUE(services->gliderPreview.has_value());
    EXPECT_NEAR(services->gliderPreview->x, Gestures()->PlacementPosition().x, 1e-4f);
    EXPECT_NEAR(services->gliderPreview->y, Gestures()->PlacementPosition().y, 1e-4f);
    // Without this the loop would pass on an empty list and check nothing.
    ASSERT_FALSE(services->doorAsks.empty());
    for (const auto& [padding, openLeaf] : services->doorAsks) {
      EXPECT_FLOAT_EQ(padding, 0.2f);
      EXPECT_FALSE(openLeaf);
    }
    // Escape comes while the button is still down, so the card is cancelled before the release.
    // The next case then starts from Idle.
    Play("0 key_down Escape\n0.02 key_up Escape\n0.04 mouse_up left\n");
    EXPECT_EQ(Gestures()->State(), G::Idle);
  }
}

TEST_F(ServiceHooks, DraggedPersonHearsOfAStoppedTankOnlyWhenItsHatchIsShut) {
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  ASSERT_NE(person, nullptr);
  Frames(30);
  services->hatch = true;
  for (bool canBoard : {false, true}) {
    SCOPED_TRACE(canBoard);
    services->canBoard = canBoard;
    // Overwrites the line left by the first pass; the second pass expects the tank message to be
    // absent and would fail on a leftover.
    Drawer()->ShowStatus("");
    const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
    // Projected anew in each pass, because the first one drags the same person 60 pixels to the
    // right.
    Vec2 chest = cam->WorldToScreenPoint(engine::Vec3{person->Parts()->at(1).Get()->OwnerPtr()->Position().xy(), 0})
                     .xy();
    std::string x = std::to_string(chest.x), y = std::to_string(720 - chest.y);
    services->doorAsks.clear();
    // The list was cleared just before, so the single entry expected below covers both the move
    // and the press.
    Play("0 mouse_move " + x + " " + y + "\n0.02 mouse_down left\n");
    // A press takes a door with its open leaf; a dragged person looks for a closed one within 1.
    ASSERT_EQ(services->doorAsks.size(), 1u);
    EXPECT_FLOAT_EQ(services->doorAsks[0].first, 0.15f);
    EXPECT_TRUE(services->doorAsks[0].second);
    Play("0 mouse_move " + std::to_string(chest.x + 60) + " " + y + "\n");
    ASSERT_EQ(Gestures()->State(), G::Grab);
    // The press entry is still at the front, so more than one entry means the drag asked too, and
    // back() is its latest ask.
    ASSERT_GT(services->doorAsks.size(), 1u);
    EXPECT_FLOAT_EQ(services->doorAsks.back().first, 1.0f);
    EXPECT_FALSE(services->doorAsks.back().second);
    EXPECT_GT(services->gliderAsks, 0);
    // Unlike a card, a dragged person has no ghost, so the search gets no preview point. The count
    // above shows that a search really took place.
    EXPECT_FALSE(services->gliderPreview.has_value());
    // One comparison covers both passes: with canBoard false the text must be this message, with
    // true it must be something else.
    EXPECT_EQ(Drawer()->StatusText()->GetText() == "请先停稳坦克再乘坐", !canBoard);
    Play("0 mouse_up left\n");
    Frames(30);
  }
}

TEST_F(ServiceHooks, APersonDraggedOverAGliderIsSparedContactDamage) {
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  ASSERT_NE(person, nullptr);
  Frames(30);
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  Vec2 chest =
      cam->WorldToScreenPoint(engine::Vec3{person->Parts()->at(1).Get()->OwnerPtr()->Position().xy(), 0}).xy();
  std::string x = std::to_string(chest.x), y = std::to_string(720 - chest.y);
  Play("0 mouse_move " + x + " " + y + "\n0.02 mouse_down left\n0.05 mouse_move " + std::to_string(chest.x + 60) +
       " " + y + "\n");
  ASSERT_EQ(Gestures()->State(), G::Grab);
  // The counter-check: dragging alone gives no grace, so the grace seen further down comes with
  // the glider.
  EXPECT_FALSE(person->Vitals()->PhysicsDamageGrace()) << "no glider near";
  // The crate now also plays the glider, and the next small move picks it up.
  services->glider = services->door;
  Play("0 mouse_move " + std::to_string(chest.x + 62) + " " + y + "\n");
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "松手站上飞行器并起飞 · 保留手持武器");
  EXPECT_TRUE(person->Vitals()->PhysicsDamageGrace());
  // Taken away before the button goes up, so that the release finds no glider to board.
  services->glider.Reset();
  Play("0 mouse_up left\n");
}

TEST_F(ServiceHooks, PersonSelectionStaysWithTheGunItHolds) {
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  ASSERT_NE(person, nullptr);
  auto& obj = Drawer()->Owner();
  const engine::Ref<GunPanel> weapons = obj.AddComponent<GunPanel>();
  const engine::Ref<PersonPanel> persons = obj.AddComponent<PersonPanel>();
  // Only the weapon panel and the person panel are given; the two between them stay null.
  Drawer()->SetControlPanels(weapons.Get(), nullptr, nullptr, persons.Get());
  for (bool held : {true, false}) {
    SCOPED_TRACE(held);
    services->shooter = held ? person : nullptr;
    // Both selections are set afresh in each pass, so the second doesn't depend on what the first
    // left. Without a shooter, one frame must clear the person while the gun is selected.
    weapons->selected = services->door.Get();
    persons->selected = person->Person();
    Frames(1);
    EXPECT_EQ(persons->selected != nullptr, held);
  }
}

}  // namespace
