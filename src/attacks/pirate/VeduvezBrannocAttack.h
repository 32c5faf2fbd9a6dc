#pragma once
// The sling attack of the slingshot sniper "pirate_brannoc". Standing, the
// fighter raises a sling in the near hand and draws the cord back with the far
// hand for 0.65 s while aiming at the chosen enemy, then lets a fire-bird go
// (28 units per second, 25 units at most, 65 damage) and lowers both arms for
// 0.35 s. Balance and walking stay with the person controller: the attack
// drives only the four arm joints, from the aim, every physics step.
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/pirate/VeduvezArmDrive.h"

class VeduvezBrannocVisuals;
class VeduvezCharacterLayout;

class VeduvezBrannocAttack final : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Drawing = 1, Recovering = 2 };
  static constexpr int GripHand = 6, DrawHand = 4;
  static constexpr float RecoverySeconds = 0.35f;
  static constexpr pirate_arm::Spring ArmSpring{19, 2.4f};

  VeduvezBrannocAttack();
  ~VeduvezBrannocAttack() override;
  const char* TypeName() const override { return "VeduvezBrannocAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> characterLayout);

  bool IsBusy() const override { return phase != Phase::Ready; }
  bool ControlsPose() const override { return false; }
  bool CanStart() const override;
  std::string Status() const override;
  bool BattleCapable() const override;
  float BattleRange() const override { return maxRange; }
  std::string TargetFailureMessage() const override;
  bool ControlsArm(int index) const override { return IsBusy() && index >= 3 && index <= 6; }
  bool TryAttack(VeduvezBody& candidate) override;
  void CancelAttack() override;

  bool CanAct() const;
  Phase CurrentPhase() const { return phase; }
  float Age() const { return age; }
  bool Released() const { return released; }
  engine::Vec2 ReleaseDirection() const { return releaseDirection; }
  engine::Vec2 AimPoint() const { return aimPoint; }
  VeduvezBrannocVisuals* Visuals() const { return visuals.get(); }
  /// The unit direction from a grip toward the aim point, never behind the shooter.
  engine::Vec2 AimDirection(engine::Vec2 grip) const;
  /// The hand point of a forearm, by its drawn placement or its simulated pose.
  engine::Vec2 Palm(int index, bool rendered) const;
  /// The arm angle the drive wants for piece 3 + k now.
  float ArmTarget(int k) const;

  const float chargeSeconds = 0.65f, maxRange = 25, projectileSpeed = 28, hitDamage = 65;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  void CaptureAngles(std::array<float, 4>& angles) const;
  void DriveArms(float dt);
  void Fire();
  void Recover(bool fired);
  void Finish();
  bool ValidTarget(const VeduvezBody* candidate) const {
    return VeduvezCharacterAttackBase::ValidTarget(candidate, faction);
  }

  std::array<float, 4> startAngles{}, recoveryAngles{};
  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::Ref<VeduvezBody> target;
  VeduvezBattleFaction faction;
  std::unique_ptr<VeduvezBrannocVisuals> visuals;
  Phase phase = Phase::Ready;
  engine::Vec2 aimPoint{}, releaseDirection{};
  float age = 0, facing = 0;
  bool released = false;
  std::string targetFailure;
};
