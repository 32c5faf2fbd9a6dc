// The referee: sides and friend-or-foe, the half-second review, victory, draws, the
// stalemate clock and its recovery calls, and the side layers it holds and gives back.
#include <functional>
#include <iterator>

#include "WarFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "props/VeduvezExplosionDamage.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "war/VeduvezBattleCleanup.h"
#include "war/VeduvezBattleHealthBar.h"
#include "war/VeduvezBattleSeparation.h"

namespace war_test {
namespace {

TEST_F(WarFixture, ContactsAndBladesOfTheWarAsATable) {
  engine::Ref<VeduvezBody> blueA, blueB, red;
  engine::Ref<Fighter> a = Person(-5, &blueA);
  Person(-3, &blueB);
  engine::Ref<Fighter> r = Person(5, &red);
  const engine::Ref<VeduvezBody> plain = Spawn("vonnel_person", {9, 1.2f});
  ASSERT_TRUE(a && r && plain);
  plain->SetCombat({});  // a person the war does not know
  const engine::Ref<VeduvezBody> knife = world->SpawnHeldFromCatalog(Index("knife"), blueA->Holding());
  const engine::Ref<VeduvezBody> loose = Spawn("knife", {0, 1});
  const engine::Ref<VeduvezBody> gun = world->SpawnHeldFromCatalog(Index("pistol"), blueB->Holding());
  ASSERT_TRUE(knife && loose && gun);
  const VeduvezBattleRules& rules = world->BattleRules();
  // Before the round no blade is the war's: its contacts are its own.
  EXPECT_FALSE(rules.ManagesMelee(knife.Get()));
  war->Begin(0, nullptr, false);
  const int redRound = r->round;
  struct Case {
    const char* what;
    const engine::Ref<VeduvezBody>& source;
    const engine::Ref<VeduvezBody>& receiver;
    bool assisted, manual, redEnlisted, ignored;
  };
  const Case cases[] = {
      {"teammates", blueA, blueB, false, false, true, true},
      {"teammates, the AI driving", blueA, blueB, true, false, true, true},
      {"enemies, the player driving", blueA, red, false, false, true, false},
      {"an assisted fighter meets an enlisted enemy", blueA, red, true, false, true, true},
      {"an assisted fighter meets an enemy out of the round", blueA, red, true, false, false, false},
      {"an assisted fighter meets a person of no side", blueA, plain, true, false, true, false},
      {"the blade of a fighter the AI drives", knife, red, false, false, true, true},
      {"the blade of a fighter the player drives", knife, red, false, true, true, false},
      {"the blade and its holder", knife, blueA, false, true, true, true},
      {"the holder and its blade are of one side", blueA, knife, true, false, true, true},
      {"the holder and a loose blade do not", blueA, loose, true, false, true, false},
      {"the enemy meets the holder's blade", red, knife, false, false, true, false},
      {"a held gun is no blade of the war", gun, red, false, false, true, false},
  };
  for (const Case& c : cases) {
    a->assisted = c.assisted;
    a->manual = c.manual;
    r->round = c.redEnlisted ? redRound : 0;
    EXPECT_EQ(rules.IgnoreContact(c.source.Get(), c.receiver.Get()), c.ignored) << c.what;
  }
  a->manual = false;
  EXPECT_TRUE(rules.ManagesMelee(knife.Get()));
  EXPECT_FALSE(rules.ManagesMelee(gun.Get()));
  EXPECT_FALSE(rules.ManagesMelee(loose.Get()));
  // A decided round keeps its sides valid, and its blades the war's; a war switched off has no side.
  Kill(red);
  Seconds(2.6);
  ASSERT_EQ(war->Result(), VeduvezWar::Outcome::BlueVictory);
  ASSERT_TRUE(knife && knife->GripPoint()->IsHeld());
  EXPECT_TRUE(rules.ManagesMelee(knife.Get()));
  war->SetEnabled(false);
  EXPECT_FALSE(rules.ManagesMelee(knife.Get()));
}

TEST_F(WarFixture, SidesAndFriendOrFoeAsATable) {
  engine::Ref<VeduvezBody> blueA, blueB, red;
  engine::Ref<Fighter> a = Person(-5, &blueA);
  Person(-3, &blueB);
  engine::Ref<Fighter> r = Person(5, &red);
  ASSERT_TRUE(a && r);
  engine::Ref<VeduvezBody> knife = world->SpawnHeldFromCatalog(Index("knife"), blueA->Holding());
  ASSERT_TRUE(knife);
  const VeduvezBattleRules& rules = world->BattleRules();
  struct Case {
    const char* what;
    bool got, expected;
  };
  // Before the war nobody has a side: only sharing a carrier spares a contact.
  const Case unsided[] = {
      {"a held knife and its holder share a carrier without sides", rules.IgnoreContact(knife.Get(), blueA.Get()), true},
      {"so do the holder and its knife", rules.IgnoreContact(blueA.Get(), knife.Get()), true},
      {"the knife and another person do not", rules.IgnoreContact(knife.Get(), blueB.Get()), false},
      {"nor two people without sides", rules.IgnoreContact(blueA.Get(), blueB.Get()), false},
  };
  for (const Case& c : unsided) EXPECT_EQ(c.got, c.expected) << c.what;

  war->Begin(0, nullptr, false);
  const VeduvezBattleFaction blue = a->Faction(), redSide = r->Faction();
  ASSERT_EQ(blue.Team, 0);
  ASSERT_EQ(redSide.Team, 1);

  const Case running[] = {
      {"a teammate is friendly", rules.Friendly(blue, blueB.Get()), true},
      {"the enemy is not", rules.Friendly(blue, red.Get()), false},
      {"the knife in a blue hand fights for blue", rules.Friendly(blue, knife.Get()), true},
      {"and is an enemy of red", rules.Friendly(redSide, knife.Get()), false},
      {"a running round fights", rules.Fighting(blue), true},
      {"no side never fights", rules.Fighting({}), false},
      {"a held knife and its holder share a carrier", rules.IgnoreContact(knife.Get(), blueA.Get()), true},
      {"teammates do not hurt each other by contact", rules.IgnoreContact(blueA.Get(), blueB.Get()), true},
      {"enemies do", rules.IgnoreContact(blueA.Get(), red.Get()), false},
      {"the faction of the knife is its holder's", rules.FactionOf(knife.Get()) == blue, true},
  };
  for (const Case& c : running) EXPECT_EQ(c.got, c.expected) << c.what;
  EXPECT_EQ(war->SpecialAttackMask(blue), 0xEFFFFFFFu);
  EXPECT_EQ(war->SpecialAttackMask(redSide), 0xDFFFFFFFu);
  EXPECT_FLOAT_EQ(rules.SpecialAttackDamage(10, blue), 80);

  // A second round: a side taken in the first is neither friendly nor fighting any more.
  war->Begin(0, nullptr, false);
  EXPECT_FALSE(rules.Friendly(blue, blueB.Get()));
  EXPECT_FALSE(rules.Fighting(blue));
  EXPECT_TRUE(rules.Friendly(a->Faction(), blueB.Get()));

  // The round is decided: teammates are still friends, but special attacks hit normally.
  Kill(red);
  Seconds(2.6);
  ASSERT_EQ(war->Result(), VeduvezWar::Outcome::BlueVictory);
  const VeduvezBattleFaction after = a->Faction();
  EXPECT_TRUE(rules.Friendly(after, blueB.Get()));
  EXPECT_FALSE(rules.Fighting(after));
  EXPECT_FLOAT_EQ(rules.SpecialAttackDamage(10, after), 10);
  EXPECT_EQ(war->SpecialAttackMask(after), 0xFFFFFFFFu);
  // Cleared: no side is valid any more.
  war->Clear();
  EXPECT_FALSE(rules.Friendly(after, blueB.Get()));
}

TEST_F(WarFixture, TheVehiclesChooseAndAimByTheBattleTargets) {
  engine::Ref<VeduvezBody> car = Spawn("armored_car", {20, 6});
  ASSERT_TRUE(car && car->Vehicle() && car->VehicleHealth());
  Steps(40);
  engine::Ref<VeduvezBody> driver = world->SpawnDriver(Index("vonnel_person"), car.Get());
  ASSERT_TRUE(driver && driver->SeatedIn());
  auto* crew = driver->Owner().AddComponent<Fighter>();
  driver->SetCombat(engine::Ref<VeduvezCombatant>(crew));
  crew->Initialize(*war, *driver);
  engine::Ref<VeduvezBody> blue, red;
  engine::Ref<Fighter> b = Person(-5, &blue);
  Person(5, &red);
  engine::Ref<VeduvezBody> helmet = world->SpawnEquipped(Index("medieval_helmet"), blue.Get());
  ASSERT_TRUE(b && helmet);
  b->condition = 7.5f;
  Steps(5);
  war->Begin(0, nullptr, false);
  const VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(world.Get());
  ASSERT_TRUE(battle && car->Vehicle()->Combat()->Occupied());
  const VeduvezBattleFaction blueSide = b->Faction();
  struct Case {
    const char* what;
    bool got, expected;
  };
  const Case cases[] = {
      {"the crewed enemy car is an enemy", battle->Enemy(car.Get(), blueSide), true},
      {"its driver is reached through the car", battle->Enemy(driver.Get(), blueSide), false},
      {"a red fighter on foot is an enemy", battle->Enemy(red.Get(), blueSide), true},
      {"a blue one is not", battle->Enemy(blue.Get(), blueSide), false},
      {"a side of no war has no enemies", battle->Enemy(red.Get(), {}), false},
      {"a hit on a worn helmet counts for its wearer", battle->Represents(helmet.Get(), blue.Get()), true},
      {"a hit on the driver counts for the car", battle->Represents(driver.Get(), car.Get()), true},
      {"a fighter on foot is not the car", battle->Represents(red.Get(), car.Get()), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // A fighter's condition is its combatant's measure; the car's its module healths.
  EXPECT_FLOAT_EQ(battle->Condition(*blue), 7.5f);
  EXPECT_FLOAT_EQ(battle->Condition(*car), car->VehicleHealth()->BattleCondition());
  EXPECT_GT(battle->Condition(*car), 1);
  // A person is aimed at by the chest; a shooter above the car's middle keeps its own x.
  EXPECT_EQ(battle->AimPoint(*blue, {20, 3}), (*blue->Parts())[1]->RigidBody->Position());
  const VeduvezBounds hull = car->Primary()->WorldBounds();
  const Vec2 above(hull.Center.x + 0.6f, hull.Center.y + hull.Extents.y + 5);
  const Vec2 aim = battle->AimPoint(*car, above);
  EXPECT_NEAR(aim.x, above.x, 1e-3f);
  EXPECT_LE(aim.y, hull.Center.y + hull.Extents.y + 0.01f);
  EXPECT_GE(aim.y, hull.Center.y - hull.Extents.y);
}

TEST_F(WarFixture, ReviewsEveryHalfSecondAndEndsWithTheWinner) {
  engine::Ref<VeduvezBody> red;
  engine::Ref<Fighter> b1 = Person(-6);
  Person(-3);
  engine::Ref<Fighter> r = Person(6, &red);
  ASSERT_TRUE(b1 && r);
  war->Begin(0, nullptr, false);
  EXPECT_TRUE(war->Active());
  EXPECT_EQ(war->Status(), "战争开始");
  Steps(24);  // 0.48 s: no review yet
  EXPECT_EQ(war->Status(), "战争开始");
  Steps(2);
  EXPECT_EQ(war->Status(), "战争进行中 · 蓝方 2 : 1 红方");
  EXPECT_EQ(war->BlueRemaining(), 2);
  // Out of the count, but the round runs on until a side is empty after the opening grace.
  Kill(red);
  Steps(26);
  EXPECT_TRUE(war->Active());
  EXPECT_EQ(war->Status(), "战争进行中 · 蓝方 2 : 0 红方");
  // The frame that decides it hands the field to the cleanup (which may finish a few frames later).
  for (int i = 0; i < 75 && war->Active(); ++i) Steps(1);
  EXPECT_FALSE(war->Active());
  EXPECT_EQ(war->Result(), VeduvezWar::Outcome::BlueVictory);
  EXPECT_EQ(war->Status(), "蓝方获胜");
  EXPECT_EQ(b1->ends, 1);
  EXPECT_TRUE(war->AwaitingCleanup() || war->Cleanup().Running() || war->Separation().Running());
}

// A fighter's bar shows only through a camera that is on: with none, or with its camera off,
// it hides, and it comes back with the camera.
TEST_F(WarFixture, HealthBarsShowOnlyThroughACameraThatIsOn) {
  engine::Ref<VeduvezBody> body;
  ASSERT_TRUE(Person(0, &body));
  Person(6);
  war->Begin(0, nullptr, false);
  war->ShowHealthBar(*body, 0);
  engine::SceneObject* root = war->HealthBarRoot()->OwnerPtr();
  ASSERT_EQ(root->ChildCount(), 1);
  engine::Ref<VeduvezBattleHealthBar> bar = root->Child(0)->GetComponent<VeduvezBattleHealthBar>();
  ASSERT_TRUE(bar);
  Steps(2);
  EXPECT_FALSE(bar->Visible()) << "no camera";
  auto* eye = engine::SceneObject::Create("Main Camera");
  eye->SetPosition(engine::Vec3{0, 1, -10});
  engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(6);
  Steps(1);
  EXPECT_TRUE(bar->Visible()) << "the camera made after the bar";
  camera->SetEnabled(false);
  Steps(1);
  EXPECT_FALSE(bar->Visible()) << "its camera off";
  camera->SetEnabled(true);
  Steps(1);
  EXPECT_TRUE(bar->Visible()) << "its camera on again";
}

TEST_F(WarFixture, DrawsAsTheRoundsRulesSay) {
  struct Case {
    const char* what;
    bool combatPower;
    bool fighters;
    double runningAt, decidedBy;
    const char* status;
  } cases[] = {
      {"nobody to fight: after the opening grace", false, false, 1.9, 2.6, "平局 · 双方均无可作战人物"},
      {"no unit with combat power: at the first review", true, true, 0.45, 0.57, "平局 · 双方均已失去战力"},
  };
  for (const Case& c : cases) {
    world->Clear();
    Steps(1);
    if (c.fighters) {
      Person(-4);
      Person(4);
    }
    war->Begin(0, nullptr, c.combatPower);
    Seconds(c.runningAt);
    EXPECT_TRUE(war->Active()) << c.what;
    Seconds(c.decidedBy - c.runningAt);
    EXPECT_EQ(war->Result(), VeduvezWar::Outcome::Draw) << c.what;
    EXPECT_EQ(war->Status(), c.status) << c.what;
  }
}

TEST_F(WarFixture, StalemateAsksForRecoveryEvery18SecondsAndEndsAt55) {
  engine::Ref<Fighter> blue = Person(-4);
  engine::Ref<Fighter> red = Person(4);
  ASSERT_TRUE(blue && red);
  war->Begin(0, nullptr, false);
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine.RunFrame(0.1);
  };
  run(17.7);
  EXPECT_EQ(blue->recoveries, 0);
  run(1.0);
  EXPECT_EQ(blue->recoveries, 1);
  EXPECT_EQ(red->recoveries, 1);
  // A drop in a fighter's condition is progress: the clock starts again from here.
  blue->condition = 0.5f;
  run(0.6);
  const double progressed = war->LastProgress();
  EXPECT_NEAR(progressed, engine::Time::time(), 0.6);
  run(54.0);
  EXPECT_TRUE(war->Active());
  EXPECT_EQ(blue->recoveries, 3);  // at 18, then 18 and 36 s after the progress
  run(1.2);
  EXPECT_EQ(war->Result(), VeduvezWar::Outcome::Stalemate);
  EXPECT_EQ(war->Status(), "僵局 · 双方无法继续有效交战");
}

TEST_F(WarFixture, ThePlayersHandKeepsTheRoundAlive) {
  engine::Ref<Fighter> blue = Person(-4);
  Person(4);
  war->Begin(0, nullptr, false);
  blue->manual = true;
  for (int i = 0; i < 600; ++i) engine.RunFrame(0.1);
  EXPECT_TRUE(war->Active());
  EXPECT_EQ(blue->recoveries, 0);
}

TEST_F(WarFixture, NewcomersJoinByTheDividerAndRestartTheClock) {
  Person(-4);
  engine::Ref<VeduvezBody> onLine;
  engine::Ref<Fighter> liner = Person(4, &onLine);
  ASSERT_TRUE(liner);
  const float divider = VeduvezPart::RigidBodyOf(*onLine)->Position().x;
  war->Begin(divider, nullptr, false);
  EXPECT_EQ(liner->team, 1);  // exactly on the divider is red
  Seconds(3);
  const double before = war->LastProgress();
  engine::Ref<VeduvezBody> left = Spawn("vonnel_person", {divider - 8, 1.2f});
  ASSERT_TRUE(left);
  EXPECT_GT(war->LastProgress(), before);
  EXPECT_EQ(war->TeamAt(*left), 0);
}

TEST_F(WarFixture, SideLayersAreHeldDuringARoundAndGivenBack) {
  using engine::Physics;
  engine::Ref<VeduvezBody> blue, red, fallen;
  Person(-6, &blue);
  Person(6, &red);
  Person(-9, &fallen);
  engine::Ref<VeduvezBody> knife = world->SpawnHeldFromCatalog(Index("knife"), fallen->Holding());
  ASSERT_TRUE(knife);
  const bool before = Physics::GetIgnoreLayerCollision(28, 28);
  war->Begin(0, nullptr, false);
  Kill(fallen);
  Steps(2);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(28, 28));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(27, 29));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(28, 29));  // the sides still meet
  EXPECT_EQ((*blue->Parts())[1]->OwnerPtr()->Layer(), 28);
  EXPECT_EQ((*red->Parts())[1]->OwnerPtr()->Layer(), 29);
  EXPECT_EQ((*fallen->Parts())[1]->OwnerPtr()->Layer(), 27);
  EXPECT_NE(knife->Primary()->OwnerPtr()->Layer(), 27);  // the dead man's knife is back on its own layer

  // A second referee shares the holders: the pairs come back only when the last one lets go.
  const engine::Ref<VeduvezWar> other = engine::SceneObject::Create("Other war")->AddComponent<VeduvezWar>();
  other->AcquireCollisionLayers();
  other->AcquireCollisionLayers();
  EXPECT_EQ(VeduvezWar::CollisionLayerUsers(), 2);
  war->Clear();
  Steps(1);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(28, 28));
  EXPECT_NE((*blue->Parts())[1]->OwnerPtr()->Layer(), 28);
  other->ReleaseCollisionLayers();
  other->ReleaseCollisionLayers();
  EXPECT_EQ(VeduvezWar::CollisionLayerUsers(), 0);
  EXPECT_EQ(Physics::GetIgnoreLayerCollision(28, 28), before);
}

// A standing fighter's cut-off pieces lie with the remains while the rest keep the side's layer; a
// fallen one (dead, or beaten while alive) goes to the remains whole, cut or not.
TEST_F(WarFixture, SideLayersFollowEachPiecesLinkUntilTheFall) {
  struct Case {
    const char* name;
    bool cutBefore, killed, beaten, cutAfter;
    int torso, leg;
  };
  const Case cases[] = {
      {"whole and standing", false, false, false, false, 28, 28},
      {"cut and standing", true, false, false, false, 28, 27},
      {"cut while standing, then killed", true, true, false, false, 27, 27},
      {"killed whole", false, true, false, false, 27, 27},
      {"killed, then cut", false, true, false, true, 27, 27},
      {"beaten but alive", false, false, true, false, 27, 27},
      {"beaten, then cut", false, false, true, true, 27, 27},
  };
  constexpr int kLeg = 7;
  engine::Ref<VeduvezBody> blue[std::size(cases)], red;
  engine::Ref<Fighter> ai[std::size(cases)];
  for (size_t k = 0; k < std::size(cases); ++k) ai[k] = Person(-4.0f - 3.0f * static_cast<float>(k), &blue[k]);
  Person(6, &red);
  war->Begin(0, nullptr, false);
  Steps(2);
  for (size_t k = 0; k < std::size(cases); ++k)
    if (cases[k].cutBefore) blue[k]->Vitals()->Sever(kLeg);
  Steps(2);
  for (size_t k = 0; k < std::size(cases); ++k) {
    if (cases[k].killed) Kill(blue[k]);
    if (cases[k].beaten) ai[k]->defeated = true;
  }
  Steps(2);
  for (size_t k = 0; k < std::size(cases); ++k)
    if (cases[k].cutAfter) blue[k]->Vitals()->Sever(kLeg);
  Steps(2);
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    ASSERT_TRUE(blue[k]);
    EXPECT_EQ((*blue[k]->Parts())[1]->OwnerPtr()->Layer(), cases[k].torso);
    EXPECT_EQ((*blue[k]->Parts())[kLeg]->OwnerPtr()->Layer(), cases[k].leg);
  }
  EXPECT_EQ((*red->Parts())[kLeg]->OwnerPtr()->Layer(), 29);
}

TEST_F(WarFixture, AHeldItemPassesThroughOnlyAsAnEnlistedFightersBladeOrWhenItsPassIsKept) {
  constexpr int kBlue = 28;
  engine::Ref<VeduvezBody> blue, red;
  Person(-4, &blue);
  Person(6, &red);
  ASSERT_TRUE(blue && blue->Holding());
  VeduvezHolding* hands = blue->Holding();
  // Whether the held item's piece passes through after the hands put it on the side's layer.
  auto passes = [&](const char* id, bool preserve, bool passingBefore) {
    hands->ReleaseAll();
    VeduvezBody* item = world->SpawnHeldFromCatalog(Index(id), hands);
    if (!item || hands->Items().empty()) {
      ADD_FAILURE() << id << " not held";
      return false;
    }
    VeduvezPart* part = item->Primary();
    if (passingBefore) part->SetBattleCollisionLayer(kBlue, true);
    hands->SetBattleCollisionLayer(kBlue, preserve);
    return part->BattleMeleePassThrough();
  };
  struct Case {
    const char* name;
    const char* item;
    bool preserve, passingBefore, pass;
  };
  const Case cases[] = {
      {"a knife", "knife", false, false, true},
      {"a rifle", "automatic_rifle", false, false, false},
      {"a rifle passing through, kept", "automatic_rifle", true, true, true},
      {"a rifle passing through, not kept", "automatic_rifle", false, true, false},
      {"a rifle not passing, kept", "automatic_rifle", true, false, false},
  };
  // Not yet enlisted: a blade passes only when its pass is kept.
  EXPECT_FALSE(passes("knife", false, false));
  EXPECT_TRUE(passes("knife", true, true));
  war->Begin(0, nullptr, false);
  Steps(2);
  for (const Case& c : cases) EXPECT_EQ(passes(c.item, c.preserve, c.passingBefore), c.pass) << c.name;
  hands->ReleaseAll();
}

TEST_F(WarFixture, AHeldBladeFoundOnItsSideIsPutRightAfterAnyChangeOfWhatItRestsOn) {
  // Once the hands find every piece of the held blade on its side the pieces are not moved again; each
  // change below, made then, must still be put right.
  constexpr int kBlue = 28, kRed = 29;
  engine::Ref<VeduvezBody> blue, red;
  engine::Ref<Fighter> fighter = Person(-4, &blue);
  Person(6, &red);
  ASSERT_TRUE(blue && blue->Holding());
  VeduvezHolding* hands = blue->Holding();
  engine::Ref<VeduvezBody> knife(world->SpawnHeldFromCatalog(Index("knife"), hands));
  ASSERT_TRUE(knife && !hands->Items().empty());
  war->Begin(0, nullptr, false);
  Steps(3);
  // Every piece of the blade's list as it is now: on the side's layer (or given its own back, for -1),
  // passing through or not.
  auto expect = [&](int layer, bool pass) {
    ASSERT_TRUE(knife);
    for (const auto& ref : *knife->Parts()) {
      const VeduvezPart* p = ref.Get();
      ASSERT_TRUE(p);
      if (layer >= 0) {
        EXPECT_EQ(p->OwnerPtr()->Layer(), layer);
      } else {
        EXPECT_NE(p->OwnerPtr()->Layer(), kBlue);
      }
      EXPECT_EQ(p->BattleCollisionLayer(), layer);
      EXPECT_EQ(p->BattleMeleePassThrough(), pass);
    }
  };
  expect(kBlue, true);
  VeduvezPart* blade = knife->Primary();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"nothing", [] {}},
      {"moved to another layer by someone else", [&] { blade->OwnerPtr()->SetLayer(0); }},
      {"let go of its battle layer", [&] { blade->SetBattleCollisionLayer(-1, false); }},
      {"its pass-through taken away", [&] { blade->SetBattleCollisionLayer(kBlue, false); }},
      {"a piece added to the blade",
       [&] {
         auto* extra = engine::SceneObject::Create("extra", &knife->Owner())->AddComponent<VeduvezPart>();
         extra->Owner = knife;
         knife->AddPart(engine::Ref<VeduvezPart>(extra));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Steps(1);
    expect(kBlue, true);
    Steps(1);  // found on its side again
  }
  // Asked straight after a step that found it in place, with nothing else changed: the other side's
  // layer, none, then the same layer without the blade's pass (its fighter no longer enlisted).
  for (const int layer : {kRed, -1}) {
    hands->SetBattleCollisionLayer(layer, false);
    expect(layer, layer >= 0);
    Steps(2);
    expect(kBlue, true);
  }
  ASSERT_TRUE(fighter);
  const int round = fighter->round;
  fighter->round = round - 1;
  hands->SetBattleCollisionLayer(kBlue, false);
  expect(kBlue, false);
  fighter->round = round;
  Steps(2);
  expect(kBlue, true);
  hands->ReleaseAll();
}

TEST_F(WarFixture, SideLayersFoundSettledArePutRightAfterAnyChangeOfWhatTheyRestOn) {
  // Once every piece is where it belongs the side layers leave the fighter alone; each change below,
  // made then, must be put right by the next step.
  constexpr int kBlue = 28, kRemains = 27, kArm = 3, kLeg = 7;
  engine::Ref<VeduvezBody> blue, red;
  Person(-4, &blue);
  Person(6, &red);
  war->Begin(0, nullptr, false);
  Steps(3);
  ASSERT_TRUE(blue);
  auto piece = [&](int i) { return (*blue->Parts())[static_cast<size_t>(i)].Get(); };
  struct Case {
    const char* name;
    std::function<void()> change;
    int piece, layer;
  };
  const Case cases[] = {
      {"nothing", [] {}, kArm, kBlue},
      {"an arm moved to another layer by someone else", [&] { piece(kArm)->OwnerPtr()->SetLayer(0); }, kArm, kBlue},
      {"an arm let go of its battle layer", [&] { piece(kArm)->SetBattleCollisionLayer(-1, false); }, kArm, kBlue},
      {"an arm given melee pass-through", [&] { piece(kArm)->SetBattleCollisionLayer(kBlue, true); }, kArm, kBlue},
      {"a leg cut", [&] { blue->Vitals()->Sever(kLeg); }, kLeg, kRemains},
      {"killed", [&] { Kill(blue); }, kArm, kRemains},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    Steps(1);
    ASSERT_TRUE(blue);
    EXPECT_EQ(piece(c.piece)->OwnerPtr()->Layer(), c.layer);
    EXPECT_EQ(piece(c.piece)->BattleCollisionLayer(), c.layer);
    EXPECT_FALSE(piece(c.piece)->BattleMeleePassThrough());
    Steps(1);  // found settled again
  }
}

}  // namespace
}  // namespace war_test

namespace war_test {
namespace {

// A blast measures what it reaches through the source side's eyes: in a battle the source's
// allies do not shield an enemy behind them; without a side they do.
TEST_F(WarFixture, ABlastSeesThroughItsSidesAllies) {
  engine::Ref<VeduvezBody> ally, enemy;
  Person(-10);
  Person(-1.0f, &ally);
  Person(1.0f, &enemy);
  engine::Ref<VeduvezBody> source = Spawn("pistol", {-3, 0.4f});
  ASSERT_TRUE(ally && enemy && source);
  Steps(5);
  war->Begin(0, nullptr, false);
  Steps(1);
  VeduvezPart* chest = (*enemy->Parts())[1].Get();
  const Vec2 allyChest = (*ally->Parts())[1]->OwnerPtr()->Position().xy();
  const Vec2 centre = allyChest - Vec2(1.2f, 0);  // the ally stands between the blast and the enemy
  source->BattleOrigin = {};
  const float unsided = VeduvezExplosionDamage::Exposure(world.Get(), source.Get(), chest, centre);
  source->BattleOrigin = world->BattleRules().FactionOf(ally.Get());
  ASSERT_TRUE(world->BattleRules().Fighting(source->BattleOrigin));
  const float blue = VeduvezExplosionDamage::Exposure(world.Get(), source.Get(), chest, centre);
  EXPECT_GT(blue, unsided);
}

}  // namespace
}  // namespace war_test
