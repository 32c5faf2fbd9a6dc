#pragma once
// The slam-punch fighter's special attack: a charged leap and dash at a chosen
// enemy that ends with the fist smashed into the ground beside the target,
// hurting everyone around the impact. The fist sweeps the scene each step of
// the flight, breaking crates and items and striking vehicles in its way; a
// person struck in flight takes the main hit.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class VeduvezCharacterLayout;
class VeduvezTiwenImpactVisuals;
class VeduvezPart;

/// The "ninja_tiwen" attack; world units, seconds, degrees.
class VeduvezTiwenAttack : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Charging = 1, Rising = 2, Dashing = 3, Slamming = 4, Recovering = 5 };
  static constexpr int Hand = 6;
  static constexpr float ContactRadius = 0.3f, RecoverySeconds = 0.48f;

  /// One person caught by the slam: the piece that takes the injury, the point, the distance from the slam.
  struct ImpactContact {
    engine::Ref<VeduvezBody> Body;
    int PartIndex = -1;
    engine::Vec2 Point;
    float Distance = 0;
  };

  float chargeSeconds = 0.38f, riseSeconds = 0.35f, slamSeconds = 0.14f, dashSpeed = 30, mainDamage = 120,
        splashDamage = 35, obstacleDamage = 240, primaryRadius = 1.25f, shockRadius = 2.4f;

  VeduvezTiwenAttack();
  ~VeduvezTiwenAttack() override;
  const char* TypeName() const override { return "VeduvezTiwenAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase_ != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override { return std::numeric_limits<float>::infinity(); }
  std::string TargetFailureMessage() const override {
    return "特殊攻击 · 需保持可行动且出拳手臂完整，选择其他存活敌方人物";
  }
  bool ControlsArm(int index) const override { return IsBusy() && (index == 5 || index == 6); }
  bool TryAttack(VeduvezBody& candidate) override;
  void CancelAttack() override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  Phase CurrentPhase() const { return phase_; }
  float Age() const { return age_; }
  bool CloseAttack() const { return closeAttack_; }
  bool Committed() const { return committed_; }
  bool ImpactDone() const { return impactDone_; }
  engine::Vec2 SlamPoint() const { return slamPoint_; }
  engine::Vec2 Direction() const { return direction_; }
  float StrikeBlend() const { return strikeBlend_; }
  VeduvezBody* Target() const { return target_.Get(); }
  VeduvezTiwenImpactVisuals& Visuals() const { return *visuals_; }
  float SampleJoint(int i) const;

  /// The slam's damage, once per slam.
  void ResolveImpact();
  /// A slam staged at a point, as if the fist had come down there (tests).
  void ResolveImpactAt(engine::Vec2 slamPoint) {
    slamPoint_ = slamPoint;
    ResolveImpact();
  }

 protected:
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool CanAct() const;
  bool Valid(const VeduvezBody* candidate) const { return ValidTarget(candidate, faction_); }
  engine::Vec2 TargetPosition() const;
  engine::Vec2 FistPosition() const;
  engine::Vec2 RenderedFistPosition() const;
  engine::Vec2 AimDirection(engine::Vec2 delta) const;
  bool HasLaunchSupport() const;
  engine::Vec2 ChargeVelocity() const;
  void EnterPhase(Phase next);
  void Recover(bool blocked);
  void Finish();
  void DrivePose(engine::Vec2 velocity, float dt);
  void SampleBlend(float dt);

  // Meeting the world.
  bool Sweep(engine::Vec2 delta, engine::Vec2 fist, bool includeBody);
  bool StrikeObstacle(const engine::RaycastHit& hit);
  void BeginSlam(engine::Vec2 point);
  bool FindGround(engine::Vec2 point, engine::RaycastHit& ground);
  void SetImpactSupport(engine::Collider* support, engine::Vec2 supportPoint);
  bool UsableImpactPart(const VeduvezBody* body, const VeduvezPart* part) const;
  bool ClearImpactPath(engine::Vec2 point, const VeduvezBody* victim);
  void ApplyPersonDamage(const ImpactContact& contact, bool primary);
  void PushImpactProps(engine::Vec2 center, int count);
  void ArrayClearOverlaps();

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  std::unique_ptr<VeduvezTiwenImpactVisuals> visuals_;
  VeduvezPoseDriver driver_;
  engine::Ref<VeduvezBody> target_, directBody_;
  VeduvezBattleFaction faction_;
  Phase phase_ = Phase::Ready;
  float age_ = 0, facing_ = 1, blockedSeconds_ = 0, strikeBlend_ = 0;
  engine::Vec2 direction_{1, 0}, previousFist_, previousChest_, directPoint_, slamPoint_, recoveryTravel_;
  int directPart_ = -1;
  bool closeAttack_ = false, committed_ = false, previousFistValid_ = false, impactDone_ = false;

  std::array<engine::RaycastHit, 128> hits_{};
  std::array<engine::RaycastHit, 32> groundHits_{};
  std::array<engine::Collider*, 256> overlaps_{};
  std::unordered_set<uint32_t> struckObstacles_;
  std::unordered_map<uint32_t, ImpactContact> impactContacts_;
};
