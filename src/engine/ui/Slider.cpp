#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {
float At(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAt(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }

// The rectangle a control's handle travels in: the handle's parent.
RectTransform* Container(RectTransform* handle) { return handle ? handle->ParentRect() : nullptr; }
}  // namespace

void Slider::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = min;
  max_ = max;
  Set(value_, true);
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
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (whole_) v = std::nearbyint(v);
  return v;
}

float Slider::NormalizedValue() const {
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
    if (Reversed())
      SetAt(amin, axis, 1 - t);
    else
      SetAt(amax, axis, t);
    f->SetAnchors(amin, amax);
  }
  if (RectTransform* h = handle_.Get()) {
    Vec2 amin{0, 0}, amax{1, 1};
    float p = Reversed() ? 1 - t : t;
    SetAt(amin, axis, p);
    SetAt(amax, axis, p);
    h->SetAnchors(amin, amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  RectTransform* area = Container(handle_.Get());
  if (!area) area = Container(fill_.Get());
  if (!area) return;
  Vec2 local;
  if (!area->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = area->GetRect();
  int axis = Axis();
  float size = axis == 0 ? r.width : r.height;
  if (!(size > 0)) return;
  float pos = At(local, axis) - (axis == 0 ? r.x : r.y) - At(offset_, axis);
  float t = mathf::Clamp01(pos / size);
  SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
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
  float step = whole_ ? 1.0f : (max_ - min_) * 0.1f;
  int axis = Axis();
  bool rev = Reversed();
  switch (e.moveDir) {
    case MoveDirection::Left:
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

// Scroll bar.

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

int Scrollbar::Axis() const {
  return (direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft) ? 0 : 1;
}
bool Scrollbar::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

void Scrollbar::SetSize(float s) {
  if (!std::isfinite(s)) return;
  size_ = mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  steps_ = std::max(0, n);
  Set(value_, true);
}

void Scrollbar::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* r) {
  handle_.Reset(r);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  if (!std::isfinite(v)) return;
  v = mathf::Clamp01(v);
  if (steps_ > 1) v = std::nearbyint(v * (steps_ - 1)) / (steps_ - 1);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_.Get();
  if (!h) return;
  int axis = Axis();
  float move = value_ * (1 - size_);
  Vec2 amin{0, 0}, amax{1, 1};
  float lo = Reversed() ? 1 - move - size_ : move;
  SetAt(amin, axis, lo);
  SetAt(amax, axis, lo + size_);
  h->SetAnchors(amin, amax);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* h = handle_.Get();
  RectTransform* track = Container(h);
  if (!h || !track) return;
  Vec2 local;
  if (!track->ScreenPointToLocalPoint(e.position, local)) return;
  Rect tr = track->GetRect();
  Vec2 corner = local - offset_ - Vec2{tr.x, tr.y} - (h->Size() - h->SizeDelta()) * 0.5f;
  int axis = Axis();
  float remaining = (axis == 0 ? tr.width : tr.height) * (1 - size_);
  if (!(remaining > 0)) return;
  float t = mathf::Clamp01(At(corner, axis) / remaining);
  SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  Selectable::OnPointerDown(e);
  RectTransform* h = handle_.Get();
  if (!h || h->ContainsScreenPoint(e.position)) return;
  // A press on the track pages one handle length towards the pointer.
  Vec2 local;
  if (!h->ScreenPointToLocalPoint(e.position, local)) return;
  int axis = Axis();
  float towards = At(local, axis) < 0 ? -1.0f : 1.0f;
  if (Reversed()) towards = -towards;
  SetValue(value_ + towards * std::max(size_, 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  offset_ = {};
  RectTransform* h = handle_.Get();
  Vec2 local;
  if (h && h->ContainsScreenPoint(e.pressPosition) && h->ScreenPointToLocalPoint(e.pressPosition, local))
    offset_ = local - h->GetRect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  UpdateDrag(e);
}

void Scrollbar::OnMove(AxisEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  float step = steps_ > 1 ? 1.0f / (steps_ - 1) : 0.1f;
  int axis = Axis();
  float sign = Reversed() ? -1.0f : 1.0f;
  bool along = (axis == 0 && (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)) ||
               (axis == 1 && (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down));
  Selectable* next = nullptr;
  switch (e.moveDir) {
    case MoveDirection::Left: next = FindSelectableOnLeft(); break;
    case MoveDirection::Right: next = FindSelectableOnRight(); break;
    case MoveDirection::Up: next = FindSelectableOnUp(); break;
    case MoveDirection::Down: next = FindSelectableOnDown(); break;
    case MoveDirection::None: break;
  }
  if (!along || next) {
    Selectable::OnMove(e);
    return;
  }
  bool up = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  SetValue(value_ + (up ? step : -step) * sign);
  e.Use();
}

}  // namespace engine
