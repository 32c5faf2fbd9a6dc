#pragma once
// Handler interfaces of UI events; a component receives an event by deriving
// from the interface. ExecuteEvents delivers to one object or to the first
// object up the parents that handles it.
#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventData.h"

namespace engine {

/// The pointer came over the object or a child.
struct PointerEnterHandler { virtual ~PointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
/// The pointer left the object and its children.
struct PointerExitHandler { virtual ~PointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
/// A press began on the object.
struct PointerDownHandler { virtual ~PointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
/// The press that began on the object ended (anywhere).
struct PointerUpHandler { virtual ~PointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
/// A press began and ended on the object without turning into a drag of something else.
struct PointerClickHandler { virtual ~PointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
/// A press landed on a drag handler; it may switch the drag threshold off.
struct InitializePotentialDragHandler {
  virtual ~InitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
/// The press moved past the drag threshold.
struct BeginDragHandler { virtual ~BeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
/// The dragged pointer moved.
struct DragHandler { virtual ~DragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
/// The drag ended.
struct EndDragHandler { virtual ~EndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
/// A drag ended over the object.
struct DropHandler { virtual ~DropHandler() = default; virtual void OnDrop(PointerEventData&) = 0; };
/// The wheel turned over the object.
struct ScrollHandler { virtual ~ScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
/// The object became the current selection.
struct SelectHandler { virtual ~SelectHandler() = default; virtual void OnSelect(BaseEventData&) = 0; };
/// The object stopped being the current selection.
struct DeselectHandler { virtual ~DeselectHandler() = default; virtual void OnDeselect(BaseEventData&) = 0; };
/// Once per frame while selected, before navigation; using the event keeps keys from navigating.
struct UpdateSelectedHandler { virtual ~UpdateSelectedHandler() = default; virtual void OnUpdateSelected(BaseEventData&) = 0; };
/// An arrow key was pressed (or repeated) while selected.
struct MoveHandler { virtual ~MoveHandler() = default; virtual void OnMove(AxisEventData&) = 0; };
/// Enter was pressed while selected.
struct SubmitHandler { virtual ~SubmitHandler() = default; virtual void OnSubmit(BaseEventData&) = 0; };
/// Escape was pressed while selected.
struct CancelHandler { virtual ~CancelHandler() = default; virtual void OnCancel(BaseEventData&) = 0; };

/// Delivery of UI events to the components of scene objects.
class ExecuteEvents {
 public:
  /// True when an active, enabled component of `obj` handles H.
  template <class H>
  static bool CanHandle(const SceneObject* obj) {
    if (!obj || !obj->ActiveInHierarchy()) return false;
    for (auto& c : obj->AllComponents())
      if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
  }
  /// Runs `fn` on every handling component of `obj`; true when any handled it.
  template <class H, class Fn>
  static bool Execute(SceneObject* obj, Fn&& fn) {
    if (!CanHandle<H>(obj)) return false;
    // A handler may add or destroy components: collect first, then call the ones still alive.
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->AllComponents())
      if (!c->IsDestroying() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets)
      if (Component* c = r.Get(); c && !c->IsDestroying() && c->IsActiveAndEnabled()) {
        fn(*dynamic_cast<H*>(c));
        any = true;
      }
    return any;
  }
  /// The first object from `obj` up the parents that handles H, or nullptr.
  template <class H>
  static SceneObject* GetEventHandler(SceneObject* obj) {
    for (SceneObject* o = obj; o; o = o->Parent())
      if (CanHandle<H>(o)) return o;
    return nullptr;
  }
  /// Delivers to the first handler up the parents; returns the object that handled it.
  template <class H, class Fn>
  static SceneObject* ExecuteHierarchy(SceneObject* obj, Fn&& fn) {
    SceneObject* h = GetEventHandler<H>(obj);
    if (h) Execute<H>(h, fn);
    return h;
  }
};

}  // namespace engine
