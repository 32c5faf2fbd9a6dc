// The flying slash effects: the three soft sprites, the blades of each cut, a
// cut struck where it was released, the hand trails restarting after a
// teleport, the ring of 48 marks, and Clear and Release.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezGarruthVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/ContentPacks.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezGarruthVisuals;

TEST(GarruthArt, SoftSpritesByTheirFormulas) {
  const auto glow = V::PaintSoft(0), ring = V::PaintSoft(1), flare = V::PaintSoft(2);
  auto a = [](const std::vector<Pixel>& px, int x, int y) { return px[static_cast<size_t>(y * 64 + x)].a; };
  struct Case {
    const std::vector<Pixel>* px;
    int x, y, alpha;
  };
  for (const Case& c : {Case{&glow, 31, 31, 254}, Case{&glow, 48, 31, 52}, Case{&glow, 0, 0, 0},
                        // the ring's crest at 0.73 of the radius, brighter on the right than at the top (the swirl)
                        Case{&ring, 55, 31, 176}, Case{&ring, 31, 55, 94}, Case{&ring, 31, 31, 0},
                        // a four-pointed star: its centre full, its diagonal empty
                        Case{&flare, 31, 31, 255}, Case{&flare, 48, 48, 0}, Case{&flare, 60, 31, 2}})
    EXPECT_EQ(a(*c.px, c.x, c.y), c.alpha) << c.x << "," << c.y;
  for (const auto* px : {&glow, &ring, &flare})
    for (const Pixel& p : *px) ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  testsupport::WritePixelsPng(out + "garruth_glow.png", OnDark(glow), 64, 64, 4);
  testsupport::WritePixelsPng(out + "garruth_ring.png", OnDark(ring), 64, 64, 4);
  testsupport::WritePixelsPng(out + "garruth_flare.png", OnDark(flare), 64, 64, 4);
  testsupport::ExpectGolden("attacks/garruth.txt", {{"garruth_glow", testsupport::PixelHash(glow)},
                                                    {"garruth_ring", testsupport::PixelHash(ring)},
                                                    {"garruth_flare", testsupport::PixelHash(flare)}});
}

struct SlashWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"quorreth_velloq"});
    person = Stand(0, "quorreth_garruth");
    ASSERT_NE(person, nullptr);
    Frames(10);
    fx = std::make_unique<V>(*person);
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  static Vec2 Node(const attack_fx::Stroke& s, int i) { return s.Core.Get()->GetPosition(i).xy(); }
  static bool On(const attack_fx::Stroke& s) { return s.Visible(); }
};

TEST_F(SlashWorld, EachCutDrawsItsBladesAndTheFinalCutTwoCrossedOnes) {
  struct Case {
    int index;
    bool second;
    float wakeWidth;
    float tipLean;  // the top tip's offset along the flight, by the lean
  };
  for (const Case& c : {Case{0, false, 0.035f, 0.19f}, Case{1, false, 0.035f, -0.19f}, Case{2, true, 0.06f, 0.19f}}) {
    fx->ShowCut(c.index, {2, 3}, {1, 0});
    fx->Tick(0.02f);
    const auto& first = fx->Blade(2 * c.index);
    ASSERT_TRUE(On(first)) << c.index;
    EXPECT_EQ(first.Core.Get()->PositionCount(), 17);
    // Across the flight 1.36 long, bulging 0.13 forward in the middle.
    EXPECT_NEAR(Node(first, 8).x, 2.13f, 1e-4f);
    EXPECT_NEAR(Node(first, 16).y - Node(first, 0).y, 1.36f, 1e-4f);
    EXPECT_NEAR(Node(first, 16).x, 2 + c.tipLean, 1e-4f) << c.index;
    EXPECT_EQ(On(fx->Blade(2 * c.index + 1)), c.second) << c.index;
    EXPECT_FLOAT_EQ(fx->Wake(c.index).Core.Get()->WidthMultiplier(), c.wakeWidth) << c.index;
    fx->HideCut(c.index);
    EXPECT_FALSE(On(first) || On(fx->Blade(2 * c.index + 1)) || On(fx->Wake(c.index)));
  }
}

TEST_F(SlashWorld, ACutStruckWhereItWasReleasedShowsNoBladeButItsSweepFlashAndMarks) {
  fx->ReleaseSlash(2, {1, 3}, {1, 0}, 1);
  fx->Impact({1.2f, 3}, {1, 0}, true);
  fx->HideCut(2);
  fx->Tick(0.01f);
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(On(fx->Blade(i)));
  EXPECT_EQ(fx->ActiveSwings(), 2);       // two crossing sweeps for the final cut
  EXPECT_EQ(fx->ActiveMarks(), 2 + 12);   // an X and twelve sparks
  EXPECT_EQ(fx->ActiveParticles(), 2 + 3);  // the release's flare and ring, the contact's three
  EXPECT_EQ(fx->ActiveEchoes(), 1);
}

TEST_F(SlashWorld, HandTrailsGrowToTenPointsAndATeleportRestartsThem) {
  for (int f = 0; f < 12; ++f) {
    fx->ShowBodyMotion(true, 0.02f);
    fx->Tick(0.02f);
  }
  EXPECT_EQ(fx->HandCount(0), 10);
  EXPECT_TRUE(On(fx->HandTrail(0)));
  // The fighter carried 5 units at once: no streak back to where it stood.
  for (const auto& ref : *person->Parts())
    ref.Get()->OwnerPtr()->SetPosition(ref.Get()->OwnerPtr()->Position().xy() + Vec2(5, 0));
  fx->ShowBodyMotion(true, 0.02f);
  EXPECT_EQ(fx->HandCount(0), 1);
  EXPECT_EQ(fx->HandCount(1), 1);
  fx->ShowBodyMotion(false, 0.02f);
  EXPECT_EQ(fx->HandCount(0), 0);
  EXPECT_FALSE(On(fx->HandTrail(0)) || On(fx->HandTrail(1)));
}

TEST_F(SlashWorld, EchoesLieBeneathTheFighterAndFadeWithinAQuarterSecond) {
  fx->ShowBodyMotion(true, 0.02f);
  ASSERT_EQ(fx->ActiveEchoes(), 1);
  int lowest = 1 << 30;
  for (const auto& ref : *person->Parts()) lowest = std::min(lowest, ref.Get()->Renderer.Get()->SortingOrder());
  const V::Echo* echo = fx->EchoAt(0);
  ASSERT_NE(echo, nullptr);
  int shown = 0;
  for (const auto& piece : echo->Pieces)
    if (piece.Get()->Enabled()) {
      ++shown;
      EXPECT_LT(piece.Get()->SortingOrder(), lowest - 3);
    }
  EXPECT_EQ(shown, 13);
  for (int f = 0; f < 13; ++f) fx->Tick(0.02f);
  EXPECT_EQ(fx->ActiveEchoes(), 0);
  for (const auto& piece : echo->Pieces) EXPECT_FALSE(piece.Get()->Enabled());
}

TEST_F(SlashWorld, MoreThanFortyEightMarksOverwriteTheOldest) {
  for (int i = 0; i < 5; ++i) fx->Impact({2, 3}, {1, 0}, true);  // 5 x (2 + 12) = 70 marks
  EXPECT_EQ(fx->ActiveMarks(), 48);
  EXPECT_EQ(fx->MarkCursor(), 70 % 48);
  // Slot 0 now holds mark 48: the fourth impact's fifth spark, not the first impact's scar.
  EXPECT_LT(fx->MarkAt(0)->Width, 0.03f);
}

TEST_F(SlashWorld, ClearHidesEverythingAtOnceAndReleaseIsSafeTwice) {
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->Prepared());  // nothing is made before the first show
  fx->ShowCharge({0.5f, 3}, {-0.3f, 3}, 1, 1);
  fx->GroundBurst({0, 0}, false);
  fx->ReleaseSlash(0, {0.5f, 3}, {1, 0}, 1);
  fx->ShowCut(0, {1, 3}, {1, 0});
  fx->Impact({3, 3}, {1, 0}, false);
  fx->ShowBodyMotion(true, 0.02f);
  fx->ShowBodyMotion(true, 0.02f);
  fx->Tick(0.02f);
  ASSERT_TRUE(On(fx->Focus(0)) && fx->Aura(0)->Enabled() && On(fx->Blade(0)) && On(fx->HandTrail(0)));
  fx->Clear();
  EXPECT_FALSE(On(fx->Focus(0)) || On(fx->Focus(1)) || fx->Aura(0)->Enabled() || On(fx->Blade(0)) ||
               On(fx->Wake(0)) || On(fx->HandTrail(0)));
  EXPECT_EQ(fx->ActiveParticles() + fx->ActiveMarks() + fx->ActiveSwings() + fx->ActiveEchoes(), 0);
  EXPECT_EQ(fx->MarkCursor(), 0);
  EXPECT_TRUE(fx->Prepared());  // kept for reuse
  fx->Tick(0.02f);
  EXPECT_FALSE(On(fx->Blade(0)));
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  fx->Impact({3, 3}, {1, 0}, false);  // a show after Release builds afresh
  EXPECT_TRUE(fx->Prepared());
  EXPECT_EQ(fx->ActiveMarks(), 8);
}

}  // namespace
}  // namespace attack_test
