#pragma once
// Turns the look of a destroyed vehicle into cut-out fragments: Capture paints
// the vehicle's sprite renderers into one canvas laid in the chassis frame, Cut
// splits it into warped cells around the kind's anchor points (halving large
// cells along wavy lines), Paint copies one piece into its own scorched image
// and Outline traces that image into a collider polygon. Every operation that
// touches many pixels is a step task doing at most Batch pixels per advance, so
// the caller can spread a breakup over frames under a real-time budget.
// Frame space: world units at the chassis's position and rotation at capture
// time, unit scale. Canvas pixels: row 0 at the bottom, index y * Width + x.
#include <climits>
#include <memory>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/StepTask.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class Texture;
}
class VeduvezVehicleProfile;

/// What one step of wreck work yields: a plain slice, or a request to be advanced again only next frame.
enum class VeduvezWreckYield { Slice, NextFrame };
/// A resumable piece of wreck work, advanced by hand.
using VeduvezWreckTask = engine::StepTask<VeduvezWreckYield>;

/// The static toolkit of wreck capture, cutting, painting and outlining.
class VeduvezWreckGeometry {
 public:
  /// Pixels (or lattice steps, or texels of one row) handled per step at most.
  static constexpr int Batch = 256;

  /// The captured vehicle.
  struct Canvas {
    std::vector<Pixel> Pixels;  ///< Width x Height, all clear when allocated
    int Width = 0, Height = 0;
    float Density = 1;          ///< canvas pixels per world unit
    engine::Vec2 Origin;        ///< frame position of the bottom-left corner
    engine::Affine2 HullToFrame, FrameToHull;
  };
  /// One connected set of canvas pixels.
  struct Piece {
    std::vector<int> Pixels;  ///< in flood-fill order
    int Left = INT_MAX, Bottom = INT_MAX, Right = 0, Top = 0;
    void Add(int index, int width);
  };
  /// The result of one breakup.
  struct Build {
    std::unique_ptr<VeduvezWreckGeometry::Canvas> Canvas;
    std::vector<Piece> Pieces;
  };
  /// One fragment picture.
  struct Image {
    std::vector<Pixel> Pixels;  ///< with a one-pixel clear border, row 0 at the bottom
    int Width = 0, Height = 0;
    engine::Vec2 Center;                ///< frame position of the image's centre
    std::vector<engine::Vec2> Outline;  ///< counter-clockwise, world units about Center; empty when none
  };
  /// One captured sprite.
  struct Source {
    std::shared_ptr<engine::Texture> Texture;  // every engine texture is RGBA8, read in place
    int Width = 0, Height = 0;
    engine::Affine2 FromFrame;  ///< frame space to the renderer's local space
    engine::Rect Rect;          ///< the sprite's rectangle in texels
    engine::Vec2 Pivot;         ///< texels from the rectangle's corner
    engine::Vec2 Low, High;     ///< bounding box in frame space
    float Density = 1;          ///< the sprite's pixels per unit
    engine::Color Tint;
    bool FlipX = false, FlipY = false;
  };

  /// Paints the renderers into a new canvas in build (none when there is nothing to paint).
  static VeduvezWreckTask Capture(std::vector<engine::Ref<engine::SpriteRenderer>> renderers,
                                  engine::Ref<engine::SceneObject> hull, float density, std::shared_ptr<Build> build);
  /// Cuts build's canvas into pieces, largest first; the same canvas, kind and seed give the same pieces.
  static VeduvezWreckTask Cut(std::shared_ptr<Build> build, const VeduvezVehicleProfile* profile, int seed);
  /// Fills image with piece `index` of build, scorched; traces its outline when physics is set.
  static VeduvezWreckTask Paint(std::shared_ptr<Build> build, int index, std::shared_ptr<Image> image, bool physics);
  /// Traces image's outline into image->Outline.
  static VeduvezWreckTask Outline(std::shared_ptr<Image> image, float density);

  /// Blends one run [left, right) of canvas row y from a source.
  static void BlendBatch(const Source& source, Canvas& canvas, int y, int left, int right);
  /// The cut sites of a kind as fractions of its visible rectangle; a fresh list each call.
  static std::vector<engine::Vec2> Anchors(const VeduvezVehicleProfile& profile);
  static bool Solid(const Image& image, int x, int y);
  /// The lattice edge leaving corner (x, y) in direction 0 right, 1 up, 2 left, 3 down has solid on its left.
  static bool Boundary(const Image& image, int x, int y, int direction);
  /// Flood-fill steps: queue a neighbour that carries `label` and unlabel it.
  static void Visit(int index, int label, std::vector<int>& labels, std::vector<int>& queue);
  static void VisitNeighbours(int index, int label, std::vector<int>& labels, int width, std::vector<int>& queue);

 private:
  static VeduvezWreckTask Split(Piece piece, std::shared_ptr<Build> build, float limit, std::vector<int>* labels,
                                std::vector<int>* queue, int depth);
};
