/*
 * Joins a body's parts into a drivable vehicle, with part 0 as chassis and the rest as wheels on
 * spring joints. Initialize must run before InitializeCabin, which relies on the owner and profile
 * it sets. SetDrive and SetLift only store a wish; DriveStep turns the stored direction into wheel
 * torque or braking at each physics step. The damage state is asked throughout, so lost wheels
 * drop out of driving, flipping and dragging. The tank's tracks and hatch, the jet leap and the
 * flight model are separate components which this class creates and consults.
 */
#include "vehicles/VeduvezVehicle.h"

#include "vehicles/VeduvezVehicleHelicopter.h"
#include "vehicles/VeduvezVehicleJetLeap.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezBounds.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelJoint.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezTankHatch.h"
#include "vehicles/VeduvezTankTracks.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using engine::Vec3;
using Layer = VeduvezArmoredCarArt::Layer;

// Returns null for a missing owner, an index past the end or a part that no longer exists, so
// callers can loop over wheel numbers and test just the result.
VeduvezPart* VeduvezVehicle::PartAt(size_t i) const {
  const VeduvezBody* b = owner_.Get();
  if (!b || !b->Parts() || i >= b->Parts()->size()) return nullptr;
  return (*b->Parts())[i].Get();
}

VeduvezPart* VeduvezVehicle::Chassis() const { return PartAt(0); }

engine::RigidBody* VeduvezVehicle::ChassisBody() const {
  VeduvezPart* c = Chassis();
  return c ? c->RigidBody.Get() : nullptr;
}

// A part counts as connected only while it is active, simulated, dynamic and not marked as
// detached by the damage state.
bool VeduvezVehicle::Connected(const VeduvezPart* part) const {
  if (!part || !part->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::RigidBody* rb = part->RigidBody.Get();
  return rb && rb->Simulated() && rb->IsDynamic() && !Damage.Detached(part->VehiclePartIndex);
}

void VeduvezVehicle::Initialize(VeduvezBody* owner, std::shared_ptr<engine::Sprite> farWheelSprite) {
  owner_ = engine::Ref<VeduvezBody>(owner);
  if (!owner || !owner->Parts() || owner->Parts()->empty()) return;
  profile_ = &VeduvezVehicleProfile::For(owner->DefinitionIndex);
  // The early return on an empty list keeps this subtraction from wrapping round. The three arrays
  // hold wheels only, so part i belongs to slot i - 1. A wheel skipped below leaves its slot empty
  // rather than shifting the others.
  const size_t n = owner->Parts()->size() - 1;
  farWheels_.assign(n, {});
  wheelFaceOffsets_.assign(n, Vec3{});
  axles_.assign(n, {});
  VeduvezPart* chassis = Chassis();
  engine::RigidBody* chassisBody = ChassisBody();
  for (size_t i = 1; i <= n; ++i) {
    VeduvezPart* wheel = PartAt(i);
    engine::RigidBody* wheelBody = wheel ? wheel->RigidBody.Get() : nullptr;
    if (!chassis || !chassisBody || !wheelBody) continue;
    engine::WheelJoint* joint = nullptr;
    // The chassis is the joint's first body on the ground kinds and the aircraft alike.
    joint = chassis->OwnerPtr()->AddComponent<engine::WheelJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetConnectedBody(wheelBody);
    // With chassis suspension the anchor comes from the profile, and the wheel's shape and mass
    // are centred on its origin so that it turns about the joint without wobbling. Otherwise the
    // anchor is taken from where the wheel stands now, so it must already be in place.
    if (profile_->UsesChassisSuspension()) {
      joint->SetAnchor(profile_->LocalPoint(profile_->WheelCenters()[i - 1]));
      joint->SetConnectedAnchor({0, 0});
      if (engine::Collider* c = wheel->Collider.Get()) c->SetOffset({0, 0});
      wheelBody->SetCenterOfMass({0, 0});
    } else {
      joint->SetAnchor(chassis->OwnerPtr()->InverseTransformPoint(wheel->OwnerPtr()->Position().xy()));
      joint->SetConnectedAnchor({0, 0});
    }
    joint->SetUseMotor(false);
    joint->SetEnableCollision(false);
    joint->SetSuspensionFrequency(profile_->SuspensionFrequency());
    joint->SetSuspensionDampingRatio(profile_->SuspensionDamping());
    // 90 degrees is straight up in the chassis's frame. Flip mirrors the angle as 180 - angle,
    // which leaves 90 unchanged.
    joint->SetSuspensionAngle(90);
    axles_[i - 1] = engine::Ref<engine::WheelJoint>(joint);
    if (farWheelSprite) {
      // The face is a child of the vehicle's root object and not of its wheel, so it has to be
      // moved by SynchronizeWheelFaces. Without a sprite no face is made and the slot stays empty.
      engine::SceneObject* face = engine::SceneObject::Create("Far wheel face " + std::to_string(i - 1), &owner->Owner());
      auto* r = face->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(farWheelSprite);
      r->SetSortingOrder(0);
      farWheels_[i - 1] = engine::Ref<engine::SceneObject>(face);
    }
  }
  // The vehicle never collides with itself.
  std::vector<engine::Collider*> shapes = VehicleShapes();
  // b starts after a, so each pair is handled once. Pairs on the same rigid body are skipped, as
  // shapes of one body don't collide with each other.
  for (size_t a = 0; a < shapes.size(); ++a)
    for (size_t b = a + 1; b < shapes.size(); ++b)
      if (shapes[a]->AttachedRigidBody() != shapes[b]->AttachedRigidBody())
        engine::Physics::IgnoreCollision(*shapes[a], *shapes[b], true);
  SynchronizeWheelFaces();
  // The kind's own add-ons: tracks, the jet leap, flight.
  if (profile_->IsHeavyTank()) {
    auto* tracks = Owner().AddComponent<VeduvezTankTracks>();
    tracks_ = engine::Ref<VeduvezTankTracks>(tracks);
    tracks->Initialize(this);
  }
  if (profile_->IsWhiteSupercar()) {
    auto* leap = owner->Owner().AddComponent<VeduvezVehicleJetLeap>();
    jetLeap_ = engine::Ref<VeduvezVehicleJetLeap>(leap);
    leap->Initialize(this);
  }
  if (profile_->IsAircraft()) {
    auto* flight = owner->Owner().AddComponent<VeduvezVehicleHelicopter>();
    helicopter_ = engine::Ref<VeduvezVehicleHelicopter>(flight);
    flight->Initialize(this);
  }
}

bool VeduvezVehicle::LeapFlying() const {
  const VeduvezVehicleJetLeap* leap = jetLeap_.Get();
  return leap && leap->IsFlying();
}

// The list is emptied first, so without a chassis the caller gets an empty one rather than old
// entries. Renderers on inactive children of the chassis are included.
void VeduvezVehicle::CollectRollSprites(std::vector<engine::SpriteRenderer*>& renderers) const {
  renderers.clear();
  const VeduvezPart* chassis = Chassis();
  if (!chassis) return;
  for (engine::SpriteRenderer* r : chassis->OwnerPtr()->GetComponentsInChildren<engine::SpriteRenderer>(true))
    renderers.push_back(r);
  for (size_t i = 1; i <= axles_.size(); ++i)
    if (const VeduvezPart* wheel = PartAt(i))
      if (engine::SpriteRenderer* r = wheel->Renderer.Get()) renderers.push_back(r);
  for (const auto& f : farWheels_)
    if (engine::SceneObject* face = f.Get())
      if (auto* r = face->GetComponent<engine::SpriteRenderer>()) renderers.push_back(r);
}

// Goes through each body's attached colliders instead of the part's main one, so additional shapes
// on a part are covered as well.
std::vector<engine::Collider*> VeduvezVehicle::VehicleShapes() const {
  std::vector<engine::Collider*> out;
  const VeduvezBody* b = owner_.Get();
  if (!b || !b->Parts()) return out;
  for (const auto& ref : *b->Parts())
    if (VeduvezPart* p = ref.Get())
      if (engine::RigidBody* rb = p->RigidBody.Get())
        for (engine::Collider* c : rb->AttachedColliders())
          if (c) out.push_back(c);
  return out;
}

void VeduvezVehicle::InitializeCabin(VeduvezObjectWorld* objects) {
  // Stored before the checks, so the world is known even if no cabin is built. On the heavy tank
  // cabin_ and door_ then stay empty, which is why ToggleDoor and ContainsDoor treat the tank
  // separately.
  world_ = engine::Ref<VeduvezObjectWorld>(objects);
  VeduvezPart* chassis = Chassis();
  VeduvezObjectCatalog* catalog = objects ? objects->Catalog() : nullptr;
  if (!chassis || !catalog || !profile_->HasCabin()) return;
  // The heavy tank's hatch takes the place of the cabin and door.
  if (profile_->IsHeavyTank()) {
    auto* hatch = Owner().AddComponent<VeduvezTankHatch>();
    hatch_ = engine::Ref<VeduvezTankHatch>(hatch);
    hatch->Initialize(this, objects);
    return;
  }
  if (auto* r = chassis->Renderer.Get()) r->SetSortingOrder(4);
  const int key = profile_->SpriteArtKey();
  auto layer = [&](const char* name, int l, int order) {
    engine::SceneObject* obj = engine::SceneObject::Create(name, chassis->OwnerPtr());
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(catalog->VehicleSprite(l, key));
    r->SetSortingOrder(order);
    return engine::Ref<engine::SpriteRenderer>(r);
  };
  // The orders place the cabin (2) behind the chassis (4), then sill 5, door 6 and highlight 7.
  // Both door sprites must be loaded before RefreshDoor picks one; that call also hides the
  // highlight.
  cabin_ = layer("Cabin interior", Layer::Cabin, 2);
  closedSprite_ = catalog->VehicleSprite(Layer::DoorClosed, key);
  openSprite_ = catalog->VehicleSprite(Layer::DoorOpen, key);
  layer("Cabin sill", Layer::CabinFront, 5);
  door_ = layer("Vehicle door", Layer::DoorClosed, 6);
  doorHint_ = layer("Driver drop highlight", Layer::DoorHint, 7);
  RefreshDoor();
}

// The chassis's local x axis in world space. Flip negates the local x scale, so this vector turns
// round with the vehicle. It is zero without a chassis.
Vec2 VeduvezVehicle::Forward() const {
  const VeduvezPart* c = Chassis();
  return c ? c->OwnerPtr()->TransformVector({1, 0}).Normalized() : Vec2{};
}

// ---------------------------------------------------------------- commands

bool VeduvezVehicle::SetDrive(int direction) {
  if (!IsActiveAndEnabled()) return false;
  // Stopping is accepted before all the gates below, so a dead or blocked vehicle can still drop
  // its direction.
  if (direction == 0) {
    driveDirection_ = 0;
    return true;
  }
  // The war gate comes before the hatch: a driver of the wrong side never keeps a drive.
  if (BattleGateClosed()) {
    driveDirection_ = 0;
    return false;
  }
  // A busy hatch and a leap in flight refuse the new direction but leave the stored one alone,
  // unlike the lasting causes around them, which clear it. DriveStep clears it anyway while the
  // hatch is busy, whereas after a leap the old direction applies again.
  if (HatchBusy()) return false;
  if (Damage.Condition() <= 0) {
    driveDirection_ = 0;
    return false;
  }
  if (LeapFlying()) return false;
  if (engine_ == VeduvezEngineState::Dead || Damage.Lost()) {
    driveDirection_ = 0;
    return false;
  }
  // The first accepted command starts an engine that is merely off. Larger values are cut to one
  // step, so 5 becomes 1.
  if (engine_ == VeduvezEngineState::Off) engine_ = VeduvezEngineState::Running;
  driveDirection_ = std::clamp(direction, -1, 1);
  return true;
}

bool VeduvezVehicle::SetLift(float collective) {
  if (!IsActiveAndEnabled() || !std::isfinite(collective)) return false;
  // Values under 0.001 count as letting go and pass before the gates, so lift can be dropped at
  // any time, even with a dead engine.
  if (std::fabs(collective) < 0.001f) {
    lift_ = 0;
    return true;
  }
  if ((profile_->IsAircraft() && grabbed_) || BattleGateClosed() || engine_ == VeduvezEngineState::Dead ||
      Damage.Lost()) {
    lift_ = 0;
    return false;
  }
  if (engine_ == VeduvezEngineState::Off) engine_ = VeduvezEngineState::Running;
  lift_ = std::clamp(collective, -1.0f, 1.0f);
  return true;
}

void VeduvezVehicle::StopEngine() {
  driveDirection_ = 0;
  lift_ = 0;
  // Only a running engine goes to Off. A dead one stays dead, because SetDrive and SetLift would
  // start it again from Off.
  if (engine_ == VeduvezEngineState::Running) engine_ = VeduvezEngineState::Off;
}

void VeduvezVehicle::KillEngine() {
  // The leap is cancelled along with the engine, so a vehicle doesn't fly on after its engine has
  // died. Neither SetDrive nor SetLift leads out of Dead.
  if (VeduvezVehicleJetLeap* leap = jetLeap_.Get()) leap->CancelFlight();
  lift_ = 0;
  driveDirection_ = 0;
  engine_ = VeduvezEngineState::Dead;
}

void VeduvezVehicle::SetGrabbed(bool grabbed) {
  // Grabbing stops the engine, but letting go does not restart it: a new SetDrive or SetLift is
  // needed. The leap and flight components are told of both changes.
  grabbed_ = grabbed;
  if (grabbed) StopEngine();
  if (VeduvezVehicleJetLeap* leap = jetLeap_.Get()) leap->SetGrabbed(grabbed);
  if (VeduvezVehicleHelicopter* flight = helicopter_.Get()) flight->SetGrabbed(grabbed);
}

bool VeduvezVehicle::CanFlip() const {
  const VeduvezBody* b = owner_.Get();
  if (!b || !IsActiveAndEnabled() || b->IsBeingDragged()) return false;
  const VeduvezPart* c = Chassis();
  const engine::Collider* col = c ? c->Collider.Get() : nullptr;
  const engine::RigidBody* rb = ChassisBody();
  if (!col || !col->Enabled() || !rb || !rb->Simulated() || !rb->IsDynamic() || HatchBusy()) return false;
  return !LeapFlying() && !(profile_->IsAircraft() && grabbed_);
}

bool VeduvezVehicle::Flip() {
  if (!CanFlip()) return false;
  // The vertical line through the chassis is the mirror axis, so the chassis stays where it is. A
  // wheel at x = 7 with the chassis at x0 = 5 moves to 2 * 5 - 7 = 3. Detached parts are skipped
  // and stay where they lie.
  const float x0 = ChassisBody()->Position().x;
  facingRight_ = !facingRight_;
  for (const auto& ref : *owner_->Parts()) {
    VeduvezPart* p = ref.Get();
    if (!p || Damage.Detached(p->VehiclePartIndex)) continue;
    engine::SceneObject& o = *p->OwnerPtr();
    const Vec2 s = o.LocalScale();
    o.SetLocalScale({-s.x, s.y});
    if (engine::RigidBody* rb = p->RigidBody.Get()) {
      // Position, mass centre and velocity are read before any of them is written. Horizontal
      // values change sign and vertical ones stay; rotation and spin are reversed, as in a mirror.
      const Vec2 pos = rb->Position();
      const Vec2 com = rb->CenterOfMass();
      const Vec2 v = rb->Velocity();
      rb->SetPositionAndRotation({2 * x0 - pos.x, pos.y}, -rb->Rotation());
      rb->SetCenterOfMass({-com.x, com.y});
      rb->SetVelocity({-v.x, v.y});
      rb->SetAngularVelocity(-rb->AngularVelocity());
      rb->WakeUp();
    }
  }
  // A leaning suspension has to lean the other way after the flip: 80 degrees becomes 100. Joints
  // that are disabled keep their angle.
  for (const auto& axle : axles_)
    if (engine::WheelJoint* j = axle.Get(); j && j->Enabled()) j->SetSuspensionAngle(180 - j->SuspensionAngle());
  // The driver is not among the vehicle's parts and needs its own mirroring: first scale and
  // seated pose, then ResetDriverPose to put it back on the seat.
  if (VeduvezBody* d = driver_.Get()) {
    const Vec2 s = d->Owner().LocalScale();
    d->Owner().SetLocalScale({-s.x, s.y});
    if (VeduvezVonnelPerson* person = d->Person()) person->FlipSeatedPose();
    ResetDriverPose();
  }
  SynchronizeWheelFaces();
  return true;
}

// ---------------------------------------------------------------- drive

float VeduvezVehicle::DriveTorqueFor(int direction) const {
  // A negative torque rolls a wheel to the right.
  return Forward().x * static_cast<float>(direction) >= 0 ? -profile_->WheelTorque() : profile_->WheelTorque();
}

void VeduvezVehicle::DriveStep() {
  VeduvezBody* b = owner_.Get();
  // During a leap neither torque nor brake is applied to the wheels.
  if (!b || LeapFlying()) return;
  if (HatchBusy() || Damage.Condition() <= 0) {
    StopEngine();
    BrakeWheels();
    return;
  }
  // A dragged tank loses its drive but is not braked, so its wheels can roll along with the drag.
  // StopEngine clears the direction, and the tank does not drive off when let go.
  if (profile_->IsHeavyTank() && b->IsBeingDragged()) {
    StopEngine();
    return;
  }
  if (engine_ == VeduvezEngineState::Running && driveDirection_ != 0) {
    if (Damage.Lost()) {
      KillEngine();
      return;
    }
    // The aircraft fly by their own flight model.
    if (profile_->IsAircraft()) return;
    // Condition scales both torque and target speed, so a damaged vehicle is weaker and slower.
    const float condition = Damage.Condition();
    const float torque = DriveTorqueFor(driveDirection_);
    const float target = driveDirection_ > 0 ? profile_->ForwardSpeed() : profile_->ReverseSpeed();
    float road = 1;
    if (profile_->LimitsRoadSpeed()) {
      const engine::RigidBody* chassis = ChassisBody();
      const float along = chassis ? Vec2::Dot(chassis->Velocity(), Forward()) : 0.0f;
      // Torque fades out over the last 8 units per second below the target. With target 10, full
      // condition and speed 6, d is (10 - 6) * 0.125 = 0.5, so half the torque. Above the target
      // it is 0. Multiplying by the direction makes speed in reverse count as positive too.
      const float d = (condition * target - along * static_cast<float>(driveDirection_)) * 0.125f;
      road = d < 0 ? 0.0f : std::min(d, 1.0f);
    }
    for (const auto& ref : *b->Parts()) {
      VeduvezPart* p = ref.Get();
      if (!p || p->VehiclePartIndex < 1 || p->VehiclePartIndex > WheelCount()) continue;
      engine::RigidBody* rb = p->RigidBody.Get();
      if (!rb || !rb->Simulated() || Damage.Detached(p->VehiclePartIndex)) continue;
      const bool treadLost = Damage.Tread(p->VehiclePartIndex);
      // A wheel without its tread reaches 48 percent of the spin limit and gets 22 percent of the
      // torque: a limit of 1000 falls to 480.
      const float limit = profile_->WheelSpeedLimit() * (treadLost ? 0.48f : 1.0f);
      const float spin = rb->AngularVelocity();
      // Torque against the current spin is allowed even above the limit. Otherwise a wheel
      // spinning too fast could not be slowed by driving the other way.
      const bool opposes = profile_->LimitsRoadSpeed() && condition * torque * spin < 0;
      if (std::fabs(spin) < limit || opposes) rb->AddTorque(condition * torque * road * (treadLost ? 0.22f : 1.0f));
    }
    return;
  }
  // Reached when no direction is held or the engine isn't running: the vehicle coasts against its
  // brake.
  BrakeWheels();
}

void VeduvezVehicle::BrakeWheels() {
  // An armed vehicle under the war AI holds its ground.
  const float brake = UnderBattleAI() ? std::max(profile_->CoastingBrakeTorque(), 240.0f) : profile_->CoastingBrakeTorque();
  // A profile without coasting brake rolls freely.
  if (brake <= 0) return;
  const engine::RigidBody* chassis = ChassisBody();
  const float chassisSpin = chassis ? chassis->AngularVelocity() : 0.0f;
  // The step length is a divisor below, so a zero step is replaced by 0.02.
  const float dt = engine::Time::fixedDeltaTime() > 0 ? engine::Time::fixedDeltaTime() : 0.02f;
  for (size_t i = 1; i <= axles_.size(); ++i) {
    VeduvezPart* p = PartAt(i);
    engine::RigidBody* rb = p ? p->RigidBody.Get() : nullptr;
    if (!rb || !rb->Simulated() || !rb->IsDynamic() || Damage.Detached(static_cast<int>(i))) continue;
    // This torque would bring the wheel to the chassis's spin in exactly one step, and the clamp
    // limits it to the brake's strength. At 90 degrees per second too fast, inertia 0.5 and a step
    // of 0.02, it is about -39; a brake of 30 applies -30. Braking therefore doesn't overshoot
    // into turning backwards.
    const float t = -(rb->AngularVelocity() - chassisSpin) * engine::kDeg2Rad * rb->Inertia() / dt;
    rb->AddTorque(std::clamp(t, -brake, brake));
  }
}

engine::WheelJoint* VeduvezVehicle::WheelAxle(int partIndex) const {
  // Wheel numbers start at 1, as in the part list. Number 0, the chassis, and numbers past the end
  // give null.
  if (partIndex < 1 || partIndex > static_cast<int>(axles_.size())) return nullptr;
  return axles_[static_cast<size_t>(partIndex - 1)].Get();
}

void VeduvezVehicle::SetFarWheelSprite(int index, std::shared_ptr<engine::Sprite> sprite) {
  if (index < 1 || index > static_cast<int>(farWheels_.size())) return;
  engine::SceneObject* face = farWheels_[static_cast<size_t>(index - 1)].Get();
  if (!face) return;
  if (auto* r = face->GetComponent<engine::SpriteRenderer>()) {
    r->SetSprite(std::move(sprite));
    r->SetColor({0.7f, 0.75f, 0.8f, 1});
  }
}

void VeduvezVehicle::SynchronizeWheelFaces() {
  const VeduvezPart* chassis = Chassis();
  if (!chassis) return;
  // The offset is given in sheet pixels and turned with the chassis, so the far wheels shift
  // correctly on a slope and after a flip.
  const Vec2 offset = chassis->OwnerPtr()->TransformVector(profile_->FarWheelOffset() / static_cast<float>(profile_->PixelsPerUnit()));
  for (size_t i = 0; i < farWheels_.size(); ++i) {
    engine::SceneObject* face = farWheels_[i].Get();
    const VeduvezPart* wheel = PartAt(i + 1);
    if (!face || !wheel) continue;
    // A detached wheel keeps its last offset. If it were refreshed, the face of a wheel lying on
    // the ground would swing about whenever the hull turned.
    if (!Damage.Detached(static_cast<int>(i + 1))) wheelFaceOffsets_[i] = Vec3(offset.x, offset.y, 0);
    const Vec3 p = wheel->OwnerPtr()->Position();
    face->SetPositionAndRotation({p.x + wheelFaceOffsets_[i].x, p.y + wheelFaceOffsets_[i].y}, wheel->OwnerPtr()->Rotation());
    face->SetLocalScale(wheel->OwnerPtr()->LocalScale());
  }
}

// Run this after CollectWreckWheelFaces, which takes only renderers that are still enabled.
void VeduvezVehicle::HideWreckWheelFaces() {
  for (const auto& f : farWheels_)
    if (engine::SceneObject* face = f.Get())
      if (auto* r = face->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
  if (auto* hint = doorHint_.Get()) hint->SetEnabled(false);
}

// Appends to what the caller has already gathered and skips renderers in the list, so none is
// captured twice.
void VeduvezVehicle::CollectWreckWheelFaces(std::vector<engine::SpriteRenderer*>& capture) const {
  // A lost wheel's face rides with that wheel, away from the hull the wreck is cut from.
  for (size_t i = 0; i < farWheels_.size(); ++i)
    if (engine::SceneObject* face = farWheels_[i].Get();
        face && face->ActiveInHierarchy() && !Damage.Detached(static_cast<int>(i + 1)))
      if (auto* r = face->GetComponent<engine::SpriteRenderer>(); r && r->Enabled() && r->GetSprite() &&
                                                                  std::find(capture.begin(), capture.end(), r) == capture.end())
        capture.push_back(r);
}

// Trims a drag movement so that it doesn't press the vehicle into what it touches. An offset that
// is not finite becomes zero. dragContacts_ and dragNormals_ are reused between calls, and at most
// 32 normals are kept.
Vec2 VeduvezVehicle::ConstrainDragOffset(Vec2 offset) {
  dragNormals_.clear();
  const VeduvezBody* b = owner_.Get();
  if (!b || !offset.IsFinite()) return offset.IsFinite() ? offset : Vec2{};
  for (const auto& ref : *b->Parts()) {
    const VeduvezPart* p = ref.Get();
    if (!p || !p->OwnerPtr()->ActiveInHierarchy() || Damage.Detached(p->VehiclePartIndex)) continue;
    const engine::RigidBody* rb = p->RigidBody.Get();
    const engine::Collider* main = p->Collider.Get();
    if (!rb || !rb->Simulated() || !main || !main->Enabled()) continue;
    const int n = rb->GetContacts(dragContacts_);
    for (int i = 0; i < n && dragNormals_.size() < 32; ++i) {
      const engine::BodyContact& c = dragContacts_[static_cast<size_t>(i)];
      const engine::Collider* own = c.collider;
      const engine::Collider* other = c.otherCollider;
      if (!own || !other || other->IsTrigger()) continue;
      const engine::RigidBody* otherBody = other->AttachedRigidBody();
      // Contacts with the vehicle's own attached parts don't count as obstacles, but a detached
      // wheel does, just like any other object.
      bool ownVehicle = false;
      for (const auto& r2 : *b->Parts())
        if (const VeduvezPart* q = r2.Get(); q && q->RigidBody.Get() == otherBody && !Damage.Detached(q->VehiclePartIndex))
          ownVehicle = true;
      if (ownVehicle) continue;
      Vec2 normal = c.normal;
      // The normal is turned to point from the contact towards the vehicle's own shape, whichever
      // way the contact reported it.
      if (Vec2::Dot(normal, own->Bounds().center() - c.point) < 0) normal = -normal;
      dragNormals_.push_back(normal);
    }
  }
  // Removes the part of the offset that runs against each normal: (1, -1) on a floor with normal
  // (0, 1) becomes (1, 0). Correcting for one surface can push into another, hence three passes.
  // If some normal is still violated, as in a narrow corner, the movement is dropped altogether.
  for (int pass = 0; pass < 3; ++pass)
    for (const Vec2 n : dragNormals_) {
      const float d = Vec2::Dot(offset, n);
      if (d < 0) offset -= n * d;
    }
  for (const Vec2 n : dragNormals_)
    if (Vec2::Dot(offset, n) < -0.0001f) return {};
  return offset;
}

// ---------------------------------------------------------------- door

bool VeduvezVehicle::HatchBusy() const {
  const VeduvezTankHatch* h = hatch_.Get();
  return h && h->Busy();
}

bool VeduvezVehicle::DoorIsOpen() const {
  // A hatch answers alone. On the other vehicles one cause is enough: opened by hand, opened as a
  // preview, or door gone.
  if (const VeduvezTankHatch* h = hatch_.Get()) return h->IsOpen();
  return manualOpen_ || previewOpen_ || Damage.DoorGone();
}

Vec2 VeduvezVehicle::DoorCenter() const {
  const VeduvezPart* c = Chassis();
  const Vec2 local = profile_->LocalPoint(profile_->DoorRect().center());
  return c ? c->OwnerPtr()->TransformPoint(local) : local;
}

engine::SpriteRenderer* VeduvezVehicle::DoorRenderer() const { return door_.Get(); }
engine::SpriteRenderer* VeduvezVehicle::CabinRendererComponent() const { return cabin_.Get(); }

// Has to follow any change to manualOpen_ or previewOpen_, since the sprite is chosen only here.
// The damage callback may be unset and is tested first.
void VeduvezVehicle::RefreshDoor() {
  if (auto* d = door_.Get()) d->SetSprite(DoorIsOpen() ? openSprite_ : closedSprite_);
  if (auto* h = doorHint_.Get()) h->SetEnabled(previewOpen_);
  if (Damage.RefreshDoor) Damage.RefreshDoor();
}

void VeduvezVehicle::ToggleDoor() {
  // A door that is gone can't be closed again. While a preview holds the door open, toggling
  // changes the stored state but nothing visible until the preview ends.
  if (!owner_.Get() || Damage.DoorGone()) return;
  if (VeduvezTankHatch* h = hatch_.Get()) {
    h->Toggle();
    return;
  }
  if (!cabin_.Get()) return;
  manualOpen_ = !manualOpen_;
  RefreshDoor();
}

bool VeduvezVehicle::ContainsDoor(Vec2 point, float padding, bool includeOpenLeaf) const {
  const VeduvezPart* c = Chassis();
  if (!owner_.Get() || !c || !IsActiveAndEnabled() || !point.IsFinite() || !std::isfinite(padding)) return false;
  if (!profile_->IsHeavyTank() && !cabin_.Get()) return false;
  // A vehicle that can no longer be boarded still reports its door while a driver sits inside.
  if (!Damage.Boardable() && !driver_.Get()) return false;
  const float ppu = static_cast<float>(profile_->PixelsPerUnit());
  // Converts the world point to sheet pixels, counted from the centre of the visible rectangle. A
  // local point (0.5, 0) at 40 pixels per unit with that centre at (100, 50) becomes (120, 50),
  // and a padding of 0.1 becomes 4 pixels.
  const Vec2 pixel = c->OwnerPtr()->InverseTransformPoint(point) * ppu + profile_->VisibleRect().center();
  const float m = padding * ppu;
  auto inside = [&](engine::Rect r) {
    return pixel.x >= r.x - m && pixel.x < r.x + r.width + m && pixel.y >= r.y - m && pixel.y < r.y + r.height + m;
  };
  if (inside(profile_->DoorRect())) return true;
  return includeOpenLeaf && DoorIsOpen() && inside(profile_->OpenLeafRect());
}

// ---------------------------------------------------------------- per step and frame

void VeduvezVehicle::FixedUpdate() {
  ProtectDraggedPeople();
  RefreshExitCollisions();
  DriveStep();
}

void VeduvezVehicle::ProtectDraggedPeople() {
  // A person dragged to the door over the vehicle's body is pulled into the hull by the drag: the hull
  // would shove the vehicle aside and both would take the blows. A person the vehicle could seat passes
  // through it as soon as it reaches the vehicle's outline, not only within a unit of the door.
  VeduvezObjectWorld* world = world_.Get();
  VeduvezBody* own = owner_.Get();
  // With a driver aboard there is no seat to offer, so a dragged person meets the hull as usual.
  if (!world || !own || driver_.Get() || !profile_->HasCabin()) return;
  VeduvezBounds area = VeduvezPart::BoundsOf(*own);
  // Extents are half sizes, so the outline grows by 0.3 units on each side and protection begins
  // shortly before contact.
  area.Extents = area.Extents + engine::Vec3{0.3f, 0.3f, 0};
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* b = ref.Get();
    if (!b || b == own || !b->Person() || !b->IsBeingDragged() || b->SeatedIn()) continue;
    if (VeduvezPart::BoundsOf(*b).Intersects(area)) ProtectBoarding(b);
  }
}

void VeduvezVehicle::LateUpdate() {
  // The faces are placed anew after each frame's movement, for they don't follow their wheels by
  // themselves.
  SynchronizeWheelFaces();
  // The hatch poses a driver climbing in or out itself.
  if (!HatchBusy()) ResetDriverPose();
}

void VeduvezVehicle::OnDisable() {
  if (VeduvezVehicleJetLeap* leap = jetLeap_.Get()) leap->CancelFlight();
  // The driver is let out only if the object is still active, meaning this component alone was
  // switched off. When the whole object goes inactive, the driver is not released here.
  if (OwnerPtr() && Owner().ActiveInHierarchy()) ReleaseDriver();
  ClearExitCollisions(nullptr);
  StopEngine();
}

void VeduvezVehicle::OnDestroy() { ClearExitCollisions(nullptr); }
