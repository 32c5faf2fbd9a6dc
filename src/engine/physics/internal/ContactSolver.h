#pragma once
// Box2D 2.4.1's contact solver, operation for operation in its order, with its working arrays
// kept from step to step: shared by our island solver and our sweep events. Private to the
// physics folder. Tied to Box2D's ABI (its solver's position and velocity arrays).
#include <box2d/box2d.h>
#include <box2d/b2_time_step.h>

#include <math.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/physics/internal/KeptTurn.h"

extern bool g_blockSolve;  // Box2D's switch for its two-point block solver (on as shipped)

// Each file that solves has its own copy (internal linkage), so that its one call of each pass
// is inlined as where the solver was the file's own.
namespace engine::physics_detail {
namespace {

/// Where a point's friction impulse came out the pass before: at the upper bound, the lower or
/// between them.
enum FrictionCase : uint8_t { kAtUpper, kAtLower, kInside };

/// Which of Box2D's cases of a two-point block solve a contact's normal impulses came out of the
/// pass before, in Box2D's order: both held, the first held, the second held, both free, none.
enum BlockCase : uint8_t { kBothHeld, kFirstHeld, kSecondHeld, kBothFree, kNoCase };

struct VelocityPoint {
  b2Vec2 rA, rB;
  float normalImpulse, tangentImpulse;
  float normalMass, tangentMass;
  float velocityBias;
  float arms[4];  // (-rA.y, rA.x, -rB.y, rB.x): each arm turned a quarter, for the lanes' crosses
  FrictionCase frictionCase;  // where its friction came out the pass before
};

struct VelocityConstraint {
  VelocityConstraint() {}  // filled in by ContactSolver::Add: not zeroed first
  VelocityPoint points[b2_maxManifoldPoints];
  b2Vec2 normal;
  b2Mat22 normalMass;
  b2Mat22 K;
  int32 indexA, indexB;
  float invMassA, invMassB;
  float invIA, invIB;
  float friction;
  float restitution;
  float threshold;
  float tangentSpeed;
  int32 pointCount;
  b2Manifold* manifold;
  float masses[4];    // (-invMassA, -invMassA, invMassB, invMassB): what an impulse's lanes are scaled by
  float inertias[4];  // (-invIA, -invIA, invIB, invIB)
  // A side whose velocity every pass leaves as it is (see HeldStill): its stores are left out
  // (the lanes' passes only).
  bool heldA, heldB;
  BlockCase blockCase;  // two points solved as a block: the case the pass before came out of
};

struct PositionConstraint {
  PositionConstraint() {}
  b2Vec2 localPoints[b2_maxManifoldPoints];
  b2Vec2 localNormal;
  b2Vec2 localPoint;
  int32 indexA, indexB;
  float invMassA, invMassB;
  b2Vec2 localCenterA, localCenterB;
  float invIA, invIB;
  b2Manifold::Type type;
  float radiusA, radiusB;
  int32 pointCount;
  // For the position pass in lanes (A's, then B's): the bodies' centres in their frames, and at
  // each point what each body places there (a face's reference point on its body, the clipped
  // point on the other; a circle's centres), each also with its x and y swapped.
  float centres[4], centresSwapped[4];
  float placed[b2_maxManifoldPoints][4], placedSwapped[b2_maxManifoldPoints][4];
};

/// What a contact's constraints are made from (gathered where Box2D's private members are in reach).
struct ContactInput {
  b2Manifold* manifold;
  float friction, restitution, threshold, tangentSpeed;
  float radiusA, radiusB;
  int32 indexA, indexB;
  float invMassA, invMassB, invIA, invIB;
  b2Vec2 localCenterA, localCenterB;
};

/// What a contact's constraints take of one of its bodies (Box2D keeps these private: the caller
/// gathers them).
struct BodyInput {
  int32 index;  // in the island's arrays
  float invMass, invI;
  b2Vec2 localCenter;
};

/// b2Max(a, b): with SSE one maxss, which keeps the first where it is the larger and else the
/// second (a NaN included), as b2Max's a > b ? a : b does. Written out, as the intrinsic first
/// clears the register's other lanes.
inline float MaxOf(float a, float b) {
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
  __asm__("maxss %1, %0" : "+x"(a) : "x"(b));
  return a;
#else
  return b2Max(a, b);
#endif
}

/// Whether a limit's impulse is +0, bit for bit (a limit not holding, nearly always). Its push is
/// then made from the constant 0.0f: the same operations on the same bits, but what follows need
/// not wait for the impulse, as the branch is foreseen; only the branch waits for it.
[[gnu::always_inline]] inline bool Idle(float impulse) {
  return __builtin_expect(std::bit_cast<uint32_t>(impulse) == 0u, 1);
}

/// One pass's friction at a point: Box2D's impulse b2Clamp(old + lambda, -bound, bound) and the
/// change pushed, impulse - old. A clamp gives the bits of one of its three operands, so the change
/// is made from the operand whose bits the impulse has (bound - old, -bound - old or sum - old):
/// the same operation on the same bits. The bounds are known before the point's speeds and the sum
/// waits on no select, so only the foreseen branches wait on the clamp.
struct FrictionStep {
  float impulse, change;
};
[[gnu::always_inline]] inline FrictionStep StepFriction(float oldImpulse, float lambda, float bound,
                                                       FrictionCase& last) {
  const float sum = oldImpulse + lambda;
  const float impulse = b2Clamp(sum, -bound, bound);
  const uint32_t bits = std::bit_cast<uint32_t>(impulse);
  const uint32_t upper = std::bit_cast<uint32_t>(bound), lower = std::bit_cast<uint32_t>(-bound);
  // A point nearly always comes out as it did the pass before. The branch on that case is known
  // at once and settles early; the test that it holds again is nearly always passed.
  switch (last) {
    case kAtUpper:
      if (__builtin_expect(bits == upper, 1)) return {impulse, bound - oldImpulse};
      break;
    case kAtLower:
      if (__builtin_expect(bits == lower, 1)) return {impulse, -bound - oldImpulse};
      break;
    default:
      if (__builtin_expect((bits != upper) & (bits != lower), 1)) return {impulse, sum - oldImpulse};
      break;
  }
  if (bits == upper) {
    last = kAtUpper;
    return {impulse, bound - oldImpulse};
  }
  if (bits == lower) {
    last = kAtLower;
    return {impulse, -bound - oldImpulse};
  }
  last = kInside;
  return {impulse, sum - oldImpulse};
}

/// Whether a body's velocity stays as it is, to the bit, through a step's velocity passes: with
/// zero masses (static, kinematic) each push of it is +0 or -0 (its impulses being finite), and
/// x + (+-0) and x - (+-0) are x for every x but -0. Leaving such a body's stores out spares the next
/// contact with it (a shared ground) the wait for this one's.
inline bool HeldStill(float invMass, float invI, const b2Velocity& velocity) {
  auto negativeZero = [](float x) { return std::bit_cast<uint32_t>(x) == 0x80000000u; };
  return invMass == 0.0f && invI == 0.0f && !negativeZero(velocity.v.x) && !negativeZero(velocity.v.y) &&
         !negativeZero(velocity.w);
}

/// One body's move over `h` at its velocity, which is first held to Box2D's largest translation
/// and rotation a step.
inline void Integrate(float h, b2Vec2& c, float& a, b2Vec2& v, float& w) {
  const b2Vec2 translation = h * v;
  if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
    const float ratio = b2_maxTranslation / translation.Length();
    v *= ratio;
  }

  const float rotation = h * w;
  if (rotation * rotation > b2_maxRotationSquared) {
    const float ratio = b2_maxRotation / b2Abs(rotation);
    w *= ratio;
  }

  c += h * v;
  a += h * w;
}

/// Box2D's four cases of two points' normal impulses, tried in its order: the first whose
/// impulses and speeds are all non-negative goes to `apply`; with none, nothing changes. A
/// contact nearly always comes out of the case it came out of the pass before (`last`): that case
/// is tried first, with a test of its own that it is Box2D's choice again (every case before it
/// failing, itself holding). The branch on `last` is known at once and settles early, where
/// Box2D's tests wait on the speeds; its own test is nearly always passed. Failing it, Box2D's
/// order chooses and `last` is kept for the next pass.
template <class Apply>
[[gnu::always_inline]] inline void ChooseBlockCase(const VelocityConstraint* vc, const VelocityPoint* cp1,
                                                   const VelocityPoint* cp2, const b2Vec2& b, BlockCase& last,
                                                   Apply&& apply) {
  // Each case's impulses (the other's of the first and second held being 0) and whether it holds.
  auto bothHeld = [&]() __attribute__((always_inline)) { return -b2Mul(vc->normalMass, b); };
  auto firstHeld = [&]() __attribute__((always_inline)) { return -cp1->normalMass * b.x; };
  auto secondHeld = [&]() __attribute__((always_inline)) { return -cp2->normalMass * b.y; };
  auto holdsBoth = [](const b2Vec2& x) __attribute__((always_inline)) { return (x.x >= 0.0f) & (x.y >= 0.0f); };
  auto holdsFirst = [&](float x) __attribute__((always_inline)) {
    return (x >= 0.0f) & (vc->K.ex.y * x + b.y >= 0.0f);  // vn2 >= 0
  };
  auto holdsSecond = [&](float y) __attribute__((always_inline)) {
    return (y >= 0.0f) & (vc->K.ey.x * y + b.x >= 0.0f);  // vn1 >= 0
  };
  auto holdsFree = [&]() __attribute__((always_inline)) { return (b.x >= 0.0f) & (b.y >= 0.0f); };

  switch (last) {
    case kBothHeld: {
      const b2Vec2 x = bothHeld();
      if (__builtin_expect(holdsBoth(x), 1)) {
        apply(x);
        return;
      }
      break;
    }
    case kFirstHeld: {
      const float x = firstHeld();
      if (__builtin_expect(holdsFirst(x) & !holdsBoth(bothHeld()), 1)) {
        apply(b2Vec2(x, 0.0f));
        return;
      }
      break;
    }
    case kSecondHeld: {
      const float y = secondHeld();
      const bool earlier = holdsBoth(bothHeld()) | holdsFirst(firstHeld());
      if (__builtin_expect(holdsSecond(y) & !earlier, 1)) {
        apply(b2Vec2(0.0f, y));
        return;
      }
      break;
    }
    case kBothFree: {
      const bool earlier = holdsBoth(bothHeld()) | holdsFirst(firstHeld()) | holdsSecond(secondHeld());
      if (__builtin_expect(holdsFree() & !earlier, 1)) {
        apply(b2Vec2(0.0f, 0.0f));
        return;
      }
      break;
    }
    case kNoCase: {
      const bool any =
          holdsBoth(bothHeld()) | holdsFirst(firstHeld()) | holdsSecond(secondHeld()) | holdsFree();
      if (__builtin_expect(!any, 1)) return;
      break;
    }
  }

  if (const b2Vec2 x = bothHeld(); holdsBoth(x)) {
    last = kBothHeld;
    apply(x);
  } else if (const float x1 = firstHeld(); holdsFirst(x1)) {
    last = kFirstHeld;
    apply(b2Vec2(x1, 0.0f));
  } else if (const float y = secondHeld(); holdsSecond(y)) {
    last = kSecondHeld;
    apply(b2Vec2(0.0f, y));
  } else if (holdsFree()) {
    last = kBothFree;
    apply(b2Vec2(0.0f, 0.0f));
  } else {
    last = kNoCase;
  }
}

/// The friction case to try first at a step's first pass, from the impulses it starts from: a
/// point that slid to the end of the step before starts at about its bound. Only a guess: the
/// case tried first orders the tests, not what comes out.
inline FrictionCase GuessFrictionCase(float tangentImpulse, float bound) {
  if (!(std::fabs(tangentImpulse) >= 0.95f * bound)) return kInside;
  return std::signbit(tangentImpulse) ? kAtLower : kAtUpper;
}

/// The block case to try first at a step's first pass, from the normal impulses it starts from
/// (a free point's being 0). Only a guess, as above.
inline BlockCase GuessBlockCase(float first, float second) {
  if (first > 0.0f) return second > 0.0f ? kBothHeld : kFirstHeld;
  return second > 0.0f ? kSecondHeld : kBothFree;
}

/// One island's contact constraints: Box2D's contact solver.
class ContactSolver {
 public:
  std::vector<VelocityConstraint> velocity;
  std::vector<PositionConstraint> position;

  /// `startRotations`: each body's rotation at its angle in `positions` as the step starts.
  void Begin(const b2TimeStep& step, b2Position* positions, b2Velocity* velocities, const b2Rot* startRotations) {
    step_ = step;
    positions_ = positions;
    velocities_ = velocities;
    startRotations_ = startRotations;
    velocity.clear();
    position.clear();
  }

  /// The lanes the position passes keep each body's last rotation in, at its index in the
  /// positions: the caller sets each (KeptTurn::Of its angle in the positions and that angle's
  /// rotation) before the first pass.
  KeptTurn* Turns(size_t bodyCount) {
    turns_.resize(bodyCount);
    return turns_.data();
  }

  /// The rotation of `angle`, kept in the body's lane (for the angle the last position pass left
  /// in the positions, or one made from it).
  b2Rot RotationOf(int32 index, float angle) {
    KeptTurn& t = turns_[static_cast<size_t>(index)];
    t.Turn(angle);
    b2Rot q;
    q.s = t.s;
    q.c = t.c;
    return q;
  }

  /// The position-independent parts of one contact's constraints, between bodies `a` and `b`.
  void Add(b2Contact* contact, const BodyInput& a, const BodyInput& b) {
    ContactInput in;
    in.manifold = contact->GetManifold();
    in.friction = contact->GetFriction();
    in.restitution = contact->GetRestitution();
    in.threshold = contact->GetRestitutionThreshold();
    in.tangentSpeed = contact->GetTangentSpeed();
    in.radiusA = contact->GetFixtureA()->GetShape()->m_radius;
    in.radiusB = contact->GetFixtureB()->GetShape()->m_radius;
    in.indexA = a.index;
    in.indexB = b.index;
    in.invMassA = a.invMass;
    in.invMassB = b.invMass;
    in.invIA = a.invI;
    in.invIB = b.invI;
    in.localCenterA = a.localCenter;
    in.localCenterB = b.localCenter;
    Add(in);
  }

  void Add(const ContactInput& in) {
    const b2Manifold* manifold = in.manifold;
    const int32 pointCount = manifold->pointCount;
    VelocityConstraint& vc = velocity.emplace_back();
    vc.friction = in.friction;
    vc.restitution = in.restitution;
    vc.threshold = in.threshold;
    vc.tangentSpeed = in.tangentSpeed;
    vc.indexA = in.indexA;
    vc.indexB = in.indexB;
    vc.invMassA = in.invMassA;
    vc.invMassB = in.invMassB;
    vc.invIA = in.invIA;
    vc.invIB = in.invIB;
    vc.manifold = in.manifold;
    vc.pointCount = pointCount;
    // K and the normal mass matrix are made, and read, only for two points solved as a block; each
    // point's arms, masses and bias are made as the velocities are first set up.
    vc.masses[0] = vc.masses[1] = -in.invMassA;
    vc.masses[2] = vc.masses[3] = in.invMassB;
    vc.inertias[0] = vc.inertias[1] = -in.invIA;
    vc.inertias[2] = vc.inertias[3] = in.invIB;

    PositionConstraint& pc = position.emplace_back();
    pc.indexA = in.indexA;
    pc.indexB = in.indexB;
    pc.invMassA = in.invMassA;
    pc.invMassB = in.invMassB;
    pc.localCenterA = in.localCenterA;
    pc.localCenterB = in.localCenterB;
    pc.invIA = in.invIA;
    pc.invIB = in.invIB;
    pc.localNormal = manifold->localNormal;
    pc.localPoint = manifold->localPoint;
    pc.pointCount = pointCount;
    pc.radiusA = in.radiusA;
    pc.radiusB = in.radiusB;
    pc.type = manifold->type;

    for (int32 j = 0; j < pointCount; ++j) {
      const b2ManifoldPoint* cp = manifold->points + j;
      VelocityPoint* vcp = vc.points + j;
      if (step_.warmStarting) {
        vcp->normalImpulse = step_.dtRatio * cp->normalImpulse;
        vcp->tangentImpulse = step_.dtRatio * cp->tangentImpulse;
      } else {
        vcp->normalImpulse = 0.0f;
        vcp->tangentImpulse = 0.0f;
      }
      vcp->frictionCase = GuessFrictionCase(vcp->tangentImpulse, in.friction * vcp->normalImpulse);
      pc.localPoints[j] = cp->localPoint;
      const b2Vec2 onA = pc.type == b2Manifold::e_faceB ? cp->localPoint : pc.localPoint;
      const b2Vec2 onB = pc.type == b2Manifold::e_faceB ? pc.localPoint : pc.type == b2Manifold::e_circles
                                                                            ? manifold->points[0].localPoint
                                                                            : cp->localPoint;
      const float placed[4] = {onA.x, onA.y, onB.x, onB.y};
      const float swapped[4] = {onA.y, onA.x, onB.y, onB.x};
      std::copy(placed, placed + 4, pc.placed[j]);
      std::copy(swapped, swapped + 4, pc.placedSwapped[j]);
    }
    vc.blockCase = pointCount == 2 ? GuessBlockCase(vc.points[0].normalImpulse, vc.points[1].normalImpulse) : kBothHeld;
    const float centres[4] = {in.localCenterA.x, in.localCenterA.y, in.localCenterB.x, in.localCenterB.y};
    const float swapped[4] = {in.localCenterA.y, in.localCenterA.x, in.localCenterB.y, in.localCenterB.x};
    std::copy(centres, centres + 4, pc.centres);
    std::copy(swapped, swapped + 4, pc.centresSwapped);
  }

#if defined(__SSE2__)
  /// Each contact's world points, arms, masses and restitution bias as the velocities are first
  /// solved, in lanes: the bodies' origins and the points each manifold kind places from the
  /// position constraint's lanes (made by Add from the same manifold), and each point's arms and
  /// its normal and tangent terms of both bodies side by side. Each lane does Box2D's operations
  /// in its order (b2Mul's c x - s y is c x + (-s) y and s x + c y is c y + s x; b2Cross(r, t) with
  /// t = (n.y, -n.x) is r.x (-n.x) - r.y n.y; k is (mA + mB + i r r) + i r r as Box2D adds it).
  void InitializeVelocityConstraints() {
    const bool blockSolve = g_blockSolve;
    const __m128 signs = _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    for (size_t i = 0; i < velocity.size(); ++i) {
      VelocityConstraint* vc = &velocity[i];
      const PositionConstraint* pc = &position[i];

      const float mA = vc->invMassA;
      const float mB = vc->invMassB;
      const __m128 inertias = _mm_setr_ps(vc->invIA, vc->invIA, vc->invIB, vc->invIB);
      const __m128 massSum = _mm_set1_ps(mA + mB);

      const b2Velocity& velocityA = velocities_[vc->indexA];
      const b2Velocity& velocityB = velocities_[vc->indexB];
      vc->heldA = HeldStill(mA, vc->invIA, velocityA);
      vc->heldB = HeldStill(mB, vc->invIB, velocityB);
      const __m128 v = _mm_loadh_pi(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(&velocityA.v)),
                                    reinterpret_cast<const __m64*>(&velocityB.v));
      const __m128 w = _mm_setr_ps(velocityA.w, velocityA.w, velocityB.w, velocityB.w);
      const __m128 centres =
          _mm_loadh_pi(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(&positions_[vc->indexA].c)),
                       reinterpret_cast<const __m64*>(&positions_[vc->indexB].c));
      // The rotations of the bodies' angles in positions_: sA, cA, sB, cB.
      const __m128 sc = _mm_loadh_pi(_mm_loadl_pi(zero, reinterpret_cast<const __m64*>(&startRotations_[vc->indexA])),
                                     reinterpret_cast<const __m64*>(&startRotations_[vc->indexB]));
      const __m128 cosines = _mm_shuffle_ps(sc, sc, _MM_SHUFFLE(3, 3, 1, 1));
      const __m128 sines = _mm_xor_ps(_mm_shuffle_ps(sc, sc, _MM_SHUFFLE(2, 2, 0, 0)), signs);
      auto turn = [&](const __m128 x, const __m128 swapped) __attribute__((always_inline)) {
        return _mm_add_ps(_mm_mul_ps(cosines, x), _mm_mul_ps(sines, swapped));
      };
      const __m128 origins = _mm_sub_ps(centres, turn(_mm_loadu_ps(pc->centres), _mm_loadu_ps(pc->centresSwapped)));

      // The manifold's normal turned by each body (A's, then B's); a face's normal as its body
      // turns it, in (x, y, x, y), and the normal from A to B.
      const b2Manifold::Type type = pc->type;
      const b2Vec2 localNormal = pc->localNormal;
      const __m128 turnedNormals =
          turn(_mm_setr_ps(localNormal.x, localNormal.y, localNormal.x, localNormal.y),
               _mm_setr_ps(localNormal.y, localNormal.x, localNormal.y, localNormal.x));
      __m128 faceNormal = type == b2Manifold::e_faceB ? _mm_movehl_ps(turnedNormals, turnedNormals) : turnedNormals;
      faceNormal = _mm_movelh_ps(faceNormal, faceNormal);
      __m128 normal = type == b2Manifold::e_faceB ? _mm_xor_ps(faceNormal, _mm_set1_ps(-0.0f)) : faceNormal;
      const float planeRadius = type == b2Manifold::e_faceB ? pc->radiusB : pc->radiusA;
      const float clipRadius = type == b2Manifold::e_faceB ? pc->radiusA : pc->radiusB;
      const __m128 clipOffset = _mm_mul_ps(_mm_set1_ps(clipRadius), faceNormal);

      const int32 pointCount = vc->pointCount;
      __m128 firstTerms = zero;  // the first point's (rnA, rtA, rnB, rtB)
      float firstK = 0.0f;
      for (int32 j = 0; j < pointCount; ++j) {
        VelocityPoint* vcp = vc->points + j;
        // What each body places at this point: (A's, B's), in the world.
        const __m128 placed = _mm_add_ps(turn(_mm_loadu_ps(pc->placed[j]), _mm_loadu_ps(pc->placedSwapped[j])), origins);
        __m128 point;  // in lanes 0 and 1
        if (type == b2Manifold::e_circles) {
          alignas(16) float at[4];
          _mm_store_ps(at, placed);
          const b2Vec2 pointA(at[0], at[1]);
          const b2Vec2 pointB(at[2], at[3]);
          b2Vec2 n(1.0f, 0.0f);
          if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
            n = pointB - pointA;
            n.Normalize();
          }
          const b2Vec2 cA = pointA + pc->radiusA * n;
          const b2Vec2 cB = pointB - pc->radiusB * n;
          const b2Vec2 p = 0.5f * (cA + cB);
          normal = _mm_setr_ps(n.x, n.y, n.x, n.y);
          point = _mm_setr_ps(p.x, p.y, 0.0f, 0.0f);
        } else {
          // (clip point, plane point): a face of A is A's plane and B's clipped point.
          const __m128 clipPlane =
              type == b2Manifold::e_faceA ? _mm_shuffle_ps(placed, placed, _MM_SHUFFLE(1, 0, 3, 2)) : placed;
          const __m128 d = _mm_mul_ps(_mm_sub_ps(clipPlane, _mm_movehl_ps(clipPlane, clipPlane)), faceNormal);
          const float along = _mm_cvtss_f32(_mm_add_ss(d, _mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1))));
          // Each point's midpoint between the two surfaces.
          const __m128 onPlane = _mm_add_ps(clipPlane, _mm_mul_ps(_mm_set1_ps(planeRadius - along), faceNormal));
          const __m128 onClip = _mm_sub_ps(clipPlane, clipOffset);
          point = _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(onPlane, onClip));
        }

        const __m128 r = _mm_sub_ps(_mm_movelh_ps(point, point), centres);  // rA, rB
        _mm_storeu_ps(&vcp->rA.x, r);
        const __m128 arms = _mm_xor_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 3, 0, 1)), signs);
        _mm_storeu_ps(vcp->arms, arms);

        // b2Cross(r, normal) and b2Cross(r, tangent) of each arm: (rnA, rtA, rnB, rtB).
        const __m128 across = _mm_xor_ps(_mm_shuffle_ps(normal, normal, _MM_SHUFFLE(2, 3, 0, 1)),
                                         _mm_setr_ps(0.0f, -0.0f, 0.0f, -0.0f));  // (n.y, -n.x): the tangent's y and x
        const __m128 terms = _mm_sub_ps(_mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 2, 0, 0)), across),
                                        _mm_mul_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(3, 3, 1, 1)), normal));
        const __m128 squares = _mm_mul_ps(_mm_mul_ps(inertias, terms), terms);
        const __m128 k = _mm_add_ps(_mm_add_ps(massSum, squares), _mm_movehl_ps(squares, squares));  // kNormal, kTangent
        const __m128 masses = _mm_and_ps(_mm_cmpgt_ps(k, zero), _mm_div_ps(one, k));
        _mm_storel_pi(reinterpret_cast<__m64*>(&vcp->normalMass), masses);

        // A velocity bias for restitution.
        const __m128 spin = _mm_mul_ps(w, arms);
        const __m128 at = _mm_add_ps(v, spin);
        const __m128 dv = _mm_mul_ps(_mm_sub_ps(_mm_sub_ps(_mm_movehl_ps(at, at), v), spin), normal);
        const float vRel = _mm_cvtss_f32(_mm_add_ss(dv, _mm_shuffle_ps(dv, dv, _MM_SHUFFLE(1, 1, 1, 1))));
        vcp->velocityBias = 0.0f;
        if (vRel < -vc->threshold) vcp->velocityBias = -vc->restitution * vRel;

        if (j == 0) {
          firstTerms = terms;
          firstK = _mm_cvtss_f32(k);
        } else if (blockSolve) {
          // Two points: the block solver's matrix; k11 and k22 are the points' kNormal.
          const float k11 = firstK;
          const float k22 = _mm_cvtss_f32(k);
          const __m128 products = _mm_mul_ps(_mm_mul_ps(inertias, firstTerms), terms);
          const float k12 = _mm_cvtss_f32(_mm_add_ss(_mm_add_ss(massSum, products), _mm_movehl_ps(products, products)));

          // A reasonable condition number, or the points are redundant and one is kept.
          const float maxConditionNumber = 1000.0f;
          if (k11 * k11 < maxConditionNumber * (k11 * k22 - k12 * k12)) {
            vc->K.ex.Set(k11, k12);
            vc->K.ey.Set(k12, k22);
            vc->normalMass = vc->K.GetInverse();
          } else {
            vc->pointCount = 1;
          }
        }
      }
      _mm_storel_pi(reinterpret_cast<__m64*>(&vc->normal), normal);
    }
  }
#else
  void InitializeVelocityConstraints() {
    const bool blockSolve = g_blockSolve;
    for (size_t i = 0; i < velocity.size(); ++i) {
      VelocityConstraint* vc = &velocity[i];
      const PositionConstraint* pc = &position[i];

      const float radiusA = pc->radiusA;
      const float radiusB = pc->radiusB;
      const b2Manifold* manifold = vc->manifold;

      const int32 indexA = vc->indexA;
      const int32 indexB = vc->indexB;

      const float mA = vc->invMassA;
      const float mB = vc->invMassB;
      const float iA = vc->invIA;
      const float iB = vc->invIB;
      const b2Vec2 localCenterA = pc->localCenterA;
      const b2Vec2 localCenterB = pc->localCenterB;

      const b2Vec2 cA = positions_[indexA].c;
      const b2Vec2 vA = velocities_[indexA].v;
      const float wA = velocities_[indexA].w;

      const b2Vec2 cB = positions_[indexB].c;
      const b2Vec2 vB = velocities_[indexB].v;
      const float wB = velocities_[indexB].w;

      b2Transform xfA, xfB;
      xfA.q = startRotations_[indexA];  // the rotations of the bodies' angles in positions_
      xfB.q = startRotations_[indexB];
      xfA.p = cA - b2Mul(xfA.q, localCenterA);
      xfB.p = cB - b2Mul(xfB.q, localCenterB);

      b2Vec2 points[b2_maxManifoldPoints];
      vc->normal = WorldPoints(*manifold, xfA, radiusA, xfB, radiusB, points);

      const int32 pointCount = vc->pointCount;
      for (int32 j = 0; j < pointCount; ++j) {
        VelocityPoint* vcp = vc->points + j;

        vcp->rA = points[j] - cA;
        vcp->rB = points[j] - cB;
        vcp->arms[0] = -vcp->rA.y;
        vcp->arms[1] = vcp->rA.x;
        vcp->arms[2] = -vcp->rB.y;
        vcp->arms[3] = vcp->rB.x;

        const float rnA = b2Cross(vcp->rA, vc->normal);
        const float rnB = b2Cross(vcp->rB, vc->normal);

        const float kNormal = mA + mB + iA * rnA * rnA + iB * rnB * rnB;

        vcp->normalMass = kNormal > 0.0f ? 1.0f / kNormal : 0.0f;

        const b2Vec2 tangent = b2Cross(vc->normal, 1.0f);

        const float rtA = b2Cross(vcp->rA, tangent);
        const float rtB = b2Cross(vcp->rB, tangent);

        const float kTangent = mA + mB + iA * rtA * rtA + iB * rtB * rtB;

        vcp->tangentMass = kTangent > 0.0f ? 1.0f / kTangent : 0.0f;

        // A velocity bias for restitution.
        vcp->velocityBias = 0.0f;
        const float vRel = b2Dot(vc->normal, vB + b2Cross(wB, vcp->rB) - vA - b2Cross(wA, vcp->rA));
        if (vRel < -vc->threshold) vcp->velocityBias = -vc->restitution * vRel;
      }

      // Two points: the block solver's matrix.
      if (vc->pointCount == 2 && blockSolve) {
        const VelocityPoint* vcp1 = vc->points + 0;
        const VelocityPoint* vcp2 = vc->points + 1;

        const float rn1A = b2Cross(vcp1->rA, vc->normal);
        const float rn1B = b2Cross(vcp1->rB, vc->normal);
        const float rn2A = b2Cross(vcp2->rA, vc->normal);
        const float rn2B = b2Cross(vcp2->rB, vc->normal);

        const float k11 = mA + mB + iA * rn1A * rn1A + iB * rn1B * rn1B;
        const float k22 = mA + mB + iA * rn2A * rn2A + iB * rn2B * rn2B;
        const float k12 = mA + mB + iA * rn1A * rn2A + iB * rn1B * rn2B;

        // A reasonable condition number, or the points are redundant and one is kept.
        const float maxConditionNumber = 1000.0f;
        if (k11 * k11 < maxConditionNumber * (k11 * k22 - k12 * k12)) {
          vc->K.ex.Set(k11, k12);
          vc->K.ey.Set(k12, k22);
          vc->normalMass = vc->K.GetInverse();
        } else {
          vc->pointCount = 1;
        }
      }
    }
  }

#endif

  void WarmStart() {
#if defined(__SSE2__)
    // Both bodies in the lanes of one register, as the velocity pass pushes them; each lane does
    // Box2D's operations in its order (a - m P is a + (-m) P, r.x P.y - r.y P.x is (-r.y) P.x + r.x P.y).
    for (const VelocityConstraint& vc : velocity) {
      b2Velocity& velocityA = velocities_[vc.indexA];
      b2Velocity& velocityB = velocities_[vc.indexB];
      __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&velocityA.v)),
                              reinterpret_cast<const __m64*>(&velocityB.v));
      __m128 w = _mm_setr_ps(velocityA.w, velocityA.w, velocityB.w, velocityB.w);
      const __m128 masses = _mm_loadu_ps(vc.masses);
      const __m128 inertias = _mm_loadu_ps(vc.inertias);

      const b2Vec2 normal = vc.normal;
      const b2Vec2 tangent = b2Cross(normal, 1.0f);
      const __m128 normals = _mm_setr_ps(normal.x, normal.y, normal.x, normal.y);
      const __m128 tangents = _mm_setr_ps(tangent.x, tangent.y, tangent.x, tangent.y);

      for (int32 j = 0; j < vc.pointCount; ++j) {
        const VelocityPoint* vcp = vc.points + j;
        const __m128 P = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(vcp->normalImpulse), normals),
                                    _mm_mul_ps(_mm_set1_ps(vcp->tangentImpulse), tangents));
        const __m128 q = _mm_mul_ps(_mm_loadu_ps(vcp->arms), P);
        w = _mm_add_ps(w, _mm_mul_ps(inertias, _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)))));
        v = _mm_add_ps(v, _mm_mul_ps(masses, P));
      }

      _mm_storel_pi(reinterpret_cast<__m64*>(&velocityA.v), v);
      velocityA.w = _mm_cvtss_f32(w);
      _mm_storeh_pi(reinterpret_cast<__m64*>(&velocityB.v), v);
      velocityB.w = _mm_cvtss_f32(_mm_movehl_ps(w, w));
    }
#else
    for (VelocityConstraint& c : velocity) {
      VelocityConstraint* vc = &c;
      const int32 indexA = vc->indexA;
      const int32 indexB = vc->indexB;
      const float mA = vc->invMassA;
      const float iA = vc->invIA;
      const float mB = vc->invMassB;
      const float iB = vc->invIB;
      const int32 pointCount = vc->pointCount;

      auto [vA, wA, vB, wB] = Load(indexA, indexB);

      const b2Vec2 normal = vc->normal;
      const b2Vec2 tangent = b2Cross(normal, 1.0f);

      for (int32 j = 0; j < pointCount; ++j) {
        const VelocityPoint* vcp = vc->points + j;
        const b2Vec2 P = vcp->normalImpulse * normal + vcp->tangentImpulse * tangent;
        wA -= iA * b2Cross(vcp->rA, P);
        vA -= mA * P;
        wB += iB * b2Cross(vcp->rB, P);
        vB += mB * P;
      }

      Store(indexA, indexB, {vA, wA, vB, wB});
    }
#endif
  }

  void SolveVelocityConstraints() {
    const bool blockSolve = g_blockSolve;
    for (VelocityConstraint& c : velocity) SolveVelocity(&c, blockSolve);
  }

  void StoreImpulses() {
    for (const VelocityConstraint& vc : velocity) {
      b2Manifold* manifold = vc.manifold;
      for (int32 j = 0; j < vc.pointCount; ++j) {
        manifold->points[j].normalImpulse = vc.points[j].normalImpulse;
        manifold->points[j].tangentImpulse = vc.points[j].tangentImpulse;
      }
    }
  }

  /// Each contact's impulses to the listener's PostSolve (`contacts` in the order they were added).
  void Report(b2ContactListener* listener, b2Contact* const* contacts) const {
    for (size_t i = 0; i < velocity.size(); ++i) {
      const VelocityConstraint& vc = velocity[i];
      b2ContactImpulse impulse;
      impulse.count = vc.pointCount;
      for (int32 j = 0; j < vc.pointCount; ++j) {
        impulse.normalImpulses[j] = vc.points[j].normalImpulse;
        impulse.tangentImpulses[j] = vc.points[j].tangentImpulse;
      }
      listener->PostSolve(contacts[i], &impulse);
    }
  }

  /// One pass of the position correction; whether every separation is now small.
  bool SolvePositionConstraints() { return SolvePositions<false>(-1, -1); }

  /// One pass of a sweep event's position correction, which moves only the event's two bodies
  /// (at `toiIndexA` and `toiIndexB`; the rest are held as if static); whether every separation
  /// is now small.
  bool SolveTOIPositionConstraints(int32 toiIndexA, int32 toiIndexB) {
    return SolvePositions<true>(toiIndexA, toiIndexB);
  }

 private:
  /// Box2D's position pass, or a sweep event's (`event`), which moves only the bodies at
  /// `toiIndexA` and `toiIndexB`.
#if defined(__SSE2__)
  template <bool event>
  bool SolvePositions(int32 toiIndexA, int32 toiIndexB) {
    float minSeparation = 0.0f;

    for (const PositionConstraint& c : position) {
      const PositionConstraint* pc = &c;
      const int32 indexA = pc->indexA;
      const int32 indexB = pc->indexB;
      float mA = pc->invMassA;
      float iA = pc->invIA;
      float mB = pc->invMassB;
      float iB = pc->invIB;
      if (event) {  // the others held as if static
        if (indexA != toiIndexA && indexA != toiIndexB) mA = iA = 0.0f;
        if (indexB != toiIndexA && indexB != toiIndexB) mB = iB = 0.0f;
      }
      const int32 pointCount = pc->pointCount;
      const __m128 masses = _mm_setr_ps(-mA, -mA, mB, mB);
      const __m128 inertias = _mm_setr_ps(-iA, -iA, iB, iB);
      const __m128 localCentres = _mm_loadu_ps(pc->centres);
      const __m128 localCentresSwapped = _mm_loadu_ps(pc->centresSwapped);

      b2Position& positionA = positions_[indexA];
      b2Position& positionB = positions_[indexB];
      __m128 centres = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&positionA.c)),
                                    reinterpret_cast<const __m64*>(&positionB.c));
      float aA = positionA.a;
      float aB = positionB.a;

      // Each body's rotation is kept in its lane with its angle's bits: an angle no correction has
      // changed since (a static or held body, a pass that pushed by zero) takes it again.
      KeptTurn& turnA = turns_[static_cast<size_t>(indexA)];
      KeptTurn& turnB = turns_[static_cast<size_t>(indexB)];
      for (int32 j = 0; j < pointCount; ++j) {
        turnA.Turn(aA);
        turnB.Turn(aB);
        b2Rot qA, qB;
        qA.s = turnA.s;
        qA.c = turnA.c;
        qB.s = turnB.s;
        qB.c = turnB.c;
        // b2Mul(q, v) of each body in its lanes: c x - s y is c x + (-s) y, s x + c y is c y + s x.
        // Each read as sincosf stored it, 4 bytes: one wider read of the four could not be
        // forwarded from the calls' stores, and would wait for them.
        const __m128 cosines = _mm_shuffle_ps(_mm_load_ss(&turnA.c), _mm_load_ss(&turnB.c), _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 sines =
            _mm_xor_ps(_mm_shuffle_ps(_mm_load_ss(&turnA.s), _mm_load_ss(&turnB.s), _MM_SHUFFLE(0, 0, 0, 0)),
                       _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
        auto turn = [&](const __m128 v, const __m128 swapped) __attribute__((always_inline)) {
          return _mm_add_ps(_mm_mul_ps(cosines, v), _mm_mul_ps(sines, swapped));
        };
        const __m128 origins = _mm_sub_ps(centres, turn(localCentres, localCentresSwapped));  // xfA.p, xfB.p
        // b2Mul(xf, v): the turned point, then the origin added.
        const __m128 placed = _mm_add_ps(turn(_mm_loadu_ps(pc->placed[j]), _mm_loadu_ps(pc->placedSwapped[j])), origins);
        const __m128 onB = _mm_movehl_ps(placed, placed);

        b2Vec2 normal(0.0f, 0.0f);
        __m128 point;  // in lanes 0 and 1 and again in 2 and 3
        float separation = 0.0f;
        switch (pc->type) {
          case b2Manifold::e_circles: {
            const __m128 d = _mm_sub_ps(onB, placed);  // pointB - pointA
            normal.Set(_mm_cvtss_f32(d), _mm_cvtss_f32(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1))));
            const b2Vec2 gap = normal;
            normal.Normalize();
            point = _mm_mul_ps(_mm_set1_ps(0.5f), _mm_add_ps(placed, onB));
            separation = b2Dot(gap, normal) - pc->radiusA - pc->radiusB;
            break;
          }
          case b2Manifold::e_faceA: {
            normal = b2Mul(qA, pc->localNormal);
            const __m128 d = _mm_sub_ps(onB, placed);  // clipPoint - planePoint
            const b2Vec2 gap(_mm_cvtss_f32(d), _mm_cvtss_f32(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1))));
            separation = b2Dot(gap, normal) - pc->radiusA - pc->radiusB;
            point = onB;
            break;
          }
          case b2Manifold::e_faceB:
          default: {
            normal = b2Mul(qB, pc->localNormal);
            const __m128 d = _mm_sub_ps(placed, onB);  // clipPoint - planePoint
            const b2Vec2 gap(_mm_cvtss_f32(d), _mm_cvtss_f32(_mm_shuffle_ps(d, d, _MM_SHUFFLE(1, 1, 1, 1))));
            separation = b2Dot(gap, normal) - pc->radiusA - pc->radiusB;
            point = placed;
            normal = -normal;  // from A to B
            break;
          }
        }

        const __m128 arms = _mm_sub_ps(_mm_movelh_ps(point, point), centres);  // rA, rB

        minSeparation = b2Min(minSeparation, separation);

        // Small corrections only, and a slop allowed.
        const float baumgarte = event ? b2_toiBaumgarte : b2_baumgarte;
        const float C = b2Clamp(baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);

        // b2Cross(r, normal) of each: r.x n.y - r.y n.x.
        const __m128 q = _mm_mul_ps(arms, _mm_setr_ps(normal.y, normal.x, normal.y, normal.x));
        const __m128 rn = _mm_sub_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)));
        const float rnA = _mm_cvtss_f32(rn);
        const float rnB = _mm_cvtss_f32(_mm_movehl_ps(rn, rn));
        const float K = mA + mB + iA * rnA * rnA + iB * rnB * rnB;

        const float impulse = K > 0.0f ? -C / K : 0.0f;

        const b2Vec2 P = impulse * normal;
        const __m128 push = _mm_setr_ps(P.x, P.y, P.x, P.y);

        centres = _mm_add_ps(centres, _mm_mul_ps(masses, push));
        // b2Cross(r, P) of each: (-r.y) P.x + r.x P.y.
        const __m128 turned =
            _mm_xor_ps(_mm_shuffle_ps(arms, arms, _MM_SHUFFLE(2, 3, 0, 1)), _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
        const __m128 t = _mm_mul_ps(turned, push);
        const __m128 turns = _mm_mul_ps(inertias, _mm_add_ps(t, _mm_shuffle_ps(t, t, _MM_SHUFFLE(2, 3, 0, 1))));
        aA += _mm_cvtss_f32(turns);
        aB += _mm_cvtss_f32(_mm_movehl_ps(turns, turns));
      }

      _mm_storel_pi(reinterpret_cast<__m64*>(&positionA.c), centres);
      positionA.a = aA;
      _mm_storeh_pi(reinterpret_cast<__m64*>(&positionB.c), centres);
      positionB.a = aB;
    }

    // The correction stops short of the slop, so the test allows three (an event's one and a half).
    return minSeparation >= (event ? -1.5f : -3.0f) * b2_linearSlop;
  }
#else
  template <bool event>
  bool SolvePositions(int32 toiIndexA, int32 toiIndexB) {
    float minSeparation = 0.0f;

    for (const PositionConstraint& c : position) {
      const PositionConstraint* pc = &c;
      const int32 indexA = pc->indexA;
      const int32 indexB = pc->indexB;
      const b2Vec2 localCenterA = pc->localCenterA;
      const b2Vec2 localCenterB = pc->localCenterB;
      float mA = pc->invMassA;
      float iA = pc->invIA;
      float mB = pc->invMassB;
      float iB = pc->invIB;
      if (event) {  // the others held as if static
        if (indexA != toiIndexA && indexA != toiIndexB) mA = iA = 0.0f;
        if (indexB != toiIndexA && indexB != toiIndexB) mB = iB = 0.0f;
      }
      const int32 pointCount = pc->pointCount;

      b2Vec2 cA = positions_[indexA].c;
      float aA = positions_[indexA].a;

      b2Vec2 cB = positions_[indexB].c;
      float aB = positions_[indexB].a;

      // Each body's rotation is kept in its lane with its angle's bits: an angle no correction has
      // changed since (a static or held body, a pass that pushed by zero) takes it again.
      KeptTurn& turnA = turns_[static_cast<size_t>(indexA)];
      KeptTurn& turnB = turns_[static_cast<size_t>(indexB)];
      b2Transform xfA, xfB;
      for (int32 j = 0; j < pointCount; ++j) {
        turnA.Turn(aA);
        turnB.Turn(aB);
        xfA.q.s = turnA.s;
        xfA.q.c = turnA.c;
        xfB.q.s = turnB.s;
        xfB.q.c = turnB.c;
        xfA.p = cA - b2Mul(xfA.q, localCenterA);
        xfB.p = cB - b2Mul(xfB.q, localCenterB);

        b2Vec2 normal(0.0f, 0.0f), point(0.0f, 0.0f);
        float separation = 0.0f;
        Separation(*pc, xfA, xfB, j, normal, point, separation);

        const b2Vec2 rA = point - cA;
        const b2Vec2 rB = point - cB;

        minSeparation = b2Min(minSeparation, separation);

        // Small corrections only, and a slop allowed.
        const float baumgarte = event ? b2_toiBaumgarte : b2_baumgarte;
        const float C = b2Clamp(baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);

        const float rnA = b2Cross(rA, normal);
        const float rnB = b2Cross(rB, normal);
        const float K = mA + mB + iA * rnA * rnA + iB * rnB * rnB;

        const float impulse = K > 0.0f ? -C / K : 0.0f;

        const b2Vec2 P = impulse * normal;

        cA -= mA * P;
        aA -= iA * b2Cross(rA, P);

        cB += mB * P;
        aB += iB * b2Cross(rB, P);
      }

      positions_[indexA].c = cA;
      positions_[indexA].a = aA;

      positions_[indexB].c = cB;
      positions_[indexB].a = aB;
    }

    // The correction stops short of the slop, so the test allows three (an event's one and a half).
    return minSeparation >= (event ? -1.5f : -3.0f) * b2_linearSlop;
  }
#endif

#if defined(__SSE2__)
  /// One contact's velocity pass, both bodies in the lanes of one register (A's velocity, then
  /// B's; each one's spin twice). Each lane does Box2D's operations in its order: a - m P is
  /// a + (-m) P, a cross r.x P.y - r.y P.x is (-r.y) P.x + r.x P.y, exactly.
  [[gnu::always_inline]] void SolveVelocity(VelocityConstraint* vc, bool blockSolve) {
    b2Velocity& velocityA = velocities_[vc->indexA];
    b2Velocity& velocityB = velocities_[vc->indexB];
    __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&velocityA.v)),
                            reinterpret_cast<const __m64*>(&velocityB.v));
    __m128 w = _mm_setr_ps(velocityA.w, velocityA.w, velocityB.w, velocityB.w);
    const __m128 masses = _mm_loadu_ps(vc->masses);
    const __m128 inertias = _mm_loadu_ps(vc->inertias);
    const int32 pointCount = vc->pointCount;

    const b2Vec2 normal = vc->normal;
    const b2Vec2 tangent = b2Cross(normal, 1.0f);
    const __m128 normals = _mm_setr_ps(normal.x, normal.y, normal.x, normal.y);
    const __m128 tangents = _mm_setr_ps(tangent.x, tangent.y, tangent.x, tangent.y);
    const float friction = vc->friction;

    // The velocity of B against A at a point, in lanes 0 and 1.
    auto relative = [&](const __m128 arms) __attribute__((always_inline)) {
      const __m128 spin = _mm_mul_ps(w, arms);
      const __m128 at = _mm_add_ps(v, spin);
      return _mm_sub_ps(_mm_sub_ps(_mm_movehl_ps(at, at), v), spin);
    };
    auto dot = [](const __m128 a, const __m128 b) __attribute__((always_inline)) {
      const __m128 p = _mm_mul_ps(a, b);
      return _mm_cvtss_f32(_mm_add_ss(p, _mm_shuffle_ps(p, p, _MM_SHUFFLE(1, 1, 1, 1))));
    };
    // Each arm's cross with an impulse in lanes (x, y, x, y), each twice.
    auto crosses = [](const __m128 arms, const __m128 impulse) __attribute__((always_inline)) {
      const __m128 q = _mm_mul_ps(arms, impulse);
      return _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)));
    };
    auto push = [&](const __m128 arms, const __m128 impulse) __attribute__((always_inline)) {
      v = _mm_add_ps(v, _mm_mul_ps(masses, impulse));
      w = _mm_add_ps(w, _mm_mul_ps(inertias, crosses(arms, impulse)));
    };

    // Friction first: not sinking in matters more. The tangent speed taken off the speed along
    // the surface is nearly always +0, and x - (+0) is x for every x, zeros' signs included: then
    // the subtraction is left out of the chain each point's pass waits on.
    auto tangentPasses = [&](auto moving) __attribute__((always_inline)) {
      for (int32 j = 0; j < pointCount; ++j) {
        VelocityPoint* vcp = vc->points + j;
        const __m128 arms = _mm_loadu_ps(vcp->arms);

        float vt = dot(relative(arms), tangents);
        if constexpr (decltype(moving)::value) vt -= vc->tangentSpeed;
        const float lambda = vcp->tangentMass * (-vt);

        // A sliding point's push is made from its bound, known before its speeds; a sticking
        // point's from the sum, not the clamp (see StepFriction).
        const float maxFriction = friction * vcp->normalImpulse;
        const FrictionStep f = StepFriction(vcp->tangentImpulse, lambda, maxFriction, vcp->frictionCase);
        vcp->tangentImpulse = f.impulse;
        push(arms, _mm_mul_ps(_mm_set1_ps(f.change), tangents));
      }
    };
    if (std::bit_cast<uint32_t>(vc->tangentSpeed) == 0) tangentPasses(std::false_type{});
    else tangentPasses(std::true_type{});

    if (pointCount == 1 || !blockSolve) {
      for (int32 j = 0; j < pointCount; ++j) {
        VelocityPoint* vcp = vc->points + j;
        const __m128 arms = _mm_loadu_ps(vcp->arms);

        const float vn = dot(relative(arms), normals);
        float lambda = -vcp->normalMass * (vn - vcp->velocityBias);

        const float newImpulse = MaxOf(vcp->normalImpulse + lambda, 0.0f);
        lambda = newImpulse - vcp->normalImpulse;
        vcp->normalImpulse = newImpulse;

        push(arms, _mm_mul_ps(_mm_set1_ps(lambda), normals));
      }
    } else {
      // Both points at once (a linear complementarity problem solved by trying its four cases).
      VelocityPoint* cp1 = vc->points + 0;
      VelocityPoint* cp2 = vc->points + 1;
      const __m128 arms1 = _mm_loadu_ps(cp1->arms);
      const __m128 arms2 = _mm_loadu_ps(cp2->arms);

      const b2Vec2 a(cp1->normalImpulse, cp2->normalImpulse);

      const float vn1 = dot(relative(arms1), normals);
      const float vn2 = dot(relative(arms2), normals);

      b2Vec2 b;
      b.x = vn1 - cp1->velocityBias;
      b.y = vn2 - cp2->velocityBias;

      b -= b2Mul(vc->K, a);

      auto apply = [&](const b2Vec2& x) __attribute__((always_inline)) {
        const b2Vec2 d = x - a;
        const __m128 P1 = _mm_mul_ps(_mm_set1_ps(d.x), normals);
        const __m128 P2 = _mm_mul_ps(_mm_set1_ps(d.y), normals);
        v = _mm_add_ps(v, _mm_mul_ps(masses, _mm_add_ps(P1, P2)));
        w = _mm_add_ps(w, _mm_mul_ps(inertias, _mm_add_ps(crosses(arms1, P1), crosses(arms2, P2))));

        cp1->normalImpulse = x.x;
        cp2->normalImpulse = x.y;
      };

      ChooseBlockCase(vc, cp1, cp2, b, vc->blockCase, apply);
    }

    if (!vc->heldA) {
      _mm_storel_pi(reinterpret_cast<__m64*>(&velocityA.v), v);
      velocityA.w = _mm_cvtss_f32(w);
    }
    if (!vc->heldB) {
      _mm_storeh_pi(reinterpret_cast<__m64*>(&velocityB.v), v);
      velocityB.w = _mm_cvtss_f32(_mm_movehl_ps(w, w));
    }
  }
#else
  /// One contact's velocity pass.
  [[gnu::always_inline]] void SolveVelocity(VelocityConstraint* vc, bool blockSolve) {
    const int32 indexA = vc->indexA;
    const int32 indexB = vc->indexB;
    const float mA = vc->invMassA;
    const float iA = vc->invIA;
    const float mB = vc->invMassB;
    const float iB = vc->invIB;
    const int32 pointCount = vc->pointCount;

    Motion m = Load(indexA, indexB);
    b2Vec2& vA = m.vA;
    float& wA = m.wA;
    b2Vec2& vB = m.vB;
    float& wB = m.wB;

    const b2Vec2 normal = vc->normal;
    const b2Vec2 tangent = b2Cross(normal, 1.0f);
    const float friction = vc->friction;

    // The velocity of B against A at a point; an impulse there.
    auto relative = [&](const VelocityPoint* vcp) __attribute__((always_inline)) {
      return vB + b2Cross(wB, vcp->rB) - vA - b2Cross(wA, vcp->rA);
    };
    auto push = [&](const VelocityPoint* vcp, const b2Vec2& P) __attribute__((always_inline)) {
      vA -= mA * P;
      wA -= iA * b2Cross(vcp->rA, P);

      vB += mB * P;
      wB += iB * b2Cross(vcp->rB, P);
    };

    // Friction first: not sinking in matters more.
    for (int32 j = 0; j < pointCount; ++j) {
      VelocityPoint* vcp = vc->points + j;

      const b2Vec2 dv = relative(vcp);

      const float vt = b2Dot(dv, tangent) - vc->tangentSpeed;
      float lambda = vcp->tangentMass * (-vt);

      const float maxFriction = friction * vcp->normalImpulse;
      const float newImpulse = b2Clamp(vcp->tangentImpulse + lambda, -maxFriction, maxFriction);
      lambda = newImpulse - vcp->tangentImpulse;
      vcp->tangentImpulse = newImpulse;

      push(vcp, lambda * tangent);
    }

    if (pointCount == 1 || !blockSolve) {
      for (int32 j = 0; j < pointCount; ++j) {
        VelocityPoint* vcp = vc->points + j;

        const b2Vec2 dv = relative(vcp);

        const float vn = b2Dot(dv, normal);
        float lambda = -vcp->normalMass * (vn - vcp->velocityBias);

        const float newImpulse = b2Max(vcp->normalImpulse + lambda, 0.0f);
        lambda = newImpulse - vcp->normalImpulse;
        vcp->normalImpulse = newImpulse;

        push(vcp, lambda * normal);
      }
    } else {
      // Both points at once (a linear complementarity problem solved by trying its four cases).
      VelocityPoint* cp1 = vc->points + 0;
      VelocityPoint* cp2 = vc->points + 1;

      const b2Vec2 a(cp1->normalImpulse, cp2->normalImpulse);

      const b2Vec2 dv1 = relative(cp1);
      const b2Vec2 dv2 = relative(cp2);

      const float vn1 = b2Dot(dv1, normal);
      const float vn2 = b2Dot(dv2, normal);

      b2Vec2 b;
      b.x = vn1 - cp1->velocityBias;
      b.y = vn2 - cp2->velocityBias;

      b -= b2Mul(vc->K, a);

      auto apply = [&](const b2Vec2& x) __attribute__((always_inline)) {  // kept in registers
        const b2Vec2 d = x - a;
        const b2Vec2 P1 = d.x * normal;
        const b2Vec2 P2 = d.y * normal;
        vA -= mA * (P1 + P2);
        wA -= iA * (b2Cross(cp1->rA, P1) + b2Cross(cp2->rA, P2));

        vB += mB * (P1 + P2);
        wB += iB * (b2Cross(cp1->rB, P1) + b2Cross(cp2->rB, P2));

        cp1->normalImpulse = x.x;
        cp2->normalImpulse = x.y;
      };

      ChooseBlockCase(vc, cp1, cp2, b, vc->blockCase, apply);
    }

    Store(indexA, indexB, m);
  }
#endif

  /// The velocities of a contact's two bodies.
  struct Motion {
    b2Vec2 vA;
    float wA;
    b2Vec2 vB;
    float wB;
  };
  Motion Load(int32 indexA, int32 indexB) const {
    return {velocities_[indexA].v, velocities_[indexA].w, velocities_[indexB].v, velocities_[indexB].w};
  }
  void Store(int32 indexA, int32 indexB, const Motion& m) {
    velocities_[indexA].v = m.vA;
    velocities_[indexA].w = m.wA;
    velocities_[indexB].v = m.vB;
    velocities_[indexB].w = m.wB;
  }

  /// The points of a face manifold: each clipped point's midpoint between the two surfaces (Box2D
  /// adds the two sides in the other order for a face of B: the same sum).
  [[gnu::always_inline]] static void FacePoints(const b2Manifold& manifold, const b2Vec2& normal, const b2Vec2& planePoint,
                                                float planeRadius, const b2Transform& xfClip, float clipRadius,
                                                b2Vec2* points) {
    for (int32 i = 0; i < manifold.pointCount; ++i) {
      const b2Vec2 clipPoint = b2Mul(xfClip, manifold.points[i].localPoint);
      const b2Vec2 onPlane = clipPoint + (planeRadius - b2Dot(clipPoint - planePoint, normal)) * normal;
      const b2Vec2 onClip = clipPoint - clipRadius * normal;
      points[i] = 0.5f * (onPlane + onClip);
    }
  }

  /// b2WorldManifold::Initialize's normal and points (its separations are not needed here).
  static b2Vec2 WorldPoints(const b2Manifold& manifold, const b2Transform& xfA, float radiusA, const b2Transform& xfB,
                            float radiusB, b2Vec2* points) {
    switch (manifold.type) {
      case b2Manifold::e_circles: {
        b2Vec2 normal(1.0f, 0.0f);
        const b2Vec2 pointA = b2Mul(xfA, manifold.localPoint);
        const b2Vec2 pointB = b2Mul(xfB, manifold.points[0].localPoint);
        if (b2DistanceSquared(pointA, pointB) > b2_epsilon * b2_epsilon) {
          normal = pointB - pointA;
          normal.Normalize();
        }
        const b2Vec2 cA = pointA + radiusA * normal;
        const b2Vec2 cB = pointB - radiusB * normal;
        points[0] = 0.5f * (cA + cB);
        return normal;
      }
      case b2Manifold::e_faceA: {
        const b2Vec2 normal = b2Mul(xfA.q, manifold.localNormal);
        FacePoints(manifold, normal, b2Mul(xfA, manifold.localPoint), radiusA, xfB, radiusB, points);
        return normal;
      }
      case b2Manifold::e_faceB: {
        const b2Vec2 normal = b2Mul(xfB.q, manifold.localNormal);
        FacePoints(manifold, normal, b2Mul(xfB, manifold.localPoint), radiusB, xfA, radiusA, points);
        return -normal;  // from A to B
      }
    }
    return b2Vec2(0.0f, 0.0f);
  }

  /// Box2D's position solver manifold: the normal, point and separation of point `index`.
  static void Separation(const PositionConstraint& pc, const b2Transform& xfA, const b2Transform& xfB, int32 index,
                         b2Vec2& normal, b2Vec2& point, float& separation) {
    switch (pc.type) {
      case b2Manifold::e_circles: {
        const b2Vec2 pointA = b2Mul(xfA, pc.localPoint);
        const b2Vec2 pointB = b2Mul(xfB, pc.localPoints[0]);
        normal = pointB - pointA;
        normal.Normalize();
        point = 0.5f * (pointA + pointB);
        separation = b2Dot(pointB - pointA, normal) - pc.radiusA - pc.radiusB;
        break;
      }
      case b2Manifold::e_faceA: {
        normal = b2Mul(xfA.q, pc.localNormal);
        const b2Vec2 planePoint = b2Mul(xfA, pc.localPoint);
        const b2Vec2 clipPoint = b2Mul(xfB, pc.localPoints[index]);
        separation = b2Dot(clipPoint - planePoint, normal) - pc.radiusA - pc.radiusB;
        point = clipPoint;
        break;
      }
      case b2Manifold::e_faceB: {
        normal = b2Mul(xfB.q, pc.localNormal);
        const b2Vec2 planePoint = b2Mul(xfB, pc.localPoint);
        const b2Vec2 clipPoint = b2Mul(xfA, pc.localPoints[index]);
        separation = b2Dot(clipPoint - planePoint, normal) - pc.radiusA - pc.radiusB;
        point = clipPoint;
        normal = -normal;  // from A to B
        break;
      }
    }
  }

  b2TimeStep step_{};
  const b2Rot* startRotations_ = nullptr;
  std::vector<KeptTurn> turns_;  // each body's last rotation made, at its island index
  b2Position* positions_ = nullptr;
  b2Velocity* velocities_ = nullptr;
};


}  // namespace
}  // namespace engine::physics_detail
