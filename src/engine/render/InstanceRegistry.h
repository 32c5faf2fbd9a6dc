#pragma once
// Engine-internal: a list of every live instance of a component type, with
// O(1) add and remove, for the frame to walk without searching the scene.
#include <cstddef>
#include <vector>

namespace engine::render_internal {

/// Keeps pointers to the live instances of T; each instance stores its slot.
template <class T>
class InstanceRegistry {
 public:
  static std::vector<T*>& All() {
    // Never freed: instances may outlive every other static at exit.
    static auto* all = new std::vector<T*>();
    return *all;
  }
  static void Add(T* item, size_t& slot) {
    slot = All().size();
    All().push_back(item);
  }
  static void Remove(T* item, size_t slot) {
    auto& all = All();
    if (slot >= all.size() || all[slot] != item) return;
    all[slot] = all.back();
    all[slot]->registrySlot_ = slot;
    all.pop_back();
  }
};

}  // namespace engine::render_internal
