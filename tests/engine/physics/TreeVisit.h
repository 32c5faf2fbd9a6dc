#pragma once
// The broad-phase tree node by node, and the check of the layers our tree code keeps in its nodes.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/internal/QueryGather.h"

namespace physics_test {

/// visit(id, node) for each node from the root, depth first, each node before its children.
template <class Visit>
void EachNode(const b2BroadPhase& phase, Visit&& visit) {
  const engine::physics_detail::TreeNodes tree = engine::physics_detail::NodesOf(phase);
  std::vector<int32> open = {tree.root};
  while (!open.empty()) {
    const int32 at = open.back();
    open.pop_back();
    if (at == b2_nullNode) continue;
    const b2TreeNode& node = tree.nodes[at];
    visit(at, node);
    open.push_back(node.child1);
    open.push_back(node.child2);
  }
}

/// The first node whose layers are amiss, described, or empty: a leaf must hold `leafLayers(id,
/// node)`, a parent exactly the union of its children's.
template <class LeafLayers>
std::string LayersAmiss(const b2BroadPhase& phase, LeafLayers&& leafLayers) {
  const b2TreeNode* nodes = engine::physics_detail::NodesOf(phase).nodes;
  std::string amiss;
  EachNode(phase, [&](int32 at, const b2TreeNode& node) {
    const bool leaf = node.child1 == b2_nullNode;
    const uint32_t held = engine::physics_detail::LayersOf(node);
    const uint32_t due = leaf ? leafLayers(at, node)
                              : engine::physics_detail::LayersOf(nodes[node.child1]) |
                                    engine::physics_detail::LayersOf(nodes[node.child2]);
    if (held != due && amiss.empty())
      amiss = (leaf ? "leaf " : "parent ") + std::to_string(at) + " holds " + std::to_string(held) + ", due " +
              std::to_string(due);
  });
  return amiss;
}

}  // namespace physics_test
