/*
 * Owns the scene's objects, keeps their components in a fixed order and takes both apart in
 * stages. Registered components wait in pendingInsert_ until a list is next asked for, when they
 * are sorted into the full list and the lists of their phases. Destroy only marks its target;
 * FlushDestroyed later drops the marked components from the lists, runs their callbacks and frees
 * them with their objects. Version counters rise along the way, so a cached result can be compared
 * against them.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

namespace engine {

// Runs the destroy callbacks while the scene's members still exist; plain member destruction would
// skip them.
Scene::~Scene() { DestroyAll(); }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> obj(new SceneObject());
  SceneObject* raw = obj.get();
  raw->scene_ = this;
  raw->name_ = std::move(name);
  objects_.push_back(std::move(obj));
  // A parent from another scene is ignored, and the new object becomes a root.
  if (parent && parent->scene_ == this) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
  }
  return raw;
}

void Scene::Register(Component* c) {
  ++structureVersion_;
  c->sequence_ = nextSequence_++;
  pendingInsert_.push_back(c);
  orderDirty_ = true;
}

const std::vector<Component*>& Scene::OrderedComponents() {
  if (orderDirty_) {
    auto before = [](const Component* x, const Component* y) {
      if (x->order_ != y->order_) return x->order_ < y->order_;
      return x->sequence_ < y->sequence_;
    };
    auto insert = [&](std::vector<Component*>& list, Component* c) {
      // Sorts by order_, then by registration: order_ 0 with sequence_ 7 goes after order_ 0 with
      // sequence_ 3 and before order_ 5 with sequence_ 1.
      list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
    };
    for (Component* c : pendingInsert_) {
      if (c->destroying_) continue;
      insert(ordered_, c);
      for (int p = 0; p < kPhaseCount; ++p)
        if (c->phases_ >> p & 1u) insert(phased_[p], c);
    }
    pendingInsert_.clear();
    orderDirty_ = false;
  }
  return ordered_;
}

const std::vector<Component*>& Scene::PhaseComponents(Phase phase) {
  // Called for its side effect of bringing phased_ up to date. The reference returned is to the
  // live list, which a later call or a flush may change.
  OrderedComponents();
  return phased_[static_cast<int>(phase)];
}

// Marks the whole subtree, so a flush never frees a parent and leaves its child behind. Raising
// structureVersion_ and setting hasPendingDestroy_ is left to the caller.
void Scene::MarkDestroy(SceneObject* obj) {
  if (obj->watched_) ++watchedVersion_;
  if (obj->transformWatch_ & SceneObject::kLayoutWatch) ++layoutVersion_;
  obj->destroying_ = true;
  for (auto& c : obj->components_) c->destroying_ = true;
  for (SceneObject* ch : obj->children_) MarkDestroy(ch);
}

void Scene::Destroy(SceneObject* obj) {
  if (!obj || obj->destroying_ || obj->scene_ != this) return;
  ++structureVersion_;
  MarkDestroy(obj);
  hasPendingDestroy_ = true;
}

void Scene::Destroy(Component* c) {
  if (!c || c->destroying_) return;
  ++structureVersion_;
  if (c->owner_ && c->owner_->watched_) ++watchedVersion_;
  if (c->owner_ && (c->owner_->transformWatch_ & SceneObject::kLayoutWatch)) ++layoutVersion_;
  c->destroying_ = true;
  hasPendingDestroy_ = true;
}

void Scene::FlushDestroyed() {
  // OnDestroy may destroy further objects; keep going until nothing is left.
  for (int guard = 0; hasPendingDestroy_ && guard < 64; ++guard) {
    // Cleared before the callbacks, so a Destroy made inside one sets it again and brings another
    // pass, up to 64 in all.
    hasPendingDestroy_ = false;
    ++structureVersion_;
    // The callbacks walk these lists rather than objects_, which CreateObject may reallocate under
    // them.
    std::vector<SceneObject*> doomedObjects;
    std::vector<Component*> doomedComponents;
    // Moved before the callbacks below and again once the doomed are freed (their Refs read as gone).
    bool watchedDoomed = false;
    for (auto& o : objects_) {
      SceneObject* obj = o.get();
      if (obj->destroying_) {
        doomedObjects.push_back(obj);
        for (auto& c : obj->components_) doomedComponents.push_back(c.get());
        watchedDoomed = watchedDoomed || obj->watched_;
      } else {
        for (auto& c : obj->components_)
          if (c->destroying_) {
            doomedComponents.push_back(c.get());
            watchedDoomed = watchedDoomed || obj->watched_;
          }
      }
    }
    if (doomedObjects.empty() && doomedComponents.empty()) break;
    if (watchedDoomed) ++watchedVersion_;
    std::unordered_set<Component*> doomedSet(doomedComponents.begin(), doomedComponents.end());
    auto gone = [&](Component* c) { return doomedSet.count(c) != 0; };
    ordered_.erase(std::remove_if(ordered_.begin(), ordered_.end(), gone), ordered_.end());
    for (auto& list : phased_) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    // OrderedComponents reads destroying_ through these pointers, so a doomed one left here would
    // be read after it is freed.
    pendingInsert_.erase(std::remove_if(pendingInsert_.begin(), pendingInsert_.end(), gone), pendingInsert_.end());

    for (Component* c : doomedComponents)
      if (c->enabledCalled_) {
        // Reset before the call, so OnDisable is not repeated for the same enabling.
        c->enabledCalled_ = false;
        c->StopAllTasks();
        c->OnDisable();
      }
    // A separate loop, so the OnDisable calls of this pass are finished before the first
    // OnDestroy.
    for (Component* c : doomedComponents) c->OnDestroy();

    // Components destroyed on their own leave their (surviving) object.
    for (auto& o : objects_) {
      if (o->destroying_) continue;
      std::erase_if(o->contactListeners_, [](const Component* c) { return c->destroying_; });
      o->ListenersChanged();
      auto& comps = o->components_;
      comps.erase(std::remove_if(comps.begin(), comps.end(),
                                 [](const std::unique_ptr<Component>& c) { return c->destroying_; }),
                  comps.end());
    }
    // Unhook doomed objects from surviving parents, then free them.
    std::unordered_set<SceneObject*> doomedObj(doomedObjects.begin(), doomedObjects.end());
    // A doomed parent needs no unhooking, since its children_ goes with it.
    for (SceneObject* obj : doomedObjects) {
      if (obj->parent_ && !doomedObj.count(obj->parent_)) {
        auto& sib = obj->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
      }
    }
    // contactListeners_ holds plain pointers to components, so it is emptied before they are
    // freed. Components go before objects_ releases their objects, so a component's destructor
    // still has its owner in memory.
    for (SceneObject* obj : doomedObjects) {
      obj->contactListeners_.clear();
      obj->ListenersChanged();
      obj->components_.clear();
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [&](const std::unique_ptr<SceneObject>& o) { return doomedObj.count(o.get()) != 0; }),
                   objects_.end());
    if (watchedDoomed) ++watchedVersion_;
  }
}

void Scene::UnloadForScreenChange() {
  // Only a root's keepAcrossScreens_ counts; children share the fate of their root. If nothing is
  // marked, the flush stops at its test for empty lists.
  for (auto& o : objects_)
    if (!o->parent_ && !o->keepAcrossScreens_) MarkDestroy(o.get());
  hasPendingDestroy_ = true;
  FlushDestroyed();
}

void Scene::DestroyAll() {
  for (auto& o : objects_)
    if (!o->parent_) MarkDestroy(o.get());
  hasPendingDestroy_ = true;
  FlushDestroyed();
  // Objects that callbacks created as new roots during the flush were never marked and are still
  // here; this drops them.
  objects_.clear();
  ordered_.clear();
  for (auto& list : phased_) list.clear();
  pendingInsert_.clear();
}

SceneObject* Scene::FindObject(const std::string& name) const {
  // Returns the first match in creation order, since objects_ is only appended to and erasing
  // keeps its order.
  for (auto& o : objects_)
    if (!o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> out;
  // Inactive roots are included, unlike in FindObject.
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroying_) out.push_back(o.get());
  return out;
}

}  // namespace engine
