#pragma once
// Kestrin's leaping homing punch: the fighter crouches and gathers energy in
// its near fist, leaps in a steep arc toward the target, turns the leap into a
// fast flight that steers the fist at the target, and ends it in a straight
// punch. The punch stops at the first thing in its path: a living enemy takes
// one heavy blunt injury, a stagger and a knock-back; anything else simply
// stops the fighter; friends in a battle are passed through. The fighter then
// follows through, falls, lands and recovers. Every piece of the body is
// posed by the attack (the shared pose driver with this attack's tables).
#include <array>
#include <memory>
#include <string>

#include "attacks/VeduvezAttackTemplate.h"
#include "engine/core/Math.h"

class VeduvezKestrinVisuals;

enum class VeduvezKestrinPhase {
  Ready = 0,
  Charging = 1,
  Rising = 2,
  Flying = 3,
  Striking = 4,
  FollowThrough = 5,
  Falling = 6,
  Recovering = 7
};

/// The "quorreth_kestrin" attack; world units, seconds of scaled game time, degrees.
class VeduvezKestrinAttack : public VeduvezPhasedAttack<VeduvezKestrinPhase> {
 public:
  static constexpr int Hand = 6;
  static constexpr float ChargeSeconds = 0.5f, RiseSeconds = 0.42f, StrikeSeconds = 0.46f,
                         FollowThroughSeconds = 0.24f, LandSeconds = 0.6f, HitRadius = 0.92f;
  /// The flight's stall watch: progress counts after this grace, and this long without it ends the flight.
  static constexpr float StallGrace = 0.3f, StallSeconds = 0.65f;

  float hitDamage = 86, hitStagger = 0.55f, leapHeight = 4.2f, leapSpeed = 5.2f, flightSpeed = 38,
        turnDegreesPerSecond = 220, effectScale = 1.25f;

  VeduvezKestrinAttack();
  ~VeduvezKestrinAttack() override;
  const char* TypeName() const override { return "VeduvezKestrinAttack"; }

  void Initialize(VeduvezBody& owner, std::shared_ptr<const VeduvezCharacterLayout> layout);

  std::string Status() const override;

  void FixedUpdate() override;
  void LateUpdate() override;

  /// The fist: the near forearm's hand point, drawn (for the effects) or simulated (for the physics).
  engine::Vec2 PunchPoint(bool rendered) const;
  /// The launch support's velocity at the support point (zero without a moving support).
  engine::Vec2 SupportVelocity() const;
  /// The pose angle wanted for a piece now (motion angle: relative to its parent, facing right).
  float DesiredAngle(int piece) const;

  // Pose tables by name, 13 angles each.
  enum class Pose { Charge, Preload, PushOff, Rise, Flight, Strike, Fall, Land };
  static const std::array<float, 13>& PoseTable(Pose pose);

  // Read by tests.
  VeduvezKestrinVisuals& Visuals() const { return *visuals_; }
  bool HitResolved() const { return hitResolved_; }
  engine::Vec2 FlightDirection() const { return flightDirection_; }
  float BlockedSeconds() const { return blockedSeconds_; }
  float TakeoffY() const { return takeoffY_; }
  /// How long this flight may last before it ends as stuck (set when the flight begins).
  float FlightLimit() const { return flightLimit_; }

 protected:
  void OnStart() override;
  void OnFinish() override;
  void ClearVisuals() override;
  void ReleaseVisuals() override;

 private:
  void StepCharge(float dt);
  void StepRise(float dt);
  void Launch();
  void BeginFlight();
  void TickFlight(float dt);
  bool PathClear(engine::Vec2 delta);
  void BeginStrike();
  bool ResolveImpact(engine::Vec2 from, engine::Vec2 to);
  bool LandPunch(VeduvezBody& body, int partIndex, engine::Vec2 contact, engine::Vec2 to);
  void StopAtObstacle(engine::Vec2 point);
  void BeginFall();
  void TestLanding();
  void DrivePose(float dt, engine::Vec2 velocity);
  bool TargetPoint(engine::Vec2& point) const;
  engine::Vec2 DrawnChest() const;

  std::unique_ptr<VeduvezKestrinVisuals> visuals_;
  engine::Vec2 flightDirection_{1, 0}, previousChest_{}, previousFist_{};
  float blockedSeconds_ = 0, takeoffY_ = 0, flightLimit_ = 0;
  bool hitResolved_ = false;
};
