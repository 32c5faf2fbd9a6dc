// The vitals' hold on the physical person: set-up of the per-piece records,
// painters and limb links, and every read or write of transforms, rigid
// bodies, shapes, sprites and joints.
#include <algorithm>
#include <cmath>

#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezWarReferee.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezSkinPainter.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "common/VeduvezBody.h"

using engine::Vec2;

// ---------------------------------------------------------------------------
// Set-up

void VeduvezCharacterVitals::Initialize(VeduvezBody* body, VeduvezBodyServices* world,
                                        std::shared_ptr<const VeduvezCharacterTuning> tuning, int character) {
  // Takes the layout from the world and turns catalogue art on. Without a world the layout is
  // null, so Setup builds no piece records, painters or links.
  Setup(body, world, std::move(tuning), character, world ? world->PersonLayout(character) : nullptr, true);
}

void VeduvezCharacterVitals::Initialize(VeduvezBody* body, VeduvezBodyServices* world,
                                        std::shared_ptr<const VeduvezCharacterTuning> tuning, int character,
                                        std::shared_ptr<const VeduvezCharacterLayout> layout) {
  // The caller brings the layout here and catalogue art stays off: painters get a null world and
  // no damage art is painted ahead. The world itself is still kept, for the dead brightness floor,
  // the effects service and the war referee.
  Setup(body, world, std::move(tuning), character, std::move(layout), false);
}

// Both Initialize forms end here. The order matters: the parent and child tables come first, since
// the leg walks and links read them, then the vitals and the person controller, and last the loop
// that makes a record, a painter and a link per piece. Stored values from an earlier set-up are
// overwritten or cleared on the way.
void VeduvezCharacterVitals::Setup(VeduvezBody* body, VeduvezBodyServices* world,
                                   std::shared_ptr<const VeduvezCharacterTuning> tuning, int character,
                                   std::shared_ptr<const VeduvezCharacterLayout> layout, bool catalogArt) {
  owner_ = body;
  world_ = world;
  // Marks the kept rigid-body list as stale, so the next BodiesNow rebuilds it from the new body
  // instead of answering with the old one's.
  bodiesKey_ = kBodiesUnknown;
  characterIndex_ = character;
  // A second set-up may bring fewer pieces: the painter cursor and the per-piece queues start over.
  nextSkin_ = 0;
  skinFrame_ = -1;
  skinStrokesThisFrame_ = 0;
  ClearContactQueues();
  partners_ = {};
  // From here on tuning_ is read without a null check, in this set-up and in the effect and pain
  // methods, so a null argument has to be replaced by the defaults now.
  tuning_ = tuning ? std::move(tuning) : VeduvezCharacterTuning::Defaults();
  layout_ = std::move(layout);
  // A null layout counts as zero pieces: the tables below become empty, the loops do nothing and
  // rootIndex_ stays -1.
  const int n = layout_ ? static_cast<int>(layout_->Pieces.size()) : 0;

  // The first piece with a negative parent becomes the root. A later piece with a negative parent
  // does not replace it and gets no link either.
  rootIndex_ = -1;
  // Drops the linked-to-body answers before the tables they were worked out from are replaced.
  ForgetLinked();
  parents_.assign(n, -1);
  children_.assign(n, {});
  for (int i = 0; i < n; ++i) {
    parents_[i] = layout_->Pieces[i].Parent;
    if (parents_[i] < 0 && rootIndex_ < 0) rootIndex_ = i;
  }
  // Needs a pass of its own because a parent may be listed after its child. Children end up in
  // rising index order, and a parent index of n or more is ignored. With parents {-1, 0, 1, 2, 2},
  // children_[2] becomes {3, 4}.
  for (int i = 0; i < n; ++i) {
    int p = parents_[i];
    if (p >= 0 && p < n) children_[p].push_back(i);
  }
  // The walks down the legs, made once here, where the children are: n pieces follow.
  legWalks_.clear();
  // The walks lie end to end in this one list, each LegWalk holding a half-open range of it. If
  // children_[2] is {3, 5}, piece 4 hangs on 3 and piece 6 on 5, the list is {3, 4, 5, 6} and the
  // walks are [0, 2) and [2, 4).
  legSteps_.clear();
  // Index 2 exists from three pieces on; a smaller layout gets no leg walks.
  if (n >= 3)
    for (int leg : children_[2]) {
      LegWalk walk;
      walk.begin = static_cast<int>(legSteps_.size());
      int current = leg;
      // The step limit ends the walk if the layout's parents form a ring. With n = 5 and the ring
      // 2, 3, 4, it stops after six entries, without marking a foot.
      for (int steps = 0; steps <= n; ++steps) {
        legSteps_.push_back(current);
        // A piece without children ends the leg, so the last entry of a walk marked as foot is the
        // foot itself.
        if (children_[current].empty()) {
          walk.foot = true;
          break;
        }
        // Where a piece has several children the walk follows the first one, which is the lowest
        // index.
        current = children_[current].front();
      }
      walk.end = static_cast<int>(legSteps_.size());
      legWalks_.push_back(walk);
    }
  parts_.clear();
  vanishedMask_ = 0;  // the new records are all there
  parts_.reserve(n);
  links_.assign(n, {});
  skins_.assign(n, {});
  skinsIdle_ = false;  // new painters: the next pass looks at them
  groupVisited_.assign(n, false);
  restoringParts_.assign(n, false);
  // Core and oxygen start at their full capacities from the tuning.
  core_ = tuning_->CoreCapacity;
  oxygen_ = tuning_->OxygenCapacity;

  // The person controller on the root answers pain, stagger, fainting, death and revival.
  if (!person_ && body)
    if (auto* responder = body->Owner().GetComponent<VeduvezPersonResponder>())
      SetPersonResponder(responder, dynamic_cast<engine::Component*>(responder));

  // The first wound of a piece should find its layers painted.
  if (catalogArt && world) world->PaintDamageArtAhead(character);
  // Keyed on the row, not on art that may not be loaded yet.
  const float deadFloor = world ? world->DeadBrightnessFloor(character) : 0.0f;
  for (int i = 0; i < n; ++i) {
    // The record is added before the piece is looked up, so parts_ stays in step with the piece
    // indices even where the body has no piece at i.
    parts_.emplace_back(i, tuning_->RowFor(i));
    VeduvezPart* part = PartAt(i);
    if (!part) continue;
    engine::SceneObject& object = *part->OwnerPtr();
    VeduvezSkinPainter* skin = object.AddComponent<VeduvezSkinPainter>();
    // The world is handed over only with catalogue art; otherwise the painter is given null in its
    // place.
    skin->Initialize(part, catalogArt ? world : nullptr, character, i, static_cast<float>(layout_->PixelsPerUnit));
    skin->AttachVitals(this);
    skin->SetDeadBrightnessFloor(deadFloor);
    skins_[i] = skin;

    int parent = parents_[i];
    // The root and pieces with a parent outside the layout keep an empty slot in links_. The
    // queries below then report them as broken and severed, but not as fractured.
    if (i == rootIndex_ || parent < 0 || parent >= n) continue;
    engine::HingeJoint* hinge = object.GetComponent<engine::HingeJoint>();
    engine::FixedJoint* fixed = object.GetComponent<engine::FixedJoint>();
    VeduvezPart* parentPart = PartAt(parent);
    engine::RigidBody* parentBody = parentPart ? parentPart->RigidBody.Get() : nullptr;
    // The hinge wins when a piece has both joints. With neither, both anchors are zero and the
    // link is still made.
    Vec2 anchor = hinge ? hinge->Anchor() : fixed ? fixed->Anchor() : Vec2{};
    Vec2 connected = hinge ? hinge->ConnectedAnchor() : fixed ? fixed->ConnectedAnchor() : Vec2{};
    VeduvezLimbLink* link = object.AddComponent<VeduvezLimbLink>();
    link->Construct(i, parent, hinge, fixed, parentBody, anchor, connected, tuning_->StrapSlack);
    links_[i] = link;
  }
  // Parts and links have been refilled since the first call, so an answer worked out in between
  // must not outlive the set-up.
  ForgetLinked();
}

// ---------------------------------------------------------------------------
// Pieces

VeduvezPart* VeduvezCharacterVitals::PartAt(int index) const {
  // The common way from an index to a piece. It gives null for a lost body, a missing list, an
  // index out of range or an empty reference, so callers pass unchecked indices and test the
  // result.
  VeduvezBody* body = owner_.Get();
  if (!body || index < 0) return nullptr;
  const auto& parts = body->Parts();
  if (!parts || index >= static_cast<int>(parts->size())) return nullptr;
  return (*parts)[index].Get();
}

engine::SceneObject* VeduvezCharacterVitals::PieceObject(int index) const {
  VeduvezPart* part = PartAt(index);
  return part ? part->OwnerPtr() : nullptr;
}

Vec2 VeduvezCharacterVitals::PiecePosition(int index) const {
  engine::SceneObject* o = PieceObject(index);
  // A missing piece reads as the world origin, which can't be told apart from a piece that really
  // stands there.
  return o ? o->Position().xy() : Vec2{};
}

Vec2 VeduvezCharacterVitals::ToLocal(int index, Vec2 world) const {
  engine::SceneObject* o = PieceObject(index);
  // Without the piece the point comes back unconverted, still in world space. The three
  // conversions below also return their input unchanged in that case.
  return o ? o->InverseTransformPoint(world) : world;
}

Vec2 VeduvezCharacterVitals::ToWorld(int index, Vec2 local) const {
  engine::SceneObject* o = PieceObject(index);
  return o ? o->TransformPoint(local) : local;
}

Vec2 VeduvezCharacterVitals::VectorToLocal(int index, Vec2 world) const {
  engine::SceneObject* o = PieceObject(index);
  return o ? o->InverseTransformVector(world) : world;
}

Vec2 VeduvezCharacterVitals::VectorToWorld(int index, Vec2 local) const {
  engine::SceneObject* o = PieceObject(index);
  return o ? o->TransformVector(local) : local;
}

bool VeduvezCharacterVitals::Simulated(int index) const {
  // BodyOf reads the kept body list instead of looking the part up, and gives null for a negative
  // or too large index, so a missing body counts as not simulated.
  engine::RigidBody* rb = BodyOf(index);
  return rb && rb->Simulated();
}

Vec2 VeduvezCharacterVitals::Velocity(int index) const {
  engine::RigidBody* rb = BodyOf(index);
  return rb ? rb->Velocity() : Vec2{};
}

float VeduvezCharacterVitals::PieceMass(int index) const {
  engine::RigidBody* rb = BodyOf(index);
  return rb ? rb->Mass() : 0.0f;
}

float VeduvezCharacterVitals::PieceGravityScale(int index) const {
  engine::RigidBody* rb = BodyOf(index);
  // The fallback is 1, the neutral factor, unlike the mass above, which falls back to 0.
  return rb ? rb->GravityScale() : 1.0f;
}

float VeduvezCharacterVitals::WorldGravity() const {
  engine::PhysicsWorld* world = engine::Engine::Current() ? engine::Engine::Current()->FindModule<engine::PhysicsWorld>() : nullptr;
  // Gives the strength without the direction. With no engine running or no physics world it falls
  // back to 9.81.
  return world ? world->Gravity().Length() : 9.81f;
}

float VeduvezCharacterVitals::FixedStep() const { return engine::Time::fixedDeltaTime(); }

// Switches sprite, colliders and simulation together. With keepSprite the renderer is left as it
// was, hidden or shown, while the colliders and the body still follow present.
void VeduvezCharacterVitals::SetPiecePresent(int index, bool present, bool keepSprite) {
  VeduvezPart* part = PartAt(index);
  if (!part) return;
  if (!keepSprite)
    if (engine::SpriteRenderer* r = part->Renderer.Get()) r->SetForcedHidden(!present);
  if (engine::Collider* c = part->Collider.Get()) c->SetEnabled(present);
  if (part->Shapes)
    for (auto& shape : *part->Shapes)
      if (engine::Collider* c = shape.Get()) c->SetEnabled(present);
  if (engine::RigidBody* rb = part->RigidBody.Get()) rb->SetSimulated(present);
}

// ---------------------------------------------------------------------------
// Links

int VeduvezCharacterVitals::LinkParentIndex(int index) const {
  VeduvezLimbLink* link = Link(index);
  // A result of -1 stands for no link, in the same way as a parentless piece in the layout.
  return link ? link->Parent : -1;
}

bool VeduvezCharacterVitals::LinkBroken(int index) const {
  VeduvezLimbLink* link = Link(index);
  // No link counts as broken, so callers treat a piece that was never tied to a parent like one
  // torn off.
  return !link || link->Broken();
}

bool VeduvezCharacterVitals::LinkSevered(int index) const {
  VeduvezLimbLink* link = Link(index);
  return !link || link->Severed;
}

bool VeduvezCharacterVitals::LinkFractured(int index) const {
  VeduvezLimbLink* link = Link(index);
  // Here a missing link gives false, the opposite of the broken and severed queries: without a
  // link there is no bone to call fractured.
  return link && link->Fractured;
}

void VeduvezCharacterVitals::BreakLinkJoints(int index) {
  if (VeduvezLimbLink* link = Link(index)) link->BreakJoints();
}

void VeduvezCharacterVitals::ResetLinkOverload(int index) {
  if (VeduvezLimbLink* link = Link(index)) link->OverloadSeconds = 0;
}

void VeduvezCharacterVitals::HealLinkFatigue(int index, float share) {
  // Fatigue stops at zero: 0.3 healed by 0.5 leaves 0, not -0.2, so too much healing is not stored
  // up against later strain.
  if (VeduvezLimbLink* link = Link(index)) link->Fatigue = std::max(0.0f, link->Fatigue - share);
}

bool VeduvezCharacterVitals::HasHinge(int index) const {
  VeduvezLimbLink* link = Link(index);
  return link && link->Bone;
}

bool VeduvezCharacterVitals::HingeLimitsOn(int index) const {
  VeduvezLimbLink* link = Link(index);
  return link && link->Bone && link->Bone->UseLimits();
}

float VeduvezCharacterVitals::HingeAngle(int index) const {
  VeduvezLimbLink* link = Link(index);
  return link && link->Bone ? link->Bone->JointAngle() : 0.0f;
}

void VeduvezCharacterVitals::SetHingeLimitsOn(int index, bool on) {
  VeduvezLimbLink* link = Link(index);
  if (link && link->Bone) link->Bone->SetUseLimits(on);
}

void VeduvezCharacterVitals::ApplyHingeLimits(int index, float lower, float upper) {
  VeduvezLimbLink* link = Link(index);
  if (!link || !link->Bone) return;
  // The new range is set before the limits are switched on, so a hinge whose limits were off does
  // not come on with its old range.
  link->Bone->SetLimits(lower, upper);
  link->Bone->SetUseLimits(true);
}

// The unnamed second argument plays no part in the result. The hinge is read first, then the fixed
// joint; a link with neither reports 0, even if it still has a strap.
float VeduvezCharacterVitals::JointReactionForce(int index, float) const {
  VeduvezLimbLink* link = Link(index);
  if (!link) return 0;
  if (link->Bone) return link->Bone->ReactionForce().Length();
  if (link->RigidBone) return link->RigidBone->ReactionForce().Length();
  return 0;
}

Vec2 VeduvezCharacterVitals::PivotWorld(int index) const {
  VeduvezLimbLink* link = Link(index);
  engine::SceneObject* o = PieceObject(index);
  if (!link || !o) return PiecePosition(index);
  // The strap's anchor comes first, then the hinge's, then the fixed joint's. Anchors are local to
  // the piece, hence the transform below. With no joint left the zero anchor gives the piece's own
  // origin.
  Vec2 anchor = link->Strap ? link->Strap->Anchor() : link->Bone ? link->Bone->Anchor()
                                                     : link->RigidBone ? link->RigidBone->Anchor()
                                                                       : Vec2{};
  return o->TransformPoint(anchor);
}

// ---------------------------------------------------------------------------
// Self-collision

void VeduvezCharacterVitals::RefreshSelfCollision() {
  // Goes over each pair once, since j starts after i: four pieces make six pairs. The SameGroup
  // answer is passed on when it is false too, so a pair that no longer shares a group is updated
  // as well. Just the main collider of a piece takes part, not its further Shapes. Call it again
  // after the groups change.
  engine::PhysicsWorld* world = engine::Engine::Current() ? engine::Engine::Current()->FindModule<engine::PhysicsWorld>() : nullptr;
  if (!world) return;
  for (int i = 0; i < PartCount(); ++i) {
    VeduvezPart* a = PartAt(i);
    engine::Collider* ca = a ? a->Collider.Get() : nullptr;
    if (!ca) continue;
    for (int j = i + 1; j < PartCount(); ++j) {
      VeduvezPart* b = PartAt(j);
      engine::Collider* cb = b ? b->Collider.Get() : nullptr;
      if (cb) world->IgnoreCollision(*ca, *cb, SameGroup(i, j));
    }
  }
}

// ---------------------------------------------------------------------------
// Neighbours: effects, the person controller and the layers that shield a person

void VeduvezCharacterVitals::SetEffects(VeduvezInjuryEffects* effects, engine::Component* owner) {
  effects_ = effects;
  effectsOwner_ = owner;
  // Remembers that an owner was given. Later an empty effectsOwner_ alone could mean either no
  // owner from the start or an owner that has since gone.
  effectsOwned_ = owner != nullptr;
}

void VeduvezCharacterVitals::SetPersonResponder(VeduvezPersonResponder* person, engine::Component* owner) {
  person_ = person;
  personOwner_ = owner;
  personOwned_ = owner != nullptr;
}

VeduvezInjuryEffects* VeduvezCharacterVitals::Effects() const {
  // Effects set by hand come before the world's service. If their owner is gone the answer is
  // null, with no fallback to the world. Effects given without an owner are returned unchecked, so
  // whoever set them must keep them alive or clear them.
  if (effects_) return effectsOwned_ && !effectsOwner_.Get() ? nullptr : effects_;
  // The world's effects service, asked again whenever the scene's structure changed, so one added
  // or removed later is seen.
  VeduvezBodyServices* world = world_.Get();
  if (!world) return nullptr;
  const uint64_t scene = world->Owner().GetScene().StructureVersion();
  // Asks again if nothing usable is kept, the scene's structure or the world has changed, or the
  // kept component is gone. Finding no service is remembered too, so a scene without one is not
  // searched on each call.
  if (!worldEffectsKnown_ || scene != worldEffectsScene_ || world->InstanceId() != worldEffectsWorld_ ||
      (worldEffects_ && !worldEffectsOwner_.Get())) {
    worldEffects_ = world->InjuryEffects();
    auto* component = dynamic_cast<engine::Component*>(worldEffects_);
    worldEffectsOwner_.Reset(component);
    // Only a service that is a component can be kept: its reference tells when it is gone.
    worldEffectsKnown_ = !worldEffects_ || component;
    worldEffectsScene_ = scene;
    worldEffectsWorld_ = world->InstanceId();
  }
  return worldEffects_;
}

VeduvezPersonResponder* VeduvezCharacterVitals::Person() const {
  // The same rule as for effects: a controller with an owner is dropped once that owner is gone,
  // and one set without an owner is returned as it is.
  if (personOwned_ && !personOwner_.Get()) return nullptr;
  return person_;
}

bool VeduvezCharacterVitals::ShowInjurySpray(int index, bool wide, Vec2 point, Vec2 direction, float dose) {
  VeduvezInjuryEffects* fx = Effects();
  // False without an effects service; otherwise the service's own answer is passed back.
  return fx && fx->ShowInjurySpray(PartAt(index), wide, point, direction, dose, tuning_->JuiceColor);
}

bool VeduvezCharacterVitals::ShowWoundLeak(int index, const VeduvezOpenWound& wound, float flow) {
  VeduvezInjuryEffects* fx = Effects();
  return fx && fx->ShowWoundLeak(PartAt(index), wound, flow, tuning_->JuiceColor);
}

void VeduvezCharacterVitals::ShowMeleeElement(Vec2 point, bool fire) {
  if (VeduvezInjuryEffects* fx = Effects()) fx->ShowMeleeElement(point, fire);
}

void VeduvezCharacterVitals::ShowPartBurst(int index, Vec2 point) {
  if (VeduvezInjuryEffects* fx = Effects()) fx->ShowPartBurst(Skin(index), point);
}

void VeduvezCharacterVitals::ShowBoneSnap(Vec2 point) {
  if (VeduvezInjuryEffects* fx = Effects()) fx->ShowBoneSnap(point);
}

void VeduvezCharacterVitals::ShowContactSoak(engine::Collider* other, int index, Vec2 point, Vec2 normal,
                                             float amount) {
  if (VeduvezInjuryEffects* fx = Effects())
    fx->ShowContactSoak(other, PartAt(index), point, normal, tuning_->JuiceColor, amount);
}

void VeduvezCharacterVitals::ApplyPainBurst(int index) {
  VeduvezPersonResponder* person = Person();
  if (!person) return;
  const VeduvezCharacterTuning& t = *tuning_;
  // Draws the size first and then the sign on an even chance. With limits 2 and 5 the result lies
  // between -5 and -2 or between 2 and 5, so small values around zero don't occur. Each call takes
  // two random numbers.
  auto signedRandom = [](float lo, float hi) {
    float r = engine::Random::Range(lo, hi);
    return engine::Random::Value() < 0.5f ? -r : r;
  };
  person->ApplyPain(index, signedRandom(t.PainHitMin, t.PainHitMax));
  // The neighbours as Neighbors lists them, without the list: a heap's crushing lands here every step.
  auto neighbour = [&](int n) { person->ApplyPain(n, signedRandom(t.PainNeighborMin, t.PainNeighborMax)); };
  // The guard stands before the reads of parents_ and children_. The piece's own pain has already
  // been given by then.
  if (index < 0 || index >= PartCount()) return;
  // The root's parent is negative and is skipped here, as is a parent that has vanished.
  if (const int p = parents_[index]; p >= 0 && p < PartCount() && !parts_[p].Vanished) neighbour(p);
  for (int c : children_[index]) neighbour(c);
}

void VeduvezCharacterVitals::NotifyControllerDeath() {
  if (VeduvezPersonResponder* person = Person()) person->Die();
}

void VeduvezCharacterVitals::NotifyControllerUnconscious(bool value) {
  if (VeduvezPersonResponder* person = Person()) person->SetUnconscious(value);
}

void VeduvezCharacterVitals::NotifyControllerStagger(float seconds) {
  if (VeduvezPersonResponder* person = Person()) person->ApplyStagger(seconds);
}

void VeduvezCharacterVitals::NotifyControllerResumed() {
  if (VeduvezPersonResponder* person = Person()) person->ResumeAfterTreatment();
}

float VeduvezCharacterVitals::FacingSign() const {
  VeduvezPersonResponder* person = Person();
  // Without a controller the person counts as facing the positive way, so callers can multiply by
  // the result without a check.
  return person ? person->FacingSign() : 1.0f;
}

// Protection plates, held items and vehicles answer through the hooks, the
// combatant, the special attack and the war referee through their interfaces;
// without them nothing filters a blow, shields a joint or opens a battle grace.
void VeduvezCharacterVitals::FilterThroughProtection(int index, VeduvezInjurySpec& spec) {
  // The spec is passed by reference, so the hook changes the blow in place. With no hook set it
  // stays as it came.
  if (hooks_.FilterThroughProtection) hooks_.FilterThroughProtection(index, spec);
}
void VeduvezCharacterVitals::RetireProtection(int index) {
  if (hooks_.RetireProtection) hooks_.RetireProtection(index);
}
void VeduvezCharacterVitals::NotifyWarOfDeath() {
  VeduvezBodyServices* world = world_.Get();
  VeduvezWarReferee* war = world ? world->War() : nullptr;
  // Both ends are needed: the referee to tell and a living owner to name. Lacking either, the
  // death goes unreported here.
  if (VeduvezBody* owner = Owner(); war && owner) war->OnPostBattleDeath(*owner);
}
bool VeduvezCharacterVitals::BattleAssisted() const {
  const VeduvezBody* owner = Owner();
  const VeduvezCombatant* c = owner ? owner->Combat() : nullptr;
  return c && c->Assisted();
}
double VeduvezCharacterVitals::CombatantCollisionGraceUntil() const {
  const VeduvezBody* owner = Owner();
  const VeduvezCombatant* c = owner ? owner->Combat() : nullptr;
  // Without a combatant the grace ends at time 0.
  return c ? c->CollisionGraceUntil() : 0.0;
}
bool VeduvezCharacterVitals::HoldingShieldsLink(int index, bool assisted) const {
  return hooks_.ShieldsLink && hooks_.ShieldsLink(index, assisted);
}
bool VeduvezCharacterVitals::IsOwnWornGear(const VeduvezBody* body) const {
  return hooks_.IsOwnWornGear && hooks_.IsOwnWornGear(body);
}

int VeduvezCharacterVitals::DraggedPartIndex() const {
  VeduvezBody* body = owner_.Get();
  return body ? body->DraggedPartIndex() : -1;
}

bool VeduvezCharacterVitals::MovesFreely(engine::Collider* other) const {
  // A collider without a rigid body, such as fixed ground, does not move freely, and neither does
  // a body that is not dynamic or not simulated.
  engine::RigidBody* rb = other ? other->AttachedRigidBody() : nullptr;
  return rb && rb->IsDynamic() && rb->Simulated();
}

float VeduvezCharacterVitals::OtherMass(engine::Collider* other) const {
  engine::RigidBody* rb = other ? other->AttachedRigidBody() : nullptr;
  // 0 means that there is no body to weigh, not that the other side is light; check for it before
  // dividing.
  return rb ? rb->Mass() : 0.0f;
}

const VeduvezCharacterVitals::BodyList& VeduvezCharacterVitals::RebodyNow() const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezBody::PartList* list = body ? body->Parts().get() : nullptr;
  // One entry is pushed for each entry of the body's list, an empty reference where the part is
  // gone. Skipping those would shift the later bodies to wrong indices in BodyOf.
  bodies_.clear();
  if (list)
    for (const engine::Ref<VeduvezPart>& ref : *list) {
      const VeduvezPart* part = ref.Get();
      bodies_.push_back(part ? engine::Ref<engine::RigidBody>(part->RigidBody) : engine::Ref<engine::RigidBody>());
    }
  // The key must be the same sum that BodiesNow compares, or the list would be rebuilt on each
  // read. Without a body it stays unknown, so the empty list is not kept as a valid answer.
  bodiesKey_ = body ? VeduvezPart::BodyWrites() + VeduvezBody::ListChanges() : kBodiesUnknown;
  return bodies_;
}

// Unlike SetPiecePresent this leaves the rigid body's simulation untouched, and the sprite always
// follows the switch.
void VeduvezCharacterVitals::SetPieceShapesAndSprite(int index, bool on) {
  VeduvezPart* part = PartAt(index);
  if (!part) return;
  if (engine::SpriteRenderer* r = part->Renderer.Get()) r->SetForcedHidden(!on);
  if (engine::Collider* c = part->Collider.Get()) c->SetEnabled(on);
  if (part->Shapes)
    for (auto& shape : *part->Shapes)
      if (engine::Collider* c = shape.Get()) c->SetEnabled(on);
}

void VeduvezCharacterVitals::ReleaseHeldAndSeated(const std::vector<bool>& marked) {
  // Nothing is let go here directly: the listeners of BeforeReassembly get the marks and do the
  // releasing. With no listener, held and seated things stay as they are.
  BeforeReassembly.Raise(marked);
}
