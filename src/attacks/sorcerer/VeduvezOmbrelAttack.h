#pragma once
// Ombrel's spirit summon: the fighter plants its feet over a seal and gathers
// cursed energy, leaps, opens its arms and hurls a summoned spirit from behind
// its back along the line to the target. The spirit is only a mouth point
// with a bite radius: it flies straight, seizes the first living enemy it
// touches, tears at the seized piece three times and flings the person away,
// or strikes whatever else it meets first and vanishes. Meanwhile the fighter
// hovers, falls, lands and settles, its whole body driven through eleven
// poses. The spirit lives only inside a running attack: any end of the attack
// (its finish, a cancel, the fighter's death, the component's destruction)
// ends its flight or bite and hides its head.
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}
class VeduvezBody;
class VeduvezCharacterLayout;
class VeduvezOmbrelVisuals;
class VeduvezPart;

enum class VeduvezOmbrelPhase { Ready = 0, Charging = 1, Rising = 2, Casting = 3, Manifest = 4, Biting = 5, Recovering = 6 };

/// The "quorreth_ombrel" attack; world units, seconds of scaled game time, degrees.
class VeduvezOmbrelAttack : public VeduvezPhasedAttack<VeduvezOmbrelPhase> {
 public:
  static constexpr int Hand = 6, TearCount = 3;
  static constexpr float BiteRadius = 0.9f, BiteSeconds = 0.8f, TearInterval = 0.26f, LandSeconds = 0.5f;

  float chargeSeconds = 0.82f, riseSeconds = 0.52f, castSeconds = 0.58f, maxRange = 14, lungeSpeed = 18,
        biteDamage = 110, tearDamage = 20, obstacleDamage = 160, biteStagger = 0.3f, gripStagger = 0.55f,
        flingSpeed = 9;

  VeduvezOmbrelAttack();
  ~VeduvezOmbrelAttack() override;
  const char* TypeName() const override { return "VeduvezOmbrelAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  std::string Status() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  /// The eleven pose tables (13 joint angles each, facing right).
  enum class Pose { Coil, Preload, PushOff, Arc, Open, Windup, Release, Hover, Fall, Land, Settle };
  static const std::array<float, 13>& PoseTable(Pose pose);
  /// The wanted joint angle of piece i now (0 past the thirteenth).
  float SampleJoint(int i) const;
  /// The drive's constants; `release`: the quicker smoothing of the cast's last part.
  static const VeduvezPoseDriver::Tuning& DriveTuning(bool release);

  // Read by tests.
  VeduvezOmbrelVisuals& Visuals() const { return *visuals_; }
  VeduvezBody* BiteTarget() const { return biteTarget_.Get(); }
  int BitePartIndex() const { return bitePartIndex_; }
  int Tears() const { return tears_; }
  bool LungeActive() const { return lungeActive_; }
  bool BiteActive() const { return biteActive_; }
  engine::Vec2 MouthPoint() const { return mouthPoint_; }
  float Travelled() const { return travelled_; }
  float AttackRange() const { return attackRange_; }
  float BiteAge() const { return biteAge_; }
  float LandAge() const { return landAge_; }
  /// The point behind the back the spirit is cast from.
  engine::Vec2 BackPoint() const;
  /// The palm of a forearm, drawn or simulated.
  engine::Vec2 Palm(int index, bool rendered) const;
  engine::Vec2 ChargeVelocity() const;
  bool HasLaunchSupport() const;

 protected:
  void OnStart() override;
  float RefusalLimit() const override { return maxRange; }
  void OnCancelRunning() override;
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  // The phase loop.
  bool RefreshAim();
  void Recover();
  void Launch();
  void DrivePose(engine::Vec2 velocity, float dt);

  // The spirit.
  void StepLunge(float dt);
  bool SweepBite(float distance);
  bool ResolveInitialOverlap();
  bool Bitable(const VeduvezBody* body, const VeduvezPart* part) const;
  void StrikeObstacle(engine::Collider* collider, engine::Vec2 point);
  void BeginBite(VeduvezBody& body, const VeduvezPart* part, engine::Vec2 point);
  void StepBite(float dt);
  bool ValidBitePart() const;
  bool InjureAt(float damage, float stagger, bool pull);
  void EndBite(bool fling);
  void EndLunge(engine::Vec2 point, bool impact);

  std::unique_ptr<VeduvezOmbrelVisuals> visuals_;
  engine::Ref<VeduvezBody> biteTarget_;
  float biteAge_ = 0, landAge_ = 0, travelled_ = 0, attackRange_ = 0;
  int tears_ = 0, bitePartIndex_ = -1;
  engine::Vec2 mouthPoint_{}, previousMouthPoint_{}, bitePoint_{}, recoveryTravel_{};
  bool lungeActive_ = false, biteActive_ = false;

  std::array<engine::RaycastHit, 128> hits_{};
  std::array<engine::Collider*, 64> overlaps_{};
};
