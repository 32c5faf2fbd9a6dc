// 40 standing people on flat ground, stepped for 10 simulated seconds on one
// core: how many simulated seconds the controllers and the physics manage per
// wall-clock second. The bare ragdolls (controller, hinges) give the last line;
// 40 people of the object catalog, as the sandbox spawns them (vitals, limb
// straps, hands), run first, so the cost of a whole person shows beside it.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "person/PersonFixture.h"
#include "support/FlatGround.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using namespace person_fixture;

namespace {
constexpr int kPeople = 40;
constexpr float kStep = 0.02f;
constexpr int kSteps = 500;  // 10 simulated seconds

void CatalogPeople() {
  engine::Engine eng(engine::EngineConfig{kStep, 3});
  const engine::Ref<VeduvezObjectWorld> world = bench_world::FlatGroundWorld();
  const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
  int spawned = 0;
  for (int i = 0; i < kPeople; ++i)
    if (world->Spawn(person, {-58.5f + 3.0f * static_cast<float>(i), 1.6f})) ++spawned;
  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) eng.RunFrame(kStep);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int standing = 0;
  for (const auto& ref : world->Bodies())
    if (VeduvezBody* b = ref.Get(); b && b->Person() && b->Person()->State() == VeduvezPersonPosture::Standing) ++standing;
  std::printf("people: %d catalog persons, %d standing after %.1f simulated s, %.3f wall s, %.2f sim-s/s\n",
              spawned, standing, kSteps * static_cast<double>(kStep), wall, kSteps * static_cast<double>(kStep) / wall);
}
}  // namespace

int main() {
  CatalogPeople();
  engine::Engine eng(engine::EngineConfig{kStep, 3});
  MakeGround();
  std::vector<TestPerson> people;
  for (int i = 0; i < kPeople; ++i)
    people.push_back(MakePerson({-58.5f + 3.0f * static_cast<float>(i), 0}, "Person " + std::to_string(i)));

  const auto start = std::chrono::steady_clock::now();
  for (int s = 0; s < kSteps; ++s) eng.RunFrame(kStep);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  int standing = 0;
  for (const TestPerson& t : people) standing += t.person->State() == VeduvezPersonPosture::Standing ? 1 : 0;
  const double simulated = kSteps * static_cast<double>(kStep);
  std::printf("people: %d persons, %d standing after %.1f simulated s, %.3f wall s\n", kPeople, standing, simulated,
              wall);
  std::printf("people: %.2f sim-s/s\n", simulated / wall);
  return 0;
}
