/*
 * Carries out the world's vehicle and foot glider requests by looking up the component on the
 * given body and passing the call on. It keeps no state of its own beyond a reference to the
 * world, which is why methods that change a vehicle can still be const. Bodies of any kind may be
 * passed in: where the needed component is absent, commands do nothing and queries give a neutral
 * answer such as false, null or the unchanged input. Some calls take the vehicle and others the
 * person, who is then traced to the seat or glider in use.
 */
#include "vehicles/VeduvezVehicleOperations.h"

#include <cmath>
#include <memory>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezJetSmoke.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicles.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

VeduvezVehicleOperations::VeduvezVehicleOperations(VeduvezObjectWorld& world) : world_(&world) {}

// Gives null when the world was set up with another implementation of the vehicle interface, so
// callers must check the result. The const_cast is needed because the world hands out its
// interface as const.
VeduvezVehicleOperations* VeduvezVehicleOperations::Of(VeduvezObjectWorld& world) {
  return dynamic_cast<VeduvezVehicleOperations*>(const_cast<VeduvezVehicleUse*>(&world.Vehicles()));
}

bool VeduvezVehicleOperations::CreateVehicle(VeduvezBody& body) const {
  VeduvezObjectWorld* w = world_.Get();
  return w && VeduvezVehicles::CreateVehicle(*w, body);
}

bool VeduvezVehicleOperations::TrySeat(VeduvezBody& vehicle, VeduvezBody& person, bool initial) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  return v && v->TrySeat(&person, initial);
}

// The driver is read before the exit, so the person can still be returned once the seat is left.
// Null means there was no driver or the exit was refused.
VeduvezBody* VeduvezVehicleOperations::TryExit(VeduvezBody& vehicle, Vec2 preferred) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  VeduvezBody* driver = v ? v->Driver() : nullptr;
  return driver && v->TryExit(preferred) ? driver : nullptr;
}

void VeduvezVehicleOperations::ReleaseDriverInPlace(VeduvezBody& person) const {
  if (VeduvezVehicle* v = person.SeatedIn()) v->ReleaseDriverInPlace();
}

// Both sides of the link must agree: the person names the vehicle and the vehicle names this
// person as its driver.
bool VeduvezVehicleOperations::CarriesPart(const VeduvezBody& person, int index) const {
  const VeduvezVehicle* v = person.SeatedIn();
  return v && v->Driver() == &person && v->CarriesPart(index);
}

// Handles a body in either role, as a person sitting in a vehicle or as a vehicle itself. The
// driver is let go first, before weapons, damage model, tracks, hatch and rotors give up their
// resources.
void VeduvezVehicleOperations::Release(VeduvezBody& body) const {
  if (VeduvezVehicle* seat = body.SeatedIn()) seat->ReleaseDriver();
  if (VeduvezVehicle* own = body.Vehicle()) {
    own->ReleaseDriver();
    own->ClearExitCollisions(nullptr);
    if (VeduvezVehicleCombat* ai = own->Combat()) ai->Leave();
    if (VeduvezVehicleWeapon* w = own->Weapon()) w->ReleaseResources();
    if (VeduvezVehicleWeapon* w = own->SecondaryWeapon()) w->ReleaseResources();
    // The damage model's release takes its wreck with it.
    if (ReleaseDamage) ReleaseDamage(body);
    if (VeduvezTankTracks* tracks = own->Tracks()) tracks->ReleaseResources();
    if (VeduvezTankHatch* hatch = own->Hatch()) hatch->ReleaseResources();
    if (VeduvezVehicleHelicopter* flight = own->Helicopter()) flight->ReleaseResources();
  }
}

bool VeduvezVehicleOperations::ContainsDoor(VeduvezBody& vehicle, Vec2 point, float padding, bool openLeaf) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  return v && v->ContainsDoor(point, padding, openLeaf);
}

bool VeduvezVehicleOperations::ToggleDoor(VeduvezBody& vehicle) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  if (!v) return false;
  v->ToggleDoor();
  // True means the door does not report open after the toggle. False is ambiguous, since a body
  // without a vehicle gives it too.
  return !v->DoorIsOpen();
}

Vec2 VeduvezVehicleOperations::DoorCenter(VeduvezBody& vehicle) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  // NaN marks a missing door position. It compares unequal even to itself, so callers have to test
  // it with a finite check and not with ==.
  return v ? v->DoorCenter() : Vec2{NAN, NAN};
}

bool VeduvezVehicleOperations::CanBoardFromDrag(VeduvezBody& vehicle, VeduvezBody& person, Vec2 pointer,
                                                bool& inside) const {
  // Set first so the caller's flag is defined even when the body has no vehicle and the call below
  // is skipped.
  inside = false;
  VeduvezVehicle* v = vehicle.Vehicle();
  return v && v->CanBoardFromDrag(&person, pointer, inside);
}

void VeduvezVehicleOperations::PreviewBoarding(VeduvezBody& vehicle, bool on) const {
  if (VeduvezVehicle* v = vehicle.Vehicle()) v->PreviewBoarding(on);
}

void VeduvezVehicleOperations::ProtectBoarding(VeduvezBody& vehicle, VeduvezBody& person) const {
  if (VeduvezVehicle* v = vehicle.Vehicle()) v->ProtectBoarding(&person);
}

void VeduvezVehicleOperations::EndBoardingProtection(VeduvezBody& vehicle) const {
  if (VeduvezVehicle* v = vehicle.Vehicle()) v->EndBoardingProtection();
}

bool VeduvezVehicleOperations::EngineDead(VeduvezBody& vehicle) const {
  const VeduvezVehicle* v = vehicle.Vehicle();
  // A lost vehicle counts as dead even if its engine state says otherwise; the jet leap refuses to
  // run on the same two conditions.
  return v && (v->Engine() == VeduvezEngineState::Dead || v->Damage.Lost());
}

bool VeduvezVehicleOperations::HasHatch(VeduvezBody& vehicle) const {
  const VeduvezVehicle* v = vehicle.Vehicle();
  return v && v->Hatch();
}

bool VeduvezVehicleOperations::HatchCanBoard(VeduvezBody& vehicle) const {
  const VeduvezVehicle* v = vehicle.Vehicle();
  const VeduvezTankHatch* h = v ? v->Hatch() : nullptr;
  // No hatch means nothing stands in the way, so the answer is true, even for a body that is no
  // vehicle. Ask HasHatch to tell these cases apart.
  return !h || h->CanBoard();
}

void VeduvezVehicleOperations::SetGrabbed(VeduvezBody& vehicle, bool grabbed) const {
  if (VeduvezVehicle* v = vehicle.Vehicle()) v->SetGrabbed(grabbed);
}

bool VeduvezVehicleOperations::IsDetachedPiece(const VeduvezPart& piece) const {
  VeduvezBody* b = piece.Owner.Get();
  const VeduvezVehicle* v = b ? b->Vehicle() : nullptr;
  // Pieces without an owner, or whose owner is not a vehicle, count as not detached.
  return v && v->Damage.Detached(piece.VehiclePartIndex);
}

Vec2 VeduvezVehicleOperations::ConstrainDragOffset(VeduvezBody& vehicle, Vec2 offset) const {
  VeduvezVehicle* v = vehicle.Vehicle();
  return v ? v->ConstrainDragOffset(offset) : offset;
}

// ---------------------------------------------------------------- the foot glider

void VeduvezVehicleOperations::CreateGlider(VeduvezBody& body) const {
  auto* glider = body.Owner().AddComponent<VeduvezFootGlider>();
  // The body learns of its glider before Initialize runs, so anything that asks the body for it
  // during set-up finds it.
  body.SetFootGlider(engine::Ref<VeduvezFootGlider>(glider));
  glider->Initialize(&body);
  // Its two jets blow the shared exhaust puffs; the rider and what it holds let them through.
  engine::Ref<VeduvezFootGlider> ref(glider);
  // The four callbacks below share ownership of this one smoke object, so it lives until the last
  // of them is dropped.
  auto smoke = std::make_shared<VeduvezJetSmoke>(
      &body, std::vector<Vec2>{VeduvezFootGlider::LocalArtPoint({55, 24}), VeduvezFootGlider::LocalArtPoint({137, 24})}, 0,
      [ref]() -> VeduvezBody* {
        // The rider is looked up at each call, because it changes with boarding and dismounting.
        // Going through the Ref yields null instead of a stale pointer once the glider is gone.
        const VeduvezFootGlider* g = ref.Get();
        return g ? g->Rider() : nullptr;
      });
  glider->Puffs.Begin = [smoke] { smoke->Begin(); };
  glider->Puffs.Clear = [smoke] { smoke->Clear(); };
  glider->Puffs.Dispose = [smoke] { smoke->Dispose(); };
  glider->Puffs.Step = [smoke](float dt, float power) { smoke->Step(dt, power); };
}

bool VeduvezVehicleOperations::GliderAvailable(VeduvezBody& body, VeduvezBody* person) const {
  const VeduvezFootGlider* g = body.FootGlider();
  // Without a person only general availability is asked; with one, that person must also be able
  // to board.
  return g && g->Available() && (!person || g->CanBoard(person));
}

bool VeduvezVehicleOperations::NearGliderBoardingPoint(VeduvezBody& body, Vec2 point) const {
  const VeduvezFootGlider* g = body.FootGlider();
  return g && g->NearBoardingPoint(point);
}

bool VeduvezVehicleOperations::BoardGlider(VeduvezBody& body, VeduvezBody& person, bool initial) const {
  VeduvezFootGlider* g = body.FootGlider();
  return g && g->TryBoard(&person, initial);
}

// Covers both roles: a person steps off the glider being ridden, and a glider drops its rider.
void VeduvezVehicleOperations::DismountGlider(VeduvezBody& body) const {
  if (VeduvezFootGlider* g = body.RidingGlider()) g->Dismount();
  if (VeduvezFootGlider* g = body.FootGlider()) g->Dismount();
}

void VeduvezVehicleOperations::ReleaseGlider(VeduvezBody& body) const {
  // A rider only steps off here: the ridden glider belongs to another body and keeps its
  // resources. Only the body's own glider is released.
  if (VeduvezFootGlider* g = body.RidingGlider()) g->Dismount();
  if (VeduvezFootGlider* g = body.FootGlider()) g->ReleaseResources();
}

// Goes from a seated person to the body of the vehicle; GliderRider goes the other way, from a
// glider to its rider.
VeduvezBody* VeduvezVehicleOperations::SeatVehicle(const VeduvezBody& person) const {
  const VeduvezVehicle* v = person.SeatedIn();
  return v ? v->OwnerBody() : nullptr;
}

VeduvezBody* VeduvezVehicleOperations::GliderRider(const VeduvezBody& glider) const {
  const VeduvezFootGlider* g = glider.FootGlider();
  return g ? g->Rider() : nullptr;
}
