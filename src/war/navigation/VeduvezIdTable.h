#pragma once
// Values by 32-bit instance id in one flat array: open addressing with linear probing, at most half
// full, no removal but a clear of everything, which only moves a stamp. The planner asks a
// collider's owner for every shape its rays and boxes meet; a node map's bucket, node and chain
// were dependent loads far apart, here the id, its stamp and the value share one slot.
#include <cstddef>
#include <cstdint>
#include <vector>

/// Stamp: the clear count's type (narrow only to try the wrap-around).
template <class T, class Stamp = uint32_t>
class VeduvezIdTable {
 public:
  /// The value kept for the id since the last Clear, or null.
  const T* Find(uint32_t id) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(id);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.stamp != stamp_) return nullptr;
      if (s.id == id) return &s.value;
    }
  }

  /// Keeps the value for an id that Find does not know.
  void Insert(uint32_t id, const T& value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Place(id, value);
  }

  void Clear() {
    size_ = 0;
    if (++stamp_ != Stamp{0}) return;
    // The stamp went round: no slot may look current.
    for (Slot& s : slots_) s.stamp = Stamp{0};
    stamp_ = Stamp{1};
  }

  size_t Size() const { return size_; }

 private:
  struct Slot {
    uint32_t id = 0;
    Stamp stamp = 0;  // the slot is used while it equals the table's stamp
    T value{};
  };

  size_t Home(uint32_t id) const { return static_cast<size_t>((id * 0x9E3779B9u) >> shift_) & mask_; }

  void Place(uint32_t id, const T& value) {
    size_t i = Home(id);
    while (slots_[i].stamp == stamp_) i = (i + 1) & mask_;
    slots_[i] = Slot{id, stamp_, value};
    ++size_;
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const Stamp oldStamp = stamp_;
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 32;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    stamp_ = Stamp{1};
    size_ = 0;
    for (const Slot& s : old)
      if (s.stamp == oldStamp) Place(s.id, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  uint32_t shift_ = 32;
  Stamp stamp_ = 1;
  size_t size_ = 0;
};
