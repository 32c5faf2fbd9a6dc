#pragma once
// A sorting group makes the renderers on its object and below it sort as one
// item at the group's layer and order; inside, they sort among themselves.
// Groups nest: an inner group is one item inside the outer one.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Draws its subtree as one block at its sorting layer and order.
class SortingGroup : public Component {
 public:
  /// Counts groups ever added to an object, so renderers know when to look for theirs again.
  static uint64_t Added() { return AddedLog().size(); }
  /// The instance id of the object the nth group was added to (n below Added()): a
  /// renderer whose objects none of the latest groups went to keeps what it found.
  static uint32_t AddedTo(uint64_t n) { return n < AddedLog().size() ? AddedLog()[n] : 0; }
  void Awake() override;

  int SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const char* TypeName() const override { return "SortingGroup"; }

  /// The nearest enabled group on the object or its ancestors, or nullptr.
  static SortingGroup* Nearest(const SceneObject& obj);
  /// The outermost enabled group among the object and its ancestors: from the
  /// nearest, keep climbing to the parent's nearest while there is one.
  static SortingGroup* Outermost(const SceneObject& obj);

 private:
  static std::vector<uint32_t>& AddedLog();
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
