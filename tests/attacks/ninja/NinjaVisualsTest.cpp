// The three ninja effect objects: their rings and counts as the recipes fix
// them, the terrain-following sand wave, frozen time, clearing, and release
// (a show after release builds fresh renderers instead of touching the
// destroyed ones).
#include <gtest/gtest.h>

#include "attacks/ninja/VeduvezObsivaneVisuals.h"
#include "attacks/ninja/VeduvezSandVisuals.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;
using Mote = VeduvezTiwenImpactVisuals::MoteKind;

namespace {

struct NinjaVisuals : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  engine::SpriteRenderer* reference = nullptr;
  void SetUp() override {
    engine::SceneObject* person = engine::SceneObject::Create("Fighter");
    reference = person->AddComponent<engine::SpriteRenderer>();
    reference->SetSortingOrder(40);
  }
  void Frame() { engine.RunFrame(1.0 / 60.0); }
};

}  // namespace

TEST_F(NinjaVisuals, SandWaveLiesOverThePathItsFrontTook) {
  VeduvezSandVisuals sand(reference);
  sand.BeginWave({0, 1}, 1.15f, 1);
  EXPECT_FLOAT_EQ(sand.WaveLength(), 0.9f);
  sand.Tick(0.016f);
  for (int c = 0; c <= VeduvezSandVisuals::Columns; ++c) EXPECT_FLOAT_EQ(sand.WaveVertices()[10 * c].y, 1.0f) << c;
  EXPECT_NEAR(sand.WaveVertices()[0].x, -0.9f, 1e-5f);
  EXPECT_TRUE(sand.WaveRenderer()->Enabled());
  // Down a ledge of 0.2 between x 2 and 2.2: behind it the upper level, ahead the lower, a ramp between.
  sand.ShowWave({1, 1}, 2);
  sand.ShowWave({2, 1}, 2);
  sand.ShowWave({2.2f, 0.8f}, 2);
  sand.ShowWave({4, 0.8f}, 2);
  struct Case {
    float x, y;
  };
  for (Case c : {Case{0.5f, 1}, Case{1.9f, 1}, Case{2.1f, 0.9f}, Case{3, 0.8f}, Case{-3, 1}})
    EXPECT_NEAR(sand.GroundHeight(c.x), c.y, 1e-5f) << c.x;
  EXPECT_FLOAT_EQ(sand.WaveLength(), 4.9f);
  sand.ShowWave({30, 0.8f}, 2);
  EXPECT_FLOAT_EQ(sand.WaveLength(), 7.2f);
}

TEST_F(NinjaVisuals, SandWaveEndCollapsesOnceWithOrWithoutImpact) {
  struct Case {
    bool impact;
    int grains, dust, pulses;
  };
  // 30 collapse motes; the burst's ceil(28 p) grains and ceil(8 p) dust; with impact a shock
  // (two pulses, 20 streaks) and 16 more dust.
  for (Case c : {Case{false, 28, 30 + 8, 0}, Case{true, 84, 30 + 24 + 16, 2}}) {
    VeduvezSandVisuals sand(reference);
    sand.BeginWave({0, 0}, 1.15f, 1);
    sand.Clear();  // forget the start burst, keep nothing flying
    sand.BeginWave({0, 0}, 1.15f, 1);
    const int grains = sand.ActiveMotes(false), dust = sand.ActiveMotes(true), pulses = sand.ActivePulses();
    sand.EndWave({1, 0}, c.impact);
    EXPECT_FALSE(sand.WaveActive());
    EXPECT_EQ(sand.ActiveMotes(false) - grains, c.grains) << c.impact;
    EXPECT_EQ(sand.ActiveMotes(true) - dust, c.dust) << c.impact;
    EXPECT_EQ(sand.ActivePulses() - pulses, c.pulses) << c.impact;
    const int generation = sand.Generation();
    sand.EndWave({1, 0}, c.impact);  // a second end does nothing
    EXPECT_EQ(sand.Generation(), generation);
  }
}

TEST_F(NinjaVisuals, SandMistStepsAndTrail) {
  VeduvezSandVisuals sand(reference);
  sand.ReleaseMist({0, 2}, {1, 0});
  struct Case {
    float to;
    int steps;
  };
  // Each step drops one dust mote and one grain, every third step one more dust mote.
  for (Case c : {Case{0, 1}, Case{0.1f, 1}, Case{0.3f, 3}, Case{1.5f, 11}, Case{10, 12}}) {
    const int dust = sand.DustCursor(), grains = sand.GrainCursor();
    sand.ShowMist({c.to, 2}, {1, 0});
    EXPECT_EQ(sand.GrainCursor() - grains, c.steps) << c.to;
    EXPECT_EQ(sand.DustCursor() - dust, c.steps + c.steps / 3) << c.to;
    sand.ReleaseMist({0, 2}, {1, 0});
  }
  sand.ShowMist({1, 2}, {1, 0});
  sand.EndMist({1, 2}, {1, 0}, false);
  EXPECT_FLOAT_EQ(sand.MistTrailFade(), 0.3f);
  sand.Tick(0.1f);
  EXPECT_TRUE(sand.MistCloud() && !sand.MistCloud()->Enabled());
  sand.ReleaseMist({0, 2}, {1, 0});  // a new mist during the fade restarts the history
  EXPECT_EQ(sand.MistHistoryCount(), 1);
  EXPECT_FLOAT_EQ(sand.MistTrailFade(), 0);
}

TEST_F(NinjaVisuals, SandRingsOverwriteTheOldestAndTimeStoppedFreezes) {
  VeduvezSandVisuals sand(reference);
  // Nine landings emit 9 x 38 grains into a ring of 320: the last 22 overwrite the oldest slots.
  for (int i = 0; i < 9; ++i) sand.Land({0, 0}, 1);
  EXPECT_EQ(sand.GrainCursor(), 9 * 38 - VeduvezSandVisuals::GrainLimit);
  EXPECT_EQ(sand.ActiveMotes(false), VeduvezSandVisuals::GrainLimit);
  const float age = sand.Grain(0)->Age;
  const float clock = sand.Clock();
  sand.Tick(0);
  sand.Tick(-1);
  EXPECT_FLOAT_EQ(sand.Clock(), clock);
  EXPECT_FLOAT_EQ(sand.Grain(0)->Age, age);
  sand.ShowControl({0, 3}, {1, 2}, {0.5f, 2}, {0, 2.5f}, 1, 2);
  sand.Tick(0.03f);
  EXPECT_TRUE(sand.GourdRibbon()->Enabled());
  sand.Clear();
  EXPECT_FALSE(sand.GourdRibbon()->Enabled());
  EXPECT_EQ(sand.ActiveMotes(false) + sand.ActiveMotes(true) + sand.ActivePulses() + sand.ActiveStreaks(), 0);
}

TEST_F(NinjaVisuals, ReleaseEmptiesThePoolsSoALaterShowBuildsAfresh) {
  VeduvezSandVisuals sand(reference);
  VeduvezObsivaneVisuals gaze(reference);
  VeduvezTiwenImpactVisuals slam(reference->OwnerPtr(), reference);
  sand.Takeoff({0, 0}, 1);
  gaze.Impact({0, 0}, {1, 0}, 1);
  slam.Impact({0, 0}, 1, 1);
  for (int round = 0; round < 2; ++round) {
    sand.Release();
    gaze.Release();
    slam.Release();
    sand.Release();  // twice is harmless
    Frame();         // the released objects are destroyed at the end of the frame
    EXPECT_FALSE(sand.Built());
    sand.Takeoff({0, 0}, 1);
    gaze.Impact({0, 0}, {1, 0}, 1);
    slam.Impact({0, 0}, 1, 1);
    ASSERT_TRUE(sand.Grain(0) && sand.Grain(0)->Renderer.Get());
    EXPECT_TRUE(sand.Grain(0)->Renderer->OwnerPtr()->IsChildOf(sand.Root()));
    ASSERT_TRUE(gaze.EmberAt(0) && gaze.EmberAt(0)->Renderer.Get());
    ASSERT_TRUE(slam.CrackAt(0) && slam.CrackAt(0)->Glow.Get());
    EXPECT_TRUE(slam.CrackAt(0)->Glow->Enabled());
    Frame();
    sand.Tick(0.02f);
    gaze.Tick(0.02f);
    slam.Tick(0.02f);
  }
}

TEST_F(NinjaVisuals, GazeImpactsFlamesAndSightLine) {
  VeduvezObsivaneVisuals gaze(reference);
  gaze.Impact({0, 0}, {1, 0}, 1.8f);
  EXPECT_EQ(gaze.ActiveEmbers(), 58);
  for (int i = 0; i < 58; ++i) {
    EXPECT_EQ(gaze.EmberAt(i)->Soft, i % 4 == 0) << i;
    EXPECT_EQ(gaze.EmberAt(i)->Tint == VeduvezObsivaneVisuals::Blood, i % 3 == 0) << i;
  }
  gaze.Impact({0, 0}, {1, 0}, 0);  // strength 0: only the pulse
  EXPECT_EQ(gaze.ActiveEmbers(), 58);
  EXPECT_EQ(gaze.PulseCursor(), 2);
  const int generation = gaze.Generation();
  gaze.Impact({NAN, 0}, {1, 0}, 1);  // not finite: nothing
  gaze.Ignite(nullptr, {0, 0}, {1, 0}, 3);
  EXPECT_EQ(gaze.Generation(), generation);
  // A sight line between coincident points still draws, wobbling along (0, 1).
  gaze.ShowFocus({1, 1}, {0, 1}, {1, 1}, 7);
  gaze.Tick(0.05f);
  ASSERT_TRUE(gaze.Sight()->Enabled());
  for (const auto& p : gaze.SightPoints()) EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_TRUE(gaze.Seal()->Enabled());
  gaze.HideFocus();
  EXPECT_FALSE(gaze.Sight()->Enabled());
  EXPECT_FALSE(gaze.Seal()->Enabled());
}

TEST_F(NinjaVisuals, SlamImpactTrailAndGathering) {
  VeduvezTiwenImpactVisuals slam(reference->OwnerPtr(), reference);
  slam.Impact({0, 0}, 1, 1.15f);
  EXPECT_EQ(slam.ActiveArcs(true), 32);  // the whole crack pool
  EXPECT_EQ(slam.CrackCursor(), 0);
  EXPECT_EQ(slam.ActiveArcs(false), 42);  // 30 rising and 12 ground streaks
  EXPECT_EQ(slam.ActivePulses(), 3);
  EXPECT_EQ(slam.ActiveMotes(Mote::Petal), 46);
  EXPECT_FALSE(slam.MoteAt(Mote::Petal, 0)->Renderer->Enabled());  // drawn from the next tick on
  slam.Tick(0.01f);
  EXPECT_TRUE(slam.MoteAt(Mote::Petal, 0)->Renderer->Enabled());
  EXPECT_FALSE(slam.HandVisible());
  slam.Clear();

  struct Gather {
    float charge;
    int streaks;
  };
  for (Gather g : {Gather{0, 2}, Gather{1, 5}, Gather{0.7f, 4}}) {
    slam.Clear();
    slam.ShowFist({0, 1}, {0.3f, 1.2f}, {0.6f, 1.5f}, {1, 0}, g.charge, false);
    slam.Tick(0.046f);
    EXPECT_EQ(slam.ActiveArcs(false), g.streaks) << g.charge;
    EXPECT_TRUE(slam.Core()->Enabled());
  }

  struct Trail {
    float move;
    int segments;  // each lays two arcs and, on even segments, one more
  };
  for (Trail t : {Trail{0.02f, 0}, Trail{0.5f, 1}, Trail{1.2f, 3}, Trail{4.9f, 8}, Trail{6, 0}}) {
    slam.Clear();
    slam.ShowFist({0, 1}, {0, 1}, {0, 1}, {1, 0}, 1, true);
    slam.ShowFist({t.move, 1}, {0, 1}, {0, 1}, {1, 0}, 1, true);
    const int before = slam.ActiveArcs(false);
    slam.Tick(0.03f);
    const int expected = 2 * t.segments + (t.segments + 1) / 2;
    EXPECT_EQ(slam.ActiveArcs(false) - before, expected) << t.move;
  }
  slam.HideFist();
  EXPECT_FALSE(slam.Core()->Enabled());
  slam.PrepareImpact({0, 0}, 1);
  EXPECT_TRUE(slam.Marker()->Enabled());
  slam.Impact({0, 0}, 1, 0.9f);
  EXPECT_FALSE(slam.Marker()->Enabled());
}
