#pragma once
// A push button: a click event on pointer click or submit (Enter).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// Push button; clicks only while interactable.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  const char* TypeName() const override { return "Button"; }
  UiEvent<>& OnClick() { return onClick_; }
  /// Clicks as if pressed (when active and interactable).
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine
