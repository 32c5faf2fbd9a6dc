// The stretching punch's effect: the painted fist and effect sprites, the arm's
// coils and pressure front by phase, the fist's shrink on the way back, the
// swing streaks' pacing, mirrored ghost fists, the echo ring and Release.
#include <map>

#include "attacks/AttackFixture.h"
#include "attacks/pirate/VeduvezRubberPunchVisuals.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/Golden.h"

namespace attack_test {
namespace {

using engine::Color32;
using engine::Vec2;
using V = VeduvezRubberPunchVisuals;

Color32 At(const std::vector<Color32>& px, int width, int x, int y) { return px[static_cast<size_t>(y * width + x)]; }

TEST(RubberPunchArt, TheFistByItsShapesOutlineAndCreases) {
  const auto fist = V::FistPixels();
  ASSERT_EQ(fist.size(), size_t(V::FistWidth * V::FistHeight));
  const Color32 ink = engine::ToColor32(V::Ink), shade = engine::ToColor32(V::SkinShade),
                skin = engine::ToColor32(V::Skin), light = engine::ToColor32(V::SkinLight);
  struct Case {
    int x, y;
    Color32 colour;
    const char* what;
  };
  for (const Case& c : {Case{0, 0, Color32(0, 0, 0, 0), "corner"},
                        Case{3, 12, ink, "cuff's left edge"},
                        Case{4, 20, ink, "two pixels in from the edge is still outline"},
                        Case{25, 20, skin, "the body"},
                        Case{25, 30, light, "the top band"},
                        Case{25, 10, shade, "the heel's shade and crease"},
                        Case{36, 20, shade, "the finger crease"},
                        Case{30, 17, shade, "a knuckle line"},
                        Case{31, 29, Color32(255, 255, 255, 255), "the highlight"},
                        Case{42, 14, Color32(0, 0, 0, 0), "between two finger tips (y mod 7 = 0)"},
                        Case{42, 16, ink, "a finger tip"},
                        Case{45, 20, Color32(0, 0, 0, 0), "right of the fist"}})
    EXPECT_EQ(At(fist, V::FistWidth, c.x, c.y), c.colour) << c.what;
}

TEST(RubberPunchArt, EffectSpritesFollowTheirFormulasAndMatchTheReviewedPictures) {
  const auto ring = V::EffectPixels(V::Art::Ring), glow = V::EffectPixels(V::Art::Glow),
             streak = V::EffectPixels(V::Art::Streak), star = V::EffectPixels(V::Art::Star);
  EXPECT_EQ(At(ring, 96, 47, 47).a, 0);        // the centre of the ring is empty
  EXPECT_GE(At(ring, 96, 85, 47).a, 200);      // u = 0.781 on the crest
  EXPECT_GE(At(glow, 96, 47, 47).a, 250);
  EXPECT_EQ(At(glow, 96, 0, 47).a, 0);         // r > 1
  EXPECT_EQ(At(streak, 96, 47, 47).a, 255);    // the spindle's middle
  EXPECT_EQ(At(streak, 96, 47, 60).a, 0);      // |v| = 0.28 lies outside 0.16
  EXPECT_EQ(At(star, 96, 80, 47).a, 255);      // r = 0.68 along a point of the star
  EXPECT_EQ(At(star, 96, 47, 80).a, 0);        // the same radius between two points
  std::vector<testsupport::Picture> pictures = {{"rubber fist", V::FistWidth, V::FistHeight, V::FistPixels()},
                                                {"punch ring", 96, 96, OnDark(ring)},
                                                {"punch glow", 96, 96, OnDark(glow)},
                                                {"punch streak", 96, 96, OnDark(streak)},
                                                {"punch star", 96, 96, OnDark(star)}};
  testsupport::WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/rubber_punch_art.png");
  testsupport::ExpectGolden("attacks/rubber_punch.txt", {{"fist", testsupport::PixelHash(V::FistPixels())},
                                                         {"ring", testsupport::PixelHash(ring)},
                                                         {"glow", testsupport::PixelHash(glow)},
                                                         {"streak", testsupport::PixelHash(streak)},
                                                         {"star", testsupport::PixelHash(star)}});
}

struct PunchWorld : AttackWorld {
  VeduvezBody* person = nullptr;
  std::unique_ptr<V> fx;
  void SetUp() override {
    AttackWorld::SetUp();
    person = Stand(0);
    Frames(2);
    fx = std::make_unique<V>(&person->Owner(), Piece(*person, 6)->Renderer.Get());
  }
  void TearDown() override {
    if (fx) fx->Release();
  }
};

TEST_F(PunchWorld, CoilsAndThePressureFrontShowOnlyWhileALongArmMovesOut) {
  struct Case {
    float length;
    bool out;
    bool coils, front;
  };
  for (const Case& c : {Case{4, true, true, true}, Case{1.1f, true, false, true}, Case{4, false, false, false}}) {
    fx->ShowArm({0, 3}, {c.length, 3}, {1, 0}, c.out, c.out ? 0.0f : 0.5f);
    fx->Tick(0.016f);
    EXPECT_EQ(fx->Coil(0)->Enabled(), c.coils) << c.length << " " << c.out;
    EXPECT_EQ(fx->Coil(1)->Enabled(), c.coils) << c.length << " " << c.out;
    EXPECT_EQ(fx->PressureFront()->Enabled(), c.front) << c.length << " " << c.out;
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(fx->Ribbon(k)->Enabled()) << k;
  }
  fx->HideArm();
  EXPECT_FALSE(fx->Fist()->Enabled());
  EXPECT_FALSE(fx->Ribbon(0)->Enabled());
}

TEST_F(PunchWorld, TheFistShrinksOnTheWayBackAndTheArmRipplesMostHalfway) {
  struct Case {
    float retract, scale;
  };
  for (const Case& c : {Case{0, 0.82f}, Case{0.5f, 0.57f}, Case{1, 0.32f}}) {
    fx->ShowArm({0, 3}, {6, 3}, {1, 0}, c.retract == 0, c.retract);
    fx->Tick(0.016f);
    EXPECT_NEAR(fx->Fist()->Owner().LocalScale().x, c.scale, 1e-5f) << c.retract;
  }
  // The ripple of the ink ribbon: the largest sideways offset over a pass, by the return's progress.
  auto ripple = [&](float r) {
    float most = 0;
    for (int f = 0; f < 30; ++f) {
      fx->ShowArm({0, 3}, {6, 3}, {1, 0}, false, r);
      fx->Tick(0.01f);
      for (int j = 0; j < V::Nodes; ++j) most = std::max(most, std::fabs(fx->Ribbon(0)->GetPosition(j).y - 3));
    }
    return most;
  };
  const float quarter = ripple(0.25f), half = ripple(0.5f);
  EXPECT_GT(half, quarter);
  EXPECT_LE(half, 0.32f + 1e-4f);
  EXPECT_GT(half, 0.25f);  // min(0.12 x 6, 0.32) at its peak, nearly reached over the pass
}

TEST_F(PunchWorld, SwingStreaksComeAtMostEvery25MsAndOnlyWhenTheHandMoved) {
  fx->ShowSwing({0, 3}, 0.016f);  // the first call only remembers the hand
  EXPECT_EQ(fx->ActiveEchoes(), 0);
  fx->ShowSwing({0.5f, 3}, 0.016f);  // 0.016 s since: too soon
  EXPECT_EQ(fx->ActiveEchoes(), 0);
  fx->ShowSwing({0.5f, 3}, 0.016f);  // 0.032 s, and 0.5 from the remembered point
  EXPECT_EQ(fx->ActiveEchoes(), 1);
  fx->ShowSwing({0.55f, 3}, 0.03f);  // moved only 0.05
  EXPECT_EQ(fx->ActiveEchoes(), 1);
  fx->ShowSwing({0.8f, 3}, 0.0f);  // no time passed: nothing
  EXPECT_EQ(fx->ActiveEchoes(), 1);
  fx->ShowSwing({0.8f, 3}, 0.03f);
  EXPECT_EQ(fx->ActiveEchoes(), 2);
}

TEST_F(PunchWorld, AGhostFistOfAPunchToTheLeftIsMirroredLikeTheRealFist) {
  for (float dir : {1.0f, -1.0f}) {
    fx->Clear();
    fx->Launch({0, 3}, {dir, 0});
    const int first = fx->EchoCursor();
    fx->ShowArm({0, 3}, {dir * 0.5f, 3}, {dir, 0}, true, 0);
    fx->Tick(0.03f);
    ASSERT_TRUE(fx->Fist()->Enabled());
    EXPECT_EQ(fx->Fist()->FlipY(), dir < 0);
    // The trail's first pair: the ghost fist, then the streak.
    const V::Echo* ghost = fx->EchoAt(first);
    ASSERT_NE(ghost, nullptr);
    ASSERT_EQ(ghost->Sprite, V::Art::Fist);
    EXPECT_EQ(ghost->Renderer->FlipY(), dir < 0) << dir;
    EXPECT_EQ(fx->EchoAt(first + 1)->Sprite, V::Art::Streak);
  }
}

TEST_F(PunchWorld, TheEchoRingWrapsAndReleaseRebuildsOnTheNextShow) {
  // Two impacts (26 echoes each) and a launch (11) fill 63 slots; a swing streak takes the 64th.
  fx->Impact({0, 3}, {1, 0});
  fx->Impact({0, 3}, {1, 0});
  fx->Launch({0, 3}, {1, 0});
  EXPECT_EQ(fx->EchoCursor(), 63);
  fx->ShowSwing({0, 3}, 0.03f);
  fx->ShowSwing({1, 3}, 0.03f);
  EXPECT_EQ(fx->EchoCursor(), 0);
  EXPECT_EQ(fx->ActiveEchoes(), V::EchoCount);
  const engine::SpriteRenderer* first = fx->EchoAt(0)->Renderer.Get();
  EXPECT_EQ(fx->EchoAt(0)->Sprite, V::Art::Glow);
  // The 65th overwrites the oldest, in the same renderer.
  fx->ShowSwing({2, 3}, 0.03f);
  EXPECT_EQ(fx->EchoCursor(), 1);
  EXPECT_EQ(fx->EchoAt(0)->Sprite, V::Art::Streak);
  EXPECT_EQ(fx->EchoAt(0)->Renderer.Get(), first);
  EXPECT_EQ(fx->ActiveEchoes(), V::EchoCount);
  // Echoes fade out on their own after HideArm.
  fx->HideArm();
  for (int i = 0; i < 30; ++i) fx->Tick(0.02f);
  EXPECT_EQ(fx->ActiveEchoes(), 0);
  auto texture = fx->SpriteOf(V::Art::Fist)->GetTexture();
  fx->Release();
  fx->Release();
  EXPECT_FALSE(fx->Built());
  EXPECT_TRUE(texture->IsDestroyed());
  fx->ShowCharge({0, 3}, {1, 0}, 0.5f);
  ASSERT_TRUE(fx->Built());
  fx->Tick(0.04f);
  EXPECT_TRUE(fx->ChargeGlow()->Enabled());
  EXPECT_TRUE(fx->GatheringAir(2)->Enabled());
  EXPECT_FALSE(fx->SpriteOf(V::Art::Fist)->GetTexture()->IsDestroyed());
  EXPECT_EQ(fx->ActiveEchoes(), 1);  // one charge streak after 0.035 s
}

}  // namespace
}  // namespace attack_test
