#pragma once
// Base of every control: interactable switch, selection states with an
// optional colour-tint transition on a target graphic, and keyboard navigation
// (none, horizontal, vertical, automatic, explicit neighbours).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// The look states of a control.
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
/// How a control shows its state: not at all, or by tinting its target graphic.
enum class SelectableTransition { None, ColorTint };

/// Tints per state (multiplied by the multiplier) and the cross-fade time in seconds.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

/// How arrow keys leave a control.
enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

class Selectable;

/// Navigation settings; the explicit neighbours are used in Explicit mode (empty: nowhere).
struct Navigation {
  NavigationMode mode = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;
};

/// A control that can be interacted with, selected and navigated to.
class Selectable : public Component,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler {
 public:
  const char* TypeName() const override { return "Selectable"; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  /// Interactable and allowed by every canvas group above.
  bool IsInteractable() const;

  SelectableTransition Transition() const { return transition_; }
  void SetTransition(SelectableTransition t);
  const ColorBlock& Colors() const { return colors_; }
  void SetColors(const ColorBlock& c);
  /// The graphic the tint acts on (and the hit area callers usually give it).
  Graphic* TargetGraphic() const { return target_.Get(); }
  void SetTargetGraphic(Graphic* g);
  const engine::Navigation& GetNavigation() const { return navigation_; }
  void SetNavigation(const engine::Navigation& n) { navigation_ = n; }
  void SetNavigationMode(NavigationMode m) { navigation_.mode = m; }

  SelectionState CurrentSelectionState() const;
  /// Makes this the event system's selection.
  void Select();
  bool IsPointerInside() const { return pointerInside_; }
  bool IsPointerDown() const { return pointerDown_; }
  bool HasSelection() const { return hasSelection_; }

  /// The neighbour in a direction (world vector), by the navigation settings.
  Selectable* FindSelectable(Vec2 direction) const;
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;

  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnMove(AxisEventData& e) override;

 protected:
  /// The state hook: runs on every state change (instant at enable and when cleared).
  /// The default tints the target graphic; subclasses may repaint instead.
  virtual void DoStateTransition(SelectionState state, bool instant);
  /// Re-evaluates the state and transitions when it changed.
  void EvaluateAndTransition(bool instant = false);
  void Navigate(AxisEventData& e, Selectable* target);

 private:
  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_;
  engine::Navigation navigation_;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
  SelectionState shown_ = SelectionState::Normal;
  bool shownValid_ = false;
};

}  // namespace engine
