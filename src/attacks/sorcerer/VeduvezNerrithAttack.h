#pragma once
// The energy-sphere fighter's special attack: he crouches on his ground,
// springs up and floats backwards into the air, hovers while he gathers energy
// in his near hand, and throws a sphere that flies straight through the scene.
// The sphere passes through every enemy person it touches, striking each once
// (a blast, a stagger and a knock-back), and the first obstacle stops it; crates,
// items and vehicles take its energy. He then drifts back, falls and lands.
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
class VeduvezNerrithVisuals;

enum class VeduvezNerrithPhase { Ready = 0, Coil = 1, Rising = 2, Charging = 3, Release = 4, Recovering = 5 };

/// The "quorreth_nerrith" attack; world units, seconds, degrees.
class VeduvezNerrithAttack : public VeduvezPhasedAttack<VeduvezNerrithPhase> {
 public:
  static constexpr int Hand = 6;
  static constexpr float Radius = 0.55f, ReleaseSeconds = 0.18f, RecoverySeconds = 0.65f;

  float coilSeconds = 0.22f, riseSeconds = 0.48f, chargeSeconds = 0.85f, maxRange = 24, flightSpeed = 28,
        hitDamage = 120, obstacleDamage = 240, knockbackSpeed = 10, staggerSeconds = 0.9f;

  VeduvezNerrithAttack();
  ~VeduvezNerrithAttack() override;
  const char* TypeName() const override { return "VeduvezNerrithAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  std::string Status() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  /// The pose tables, by name, 13 angles each.
  enum class Pose { Coil, Rise, Gather, Compress, Release, Settle };
  static const std::array<float, 13>& PoseTable(Pose pose);
  /// The driver's constants of this fighter.
  static VeduvezPoseDriver::Tuning DriveTuning();
  static VeduvezPoseDriver::Planting DrivePlanting();
  /// The joint target of piece i in the current phase and age.
  float SampleJoint(int i) const;

  // Read by tests.
  bool ProjectileActive() const { return projectileActive_; }
  engine::Vec2 ProjectilePoint() const { return projectilePoint_; }
  float Travelled() const { return travelled_; }
  VeduvezNerrithVisuals* Visuals() const { return visuals_.get(); }
  /// The hand point of piece 6, drawn or simulated.
  engine::Vec2 Palm(bool rendered) const;

 protected:
  void OnStart() override;
  float RefusalLimit() const override { return maxRange; }
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool Planting() const;
  void DrivePose(engine::Vec2 velocity, float dt);
  float GravityShare() const;
  float AimAngle() const;
  bool UpdateAim();
  void Recover();
  void Launch();
  void TickAfterimage(float dt);
  bool BodyClear(engine::Vec2 velocity, float dt);

  // The sphere.
  void StepProjectile(float dt);
  bool Sweep(float distance);
  bool ResolveInitialOverlap();
  void StrikePerson(VeduvezBody& body, int piece, engine::Vec2 point);
  void StrikeObstacle(engine::Collider& collider, engine::Vec2 point);
  void EndProjectile(engine::Vec2 point, bool impact);

  std::unique_ptr<VeduvezNerrithVisuals> visuals_;
  std::array<engine::Collider*, 128> overlaps_{};
  engine::Vec2 recoveryTravel_{}, projectilePoint_{}, previousProjectilePoint_{};
  float afterimageClock_ = 0, projectileAge_ = 0, travelled_ = 0;
  bool projectileActive_ = false;
};
