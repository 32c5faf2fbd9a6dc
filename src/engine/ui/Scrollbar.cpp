/*
 * Turns presses, drags and arrow moves into a value from 0 to 1 and shows it by anchoring the
 * handle inside its parent, the track. Input handlers end in SetValue, and Set clamps, snaps,
 * redraws and then notifies. OnBeginDrag stores the grab offset that UpdateDrag subtracts on later
 * moves. Size, direction and handle changes only redraw, since they leave the value alone.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAxis.h"

namespace engine {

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
  // Counts of 0 and 1 both leave the bar continuous, because Set snaps only above 1. Setting the
  // current value again moves it onto the new grid and notifies if that changes it.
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
  // With 5 steps the grid is 0, 0.25, 0.5, 0.75, 1, so 0.6 becomes 2.4, rounds to 2 and yields
  // 0.5.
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
  // The handle covers size_ of the track, so only the rest is travel: value 0.5 and size 0.2 give
  // anchors 0.4 to 0.6. Reversed, value 0 gives 0.8 to 1.
  float move = value_ * (1 - size_);
  Vec2 amin{0, 0}, amax{1, 1};
  float lo = Reversed() ? 1 - move - size_ : move;
  ui_axis::Set(amin, axis, lo);
  ui_axis::Set(amax, axis, lo + size_);
  h->SetAnchors(amin, amax);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* h = handle_.Get();
  RectTransform* track = h ? h->ParentRect() : nullptr;
  if (!h || !track) return;
  Vec2 local;
  if (!track->ScreenPointToLocalPoint(e.position, local)) return;
  Rect tr = track->GetRect();
  // Size minus size delta is the span between the anchors, so taking off half of it turns the
  // wanted handle centre into its low edge. On a track 200 wide with size 0.2, a pointer 100 from
  // the start gives 100 - 20 = 80, and 80 of 160 free units is 0.5.
  Vec2 corner = local - offset_ - Vec2{tr.x, tr.y} - (h->Size() - h->SizeDelta()) * 0.5f;
  int axis = Axis();
  float remaining = (axis == 0 ? tr.width : tr.height) * (1 - size_);
  // A handle that fills the track has no travel; leaving here avoids dividing by zero.
  if (!(remaining > 0)) return;
  float t = mathf::Clamp01(ui_axis::Get(corner, axis) / remaining);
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
  float towards = ui_axis::Get(local, axis) < 0 ? -1.0f : 1.0f;
  if (Reversed()) towards = -towards;
  SetValue(value_ + towards * std::max(size_, 0.1f));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  offset_ = {};
  RectTransform* h = handle_.Get();
  Vec2 local;
  // Measured at the press position, not the current one, so the handle keeps the point where it
  // was grabbed.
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
  // A neighbour in the pressed direction takes precedence over changing the value; the bar moves
  // only when navigation has nowhere to go.
  if (!along || next) {
    Selectable::OnMove(e);
    return;
  }
  bool up = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  SetValue(value_ + (up ? step : -step) * sign);
  e.Use();
}

}  // namespace engine
