#pragma once
// The world the step benchmarks stand their people on: a 140-unit floor under
// the object world, initialised; the caller's engine must already exist.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "world/VeduvezObjectWorld.h"

namespace bench_world {

inline engine::Ref<VeduvezObjectWorld> FlatGroundWorld() {
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->SetPosition(engine::Vec2(0, -2));
  ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
  auto* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  return world;
}

}  // namespace bench_world
