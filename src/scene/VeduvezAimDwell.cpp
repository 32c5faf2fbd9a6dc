/*
 * Reports when a dragged aim point has rested near its anchor for the whole delay; Ready converts
 * the point and ReadyAt keeps the timer.
 */
#include "scene/VeduvezAimDwell.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

bool VeduvezAimDwell::Ready(engine::Vec2 screen, const engine::RectTransform* overlay) {
  engine::Vec2 local;
  if (engine::Time::timeScale() <= 0 || !overlay || !overlay->ScreenPointToLocalPoint(screen, local)) {
    tracking_ = false;
    return false;
  }
  return ReadyAt(local, engine::Time::unscaledTime(), engine::Time::timeScale());
}

bool VeduvezAimDwell::ReadyAt(engine::Vec2 local, double now, float timeScale) {
  if (timeScale <= 0 || !local.IsFinite()) {
    tracking_ = false;
    return false;
  }
  // Distance is measured from the anchor, so slow drift adds up: at 1 unit per frame, the fifth
  // frame restarts the timer.
  if (tracking_ && (local - anchor_).SqrLength() <= MovementTolerance * MovementTolerance)
    return now - stationarySince_ >= Delay;
  tracking_ = true;
  anchor_ = local;
  stationarySince_ = now;
  return false;
}
