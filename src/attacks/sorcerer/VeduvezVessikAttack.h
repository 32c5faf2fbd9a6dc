#pragma once
// The blade volley and dive: the fighter with the conjured inverted spear
// crouches, leaps toward a hover point above the target, releases three flying
// cuts while somersaulting, then dives spear first at the target and lands.
// The body sweeps ahead of itself each step, so a ceiling or a wall met on the
// way is struck and ends the leap; the dive ends on its first hit.
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "attacks/VeduvezPoseDriver.h"
#include "attacks/sorcerer/VeduvezFlyingCuts.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

class VeduvezCharacterLayout;
class VeduvezVessikVisuals;

enum class VeduvezVessikPhase { Ready = 0, Coil = 1, Rising = 2, Volley = 3, Diving = 4, Recovering = 5 };

/// The "quorreth_vessik" attack; world units, seconds, degrees.
class VeduvezVessikAttack : public VeduvezPhasedAttack<VeduvezVessikPhase>, private VeduvezFlyingCuts::Host {
 public:
  static constexpr int Hand = 6;
  static constexpr float BladeLength = 1.4f, DiveBladeLength = 1.7f, RecoverySeconds = 0.58f;
  static constexpr engine::Vec2 CutSize{0.95f, 1.65f};

  float coilSeconds = 0.24f, riseSeconds = 0.46f, maxRange = 15, cutSpeed = 36, firstDamage = 24, secondDamage = 28,
        thirdDamage = 34, diveSpeed = 34, diveDamage = 52, obstacleDamage = 190, knockbackSpeed = 9;

  VeduvezVessikAttack();
  ~VeduvezVessikAttack() override;
  const char* TypeName() const override { return "VeduvezVessikAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  /// After landing, and also through the volley and the dive: the somersault passes just over the target's
  /// head and the dive runs into it, and a contact stagger there would end the attack before its dive.
  bool SuppressesCollisionDamage() const override;
  std::string Status() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  /// The spear: the near hand point, the blade's direction and its tip, drawn (for effects) or simulated.
  engine::Vec2 Palm(bool rendered) const;
  engine::Vec2 WeaponAxis(bool rendered) const;
  engine::Vec2 BladeTip(bool rendered) const;

  // Read by tests.
  int Released() const { return released_; }
  bool LeftGround() const { return leftGround_; }
  bool DiveCommitted() const { return diveCommitted_; }
  engine::Vec2 DiveDirection() const { return diveDirection_; }
  const VeduvezFlyingCuts& Cuts() const { return cuts_; }
  VeduvezVessikVisuals& Visuals() const { return *visuals_; }
  /// The joint angle the pose asks of piece i now (facing-right frame).
  float SampleJoint(int index) const;
  static VeduvezPoseDriver::Tuning DriveTuning();
  static VeduvezPoseDriver::Planting DrivePlanting();

 protected:
  float RefusalLimit() const override { return maxRange; }
  void OnStart() override;
  void OnCancelRunning() override { cuts_.Deactivate(); }
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  void ChangePhase(Phase next);
  void DrivePose(engine::Vec2 velocity, float dt);
  bool SweepBody(engine::Vec2 delta);
  bool SweepDive(engine::Vec2 from, engine::Vec2 to);
  void StrikeObstacle(engine::Collider& collider, engine::Vec2 point, engine::Vec2 direction, float damage);
  void LaunchCut(int index);
  void BeginDive();
  void Recover();
  void StepRising(float dt);
  void StepVolley(float dt);
  void StepDiving(float dt);
  void StepRecovering(float dt);
  float BladeBias() const;

  // The cuts' host.
  engine::QueryFilter CutFilter() const override { return Filter(); }
  const VeduvezBattleFaction& CutFaction() const override { return Faction(); }
  bool IgnoreCut(const engine::Collider* collider) const override { return Ignore(collider); }
  void CutObstacle(int index, engine::Collider& collider, engine::Vec2 point) override;
  void CutImpact(int index, engine::Vec2 point, engine::Vec2 direction) override;
  void CutShown(int index, engine::Vec2 point, engine::Vec2 direction) override;
  void CutEnded(int index) override;
  void PushCut(VeduvezBody& body, engine::Vec2 velocity) override { PushPerson(body, velocity); }
  bool CutIsPerson(const engine::Collider* collider) const override { return IsPerson(collider); }

  std::unique_ptr<VeduvezVessikVisuals> visuals_;
  VeduvezFlyingCuts cuts_;
  engine::Vec2 castOrigin_{}, diveDirection_{0, -1}, previousTip_{}, recoveryTravel_{}, bladeCommitDirection_{0, -1};
  float bladeCommitUntil_ = 0, launchY_ = 0;
  int released_ = 0;
  bool leftGround_ = false, diveCommitted_ = false, previousTipValid_ = false;
};
