// The hands: who may hold, taking, validating, letting go and mirroring.
#include "person/VeduvezHolding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {

// Index of the piece at which an arm ends: a walk from a hand up through the parents succeeds when
// the next parent is this one. The piece itself is not part of the chain.
constexpr int kChest = 1;

VeduvezBody* EntityOf(const VeduvezGripPoint* grip) {
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  return part ? part->Owner.Get() : nullptr;
}

engine::RigidBody* BodyOf(const VeduvezPart* part) { return part ? part->RigidBody.Get() : nullptr; }

/// Moves a piece's object and its body together, so the step sees no jump to undo.
void Place(engine::RigidBody& rb, Vec2 position, float rotation) {
  rb.Owner().SetPositionAndRotation(position, rotation);
  rb.SetPositionAndRotation(position, rotation);
}

bool Movable(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

}  // namespace

// ---------------------------------------------------------------- set-up and reads

void VeduvezHolding::Initialize(VeduvezBody* owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout,
                                VeduvezPersonHooksPtr hooks) {
  owner_ = engine::Ref<VeduvezBody>(owner);
  layout_ = characterLayout ? std::move(characterLayout) : VeduvezCharacterLayout::VonnelPerson();
  for (ArmBones& b : bones_) b = ArmBones{};
  // Walked on the old layout.
  for (HeldItem& r : items_) r.Reads = KeptWalk{};
  for (KeptWalk& k : handWalks_) k = KeptWalk{};
  // A missing hooks object is replaced by a default one, so the methods below call through hooks_
  // without testing it.
  hooks_ = hooks ? std::move(hooks) : std::make_shared<const VeduvezPersonHooks>();
  items_.reserve(2);
}

VeduvezVonnelPerson* VeduvezHolding::Person() const {
  const VeduvezBody* b = owner_.Get();
  return b ? b->Person() : nullptr;
}

VeduvezPart* VeduvezHolding::Piece(int index) const {
  const VeduvezBody* b = owner_.Get();
  if (!b || !b->Parts() || index < 0 || index >= static_cast<int>(b->Parts()->size())) return nullptr;
  return (*b->Parts())[static_cast<size_t>(index)].Get();
}

const VeduvezHolding::PieceList* VeduvezHolding::Pieces() const {
  const VeduvezBody* b = owner_.Get();
  return b ? b->Parts().get() : nullptr;
}

engine::RigidBody* VeduvezHolding::MainBody() const {
  const VeduvezBody* b = owner_.Get();
  return b ? VeduvezPart::RigidBodyOf(*b) : nullptr;
}

float VeduvezHolding::FacingSign() const {
  const VeduvezVonnelPerson* p = Person();
  return p ? p->FacingSign() : 1.0f;
}

float VeduvezHolding::BodyRotation() const {
  const engine::RigidBody* b = MainBody();
  return b ? b->Rotation() : 0.0f;
}

VeduvezCombatant* VeduvezHolding::Combatant() const {
  const VeduvezBody* b = owner_.Get();
  return b ? b->Combat() : nullptr;
}

bool VeduvezHolding::Assisted() const {
  const VeduvezCombatant* c = Combatant();
  return c && c->Assisted();
}

bool VeduvezHolding::Staggered() const {
  const VeduvezVonnelPerson* p = Person();
  if (!p || !(p->StaggerRemaining() > 0)) return false;
  // A stagger an enemy's blow began in this very step holds from the next one: the hands that update
  // after the striker's still land their own blow of the step.
  const VeduvezCombatant* c = Combatant();
  return !(c && c->StaggeredByBlowThisStep());
}

// Without vitals a piece counts as fully able, 1. With vitals, an index outside their parts gives
// 0, so an unknown piece has no strength.
float VeduvezHolding::PieceGain(int index) const {
  const VeduvezBody* b = owner_.Get();
  const VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
  if (!v) return 1.0f;
  if (index < 0 || index >= v->PartCount()) return 0.0f;
  return v->PostureGain(index);
}

bool VeduvezHolding::AttackBusy() const {
  const VeduvezBody* b = owner_.Get();
  const VeduvezCharacterAttack* attack = b ? b->SpecialAttack() : nullptr;
  return attack && attack->IsBusy();
}

float VeduvezHolding::Angle(Vec2 v) { return std::atan2(v.y, v.x) * engine::kRad2Deg; }

Vec2 VeduvezHolding::Scaled(const VeduvezPart& part, Vec2 point) {
  return Vec2::Scale(point, part.OwnerPtr()->LossyScale());
}

// Uses the pose of the physics body, not the drawn transform, so that joints and placement agree
// within a step. Scale comes first, then rotation, then position: local (1, 0) at scale 2, on a
// body at (3, 1) turned a quarter counter-clockwise, gives (3, 3). Without a body the object's
// transform is used.
Vec2 VeduvezHolding::BodyPoint(const VeduvezPart& part, Vec2 local) {
  const engine::RigidBody* rb = part.RigidBody.Get();
  if (!rb) return part.OwnerPtr()->TransformPoint(local);
  return rb->Position() + Scaled(part, local).Rotated(rb->Rotation());
}

Vec2 VeduvezHolding::HandPoint(int hand) const {
  const VeduvezPart* piece = Piece(hand);
  if (!piece || !layout_) return {};
  return BodyPoint(*piece, layout_->HandLocal(hand));
}

// Scaled but neither rotated nor moved, because a joint anchor lives in the body's own frame,
// which knows nothing of the object's scale.
Vec2 VeduvezHolding::ConnectedHandAnchor(int hand) const {
  const VeduvezPart* piece = Piece(hand);
  return piece && layout_ ? Scaled(*piece, layout_->HandLocal(hand)) : Vec2{};
}

// The main collider may be listed among the shapes too, and duplicates are dropped for a reason. A
// pair recorded twice would store its real flag first and then "ignored", which the first
// recording has just set; restoring in that order would leave the pair ignored for good.
std::vector<engine::Collider*> VeduvezHolding::CollidersOf(const VeduvezPart* part) {
  std::vector<engine::Collider*> out;
  if (!part) return out;
  if (engine::Collider* c = part->Collider.Get()) out.push_back(c);
  if (part->Shapes)
    for (const auto& ref : *part->Shapes)
      if (engine::Collider* c = ref.Get(); c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  return out;
}

// ---------------------------------------------------------------- who may hold

bool VeduvezHolding::Available() const {
  if (!IsActiveAndEnabled()) return false;
  const VeduvezBody* b = owner_.Get();
  const VeduvezVonnelPerson* p = Person();
  if (!b || !p || !p->IsActiveAndEnabled()) return false;
  return !p->IsDead() && !p->IsUnconscious() && !p->IsSeated() && !b->SeatedIn();
}

bool VeduvezHolding::HandUsable(int hand) const { return (hand == 4 || hand == 6) && Available() && ArmUsable(hand); }

bool VeduvezHolding::ArmUsable(int hand) const {
  if (hand != 4 && hand != 6) return ArmsUsable(hand, -1, nullptr);
  // A kept pass holds as Valid's does (see there): the walk's pieces are watched, the list is the one
  // kept and the layout the one walked; the gains are asked again.
  KeptWalk& kept = handWalks_[hand == 6 ? 0 : 1];
  const VeduvezBody* owner = owner_.Get();
  if (owner && kept.PassedAt == OwnerPtr()->GetScene().WatchedVersion() && owner->Parts() == kept.Parts)
    return KeptGainsHold(*owner, kept);
  return ArmsUsable(hand, -1, &kept);
}

// Only the structure of the arm is covered by a kept pass, so the strength of its pieces is
// compared with the 0.08 limit on every call. A holder without vitals has no strength to fail and
// passes.
bool VeduvezHolding::KeptGainsHold(const VeduvezBody& holder, const KeptWalk& kept) const {
  const VeduvezCharacterVitals* vitals = holder.Vitals();
  return !vitals || vitals->PostureGainsAbove(std::span<const int>(kept.Chain, static_cast<size_t>(kept.Length)), 0.08f);
}

bool VeduvezHolding::ArmsUsable(int main, int support) const { return ArmsUsable(main, support, nullptr); }

bool VeduvezHolding::ArmsUsable(int main, int support, KeptWalk* keep) const {
  if (!layout_) return false;
  const VeduvezBody* owner = owner_.Get();
  if (!owner) return false;
  const VeduvezCharacterVitals* vitals = owner->Vitals();
  const auto& parts = owner->Parts();
  const int listed = parts ? static_cast<int>(parts->size()) : 0;
  const int laid = static_cast<int>(layout_->Pieces.size());
  // A piece past the layout, the list or the vitals' parts fails the test: one bound for all three,
  // as a piece's other tests only read.
  const int bound = std::min(std::min(laid, listed), vitals ? vitals->PartCount() : laid);
  // The chains' pieces are tested on their own first; the vitals are asked last, for all of them at once
  // (every test only reads, so their order does not change the answer).
  constexpr int kGuard = 16;
  // Room for two arms of up to 16 pieces each, so the walk below cannot write past the end.
  int chained[2 * kGuard];
  int count = 0;
  const int hands[2] = {main, support};
  for (int k = 0; k < (support >= 0 ? 2 : 1); ++k) {
    const int hand = hands[k];
    if (hand != 4 && hand != 6) return false;
    int index = hand;
    bool reached = false;
    // The limit ends the walk on a layout whose parents form a loop or lead past the chest. After
    // 16 pieces without reaching it, the arm counts as unusable.
    for (int guard = 0; guard < kGuard && !reached; ++guard) {
      if (index < 0 || index >= bound) return false;
      const VeduvezPart* piece = (*parts)[static_cast<size_t>(index)].Get();
      if (!piece || !piece->OwnerPtr()->ActiveInHierarchy()) return false;
      const engine::Collider* c = piece->Collider.Get();
      const engine::RigidBody* rb = piece->RigidBody.Get();
      if (!c || !c->IsActiveAndEnabled() || !Movable(rb)) return false;
      if (keep) {
        piece->OwnerPtr()->Watch();
        c->OwnerPtr()->Watch();
        rb->OwnerPtr()->Watch();
      }
      chained[count++] = index;
      const int parent = layout_->Pieces[static_cast<size_t>(index)].Parent;
      // If hand 6 has parent 5 and piece 5 has parent 1, the chain is 6, 5 and the walk stops
      // there with the chest left out.
      reached = parent == kChest;
      index = parent;
    }
    if (!reached) return false;
  }
  // A longer chain does not fit the kept record. It still gets its answer here, but is walked
  // again next time.
  if (keep && count <= KeptWalk::kChain) {
    // The walk read the holder's pieces (now watched), its list (kept, so no other list can take its
    // place) and the layout, which holds until the next Initialize.
    std::copy(chained, chained + count, keep->Chain);
    keep->Length = count;
    keep->Parts = parts;
    // Stamped after every piece is watched, so a later change moves the scene's version away from
    // this value. The pass is kept even if the strength test below fails, since that test is
    // repeated whenever the pass is used.
    keep->PassedAt = OwnerPtr()->GetScene().WatchedVersion();
  }
  return !vitals || vitals->PostureGainsAbove(std::span<const int>(chained, static_cast<size_t>(count)), 0.08f);
}

bool VeduvezHolding::HandOccupied(int hand) const {
  return std::any_of(items_.begin(), items_.end(), [&](const HeldItem& r) { return r.Main == hand || r.Support == hand; });
}

// A two-handed item needs both hands usable and empty; a one-handed item needs only the given one.
// A running special attack blocks both kinds.
bool VeduvezHolding::CanHold(bool twoHanded, int hand) const {
  if (AttackBusy()) return false;
  if (!HandUsable(hand) || HandOccupied(hand)) return false;
  if (!twoHanded) return true;
  const int other = OtherHand(hand);
  return HandUsable(other) && !HandOccupied(other);
}

// Picks the nearest hand that can hold, within CatchRadius. When the item's centre is given, the
// nearer of grip point and centre counts, so a long item can be caught by its middle. A two-handed
// item is always led by hand 6, whichever hand was nearer.
bool VeduvezHolding::FindHand(bool twoHanded, Vec2 point, int& hand, float& distance, const Vec2* itemCentre) const {
  hand = -1;
  distance = CatchRadius;
  for (int h : Hands) {
    if (!CanHold(twoHanded, h)) continue;
    const Vec2 p = HandPoint(h);
    float d = (point - p).Length();
    if (itemCentre) d = std::min(d, (*itemCentre - p).Length());
    // Written as a negated comparison so that a distance that is not a number is refused too.
    if (!(d <= distance)) continue;
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(d), std::fabs(distance)), 8 * std::numeric_limits<float>::denorm_min());
    // Nearly equal distances keep the hand found first, so rounding cannot make the choice
    // flicker. With 0.5 for the first hand and 0.4999999 for the second, the difference of
    // 0.0000001 is below the tolerance of 0.0000005 and the first stays. The tie counts only once
    // a hand is chosen, so a hand right at CatchRadius is still accepted.
    const bool tie = std::fabs(d - distance) < tolerance;
    if (hand >= 0 && tie) continue;
    hand = twoHanded ? 6 : h;
    distance = d;
  }
  return hand >= 0;
}

// Takes the first hand in the order of Hands that can hold, with no distance test, for items that
// do not have to be within reach.
bool VeduvezHolding::FindFreeHand(bool twoHanded, int& hand) const {
  for (int h : Hands)
    if (CanHold(twoHanded, h)) {
      hand = h;
      return true;
    }
  hand = -1;
  return false;
}

bool VeduvezHolding::CanAttachGrip(const VeduvezGripPoint* grip) {
  if (!grip || grip->IsHeld() || !grip->IsActiveAndEnabled()) return false;
  const VeduvezPart* part = grip->Part();
  if (!part) return false;
  const engine::Collider* c = part->Collider.Get();
  return c && c->IsActiveAndEnabled() && Movable(part->RigidBody.Get());
}

// ---------------------------------------------------------------- taking

bool VeduvezHolding::TryHold(VeduvezGripPoint* grip) {
  if (!CanAttachGrip(grip)) return false;
  int hand = -1;
  float distance = 0;
  const Vec2 centre = grip->Part()->RigidBody.Get()->Position();
  if (!FindHand(grip->TwoHanded, grip->WorldPoint(), hand, distance, &centre)) return false;
  return AttachToHand(grip, hand);
}

bool VeduvezHolding::TryHoldFromCatalog(VeduvezGripPoint* grip) {
  int hand = -1;
  if (!CanAttachGrip(grip) || !FindFreeHand(grip->TwoHanded, hand)) return false;
  return AttachToHand(grip, hand);
}

// Occupied hands do not matter here, only usable ones, since everything held is dropped to make
// room. That drop comes after all the tests, so a refused weapon leaves the hands as they were.
bool VeduvezHolding::TryEquipGrantedWeapon(VeduvezGripPoint* grip) {
  if (AttackBusy() || HasHeldWeapon() || !CanAttachGrip(grip)) return false;
  const bool near = HandUsable(6), far = HandUsable(4);
  if (!near && !far) return false;
  if (grip->TwoHanded && !(near && far)) return false;
  ReleaseAll();
  return AttachToHand(grip, near ? 6 : 4);
}

// The caller has already passed CanAttachGrip and chosen a hand; the item's piece is dereferenced
// without a test. Collisions are switched off before the item is moved into the hand, and the
// joints are added once it is in place, so they start with their anchors together and have nothing
// to pull straight.
bool VeduvezHolding::AttachToHand(VeduvezGripPoint* grip, int hand) {
  // Hover pairs must be back in their earlier state before this grab records its own. Otherwise
  // the record would store the hover's "ignored" flag and the release would put that back.
  grip->SetPickupRecipient(nullptr);
  VeduvezPart* itemPart = grip->Part();
  VeduvezBody* item = itemPart->Owner.Get();
  engine::RigidBody* itemBody = itemPart->RigidBody.Get();
  VeduvezPart* handPart = Piece(hand);
  engine::RigidBody* handBody = BodyOf(handPart);
  const float F = FacingSign();

  HeldItem record;
  record.Grip = engine::Ref<VeduvezGripPoint>(grip);
  record.Main = hand;
  record.Support = grip->TwoHanded ? OtherHand(hand) : -1;
  engine::SceneObject* root = item ? &item->Owner() : &(*itemPart->OwnerPtr());
  record.Parent = engine::Ref<engine::SceneObject>(root->Parent());
  record.Sorting = engine::Ref<engine::SortingGroup>(root->GetComponent<engine::SortingGroup>());
  record.RelativeAngle = F * grip->CarryAngle;
  // The carry angle is mirrored by the facing and added to the body's rotation. An angle of 30 on
  // a body turned by 10 gives 40 with a facing sign of 1, and -20 with a sign of -1.
  record.Angle = BodyRotation() + F * grip->CarryAngle;

  if (item) QuietBlades(*item, true, true);
  // Face the holder.
  if (item && item->Gun()) {
    hooks_->FaceGun(*item, F > 0);
  } else {
    engine::SceneObject& obj = (*itemPart->OwnerPtr());
    const Vec2 s = obj.LocalScale();
    // The absolute value drops any mirroring left from an earlier holder, and a flipped sprite
    // needs the opposite sign to look the same way. Scale x of -2 with a facing sign of 1 becomes
    // 2, or -2 if the renderer flips x.
    float x = F * std::fabs(s.x);
    if (const engine::SpriteRenderer* r = itemPart->Renderer.Get(); r && r->FlipX()) x = -x;
    obj.SetLocalScale({x, s.y});
  }

  grip->holder_ = engine::Ref<VeduvezHolding>(this);
  grip->mainHand_ = hand;
  items_.push_back(std::move(record));
  // From here the record is used at its place in the list, because IgnoreBodyCollisions recognises
  // it by address and must not pair the item with itself.
  HeldItem& r = items_.back();
  IgnoreBodyCollisions(r);

  if (itemBody) {
    // The angle is set first, since turning the item moves its grip point. AlignMainGrip then
    // shifts it without changing the rotation.
    Place(*itemBody, itemBody->Position(), r.Angle);
    AlignMainGrip(r);
    if (handBody) {
      // The item takes over the hand's spin, and the speed the hand would have at the item's
      // centre of mass, so both move as one rigid piece from the first step. Keeping its old
      // motion would make the new joint jerk the arm.
      itemBody->SetAngularVelocity(handBody->AngularVelocity());
      itemBody->SetVelocity(handBody->GetPointVelocity(itemBody->WorldCenterOfMass()));
    }
  }

  auto* joint = itemPart->OwnerPtr()->AddComponent<engine::HingeJoint>();
  // Both anchors are written by hand in scaled units and are moved later by Reanchor, so the joint
  // must not work out its own.
  joint->SetAutoConfigureConnectedAnchor(false);
  joint->SetEnableCollision(false);
  joint->SetAnchor(Scaled(*itemPart, grip->LocalPoint()));
  joint->SetConnectedAnchor(ConnectedHandAnchor(hand));
  joint->SetConnectedBody(handBody);
  r.Joint = engine::Ref<engine::HingeJoint>(joint);

  if (r.Support >= 0) {
    VeduvezPart* supportPart = Piece(r.Support);
    auto* spring = itemPart->OwnerPtr()->AddComponent<engine::SpringJoint>();
    spring->SetAutoConfigureConnectedAnchor(false);
    spring->SetAutoConfigureDistance(false);
    spring->SetEnableCollision(false);
    spring->SetAnchor(Scaled(*itemPart, grip->SupportLocalPoint()));
    spring->SetConnectedAnchor(ConnectedHandAnchor(r.Support));
    // The rest length starts at the present gap between support grip and hand. If they are 0.3
    // apart the spring is 0.3 long and does not snatch at the second hand.
    spring->SetDistance((BodyPoint(*itemPart, grip->SupportLocalPoint()) - HandPoint(r.Support)).Length());
    spring->SetFrequency(1);
    spring->SetDampingRatio(1);
    spring->SetConnectedBody(BodyOf(supportPart));
    r.SupportJoint = engine::Ref<engine::SpringJoint>(spring);
  }
  BeginGripSettlement(r);

  // Drawing: just behind the hand, or in front of it for pistols and small blades.
  if (engine::SortingGroup* group = r.Sorting.Get()) {
    // Order, layer and draw order are saved before the group is changed; ReleaseItem needs all
    // three to put the item back.
    r.SortingOrder = group->SortingOrder();
    r.SortingLayer = group->SortingLayer();
    r.DrawOrder = item ? item->DrawOrder : 0;
    if (owner_.Get()) root->SetParent(&owner_.Get()->Owner(), true);
    if (const engine::SpriteRenderer* main = owner_.Get() ? VeduvezPart::RendererOf(*owner_.Get()) : nullptr)
      group->SetSortingLayer(main->SortingLayer());
    const engine::SpriteRenderer* handRenderer = handPart ? handPart->Renderer.Get() : nullptr;
    const int handOrder = handRenderer ? handRenderer->SortingOrder() : 0;
    const std::string& id = item ? hooks_->IdOf(*item) : std::string();
    const bool inFront = item && (hooks_->IsPistol(*item) || id == "knife" || id == "zephrion");
    // With the hand drawn at 10, an item in front gets 13 and one behind gets 9.
    group->SetSortingOrder(inFront ? handOrder + 3 : handOrder - 1);
  }

  if (VeduvezBody* person = owner_.Get()) {
    if (VeduvezCombatant* c = person->Combat()) {
      c->RefreshCollisionLayers();
      c->RememberWeapon(*grip);
      if (item) item->BattleOrigin = c->Faction();
    }
  }
  if (itemBody) itemBody->WakeUp();
  return true;
}

// The knife is withdrawn in either case, and exactly one of the two resets runs: melee when the
// flag is set, zephrion when it is not. The gun is stopped only on request and only if the item
// has one.
void VeduvezHolding::QuietBlades(VeduvezBody& item, bool gun, bool melee) {
  if (gun && item.Gun()) hooks_->StopGun(item);
  hooks_->WithdrawKnife(item);
  if (melee) hooks_->ResetMelee(item);
  if (!melee) hooks_->ResetZephrion(item);
}

void VeduvezHolding::IgnorePartCollisions(HeldItem& record, const std::vector<engine::Collider*>& shapes,
                                          VeduvezPart* piece) {
  if (!piece) return;
  for (engine::Collider* c : CollidersOf(piece))
    for (engine::Collider* s : shapes) {
      if (s == c) continue;
      // The earlier flag is stored before the pair is switched off, so a pair ignored for another
      // reason is not switched on again at release.
      record.Collisions.push_back(
          {engine::Ref<engine::Collider>(s), engine::Ref<engine::Collider>(c), engine::Physics::GetIgnoreCollision(*s, *c)});
      engine::Physics::IgnoreCollision(*s, *c, true);
    }
}

void VeduvezHolding::IgnoreBodyCollisions(HeldItem& record) {
  VeduvezGripPoint* grip = record.Grip.Get();
  const std::vector<engine::Collider*> shapes = CollidersOf(grip ? grip->Part() : nullptr);
  if (const VeduvezBody* person = owner_.Get(); person && person->Parts())
    for (const auto& ref : *person->Parts()) IgnorePartCollisions(record, shapes, ref.Get());
  // Pairs between two held items are written only into the record of the one taken later.
  // ReleaseItem has to look through the other records when the earlier one is let go first.
  for (HeldItem& other : items_) {
    if (&other == &record) continue;
    VeduvezGripPoint* g = other.Grip.Get();
    if (g && g->Part()) IgnorePartCollisions(record, shapes, g->Part());
  }
}

void VeduvezHolding::AlignMainGrip(HeldItem& record) {
  VeduvezGripPoint* grip = record.Grip.Get();
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  engine::RigidBody* rb = BodyOf(part);
  if (!rb) return;
  // The shift that brings the grip onto the hand: hand at (2, 1) and grip at (1.5, 1) move the
  // item by (0.5, 0). A result that is not finite is dropped, so a bad pose never reaches the
  // body.
  const Vec2 delta = HandPoint(record.Main) - BodyPoint(*part, grip->LocalPoint());
  if (!delta.IsFinite()) return;
  Place(*rb, rb->Position() + delta, rb->Rotation());
}

// Starts the settling time afresh: age back to zero, a new end on the physics clock, and the
// support spring measured again from the present gap. It must therefore run after the item has
// been placed, or the length would belong to the old pose.
void VeduvezHolding::BeginGripSettlement(HeldItem& record) {
  record.Age = 0;
  record.SettlingUntil = engine::Time::fixedTime() + GripSettlingSeconds;
  if (engine::SpringJoint* spring = record.SupportJoint.Get()) {
    VeduvezGripPoint* grip = record.Grip.Get();
    if (grip && grip->Part())
      spring->SetDistance((BodyPoint(*grip->Part(), grip->SupportLocalPoint()) - HandPoint(record.Support)).Length());
    UpdateSupportGrip(record, 0);
  }
}

void VeduvezHolding::Reanchor(HeldItem& record) {
  VeduvezGripPoint* grip = record.Grip.Get();
  VeduvezPart* part = grip ? grip->Part() : nullptr;
  if (!part) return;
  // Anchors move the live joint in place; set them only when they moved.
  auto set = [](engine::Joint* j, Vec2 anchor, Vec2 connected) {
    if (!j) return;
    // The limit is on the squared length, so an anchor is rewritten only when it moved by more
    // than 0.000001 units.
    if ((j->Anchor() - anchor).SqrLength() > 1e-12f) j->SetAnchor(anchor);
    if ((j->ConnectedAnchor() - connected).SqrLength() > 1e-12f) j->SetConnectedAnchor(connected);
  };
  // Both grip points through one read of the sprite, scaled by one read of the item's scale, as Scaled would.
  const Vec2 scale = part->OwnerPtr()->LossyScale();
  if (record.Support < 0) {
    set(record.Joint.Get(), Vec2::Scale(grip->LocalPoint(), scale), ConnectedHandAnchor(record.Main));
    return;
  }
  const VeduvezGripPoint::LocalPoints points = grip->BothLocalPoints();
  set(record.Joint.Get(), Vec2::Scale(points.Main, scale), ConnectedHandAnchor(record.Main));
  set(record.SupportJoint.Get(), Vec2::Scale(points.Support, scale), ConnectedHandAnchor(record.Support));
}

// ---------------------------------------------------------------- validity and release

bool VeduvezHolding::Valid(const HeldItem& r) const {
  // A kept pass of the reads below holds while nothing they reach changed: their objects are watched
  // (activity, switches, lives, the bodies' simulation and type all move the scene's WatchedVersion),
  // the holder's list is the one kept, the layout the one walked and the record's hands and joints are
  // set once, before its first pass. The holder's availability and the gains are asked again.
  if (r.Reads.PassedAt == OwnerPtr()->GetScene().WatchedVersion()) {
    if (!Available()) return false;
    // Available has just proved that the owner exists, so it is dereferenced untested. If its list
    // is another one than the kept one, the full reads below decide.
    const VeduvezBody* b = owner_.Get();
    if (b->Parts() == r.Reads.Parts) return KeptGainsHold(*b, r.Reads);
  }
  const VeduvezGripPoint* grip = r.Grip.Get();
  if (!grip || !grip->IsActiveAndEnabled()) return false;
  const VeduvezPart* part = grip->Part();
  const VeduvezBody* item = part ? part->Owner.Get() : nullptr;
  if (!item) return false;
  const engine::Collider* c = part->Collider.Get();
  const engine::RigidBody* rb = part->RigidBody.Get();
  if (!c || !c->IsActiveAndEnabled() || !Movable(rb)) return false;
  // HandUsable of the main hand and ArmUsable of the support hand, with the joints tested before the
  // arms' walk: every test only reads, so the order does not change the answer.
  if (!Available()) return false;
  const engine::SpringJoint* s = r.Support >= 0 ? r.SupportJoint.Get() : nullptr;
  // A two-handed grip is valid only while both joints exist and are enabled; losing the support
  // spring alone ends the whole hold.
  if (r.Support >= 0 && (!s || !s->IsActiveAndEnabled())) return false;
  const engine::HingeJoint* j = r.Joint.Get();
  if (!j || !j->IsActiveAndEnabled()) return false;
  // Watched before the walk keeps its pass; watching only makes kept answers be asked again sooner.
  const engine::Component* const reads[] = {grip, part, item, c, rb, j};
  for (const engine::Component* read : reads) read->OwnerPtr()->Watch();
  if (s) s->OwnerPtr()->Watch();
  return ArmsUsable(r.Main, r.Support, &r.Reads);
}

int VeduvezHolding::LastRecordIndex(const VeduvezGripPoint* grip) const {
  // Null is refused explicitly, since a record whose grip no longer exists also reads as null and
  // would match.
  for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
    if (grip && items_[static_cast<size_t>(i)].Grip.Get() == grip) return i;
  return -1;
}

VeduvezHolding::HeldItem* VeduvezHolding::FirstRecord(const VeduvezGripPoint* grip) {
  for (HeldItem& r : items_)
    if (grip && r.Grip.Get() == grip) return &r;
  return nullptr;
}

const VeduvezHolding::HeldItem* VeduvezHolding::FirstRecord(const VeduvezGripPoint* grip) const {
  for (const HeldItem& r : items_)
    if (grip && r.Grip.Get() == grip) return &r;
  return nullptr;
}

// A failed test lets the item go at once. That removes a record and runs release listeners, so
// indices and references into items_ must be taken anew after a call that returns false.
bool VeduvezHolding::Validate(VeduvezGripPoint* grip) {
  const int i = LastRecordIndex(grip);
  if (i < 0) return false;
  if (Valid(items_[static_cast<size_t>(i)])) return true;
  ReleaseItem(static_cast<size_t>(i));
  return false;
}

void VeduvezHolding::Release(VeduvezGripPoint* grip) {
  const int i = LastRecordIndex(grip);
  if (i >= 0) ReleaseItem(static_cast<size_t>(i));
}

// Goes from the last record to the first. ReleaseItem takes its record off the list before any
// listener runs, so each call shortens the list.
void VeduvezHolding::ReleaseAll() {
  while (!items_.empty()) ReleaseItem(items_.size() - 1);
}

void VeduvezHolding::OnDisable() { ReleaseAll(); }

// Undoes AttachToHand: poses, joints, collision pairs, the grip's link, parent and sorting, with
// the notification last. If the grip no longer exists, the joints and pairs are still undone, but
// the item's own state is left alone and nothing is raised.
void VeduvezHolding::ReleaseItem(size_t index) {
  if (index >= items_.size()) return;
  VeduvezGripPoint* grip = items_[index].Grip.Get();
  if (VeduvezCombatant* c = Combatant(); c && grip) c->RememberWeapon(*grip);
  if (grip && battleMelee_.Get() == grip) ClearBattleSwing();
  // Moved out and erased before the rest, so that code called from here on finds the hand free and
  // cannot release the same record twice.
  HeldItem r = std::move(items_[index]);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  for (int p : {r.Main, r.Support}) {
    if (p < 0) continue;
    ErasePose(p);
    // The pose of the piece above the hand goes too, since the whole arm was posed for the item.
    if (layout_ && p < static_cast<int>(layout_->Pieces.size())) ErasePose(layout_->Pieces[static_cast<size_t>(p)].Parent);
  }
  // Switched off at once, so the pull ends here whenever engine::Release actually removes the
  // joints.
  if (engine::HingeJoint* j = r.Joint.Get()) j->SetEnabled(false);
  if (engine::SpringJoint* s = r.SupportJoint.Get()) s->SetEnabled(false);
  engine::Release(r.Joint);
  engine::Release(r.SupportJoint);
  for (const CollisionPair& c : r.Collisions) {
    engine::Collider* a = c.Item.Get();
    engine::Collider* b = c.Other.Get();
    if (a && b) engine::Physics::IgnoreCollision(*a, *b, c.Ignored);
  }
  grip = r.Grip.Get();
  if (!grip) return;
  // Cleared before NotifyReleased, so a listener that asks IsHeld gets false and may hand the item
  // on.
  grip->holder_ = engine::Ref<VeduvezHolding>();
  grip->mainHand_ = -1;
  VeduvezPart* itemPart = grip->Part();
  VeduvezBody* item = itemPart ? itemPart->Owner.Get() : nullptr;
  if (item) {
    engine::SceneObject& root = item->Owner();
    // Pairs the remaining items recorded against this one go back now.
    for (HeldItem& other : items_) {
      // If item A was taken first and B second, the A and B pairs are in B's record. Letting go of
      // A restores and removes them here; otherwise B would go on passing through A after it left
      // the hand. The loop runs backwards because it erases as it goes.
      for (size_t k = other.Collisions.size(); k-- > 0;) {
        const CollisionPair& c = other.Collisions[k];
        engine::Collider* o = c.Other.Get();
        // Matched by hierarchy, so colliders on child objects of the released item are found as
        // well as those on its root.
        if (!o || !(&o->Owner() == &root || o->Owner().IsChildOf(&root))) continue;
        if (engine::Collider* a = c.Item.Get()) engine::Physics::IgnoreCollision(*a, *o, c.Ignored);
        other.Collisions.erase(other.Collisions.begin() + static_cast<std::ptrdiff_t>(k));
      }
    }
    if (const auto& parts = item->Parts())
      for (const auto& ref : *parts)
        if (VeduvezPart* p = ref.Get()) p->SetBattleCollisionLayer(-1, false);
    if (item->Gun()) hooks_->StopGun(*item);
    if (root.ActiveInHierarchy() || root.ActiveSelf()) root.SetParent(r.Parent.Get(), true);
    if (engine::SortingGroup* group = r.Sorting.Get()) {
      group->SetSortingLayer(r.SortingLayer);
      // Keeps the group's offset from the item's draw order, even if that order changed while it
      // was held. Taken at 5 with draw order 3 and released with draw order 7, it gets 7 + 5 - 3 =
      // 9.
      group->SetSortingOrder(item->DrawOrder + r.SortingOrder - r.DrawOrder);
    }
  }
  grip->NotifyReleased();
}

// Rebuilds the fit after the grip points moved. The anchors come first, then the item is shifted
// onto the hand, and only then is the spring measured. A record that is no longer valid is
// released instead; only the first match is handled.
void VeduvezHolding::RefreshGrip(VeduvezGripPoint* grip) {
  if (grip && battleMelee_.Get() == grip) ClearBattleSwing();
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].Grip.Get() != grip) continue;
    if (!Valid(items_[i])) {
      ReleaseItem(i);
      return;
    }
    Reanchor(items_[i]);
    AlignMainGrip(items_[i]);
    BeginGripSettlement(items_[i]);
    return;
  }
}

// Mirrors every held item along with its holder. The arm pieces must already have their mirrored
// pose, because AlignMainGrip reads where the hand is now.
void VeduvezHolding::FlipWithOwner() {
  ClearBattleSwing();
  poses_.clear();
  for (size_t i = items_.size(); i-- > 0;) {
    // Tested again because a release runs listeners, which may take further records off the list.
    if (i >= items_.size()) continue;
    HeldItem& r = items_[i];
    if (!Valid(r)) {
      ReleaseItem(i);
      continue;
    }
    VeduvezGripPoint* grip = r.Grip.Get();
    VeduvezPart* part = grip->Part();
    VeduvezBody* item = part->Owner.Get();
    engine::RigidBody* rb = part->RigidBody.Get();
    hooks_->WithdrawKnife(*item);
    hooks_->ResetZephrion(*item);
    r.RelativeAngle = -r.RelativeAngle;
    r.Angle = -r.Angle;
    // Mirroring left to right negates the angle: an item at 40 degrees ends at -40, and the
    // relative angle follows in the same way.
    Place(*rb, rb->Position(), -rb->Rotation());
    if (item->Gun()) {
      hooks_->StopGun(*item);
      // A gun is turned by its hook; other items are mirrored by negating scale x.
      hooks_->FlipGun(*item);
    } else {
      engine::SceneObject& obj = (*part->OwnerPtr());
      const Vec2 s = obj.LocalScale();
      obj.SetLocalScale({-s.x, s.y});
    }
    // The anchors live in the bodies' unscaled frames: they follow the mirrored scales.
    Reanchor(r);
    AlignMainGrip(r);
    const Vec2 v = rb->Velocity();
    // The motion is mirrored as well: velocity (3, 1) with a spin of 90 becomes (-3, 1) with -90,
    // so a swing goes on in the new direction instead of fighting the arm.
    rb->SetVelocity({-v.x, v.y});
    rb->SetAngularVelocity(-rb->AngularVelocity());
    BeginGripSettlement(r);
    rb->WakeUp();
  }
}

// ---------------------------------------------------------------- queries

bool VeduvezHolding::HasHeldWeapon() const {
  for (const HeldItem& r : items_) {
    const VeduvezGripPoint* grip = r.Grip.Get();
    // Counts only a grip that still names this holder. Grips that are gone or belong to no body
    // are passed over.
    if (!grip || grip->Holder() != this) continue;
    const VeduvezBody* item = EntityOf(grip);
    if (!item) continue;
    switch (hooks_->CategoryOf(*item)) {
      case VeduvezObjectCategory::MeleeWeapon:
      case VeduvezObjectCategory::RangedWeapon:
      case VeduvezObjectCategory::Explosive:
        return true;
      default:
        break;
    }
  }
  return false;
}

bool VeduvezHolding::HeldItemUnderManualControl() const {
  // A gun is asked only while one is under the player's control.
  const bool guns = VeduvezPersonHooks::GunsUnderManualControl() > 0;
  for (const HeldItem& r : items_) {
    const VeduvezBody* item = EntityOf(r.Grip.Get());
    if (!item) continue;
    if (item->IsBeingDragged()) return true;
    if (guns && item->Gun() && hooks_->UnderManualControl(*item)) return true;
  }
  return false;
}

// Adds to the list without clearing it and skips pieces already there, so a caller can gather the
// person's own pieces first. An item that fails Valid is left out but not released, as this only
// reads.
void VeduvezHolding::AddCarriedParts(std::vector<VeduvezPart*>& list) const {
  for (const HeldItem& r : items_) {
    if (!Valid(r)) continue;
    const VeduvezBody* item = EntityOf(r.Grip.Get());
    if (!item || !item->Parts()) continue;
    for (const auto& ref : *item->Parts())
      if (VeduvezPart* p = ref.Get(); p && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
  }
}

float VeduvezHolding::CarriedClearance() const {
  const engine::RigidBody* main = MainBody();
  if (!main) return 0;
  const float x = main->Position().x;
  float best = 0;
  for (const HeldItem& r : items_) {
    const VeduvezGripPoint* grip = r.Grip.Get();
    const VeduvezPart* part = grip ? grip->Part() : nullptr;
    if (!part) continue;
    const VeduvezBounds b = part->WorldBounds();
    // Twice the farthest horizontal reach from the main body, as a full width around it. With the
    // body at x 5 and an item from 4.5 to 6.2, the reaches are 0.5 and 1.2, which gives 2.4. Empty
    // hands or a missing body give 0.
    best = std::max(best, 2 * std::max(std::fabs(b.Min().x - x), std::fabs(b.Max().x - x)));
  }
  return best;
}

// A two-handed item is returned for either of its hands. Null does not prove the hand is free: a
// record whose grip is gone also gives null, while HandOccupied still counts it.
VeduvezGripPoint* VeduvezHolding::ItemIn(int hand) const {
  for (const HeldItem& r : items_)
    if (r.Main == hand || r.Support == hand) return r.Grip.Get();
  return nullptr;
}
