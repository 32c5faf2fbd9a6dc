// The fire-bird shot: what a launch refuses, its straight flight at its speed,
// the expiry at its reach or out of the world with the object gone after the
// fade, the first sweep from the pouch, a start inside a collider (struck, no
// splash), the direct burn of a person, the splash by distance with its line of
// sight (a wall between blocks it) and once per body, crates, friends and the
// end of a battle round.
#include <cmath>
#include <map>
#include <vector>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezBrannocVisuals.h"
#include "attacks/pirate/VeduvezFirebirdProjectile.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezCombatant.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "props/VeduvezCrate.h"
#include "support/FakeWar.h"

namespace attack_test {
namespace {

using engine::Vec2;
using Shot = VeduvezFirebirdProjectile;

struct Hurt {
  int Piece;
  VeduvezInjurySpec Spec;
};

struct FirebirdWorld : AttackWorld {
  VeduvezBody* shooter = nullptr;
  std::map<const VeduvezBody*, std::vector<Hurt>> hurts;
  void SetUp() override {
    AttackWorld::SetUp();
    shooter = Stand(-30);
    Frames(2);
  }
  engine::SpriteRenderer* Reference() const { return Piece(*shooter, 6)->Renderer.Get(); }
  engine::Ref<Shot> Fire(Vec2 from, Vec2 axis, VeduvezBattleFaction faction = {}, Vec2 muzzle = {NAN, NAN}) {
    if (!std::isfinite(muzzle.x)) muzzle = from + 0.01f * axis;
    return engine::Ref<Shot>(Shot::Launch(shooter, faction, from, muzzle, axis, 28, 25, 65, Reference()));
  }
  VeduvezBody* Dummy(float x) {
    VeduvezBody* d = Stand(x);
    auto* out = &hurts[d];
    d->Vitals()->PartInjured.Subscribe([out](int piece, const VeduvezInjurySpec& spec, const VeduvezInjuryOutcome&) {
      out->push_back({piece, spec});
    });
    return d;
  }
  /// A fixed box without a body: a wall.
  engine::SceneObject* Wall(Vec2 centre, Vec2 size) {
    engine::SceneObject* o = engine::SceneObject::Create("Test wall");
    o->SetPosition(centre);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
  /// Steps until the shot lands or expires (at most `frames`).
  void Fly(const engine::Ref<Shot>& shot, int frames = 80) {
    for (int i = 0; i < frames && shot.Get() && shot->Flying(); ++i) Frames(1);
  }
  static float Chest(const VeduvezBody* b) { return VeduvezPart::RigidBodyOf(*b)->Position().y; }
};

TEST_F(FirebirdWorld, ALaunchWithBadInputMakesNothing) {
  struct Case {
    const char* what;
    bool owner = true, reference = true;
    Vec2 pouch{0, 5}, axis{1, 0};
    float velocity = 28, reach = 25, injury = 65;
  };
  const Case cases[] = {
      {"no owner", false}, {"no reference", true, false}, {"pouch not finite", true, true, {NAN, 5}},
      {"axis too short", true, true, {0, 5}, {0.02f, 0.02f}}, {"no speed", true, true, {0, 5}, {1, 0}, 0},
      {"no reach", true, true, {0, 5}, {1, 0}, 28, -1}, {"injury not finite", true, true, {0, 5}, {1, 0}, 28, 25, INFINITY},
  };
  for (const Case& c : cases) {
    Shot* shot = Shot::Launch(c.owner ? shooter : nullptr, {}, c.pouch, c.pouch, c.axis, c.velocity, c.reach, c.injury,
                              c.reference ? Reference() : nullptr);
    EXPECT_EQ(shot, nullptr) << c.what;
  }
}

TEST_F(FirebirdWorld, FliesStraightAtItsSpeedAndDissolvesAtItsReachThenGoes) {
  engine::Ref<Shot> shot = Fire({-20, 12}, {1, 0});
  ASSERT_TRUE(shot.Get());
  EXPECT_EQ(shot->Owner().Name(), "Brannoc firebird projectile");
  EXPECT_EQ(shot->Owner().Parent(), shooter->Owner().Parent());
  EXPECT_TRUE(shot->Flying());
  EXPECT_NEAR(shot->Direction().x, 1, 1e-6f);
  Frames(10);
  EXPECT_NEAR(shot->Point().x, -20 + 0.01f + 10 * 28 * 0.02f, 1e-3f);
  EXPECT_NEAR(shot->Point().y, 12, 1e-5f);
  EXPECT_TRUE(shot->Visuals()->InFlight());
  // 25 units at 0.56 a step: the 45th step uses up the reach.
  Frames(34);
  EXPECT_TRUE(shot->Flying());
  Frames(1);
  EXPECT_FALSE(shot->Flying());
  EXPECT_NEAR(shot->Travelled(), 25, 1e-3f);
  EXPECT_FALSE(shot->Visuals()->InFlight());
  EXPECT_GT(shot->Visuals()->ActiveParticles(), 0);  // the dissolving puff
  // Faded for 1.1 s, then the object is destroyed: nothing lingers.
  Frames(54);
  EXPECT_TRUE(shot.Get());
  Frames(2);
  EXPECT_FALSE(shot.Get());
}

TEST_F(FirebirdWorld, AShotOutsideTheWorldDissolvesAtOnceAndGoes) {
  // Beyond the right wall and its margin: there is nothing left to hit out there.
  engine::Ref<Shot> shot = Fire({VeduvezObjectWorld::Right + 4, 12}, {1, 0});
  ASSERT_TRUE(shot.Get() && shot->Flying());
  Frames(1);
  EXPECT_FALSE(shot->Flying());
  EXPECT_LT(shot->Travelled(), 1);
  Frames(60);
  EXPECT_FALSE(shot.Get());
}

TEST_F(FirebirdWorld, TheFirstSweepFromThePouchStrikesAWallAtOnceAndAStartInsideDoesNotSplash) {
  Wall({-5.7f, 6}, {0.2f, 4});
  engine::Ref<Shot> across = Fire({-6, 6}, {1, 0}, {}, {-5.4f, 6});
  ASSERT_TRUE(across.Get());
  EXPECT_FALSE(across->Flying());
  EXPECT_NEAR(across->Point().x, -5.8f - Shot::Radius, 1e-3f);
  // A shot that starts inside a box strikes it without splashing the dummy standing beside it.
  VeduvezBody* dummy = Dummy(3);
  Frames(40);
  Wall({2.3f, 1.5f}, {0.6f, 1});
  engine::Ref<Shot> inside = Fire({2.3f, 1.5f}, {1, 0});
  ASSERT_TRUE(inside.Get());
  EXPECT_FALSE(inside->Flying());
  Frames(2);
  EXPECT_TRUE(hurts[dummy].empty());
}

TEST_F(FirebirdWorld, ADirectHitBurnsThePersonOnceAndThrowsItAlongTheShot) {
  VeduvezBody* dummy = Dummy(0);
  Frames(40);
  const float x0 = VeduvezPart::RigidBodyOf(*dummy)->Position().x;
  engine::Ref<Shot> shot = Fire({-6, Chest(dummy)}, {1, 0});
  Fly(shot);
  ASSERT_TRUE(shot.Get());
  EXPECT_FALSE(shot->Flying());
  ASSERT_EQ(hurts[dummy].size(), 1u);  // not splashed again
  const Hurt& h = hurts[dummy][0];
  EXPECT_EQ(h.Spec.Kind, VeduvezInjuryKind::Burn);
  EXPECT_FLOAT_EQ(h.Spec.Amount, 65);
  EXPECT_TRUE(h.Spec.SpecialAttack);
  EXPECT_NEAR(h.Spec.Direction.x, 1, 1e-5f);
  EXPECT_GE(dummy->Vitals()->State(h.Piece).BurnRemaining, 1.4f);
  EXPECT_GT(dummy->Person()->StaggerRemaining(), 0.3f);
  Frames(5);
  EXPECT_GT(VeduvezPart::RigidBodyOf(*dummy)->Position().x, x0 + 0.05f);
}

TEST_F(FirebirdWorld, TheSplashFallsOffWithDistanceStrikesEachBodyOnceAndNeedsLineOfSight) {
  struct Case {
    const char* what;
    float gap;   // from the wall's face to the dummy's chest
    bool cover;  // a thin wall between
    bool struck;
  };
  const Case cases[] = {
      {"close", 0.45f, false, true},
      {"farther", 0.7f, false, true},
      {"behind cover", 0.7f, true, false},
      {"out of reach", 1.6f, false, false},
  };
  std::map<std::string, float> amounts;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    hurts.clear();
    VeduvezBody* dummy = Dummy(0);
    Frames(40);
    const float chest = Chest(dummy);
    const VeduvezBounds bounds = VeduvezPart::BoundsOf(*dummy);
    // The shot falls onto a post standing `gap` to the dummy's left, its top level with the chest.
    const float x = bounds.Min().x - c.gap;
    engine::SceneObject* wall = Wall({x, chest - 0.5f}, {0.2f, 1});
    engine::SceneObject* cover = c.cover ? Wall({x + 0.5f * c.gap, chest}, {0.05f, 3}) : nullptr;
    engine::Ref<Shot> shot = Fire({x, chest + 4}, {0, -1});
    Fly(shot);
    ASSERT_TRUE(shot.Get());
    EXPECT_FALSE(shot->Flying());
    const auto& got = hurts[dummy];
    if (!c.struck) {
      EXPECT_TRUE(got.empty());
    } else {
      ASSERT_EQ(got.size(), 1u);  // several pieces lie within reach; only the nearest is struck
      // The splash centre sits 0.035 off the struck surface; the amount falls off as 20 (1 - r / 0.9).
      const Vec2 centre{x, chest + 0.035f};
      const float r = Vec2::Distance(got[0].Spec.Point, centre);
      EXPECT_NEAR(got[0].Spec.Amount, 20 * (1 - r / 0.9f), 0.05f);
      EXPECT_EQ(got[0].Spec.Kind, VeduvezInjuryKind::Burn);
      amounts[c.what] = got[0].Spec.Amount;
    }
    world->Remove(dummy);
    engine::Destroy(wall);
    if (cover) engine::Destroy(cover);
    Frames(70);
  }
  EXPECT_GT(amounts["close"], amounts["farther"]);
}

TEST_F(FirebirdWorld, ACrateTakesOneAndAHalfTimesTheDamage) {
  VeduvezBody* crate = world->Spawn(Row("crate"), {0, 0.8f});
  ASSERT_TRUE(crate && crate->Crate());
  Frames(30);
  const float before = crate->Crate()->Remaining();
  engine::Ref<Shot> shot = Fire({-6, VeduvezPart::RigidBodyOf(*crate)->Position().y}, {1, 0});
  Fly(shot);
  EXPECT_NEAR(before - crate->Crate()->Remaining(), 97.5f, 0.01f);
}

TEST_F(FirebirdWorld, FriendsArePassedOnlyInBattleAndAShotOfAnEndedRoundDiesInTheAir) {
  for (bool battle : {false, true}) {
    SCOPED_TRACE(battle ? "in battle" : "in peace");
    hurts.clear();
    test_war::Referee* referee = test_war::Install(*world);
    bool fighting = battle;
    referee->Answer.Fighting = [&fighting](const VeduvezBattleFaction& f) { return fighting && f.HasSide(); };
    referee->Answer.Friendly = [](const VeduvezBattleFaction& f, const VeduvezBody* b) {
      const VeduvezCombatant* c = b ? b->Combat() : nullptr;
      return f.HasSide() && c && c->Faction().Team == f.Team;
    };
    referee->Answer.Round = [] { return 1; };
    VeduvezBody* friendBody = Dummy(-3);
    VeduvezBody* enemy = Dummy(3);
    Frames(40);
    // Outside a battle nobody has a side, so the friend stops the shot.
    const VeduvezBattleFaction side = battle ? VeduvezBattleFaction{referee->InstanceId(), 1, 0} : VeduvezBattleFaction{};
    if (battle) {
      test_war::Enlist(*friendBody)->Side = {referee->InstanceId(), 1, 0};
      test_war::Enlist(*enemy)->Side = {referee->InstanceId(), 1, 1};
    }
    engine::Ref<Shot> shot = Fire({-8, Chest(enemy)}, {1, 0}, side);
    Fly(shot);
    EXPECT_EQ(hurts[friendBody].empty(), battle);
    EXPECT_EQ(hurts[enemy].empty(), !battle);
    if (battle) {
      // A second shot is in the air when the round ends: it dissolves at once.
      engine::Ref<Shot> late = Fire({-20, 14}, {1, 0}, side);
      Frames(3);
      ASSERT_TRUE(late->Flying());
      fighting = false;
      Frames(1);
      EXPECT_FALSE(late->Flying());
      EXPECT_LT(late->Travelled(), 3);
    }
    world->Remove(friendBody);
    world->Remove(enemy);
    test_war::Peace(*world);
    Frames(70);
  }
}

TEST_F(FirebirdWorld, AShotDisabledOrPausedInFlightGoesAtOnce) {
  for (int how = 0; how < 2; ++how) {
    engine::Ref<Shot> shot = Fire({-20, 12}, {1, 0});
    Frames(3);
    ASSERT_TRUE(shot->Flying());
    if (how == 0) shot->SetEnabled(false);
    else shot->OnApplicationPause(true);
    EXPECT_FALSE(shot->Flying());
    EXPECT_FALSE(shot->Visuals()->InFlight());
    Frames(1);
    EXPECT_FALSE(shot.Get()) << how;
  }
}

TEST_F(FirebirdWorld, ASourceThatGoesTakesItsShotsWithIt) {
  engine::Ref<Shot> shot = Fire({-20, 12}, {1, 0});
  Frames(5);
  ASSERT_TRUE(shot->Flying());
  world->Remove(shooter);
  shooter = nullptr;
  Frames(2);
  EXPECT_FALSE(shot.Get());
}

}  // namespace
}  // namespace attack_test
