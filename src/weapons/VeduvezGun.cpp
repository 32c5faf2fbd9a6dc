// Fire control, heat, wear and durability of a gun.
#include "weapons/VeduvezGun.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezPersonHooks.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezTurretMount.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "weapons/VeduvezWeaponRows.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
namespace fx = VeduvezWeaponEffects;

namespace {

constexpr float kRad = 3.14159265358979f / 180.0f;

}  // namespace

// ---------------------------------------------------------------- set-up

VeduvezGun::~VeduvezGun() {
  // A gun destroyed while under manual control gives back the count that SetManualControl took, so
  // the tally does not stay one too high.
  if (manualControl_) VeduvezPersonHooks::CountManualGun(false);
}

// Settles the profile first, then copies its round and pixel points into the gun, and lays the
// colliders last because they need both the profile and the sprite. With no usable profile the
// component disables itself before Weapon is set.
void VeduvezGun::Initialize(VeduvezBody* owner, VeduvezWeaponService* service,
                            std::optional<VeduvezRangedWeaponProfile> weapon) {
  Owner = owner;
  service_ = service;
  turret_ = Owner.Get() ? Owner.Get()->Owner().GetComponent<VeduvezTurretMount>() : nullptr;
  const VeduvezObjectDefinition* row = VeduvezWeaponRows::RowOf(owner);
  // A profile passed in by the caller wins; the catalog row is asked only when none was given.
  if (!weapon && row) weapon = VeduvezRangedWeaponProfile::For(row->Id);
  // A profile whose geometry is not finite, or has an empty rectangle, never reaches the physics.
  if (!weapon || !weapon->GeometryValid()) {
    SetEnabled(false);
    return;
  }
  Weapon = std::move(weapon);
  // A workshop gun shoots as its template.
  const std::string id = row ? VeduvezObjectCatalog::WeaponTemplateId(row->Id) : std::string();
  IsRifle = id == "automatic_rifle" || id == "sniper_rifle" || id == "turret" || id == "gatling_gun";
  IsShotgun = id == "shotgun" || id == "short_shotgun";
  IsPistol = id == "pistol" || id == "revolver";
  Profile = Weapon->Round;
  muzzlePixel_ = Weapon->Muzzle;
  breechPixel_ = Weapon->Breech;
  ejectionPixel_ = Weapon->Ejection;
  if (VeduvezObjectWorld* world = service ? service->World() : nullptr) pool_ = world->ProjectilePool();
  Durability = Profile.Durability;
  // Read before any heat colouring is applied. WearTintAndSteam blends from this stored colour
  // each step, so the tint does not build on its own earlier result.
  if (engine::SpriteRenderer* r = BodyRenderer()) healthyTint_ = r->GetColor();
  BuildColliders();
}

VeduvezPart* VeduvezGun::PrimaryPiece() const {
  VeduvezBody* b = Owner.Get();
  return b ? b->Primary() : nullptr;
}
engine::SpriteRenderer* VeduvezGun::BodyRenderer() const {
  VeduvezPart* p = PrimaryPiece();
  return p ? p->Renderer.Get() : nullptr;
}
engine::RigidBody* VeduvezGun::BodyRigidBody() const {
  VeduvezPart* p = PrimaryPiece();
  return p ? p->RigidBody.Get() : nullptr;
}
bool VeduvezGun::ActiveAndEnabled() const { return Enabled() && engine::Component::Owner().ActiveInHierarchy() && !IsDestroying(); }
VeduvezWeaponService* VeduvezGun::Service() const { return service_.Get(); }

Vec2 VeduvezGun::LocalPixel(Vec2 pixel) const {
  engine::SpriteRenderer* r = BodyRenderer();
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  if (!s || !(s->PixelsPerUnit() > 0)) return {};
  const engine::Rect rect = s->TextureRect();
  // Texture pixels become units measured from the pivot. With the texture rectangle at x 0, the
  // pivot at x 10 and 48 pixels per unit, pixel x 58 gives (58 - 0 - 10) / 48 = 1.
  return (pixel - Vec2(rect.x, rect.y) - s->Pivot()) / s->PixelsPerUnit();
}

Vec2 VeduvezGun::WorldPixel(Vec2 pixel) const {
  VeduvezPart* p = PrimaryPiece();
  if (!p) return {};
  Vec2 local = LocalPixel(pixel);
  // Flip mirrors the sprite and not the transform, so TransformPoint knows nothing of the facing
  // and x has to be negated here.
  if (!FacingRight) local.x = -local.x;
  return p->OwnerPtr()->TransformPoint(local);
}

Vec2 VeduvezGun::Direction() const {
  VeduvezPart* p = PrimaryPiece();
  const float bore = Weapon ? Weapon->BoreAngle : 0;
  Vec2 d(std::cos(bore * kRad), std::sin(bore * kRad));
  // Mirroring turns a bore angle of 30 degrees into 150 before the piece's own rotation is added.
  if (!FacingRight) d.x = -d.x;
  if (!p) return d;
  const Vec2 w = p->OwnerPtr()->TransformVector(d);
  return w.SqrLength() > 0 ? w.Normalized() : w;
}

void VeduvezGun::BuildColliders() {
  VeduvezPart* piece = PrimaryPiece();
  engine::SpriteRenderer* r = BodyRenderer();
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  if (!piece || !s || !Weapon) return;
  const float u = s->PixelsPerUnit();
  const engine::Rect sr = s->TextureRect();
  const Vec2 pivot = s->Pivot();
  std::vector<engine::Ref<engine::Collider>> shapes;
  auto* first = dynamic_cast<engine::BoxCollider*>(piece->Collider.Get());
  auto material = piece->Collider.Get() ? piece->Collider.Get()->SharedMaterial() : nullptr;
  for (size_t i = 0; i < Weapon->Shapes.size(); ++i) {
    const engine::Rect& rect = Weapon->Shapes[i];
    // The piece's existing box takes the first rectangle and the later ones get new boxes, all
    // with the material of the collider the piece came with.
    engine::BoxCollider* box = (i == 0 && first) ? first : piece->OwnerPtr()->AddComponent<engine::BoxCollider>();
    box->SetSize({rect.width / u, rect.height / u});
    // The offset runs from the pivot to the rectangle's centre. With x 10, width 20, texture
    // rectangle x 0, pivot x 8 and 48 pixels per unit it is (10 + 10 - 0 - 8) / 48 = 0.25.
    box->SetOffset({(rect.x + rect.width / 2 - sr.x - pivot.x) / u, (rect.y + rect.height / 2 - sr.y - pivot.y) / u});
    box->SetSharedMaterial(material);
    shapes.emplace_back(box);
  }
  piece->Shapes = std::move(shapes);
  // Kept for the right-facing gun; Flip derives the mirrored centre of mass from it instead of
  // negating the current one.
  balanceLocal_ = LocalPixel(Weapon->Balance);
  if (engine::RigidBody* rb = BodyRigidBody()) rb->SetCenterOfMass(balanceLocal_);
}

// ---------------------------------------------------------------- derived

VeduvezBody* VeduvezGun::Shooter() const {
  VeduvezWeaponService* s = service_.Get();
  return s ? s->HolderOf(Owner.Get()) : nullptr;
}

bool VeduvezGun::IsHeld() const { return Shooter() != nullptr; }

float VeduvezGun::EffectiveRange() const {
  if (IsSpecialFireRound(Profile.Kind)) return Profile.Range;
  // A projectile may run out of lifetime before range: at speed 40 and lifetime 1.5 it covers 60,
  // so a Range of 80 is cut to 60.
  return std::min(Profile.Range, Profile.MuzzleSpeed * Profile.MaxLifetime);
}

std::string VeduvezGun::DisplayName() const {
  const VeduvezObjectDefinition* row = VeduvezWeaponRows::RowOf(Owner.Get());
  return row ? row->Name : std::string();
}

float VeduvezGun::StaggerFor(float amount, float roundDamage) {
  // Runs from 0.182 for no damage to 0.52 for the round's full damage; half damage gives 0.52 *
  // 0.675 = 0.351. The floor of 1 keeps a zero roundDamage out of the division.
  return 0.52f * (0.35f + 0.65f * engine::mathf::Clamp01(amount / std::max(roundDamage, 1.0f)));
}

// ---------------------------------------------------------------- trigger

void VeduvezGun::SetTrigger(bool held, double now) {
  // Clearing this first makes TickFire skip the battle-only checks on permission, aim and stagger
  // for the shot tried below.
  BattleControlled = false;
  TriggerHeld = held && ActiveAndEnabled() && !Broken;
  if (TriggerHeld) TickFire(now);
}

void VeduvezGun::SetBattleTrigger(bool held, double now) {
  BattleControlled = true;
  TriggerHeld = held && ActiveAndEnabled() && !Broken;
  if (TriggerHeld) TickFire(now);
}

// Drops trigger, aim and turning together. Heat and nextShotTime_ are left alone, so letting go
// and pressing again cannot beat the fire rate or the overheat lock.
void VeduvezGun::ReleaseControl() {
  TriggerHeld = false;
  BattleControlled = false;
  RotationInput = 0;
  ClearAim();
}

void VeduvezGun::Stop() { ReleaseControl(); }

void VeduvezGun::SetManualControl(bool value) {
  if (value && !manualControl_) {
    VeduvezWeaponService* s = service_.Get();
    if (VeduvezBody* holder = Shooter(); holder && s) VeduvezWeaponService::SuspendCombatant(*holder);
  }
  // Counted only on a real change, so repeated calls with the same value leave the tally right.
  if (value != manualControl_) VeduvezPersonHooks::CountManualGun(value);
  manualControl_ = value;
}

void VeduvezGun::Cool(float amount) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // amounts.
  if (!(amount > 0) || !std::isfinite(amount)) return;
  Heat = std::max(Heat - amount, 0.0f);
  // The lock opens below UnlockAt, not as soon as heat falls under OverheatAt, so an overheated
  // gun has to cool to that lower mark when the profile sets one.
  if (Overheated && Heat < Profile.UnlockAt) Overheated = false;
}

void VeduvezGun::ApplyProjectileHit(float damage, Vec2 point) {
  if (Broken || !(damage > 0) || !std::isfinite(damage)) return;
  VeduvezWeaponService* s = service_.Get();
  // Guns take no wear from hits while a battle is active.
  if (s && s->BattleActive()) return;
  Durability = std::max(Durability - VeduvezProjectileProfile::GunDamageShare * damage, 0.0f);
  if (Durability > 0) return;
  ReleaseControl();
  Broken = true;
  // A zero clock lets WearTintAndSteam show the broken gun's steam at its next step instead of
  // waiting out an earlier interval.
  steamClock_ = 0;
  if (s && VeduvezInjuryMath::Finite(point)) fx::ShowSteam(*s, point);
}

// Tests run from the holder's state through the battle rules to the gun's own state, and nothing
// about heat, shot count or timing changes until all have passed. Both trigger setters and
// FixedUpdate call it, so nextShotTime_ is what prevents a second shot in the same step.
bool VeduvezGun::TickFire(double now) {
  VeduvezWeaponService* service = service_.Get();
  VeduvezBody* holder = Shooter();
  if (holder) {
    if (holder->IsBlinded()) return false;
    if (VeduvezVonnelPerson* person = holder->Person(); person && person->IsElectricallyStunned()) return false;
  }
  if (BattleControlled) {
    const bool allowed = holder && service && VeduvezWeaponService::BattleFireAllowed(*holder);
    if (!allowed) {
      // Lost permission drops the trigger and the aim for good; firing resumes only after the
      // battle side sets both again.
      ReleaseControl();
      return false;
    }
    if (!IsAiming) return false;
    const Vec2 bore = Direction();
    const float lengths = bore.Length() * AimDirection.Length();
    // The bore must lie within 7 degrees of the wanted direction. The cosine is clamped because
    // rounding can push it just past 1, where acos gives NaN.
    if (lengths >= 1e-15f) {
      const float c = std::clamp(Vec2::Dot(bore, AimDirection) / lengths, -1.0f, 1.0f);
      if (std::acos(c) / kRad > 7) return false;
    }
    if (VeduvezVonnelPerson* person = holder->Person(); person && person->StaggerRemaining() > 0) return false;
    // The target must be more than 0.08 ahead of the muzzle along the bore, so a point beside or
    // behind it holds fire.
    if (aimAtPoint_ && Vec2::Dot(aimPoint_ - Muzzle(), bore) <= 0.08f) return false;
  }
  if (holder && service && !service->ValidateHold(*Owner.Get())) return false;
  // The small allowance on the time keeps rounding from delaying a due shot by a whole step.
  if (!TriggerHeld || !ActiveAndEnabled() || engine::Time::timeScale() <= 0 || !std::isfinite(now) ||
      now + 0.00001 < nextShotTime_ || !service || Broken || Overheated)
    return false;
  float spin = 1;
  if (Weapon && Weapon->SpinUpSeconds > 0) {
    if (BarrelSpeed < 0.3f) return false;
    // Barrels fire from 30 percent speed at a reduced rate: 0.35 + 0.65 * 0.3 = 0.545, so 20
    // rounds a second begin at 10.9 and reach 20 at full speed.
    spin = 0.35f + 0.65f * std::min(BarrelSpeed, 1.0f);
  }
  const double interval = 1.0 / std::max(Profile.RoundsPerSecond * spin, 0.1f);
  // A shot late by less than one interval counts on from its due time, which keeps the average
  // rate despite fixed steps: due at 1.00, fired at 1.02 with interval 0.1, the next is due at
  // 1.10. After a longer gap the schedule restarts from now, so no backlog is fired in a burst.
  if (now - nextShotTime_ < interval) nextShotTime_ += interval;
  else nextShotTime_ = now + interval;
  ++ShotsFired;
  Vec2 direction = Direction();
  // Only single rounds are turned here; FireRound spreads multiple projectiles itself.
  if (Profile.ProjectilesPerShot <= 1 && !IsSprayer()) {
    const float turn = engine::Random::Range(-Profile.Spread, Profile.Spread);
    direction = direction.Rotated(turn);
  }
  Heat += Profile.HeatPerShot;
  // The shot that crosses the limit still leaves the barrel; the lock is first felt at the next
  // call.
  if (Heat >= Profile.OverheatAt) Overheated = true;
  fx::PlayGunReport(*service, *this);
  // A free barrel launches the round (or fires the special, which traces its own shot): the rest of
  // the shot's trace would go unused.
  VeduvezHit hit;
  if (service->Obstructed(*this, hit)) MuzzleContact(hit, direction);
  else FireRound(direction);
  return true;
}

void VeduvezGun::ApplyRecoil(Vec2 direction) {
  const float recoil = Profile.Recoil * (BattleControlled ? 0.2f : 1.0f);
  // The push acts at the muzzle and not at the centre of mass, so it can turn the gun as well as
  // drive it back.
  VeduvezWeaponService::ApplyImpulse(BodyRigidBody(), -direction * recoil, Muzzle());
}

void VeduvezGun::FireRound(Vec2 direction) {
  VeduvezWeaponService* service = service_.Get();
  if (!service) return;
  ApplyRecoil(direction);
  fx::ShowMuzzleFlash(*service, *this, direction);
  if (IsSpecialFireRound(Profile.Kind)) {
    service->FireSpecial(*this, direction, nullptr);
    return;
  }
  VeduvezProjectilePool* pool = pool_.Get();
  if (!pool) return;
  const float angle = std::atan2(direction.y, direction.x) / kRad;
  const Vec2 muzzle = Muzzle();
  // At least one projectile leaves, and never more than the pool's capacity.
  const int n = std::max(1, std::min<int>(Profile.ProjectilesPerShot, VeduvezProjectilePool::Capacity));
  const float s = std::max(Profile.Spread, 0.0f);
  for (int i = 0; i < n; ++i) {
    float offset = 0;
    // Each projectile draws its angle inside its own equal slice of the cone, so they cannot all
    // bunch on one side. With 4 projectiles and a spread of 8, the first falls between -8 and -4
    // and the last between 4 and 8.
    if (n > 1) offset = s * (2 * engine::mathf::Clamp01((engine::Random::Value() + i) / n) - 1);
    pool->Spawn(&Profile, service, muzzle, angle + offset, Owner.Get(), {}, false);
  }
}

void VeduvezGun::MuzzleContact(const VeduvezHit& hit, Vec2 direction) {
  VeduvezWeaponService* service = service_.Get();
  if (!service) return;
  if (Profile.Kind == VeduvezRoundKind::Bullet) {
    service->Resolve(*this, direction, hit);
  } else {
    ApplyRecoil(direction);
    if (Profile.BlastRadius > 0) {
      VeduvezBody* holder = Shooter();
      // The blast is set 0.035 back along the shot, on the gun's side of the contact point. Its
      // faction comes from the holder, or from the gun itself when nobody holds it.
      service->DetonateRound(&Profile, hit.Point - direction * 0.035f, Owner.Get(),
                             service->FactionOf(holder ? holder : Owner.Get()), false);
    } else {
      service->FireSpecial(*this, direction, &hit);
    }
  }
  fx::ShowMuzzleFlash(*service, *this, direction);
}

// ---------------------------------------------------------------- step

void VeduvezGun::FixedUpdate() {
  if (!Weapon) return;
  const float dt = engine::Time::fixedDeltaTime();
  // The aim is refreshed before TickFire, which compares the bore with it, and before
  // DriveFreeGun, which turns towards it.
  RefreshPointAim();
  if (Weapon->SpinUpSeconds > 0) {
    if (Broken) {
      BarrelSpeed = 0;
    } else {
      const float target = TriggerHeld && !Overheated ? 1.0f : 0.0f;
      const float spin = std::max(target > BarrelSpeed ? Weapon->SpinUpSeconds : Weapon->SpinDownSeconds, 0.01f);
      // The speed moves by dt over the spin time: with 2 seconds of spin-up and steps of 0.02 it
      // gains 0.01 a step and reaches the firing threshold of 0.3 after 0.6 seconds.
      BarrelSpeed = engine::mathf::MoveTowards(BarrelSpeed, target, dt / spin);
    }
  }
  TickFire(engine::Time::time());
  Heat = std::max(Heat - Profile.CoolRate * dt, 0.0f);
  if (Overheated && Heat < Profile.UnlockAt) Overheated = false;
  WearTintAndSteam(dt);
  DriveFreeGun(dt);
}

void VeduvezGun::WearTintAndSteam(float dt) {
  engine::SpriteRenderer* r = BodyRenderer();
  VeduvezPart* piece = PrimaryPiece();
  if (!r || !piece) return;
  const float h = engine::mathf::Clamp01(Heat / Profile.OverheatAt);
  // Squaring keeps a warm gun close to its own colour: half heat blends in 0.2 of the heat tint,
  // full heat 0.8.
  const float t = std::min(0.8f * h * h, 1.0f);
  const float k = Broken ? 0.72f : 1.0f;
  const engine::Color tint = HeatTint();
  r->SetColor({engine::mathf::LerpUnclamped(healthyTint_.r * k, tint.r, t),
               engine::mathf::LerpUnclamped(healthyTint_.g * k, tint.g, t),
               engine::mathf::LerpUnclamped(healthyTint_.b * k, tint.b, t),
               engine::mathf::LerpUnclamped(healthyTint_.a, tint.a, t)});
  // The clock runs down on cool steps too, so steam shows as soon as the gun is hot enough.
  steamClock_ -= dt;
  if (steamClock_ > 0) return;
  VeduvezWeaponService* service = service_.Get();
  if (!service || !(h >= 0.8f || Broken)) return;
  if (Broken) {
    fx::ShowSteam(*service, piece->OwnerPtr()->Position().xy());
    steamClock_ = 0.55f;
  } else {
    const Vec2 b = Breech();
    fx::ShowSteam(*service, b + (Muzzle() - b) * 0.7f);
    steamClock_ = 0.16f;
  }
}

void VeduvezGun::OnDisable() {
  // A gun enabled again starts with no trigger, no aim and still barrels, but keeps its heat and
  // wear.
  ReleaseControl();
  BarrelSpeed = 0;
}
