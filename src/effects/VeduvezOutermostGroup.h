#pragma once
// The outermost enabled sorting group over one object, the answer of
// engine::SortingGroup::Outermost, kept between calls: the object's line of
// ancestors with each one's first group is read again only when a group was
// made since, an ancestor changed or a kept group is on its way out. Whether a
// group is enabled is asked afresh on every call.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"

class VeduvezOutermostGroup {
 public:
  engine::SortingGroup* Find(const engine::SceneObject& obj) {
    if (!Current(obj)) Read(obj);
    engine::SortingGroup* found = nullptr;
    for (const Link& link : chain_)
      if (engine::SortingGroup* g = link.group.Get(); g && g->Enabled()) found = g;
    return found;
  }

 private:
  struct Link {
    uint32_t objectId;
    engine::Ref<engine::SortingGroup> group;
  };

  bool Current(const engine::SceneObject& obj) const {
    if (groupsSeen_ != engine::SortingGroup::Added()) return false;
    size_t i = 0;
    for (const engine::SceneObject* o = &obj; o; o = o->Parent(), ++i) {
      if (i == chain_.size() || chain_[i].objectId != o->InstanceId()) return false;
      const engine::Ref<engine::SortingGroup>& g = chain_[i].group;
      if (g.WasSet() && (!g.Alive() || g->IsDestroying())) return false;
    }
    return i == chain_.size();
  }

  void Read(const engine::SceneObject& obj) {
    chain_.clear();
    for (const engine::SceneObject* o = &obj; o; o = o->Parent())
      chain_.push_back({o->InstanceId(), engine::Ref<engine::SortingGroup>(o->GetComponent<engine::SortingGroup>())});
    groupsSeen_ = engine::SortingGroup::Added();
  }

  std::vector<Link> chain_;
  uint64_t groupsSeen_ = 0;
};
