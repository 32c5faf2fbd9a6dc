/*
 * Connects the vehicle health component to the code that asks about damage or causes it. Install
 * fills the slots of the vehicle operations, the weapon service and the prop hooks with small
 * functions that look up the health of the vehicle concerned and pass the call on. Each new
 * vehicle gets its health through the operations slot, along with a set of answers about drive,
 * doors, treads and boarding. Blasts work in two stages: contacts are measured against the scene
 * as it stands, and the returned function delivers the doses later.
 */
#include "vehicles/damage/VeduvezVehicleDamage.h"

#include <cmath>
#include <vector>

#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "props/VeduvezExplosionDamage.h"
#include "props/VeduvezPropHooks.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleOperations.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "vehicles/damage/VeduvezVehicleWreck.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

VeduvezVehicleHealth* HealthOf(const VeduvezBody& body) { return body.VehicleHealth(); }

/// Sample offsets of the pressure sight test (world units).
const std::vector<Vec2>& Samples() {
  // The dose calculation divides by 7, the number of these offsets, so adding or removing one
  // means changing that divisor too.
  static const std::vector<Vec2> samples{{0, 0}, {-0.35f, 0}, {0.35f, 0}, {0, -0.35f}, {0, 0.35f}, {-0.25f, 0.25f},
                                         {0.25f, -0.25f}};
  return samples;
}

/// A blast's pressure contacts on one vehicle, measured now and delivered later.
std::function<void()> CapturePressure(VeduvezObjectWorld& world, VeduvezBody& vehicle, VeduvezBody* source,
                                      Vec2 centre, float radius, float dose, Vec2 direction) {
  // Measures each module's exposure and returns a function that applies the doses. An empty
  // function means there is nothing to deliver, so the caller has to test it before calling.
  VeduvezVehicleHealth* health = HealthOf(vehicle);
  VeduvezWeaponService* service = world.Owner().GetComponent<VeduvezWeaponService>();
  if (!health || !service || !VeduvezInjuryMath::Finite(centre) || !VeduvezInjuryMath::Finite(dose)) return {};
  struct Contact {
    int Module;
    Vec2 Point, Direction;
    float Dose;
  };
  std::vector<Contact> contacts;
  const VeduvezBattleFaction faction = service->FactionOf(source);
  auto visible = [&](Vec2 q) {
    const Vec2 to = q - centre;
    const float d = to.Length();
    // Closer than 0.001 units there is no usable direction, and this return comes before the
    // division by d.
    if (to.SqrLength() < 1e-6f) return true;
    const VeduvezHit hit = service->TraceFrom(centre, to / d, d, source, faction);
    const engine::Collider* c = hit.Collider.Get();
    if (!c) return true;
    const VeduvezPart* piece = VeduvezWeaponService::PieceOf(c);
    // A hit on any piece of the same vehicle counts as seen, so a vehicle's own parts do not
    // shield its modules; anything else in the way does.
    return piece && piece->Owner.Get() == &vehicle;
  };
  for (int i = 0; i < health->ModuleCount(); ++i) {
    Vec2 p;
    if (!health->TryPressurePoint(i, centre, p)) continue;
    const float falloff = VeduvezInjuryFormulas::BlastFalloff((p - centre).Length(), radius);
    // Written as a negation so that a NaN falloff is skipped along with zero and negative ones.
    if (!(falloff > 0)) continue;
    int seen = 0;
    for (const Vec2& s : Samples()) {
      Vec2 q;
      // The shifted point goes through TryPressurePoint again, so the sight line runs to a point
      // the module itself supplies, not to the raw offset.
      if (health->TryPressurePoint(i, p + s, q) && visible(q)) ++seen;
    }
    if (seen == 0) continue;
    const Vec2 to = p - centre;
    // With the blast centre on the point itself there is no direction to normalise, so the push
    // goes straight up.
    const Vec2 dir = to.SqrLength() < 1e-6f ? Vec2{0, 1} : to.Normalized();
    // The share of visible samples scales the dose: direction share 1, falloff 0.5, dose 40 and 5
    // of 7 samples seen give about 14.3.
    contacts.push_back({i, p, dir,
                        VeduvezExplosionDamage::DirectionShare(centre, p, direction) * falloff * dose *
                            static_cast<float>(seen) / 7.0f});
  }
  if (contacts.empty()) return {};
  engine::Ref<VeduvezVehicleHealth> receiver(health);
  return [receiver, contacts = std::move(contacts), centre, radius] {
    // The reference is resolved anew for each contact, so delivery stops doing anything once the
    // health component is gone, even if that happens partway through the list.
    for (const Contact& c : contacts)
      if (VeduvezVehicleHealth* h = receiver.Get()) h->ReceivePressure(c.Module, c.Point, c.Direction, c.Dose, centre, radius);
  };
}

// Does nothing for a body without a vehicle, one that already has health, or a kind without damage
// modules, so repeating it cannot add a second component.
void InitializeDamage(VeduvezObjectWorld& world, VeduvezBody& body) {
  VeduvezVehicle* vehicle = body.Vehicle();
  if (!vehicle || body.VehicleHealth() || !vehicle->Profile().HasDamageModules()) return;
  auto* health = body.Owner().AddComponent<VeduvezVehicleHealth>();
  health->Initialize(&body, &world);
  engine::Ref<VeduvezVehicleHealth> ref(health);
  VeduvezVehicleDamageLink& link = vehicle->Damage;
  // The link's functions hold a reference that may run empty, not a raw pointer. Without health
  // they answer as for an undamaged vehicle: full drive condition, nothing lost or detached,
  // boarding allowed.
  link.DriveCondition = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return h ? h->DriveCondition() : 1.0f;
  };
  link.TotalLoss = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return h && h->TotalLoss();
  };
  link.IsDetached = [ref](int index) {
    const VeduvezVehicleHealth* h = ref.Get();
    return h && h->IsDetachedIndex(index);
  };
  link.TreadLost = [ref](int index) {
    const VeduvezVehicleHealth* h = ref.Get();
    return h && h->TreadLost(index);
  };
  // The test is reversed compared with its neighbours, because here a missing health component has
  // to mean yes.
  link.CanBoard = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return !h || h->CanBoard();
  };
  link.DoorRemoved = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return h && h->DoorRemoved();
  };
  link.RefreshDoor = [ref] {
    if (VeduvezVehicleHealth* h = ref.Get()) h->RefreshDoor();
  };
  link.TankDamageStatus = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return h ? h->TankDamageStatus() : std::string();
  };
  link.VisualRevision = [ref] {
    const VeduvezVehicleHealth* h = ref.Get();
    return h ? h->VisualRevision() : 0u;
  };
}

}  // namespace

VeduvezVehicleDamageHooks* VeduvezVehicleDamageHooks::Of(const VeduvezObjectWorld& world) {
  return world.Owner().GetComponent<VeduvezVehicleDamageHooks>();
}

void VeduvezVehicleDamage::Install(VeduvezObjectWorld& world) {
  // The hooks component marks the world as done. It is added only after the operations check, so a
  // refused call leaves no mark and can be repeated later.
  if (VeduvezVehicleDamageHooks::Of(world)) return;
  VeduvezVehicleOperations* ops = VeduvezVehicleOperations::Of(world);
  if (!VeduvezRequireInstalled(ops != nullptr, "The vehicle damage", "the vehicles")) return;
  world.Owner().AddComponent<VeduvezVehicleDamageHooks>();
  engine::Ref<VeduvezObjectWorld> ref(&world);
  // A vehicle's end starts the breakup.
  VeduvezVehicleWreck::Install(world);

  // LinkBattle runs for each body passed in, even when InitializeDamage returned early and added
  // no health.
  ops->InitializeDamage = [ref](VeduvezBody& body) {
    VeduvezObjectWorld* w = ref.Get();
    if (!w) return;
    InitializeDamage(*w, body);
    LinkBattle(body);
  };
  ops->ReleaseDamage = [](VeduvezBody& body) {
    // The wreck first: its fragments and staging go before the damage model they were cut from.
    if (auto* wreck = body.Owner().GetComponent<VeduvezVehicleWreck>()) wreck->ReleaseResources();
    if (VeduvezVehicleHealth* h = HealthOf(body)) h->ReleaseResources();
  };
  InstallWeapons(world);

  // The weapon service is optional here: without it these slots stay unfilled and the rest of the
  // installation carries on.
  if (VeduvezWeaponService* service = world.Owner().GetComponent<VeduvezWeaponService>()) {
    VeduvezWeaponNeighbours& n = service->Neighbours;
    // A vehicle without health reports no hit.
    n.VehicleTrace = [](VeduvezBody& vehicle, Vec2 origin, Vec2 direction, float range, VeduvezHit& out,
                        const VeduvezWeaponNeighbours::KeySet* modules, const VeduvezWeaponNeighbours::IdSet* parts) {
      VeduvezVehicleHealth* h = HealthOf(vehicle);
      return h && h->Trace(origin, direction, range, out, modules, parts);
    };
    n.HullFragmented = [](const VeduvezBody& vehicle) {
      const VeduvezVehicleHealth* h = HealthOf(vehicle);
      return h && h->HullFragmented();
    };
    n.VehicleIdentity = [](const VeduvezVehicleHealth& h) { return h.Identity(); };
    n.AbsorbShot = [](VeduvezVehicleHealth& h, int module, Vec2 point, Vec2 direction, float energy,
                      std::optional<int32_t> layer) {
      h.AbsorbShot(module, point, direction, energy,
                   layer ? std::optional<int>(static_cast<int>(*layer)) : std::optional<int>());
    };
    n.WindowChord = [](const VeduvezPart& piece, Vec2 point, Vec2 direction) {
      const VeduvezBody* b = piece.Owner.Get();
      const VeduvezVehicle* v = b ? b->Vehicle() : nullptr;
      // A piece that belongs to no vehicle gives 0, whereas a vehicle piece gives at least 0.05.
      if (!v) return 0.0f;
      const VeduvezVehicleProfile& p = v->Profile();
      const engine::Rect window = p.DriverWindow();
      const float ppu = static_cast<float>(p.PixelsPerUnit());
      const Vec2 c = p.LocalPoint(window.center());
      // The rectangle is rebuilt around the converted centre: a 16 by 8 pixel window at 32 pixels
      // per unit, centred on (1, 0.5), is 0.5 by 0.25 units with its corner at (0.75, 0.375).
      const engine::Rect local{c.x - window.width / ppu / 2, c.y - window.height / ppu / 2, window.width / ppu,
                               window.height / ppu};
      return std::max(VeduvezProjectile::RectChord(piece, point, direction, local), 0.05f);
    };
  }

  if (VeduvezPropHooks* hooks = VeduvezPropHooks::Of(world)) {
    hooks->CapturePressure = [ref](VeduvezBody& vehicle, VeduvezBody* source, Vec2 centre, float radius, float dose,
                                   Vec2 direction) -> std::function<void()> {
      // If the world is gone the result is the same empty function as for a blast that reached
      // nothing.
      VeduvezObjectWorld* w = ref.Get();
      return w ? CapturePressure(*w, vehicle, source, centre, radius, dose, direction) : std::function<void()>();
    };
    hooks->BurnVehicle = [](VeduvezBody& vehicle, Vec2 point, float dose) {
      // Fire goes to module 0 as upward pressure, with no blast centre and a radius of 0, since a
      // burn has no point of origin to measure from.
      if (VeduvezVehicleHealth* h = HealthOf(vehicle)) h->ReceivePressure(0, point, {0, 1}, dose, std::nullopt, 0);
    };
  }
}
