// The sling and fire-bird art: the five painted sprites by exact pixels and
// reviewed goldens; the sling's fade-in size, pouch and glow by the power, the
// cord's swing after the release; the bird's growth, mirroring and tails; the
// 0.46 s burst, the particle ring, a paused Tick; and the shared sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezBrannocVisuals.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Golden.h"
#include "support/PixelPng.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;
using V = VeduvezBrannocVisuals;

constexpr int S = 96;
engine::Color32 At(const std::vector<engine::Color32>& px, int column, int row) {
  return px[static_cast<size_t>(row * S + column)];
}
/// The pixel nearest to the texture point (x, y) in -1..1.
engine::Color32 AtPoint(const std::vector<engine::Color32>& px, float x, float y) {
  return At(px, static_cast<int>((x + 1) * S / 2), static_cast<int>((y + 1) * S / 2));
}
Vec2 Flat(engine::Vec3 p) { return {p.x, p.y}; }

TEST(BrannocArt, FiveSpritesByTheirFormulas) {
  const char* names[] = {"glow", "ring", "feather", "bird", "star"};
  std::map<std::string, uint64_t> hashes;
  std::vector<std::vector<engine::Color32>> art;
  for (int kind = 0; kind < 5; ++kind) {
    art.push_back(V::Paint(kind));
    ASSERT_EQ(art.back().size(), size_t(S * S));
    hashes[std::string("brannoc_") + names[kind]] = testsupport::PixelHash(art.back());
    testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/brannoc_" + names[kind] + ".png",
                                attack_test::OnDark(art.back()), S, S, 2);
  }
  const auto &glow = art[0], &ring = art[1], &feather = art[2], &bird = art[3], &star = art[4];
  // Glow: e^(-5.5 d^2) clamped by 5(1 - d): opaque in the middle, nothing past the rim.
  EXPECT_EQ(At(glow, 48, 48), engine::Color32(255, 255, 255, 255));
  EXPECT_EQ(AtPoint(glow, 0.99f, 0).a, 0);
  // Ring: bright at d = 0.76, clear in the middle.
  EXPECT_EQ(At(ring, 48, 48).a, 0);
  EXPECT_GE(AtPoint(ring, 0.76f, 0).a, 240);
  // Feather: a leaf along x, widest in the middle, gone at its ends.
  EXPECT_GT(AtPoint(feather, 0, 0).a, 200);
  EXPECT_EQ(AtPoint(feather, 0, 0.9f).a, 0);
  EXPECT_LE(AtPoint(feather, -0.99f, 0).a, 8);
  // Bird: the dark eye, a hot-orange opaque body, a beak to the right, three tail plumes to the left.
  EXPECT_EQ(AtPoint(bird, 0.48f, 0.19f), engine::Color32(89, 11, 4, 255));
  const auto body = AtPoint(bird, -0.13f, -0.06f);
  EXPECT_EQ(body.a, 255);
  EXPECT_EQ(body.r, 255);
  EXPECT_EQ(body.g, 194);  // 0.7 of the way from orange to the hot colour
  EXPECT_GT(AtPoint(bird, 0.6f, 0.08f).a, 0);
  EXPECT_GT(AtPoint(bird, -0.4f, 0.06f * std::sin(1.6f)).a, 0);
  EXPECT_EQ(AtPoint(bird, 0.9f, -0.8f).a, 0);
  // Star: four points along the axes, nothing on the diagonals.
  EXPECT_EQ(At(star, 48, 48).a, 247);
  EXPECT_GT(AtPoint(star, 0.5f, 0.005f).a, 20);
  EXPECT_EQ(AtPoint(star, 0.5f, 0.5f).a, 0);
  testsupport::ExpectGolden("attacks/brannoc.txt", hashes);
}

struct SlingWorld : ::testing::Test {
  engine::Engine engine{testsupport::WorldEngine()};
  engine::SceneObject* owner = nullptr;
  engine::SpriteRenderer* reference = nullptr;
  void SetUp() override {
    owner = engine::SceneObject::Create("Owner");
    reference = engine::SceneObject::Create("Forearm", owner)->AddComponent<engine::SpriteRenderer>();
    reference->SetSortingLayer(2);
  }
};

TEST_F(SlingWorld, TheRootsOfBothModes) {
  V sling(owner, reference, false), bird(owner, reference, true);
  EXPECT_EQ(sling.Root()->Name(), "Brannoc sling effects");
  EXPECT_EQ(bird.Root()->Name(), "Firebird flight effects");
  EXPECT_EQ(sling.Root()->Parent(), owner);
  EXPECT_EQ(sling.Sorting()->SortingOrder(), 30);
  EXPECT_EQ(bird.Sorting()->SortingOrder(), 25020);
  EXPECT_EQ(bird.Sorting()->SortingLayer(), 2);
  EXPECT_EQ(sling.ParticleCapacity(), 20);
  EXPECT_EQ(bird.ParticleCapacity(), 48);
  // Each mode has only its own pieces; both start hidden.
  EXPECT_TRUE(sling.PouchRenderer() && !sling.BirdRenderer());
  EXPECT_TRUE(bird.BirdRenderer() && !bird.PouchRenderer());
  EXPECT_FALSE(bird.BirdRenderer()->Enabled());
  // A mode ignores the other mode's calls.
  bird.ShowSling({0, 0}, {-0.5f, 0}, {1, 0}, 1, 1, -1);
  EXPECT_FALSE(bird.Drawing());
  sling.ShowFlight({0, 0}, {1, 0}, 0);
  EXPECT_FALSE(sling.InFlight());
  sling.Release();
  bird.Release();
}

TEST_F(SlingWorld, SlingFadesInGrowsAndGathersFire) {
  V fx(owner, reference, false);
  const Vec2 g{0, 1}, h{-0.6f, 1}, a{1, 0};
  // Visibility 0: laid out at 75 % and every sling renderer stays off.
  fx.ShowSling(g, h, a, 0, 0, -1);
  EXPECT_FALSE(fx.FrameLine(0)->Enabled());
  EXPECT_FALSE(fx.PouchRenderer()->Enabled());
  EXPECT_FALSE(fx.BindingRenderer(0)->Enabled());
  EXPECT_NEAR(fx.FrameLine(0)->GetPosition(0).y, 1 + 0.75f * 0.42f, 1e-5f);
  // Full visibility, no power: full size, the pouch at the muzzle, no glow.
  fx.ShowSling(g, h, a, 0, 1, -1);
  EXPECT_TRUE(fx.FrameLine(2)->Enabled());
  EXPECT_NEAR(fx.FrameLine(0)->GetPosition(0).y, 1.42f, 1e-5f);
  const Vec2 muzzle = V::SlingMuzzle(g, a);
  EXPECT_NEAR(muzzle.y, 1.38f, 1e-6f);
  EXPECT_NEAR(Vec2::Distance(Flat(fx.PouchRenderer()->Owner().Position()), muzzle), 0, 1e-5f);
  EXPECT_FALSE(fx.Drawing());
  EXPECT_FALSE(fx.CoreRenderer()->Enabled());
  // Power 0.2: the pouch already sits on the drawing hand and the glow, core, glint and orbit show.
  fx.ShowSling(g, h, a, 0.2f, 1, -1);
  EXPECT_TRUE(fx.Drawing());
  EXPECT_NEAR(Vec2::Distance(Flat(fx.PouchRenderer()->Owner().Position()), h), 0, 1e-5f);
  EXPECT_NEAR(Vec2::Distance(Flat(fx.CordLine()->GetPosition(1)), h), 0, 1e-5f);
  for (auto* r : {fx.HaloRenderer(), fx.CoreRenderer(), fx.GlintRenderer()}) EXPECT_TRUE(r->Enabled());
  EXPECT_TRUE(fx.OrbitLine()->Enabled());
  EXPECT_TRUE(fx.OrbitLine()->Loop());
  // Back to power 0, or a release age passed: the glow is gone.
  fx.ShowSling(g, h, a, 0.2f, 1, 0);
  EXPECT_FALSE(fx.Drawing());
  EXPECT_FALSE(fx.OrbitLine()->Enabled());
  EXPECT_FALSE(fx.CoreRenderer()->Enabled());
  // An axis pointing left still puts the sling's up side up.
  EXPECT_NEAR(V::SlingMuzzle(g, {-1, 0}).y, 1.38f, 1e-6f);
  // Non-finite input draws nothing new this frame.
  fx.ShowSling({NAN, 0}, h, a, 1, 1, -1);
  EXPECT_FALSE(fx.Drawing());
  fx.Release();
}

TEST_F(SlingWorld, TheCordSwingsAboutTheMuzzleAfterTheRelease) {
  V fx(owner, reference, false);
  const Vec2 g{0, 1}, h{-0.6f, 1}, a{1, 0};
  const Vec2 m = V::SlingMuzzle(g, a);
  for (float r : {0.0f, 0.01f, 0.05f, 0.2f}) {
    fx.ShowSling(g, h, a, 0, 1, r);
    const Vec2 pouch = Flat(fx.CordLine()->GetPosition(1));
    EXPECT_NEAR(pouch.x - m.x, 0.16f * std::sin(85 * r) * std::exp(-23 * r), 1e-5f) << r;
    EXPECT_NEAR(pouch.y, m.y, 1e-5f) << r;
  }
  fx.Release();
}

TEST_F(SlingWorld, TheBirdGrowsInIsMirroredLeftwardAndTrailsItsTails) {
  V fx(owner, reference, true);
  fx.ShowFlight({0, 5}, {1, 0}, 0);
  EXPECT_TRUE(fx.InFlight());
  EXPECT_NEAR(fx.BirdRenderer()->Owner().LocalScale().x, 1.2f * 0.35f, 1e-5f);
  EXPECT_FALSE(fx.BirdRenderer()->FlipY());
  // The tails start 0.18 long (plus the 0.1 gap behind the bird).
  EXPECT_NEAR(fx.TrailLine(1)->GetPosition(19).x, -(0.18f + 0.1f), 1e-4f);
  fx.ShowFlight({0, 5}, {-1, 0}, 0.2f);
  EXPECT_NEAR(fx.BirdRenderer()->Owner().LocalScale().x, 1.2f, 1e-5f);
  EXPECT_TRUE(fx.BirdRenderer()->FlipY());
  EXPECT_NEAR(fx.TrailLine(1)->GetPosition(19).x, 2.65f + 0.1f, 1e-4f);
  for (int i = 0; i < V::FeatherCount; ++i) EXPECT_TRUE(fx.FeatherRenderer(i)->Enabled()) << i;
  // Embers stream behind the bird, at most one per tick.
  fx.Tick(0.2f);
  EXPECT_EQ(fx.ParticleCursor(), 1);
  // The credit grows by at most 0.06 s a tick and carries over: 0.035 left, then one more each 0.02 s.
  fx.Tick(0.02f);
  fx.Tick(0.02f);
  EXPECT_EQ(fx.ParticleCursor(), 3);
  fx.Release();
}

TEST_F(SlingWorld, ABurstLastsAndRestartsAndTheRingOverwritesItsOldest) {
  V fx(owner, reference, false);
  fx.ReleaseSling({0, 1}, {1, 0});
  EXPECT_EQ(fx.ParticleCursor(), 9);
  fx.Tick(0.2f);
  EXPECT_TRUE(fx.RingRenderer()->Enabled());
  fx.ReleaseSling({0, 1}, {1, 0});  // a second burst restarts the clock
  EXPECT_FLOAT_EQ(fx.BurstAge(), 0);
  fx.Tick(0.3f);
  EXPECT_TRUE(fx.RingRenderer()->Enabled());
  fx.Tick(0.17f);
  EXPECT_FLOAT_EQ(fx.BurstAge(), -1);
  EXPECT_FALSE(fx.RingRenderer()->Enabled());
  EXPECT_FALSE(fx.FlashRenderer()->Enabled());
  // 18 sparks so far in a ring of 20: the 21st overwrites the first.
  fx.ReleaseSling({0, 1}, {1, 0});
  EXPECT_EQ(fx.ParticleCursor(), 27 % 20);
  // A paused frame changes nothing, not even the clock.
  const float clock = fx.Clock();
  const Vec2 spark = fx.ParticleAt(3).Point;
  fx.Tick(0);
  EXPECT_EQ(fx.Clock(), clock);
  EXPECT_EQ(fx.ParticleAt(3).Point.x, spark.x);
  fx.Clear();
  EXPECT_EQ(fx.ActiveParticles(), 0);
  fx.Release();
}

TEST_F(SlingWorld, ImpactAndDissolveInFlight) {
  V fx(owner, reference, true);
  fx.ShowFlight({0, 5}, {1, 0}, 0.3f);
  fx.Impact({1, 5}, {1, 0});
  EXPECT_FALSE(fx.InFlight());
  EXPECT_FALSE(fx.BirdRenderer()->Enabled());
  // 29 sparks and 9 smoke puffs.
  EXPECT_EQ(fx.ParticleCursor(), 38);
  EXPECT_TRUE(fx.ParticleAt(37).Smoke);
  EXPECT_FALSE(fx.ParticleAt(28).Smoke);
  fx.Dissolve({1, 5}, {1, 0});
  EXPECT_EQ(fx.ParticleCursor(), (38 + 10) % 48);
  // Smoke rises and swells; every particle is gone within its life.
  for (int i = 0; i < 80; ++i) fx.Tick(0.02f);
  EXPECT_EQ(fx.ActiveParticles(), 0);
  fx.Release();
}

TEST_F(SlingWorld, TwoLiveInstancesShareTheArtAndTheLastReleaseDestroysIt) {
  auto first = std::make_unique<V>(owner, reference, true);
  auto second = std::make_unique<V>(owner, reference, false);
  EXPECT_EQ(first->GlowArt().get(), second->GlowArt().get());
  std::weak_ptr<engine::Sprite> art = first->GlowArt();
  first->Release();
  first->Release();  // twice is harmless
  EXPECT_TRUE(first->Released());
  first->ShowFlight({0, 0}, {1, 0}, 0);  // after Release: nothing
  EXPECT_FALSE(first->InFlight());
  engine.RunFrame(0.02);
  ASSERT_FALSE(art.expired());
  EXPECT_TRUE(art.lock()->GetTexture() != nullptr);
  second->Release();
  engine.RunFrame(0.02);
  EXPECT_TRUE(art.expired());
}

}  // namespace
