// The orb effect: its painted sprites, its size through the charge, the drawn-in
// sparks and their ring, the impact filaments, and Release (twice, and a show
// after it in the same frame).
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/ninja/VeduvezPellucorVisuals.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using V = VeduvezPellucorVisuals;

TEST(PellucorArt, SpritesByTheirFormulas) {
  std::map<std::string, uint64_t> hashes;
  const char* names[] = {"sphere", "spiral", "glow", "ring"};
  for (int kind = 0; kind < 4; ++kind) {
    const auto px = V::Paint(kind);
    ASSERT_EQ(px.size(), 128u * 128u);
    // Clear outside the disc whatever the kind.
    EXPECT_EQ(px[0].a, 0) << names[kind];
    hashes[std::string("pellucor_") + names[kind]] = testsupport::PixelHash(px);
    testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/pellucor_" + names[kind] + ".png", OnDark(px),
                                128, 128, 2);
  }
  // The sphere's centre is nearly ice white and opaque; the ring is clear there and bright at 0.83 of the radius.
  const auto sphere = V::Paint(0), ring = V::Paint(3), glow = V::Paint(2);
  const auto centre = sphere[64 * 128 + 64];
  EXPECT_GE(centre.g, 230);
  EXPECT_GE(centre.a, 240);
  EXPECT_EQ(ring[64 * 128 + 64].a, 0);
  EXPECT_GE(ring[64 * 128 + 117].a, 180);  // column 117 lies at r = 0.836
  EXPECT_GT(glow[64 * 128 + 64].a, glow[64 * 128 + 100].a);
  testsupport::ExpectGolden("attacks/pellucor.txt", hashes);
}

struct OrbWorld : AttackWorld {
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
};

TEST_F(OrbWorld, TheOrbGrowsWithTheChargeAndSparksAreDrawnInAtMostOncePerFrame) {
  fx->ShowOrb({0, 3}, {1, 0}, 0, false, 50);
  fx->Tick(0);
  EXPECT_NEAR(fx->OrbSize(), 0.14f, 1e-4f);
  fx->ShowOrb({0, 3}, {1, 0}, 1, false, 50);
  EXPECT_NEAR(fx->OrbSize(), 0.88f, 0.88f * 0.026f);
  // Frames of 0.04 s: a spark once 0.045 s have gathered, the rest carried over, so two in three frames.
  for (int i = 0; i < 3; ++i) fx->Tick(0.04f);
  EXPECT_EQ(fx->ParticleCursor(), 2);
  // Frames longer than 0.045 s: one spark each, never two.
  for (int i = 0; i < 3; ++i) fx->Tick(0.1f);
  EXPECT_EQ(fx->ParticleCursor(), 5);
  // Travelling: no sparks drawn in.
  fx->ShowOrb({0, 3}, {1, 0}, 1, true, 50);
  fx->Tick(0.1f);
  EXPECT_EQ(fx->ParticleCursor(), 5);
}

TEST_F(OrbWorld, ImpactFilamentsByStrengthAndTheRingsWrap) {
  fx->Impact({0, 3}, {1, 0}, 0.65f);
  EXPECT_EQ(fx->ParticleCursor(), 9);
  fx->Impact({0, 3}, {1, 0}, 1.5f);
  EXPECT_EQ(fx->ParticleCursor(), 27);
  EXPECT_EQ(fx->PulseCursor(), 2);
  for (int i = 0; i < 7; ++i) fx->Launch({0, 3}, {1, 0});
  // Nine pulses in a ring of eight; 27 + 56 launch filaments wrap the ring of 48.
  EXPECT_EQ(fx->PulseCursor(), 1);
  EXPECT_EQ(fx->ParticleCursor(), (27 + 56) % 48);
  EXPECT_EQ(fx->ActivePulses(), 8);
}

TEST_F(OrbWorld, ReleaseTwiceAndAShowAfterItInTheSameFrame) {
  fx->Release();  // before anything was shown
  fx->ShowOrb({0, 3}, {1, 0}, 1, false, 50);
  fx->Impact({0, 3}, {1, 0}, 1.5f);
  fx->Tick(0.02f);
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Prepared());
  fx->ShowOrb({0, 3}, {1, 0}, 1, false, 50);
  fx->Impact({0, 3}, {1, 0}, 1.5f);
  Frames(1);  // the released objects are destroyed now
  fx->Tick(0.02f);
  // The new filaments have live renderers of their own, drawn.
  int drawn = 0;
  for (int i = 0; i < V::ParticleCount; ++i) {
    const auto& p = fx->ParticleAt(i);
    if (p.Active && p.Renderer.Get() && p.Renderer->Enabled()) ++drawn;
  }
  EXPECT_EQ(drawn, 18);
  EXPECT_TRUE(fx->Sphere() && fx->Sphere()->Enabled());
}

}  // namespace
}  // namespace attack_test
