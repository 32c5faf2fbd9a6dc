#pragma once
// The contract every single-sprite painter follows (firearms, launchers,
// sprayers, energy guns, the turret, grenades, charges and mines, large
// explosives, the war beacon, the cake and the revival syringe): a fixed
// canvas, the rectangle the drawing occupies, a pixels-per-unit, an optional
// world scale, named points and collider rectangles in whole-canvas pixels,
// and a paint routine that returns fresh pixels. The catalog, the weapons and
// the workshop all read it from here.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"
#include "engine/core/Math.h"

/// One painter's contract as plain data, so that readers can look painters up by catalog id.
/// Points are canvas pixels (x right from the left edge, y up from the bottom row).
struct VeduvezItemSprite {
  const char* Id = "";
  int Width = 0, Height = 0;  ///< canvas, pixels
  int PixelsPerUnit = 48;
  float WorldScale = 1;
  /// Bounding box of the painted (non-transparent) pixels.
  VeduvezIntRect VisibleRect;
  /// Where rounds leave the barrel, the barrel's rear end, where casings leave, the gun body's centre of mass.
  std::optional<engine::Vec2> MuzzlePixel, BreechPixel, EjectionPixel, BalancePixel;
  /// Where the holding hand and the second hand take the object.
  std::optional<engine::Vec2> GripPixel, SupportGripPixel;
  /// Box colliders in canvas pixels; the first is the body's own.
  std::span<const VeduvezIntRect> Shapes;
  /// A fresh Width x Height array, row 0 at the bottom; the caller owns it.
  std::vector<Pixel> (*Paint)() = nullptr;

  /// World size in units: VisibleRect size / PixelsPerUnit x WorldScale, single precision.
  engine::Vec2 Size() const {
    return {static_cast<float>(VisibleRect.width) / static_cast<float>(PixelsPerUnit) * WorldScale,
            static_cast<float>(VisibleRect.height) / static_cast<float>(PixelsPerUnit) * WorldScale};
  }
};

/// Base of a painter class: Art declares Width, Height, VisibleRect, Paint() and, where it
/// has them, PixelsPerUnit, WorldScale, the named points and Shapes as static members.
template <class Art>
struct VeduvezItemSpriteArt {
  /// World size in units (see VeduvezItemSprite::Size).
  static engine::Vec2 Size() { return Contract().Size(); }

  /// The painter's contract, read from its static members.
  static VeduvezItemSprite Contract(const char* id = "") {
    VeduvezItemSprite c;
    c.Id = id;
    c.Width = Art::Width;
    c.Height = Art::Height;
    if constexpr (requires { Art::PixelsPerUnit; }) c.PixelsPerUnit = Art::PixelsPerUnit;
    if constexpr (requires { Art::WorldScale; }) c.WorldScale = Art::WorldScale;
    c.VisibleRect = Art::VisibleRect;
    if constexpr (requires { Art::MuzzlePixel; }) c.MuzzlePixel = Art::MuzzlePixel;
    if constexpr (requires { Art::BreechPixel; }) c.BreechPixel = Art::BreechPixel;
    if constexpr (requires { Art::EjectionPixel; }) c.EjectionPixel = Art::EjectionPixel;
    if constexpr (requires { Art::BalancePixel; }) c.BalancePixel = Art::BalancePixel;
    if constexpr (requires { Art::GripPixel; }) c.GripPixel = Art::GripPixel;
    if constexpr (requires { Art::SupportGripPixel; }) c.SupportGripPixel = Art::SupportGripPixel;
    if constexpr (requires { Art::Shapes; }) c.Shapes = Art::Shapes;
    if constexpr (requires { Art::Paint(); }) c.Paint = [] { return Art::Paint(); };
    return c;
  }
};
