// The one chain every shot, strike and contact runs through: the entry turns
// the input into an impact, the struck module takes it and passes shares on to
// the modules behind it, and each strike marks the wear, spends structure and
// tread, drives the module critical and finally destroys it.
#include <cmath>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using T = VeduvezVehicleTuning;
using Finite = VeduvezInjuryMath;

namespace {

// Returns null when there is no world or the world's object has no such component, so each caller
// tests the result before showing an effect.
VeduvezShooting* ShootingOf(VeduvezObjectWorld* world) {
  return world ? world->Owner().GetComponent<VeduvezShooting>() : nullptr;
}

}  // namespace

// Turns shot energy into impact and picks the layer to mark. The tank goes its own way with an
// impact that is not capped here.
void VeduvezVehicleHealth::AbsorbShot(int module, Vec2 point, Vec2 direction, float energy, std::optional<int> surface) {
  if (hullFragmented_ || released_ || !Finite::Finite(energy) || energy <= 0 || !Finite::Finite(point) ||
      !Finite::Finite(direction))
    return;
  if (IsTank()) {
    DamageTank(module, point, direction, energy / T::BulletEnergyPerImpact, true, false, surface);
    return;
  }
  if (InvalidModule(module) && module != DoorDebris) return;
  int layer = LayerForModule(module);
  // An ordinary layer is accepted only if it belongs to the struck module; otherwise the module's
  // default layer stays. Armour surfaces and the weapon surface -1 replace the layer without that
  // test, as they have no entry among the ordinary layers.
  if (surface && *surface >= 0 && *surface < LayerCount() && ModuleOfLayer(*surface) == module) layer = *surface;
  const float impact = std::min(energy / T::BulletEnergyPerImpact, T::MaxImpact);
  if (surface && (IsArmorSurface(*surface) || *surface == -1)) layer = *surface;
  DistributeLoad(module, layer, point, direction, impact, true);
}

// Contacts use the given surface only when it is -1. A hull contact on split armour looks up the
// nearest panel instead, and every other module takes its default layer. Bad numbers are rejected
// later, in DistributeLoad.
void VeduvezVehicleHealth::AbsorbImpact(int module, Vec2 point, Vec2 direction, float impact,
                                        std::optional<int> surface) {
  if (hullFragmented_) return;
  if (IsTank()) {
    DamageTank(module, point, direction, impact, false, false, surface);
    return;
  }
  int layer;
  if (surface && *surface == -1) layer = -1;
  else if (module == Hull && HasSplitArmor()) layer = ArmorContact(point);
  else layer = LayerForModule(module);
  DistributeLoad(module, layer, point, direction, impact, false);
}

void VeduvezVehicleHealth::DistributeLoad(int module, int layer, Vec2 point, Vec2 direction, float impact,
                                          bool fromShot) {
  if (released_ || (InvalidModule(module) && module != DoorDebris) || !Finite::Finite(impact) || impact <= 0 ||
      !Finite::Finite(point) || !Finite::Finite(direction))
    return;
  ++visualRevision_;
  // The loose door is not looked up in modules_, so it gets the general limit. For the others the
  // cap may have been raised when the module turned critical.
  const float cap = module == DoorDebris ? T::MaxImpact : modules_[static_cast<size_t>(module)].ImpactCap;
  // The struck module takes the capped impact, while the shares below are worked out from the full
  // one.
  const bool burst = StrikeModule(module, layer, point, direction, std::min(impact, cap), fromShot, false);
  auto propagate = [&](int target, float ratio) {
    // Weak contact shares end here, before the clamp; shots pass theirs on however small.
    if (!fromShot && ratio * impact < T::MinImpact) return;
    if (StrikeModule(target, LayerForModule(target), point, direction, T::ClampImpact(ratio * impact), fromShot, true))
      if (VeduvezShooting* fx = ShootingOf(world_.Get()))
        fx->ShowVehicleImpact(ModuleCenter(target), direction, MaterialOf(target), true);
  };
  // Read after the direct strike, so a door or hull lost to that strike passes nothing on. Shares
  // go through StrikeModule and not back through this method, so a load travels one step and
  // cannot circle between hull and door.
  if (module == Door && !doorRemoved_) {
    propagate(Glass, T::DoorToGlass);
  } else if (module == Hull && !totalLoss_) {
    for (int i = 1; i <= WheelCount(); ++i) propagate(i, T::HullToWheel);
    propagate(Engine, T::HullToEngine);
    propagate(Door, T::HullToDoor);
    propagate(Glass, T::HullToGlass);
  }
  if (VeduvezShooting* fx = ShootingOf(world_.Get())) fx->ShowVehicleImpact(point, direction, MaterialOf(module), burst);
}

// Marks the surface, then works out the damage. The result is true only if this strike finished
// the module or set off the cook-off, which callers use to choose the stronger effect.
bool VeduvezVehicleHealth::StrikeModule(int module, int layer, Vec2 point, Vec2 direction, float impact, bool fromShot,
                                        bool transferred) {
  if (module == DoorDebris) {
    if (doorDebris_.Get()) MarkLayer(DebrisLayer(), point, impact, fromShot, {});
    return false;
  }
  if (InvalidModule(module)) return false;
  // A shot share that reached a module through another one leaves no mark, since the round did not
  // touch that surface. Glass is left out because its cracks are drawn when structure is spent.
  if (!(fromShot && transferred)) {
    if (module == Door) MarkDoor(layer, point, impact, fromShot);
    else if (module != Glass) MarkLayer(layer, point, impact, fromShot, direction);
  }
  const ModuleState& m = modules_[static_cast<size_t>(module)];
  // Comes after the marking, so a destroyed module still shows new hits but loses nothing more.
  if (m.Destroyed) return false;
  if (module == Hull) return SpendWarHull(impact * 0.28f * (fromShot ? T::ShotComponentGain : 1.0f), point);
  const float r = m.Resistance;
  const float d = (point - ModuleCenter(module)).Length();
  float damage;
  if (fromShot && transferred) {
    const float q = d / T::ShotTransferReach;
    // The share halves at a distance equal to the reach and drops to a fifth at twice that
    // distance.
    damage = T::ShotComponentGain * r * impact / (q * q + 1);
    return SpendStructure(module, point, direction, damage, fromShot, transferred, impact);
  }
  damage = fromShot ? T::ShotComponentGain * r * impact : r * impact * T::Falloff(d);
  // Only direct strikes wear the tread. This must come before the structure is spent, because a
  // wheel destroyed there would refuse the tread damage.
  if (module >= 1 && module <= 3 && !transferred) SpendTread(module, damage);
  return SpendStructure(module, point, direction, damage, fromShot, transferred, impact);
}

// Wheels report their live position, the door, glass and engine a place on the chassis, and
// anything else the chassis origin. Without a chassis object that last case gives zero.
Vec2 VeduvezVehicleHealth::ModuleCenter(int module) const {
  if (module >= 1 && module <= 3)
    if (const VeduvezPart* wheel = PartAt(module)) return wheel->OwnerPtr()->Position().xy();
  if (module == Door) return ChassisPoint(Profile().DoorRect().center());
  if (module == Glass) return ChassisPoint(Profile().DriverWindow().center());
  if (module == Engine) return EnginePoint();
  const engine::SceneObject* c = ChassisObject();
  return c ? c->Position().xy() : Vec2{};
}

bool VeduvezVehicleHealth::SpendStructure(int module, Vec2 point, Vec2 direction, float damage, bool fromShot,
                                          bool transferred, float impact) {
  if (!Finite::Finite(damage) || damage <= 0 || module == Hull || InvalidModule(module)) return false;
  ModuleState& m = modules_[static_cast<size_t>(module)];
  if (m.Destroyed) return false;
  float health = m.Health;
  bool breaks = false;
  if (fromShot) {
    const float headroom = std::max(health - m.CriticalLimit, 0.0f);
    // Shots do full damage down to the critical limit and only a share below it. With health 100,
    // limit 40, damage 80 and a share of 0.25, the loss is 60 + 5 = 65, leaving 35.
    damage = std::min(damage, headroom) + std::max(damage - headroom, 0.0f) * T::ShotResidualShare;
  } else if (impact > m.CriticalLimit && m.Critical) {
    health = 0;
    breaks = true;
  }
  if (!breaks) health -= damage;
  // Glass has no critical stage and returns before the general destruction path; breaking it
  // refreshes the door instead.
  if (module == Glass) {
    if (health <= 0) {
      m.Health = 0;
      m.Destroyed = true;
      RefreshDoor();
      return true;
    }
    m.Health = health;
    const float s = Profile().StructureShare();
    // A direct hit cracks the glass where it landed. A passed-on share cracks it in the middle,
    // and only once health is below 88 percent of the scaled full value.
    if (!transferred) CrackGlass(point);
    else if (health < T::GlassHealth * s * 0.88f) CrackGlass(ModuleCenter(Glass));
    return false;
  }
  // Happens once per module. From then on it accepts a larger impact, never less than MaxImpact,
  // and a wheel also loses tread by the full TreadReserve.
  if (!breaks && m.CriticalLimit > 0 && !m.Critical && health <= m.CriticalLimit) {
    m.Critical = true;
    m.ImpactCap = std::max(m.Breakaway, 1.0f) * T::MaxImpact;
    if (module >= 1 && module <= 3) SpendTread(module, T::TreadReserve);
  }
  m.Health = health;
  if (health > 0) return false;
  m.Health = 0;
  // Set before the calls below, so a strike they might cause on the same module stops early. If
  // the engine cooks off, that replaces its ordinary destruction.
  m.Destroyed = true;
  if (module == Engine && TryCookOff(point)) return true;
  DestroyModule(module, direction);
  return true;
}

void VeduvezVehicleHealth::SpendTread(int wheel, float damage) {
  if (!Finite::Finite(damage) || damage <= 0 || wheel < 1 || wheel > 3 || wheel > WheelCount()) return;
  ModuleState& m = modules_[static_cast<size_t>(wheel)];
  if (m.Destroyed || m.Bare) return;
  // Tread stops at zero, and the wheel turns bare once; later calls return at the check above, so
  // the deflation and its effect are not repeated.
  m.Tread = std::max(m.Tread - damage, 0.0f);
  m.Bare = m.Tread <= 0;
  if (!m.Bare) return;
  if (VeduvezVehicleWear* w = Wear(wheel)) w->Deflate();
  VeduvezPart* part = PartAt(wheel);
  if (part) {
    // The collider shrinks to the hub, converted from pixels to units: a hub of 12 pixels at 24
    // per unit gives 0.5. Colliders that are not circles keep their shape.
    if (auto* circle = dynamic_cast<engine::CircleCollider*>(part->Collider.Get()))
      circle->SetRadius(static_cast<float>(Profile().HubRadius()) / static_cast<float>(Profile().PixelsPerUnit()));
    if (engine::RigidBody* rb = part->RigidBody.Get()) rb->SetAngularDrag(1.8f);
  }
  if (VeduvezShooting* fx = ShootingOf(world_.Get())) fx->ShowVehicleImpact(ModuleCenter(wheel), {0, 1}, 1, true);
}

// Adds hull damage to a running total. The comparison is written so that NaN is refused too, as it
// would spoil the total for good. If the cook-off does not happen at the limit, the next damage
// tries again.
bool VeduvezVehicleHealth::SpendWarHull(float damage, Vec2 point) {
  if (!CanCookOff() || !HasWarHullReserve() || !(damage > 0)) return false;
  warHullDamage_ += damage;
  if (VeduvezVehicleDamageHooks* hooks = Hooks(); hooks && hooks->RecordProgress) hooks->RecordProgress();
  return warHullDamage_ >= WarHullReserve() && TryCookOff(point);
}

void VeduvezVehicleHealth::CrackGlass(Vec2 point) {
  VeduvezVehicleWear* glass = Wear(GlassLayer());
  if (!glass) return;
  std::vector<Pixel>* px = EditablePixels(*glass);
  const Vec2 p = glass->Pixel(point);
  if (!px || !Finite::Finite(p)) return;
  // The base picture decides which pixels are glass, so the cracks stay inside its outline.
  const std::vector<Pixel>& base = glass->Base();
  const int w = glass->Width(), h = glass->Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      if (i >= base.size() || i >= px->size() || base[i].a == 0) continue;
      const float dx = static_cast<float>(x) - p.x, dy = static_cast<float>(y) - p.y;
      // Two slanted lines crossing at the hit: ten pixels to the right, one lies 6 pixels up in y
      // and the other 8 down.
      if (std::fabs(0.6f * dx - dy) < 1.6f || std::fabs(-0.8f * dx - dy) < 1.4f) (*px)[i] = Pixel(186, 232, 236, 205);
    }
}

// Does nothing unless the stamp changed the geometry. With three wheels, layers 10 and up mark the
// debris for rebuilding, and layers 0, 4, 5, 8 and 9 the structure.
bool VeduvezVehicleHealth::MarkRemovedPixels(int layer, int revisionBefore) {
  const VeduvezVehicleWear* w = Wear(layer);
  if (!w || w->GeometryRevision() == revisionBefore) return false;
  const int n = WheelCount();
  if (layer >= n + 7) debrisDirty_ = true;
  if (layer == 0 || layer == n + 1 || layer == n + 2 || layer == n + 5 || layer == n + 6) structureDirty_ = true;
  return true;
}

// Sends the mark by layer number: -1 to every weapon wear, armour surfaces to MarkArmor, which
// tracks its own changes, and the rest to the layer's wear.
void VeduvezVehicleHealth::MarkLayer(int layer, Vec2 point, float impact, bool fromShot, Vec2 direction) {
  if (layer == -1) {
    ForEachWeaponWear([&](VeduvezVehicleWear& w) {
      if (fromShot) w.StampRound(point, impact);
      else w.ApplyImpact(point, impact);
    });
    return;
  }
  if (IsArmorSurface(layer)) {
    MarkArmor(layer, point, direction, impact, fromShot);
    return;
  }
  VeduvezVehicleWear* w = Wear(layer);
  if (!w) return;
  const int before = w->GeometryRevision();
  if (fromShot) w->StampRound(point, impact);
  else w->ApplyImpact(point, impact);
  MarkRemovedPixels(layer, before);
}

// The door has a closed and an open picture, and a hit on one is repeated on the other so the
// damage stays when it swings. The hit pixel is mapped across and turned back into a world point,
// which is what MarkLayer expects. A hit with no finite counterpart marks one picture only.
void VeduvezVehicleHealth::MarkDoor(int layer, Vec2 point, float impact, bool fromShot) {
  MarkLayer(layer, point, impact, fromShot, {});
  const VeduvezVehicleWear* w = Wear(layer);
  if (!w || (layer != DoorClosedLayer() && layer != DoorOpenLayer())) return;
  const bool fromOpen = layer == DoorOpenLayer();
  const Vec2 mapped = Profile().MapDoorPixel(w->Pixel(point), fromOpen);
  if (!Finite::Finite(mapped)) return;
  MarkLayer(fromOpen ? DoorClosedLayer() : DoorOpenLayer(), ChassisPoint(mapped), impact, fromShot, {});
}

// The weapon's wear is reached through a hook, which receives the body and the callback. Without
// an owner or a hook the callback never runs.
void VeduvezVehicleHealth::ForEachWeaponWear(const std::function<void(VeduvezVehicleWear&)>& f) {
  VeduvezBody* owner = owner_.Get();
  VeduvezVehicleDamageHooks* hooks = Hooks();
  if (owner && hooks && hooks->WeaponWear) hooks->WeaponWear(*owner, f);
}
