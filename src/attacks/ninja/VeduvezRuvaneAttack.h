#pragma once
// The gaze-ignition fighter's special attack: he coils on the ground, leaps
// to a point above and short of his target, hangs there gathering his gaze
// (eye, seal, focus seals and a sight line), then casts from his near hand:
// the target's chest takes a burn and catches fire, and black flames stay on
// it while it burns. The cast pushes him back; he drops, lands and settles.
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"

class VeduvezCharacterLayout;
class VeduvezObsivaneVisuals;

/// The "ninja_ruvane" attack; world units, seconds, degrees.
class VeduvezRuvaneAttack : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Coil = 1, Rising = 2, Charging = 3, Release = 4, Recovering = 5 };
  static constexpr int Hand = 6;
  static constexpr float BurnSeconds = 3, RecoverySeconds = 0.7f, ReleaseSeconds = 0.2f, ApproachSeconds = 6;

  float coilSeconds = 0.24f, riseSeconds = 0.52f, chargeSeconds = 0.78f, approachSpeed = 26, attackSpacing = 1.8f,
        ignitionDamage = 70;

  VeduvezRuvaneAttack();
  ~VeduvezRuvaneAttack() override;
  const char* TypeName() const override { return "VeduvezRuvaneAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase_ != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override { return std::numeric_limits<float>::infinity(); }
  std::string TargetFailureMessage() const override;
  bool ControlsArm(int index) const override { return IsBusy() && (index == 5 || index == 6); }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  void FixedUpdate() override;
  void LateUpdate() override;
  // Focus loss and pause cancel a running attempt only: flames on an earlier target keep burning.
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  // Read by tests.
  Phase CurrentPhase() const { return phase_; }
  float Age() const { return age_; }
  bool Landed() const { return landed_; }
  engine::Vec2 Direction() const { return direction_; }
  VeduvezBody* Target() const { return target_.Get(); }
  VeduvezObsivaneVisuals& Visuals() const { return *visuals_; }
  float SampleJoint(int i) const;

 protected:
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool CanAct() const;
  bool Valid(const VeduvezBody* candidate) const { return ValidTarget(candidate, faction_); }
  engine::Vec2 TargetPosition() const;
  engine::Vec2 EyePosition(bool rendered) const;
  engine::Vec2 Palm(bool rendered) const;
  engine::Vec2 BackPosition() const;
  engine::Vec2 ApproachPoint() const;
  bool InAttackPosition() const;
  bool UpdateAim();
  void EnterPhase(Phase next);
  void Launch();
  void Fire(engine::Vec2 origin, engine::Vec2 castDirection);
  void Recover();
  void Finish();
  void DrivePose(engine::Vec2 velocity, float dt);
  float Pitch() const;
  float GravityShare() const;

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::unique_ptr<VeduvezObsivaneVisuals> visuals_;
  VeduvezPoseDriver driver_;
  engine::Ref<VeduvezBody> target_;
  VeduvezBattleFaction faction_;
  Phase phase_ = Phase::Ready;
  engine::Vec2 launchPoint_, aimPoint_, direction_{1, 0}, recoveryTravel_, eyeLocal_;
  float age_ = 0, facing_ = 1;
  bool landed_ = false;
  std::optional<std::string> targetFailure_;
};
