#pragma once
// The pose driver of the special attacks. While an attack owns the whole body
// it decides a joint angle per piece each physics step; the driver smooths
// those angles, builds the 13 piece targets by walking the skeleton from the
// chest out, optionally shifts the pose onto the ground the attack started
// from, and pushes every attached piece toward its target with critically
// damped spring forces and torques on top of the body velocity the attack
// wants. Angles are kept in the facing-right frame and mirrored by the facing
// sign when used, so a left-facing fighter gets the mirror image.
//
// A plain object owned by its attack; its arrays are sized once at Initialize,
// so a step allocates nothing. The attack keeps its phase and age; the driver
// keeps the joint state, the launch support and the planting anchor.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
class VeduvezBody;
class VeduvezCharacterLayout;

class VeduvezPoseDriver {
 public:
  /// Which joint angles are smoothed the short way round (the others as plain values).
  enum class Wrap { All, AllButRoot, None };
  /// The constants of one attack's driver.
  struct Tuning {
    std::array<float, 7> UpperSmoothTimes;  ///< pieces 0..6, seconds
    float LegSmoothTime;                    ///< pieces 7..12
    float MaxJointSpeed;                    ///< degrees per second
    float Frequency;                        ///< spring frequency, linear and angular
    float PoseVelocityLimit;                ///< units per second
    float LinearLimit;                      ///< units per second squared
    float RotationRateLimit;                ///< degrees per second
    float AngularLimit;                     ///< radians per second squared
    Wrap ShortWay = Wrap::All;              ///< a root smoothed as a plain value can turn whole circles
    float RootMaxJointSpeed = 0;            ///< degrees per second for the root; 0: MaxJointSpeed
    float AngularFrequency = 0;             ///< spring frequency of the rotations; 0: Frequency
  };
  /// How one attack plants its charging pose on the launch ground.
  struct Planting {
    float HandDrop;   ///< the hand effect's centre lies this far below the hand point along the forearm
    float HandRadius; ///< and reaches this far below its centre
    float Lift;       ///< at most this share of the layout height up
    float Hold;       ///< the chest is held within this of the anchor sideways while charging
    float Lean;       ///< and drawn back this far as the charge builds (over its first 70 %)
    bool Hand = true; ///< the hand effect's bottom joins the lowest point
    float FootClearance = 0.06f; ///< the posed lowest point stands this far above the launch point
    /// Fixed bounds of the planting shift in units, down and up, in place of the share of the layout height
    /// (both 0: the share).
    float MaxDrop = 0, MaxRaise = 0;
  };
  /// What one step asks of the driver.
  struct Step {
    engine::Vec2 Velocity;  ///< the body velocity the attack wants
    float GravityShare = 0; ///< share of gravity cancelled on every attached piece
    bool Charging = false;  ///< the attack stands and charges (planting with support, charge velocity)
    bool Plant = false;     ///< shift the pose onto the launch ground this step
    float ChargeProgress = 0; ///< age over the charge time, for the lean
    bool HoldSideways = true; ///< while charging, the chest is held over the anchor (a slam only follows it)
  };

  static constexpr int kMaxPieces = 13;

  /// Sizes the arrays from the layout; the driver drives nothing without one.
  void Initialize(std::shared_ptr<const VeduvezCharacterLayout> layout, const Tuning& tuning, const Planting& planting);
  /// Other constants from now on (an attack whose smoothing quickens in one phase); allocates nothing.
  void SetTuning(const Tuning& tuning) { tuning_ = tuning; }
  const Tuning& CurrentTuning() const { return tuning_; }
  /// Wraps a joint's angle into (−180, 180] and stops its smoothing (after a whole turn).
  void Unwind(int i);
  const VeduvezCharacterLayout* Layout() const { return layout_.get(); }
  int PieceCount() const { return static_cast<int>(motionAngles_.size()); }

  /// Start of an attack: the chest as anchor, the support point in the support's frame, the current joint angles.
  void Begin(const VeduvezBody& owner, float facing, engine::Collider* support, engine::Vec2 supportPoint);
  /// A new phase: joint targets blend away from the angles commanded now.
  void EnterPhase();
  /// Moves the launch support (a run along the ground finds new ground each step).
  void SetSupport(engine::Collider* support, engine::Vec2 supportPoint);
  engine::Collider* Support() const { return launchSupport_.Get(); }
  /// The launch point where its support carries it now (zero without a support).
  engine::Vec2 SupportPoint() const;
  void ClearSupport() { launchSupport_ = {}; }
  /// The support exists, is enabled and active, and a foot is attached.
  bool HasLaunchSupport(const VeduvezBody& owner) const;
  /// While charging on a support: its point velocity at the launch point (zero on static ground);
  /// otherwise the chest's velocity.
  engine::Vec2 ChargeVelocity(const VeduvezBody& owner, bool charging) const;

  /// One physics step: smooth toward `joint(i)` (the attack's targets), build, plant, push.
  template <class JointTarget>
  void Drive(VeduvezBody& owner, float facing, float dt, const Step& step, JointTarget&& joint) {
    for (int i = 0; i < PieceCount(); ++i) targets_[static_cast<size_t>(i)] = joint(i);
    Smooth(dt);
    BuildAll(owner, facing);
    if (step.Plant) PlantPose(owner, facing, dt, step);
    Push(owner, dt, step);
  }

  /// Smoothing alone (the targets filled by Drive or SetTargets); public for tests.
  void SetTargets(const std::vector<float>& targets);
  void Smooth(float dt);
  /// Forward kinematics of every piece from the chest's current position.
  void BuildAll(const VeduvezBody& owner, float facing);
  void PlantPose(const VeduvezBody& owner, float facing, float dt, const Step& step);
  /// Moves every built piece target by the same offset (an attack's own planting).
  void ShiftPose(engine::Vec2 by) {
    for (engine::Vec2& p : posePositions_) p += by;
  }
  /// The lowest bottom of the attached pieces' boxes in the built pose; false when no attached piece has a box.
  bool LowestPosedBottom(const VeduvezBody& owner, float& lowest) const;
  void Push(VeduvezBody& owner, float dt, const Step& step);

  // State, read by the attacks' joint targets and by tests.
  float MotionAngle(int i) const { return motionAngles_[static_cast<size_t>(i)]; }
  float PhaseStartAngle(int i) const { return phaseStartAngles_[static_cast<size_t>(i)]; }
  float PoseAngle(int i) const { return poseAngles_[static_cast<size_t>(i)]; }
  engine::Vec2 PosePosition(int i) const { return posePositions_[static_cast<size_t>(i)]; }
  engine::Vec2 ChargeChest() const { return chargeChest_; }
  engine::Vec2 LocalLaunchPoint() const { return localLaunchPoint_; }

  // The one pose arithmetic of every attack.
  /// Smoothstep of (value − from)/(to − from) clamped to 0..1; 0 when from equals to.
  static float Ease(float from, float to, float value);
  /// b − a wrapped into (−180, 180].
  static float Delta(float a, float b);
  /// From a toward b by weight w (clamped to 0..1) the short way round.
  static float Blend(float a, float b, float w);
  /// v turned counter-clockwise by the angle.
  static engine::Vec2 Rotate(engine::Vec2 v, float degrees);
  /// The critically damped smoothing of an angle toward a target the short way round (rate kept by the
  /// caller); a non-finite result keeps the angle and stops the rate.
  static float SmoothAngle(float current, float target, float& rate, float smoothTime, float maxRate, float dt);

 private:
  void Build(const VeduvezBody& owner, float facing, int i);
  engine::Vec2 Facing(engine::Vec2 v, float facing) const { return {v.x * facing, v.y}; }

  std::shared_ptr<const VeduvezCharacterLayout> layout_;
  Tuning tuning_{};
  Planting planting_{};
  std::vector<float> motionAngles_, angleRates_, phaseStartAngles_, poseAngles_, previousPoseAngles_, targets_;
  std::vector<engine::Vec2> posePositions_, previousPoseOffsets_;
  std::vector<char> poseReady_;
  engine::Vec2 chargeChest_{}, localLaunchPoint_{};
  engine::Ref<engine::Collider> launchSupport_;
};
