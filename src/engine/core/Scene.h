#pragma once
// The scene: owner of every live scene object, the ordered callback lists and
// the deferred destruction queue. One scene exists per Engine.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Marks for destruction at the end of the frame; callbacks stop at once.
  void Destroy(SceneObject* obj);
  void Destroy(Component* c);
  /// Frees everything marked; run by the engine at the end of each frame.
  void FlushDestroyed();
  /// Destroys every root not kept across screens, at once (between frames).
  void UnloadForScreenChange();
  /// Destroys everything at once (engine shutdown).
  void DestroyAll();

  /// First active root or descendant with this name, depth first.
  SceneObject* FindObject(const std::string& name) const;
  std::vector<SceneObject*> Roots() const;
  size_t ObjectCount() const { return objects_.size(); }

  /// Every live component in update order (ties by creation); stable within a phase.
  const std::vector<Component*>& OrderedComponents();

  /// Runs `fn(component)` for every enabled component of an active object, in
  /// update order, skipping ones destroyed or disabled meanwhile. Components
  /// added during the phase wait for the next one.
  template <class Fn>
  void ForEachActive(Fn&& fn) {
    // One reused buffer per nesting depth: no allocation per phase in steady state.
    if (snapshotDepth_ >= snapshots_.size()) snapshots_.emplace_back();
    std::vector<Component*>& local = snapshots_[snapshotDepth_++];
    local.assign(OrderedComponents().begin(), OrderedComponents().end());
    for (size_t i = 0; i < local.size(); ++i) {
      Component* c = local[i];
      if (!c->IsDestroying() && c->IsActiveAndEnabled()) fn(*c);
    }
    local.clear();
    --snapshotDepth_;
  }

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component* c);
  void MarkDestroy(SceneObject* obj);
  void DestroyNow(SceneObject* obj);

  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> ordered_;
  std::vector<Component*> pendingInsert_;
  std::deque<std::vector<Component*>> snapshots_;  // growing keeps outer buffers in place
  size_t snapshotDepth_ = 0;
  bool orderDirty_ = false;
  bool hasPendingDestroy_ = false;
  uint64_t nextSequence_ = 1;
};

}  // namespace engine
