// The two jumps a route search tries before it walks round or searches the
// graph: over the obstacle between a fighter and its target, and straight at
// the enemy. Each appends its steps and sets Found when it works, and leaves
// the request untouched when it does not.
#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "war/navigation/VeduvezBattleNavigation.h"

using engine::Vec2;
using Nav = VeduvezBattleNavigation;
using Settings = VeduvezBattleSettings;

namespace {
VeduvezBounds BoxOf(const engine::Collider& collider) {
  const engine::Rect r = collider.Bounds();
  VeduvezBounds b;
  b.Center = engine::Vec3(r.center(), 0);
  b.Extents = engine::Vec3(r.width / 2, r.height / 2, 0);
  return b;
}

/// Whether the collider's box could be the obstacle ahead with a gap below `best`: some of it lies
/// ahead of the feet, and its near face no farther than `span`. The gap goes to `gap`.
bool NearerAhead(const engine::Collider& collider, Vec2 feet, float direction, float span, float best, float& gap) {
  const VeduvezBounds box = BoxOf(collider);
  const float rel = (box.Center.x - feet.x) * direction;
  if (rel + box.Extents.x <= 0.05f) return false;  // nothing of it lies ahead
  gap = std::max(0.0f, rel - box.Extents.x);
  return gap <= span && gap < best;
}
}  // namespace

VeduvezBounds Nav::ObstacleBounds(engine::Collider& collider) {
  VeduvezBounds box = BoxOf(collider);
  VeduvezBody* owner = nullptr;
  if (VeduvezPart* part = collider.GetComponent<VeduvezPart>()) owner = part->Owner.Get();
  else owner = collider.Owner().GetComponentInParent<VeduvezBody>(true);
  if (!owner || !owner->Vehicle()) return box;
  // A tank is jumped over as a whole, not one plate at a time.
  VeduvezVehicleHealth* health = owner->VehicleHealth();
  for (const auto& ref : *owner->Parts()) {
    VeduvezPart* part = ref.Get();
    engine::Collider* c = part ? part->Collider.Get() : nullptr;
    if (!c || !c->Enabled()) continue;
    if (health && health->IsDetached(*part)) continue;
    box.Encapsulate(part->WorldBounds());
  }
  return box;
}

void Nav::FindForwardObstacle(int count, Vec2 feet, float direction, float span, engine::Ref<engine::Collider>& obstacle,
                              float& gap) {
  for (int i = 0; i < count; ++i) {
    engine::Collider* c = hits_[static_cast<size_t>(i)].collider;
    if (!IsObstacle(c)) continue;
    float g = 0;
    if (NearerAhead(*c, feet, direction, span, gap, g)) {
      obstacle = c;
      gap = g;
    }
  }
}

bool Nav::LineObstacle(Vec2 from, Vec2 way, float distance, Vec2 feet, float direction, float span,
                       engine::Ref<engine::Collider>& obstacle, float& gap) {
  // Only the list's nearest obstacle ahead and whether it is full are read. A blocked ray that takes
  // nothing offers each collider of that list once (the list holds one hit a collider) without
  // placing or sorting any: the nearest is the list's unless another ties it, and the list is full
  // only when a buffer's worth is offered. A tie or a full count asks for the list itself.
  int offered = 0;
  bool tied = false;
  const engine::Collider* nearest = nullptr;
  float nearestGap = std::numeric_limits<float>::infinity();
  const auto look = [&](const engine::Collider& c) {
    ++offered;
    float g = 0;
    if (!IsObstacle(&c) || !NearerAhead(c, feet, direction, span, std::numeric_limits<float>::infinity(), g))
      return false;
    if (g < nearestGap) {
      nearest = &c;
      nearestGap = g;
      tied = false;
    } else if (g == nearestGap) {
      tied = true;
    }
    return false;
  };
  engine::Physics::RayBlocked(from, way, distance, filter_, look);
  if (offered < BufferSize && !tied) {
    if (nearest && nearestGap < gap) {
      obstacle = const_cast<engine::Collider*>(nearest);
      gap = nearestGap;
    }
    return true;
  }
  const int n = engine::Physics::Raycast(from, way, distance, filter_, hits_);
  if (n >= BufferSize) return false;
  FindForwardObstacle(n, feet, direction, span, obstacle, gap);
  return true;
}

Nav::Task Nav::JumpOverObstacle(Request* request, AttackGoal goal, Vec2 feet, Vec2 size, float h, float g) {
  float direction = 1;
  const float toward = goal.Point.x - feet.x;
  if (std::fabs(toward) > 0.1f) direction = toward > 0 ? 1.0f : -1.0f;
  else if (VeduvezBody* body = request->Body.Get(); body && body->Person()) direction = body->Person()->FacingSign();
  const float span = h * Settings::JumpSpan;
  engine::Ref<engine::Collider> obstacle;
  float gap = std::numeric_limits<float>::infinity();

  // The line of sight to the target, then the fighter's own box swept toward it.
  Charge(1);
  {
    const Vec2 delta = goal.Point - goal.SightOrigin;
    const float distance = delta.Length();
    if (!delta.IsFinite()) co_return;
    if (!LineObstacle(goal.SightOrigin, distance > 1e-5f ? delta / distance : Vec2{}, distance, feet, direction, span,
                      obstacle, gap))
      co_return;
  }
  co_yield Pause();
  Charge(1);
  {
    const float distance = std::min(span, std::fabs(toward));
    const Vec2 center = feet + Vec2(0, size.y / 2 + 0.08f);
    // Only a box that could come nearer than the sight line's obstacle can change the answer, so no
    // other is swept. The whole list counts only when it fills, which it cannot with fewer pieces
    // offered than it holds; past that the plain sweep is asked.
    const float best = gap;
    int offered = 0;
    const auto mayBeNearer = [&](const engine::Collider& c) {
      ++offered;
      float g = 0;
      return NearerAhead(c, feet, direction, span, best, g);
    };
    // First only the boxes no farther than the nearest taken so far (ties kept, and all the pieces of
    // each): nearly every box offered lies in the sweep's way, and when the nearest taken is hit and is an
    // obstacle, none left out could have come nearer. Otherwise the sweep is asked again as above.
    float nearest = best;
    uint32_t nearestId = 0;
    bool leftOut = false;
    const auto noFarther = [&](const engine::Collider& c) {
      ++offered;
      float g = 0;
      if (!NearerAhead(c, feet, direction, span, best, g)) return false;
      if (g > nearest) {
        leftOut = true;
        return false;
      }
      nearest = g;
      nearestId = c.InstanceId();
      return true;
    };
    int n = engine::Physics::BoxCast(center, size, 0, Vec2(direction, 0), distance, filter_, noFarther, hits_);
    if (offered >= BufferSize) {
      n = engine::Physics::BoxCast(center, size, 0, Vec2(direction, 0), distance, filter_, hits_);
    } else if (leftOut) {
      const engine::RaycastHit* hit = std::find_if(hits_.begin(), hits_.begin() + n, [&](const engine::RaycastHit& h) {
        return h.collider->InstanceId() == nearestId;
      });
      if (hit == hits_.begin() + n || !IsObstacle(hit->collider)) {
        offered = 0;
        n = engine::Physics::BoxCast(center, size, 0, Vec2(direction, 0), distance, filter_, mayBeNearer, hits_);
      }
    }
    if (n >= BufferSize) co_return;
    FindForwardObstacle(n, feet, direction, span, obstacle, gap);
  }
  co_yield Pause();

  engine::Collider* found = obstacle.Get();
  if (!found) co_return;
  const VeduvezBounds box = ObstacleBounds(*found);
  const float farEdge = box.Center.x + box.Extents.x * direction;
  const float boxTop = box.Center.y + box.Extents.y;
  const float top = std::min(feet.y + Settings::JumpHeight * h, 23.9f);
  const float bottom = feet.y - Settings::DropHeight * h;
  std::vector<Vec2> landings;
  for (int a = 0; a < 4 && static_cast<int>(landings.size()) < Settings::JumpLandingCandidates; ++a) {
    const float x = a < 3 ? farEdge + direction * (size.x / 2 + Settings::JumpLandingMargin + 0.75f * h * a)
                          : box.Center.x;
    if ((x - feet.x) * direction < 0.5f || std::fabs(x - feet.x) > span || x - size.x / 2 < -64.0f ||
        x + size.x / 2 > 64.0f)
      continue;
    Charge(1);
    const int n = engine::Physics::Raycast(Vec2(x, top), Vec2(0, -1), top - bottom + 0.2f, filter_, hits_);
    if (n < BufferSize)
      for (int i = 0; i < n && static_cast<int>(landings.size()) < Settings::JumpLandingCandidates; ++i) {
        const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
        if (hit.fraction > 0 && hit.normal.y >= 0.85f && hit.point.y >= bottom && IsStable(hit.collider) &&
            Inside(hit.point, size))
          landings.push_back(hit.point);
      }
    co_yield Pause();
  }
  if (landings.empty()) co_return;

  auto cell = std::make_shared<Check>();
  for (int variant = 0; variant < 2; ++variant) {
    Vec2 takeOff = feet;
    if (variant == 1) {  // a run-up
      takeOff = Vec2(feet.x - direction * 0.65f * h, feet.y);
      co_yield Hand(Walkable(feet, takeOff, size, cell));
      if (!cell->Clear) co_return;
    }
    for (const Vec2 landing : landings) {
      if ((landing + goal.OriginOffset - goal.Point).Length() < goal.MinimumRange + 0.1f) continue;
      const float minimumApex = std::max(0.8f * h, boxTop - takeOff.y + 0.4f);
      co_yield Hand(Jump(takeOff, landing, size, h, g, minimumApex, cell, false));
      if (cell->Clear) {
        if (variant == 1) request->Steps.push_back({feet, takeOff, false, false, 0});
        request->Steps.push_back(cell->Step);
        request->Found = true;
        co_return;
      }
    }
  }
}

Nav::Task Nav::JumpTowardEnemy(Request* request, AttackGoal goal, Vec2 feet, Vec2 size, float h, float g) {
  const Vec2 enemyFeet = goal.Point - goal.OriginOffset;
  const float horizontal =
      std::clamp(enemyFeet.x - feet.x, -Settings::JumpSpan * h, Settings::JumpSpan * h);
  const float vertical =
      std::clamp(enemyFeet.y - feet.y, -Settings::DropHeight * h, Settings::JumpHeight * h - 0.2f);
  const float distance = (feet - enemyFeet).Length();
  if (!std::isfinite(horizontal) || !std::isfinite(vertical) || !std::isfinite(distance)) co_return;
  auto cell = std::make_shared<Check>();
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1 && std::fabs(vertical) < 0.1f) break;  // already at the enemy's height
    for (int attempt = 0; attempt < 3; ++attempt) {
      const float f = 1.0f - 0.3f * static_cast<float>(attempt);
      const float y = std::min(pass == 0 ? feet.y + f * vertical : feet.y, 24.0f - size.y - 0.12f);
      const float x = std::clamp(feet.x + f * horizontal, -64.0f + size.x / 2 + 0.05f, 64.0f - size.x / 2 - 0.05f);
      const Vec2 landing(x, y);
      if (!((landing - enemyFeet).Length() <= distance - 0.1f)) continue;  // would bring it no nearer
      co_yield Hand(Jump(feet, landing, size, h, g, 0.8f * h, cell, true));
      if (cell->Clear) {
        request->Steps.push_back(cell->Step);
        request->Found = true;
        co_return;
      }
    }
  }
}
