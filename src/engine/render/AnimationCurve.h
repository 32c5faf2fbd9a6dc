#pragma once
// A curve through keys joined by cubic Hermite pieces; outside its first and
// last key it holds their values. Used for line widths, particle sizes and easing.
#include <vector>

namespace engine {

/// One key: time, value and the slopes (value per time unit) arriving and leaving.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

/// A curve of Hermite pieces through keys kept sorted by time.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys as given (sorted by time; non-finite keys dropped).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// Keys (time, value) with zero slopes: every piece eases in and out.
  static AnimationCurve Flat(const std::vector<std::pair<float, float>>& points);
  /// Keys (time, value) with automatic smooth slopes: each inner key takes the
  /// slope between its neighbours, the end keys lie flat.
  static AnimationCurve Smooth(const std::vector<std::pair<float, float>>& points);
  /// From (t0, v0) to (t1, v1) with flat ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// The same value everywhere.
  static AnimationCurve Constant(float value);

  /// The value at a time; 0 for a curve without keys, non-finite times read the first key.
  float Evaluate(float time) const;
  /// Adds a key with flat slopes; returns its index, or -1 when not finite.
  int AddKey(float time, float value);
  /// Sets key i's slopes to the slope between its neighbours (flat at the ends).
  void SmoothTangents(int index);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
