// The broad phase's private members that our own walks and pairing read: the tree's nodes (Box2D
// offers no walk but its own) and the move buffer. Explicit instantiation may name private members.
#include "engine/physics/internal/QueryGather.h"

namespace engine::physics_detail {

namespace {

template <class Tag, typename Tag::type Member>
struct Reach {
  friend typename Tag::type MemberOf(Tag) { return Member; }
};

// One tag per member: the friend it declares is defined by Reach's instantiation.
struct TreeIn {
  using type = b2DynamicTree b2BroadPhase::*;
  friend type MemberOf(TreeIn);
};
struct NodesIn {
  using type = b2TreeNode* b2DynamicTree::*;
  friend type MemberOf(NodesIn);
};
struct RootOf {
  using type = int32 b2DynamicTree::*;
  friend type MemberOf(RootOf);
};

struct MovesIn {
  using type = int32* b2BroadPhase::*;
  friend type MemberOf(MovesIn);
};
struct MoveCountIn {
  using type = int32 b2BroadPhase::*;
  friend type MemberOf(MoveCountIn);
};

template struct Reach<TreeIn, &b2BroadPhase::m_tree>;
template struct Reach<MovesIn, &b2BroadPhase::m_moveBuffer>;
template struct Reach<MoveCountIn, &b2BroadPhase::m_moveCount>;
template struct Reach<NodesIn, &b2DynamicTree::m_nodes>;
template struct Reach<RootOf, &b2DynamicTree::m_root>;

}  // namespace

b2DynamicTree& TreeOf(b2BroadPhase& broadPhase) { return broadPhase.*MemberOf(TreeIn{}); }

MoveBuffer MovesOf(const b2BroadPhase& broadPhase) {
  return {broadPhase.*MemberOf(MovesIn{}), broadPhase.*MemberOf(MoveCountIn{})};
}

void ClearMoves(b2BroadPhase& broadPhase) { broadPhase.*MemberOf(MoveCountIn{}) = 0; }

TreeNodes NodesOf(const b2BroadPhase& broadPhase) {
  const b2DynamicTree& tree = broadPhase.*MemberOf(TreeIn{});
  return {tree.*MemberOf(NodesIn{}), tree.*MemberOf(RootOf{})};
}

}  // namespace engine::physics_detail
