/*
 * Turns a blow and a phase into a pose, and a blade's movement into a box for hit tests. Choose
 * gives a blow's timing; Sample picks the matching keyframe table, lets TargetOf adapt each
 * keyframe to the reach and aim, and blends between neighbours. Sample keeps no state, so the
 * caller must pass the same start pose throughout a blow for the motion to stay continuous. The
 * tables are built on first use and shared; their times must rise.
 */
#include "common/VeduvezBattleMelee.h"

#include <cmath>

using engine::Vec2;
using Melee = VeduvezBattleMelee;

namespace {

using T = Melee::Transition;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// At t = 0.5 Accelerate gives 0.25 and Decelerate 0.75. Accelerate ends at its steepest and
// Decelerate begins at its steepest, so a strike runs into its follow-through without a pause.
float Eased(T ease, float t) {
  switch (ease) {
    case T::Accelerate: return t * t;
    case T::Decelerate: return 1 - (1 - t) * (1 - t);
    case T::Smooth: break;
  }
  return engine::mathf::SmoothStep01(t);
}

Melee::Pose TargetOf(const Melee::Keyframe& k, float reach, float aim) {
  // Reach is applied before the rotation, so the arm extends along the aim. In the strike
  // keyframes, with both weights 1 and y and angle 0, the hand ends at reach on the aim line with
  // the weapon pointing along it.
  const Vec2 hand{k.Target.Hand.x + (reach - k.Target.Hand.x) * Clamp01(k.ReachWeight), k.Target.Hand.y};
  return {hand.Rotated(k.AimWeight * aim), k.Target.Angle + k.AimWeight * aim, k.Target.Body};
}

}  // namespace

Melee::BodyPose Melee::BodyPose::Lerp(const BodyPose& a, const BodyPose& b, float t) {
  t = Clamp01(t);
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  return {mix(a.Lean, b.Lean), mix(a.Crouch, b.Crouch), mix(a.Brace, b.Brace), mix(a.Shift, b.Shift),
          mix(a.Weight, b.Weight)};
}

// The stance Weight is fixed at 1 while a default BodyPose has 0, so blending from a default start
// pose also fades the stance in.
Melee::Keyframe::Keyframe(Transition ease, float time, float x, float y, float angle, float lean, float crouch,
                          float brace, float shift, float aimWeight, float reachWeight)
    : Time(time),
      AimWeight(aimWeight),
      ReachWeight(reachWeight),
      Target{{x, y}, angle, {lean, crouch, brace, shift, 1}},
      Ease(ease) {}

Melee::Sweep::Sweep(const Blade& from, const Blade& to) : From(from), To(to) {
  // The larger radius covers the whole step: radii 0.05 and 0.08 give a padding of 0.18.
  // Blade::Lerp moves both ends in straight lines, so the blade in between stays inside the box of
  // the four end points.
  Padding = std::max(from.Radius, to.Radius) + HitPadding;
  const Vec2 p[4] = {from.Heel, from.Tip, to.Heel, to.Tip};
  Min = Max = p[0];
  for (const Vec2& q : p) {
    Min = {std::min(Min.x, q.x), std::min(Min.y, q.y)};
    Max = {std::max(Max.x, q.x), std::max(Max.y, q.y)};
  }
  Min = Min - Vec2{Padding, Padding};
  Max = Max + Vec2{Padding, Padding};
}

// Columns: ease, time, hand x, hand y, angle, lean, crouch, brace, shift, aim weight, reach weight.
const std::vector<Melee::Keyframe>& Melee::Descending() {
  // In the three cutting tables the third and fifth times equal the Windup and FollowThrough of
  // the matching Motion, here 0.36 and 0.68; change them together. All four tables end in the same
  // keyframe, so the blows finish alike.
  static const std::vector<Keyframe> table = {
      {T::Smooth, 0.14f, 0.42f, 0.25f, 64, 4, 0.25f, 0.35f, -0.1f, 0.2f, 0},
      {T::Smooth, 0.30f, 0.26f, 0.78f, 102, 11, 0.45f, 0.8f, -0.35f, 0.2f, 0},
      {T::Smooth, 0.36f, 0.20f, 0.86f, 112, 14, 0.5f, 1, -0.45f, 0.2f, 0},
      {T::Accelerate, 0.52f, 0.88f, 0, 0, -10, 0.58f, 1, 0.8f, 1, 1},
      {T::Decelerate, 0.68f, 0.62f, -0.62f, -74, -16, 0.72f, 1, 1, 0.2f, 0},
      {T::Smooth, 0.84f, 0.54f, -0.35f, -28, -6, 0.3f, 0.45f, 0.4f, 0.2f, 0},
      {T::Smooth, 1, 0.48f, -0.2f, 24, 0, 0, 0, 0, 0.2f, 0},
  };
  return table;
}

const std::vector<Melee::Keyframe>& Melee::Rising() {
  static const std::vector<Keyframe> table = {
      {T::Smooth, 0.12f, 0.56f, -0.58f, -64, -7, 0.38f, 0.65f, 0.4f, 0.2f, 0},
      {T::Smooth, 0.26f, 0.46f, -0.70f, -82, -12, 0.55f, 0.9f, 0.65f, 0.2f, 0},
      {T::Smooth, 0.32f, 0.42f, -0.74f, -88, -15, 0.6f, 1, 0.75f, 0.2f, 0},
      {T::Accelerate, 0.50f, 0.88f, 0, 0, 8, 0.45f, 1, -0.65f, 1, 1},
      {T::Decelerate, 0.66f, 0.23f, 0.85f, 108, 14, 0.55f, 1, -1, 0.2f, 0},
      {T::Smooth, 0.82f, 0.40f, 0.46f, 68, 5, 0.24f, 0.45f, -0.4f, 0.2f, 0},
      {T::Smooth, 1, 0.48f, -0.2f, 24, 0, 0, 0, 0, 0.2f, 0},
  };
  return table;
}

const std::vector<Melee::Keyframe>& Melee::Overhead() {
  static const std::vector<Keyframe> table = {
      {T::Smooth, 0.16f, 0.30f, 0.68f, 100, 6, 0.32f, 0.55f, -0.2f, 0.2f, 0},
      {T::Smooth, 0.34f, 0.18f, 0.89f, 124, 14, 0.6f, 0.9f, -0.6f, 0.2f, 0},
      {T::Smooth, 0.40f, 0.14f, 0.93f, 132, 17, 0.68f, 1, -0.75f, 0.2f, 0},
      {T::Accelerate, 0.56f, 0.90f, 0, 0, -14, 0.78f, 1, 1, 1, 1},
      {T::Decelerate, 0.70f, 0.51f, -0.75f, -88, -20, 0.92f, 1, 1.2f, 0.2f, 0},
      {T::Smooth, 0.86f, 0.54f, -0.38f, -32, -7, 0.35f, 0.5f, 0.45f, 0.2f, 0},
      {T::Smooth, 1, 0.48f, -0.2f, 24, 0, 0, 0, 0, 0.2f, 0},
  };
  return table;
}

const std::vector<Melee::Keyframe>& Melee::ThrustTable() {
  // Aim weight stays 1 until the last keyframe and the angle within 4 degrees of the aim, so the
  // weapon keeps to its line; full reach is held from 0.52 to 0.68.
  static const std::vector<Keyframe> table = {
      {T::Smooth, 0.16f, 0.36f, -0.05f, 4, 4, 0.2f, 0.5f, -0.2f, 1, 0},
      {T::Smooth, 0.34f, 0.18f, -0.03f, 0, 9, 0.4f, 1, -0.5f, 1, 0},
      {T::Accelerate, 0.52f, 0.92f, 0, 0, -11, 0.5f, 1, 0.85f, 1, 1},
      {T::Smooth, 0.68f, 0.84f, 0, 0, -8, 0.4f, 0.8f, 0.5f, 1, 1},
      {T::Smooth, 0.84f, 0.38f, -0.04f, 4, 2, 0.2f, 0.4f, -0.1f, 1, 0},
      {T::Smooth, 1, 0.48f, -0.2f, 24, 0, 0, 0, 0, 0.2f, 0},
  };
  return table;
}

Melee::Motion Melee::Choose(int stage) {
  // The defaults of Motion are the first blow. Thrust is left false, so a caller that wants a
  // thrust sets it on the result.
  Motion m;
  if (stage == 1) {
    m.Stage = 1;
    m.Duration = 0.96f;
    m.Windup = 0.32f;
    m.FollowThrough = 0.66f;
    m.ActiveStart = 0.34f;
    m.ActiveEnd = 0.68f;
    m.ChainStart = 0.71f;
    m.ChainEnd = 0.90f;
  } else if (stage == 2) {
    // The third blow ends the chain: its window lies past the end of the blow.
    m.Stage = 2;
    m.Duration = 1.16f;
    m.Windup = 0.40f;
    m.FollowThrough = 0.70f;
    m.ActiveStart = 0.42f;
    m.ActiveEnd = 0.72f;
    m.ChainStart = 1.10f;
    m.ChainEnd = 1.10f;
  }
  return m;
}

Melee::Pose Melee::Sample(const Motion& motion, float phase, const Pose& start, float reach, float aim) {
  // Thrust is tested first and overrides the stage.
  const std::vector<Keyframe>& table = motion.Thrust      ? ThrustTable()
                                       : motion.Stage == 1 ? Rising()
                                       : motion.Stage == 2 ? Overhead()
                                                           : Descending();
  Pose previous = start;
  float previousTime = 0;
  bool first = true;
  for (const Keyframe& k : table) {
    const Pose target = TargetOf(k, reach, aim);
    if (phase <= k.Time) {
      const float span = k.Time - previousTime;
      // In Descending with aim 0, phase 0.44 lies halfway between 0.36 and 0.52; Accelerate makes
      // that 0.25, so the angle goes from 112 to 84. A zero span yields the previous pose instead
      // of a division by zero.
      float t = span != 0 ? Clamp01((phase - previousTime) / span) : 0;
      t = Clamp01(Eased(k.Ease, t));
      Pose out;
      out.Hand = previous.Hand + (target.Hand - previous.Hand) * t;
      // The first segment turns the weapon the short way from wherever the blow found it.
      const float turn = first ? engine::mathf::DeltaAngle(previous.Angle, target.Angle) : target.Angle - previous.Angle;
      // Later segments use the plain difference to keep the table's direction: in Overhead with
      // aim -90 the strike goes from 114 to -90, a turn of -204, where the short way would swing
      // backwards by 156.
      out.Angle = previous.Angle + turn * t;
      out.Body = BodyPose::Lerp(previous.Body, target.Body, t);
      return out;
    }
    previous = target;
    previousTime = k.Time;
    first = false;
  }
  // Reached when the phase is past the last keyframe: the blow's final pose is held.
  return previous;
}
