/*
 * Builds a vehicle's gun barrel, aims it and fires it. Initialize picks the round, mount and art
 * from the vehicle's profile and hangs the barrel on the chassis as a part that shares its body.
 * Aim calls only set desiredElevation_; Update turns the barrel toward it and then calls TryFire
 * while a trigger is held. CanFire gates both aiming and firing, and game-time stamps pace the
 * shots and the rocket reload. ReleaseResources ends the weapon for good.
 */
#include "vehicles/VeduvezVehicleWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"
#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

/// Moves a value toward a target by at most `step`.
float Toward(float value, float target, float step) {
  // Within one step the target itself is returned, so the value neither overshoots nor stops just
  // short: from 0 toward 10 by 3 gives 3, 6, 9, 10.
  if (std::fabs(target - value) <= step) return target;
  return value + (target > value ? step : -step);
}

double Now() { return engine::Time::time(); }

}  // namespace

// ---------------------------------------------------------------- tables

VeduvezProjectileProfile VeduvezVehicleWeapon::RoundProfile(const VeduvezVehicleProfile& kind, bool secondary) {
  // The order of the tests matters: the gunship's second weapon must be matched before the plain
  // gunship row. The rate sets the pause between shots: 0.25 rounds per second means 4 seconds, 8
  // means 0.125.
  VeduvezProjectileProfile p;
  // The numbers are positional, so a new row has to keep this parameter order.
  auto set = [&p](VeduvezRoundKind round, float rate, float speed, float range, float life, float damage,
                  float penetration, float blast, float impulse, float spread, float hit) {
    p.Kind = round;
    p.RoundsPerSecond = rate;
    p.MuzzleSpeed = speed;
    p.Range = range;
    p.MaxLifetime = life;
    p.RoundDamage = damage;
    p.PenetrationBudget = penetration;
    p.BlastRadius = blast;
    p.BlastImpulse = impulse;
    p.Spread = spread;
    p.HitImpulse = hit;
  };
  if (kind.IsGunship() && secondary)
    set(VeduvezRoundKind::CannonShell, 0.25f, 48, 120, 3, 160, 0, 3.5f, 22, 0.15f, 3);
  else if (kind.IsGunship())
    set(VeduvezRoundKind::Bullet, 8, 65, 100, 3, 42, 2, 0, 0, 0.8f, 0.45f);
  else if (kind.UsesRocketPods())
    set(VeduvezRoundKind::Rocket, 4, 42, 90, 3, 95, 0.9f, 2.4f, 15, 0.65f, 1.6f);
  else if (kind.IsHeavyTank())
    set(VeduvezRoundKind::CannonShell, 0.5f, 32, 160, 5, 120, 0, 2.5f, 16, 0, 2);
  else
    set(VeduvezRoundKind::Bullet, 10, 40, 160, 4, 64, 1.8f, 0, 0, 1.5f, 0.3f);
  // No gravity for any round, which is why AimAt can aim along a straight line with no allowance
  // for drop.
  p.GravityScale = 0;
  return p;
}

// Rows are positional and follow the order of Mount's members. The elevation limits bound
// desiredElevation_, the slew rate is used per second in Update, and the kick and visual recoil
// take effect with each shot.
VeduvezVehicleWeapon::Mount VeduvezVehicleWeapon::MountFor(const VeduvezVehicleProfile& kind, bool secondary) {
  // The gunship first: both its weapons top out at 30 degrees.
  if (kind.IsGunship() && secondary) return {-40, 30, 28, 12, 0.32f, 1.0f, 0};
  if (kind.IsGunship()) return {-65, 30, 80, 0.6f, 0.08f, 1.2f, 0};
  if (kind.UsesRocketPods()) return {-65, 25, 80, 0.3f, 0.05f, 1.6f, 0.1f};
  if (kind.IsHeavyTank()) return {-45, 45, 45, 7, 0.22f, 1.0f, 0};
  return {-45, 45, 45, 0.3f, 0.05f, 0.7f, 0};
}

// The point of the weapon sheet that the barrel turns about. It must match PaintWeapon and
// MuzzlePixel for the same kind, as the sprite pivot, the mount point and the barrel length all
// come from it.
Vec2 VeduvezVehicleWeapon::PivotPixel(const VeduvezVehicleProfile& kind, bool secondary) {
  if (kind.IsCombatHelicopter()) return VeduvezCombatHelicopterArt::WeaponPivot;
  if (kind.IsHoverShip()) return VeduvezHoverShipArt::WeaponPivot;
  if (kind.IsJetFighter()) return VeduvezJetFighterArt::WeaponPivot;
  if (kind.IsGunship()) return VeduvezGunshipArt::WeaponPivot(secondary);
  if (kind.IsHeavyTank()) return VeduvezHeavyTankArt::DesignPoint(211, 104);
  return VeduvezArmoredCarArt::DesignPoint(132, 94);
}

// Tank and armored car share the second coordinate with their pivot (104 and 94), so their muzzle
// lies straight ahead of it. The tank's lies 134 design points ahead, the car's 74.
Vec2 VeduvezVehicleWeapon::MuzzlePixel(const VeduvezVehicleProfile& kind, bool secondary, int pod) {
  // Any pod number other than 1 means pod 0.
  pod = pod == 1 ? 1 : 0;
  if (kind.IsCombatHelicopter()) return VeduvezCombatHelicopterArt::PodMuzzle(pod);
  if (kind.IsHoverShip()) return VeduvezHoverShipArt::PodMuzzle(pod);
  if (kind.IsJetFighter()) return VeduvezJetFighterArt::PodMuzzle(pod);
  if (kind.IsGunship()) return VeduvezGunshipArt::WeaponMuzzle(secondary, pod);
  if (kind.IsHeavyTank()) return VeduvezHeavyTankArt::DesignPoint(345, 104);
  return VeduvezArmoredCarArt::DesignPoint(206, 94);
}

namespace {

// Initialize turns the result into a texture of the profile's full width and height, so a painter
// has to fill a sheet of that size.
std::vector<Pixel> PaintWeapon(const VeduvezVehicleProfile& kind, bool secondary) {
  if (kind.IsHoverShip()) return VeduvezHoverShipArt::PaintWeapon();
  if (kind.IsJetFighter()) return VeduvezJetFighterArt::PaintWeapon();
  if (kind.IsGunship()) return VeduvezGunshipArt::PaintWeapon(secondary);
  if (kind.IsHeavyTank()) return VeduvezHeavyTankArt::PaintWeapon();
  if (kind.IsCombatHelicopter()) return VeduvezCombatHelicopterArt::PaintWeapon();
  return VeduvezArmoredCarArt::PaintWeapon();
}

const char* BarrelName(const VeduvezVehicleProfile& kind, bool secondary) {
  if (kind.IsGunship()) return secondary ? "Gunship dorsal cannon" : "Gunship twin autocannon";
  return "Vehicle weapon";
}

}  // namespace

// ---------------------------------------------------------------- set-up

const VeduvezVehicleProfile* VeduvezVehicleWeapon::Kind() const {
  // Null once the vehicle is gone or if none was given; the predicates below then answer false.
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? &v->Profile() : nullptr;
}

bool VeduvezVehicleWeapon::Aircraft() const {
  const VeduvezVehicleProfile* k = Kind();
  return k && k->IsCombatAircraft();
}

bool VeduvezVehicleWeapon::HeavyGun() const {
  const VeduvezVehicleProfile* k = Kind();
  return k && k->IsGunship() && isSecondary_;
}

// Only this weapon builds up heat; the gunship's other one is held back by its slow rate alone.
bool VeduvezVehicleWeapon::TwinAutocannon() const {
  const VeduvezVehicleProfile* k = Kind();
  return k && k->IsGunship() && !isSecondary_;
}

bool VeduvezVehicleWeapon::RocketPods() const {
  const VeduvezVehicleProfile* k = Kind();
  return k && k->UsesRocketPods();
}

bool VeduvezVehicleWeapon::InActiveWar() const {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezVehicleCombat* ai = v ? v->Combat() : nullptr;
  return ai && ai->WarActive();
}

// Without a vehicle or a chassis part it stops before building anything. barrel_ then stays empty,
// and Update returns at once.
void VeduvezVehicleWeapon::Initialize(VeduvezVehicle* vehicle, VeduvezObjectWorld* world, bool secondary) {
  vehicle_ = engine::Ref<VeduvezVehicle>(vehicle);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  isSecondary_ = secondary;
  VeduvezBody* body = vehicle ? vehicle->OwnerBody() : nullptr;
  VeduvezPart* chassis = body ? body->Primary() : nullptr;
  if (!vehicle || !chassis) return;
  const VeduvezVehicleProfile& kind = vehicle->Profile();
  // Only a gunship has a second weapon; for other kinds the request is treated as the first one.
  isSecondary_ = secondary && kind.IsGunship();
  profile_ = RoundProfile(kind, isSecondary_);
  mount_ = MountFor(kind, isSecondary_);

  const Vec2 pivot = PivotPixel(kind, isSecondary_);
  const Vec2 muzzle = MuzzlePixel(kind, isSecondary_, 0);
  const float ppu = static_cast<float>(kind.PixelsPerUnit());
  sheetWidth_ = kind.Width();
  sheetHeight_ = kind.Height();
  pixels_ = std::make_shared<const std::vector<Pixel>>(PaintWeapon(kind, isSecondary_));
  texture_ = PixelLandscape::Texture(*pixels_, sheetWidth_, sheetHeight_, "Vehicle weapon");
  // The sprite pivot is a fraction of the sheet: pixel 100 of 400 becomes 0.25. With it on the
  // mount point, turning the barrel object swings the picture about the right spot.
  sprite_ = engine::Sprite::Create(texture_, {0, 0, static_cast<float>(sheetWidth_), static_cast<float>(sheetHeight_)},
                                   {pivot.x / static_cast<float>(sheetWidth_), pivot.y / static_cast<float>(sheetHeight_)},
                                   ppu, "Vehicle weapon");

  engine::SceneObject* barrel = engine::SceneObject::Create(BarrelName(kind, isSecondary_));
  barrel->SetParent(chassis->OwnerPtr(), false);
  barrel_ = engine::Ref<engine::SceneObject>(barrel);
  mountPoint_ = kind.LocalPoint(pivot);
  barrel->SetLocalPosition(engine::Vec3(mountPoint_, 0));
  barrel->SetLocalRotation(0);
  // From pixels to world units: 134 pixels at 100 per unit make 1.34.
  muzzleOffset_ = (muzzle - pivot) / ppu;

  auto* renderer = barrel->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite_);
  if (const engine::SpriteRenderer* chassisRenderer = chassis->Renderer.Get())
    renderer->SetSortingLayer(chassisRenderer->SortingLayer());
  renderer->SetSortingOrder(9);
  renderer_ = engine::Ref<engine::SpriteRenderer>(renderer);

  auto* box = barrel->AddComponent<engine::BoxCollider>();
  // The box runs from the pivot to the muzzle, so its centre is half the length ahead: 0.67 for a
  // barrel of 1.34. The lower limit keeps the width positive.
  box->SetSize({std::max(muzzleOffset_.x, 0.01f), mount_.ColliderHeight});
  box->SetOffset({muzzleOffset_.x * 0.5f, mount_.ColliderOffsetY});
  if (const engine::Collider* chassisCollider = chassis->Collider.Get())
    box->SetSharedMaterial(chassisCollider->SharedMaterial());
  barrelCollider_ = engine::Ref<engine::BoxCollider>(box);

  // Makes the barrel a part of the vehicle's body. It has its own collider but the chassis's rigid
  // body, so forces on it act on the whole vehicle.
  auto* part = barrel->AddComponent<VeduvezPart>();
  part->Owner = engine::Ref<VeduvezBody>(body);
  part->Renderer = renderer_;
  part->RigidBody = chassis->RigidBody;
  part->Collider = engine::Ref<engine::Collider>(box);
  part->Shapes = std::vector<engine::Ref<engine::Collider>>{engine::Ref<engine::Collider>(box)};
  part->VehiclePartIndex = 0;

  engine::RigidBody* chassisBody = chassis->RigidBody.Get();
  // An aircraft's colliders on other bodies could push against the barrel, so those pairs are
  // ignored. Colliders on the chassis body need no entry, as shapes of one body don't collide with
  // each other.
  if (kind.IsCombatAircraft())
    for (engine::Collider* c : body->Owner().GetComponentsInChildren<engine::Collider>(true))
      if (c && c != box && c->AttachedRigidBody() != chassisBody) engine::Physics::IgnoreCollision(*c, *box, true);
  // The new collider would move the centre of mass.
  if (chassisBody) chassisBody->SetCenterOfMass(kind.CenterOfMass());
}

// ---------------------------------------------------------------- queries

bool VeduvezVehicleWeapon::CanFire() const {
  // Asked before each shot, by the manual aim and once per frame by Update, which drops all
  // triggers when the answer is false. It covers the state of the vehicle, not the cooldown,
  // ammunition or heat; TryFire checks those.
  if (released_) return false;
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v || !v->IsActiveAndEnabled()) return false;
  // With time stopped nothing fires. Written this way round, the test also refuses a NaN.
  if (!(engine::Time::timeScale() > 0)) return false;
  const VeduvezBody* body = v->OwnerBody();
  if (!body || body->IsBeingDragged()) return false;
  const VeduvezPart* chassis = body->Primary();
  const engine::RigidBody* rb = chassis ? chassis->RigidBody.Get() : nullptr;
  if (!rb || !rb->Simulated() || !rb->IsDynamic()) return false;
  if (v->HatchBusy()) return false;
  if (v->Profile().IsCombatAircraft() && v->Engine() == VeduvezEngineState::Dead) return false;
  if (v->Damage.Lost()) return false;
  const VeduvezVehicleCombat* ai = v->Combat();
  // The driver matters only during a war; outside one the weapon fires without asking for a
  // driver.
  return !(ai && ai->WarActive()) || ai->DriverReady();
}

// Worked out on each call for weapons with two muzzles, because nextPod_ changes with the shots.
// The others use the offset stored by Initialize.
Vec2 VeduvezVehicleWeapon::ActiveMuzzleOffset() const {
  const VeduvezVehicleProfile* k = Kind();
  if (!k) return muzzleOffset_;
  if (k->UsesRocketPods() || k->IsGunship())
    return (MuzzlePixel(*k, isSecondary_, nextPod_) - PivotPixel(*k, isSecondary_)) / static_cast<float>(k->PixelsPerUnit());
  return muzzleOffset_;
}

Vec2 VeduvezVehicleWeapon::Muzzle() const {
  const engine::SceneObject* b = barrel_.Get();
  return b ? b->TransformPoint(ActiveMuzzleOffset()) : Vec2{};
}

Vec2 VeduvezVehicleWeapon::Breech() const {
  const engine::SceneObject* b = barrel_.Get();
  return b ? b->Position().xy() : Vec2{};
}

// Taken through the barrel's transform, so a mirrored vehicle points the right way. Scale can
// change the length, hence the division. A zero vector means there is no usable direction, and
// TryFire refuses it.
Vec2 VeduvezVehicleWeapon::Direction() const {
  const engine::SceneObject* b = barrel_.Get();
  if (!b) return {};
  const Vec2 d = b->TransformVector({1, 0});
  const float len = d.Length();
  return len > 1e-5f && std::isfinite(len) ? d / len : Vec2{};
}

bool VeduvezVehicleWeapon::Aligned(Vec2 point) const {
  if (!point.IsFinite()) return false;
  const Vec2 d = Direction();
  const Vec2 v = point - Muzzle();
  const float len = v.Length();
  const Vec2 n = len > 0 ? v / len : Vec2{};
  // A dot product of 0.999 allows about 2.6 degrees of error, or roughly 0.9 units at a distance
  // of 20. The second test wants the point more than 0.1 ahead of the muzzle; a point on the
  // muzzle itself fails both.
  return Vec2::Dot(d, n) >= 0.999f && Vec2::Dot(d, v) > 0.1f;
}

float VeduvezVehicleWeapon::SecondsToNextShot() const { return static_cast<float>(std::max(0.0, nextShot_ - Now())); }

bool VeduvezVehicleWeapon::Reloading() const { return reloadUntil_ > Now(); }

// The heavy gun shows the seconds left until the next shot, the autocannon its heat as a rounded
// percentage, so 41.6 reads as 42%. While overheated, a fixed text replaces the figure.
std::string VeduvezVehicleWeapon::GunshipStatus() const {
  char text[48];
  if (HeavyGun()) {
    const double left = nextShot_ - Now();
    if (left > 0) {
      std::snprintf(text, sizeof text, "重炮 %.1fs", left);
      return text;
    }
    return "重炮就绪";
  }
  if (overheated_) return "机炮冷却";
  std::snprintf(text, sizeof text, "机炮 %d%%", static_cast<int>(std::nearbyint(heat_)));
  return text;
}

std::string VeduvezVehicleWeapon::RocketStatus() const {
  if (Reloading()) return "火箭装填中";
  // The total is plain text and isn't taken from RocketsPerSalvo, so a new salvo size means
  // editing it here too.
  return "火箭 " + std::to_string(rocketsLeft_) + "/6";
}

// ---------------------------------------------------------------- commands

void VeduvezVehicleWeapon::SetManualTrigger(bool value, bool preserveAim) {
  // A press fires at once and doesn't wait for the next Update. A press while CanFire is false is
  // handled like a release. The idle state has to be read before the flags change.
  const bool wasIdle = !manualTrigger_ && !hasManualAim_;
  if (value && CanFire()) {
    manualTrigger_ = true;
    TryFire();
    return;
  }
  manualTrigger_ = false;
  if (preserveAim) return;
  hasManualAim_ = false;
  // A release on a ground vehicle that was under no manual control leaves the elevation alone, so
  // it doesn't spoil an aim set by other means. Aircraft always level out.
  if (!wasIdle || Aircraft()) desiredElevation_ = 0;
}

// The point is kept as well as aimed at, because Update aims again each frame while the vehicle
// moves.
void VeduvezVehicleWeapon::SetManualAimPoint(Vec2 point) {
  if (!CanFire() || !VeduvezInjuryMath::Finite(point)) return;
  manualAimPoint_ = point;
  hasManualAim_ = true;
  AimAt(point);
}

void VeduvezVehicleWeapon::SetManualElevation(float degrees) {
  if (!Aircraft() || !manualTrigger_ || !std::isfinite(degrees)) return;
  // A stored aim point would make Update overwrite this angle in the next frame.
  hasManualAim_ = false;
  desiredElevation_ = std::clamp(degrees, mount_.MinimumElevation, mount_.MaximumElevation);
}

// Sets the wanted angle only; the barrel follows at its slew rate. The target is taken into the
// chassis's own space, so tilt and mirroring are already accounted for, and measured from the
// mount point.
void VeduvezVehicleWeapon::AimAt(Vec2 point) {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* body = v ? v->OwnerBody() : nullptr;
  const VeduvezPart* chassis = body ? body->Primary() : nullptr;
  if (!chassis || !point.IsFinite()) return;
  const Vec2 p = chassis->OwnerPtr()->InverseTransformPoint(point) - mountPoint_;
  if (!p.IsFinite()) return;
  float correction = 0;
  if (Aircraft())
    correction = std::asin(std::clamp(ActiveMuzzleOffset().y / std::max(p.Length(), 0.01f), -1.0f, 1.0f)) * engine::kRad2Deg;
  desiredElevation_ =
      std::clamp(std::atan2(p.y, p.x) * engine::kRad2Deg - correction, mount_.MinimumElevation, mount_.MaximumElevation);
}

// Leaves the wanted elevation alone, unlike Stop. Update relies on that to hold the barrel's angle
// during a war.
void VeduvezVehicleWeapon::ClearTriggers() {
  hasManualAim_ = false;
  battleTrigger_ = false;
  manualTrigger_ = false;
}

void VeduvezVehicleWeapon::Stop() {
  ClearTriggers();
  desiredElevation_ = 0;
}

// There is no timer: Update and TryFire both call this, and the first call at or after
// reloadUntil_ fills the pods.
void VeduvezVehicleWeapon::ReloadRockets() {
  if (rocketsLeft_ == 0 && Now() >= reloadUntil_) {
    rocketsLeft_ = RocketsPerSalvo;
    reloadUntil_ = 0;
  }
}

// Refusals come before any cost: a false result uses no rocket, adds no heat and doesn't move
// nextShot_, so a held trigger tries again in the next frame.
bool VeduvezVehicleWeapon::TryFire() {
  ReloadRockets();
  if (!CanFire() || Now() < nextShot_) return false;
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezVehicleCombat* ai = v->Combat();
  // A shot ordered by the battle trigger alone needs an approved target. The manual trigger skips
  // this test.
  if (!manualTrigger_ && battleTrigger_ && (!ai || !ai->CanShootTarget(*this))) return false;
  if ((RocketPods() && rocketsLeft_ == 0) || overheated_) return false;
  VeduvezBody* body = v->OwnerBody();
  VeduvezObjectWorld* world = world_.Get();
  VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(world);
  const VeduvezBattleFaction faction = battle ? battle->FactionOf(body) : body->BattleOrigin;
  auto* service = world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  const Vec2 muzzle = Muzzle();
  const Vec2 direction = Direction();
  if (!muzzle.IsFinite() || direction.Length() <= 0) return false;
  const bool warActive = ai && ai->WarActive();
  // Is the barrel inside something? The armored car's roof gun fires through in a battle.
  if (service && !(v->Profile().IsArmored() && warActive)) {
    // An aircraft's trace starts level with the active pod: for a muzzle offset of (1.2, -0.3) it
    // begins at (0, -0.3) in the barrel's frame. Ground vehicles trace from the pivot. Anything
    // hit on the way to the muzzle blocks the shot.
    const Vec2 origin = Aircraft() ? muzzle - direction * ActiveMuzzleOffset().x : Breech();
    const float reach = (muzzle - origin).Length();
    if (reach > 0 && service->TraceFrom(origin, direction, reach, body, faction).Collider.Get()) return false;
  }
  const float angle =
      std::atan2(direction.y, direction.x) * 57.29578f + engine::Random::Range(-profile_.Spread, profile_.Spread);
  const double now = Now();
  // Counted from this shot and not from when it was due, so a slow frame is never made up with
  // extra rounds.
  nextShot_ = now + 1.0 / profile_.RoundsPerSecond;
  if (VeduvezProjectilePool* pool = world ? world->ProjectilePool() : nullptr)
    pool->Spawn(&profile_, service, muzzle, angle, body, faction, warActive);
  if (warActive) ai->RecordShot();
  VeduvezShooting* shooting = world ? world->Shooting() : nullptr;
  if (RocketPods()) {
    if (shooting) shooting->ShowArmorMissileLaunch(muzzle, direction);
    --rocketsLeft_;
    // The two pods take turns, and the next muzzle and aim correction follow this number.
    nextPod_ = 1 - nextPod_;
    if (rocketsLeft_ <= 0) {
      rocketsLeft_ = 0;
      // Both stamps get the same moment: no shot passes before it, and at that moment
      // ReloadRockets, which TryFire calls first, has filled the pods.
      nextShot_ = reloadUntil_ = now + RocketReload;
    }
  } else {
    if (shooting) shooting->ShowVehicleMuzzle(muzzle, direction, v->Profile().IsHeavyTank() || HeavyGun());
    if (TwinAutocannon()) {
      nextPod_ = 1 - nextPod_;
      heat_ = std::min(HeatLimit, heat_ + HeatPerShot);
      // The lock stays on until Update has cooled the gun to HeatUnlock, so dropping just below
      // the limit isn't enough to fire again.
      if (heat_ >= HeatLimit) overheated_ = true;
    }
  }
  const VeduvezPart* chassis = body->Primary();
  // The push goes against the line of fire and acts at the breech, so it can turn the chassis as
  // well as shove it.
  VeduvezWeaponService::ApplyImpulse(chassis ? chassis->RigidBody.Get() : nullptr, -direction * mount_.Kick, Breech());
  recoil_ = mount_.VisualRecoil;
  return true;
}

// ---------------------------------------------------------------- per frame

void VeduvezVehicleWeapon::Update() {
  // Order matters: cool down, settle the wanted angle, move the barrel, and only then fire, so a
  // round leaves from the angle reached in this frame.
  engine::SceneObject* barrel = barrel_.Get();
  if (released_ || !barrel) return;
  const float dt = engine::Time::deltaTime();
  ReloadRockets();
  if (TwinAutocannon()) {
    heat_ = Toward(heat_, 0, CoolingPerSecond * dt);
    if (overheated_ && heat_ <= HeatUnlock) overheated_ = false;
  }
  const bool war = InActiveWar();
  if (!CanFire()) {
    ClearTriggers();
    // In a war the barrel holds its angle through a spell when it can't fire; otherwise it returns
    // to level.
    if (!war) desiredElevation_ = 0;
  } else if (hasManualAim_) {
    AimAt(manualAimPoint_);
  } else if (!manualTrigger_ && !war) {
    desiredElevation_ = 0;
  }
  // A rate of 45 degrees per second turns the barrel by at most 0.9 in a frame of 0.02 seconds.
  elevation_ = Toward(elevation_, desiredElevation_, mount_.SlewRate * dt);
  // Slides back at 2 units per second, so a recoil of 0.32 is gone after 0.16 seconds.
  recoil_ = Toward(recoil_, 0, 2 * dt);
  // Moving the barrel moves its collider on the chassis body: only when it really moved.
  const Vec2 back = Vec2(std::cos(elevation_ * engine::kDeg2Rad), std::sin(elevation_ * engine::kDeg2Rad)) * recoil_;
  const Vec2 at = mountPoint_ - back;
  // Exact comparison works here because Toward ends on the target value itself.
  if (barrel->LocalRotation() != elevation_) barrel->SetLocalRotation(elevation_);
  if (barrel->LocalPosition().xy() != at) barrel->SetLocalPosition(engine::Vec3(at, 0));
  // Called in each frame while a trigger is held; nextShot_ inside TryFire sets the real rate.
  if (manualTrigger_ || battleTrigger_) TryFire();
  const VeduvezVehicle* v = vehicle_.Get();
  if (v && v->Damage.Lost())
    if (engine::SpriteRenderer* r = renderer_.Get()) r->SetColor({75 / 255.0f, 72 / 255.0f, 65 / 255.0f, 1});
  // An optional hook, empty if nobody set it and cleared again by ReleaseResources.
  if (FlushWear) FlushWear();
}

// Drops the triggers and the aim but keeps the barrel and its art, so the weapon can be used again
// when enabled.
void VeduvezVehicleWeapon::OnDisable() { Stop(); }

void VeduvezVehicleWeapon::ReleaseResources() {
  // A second call does nothing. From here on CanFire answers false and Update returns early.
  if (released_) return;
  Stop();
  released_ = true;
  // Called before the sprite and texture go, and then both hooks are emptied so that neither can
  // run again.
  if (ReleaseWear) ReleaseWear();
  FlushWear = nullptr;
  ReleaseWear = nullptr;
  // The renderer lets go of the sprite before it is released, so it isn't left pointing at it.
  if (engine::SpriteRenderer* r = renderer_.Get()) r->SetSprite(nullptr);
  engine::Release(sprite_);
  engine::Release(texture_);
  if (engine::BoxCollider* c = barrelCollider_.Get()) c->SetEnabled(false);
  engine::SceneObject* barrel = barrel_.Get();
  engine::Release(barrel);
  barrel_ = {};
}
