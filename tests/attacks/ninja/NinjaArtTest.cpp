// The painted sprites of the sand, gaze-ignition and slam-punch effects: exact
// pixels where the recipes fix them, reviewed golden hashes of every picture
// with a contact sheet to look at, and the art shared by every fighter of a
// class until the last of them lets it go.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "attacks/ninja/VeduvezObsivaneVisuals.h"
#include "attacks/ninja/VeduvezSandVisuals.h"
#include "attacks/ninja/VeduvezTiwenImpactVisuals.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/Golden.h"

using engine::Color32;
using testsupport::Picture;

namespace {

Color32 At(const std::vector<Color32>& px, int width, int column, int row) { return px[size_t(row) * width + column]; }

struct NinjaArt : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
};

}  // namespace

TEST_F(NinjaArt, SandSpritesFollowTheirFormulas) {
  int size = 0;
  const auto grain = VeduvezSandVisuals::Art::Pixels(0, size);
  ASSERT_EQ(size, 8);
  EXPECT_EQ(At(grain, 8, 0, 0).a, 0);    // the corner lies outside the diamond
  EXPECT_EQ(At(grain, 8, 3, 3).a, 255);  // the centre is solid
  EXPECT_EQ(At(grain, 8, 0, 4).a, 255);  // 0.8 x 0.125 + 0.875 < 1.15
  EXPECT_EQ(At(grain, 8, 0, 1).a, 0);    // 0.8 x 0.625 + 0.875 > 1.15
  const auto glow = VeduvezSandVisuals::Art::Pixels(3, size);
  ASSERT_EQ(size, 96);
  EXPECT_EQ(At(glow, 96, 0, 0).a, 0);
  EXPECT_GE(At(glow, 96, 47, 47).a, 254);
  const auto wave = VeduvezSandVisuals::Art::WavePixels();
  for (const Color32& p : wave) {
    ASSERT_EQ(p.a, 255);
    ASSERT_EQ(p.r, p.g);
    ASSERT_GE(p.r, 133);  // 0.58 - 0.06 is the darkest grain
  }
}

TEST_F(NinjaArt, GazeAndSlamSpritesFollowTheirFormulas) {
  const auto shard = VeduvezObsivaneVisuals::Art::ShardPixels();
  EXPECT_EQ(At(shard, 8, 0, 0).a, 0);
  EXPECT_EQ(At(shard, 8, 3, 0).a, 255);  // 0.125 + 0.72 x 0.875 < 1
  EXPECT_EQ(At(shard, 8, 0, 2).a, 0);    // 0.875 + 0.72 x 0.375 > 1
  const auto flame = VeduvezObsivaneVisuals::Art::FlamePixels(0);
  EXPECT_EQ(At(flame, 48, 0, 0), Color32(0, 0, 0, 0));  // outside the tongue every channel is 0
  const Color32 axis = At(flame, 48, 24, 20);
  EXPECT_GT(axis.a, 200);
  EXPECT_LT(axis.r, 90);  // near-black along the axis
  const auto petal = VeduvezTiwenImpactVisuals::Art::Pixels(2);
  EXPECT_EQ(At(petal, 64, 31, 51).a, 0);    // inside the notch at the top
  EXPECT_EQ(At(petal, 64, 31, 41).a, 255);  // the body of the petal
  const auto shardSlam = VeduvezTiwenImpactVisuals::Art::Pixels(5);
  EXPECT_EQ(At(shardSlam, 64, 32, 63).a, 0);  // v above 0.76
}

TEST_F(NinjaArt, PaintedSpritesMatchTheirReviewedPictures) {
  std::vector<Picture> pictures;
  const char* sand[4] = {"sand grain", "sand billow", "sand ring", "sand glow"};
  for (int kind = 0; kind < 4; ++kind) {
    int size = 0;
    auto px = VeduvezSandVisuals::Art::Pixels(kind, size);
    pictures.push_back({sand[kind], size, size, px});
  }
  pictures.push_back({"sand wave grains", 96, 96, VeduvezSandVisuals::Art::WavePixels()});
  pictures.push_back({"obsivane glow", 64, 64, VeduvezObsivaneVisuals::Art::GlowPixels()});
  pictures.push_back({"obsivane ring", 64, 64, VeduvezObsivaneVisuals::Art::RingPixels()});
  pictures.push_back({"obsivane shard", 8, 8, VeduvezObsivaneVisuals::Art::ShardPixels()});
  pictures.push_back({"obsivane seal", 128, 128, VeduvezObsivaneVisuals::Art::SealPixels()});
  for (int f = 0; f < VeduvezObsivaneVisuals::FlameFrames; ++f)
    pictures.push_back({"obsivane flame " + std::to_string(f), 48, 64, VeduvezObsivaneVisuals::Art::FlamePixels(f)});
  const char* tiwen[6] = {"tiwen glow", "tiwen ring", "tiwen petal", "tiwen dust", "tiwen star", "tiwen shard"};
  for (int kind = 0; kind < 6; ++kind) pictures.push_back({tiwen[kind], 64, 64, VeduvezTiwenImpactVisuals::Art::Pixels(kind)});
  testsupport::WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/attacks/ninja_art_sheet.png");
  std::map<std::string, uint64_t> hashes;
  for (const Picture& p : pictures) {
    std::string key = p.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    hashes[key] = testsupport::PixelHash(p.px);
  }
  testsupport::ExpectGolden("attacks/ninja_art.txt", hashes);
}

TEST_F(NinjaArt, ClassArtIsPaintedOnceAndReleasedWithItsLastUser) {
  // Two slam-punch fighters' shares of the art: one painting, kept until the last share goes.
  auto first = std::make_unique<VeduvezTiwenImpactVisuals::Art>();
  auto second = std::make_unique<VeduvezTiwenImpactVisuals::Art>();
  for (int kind = 0; kind < 6; ++kind) EXPECT_EQ(first->sprites[kind], second->sprites[kind]) << kind;
  std::shared_ptr<engine::Texture> texture = first->sprites[0]->GetTexture();
  first.reset();
  EXPECT_FALSE(texture->IsDestroyed());
  second.reset();
  EXPECT_TRUE(texture->IsDestroyed());
  auto again = std::make_unique<VeduvezTiwenImpactVisuals::Art>();
  EXPECT_FALSE(again->sprites[0]->GetTexture()->IsDestroyed());
  // The sand art keeps its point-filtered grain and its repeating wave grains.
  VeduvezSandVisuals::Art sand;
  EXPECT_EQ(sand.grain->GetTexture()->Filter(), engine::FilterMode::Point);
  EXPECT_EQ(sand.wave->GetTexture()->Wrap(), engine::WrapMode::Repeat);
  VeduvezObsivaneVisuals::Art gaze;
  EXPECT_EQ(gaze.flames[0]->BoundsSize().x, 0.75f);
}
