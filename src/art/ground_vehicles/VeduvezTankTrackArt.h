#pragma once
// The heavy tank's track: the stadium loop the links run on (in the tank's
// design units), the placement of its 64 links, the shoe atlas, the dark band
// behind the links and a rasteriser that paints a ring of textured links.
#include <cstdint>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// Track loop, link geometry and track sheets (stateless).
class VeduvezTankTrackArt {
 public:
  static constexpr int LinkCount = 64, TileSize = 32, Variants = 4, Width = 1120, Height = 208;
  static constexpr float Left = 32, Right = 253, CenterY = 31, Radius = 19, HalfThickness = 4, Straight = 221;
  /// Loop length 2 x Straight + 2 pi x Radius, and the distance between link centres.
  static const float Length;
  static const float Pitch;
  static constexpr engine::Vec2 Origin{8, 8};    ///< design point at a sheet's lower-left corner
  static constexpr engine::Vec2 FarOffset{7, 3};  ///< far track's shift from the near one
  static constexpr Pixel FarTint{155, 177, 184, 255};
  static constexpr Pixel NearTint{255, 255, 255, 255};

  /// Atlas tile of link i.
  static int Variant(int i) { return (i / 7 + 13 * i) % 4; }
  /// Loop point at a distance (wrapped) and the unit outward normal there.
  static void Sample(float distance, engine::Vec2& point, engine::Vec2& outward);
  /// Corners of the link centred at a distance: rear-inner, front-inner, front-outer, rear-outer.
  static void Quad(float distance, engine::Vec2& a, engine::Vec2& b, engine::Vec2& c, engine::Vec2& d);
  /// The 128 x 32 shoe atlas, four 32 x 32 tiles.
  static std::vector<Pixel> PaintShoes();
  /// The band behind the links, 1120 x 208.
  static std::vector<Pixel> PaintBacking(bool far);
  /// All 64 links at rest, textured and tinted, 1120 x 208.
  static std::vector<Pixel> PaintLinks(bool far);
  static Pixel Tint(Pixel c, Pixel tint);
  /// Rasterises one textured triangle into a track sheet.
  static void Triangle(std::vector<Pixel>& pixels, const std::vector<Pixel>& shoes, int variant, Pixel tint,
                       engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 uvA, engine::Vec2 uvB,
                       engine::Vec2 uvC);
  static float Cross(engine::Vec2 a, engine::Vec2 b) { return a.x * b.y - a.y * b.x; }
};
