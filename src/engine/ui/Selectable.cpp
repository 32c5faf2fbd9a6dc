/*
 * Tracks pointer, press and selection flags, reduces them to one state and shows that state as a
 * tint on the target graphic. Event handlers set a flag and then call EvaluateAndTransition, which
 * records the state in shown_ and runs the DoStateTransition hook. Enabled controls register in a
 * shared list, which FindSelectable scores to find the neighbour for an arrow move. Subclasses
 * that override a handler call the base version to keep the flags right.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

namespace {
// Every enabled selectable of the engine, for automatic navigation.
std::vector<Selectable*>& AllSelectables() {
  // Stands in when there is no current module, so callers can use the list without a null check.
  static std::vector<Selectable*> none;
  UiModule* m = UiModule::Current();
  return m ? m->Selectables() : none;
}
}  // namespace

void Selectable::Awake() {
  // A target that was set beforehand is kept; otherwise a graphic on the same object is used.
  if (!target_.WasSet())
    if (Graphic* g = Owner().GetComponent<Graphic>()) target_.Reset(g);
}

void Selectable::OnEnable() {
  AllSelectables().push_back(this);
  // The object may have been selected before this component was enabled, so the flag is read from
  // the event system instead of waiting for OnSelect.
  if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == OwnerPtr()) hasSelection_ = true;
  EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
  auto& all = AllSelectables();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  // Calls the hook directly because EvaluateAndTransition skips inactive components, and because
  // the normal look is wanted even if the control is not interactable.
  DoStateTransition(SelectionState::Normal, true);
  shown_ = SelectionState::Normal;
}

// Compares against shown_, which each evaluation updates, so one change starts one fade rather
// than restarting it every frame. shownValid_ holds this back until a first evaluation has run.
void Selectable::Update() {
  // Canvas groups change without telling us; pick their effect up here.
  if (shownValid_ && CurrentSelectionState() != shown_) EvaluateAndTransition(false);
}

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  // Cleared before the deselection below, so an evaluation triggered by it already yields
  // Disabled.
  interactable_ = on;
  if (!on) {
    if (EventSystem* es = EventSystem::Current(); es && es->CurrentSelected() == OwnerPtr())
      es->SetSelectedGameObject(nullptr);
  }
  EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(OwnerPtr()); }

void Selectable::SetTransition(SelectableTransition t) {
  transition_ = t;
  EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& c) {
  colors_ = c;
  EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* g) {
  target_.Reset(g);
  EvaluateAndTransition(true);
}

// The order of the tests is the priority: a selected control under the pointer shows Selected, not
// Highlighted. Pressed lasts until the button is released, even if the pointer leaves meanwhile.
SelectionState Selectable::CurrentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

// Runs the hook even when the state equals shown_; the setters rely on this to apply new colours
// or a new target at once.
void Selectable::EvaluateAndTransition(bool instant) {
  if (!IsActiveAndEnabled()) return;
  SelectionState s = CurrentSelectionState();
  shown_ = s;
  shownValid_ = true;
  DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
  if (transition_ != SelectableTransition::ColorTint) return;
  Graphic* g = target_.Get();
  if (!g) return;
  Color c = colors_.normalColor;
  switch (state) {
    case SelectionState::Normal: c = colors_.normalColor; break;
    case SelectionState::Highlighted: c = colors_.highlightedColor; break;
    case SelectionState::Pressed: c = colors_.pressedColor; break;
    case SelectionState::Selected: c = colors_.selectedColor; break;
    case SelectionState::Disabled: c = colors_.disabledColor; break;
  }
  g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0.0f : colors_.fadeDuration, true, true);
}

void Selectable::Select() {
  EventSystem* es = EventSystem::Current();
  // Keeps a selection change from being started inside another one.
  if (!es || es->AlreadySelecting()) return;
  es->SetSelectedGameObject(OwnerPtr());
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}
void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // With navigation mode None a press still shows Pressed but does not take the selection.
  if (IsInteractable() && navigation_.mode != NavigationMode::None)
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(OwnerPtr());
  // Set even while not interactable; Disabled outranks it, and a control enabled during the hold
  // then shows Pressed.
  pointerDown_ = true;
  EvaluateAndTransition();
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}
void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}
void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::Navigate(AxisEventData& e, Selectable* target) {
  if (target && target->IsActiveAndEnabled()) {
    e.selectedObject.Reset(target->OwnerPtr());
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(target->OwnerPtr());
  }
  // Used up even without a target, so a move that leads nowhere still counts as handled.
  e.Use();
}

void Selectable::OnMove(AxisEventData& e) {
  switch (e.moveDir) {
    case MoveDirection::Left: Navigate(e, FindSelectableOnLeft()); break;
    case MoveDirection::Right: Navigate(e, FindSelectableOnRight()); break;
    case MoveDirection::Up: Navigate(e, FindSelectableOnUp()); break;
    case MoveDirection::Down: Navigate(e, FindSelectableOnDown()); break;
    case MoveDirection::None: break;
  }
}

namespace {
Vec2 EdgePoint(const Rect& r, Vec2 dir) {
  // The point where a ray from the centre along dir leaves the rectangle.
  if (dir.SqrLength() < 1e-12f) return r.center();
  float ax = std::fabs(dir.x), ay = std::fabs(dir.y);
  // Scaling the larger component to 1 puts d on the edge of a square from -1 to 1, which the half
  // sizes stretch to the rectangle. For 100 by 40 and dir (0.6, 0.8), d is (0.75, 1) and the
  // offset from the centre (37.5, 20), on the top edge.
  Vec2 d = dir / std::max(ax, ay);
  return {r.center().x + d.x * r.width * 0.5f, r.center().y + d.y * r.height * 0.5f};
}
}  // namespace

Selectable* Selectable::FindSelectable(Vec2 dir) const {
  dir = dir.Normalized();
  RectTransform* rt = Owner().GetComponent<RectTransform>();
  if (!rt) return nullptr;
  Affine2 m = Owner().LocalToWorld();
  // The rectangle is in local space, so the world direction is converted for the edge point, which
  // is then taken back to world space for comparison with other controls.
  Vec2 localDir = Owner().WorldToLocal().ApplyVector(dir);
  Vec2 from = m.Apply(EdgePoint(rt->GetRect(), localDir));
  float best = -1e30f;
  Selectable* bestSel = nullptr;
  for (Selectable* s : AllSelectables()) {
    // Mode None also hides a control from the searches of others.
    if (s == this || !s->IsActiveAndEnabled() || !s->IsInteractable() || s->navigation_.mode == NavigationMode::None)
      continue;
    RectTransform* o = s->Owner().GetComponent<RectTransform>();
    if (!o) continue;
    Vec2 c = s->Owner().LocalToWorld().Apply(o->GetRect().center());
    Vec2 v = c - from;
    float dot = Vec2::Dot(dir, v);
    // Drops controls behind or exactly beside the start point; a positive dot also means v is not
    // zero, so the division below is valid.
    if (dot <= 0) continue;
    // Near and straight ahead wins: the dot over the squared distance.
    float score = dot / v.SqrLength();
    // At equal distance 100, a control straight ahead scores 100 / 10000 = 0.01 and one 60 ahead
    // and 80 aside 0.006. On a tie the one registered earlier stays.
    if (score > best) {
      best = score;
      bestSel = s;
    }
  }
  return bestSel;
}

Selectable* Selectable::FindSelectableOnLeft() const {
  // Explicit neighbours skip the search and its filters; Navigate checks that the target is
  // active.
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnLeft.Get();
  if (navigation_.mode == NavigationMode::Horizontal || navigation_.mode == NavigationMode::Automatic)
    return FindSelectable(Owner().TransformDirection({-1, 0}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnRight.Get();
  if (navigation_.mode == NavigationMode::Horizontal || navigation_.mode == NavigationMode::Automatic)
    return FindSelectable(Owner().TransformDirection({1, 0}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnUp.Get();
  // Horizontal mode falls through to null here, as Vertical does for left and right.
  if (navigation_.mode == NavigationMode::Vertical || navigation_.mode == NavigationMode::Automatic)
    return FindSelectable(Owner().TransformDirection({0, 1}));
  return nullptr;
}
Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnDown.Get();
  if (navigation_.mode == NavigationMode::Vertical || navigation_.mode == NavigationMode::Automatic)
    return FindSelectable(Owner().TransformDirection({0, -1}));
  return nullptr;
}

}  // namespace engine
