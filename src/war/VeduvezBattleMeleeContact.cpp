/*
 * Finds when and where a moving blade first touches a piece. The blade's start and end positions
 * span a four-sided area, which is brought into each shape's frame with the shape at the origin.
 * Its four edges are tested there: the starting blade counts as time 0, the heel and tip paths
 * give their own entry times, and the final blade counts as time 1. If no edge touches, two
 * triangles tell whether the shape lies wholly inside the area. Padding enlarges the shape for the
 * test, and the contact point is then drawn back to the real outline.
 */
#include "war/VeduvezBattleMeleeContact.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
using MC = VeduvezBattleMeleeContact;

namespace {

constexpr float Infinity = std::numeric_limits<float>::infinity();

bool Finite(const VeduvezBattleMelee::Blade& b) {
  return b.Heel.IsFinite() && b.Tip.IsFinite() && std::isfinite(b.Radius);
}

bool Usable(const engine::Collider* c) { return c && c->IsActiveAndEnabled(); }

// The four segments of a sweep, in the order they are tried, with their fixed times (-1: the entry).
struct Segment {
  // Relative to the shape's centre: in unscaled local units for a box, in world units for a
  // circle.
  Vec2 a, b;
  float fixed;
};

}  // namespace

// The scale is applied before the rotation, as the offset is given in the piece's own axes. The
// rigid body's pose is preferred; without one only position and scale count.
Vec2 MC::WorldPoint(const VeduvezPart& piece, Vec2 local) {
  const engine::RigidBody* rb = piece.RigidBody.Get();
  const Vec2 s = piece.OwnerPtr()->LossyScale();
  const Vec2 scaled{local.x * s.x, local.y * s.y};
  return rb ? rb->Position() + scaled.Rotated(rb->Rotation()) : piece.OwnerPtr()->Position().xy() + scaled;
}

// A miss leaves point at zero and time at infinity. The strict comparison below is what keeps the
// earlier of two shapes with equal times.
bool MC::Contact(const VeduvezPart& piece, const Sweep& sweep, Vec2& point, float& time) {
  point = {};
  time = Infinity;
  // A blade read from a collapsed or exploded pose must not reach the arithmetic below.
  if (!Finite(sweep.From) || !Finite(sweep.To) || !std::isfinite(sweep.Padding) || !sweep.Min.IsFinite() ||
      !sweep.Max.IsFinite())
    return false;
  // The main collider is a substitute for a missing or empty list only; a list whose shapes are
  // all disabled gives no contact.
  if (piece.Shapes && !piece.Shapes->empty()) {
    for (const auto& ref : *piece.Shapes) {
      const engine::Collider* shape = ref.Get();
      if (!Usable(shape)) continue;
      Vec2 p;
      float t = Infinity;
      if (ShapeContact(piece, *shape, sweep, p, t) && t < time) {
        time = t;
        point = p;
      }
    }
  } else if (const engine::Collider* main = piece.Collider.Get(); Usable(main)) {
    Vec2 p;
    float t = Infinity;
    if (ShapeContact(piece, *main, sweep, p, t)) {
      time = t;
      point = p;
    }
  }
  return time < Infinity;
}

bool MC::ShapeContact(const VeduvezPart& piece, const engine::Collider& shape, const Sweep& sweep, Vec2& point,
                           float& time) {
  if (dynamic_cast<const engine::CircleCollider*>(&shape)) return CircleContact(piece, shape, sweep, point, time);
  const auto* box = dynamic_cast<const engine::BoxCollider*>(&shape);
  const engine::RigidBody* rb = piece.RigidBody.Get();
  if (!box || !rb) return false;
  const Vec2 s = piece.OwnerPtr()->LossyScale();
  // LocalPoint and the padding divide by the scale, so a collapsed piece must stop here. The
  // negated comparison also turns away NaN.
  if (!(std::fabs(s.x) >= 1e-4f) || !(std::fabs(s.y) >= 1e-4f)) return false;
  const float rot = rb->Rotation();
  const Vec2 centre = rb->Position() + Vec2{box->Offset().x * s.x, box->Offset().y * s.y}.Rotated(rot);
  const float hw = box->Size().x / 2, hh = box->Size().y / 2;
  const float c = std::cos(rot * engine::kDeg2Rad), n = std::sin(rot * engine::kDeg2Rad);
  // Half extents of the upright box around the rotated one, for a cheap rejection: half sizes 2 by
  // 1 at scale 1 turned by 90 degrees give 1 by 2.
  const Vec2 ext{std::fabs(s.x * hw * c) + std::fabs(s.y * hh * n), std::fabs(s.x * hw * n) + std::fabs(s.y * hh * c)};
  if (!sweep.Overlaps(centre - ext, centre + ext)) return false;
  const Vec2 xAxis = Vec2{1, 0}.Rotated(rot), yAxis = Vec2{0, 1}.Rotated(rot);
  auto local = [&](Vec2 p) { return LocalPoint(p - centre, xAxis, yAxis, s); };
  const Vec2 fh = local(sweep.From.Heel), ft = local(sweep.From.Tip), th = local(sweep.To.Heel),
             tt = local(sweep.To.Tip);
  // The test runs in unscaled units, so the world padding is divided by the scale: 0.1 at scale 2
  // becomes 0.05.
  const float gw = hw + sweep.Padding / std::fabs(s.x), gh = hh + sweep.Padding / std::fabs(s.y);
  Vec2 best;
  float bestTime = Infinity;
  bool hit = false;
  // The edge test stands before the "or", so each edge is tried even after a hit and can still
  // lower bestTime.
  for (const Segment& g : {Segment{fh, ft, 0}, Segment{fh, th, -1}, Segment{ft, tt, -1}, Segment{th, tt, 1}})
    hit = BoxEdge(g.a, g.b, gw, gh, g.fixed, best, bestTime) || hit;
  if (!hit) {
    // The area is split along the line from the starting heel to the final tip. A shape inside it
    // has no edge contact to time, so the middle of the step is used.
    if (!ContainsTriangle(fh, ft, tt) && !ContainsTriangle(fh, tt, th)) return false;
    best = {};
    bestTime = 0.5f;
  }
  best = {std::clamp(best.x, -hw, hw), std::clamp(best.y, -hh, hh)};
  point = centre + Vec2{best.x * s.x, best.y * s.y}.Rotated(rot);
  time = bestTime;
  return true;
}

bool MC::CircleContact(const VeduvezPart& piece, const engine::Collider& shape, const Sweep& sweep, Vec2& point,
                            float& time) {
  const auto* circle = dynamic_cast<const engine::CircleCollider*>(&shape);
  if (!circle) return false;
  const Vec2 s = piece.OwnerPtr()->LossyScale();
  const Vec2 centre = WorldPoint(piece, circle->Offset());
  // The larger scale is taken for both axes, so an unevenly scaled circle is tested as a circle
  // that covers it.
  const float r = circle->Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
  if (!centre.IsFinite() || !std::isfinite(r) || !sweep.Overlaps(centre - Vec2{r, r}, centre + Vec2{r, r})) return false;
  const Vec2 fh = sweep.From.Heel - centre, ft = sweep.From.Tip - centre, th = sweep.To.Heel - centre,
             tt = sweep.To.Tip - centre;
  const float reach = r + sweep.Padding;
  Vec2 best;
  float bestTime = Infinity;
  bool hit = false;
  for (const Segment& g : {Segment{fh, ft, 0}, Segment{fh, th, -1}, Segment{ft, tt, -1}, Segment{th, tt, 1}})
    hit = CircleEdge(g.a, g.b, reach, g.fixed, best, bestTime) || hit;
  if (!hit) {
    if (!ContainsTriangle(fh, ft, tt) && !ContainsTriangle(fh, tt, th)) return false;
    best = {};
    bestTime = 0.5f;
  }
  // A contact within the padding is drawn in to the rim: with r 1 and padding 0.2, a point at
  // distance 1.2 moves to distance 1.
  if (best.Length() > r) best = best.Normalized() * r;
  point = centre + best;
  time = bestTime;
  return true;
}

bool MC::BoxEdge(Vec2 a, Vec2 b, float halfWidth, float halfHeight, float fixedTime, Vec2& point, float& time) {
  const Vec2 d = b - a;
  float enter = 0, leave = 1;
  if (!Clip(a.x, d.x, halfWidth, enter, leave) || !Clip(a.y, d.y, halfHeight, enter, leave)) return false;
  const float t = fixedTime >= 0 ? fixedTime : enter;
  // False therefore also means a touch that is no earlier than the one already found.
  if (!(t < time)) return false;
  point = a + d * enter;
  time = t;
  return true;
}

// A start inside the circle counts as entry at 0. Otherwise a (-3, 0), b (1, 0) and r 1 give dd
// 16, half -12 and c 8, so disc is 16 and t is (12 - 4) / 16 = 0.5.
bool MC::CircleEdge(Vec2 a, Vec2 b, float r, float fixedTime, Vec2& point, float& time) {
  const Vec2 d = b - a;
  float t = 0;
  if (a.SqrLength() > r * r) {
    const float dd = d.SqrLength();
    if (dd < 1e-6f) return false;
    // |a + d t| = r: dd t^2 + 2 (a.d) t + |a|^2 - r^2 = 0.
    const float half = Vec2::Dot(a, d), c = a.SqrLength() - r * r;
    const float disc = half * half - dd * c;
    if (disc < 0) return false;
    // With the start outside, the smaller root is the entry and the larger one the exit.
    t = (-half - std::sqrt(disc)) / dd;
    if (t < 0 || t > 1) return false;
  }
  const float contact = fixedTime >= 0 ? fixedTime : t;
  if (!(contact < time)) return false;
  point = a + d * t;
  time = contact;
  return true;
}

bool MC::ContainsTriangle(Vec2 a, Vec2 b, Vec2 c) {
  // Three points in line with the origin would give three zero products below and pass as
  // containing it.
  if (std::fabs(Vec2::Cross(b - a, c - a)) < 1e-6f) return false;
  const float u = Vec2::Cross(c, a - c), v = Vec2::Cross(a, b - a), w = Vec2::Cross(b, c - b);
  return (u >= 0 && v >= 0 && w >= 0) || (u <= 0 && v <= 0 && w <= 0);
}

bool MC::Clip(float origin, float direction, float half, float& enter, float& leave) {
  // A segment parallel to the slab never crosses its sides: it is inside all along or not at all,
  // and dividing would blow up.
  if (std::fabs(direction) < 1e-6f) return std::fabs(origin) <= half;
  const float t1 = (-half - origin) / direction, t2 = (half - origin) / direction;
  enter = std::max(enter, std::min(t1, t2));
  leave = std::min(leave, std::max(t1, t2));
  return leave >= enter;
}

// Keeping the sign of the scale mirrors the point for a flipped piece. The caller must have ruled
// out a scale near zero.
Vec2 MC::LocalPoint(Vec2 offset, Vec2 xAxis, Vec2 yAxis, Vec2 scale) {
  return {Vec2::Dot(offset, xAxis) / scale.x, Vec2::Dot(offset, yAxis) / scale.y};
}
