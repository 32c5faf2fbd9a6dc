// Ystrel's weather attack: its phases and the three bolts on their steps, an
// enemy under all three injured and stunned once per bolt (also when a loose
// piece of it is where the bolt ends), an ally that stops a bolt unhurt while
// the enemy beside it is struck, a bolt with nothing below ending 7 under the
// cloud on a crate (60), a target lost while gathering (no bolts), lost
// footing, and a cancel by the life cycle that leaves no effect behind.
#include <cmath>
#include <string>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/VeduvezLightningStrikeVisuals.h"
#include "attacks/pirate/VeduvezPyrrhelVisuals.h"
#include "attacks/pirate/VeduvezStormCloudVisuals.h"
#include "attacks/pirate/VeduvezYstrelAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjurySpec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezCrate.h"
#include "support/ContentPacks.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Phase = VeduvezYstrelPhase;

struct WeatherWorld : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* dummy = nullptr;
  VeduvezYstrelAttack* attack = nullptr;
  std::vector<VeduvezInjurySpec> bolts;
  std::vector<bool> stunned;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"pirate_crew"});
  }
  void Place(float distance, Vec2 dummyAt = {NAN, NAN}) {
    fighter = Stand(-10, "pirate_ystrel");
    dummy = std::isfinite(dummyAt.x) ? world->Spawn(Row("vonnel_person"), dummyAt) : Stand(-10 + distance);
    ASSERT_TRUE(fighter && dummy);
    Frames(60);
    attack = dynamic_cast<VeduvezYstrelAttack*>(fighter->SpecialAttack());
    ASSERT_NE(attack, nullptr);
    Watch(*dummy, bolts);
  }
  void Watch(VeduvezBody& body, std::vector<VeduvezInjurySpec>& into) {
    body.Vitals()->PartInjured.Subscribe([this, &into](int, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      if (spec.Kind != VeduvezInjuryKind::Puncture || !spec.SpecialAttack) return;
      into.push_back(spec);
      stunned.push_back(false);
    });
  }
  void Clean() {
    world->Remove(fighter);
    if (dummy) world->Remove(dummy);
    Frames(40);
    bolts.clear();
    stunned.clear();
  }
  /// A loose piece of a body held still with its top just under `top`.
  static void Hold(VeduvezBody& body, int index, Vec2 top) {
    VeduvezPart* part = Piece(body, index);
    engine::RigidBody* rb = part->RigidBody.Get();
    rb->SetType(engine::BodyType::Kinematic);
    rb->SetVelocity({});
    rb->SetAngularVelocity(0);
    const engine::Rect b = part->Collider->Bounds();
    rb->SetPositionAndRotation(top - Vec2(0, b.height * 0.5f), 0);
  }
  static Vec2 Top(const VeduvezBody& body, int index) {
    const engine::Rect b = Piece(body, index)->Collider->Bounds();
    return {b.x + b.width * 0.5f, b.y + b.height};
  }
};

TEST_F(WeatherWorld, PhasesAndThreeBoltsOnTheirStepsEachStrikingTheEnemyOnce) {
  // Far enough that the enemy thrown by the bolts does not reach the fighter.
  Place(12);
  EXPECT_EQ(attack->TargetFailureMessage(), "特殊攻击 · 需站稳并保持施法手臂完整，选择存活敌方人物");
  ASSERT_TRUE(attack->TryAttack(*dummy));
  EXPECT_FALSE(attack->ControlsPose());
  EXPECT_FALSE(attack->SuppressesCollisionDamage());
  EXPECT_TRUE(attack->ControlsArm(5) && attack->ControlsArm(6) && !attack->ControlsArm(3));
  struct Step {
    int step;  // physics steps since the start
    Phase phase;
    int bolts;
  };
  // 0.55 s gathering (28 steps), the first bolt one step later, the others 16 steps apart, recovery 9 steps
  // after the third, Ready 20 steps after that.
  const Step timeline[] = {{1, Phase::Charging, 0},   {27, Phase::Charging, 0},   {28, Phase::Striking, 0},
                           {29, Phase::Striking, 1},  {44, Phase::Striking, 1},   {46, Phase::Striking, 2},
                           {60, Phase::Striking, 2},  {63, Phase::Striking, 3},   {75, Phase::Recovering, 3},
                           {100, Phase::Ready, 0}};
  int done = 0;
  for (const Step& s : timeline) {
    for (; done < s.step; ++done) {
      Frames(1);
      if (stunned.size() > 0 && !stunned.back()) stunned.back() = dummy->Person()->IsElectricallyStunned();
    }
    SCOPED_TRACE(s.step);
    EXPECT_EQ(attack->CurrentPhase(), s.phase);
    if (s.phase != Phase::Ready) {
      EXPECT_EQ(attack->StrikesFired(), s.bolts);
    }
    EXPECT_EQ(static_cast<int>(bolts.size()), s.phase == Phase::Ready ? 3 : s.bolts);
  }
  for (const VeduvezInjurySpec& b : bolts) {
    EXPECT_FLOAT_EQ(b.Amount, 40);
    EXPECT_NEAR(b.Direction.y, -1, 1e-6f);
  }
  // Each bolt stuns the struck enemy while it lives (the stun passes over the dead and the unconscious).
  ASSERT_EQ(stunned.size(), 3u);
  EXPECT_TRUE(stunned[0]);
  EXPECT_TRUE(stunned[1]);
  EXPECT_TRUE(stunned[2] || dummy->Person()->IsDead() || dummy->Person()->IsUnconscious());
  EXPECT_EQ(attack->Status(), "收招中");
  // Ready since about step 92: the 2 s cooldown runs from there.
  EXPECT_GT(attack->CooldownRemaining(), 1.75f);
  EXPECT_LE(attack->CooldownRemaining(), 2.0f);
  Clean();
}

TEST_F(WeatherWorld, EachBodyIsStruckOncePerBoltAndALoosePieceDoesNotSpareItsOwner) {
  // Whatever order the colliders under a bolt come in: a person is marked only through a piece that can
  // take the bolt (its severed forearm cannot), and once marked it is not struck again by that bolt.
  Place(6);
  dummy->Vitals()->Sever(6);
  Frames(20);
  ASSERT_FALSE(dummy->Vitals()->IsLinkedToBody(6));
  ASSERT_TRUE(attack->TryAttack(*dummy));
  engine::Collider* loose = Piece(*dummy, 6)->Collider.Get();
  engine::Collider* head = Piece(*dummy, 0)->Collider.Get();
  engine::Collider* chest = Piece(*dummy, 1)->Collider.Get();
  const Vec2 at = Top(*dummy, 0);
  struct Case {
    const char* what;
    std::vector<engine::Collider*> order;
  };
  const Case cases[] = {{"the loose piece first", {loose, head, chest}},
                        {"two linked pieces", {chest, head, loose}},
                        {"the same piece twice", {head, head}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bolts.clear();
    attack->StrikeAt(at, c.order);
    EXPECT_EQ(bolts.size(), 1u);
  }
  Clean();
}

TEST_F(WeatherWorld, AnAllyStopsTheBoltUnhurtAndTheEnemyBesideItIsStruck) {
  test_war::Referee* referee = test_war::Install(*world);
  referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.HasSide(); };
  referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* b) {
    const VeduvezCombatant* c = b ? b->Combat() : nullptr;
    return f.HasSide() && c && c->Faction().Team == f.Team;
  };
  Place(6);
  VeduvezBody* ally = Stand(2);
  Frames(30);
  std::vector<VeduvezInjurySpec> allyBolts;
  Watch(*ally, allyBolts);
  test_war::Enlist(*fighter)->Side = {referee->InstanceId(), 1, 0};
  test_war::Enlist(*ally)->Side = {referee->InstanceId(), 1, 0};
  test_war::Enlist(*dummy)->Side = {referee->InstanceId(), 1, 1};
  // The ally's loose forearm hangs over the enemy's head: every bolt ends on it.
  ally->Vitals()->Sever(6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  int onAlly = 0;
  for (int i = 0; i < 70; ++i) {
    Hold(*ally, 6, Top(*dummy, 0) + Vec2(0, 0.35f));
    Frames(1);
    if (attack->StrikesFired() > 0 && attack->Cloud()->GroundAt(0)) {
      const Vec2 end = attack->Cloud()->GroundAt(0)->Point;
      onAlly = end.y > Top(*dummy, 0).y + 0.2f ? 1 : onAlly;
    }
  }
  EXPECT_EQ(onAlly, 1);
  EXPECT_TRUE(allyBolts.empty());
  EXPECT_EQ(bolts.size(), 3u);
  test_war::Peace(*world);
  world->Remove(ally);
  Clean();
}

TEST_F(WeatherWorld, WithNothingBelowTheBoltEndsSevenUnderTheCloudOnACrate) {
  // The target stands on a high ledge; once the bolts begin the ledge and the target go away and the
  // remaining bolts fall on the last aim point: 7 under the cloud, where a crate hangs.
  engine::SceneObject* ledge = engine::SceneObject::Create("Ledge");
  ledge->SetPosition(Vec2(0, 9));
  ledge->AddComponent<engine::BoxCollider>()->SetSize({3, 0.4f});
  Place(0, {0, 11.8f});
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(29);
  ASSERT_EQ(attack->StrikesFired(), 1);
  const Vec2 cloud = attack->CloudPoint();
  world->Remove(dummy);
  dummy = nullptr;
  engine::Destroy(ledge);
  VeduvezBody* crate = world->Spawn(Row("crate"), cloud - Vec2(0, 8));
  ASSERT_TRUE(crate && crate->Crate());
  // Held with its top 0.15 under the bolt's end, within the 0.6 it strikes.
  engine::RigidBody* box = VeduvezPart::RigidBodyOf(*crate);
  box->SetType(engine::BodyType::Kinematic);
  const float half = VeduvezPart::ColliderOf(*crate)->Bounds().height * 0.5f;
  box->SetPositionAndRotation({cloud.x, cloud.y - 7.15f - half}, 0);
  const float before = crate->Crate()->Remaining();
  Frames(17);
  ASSERT_EQ(attack->StrikesFired(), 2);
  const VeduvezStormCloudVisuals::Ground* flash = attack->Cloud()->GroundAt(1);
  ASSERT_TRUE(flash);
  EXPECT_NEAR(flash->Point.x, cloud.x, 0.01f);
  EXPECT_NEAR(flash->Point.y, cloud.y - 7, 0.01f);
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 60, 0.01f);
  world->Remove(crate);
  Clean();
}

TEST_F(WeatherWorld, ATargetLostWhileGatheringEndsItWithoutBoltsAndLostFootingCancels) {
  Place(6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(10);
  world->Remove(dummy);
  dummy = nullptr;
  Frames(1);
  EXPECT_EQ(attack->CurrentPhase(), Phase::Recovering);
  Frames(25);
  EXPECT_EQ(attack->CurrentPhase(), Phase::Ready);
  EXPECT_EQ(attack->StrikesFired(), 0);
  Clean();
  // Knocked off the ground while gathering: the attack is lost at once and cools down.
  Place(6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(10);
  for (const auto& ref : *fighter->Parts())
    if (VeduvezPart* p = ref.Get()) p->RigidBody->SetPosition(p->RigidBody->Position() + Vec2(0, 4));
  Frames(2);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
  EXPECT_TRUE(bolts.empty());
  Clean();
}

TEST_F(WeatherWorld, ACancelMidAttackLeavesNoEffectBehind) {
  Place(6);
  ASSERT_TRUE(attack->TryAttack(*dummy));
  Frames(40);  // striking: a bolt has fallen, the cloud rains, the staff glows
  ASSERT_EQ(attack->CurrentPhase(), Phase::Striking);
  ASSERT_TRUE(attack->Cloud()->Visible() && attack->Staff()->Visible());
  ASSERT_GT(attack->Lightning()->ActiveBolts(), 0);
  attack->SetEnabled(false);
  EXPECT_FALSE(attack->IsBusy());
  EXPECT_NEAR(attack->CooldownRemaining(), 2, 0.05f);
  EXPECT_FALSE(attack->Cloud()->Visible());
  EXPECT_FALSE(attack->Cloud()->Mass()->Enabled());
  EXPECT_EQ(attack->Cloud()->ActiveStreaks() + attack->Cloud()->ActiveGrounds(), 0);
  EXPECT_FALSE(attack->Staff()->Visible());
  EXPECT_FALSE(attack->Staff()->RodRenderer()->Enabled());
  EXPECT_FALSE(attack->Lightning()->Visible());
  EXPECT_EQ(attack->Lightning()->ActiveBolts(), 0);
  // Nothing comes back while it stays disabled.
  Frames(30);
  EXPECT_FALSE(attack->Staff()->RodRenderer()->Enabled());
  EXPECT_EQ(bolts.size(), 1u);
  Clean();
}

}  // namespace
}  // namespace attack_test
