#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes
// (canvas units), controllers (layout groups, size fitters) set rectangles from
// them. A rebuild runs widths first, then heights, since wrapped text needs
// its width before it knows its height.
#include "engine/ui/RectTransform.h"

namespace engine {

/// Something that reports layout sizes for its object (text, layout groups).
class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  /// Called children first before sizes along the axis are read.
  virtual void CalculateLayoutInput(RectAxis axis) {}
  virtual float MinSize(RectAxis axis) const { return 0; }
  virtual float PreferredSize(RectAxis axis) const = 0;
  virtual float FlexibleSize(RectAxis axis) const { return 0; }
};

/// Something that sets rectangles from layout sizes (groups set their children, fitters themselves).
class LayoutController {
 public:
  LayoutController() { ++live_; }
  LayoutController(const LayoutController&) { ++live_; }
  LayoutController& operator=(const LayoutController&) = default;
  virtual ~LayoutController() { --live_; }
  /// Controllers in existence, in any state: with none, a layout pass has nothing to find.
  static int LiveCount() { return live_; }
  virtual void SetLayout(RectAxis axis) = 0;
  /// Fitters size their own object before groups place its children.
  virtual bool ControlsSelf() const { return false; }

 private:
  static inline int live_ = 0;
};

/// Layout queries and rebuilds.
class LayoutRebuilder {
 public:
  /// Largest value reported by the active sources on the object (0 without any).
  static float GetMinSize(const RectTransform& rt, RectAxis axis);
  static float GetPreferredSize(const RectTransform& rt, RectAxis axis);
  static float GetFlexibleSize(const RectTransform& rt, RectAxis axis);
  /// Lays out `root` and everything below it now.
  static void ForceRebuildLayoutImmediate(RectTransform& root);
  /// Rebuilds each top-most subtree below `root` that holds a controller (the frame's pass).
  static void RebuildControllersBelow(RectTransform& root);
};

}  // namespace engine
