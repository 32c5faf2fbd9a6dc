/*
 * Turns one frame of input into UI events. Process stores the frame, lets the selected object
 * update, runs the touches or else the mouse, and handles the navigation keys last. Every pointer
 * has a record in pointers_ that carries its press, hover and drag from frame to frame. The steps
 * on a record depend on their order: the raycast stores the hit, then press and release, hover and
 * drag read it. Handlers may change the selection or the scene, so targets are held as Refs and
 * fetched again between events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

bool UiInputFrame::KeyDown(Key k) const { return std::find(keysDown.begin(), keysDown.end(), k) != keysDown.end(); }
bool UiInputFrame::KeyHeld(Key k) const { return std::find(keysHeld.begin(), keysHeld.end(), k) != keysHeld.end(); }

UiInputFrame UiInputFrame::FromDevice() {
  UiInputFrame f;
  for (int i = 0, n = Input::TouchCount(); i < n; ++i) {
    Touch t = Input::GetTouch(i);
    TouchSample s;
    s.id = t.fingerId;
    s.position = t.position;
    s.pressed = t.phase == TouchPhase::Began;
    // A cancelled touch takes the same path as a lifted one, so its press, drag and hover are
    // still closed.
    s.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    f.touches.push_back(s);
  }
  f.mousePresent = Input::MousePresent();
  f.mousePosition = Input::MousePosition();
  const MouseButton buttons[3] = {MouseButton::Left, MouseButton::Right, MouseButton::Middle};
  for (int b = 0; b < 3; ++b) {
    f.mouseDown[b] = Input::GetMouseButtonDown(buttons[b]);
    f.mouseUp[b] = Input::GetMouseButtonUp(buttons[b]);
  }
  f.scroll = Input::MouseScrollDelta();
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    Key key = static_cast<Key>(k);
    if (Input::GetKeyDown(key)) f.keysDown.push_back(key);
    if (Input::GetKey(key)) f.keysHeld.push_back(key);
  }
  f.text = Input::InputString();
  f.composition = Input::CompositionString();
  return f;
}

EventSystem* EventSystem::Current() {
  UiModule* m = UiModule::Current();
  return m ? m->CurrentEventSystem() : nullptr;
}

EventSystem* EventSystem::CreateIfMissing(SceneObject* parent) {
  if (EventSystem* e = Current()) return e;
  return SceneObject::Create("Event System", parent)->AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
  if (UiModule* m = UiModule::Current()) m->Register(this);
}

void EventSystem::OnDisable() {
  if (UiModule* m = UiModule::Current()) m->Unregister(this);
  // Pointers in flight end without clicks.
  pointers_.clear();
}

void EventSystem::Update() {
  if (Current() != this) return;
  // A Process call made earlier in the same frame has already handled the input, so events are not
  // sent twice.
  if (processedFrame_ == Time::frameCount()) return;
  Process(source_ ? source_() : UiInputFrame::FromDevice());
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
  // Calls made from inside OnDeselect or OnSelect are dropped, so selection changes cannot nest.
  if (selecting_) return;
  // When obj and Get are both null, WasSet decides: a reference that was set still goes on to be
  // reset.
  if (selected_.Get() == obj && (obj || !selected_.WasSet())) return;
  selecting_ = true;
  BaseEventData data;
  if (SceneObject* old = selected_.Get())
    ExecuteEvents::Execute<DeselectHandler>(old, [&](DeselectHandler& h) { h.OnDeselect(data); });
  // Changes between the two events: OnDeselect still sees the old object as CurrentSelected,
  // OnSelect sees the new one.
  selected_.Reset(obj);
  if (obj) ExecuteEvents::Execute<SelectHandler>(obj, [&](SelectHandler& h) { h.OnSelect(data); });
  selecting_ = false;
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  out.clear();
  UiModule* m = UiModule::Current();
  if (!m) return;
  // The hit tests below read rectangles, so layout has to be current first.
  m->EnsureLayout();
  std::vector<Graphic*> graphics;
  int rank = 0;
  for (Canvas* c : m->CanvasesTopFirst()) {
    c->CollectGraphics(graphics);
    // Graphics come back to front, so walking backwards puts the topmost hit first, where Raycast
    // picks it up.
    for (size_t i = graphics.size(); i-- > 0;) {
      Graphic* g = graphics[i];
      if (!g->RaycastTarget()) continue;
      // The raycaster is looked up on the graphic's own canvas, which may be a nested one drawn as
      // part of c.
      Canvas* own = g->GetCanvas();
      GraphicRaycaster* rc = own ? own->Owner().GetComponent<GraphicRaycaster>() : nullptr;
      if (!rc || !rc->IsActiveAndEnabled()) continue;
      RectTransform* rt = g->GetRectTransform();
      if (!rt || !rt->ContainsScreenPoint(data.position)) continue;
      if (!g->Raycast(data.position)) continue;
      RaycastResult r;
      r.object.Reset(g->OwnerPtr());
      r.graphic.Reset(g);
      r.sortingOrder = c->SortingOrder();
      r.canvasRank = rank;
      // Depth is the place in the drawing order: of five graphics the last drawn has depth 4 and
      // is tested first.
      r.depth = static_cast<int>(i);
      r.screenPosition = data.position;
      out.push_back(r);
    }
    ++rank;
  }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Answers from the stored hover without a new raycast; an unknown id gives false.
  return it != pointers_.end() && it->second.pointerEnter.Get() != nullptr;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // Adding other pointers does not move a map entry, so the address holds until this record is
  // erased by a lifted finger or by OnDisable.
  return it == pointers_.end() ? nullptr : &it->second;
}

PointerEventData& EventSystem::Pointer(int id, bool& created) {
  auto it = pointers_.find(id);
  created = it == pointers_.end();
  if (created) {
    it = pointers_.emplace(id, PointerEventData{}).first;
    it->second.pointerId = id;
  }
  return it->second;
}

void EventSystem::Raycast(PointerEventData& data) const {
  std::vector<RaycastResult> hits;
  RaycastAll(data, hits);
  data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process(const UiInputFrame& frame) {
  processedFrame_ = Time::frameCount();
  // Stored before any handler runs, so CurrentInput gives handlers this frame's text and keys.
  input_ = frame;
  bool used = SendUpdateSelected();
  // A frame with any touch leaves the mouse records as they were.
  if (!input_.touches.empty())
    ProcessTouches();
  else if (input_.mousePresent)
    ProcessMouse();
  if (sendNavigationEvents) {
    // A used event stops the later steps: a selected object that uses its update event keeps the
    // arrows, Enter and Escape to itself.
    if (!used) used = SendMove();
    if (!used) SendSubmitAndCancel();
  }
}

void EventSystem::ProcessMouse() {
  const int ids[3] = {-1, -2, -3};
  PointerEventData* datas[3];
  for (int b = 0; b < 3; ++b) {
    bool created = false;
    PointerEventData& d = Pointer(ids[b], created);
    // A new record has no earlier position, so its first delta is zero instead of a jump from the
    // origin.
    d.delta = created ? Vec2{} : input_.mousePosition - d.position;
    d.position = input_.mousePosition;
    d.button = static_cast<PointerButton>(b);
    // Only the left button's record carries the wheel, and the scroll event below is sent from it.
    d.scrollDelta = b == 0 ? Vec2{0, input_.scroll} : Vec2{};
    d.used = false;
    datas[b] = &d;
  }
  // One raycast serves all three buttons.
  Raycast(*datas[0]);
  datas[1]->pointerCurrentRaycast = datas[2]->pointerCurrentRaycast = datas[0]->pointerCurrentRaycast;

  ProcessPress(*datas[0], input_.mouseDown[0], input_.mouseUp[0], false);
  ProcessMove(*datas[0]);
  ProcessDrag(*datas[0]);
  for (int b = 1; b < 3; ++b) {
    ProcessPress(*datas[b], input_.mouseDown[b], input_.mouseUp[b], false);
    ProcessDrag(*datas[b]);
  }
  PointerEventData& left = *datas[0];
  if (left.IsScrolling()) {
    SceneObject* over = left.pointerCurrentRaycast.Object();
    ExecuteEvents::ExecuteHierarchy<ScrollHandler>(over, [&](ScrollHandler& h) { h.OnScroll(left); });
  }
}

void EventSystem::ProcessTouches() {
  for (const UiInputFrame::TouchSample& t : input_.touches) {
    bool created = false;
    PointerEventData& d = Pointer(t.id, created);
    // A press also starts at zero, so the distance from an earlier touch does not count as
    // movement.
    d.delta = (created || t.pressed) ? Vec2{} : t.position - d.position;
    d.position = t.position;
    d.button = PointerButton::Left;
    d.used = false;
    Raycast(d);
    // A finger seen for the first time counts as pressed even if its Began phase was missed.
    ProcessPress(d, t.pressed || created, t.released, true);
    if (!t.released) {
      ProcessMove(d);
      ProcessDrag(d);
    } else {
      pointers_.erase(t.id);
    }
  }
}

void EventSystem::DeselectIfSelectionChanged(SceneObject* over) {
  // Pressing a child of the selected object finds that same handler and keeps the selection;
  // pressing empty space finds none and clears it.
  SceneObject* handler = ExecuteEvents::GetEventHandler<SelectHandler>(over);
  if (handler != selected_.Get()) SetSelectedGameObject(nullptr);
}

void EventSystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch) {
  SceneObject* over = d.pointerCurrentRaycast.Object();
  // Both flags may be set in one frame, as with a quick tap; the press then runs in full before
  // the release.
  if (pressed) {
    d.eligibleForClick = true;
    // With a zero delta, ProcessDrag does nothing in the frame of the press.
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = d.position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    // Comes before OnPointerDown, so a handler that selects its object there is not undone.
    DeselectIfSelectionChanged(over);
    // A finger does not hover before it lands, so enter events are sent here to arrive ahead of
    // the down event.
    if (touch && d.pointerEnter.Get() != over) HandleExitAndEnter(d, over);
    SceneObject* newPressed =
        ExecuteEvents::ExecuteHierarchy<PointerDownHandler>(over, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not presses still becomes pointerPress, which the click
    // test on release needs.
    if (!newPressed) newPressed = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    float now = static_cast<float>(Time::unscaledTime());
    if (newPressed && newPressed == d.lastPress.Get()) {
      // The gap is measured from the previous press. Presses on one object at 1.0, 1.2 and 1.4
      // seconds count 1, 2, 3; one at 1.8 starts again at 1.
      d.clickCount = (now - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
    } else {
      d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress.Reset(newPressed);
    d.rawPointerPress.Reset(over);
    // The drag target is searched for on its own, so a button inside a scrolling list can take the
    // press while the list takes the drag.
    d.pointerDrag.Reset(ExecuteEvents::GetEventHandler<DragHandler>(over));
    if (SceneObject* drag = d.pointerDrag.Get())
      ExecuteEvents::Execute<InitializePotentialDragHandler>(
          drag, [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
  }
  if (released) {
    if (SceneObject* p = d.pointerPress.Get())
      ExecuteEvents::Execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    SceneObject* clickHandler = ExecuteEvents::GetEventHandler<PointerClickHandler>(over);
    SceneObject* pressedObj = d.pointerPress.Get();
    // A click needs the release to find the same handler as the press; sliding off a button before
    // letting go gives it only the up event.
    if (pressedObj && pressedObj == clickHandler && d.eligibleForClick)
      ExecuteEvents::Execute<PointerClickHandler>(pressedObj, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    // The drop goes out before the drag state is cleared and before OnEndDrag, so the receiver can
    // still read pointerDrag.
    if (d.pointerDrag.Get() && d.dragging)
      ExecuteEvents::ExecuteHierarchy<DropHandler>(over, [&](DropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    // Kept for the click count of the next press; it is null when a drag took the press away.
    d.lastPress.Reset(d.pointerPress.Get());
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging)
      ExecuteEvents::Execute<EndDragHandler>(drag, [&](EndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag.Reset();
    if (touch) {
      // A lifted finger leaves whatever it was over.
      HandleExitAndEnter(d, nullptr);
    } else if (over != d.pointerEnter.Get()) {
      // Clearing first exits the whole hovered chain and then enters the new one, so shared
      // parents also get both events.
      HandleExitAndEnter(d, nullptr);
      HandleExitAndEnter(d, over);
    }
  }
}

void EventSystem::ProcessMove(PointerEventData& d) { HandleExitAndEnter(d, d.pointerCurrentRaycast.Object()); }

void EventSystem::ProcessDrag(PointerEventData& d) {
  SceneObject* drag = d.pointerDrag.Get();
  if (!d.IsPointerMoving() || !drag) return;
  if (!d.dragging) {
    float t = static_cast<float>(pixelDragThreshold);
    // Squares are compared to avoid a root: with a threshold of 10, a move of 6 across and 8 up
    // gives 100 and starts the drag.
    if (!d.useDragThreshold || (d.pressPosition - d.position).SqrLength() >= t * t) {
      ExecuteEvents::Execute<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
      // Set after OnBeginDrag, so that handler still sees dragging as false; the first OnDrag
      // follows in the same call.
      d.dragging = true;
    }
  }
  if (!d.dragging) return;
  // When one object takes both press and drag, it keeps the press and can still be clicked on
  // release.
  if (SceneObject* p = d.pointerPress.Get(); p && p != d.pointerDrag.Get()) {
    // The press turned into a drag of something else: no click for it.
    ExecuteEvents::Execute<PointerUpHandler>(p, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
  }
  if (SceneObject* dr = d.pointerDrag.Get())
    ExecuteEvents::Execute<DragHandler>(dr, [&](DragHandler& h) { h.OnDrag(d); });
}

// Sends exits from the old object upward and enters from the new one upward, both stopping below
// their nearest shared parent. Moving between two buttons of one panel exits the first and enters
// the second, while the panel hears nothing.
void EventSystem::HandleExitAndEnter(PointerEventData& d, SceneObject* newEnter) {
  auto exitAll = [&]() {
    // Works on a copy, with the record's list already emptied, so changes to it during a handler
    // do not disturb the loop.
    auto hovered = d.hovered;
    d.hovered.clear();
    for (auto& h : hovered)
      if (SceneObject* o = h.Get())
        ExecuteEvents::Execute<PointerExitHandler>(o, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
  };
  // Also covers a hovered object that has since been destroyed: its remaining hovered parents get
  // their exit, and the new chain is then entered in full.
  if (!newEnter || !d.pointerEnter.Get()) {
    exitAll();
    if (!newEnter) {
      d.pointerEnter.Reset();
      return;
    }
  }
  if (d.pointerEnter.Get() == newEnter) return;
  // The deepest common ancestor keeps its hover.
  SceneObject* common = nullptr;
  for (SceneObject* a = d.pointerEnter.Get(); a && !common; a = a->Parent())
    for (SceneObject* b = newEnter; b; b = b->Parent())
      if (a == b) {
        common = a;
        break;
      }
  for (SceneObject* t = d.pointerEnter.Get(); t && t != common; t = t->Parent()) {
    ExecuteEvents::Execute<PointerExitHandler>(t, [&](PointerExitHandler& x) { x.OnPointerExit(d); });
    d.hovered.erase(std::remove_if(d.hovered.begin(), d.hovered.end(), [&](const Ref<SceneObject>& r) { return r.Get() == t; }),
                    d.hovered.end());
  }
  d.pointerEnter.Reset(newEnter);
  for (SceneObject* t = newEnter; t && t != common; t = t->Parent()) {
    ExecuteEvents::Execute<PointerEnterHandler>(t, [&](PointerEnterHandler& x) { x.OnPointerEnter(d); });
    d.hovered.emplace_back(t);
  }
}

bool EventSystem::SendUpdateSelected() {
  SceneObject* s = selected_.Get();
  if (!s) return false;
  BaseEventData data;
  ExecuteEvents::Execute<UpdateSelectedHandler>(s, [&](UpdateSelectedHandler& h) { h.OnUpdateSelected(data); });
  return data.used;
}

bool EventSystem::SendMove() {
  MoveDirection dir = MoveDirection::None;
  Vec2 v;
  struct K {
    Key key;
    MoveDirection dir;
    Vec2 v;
  };
  const K keys[4] = {{Key::Left, MoveDirection::Left, {-1, 0}},
                     {Key::Right, MoveDirection::Right, {1, 0}},
                     {Key::Up, MoveDirection::Up, {0, 1}},
                     {Key::Down, MoveDirection::Down, {0, -1}}};
  bool fresh = false;
  // The first match in the table wins, so Left beats Up when both go down in one frame.
  for (const K& k : keys)
    if (input_.KeyDown(k.key)) {
      dir = k.dir;
      v = k.v;
      fresh = true;
      break;
    }
  if (!fresh)
    for (const K& k : keys)
      if (input_.KeyHeld(k.key)) {
        dir = k.dir;
        v = k.v;
        break;
      }
  if (dir == MoveDirection::None) {
    // Letting go of the arrows ends the repeat run.
    consecutiveMoves_ = 0;
    lastMove_ = MoveDirection::None;
    return false;
  }
  double now = Time::unscaledTime();
  if (!fresh) {
    // A held key repeats: once after the delay, then at the action rate.
    if (dir != lastMove_ || now < nextMoveTime_) return false;
  }
  // A rate of zero or less falls back to 0.1 seconds and avoids the division.
  double rate = actionsPerSecond > 0 ? 1.0 / actionsPerSecond : 0.1;
  // With the defaults, a key pressed at 0 and held moves at about 0, 0.5, 0.6 and 0.7 seconds.
  nextMoveTime_ = now + (consecutiveMoves_ == 0 || fresh ? repeatDelay : rate);
  consecutiveMoves_ = fresh ? 1 : consecutiveMoves_ + 1;
  lastMove_ = dir;
  SceneObject* s = selected_.Get();
  // Checked after the timer is updated, so the repeat rhythm runs on even with nothing selected.
  if (!s) return false;
  AxisEventData data;
  data.moveDir = dir;
  data.moveVector = v;
  ExecuteEvents::Execute<MoveHandler>(s, [&](MoveHandler& h) { h.OnMove(data); });
  return data.used;
}

bool EventSystem::SendSubmitAndCancel() {
  SceneObject* s = selected_.Get();
  if (!s) return false;
  BaseEventData data;
  if (input_.KeyDown(Key::Enter))
    ExecuteEvents::Execute<SubmitHandler>(s, [&](SubmitHandler& h) { h.OnSubmit(data); });
  // Fetched again because OnSubmit may have changed or cleared the selection.
  if (SceneObject* s2 = selected_.Get(); s2 && input_.KeyDown(Key::Escape))
    ExecuteEvents::Execute<CancelHandler>(s2, [&](CancelHandler& h) { h.OnCancel(data); });
  return data.used;
}

}  // namespace engine
