// Where a fallen or stuck fighter can be set back on its feet: ground under
// it or 0.6, 1.2, 1.8 to either side, room for its box, and nothing between
// its chest and the chest of the upright fighter there. The fighter keeps
// moving while this runs, so the battle AI confirms the spot once more,
// synchronously and under a small allowance, right before it sets it up.
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "war/navigation/VeduvezBattleNavigation.h"

using engine::Vec2;
using Nav = VeduvezBattleNavigation;
using Settings = VeduvezBattleSettings;

namespace {
// Index 0 is the spot itself; the other six are three pairs, one spot on either side at one, two
// and three spacings.
constexpr int kCandidates = 7;
// Booked in full for the overlap box, the support check and the corridor ray, even when an early
// return leaves some of them unasked.
constexpr int kConfirmationQueries = 3;
}  // namespace

// Overwrites hits_. A full buffer counts as blocked, because an obstacle may be among the hits
// that did not fit.
bool Nav::RecoveryCorridor(Vec2 from, Vec2 to) {
  if (!from.IsFinite() || !to.IsFinite()) return false;
  const Vec2 delta = to - from;
  // Under about 0.03 apart there is nothing to cross, and dividing by a length near zero is
  // avoided.
  if (delta.SqrLength() < 0.001f) return true;
  const float length = delta.Length();
  const int n = engine::Physics::Raycast(from, delta / length, length, filter_, hits_);
  if (n >= BufferSize) return false;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
    if (h.fraction > 0 && IsObstacle(h.collider)) return false;
  }
  return true;
}

// Success fills CheckedStep and sets Found; otherwise the request stays as it was. All offsets are
// taken from RecoveryOrigin, so the candidates do not drift while the coroutine is paused.
Nav::Task Nav::Recover(Request* request, float direction, bool preferShift) {
  VeduvezBody* self = request->Body.Get();
  if (!self) co_return;
  const Vec2 size = Clearance(*self);
  const Vec2 standing = StandingOffset(*self);
  const Vec2 centre = request->RecoveryOrigin;
  if (!centre.IsFinite()) co_return;
  const float side = std::isfinite(direction) && direction < 0 ? -1.0f : 1.0f;
  auto cell = std::make_shared<Check>();
  for (int i = 0; i < kCandidates; ++i) {
    // With side = 1, k = 1, 2, 3, 4 gives +1, -1, +2, -2 spacings.
    const int k = preferShift ? (i + 1) % kCandidates : i;  // shifted: 1..6, then 0
    const float offset = k == 0 ? 0.0f
                                : Settings::NavigationSpacing * static_cast<float>((k + 1) / 2) *
                                      (k % 2 == 1 ? side : -side);
    Charge(1);
    const float expected = centre.y - standing.y;  // the feet if the chest stayed where it is
    // For a height of 2 the ray starts 1.2 above the centre and ends 2.3 below it, and ground up
    // to 2.1 from the expected feet is taken.
    const float limit = 0.8f * size.y + 0.5f;
    const int n = engine::Physics::Raycast(Vec2(centre.x + offset, centre.y + 0.6f * size.y), Vec2(0, -1),
                                           size.y + 1.5f, filter_, hits_);
    bool found = false;
    Vec2 ground;
    float best = std::numeric_limits<float>::infinity();
    for (int j = 0; j < n; ++j) {
      const engine::RaycastHit& h = hits_[static_cast<size_t>(j)];
      if (!(h.fraction > 0) || h.normal.y < 0.85f || !IsStable(h.collider)) continue;
      const float d = std::fabs(h.point.y - expected);
      if (d < best) {
        best = d;
        ground = h.point;
      }
    }
    found = best <= limit;
    // The ground is copied out before this pause because hits_ is shared and other queries refill
    // it.
    co_yield Pause();
    if (!found) continue;
    co_yield Hand(ClearBox(ground, size, cell));
    if (!cell->Clear) continue;
    Charge(1);
    const bool open = RecoveryCorridor(centre, ground + standing);
    co_yield Pause();
    if (!open) continue;
    request->CheckedStep = {centre, ground, false, false, 0};
    request->Found = true;
    co_return;
  }
}

bool Nav::RecoveryStillClear(VeduvezBody* body, Vec2 feet) {
  if (!body || !feet.IsFinite()) return false;
  const Vec2 size = Clearance(*body);
  if (!Inside(feet, size)) return false;
  // Raised by 0.08 so that the ground under the feet does not count as an overlap.
  const int n = engine::Physics::OverlapBox(feet + Vec2(0, size.y / 2 + 0.08f), size, 0, filter_, overlaps_);
  if (n >= BufferSize) return false;
  for (int i = 0; i < n; ++i)
    if (IsObstacle(overlaps_[static_cast<size_t>(i)])) return false;
  if (!IsSupported(feet, false)) return false;
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  if (!rb) return false;
  // Starts from the body's present position, where Recover used the recorded origin.
  return RecoveryCorridor(rb->Position(), feet + StandingOffset(*body));
}

// The return value says whether the check ran, and clear holds its answer. False means the frame's
// allowance is spent, not that the spot is blocked.
bool Nav::TryConfirmRecovery(VeduvezBody* body, Vec2 feet, bool& clear) {
  clear = false;
  const int64_t frame = engine::Time::frameCount();
  if (frame != recoveryFrame_) {
    recoveryFrame_ = frame;
    recoveryQueries_ = 0;
  }
  const int slice = lastFrame_ == frame ? queries_ : 0;
  // At 3 queries apiece the count goes 0, 3, 6, so a third confirmation in one frame is refused.
  if (recoveryQueries_ > 5 || recoveryQueries_ + kConfirmationQueries + slice > Settings::NavigationQueriesPerFrame)
    return false;
  recoveryQueries_ += kConfirmationQueries;
  clear = RecoveryStillClear(body, feet);
  return true;
}
