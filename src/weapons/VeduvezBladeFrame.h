#pragma once
// The simulated pose of a blade item, for mapping its sprite pixels to the
// world: the rigid body's position and rotation, the item's world scale and
// the body renderer's mirroring (never the drawn transform). One home for the
// melee weapon, the knife and the energy sword.
#include <optional>

#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezPart;
namespace engine {
class BoxCollider;
class Collider;
}  // namespace engine

struct VeduvezBladeFrame {
  engine::Vec2 Position;
  float Rotation = 0;  ///< degrees
  engine::Vec2 Scale{1, 1};
  bool FlipX = false, FlipY = false;
  engine::Rect SpriteRect;
  engine::Vec2 Pivot;  ///< pixels
  float PixelsPerUnit = 48;

  /// The frame of the body's primary piece; none without piece, rigid body, renderer or sprite.
  static std::optional<VeduvezBladeFrame> Of(const VeduvezBody& body);
  /// Of's FlipX and FlipY alone: none where Of gives no frame, without reading the rest of the frame.
  struct Flips {
    bool X = false, Y = false;
  };
  static std::optional<Flips> FlipsOf(const VeduvezBody& body);
  /// The body's main collider is enabled and its rigid body simulated and dynamic.
  static bool Live(const VeduvezBody& body);
  /// The same sprite and mirroring on another pose.
  VeduvezBladeFrame On(engine::Vec2 position, float rotation) const {
    VeduvezBladeFrame f = *this;
    f.Position = position;
    f.Rotation = rotation;
    return f;
  }

  engine::Vec2 Signs() const { return {FlipX ? -1.0f : 1.0f, FlipY ? -1.0f : 1.0f}; }
  /// Sprite pixel to unmirrored local units.
  engine::Vec2 PixelToLocal(engine::Vec2 pixel) const {
    return (pixel - engine::Vec2(SpriteRect.x, SpriteRect.y) - Pivot) / PixelsPerUnit;
  }
  engine::Vec2 PixelPoint(engine::Vec2 pixel) const {
    const engine::Vec2 local = engine::Vec2::Scale(engine::Vec2::Scale(PixelToLocal(pixel), Signs()), Scale);
    return Position + local.Rotated(Rotation);
  }
  engine::Vec2 WorldToPixel(engine::Vec2 world) const {
    engine::Vec2 local = (world - Position).Rotated(-Rotation);
    local = {Scale.x != 0 ? local.x / Scale.x : 0, Scale.y != 0 ? local.y / Scale.y : 0};
    local = engine::Vec2::Scale(local, Signs());
    return local * PixelsPerUnit + engine::Vec2(SpriteRect.x, SpriteRect.y) + Pivot;
  }
  /// Sizes a box to a sprite-pixel rectangle; returns its unmirrored offset in local units.
  engine::Vec2 LayBox(engine::BoxCollider& box, engine::Rect pixels) const;
  /// The two boxes of a knife or sword as laid by LayBlade, with their unmirrored offsets.
  struct BladeBoxes {
    engine::BoxCollider* Handle = nullptr;
    engine::BoxCollider* Blade = nullptr;
    engine::Vec2 HandleOffset, BladeOffset;
  };
  /// Lays the piece's own box over the handle's pixels and a new box of the same material over the
  /// blade's, and makes the two the piece's shapes.
  BladeBoxes LayBlade(VeduvezPart& piece, engine::BoxCollider& handleBox, engine::Rect handle, engine::Rect blade) const;
  /// Puts a collider at its unmirrored offset, mirrored by the picture's flips.
  static void PlaceMirrored(engine::Collider* collider, engine::Vec2 offset, bool flipX, bool flipY);
  /// A world direction in the unmirrored sprite frame.
  engine::Vec2 LocalMotion(engine::Vec2 world) const {
    engine::Vec2 m = world.Rotated(-Rotation);
    if (FlipX != (Scale.x < 0)) m.x = -m.x;
    if (FlipY != (Scale.y < 0)) m.y = -m.y;
    return m;
  }
};
