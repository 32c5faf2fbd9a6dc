#pragma once
// Callbacks per pointer event on one object, for screens that want a handler
// without writing a component (anchor markers, pictures that take drags).
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

/// Pointer events an EventTrigger can forward.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Scroll };

/// Runs the callbacks added for each pointer event that reaches its object.
class EventTrigger : public Component,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler {
 public:
  const char* TypeName() const override { return "EventTrigger"; }
  using Callback = std::function<void(PointerEventData&)>;
  void AddListener(EventTriggerType type, Callback fn) { entries_.push_back({type, std::move(fn)}); }
  void RemoveAllListeners() { entries_.clear(); }

  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }

 private:
  struct Entry {
    EventTriggerType type;
    Callback fn;
  };
  void Run(EventTriggerType t, PointerEventData& e) {
    auto copy = entries_;
    for (auto& en : copy)
      if (en.type == t && en.fn) en.fn(e);
  }
  std::vector<Entry> entries_;
};

}  // namespace engine
