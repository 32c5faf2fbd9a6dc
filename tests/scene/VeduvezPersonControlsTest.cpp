// The person panel in the sandbox, and a knife dragged into a free hand.
#include "SandboxFixture.h"

#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezCameraController.h"
#include "scene/VeduvezCharacterControls.h"

namespace {

using engine::Vec2;

// Turns a world point into the "x y" text of a mouse_move script line. The camera measures y
// upward from the bottom and the script downward from the top, so y is flipped against the 720
// screen height: p.y = 700 is written as 20.
std::string At(engine::Camera* cam, Vec2 world) {
  const engine::Vec3 p = cam->WorldToScreenPoint(engine::Vec3{world, 0});
  return std::to_string(p.x) + " " + std::to_string(720 - p.y);
}

TEST_F(SandboxFixture, PersonPanelShowsWalkAndTurnAndLaysThemOut) {
  const engine::Ref<VeduvezCharacterControls> controls = dynamic_cast<VeduvezCharacterControls*>(Drawer()->Characters());
  ASSERT_NE(controls, nullptr);
  EXPECT_FALSE(controls->WalkButton()->Owner().ActiveSelf());
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  Frames(40);
  controls->Select(person->Person());
  EXPECT_TRUE(controls->WalkButton()->Owner().ActiveSelf());
  EXPECT_TRUE(controls->FlipButton()->Owner().ActiveSelf());
  EXPECT_FALSE(controls->AttackButton()->Owner().ActiveSelf());  // no special attack
  struct Case {
    bool weapon, compact;
    Vec2 walk;
  };
  // The cases run on one another without a reset, so they also show that a layout replaces the one
  // before. The turn button keeps 56 above the walk button in all three: walk at (-8, 8) puts it
  // at (-8, 64).
  for (const Case& c : {Case{false, false, {-8, 8}}, Case{true, false, {-8, 144}}, Case{false, true, {-208, 144}}}) {
    controls->SetWeaponLayout(c.weapon, c.compact);
    EXPECT_EQ(controls->WalkButton()->Rect()->AnchoredPosition(), c.walk);
    EXPECT_EQ(controls->FlipButton()->Rect()->AnchoredPosition(), c.walk + Vec2(0, 56));
  }
  controls->SetWeaponLayout(false, false);
  // Turning: the status says the new facing.
  controls->FlipButton()->Press();
  // This proves a turn only if the person faced right before the press.
  EXPECT_FALSE(person->Person()->FacingRight());
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "人物已朝向左侧");
  controls->Select(nullptr);
  EXPECT_FALSE(controls->WalkButton()->Owner().ActiveSelf());
}

TEST_F(SandboxFixture, KnifeDraggedOntoAFreeHandIsHeldAndPairsComeBackOnRelease) {
  const engine::Ref<VeduvezBody> person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {0, 2.6f});
  const engine::Ref<VeduvezBody> knife = World()->Spawn(VeduvezObjectCatalog::IndexOf("knife"), {4, 0.4f});
  Frames(40);
  const engine::Ref<engine::Camera> cam = scene->CameraControls()->View();
  const Vec2 from = knife->Primary()->OwnerPtr()->Position().xy();
  // Index 6 names the same hand in HandPoint and in the Parts list used for the collision checks
  // below.
  const Vec2 hand = person->Holding()->HandPoint(6);
  // Both moves are turned into screen points before the script starts, so they don't follow a
  // camera or hand that moves meanwhile. The button stays down at the end, which keeps the knife
  // in the drag for the next checks.
  Play("0 mouse_move " + At(cam.Get(), from) + "\n0.02 mouse_down left\n0.1 mouse_move " + At(cam.Get(), from + Vec2(0.5f, 1)) +
       "\n0.3 mouse_move " + At(cam.Get(), hand + Vec2(0.3f, 0.3f)) + "\n");
  Frames(20);
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "松手握持");
  ASSERT_TRUE(knife->IsBeingDragged());
  EXPECT_EQ(knife->GripPoint()->PickupRecipient(), person->Holding());
  // The knife and hand colliders already ignore each other while the pickup is merely offered,
  // before the button is let go.
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*knife->Primary()->Collider.Get(), *person->Parts()->at(6)->Collider.Get()));
  Play("0 mouse_move " + At(cam.Get(), hand + Vec2(0.3f, 0.3f)) + "\n0.02 mouse_up left\n");
  EXPECT_EQ(knife->GripPoint()->Holder(), person->Holding());
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "已握持小刀 · 拖动人物挥刺，拖刀可取下");
  knife->GripPoint()->Release();
  // Letting go of the knife must undo the ignored pair, or knife and hand would go on passing
  // through each other.
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*knife->Primary()->Collider.Get(), *person->Parts()->at(6)->Collider.Get()));
}

}  // namespace
