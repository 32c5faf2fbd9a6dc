// The leg attack's effect: its seven painted pictures, the foot path, the ring
// of pressure fronts, afterimages of the visible pieces only, the charge's
// narrow wakes and hidden body glow, bad frame times, and building, clearing
// and releasing the whole effect.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezVeddrinVisuals.h"
#include "engine/core/Scene.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/Golden.h"

namespace attack_test {
namespace {

using engine::Vec2;
using V = VeduvezVeddrinVisuals;

uint8_t Alpha(const std::vector<engine::Color32>& px, int x, int y) { return px[static_cast<size_t>(y * 128 + x)].a; }

TEST(VeddrinArt, PicturesFollowTheirFormulasAndMatchTheReviewedOnes) {
  std::vector<std::vector<engine::Color32>> art;
  for (int k = 0; k < 7; ++k) art.push_back(V::ArtPixels(k));
  for (const auto& px : art)
    for (const auto& p : px) ASSERT_TRUE(p.r == 255 && p.g == 255 && p.b == 255);
  EXPECT_EQ(Alpha(art[0], 64, 64), 255);  // e^(-5.5 x 0.00012) at r = 0.011 rounds up
  EXPECT_EQ(Alpha(art[0], 0, 64), 0);
  EXPECT_EQ(Alpha(art[1], 64, 64), 0);    // the ring's middle
  EXPECT_EQ(Alpha(art[2], 64, 64), 238);  // streak: 0.992^0.45 x (1 - 8 x 0.0078) = 0.934
  EXPECT_EQ(Alpha(art[2], 64, 80), 0);    // |y| = 0.26 is past 1/8
  EXPECT_EQ(Alpha(art[4], 64, 1), 187);   // the flame's base fades in: (c + 0.08) x 8 = 0.734
  EXPECT_EQ(Alpha(art[4], 64, 10), 255);  // and is solid above it
  EXPECT_EQ(Alpha(art[4], 5, 1), 0);      // and outside its half width
  EXPECT_EQ(Alpha(art[4], 64, 127), 0);   // the tip narrows to nothing
  EXPECT_EQ(Alpha(art[6], 20, 64), 0);    // the crescent shows only toward +x
  EXPECT_EQ(Alpha(art[6], 107, 64), 38);  // r = 0.68 on the axis: 0.15 at most
  std::vector<testsupport::Picture> pictures;
  std::map<std::string, uint64_t> hashes;
  const char* names[7] = {"glow", "wavy_ring", "streak", "smoke_puff", "flame_tongue", "star_flare", "crescent"};
  for (int k = 0; k < 7; ++k) {
    pictures.push_back({names[k], 128, 128, OnDark(art[static_cast<size_t>(k)])});
    hashes[names[k]] = testsupport::PixelHash(art[static_cast<size_t>(k)]);
  }
  testsupport::WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/veddrin_art.png");
  testsupport::ExpectGolden("attacks/veddrin.txt", hashes);
}

struct InfernoWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(2);
    fx = std::make_unique<V>(*person);
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
  void Show(V::Stage stage, Vec2 lead, float charge = 1) { fx->ShowKick(stage, lead, {0, 0.3f}, {0, 3}, {1, 0}, charge); }
  int Named(const char* name) {
    int n = 0;
    std::function<void(engine::SceneObject*)> walk = [&](engine::SceneObject* o) {
      if (o->Name() == name && !o->IsDestroying()) ++n;
      for (int i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    for (engine::SceneObject* root : engine.GetScene().Roots()) walk(root);
    return n;
  }
};

TEST_F(InfernoWorld, NothingExistsBeforeTheFirstShowAndNothingRemainsAfterRelease) {
  fx->Clear();
  fx->Hide();
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->Built());
  EXPECT_EQ(Named("Veddrin aerial inferno"), 0);
  Show(V::Stage::Charge, {1, 0.5f}, 0.5f);
  ASSERT_TRUE(fx->Built());
  EXPECT_EQ(Named("Veddrin aerial inferno"), 1);
  EXPECT_EQ(Named("Veddrin expanding pressure front"), V::PulseCount);
  EXPECT_EQ(Named("Veddrin airborne afterimage"), V::GhostCount * 13);
  const std::weak_ptr<engine::Texture> texture = fx->ArtSprite(4)->GetTexture();
  fx->Release();
  fx->Release();
  Frames(1);
  EXPECT_FALSE(fx->Built());
  EXPECT_EQ(Named("Veddrin aerial inferno"), 0);
  EXPECT_EQ(Named("Veddrin foot inferno glow"), 0);
  // Its renderers gone with the root, nothing holds the shared pictures any more.
  EXPECT_TRUE(texture.expired() || texture.lock()->IsDestroyed());
  // A later show builds it all again.
  fx->Dash({1, 2}, {1, 0});
  EXPECT_TRUE(fx->Built());
  EXPECT_GT(fx->Sparks()->ParticleCount(), 0);
}

TEST_F(InfernoWorld, TheFootPathReplacesNearPointsAndDropsTheOldest) {
  Show(V::Stage::Dash, {0, 2});
  Show(V::Stage::Dash, {0.02f, 2});  // within 0.025: replaces
  EXPECT_EQ(fx->HistoryCount(), 1);
  EXPECT_EQ(fx->HistoryAt(0).x, 0.02f);
  fx->Tick(0.02f);
  EXPECT_FALSE(fx->Trail(0)->Enabled());  // a foot at rest leaves no wake
  for (int i = 1; i <= 40; ++i) Show(V::Stage::Dash, {0.02f + 0.1f * i, 2});
  EXPECT_EQ(fx->HistoryCount(), V::TrailNodes);
  EXPECT_FLOAT_EQ(fx->HistoryAt(V::TrailNodes - 1).x, 0.02f + 0.1f * 40);
  EXPECT_FLOAT_EQ(fx->HistoryAt(0).x, 0.02f + 0.1f * 9);
  fx->Tick(0.02f);
  EXPECT_TRUE(fx->Trail(3)->Enabled());
  EXPECT_EQ(fx->Trail(3)->PositionCount(), V::TrailNodes);
  // Clear at the start of an attack empties the path.
  fx->Clear();
  EXPECT_EQ(fx->HistoryCount(), 0);
}

TEST_F(InfernoWorld, TheEleventhPressureFrontReusesTheOldest) {
  for (int i = 0; i < V::PulseCount; ++i) fx->Apex({float(i), 3}, {1, 0});
  fx->Tick(0.1f);
  EXPECT_EQ(fx->PulseCursor(), 0);
  EXPECT_NEAR(fx->PulseAt(0).Age, 0.1f, 1e-6f);
  fx->Spin({20, 3}, -1);
  EXPECT_EQ(fx->PulseCursor(), 1);
  EXPECT_EQ(fx->PulseAt(0).Age, 0);
  EXPECT_EQ(fx->PulseAt(0).Point.x, 20);
  EXPECT_EQ(fx->PulseAt(0).Angle, 180);  // a spin facing left
  EXPECT_EQ(fx->PulseAt(0).Size, 10.2f);
  EXPECT_TRUE(fx->PulseAt(0).Outer->Enabled());
  // A front fades out on its own: 0.78 s later it is gone.
  for (int i = 0; i < 40; ++i) fx->Tick(0.02f);
  EXPECT_FALSE(fx->PulseAt(0).Active);
  EXPECT_FALSE(fx->PulseAt(0).Outer->Enabled());
}

TEST_F(InfernoWorld, AnAfterimageCopiesOnlyThePiecesVisibleThen) {
  Piece(*person, 0)->Renderer->SetEnabled(false);
  fx->Apex({0, 3}, {1, 0});
  const V::Ghost& ghost = fx->GhostAt(0);
  ASSERT_TRUE(ghost.Active);
  ASSERT_EQ(ghost.Parts.size(), 13u);
  EXPECT_FALSE(ghost.Parts[0]->Enabled());
  const engine::SpriteRenderer* chest = Piece(*person, 1)->Renderer.Get();
  const engine::SpriteRenderer* copy = ghost.Parts[1].Get();
  EXPECT_TRUE(copy->Enabled());
  EXPECT_EQ(copy->GetSprite(), chest->GetSprite());
  EXPECT_EQ(copy->SortingOrder(), chest->SortingOrder() - 3);
  EXPECT_NEAR(copy->Owner().Position().x, chest->Owner().Position().x, 1e-5f);
  EXPECT_NEAR(copy->GetColor().a, 0.22f, 1e-6f);
  fx->Tick(0.17f);  // half its life
  EXPECT_NEAR(copy->GetColor().a, 0.11f, 1e-5f);
  fx->Tick(0.2f);
  EXPECT_FALSE(ghost.Active);
  EXPECT_FALSE(copy->Enabled());
}

TEST_F(InfernoWorld, TheChargeDrawsNarrowWakesAndNoBodyGlow) {
  Show(V::Stage::Charge, {0, 1}, 0);
  Show(V::Stage::Charge, {0.5f, 1}, 0);
  fx->Tick(0.02f);
  EXPECT_NEAR(fx->Trail(0)->WidthMultiplier(), 0.35f * 0.52f, 1e-6f);
  EXPECT_FALSE(fx->BodyGlow()->Enabled());
  EXPECT_FALSE(fx->BodyRing()->Enabled());
  EXPECT_FALSE(fx->Orbit(0)->Enabled());
  Show(V::Stage::Spin, {1, 1});
  fx->Tick(0.02f);
  EXPECT_NEAR(fx->Trail(0)->WidthMultiplier(), 1.35f * 0.52f, 1e-6f);
  EXPECT_TRUE(fx->BodyGlow()->Enabled());
  EXPECT_TRUE(fx->Orbit(2)->Enabled());
  EXPECT_NEAR(fx->Orbit(0)->WidthMultiplier(), 0.25f, 1e-6f);
}

TEST_F(InfernoWorld, ABadFrameTimeChangesNothingAndBadInputHides) {
  Show(V::Stage::Dash, {0, 2});
  fx->Impact({0, 2}, {1, 0}, true);
  fx->Tick(0.02f);
  const int sparks = fx->Sparks()->ParticleCount(), embers = fx->Embers()->ParticleCount();
  const float age = fx->PulseAt(0).Age;
  for (float dt : {0.0f, -0.02f, std::nanf(""), INFINITY}) {
    fx->Tick(dt);
    EXPECT_EQ(fx->Sparks()->ParticleCount(), sparks) << dt;
    EXPECT_EQ(fx->Embers()->ParticleCount(), embers) << dt;
    EXPECT_EQ(fx->PulseAt(0).Age, age) << dt;
  }
  fx->ShowKick(V::Stage::Dash, {std::nanf(""), 0}, {0, 0}, {0, 3}, {1, 0}, 1);
  EXPECT_FALSE(fx->Showing());
  EXPECT_FALSE(fx->FootGlow()->Enabled());
  // An event at a bad point is skipped.
  fx->Spin({INFINITY, 0}, 1);
  EXPECT_EQ(fx->PulseCursor(), 1);
}

}  // namespace
}  // namespace attack_test
