#pragma once
// Values by instance id (or a pair of ids in one 64-bit key) in one flat array: open addressing with
// linear probing, at most half full, no removal but a clear of everything, which only moves a stamp.
// The war asks such tables many times a step (a collider's owner for every shape the planner's rays
// meet, a fighter's closest approach to its enemy); a node map's bucket, node and chain were
// dependent loads far apart, here the key, its stamp and the value share one slot.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

/// Key: an unsigned id type. Stamp: the clear count's type (narrow only to try the wrap-around).
template <class T, class Key = uint32_t, class Stamp = uint32_t>
class VeduvezIdTable {
  static_assert(std::is_unsigned_v<Key> && sizeof(Key) <= 8);

 public:
  /// The value kept for the key since the last Clear, or null.
  const T* Find(Key key) const {
    if (slots_.empty()) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.stamp != stamp_) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  T* Find(Key key) { return const_cast<T*>(static_cast<const VeduvezIdTable*>(this)->Find(key)); }

  /// Keeps the value for a key that Find does not know.
  void Insert(Key key, const T& value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Place(key, value);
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
    Key key = 0;
    Stamp stamp = 0;  // the slot is used while it equals the table's stamp
    T value{};
  };

  size_t Home(Key key) const { return static_cast<size_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_); }

  void Place(Key key, const T& value) {
    size_t i = Home(key);
    while (slots_[i].stamp == stamp_) i = (i + 1) & mask_;
    slots_[i] = Slot{key, stamp_, value};
    ++size_;
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    const Stamp oldStamp = stamp_;
    const size_t capacity = old.empty() ? 64 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    shift_ = 64;
    for (size_t c = capacity; c > 1; c >>= 1) --shift_;
    stamp_ = Stamp{1};
    size_ = 0;
    for (const Slot& s : old)
      if (s.stamp == oldStamp) Place(s.key, s.value);
  }

  std::vector<Slot> slots_;
  size_t mask_ = 0;
  uint32_t shift_ = 64;
  Stamp stamp_ = 1;
  size_t size_ = 0;
};
