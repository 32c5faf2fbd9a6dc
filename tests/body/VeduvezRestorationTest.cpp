/*
 * Exercises the restorative treatment on a simulated person, first through direct calls to
 * ReceiveRestorative and then through an injector item held beside an arm. Each test harms the
 * person, starts the treatment, and separates what must be true as soon as the call returns from
 * what needs simulated time. The injector tests share TipAt and MakeInjector, which place the
 * needle at a chosen gap from the arm, and they let frames run so that the item latches and
 * delivers by itself.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "body/VeduvezRecoveryInjector.h"
#include "body/VitalsRig.h"
#include "engine/physics/BoxCollider.h"

using engine::Vec2;
using vitals_test::CountingEffects;
using vitals_test::PersonRig;

namespace {
using namespace vitals_test::pieces;

// Distance between the two ends of a piece's joint: 0 when the joint holds it in place.
float JointGap(PersonRig& rig, int index) {
  const auto& layout = *rig.layout;
  // The parent index is used unchecked, so pass only pieces that hang from another one.
  int parent = layout.Pieces[index].Parent;
  // One layout pivot is expressed relative to each piece's centre and carried through that piece's
  // own transform, so both results meet only while the two pieces fit together. Transforms are
  // read here, not rigid bodies.
  Vec2 own = rig.Piece(index).TransformPoint(layout.LocalPivot(index) - layout.Center(index));
  Vec2 other = rig.Piece(parent).TransformPoint(layout.LocalPivot(index) - layout.Center(parent));
  return (own - other).Length();
}
}  // namespace

TEST(Restoration, FloorsAtOnceThenFullRefill) {
  PersonRig rig;
  auto& v = *rig.vitals;
  v.Injure(kFarThigh, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 150, rig.Position(kFarThigh), {1, 0}, 1));
  // State() gives read-only access, so the cast lets the test set blood directly; 10 lies well
  // under the floor of 54.4 checked below.
  const_cast<VeduvezPartHealth&>(v.State(kFarThigh)).Blood = 10;
  ASSERT_TRUE(v.ReceiveRestorative(kChest));
  EXPECT_TRUE(v.RestorationActive());
  EXPECT_FALSE(v.ReceiveRestorative(kChest)) << "one treatment at a time";
  // No frame has run since the call, so the floors come from the call itself: 70 * 0.48 = 33.6
  // durability and 85 * 0.64 = 54.4 blood.
  EXPECT_NEAR(v.State(kFarThigh).Durability, 70 * 0.48f, 1e-3f);
  EXPECT_NEAR(v.State(kFarThigh).Blood, 85 * 0.64f, 1e-3f);
  EXPECT_TRUE(v.State(kFarThigh).Wounds().empty());
  EXPECT_FLOAT_EQ(v.State(kFarThigh).Trauma, 0);
  rig.Seconds(3);
  EXPECT_FALSE(v.RestorationActive());
  for (int i = 0; i < v.PartCount(); ++i) {
    EXPECT_NEAR(v.State(i).Durability, v.State(i).MaxDurability(), 1e-3f) << i;
    EXPECT_NEAR(v.State(i).Blood, v.State(i).MaxBlood(), 1e-3f) << i;
  }
}

TEST(Restoration, RevivesTheDead) {
  PersonRig rig;
  auto& v = *rig.vitals;
  v.Injure(kHead, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 500, rig.Position(kHead), {1, 0}, 1));
  ASSERT_EQ(v.Cause(), VeduvezDeathCause::HeadDestroyed);
  ASSERT_TRUE(v.ReceiveRestorative(kHead));
  // Revival, the raised core and oxygen values and the lifted tint are all checked before any
  // frame runs, so none of them may be left to a later update.
  EXPECT_FALSE(v.IsDead());
  EXPECT_EQ(v.Cause(), VeduvezDeathCause::None);
  EXPECT_NEAR(v.State(kHead).Durability, 28.8f, 1e-3f);
  EXPECT_GE(v.Core(), 558);
  EXPECT_GE(v.Oxygen(), 72);
  EXPECT_FLOAT_EQ(rig.Part(kChest)->Renderer->GetColor().r, 1) << "the dead tint is lifted";
  // A new killing blow during the treatment ends it; the person stays dead.
  v.Injure(kHead, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 500, rig.Position(kHead), {1, 0}, 1));
  EXPECT_TRUE(v.IsDead());
  EXPECT_FALSE(v.RestorationActive());
  // Three seconds is the span in which an undisturbed treatment finishes, so an interrupted one
  // that carried on unseen would show up here.
  rig.Seconds(3);
  EXPECT_TRUE(v.IsDead());
}

TEST(Restoration, PutsTornAndDestroyedPiecesBack) {
  // The treatment must work from a piece still on the body and from the torn piece itself.
  for (int injected : {kChest, kNearForearm}) {
    SCOPED_TRACE(injected);
    PersonRig rig;
    auto& v = *rig.vitals;
    v.Sever(kNearForearm);
    rig.Piece(kNearForearm).SetPosition(Vec2{4, 1});
    // The transform and the rigid body are moved together, so that JointGap and the physics agree
    // on where the torn forearm lies.
    rig.Rigid(kNearForearm)->SetPosition({4, 1});
    rig.Frames(2);
    ASSERT_GT(JointGap(rig, kNearForearm), 1);
    ASSERT_TRUE(v.ReceiveRestorative(injected));
    EXPECT_TRUE(v.IsLinkedToBody(kNearForearm));
    EXPECT_FALSE(v.Link(kNearForearm)->Severed);
    // The fit is exact before any step has run; the looser 0.06 further down leaves room for joint
    // movement once physics has taken three frames.
    EXPECT_LT(JointGap(rig, kNearForearm), 1e-3f);
    EXPECT_TRUE(v.Link(kNearForearm)->Bone->IsActiveAndEnabled());
    EXPECT_FLOAT_EQ(v.Link(kNearForearm)->Bone->LowerAngle(), -135);
    EXPECT_FLOAT_EQ(v.Link(kNearForearm)->Bone->UpperAngle(), 8);
    rig.Frames(3);
    EXPECT_LT(JointGap(rig, kNearForearm), 0.06f);
  }

  PersonRig rig;
  auto& v = *rig.vitals;
  v.Vanish(kFarThigh);
  ASSERT_TRUE(v.IsVanished(kFarThigh));
  ASSERT_FALSE(v.IsLinkedToBody(kFarFoot));
  ASSERT_TRUE(v.ReceiveRestorative(kHead));
  EXPECT_FALSE(v.IsVanished(kFarThigh));
  EXPECT_TRUE(rig.Rigid(kFarThigh)->Simulated());
  EXPECT_FALSE(rig.Part(kFarThigh)->Renderer->ForcedHidden());
  // The shin and foot were cut off by the loss of the thigh, so the whole chain has to be linked
  // and back in place, not just the vanished piece.
  for (int i : {kFarThigh, kFarShin, kFarFoot}) {
    EXPECT_TRUE(v.IsLinkedToBody(i)) << i;
    EXPECT_LT(JointGap(rig, i), 1e-3f) << i;
  }
  EXPECT_EQ(v.VanishedParts(), 1) << "counters are never lowered";
  // The grace must already hold when the call returns, before any physics step sees the moved
  // pieces.
  EXPECT_TRUE(v.PhysicsDamageGrace());
}

TEST(Restoration, AReassemblyThatCannotHappenReleasesNothing) {
  PersonRig rig;
  auto& v = *rig.vitals;
  int releases = 0;
  // This event is what tells holders to let go, so its count shows whether a reassembly was
  // announced.
  v.BeforeReassembly.Subscribe([&](const std::vector<bool>&) { ++releases; });
  v.Sever(kNearForearm);
  // The injected piece has lost its rigid body: nothing can be put back around it.
  rig.Part(kHead)->RigidBody = nullptr;
  // The treatment itself is still accepted; only putting the pieces back is skipped, so the
  // forearm stays severed.
  EXPECT_TRUE(v.ReceiveRestorative(kHead));
  EXPECT_EQ(releases, 0) << "the hands and seat keep what they hold";
  EXPECT_TRUE(v.Link(kNearForearm)->Severed);
}

TEST(Restoration, RefusesBadRequests) {
  PersonRig rig;
  auto& v = *rig.vitals;
  EXPECT_FALSE(v.ReceiveRestorative(-1));
  EXPECT_FALSE(v.ReceiveRestorative(13));
  v.Vanish(kNearForearm);
  // A vanished piece cannot take the injection, although a treatment given elsewhere on the body
  // does bring vanished pieces back.
  EXPECT_FALSE(v.ReceiveRestorative(kNearForearm));
  v.SetEnabled(false);
  EXPECT_FALSE(v.ReceiveRestorative(kChest));
}

namespace {
// A mirrored healing injector item (72 x 32 sprite at 48 pixels per unit) whose needle tip,
// pixel 69 of 72, lies `gap` to the right of `edge`.
Vec2 TipAt(float edge, float gap, float y) { return {edge + gap + (69 - 36) / 48.0f, y}; }

// Plain pointers into the scene; the struct frees nothing, so use it only while the rig that was
// set up before it is alive.
struct InjectorItem {
  engine::SceneObject* root;
  VeduvezBody* body;
  VeduvezRecoveryInjector* injector;
};

// Builds a one-piece body by hand, so a rig must exist first. The part's links are filled in and
// the body configured before the injector is initialized with it, and the search list limits its
// candidates to `people`.
InjectorItem MakeInjector(Vec2 at, std::vector<engine::Ref<VeduvezBody>> people) {
  InjectorItem item;
  item.root = engine::SceneObject::Create("Healing injector");
  item.body = item.root->AddComponent<VeduvezBody>();
  engine::SceneObject* piece = engine::SceneObject::Create("Piece", item.root);
  piece->SetPosition(at);
  piece->SetLocalScale({-1, 1});  // mirrored: the needle points left
  auto* rb = piece->AddComponent<engine::RigidBody>();
  // Without gravity the item keeps the gap it was placed at while frames run.
  rb->SetGravityScale(0);
  auto* box = piece->AddComponent<engine::BoxCollider>();
  auto* drawer = piece->AddComponent<engine::SpriteRenderer>();
  auto tex = engine::Texture::Create(72, 32, std::vector<Pixel>(72 * 32, Pixel(200, 200, 210, 255)));
  // The pivot is the middle of the picture, which is why TipAt measures the needle from pixel 36:
  // (69 - 36) / 48 = 0.6875 units.
  drawer->SetSprite(engine::Sprite::Create(tex, {0, 0, 72, 32}, {0.5f, 0.5f}, 48));
  auto* part = piece->AddComponent<VeduvezPart>();
  part->Owner = item.body;
  part->RigidBody = rb;
  part->Collider = box;
  part->Renderer = drawer;
  auto parts = std::make_shared<VeduvezBody::PartList>();
  parts->push_back(part);
  item.body->Configure(parts, 0);
  item.injector = piece->AddComponent<VeduvezRecoveryInjector>();
  item.injector->SetSearchBodies(std::move(people));
  item.injector->Initialize(item.body, nullptr);
  return item;
}
}  // namespace

TEST(HealingInjector, RestoresALostPieceBloodAndConsciousness) {
  PersonRig rig;
  CountingEffects fx;
  rig.vitals->SetEffects(&fx);
  auto& v = *rig.vitals;
  v.Sever(kNearForearm);
  for (int i = 0; i < v.PartCount(); ++i)
    const_cast<VeduvezPartHealth&>(v.State(i)).Blood = v.State(i).MaxBlood() * 0.3f;
  // One frame lets the vitals react to the blood loss, so that the person is unconscious before
  // the injector arrives.
  rig.Frames(1);
  ASSERT_TRUE(v.IsUnconscious());

  // The needle tip sits 0.05 beside the near upper arm's right edge.
  Vec2 arm = rig.Position(kNearUpperArm);
  // The item's centre lands at arm.x + 0.1458 + 0.05 + 0.6875, about 0.883 right of the arm's
  // centre.
  InjectorItem item = MakeInjector(TipAt(arm.x + 14 / 96.0f, 0.05f, arm.y), {rig.body});
  item.body->SetIsBeingDragged(true);
  rig.Frames(2);
  EXPECT_TRUE(item.injector->Latched());
  EXPECT_TRUE(item.injector->Injecting());
  EXPECT_TRUE(rig.Part(kNearUpperArm) == item.injector->Recipient());
  // Latching shows within two frames, while delivery is given a further 0.35 seconds.
  rig.Seconds(0.35);
  EXPECT_TRUE(item.injector->Delivered());
  EXPECT_EQ(fx.pulses, 1);
  EXPECT_TRUE(v.RestorationActive());
  EXPECT_FALSE(v.IsUnconscious());
  EXPECT_TRUE(v.IsLinkedToBody(kNearForearm));
  // Long enough for the three-second refill to finish, so every piece should be full of blood
  // again.
  rig.Seconds(3.2);
  EXPECT_FALSE(item.injector->Injecting());
  for (int i = 0; i < v.PartCount(); ++i) EXPECT_NEAR(v.State(i).Blood, v.State(i).MaxBlood(), 1e-3f) << i;
  // Still latched after the recharge: it does not inject again until pulled away.
  EXPECT_TRUE(item.injector->Latched());
  EXPECT_FALSE(item.injector->Injecting());
  EXPECT_EQ(fx.pulses, 1);
}

TEST(HealingInjector, LatchReachAndRelease) {
  PersonRig rig;
  Vec2 arm = rig.Position(kNearUpperArm);
  // At 0.1 a free injector does not latch.
  InjectorItem far = MakeInjector(TipAt(arm.x + 14 / 96.0f, 0.1f, arm.y), {rig.body});
  far.body->SetIsBeingDragged(true);
  rig.Frames(2);
  EXPECT_FALSE(far.injector->Latched());
  EXPECT_EQ(far.injector->LampColor(), (engine::Color{98 / 255.0f, 226 / 255.0f, 143 / 255.0f, 1}));
  // Brought to 0.05 it latches and injects; back at 0.1 it stays latched; beyond 0.14 it lets go.
  auto moveTo = [&](float gap) {
    // The gap is measured from the arm position saved at the start, not from where the arm is now.
    Vec2 p = TipAt(arm.x + 14 / 96.0f, gap, arm.y);
    far.root->GetComponentInChildren<VeduvezPart>()->OwnerPtr()->SetPosition(p);
    far.root->GetComponentInChildren<VeduvezPart>()->RigidBody->SetPosition(p);
    rig.Frames(2);
  };
  moveTo(0.05f);
  EXPECT_TRUE(far.injector->Latched());
  EXPECT_TRUE(far.injector->Injecting());
  // Lets the injection finish, so the next move tests the latch alone.
  rig.Seconds(2);
  moveTo(0.1f);
  EXPECT_TRUE(far.injector->Latched());
  EXPECT_FALSE(far.injector->Injecting());
  moveTo(0.2f);
  EXPECT_FALSE(far.injector->Latched());
  // An equipment-free, plate-free piece is needed: a vanished person piece is never treated.
  EXPECT_FALSE(VeduvezRecoveryInjector::CanTreat(nullptr));
  rig.vitals->Vanish(kNearUpperArm);
  EXPECT_FALSE(VeduvezRecoveryInjector::CanTreat(rig.Part(kNearUpperArm)));
  // Losing the arm does not bar the rest of the person: the chest can still be treated.
  EXPECT_TRUE(VeduvezRecoveryInjector::CanTreat(rig.Part(kChest)));
}
