// The driver seat of a vehicle: who may sit, taking a person in and posing it,
// the driver's share of the mass, the three ways out, and the exit-collision
// records that keep a person and the vehicle apart while it climbs in or out.
#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

// The piece still belongs to the person (true without vitals).
bool Belongs(const VeduvezBody& person, int index) {
  // Vitals are optional; without them the index isn't range-checked, so callers take it from a
  // loop over Parts().
  const VeduvezCharacterVitals* v = person.Vitals();
  if (!v) return true;
  if (index < 0 || index >= static_cast<int>(person.Parts()->size())) return false;
  // A piece that is still present but cut loose doesn't belong either; it is left out of the seat
  // and of the mass.
  return !v->IsVanished(index) && v->IsLinkedToBody(index);
}

engine::SortingGroup* GroupOf(VeduvezBody& b) { return b.Owner().GetComponent<engine::SortingGroup>(); }

}  // namespace

// Angles are in degrees for a person facing right; PoseDriver multiplies them by the facing sign.
// Each one is measured in the root's frame and isn't added to the parent's: in a heavy tank piece
// 3 sits at 20 and piece 4 at 110, not 130. Pieces without a case stay at 0.
float VeduvezVehicle::SeatAngle(const VeduvezVehicleProfile& profile, int piece) {
  const bool tank = profile.IsHeavyTank();
  switch (piece) {
    case 3: return tank ? 20.0f : 42.0f;
    case 4: return tank ? 110.0f : 82.0f;
    case 5: return tank ? 20.0f : 48.0f;
    case 6: return tank ? 110.0f : 85.0f;
    case 7:
    case 10: return 90;
    case 8:
    case 11:
      if (tank) return 100;
      if (profile.IsBreadBus()) return 75;
      return profile.UsesSportsChassis() ? 60.0f : 0.0f;
    default: return 0;
  }
}

// Changes nothing, so it also serves as a repeated check: besides TrySeat, the drag test, the
// boarding protection and the exit-collision refresh all ask it. An occupied seat answers false.
bool VeduvezVehicle::CanSeat(VeduvezBody* person, bool initialPlacement) const {
  if (const VeduvezTankHatch* h = hatch_.Get(); h && !(initialPlacement ? h->CanBoardOnPlacement() : h->CanBoard()))
    return false;
  if (!owner_.Get() || !profile_->HasCabin() || !Damage.Boardable() || driver_.Get()) return false;
  if (const VeduvezVehicleCombat* ai = combat_.Get(); ai && !ai->CanBoard(person)) return false;
  if (!person || !person->Person() || person->SeatedIn() || person->RidingGlider() || !person->Parts()) return false;
  const VeduvezVonnelPerson* controller = person->Person();
  if (controller->IsDead() || controller->IsUnconscious()) return false;
  // A person without vitals passes this test.
  if (const VeduvezCharacterVitals* v = person->Vitals(); v && (v->IsDead() || v->IsUnconscious() || !v->HasIntactSeatArea()))
    return false;
  if (!person->Owner().ActiveInHierarchy() || !IsActiveAndEnabled()) return false;
  // Each piece that still belongs needs a simulated body and an enabled collider. Lost pieces are
  // skipped, so losing one doesn't bar the seat by itself, while an empty slot that still belongs
  // does.
  for (size_t i = 0; i < person->Parts()->size(); ++i) {
    if (!Belongs(*person, static_cast<int>(i))) continue;
    const VeduvezPart* p = (*person->Parts())[i].Get();
    const engine::RigidBody* rb = p ? p->RigidBody.Get() : nullptr;
    const engine::Collider* c = p ? p->Collider.Get() : nullptr;
    if (!rb || !rb->Simulated() || !c || !c->Enabled()) return false;
  }
  return true;
}

// The reference yields null once the driver is destroyed, so any leftover seat state is the sign
// that someone was here. DetachDriver then takes its short branch, where the point and the pose
// flag play no part.
void VeduvezVehicle::ForgetVanishedDriver() {
  // A driver destroyed in its seat leaves its mass, holder and parent link behind until now.
  if (!driver_.Get() && (!seatedParts_.empty() || passengerMass_ > 0 || detachedDriverParts_.Get() || driverParent_.Get()))
    DetachDriver({}, true);
}

// A refusal by CanSeat leaves everything as it was; past that test nothing else can fail. The
// steps save the person's state, switch its bodies off, add its mass, hang it on the chassis and
// pose it, and DetachDriver undoes them from the same fields.
bool VeduvezVehicle::TrySeat(VeduvezBody* person, bool initialPlacement) {
  if (!CanSeat(person, initialPlacement)) return false;
  // Must run before passengerMass_ is reset below, or the mass of a vanished driver would stay on
  // the chassis with no record of it.
  ForgetVanishedDriver();
  if (VeduvezTankHatch* h = hatch_.Get()) h->CaptureBoarding(person);
  // Puts back the collision flags of this person's earlier exit or boarding, so no record outlives
  // the move into the seat.
  ClearExitCollisions(person);
  if (VeduvezHolding* hands = person->Holding()) hands->ReleaseAll();
  driver_ = engine::Ref<VeduvezBody>(person);
  person->SetSeatedIn(engine::Ref<VeduvezVehicle>(this));
  if (VeduvezVehicleCombat* ai = combat_.Get(); ai && weapon_.Get()) ai->TellEnteredArmedVehicle(*person);
  // Remembered before the root is hung on the chassis further down; DetachDriver gives the person
  // back to this parent.
  driverParent_ = engine::Ref<engine::SceneObject>(person->Owner().Parent());
  const size_t n = person->Parts()->size();
  // Three arrays indexed by piece number. seatedParts_ decides what counts as carried; the other
  // two hold the values to put back on exit.
  seatedParts_.assign(n, false);
  simulated_.assign(n, false);
  interpolations_.assign(n, engine::Interpolation::None);
  passengerMass_ = 0;
  for (size_t i = 0; i < n; ++i) {
    VeduvezPart* p = (*person->Parts())[i].Get();
    if (!p) continue;
    engine::RigidBody* rb = p->RigidBody.Get();
    // The old simulation and interpolation settings are read before they are overwritten. Only
    // these pieces add mass: seated pieces of 40, 20 and 10 give 70, while a severed one adds
    // nothing.
    if (Belongs(*person, static_cast<int>(i)) && rb) {
      seatedParts_[i] = true;
      simulated_[i] = rb->Simulated();
      interpolations_[i] = rb->GetInterpolation();
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
      rb->SetSimulated(false);
      rb->SetInterpolation(engine::Interpolation::None);
      passengerMass_ += rb->Mass();
    } else {
      // Loose pieces are children of the person's root and would ride along with the vehicle. They
      // move to one shared holder under the old parent, created when the first such piece turns
      // up. It copies the person's sorting values now, before the order is changed to 3 below.
      if (!detachedDriverParts_.Get()) {
        engine::SceneObject* holder = engine::SceneObject::Create("Detached character parts", driverParent_.Get());
        auto* g = holder->AddComponent<engine::SortingGroup>();
        if (engine::SortingGroup* own = GroupOf(*person)) {
          g->SetSortingLayer(own->SortingLayer());
          g->SetSortingOrder(own->SortingOrder());
        }
        detachedDriverParts_ = engine::Ref<engine::SceneObject>(holder);
      }
      p->OwnerPtr()->SetParent(detachedDriverParts_.Get(), true);
    }
  }
  if (engine::SortingGroup* g = GroupOf(*person)) g->SetSortingOrder(3);
  if (VeduvezCharacterVitals* v = person->Vitals()) {
    // The handler holds a reference instead of a bare pointer, so an event raised after the
    // vehicle is gone does nothing. Severing and vanishing share the handler, and the two tokens
    // let DetachDriver unsubscribe.
    engine::Ref<VeduvezVehicle> self(this);
    auto lost = [self](int index) {
      if (VeduvezVehicle* vehicle = self.Get()) vehicle->OnDriverPartLost(index);
    };
    severedToken_ = v->PartSevered.Subscribe(lost);
    vanishedToken_ = v->PartVanished.Subscribe(lost);
  }
  // DetachDriver subtracts the same sum: a chassis of 1200 with a driver of 70 weighs 1270 and
  // returns to 1200.
  if (engine::RigidBody* chassis = ChassisBody()) chassis->SetMass(chassis->Mass() + passengerMass_);
  VeduvezVonnelPerson* controller = person->Person();
  controller->SetGrabbed(false);
  controller->SetSeated(true);
  engine::SceneObject& root = person->Owner();
  // The absolute value drops any mirroring the person already had, so the sign set below depends
  // on the vehicle's facing alone.
  const float scaleX = std::fabs(root.LocalScale().x);
  root.SetParent(Chassis() ? Chassis()->OwnerPtr() : &Owner(), false);
  root.SetLocalPosition(engine::Vec3(0, 0, 0));
  root.SetLocalRotation(0);
  root.SetLocalScale({facingRight_ ? scaleX : -scaleX, root.LocalScale().y});
  // Has to come before ResetDriverPose, because the pose is computed from the controller's facing.
  if (controller->FacingRight() != facingRight_) controller->FlipSeatedPose();
  ResetDriverPose();
  manualOpen_ = previewOpen_ = false;
  RefreshDoor();
  if (VeduvezTankHatch* h = hatch_.Get()) h->BeginBoarding(initialPlacement);
  return true;
}

// Works outward from piece 1: it is put at the seat, and each other carried piece is hung on its
// parent at their shared pivot. All places are worked out first and written to the scene at the
// end. Without a layout or with fewer than three pieces nothing moves.
void VeduvezVehicle::PoseDriver(VeduvezBody& person) {
  const VeduvezVonnelPerson* controller = person.Person();
  const auto layout = controller ? controller->Layout() : nullptr;
  if (!layout || !person.Parts()) return;
  // The shorter of the two lists sets the limit, so an index is valid in both.
  const int n = std::min(static_cast<int>(person.Parts()->size()), static_cast<int>(layout->Pieces.size()));
  if (n < 3) return;
  const float facing = controller->FacingSign();
  auto offset = [&](Vec2 v) { return controller->FacingOffset(v); };
  std::vector<bool> placed(static_cast<size_t>(n), false);
  std::vector<Vec2> position(static_cast<size_t>(n));
  std::vector<float> rotation(static_cast<size_t>(n), 0);
  const Vec2 seat = profile_->SeatPoint(*layout);
  // The seat point is where piece 2 belongs, so piece 1 is shifted by the rest distance between
  // the two. With rest centres at heights 1.0 and 0.4, piece 1 goes 0.6 above the point.
  position[1] = Vec2(facingRight_ ? seat.x : -seat.x, seat.y) + offset(layout->Center(1) - layout->Center(2));
  placed[1] = true;
  // The layout may list a child before its parent. Such a child is skipped and picked up in a
  // later pass; a chain can't be longer than n pieces, so n passes reach its end.
  for (int pass = 0; pass < n; ++pass)
    for (int i = 0; i < n; ++i) {
      const int parent = layout->Pieces[static_cast<size_t>(i)].Parent;
      if (placed[static_cast<size_t>(i)] || parent < 0 || parent >= n || !placed[static_cast<size_t>(parent)]) continue;
      // A piece that isn't carried stays unplaced, and so does everything that hangs from it.
      if (!CarriesPart(i)) continue;
      const float r = SeatAngle(*profile_, i) * facing;
      const Vec2 pivot = layout->LocalPivot(i);
      // Go from the parent's centre to the pivot, turned with the parent, then from the pivot to
      // the piece's centre, turned by its own angle. Unmirrored, with an unturned parent at (0,
      // 0), a pivot at (0, -0.5), a rest centre at (0, -1) and a counter-clockwise quarter turn,
      // the piece lands at (0.5, -0.5).
      position[static_cast<size_t>(i)] = position[static_cast<size_t>(parent)] +
                                         offset(pivot - layout->Center(parent)).Rotated(rotation[static_cast<size_t>(parent)]) -
                                         offset(pivot - layout->Center(i)).Rotated(r);
      rotation[static_cast<size_t>(i)] = r;
      placed[static_cast<size_t>(i)] = true;
    }
  for (int i = 0; i < n; ++i) {
    VeduvezPart* p = (*person.Parts())[static_cast<size_t>(i)].Get();
    // Piece 1 is marked as placed without a check, so being carried is tested again here.
    if (!p || !placed[static_cast<size_t>(i)] || !CarriesPart(i)) continue;
    p->OwnerPtr()->SetLocalPosition(position[static_cast<size_t>(i)]);
    p->OwnerPtr()->SetLocalRotation(rotation[static_cast<size_t>(i)]);
  }
}

// Also brings the bodies into line when PoseDriver left the pose alone; they then take the places
// the pieces already have.
void VeduvezVehicle::ResetDriverPose() {
  VeduvezBody* d = driver_.Get();
  if (!d) return;
  PoseDriver(*d);
  // The seated pieces are not simulated: their bodies are carried to where the seat holds them.
  for (size_t i = 0; i < d->Parts()->size(); ++i)
    if (VeduvezPart* p = (*d->Parts())[i].Get(); p && CarriesPart(static_cast<int>(i)))
      if (engine::RigidBody* rb = p->RigidBody.Get()) rb->SetPositionAndRotation(p->OwnerPtr()->Position().xy(), p->OwnerPtr()->Rotation());
}

// Once seatedParts_ is cleared every index answers false, so DetachDriver may clear it only after
// its last use.
bool VeduvezVehicle::CarriesPart(int index) const {
  return index >= 0 && index < static_cast<int>(seatedParts_.size()) && seatedParts_[static_cast<size_t>(index)];
}

// Keeps the chassis and passengerMass_ in step when the driver's weight changes in the seat. The
// sum stops at zero and the chassis gets the clamped difference: with 5 carried, a change of -8
// takes off 5, not 8.
void VeduvezVehicle::AdjustPassengerMass(float change, VeduvezPart* part) {
  VeduvezBody* d = driver_.Get();
  if (!d || !owner_.Get() || !std::isfinite(change)) return;
  // A named part must be one of this driver's seated pieces, since loose ones were never counted.
  // Null means the change concerns the driver as a whole.
  if (part && (part->Owner.Get() != d || !CarriesPart(part->CharacterPartIndex))) return;
  const float updated = std::max(0.0f, passengerMass_ + change);
  if (engine::RigidBody* chassis = ChassisBody()) chassis->SetMass(std::max(0.01f, chassis->Mass() + updated - passengerMass_));
  passengerMass_ = updated;
}

// Pieces that were already loose at boarding are ignored. The first real loss empties the seat
// arrays, so a further call finds nothing carried and does nothing.
void VeduvezVehicle::OnDriverPartLost(int index) {
  if (CarriesPart(index)) ReleaseDriverInPlace();
}

// With a hatch this only asks for the exit to start, and the driver keeps the seat until a later
// detach, such as CompleteTankExit. Other vehicles let the driver out within this call and leave
// the door open.
bool VeduvezVehicle::TryExit(Vec2 preferred) {
  VeduvezBody* d = driver_.Get();
  if (!d || !preferred.IsFinite()) return false;
  if (VeduvezTankHatch* h = hatch_.Get()) {
    std::string message;
    return h->TryStartExit(message);
  }
  const Vec2 point = VeduvezObjectWorld::PlacementPoint(d->DefinitionIndex, preferred);
  DetachDriver(point, false);
  manualOpen_ = true;
  RefreshDoor();
  return true;
}

// Frees the seat at once. A tank driver is put at the hatch's release point without the started
// exit that TryExit would ask for.
void VeduvezVehicle::ReleaseDriver() {
  if (!driver_.Get()) {
    ForgetVanishedDriver();
    return;
  }
  if (VeduvezTankHatch* h = hatch_.Get()) {
    DetachDriver(h->ReleasePoint(), false);
    return;
  }
  TryExit(DoorCenter());
}

// The second half of a tank exit. The vitals' protection is requested before the detach, because
// the detach switches the bodies back on.
void VeduvezVehicle::CompleteTankExit(Vec2 center) {
  VeduvezBody* d = driver_.Get();
  if (!hatch_.Get() || !d) return;
  if (VeduvezCharacterVitals* v = d->Vitals()) v->ProtectBoardingTransition();
  DetachDriver(center, false);
}

// Used when a seated piece is lost: the person keeps its present pose and place. No exit record is
// made on this path, as DetachDriver writes one only for a fresh pose.
void VeduvezVehicle::ReleaseDriverInPlace() {
  VeduvezBody* d = driver_.Get();
  if (!d) return;
  if (VeduvezTankHatch* h = hatch_.Get()) h->PrepareEmergencyRelease();
  const VeduvezPart* primary = d->Primary();
  DetachDriver(primary ? primary->OwnerPtr()->Position().xy() : d->Owner().Position().xy(), true);
  manualOpen_ = true;
  RefreshDoor();
}

// The common end of each way out. With keepPose the person stays as it sits; otherwise it is stood
// at center in its rest pose and gets an exit record. The seat arrays must last through the loops,
// which ask CarriesPart.
void VeduvezVehicle::DetachDriver(Vec2 center, bool keepPose) {
  VeduvezBody* person = driver_.Get();
  // Whatever way the driver went, the mass it added comes off the chassis.
  engine::RigidBody* chassis = ChassisBody();
  auto dropPassengerMass = [&] {
    // The floor of 0.01 keeps the chassis mass positive even if it was changed while the driver
    // sat inside.
    if (chassis && passengerMass_ > 0) chassis->SetMass(std::max(0.01f, chassis->Mass() - passengerMass_));
    passengerMass_ = 0;
  };
  if (!person) {
    // The driver's body is gone: the seat's own leftovers go with it.
    driver_ = {};
    dropPassengerMass();
    if (engine::SceneObject* holder = detachedDriverParts_.Get()) engine::Release(holder);
    driverParent_ = {};
    detachedDriverParts_ = {};
    seatedParts_.clear();
    simulated_.clear();
    interpolations_.clear();
    return;
  }
  if (VeduvezTankHatch* h = hatch_.Get()) h->BeforeDetach();
  if (VeduvezCharacterVitals* v = person->Vitals()) {
    v->PartSevered.Unsubscribe(severedToken_);
    v->PartVanished.Unsubscribe(vanishedToken_);
  }
  severedToken_ = vanishedToken_ = 0;
  // Both links are cut before the rest runs. The exit refresh at the end drops the record of
  // anyone who still counts as seated.
  driver_ = {};
  person->SetSeatedIn({});
  if (const VeduvezVehicleCombat* ai = combat_.Get(); ai && ai->WarActive()) {
    StopWeapons();
    SetDrive(0);
    SetLift(0);
  }
  Vec2 v{};
  // Read before the root moves, because a turning chassis has a different speed at each point. The
  // person leaves with the speed of its own place in the vehicle, or with zero if that isn't
  // finite.
  if (chassis && person->Primary()) v = chassis->GetPointVelocity(person->Primary()->OwnerPtr()->Position().xy());
  if (!v.IsFinite()) v = {};
  // Only the length is cut to ExitSpeedLimit; the direction stays.
  if (v.Length() > ExitSpeedLimit) v = v.Normalized() * ExitSpeedLimit;
  dropPassengerMass();
  engine::SceneObject& root = person->Owner();
  root.SetParent(driverParent_.Get(), true);
  // The root goes back to an unmirrored scale, because FacingOffset brings the facing into each
  // piece's place below.
  if (!keepPose) {
    root.SetPositionAndRotation(center, 0);
    const Vec2 s = root.LocalScale();
    root.SetLocalScale({std::fabs(s.x), s.y});
  }
  if (engine::SortingGroup* g = GroupOf(*person)) g->SetSortingOrder(person->DrawOrder + 10);
  VeduvezVonnelPerson* controller = person->Person();
  const auto layout = controller ? controller->Layout() : nullptr;
  const size_t n = person->Parts()->size();
  for (size_t i = 0; i < n; ++i) {
    VeduvezPart* p = (*person->Parts())[i].Get();
    if (!p) continue;
    // Pieces from the holder return to the person's root and get no new pose or speed.
    if (!CarriesPart(static_cast<int>(i))) {
      p->OwnerPtr()->SetParent(&root, true);
      continue;
    }
    if (!keepPose && layout && i < layout->Pieces.size()) {
      p->OwnerPtr()->SetLocalPosition(controller->FacingOffset(layout->Center(static_cast<int>(i))));
      p->OwnerPtr()->SetLocalRotation(0);
    }
    if (engine::RigidBody* rb = p->RigidBody.Get()) {
      rb->SetPositionAndRotation(p->OwnerPtr()->Position().xy(), p->OwnerPtr()->Rotation());
      rb->SetInterpolation(interpolations_[i]);
      // Each piece gets the same velocity and no spin, so the body sets off as one.
      rb->SetVelocity(v);
      rb->SetAngularVelocity(0);
    }
  }
  // A separate loop, so no body is simulated while others still have to be moved. Only bodies that
  // were simulated at boarding and have an enabled collider are switched on.
  for (size_t i = 0; i < n; ++i) {
    VeduvezPart* p = (*person->Parts())[i].Get();
    if (!p || !CarriesPart(static_cast<int>(i))) continue;
    engine::RigidBody* rb = p->RigidBody.Get();
    const engine::Collider* c = p->Collider.Get();
    if (rb && simulated_[i] && c && c->Enabled()) rb->SetSimulated(true);
  }
  if (controller) {
    controller->SetSeated(false);
    controller->SetGrabbed(false);
  }
  if (VeduvezCharacterVitals* vitals = person->Vitals()) vitals->RefreshSelfCollision();
  // Lists the colliders of the carried pieces while seatedParts_ is still filled. The pairs with
  // the vehicle's shapes are added by RefreshExitCollisions at the end.
  if (!keepPose && IsActiveAndEnabled()) {
    ExitingDriver record;
    record.Person = engine::Ref<VeduvezBody>(person);
    for (size_t i = 0; i < n; ++i) {
      VeduvezPart* p = (*person->Parts())[i].Get();
      if (!p || !CarriesPart(static_cast<int>(i))) continue;
      if (engine::RigidBody* rb = p->RigidBody.Get())
        for (engine::Collider* c : rb->AttachedColliders())
          if (c) record.Parts.emplace_back(c);
    }
    exitingDrivers_.push_back(std::move(record));
  }
  // The pieces it held have been moved back to the root above, so releasing the holder doesn't
  // take them with it.
  if (engine::SceneObject* holder = detachedDriverParts_.Get()) engine::Release(holder);
  driverParent_ = {};
  detachedDriverParts_ = {};
  seatedParts_.clear();
  simulated_.clear();
  interpolations_.clear();
  if (!keepPose && IsActiveAndEnabled()) RefreshExitCollisions();
}

// A true result with pointerInside false means that only the second door test, made with 1 in
// place of 0, accepted the pointer. The minimum of three pieces matches what PoseDriver needs.
bool VeduvezVehicle::CanBoardFromDrag(VeduvezBody* person, Vec2 pointer, bool& pointerInside) const {
  pointerInside = false;
  if (!CanSeat(person, false) || person->Parts()->size() < 3) return false;
  pointerInside = ContainsDoor(pointer, 0, false);
  return pointerInside || ContainsDoor(pointer, 1, false);
}

// A hatch handles its own preview. An ordinary door doesn't open for a preview while someone is in
// the seat.
void VeduvezVehicle::PreviewBoarding(bool value) {
  if (VeduvezTankHatch* h = hatch_.Get()) {
    h->Preview(value);
    return;
  }
  previewOpen_ = value && !driver_.Get();
  RefreshDoor();
}

// ---------------------------------------------------------------- exit-collision records

void VeduvezVehicle::ProtectBoarding(VeduvezBody* person) {
  // Lets a dragged person pass into the vehicle without bumping against it. Repeated calls reuse
  // the person's record, so there is no second set of pairs.
  if (!person || !person->IsBeingDragged() || !CanSeat(person, false)) return;
  for (ExitingDriver& r : exitingDrivers_)
    if (r.Person.Get() == person) {
      // The vitals are asked only when boarding starts, not on each call while the drag goes on.
      if (!r.Boarding)
        if (VeduvezCharacterVitals* v = person->Vitals()) v->ProtectBoardingTransition();
      r.Boarding = true;
      return;
    }
  ExitingDriver record;
  record.Person = engine::Ref<VeduvezBody>(person);
  record.Boarding = true;
  std::vector<VeduvezPart*> pieces;
  for (size_t i = 0; i < person->Parts()->size(); ++i)
    if (Belongs(*person, static_cast<int>(i)))
      if (VeduvezPart* p = (*person->Parts())[i].Get()) pieces.push_back(p);
  // Things in the hands would hit the vehicle too, so their colliders join the record.
  if (const VeduvezHolding* hands = person->Holding()) hands->AddCarriedParts(pieces);
  for (VeduvezPart* p : pieces)
    if (engine::RigidBody* rb = p->RigidBody.Get())
      for (engine::Collider* c : rb->AttachedColliders())
        if (c) record.Parts.emplace_back(c);
  exitingDrivers_.push_back(std::move(record));
  if (VeduvezCharacterVitals* v = person->Vitals()) v->ProtectBoardingTransition();
  RefreshExitCollisions();
}

// Doesn't restore collisions outright: the refresh keeps a record whose shapes still overlap and
// drops the others.
void VeduvezVehicle::EndBoardingProtection() {
  for (ExitingDriver& r : exitingDrivers_) r.Boarding = false;
  RefreshExitCollisions();
}

// Writes back the flag found before the record was applied, so a pair that was already ignored
// stays ignored. Pairs with a destroyed collider are skipped.
void VeduvezVehicle::RestoreRecord(ExitingDriver& record) {
  for (ExitCollisionPair& pair : record.Pairs) {
    engine::Collider* a = pair.Person.Get();
    engine::Collider* b = pair.Vehicle.Get();
    if (a && b) engine::Physics::IgnoreCollision(*a, *b, pair.Ignored);
  }
  record.Pairs.clear();
}

// Null clears every record. Running from the back keeps the indices still to come valid after an
// erase.
void VeduvezVehicle::ClearExitCollisions(VeduvezBody* person) {
  for (size_t i = exitingDrivers_.size(); i-- > 0;) {
    if (person && exitingDrivers_[i].Person.Get() != person) continue;
    RestoreRecord(exitingDrivers_[i]);
    exitingDrivers_.erase(exitingDrivers_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Moves each record one step on: drop it if the person is gone, inactive or seated, add pairs for
// new vehicle shapes, apply the ignore flags, and end it once the two are apart.
void VeduvezVehicle::RefreshExitCollisions() {
  if (exitingDrivers_.empty()) return;
  auto active = [](const engine::Collider* c) {
    if (!c || !c->Enabled() || !c->Owner().ActiveInHierarchy()) return false;
    const engine::RigidBody* rb = c->AttachedRigidBody();
    // A collider without a body counts as active; one on a body that isn't simulated doesn't.
    return !rb || rb->Simulated();
  };
  const std::vector<engine::Collider*> shapes = VehicleShapes();
  for (size_t i = exitingDrivers_.size(); i-- > 0;) {
    ExitingDriver& r = exitingDrivers_[i];
    VeduvezBody* person = r.Person.Get();
    if (!person || !person->Owner().ActiveInHierarchy() || person->SeatedIn()) {
      RestoreRecord(r);
      exitingDrivers_.erase(exitingDrivers_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (r.Boarding && (!person->IsBeingDragged() || !CanSeat(person, false))) r.Boarding = false;
    for (engine::Collider* v : shapes) {
      // Each shape is paired once, by its id. Its ignore flag must be read before the loop below
      // sets it; a second reading would store true as the old state, and the collision would never
      // come back.
      if (std::find(r.VehicleShapes.begin(), r.VehicleShapes.end(), v->InstanceId()) != r.VehicleShapes.end()) continue;
      r.VehicleShapes.push_back(v->InstanceId());
      for (const auto& ref : r.Parts)
        if (engine::Collider* p = ref.Get())
          r.Pairs.push_back({ref, engine::Ref<engine::Collider>(v), engine::Physics::GetIgnoreCollision(*p, *v)});
    }
    bool overlapping = false;
    for (ExitCollisionPair& pair : r.Pairs) {
      engine::Collider* a = pair.Person.Get();
      engine::Collider* b = pair.Vehicle.Get();
      // Inactive pairs are passed over, not dropped, so a collider that is switched on later is
      // handled then.
      if (!active(a) || !active(b)) continue;
      engine::Physics::IgnoreCollision(*a, *b, true);
      engine::Rect pa = a->Bounds();
      // A margin of 0.04 on each side: a person's box from 1.00 to 1.50 is tested as 0.96 to 1.54,
      // so collisions return only after a small gap has opened.
      pa = {pa.x - 0.04f, pa.y - 0.04f, pa.width + 0.08f, pa.height + 0.08f};
      const engine::Rect pb = b->Bounds();
      if (pa.x < pb.xMax() && pb.x < pa.xMax() && pa.y < pb.yMax() && pb.y < pa.yMax()) overlapping = true;
    }
    // While boarding, the record stays even with no overlap, because the person may still be on
    // the way to the door.
    if (!r.Boarding && !overlapping) {
      RestoreRecord(r);
      exitingDrivers_.erase(exitingDrivers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}
