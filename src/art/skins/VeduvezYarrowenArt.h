#pragma once
// The four stick warriors: capsule-stroke bodies with armour pieces painted flat on the object canvas,
// a head drawn at design size and magnified, and a cape behind two of them.
#include <array>
#include <string>

#include "art/skins/VeduvezSkinLayout.h"
#include "common/PixelObjectPainter.h"

class VeduvezYarrowenArt {
 public:
  enum class Style { Warrior, PurpleGuard, Spartan, Skull };
  static constexpr float HeadScale = 1.3f;
  static constexpr uint32_t Ink = 0x10191E, Body = 0x1B252A, Rim = 0x3E4D52, Bronze = 0xB99A53, Gold = 0xE8CE82,
                            BronzeShade = 0x796238, Purple = 0x604D80, Violet = 0x9A7DB5, ClothShade = 0x352E49,
                            Lavender = 0xC4B6E2, Silver = 0xE6E4F1, SteelShade = 0x827C9F;
  static constexpr VeduvezIntRect CapeRect{0, 64, 33, 132};
  /// The design rect of every piece in the default person's frame.
  static const std::array<VeduvezIntRect, 13>& DetailRects();
  /// Never fails: any id but the three others gives the Warrior layout.
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static VeduvezSkinLayoutSpec Spec(Style style);
  static bool HasCape(const std::string& id) { return id == "stick_spartan" || id == "stick_mage"; }
  /// The violet cape for "stick_mage", the red one for any other id.
  static std::vector<Pixel> PaintCape(const std::string& id);
  /// The layout portrait, over the cape where the fighter has one.
  static std::vector<Pixel> Portrait(const std::string& id);
  static std::vector<Pixel> PaintPiece(const VeduvezIntRect& rect, int index, Style style);

  /// A piece's canvas: strokes in sheet pixels, details relative to the piece's design rect.
  struct Canvas {
    Canvas(const VeduvezIntRect& bounds, const VeduvezIntRect& detail);
    PixelObjectPainter painter;
    const int width, height;
    const VeduvezIntRect bounds;
    const int offsetX, offsetY;
    std::vector<Pixel>& Pixels() { return painter.Pixels; }
    void Stroke(float x0, float y0, float x1, float y1, float radius, uint32_t ink);
    void ScaledArtwork(const Canvas& source, engine::Vec2 pivot, float scale);
    void R(int x, int y, int w, int h, uint32_t ink) { painter.R(x + offsetX, y + offsetY, w, h, ink); }
    void Chamfer(int x, int y, int w, int h, int cut, uint32_t ink) {
      painter.Chamfer(x + offsetX, y + offsetY, w, h, cut, ink);
    }
    void Clear(int x, int y, int w, int h);
    void Oval(int x, int y, int w, int h, uint32_t ink);
    void Poly(uint32_t ink, std::initializer_list<int> points);
  };
};
