// Hands: hand choice, the catch radius, collider pairs that come back exactly,
// draw orders, grants, the two-handed tilt search and the support spring.
#include <gtest/gtest.h>

#include "SandboxWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <string>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"
#include "support/FakeWar.h"

using engine::Vec2;

namespace {

struct HandsFixture : person_test::SandboxWorld {
  VeduvezHolding* hands = nullptr;

  void SetUp() override {
    SandboxWorld::SetUp();
    hands = person->Holding();
    Frames(10);
  }
  VeduvezBody* Item(const char* id, Vec2 at) { return world->Spawn(VeduvezObjectCatalog::IndexOf(id), at); }
  VeduvezBody* Held(const char* id) {
    return world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf(id), hands);
  }
  engine::Collider* PieceCollider(int i) const { return (*person->Parts())[i]->Collider.Get(); }
  static engine::Collider* ItemCollider(VeduvezBody* b) { return b->Primary()->Collider.Get(); }
};

TEST_F(HandsFixture, NearHandWinsTiesAndFarHandOnlyWhenStrictlyNearer) {
  ASSERT_NE(hands, nullptr);
  const Vec2 near = hands->HandPoint(6), far = hands->HandPoint(4);
  // On the perpendicular bisector of the two hands: the same distance from both, a real tie.
  const Vec2 across = (far - near).Normalized();
  ASSERT_GT((far - near).Length(), 0.05f);
  const Vec2 mid = (near + far) * 0.5f + Vec2(-across.y, across.x) * 0.3f;
  ASSERT_NEAR((mid - near).Length(), (mid - far).Length(), 1e-6f * (mid - near).Length());
  struct Case {
    Vec2 point;
    bool twoHanded;
    int hand;
  };
  const Case cases[] = {
      {mid, false, 6},
      {mid + across * 0.002f, false, 4},  // a hair nearer the far hand: it wins
      {far + Vec2(0, 0.05f), false, 4},
      {near + Vec2(0, 0.05f), false, 6},
      {far + Vec2(0, 0.05f), true, 6},  // a two-handed item always takes the near hand as main
  };
  for (const Case& c : cases) {
    int hand = -1;
    float d = 0;
    EXPECT_TRUE(hands->FindHand(c.twoHanded, c.point, hand, d));
    EXPECT_EQ(hand, c.hand);
  }
}

TEST_F(HandsFixture, CatchRadiusIsInclusive) {
  const Vec2 near = hands->HandPoint(6);
  const Vec2 away = (near - hands->HandPoint(4)).Normalized();
  ASSERT_GT(away.SqrLength(), 0.5f);
  int hand = -1;
  float d = 0;
  EXPECT_TRUE(hands->FindHand(false, near + away * 1.0f, hand, d));
  EXPECT_FALSE(hands->FindHand(false, near + away * 1.01f, hand, d));
  const Vec2 centre = near + away * 0.5f;
  EXPECT_TRUE(hands->FindHand(false, near + away * 1.01f, hand, d, &centre));
  EXPECT_NEAR(d, 0.5f, 1e-4f);
}

TEST_F(HandsFixture, DraggingOverAPersonAndAwayRestoresEveryPair) {
  VeduvezBody* knife = Item("knife", {3, 1});
  ASSERT_TRUE(knife && knife->GripPoint());
  engine::Collider* blade = ItemCollider(knife);
  // One pair was already ignored before the drag: it must stay so.
  engine::Physics::IgnoreCollision(*blade, *PieceCollider(2), true);
  knife->SetIsBeingDragged(true);
  knife->GripPoint()->SetPickupRecipient(hands);
  for (int i = 0; i < 13; ++i) EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*blade, *PieceCollider(i)));
  knife->GripPoint()->SetPickupRecipient(nullptr);
  for (int i = 0; i < 13; ++i)
    EXPECT_EQ(engine::Physics::GetIgnoreCollision(*blade, *PieceCollider(i)), i == 2) << "piece " << i;
  EXPECT_TRUE(knife->GripPoint()->PickupCollisions().empty());
}

TEST_F(HandsFixture, ReleasingOneOfTwoItemsRestoresBothPairSets) {
  VeduvezBody* knife = Held("knife");
  VeduvezBody* extinguisher = Held("fire_extinguisher");
  ASSERT_TRUE(knife && extinguisher);
  EXPECT_EQ(knife->GripPoint()->MainHand(), 6);
  EXPECT_EQ(extinguisher->GripPoint()->MainHand(), 4);
  engine::Collider* a = ItemCollider(knife);
  engine::Collider* b = ItemCollider(extinguisher);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a, *b));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a, *PieceCollider(1)));
  knife->GripPoint()->Release();
  EXPECT_FALSE(knife->GripPoint()->IsHeld());
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a, *b));
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*a, *PieceCollider(1)));
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*b, *PieceCollider(1)));
  hands->ReleaseAll();
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*b, *PieceCollider(1)));
}

TEST_F(HandsFixture, PairsLiftedBySomethingElseComeBackAtTheNextStep) {
  const engine::Ref<VeduvezBody> knife(Held("knife"));
  ASSERT_TRUE(knife.Get());
  const auto ignored = [&](int piece) {
    return engine::Physics::GetIgnoreCollision(*ItemCollider(knife.Get()), *PieceCollider(piece));
  };
  Frames(3);
  ASSERT_TRUE(ignored(1) && ignored(3));
  engine::Physics::IgnoreCollision(*ItemCollider(knife.Get()), *PieceCollider(1), false);
  EXPECT_FALSE(ignored(1));
  Frames(2);
  EXPECT_TRUE(ignored(1));
  // Lifted while a collider is off: it stays lifted until the collider is on again, then comes back.
  PieceCollider(3)->SetEnabled(false);
  engine::Physics::IgnoreCollision(*ItemCollider(knife.Get()), *PieceCollider(3), false);
  Frames(4);
  EXPECT_FALSE(ignored(3));
  PieceCollider(3)->SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(ignored(3));
  EXPECT_TRUE(ignored(1));
}

TEST_F(HandsFixture, PairsComeBackWhateverOtherPairsWereLiftedBeforeOrWithThem) {
  // Lifts of pairs that are not the holder's move the count without touching its pairs; a lift of
  // one of its own after (or with) them must still bring that pair back.
  const engine::Ref<VeduvezBody> knife(Held("knife"));
  const engine::Ref<VeduvezBody> extinguisher(Held("fire_extinguisher"));
  VeduvezBody* loose = Item("knife", {4, 1});
  VeduvezBody* other = Item("fire_extinguisher", {-4, 1});
  ASSERT_TRUE(knife.Get() && extinguisher.Get() && loose && other);
  engine::Collider* a = ItemCollider(knife.Get());
  engine::Collider* b = ItemCollider(extinguisher.Get());
  engine::Collider* x = ItemCollider(loose);
  engine::Collider* y = ItemCollider(other);
  auto liftUnrelated = [&] {
    engine::Physics::IgnoreCollision(*x, *y, true);
    engine::Physics::IgnoreCollision(*x, *y, false);
  };
  struct Case {
    const char* name;
    bool unrelatedFirst, unrelatedWith;
    engine::Collider* item;
    engine::Collider* side;  // a person piece, or the other held item
  };
  const Case cases[] = {
      {"alone, a piece", false, false, a, PieceCollider(1)},
      {"after others, a piece", true, false, a, PieceCollider(5)},
      {"with others, a piece", false, true, b, PieceCollider(2)},
      {"after others, the other item", true, false, a, b},
      {"with others, the other item", true, true, b, a},
  };
  Frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(engine::Physics::GetIgnoreCollision(*c.item, *c.side));
    if (c.unrelatedFirst) {
      liftUnrelated();
      Frames(2);
    }
    if (c.unrelatedWith) liftUnrelated();
    engine::Physics::IgnoreCollision(*c.item, *c.side, false);
    if (c.unrelatedWith) liftUnrelated();
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*c.item, *c.side));
    Frames(2);
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*c.item, *c.side));
    for (int i = 0; i < 13; ++i) {
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*a, *PieceCollider(i))) << "piece " << i;
      EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*b, *PieceCollider(i))) << "piece " << i;
    }
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*x, *y));
  }
}

TEST_F(HandsFixture, SmallBladesDrawInFrontOfTheHandOthersBehindAndReleaseKeepsTheOffset) {
  VeduvezBody* knife = Held("knife");
  VeduvezBody* rifle = nullptr;
  ASSERT_TRUE(knife);
  const int handOrder = (*person->Parts())[6]->Renderer->SortingOrder();
  EXPECT_EQ(knife->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), handOrder + 3);
  const int before = knife->DrawOrder;
  knife->GripPoint()->Release();
  EXPECT_EQ(knife->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), before + 10);
  rifle = Held("fire_extinguisher");
  ASSERT_TRUE(rifle);
  EXPECT_EQ(rifle->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), handOrder - 1);
  // The world renumbers while it is held (the person in front is removed): the item keeps its offset.
  world->Remove(knife);
  rifle->GripPoint()->Release();
  EXPECT_EQ(rifle->Owner().GetComponent<engine::SortingGroup>()->SortingOrder(), rifle->DrawOrder + 10);
}

TEST_F(HandsFixture, BusyAttackAndGrantsFollowTheirRules) {
  VeduvezBody* knife = Item("knife", {3, 1});
  test_war::Attack* attack = test_war::GiveAttack(*person);
  attack->Busy = true;
  EXPECT_FALSE(hands->TryHoldFromCatalog(knife->GripPoint()));
  attack->Busy = false;
  VeduvezBody* prop = Held("fire_extinguisher");
  ASSERT_TRUE(prop);
  EXPECT_FALSE(hands->HasHeldWeapon());
  EXPECT_TRUE(hands->TryEquipGrantedWeapon(knife->GripPoint()));
  EXPECT_FALSE(prop->GripPoint()->IsHeld());  // the prop was dropped first
  EXPECT_TRUE(hands->HasHeldWeapon());
  VeduvezBody* other = Item("knife", {-3, 1});
  EXPECT_FALSE(hands->TryEquipGrantedWeapon(other->GripPoint()));
}

TEST_F(HandsFixture, TwoHandedItemControlsBothArmsAndItsSpringStiffens) {
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle && rifle->GripPoint()->TwoHanded);
  EXPECT_EQ(rifle->GripPoint()->MainHand(), 6);
  for (int i : {3, 4, 5, 6}) EXPECT_TRUE(hands->ControlsArm(i)) << i;
  EXPECT_FALSE(hands->ControlsArm(1));
  EXPECT_EQ(hands->ControlledArms(), 0b1111000u);
  const auto& record = hands->Items().front();
  ASSERT_TRUE(record.SupportJoint.Get());
  EXPECT_LE(record.SupportJoint->Frequency(), 1.0f + 1e-4f);
  EXPECT_TRUE(hands->IsGripSettling(5));
  Frames(26);  // a little over half a second of posing
  EXPECT_GT(record.SupportJoint->Frequency(), 1.5f);
  EXPECT_LE(record.SupportJoint->Frequency(), 8.0f + 1e-4f);
  EXPECT_TRUE(hands->IsGripSettling(5));
  Frames(8);  // past the 0.65 s window
  EXPECT_FALSE(hands->IsGripSettling(5));
  // A one-handed item leaves the other arm alone.
  hands->ReleaseAll();
  ASSERT_TRUE(Held("knife"));
  EXPECT_TRUE(hands->ControlsArm(5));
  EXPECT_FALSE(hands->ControlsArm(3));
  EXPECT_EQ(hands->ControlledArms(), 0b1100000u);
  hands->ReleaseAll();
  EXPECT_EQ(hands->ControlledArms(), 0u);
}

TEST_F(HandsFixture, TwoHandedTiltSearchTakesACheaperMultipleOf15) {
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle);
  auto& record = const_cast<VeduvezHolding::HeldItem&>(hands->Items().front());
  const float brot = VeduvezPart::RigidBodyOf(*person)->Rotation();
  int tilted = 0;
  for (int relative = -180; relative < 180; relative += 15) {
    const float wanted = brot + static_cast<float>(relative);
    float error = 0;
    hands->ReachableTarget(record, wanted, error);
    record.RelativeAngle = static_cast<float>(relative);
    record.Angle = wanted;
    hands->Pose(record, 1.0f);  // a long step turns the whole tilt at once
    const float tilt = VeduvezPersonSprings::WrapAngle(record.Angle - wanted);
    const float steps = std::round(tilt / 15);
    EXPECT_NEAR(tilt, steps * 15, 1e-3f) << relative;
    if (error <= 0.04f) {
      EXPECT_NEAR(tilt, 0, 1e-3f) << relative;  // no search when the arms reach
      continue;
    }
    ++tilted;
    float tiltedError = 0;
    hands->ReachableTarget(record, record.Angle, tiltedError);
    const float chosen = tiltedError * 100 + 0.03f * std::fabs(steps);
    EXPECT_LE(chosen, error * 100 + 1e-4f) << relative;
    // No other multiple of 15 within 180 either way is strictly cheaper.
    for (int i = 1; i <= 12; ++i)
      for (const float side : {-1.0f, 1.0f}) {
        float e = 0;
        hands->ReachableTarget(record, wanted + side * 15.0f * static_cast<float>(i), e);
        EXPECT_GE(e * 100 + 0.03f * static_cast<float>(i), chosen - 1e-4f) << relative << " against " << side * 15 * i;
      }
  }
  EXPECT_GT(tilted, 0);
}

TEST_F(HandsFixture, TheReachAnswerIsTheSameWhetherOrNotItsErrorIsAsked) {
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle);
  const auto& record = hands->Items().front();
  ASSERT_GE(record.Support, 0);
  const float brot = VeduvezPart::RigidBodyOf(*person)->Rotation();
  // The pose asks without the error, which drops the last solves; the answer must not move by a bit.
  for (const bool assisted : {false, true}) {
    const VeduvezHolding::ReachFrame frame = hands->ReachFrameOf(record, assisted);
    for (int relative = -180; relative < 180; relative += 30) {
      const float angle = brot + static_cast<float>(relative);
      float error = -1;
      const Vec2 measured = hands->ReachableTarget(record, frame, angle, &error);
      const Vec2 plain = hands->ReachableTarget(record, frame, angle, nullptr);
      EXPECT_GE(error, 0) << relative;
      EXPECT_EQ(measured.x, plain.x) << assisted << " " << relative;
      EXPECT_EQ(measured.y, plain.y) << assisted << " " << relative;
    }
  }
}

TEST_F(HandsFixture, TheReachEndsWhereEveryPassMadeWouldEvenWhenItStopsEarly) {
  // The reach stops once a pass starts where the one before did; its answer, error and last solves
  // must be those of making every pass, whether the passes settle early, late or never.
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle);
  const auto& record = hands->Items().front();
  ASSERT_GE(record.Support, 0);
  const float brot = VeduvezPart::RigidBodyOf(*person)->Rotation();
  auto same = [](Vec2 a, Vec2 b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); };
  int settled = 0, unsettled = 0;
  for (const int passes : {1, 2, 3, 5, 10}) {
    for (int relative = -180; relative < 180; relative += 10) {
      SCOPED_TRACE(std::to_string(passes) + " passes at " + std::to_string(relative));
      const float angle = brot + static_cast<float>(relative);
      VeduvezHolding::ReachFrame frame = hands->ReachFrameOf(record, false);
      frame.Passes = 0;  // no pass: the main arm's first solve
      Vec2 p = hands->ReachableTarget(record, frame, angle, nullptr);
      frame.Passes = passes;
      const Vec2 o = frame.SupportOffset.Rotated(angle);
      Vec2 q = p;
      VeduvezHolding::ArmSolve mainSolve, supportSolve;
      bool repeated = false;
      for (int pass = 0; pass < passes; ++pass) {
        const Vec2 start = p;
        p = hands->SolveArm(frame.Support, p + o, false) - o;
        q = hands->SolveArm(frame.Main, p, false, &mainSolve);
        if (pass < passes - 1) {
          repeated = repeated || same(q, start);
          p = q;
        }
      }
      const float error = (q - p).Length() + (hands->SolveArm(frame.Support, p + o, false, &supportSolve) - (p + o)).Length();
      (repeated ? settled : unsettled)++;
      float gotError = -1;
      VeduvezHolding::ReachSolves solves;
      const Vec2 got = hands->ReachableTarget(record, frame, angle, &gotError, &solves);
      const Vec2 plain = hands->ReachableTarget(record, frame, angle, nullptr);
      EXPECT_TRUE(same(got, p));
      EXPECT_TRUE(same(plain, p));
      EXPECT_EQ(std::bit_cast<uint32_t>(gotError), std::bit_cast<uint32_t>(error));
      for (const auto& [kept, fresh] : {std::pair{solves.Main, mainSolve}, std::pair{solves.Support, supportSolve}}) {
        EXPECT_EQ(kept.Solved, fresh.Solved);
        EXPECT_TRUE(same(kept.Target, fresh.Target));
        EXPECT_TRUE(same(kept.Elbow, fresh.Elbow));
        EXPECT_EQ(std::bit_cast<uint32_t>(kept.Upper), std::bit_cast<uint32_t>(fresh.Upper));
        EXPECT_EQ(std::bit_cast<uint32_t>(kept.Fore), std::bit_cast<uint32_t>(fresh.Fore));
      }
    }
  }
  EXPECT_GT(settled, 0);
  EXPECT_GT(unsettled, 0);
}

TEST_F(HandsFixture, ATwoHandedPoseKeepsTheArmsItsTargetsSolveTo) {
  // The pose keeps the measuring reach's last solves instead of solving again: each kept arm must
  // be what a fresh solve of that arm at the pose's own targets gives, to the bit.
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle);
  auto& record = const_cast<VeduvezHolding::HeldItem&>(hands->Items().front());
  ASSERT_TRUE(record.Grip->TwoHanded);
  ASSERT_GE(record.Support, 0);
  const VeduvezCharacterLayout& L = *VeduvezCharacterLayout::VonnelPerson();
  const int arms[4] = {L.Pieces[static_cast<size_t>(record.Main)].Parent, record.Main,
                       L.Pieces[static_cast<size_t>(record.Support)].Parent, record.Support};
  const VeduvezCombatant* combat = person->Combat();
  const bool assisted = combat && combat->Assisted();
  const float brot = VeduvezPart::RigidBodyOf(*person)->Rotation();
  int measured = 0;
  for (int relative = -180; relative < 180; relative += 20) {
    record.RelativeAngle = static_cast<float>(relative);
    record.Angle = brot + static_cast<float>(relative);
    record.SwingBlend = 0;
    hands->Pose(record, 1.0f / 50);
    VeduvezHolding::ArmPose kept[4];
    for (int k = 0; k < 4; ++k) {
      const VeduvezHolding::ArmPose* pose = hands->PoseOf(arms[k]);
      ASSERT_NE(pose, nullptr) << relative;
      kept[k] = *pose;
    }
    // Nothing moved: the pose only pushed the pieces.
    const VeduvezHolding::ReachFrame frame = hands->ReachFrameOf(record, assisted);
    const Vec2 main = hands->ReachableTarget(record, frame, record.Angle, nullptr);
    const Vec2 support = main + VeduvezHolding::Scaled(*record.Grip->Part(),
                                                       record.Grip->SupportLocalPoint() - record.Grip->LocalPoint())
                                    .Rotated(record.Angle);
    hands->SolveArm(frame.Main, main, true);
    hands->SolveArm(frame.Support, support, true);
    for (int k = 0; k < 4; ++k) {
      const VeduvezHolding::ArmPose& fresh = *hands->PoseOf(arms[k]);
      EXPECT_EQ(kept[k].Position.x, fresh.Position.x) << relative << " piece " << arms[k];
      EXPECT_EQ(kept[k].Position.y, fresh.Position.y) << relative << " piece " << arms[k];
      EXPECT_EQ(kept[k].Angle, fresh.Angle) << relative << " piece " << arms[k];
    }
    float error = 0;
    hands->ReachableTarget(record, frame, record.Angle, &error);
    if (error <= 0.04f) ++measured;
  }
  EXPECT_GT(measured, 0);
}

TEST_F(HandsFixture, GripPointsReadTogetherAreEachReadAloneThroughScalesAndFlips) {
  // Both grip points come from one read of the sprite, and the joints' anchors and the reach frame's
  // mirroring and support offset from one read of the item's scale: each must be what the points and
  // Scaled give alone, to the bit, for a two-handed and a one-handed item, scaled, mirrored and
  // drawn flipped either way.
  struct Case {
    const char* item;
    Vec2 scale;
    bool flipX, flipY;
  };
  const Case cases[] = {
      {"automatic_rifle", {1, 1}, false, false}, {"automatic_rifle", {-1.5f, 0.8f}, true, false},
      {"automatic_rifle", {1.0f, -2.0f}, false, true}, {"knife", {-1, 1}, true, true},
      {"knife", {0.5f, 0.75f}, false, false},
  };
  auto same = [](Vec2 a, Vec2 b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y);
  };
  for (const Case& c : cases) {
    hands->ReleaseAll();
    ASSERT_TRUE(Held(c.item)) << c.item;
    const auto& record = hands->Items().front();
    VeduvezGripPoint* grip = record.Grip.Get();
    VeduvezPart* part = grip->Part();
    part->OwnerPtr()->SetLocalScale(c.scale);
    part->Renderer->SetFlipX(c.flipX);
    part->Renderer->SetFlipY(c.flipY);
    Frames(1);
    ASSERT_FALSE(hands->Items().empty()) << c.item;
    const std::string name = std::string(c.item) + " scaled " + std::to_string(c.scale.x) + ", " + std::to_string(c.scale.y);
    const VeduvezGripPoint::LocalPoints points = grip->BothLocalPoints();
    EXPECT_TRUE(same(points.Main, grip->LocalPoint())) << name;
    EXPECT_TRUE(same(points.Support, grip->SupportLocalPoint())) << name;
    EXPECT_EQ(grip->TwoHanded, !same(points.Main, points.Support)) << name;
    // The anchors were set this step, after the change.
    ASSERT_TRUE(record.Joint.Get()) << name;
    EXPECT_TRUE(same(record.Joint->Anchor(), VeduvezHolding::Scaled(*part, grip->LocalPoint()))) << name;
    if (record.Support >= 0) {
      ASSERT_TRUE(record.SupportJoint.Get()) << name;
      EXPECT_TRUE(same(record.SupportJoint->Anchor(), VeduvezHolding::Scaled(*part, grip->SupportLocalPoint()))) << name;
    }
    const VeduvezHolding::ReachFrame frame = hands->ReachFrameOf(record, false);
    EXPECT_EQ(frame.Mirrored, part->OwnerPtr()->LossyScale().x < 0) << name;
    EXPECT_EQ(frame.Flipped, c.flipX) << name;
    EXPECT_TRUE(same(frame.SupportOffset, VeduvezHolding::Scaled(*part, grip->SupportLocalPoint() - grip->LocalPoint())))
        << name;
  }
  // Without a sprite both points are the origin, as each is alone.
  const VeduvezGripPoint* grip = hands->Items().front().Grip.Get();
  grip->Part()->Renderer->SetSprite(nullptr);
  const VeduvezGripPoint::LocalPoints bare = grip->BothLocalPoints();
  EXPECT_TRUE(same(bare.Main, grip->LocalPoint()) && same(bare.Support, grip->SupportLocalPoint()));
  EXPECT_TRUE(same(bare.Main, Vec2{}) && same(bare.Support, Vec2{}));
}

TEST_F(HandsFixture, APosesPushesLeaveEverySpinAsReadBeforeThem) {
  // A pose reads the main body's spin once for all its arm drives and the item's spring: its pushes
  // must gather forces only, leaving the main body's, the arm pieces' and the item's spins as they
  // were, to the bit, for a two-handed and a one-handed item.
  engine::RigidBody* B = VeduvezPart::RigidBodyOf(*person);
  ASSERT_TRUE(B);
  for (const char* id : {"automatic_rifle", "knife"}) {
    hands->ReleaseAll();
    ASSERT_TRUE(Held(id)) << id;
    auto& record = const_cast<VeduvezHolding::HeldItem&>(hands->Items().front());
    std::vector<engine::RigidBody*> bodies{B, record.Grip->Part()->RigidBody.Get()};
    for (int i : {3, 4, 5, 6}) bodies.push_back((*person->Parts())[static_cast<size_t>(i)]->RigidBody.Get());
    float spin = 37.5f;
    for (engine::RigidBody* b : bodies) {
      ASSERT_TRUE(b) << id;
      b->SetAngularVelocity(spin);
      spin = -0.6f * spin + 11;
    }
    std::vector<uint32_t> before;
    for (engine::RigidBody* b : bodies) before.push_back(std::bit_cast<uint32_t>(b->AngularVelocity()));
    record.SwingBlend = 0;
    hands->Pose(record, 1.0f / 50);
    for (size_t k = 0; k < bodies.size(); ++k)
      EXPECT_EQ(std::bit_cast<uint32_t>(bodies[k]->AngularVelocity()), before[k]) << id << " body " << k;
  }
}

TEST_F(HandsFixture, DeathAndFlipLetGoOrMirror) {
  VeduvezBody* knife = Held("knife");
  ASSERT_TRUE(knife);
  ASSERT_TRUE(person->Person()->Flip());
  EXPECT_TRUE(knife->GripPoint()->IsHeld());
  EXPECT_LT(knife->Primary()->OwnerPtr()->LossyScale().x, 0);
  EXPECT_NEAR((knife->GripPoint()->WorldPoint() - hands->HandPoint(6)).Length(), 0, 0.05f);
  Frames(10);
  EXPECT_LT((knife->GripPoint()->WorldPoint() - hands->HandPoint(6)).Length(), 0.15f);
  person->Person()->Die();
  EXPECT_FALSE(knife->GripPoint()->IsHeld());
  EXPECT_TRUE(hands->Items().empty());
}

TEST_F(HandsFixture, WorldPicksTheNearestHandsAndTheFrontPersonOnATie) {
  VeduvezBody* back = person;
  VeduvezBody* front = world->Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {1.2f, 2.6f});
  Frames(20);
  const Vec2 a = back->Holding()->HandPoint(6), b = front->Holding()->HandPoint(4);
  const Vec2 mid = (a + b) * 0.5f;
  EXPECT_EQ(world->GripRecipient(mid, false), front->Holding());
  EXPECT_EQ(world->GripRecipient(a + (a - b) * 0.2f, false), back->Holding());
  EXPECT_EQ(world->GripRecipient(a + Vec2(0, 3), false), nullptr);
  // A catalog item that cannot go into full hands leaves nothing behind.
  ASSERT_TRUE(Held("automatic_rifle"));
  const int count = world->Count();
  EXPECT_EQ(world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf("knife"), back->Holding()), nullptr);
  EXPECT_EQ(world->Count(), count);
}

}  // namespace

TEST_F(HandsFixture, AnArmsKeptBonesFollowItsPiecesScales) {
  // Each hand keeps its bones while the two pieces' scales stay: any change must give the bones the
  // new scales give, and going back must give the old ones again.
  const VeduvezCharacterLayout& L = *VeduvezCharacterLayout::VonnelPerson();
  auto expectBones = [&](int hand, const std::string& when) {
    const VeduvezHolding::ArmChain arm = hands->ArmChainOf(hand);
    ASSERT_EQ(arm.Hand, hand) << when;
    const int u = L.Pieces[static_cast<size_t>(hand)].Parent;
    const VeduvezPart& upper = *(*person->Parts())[static_cast<size_t>(u)];
    const VeduvezPart& fore = *(*person->Parts())[static_cast<size_t>(hand)];
    const Vec2 b1 = VeduvezHolding::Scaled(upper, L.LocalPivot(hand) - L.LocalPivot(u));
    const Vec2 b2 = VeduvezHolding::Scaled(fore, L.HandLocal(hand)) -
                    VeduvezHolding::Scaled(fore, L.LocalPivot(hand) - L.Center(hand));
    EXPECT_EQ(arm.B1.x, b1.x) << when;
    EXPECT_EQ(arm.B1.y, b1.y) << when;
    EXPECT_EQ(arm.B2.x, b2.x) << when;
    EXPECT_EQ(arm.B2.y, b2.y) << when;
    EXPECT_EQ(arm.L1, b1.Length()) << when;
    EXPECT_EQ(arm.L2, b2.Length()) << when;
    EXPECT_EQ(arm.B1Angle, VeduvezHolding::Angle(b1)) << when;
    EXPECT_EQ(arm.B2Angle, VeduvezHolding::Angle(b2)) << when;
    // The pivots a pose places the pieces by, and the reach limits with the bend at the longest.
    const Vec2 upperPivot = VeduvezHolding::Scaled(upper, L.LocalPivot(u) - L.Center(u));
    const Vec2 forePivot = VeduvezHolding::Scaled(fore, L.LocalPivot(hand) - L.Center(hand));
    EXPECT_EQ(arm.UpperPivot.x, upperPivot.x) << when;
    EXPECT_EQ(arm.UpperPivot.y, upperPivot.y) << when;
    EXPECT_EQ(arm.ForePivot.x, forePivot.x) << when;
    EXPECT_EQ(arm.ForePivot.y, forePivot.y) << when;
    const float l1 = b1.Length(), l2 = b2.Length();
    const float shortest = std::fabs(l1 - l2) + 0.001f, longest = std::max(l1 + l2 - 0.001f, shortest);
    EXPECT_EQ(arm.Shortest, shortest) << when;
    EXPECT_EQ(arm.Longest, longest) << when;
    const float bend = std::acos(std::clamp((l1 * l1 + longest * longest - l2 * l2) / (2 * l1 * longest), -1.0f, 1.0f));
    EXPECT_EQ(arm.LongestBend, bend * engine::kRad2Deg) << when;
    // The chain finds its shoulder from the chest it holds: the very point Shoulder gives.
    const Vec2 shoulder = hands->Shoulder(hand);
    EXPECT_EQ(arm.ShoulderPoint.x, shoulder.x) << when;
    EXPECT_EQ(arm.ShoulderPoint.y, shoulder.y) << when;
  };
  struct Case {
    const char* name;
    bool upper;  // else the forearm
    Vec2 scale;
  };
  const Case cases[] = {
      {"upper stretched", true, {1.25f, 1}}, {"upper mirrored", true, {-1, 1}},
      {"forearm squashed", false, {1, 0.8f}}, {"forearm mirrored", false, {-1, 1}},
  };
  for (const int hand : {4, 6}) {
    expectBones(hand, "as made " + std::to_string(hand));
    for (const Case& c : cases) {
      const int index = c.upper ? L.Pieces[static_cast<size_t>(hand)].Parent : hand;
      engine::SceneObject* piece = (*person->Parts())[static_cast<size_t>(index)]->OwnerPtr();
      const Vec2 was = piece->LocalScale();
      piece->SetLocalScale(c.scale);
      expectBones(hand, std::string(c.name) + " " + std::to_string(hand));
      piece->SetLocalScale(was);
      expectBones(hand, std::string(c.name) + " undone " + std::to_string(hand));
    }
  }
  ASSERT_TRUE(person->Person()->Flip());
  for (const int hand : {4, 6}) expectBones(hand, "flipped " + std::to_string(hand));
  engine::SceneObject* chest = (*person->Parts())[1]->OwnerPtr();
  chest->SetLocalScale({1.2f, 0.9f});
  for (const int hand : {4, 6}) expectBones(hand, "chest stretched " + std::to_string(hand));
}

TEST_F(HandsFixture, BothChainsOfAReachFrameHangFromTheChestAsEachChainAlone) {
  // The reach frame reads the chest once for both of its chains: each chain's shoulder and chest turn
  // must be what the chain made alone and Shoulder give, to the bit, with the chest turned, stretched,
  // mirrored and the person flipped.
  ASSERT_TRUE(Held("automatic_rifle"));
  const auto& record = hands->Items().front();
  ASSERT_GE(record.Support, 0);
  engine::SceneObject* chest = (*person->Parts())[1]->OwnerPtr();
  engine::RigidBody* chestBody = (*person->Parts())[1]->RigidBody.Get();
  ASSERT_TRUE(chestBody);
  struct Case {
    const char* name;
    float turn;
    Vec2 scale;
    bool flip;
  };
  const Case cases[] = {
      {"as made", 0, {1, 1}, false},       {"turned", 33.5f, {1, 1}, false},
      {"stretched", -71, {1.2f, 0.9f}, false}, {"mirrored", 140, {-1, 1}, false},
      {"flipped", 12, {1, 1}, true},
  };
  auto expectChain = [&](const VeduvezHolding::ArmChain& kept, int hand, const std::string& name) {
    const VeduvezHolding::ArmChain alone = hands->ArmChainOf(hand);
    ASSERT_EQ(kept.Hand, hand) << name;
    const Vec2 shoulder = hands->Shoulder(hand);
    EXPECT_EQ(kept.ShoulderPoint.x, alone.ShoulderPoint.x) << name << " " << hand;
    EXPECT_EQ(kept.ShoulderPoint.y, alone.ShoulderPoint.y) << name << " " << hand;
    EXPECT_EQ(kept.ShoulderPoint.x, shoulder.x) << name << " " << hand;
    EXPECT_EQ(kept.ShoulderPoint.y, shoulder.y) << name << " " << hand;
    EXPECT_EQ(kept.ChestRotation, chestBody->Rotation()) << name << " " << hand;
    EXPECT_EQ(kept.ChestRotation, alone.ChestRotation) << name << " " << hand;
  };
  for (const Case& c : cases) {
    if (c.flip) {
      ASSERT_TRUE(person->Person()->Flip()) << c.name;
    }
    chest->SetLocalScale(c.scale);
    chestBody->SetRotation(c.turn);
    const VeduvezHolding::ReachFrame frame = hands->ReachFrameOf(record, false);
    expectChain(frame.Main, record.Main, c.name);
    expectChain(frame.Support, record.Support, c.name);
    // The two shoulders are apart: the second chain did not take the first one's point.
    EXPECT_NE(frame.Main.ShoulderPoint.x, frame.Support.ShoulderPoint.x) << c.name;
  }
}

TEST_F(HandsFixture, AChainAskedForATargetAgainGivesWhatAFreshChainGives) {
  // A chain hands back its last solve when asked for the same target: every answer, kept solve and
  // stored pose must be a fresh chain's, whether the target repeats, comes back after another or
  // differs from the last by one bit in either coordinate.
  const VeduvezCharacterLayout& L = *VeduvezCharacterLayout::VonnelPerson();
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  for (const int hand : {6, 4}) {
    const VeduvezHolding::ArmChain arm = hands->ArmChainOf(hand);
    ASSERT_EQ(arm.Hand, hand);
    const Vec2 s = arm.ShoulderPoint;
    const Vec2 a = s + Vec2{0.3f, -0.4f}, b = s + Vec2{-0.2f, -0.35f};
    const Vec2 targets[] = {a, a, b, a, b, {std::nextafter(b.x, 1e9f), b.y}, {b.x, std::nextafter(b.y, -1e9f)},
                            b, s + Vec2{6, 2}, s + Vec2{6, 2}, s, s};
    const int pieces[2] = {L.Pieces[static_cast<size_t>(hand)].Parent, hand};
    int step = 0;
    for (const Vec2 t : targets) {
      SCOPED_TRACE("hand " + std::to_string(hand) + " target " + std::to_string(step++));
      VeduvezHolding::ArmSolve got, want;
      const Vec2 reached = hands->SolveArm(arm, t, true, &got);
      VeduvezHolding::ArmPose stored[2];
      for (int k = 0; k < 2; ++k) stored[k] = *hands->PoseOf(pieces[k]);
      const VeduvezHolding::ArmChain fresh = hands->ArmChainOf(hand);
      const Vec2 expected = hands->SolveArm(fresh, t, false, &want);
      EXPECT_EQ(bits(reached.x), bits(expected.x));
      EXPECT_EQ(bits(reached.y), bits(expected.y));
      EXPECT_EQ(got.Solved, want.Solved);
      EXPECT_EQ(bits(got.Target.x), bits(t.x));
      EXPECT_EQ(bits(got.Target.y), bits(t.y));
      EXPECT_EQ(bits(got.Elbow.x), bits(want.Elbow.x));
      EXPECT_EQ(bits(got.Elbow.y), bits(want.Elbow.y));
      EXPECT_EQ(bits(got.Upper), bits(want.Upper));
      EXPECT_EQ(bits(got.Fore), bits(want.Fore));
      ASSERT_TRUE(hands->StoreArm(fresh, want));
      for (int k = 0; k < 2; ++k) {
        const VeduvezHolding::ArmPose& pose = *hands->PoseOf(pieces[k]);
        EXPECT_EQ(bits(stored[k].Position.x), bits(pose.Position.x)) << pieces[k];
        EXPECT_EQ(bits(stored[k].Position.y), bits(pose.Position.y)) << pieces[k];
        EXPECT_EQ(bits(stored[k].Angle), bits(pose.Angle)) << pieces[k];
      }
    }
  }
}

TEST_F(HandsFixture, ABattleBodyPoseComesFromTheHeaviestValidSwingOfAnAssistedFighter) {
  VeduvezBody* knife = Held("knife");
  VeduvezBody* extinguisher = Held("fire_extinguisher");
  ASSERT_TRUE(knife && extinguisher);
  ASSERT_EQ(hands->Items().size(), 2u);
  test_war::Combatant* combat = test_war::Enlist(*person);
  auto& first = const_cast<VeduvezHolding::HeldItem&>(hands->Items()[0]);
  auto& second = const_cast<VeduvezHolding::HeldItem&>(hands->Items()[1]);
  engine::Collider* firstCollider = first.Grip->Part()->Collider.Get();
  ASSERT_TRUE(firstCollider);
  struct Side {
    float blend, weight, lean;
  };
  struct Case {
    const char* name;
    bool assisted;
    Side a, b;
    bool firstInvalid;
    bool found;
    float lean;  // of the pose found
  };
  const Case cases[] = {
      {"not assisted", false, {1, 0.5f, 1}, {0, 0, 0}, false, false, 0},
      {"nothing swung", true, {0, 0.5f, 1}, {0, 0.7f, 2}, false, false, 0},
      {"too light", true, {1, 0.0005f, 1}, {0, 0, 0}, false, false, 0},
      {"one swung", true, {1, 0.5f, 1}, {0, 0.9f, 2}, false, true, 1},
      {"the heavier", true, {1, 0.5f, 1}, {1, 0.7f, 2}, false, true, 2},
      {"a tie keeps the first", true, {1, 0.5f, 1}, {1, 0.5f, 2}, false, true, 1},
      {"the heavier is not held", true, {1, 0.7f, 1}, {1, 0.5f, 2}, true, true, 2},
      {"the only swing is not held", true, {1, 0.7f, 1}, {0, 0.5f, 2}, true, false, 0},
      {"a light swing behind a heavy invalid one", true, {1, 0.7f, 1}, {1, 0.0005f, 2}, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    combat->IsAssisted = c.assisted;
    first.SwingBlend = c.a.blend;
    first.BodyPose = {c.a.lean, 0, 0, 0, c.a.weight};
    second.SwingBlend = c.b.blend;
    second.BodyPose = {c.b.lean, 0, 0, 0, c.b.weight};
    firstCollider->SetEnabled(!c.firstInvalid);
    VeduvezBattleMelee::BodyPose pose;
    EXPECT_EQ(hands->TryBattleBodyPose(pose), c.found);
    if (c.found) {
      EXPECT_EQ(pose.Lean, c.lean);
    }
    firstCollider->SetEnabled(true);
  }
  first.SwingBlend = second.SwingBlend = 0;
}

TEST_F(HandsFixture, ATwoHandedHoldLastsOnlyWhileBothArmsAndBothJointsDo) {
  // One thing broken at a time, on either arm's forearm or upper arm, on a joint or on the holder.
  VeduvezCharacterVitals* vitals = person->Vitals();
  ASSERT_TRUE(vitals);
  auto health = [&](int i) -> VeduvezPartHealth& { return const_cast<VeduvezPartHealth&>(vitals->State(i)); };
  auto rigid = [&](int i) { return (*person->Parts())[static_cast<size_t>(i)]->RigidBody.Get(); };
  struct Case {
    const char* name;
    std::function<void(const VeduvezHolding::HeldItem&, bool broken)> set;
  };
  const Case cases[] = {
      {"nothing", [](const VeduvezHolding::HeldItem&, bool) {}},
      {"the main forearm's collider off", [&](const VeduvezHolding::HeldItem&, bool b) { PieceCollider(6)->SetEnabled(!b); }},
      {"the support upper arm's body not simulated", [&](const VeduvezHolding::HeldItem&, bool b) { rigid(3)->SetSimulated(!b); }},
      {"the main upper arm necrotic", [&](const VeduvezHolding::HeldItem&, bool b) { health(5).Necrotic = b; }},
      {"the support upper arm necrotic", [&](const VeduvezHolding::HeldItem&, bool b) { health(3).Necrotic = b; }},
      {"the support forearm all but destroyed",
       [&](const VeduvezHolding::HeldItem&, bool b) { health(4).Durability = (b ? 0.05f : 1.0f) * health(4).MaxDurability(); }},
      {"the support spring off", [](const VeduvezHolding::HeldItem& r, bool b) { r.SupportJoint.Get()->SetEnabled(!b); }},
      {"the main hinge off", [](const VeduvezHolding::HeldItem& r, bool b) { r.Joint.Get()->SetEnabled(!b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezBody* rifle = Held("automatic_rifle");
    ASSERT_TRUE(rifle && rifle->GripPoint()->TwoHanded);
    ASSERT_EQ(hands->Items().size(), 1u);
    const VeduvezHolding::HeldItem record = hands->Items().front();
    const bool whole = std::string(c.name) == "nothing";
    c.set(record, true);
    EXPECT_EQ(hands->Valid(record), whole);
    EXPECT_EQ(hands->Validate(rifle->GripPoint()), whole);
    c.set(record, false);
    hands->ReleaseAll();
    EXPECT_TRUE(hands->Items().empty());
  }
}

TEST_F(HandsFixture, AKeptPassOfAHoldIsAskedAgainAfterAnyChangeOfWhatItRead) {
  // A pass of the hold's reads is kept between asks: each change below, made after a kept pass, must
  // end the hold at the next ask, and undoing it must bring the hold back.
  VeduvezCharacterVitals* vitals = person->Vitals();
  ASSERT_TRUE(vitals);
  auto health = [&](int i) -> VeduvezPartHealth& { return const_cast<VeduvezPartHealth&>(vitals->State(i)); };
  auto piece = [&](int i) { return (*person->Parts())[static_cast<size_t>(i)].Get(); };
  auto rigid = [&](int i) { return piece(i)->RigidBody.Get(); };
  const std::shared_ptr<const VeduvezBody::PartList> whole = person->Parts();
  const engine::Ref<VeduvezVonnelPerson> controller(person->Person());
  const int primary = static_cast<int>(
      std::find_if(whole->begin(), whole->end(), [&](const auto& p) { return p.Get() == person->Primary(); }) - whole->begin());
  using Record = VeduvezHolding::HeldItem;
  struct Case {
    const char* name;
    std::function<void(const Record&, VeduvezBody& item, bool broken)> set;
  };
  const Case cases[] = {
      {"the main forearm turned off", [&](const Record&, VeduvezBody&, bool b) { piece(6)->OwnerPtr()->SetActive(!b); }},
      {"the support upper arm's collider off", [&](const Record&, VeduvezBody&, bool b) { PieceCollider(3)->SetEnabled(!b); }},
      {"the main upper arm's body not simulated", [&](const Record&, VeduvezBody&, bool b) { rigid(5)->SetSimulated(!b); }},
      {"the support forearm's body kinematic",
       [&](const Record&, VeduvezBody&, bool b) { rigid(4)->SetType(b ? engine::BodyType::Kinematic : engine::BodyType::Dynamic); }},
      {"the item's collider off", [](const Record&, VeduvezBody& item, bool b) { ItemCollider(&item)->SetEnabled(!b); }},
      {"the item's body not simulated",
       [](const Record&, VeduvezBody& item, bool b) { item.Primary()->RigidBody.Get()->SetSimulated(!b); }},
      {"the item's body static",
       [](const Record&, VeduvezBody& item, bool b) {
         item.Primary()->RigidBody.Get()->SetType(b ? engine::BodyType::Static : engine::BodyType::Dynamic);
       }},
      {"the spring off", [](const Record& r, VeduvezBody&, bool b) { r.SupportJoint.Get()->SetEnabled(!b); }},
      {"the hinge off", [](const Record& r, VeduvezBody&, bool b) { r.Joint.Get()->SetEnabled(!b); }},
      {"the holder's list cut short",
       [&](const Record&, VeduvezBody&, bool b) {
         person->Configure(b ? std::make_shared<VeduvezBody::PartList>(whole->begin(), whole->begin() + 5) : whole, primary,
                           controller);
       }},
      // Asked every time, not kept: the gains.
      {"the main upper arm necrotic", [&](const Record&, VeduvezBody&, bool b) { health(5).Necrotic = b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VeduvezBody* rifle = Held("automatic_rifle");
    ASSERT_TRUE(rifle && rifle->GripPoint()->TwoHanded);
    ASSERT_EQ(hands->Items().size(), 1u);
    // A copy of the record: switching things off may make the holding let go of its own.
    const Record record = hands->Items().front();
    EXPECT_TRUE(hands->Valid(record));
    EXPECT_TRUE(hands->Valid(record));  // the kept pass
    c.set(record, *rifle, true);
    EXPECT_FALSE(hands->Valid(record));
    EXPECT_FALSE(hands->Valid(record));
    c.set(record, *rifle, false);
    EXPECT_TRUE(hands->Valid(record));
    EXPECT_TRUE(hands->Valid(record));
    hands->ReleaseAll();
    EXPECT_TRUE(hands->Items().empty());
  }
  // A piece freed at the frame's end, after a kept pass: the pass no longer holds once its Ref is gone.
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle);
  const Record record = hands->Items().front();
  EXPECT_TRUE(hands->Valid(record));
  engine::Destroy(piece(4));
  EXPECT_TRUE(hands->Valid(record));  // still there until the frame ends
  Frames(1);
  EXPECT_FALSE(hands->Valid(record));
}

TEST_F(HandsFixture, AKeptPassOfAHandIsAskedAgainAfterAnyChangeOfItsArm) {
  // A hand's usability keeps its arm's walk between asks: each change below, made after a kept pass,
  // must make the hand unusable at the next ask, and undoing it must make it usable again.
  VeduvezCharacterVitals* vitals = person->Vitals();
  ASSERT_TRUE(vitals);
  auto health = [&](int i) -> VeduvezPartHealth& { return const_cast<VeduvezPartHealth&>(vitals->State(i)); };
  auto piece = [&](int i) { return (*person->Parts())[static_cast<size_t>(i)].Get(); };
  const std::shared_ptr<const VeduvezBody::PartList> whole = person->Parts();
  const engine::Ref<VeduvezVonnelPerson> controller(person->Person());
  const int primary = static_cast<int>(
      std::find_if(whole->begin(), whole->end(), [&](const auto& p) { return p.Get() == person->Primary(); }) - whole->begin());
  struct Case {
    const char* name;
    int hand;
    std::function<void(bool broken)> set;
  };
  const Case cases[] = {
      {"the near forearm turned off", 6, [&](bool b) { piece(6)->OwnerPtr()->SetActive(!b); }},
      {"the near upper arm's collider off", 6, [&](bool b) { PieceCollider(5)->SetEnabled(!b); }},
      {"the far forearm's body not simulated", 4, [&](bool b) { piece(4)->RigidBody.Get()->SetSimulated(!b); }},
      {"the far upper arm's body kinematic", 4,
       [&](bool b) { piece(3)->RigidBody.Get()->SetType(b ? engine::BodyType::Kinematic : engine::BodyType::Dynamic); }},
      {"the holder's list cut short", 4,
       [&](bool b) {
         person->Configure(b ? std::make_shared<VeduvezBody::PartList>(whole->begin(), whole->begin() + 4) : whole, primary,
                           controller);
       }},
      {"the far upper arm necrotic", 4, [&](bool b) { health(3).Necrotic = b; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int other = VeduvezHolding::OtherHand(c.hand);
    EXPECT_TRUE(hands->HandUsable(c.hand));
    EXPECT_TRUE(hands->HandUsable(c.hand));  // the kept pass
    EXPECT_TRUE(hands->HandUsable(other));
    c.set(true);
    EXPECT_FALSE(hands->HandUsable(c.hand));
    EXPECT_FALSE(hands->HandUsable(c.hand));
    c.set(false);
    EXPECT_TRUE(hands->HandUsable(c.hand));
    EXPECT_TRUE(hands->HandUsable(other));
  }
}

TEST_F(HandsFixture, AHoldNeedsEveryPieceOfBothArmsInTheHoldersList) {
  // The holder's list cut short one piece at a time: the hold lasts only while the list still reaches
  // the farthest piece of either arm's chain up to the chest.
  VeduvezBody* rifle = Held("automatic_rifle");
  ASSERT_TRUE(rifle && rifle->GripPoint()->TwoHanded);
  ASSERT_EQ(hands->Items().size(), 1u);
  const VeduvezHolding::HeldItem record = hands->Items().front();
  VeduvezBody& holder = *person;
  const engine::Ref<VeduvezVonnelPerson> controller(person->Person());
  const std::shared_ptr<const VeduvezBody::PartList> whole = holder.Parts();
  const auto primary = std::find_if(whole->begin(), whole->end(), [&](const auto& p) { return p.Get() == holder.Primary(); });
  const int primaryIndex = primary == whole->end() ? -1 : static_cast<int>(primary - whole->begin());
  // The hands lie past their arms' other pieces in the list.
  const int farthest = std::max(record.Main, record.Support);
  for (size_t length = 0; length <= whole->size(); ++length) {
    auto cut = std::make_shared<VeduvezBody::PartList>(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(length));
    holder.Configure(cut, primaryIndex, controller);
    EXPECT_EQ(hands->Valid(record), static_cast<int>(length) > farthest) << "list of " << length;
  }
  holder.Configure(whole, primaryIndex, controller);
  EXPECT_TRUE(hands->Valid(record));
}
