// The lightning effects: the painted sprites, the impact burst's counts, the
// rings that overwrite their oldest entries, a frozen clock, the discharge
// over a struck body, and Release (twice, and a show after it).
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/VeduvezLightningStrikeVisuals.h"
#include "body/VeduvezCharacterVitals.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezLightningStrikeVisuals;

TEST(LightningStrikeArt, SpritesByTheirFormulas) {
  const auto glow = V::Paint(0), ring = V::Paint(1), star = V::Paint(2);
  auto at = [](const std::vector<engine::Color32>& px, int x, int y) { return px[static_cast<size_t>(y * 64 + x)]; };
  // White throughout, only the alpha painted.
  for (const auto* px : {&glow, &ring, &star}) EXPECT_EQ(at(*px, 31, 31).r, 255);
  // The glow is brightest at the centre and clear in the corners.
  EXPECT_GE(at(glow, 31, 31).a, 240);
  EXPECT_EQ(at(glow, 0, 0).a, 0);
  // The ring peaks at 0.77 of the radius (column 56 lies at r = 0.766) and is clear at the centre.
  EXPECT_GE(at(ring, 56, 31).a, 250);
  EXPECT_EQ(at(ring, 31, 31).a, 0);
  // The star's thin beams along both axes stand out of its soft core: brighter on an axis than on the
  // diagonal at the same distance, and clear in the corners.
  EXPECT_GT(at(star, 31, 42).a, at(star, 38, 38).a + 15);
  EXPECT_GT(at(star, 42, 31).a, at(star, 38, 38).a + 15);
  EXPECT_EQ(at(star, 0, 0).a, 0);
  std::map<std::string, uint64_t> hashes{{"lightning_glow", testsupport::PixelHash(glow)},
                                         {"lightning_ring", testsupport::PixelHash(ring)},
                                         {"lightning_star", testsupport::PixelHash(star)}};
  const std::string out = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/";
  testsupport::WritePixelsPng(out + "lightning_glow.png", OnDark(glow), 64, 64, 4);
  testsupport::WritePixelsPng(out + "lightning_ring.png", OnDark(ring), 64, 64, 4);
  testsupport::WritePixelsPng(out + "lightning_star.png", OnDark(star), 64, 64, 4);
  testsupport::ExpectGolden("attacks/lightning_strike.txt", hashes);
}

struct LightningWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(30);
    fx = std::make_unique<V>(&person->Owner(), Piece(*person, 6)->Renderer.Get());
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
};

TEST_F(LightningWorld, AnImpactOfStrengthOneAndZero) {
  struct Case {
    float strength;
    int bolts, embers;
  };
  // Strength 1: 25 radial bolts and forks on every third (9); strength 0: 15 and 5.
  for (const Case& c : {Case{1, 34, 13}, Case{0, 20, 7}}) {
    fx->Clear();
    const int before = fx->Sequence();
    fx->Impact({3, 4}, c.strength);
    EXPECT_EQ(fx->Sequence() - before, c.bolts) << c.strength;
    EXPECT_EQ(fx->ActiveBolts(), c.bolts) << c.strength;
    EXPECT_EQ(fx->ActiveEmbers(), c.embers) << c.strength;
    EXPECT_EQ(fx->ActiveWaves(), 4) << c.strength;
  }
}

TEST_F(LightningWorld, RingsOverwriteTheirOldestAndAStoppedClockFreezesEverything) {
  for (int i = 0; i < 65; ++i) fx->Arc({0, 0}, {1, 1}, 0.02f, 5);
  // 65 bolts in a ring of 64: the cursor has gone round once and stands after the first slot.
  EXPECT_EQ(fx->Cursor(), 1);
  EXPECT_EQ(fx->ActiveBolts(), V::BurstBolts);
  fx->Impact({0, 0}, 1);
  const int bolts = fx->ActiveBolts(), embers = fx->ActiveEmbers();
  for (int i = 0; i < 30; ++i) fx->Tick(0);
  EXPECT_EQ(fx->ActiveBolts(), bolts);
  EXPECT_EQ(fx->ActiveEmbers(), embers);
  fx->Tick(0.6f);
  EXPECT_EQ(fx->ActiveEmbers(), 0);
}

TEST_F(LightningWorld, TheDischargeJumpsOnlyToLinkedPieces) {
  VeduvezBody* other = Stand(5);
  Frames(30);
  // The near arm torn off (pieces 5 and 6): no bolt may jump to its forearm.
  other->Vitals()->Sever(5);
  Frames(2);
  ASSERT_FALSE(other->Vitals()->IsLinkedToBody(6));
  const int before = fx->Sequence();
  fx->Contact(Piece(*other, 0), Piece(*other, 0)->RigidBody->Position(), {1, 0}, 0.5f);
  // Even pieces 2, 4, 8, 10 and 12 are linked (6 is not): five bolts.
  EXPECT_EQ(fx->Sequence() - before, 5);
  EXPECT_FLOAT_EQ(fx->ContactLeft(), 0.5f);
  for (int i = 0; i < 12; ++i) fx->Tick(0.05f);
  EXPECT_EQ(fx->ContactLeft(), 0);
}

TEST_F(LightningWorld, TheDischargeJumpsToAtMostFivePieces) {
  struct Case {
    std::vector<int> severed;
    int struck;
    int bolts;
  };
  // The even pieces other than the struck one, linked to the body, the first five of them.
  const Case cases[] = {
      {{}, 0, 5},       // 2, 4, 6, 8, 10 of six: the cap
      {{}, 2, 5},       // 0, 4, 6, 8, 10 of six
      {{}, 9, 5},       // a foot: seven even pieces, five bolts
      {{5, 10}, 0, 3},  // near arm and near leg torn off: 2, 4, 8
  };
  float x = 5;
  for (const Case& c : cases) {
    VeduvezBody* other = Stand(x);
    x += 4;
    Frames(30);
    for (int piece : c.severed) other->Vitals()->Sever(piece);
    Frames(2);
    const int before = fx->Sequence();
    VeduvezPart* struck = Piece(*other, c.struck);
    fx->Contact(struck, struck->RigidBody->Position(), {1, 0}, 0.5f);
    EXPECT_EQ(fx->Sequence() - before, c.bolts) << "struck " << c.struck << ", " << c.severed.size() << " severed";
  }
}

TEST_F(LightningWorld, ReleaseTwiceAndAShowAfterItBuildsAfresh) {
  fx->ShowHand({0, 3}, {0, 3.3f}, {1, 0}, 1, true);
  fx->Impact({0, 3}, 1);
  fx->Tick(0.02f);
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  // In the same frame, before the old objects are gone: the new burst must not draw into them.
  fx->Impact({0, 3}, 1);
  Frames(1);
  fx->Tick(0.02f);
  EXPECT_TRUE(fx->Prepared());
  EXPECT_EQ(fx->ActiveBolts(), 34);
  EXPECT_EQ(fx->ActiveWaves(), 4);
}

}  // namespace
}  // namespace attack_test
