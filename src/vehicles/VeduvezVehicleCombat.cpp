/*
 * Drives and fires an armed vehicle by itself while its side fights in the running round. Join
 * stamps the vehicle with team, war and round, and FixedUpdate then checks enlistment, the attack
 * time limit, the driver and manual control, in that order, before it lets Think run at intervals.
 * Think picks a target, turns towards it, aims, sets the weapon triggers and moves, with
 * FlyAgainst steering combat aircraft. Drive, lift and triggers are left as set between two
 * thinks, so each path that gives up must reset them through Halt, StopBattleFire or Stop. The
 * private steps use the vehicle and war handles without checks and rely on FixedUpdate having
 * tested them.
 */
#include "vehicles/VeduvezVehicleCombat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezExplosiveEffects.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

double Now() { return engine::Time::time(); }

VeduvezWeaponService* ServiceOf(const VeduvezVehicleBattle* war) {
  const VeduvezObjectWorld* world = war ? war->World() : nullptr;
  return world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
}

// Prefers the physics position and falls back to the scene object for a body without a rigid body.
Vec2 BodyPosition(const VeduvezBody& b) {
  if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(b)) return rb->Position();
  return b.OwnerPtr()->Position().xy();
}

/// Ray hits in order of distance.
int SortedRay(Vec2 origin, Vec2 direction, float distance, std::array<engine::RaycastHit, 32>& hits) {
  const int n = engine::Physics::Raycast(origin, direction, distance,
                                         engine::QueryFilter{VeduvezVehicleBattle::EnvironmentMask, true}, hits);
  // Only the first n entries belong to this ray; callers pass the array uninitialised, so nothing
  // past n may be sorted or read.
  std::sort(hits.begin(), hits.begin() + n, [](const auto& a, const auto& b) { return a.distance < b.distance; });
  return n;
}

}  // namespace

void VeduvezVehicleCombat::Initialize(VeduvezVehicle* vehicle, VeduvezVehicleBattle* war) {
  vehicle_ = engine::Ref<VeduvezVehicle>(vehicle);
  war_ = engine::Ref<VeduvezVehicleBattle>(war);
  // Kept apart from the vehicle handle so that OnDestroy can release the health bar without going
  // through the vehicle.
  body_ = engine::Ref<VeduvezBody>(vehicle ? vehicle->OwnerBody() : nullptr);
}

// ---------------------------------------------------------------- state

engine::RigidBody* VeduvezVehicleCombat::ChassisBody() const {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* b = v ? v->OwnerBody() : nullptr;
  return b ? VeduvezPart::RigidBodyOf(*b) : nullptr;
}

VeduvezBattleFaction VeduvezVehicleCombat::Faction() const { return {warId_, round_, team_}; }

bool VeduvezVehicleCombat::WarActive() const {
  const VeduvezVehicleBattle* war = war_.Get();
  return war && war->Active();
}

// The gate for all battle behaviour. The ids stamped by Join must still match the running round,
// so a vehicle that was not joined again is out as soon as the round number moves on.
bool VeduvezVehicleCombat::Enlisted() const {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezVehicleBattle* war = war_.Get();
  if (!IsActiveAndEnabled() || !v || !v->OwnerBody() || !v->OwnerBody()->OwnerPtr()->ActiveInHierarchy()) return false;
  return war && war->Fighting(Faction()) && !defeated_ && !v->Damage.Lost();
}

bool VeduvezVehicleCombat::Occupied() const {
  // Enlisted also proves that the vehicle and war handles are set, which the lines below use
  // unchecked.
  if (!Enlisted()) return false;
  const VeduvezBody* driver = vehicle_->Driver();
  int team = -1;
  bool counts = false;
  return driver && war_->Combatant(*driver, team, counts) && counts && team == team_;
}

bool VeduvezVehicleCombat::DriverReady() const {
  if (!Occupied()) return false;
  const VeduvezBody* driver = vehicle_->Driver();
  const VeduvezVonnelPerson* person = driver->Person();
  return person && !person->IsUnconscious() && !driver->IsBlinded() && !driver->IsBeingDragged() &&
         !vehicle_->HatchBusy();
}

// Reports the first condition that holds the AI back, in the order in which it blocks: no driver,
// manual control, no target.
std::string VeduvezVehicleCombat::Status() const {
  if (!WarActive()) return {};
  if (!DriverReady()) return "需要同阵营驾驶员";
  if (manualControl_) return "手动操纵中";
  if (!target_.Get()) return "等待可攻击目标";
  return "自动接敌与射击";
}

float VeduvezVehicleCombat::Timeout() const {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v) return AttackTimeout;
  // Tested before the rocket pods, so a gunship that also carries pods gets 18 and not 12.
  if (v->Profile().IsGunship()) return 18;
  if (v->Profile().UsesRocketPods()) return 12;
  return AttackTimeout;
}

double VeduvezVehicleCombat::DeferredUntil(const VeduvezBody* body) const {
  if (!body) return 0;
  const auto it = deferred_.find(body->InstanceId());
  return it == deferred_.end() ? 0 : it->second;
}

// ---------------------------------------------------------------- operations

void VeduvezVehicleCombat::Join(int team) {
  // Runs first to drop the target, manual control and motion left from an earlier round before the
  // new side is set.
  Stop();
  VeduvezVehicleBattle* war = war_.Get();
  team_ = team;
  warId_ = war ? war->War() : 0;
  round_ = war ? war->Round() : 0;
  deferred_.clear();
  nextThink_ = nextFlip_ = 0;
  defeated_ = false;
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezBody* body = v ? v->OwnerBody() : nullptr;
  // Set but never cleared here: a bar shown in an earlier round still has to be released, even if
  // this call shows none.
  if (war && body && war->ShowHealthBar(*body, team)) healthBarShown_ = true;
  // The baseline for the first Think, so damage taken before joining is not recorded as progress.
  lastCondition_ = war && body ? war->Condition(*body) : 0;
  lastShotAt_ = Now();
}

void VeduvezVehicleCombat::Stop() {
  target_ = {};
  advancing_ = false;
  manualControl_ = false;
  lastShotAt_ = Now();
  if (VeduvezVehicle* v = vehicle_.Get()) {
    v->StopWeapons();
    v->SetDrive(0);
    v->SetLift(0);
  }
}

// Keeps team, war and round, so the vehicle still belongs to its side; Leave is what clears them.
void VeduvezVehicleCombat::EndRound() {
  Stop();
  VeduvezVehicleBattle* war = war_.Get();
  VeduvezVehicle* v = vehicle_.Get();
  if (war && v && v->OwnerBody()) war->HideHealthBar(*v->OwnerBody());
}

void VeduvezVehicleCombat::Leave() {
  EndRound();
  team_ = -1;
  round_ = 0;
  warId_ = 0;
  deferred_.clear();
}

void VeduvezVehicleCombat::SetManualControl(bool value) {
  // Repeating the current value must change nothing, or each call would stop the vehicle and
  // restart its attack clock.
  if (value == manualControl_) return;
  manualControl_ = value;
  StopBattleFire();
  advancing_ = false;
  if (VeduvezVehicle* v = vehicle_.Get()) {
    v->SetDrive(0);
    v->SetLift(0);
  }
  // Lets the AI think at the next step that reaches it once control is handed back, without
  // waiting out the old interval.
  nextThink_ = 0;
  lastShotAt_ = Now();
}

// Releases only the triggers the AI holds, whereas Stop halts the weapons through StopWeapons.
void VeduvezVehicleCombat::StopBattleFire() {
  VeduvezVehicle* v = vehicle_.Get();
  if (!v) return;
  if (VeduvezVehicleWeapon* w = v->Weapon()) w->SetBattleTrigger(false);
  if (VeduvezVehicleWeapon* w = v->SecondaryWeapon()) w->SetBattleTrigger(false);
}

void VeduvezVehicleCombat::RecordShot() { lastShotAt_ = Now(); }

void VeduvezVehicleCombat::TellEnteredArmedVehicle(VeduvezBody& person) {
  if (war_.Get()) VeduvezVehicleBattle::EnterArmedVehicle(person);
}

bool VeduvezVehicleCombat::CanBoard(const VeduvezBody* person) const {
  // Outside a war anyone may board. During one the vehicle must be enlisted, so a defeated vehicle
  // refuses even its own team.
  if (!WarActive()) return true;
  if (!person || !Enlisted()) return false;
  int team = -1;
  bool counts = false;
  return war_->Combatant(*person, team, counts) && counts && team == team_;
}

bool VeduvezVehicleCombat::Smoke(Vec2 point, const VeduvezVehicleWeapon* weapon) const {
  const VeduvezVehicleBattle* war = war_.Get();
  const VeduvezObjectWorld* world = war ? war->World() : nullptr;
  const VeduvezExplosiveEffects* effects = world ? world->ExplosiveEffects() : nullptr;
  if (!effects) return false;
  // Without a given weapon the sight line starts at the primary muzzle. A vehicle with no weapon,
  // or a world with no effects, counts as having a clear view.
  if (!weapon) weapon = vehicle_.Get() ? vehicle_->Weapon() : nullptr;
  return weapon && effects->BlocksSight(weapon->Muzzle(), point);
}

bool VeduvezVehicleCombat::SeesTarget(Vec2 origin, Vec2 aim, float distance) const {
  VeduvezWeaponService* service = ServiceOf(war_.Get());
  const VeduvezBody* target = target_.Get();
  const Vec2 d = aim - origin;
  const float len = d.Length();
  // Written as not greater than 0 so that NaN fails too; a zero length would break the division
  // below.
  if (!service || !target || !(len > 0) || !std::isfinite(len)) return false;
  const VeduvezHit hit = service->TraceFrom(origin, d / len, distance, vehicle_->OwnerBody(), Faction());
  const VeduvezPart* piece = VeduvezWeaponService::PieceOf(hit.Collider.Get());
  return piece && war_->Represents(piece->Owner.Get(), target);
}

// Judges the shot as the barrel points now: the trace follows the weapon's direction, while
// SeesTarget traces straight to the aim point. Armoured vehicles need only range and alignment and
// skip both smoke and trace.
bool VeduvezVehicleCombat::CanShootTarget(const VeduvezVehicleWeapon& weapon) const {
  if (!DriverReady() || manualControl_) return false;
  const VeduvezBody* target = target_.Get();
  if (!target || !war_->Enemy(target, Faction())) return false;
  const Vec2 muzzle = weapon.Muzzle();
  const Vec2 aim = war_->AimPoint(*target, muzzle);
  if ((aim - muzzle).Length() > weapon.Profile().Range || !weapon.Aligned(aim)) return false;
  if (vehicle_->Profile().IsArmored()) return true;
  if (Smoke(aim, &weapon)) return false;
  VeduvezWeaponService* service = ServiceOf(war_.Get());
  const Vec2 direction = weapon.Direction();
  if (!service || direction.Length() <= 0) return false;
  const VeduvezHit hit = service->TraceFrom(muzzle, direction, weapon.Profile().Range, vehicle_->OwnerBody(), Faction());
  const VeduvezPart* piece = VeduvezWeaponService::PieceOf(hit.Collider.Get());
  return piece && war_->Represents(piece->Owner.Get(), target);
}

// Tells what blocks driving or flying. A collider without a piece counts as scenery and blocks;
// pieces of other objects block too, but those of persons do not, nor do triggers or the vehicle's
// own colliders.
bool VeduvezVehicleCombat::SolidObstacle(const engine::Collider* collider) const {
  if (!collider || collider->IsTrigger()) return false;
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* own = v ? v->OwnerBody() : nullptr;
  if (own && (&collider->Owner() == own->OwnerPtr() || collider->Owner().IsChildOf(own->OwnerPtr()))) return false;
  const VeduvezPart* piece = VeduvezWeaponService::PieceOf(collider);
  if (!piece) return true;
  const VeduvezBody* owner = piece->Owner.Get();
  return owner && owner != own && !owner->Person();
}

VeduvezBounds VeduvezVehicleCombat::Bounds(const VeduvezVehicle& vehicle) {
  const VeduvezBody* body = vehicle.OwnerBody();
  const VeduvezPart* chassis = body ? body->Primary() : nullptr;
  if (!chassis) return {};
  VeduvezBounds b = chassis->WorldBounds();
  // Detached parts are left out, or a lost wheel lying far away would stretch the box and shift
  // the probes of CanAdvance and FlyAgainst.
  for (const auto& ref : *body->Parts())
    if (const VeduvezPart* p = ref.Get(); p && p != chassis && !vehicle.Damage.Detached(p->VehiclePartIndex))
      b.Encapsulate(p->WorldBounds());
  return b;
}

// ---------------------------------------------------------------- per step

bool VeduvezVehicleCombat::AttackTimedOut() {
  const double now = Now();
  // The clock runs only while an enemy exists and the AI has control; otherwise it is set to now.
  // With a limit of 12 and the last shot at 100, time runs out at 112, but a step at 111 without
  // enemies moves that to 123.
  if (!manualControl_) {
    bool enemy = false;
    if (const VeduvezObjectWorld* world = war_->World())
      for (const auto& ref : world->Bodies())
        if (war_->Enemy(ref.Get(), Faction())) {
          enemy = true;
          break;
        }
    if (enemy) return now - lastShotAt_ >= Timeout();
  }
  lastShotAt_ = now;
  return false;
}

void VeduvezVehicleCombat::Halt() {
  VeduvezVehicle* v = vehicle_.Get();
  v->SetDrive(0);
  v->SetLift(0);
  advancing_ = false;
}

void VeduvezVehicleCombat::FixedUpdate() {
  VeduvezVehicle* v = vehicle_.Get();
  if (!v || !WarActive() || !Enlisted()) return;
  // Checked before the driver, so a vehicle that has no ready driver can run out of time as well.
  if (AttackTimedOut()) {
    if (v->Damage.DefeatInBattle) {
      v->Damage.DefeatInBattle();
    } else {
      // Without a damage model to destroy it the vehicle is out of the battle for good.
      defeated_ = true;
      Stop();
      v->KillEngine();
      EndRound();
    }
    return;
  }
  VeduvezBody* body = v->OwnerBody();
  engine::RigidBody* chassis = ChassisBody();
  if (!DriverReady() || body->IsBeingDragged() || !chassis || !chassis->Simulated() || !chassis->IsDynamic()) {
    v->StopWeapons();
    Halt();
    if (v->Profile().IsCombatAircraft()) v->StopEngine();
    return;
  }
  // The player aims and drives, so the AI triggers stay released, and each step counts as progress
  // for the war.
  if (manualControl_) {
    StopBattleFire();
    war_->RecordProgress();
    return;
  }
  const double now = Now();
  if (now < nextThink_) return;
  nextThink_ = now + ThinkInterval;
  Think();
}

void VeduvezVehicleCombat::Think() {
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezBody* body = v->OwnerBody();
  VeduvezVehicleBattle* war = war_.Get();
  const double now = Now();
  const float condition = war->Condition(*body);
  // Compared with the previous think: a fall from 0.80 to 0.79 is progress, one to 0.797 is not.
  if (condition < lastCondition_ - 0.005f) war->RecordProgress();
  lastCondition_ = condition;

  PickTarget();
  VeduvezVehicleWeapon* weapon = v->Weapon();
  VeduvezVehicleWeapon* second = v->SecondaryWeapon();
  VeduvezBody* target = target_.Get();
  if (!target || !weapon) {
    Halt();
    StopBattleFire();
    if (weapon) weapon->ResetAim();
    if (second) second->ResetAim();
    return;
  }
  engine::RigidBody* chassis = ChassisBody();
  const Vec2 aim = war->AimPoint(*target, weapon->Muzzle());
  const float dx = aim.x - chassis->Position().x;
  const VeduvezVehicleProfile& kind = v->Profile();

  // Facing comes before aiming: on the wrong side the vehicle stops and holds fire until it has
  // turned. Offsets up to 0.8 are ignored, so a target almost overhead does not make it flip back
  // and forth.
  if (std::fabs(dx) > 0.8f && v->FacingRight() != (dx > 0)) {
    StopBattleFire();
    Halt();
    const engine::SceneObject* c = body->Primary()->OwnerPtr();
    const bool slow = kind.IsAircraft() || chassis->Velocity().Length() < 2;
    // Flip stands last because it acts. Only a successful turn starts the waiting time; a refused
    // one is tried again at the next think. The dot product allows a tilt of about 49 degrees.
    if (now >= nextFlip_ && v->CanFlip() && slow && Vec2::Dot(c->Up(), {0, 1}) > 0.65f && v->Flip())
      nextFlip_ = now + (kind.IsGunship() ? 2 : 1);
    return;
  }

  weapon->AimAt(aim);
  const float distance = (weapon->Muzzle() - aim).Length();
  // The extra 0.05 carries the trace just past the aim point, so it does not end short of the
  // target's surface.
  const bool visible =
      kind.IsArmored() || (SeesTarget(weapon->Muzzle(), aim, distance + 0.05f) && !Smoke(aim, weapon));
  const float range = weapon->Profile().Range;
  weapon->SetBattleTrigger(visible && distance <= range && weapon->Aligned(aim));
  if (second) {
    // Aimed from its own muzzle, since the two weapons sit at different places and need different
    // angles.
    second->AimAt(war->AimPoint(*target, second->Muzzle()));
    second->SetBattleTrigger(CanShootTarget(*second));
  }
  if (kind.IsCombatAircraft()) {
    FlyAgainst(aim, visible);
    return;
  }

  const engine::SceneObject* c = body->Primary()->OwnerPtr();
  const Vec2 local = c->InverseTransformVector(aim - weapon->Breech());
  // The target must lie in front by the barrel length plus 2, and by at least its height
  // difference, which is a 45 degree limit. With a barrel of 3, a target 4 ahead is too close; one
  // 8 ahead and 9 up is too close as well.
  const float minimumForward = std::max((weapon->Breech() - weapon->Muzzle()).Length() + 2, std::fabs(local.y));
  const bool tooClose = local.x < minimumForward;
  const int direction = tooClose ? -1 : 1;
  // Two thresholds prevent stop and go: with a range of 40 the vehicle sets off beyond 34 and,
  // once moving, continues until 28.
  const bool approach = !tooClose && (!visible || distance > range * (advancing_ ? 0.7f : 0.85f));
  // CanAdvance needs a world direction: backing away from a target on the left gives +1, to the
  // right.
  const int worldDirection = (dx > 0 ? 1 : -1) * direction;
  if ((tooClose || approach) && CanAdvance(worldDirection) && v->SetDrive(direction)) {
    const Vec2 position = chassis->Position();
    if (!advancing_) {
      motionOrigin_ = position;
      nextMotionReview_ = now + 3;
    }
    advancing_ = true;
    if (!tooClose) war->RecordApproach(*body, *target, distance);
    if (now >= nextMotionReview_) {
      // Less than 0.4 of movement between reviews, 3 apart, means the drive is on but the way is
      // blocked, so the target is put off.
      const bool stuck = (position - motionOrigin_).Length() < 0.4f;
      motionOrigin_ = position;
      nextMotionReview_ = now + 3;
      if (stuck) DeferTarget();
    }
    return;
  }
  Halt();
  // Reached when no move is wanted or possible. The target is dropped only if it cannot be fought
  // from here: at range 40, a visible one at 36 is kept although the way is blocked.
  if ((approach && (!visible || distance > range)) || (tooClose && !weapon->Aligned(aim))) DeferTarget();
}

void VeduvezVehicleCombat::PickTarget() {
  VeduvezVehicleBattle* war = war_.Get();
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezVehicleWeapon* weapon = v->Weapon();
  const bool armored = v->Profile().IsArmored();
  const Vec2 own = ChassisBody() ? ChassisBody()->Position() : Vec2{};
  const Vec2 muzzle = weapon ? weapon->Muzzle() : own;
  const VeduvezBattleFaction faction = Faction();
  auto hidden = [&](const VeduvezBody& b) { return !armored && Smoke(war->AimPoint(b, muzzle)); };
  VeduvezBody* current = target_.Get();
  VeduvezBody* best = nullptr;
  float bestKey = std::numeric_limits<float>::infinity();
  if (current && war->Enemy(current, faction) && !hidden(*current)) {
    best = current;
    // The factor is 0.7 squared, so a rival must be closer than 70 percent of the current
    // distance. With the current target at 10 the key is 49; a rival at 7.5 has 56.25 and loses,
    // one at 6.9 has 47.61 and wins.
    bestKey = (BodyPosition(*current) - own).SqrLength() * 0.49f;
  }
  const double now = Now();
  if (const VeduvezObjectWorld* world = war->World())
    for (const auto& ref : world->Bodies()) {
      VeduvezBody* b = ref.Get();
      if (!b || b == current || !war->Enemy(b, faction) || DeferredUntil(b) > now) continue;
      const float key = (BodyPosition(*b) - own).SqrLength();
      // The smoke test comes last, so it runs only for bodies that would beat the best so far.
      if (key < bestKey && !hidden(*b)) {
        best = b;
        bestKey = key;
      }
    }
  if (best != current) {
    advancing_ = false;
    // The triggers were set for the old target and must not fire on while the aim swings to the
    // new one.
    StopBattleFire();
  }
  target_ = engine::Ref<VeduvezBody>(best);
}

void VeduvezVehicleCombat::DeferTarget() {
  // The expiry is stored under the id before the handle is cleared. PickTarget skips the body
  // until then and may take another meanwhile.
  if (VeduvezBody* t = target_.Get()) deferred_[t->InstanceId()] = Now() + DeferSeconds;
  target_ = {};
  Halt();
  StopBattleFire();
}

bool VeduvezVehicleCombat::CanAdvance(int worldDirection) {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezPart* chassis = v->OwnerBody()->Primary();
  if (Vec2::Dot(chassis->OwnerPtr()->Up(), {0, 1}) < 0.65f) return false;
  const VeduvezBounds b = Bounds(*v);
  const float side = static_cast<float>(worldDirection);
  // The lower corner of the box on the side of travel, from which both probes start.
  const Vec2 corner(b.Center.x + side * b.Extents.x, b.Center.y - b.Extents.y);
  std::array<engine::RaycastHit, 32> hits;
  // Looks down 1.2 ahead, from 0.8 above the corner to 1.2 below it, so a deeper drop counts as no
  // ground. The normal limit rejects slopes steeper than about 57 degrees.
  int n = SortedRay(corner + Vec2(1.2f * side, 0.8f), {0, -1}, 2, hits);
  bool ground = false;
  for (int i = 0; i < n && !ground; ++i)
    ground = SolidObstacle(hits[static_cast<size_t>(i)].collider) && hits[static_cast<size_t>(i)].normal.y > 0.55f;
  if (!ground) return false;
  // A level probe 1.3 above the corner; lower obstacles do not stop the vehicle here.
  n = SortedRay({corner.x, corner.y + 1.3f}, {side, 0}, 1.8f, hits);
  for (int i = 0; i < n; ++i)
    if (SolidObstacle(hits[static_cast<size_t>(i)].collider)) return false;
  return true;
}

void VeduvezVehicleCombat::FlyAgainst(Vec2 aim, bool visible) {
  VeduvezVehicle* v = vehicle_.Get();
  const VeduvezVehicleProfile& kind = v->Profile();
  engine::RigidBody* chassis = ChassisBody();
  const Vec2 position = chassis->Position();
  const bool fast = kind.IsGunship() || kind.IsJetFighter();
  const float lead = fast ? 1.2f : 0.7f;
  // Uses the position expected after the lead time, so the aircraft reacts before it overshoots.
  // At x 0 with speed 10, a gunship sees a target at 50 as 38 away, inside its band of 34 to 44,
  // and coasts.
  const float gap = std::fabs(aim.x - (position.x + lead * chassis->Velocity().x));
  int drive = 0;
  if (gap < (fast ? 34.0f : 24.0f)) drive = -1;
  else if (gap > (fast ? 44.0f : 36.0f)) drive = 1;
  const float ceiling = kind.IsJetFighter() ? 14.0f : kind.IsGunship() ? 16.0f : 18.0f;
  // Flies higher while the target is hidden. For a gunship and an aim height of 4, that is 10 when
  // visible and 14 when not.
  float desired = std::clamp(aim.y + (kind.IsGunship() ? 6.0f : 8.0f) + (visible ? 0.0f : 4.0f), 9.0f, ceiling);
  if (drive != 0) {
    const VeduvezBounds b = Bounds(*v);
    const float side = static_cast<float>(drive) * v->FacingSign();
    std::array<engine::RaycastHit, 32> hits;
    const int n = SortedRay({b.Center.x + side * b.Extents.x, position.y}, {side, 0}, 4, hits);
    for (int i = 0; i < n; ++i)
      if (SolidObstacle(hits[static_cast<size_t>(i)].collider)) {
        drive = 0;
        // With something solid within 4 ahead, it stops pushing forward and climbs instead, up to
        // the ceiling.
        desired = std::min(ceiling, position.y + 4);
        break;
      }
  }
  // Positive only when heading away from x 0, so at 47 a fast aircraft may not go further out but
  // can still fly back in.
  if (position.x * v->FacingSign() * static_cast<float>(drive) > (fast ? 46.0f : 49.0f)) drive = 0;
  v->SetDrive(drive);
  const float error = desired - position.y;
  // Lift grows with the height error and is full from about 3.3; errors below 0.2 give none, so it
  // does not hunt around the height.
  v->SetLift(std::fabs(error) < 0.2f ? 0.0f : std::clamp(error * 0.3f, -1.0f, 1.0f));
  if (drive == 1)
    if (const VeduvezBody* t = target_.Get()) war_->RecordApproach(*v->OwnerBody(), *t, (aim - position).Length());
}

void VeduvezVehicleCombat::OnDestroy() {
  VeduvezVehicleBattle* war = war_.Get();
  VeduvezBody* body = body_.Get();
  // Released only if a bar was ever shown, through the body handle saved by Initialize.
  if (war && body && healthBarShown_) war->ReleaseHealthBar(*body);
  healthBarShown_ = false;
}
