#include "engine/render/SortingGroup.h"

namespace engine {

uint64_t& SortingGroup::AddedCounter() {
  static uint64_t added = 0;
  return added;
}

SortingGroup* SortingGroup::Nearest(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->Parent())
    if (SortingGroup* g = o->GetComponent<SortingGroup>())
      if (g->Enabled()) return g;
  return nullptr;
}

SortingGroup* SortingGroup::Outermost(const SceneObject& obj) {
  SortingGroup* found = Nearest(obj);
  while (found && found->Owner().Parent()) {
    SortingGroup* up = Nearest(*found->Owner().Parent());
    if (!up) break;
    found = up;
  }
  return found;
}

}  // namespace engine
