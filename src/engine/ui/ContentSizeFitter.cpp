/*
 * Resizes the object's own rectangle along one axis to its minimum or preferred layout size, and
 * leaves an unconstrained axis alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(RectAxis axis) {
  FitMode m = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
  if (m == FitMode::Unconstrained) return;
  RectTransform* rt = Owner().GetComponent<RectTransform>();
  if (!rt) return;
  float size = m == FitMode::MinSize ? LayoutRebuilder::GetMinSize(*rt, axis) : LayoutRebuilder::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace engine
