/*
 * Finds the hooks by component lookup on the world's object, caching nothing.
 */
#include "props/VeduvezPropHooks.h"

#include "engine/core/SceneObject.h"
#include "world/VeduvezObjectWorld.h"

VeduvezPropHooks* VeduvezPropHooks::Of(const VeduvezObjectWorld& world) {
  return world.Owner().GetComponent<VeduvezPropHooks>();
}
