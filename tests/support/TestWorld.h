#pragma once
// The world every sandbox test stands on: an engine stepping its physics at the
// game's own 0.02 s with a fixed seed, a floor whose top is y = 0, and the
// object world on "Veduvez Objects", initialised. A fixture then installs what
// it needs through the sandbox's own list (VeduvezSandbox::Install).
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "world/VeduvezObjectWorld.h"

namespace testsupport {

/// The physics step of every world test (the game's default).
inline constexpr float kPhysicsStep = 0.02f;

/// The engine of a world test: the step above and a fixed seed, so every run repeats.
inline engine::EngineConfig WorldEngine() { return engine::EngineConfig{kPhysicsStep, 7}; }

/// The floor: a 140 x 4 box centred at (0, -2), so its top is y = 0.
inline engine::BoxCollider* MakeFloor() {
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->SetPosition(engine::Vec2(0, -2));
  engine::BoxCollider* box = ground->AddComponent<engine::BoxCollider>();
  box->SetSize({140, 4});
  return box;
}

/// The object world on its own object, initialised, with nothing installed yet.
inline VeduvezObjectWorld* MakeWorld() {
  VeduvezObjectWorld* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  return world;
}

}  // namespace testsupport
