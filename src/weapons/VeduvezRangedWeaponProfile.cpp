/*
 * Turns a weapon id into a complete gun profile: ballistics plus the pixel geometry of its sprite.
 * For asks the object catalog first and passes workshop guns to the registered maker; other ids
 * are matched against the built-in rows. Those rows start from default round values, a factory of
 * the round profile, or the Spray and Explosive helpers, and then adjust casings, bore angle or
 * barrel spin. GeometryValid is a separate check that For does not call itself.
 */
#include "weapons/VeduvezRangedWeaponProfile.h"

#include <array>
#include <cmath>

#include "art/weapons/VeduvezAutomaticRifleArt.h"
#include "art/weapons/VeduvezGatlingArt.h"
#include "art/weapons/VeduvezGunArt.h"
#include "art/weapons/VeduvezPistolArt.h"
#include "art/weapons/VeduvezShotgunArt.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Rect;
using engine::Vec2;
using P = VeduvezProjectileProfile;
using K = VeduvezRoundKind;

namespace {

// The rectangle count comes from the array type, so a painter can gain or lose a rectangle without
// a change here.
template <size_t N>
std::vector<Rect> ArtShapes(const std::array<VeduvezIntRect, N>& rects) {
  std::vector<Rect> out;
  out.reserve(N);
  for (const VeduvezIntRect& r : rects)
    out.push_back({static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                   static_cast<float>(r.height)});
  return out;
}

// Returns a reference to one shared slot, so the setter writes the same pointer that For reads. It
// is null until a maker is registered.
VeduvezRangedWeaponProfile::WorkshopProfileMaker& WorkshopMaker() {
  static VeduvezRangedWeaponProfile::WorkshopProfileMaker maker = nullptr;
  return maker;
}

}  // namespace

void VeduvezRangedWeaponProfile::SetWorkshopProfileMaker(WorkshopProfileMaker maker) { WorkshopMaker() = maker; }

// Sprays have no penetration and no blast; speed and lifetime stay at the class defaults of 22 and
// 2.5.
P VeduvezRangedWeaponProfile::Spray(K kind, float range, float rate, float damage, float spread) {
  P p;
  p.Kind = kind;
  p.RoundDamage = damage;
  p.PenetrationBudget = 0;
  p.Range = range;
  p.RoundsPerSecond = rate;
  p.Spread = spread;
  // Only flame builds heat: at 12 shots a second it adds 72 heat per second.
  p.HeatPerShot = kind == K::Flame ? 6.0f : 0.0f;
  p.HitImpulse = 0.025f;
  p.Recoil = 0.012f;
  p.Durability = 140;
  return p;
}

P VeduvezRangedWeaponProfile::Explosive(K kind) {
  P p;
  p.Kind = kind;
  p.PenetrationBudget = 0;
  p.HitImpulse = 0.7f;
  p.Durability = 180;
  // The rows below are filled by position, so reordering these fields would silently swap values.
  struct Row {
    float gravity, radius, impulse, damage, speed, rate, spread, recoil, range, life;
  };
  static constexpr Row rocket{0, 5.2f, 3.5f, 100, 28, 0.55f, 0.6f, 0.5f, 85, 3.2f};
  // At constant speed the grenade covers 18 * 2.5 = 45 units, less than its Range of 48, whereas
  // the rocket could cover 89.6 against 85.
  static constexpr Row grenade{1, 4.0f, 2.6f, 75, 18, 0.85f, 0.6f, 0.34f, 48, 2.5f};
  static constexpr Row plasma{0, 2.2f, 1.5f, 62, 24, 2, 0.8f, 0.12f, 48, 2};
  // Any kind other than Rocket and Grenade gets the plasma row. All three radii are above 0, which
  // sends these rounds to the pool's heavy slots.
  const Row& r = kind == K::Rocket ? rocket : kind == K::Grenade ? grenade : plasma;
  p.GravityScale = r.gravity;
  p.BlastRadius = r.radius;
  p.BlastImpulse = r.impulse;
  p.RoundDamage = r.damage;
  p.MuzzleSpeed = r.speed;
  p.RoundsPerSecond = r.rate;
  p.Spread = r.spread;
  p.Recoil = r.recoil;
  p.Range = r.range;
  p.MaxLifetime = r.life;
  return p;
}

// Each id here needs a matching branch in For. Nothing links the two, so a new gun has to be added
// in both places.
const std::vector<std::string>& VeduvezRangedWeaponProfile::BuiltInIds() {
  static const std::vector<std::string> ids = {
      "machine_gun", "automatic_rifle",  "sniper_rifle",   "pistol",        "revolver",     "shotgun",
      "short_shotgun", "turret",         "gatling_gun",    "laser_gun",     "rocket_launcher", "grenade_launcher",
      "prototype_gun", "flamethrower",   "water_gun",      "fire_extinguisher"};
  return ids;
}

std::optional<VeduvezRangedWeaponProfile> VeduvezRangedWeaponProfile::For(const std::string& id) {
  using W = VeduvezRangedWeaponProfile;
  VeduvezWorkshopWeaponSettings settings;
  std::pair<int, int> custom;
  // The catalog is asked before the built-in rows, so a workshop gun with the same id as a
  // built-in one wins.
  if (VeduvezObjectCatalog::TryWorkshopWeapon(id, settings, custom)) {
    // Without a maker a workshop id yields none and does not fall through to the built-in rows.
    if (!WorkshopMaker()) return std::nullopt;
    return WorkshopMaker()(settings, custom.first, custom.second);
  }
  // The art-backed rows take their points and collider rectangles from the weapon sprite painters.
  if (id == "machine_gun") {
    using A = VeduvezGunArt;
    // The machine gun fires the default round, 46 damage at 12.5 rounds per second. Its balance
    // point is given here, not taken from the art class.
    return W(P(), A::MuzzlePixel, A::BreechPixel, A::EjectionPixel, {64, 38}, ArtShapes(A::Shapes));
  }
  if (id == "automatic_rifle") {
    using A = VeduvezAutomaticRifleArt;
    return W(P::CreateRifleProfile(), A::MuzzlePixel, A::BreechPixel, A::EjectionPixel, A::BalancePixel,
             ArtShapes(A::Shapes));
  }
  if (id == "sniper_rifle") {
    P p;
    p.MaxLifetime = 1.6f;
    p.Durability = 180;
    p.RoundDamage = 145;
    // By the surface table a budget of 6 lasts for 6 / 4.8 = 1.25 units of metal, against about
    // 0.33 for the default 1.6.
    p.PenetrationBudget = 6;
    p.MuzzleSpeed = 100;
    p.RoundsPerSecond = 0.8f;
    p.Spread = 0.12f;
    p.HitImpulse = 1.1f;
    p.Recoil = 0.42f;
    p.Range = 140;
    return W(p, {205, 43}, {88, 43}, {89, 44}, {95, 39},
             {{4, 26, 47, 25}, {53, 32, 96, 18}, {144, 39, 60, 8}, {49, 11, 12, 25}, {84, 8, 21, 25}, {60, 56, 76, 14}});
  }
  if (id == "pistol") {
    using A = VeduvezPistolArt;
    return W(P::CreatePistolProfile(), A::MuzzlePixel, A::BreechPixel, A::EjectionPixel, A::BalancePixel,
             ArtShapes(A::Shapes));
  }
  if (id == "revolver") {
    P p;
    p.MaxLifetime = 1.8f;
    p.Durability = 130;
    p.RoundDamage = 72;
    p.PenetrationBudget = 1.8f;
    p.MuzzleSpeed = 34;
    p.RoundsPerSecond = 2.4f;
    p.Spread = 1.2f;
    p.HitImpulse = 0.52f;
    p.Recoil = 0.16f;
    p.Range = 52;
    W w(p, {85, 48}, {43, 48}, {38, 47}, {34, 36}, {{19, 31, 35, 24}, {49, 36, 35, 18}, {8, 5, 22, 29}});
    // The constructor has no parameter for casings and the default is true, so guns that keep
    // theirs switch it off afterwards.
    w.EjectsCasings = false;
    return w;
  }
  if (id == "shotgun") {
    using A = VeduvezShotgunArt;
    return W(P::CreateShotgunProfile(), A::MuzzlePixel, A::BreechPixel, A::EjectionPixel, A::BalancePixel,
             ArtShapes(A::Shapes));
  }
  if (id == "short_shotgun") {
    P p;
    // Ten pellets of 20 make 200 damage per shot against 176 for the long shotgun, paid for with a
    // wider spread of 12 and a Range of 18 instead of 26.
    p.ProjectilesPerShot = 10;
    p.MaxLifetime = 0.7f;
    p.Durability = 145;
    p.RoundDamage = 20;
    p.PenetrationBudget = 0.5f;
    p.MuzzleSpeed = 29;
    p.RoundsPerSecond = 1.6f;
    p.Spread = 12;
    p.HitImpulse = 0.19f;
    p.Recoil = 0.38f;
    p.Range = 18;
    return W(p, {109, 46}, {51, 46}, {53, 45}, {53, 35},
             {{27, 31, 41, 21}, {62, 40, 46, 12}, {68, 26, 28, 14}, {10, 10, 22, 24}});
  }
  if (id == "turret") {
    P p;
    p.MaxLifetime = 2;
    p.Durability = 400;
    p.RoundDamage = 68;
    p.PenetrationBudget = 3.2f;
    p.MuzzleSpeed = 50;
    p.RoundsPerSecond = 10;
    p.Spread = 1.1f;
    p.HitImpulse = 0.8f;
    p.Recoil = 0.22f;
    p.Range = 90;
    // Both rectangles begin at row 61 or higher, so they cover the gun head only;
    // VeduvezTurretMount adds the pedestal's colliders.
    return W(p, {141, 80}, {72, 80}, {76, 82}, {57, 74}, {{20, 61, 72, 34}, {83, 70, 57, 18}});
  }
  if (id == "gatling_gun") {
    P p;
    p.RoundDamage = 40;
    p.PenetrationBudget = 2.1f;
    p.MuzzleSpeed = 60;
    p.RoundsPerSecond = 24;
    p.Spread = 2.6f;
    p.HitImpulse = 0.44f;
    p.Recoil = 0.13f;
    p.Range = 72;
    p.MaxLifetime = 1.25f;
    // At 24 rounds a second this adds 168 heat per second, so 900 is passed after 129 rounds,
    // about 5.4 seconds, with cooling left out. The class defaults would need 40 seconds to reach
    // 3000.
    p.HeatPerShot = 7;
    p.CoolRate = 48;
    p.OverheatAt = 900;
    p.UnlockAt = 300;
    p.Durability = 280;
    using A = VeduvezGatlingArt;
    W w(p, A::MuzzlePixel, A::BreechPixel, A::EjectionPixel, A::BalancePixel, ArtShapes(A::Shapes));
    // The only built-in gun with spin times; the others keep 0 and so have no spinning barrel.
    w.SpinUpSeconds = 0.6f;
    w.SpinDownSeconds = 0.8f;
    return w;
  }
  if (id == "laser_gun") {
    P p;
    p.Kind = K::Laser;
    p.Range = 65;
    p.Durability = 130;
    p.RoundDamage = 240;
    p.PenetrationBudget = 1.2f;
    p.RoundsPerSecond = 6;
    p.Spread = 0;
    p.HitImpulse = 0.06f;
    p.Recoil = 0.025f;
    // Breech and ejection share one pixel, as no casing leaves this gun.
    W w(p, {125, 45}, {87, 45}, {87, 45}, {60, 40},
        {{4, 36, 15, 19}, {18, 33, 72, 27}, {84, 36, 40, 23}, {24, 7, 15, 28}, {62, 14, 20, 22}});
    w.EjectsCasings = false;
    return w;
  }
  if (id == "rocket_launcher") {
    W w(Explosive(K::Rocket), {173, 48}, {120, 48}, {100, 48}, {82, 45},
        {{4, 32, 20, 31}, {24, 34, 124, 28}, {148, 30, 24, 36}, {70, 7, 15, 29}, {110, 16, 13, 22}});
    w.EjectsCasings = false;
    return w;
  }
  // Unlike the other two Explosive guns, this one keeps the default and ejects casings.
  if (id == "grenade_launcher")
    return W(Explosive(K::Grenade), {149, 56}, {95, 56}, {94, 56}, {82, 43},
             {{42, 48, 78, 18}, {67, 24, 42, 38}, {105, 45, 43, 20}, {37, 7, 17, 42}, {114, 22, 13, 26}, {4, 36, 8, 29},
              {12, 57, 30, 7}});
  if (id == "prototype_gun") {
    W w(Explosive(K::Plasma), {141, 48}, {104, 48}, {104, 48}, {68, 45},
        {{4, 35, 19, 31}, {23, 33, 73, 30}, {92, 40, 33, 16}, {90, 56, 50, 9}, {91, 31, 49, 9}, {25, 7, 15, 27},
         {45, 66, 40, 12}});
    w.EjectsCasings = false;
    return w;
  }
  if (id == "flamethrower") {
    // The numbers are range, rate, damage and spread: 12 shots a second of 25 damage each.
    W w(Spray(K::Flame, 7, 12, 25, 13), {149, 49}, {103, 49}, {103, 49}, {59, 41},
        {{4, 14, 34, 52}, {34, 39, 70, 20}, {103, 40, 45, 17}, {49, 18, 12, 23}, {82, 22, 11, 20}});
    w.EjectsCasings = false;
    return w;
  }
  if (id == "water_gun") {
    // Damage is 0 for water, and likewise for the foam below.
    W w(Spray(K::Water, 9, 10, 0, 3), {109, 44}, {89, 44}, {89, 44}, {50, 38},
        {{4, 32, 90, 22}, {18, 48, 52, 22}, {89, 37, 19, 15}, {14, 7, 17, 28}, {64, 21, 28, 12}});
    w.EjectsCasings = false;
    return w;
  }
  if (id == "fire_extinguisher") {
    W w(Spray(K::Foam, 5.5f, 10, 0, 15), {54, 16}, {54, 36}, {54, 36}, {26, 41},
        {{9, 5, 32, 65}, {20, 68, 15, 17}, {19, 87, 28, 5}, {48, 17, 12, 26}});
    w.EjectsCasings = false;
    // The muzzle lies 20 pixels straight below the breech, at row 16 against 36, so the bore
    // points down. Every other row with literal points has both on one row, which fits the default
    // angle 0.
    w.BoreAngle = -90;
    return w;
  }
  return std::nullopt;
}

// Checks geometry only, not the round's values. An empty Shapes list passes.
bool VeduvezRangedWeaponProfile::GeometryValid() const {
  auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
  if (!finite(Muzzle) || !finite(Breech) || !finite(Ejection) || !finite(Balance) || !std::isfinite(BoreAngle))
    return false;
  for (const Rect& r : Shapes)
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height) ||
        !(r.width > 0) || !(r.height > 0))
      return false;
  return true;
}
