#pragma once
// The weather attack of the navigator "pirate_ystrel". Standing, the fighter
// raises a weather staff in the near hand toward a storm cloud that forms 2.6
// above the target and follows it; after 0.55 s of gathering three bolts fall
// 0.32 s apart, each straight down to the first solid thing under the cloud,
// striking every enemy body within 0.6 of that point once: people take a
// piercing 40 with an electrical stun and a push, crates, items and vehicles
// 60. Balance and walking stay with the person controller; only the near arm
// is driven. The cloud, the staff and the lightning are three effect objects.
#include <array>
#include <memory>
#include <span>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "attacks/pirate/VeduvezArmDrive.h"

class VeduvezLightningStrikeVisuals;
class VeduvezPyrrhelVisuals;
class VeduvezStormCloudVisuals;

enum class VeduvezYstrelPhase { Ready = 0, Charging = 1, Striking = 2, Recovering = 3 };

class VeduvezYstrelAttack final : public VeduvezPhasedAttack<VeduvezYstrelPhase> {
 public:
  static constexpr int Hand = 6, BoltCount = 3;
  static constexpr float RecoverySeconds = 0.4f, HoverHeight = 2.6f, CloudFollowSpeed = 5.5f, DropDistance = 7,
                         StrikeTailSeconds = 0.18f;
  static constexpr pirate_arm::Spring ArmSpring{16, 2};

  VeduvezYstrelAttack();
  ~VeduvezYstrelAttack() override;
  const char* TypeName() const override { return "VeduvezYstrelAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool ControlsPose() const override { return false; }
  std::string Status() const override;

  // Read by tests.
  int StrikesFired() const { return strikesFired; }
  engine::Vec2 CloudPoint() const { return cloudPoint; }
  engine::Vec2 StaffTip() const { return tactTip; }
  float ArmBlend() const { return armBlend; }
  /// Where a bolt from the cloud would end now.
  engine::Vec2 ResolveStrikePoint();
  /// A bolt's strike at S on the colliders found there, in that order: each enemy body once.
  void StrikeAt(engine::Vec2 S, std::span<engine::Collider* const> colliders);
  /// The hand point of the near forearm, by its drawn placement or its simulated pose.
  engine::Vec2 Palm(bool rendered) const;
  VeduvezStormCloudVisuals* Cloud() const { return cloud.get(); }
  VeduvezPyrrhelVisuals* Staff() const { return tact.get(); }
  VeduvezLightningStrikeVisuals* Lightning() const { return lightning.get(); }

  const float chargeSeconds = 0.55f, boltDamage = 40, boltInterval = 0.32f, strikeRadius = 0.6f,
              staggerSeconds = 0.6f, pushSpeed = 3;

 protected:
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnStart() override;
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  void FireBolt();
  bool StrikePerson(VeduvezBody& body, int index, engine::Vec2 point);
  void DriveArm(float dt);
  void Recover();
  void TickCloudCrackle(float dt);
  bool IgnoreBolt(const engine::Collider* collider) const;
  bool HasGround() const;

  std::array<engine::RaycastHit, 32> hits{};
  std::array<engine::Collider*, 48> overlaps{};
  std::unique_ptr<VeduvezStormCloudVisuals> cloud;
  std::unique_ptr<VeduvezPyrrhelVisuals> tact;
  std::unique_ptr<VeduvezLightningStrikeVisuals> lightning;
  engine::Vec2 cloudPoint{}, tactTip{};
  float boltTimer = 0, armBlend = 0, crackleClock = 0, recoveryArm = 0, recoveryElbow = 0;
  int strikesFired = 0;
};
