/*
 * Flies the car by velocity control: each physics step a timed state machine picks a wanted
 * chassis speed and turns the error into forces on the connected pieces. TryStart records the
 * start point and heading, FixedUpdate moves the phases on by elapsed time or by contacts, and
 * EndLeap or CancelFlight returns to Ready. The contact flags are shared state that ReadContacts
 * must refresh before the phase logic reads them. LateUpdate only feeds the roll picture and the
 * smoke, using the time and thrust left by the last physics step.
 */
#include "vehicles/VeduvezVehicleJetLeap.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/VeduvezJetSmoke.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleAirRoll.h"

using engine::mathf::SmoothStep01;

using engine::Vec2;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The up axis of a body at its simulated rotation.
Vec2 UpOf(const engine::RigidBody& rb) { return Vec2{0, 1}.Rotated(rb.Rotation()); }

}  // namespace

// Defined here rather than in the header because the unique_ptr members need the complete smoke
// and roll types to be destroyed.
VeduvezVehicleJetLeap::VeduvezVehicleJetLeap() = default;
VeduvezVehicleJetLeap::~VeduvezVehicleJetLeap() = default;

void VeduvezVehicleJetLeap::Initialize(VeduvezVehicle* vehicle) {
  vehicle_ = engine::Ref<VeduvezVehicle>(vehicle);
  if (!vehicle) return;
  const VeduvezVehicleProfile& p = vehicle->Profile();
  // Picture width in pixels over pixels per unit; every distance and speed limit of the leap
  // scales with this length.
  length_ = p.VisibleRect().width / static_cast<float>(p.PixelsPerUnit());
  smoke_ = std::make_unique<VeduvezJetSmoke>(*vehicle);
  airRoll_ = std::make_unique<VeduvezVehicleAirRoll>(*vehicle);
}

VeduvezBody* VeduvezVehicleJetLeap::Owner() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? v->OwnerBody() : nullptr;
}

bool VeduvezVehicleJetLeap::Operational() const {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v || !v->IsActiveAndEnabled() || !IsActiveAndEnabled()) return false;
  const VeduvezBody* body = v->OwnerBody();
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  return rb && rb->Simulated() && rb->IsDynamic() && !grabbed_ && v->Engine() != VeduvezEngineState::Dead &&
         !v->Damage.Lost();
}

// Refreshes the contact flags as a side effect, but only after the cheaper tests pass. An up axis
// with y of at least 0.9 allows a lean of about 25 degrees.
bool VeduvezVehicleJetLeap::CanStart() {
  if (!Operational() || phase_ != Phase::Ready) return false;
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*Owner());
  if (UpOf(*rb).y < 0.9f || std::fabs(rb->AngularVelocity()) > 30 || std::fabs(rb->Velocity().y) > 1) return false;
  ReadContacts();
  return supported_;
}

bool VeduvezVehicleJetLeap::TryStart() {
  if (!CanStart()) return false;
  VeduvezVehicle* v = vehicle_.Get();
  v->SetDrive(0);
  // Fixed for the whole flight, so path, wall test and speed agree on one direction.
  heading_ = v->Forward().x >= 0 ? 1.0f : -1.0f;
  const Vec2 start = VeduvezPart::RigidBodyOf(*Owner())->Position();
  startX_ = start.x;
  startY_ = start.y;
  thrustVisual_ = 1;
  landingAge_ = stableAge_ = elapsed_ = 0;
  emergencyLanding_ = false;
  phase_ = Phase::Ascending;
  if (airRoll_) airRoll_->BeginFlight();
  if (smoke_) smoke_->Begin();
  return true;
}

// Leaves the velocity alone: a car cancelled in mid-air keeps its momentum and falls under
// ordinary physics. Puffs already blown are not cleared here.
void VeduvezVehicleJetLeap::CancelFlight() {
  phase_ = Phase::Ready;
  thrustVisual_ = 0;
  stableAge_ = 0;
  if (airRoll_) airRoll_->Stop();
}

void VeduvezVehicleJetLeap::SetGrabbed(bool grabbed) {
  grabbed_ = grabbed;
  if (grabbed) CancelFlight();
}

// Decides what counts as an obstacle or as ground. Triggers, the car's own pieces and its seated
// driver do not; scenery and pieces of other bodies do.
bool VeduvezVehicleJetLeap::External(const engine::Collider* other) const {
  if (!other || other->IsTrigger()) return false;
  const VeduvezPart* piece = other->Owner().GetComponentInParent<VeduvezPart>(true);
  const VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  if (!body) return true;
  const VeduvezVehicle* v = vehicle_.Get();
  return body != Owner() && !(v && body == v->Driver());
}

void VeduvezVehicleJetLeap::ReadContacts() {
  supported_ = blockedAbove_ = blockedForward_ = false;
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* body = Owner();
  if (!v || !body || !body->Parts()) return;
  for (const auto& ref : *body->Parts()) {
    const VeduvezPart* piece = ref.Get();
    if (!v->Connected(piece)) continue;
    const int n = piece->RigidBody->GetContacts(contacts_);
    for (int i = 0; i < n; ++i) {
      const engine::BodyContact& c = contacts_[static_cast<size_t>(i)];
      if (!c.collider || !External(c.otherCollider)) continue;
      Vec2 normal = c.normal;
      // The normal is flipped where needed to point from the obstacle toward our own collider, so
      // the sign tests below hold whichever way round the contact was reported.
      if (Vec2::Dot(normal, c.collider->Bounds().center() - c.point) < 0) normal = -normal;
      // 0.55 accepts surfaces up to about 57 degrees from level. A 45 degree ramp ahead has a
      // normal of about (-0.71, 0.71) when heading right, so it sets both supported and blocked
      // forward.
      if (normal.y > 0.55f) supported_ = true;
      if (normal.y < -0.55f) blockedAbove_ = true;
      if (normal.x * heading_ < -0.55f) blockedForward_ = true;
    }
  }
}

float VeduvezVehicleJetLeap::GroundClearance() {
  const VeduvezVehicle* v = vehicle_.Get();
  const VeduvezBody* body = Owner();
  float best = kInfinity;
  if (!v || !body || !body->Parts()) return best;
  for (const auto& ref : *body->Parts()) {
    const VeduvezPart* piece = ref.Get();
    if (!v->Connected(piece)) continue;
    const engine::Collider* main = piece->Collider.Get();
    if (!main || !main->Enabled()) continue;
    const VeduvezBounds bounds = piece->WorldBounds();
    // The ray starts 0.15 above the piece's bottom edge so that ground already touching it is
    // still hit; the same 0.15 is taken off the distance below.
    const Vec2 origin{bounds.Center.x, bounds.Min().y + 0.15f};
    if (!origin.IsFinite()) continue;
    const int n = engine::Physics::Raycast(origin, {0, -1}, 2 * length_, engine::QueryFilter::Solid(), hits_);
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
      // A zero fraction means the ray began inside the collider, which says nothing about the
      // distance to its surface.
      if (!(h.fraction > 0) || h.normal.y <= 0.55f || !External(h.collider)) continue;
      best = std::min(best, std::max(h.distance - 0.15f, 0.0f));
    }
  }
  return best;
}

// The square root lets the speed fall as the ground nears, like braking at a constant 20 units per
// second squared, and 0.45 keeps the car creeping until it touches. With L = 18, a clearance of
// 0.58 gives sqrt(0.5 * 40) + 0.45, about 4.9; far up, the cap is 14.4.
float VeduvezVehicleJetLeap::DescentLimit(float c, float L) {
  if (!std::isfinite(c)) return 0.8f * L;
  return std::min(0.8f * L, std::sqrt(std::max(c - 0.08f, 0.0f) * 40) + 0.45f);
}

void VeduvezVehicleJetLeap::BeginLanding(bool emergency) {
  if (airRoll_) airRoll_->Stop();
  phase_ = Phase::Landing;
  landingAge_ = 0;
  const VeduvezBody* body = Owner();
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  // The eased descent starts from the height at this moment, not from the planned cruise height,
  // so an early landing has no jump in its path.
  landingY_ = rb ? rb->Position().y : 0;
  emergencyLanding_ = emergency;
}

void VeduvezVehicleJetLeap::EndLeap() {
  phase_ = Phase::Ready;
  thrustVisual_ = 0;
  stableAge_ = 0;
  if (airRoll_) airRoll_->Stop();
}

void VeduvezVehicleJetLeap::FixedUpdate() {
  if (phase_ == Phase::Ready) return;
  if (!Operational()) {
    CancelFlight();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  elapsed_ += dt;
  // Ends a landing that never settles, for instance a car that comes to rest on its side.
  if (elapsed_ >= TimeLimit) {
    CancelFlight();
    return;
  }
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezBody* body = Owner();
  engine::RigidBody* chassis = VeduvezPart::RigidBodyOf(*body);
  ReadContacts();
  if (phase_ != Phase::Landing) {
    if (blockedAbove_ || blockedForward_) {
      BeginLanding(true);
    } else if (phase_ == Phase::Cruising) {
      if (elapsed_ >= RiseTime + CruiseTime) BeginLanding(false);
    } else if (phase_ == Phase::Ascending && elapsed_ >= RiseTime) {
      phase_ = Phase::Cruising;
      // Tested again so that one long step can pass through the whole cruise without staying in it
      // for an extra step.
      if (elapsed_ >= RiseTime + CruiseTime) BeginLanding(false);
    }
  }
  // A wall met during a normal landing also ends the forward travel, and the flag stays set until
  // the next start.
  if (blockedForward_) emergencyLanding_ = true;

  const float L = length_;
  const Vec2 pos = chassis->Position();
  float vx = 0;
  if (!emergencyLanding_ && elapsed_ < Duration) {
    const float t = engine::mathf::Clamp01(elapsed_ / Duration);
    const float pathX = startX_ + heading_ * 3 * L * SmoothStep01(t);
    // Path speed plus a correction toward the path point. Three lengths in three seconds average L
    // per second, so at half time the first term is 1.5 L, or 27 for a length of 18.
    vx = std::clamp(heading_ * L * SmoothDerivative(t) + 3 * (pathX - pos.x), -1.8f * L, 1.8f * L);
  }
  thrustVisual_ = 1;
  float vy = 0;
  switch (phase_) {
    case Phase::Ascending: {
      const float t = engine::mathf::Clamp01(elapsed_ / RiseTime);
      vy = 0.5f * L / RiseTime * SmoothDerivative(t) + 6 * (startY_ + 0.5f * L * SmoothStep01(t) - pos.y);
      break;
    }
    case Phase::Cruising:
      vy = 6 * (startY_ + 0.5f * L - pos.y);
      // Swells the exhaust from 1 toward the landing value of 2 over the last 0.3 seconds of
      // cruise; at 1.65 seconds it is 1.5.
      thrustVisual_ = 1 + SmoothStep01((elapsed_ - (RiseTime + CruiseTime - LandingSmokeLead)) / LandingSmokeLead);
      break;
    case Phase::Landing: {
      landingAge_ += dt;
      const float c = GroundClearance();
      // Chassis height at which the lowest piece would touch. With no ground found, the aim is one
      // length below the present height, so the descent goes on.
      const float gy = std::isfinite(c) ? pos.y - c : pos.y - L;
      const float t = engine::mathf::Clamp01(landingAge_ / LandingTime);
      // Same form as the climb: position error times 6 plus path speed. From height 29, now at 25
      // with clearance 5 and t = 0.5, this is 6 * (24.5 - 25) + 1.5 * -9 / 1.2 = -14.25, just
      // inside the limit of 14.4 for a length of 18.
      const float command = 6 * (landingY_ + SmoothStep01(t) * (gy - landingY_) - pos.y) +
                            SmoothDerivative(t) * (gy - landingY_) / LandingTime;
      const float D = DescentLimit(c, L);
      // Vertical speed is never upward while landing. Once the planned time is used up, the car
      // sinks at the limit until something supports it.
      if (supported_) vy = 0;
      else if (t >= 1 || command < -D) vy = -D;
      else vy = std::min(command, 0.0f);
      thrustVisual_ = 2;
      if (supported_ && chassis->Velocity().SqrLength() < 1 && std::fabs(chassis->AngularVelocity()) < 12 &&
          UpOf(*chassis).y > 0.95f) {
        stableAge_ += dt;
        vx = vy = 0;
        // The car must stay still and upright for 0.2 seconds without a break, so a bounce does
        // not end the leap.
        if (stableAge_ >= 0.2f) {
          EndLeap();
          return;
        }
      } else {
        stableAge_ = 0;
        if (supported_) vx = 0;
      }
      break;
    }
    case Phase::Ready:
      return;
  }

  const Vec2 u = chassis->Velocity();
  // All pieces get the acceleration worked out from the chassis velocity, scaled by their own
  // mass, so the car moves as one and its joints are not strained.
  const float ax = std::clamp(8 * (vx - u.x), -90.0f, 90.0f);
  const float ay = std::clamp(12 * (vy - u.y), -160.0f, 160.0f);
  const Vec2 g = engine::Physics::Gravity();
  const bool landed = phase_ == Phase::Landing && supported_;
  for (const auto& ref : *body->Parts()) {
    VeduvezPart* piece = ref.Get();
    if (!v->Connected(piece)) continue;
    engine::RigidBody* rb = piece->RigidBody.Get();
    const float m = rb->Mass(), k = rb->GravityScale();
    // Gravity is cancelled piece by piece in flight; once landed, the vertical force is zero and
    // the weight rests on the wheels.
    Vec2 force{m * (ax - g.x * k), landed ? 0.0f : m * (ay - g.y * k)};
    if (force.IsFinite()) rb->AddForce(force);
    // Landing wheels roll at the commanded speed so the touchdown does not skid.
    if (phase_ == Phase::Landing && piece->VehiclePartIndex >= 1 && piece->VehiclePartIndex <= v->WheelCount()) {
      const auto* circle = dynamic_cast<const engine::CircleCollider*>(piece->Collider.Get());
      if (!circle) continue;
      const Vec2 scale = piece->OwnerPtr()->LossyScale();
      // The floor of 0.01 keeps the division below from blowing up on a tiny wheel.
      const float r = std::max(circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0.01f);
      // Rolling right means turning clockwise, hence the minus sign: 10 units per second on a
      // radius of 1 needs about -573 degrees per second.
      const float target = -(vx / r) * engine::kRad2Deg;
      const float torque = rb->Inertia() * std::clamp(10 * (target - rb->AngularVelocity()), -7200.0f, 7200.0f) *
                           engine::kDeg2Rad;
      if (std::isfinite(torque)) rb->AddTorque(torque);
    }
  }
  // Spring and damper that bring the chassis level by the shorter way round. At rest the push
  // reaches its limit at a tilt of 16 degrees, since 45 * 16 = 720.
  const float error = engine::mathf::DeltaAngle(0, -chassis->Rotation());
  const float level = chassis->Inertia() * std::clamp(45 * error - 12 * chassis->AngularVelocity(), -720.0f, 720.0f) *
                      engine::kDeg2Rad;
  if (std::isfinite(level)) chassis->AddTorque(level);
}

void VeduvezVehicleJetLeap::LateUpdate() {
  if (phase_ == Phase::Cruising && airRoll_) {
    const float step = engine::Time::fixedDeltaTime();
    // Time since the last physics step, held to one step, so the roll turns smoothly when frames
    // outnumber physics steps.
    const float sub = std::clamp(static_cast<float>(engine::Time::time() - engine::Time::fixedTime()), 0.0f, step);
    airRoll_->Step(engine::mathf::Clamp01((elapsed_ + sub - RiseTime) / CruiseTime));
  }
  if (smoke_) smoke_->Step(engine::Time::deltaTime(), phase_ == Phase::Ready ? 0.0f : thrustVisual_);
}

void VeduvezVehicleJetLeap::OnDisable() {
  CancelFlight();
  if (smoke_) smoke_->Clear();
}

void VeduvezVehicleJetLeap::OnDestroy() {
  if (airRoll_) airRoll_->Dispose();
  if (smoke_) smoke_->Dispose();
}
