/*
 * Measures and places the active child rectangles as a top-down stack. CalculateLayoutInput sums
 * the children along the vertical axis, takes the largest along the horizontal one, and stores the
 * totals that the size getters return. SetLayout reads the children's sizes afresh and writes
 * their anchors, sizes and positions.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Inactive children take neither room nor spacing. Measuring and placing must use the same list,
// or the measured size would not fit the placed stack.
std::vector<RectTransform*> LayoutChildren(const SceneObject& o) {
  std::vector<RectTransform*> out;
  for (SceneObject* c : o.Children())
    if (c->ActiveInHierarchy())
      if (RectTransform* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}
}  // namespace

void VerticalLayoutGroup::CalculateLayoutInput(RectAxis axis) {
  int a = static_cast<int>(axis);
  auto children = LayoutChildren(Owner());
  bool control = axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
  bool expand = axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  float pad = axis == RectAxis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
  float tmin = 0, tpref = 0, tflex = 0;
  for (RectTransform* c : children) {
    float mn, pf, fx;
    if (control) {
      mn = LayoutRebuilder::GetMinSize(*c, axis);
      pf = LayoutRebuilder::GetPreferredSize(*c, axis);
      fx = LayoutRebuilder::GetFlexibleSize(*c, axis);
    } else {
      mn = pf = axis == RectAxis::Horizontal ? c->Size().x : c->Size().y;
      fx = 0;
    }
    if (expand) fx = std::max(fx, 1.0f);
    if (axis == RectAxis::Horizontal) {
      tmin = std::max(tmin, mn);
      tpref = std::max(tpref, pf);
      tflex = std::max(tflex, fx);
    } else {
      tmin += mn;
      tpref += pf;
      tflex += fx;
    }
  }
  if (axis == RectAxis::Vertical && children.size() > 1) {
    // Gaps lie between children, so three children with spacing 10 add 20.
    tmin += spacing * (children.size() - 1);
    tpref += spacing * (children.size() - 1);
  }
  min_[a] = tmin + pad;
  preferred_[a] = std::max(tpref, tmin) + pad;
  flexible_[a] = tflex;
}

void VerticalLayoutGroup::SetLayout(RectAxis axis) {
  RectTransform* self = Owner().GetComponent<RectTransform>();
  if (!self) return;
  auto children = LayoutChildren(Owner());
  // The enum value is read as a grid of three columns: value 5 gives col 2 and row 1, which become
  // the factors 1.0 and 0.5 below.
  int col = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
  // Places a child along an axis: `pos` from the top-left inner edge, downwards for the vertical axis.
  auto place = [](RectTransform* c, RectAxis ax, float pos, float size) {
    Vec2 amin = c->AnchorMin(), amax = c->AnchorMax(), ap = c->AnchoredPosition(), sd = c->SizeDelta();
    Vec2 pv = c->Pivot();
    if (ax == RectAxis::Horizontal) {
      amin.x = amax.x = 0;
      sd.x = size;
      ap.x = pos + size * pv.x;
    } else {
      amin.y = amax.y = 1;
      sd.y = size;
      // The child hangs from the parent's top edge with y up, and its position refers to its
      // pivot: pos 10, size 40 and pivot y 0.5 give -30.
      ap.y = -pos - size * (1 - pv.y);
    }
    c->SetAnchors(amin, amax);
    c->SetSizeDelta(sd);
    c->SetAnchoredPosition(ap);
  };
  if (axis == RectAxis::Horizontal) {
    float inner = self->Size().x - padding.left - padding.right;
    for (RectTransform* c : children) {
      float size = c->Size().x;
      if (childControlWidth) {
        float mn = LayoutRebuilder::GetMinSize(*c, axis), pf = LayoutRebuilder::GetPreferredSize(*c, axis);
        float fx = LayoutRebuilder::GetFlexibleSize(*c, axis);
        if (childForceExpandWidth) fx = std::max(fx, 1.0f);
        // A flexible child fills the inner width, others stop at their preferred width, and
        // neither goes below the minimum: inner 200, minimum 50 and preferred 120 give 120 without
        // flex and 200 with it.
        size = std::clamp(inner, mn, fx > 0 ? std::max(mn, inner) : std::max(mn, pf));
      }
      float start = padding.left + (inner - size) * (col * 0.5f);
      place(c, axis, start, size);
    }
    return;
  }
  float inner = self->Size().y - padding.top - padding.bottom;
  std::vector<float> sizes, flex;
  float total = 0, totalFlex = 0;
  for (RectTransform* c : children) {
    float pf = childControlHeight ? LayoutRebuilder::GetPreferredSize(*c, axis) : c->Size().y;
    float fx = childControlHeight ? LayoutRebuilder::GetFlexibleSize(*c, axis) : 0.0f;
    if (childForceExpandHeight) fx = std::max(fx, 1.0f);
    sizes.push_back(pf);
    flex.push_back(fx);
    total += pf;
    totalFlex += fx;
  }
  if (children.size() > 1) total += spacing * (children.size() - 1);
  float spare = inner - total;
  float pos = padding.top;
  // With no flexible child, spare height shifts the whole stack by its alignment; an overfull
  // stack starts at the top padding.
  if (spare > 0 && totalFlex <= 0) pos += spare * (row * 0.5f);
  for (size_t i = 0; i < children.size(); ++i) {
    float size = sizes[i];
    // Spare height is shared by flex weight: 60 spare with weights 1 and 2 adds 20 and 40.
    if (spare > 0 && totalFlex > 0 && childControlHeight) size += spare * flex[i] / totalFlex;
    place(children[i], axis, pos, size);
    pos += size + spacing;
  }
}

}  // namespace engine
