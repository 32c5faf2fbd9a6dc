#pragma once
// The flying slash volley: the fighter crouches, jumps, flies to a point 5.5
// short of the target and 3.5 above it (or throws straight from the jump when
// the target is near), throws three flying cuts from alternating hands, drops
// and lands. The body is pushed toward ten pose tables by springs; in flight a
// uniform acceleration carries it and cancels gravity.
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "attacks/VeduvezAttackTemplate.h"
#include "attacks/VeduvezPoseDriver.h"
#include "attacks/sorcerer/VeduvezFlyingCuts.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "person/VeduvezVonnelPerson.h"

class VeduvezCharacterLayout;
class VeduvezGarruthVisuals;

enum class VeduvezGarruthPhase { Ready = 0, Charging = 1, Rising = 2, Flying = 3, Volley = 4, Falling = 5, Landing = 6 };

/// The "quorreth_garruth" attack; world units, seconds, degrees.
class VeduvezGarruthAttack : public VeduvezPhasedAttack<VeduvezGarruthPhase>, private VeduvezFlyingCuts::Host {
 public:
  static constexpr int Hand = 6;
  static constexpr float RecoverySeconds = 0.46f, FlightAcceleration = 70;
  static constexpr engine::Vec2 CutSize{0.85f, 1.6f};

  float chargeSeconds = 0.48f, flightSpeed = 32, attackDistance = 8, cutSpeed = 40, firstDamage = 22, secondDamage = 26,
        finalDamage = 42;

  VeduvezGarruthAttack();
  ~VeduvezGarruthAttack() override;
  const char* TypeName() const override { return "VeduvezGarruthAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  bool SuppressesCollisionDamage() const override { return CurrentPhase() == Phase::Landing; }
  std::string Status() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  /// The hovering point of the flight: 5.5 short of the target and 3.5 above it.
  engine::Vec2 ApproachPoint() const { return aimPoint_ + engine::Vec2(-5.5f * facing_, 3.5f); }

  // Read by tests.
  int Released() const { return released_; }
  bool FlightVolley() const { return flightVolley_; }
  engine::Vec2 FlightVelocity() const { return flightVelocity_; }
  engine::Vec2 VolleyAnchor() const { return volleyAnchor_; }
  const VeduvezFlyingCuts& Cuts() const { return cuts_; }
  VeduvezGarruthVisuals& Visuals() const { return *visuals_; }
  /// The joint angle the pose asks of piece i now (facing-right frame).
  float SampleJoint(int index) const;
  /// The chest's flight lean for the flight law's vertical speed: 38° forward level, less climbing, more diving.
  static float FlightLean(float verticalSpeed);

 protected:
  void OnStart() override;
  void OnCancelRunning() override { cuts_.Deactivate(); }
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  // The phases.
  bool HasRequiredBody() const;
  void ChangePhase(Phase next);
  void SetSupport(const VeduvezVonnelPerson::Support& support);
  bool FeetSupported(VeduvezVonnelPerson::Support& support) const;
  void TickMotion(float dt);
  void AirCheck();
  void Takeoff();
  void BeginFlight();
  void TickFlight(float dt);
  void SetFlightAcceleration(engine::Vec2 desired, engine::Vec2 current, float dt, float limit);
  void HoldVolleyPosition(float dt);
  float FlightClearance(engine::Vec2 direction, float distance);
  engine::Vec2 MeanVelocity() const;
  engine::Vec2 Palm(int forearm, bool rendered) const;
  void Launch(int index);
  void Recover();

  // The pose drive.
  void InitializeMotion();
  void BeginMotion(const VeduvezVonnelPerson::Support& support);
  static VeduvezPoseDriver::Tuning DriveTuning();
  void DriveBody(float dt);
  void PlantPose(engine::Vec2 surface);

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

  std::unique_ptr<VeduvezGarruthVisuals> visuals_;
  VeduvezFlyingCuts cuts_;
  float airAge_ = 0, takeoffY_ = 0, flightBestDistance_ = 0, flightStall_ = 0;
  int released_ = 0;
  engine::Vec2 flightVelocity_{}, flightAcceleration_{}, volleyAnchor_{}, supportLocal_{}, plantedOffset_{};
  engine::Ref<engine::Collider> castSupport_;
  bool flightVolley_ = false, jumped_ = false, leftGround_ = false;

  std::array<engine::RaycastHit, 96> flightHits_{};
  // Pose drive state beside the driver's joints: targets moved onto the ground, last step's offsets.
  std::vector<engine::Vec2> posePoints_, poseOffsets_, accelerations_;
  std::vector<float> jointTargets_;
};
