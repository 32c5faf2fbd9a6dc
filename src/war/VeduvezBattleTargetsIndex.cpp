/*
 * Sorts the boxes of possible targets into a uniform grid and answers nearest-body questions by
 * walking square rings of cells outward from the asker. Candidates and Nearest begin with Refresh,
 * which rebuilds everything when the step, the frame or the registry size has changed. Cells hold
 * indices into the entry list, and the seen marks use those same indices, so the three must be
 * rebuilt together. NearestByScan bypasses the grid and reads the registry directly.
 */
#include "war/VeduvezBattleTargetsIndex.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "body/VeduvezCombatant.h"
#include "vehicles/VeduvezVehicle.h"
#include "war/VeduvezWarCombatant.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

constexpr int MaxCells = 256;  // along the longer side; far-flung bodies widen the cells instead
constexpr float BoxRoom = 0.01f;  // a nearest point on a piece may round a hair outside its box

// Must admit every body a filter could accept, or the grid would lose targets that the scan finds.
// VeduvezBattleTargets::Enemy also refuses everything left out here.
bool Indexed(const VeduvezBody& body) {
  if (body.Person()) return true;
  const VeduvezVehicle* v = body.Vehicle();
  return v && v->Combat();
}

}  // namespace

VeduvezBattleTargetsIndex* VeduvezBattleTargetsIndex::Of(VeduvezObjectWorld* world) {
  if (!world) return nullptr;
  auto* index = world->Owner().GetComponent<VeduvezBattleTargetsIndex>();
  if (!index) {
    index = world->Owner().AddComponent<VeduvezBattleTargetsIndex>();
    index->world_ = engine::Ref<VeduvezObjectWorld>(world);
  }
  return index;
}

// Floor, not truncation: one unit left of the origin with cells of 4 is -0.25, which must become
// column -1, not 0. The result may lie off the grid, so callers clamp or test it.
int VeduvezBattleTargetsIndex::Column(float x) const {
  return static_cast<int>(std::floor((x - originX_) / cell_));
}
int VeduvezBattleTargetsIndex::Row(float y) const { return static_cast<int>(std::floor((y - originY_) / cell_)); }

void VeduvezBattleTargetsIndex::Refresh() {
  const VeduvezObjectWorld* world = world_.Get();
  // Advancing either the step or the frame changes the stamp. The size test beside it catches
  // bodies added or removed within the same step.
  const int64_t stamp = engine::Time::stepCount() * 1000003 + engine::Time::frameCount();
  const size_t size = world ? world->Bodies().size() : 0;
  if (stamp == stamp_ && size == registrySize_) return;
  stamp_ = stamp;
  registrySize_ = size;
  sides_ = VeduvezWarCombatant::SideChanges();
  entries_.clear();
  candidates_.clear();
  // Clearing the inner lists keeps their capacity for the next build, and cells that survive the
  // later resize start empty.
  for (auto& cell : cells_) cell.clear();
  if (!world) return;

  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  int order = 0;
  for (const auto& ref : world->Bodies()) {
    // Counted before any body is skipped, so Order is the true registry position that ties are
    // settled by.
    const int position = order++;
    VeduvezBody* body = ref.Get();
    if (!body || !Indexed(*body)) continue;
    candidates_.push_back(ref);
    // The box holds every point a distance can be measured to: the primary position and the pieces.
    Vec2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
    auto grow = [&](float x0, float y0, float x1, float y1) {
      // One piece with a broken position is left out, so it cannot stretch the grid's bounds to
      // infinity or NaN.
      if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
      lo = Vec2(std::min(lo.x, x0), std::min(lo.y, y0));
      hi = Vec2(std::max(hi.x, x1), std::max(hi.y, y1));
    };
    if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) {
      const Vec2 p = rb->Position();
      grow(p.x, p.y, p.x, p.y);
    } else {
      const Vec2 p = body->OwnerPtr()->Position().xy();
      grow(p.x, p.y, p.x, p.y);
    }
    // A person's box stays a single point, because people are measured at their primary position.
    // A vehicle can be measured at any of its pieces, so all of them widen its box.
    if (body->Vehicle())
      for (const auto& part : *body->Parts())
        if (const VeduvezPart* piece = part.Get()) {
          const VeduvezBounds b = piece->WorldBounds();
          grow(b.Min().x, b.Min().y, b.Max().x, b.Max().y);
        }
    if (!(lo.x <= hi.x)) continue;  // nowhere finite: no distance to it can win
    Entry entry{ref, position, lo.x, lo.y, hi.x, hi.y};
    // Only the war's own fighters: their every change of side is counted.
    if (const VeduvezCombatant* c = body->Combat(); c && !body->Vehicle() && typeid(*c) == typeid(VeduvezWarCombatant)) {
      // The exact type test leaves subclasses at side -1, which the shortcut in Nearest never
      // matches, so the filter is asked about them.
      entry.Side = c->Team();
      entry.Fighter = c->InstanceId();
    }
    entries_.push_back(entry);
    minX = std::min(minX, lo.x);
    minY = std::min(minY, lo.y);
    maxX = std::max(maxX, hi.x);
    maxY = std::max(maxY, hi.y);
  }
  if (entries_.empty()) {
    columns_ = rows_ = 0;
    return;
  }
  originX_ = minX;
  originY_ = minY;
  // Dividing by one less than the limit leaves room for the far edge: a width of 2040 gives cells
  // of 8, the edge falls in column 255, and the count is 256.
  cell_ = std::max({CellSize, (maxX - minX) / (MaxCells - 1), (maxY - minY) / (MaxCells - 1)});
  columns_ = std::clamp(Column(maxX) + 1, 1, MaxCells);
  rows_ = std::clamp(Row(maxY) + 1, 1, MaxCells);
  cells_.resize(static_cast<size_t>(columns_ * rows_));
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const Entry& e = entries_[static_cast<size_t>(i)];
    // A box is listed in every cell it touches: with origin 0 and cells of 4, x from 3 to 9 covers
    // columns 0 to 2.
    const int c0 = std::clamp(Column(e.MinX), 0, columns_ - 1), c1 = std::clamp(Column(e.MaxX), 0, columns_ - 1);
    const int r0 = std::clamp(Row(e.MinY), 0, rows_ - 1), r1 = std::clamp(Row(e.MaxY), 0, rows_ - 1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) cells_[static_cast<size_t>(r * columns_ + c)].push_back(i);
  }
  // Nearest raises the visit number before using it, so a mark of 0 means not yet seen.
  seen_.assign(entries_.size(), 0);
  visit_ = 0;
}

// The returned list is refilled in place by a rebuild, so it should not be iterated across a call
// that may refresh. It also keeps bodies without a finite position, which the grid drops.
const std::vector<engine::Ref<VeduvezBody>>& VeduvezBattleTargetsIndex::Candidates() {
  Refresh();
  return candidates_;
}

VeduvezBody* VeduvezBattleTargetsIndex::Nearest(Vec2 origin, float& bestSquared, const Filter& filter,
                                                const Accept& accept, const Point& point, int passedSide) {
  Refresh();
  if (entries_.empty() || !origin.IsFinite()) return nullptr;
  // A change of side makes the stored sides stale, so the shortcut is switched off and the filter
  // is asked about everyone until the next rebuild.
  if (sides_ != VeduvezWarCombatant::SideChanges()) passedSide = -1;
  // When the counter wraps to 0, old marks could equal new visit numbers and hide bodies, so all
  // marks are wiped.
  if (++visit_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    visit_ = 1;
  }
  VeduvezBody* best = nullptr;
  int bestOrder = INT_MAX;
  // The origin's cell, unclamped: a cell k rings away lies at least (k - 1) cells from the origin.
  const float fx = std::floor((origin.x - originX_) / cell_), fy = std::floor((origin.y - originY_) / cell_);
  // Clamped while still a float, because converting a float beyond int's range is undefined.
  const int cx = static_cast<int>(std::clamp(fx, -1e6f, 1e6f)), cy = static_cast<int>(std::clamp(fy, -1e6f, 1e6f));
  // The farthest ring that still touches the grid: with 10 columns, 5 rows and the origin in cell
  // (2, 1) it is 7.
  const int last = std::max({std::abs(cx), std::abs(cx - (columns_ - 1)), std::abs(cy), std::abs(cy - (rows_ - 1))});
  // Called for cells inside the grid only.
  auto visitCell = [&](int c, int r) {
    for (int i : cells_[static_cast<size_t>(r * columns_ + c)]) {
      if (seen_[static_cast<size_t>(i)] == visit_) continue;
      seen_[static_cast<size_t>(i)] = visit_;
      const Entry& e = entries_[static_cast<size_t>(i)];
      // Its point lies in its box: a box wholly farther than the best (with room for rounding) cannot
      // win, and the best only comes nearer, so its filter need not be asked.
      const float bx = std::max({e.MinX - BoxRoom - origin.x, origin.x - e.MaxX - BoxRoom, 0.0f});
      const float by = std::max({e.MinY - BoxRoom - origin.y, origin.y - e.MaxY - BoxRoom, 0.0f});
      // A box exactly at the best distance is still examined, since an earlier registry position
      // may win the tie.
      if (bx * bx + by * by > bestSquared) continue;
      VeduvezBody* body = e.Body.Get();
      if (!body) continue;
      if (passedSide >= 0 && e.Side == passedSide) {
        // Still that fighter, of that side, or no fighter at all: the filter would refuse it.
        const VeduvezCombatant* c = body->Combat();
        if (!c || c->InstanceId() == e.Fighter) continue;
      }
      if (!filter(*body)) continue;
      const float d = (point(*body) - origin).SqrLength();
      // Cells are not visited in registry order, so equal distances are settled by Order. A tie
      // with the caller's starting limit does not count, hence the test that a body was already
      // found.
      const bool better = d < bestSquared || (best && d == bestSquared && e.Order < bestOrder);
      if (!better || !accept(*body)) continue;
      best = body;
      bestSquared = d;
      bestOrder = e.Order;
    }
  };
  for (int k = 0; k <= last; ++k) {
    // With cells of 4 and a best distance of 9, ring 3 is searched (64 against 81) and ring 4 ends
    // the search (144).
    const float bound = static_cast<float>(std::max(0, k - 1)) * cell_;
    if (bound * bound > bestSquared) break;
    if (k == 0) {
      if (cx >= 0 && cx < columns_ && cy >= 0 && cy < rows_) visitCell(cx, cy);
      continue;
    }
    // The ring's cells in the same order as ever, those off the grid skipped: far rings mostly lie off it.
    const int c0 = std::max(cx - k, 0), c1 = std::min(cx + k, columns_ - 1);
    const bool top = cy - k >= 0 && cy - k < rows_, bottom = cy + k >= 0 && cy + k < rows_;
    for (int c = c0; c <= c1; ++c) {
      if (top) visitCell(c, cy - k);
      if (bottom) visitCell(c, cy + k);
    }
    const bool left = cx - k >= 0 && cx - k < columns_, right = cx + k >= 0 && cx + k < columns_;
    if (!left && !right) continue;
    // The rows above already took the corners, so the side columns leave out the first and last
    // row.
    const int r0 = std::max(cy - k + 1, 0), r1 = std::min(cy + k - 1, rows_ - 1);
    for (int r = r0; r <= r1; ++r) {
      if (left) visitCell(cx - k, r);
      if (right) visitCell(cx + k, r);
    }
  }
  return best;
}

// Looks at the live registry without refreshing, and at unindexed bodies too, so it matches
// Nearest only if the filter refuses those. Strict comparison in registry order lets the earlier
// body win ties.
VeduvezBody* VeduvezBattleTargetsIndex::NearestByScan(Vec2 origin, float& bestSquared, const Filter& filter,
                                                      const Accept& accept, const Point& point) const {
  const VeduvezObjectWorld* world = world_.Get();
  if (!world) return nullptr;
  VeduvezBody* best = nullptr;
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* body = ref.Get();
    if (!body || !filter(*body)) continue;
    const float d = (point(*body) - origin).SqrLength();
    if (!(d < bestSquared) || !accept(*body)) continue;
    best = body;
    bestSquared = d;
  }
  return best;
}
