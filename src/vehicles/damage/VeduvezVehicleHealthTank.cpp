// The heavy tank's own modules: a hull with finite health under armour panels,
// the turret hatch, the engine, the track and seven road wheels, with one
// damage rule for shots, contacts and pressure, and its drive condition and
// status line.
#include <cmath>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelJoint.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using Layer = VeduvezArmoredCarArt::Layer;
using Finite = VeduvezInjuryMath;

// Replaces the whole state first, so earlier damage and flags are gone as well. The module turns
// critical at 30% of its health, so a health of 200 gives a limit of 60, and one contact can
// deliver at most 85 impact.
void VeduvezVehicleHealth::SetTankModule(int module, float health) {
  ModuleState& m = modules_[static_cast<size_t>(module)];
  m = ModuleState{};
  m.Health = health;
  m.CriticalLimit = 0.3f * health;
  m.ImpactCap = 85;
}

// Builds the module slots first, then the wear layers. Wheel i takes slot i + 7, which is why n +
// 8 slots are needed. The order of the AddLayer calls matters: the chassis goes first and the
// wheels follow by index, because TraceTank later reads wheel i as layer i; the hatch and the two
// track backings come after them.
void VeduvezVehicleHealth::InitializeTank() {
  const int n = WheelCount();
  modules_.assign(static_cast<size_t>(n + 8), ModuleState{});
  for (ModuleState& m : modules_) m.ImpactCap = 0;
  SetTankModule(Hull, TankHullHealth);
  SetTankModule(Engine, TankEngineHealth);
  SetTankModule(Door, TankHatchHealth);
  SetTankModule(TankTrack, TankTrackHealth);
  VeduvezObjectWorld* world = world_.Get();
  VeduvezObjectCatalog* catalog = world ? world->Catalog() : nullptr;
  VeduvezPart* chassis = Chassis();
  // Hull, engine, hatch and track already have their health at this point. Wheels and wear layers
  // need both the catalog and the chassis.
  if (!catalog || !chassis) return;
  const int key = Profile().SpriteArtKey();
  AddLayer(chassis->Renderer.Get(), catalog->VehicleWearPixels(Layer::Chassis, key),
           VeduvezVehicleWearZones::ChassisPlates);
  for (int i = 1; i <= n; ++i) {
    SetTankModule(i + 7, TankWheelHealth);
    VeduvezPart* wheel = PartAt(i);
    AddLayer(wheel ? wheel->Renderer.Get() : nullptr, catalog->VehicleWearPixels(Layer::Wheel, key),
             VeduvezVehicleWearZones::ChassisPlates);
    if (wheel) wheel->VehiclePartIndex = i;
  }
  chassis->VehiclePartIndex = 0;
  const VeduvezVehicle* vehicle = Vehicle();
  const VeduvezTankHatch* hatch = vehicle ? vehicle->Hatch() : nullptr;
  const VeduvezTankTracks* tracks = vehicle ? vehicle->Tracks() : nullptr;
  AddLayer(hatch ? hatch->LidRenderer() : nullptr,
           std::make_shared<const std::vector<Pixel>>(VeduvezHeavyTankArt::PaintHatchLeaf()),
           VeduvezVehicleWearZones::ChassisPlates);
  AddLayer(tracks ? tracks->NearBacking() : nullptr,
           std::make_shared<const std::vector<Pixel>>(VeduvezTankTrackArt::PaintBacking(false)),
           VeduvezVehicleWearZones::ChassisPlates);
  AddLayer(tracks ? tracks->FarBacking() : nullptr,
           std::make_shared<const std::vector<Pixel>>(VeduvezTankTrackArt::PaintBacking(true)),
           VeduvezVehicleWearZones::ChassisPlates);
}

VeduvezTankTracks* VeduvezVehicleHealth::Tracks() const {
  const VeduvezVehicle* v = Vehicle();
  return v ? v->Tracks() : nullptr;
}

VeduvezTankHatch* VeduvezVehicleHealth::Hatch() const {
  const VeduvezVehicle* v = Vehicle();
  return v ? v->Hatch() : nullptr;
}

// Guards the indexing of modules_: a slot that exists but belongs to no tank module is refused,
// and a wheel number must lie below ModuleCount().
bool VeduvezVehicleHealth::ValidTankModule(int module) const {
  return module == Hull || module == Door || module == Engine || module == TankTrack ||
         (module >= TankFirstWheel && module < ModuleCount());
}

// Goes from module to wear layer, the reverse of TankModuleAtLayer: wheel module 12 gives layer 5.
// Hull and engine share the chassis layer, and the track is drawn on its near backing.
int VeduvezVehicleHealth::TankLayer(int module) const {
  if (module >= TankFirstWheel) return module - 7;
  if (module == Door) return TankHatchLayer;
  if (module == TankTrack) return TankNearTrackLayer;
  return HullLayer;
}

// Both track backings lead to the one track module. A layer that is no wheel, hatch or backing is
// taken as the chassis, where the point decides between hull and engine.
int VeduvezVehicleHealth::TankModuleAtLayer(int layer, Vec2 point) const {
  if (layer >= 1 && layer <= 7) return layer + 7;
  if (layer == TankHatchLayer) return Door;
  if (layer == TankNearTrackLayer || layer == TankFarTrackLayer) return TankTrack;
  return TankHullModule(point);
}

// One design unit is four chassis pixels, the reverse of the division by 4 in TankHullModule.
Vec2 VeduvezVehicleHealth::TankPoint(Vec2 design) const { return ChassisPoint(design * 4); }

// The engine is a rectangle on the chassis picture rather than a layer. Chassis pixel (200, 240)
// is tested as design point (50, 60). Without a hull layer the answer is Hull.
int VeduvezVehicleHealth::TankHullModule(Vec2 point) const {
  const VeduvezVehicleWear* hull = Wear(HullLayer);
  if (!hull) return Hull;
  const Vec2 q = hull->Pixel(point) / 4;
  return TankEngineRect.Contains(q) ? Engine : Hull;
}

// Finds where pressure from origin acts on a module, by moving origin to the nearest place on it.
// When the result is false the module takes no pressure; unless the track lookup has changed it,
// point then still equals origin.
bool VeduvezVehicleHealth::TankPressurePoint(int module, Vec2 origin, Vec2& point) {
  point = origin;
  if (released_) return false;
  if (module == TankTrack) {
    VeduvezTankTracks* tracks = Tracks();
    return tracks && tracks->TryPressurePoint(origin, point);
  }
  if (!ValidTankModule(module)) return false;
  const ModuleState& m = modules_[static_cast<size_t>(module)];
  // A destroyed module drops out, except a destroyed hull whose armour has split, which can still
  // be pushed.
  if (m.Destroyed && !(module == Hull && HasSplitArmor())) return false;
  if (module == Engine) {
    const VeduvezVehicleWear* hull = Wear(HullLayer);
    if (!hull) return false;
    Vec2 q = hull->Pixel(origin) / 4;
    // Pixel gives NaN when it has no renderer or sprite, and clamping would not repair that.
    if (!Finite::Finite(q)) return false;
    q.x = engine::mathf::Clamp(q.x, TankEngineRect.x, TankEngineRect.xMax());
    q.y = engine::mathf::Clamp(q.y, TankEngineRect.y, TankEngineRect.yMax());
    point = TankPoint(q);
    return true;
  }
  if (module == Door) {
    const VeduvezVehicleWear* hatch = Wear(TankHatchLayer);
    const engine::SpriteRenderer* r = hatch ? hatch->Renderer() : nullptr;
    if (!r || !hatch->Original()) return false;
    const engine::Rect rect = hatch->Original()->TextureRect();
    Vec2 p = hatch->Pixel(origin);
    if (!Finite::Finite(p)) return false;
    p.x = engine::mathf::Clamp(p.x, rect.x, rect.xMax());
    p.y = engine::mathf::Clamp(p.y, rect.y, rect.yMax());
    // Undoes the pixel mapping: take off the rectangle's corner and the pivot, then divide by
    // pixels per unit to get the renderer's local space for TransformPoint.
    const Vec2 local = (p - Vec2{rect.x, rect.y} - hatch->Original()->Pivot()) /
                       static_cast<float>(Profile().PixelsPerUnit());
    point = r->Owner().TransformPoint(local);
    return true;
  }
  VeduvezPart* part = module == Hull ? Chassis() : PartAt(module - 7);
  const engine::Collider* c = part ? part->Collider.Get() : nullptr;
  const engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
  // Hull and wheels answer through their colliders, so a part that is disabled, not simulated or
  // inactive takes no pressure.
  if (!c || !c->Enabled() || !rb || !rb->Simulated() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  point = part->ClosestPoint(origin);
  return true;
}

// Finds the nearest module along the ray and fills hit with it. Modules whose key is in
// visitedModules are passed over, so a caller can repeat the trace and get the next one behind.
bool VeduvezVehicleHealth::TraceTank(Vec2 origin, Vec2 direction, float range, VeduvezHit& hit,
                                     const KeySet* visitedModules) {
  hit = VeduvezHit::Empty(origin);
  if (released_ || !IsActiveAndEnabled()) return false;
  float best = std::numeric_limits<float>::infinity();
  bool found = false;
  // Starts at 1, so the chassis picture is not traced here. The backings are skipped because the
  // track object does its own trace below, and a detached wheel no longer counts as part of the
  // tank.
  for (int L = 1; L < LayerCount(); ++L) {
    if (L == TankNearTrackLayer || L == TankFarTrackLayer) continue;
    if (L <= WheelCount() && WheelDetached(L)) continue;
    Vec2 point, normal;
    if (!layers_[static_cast<size_t>(L)]->Trace(origin, direction, range, point, normal, true, false)) continue;
    const int m = TankModuleAtLayer(L, point);
    if (visitedModules && visitedModules->count(ContactKey(m))) continue;
    const float d = (point - origin).Length();
    // Written as a negated comparison so that a NaN distance is dropped too; on a tie the earlier
    // layer stays.
    if (!(d < best)) continue;
    best = d;
    found = true;
    const VeduvezPart* piece = L <= WheelCount() ? PartAt(L) : Chassis();
    hit = ModuleHit(origin, piece, point, normal, m, L);
  }
  // The track wins only when strictly nearer than the best layer hit. Its hit names the near
  // backing as the layer.
  if (VeduvezTankTracks* tracks = Tracks(); tracks && !(visitedModules && visitedModules->count(ContactKey(TankTrack)))) {
    Vec2 point, normal;
    if (tracks->Trace(origin, direction, range, point, normal) && (point - origin).Length() < best) {
      hit = ModuleHit(origin, Chassis(), point, normal, TankTrack, TankNearTrackLayer);
      found = true;
    }
  }
  return found;
}

void VeduvezVehicleHealth::DamageTank(int module, Vec2 point, Vec2 direction, float load, bool shot, bool pressure,
                                      std::optional<int> surface) {
  if (released_ || !ValidTankModule(module) || !Finite::Finite(load) || load <= 0 || !Finite::Finite(point) ||
      !Finite::Finite(direction))
    return;
  const float cap = shot ? 34.0f : pressure ? 240.0f : modules_[static_cast<size_t>(module)].ImpactCap;
  const float impact = std::min(load, cap);
  const float factor = shot ? 2.6f : pressure ? 1.6f : 1.0f;
  int layer = TankLayer(module);
  bool keepSurface = false;
  if (surface) {
    // A surface given by the caller replaces the default layer only if it exists and leads back to
    // the same module at this point.
    if (*surface >= 0 && *surface < LayerCount() && TankModuleAtLayer(*surface, point) == module) layer = *surface;
    // Armour surfaces and -1 are kept as given, and keepSurface stops the contact lookup below
    // from replacing them.
    if (IsArmorSurface(*surface) || *surface == -1) {
      layer = *surface;
      keepSurface = true;
    }
  }
  if (!keepSurface && !shot && !pressure && (module == Hull || module == Engine)) layer = ArmorContact(point);
  bool burst = false;
  float damage = 0;
  bool spill = true;
  ModuleState& m = modules_[static_cast<size_t>(module)];
  if (module == TankTrack) {
    ++visualRevision_;
    damage = factor * impact * 0.8f;
    spill = false;
    VeduvezTankTracks* tracks = Tracks();
    // HitAt judges the struck spot on its own. If it reports a break, all remaining track health
    // is spent at once, however much was left; otherwise the hit just lowers the shared health
    // further down.
    if (!m.Destroyed && tracks && tracks->HitAt(point, damage)) {
      SpendTankModule(TankTrack, m.Health, point, direction);
      if (VeduvezObjectWorld* w = world_.Get())
        if (auto* fx = w->Owner().GetComponent<VeduvezShooting>()) fx->ShowVehicleImpact(point, direction, 0, true);
      return;
    }
  } else {
    MarkLayer(layer, point, impact, shot, direction);
    ++visualRevision_;
    damage = factor * impact * (module == Hull ? 0.28f : module == Engine ? 0.55f : 0.65f);
  }
  if (m.Destroyed) {
    // A dead engine still lets a fifth of the impact through to the hull, except for pressure.
    if (module == Engine && !pressure) SpendTankModule(Hull, impact * 0.2f, point, direction);
  } else {
    burst = SpendTankModule(module, damage, point, direction);
    // Tested after the module's own damage, because that call may have turned the tank into a
    // total loss. Pressure does not spill over.
    if (spill && !pressure && !totalLoss_) {
      if (module == Hull) {
        const float d = (point - EnginePoint()).Length();
        // The engine's share fades with the distance to it: 24.8 hull damage gives about 7.4 at
        // the engine and 3.7 one unit away. The + 1 keeps the divisor from reaching zero.
        SpendTankModule(Engine, damage * 0.3f / (d * d + 1), point, direction);
      } else if (module == Engine) {
        SpendTankModule(Hull, damage * 0.25f, point, direction);
      } else if (module >= TankFirstWheel) {
        SpendTankModule(TankTrack, damage * 0.35f, point, direction);
      }
    }
    // The track takes damage from wheel hits as well, so its look is refreshed in both cases, from
    // 0 when whole to 1 when its health is spent.
    if (module >= TankFirstWheel || module == TankTrack)
      if (VeduvezTankTracks* tracks = Tracks()) tracks->SetDamage(1 - modules_[TankTrack].Health / TankTrackHealth);
  }
  if (VeduvezObjectWorld* w = world_.Get())
    if (auto* fx = w->Owner().GetComponent<VeduvezShooting>()) fx->ShowVehicleImpact(point, direction, 0, burst);
}

// Takes health off one module and carries out the results of its loss. True means that this call
// destroyed the module or set off a cook-off. Zero, negative or NaN damage and modules already
// destroyed change nothing, so the results of a loss do not run twice.
bool VeduvezVehicleHealth::SpendTankModule(int module, float damage, Vec2 point, Vec2 direction) {
  if (!(damage > 0) || !ValidTankModule(module)) return false;
  ModuleState& m = modules_[static_cast<size_t>(module)];
  if (m.Destroyed) return false;
  m.Health = std::max(m.Health - damage, 0.0f);
  m.Critical = m.Health <= m.CriticalLimit;
  m.Destroyed = m.Health <= 0;
  // The hull gets a cook-off try on every hit that leaves it at 225 or less, the engine only when
  // its health is gone. If the try succeeds, the usual results below are skipped.
  if ((module == Hull && m.Health <= 225) || (module == Engine && m.Health <= 0)) {
    if (TryCookOff(point)) return true;
    if (m.Health > 0) return false;
  } else if (m.Health > 0) {
    return false;
  }
  VeduvezVehicle* vehicle = Vehicle();
  if (module == Hull) {
    WreckTank(point);
  } else if (module == Door) {
    doorRemoved_ = true;
    if (VeduvezTankHatch* hatch = Hatch()) hatch->BreakOpen();
  } else if (module == Engine) {
    if (vehicle) vehicle->KillEngine();
    if (VeduvezVehicleWear* hull = Wear(HullLayer)) hull->ApplyImpact(EnginePoint(), 34);
  } else if (module == TankTrack) {
    BreakTankTrack(point);
  } else if (module >= TankFirstWheel) {
    const int wheel = module - 7;
    // While InsideWork is true the wheel is queued with its data instead of being cut loose on the
    // spot.
    if (InsideWork()) Queue({Pending::Kind::TankWheel, wheel, point, direction});
    else SeverTankWheel(wheel, direction);
    // Losing a wheel also takes the track. The state is set by hand, since a SpendTankModule call
    // would do nothing for a track already destroyed.
    ModuleState& track = modules_[TankTrack];
    track.Health = 0;
    track.Critical = track.Destroyed = true;
    BreakTankTrack(point);
  }
  return true;
}

// Cuts the wheel's axle and throws it off with the chassis speed at that place, up to 2 units
// along the blow and 1 upward. The wheel is then listed in severed_ with its starting position.
void VeduvezVehicleHealth::SeverTankWheel(int wheel, Vec2 direction) {
  VeduvezPart* part = PartAt(wheel);
  if (!part) return;
  if (VeduvezVehicle* vehicle = Vehicle())
    if (engine::WheelJoint* axle = vehicle->WheelAxle(wheel)) axle->SetEnabled(false);
  if (engine::RigidBody* rb = part->RigidBody.Get()) {
    const Vec2 at = part->OwnerPtr()->Position().xy();
    const engine::RigidBody* chassis = Chassis() ? Chassis()->RigidBody.Get() : nullptr;
    Vec2 d = direction;
    // Longer directions are cut to length 1, so the kick has a ceiling; shorter ones keep their
    // weaker push, and zero leaves just the lift.
    if (d.Length() > 1) d = d.Normalized();
    rb->SetVelocity((chassis ? chassis->GetPointVelocity(at) : Vec2{}) + d * 2 + Vec2{0, 1});
    // Neighbouring wheels spin opposite ways: wheel 1 gets 120 and wheel 2 gets -120.
    rb->SetAngularVelocity((wheel + 7) % 2 == 1 ? -120.0f : 120.0f);
  }
  severed_.push_back({engine::Ref<engine::SceneObject>(part->OwnerPtr()), part->OwnerPtr()->Position().xy(), false});
}

void VeduvezVehicleHealth::BreakTankTrack(Vec2 point) {
  if (InsideWork()) Queue({Pending::Kind::TankTrack, 0, point, {}});
  else BreakTankTrackNow(point);
}

// Stops the engine without killing it, breaks the track at the point and shows it fully damaged.
// The wheel circles are then set to 56 pixels in world units, as the track no longer lies around
// them.
void VeduvezVehicleHealth::BreakTankTrackNow(Vec2 point) {
  if (VeduvezVehicle* vehicle = Vehicle()) vehicle->StopEngine();
  if (VeduvezTankTracks* tracks = Tracks()) {
    tracks->BreakAt(point);
    tracks->SetDamage(1);
  }
  const float radius = 56.0f / static_cast<float>(Profile().PixelsPerUnit());
  for (int i = 1; i <= WheelCount(); ++i)
    if (VeduvezPart* wheel = PartAt(i))
      if (auto* circle = dynamic_cast<engine::CircleCollider*>(wheel->Collider.Get())) circle->SetRadius(radius);
}

// IsTank is tested first because the TankTrack slot has this meaning only for a tank.
bool VeduvezVehicleHealth::TrackBroken() const { return IsTank() && modules_[TankTrack].Destroyed; }

// Averages the wheels, with 1 for a sound one, 0.5 for a critical one and 0 for a lost one. One
// lost and one critical out of seven give 5.5 / 7, about 0.79.
float VeduvezVehicleHealth::TankAxleShare() const {
  if (!IsTank() || WheelCount() <= 0) return 1;
  float sum = 0;
  for (int i = 1; i <= WheelCount(); ++i) {
    const ModuleState& m = modules_[static_cast<size_t>(i + 7)];
    sum += m.Destroyed ? 0.0f : m.Critical ? 0.5f : 1.0f;
  }
  return sum / static_cast<float>(WheelCount());
}

// Share of drive left, from 0 to 1. The engine gives full power down to 65% of its health, then
// falls in a straight line towards 0.4. At 32.5% it gives 0.4 + 0.6 * 0.5 = 0.7, which the wheel
// share then reduces further.
float VeduvezVehicleHealth::DriveCondition() const {
  if (!IsTank()) return 1;
  if (TrackBroken() || totalLoss_ || EngineDead()) return 0;
  const float full = 0.65f * TankEngineHealth;
  return (0.4f + 0.6f * engine::mathf::Clamp01(modules_[Engine].Health / full)) * TankAxleShare();
}

// The first match wins, so the order is the priority: a lower limit must stand above a higher one
// for the same module, or hull < 765 would hide hull < 315. An empty text means nothing to report.
std::string VeduvezVehicleHealth::TankDamageStatus() const {
  if (!IsTank()) return {};
  const float engine = modules_[Engine].Health, hull = modules_[Hull].Health;
  if (totalLoss_) return "坦克已报废";
  if (EngineDead() && TrackBroken()) return "发动机损毁 · 履带断裂";
  if (EngineDead()) return "发动机损毁";
  if (TrackBroken()) return "履带断裂 · 无法行驶";
  if (engine < 144) return "发动机冒烟 · 动力下降";
  if (engine < 0.65f * TankEngineHealth) return "发动机受损 · 动力下降";
  if (hull < 315) return "装甲严重受损";
  if (doorRemoved_) return "舱盖损毁";
  if (TankAxleShare() < 1) return "负重轮受损 · 动力下降";
  if (hull < 765) return "装甲受损";
  return {};
}
