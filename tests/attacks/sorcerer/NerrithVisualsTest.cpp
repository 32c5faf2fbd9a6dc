// The energy-sphere visuals: the five painted sprites by their formulas (and
// reviewed goldens), the rings that overwrite their oldest entries, a delayed
// pulse, a frozen clock, the charge at its two ends, the trail restarting after
// a jump, the two end bursts, afterimages of enabled pieces only, and Release.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezNerrithVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezNerrithVisuals;

TEST(NerrithArt, SpritesByTheirFormulas) {
  const auto orb = V::Paint(0), spiral = V::Paint(1), glow = V::Paint(2), ring = V::Paint(3), shard = V::Paint(4);
  auto at = [](const std::vector<engine::Color32>& px, int n, int c, int r) { return px[static_cast<size_t>(r * n + c)]; };
  struct Pixel {
    const std::vector<engine::Color32>* px;
    int c, r;
    int red, green, blue, alpha;
  };
  // Values of the formulas at pixel centres (column, row from the bottom).
  const Pixel cases[] = {
      {&orb, 64, 64, 226, 209, 248, 234},    // the hot core, nearly Ice
      {&orb, 96, 64, 90, 24, 188, 136},      // violet between the bands
      {&orb, 64, 120, 80, 10, 184, 128},     // the rim
      {&spiral, 64, 64, 255, 255, 255, 0},   // no arms at the centre
      {&spiral, 90, 70, 255, 255, 255, 199}, // on an arm
      {&glow, 64, 64, 255, 255, 255, 255},
      {&glow, 96, 64, 255, 255, 255, 44},
      {&glow, 0, 0, 255, 255, 255, 0},
      {&ring, 111, 64, 255, 255, 255, 249},  // the bright ring at 0.76
      {&ring, 100, 64, 255, 255, 255, 40},
      {&ring, 64, 64, 255, 255, 255, 0},
  };
  for (const Pixel& p : cases) {
    const engine::Color32 c = at(*p.px, 128, p.c, p.r);
    EXPECT_NEAR(c.r, p.red, 1) << p.c << "," << p.r;
    EXPECT_NEAR(c.g, p.green, 1) << p.c << "," << p.r;
    EXPECT_NEAR(c.b, p.blue, 1) << p.c << "," << p.r;
    EXPECT_NEAR(c.a, p.alpha, 1) << p.c << "," << p.r;
  }
  // The shard is a diamond, 0.72 |v| + |u| < 1, opaque or clear.
  ASSERT_EQ(shard.size(), 64u);
  const char* mask[8] = {"...##...", "..####..", ".######.", "########",
                         "########", ".######.", "..####..", "...##..."};
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) EXPECT_EQ(at(shard, 8, c, r).a, mask[r][c] == '#' ? 255 : 0) << c << "," << r;
  std::map<std::string, uint64_t> hashes{{"nerrith_orb", testsupport::PixelHash(orb)},
                                         {"nerrith_spiral", testsupport::PixelHash(spiral)},
                                         {"nerrith_glow", testsupport::PixelHash(glow)},
                                         {"nerrith_ring", testsupport::PixelHash(ring)},
                                         {"nerrith_shard", testsupport::PixelHash(shard)}};
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  testsupport::WritePixelsPng(out + "nerrith_orb.png", OnDark(orb), 128, 128, 2);
  testsupport::WritePixelsPng(out + "nerrith_spiral.png", OnDark(spiral), 128, 128, 2);
  testsupport::WritePixelsPng(out + "nerrith_glow.png", OnDark(glow), 128, 128, 2);
  testsupport::WritePixelsPng(out + "nerrith_ring.png", OnDark(ring), 128, 128, 2);
  testsupport::WritePixelsPng(out + "nerrith_shard.png", OnDark(shard), 8, 8, 16);
  testsupport::ExpectGolden("attacks/nerrith.txt", hashes);
}

struct NerrithFx : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(20);
    fx = std::make_unique<V>(Piece(*person, 6)->Renderer.Get());
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  static bool On(const engine::SpriteRenderer* r) { return r && r->Enabled(); }
};

TEST_F(NerrithFx, NothingIsMadeBeforeTheFirstShowAndReleaseRebuilds) {
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->Prepared());
  fx->Takeoff({0, 0}, 1);
  ASSERT_TRUE(fx->Prepared());
  fx->Release();
  fx->Release();  // twice is harmless
  EXPECT_FALSE(fx->Prepared());
  EXPECT_EQ(fx->ParticleCursor(), 0);
  fx->ShowCharge({0, 3}, {5, 3}, 0.5f);
  fx->Tick(0.02f);
  ASSERT_TRUE(fx->Prepared());
  EXPECT_TRUE(On(fx->Fixed(0)));
}

TEST_F(NerrithFx, TheRingsOverwriteTheirOldestAndADelayedPulseWaits) {
  // 18 sparks and 2 pulses a take-off: the 129th spark takes slot 0 again.
  for (int k = 0; k < 8; ++k) fx->Takeoff({0, 0}, 1);
  EXPECT_EQ(fx->ParticleCursor(), 144 % 128);
  EXPECT_EQ(fx->ActiveParticles(), 128);
  EXPECT_EQ(fx->PulseCursor(), 16 % 12);
  fx->Clear();
  EXPECT_EQ(fx->ActiveParticles(), 0);
  // A take-off's second pulse waits 0.045 s, then plays its whole 0.3 s.
  fx->Takeoff({0, 0}, 1);
  const int second = (fx->PulseCursor() + 11) % 12;
  const V::Pulse* p = fx->PulseAt(second);
  ASSERT_TRUE(p);
  EXPECT_FALSE(On(p->Ring.Get()));
  fx->Tick(0.03f);
  EXPECT_FALSE(On(p->Ring.Get()));
  fx->Tick(0.03f);
  EXPECT_TRUE(On(p->Ring.Get()));
  fx->Tick(0.25f);
  EXPECT_TRUE(p->Active);  // 0.265 s of 0.3 played
  fx->Tick(0.05f);
  EXPECT_FALSE(p->Active);
  EXPECT_FALSE(On(p->Ring.Get()));
}

TEST_F(NerrithFx, AFrozenClockStillDrawsButAgesAndEmitsNothing) {
  fx->BeginCharge();
  fx->ShowCharge({0, 3}, {5, 3}, 0.9f);
  fx->ShowBodyAura({0, 2}, 0.5f, 1);
  fx->Tick(0.1f);
  const int generation = fx->Generation(), active = fx->ActiveParticles();
  EXPECT_GT(active, 0);  // sparks gathered
  const V::Particle* first = fx->ParticleAt(0);
  ASSERT_TRUE(first);
  const float age = first->Age;
  for (int k = 0; k < 5; ++k) fx->Tick(0);
  EXPECT_EQ(fx->Generation(), generation);
  EXPECT_EQ(fx->ActiveParticles(), active);
  EXPECT_EQ(first->Age, age);
  EXPECT_TRUE(On(fx->Fixed(2)));  // the charge core is still drawn
  EXPECT_TRUE(On(fx->Fixed(7)));  // and the aura
}

TEST_F(NerrithFx, TheChargeAtItsTwoEnds) {
  const Vec2 palm{1, 3};
  // Charge 0: the merge factor is 0, the sphere's six layers hidden, the orb cores opaque.
  fx->BeginCharge();
  fx->ShowCharge(palm, palm + Vec2(0, 4), 0);
  fx->Tick(0.001f);
  for (int which : {2, 3, 4}) EXPECT_FALSE(On(fx->Fixed(which))) << which;
  EXPECT_NEAR(fx->Fixed(0)->GetColor().a, 1, 1e-4f);
  EXPECT_NEAR(fx->Fixed(1)->GetColor().a, 1, 1e-4f);
  // Charge 1: the orbs circle 0.045 from a centre 0.035 behind the palm (along the aim), 30 % opaque.
  fx->ShowCharge(palm, palm + Vec2(0, 4), 1);
  fx->Tick(0.001f);
  const Vec2 centre = palm - Vec2(0, 0.035f);
  const Vec2 blue = fx->Fixed(0)->Owner().Position().xy(), red = fx->Fixed(1)->Owner().Position().xy();
  EXPECT_NEAR((blue - centre).Length(), 0.045f, 1e-4f);
  EXPECT_NEAR((red - centre).Length(), 0.045f, 1e-4f);
  EXPECT_NEAR(((blue + red) * 0.5f - centre).Length(), 0, 1e-4f);  // opposite sides
  EXPECT_NEAR(fx->Fixed(0)->GetColor().a, 0.3f, 1e-4f);
  EXPECT_TRUE(On(fx->Fixed(2)));
  // The flare lies along the aim, here straight up.
  EXPECT_NEAR(VeduvezPoseDriver::Delta(fx->Fixed(4)->Owner().Rotation(), 90), 0, 1e-3f);
  fx->HideCharge();
  for (int which : {0, 1, 2, 3, 4}) EXPECT_FALSE(On(fx->Fixed(which))) << which;
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(fx->Ribbon(i)->Enabled());
}

TEST_F(NerrithFx, AFlightThatJumpsRestartsItsTrailAndTheTrailFades) {
  fx->Launch({0, 3}, {1, 0});
  for (int k = 0; k < 10; ++k) {
    fx->ShowFlight({0.5f * k, 3}, {1, 0});
    fx->Tick(0.02f);
  }
  EXPECT_EQ(fx->TrailCount(), 10);
  EXPECT_TRUE(fx->Trail(0)->Enabled());
  fx->ShowFlight({20, 3}, {1, 0});
  fx->Tick(0.02f);
  EXPECT_EQ(fx->TrailCount(), 1);  // a new trail, not a 15-unit streak
  EXPECT_FALSE(fx->Trail(0)->Enabled());
  fx->ShowFlight({20.5f, 3}, {1, 0});
  fx->Tick(0.02f);
  fx->EndFlight({21, 3}, {1, 0}, false);
  EXPECT_FALSE(fx->Flying());
  for (int k = 0; k < 20; ++k) fx->Tick(0.02f);
  EXPECT_EQ(fx->TrailCount(), 0);  // gone within 0.36 s
}

TEST_F(NerrithFx, AnImpactShowsTheLargeBurstAndAFadeTheSmallOne) {
  struct Case {
    bool impact;
    int pulses, sparks;
  };
  for (const Case& c : {Case{true, 3, 34}, Case{false, 2, 12}}) {
    fx->Clear();
    fx->Launch({0, 3}, {1, 0});
    fx->Clear();
    const int pulses = fx->PulseCursor(), sparks = fx->ParticleCursor();
    fx->EndFlight({4, 3}, {1, 0}, c.impact);
    EXPECT_EQ((fx->PulseCursor() - pulses + 12) % 12, c.pulses) << c.impact;
    EXPECT_EQ((fx->ParticleCursor() - sparks + 128) % 128, c.sparks) << c.impact;
    EXPECT_EQ(fx->ActiveParticles(), c.sparks) << c.impact;
    EXPECT_FALSE(On(fx->Fixed(5)));  // the sphere is gone
  }
}

TEST_F(NerrithFx, AfterimagesCopyOnlyEnabledPieces) {
  person->Vitals()->Sever(6);
  Frames(2);
  Piece(*person, 5)->Renderer->SetEnabled(false);
  fx->Afterimage(*person);
  const V::Ghost* g = fx->GhostAt(0);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->Renderers.size(), 13u);
  for (int i = 0; i < 13; ++i) {
    const engine::SpriteRenderer* source = Piece(*person, i)->Renderer.Get();
    const bool shown = source->IsActiveAndEnabled();
    EXPECT_EQ(g->Renderers[static_cast<size_t>(i)]->Enabled(), shown) << i;
    if (shown) {
      EXPECT_EQ(g->Renderers[static_cast<size_t>(i)]->SortingOrder(), source->SortingOrder() - 2) << i;
    }
  }
  EXPECT_FALSE(g->Renderers[5]->Enabled());
  fx->Tick(0.31f);
  EXPECT_FALSE(g->Active);
  for (const auto& r : g->Renderers) EXPECT_FALSE(r->Enabled());
}

}  // namespace
}  // namespace attack_test
