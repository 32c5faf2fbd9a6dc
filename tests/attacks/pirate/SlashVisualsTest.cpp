// The three-blade wave's effects: the four painted sprites by exact pixels and
// reviewed hashes, the stance (frozen by a paused tick, untouched by a bad
// point, focus rings dark at both ends of the charge), the flash ring reusing
// its oldest slot, the wave mesh's crescent and its strength-dimmed front rim,
// the wake from the second trail entry on, the fizzle and impact endings, and
// Release twice.
#include <cmath>
#include <limits>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezSlashVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezSlashVisuals;

engine::Color32 At(const std::vector<engine::Color32>& px, int width, int x, int y) {
  return px[static_cast<size_t>(y * width + x)];
}

TEST(SlashArt, SpritesByTheirFormulas) {
  const auto glow = V::Paint(0), ring = V::Paint(1), crescent = V::Paint(2), katana = V::Paint(3);
  ASSERT_EQ(glow.size(), 64u * 64u);
  ASSERT_EQ(crescent.size(), 128u * 128u);
  ASSERT_EQ(katana.size(), 28u * 88u);
  EXPECT_GE(At(glow, 64, 31, 31).a, 250);
  EXPECT_EQ(At(glow, 64, 0, 0).a, 0);
  EXPECT_GE(At(ring, 64, 56, 31).a, 245);  // r = 0.766, the ring's crest at 0.77
  EXPECT_EQ(At(ring, 64, 31, 31).a, 0);
  // The crescent: a bright rim on the right, fullest at mid-height (0.62 of the width), thin at the top.
  EXPECT_EQ(At(crescent, 128, 127, 64).a, 255);
  EXPECT_EQ(At(crescent, 128, 48, 64).a, 0);
  EXPECT_GT(At(crescent, 128, 49, 64).a, 0);
  EXPECT_EQ(At(crescent, 128, 127, 127).a, 255);
  EXPECT_EQ(At(crescent, 128, 100, 127).a, 0);
  EXPECT_EQ(At(crescent, 128, 0, 64).a, 0);
  // The katana: dark handle with light wrap bands, a gold guard with bright ends, the blade with its
  // cutting edge on the left, tapering to one column at the tip.
  EXPECT_EQ(At(katana, 28, 13, 5), engine::Color32(41, 56, 46, 255));
  EXPECT_EQ(At(katana, 28, 13, 6), engine::Color32(158, 199, 163, 255));
  EXPECT_EQ(At(katana, 28, 11, 5).a, 0);
  EXPECT_EQ(At(katana, 28, 9, 21).r, 250);
  EXPECT_EQ(At(katana, 28, 10, 21).r, 209);
  EXPECT_EQ(At(katana, 28, 19, 21).a, 0);
  EXPECT_EQ(At(katana, 28, 11, 23), engine::Color32(247, 252, 255, 255));
  EXPECT_EQ(At(katana, 28, 12, 23), engine::Color32(173, 194, 209, 255));
  EXPECT_EQ(At(katana, 28, 10, 23).a, 0);
  EXPECT_EQ(At(katana, 28, 16, 23).a, 255);
  EXPECT_EQ(At(katana, 28, 17, 23).a, 0);
  EXPECT_EQ(At(katana, 28, 14, 87), engine::Color32(247, 252, 255, 255));
  EXPECT_EQ(At(katana, 28, 13, 87).a, 0);
  EXPECT_EQ(At(katana, 28, 15, 87).a, 0);
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  testsupport::WritePixelsPng(out + "moravine_light.png", OnDark(glow), 64, 64, 4);
  testsupport::WritePixelsPng(out + "moravine_ring.png", OnDark(ring), 64, 64, 4);
  testsupport::WritePixelsPng(out + "moravine_crescent.png", OnDark(crescent), 128, 128, 2);
  testsupport::WritePixelsPng(out + "moravine_blade.png", OnDark(katana), 28, 88, 4);
  testsupport::ExpectGolden("attacks/moravine.txt", {{"moravine_light", testsupport::PixelHash(glow)},
                                                     {"moravine_ring", testsupport::PixelHash(ring)},
                                                     {"moravine_crescent", testsupport::PixelHash(crescent)},
                                                     {"moravine_blade", testsupport::PixelHash(katana)}});
}

struct SlashWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(5);
    fx = std::make_unique<V>(Piece(*person, 1)->Renderer.Get());
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  void Stance(float charge, Vec2 nearGrip = {0.5f, 3}) {
    fx->ShowStance(nearGrip, nearGrip + Vec2(0.3f, 1.3f), {-0.4f, 3}, {-0.2f, 4.3f}, {0.1f, 4.6f}, {1.2f, 5.3f}, charge, 1);
  }
};

TEST_F(SlashWorld, APausedTickFreezesTheStanceAndABadPointIsIgnored) {
  Stance(0.4f);
  fx->Tick(0.1f);
  ASSERT_TRUE(fx->StanceVisible());
  const engine::Vec3 blade = fx->NearBlade()->Owner().Position();
  const int generation = fx->Generation();
  const int sparks = fx->ActiveSparks(), marks = fx->ActiveConverge();
  EXPECT_GT(sparks + marks, 0);  // embers and converging marks
  for (float dt : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) fx->Tick(dt);
  EXPECT_EQ(fx->Generation(), generation);
  EXPECT_EQ(fx->ActiveSparks(), sparks);
  EXPECT_EQ(fx->ActiveConverge(), marks);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Stance(0.9f, {nan, 3});
  EXPECT_FLOAT_EQ(fx->Charge(), 0.4f);
  fx->Tick(0.02f);
  EXPECT_EQ(fx->NearBlade()->Owner().Position(), blade);
}

TEST_F(SlashWorld, TheFocusRingsAreDarkAtBothEndsOfTheChargeAndBrightestHalfway) {
  struct Case {
    float charge;
    bool lit;
  };
  for (const Case& c : {Case{0, false}, Case{0.5f, true}, Case{1, false}}) {
    Stance(c.charge);
    fx->Tick(0.02f);
    EXPECT_EQ(fx->FocusRing()->Enabled(), c.lit) << c.charge;
    if (c.lit) {
      EXPECT_NEAR(fx->FocusRing()->GetColor().a, 0.34f, 1e-4f);
    }
  }
  fx->HideStance();
  EXPECT_FALSE(fx->NearBlade()->Enabled());
  EXPECT_EQ(fx->ActiveConverge(), 0);
}

TEST_F(SlashWorld, MoreImpactsThanFlashesReuseTheOldestSlot) {
  fx->ImpactFlash({0, 2}, {1, 0}, 1);  // ignored before anything was built
  EXPECT_EQ(fx->ActiveFlashes(), 0);
  Stance(0.2f);
  for (int i = 0; i < 9; ++i) fx->ImpactFlash({0.1f * i, 2}, {1, 0}, 0.5f);
  EXPECT_EQ(fx->ActiveFlashes(), 8);
  EXPECT_EQ(fx->FlashCursor(), 1);
  EXPECT_EQ(fx->ActiveCuts(), 8);
  EXPECT_EQ(fx->ActiveSparks(), 90);
}

TEST_F(SlashWorld, TheWaveIsACrescentAroundItsDirectionWithARimThatDimsWithStrength) {
  const Vec2 at{2, 3};
  fx->LaunchWave(at, {2, 0});
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->WaveRenderer()->Enabled());  // only the launch burst before the first sub-step
  EXPECT_EQ(fx->ActiveFlashes(), 2);
  EXPECT_EQ(fx->ActiveStreaks(), 14 + 9);
  EXPECT_EQ(fx->ActiveEchoes(), 2);
  fx->ShowWave(at, 2.2f, {1, 0}, 1);
  fx->Tick(0.02f);
  ASSERT_TRUE(fx->WaveRenderer()->Enabled());
  const auto& v = fx->MeshVertices();
  const auto& c = fx->MeshColors();
  auto vertex = [&](int column, int row) { return v[static_cast<size_t>(column * V::Rows + row)].xy(); };
  auto colour = [&](int column, int row) { return c[static_cast<size_t>(column * V::Rows + row)]; };
  // The tips have no thickness and sit at the inner radius 0.5 H, ±78° (plus the wobble) off the direction.
  const float H = 2.2f, R = 0.5f * H;
  for (int row = 0; row < V::Rows; ++row) {
    EXPECT_NEAR(Vec2::Distance(vertex(0, row), at), R, 1e-4f);
    EXPECT_NEAR(Vec2::Distance(vertex(36, row), at), R, 1e-4f);
    EXPECT_EQ(colour(0, row).a, 0);
  }
  const float wobble = 2.2f * std::sin(8 * 0.04f);
  const Vec2 tip = vertex(36, 0) - at;
  EXPECT_NEAR(std::atan2(tip.y, tip.x) * engine::kRad2Deg, 78 + wobble, 0.01f);
  // The middle reaches forward by the thickness 0.3 H over the inner radius; the front rim is white-hot.
  EXPECT_NEAR(vertex(18, 6).x - vertex(18, 0).x, 0.3f * H, 0.08f);
  EXPECT_GT(vertex(18, 6).x, at.x + R);
  const engine::Color32 hot = colour(18, 6);
  EXPECT_GE(hot.r, 240);
  EXPECT_GT(hot.a, colour(18, 0).a);
  // A spent wave keeps its place but dims its rim, its occlusion and its wake.
  const float occlusion = fx->Occlusion()->GetColor().a;
  const float wake = fx->WakeTop()->StartColor().a;
  fx->ShowWave(at, 2.2f, {1, 0}, 0.1f);
  fx->Tick(0.02f);
  EXPECT_LT(colour(18, 6).r, hot.r);
  EXPECT_LT(fx->Occlusion()->GetColor().a, occlusion);
  EXPECT_LT(fx->WakeTop()->StartColor().a, wake);
  EXPECT_LT(fx->EdgeHot()->StartColor().a, 0.5f);
  // A bad sub-step leaves the picture as it was.
  const Vec2 before = vertex(18, 6);
  fx->ShowWave({std::numeric_limits<float>::quiet_NaN(), 0}, 3, {1, 0}, 1);
  fx->ShowWave(at + Vec2(5, 0), 3, {0, 0}, 1);
  fx->Tick(0.0001f);
  EXPECT_NEAR(vertex(18, 6).x, before.x, 0.05f);
}

TEST_F(SlashWorld, TheWakeFollowsFromTheSecondTrailEntryOn) {
  fx->ShowWave({0, 3}, 2.2f, {1, 0}, 1);
  fx->Tick(0.02f);
  EXPECT_EQ(fx->TrailEntries(), 1);
  EXPECT_FALSE(fx->WakeTop()->Enabled());
  fx->ShowWave({0.2f, 3}, 2.3f, {1, 0}, 1);
  fx->Tick(0.02f);
  EXPECT_TRUE(fx->WakeTop()->Enabled());
  // Behind the newest entry the trail blends the two around the sample.
  const V::TrailEntry mid = fx->SampleTrail({0.1f, 7});
  EXPECT_NEAR(mid.Point.x, 0.1f, 1e-4f);
  EXPECT_NEAR(mid.Height, 2.25f, 1e-4f);
  EXPECT_NEAR(fx->SampleTrail({-3, 3}).Point.x, 0, 1e-4f);  // behind them all: the oldest
  // A launch restarts the trail, so two waves never join.
  fx->LaunchWave({10, 3}, {1, 0});
  EXPECT_EQ(fx->TrailEntries(), 1);
}

TEST_F(SlashWorld, AFizzleLeavesEchoesAndAnImpactABurstNoSmallerThan3) {
  struct Case {
    bool impact;
    int flashes, cuts, streaks, echoes, sparks;
  };
  for (const Case& c : {Case{false, 0, 0, 0, 3, 5}, Case{true, 2, 2, 28, 0, 26}}) {
    fx->Clear();
    fx->ShowWave({0, 3}, 1.2f, {1, 0}, 1);
    fx->EndWave({1, 3}, c.impact);
    EXPECT_FALSE(fx->WaveVisible());
    EXPECT_EQ(fx->ActiveFlashes(), c.flashes);
    EXPECT_EQ(fx->ActiveCuts(), c.cuts);
    EXPECT_EQ(fx->ActiveStreaks(), c.streaks);
    EXPECT_EQ(fx->ActiveEchoes(), c.echoes);
    EXPECT_EQ(fx->ActiveSparks(), c.sparks);
    fx->Tick(0.001f);
    EXPECT_FALSE(fx->WaveRenderer()->Enabled());
  }
  // The impact flash of a low wave (1.1 H = 1.32) is drawn at 3.2: its ring is 0.2 × 3.2 tall at first.
  float tallest = 0;
  for (engine::SceneObject* child : fx->Root()->Children())
    if (child->Name() == "Moravine impact ring")
      if (auto* r = child->GetComponent<engine::SpriteRenderer>(); r && r->Enabled())
        tallest = std::max(tallest, child->LocalScale().y);
  EXPECT_NEAR(tallest, 3.2f * (0.2f + 1.3f * (1 - std::pow(1 - 0.001f / 0.34f, 3.0f))), 0.01f);
}

TEST_F(SlashWorld, ReleaseTwiceIsHarmlessAndTheNextShowBuildsAgain) {
  V idle(nullptr);
  idle.Clear();
  idle.Release();
  EXPECT_FALSE(idle.Prepared());
  Stance(0.5f);
  fx->Tick(0.1f);
  ASSERT_TRUE(fx->Prepared());
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  EXPECT_EQ(fx->ActiveSparks(), 0);
  Frames(1);
  Stance(0.5f);
  fx->Tick(0.1f);
  EXPECT_TRUE(fx->Prepared());
  EXPECT_TRUE(fx->NearBlade()->Enabled());
}

}  // namespace
}  // namespace attack_test
