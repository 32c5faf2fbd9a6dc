#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "person/PersonFixture.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using namespace person_fixture;

namespace {

struct PersonWorld : ::testing::Test, GroundWorld {};

TEST_F(PersonWorld, StandsOnFlatGround) {
  TestPerson t = MakePerson({0, 0});
  Step(10);
  EXPECT_EQ(t.person->State(), P::Standing);
  Step(250);
  EXPECT_EQ(t.person->State(), P::Standing);
  EXPECT_LT(MaxTilt(t), 5.0f);
  EXPECT_NEAR(t.bodies[1]->Position().x, 0, 0.1f);
  for (auto* h : t.hinges) {
    if (h) { EXPECT_FALSE(h->UseMotor()); }
  }
}

TEST_F(PersonWorld, StandsUpFromLying) {
  TestPerson t = MakePerson({0, 0.1f});
  // Lay the whole figure on its back: turn every piece 90 degrees about the chest.
  const Vec2 c = t.bodies[1]->Position();
  for (auto* b : t.bodies) {
    const Vec2 p = b->Position() - c;
    b->Owner().SetPositionAndRotation(c + p.Rotated(90) + Vec2{0, -c.y + 0.8f}, 90);
  }
  Step(1);  // the bodies take the new pose in this step
  ASSERT_NEAR(t.bodies[1]->Rotation(), 90, 1);
  int upright = -1;
  for (int s = 0; s < 400 && upright < 0; ++s) {
    Step(1);
    if (t.person->State() == P::Standing) upright = s;
  }
  ASSERT_GE(upright, 0) << "never stood up";
  EXPECT_LT(upright * 0.02f, 1.5f);
  Step(100);
  EXPECT_LT(MaxTilt(t), 6.0f);
}

}  // namespace

namespace {

TEST_F(PersonWorld, PushStaggersAndRecovers) {
  TestPerson t = MakePerson({0, 0});
  Step(50);
  ASSERT_EQ(t.person->State(), P::Standing);
  t.person->ApplyStagger(0.6f);
  EXPECT_EQ(t.person->State(), P::Staggered);
  for (auto* b : t.bodies) b->SetVelocity({4, 1});
  Step(10);
  EXPECT_EQ(t.person->State(), P::Staggered);
  EXPECT_GT(t.person->StaggerRemaining(), 0);
  Step(25);
  EXPECT_EQ(t.person->StaggerRemaining(), 0);
  EXPECT_NE(t.person->State(), P::Staggered);
  int standing = -1;
  for (int s = 0; s < 300 && standing < 0; ++s) {
    Step(1);
    if (t.person->State() == P::Standing) standing = s;
  }
  EXPECT_GE(standing, 0);
}

TEST_F(PersonWorld, DeadAndUnconsciousGoLimp) {
  TestPerson dead = MakePerson({-3, 0}, "Dead");
  TestPerson fainted = MakePerson({3, 0}, "Fainted");
  Step(30);
  dead.person->Die();
  fainted.person->SetUnconscious(true);
  EXPECT_EQ(dead.person->State(), P::Dead);
  EXPECT_EQ(fainted.person->State(), P::Unconscious);
  Step(250);
  EXPECT_EQ(dead.person->State(), P::Dead);
  EXPECT_EQ(fainted.person->State(), P::Unconscious);
  // Nothing holds them up: the chest ends near the ground.
  EXPECT_LT(dead.bodies[1]->Position().y, 1.2f);
  EXPECT_LT(fainted.bodies[1]->Position().y, 1.2f);
  fainted.person->SetUnconscious(false);
  EXPECT_EQ(fainted.person->State(), P::Airborne);
  dead.person->SetUnconscious(true);
  EXPECT_FALSE(dead.person->IsUnconscious());
  dead.person->SetGrabbed(true);
  EXPECT_EQ(dead.person->State(), P::Dead);
}

}  // namespace

namespace {

TEST_F(PersonWorld, WalksInItsFacingDirectionAndStopsAtAWall) {
  TestPerson right = MakePerson({-10, 0}, "Right");
  TestPerson left = MakePerson({10, 0}, "Left");
  MakeWall({-6.5f, 2}, {1, 4});
  Step(40);
  ASSERT_EQ(left.person->State(), P::Standing);
  ASSERT_TRUE(left.person->Flip());
  EXPECT_FALSE(left.person->FacingRight());
  Step(40);
  ASSERT_EQ(left.person->State(), P::Standing);
  EXPECT_TRUE(right.person->SetWalking(true));
  EXPECT_TRUE(left.person->SetWalking(true));
  EXPECT_TRUE(left.person->IsWalking());
  const float rightStart = right.bodies[1]->Position().x, leftStart = left.bodies[1]->Position().x;
  Step(100);  // 2 s: about 1.8 units at full speed after the blend
  EXPECT_GT(right.bodies[1]->Position().x - rightStart, 1.2f);
  EXPECT_LT(left.bodies[1]->Position().x - leftStart, -1.2f);
  EXPECT_GT(right.person->WalkBlend(), 0.99f);
  Step(400);
  // The wall's face is at x −7; the body stays behind it.
  float front = -100;
  for (auto* c : right.colliders) front = std::max(front, c->Bounds().xMax());
  EXPECT_LT(front, -6.9f);
  EXPECT_GT(right.bodies[1]->Position().x, -8.5f);
  EXPECT_LT(left.bodies[1]->Position().x, leftStart - 6);
  right.person->SetWalking(false);
  EXPECT_FALSE(right.person->IsWalking());
}

TEST_F(PersonWorld, WalkingNeedsStandingAndSurvivesAStagger) {
  TestPerson t = MakePerson({0, 0});
  EXPECT_FALSE(t.person->SetWalking(true));  // still airborne before the first step
  EXPECT_TRUE(t.person->SetWalking(false));
  Step(40);
  ASSERT_TRUE(t.person->SetWalking(true));
  Step(30);
  EXPECT_GT(t.person->WalkPhase(), 0);
  t.person->ApplyStagger(0.2f);
  EXPECT_TRUE(t.person->IsWalking());
  EXPECT_EQ(t.person->WalkPhase(), 0);
  EXPECT_EQ(t.person->WalkBlend(), 0);
  t.person->ApplyElectricalStagger(5);
  EXPECT_FALSE(t.person->IsWalking());
  EXPECT_NEAR(t.person->StaggerRemaining(), 0.8f, 1e-4f);
  EXPECT_FALSE(t.person->Flip());
  EXPECT_FALSE(t.person->SetWalking(true));
  EXPECT_FALSE(t.person->RecoverBattlePose({0, 0}));  // only for a fighter the war AI drives
}

TEST_F(PersonWorld, FlipTwiceRestoresThePerson) {
  TestPerson t = MakePerson({0, 0});
  Step(20);
  t.person->ApplyPain(4, 12);
  t.person->ApplyPain(7, -40);
  for (size_t i = 0; i < t.bodies.size(); ++i) {
    t.bodies[i]->SetVelocity({0.3f * i, -0.2f});
    t.bodies[i]->SetAngularVelocity(10.0f * i);
  }
  struct Snap {
    Vec2 p, v;
    float r, w;
  };
  std::vector<Snap> before;
  for (auto* b : t.bodies) before.push_back({b->Position(), b->Velocity(), b->Rotation(), b->AngularVelocity()});
  const float X = t.bodies[1]->Position().x;
  ASSERT_TRUE(t.person->Flip());
  EXPECT_FALSE(t.person->FacingRight());
  EXPECT_FLOAT_EQ(t.person->PainBias(7), 28);
  for (size_t i = 0; i < t.bodies.size(); ++i) {
    EXPECT_NEAR(t.bodies[i]->Position().x, 2 * X - before[i].p.x, 1e-5f);
    EXPECT_NEAR(t.bodies[i]->Rotation(), -before[i].r, 1e-4f);
    EXPECT_NEAR(t.bodies[i]->Velocity().x, -before[i].v.x, 1e-5f);
    EXPECT_EQ(t.bodies[i]->Owner().LocalScale().x, -1);
  }
  const auto& L = *t.person->Layout();
  for (size_t i = 0; i < t.hinges.size(); ++i) {
    if (!t.hinges[i]) continue;
    EXPECT_FLOAT_EQ(t.hinges[i]->LowerAngle(), L.Pieces[i].Min);
    EXPECT_FLOAT_EQ(t.hinges[i]->UpperAngle(), L.Pieces[i].Max);
  }
  ASSERT_TRUE(t.person->Flip());
  EXPECT_TRUE(t.person->FacingRight());
  EXPECT_FLOAT_EQ(t.person->PainBias(4), 12);
  EXPECT_FLOAT_EQ(t.person->PainBias(7), -28);
  for (size_t i = 0; i < t.bodies.size(); ++i) {
    EXPECT_NEAR(t.bodies[i]->Position().x, before[i].p.x, 1e-5f);
    EXPECT_NEAR(t.bodies[i]->Position().y, before[i].p.y, 1e-6f);
    EXPECT_NEAR(t.bodies[i]->Rotation(), before[i].r, 1e-4f);
    EXPECT_NEAR(t.bodies[i]->Velocity().x, before[i].v.x, 1e-6f);
    EXPECT_NEAR(t.bodies[i]->AngularVelocity(), before[i].w, 1e-4f);
    EXPECT_EQ(t.bodies[i]->Owner().LocalScale().x, 1);
  }
  for (size_t i = 0; i < t.hinges.size(); ++i) {
    if (!t.hinges[i]) continue;
    EXPECT_FLOAT_EQ(t.hinges[i]->LowerAngle(), -L.Pieces[i].Max);
    EXPECT_FLOAT_EQ(t.hinges[i]->UpperAngle(), -L.Pieces[i].Min);
  }
}

TEST_F(PersonWorld, FlippedPersonKeepsItsJointsTogether) {
  TestPerson t = MakePerson({0, 0});
  Step(30);
  ASSERT_TRUE(t.person->Flip());
  Step(60);
  EXPECT_EQ(t.person->State(), P::Standing);
  // Each hinge's two anchors meet in the world.
  for (size_t i = 0; i < t.hinges.size(); ++i) {
    auto* h = t.hinges[i];
    if (!h) continue;
    Vec2 a = h->AttachedRigidBody()->GetRelativePoint(h->Anchor());
    Vec2 b = h->ConnectedBody()->GetRelativePoint(h->ConnectedAnchor());
    EXPECT_LT((a - b).Length(), 0.02f) << "piece " << i;
  }
  // The far foot's toe points left now.
  EXPECT_LT(t.bodies[9]->Position().x, t.bodies[8]->Position().x);
}

TEST_F(PersonWorld, PostureTransitions) {
  TestPerson t = MakePerson({0, 0});
  Step(20);
  ASSERT_EQ(t.person->State(), P::Standing);
  t.person->SetGrabbed(true);
  EXPECT_EQ(t.person->State(), P::Held);
  t.person->ApplyStagger(0.3f);
  EXPECT_EQ(t.person->State(), P::Held);
  Step(30);  // the stagger runs out while held
  EXPECT_EQ(t.person->State(), P::Held);
  t.person->SetGrabbed(false);
  EXPECT_EQ(t.person->State(), P::Airborne);
  t.person->SetSeated(true);
  EXPECT_EQ(t.person->State(), P::Seated);
  t.person->ApplyStagger(1);
  Step(10);
  EXPECT_FLOAT_EQ(t.person->StaggerRemaining(), 1);  // no count-down while seated
  t.person->SetSeated(false);
  EXPECT_EQ(t.person->State(), P::Airborne);
  t.person->ApplyStagger(-3);
  EXPECT_FLOAT_EQ(t.person->StaggerRemaining(), 1);
  t.person->ApplyPain(3, 40);
  EXPECT_FLOAT_EQ(t.person->PainBias(3), 28);
  t.person->ApplyPain(-1, 5);
  t.person->ApplyPain(13, 5);
  t.person->Die();
  t.person->ApplyPain(3, -10);
  EXPECT_FLOAT_EQ(t.person->PainBias(3), 28);
  t.person->SetSeated(true);
  EXPECT_EQ(t.person->State(), P::Dead);
  t.person->SetSeated(false);
  t.person->ResumeAfterTreatment();
  EXPECT_EQ(t.person->State(), P::Airborne);
  EXPECT_FLOAT_EQ(t.person->PainBias(3), 0);
  EXPECT_FALSE(t.person->IsDead());
  t.person->ApplyElectricalStagger(0.5f);
  t.person->ApplyElectricalStagger(0.1f);
  EXPECT_NEAR(t.person->StaggerRemaining(), 0.5f, 1e-4f);
  t.person->ApplyElectricalStagger(NAN);
  t.person->ApplyElectricalStagger(0);
  EXPECT_NEAR(t.person->StaggerRemaining(), 0.5f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(PersonWorld, StandsOnACrateButNeverOnAPerson) {
  // A dynamic crate on the ground carries a person: its weight goes into the crate.
  VeduvezPart* crate = MakeCrate({-4, 0.5f}, {2, 1}, 4);
  TestPerson onCrate = MakePerson({-4, 1.0f}, "On crate");
  // A person lying on the ground, and another one dropped onto it.
  TestPerson lying = MakePerson({4, 0}, "Lying");
  lying.person->Die();
  const Vec2 c = lying.bodies[1]->Position();
  for (auto* b : lying.bodies) {
    const Vec2 p = b->Position() - c;
    b->Owner().SetPositionAndRotation(Vec2{4, 0.4f} + p.Rotated(90), 90);
  }
  TestPerson above = MakePerson({4, 0.75f}, "Above");
  VeduvezVonnelPerson::Support s;
  Step(1);
  EXPECT_FALSE(above.person->TryFindSupport(s)) << "a person below never supports";
  EXPECT_TRUE(onCrate.person->TryFindSupport(s));
  EXPECT_EQ(s.Collider, crate->Collider.Get());
  EXPECT_NEAR(s.Normal.y, 1, 1e-4f);
  Step(60);
  EXPECT_EQ(onCrate.person->State(), P::Standing);
  EXPECT_NE(above.person->State(), P::Standing);
}

TEST_F(PersonWorld, TheSupportTakesThePersonsWeight) {
  // A weightless floating crate: only the person's push moves it.
  VeduvezPart* raft = MakeCrate({0, 6}, {2, 1}, 4, "Raft");
  raft->RigidBody->SetGravityScale(0);
  TestPerson t = MakePerson({0, 6.5f});
  Step(15);
  EXPECT_EQ(t.person->State(), P::Standing);
  EXPECT_LT(raft->RigidBody->Velocity().y, -0.5f);
}

}  // namespace

namespace {

TEST_F(PersonWorld, SteepSlopesAreNoSupport) {
  // Two wide slabs turned 40 and 43 degrees; their top faces have normal y cos 40 = 0.766 and cos 43 = 0.731.
  struct Case {
    float angle, x;
    bool supports;
  };
  const Case cases[] = {{40, -20, true}, {43, 20, false}};
  std::vector<TestPerson> people;
  for (const Case& c : cases) {
    engine::SceneObject* slab = MakeWall({c.x, 4}, {8, 0.5f});
    slab->SetRotation(c.angle);
    // The person's lowest point hangs just above the slab's top face under its axis.
    const float top = 4 + 0.25f / std::cos(c.angle * engine::kDeg2Rad);
    people.push_back(MakePerson({c.x, top + 0.2f}, c.supports ? "Gentle" : "Steep"));
  }
  Step(1);
  for (size_t i = 0; i < people.size(); ++i) {
    VeduvezVonnelPerson::Support s;
    EXPECT_EQ(people[i].person->TryFindSupport(s), cases[i].supports) << cases[i].angle;
    if (cases[i].supports) {
      EXPECT_NEAR(s.Normal.y, std::cos(40 * engine::kDeg2Rad), 1e-3f);
    }
  }
}

TEST_F(PersonWorld, WithoutItsEntityRecordAPersonNeitherStandsWalksNorTurns) {
  TestPerson t = MakePerson({0, 0});
  Step(30);
  ASSERT_TRUE(t.person->CanFlip());
  ASSERT_TRUE(t.person->CanKeepWalking());
  engine::Destroy(t.body);
  Step(1);
  VeduvezVonnelPerson::Support s;
  EXPECT_FALSE(t.person->TryFindSupport(s));
  EXPECT_FALSE(t.person->CanFlip());
  EXPECT_FALSE(t.person->CanKeepWalking());
  EXPECT_FALSE(t.person->SetWalking(true));
}

TEST_F(PersonWorld, SupportRaysStartBelowEveryShapeOfTheParts) {
  // Hovering 0.3 above the ground, the rays from 0.7 above the soles reach it.
  TestPerson t = MakePerson({0, 0.3f});
  Step(1);
  VeduvezVonnelPerson::Support s;
  ASSERT_TRUE(t.person->TryFindSupport(s));
  // A second shape of the far foot hanging 1.5 lower moves the ray start into the ground slab.
  engine::SceneObject& foot = t.bodies[9]->Owner();
  auto* spur = foot.AddComponent<engine::BoxCollider>();
  spur->SetTrigger(true);
  spur->SetSize({0.2f, 0.2f});
  spur->SetOffset({0, -1.5f});
  t.parts[9]->Shapes = {engine::Ref<engine::Collider>(spur)};
  EXPECT_FALSE(t.person->TryFindSupport(s));
}

}  // namespace

namespace {

// People over ledges 1.28 (in reach) or 1.32 (out of reach) below where their rays start, 0.7
// above the bottom of their lowest part.
struct LedgeTable {
  std::vector<TestPerson> people;
  std::vector<bool> reaches;
  void Add(const TestPerson& t, float axisX, float bottom, bool reach) {
    const float top = bottom + 0.7f - (reach ? 1.28f : 1.32f);
    MakeWall({axisX, top - 0.5f}, {3, 1});
    people.push_back(t);
    reaches.push_back(reach);
  }
  void Check() const {
    for (size_t i = 0; i < people.size(); ++i) {
      VeduvezVonnelPerson::Support s;
      EXPECT_EQ(people[i].person->TryFindSupport(s), reaches[i]) << people[i].root->Name() << (reaches[i] ? " near" : " far");
    }
  }
};

TEST_F(PersonWorld, SupportRaysStartBelowTheLowestShapeInAnyPose) {
  // Whatever part hangs lowest (a foot, the head upside down, a hand's long spur, a gear shape on
  // its own object, in a grown person), the rays start 0.7 above it and reach 1.3: a ledge 1.28
  // below that bottom is found, one 1.32 below is not.
  enum Spur { None, OnTheHand, OnAChildOfTheHand };
  struct Case {
    const char* name;
    float turn;
    Vec2 scale;
    Spur spur;
  };
  const Case cases[] = {
      {"upright", 0, {1, 1}, None},          {"upside down", 180, {1, 1}, None},
      {"lying", 90, {1, 1}, None},           {"tilted, facing left", 37, {-1, 1}, None},
      {"grown", 150, {2, 2}, None},          {"spur on the hand", 0, {1, 1}, OnTheHand},
      {"spur below a turned hand", 120, {1, 1}, OnTheHand}, {"gear on its own object", 0, {1, 1}, OnAChildOfTheHand},
  };
  LedgeTable table;
  float x = -60;
  for (const Case& c : cases)
    for (bool reach : {true, false}) {
      TestPerson t = MakePerson({x, 20}, c.name);
      t.root->SetRotation(c.turn);
      t.root->SetLocalScale(c.scale);
      if (c.spur != None) {
        engine::SceneObject* holder = &t.bodies[4]->Owner();
        if (c.spur == OnAChildOfTheHand) {
          holder = engine::SceneObject::Create("Gear", holder);
          holder->SetLocalPosition(engine::Vec3(0, -1.2f, 0));
        }
        auto* spur = holder->AddComponent<engine::BoxCollider>();
        spur->SetTrigger(true);
        spur->SetSize({0.2f, 0.6f});
        spur->SetOffset({0.3f, c.spur == OnTheHand ? -2.5f : 0.0f});
        t.parts[4]->Shapes = {engine::Ref<engine::Collider>(spur)};
      }
      float bottom = t.parts[0]->WorldBounds().Min().y;
      for (const VeduvezPart* part : t.parts) bottom = std::min(bottom, part->WorldBounds().Min().y);
      table.Add(t, x, bottom, reach);
      x += 8;
    }
  table.Check();
}

// A trigger box on `holder`, 2.5 below it.
engine::BoxCollider* HangSpur(engine::SceneObject& holder) {
  auto* spur = holder.AddComponent<engine::BoxCollider>();
  spur->SetTrigger(true);
  spur->SetSize({0.2f, 0.6f});
  spur->SetOffset({0.3f, -2.5f});
  return spur;
}

TEST_F(PersonWorld, SupportRaysFollowThePersonThroughChanges) {
  // A person searched once, then changed: moved by its object, knocked over, a leg cut off and
  // dragged lower, a part's shape hung from a grown holder under the hand, a further shape given to
  // the hand. The next search starts 0.7 above the lowest part still linked, as it is now: a ledge
  // 1.28 below that is found, one 1.32 below is not.
  enum Change { Teleported, KnockedOver, LegSevered, GrownHolder, SpurGiven };
  struct Case {
    const char* name;
    Change change;
  };
  const Case cases[] = {{"teleported", Teleported},
                        {"knocked over", KnockedOver},
                        {"leg severed", LegSevered},
                        {"grown holder", GrownHolder},
                        {"spur given", SpurGiven}};
  LedgeTable table;
  float x = -60;
  for (const Case& c : cases)
    for (bool reach : {true, false}) {
      TestPerson t = MakePerson({x, 20}, c.name, true);
      VeduvezVonnelPerson::Support s;
      EXPECT_FALSE(t.person->TryFindSupport(s)) << c.name;
      switch (c.change) {
        case Teleported:
          t.root->SetPosition(t.root->Position() + engine::Vec3(0, 4, 0));
          break;
        case KnockedOver:
          t.root->SetRotation(90);
          break;
        case LegSevered: {
          t.vitals->Sever(7);
          engine::SceneObject& foot = t.bodies[9]->Owner();
          foot.SetPosition(foot.Position() + engine::Vec3(0, -1, 0));
          break;
        }
        case GrownHolder: {
          engine::SceneObject* holder = engine::SceneObject::Create("Holder", &t.bodies[4]->Owner());
          holder->SetLocalScale({5, 5});
          engine::SceneObject* gear = engine::SceneObject::Create("Gear", holder);
          auto* shape = gear->AddComponent<engine::CircleCollider>();
          shape->SetTrigger(true);
          shape->SetRadius(0.2f);
          shape->SetOffset({0, -0.5f});
          t.parts[4]->Collider = engine::Ref<engine::Collider>(shape);
          break;
        }
        case SpurGiven:
          t.parts[4]->Shapes = {engine::Ref<engine::Collider>(HangSpur(t.bodies[4]->Owner()))};
          break;
      }
      ASSERT_TRUE(t.vitals->HasStandingLegs()) << c.name;
      float bottom = std::numeric_limits<float>::infinity();
      for (int i = 0; i < static_cast<int>(t.parts.size()); ++i)
        if (t.vitals->IsLinkedToBody(i)) bottom = std::min(bottom, t.parts[static_cast<size_t>(i)]->WorldBounds().Min().y);
      // The rays hang from the pelvis body, which a moved object takes along only at the next step.
      table.Add(t, t.bodies[2]->Position().x - t.person->FacingOffset(t.person->Layout()->Center(2)).x, bottom, reach);
      x += 8;
    }
  table.Check();
}

TEST_F(PersonWorld, SupportRaysFollowAPartSwappedInTheListWithNoShapeWritten) {
  // The search keeps which shapes each part has until a shape is written; swapping a part in the list
  // for another writes none. The new hand part (made, with the ledge, before the first search) hangs a
  // spur 1.5 below the soles: its ledge, 1.28 below the spur's bottom, is out of the soles' reach.
  TestPerson t = MakePerson({0, 20});
  VeduvezPart* swapIn = t.bodies[4]->Owner().AddComponent<VeduvezPart>();
  swapIn->Owner = engine::Ref<VeduvezBody>(t.body);
  swapIn->RigidBody = engine::Ref<engine::RigidBody>(t.bodies[4]);
  swapIn->Collider = engine::Ref<engine::Collider>(HangSpur(t.bodies[4]->Owner()));
  swapIn->CharacterPartIndex = 4;
  float bottom = swapIn->WorldBounds().Min().y;
  for (const VeduvezPart* part : t.parts) bottom = std::min(bottom, part->WorldBounds().Min().y);
  LedgeTable table;
  table.Add(t, t.bodies[2]->Position().x - t.person->FacingOffset(t.person->Layout()->Center(2)).x, bottom, true);
  VeduvezVonnelPerson::Support s;
  EXPECT_FALSE(t.person->TryFindSupport(s)) << "the soles' rays reach the ledge";
  auto list = std::make_shared<VeduvezBody::PartList>(*t.body->Parts());
  (*list)[4] = engine::Ref<VeduvezPart>(swapIn);
  t.body->Configure(list, 1, engine::Ref<VeduvezVonnelPerson>(t.person));
  table.Check();
}

TEST_F(PersonWorld, SupportRaysFollowAMainShapeWrittenRightAfterASearch) {
  // The search keeps a lone main shape's reach until a collider's shape is written. Each person's
  // ledge is laid for a shape change (made, measured and undone first); then the person is searched,
  // the change made again, and nothing else happens before the next search: a ledge 1.28 below the
  // changed bottom is found, one 1.32 below is not.
  struct Case {
    const char* name;
    std::function<void(TestPerson&, bool)> change;  // made when true, undone when false
  };
  const Case cases[] = {
      {"hand box stretched",
       [](TestPerson& t, bool on) {
         auto* box = static_cast<engine::BoxCollider*>(t.colliders[4]);
         box->SetSize({box->Size().x, box->Size().y + (on ? 6.0f : -6.0f)});
       }},
      {"hand box dropped", [](TestPerson& t, bool on) { t.colliders[4]->SetOffset({0, on ? -2.5f : 0.0f}); }},
      {"head grown",
       [](TestPerson& t, bool on) {
         auto* head = static_cast<engine::CircleCollider*>(t.colliders[0]);
         head->SetRadius(head->Radius() + (on ? 5.0f : -5.0f));
       }},
  };
  struct Placed {
    TestPerson t;
    const Case* c;
    bool reach;
  };
  std::vector<Placed> placed;
  LedgeTable table;
  float x = -60;
  for (const Case& c : cases)
    for (bool reach : {true, false}) {
      TestPerson t = MakePerson({x, 20}, c.name);
      c.change(t, true);
      float bottom = std::numeric_limits<float>::infinity();
      for (const VeduvezPart* part : t.parts) bottom = std::min(bottom, part->WorldBounds().Min().y);
      table.Add(t, t.bodies[2]->Position().x - t.person->FacingOffset(t.person->Layout()->Center(2)).x, bottom, reach);
      c.change(t, false);
      placed.push_back({t, &c, reach});
      x += 10;
    }
  for (Placed& p : placed) {
    VeduvezVonnelPerson::Support s;
    EXPECT_FALSE(p.t.person->TryFindSupport(s)) << p.c->name << ": the ledge is in reach unchanged";
    p.c->change(p.t, true);
    EXPECT_EQ(p.t.person->TryFindSupport(s), p.reach) << p.c->name << (p.reach ? " near" : " far");
  }
}

TEST_F(PersonWorld, TheNearestFootingWinsWithTheSideRaysHandicapped) {
  // Narrow ledges under the centre ray and under the rays 0.32 to either side of a person whose
  // rays start at y 10.7 and reach down to 9.4; a side hit scores its distance + 0.16.
  constexpr float kNone = -100;
  struct Case {
    float centre, left, right;  // ledge tops, kNone where there is none
    char winner;                // 'C', 'L', 'R' or '-' for no support
  };
  const Case cases[] = {
      {10, 10.1f, kNone, 'C'},   {10, 10.2f, kNone, 'L'},  {10, 10.2f, 10.3f, 'R'}, {10, 10.3f, 10.2f, 'L'},
      {kNone, 9.45f, kNone, 'L'}, {kNone, kNone, 9.45f, 'R'}, {9.5f, kNone, 9.5f, 'C'}, {9.5f, kNone, 9.7f, 'R'},
      {kNone, 9.35f, 9.35f, '-'},
  };
  struct Placed {
    TestPerson person;
    engine::SceneObject* ledges[3];
  };
  std::vector<Placed> placed;
  float x = -50;
  for (const Case& c : cases) {
    Placed p{MakePerson({x, 10}), {}};
    const float tops[3] = {c.centre, c.left, c.right}, at[3] = {0, -0.32f, 0.32f};
    for (int k = 0; k < 3; ++k)
      if (tops[k] != kNone) p.ledges[k] = MakeWall({x + at[k], tops[k] - 0.5f}, {0.2f, 1});
    placed.push_back(p);
    x += 6;
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const Case& c = cases[i];
    VeduvezVonnelPerson::Support s;
    const bool found = placed[i].person.person->TryFindSupport(s);
    ASSERT_EQ(found, c.winner != '-') << i;
    if (!found) continue;
    const int k = c.winner == 'C' ? 0 : (c.winner == 'L' ? 1 : 2);
    const float tops[3] = {c.centre, c.left, c.right};
    EXPECT_EQ(&s.Collider->Owner(), placed[i].ledges[k]) << i;
    EXPECT_NEAR(s.Point.y, tops[k], 1e-4f) << i;
    EXPECT_NEAR(s.Point.x, placed[i].person.root->Position().x + (k == 0 ? 0 : (k == 1 ? -0.32f : 0.32f)), 1e-4f) << i;
  }
}

TEST_F(PersonWorld, PoseBuildersHangEachPieceFromItsParent) {
  TestPerson t = MakePerson({0, 0});
  VeduvezVonnelPerson& p = *t.person;
  const auto& L = *p.Layout();
  // With every angle 0 the walk pose is the standing pose.
  p.BuildWalkPose({3, 1});
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR((p.WalkTarget(i) - p.StandingTarget(i, {3, 1})).Length(), 0, 1e-5f) << i;
    EXPECT_EQ(p.WalkAngle(i), 0);
  }
  // Bends are relative to the parent and clamped to the piece's limits.
  p.SetWalkAngle(7, 200);
  EXPECT_FLOAT_EQ(p.WalkAngle(7), L.Pieces[7].Max);
  p.SetWalkAngle(8, -500);
  EXPECT_FLOAT_EQ(p.WalkAngle(8), L.Pieces[7].Max + L.Pieces[8].Min);
  p.SetWalkAngle(40, 5);  // not a layout piece: ignored
  // The shin hangs from the thigh's knee pivot, which is where the thigh puts it.
  const Vec2 knee = p.WalkPosition(7, {}) + (L.LocalPivot(8) - L.Center(7)).Rotated(p.WalkAngle(7));
  EXPECT_NEAR((p.WalkPosition(8, {}) - (knee + (L.Center(8) - L.LocalPivot(8)).Rotated(p.WalkAngle(8)))).Length(), 0,
              1e-5f);

  // The battle stance: a neutral pose keeps the soles on the ground, a deep crouch lifts them
  // and the stance comes down by at most a tenth of the body height.
  const float h = L.Size().y;
  p.BuildBattlePose({0, 0}, 0, 0, 0, 0, 0);
  EXPECT_NEAR(p.WalkTarget(1).y, p.StandingTarget(1, {}).y, 1e-4f);
  p.BuildBattlePose({0, 0}, 10, 1, 0, 0, 0.5f);
  EXPECT_FLOAT_EQ(p.WalkAngle(1), 10);
  EXPECT_FLOAT_EQ(p.WalkAngle(0), 10 - 6.5f);
  const float lift = p.WalkTarget(1).y - p.StandingTarget(1, {}).y;
  EXPECT_LT(lift, 0);
  EXPECT_GT(lift, -0.1f * h - 1e-5f);
  p.BuildBattlePose({0, 0}, 0, 5, 0, 0, 0);
  EXPECT_NEAR(p.WalkTarget(1).y - p.StandingTarget(1, {}).y, -0.1f * h, 1e-5f);
  // Facing left mirrors the targets.
  ASSERT_TRUE(p.Flip());
  p.BuildBattlePose({0, 0}, 10, 1, 0.5f, 0.3f, 0.5f);
  const Vec2 leftFoot = p.WalkTarget(12);
  ASSERT_TRUE(p.Flip());
  p.BuildBattlePose({0, 0}, 10, 1, 0.5f, 0.3f, 0.5f);
  EXPECT_NEAR(leftFoot.x, -p.WalkTarget(12).x, 1e-5f);
  EXPECT_NEAR(leftFoot.y, p.WalkTarget(12).y, 1e-5f);
  // Every target of a bent stance hangs where its own walk down the chain puts it, to the bit across
  // (the stance's lift moves them all up or down alike), facing either way.
  for (int turn = 0; turn < 2; ++turn) {
    const Vec2 g{1.25f, -0.5f};
    p.BuildBattlePose(g, 17, 0.6f, 0.4f, -0.3f, 0.7f);
    const float lift = p.WalkTarget(0).y - (g + p.FacingOffset(p.WalkPosition(0, {}))).y;
    for (int i = 0; i < 13; ++i) {
      const Vec2 own = g + p.FacingOffset(p.WalkPosition(i, {}));
      EXPECT_EQ(p.WalkTarget(i).x, own.x) << turn << " " << i;
      EXPECT_NEAR(p.WalkTarget(i).y - own.y, lift, 1e-5f) << turn << " " << i;
    }
    ASSERT_TRUE(p.Flip());
  }
}

TEST_F(PersonWorld, WalkTargetsOfUnturnedAndSlightlyTurnedPiecesFollowTheirOwnWalk) {
  // Unturned pieces take their turn without a sine or cosine: every target must still be where the
  // piece's own walk down the chain puts it, to the bit across, whether the pieces are unturned (a
  // standing walk pose, a neutral stance, a chest leaning by minus zero), barely turned or bent,
  // facing either way. The walk pose has no lift, so its targets match in height to the bit too.
  TestPerson t = MakePerson({0, 0});
  VeduvezVonnelPerson& p = *t.person;
  struct Case {
    const char* name;
    bool walk;
    float lean, crouch, brace, shift, weight;
  };
  const Case cases[] = {
      {"standing walk pose", true, 0, 0, 0, 0, 0},   {"neutral stance", false, 0, 0, 0, 0, 0},
      {"leaning by minus zero", false, -0.0f, 0, 0, 0, 0}, {"barely leaning", false, 0.5f, 0, 0, 0, 0.01f},
      {"bent", false, 17, 0.6f, 0.4f, -0.3f, 0.7f},
  };
  const Vec2 g{1.25f, -0.5f};
  for (int turn = 0; turn < 2; ++turn) {
    for (const Case& c : cases) {
      if (c.walk) p.BuildWalkPose(g);
      else p.BuildBattlePose(g, c.lean, c.crouch, c.brace, c.shift, c.weight);
      const float lift = p.WalkTarget(0).y - (g + p.FacingOffset(p.WalkPosition(0, {}))).y;
      for (int i = 0; i < 13; ++i) {
        const Vec2 own = g + p.FacingOffset(p.WalkPosition(i, {}));
        EXPECT_EQ(std::bit_cast<uint32_t>(p.WalkTarget(i).x), std::bit_cast<uint32_t>(own.x))
            << c.name << " " << turn << " " << i;
        if (c.walk) {
          EXPECT_EQ(std::bit_cast<uint32_t>(p.WalkTarget(i).y), std::bit_cast<uint32_t>(own.y))
              << c.name << " " << turn << " " << i;
        } else {
          EXPECT_NEAR(p.WalkTarget(i).y - own.y, lift, 1e-5f) << c.name << " " << turn << " " << i;
        }
      }
    }
    ASSERT_TRUE(p.Flip());
  }
}

TEST_F(PersonWorld, WalkPosesFollowTheLayoutTheyWereSetUpWith) {
  // The joints' arms are read off the layout at set-up: a person set up again with another layout
  // must pose by that one, each target where the new layout's own walk down the chain puts it.
  TestPerson t = MakePerson({0, 0});
  VeduvezVonnelPerson& p = *t.person;
  const auto& L = *p.Layout();
  std::vector<VeduvezCharacterLayout::Piece> pieces = L.Pieces;
  for (auto& piece : pieces) piece.Pivot += Vec2{1, -2};
  pieces[8].Pivot += Vec2{3, 1};  // a longer knee
  auto other = std::make_shared<const VeduvezCharacterLayout>(L.Width + 4, L.Height, L.PixelsPerUnit, pieces,
                                                              L.PaintPiece, L.HandPixel);
  for (const auto& layout : {p.Layout(), std::shared_ptr<const VeduvezCharacterLayout>(other)}) {
    p.Initialize(t.body, t.hinges, layout);
    const Vec2 g{0.5f, 1};
    p.BuildBattlePose(g, 17, 0.6f, 0.4f, -0.3f, 0.7f);
    // The stance's lift moves every target up or down alike.
    const float lift = p.WalkTarget(0).y - (g + p.FacingOffset(p.WalkPosition(0, {}))).y;
    for (int i = 0; i < 13; ++i) {
      const Vec2 own = g + p.FacingOffset(p.WalkPosition(i, {}));
      EXPECT_EQ(p.WalkTarget(i).x, own.x) << i;
      EXPECT_NEAR(p.WalkTarget(i).y - own.y, lift, 1e-5f) << i;
    }
  }
}

}  // namespace

namespace {

TEST_F(PersonWorld, HeldInTheAirThenLetGoLandsAndStands) {
  TestPerson t = MakePerson({0, 3});
  t.person->SetGrabbed(true);
  // High above the ground and held: no torque and no force, so the body falls freely.
  t.root->SetPosition(Vec2{0, 10});
  for (auto* b : t.bodies) b->Owner().SetPosition(b->Owner().Position().xy() + Vec2{0, 10});
  Step(1);
  const float v0 = t.bodies[1]->Velocity().y;
  Step(20);
  EXPECT_EQ(t.person->State(), P::Held);
  EXPECT_NEAR(t.bodies[1]->Velocity().y - v0, -9.81f * 0.4f, 0.05f);
  EXPECT_NEAR(t.bodies[1]->AngularVelocity(), 0, 0.5f);
  t.person->SetGrabbed(false);
  EXPECT_EQ(t.person->State(), P::Airborne);
  bool recovering = false, standing = false;
  for (int s = 0; s < 300 && !standing; ++s) {
    Step(1);
    recovering = recovering || t.person->State() == P::Recovering;
    standing = t.person->State() == P::Standing;
  }
  EXPECT_TRUE(recovering);
  EXPECT_TRUE(standing);
}

}  // namespace

namespace {

TEST_F(PersonWorld, UnsupportedItOnlyTurnsUpright) {
  TestPerson t = MakePerson({0, 12});
  const Vec2 c = t.bodies[1]->Position();
  for (auto* b : t.bodies) b->Owner().SetPositionAndRotation(c + (b->Position() - c).Rotated(20), 20);
  Step(1);
  const float v0 = t.bodies[1]->Velocity().y;
  Step(15);
  EXPECT_EQ(t.person->State(), P::Airborne);
  EXPECT_EQ(t.person->WalkBlend(), 0);
  // No position force: free fall; the soft upright spring turns it back.
  EXPECT_NEAR(t.bodies[1]->Velocity().y - v0, -9.81f * 0.3f, 0.1f);
  EXPECT_LT(t.bodies[1]->Rotation(), 17);
  EXPECT_GT(t.bodies[1]->Rotation(), -5);
}

}  // namespace

namespace {

TEST_F(PersonWorld, PainBendsAPieceAndFadesAtFortyDegreesPerSecond) {
  TestPerson t = MakePerson({0, 0});
  Step(30);
  t.person->ApplyPain(5, 25);  // the near upper arm
  Step(5);
  EXPECT_NEAR(t.person->PainBias(5), 25 - 40 * 0.1f, 1e-3f);
  EXPECT_GT(t.bodies[5]->Rotation(), 0.5f);  // turned toward the bias against its position spring
  Step(30);
  EXPECT_EQ(t.person->PainBias(5), 0);
  // A piece taken out of the simulation is still processed: its bias fades all the same.
  t.bodies[6]->SetSimulated(false);
  t.person->ApplyPain(6, 10);
  Step(5);
  EXPECT_NEAR(t.person->PainBias(6), 10 - 40 * 0.1f, 1e-3f);
}

}  // namespace
