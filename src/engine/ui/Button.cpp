#include "engine/ui/Button.h"

#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

namespace {
Task FlashBack(Button* b, float seconds, std::function<void()> restore) {
  co_await WaitRealSeconds(seconds);
  restore();
}
}  // namespace

void Button::OnSubmit(BaseEventData& e) {
  Press();
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  // Show the press for one fade, then go back to whatever state holds by then.
  DoStateTransition(SelectionState::Pressed, false);
  StartTask(FlashBack(this, Colors().fadeDuration, [this] { DoStateTransition(CurrentSelectionState(), false); }));
  e.Use();
}

}  // namespace engine
