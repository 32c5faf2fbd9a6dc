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

namespace {
// World z as SceneObject::Position() sums it (from the root down), without the
// transforms it builds on the way.
float WorldDepth(const SceneObject& obj) {
  constexpr int kMax = 32;
  float z[kMax];
  int n = 0;
  for (const SceneObject* o = &obj; o; o = o->Parent()) {
    if (n == kMax) return obj.Position().z;
    z[n++] = o->LocalPosition().z;
  }
  float sum = z[--n];
  while (n > 0) sum = sum + z[--n];
  return sum;
}
}  // namespace

bool Renderer::AncestorsCurrent() const {
  if (groupsSeen_ != SortingGroup::Added()) return false;
  size_t i = 0;
  for (const SceneObject* o = OwnerPtr(); o; o = o->Parent(), ++i) {
    if (i == ancestors_.size() || ancestors_[i].objectId != o->InstanceId()) return false;
    const Ref<SortingGroup>& g = ancestors_[i].group;
    // A group on its way out no longer counts: whatever the object has next may.
    if (g.WasSet() && (!g.Alive() || g->IsDestroying())) return false;
  }
  return i == ancestors_.size();
}

void Renderer::FindAncestors() const {
  ancestors_.clear();
  for (const SceneObject* o = OwnerPtr(); o; o = o->Parent())
    ancestors_.push_back({o->InstanceId(), Ref<SortingGroup>(o->GetComponent<SortingGroup>())});
  groupsSeen_ = SortingGroup::Added();
}

SortKey Renderer::ComputeSortKey() const {
  // Groups from the renderer's own object upwards, then reversed so the
  // outermost group is the first level.
  SortLevel chain[16];
  int n = 0;
  chain[n++] = {sortingLayer_, sortingOrder_, WorldDepth(Owner()), InstanceId()};
  if (!AncestorsCurrent()) FindAncestors();
  for (const Ancestor& a : ancestors_) {
    if (n == 16) break;
    SortingGroup* g = a.group.Get();
    if (g && g->Enabled())
      chain[n++] = {g->SortingLayer(), g->SortingOrder(), WorldDepth(g->Owner()), g->InstanceId()};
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
