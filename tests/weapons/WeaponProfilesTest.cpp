// Round and weapon profiles and the surface table.
#include <gtest/gtest.h>

#include <algorithm>

#include "weapons/VeduvezProjectileProfile.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "weapons/VeduvezSurfaceTable.h"

namespace {

using W = VeduvezRangedWeaponProfile;
using K = VeduvezRoundKind;

// Checks the built-in weapon data by looking profiles up by id and comparing their fields with
// expected numbers, with no world or physics running. This helper gives the distance a round can
// really cover: the smaller of its range and its speed times its lifetime. For the machine gun the
// range is 72 and the lifetime 2.5 s, so the expected reach of 55 means that a speed of 22 and the
// lifetime set the limit. The last test does the same for surface rows and the mapping from
// vehicle modules.
float Reach(const VeduvezProjectileProfile& p) { return std::min(p.Range, p.MuzzleSpeed * p.MaxLifetime); }

TEST(WeaponProfiles, MachineGunHasThePlainDefaults) {
  const auto w = W::For("machine_gun");
  ASSERT_TRUE(w);
  const VeduvezProjectileProfile& p = w->Round;
  EXPECT_FLOAT_EQ(p.RoundsPerSecond, 12.5f);
  EXPECT_FLOAT_EQ(p.RoundDamage, 46);
  EXPECT_FLOAT_EQ(p.PenetrationBudget, 1.6f);
  EXPECT_FLOAT_EQ(p.Spread, 2.2f);
  EXPECT_FLOAT_EQ(p.Range, 72);
  EXPECT_FLOAT_EQ(p.MaxLifetime, 2.5f);
  EXPECT_FLOAT_EQ(p.Durability, 120);
  // An unknown id gives an empty result, not a default profile, so callers must test it before
  // use.
  EXPECT_FALSE(W::For("no_such_gun"));
}

TEST(WeaponProfiles, TableRowsDifferWhereTheyShould) {
  for (const std::string& id : W::BuiltInIds()) {
    SCOPED_TRACE(id);
    const auto w = W::For(id);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->GeometryValid());
    const int pellets = id == "shotgun" ? 8 : id == "short_shotgun" ? 10 : 1;
    EXPECT_EQ(w->Round.ProjectilesPerShot, pellets);
    // Comparing two booleans checks both directions: the gatling gun must have a spin-up time, and
    // every other built-in id must have none. The checks below work the same way, so a new weapon
    // that shares one of these traits has to be added here.
    EXPECT_EQ(w->SpinUpSeconds > 0, id == "gatling_gun");
    EXPECT_EQ(w->BoreAngle != 0, id == "fire_extinguisher");
    EXPECT_EQ(w->Round.GravityScale > 0, id == "grenade_launcher");
    const bool harmless = id == "water_gun" || id == "fire_extinguisher";
    EXPECT_EQ(w->Round.RoundDamage == 0, harmless);
    if (IsSprayerRound(w->Round.Kind)) {
      EXPECT_FLOAT_EQ(w->Round.HeatPerShot, id == "flamethrower" ? 6.0f : 0.0f);
    }
  }
  EXPECT_FLOAT_EQ(W::For("gatling_gun")->SpinUpSeconds, 0.6f);
  EXPECT_FLOAT_EQ(W::For("gatling_gun")->SpinDownSeconds, 0.8f);
  EXPECT_FLOAT_EQ(W::For("fire_extinguisher")->BoreAngle, -90);
}

TEST(WeaponProfiles, EffectiveReachOfFlyingRounds) {
  struct Case {
    const char* id;
    float reach;
  };
  for (const Case& c : {Case{"sniper_rifle", 140}, Case{"pistol", 42}, Case{"short_shotgun", 18}, Case{"machine_gun", 55}})
    EXPECT_NEAR(Reach(W::For(c.id)->Round), c.reach, 1e-4f) << c.id;
}

TEST(WeaponProfiles, BodyMultipliersAndIndependentCopies) {
  struct Case {
    int index;
    float m;
  };
  // Indices 1 and 2 share 0.45, and the other indices tried apart from 0 get 0.18. That includes
  // -1, so an index that names no part falls back to the lowest factor here.
  for (const Case& c : {Case{0, 1.0f}, Case{1, 0.45f}, Case{2, 0.45f}, Case{3, 0.18f}, Case{12, 0.18f}, Case{13, 0.18f},
                        Case{-1, 0.18f}})
    EXPECT_FLOAT_EQ(VeduvezProjectileProfile::BodyMultiplier(c.index), c.m) << c.index;
  // Each lookup must return its own copy. If both shared one profile, the edit to a would show up
  // in b and in later lookups.
  auto a = W::For("pistol"), b = W::For("pistol");
  a->Round.RoundDamage = 1;
  a->Shapes.clear();
  EXPECT_FLOAT_EQ(b->Round.RoundDamage, 38);
}

TEST(WeaponProfiles, BlastAndSprayRounds) {
  const auto rocket = W::For("rocket_launcher")->Round;
  EXPECT_EQ(rocket.Kind, K::Rocket);
  EXPECT_FLOAT_EQ(rocket.BlastRadius, 5.2f);
  EXPECT_FLOAT_EQ(rocket.PenetrationBudget, 0);
  const auto plasma = W::For("prototype_gun")->Round;
  EXPECT_EQ(plasma.Kind, K::Plasma);
  EXPECT_FLOAT_EQ(plasma.RoundsPerSecond, 2);
  const auto flame = W::For("flamethrower")->Round;
  EXPECT_EQ(flame.Kind, K::Flame);
  EXPECT_FLOAT_EQ(flame.Spread, 13);
  EXPECT_FLOAT_EQ(flame.HitImpulse, 0.025f);
}

TEST(WeaponProfiles, GeometryWithABadRectangleIsRefused) {
  auto w = W::For("revolver");
  // The third value is zero, which leaves the rectangle without any extent on that side.
  w->Shapes.push_back({1, 1, 0, 4});
  EXPECT_FALSE(w->GeometryValid());
  // A fresh copy drops the bad rectangle, so the second refusal can only come from the balance
  // point.
  w = W::For("revolver");
  // Every ordered comparison with NaN is false, so a check that only rejects values beyond a limit
  // would let it through.
  w->Balance = {std::numeric_limits<float>::quiet_NaN(), 0};
  EXPECT_FALSE(w->GeometryValid());
}

TEST(SurfaceTable, RowsAndVehicleModules) {
  using S = VeduvezSurfaceKind;
  EXPECT_FLOAT_EQ(VeduvezSurfaceTable::For(S::Flesh).Resistance, 0.8f);
  EXPECT_TRUE(VeduvezSurfaceTable::For(S::Metal).Ricochets);
  EXPECT_TRUE(VeduvezSurfaceTable::For(S::VehicleHull).Terminal);
  EXPECT_TRUE(VeduvezSurfaceTable::For(S::Ground).Terminal);
  EXPECT_FALSE(VeduvezSurfaceTable::For(S::Stone).Ricochets);
  EXPECT_FLOAT_EQ(VeduvezSurfaceTable::For(S::Stone).Resistance, 7);
  EXPECT_EQ(VeduvezSurfaceTable::FromVehicleModule(5), S::Glass);
  for (int m : {1, 2, 3}) EXPECT_EQ(VeduvezSurfaceTable::FromVehicleModule(m), S::Generic);
  // Module numbers without a row of their own, -1 included, count as hull, which is terminal.
  for (int m : {0, 4, 6, -1}) EXPECT_EQ(VeduvezSurfaceTable::FromVehicleModule(m), S::VehicleHull);
}

}  // namespace
