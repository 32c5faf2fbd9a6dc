#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "body/VitalsRig.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"

using engine::Vec2;
using vitals_test::CountingEffects;
using vitals_test::PersonRig;

namespace {
using namespace vitals_test::pieces;

float TotalDamage(const VeduvezCharacterVitals& v) {
  float d = 0;
  for (int i = 0; i < v.PartCount(); ++i) d += v.State(i).MaxDurability() - v.State(i).Durability;
  return d;
}

// Pulls its body with a steady force every physics step.
class Puller : public engine::Component {
 public:
  explicit Puller(engine::Vec2 force) : force_(force) {}
  void FixedUpdate() override {
    if (auto* rb = Owner().GetComponent<engine::RigidBody>()) rb->AddForce(force_);
  }

 private:
  engine::Vec2 force_;
};

// A finger drag's hardest pull: one physics step of a huge force on the chest while the body counts as
// dragged; the drag is let go of after the frame, as the gesture machine does.
class OneStepYank : public engine::Component {
 public:
  // The grab starts in a frame's update, before the steps it drives.
  OneStepYank(VeduvezBody* body, bool dragged) : body_(body) {
    if (dragged) body_->SetDraggedPartIndex(vitals_test::pieces::kChest);
  }
  void FixedUpdate() override {
    if (pulled_) return;
    Owner().GetComponent<engine::RigidBody>()->AddForce({9000, 0});
    pulled_ = true;
  }
  void Update() override {
    if (pulled_) body_->SetDraggedPartIndex(-1);
  }

 private:
  VeduvezBody* body_;
  bool pulled_ = false;
};

engine::SceneObject* Crate(Vec2 at, Vec2 size, float mass, bool dynamic = true) {
  engine::SceneObject* o = engine::SceneObject::Create("Crate");
  o->SetPosition(at);
  auto* rb = o->AddComponent<engine::RigidBody>();
  rb->SetType(dynamic ? engine::BodyType::Dynamic : engine::BodyType::Static);
  rb->SetUseAutoMass(false);
  rb->SetMass(mass);
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
  return o;
}
}  // namespace

TEST(VitalsContacts, FallFromHeightInjuresAndGentleLandingDoesNot) {
  // Dropped from the ceiling height of the world.
  PersonRig high(9.81f, {0, 21.5f});
  high.Seconds(4);
  EXPECT_GT(high.vitals->Injuries(), 0);
  EXPECT_GT(TotalDamage(*high.vitals), 5);

  // Lying just above the ground, it settles below the dead zone of 2.6 units per second: no blow
  // lands (resting pressure is counted apart, as crushing straight up at the piece).
  PersonRig low(2.0f, {0, 0.7f}, true);
  int blows = 0;
  low.vitals->PartInjured.Subscribe([&](int, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
    if (!(s.Direction == Vec2{0, 1})) ++blows;
  });
  low.Seconds(3);
  EXPECT_EQ(blows, 0);
  EXPECT_LT(TotalDamage(*low.vitals), 1);
}

TEST(VitalsContacts, GraceWindowsSpareEverything) {
  PersonRig rig(9.81f, {0, 12});
  rig.vitals->SetBattleSeparationGrace(10);
  rig.Seconds(3);
  EXPECT_EQ(rig.vitals->Injuries(), 0);
  EXPECT_EQ(rig.vitals->SeveredLinks(), 0);
  rig.vitals->SetBattleSeparationGrace(0);
  EXPECT_FALSE(rig.vitals->PhysicsDamageGrace());
}

TEST(VitalsContacts, OneInjuryPerBodyAndStepWithCooldown) {
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  Vec2 p = rig.Position(kChest) + Vec2{0.3f, 0};
  double now = engine::Time::time();
  // Two contacts of one piece with one body: only the faster (10 per second) is applied.
  v.QueueContact(kChest, other, p, 5, 0, false);
  v.QueueContact(kChest, other, p, 10, 0, false);
  v.FlushContacts(now, 0.02f);
  EXPECT_EQ(v.Injuries(), 1);
  // Static ground: impact (10 - 2.6)^2 x 1.6 x 0.75 is over the cap of 55.
  EXPECT_NEAR(v.State(kChest).Durability, 75 - 55 * 0.55f * 0.7f, 1e-3f);
  float impact = 7.4f * 7.4f * 1.6f;
  EXPECT_NEAR(v.State(kChest).Trauma, impact * 30 + 55 * 0.55f * 0.7f * 22, 0.5f);
  EXPECT_FALSE(v.ApplyCollision(kChest, other, p, 10, now + 0.1));
  EXPECT_TRUE(v.ApplyCollision(kChest, other, p, 10, now + 0.2));
  // Just above and below the threshold of 1.2.
  EXPECT_FALSE(v.ApplyCollision(kPelvis, other, p, 3.4f, now));
  EXPECT_TRUE(v.ApplyCollision(kFarThigh, other, p, 3.5f, now));
  EXPECT_NEAR(v.State(kFarThigh).Durability, 70 - 0.9f * 0.9f * 1.6f * 0.75f * 0.34f * 0.7f, 1e-4f);
  // Bad input is ignored.
  EXPECT_FALSE(v.ApplyCollision(kChest, other, p, std::numeric_limits<float>::quiet_NaN(), now + 5));
  EXPECT_FALSE(v.ApplyCollision(13, other, p, 20, now + 5));
  EXPECT_FALSE(v.ApplyCollision(kChest, nullptr, p, 20, now + 5));
}

TEST(VitalsContacts, TheStepsLinksFollowTheGraceTheFlushFound) {
  // A thigh bent past the fracture bound counts overload in each step unless a grace holds; a blow
  // applied by the step's flush makes the links ask the grace again rather than take the flush's.
  struct Case {
    const char* name;
    float grace;
    bool blow;
    bool counts;
  };
  const Case cases[] = {
      {"no grace, nothing queued", 0, false, true},
      {"no grace, a blow in the flush", 0, true, true},
      {"separation grace, nothing queued", 5, false, false},
      {"separation grace, a blow queued", 5, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRig rig;
    auto& v = *rig.vitals;
    VeduvezLimbLink& link = *v.Link(kFarThigh);
    ASSERT_TRUE(link.Bone->UseLimits());
    const float bound = VeduvezCharacterTuning{}.FractureExcessDegrees;
    const float angle = link.Bone->JointAngle();
    link.Limits = {angle + 1.5f * bound, angle + 1.5f * bound + 30};
    v.SetBattleSeparationGrace(c.grace);
    ASSERT_EQ(v.PhysicsDamageGrace(), c.grace > 0);
    if (c.blow) {
      engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
      v.QueueContact(kChest, rock->GetComponent<engine::BoxCollider>(), rig.Position(kChest) + Vec2{0.3f, 0}, 10, 0,
                     false);
    }
    rig.Frames(2);  // the first physics step falls in the second frame
    EXPECT_EQ(v.Injuries(), c.blow && c.counts ? 1 : 0);
    if (c.counts) {
      EXPECT_GT(link.OverloadSeconds, 0.0f);
    } else {
      EXPECT_EQ(link.OverloadSeconds, 0.0f);
    }
  }
}

TEST(VitalsContacts, PartnerDestroyedBeforeTheFlushIsSkipped) {
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* gone = Crate({5, 5}, {1, 1}, 50, false);
  engine::SceneObject* kept = Crate({-5, 5}, {1, 1}, 50, false);
  v.QueueContact(kChest, gone->GetComponent<engine::BoxCollider>(), rig.Position(kChest), 10, 0, false);
  v.QueueContact(kPelvis, kept->GetComponent<engine::BoxCollider>(), rig.Position(kPelvis), 10, 0, false);
  // The crate is freed at the end of the frame, before the next step flushes the queue.
  engine::Destroy(gone);
  rig.Engine().GetScene().FlushDestroyed();
  v.FlushContacts(engine::Time::time(), 0.02f);
  EXPECT_EQ(v.Injuries(), 1) << "only the live partner's blow lands";
  EXPECT_FLOAT_EQ(v.State(kChest).Durability, v.State(kChest).MaxDurability());
  EXPECT_LT(v.State(kPelvis).Durability, v.State(kPelvis).MaxDurability());
}

TEST(VitalsContacts, LightBodyHitsByItsMassShare) {
  PersonRig rig;
  auto& v = *rig.vitals;
  // A 0.124 kg pebble against the 1.24 kg chest: mass ratio 0.1.
  engine::SceneObject* pebble = Crate({5, 5}, {0.2f, 0.2f}, 0.124f);
  EXPECT_TRUE(v.ApplyCollision(kChest, pebble->GetComponent<engine::BoxCollider>(), rig.Position(kChest), 10,
                               engine::Time::time()));
  float amount = 7.4f * 7.4f * 0.1f * 0.75f;
  EXPECT_NEAR(v.State(kChest).Durability, 75 - amount * 0.55f * 0.7f, 1e-3f);
}

TEST(VitalsContacts, CrushingBetweenTwoHeavyBodies) {
  PersonRig rig(2.0f, {0, 0.7f}, true);
  rig.Seconds(1.5);
  auto torso = [&] {
    return rig.vitals->State(kChest).MaxDurability() - rig.vitals->State(kChest).Durability +
           rig.vitals->State(kPelvis).MaxDurability() - rig.vitals->State(kPelvis).Durability;
  };
  ASSERT_FLOAT_EQ(torso(), 0);
  // A heavy block laid gently on the lying person presses it into the ground.
  Vec2 chest = rig.Position(kChest);
  Crate({chest.x, 1.75f}, {1.2f, 1.2f}, 600);
  rig.Seconds(2);
  EXPECT_GT(torso(), 5);
}

TEST(VitalsContacts, CrushEnergyIsPaidInWholeDosesAndFadesOnlyWithoutPressure) {
  // Without gravity the piece's weight is 0: a staying impulse of i gives the dose 2.6 i (at most 80 a step).
  constexpr float kStep = 0.02f;
  struct Case {
    const char* name;
    std::vector<std::pair<int, float>> steps;  // (steps, dose per step; below 0: no contact at all)
    std::vector<int> paidAtStep;               // steps (counted from 1) that injure, one blow each
    std::vector<float> amounts;
  };
  const std::vector<Case> cases{
      {"3.6 a step reaches 8 in the third step and keeps the rest", {{6, 3.6f}}, {3, 5}, {1, 1}},
      {"a heavy press pays several doses at once", {{1, 260}}, {1}, {10}},
      {"7 fades to nothing in 7/12 s: the next press starts from 0", {{2, 3.5f}, {30, -1}, {3, 3.6f}}, {35}, {1}},
      {"faded for 10 steps, the rest still counts", {{2, 3.5f}, {10, -1}, {2, 2.0f}}, {14}, {1}},
      {"a staying contact without impulse keeps the energy from fading", {{2, 3.5f}, {30, 0}, {1, 3.6f}}, {33},
       {1}},
      {"steps without impulse in between keep the energy gathered", {{1, 3.5f}, {1, 0}, {1, 3.5f}, {1, 0}, {1, 1.2f}},
       {5}, {1}},
      {"a contact without impulse before any energy gathers none", {{5, 0}, {2, 3.6f}, {1, 0}, {1, 3.6f}}, {9}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRig rig;
    auto& v = *rig.vitals;
    engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
    auto* other = rock->GetComponent<engine::BoxCollider>();
    int step = 0;
    std::vector<int> paid;
    std::vector<float> amounts;
    v.PartInjured.Subscribe([&](int index, const VeduvezInjurySpec& s, const VeduvezInjuryOutcome&) {
      EXPECT_EQ(index, kChest);
      EXPECT_EQ(s.Kind, VeduvezInjuryKind::Blunt);
      EXPECT_EQ(s.Direction, (Vec2{0, 1}));
      EXPECT_EQ(s.Point, rig.Position(kChest));
      paid.push_back(step);
      amounts.push_back(s.Amount);
    });
    for (const auto& [count, dose] : c.steps)
      for (int k = 0; k < count; ++k) {
        ++step;
        if (dose >= 0) v.QueueContact(kChest, other, rig.Position(kChest), 0, dose / 2.6f, true);
        v.FlushContacts(engine::Time::time(), kStep);
      }
    EXPECT_EQ(paid, c.paidAtStep);
    EXPECT_EQ(amounts, c.amounts);
  }
}

TEST(VitalsContacts, AContactsPartnerIsToldAnewAfterTheSceneChanges) {
  // The same collider presses the chest step after step while its object is moved under the person (then
  // it is the person's own and crushes nothing) and out again.
  struct Step {
    const char* name;
    std::function<void(PersonRig&, engine::SceneObject& rock)> change;
    bool crushes;
  };
  const std::vector<Step> steps{
      {"a foreign rock", [](PersonRig&, engine::SceneObject&) {}, true},
      {"moved under the person", [](PersonRig& rig, engine::SceneObject& rock) { rock.SetParent(rig.root); }, false},
      {"still under it", [](PersonRig&, engine::SceneObject&) {}, false},
      {"moved out again", [](PersonRig&, engine::SceneObject& rock) { rock.SetParent(nullptr); }, true},
  };
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  int injuries = 0;
  v.PartInjured.Subscribe([&](int, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) { ++injuries; });
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.change(rig, *rock);
    const int before = injuries;
    // Without gravity the whole impulse counts: 2.6 x 10 pays one dose.
    v.QueueContact(kChest, other, rig.Position(kChest), 0, 10, true);
    v.FlushContacts(engine::Time::time(), 0.02f);
    EXPECT_EQ(injuries - before, s.crushes ? 1 : 0);
  }
}

TEST(VitalsContacts, AContactOnlyQueuedInTheVitalsIsHeardQuietly) {
  // The contact report stood in for: a listener heard before and after a piece's callback reads the same
  // run when the piece's contact only went into the vitals' queues (resting or new), or when the piece
  // has nothing to measure it for (its body has neither vitals nor a vehicle's health); a fitting told of
  // the contact ends the run.
  PersonRig rig;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  engine::SceneObject* loose = engine::SceneObject::Create("Loose");
  loose->SetPosition(engine::Vec2{-5, 5});
  auto* looseBody = loose->AddComponent<VeduvezBody>();
  loose->AddComponent<engine::RigidBody>();
  auto* loosePart = loose->AddComponent<VeduvezPart>();
  loosePart->Owner = looseBody;
  loosePart->Collider = loose->AddComponent<engine::BoxCollider>();
  VeduvezPart* chest = rig.Part(kChest);
  struct Case {
    const char* name;
    VeduvezPart* piece;
    bool persistent, fitted, quiet;
  };
  const std::vector<Case> cases{{"resting", chest, true, false, true},
                                {"new", chest, false, false, true},
                                {"resting, fitted", chest, true, true, false},
                                {"new, fitted", chest, false, true, false},
                                {"a loose piece's", loosePart, false, false, true},
                                {"a loose piece's, resting", loosePart, true, false, true}};
  engine::Component* listener = rig.vitals;
  auto heard = [&] {
    engine::ContactReport::Hear(listener);
    const uint64_t run = engine::ContactReport::RunHeardBy(listener);
    engine::ContactReport::Quiet(listener);
    engine::ContactReport::Heard();
    return run;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int told = 0;
    if (c.fitted) c.piece->Touched = [&](VeduvezPart*) { ++told; };
    engine::Collision record;
    record.collider = c.piece->Collider.Get();
    record.otherCollider = other;
    record.pointCount = 1;
    record.points[0].normalImpulse = 1;
    const engine::Component* outer = engine::ContactReport::Begin();
    const uint64_t before = heard();
    engine::ContactReport::Hear(c.piece);
    if (c.persistent) {
      c.piece->OnCollisionStay(record);
    } else {
      c.piece->OnCollisionEnter(record);
    }
    engine::ContactReport::Heard();
    EXPECT_EQ(heard() == before, c.quiet);
    engine::ContactReport::End(outer);
    EXPECT_EQ(told, c.fitted ? 1 : 0);
    c.piece->Touched = nullptr;
  }
}

TEST(VitalsContacts, PiecesCrushedInOneStepAreInjuredInPieceOrder) {
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  std::vector<int> order;
  v.PartInjured.Subscribe([&](int index, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) {
    order.push_back(index);
  });
  for (int i : {kNearFoot, kHead, kPelvis}) v.QueueContact(i, other, rig.Position(i), 0, 10, true);
  v.FlushContacts(engine::Time::time(), 0.02f);
  EXPECT_EQ(order, (std::vector<int>{kHead, kPelvis, kNearFoot}));
}

TEST(VitalsContacts, OverloadedJointTearsTheLimbOff) {
  PersonRig rig;
  auto& v = *rig.vitals;
  std::vector<int> severed;
  v.PartSevered.Subscribe([&](int i) { severed.push_back(i); });
  // A pull far beyond what a forearm bears (about 99 N at full health).
  rig.Piece(kNearForearm).AddComponent<Puller>(Vec2{2000, 0});
  rig.Frames(6);
  ASSERT_FALSE(severed.empty());
  EXPECT_TRUE(v.Link(severed.front())->Severed);
  EXPECT_FALSE(v.IsLinkedToBody(kNearForearm));
  EXPECT_FALSE(v.IsDead());
}

TEST(VitalsContacts, APullLetGoOfAfterItsStepTearsNothing) {
  // The step after the release reads the joint forces of the dragged step: they were the drag's.
  for (bool dragged : {true, false}) {
    SCOPED_TRACE(dragged ? "dragged" : "the same pull without a drag");
    PersonRig rig;
    rig.Piece(kChest).AddComponent<OneStepYank>(rig.body, dragged);
    rig.Frames(6);
    EXPECT_EQ(rig.vitals->SeveredLinks() == 0, dragged) << rig.vitals->SeveredLinks();
  }
}

TEST(VitalsContacts, FractureAndRealign) {
  PersonRig rig;
  CountingEffects fx;
  rig.vitals->SetEffects(&fx);
  auto& v = *rig.vitals;
  int fractures = 0;
  v.PartFractured.Subscribe([&](int) { ++fractures; });
  v.Fracture(kFarThigh);
  v.Fracture(kFarThigh);
  EXPECT_EQ(fractures, 1);
  EXPECT_EQ(v.FractureEvents(), 1);
  EXPECT_EQ(fx.snaps, 1);
  EXPECT_TRUE(v.Link(kFarThigh)->Fractured);
  EXPECT_FALSE(v.Link(kFarThigh)->Bone->UseLimits());
  EXPECT_NEAR(v.State(kFarThigh).Durability, 42, 1e-4f);
  // Bent by 20 degrees about the hip while broken, and held there (no gravity)...
  const auto before = v.Link(kFarThigh)->Limits;
  const Vec2 hip = v.PivotWorld(kFarThigh);
  for (int i : {kFarThigh, kFarShin, kFarFoot}) {
    engine::RigidBody* rb = rig.Rigid(i);
    rb->SetPositionAndRotation(hip + (rb->Position() - hip).Rotated(20), rb->Rotation() + 20);
  }
  rig.Frames(2);
  const float bent = v.Link(kFarThigh)->Bone->JointAngle();
  ASSERT_GT(std::fabs(bent), 15.0f);
  // ...within its limits for 1.2 s the bone sets again, its limits shifted by the bend it set at.
  rig.Seconds(1.4);
  const VeduvezLimbLink& link = *v.Link(kFarThigh);
  ASSERT_FALSE(link.Fractured);
  EXPECT_TRUE(link.Bone->UseLimits());
  const float set = link.Limits.lower - before.lower;
  EXPECT_NEAR(set, bent, 2.0f);
  EXPECT_NEAR(link.Limits.upper - before.upper, set, 1e-4f);
  EXPECT_FLOAT_EQ(link.Bone->LowerAngle(), link.Limits.lower);
  EXPECT_FLOAT_EQ(link.Bone->UpperAngle(), link.Limits.upper);
}

TEST(VitalsContacts, DragLimitsFollowTheWeakestJoint) {
  PersonRig rig;
  auto& v = *rig.vitals;
  EXPECT_NEAR(v.DragForceLimit(kNearForearm), 0.16f * 620 * 0.5f, 1e-3f);
  EXPECT_NEAR(v.DragServoForceLimit(kNearForearm), 0.16f * 620 * 2.5f, 1e-3f);
  EXPECT_TRUE(std::isinf(v.DragForceLimit(kChest)));
  EXPECT_TRUE(std::isinf(v.DragForceLimit(-1)));
  // Both hands' limit in one ask is the lower of the two asked alone, to the bit; a heavier far forearm
  // makes the two walks differ, and the sever below cuts one of them short.
  rig.Rigid(kFarForearm)->SetMass(2.5f);
  auto pairs = [&] {
    const int asked[][2] = {{kNearForearm, kFarForearm}, {kFarForearm, kNearForearm}, {kFarForearm, kChest},
                            {-1, kFarForearm},           {kNearUpperArm, kNearFoot}, {kNearFoot, 40}};
    for (const auto& [a, b] : asked) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      EXPECT_EQ(std::bit_cast<uint32_t>(v.DragForceLimit(a, b)),
                std::bit_cast<uint32_t>(std::min(v.DragForceLimit(a), v.DragForceLimit(b))));
    }
  };
  pairs();
  ASSERT_NE(v.DragForceLimit(kNearForearm), v.DragForceLimit(kFarForearm));
  v.Sever(kNearUpperArm);
  EXPECT_TRUE(std::isinf(v.DragForceLimit(kNearUpperArm))) << "a loose piece has no path to the root";
  EXPECT_NEAR(v.DragForceLimit(kNearFoot), std::max(60.0f, 0.16f * 620) * 0.5f, 1e-3f);
  pairs();
}

TEST(VitalsContacts, DragLimitsFollowEveryChangeOfThePiecesBodies) {
  // The vitals keep every piece's body between steps: each change below of what a piece's body is must
  // show in the next answer (the limits read the masses along the path: forearm, upper arm).
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::RigidBody* forearm = rig.Rigid(kFarForearm);
  const std::shared_ptr<const VeduvezBody::PartList> list = rig.body->Parts();
  const float own = 0.16f * 620 * 0.5f, upperArm = 0.18f * 620 * 0.5f, none = 60 * 0.5f;
  struct Change {
    const char* name;
    std::function<void()> apply;
    int piece;
    float limit;
  };
  const Change changes[] = {
      {"the forearm's body set to the chest's", [&] { rig.Part(kFarForearm)->RigidBody = rig.Rigid(kChest); },
       kFarForearm, upperArm},
      {"set back", [&] { rig.Part(kFarForearm)->RigidBody = forearm; }, kFarForearm, own},
      {"cleared", [&] { rig.Part(kFarForearm)->RigidBody = nullptr; }, kFarForearm, none},
      {"set back through Reset", [&] { rig.Part(kFarForearm)->RigidBody.Reset(forearm); }, kFarForearm, own},
      {"copied from the chest's piece", [&] { rig.Part(kFarForearm)->RigidBody = rig.Part(kChest)->RigidBody; },
       kFarForearm, upperArm},
      {"cleared through Reset", [&] { rig.Part(kFarForearm)->RigidBody.Reset(); }, kFarForearm, none},
      {"the list replaced, the chest's piece in the forearm's place",
       [&] {
         auto other = std::make_shared<VeduvezBody::PartList>(*list);
         (*other)[kFarForearm] = (*list)[kChest];
         rig.body->Configure(other, 1);
       },
       kFarForearm, upperArm},
      {"the first list again", [&] { rig.body->Configure(list, 1); }, kFarForearm, none},
      {"its body given back", [&] { rig.Part(kFarForearm)->RigidBody.Reset(forearm); }, kFarForearm, own},
      {"the near forearm's body destroyed and freed",
       [&] {
         engine::Destroy(rig.Rigid(kNearForearm));
         rig.Frames(1);
       },
       kNearForearm, none},
      {"the far forearm's piece destroyed and freed",
       [&] {
         engine::Destroy(rig.Part(kFarForearm));
         rig.Frames(1);
       },
       kFarForearm, none},
  };
  ASSERT_NEAR(v.DragForceLimit(kFarForearm), own, 1e-3f);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    const float before = v.DragForceLimit(c.piece);  // the bodies are kept now
    c.apply();
    EXPECT_NEAR(v.DragForceLimit(c.piece), c.limit, 1e-3f);
    EXPECT_EQ(std::bit_cast<uint32_t>(v.DragForceLimit(c.piece, kChest)),
              std::bit_cast<uint32_t>(v.DragForceLimit(c.piece)));
    if (before == c.limit) ADD_FAILURE() << "the change must move the answer";
  }
}

TEST(VitalsContacts, BoardingAndSeparationGraces) {
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  v.Link(kFarThigh)->OverloadSeconds = 0.05f;
  v.QueueContact(kChest, other, rig.Position(kChest), 10, 0, false);
  v.ProtectBoardingTransition();
  EXPECT_TRUE(v.PhysicsDamageGrace());
  EXPECT_FLOAT_EQ(v.Link(kFarThigh)->OverloadSeconds, 0);
  v.FlushContacts(engine::Time::time(), 0.02f);
  EXPECT_EQ(v.Injuries(), 0) << "the queued contact was dropped";
  rig.Seconds(0.2);
  EXPECT_FALSE(v.PhysicsDamageGrace());
  // Ending a separation grace early clears nothing queued meanwhile.
  v.SetBattleSeparationGrace(5);
  EXPECT_TRUE(v.BattlePhysicsGrace());
  v.SetBattleSeparationGrace(0);
  EXPECT_FALSE(v.BattlePhysicsGrace());
  v.QueueContact(kChest, other, rig.Position(kChest), 10, 0, false);
  v.SetBattleSeparationGrace(0);
  v.FlushContacts(engine::Time::time(), 0.02f);
  EXPECT_EQ(v.Injuries(), 1);
}

TEST(VitalsContacts, HandsShieldALinkOnlyFromWhatItsStrainWouldDo) {
  // A person at rest: no joint pulls, so each case differs from a calm link only by the state set here.
  struct Case {
    const char* name;
    bool limits;      // the hinge keeps its limits
    float overload;   // seconds already over the bend limit
    float fatigue;
    bool shielded;
    bool severed;     // after the step
    float overloadAfter;
  };
  const Case cases[] = {
      {"calm", true, 0.05f, 0, false, false, 0},
      {"calm, held", true, 0.05f, 0, true, false, 0},
      {"worn out", true, 0, 1, false, true, 0},
      {"worn out, held", true, 0, 1, true, false, 0},
      {"free hinge keeps its overload", false, 0.05f, 0, false, false, 0.05f},
      {"free hinge, held", false, 0.05f, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRig rig;
    auto& v = *rig.vitals;
    VeduvezVitalsHooks hooks;
    hooks.ShieldsLink = [&c](int index, bool) { return c.shielded && index == kFarThigh; };
    v.SetHooks(hooks);
    VeduvezLimbLink& link = *v.Link(kFarThigh);
    link.Bone->SetUseLimits(c.limits);
    link.OverloadSeconds = c.overload;
    link.Fatigue = c.fatigue;
    v.TickLinks(0.02f);
    EXPECT_EQ(link.Severed, c.severed);
    EXPECT_FLOAT_EQ(link.OverloadSeconds, c.overloadAfter);
    EXPECT_FALSE(v.Link(kNearThigh)->Severed);
  }
}

TEST(VitalsContacts, ALinkAtRestTearsOnlyUnderAnInstantRatioOfNothing) {
  // At rest every link's ratio is 0: it tears at once only when the tuning's instant ratio is 0 too,
  // however calm the link looks otherwise.
  for (const float instant : {3.0f, 1.0f, 0.0f}) {
    SCOPED_TRACE(instant);
    auto tuning = std::make_shared<VeduvezCharacterTuning>(*VeduvezCharacterTuning::Defaults());
    tuning->TearInstantRatio = instant;
    PersonRig rig(0, {0, 2.6f}, false, tuning);
    rig.vitals->TickLinks(0.02f);
    if (instant > 0)
      EXPECT_EQ(rig.vitals->SeveredLinks(), 0);
    else
      EXPECT_GT(rig.vitals->SeveredLinks(), 0);
  }
}

// A report reaches a piece only while it is there: after each change below, every piece is hit by a
// new contact and pressed by a resting one, and exactly the pieces not vanished are injured by them.
TEST(VitalsContacts, ReportsReachEveryPieceThatIsThereThroughVanishingAndRestoring) {
  PersonRig rig;
  auto& v = *rig.vitals;
  engine::SceneObject* rock = Crate({5, 5}, {1, 1}, 50, false);
  auto* other = rock->GetComponent<engine::BoxCollider>();
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"intact", [] {}},
      {"a foot vanished", [&] { v.Vanish(kNearFoot); }},
      {"a shin severed and its remains retired",
       [&] {
         v.Sever(kFarShin);
         std::vector<VeduvezPart*> remains;
         v.RetireBattleRemains(remains);
         ASSERT_EQ(remains.size(), 2u);
       }},
      {"everything put back", [&] {
         ASSERT_TRUE(v.ReceiveRestorative(kChest));
         rig.Seconds(3);  // past the restoration and its grace
       }},
      {"an upper arm vanished after the restoration", [&] { v.Vanish(kNearUpperArm); }},
  };
  double now = engine::Time::time();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    std::vector<int> expected;
    for (int i = 0; i < v.PartCount(); ++i)
      if (!v.IsVanished(i)) expected.push_back(i);
    for (const bool resting : {false, true}) {
      SCOPED_TRACE(resting ? "resting" : "new");
      std::vector<int> injured;
      const uint32_t token = v.PartInjured.Subscribe(
          [&](int index, const VeduvezInjurySpec&, const VeduvezInjuryOutcome&) { injured.push_back(index); });
      for (int i = -1; i <= v.PartCount(); ++i) {
        const Vec2 at = i >= 0 && i < v.PartCount() ? rig.Position(i) : Vec2{};
        v.QueueContact(i, other, at, resting ? 0.0f : 5.0f, resting ? 10.0f : 0.0f, resting);
      }
      now += 10;  // past every cooldown
      v.FlushContacts(now, 0.02f);
      v.PartInjured.Unsubscribe(token);
      std::sort(injured.begin(), injured.end());
      injured.erase(std::unique(injured.begin(), injured.end()), injured.end());
      EXPECT_EQ(injured, expected);
    }
  }
}
