#pragma once
// The dash attack of two ninja fighters: energy gathers in the near hand, the
// fighter springs off the ground (or, close to the target, dashes at once),
// flies homing at the chosen person and strikes with the hand. The strike
// injures the piece it meets, throws the person back and staggers it; crates,
// items, vehicles and loose objects in the way are shoved and damaged once;
// a wall or the ground stops the dash. A short recovery, then the shared
// cooldown. Two variants: the spinning orb (Pellan) and the lightning hand
// (Dunmere), which stuns with electricity and may run along the ground.
#include <array>
#include <memory>
#include <unordered_set>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/VeduvezPoseDriver.h"

class VeduvezCharacterLayout;
class VeduvezLightningStrikeVisuals;
class VeduvezPellucorVisuals;

class VeduvezDashAttack : public VeduvezCharacterAttackBase {
 public:
  enum class Phase { Ready = 0, Charging = 1, Rising = 2, Flying = 3, Recovering = 4 };
  static constexpr int Hand = 6;

  VeduvezDashAttack();
  ~VeduvezDashAttack() override;
  const char* TypeName() const override { return "VeduvezDashAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);
  virtual bool UsesLightning() const { return false; }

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
  float Age() const { return age; }
  bool CloseAttack() const { return closeAttack; }
  bool GroundDash() const { return groundDash; }
  bool FinalApproach() const { return finalApproach; }
  float StrikeBlend() const { return strikeBlend; }
  engine::Vec2 Direction() const { return direction; }
  /// The orb (or lightning) centre from the forearm's simulated pose.
  engine::Vec2 OrbPosition() const;
  float OrbRadius() const { return UsesLightning() ? 0.24f : 0.42f; }
  float RecoverySeconds() const { return UsesLightning() ? 0.62f : 0.52f; }
  const VeduvezPoseDriver& Driver() const { return driver; }
  VeduvezPellucorVisuals* OrbVisuals() const { return visuals.get(); }
  VeduvezLightningStrikeVisuals* LightningVisuals() const { return lightning.get(); }

  // Tuning (the orb variant's; Initialize sets the lightning variant's).
  float chargeSeconds = 0.52f, riseSeconds = 0.42f, flightSpeed = 32, flightSeconds = 6, turnDegreesPerSecond = 200,
        hitDamage = 95, obstacleDamage = 360, knockbackSpeed = 14, fractureDamageShare = 0.45f;

  static const std::array<float, 13> CoilPose, PreloadPose, PushOffPose, FlightPose, SettlePose, LightningCoil,
      LightningPreload, LightningPushOff, LightningFlight, LightningSettle;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  bool ClearCloseApproach(engine::Vec2 offset);
  bool SweepOrb(engine::Vec2 from, engine::Vec2 to);
  bool SweepBody(engine::Vec2 delta);
  bool StrikeObstacle(const engine::RaycastHit& hit);
  void InjureContact(VeduvezBody& person, int index, engine::Vec2 point);
  void Recover(engine::Vec2 point, bool impact, bool blocked);
  void ShowImpact(engine::Vec2 point, float strength);
  void HideHand();
  void Finish();
  void EnterMotionPhase(Phase next);
  float SampleJoint(int i) const;
  void AdvanceStrikeBlend(float dt);
  void Drive(engine::Vec2 velocity, float dt);
  bool AllowSettling() const;
  engine::Vec2 RenderedOrbPosition() const;
  engine::Vec2 ChestPosition() const;

  std::shared_ptr<const VeduvezCharacterLayout> layout;
  engine::Ref<VeduvezBody> target;
  VeduvezBattleFaction faction;
  Phase phase = Phase::Ready;
  float age = 0, flightAge = 0, blockedSeconds = 0, slowedUntil = 0, strikeBlend = 0;
  bool closeAttack = false, groundDash = false, finalApproach = false, previousOrbValid = false, recoveryBlocked = false,
       recoveryHit = false;
  engine::Vec2 direction{1, 0}, previousOrb{}, previousChest{}, recoveryTravel{};
  std::array<engine::RaycastHit, 128> hits{};
  std::unordered_set<uint32_t> struckObstacles;
  std::unique_ptr<VeduvezPellucorVisuals> visuals;
  std::unique_ptr<VeduvezLightningStrikeVisuals> lightning;
  VeduvezPoseDriver driver;
};

/// "ninja_pellan": the spinning orb.
class VeduvezPellanAttack final : public VeduvezDashAttack {
 public:
  const char* TypeName() const override { return "VeduvezPellanAttack"; }
};

/// "ninja_dunmere": the lightning hand.
class VeduvezDunmereAttack final : public VeduvezDashAttack {
 public:
  const char* TypeName() const override { return "VeduvezDunmereAttack"; }
  bool UsesLightning() const override { return true; }
};
