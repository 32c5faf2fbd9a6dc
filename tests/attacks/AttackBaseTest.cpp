// The base every special attack shares: the contact filter and skip rule of
// its casts, the ground-support test, the battle-target test, and the life
// cycle (disabled, focus, pause, destroyed, stunned, grabbed, killed).
#include "attacks/AttackFixture.h"

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezWarReferee.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;

/// Crushes the head: the person dies of it.
void Kill(VeduvezBody& person) {
  // Part 0 is the head, and the blow is placed at its current position, so the body must already
  // have its parts.
  const Vec2 head = (*person.Parts())[0]->RigidBody->Position();
  person.Vitals()->Injure(0, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, 5000, head, {1, 0}, 1));
  // A fatal assertion in a helper leaves only the helper: the calling test is marked failed but
  // runs on.
  ASSERT_TRUE(person.Person()->IsDead());
}

// The referee's answers are swapped between calls on one attack, so the filter has to ask afresh
// each time it is built.
TEST_F(AttackWorld, TheFilterLeavesOutTriggersAndOnlyInBattleTheOwnSidesLayer) {
  VeduvezBody* fighter = Stand(0);
  PoseAttack* attack = GivePoseAttack(*fighter);
  test_war::Referee* referee = test_war::Install(*world);
  struct Case {
    int team;
    bool fighting;
    uint32_t mask;
  };
  // Each battle mask lacks a single bit: 0xEFFFFFFF clears bit 28 for team 0 and 0xDFFFFFFF clears
  // bit 29 for team 1. In peace no bit is cleared, whether the fighter has a team or not.
  for (const Case& c : {Case{0, false, 0xFFFFFFFFu}, Case{0, true, 0xEFFFFFFFu}, Case{1, true, 0xDFFFFFFFu},
                        Case{-1, false, 0xFFFFFFFFu}}) {
    // Copied so that the stored lambda owns its value. It stays installed after the loop, when c
    // no longer exists, and the filter is built once more below.
    const bool fighting = c.fighting;
    referee->Answer.Fighting = [fighting](const VeduvezBattleFaction&) { return fighting; };
    const engine::QueryFilter f = attack->CreateAttackFilter(VeduvezBattleFaction{7, 1, c.team});
    EXPECT_EQ(f.layerMask, c.mask) << "team " << c.team << (fighting ? " fighting" : " in peace");
    EXPECT_FALSE(f.includeTriggers);
  }
  // The mask is the referee's to give.
  referee->Answer.SpecialAttackMask = [](const VeduvezBattleFaction&) { return 0x00F0FFFFu; };
  EXPECT_EQ(attack->CreateAttackFilter(VeduvezBattleFaction{7, 1, 0}).layerMask, 0x00F0FFFFu);
}

TEST_F(AttackWorld, ContactsWithTheOwnBodyItsGearAndInBattleFriendsAreSkipped) {
  VeduvezBody* fighter = Stand(0);
  VeduvezBody* other = Stand(3);
  PoseAttack* attack = GivePoseAttack(*fighter);
  VeduvezBody* helmet = world->SpawnEquipped(Row("medieval_helmet"), fighter);
  ASSERT_TRUE(helmet && helmet->Primary());
  // Something parented under the fighter that is no piece of it.
  auto* carried = engine::SceneObject::Create("Carried", Piece(*fighter, 6)->OwnerPtr())->AddComponent<engine::CircleCollider>();
  auto* trigger = engine::SceneObject::Create("Trigger")->AddComponent<engine::CircleCollider>();
  trigger->SetTrigger(true);
  auto* off = engine::SceneObject::Create("Switched off")->AddComponent<engine::CircleCollider>();
  off->SetEnabled(false);
  Frames(1);
  const VeduvezBattleFaction blue{9, 1, 0};
  test_war::Referee* referee = test_war::Install(*world);
  // The referee's lambdas hold these by reference, so the loop below changes the answers just by
  // assigning them.
  bool fighting = false, friendly = false;
  referee->Answer.Fighting = [&](const VeduvezBattleFaction&) { return fighting; };
  referee->Answer.Friendly = [&](const VeduvezBattleFaction&, const VeduvezBody* b) { return friendly && b == other; };
  struct Case {
    const char* what;
    engine::Collider* collider;
    bool fighting, friendly, skipped;
  };
  // The friendly flag counts only while fighting: the same chest is hit in peace even when the
  // referee calls its owner a friend, and skipped once the battle is on.
  const Case cases[] = {
      {"own forearm", Piece(*fighter, 6)->Collider.Get(), false, false, true},
      {"own worn helmet", helmet->Primary()->Collider.Get(), false, false, true},
      {"an object under the fighter", carried, false, false, true},
      {"a trigger", trigger, false, false, true},
      {"a disabled collider", off, false, false, true},
      {"nothing", nullptr, false, false, true},
      {"another person in peace", Piece(*other, 1)->Collider.Get(), false, false, false},
      {"a friend named so in peace", Piece(*other, 1)->Collider.Get(), false, true, false},
      {"a friend in battle", Piece(*other, 1)->Collider.Get(), true, true, true},
      {"an enemy in battle", Piece(*other, 1)->Collider.Get(), true, false, false},
      {"the ground", ground->GetComponent<engine::BoxCollider>(), true, false, false},
  };
  for (const Case& c : cases) {
    fighting = c.fighting;
    friendly = c.friendly;
    EXPECT_EQ(attack->IgnoreAttackContact(c.collider, blue), c.skipped) << c.what;
  }
}

TEST_F(AttackWorld, OnlyTheGroundUnderAShapeCountsAsSupport) {
  VeduvezBody* fighter = Stand(0);
  VeduvezBody* lying = world->Spawn(Row("vonnel_person"), {20, 2.6f});
  PoseAttack* attack = GivePoseAttack(*fighter);
  // Gives both bodies time to come to rest before the ground is probed.
  Frames(60);
  engine::RaycastHit hits[8];
  // Picks the ground out of whatever the cast meets, as other colliders may be hit first. An empty
  // hit means the ground was not among them.
  auto castDown = [&](Vec2 from, float radius) {
    const int n = engine::Physics::CircleCast(from, radius, {0, -1}, 0.05f, engine::QueryFilter::Solid(), hits);
    for (int i = 0; i < n; ++i)
      if (hits[i].collider == ground->GetComponent<engine::BoxCollider>()) return hits[i];
    return engine::RaycastHit{};
  };
  // The circle's lowest point is at y = 0.3 - 0.3 = 0, and the cast reaches only 0.05 further
  // down, so this is a hit at close contact.
  const engine::RaycastHit floor = castDown({-10, 0.3f}, 0.3f);
  ASSERT_NE(floor.collider, nullptr);
  struct Case {
    const char* what;
    Vec2 motion;
    bool settling, support;
  };
  // Motion decides along with the surface. A slight downward part, -0.05, is support only while
  // settling, but a straight fall of -0.3 is a real impact and is not excused even then.
  for (const Case& c : {Case{"sliding along", {1, 0}, false, true}, Case{"rising off it", {0.2f, 0.3f}, false, true},
                        Case{"pressing down", {1, -0.05f}, false, false}, Case{"settling", {1, -0.05f}, true, true},
                        Case{"falling onto it", {0, -0.3f}, true, false}})
    EXPECT_EQ(attack->IsSupportingContact(floor, {-10, 0.3f}, 0.3f, c.motion, c.settling), c.support) << c.what;
  // A person's limb is never ground, however it faces.
  engine::RaycastHit limb = floor;
  // Everything but the collider is kept from the floor hit, and settling is true, so only the limb
  // itself can cause the refusal.
  limb.collider = Piece(*lying, 3)->Collider.Get();
  EXPECT_FALSE(attack->IsSupportingContact(limb, {20, 0.3f}, 0.3f, {1, 0}, true));
  // A hit a little way off with a steep normal is a wall, not ground.
  engine::RaycastHit steep = floor;
  // The normal (0.9, 0.43) leans about 64 degrees from upright, so the surface is closer to a wall
  // than a floor.
  steep.distance = 0.03f;
  steep.normal = Vec2(0.9f, 0.43f);
  EXPECT_FALSE(attack->IsSupportingContact(steep, {-10, 0.3f}, 0.3f, {1, 0}, false));
}

// Each rejected body fails for one reason of its own, so a broken check shows up under its own
// label.
TEST_F(AttackWorld, BattleTargetsAreOtherLivingStandingPeople) {
  VeduvezBody* fighter = Stand(0);
  PoseAttack* attack = GivePoseAttack(*fighter);
  VeduvezBody* living = Stand(3);
  VeduvezBody* dead = Stand(6);
  VeduvezBody* offCollider = Stand(9);
  VeduvezBody* unsimulated = Stand(12);
  VeduvezBody* crate = world->Spawn(Row("crate"), {15, 1});
  // The bodies are stepped before one is killed and two are switched off, and once more
  // afterwards, so the attack judges them in a world that has taken in the changes.
  Frames(2);
  Kill(*dead);
  VeduvezPart::ColliderOf(*offCollider)->SetEnabled(false);
  VeduvezPart::RigidBodyOf(*unsimulated)->SetSimulated(false);
  Frames(1);
  struct Case {
    const char* what;
    VeduvezBody* body;
    bool target;
  };
  for (const Case& c : {Case{"a living person", living, true}, Case{"itself", fighter, false}, Case{"the dead", dead, false},
                        Case{"a disabled chest", offCollider, false}, Case{"a chest out of the simulation", unsimulated, false},
                        Case{"a crate", crate, false}, Case{"nobody", nullptr, false}})
    EXPECT_EQ(attack->CanBattleTarget(c.body), c.target) << c.what;
}

/// A started pose attack on a fighter next to a target, its pieces switched to continuous sweeps.
struct RunningAttack : AttackWorld {
  VeduvezBody* fighter = nullptr;
  VeduvezBody* target = nullptr;
  PoseAttack* attack = nullptr;
  void SetUp() override {
    // The base must come first: the fighters are placed in the world it sets up.
    AttackWorld::SetUp();
    fighter = Stand(0);
    target = Stand(4);
    Frames(60);
    attack = GivePoseAttack(*fighter);
    attack->Pose = {10, -10, 8, 40, 100, 10, 100, 35, -60, 25, 25, -50, 25};
    // One piece sweeps only against static ground before the attack: the attack sweeps it always, then gives it back.
    Piece(*fighter, 3)->RigidBody->SetContinuous(false);
    // Recorded after piece 3 is changed and before the attack starts. Taken any later, it would
    // hold the attack's own sweep modes and the check for their return would prove nothing.
    for (const auto& p : *fighter->Parts()) before.push_back(p->RigidBody->Continuous());
    ASSERT_TRUE(attack->TryAttack(*target));
    Frames(5);
    ASSERT_TRUE(attack->IsBusy());
    ASSERT_TRUE(Piece(*fighter, 3)->RigidBody->Continuous());
  }
  // Indexed like the fighter's Parts(), so the list must not change between SetUp and the check.
  std::vector<bool> before;
  /// Ended, braked and cooling, its pieces back on their own sweep mode, the body the controller's again.
  void ExpectEndedCleanly(const char* how) {
    // Call this right after the end: the cooldown may differ from its full length by no more than
    // 0.1 seconds.
    EXPECT_FALSE(attack->IsBusy()) << how;
    EXPECT_FALSE(attack->ControlsPose()) << how;
    EXPECT_FALSE(attack->SuppressesCollisionDamage()) << how;
    EXPECT_NEAR(attack->CooldownRemaining(), VeduvezCharacterAttack::SpecialAttackCooldownSeconds, 0.1f) << how;
    for (size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ((*fighter->Parts())[i]->RigidBody->Continuous(), before[i]) << how << ": piece " << i;
  }
};

TEST_F(RunningAttack, AStunEndsTheAttackAtOnce) {
  // No frame is stepped before the check, so the attack has to end inside this call, unlike the
  // grab and the death, which are given one frame.
  fighter->Person()->ApplyElectricalStagger(0.5f);
  ExpectEndedCleanly("stunned");
  // The stun takes the body: the attack drives nothing more and cannot start again while it lasts.
  EXPECT_FALSE(attack->CanStart());
}

TEST_F(RunningAttack, GrabbingOrKillingTheFighterEndsItInTheNextStep) {
  fighter->Person()->SetGrabbed(true);
  Frames(1);
  ExpectEndedCleanly("grabbed");
  // The label reads "cooling down, 2 seconds".
  EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒");
}

TEST_F(RunningAttack, DeathEndsIt) {
  Kill(*fighter);
  Frames(1);
  ExpectEndedCleanly("killed");
  EXPECT_EQ(attack->AvailabilityMessage(), "特殊攻击 · 冷却 2 秒");
}

TEST_F(RunningAttack, DisablingCancelsAndHidesTheEffectsAndReEnablingLeavesItIdle) {
  // Cleanup must be complete when SetEnabled returns, as no frame runs in between. Enabling again
  // must not resume the cancelled attack.
  attack->SetEnabled(false);
  ExpectEndedCleanly("disabled");
  EXPECT_EQ(attack->Log->Cleared, 1);
  attack->SetEnabled(true);
  Frames(2);
  EXPECT_FALSE(attack->IsBusy());
}

TEST_F(RunningAttack, FocusLossAndPauseCancelButRegainingThemDoesNothing) {
  attack->OnApplicationFocus(false);
  ExpectEndedCleanly("focus lost");
  const int cleared = attack->Log->Cleared;
  // Taken just after the end, when the cooldown is nearly full. A restart by the later pause would
  // bring it back to about this value and fail the last check.
  const float cooldown = attack->CooldownRemaining();
  attack->OnApplicationFocus(true);
  attack->OnApplicationPause(false);
  EXPECT_EQ(attack->Log->Cleared, cleared);
  // Losing focus while idle only hides the effects; the cooldown is not restarted.
  Frames(10);
  attack->OnApplicationPause(true);
  EXPECT_EQ(attack->Log->Cleared, cleared + 1);
  EXPECT_LT(attack->CooldownRemaining(), cooldown - 0.15f);
}

TEST_F(RunningAttack, TheButtonReadsTwoSecondsLeftRightAfterAFinishAtAnyMoment) {
  // The scaled clock's rounding must not show a third second on the frame the attack ends.
  for (int frame = 0; frame < 240; ++frame) {
    // The attack is started only once, in SetUp, so from the second pass on Finish meets one that
    // has already ended, and the label must still read two seconds.
    Frames(1);
    attack->Finish();
    EXPECT_LE(attack->CooldownRemaining(), VeduvezCharacterAttack::SpecialAttackCooldownSeconds) << frame;
    EXPECT_EQ(attack->ControlStatus(), "冷却 2 秒") << frame;
  }
}

TEST_F(RunningAttack, RemovingTheFighterCancelsThenReleasesTheEffects) {
  // Shares ownership of the tally, which can then be read after the attack is gone. The fighter
  // and attack pointers must not be used once the fighter is removed.
  const std::shared_ptr<PoseAttack::Tally> log = attack->Log;
  world->Remove(fighter);
  Frames(1);
  // Exactly one each: the running attack is cancelled once and its effects are released once, with
  // no second round during teardown.
  EXPECT_EQ(log->CancelledBusy, 1);
  EXPECT_EQ(log->Released, 1);
}

}  // namespace
}  // namespace attack_test
