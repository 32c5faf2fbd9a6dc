/*
 * Runs a sling shot as a small state machine: TryAttack checks the target and starts Drawing,
 * FixedUpdate tracks the target and drives the arms, Fire launches the projectile, and Recover
 * lowers the arms until Finish returns to Ready. The field age restarts at each phase change and
 * times the arm poses, the shot and the drawing alike. Physics steps work from the simulated
 * palms, while LateUpdate passes the rendered palms to the visuals. A lost target leads to
 * Recover, whereas a fighter who can no longer act or stand goes straight to CancelAttack.
 */
#include "attacks/pirate/VeduvezBrannocAttack.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "attacks/pirate/VeduvezBrannocVisuals.h"
#include "attacks/pirate/VeduvezFirebirdProjectile.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezEffectMath.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;
using effect_math::SS;

namespace {

Vec2 TargetPosition(const VeduvezBody* body) {
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  return rb ? rb->Position() : Vec2{};
}

/// The unit vector of (facing × max(forward, floor), dy): never behind, never zero.
Vec2 Forward(Vec2 d, float facing, float floor) {
  // The floor keeps the direction from tipping past vertical. With facing 1, a floor of 0.15 and d
  // = (-1, 2), the vector becomes (0.15, 2) before it is scaled to unit length.
  const float forward = std::max(d.x * facing, floor);
  const Vec2 v{facing * forward, d.y};
  const float l = v.Length();
  return l > 0.00001f ? v / l : Vec2{};
}

}  // namespace

VeduvezBrannocAttack::VeduvezBrannocAttack() = default;
VeduvezBrannocAttack::~VeduvezBrannocAttack() = default;

void VeduvezBrannocAttack::Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  SetOwnerBody(&owner);
  layout = std::move(characterLayout);
  // These are the same pieces that the visuals' constructor later asks for through SharedSprite.
  PaintArtAhead(VeduvezBrannocVisuals::ArtPieces());
}

bool VeduvezBrannocAttack::BattleCapable() const {
  if (!VeduvezCharacterAttackBase::BattleCapable()) return false;
  // Piece 2 is left out, so losing it does not by itself end the attack.
  for (int index : {0, 1, 3, 4, 5, 6})
    if (!Attached(index)) return false;
  return true;
}

bool VeduvezBrannocAttack::CanAct() const { return BattleCapable() && CanActWith({}); }

bool VeduvezBrannocAttack::CanStart() const {
  engine::Collider* ground = nullptr;
  Vec2 point;
  return !IsBusy() && CooldownRemaining() <= 0 && engine::Time::timeScale() > 0 && CanAct() && FindSupport(ground, point);
}

std::string VeduvezBrannocAttack::Status() const {
  switch (phase) {
    case Phase::Drawing: return "拉弓蓄力";
    case Phase::Recovering: return "收招中";
    default: return "就绪";
  }
}

std::string VeduvezBrannocAttack::TargetFailureMessage() const {
  return targetFailure.empty() ? "特殊攻击 · 需站稳并保持双臂完整，选择射程内的存活敌方人物" : targetFailure;
}

Vec2 VeduvezBrannocAttack::Palm(int index, bool rendered) const {
  return PiecePoint(index, layout ? layout->HandLocal(index) : Vec2{}, rendered);
}

Vec2 VeduvezBrannocAttack::AimDirection(Vec2 grip) const { return Forward(aimPoint - grip, facing, 0.15f); }

// Slot k holds piece k + 3, the same offset that DriveArms uses. The result depends on facing, so
// that must be set first.
void VeduvezBrannocAttack::CaptureAngles(std::array<float, 4>& angles) const {
  const VeduvezBody* owner = OwnerBody();
  for (int k = 0; k < 4; ++k)
    angles[static_cast<size_t>(k)] = owner && layout ? pirate_arm::JointAngle(*owner, *layout, k + 3, facing) : 0.0f;
}

bool VeduvezBrannocAttack::TryAttack(VeduvezBody& candidate) {
  targetFailure.clear();
  if (!CanStart()) return false;
  // ValidTarget compares against this stored faction, so it has to be refreshed before the call.
  faction = OwnerFaction();
  if (!ValidTarget(&candidate)) return false;
  const Vec2 d = TargetPosition(&candidate) - ChestPosition();
  if (!VeduvezInjuryMath::Finite(d)) return false;
  if (d.SqrLength() > maxRange * maxRange) {
    targetFailure = "特殊攻击 · 目标超出射程，请靠近后再发射";
    return false;
  }
  // Up to here no attack state but the faction and the failure text has changed, so a refusal
  // needs no undoing. The facing sign is read only after this call.
  if (!FaceAndSettle(d)) return false;
  target = engine::Ref<VeduvezBody>(&candidate);
  aimPoint = TargetPosition(&candidate);
  facing = Person()->FacingSign();
  age = 0;
  released = false;
  CaptureAngles(startAngles);
  if (!visuals) {
    VeduvezBody* owner = OwnerBody();
    // The visuals are built on the first attack and reused afterwards. The grip hand's renderer,
    // if there is one, serves as their reference for sorting layer and material.
    const VeduvezPart* hand = PieceCount() > GripHand ? (*owner->Parts())[GripHand].Get() : nullptr;
    visuals = std::make_unique<VeduvezBrannocVisuals>(&owner->Owner(), hand ? hand->Renderer.Get() : nullptr, false);
  }
  visuals->Clear();
  phase = Phase::Drawing;
  return true;
}

void VeduvezBrannocAttack::FixedUpdate() {
  if (!IsBusy()) return;
  engine::Collider* ground = nullptr;
  Vec2 point;
  // This check comes before the phase logic, so it ends a recovery as well as a draw.
  if (!CanAct() || !FindSupport(ground, point)) {
    CancelAttack();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age += dt;
  // Recovery has to return before the target checks, because Recover has already emptied the
  // target.
  if (phase == Phase::Recovering) {
    DriveArms(dt);
    if (age >= RecoverySeconds) Finish();
    return;
  }
  if (!ValidTarget(target.Get())) {
    Recover(false);
    return;
  }
  aimPoint = TargetPosition(target.Get());
  const Vec2 d = aimPoint - ChestPosition();
  if (!VeduvezInjuryMath::Finite(d)) {
    CancelAttack();
    return;
  }
  // The target may slip up to 0.2 units behind the shooter before the draw is given up; within
  // that margin AimDirection still points forward.
  if (d.SqrLength() > maxRange * maxRange || d.x * facing < -0.2f) {
    Recover(false);
    return;
  }
  DriveArms(dt);
  if (age >= chargeSeconds) Fire();
}

float VeduvezBrannocAttack::ArmTarget(int k) const {
  const Vec2 grip = Palm(GripHand, false);
  // The horizontal distance enters without its sign, so e is the same for both facings. Its
  // minimum of 0.5 keeps a very close target from swinging the angle to vertical.
  const float e = engine::mathf::Clamp(
      std::atan2(aimPoint.y - grip.y, std::max(std::fabs(aimPoint.x - grip.x), 0.5f)) * engine::kRad2Deg, -45.0f, 50.0f);
  const float pull = SS((age - 0.12f) / std::max(chargeSeconds - 0.12f, 0.1f));
  // The aim shifts three of the joints, and the pull moves the first two. For a level aim, case 0
  // goes from 68 at pull 0 to 22 at pull 1, and case 1 from 35 to 126. An elevation of 40 adds 14,
  // 22 and 18 degrees to cases 0, 2 and 3.
  switch (k) {
    case 0: return 68 - 46 * pull + 0.35f * e;
    case 1: return 35 + 91 * pull;
    case 2: return 80 + 0.55f * e;
    default: return 10 + 0.45f * e;
  }
}

void VeduvezBrannocAttack::DriveArms(float dt) {
  VeduvezBody* owner = OwnerBody();
  if (!owner || !layout) return;
  // The argument reaches 1 after 0.65 * 0.65, about 0.42 s, so the arms are led from their
  // starting pose to the moving target well before the shot.
  const float blend = SS(age / std::max(0.65f * chargeSeconds, 0.1f));
  const float r = SS(age / RecoverySeconds);
  for (int k = 0; k < 4; ++k) {
    const size_t i = static_cast<size_t>(k);
    float angle;
    if (phase == Phase::Drawing) {
      angle = startAngles[i] + (ArmTarget(k) - startAngles[i]) * blend;
    } else {
      // Recovery leads back to angle 0 from where the arms were captured. After a real shot, piece
      // 3 also gets a half sine that peaks at -14 degrees at 0.08 s and is over at 0.16 s.
      angle = recoveryAngles[i] * (1 - r);
      // The far arm kicks back as the cord snaps forward.
      if (k == 0 && released) angle += -14 * std::sin(engine::kPi * engine::mathf::Clamp01(age / 0.16f));
    }
    pirate_arm::DriveJoint(*owner, *layout, facing, k + 3, angle, dt, ArmSpring);
  }
}

void VeduvezBrannocAttack::Fire() {
  const Vec2 grip = Palm(GripHand, false);
  const Vec2 axis = AimDirection(grip);
  const Vec2 muzzle = VeduvezBrannocVisuals::SlingMuzzle(grip, axis);
  // The flight time estimate is capped at 0.65 s. A target 14 units away at speed 28 gives 0.5 s.
  const float t = std::min(Vec2::Distance(muzzle, aimPoint) / std::max(projectileSpeed, 1.0f), 0.65f);
  const engine::RigidBody* rb = target.Get() ? VeduvezPart::RigidBodyOf(*target.Get()) : nullptr;
  Vec2 v = rb ? rb->Velocity() : Vec2{};
  if (!VeduvezInjuryMath::Finite(v)) v = {};
  Vec2 lead = 0.7f * t * v;
  // The lead is cut to 2.4 units, whose square is 5.76. With t = 0.5, a target moving at 6 is led
  // by 2.1 units, while one at 10 would get 3.5 and is held to 2.4.
  if (lead.SqrLength() > 5.76f) lead = lead * (2.4f / lead.Length());
  releaseDirection = Forward(aimPoint + lead - muzzle, facing, 0.1f);
  VeduvezBody* owner = OwnerBody();
  const VeduvezPart* hand = PieceCount() > GripHand ? (*owner->Parts())[GripHand].Get() : nullptr;
  VeduvezFirebirdProjectile::Launch(owner, faction, Palm(DrawHand, false), muzzle, releaseDirection, projectileSpeed,
                                    maxRange, hitDamage, hand ? hand->Renderer.Get() : nullptr);
  if (visuals) visuals->ReleaseSling(muzzle, releaseDirection);
  // This comes last because it empties the target and restarts age.
  Recover(true);
}

// A second call during recovery does nothing, so the arms' return is not restarted. The angles are
// captured first, so lowering begins at the pose actually reached.
void VeduvezBrannocAttack::Recover(bool fired) {
  if (!IsBusy() || phase == Phase::Recovering) return;
  CaptureAngles(recoveryAngles);
  target = {};
  released = fired;
  phase = Phase::Recovering;
  age = 0;
}

// The cooldown starts here for a cancelled attack too. Only the sling is hidden, which lets the
// release burst and its embers play out.
void VeduvezBrannocAttack::Finish() {
  target = {};
  phase = Phase::Ready;
  age = 0;
  StartCooldown();
  if (visuals) visuals->HideSling();
}

void VeduvezBrannocAttack::CancelAttack() {
  if (!IsBusy()) return;
  Finish();
  if (visuals) visuals->Clear();
}

// Repeats the validity checks between physics steps, so a lost arm or target is not drawn for
// another frame.
void VeduvezBrannocAttack::LateUpdate() {
  if (IsBusy() && !CanAct()) CancelAttack();
  if (phase == Phase::Drawing && !ValidTarget(target.Get())) Recover(false);
  if (IsBusy() && visuals) {
    const Vec2 grip = Palm(GripHand, true), drawHand = Palm(DrawHand, true);
    Vec2 axis;
    // A negative release age tells ShowSling that the cord has not been let go.
    float power = 0, visibility, releaseAge = -1;
    if (phase == Phase::Recovering && released) {
      // The sling keeps the direction of the shot, since aimPoint is no longer updated after the
      // release.
      axis = releaseDirection;
      visibility = 1 - SS(age / RecoverySeconds);
      releaseAge = age;
    } else if (phase == Phase::Drawing) {
      axis = AimDirection(grip);
      power = SS(age / std::max(chargeSeconds, 0.1f));
      visibility = SS(age / 0.12f);
    } else {
      axis = AimDirection(grip);
      visibility = 1 - SS(age / RecoverySeconds);
    }
    visuals->ShowSling(grip, drawHand, axis, power, visibility, releaseAge);
  }
  // Ticking goes on when the attack is idle, so a burst begun by the last shot can fade.
  if (visuals) visuals->Tick(engine::Time::deltaTime());
}

void VeduvezBrannocAttack::ClearVisuals() {
  if (visuals) visuals->Clear();
}

void VeduvezBrannocAttack::ReleaseVisuals() {
  if (visuals) visuals->Release();
}
