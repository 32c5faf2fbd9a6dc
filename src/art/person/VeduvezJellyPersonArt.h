#pragma once
// The jelly person: a translucent teal gel figure on the default person's
// skeleton. Each piece is a rounded silhouette filled with a see-through gel
// gradient, a bright rim on its right side, highlights, air bubbles and, on
// the head, a face. Stateless; every call paints afresh.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// Layout and painters of the jelly person.
class VeduvezJellyPersonArt {
 public:
  static constexpr int Width = 64, Height = 240, PixelsPerUnit = 48;
  static constexpr uint32_t Ink = 0x245A70, Deep = 0x238E95, Shade = 0x39B9AD, Teal = 0x50DDBF, Aqua = 0x84EFD2,
                            Light = 0xB4F9E3, Mint = 0xDDFFF0, Sun = 0xF6FFF6, Reflection = 0x79D9EF, Rim = 0x32979F;
  static constexpr std::array<uint32_t, 6> GelRamp = {Deep, Shade, Teal, Aqua, Light, Mint};

  static engine::Vec2 Size() { return {64.0f / 48.0f, 5.0f}; }
  static const std::shared_ptr<const VeduvezCharacterLayout>& Layout();
  static std::vector<Pixel> Portrait();
  /// Throws std::out_of_range ("index") outside 0..12.
  static std::vector<Pixel> PaintPiece(int index);

  /// The jelly canvas: a silhouette mask, and strokes that only touch its interior.
  class Canvas {
   public:
    Canvas(int w, int h);
    const int width, height;
    std::vector<Pixel> Pixels;
    std::vector<bool> mask;
    struct Band {
      int rows, left, right;
    };
    void Shape(std::initializer_list<Band> bands);
    bool Inside(int x, int y) const;
    bool Interior(int x, int y) const;
    void R(int x, int y, int w, int h, uint32_t rgb);
    void Bubble(int cx, int cy, int r);
    void Recede();
    static Pixel C(uint32_t rgb);
  };
};
