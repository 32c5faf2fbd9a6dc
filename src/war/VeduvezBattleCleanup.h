#pragma once
// After a round: the dead and badly injured, the gear they wear and the items
// they hold, weapons lying about, wrecked war vehicles and the survivors'
// severed limbs are frozen under a puff of white smoke and removed 0.2 s later,
// a few each frame within 0.75 ms of real time. Owned by the referee.
#include <cstdint>
#include <deque>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;

/// The post-battle cleanup of one referee; scaled game time for the removal delay.
class VeduvezBattleCleanup {
 public:
  static constexpr int EntriesPerFrame = 8;
  static constexpr double WorkSecondsPerFrame = 0.00075;
  static constexpr float RemovalDelay = 0.2f;

  struct Entry {
    engine::Ref<VeduvezBody> Body;
    engine::Ref<VeduvezBody> Carrier;
    bool DetachedOnly = false;
    bool AttachmentsQueued = false;
    double RemoveAt = 0;
    std::vector<engine::Ref<VeduvezPart>> Parts;
  };

  /// Queues the aftermath of a finished round.
  void Begin(VeduvezObjectWorld& world);
  /// A person who died during the aftermath.
  void EnqueueDeath(VeduvezBody& body);
  /// One budgeted step (at most once per frame, nothing while time stands still).
  void Tick(VeduvezObjectWorld& world);
  /// Removes every frozen entry at once, then forgets everything.
  void Clear(VeduvezObjectWorld& world);
  /// Forgets the waiting entries (frozen ones are still removed).
  void CancelWaiting();
  bool Running() const { return !waiting_.empty() || !frozen_.empty(); }
  /// The real-time budget of a step (tests lift it so that a run counts work, not time).
  void SetWorkSeconds(double seconds) { workSeconds_ = seconds; }

  /// Dead, or badly hurt for battle cleanup.
  static bool NeedsCleanup(const VeduvezBody* body);
  /// A war vehicle that is a total loss.
  static bool NeedsVehicleCleanup(const VeduvezBody* body);
  /// A melee or ranged weapon nobody holds.
  static bool UnheldWeapon(const VeduvezBody* body);

  /// Entries examined, frozen and removed in the last step (work is counted, not timed).
  int LastExamined() const { return lastExamined_; }
  int LastFrozen() const { return lastFrozen_; }
  int LastRemoved() const { return lastRemoved_; }
  size_t WaitingCount() const { return waiting_.size(); }
  size_t FrozenCount() const { return frozen_.size(); }

 private:
  bool Freeze(VeduvezObjectWorld& world, Entry& entry);
  void Remove(VeduvezObjectWorld& world, Entry& entry);
  void Forget(const Entry& entry);
  /// Newly added to the set of whole removals (or of severed-piece removals).
  bool AddWhole(const VeduvezBody* body);
  bool AddDetached(const VeduvezBody* body);

  std::deque<Entry> waiting_, frozen_;
  std::unordered_set<uint32_t> wholeBodies_, detachedBodies_;
  int64_t lastFrame_ = -1;
  int lastExamined_ = 0, lastFrozen_ = 0, lastRemoved_ = 0;
  double workSeconds_ = WorkSecondsPerFrame;
};
