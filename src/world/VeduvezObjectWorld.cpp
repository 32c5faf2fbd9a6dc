/*
 * Keeps the list of spawned bodies and handles their placement, building, picking, boarding and
 * removal. Spawn checks and clamps a position, SpawnAssembly builds the scene object with its
 * parts and appends it to bodies_, and Remove undoes those links before releasing the object. The
 * order of bodies_ drives the rest: it sets the draw order, Undo works from its end, and searches
 * for doors and vehicles run from newest to oldest. Initialize has to come before spawning because
 * the catalog is created there, and ReleaseResources empties the list before it disposes of that
 * catalog. The physics rotation limit is shared by the whole engine, so it is raised and put back
 * through one saved value.
 */
#include "world/VeduvezObjectWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/weapons/VeduvezCrateArt.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezRecoveryInjector.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezVitalsNeighbours.h"
#include "body/VeduvezWarReferee.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/VeduvezAvailability.h"
#include "world/VeduvezCloningEffect.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectiveGear.h"

using engine::Vec2;

namespace {

const VeduvezObjectDefinition* Row(int index) { return VeduvezObjectCatalog::Row(index); }

// Null and a body already being destroyed are treated alike, so callers can pass the result of
// Ref::Get directly.
bool Alive(const VeduvezBody* b) { return b != nullptr && !b->IsDestroying(); }

/// Touching counts; a body whose bounds miss the depth range -0.5..0.5 never overlaps.
bool OverlapsBox(const VeduvezBounds& bounds, Vec2 centre, Vec2 size) {
  if (bounds.Max().z < -0.5f || bounds.Min().z > 0.5f) return false;
  // The comparisons are inclusive: a box 2 wide centred at x = 0 reaches x = 1, and a body whose
  // bounds start at exactly 1 counts as overlapping.
  return bounds.Min().x <= centre.x + size.x / 2 && bounds.Max().x >= centre.x - size.x / 2 &&
         bounds.Min().y <= centre.y + size.y / 2 && bounds.Max().y >= centre.y - size.y / 2;
}

}  // namespace

// ---------------------------------------------------------------- body services

std::shared_ptr<const VeduvezCharacterLayout> VeduvezObjectWorld::PersonLayout(int character) const {
  return VeduvezObjectCatalog::CharacterLayout(character);
}

std::shared_ptr<const VeduvezDamageArt::Piece> VeduvezObjectWorld::PieceDamageArt(int character, int index) {
  // The catalog exists only between Initialize and ReleaseResources; outside that span the caller
  // gets an empty pointer.
  return catalog_ ? catalog_->DamageArt(character, index) : nullptr;
}

void VeduvezObjectWorld::PaintDamageArtAhead(int character) {
  if (catalog_) catalog_->PaintDamageArtAhead(character);
}

// An index without a row falls into the 0 case as well, so callers need no check of their own.
float VeduvezObjectWorld::DeadBrightnessFloor(int character) const {
  const VeduvezObjectDefinition* row = Row(character);
  return row && row->Id == "jelly_person" ? 0.94f : 0.0f;
}

VeduvezInjuryEffects* VeduvezObjectWorld::InjuryEffects() const {
  return Owner().GetComponent<VeduvezInjuryEffects>();
}

// ---------------------------------------------------------------- set-up

void VeduvezObjectWorld::Initialize() {
  // The catalog pointer doubles as the "already set up" mark. Without this return a second call
  // would fill the hooks again and add a second set of walls.
  if (catalog_) return;
  catalog_ = std::make_unique<VeduvezObjectCatalog>();
  FillPersonHooks();
  // The scene-wide services of the layers above (shooting, firework show, war referee,
  // blast feedback, explosive effects, projectile pool) are installed by those layers
  // on this object and linked through the setters; until then their links stay empty.
  objectMaterial_ = engine::PhysicsMaterial::Make("Veduvez objects", 0.65f, 0.08f);
  characterMaterial_ = engine::PhysicsMaterial::Make("Toy characters", 0.65f, 0);
  soleMaterial_ = engine::PhysicsMaterial::Make("Toy character soles", 1.1f, 0);
  rubberMaterial_ = engine::PhysicsMaterial::Make("Vehicle rubber", 1.2f, 0);
  armorMaterial_ = engine::PhysicsMaterial::Make("Vehicle armor", 0.45f, 0);
  struct Wall {
    const char* name;
    Vec2 centre, size;
  };
  // Each box is 1 thick, so the inner faces lie at x = -64 and x = 64 and the underside of the
  // ceiling at y = 24. The ceiling is 130 wide to cover the tops of both side walls. No floor is
  // made here.
  for (const Wall& w : {Wall{"Left boundary", {-64.5f, 12}, {1, 32}}, Wall{"Right boundary", {64.5f, 12}, {1, 32}},
                        Wall{"Ceiling boundary", {0, 24.5f}, {130, 1}}}) {
    engine::SceneObject* obj = engine::SceneObject::Create(w.name, &Owner());
    obj->SetPosition(w.centre);
    obj->AddComponent<engine::BoxCollider>()->SetSize(w.size);
  }
}

// The order matters: bodies are removed first, while the referee, the catalog and the Releasing
// listeners are still there to be used; the listeners are told next and dropped; the catalog and
// the materials go last.
void VeduvezObjectWorld::ReleaseResources() {
  quickBattleRunning_ = false;
  // Changing the generation as well as the flag means a number saved earlier no longer equals the
  // current one, even if a new battle sets the flag again.
  ++quickBattleGeneration_;
  // Each successful Undo takes at least one entry off the list, empty entries included, so the
  // loop ends when the list is empty.
  while (Undo()) {
  }
  RestoreRotationLimit();
  if (VeduvezWarReferee* war = War()) war->ReleaseResources();
  Releasing.Raise();
  Releasing.Reset();
  bodies_.clear();
  catalogVehicleDrivers_.clear();
  if (catalog_) {
    catalog_->Dispose();
    catalog_.reset();
  }
  VeduvezCrateArt::Release();
  // Materials are plain shared records: dropping the world's hold releases them.
  for (auto* m : {&objectMaterial_, &characterMaterial_, &soleMaterial_, &rubberMaterial_, &armorMaterial_}) m->reset();
}

// ---------------------------------------------------------------- registry

bool VeduvezObjectWorld::Remove(VeduvezBody* body, bool refreshOrder) {
  if (!body) return false;
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](const engine::Ref<VeduvezBody>& r) { return r.Get() == body; });
  if (it == bodies_.end()) return false;
  // The entry goes before the rest of the teardown. If one of the calls below or a Removing
  // listener asks to remove this body again, the search above fails and returns false instead of
  // tearing it down twice.
  bodies_.erase(it);
  // Drop the body's own driver entry and the entry of a driver whose vehicle this is.
  for (auto e = catalogVehicleDrivers_.begin(); e != catalogVehicleDrivers_.end();) {
    // Entries are keyed by the driver's instance id and hold the driver and vehicle as a pair, so
    // the vehicle has to be searched for by value. Taking the iterator that erase returns keeps
    // the loop valid.
    if (e->first == body->InstanceId() || e->second.second.Get() == body) e = catalogVehicleDrivers_.erase(e);
    else ++e;
  }
  if (VeduvezCombatant* combatant = body->Combat()) combatant->Leave();
  if (body->RidingGlider() || body->FootGlider()) Vehicles().ReleaseGlider(*body);
  // A body can be at both ends of a hold: its own grip may be in someone's hand while its hands
  // hold other items. Both links are cut while the objects still exist.
  if (VeduvezGripPoint* grip = body->GripPoint()) grip->Release();
  if (VeduvezHolding* hands = body->Holding()) hands->ReleaseAll();
  if (body->Person()) {
    // Gear worn by this person goes first, with the same renumbering, searching from the back.
    for (size_t i = bodies_.size(); i-- > 0;) {
      // The nested Remove can take out more than one entry, so i may now lie past the end. Going
      // from the back means that erasing entry i does not shift the lower entries still to be
      // visited.
      if (i >= bodies_.size()) continue;
      VeduvezBody* g = bodies_[i].Get();
      const VeduvezProtectiveGear* gear = g ? g->ProtectiveGear() : nullptr;
      if (gear && gear->Bearer() == body) Remove(g, refreshOrder);
    }
  }
  if (VeduvezProtectiveGear* gear = body->ProtectiveGear()) gear->ReleaseResources();
  // The driver seat (a seated person leaves it), then, for a vehicle, its driver and behaviours.
  if (body->SeatedIn() || body->Vehicle()) Vehicles().Release(*body);
  if (VeduvezCharacterVitals* vitals = body->Vitals()) vitals->ReleaseResources();
  if (VeduvezPart* primary = body->Primary())
    if (auto* cloning = primary->OwnerPtr()->GetComponent<VeduvezCloningEffect>()) cloning->ReleaseResources();
  // Item durability, crate, remote charge and explosive; the war beacon follows here once it exists.
  Removing.Raise(*body);
  // The Removing listeners have run by now, with the root still active. It is switched off before
  // the release, so it is already inactive for whatever runs next, and the lines below use only
  // the list, not the body.
  engine::SceneObject& root = body->Owner();
  root.SetActive(false);
  engine::SceneObject* rootPtr = &root;
  engine::Release(rootPtr);
  // Without the refresh, the remaining orders keep their gaps: removing the middle of 0, 1, 2
  // leaves 0 and 2, and the next spawn takes 3. With it they become 0 and 1.
  if (refreshOrder) Renumber();
  if (std::none_of(bodies_.begin(), bodies_.end(), [](const engine::Ref<VeduvezBody>& r) { return r.Get() && r->Vehicle(); }))
    RestoreRotationLimit();
  return true;
}

// The list position becomes the draw order, and the sorting group gets that plus 10, as in
// SpawnAssembly. Empty entries still use up a number, so a live, an empty and a live entry give 0
// and 2.
void VeduvezObjectWorld::Renumber() {
  for (size_t i = 0; i < bodies_.size(); ++i) {
    VeduvezBody* b = bodies_[i].Get();
    if (!b) continue;
    // Set before the skip below, so seated and held bodies still get a new DrawOrder even though
    // their sorting group is left alone.
    b->DrawOrder = static_cast<int32_t>(i);
    // Seated people and held items keep the order their seat or hand gave them.
    if (b->SeatedIn() || (b->GripPoint() && b->GripPoint()->IsHeld())) continue;
    if (auto* group = b->Owner().GetComponent<engine::SortingGroup>()) group->SetSortingOrder(static_cast<int>(i) + 10);
  }
}

// Takes back the newest entry. If that is a driver recorded by SpawnWarVehicleFromCatalog, its
// vehicle goes too, so one step reverses the whole spawn. An empty entry counts as a step and
// returns true; false for an empty list is what ends the loops in Clear and ReleaseResources.
bool VeduvezObjectWorld::Undo() {
  if (bodies_.empty()) return false;
  VeduvezBody* last = bodies_.back().Get();
  if (!last) {
    bodies_.pop_back();
    Renumber();
    return true;
  }
  engine::Ref<VeduvezBody> vehicle;
  auto it = catalogVehicleDrivers_.find(last->InstanceId());
  // Copied before the removal because Remove erases the driver's record, after which the vehicle
  // could no longer be found.
  if (it != catalogVehicleDrivers_.end()) vehicle = it->second.second;
  const bool removed = Remove(last, true);
  if (VeduvezBody* v = vehicle.Get()) {
    // Removing the driver may already have taken the vehicle off the list; then there is nothing
    // more to remove and the first result is returned.
    const bool registered = std::any_of(bodies_.begin(), bodies_.end(), [&](const auto& r) { return r.Get() == v; });
    if (registered) {
      Remove(v, true);
      return true;
    }
  }
  return removed;
}

// Empties the world but keeps the catalog, the materials and the listeners, so spawning can go on
// straight away. Clearing is raised while the bodies are still in place.
void VeduvezObjectWorld::Clear() {
  quickBattleRunning_ = false;
  ++quickBattleGeneration_;
  if (VeduvezWarReferee* war = War()) war->Clear();
  // The cleanup smoke is cleared here as it exists.
  Clearing.Raise();
  while (Undo()) {
  }
}

void VeduvezObjectWorld::RaiseRotationLimit(float limit) {
  const float current = engine::Physics::MaxRotationSpeed();
  if (!std::isfinite(limit) || current >= limit) return;
  // A negative value means nothing is saved. Only the first raise stores the engine's own limit:
  // starting at 300, raising to 500 and then 900 keeps 300 as the value to go back to and 900 as
  // the value to compare with.
  if (previousRotationLimit_ < 0) previousRotationLimit_ = current;
  engine::Physics::SetMaxRotationSpeed(limit);
  raisedRotationLimit_ = limit;
}

void VeduvezObjectWorld::RestoreRotationLimit() {
  if (previousRotationLimit_ < 0) return;
  const float current = engine::Physics::MaxRotationSpeed();
  // The margin is relative, so a raised limit of 1000 allows a difference of 0.001. The second
  // term keeps the margin above zero when the raised limit is 0.
  const float tolerance = std::max(std::fabs(raisedRotationLimit_) * 1e-6f, 8 * std::numeric_limits<float>::min());
  // Something else changed the limit meanwhile: its value stays.
  if (std::fabs(current - raisedRotationLimit_) <= tolerance) engine::Physics::SetMaxRotationSpeed(previousRotationLimit_);
  // Cleared even when another value was left in place, so the next raise saves a fresh starting
  // limit.
  previousRotationLimit_ = -1;
}

// The scan runs from the newest body back, so where two doors overlap the vehicle spawned last is
// returned.
VeduvezBody* VeduvezObjectWorld::DoorAt(Vec2 point, float padding, bool includeOpenLeaf) const {
  for (auto r = bodies_.rbegin(); r != bodies_.rend(); ++r)
    if (VeduvezBody* b = r->Get(); b && b->Vehicle() && Vehicles().ContainsDoor(*b, point, padding, includeOpenLeaf))
      return b;
  return nullptr;
}

VeduvezBody* VeduvezObjectWorld::GliderTarget(VeduvezBody* person, Vec2 pointer, std::optional<Vec2> preview) const {
  if (!Vehicles().Installed() || !pointer.IsFinite()) return nullptr;
  Vec2 reference = preview && preview->IsFinite() ? *preview : pointer;
  if (person) {
    const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*person);
    // With a person, the second test point is the body's x and the lowest y of its bounds, which
    // is where it stands, and it replaces the preview point. Without one, the preview is used if
    // finite, else the pointer.
    reference = {rb ? rb->Position().x : person->Owner().Position().x, VeduvezPart::BoundsOf(*person).Min().y};
  }
  VeduvezBody* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : bodies_) {
    VeduvezBody* b = ref.Get();
    if (!b || !b->FootGlider() || !Vehicles().GliderAvailable(*b, person)) continue;
    if (!Vehicles().NearGliderBoardingPoint(*b, pointer) && !Vehicles().NearGliderBoardingPoint(*b, reference)) continue;
    const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*b);
    const Vec2 at = rb ? rb->Position() : b->Owner().Position().xy();
    // The nearer of the two points counts, compared as squares to avoid a root. A glider at (0, 0)
    // with the pointer at (3, 0) and the reference at (1, 0) scores min(9, 1) = 1. On equal scores
    // the earlier entry stays.
    const float d = std::min((at - pointer).SqrLength(), (at - reference).SqrLength());
    if (!best || d < bestDistance) {
      best = b;
      bestDistance = d;
    }
  }
  return best;
}

// Returns the vehicle that a dragged body part would board, or null. The part must belong to a
// person, have a part index of 0 or more, be active with an enabled collider and, where the person
// has vitals, still be linked to the body.
VeduvezBody* VeduvezObjectWorld::BoardingTarget(VeduvezPart* dragged, Vec2 pointer) const {
  if (!dragged || !Vehicles().Installed() || dragged->CharacterPartIndex < 0) return nullptr;
  VeduvezBody* person = dragged->Owner.Get();
  const engine::Collider* c = dragged->Collider.Get();
  if (!person || !person->Person() || !dragged->OwnerPtr()->ActiveInHierarchy() || !c || !c->Enabled()) return nullptr;
  if (const VeduvezCharacterVitals* v = person->Vitals(); v && !v->IsLinkedToBody(dragged->CharacterPartIndex))
    return nullptr;
  VeduvezBody* first = nullptr;
  for (auto r = bodies_.rbegin(); r != bodies_.rend(); ++r) {
    VeduvezBody* b = r->Get();
    if (!b || !b->Vehicle()) continue;
    bool inside = false;
    if (!Vehicles().CanBoardFromDrag(*b, *person, pointer, inside)) continue;
    // A vehicle that reports the drag as inside wins at once, even over a newer one that can
    // merely be boarded. If none does, the newest boardable vehicle found is the answer.
    if (inside) return b;
    if (!first) first = b;
  }
  return first;
}

VeduvezBody* VeduvezObjectWorld::SpawnDriver(int index, VeduvezBody* vehicle) {
  const VeduvezObjectDefinition* row = Row(index);
  if (!row || !row->Character() || !VeduvezAvailability::IsAvailable(*row) || !vehicle || !vehicle->Vehicle()) return nullptr;
  if (!Vehicles().Installed() || !catalog_) return nullptr;
  const Vec2 door = Vehicles().DoorCenter(*vehicle);
  if (!VeduvezInjuryMath::Finite(door)) return nullptr;
  // SpawnAssembly is used rather than Spawn so that the person appears exactly at the door,
  // without being clamped to the world edges.
  VeduvezBody* person = SpawnAssembly(index, door);
  if (!Vehicles().TrySeat(*vehicle, *person, false)) {
    // This relies on the person still being the newest entry. No driver record is made in this
    // method, so Undo takes away only the person and the vehicle stays.
    Undo();
    return nullptr;
  }
  return person;
}

void VeduvezObjectWorld::RecordCatalogDriver(VeduvezBody* driver, VeduvezBody* vehicle) {
  if (!driver || !vehicle || driver == vehicle) return;
  // One record per driver: recording the same driver again replaces the vehicle. Undo reads this
  // entry and Remove erases it.
  catalogVehicleDrivers_[driver->InstanceId()] = {engine::Ref<VeduvezBody>(driver), engine::Ref<VeduvezBody>(vehicle)};
}

// ---------------------------------------------------------------- placement

bool VeduvezObjectWorld::CanPlace(int index, Vec2 centre) const {
  const VeduvezObjectDefinition* row = Row(index);
  // Checks only the row and that the numbers are finite. A point outside the world passes, because
  // Spawn moves it inside afterwards; room between other bodies is the concern of CanExitAt.
  return row && VeduvezAvailability::IsAvailable(*row) && VeduvezInjuryMath::Finite(centre);
}

Vec2 VeduvezObjectWorld::PlacementPoint(int index, Vec2 centre) {
  const VeduvezObjectDefinition* row = Row(index);
  if (!row || !VeduvezInjuryMath::Finite(centre)) return centre;
  // The limits apply to the centre, so they lie half a size in from the edges: for the 1.5 unit
  // crate the lowest centre is Floor + 0.75 and the furthest right is Right - 0.75.
  const float hw = row->Size.x / 2, hh = row->Size.y / 2;
  if (centre.x < Left + hw) centre.x = Left + hw;
  else if (centre.x > Right - hw) centre.x = Right - hw;
  if (centre.y < Floor + hh) centre.y = Floor + hh;
  else if (centre.y > Ceiling - hh) centre.y = Ceiling - hh;
  return centre;
}

bool VeduvezObjectWorld::InsideWorld(Vec2 centre, Vec2 size) {
  return centre.y - size.y / 2 >= Floor && centre.x - size.x / 2 >= Left && centre.x + size.x / 2 <= Right &&
         centre.y + size.y / 2 <= Ceiling;
}

bool VeduvezObjectWorld::CanExitAt(int index, Vec2 centre) const {
  if (!CanPlace(index, centre)) return false;
  const Vec2 size = Row(index)->Size;
  if (!InsideWorld(centre, size)) return false;
  for (const auto& ref : bodies_) {
    const VeduvezBody* b = ref.Get();
    // Seated bodies are left out because their vehicle is in the list and is tested with its own
    // bounds.
    if (!Alive(b) || b->SeatedIn()) continue;
    // A fitted gear item rides on its wearer and never blocks.
    if (b->ProtectiveGear() && b->ProtectiveGear()->Fitted()) continue;
    if (OverlapsBox(VeduvezPart::BoundsOf(*b), centre, size)) return false;
  }
  return true;
}

Vec2 VeduvezObjectWorld::PlacementGripPoint(int index, Vec2 centre) {
  const VeduvezObjectDefinition* row = Row(index);
  if (!row || !row->GripPixel || !catalog_) return centre;
  auto sprite = catalog_->Sprite(index);
  if (!sprite) return centre;
  const engine::Rect rect = sprite->TextureRect();
  // Turns the grip from texture pixels into units measured from the pivot. With a rect origin of
  // (0, 0), a pivot of (60, 30) and 64 pixels per unit, grip (49, 21) becomes about (-0.17,
  // -0.14). The scale below then matches the one CreateSinglePiece gives the piece.
  const Vec2 local = (*row->GripPixel - Vec2(rect.x, rect.y) - sprite->Pivot()) / sprite->PixelsPerUnit();
  const Vec2 bounds = sprite->BoundsSize();
  // A sprite with no width or height keeps a scale of 1 on that axis instead of dividing by zero.
  const Vec2 scale(bounds.x > 0 ? row->Size.x / bounds.x : 1, bounds.y > 0 ? row->Size.y / bounds.y : 1);
  return centre + Vec2::Scale(local, scale);
}

// ---------------------------------------------------------------- picking

bool VeduvezObjectWorld::ActiveBody(const VeduvezBody* b) { return Alive(b) && b->Owner().ActiveInHierarchy(); }

std::vector<VeduvezPart*> VeduvezObjectWorld::PickableParts(const VeduvezBody& body) {
  std::vector<VeduvezPart*> parts;
  // Parts() has to be set by now; a single-piece body gets its list from Configure before it
  // enters bodies_. Parts that no longer exist are dropped from the copy.
  for (const auto& ref : *body.Parts())
    if (VeduvezPart* p = ref.Get()) parts.push_back(p);
  return parts;
}

// Finds the part nearest to the point within the padding. Near ties go to the body drawn in front,
// and within one body to the renderer with the higher sorting order; if that is equal too, the
// part visited later wins.
std::optional<VeduvezPick> VeduvezObjectWorld::Pick(Vec2 point, float padding) const {
  if (!VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(padding)) return std::nullopt;
  VeduvezPart* best = nullptr;
  Vec2 bestPoint;
  float bestD = 0;
  // A held item counts with its holder's draw order.
  auto frontOrder = [](const VeduvezPart* p) {
    const VeduvezBody* b = p->Owner.Get();
    if (!b) return 0;
    const VeduvezHolding* holder = b->GripPoint() ? b->GripPoint()->Holder() : nullptr;
    const VeduvezBody* person = holder ? holder->OwnerBody() : nullptr;
    return person ? person->DrawOrder : b->DrawOrder;
  };
  for (const auto& ref : bodies_) {
    const VeduvezBody* b = ref.Get();
    if (!ActiveBody(b)) continue;
    for (VeduvezPart* part : PickableParts(*b)) {
      const engine::Collider* c = part->Collider.Get();
      if (!c || !c->Enabled()) continue;
      // A seated driver's pieces inside the vehicle are never picked.
      if (b->SeatedIn() && Vehicles().CarriesPart(*b, part->CharacterPartIndex)) continue;
      const Vec2 q = part->ClosestPoint(point);
      const float d = (q - point).Length();
      if (d > padding) continue;
      if (best) {
        // Distances within 0.0001 of each other count as equal. Two overlapping parts that both
        // report 0 go on to the order tests, while a part at 0.05 loses to one at 0 however far in
        // front it is drawn.
        if (d > bestD + 0.0001f) continue;
        if (d >= bestD - 0.0001f) {
          const int order = frontOrder(part), bestOrder = frontOrder(best);
          if (order < bestOrder) continue;
          if (part->Owner == best->Owner) {
            const auto* r = part->Renderer.Get();
            const auto* br = best->Renderer.Get();
            if (r && br && r->SortingOrder() < br->SortingOrder()) continue;
          }
        }
      }
      best = part;
      bestD = d;
      bestPoint = q;
    }
  }
  if (!best) return std::nullopt;
  return VeduvezPick{best->Owner, best, bestPoint};
}

// ---------------------------------------------------------------- factory

VeduvezBody* VeduvezObjectWorld::Spawn(int index, Vec2 centre) {
  if (!CanPlace(index, centre) || !catalog_) return nullptr;
  // CanPlace has shown by now that the row exists, which SpawnAssembly takes for granted when it
  // reads it.
  return SpawnAssembly(index, PlacementPoint(index, centre));
}

// Builds at the exact point given, with no check of index, availability or position, so callers
// must have done that. The catalog must exist too.
VeduvezBody* VeduvezObjectWorld::SpawnAssembly(int index, Vec2 centre) {
  const VeduvezObjectDefinition& row = *Row(index);
  engine::SceneObject* root = engine::SceneObject::Create(row.Name, &Owner());
  root->SetLocalPosition(engine::Vec3(centre, 0));
  VeduvezBody* body = root->AddComponent<VeduvezBody>();
  auto* group = root->AddComponent<engine::SortingGroup>();
  body->DefinitionIndex = index;
  // A body whose object was destroyed elsewhere leaves an empty entry; order
  // after the last live one so the draw order never goes backwards.
  VeduvezBody* last = nullptr;
  for (auto r = bodies_.rbegin(); r != bodies_.rend() && !last; ++r) last = r->Get();
  body->DrawOrder = last ? last->DrawOrder + 1 : 0;
  group->SetSortingOrder(body->DrawOrder + 10);
  // Vehicle rows go to CreateVehicle first; when it returns false the row is built as a single
  // piece instead, so a vehicle body can also have just one part.
  const bool vehicle = row.Category == VeduvezObjectCategory::Vehicle || row.Category == VeduvezObjectCategory::WarVehicle;
  if (row.Character()) CreatePerson(*body);
  else if (!(vehicle && Vehicles().CreateVehicle(*body))) CreateSinglePiece(*body);
  // Added only once the parts are built, so hooks that run inside CreateSinglePiece do not find
  // the new body in the list yet. The referee is told after that.
  bodies_.emplace_back(body);
  if (VeduvezWarReferee* war = War()) war->Register(*body);
  return body;
}

VeduvezPart* VeduvezObjectWorld::CreatePart(VeduvezBody& body, const std::string& label,
                                            const std::shared_ptr<engine::Sprite>& sprite, Vec2 localPosition,
                                            float mass, int sortingOrder, bool round) {
  engine::SceneObject* obj = engine::SceneObject::Create(label, &body.Owner());
  obj->SetLocalPosition(engine::Vec3(localPosition, 0));
  auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetSortingOrder(sortingOrder);
  auto* rb = obj->AddComponent<engine::RigidBody>();
  auto* part = obj->AddComponent<VeduvezPart>();
  part->Owner = engine::Ref<VeduvezBody>(&body);
  // A part without a sprite still gets a collider, 0.1 by 0.1 units, instead of one with no size.
  const Vec2 size = sprite ? sprite->BoundsSize() : Vec2(0.1f, 0.1f);
  engine::Collider* collider = nullptr;
  if (round) {
    auto* circle = obj->AddComponent<engine::CircleCollider>();
    // The radius comes from the width alone, so a round part should have a sprite as wide as it is
    // high.
    circle->SetRadius(size.x / 2);
    collider = circle;
  } else {
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // The box follows the centre of the sprite's bounds, which differs from the object's position
    // when the pivot is not in the middle.
    if (sprite) box->SetOffset(sprite->Bounds().center());
    collider = box;
  }
  collider->SetSharedMaterial(objectMaterial_);
  rb->SetUseAutoMass(false);
  // Automatic mass is switched off first so that this value holds. Zero, negative or non-finite
  // input becomes 0.01, which keeps a positive mass on the body.
  rb->SetMass(VeduvezInjuryMath::Finite(mass) && mass > 0 ? mass : 0.01f);
  rb->SetInterpolation(engine::Interpolation::Interpolate);
  rb->SetContinuous(true);
  rb->SetAngularDrag(0.6f);
  part->Renderer = engine::Ref<engine::SpriteRenderer>(renderer);
  part->RigidBody = engine::Ref<engine::RigidBody>(rb);
  part->Collider = engine::Ref<engine::Collider>(collider);
  return part;
}

void VeduvezObjectWorld::CreateSinglePiece(VeduvezBody& body) {
  const VeduvezObjectDefinition& row = *Row(body.DefinitionIndex);
  auto sprite = catalog_->Sprite(body.DefinitionIndex);
  VeduvezPart* part = CreatePart(body, row.Name, sprite, {0, 0}, row.Mass, 0, false);
  if (sprite) {
    const Vec2 b = sprite->BoundsSize();
    // Stretches the piece to the size in the catalog. For the pistol, a 68 pixel wide sprite at 48
    // pixels per unit is 1.417 wide, and the row asks for 1.133, so the scale is 0.8. A sprite
    // with an empty side is left as it is.
    if (b.x > 0 && b.y > 0) part->OwnerPtr()->SetLocalScale({row.Size.x / b.x, row.Size.y / b.y});
  }
  // The part list is set before the glider, grip, hooks and gear below, since they are handed this
  // body and may look for its piece.
  body.Configure(std::make_shared<const VeduvezBody::PartList>(VeduvezBody::PartList{engine::Ref<VeduvezPart>(part)}), 0);
  if (row.Id == "foot_glider") Vehicles().CreateGlider(body);
  // The behaviours a row calls for, in this order: the glider, the grip, then the
  // gun, knife, energy sword, melee weapon and chain and rune swords through the weapons' hook,
  // then the props' charge, explosive, crate, item and durability.
  if (row.GripPixel) {
    auto* grip = part->OwnerPtr()->AddComponent<VeduvezGripPoint>();
    body.SetGripPoint(engine::Ref<VeduvezGripPoint>(grip));
    // The fallback to the main grip only gives the local a value; Initialize receives null when
    // the row has no support pixel. The pointer refers to this local, so it is good only during
    // the call.
    const Vec2 support = row.SupportGripPixel.value_or(*row.GripPixel);
    grip->Initialize(part, *row.GripPixel, row.SupportGripPixel ? &support : nullptr, sharedPersonHooks_);
  }
  for (const BehaviourHook& hook : behaviourHooks_) hook(body, row);
  if (row.Id == "revival_syringe") part->OwnerPtr()->AddComponent<VeduvezRecoveryInjector>()->Initialize(&body, this);
  if (VeduvezProtectiveGear::IsGear(&row)) {
    auto* gear = body.Owner().AddComponent<VeduvezProtectiveGear>();
    body.SetProtectiveGear(engine::Ref<VeduvezProtectiveGear>(gear));
    gear->Initialize(&body, sharedPersonHooks_, VeduvezProtectiveGear::KindFor(&row));
  }
  // Then charge, explosive, war beacon, crate, item and workshop durability, as they exist.
}

VeduvezBody* VeduvezObjectWorld::SpawnWarVehicleFromCatalog(int index, Vec2 centre) {
  const VeduvezObjectDefinition* row = Row(index);
  // CanPlace comes first because it also rules out a missing row, which the category test then
  // reads.
  if (!CanPlace(index, centre) || row->Category != VeduvezObjectCategory::WarVehicle) return nullptr;
  VeduvezBody* vehicle = Spawn(index, centre);
  if (!vehicle) return nullptr;
  std::vector<int> candidates;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  // Row indices are collected, not positions in the list: with available people at rows 0, 4 and
  // 15, drawing entry 1 spawns row 4.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Character() && VeduvezAvailability::IsAvailable(rows[i])) candidates.push_back(static_cast<int>(i));
  if (candidates.empty()) {
    Remove(vehicle);
    return nullptr;
  }
  const int person = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  // The driver is spawned at the chassis and seated at once; a war vehicle without its driver is not kept.
  const engine::RigidBody* chassis = VeduvezPart::RigidBodyOf(*vehicle);
  const bool glider = vehicle->FootGlider() != nullptr;
  VeduvezBody* driver = Vehicles().Installed() && chassis ? SpawnAssembly(person, chassis->Position()) : nullptr;
  if (driver && !(glider ? Vehicles().BoardGlider(*vehicle, *driver, true) : Vehicles().TrySeat(*vehicle, *driver, true))) {
    // A person who could not be seated is removed here, and the null driver then leads the next
    // block to remove the vehicle as well, so a failed spawn leaves neither behind.
    Remove(driver);
    driver = nullptr;
  }
  if (!driver) {
    Remove(vehicle);
    return nullptr;
  }
  // Recorded only after seating has worked. This is what lets a single Undo take back the driver
  // and the vehicle together.
  RecordCatalogDriver(driver, vehicle);
  return vehicle;
}
