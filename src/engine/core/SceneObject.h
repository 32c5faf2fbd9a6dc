#pragma once
// A named object in the scene tree with a 2D transform (plus z for depth) and
// attached components. Objects are created with SceneObject::Create and owned
// by the scene; destruction is deferred to the end of the frame.
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;

namespace detail {
// A type has a callback of its own when naming it through the type does not give Component's
// public do-nothing one: an override names its own class, or is out of reach from here when
// declared protected or private (which counts as having it too).
template <class T>
constexpr auto HasFixedUpdate(int) -> decltype(&T::FixedUpdate, bool()) {
  return !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
}
template <class T>
constexpr bool HasFixedUpdate(...) {
  return true;
}
template <class T>
constexpr auto HasUpdate(int) -> decltype(&T::Update, bool()) {
  return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
}
template <class T>
constexpr bool HasUpdate(...) {
  return true;
}
template <class T>
constexpr auto HasLateUpdate(int) -> decltype(&T::LateUpdate, bool()) {
  return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
}
template <class T>
constexpr bool HasLateUpdate(...) {
  return true;
}

template <class T>
constexpr auto HasCollisionCallback(int)
    -> decltype(&T::OnCollisionEnter, &T::OnCollisionStay, &T::OnCollisionExit, bool()) {
  using Plain = void (Component::*)(const Collision&);
  return !std::is_same_v<decltype(&T::OnCollisionEnter), Plain> ||
         !std::is_same_v<decltype(&T::OnCollisionStay), Plain> || !std::is_same_v<decltype(&T::OnCollisionExit), Plain>;
}
template <class T>
constexpr bool HasCollisionCallback(...) {
  return true;
}
template <class T>
constexpr auto HasTriggerCallback(int)
    -> decltype(&T::OnTriggerEnter, &T::OnTriggerStay, &T::OnTriggerExit, bool()) {
  return !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
         !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
         !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(const Ref<Collider>&)>;
}
template <class T>
constexpr bool HasTriggerCallback(...) {
  return true;
}

/// One address per type: what a component was made as, so a final type is found without a
/// dynamic_cast (no other type can derive from it).
template <class T>
struct ExactType {
  static inline const char id = 0;
};
template <class T>
concept ExactlyKnown = std::is_final_v<T> && requires(Component* c) { static_cast<T*>(c); };

/// The Phase bits of the callbacks type T has.
template <class T>
constexpr uint8_t CallbackPhases() {
  return static_cast<uint8_t>((HasFixedUpdate<T>(0) ? 1u << static_cast<int>(Phase::Step) : 0u) |
                              (HasUpdate<T>(0) ? 1u << static_cast<int>(Phase::Frame) : 0u) |
                              (HasLateUpdate<T>(0) ? 1u << static_cast<int>(Phase::Late) : 0u));
}
}  // namespace detail

class alignas(64) SceneObject : public Object {
 public:
  /// Creates an active object in the current engine's scene, under `parent` when given.
  static SceneObject* Create(std::string name, SceneObject* parent = nullptr);
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  /// Physics layer 0..31; out-of-range values are ignored.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  /// Bumped whenever the layer changes, so the physics can re-filter cheaply.
  uint32_t LayerVersion() const { return layerVersion_; }

  // Activation.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool IsDestroying() const { return destroying_; }
  /// From now on, every change of this object's activity in the hierarchy, of its layer, of its
  /// components' switches or lives (and whatever its components report through NoteWatchedChange) moves the scene's
  /// WatchedVersion. Answers built from such reads may be kept while that version stays the same.
  void Watch() const { watched_ = true; }
  bool Watched() const { return watched_; }
  /// Moves the scene's WatchedVersion when this object is watched: for a component's own state that
  /// kept answers read (a body's simulation or type).
  void NoteWatchedChange();
  /// From now on, every change of this object's local transform or parent, and the marking for
  /// destruction of it or one of its components, moves the scene's LayoutVersion.
  void WatchLayout() { transformWatch_ |= kLayoutWatch; }
  /// Moves the scene's LayoutVersion: for a layout's own state that a kept layout read.
  void NoteLayoutChange();
  /// From now on, every change of the local transform or parent of this object or of any object
  /// above it (then or later) is noted in the scene's PoseNotes.
  void WatchPose();

  // Hierarchy.
  SceneObject* Parent() const { return parent_; }
  /// Re-parents; with worldStays the world pose is kept. Cycles are refused.
  void SetParent(SceneObject* parent, bool worldStays = true);
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int i) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  SceneObject* Root();
  bool IsChildOf(const SceneObject* ancestor) const;
  /// Finds a descendant by a path of names joined by '/'.
  SceneObject* Find(const std::string& path) const;

  // Local transform.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalPosition(Vec2 p) { SetLocalPosition(Vec3{p, localPosition_.z}); }
  /// SetLocalPosition that leaves the scene's LayoutVersion as it is: for the layout itself, which
  /// records the transform version its own write leaves.
  void SetLaidOutPosition(Vec3 p);
  float LocalRotation() const { return localRotation_; }  ///< degrees, counter-clockwise
  void SetLocalRotation(float degrees);
  /// SetLocalPosition then SetLocalRotation, each part ignored where not finite; in line, for the
  /// pose write that sets both for every moved body each frame.
  void SetLocalPose(Vec3 p, float degrees) {
    if (PlacePose(p, degrees) && transformWatch_) NoteTransformChange();
  }
  /// SetLocalPose left out of the pose notes: for the physics' pose write, which takes the
  /// transform versions its own writes leave.
  void SetBodyPose(Vec3 p, float degrees) {
    if (PlacePose(p, degrees) && (transformWatch_ & kLayoutWatch)) NoteLayoutChange();
  }
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);

  // World transform.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  void SetPosition(Vec2 p) { SetPosition(Vec3{p, Position().z}); }
  float Rotation() const;  ///< degrees
  void SetRotation(float degrees);
  void SetPositionAndRotation(Vec2 p, float degrees);
  /// Product of the scales up the tree (ignores shear).
  Vec2 LossyScale() const;
  /// The map of this object's own position, turn and scale, made again only after they change.
  const Affine2& LocalMatrix() const {
    if (localMatrixStale_) {
      localMatrix_ = Affine2::TRS(localPosition_.xy(), localRotation_, localScale_);
      localMatrixStale_ = false;
    }
    return localMatrix_;
  }
  /// The chain's product, kept until a transform on the chain changes (asked again, it is the same map).
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }
  /// Rotation only.
  Vec2 TransformDirection(Vec2 local) const { return local.Rotated(Rotation()); }
  Vec2 InverseTransformDirection(Vec2 world) const { return world.Rotated(-Rotation()); }
  /// Rotation and scale.
  Vec2 TransformVector(Vec2 local) const { return LocalToWorld().ApplyVector(local); }
  Vec2 InverseTransformVector(Vec2 world) const { return WorldToLocal().ApplyVector(world); }
  Vec2 Right() const { return TransformDirection({1, 0}); }
  /// The local x axis as drawn, unit length: follows a mirrored (negative) x scale, which Right()
  /// ignores. The way a flipped person or held item faces.
  Vec2 DrawnRight() const;
  Vec2 Up() const { return TransformDirection({0, 1}); }
  /// Bumped on every change of this object's local transform.
  uint32_t TransformVersion() const { return transformVersion_; }
  /// Asks for the lines of the parent, local pose, version and flags, which the walks up a chain
  /// and the pose write read, ahead of a pass that will read them.
  void PrefetchPose() const {
    __builtin_prefetch(&parent_);
    __builtin_prefetch(&keptWorldDepth_);
  }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->phases_ = detail::CallbackPhases<T>();
    static_cast<Component*>(raw)->takesCollisions_ = detail::HasCollisionCallback<T>(0);
    static_cast<Component*>(raw)->takesTriggers_ = detail::HasTriggerCallback<T>(0);
    static_cast<Component*>(raw)->takesContacts_ = raw->TakesCollisions() || raw->TakesTriggers();
    static_cast<Component*>(raw)->exactType_ = &detail::ExactType<T>::id;
    Attach(std::move(c));
    return raw;
  }
  /// `c` as a T, or nullptr: what dynamic_cast answers, by the type it was made as when T is final.
  template <class T>
  static T* ComponentAs(Component* c) {
    if constexpr (detail::ExactlyKnown<std::remove_cv_t<T>>)
      return c->exactType_ == &detail::ExactType<std::remove_cv_t<T>>::id ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  /// This object first, then up the parents.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (includeInactive || o->ActiveInHierarchy())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  /// This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& AllComponents() const { return components_; }
  /// The components whose type has a collision or trigger callback, in the order they were added;
  /// contact events go only to these.
  const std::vector<Component*>& ContactListeners() const { return contactListeners_; }
  /// The first of ContactListeners(), null where there is none: held beside the list, on the
  /// object's own line, so a report reaches an object's only listener (the common case) without
  /// reading the list's block.
  Component* const& FirstContactListener() const { return firstListener_; }

  Scene& GetScene() const { return *scene_; }

 private:
  // The finite parts of a pose, each counted in the transform version; false when neither was.
  [[gnu::always_inline]] bool PlacePose(Vec3 p, float degrees) {
    const bool placed = p.IsFinite(), turned = std::isfinite(degrees);
    if (placed) localPosition_ = p;
    if (turned) localRotation_ = degrees;
    if (!placed && !turned) return false;
    transformVersion_ += static_cast<uint32_t>(placed) + static_cast<uint32_t>(turned);
    localMatrixStale_ = true;
    return true;
  }

  friend class Scene;
  friend class Component;
  friend void KeepAcrossScreens(SceneObject*);
  SceneObject() = default;
  void Attach(std::unique_ptr<Component> c);
  void ListenersChanged() { firstListener_ = contactListeners_.empty() ? nullptr : contactListeners_.front(); }
  void RefreshActive();
  void MarkTransformChanged() {
    ++transformVersion_;
    localMatrixStale_ = true;
    if (transformWatch_) NoteTransformChange();
  }
  /// The layout's and the pose notes' shares of a transform change, as the object is watched for.
  void NoteTransformChange();
  float WorldZ() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroying_)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (SceneObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  // The object starts a cache line. From here to the flags, with the instance id before: what the
  // walks up a chain (hashes, world maps, activity) and the pose write read and write, in its first
  // line to the activity, the rest and the kept world map in the second.
  SceneObject* parent_ = nullptr;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint32_t transformVersion_ = 0;
  mutable bool localMatrixStale_ = true;
  // What watches this object's transform: the layout (WatchLayout), the pose notes (WatchPose,
  // asked of this object or of one below it). One byte, so a change tests both at once.
  static constexpr uint8_t kLayoutWatch = 1, kPoseWatch = 2;
  uint8_t transformWatch_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool keepAcrossScreens_ = false;
  mutable bool watched_ = false;
  // The last LocalToWorld with the transform versions of the chain it was made of, this object's first
  // (none kept while the depth is 0, or for a chain deeper than the list).
  static constexpr int kKeptWorldDepth = 6;
  mutable uint8_t keptWorldDepth_ = 0;
  int layer_ = 0;
  uint32_t layerVersion_ = 0;
  mutable uint32_t keptWorldVersions_[kKeptWorldDepth] = {};
  mutable Affine2 localMatrix_;
  mutable Affine2 keptWorld_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  Component* firstListener_ = nullptr;  // contactListeners_'s first: set wherever the list changes
  std::vector<Component*> contactListeners_;
  std::vector<SceneObject*> children_;
  std::string name_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}

inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

/// Deferred destruction of an object (with its children) or of one component.
void Destroy(SceneObject* obj);
void Destroy(Component* c);
/// Keeps a root object alive when another screen loads.
void KeepAcrossScreens(SceneObject* obj);

}  // namespace engine
