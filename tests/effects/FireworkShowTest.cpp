// The firework show: its generator, refusals, the timeline of one show, the
// particles each stage emits, palettes and the pool's priorities.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsFixture.h"
#include "FakeBeacon.h"
#include "effects/VeduvezFireworkShow.h"
#include "engine/core/Time.h"

using engine::Vec2;
using effects_test::EffectsFixture;
using K = VeduvezFireworkShow::Kind;

namespace {

// Adds the show and beacons wired to it; every Beacon() call makes a new one, so a test keeps the
// pointer if it needs the same beacon again.
struct FireworkTest : EffectsFixture {
  VeduvezFireworkShow* show = nullptr;
  effects_test::FakeBeacon* Beacon() {
    auto* b = engine::SceneObject::Create("Beacon")->AddComponent<effects_test::FakeBeacon>();
    b->show = show;
    return b;
  }
  void SetUp() override {
    // Has to come first: it creates the world that the next line reads.
    EffectsFixture::SetUp();
    show = world->Fireworks();
    ASSERT_NE(show, nullptr);
  }
  // The time scale is global. A test that stops early while it is 0 would otherwise freeze the
  // tests after it.
  void TearDown() override { engine::Time::SetTimeScale(1); }
};

}  // namespace

TEST_F(FireworkTest, GeneratorStartsFromItsSeed) {
  EXPECT_EQ(show->RandomState(), 71537u);
  // The new state is 71537 x 1664525 + 1013904223 modulo 2^32; its low 16 bits are 10780, and over
  // 65535 that gives about 0.1645.
  EXPECT_FLOAT_EQ(show->Next(), 10780 / 65535.0f);
  EXPECT_EQ(show->RandomState(), 4124912156u);
}

TEST_F(FireworkTest, RefusalsAndPaletteCycle) {
  effects_test::FakeBeacon* beacon = Beacon();
  // The three refusals are tried one at a time, with the previous cause undone first, so each has
  // a single reason.
  engine::Time::SetTimeScale(0);
  EXPECT_FALSE(show->TryBegin(beacon));
  engine::Time::SetTimeScale(1);
  beacon->available = false;
  EXPECT_FALSE(show->TryBegin(beacon));
  beacon->available = true;
  beacon->busy = true;
  EXPECT_FALSE(show->TryBegin(beacon));
  std::vector<effects_test::FakeBeacon*> beacons;
  for (int i = 0; i < 4; ++i) {
    beacons.push_back(Beacon());
    ASSERT_TRUE(show->TryBegin(beacons.back()));
    EXPECT_EQ(show->Show(i).Palette, i % 3);
  }
  // A fresh, available beacon, so only the lack of a slot can refuse it.
  EXPECT_FALSE(show->TryBegin(Beacon()));  // all four slots busy
  show->Cancel(Beacon());                  // a beacon without a show changes nothing
  EXPECT_TRUE(show->Show(0).Active);
  show->Cancel(beacons[1]);
  EXPECT_FALSE(show->Show(1).Active);
  EXPECT_FALSE(beacons[1]->busy);
  // Cleared twice to show that a second call with nothing left to end does no harm.
  world->Clear();
  world->Clear();
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(show->Show(i).Active);
  EXPECT_EQ(show->Clock(), 0);
}

TEST_F(FireworkTest, TimelineOfOneShow) {
  effects_test::FakeBeacon* beacon = Beacon();
  ASSERT_TRUE(show->TryBegin(beacon));
  float burstAt = -1, finaleAt = -1, firstSatellite = -1, lastSatellite = -1;
  int64_t trailPieces = 0;
  const double dt = 0.01;
  // The cap of 1000 frames is 10 s, beyond the 8.67 s of a show, so a show that never ends fails
  // the checks instead of hanging the test.
  for (int frame = 0; frame < 1000 && show->Show(0).Active; ++frame) {
    // State is read before and after the frame, so the clock is noted in the very frame where a
    // flag or count changes.
    const bool burst = show->Show(0).Burst, finale = show->Show(0).Finale;
    const int satellites = show->Show(0).Satellite;
    Frames(1, dt);
    const auto& s = show->Show(0);
    if (!burst && s.Burst) burstAt = show->Clock();
    if (!finale && s.Finale) finaleAt = show->Clock();
    if (satellites == 0 && s.Satellite > 0) firstSatellite = show->Clock();
    if (satellites < 12 && s.Satellite == 12) lastSatellite = show->Clock();
    // After 151 frames, about 1.51 s: past the launch at 0.52 s and before the burst at 2.47 s.
    if (frame == 150) trailPieces = show->Emitted(K::Trail);
  }
  // A stage is seen at the first frame on or after its time, so it may be up to one frame late but
  // not early: 0.52 accepts 0.5199 to just under 0.5301.
  auto near = [&](float got, float want) {
    EXPECT_GE(got, want - 1e-4f);
    EXPECT_LT(got, want + dt + 1e-4f);
  };
  near(beacon->launchedAt, 0.52f);
  near(burstAt, 2.47f);
  near(beacon->destroyedAt, 2.65f);
  near(firstSatellite, 2.87f);
  near(lastSatellite, 3.475f);
  near(finaleAt, 3.97f);
  // No frame runs after the loop, so the clock still holds the moment the show ended.
  near(show->Clock(), 8.67f);
  EXPECT_TRUE(beacon->spent);
  EXPECT_LT(beacon->endedAt, 0);  // blown up before the end: no presentation left to end
  // Every stage's particles, trail pieces of the stars aside.
  EXPECT_EQ(show->Emitted(K::Star), 10 + 32 + 66 * 2 + 96 + 48 + 48 + 28 + 12 * 18 + 72 + 88);
  EXPECT_EQ(show->Emitted(K::Fire), 66 + 10);
  EXPECT_EQ(show->Emitted(K::Smoke), 12 + 33 * 2 + 12 + 10);
  EXPECT_EQ(show->Emitted(K::Flash), 2 + 2 + 1 + 12 + 1);
  EXPECT_EQ(show->Emitted(K::Ring), 1 + 3 + 1 + 12 + 1);
  EXPECT_EQ(show->Emitted(K::Streak), 40);
  EXPECT_EQ(trailPieces, 0);  // the flight's stars drop no trails; the bloom's do
  EXPECT_GT(show->Emitted(K::Trail), 500);
  EXPECT_EQ(show->ActiveParticles(), 0);  // the slot's particles are hidden when it ends
}

TEST_F(FireworkTest, BeaconLostBeforeTheBurstEndsTheShow) {
  effects_test::FakeBeacon* beacon = Beacon();
  ASSERT_TRUE(show->TryBegin(beacon));
  // One second in, between launch and burst. Losing the beacon matters here; in the timeline test
  // it is spent at 2.65 s and the show still runs to its end.
  Frames(60, 1 / 60.0);
  EXPECT_TRUE(show->Show(0).Launched);
  EXPECT_GT(show->ActiveParticles(), 0);
  beacon->available = false;
  Frames(1, 1 / 60.0);
  EXPECT_FALSE(show->Show(0).Active);
  EXPECT_EQ(show->ActiveParticles(), 0);
  EXPECT_FALSE(beacon->busy);
}

TEST(FireworkPalette, EveryFourthIsGoldAndHuesByParity) {
  EXPECT_EQ(VeduvezFireworkShow::Palette(1, 8), VeduvezFireworkShow::Gold());
  const engine::Color odd = VeduvezFireworkShow::Palette(2, 3);  // hue 0.04: a warm red
  EXPECT_FLOAT_EQ(odd.r, 1);
  EXPECT_GT(odd.g, odd.b);
  const engine::Color even = VeduvezFireworkShow::Palette(0, 2);  // hue 0.48: cyan
  EXPECT_LT(even.r, even.g);
  // Red is the lowest channel of a cyan at full value, so it equals one less the saturation: 0.43.
  EXPECT_NEAR(even.r, 1 - 0.57f, 1e-5f);
}
