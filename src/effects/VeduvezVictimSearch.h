#pragma once
// The slot search of one full partition without visiting every slot: the same
// answer as effect_math::PickSlotByScore (first free slot from the start, else
// the busy slot of highest score, ties to the first met from the start), kept
// from one whole search to the next while nothing changes but the slots taken.
// The owner says when anything else may have changed (Invalidate): the scores
// move as effects age, so every tick starts afresh.
//
// A slot just taken nearly always scores 0 (a fresh effect has no age), so the
// kept search is a list of the positive scores, highest first, used up from its
// head, and a bit set of the slots that score 0; a slot taken is only marked
// gone from the list, and the rare one that scores above 0 is put back in order.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "effects/VeduvezEffectMath.h"

class VeduvezVictimSearch {
 public:
  /// A search over `count` slots (offsets 0 .. count - 1).
  explicit VeduvezVictimSearch(int count)
      : count_(count > 0 ? count : 0), entry_(static_cast<size_t>(count_), kNone),
        zero_((static_cast<size_t>(count_) + 63) / 64, 0) {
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
    if (pending_ >= 0) {
      Invalidate();
      return;
    }
    const size_t o = static_cast<size_t>(offset);
    if (entry_[o] != kNone) {
      entry_[o] = kNone;  // its entry in the list stays, dead
    } else if (Zero(offset)) {
      zero_[o / 64] &= ~(uint64_t{1} << (o % 64));
    } else {
      Invalidate();
      return;
    }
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
      if (!Keepable(s)) return Rebuild(start, free, score, full);
      Put(pending_, s, true);
      pending_ = -1;
    }
    full = true;
    while (head_ < order_.size() && !Live(order_[head_])) ++head_;
    if (head_ < order_.size()) {
      // The top scores, by offset: the first from the start, else the first of them.
      const uint64_t top = order_[head_] >> 32;
      int first = -1;
      for (size_t i = head_; i < order_.size() && order_[i] >> 32 == top; ++i) {
        if (!Live(order_[i])) continue;
        const int o = OffsetOf(order_[i]);
        if (o >= start) return o;
        if (first < 0) first = o;
      }
      return first;
    }
    // Only slots of score 0 are left: they all tie.
    const int from = NextZero(start);
    return from >= 0 ? from : NextZero(0);
  }

 private:
  static constexpr uint64_t kNone = ~uint64_t{0};

  /// Scores the kept search can hold: 0 or above, and finite.
  static bool Keepable(float s) { return std::isfinite(s) && s >= 0; }
  /// Ascending keys put higher scores first, then lower offsets (a positive float's bits grow with it).
  static uint64_t KeyOf(int offset, float s) {
    return (uint64_t{~std::bit_cast<uint32_t>(s)} << 32) | static_cast<uint32_t>(offset);
  }
  static int OffsetOf(uint64_t key) { return static_cast<int>(key & 0xffffffffu); }
  bool Live(uint64_t key) const { return entry_[static_cast<size_t>(OffsetOf(key))] == key; }
  bool Zero(int offset) const {
    const size_t o = static_cast<size_t>(offset);
    return (zero_[o / 64] >> (o % 64)) & 1u;
  }
  /// The first offset from `from` on that scores 0, else -1.
  int NextZero(int from) const {
    for (size_t w = static_cast<size_t>(from) / 64; w < zero_.size(); ++w) {
      uint64_t bits = zero_[w];
      if (w == static_cast<size_t>(from) / 64) bits &= ~uint64_t{0} << (static_cast<size_t>(from) % 64);
      if (bits) return static_cast<int>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
    }
    return -1;
  }
  /// Holds a slot's score: in the bit set for 0, else in the list (in order when `sorted`).
  void Put(int offset, float s, bool sorted) {
    const size_t o = static_cast<size_t>(offset);
    if (s == 0) {
      zero_[o / 64] |= uint64_t{1} << (o % 64);
      return;
    }
    const uint64_t key = KeyOf(offset, s);
    entry_[o] = key;
    if (!sorted) {
      order_.push_back(key);
      return;
    }
    // The dead entries keep their keys, so the list stays sorted around them.
    const auto at = std::lower_bound(order_.begin(), order_.end(), key);
    head_ = std::min(head_, static_cast<size_t>(at - order_.begin()));
    order_.insert(at, key);
  }

  /// The whole search, remembering every score when the partition is full of scores it can keep.
  template <class Free, class Score>
  int Rebuild(int start, Free free, Score score, bool& full) {
    Invalidate();
    int victim = -1;
    float best = 0;
    bool keepable = true;
    scores_.resize(static_cast<size_t>(count_));
    for (int i = 0, index = start; i < count_; ++i, index = index + 1 == count_ ? 0 : index + 1) {
      if (free(index)) {
        full = false;
        return index;
      }
      const float s = score(index);
      scores_[static_cast<size_t>(index)] = s;
      if (!Keepable(s)) keepable = false;
      if (victim < 0 || s > best) {
        victim = index;
        best = s;
      }
    }
    full = true;
    if (keepable) {
      order_.clear();
      std::fill(zero_.begin(), zero_.end(), 0);
      std::fill(entry_.begin(), entry_.end(), kNone);
      for (int i = 0; i < count_; ++i) Put(i, scores_[static_cast<size_t>(i)], false);
      std::sort(order_.begin(), order_.end());
      head_ = 0;
      valid_ = true;
    }
    return victim;
  }

  int count_;
  bool valid_ = false;
  int pending_ = -1;               // the slot taken since the last search, held nowhere
  std::vector<float> scores_;      // the whole search's scores
  std::vector<uint64_t> order_;    // positive scores' keys, ascending; an entry is dead once its slot is taken
  size_t head_ = 0;                // every entry before it is dead
  std::vector<uint64_t> entry_;    // per slot: its live key in the list, or kNone
  std::vector<uint64_t> zero_;     // per slot: it scores 0
};

/// The same answer kept for a take or two only: the plain scores of the last whole search of a
/// full partition, all compared again on each search in the whole search's order (a fraction of
/// asking every slot, and nothing to build). As with VeduvezVictimSearch, the owner says when
/// anything but the slot taken may have changed (Invalidate).
class VeduvezVictimScan {
 public:
  /// A search over `count` slots (offsets 0 .. count - 1).
  explicit VeduvezVictimScan(int count) : count_(count > 0 ? count : 0), scores_(static_cast<size_t>(count_)) {}

  /// Every slot may have changed: the next search visits all of them.
  void Invalidate() {
    valid_ = false;
    pending_ = -1;
  }
  bool Valid() const { return valid_; }

  /// The slot at `offset` was just taken: it is read again on the next search.
  void Changed(int offset) {
    if (!valid_ || offset < 0 || offset >= count_ || offset == pending_) return;
    if (pending_ >= 0) {
      Invalidate();
      return;
    }
    pending_ = offset;
  }

  /// The search from offset `start`: as effect_math::PickSlotByScore(start, count, count, ...).
  template <class Free, class Score>
  int Pick(int start, Free free, Score score, bool& full) {
    if (count_ <= 0) return effect_math::PickSlotByScore(start, count_, count_, free, score, full);
    start %= count_;
    if (start < 0) start += count_;
    if (!valid_) return Scan(start, free, score, full);
    // Every other slot is busy with the score it had: only the slot taken last can be free.
    if (pending_ >= 0) {
      if (free(pending_)) {
        full = false;
        return pending_;
      }
      scores_[static_cast<size_t>(pending_)] = score(pending_);
      pending_ = -1;
    }
    // The whole search's comparisons on the same scores, so a score that compares with nothing
    // is met as it would be.
    int victim = -1;
    float best = 0;
    for (int i = 0, index = start; i < count_; ++i, index = index + 1 == count_ ? 0 : index + 1) {
      const float s = scores_[static_cast<size_t>(index)];
      if (victim < 0 || s > best) {
        victim = index;
        best = s;
      }
    }
    full = true;
    return victim;
  }

 private:
  /// The whole search, remembering every score when the partition is full.
  template <class Free, class Score>
  int Scan(int start, Free free, Score score, bool& full) {
    int victim = -1;
    float best = 0;
    for (int i = 0, index = start; i < count_; ++i, index = index + 1 == count_ ? 0 : index + 1) {
      if (free(index)) {
        full = false;
        return index;
      }
      const float s = score(index);
      scores_[static_cast<size_t>(index)] = s;
      if (victim < 0 || s > best) {
        victim = index;
        best = s;
      }
    }
    full = true;
    valid_ = true;
    return victim;
  }

  int count_;
  bool valid_ = false;
  int pending_ = -1;           // the slot taken since the last search
  std::vector<float> scores_;  // the last whole search's scores, when it found the partition full
};
