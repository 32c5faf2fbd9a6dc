// Box2D's ResetMassData measures every shape of a body again each time it is called, and a body's
// shapes are rebuilt one at a time (a held gun that turns round moves each of its two dozen shapes,
// and each move resets the mass three times over all of them). Debian's shared libbox2d calls
// ResetMassData through its procedure linkage table, so this definition, exported by the
// executable, takes those calls. A polygon's mass is a function of its vertices and its density
// alone, so ours keeps the last answer of each fixture beside a copy of both and takes it again
// when both are unchanged to the bit; everything else is Box2D's code in its order, so every
// mass, centre and velocity is what its own makes. Tied to Box2D 2.4.1's ABI and code. Where Box2D
// is linked statically its own runs.
#include "engine/physics/internal/KeptMass.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine::physics_detail {

namespace {

thread_local KeptMassCounts counts;
thread_local uintptr_t lastReset = 0;  // compared, never followed

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
bool SameBits(const b2Vec2& a, const b2Vec2& b) { return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y); }

}  // namespace

KeptMassCounts KeptMassHandled() { return counts; }

uint64_t MassResets() { return counts.resets; }

void ForgetLastReset() { lastReset = 0; }

bool ResetWouldRepeat(const b2Body& body, uint64_t resetsBefore) {
  if (LibraryResetMass::On() || counts.resets == resetsBefore || lastReset != reinterpret_cast<uintptr_t>(&body))
    return false;
  if (body.GetType() != b2_dynamicBody) return false;
  // ResetMassData's last steps, as they would run again: the centre made from the same local
  // centre and pose, and the velocity moved by the spin times the centre's shift.
  const b2Vec2 center = b2Mul(body.GetTransform(), body.GetLocalCenter());
  const b2Vec2& was = body.GetWorldCenter();
  if (!SameBits(center, was)) return false;
  const b2Vec2& v = body.GetLinearVelocity();
  if (!SameBits(v + b2Cross(body.GetAngularVelocity(), center - was), v)) return false;
  ++counts.repeats;
  return true;
}

}  // namespace engine::physics_detail

#if VARROWICK_BOX2D_SHARED

namespace {

using engine::physics_detail::counts;

/// The last mass measured for a fixture at this slot. The fixture's address only names the slot
/// and is compared, never followed: a fixture freed and another made at its address finds the
/// copy of the old one's vertices and density, and is measured unless they are its own.
struct Kept {
  uintptr_t fixture = 0;
  uint32_t density = 0;
  int32 count = 0;
  b2Vec2 vertices[b2_maxPolygonVertices];
  b2MassData mass;
};

constexpr int kSlotBits = 11;

std::vector<Kept>& Table() {
  thread_local std::vector<Kept> table(size_t{1} << kSlotBits);
  return table;
}

Kept& SlotOf(uintptr_t fixture) {
  return Table()[(fixture * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
}

/// Whether two lists of vertices are the same to the bit (signed zeros and all).
inline bool SameVertices(const b2Vec2* a, const b2Vec2* b, int32 n) {
  for (int32 i = 0; i < n; ++i)
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  return true;
}

/// What the fixture's GetMassData gives, kept for polygons.
void MassOf(const b2Fixture& fixture, const b2Shape& shape, float density, b2MassData& out) {
  if (shape.m_type != b2Shape::e_polygon) {
    shape.ComputeMass(&out, density);
    return;
  }
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  const auto address = reinterpret_cast<uintptr_t>(&fixture);
  const auto densityBits = std::bit_cast<uint32_t>(density);
  const int32 n = polygon.m_count;
  Kept& kept = SlotOf(address);
  if (kept.fixture == address && kept.density == densityBits && kept.count == n &&
      SameVertices(kept.vertices, polygon.m_vertices, n)) {
    ++counts.kept;
    out = kept.mass;
    return;
  }
  ++counts.measured;
  shape.ComputeMass(&out, density);
  if (n < 0 || n > b2_maxPolygonVertices) return;
  kept.fixture = address;
  kept.density = densityBits;
  kept.count = n;
  std::copy_n(polygon.m_vertices, n, kept.vertices);
  kept.mass = out;
}

using BodyFn = void (*)(b2Body*);

BodyFn LibraryResetMassData() {
  static const auto fn =
      engine::physics_detail::LibraryFunction<BodyFn>("_ZN6b2Body13ResetMassDataEv", "b2Body::ResetMassData");
  return fn;
}

[[noreturn]] void Refuse(const char* what) {
  std::fprintf(stderr, "physics: ResetMassData: %s\n", what);
  std::abort();
}

}  // namespace

void b2Body::ResetMassData() {
  if (engine::physics_detail::LibraryResetMass::On()) {
    LibraryResetMassData()(this);
    return;
  }
  m_mass = 0.0f;
  m_invMass = 0.0f;
  m_I = 0.0f;
  m_invI = 0.0f;
  m_sweep.localCenter.SetZero();

  if (m_type == b2_staticBody || m_type == b2_kinematicBody) {
    m_sweep.c0 = m_xf.p;
    m_sweep.c = m_xf.p;
    m_sweep.a0 = m_sweep.a;
    return;
  }
  if (m_type != b2_dynamicBody) Refuse("a body of no known type");
  ++counts.resets;
  engine::physics_detail::lastReset = reinterpret_cast<uintptr_t>(this);

  b2Vec2 localCenter = b2Vec2_zero;
  for (b2Fixture* f = m_fixtureList; f; f = f->m_next) {
    if (f->m_density == 0.0f) continue;
    b2MassData massData;
    MassOf(*f, *f->m_shape, f->m_density, massData);
    m_mass += massData.mass;
    localCenter += massData.mass * massData.center;
    m_I += massData.I;
  }

  if (m_mass > 0.0f) {
    m_invMass = 1.0f / m_mass;
    localCenter *= m_invMass;
  }

  if (m_I > 0.0f && (m_flags & e_fixedRotationFlag) == 0) {
    m_I -= m_mass * b2Dot(localCenter, localCenter);
    if (!(m_I > 0.0f)) Refuse("no inertia left about the centre");
    m_invI = 1.0f / m_I;
  } else {
    m_I = 0.0f;
    m_invI = 0.0f;
  }

  const b2Vec2 oldCenter = m_sweep.c;
  m_sweep.localCenter = localCenter;
  m_sweep.c0 = m_sweep.c = b2Mul(m_xf, m_sweep.localCenter);

  m_linearVelocity += b2Cross(m_angularVelocity, m_sweep.c - oldCenter);
}

bool engine::physics_detail::ResetMassTakenOver() { return true; }

#else

bool engine::physics_detail::ResetMassTakenOver() { return false; }

#endif
