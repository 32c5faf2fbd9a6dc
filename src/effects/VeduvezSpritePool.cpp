/*
 * Builds and tears down the scene side of a pool slot: a child object with its sprite renderer,
 * and a watch that shares the pool's marks table.
 */
#include "effects/VeduvezSpritePool.h"

#include "effects/VeduvezSlotWatch.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/SpriteRenderer.h"

namespace sprite_pool {

engine::SpriteRenderer* MakeRenderer(engine::SceneObject* parent, const std::string& name) {
  engine::SceneObject* obj = engine::SceneObject::Create(name, parent);
  return obj->AddComponent<engine::SpriteRenderer>();
}

void Watch(engine::SceneObject* obj, const std::shared_ptr<Marks>& marks, int slot) {
  if (obj) obj->AddComponent<VeduvezSlotWatch>(marks, slot);
}

void DestroyRenderer(engine::Ref<engine::SpriteRenderer>& renderer) {
  if (engine::SpriteRenderer* r = renderer.Get()) {
    // Releasing the owner object, not just the renderer, takes any slot watch on it along.
    engine::SceneObject* obj = r->OwnerPtr();
    engine::Release(obj);
  }
  renderer.Reset();
}

}  // namespace sprite_pool
