#pragma once
// After the cleanup: one side's fighters may stand inside each other (they
// passed through one another during the round), so before the normal layers
// come back the survivors are pushed apart sideways, or lifted, until every
// pair keeps a gap of 0.08; then they get their layers back one by one with a
// short grace against collision damage. Owned by the referee; each frame one
// step within 0.75 ms of real time.
#include <array>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "common/VeduvezBounds.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/QueryFilter.h"
#include "engine/physics/RaycastHit.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezWar;

/// The post-battle separation of one referee; world units, scaled game time, real-time budget.
class VeduvezBattleSeparation {
 public:
  static constexpr float Gap = 0.08f;
  static constexpr float Skin = 0.025f;
  static constexpr float Speed = 5;
  static constexpr float Grace = 0.75f;
  static constexpr int QueriesPerFrame = 4;
  static constexpr int ComparisonsPerFrame = 512;
  static constexpr int BodiesPerFrame = 8;
  static constexpr int PreparationsPerFrame = 4;
  static constexpr int RestoresPerFrame = 1;
  static constexpr double WorkSecondsPerFrame = 0.00075;
  /// Planning passes after which the fighters are restored where they stand: an active ragdoll's box
  /// sways by a few centimetres, and a pair held at the gap's edge (or boxed in by walls) never settles.
  static constexpr int PlanningPassLimit = 40;

  enum class Phase : int { Preparing = 0, Refreshing = 1, Comparing = 2, Moving = 3, Restoring = 4 };

  struct Entry {
    engine::Ref<VeduvezBody> Body;
    std::vector<engine::Ref<VeduvezPart>> Parts;
    VeduvezBounds Bounds;
    engine::Vec2 Offset{};
    bool Present = false;
    bool Movable = false;
    double LastMove = 0;
    double LeftBlockedUntil = 0, RightBlockedUntil = 0;
  };

  VeduvezBattleSeparation();

  /// Takes every surviving fighter of the world (called once the cleanup has ended).
  void Begin(VeduvezObjectWorld& world);
  /// One step; true when complete (or not running).
  bool Tick(VeduvezWar& war);
  /// Stops at once, ending every fighter's grace.
  void Cancel();
  bool Running() const { return !bodies_.empty(); }
  /// The real-time budget of a step (tests lift it so that a run counts work, not time).
  void SetWorkSeconds(double seconds) { workSeconds_ = seconds; }
  bool Contains(const VeduvezBody* body) const;
  bool Prepared(const VeduvezBody* body) const;

  // For tests: the phase and the work of the last step (counted, not timed).
  Phase CurrentPhase() const { return phase_; }
  int LastQueries() const { return queries_; }
  int LastComparisons() const { return lastComparisons_; }
  int LastItems() const { return lastItems_; }
  int Passes() const { return passes_; }
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  bool HasBudget() const;
  void Refresh(Entry& entry);
  void PlanOffsets();
  void MoveBatch();
  bool RestoreBatch(VeduvezWar& war);
  engine::Vec2 ClipMovement(const VeduvezBounds& bounds, engine::Vec2 offset);
  void Translate(Entry& entry, float dx, float dy);

  std::vector<Entry> entries_;
  std::unordered_set<uint32_t> bodies_, preparedBodies_;
  std::array<engine::RaycastHit, 32> hits_{};
  engine::QueryFilter filter_;
  int cursor_ = 0;
  int64_t lastFrame_ = -1;
  int queries_ = 0, lastComparisons_ = 0, lastItems_ = 0;
  int leftIndex_ = 0, rightIndex_ = 1;
  int passes_ = 0;
  double workSeconds_ = WorkSecondsPerFrame;
  double workDeadline_ = 0, nextRestore_ = 0;
  Phase phase_ = Phase::Preparing;
  bool overlapping_ = false;
};
