// Collision contacts, blast pressure, severing of wheels and the door, and the
// ends of a vehicle: total loss, cook-off, the scorched wreck and the hand-over
// of the hull to the wreck. What creates or moves bodies (severing, releasing
// the driver, the cook-off's blast) waits in the queue run by the next physics
// step or frame, never inside a contact callback or another blast.
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezDamageArt.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "props/VeduvezExplosionDamage.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"
#include "weapons/VeduvezProjectileProfile.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using T = VeduvezVehicleTuning;
using Finite = VeduvezInjuryMath;

namespace {

/// Counts the entries that must not create or move bodies on the spot.
struct WorkScope {
  // The count is raised for as long as the scope lives, so nested entries add up and only the
  // outermost one brings it back to where it began.
  explicit WorkScope(int& depth) : depth_(depth) { ++depth_; }
  // Lowering the count in the destructor covers each early return, such as the several exits of
  // ReceivePressure, so the depth can't stay raised and hold work back.
  ~WorkScope() { --depth_; }
  int& depth_;
};

// The effects sit as a component on the world's owner object. The result is null without a world
// or without that component, so callers test it before showing anything.
VeduvezShooting* ShootingOf(VeduvezObjectWorld* world) {
  return world ? world->Owner().GetComponent<VeduvezShooting>() : nullptr;
}

// Both rounds are built once, on the first call, and live until the program ends. Detonate hands
// out their address, so they must not become locals or temporaries.
const VeduvezProjectileProfile& CookOffRound(bool heavy) {
  static const VeduvezProjectileProfile car = [] {
    VeduvezProjectileProfile p;
    p.Kind = VeduvezRoundKind::CannonShell;
    p.BlastRadius = 3;
    p.RoundDamage = 85;
    p.BlastImpulse = 12;
    return p;
  }();
  static const VeduvezProjectileProfile tank = [] {
    VeduvezProjectileProfile p;
    p.Kind = VeduvezRoundKind::CannonShell;
    p.BlastRadius = 4;
    p.RoundDamage = 120;
    p.BlastImpulse = 18;
    return p;
  }();
  return heavy ? tank : car;
}

// Moves each colour channel the share t of the way to rgb and drops the fraction: 200 blended
// towards 41 with t = 0.78 gives 75. Alpha stays untouched, which matters because RebuildStructure
// reads alpha as the metal that is left.
void Blend(Pixel& c, uint32_t rgb, float t) {
  const Pixel b = PixelLandscape::Hex(rgb);
  c.r = static_cast<uint8_t>(static_cast<float>(c.r) + (static_cast<float>(b.r) - static_cast<float>(c.r)) * t);
  c.g = static_cast<uint8_t>(static_cast<float>(c.g) + (static_cast<float>(b.g) - static_cast<float>(c.g)) * t);
  c.b = static_cast<uint8_t>(static_cast<float>(c.b) + (static_cast<float>(b.b) - static_cast<float>(c.b)) * t);
}

}  // namespace

// ---------------------------------------------------------------- contacts

bool VeduvezVehicleHealth::ReportContact(VeduvezPart& part, const engine::Collider* other, Vec2 point, float impulse,
                                         float approachSpeed, float now) {
  // Returns true only when the contact got as far as AbsorbImpact; each filter below ends in false
  // and leaves the modules unharmed.
  if (hullFragmented_ || released_ || !other) return false;
  VeduvezBody* owner = owner_.Get();
  // Anything in the vehicle's own hierarchy is ignored, which covers its wheels, a severed door
  // still parented to it and a seated driver.
  if (!owner || other->Owner().IsChildOf(&owner->Owner()) || &other->Owner() == &owner->Owner()) return false;
  // The finite tests are needed beside the range tests: a NaN speed or impulse compares false with
  // everything and would slip past the last two conditions.
  if (!Finite::Finite(impulse) || !Finite::Finite(approachSpeed) || !Finite::Finite(now) || !Finite::Finite(point) ||
      approachSpeed < 0 || impulse <= 0)
    return false;
  if (const VeduvezPart* otherPart = other->Owner().GetComponentInParent<VeduvezPart>(true))
    if (VeduvezObjectWorld* w = world_.Get(); w && w->BattleRules().IgnoreContact(owner, otherPart->Owner.Get()))
      return false;
  // The shield swallows one contact and is then gone. It stands before the speed and impulse
  // limits, so even a touch too weak to do harm uses it up.
  if (spawnShielded_) {
    spawnShielded_ = false;
    return false;
  }
  // An impulse above the limit is dropped, not cut down to it. A tank's limit is eight times that
  // of the other kinds.
  const float reject = IsTank() ? T::RejectImpulse * 8 : T::RejectImpulse;
  if (approachSpeed <= T::MinCollisionSpeed || impulse > reject) return false;
  // Speed scales the impulse from nothing at 2 to full strength at 6: an approach at 4 counts
  // half, and one at 10 counts no more than one at 6.
  const float impact = impulse * T::ImpulseScale * engine::mathf::Clamp01((approachSpeed - 2) * 0.25f);
  if (impact < T::MinImpact) return false;
  const int n = WheelCount();
  int module = part.VehiclePartIndex;
  if (IsTank()) {
    // On a tank, part 0 is the hull, and the contact point decides which hull module takes the
    // hit. Parts 1 to n are shifted by seven, so part 1 is module 8.
    if (module < 0 || module > n) return false;
    module = module >= 1 ? module + 7 : TankHullModule(point);
  } else if (!((module >= 0 && module <= 3) || module == DoorDebris)) {
    return false;
  }
  // Colliders of one rigid body share its id, so an obstacle made of several shapes counts once
  // per module. A collider without a body is known by its own id.
  const engine::RigidBody* otherBody = other->AttachedRigidBody();
  const uint32_t otherId = otherBody ? otherBody->InstanceId() : other->InstanceId();
  // The module fills the upper 32 bits and the other object's id the lower 32, so module 2 against
  // id 7 gives 8589934599. The same obstacle can still hurt two modules at once.
  const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(module)) << 32) | otherId;
  // A contact inside the cooldown returns before the time is written again, so steady rubbing does
  // not prolong it: harm can come again once the first period is over.
  if (auto it = contacts_.find(key); it != contacts_.end() && now < it->second) return false;
  // Expired keys are gathered first and erased afterwards, since erasing inside the loop would
  // invalidate the iterator it runs on. The sweep keeps the map from growing with every obstacle
  // ever touched.
  expired_.clear();
  for (const auto& [k, until] : contacts_)
    if (until <= now) expired_.push_back(k);
  for (uint64_t k : expired_) contacts_.erase(k);
  contacts_[key] = now + T::ContactCooldown;

  // The surface stays empty unless the struck collider is one of the two weapon barrels; then -1
  // tells AbsorbImpact so.
  std::optional<int> surface;
  if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->BarrelCollider)
    for (int w = 0; w < 2 && !surface; ++w)
      if (engine::Collider* barrel = hooks->BarrelCollider(*owner, w); barrel && barrel == part.Collider.Get())
        surface = -1;
  // The push runs from the centre of the struck part to the contact point. When the two nearly
  // coincide there is no direction to normalise, so a fixed one along x stands in.
  const Vec2 from = part.OwnerPtr()->Position().xy();
  Vec2 direction = point - from;
  direction = direction.SqrLength() <= 0.00001f ? Vec2{1, 0} : direction.Normalized();
  // The scope has to be open before the impact is absorbed, so that whatever breaks in there is
  // queued and not severed inside the physics callback.
  WorkScope scope(workDepth_);
  AbsorbImpact(module, point, direction, impact, surface);
  return true;
}

// ---------------------------------------------------------------- pressure

bool VeduvezVehicleHealth::TryPressurePoint(int module, Vec2 origin, Vec2& point) {
  // The point is written on this path too, so a caller that ignores the result still reads a
  // defined position.
  if (hullFragmented_) {
    point = origin;
    return false;
  }
  const bool found = TryBodyPressurePoint(module, origin, point);
  // Barrels count as part of the hull. They can only pull the point closer: with the hull 3 away
  // and an enabled barrel 2 away, the barrel's point is taken.
  if (found && module == Hull)
    if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->BarrelCollider && owner_.Get())
      for (int w = 0; w < 2; ++w)
        if (engine::Collider* barrel = hooks->BarrelCollider(*owner_.Get(), w); barrel && barrel->Enabled()) {
          const Vec2 q = barrel->ClosestPoint(origin);
          if ((q - origin).SqrLength() < (point - origin).SqrLength()) point = q;
        }
  return found;
}

// Finds where pressure from origin meets a module. Modules 0 to 3 answer with the closest point of
// their part, the rest with the closest point of a rectangle on their wear layer, as they have no
// part of their own.
bool VeduvezVehicleHealth::TryBodyPressurePoint(int module, Vec2 origin, Vec2& point) {
  if (IsTank()) return TankPressurePoint(module, origin, point);
  point = origin;
  // InvalidModule must come first, because it guards the index into modules_. A destroyed module
  // offers no point and so draws no further pressure.
  if (InvalidModule(module) || released_ || modules_[static_cast<size_t>(module)].Destroyed) return false;
  if (module <= 3) {
    VeduvezPart* part = PartAt(module);
    const engine::Collider* c = part ? part->Collider.Get() : nullptr;
    const engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
    if (!c || !c->Enabled() || !rb || !rb->Simulated() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
    point = part->ClosestPoint(origin);
    return true;
  }
  const VeduvezVehicle* v = Vehicle();
  const bool open = v && v->DoorIsOpen();
  // With the door open or gone there is no pane in the way, so the glass can't be reached.
  if (module == Glass && (open || doorRemoved_)) return false;
  VeduvezVehicleWear* wear = Wear(LayerForModule(module));
  engine::SpriteRenderer* r = wear ? wear->Renderer() : nullptr;
  const engine::Sprite* sprite = wear ? wear->Original().get() : nullptr;
  if (!r || !sprite) return false;
  // The origin is turned into layer pixels, held inside the module's rectangle and turned back
  // into a world point. An origin already inside the rectangle comes back as itself.
  Vec2 p = wear->Pixel(origin);
  if (!Finite::Finite(p)) return false;
  engine::Rect box = sprite->TextureRect();
  // The door covers only a part of its layer, and a different part when open, so the whole texture
  // rectangle would put the point too far out.
  if (module == Door) box = open ? Profile().OpenLeafRect() : Profile().DoorRect();
  // For a box from x = 100 with width 40, an origin at pixel 170 is held at 140, the near edge.
  p.x = engine::mathf::Clamp(p.x, box.x, box.x + box.width);
  p.y = engine::mathf::Clamp(p.y, box.y, box.y + box.height);
  const engine::Rect rect = sprite->TextureRect();
  // Pixels become local units by taking off the pivot and the texture corner and dividing by the
  // pixel density. The renderer's flips are no part of the object's transform, so they are applied
  // by hand before TransformPoint.
  Vec2 local = (p - sprite->Pivot() - Vec2{rect.x, rect.y}) / sprite->PixelsPerUnit();
  if (r->FlipX()) local.x = -local.x;
  if (r->FlipY()) local.y = -local.y;
  point = r->Owner().TransformPoint(local);
  return true;
}

// Splits one dose into two effects: a share of it marks the wear layers, while the dose itself,
// scaled by the kind of module, is spent on the structure. Tanks hand the second half to
// DamageTank.
void VeduvezVehicleHealth::ReceivePressure(int module, Vec2 point, Vec2 direction, float dose,
                                           std::optional<Vec2> centre, float radius) {
  if (hullFragmented_ || released_ || !Finite::Finite(dose) || dose <= 0 || !Finite::Finite(point) ||
      !Finite::Finite(direction))
    return;
  WorkScope scope(workDepth_);
  const float impact = dose * T::PressureWearShare;
  // Armour takes its part before anything else. released_ is asked again after it, so the weapon
  // layers are left alone if the vehicle was released meanwhile.
  if (module == Hull) {
    PressureArmor(point, direction, dose, centre, radius);
    if (!released_) ForEachWeaponWear([&](VeduvezVehicleWear& w) { w.ApplyImpact(point, impact); });
  }
  if (IsTank()) {
    DamageTank(module, point, direction, dose, false, true, std::nullopt);
    return;
  }
  // The index check comes before the lookup. A destroyed module takes no new marks and shows no
  // impact effect.
  if (InvalidModule(module) || modules_[static_cast<size_t>(module)].Destroyed) return;
  if (module == Door) MarkDoor(LayerForModule(Door), point, impact, false);
  else if (module != Glass) MarkLayer(LayerForModule(module), point, impact, false, direction);
  bool burst = false;
  int material = 0;
  if (module != Hull) {
    // Each kind of module has its own gain on the dose. Wheels pay twice with the same amount,
    // once in tread and once in structure.
    const float g = module <= 3 ? T::PressureWheelGain
                    : module == Door ? T::PressureDoorGain
                    : module == Glass ? T::PressureGlassGain
                                      : T::PressureEngineGain;
    if (module <= 3) SpendTread(module, g * dose);
    burst = SpendStructure(module, point, direction, g * dose, false, false, 0);
    material = MaterialOf(module);
  } else {
    // Pressure on the hull also marks the cabin and the sill, which have layers but no branch of
    // their own here.
    MarkLayer(CabinLayer(), point, impact, false, direction);
    MarkLayer(SillLayer(), point, impact, false, direction);
    // The dose is capped at 240 before scaling, so 100 costs the hull 44.8 and anything from 240
    // up costs 107.52. When SpendWarHull returns true, the ordinary impact effect is skipped.
    if (SpendWarHull(std::min(dose, 240.0f) * 0.28f * 1.6f, point)) return;
  }
  if (VeduvezShooting* fx = ShootingOf(world_.Get())) fx->ShowVehicleImpact(point, direction, material, burst);
}

// Sends a blast through the shared distribution but ties it to this vehicle through OnlyBody, so
// bystanders are not meant to feel it.
void VeduvezVehicleHealth::AbsorbBlast(Vec2 centre, float radius) {
  VeduvezObjectWorld* w = world_.Get();
  VeduvezBody* owner = owner_.Get();
  if (!w || !owner) return;
  VeduvezExplosionDamage::Blast blast = VeduvezExplosionDamage::Blast::Of(nullptr, centre, radius, 82, T::BlastPush);
  blast.OnlyBody = owner;
  VeduvezExplosionDamage::Distribute(w, blast);
}

// ---------------------------------------------------------------- cook-off

bool VeduvezVehicleHealth::CanCookOff() const {
  // Needs a weapon and a running battle, and happens once at most. A missing hook counts as no
  // battle, and a vehicle already a total loss can't cook off any more.
  if (released_ || cookedOff_ || totalLoss_ || !Profile().HasWeapon()) return false;
  const VeduvezVehicleDamageHooks* hooks = Hooks();
  return hooks && hooks->BattleActive && hooks->BattleActive();
}

// Settles the outcome in the module states at once and queues the body work for CookOffNow. True
// means this call started the cook-off; a second call in the same contact gets false.
bool VeduvezVehicleHealth::TryCookOff(Vec2 point) {
  if (!CanCookOff()) return false;
  cookedOff_ = true;
  // totalLoss_ is left unset for a tank on purpose: WreckTank, called later from CookOffNow,
  // returns at once when it is set and would skip the track, the hatch and the driver.
  if (IsTank()) {
    ModuleState& hull = modules_[Hull];
    hull.Health = 0;
    hull.Critical = hull.Destroyed = true;
  } else {
    // The other kinds are a total loss right away, so a LoseLastWheel still waiting in the queue
    // finds nothing left to do.
    totalLoss_ = true;
    for (int m : {Engine, Door}) {
      ModuleState& s = modules_[static_cast<size_t>(m)];
      s.Health = 0;
      s.Critical = s.Destroyed = true;
    }
    modules_[Glass].Health = 0;
    modules_[Glass].Destroyed = true;
  }
  // A point that is not finite is replaced by the engine's, as it goes on into the wreck event.
  Queue({Pending::Kind::CookOff, 0, Finite::Finite(point) ? point : EnginePoint(), {}});
  return true;
}

// Carries out the cook-off: weapons and engine stop, the driver burns, the vehicle is wrecked, the
// fire is lit, the round goes off and the wreck is announced.
void VeduvezVehicleHealth::CookOffNow(Vec2 point) {
  VeduvezBody* owner = owner_.Get();
  VeduvezVehicle* vehicle = Vehicle();
  engine::SceneObject* chassis = ChassisObject();
  if (!owner || !vehicle || !chassis) return;
  // Hull and driver positions are read before anything is released or thrown, because the wreck
  // steps below let the driver go. The blast is centred on the hull position, not on the point
  // that was hit.
  const Vec2 hullPosition = chassis->Position().xy();
  VeduvezBody* driver = vehicle->Driver();
  VeduvezPart* driverPart = driver ? driver->Primary() : nullptr;
  const Vec2 driverPosition = driverPart ? driverPart->OwnerPtr()->Position().xy() : hullPosition;
  if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->StopWeapons) hooks->StopWeapons(*owner);
  vehicle->KillEngine();
  if (driver)
    if (VeduvezCharacterVitals* vitals = driver->Vitals()) {
      // The callback outlives this call, so it holds a Ref and not the raw pointer. Once the
      // vehicle is gone it answers that no part is carried any more.
      engine::Ref<VeduvezVehicle> seat(vehicle);
      vitals->BurnInVehicle([seat](int i) {
        const VeduvezVehicle* v = seat.Get();
        return v && v->CarriesPart(i);
      });
    }
  // WreckTank frees the driver and scorches the hull itself; the other kinds need the door thrown
  // off, the driver released and the scorching done here.
  if (IsTank()) {
    WreckTank(point);
  } else {
    DetachDoor({0, 1});
    vehicle->ReleaseDriverInPlace();
    ScorchWreck();
  }
  ShedGuttedArmor();
  VeduvezVehicleWreckEvent event;
  event.End = VeduvezVehicleEnd::CookedOff;
  event.Point = point;
  // Both places are stored in chassis coordinates, so they stay valid while the wreck moves.
  // Without a driver the hull's own position is used.
  event.DriverLocal = chassis->InverseTransformPoint(driverPosition);
  event.EngineLocal = chassis->InverseTransformPoint(EnginePoint());
  event.HeavyTank = IsTank();
  event.IgniteFire = true;
  // Fire, then the blast, then the breakup.
  VeduvezVehicleWreckFire::Ignite(chassis, event.DriverLocal, event.EngineLocal, event.HeavyTank);
  Detonate(hullPosition);
  // WreckTankNow leaves the announcement of a cooked-off tank to this place. The flag is set
  // before the event is raised, so a listener that leads back here can't cause a second one.
  if (!wreckAnnounced_) {
    wreckAnnounced_ = true;
    if (VeduvezVehicleDamageHooks* hooks = Hooks()) hooks->Wrecked.Raise(*this, event);
  }
}

// Sets off the vehicle's own round at point, credited to the vehicle's body and its faction.
// Without a weapon service or an owner nothing happens.
void VeduvezVehicleHealth::Detonate(Vec2 point) {
  // Inside a contact or another blast the round waits for the queue.
  if (InsideWork()) {
    // Only the point is stored; the size of the round is chosen from IsTank when it goes off.
    Queue({Pending::Kind::Detonation, 0, point, {}});
    return;
  }
  VeduvezObjectWorld* w = world_.Get();
  VeduvezWeaponService* service = w ? w->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  VeduvezBody* owner = owner_.Get();
  if (!service || !owner) return;
  service->DetonateRound(&CookOffRound(IsTank()), point, owner, service->FactionOf(owner), false);
}

// Returns false when CanCookOff refuses, so a caller learns that the vehicle was not finished this
// way.
bool VeduvezVehicleHealth::DefeatInBattle() {
  engine::SceneObject* c = ChassisObject();
  return TryCookOff(c ? c->Position().xy() : EnginePoint());
}

// ---------------------------------------------------------------- severing

void VeduvezVehicleHealth::DetachWheel(int wheel, Vec2 direction) {
  // The wheel keeps its object and its part; it is only cut from the axle and given a speed of its
  // own.
  VeduvezVehicle* vehicle = Vehicle();
  VeduvezPart* part = PartAt(wheel);
  if (!vehicle || !part) return;
  // The axle is switched off before the speeds are set, since an active joint would pull the wheel
  // back to the chassis.
  if (engine::WheelJoint* axle = vehicle->WheelAxle(wheel)) axle->SetEnabled(false);
  if (engine::RigidBody* rb = part->RigidBody.Get()) {
    const Vec2 at = part->OwnerPtr()->Position().xy();
    const engine::RigidBody* chassis = Chassis() ? Chassis()->RigidBody.Get() : nullptr;
    // The chassis speed at the wheel's position includes its turning. With a throw direction of
    // (1, 0) and a chassis moving at 6 along x, the wheel leaves at (10, 3).
    const Vec2 carried = chassis ? chassis->GetPointVelocity(at) : Vec2{};
    rb->SetVelocity(direction * 4 + Vec2{0, 3} + carried);
    rb->SetAngularVelocity(wheel % 2 == 1 ? 260.0f : -260.0f);
  }
  // The place of severing is kept because Tick measures from it how far the piece has travelled.
  severed_.push_back({engine::Ref<engine::SceneObject>(part->OwnerPtr()), part->OwnerPtr()->Position().xy(), false});
}

// A cook-off takes precedence. Otherwise the vehicle becomes a total loss with weapons and engine
// stopped, and the driver is put out only if the profile is armoured.
void VeduvezVehicleHealth::LoseLastWheel(Vec2 point) {
  if (TryCookOff(point)) return;
  if (totalLoss_) return;
  totalLoss_ = true;
  VeduvezVehicle* vehicle = Vehicle();
  VeduvezBody* owner = owner_.Get();
  if (!vehicle || !owner) return;
  vehicle->KillEngine();
  if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->StopWeapons) hooks->StopWeapons(*owner);
  if (Profile().IsArmored()) vehicle->ReleaseDriverInPlace();
}

// Turns the door from pixels of the closed layer into an object with its own body, collider, part
// and wear layer. The flag is set before the checks, so the door counts as gone even if a check
// stops the rest.
void VeduvezVehicleHealth::DetachDoor(Vec2 direction) {
  if (doorRemoved_) return;
  doorRemoved_ = true;
  VeduvezVehicle* vehicle = Vehicle();
  VeduvezBody* owner = owner_.Get();
  VeduvezPart* chassis = Chassis();
  VeduvezVehicleWear* closed = Wear(DoorClosedLayer());
  if (!vehicle || !owner || !chassis || !closed) return;
  const VeduvezVehicleProfile& profile = Profile();
  const engine::Rect door = profile.DoorRect();
  const int x = static_cast<int>(door.x), y = static_cast<int>(door.y);
  const int w = static_cast<int>(door.width), h = static_cast<int>(door.height);
  if (w <= 0 || h <= 0) return;
  // The door's rectangle is cut from the current material, so holes and burns go along with it.
  // Pixels outside the layer are skipped and keep their default value.
  std::vector<Pixel> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  const std::vector<Pixel>& material = closed->Material();
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const int sx = x + c, sy = y + r;
      if (sx < 0 || sy < 0 || sx >= closed->Width() || sy >= closed->Height()) continue;
      const size_t i = static_cast<size_t>(sy) * static_cast<size_t>(closed->Width()) + static_cast<size_t>(sx);
      if (i < material.size()) pixels[static_cast<size_t>(r) * static_cast<size_t>(w) + static_cast<size_t>(c)] = material[i];
    }
  const float ppu = static_cast<float>(profile.PixelsPerUnit());
  auto texture = PixelLandscape::Texture(pixels, w, h, "Vehicle module severed door");
  auto sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                       ppu, "Vehicle module severed door");
  // ReleaseResources frees the sprite and its texture through this list.
  ownedSprites_.push_back(sprite);

  engine::SceneObject* chassisObject = chassis->OwnerPtr();
  engine::SceneObject* obj = engine::SceneObject::Create("Severed vehicle door", &owner->Owner());
  // The sprite's pivot is its centre, so placing the object at the centre of the door rectangle
  // makes the door start exactly where it hung.
  obj->SetPositionAndRotation(chassisObject->TransformPoint(profile.LocalPoint(door.center())),
                              chassisObject->Rotation());
  obj->SetLocalScale(chassisObject->LocalScale());
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(8);
  auto* rb = obj->AddComponent<engine::RigidBody>();
  // Automatic mass is switched off first so that the profile's mass counts. It is kept above zero
  // by the lower limit of 0.01.
  rb->SetUseAutoMass(false);
  rb->SetMass(std::max(profile.DoorMass(), 0.01f));
  rb->SetInterpolation(engine::Interpolation::Interpolate);
  rb->SetContinuous(true);
  auto* box = obj->AddComponent<engine::BoxCollider>();
  box->SetSize(sprite->BoundsSize());
  if (const engine::Collider* main = chassis->Collider.Get()) box->SetSharedMaterial(main->SharedMaterial());
  auto* part = obj->AddComponent<VeduvezPart>();
  // The owner makes BodyOf treat the door as a piece of this vehicle, and the DoorDebris index
  // lets ReportContact accept hits on it.
  part->Owner = owner_;
  part->VehiclePartIndex = DoorDebris;
  part->Renderer = engine::Ref<engine::SpriteRenderer>(renderer);
  part->RigidBody = engine::Ref<engine::RigidBody>(rb);
  part->Collider = engine::Ref<engine::Collider>(box);
  doorDebris_ = engine::Ref<VeduvezPart>(part);
  // The first box is entered in the list, so UpdateDebrisShape reuses it and does not lay a second
  // one over it.
  debrisBoxes_ = {engine::Ref<engine::Collider>(box)};

  // The door's mass leaves the chassis, down to 1 at the least: 900 with a door of 30 becomes 870.
  // The door also inherits the chassis speed at its position before the throw is added.
  if (engine::RigidBody* crb = chassis->RigidBody.Get()) {
    crb->SetMass(std::max(crb->Mass() - profile.DoorMass(), 1.0f));
    rb->SetVelocity(direction * 4.5f + crb->GetPointVelocity(obj->Position().xy()) + Vec2{0, 3.5f});
  }
  rb->SetAngularVelocity(150);
  // The door starts inside the hull's shapes, and without this the solver would drive the two
  // apart. Tick turns the collisions on again once it has moved clear.
  IgnoreOwnPieces(*box, rb);
  owner->AddPart(engine::Ref<VeduvezPart>(part));
  // The pixels are moved into the layer here, so the texture above has to be made before this
  // line.
  AddLayer(renderer, std::make_shared<const std::vector<Pixel>>(std::move(pixels)), VeduvezVehicleWearZones::DebrisPlate);
  severed_.push_back({engine::Ref<engine::SceneObject>(obj), obj->Position().xy(), false});
  RefreshDoor();
  // The hull has lost its door and the debris has a new layer, so the next FlushVisuals builds
  // both sets of boxes anew.
  structureDirty_ = debrisDirty_ = true;
}

void VeduvezVehicleHealth::DestroyModule(int module, Vec2 direction) {
  // Relies on the caller having marked the module destroyed already, as the count of lost wheels
  // below reads those flags.
  VeduvezVehicle* vehicle = Vehicle();
  if (module >= 1 && module <= 3) {
    // The body work waits for the queue; the wheel counts as lost at once.
    Queue({Pending::Kind::Wheel, module, {}, direction});
    // When the last wheel goes, a cook-off is tried first and a plain total loss is queued only if
    // it is refused. Either entry follows that of the wheel itself.
    bool all = true;
    for (int i = 1; i <= WheelCount(); ++i) all = all && modules_[static_cast<size_t>(i)].Destroyed;
    if (all) {
      VeduvezPart* part = PartAt(module);
      const Vec2 at = part ? part->OwnerPtr()->Position().xy() : EnginePoint();
      if (!TryCookOff(at)) Queue({Pending::Kind::TotalLossOfLastWheel, module, at, direction});
    }
  } else if (module == Door) {
    Queue({Pending::Kind::Door, 0, {}, direction});
  } else if (module == Glass) {
    // Losing the glass creates no body and moves none, so the door's look is refreshed on the
    // spot.
    RefreshDoor();
  } else if (module == Engine && vehicle) {
    vehicle->KillEngine();
  }
}

// ---------------------------------------------------------------- wreck

void VeduvezVehicleHealth::WreckTank(Vec2 point) {
  // Guards against a second wreck: the flag is set at once, even when the body work is still
  // waiting in the queue.
  if (totalLoss_) return;
  totalLoss_ = true;
  // The tank counts as wrecked at once; inside a contact or a blast the body work (track, hatch,
  // driver, breakup) waits for the queue like the wheeled kinds' severing.
  for (int m : {Engine, TankTrack, Door}) {
    ModuleState& s = modules_[static_cast<size_t>(m)];
    s.Health = 0;
    s.Critical = s.Destroyed = true;
  }
  doorRemoved_ = true;
  if (InsideWork()) Queue({Pending::Kind::TankWreck, 0, point, {}});
  else WreckTankNow(point);
}

// The driver leaves through the hatch when there is one, which has to be broken open first;
// otherwise he is released in place.
void VeduvezVehicleHealth::WreckTankNow(Vec2 point) {
  VeduvezVehicle* vehicle = Vehicle();
  VeduvezBody* owner = owner_.Get();
  if (!vehicle || !owner) return;
  if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->StopWeapons) hooks->StopWeapons(*owner);
  vehicle->KillEngine();
  BreakTankTrackNow(point);
  if (VeduvezTankHatch* hatch = Hatch()) {
    hatch->BreakOpen();
    hatch->ReleaseFromWreck();
  } else {
    vehicle->ReleaseDriverInPlace();
  }
  ScorchWreck();
  if (VeduvezTankTracks* tracks = Tracks()) tracks->SetDamage(1);
  // A cook-off announces the wreck itself, after its blast.
  if (!wreckAnnounced_ && !cookedOff_) {
    wreckAnnounced_ = true;
    VeduvezVehicleWreckEvent event;
    event.End = VeduvezVehicleEnd::TankWrecked;
    event.Point = point;
    event.HeavyTank = true;
    if (engine::SceneObject* c = ChassisObject()) {
      // The chassis position in its own coordinates is the local origin, so this event names the
      // middle of the hull and not the driver's seat.
      event.DriverLocal = c->InverseTransformPoint(c->Position().xy());
      event.EngineLocal = c->InverseTransformPoint(EnginePoint());
    }
    if (VeduvezVehicleDamageHooks* hooks = Hooks()) hooks->Wrecked.Raise(*this, event);
  }
}

// Darkens what is left of every layer without changing its outline: clear pixels are skipped and
// Blend keeps alpha, so the colliders built from the material still fit.
void VeduvezVehicleHealth::ScorchWreck() {
  ScorchArmor();
  for (auto& layer : layers_) {
    if (!layer) continue;
    std::vector<Pixel>* edited = EditablePixels(*layer);
    if (!edited) continue;
    std::vector<Pixel>& px = *edited;
    for (size_t i = 0; i < px.size(); ++i) {
      if (px[i].a == 0) continue;
      // Dividing by three gives runs of three neighbouring pixels one noise value, so the lighter
      // ash shows as short streaks, not single dots. Pixels 0 to 2 share one value, 3 to 5 the
      // next.
      const uint32_t target = VeduvezDamageArt::Noise(static_cast<uint32_t>(i / 3)) > 0.7f ? 0x65584B : 0x292C2C;
      Blend(px[i], target, 0.78f);
    }
  }
}

// The flag is set first and closes contacts, pressure, traces, Tick and FlushVisuals to this hull.
// The pending rebuilds are dropped, since no flush will run them.
void VeduvezVehicleHealth::RetireHullForBreakup() {
  hullFragmented_ = true;
  debrisDirty_ = structureDirty_ = false;
  // Runs from the last fragment down, so the lower indices stay right even if a release shortens
  // the list.
  for (int i = ArmorFragmentCount() - 1; i >= 0; --i) ReleaseArmorFragment(i);
  SetEnabled(false);
}
