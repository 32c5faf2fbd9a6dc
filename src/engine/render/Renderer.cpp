#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/InstanceRegistry.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"

namespace engine {

using Registry = render_internal::InstanceRegistry<Renderer>;

const std::vector<Renderer*>& Renderer::All() { return Registry::All(); }

Renderer::Renderer() {
  Registry::Add(this, registrySlot_);
  // The frame needs the module; it is made the first time anything can be drawn.
  if (Engine* e = Engine::Current()) e->GetModule<RenderModule>();
}

Renderer::~Renderer() {
  Registry::Remove(this, registrySlot_);
}

SortKey Renderer::ComputeSortKey() const {
  // Groups from the renderer's own object upwards, then reversed so the
  // outermost group is the first level.
  SortLevel chain[16];
  int n = 0;
  chain[n++] = {sortingLayer_, sortingOrder_, Owner().Position().z, InstanceId()};
  for (const SceneObject* o = OwnerPtr(); o && n < 16; o = o->Parent()) {
    SortingGroup* g = o->GetComponent<SortingGroup>();
    if (g && g->Enabled()) chain[n++] = {g->SortingLayer(), g->SortingOrder(), o->Position().z, g->InstanceId()};
  }
  SortKey key;
  // Deeper nesting than the key holds keeps the outermost groups and the renderer.
  int groups = std::min(n - 1, SortKey::kMaxLevels - 1);
  for (int i = 0; i < groups; ++i) key.levels[i] = chain[n - 1 - i];
  key.levels[groups] = chain[0];
  key.count = groups + 1;
  return key;
}

}  // namespace engine
