#pragma once
// A screen-space overlay canvas: the root of a UI tree drawn over the world.
// Its rectangle covers the screen in canvas units (screen pixels divided by the
// scale factor); canvases draw in ascending sorting order, later ones on top.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/OverlayDrawer.h"

namespace engine {

class Graphic;
class RectTransform;

/// One graphic of a canvas as it is drawn this frame: its world map, clip and group alpha.
struct CanvasItem {
  Graphic* graphic = nullptr;
  Affine2 world;
  bool clipped = false;
  engine::Rect clip;  ///< screen pixels, y up
  float alpha = 1;
};

/// Overlay canvas; a nested canvas draws with its parent unless it overrides sorting.
class Canvas final : public Component, public OverlayDrawer {
 public:
  const char* TypeName() const override { return "Canvas"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// A nested canvas with its own sorting order, drawn separately from its parent.
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  /// Snap vertices to whole screen pixels.
  bool PixelPerfect() const { return pixelPerfect_; }
  void SetPixelPerfect(bool on) { pixelPerfect_ = on; }
  /// Screen pixels per canvas unit; set by a scaler when there is one (root canvases only).
  float ScaleFactor() const;
  void SetScaleFactor(float s);

  /// A canvas with no canvas above it.
  bool IsRootCanvas() const;
  /// The canvas this one draws with: itself when root or sorting on its own, else its parent's.
  Canvas* DrawingCanvas();
  /// The root canvas above (or this).
  Canvas* RootCanvas();
  RectTransform* GetRectTransform() const;

  /// The graphics this canvas draws, back to front (nested canvases that sort on their own excluded).
  void Collect(std::vector<CanvasItem>& out);
  /// The graphics of Collect in the same order, without their maps, clips and alphas (hit tests).
  void CollectGraphics(std::vector<Graphic*>& out);
  int OverlayOrder() const override;
  void DrawOverlay(DrawList& list) override;

  /// Lays out every canvas now: screen size, scalers, rectangles, layout groups.
  static void ForceUpdateCanvases();

  /// Used by the UI module: sizes the root rectangle for the screen.
  void UpdateRoot(float screenWidth, float screenHeight);

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  bool pixelPerfect_ = false;
  float scaleFactor_ = 1;
  bool registered_ = false;
  std::vector<CanvasItem> items_;
};

}  // namespace engine
