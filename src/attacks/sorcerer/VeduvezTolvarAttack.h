#pragma once
// The summoner's special attack: a coil on firm ground, a spring up and
// forward, a hover while the hands form a seal, and then two summoned beasts
// sent at the target one after the other: a winged beast that flies straight
// through it from above the fighter's head and discharges thunder on its
// first contact, and the divine hound that leaps from the launch point along a
// low arc and bites. The fighter never touches the target; it drifts back and
// down, falls and lands while the beasts hunt, and the attack ends only once
// both have ended. The beasts are records moved along their paths inside the
// attack's step, testing the world with their own casts; nothing summoned is
// a scene object, so nothing outlives the attack.
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Collider;
}
class VeduvezTolvarVisuals;

enum class VeduvezTolvarPhase { Ready = 0, Coil = 1, Rising = 2, Seal = 3, Release = 4, Hunt = 5, Recovering = 6 };

/// The "quorreth_tolvar" attack; world units, seconds, degrees.
class VeduvezTolvarAttack : public VeduvezPhasedAttack<VeduvezTolvarPhase> {
 public:
  /// One summoned beast: where it flies and how far it has come.
  struct SummonFlight {
    engine::Vec2 Start, End, Point, Previous, Direction{1, 0};
    float Age = 0, Duration = 0;
    bool Active = false;
  };

  static constexpr int Hand = 6;
  static constexpr float RecoverySeconds = 0.58f;
  static constexpr float BirdRadius = 0.38f, HoundRadius = 0.3f, SplashRadius = 1.8f;

  float coilSeconds = 0.3f, riseSeconds = 0.45f, sealSeconds = 0.4f, maxRange = 17, thunderDamage = 68,
        houndDamage = 48, obstacleDamage = 130;

  VeduvezTolvarAttack();
  ~VeduvezTolvarAttack() override;
  const char* TypeName() const override { return "VeduvezTolvarAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  std::string Status() const override;
  bool SuppressesCollisionDamage() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  // Read by tests.
  const SummonFlight& Bird() const { return bird_; }
  const SummonFlight& Hound() const { return hound_; }
  VeduvezTolvarVisuals* Visuals() const { return visuals_.get(); }
  engine::Vec2 CastOrigin() const { return castOrigin_; }
  engine::Vec2 HoverPoint() const { return hoverPoint_; }
  float LandingAge() const { return landingAge_; }
  bool LeftGround() const { return leftGround_; }
  /// The wanted angle of a joint in the facing frame this step (the pose tables' blend).
  float SampleJoint(int i) const;
  /// The seven pose tables: Coil, Rise, Seal, Release, Guide, Settle, Land.
  static const std::array<std::array<float, 13>, 7>& PoseTables();

  /// A beast's strike on a collider as a contact would make it (tests stage strikes through it).
  void Strike(engine::Collider* collider, engine::Vec2 point, engine::Vec2 direction, float damage, bool thunder);
  /// The thunder at a contact: the direct strike and the splash around the beast.
  void ThunderImpact(engine::Collider* direct, engine::Vec2 contact, engine::Vec2 origin, engine::Vec2 direction);
  /// Starts the struck set of a new beast contact.
  void ClearStruck() { struck_.Clear(); }

 protected:
  float RefusalLimit() const override { return maxRange; }
  void OnStart() override;
  void OnCancelRunning() override { EndBeasts(); }
  void OnCancelIdle() override { EndBeasts(); }
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  // Phases and motion.
  bool UpdateAim();
  void Recover();
  bool HasLaunchSupport() const;
  engine::Vec2 CurrentLaunchPoint() const;
  engine::Vec2 ChargeVelocity() const;
  engine::Vec2 BirdOrigin(bool rendered) const;
  engine::Vec2 SealPoint() const;
  bool SupportUnderFeet() const;
  void DrivePose(engine::Vec2 velocity, float dt);
  void StepRecovering(float dt);

  // The beasts.
  void LaunchBird();
  void LaunchHound();
  void StepSummon(SummonFlight& flight, bool isHound, float dt);
  bool ResolveSummonOverlap(SummonFlight& flight, bool isHound);
  bool Candidate(const engine::Collider* collider) const;
  void ContactSummon(SummonFlight& flight, bool isHound, engine::Collider* collider, engine::Vec2 contact);
  void EndSummon(SummonFlight& flight, bool isHound);
  void EndBeasts();
  bool VisibleFrom(engine::Vec2 origin, engine::Vec2 point, const engine::Collider* destination);
  void Feedback(engine::Vec2 point, float strength) const;

  std::unique_ptr<VeduvezTolvarVisuals> visuals_;
  SummonFlight bird_, hound_;
  std::array<engine::RaycastHit, 128> sightHits_{};
  std::array<engine::Collider*, 128> overlaps_{};
  engine::Vec2 castOrigin_, hoverPoint_, recoveryTravel_;
  float landingAge_ = 0, echoClock_ = 0;
  bool leftGround_ = false;
};
