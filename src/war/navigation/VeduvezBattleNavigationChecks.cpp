// The checks that prove a walk or a jump against the live scene before a
// fighter commits to it, and the closed-form launch of a jump. Every box
// stands on a feet position lifted by 0.08, so the ground under the feet
// never counts; cheap tests come first and a failed one ends the check
// without its queries.
#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezJumpBallistics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "war/navigation/VeduvezBattleNavigation.h"

using engine::Vec2;
using Nav = VeduvezBattleNavigation;
using Settings = VeduvezBattleSettings;

namespace {
constexpr float kLift = 0.08f;
bool Finite(float v) { return std::isfinite(v); }
}  // namespace

Nav::Task Nav::ClearBox(Vec2 feet, Vec2 size, CheckCell cell) {
  cell->Clear = false;
  if (!Inside(feet, size) || !size.IsFinite()) co_return;
  Charge(1);
  const BoxObstacles found = ObstaclesInBox(feet, size, true);
  cell->Clear = !found.Full && found.Count == 0;
  co_yield Pause();
}

Nav::Task Nav::CastSegment(Vec2 from, Vec2 to, Vec2 size, CheckCell cell, TakeOffSet takeOff) {
  cell->Clear = Inside(from, size) && Inside(to, size) && size.IsFinite();
  if (!cell->Clear) co_return;
  const Vec2 delta = to - from;
  if (delta.SqrLength() < 1e-6f) co_return;  // nothing to sweep: clear without a query
  Charge(1);
  const float length = delta.Length();
  const Vec2 center = from + Vec2(0, size.y / 2 + kLift);
  const bool rises = to.y - from.y > 0;
  // What the fighter already stands against at take-off does not stop it rising out of it.
  const auto anyStops = [&](int n) {
    for (int i = 0; i < n; ++i) {
      const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
      if (!(rises && takeOff && h.fraction <= 0 && takeOff->count(h.collider->InstanceId()))) return true;
    }
    return false;
  };
  // Only obstacles can stop the box: the people and held things in its way are not swept at all. In a
  // heap the box meets dozens, nearly all in its way, and one that stops it is the answer: the first
  // few obstacles met are swept on their own (each whole, so its hit is the one the full sweep finds),
  // and the full sweep is asked only when none of them stops the box and others were left. The
  // answer reads only which colliders are hit, whatever order they are met in: a stop among all
  // the obstacles hit (the full list holds them all unless it is full, which blocks anyway), and
  // their count. So the sweeps may meet them in any order; a segment is short, and the tree's walk by
  // the filter's layers reaches its pieces for less than the few layers' list costs to scan.
  constexpr int kFirstSwept = 4;
  std::array<uint32_t, kFirstSwept> first{};
  int taken = 0;
  bool left = false;
  const auto firstObstacles = [&](const engine::Collider& c) {
    if (!IsObstacle(&c)) return false;
    const uint32_t id = c.InstanceId();
    for (int i = 0; i < taken; ++i)
      if (first[static_cast<size_t>(i)] == id) return true;
    if (taken == kFirstSwept) {
      left = true;
      return false;
    }
    first[static_cast<size_t>(taken++)] = id;
    return true;
  };
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
  int n = physics.BoxCast(center, size, 0, delta / length, length, filter_, firstObstacles, hits_);
  bool stops = anyStops(n);
  if (!stops && left) {
    const auto obstacle = [this](const engine::Collider& c) { return IsObstacle(&c); };
    n = physics.BoxCast(center, size, 0, delta / length, length, filter_, obstacle, hits_);
    stops = anyStops(n);
  }
  cell->Clear = n < BufferSize && !stops;
  co_yield Pause();
}

Nav::Task Nav::ClearSegment(Vec2 from, Vec2 to, Vec2 size, CheckCell cell) {
  co_yield Hand(ClearBox(from, size, cell));
  if (!cell->Clear) co_return;
  co_yield Hand(CastSegment(from, to, size, cell, nullptr));
}

Nav::Task Nav::Walkable(Vec2 from, Vec2 to, Vec2 size, CheckCell cell) {
  cell->Clear = false;
  if (!from.IsFinite() || !to.IsFinite() || std::fabs(to.y - from.y) >= 0.18f) co_return;  // only level moves walk
  co_yield Hand(ClearSegment(from, to, size, cell));
  if (!cell->Clear) co_return;
  const int n = std::max(1, static_cast<int>(std::ceil((to - from).Length() / 0.3f)));
  const uint64_t walk = ++walks_;
  for (int k = 0; k <= n; ++k) {
    cell->Clear = WalkSupported(walk, from, to, k, n);
    co_yield Pause();
    if (!cell->Clear) co_return;
  }
}

bool Nav::LaunchVelocity(Vec2 from, Vec2 to, float apex, float g, Vec2& velocity, float& duration) {
  return VeduvezJumpBallistics::LaunchVelocity(from, to, apex, g, velocity, duration);
}

Nav::Task Nav::Arc(Vec2 from, Vec2 to, Vec2 size, float apex, float g, CheckCell cell) {
  cell->Clear = false;
  Vec2 velocity;
  float duration = 0;
  if (!LaunchVelocity(from, to, apex, g, velocity, duration) || !size.IsFinite()) co_return;
  constexpr float tolerance = Settings::JumpArcTolerance;
  const Vec2 swept(size.x, size.y + 2 * tolerance);
  // Bounded so a huge gravity scale cannot make the sample count overflow.
  const float wanted = std::ceil(duration * std::sqrt(g / 0.2f));
  const int samples = std::max(8, static_cast<int>(std::min(wanted, 512.0f)));
  Vec2 previous = from;

  const Vec2 takeOffFeet = from - Vec2(0, tolerance);
  if (!Inside(takeOffFeet, swept)) co_return;
  Charge(1);
  const BoxObstacles found = ObstaclesInBox(takeOffFeet, swept, false);
  if (found.Full) co_return;
  std::shared_ptr<std::unordered_set<uint32_t>> standing;
  if (found.Count > 0)
    standing = std::make_shared<std::unordered_set<uint32_t>>(boxIds_.begin() + static_cast<std::ptrdiff_t>(found.First),
                                                             boxIds_.begin() + static_cast<std::ptrdiff_t>(found.First + found.Count));
  const TakeOffSet takeOff = standing;
  co_yield Pause();

  for (int i = 1; i <= samples; ++i) {
    const float t = duration * static_cast<float>(i) / static_cast<float>(samples);
    const Vec2 point = from + velocity * t + Vec2(0, -g * t * t / 2);
    co_yield Hand(CastSegment(previous - Vec2(0, tolerance), point - Vec2(0, tolerance), swept, cell, takeOff));
    if (!cell->Clear) co_return;
    previous = point;
  }
  co_yield Hand(ClearBox(to, size, cell));
}

Nav::Task Nav::Jump(Vec2 from, Vec2 to, Vec2 size, float h, float g, float minimumApex, CheckCell cell,
                    bool allowUnsupportedLanding) {
  cell->Clear = false;
  const Vec2 delta = to - from;
  if (!delta.IsFinite() || !Finite(h) || !Finite(minimumApex)) co_return;
  if (std::fabs(delta.x) > h * Settings::JumpSpan || delta.y < -h * Settings::DropHeight ||
      delta.y > h * Settings::JumpHeight - 0.15f)
    co_return;
  if (!allowUnsupportedLanding) {
    cell->Clear = IsSupported(to, true);
    co_yield Pause();
    if (!cell->Clear) co_return;
  }
  co_yield Hand(ClearBox(to, size, cell));
  if (!cell->Clear) co_return;
  cell->Clear = false;
  const float lowest = std::max(minimumApex, delta.y + 0.2f);
  const float highest = std::min(h * Settings::JumpHeight, 24.0f - from.y - size.y - 0.12f);
  if (lowest > highest) co_return;
  for (int a = 0; a < Settings::JumpArcAttempts; ++a) {
    const float share = static_cast<float>(a) / static_cast<float>(Settings::JumpArcAttempts - 1);
    const float apex = lowest + std::min(share * share, 1.0f) * (highest - lowest);
    co_yield Hand(Arc(from, to, size, apex, g, cell));
    if (cell->Clear) {
      cell->Step = {from, to, true, allowUnsupportedLanding, apex};
      co_return;
    }
    if (apex >= highest) co_return;
  }
}

Nav::Task Nav::Transition(Vec2 from, Vec2 to, Vec2 size, float h, float g, CheckCell cell) {
  cell->Step = {from, to, false, false, 0};
  co_yield Hand(Walkable(from, to, size, cell));
  if (cell->Clear) co_return;
  co_yield Hand(Jump(from, to, size, h, g, 0.35f, cell, false));
}

Nav::Task Nav::CheckTraversal(Request* request) {
  const Step step = request->CheckedStep;
  VeduvezBody* body = request->Body.Get();
  if (!body) co_return;
  const Vec2 size = Clearance(*body);
  const float g = Gravity(*body);
  auto cell = std::make_shared<Check>();
  if (!step.Jump) {
    co_yield Hand(Walkable(step.From, step.Point, size, cell));
    request->Found = cell->Clear;
    co_return;
  }
  if (!step.AllowUnsupportedLanding) {
    const bool supported = IsSupported(step.Point, true);
    co_yield Pause();
    if (!supported) co_return;
  }
  co_yield Hand(Arc(step.From, step.Point, size, step.Apex, g, cell));
  request->Found = cell->Clear;
}
