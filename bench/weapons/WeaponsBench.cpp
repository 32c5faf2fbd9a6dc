// 20 guns firing without a pause for 10 simulated seconds in a world of 40
// people, on one core: how many simulated seconds the weapons, their rounds,
// the people and the physics manage per wall-clock second.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectilePool.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

int main() {
  constexpr int kPeople = 40, kGuns = 20;
  constexpr float kStep = 0.02f;
  constexpr int kSteps = 500;  // 10 simulated seconds
  engine::Engine eng(engine::EngineConfig{kStep, 3});
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->SetPosition(engine::Vec2(0, -2));
  ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
  auto* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Weapons);
  const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
  for (int i = 0; i < kPeople; ++i) world->Spawn(person, {-58.5f + 3.0f * static_cast<float>(i), 1.6f});
  // Rifles, shotguns, machine guns and pistols on kinematic stands above the people, firing down the line.
  const char* ids[] = {"automatic_rifle", "shotgun", "machine_gun", "pistol", "sniper_rifle"};
  std::vector<VeduvezGun*> guns;
  for (int i = 0; i < kGuns; ++i) {
    VeduvezBody* b = world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i % 5]), {-60.0f + 6.0f * i, 4.0f + (i % 3)});
    if (!b || !b->Gun()) continue;
    VeduvezPart::RigidBodyOf(*b)->SetType(engine::BodyType::Kinematic);
    VeduvezPart::RigidBodyOf(*b)->SetRotation(-12);
    guns.push_back(b->Gun());
  }
  for (VeduvezGun* g : guns) g->SetTrigger(true, engine::Time::time());

  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) eng.RunFrame(kStep);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int shots = 0;
  for (VeduvezGun* g : guns) shots += g->ShotsFired;
  const double simulated = kSteps * static_cast<double>(kStep);
  std::printf("weapons: %zu guns, %d people, %d shots, %d rounds in flight at the end, %.1f simulated s, %.3f wall s\n",
              guns.size(), kPeople, shots, world->ProjectilePool()->ActiveRounds(), simulated, wall);
  std::printf("weapons: %.2f sim-s/s\n", simulated / wall);
  return 0;
}
