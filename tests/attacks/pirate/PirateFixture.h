#pragma once
// One pirate-crew fighter against standing dummies on the attack fixture's
// floor: the special-attack injuries each dummy took (their amounts in order),
// a clock of 0.02 s steps, the phases an attack went through with the time each
// began and its status texts, and a reset between the cases of a table.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/VeduvezPoseDriver.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "engine/core/SceneObject.h"
#include "support/ContentPacks.h"

namespace attack_test {

template <class Attack>
struct FighterWorld : AttackWorld {
  using Phase = typename Attack::Phase;
  const char* fighterId = "";
  VeduvezBody* fighter = nullptr;
  Attack* attack = nullptr;
  /// Special-attack injuries by victim.
  std::map<const VeduvezBody*, std::vector<float>> blows;
  std::vector<VeduvezBody*> placed;
  std::vector<engine::SceneObject*> extras;
  float clock = 0;

  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"pirate_crew"});
  }
  VeduvezBody* Dummy(float x) {
    VeduvezBody* d = Stand(x);
    placed.push_back(d);
    d->Vitals()->PartInjured.Subscribe([this, d](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.SpecialAttack) blows[d].push_back(spec.Amount);
    });
    return d;
  }
  void PlaceFighter(float x) {
    fighter = Stand(x, fighterId);
    ASSERT_TRUE(fighter);
    placed.push_back(fighter);
    attack = dynamic_cast<Attack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr);
  }
  void Start(VeduvezBody& target) {
    ASSERT_TRUE(attack->TryAttack(target));
    clock = 0;
  }
  void Step() {
    Frames(1);
    clock += 0.02f;
  }
  /// Steps until the phase is reached (true) or the time runs out.
  bool StepUntil(Phase phase, float limit = 4) {
    while (attack->CurrentPhase() != phase && clock < limit) Step();
    return attack->CurrentPhase() == phase;
  }
  /// Runs the started attack to its end: each phase entered with the time it began, and each status text.
  std::vector<std::pair<Phase, float>> RunPhases(std::map<Phase, std::string>& statuses, float limit = 8) {
    std::vector<std::pair<Phase, float>> seen{{attack->CurrentPhase(), clock}};
    statuses[attack->CurrentPhase()] = attack->Status();
    while (attack->IsBusy() && clock < limit) {
      Step();
      if (attack->CurrentPhase() == seen.back().first) continue;
      seen.emplace_back(attack->CurrentPhase(), clock);
      if (attack->IsBusy()) statuses[attack->CurrentPhase()] = attack->Status();
    }
    return seen;
  }
  /// Two fighters in mirrored places attack mirrored dummies, one rightward and one leftward; after
  /// `seconds` each piece of the left one is the mirror image of the right one's about its chest, and
  /// the drivers' angles (kept facing right) agree. Returns the two attacks (right, left).
  std::pair<Attack*, Attack*> ExpectMirroredAfter(float seconds, Phase phase) {
    PlaceFighter(-10);
    VeduvezBody* right = fighter;
    Attack* rightAttack = attack;
    PlaceFighter(10);
    VeduvezBody* left = fighter;
    Attack* leftAttack = attack;
    VeduvezBody* a = Dummy(-4);
    VeduvezBody* b = Dummy(4);
    EXPECT_TRUE(left->Person()->Flip());
    Frames(60);
    EXPECT_TRUE(rightAttack->TryAttack(*a));
    EXPECT_TRUE(leftAttack->TryAttack(*b));
    Frames(static_cast<int>(std::lround(seconds / 0.02f)));
    EXPECT_EQ(rightAttack->CurrentPhase(), phase);
    EXPECT_EQ(leftAttack->CurrentPhase(), phase);
    const engine::Vec2 rc = VeduvezPart::RigidBodyOf(*right)->Position(), lc = VeduvezPart::RigidBodyOf(*left)->Position();
    for (int i = 0; i < 13; ++i) {
      const engine::RigidBody* r = Piece(*right, i)->RigidBody.Get();
      const engine::RigidBody* l = Piece(*left, i)->RigidBody.Get();
      EXPECT_NEAR(VeduvezPoseDriver::Delta(-r->Rotation(), l->Rotation()), 0, 4) << "piece " << i;
      const engine::Vec2 ro = r->Position() - rc, lo = l->Position() - lc;
      EXPECT_NEAR(ro.x, -lo.x, 0.08f) << "piece " << i;
      EXPECT_NEAR(ro.y, lo.y, 0.08f) << "piece " << i;
      EXPECT_NEAR(rightAttack->Driver().MotionAngle(i), leftAttack->Driver().MotionAngle(i), 1.5f) << "piece " << i;
    }
    return {rightAttack, leftAttack};
  }
  void Reset() {
    for (VeduvezBody* b : placed) world->Remove(b);
    for (engine::SceneObject* o : extras) engine::Destroy(o);
    placed.clear();
    extras.clear();
    blows.clear();
    Frames(2);
  }
};

}  // namespace attack_test
