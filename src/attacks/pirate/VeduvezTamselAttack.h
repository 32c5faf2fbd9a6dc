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

#include "attacks/VeduvezAttackTemplate.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "person/VeduvezVonnelPerson.h"

class VeduvezCharacterLayout;
class VeduvezRubberPunchVisuals;

enum class VeduvezTamselPhase { Ready = 0, Charging = 1, Rising = 2, Swinging = 3, Extending = 4, Impact = 5, Retracting = 6, Recovering = 7 };

/// The "pirate_tamsel" attack; world units, seconds, degrees.
class VeduvezTamselAttack : public VeduvezPhasedAttack<VeduvezTamselPhase> {
 public:
  static constexpr int Hand = 6;
  static constexpr float FistRadius = 0.34f, ImpactSeconds = 0.075f, RetractSeconds = 0.3f, RecoverySeconds = 0.3f,
                         JumpHeight = 6.5f, RiseSeconds = 0.2f, SwingSeconds = 0.3f, LandingSeconds = 0.28f;
  static constexpr int HitCapacity = 96;

  float chargeSeconds = 0.35f, maxRange = 12, punchSpeed = 35, hitDamage = 80, knockbackSpeed = 10;

  VeduvezTamselAttack();
  ~VeduvezTamselAttack() override;
  const char* TypeName() const override { return "VeduvezTamselAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  std::string Status() const override;
  bool CanBattleTarget(const VeduvezBody* target) const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  float AttackRange() const { return attackRange_; }
  float RiseDuration() const { return riseDuration_; }
  engine::Vec2 FistPoint() const { return fist_; }
  float Travel() const { return travel_; }
  float GroundChestX() const { return groundChestX_; }
  bool ForearmReplaced() const { return replacedForearm_; }
  VeduvezRubberPunchVisuals& Visuals() const { return *visuals_; }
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
  float RefusalLimit() const override { return 5; }
  void OnStart() override;
  void OnCancelIdle() override { RestoreForearm(); }
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  engine::Vec2 TargetPosition() const;
  /// The offset from the palm to the target.
  engine::Vec2 AimOffset() const;
  void RefreshDirection(engine::Vec2 p);
  void TakeOff(const VeduvezVonnelPerson::Support& support);
  void Launch();
  void StepFist(float dt);
  bool Sweep(engine::Vec2 from, engine::Vec2 to, float radius, engine::RaycastHit& contact);
  void Contact(const engine::RaycastHit& hit);
  void BeginRetract();
  void BeginRecovery();
  void ReplaceForearm();
  void RestoreForearm();

  // The body drive.
  void DrivePose(float dt, bool supported, const VeduvezVonnelPerson::Support& support);
  void HoldStanding(float dt, const VeduvezVonnelPerson::Support& support);
  VeduvezPoseDriver::Tuning PhaseTuning() const;

  std::unique_ptr<VeduvezRubberPunchVisuals> visuals_;
  std::vector<float> targets_;
  engine::Vec2 fist_, retractFrom_;
  float travel_ = 0, attackRange_ = 0, takeoffHeight_ = 0, riseDuration_ = 0.2f, flightAge_ = 0, landingAge_ = 0;
  float groundChestX_ = 0, swingArm_ = 0, swingElbow_ = 0, recoveryArm_ = 0, recoveryElbow_ = 0;
  bool replacedForearm_ = false, previousRenderingOff_ = false;
  std::array<engine::RaycastHit, HitCapacity> punchHits_{};
};
