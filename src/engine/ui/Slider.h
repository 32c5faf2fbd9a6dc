#pragma once
// A slider between a minimum and a maximum, with a fill and a handle that
// follow the value, dragged by the pointer or stepped by arrow keys.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// Which way a slider or scroll bar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value slider; value-changed events carry the new value.
class Slider : public Selectable, public DragHandler, public InitializePotentialDragHandler {
 public:
  const char* TypeName() const override { return "Slider"; }
  void OnEnable() override;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool on);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { Set(min_ + (max_ - min_) * mathf::Clamp01(t), true); }
  /// The fill grows from the start edge to the value (its anchors are set).
  RectTransform* FillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* r);
  /// The handle sits at the value (its anchors are set); its parent is the drag area.
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* r);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnMove(AxisEventData& e) override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int Axis() const;
  bool Reversed() const;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<RectTransform> fill_, handle_;
  Vec2 offset_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
