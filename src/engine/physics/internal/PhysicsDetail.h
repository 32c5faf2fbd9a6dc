#pragma once
// Private to the physics folder: Box2D conversions, the shape builder and the
// world's internals. Nothing outside src/engine/physics includes this.
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BoxUnion.h"
#include "engine/physics/internal/ContactOrder.h"
#include "engine/physics/internal/LibraryOwn.h"
#include "engine/physics/internal/SolveIslands.h"

namespace engine {
class Collider;
class RigidBody;
class Joint;
}  // namespace engine

namespace engine {

/// A disc in a rigid body's own frame holding every piece on the body, measured whenever a collider's
/// pieces join it (a Box2D shape never changes after, and a piece leaving only makes it wider than
/// needed): a query that passes far from it can skip the body's pieces all at once. Infinite when
/// a piece is of a kind it is not measured for. The last query that judged it, and its answer
/// (whether it passes far), are kept for that query's other colliders on the body.
struct BodyReach {
  b2Vec2 center{0, 0};
  float radius = 0;
  uint64_t judgedBy = 0;
  bool far = false;
};

struct RigidBody::Native {
  BodyReach reach;
};

struct Collider::Native {
  b2Body* staticBody = nullptr;  // own static body when no RigidBody carries it
  std::vector<b2Fixture*> fixtures;
};

struct Joint::BuildContext {
  b2World* world;
  b2Body* own;
  b2Body* other;   // the connected body, or the world's ground body
  b2Body* ground;
  Vec2 anchor;           // own local
  Vec2 connectedAnchor;  // other local
  bool collideConnected;
  bool firstBuild;
  b2Joint* built = nullptr;  // what Build made, or null
};

}  // namespace engine

namespace engine::physics_detail {

/// Bodies and anchors of a Box2D distance joint; with `autoDistance` the
/// distance becomes the anchors' current distance. Returns the length to use.
float FillDistanceDef(const Joint::BuildContext& ctx, b2DistanceJointDef& d, bool autoDistance, float& distance);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

/// Box2D keeps joint anchors protected without setters, and reads them afresh
/// every step; member pointers named through this derived class set them in place.
template <class J>
struct AnchorAccess : J {
  static void Set(b2Joint* joint, Vec2 localA, Vec2 localB) {
    J& j = *static_cast<J*>(joint);
    j.*(&AnchorAccess::m_localAnchorA) = ToB2(localA);
    j.*(&AnchorAccess::m_localAnchorB) = ToB2(localB);
  }
  static void SetB(b2Joint* joint, Vec2 localB) { static_cast<J*>(joint)->*(&AnchorAccess::m_localAnchorB) = ToB2(localB); }
};
using mathf::Finite;
inline bool Finite(Vec2 v) { return v.IsFinite(); }

inline Collider* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline RigidBody* BodyOf(const b2Body* b) { return reinterpret_cast<RigidBody*>(const_cast<b2Body*>(b)->GetUserData().pointer); }

/// Set once any joint is given a break limit it can reach (under Joint::kUnbreakable): until then
/// no joint can break and the steps pass over the check. A test may clear it again.
inline bool& JointsMayBreak() {
  static bool set = false;
  return set;
}

/// Set once any body is moved to a target or frozen along an axis: until then the steps pass over
/// the moves and the freezes. A test may clear it again.
inline bool& BodiesMovedOrFrozen() {
  static bool set = false;
  return set;
}

/// Off unless a test turns it on: then the sweep decision finds what lies ahead of fast bodies
/// by walking the broad-phase tree and asking every moving body, as it does where its own list
/// of the moving bodies cannot be trusted. The decisions must be the same.
inline bool& SweepsAskTheTree() {
  static bool on = false;
  return on;
}

/// Off unless a test turns it on: then the idle sweeps' judgement places cores a corner at a time and
/// tries two polygons' axes one at a time, as it does for a circle, instead of in SSE lanes. The
/// answers must be the same.
inline bool& CoresWithoutLanes() {
  static bool on = false;
  return on;
}

/// Off unless a test turns it on: then the idle sweeps take a listed body's motion over the step
/// from its record (where the step began, as the pass before it noted) instead of from where its
/// island solve says its sweep starts. The answers must be the same.
inline bool& IdleMotionFromRecords() {
  static bool on = false;
  return on;
}

/// A point counts as touching a surface this close (metres).
inline constexpr float kTouchSlop = 1e-4f;
/// Shorter rays and casts only report what their start lies in.
inline constexpr float kMinCastLength = 1e-6f;
/// A ray whose box is at most this thin (metres) is answered from one box query; below zero
/// every ray walks the tree twice (the tests compare the two answers).
inline float& ThinRayLimit() {
  static float limit = 0.25f;
  return limit;
}
inline bool IsThinRay(b2Vec2 p1, b2Vec2 p2, float len) {
  return len >= kMinCastLength && std::min(std::fabs(p2.x - p1.x), std::fabs(p2.y - p1.y)) <= ThinRayLimit();
}
/// b2PolygonShape::RayCast, Box2D 2.4.1's own steps in its order (the same answer to the bit),
/// inline: the rays test a piece or two each, and the library's call through the shape's table
/// cost a good share of the test.
inline bool PolygonRayCast(const b2PolygonShape& poly, b2RayCastOutput* output, const b2RayCastInput& input,
                           const b2Transform& xf) {
  // The ray in the polygon's frame.
  const b2Vec2 p1 = b2MulT(xf.q, input.p1 - xf.p);
  const b2Vec2 p2 = b2MulT(xf.q, input.p2 - xf.p);
  const b2Vec2 d = p2 - p1;
  float lower = 0.0f, upper = input.maxFraction;
  int32 index = -1;
  for (int32 i = 0; i < poly.m_count; ++i) {
    // p = p1 + a * d on the edge's line: dot(normal, p1 - v) + a * dot(normal, d) = 0.
    const float numerator = b2Dot(poly.m_normals[i], poly.m_vertices[i] - p1);
    const float denominator = b2Dot(poly.m_normals[i], d);
    if (denominator == 0.0f) {
      if (numerator < 0.0f) return false;
    } else if (denominator < 0.0f && numerator < lower * denominator) {
      // The segment enters this half-space.
      lower = numerator / denominator;
      index = i;
    } else if (denominator > 0.0f && numerator < upper * denominator) {
      // The segment leaves it.
      upper = numerator / denominator;
    }
    if (upper < lower) return false;
  }
  if (index < 0) return false;
  output->fraction = lower;
  output->normal = b2Mul(xf.q, poly.m_normals[index]);
  return true;
}

/// b2Fixture::RayCast, a polygon's answered inline.
inline bool PieceRayCast(const b2Fixture* f, b2RayCastOutput* output, const b2RayCastInput& input, int32 childIndex) {
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() == b2Shape::e_polygon)
    return PolygonRayCast(*static_cast<const b2PolygonShape*>(shape), output, input, f->GetBody()->GetTransform());
  return f->RayCast(output, input, childIndex);
}

/// The box a thin ray's one query covers: the segment and the start's touching slop.
inline b2AABB ThinRayBox(b2Vec2 p1, b2Vec2 p2) {
  b2AABB box;
  const b2Vec2 slop(kTouchSlop, kTouchSlop);
  box.lowerBound = b2Min(b2Min(p1, p2), p1 - slop);
  box.upperBound = b2Max(b2Max(p1, p2), p1 + slop);
  return box;
}

/// Whether a corner `p` of an outline keeps the ear a-b-c (counter-clockwise) from being cut: strictly
/// inside it or on its open diagonal a-c; a corner on the outline's own edges a-b and b-c does not.
bool EarBlockedBy(Vec2 p, Vec2 a, Vec2 b, Vec2 c);
/// Ear-clips a counter-clockwise loop into corner-index triangles; false when it stalls with no ear
/// left to cut (an outline that is not simple), whatever it had cut before.
bool ClipEars(const std::vector<Vec2>& loop, std::vector<std::array<int, 3>>& triangles);

/// Collects convex Box2D shapes in some frame; rejects degenerate input.
struct ShapeBuilder {
  std::vector<b2PolygonShape> polygons;
  std::vector<b2CircleShape> circles;
  void Clear() {
    polygons.clear();
    circles.clear();
  }
  /// Any convex or concave outline, any winding: near-equal points are welded,
  /// an outline that visits a point twice is split into its loops, degenerate
  /// pieces are dropped. False (and nothing added) when it cannot be split
  /// into simple loops (crossing edges, holes).
  bool AddOutline(const Vec2* points, int count);
  /// A convex point set (its hull is taken).
  void AddConvex(const Vec2* points, int count);
  void AddCircle(Vec2 center, float radius);
};

/// Core geometry of one Box2D shape placed in the world, as GJK sees it:
/// `visible` is the part of the Box2D radius that is real surface (a circle's
/// radius; 0 for polygons, whose skin is only a solver margin).
/// The cores placed while a solve's reports are judged (PhysicsWorld.cpp).
struct PlacedCores;

struct PlacedShape {
  b2DistanceProxy proxy;
  b2Transform xf;
  float visible = 0;
};
PlacedShape Place(const b2Fixture* f);
/// Measures the disc of every piece on `body` (see BodyReach).
void MeasureReach(const b2Body& body, BodyReach& reach);
/// A convex point cloud (a point, a circle with radius, a box) as a shape; the
/// vertices must outlive it.
inline PlacedShape Cloud(const b2Vec2* vertices, int count, float radius = 0) {
  PlacedShape p;
  p.proxy.Set(vertices, count, radius);
  p.xf.SetIdentity();
  p.visible = radius;
  return p;
}
PlacedShape Place(const b2Shape* s, const b2Transform& xf);

struct DistanceResult {
  float core = 0;     // distance of the core shapes
  float surface = 0;  // distance of the visible surfaces (core minus the visible radii)
  Vec2 pointA{}, pointB{};  // nearest core points
};
DistanceResult ShapeDistance(const PlacedShape& a, const PlacedShape& b);

/// Separating-axis test of two placed shapes: the largest separation over the
/// edge normals (negative when overlapping, visible radii included) and its
/// axis, pointing from a toward b. Gives a normal where GJK gives none.
struct SatResult {
  float separation = 0;
  Vec2 normal{};
};
SatResult Separate(const PlacedShape& a, const PlacedShape& b);

/// Sweep of `cast` along `delta` against the static `other`.
struct SweepResult {
  bool hit = false;
  float fraction = 0;
  Vec2 point{};
  Vec2 normal{};  // from other toward the cast shape
};
SweepResult Sweep(const PlacedShape& cast, Vec2 delta, const PlacedShape& other);

/// Whether Box2D's sweep of a body's shape against a static shape must come up empty this step,
/// once the solver has left the body where it ends the step, `moved` (its centre) and `turned`
/// (radians, either way) from where the step began.
bool SweepFindsNothing(const b2Fixture* still, const b2Fixture* moving, b2Vec2 moved, float turned);
/// The same for two moving bodies' shapes, each body `moved` and `turned` from where the step began.
bool SweepFindsNothing(const b2Fixture* first, b2Vec2 firstMoved, float firstTurned, const b2Fixture* moving,
                       b2Vec2 moved, float turned);
/// For tests: the fixtures asked of the idle sweeps' placed cores, a round at a time (each round
/// forgets the last), each answered by the fixture of the entry it was given; and each round's count
/// of entries.
struct PlacedCoresAnswers {
  std::vector<const b2Fixture*> entryOf;
  std::vector<size_t> entries;
};
PlacedCoresAnswers AskPlacedCores(std::span<const std::vector<const b2Fixture*>> rounds);

/// Whether two swept shapes stay apart all through their sweeps by more than Box2D's time of
/// impact reports as a touch: then its answer is no touch, and the world's sweeps are told so at
/// once (TimeOfImpact.cpp takes Box2D's calls).
bool SweepsStayApart(const b2TOIInput& input);
/// The same, the input given by its parts (where the caller holds them already).
bool SweepsStayApart(const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB, const b2Sweep& sweepA,
                     const b2Sweep& sweepB);
/// Box2D 2.4.1's time of impact, run by ours with its arithmetic in its order (every answer and
/// count its own to the bit), the input given by its parts.
void TimeOfImpact(b2TOIOutput* output, const b2DistanceProxy& proxyA, const b2DistanceProxy& proxyB,
                  const b2Sweep& sweepA, const b2Sweep& sweepB, float tMax);
/// Box2D's own time of impact, found once (before the first step: ResolveTimeOfImpact).
void BoxTimeOfImpact(b2TOIOutput* output, const b2TOIInput* input);
void ResolveTimeOfImpact();
/// While one lives, this thread's b2TimeOfImpact calls go to Box2D's own without our test first.
using LibraryTimeOfImpact = LibraryOwn<struct TimeOfImpactTag>;

/// World bounds of the core shape plus its visible radius.
b2AABB TightBounds(const PlacedShape& s);

/// The step's touching pairs are put in order by radix passes from this many on, by comparisons
/// below it (the tests lower it to compare the two).
inline size_t& RadixSortFrom() {
  static size_t from = 2048;
  return from;
}

/// One touching pair of colliders, ordered by instance id (a < b).
struct PairEntry {
  uint64_t key;
  Collider* a;
  Collider* b;
  b2Contact* contact;
  bool sensor;
  bool swapped;  // a is fixture B's collider
  int preSolve;  // index of its record of motion before the solver, or -1
};
struct PrevPair {
  uint64_t key;
  Ref<Collider> a, b;
  bool sensor;
};
enum class EventKind : uint8_t { Enter, Stay, Exit };
struct ContactEvent {
  EventKind kind;
  bool sensor;
  uint64_t key;  // the pair's key in the previous-step list
  Ref<Collider> a, b;
  // Collision data from a's side: normal points from b toward a.
  Vec2 normal;
  Vec2 relativeVelocity;  // a minus b
  int pointCount;
  ContactPoint points[Collision::kMaxPoints];
  // Where the report will read both colliders, their objects' flags and their lists of listeners,
  // as they were when the step collected the event (0: unknown). Only asked for a few events
  // ahead, never read through: the Refs say what is still there.
  uintptr_t ahead[6];
};
/// A ray's start inside or on one convex piece of a collider.
struct RayStart {
  Collider* collider;
  const b2Fixture* fixture;
  Vec2 outward;  // from the piece's nearest surface
  float depth;   // below that surface
  bool holds;    // the piece holds the point (inside or on it, as an overlap counts it)
};
/// Motion of the two bodies of a contact before the solver touched it.
struct PreSolveRecord {
  const b2Contact* contact;
  uint32_t seq;
  b2Vec2 vA, vB, cA, cB;  // linear velocities and world centres of fixture A's and B's bodies
  float wA, wB;
  /// Velocity of A minus B at a world point.
  Vec2 Relative(const b2Vec2& p) const {
    return FromB2((vA + b2Cross(wA, p - cA)) - (vB + b2Cross(wB, p - cB)));
  }
};
struct PostSolveRecord {
  const b2Contact* contact;
  int count;
  float impulse[b2_maxManifoldPoints];
};
/// A contact's first two records of impulses, in a table by contact.
struct PostSolveSlot {
  const b2Contact* contact;
  uint32_t first, second;
};

/// What one shape of a fast body can reach in the coming step.
struct SweepReach {
  b2Fixture* from;
  b2AABB way;       // what it can strike
  b2AABB contacts;  // what Box2D gives it contacts with as it moves it
  b2AABB query;     // the two together
  int* pairs;       // its body's count of moving shapes it will have contacts with once Box2D has moved it
  float fling;      // the most its body can fling what it strikes in the step
};

/// The query boxes of up to four of a fast group's shapes side by side, one shape a lane.
struct ReachLanes {
  alignas(16) float loX[4], loY[4], upX[4], upY[4];
  unsigned used;  // a bit for each lane that holds a shape
};

/// A shape of a body whose crowd is counted: its tree box, and what the rules ask of it.
struct CrowdShape {
  b2Fixture* fixture;
  b2AABB box;
  const Collider* collider;
  uint32_t meets;  // the layers its own collides with
};

/// Changes whenever a transform from `o` up to (not including) `stop` changes,
/// or the chain is re-parented.
inline uint64_t ChainHash(const SceneObject* o, const SceneObject* stop = nullptr) {
  uint64_t h = 1469598103934665603ull;
  for (; o && o != stop; o = o->Parent()) {
    h ^= (static_cast<uint64_t>(o->InstanceId()) << 32) ^ o->TransformVersion();
    h *= 1099511628211ull;
  }
  if (stop && !o) h ^= 0x9e3779b97f4a7c15ull;  // `stop` is no longer an ancestor
  return h;
}

/// A body's chain hash: its parents' chain folded with the object itself, so a
/// pose write (which changes only the object) can refresh it cheaply.
inline uint64_t MixObject(uint64_t parents, const SceneObject* o) {
  return (parents ^ ((static_cast<uint64_t>(o->InstanceId()) << 32) ^ o->TransformVersion())) * 1099511628211ull;
}
inline uint64_t BodyHash(const SceneObject* o, uint64_t& parents) {
  parents = ChainHash(o->Parent());
  return MixObject(parents, o);
}

/// b2WorldManifold::Initialize, inline (the contact records ask it of every touching contact each
/// step, through the procedure linkage table): its operations in its order, so every normal, point
/// and separation is the library's to the bit. Like it, leaves `out` as it was for no points.
inline void WorldManifold(const b2Manifold& m, const b2Transform& xfA, float radiusA, const b2Transform& xfB,
                          float radiusB, b2WorldManifold& out) {
  // A face manifold's points, from the plane's side: Box2D's two cases with the sides named by
  // role (its sums and differences taken the other way round are the same floats).
  auto onFace = [&](const b2Transform& xfPlane, float planeRadius, const b2Transform& xfClip, float clipRadius) {
    out.normal = b2Mul(xfPlane.q, m.localNormal);
    const b2Vec2 planePoint = b2Mul(xfPlane, m.localPoint);
    for (int32 i = 0; i < m.pointCount; ++i) {
      const b2Vec2 clipPoint = b2Mul(xfClip, m.points[i].localPoint);
      const b2Vec2 onPlane = clipPoint + (planeRadius - b2Dot(clipPoint - planePoint, out.normal)) * out.normal;
      const b2Vec2 onClip = clipPoint - clipRadius * out.normal;
      out.points[i] = 0.5f * (onPlane + onClip);
      out.separations[i] = b2Dot(onClip - onPlane, out.normal);
    }
  };
  if (m.pointCount == 0) return;
  switch (m.type) {
    case b2Manifold::e_circles: {
      out.normal.Set(1.0f, 0.0f);
      const b2Vec2 pointA = b2Mul(xfA, m.localPoint);
      const b2Vec2 pointB = b2Mul(xfB, m.points[0].localPoint);
      if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
        out.normal = pointB - pointA;
        out.normal.Normalize();
      }
      const b2Vec2 cA = pointA + radiusA * out.normal;
      const b2Vec2 cB = pointB - radiusB * out.normal;
      out.points[0] = 0.5f * (cA + cB);
      out.separations[0] = b2Dot(cB - cA, out.normal);
      break;
    }
    case b2Manifold::e_faceA:
      onFace(xfA, radiusA, xfB, radiusB);
      break;
    case b2Manifold::e_faceB:
      onFace(xfB, radiusB, xfA, radiusA);
      out.normal = -out.normal;  // from A to B
      break;
  }
}

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace engine::physics_detail

namespace engine {

// Its reports keep to their island: PostSolve records, turns off contacts of the reported island's
// bodies and parks the contact list; of other islands it reads only what Box2D lets anyone read.
struct PhysicsWorld::Impl : public b2ContactFilter,
                            public b2DestructionListener,
                            public b2ContactListener,
                            public physics_detail::ReportsKeepToTheirIsland {
  explicit Impl(PhysicsWorld& w);
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  /// The layer matrix and the pair rules.
  bool RulesAllow(b2Fixture* a, b2Fixture* b) const;
  /// RulesAllow's layer test in two words a shape, for the pairing to settle the pairs it refuses
  /// before they are offered: a shape's bit, 0 where the matrix has no say (no collider, or a layer
  /// off it), and its row, every bit where it has none. The rows are symmetric (each rule is set
  /// both ways), so a pair is refused when either's row lacks the other's bit, which is not 0.
  uint32_t LayerBit(const b2Fixture* f) const {
    const Collider* c = physics_detail::ColliderOf(f);
    return c && c->layer_ >= 0 && c->layer_ <= 31 ? 1u << c->layer_ : 0u;
  }
  uint32_t LayerRow(const b2Fixture* f) const {
    const Collider* c = physics_detail::ColliderOf(f);
    return c && c->layer_ >= 0 && c->layer_ <= 31 ? owner.layerCollides_[c->layer_] : ~0u;
  }
  /// LayerRow of a shape whose bit is `bit` (one bit, not 0).
  uint32_t RowOfBit(uint32_t bit) const { return owner.layerCollides_[std::countr_zero(bit)]; }
  /// Whether RulesAllow's pair rules, past the layers, may refuse a pair of this shape: they refuse
  /// only colliders that both have partners they ignore.
  bool IgnoresPartners(const b2Fixture* f) const {
    const Collider* c = physics_detail::ColliderOf(f);
    return c && !c->ignorePartners_.empty();
  }
  /// A world's Box2D world (for tests).
  static b2World& WorldOf(PhysicsWorld& w) { return w.impl_->world; }
  /// A world's list of Box2D bodies, by place (for tests).
  static const std::vector<b2Body*>& NativesOf(PhysicsWorld& w) { return w.impl_->Natives(); }
  /// Tells the broad-phase tree each of a collider's pieces' layers (its bit, every bit where the
  /// matrix has no say), so that a walk for layers a piece's are not among passes over it; a piece
  /// not told carries every layer. Told where its shapes are made and where its layer changes.
  void TellLayers(const Collider& c);
  /// The layers a query with `filter` may walk the tree by (see GatherPieces): the filter's, while
  /// the tree holds every collider's layer as its object has it (no layer has changed since the
  /// colliders were last synced), else every layer.
  uint32_t TreeLayers(const QueryFilter& filter) const;
  const void* toldScene = nullptr;  // the scene, and its layer version, as last synced
  uint64_t toldLayers = 0;
  uint64_t toldMaterials = ~uint64_t{0};  // the materials' change count as last synced
  /// Whether the layer matrix keeps the two shapes apart, as the pairing's sieve judges it.
  bool LayersRefuse(const b2Fixture* a, const b2Fixture* b) const {
    const uint32_t bit = LayerBit(b);
    return bit && !(LayerRow(a) & bit);
  }
  /// Whether two fixtures the rules let collide may meet before their pair is offered again;
  /// when not, both bodies get an offer budget.
  bool MayMeetSoon(b2Fixture* a, b2Fixture* b);
  /// Room for a body's travel in the coming step, and its shapes' reach from its centre.
  float Travel(RigidBody& r, const b2Body& b);
  float Reach(RigidBody& r, const b2Body& b);
  static float Moved(const RigidBody& r, const b2Body& b);
  /// Offers Box2D again the left-out pairs of every body that used up its budget: each body with a
  /// budget goes to OfferAgain in the list's order (the sweep decision's last pass over the bodies
  /// does that), then OfferLeftOutPairs pairs what they touched.
  bool OfferAgain(RigidBody& r);  // whether any of its shapes is in the tree
  void OfferLeftOutPairs(bool offered);
  /// Counts into sweepPairs, for each fast body of a group (`members`: places in sweepScratch), the
  /// moving shapes Box2D will give it contacts with as it moves it through the step, in one walk of
  /// the tree for the group. Each shape the rules let a fast shape meet goes to `meet` with that
  /// shape's reach and its near box.
  template <class Meet>
  void CountPairsAhead(float dt, float flingShare, std::span<const uint32_t> members, Meet& meet);
  /// Whether a body has too many contacts to sweep against moving bodies, or would have once
  /// Box2D gets its pairs (`leftOut`: some of them are left out).
  bool Crowded(b2Body* body, bool leftOut);
  /// Crowded for a body with pairs left out (for tests).
  static bool CrowdedLeftOut(PhysicsWorld& w, RigidBody& b);
  /// Has the contact filter asked again, at the step's start, about far pairs of slow bodies
  /// kept as contacts only by oversized broad-phase boxes.
  void DropFarContacts();
  /// Whether the filter is to be asked again about this contact, as DropFarContacts tells.
  bool FarContact(b2Contact* c);
  void SayGoodbye(b2Joint* joint) override;
  void SayGoodbye(b2Fixture* fixture) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
  /// Whether Box2D's sweeps pass this contact by.
  static bool SweepsSkip(const b2Contact* c);
  /// SweepsSkip with what it reads of the contact's shapes given: whether either is a sensor, and
  /// the bodies of its first and second shape.
  static inline bool SweepsSkip(bool sensed, const b2Body* a, const b2Body* b);
  /// Whether the solver keeps a touching pair of moving bodies apart (its shapes' bodies given).
  static inline bool SolverHolds(const b2Contact* c, const b2Body* a, const b2Body* b);
  static bool PairedSweep(const b2Contact* c);
  void ParkSkippedContacts();
  void RestoreParkedContacts();
  /// Turns off, for the rest of the step, the sweeps of a solved body against static shapes that
  /// cannot find anything; a body a sweep event moves gets them back.
  void IdleSweepsOff(b2Body* b);
  void IdleSweepsBack(b2Body* b);

  PhysicsWorld& owner;
  b2World world;
  b2Body* ground = nullptr;
  std::vector<physics_detail::PairEntry> now;
  std::vector<physics_detail::PrevPair> prev, prevNext;
  std::vector<physics_detail::ContactEvent> events;  // the step's are the first eventCount
  size_t eventCount = 0;
  std::vector<physics_detail::PreSolveRecord> preSolve;
  std::vector<physics_detail::PostSolveRecord> postSolve;
  size_t preSolveFirstPass = 0;  // records before this came from the regular collide pass, in contact-list order
  std::vector<uint32_t> preSolveLater;  // the later records' indices by contact, while the step's contacts are collected
  std::vector<uint64_t> preSolveLaterBits;  // a bit for each later record's contact, by its hash
  std::vector<physics_detail::PostSolveSlot> postSolveSlots;
  std::vector<uint64_t> keyScratch, keySpare;  // the touching pairs' keys, while sorted
  std::vector<uint32_t> keyCounts;
  std::vector<physics_detail::PairEntry> nowScratch;
  /// A contact left in the list for the sweeps, and its place in the whole list.
  struct KeptLinks {
    b2Contact* contact;
    b2Contact* prev;
    b2Contact* next;
  };
  std::vector<KeptLinks> keptLinks;
  b2Contact* keptHead = nullptr;    // first contact left in the list for the sweeps
  b2Contact* parkedHead = nullptr;  // the whole list's first while the sweeps see only part of it
  bool parked = false;
  uint64_t parkedEnded = 0;  // the world's count of ended contacts when parked
  uint64_t parkedEvents = 0;  // and the place of its log of contacts made and ended
  std::vector<uint8_t> parkedTouching;  // each parked contact's touching flag, in the list's order
  std::vector<b2Contact*> touchingAfterStep;  // in list order, when the step put the list back
  bool touchingListed = false;
  /// The list's order, kept by the passes over every contact from one to the next (see ContactOrder).
  physics_detail::ContactOrder contactOrder;
  std::vector<RaycastHit> hitScratch;
  std::vector<uint32_t> hitOrder;
  std::vector<b2Fixture*> fixtureScratch;
  std::vector<b2Fixture*> nearScratch;  // a thin ray's one box query
  uint64_t reachQueries = 0;  // numbers the queries that judge bodies' reaches (never wraps in practice)
  /// The pieces of `few`'s colliders that a walk of the tree for `box` would gather (by its own test:
  /// the tree's box and the piece's own, grown), in the list's order, less those of bodies wholly
  /// farther than a centimetre from the box. False, gathering nothing, where the tree walk judges
  /// pieces otherwise (a test's full gather, a tree too deep for the walk).
  bool GatherListed(const std::vector<Collider*>& few, const b2AABB& box, std::vector<b2Fixture*>& out);
  /// CollidersOnLayers' list cut into runs of neighbours carried by one body (a collider on its own
  /// static body is a run alone): a query that finds the body far passes the rest of its run at once.
  /// Made again when the list is (listBuilds) or a collider is detached or attached (carrierChanges);
  /// a body leaving the simulation takes its colliders' pieces with it, so its runs hold nothing to meet.
  struct ListRun {
    uint32_t end;  // one past the run's last collider
    const RigidBody* body;
  };
  const std::vector<ListRun>& RunsOf(const std::vector<Collider*>& few);
  std::vector<ListRun> listRuns;
  uint64_t listBuilds = 0, carrierChanges = 0, runsBuild = ~0ull, runsCarriers = ~0ull;
  /// CollidersOnLayers' list as the blocked ray reads it, in one dense pass: each collider's body
  /// reach (none for a collider on its own static body), the body its pieces lie on (none for a
  /// collider with none) and its pieces, with where each keeps its own box and whether it has
  /// several children. What they point at lives while the collider keeps its pieces and its body:
  /// made again when the list is (listBuilds), a collider's pieces are made or taken (attaching and
  /// detaching: carrierChanges) or a body is made or taken (bodyChanges). Boxes, poses and whether
  /// a body is in the simulation are read live.
  struct ListEntry {
    BodyReach* reach;
    const b2Body* body;
    uint32_t piecesBegin, piecesEnd;  // its pieces' places in listPieces
  };
  struct ListPiece {
    b2Fixture* fixture;
    const b2AABB* own;
    bool several;  // a chain of several children: the ray asks the tree instead
  };
  const std::vector<ListEntry>& EntriesOf(const std::vector<Collider*>& few) {
    if (entriesBuild != listBuilds || entriesCarriers != carrierChanges || entriesBodies != bodyChanges ||
        listEntries.size() != few.size())
      MakeEntries(few);
    return listEntries;
  }
  void MakeEntries(const std::vector<Collider*>& few);
  std::vector<ListEntry> listEntries;
  std::vector<ListPiece> listPieces;
  uint64_t entriesBuild = ~0ull, entriesCarriers = ~0ull, entriesBodies = ~0ull;
  std::vector<physics_detail::RayStart> startScratch;
  std::vector<RigidBody*> nestedScratch;
  // Indexed by reference slot: ownerMark where the object carries a built body, while the
  // bodies' ancestry is worked out.
  std::vector<uint32_t> ownerMarks;
  uint32_t ownerMark = 0;
  // Counts bodies built, destroyed, added to or taken from the list; with the scene's structure
  // version it keys the ancestry last worked out (none yet at first).
  uint64_t bodyChanges = 0, ancestryBodies = ~0ull, ancestryStructure = ~0ull;
  /// Each listed body's Box2D body (null for none) in the list's order, made again whenever
  /// bodyChanges has moved since: a pass over every body reads them side by side instead of
  /// through each body's own records, two dependent cache misses a body.
  std::vector<b2Body*> natives;
  uint64_t nativesAt = ~0ull;
  const std::vector<b2Body*>& Natives();
  /// The world's bodies are made and destroyed here alone (a rigid body's, a collider's own static
  /// one, the ground), each counted in worldBodyChanges.
  b2Body* MakeBody(const b2BodyDef& def);
  void EndBody(b2Body* body);
  /// Every body of the world, in its list's order, made again whenever worldBodyChanges has moved
  /// since (or the world's count is not the array's): a pass over all of them reads them side by
  /// side, asking for a few ahead, instead of one link after another.
  const std::vector<b2Body*>& WorldBodies();
  std::vector<b2Body*> worldBodies;
  uint64_t worldBodyChanges = 0, worldBodiesAt = ~0ull;
  /// Each listed body's solid shapes' first proxies, in the order of Natives() and of each body's
  /// own list: the movers' pass reads them side by side instead of through each shape's fixture,
  /// and asks for each shape's lines a few shapes ahead. A proxy lives as long as its fixture, and
  /// a fixture is made and destroyed only where a collider is attached or detached
  /// (carrierChanges) or with its body (bodyChanges), its trigger flag set as it is made: the list
  /// is made again when either has moved. A body taken out of the simulation keeps its fixtures
  /// and their proxies, whose ids Box2D clears then, so whether a shape is in the tree is read live.
  struct MoverShape {
    const b2FixtureProxy* proxy;
    uint32_t leaf;  // the tree leaf the proxy last had (0 for none), only to ask for it ahead
  };
  static constexpr size_t kMoverShapesAhead = 6;  // shapes
  std::vector<MoverShape> moverShapes;  // and that many more past the last, of none
  std::vector<uint32_t> moverShapesFirst;  // per body of Natives(), where its shapes begin; one more at the end
  uint64_t moverShapesBodies = ~0ull, moverShapesCarriers = ~0ull;
  void ListMoverShapes();
  // The last parent chain hashed in a pass over the bodies (SyncBody), unset between passes.
  /// The places in the body list of the bodies whose chain holds an object noted in the scene's
  /// pose notes, in order; and marks by reference slot of the objects walked to find them.
  std::vector<uint32_t> notedBodies;
  std::vector<uint32_t> noteMarks;
  uint32_t noteMark = 0;
  bool askEveryBody = false;  // the body list changed within the last pass of the syncs
  bool bodiesShareObjects = false;  // some object has carried two bodies
  const SceneObject* parentMemo = nullptr;
  uint64_t parentMemoHash = 0;
  bool parentMemoSet = false;
  /// A body's transform chain is as it was last noted (or it has no Box2D body): SyncBody's
  /// common answer, inline in the passes over every body. Notes the parents' hash either way.
  inline bool ChainUnchanged(RigidBody* b);
  /// The places in the collider list of the colliders whose chain the step's sync must hash: those
  /// without a body and those on another object than their body's. Every other collider's chain
  /// check finds nothing to do while it keeps its place and its body, so the list is made again only
  /// after a collider is added, removed, detached or attached or a body destroyed (the three counts).
  std::vector<uint32_t> chainChecked;
  uint64_t checkedCarriers = ~0ull, checkedBodies = ~0ull, checkedRegistry = ~0ull;
  std::vector<RigidBody*> sweepScratch;
  /// The dynamic bodies with solid shapes in the tree, for what lies ahead of fast bodies: each
  /// with the box round its shapes' own and tree boxes and their layers, noted with the movers,
  /// and listed, when first asked, by layer and by the cell of the box's lower corner.
  struct ShapeBodies {
    struct Entry {
      uint32_t shapes, shapesEnd;  // its solid shapes' places in moverShapes
      b2AABB box;
      uint32_t layers;  // every layer where a shape has no collider
      uint32_t layer;   // where it is listed
    };
    /// The bodies of one layer (the last: of several layers, or of none): the box round their
    /// boxes, the widest and tallest of them, and a grid of cells from `first` in `start`.
    struct Layer {
      uint32_t count;
      b2AABB extent;
      physics_detail::BoxUnion round;  // the extent while bodies are noted
      float wide, tall;
      b2Vec2 origin;
      int width, height;
      uint32_t first;
    };
    static constexpr uint32_t kSeveral = 32;
    bool noted = false;   // every dynamic body this decision, every box finite
    bool listed = false;
    std::vector<Entry> all;
    std::array<Layer, kSeveral + 1> layers{};
    uint64_t present = 0;  // the layers with bodies
    std::vector<uint32_t> start;  // per cell, where its entries begin in `byCell`; one more at the end
    std::vector<uint32_t> byCell, cellOf;

    void Clear() {
      noted = listed = false;
      all.clear();
      for (Layer& l : layers) {
        l.count = 0;
        l.round = {};
      }
      present = 0;
    }
    void Note(uint32_t shapes, uint32_t shapesEnd, const b2AABB& box, uint32_t bodyLayers) {
      const uint32_t layer = (bodyLayers & (bodyLayers - 1)) == 0 ? static_cast<uint32_t>(std::countr_zero(bodyLayers)) : kSeveral;
      all.push_back({shapes, shapesEnd, box, bodyLayers, layer});
      Layer& l = layers[layer];
      const float wide = box.upperBound.x - box.lowerBound.x, tall = box.upperBound.y - box.lowerBound.y;
      l.round.Add(box);  // Combine's box, from the first
      if (l.count++ == 0) {
        present |= uint64_t{1} << layer;
        l.wide = wide;
        l.tall = tall;
      } else {
        l.wide = std::max(l.wide, wide);
        l.tall = std::max(l.tall, tall);
      }
    }
    /// Each noted layer's extent, once every body is noted.
    void Extents() {
      for (uint64_t p = present; p; p &= p - 1) {
        Layer& l = layers[static_cast<size_t>(std::countr_zero(p))];
        l.extent = l.round.Box();
      }
    }
  } shapeBodies;
  void ListShapeBodies();
  /// fn(i) for each listed body of a layer among `layers` (and each of several layers or none)
  /// whose box meets `box`, until fn answers true.
  template <class Fn>
  void ForEachShapeBody(const b2AABB& box, uint32_t layers, Fn&& fn) const;
  std::vector<physics_detail::SweepReach> reachScratch;
  std::vector<uint32_t> reachMeets;  // the layers each of reachScratch's shapes collides with
  std::vector<physics_detail::ReachLanes> reachLanes;  // reachScratch's query boxes, four a block
  /// The step's sweep decision: the places of the bodies with a budget of left-out pairs as it
  /// began, and the bodies whose sweep it may change (the bullets then, and those it marks).
  std::vector<uint32_t> sweepBudgeted;
  std::vector<RigidBody*> sweepMarked;
  std::vector<uint32_t> sweepGroup, sweepOrder;  // per fast body: its group, and the bodies in group order
  std::vector<float> sweepDrag;                  // per fast body: the most it can travel in the step
  /// Turns off the sweep of each fast body in sweepScratch that no dynamic shape its layers meet
  /// can reach in the step, nor it reach that shape.
  void LeaveLoneSweepsOff(float dt);
  /// For that: every dynamic body's shapes' box grown by its own reach, in the order of shapeBodies.
  struct Mover {
    RigidBody* body;
    b2AABB box;
    uint32_t layers;  // its shapes' layers
  };
  std::vector<Mover> movers;
  std::vector<int> sweepPairs;
  std::vector<uint64_t> contactSlots;  // the contacts by their proxies' tree ids, while pairs are offered again
  std::vector<b2Body*> offerBodies;  // the bodies of the moved proxies, while pairs are offered again
  std::vector<b2Pair> offerPairs;  // the proxy pairs a re-offer finds, in Box2D's order (without our pairing)
  // Crowded bodies in a group's way (to sweep for it if it is crowded too), and those found so.
  std::vector<RigidBody*> sweepWayCrowded, sweepPairedScratch;
  std::vector<physics_detail::CrowdShape> crowdScratch;  // a body's shapes, counted in one walk
  std::vector<b2Contact*> sweepsOff;  // this step, by body; null once given back
  struct IdleVisit {
    b2Body* body;
    uint32_t place;  // in idlePlaces, or kNoCandidate
  };
  std::vector<IdleVisit> idleScratch;
  std::unique_ptr<physics_detail::PlacedCores> placedCores;
  /// The contacts left in the list for the sweeps, by body (a chain per body index) while parked.
  struct SweepCandidate {
    b2Contact* contact;
    const b2Fixture* own;    // the contact's shape on the chain's body
    const b2Fixture* other;  // and its other shape
    uint32_t next;
  };
  static constexpr uint32_t kNoCandidate = 0xFFFFFFFFu;
  std::vector<SweepCandidate> sweepCandidates;
  bool sweepCandidatesListed = false;
  /// Each listed body's share of the idle sweeps, by its place in Natives(), made anew as the
  /// contacts are parked: the walks read these side by side instead of each body's record, and
  /// a body's record only where it has contacts to judge. A body without a place (not listed)
  /// keeps its marks in its record (sweepsOffStep_ and its range).
  struct IdlePlace {
    uint32_t candidates;  // its chain of sweepCandidates
    uint32_t pairsOff;    // its chain of pairOffLinks
    uint32_t first, end;  // its range of sweepsOff; first is kNoCandidate until the walk reaches it
  };
  std::vector<IdlePlace> idlePlaces;
  /// The body's place in idlePlaces (its place in Natives()), or kNoCandidate.
  inline uint32_t PlaceOf(const b2Body* b) const;
  /// Bit i: the world's joint i may lack its Box2D joint (clear only while it has one or is dormant).
  std::vector<uint64_t> unbuiltJoints;
  void MarkJointUnbuilt(int index);
  /// Sweeps of two moving bodies turned off this step; `off` until given back.
  struct PairOff {
    b2Contact* contact;
    bool off;
  };
  std::vector<PairOff> pairsOff;
  bool pairsSorted = true;
  /// Each body's share of pairsOff (a chain per body place, both bodies of a pair), so a body
  /// given back walks its own pairs instead of its whole contact list. Unlisted: a body had no
  /// place, and pairsOff is searched as before.
  struct PairOffLink {
    uint32_t pair;
    uint32_t next;
  };
  std::vector<PairOffLink> pairOffLinks;
  bool pairsUnlisted = false;
  inline void NotePairOff(uint32_t pair, uint32_t place);
  std::vector<Collider*> colliderScratch;
  std::vector<float> overlapDistance;
  physics_detail::ShapeBuilder shapes;
  float stepDt = 0.02f;
  uint32_t stepSerial = 0;
  PhysicsWorld::StepFigures figures;  // of the step under way
  bool sweepEventDue = true;          // no sweep event under way: the next contact update begins one
};

}  // namespace engine
