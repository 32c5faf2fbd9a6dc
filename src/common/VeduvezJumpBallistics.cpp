/*
 * Works out a body's clearance box and a jump's take-off by plain arithmetic, keeping nothing
 * between calls.
 */
#include "common/VeduvezJumpBallistics.h"

#include <algorithm>
#include <cmath>

using engine::Vec2;

Vec2 VeduvezJumpBallistics::Clearance(Vec2 size) {
  if (!size.IsFinite()) return {};
  return {std::ceil((size.x * 0.8f + 0.08f) * 4.0f) / 4.0f, size.y + 0.08f};
}

bool VeduvezJumpBallistics::LaunchVelocity(Vec2 from, Vec2 to, float apex, float g, Vec2& velocity, float& duration) {
  velocity = {};
  duration = 0;
  if (!from.IsFinite() || !to.IsFinite() || !std::isfinite(apex) || !std::isfinite(g)) return false;
  const float rise = to.y - from.y;
  if (apex <= 0 || g <= 0.01f || apex < rise) return false;
  const float vy = std::sqrt(2 * g * apex);
  // Time up plus time down: g 10, apex 5, rise 0 give vy 10 and 2 s; max stops rounding making a
  // negative root.
  duration = (vy + std::sqrt(std::max(0.0f, vy * vy - 2 * g * rise))) / g;
  if (duration <= 0.05f) return false;
  velocity = {(to.x - from.x) / duration, vy};
  return true;
}
