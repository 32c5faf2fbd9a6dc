/*
 * Flies a one-person jet platform and holds its rider upright on the deck with forces. TryBoard
 * takes a person on, snaps the body pieces to their standing places and sets a first destination;
 * after that FixedUpdate steers towards destination_ each physics step. ControllingFlight is the
 * gate: once it turns false, FixedUpdate dismounts the rider and applies no more flight forces.
 * The carried pieces are collected anew each step, and their collisions with the deck are switched
 * off until they are no longer carried and have moved clear. Battle code can replace the
 * destination, but only on a short lease that must be renewed.
 */
#include "vehicles/VeduvezFootGlider.h"

#include <algorithm>
#include <cmath>

#include "art/aircraft/VeduvezFootGliderArt.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezPersonSprings.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Vec2;
using Art = VeduvezFootGliderArt;

namespace {

// Shared by the standing-room check, the ground probe and the obstacle sweep, so the three agree
// on which layers count as solid surroundings.
constexpr engine::QueryFilter Environment = engine::QueryFilter::Solid(VeduvezFootGlider::EnvironmentMask);

// Limits the length and keeps the direction. Comparing squares first means a zero vector comes
// back as it is and is not normalized.
Vec2 Capped(Vec2 v, float length) { return v.SqrLength() > length * length ? v.Normalized() * length : v; }

// Accepts null, so callers can pass a looked-up body straight in. Kinematic or static bodies fail
// because the flight works through forces.
bool Simulated(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

// The person's own piece that still hangs on the body.
bool Connected(const VeduvezBody& person, int index) {
  // A body without vitals cannot lose pieces, so each index counts as connected.
  const VeduvezCharacterVitals* v = person.Vitals();
  return !v || (!v->IsVanished(index) && v->IsLinkedToBody(index));
}

// The body a collider belongs to, through its piece.
VeduvezBody* BodyOf(const engine::Collider* c) {
  // Null means the collider belongs to no piece or the piece has no owner. TryBoard treats that as
  // a solid obstacle.
  const VeduvezPart* p = c ? c->Owner().GetComponentInParent<VeduvezPart>(true) : nullptr;
  return p ? p->Owner.Get() : nullptr;
}

// The person carries the body: the person itself, an item in its hands, gear it wears.
bool CarriedBy(const VeduvezBody& body, const VeduvezBody& person) {
  if (&body == &person) return true;
  // The holder must be non-null before the comparison; otherwise a loose item with no holder would
  // match a person without a Holding.
  if (const VeduvezGripPoint* grip = body.GripPoint(); grip && grip->Holder() && grip->Holder() == person.Holding()) return true;
  const VeduvezProtectiveGear* gear = body.ProtectiveGear();
  return gear && gear->Bearer() == &person;
}

}  // namespace

VeduvezFootGlider::VeduvezFootGlider() = default;
VeduvezFootGlider::~VeduvezFootGlider() = default;

// ---------------------------------------------------------------- geometry

Vec2 VeduvezFootGlider::ArtSize() { return {Art::VisibleRect.width / ArtPixelsPerUnit, Art::VisibleRect.height / ArtPixelsPerUnit}; }

// Measured from the centre of the visible art, which serves as the body's origin here, so adding
// it to the body position gives the deck surface.
float VeduvezFootGlider::DeckOffset() { return (Art::DeckTop - Art::VisibleRect.center().y) / ArtPixelsPerUnit; }

Vec2 VeduvezFootGlider::LocalArtPoint(Vec2 pixel) { return (pixel - Art::VisibleRect.center()) / ArtPixelsPerUnit; }

// Uses piece 1 of the layout as the chest. Without a layout, or with fewer than two pieces, it
// falls back to the deck height alone.
float VeduvezFootGlider::ChestHeight() const {
  const float chest = layout_ && layout_->Pieces.size() > 1 ? layout_->StandingPosition(1, {0, 0}).y : 0.0f;
  return chest + DeckOffset();
}

// Offset of a piece from the deck point, passed through the rider's FacingOffset when there is a
// person. It reads rider_ and layout_, so TryBoard must set both before it places the pieces.
Vec2 VeduvezFootGlider::StandingOffset(int index) const {
  const Vec2 offset = layout_ ? layout_->StandingPosition(index, {0, 0}) : Vec2{};
  const VeduvezBody* r = rider_.Get();
  const VeduvezVonnelPerson* person = r ? r->Person() : nullptr;
  return person ? person->FacingOffset(offset) : offset;
}

// ---------------------------------------------------------------- set-up and state

engine::RigidBody* VeduvezFootGlider::Body() const {
  const VeduvezBody* o = owner_.Get();
  return o ? VeduvezPart::RigidBodyOf(*o) : nullptr;
}

engine::Collider* VeduvezFootGlider::DeckCollider() const {
  const VeduvezBody* o = owner_.Get();
  return o ? VeduvezPart::ColliderOf(*o) : nullptr;
}

void VeduvezFootGlider::Initialize(VeduvezBody* owner) {
  owner_ = engine::Ref<VeduvezBody>(owner);
  if (!owner) return;
  if (auto* box = dynamic_cast<engine::BoxCollider*>(DeckCollider())) {
    // A narrow deck box: the wings pass through what they touch.
    const Vec2 scale = box->Owner().LossyScale();
    // The wanted size is in world units while the box takes local ones, so it is divided by the
    // scale. The width is 68 / 48, about 1.42 units; at a scale of 0.5 the local width becomes
    // about 2.83.
    const Vec2 size{DeckWidth, ArtSize().y};
    // A scale near zero would blow the size up towards infinity, so the box then keeps the size it
    // had.
    if (std::fabs(scale.x) > 1e-4f && std::fabs(scale.y) > 1e-4f)
      box->SetSize({size.x / std::fabs(scale.x), size.y / std::fabs(scale.y)});
  }
}

// The basic condition for flying or boarding: alive, enabled, with an enabled deck collider and a
// body that forces can move.
bool VeduvezFootGlider::Operational() const {
  if (released_ || !IsActiveAndEnabled() || !owner_.Get()) return false;
  const engine::Collider* c = DeckCollider();
  return c && c->Enabled() && Simulated(Body());
}

bool VeduvezFootGlider::Available() const { return Operational() && !owner_->IsBeingDragged() && !rider_.Get(); }

// True while a rider is fit to fly: present and active, not grabbed, dead, unconscious or seated
// in a vehicle, with standing legs and a simulated body. FixedUpdate dismounts as soon as this
// fails, so a condition added here also throws the rider off.
bool VeduvezFootGlider::ControllingFlight() const {
  const VeduvezBody* r = rider_.Get();
  if (!Operational() || !r || !r->Owner().ActiveInHierarchy() || owner_->IsBeingDragged()) return false;
  const VeduvezVonnelPerson* person = r->Person();
  if (!person || !person->IsActiveAndEnabled() || person->IsGrabbed() || person->IsDead() || person->IsUnconscious()) return false;
  if (r->SeatedIn()) return false;
  const engine::Collider* c = VeduvezPart::ColliderOf(*r);
  if (!c || !c->Enabled() || !Simulated(VeduvezPart::RigidBodyOf(*r))) return false;
  const VeduvezCharacterVitals* v = r->Vitals();
  return v && v->HasStandingLegs() && v->CanBattleRecover();
}

// The ignition time is set on boarding and is not cleared by Dismount; the ControllingFlight test
// keeps an empty glider from reporting a take-off.
bool VeduvezFootGlider::TakingOff() const { return ControllingFlight() && engine::Time::time() < ignitionUntil_; }

// Tests the glider and the person, but not the space above the deck; TryBoard checks that
// separately. A person already on a glider or in a seat is refused, which keeps the rider links
// one to one.
bool VeduvezFootGlider::CanBoard(const VeduvezBody* person) const {
  if (!Available() || !person) return false;
  const VeduvezVonnelPerson* controller = person->Person();
  if (!controller || !controller->IsActiveAndEnabled() || !person->Owner().ActiveInHierarchy()) return false;
  if (person->RidingGlider() || person->SeatedIn()) return false;
  if (controller->IsSeated() || controller->IsDead() || controller->IsUnconscious()) return false;
  const VeduvezCharacterVitals* v = person->Vitals();
  return v && v->HasStandingLegs() && v->CanBattleRecover() && Simulated(VeduvezPart::RigidBodyOf(*person));
}

bool VeduvezFootGlider::NearBoardingPoint(Vec2 point) const {
  const engine::RigidBody* rb = Body();
  if (!rb || !point.IsFinite()) return false;
  // Undoes the glider's rotation, so the reach below is measured along its own axes even when it
  // lies tilted.
  const Vec2 local = (point - rb->Position()).Rotated(-rb->Rotation());
  // The reach goes 1.1 units past either end of the art, 0.8 below its underside and 3.5 above the
  // deck.
  return std::fabs(local.x) <= ArtSize().x / 2 + 1.1f && local.y >= -0.8f - HalfHeight() && local.y <= DeckOffset() + 3.5f;
}

// Pieces of the glider or the rider count by owner, even ones that are no longer connected. The
// list adds what else the rider carries, such as held items.
bool VeduvezFootGlider::IsCarried(const VeduvezPart* piece) const {
  if (!piece) return false;
  const VeduvezBody* b = piece->Owner.Get();
  if (b && (b == owner_.Get() || b == rider_.Get())) return true;
  return std::any_of(carried_.begin(), carried_.end(), [&](const engine::Ref<VeduvezPart>& r) { return r.Get() == piece; });
}

// ---------------------------------------------------------------- targets

Vec2 VeduvezFootGlider::ClampBoardTarget(Vec2 point) const { return ClampForRider(point, layout_ ? layout_->Size().y : -1.0f); }

Vec2 VeduvezFootGlider::ClampForRider(Vec2 point, float riderHeight) {
  if (!point.IsFinite()) return point;
  const float top = riderHeight >= 0 ? riderHeight + DeckOffset() + 0.25f : HalfHeight();
  const float low = HalfHeight() + 0.08f, high = 24 - top;
  // A rider too tall for the room under the ceiling flies at the lowest height rather than nowhere.
  const float y = high < low ? low : std::clamp(point.y, low, high);
  return {std::clamp(point.x, -61.8f, 61.8f), y};
}

// The clamp works on the glider's centre, so the chest point is shifted down by the chest height,
// clamped and shifted back up.
Vec2 VeduvezFootGlider::ClampFlightTarget(Vec2 chest) const {
  const float h = ChestHeight();
  return ClampBoardTarget(chest - Vec2(0, h)) + Vec2(0, h);
}

// Steering is refused during take-off, so the climb set on boarding runs undisturbed until the
// ignition time is over.
bool VeduvezFootGlider::BattleSteerable() const {
  const VeduvezBody* r = rider_.Get();
  return ControllingFlight() && !TakingOff() && r && r->Combat() && r->Combat()->Assisted();
}

void VeduvezFootGlider::SetBattleFlightTarget(Vec2 chest) {
  if (!chest.IsFinite() || !BattleSteerable()) return;
  battleTarget_ = true;
  groundMode_ = false;
  // The target holds for 0.5 s of game time. The caller has to set it again before that, or
  // FixedUpdate drops it and the glider hovers where it is.
  battleUntil_ = engine::Time::time() + LeaseTime;
  destination_ = ClampBoardTarget(chest - Vec2(0, ChestHeight()));
}

void VeduvezFootGlider::SetGroundBattleTarget(float x) {
  const engine::RigidBody* rb = Body();
  if (!std::isfinite(x) || !rb || !BattleSteerable()) return;
  battleTarget_ = groundMode_ = true;
  battleUntil_ = engine::Time::time() + LeaseTime;
  // Only x matters here. In ground mode FixedUpdate works out the height from the ground below,
  // and the current y is just a valid filler.
  destination_ = ClampBoardTarget({x, rb->Position().y});
}

void VeduvezFootGlider::ClearBattleFlightTarget() {
  // Without a battle target the destination stays as it was, so a call during the boarding climb
  // does not cancel it.
  if (!battleTarget_) return;
  battleTarget_ = groundMode_ = false;
  // The current position becomes the destination, so the glider brakes and hovers instead of
  // flying on to the old target.
  if (const engine::RigidBody* rb = Body()) destination_ = ClampBoardTarget(rb->Position());
}

// ---------------------------------------------------------------- boarding and dismount

bool VeduvezFootGlider::TryBoard(VeduvezBody* person, bool initialPlacement) {
  if (!CanBoard(person)) return false;
  engine::RigidBody* rb = Body();
  auto layout = VeduvezObjectCatalog::CharacterLayout(person->DefinitionIndex);
  if (!layout) return false;
  // Must be set before the clamp below, which takes the rider's height from it.
  layout_ = layout;
  const Vec2 p = ClampBoardTarget(rb->Position());
  if (!initialPlacement) {
    // Standing room over the deck; other people do not block.
    const Vec2 size = layout->Size() * 0.96f;
    // The box is centred on the standing figure but 4 % smaller. For a height of 4 it is 3.84 tall
    // and starts 0.08 above the deck, so surfaces the rider would merely touch do not block.
    const Vec2 centre = p + Vec2(0, DeckOffset() + layout->Size().y / 2);
    std::vector<engine::Collider*> found(64);
    const int n = engine::Physics::OverlapBox(centre, size, 0, Environment, found);
    for (int i = 0; i < n; ++i) {
      const VeduvezBody* b = BodyOf(found[static_cast<size_t>(i)]);
      // A collider without an owning body is plain surroundings, and those block.
      if (!b) return false;
      if (b->Person() || b == owner_.Get() || CarriedBy(*b, *person)) continue;
      return false;
    }
  }
  // Combat, grips and the controller are told before anything moves, because the pieces are about
  // to jump to new places. RestoreBattleGrips below takes the grips up again once the pieces stand
  // on the deck.
  if (VeduvezCombatant* c = person->Combat()) c->Suspend();
  if (VeduvezHolding* hands = person->Holding()) hands->PrepareBattleRelocation();
  if (VeduvezVonnelPerson* controller = person->Person()) controller->PrepareBattleSeparation();
  // Set before CollectCarried and StandingOffset are called, since both read the rider from here.
  rider_ = engine::Ref<VeduvezBody>(person);
  person->SetRidingGlider(engine::Ref<VeduvezFootGlider>(this));
  // Starts level and at rest, so leftover motion does not throw the rider off in the first step.
  rb->SetPositionAndRotation(p, 0);
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  if (VeduvezCharacterVitals* v = person->Vitals()) v->ProtectBoardingTransition();
  // The deck must ignore the rider's pieces before they are placed on it; otherwise overlapping
  // shapes would be pushed apart.
  CollectCarried();
  RefreshCollisions();
  const Vec2 deck = p + Vec2(0, DeckOffset());
  // The smaller count keeps the index valid in both lists if the body and the layout differ in
  // length.
  const int pieces = std::min(static_cast<int>(person->Parts()->size()), static_cast<int>(layout->Pieces.size()));
  for (int i = 0; i < pieces; ++i) {
    if (!Connected(*person, i)) continue;
    VeduvezPart* piece = (*person->Parts())[static_cast<size_t>(i)].Get();
    engine::RigidBody* body = piece ? piece->RigidBody.Get() : nullptr;
    if (!body) continue;
    // Physics body and scene object get the same pose, so neither is left behind at the old place.
    body->SetPositionAndRotation(deck + StandingOffset(i), 0);
    piece->OwnerPtr()->SetPositionAndRotation(deck + StandingOffset(i), 0);
    body->SetVelocity({0, 0});
    body->SetAngularVelocity(0);
  }
  if (VeduvezHolding* hands = person->Holding()) hands->RestoreBattleGrips();
  // The first destination lies 3.8 units straight up, or lower where the ceiling leaves less room
  // for this rider.
  destination_ = ClampBoardTarget(p + Vec2(0, ClimbOnBoarding));
  nearGround_ = battleTarget_ = groundMode_ = false;
  ignitionUntil_ = engine::Time::time() + TakeOffTime;
  if (Puffs.Begin) Puffs.Begin();
  return true;
}

// Does nothing harmful without a rider: the links and flags are simply cleared again. The
// collision pairs are left alone, so RefreshCollisions can restore each one after the rider has
// moved clear of the deck.
void VeduvezFootGlider::Dismount() {
  if (VeduvezBody* r = rider_.Get()) {
    if (VeduvezCombatant* c = r->Combat()) c->Suspend();
    // Clears the link only if it still points here, so a link to another glider survives.
    if (r->RidingGlider() == this) r->SetRidingGlider({});
    if (VeduvezVonnelPerson* controller = r->Person()) controller->PrepareBattleSeparation();
    if (VeduvezCharacterVitals* v = r->Vitals()) v->ProtectBoardingTransition();
  }
  rider_.Reset();
  carried_.clear();
  nearGround_ = battleTarget_ = groundMode_ = false;
}

// Runs once, however often it is called. The collisions are restored at once here, without waiting
// for the pieces to separate.
void VeduvezFootGlider::ReleaseResources() {
  if (released_) return;
  Dismount();
  released_ = true;
  RestoreCollisions();
  if (Puffs.Dispose) Puffs.Dispose();
}

// Like ReleaseResources but not final: the puffs are cleared rather than disposed of and released_
// stays false, so the glider can work again once enabled.
void VeduvezFootGlider::OnDisable() {
  Dismount();
  RestoreCollisions();
  if (Puffs.Clear) Puffs.Clear();
}

// ---------------------------------------------------------------- carried pieces and collisions

void VeduvezFootGlider::CollectCarried() {
  carried_.clear();
  carried_.reserve(20);
  VeduvezBody* r = rider_.Get();
  if (!r) return;
  pieces_.clear();
  for (size_t i = 0; i < r->Parts()->size(); ++i)
    if (Connected(*r, static_cast<int>(i)))
      if (VeduvezPart* p = (*r->Parts())[i].Get()) pieces_.push_back(p);
  if (const VeduvezHolding* hands = r->Holding()) hands->AddCarriedParts(pieces_);
  for (VeduvezPart* p : pieces_) carried_.emplace_back(p);
  pieces_.clear();
}

void VeduvezFootGlider::RefreshCollisions() {
  engine::Collider* deck = DeckCollider();
  if (!deck) return;
  shapes_.clear();
  for (const auto& ref : carried_) {
    const VeduvezPart* p = ref.Get();
    if (!p) continue;
    // A piece made of several shapes must have each of them ignored; the single collider is used
    // only when there is no such list.
    if (p->Shapes && !p->Shapes->empty()) {
      for (const auto& s : *p->Shapes)
        if (engine::Collider* c = s.Get()) shapes_.push_back(c);
    } else if (engine::Collider* c = p->Collider.Get()) {
      shapes_.push_back(c);
    }
  }
  auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
  };
  // Runs backwards because entries are erased on the way, which leaves the indices still to be
  // visited unchanged.
  for (size_t i = collisions_.size(); i-- > 0;) {
    CollisionPair& pair = collisions_[i];
    engine::Collider* shape = pair.Shape.Get();
    if (!shape) {
      collisions_.erase(collisions_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // Still carried, so the pair stays ignored.
    if (std::find(shapes_.begin(), shapes_.end(), shape) != shapes_.end()) continue;
    // A piece no longer carried stays apart from the deck until the two have separated.
    if (shape->Enabled() && deck->Enabled() && overlaps(shape->Bounds(), deck->Bounds())) continue;
    // Puts back the ignore state from before boarding, which may itself have been true.
    engine::Physics::IgnoreCollision(*shape, *deck, pair.Ignored);
    collisions_.erase(collisions_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (engine::Collider* c : shapes_) {
    if (!c->Enabled()) continue;
    // A pair already listed must not be stored again: its present state is the ignore set here,
    // and saving that would lose the original one.
    const bool known = std::any_of(collisions_.begin(), collisions_.end(), [&](const CollisionPair& p) { return p.Shape.Get() == c; });
    if (known) continue;
    collisions_.push_back({engine::Ref<engine::Collider>(c), engine::Physics::GetIgnoreCollision(*c, *deck)});
    engine::Physics::IgnoreCollision(*c, *deck, true);
  }
}

// Restores each stored pair at once, even if the shapes still overlap, and empties the list so a
// second call has no effect.
void VeduvezFootGlider::RestoreCollisions() {
  engine::Collider* deck = DeckCollider();
  for (const CollisionPair& pair : collisions_)
    if (engine::Collider* shape = pair.Shape.Get(); shape && deck) engine::Physics::IgnoreCollision(*shape, *deck, pair.Ignored);
  collisions_.clear();
}

// ---------------------------------------------------------------- flight

float VeduvezFootGlider::GroundLevel(float x) {
  const engine::RigidBody* rb = Body();
  if (!rb || !std::isfinite(x)) return 0;
  // The ray starts 0.9 above the glider's centre and reaches 26 units down, more than the 24 units
  // between floor and ceiling. The results go into hits_, which ClipVelocity also uses, so they
  // must be read before the next query.
  const int n = engine::Physics::Raycast({x, rb->Position().y + 0.9f}, {0, -1}, 26, Environment, hits_);
  float best = 0;
  bool found = false;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    // Takes only surfaces sloping less than about 53 degrees (normal y of at least 0.6). A
    // fraction of zero means the ray began inside the shape, which tells nothing about its top.
    if (!hit.collider || hit.normal.y < 0.6f || hit.fraction <= 0) continue;
    const VeduvezPart* piece = hit.collider->Owner().GetComponentInParent<VeduvezPart>(true);
    if (IsCarried(piece)) continue;
    const VeduvezBody* b = piece ? piece->Owner.Get() : nullptr;
    if (b && b->Person()) continue;
    // The first accepted hit is taken whatever its height, so ground below 0 is found too.
    if (!found || hit.point.y > best) best = hit.point.y;
    found = true;
  }
  return found ? best : 0.0f;
}

Vec2 VeduvezFootGlider::ClipVelocity(Vec2 v) {
  if (v.SqrLength() < 0.0001f || !v.IsFinite()) return v;
  // Sweeps the glider and the carried bodies, so the rider's head or a held item stops the flight
  // as well as the deck does.
  std::vector<engine::RigidBody*>& sweepers = sweepers_;
  sweepers.clear();
  if (engine::RigidBody* own = Body()) sweepers.push_back(own);
  for (const auto& ref : carried_)
    if (const VeduvezPart* p = ref.Get())
      if (engine::RigidBody* rb = p->RigidBody.Get(); rb && rb->Simulated() && p->Collider.Get() && p->Collider->Enabled())
        sweepers.push_back(rb);
  for (engine::RigidBody* rb : sweepers) {
    if (v.SqrLength() < 0.0001f) break;
    // Looks 0.2 s ahead plus a small margin: at 2.5 units per second that is 0.58 units. Each
    // later body sweeps along the velocity already clipped by the earlier ones.
    const int n = rb->Cast(v.Normalized(), 0.2f * v.Length() + 0.08f, Environment, hits_);
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
      const VeduvezPart* piece = hit.collider ? hit.collider->Owner().GetComponentInParent<VeduvezPart>(true) : nullptr;
      if (IsCarried(piece)) continue;
      const float into = Vec2::Dot(v, hit.normal);
      // Removes only the part heading into the surface, so the glider slides along it. With v (2,
      // -2) over a floor with normal (0, 1), into is -2 and v becomes (2, 0).
      if (into < 0) v -= hit.normal * into;
    }
  }
  sweepers.clear();
  return v;
}

void VeduvezFootGlider::FixedUpdate() {
  if (released_ || !owner_.Get()) return;
  // Comes first, so the lists below are built for the rider who remains. They are also refreshed
  // without a rider, which lets leftover collision pairs be restored after a dismount.
  if (rider_.Get() && !ControllingFlight()) Dismount();
  CollectCarried();
  RefreshCollisions();
  if (!ControllingFlight()) return;
  VeduvezBody* r = rider_.Get();
  if (battleTarget_ && (engine::Time::time() > battleUntil_ || !r->Combat() || !r->Combat()->Assisted())) ClearBattleFlightTarget();
  engine::RigidBody* rb = Body();
  const Vec2 pos = rb->Position();
  float height = destination_.y;
  if (groundMode_)
    height = HalfHeight() + 0.12f +
             std::max(GroundLevel(pos.x), GroundLevel(pos.x + std::clamp(destination_.x - pos.x, -0.8f, 0.8f)));
  const Vec2 target = ClampBoardTarget({destination_.x, height});
  nearGround_ = groundMode_ && std::fabs(target.y - pos.y) < 0.45f;
  const float dy = target.y - pos.y;
  // The speed is twice the distance, up to 2.5: at 0.5 units away it is 1 unit per second, and
  // from 1.25 units on it is the full 2.5. The glider therefore slows down as it arrives.
  float vx = std::clamp(2 * (target.x - pos.x), -2.5f, 2.5f);
  if (groundMode_ && dy < -0.55f) vx = 0;  // down to the ground before moving along it
  const Vec2 command = ClipVelocity({vx, std::clamp(2 * dy, -2.0f, 2.4f)});
  // Closes the velocity gap with a gain of 6 and at most 16 units per second squared. From rest to
  // 2.5 sideways this gives 15, still under the cap.
  const Vec2 a = Capped((command - rb->Velocity()) * 6, 16);
  const Vec2 g = engine::Physics::Gravity();
  const float dt = engine::Time::fixedDeltaTime();
  // Subtracting gravity at the body's own gravity scale cancels its weight, so the acceleration a
  // is what remains.
  rb->AddForce((a - g * rb->GravityScale()) * rb->Mass());
  rb->AddTorque(rb->Inertia() * VeduvezPersonSprings::UprightAcceleration(rb->Rotation(), rb->AngularVelocity(), true, dt, 0));
  const Vec2 deck = pos + Vec2(0, DeckOffset());
  const VeduvezHolding* hands = r->Holding();
  // Each carried body gets the same acceleration and its own weight cancelled, so the load does
  // not drag on the glider or lag behind it.
  for (const auto& ref : carried_) {
    VeduvezPart* p = ref.Get();
    engine::RigidBody* body = p ? p->RigidBody.Get() : nullptr;
    if (!Simulated(body)) continue;
    Vec2 pose{};
    const bool own = p->Owner.Get() == r && p->CharacterPartIndex >= 0;
    // Arms that the hands control get no pose spring, which would pull against the Holding that
    // moves them.
    const bool arm = own && hands && hands->ControlsArm(p->CharacterPartIndex);
    if (own && !arm && layout_ && p->CharacterPartIndex < static_cast<int>(layout_->Pieces.size())) {
      const Vec2 error = deck + StandingOffset(p->CharacterPartIndex) - body->Position();
      // Velocity relative to the glider, so the spring damps sway on the deck and not the flight
      // itself.
      const Vec2 ve = rb->Velocity() - body->Velocity();
      pose = Capped({VeduvezPersonSprings::SpringAcceleration(error.x, ve.x, 8, dt),
                     VeduvezPersonSprings::SpringAcceleration(error.y, ve.y, 8, dt)},
                    65);
      body->AddTorque(body->Inertia() *
                      VeduvezPersonSprings::UprightAcceleration(body->Rotation(), body->AngularVelocity(), true, dt, 0));
    }
    // Held items and controlled arms have a zero pose here and are just carried along.
    body->AddForce((a + pose - g * body->GravityScale()) * body->Mass());
  }
}

void VeduvezFootGlider::Update() {
  if (released_ || !Puffs.Step) return;
  const engine::RigidBody* rb = Body();
  // Full puffs while taking off or climbing faster than 0.25 units per second. At other times Step
  // still runs with power 0, so puffs already in the air can finish.
  const bool lifting = ControllingFlight() && (TakingOff() || (rb && rb->Velocity().y > 0.25f));
  Puffs.Step(engine::Time::deltaTime(), lifting ? 1.3f : 0.0f);
}
