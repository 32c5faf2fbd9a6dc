#pragma once
// Sizes its own rectangle to the layout sizes of its object.
#include "engine/core/Component.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

/// How a fitter sizes one axis.
enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sets its rectangle's width and/or height to the minimum or preferred layout size of the object.
class ContentSizeFitter : public Component, public LayoutController {
 public:
  const char* TypeName() const override { return "ContentSizeFitter"; }
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void SetLayout(RectAxis axis) override;
  bool ControlsSelf() const override { return true; }
};

}  // namespace engine
