#pragma once
// Identity and weak references for everything the scene owns.
//
// The scene owns objects and components; everybody else holds a Ref<T>. A Ref
// names a slot in one table plus the generation the slot had when the Ref was
// made, so once the target is gone (and even if its memory or slot is reused)
// the Ref reads as empty. That is how "or none" and "still exists" are written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Hands out the 32-bit instance ids shared by objects, components, colliders and bodies.
uint32_t NextInstanceId();

class Object;

/// The table of live referable objects (main thread only).
class RefTable {
 public:
  struct Slot {
    Object* ptr = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t Acquire(Object* obj);
  static void Release(uint32_t slot);
  /// Whether the slot still holds the object given this generation. A released slot moves on to a
  /// generation no Ref has been given yet and keeps a target only once it is taken again, so the
  /// generation alone tells.
  static bool Holds(uint32_t slot, uint32_t generation) {
    return slot < table_.size && table_.slots[slot].generation == generation;
  }
  static uint32_t GenerationOf(uint32_t slot) { return table_.slots[slot].generation; }
  static size_t LiveCount();

 private:
  // Every Ref read goes through Holds, inline: plain data set before any code runs needs no
  // guard of first use there, and its size is a field rather than a vector's two ends. The array
  // only grows and lasts as long as the process, so nothing destroyed at exit can outlive it.
  struct Table {
    Slot* slots;
    uint32_t size, capacity;
  };
  static constinit inline Table table_{nullptr, 0, 0};
  static std::vector<uint32_t>& FreeList();
};

/// Base of everything a Ref can point at: scene objects and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  /// Unique for the life of the process; used for seeds, names, keys and tie-breaks.
  uint32_t InstanceId() const { return instanceId_; }
  uint32_t RefSlot() const { return slot_; }
  uint32_t RefGeneration() const { return generation_; }

 private:
  uint32_t instanceId_;
  uint32_t slot_;
  uint32_t generation_;
};

/// A weak reference that reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(static_cast<T*>(o.Get()));
  }

  void Reset(T* p = nullptr) {
    if (p) {
      const Object* o = p;
      slot_ = o->RefSlot();
      generation_ = o->RefGeneration();
      ptr_ = p;
    } else {
      slot_ = kNoSlot;
      generation_ = 0;
      ptr_ = nullptr;
    }
  }

  /// The target, or nullptr when it is gone.
  T* Get() const {
    // An empty Ref's slot lies past the end of any table.
    return RefTable::Holds(slot_, generation_) ? ptr_ : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }

  /// Equal when both were made from the same target (alive or not), or both are unset.
  bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
  /// Compares the live target: a dead Ref equals nullptr.
  bool operator==(const T* p) const { return Get() == p; }
  /// True when the Ref was set to a target, alive or not.
  bool WasSet() const { return slot_ != kNoSlot; }
  uint64_t Key() const { return (static_cast<uint64_t>(slot_) << 32) | generation_; }

 private:
  static constexpr uint32_t kNoSlot = 0xffffffffu;
  uint32_t slot_ = kNoSlot;
  uint32_t generation_ = 0;
  T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.Key()); }
};
