// The homing punch's effect kit and sequence: the painted pictures by exact
// pixels and reviewed golden hashes, the rings that reuse their oldest entry,
// the wake that fades once it is no longer fed, the caps on a long frame's
// emission, the gaps a hidden piece leaves in the echo, impact strength by
// outcome, and clearing and release (a show after release builds anew).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/sorcerer/VeduvezKestrinVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/Golden.h"

using engine::Vec2;
using Kind = VeduvezKestrinVisuals::Kind;

namespace {

struct KestrinVisuals : attack_test::AttackWorld {
  VeduvezBody* person = nullptr;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(2);
  }
  static int Enabled(const engine::Renderer* r) { return r && r->Enabled() ? 1 : 0; }
};

Pixel At(const std::vector<Pixel>& px, int column, int row) {
  return px[static_cast<size_t>(row) * VeduvezKestrinVisuals::TextureSize + column];
}

}  // namespace

TEST_F(KestrinVisuals, PicturesFollowTheirFormulas) {
  struct Case {
    Kind kind;
    int column, row, alpha;
  };
  // Worked by hand from the shapes at the pixel centres (u, v = (c + 0.5) / 64 - 1).
  for (Case c : {Case{Kind::Glow, 64, 64, 255}, Case{Kind::Glow, 0, 0, 0}, Case{Kind::Glow, 96, 64, 62},
                 Case{Kind::Ring, 64, 64, 0}, Case{Kind::Ring, 113, 64, 184}, Case{Kind::Ring, 64, 113, 70},
                 Case{Kind::Streak, 64, 64, 240}, Case{Kind::Streak, 64, 72, 18}, Case{Kind::Streak, 0, 64, 21},
                 Case{Kind::Streak, 96, 64, 169}}) {
    const auto px = VeduvezKestrinVisuals::Pixels(c.kind);
    const Pixel p = At(px, c.column, c.row);
    EXPECT_NEAR(p.a, c.alpha, 1) << int(c.kind) << " at " << c.column << "," << c.row;
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.b, 255);
  }
  // The smoke puff is ragged but never reaches the corners, and is thick in the middle.
  const auto smoke = VeduvezKestrinVisuals::Pixels(Kind::Smoke);
  EXPECT_EQ(At(smoke, 0, 0).a, 0);
  EXPECT_EQ(At(smoke, 127, 127).a, 0);
  EXPECT_GT(At(smoke, 64, 64).a, 60);
}

TEST_F(KestrinVisuals, PicturesMatchTheirReviewedGoldens) {
  std::vector<testsupport::Picture> pictures;
  const char* names[4] = {"kestrin glow", "kestrin ring", "kestrin streak", "kestrin smoke"};
  for (int k = 0; k < 4; ++k)
    pictures.push_back({names[k], 128, 128, VeduvezKestrinVisuals::Pixels(static_cast<Kind>(k))});
  testsupport::WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/kestrin_art_sheet.png");
  std::map<std::string, uint64_t> hashes;
  for (const auto& p : pictures) {
    std::string key = p.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    hashes[key] = testsupport::PixelHash(p.px);
  }
  testsupport::ExpectGolden("attacks/kestrin_art.txt", hashes);
}

TEST_F(KestrinVisuals, BuildsOnFirstShowInTheFightersLayer) {
  VeduvezKestrinVisuals fx(*person, 1.25f);
  EXPECT_FALSE(fx.Built());
  fx.Clear();  // nothing to clear yet, nothing made
  fx.Tick(0.02f);
  EXPECT_FALSE(fx.Built());
  EXPECT_EQ(fx.Clock(), 0);
  fx.BeginCharge();
  ASSERT_TRUE(fx.Built());
  const engine::SpriteRenderer* reference = Piece(*person, 6)->Renderer.Get();
  EXPECT_EQ(fx.FistCore()->SortingLayer(), reference->SortingLayer());
  EXPECT_EQ(fx.FistCore()->SortingOrder(), 25012);
  EXPECT_EQ(fx.Orbit(0)->SortingOrder(), 5);  // behind the fighter, in the back group
  EXPECT_EQ(fx.Orbit(2)->SortingOrder(), 25007);
  EXPECT_EQ(fx.Embers()->SortingOrder(), 25023);
  EXPECT_EQ(fx.Embers()->maxParticles, VeduvezKestrinVisuals::EmberLimit);
  EXPECT_TRUE(fx.Embers()->IsPlaying());
  // The back group sorts just below the fighter's own group.
  const auto* own = person->Owner().GetComponent<engine::SortingGroup>();
  ASSERT_TRUE(own);
  EXPECT_EQ(fx.Behind()->GetComponent<engine::SortingGroup>()->SortingOrder(), own->SortingOrder() - 1);
  EXPECT_FLOAT_EQ(VeduvezKestrinVisuals(*person, 5).Scale(), 2);
  EXPECT_FLOAT_EQ(VeduvezKestrinVisuals(*person, 0.1f).Scale(), 0.8f);
}

TEST_F(KestrinVisuals, GeneratorIsTheKitsOwn) {
  VeduvezKestrinVisuals fx(*person, 1.25f);
  // 21783 × 1664525 + 1013904223 mod 2^32 = 2912513930, whose low 16 bits are 28554.
  EXPECT_FLOAT_EQ(fx.Next(), 28554.0f / 65535.0f);
  EXPECT_EQ(fx.RandomState(), 2912513930u);
  EXPECT_FLOAT_EQ(fx.Next(), 39265.0f / 65535.0f);
}

TEST_F(KestrinVisuals, RingsReuseTheirOldestEntry) {
  VeduvezKestrinVisuals fx(*person, 1);
  for (int i = 0; i < VeduvezKestrinVisuals::PulseCount; ++i) fx.PulseAt({0, 1}, 1 + i, 1, {1, 1}, 0, 0, false);
  EXPECT_EQ(fx.ActivePulses(), 12);
  EXPECT_EQ(fx.PulseCursor(), 0);
  fx.PulseAt({3, 1}, 40, 1, {1, 1}, 0, 0, false);  // the 13th takes the oldest slot
  EXPECT_EQ(fx.ActivePulses(), 12);
  EXPECT_EQ(fx.PulseCursor(), 1);
  EXPECT_FLOAT_EQ(fx.PulseAtSlot(0)->Size, 40);
  EXPECT_FLOAT_EQ(fx.PulseAtSlot(1)->Size, 2);
  for (int i = 0; i < 19; ++i) fx.BoltAt({0, 0}, {1, 0}, 1, 0.05f);
  EXPECT_EQ(fx.BoltCursor(), 1);
  EXPECT_EQ(fx.ActiveBolts(), 18);
}

TEST_F(KestrinVisuals, PulseGrowsFadesAndFlashesBriefly) {
  VeduvezKestrinVisuals fx(*person, 1);
  fx.PulseAt({2, 3}, 4, 0.5f, {1, 0.5f}, 30, 0.1f, true);
  const auto* p = fx.PulseAtSlot(0);
  fx.Tick(0.05f);  // still waiting out its delay
  EXPECT_FALSE(p->Ring->Enabled());
  fx.Tick(0.1f);  // t = 0.05 of 0.5: b = 0.9, grow = 0.271, R = (0.22 + 0.78 × 0.271) × 4
  ASSERT_TRUE(p->Ring->Enabled());
  const float R = (0.22f + 0.78f * (1 - 0.9f * 0.9f * 0.9f)) * 4;
  EXPECT_NEAR(p->Ring->Owner().LocalScale().x, R, 1e-4f);
  EXPECT_NEAR(p->Ring->Owner().LocalScale().y, 0.5f * R, 1e-4f);
  EXPECT_NEAR(p->Ring->GetColor().a, VeduvezKestrinVisuals::Rose.a * 0.85f * 0.81f, 1e-4f);
  EXPECT_NEAR(p->Echo->Owner().Rotation(), 38, 1e-3f);
  EXPECT_TRUE(p->Core->Enabled());  // the flash lasts 0.095 s
  fx.Tick(0.05f);
  EXPECT_FALSE(p->Core->Enabled());
  EXPECT_TRUE(p->Ring->Enabled());
  fx.Tick(0.4f);
  EXPECT_FALSE(p->Active);
  EXPECT_FALSE(p->Ring->Enabled());
}

TEST_F(KestrinVisuals, WakeFadesOutOnceNoLongerFed) {
  VeduvezKestrinVisuals fx(*person, 1);
  fx.BeginCharge();
  for (int i = 0; i < 5; ++i) {
    fx.ShowFlight({float(i), 2}, {float(i) + 1, 2}, {1, 0});
    fx.Tick(0.02f);
  }
  EXPECT_EQ(fx.HistoryCount(), 5);
  ASSERT_TRUE(fx.Wake(0)->Enabled());
  EXPECT_NEAR(fx.Wake(0)->StartColor().a, VeduvezKestrinVisuals::Ink.a * 0.55f * (1 - 0.02f / 0.32f), 1e-4f);
  EXPECT_EQ(fx.Wake(1)->PositionCount(), 5);
  EXPECT_FLOAT_EQ(fx.Wake(1)->WidthMultiplier(), 0.85f);
  struct Step {
    float dt;
    bool shown;
  };
  // Unfed frames: the newest node ages, the wake thins out and goes within 0.32 s.
  float age = 0.02f;
  for (Step s : {Step{0.1f, true}, Step{0.1f, true}, Step{0.2f, false}}) {
    fx.Tick(s.dt);
    age += s.dt;
    EXPECT_EQ(fx.Wake(0)->Enabled(), s.shown) << age;
    if (s.shown) {
      EXPECT_NEAR(fx.Wake(0)->StartColor().a, VeduvezKestrinVisuals::Ink.a * 0.55f * (1 - age / 0.32f), 1e-4f) << age;
    }
  }
  EXPECT_EQ(fx.HistoryCount(), 0);
  // Feeding faster than every 0.016 s adds no node.
  fx.FeedTrail({0, 0});
  fx.FeedTrail({0.1f, 0});
  EXPECT_EQ(fx.HistoryCount(), 1);
}

TEST_F(KestrinVisuals, LongFrameEmitsAtMostItsCap) {
  struct Case {
    bool airborne;
    int embers, smoke;
  };
  for (Case c : {Case{false, 18, 0}, Case{true, 18, 5}}) {
    VeduvezKestrinVisuals fx(*person, 1.25f);
    fx.BeginCharge();
    if (c.airborne) fx.ShowFlight({0, 3}, {1, 3}, {1, 0});
    const int embers = fx.Embers()->ParticleCount(), smoke = fx.SmokeSystem()->ParticleCount();
    fx.Tick(10);
    EXPECT_EQ(fx.Embers()->ParticleCount() - embers, c.embers) << c.airborne;
    EXPECT_EQ(fx.SmokeSystem()->ParticleCount() - smoke, c.smoke) << c.airborne;
    EXPECT_LE(fx.Emission(), 1);
    EXPECT_LE(fx.SmokeEmission(), 1);
    // Only one pending ember is carried on: 1 + 75 × 0.02 gives two more, not the backlog.
    if (!c.airborne) {
      fx.Tick(0.02f);
      EXPECT_EQ(fx.Embers()->ParticleCount() - embers, 20);
    }
  }
}

TEST_F(KestrinVisuals, EchoLeavesAGapForAHiddenPiece) {
  VeduvezKestrinVisuals fx(*person, 1);
  Piece(*person, 3)->Renderer->SetEnabled(false);
  fx.Snapshot();
  const auto* echo = fx.EchoAtSlot(0);
  ASSERT_TRUE(echo && echo->Active);
  ASSERT_EQ(echo->Parts.size(), person->Parts()->size());
  int highest = -100000, lowest = 100000;
  for (int k = 0; k < static_cast<int>(person->Parts()->size()); ++k)
    if (k != 3) {
      highest = std::max(highest, Piece(*person, k)->Renderer->SortingOrder());
      lowest = std::min(lowest, Piece(*person, k)->Renderer->SortingOrder());
    }
  for (int k = 0; k < static_cast<int>(echo->Parts.size()); ++k) {
    const engine::SpriteRenderer* r = echo->Parts[static_cast<size_t>(k)].Get();
    const engine::SpriteRenderer* piece = Piece(*person, k)->Renderer.Get();
    EXPECT_EQ(r->Enabled(), k != 3) << k;
    if (k == 3) continue;
    EXPECT_EQ(r->GetSprite(), piece->GetSprite());
    EXPECT_EQ(r->SortingOrder(), piece->SortingOrder() + lowest - highest);  // beneath the whole body
    EXPECT_NEAR((r->Owner().Position().xy() - piece->Owner().Position().xy()).Length(), 0, 1e-5f);
    EXPECT_NEAR(r->GetColor().a, VeduvezKestrinVisuals::Red.a * 0.18f, 1e-5f);
  }
  fx.Tick(0.12f);
  EXPECT_NEAR(echo->Parts[0]->GetColor().a, VeduvezKestrinVisuals::Red.a * 0.18f * 0.5f, 1e-4f);
  EXPECT_FALSE(echo->Parts[3]->Enabled());
  fx.Tick(0.13f);
  EXPECT_FALSE(echo->Active);
  EXPECT_FALSE(echo->Parts[0]->Enabled());
}

TEST_F(KestrinVisuals, ImpactStrengthFollowsTheOutcome) {
  struct Case {
    bool connected;
    float b;
    int sparks;
  };
  for (Case c : {Case{true, 1, 90}, Case{false, 0.62f, 42}}) {
    VeduvezKestrinVisuals fx(*person, 1.25f);
    fx.Prepare();
    fx.Impact({1, 2}, {0, 0}, c.connected);  // a zero direction falls back to (1, 0)
    EXPECT_EQ(fx.Axis(), Vec2(1, 0));
    EXPECT_EQ(fx.ActivePulses(), 3);
    EXPECT_FLOAT_EQ(fx.PulseAtSlot(0)->Size, 1.25f * 8.8f * c.b);
    EXPECT_FLOAT_EQ(fx.PulseAtSlot(1)->Delay, 0.065f);
    EXPECT_TRUE(fx.PulseAtSlot(0)->Flash);
    EXPECT_FALSE(fx.PulseAtSlot(2)->Flash);
    EXPECT_EQ(fx.Sparks()->ParticleCount(), c.sparks) << c.connected;
    EXPECT_EQ(fx.Embers()->ParticleCount(), 32);
    EXPECT_EQ(fx.SmokeSystem()->ParticleCount(), 18);
    EXPECT_EQ(fx.ActiveBolts(), 18);  // nine fractures with a branch each
    EXPECT_EQ(fx.ActiveEchoes(), 1);
    // The nine radiating fractures are 3.2 to 6 units long at full strength, times 0.62 for a miss.
    for (int i = 0; i < 18; i += 2) {
      const auto* b = fx.BoltAtSlot(i);
      const float length = (b->Lines.Glow->GetPosition(9) - b->Lines.Glow->GetPosition(0)).xy().Length();
      EXPECT_GE(length, 1.25f * c.b * 3.2f - 1e-4f) << i;
      EXPECT_LE(length, 1.25f * c.b * 6.0f + 1e-4f) << i;
    }
  }
}

TEST_F(KestrinVisuals, SequenceSetsTheModesOfTheContinuousEffects) {
  VeduvezKestrinVisuals fx(*person, 1.25f);
  fx.BeginCharge();
  EXPECT_TRUE(fx.Charging());
  fx.ShowCharge({1, 1}, {0.5f, 0}, 0.5f);
  EXPECT_TRUE(fx.FistCore()->Enabled());
  EXPECT_NEAR(fx.FistHalo()->Owner().LocalScale().x, 1.25f * 2.5f * (0.45f + 0.65f * 0.5f), 1e-5f);
  EXPECT_EQ(fx.Orbit(1)->PositionCount(), VeduvezKestrinVisuals::ArcNodes);
  // The spiral winds up from just above the support to the fist, flattened to 0.28 of its width and
  // narrowing to 0.55 of it at the fist.
  const float rho0 = 1.725f * 1.25f, rho1 = 0.55f * rho0;
  const Vec2 low = fx.Orbit(0)->GetPosition(0).xy() - Vec2(0.5f, 0.2f), high = fx.Orbit(0)->GetPosition(27).xy() - Vec2(1, 1);
  EXPECT_NEAR(low.x * low.x / (rho0 * rho0) + low.y * low.y / (0.0784f * rho0 * rho0), 1, 1e-3f);
  EXPECT_NEAR(high.x * high.x / (rho1 * rho1) + high.y * high.y / (0.0784f * rho1 * rho1), 1, 1e-3f);
  fx.Tick(0.02f);
  EXPECT_GT(fx.ActiveBolts(), 0);  // an ambient fracture at once
  fx.Leap({0.5f, 0}, 1);
  EXPECT_FALSE(fx.Charging());
  EXPECT_TRUE(fx.Airborne());
  fx.ShowFlight({1, 3}, {2, 3}, {1, 0});
  fx.BeginStrike({2, 3}, {1, 0});
  EXPECT_TRUE(fx.Striking());
  fx.BeginFall();
  EXPECT_FALSE(fx.Charging() || fx.Airborne() || fx.Striking());
  EXPECT_FALSE(fx.FistCore()->Enabled());
  EXPECT_FALSE(fx.Orbit(1)->Enabled());
  // A fall alone shows nothing new: no mode comes back, no ember is born.
  fx.Clear();
  fx.ShowFall({4, 4});
  fx.Tick(0.5f);
  EXPECT_EQ(fx.Chest(), Vec2(4, 4));
  EXPECT_FALSE(fx.Charging() || fx.Airborne());
  EXPECT_EQ(fx.Embers()->ParticleCount(), 0);
  EXPECT_EQ(fx.ActiveBolts() + fx.ActivePulses() + fx.ActiveEchoes(), 0);
  EXPECT_FALSE(fx.Embers()->IsPlaying());
}

TEST_F(KestrinVisuals, ReleaseDestroysAndTheNextShowRebuilds) {
  VeduvezKestrinVisuals fx(*person, 1.25f);
  fx.BeginCharge();
  engine::Ref<engine::SceneObject> root(fx.Root());
  std::weak_ptr<engine::Texture> texture = fx.Art(Kind::Glow)->GetTexture();
  fx.Release();
  fx.Release();  // twice is harmless
  EXPECT_FALSE(fx.Built());
  Frames(1);
  EXPECT_FALSE(root.Get());
  EXPECT_TRUE(texture.expired());  // this kit held the only share, and nothing else keeps the picture
  fx.Impact({0, 2}, {1, 0}, true);  // a show after release builds everything again
  ASSERT_TRUE(fx.Built());
  EXPECT_NE(fx.Root(), nullptr);
  EXPECT_FALSE(fx.Art(Kind::Glow)->GetTexture()->IsDestroyed());
  EXPECT_EQ(fx.ActivePulses(), 3);
  Frames(1);
  EXPECT_TRUE(fx.PulseAtSlot(0)->Ring.Get());
}
