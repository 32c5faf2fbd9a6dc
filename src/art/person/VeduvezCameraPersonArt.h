#pragma once
// The six camera people: two suited ones with a security camera for a head
// (dark and light suit) and four armoured styles (Ember, Violet, Crimson,
// Azure) that cover the dark-suited pieces with armour. Their skeleton is the
// default person's with rectangles and pivots of their own. Stateless.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelObjectPainter.h"

/// The suited camera people and the lookup of every camera layout.
class VeduvezCameraPersonArt {
 public:
  static constexpr int Width = 64, Height = 224, PixelsPerUnit = 48;
  static constexpr uint32_t Ink = 0x111A20, Steel = 0x53646B, Glint = 0xC3D4D2;
  static const std::shared_ptr<const VeduvezCharacterLayout>& BlackLayout();
  static const std::shared_ptr<const VeduvezCharacterLayout>& WhiteLayout();
  /// The layout of a camera person id (an unknown id gives the dark suit).
  static const std::shared_ptr<const VeduvezCharacterLayout>& For(const std::string& id);
  static std::shared_ptr<const VeduvezCharacterLayout> CreateLayout(bool white);
  static std::vector<Pixel> PaintPiece(VeduvezIntRect rect, int index, bool white);
};

/// The four armoured camera people.
class VeduvezCameraEliteArt {
 public:
  static constexpr uint32_t Ink = 0x101820, Metal = 0x364750, Edge = 0x6D8189;
  enum class Style { Ember = 0, Violet = 1, Crimson = 2, Azure = 3 };
  struct Palette {
    uint32_t Shade, Plate, Accent, Light;
  };
  static Palette Colors(Style style);
  static const std::shared_ptr<const VeduvezCharacterLayout>& LayoutOf(Style style);
  static std::shared_ptr<const VeduvezCharacterLayout> CreateLayout(Style style);
  static std::vector<Pixel> PaintPiece(VeduvezIntRect rect, int index, Style style);
  /// A square pen of `width` pixels stepped from one end to the other, both ends included.
  static void Line(PixelObjectPainter& p, int x0, int y0, int x1, int y1, int width, uint32_t ink);
  static void Lens(PixelObjectPainter& p, int x, int y, int w, int h, const Palette& c);
};
