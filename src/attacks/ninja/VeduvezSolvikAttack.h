#pragma once
// The sand fighter's special attack: he sinks into a crouch, springs up, flies
// to a point above and in front of his target, gathers sand poured from the
// gourd on his back, throws a homing sand mist at the target, raises a sand
// wave from his take-off spot that runs along the ground into it, spreads his
// arms and drops back down. The mist and the wave are projectiles he moves
// himself each physics step; the pose of every phase comes from its tables.
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class VeduvezCharacterLayout;
class VeduvezSandVisuals;

/// The "ninja_solvik" attack; world units, seconds, degrees.
class VeduvezSolvikAttack : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Coil = 1, Rising = 2, Charging = 3, Mist = 4, Wave = 5, Release = 6, Recovering = 7 };
  static constexpr int Hand = 6, FarHand = 4;
  static constexpr float MistRadius = 0.68f, WaveWidth = 1.2f, RecoverySeconds = 0.65f, ReleaseSeconds = 0.26f,
                         ApproachSeconds = 6;

  float coilSeconds = 0.24f, riseSeconds = 0.56f, chargeSeconds = 0.95f, maxRange = 18, approachSpeed = 24,
        attackSpacing = 2.4f, mistSpeed = 25, waveSpeed = 20, mistDamage = 15, waveDamage = 70;

  VeduvezSolvikAttack();
  ~VeduvezSolvikAttack() override;
  const char* TypeName() const override { return "VeduvezSolvikAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase_ != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override { return std::numeric_limits<float>::infinity(); }
  std::string TargetFailureMessage() const override;
  bool ControlsArm(int index) const override { return IsBusy() && index >= 3 && index <= 6; }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  Phase CurrentPhase() const { return phase_; }
  float Age() const { return age_; }
  bool MistActive() const { return mistActive_; }
  bool WaveActive() const { return waveActive_; }
  engine::Vec2 MistPoint() const { return mistPoint_; }
  engine::Vec2 WaveBase() const { return waveBase_; }
  float WaveHeight() const { return waveHeight_; }
  float AttackRange() const { return attackRange_; }
  float MistDuration() const { return mistDuration_; }
  float WaveDuration() const { return waveDuration_; }
  bool Landed() const { return landed_; }
  VeduvezBody* Target() const { return target_.Get(); }
  VeduvezSandVisuals& Visuals() const { return *visuals_; }
  const VeduvezPoseDriver& Driver() const { return driver_; }
  /// The joint target of piece i in this phase (the pose tables and formulas).
  float SampleJoint(int i) const;
  static const std::array<float, 13>& PoseTable(Phase phase, int which);

 protected:
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool CanAct() const;
  bool Valid(const VeduvezBody* candidate) const { return ValidTarget(candidate, faction_); }
  bool UpdateAim();
  bool HasLaunchSupport() const;
  engine::Vec2 CurrentLaunchPoint() const;
  engine::Vec2 ApproachPoint() const;
  bool InAttackPosition() const;
  engine::Vec2 Palm(int index, bool rendered) const;
  engine::Vec2 GourdMouth() const;
  void EnterPhase(Phase next);
  void TickAfterimage(float dt);
  bool SweepBody(engine::Vec2 delta);
  void Recover();
  void Finish();
  void BeginRelease();
  void DrivePose(engine::Vec2 velocity, float dt);
  float AimTilt() const;
  float GravityShare() const;

  // The strikes.
  void ReleaseMist();
  void StepMist(float dt);
  void StopMist(engine::Vec2 point, bool impact);
  void BeginWave();
  void StepWave(float dt);
  void EndWave(engine::Vec2 point, bool impact);
  bool FindGround(engine::Vec2 sample, engine::RaycastHit& ground);
  bool NearestContact(int count, bool wave, engine::RaycastHit& contact) const;
  void Strike(const engine::RaycastHit& hit, bool wave, engine::Vec2 direction);

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::unique_ptr<VeduvezSandVisuals> visuals_;
  VeduvezPoseDriver driver_;
  engine::Ref<VeduvezBody> target_;
  VeduvezBattleFaction faction_;
  engine::Ref<engine::Collider> launchSupport_;
  std::array<engine::RaycastHit, 96> hits_{};
  std::array<engine::RaycastHit, 32> groundHits_{};

  Phase phase_ = Phase::Ready;
  float age_ = 0, facing_ = 1, attackRange_ = 0, mistDuration_ = 0, waveDuration_ = 0, afterimageClock_ = 0;
  engine::Vec2 aimPoint_, launchPoint_, recoveryTravel_;
  bool landed_ = false;
  std::optional<std::string> targetFailure_;

  engine::Vec2 mistPoint_, mistDirection_{1, 0}, waveBase_;
  float mistTravel_ = 0, mistAge_ = 0, waveTravel_ = 0, waveHeight_ = 0, waveAge_ = 0;
  bool mistActive_ = false, waveActive_ = false;
};
