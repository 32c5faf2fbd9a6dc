#pragma once
// The astronaut: a pearl-white space suit with orange stripes and teal panels
// and a round helmet with a dark glass visor, on the default person's skeleton
// with pieces of its own names. Stateless; every call paints afresh.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelLandscape.h"
#include "common/PixelObjectPainter.h"

/// Layout and painters of the astronaut.
class VeduvezAstronautArt {
 public:
  static constexpr int Width = 64, Height = 240, PixelsPerUnit = 48;
  static constexpr uint32_t Deep = 0x304C57, Shade = 0x63898D, Mid = 0x9DBCB5, Pearl = 0xD5DFCC, Ivory = 0xEEE9CE,
                            Sun = 0xFFF5D9, Teal = 0x428C91, Aqua = 0x83C8BD, Mint = 0xC3E9D3, Rust = 0xA45E47,
                            Orange = 0xDF9160, Peach = 0xF7C28A;
  static constexpr std::array<uint32_t, 7> Plastic = {0x486B77, 0x729696, 0xA2BEB5, 0xC6D5C2,
                                                      0xD5DFCC, 0xEEE9CE, 0xFFF5D9};
  static constexpr std::array<uint32_t, 7> Glass = {0x244958, 0x2C6072, 0x367F8B, 0x4F9EA3,
                                                    0x74B9B5, 0xA2D6C6, 0xD3EBD2};

  static const std::shared_ptr<const VeduvezCharacterLayout>& Layout();
  static std::shared_ptr<const VeduvezCharacterLayout> CreateLayout();
  static std::vector<Pixel> PaintPiece(int index);

  /// The astronaut canvas (opaque colours only): the object painters' canvas with the suit's own shapes.
  class Canvas : public PixelObjectPainter {
   public:
    Canvas(int w, int h);
    const int W, H;
    void Dot(int x, int y, uint32_t rgb);
    void Clear(int x, int y, int w, int h);
    void Ellipse(int x, int y, int w, int h, uint32_t rgb);
    /// A plate cut at 45 degrees, filled as one polygon (rounder than the painters' stepped plate).
    void Chamfer(int x, int y, int w, int h, int cut, uint32_t rgb);
    void Sculpt(const std::array<uint32_t, 7>& ramp, float bias);
  };
};
