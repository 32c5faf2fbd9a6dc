#include "engine/render/SortingGroup.h"

namespace engine {

std::vector<uint32_t>& SortingGroup::AddedLog() {
  // Never freed: renderers may ask while other statics go at exit. Four bytes a group ever made.
  static auto* log = new std::vector<uint32_t>();
  return *log;
}

void SortingGroup::Awake() { AddedLog().push_back(Owner().InstanceId()); }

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
