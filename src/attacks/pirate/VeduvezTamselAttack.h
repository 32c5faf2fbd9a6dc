#pragma once
// The stretching-punch fighter's special attack: a crouch, a 6.5-unit leap
// straight up, a swing of the near arm at the top, then a drawn rubbery arm
// that stretches from the elbow along a fixed line toward the target at 35
// units a second. The fist strikes the first thing on that line, stays a
// moment, snaps back into the hand, and the fighter falls and lands. While the
// drawn arm is out the real near forearm is hidden. The attack drives the
// whole body by joint torques and, while it stands, holds it on the ground.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "person/VeduvezVonnelPerson.h"

class VeduvezCharacterLayout;
class VeduvezRubberPunchVisuals;

/// The "pirate_tamsel" attack; world units, seconds, degrees.
class VeduvezTamselAttack : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Charging = 1, Rising = 2, Swinging = 3, Extending = 4, Impact = 5, Retracting = 6, Recovering = 7 };
  static constexpr int Hand = 6;
  static constexpr float FistRadius = 0.34f, ImpactSeconds = 0.075f, RetractSeconds = 0.3f, RecoverySeconds = 0.3f,
                         JumpHeight = 6.5f, RiseSeconds = 0.2f, SwingSeconds = 0.3f, LandingSeconds = 0.28f;
  static constexpr int HitCapacity = 96;

  float chargeSeconds = 0.35f, maxRange = 12, punchSpeed = 35, hitDamage = 80, knockbackSpeed = 10;

  VeduvezTamselAttack();
  ~VeduvezTamselAttack() override;
  const char* TypeName() const override { return "VeduvezTamselAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase_ != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override { return std::numeric_limits<float>::infinity(); }
  bool CanBattleTarget(const VeduvezBody* target) const override;
  std::string TargetFailureMessage() const override;
  bool ControlsArm(int index) const override { return IsBusy() && (index == 5 || index == 6); }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  Phase CurrentPhase() const { return phase_; }
  float Age() const { return age_; }
  bool Landed() const { return landed_; }
  float AttackRange() const { return attackRange_; }
  float RiseDuration() const { return riseDuration_; }
  engine::Vec2 FistPoint() const { return fist_; }
  engine::Vec2 Direction() const { return direction_; }
  float Travel() const { return travel_; }
  float Facing() const { return facing_; }
  float GroundChestX() const { return groundChestX_; }
  bool ForearmReplaced() const { return replacedForearm_; }
  VeduvezBody* Target() const { return target_.Get(); }
  VeduvezRubberPunchVisuals& Visuals() const { return *visuals_; }
  const VeduvezPoseDriver& Driver() const { return driver_; }
  /// The palm and the elbow of the punching arm, by the bodies (physics) or as drawn.
  engine::Vec2 Palm(bool rendered) const;
  engine::Vec2 Elbow(bool rendered) const;
  /// The lowest bottom of the attached leg pieces' collider boxes; infinity when none is attached.
  float FeetBottom() const;
  /// The target angle of piece i for the phase and its clocks.
  float SampleJoint(int i) const;
  /// The torque that turns piece i toward `angle` relative to its parent (the root: toward facing × angle).
  void DriveJoint(int i, float angle, float dt);

 protected:
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool CanAct() const;
  bool Valid(const VeduvezBody* candidate) const { return ValidTarget(candidate, faction_); }
  engine::Vec2 TargetPosition() const;
  /// The offset from the palm to the target, and the direction toward it when it is long enough.
  engine::Vec2 AimOffset() const;
  void RefreshDirection(engine::Vec2 p);
  void BeginMotion();
  void Finish();
  void TakeOff(const VeduvezVonnelPerson::Support& support);
  void Launch();
  void StepFist(float dt);
  bool Sweep(engine::Vec2 from, engine::Vec2 to, float radius, engine::RaycastHit& contact);
  void Contact(const engine::RaycastHit& hit);
  void BeginRetract();
  void BeginRecovery();
  void ReplaceForearm();
  void RestoreForearm();
  bool Ignore(const engine::Collider* collider) const { return IgnoreAttackContact(collider, faction_); }

  // The body drive.
  void DrivePose(float dt, bool supported, const VeduvezVonnelPerson::Support& support);
  void HoldStanding(float dt, const VeduvezVonnelPerson::Support& support);
  VeduvezPoseDriver::Tuning PhaseTuning() const;

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::unique_ptr<VeduvezRubberPunchVisuals> visuals_;
  VeduvezPoseDriver driver_;
  std::vector<float> targets_;
  engine::Ref<VeduvezBody> target_;
  VeduvezBattleFaction faction_;
  std::string targetFailure_;
  Phase phase_ = Phase::Ready;
  float age_ = 0, facing_ = 1;
  engine::Vec2 direction_{1, 0}, fist_, retractFrom_;
  float travel_ = 0, attackRange_ = 0, takeoffHeight_ = 0, riseDuration_ = 0.2f, flightAge_ = 0, landingAge_ = 0;
  float groundChestX_ = 0, swingArm_ = 0, swingElbow_ = 0, recoveryArm_ = 0, recoveryElbow_ = 0;
  bool landed_ = false, replacedForearm_ = false, previousRenderingOff_ = false;
  std::array<engine::RaycastHit, HitCapacity> hits_{};
};
