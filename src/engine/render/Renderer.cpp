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
  const uint64_t added = SortingGroup::Added();
  if (groupsSeen_ != added) {
    // Groups made since matter only when one went to this renderer's own line of objects.
    constexpr uint64_t kLookBack = 32;  // past that, looking again is as cheap
    if (added - groupsSeen_ > kLookBack) return false;
    for (uint64_t k = groupsSeen_; k < added; ++k) {
      const uint32_t to = SortingGroup::AddedTo(k);
      for (const Ancestor& a : ancestors_)
        if (a.objectId == to) return false;
    }
    groupsSeen_ = added;
  }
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
  if (!AncestorsCurrent()) FindAncestors();
  // The owner first, then each ancestor with an enabled group, innermost first
  // (at most 15 groups); the key keeps the outermost of them and the renderer.
  constexpr int kMaxGroups = 15;
  int groupAt[kMaxGroups];
  int found = 0;
  const size_t line = ancestors_.size();
  for (size_t i = 0; i < line && found < kMaxGroups; ++i)
    if (SortingGroup* g = ancestors_[i].group.Get(); g && g->Enabled()) groupAt[found++] = static_cast<int>(i);
  // World z of the owner and of each ancestor as WorldDepth sums them (from the
  // root down): the partial sums of one walk, in the same order.
  constexpr size_t kMaxLine = 32;
  float depth[kMaxLine];
  if (line > 0 && line <= kMaxLine) {
    const SceneObject* o = OwnerPtr();
    for (size_t i = 0; i < line; ++i, o = o->Parent()) depth[i] = o->LocalPosition().z;
    for (size_t i = line - 1; i-- > 0;) depth[i] = depth[i + 1] + depth[i];
  }
  auto depthOf = [&](int i, const SceneObject& obj) { return line <= kMaxLine ? depth[i] : WorldDepth(obj); };
  SortKey key;
  const int groups = std::min(found, SortKey::kMaxLevels - 1);
  for (int k = 0; k < groups; ++k) {
    const int at = groupAt[found - 1 - k];
    const SortingGroup* g = ancestors_[static_cast<size_t>(at)].group.Get();
    key.levels[k] = {g->SortingLayer(), g->SortingOrder(), depthOf(at, g->Owner()), g->InstanceId()};
  }
  key.levels[groups] = {sortingLayer_, sortingOrder_, depthOf(0, Owner()), InstanceId()};
  key.count = groups + 1;
  return key;
}

}  // namespace engine
