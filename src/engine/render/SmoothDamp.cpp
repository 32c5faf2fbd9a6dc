/*
 * Moves a value or 2D point one damped spring step toward a target, keeping its speed in the
 * caller's velocity. Both overloads turn back non-finite input, get stiffness and decay from
 * SpringFor, cap the distance, then integrate.
 */
#include "engine/render/SmoothDamp.h"

#include <cmath>

namespace engine {

namespace {
bool AllFinite(std::initializer_list<float> v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// The spring's stiffness and its step decay, from a closed-form fit of exp(-x).
struct Spring {
  float omega, decay;
};
// Divides by smoothTime, so callers raise it to 0.0001 first. With 0.5 and deltaTime 0.25, omega
// is 4, x is 1 and decay about 0.368.
Spring SpringFor(float smoothTime, float deltaTime) {
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  // An infinite maxSpeed passes and lifts the cap; rejected input leaves velocity untouched.
  if (!AllFinite({current, target, velocity, smoothTime, deltaTime}) || std::isnan(maxSpeed)) return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  auto [omega, e] = SpringFor(smoothTime, deltaTime);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  change = mathf::Clamp(change, -maxChange, maxChange);
  // From 0 toward 10 with maxChange 2, the working target becomes 2; original keeps 10 for the
  // overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never step past the real target.
  if ((original - current > 0) == (out > original)) {
    out = original;
    velocity = 0;
  }
  return out;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (!AllFinite({current.x, current.y, target.x, target.y, velocity.x, velocity.y, smoothTime, deltaTime}) ||
      std::isnan(maxSpeed))
    return current;
  smoothTime = std::fmax(0.0001f, smoothTime);
  auto [omega, e] = SpringFor(smoothTime, deltaTime);
  Vec2 change = current - target;
  Vec2 original = target;
  float maxChange = maxSpeed * smoothTime;
  float len = change.Length();
  // Scaling the whole vector keeps its direction.
  if (len > maxChange && len > 0) change = change * (maxChange / len);
  target = current - change;
  Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * e;
  Vec2 out = target + (change + temp) * e;
  // Positive only when out lies beyond the target along the line from current.
  if (Vec2::Dot(original - current, out - original) > 0) {
    out = original;
    velocity = {};
  }
  return out;
}

}  // namespace engine
