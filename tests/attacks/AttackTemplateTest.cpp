// The attack template through a small attack of two phases (a crouch, then a
// flight up and back): what a start checks and leaves alone when it refuses,
// the turn toward the target, the table's cancel, brake and cooldown, and the
// side captured at the start.
#include "attacks/AttackFixture.h"

#include "attacks/VeduvezAttackTemplate.h"
#include "body/VeduvezCharacterVitals.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using T = VeduvezAttackTemplate;

// Runs a minimal attack inside a simulated world so that the rules tested are the template's and
// hardly its own. A test stands bodies, steps frames until they have settled, attaches the attack
// through Give with a table it may have altered, and calls TryAttack. A successful start enters
// the crouch, and from then on FixedUpdate picks a velocity by phase and hands it to the pose
// driver. The hooks do little but count into Log, so a test reads from the counters what the
// template called and how often.
enum class HopPhase { Ready = 0, Crouch = 1, Fly = 2 };

/// Crouches 0.1 s, then flies up and back under the pose driver; the table is the test's.
class HopAttack : public VeduvezPhasedAttack<HopPhase> {
 public:
  const char* TypeName() const override { return "HopAttack"; }
  struct Tally {
    int Started = 0, Cleared = 0, Released = 0, CancelledRunning = 0, CancelledIdle = 0, Finished = 0;
  };
  std::shared_ptr<Tally> Log = std::make_shared<Tally>();
  // Returned by RefusalLimit, so a test can move a standing target in or out of reach by changing
  // this number alone.
  float limit = 6;

  static T::Variant Table() {
    T::Variant v;
    // Piece 3 is in neither list: losing it must not stop a start, and a running attack does not
    // claim it as an arm.
    v.RequiredPieces = Pieces({1, 5, 6});
    v.ArmPieces = Pieces({5, 6});
    v.RefuseBy = Refusal::Distance;
    v.RefusalText = "特殊攻击 · 目标超出射程";
    v.FailureText = "测试 · 选择其他目标";
    v.Brakes = true;
    v.BrakeSpeed = 4;
    v.BrakeSpin = 0.3f;
    return v;
  }
  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout, const T::Variant& v) {
    InitializeTemplate(owner, std::move(layout), v, PoseAttack::DashTuning(), {0.24f, 0.42f, 0.15f, 0.35f, 0.12f});
  }

  std::string Status() const override { return "测试"; }
  void FixedUpdate() override {
    float dt = 0;
    if (!OpenStep(dt)) return;
    VeduvezPoseDriver::Step step;
    if (CurrentPhase() == Phase::Crouch) {
      // Charging and planting last only while the driver still finds the launch ground under the
      // body, so the value is read afresh on each crouch step.
      step.Charging = step.Plant = driver_.HasLaunchSupport(*OwnerBody());
      step.Velocity = driver_.ChargeVelocity(*OwnerBody(), step.Charging);
      step.GravityShare = 1;
      // The step is already filled in with crouch values here, so this tick still drives the
      // crouch and the flight velocity first applies on the next one.
      if (Age() >= 0.1f) EnterPhase(Phase::Fly);
    } else {
      // Facing right (1) this is (-3, 6), facing left (-1) it is (3, 6), so the flight goes
      // backward on both sides. Its speed is about 6.7, well above the table's brake speed of 4,
      // which gives a cancel in flight something to brake.
      step.Velocity = {-3 * Facing(), 6};
      step.GravityShare = 1;
    }
    driver_.Drive(*OwnerBody(), Facing(), dt, step, [](int) { return 0.0f; });
  }

  using T::Filter;
  using T::HasSavedCollisionModes;
  using T::Ignore;
  using T::TargetValid;

 protected:
  void OnStart() override {
    ++Log->Started;
    EnterPhase(Phase::Crouch);
  }
  float RefusalLimit() const override { return limit; }
  void OnCancelRunning() override { ++Log->CancelledRunning; }
  void OnCancelIdle() override { ++Log->CancelledIdle; }
  void OnFinish() override { ++Log->Finished; }
  void ClearVisuals() override { ++Log->Cleared; }
  void ReleaseVisuals() override { ++Log->Released; }
};

struct TemplateWorld : AttackWorld {
  HopAttack* Give(VeduvezBody& person, const T::Variant& v = HopAttack::Table()) {
    auto layout = VeduvezObjectCatalog::CharacterLayout(person.DefinitionIndex);
    auto* made = VeduvezAttacks::Attach(person, [&](engine::SceneObject& o) -> VeduvezCharacterAttackBase* {
      auto* a = o.AddComponent<HopAttack>();
      a->Initialize(person, layout, v);
      return a;
    });
    made->SetWorld(engine::Ref<VeduvezObjectWorld>(world));
    // The cast relies on Attach handing back the component made in the lambda above, which is a
    // HopAttack.
    return static_cast<HopAttack*>(made);
  }
  static float Chest(const VeduvezBody& b) { return Piece(b, 1)->RigidBody->Position().x; }
};

TEST_F(TemplateWorld, ASeveredRequiredPieceStopsTheStartAndTheBattleUse) {
  struct Case {
    // -1 severs nothing and serves as the control case.
    int severed;
    bool usable;
  };
  for (const Case& c : {Case{-1, true}, Case{3, true}, Case{5, false}, Case{6, false}}) {
    world->Clear();
    VeduvezBody* fighter = Stand(0);
    VeduvezBody* target = Stand(4);
    Frames(40);
    HopAttack* a = Give(*fighter);
    if (c.severed >= 0) fighter->Vitals()->Sever(c.severed);
    Frames(2);
    EXPECT_EQ(a->CanStart(), c.usable) << c.severed;
    EXPECT_EQ(a->BattleCapable(), c.usable) << c.severed;
    EXPECT_EQ(a->TryAttack(*target), c.usable) << c.severed;
    // Read after TryAttack on purpose: the arm is claimed by a running attack, so it follows
    // whether the start succeeded.
    EXPECT_EQ(a->ControlsArm(5), c.usable) << c.severed;
    EXPECT_FALSE(a->ControlsArm(3));
  }
}

TEST_F(TemplateWorld, TheFighterTurnsOnlyForATargetMoreThanATenthToTheSideBehind) {
  struct Case {
    float dx;
    bool facesRight;
  };
  // The pair -0.05 and -0.3 brackets the threshold of a tenth: both lie behind a fighter facing
  // right, but the first is too slight to turn for.
  for (const Case& c : {Case{3, true}, Case{0.05f, true}, Case{-0.05f, true}, Case{-0.3f, false}, Case{-3, false}}) {
    world->Clear();
    VeduvezBody* fighter = Stand(0);
    Frames(40);
    ASSERT_TRUE(fighter->Person()->FacingRight());
    // A target straight above is put on a shelf so that it stays there while the start is tried.
    auto* shelf = engine::SceneObject::Create("Shelf");
    shelf->SetPosition(Vec2(Chest(*fighter) + c.dx, 4.5f));
    shelf->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.2f});
    // A body's chest need not lie at its spawn x. This probe, spawned far off at x = 30, measures
    // the difference, which is then subtracted so that the target's chest lands at the wanted dx.
    VeduvezBody* probe = world->Spawn(Row("vonnel_person"), {30, 7.3f});
    const float offset = Chest(*probe) - 30;
    VeduvezBody* target = world->Spawn(Row("vonnel_person"), {Chest(*fighter) + c.dx - offset, 7.3f});
    Frames(2);
    HopAttack* a = Give(*fighter);
    const float dx = Chest(*target) - Chest(*fighter);
    // The tolerance is smaller than the smallest offset, 0.05, so a case cannot slip to the other
    // side: -0.05 stays between -0.08 and -0.02, still within a tenth.
    ASSERT_NEAR(dx, c.dx, 0.03f);
    ASSERT_TRUE(a->TryAttack(*target)) << c.dx;
    EXPECT_EQ(fighter->Person()->FacingRight(), c.facesRight) << c.dx;
    EXPECT_EQ(a->Facing(), c.facesRight ? 1 : -1) << c.dx;
    EXPECT_NEAR(a->Direction().Length(), 1, 1e-4f);
    a->CancelAttack();
    // The shelf was created directly and not spawned through the world, so the test removes it
    // itself before the next case.
    engine::Destroy(shelf);
  }
}

TEST_F(TemplateWorld, ARefusedTurnOrRefusalLeavesTheAttackAsItWas) {
  VeduvezBody* fighter = Stand(0);
  // Four units away is within the limit of 6, so distance cannot be what refuses this target; it
  // has to be the turn.
  VeduvezBody* behind = Stand(-4);
  VeduvezBody* far = Stand(12);
  Frames(40);
  HopAttack* a = Give(*fighter);
  const float x0 = Chest(*fighter);
  // Another attack linked to the person and busy: the person refuses to turn.
  test_war::Attack* busy = test_war::GiveAttack(*fighter);
  busy->Busy = true;
  EXPECT_FALSE(a->TryAttack(*behind));
  busy->Busy = false;
  // Too far: the range refusal leaves its reason and nothing else.
  EXPECT_FALSE(a->TryAttack(*far));
  EXPECT_EQ(a->TargetFailureMessage(), "特殊攻击 · 目标超出射程");
  // Checked right after the refusals and again one frame later, so a leftover that shows its
  // effect in a simulation step is caught too.
  for (int k = 0; k < 2; ++k) {
    EXPECT_FALSE(a->IsBusy());
    EXPECT_TRUE(fighter->Person()->FacingRight());
    EXPECT_EQ(a->Target(), nullptr);
    EXPECT_FALSE(a->HasSavedCollisionModes());
    EXPECT_EQ(a->LaunchSupport(), nullptr);
    EXPECT_EQ(a->CooldownRemaining(), 0);
    EXPECT_EQ(a->Log->Started, 0);
    EXPECT_EQ(a->Log->Cleared, 0);
    EXPECT_NEAR(Chest(*fighter), x0, 0.02f);
    Frames(1);
  }
  // The next start clears the reason.
  a->limit = 30;
  ASSERT_TRUE(a->TryAttack(*far));
  EXPECT_FALSE(a->TargetFailure().has_value());
  // With no refusal stored, the message falls back to the table's FailureText.
  EXPECT_EQ(a->TargetFailureMessage(), "测试 · 选择其他目标");
  EXPECT_EQ(a->BattleRange(), 30);
}

TEST_F(TemplateWorld, ATargetAtTheLimitIsAcceptedAndOneJustBeyondRefused) {
  VeduvezBody* fighter = Stand(0);
  VeduvezBody* target = Stand(5);
  Frames(40);
  HopAttack* a = Give(*fighter);
  // The full distance between the chests, not just its horizontal part. No frame runs between this
  // and the two tries, so the bodies cannot drift across the narrow margins.
  const float d = (Piece(*target, 1)->RigidBody->Position() - Piece(*fighter, 1)->RigidBody->Position()).Length();
  a->limit = d - 0.01f;
  EXPECT_FALSE(a->TryAttack(*target));
  a->limit = d + 0.001f;
  EXPECT_TRUE(a->TryAttack(*target));
  // A height refusal looks only at the vertical offset.
  world->Clear();
  VeduvezBody* low = Stand(0);
  VeduvezBody* level = Stand(20);
  Frames(40);
  T::Variant v = HopAttack::Table();
  v.RefuseBy = T::Refusal::Height;
  v.RefusalText = "特殊攻击 · 目标高度超出出拳范围";
  HopAttack* h = Give(*low, v);
  // The target stands 20 units away at the same level, so half a unit of height accepts it where a
  // distance limit would refuse.
  h->limit = 0.5f;
  EXPECT_TRUE(h->TryAttack(*level));
  // A height limit puts no bound on the distance, so the range reported for battle is infinite.
  EXPECT_TRUE(std::isinf(h->BattleRange()));
}

TEST_F(TemplateWorld, CancellingFollowsTheTable) {
  struct Case {
    const char* what;
    T::CancelVisuals clears;
    float cooldown;
    // Expected ClearVisuals calls from a cancel while idle and from one while running.
    int idleClears, busyClears;
  };
  const Case cases[] = {
      {"always clears, 2 s", T::CancelVisuals::Always, 2, 1, 1},
      {"clears only when busy, 0.8 s", T::CancelVisuals::WhenBusy, 0.8f, 0, 1},
      {"never clears", T::CancelVisuals::Never, 2, 0, 0},
  };
  for (const Case& c : cases) {
    world->Clear();
    VeduvezBody* fighter = Stand(0);
    VeduvezBody* target = Stand(4);
    Frames(40);
    T::Variant v = HopAttack::Table();
    v.CancelClears = c.clears;
    v.CancelCooldown = c.cooldown;
    HopAttack* a = Give(*fighter, v);
    // Idle: only what the table says of the visuals (and the idle restore).
    a->CancelAttack();
    EXPECT_EQ(a->Log->Cleared, c.idleClears) << c.what;
    EXPECT_EQ(a->Log->CancelledIdle, 1) << c.what;
    EXPECT_EQ(a->Log->Finished, 0) << c.what;
    // An idle cancel charges no cooldown whatever the table says, which is what lets the start
    // below succeed.
    EXPECT_EQ(a->CooldownRemaining(), 0) << c.what;
    // Mid-flight.
    const bool wasContinuous = Piece(*fighter, 4)->RigidBody->Continuous();
    ASSERT_TRUE(a->TryAttack(*target)) << c.what;
    // Counted after the start so that clearing done by the start itself is not credited to the
    // cancel.
    const int clearedAtStart = a->Log->Cleared;
    EXPECT_TRUE(Piece(*fighter, 4)->RigidBody->Continuous());
    // Twenty frames are 0.4 s, well past the 0.1 s crouch.
    Frames(20);
    ASSERT_EQ(a->CurrentPhase(), HopPhase::Fly) << c.what;
    // Guards the brake check below: a body already slower than 4 would pass it without being
    // braked.
    ASSERT_GT(Piece(*fighter, 1)->RigidBody->Velocity().Length(), 4.5f) << c.what;
    a->CancelAttack();
    EXPECT_FALSE(a->IsBusy());
    EXPECT_EQ(a->Log->CancelledRunning, 1) << c.what;
    EXPECT_EQ(a->Log->Finished, 1) << c.what;
    EXPECT_EQ(a->Log->Cleared - clearedAtStart, c.busyClears) << c.what;
    EXPECT_NEAR(a->CooldownRemaining(), c.cooldown, 1e-3f) << c.what;
    EXPECT_EQ(a->Target(), nullptr);
    EXPECT_EQ(a->Age(), 0);
    EXPECT_FALSE(a->HasSavedCollisionModes());
    EXPECT_EQ(Piece(*fighter, 4)->RigidBody->Continuous(), wasContinuous) << c.what;
    // Braked: no piece faster than 4.
    for (int i = 0; i < 13; ++i) EXPECT_LE(Piece(*fighter, i)->RigidBody->Velocity().Length(), 4.001f) << i;
    // The brake of a running attack leaves no force behind: the body falls freely from here.
    EXPECT_FALSE(a->ControlsArm(5));
    EXPECT_FALSE(a->CanStart());  // cooling down
  }
}

TEST_F(TemplateWorld, TheSideCapturedAtTheStartDecidesFriendOrFoeToTheEnd) {
  VeduvezBody* fighter = Stand(0);
  VeduvezBody* target = Stand(4);
  Frames(40);
  test_war::Referee* referee = test_war::Install(*world);
  // Only round 1 counts as fighting, so the side given to the fighter later, in round 2, would no
  // longer qualify if it were looked up live.
  referee->Answer.Fighting = [](const VeduvezBattleFaction& f) { return f.Team >= 0 && f.Round == 1; };
  referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* b) {
    // A missing body, or one without a combatant, is no friend.
    const VeduvezCombatant* c = b ? b->Combat() : nullptr;
    return c && f.Team >= 0 && c->Faction().Team == f.Team && c->Faction().Round == f.Round;
  };
  test_war::Combatant* own = test_war::Enlist(*fighter);
  test_war::Combatant* enemy = test_war::Enlist(*target);
  own->Side = VeduvezBattleFaction{1, 1, 0};
  enemy->Side = VeduvezBattleFaction{1, 1, 1};
  HopAttack* a = Give(*fighter);
  // A friend is refused.
  enemy->Side.Team = 0;
  EXPECT_FALSE(a->TryAttack(*target));
  enemy->Side.Team = 1;
  ASSERT_TRUE(a->TryAttack(*target));
  // The round ends and the fighter changes sides: the attack keeps the side it started with.
  own->Side = VeduvezBattleFaction{1, 2, 1};
  EXPECT_EQ(a->Faction().Team, 0);
  EXPECT_EQ(a->Faction().Round, 1);
  EXPECT_TRUE(a->TargetValid(target));
  // All layers but number 28.
  EXPECT_EQ(a->Filter().layerMask, 0xEFFFFFFFu);
  EXPECT_TRUE(a->Ignore(Piece(*fighter, 2)->Collider.Get()));
  EXPECT_FALSE(a->Ignore(Piece(*target, 2)->Collider.Get()));
}

TEST_F(TemplateWorld, TheStartSnapshotsTheBodyIntoTheDriverInTheFacingFrame) {
  for (bool flip : {false, true}) {
    world->Clear();
    VeduvezBody* fighter = Stand(0);
    VeduvezBody* target = Stand(flip ? -4 : 4);
    Frames(40);
    HopAttack* a = Give(*fighter);
    ASSERT_TRUE(a->TryAttack(*target));
    const float facing = flip ? -1 : 1;
    ASSERT_EQ(a->Facing(), facing);
    const auto* layout = a->Driver().Layout();
    for (int i = 0; i < 13; ++i) {
      const int parent = layout->Pieces[static_cast<size_t>(i)].Parent;
      const float own = Piece(*fighter, i)->RigidBody->Rotation();
      // The root has no parent and keeps its absolute rotation; other pieces are measured against
      // their parent.
      const float rel = parent < 0 ? own : VeduvezPoseDriver::Delta(Piece(*fighter, parent)->RigidBody->Rotation(), own);
      // The driver keeps angles as if facing right, so a joint at 30 degrees on a body facing left
      // is stored as -30. Delta compares them across the wrap at 180.
      EXPECT_NEAR(VeduvezPoseDriver::Delta(a->Driver().MotionAngle(i), facing * rel), 0, 1e-3f) << i;
      // Exact equality is meant: at the start, the first phase begins from the very angles just
      // captured.
      EXPECT_EQ(a->Driver().PhaseStartAngle(i), a->Driver().MotionAngle(i)) << i;
    }
    EXPECT_NE(a->LaunchSupport(), nullptr);
    EXPECT_NEAR(a->LaunchPoint().y, 0, 0.1f);
  }
}

}  // namespace
}  // namespace attack_test
