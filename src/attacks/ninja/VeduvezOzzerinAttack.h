#pragma once
// The lightning thrust of the ninja "ninja_ozzerin": lightning gathers in the
// near hand, the fighter hops up and forward, then thrusts itself palm first
// at the chosen person. The palm is swept as a small circle every step; the
// first thing it meets decides: an enemy is stabbed, staggered and thrown
// back; a crate, item or vehicle takes obstacle damage once and, broken, lets
// the thrust go on through; anything else stops it with a blocked burst.
#include <array>
#include <memory>
#include <unordered_set>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"

class VeduvezCharacterLayout;
class VeduvezSkarveilVisuals;

class VeduvezOzzerinAttack final : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Charging = 1, Rising = 2, Dashing = 3, Recovering = 4 };
  static constexpr int Hand = 6;
  static constexpr float ContactRadius = 0.24f, RecoverySeconds = 0.35f;
  static const std::array<float, 13> ChargePose, RisePose, DashPose, SettlePose;

  VeduvezOzzerinAttack();
  ~VeduvezOzzerinAttack() override;
  const char* TypeName() const override { return "VeduvezOzzerinAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool IsBusy() const override { return phase != Phase::Ready; }
  bool ControlsPose() const override { return IsBusy(); }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override;
  bool ControlsArm(int index) const override { return IsBusy() && (index == 5 || index == 6); }
  bool TryAttack(VeduvezBody& target) override;
  void CancelAttack() override;

  bool CanAct() const { return CanActWith({1, 5, 6}); }
  Phase CurrentPhase() const { return phase; }
  bool CloseAttack() const { return closeAttack; }
  bool Committed() const { return committed; }
  float StrikeBlend() const { return strikeBlend; }
  engine::Vec2 TipPosition() const;
  VeduvezSkarveilVisuals* Visuals() const { return visuals.get(); }
  const VeduvezPoseDriver& Driver() const { return driver; }

  const float chargeSeconds = 0.45f, riseSeconds = 0.35f, dashSpeed = 36, hitDamage = 110, obstacleDamage = 180;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool Sweep(engine::Vec2 delta, engine::Vec2 tip, bool includeBody);
  bool StrikeObstacle(const engine::RaycastHit& hit);
  /// A piece of a crate or item that is broken: its falling debris, which the thrust goes through.
  static bool Wreckage(const engine::Collider* collider);
  void StrikePerson(VeduvezBody& victim, int index, engine::Vec2 point);
  void Recover(bool blocked);
  void Finish();
  void EnterPhase(Phase next);
  float SampleJoint(int i) const;
  void Drive(engine::Vec2 velocity, float dt);
  engine::Vec2 AimDirection(engine::Vec2 delta) const;
  engine::Vec2 RenderedTipPosition() const;
  engine::Vec2 ChestPosition() const;
  engine::Vec2 TargetChest() const;

  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::Ref<VeduvezBody> target;
  VeduvezBattleFaction faction;
  std::unique_ptr<VeduvezSkarveilVisuals> visuals;
  Phase phase = Phase::Ready;
  float age = 0, blockedSeconds = 0, strikeBlend = 0;
  bool closeAttack = false, committed = false, previousTipValid = false;
  engine::Vec2 direction{1, 0}, previousTip{}, previousChest{}, recoveryTravel{};
  std::array<engine::RaycastHit, 128> hits{};
  std::unordered_set<uint32_t> struckObstacles;
  VeduvezPoseDriver driver;
};
