// The lightning-hand effect: its painted sprites, the converging arcs of the
// charge, the dash trail's segments by travel, the hit's arcs over a body, and
// Release twice with a show after it.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/ninja/VeduvezSkarveilVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezSkarveilVisuals;

TEST(SkarveilArt, SpritesByTheirFormulas) {
  const auto glow = V::Paint(0), ring = V::Paint(1);
  auto at = [](const std::vector<engine::Color32>& px, int x, int y) { return px[static_cast<size_t>(y * 64 + x)]; };
  EXPECT_GE(at(glow, 31, 31).a, 250);
  EXPECT_EQ(at(glow, 0, 0).a, 0);
  EXPECT_GE(at(ring, 56, 31).a, 245);  // r = 0.766, the ring's crest at 0.77
  EXPECT_EQ(at(ring, 31, 31).a, 0);
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  testsupport::WritePixelsPng(out + "skarveil_light.png", OnDark(glow), 64, 64, 4);
  testsupport::WritePixelsPng(out + "skarveil_ring.png", OnDark(ring), 64, 64, 4);
  testsupport::ExpectGolden("attacks/skarveil.txt", {{"skarveil_light", testsupport::PixelHash(glow)},
                                                     {"skarveil_ring", testsupport::PixelHash(ring)}});
}

struct HandWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(20);
    fx = std::make_unique<V>(&person->Owner(), Piece(*person, 6)->Renderer.Get());
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  void Hand(Vec2 at, float charge, bool dashing) { fx->ShowHand(at, at - Vec2(0.3f, 0.2f), at - Vec2(0.6f, 0.5f), {1, 0}, charge, dashing); }
};

TEST_F(HandWorld, TheChargeDrawsTwoToFiveArcsInAndNoneWhileDashing) {
  struct Case {
    float charge;
    bool dashing;
    int arcs;
  };
  for (const Case& c : {Case{0, false, 2}, Case{1, false, 5}, Case{1, true, 0}}) {
    fx->Clear();
    Hand({0, 3}, c.charge, c.dashing);
    fx->Tick(0.01f);  // the first arcs come 0.01 s after the hand is shown
    EXPECT_EQ(fx->ActiveSparks(), c.arcs) << c.charge << (c.dashing ? " dashing" : "");
    fx->Tick(0.045f);  // and again every 0.045 s, while the first still live
    EXPECT_EQ(fx->ActiveSparks(), 2 * c.arcs) << c.charge << (c.dashing ? " dashing" : "");
  }
}

TEST_F(HandWorld, TheTrailLaysPairsByTravelAndSkipsAJump) {
  struct Case {
    float travel;
    int pairs;
  };
  // ceil(2 / 0.65) = 4, ceil(3.9 / 0.65) = 6; more than 5 units is a jump.
  for (const Case& c : {Case{2, 4}, Case{3.9f, 6}, Case{10, 0}}) {
    fx->Clear();
    Hand({0, 3}, 1, true);
    fx->Tick(0.02f);
    Hand({c.travel, 3}, 1, true);
    const int before = fx->Generation();
    fx->Tick(0.02f);
    EXPECT_EQ(fx->Generation() - before, 2 * c.pairs) << c.travel;
  }
}

TEST_F(HandWorld, AHitRunsArcsToTheLinkedEvenPiecesAndReleaseIsSafeTwice) {
  VeduvezBody* victim = Stand(4);
  Frames(20);
  victim->Vitals()->Sever(5);  // the near arm (5, 6) torn off: no arc to its forearm
  Frames(2);
  fx->Impact({4, 3}, {1, 0}, victim);
  // 22 radial discharges, then the even pieces 0, 2, 4, 8, 10, 12 (6 is gone).
  EXPECT_EQ(fx->Generation(), 22 + 6);
  EXPECT_EQ(fx->ActiveFlashes(), 2);
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  fx->Impact({4, 3}, {1, 0}, nullptr);
  Frames(1);
  fx->Tick(0.02f);
  EXPECT_EQ(fx->ActiveSparks(), 22);
}

}  // namespace
}  // namespace attack_test
