// Box2D's b2World::Solve builds the islands of awake bodies and solves each: velocities, the
// contact and joint constraints, positions, sleep. Debian's shared libbox2d calls it through its
// procedure linkage table from b2World::Step, so this definition, exported by the executable,
// takes the call. It does what Box2D 2.4.1's does, operation for operation in its order (so every
// body ends bit for bit where Box2D's own puts it), with its working arrays kept from step to step.
// The joints are solved by their own (virtual) code; the post-solve report, the moving of shapes
// and the search for new contacts follow as in Box2D. The solver's own timings are not taken.
// This is tied to Box2D 2.4.1's ABI and to what its code does. Where Box2D is linked statically
// its own runs.
#include "engine/physics/internal/SolveIslands.h"

#include <box2d/box2d.h>
#include <box2d/b2_time_step.h>
#include <box2d/b2_timer.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {
namespace {

thread_local SolveIslandsCounts counts;

}  // namespace

SolveIslandsCounts SolveIslandsHandled() { return counts; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

extern bool g_blockSolve;  // Box2D's switch for its two-point block solver (on as shipped)

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

SolveFn LibrarySolve() {
  static const auto fn =
      engine::physics_detail::LibraryFunction<SolveFn>("_ZN7b2World5SolveERK10b2TimeStep", "b2World::Solve");
  return fn;
}

struct VelocityPoint {
  b2Vec2 rA, rB;
  float normalImpulse, tangentImpulse;
  float normalMass, tangentMass;
  float velocityBias;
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

  /// The position-independent parts of one contact's constraints.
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
    vc.K.SetZero();
    vc.normalMass.SetZero();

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
      vcp->rA.SetZero();
      vcp->rB.SetZero();
      vcp->normalMass = 0.0f;
      vcp->tangentMass = 0.0f;
      vcp->velocityBias = 0.0f;
      pc.localPoints[j] = cp->localPoint;
    }
  }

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

  void WarmStart() {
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

  /// One pass of the position correction; whether every separation is now small.
  bool SolvePositionConstraints() {
    float minSeparation = 0.0f;

    for (const PositionConstraint& c : position) {
      const PositionConstraint* pc = &c;
      const int32 indexA = pc->indexA;
      const int32 indexB = pc->indexB;
      const b2Vec2 localCenterA = pc->localCenterA;
      const float mA = pc->invMassA;
      const float iA = pc->invIA;
      const b2Vec2 localCenterB = pc->localCenterB;
      const float mB = pc->invMassB;
      const float iB = pc->invIB;
      const int32 pointCount = pc->pointCount;

      b2Vec2 cA = positions_[indexA].c;
      float aA = positions_[indexA].a;

      b2Vec2 cB = positions_[indexB].c;
      float aB = positions_[indexB].a;

      // A second point's rotations are the first's where its correction left an angle as it was.
      b2Transform xfA, xfB;
      uint32_t madeA = 0, madeB = 0;
      for (int32 j = 0; j < pointCount; ++j) {
        if (j == 0 || std::bit_cast<uint32_t>(aA) != madeA) {
          xfA.q.Set(aA);
          madeA = std::bit_cast<uint32_t>(aA);
        }
        if (j == 0 || std::bit_cast<uint32_t>(aB) != madeB) {
          xfB.q.Set(aB);
          madeB = std::bit_cast<uint32_t>(aB);
        }
        xfA.p = cA - b2Mul(xfA.q, localCenterA);
        xfB.p = cB - b2Mul(xfB.q, localCenterB);

        b2Vec2 normal(0.0f, 0.0f), point(0.0f, 0.0f);
        float separation = 0.0f;
        Separation(*pc, xfA, xfB, j, normal, point, separation);

        const b2Vec2 rA = point - cA;
        const b2Vec2 rB = point - cB;

        minSeparation = b2Min(minSeparation, separation);

        // Small corrections only, and a slop allowed.
        const float C = b2Clamp(b2_baumgarte * (separation + b2_linearSlop), -b2_maxLinearCorrection, 0.0f);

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

    // The correction stops short of the slop, so the test allows three.
    return minSeparation >= -3.0f * b2_linearSlop;
  }

 private:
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

      float vn1 = b2Dot(dv1, normal);
      float vn2 = b2Dot(dv2, normal);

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

      for (;;) {
        // Both points held (vn = 0).
        b2Vec2 x = -b2Mul(vc->normalMass, b);
        if (x.x >= 0.0f && x.y >= 0.0f) {
          apply(x);
          break;
        }

        // The first held, the second free.
        x.x = -cp1->normalMass * b.x;
        x.y = 0.0f;
        vn1 = 0.0f;
        vn2 = vc->K.ex.y * x.x + b.y;
        if (x.x >= 0.0f && vn2 >= 0.0f) {
          apply(x);
          break;
        }

        // The second held, the first free.
        x.x = 0.0f;
        x.y = -cp2->normalMass * b.y;
        vn1 = vc->K.ey.x * x.y + b.x;
        vn2 = 0.0f;
        if (x.y >= 0.0f && vn1 >= 0.0f) {
          apply(x);
          break;
        }

        // Both free.
        x.x = 0.0f;
        x.y = 0.0f;
        vn1 = b.x;
        vn2 = b.y;
        if (vn1 >= 0.0f && vn2 >= 0.0f) {
          apply(x);
          break;
        }

        // No solution: left as it is.
        break;
      }
    }

    Store(indexA, indexB, m);
  }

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
  b2Position* positions_ = nullptr;
  b2Velocity* velocities_ = nullptr;
};

/// What a joint's solve needs of its two bodies (gathered where Box2D's private members are in reach).
struct JointBodies {
  int32 indexA, indexB;
  b2Vec2 localCenterA, localCenterB;
  float invMassA, invMassB;
  float invIA, invIB;
};

/// Box2D's revolute joint solved here, without the virtual calls (its position pass makes a
/// rotation at the angles it starts from and never reads it: not made here).
/// It works on a copy of the joint's members, taken at the step's start and written back as
/// Box2D's writes them: what the step's start sets, then the impulses after the velocity passes.
struct Revolute {
  Revolute() {}  // filled in by RevoluteMembers::Load and Init: not zeroed first
  b2Vec2 m_localAnchorA;
  b2Vec2 m_localAnchorB;
  b2Vec2 m_impulse;
  float m_motorImpulse;
  float m_lowerImpulse;
  float m_upperImpulse;
  bool m_enableMotor;
  float m_maxMotorTorque;
  float m_motorSpeed;
  bool m_enableLimit;
  float m_referenceAngle;
  float m_lowerAngle;
  float m_upperAngle;

  int32 m_indexA;
  int32 m_indexB;
  b2Vec2 m_rA;
  b2Vec2 m_rB;
  b2Vec2 m_localCenterA;
  b2Vec2 m_localCenterB;
  float m_invMassA;
  float m_invMassB;
  float m_invIA;
  float m_invIB;
  b2Mat22 m_K;
  float m_angle;
  float m_axialMass;

  b2RevoluteJoint* joint;
  // What every velocity pass of the step works out alike, worked out once.
  bool motor, limit;  // each enabled, and the joint free to turn
  float maxMotorImpulse;
  float lowerBias, upperBias;  // the limits' position terms
  float invDet;                // of m_K, as b2Mat22::Solve makes it
  b2Vec2 armA, armB;           // each anchor from its body's centre, in the body's frame

  void PutVelocities(const b2SolverData& data, b2Vec2 vA, float wA, b2Vec2 vB, float wB) const {
    data.velocities[m_indexA].v = vA;
    data.velocities[m_indexA].w = wA;
    data.velocities[m_indexB].v = vB;
    data.velocities[m_indexB].w = wB;
  }

  void Init(const b2SolverData& data, const JointBodies& bodies, const b2Rot* startRotations) {
    m_indexA = bodies.indexA;
    m_indexB = bodies.indexB;
    m_localCenterA = bodies.localCenterA;
    m_localCenterB = bodies.localCenterB;
    m_invMassA = bodies.invMassA;
    m_invMassB = bodies.invMassB;
    m_invIA = bodies.invIA;
    m_invIB = bodies.invIB;

    const float aA = data.positions[m_indexA].a;
    b2Vec2 vA = data.velocities[m_indexA].v;
    float wA = data.velocities[m_indexA].w;

    const float aB = data.positions[m_indexB].a;
    b2Vec2 vB = data.velocities[m_indexB].v;
    float wB = data.velocities[m_indexB].w;

    const b2Rot& qA = startRotations[m_indexA];  // the rotations of aA and aB
    const b2Rot& qB = startRotations[m_indexB];
    armA = m_localAnchorA - m_localCenterA;
    armB = m_localAnchorB - m_localCenterB;
    m_rA = b2Mul(qA, armA);
    m_rB = b2Mul(qB, armB);

    const float mA = m_invMassA, mB = m_invMassB;
    const float iA = m_invIA, iB = m_invIB;

    m_K.ex.x = mA + mB + m_rA.y * m_rA.y * iA + m_rB.y * m_rB.y * iB;
    m_K.ey.x = -m_rA.y * m_rA.x * iA - m_rB.y * m_rB.x * iB;
    m_K.ex.y = m_K.ey.x;
    m_K.ey.y = mA + mB + m_rA.x * m_rA.x * iA + m_rB.x * m_rB.x * iB;

    m_axialMass = iA + iB;
    bool fixedRotation;
    if (m_axialMass > 0.0f) {
      m_axialMass = 1.0f / m_axialMass;
      fixedRotation = false;
    } else {
      fixedRotation = true;
    }

    m_angle = aB - aA - m_referenceAngle;
    if (!m_enableLimit || fixedRotation) {
      m_lowerImpulse = 0.0f;
      m_upperImpulse = 0.0f;
    }
    if (!m_enableMotor || fixedRotation) m_motorImpulse = 0.0f;

    if (data.step.warmStarting) {
      // Impulses scaled for a step of another length.
      m_impulse *= data.step.dtRatio;
      m_motorImpulse *= data.step.dtRatio;
      m_lowerImpulse *= data.step.dtRatio;
      m_upperImpulse *= data.step.dtRatio;

      const float axialImpulse = m_motorImpulse + m_lowerImpulse - m_upperImpulse;
      const b2Vec2 P(m_impulse.x, m_impulse.y);

      vA -= mA * P;
      wA -= iA * (b2Cross(m_rA, P) + axialImpulse);

      vB += mB * P;
      wB += iB * (b2Cross(m_rB, P) + axialImpulse);
    } else {
      m_impulse.SetZero();
      m_motorImpulse = 0.0f;
      m_lowerImpulse = 0.0f;
      m_upperImpulse = 0.0f;
    }

    PutVelocities(data, vA, wA, vB, wB);

    const bool free = iA + iB != 0.0f;
    motor = m_enableMotor && free;
    limit = m_enableLimit && free;
    maxMotorImpulse = data.step.dt * m_maxMotorTorque;
    lowerBias = b2Max(m_angle - m_lowerAngle, 0.0f) * data.step.inv_dt;
    upperBias = b2Max(m_upperAngle - m_angle, 0.0f) * data.step.inv_dt;
    invDet = m_K.ex.x * m_K.ey.y - m_K.ey.x * m_K.ex.y;
    if (invDet != 0.0f) invDet = 1.0f / invDet;
  }

  void SolveVelocity(const b2SolverData& data) {
    b2Vec2 vA = data.velocities[m_indexA].v;
    float wA = data.velocities[m_indexA].w;
    b2Vec2 vB = data.velocities[m_indexB].v;
    float wB = data.velocities[m_indexB].w;

    const float mA = m_invMassA, mB = m_invMassB;
    const float iA = m_invIA, iB = m_invIB;

    if (motor) {
      const float Cdot = wB - wA - m_motorSpeed;
      float impulse = -m_axialMass * Cdot;
      const float oldImpulse = m_motorImpulse;
      m_motorImpulse = b2Clamp(m_motorImpulse + impulse, -maxMotorImpulse, maxMotorImpulse);
      impulse = m_motorImpulse - oldImpulse;

      wA -= iA * impulse;
      wB += iB * impulse;
    }

    if (limit) {
      {  // lower limit
        const float Cdot = wB - wA;
        float impulse = -m_axialMass * (Cdot + lowerBias);
        const float oldImpulse = m_lowerImpulse;
        m_lowerImpulse = b2Max(m_lowerImpulse + impulse, 0.0f);
        impulse = m_lowerImpulse - oldImpulse;

        wA -= iA * impulse;
        wB += iB * impulse;
      }
      {  // upper limit, its signs turned so its impulse is positive while it holds
        const float Cdot = wA - wB;
        float impulse = -m_axialMass * (Cdot + upperBias);
        const float oldImpulse = m_upperImpulse;
        m_upperImpulse = b2Max(m_upperImpulse + impulse, 0.0f);
        impulse = m_upperImpulse - oldImpulse;

        wA += iA * impulse;
        wB -= iB * impulse;
      }
    }

    // The anchors held together: m_K.Solve(-Cdot) with its determinant's inverse kept.
    {
      const b2Vec2 Cdot = vB + b2Cross(wB, m_rB) - vA - b2Cross(wA, m_rA);
      const b2Vec2 b = -Cdot;
      b2Vec2 impulse;
      impulse.x = invDet * (m_K.ey.y * b.x - m_K.ey.x * b.y);
      impulse.y = invDet * (m_K.ex.x * b.y - m_K.ex.y * b.x);

      m_impulse.x += impulse.x;
      m_impulse.y += impulse.y;

      vA -= mA * impulse;
      wA -= iA * b2Cross(m_rA, impulse);

      vB += mB * impulse;
      wB += iB * b2Cross(m_rB, impulse);
    }

    PutVelocities(data, vA, wA, vB, wB);
  }

  bool SolvePosition(const b2SolverData& data) {
    b2Vec2 cA = data.positions[m_indexA].c;
    float aA = data.positions[m_indexA].a;
    b2Vec2 cB = data.positions[m_indexB].c;
    float aB = data.positions[m_indexB].a;

    float angularError = 0.0f;
    float positionError = 0.0f;

    if (limit) {
      const float angle = aB - aA - m_referenceAngle;
      float C = 0.0f;

      if (b2Abs(m_upperAngle - m_lowerAngle) < 2.0f * b2_angularSlop) {
        C = b2Clamp(angle - m_lowerAngle, -b2_maxAngularCorrection, b2_maxAngularCorrection);
      } else if (angle <= m_lowerAngle) {
        C = b2Clamp(angle - m_lowerAngle + b2_angularSlop, -b2_maxAngularCorrection, 0.0f);
      } else if (angle >= m_upperAngle) {
        C = b2Clamp(angle - m_upperAngle - b2_angularSlop, 0.0f, b2_maxAngularCorrection);
      }

      const float limitImpulse = -m_axialMass * C;
      aA -= m_invIA * limitImpulse;
      aB += m_invIB * limitImpulse;
      angularError = b2Abs(C);
    }

    {
      const b2Rot qA(aA), qB(aB);
      const b2Vec2 rA = b2Mul(qA, armA);
      const b2Vec2 rB = b2Mul(qB, armB);

      const b2Vec2 C = cB + rB - cA - rA;
      positionError = C.Length();

      const float mA = m_invMassA, mB = m_invMassB;
      const float iA = m_invIA, iB = m_invIB;

      b2Mat22 K;
      K.ex.x = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
      K.ex.y = -iA * rA.x * rA.y - iB * rB.x * rB.y;
      K.ey.x = K.ex.y;
      K.ey.y = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;

      const b2Vec2 impulse = -K.Solve(C);

      cA -= mA * impulse;
      aA -= iA * b2Cross(rA, impulse);

      cB += mB * impulse;
      aB += iB * b2Cross(rB, impulse);
    }

    data.positions[m_indexA].c = cA;
    data.positions[m_indexA].a = aA;
    data.positions[m_indexB].c = cB;
    data.positions[m_indexB].a = aB;

    return positionError <= b2_linearSlop && angularError <= b2_angularSlop;
  }
};

/// The revolute joint's members, reached as a class derived from it may name them.
struct RevoluteMembers : b2RevoluteJoint {
  static void Load(b2RevoluteJoint& j, Revolute& r) {
    r.joint = &j;
    r.m_localAnchorA = j.*&RevoluteMembers::m_localAnchorA;
    r.m_localAnchorB = j.*&RevoluteMembers::m_localAnchorB;
    r.m_impulse = j.*&RevoluteMembers::m_impulse;
    r.m_motorImpulse = j.*&RevoluteMembers::m_motorImpulse;
    r.m_lowerImpulse = j.*&RevoluteMembers::m_lowerImpulse;
    r.m_upperImpulse = j.*&RevoluteMembers::m_upperImpulse;
    r.m_enableMotor = j.*&RevoluteMembers::m_enableMotor;
    r.m_maxMotorTorque = j.*&RevoluteMembers::m_maxMotorTorque;
    r.m_motorSpeed = j.*&RevoluteMembers::m_motorSpeed;
    r.m_enableLimit = j.*&RevoluteMembers::m_enableLimit;
    r.m_referenceAngle = j.*&RevoluteMembers::m_referenceAngle;
    r.m_lowerAngle = j.*&RevoluteMembers::m_lowerAngle;
    r.m_upperAngle = j.*&RevoluteMembers::m_upperAngle;
  }
  /// What the step's start writes.
  static void StoreStart(const Revolute& r) {
    b2RevoluteJoint& j = *r.joint;
    j.*&RevoluteMembers::m_indexA = r.m_indexA;
    j.*&RevoluteMembers::m_indexB = r.m_indexB;
    j.*&RevoluteMembers::m_rA = r.m_rA;
    j.*&RevoluteMembers::m_rB = r.m_rB;
    j.*&RevoluteMembers::m_localCenterA = r.m_localCenterA;
    j.*&RevoluteMembers::m_localCenterB = r.m_localCenterB;
    j.*&RevoluteMembers::m_invMassA = r.m_invMassA;
    j.*&RevoluteMembers::m_invMassB = r.m_invMassB;
    j.*&RevoluteMembers::m_invIA = r.m_invIA;
    j.*&RevoluteMembers::m_invIB = r.m_invIB;
    j.*&RevoluteMembers::m_K = r.m_K;
    j.*&RevoluteMembers::m_angle = r.m_angle;
    j.*&RevoluteMembers::m_axialMass = r.m_axialMass;
    StoreImpulses(r);
  }
  static void StoreImpulses(const Revolute& r) {
    b2RevoluteJoint& j = *r.joint;
    j.*&RevoluteMembers::m_impulse = r.m_impulse;
    j.*&RevoluteMembers::m_motorImpulse = r.m_motorImpulse;
    j.*&RevoluteMembers::m_lowerImpulse = r.m_lowerImpulse;
    j.*&RevoluteMembers::m_upperImpulse = r.m_upperImpulse;
  }
};

/// One thread's working arrays, kept between steps.
struct Island {
  std::vector<b2Body*> stack;
  std::vector<b2Body*> bodies;
  std::vector<b2Contact*> contacts;
  std::vector<b2Joint*> joints;
  std::vector<Revolute> revolute;
  std::vector<int32> revoluteOf;  // each joint's place in `revolute`, or -1 where it is of another kind
  std::vector<b2Position> positions;
  std::vector<b2Velocity> velocities;
  std::vector<b2Rot> startRotations;  // each body's at its angle as the step starts
  ContactSolver contactSolver;
};
thread_local Island island;

}  // namespace

void b2World::Solve(const b2TimeStep& step) {
  using engine::physics_detail::counts;
  if (engine::physics_detail::LibrarySolveIslands::On()) {
    LibrarySolve()(this, step);
    return;
  }
  ++counts.calls;
  m_profile.solveInit = 0.0f;
  m_profile.solveVelocity = 0.0f;
  m_profile.solvePosition = 0.0f;

  Island& is = island;
  b2ContactListener* const listener = m_contactManager.m_contactListener;

  for (b2Body* b = m_bodyList; b; b = b->m_next) b->m_flags &= ~b2Body::e_islandFlag;
  for (b2Contact* c = m_contactManager.m_contactList; c; c = c->m_next) c->m_flags &= ~b2Contact::e_islandFlag;
  for (b2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;

  auto addBody = [&is](b2Body* b) {
    b->m_islandIndex = static_cast<int32>(is.bodies.size());
    is.bodies.push_back(b);
  };

  // One island's solve: b2Island::Solve.
  auto solveIsland = [&] {
    const float h = step.dt;
    const size_t bodyCount = is.bodies.size();
    is.positions.resize(bodyCount);
    is.velocities.resize(bodyCount);
    is.startRotations.resize(bodyCount);
    b2Position* const positions = is.positions.data();
    b2Velocity* const velocities = is.velocities.data();

    // Velocities integrated with gravity and forces, then damped.
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* b = is.bodies[i];

      const b2Vec2 c = b->m_sweep.c;
      const float a = b->m_sweep.a;
      b2Vec2 v = b->m_linearVelocity;
      float w = b->m_angularVelocity;

      // Where it started, for the sweeps.
      b->m_sweep.c0 = b->m_sweep.c;
      b->m_sweep.a0 = b->m_sweep.a;

      if (b->m_type == b2_dynamicBody) {
        v += h * b->m_invMass * (b->m_gravityScale * b->m_mass * m_gravity + b->m_force);
        w += h * b->m_invI * b->m_torque;

        // v' = v / (1 + h c), the Pade approximation of v exp(-c h).
        v *= 1.0f / (1.0f + h * b->m_linearDamping);
        w *= 1.0f / (1.0f + h * b->m_angularDamping);
      }

      positions[i].c = c;
      positions[i].a = a;
      velocities[i].v = v;
      velocities[i].w = w;
      is.startRotations[i].Set(a);
    }

    b2SolverData solverData;
    solverData.step = step;
    solverData.positions = positions;
    solverData.velocities = velocities;

    ContactSolver& contactSolver = is.contactSolver;
    contactSolver.Begin(step, positions, velocities, is.startRotations.data());
    for (b2Contact* contact : is.contacts) {
      const b2Fixture* fixtureA = contact->m_fixtureA;
      const b2Fixture* fixtureB = contact->m_fixtureB;
      const b2Body* bodyA = fixtureA->m_body;
      const b2Body* bodyB = fixtureB->m_body;
      ContactInput in;
      in.manifold = &contact->m_manifold;
      in.friction = contact->m_friction;
      in.restitution = contact->m_restitution;
      in.threshold = contact->m_restitutionThreshold;
      in.tangentSpeed = contact->m_tangentSpeed;
      in.radiusA = fixtureA->m_shape->m_radius;
      in.radiusB = fixtureB->m_shape->m_radius;
      in.indexA = bodyA->m_islandIndex;
      in.indexB = bodyB->m_islandIndex;
      in.invMassA = bodyA->m_invMass;
      in.invMassB = bodyB->m_invMass;
      in.invIA = bodyA->m_invI;
      in.invIB = bodyB->m_invI;
      in.localCenterA = bodyA->m_sweep.localCenter;
      in.localCenterB = bodyB->m_sweep.localCenter;
      contactSolver.Add(in);
    }
    contactSolver.InitializeVelocityConstraints();
    if (step.warmStarting) contactSolver.WarmStart();
    const size_t jointCount = is.joints.size();
    is.revolute.clear();
    is.revoluteOf.resize(jointCount);
    for (size_t k = 0; k < jointCount; ++k) {
      b2Joint* j = is.joints[k];
      if (j->m_type != e_revoluteJoint) {
        is.revoluteOf[k] = -1;
        j->InitVelocityConstraints(solverData);
        continue;
      }
      is.revoluteOf[k] = static_cast<int32>(is.revolute.size());
      Revolute& revolute = is.revolute.emplace_back();
      RevoluteMembers::Load(*static_cast<b2RevoluteJoint*>(j), revolute);
      const b2Body* bodyA = j->m_bodyA;
      const b2Body* bodyB = j->m_bodyB;
      const JointBodies bodies{bodyA->m_islandIndex, bodyB->m_islandIndex, bodyA->m_sweep.localCenter,
                               bodyB->m_sweep.localCenter, bodyA->m_invMass, bodyB->m_invMass, bodyA->m_invI,
                               bodyB->m_invI};
      revolute.Init(solverData, bodies, is.startRotations.data());
      RevoluteMembers::StoreStart(revolute);
    }

    for (int32 i = 0; i < step.velocityIterations; ++i) {
      for (size_t k = 0; k < jointCount; ++k) {
        if (const int32 r = is.revoluteOf[k]; r >= 0) {
          is.revolute[static_cast<size_t>(r)].SolveVelocity(solverData);
        } else {
          is.joints[k]->SolveVelocityConstraints(solverData);
        }
      }
      contactSolver.SolveVelocityConstraints();
    }
    contactSolver.StoreImpulses();
    for (const Revolute& revolute : is.revolute) RevoluteMembers::StoreImpulses(revolute);

    // Positions integrated, each move held to Box2D's largest translation and rotation a step.
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Vec2 c = positions[i].c;
      float a = positions[i].a;
      b2Vec2 v = velocities[i].v;
      float w = velocities[i].w;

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

      positions[i].c = c;
      positions[i].a = a;
      velocities[i].v = v;
      velocities[i].w = w;
    }

    bool positionSolved = false;
    for (int32 i = 0; i < step.positionIterations; ++i) {
      const bool contactsOkay = contactSolver.SolvePositionConstraints();
      bool jointsOkay = true;
      for (size_t k = 0; k < jointCount; ++k) {
        const int32 r = is.revoluteOf[k];
        const bool jointOkay = r >= 0 ? is.revolute[static_cast<size_t>(r)].SolvePosition(solverData)
                                      : is.joints[k]->SolvePositionConstraints(solverData);
        jointsOkay = jointsOkay && jointOkay;
      }
      if (contactsOkay && jointsOkay) {
        positionSolved = true;  // the errors are small: done early
        break;
      }
    }

    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* body = is.bodies[i];
      body->m_sweep.c = positions[i].c;
      body->m_sweep.a = positions[i].a;
      body->m_linearVelocity = velocities[i].v;
      body->m_angularVelocity = velocities[i].w;
      body->SynchronizeTransform();
    }

    if (listener) {
      for (size_t i = 0; i < is.contacts.size(); ++i) {
        const VelocityConstraint& vc = contactSolver.velocity[i];
        b2ContactImpulse impulse;
        impulse.count = vc.pointCount;
        for (int32 j = 0; j < vc.pointCount; ++j) {
          impulse.normalImpulses[j] = vc.points[j].normalImpulse;
          impulse.tangentImpulses[j] = vc.points[j].tangentImpulse;
        }
        listener->PostSolve(is.contacts[i], &impulse);
      }
    }

    if (m_allowSleep) {
      float minSleepTime = b2_maxFloat;
      const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
      const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
      for (b2Body* b : is.bodies) {
        if (b->GetType() == b2_staticBody) continue;
        if ((b->m_flags & b2Body::e_autoSleepFlag) == 0 || b->m_angularVelocity * b->m_angularVelocity > angTolSqr ||
            b2Dot(b->m_linearVelocity, b->m_linearVelocity) > linTolSqr) {
          b->m_sleepTime = 0.0f;
          minSleepTime = 0.0f;
        } else {
          b->m_sleepTime += h;
          minSleepTime = b2Min(minSleepTime, b->m_sleepTime);
        }
      }
      if (minSleepTime >= b2_timeToSleep && positionSolved)
        for (b2Body* b : is.bodies) b->SetAwake(false);
    }
  };

  // Every awake island, found depth first from each awake body not yet in one.
  is.stack.resize(static_cast<size_t>(m_bodyCount));
  b2Body** const stack = is.stack.data();
  for (b2Body* seed = m_bodyList; seed; seed = seed->m_next) {
    if (seed->m_flags & b2Body::e_islandFlag) continue;
    if (!seed->IsAwake() || !seed->IsEnabled()) continue;
    if (seed->GetType() == b2_staticBody) continue;  // a seed is dynamic or kinematic

    is.bodies.clear();
    is.contacts.clear();
    is.joints.clear();
    int32 stackCount = 0;
    stack[stackCount++] = seed;
    seed->m_flags |= b2Body::e_islandFlag;

    while (stackCount > 0) {
      b2Body* b = stack[--stackCount];
      addBody(b);

      // Islands stay small: they do not go on through static bodies.
      if (b->GetType() == b2_staticBody) continue;

      b->m_flags |= b2Body::e_awakeFlag;  // its sleep timer kept

      for (b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
        b2Contact* contact = ce->contact;
        if (contact->m_flags & b2Contact::e_islandFlag) continue;
        if (!contact->IsEnabled() || !contact->IsTouching()) continue;
        if (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor) continue;

        is.contacts.push_back(contact);
        contact->m_flags |= b2Contact::e_islandFlag;

        b2Body* other = ce->other;
        if (other->m_flags & b2Body::e_islandFlag) continue;
        stack[stackCount++] = other;
        other->m_flags |= b2Body::e_islandFlag;
      }

      for (b2JointEdge* je = b->m_jointList; je; je = je->next) {
        if (je->joint->m_islandFlag) continue;
        b2Body* other = je->other;
        if (!other->IsEnabled()) continue;  // no joints to disabled bodies

        is.joints.push_back(je->joint);
        je->joint->m_islandFlag = true;

        if (other->m_flags & b2Body::e_islandFlag) continue;
        stack[stackCount++] = other;
        other->m_flags |= b2Body::e_islandFlag;
      }
    }

    ++counts.islands;
    counts.contacts += is.contacts.size();
    counts.joints += is.joints.size();
    solveIsland();

    // Static bodies may join other islands.
    for (b2Body* b : is.bodies)
      if (b->GetType() == b2_staticBody) b->m_flags &= ~b2Body::e_islandFlag;
  }

  {
    b2Timer timer;
    // Only bodies in an island moved: their shapes go to their new places in the broad phase.
    for (b2Body* b = m_bodyList; b; b = b->GetNext()) {
      if ((b->m_flags & b2Body::e_islandFlag) == 0) continue;
      if (b->GetType() == b2_staticBody) continue;
      b->SynchronizeFixtures();
    }
    m_contactManager.FindNewContacts();
    m_profile.broadphase = timer.GetMilliseconds();
  }
}

bool engine::physics_detail::SolveIslandsTakenOver() {
  (void)LibrarySolve();
  return true;
}

#else

bool engine::physics_detail::SolveIslandsTakenOver() { return false; }

#endif
