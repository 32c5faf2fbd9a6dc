// The weapon strip on the sandbox HUD: pressing fire fires and releasing stops,
// rotate and flip drive the gun, a dragged press aims without firing until the
// finger rests, and a broken gun greys the strip out.
#include <gtest/gtest.h>

#include "common/VeduvezBody.h"
#include "body/VeduvezPart.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "scene/SandboxFixture.h"
#include "scene/VeduvezButton.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeaponControls.h"
#include "weapons/VeduvezWeapons.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using A = VeduvezWeaponControls::Action;

// Drives the weapon strip by two routes: Play feeds scripted mouse input through the whole
// sandbox, while BeginPointer, MovePointer and EndPointer call the strip directly with a chosen
// pointer id. The fixture installs the Weapons stage, adds the strip to the drawer and spawns one
// machine gun, which the tests must select before a press can count. Most checks then read the
// gun's trigger, aim and rotation state, since that is where a press ends up.
struct WeaponStrip : SandboxFixture {
  VeduvezWeaponControls* strip = nullptr;
  VeduvezGun* gun = nullptr;

  void SetUp() override {
    // The base set-up comes first because the world, the drawer and the scene used below are read
    // from it.
    SandboxFixture::SetUp();
    VeduvezSandbox::Install(*World(), VeduvezSandbox::Stage::Weapons);
    strip = VeduvezWeapons::InstallControls(*Drawer(), scene->SafeArea());
    ASSERT_TRUE(strip);
    EXPECT_EQ(Drawer()->Weapons(), strip);
    VeduvezBody* body = World()->Spawn(VeduvezObjectCatalog::IndexOf("machine_gun"), {0, 8});
    ASSERT_TRUE(body && body->Gun());
    // A kinematic body ignores gravity and recoil, so the gun stays at its spawn point while the
    // tests fire it.
    VeduvezPart::RigidBodyOf(*body)->SetType(engine::BodyType::Kinematic);
    gun = body->Gun();
    Frames(1);
  }
  /// A script line position (top-left origin) for a y-up screen point.
  static std::string At(Vec2 p) { return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(720 - static_cast<int>(p.y)); }
  Vec2 Centre(A a) const {
    Vec2 c[4];
    strip->Button(a)->Rect()->GetWorldCorners(c);
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 50) and (180,
    // 130) give (140, 90), which At turns into the script position "140 630".
    return (c[0] + c[2]) * 0.5f;
  }
};

TEST_F(WeaponStrip, FirePressFiresAndReleaseStops) {
  EXPECT_FALSE(strip->Visible());
  EXPECT_FALSE(strip->BeginPointer(-1, {0, 0}, now));
  strip->Select(gun);
  ASSERT_TRUE(strip->Visible());
  EXPECT_TRUE(gun->OutlineMade());
  EXPECT_EQ(strip->Hint(), gun->DisplayName() + "\n按住射击·拖出准星");
  EXPECT_FALSE(strip->BeginPointer(-1, {2, 2}, engine::Time::time()));  // not on a button
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n");
  EXPECT_TRUE(strip->HasFirePointer());
  EXPECT_GE(gun->ShotsFired, 1);
  EXPECT_TRUE(gun->ManualControl());
  // Half a second at the machine gun's 12.5 rounds per second is about six shots, so more than
  // four leaves some slack.
  Frames(30);
  EXPECT_GT(gun->ShotsFired, 4);
  Play("0 mouse_up left\n");
  EXPECT_FALSE(gun->TriggerHeld);
  EXPECT_FALSE(gun->ManualControl());
  EXPECT_FALSE(strip->HoldsPointer());
  EXPECT_GE(strip->HeatFill(), 0.02f);
}

TEST_F(WeaponStrip, RotateFlipAndCancelledDrags) {
  strip->Select(gun);
  ASSERT_TRUE(strip->BeginPointer(3, Centre(A::RotateLeft), engine::Time::time()));
  EXPECT_FLOAT_EQ(gun->RotationInput, 1);
  strip->MovePointer(3, {5, 5});  // dragged off its button: the rotation stops, the press is spent
  EXPECT_FLOAT_EQ(gun->RotationInput, 0);
  EXPECT_TRUE(strip->Owns(3));
  strip->MovePointer(3, Centre(A::RotateLeft));
  EXPECT_FLOAT_EQ(gun->RotationInput, 0);
  strip->EndPointer(3);
  const bool facing = gun->FacingRight;
  // The flip happens on the press itself; the checks pass before EndPointer is called.
  ASSERT_TRUE(strip->BeginPointer(4, Centre(A::Flip), engine::Time::time()));
  EXPECT_NE(gun->FacingRight, facing);
  EXPECT_TRUE(VeduvezPart::RendererOf(*gun->Owner.Get())->FlipX());
  strip->EndPointer(4);
}

TEST_F(WeaponStrip, DraggedFireAimsAndFiresOnlyAfterResting) {
  strip->Select(gun);
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n0.04 mouse_move 640 220\n");
  // The button goes down 0.02 s before the drag starts, so a shot may already have left. Counting
  // from here keeps it out of the later comparison.
  const int first = gun->ShotsFired;
  EXPECT_TRUE(strip->DraggingAim());
  EXPECT_FALSE(gun->TriggerHeld);
  EXPECT_TRUE(gun->IsAiming);
  EXPECT_EQ(strip->Hint(), gun->DisplayName() + "\n停留0.5秒开火");
  Frames(12);  // 0.2 s of rest: still aiming only
  EXPECT_FALSE(gun->TriggerHeld);
  // Together with the 12 frames above this makes 42 frames, or 0.7 s of rest, which leaves about
  // 0.2 s of firing after the 0.5 s wait.
  Frames(30);  // past 0.5 s
  EXPECT_TRUE(gun->TriggerHeld);
  EXPECT_GT(gun->ShotsFired, first);
  Play("0 mouse_up left\n");
}

TEST_F(WeaponStrip, BrokenGunDropsThePressAndSaysSo) {
  strip->Select(gun);
  ASSERT_TRUE(strip->BeginPointer(-1, Centre(A::Fire), engine::Time::time()));
  // The damage is far above the 120 durability in the machine gun's profile, so one hit is enough
  // to break it.
  gun->ApplyProjectileHit(10000, {0, 8});
  Frames(1);
  EXPECT_TRUE(gun->Broken);
  EXPECT_FALSE(strip->HoldsPointer());
  EXPECT_EQ(strip->Hint(), "枪械已损毁");
  // The broken gun is still selected here, so the refusal comes from its state and not from an
  // empty selection.
  EXPECT_FALSE(strip->BeginPointer(-1, Centre(A::Fire), engine::Time::time()));
  strip->Select(nullptr);
  EXPECT_FALSE(strip->Visible());
}

TEST_F(WeaponStrip, LettingGoOfTheGunEndsTheFirePress) {
  VeduvezBody* person = World()->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {-4, 1});
  ASSERT_TRUE(person && person->Holding());
  Frames(5);
  VeduvezBody* rifle = World()->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf("automatic_rifle"), person->Holding());
  ASSERT_TRUE(rifle && rifle->Gun() && rifle->GripPoint()->IsHeld());
  VeduvezGun* held = rifle->Gun();
  strip->Select(held);
  Play("0 mouse_move " + At(Centre(A::Fire)) + "\n0.02 mouse_down left\n0.04 mouse_move 640 220\n");
  ASSERT_TRUE(strip->HasFirePointer());
  ASSERT_TRUE(held->ManualControl());
  // No frame runs between the release and the checks below, so letting go has to end the press at
  // once and not on the strip's next update.
  rifle->GripPoint()->Release();
  // The press is gone with the grip: the dropped gun neither aims nor fires on.
  EXPECT_FALSE(strip->HoldsPointer());
  EXPECT_FALSE(held->ManualControl());
  EXPECT_FALSE(held->TriggerHeld);
  Play("0 mouse_move 600 230\n0.1 mouse_move 600 231\n");
  // The mouse button is still down, and 40 frames are about 0.67 s, longer than the 0.5 s rest. An
  // aiming press that had survived the release would fire by now.
  Frames(40);
  EXPECT_FALSE(held->TriggerHeld);
  Play("0 mouse_up left\n");
}

TEST_F(WeaponStrip, ArmourInstanceHasOnlyTheFireButton) {
  VeduvezWeaponControls* armor = dynamic_cast<VeduvezWeaponControls*>(Drawer()->Armor());
  ASSERT_TRUE(armor);
  EXPECT_TRUE(armor->ArmorOnly());
  EXPECT_TRUE(armor->Button(A::Fire));
  EXPECT_FALSE(armor->Button(A::Flip));
  EXPECT_FALSE(armor->Visible());
  EXPECT_EQ(armor->Hint(), "导弹不可用");
  EXPECT_TRUE(armor->Unavailable());
  armor->Select(gun);  // the armour instance takes no gun
  EXPECT_FALSE(armor->HasSelection());
  // The two widths sit on either side of the switch to the compact layout; the exact limit between
  // 560 and 640 is not fixed by this test.
  armor->SetArmorLayout(560);
  EXPECT_TRUE(armor->CompactLayout());
  armor->SetArmorLayout(640);
  EXPECT_FALSE(armor->CompactLayout());
  // With no gun selected the bar still shows 0.02, the same floor the firing test relies on.
  EXPECT_FLOAT_EQ(armor->HeatFill(), 0.02f);
}

}  // namespace
