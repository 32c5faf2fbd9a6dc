#pragma once
// Stacks the children of its object from the top down.
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLayout.h"

namespace engine {

/// Padding around the children, canvas units.
struct RectPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Vertical stack of the active child rectangles, with padding and spacing in canvas units.
class VerticalLayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  const char* TypeName() const override { return "VerticalLayoutGroup"; }

  RectPadding padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// The group sets its children's width / height from their layout sizes.
  bool childControlWidth = true;
  bool childControlHeight = true;
  /// Children take the spare room along that axis.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void CalculateLayoutInput(RectAxis axis) override;
  float MinSize(RectAxis axis) const override { return min_[static_cast<int>(axis)]; }
  float PreferredSize(RectAxis axis) const override { return preferred_[static_cast<int>(axis)]; }
  float FlexibleSize(RectAxis axis) const override { return flexible_[static_cast<int>(axis)]; }
  void SetLayout(RectAxis axis) override;

 private:
  float min_[2]{}, preferred_[2]{}, flexible_[2]{};
};

}  // namespace engine
