#pragma once
// The kicking fighter's special attack: a short crouch, a spring up and
// forward, a turn in the air, then a dash foot first at the target on a path
// that bends toward it. A foot that meets an enemy person kicks it hard and
// throws it forward; the fighter then spins in place and kicks every other
// enemy near the kick point once; anything else in the dash's way ends it
// (crates, items and vehicles take damage and a push). The legs, pelvis and
// arms follow computed poses by joint torques; the whole body moves by one
// shared velocity.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "attacks/VeduvezAttackTemplate.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}
class VeduvezCharacterLayout;
class VeduvezVeddrinVisuals;

enum class VeduvezVeddrinPhase { Ready = 0, Charging = 1, Rising = 2, Aerial = 3, Dashing = 4, Spinning = 5, Recovering = 6 };

/// The "pirate_veddrin" attack; world units, seconds, degrees.
class VeduvezVeddrinAttack : public VeduvezPhasedAttack<VeduvezVeddrinPhase> {
 public:
  static constexpr int Chest = 1, Hips = 2, FarThigh = 7, FarShin = 8, FarFoot = 9, NearThigh = 10, NearShin = 11,
                       NearFoot = 12;
  static constexpr float FootRadius = 0.28f, SpinRadius = 2.15f, RiseSeconds = 0.44f, AerialSeconds = 0.26f,
                         SpinDelay = 0.11f, SpinSeconds = 0.52f, RecoverySeconds = 0.72f;
  static constexpr int HitCapacity = 128, OverlapCapacity = 128;

  float chargeSeconds = 0.32f, maxRange = 12, dashSpeed = 30, kickDamage = 100, spinDamage = 42, obstacleDamage = 175,
        kickStagger = 0.72f, spinStagger = 0.3f;

  VeduvezVeddrinAttack();
  ~VeduvezVeddrinAttack() override;
  const char* TypeName() const override { return "VeduvezVeddrinAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool SuppressesCollisionDamage() const override { return IsBusy(); }
  std::string Status() const override;
  bool CanBattleTarget(const VeduvezBody* target) const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  float AttackRange() const { return attackRange_; }
  float DashDuration() const { return dashDuration_; }
  bool Committed() const { return committed_; }
  bool SpinResolved() const { return spinResolved_; }
  engine::Vec2 SpinPoint() const { return spinPoint_; }
  int LeadThigh() const { return leadThigh_; }
  int LeadFoot() const { return leadFoot_; }
  int SupportFoot() const { return supportFoot_; }
  VeduvezVeddrinVisuals& Visuals() const { return *visuals_; }
  /// The centre of a piece's collider box, 0.1 ahead in the facing direction (the chest without one).
  engine::Vec2 FootPosition(int piece) const;
  /// The dash direction toward an offset: nearly level (its rise limited to −0.65..0.55 before normalising).
  engine::Vec2 AimDirection(engine::Vec2 offset) const;
  /// The near leg leads when true, the far leg when false.
  void SelectLeg(bool near);
  /// The target angle of a piece relative to its parent, facing right.
  float SampleJoint(int piece) const;
  /// The spin kick around the kick point, once per spin (tests may stage it).
  void ResolveSpin();

 protected:
  float RefusalLimit() const override { return 3.5f; }
  bool AfterFacing() override { return BattleCapable(); }
  void OnStart() override;
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool DriveBodyVelocity(engine::Vec2 velocity, float response, float dt, bool immediate);
  void StepDash(float dt);
  bool Sweep(engine::Vec2 from, engine::Vec2 to, engine::Vec2 motion);
  bool ApplyKick(VeduvezBody& body, int piece, engine::Vec2 point, bool primary);
  void StrikeObstacle(const engine::RaycastHit& hit);
  void StepSpin(float dt);
  void Recover();
  engine::Vec2 TargetPosition() const;

  // The joint drive.
  void DriveLegs(float dt);
  void DriveJoint(int piece, float angle, float dt);
  VeduvezPoseDriver::Tuning PhaseTuning() const;
  int SlotOf(int piece) const;

  std::unique_ptr<VeduvezVeddrinVisuals> visuals_;
  std::vector<float> targets_;
  int leadThigh_ = NearThigh, leadShin_ = NearShin, leadFoot_ = NearFoot;
  int supportThigh_ = FarThigh, supportShin_ = FarShin, supportFoot_ = FarFoot;
  engine::Vec2 previousFoot_, spinPoint_;
  bool previousFootValid_ = false, committed_ = false, spinResolved_ = false;
  float attackRange_ = 0, dashDuration_ = 0;
  std::array<engine::Collider*, OverlapCapacity> overlaps_{};
};
