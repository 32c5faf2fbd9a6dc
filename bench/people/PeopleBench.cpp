// 40 standing people on flat ground, stepped for 10 simulated seconds on one
// core: how many simulated seconds the controllers and the physics manage per
// wall-clock second.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "person/PersonFixture.h"

using namespace person_fixture;

int main() {
  constexpr int kPeople = 40;
  constexpr float kStep = 0.02f;
  constexpr int kSteps = 500;  // 10 simulated seconds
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
