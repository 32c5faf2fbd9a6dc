/*
 * Lays out an object tree in four recursive passes: calculate and control for widths, then the
 * same for heights. Calculate visits children first so a parent can build on their sizes, and
 * Control visits parents first so children work within a rectangle already set. The passes skip
 * inactive objects with everything below them. The size queries take the largest value among the
 * active sources on one object.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>


namespace engine {

namespace {

// T need not derive from Component, so each component is cross-cast by dynamic_cast. The result is
// a snapshot of non-owning pointers, valid only while those components live.
template <class T>
std::vector<T*> Active(const SceneObject& o) {
  std::vector<T*> out;
  for (auto& c : o.AllComponents())
    if (c->IsActiveAndEnabled() && !c->IsDestroying())
      if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

bool HasController(const SceneObject& o) { return !Active<LayoutController>(o).empty(); }

void Calculate(SceneObject& o, RectAxis axis) {
  if (!o.ActiveInHierarchy()) return;
  for (SceneObject* c : o.Children()) Calculate(*c, axis);
  for (LayoutSource* s : Active<LayoutSource>(o)) s->CalculateLayoutInput(axis);
}

void Control(SceneObject& o, RectAxis axis) {
  if (!o.ActiveInHierarchy()) return;
  auto controllers = Active<LayoutController>(o);
  // Self-sizing controllers go first so that the others divide up the final size of this object.
  for (LayoutController* c : controllers)
    if (c->ControlsSelf()) c->SetLayout(axis);
  for (LayoutController* c : controllers)
    if (!c->ControlsSelf()) c->SetLayout(axis);
  for (SceneObject* c : o.Children()) Control(*c, axis);
}

void FindRoots(SceneObject& o, std::vector<SceneObject*>& out) {
  if (!o.ActiveInHierarchy()) return;
  if (HasController(o)) {
    out.push_back(&o);
    // The search stops at the first controller on a branch because the rebuild from there also
    // covers nested ones, which keeps any subtree from being laid out twice.
    return;
  }
  for (SceneObject* c : o.Children()) FindRoots(*c, out);
}

}  // namespace

float LayoutRebuilder::GetMinSize(const RectTransform& rt, RectAxis axis) {
  float v = 0;
  for (LayoutSource* s : Active<LayoutSource>(rt.Owner())) v = std::max(v, s->MinSize(axis));
  return v;
}
float LayoutRebuilder::GetPreferredSize(const RectTransform& rt, RectAxis axis) {
  float v = 0;
  for (LayoutSource* s : Active<LayoutSource>(rt.Owner())) v = std::max(v, s->PreferredSize(axis));
  // Preferred never falls below minimum: a minimum of 80 with a preferred size of 50 gives 80.
  return std::max(v, GetMinSize(rt, axis));
}
float LayoutRebuilder::GetFlexibleSize(const RectTransform& rt, RectAxis axis) {
  float v = 0;
  for (LayoutSource* s : Active<LayoutSource>(rt.Owner())) v = std::max(v, s->FlexibleSize(axis));
  return v;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
  if (!root.OwnerPtr()) return;
  SceneObject& o = root.Owner();
  Calculate(o, RectAxis::Horizontal);
  Control(o, RectAxis::Horizontal);
  Calculate(o, RectAxis::Vertical);
  Control(o, RectAxis::Vertical);
}

void LayoutRebuilder::RebuildControllersBelow(RectTransform& root) {
  // The walk asks every component of every object whether it is a controller (a cross cast).
  if (LayoutController::LiveCount() == 0) return;
  std::vector<SceneObject*> roots;
  FindRoots(root.Owner(), roots);
  // The roots are all collected before the first rebuild, so the search is finished by the time
  // SetLayout runs.
  for (SceneObject* o : roots)
    if (RectTransform* rt = o->GetComponent<RectTransform>()) ForceRebuildLayoutImmediate(*rt);
}

}  // namespace engine
