#pragma once
// The slot search of one full partition without visiting every slot: the same
// answer as effect_math::PickSlotByScore (first free slot from the start, else
// the busy slot of highest score, ties to the first met from the start), kept
// from one whole search to the next in score order while nothing changes but
// the slot taken last. The owner says when anything else may have changed
// (Invalidate): the scores move as effects age, so every tick starts afresh.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/VeduvezEffectMath.h"

class VeduvezVictimSearch {
 public:
  /// A search over `count` slots (offsets 0 .. count - 1).
  explicit VeduvezVictimSearch(int count) : count_(count > 0 ? count : 0), scores_(static_cast<size_t>(count_), 0.0f) {
    order_.reserve(static_cast<size_t>(count_));
  }

  /// Every slot may have changed: the next search visits all of them.
  void Invalidate() {
    valid_ = false;
    pending_ = -1;
  }
  bool Valid() const { return valid_; }

  /// The slot at `offset` was just taken: it is read again on the next search, once its emitter
  /// has set it up (nothing else may change a slot between two searches).
  void Changed(int offset) {
    if (!valid_ || offset < 0 || offset >= count_ || offset == pending_) return;
    const auto at = std::find(order_.begin(), order_.end(), offset);
    if (pending_ >= 0 || at == order_.end()) {
      Invalidate();
      return;
    }
    order_.erase(at);
    pending_ = offset;
  }

  /// The search from offset `start`: as effect_math::PickSlotByScore(start, count, count, ...).
  template <class Free, class Score>
  int Pick(int start, Free free, Score score, bool& full) {
    if (count_ <= 0) return effect_math::PickSlotByScore(start, count_, count_, free, score, full);
    start %= count_;
    if (start < 0) start += count_;
    if (!valid_) return Rebuild(start, free, score, full);
    // Every other slot is busy with the score it had: only the slot taken last can be free.
    if (pending_ >= 0) {
      if (free(pending_)) {
        full = false;
        return pending_;
      }
      const float s = score(pending_);
      if (!std::isfinite(s)) return Rebuild(start, free, score, full);
      scores_[static_cast<size_t>(pending_)] = s;
      order_.insert(std::upper_bound(order_.begin(), order_.end(), pending_,
                                     [this](int a, int b) { return Before(a, b); }),
                    pending_);
      pending_ = -1;
    }
    full = true;
    if (order_.empty()) return -1;
    // The top scores, by offset: the first from the start, else the first of them.
    const float top = scores_[static_cast<size_t>(order_.front())];
    const auto groupEnd = std::partition_point(order_.begin(), order_.end(),
                                               [&](int o) { return scores_[static_cast<size_t>(o)] == top; });
    const auto from = std::lower_bound(order_.begin(), groupEnd, start);
    return from != groupEnd ? *from : order_.front();
  }

 private:
  /// Higher score first, then lower offset.
  bool Before(int a, int b) const {
    const float sa = scores_[static_cast<size_t>(a)], sb = scores_[static_cast<size_t>(b)];
    return sa != sb ? sa > sb : a < b;
  }

  /// The whole search, remembering every score when the partition is full of finite scores.
  template <class Free, class Score>
  int Rebuild(int start, Free free, Score score, bool& full) {
    Invalidate();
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
      order_.clear();
      for (int i = 0; i < count_; ++i) order_.push_back(i);
      std::sort(order_.begin(), order_.end(), [this](int a, int b) { return Before(a, b); });
      valid_ = true;
    }
    return victim;
  }

  int count_;
  bool valid_ = false;
  int pending_ = -1;  // the slot taken since the last search, out of the order
  std::vector<float> scores_;
  std::vector<int> order_;  // busy slots by score, highest first, ties by offset
};
