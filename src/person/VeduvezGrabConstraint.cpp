/*
 * Drags a body piece by the point where it was grabbed, using a target joint with limited force.
 * The constructor stores the contact in the piece's local frame and attaches the joint; Step then
 * refreshes the force limit and moves the target, and Dispose removes the joint. The limit grows
 * with the mass of what is dragged along, which RefreshForceBudget gathers into connected_. A
 * piece that can no longer be moved makes IsUsable false, and Step and Aim then do nothing.
 */
#include "person/VeduvezGrabConstraint.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TargetJoint.h"
#include "engine/render/Release.h"
#include "person/VeduvezHolding.h"

using engine::Vec2;

namespace {

// A piece that can be pulled: present, active, with an enabled collider and a simulated dynamic body.
bool Movable(const VeduvezPart* part) {
  if (!part || !part->OwnerPtr() || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* c = part->Collider.Get();
  const engine::RigidBody* b = part->RigidBody.Get();
  return c && c->IsActiveAndEnabled() && b && b->Simulated() && b->IsDynamic();
}

Vec2 WorldScale(const VeduvezPart& part) { return part.OwnerPtr()->LossyScale(); }

}  // namespace

VeduvezGrabConstraint::VeduvezGrabConstraint(VeduvezPart* selection, Vec2 contact) : held_(selection) {
  engine::RigidBody* body = selection ? selection->RigidBody.Get() : nullptr;
  // Returning here leaves no joint attached, so IsUsable is false and ForceBudget is 0.
  if (!body || !contact.IsFinite()) return;
  // The grab point in the piece's scaled local frame, from the simulated pose.
  const Vec2 s = WorldScale(*selection);
  const Vec2 local = (contact - body->Position()).Rotated(-body->Rotation());
  // A zero scale axis stores 0 instead of dividing by zero. For a body at (2, 0) with a quarter
  // turn and scale 2, contact (2, 1) becomes (1, 0) after unrotating and (0.5, 0) here.
  localContact_ = {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f};
  auto* joint = selection->OwnerPtr()->AddComponent<engine::TargetJoint>();
  joint->SetAutoConfigureTarget(false);
  joint->SetAnchor(Vec2::Scale(localContact_, s));
  // The target starts on the contact itself, so grabbing alone does not pull the piece.
  joint->SetTarget(ContactPoint());
  joint->SetDampingRatio(1);
  joint->SetFrequency(FollowFrequency);
  attachment_ = engine::Ref<engine::TargetJoint>(joint);
  // Must follow the assignment of attachment_, since the refresh returns early without a joint.
  RefreshForceBudget();
  body->WakeUp();
}

VeduvezGrabConstraint::~VeduvezGrabConstraint() { Dispose(); }

bool VeduvezGrabConstraint::IsUsable() const {
  const VeduvezPart* part = held_.Get();
  if (!part || !part->Owner.Get() || !Movable(part)) return false;
  const engine::TargetJoint* joint = attachment_.Get();
  return joint && joint->Enabled() && !joint->IsDestroying();
}

// Reverses the constructor's conversion with the current pose: scale, rotate, then translate.
// Gives the origin when the piece or its body is gone.
Vec2 VeduvezGrabConstraint::ContactPoint() const {
  const VeduvezPart* part = held_.Get();
  const engine::RigidBody* body = part ? part->RigidBody.Get() : nullptr;
  if (!body) return {};
  return body->Position() + Vec2::Scale(localContact_, WorldScale(*part)).Rotated(body->Rotation());
}

void VeduvezGrabConstraint::Aim(Vec2 destination) {
  if (!IsUsable() || !destination.IsFinite()) return;
  // A vehicle dragged by its chassis has the offsets into what it touches removed.
  if (ConstrainOffset) {
    const Vec2 from = ContactPoint();
    // The hook receives the move from the contact, not a world position. With the contact at (5,
    // 2), an offset (3, 1) reduced to (0, 1) gives the target (5, 3).
    const Vec2 offset = ConstrainOffset(destination - from);
    if (offset.IsFinite()) destination = from + offset;
  }
  attachment_->SetTarget(destination);
}

void VeduvezGrabConstraint::Step(Vec2 destination) {
  if (!IsUsable()) return;
  // Recomputed on every step, because parts can come loose or be picked up during a drag.
  RefreshForceBudget();
  Aim(destination);
}

void VeduvezGrabConstraint::Dispose() {
  // Disabled before release, so the joint stops pulling whenever its destruction takes place.
  if (engine::TargetJoint* joint = attachment_.Get()) joint->SetEnabled(false);
  engine::Release(attachment_);
  connected_.clear();
}

float VeduvezGrabConstraint::ForceBudget() const {
  const engine::TargetJoint* joint = attachment_.Get();
  return joint ? joint->MaxForce() : 0.0f;
}

void VeduvezGrabConstraint::RefreshForceBudget() {
  connected_.clear();
  VeduvezPart* held = held_.Get();
  engine::TargetJoint* joint = attachment_.Get();
  if (!held || !joint || !held->RigidBody.Get()) return;
  connected_.emplace_back(held);
  float mass = held->RigidBody->Mass();
  VeduvezBody* owner = held->Owner.Get();
  VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr;
  const int heldIndex = held->CharacterPartIndex;
  // True only when vitals exist and the index is in range; the later uses of vitals rely on this.
  const bool person = vitals && heldIndex >= 0 && heldIndex < vitals->PartCount();
  // A piece cut loose from its vehicle is dragged alone.
  const bool heldAttached = !IsDetached || !IsDetached(*held);
  if (owner && heldAttached) {
    for (const engine::Ref<VeduvezPart>& ref : *owner->Parts()) {
      VeduvezPart* part = ref.Get();
      // The held piece is skipped because its mass is already counted.
      if (!part || part == held || !Movable(part) || (IsDetached && IsDetached(*part))) continue;
      // A person drags only what is still joined to the grabbed piece.
      if (person) {
        const int index = part->CharacterPartIndex;
        if (index < 0 || index >= vitals->PartCount() || !vitals->SameGroup(heldIndex, index)) continue;
      }
      connected_.emplace_back(part);
      mass += part->RigidBody->Mass();
    }
  }
  // A person dragged by its body also drags the weapons in its hands.
  const VeduvezHolding* hands = owner ? owner->Holding() : nullptr;
  // A limb no longer linked to the body does not bring the carried weapons along. Anything that is
  // not a person counts as linked.
  const bool linked = !person || vitals->IsLinkedToBody(heldIndex);
  if (hands && linked) {
    std::vector<VeduvezPart*> carried;
    hands->AddCarriedParts(carried);
    for (VeduvezPart* part : carried) {
      if (!part || !part->RigidBody.Get()) continue;
      connected_.emplace_back(part);
      mass += part->RigidBody->Mass();
    }
  }
  // Scaling force by total mass gives light and heavy loads the same top acceleration: masses 2, 3
  // and 1 allow 6 times FollowAcceleration. A person's limit may cap this lower.
  float budget = FollowAcceleration * mass;
  if (person) budget = std::min(budget, vitals->DragServoForceLimit(heldIndex));
  // A negative or non-finite budget is dropped and the joint keeps its previous limit.
  if (std::isfinite(budget) && budget >= 0) joint->SetMaxForce(budget);
}
