#pragma once
// Where a battle swing's blade meets a piece. Physics contacts come too late
// and too coarse for a blow, so the blade is a thick segment and its movement
// over one step a sweep between two of them (VeduvezBattleMelee::Sweep),
// tested analytically against the piece's box and circle shapes: the earliest
// contact time in 0..1 over the step and the point on the piece.
#include "common/VeduvezBattleMelee.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}
class VeduvezPart;

/// The sweep's hit test; world units, times 0..1 over the step.
struct VeduvezBattleMeleeContact {
  using Sweep = VeduvezBattleMelee::Sweep;

  /// The piece's rigid-body pose applied to a point in its (scaled) local frame.
  static engine::Vec2 WorldPoint(const VeduvezPart& piece, engine::Vec2 local);
  /// The earliest contact of the sweep with the piece's enabled shapes (its main collider when it has
  /// no further shapes); equal times keep the earlier shape. False on a miss or a non-finite sweep.
  static bool Contact(const VeduvezPart& piece, const Sweep& sweep, engine::Vec2& point, float& time);
  /// One box or circle shape of the piece; any other shape never hits.
  static bool ShapeContact(const VeduvezPart& piece, const engine::Collider& shape, const Sweep& sweep,
                           engine::Vec2& point, float& time);
  static bool CircleContact(const VeduvezPart& piece, const engine::Collider& circle, const Sweep& sweep,
                            engine::Vec2& point, float& time);

  /// Slab test of the segment a -> b against the box of these half sizes at the origin. The contact
  /// time is `fixedTime` when it is >= 0, else the entry along the segment; it replaces `time` only
  /// when earlier, with `point` the entry point.
  static bool BoxEdge(engine::Vec2 a, engine::Vec2 b, float halfWidth, float halfHeight, float fixedTime,
                      engine::Vec2& point, float& time);
  /// The same for the circle of radius r at the origin.
  static bool CircleEdge(engine::Vec2 a, engine::Vec2 b, float r, float fixedTime, engine::Vec2& point,
                         float& time);
  /// The origin lies inside or on the triangle (either winding); false for a degenerate one.
  static bool ContainsTriangle(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c);
  /// One slab of the box test: narrows [enter, leave]; true while it is not empty.
  static bool Clip(float origin, float direction, float half, float& enter, float& leave);
  /// The offset in a frame of these axes, divided by the signed scale.
  static engine::Vec2 LocalPoint(engine::Vec2 offset, engine::Vec2 xAxis, engine::Vec2 yAxis, engine::Vec2 scale);
};
