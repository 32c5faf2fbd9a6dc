#pragma once
// The one layout builder of the fighter rosters: each fighter's skeleton is the
// default person's, moved right by a margin, given a bigger head, widened or
// replaced piece by piece and magnified by the roster's scale. The joints stay
// where the default person has them, so every roster moves alike.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"

/// Where a piece's drawing origin (its standard rect's lower-left corner) lies inside its actual rect, design units.
struct VeduvezSkinOffset {
  int x = 0, y = 0;
  constexpr bool operator==(const VeduvezSkinOffset&) const = default;
};

/// What a roster says about its fighters' skeletons; design units unless told otherwise.
struct VeduvezSkinLayoutSpec {
  int Scale = 2;    ///< sheet pixels per design unit
  int Margin = 12;  ///< how far every piece moves right
  VeduvezIntRect Head{4, 188, 80, 68};
  int Width = 176, Height = 512, PixelsPerUnit = 96;  ///< the sheet, pixels
  engine::Vec2 HandPixel{16, 12};
  /// A replacement rect per piece; its offset keeps the standard origin where it was.
  std::array<std::optional<VeduvezIntRect>, 13> Overrides{};
  /// Room added on both sides of a piece (offset (p, 0)), and a sideways move of it.
  std::array<int, 13> Padding{};
  std::array<int, 13> Shift{};  ///< the joint moves with the piece
  std::array<int, 13> Grow{};   ///< extra height, upward
  float MassScale = 1, TorqueScale = 1;
  /// A name for the head piece other than the default's.
  std::string HeadName;
  /// Whole tables of sheet rects and pivots for skeletons that are not derived.
  std::optional<std::array<VeduvezIntRect, 13>> Rects;
  std::optional<std::array<std::array<int, 2>, 13>> Pivots;
};

/// Paints piece `index` into a fresh array of rect's size; the offset is the piece's.
using VeduvezSkinPiecePainter =
    std::function<std::vector<Pixel>(const VeduvezIntRect& rect, VeduvezSkinOffset offset, int index)>;

/// An id no roster table knows: carries the roster's message and the argument's name.
class VeduvezSkinError : public std::invalid_argument {
 public:
  explicit VeduvezSkinError(const std::string& message) : std::invalid_argument(message) {}
  const char* Argument() const { return "id"; }
};

namespace VeduvezSkinLayout {

using LayoutPtr = std::shared_ptr<const VeduvezCharacterLayout>;

/// A fighter's layout from the default person's skeleton.
LayoutPtr Build(const VeduvezSkinLayoutSpec& spec, VeduvezSkinPiecePainter paint);

/// The design rects and offsets Build gives (for painters and tests).
VeduvezIntRect DesignRect(const VeduvezSkinLayoutSpec& spec, int index);
VeduvezSkinOffset Offset(const VeduvezSkinLayoutSpec& spec, int index);

/// Every fighter of a roster, built in style order: spec(style) and paint(rect, offset, index, style).
std::vector<LayoutPtr> BuildRoster(int count, const std::function<VeduvezSkinLayoutSpec(int style)>& spec,
                                   const std::function<std::vector<Pixel>(const VeduvezIntRect&, VeduvezSkinOffset,
                                                                          int index, int style)>& paint);

/// What a piece index is drawn as: both copies of a limb share one routine.
enum class Part { Head, Chest, Hips, UpperArm, Forearm, Thigh, Shin, Foot };
constexpr Part PartOf(int index) {
  switch (index) {
    case 0: return Part::Head;
    case 1: return Part::Chest;
    case 2: return Part::Hips;
    case 3: case 5: return Part::UpperArm;
    case 4: case 6: return Part::Forearm;
    case 7: case 10: return Part::Thigh;
    case 8: case 11: return Part::Shin;
    default: return Part::Foot;
  }
}

/// The layout of `id` in a roster's table, compared exactly in order; `fallback` (or the error) otherwise.
const LayoutPtr& Lookup(const std::vector<std::pair<const char*, const LayoutPtr*>>& table, const std::string& id,
                        const char* unknownMessage, const LayoutPtr* fallback = nullptr);

/// A far piece's darkening: each channel of every pixel with alpha times its factor, truncated.
void Recede(std::vector<Pixel>& pixels, float r, float g, float b);

/// The layout portrait composited over a backdrop (cape, mantle) painted at `at` on the sheet.
std::vector<Pixel> PortraitOver(const VeduvezCharacterLayout& layout, const std::vector<Pixel>& backdrop,
                                const VeduvezIntRect& at);

/// True for the far pieces that recede: 3, 4, 7, 8 and 9.
constexpr bool IsFar(int index) { return index == 3 || index == 4 || index == 7 || index == 8 || index == 9; }

}  // namespace VeduvezSkinLayout
