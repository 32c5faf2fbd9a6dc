// The spirit summon's effects: the nine painted sprites, nothing made before
// the first show, the rings of particles, flashes and pulses, the charge
// drawn where the seal and the back are, the per-frame caps of the four
// emitters with their carried time, the bursts that tell an impact from a
// flight that ran out and a fling from a lost bite, a trail restarted after a
// jump, and Clear and Release.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/ContentPacks.h"
#include "support/Golden.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezOmbrelVisuals;
using Kind = V::Kind;

TEST(OmbrelArt, SpritesByTheirFormulas) {
  struct Case {
    Kind kind;
    int x, y, alpha;
    const char* why;
  };
  const Case cases[] = {
      {Kind::Shard, 3, 3, 255, "the diamond's middle"},
      {Kind::Shard, 0, 3, 255, "0.72 x 0.125 + 0.875 < 1 at the left tip"},
      {Kind::Shard, 1, 0, 0, "0.72 x 0.875 + 0.625 > 1 below it"},
      {Kind::Shard, 0, 0, 0, "the corner"},
      {Kind::Glow, 64, 64, 255, "the glow's centre"},
      {Kind::Glow, 96, 63, 48, "e^(-6.5 r^2) at half the radius"},
      {Kind::Glow, 0, 0, 0, "outside the unit circle"},
      {Kind::Ring, 64, 64, 0, "the ring's hollow middle"},
      {Kind::Jaw, 103, 63, 224, "the jaw's crest on its front"},
      {Kind::Jaw, 24, 63, 0, "its back is cut away"},
      {Kind::Spiral, 64, 64, 0, "the spiral's eye"},
      {Kind::Ray, 64, 64, 0, "the star's centre is dark"},
      {Kind::Smoke, 0, 0, 0, "the puff's corner"},
  };
  for (const Case& c : cases) {
    int side = 0;
    const auto px = V::Paint(c.kind, side);
    ASSERT_EQ(side, c.kind == Kind::Shard ? 8 : 128);
    EXPECT_EQ(px[static_cast<size_t>(c.y * side + c.x)].a, c.alpha) << c.why;
  }
  // White pictures tinted by their renderers; the mask alone is painted in ink to ghost white.
  for (int k = 1; k < V::KindCount; ++k) {
    int side = 0;
    for (const Pixel& p : V::Paint(static_cast<Kind>(k), side)) ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255) << k;
  }
  int side = 0;
  const auto orb = V::Paint(Kind::Orb, side);
  const Pixel centre = orb[static_cast<size_t>(64 * 128 + 64)];
  // 0.9 of the way from ink to ghost white, at 0.9 alpha.
  EXPECT_NEAR(centre.r, 212, 1);
  EXPECT_NEAR(centre.g, 224, 1);
  EXPECT_NEAR(centre.b, 216, 1);
  EXPECT_NEAR(centre.a, 230, 1);
}

TEST(OmbrelArt, PaintedSpritesMatchTheirReviewedPictures) {
  const char* names[V::KindCount] = {"ombrel orb",  "ombrel spiral", "ombrel glow", "ombrel ring", "ombrel shard",
                                     "ombrel jaw",  "ombrel ray",    "ombrel rune", "ombrel smoke"};
  std::vector<testsupport::Picture> pictures;
  std::map<std::string, uint64_t> hashes;
  for (int k = 0; k < V::KindCount; ++k) {
    int side = 0;
    auto px = V::Paint(static_cast<Kind>(k), side);
    std::string key = names[k];
    std::replace(key.begin(), key.end(), ' ', '_');
    hashes[key] = testsupport::PixelHash(px);
    pictures.push_back({names[k], side, side, px});
  }
  testsupport::WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/ombrel_art_sheet.png");
  testsupport::ExpectGolden("attacks/ombrel_art.txt", hashes);
}

struct OmbrelFx : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    testsupport::InstallContentPacks({"quorreth_velloq"});
    person = Stand(0, "quorreth_ombrel");
    ASSERT_NE(person, nullptr);
    Frames(10);
    fx = std::make_unique<V>(*person);
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  static Vec2 Scale(const engine::SpriteRenderer* r) { return r->Owner().LocalScale(); }
  static Vec2 At(const engine::SpriteRenderer* r) { return r->Owner().Position().xy(); }
};

TEST_F(OmbrelFx, NothingIsMadeBeforeTheFirstShowAndReleaseRebuilds) {
  fx->Tick(0.1f);
  EXPECT_FALSE(fx->Built());
  fx->HideControl();
  fx->Clear();
  EXPECT_FALSE(fx->Built());
  fx->BeginCharge();
  ASSERT_TRUE(fx->Built());
  engine::Ref<engine::SceneObject> first(fx->Root());
  const std::weak_ptr<engine::Texture> texture = fx->HeadCore()->GetSprite()->GetTexture();
  const int generation = fx->Generation();
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Built());
  Frames(1);
  EXPECT_EQ(first.Get(), nullptr);
  // Its renderers gone with the root, only the fighter's class art still holds the pictures.
  ASSERT_FALSE(texture.expired());
  EXPECT_FALSE(texture.lock()->IsDestroyed());
  // The next attack builds everything again over the same pictures; the emission counter runs on.
  fx->BeginCharge();
  ASSERT_TRUE(fx->Built());
  EXPECT_EQ(fx->HeadCore()->GetSprite()->GetTexture(), texture.lock());
  fx->Leap({0, 0});
  EXPECT_GT(fx->Generation(), generation);
  // With the effect released and the fighter gone, nothing holds them.
  fx->Release();
  world->Remove(person);
  Frames(2);
  EXPECT_TRUE(texture.expired() || texture.lock()->IsDestroyed());
}

TEST_F(OmbrelFx, PoolsAreRingsOverwritingTheOldest) {
  for (int i = 0; i <= V::ParticleLimit; ++i)
    fx->EmitParticle({float(i), 0}, {}, {0.3f, 0.05f}, 1, 0, 0, V::Ink, 25009);
  EXPECT_EQ(fx->ParticleCursor(), 1);
  EXPECT_EQ(fx->ParticleAt(0)->Point.x, float(V::ParticleLimit));
  EXPECT_EQ(fx->ActiveParticles(), V::ParticleLimit);
  for (int i = 0; i <= V::FlashLimit; ++i) fx->EmitFlash({0, 0}, 1.0f + i, 0.2f, 0, V::Ghost);
  EXPECT_EQ(fx->FlashCursor(), 1);
  EXPECT_EQ(fx->FlashAt(0)->Size, 1.0f + V::FlashLimit);
  for (int i = 0; i <= V::PulseLimit; ++i) fx->EmitPulse({0, 0}, 1.0f + i, 0.3f, 0, V::Curse);
  EXPECT_EQ(fx->PulseCursor(), 1);
  EXPECT_EQ(fx->PulseAt(0)->Size, 1.0f + V::PulseLimit);
  // Each effect ends with its life, and its renderer with it.
  fx->Tick(0.25f);
  EXPECT_EQ(fx->ActiveFlashes(), 0);
  EXPECT_GT(fx->ActivePulses(), 0);
  fx->Tick(1.0f);
  EXPECT_EQ(fx->ActiveParticles() + fx->ActivePulses(), 0);
  EXPECT_FALSE(fx->AnythingShown());
}

TEST_F(OmbrelFx, TheChargeDrawsTheSealOnTheGroundAndTheVortexBehindTheBack) {
  fx->BeginCharge();
  const Vec2 seal{1, 0}, back{-0.6f, 3}, palm{0.8f, 2.5f};
  fx->ShowCharge(palm, back, seal, {10, 3}, 1);
  fx->Tick(0);  // clock 0: no wobble, no turn
  // s = 1: the seal 6.4 across and flattened to 0.34, at the ground point, Curse at 0.74.
  const engine::SpriteRenderer* outer = fx->SealOuter();
  ASSERT_TRUE(outer->Enabled());
  EXPECT_EQ(At(outer), seal);
  EXPECT_NEAR(Scale(outer).x, 6.4f, 1e-5f);
  EXPECT_NEAR(Scale(outer).y, 0.34f * 6.4f, 1e-5f);
  EXPECT_NEAR(outer->GetColor().a, 0.74f, 1e-5f);
  EXPECT_EQ(outer->SortingOrder(), 25002);
  // The vortex core behind the back, 1.7 x 1.35 of 1.45.
  const engine::SpriteRenderer* core = fx->VortexCore();
  EXPECT_EQ(At(core), back);
  EXPECT_NEAR(Scale(core).x, 1.7f * 1.45f, 1e-5f);
  EXPECT_NEAR(Scale(core).y, 1.35f * 1.45f, 1e-5f);
  // The four orbit ribbons ring the back, aimed along the line to the target.
  for (int i = 0; i < 4; ++i) {
    const engine::LineRenderer* ribbon = fx->Ribbon(i);
    ASSERT_TRUE(ribbon && ribbon->Enabled());
    EXPECT_EQ(ribbon->PositionCount(), V::RibbonNodes);
    EXPECT_LT((ribbon->GetPosition(0).xy() - back).Length(), (1 + 0.075f * i) * 2.15f + 1e-4f);
  }
  EXPECT_EQ(fx->Axis(), Vec2(1, 0));
  // The leap hides the charge; its bursts run on.
  fx->Leap(seal);
  EXPECT_FALSE(fx->Summoning());
  EXPECT_FALSE(fx->SealOuter()->Enabled());
  EXPECT_FALSE(fx->Ribbon(0)->Enabled());
  EXPECT_EQ(fx->ActiveFlashes(), 1);
}

TEST_F(OmbrelFx, ALongFrameEmitsAtMostItsCapAndCarriesTheRest) {
  struct Case {
    const char* name;
    std::function<void(V&)> show;
    int system;             // where the emitter's one particle per emission goes
    int cap;
    float step;             // seconds per emission
    std::function<float(const V&)> clock;
  };
  const Case cases[] = {
      {"gathering embers", [](V& v) { v.ShowCharge({0, 2}, {-0.6f, 3}, {0, 0}, {8, 3}, 0.5f); }, 1, 10, 0.016f,
       [](const V& v) { return v.GatherClock(); }},
      {"the caster's wake", [](V& v) { v.ShowRise({0, 5}, {0.5f, 5}, {-0.5f, 5}); }, 1, 8, 0.024f,
       [](const V& v) { return v.WakeClock(); }},
      {"ink smoke behind the spirit", [](V& v) { v.Launch({0, 6}, {1, -0.5f}); }, 2, 6, 0.024f,
       [](const V& v) { return v.SmokeClock(); }},
      {"embers drawn into the jaws", [](V& v) { v.BeginBite({3, 3}, {1, -0.5f}); }, 1, 6, 0.035f,
       [](const V& v) { return v.EmberClock(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx->BeginCharge();
    fx->HideControl();
    fx->Clear();
    c.show(*fx);
    const int before = fx->SystemParticles(c.system);
    fx->Tick(1.0f);
    EXPECT_EQ(fx->SystemParticles(c.system) - before, c.cap);
    EXPECT_NEAR(c.clock(*fx), 1.0f - c.cap * c.step, 1e-4f);
    fx->Clear();
  }
}

TEST_F(OmbrelFx, BurstsTellAnImpactFromARunOutFlightAndAFlingFromALostBite) {
  struct Case {
    const char* name;
    std::function<void(V&)> burst;
    float pulse;           // the last pulse's size
    engine::Color tint;
    int smoke;             // smoke puffs of the burst
  };
  const Case cases[] = {
      {"a flight ending on something", [](V& v) { v.EndLunge({2, 2}, {1, 0}, true); }, 6.2f, V::Curse, 0},
      {"a flight that ran out", [](V& v) { v.EndLunge({2, 2}, {1, 0}, false); }, 2.8f, V::Deep, 0},
      {"a full bite flinging its victim",
       [](V& v) {
         v.BeginBite({2, 2}, {1, 0});
         v.EndBite({2, 2}, {1, 0}, true);
       },
       4.4f, V::Pale, 14},
      {"a bite that lost its victim",
       [](V& v) {
         v.BeginBite({2, 2}, {1, 0});
         v.EndBite({2, 2}, {1, 0}, false);
       },
       1.8f, V::Pale, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fx->Launch({0, 4}, {1, 0});
    EXPECT_TRUE(fx->Flying());
    const int smoke = fx->SystemParticles(2);
    c.burst(*fx);
    EXPECT_FALSE(fx->Flying());
    EXPECT_FALSE(fx->Biting());
    EXPECT_FALSE(fx->HeadCore()->Enabled());
    const V::Pulse* last = fx->PulseAt((fx->PulseCursor() + V::PulseLimit - 1) % V::PulseLimit);
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->Size, c.pulse);
    EXPECT_EQ(last->Tint, c.tint);
    EXPECT_EQ(fx->SystemParticles(2) - smoke, c.smoke);
    fx->Clear();
  }
}

TEST_F(OmbrelFx, TheSpiritsHeadFollowsItsFlightAndItsTrailRestartsAfterAJump) {
  fx->Launch({0, 6}, {1, 0});
  for (int i = 0; i < 5; ++i) {
    fx->ShowLunge({0.36f * i, 6}, {1, 0}, 0.1f * i);
    fx->Tick(0.02f);
  }
  EXPECT_EQ(fx->SpiritTrail().Count, 5);
  ASSERT_TRUE(fx->TrailLine(0)->Enabled());
  // The mask faces along the flight, the jaws open across it.
  EXPECT_EQ(At(fx->HeadCore()), Vec2(1.44f, 6));
  EXPECT_GT(At(fx->JawUpper()).y, 6);
  // A mouth that jumps 8 units starts a new trail instead of a streak across the scene.
  fx->ShowLunge({9.5f, 6}, {1, 0}, 0.5f);
  fx->Tick(0.02f);
  EXPECT_EQ(fx->SpiritTrail().Count, 1);
  EXPECT_FALSE(fx->TrailLine(0)->Enabled());
  // A trail's points expire after 0.42 s once it is no longer fed.
  fx->EndLunge({9.5f, 6}, {1, 0}, false);
  fx->Tick(0.5f);
  EXPECT_EQ(fx->SpiritTrail().Count, 0);
}

TEST_F(OmbrelFx, ClearHidesEverythingAndKeepsTheObjects) {
  fx->BeginCharge();
  fx->ShowCharge({0, 2}, {-0.6f, 3}, {0, 0}, {8, 3}, 1);
  fx->Tick(0.1f);
  fx->ShowRise({0, 5}, {0.5f, 5}, {-0.5f, 5});
  fx->Tick(0.1f);
  fx->CastBurst({0, 6}, {1, -0.3f});
  fx->Launch({0.5f, 6}, {1, -0.3f});
  fx->Tick(0.02f);
  EXPECT_TRUE(fx->AnythingShown());
  EXPECT_GT(fx->ActiveEchoes(), 0);
  const int generation = fx->Generation();
  engine::SceneObject* root = fx->Root();
  fx->Clear();
  EXPECT_FALSE(fx->AnythingShown());
  EXPECT_EQ(fx->Root(), root);
  EXPECT_EQ(fx->ActiveEchoes(), 0);
  EXPECT_EQ(fx->Generation(), generation);
}

}  // namespace
}  // namespace attack_test
