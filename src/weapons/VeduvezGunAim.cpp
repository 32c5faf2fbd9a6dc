// Pointing a gun: aim direction or point (with the low ballistic arc for falling
// rounds), the drive that turns an unheld gun, the flip and the selection outline.
#include <algorithm>
#include <cmath>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezPersonSprings.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezTurretMount.h"
#include "weapons/VeduvezWeaponService.h"

using engine::Vec2;

namespace {
constexpr float kRad = 3.14159265358979f / 180.0f;
// Brings an angle into one turn, so -30 becomes 330. The clamp holds the result in range where
// rounding in the subtraction would step outside it.
float WrapTurn(float t) { return std::clamp(t - std::floor(t / 360.0f) * 360.0f, 0.0f, 360.0f); }
}  // namespace

void VeduvezGun::SetAimPoint(Vec2 point) {
  if (!ActiveAndEnabled() || Broken || !Owner.Get() || !VeduvezInjuryMath::Finite(point)) return;
  // Starts from the present bore, so there is a valid direction even if RefreshPointAim finds the
  // point too near to give one.
  if (!IsAiming) AimDirection = Direction();
  aimPoint_ = point;
  aimAtPoint_ = true;
  IsAiming = true;
  RotationInput = 0;
  RefreshPointAim();
  if (engine::RigidBody* rb = BodyRigidBody()) rb->WakeUp();
}

void VeduvezGun::SetAimDirection(Vec2 direction) {
  // A direction shorter than about 0.003 cannot be normalized reliably; it is ignored and the
  // previous aim stands.
  if (!ActiveAndEnabled() || Broken || !Owner.Get() || !VeduvezInjuryMath::Finite(direction) ||
      direction.SqrLength() < 0.00001f)
    return;
  AimDirection = direction.Normalized();
  // Without this the next RefreshPointAim would overwrite the direction with one towards the old
  // point.
  aimAtPoint_ = false;
  IsAiming = true;
  RotationInput = 0;
  if (engine::RigidBody* rb = BodyRigidBody()) rb->WakeUp();
}

void VeduvezGun::ClearAim() {
  IsAiming = false;
  aimAtPoint_ = false;
  AimDirection = {};
}

float VeduvezGun::AimRotation() const {
  const float bore = Weapon ? Weapon->BoreAngle : 0;
  const float a = std::atan2(AimDirection.y, AimDirection.x) / kRad;
  // The body rotation that lays the bore along AimDirection. Facing left, the unrotated bore
  // points at 180 - bore: for an aim of 90 and a bore of 10 the answer is 80 facing right and -80
  // facing left.
  return FacingRight ? a - bore : a - (180 - bore);
}

void VeduvezGun::SetRotation(float input) {
  ClearAim();
  if (!std::isfinite(input)) input = 0;
  // The target starts from the gun's present rotation only when turning begins; while the input
  // lasts, DriveFreeGun keeps advancing it.
  if (input != 0 && RotationInput == 0)
    if (VeduvezPart* p = PrimaryPiece()) targetAngle_ = p->OwnerPtr()->Rotation();
  RotationInput = std::clamp(input, -1.0f, 1.0f);
}

void VeduvezGun::RefreshPointAim() {
  if (!IsAiming || !aimAtPoint_ || !Owner.Get()) return;
  // The straight line from the breech is the fallback for rounds without gravity, sideways
  // gravity, targets nearly above or below the muzzle, and points out of reach.
  Vec2 d = aimPoint_ - Breech();
  const Vec2 g = engine::Physics::Gravity();
  if (Profile.GravityScale > 0 && std::fabs(g.x) < 0.001f && g.y < 0) {
    const Vec2 m = Muzzle();
    const float X = std::fabs(aimPoint_.x - m.x);
    if (X > 0.05f) {
      const float v2 = Profile.MuzzleSpeed * Profile.MuzzleSpeed;
      const float gg = Profile.GravityScale * -g.y;
      // Discriminant of the launch-angle equation; a negative value means no angle reaches the
      // point at this speed.
      const float D = v2 * v2 - gg * (gg * X * X + 2 * (aimPoint_.y - m.y) * v2);
      // The minus root picks the flatter of the two arcs, as a slope over a horizontal step of 1.
      // With speed 10, gravity 10, X 5 and equal height, D is 7500 and the slope (100 - 86.6) / 50
      // = 0.268, about 15 degrees.
      if (D >= 0) d = {aimPoint_.x - m.x >= 0 ? 1.0f : -1.0f, (v2 - std::sqrt(D)) / (gg * X)};
    }
  }
  // Within 0.05 of the breech the direction would swing wildly, so the last one is kept.
  if (d.SqrLength() < 0.0025f) return;
  AimDirection = d.Normalized();
}

void VeduvezGun::DriveFreeGun(float dt) {
  if (IsHeld() || (!IsAiming && RotationInput == 0) || !Owner.Get()) return;
  VeduvezPart* piece = PrimaryPiece();
  if (!piece) return;
  // Full manual input moves the target by 90 degrees a second; an aim sets it outright.
  targetAngle_ = IsAiming ? AimRotation() : WrapTurn(targetAngle_ + RotationInput * 90 * dt);
  engine::RigidBody* rb = piece->RigidBody.Get();
  if (!rb || !rb->Simulated() || !rb->IsDynamic()) return;
  float error = WrapTurn(targetAngle_ - rb->Rotation());
  // Takes the shorter way round: an error of 350 becomes -10.
  if (error > 180) error -= 360;
  const float acceleration = VeduvezPersonSprings::SpringAcceleration(
      error * kRad, -rb->AngularVelocity() * kRad, IsAiming ? AimResponse : 12.0f, dt);
  const float limit = IsAiming ? AimAccelerationLimit : 40.0f;
  // Multiplying by the inertia makes light and heavy guns answer with the same angular
  // acceleration, held to the limit.
  rb->AddTorque(rb->Inertia() * std::clamp(acceleration, -limit, limit));
}

// The transform is not mirrored, so sprite, turret head, collider offsets, centre of mass and
// outline each have to be turned over here. The grip is refreshed after them, once the new shape
// is in place.
void VeduvezGun::Flip() {
  FacingRight = !FacingRight;
  if (engine::SpriteRenderer* r = BodyRenderer()) r->SetFlipX(!FacingRight);
  if (VeduvezTurretMount* t = turret_.Get()) t->FlipHead();
  VeduvezPart* piece = PrimaryPiece();
  if (piece && piece->Shapes)
    for (const auto& ref : *piece->Shapes)
      if (engine::Collider* c = ref.Get()) c->SetOffset({-c->Offset().x, c->Offset().y});
  if (engine::RigidBody* rb = BodyRigidBody())
    rb->SetCenterOfMass(FacingRight ? balanceLocal_ : Vec2(-balanceLocal_.x, balanceLocal_.y));
  if (outlineMade_)
    for (auto& ref : outline_)
      if (engine::SpriteRenderer* o = ref.Get()) o->SetFlipX(!FacingRight);
  VeduvezWeaponService* s = service_.Get();
  if (IsHeld() && s) s->RefreshGrip(*Owner.Get());
  if (engine::RigidBody* rb = BodyRigidBody()) rb->WakeUp();
}

void VeduvezGun::SetSelected(bool selected) {
  VeduvezPart* piece = PrimaryPiece();
  engine::SpriteRenderer* body = BodyRenderer();
  // The outline is built once, at the first selection, from four copies of the sprite each shifted
  // by one pixel; later calls only switch them on or off.
  if (selected && !outlineMade_ && piece && body) {
    const engine::Sprite* s = body->GetSprite().get();
    const float step = s && s->PixelsPerUnit() > 0 ? 1 / s->PixelsPerUnit() : 1 / 48.0f;
    const Vec2 offsets[4] = {{-step, 0}, {step, 0}, {0, step}, {0, -step}};
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject* obj = engine::SceneObject::Create("Gun selection edge", piece->OwnerPtr());
      obj->SetLocalPosition(offsets[i]);
      auto* r = obj->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(body->GetSprite());
      r->SetColor({154 / 255.0f, 235 / 255.0f, 189 / 255.0f, 210 / 255.0f});
      r->SetSortingOrder(-1);
      r->SetFlipX(!FacingRight);
      outline_[static_cast<size_t>(i)] = r;
    }
    outlineMade_ = true;
  }
  if (outlineMade_)
    for (auto& ref : outline_)
      if (engine::SpriteRenderer* o = ref.Get()) o->Owner().SetActive(selected);
  // Deselecting also drops the trigger, aim and turning.
  if (!selected) ReleaseControl();
}
