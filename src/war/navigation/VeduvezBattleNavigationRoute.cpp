// The route search behind RequestRoute. Cheap answers first (a jump over the
// obstacle ahead, a straight walk to either side of the target, a jump at the
// enemy), the graph last: a best-first search over the standing spots whose
// moves are proved on demand and cached per fighter size and gravity. When
// no spot meets the goal the route leads to the reachable one that comes
// nearest (fleeing: farthest), provided it beats standing still.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Collider.h"
#include "war/navigation/VeduvezBattleNavigation.h"

using engine::Vec2;
using Nav = VeduvezBattleNavigation;
using Settings = VeduvezBattleSettings;

namespace {
constexpr int kMaxExpansions = 768;
constexpr float kRangeMargin = 1e-3f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

int ToKey(float v) { return static_cast<int>(std::nearbyint(static_cast<double>(v) * 1000.0)); }

int ColumnOf(float x) {
  return static_cast<int>(std::nearbyint((static_cast<double>(x) + 63.5) / Settings::NavigationSpacing));
}

bool FiniteGoal(const Nav::AttackGoal& g) {
  return g.Point.IsFinite() && g.OriginOffset.IsFinite() && g.Avoid.IsFinite() && g.SightOrigin.IsFinite() &&
         std::isfinite(g.Range) && std::isfinite(g.MinimumRange) && std::isfinite(g.PreferredRange);
}

/// Joins rows of level walks going the same way into one walk; jumps, rises and turnarounds stay apart.
std::vector<Nav::Step> Merge(const std::vector<Nav::Step>& steps) {
  std::vector<Nav::Step> out;
  for (const Nav::Step& s : steps) {
    if (!s.Jump && !out.empty()) {
      Nav::Step& last = out.back();
      if (!last.Jump && std::fabs(last.From.y - s.Point.y) <= 0.05f && (last.Point - s.From).Length() <= 0.05f &&
          (last.Point.x - last.From.x) * (s.Point.x - s.From.x) > 0) {
        last.Point = s.Point;
        continue;
      }
    }
    out.push_back(s);
  }
  return out;
}
}  // namespace

Nav::Task Nav::RouteSearch(Request* request, AttackGoal goal, bool flee) {
  // Start: the feet and the clearance take three queries at once.
  while (UsedQueries() > Settings::NavigationQueriesPerFrame - 3) co_yield Pause();
  Charge(3);
  VeduvezBody* self = request->Body.Get();
  if (!self) co_return;
  const Vec2 feet = FootPoint(*self);
  const Vec2 size = Clearance(*self);
  const float h = Height(*self);
  const float g = Gravity(*self);
  co_yield Pause();

  VeduvezBody* enemy = request->Enemy.Get();
  if (!enemy || !enemy->Primary()) co_return;
  if (!feet.IsFinite() || !FiniteGoal(goal) || !std::isfinite(g)) co_return;
  // A vehicle's or an object's own pieces do not hide it.
  const engine::Ref<VeduvezBody> ignored = enemy->Person() ? nullptr : enemy;
  const Vec2 target = goal.Point;
  const Vec2 offset = goal.OriginOffset;
  const float range = goal.Range;
  const float away = feet.x < target.x ? -1.0f : 1.0f;
  auto cell = std::make_shared<Check>();

  if (!flee && goal.PreferJump) {
    co_yield Hand(JumpOverObstacle(request, goal, feet, size, h, g));
    if (request->Found) co_return;
  }

  // Direct approach: its own side of the target first, then the far side.
  for (int side = 0; side < (flee ? 1 : 2); ++side) {
    float r = Settings::RetreatDistance;
    if (!flee) {
      float rp = goal.PreferredRange;
      if (rp < goal.MinimumRange) rp = goal.MinimumRange;
      else if (rp > goal.Range) rp = goal.Range;
      // A spot exactly at the edge of the range would be refused by the acceptance test as
      // often as not, by rounding alone: aim a hair inside it.
      if (goal.Range - goal.MinimumRange > 2 * kRangeMargin)
        rp = std::clamp(rp, goal.MinimumRange + kRangeMargin, goal.Range - kRangeMargin);
      const float dy = feet.y + offset.y - target.y;
      r = std::sqrt(std::max(0.0f, rp * rp - dy * dy));
    }
    const float x = std::clamp(target.x - offset.x + (side == 0 ? away : -away) * r, -64.0f + size.x / 2 + 0.05f,
                               64.0f - size.x / 2 - 0.05f);
    const Vec2 candidate(x, feet.y);
    if (!flee && !goal.Accepts(candidate)) continue;
    co_yield Hand(Walkable(feet, candidate, size, cell));
    if (!cell->Clear) continue;
    if (!flee) {
      Charge(1);
      cell->Clear = Visible(candidate + offset, target, ignored.Get());
      co_yield Pause();
      if (!cell->Clear) continue;
    }
    request->Steps = {{feet, candidate, false, false, 0}};
    request->Found = true;
    co_return;
  }

  if (!flee && goal.PreferJump) {
    co_yield Hand(JumpTowardEnemy(request, goal, feet, size, h, g));
    if (request->Found) co_return;
  }

  // Graph phase: wait for a graph at least as new as the scene was when this phase began.
  const int32_t required = revision_;
  EnsureGraph();
  while (!graph_ || graph_->Revision < required) {
    EnsureGraph();
    co_yield Pause();
  }
  const std::shared_ptr<Graph> graph = graph_;  // kept even if a newer one replaces it meanwhile
  const std::vector<Surface>& nodes = graph->Surfaces;
  std::unordered_map<uint64_t, CachedEdge>& edges = graph->Edges[EdgeKey{ToKey(size.x), ToKey(size.y), ToKey(g)}];

  int start = -1;
  float bestStart = kInfinity;
  for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
    const Vec2 p = nodes[static_cast<size_t>(i)].Point;
    if (std::fabs(p.x - feet.x) > 1.0f || std::fabs(p.y - feet.y) > 0.5f) continue;
    if (!IsStable(nodes[static_cast<size_t>(i)].Collider.Get())) continue;
    co_yield Hand(Walkable(feet, p, size, cell));
    const float d2 = (p - feet).SqrLength();
    if (cell->Clear && d2 < bestStart) {
      bestStart = d2;
      start = i;
    }
  }
  if (start < 0) co_return;

  const size_t count = nodes.size();
  std::vector<float> costs(count, kInfinity);
  std::vector<int> parents(count, -1);
  std::vector<char> closed(count, 0), queued(count, 0);
  std::vector<Step> incoming(count);
  std::vector<int> open{start};
  costs[static_cast<size_t>(start)] = 0;
  queued[static_cast<size_t>(start)] = 1;
  int end = -1;
  int fallback = start;
  const float standingDistance = (feet + offset - target).Length();
  float bestApproach = standingDistance, bestEscape = standingDistance;
  const int span = static_cast<int>(std::ceil(h * Settings::JumpSpan / Settings::NavigationSpacing));
  auto distanceOf = [&](int node) { return (nodes[static_cast<size_t>(node)].Point + offset - target).Length(); };

  for (int expanded = 0; !open.empty() && expanded < kMaxExpansions;) {
    ++expanded;
    co_yield Pause();
    size_t pick = 0;
    float bestF = kInfinity;
    for (size_t j = 0; j < open.size(); ++j) {
      const int u = open[j];
      const float d = distanceOf(u);
      const float e = flee ? Settings::RetreatDistance - d : d - range;
      const float f = costs[static_cast<size_t>(u)] + std::max(0.0f, e);
      if (f < bestF) {
        bestF = f;
        pick = j;
      }
    }
    const int u = open[pick];
    open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
    queued[static_cast<size_t>(u)] = 0;
    closed[static_cast<size_t>(u)] = 1;
    const Vec2 p = nodes[static_cast<size_t>(u)].Point;
    const float du = distanceOf(u);
    const float score = du - 0.05f * costs[static_cast<size_t>(u)];
    bool reached;
    if (flee) {
      if (score > bestEscape) {
        bestEscape = score;
        fallback = u;
      }
      reached = du >= Settings::RetreatDistance;
    } else {
      if (score < bestApproach) {
        bestApproach = score;
        fallback = u;
      }
      reached = goal.Accepts(p);
    }
    if (reached && flee) {
      end = u;
      break;
    }
    if (reached) {
      Charge(1);
      const bool seen = Visible(p + offset, target, ignored.Get());
      co_yield Pause();
      if (seen) {
        end = u;
        break;
      }
    }

    const int column = ColumnOf(p.x);
    bool walkLeft = false, walkRight = false;
    for (int k = 0; k <= 2 * span; ++k) {
      const int c = k % 2 == 0 ? column + k / 2 : column - (k + 1) / 2;
      auto it = graph->Columns.find(c);
      if (it == graph->Columns.end()) continue;
      const std::vector<int>& list = it->second;
      for (const int v : list) {
        const size_t vi = static_cast<size_t>(v);
        if (v == u || closed[vi] || !IsStable(nodes[vi].Collider.Get())) continue;
        const Vec2 pv = nodes[vi].Point;
        // Level spots beyond an adjacent walk are reached by walking through it.
        if (std::fabs(pv.y - p.y) < 0.18f && std::abs(c - column) >= 2 && (c < column ? walkLeft : walkRight)) continue;
        float cost = costs[static_cast<size_t>(u)] + (p - pv).Length();
        if (cost >= costs[vi]) continue;
        const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(u)) << 32) | static_cast<uint32_t>(v);
        auto cached = edges.find(key);
        if (cached == edges.end()) {
          co_yield Hand(Transition(p, pv, size, h, g, cell));
          cached = edges.emplace(key, CachedEdge{cell->Clear, cell->Step}).first;
        } else {
          co_yield Pause();
        }
        const CachedEdge edge = cached->second;
        if (!edge.Open) continue;
        if (!edge.Step.Jump && std::abs(c - column) == 1) (c < column ? walkLeft : walkRight) = true;
        if (edge.Step.Jump) cost += 0.4f;
        if (cost < costs[vi]) {
          costs[vi] = cost;
          parents[vi] = u;
          incoming[vi] = edge.Step;
          if (!queued[vi]) {
            open.push_back(v);
            queued[vi] = 1;
          }
        }
      }
    }
  }

  if (end < 0) {
    end = fallback;
    if (end == start) co_return;  // nothing reachable beats standing here
  }
  std::vector<Step> route;
  for (int node = end; node != start && node >= 0; node = parents[static_cast<size_t>(node)])
    route.push_back(incoming[static_cast<size_t>(node)]);
  std::reverse(route.begin(), route.end());
  const Vec2 startPoint = nodes[static_cast<size_t>(start)].Point;
  if ((feet - startPoint).Length() > 0.15f) route.insert(route.begin(), Step{feet, startPoint, false, false, 0});
  request->Steps = Merge(route);
  request->Found = true;
  request->Arrived = request->Steps.empty();
}
