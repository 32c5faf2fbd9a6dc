#pragma once
// A set of 64-bit pair keys in one flat array: open addressing with linear probing, at most half
// full, and removal by shifting the run back (no tombstones, so churn keeps the runs short).
// The pair rules are asked about pairs of touching bodies' colliders many times a step; a node
// set's bucket, node and chain were three dependent loads a look, this is about one.
#include <cstddef>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

/// Whether `id` is among the `count` ids at `ids`: four to a compare, no early way out (the lists
/// asked are short, and most hold no match).
inline bool IdsHold(const uint32_t* ids, size_t count, uint32_t id) {
  size_t i = 0;
  bool found = false;
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(static_cast<int>(id));
  __m128i hits = _mm_setzero_si128();
  for (; i + 4 <= count; i += 4)
    hits = _mm_or_si128(hits, _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(ids + i)), want));
  found = _mm_movemask_epi8(hits) != 0;
#endif
  for (; i < count; ++i) found |= ids[i] == id;
  return found;
}

/// Drops one `id` from an unordered list of distinct ids.
inline void DropId(std::vector<uint32_t>& ids, uint32_t id) {
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == id) {
      ids[i] = ids.back();
      ids.pop_back();
      return;
    }
}

class PairKeySet {
 public:
  bool Has(uint64_t key) const {
    if (key == kEmpty) return hasEmptyKey_;
    if (slots_.empty()) return false;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const uint64_t k = slots_[i];
      if (k == key) return true;
      if (k == kEmpty) return false;
    }
  }

  /// Whether the key was not there before.
  bool Insert(uint64_t key) {
    if (key == kEmpty) {
      if (hasEmptyKey_) return false;
      hasEmptyKey_ = true;
      ++size_;
      return true;
    }
    if (2 * (held_ + 1) > slots_.size()) Grow();
    size_t i = Home(key);
    for (;; i = (i + 1) & mask_) {
      if (slots_[i] == key) return false;
      if (slots_[i] == kEmpty) break;
    }
    slots_[i] = key;
    ++held_;
    ++size_;
    return true;
  }

  /// Whether the key was there.
  bool Erase(uint64_t key) {
    if (key == kEmpty) {
      if (!hasEmptyKey_) return false;
      hasEmptyKey_ = false;
      --size_;
      return true;
    }
    if (slots_.empty()) return false;
    size_t i = Home(key);
    for (;; i = (i + 1) & mask_) {
      if (slots_[i] == key) break;
      if (slots_[i] == kEmpty) return false;
    }
    // Pull back each later key of the run whose home does not lie in (i, j].
    for (size_t j = (i + 1) & mask_; slots_[j] != kEmpty; j = (j + 1) & mask_) {
      const size_t home = Home(slots_[j]);
      if (((j - home) & mask_) >= ((j - i) & mask_)) {
        slots_[i] = slots_[j];
        i = j;
      }
    }
    slots_[i] = kEmpty;
    --held_;
    --size_;
    return true;
  }

  size_t Size() const { return size_; }

 private:
  static constexpr uint64_t kEmpty = 0;

  size_t Home(uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }

  void Grow() {
    std::vector<uint64_t> old;
    old.swap(slots_);
    const size_t capacity = old.empty() ? 64 : 2 * old.size();
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    for (uint64_t k : old) {
      if (k == kEmpty) continue;
      size_t i = Home(k);
      while (slots_[i] != kEmpty) i = (i + 1) & mask_;
      slots_[i] = k;
    }
  }

  std::vector<uint64_t> slots_;
  size_t mask_ = 0;
  unsigned shift_ = 64;
  size_t held_ = 0;  // keys in slots_
  size_t size_ = 0;  // and the empty key, if held
  bool hasEmptyKey_ = false;
};

}  // namespace engine
