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

/// One entry of the table below: its object and its generation.
struct RefTableSlot {
  Object* ptr = nullptr;
  uint32_t generation = 1;
};

/// The table of live referable objects (main thread only). Its entry 0 is no object's: an empty
/// Ref names it, with a generation it never has, so every read is one test of the generation.
class RefTable {
 public:
  using Slot = RefTableSlot;
  static uint32_t Acquire(Object* obj);
  static void Release(uint32_t entry);
  /// Whether the entry still holds the object given this generation. A released entry moves on to
  /// a generation no Ref has been given yet and keeps a target only once it is taken again, so the
  /// generation alone tells; entry 0 keeps generation 1 and empty Refs carry 0.
  static bool Holds(uint32_t entry, uint32_t generation) { return table_.slots[entry].generation == generation; }
  static uint32_t GenerationOf(uint32_t entry) { return table_.slots[entry].generation; }
  /// Where the entry lies now, to ask for its line a little before a Ref's read tests it.
  static const void* EntryAt(uint32_t entry) { return table_.slots + entry; }
  static size_t LiveCount();

 private:
  // Every Ref read goes through Holds, inline: plain data set before any code runs needs no
  // guard of first use there. The array only grows and lasts as long as the process, so nothing
  // destroyed at exit can outlive it; until the first object it is the lone entry 0 below.
  struct Table {
    Slot* slots;
    uint32_t size, capacity;
  };
  static constinit inline Slot none_[1]{};
  static constinit inline Table table_{none_, 1, 1};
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
  /// The object's slot: 0, 1, 2 ... in the order slots are taken, reused once freed.
  uint32_t RefSlot() const { return entry_ - 1; }
  uint32_t RefGeneration() const { return generation_; }
  /// The slot's entry in the table (RefSlot() + 1: entry 0 is no object's).
  uint32_t RefEntry() const { return entry_; }

 private:
  uint32_t instanceId_;
  uint32_t entry_;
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
      entry_ = o->RefEntry();
      generation_ = o->RefGeneration();
      ptr_ = p;
    } else {
      entry_ = kNoEntry;
      generation_ = 0;
      ptr_ = nullptr;
    }
  }

  /// The target, or nullptr when it is gone.
  T* Get() const {
    // An empty Ref names entry 0, whose generation is never 0.
    return RefTable::Holds(entry_, generation_) ? ptr_ : nullptr;
  }
  /// Asks for the table entry the next read tests (a pass that reads many Refs asks a few ahead).
  void AskForEntry() const { __builtin_prefetch(RefTable::EntryAt(entry_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }

  /// Equal when both were made from the same target (alive or not), or both are unset.
  bool operator==(const Ref& o) const { return entry_ == o.entry_ && generation_ == o.generation_; }
  /// Compares the live target: a dead Ref equals nullptr.
  bool operator==(const T* p) const { return Get() == p; }
  /// True when the Ref was set to a target, alive or not.
  bool WasSet() const { return entry_ != kNoEntry; }
  /// The target's slot and generation (an unset Ref's slot reads 0xffffffff).
  uint64_t Key() const { return (static_cast<uint64_t>(entry_ - 1u) << 32) | generation_; }

 private:
  static constexpr uint32_t kNoEntry = 0;
  uint32_t entry_ = kNoEntry;
  uint32_t generation_ = 0;
  T* ptr_ = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<uint64_t>()(r.Key()); }
};
