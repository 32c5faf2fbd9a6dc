// The broad-phase tree's nodes for the queries' own walk of it. Box2D keeps them private and
// offers no walk but its own; explicit instantiation may name private members, and they are only
// read.
#include "engine/physics/internal/QueryGather.h"

namespace engine::physics_detail {

namespace {

template <class Tag, typename Tag::type Member>
struct Reach {
  friend typename Tag::type MemberOf(Tag) { return Member; }
};

// One tag per member: the friend it declares is defined by Reach's instantiation.
struct TreeOf {
  using type = b2DynamicTree b2BroadPhase::*;
  friend type MemberOf(TreeOf);
};
struct NodesIn {
  using type = b2TreeNode* b2DynamicTree::*;
  friend type MemberOf(NodesIn);
};
struct RootOf {
  using type = int32 b2DynamicTree::*;
  friend type MemberOf(RootOf);
};

template struct Reach<TreeOf, &b2BroadPhase::m_tree>;
template struct Reach<NodesIn, &b2DynamicTree::m_nodes>;
template struct Reach<RootOf, &b2DynamicTree::m_root>;

}  // namespace

TreeNodes NodesOf(const b2BroadPhase& broadPhase) {
  const b2DynamicTree& tree = broadPhase.*MemberOf(TreeOf{});
  return {tree.*MemberOf(NodesIn{}), tree.*MemberOf(RootOf{})};
}

}  // namespace engine::physics_detail
