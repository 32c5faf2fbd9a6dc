#pragma once
// The one release helper for everything made at run time: textures, sprites,
// meshes, materials and any other resource with Destroy(), and scene objects
// and components (deferred to the end of the frame). Null-safe; running it
// twice on the same thing is harmless.
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Destroys a run-time resource and empties the handle.
template <class T>
void Release(std::shared_ptr<T>& resource) {
  if (resource) resource->Destroy();
  resource.reset();
}
template <class T>
void Release(std::unique_ptr<T>& resource) {
  if (resource) resource->Destroy();
  resource.reset();
}
/// Destroys a scene object (with its children) at the end of the frame and empties the pointer.
inline void Release(SceneObject*& obj) {
  if (obj && !obj->IsDestroying()) Destroy(obj);
  obj = nullptr;
}
/// Destroys a component at the end of the frame and empties the pointer.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
void Release(T*& component) {
  if (component && !component->IsDestroying()) Destroy(static_cast<Component*>(component));
  component = nullptr;
}
/// Same through a weak reference.
inline void Release(Ref<SceneObject>& obj) {
  if (SceneObject* o = obj.Get()) Destroy(o);
  obj.Reset();
}
/// Destroys a component at the end of the frame.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
void Release(Ref<T>& component) {
  if (T* c = component.Get()) Destroy(static_cast<Component*>(c));
  component.Reset();
}

}  // namespace engine
