/*
 * Checks the hash noise and the finiteness helpers on fixed inputs, then paints small made-up
 * layouts and reads the resulting layers pixel by pixel. The layouts are solid or empty
 * rectangles, so the expected interior, edge and alpha follow from the size and the source alpha.
 * Layers are row-major: the pixel at x, y of a piece w wide sits at y * w + x.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "body/VeduvezDamageArt.h"
#include "body/VeduvezInjuryMath.h"

namespace {

TEST(DamageArtNoise, IsTheLowbias32Hash) {
  // Zero is the hash's fixed point, since it is built from shifts, xors and multiplications, so
  // seed 0 gives no noise.
  EXPECT_EQ(VeduvezDamageArt::Hash(0), 0u);
  EXPECT_EQ(VeduvezDamageArt::Noise(0), 0.0f);
  // Reference values of lowbias32.
  EXPECT_EQ(VeduvezDamageArt::Hash(1), 0x688990c0u);
  EXPECT_EQ(VeduvezDamageArt::Hash(77), 0x0a2dc151u);
  EXPECT_EQ(VeduvezDamageArt::Hash(123456789), 0xa8f1db88u);
  EXPECT_NEAR(VeduvezDamageArt::Noise(1), 0.5654383f, 1e-6f);
  for (uint32_t seed : {1u, 77u, 123456789u, 0xFFFFFFFFu}) {
    const float n = VeduvezDamageArt::Noise(seed);
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
    // The low 16 bits make the noise, and dividing by 65535 rather than 65536 lets the top value
    // reach 1. For seed 1 the hash ends in 0x90c0 = 37056, which gives 37056 / 65535 = 0.56544.
    EXPECT_EQ(n, static_cast<float>(VeduvezDamageArt::Hash(seed) & 0xffff) / 65535.0f);
    EXPECT_EQ(n, VeduvezDamageArt::Noise(seed));
  }
}

TEST(InjuryMath, FiniteRejectsInfinityAndNaN) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(VeduvezInjuryMath::Finite(0.0f));
  EXPECT_TRUE(VeduvezInjuryMath::Finite(-3.4e38f));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(inf));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(-inf));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(nan));
  EXPECT_TRUE(VeduvezInjuryMath::Finite(engine::Vec2(1, 2)));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(engine::Vec2(1, nan)));
  EXPECT_FALSE(VeduvezInjuryMath::Finite(engine::Vec2(inf, 2)));
}

}  // namespace

namespace {

VeduvezCharacterLayout SolidLayout(int w, int h, int pieceIndexCount = 13, uint8_t alpha = 255) {
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  // Every piece covers the same w by h rectangle; the first gets -1 where the others get 0, and
  // each carries its own index as the last value.
  for (int i = 0; i < pieceIndexCount; ++i) pieces.emplace_back("P", 0, 0, w, h, i == 0 ? -1 : 0, 0, 0, 1, 0, 0, 0, i);
  return VeduvezCharacterLayout(w, h, 48, pieces, [w, h, alpha](int) {
    return std::vector<Pixel>(static_cast<size_t>(w) * h, Pixel(200, 100, 50, alpha));
  });
}

using DA = VeduvezDamageArt;

TEST(DamageArt, EmptyPieceGetsNothing) {
  VeduvezCharacterLayout layout(8, 8, 48, {VeduvezCharacterLayout::Piece("P", 0, 0, 8, 8, -1, 0, 0, 1, 0, 0, 0, 0)},
                                [](int) { return std::vector<Pixel>(64); });
  const DA::Piece p = DA::Paint(layout, false, 0, false, false, false);
  EXPECT_EQ(p.OpaqueCount, 0);
  for (size_t i = 0; i < 64; ++i) {
    EXPECT_FALSE(p.Interior[i]);
    EXPECT_FALSE(p.Structure[i]);
    EXPECT_EQ(p.Hurt[i], Pixel());
    EXPECT_EQ(p.Inner[i], Pixel());
  }
}

TEST(DamageArt, ThinLimbHasNoInteriorButAFill) {
  // One pixel wide, so each of the 30 opaque pixels lies on the silhouette's edge and none can
  // count as interior.
  const auto layout = SolidLayout(1, 30);
  const DA::Piece p = DA::Paint(layout, false, 5, false, false, false);
  EXPECT_EQ(p.OpaqueCount, 30);
  for (size_t i = 0; i < 30; ++i) {
    EXPECT_FALSE(p.Interior[i]);
    EXPECT_FALSE(p.Structure[i]);
    EXPECT_NE(p.Hurt[i], p.Base[i]);  // the edge fill still reaches it
  }
}

TEST(DamageArt, FramesStayInsideAndPelvisHasHoles) {
  const auto layout = SolidLayout(38, 40);
  const DA::Piece p = DA::Paint(layout, false, 2, false, false, true);  // skeleton frame
  EXPECT_EQ(p.Surface, DA::Material::Suit);
  int structure = 0;
  for (size_t i = 0; i < p.Structure.size(); ++i) {
    if (p.Structure[i]) {
      ++structure;
      EXPECT_TRUE(p.Interior[i]);
    }
  }
  EXPECT_GT(structure, 0);
  // The centre of the 38 by 40 piece. The hole's centre is 8 left of it and 2 up, at (11, 18), so
  // its index is 18 * 38 + 11 = 695.
  const int a = 19, e = 20;
  EXPECT_FALSE(p.Structure[(e - 2) * 38 + (a - 8)]);  // centre of the left hole
  EXPECT_EQ(p.Inner[(e - 2) * 38 + (a - 8)].a, 0);
  EXPECT_TRUE(p.Structure[e * 38 + a]);  // the sacrum between them
  // Plastic people get the plastic interior.
  EXPECT_EQ(DA::Paint(layout, false, 2, false, false, false).Surface, DA::Material::Plastic);
  // The fifth argument alone does not settle the material: with it set, piece 0 becomes Equipment
  // while piece 1 is Suit.
  EXPECT_EQ(DA::Paint(layout, false, 0, false, true, false).Surface, DA::Material::Equipment);
  EXPECT_EQ(DA::Paint(layout, false, 1, false, true, false).Surface, DA::Material::Suit);
}

TEST(DamageArt, JellyOpensMoreTransparent) {
  // The source alpha of 200 comes out as 200 * 0.95 = 190 at the edge and as 174 in the body fill,
  // so the inside shows more through than the rim.
  const auto layout = SolidLayout(20, 20, 13, 200);
  const DA::Piece p = DA::Paint(layout, false, 12, true, false, false);
  EXPECT_EQ(p.Surface, DA::Material::Jelly);
  EXPECT_EQ(p.Hurt[0].a, static_cast<uint8_t>(std::nearbyint(200 * 0.95f)));   // edge
  // An interior pixel away from every anatomy stroke keeps the body fill.
  bool found = false;
  for (size_t i = 0; i < p.Hurt.size(); ++i)
    if (p.Interior[i] && p.Hurt[i] == Pixel(0x65, 0xAE, 0xE2, 174)) found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(DA::WoundColor(DA::Material::Jelly), Pixel(99, 165, 235, 184));
}

TEST(DamageArt, TissueColoursAndAtlas) {
  EXPECT_EQ(DA::TissueColor(DA::BloodFresh, DA::Material::Plastic), DA::Color(0xB48870));
  EXPECT_EQ(DA::TissueColor(DA::BloodHighlight, DA::Material::Jelly), DA::Color(0xBCE9FA));
  EXPECT_EQ(DA::TissueColor(DA::BloodFresh, DA::Material::Suit), DA::Color(DA::BloodFresh));
  EXPECT_EQ(DA::TissueColor(0x123456, DA::Material::Plastic), DA::Color(0x123456));
  const DA::Piece piece(12, 38, DA::Material::Plastic, std::vector<Pixel>(12 * 38, Pixel(1, 1, 1, 255)));
  const VeduvezIntRect r = DA::AtlasRect(5, piece);
  EXPECT_EQ(r, (VeduvezIntRect{102, 161, 12, 38}));
  // A piece's place in the list is its index, and null entries are passed over. The rectangle's
  // first pixel is at 161 * 288 + 102; the row above it stays empty.
  const auto atlas = DA::Atlas({&piece, nullptr, nullptr, nullptr, nullptr, &piece}, DA::Layer::Base);
  EXPECT_EQ(atlas.size(), 288u * 288u);
  EXPECT_EQ(atlas[161 * 288 + 102], Pixel(1, 1, 1, 255));
  EXPECT_EQ(atlas[160 * 288 + 102], Pixel());
}

}  // namespace
