#pragma once
// A character as data: its sprite sheet, scale and the tree of pieces it is cut
// into, with the painter of each piece. Shared read-only by every person of the
// character and by the catalog.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// Whole-pixel rectangle on a sheet: lower-left corner and size, y upwards.
struct VeduvezIntRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const VeduvezIntRect&) const = default;
};

/// Skeleton and sprite sheet of a character; sheet pixels, y upwards from the feet.
class VeduvezCharacterLayout {
 public:
  /// One piece of the skeleton; angles in degrees in the sheet's convention.
  struct Piece {
    Piece(std::string name, int x, int y, int w, int h, int parent, int px, int py, float mass, float min, float max,
          float torque, int order, bool fixedJoint = false);
    std::string Name;
    VeduvezIntRect Rect;
    int Parent;  ///< -1 for the root
    int Order;   ///< 0 is drawn first; the piece's sorting order is Order * 4
    engine::Vec2 Pivot;  ///< joint point to the parent, whole sheet pixels
    float Mass;
    float Min, Max;  ///< the hinge gets lower -Max and upper -Min
    float Torque;    ///< hinge motor limit
    bool Fixed;      ///< welded instead of hinged
  };
  /// Paints piece `index`: exactly Rect.width x Rect.height pixels, row 0 at the bottom.
  using Painter = std::function<std::vector<Pixel>(int index)>;

  static constexpr int FarHand = 4;
  static constexpr int NearHand = 6;

  VeduvezCharacterLayout(int width, int height, int pixelsPerUnit, std::vector<Piece> pieces, Painter paint,
                         engine::Vec2 handPixel = {8, 6});

  /// The default person's 13-piece layout, built on first use (defined with its art in art/person).
  static const std::shared_ptr<const VeduvezCharacterLayout>& VonnelPerson();

  const int Width;
  const int Height;
  const int PixelsPerUnit;
  const std::vector<Piece> Pieces;
  const Painter PaintPiece;
  const engine::Vec2 HandPixel;
  const float TotalMass;

  /// The sheet in world units.
  engine::Vec2 Size() const;
  /// Centre of piece `index` relative to the sheet centre, world units.
  engine::Vec2 Center(int index) const;
  /// Joint point of piece `index` relative to the sheet centre, world units.
  engine::Vec2 LocalPivot(int index) const;
  /// The hand point relative to the centre of piece `index` (meant for the forearms).
  engine::Vec2 HandLocal(int index) const;
  /// Where piece `index` stands when the sheet's bottom edge rests on `ground`.
  engine::Vec2 StandingPosition(int index, engine::Vec2 ground) const;
  /// The whole figure: pieces composited in draw order (index order within one order).
  std::vector<Pixel> Portrait() const;
  /// Painted pixels of one piece, refused (empty) when the painter's array has the wrong length.
  std::vector<Pixel> SafePaint(int index) const;
};
