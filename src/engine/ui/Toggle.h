#pragma once
// An on/off switch with a check graphic shown while on.
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// How the check graphic appears: at once, or fading in 0.1 s.
enum class ToggleTransition { None, Fade };

/// A check box or switch; value-changed events carry the new state.
class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  const char* TypeName() const override { return "Toggle"; }
  void OnEnable() override;

  bool IsOn() const { return isOn_; }
  /// Sets the state and raises the value-changed event when it changed.
  void SetIsOn(bool on) { Set(on, true); }
  /// Sets the state without raising the event.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* CheckGraphic() const { return graphic_.Get(); }
  void SetCheckGraphic(Graphic* g);
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  void Set(bool on, bool notify);
  void ShowCheck(bool instant);
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  UiEvent<bool> onValueChanged_;
};

}  // namespace engine
