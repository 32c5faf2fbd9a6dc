#pragma once
// The one ring pool every effect keeps its sprites in: a fixed number of records
// made when the pool is, each slot's scene objects made by the owner on the
// slot's first use, and a cursor that wraps so the oldest entry is overwritten.
// The particle systems use the searched form instead: the first free slot from
// the cursor, else the busy one the caller would rather lose.
// Clear hides and keeps the objects; Release lets the owner destroy them, then
// empties every record, so a later show makes fresh objects instead of drawing
// into destroyed ones.
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/VeduvezEffectMath.h"
#include "engine/core/Object.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace sprite_pool {
/// One byte per slot, and how many times any of them was written (a search kept between calls
/// knows from it that some object was switched or destroyed meanwhile). The writes to the slots
/// below `CountedBelow` are also counted apart, for a head partition whose answer is kept while
/// the rest of the pool churns.
struct Marks {
  std::vector<uint8_t> On;
  uint64_t Changes = 0;
  int CountedBelow = 0;
  uint64_t ChangesBelow = 0;
  void Write(size_t slot, uint8_t on) {
    On[slot] = on;
    ++Changes;
    if (slot < static_cast<size_t>(CountedBelow > 0 ? CountedBelow : 0)) ++ChangesBelow;
  }
};
/// Adds to `obj` the watch that keeps `marks[slot]` set while the object is active in the scene.
void Watch(engine::SceneObject* obj, const std::shared_ptr<Marks>& marks, int slot);
}  // namespace sprite_pool

template <class Record>
class VeduvezSpritePool {
 public:
  /// A pool of `capacity` slots (at least one); it never grows.
  explicit VeduvezSpritePool(int capacity)
      : records_(static_cast<size_t>(capacity > 0 ? capacity : 1)), made_(records_.size(), 0) {}

  int Capacity() const { return static_cast<int>(records_.size()); }
  int Cursor() const { return cursor_; }
  bool InRange(int slot) const { return slot >= 0 && slot < Capacity(); }
  /// The slot's objects were made (since the pool was built or last released).
  bool Made(int slot) const { return InRange(slot) && made_[static_cast<size_t>(slot)]; }
  /// The record of a made slot, else null.
  Record* Find(int slot) { return Made(slot) ? &records_[static_cast<size_t>(slot)] : nullptr; }
  const Record* Find(int slot) const { return Made(slot) ? &records_[static_cast<size_t>(slot)] : nullptr; }
  /// Any slot's record, made or not.
  Record& operator[](int slot) {
    assert(InRange(slot));
    return records_[static_cast<size_t>(slot)];
  }
  const Record& operator[](int slot) const {
    assert(InRange(slot));
    return records_[static_cast<size_t>(slot)];
  }

  /// The plain ring: the slot at the cursor, which then moves on.
  int Next() {
    const int slot = cursor_;
    cursor_ = (cursor_ + 1) % Capacity();
    return slot;
  }
  /// The searched form over `span` slots from the cursor (effect_math::PickSlot): the first that
  /// `free` accepts, else the busy slot `replaces` prefers, with `full` set. The cursor stays: `Take`
  /// moves it past the slot used.
  template <class Free, class Replaces>
  int Pick(int span, Free free, Replaces replaces, bool& full) const {
    return effect_math::PickSlot(cursor_, span, Capacity(), free, replaces, full);
  }
  /// The searched form within the partition of `count` slots from `base`, at the cursor's offset
  /// into it (effect_math::PickSlotByScore): the first that `free` accepts, else the busy slot of
  /// highest `score` (ties to the first met), with `full` set; -1 for an empty partition.
  template <class Free, class Score>
  int PickIn(int base, int count, Free free, Score score, bool& full) const {
    if (base < 0 || count <= 0 || base + count > Capacity()) return -1;
    const int k = effect_math::PickSlotByScore(
        cursor_, count, count, [&](int i) { return free(base + i); }, [&](int i) { return score(base + i); }, full);
    return k < 0 ? -1 : base + k;
  }
  /// The cursor moves past a slot just used.
  void Take(int slot) {
    if (InRange(slot)) cursor_ = (slot + 1) % Capacity();
  }
  /// The cursor goes back to slot 0 (a cleared effect starts its ring afresh).
  void Rewind() { cursor_ = 0; }
  /// The cursor moves on by `count` slots without using any.
  void Skip(int count) {
    if (count > 0) cursor_ = (cursor_ + count) % Capacity();
  }

  /// The record of a slot; `make(record, slot)` makes its objects when the slot is first used.
  template <class Make>
  Record& Use(int slot, Make make) {
    assert(InRange(slot));
    Record& record = records_[static_cast<size_t>(slot)];
    if (!made_[static_cast<size_t>(slot)]) {
      made_[static_cast<size_t>(slot)] = 1;
      make(record, slot);
    }
    return record;
  }
  /// Empties one slot whose objects were destroyed elsewhere; its next use makes them again.
  void Forget(int slot) {
    if (!InRange(slot)) return;
    records_[static_cast<size_t>(slot)] = Record{};
    made_[static_cast<size_t>(slot)] = 0;
    Unwatch(slot);
  }

  /// Puts a watch on the object just made for `slot` (VeduvezSlotWatch): from then on `Watched`
  /// answers from a byte kept by the object's own enable and disable callbacks.
  void Watch(int slot, engine::SceneObject* obj) {
    if (!InRange(slot) || !obj) return;
    if (!marks_) {
      marks_ = std::make_shared<sprite_pool::Marks>();
      marks_->On.assign(records_.size(), 0);
      marks_->CountedBelow = countedBelow_;
    }
    sprite_pool::Watch(obj, marks_, slot);
  }
  /// True only while the slot's watched object is active in the scene; false says nothing.
  bool Watched(int slot) const { return marks_ && InRange(slot) && marks_->On[static_cast<size_t>(slot)]; }
  /// Flat views for a search that visits every slot of a busy partition: the records, whether each
  /// slot was made, and the watch marks (null before the first watch).
  const Record* Records() const { return records_.data(); }
  const uint8_t* MadeFlags() const { return made_.data(); }
  const uint8_t* Marks() const { return marks_ ? marks_->On.data() : nullptr; }
  /// How many watch writes there were so far (0 before the first watch).
  uint64_t MarkChanges() const { return marks_ ? marks_->Changes : 0; }
  /// The writes to the slots below `slots` are counted apart from now on (MarkChangesBelow).
  void CountMarkChangesBelow(int slots) {
    countedBelow_ = slots;
    if (marks_) marks_->CountedBelow = slots;
  }
  /// How many watch writes the counted head slots had in this marks table (0 before the first watch).
  uint64_t MarkChangesBelow() const { return marks_ ? marks_->ChangesBelow : 0; }
  /// Drops a mark the owner found wrong (the slot's renderer was destroyed on its own).
  void Unwatch(int slot) {
    if (marks_ && InRange(slot)) marks_->Write(static_cast<size_t>(slot), 0);
  }

  /// `f(record)` for every made slot, in slot order.
  template <class F>
  void ForEachMade(F f) {
    for (size_t i = 0; i < records_.size(); ++i)
      if (made_[i]) f(records_[i]);
  }
  template <class F>
  void ForEachMade(F f) const {
    for (size_t i = 0; i < records_.size(); ++i)
      if (made_[i]) f(records_[i]);
  }
  /// How many made slots `pred` accepts.
  template <class Pred>
  int Count(Pred pred) const {
    int n = 0;
    ForEachMade([&](const Record& r) { n += pred(r) ? 1 : 0; });
    return n;
  }

  /// Hides every made slot through `hide(record)`; the objects stay for the next show.
  template <class Hide>
  void Clear(Hide hide) {
    ForEachMade(hide);
  }
  /// `destroy(record)` for every made slot, then every record emptied and the cursor back at 0.
  /// Safe to call again: a released pool has nothing made.
  template <class Destroy>
  void Release(Destroy destroy) {
    ForEachMade(destroy);
    for (size_t i = 0; i < records_.size(); ++i) {
      records_[i] = Record{};
      made_[i] = 0;
    }
    cursor_ = 0;
    // The doomed objects' watches keep writing into the old table until they are freed.
    marks_.reset();
  }
  /// Release when the owner destroys the objects itself (their common root).
  void Release() {
    Release([](Record&) {});
  }

 private:
  std::vector<Record> records_;
  std::vector<uint8_t> made_;  // bytes, not bits: a busy search reads one per slot
  int cursor_ = 0;
  std::shared_ptr<sprite_pool::Marks> marks_;  // made by the first watch
  int countedBelow_ = 0;
};

namespace sprite_pool {

/// A child object of `parent` named `name` carrying a new sprite renderer.
engine::SpriteRenderer* MakeRenderer(engine::SceneObject* parent, const std::string& name);
/// Destroys the renderer's object (at the end of the frame) and empties the reference.
void DestroyRenderer(engine::Ref<engine::SpriteRenderer>& renderer);

}  // namespace sprite_pool
