// The leg attack against standing dummies on the game's own wiring: its phases
// in time, the dash kick and a spin kick that strikes each other person once,
// the reach, aim, height and leg rules, a crate in the dash, a cancel in
// flight, and the mirrored drive of a fighter facing left.
#include <cmath>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezVeddrinAttack.h"
#include "attacks/pirate/VeduvezVeddrinVisuals.h"
#include "body/VeduvezVitalsNeighbours.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "props/VeduvezCrate.h"

namespace attack_test {
namespace {

using engine::Vec2;
using P = VeduvezVeddrinAttack::Phase;

struct VeddrinWorld : DummyWorld {
  VeduvezVeddrinAttack* attack = nullptr;
  void Stage(float x, float dummyX) {
    Place("pirate_veddrin", x, dummyX);
    attack = AttackOf<VeduvezVeddrinAttack>(*fighter);
    ASSERT_TRUE(attack);
  }
  /// Nothing of the effect shows: every sprite and line off, every particle stream empty.
  static bool Quiet(const VeduvezVeddrinVisuals& fx) {
    std::function<bool(engine::SceneObject*)> quiet = [&](engine::SceneObject* o) {
      for (auto* r : o->GetComponents<engine::Renderer>()) {
        if (const auto* s = dynamic_cast<const engine::ParticleSystem*>(r)) {
          if (s->ParticleCount() > 0) return false;
        } else if (r->Enabled()) {
          return false;
        }
      }
      for (engine::SceneObject* child : o->Children())
        if (!quiet(child)) return false;
      return true;
    };
    return !fx.Root() || quiet(fx.Root());
  }
  void Ledge(Vec2 centre, Vec2 size) {
    engine::SceneObject* ledge = engine::SceneObject::Create("Ledge");
    ledge->SetPosition(centre);
    ledge->AddComponent<engine::BoxCollider>()->SetSize(size);
  }
};

TEST_F(VeddrinWorld, TheKickCrouchesRisesFlipsDashesSpinsAndRecovers) {
  Stage(-4, 4);
  std::vector<bool> modes;
  for (int i = 0; i < 13; ++i) modes.push_back(Piece(*fighter, i)->RigidBody->Continuous());
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_EQ(attack->Status(), "蓄势中");
  EXPECT_EQ(attack->LeadFoot(), VeduvezVeddrinAttack::NearFoot);
  EXPECT_TRUE(attack->SuppressesCollisionDamage());
  EXPECT_TRUE(attack->ControlsArm(7));
  EXPECT_FALSE(attack->ControlsArm(6));
  std::vector<std::string> statuses;
  std::vector<int> log;
  for (int i = 0; i < 200 && attack->IsBusy(); ++i) {
    Frames(1);
    log.push_back(int(attack->CurrentPhase()));
    if (statuses.empty() || statuses.back() != attack->Status()) statuses.push_back(attack->Status());
  }
  ASSERT_FALSE(attack->IsBusy());
  EXPECT_EQ(Order(log), (std::vector<int>{int(P::Charging), int(P::Rising), int(P::Aerial), int(P::Dashing),
                                          int(P::Spinning), int(P::Recovering), int(P::Ready)}));
  struct Timing {
    P phase;
    int steps, slack;
  };
  for (const Timing& t : {Timing{P::Charging, 15, 1},     // 0.32 s, counted from the start
                          Timing{P::Rising, 22, 1},       // 0.44 s
                          Timing{P::Aerial, 13, 1},       // 0.26 s
                          Timing{P::Spinning, 26, 1},     // 0.52 s
                          Timing{P::Recovering, 36, 1}})  // 0.72 s
    EXPECT_NEAR(Steps(log, int(t.phase)), t.steps, t.slack) << int(t.phase);
  EXPECT_LE(Steps(log, int(P::Dashing)), 41);  // within its 0.8 s limit
  EXPECT_EQ(statuses, (std::vector<std::string>{"蓄势中", "蹬地跃起", "空中翻身蓄热", "流星飞踢", "回旋踢击", "落地收势"}));
  // The dash kick, once; the spin spares the person it kicked.
  ASSERT_EQ(injuries[dummy].size(), 1u);
  EXPECT_EQ(injuries[dummy][0].amount, 100);
  EXPECT_EQ(injuries[dummy][0].kind, VeduvezInjuryKind::Blunt);
  EXPECT_TRUE(attack->SpinResolved() || attack->Struck().Count() == 0);
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.03f);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(Piece(*fighter, i)->RigidBody->Continuous(), modes[size_t(i)]) << i;
}

/// The attack run against the dummy with one more person standing just behind it, in the spin's reach.
struct SpinWorld : VeddrinWorld {
  VeduvezBody* behind = nullptr;
  Vec2 before;
  void Run(bool armoured) {
    Stage(-4, 4);
    behind = Stand(5.3f);
    Listen(*behind);
    if (armoured) {
      // Armour that takes every blow whole: the vitals see each kick, none gets through.
      auto& hooks = behind->Vitals()->Hooks();
      auto worn = hooks.FilterThroughProtection;
      hooks.FilterThroughProtection = [worn](int index, VeduvezInjurySpec& spec) {
        if (worn) worn(index, spec);
        spec.Amount = 0;
      };
    }
    Frames(30);
    ASSERT_TRUE(attack->TryAttack(*dummy));
    ASSERT_TRUE(RunUntil(*attack, P::Spinning, 3));
    before = VeduvezPart::RigidBodyOf(*behind)->Velocity();
    ASSERT_TRUE(RunUntil(*attack, P::Recovering, 1));
    ASSERT_TRUE(attack->SpinResolved());
    // The target took the dash kick once, and the spin spared it.
    ASSERT_EQ(injuries[dummy].size(), 1u);
    EXPECT_EQ(injuries[dummy][0].amount, 100);
  }
};

TEST_F(SpinWorld, TheSpinKicksAnotherPersonOnceAndThrowsItAlongTheFacing) {
  Run(false);
  ASSERT_EQ(injuries[behind].size(), 1u);
  EXPECT_EQ(injuries[behind][0].amount, 42);
  EXPECT_GT(VeduvezPart::RigidBodyOf(*behind)->Velocity().x - before.x, 1);
}

TEST_F(SpinWorld, APersonWhoseArmourTakesTheBlowIsStillKickedOnlyOnce) {
  Run(true);
  EXPECT_EQ(injuries[behind].size(), 1u);
}

TEST_F(VeddrinWorld, TheReachTimeLimitAimAndHeightRules) {
  Stage(-10, 10);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_NEAR(attack->AttackRange(), 23.5f, 0.1f);
  EXPECT_NEAR(attack->DashDuration(), 23.5f / 30 + 0.4f, 0.01f);
  attack->CancelAttack();
  struct Aim {
    Vec2 offset, direction;
  };
  for (const Aim& a : {Aim{{2, 3}, Vec2(2, 0.55f).Normalized()}, Aim{{5, -2}, Vec2(5, -0.65f).Normalized()},
                       Aim{{0.01f, 0.01f}, {1, 0}}, Aim{{-4, 0.3f}, Vec2(-4, 0.3f).Normalized()}}) {
    const Vec2 d = attack->AimDirection(a.offset);
    EXPECT_NEAR(d.x, a.direction.x, 1e-5f) << a.offset.x << "," << a.offset.y;
    EXPECT_NEAR(d.y, a.direction.y, 1e-5f) << a.offset.x << "," << a.offset.y;
  }
  Frames(101);  // past the cooldown
  // A target on a ledge over the fighter's head is refused and keeps its reason until the next start.
  Ledge({-10, 6.6f}, {2, 0.4f});
  VeduvezBody* high = world->Spawn(Row("vonnel_person"), {-9.6f, 9.6f});
  Frames(40);
  ASSERT_GT(VeduvezPart::RigidBodyOf(*high)->Position().y - VeduvezPart::RigidBodyOf(*fighter)->Position().y, 3.5f);
  EXPECT_FALSE(attack->TryAttack(*high));
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标高度超出踢击范围");
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 目标高度超出踢击范围");
  EXPECT_FALSE(attack->IsBusy());
}

TEST_F(VeddrinWorld, TheLegThatKicksIsTheOneOnTheTargetsSide) {
  Stage(-4, 8);
  VeduvezBody* other = Stand(-12);
  Frames(30);
  // A target within 0.1 on the back side: no turn, the far leg leads. (Staged: the other body is moved
  // onto the fighter's own spot just before the start, which reads only where it is.)
  const Vec2 chest = VeduvezPart::RigidBodyOf(*fighter)->Position();
  const Vec2 shift = chest + Vec2(-0.05f * fighter->Person()->FacingSign(), 0) - VeduvezPart::RigidBodyOf(*other)->Position();
  for (const auto& part : *other->Parts()) part->RigidBody->SetPosition(part->RigidBody->Position() + shift);
  const bool facedRight = fighter->Person()->FacingRight();
  ASSERT_TRUE(attack->TryAttack(*other));
  EXPECT_EQ(fighter->Person()->FacingRight(), facedRight);
  EXPECT_EQ(attack->LeadThigh(), VeduvezVeddrinAttack::FarThigh);
  EXPECT_EQ(attack->LeadFoot(), VeduvezVeddrinAttack::FarFoot);
  EXPECT_EQ(attack->SupportFoot(), VeduvezVeddrinAttack::NearFoot);
  attack->CancelAttack();
  for (const auto& part : *other->Parts()) part->RigidBody->SetPosition(part->RigidBody->Position() - shift);
  Frames(101);
  // A target ahead, or behind by more than 0.1 (the fighter turns to it): the near leg leads.
  for (VeduvezBody* target : {dummy, other}) {
    ASSERT_TRUE(attack->TryAttack(*target));
    EXPECT_EQ(attack->LeadFoot(), VeduvezVeddrinAttack::NearFoot);
    EXPECT_EQ(attack->SupportFoot(), VeduvezVeddrinAttack::FarFoot);
    attack->CancelAttack();
    Frames(101);
  }
}

TEST_F(VeddrinWorld, ACrateInTheDashTakesTheBlowAndThePushAndNoSpinFollows) {
  Stage(-4, 6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Dashing, 2));
  VeduvezBody* crate = world->Spawn(Row("crate"), attack->FootPosition(attack->LeadFoot()) + attack->Direction() * 2);
  ASSERT_TRUE(crate && crate->Crate());
  const float before = crate->Crate()->Remaining();
  ASSERT_TRUE(RunUntil(*attack, P::Recovering, 1));
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 175, 0.01f);
  // min(mass 2, 5) x 7 = 14 along the dash.
  EXPECT_LT(VeduvezPart::RigidBodyOf(*crate)->Velocity().Length(), 14);
  EXPECT_GT(Vec2::Dot(VeduvezPart::RigidBodyOf(*crate)->Velocity(), attack->Direction()), 2);
  EXPECT_FALSE(attack->SpinResolved());
  RunOut(*attack, 2);
  EXPECT_TRUE(injuries[dummy].empty());
}

TEST_F(VeddrinWorld, InBattleACrateInTheDashTakesEightTimesTheBlowAndBreaks) {
  Stage(-4, 6);
  Battle();
  ASSERT_TRUE(attack->TryAttack(*dummy));
  ASSERT_TRUE(RunUntil(*attack, P::Dashing, 2));
  VeduvezBody* crate = world->Spawn(Row("crate"), attack->FootPosition(attack->LeadFoot()) + attack->Direction() * 2);
  ASSERT_TRUE(crate && crate->Crate());
  ASSERT_GT(crate->Crate()->Remaining(), 175);  // the blow of peace would leave it standing
  ASSERT_TRUE(RunUntil(*attack, P::Recovering, 1));
  EXPECT_TRUE(crate->Crate()->Broken());
}

TEST_F(VeddrinWorld, ACancelInFlightLeavesNoDriveNoModesAndNoEffect) {
  Stage(-4, 6);
  std::vector<bool> modes;
  for (int i = 0; i < 13; ++i) {
    modes.push_back(Piece(*fighter, i)->RigidBody->Continuous());
    Piece(*fighter, i)->RigidBody->SetContinuous(false);
  }
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_TRUE(Piece(*fighter, 12)->RigidBody->Continuous());
  ASSERT_TRUE(RunUntil(*attack, P::Dashing, 2));
  Frames(1);
  ASSERT_TRUE(attack->Visuals().Showing());
  attack->CancelAttack();
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_FALSE(attack->ControlsPose());
  EXPECT_FALSE(attack->SuppressesCollisionDamage());
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.001f);
  for (int i = 0; i < 13; ++i) EXPECT_FALSE(Piece(*fighter, i)->RigidBody->Continuous()) << i;
  EXPECT_FALSE(attack->Visuals().Showing());
  EXPECT_TRUE(Quiet(attack->Visuals()));
  Frames(10);
  EXPECT_TRUE(Quiet(attack->Visuals()));
  EXPECT_TRUE(injuries[dummy].empty());
}

TEST_F(VeddrinWorld, AFighterFacingLeftTakesTheMirrorImageOfThePose) {
  VeduvezBody* right = Stand(-40, "pirate_veddrin");
  VeduvezBody* rightDummy = Stand(-30);
  VeduvezBody* left = Stand(40, "pirate_veddrin");
  VeduvezBody* leftDummy = Stand(30);
  Frames(40);
  auto* a = AttackOf<VeduvezVeddrinAttack>(*right);
  auto* b = AttackOf<VeduvezVeddrinAttack>(*left);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(a->TryAttack(*rightDummy));
  ASSERT_TRUE(b->TryAttack(*leftDummy));
  EXPECT_EQ(b->Facing(), -1);
  EXPECT_EQ(a->LeadFoot(), b->LeadFoot());
  int done = 0;
  for (int step : {8, 20, 34}) {  // the crouch, the rise and the turn in the air
    for (; done < step; ++done) Frames(1);
    ASSERT_EQ(a->CurrentPhase(), b->CurrentPhase());
    const Vec2 ca = VeduvezPart::RigidBodyOf(*right)->Position(), cb = VeduvezPart::RigidBodyOf(*left)->Position();
    for (int i = 0; i < 13; ++i) {
      EXPECT_NEAR(a->Driver().MotionAngle(i), b->Driver().MotionAngle(i), 2.5f) << "piece " << i << " step " << step;
      const float ra = Piece(*right, i)->RigidBody->Rotation(), rb = Piece(*left, i)->RigidBody->Rotation();
      EXPECT_NEAR(VeduvezPoseDriver::Delta(ra, -rb), 0, 6) << "piece " << i << " step " << step;
      const Vec2 oa = Piece(*right, i)->RigidBody->Position() - ca, ob = Piece(*left, i)->RigidBody->Position() - cb;
      EXPECT_NEAR(oa.x, -ob.x, 0.08f) << "piece " << i << " step " << step;
      EXPECT_NEAR(oa.y, ob.y, 0.08f) << "piece " << i << " step " << step;
    }
  }
}

}  // namespace
}  // namespace attack_test
