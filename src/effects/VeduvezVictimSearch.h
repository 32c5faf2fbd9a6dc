#pragma once
// The slot search of one full partition without visiting every slot: the same
// answer as effect_math::PickSlotByScore (first free slot from the start, else
// the busy slot of highest score, ties to the first met from the start), kept
// from one full search to the next while nothing but the slots taken since has
// changed. The owner says when anything else may have changed (Invalidate): the
// scores move as effects age, so every tick starts afresh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/VeduvezEffectMath.h"

class VeduvezVictimSearch {
 public:
  /// A search over `count` slots (offsets 0 .. count - 1).
  explicit VeduvezVictimSearch(int count)
      : count_(count > 0 ? count : 0), scores_(static_cast<size_t>(count_), 0.0f),
        changed_(static_cast<size_t>(count_), 0) {
    heap_.reserve(static_cast<size_t>(count_));
  }

  /// Every slot may have changed: the next search visits all of them.
  void Invalidate() { valid_ = false; }
  bool Valid() const { return valid_; }

  /// The slot at `offset` was just taken (or otherwise changed): it is asked again on each search.
  void Changed(int offset) {
    if (!valid_ || offset < 0 || offset >= count_) return;
    if (changed_[static_cast<size_t>(offset)]) return;
    if (changedList_.size() >= ChangedLimit) {
      valid_ = false;
      return;
    }
    changed_[static_cast<size_t>(offset)] = 1;
    changedList_.push_back(offset);
  }

  /// The search from offset `start`: as effect_math::PickSlotByScore(start, count, count, ...).
  template <class Free, class Score>
  int Pick(int start, Free free, Score score, bool& full) {
    if (count_ <= 0) return effect_math::PickSlotByScore(start, count_, count_, free, score, full);
    start %= count_;
    if (start < 0) start += count_;
    if (!valid_) return Rebuild(start, free, score, full);
    // Only the changed slots can have become free or scored anew.
    int freeSlot = -1, changedBest = -1;
    float changedScore = 0;
    for (int c : changedList_) {
      if (free(c)) {
        if (freeSlot < 0 || Distance(start, c) < Distance(start, freeSlot)) freeSlot = c;
        continue;
      }
      if (freeSlot >= 0) continue;
      const float s = score(c);
      if (!std::isfinite(s)) return Rebuild(start, free, score, full);
      if (changedBest < 0 || s > changedScore || (s == changedScore && Distance(start, c) < Distance(start, changedBest))) {
        changedBest = c;
        changedScore = s;
      }
    }
    if (freeSlot >= 0) {
      full = false;
      return freeSlot;
    }
    // The unchanged slots' best: the heap's top group of equal scores, the first met from the start.
    while (!heap_.empty() && changed_[static_cast<size_t>(heap_.front())]) PopTop();
    int heapBest = -1;
    float heapScore = 0;
    if (!heap_.empty()) {
      heapScore = scores_[static_cast<size_t>(heap_.front())];
      group_.clear();
      while (!heap_.empty() && scores_[static_cast<size_t>(heap_.front())] == heapScore) {
        const int top = heap_.front();
        PopTop();
        if (changed_[static_cast<size_t>(top)]) continue;
        group_.push_back(top);
        if (heapBest < 0 || Distance(start, top) < Distance(start, heapBest)) heapBest = top;
      }
      for (int g : group_) PushSlot(g);
    }
    full = true;
    if (heapBest < 0) return changedBest;
    if (changedBest < 0 || heapScore > changedScore) return heapBest;
    if (changedScore > heapScore) return changedBest;
    return Distance(start, heapBest) < Distance(start, changedBest) ? heapBest : changedBest;
  }

 private:
  static constexpr size_t ChangedLimit = 24;

  int Distance(int start, int offset) const { return offset >= start ? offset - start : offset - start + count_; }
  bool Before(int a, int b) const { return scores_[static_cast<size_t>(a)] < scores_[static_cast<size_t>(b)]; }
  void PopTop() {
    std::pop_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return Before(a, b); });
    heap_.pop_back();
  }
  void PushSlot(int offset) {
    heap_.push_back(offset);
    std::push_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return Before(a, b); });
  }

  /// The whole search, remembering every score when the partition is full of finite scores.
  template <class Free, class Score>
  int Rebuild(int start, Free free, Score score, bool& full) {
    valid_ = false;
    int victim = -1;
    float best = 0;
    bool finite = true;
    for (int i = 0, index = start; i < count_; ++i, index = index + 1 == count_ ? 0 : index + 1) {
      if (free(index)) {
        full = false;
        return index;
      }
      const float s = score(index);
      scores_[static_cast<size_t>(index)] = s;
      if (!std::isfinite(s)) finite = false;
      if (victim < 0 || s > best) {
        victim = index;
        best = s;
      }
    }
    full = true;
    if (finite) {
      for (int c : changedList_) changed_[static_cast<size_t>(c)] = 0;
      changedList_.clear();
      heap_.clear();
      for (int i = 0; i < count_; ++i) heap_.push_back(i);
      std::make_heap(heap_.begin(), heap_.end(), [this](int a, int b) { return Before(a, b); });
      valid_ = true;
    }
    return victim;
  }

  int count_;
  bool valid_ = false;
  std::vector<float> scores_;
  std::vector<uint8_t> changed_;
  std::vector<int> changedList_, heap_, group_;
};
