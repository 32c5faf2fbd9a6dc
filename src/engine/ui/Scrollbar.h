#pragma once
// A scroll bar: a handle of relative size `size` that travels along its track.
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A scroll bar with value 0..1 and handle size 0..1; value-changed events carry the value.
class Scrollbar : public Selectable,
                  public BeginDragHandler,
                  public DragHandler,
                  public InitializePotentialDragHandler {
 public:
  const char* TypeName() const override { return "Scrollbar"; }
  void OnEnable() override;

  float Value() const { return value_; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float Size() const { return size_; }
  void SetSize(float s);
  /// 0 for a continuous bar; otherwise the value snaps to that many positions.
  int NumberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int n);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection d);
  /// The handle; its parent is the track it travels along.
  RectTransform* HandleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* r);
  UiEvent<float>& OnValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnMove(AxisEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int Axis() const;
  bool Reversed() const;
  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  SliderDirection direction_ = SliderDirection::BottomToTop;
  Ref<RectTransform> handle_;
  Vec2 offset_;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine
