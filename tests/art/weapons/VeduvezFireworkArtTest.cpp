#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "art/weapons/VeduvezFireworkArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using F = VeduvezFireworkArt;

TEST(FireworkArt, SpritesSizesNamesAndPivots) {
  struct Case {
    std::shared_ptr<engine::Sprite> sprite;
    const char* name;
    int w, h;
  };
  const Case cases[] = {{F::Rocket(), "Festival rocket", 48, 80},       {F::Flame(2), "Rocket exhaust 2", 32, 64},
                        {F::JetCore(), "Rocket shock diamonds", 16, 48}, {F::Streak(), "Firework comet stroke", 32, 8},
                        {F::Star(), "Firework star", 11, 11},            {F::Flash(), "Firework ignition star", 64, 64},
                        {F::Ring(), "Broken firework halo", 96, 96},     {F::Smoke(), "Firework smoke", 32, 32},
                        {F::Pixel(), "Firework pixel", 1, 1}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.sprite) << c.name;
    EXPECT_EQ(c.sprite->Name(), c.name);
    EXPECT_EQ(c.sprite->GetTexture()->Name(), c.name);
    EXPECT_EQ(c.sprite->TextureRect(), (engine::Rect{0, 0, static_cast<float>(c.w), static_cast<float>(c.h)})) << c.name;
    EXPECT_EQ(c.sprite->PivotFraction(), engine::Vec2(0.5f, 0.5f)) << c.name;
    EXPECT_EQ(c.sprite->PixelsPerUnit(), 48) << c.name;
  }
  EXPECT_EQ(cases[0].sprite->BoundsSize(), engine::Vec2(1, 80.0f / 48));
  EXPECT_EQ(cases[6].sprite->BoundsSize(), engine::Vec2(2, 2));
  EXPECT_EQ(cases[8].sprite->GetTexture()->GetPixel(0, 0), Pixel(255, 255, 255, 255));
  // Every call makes a new sprite; the caller releases it.
  auto again = F::Star();
  EXPECT_NE(again, cases[4].sprite);
  for (const Case& c : cases) {
    c.sprite->GetTexture()->Destroy();
    c.sprite->Destroy();
  }
  again->GetTexture()->Destroy();
  again->Destroy();
}

TEST(FireworkArt, FlameFrames) {
  const auto f0 = F::PaintFlame(0), f3 = F::PaintFlame(3), fm = F::PaintFlame(-1);
  for (const auto* f : {&f0, &f3, &fm})
    for (int x = 0; x < 32; ++x)
      for (int y : {0, 1, 62, 63}) EXPECT_EQ((*f)[y * 32 + x].a, 0) << x << "," << y;
  EXPECT_NE(f0, f3);
  // Above row 34 there is no sway and rows differ only by the width bands: frame 0 is wide where i / 5 is a
  // multiple of 3 (rows 45..49), frame -1 where -1 + i / 5 is (rows 50..54).
  auto width = [](const std::vector<Pixel>& f, int y) {
    int n = 0;
    for (int x = 0; x < 32; ++x) n += f[y * 32 + x].a ? 1 : 0;
    return n;
  };
  EXPECT_EQ(width(f0, 45), 21);
  EXPECT_EQ(width(f0, 50), 18);
  EXPECT_EQ(width(fm, 45), 18);
  EXPECT_EQ(width(fm, 50), 21);
  EXPECT_EQ(width(fm, 5), 1 + 3 + 3);
  // The top rows carry the blue and white core.
  EXPECT_EQ(f0[60 * 32 + 15], Pixel(255, 255, 255, 255));
  EXPECT_EQ(f0[60 * 32 + 11], PixelLandscape::Hex(0x9FE8F5));
}

TEST(FireworkArt, BurstPieces) {
  const auto flash = F::PaintFlash();
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const Pixel p = flash[y * 64 + x];
      // Symmetric about pixel (31, 31), and only inside columns and rows 2..60.
      if (x >= 2 && x <= 60 && y >= 2 && y <= 60) {
        EXPECT_EQ(p, flash[(62 - y) * 64 + (62 - x)]) << x << "," << y;
        EXPECT_EQ(p, flash[x * 64 + y]) << x << "," << y;
      } else {
        EXPECT_EQ(p.a, 0) << x << "," << y;
      }
    }
  EXPECT_EQ(flash[31 * 64 + 31], Pixel(255, 255, 255, 255));
  // The spikes end 29 pixels from the centre, three pixels wide.
  EXPECT_EQ(flash[31 * 64 + 60].a, 255);
  EXPECT_EQ(flash[32 * 64 + 60].a, 255);
  EXPECT_EQ(flash[33 * 64 + 60].a, 0);
  const auto ring = F::PaintRing();
  int painted = 0;
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      painted += ring[y * 96 + x].a ? 1 : 0;
      if ((y / 6 + x / 6) % 5 == 0) {
        EXPECT_EQ(ring[y * 96 + x].a, 0) << x << "," << y;
      }
    }
  EXPECT_GT(painted, 500);
  EXPECT_EQ(ring[47 * 96 + 3].a, 255);  // on the ring, outer tone
  const auto smoke = F::PaintSmoke();
  EXPECT_EQ(smoke[13 * 32 + 11], Pixel(0x99, 0x99, 0x99, 255));
  EXPECT_EQ(smoke[22 * 32 + 16], Pixel(0xC6, 0xC6, 0xC6, 255));
  EXPECT_EQ(smoke[0].a, 0);
  const auto rocket = F::PaintRocket();
  EXPECT_EQ(rocket[76 * 48 + 22], PixelLandscape::Hex(0x293F49));  // the cone's top row
  EXPECT_EQ(rocket[77 * 48 + 22].a, 0);
}

}  // namespace
