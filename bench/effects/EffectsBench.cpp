// A massacre's worth of effects on one core, no rendering: every frame four
// injury sprays, a spray of sparks and chips, a tracer and a muzzle-free
// impact burst, and a blast every half second, for 10 s of frames. Prints the
// cost of painting the fluid art once and of one frame of the effect tick.
#include <chrono>
#include <cstdio>

#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezCombatEffects.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

int main() {
  using Clock = std::chrono::steady_clock;
  engine::Engine eng(engine::EngineConfig{0.02f, 7});
  engine::SceneObject* ground = engine::SceneObject::Create("Ground");
  ground->SetPosition(engine::Vec2(0, -2));
  ground->AddComponent<engine::BoxCollider>()->SetSize({140, 4});
  auto* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::CombatEffects);
  VeduvezShooting* fx = world->Shooting();
  auto start = Clock::now();
  fx->PrepareFluidArt();
  const double art = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  const engine::Color juice{0.27f, 0.78f, 0.47f, 1};
  constexpr int kFrames = 600;
  double worst = 0, total = 0;
  for (int f = 0; f < kFrames; ++f) {
    const float x = -20 + 0.07f * f;
    for (int s = 0; s < 4; ++s) fx->ShowInjurySpray(nullptr, s % 2 == 0, {x + s, 1.5f}, {1, -0.2f}, 60, juice);
    fx->ShowProjectileImpact({x, 1}, {1, 0}, VeduvezSurfaceKind::Wood, false);
    fx->ShowProjectileTrail({x - 3, 1.2f}, {x, 1});
    if (f % 30 == 0) world->BlastFeedback()->Burst({x, 0.5f}, 6);
    start = Clock::now();
    eng.RunFrame(1.0 / 60.0);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    total += ms;
    if (ms > worst) worst = ms;
  }
  std::printf("effects: fluid art painted in %.2f ms; %d live effects at the end\n", art, fx->ActiveEffects());
  std::printf("effects: frame with the effect tick, worst %.3f ms\n", worst);
  std::printf("effects: %.3f ms\n", total / kFrames);
  return 0;
}
