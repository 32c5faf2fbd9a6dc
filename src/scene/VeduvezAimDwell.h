#pragma once
// Tells a control panel when a dragged aim point has been held still long enough to fire.
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

/// Dwell timer of a dragged aim point; overlay units, unscaled seconds.
class VeduvezAimDwell {
 public:
  static constexpr float Delay = 0.5f;
  static constexpr float MovementTolerance = 4.0f;

  /// Called once per frame while an aim is dragged; true once the point has stayed within 4 units for 0.5 s.
  bool Ready(engine::Vec2 screen, const engine::RectTransform* overlay);
  /// The same with the point already in overlay units, at a given unscaled time and time scale.
  bool ReadyAt(engine::Vec2 local, double now, float timeScale);
  void Reset() { tracking_ = false; }
  bool Tracking() const { return tracking_; }

 private:
  engine::Vec2 anchor_{};
  double stationarySince_ = 0;
  bool tracking_ = false;
};
