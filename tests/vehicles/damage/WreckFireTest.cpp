// The wreck fire: its particle texture, the sizes by kind, prepared fragment
// fires that wait for the reveal, the fade keys, stopping and the 12 s cleanup.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "vehicles/damage/VeduvezVehicleWreckFire.h"

using engine::ParticleSystem;
using engine::Vec2;
using Fire = VeduvezVehicleWreckFire;

namespace {

// Runs the engine without a vehicle or a world, since a fire needs only a scene object to hang on.
// Each frame passes 0.02 s, the configured step, so 50 frames make one second of game time at
// scale 1; the frame counts in the tests rest on that.
struct WreckFireTest : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(0.02);
  }
  // Keeps the order of Systems(), which is why the tests can tell flames at different places apart
  // by index alone. A label that matches nothing gives an empty vector, so check the size before
  // indexing where a system might be absent.
  static std::vector<ParticleSystem*> Named(const Fire& f, const std::string& label) {
    std::vector<ParticleSystem*> out;
    for (ParticleSystem* s : f.Systems())
      if (s->Owner().Name() == label) out.push_back(s);
    return out;
  }
};

TEST_F(WreckFireTest, TheParticleTextureIsASoftRoundDot) {
  const auto& t = Fire::ParticleTexture();
  ASSERT_EQ(t->Width(), 64);
  EXPECT_EQ(t->Name(), "Vehicle burning particle");
  EXPECT_EQ(t->GetPixel(0, 0).a, 0);
  EXPECT_EQ(t->GetPixel(63, 63).a, 0);
  // With an even width of 64 the middle falls between texels 31 and 32, so no texel sits exactly
  // on it; the alpha bound of 250 leaves room for that half-texel offset.
  EXPECT_GE(t->GetPixel(31, 32).a, 250);
  EXPECT_EQ(t->GetPixel(31, 32).r, 255);
  EXPECT_EQ(t->Filter(), engine::FilterMode::Bilinear);
}

TEST_F(WreckFireTest, AHeavyTankBurnsLargerWithBiggerEngineFlamesAndSmoke) {
  auto* hull = engine::SceneObject::Create("Hull");
  hull->SetPosition(Vec2(3, 1));
  // Both fires get the same hull and the same two points; only the last argument differs, so any
  // difference in size comes from it.
  Fire* car = Fire::Ignite(hull, {-1, 0.5f}, {2, 0.2f}, false);
  Fire* tank = Fire::Ignite(hull, {-1, 0.5f}, {2, 0.2f}, true);
  ASSERT_TRUE(car && tank);
  EXPECT_EQ(car->Owner().Name(), "Vehicle wreck fire");
  EXPECT_EQ(car->Owner().Parent(), hull);
  // The fire sits at the hull's origin, so its systems' local positions can be compared directly
  // with the points given to Ignite.
  EXPECT_EQ(car->Owner().LocalPosition().xy(), Vec2(0, 0));
  auto flames = Named(*tank, "Burning flame particles"), smoke = Named(*tank, "Burning smoke particles");
  auto carFlames = Named(*car, "Burning flame particles"), carSmoke = Named(*car, "Burning smoke particles");
  ASSERT_EQ(flames.size(), 3u);
  ASSERT_EQ(smoke.size(), 2u);
  ASSERT_EQ(Named(*tank, "Burning ember particles").size(), 1u);
  EXPECT_FLOAT_EQ(flames[0]->startSize.min, 0.38f * 1.35f);            // cabin
  EXPECT_FLOAT_EQ(flames[1]->startSize.min, 0.38f * 1.08f * 1.35f);    // engine
  EXPECT_FLOAT_EQ(flames[2]->startSize.max, 0.68f * 0.82f * 1.35f);    // between
  EXPECT_FLOAT_EQ(carFlames[1]->startSize.min, 0.38f * 1.08f);
  EXPECT_FLOAT_EQ(smoke[1]->startSize.max, 1.12f * 1.35f);
  EXPECT_FLOAT_EQ(carSmoke[0]->startSize.max, 1.0f);
  // Halfway between the two points: (-1 + 2) / 2 = 0.5 and (0.5 + 0.2) / 2 = 0.35.
  EXPECT_EQ(flames[2]->Owner().LocalPosition().xy(), Vec2(0.5f, 0.35f));
  // The smoke's height above its point grows with the tank factor too: 0.5 + 0.45 * 1.35 = 1.1075.
  EXPECT_NEAR(smoke[0]->Owner().LocalPosition().y, 0.5f + 0.45f * 1.35f, 1e-6f);
  EXPECT_EQ(flames[0]->SortingOrder(), 25100);
  EXPECT_EQ(smoke[0]->SortingOrder(), 25080);
  for (ParticleSystem* s : tank->Systems()) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_FALSE(s->loop);
    EXPECT_FLOAT_EQ(s->duration, 7);
  }
  Frames(30);
  EXPECT_GT(flames[0]->ParticleCount(), 0);
}

TEST_F(WreckFireTest, FadeKeysRunInTimeOrderAndEndClear) {
  // One colour key goes in, yet four alpha keys come out: the fade is added by Gradient itself,
  // whatever the colours.
  const engine::Gradient g = Fire::Gradient({{engine::Color(1, 1, 1), 0}});
  const auto& keys = g.AlphaKeys();
  ASSERT_EQ(keys.size(), 4u);
  for (size_t i = 1; i < keys.size(); ++i) EXPECT_GT(keys[i].time, keys[i - 1].time);
  EXPECT_FLOAT_EQ(g.Evaluate(0).a, 0);
  EXPECT_NEAR(g.Evaluate(0.55f).a, 0.65f, 1e-5f);
  EXPECT_FLOAT_EQ(g.Evaluate(1).a, 0);
}

TEST_F(WreckFireTest, APreparedFragmentFireWaitsHiddenUntilPlayed) {
  auto* staging = engine::SceneObject::Create("Staging");
  // Deactivated before the fragment is created under it, so the fire is hidden from its first
  // moment.
  staging->SetActive(false);
  auto* fragment = engine::SceneObject::Create("Fragment", staging);
  Fire* fire = Fire::CreateFragmentEffect(fragment);
  ASSERT_NE(fire, nullptr);
  EXPECT_EQ(fire->Owner().Name(), "Wreck fragment embers");
  int steps = 0;
  // The systems are built only as the task is advanced, so a caller can spread the three steps
  // over several frames.
  for (auto task = fire->PrepareFragment(0.7f); task.Advance();) {
    ++steps;
    EXPECT_EQ(static_cast<int>(fire->Systems().size()), steps);  // one system per step
  }
  EXPECT_EQ(steps, 3);
  Frames(20);
  for (ParticleSystem* s : fire->Systems()) {
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->ParticleCount(), 0);
  }
  Frames(300);  // hidden fires do not age
  staging->SetActive(true);
  fire->PlayPrepared();
  Frames(20);
  for (ParticleSystem* s : fire->Systems()) EXPECT_TRUE(s->IsPlaying());
  EXPECT_GT(Named(*fire, "Burning flame particles")[0]->ParticleCount(), 0);
}

TEST_F(WreckFireTest, StoppedFiresKeepTheirSmokeAndEveryFireIsGoneAfterTwelveSeconds) {
  auto* hull = engine::SceneObject::Create("Hull");
  // Held through a Ref, which turns false once the fire is destroyed; a raw pointer would dangle
  // and could not be tested at the end.
  engine::Ref<Fire> fire = Fire::Ignite(hull, {0, 0}, {1, 0}, false);
  Frames(60);
  ParticleSystem* smoke = Named(*fire.Get(), "Burning smoke particles")[0];
  const int live = smoke->ParticleCount();
  ASSERT_GT(live, 0);
  fire->StopEmission();
  Frames(10);
  EXPECT_GT(smoke->ParticleCount(), 0);
  // With emission stopped, particles can only die, so the count may not rise above the earlier
  // one.
  EXPECT_LE(smoke->ParticleCount(), live);
  for (ParticleSystem* s : fire->Systems()) EXPECT_FALSE(s->IsPlaying());
  engine::Ref<ParticleSystem> anySystem(smoke);
  engine::Time::SetTimeScale(0);
  // 700 frames would be 14 s at normal scale, past the 12 s limit, so a cleanup that ignored the
  // pause would show here.
  Frames(700);  // paused: the clock stands still
  EXPECT_TRUE(fire);
  engine::Time::SetTimeScale(1);
  // The unpaused frames add up to 60 + 10 + 545 = 615, or 12.3 s, just past the limit.
  Frames(545);  // 12 s of game time in all
  EXPECT_FALSE(fire);
  EXPECT_FALSE(anySystem);
  EXPECT_NE(hull, nullptr);
}

}  // namespace
