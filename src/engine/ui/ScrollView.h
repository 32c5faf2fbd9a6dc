#pragma once
// A scroll view: moves its content inside a viewport by dragging, the wheel or
// its scroll bars, with clamped, elastic or free movement and inertia. All
// positions are in the viewport's local canvas units.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

/// How far the content may leave the viewport's edges.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Scrolls `content` within `viewport` (its own rectangle when none is set); value-changed events carry the normalised position.
class ScrollView : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  const char* TypeName() const override { return "ScrollView"; }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  RectTransform* Content() const;
  void SetContent(RectTransform* c);
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* v);
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  /// Share of the velocity left after one second of coasting.
  float decelerationRate = 0.135f;
  /// Canvas units per wheel step.
  float scrollSensitivity = 1;
  Scrollbar* HorizontalScrollbar() const;
  Scrollbar* VerticalScrollbar() const;
  void SetHorizontalScrollbar(Scrollbar* s);
  void SetVerticalScrollbar(Scrollbar* s);

  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 v) {
    if (v.IsFinite()) velocity_ = v;
  }
  void StopMovement() { velocity_ = {}; }
  bool Dragging() const { return dragging_; }

  /// 0 shows the start (left, bottom), 1 the end (right, top), per axis.
  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }
  UiEvent<Vec2>& OnValueChanged() { return onValueChanged_; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 p);
  void SetNormalizedAxis(float v, int axis);
  void UpdateScrollbars(Vec2 offset);
  void UpdatePrevData();

  Ref<RectTransform> content_, viewport_;
  Ref<Scrollbar> hbar_, vbar_;
  int hbarListener_ = 0, vbarListener_ = 0;
  Vec2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStart_, contentStart_;
  Vec2 viewMin_, viewMax_, contentMin_, contentMax_;
  Vec2 prevViewMin_, prevViewMax_, prevContentMin_, prevContentMax_, prevPosition_;
  bool hasPrev_ = false;
  UiEvent<Vec2> onValueChanged_;
};

}  // namespace engine
