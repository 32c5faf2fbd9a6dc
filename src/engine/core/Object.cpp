/*
 * Gives each Object an instance id and an entry in one growing table, and takes the entry back on
 * destruction. Construction acquires an entry and copies its current generation; release moves
 * that generation on and puts the index on a free list, from which the next object is served
 * first.
 */
#include "engine/core/Object.h"

#include <algorithm>

namespace engine {

uint32_t NextInstanceId() {
  static uint32_t counter = 0;
  return ++counter;
}

std::vector<uint32_t>& RefTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

uint32_t RefTable::Acquire(Object* obj) {
  auto& free = FreeList();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    // Capacity goes from 1 to 1024, then doubles. The first array is the static none_, which must
    // not reach delete[].
    if (table_.size == table_.capacity) {
      const uint32_t capacity = std::max<uint32_t>(1024, table_.capacity * 2);
      Slot* grown = new Slot[capacity];
      std::copy(table_.slots, table_.slots + table_.size, grown);
      if (table_.slots != none_) delete[] table_.slots;
      table_.slots = grown;
      table_.capacity = capacity;
    }
    index = table_.size++;
  }
  table_.slots[index].ptr = obj;
  return index;
}

void RefTable::Release(uint32_t entry) {
  auto& s = table_.slots[entry];
  s.ptr = nullptr;
  // A new generation makes every Ref taken before this point read as empty.
  ++s.generation;
  // If the count wraps to 0 it restarts at 1, since 0 marks an empty Ref.
  if (s.generation == 0) s.generation = 1;
  FreeList().push_back(entry);
}

// Entry 0 is no object's.
size_t RefTable::LiveCount() { return table_.size - 1 - FreeList().size(); }

Object::Object() : instanceId_(NextInstanceId()) {
  entry_ = RefTable::Acquire(this);
  generation_ = RefTable::GenerationOf(entry_);
}

Object::~Object() { RefTable::Release(entry_); }

}  // namespace engine
