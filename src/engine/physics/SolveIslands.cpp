// Box2D's b2World::Solve builds the islands of awake bodies and solves each: velocities, the
// contact and joint constraints, positions, sleep. Debian's shared libbox2d calls it through its
// procedure linkage table from b2World::Step, so this definition, exported by the executable,
// takes the call. It does what Box2D 2.4.1's does, operation for operation in its order (so every
// body ends bit for bit where Box2D's own puts it), with its working arrays kept from step to step.
// Hinges and distance joints are solved by copies of Box2D's code here, the other joints by their
// own (virtual) code; the post-solve report, the moving of shapes and the search for new contacts
// follow as in Box2D. The solver's own timings are not taken.
// This is tied to Box2D 2.4.1's ABI and to what its code does. Where Box2D is linked statically
// its own runs.
#include "engine/physics/internal/SolveIslands.h"

#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/ContactSolver.h"
#include "engine/physics/internal/ContactUpdate.h"
#include "engine/physics/internal/SynchronizeFixtures.h"

#include <box2d/box2d.h>
#include <box2d/b2_time_step.h>
#include <box2d/b2_timer.h>

#include <math.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {
namespace {

thread_local SolveIslandsCounts counts;

}  // namespace

SolveIslandsCounts SolveIslandsHandled() { return counts; }

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using SolveFn = void (*)(b2World*, const b2TimeStep&);

SolveFn LibrarySolve() {
  static const auto fn =
      engine::physics_detail::LibraryFunction<SolveFn>("_ZN7b2World5SolveERK10b2TimeStep", "b2World::Solve");
  return fn;
}

using engine::physics_detail::BodyInput;
using engine::physics_detail::ContactSolver;
using engine::physics_detail::KeptTurn;

/// What a joint's solve needs of its two bodies (gathered where Box2D's private members are in reach).
struct JointBodies {
  int32 indexA, indexB;
  const b2Vec2 *localCenterA, *localCenterB;
  // Each body's mass, its inverse, its inertia and its inverse, side by side as b2Body declares them.
  const float *massesA, *massesB;
  float invMassA() const { return massesA[1]; }
  float invMassB() const { return massesB[1]; }
  float invIA() const { return massesA[3]; }
  float invIB() const { return massesB[3]; }
};

#if !defined(__SSE2__)
/// The mass matrix of a hinge's two anchors held together, as Box2D's position pass makes it.
inline b2Mat22 AnchorMass(float mA, float mB, float iA, float iB, const b2Vec2& rA, const b2Vec2& rB) {
  b2Mat22 K;
  K.ex.x = mA + mB + iA * rA.y * rA.y + iB * rB.y * rB.y;
  K.ex.y = -iA * rA.x * rA.y - iB * rB.x * rB.y;
  K.ey.x = K.ex.y;
  K.ey.y = mA + mB + iA * rA.x * rA.x + iB * rB.x * rB.x;
  return K;
}
#endif

/// Box2D's revolute joint solved here, without the virtual calls (its position pass makes a
/// rotation at the angles it starts from and never reads it: not made here).
/// It works on a copy of the joint's members, taken at the step's start; the impulses are written
/// back after the velocity passes. The rest Box2D's step start writes (indices, arms, masses, the
/// matrix, the angle) only its own solve reads, which makes them again first: not written.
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

  float m_invMassA;
  float m_invMassB;
  float m_invIA;
  float m_invIB;
  float negAxialMass;  // Box2D's m_axialMass negated, as every pass scales by it
#if !defined(__SSE2__)
  int32 m_indexA;  // read by the portable passes only
  int32 m_indexB;
  b2Vec2 m_rA;
  b2Vec2 m_rB;
  b2Mat22 m_K;
#endif

  b2RevoluteJoint* joint;
  // The two bodies' places in the island's arrays, which stay put through the step.
  b2Velocity *velocityOfA, *velocityOfB;
  b2Position *positionOfA, *positionOfB;
  // What every velocity pass of the step works out alike, worked out once.
  bool motor, limit;  // each enabled, and the joint free to turn
  bool limitOnly;     // limit and not motor
  float maxMotorImpulse;
  float lowerBias, upperBias;  // the limits' position terms
  float invDet;                // of the anchors' mass matrix K, as b2Mat22::Solve makes it
#if defined(__SSE2__)
  float idleTurnA, idleTurnB;  // iA +0 and iB +0, an idle limit's push of the spins (see Idle)
  // For the anchors' pass in lanes (A's, then B's): the arms rA and rB turned a quarter,
  // (-y, x); the inverse masses and inertias, A's negated; K's rows as its solve takes them.
  __m128 arms, masses, inertias;
  __m128 kSame, kCross;  // (ey.y, ex.x), (ey.x, ex.y), each twice
  __m128 invDets;        // invDet in every lane
  __m128 anchorArms, anchorArmsSwapped;  // (armA, armB) and each with its x and y swapped
#else
  b2Vec2 armA, armB;  // each anchor from its body's centre, in the body's frame
#endif

#if !defined(__SSE2__)
  void PutVelocities(const b2SolverData& data, b2Vec2 vA, float wA, b2Vec2 vB, float wB) const {
    data.velocities[m_indexA].v = vA;
    data.velocities[m_indexA].w = wA;
    data.velocities[m_indexB].v = vB;
    data.velocities[m_indexB].w = wB;
  }
#endif

#if defined(__SSE2__)
  void Init(const b2SolverData& data, const JointBodies& bodies, const b2Rot* startRotations) {
    const int32 indexA = bodies.indexA;
    const int32 indexB = bodies.indexB;
    // Kept in locals: the lanes' stores below may alias anything, which made GCC read members back.
    b2Velocity* const velA = data.velocities + indexA;
    b2Velocity* const velB = data.velocities + indexB;
    velocityOfA = velA;
    velocityOfB = velB;
    positionOfA = data.positions + indexA;
    positionOfB = data.positions + indexB;
    // (mA, mA, mB, mB) and (iA, iA, iB, iB) from both bodies' (mass, 1 / mass, I, 1 / I).
    const __m128 massesA = _mm_loadu_ps(bodies.massesA);
    const __m128 massesB = _mm_loadu_ps(bodies.massesB);
    const __m128 plainMasses = _mm_shuffle_ps(massesA, massesB, _MM_SHUFFLE(1, 1, 1, 1));
    const __m128 plainInertias = _mm_shuffle_ps(massesA, massesB, _MM_SHUFFLE(3, 3, 3, 3));
    const __m128 signsA = _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f);
    const __m128 negatedMasses = _mm_xor_ps(plainMasses, signsA);      // -mA, -mA, mB, mB
    const __m128 negatedInertias = _mm_xor_ps(plainInertias, signsA);  // -iA, -iA, iB, iB
    masses = negatedMasses;
    inertias = negatedInertias;
    const float mA = _mm_cvtss_f32(plainMasses), mB = _mm_cvtss_f32(_mm_movehl_ps(plainMasses, plainMasses));
    const float iA = _mm_cvtss_f32(plainInertias), iB = _mm_cvtss_f32(_mm_movehl_ps(plainInertias, plainInertias));
    m_invMassA = mA;
    m_invMassB = mB;
    m_invIA = iA;
    m_invIB = iB;
    idleTurnA = iA * 0.0f;
    idleTurnB = iB * 0.0f;
    const float dt = data.step.dt, invDt = data.step.inv_dt, dtRatio = data.step.dtRatio;
    const bool warmStarting = data.step.warmStarting;

    const float aA = data.positions[indexA].a;
    const float aB = data.positions[indexB].a;

    // Each anchor from its body's centre (both anchors are side by side in the copy), and both
    // turned at once, as the position pass turns them (b2Mul, lane for lane).
    const __m128 centres =
        _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(bodies.localCenterA)),
                     reinterpret_cast<const __m64*>(bodies.localCenterB));
    anchorArms = _mm_sub_ps(_mm_loadu_ps(&m_localAnchorA.x), centres);
    anchorArmsSwapped = _mm_shuffle_ps(anchorArms, anchorArms, _MM_SHUFFLE(2, 3, 0, 1));
    // The rotations of aA and aB: sA, cA, sB, cB.
    const __m128 rotations =
        _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(startRotations + indexA)),
                     reinterpret_cast<const __m64*>(startRotations + indexB));
    const __m128 cosines = _mm_shuffle_ps(rotations, rotations, _MM_SHUFFLE(3, 3, 1, 1));
    const __m128 sines = _mm_xor_ps(_mm_shuffle_ps(rotations, rotations, _MM_SHUFFLE(2, 2, 0, 0)),
                                    _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
    const __m128 turnedArms = _mm_add_ps(_mm_mul_ps(cosines, anchorArms), _mm_mul_ps(sines, anchorArmsSwapped));
    const __m128 turnedLanes = _mm_xor_ps(_mm_shuffle_ps(turnedArms, turnedArms, _MM_SHUFFLE(2, 3, 0, 1)),
                                          _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
    arms = turnedLanes;

    // K: the diagonal from both arms' lanes, (mA + mB + r r iA) + r r iB as Box2D adds them, giving
    // (ey.y, ex.x) as the anchors' pass takes them; the off-diagonal -rA.y rA.x iA - rB.y rB.x iB
    // as ((-rA.y) rA.x) iA + ((-rB.y) rB.x) iB, from the turned arms' lanes (-r.y, r.x).
    const __m128 squares = _mm_mul_ps(_mm_mul_ps(turnedArms, turnedArms), plainInertias);
    const __m128 diagonal = _mm_add_ps(_mm_add_ps(_mm_set1_ps(mA + mB), squares), _mm_movehl_ps(squares, squares));
    const __m128 products =
        _mm_mul_ps(_mm_mul_ps(turnedLanes, _mm_shuffle_ps(turnedLanes, turnedLanes, _MM_SHUFFLE(2, 3, 0, 1))),
                   plainInertias);
    const float kExX = _mm_cvtss_f32(_mm_shuffle_ps(diagonal, diagonal, _MM_SHUFFLE(1, 1, 1, 1)));
    const float kEyY = _mm_cvtss_f32(diagonal);
    const float kEyX = _mm_cvtss_f32(_mm_add_ss(products, _mm_movehl_ps(products, products)));

    float axialMass = iA + iB;
    bool fixedRotation;
    if (axialMass > 0.0f) {
      axialMass = 1.0f / axialMass;
      fixedRotation = false;
    } else {
      fixedRotation = true;
    }
    negAxialMass = -axialMass;

    const float angle = aB - aA - m_referenceAngle;
    // The impulses (P.x, P.y, motor, lower) in lanes, and upper, read as Load's block copy stored
    // them, before any store to them: a load over a narrower store just made waits for it to
    // reach the cache. Those not kept are +0, as Box2D sets them, and are written once at the end.
    const bool limitKept = m_enableLimit && !fixedRotation, motorKept = m_enableMotor && !fixedRotation;
    __m128 impulses = _mm_and_ps(_mm_loadu_ps(&m_impulse.x),
                                 _mm_castsi128_ps(_mm_setr_epi32(-1, -1, motorKept ? -1 : 0, limitKept ? -1 : 0)));
    float upperImpulse = limitKept ? m_upperImpulse : 0.0f;

    if (warmStarting) {
      // Impulses scaled for a step of another length.
      impulses = _mm_mul_ps(impulses, _mm_set1_ps(dtRatio));
      upperImpulse *= dtRatio;

      const float axialImpulse = _mm_cvtss_f32(_mm_shuffle_ps(impulses, impulses, _MM_SHUFFLE(2, 2, 2, 2))) +
                                 _mm_cvtss_f32(_mm_shuffle_ps(impulses, impulses, _MM_SHUFFLE(3, 3, 3, 3))) -
                                 upperImpulse;
      // Both bodies in lanes, as the velocity pass pushes them: a - m P is a + (-m) P, and
      // r.x P.y - r.y P.x is (-r.y) P.x + r.x P.y, exactly.
      const __m128 P = _mm_movelh_ps(impulses, impulses);
      __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&velA->v)),
                              reinterpret_cast<const __m64*>(&velB->v));
      __m128 w = _mm_setr_ps(velA->w, velA->w, velB->w, velB->w);
      v = _mm_add_ps(v, _mm_mul_ps(negatedMasses, P));
      const __m128 q = _mm_mul_ps(turnedLanes, P);
      const __m128 crosses = _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)));
      w = _mm_add_ps(w, _mm_mul_ps(negatedInertias, _mm_add_ps(crosses, _mm_set1_ps(axialImpulse))));
      _mm_storel_pi(reinterpret_cast<__m64*>(&velA->v), v);
      velA->w = _mm_cvtss_f32(w);
      _mm_storeh_pi(reinterpret_cast<__m64*>(&velB->v), v);
      velB->w = _mm_cvtss_f32(_mm_movehl_ps(w, w));
    } else {
      // The velocities are left as they are.
      impulses = _mm_setzero_ps();
      upperImpulse = 0.0f;
    }
    _mm_storeu_ps(&m_impulse.x, impulses);
    m_upperImpulse = upperImpulse;

    const bool free = iA + iB != 0.0f;
    motor = m_enableMotor && free;
    limit = m_enableLimit && free;
    limitOnly = limit && !motor;
    maxMotorImpulse = dt * m_maxMotorTorque;
    lowerBias = b2Max(angle - m_lowerAngle, 0.0f) * invDt;
    upperBias = b2Max(m_upperAngle - angle, 0.0f) * invDt;
    invDet = kExX * kEyY - kEyX * kEyX;
    if (invDet != 0.0f) invDet = 1.0f / invDet;
    kSame = _mm_movelh_ps(diagonal, diagonal);
    kCross = _mm_set1_ps(kEyX);
    invDets = _mm_set1_ps(invDet);
  }
#else
  void Init(const b2SolverData& data, const JointBodies& bodies, const b2Rot* startRotations) {
    m_indexA = bodies.indexA;
    m_indexB = bodies.indexB;
    velocityOfA = data.velocities + m_indexA;
    velocityOfB = data.velocities + m_indexB;
    positionOfA = data.positions + m_indexA;
    positionOfB = data.positions + m_indexB;
    m_invMassA = bodies.invMassA();
    m_invMassB = bodies.invMassB();
    m_invIA = bodies.invIA();
    m_invIB = bodies.invIB();

    const float aA = data.positions[m_indexA].a;
    const float aB = data.positions[m_indexB].a;

    const b2Rot& qA = startRotations[m_indexA];  // the rotations of aA and aB
    const b2Rot& qB = startRotations[m_indexB];
    const b2Vec2 anchorA = m_localAnchorA - *bodies.localCenterA;  // each from its body's centre
    const b2Vec2 anchorB = m_localAnchorB - *bodies.localCenterB;
    b2Vec2 rA, rB;
    armA = anchorA;
    armB = anchorB;
    rA = b2Mul(qA, armA);
    rB = b2Mul(qB, armB);
    m_rA = rA;
    m_rB = rB;

    const float mA = m_invMassA, mB = m_invMassB;
    const float iA = m_invIA, iB = m_invIB;

    b2Mat22 K;
    K.ex.x = mA + mB + rA.y * rA.y * iA + rB.y * rB.y * iB;
    K.ey.x = -rA.y * rA.x * iA - rB.y * rB.x * iB;
    K.ex.y = K.ey.x;
    K.ey.y = mA + mB + rA.x * rA.x * iA + rB.x * rB.x * iB;
    m_K = K;

    float axialMass = iA + iB;
    bool fixedRotation;
    if (axialMass > 0.0f) {
      axialMass = 1.0f / axialMass;
      fixedRotation = false;
    } else {
      fixedRotation = true;
    }
    negAxialMass = -axialMass;

    const float angle = aB - aA - m_referenceAngle;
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
      b2Vec2 vA = velocityOfA->v;
      float wA = velocityOfA->w;
      b2Vec2 vB = velocityOfB->v;
      float wB = velocityOfB->w;
      const b2Vec2 P(m_impulse.x, m_impulse.y);

      vA -= mA * P;
      wA -= iA * (b2Cross(rA, P) + axialImpulse);

      vB += mB * P;
      wB += iB * (b2Cross(rB, P) + axialImpulse);
      PutVelocities(data, vA, wA, vB, wB);
    } else {
      // The velocities are left as they are.
      m_impulse.SetZero();
      m_motorImpulse = 0.0f;
      m_lowerImpulse = 0.0f;
      m_upperImpulse = 0.0f;
    }

    const bool free = iA + iB != 0.0f;
    motor = m_enableMotor && free;
    limit = m_enableLimit && free;
    maxMotorImpulse = data.step.dt * m_maxMotorTorque;
    lowerBias = b2Max(angle - m_lowerAngle, 0.0f) * data.step.inv_dt;
    upperBias = b2Max(m_upperAngle - angle, 0.0f) * data.step.inv_dt;
    invDet = K.ex.x * K.ey.y - K.ey.x * K.ex.y;
    if (invDet != 0.0f) invDet = 1.0f / invDet;
  }
#endif

#if defined(__SSE2__)
  // The velocity pass with both bodies in the lanes of one register (A's, then B's; each spin
  // twice), each lane doing Box2D's operations in its order: a - m P is a + (-m) P, r.x P.y - r.y P.x
  // is (-r.y) P.x + r.x P.y, and the upper limit's wA + iA P and wB - iB P are w - (-iA, iB) P.
  void SolveVelocity() {
    b2Velocity& velocityA = *velocityOfA;
    b2Velocity& velocityB = *velocityOfB;
    // Each velocity and spin read as it was stored (8 and 4 bytes): a wider read of a chain's body
    // the hinge before has just written could not be forwarded from its stores, and waits for them.
    __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&velocityA.v)),
                            reinterpret_cast<const __m64*>(&velocityB.v));
    const __m128 loadedA = _mm_load_ss(&velocityA.w), loadedB = _mm_load_ss(&velocityB.w);
    __m128 w = _mm_shuffle_ps(loadedA, loadedB, _MM_SHUFFLE(0, 0, 0, 0));
    // Both spins also kept as scalars beside w's lanes, for the next pass's Cdot without taking
    // them out of the register: wA + (-iA) P is wA - iA P, exactly.
    float wA = _mm_cvtss_f32(loadedA), wB = _mm_cvtss_f32(loadedB);
    auto turns = [&](float impulse) __attribute__((always_inline)) {
      return _mm_mul_ps(inertias, _mm_set1_ps(impulse));  // (-iA, -iA, iB, iB) impulse
    };
    auto push = [&](float impulse) __attribute__((always_inline)) {
      w = _mm_add_ps(w, turns(impulse));
      wA -= m_invIA * impulse;
      wB += m_invIB * impulse;
    };
    // push(0.0f) with the spins' products made as the step starts: the same operations on the
    // same bits, off each pass.
    auto pushIdle = [&]() __attribute__((always_inline)) {
      w = _mm_add_ps(w, turns(0.0f));
      wA -= idleTurnA;
      wB += idleTurnB;
    };

    auto motorPass = [&]() __attribute__((always_inline)) {
      const float Cdot = wB - wA - m_motorSpeed;
      float impulse = negAxialMass * Cdot;
      const float oldImpulse = m_motorImpulse;
      m_motorImpulse = b2Clamp(m_motorImpulse + impulse, -maxMotorImpulse, maxMotorImpulse);
      impulse = m_motorImpulse - oldImpulse;
      push(impulse);
    };
    // A limit not holding pushes by +0: then pushed by the constant (see Idle), the spins and the
    // anchors' pass after them do not wait on the limits' chain of operations; a hinge's pass is a
    // link of the chain through a ragdoll's shared bodies, and the limits were most of its length.
    auto limitPass = [&]() __attribute__((always_inline)) {
      {  // lower limit
        const float Cdot = wB - wA;
        float impulse = negAxialMass * (Cdot + lowerBias);
        const float oldImpulse = m_lowerImpulse;
        m_lowerImpulse = engine::physics_detail::MaxOf(m_lowerImpulse + impulse, 0.0f);
        impulse = m_lowerImpulse - oldImpulse;
        if (engine::physics_detail::Idle(impulse)) pushIdle();
        else push(impulse);
      }
      {  // upper limit, its signs turned so its impulse is positive while it holds
        const float Cdot = wA - wB;
        float impulse = negAxialMass * (Cdot + upperBias);
        const float oldImpulse = m_upperImpulse;
        m_upperImpulse = engine::physics_detail::MaxOf(m_upperImpulse + impulse, 0.0f);
        impulse = m_upperImpulse - oldImpulse;
        if (engine::physics_detail::Idle(impulse)) w = _mm_sub_ps(w, turns(0.0f));
        else w = _mm_sub_ps(w, turns(impulse));
      }
    };
    // Most hinges have limits and no motor: one test for them.
    if (limitOnly) {
      limitPass();
    } else {
      if (motor) motorPass();
      if (limit) limitPass();
    }

    // The anchors held together: m_K.Solve(-Cdot) with its determinant's inverse kept, made in
    // both halves (A's arm and velocity taken twice), as both bodies take it. With b = -Cdot, the
    // solve's k b - k' b' is (-(k Cdot)) - (-(k' Cdot')), which is k' Cdot' - k Cdot exactly
    // (x - y is x + (-y), zeros' signs included): the negation is left out of the chain.
    const __m128 spin = _mm_mul_ps(w, arms);
    const __m128 at = _mm_add_ps(v, spin);
    const __m128 cdot = _mm_sub_ps(_mm_sub_ps(_mm_movehl_ps(at, at), _mm_movelh_ps(v, v)), _mm_movelh_ps(spin, spin));
    const __m128 cdotSwapped = _mm_shuffle_ps(cdot, cdot, _MM_SHUFFLE(2, 3, 0, 1));
    const __m128 impulse = _mm_mul_ps(invDets, _mm_sub_ps(_mm_mul_ps(kCross, cdotSwapped), _mm_mul_ps(kSame, cdot)));

    const __m128 total = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&m_impulse));
    _mm_storel_pi(reinterpret_cast<__m64*>(&m_impulse), _mm_add_ps(total, impulse));

    v = _mm_add_ps(v, _mm_mul_ps(masses, impulse));
    const __m128 q = _mm_mul_ps(arms, impulse);
    w = _mm_add_ps(w, _mm_mul_ps(inertias, _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)))));

    _mm_storel_pi(reinterpret_cast<__m64*>(&velocityA.v), v);
    velocityA.w = _mm_cvtss_f32(w);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&velocityB.v), v);
    velocityB.w = _mm_cvtss_f32(_mm_movehl_ps(w, w));
  }
#else
  void SolveVelocity() {
    b2Velocity& velocityA = *velocityOfA;
    b2Velocity& velocityB = *velocityOfB;
    b2Vec2 vA = velocityA.v;
    b2Vec2 vB = velocityB.v;
    float wA = velocityA.w;
    float wB = velocityB.w;

    const float iA = m_invIA, iB = m_invIB;

    if (motor) {
      const float Cdot = wB - wA - m_motorSpeed;
      float impulse = negAxialMass * Cdot;
      const float oldImpulse = m_motorImpulse;
      m_motorImpulse = b2Clamp(m_motorImpulse + impulse, -maxMotorImpulse, maxMotorImpulse);
      impulse = m_motorImpulse - oldImpulse;

      wA -= iA * impulse;
      wB += iB * impulse;
    }

    if (limit) {
      {  // lower limit
        const float Cdot = wB - wA;
        float impulse = negAxialMass * (Cdot + lowerBias);
        const float oldImpulse = m_lowerImpulse;
        m_lowerImpulse = engine::physics_detail::MaxOf(m_lowerImpulse + impulse, 0.0f);
        impulse = m_lowerImpulse - oldImpulse;

        wA -= iA * impulse;
        wB += iB * impulse;
      }
      {  // upper limit, its signs turned so its impulse is positive while it holds
        const float Cdot = wA - wB;
        float impulse = negAxialMass * (Cdot + upperBias);
        const float oldImpulse = m_upperImpulse;
        m_upperImpulse = engine::physics_detail::MaxOf(m_upperImpulse + impulse, 0.0f);
        impulse = m_upperImpulse - oldImpulse;

        wA += iA * impulse;
        wB -= iB * impulse;
      }
    }

    // The anchors held together: m_K.Solve(-Cdot) with its determinant's inverse kept.
    {
      const float mA = m_invMassA, mB = m_invMassB;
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

    velocityA.v = vA;
    velocityA.w = wA;
    velocityB.v = vB;
    velocityB.w = wB;
  }
#endif

  bool SolvePosition() {
    b2Position& positionA = *positionOfA;
    b2Position& positionB = *positionOfB;
#if !defined(__SSE2__)
    b2Vec2 cA = positionA.c;
    b2Vec2 cB = positionB.c;
#endif
    float aA = positionA.a;
    float aB = positionB.a;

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

      const float limitImpulse = negAxialMass * C;
      aA -= m_invIA * limitImpulse;
      aB += m_invIB * limitImpulse;
      angularError = b2Abs(C);
    }

#if defined(__SSE2__)
    // The anchors in lanes (A's, then B's), each lane doing Box2D's operations in its order:
    // b2Mul's c x - s y is c x + (-s) y and its s x + c y is c y + s x, exactly.
    {
      // The rotations of aA and aB (b2Rot's sinf and cosf are one sincosf in Box2D's build). The
      // centres are loaded after: less is kept across the calls.
      float sA, cA, sB, cB;
      sincosf(aA, &sA, &cA);
      sincosf(aB, &sB, &cB);
      // Each read as sincosf stored it, 4 bytes: one wider read of the four could not be forwarded
      // from the calls' stores, and would wait for them.
      const __m128 cosines = _mm_shuffle_ps(_mm_load_ss(&cA), _mm_load_ss(&cB), _MM_SHUFFLE(0, 0, 0, 0));
      const __m128 sines = _mm_xor_ps(_mm_shuffle_ps(_mm_load_ss(&sA), _mm_load_ss(&sB), _MM_SHUFFLE(0, 0, 0, 0)),
                                      _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
      __m128 c = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&positionA.c)),
                              reinterpret_cast<const __m64*>(&positionB.c));
      const __m128 r = _mm_add_ps(_mm_mul_ps(cosines, anchorArms), _mm_mul_ps(sines, anchorArmsSwapped));
      const __m128 at = _mm_add_ps(c, r);
      const __m128 gap = _mm_sub_ps(_mm_sub_ps(_mm_movehl_ps(at, at), c), r);
      const b2Vec2 C(_mm_cvtss_f32(gap), _mm_cvtss_f32(_mm_shuffle_ps(gap, gap, _MM_SHUFFLE(1, 1, 1, 1))));
      positionError = C.Length();

      // The anchors' mass matrix K as Box2D's position pass makes it, from the arms' lanes: its
      // diagonal ((mA + mB) + (iA r) r) + (iB r) r as (ey.y, ex.x), and its off-diagonal
      // -iA rA.x rA.y - iB rB.x rB.y as ((-iA) rA.x) rA.y less (iB rB.x) rB.y. Then -K.Solve(C) in
      // lanes: det (a22 C.x - a12 C.y, a11 C.y - a21 C.x), negated.
      const __m128 plainInertias = _mm_xor_ps(inertias, _mm_setr_ps(-0.0f, -0.0f, 0.0f, 0.0f));  // iA, iA, iB, iB
      const __m128 squares = _mm_mul_ps(_mm_mul_ps(plainInertias, r), r);
      const __m128 diagonal =
          _mm_add_ps(_mm_add_ps(_mm_set1_ps(m_invMassA + m_invMassB), squares), _mm_movehl_ps(squares, squares));
      const __m128 products = _mm_mul_ps(_mm_mul_ps(inertias, r), _mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 3, 0, 1)));
      const float k12 = _mm_cvtss_f32(_mm_sub_ss(products, _mm_movehl_ps(products, products)));
      const float k11 = _mm_cvtss_f32(_mm_shuffle_ps(diagonal, diagonal, _MM_SHUFFLE(1, 1, 1, 1)));
      const float k22 = _mm_cvtss_f32(diagonal);
      float det = k11 * k22 - k12 * k12;
      if (det != 0.0f) det = 1.0f / det;
      const __m128 bSwapped = _mm_shuffle_ps(gap, gap, _MM_SHUFFLE(3, 2, 0, 1));
      const __m128 x = _mm_mul_ps(_mm_set1_ps(det), _mm_sub_ps(_mm_mul_ps(diagonal, gap), _mm_mul_ps(_mm_set1_ps(k12), bSwapped)));
      const __m128 impulse = _mm_xor_ps(x, _mm_set1_ps(-0.0f));
      const __m128 P = _mm_movelh_ps(impulse, impulse);

      c = _mm_add_ps(c, _mm_mul_ps(masses, P));
      // b2Cross(r, P) of each: (-r.y) P.x + r.x P.y.
      const __m128 turned = _mm_xor_ps(_mm_shuffle_ps(r, r, _MM_SHUFFLE(2, 3, 0, 1)), _mm_setr_ps(-0.0f, 0.0f, -0.0f, 0.0f));
      const __m128 q = _mm_mul_ps(turned, P);
      const __m128 turns = _mm_mul_ps(inertias, _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1))));
      aA += _mm_cvtss_f32(turns);
      aB += _mm_cvtss_f32(_mm_movehl_ps(turns, turns));

      _mm_storel_pi(reinterpret_cast<__m64*>(&positionA.c), c);
      positionA.a = aA;
      _mm_storeh_pi(reinterpret_cast<__m64*>(&positionB.c), c);
      positionB.a = aB;
    }
#else
    {
      const b2Rot qA(aA), qB(aB);
      const b2Vec2 rA = b2Mul(qA, armA);
      const b2Vec2 rB = b2Mul(qB, armB);

      const b2Vec2 C = cB + rB - cA - rA;
      positionError = C.Length();

      const float mA = m_invMassA, mB = m_invMassB;
      const float iA = m_invIA, iB = m_invIB;

      const b2Mat22 K = AnchorMass(mA, mB, iA, iB, rA, rB);

      const b2Vec2 impulse = -K.Solve(C);

      cA -= mA * impulse;
      aA -= iA * b2Cross(rA, impulse);

      cB += mB * impulse;
      aB += iB * b2Cross(rB, impulse);
    }

    positionA.c = cA;
    positionA.a = aA;
    positionB.c = cB;
    positionB.a = aB;
#endif

    return positionError <= b2_linearSlop && angularError <= b2_angularSlop;
  }
};

static_assert(offsetof(Revolute, m_localAnchorA) == 0, "the joint's members first");
static_assert(offsetof(Revolute, m_lowerImpulse) == offsetof(Revolute, m_impulse) + 3 * sizeof(float),
              "the step start reads P, the motor's and the lower limit's impulses as one 16-byte group");
inline constexpr size_t kRevoluteCopied = offsetof(Revolute, m_upperAngle) + sizeof(float);

/// The revolute joint's members, reached as a class derived from it may name them.
struct RevoluteMembers : b2RevoluteJoint {
  static void Load(b2RevoluteJoint& j, Revolute& r) {
    r.joint = &j;
    // The joint's members from m_localAnchorA to m_upperAngle are declared in the same order, of
    // the same types, as the copy's first ones, so they lie alike: one copy of their bytes, where
    // GCC moved them one by one.
    const char* from = reinterpret_cast<const char*>(&(j.*&RevoluteMembers::m_localAnchorA));
    assert(reinterpret_cast<const char*>(&(j.*&RevoluteMembers::m_upperAngle)) - from ==
           static_cast<std::ptrdiff_t>(offsetof(Revolute, m_upperAngle)));
    std::memcpy(reinterpret_cast<char*>(&r), from, kRevoluteCopied);
  }
  static void StoreImpulses(const Revolute& r) {
    b2RevoluteJoint& j = *r.joint;
    // m_impulse to m_upperImpulse lie alike in both (as Load copies them): one copy of their bytes.
    constexpr size_t begin = offsetof(Revolute, m_impulse);
    constexpr size_t size = offsetof(Revolute, m_upperImpulse) + sizeof(float) - begin;
    char* to = reinterpret_cast<char*>(&(j.*&RevoluteMembers::m_impulse));
    assert(reinterpret_cast<char*>(&(j.*&RevoluteMembers::m_upperImpulse)) - to ==
           static_cast<std::ptrdiff_t>(size - sizeof(float)));
    std::memcpy(to, reinterpret_cast<const char*>(&r) + begin, size);
  }
};

/// Box2D's distance joint solved here, without the virtual calls, on a copy of its members taken
/// at the step's start. Written back after the velocity passes: the impulses and the axis, which
/// its reaction force reads; the rest only its own solve reads, and its step start makes it again.
struct Distance {
  Distance() {}  // filled in by DistanceMembers::Load and Init: not zeroed first
  float m_stiffness;
  float m_damping;
  float m_length;
  float m_minLength;
  float m_maxLength;
  b2Vec2 m_localAnchorA;
  b2Vec2 m_localAnchorB;
  float m_impulse;
  float m_lowerImpulse;
  float m_upperImpulse;

  b2Vec2 m_u;
  b2Vec2 m_rA;
  b2Vec2 m_rB;
  float m_currentLength;
  float m_invMassA;
  float m_invMassB;
  float m_invIA;
  float m_invIB;
  float m_gamma;
  float m_bias;
  float m_softMass;
  float m_mass;

  b2DistanceJoint* joint;
  // The two bodies' places in the island's arrays, which stay put through the step.
  b2Velocity *velocityOfA, *velocityOfB;
  b2Position *positionOfA, *positionOfB;
  b2Vec2 armA, armB;  // each anchor from its body's centre, in the body's frame
  // What every velocity pass of the step works out alike, worked out once.
  bool range;                  // the lengths differ: a spring (if stiff) and two limits
  bool spring;                 // stiff, within a range
  float negSoftMass, negMass;  // Box2D's masses negated, as every pass scales by them
  float lowerBias, upperBias;  // the limits' position terms
#if defined(__SSE2__)
  // For the pass in lanes (A's, then B's): the arms turned a quarter, (-y, x); the inverse masses
  // and inertias, A's negated; the axis twice.
  __m128 arms, masses, inertias, axis;
#endif

  // A pass's impulse along the axis, pushing the bodies apart (B's way) when positive.
  static void Push(float impulse, const b2Vec2& u, float mA, float iA, const b2Vec2& rA, float mB, float iB,
                   const b2Vec2& rB, b2Vec2& vA, float& wA, b2Vec2& vB, float& wB) {
    const b2Vec2 P = impulse * u;
    vA -= mA * P;
    wA -= iA * b2Cross(rA, P);
    vB += mB * P;
    wB += iB * b2Cross(rB, P);
  }

  // The bodies' speed apart along the axis.
  float Speed(const b2Vec2& vA, float wA, const b2Vec2& vB, float wB) const {
    const b2Vec2 vpA = vA + b2Cross(wA, m_rA);
    const b2Vec2 vpB = vB + b2Cross(wB, m_rB);
    return b2Dot(m_u, vpB - vpA);
  }

  void Init(const b2SolverData& data, const JointBodies& bodies, const b2Rot* startRotations) {
    velocityOfA = data.velocities + bodies.indexA;
    velocityOfB = data.velocities + bodies.indexB;
    positionOfA = data.positions + bodies.indexA;
    positionOfB = data.positions + bodies.indexB;
    m_invMassA = bodies.invMassA();
    m_invMassB = bodies.invMassB();
    m_invIA = bodies.invIA();
    m_invIB = bodies.invIB();

    const b2Vec2 cA = positionOfA->c;
    b2Vec2 vA = velocityOfA->v;
    float wA = velocityOfA->w;
    const b2Vec2 cB = positionOfB->c;
    b2Vec2 vB = velocityOfB->v;
    float wB = velocityOfB->w;

    const b2Rot& qA = startRotations[bodies.indexA];  // the rotations of aA and aB
    const b2Rot& qB = startRotations[bodies.indexB];
    armA = m_localAnchorA - *bodies.localCenterA;
    armB = m_localAnchorB - *bodies.localCenterB;
    m_rA = b2Mul(qA, armA);
    m_rB = b2Mul(qB, armB);
    m_u = cB + m_rB - cA - m_rA;

    // The anchors nearly together: no axis.
    m_currentLength = m_u.Length();
    if (m_currentLength > b2_linearSlop) {
      m_u *= 1.0f / m_currentLength;
    } else {
      m_u.Set(0.0f, 0.0f);
      m_impulse = 0.0f;
      m_lowerImpulse = 0.0f;
      m_upperImpulse = 0.0f;
    }

    const float crAu = b2Cross(m_rA, m_u);
    const float crBu = b2Cross(m_rB, m_u);
    float invMass = m_invMassA + m_invIA * crAu * crAu + m_invMassB + m_invIB * crBu * crBu;
    m_mass = invMass != 0.0f ? 1.0f / invMass : 0.0f;

    if (m_stiffness > 0.0f && m_minLength < m_maxLength) {
      // soft
      const float C = m_currentLength - m_length;
      const float d = m_damping;
      const float k = m_stiffness;
      const float h = data.step.dt;
      m_gamma = h * (d + h * k);
      m_gamma = m_gamma != 0.0f ? 1.0f / m_gamma : 0.0f;
      m_bias = C * h * k * m_gamma;
      invMass += m_gamma;
      m_softMass = invMass != 0.0f ? 1.0f / invMass : 0.0f;
    } else {
      // rigid
      m_gamma = 0.0f;
      m_bias = 0.0f;
      m_softMass = m_mass;
    }

    if (data.step.warmStarting) {
      // Impulses scaled for a step of another length.
      m_impulse *= data.step.dtRatio;
      m_lowerImpulse *= data.step.dtRatio;
      m_upperImpulse *= data.step.dtRatio;
      Push(m_impulse + m_lowerImpulse - m_upperImpulse, m_u, m_invMassA, m_invIA, m_rA, m_invMassB, m_invIB, m_rB,
           vA, wA, vB, wB);
    } else {
      m_impulse = 0.0f;
    }

    velocityOfA->v = vA;
    velocityOfA->w = wA;
    velocityOfB->v = vB;
    velocityOfB->w = wB;

    range = m_minLength < m_maxLength;
    spring = m_stiffness > 0.0f;
    negSoftMass = -m_softMass;
    negMass = -m_mass;
    lowerBias = b2Max(0.0f, m_currentLength - m_minLength) * data.step.inv_dt;
    upperBias = b2Max(0.0f, m_maxLength - m_currentLength) * data.step.inv_dt;
#if defined(__SSE2__)
    arms = _mm_setr_ps(-m_rA.y, m_rA.x, -m_rB.y, m_rB.x);
    masses = _mm_setr_ps(-m_invMassA, -m_invMassA, m_invMassB, m_invMassB);
    inertias = _mm_setr_ps(-m_invIA, -m_invIA, m_invIB, m_invIB);
    axis = _mm_setr_ps(m_u.x, m_u.y, m_u.x, m_u.y);
#endif
  }

#if defined(__SSE2__)
  // The velocity pass in lanes, each doing Box2D's operations in its order: b2Cross(w, r) is
  // w (-r.y, r.x); a - m P is a + (-m) P; r.x P.y - r.y P.x is (-r.y) P.x + r.x P.y, exactly.
  void SolveVelocity() {
    b2Velocity& velocityA = *velocityOfA;
    b2Velocity& velocityB = *velocityOfB;
    __m128 v = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&velocityA.v)),
                            reinterpret_cast<const __m64*>(&velocityB.v));
    __m128 w = _mm_setr_ps(velocityA.w, velocityA.w, velocityB.w, velocityB.w);
    // The anchors' velocities (vpA, vpB).
    auto anchors = [&] { return _mm_add_ps(v, _mm_mul_ps(w, arms)); };
    // b2Dot(u, d) of the first two lanes of d: u.x d.x + u.y d.y.
    auto along = [&](__m128 d) {
      const __m128 m = _mm_mul_ps(axis, d);
      return _mm_cvtss_f32(_mm_add_ss(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1))));
    };
    // B's way along the axis: vpB - vpA.
    auto apart = [&] {
      const __m128 vp = anchors();
      return along(_mm_sub_ps(_mm_movehl_ps(vp, vp), vp));
    };
    auto push = [&](float impulse) {
      const __m128 P = _mm_mul_ps(_mm_set1_ps(impulse), axis);
      v = _mm_add_ps(v, _mm_mul_ps(masses, P));
      const __m128 q = _mm_mul_ps(arms, P);
      const __m128 turns = _mm_add_ps(q, _mm_shuffle_ps(q, q, _MM_SHUFFLE(2, 3, 0, 1)));
      w = _mm_add_ps(w, _mm_mul_ps(inertias, turns));
    };

    if (range) {
      if (spring) {
        const float Cdot = apart();
        const float impulse = negSoftMass * (Cdot + m_bias + m_gamma * m_impulse);
        m_impulse += impulse;
        push(impulse);
      }
      // A limit not holding pushes by +0 (the upper's -0): pushed by the constant (see Idle).
      {  // lower
        const float Cdot = apart();
        float impulse = negMass * (Cdot + lowerBias);
        const float oldImpulse = m_lowerImpulse;
        m_lowerImpulse = engine::physics_detail::MaxOf(0.0f, m_lowerImpulse + impulse);
        impulse = m_lowerImpulse - oldImpulse;
        if (engine::physics_detail::Idle(impulse)) push(0.0f);
        else push(impulse);
      }
      {  // upper, its signs turned so its impulse is positive while it holds: vpA - vpB
        const __m128 vp = anchors();
        const float Cdot = along(_mm_sub_ps(vp, _mm_movehl_ps(vp, vp)));
        float impulse = negMass * (Cdot + upperBias);
        const float oldImpulse = m_upperImpulse;
        m_upperImpulse = engine::physics_detail::MaxOf(0.0f, m_upperImpulse + impulse);
        impulse = m_upperImpulse - oldImpulse;
        if (engine::physics_detail::Idle(impulse)) push(-0.0f);
        else push(-impulse);
      }
    } else {
      // equal limits
      const float impulse = negMass * apart();
      m_impulse += impulse;
      push(impulse);
    }

    _mm_storel_pi(reinterpret_cast<__m64*>(&velocityA.v), v);
    velocityA.w = _mm_cvtss_f32(w);
    _mm_storeh_pi(reinterpret_cast<__m64*>(&velocityB.v), v);
    velocityB.w = _mm_cvtss_f32(_mm_movehl_ps(w, w));
  }
#else
  void SolveVelocity() {
    b2Velocity& velocityA = *velocityOfA;
    b2Velocity& velocityB = *velocityOfB;
    b2Vec2 vA = velocityA.v;
    float wA = velocityA.w;
    b2Vec2 vB = velocityB.v;
    float wB = velocityB.w;
    const float mA = m_invMassA, mB = m_invMassB;
    const float iA = m_invIA, iB = m_invIB;

    if (range) {
      if (spring) {
        const float Cdot = Speed(vA, wA, vB, wB);
        const float impulse = negSoftMass * (Cdot + m_bias + m_gamma * m_impulse);
        m_impulse += impulse;
        Push(impulse, m_u, mA, iA, m_rA, mB, iB, m_rB, vA, wA, vB, wB);
      }
      {  // lower
        const float Cdot = Speed(vA, wA, vB, wB);
        float impulse = negMass * (Cdot + lowerBias);
        const float oldImpulse = m_lowerImpulse;
        m_lowerImpulse = engine::physics_detail::MaxOf(0.0f, m_lowerImpulse + impulse);
        impulse = m_lowerImpulse - oldImpulse;
        Push(impulse, m_u, mA, iA, m_rA, mB, iB, m_rB, vA, wA, vB, wB);
      }
      {  // upper, its signs turned so its impulse is positive while it holds
        const b2Vec2 vpA = vA + b2Cross(wA, m_rA);
        const b2Vec2 vpB = vB + b2Cross(wB, m_rB);
        const float Cdot = b2Dot(m_u, vpA - vpB);
        float impulse = negMass * (Cdot + upperBias);
        const float oldImpulse = m_upperImpulse;
        m_upperImpulse = engine::physics_detail::MaxOf(0.0f, m_upperImpulse + impulse);
        impulse = m_upperImpulse - oldImpulse;
        Push(-impulse, m_u, mA, iA, m_rA, mB, iB, m_rB, vA, wA, vB, wB);
      }
    } else {
      // equal limits
      const float Cdot = Speed(vA, wA, vB, wB);
      const float impulse = negMass * Cdot;
      m_impulse += impulse;
      Push(impulse, m_u, mA, iA, m_rA, mB, iB, m_rB, vA, wA, vB, wB);
    }

    velocityA.v = vA;
    velocityA.w = wA;
    velocityB.v = vB;
    velocityB.w = wB;
  }
#endif

  bool SolvePosition() {
    b2Position& positionA = *positionOfA;
    b2Position& positionB = *positionOfB;
    b2Vec2 cA = positionA.c;
    float aA = positionA.a;
    b2Vec2 cB = positionB.c;
    float aB = positionB.a;

    b2Rot qA, qB;  // b2Rot's sinf and cosf are one sincosf in Box2D's build
    sincosf(aA, &qA.s, &qA.c);
    sincosf(aB, &qB.s, &qB.c);

    const b2Vec2 rA = b2Mul(qA, armA);
    const b2Vec2 rB = b2Mul(qB, armB);
    b2Vec2 u = cB + rB - cA - rA;

    const float length = u.Normalize();
    float C;
    if (m_minLength == m_maxLength) {
      C = length - m_minLength;
    } else if (length < m_minLength) {
      C = length - m_minLength;
    } else if (m_maxLength < length) {
      C = length - m_maxLength;
    } else {
      return true;
    }

    const float impulse = -m_mass * C;
    const b2Vec2 P = impulse * u;

    cA -= m_invMassA * P;
    aA -= m_invIA * b2Cross(rA, P);
    cB += m_invMassB * P;
    aB += m_invIB * b2Cross(rB, P);

    positionA.c = cA;
    positionA.a = aA;
    positionB.c = cB;
    positionB.a = aB;

    return b2Abs(C) < b2_linearSlop;
  }
};

/// The distance joint's members, reached as a class derived from it may name them.
struct DistanceMembers : b2DistanceJoint {
  static void Load(b2DistanceJoint& j, Distance& d) {
    d.joint = &j;
    d.m_stiffness = j.*&DistanceMembers::m_stiffness;
    d.m_damping = j.*&DistanceMembers::m_damping;
    d.m_length = j.*&DistanceMembers::m_length;
    d.m_minLength = j.*&DistanceMembers::m_minLength;
    d.m_maxLength = j.*&DistanceMembers::m_maxLength;
    d.m_localAnchorA = j.*&DistanceMembers::m_localAnchorA;
    d.m_localAnchorB = j.*&DistanceMembers::m_localAnchorB;
    d.m_impulse = j.*&DistanceMembers::m_impulse;
    d.m_lowerImpulse = j.*&DistanceMembers::m_lowerImpulse;
    d.m_upperImpulse = j.*&DistanceMembers::m_upperImpulse;
  }
  static void StoreImpulses(const Distance& d) {
    b2DistanceJoint& j = *d.joint;
    j.*&DistanceMembers::m_impulse = d.m_impulse;
    j.*&DistanceMembers::m_lowerImpulse = d.m_lowerImpulse;
    j.*&DistanceMembers::m_upperImpulse = d.m_upperImpulse;
    j.*&DistanceMembers::m_u = d.m_u;
  }
};

/// A bit of b2Body's flags Box2D leaves alone: the island search has walked the body's edges this
/// step. Static bodies' edges are not walked and never get it; the step's first walk clears it.
constexpr uint16 kSearched = 0x4000;

/// A joint's edge in its first body's list.
struct JointEdges : b2Joint {
  static const b2JointEdge* A(const b2Joint& j) { return &(j.*&JointEdges::m_edgeA); }
};

/// Whether the island solves leave a static body's place and speeds as they are, to the bit: its
/// zero masses make each push and move of it +0 or -0 (its impulses being finite), and x + (+-0)
/// is x for every x but -0, and +0 - (+-0) is +0.
bool StaticLeftAsItIs(b2Vec2 c, float a, b2Vec2 v, float w) {
  auto bits = [](float x) { return std::bit_cast<uint32_t>(x); };
  constexpr uint32_t kNegativeZero = 0x80000000u;
  return bits(c.x) != kNegativeZero && bits(c.y) != kNegativeZero && bits(a) != kNegativeZero &&
         (bits(v.x) | bits(v.y) | bits(w)) == 0;
}

/// One island's lists and working arrays, kept between steps.
struct Island {
  std::vector<b2Body*> bodies;
  std::vector<b2Contact*> contacts;
  std::vector<b2Joint*> joints;
  int32 bodyCount = 0, contactCount = 0, jointCount = 0;
  // Every static body in it has a state no island's solve changes (see the pairing below).
  bool steadyStatics = true;
  bool ownJoints = false;  // it holds a joint Box2D's own code solves
  std::vector<Revolute> revolute;
  std::vector<Distance> distance;
  // The joints in their order as runs of hinges (places in `revolute`), each followed by one
  // joint of another kind (none after the last run): a distance joint (its place in `distance`)
  // or one Box2D's own code solves.
  struct JointRun {
    int32 first, count;
    int32 distance;  // -1 if none
    b2Joint* other;
  };
  std::vector<JointRun> runs;
  std::vector<b2Position> positions;
  std::vector<b2Velocity> velocities;
  std::vector<b2Rot> startRotations;  // each body's at its angle as the step starts
  ContactSolver contactSolver;
  b2SolverData solverData;
};

/// A touching contact as the island search reaches it from one of its bodies: the next of that
/// body's, in its edge list's order, is `next` (-1: none).
struct TouchingEdge {
  b2Contact* contact;
  b2Body* other;
  int32 next;
};

/// One thread's islands (two: one may wait for the next to pair with), kept between steps.
struct Islands {
  Island island[2];
  std::vector<b2Body*> stack;
  std::vector<TouchingEdge> touching;
  std::vector<b2Rot> movedStarts;  // those of the step's moved bodies, at their island indices
};
thread_local Islands islands;

/// Where one island's velocity passes are: each pass is its runs of hinges, each run's joint of
/// another kind, then the contacts.
struct VelocityPasses {
  using SolveOther = void (*)(b2Joint*, const b2SolverData&);  // b2Joint's own pass, which b2World may call
  Island& is;
  SolveOther solveOther;
  Revolute* h;  // the run's next hinge, up to `end`
  Revolute* end;
  const Island::JointRun* run;
  int32 left;  // passes not yet done

  VelocityPasses(Island& island, SolveOther other, int32 passes)
      : is(island), solveOther(other), run(island.runs.data()), left(passes) {
    Enter();
  }
  bool Done() const { return left == 0; }
  void Enter() {
    if (left > 0 && run != is.runs.data() + is.runs.size()) {
      h = is.revolute.data() + run->first;
      end = h + run->count;
    } else {
      h = end = nullptr;
    }
  }
  // Past a run's hinges: its other joint, or past the last run the contacts, which end the pass.
  void Next() {
    if (run != is.runs.data() + is.runs.size()) {
      if (run->distance >= 0) is.distance[static_cast<size_t>(run->distance)].SolveVelocity();
      else if (run->other) solveOther(run->other, is.solverData);
      ++run;
    } else {
      is.contactSolver.SolveVelocityConstraints();
      --left;
      run = is.runs.data();
    }
    Enter();
  }
  void Finish() {
    while (!Done()) {
      for (; h != end; ++h) h->SolveVelocity();
      Next();
    }
  }
};

/// Where one island's position passes are: each pass is the contacts, then the runs of hinges and
/// each run's joint of another kind; they stop once a pass finds every error small.
struct PositionPasses {
  using SolveOther = bool (*)(b2Joint*, const b2SolverData&);  // b2Joint's own pass, which b2World may call
  Island& is;
  SolveOther solveOther;
  Revolute* h;  // the run's next hinge, up to `end`
  Revolute* end;
  const Island::JointRun* run = nullptr;
  int32 left;  // passes not yet begun, and this one
  bool contactsOkay = false, jointsOkay = true;
  bool solved = false;  // the errors are small: done early

  PositionPasses(Island& island, SolveOther other, int32 passes) : is(island), solveOther(other), left(passes) {
    Begin();
  }
  bool Done() const { return left == 0; }
  void Begin() {
    h = end = nullptr;
    if (left == 0) return;
    contactsOkay = is.contactSolver.SolvePositionConstraints();
    jointsOkay = true;
    run = is.runs.data();
    Enter();
  }
  void Enter() {
    if (run != is.runs.data() + is.runs.size()) {
      h = is.revolute.data() + run->first;
      end = h + run->count;
    } else {
      h = end = nullptr;
    }
  }
  [[gnu::always_inline]] void Hinge(Revolute& hinge) {
    const bool jointOkay = hinge.SolvePosition();
    jointsOkay = jointsOkay && jointOkay;
  }
  // Past a run's hinges: its other joint, or past the last run the pass's end.
  void Next() {
    if (run != is.runs.data() + is.runs.size()) {
      if (run->distance >= 0) {
        const bool jointOkay = is.distance[static_cast<size_t>(run->distance)].SolvePosition();
        jointsOkay = jointsOkay && jointOkay;
      } else if (run->other) {
        const bool jointOkay = solveOther(run->other, is.solverData);
        jointsOkay = jointsOkay && jointOkay;
      }
      ++run;
      Enter();
      return;
    }
    if (contactsOkay && jointsOkay) {
      solved = true;
      left = 0;
      h = end = nullptr;
      return;
    }
    --left;
    Begin();
  }
  void Finish() {
    while (!Done()) {
      for (; h != end; ++h) Hinge(*h);
      Next();
    }
  }
};

// Two islands' passes side by side: their hinges taken in turn, each island's runs, other joints and
// contacts between them as its own passes place them, so each island's operations keep their order.
template <class Passes, class Hinge>
[[gnu::always_inline]] inline void SideBySide(Passes& a, Passes& b, Hinge hinge) {
  while (!a.Done() && !b.Done()) {
    const std::ptrdiff_t n = std::min(a.end - a.h, b.end - b.h);
    for (std::ptrdiff_t k = 0; k < n; ++k) {
      hinge(a, a.h[k]);
      hinge(b, b.h[k]);
    }
    a.h += n;
    b.h += n;
    if (a.h == a.end) a.Next();
    if (b.h == b.end) b.Next();
  }
  a.Finish();
  b.Finish();
}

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

  Islands& all = islands;
  b2ContactListener* const listener = m_contactManager.m_contactListener;
  // Where the collide pass just before listed the touching contacts, the search walks each body's
  // touching ones alone (most of a body's edges lead to contacts that do not touch); each body's
  // first such edge is kept in its island index, which the search writes only once it has read it
  // (a body's island index is read only where it is in an island, which sets it first).
  const std::vector<b2Contact*>* const touchingListed = engine::physics_detail::TouchingAfterCollide(&m_contactManager);

  // The lists' marks cleared in one walk: each list is a chain of loads that miss the cache, one
  // waiting for the one before; walked side by side, the chains' misses overlap. The step's collide
  // pass, just before, clears the contacts' flags in its own walk. The search needs no joint marks
  // (see kSearched); debug builds keep them, to check it against them. Each body's first joint
  // and contact edges, which the search reads next, are asked for as the walk passes: they lie in
  // the joints and contacts, scattered through Box2D's blocks, and would come one at a time.
  {
    static_assert((kSearched & (engine::physics_detail::kBoxesFromSweep | b2Body::e_islandFlag | b2Body::e_awakeFlag |
                                b2Body::e_autoSleepFlag | b2Body::e_bulletFlag | b2Body::e_fixedRotationFlag |
                                b2Body::e_enabledFlag | b2Body::e_toiFlag)) == 0);
    b2Body* b = m_bodyList;
    b2Contact* c = engine::physics_detail::TakeIslandFlagsCleared(&m_contactManager) ? nullptr
                                                                                      : m_contactManager.m_contactList;
    while (b || c) {
      if (b) {
        b->m_flags &= static_cast<uint16>(~(b2Body::e_islandFlag | kSearched));
        __builtin_prefetch(b->m_jointList);
        if (touchingListed) b->m_islandIndex = -1;
        else __builtin_prefetch(b->m_contactList);
        b = b->m_next;
      }
      if (c) {
        c->m_flags &= ~b2Contact::e_islandFlag;
        c = c->m_next;
      }
    }
#ifndef NDEBUG
    for (b2Joint* j = m_jointList; j; j = j->m_next) j->m_islandFlag = false;
#endif
  }

  // Each moving body's touching contacts linked in the list's order, made from its end so that
  // each is put first. Static bodies' edges are not walked.
  TouchingEdge* touchingEdges = nullptr;
  if (touchingListed) {
    ++counts.touchingListed;
    std::vector<TouchingEdge>& edges = all.touching;
    edges.resize(2 * touchingListed->size());
    touchingEdges = edges.data();
    b2Contact* const* const listed = touchingListed->data();
    int32 made = 0;
    // Each contact's edges (their other bodies) and then its bodies are asked for ahead.
    constexpr size_t kContactsOn = 8, kBodiesOn = 4;
    for (size_t i = touchingListed->size(); i-- > 0;) {
      if (i >= kContactsOn) {
        const b2Contact* const on = listed[i - kContactsOn];
        __builtin_prefetch(&on->m_nodeA.other);
        __builtin_prefetch(&on->m_nodeB.other);
      }
      if (i >= kBodiesOn) {
        __builtin_prefetch(listed[i - kBodiesOn]->m_nodeA.other);
        __builtin_prefetch(listed[i - kBodiesOn]->m_nodeB.other);
      }
      b2Contact* const contact = listed[i];
      b2Body* const bodyA = contact->m_nodeB.other;
      b2Body* const bodyB = contact->m_nodeA.other;
      if (bodyA->m_type != b2_staticBody) {
        touchingEdges[made] = {contact, bodyB, bodyA->m_islandIndex};
        bodyA->m_islandIndex = made++;
      }
      if (bodyB->m_type != b2_staticBody) {
        touchingEdges[made] = {contact, bodyA, bodyB->m_islandIndex};
        bodyB->m_islandIndex = made++;
      }
    }
  }

  // Each island's lists, written through plain pointers: each holds at most every body, contact
  // or joint of the world once.
  for (Island& is : all.island) {
    if (is.bodies.size() < static_cast<size_t>(m_bodyCount)) is.bodies.resize(static_cast<size_t>(m_bodyCount));
    if (is.contacts.size() < static_cast<size_t>(m_contactManager.m_contactCount))
      is.contacts.resize(static_cast<size_t>(m_contactManager.m_contactCount));
    if (is.joints.size() < static_cast<size_t>(m_jointCount)) is.joints.resize(static_cast<size_t>(m_jointCount));
  }

  // One island's solve, b2Island::Solve, in parts: the set-up (velocities integrated, the
  // constraints made, warm starts), the velocity passes, the impulses stored, the positions
  // integrated and their passes, and the rest (the bodies written back, the reports, sleep).
  auto setUp = [&](Island& is) {
    const float h = step.dt;
    const size_t bodyCount = static_cast<size_t>(is.bodyCount);
    b2Body** const islandBodies = is.bodies.data();
    is.positions.resize(bodyCount + 1);  // a spare entry each, so each entry can be read as 16 bytes
    is.velocities.resize(bodyCount + 1);
    is.startRotations.resize(bodyCount);
    b2Position* const positions = is.positions.data();
    b2Velocity* const velocities = is.velocities.data();
    KeptTurn* const turns = is.contactSolver.Turns(bodyCount);

    // Velocities integrated with gravity and forces, then damped. Where each body started (the
    // sweeps' c0 and a0) is written as it is written back: until then c and a are as they start.
#if defined(__SSE2__)
    // In lanes (v.x, v.y, w): b2Body keeps v, w, the force and the torque side by side, and the
    // masses and the dampings. Each lane does Box2D's operations in its order: v + (h / m) ((s m) g
    // + f) and w + (h / I) torque, then times 1 / (1 + h c). Each velocity is stored as 16 bytes,
    // in order, so the next entry (or the list's spare one) takes the spill.
    const __m128 hs = _mm_set1_ps(h);
    const __m128 gravity = _mm_setr_ps(m_gravity.x, m_gravity.y, 0.0f, 0.0f);
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* b = islandBodies[i];
      positions[i].c = b->m_sweep.c;
      positions[i].a = b->m_sweep.a;

      __m128 v = _mm_loadu_ps(&b->m_linearVelocity.x);  // v.x, v.y, w, f.x
      if (b->m_type == b2_dynamicBody) {
        const __m128 force = _mm_loadu_ps(&b->m_force.x);  // f.x, f.y, torque, ...
        const __m128 masses = _mm_loadu_ps(&b->m_mass);     // m, 1 / m, I, 1 / I
        const __m128 pulled = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(b->m_gravityScale * b->m_mass), gravity), force);
        const __m128 pushes = _mm_shuffle_ps(pulled, force, _MM_SHUFFLE(2, 2, 1, 0));  // its x, y, the torque
        const __m128 steps = _mm_mul_ps(hs, _mm_shuffle_ps(masses, masses, _MM_SHUFFLE(3, 3, 1, 1)));
        v = _mm_add_ps(v, _mm_mul_ps(steps, pushes));
        // v' = v / (1 + h c), the Pade approximation of v exp(-c h).
        const __m128 dampings = _mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64*>(&b->m_linearDamping));
        const __m128 c2 = _mm_shuffle_ps(dampings, dampings, _MM_SHUFFLE(1, 1, 0, 0));
        v = _mm_mul_ps(v, _mm_div_ps(_mm_set1_ps(1.0f), _mm_add_ps(_mm_set1_ps(1.0f), _mm_mul_ps(hs, c2))));
      }
      _mm_storeu_ps(&velocities[i].v.x, v);
      // Every writer of a body's angle makes its transform's rotation from it (b2Rot::Set, a
      // sincosf): that is the rotation of a, to the bit.
      is.startRotations[i] = b->m_xf.q;
      turns[i] = KeptTurn::Of(b->m_sweep.a, b->m_xf.q);
    }
#else
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* b = islandBodies[i];

      const b2Vec2 c = b->m_sweep.c;
      const float a = b->m_sweep.a;
      b2Vec2 v = b->m_linearVelocity;
      float w = b->m_angularVelocity;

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
      // Every writer of a body's angle makes its transform's rotation from it (b2Rot::Set, a
      // sincosf): that is the rotation of a, to the bit.
      is.startRotations[i] = b->m_xf.q;
      turns[i] = KeptTurn::Of(b->m_sweep.a, b->m_xf.q);
    }
#endif

    b2SolverData& solverData = is.solverData;
    solverData.step = step;
    solverData.positions = positions;
    solverData.velocities = velocities;

    ContactSolver& contactSolver = is.contactSolver;
    contactSolver.Begin(step, positions, velocities, is.startRotations.data());
    auto bodyInput = [](const b2Body* b) {
      return BodyInput{b->m_islandIndex, b->m_invMass, b->m_invI, b->m_sweep.localCenter};
    };
    b2Contact** const islandContacts = is.contacts.data();
    for (int32 k = 0; k < is.contactCount; ++k) {
      b2Contact* const contact = islandContacts[k];
      contactSolver.Add(contact, bodyInput(contact->m_fixtureA->m_body), bodyInput(contact->m_fixtureB->m_body));
    }
    contactSolver.InitializeVelocityConstraints();
    if (step.warmStarting) contactSolver.WarmStart();
    const size_t jointCount = static_cast<size_t>(is.jointCount);
    b2Joint** const islandJoints = is.joints.data();
    is.revolute.clear();
    is.distance.clear();
    is.runs.clear();
    int32 runStart = 0;
    for (size_t k = 0; k < jointCount; ++k) {
      b2Joint* j = islandJoints[k];
      // A joint's own members (a hinge's settings, which Load copies), past the links the island
      // search read, are fetched a few joints ahead: joints lie scattered in Box2D's blocks.
      constexpr size_t kJointsAhead = 4;
      if (k + kJointsAhead < jointCount) {
        const char* const ahead = reinterpret_cast<const char*>(islandJoints[k + kJointsAhead]) + sizeof(b2Joint);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + kRevoluteCopied - 1);
      }
      const b2Body* bodyA = j->m_bodyA;
      const b2Body* bodyB = j->m_bodyB;
      const JointBodies bodies{bodyA->m_islandIndex, bodyB->m_islandIndex, &bodyA->m_sweep.localCenter,
                               &bodyB->m_sweep.localCenter, &bodyA->m_mass, &bodyB->m_mass};
      assert(bodies.massesA + 1 == &bodyA->m_invMass && bodies.massesA + 3 == &bodyA->m_invI);
      if (j->m_type == e_revoluteJoint) {
        Revolute& revolute = is.revolute.emplace_back();
        RevoluteMembers::Load(*static_cast<b2RevoluteJoint*>(j), revolute);
        revolute.Init(solverData, bodies, is.startRotations.data());
        continue;
      }
      const int32 end = static_cast<int32>(is.revolute.size());
      if (j->m_type == e_distanceJoint) {
        is.runs.push_back({runStart, end - runStart, static_cast<int32>(is.distance.size()), nullptr});
        Distance& distance = is.distance.emplace_back();
        DistanceMembers::Load(*static_cast<b2DistanceJoint*>(j), distance);
        distance.Init(solverData, bodies, is.startRotations.data());
      } else {
        is.runs.push_back({runStart, end - runStart, -1, j});
        j->InitVelocityConstraints(solverData);
      }
      runStart = end;
    }
    if (const int32 end = static_cast<int32>(is.revolute.size()); end > runStart)
      is.runs.push_back({runStart, end - runStart, -1, nullptr});

    // Static bodies may join the islands found after this one; nothing of this one's solve reads
    // their island indices again.
    for (size_t i = 0; i < bodyCount; ++i)
      if (islandBodies[i]->GetType() == b2_staticBody) islandBodies[i]->m_flags &= ~b2Body::e_islandFlag;
  };

  const VelocityPasses::SolveOther solveOther = [](b2Joint* j, const b2SolverData& data) {
    j->SolveVelocityConstraints(data);
  };
  // A run's hinges in one tight loop: a ragdoll's island is one run.
  auto solveVelocities = [&](Island& is) { VelocityPasses(is, solveOther, step.velocityIterations).Finish(); };

  // Two islands' velocity passes side by side, hinge by hinge where both are in a run of hinges.
  // A ragdoll's hinges are one chain, each waiting on the one before through a body they share;
  // the other island's chain fills the time. The islands share no moving body and each keeps
  // its own operations in its own order.
  auto solveVelocitiesPaired = [&](Island& first, Island& second) {
    VelocityPasses a(first, solveOther, step.velocityIterations), b(second, solveOther, step.velocityIterations);
    SideBySide(a, b, [](VelocityPasses&, Revolute& hinge) { hinge.SolveVelocity(); });
  };

  // The impulses the velocity passes left, stored where warm starts and the reactions read them.
  auto storeImpulses = [&](Island& is) {
    is.contactSolver.StoreImpulses();
    for (const Revolute& revolute : is.revolute) RevoluteMembers::StoreImpulses(revolute);
    for (const Distance& distance : is.distance) DistanceMembers::StoreImpulses(distance);
  };

  auto integratePositions = [&](Island& is) {
    const float h = step.dt;
    const size_t bodyCount = static_cast<size_t>(is.bodyCount);
    b2Position* const positions = is.positions.data();
    b2Velocity* const velocities = is.velocities.data();

    // Positions integrated, each move held to Box2D's largest translation and rotation a step.
#if defined(__SSE2__)
    // A move within both limits (nearly every one) in lanes: its translation and rotation
    // h (v.x, v.y, w) are Integrate's, their squares its tests, and (c, a) + the move its sums.
    // Each entry is read as 16 bytes: both lists keep a spare entry past the last body's.
    const __m128 hs = _mm_set1_ps(h);
    for (size_t i = 0; i < bodyCount; ++i) {
      const __m128 place = _mm_loadu_ps(&positions[i].c.x);
      const __m128 move = _mm_mul_ps(hs, _mm_loadu_ps(&velocities[i].v.x));
      const __m128 squares = _mm_mul_ps(move, move);
      const float translationSquared =
          _mm_cvtss_f32(_mm_add_ss(squares, _mm_shuffle_ps(squares, squares, _MM_SHUFFLE(1, 1, 1, 1))));
      const float rotationSquared = _mm_cvtss_f32(_mm_movehl_ps(squares, squares));
      if (translationSquared > b2_maxTranslationSquared || rotationSquared > b2_maxRotationSquared) {
        b2Vec2 c = positions[i].c;
        float a = positions[i].a;
        b2Vec2 v = velocities[i].v;
        float w = velocities[i].w;
        engine::physics_detail::Integrate(h, c, a, v, w);
        positions[i].c = c;
        positions[i].a = a;
        velocities[i].v = v;
        velocities[i].w = w;
        continue;
      }
      const __m128 moved = _mm_add_ps(place, move);
      _mm_storel_pi(reinterpret_cast<__m64*>(&positions[i].c), moved);
      positions[i].a = _mm_cvtss_f32(_mm_movehl_ps(moved, moved));
    }
#else
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Vec2 c = positions[i].c;
      float a = positions[i].a;
      b2Vec2 v = velocities[i].v;
      float w = velocities[i].w;

      engine::physics_detail::Integrate(h, c, a, v, w);

      positions[i].c = c;
      positions[i].a = a;
      velocities[i].v = v;
      velocities[i].w = w;
    }
#endif
  };

  // Whether the position passes found every error small.
  auto solvePositions = [&](Island& is) {
    ContactSolver& contactSolver = is.contactSolver;
    Revolute* const hinges = is.revolute.data();
    Distance* const distances = is.distance.data();
    bool positionSolved = false;
    for (int32 i = 0; i < step.positionIterations; ++i) {
      const bool contactsOkay = contactSolver.SolvePositionConstraints();
      bool jointsOkay = true;
      for (const Island::JointRun& run : is.runs) {
        for (Revolute *h = hinges + run.first, *end = h + run.count; h != end; ++h) {
          const bool jointOkay = h->SolvePosition();
          jointsOkay = jointsOkay && jointOkay;
        }
        if (run.distance >= 0) {
          const bool jointOkay = distances[run.distance].SolvePosition();
          jointsOkay = jointsOkay && jointOkay;
        } else if (run.other) {
          const bool jointOkay = run.other->SolvePositionConstraints(is.solverData);
          jointsOkay = jointsOkay && jointOkay;
        }
      }
      if (contactsOkay && jointsOkay) {
        positionSolved = true;  // the errors are small: done early
        break;
      }
    }

    return positionSolved;
  };

  // Both islands' position passes side by side, hinge by hinge, as their velocity passes.
  const PositionPasses::SolveOther solveOtherPosition = [](b2Joint* j, const b2SolverData& data) {
    return j->SolvePositionConstraints(data);
  };
  auto solvePositionsPaired = [&](Island& first, Island& second, bool& firstSolved, bool& secondSolved) {
    PositionPasses a(first, solveOtherPosition, step.positionIterations);
    PositionPasses b(second, solveOtherPosition, step.positionIterations);
    SideBySide(a, b, [](PositionPasses& passes, Revolute& hinge) { passes.Hinge(hinge); });
    firstSolved = a.solved;
    secondSolved = b.solved;
  };

  // The bodies written back, the reports, sleep.
  auto finish = [&](Island& is, bool positionSolved) {
    const float h = step.dt;
    const size_t bodyCount = static_cast<size_t>(is.bodyCount);
    b2Body** const islandBodies = is.bodies.data();
    b2Position* const positions = is.positions.data();
    b2Velocity* const velocities = is.velocities.data();
    ContactSolver& contactSolver = is.contactSolver;

    // Each body is woken (the island search's part, left until now so that no report of an island
    // before this one sees it), where it started is kept for the sweeps, and it takes its place.
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* body = islandBodies[i];
      if (body->GetType() != b2_staticBody) body->m_flags |= b2Body::e_awakeFlag;  // its sleep timer kept
      body->m_sweep.c0 = body->m_sweep.c;
      body->m_sweep.a0 = body->m_sweep.a;
      body->m_sweep.c = positions[i].c;
      body->m_sweep.a = positions[i].a;
      body->m_linearVelocity = velocities[i].v;
      body->m_angularVelocity = velocities[i].w;
      body->SynchronizeTransform();
    }

    if (listener) contactSolver.Report(listener, is.contacts.data());

    if (m_allowSleep) {
      float minSleepTime = b2_maxFloat;
      const float linTolSqr = b2_linearSleepTolerance * b2_linearSleepTolerance;
      const float angTolSqr = b2_angularSleepTolerance * b2_angularSleepTolerance;
      for (size_t i = 0; i < bodyCount; ++i) {
        b2Body* b = islandBodies[i];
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
        for (size_t i = 0; i < bodyCount; ++i) islandBodies[i]->SetAwake(false);
    }

    // The moving bodies are in no other island: each one's island index becomes its place in the
    // step's list of start rotations, for the moving of its shapes.
    for (size_t i = 0; i < bodyCount; ++i) {
      b2Body* b = islandBodies[i];
      if (b->GetType() == b2_staticBody) continue;
      b->m_islandIndex = static_cast<int32>(all.movedStarts.size());
      all.movedStarts.push_back(is.startRotations[i]);
    }
  };

  auto solveAlone = [&](Island& is) {
    solveVelocities(is);
    storeImpulses(is);
    integratePositions(is);
    finish(is, solvePositions(is));
  };

  // One awake island, found depth first from `seed`. Where AddPair marks the sensed contacts their
  // fixtures are left unread.
  const bool sensedMarked = engine::physics_detail::PairingTakenOver();
  all.stack.resize(static_cast<size_t>(m_bodyCount));
  b2Body** const stack = all.stack.data();
  auto search = [&](b2Body* seed, Island& is) {
    b2Body** const islandBodies = is.bodies.data();
    b2Contact** const islandContacts = is.contacts.data();
    b2Joint** const islandJoints = is.joints.data();
    int32 islandBodyCount = 0, islandContactCount = 0, islandJointCount = 0;
    bool steadyStatics = true, ownJoints = false;
    int32 stackCount = 0;
    stack[stackCount++] = seed;
    seed->m_flags |= b2Body::e_islandFlag;

    // A contact of b's, reached from b, and the body at its other end.
    auto reach = [&](b2Contact* contact, b2Body* other) __attribute__((always_inline)) {
      if (contact->m_flags & b2Contact::e_islandFlag) return;
      if (!contact->IsEnabled() || !contact->IsTouching()) return;
      assert(!sensedMarked || ((contact->m_flags & engine::physics_detail::kSensedContact) != 0) ==
                                  (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor));
      if (sensedMarked ? (contact->m_flags & engine::physics_detail::kSensedContact) != 0
                       : (contact->m_fixtureA->m_isSensor || contact->m_fixtureB->m_isSensor))
        return;

      islandContacts[islandContactCount++] = contact;
      contact->m_flags |= b2Contact::e_islandFlag;

      if (other->m_flags & b2Body::e_islandFlag) return;
      stack[stackCount++] = other;
      other->m_flags |= b2Body::e_islandFlag;
    };

    while (stackCount > 0) {
      b2Body* b = stack[--stackCount];
      const int32 firstTouching = b->m_islandIndex;  // where the touching contacts are linked
      b->m_islandIndex = islandBodyCount;
      islandBodies[islandBodyCount++] = b;

      // Islands stay small: they do not go on through static bodies.
      if (b->GetType() == b2_staticBody) {
        steadyStatics = steadyStatics && StaticLeftAsItIs(b->m_sweep.c, b->m_sweep.a, b->m_linearVelocity, b->m_angularVelocity);
        continue;
      }
      b->m_flags |= kSearched;

      if (touchingEdges) {
#ifndef NDEBUG
        // The same contacts, in the same order, as the edge list's touching ones.
        int32 e = firstTouching;
        for (const b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next) {
          if (!ce->contact->IsTouching()) continue;
          assert(e >= 0 && touchingEdges[e].contact == ce->contact && touchingEdges[e].other == ce->other);
          e = touchingEdges[e].next;
        }
        assert(e < 0);
#endif
        for (int32 e = firstTouching; e >= 0; e = touchingEdges[e].next) reach(touchingEdges[e].contact, touchingEdges[e].other);
      } else {
        for (b2ContactEdge* ce = b->m_contactList; ce; ce = ce->next) reach(ce->contact, ce->other);
      }

      for (b2JointEdge* je = b->m_jointList; je; je = je->next) {
        b2Body* other = je->other;
        // Box2D takes a joint at the first of its edges the search walks. A joint to another body
        // is walked from both ends only where neither is static, so it is taken already where
        // its far body's edges were walked first, which that body's mark says: the joint's own
        // mark is neither read nor kept. A joint to its own body (b2Joint's constructor asserts
        // there is none) would have both edges in the list, B's (linked last) first.
        const bool taken = other == b ? je == JointEdges::A(*je->joint) : (other->m_flags & kSearched) != 0;
        assert(taken == je->joint->m_islandFlag);
        if (taken) continue;
        if (!other->IsEnabled()) continue;  // no joints to disabled bodies

        islandJoints[islandJointCount++] = je->joint;
#ifndef NDEBUG
        je->joint->m_islandFlag = true;
#endif
        const b2JointType type = je->joint->m_type;
        ownJoints = ownJoints || (type != e_revoluteJoint && type != e_distanceJoint);

        if (other->m_flags & b2Body::e_islandFlag) continue;
        stack[stackCount++] = other;
        other->m_flags |= b2Body::e_islandFlag;
      }
    }
    is.bodyCount = islandBodyCount;
    is.contactCount = islandContactCount;
    is.jointCount = islandJointCount;
    is.steadyStatics = steadyStatics;
    is.ownJoints = ownJoints;
    ++counts.islands;
    counts.contacts += static_cast<uint64_t>(islandContactCount);
    counts.joints += static_cast<uint64_t>(islandJointCount);
  };

  // Every awake island, found from each awake body not yet in one, solved in their order. An island
  // with joints waits, set up, for the next: if that one has joints too, both islands' velocity
  // and position passes are made side by side, then each island finishes, the first before the
  // second. That is the same as one after the other where the second's search and set-up read
  // nothing the first's finish writes, and the first's reports see nothing the second's search and
  // set-up wrote:
  // - The second's search reads its own bodies, contacts and joints, and the marks of the bodies
  //   at their far ends. The first's finish writes its own bodies, contacts and joints and turns
  //   none of their marks (sleep keeps them), and the two islands share only static bodies.
  // - The second's set-up reads its own bodies, contacts and joints, and the static ones. The
  //   first's solve moves a static body only by zero (its masses are zero), which leaves its place
  //   and speed as they are where none of them is -0 and its speeds are +0 (`steadyStatics`).
  // - The second's search and set-up leave its bodies, contacts and joints as they were but for
  //   their private marks (its bodies are woken, and their starts kept, as they are written back;
  //   its impulses are written in its finish). Box2D's own joints write their impulses as they
  //   set up: an island with one is not the second of a pair.
  // - The first's reports go to a listener that keeps to that island: its PostSolve changes
  //   nothing of another island's bodies, contacts or joints and reads none of their private marks.
  const bool reportsKeepToTheirIsland =
      !listener || dynamic_cast<const engine::physics_detail::ReportsKeepToTheirIsland*>(listener) != nullptr;
  all.movedStarts.clear();
  Island* waiting = nullptr;  // set up, its velocity passes not yet made
  int32 next = 0;             // the island the next search fills
  for (b2Body* seed = m_bodyList; seed; seed = seed->m_next) {
    if (seed->m_flags & b2Body::e_islandFlag) continue;
    if (!seed->IsAwake() || !seed->IsEnabled()) continue;
    if (seed->GetType() == b2_staticBody) continue;  // a seed is dynamic or kinematic

    Island& found = all.island[next];
    search(seed, found);
    if (waiting && found.jointCount > 0 && found.steadyStatics && !found.ownJoints && reportsKeepToTheirIsland) {
      setUp(found);
      solveVelocitiesPaired(*waiting, found);
      // The second's impulses are stored after the first's reports, which may read them.
      storeImpulses(*waiting);
      integratePositions(*waiting);
      integratePositions(found);
      bool firstSolved, secondSolved;
      solvePositionsPaired(*waiting, found, firstSolved, secondSolved);
      finish(*waiting, firstSolved);
      storeImpulses(found);
      finish(found, secondSolved);
      waiting = nullptr;
      ++counts.paired;
      continue;
    }
    if (waiting) {
      solveAlone(*waiting);
      waiting = nullptr;
    }
    setUp(found);
    if (found.jointCount > 0) {
      waiting = &found;
      next ^= 1;
    } else {
      solveAlone(found);
    }
  }
  if (waiting) {
    solveAlone(*waiting);
  }

  {
    b2Timer timer;
    {
      const engine::physics_detail::SweepStartRotations starts(all.movedStarts.data());
      // Only bodies in an island moved: their shapes go to their new places in the broad phase.
      for (b2Body* b = m_bodyList; b; b = b->GetNext()) {
        if ((b->m_flags & b2Body::e_islandFlag) == 0) continue;
        if (b->GetType() == b2_staticBody) continue;
        b->SynchronizeFixtures();
      }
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
