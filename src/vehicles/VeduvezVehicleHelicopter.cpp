/*
 * Flies an aircraft by physics forces and animates whatever holds it up: two rotors for
 * helicopters, thruster objects for the other kinds. Each fixed step first moves a spool value
 * between 0 and 1 towards the engine state and passes it to the visuals, then looks for ground
 * contact, then flies if the craft is operational and spooled up enough. That one spool value
 * scales drive speed, climb and tilt, so control fades in and out with the rotor. Flying turns the
 * vehicle's drive and lift inputs into wanted velocities, limits them to the flight box, and
 * pushes the connected parts towards them.
 */
#include "vehicles/VeduvezVehicleHelicopter.h"

#include <algorithm>
#include <cmath>

#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezAircraftThrusters.h"
#include "vehicles/VeduvezVehicle.h"

using engine::Vec2;

namespace {

/// Drawing on only when visible and not fully clear; white tint with the alpha.
void SetAlpha(engine::SceneObject* obj, float alpha, bool visible) {
  // A null object or one without a renderer is skipped, so callers can pass parts that were never
  // built, such as the tail rotor's hub.
  engine::SpriteRenderer* r = obj ? obj->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!r) return;
  r->SetEnabled(visible && alpha > 0.004f);
  r->SetColor({1, 1, 1, engine::mathf::Clamp01(alpha)});
}

/// Per-kind numbers of the flight model.
struct FlightTuning {
  // Filled by position in TuningFor, so the order of these fields must match the braces there.
  // Each gain turns an error (speed or degrees) into an acceleration, and the limit after it caps
  // that acceleration both ways.
  float spinUp, spinDown, cruiseRamp, climb, descent, horizontalGain, horizontalLimit, verticalGain, verticalLimit,
      tilt, attitudeGain, attitudeLimit;
};

// Gunships get a sluggish set of their own; the other kinds share one set and differ only in tilt:
// 9 degrees for hover ships, 12 for jet fighters, 15 for the rest.
FlightTuning TuningFor(const VeduvezVehicleProfile& p) {
  if (p.IsGunship()) return {3.6f, 2, 1.2f, 5, 4, 3.5f, 24, 5, 65, 7, 8, 180};
  const float tilt = p.IsHoverShip() ? 9.0f : p.IsJetFighter() ? 12.0f : 15.0f;
  return {2.4f, 4, 3.5f, 8, 6.5f, 7, 70, 9, 130, tilt, 16, 520};
}

}  // namespace

// ---------------------------------------------------------------- rotor rig

VeduvezVehicleHelicopter::RotorRig::RotorRig(engine::SceneObject* parent, std::string label, Vec2 local, int order,
                                             bool edgeOn, const Art& blades, const Art& blur, const Art& hub,
                                             int sortingLayer)
    : label_(std::move(label)), local_(local), order_(order), edgeOn_(edgeOn) {
  // Without a parent the rig stays empty, and Step then returns at its root check.
  if (!parent) return;
  engine::SceneObject* root = engine::SceneObject::Create(label_, parent);
  root->SetLocalPosition(local_);
  root_ = engine::Ref<engine::SceneObject>(root);
  // Builds one layer with its own texture and sprite. The sprite goes out through the reference so
  // that the rig holds it until Dispose.
  auto part = [&](const char* name, const Art& art, int sortingOrder, std::shared_ptr<engine::Sprite>& sprite) {
    const std::string textureName = "Vehicle rotor " + label_ + " " + name;
    auto texture = PixelLandscape::Texture(art.Pixels, art.Width, art.Height, textureName);
    sprite = engine::Sprite::Create(texture, {0, 0, static_cast<float>(art.Width), static_cast<float>(art.Height)},
                                    {0.5f, 0.5f}, 40, textureName);
    engine::SceneObject* obj = engine::SceneObject::Create(label_ + " " + name, root);
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(sortingOrder);
    r->SetSortingLayer(sortingLayer);
    return engine::Ref<engine::SceneObject>(obj);
  };
  // The blur lies lowest, the blades one above it and the hub on top. With order 9 for the main
  // rotor that gives 9, 10 and 11.
  blades_ = part("blades", blades, order_ + 1, bladeSprite_);
  disc_ = part("blur", blur, order_, discSprite_);
  if (engine::SceneObject* d = disc_.Get()) {
    d->SetLocalScale({1, 0.35f});
    SetAlpha(d, 0, false);
  }
  if (!hub.Pixels.empty()) hub_ = part("hub", hub, order_ + 2, hubSprite_);
}

void VeduvezVehicleHelicopter::RotorRig::Step(float dt, float s, bool wrecked) {
  if (!root_.Get()) return;
  // Crossfade weight from blades to blur: x runs from 0 to 1 between the two fade speeds, and the
  // cubic flattens both ends. For example x = 0.25 gives b of about 0.16, and x = 0.5 gives 0.5.
  const float x = engine::mathf::Clamp01((s - FadeInSpeed) / (FadeOutSpeed - FadeInSpeed));
  const float b = 3 * x * x - 2 * x * x * x;
  // Degrees per second at full spool. An edge-on rotor turning at 420 advances 8.4 degrees in a
  // step of 0.02 s.
  const float rate = wrecked ? 210.0f : edgeOn_ ? 420.0f : 700.0f;
  // A zero or non-finite dt keeps the angle but still refreshes scales and alphas; Initialize
  // relies on this to set the resting look with Step(0, 0, false).
  if (std::isfinite(dt) && dt > 0) {
    turn_ = std::fmod(turn_ + dt * s * rate, 360.0f);
    if (turn_ < 0) turn_ += 360;
  }
  const bool spinning = s > FadeInSpeed;
  if (engine::SceneObject* blades = blades_.Get()) {
    blades->SetActive(spinning);
    if (spinning) {
      if (edgeOn_) {
        // Seen from the side, a turning blade only appears to shorten: at 60 degrees it has half
        // its length. The floor of 0.06 keeps a sliver visible at 90 degrees, where the cosine is
        // zero.
        blades->SetLocalScale({std::max(std::fabs(std::cos(turn_ * engine::kDeg2Rad)), 0.06f), 1});
        blades->SetLocalRotation(0);
      } else {
        blades->SetLocalScale({1, 1});
        blades->SetLocalRotation(-turn_);
      }
      // The blades never fade out entirely: a faint turning blade over the blur is what reads as a
      // rotor at full spool (the blur alone peaks near alpha 0.4 and half a unit tall).
      SetAlpha(blades, 1 - BladeFade * b, true);
    }
  }
  if (engine::SceneObject* disc = disc_.Get()) {
    disc->SetLocalScale({1, 0.35f + 0.65f * b});
    SetAlpha(disc, b, spinning && b > 0.01f);
  }
  // At rest the hub is hidden along with the blades, leaving nothing of the rig drawn.
  SetAlpha(hub_.Get(), spinning ? 1.0f : 0.0f, true);
}

// Shows the blades at full length and opacity, without blur. They must be reactivated here because
// Step deactivates them when the rotor is at rest; a later Step replaces this pose.
void VeduvezVehicleHelicopter::RotorRig::ShowBrokenBlades() {
  SetAlpha(disc_.Get(), 0, false);
  if (engine::SceneObject* blades = blades_.Get()) {
    blades->SetActive(true);
    blades->SetLocalScale({1, 1});
    SetAlpha(blades, 1, true);
  }
  SetAlpha(hub_.Get(), 1, true);
}

void VeduvezVehicleHelicopter::RotorRig::Dispose() {
  engine::Release(root_);
  blades_.Reset();
  disc_.Reset();
  hub_.Reset();
  for (auto* sprite : {&bladeSprite_, &discSprite_, &hubSprite_}) {
    if (*sprite) {
      // The texture is fetched before its sprite is released, since the sprite is the rig's only
      // way to reach it.
      auto texture = (*sprite)->GetTexture();
      engine::Release(texture);
    }
    engine::Release(*sprite);
  }
}

// ---------------------------------------------------------------- set-up

VeduvezVehicleHelicopter::VeduvezVehicleHelicopter() = default;
VeduvezVehicleHelicopter::~VeduvezVehicleHelicopter() = default;

void VeduvezVehicleHelicopter::Initialize(VeduvezVehicle* vehicle) {
  vehicle_ = engine::Ref<VeduvezVehicle>(vehicle);
  if (!vehicle) return;
  const VeduvezVehicleProfile& profile = vehicle->Profile();
  VeduvezBody* body = vehicle->OwnerBody();
  VeduvezPart* chassis = body ? body->Primary() : nullptr;
  // Hover ships, gunships and jet fighters get a thruster object and return early, so they have no
  // rotor rigs. Only the helicopter branch below needs a chassis to hang its parts on.
  if (profile.IsHoverShip()) {
    hoverThrusters_ = std::make_unique<VeduvezHoverShipThrusters>(*vehicle);
    return;
  }
  if (profile.IsGunship() || profile.IsJetFighter()) {
    thrusters_ = std::make_unique<VeduvezGunshipThrusters>(*vehicle);
    return;
  }
  if (!profile.IsHelicopter() || !chassis) return;
  const int layer = chassis->Renderer.Get() ? chassis->Renderer->SortingLayer() : 0;
  using RigArt = RotorRig::Art;
  const bool combat = profile.IsCombatHelicopter();
  // The width and height given with each picture must match the pixel array its painter returns,
  // because the texture is made from all three.
  RigArt blade{combat ? VeduvezCombatHelicopterArt::PaintBlade(false) : VeduvezHelicopterArt::PaintBlade(false), 800, 16};
  RigArt disc{combat ? VeduvezCombatHelicopterArt::PaintDisc(MainDiscChord, 200)
                     : VeduvezHelicopterArt::PaintDisc(MainDiscChord, 200),
              800, MainDiscChord};
  RigArt hub{combat ? VeduvezCombatHelicopterArt::PaintHub() : VeduvezHelicopterArt::PaintHub(), 16, 16};
  RigArt tail{combat ? VeduvezCombatHelicopterArt::PaintTailBlades() : VeduvezHelicopterArt::PaintTailBlades(), 112, 112};
  RigArt tailDisc{combat ? VeduvezCombatHelicopterArt::PaintTailDisc(140) : VeduvezHelicopterArt::PaintTailDisc(140), 112,
                  112};
  const Vec2 head = combat ? VeduvezCombatHelicopterArt::RotorHead : VeduvezHelicopterArt::RotorHead;
  const Vec2 tailHead = combat ? VeduvezCombatHelicopterArt::TailRotorHead : VeduvezHelicopterArt::TailRotorHead;
  mainRotor_ = std::make_unique<RotorRig>(chassis->OwnerPtr(), "Main rotor", profile.LocalPoint(head), 9, true, blade,
                                          disc, hub, layer);
  // The tail rotor faces the viewer, so it is really rotated rather than shortened. Its empty Art
  // means that no hub is built.
  tailRotor_ = std::make_unique<RotorRig>(chassis->OwnerPtr(), "Tail rotor", profile.LocalPoint(tailHead), 8, false, tail,
                                          tailDisc, RigArt{}, layer);
  mainRotor_->Step(0, 0, false);
  tailRotor_->Step(0, 0, false);
}

// Grabbing stops the engine and makes the craft non-operational. Letting go only clears the flag;
// the engine is not started again here.
void VeduvezVehicleHelicopter::SetGrabbed(bool grabbed) {
  grabbed_ = grabbed;
  if (grabbed)
    if (VeduvezVehicle* v = vehicle_.Get()) v->StopEngine();
}

// Puts the visuals into their wrecked look at once, without waiting for a fixed step: full blades
// on the rotors, zero power on the thrusters.
void VeduvezVehicleHelicopter::PrepareWreckSnapshot() {
  if (mainRotor_) mainRotor_->ShowBrokenBlades();
  if (tailRotor_) tailRotor_->ShowBrokenBlades();
  if (thrusters_) thrusters_->Step(0, true);
  if (hoverThrusters_) hoverThrusters_->Step(0, true);
}

// Each object is disposed before its pointer is dropped. The pointers are null afterwards, so a
// second call does nothing.
void VeduvezVehicleHelicopter::ReleaseResources() {
  if (hoverThrusters_) hoverThrusters_->Dispose();
  if (thrusters_) thrusters_->Dispose();
  if (mainRotor_) mainRotor_->Dispose();
  if (tailRotor_) tailRotor_->Dispose();
  hoverThrusters_.reset();
  thrusters_.reset();
  mainRotor_.reset();
  tailRotor_.reset();
}

// ---------------------------------------------------------------- queries

VeduvezBody* VeduvezVehicleHelicopter::Owner() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v ? v->OwnerBody() : nullptr;
}

bool VeduvezVehicleHelicopter::HeavyAircraft() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v && v->Profile().IsGunship();
}

// Tells whether the craft may be flown, not whether its engine runs. A stopped engine still
// passes, so the craft keeps its control while the rotor winds down to HoverSpeed.
bool VeduvezVehicleHelicopter::Operational() const {
  const VeduvezVehicle* v = vehicle_.Get();
  if (!v || !v->IsActiveAndEnabled() || !IsActiveAndEnabled()) return false;
  const VeduvezBody* body = v->OwnerBody();
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  if (!rb || !rb->Simulated() || !rb->IsDynamic()) return false;
  return !grabbed_ && v->Engine() != VeduvezEngineState::Dead && !v->Damage.Lost();
}

bool VeduvezVehicleHelicopter::CanStart() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v && v->Engine() != VeduvezEngineState::Dead && Operational();
}

bool VeduvezVehicleHelicopter::Connected(const VeduvezPart* piece) const {
  const VeduvezVehicle* v = vehicle_.Get();
  return v && v->Connected(piece);
}

// A missing vehicle counts as wrecked. Being grabbed or disabled does not, which is why this is
// not simply the opposite of Operational.
bool VeduvezVehicleHelicopter::Wrecked() const {
  const VeduvezVehicle* v = vehicle_.Get();
  return !v || v->Engine() == VeduvezEngineState::Dead || v->Damage.Lost();
}

// Distance the chassis centre must keep from the box edges. Helicopters use a fixed margin; the
// others use the half extents of their rotated rectangle plus clearance. A craft with half sizes 2
// by 1 needs (2.5, 1.25) when level and (1.5, 2.25) at 90 degrees.
Vec2 VeduvezVehicleHelicopter::FlightBoxMargins(const VeduvezVehicleProfile& profile, float degrees) {
  if (profile.IsHelicopter()) return {WallMargin, WallMargin};
  const engine::Rect r = profile.VisibleRect();
  const float ppu = static_cast<float>(profile.PixelsPerUnit());
  const float hw = r.width / (2 * ppu), hh = r.height / (2 * ppu);
  const float s = std::fabs(std::sin(degrees * engine::kDeg2Rad)), c = std::fabs(std::cos(degrees * engine::kDeg2Rad));
  return {hh * s + hw * c + 0.5f, hw * s + hh * c + 0.25f};
}

// Lean in degrees, mirrored by facing. A helicopter at full forward cruise and full lift gets -15
// with facing 1 and +15 with facing -1; reverse cruise leans it the other way.
float VeduvezVehicleHelicopter::AttitudeTarget(const VeduvezVehicleProfile& profile, float cruise, float liftFactor,
                                               float facingSign) {
  return -cruise * TuningFor(profile).tilt * liftFactor * facingSign;
}

// ---------------------------------------------------------------- per step

void VeduvezVehicleHelicopter::FixedUpdate() {
  const float dt = engine::Time::fixedDeltaTime();
  // Runs before the early returns below so that rotors and thrusters wind down even when the craft
  // cannot fly.
  AdvanceRotor(dt);
  VeduvezBody* body = Owner();
  if (!body || !VeduvezPart::RigidBodyOf(*body)) {
    supported_ = false;
    return;
  }
  // Must come before Fly, which uses supported_ to drop downward force.
  ReadSupport();
  if (!Operational() || speed_ < HoverSpeed) {
    // Clearing the cruise makes the next flight build up its speed from zero instead of resuming
    // an old command.
    cruise_ = 0;
    return;
  }
  Fly(dt);
}

void VeduvezVehicleHelicopter::AdvanceRotor(float dt) {
  // Written as a negated comparison so that NaN is rejected too.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  const VeduvezVehicle* v = vehicle_.Get();
  const bool running = v && Operational() && v->Engine() == VeduvezEngineState::Running;
  const bool wrecked = Wrecked();
  const bool heavy = HeavyAircraft();
  const float target = running ? 1.0f : 0.0f;
  // Seconds for a full sweep between 0 and 1. A running gunship takes 3.6 s, about 0.0056 per step
  // of 0.02 s. A wreck uses WreckSpinTime whether heavy or not.
  const float ramp = running ? (heavy ? 3.6f : SpinUpTime) : wrecked ? WreckSpinTime : (heavy ? 2.0f : SpinDownTime);
  speed_ = engine::mathf::MoveTowards(speed_, target, dt / ramp);
  if (mainRotor_) mainRotor_->Step(dt, speed_, wrecked);
  if (tailRotor_) tailRotor_->Step(dt, speed_, wrecked);
  if (thrusters_) thrusters_->Step(speed_, wrecked);
  if (hoverThrusters_) hoverThrusters_->Step(speed_, wrecked);
}

void VeduvezVehicleHelicopter::ReadSupport() {
  supported_ = false;
  const VeduvezBody* body = Owner();
  if (!body || !body->Parts()) return;
  for (const auto& ref : *body->Parts()) {
    const VeduvezPart* piece = ref.Get();
    // Pieces no longer connected are skipped, so a torn-off part lying on the ground does not
    // count as support.
    if (!Connected(piece)) continue;
    const int n = piece->RigidBody->GetContacts(contacts_);
    for (int i = 0; i < n; ++i) {
      const engine::BodyContact& c = contacts_[static_cast<size_t>(i)];
      const engine::Collider* own = c.collider;
      const engine::Collider* other = c.otherCollider;
      if (!own || !other || other->IsTrigger()) continue;
      const VeduvezPart* otherPiece = other->Owner().GetComponentInParent<VeduvezPart>(true);
      // Contact between two parts of the same body is not ground.
      if (otherPiece && otherPiece->Owner.Get() == body) continue;
      Vec2 normal = c.normal;
      // Turns the normal to point from the contact towards this craft's collider, so that the test
      // below does not depend on which side the engine reported.
      if (Vec2::Dot(normal, own->Bounds().center() - c.point) < 0) normal = -normal;
      // For a unit normal this accepts surfaces tilted less than 60 degrees from level; walls and
      // ceilings fail.
      if (normal.y > 0.5f) {
        supported_ = true;
        return;
      }
    }
  }
}

void VeduvezVehicleHelicopter::Fly(float dt) {
  VeduvezVehicle* v = vehicle_.Get();
  VeduvezBody* body = Owner();
  engine::RigidBody* chassis = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  if (!v || !chassis) return;
  const VeduvezVehicleProfile& profile = v->Profile();
  const FlightTuning k = TuningFor(profile);
  // Share of control available: 0 at HoverSpeed, 1 at full spool, linear between.
  const float l = engine::mathf::Clamp01((speed_ - HoverSpeed) / (1 - HoverSpeed));
  const float drive = static_cast<float>(v->DriveDirection());
  // The drive input is eased in rather than applied at once. From 0 to 1 takes about 0.83 s for a
  // gunship (1.2 per second) and 0.29 s for the others (3.5 per second).
  cruise_ = engine::mathf::MoveTowards(cruise_, drive, k.cruiseRamp * dt);
  const float facing = v->FacingSign();
  // The sign of cruise_ picks forward or reverse speed and also carries the direction, so both
  // profile speeds are multiplied as magnitudes.
  float vx = facing * l * (cruise_ >= 0 ? profile.ForwardSpeed() : profile.ReverseSpeed()) * cruise_;
  const float lift = v->Lift();
  float vy = l * lift * (lift >= 0 ? k.climb : k.descent);

  // Flight box.
  const Vec2 margin = FlightBoxMargins(profile, chassis->Rotation());
  const Vec2 pos = chassis->Position();
  Vec2 held = pos;
  // The box spans x from -64 to 64 with its top at 24, shrunk by the margins. The floor of 1.5
  // applies to the chassis position itself, without a margin.
  const float left = -64 + margin.x, right = 64 - margin.x, top = 24 - margin.y, bottom = 1.5f;
  if (held.x < left) {
    held.x = left;
    // Only the outward part of the command is removed, so the player can still steer back inside.
    vx = std::max(vx, 0.0f);
  } else if (held.x > right) {
    held.x = right;
    vx = std::min(vx, 0.0f);
  }
  if (held.y > top) {
    held.y = top;
    vy = std::min(vy, 0.0f);
  } else if (held.y < bottom) {
    held.y = bottom;
    vy = std::max(vy, 0.0f);
  }
  // Moves the body only when it is off by at least 0.00001 units, so the position is not rewritten
  // on steps spent inside the box.
  if ((held - pos).SqrLength() >= 1e-10f) chassis->SetPosition(held);

  const Vec2 u = chassis->Velocity();
  // Acceleration proportional to the speed error, then capped. With gain 7 and limit 70, an error
  // of 5 asks for 35, while an error of 20 would ask for 140 and gets 70.
  const float ax = std::clamp((vx - u.x) * k.horizontalGain, -k.horizontalLimit, k.horizontalLimit);
  const float ay = std::clamp((vy - u.y) * k.verticalGain, -k.verticalLimit, k.verticalLimit);
  const Vec2 g = engine::Physics::Gravity();
  for (const auto& ref : *body->Parts()) {
    VeduvezPart* piece = ref.Get();
    if (!Connected(piece)) continue;
    engine::RigidBody* rb = piece->RigidBody.Get();
    const float m = rb->Mass(), gs = rb->GravityScale();
    // Scaling by each part's own mass gives all connected parts the same acceleration, so the
    // joints are not strained by uneven pushes. Subtracting gravity cancels its pull: at ay = 0, a
    // mass of 2 under gravity of -9.81 and scale 1 gets +19.62 and hovers.
    Vec2 force{m * (ax - g.x * gs), m * (ay - g.y * gs)};
    // A resting aircraft is never pressed into the ground.
    if (force.y < 0 && supported_) force.y = 0;
    if (force.IsFinite()) rb->AddForce(force);
  }

  const float target = AttitudeTarget(profile, cruise_, l, facing);
  // Takes the short way round: a target of -15 at a rotation of 350 gives -5, not -365.
  const float error = engine::mathf::DeltaAngle(0, target - chassis->Rotation());
  // A spring towards the target with damping from the current spin, in degrees; without the 6.5
  // term the craft would swing past its angle and rock. The result is converted to radians for the
  // torque, which acts on the chassis alone.
  const float angular = std::clamp(k.attitudeGain * error - 6.5f * chassis->AngularVelocity(), -k.attitudeLimit, k.attitudeLimit);
  const float torque = chassis->Inertia() * angular * engine::kDeg2Rad;
  if (std::isfinite(torque)) chassis->AddTorque(torque);
}

// Drops all flight state, so after being enabled again the craft must spool up from zero before it
// can lift.
void VeduvezVehicleHelicopter::OnDisable() {
  speed_ = 0;
  cruise_ = 0;
  supported_ = false;
  if (thrusters_) thrusters_->Step(0, true);
  if (hoverThrusters_) hoverThrusters_->Step(0, true);
}
