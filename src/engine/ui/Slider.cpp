/*
 * Maps a value between two limits to a fill and a handle placed by anchors, and maps pointer and
 * arrow input back to a value. Changes go through Set, which clamps, redraws and then optionally
 * notifies. A press stores the grab offset in offset_, which UpdateDrag subtracts for as long as
 * the drag lasts.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAxis.h"

namespace engine {

namespace {
// The rectangle a control's handle travels in: the handle's parent.
RectTransform* Container(RectTransform* handle) { return handle ? handle->ParentRect() : nullptr; }
}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a value set up beforehand into range without notifying. Set returns early when nothing
  // changes, hence the separate redraw.
  Set(value_, false);
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = min;
  max_ = max;
  Set(value_, true);
  // The value may stay while its place moves: 5 sits at 0.5 in 0 to 10 but at 0.25 in 0 to 20.
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  whole_ = on;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
  fill_.Reset(r);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
  handle_.Reset(r);
  UpdateVisuals();
}

int Slider::Axis() const {
  return (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft) ? 0 : 1;
}
bool Slider::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

float Slider::ClampValue(float v) const {
  // Sorting the limits allows a descending range, where min_ is the larger one.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (whole_) v = std::nearbyint(v);
  return v;
}

float Slider::NormalizedValue() const {
  // Equal limits would divide by zero, so the slider shows its start.
  if (mathf::Approximately(min_, max_)) return 0;
  return mathf::InverseLerp(min_, max_, value_);
}

void Slider::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  v = ClampValue(v);
  if (value_ == v) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
  int axis = Axis();
  float t = NormalizedValue();
  if (RectTransform* f = fill_.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    // The fill grows from the starting end, while the handle's two anchors meet at one point. At t
    // = 0.3 reversed, the fill spans 0.7 to 1 and the handle sits at 0.7.
    if (Reversed())
      ui_axis::Set(amin, axis, 1 - t);
    else
      ui_axis::Set(amax, axis, t);
    f->SetAnchors(amin, amax);
  }
  if (RectTransform* h = handle_.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float p = Reversed() ? 1 - t : t;
    ui_axis::Set(amin, axis, p);
    ui_axis::Set(amax, axis, p);
    h->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The handle's parent defines the travel; a slider without a handle uses the fill's parent.
  RectTransform* area = Container(handle_.Get());
  if (!area) area = Container(fill_.Get());
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = area->GetRect();
  int axis = Axis();
  float size = axis == 0 ? r.width : r.height;
  if (!(size > 0)) return;
  // Subtracting the rectangle's origin measures from its low edge: with x = -100, width 200 and no
  // offset, local 20 gives 120 / 200 = 0.6.
  float pos = ui_axis::Get(local, axis) - (axis == 0 ? r.x : r.y) - ui_axis::Get(offset_, axis);
  float t = mathf::Clamp01(pos / size);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  // Cleared on each press, so one beside the handle jumps to the pointer and the drag goes on
  // without an offset from an earlier grab.
  offset_ = {};
  RectTransform* h = handle_.Get();
  Vec2 local;
  if (h && h->ContainsScreenPoint(e.position) && h->ScreenPointToLocalPoint(e.position, local)) {
    // Grabbing the handle keeps it under the pointer where it was taken.
    offset_ = local - h->GetRect().center();
  } else {
    UpdateDrag(e);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Slider::OnMove(AxisEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  // In a descending range the step is negative, so adding it still moves towards max_.
  float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
  int axis = Axis();
  bool rev = Reversed();
  switch (e.moveDir) {
    case MoveDirection::Left:
      // The value changes only along the slider's axis and with no neighbour on that side;
      // otherwise the key navigates.
      if (axis == 0 && !FindSelectableOnLeft()) {
        SetValue(rev ? value_ + step : value_ - step);
        e.Use();
      } else {
        Selectable::OnMove(e);
      }
      break;
    case MoveDirection::Right:
      if (axis == 0 && !FindSelectableOnRight()) {
        SetValue(rev ? value_ - step : value_ + step);
        e.Use();
      } else {
        Selectable::OnMove(e);
      }
      break;
    case MoveDirection::Up:
      if (axis == 1 && !FindSelectableOnUp()) {
        SetValue(rev ? value_ - step : value_ + step);
        e.Use();
      } else {
        Selectable::OnMove(e);
      }
      break;
    case MoveDirection::Down:
      if (axis == 1 && !FindSelectableOnDown()) {
        SetValue(rev ? value_ + step : value_ - step);
        e.Use();
      } else {
        Selectable::OnMove(e);
      }
      break;
    case MoveDirection::None: break;
  }
}

}  // namespace engine
