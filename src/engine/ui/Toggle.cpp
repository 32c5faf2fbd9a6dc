/*
 * Keeps an on/off state and fades the check graphic to match. Clicks and submits both go through
 * Set, which updates the state, then the graphic, then the listeners.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowCheck(true);
}

void Toggle::SetCheckGraphic(Graphic* g) {
  graphic_.Reset(g);
  ShowCheck(true);
}

void Toggle::Set(bool on, bool notify) {
  // An unchanged value stops here, so a listener that sets the same value again does not recurse.
  if (isOn_ == on) return;
  isOn_ = on;
  ShowCheck(toggleTransition == ToggleTransition::None);
  if (notify) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowCheck(bool instant) {
  if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
  e.Use();
}

}  // namespace engine
