/*
 * Describes a figure cut into rectangles on one pixel sheet and converts sheet pixels into world
 * units. Positions come out relative to the sheet centre, except the hand point, which is relative
 * to its piece. The painter is reached through SafePaint, which checks the index and the length of
 * the result, and Portrait stacks those results into one image. The geometry methods index Pieces
 * directly, so their callers must pass a valid index.
 */
#include "body/VeduvezCharacterLayout.h"
#include <algorithm>

namespace {
float SumMass(const std::vector<VeduvezCharacterLayout::Piece>& pieces) {
  float total = 0;
  for (const auto& p : pieces) total += p.Mass;
  return total;
}
}  // namespace

VeduvezCharacterLayout::Piece::Piece(std::string name, int x, int y, int w, int h, int parent, int px, int py,
                                     float mass, float min, float max, float torque, int order, bool fixedJoint)
    : Name(std::move(name)),
      Rect{x, y, w, h},
      Parent(parent),
      Order(order),
      Pivot(static_cast<float>(px), static_cast<float>(py)),
      Mass(mass),
      Min(min),
      Max(max),
      Torque(torque),
      Fixed(fixedJoint) {}

// Members are initialised in declaration order, not in the order of this list. TotalMass reads the
// member Pieces, since the argument has been moved from by then, so Pieces must stay declared
// before it.
VeduvezCharacterLayout::VeduvezCharacterLayout(int width, int height, int pixelsPerUnit, std::vector<Piece> pieces,
                                               Painter paint, engine::Vec2 handPixel)
    : Width(width),
      Height(height),
      PixelsPerUnit(pixelsPerUnit),
      Pieces(std::move(pieces)),
      PaintPiece(std::move(paint)),
      HandPixel(handPixel),
      TotalMass(SumMass(Pieces)) {}

engine::Vec2 VeduvezCharacterLayout::Size() const {
  const float ppu = static_cast<float>(PixelsPerUnit);
  return {static_cast<float>(Width) / ppu, static_cast<float>(Height) / ppu};
}

// On a 40 x 80 sheet at 20 pixels per unit, a 20 x 16 piece at (10, 60) gives ((10 + 10 - 20) /
// 20, (60 + 8 - 40) / 20) = (0, 1.4).
engine::Vec2 VeduvezCharacterLayout::Center(int index) const {
  const VeduvezIntRect& r = Pieces[index].Rect;
  const float ppu = static_cast<float>(PixelsPerUnit);
  return {(static_cast<float>(r.x) + static_cast<float>(r.width) / 2 - static_cast<float>(Width) / 2) / ppu,
          (static_cast<float>(r.y) + static_cast<float>(r.height) / 2 - static_cast<float>(Height) / 2) / ppu};
}

engine::Vec2 VeduvezCharacterLayout::LocalPivot(int index) const {
  const engine::Vec2 p = Pieces[index].Pivot;
  const float ppu = static_cast<float>(PixelsPerUnit);
  return {(p.x - static_cast<float>(Width) / 2) / ppu, (p.y - static_cast<float>(Height) / 2) / ppu};
}

// HandPixel counts from the piece's own lower-left corner, unlike Pivot, which counts from the
// sheet's.
engine::Vec2 VeduvezCharacterLayout::HandLocal(int index) const {
  const VeduvezIntRect& r = Pieces[index].Rect;
  const float ppu = static_cast<float>(PixelsPerUnit);
  return {(HandPixel.x - static_cast<float>(r.width) / 2) / ppu, (HandPixel.y - static_cast<float>(r.height) / 2) / ppu};
}

engine::Vec2 VeduvezCharacterLayout::StandingPosition(int index, engine::Vec2 ground) const {
  return ground + engine::Vec2(0, static_cast<float>(Height) / (2.0f * static_cast<float>(PixelsPerUnit))) + Center(index);
}

std::vector<Pixel> VeduvezCharacterLayout::SafePaint(int index) const {
  if (index < 0 || index >= static_cast<int>(Pieces.size()) || !PaintPiece) return {};
  const VeduvezIntRect& r = Pieces[index].Rect;
  std::vector<Pixel> pixels = PaintPiece(index);
  // A painter that returns the wrong amount is refused rather than read past its end.
  if (r.width < 0 || r.height < 0 || pixels.size() != static_cast<size_t>(r.width) * static_cast<size_t>(r.height))
    return {};
  return pixels;
}

// Pieces are drawn for Order values 0 to n - 1, so a piece whose Order lies outside that range
// does not appear. Parts of a rectangle beyond the sheet are clipped pixel by pixel.
std::vector<Pixel> VeduvezCharacterLayout::Portrait() const {
  std::vector<Pixel> sheet(static_cast<size_t>(std::max(Width, 0)) * static_cast<size_t>(std::max(Height, 0)));
  const int n = static_cast<int>(Pieces.size());
  for (int order = 0; order < n; ++order) {
    for (int i = 0; i < n; ++i) {
      if (Pieces[i].Order != order) continue;
      const std::vector<Pixel> pixels = SafePaint(i);
      if (pixels.empty()) continue;
      const VeduvezIntRect& r = Pieces[i].Rect;
      for (int row = 0; row < r.height; ++row) {
        const int y = r.y + row;
        if (y < 0 || y >= Height) continue;
        for (int col = 0; col < r.width; ++col) {
          const int x = r.x + col;
          if (x < 0 || x >= Width) continue;
          Pixel& dst = sheet[static_cast<size_t>(y) * Width + x];
          dst = PixelLandscape::Over(pixels[static_cast<size_t>(row) * r.width + col], dst);
        }
      }
    }
  }
  return sheet;
}
