#include "scene/VeduvezInteractionServices.h"

#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/TargetJoint.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

namespace {

// The shell's own drag spring, used until the person controls hand out theirs:
// a target joint at the grabbed point, critically damped at 18 Hz, whose force
// limit is 700 times the mass that moves with the piece.
class ShellGrabSpring : public VeduvezGrabDrive {
 public:
  ShellGrabSpring(VeduvezPart& piece, engine::Vec2 contact) : piece_(&piece) {
    engine::SceneObject& obj = *piece.OwnerPtr();
    local_ = obj.InverseTransformPoint(contact);
    joint_ = obj.AddComponent<engine::TargetJoint>();
    joint_->SetAnchor(local_);
    joint_->SetAutoConfigureTarget(false);
    joint_->SetTarget(contact);
    joint_->SetDampingRatio(1);
    joint_->SetFrequency(18);
    joint_->SetMaxForce(ForceLimit());
    if (engine::RigidBody* rb = piece.RigidBody.Get()) rb->WakeUp();
  }
  ~ShellGrabSpring() override { Dispose(); }

  bool IsUsable() const override {
    VeduvezPart* p = piece_.Get();
    if (!p || !p->Owner.Get() || !p->OwnerPtr()->ActiveInHierarchy()) return false;
    engine::Collider* c = p->Collider.Get();
    engine::RigidBody* rb = p->RigidBody.Get();
    engine::TargetJoint* j = joint_.Get();
    return c && c->Enabled() && rb && rb->Simulated() && !rb->IsKinematic() && j && j->Enabled();
  }
  engine::Vec2 ContactPoint() const override {
    VeduvezPart* p = piece_.Get();
    if (!p || !p->RigidBody.Get()) return {};
    return p->OwnerPtr()->TransformPoint(local_);
  }
  void Aim(engine::Vec2 destination) override {
    if (!IsUsable() || !destination.IsFinite()) return;
    joint_->SetTarget(destination);
  }
  void Step(engine::Vec2 destination) override {
    if (!IsUsable()) return;
    joint_->SetMaxForce(ForceLimit());
    Aim(destination);
  }
  void Dispose() override {
    if (engine::TargetJoint* j = joint_.Get()) {
      j->SetEnabled(false);
      engine::Destroy(j);
    }
    joint_.Reset();
    piece_.Reset();
  }

 private:
  float ForceLimit() const {
    float mass = 0;
    VeduvezPart* p = piece_.Get();
    if (!p) return 0;
    if (VeduvezBody* body = p->Owner.Get()) {
      for (const auto& ref : *body->Parts()) {
        VeduvezPart* q = ref.Get();
        if (!q) continue;
        engine::RigidBody* rb = q->RigidBody.Get();
        engine::Collider* c = q->Collider.Get();
        if (rb && c && c->Enabled() && rb->Simulated() && !rb->IsKinematic() && q->OwnerPtr()->ActiveInHierarchy())
          mass += rb->Mass();
      }
    }
    if (!(mass > 0))
      if (engine::RigidBody* rb = p->RigidBody.Get()) mass = rb->Mass();
    return std::isfinite(mass) ? 700 * mass : 0;
  }

  engine::Ref<VeduvezPart> piece_;
  engine::Ref<engine::TargetJoint> joint_;
  engine::Vec2 local_{};
};

}  // namespace

std::unique_ptr<VeduvezGrabDrive> VeduvezInteractionServices::CreateGrab(VeduvezPart& piece, engine::Vec2 contact) {
  if (!contact.IsFinite() || !piece.OwnerPtr()) return nullptr;
  return std::make_unique<ShellGrabSpring>(piece, contact);
}

VeduvezPart* VeduvezInteractionServices::DragPart(VeduvezPart& picked) { return &picked; }

void VeduvezInteractionServices::SetHighlight(VeduvezPart& piece, bool on) {
  if (engine::SpriteRenderer* r = piece.Renderer.Get())
    r->SetColor(on ? engine::Color{0.82f, 1, 0.89f, 1} : engine::Color::White());
}

void VeduvezInteractionServices::SetPersonGrabbed(VeduvezBody& body, bool grabbed) {
  if (VeduvezVonnelPerson* person = body.Person()) person->SetGrabbed(grabbed);
}
