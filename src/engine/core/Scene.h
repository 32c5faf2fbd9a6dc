#pragma once
// The scene: owner of every live scene object, the ordered callback lists and
// the deferred destruction queue. One scene exists per Engine.
#include <array>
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

  /// Changes whenever a component is added or destroyed or an object is re-parented or destroyed:
  /// lookups of components over the tree may be kept while it stays the same.
  uint64_t StructureVersion() const { return structureVersion_; }
  /// Changes whenever any object's layer changes: lists of objects by layer may be kept while it stays the same.
  uint64_t LayerVersion() const { return layerVersion_; }
  /// Changes whenever a watched object (SceneObject::Watch) becomes active or inactive in the hierarchy,
  /// changes its layer, one of its components is switched on or off, it or one of its components is marked for destruction
  /// or freed, or it reports a change through NoteWatchedChange.
  uint64_t WatchedVersion() const { return watchedVersion_; }
  /// Changes whenever an object watched for layout (SceneObject::WatchLayout) changes its local
  /// transform or parent, it or one of its components is marked for destruction, or it reports a
  /// change through NoteLayoutChange.
  uint64_t LayoutVersion() const { return layoutVersion_; }
  /// The objects watched for their pose (SceneObject::WatchPose) whose local transform or parent
  /// changed since the notes were last cleared, in the order of their changes (an object may stand
  /// more than once). Past a bound the notes stop and PoseNotesLost tells so until they are cleared.
  const std::vector<Ref<SceneObject>>& PoseNotes() const { return poseNotes_; }
  bool PoseNotesLost() const { return poseNotesLost_; }
  void ClearPoseNotes() {
    poseNotes_.clear();
    poseNotesLost_ = false;
  }

  /// Every live component in update order (ties by creation); stable within a phase.
  const std::vector<Component*>& OrderedComponents();
  /// The live components whose type has the phase's callback, in the same order.
  const std::vector<Component*>& PhaseComponents(Phase phase);

  /// Runs `fn(component)` for every enabled component of an active object, in
  /// update order, skipping ones destroyed or disabled meanwhile. Components
  /// added during the phase wait for the next one.
  template <class Fn>
  void ForEachActive(Fn&& fn) {
    ForEachActiveIn(OrderedComponents(), std::forward<Fn>(fn));
  }
  /// The same over the components that have the phase's callback.
  template <class Fn>
  void ForEachActive(Phase phase, Fn&& fn) {
    ForEachActiveIn(PhaseComponents(phase), std::forward<Fn>(fn));
  }

 private:
  friend class SceneObject;
  friend class Component;
  void Register(Component* c);
  void MarkDestroy(SceneObject* obj);
  void DestroyNow(SceneObject* obj);
  void NotePose(SceneObject& obj) {
    // The same object set twice in a row (a move, then a turn) stands once.
    if (!poseNotes_.empty() && poseNotes_.back() == &obj) return;
    if (poseNotes_.size() < kPoseNotesMost) poseNotes_.emplace_back(&obj);
    else poseNotesLost_ = true;
  }
  static constexpr size_t kPoseNotesMost = 4096;
  template <class Fn>
  void ForEachActiveIn(const std::vector<Component*>& list, Fn&& fn) {
    // One reused buffer per nesting depth: no allocation per phase in steady state.
    if (snapshotDepth_ >= snapshots_.size()) snapshots_.emplace_back();
    std::vector<Component*>& local = snapshots_[snapshotDepth_++];
    local.assign(list.begin(), list.end());
    // The components and their objects lie scattered: each is asked for a few turns ahead, the
    // component first and its object once the component's line is near.
    for (size_t i = 0; i < local.size(); ++i) {
      if (i + kAheadComponent < local.size()) __builtin_prefetch(local[i + kAheadComponent]);
      if (i + kAheadObject < local.size())
        if (const SceneObject* o = local[i + kAheadObject]->owner_) __builtin_prefetch(&o->activeInHierarchy_);
      Component* c = local[i];
      if (c->IsActiveAndEnabled()) fn(*c);
    }
    local.clear();
    --snapshotDepth_;
  }

  static constexpr size_t kAheadComponent = 8, kAheadObject = 4;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Component*> ordered_;
  std::array<std::vector<Component*>, kPhaseCount> phased_;
  std::vector<Component*> pendingInsert_;
  std::vector<Ref<SceneObject>> poseNotes_;
  bool poseNotesLost_ = false;
  std::deque<std::vector<Component*>> snapshots_;  // growing keeps outer buffers in place
  size_t snapshotDepth_ = 0;
  bool orderDirty_ = false;
  bool hasPendingDestroy_ = false;
  uint64_t nextSequence_ = 1;
  uint64_t structureVersion_ = 1;
  uint64_t layerVersion_ = 1;
  uint64_t watchedVersion_ = 1;
  uint64_t layoutVersion_ = 1;
};

}  // namespace engine
