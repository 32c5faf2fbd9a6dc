/*
 * Turns questions about taps, drags and drops into calls on the world, its vehicle operations and
 * its prop slots, or on components the bodies carry themselves. SetWorld has to come before
 * answers that need a world; until then lookups such as DoorAt or Hint give none or an empty text.
 * The world reference is the only member state, so nothing about a drag in progress is remembered
 * here. CreateGrab is the one operation that hands out a longer-lived object, a spring whose
 * callbacks reach back into the world while the drag lasts.
 */
#include "scene/VeduvezInteractionServices.h"

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGrabConstraint.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"

namespace {

// The person controls' finger spring behind the gesture machine's drive.
class FingerSpring : public VeduvezGrabDrive {
 public:
  FingerSpring(VeduvezPart& piece, engine::Vec2 contact) : spring_(&piece, contact) {}
  VeduvezGrabConstraint& Spring() { return spring_; }
  bool IsUsable() const override { return spring_.IsUsable(); }
  engine::Vec2 ContactPoint() const override { return spring_.ContactPoint(); }
  void Aim(engine::Vec2 destination) override {
    // A NaN or infinite destination is dropped before it reaches the spring, so one bad pointer
    // position cannot get into the physics; the spring is then simply not called.
    if (destination.IsFinite()) spring_.Aim(destination);
  }
  void Step(engine::Vec2 destination) override {
    if (destination.IsFinite()) spring_.Step(destination);
  }
  void Dispose() override { spring_.Dispose(); }

 private:
  VeduvezGrabConstraint spring_;
};

}  // namespace

// Gives the caller ownership of a new spring, or null when the contact is not finite or the piece
// has no scene object, so the result must be tested before use.
std::unique_ptr<VeduvezGrabDrive> VeduvezInteractionServices::CreateGrab(VeduvezPart& piece, engine::Vec2 contact) {
  if (!contact.IsFinite() || !piece.OwnerPtr()) return nullptr;
  auto drive = std::make_unique<FingerSpring>(piece, contact);
  // A vehicle's chassis is kept out of what it touches; its loose pieces are dragged alone.
  VeduvezObjectWorld* w = World();
  // Without a world, a body or a vehicle the spring is returned plain, with neither callback set.
  if (VeduvezBody* body = piece.Owner.Get(); w && body && body->Vehicle()) {
    // The callbacks are stored in the spring and run long after this call returns, so they capture
    // references that are looked up again at each use instead of the raw pointers w and body.
    engine::Ref<VeduvezObjectWorld> world(w);
    engine::Ref<VeduvezBody> vehicle(body);
    // Only the primary piece gets the offset constraint. If the world or the vehicle is gone by
    // the time it runs, the offset comes back unchanged.
    if (body->Primary() == &piece)
      drive->Spring().ConstrainOffset = [world, vehicle](engine::Vec2 offset) {
        VeduvezObjectWorld* ww = world.Get();
        VeduvezBody* v = vehicle.Get();
        return ww && v ? ww->Vehicles().ConstrainDragOffset(*v, offset) : offset;
      };
    // Set for any piece of a vehicle, the chassis included, because the answer is asked of the
    // world at call time and can change while the drag goes on. A vanished world counts as not
    // detached.
    drive->Spring().IsDetached = [world](const VeduvezPart& p) {
      VeduvezObjectWorld* ww = world.Get();
      return ww && ww->Vehicles().IsDetachedPiece(p);
    };
  }
  return drive;
}

// ---- vehicles: the world's vehicle operations answer, "no" without vehicles ----

namespace {
// Callers can use the result without a null check, since a missing world yields the shared None()
// object. The reference should be used at once and not stored, because with a world it belongs to
// that world.
const VeduvezVehicleUse& VehicleUse(const VeduvezInteractionServices& s) {
  const VeduvezObjectWorld* w = s.World();
  return w ? w->Vehicles() : VeduvezVehicleUse::None();
}
}  // namespace

std::string VeduvezInteractionServices::FireBeacon(VeduvezBody& body) {
  const VeduvezObjectWorld* w = World();
  VeduvezWarReferee* war = w ? w->War() : nullptr;
  // Firing is tried first and the reasons are looked for only after it fails. Their order matters:
  // with time stopped and the beacon busy, the text about resuming time wins over the one about
  // the running show.
  if (war && war->FireBeacon(body)) return "礼花点火 · 升空并爆炸后，信标左右两侧人物启动双方战争";
  if (engine::Time::timeScale() <= 0) return "恢复时间后可发射礼花";
  if (war && war->BeaconBusy(body)) return "礼花演出中 · 空爆后底座自毁";
  return "礼花齐放中 · 稍后再试";
}

bool VeduvezInteractionServices::EngineDead(VeduvezBody& vehicle) { return VehicleUse(*this).EngineDead(vehicle); }

bool VeduvezInteractionServices::ContainsDoor(VeduvezBody& vehicle, engine::Vec2 point) {
  return VehicleUse(*this).ContainsDoor(vehicle, point, 0.2f, true);
}

bool VeduvezInteractionServices::ToggleDoor(VeduvezBody& vehicle) { return VehicleUse(*this).ToggleDoor(vehicle); }

// A null result has two meanings, told apart by refused. An empty vehicle gives null with refused
// false; a seated driver whom TryExit does not let out gives null with refused true. It is cleared
// on entry, so a value left by an earlier call cannot leak through.
VeduvezPart* VeduvezInteractionServices::TryExitDriver(VeduvezBody& vehicle, engine::Vec2 point, bool& refused) {
  refused = false;
  const VeduvezVehicleUse& u = VehicleUse(*this);
  if (!u.Installed() || !vehicle.Vehicle() || !HasDriver(vehicle)) return nullptr;
  VeduvezBody* driver = u.TryExit(vehicle, point);
  refused = !driver;
  return driver ? driver->Primary() : nullptr;
}

void VeduvezInteractionServices::SetVehicleGrabbed(VeduvezBody& vehicle, bool grabbed) {
  VehicleUse(*this).SetGrabbed(vehicle, grabbed);
}

bool VeduvezInteractionServices::IsDetachedPiece(VeduvezPart& piece) { return VehicleUse(*this).IsDetachedPiece(piece); }

VeduvezPart* VeduvezInteractionServices::DragPart(VeduvezPart& picked) {
  // A vehicle is dragged by its chassis, unless the piece was cut loose.
  VeduvezBody* body = picked.Owner.Get();
  // The picked piece itself is dragged when it has no body, when the body is no vehicle or has no
  // primary piece, or when the piece is detached.
  if (body && body->Vehicle() && body->Primary() && !IsDetachedPiece(picked)) return body->Primary();
  return &picked;
}

VeduvezBody* VeduvezInteractionServices::BoardingTarget(VeduvezPart& grabbed, engine::Vec2 point) {
  VeduvezObjectWorld* w = World();
  return w ? w->BoardingTarget(&grabbed, point) : nullptr;
}

VeduvezBody* VeduvezInteractionServices::DoorAt(engine::Vec2 point, float padding, bool includeOpenLeaf) {
  VeduvezObjectWorld* w = World();
  return w ? w->DoorAt(point, padding, includeOpenLeaf) : nullptr;
}

VeduvezBody* VeduvezInteractionServices::GliderTarget(VeduvezBody* person, engine::Vec2 point,
                                                      std::optional<engine::Vec2> preview) {
  VeduvezObjectWorld* w = World();
  return w ? w->GliderTarget(person, point, preview) : nullptr;
}

// The vehicle operations take the glider first and the person second, the reverse of this method.
// Both are the same type, so a swapped call would still compile; TrySeat below reverses its
// arguments in the same way.
bool VeduvezInteractionServices::TryBoardGlider(VeduvezBody& person, VeduvezBody& glider) {
  return VehicleUse(*this).BoardGlider(glider, person, false);
}

void VeduvezInteractionServices::DismountGlider(VeduvezBody& body) {
  // Both relations are tested because the grabbed body may be on either side of the flight; a body
  // in neither is left alone.
  if (body.RidingGlider() || body.FootGlider()) VehicleUse(*this).DismountGlider(body);
}

bool VeduvezInteractionServices::HasHatch(VeduvezBody& vehicle) { return VehicleUse(*this).HasHatch(vehicle); }

bool VeduvezInteractionServices::HatchCanBoard(VeduvezBody& vehicle) { return VehicleUse(*this).HatchCanBoard(vehicle); }

bool VeduvezInteractionServices::HasDriver(VeduvezBody& vehicle) {
  // Also guards the World() dereference in the loop: without a world, VehicleUse returns None(),
  // which therefore has to report that it is not installed.
  if (!VehicleUse(*this).Installed()) return false;
  // No driver is stored here; the bodies are scanned for one seated in this vehicle. The separate
  // test of SeatedIn() keeps an unseated body from matching a body without a vehicle, where both
  // sides would be null.
  for (const auto& ref : World()->Bodies())
    if (const VeduvezBody* b = ref.Get(); b && b->SeatedIn() && b->SeatedIn() == vehicle.Vehicle()) return true;
  return false;
}

bool VeduvezInteractionServices::TrySeat(VeduvezBody& person, VeduvezBody& vehicle) {
  return VehicleUse(*this).TrySeat(vehicle, person, false);
}

void VeduvezInteractionServices::PreviewBoarding(VeduvezBody& vehicle, bool on) {
  VehicleUse(*this).PreviewBoarding(vehicle, on);
}

void VeduvezInteractionServices::ProtectBoarding(VeduvezBody& vehicle, VeduvezBody& person) {
  VehicleUse(*this).ProtectBoarding(vehicle, person);
}

void VeduvezInteractionServices::EndBoardingProtection(VeduvezBody& vehicle) {
  VehicleUse(*this).EndBoardingProtection(vehicle);
}

VeduvezBody* VeduvezInteractionServices::SpawnDriver(VeduvezObjectWorld& world, int row, VeduvezBody& vehicle) {
  return world.SpawnDriver(row, &vehicle);
}

bool VeduvezInteractionServices::IsLinkedToBody(VeduvezPart& piece) {
  VeduvezBody* body = piece.Owner.Get();
  VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  int index = piece.CharacterPartIndex;
  // Pieces that vitals do not track count as linked. With a PartCount of 10, indices 0 to 9 are
  // asked of the vitals, while -1 and 10 give true.
  if (!vitals || index < 0 || index >= vitals->PartCount()) return true;
  return vitals->IsLinkedToBody(index);
}

void VeduvezInteractionServices::SetHighlight(VeduvezPart& piece, bool on) {
  VeduvezBody* body = piece.Owner.Get();
  if (VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr) {
    // People show the grab through their vitals' highlight; only other objects are tinted.
    int index = piece.CharacterPartIndex;
    // The return below is taken even for an index out of range, so a piece of a body with vitals
    // is never tinted through its renderer.
    if (index >= 0 && index < vitals->PartCount()) vitals->SetHighlight(index, on);
    return;
  }
  // Switching off writes plain white and does not restore an earlier colour, so any other tint on
  // the renderer is lost after a grab.
  if (engine::SpriteRenderer* r = piece.Renderer.Get())
    r->SetColor(on ? engine::Color{0.82f, 1, 0.89f, 1} : engine::Color::White());
}

void VeduvezInteractionServices::SetPersonGrabbed(VeduvezBody& body, bool grabbed) {
  if (VeduvezVonnelPerson* person = body.Person()) person->SetGrabbed(grabbed);
}

// ---- hands ----

void VeduvezInteractionServices::SetWorld(VeduvezObjectWorld* world) { world_ = world; }
// Looked up again on each call, so callers test the result for null and do not keep it.
VeduvezObjectWorld* VeduvezInteractionServices::World() const { return world_.Get(); }

// Walks from gun to grip point to the holding hands to their body. A body that is not a gun stops
// at the first step, even if it has a grip point and is held.
VeduvezBody* VeduvezInteractionServices::GunShooter(VeduvezBody& gun) {
  const VeduvezGripPoint* grip = gun.Gun() ? gun.GripPoint() : nullptr;
  VeduvezHolding* holding = grip ? grip->Holder() : nullptr;
  return holding ? holding->OwnerBody() : nullptr;
}

VeduvezBody* VeduvezInteractionServices::BattleGun(VeduvezBody& person) {
  VeduvezHolding* holding = person.Holding();
  if (!holding) return nullptr;
  VeduvezGripPoint* gun = nullptr;
  VeduvezGripPoint* melee = nullptr;
  // Fills both pointers by reference; the melee weapon is required by the call but not used.
  // Starting from null means that hands without a gun give none.
  holding->BattleWeapons(gun, melee);
  VeduvezPart* part = gun ? gun->Part() : nullptr;
  return part ? part->Owner.Get() : nullptr;
}

bool VeduvezInteractionServices::IsHeld(VeduvezBody& body) {
  const VeduvezGripPoint* grip = body.GripPoint();
  return grip && grip->IsHeld();
}

void VeduvezInteractionServices::ReleaseFromHand(VeduvezBody& body) {
  if (VeduvezGripPoint* grip = body.GripPoint()) grip->Release();
}

// Searches twice. The first try uses the item's grip point together with its body centre, so hands
// near the item itself take precedence; only if that finds nobody is the pointer position tried,
// without a centre. An item lacking a grip, a part or a rigid body has no recipient.
VeduvezBody* VeduvezInteractionServices::GripRecipient(VeduvezBody& item, engine::Vec2 pointer) {
  VeduvezObjectWorld* world = World();
  VeduvezGripPoint* grip = item.GripPoint();
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  if (!world || !part || !part->RigidBody.Get()) return nullptr;
  const engine::Vec2 centre = part->RigidBody->Position();
  VeduvezHolding* hands = world->GripRecipient(grip->WorldPoint(), grip->TwoHanded, &centre);
  if (!hands && pointer.IsFinite()) hands = world->GripRecipient(pointer, grip->TwoHanded);
  return hands ? hands->OwnerBody() : nullptr;
}

void VeduvezInteractionServices::SetPickupRecipient(VeduvezBody& item, VeduvezBody* hands) {
  // A null hands is passed on as a null recipient, which is how an earlier one is withdrawn.
  if (VeduvezGripPoint* grip = item.GripPoint()) grip->SetPickupRecipient(hands ? hands->Holding() : nullptr);
}

bool VeduvezInteractionServices::TryHold(VeduvezBody& hands, VeduvezBody& item) {
  VeduvezHolding* holding = hands.Holding();
  return holding && item.GripPoint() && holding->TryHold(item.GripPoint());
}

VeduvezBody* VeduvezInteractionServices::CatalogGripRecipient(int row, engine::Vec2 pointer, engine::Vec2 placement) {
  VeduvezObjectWorld* world = World();
  VeduvezHolding* hands = world ? world->CatalogGripRecipient(row, pointer, placement) : nullptr;
  return hands ? hands->OwnerBody() : nullptr;
}

bool VeduvezInteractionServices::HasFreeHand(VeduvezBody& hands, bool twoHanded) {
  // FindFreeHand reports which hand it found through this variable; only its yes or no is passed
  // on.
  int hand = -1;
  return hands.Holding() && hands.Holding()->FindFreeHand(twoHanded, hand);
}

VeduvezBody* VeduvezInteractionServices::SpawnHeldFromCatalog(VeduvezObjectWorld& world, int row, VeduvezBody& hands) {
  return world.SpawnHeldFromCatalog(row, hands.Holding());
}

// ---- gear ----

namespace {
// Maps a catalog row to its definition, or null outside the range: with 40 rows, 39 is the last
// valid one and -1 or 40 give null. The pointer refers into the catalog's own list, so the caller
// must not delete it.
const VeduvezObjectDefinition* RowAt(int row) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  return row >= 0 && row < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(row)] : nullptr;
}
}  // namespace

bool VeduvezInteractionServices::IsGear(int row) { return VeduvezProtectiveGear::IsGear(RowAt(row)); }

VeduvezBody* VeduvezInteractionServices::GearRecipient(int row, engine::Vec2 point, bool includeConflicts) {
  VeduvezObjectWorld* world = World();
  return world ? world->GearRecipient(row, point, includeConflicts) : nullptr;
}

bool VeduvezInteractionServices::GearConflict(VeduvezBody& person, int row) {
  // The gear test comes first so that KindFor is asked only about rows accepted as gear, not about
  // a null definition.
  return IsGear(row) && VeduvezProtectiveGear::HasConflict(&person, VeduvezProtectiveGear::KindFor(RowAt(row)));
}

bool VeduvezInteractionServices::TryFitGear(VeduvezBody& gear, VeduvezBody& wearer) {
  VeduvezProtectiveGear* g = gear.ProtectiveGear();
  return g && g->Fit(&wearer);
}

bool VeduvezInteractionServices::GearFitted(VeduvezBody& gear) {
  const VeduvezProtectiveGear* g = gear.ProtectiveGear();
  return g && g->Fitted();
}

std::string VeduvezInteractionServices::FitMessage(VeduvezBody& gear) {
  const VeduvezProtectiveGear* g = gear.ProtectiveGear();
  return g ? g->FitMessage() : "";
}

VeduvezBody* VeduvezInteractionServices::SpawnEquipped(VeduvezObjectWorld& world, int row, VeduvezBody& wearer) {
  return world.SpawnEquipped(row, &wearer);
}

VeduvezBody* VeduvezInteractionServices::LaunchableSuit(VeduvezBody& wearer) {
  const VeduvezThunderArmor* suit = wearer.ThunderArmor();
  // The suit and the gear are components of the same scene object, so the gear is found through
  // the suit's owner. The result is the gear's item record, not the wearer, and is none if the
  // suit has no launcher.
  const VeduvezProtectiveGear* gear = suit ? suit->OwnerPtr()->GetComponent<VeduvezProtectiveGear>() : nullptr;
  return suit && suit->HasLauncher() && gear ? gear->Item() : nullptr;
}

// ---- items and explosives: the world's prop slots ----

bool VeduvezInteractionServices::ItemCanActivate(VeduvezBody& body) {
  VeduvezObjectWorld* w = World();
  // The slot itself is tested before it is called, because a world may exist while nothing has
  // been installed in it. The other prop operations below follow the same pattern.
  return w && w->PropUse().CanActivate && w->PropUse().CanActivate(body);
}

std::string VeduvezInteractionServices::ActivateItem(VeduvezBody& body,
                                                     std::function<void(const std::string&)> completion) {
  VeduvezObjectWorld* w = World();
  // Without a world or an Activate slot the completion is dropped and never runs, so a caller must
  // not wait for it after an empty text. Otherwise it is moved into the slot, which decides when
  // to call it.
  return w && w->PropUse().Activate ? w->PropUse().Activate(body, std::move(completion)) : std::string();
}

std::string VeduvezInteractionServices::ActivateExplosive(VeduvezBody& body) {
  VeduvezObjectWorld* w = World();
  return w && w->PropUse().ActivateExplosive ? w->PropUse().ActivateExplosive(body) : std::string();
}

void VeduvezInteractionServices::PrepareForDrag(VeduvezBody& body) {
  VeduvezObjectWorld* w = World();
  if (w && w->PropUse().PrepareForDrag) w->PropUse().PrepareForDrag(body);
}

std::string VeduvezInteractionServices::Hint(VeduvezBody& body) {
  VeduvezObjectWorld* w = World();
  return w && w->PropUse().Hint ? w->PropUse().Hint(body) : std::string();
}

bool VeduvezInteractionServices::TryFeed(VeduvezBody& food, engine::Vec2 point) {
  VeduvezObjectWorld* w = World();
  return w && w->PropUse().TryFeed && w->PropUse().TryFeed(food, point);
}

bool VeduvezInteractionServices::IsFood(int row) {
  VeduvezObjectWorld* w = World();
  return w && w->PropUse().IsFood && w->PropUse().IsFood(row);
}

std::string VeduvezInteractionServices::AttackAvailability(VeduvezBody& person) {
  // Read from the person directly, so unlike the prop answers above this works without a world.
  const VeduvezCharacterAttack* attack = person.SpecialAttack();
  return attack ? attack->AvailabilityMessage() : std::string();
}
