#include "scene/VeduvezInteractionServices.h"

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGrabConstraint.h"
#include "person/VeduvezVonnelPerson.h"

namespace {

// The person controls' finger spring behind the gesture machine's drive.
class FingerSpring : public VeduvezGrabDrive {
 public:
  FingerSpring(VeduvezPart& piece, engine::Vec2 contact) : spring_(&piece, contact) {}
  bool IsUsable() const override { return spring_.IsUsable(); }
  engine::Vec2 ContactPoint() const override { return spring_.ContactPoint(); }
  void Aim(engine::Vec2 destination) override {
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

std::unique_ptr<VeduvezGrabDrive> VeduvezInteractionServices::CreateGrab(VeduvezPart& piece, engine::Vec2 contact) {
  if (!contact.IsFinite() || !piece.OwnerPtr()) return nullptr;
  return std::make_unique<FingerSpring>(piece, contact);
}

VeduvezPart* VeduvezInteractionServices::DragPart(VeduvezPart& picked) { return &picked; }

bool VeduvezInteractionServices::IsLinkedToBody(VeduvezPart& piece) {
  VeduvezBody* body = piece.Owner.Get();
  VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  int index = piece.CharacterPartIndex;
  if (!vitals || index < 0 || index >= vitals->PartCount()) return true;
  return vitals->IsLinkedToBody(index);
}

void VeduvezInteractionServices::SetHighlight(VeduvezPart& piece, bool on) {
  VeduvezBody* body = piece.Owner.Get();
  if (VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr) {
    // People show the grab through their vitals' highlight; only other objects are tinted.
    int index = piece.CharacterPartIndex;
    if (index >= 0 && index < vitals->PartCount()) vitals->SetHighlight(index, on);
    return;
  }
  if (engine::SpriteRenderer* r = piece.Renderer.Get())
    r->SetColor(on ? engine::Color{0.82f, 1, 0.89f, 1} : engine::Color::White());
}

void VeduvezInteractionServices::SetPersonGrabbed(VeduvezBody& body, bool grabbed) {
  if (VeduvezVonnelPerson* person = body.Person()) person->SetGrabbed(grabbed);
}
