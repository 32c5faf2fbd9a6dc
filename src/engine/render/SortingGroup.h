#pragma once
// A sorting group makes the renderers on its object and below it sort as one
// item at the group's layer and order; inside, they sort among themselves.
// Groups nest: an inner group is one item inside the outer one.
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Draws its subtree as one block at its sorting layer and order.
class SortingGroup : public Component {
 public:
  SortingGroup() { ++AddedCounter(); }
  /// Counts groups ever made, so renderers know when to look for theirs again.
  static uint64_t Added() { return AddedCounter(); }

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
  static uint64_t& AddedCounter();
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
