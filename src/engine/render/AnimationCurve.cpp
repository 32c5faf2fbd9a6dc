/*
 * Builds keyframe curves and evaluates them piece by piece. The factories all go through the
 * constructor, which drops non-finite keys and sorts the rest, and AddKey inserts in place to keep
 * that order. The binary search in Evaluate depends on it.
 */
#include "engine/render/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool FiniteKey(const Keyframe& k) {
  return std::isfinite(k.time) && std::isfinite(k.value) && std::isfinite(k.inTangent) && std::isfinite(k.outTangent);
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys)
    if (FiniteKey(k)) keys_.push_back(k);
  // Stable, so keys sharing a time keep their given order and form a step: the curve arrives at
  // the first and leaves from the last.
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Flat(const std::vector<std::pair<float, float>>& points) {
  std::vector<Keyframe> keys;
  for (auto [t, v] : points) keys.push_back({t, v, 0, 0});
  return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(const std::vector<std::pair<float, float>>& points) {
  AnimationCurve c = Flat(points);
  for (int i = 0; i < c.Length(); ++i) c.SmoothTangents(i);
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) { return Flat({{t0, v0}, {t1, v1}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at the same time have no slope, so 0 avoids the division. From (0, 0) to (2, 6) the
  // slope is 3; with that slope at both ends the cubic becomes the straight line.
  float s = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

int AnimationCurve::AddKey(float time, float value) {
  Keyframe k{time, value, 0, 0};
  if (!FiniteKey(k)) return -1;
  // A key at a time already present goes after the existing ones. The neighbours' slopes are not
  // recomputed.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  return static_cast<int>(keys_.insert(it, k) - keys_.begin());
}

void AnimationCurve::SmoothTangents(int index) {
  if (index < 0 || index >= Length()) return;
  Keyframe& k = keys_[index];
  if (index == 0 || index == Length() - 1) {
    k.inTangent = k.outTangent = 0;
    return;
  }
  const Keyframe& a = keys_[index - 1];
  const Keyframe& b = keys_[index + 1];
  // With keys (0, 0), (1, 5) and (4, 8) the middle slope is (8 - 0) / (4 - 0) = 2; its own value
  // plays no part.
  float dt = b.time - a.time;
  k.inTangent = k.outTangent = dt > 0 ? (b.value - a.value) / dt : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (!std::isfinite(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly between the first and last key, so the search finds a
  // key that has one before it.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (!(dt > 0)) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights for s in 0..1; the slopes are multiplied by dt because they are per time unit.
  // With flat slopes from 0 to 1, s = 0.25 gives h01 = 0.15625 and s = 0.5 gives 0.5.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
