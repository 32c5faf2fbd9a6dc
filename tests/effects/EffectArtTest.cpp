// The painted effect sprites: exact pixels where the recipes fix them, and
// reviewed golden hashes of every picture with a contact sheet to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "EffectsFixture.h"
#include "effects/VeduvezBlastArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/ContactSheet.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

using engine::Color32;
using effects_test::EffectsFixture;

using testsupport::Of;
using testsupport::Picture;
using testsupport::WriteSheet;

using EffectArt = EffectsFixture;

// Names become the golden keys, so they must stay distinct: a repeated one would overwrite the
// earlier hash unnoticed. The map sorts its keys, so the order in which pictures are added changes
// the sheet but not the hashes.
TEST_F(EffectArt, PaintedSpritesMatchTheirReviewedPictures) {
  fx->PrepareFluidArt();
  std::vector<Picture> pictures{Of("bead", fx->FluidBead()), Of("splash", fx->FluidSplash())};
  for (int v = 0; v < 4; ++v) {
    pictures.push_back(Of("haze " + std::to_string(v), fx->FluidClouds()[v]));
    pictures.push_back(Of("stain " + std::to_string(v), fx->FluidStains()[v]));
    pictures.push_back(Of("runoff " + std::to_string(v), fx->FluidRunoffs()[v]));
  }
  pictures.push_back(Of("tracer trail", VeduvezShooting::CreateTracerSprite("t", false)));
  pictures.push_back(Of("tracer head", VeduvezShooting::CreateTracerSprite("h", true)));
  for (int shape = 0; shape < 3; ++shape)
    pictures.push_back(Of("plasma " + std::to_string(shape), VeduvezShooting::CreatePlasmaSprite("p", shape)));
  for (int v = 0; v < 4; ++v) {
    // Each variant's fire is taken at both 0 and 1 of the second argument, with all flags alike.
    pictures.push_back({"fire " + std::to_string(v) + " 0", 48, 48, VeduvezBlastArt::CloudPixels(v, 0, true, false, false)});
    pictures.push_back({"fire " + std::to_string(v) + " 11", 48, 48, VeduvezBlastArt::CloudPixels(v, 1, true, false, false)});
    pictures.push_back({"smoke " + std::to_string(v), 48, 48, VeduvezBlastArt::CloudPixels(v, 1, false, false, false)});
    pictures.push_back({"plume " + std::to_string(v), 48, 48, VeduvezBlastArt::CloudPixels(v, 1, false, false, true)});
  }
  pictures.push_back({"white smoke", 48, 48, VeduvezBlastArt::CloudPixels(0, 1, false, true, false)});
  pictures.push_back({"ring", 192, 192, VeduvezBlastArt::RingPixels()});
  pictures.push_back({"flash", 64, 64, VeduvezBlastArt::FlashPixels()});
  // The sheet is written before the comparison, so a mismatch still leaves pictures to look at.
  WriteSheet(pictures, std::string(VARROWICK_TEST_OUTPUT_DIR) + "/effects/effect_art_sheet.png");
  std::map<std::string, uint64_t> hashes;
  for (const Picture& p : pictures) {
    std::string key = p.name;
    std::replace(key.begin(), key.end(), ' ', '_');
    hashes[key] = testsupport::PixelHash(p.px);
  }
  testsupport::ExpectGolden("effects/effect_art.txt", hashes);
}

TEST(EffectArtPixels, BlastArtFixedPixels) {
  // The pressure rim: drawn where 92 <= d <= 95 from (95.5, 95.5), brightest beyond 94.
  const auto ring = VeduvezBlastArt::RingPixels();
  // Pixels are indexed as row * width + column. This one lies about 0.7 from the centre, far
  // inside the rim, and must stay clear.
  EXPECT_EQ(ring[95 * 192 + 95].a, 0);
  EXPECT_EQ(ring[95 * 192 + 95 + 93], Color32(0xCB, 0xA8, 0x86, 255));  // d = 92.5
  EXPECT_EQ(ring[95 * 192 + 95 + 95], Color32(0xFF, 0xEF, 0xD0, 255));  // d = 94.5
  // The ignition flash: a disc of radius 12, then the star's spikes.
  const auto flash = VeduvezBlastArt::FlashPixels();
  EXPECT_EQ(flash[32 * 64 + 32], Color32(0xFF, 0xF9, 0xE5, 255));
  // 20 pixels from the middle is beyond the disc, so this colour comes from a spike.
  EXPECT_EQ(flash[32 * 64 + 32 + 20], Color32(0xFF, 0xD4, 0x84, 255));
  // 15 pixels along both axes is about 21 away on the diagonal, between the spikes, where nothing
  // is drawn.
  EXPECT_EQ(flash[(32 + 15) * 64 + 32 + 15].a, 0);
  // Smoke and white smoke share their lobes for variant 0 and differ in palette only.
  const auto smoke = VeduvezBlastArt::CloudPixels(0, 1, false, false, false);
  const auto white = VeduvezBlastArt::CloudPixels(0, 1, false, true, false);
  // Equal alpha alone would also hold if the white flag did nothing, so the pixels that differ are
  // counted too.
  int differ = 0;
  for (size_t i = 0; i < smoke.size(); ++i) {
    EXPECT_EQ(smoke[i].a, white[i].a);
    differ += !(smoke[i] == white[i]);
  }
  // The picture has 48 * 48 = 2304 pixels, so more than a fifth must change colour.
  EXPECT_GT(differ, 500);
  // Two calls with the same arguments must agree, here at a value between the ends; golden hashes
  // would be useless if a call depended on earlier ones.
  EXPECT_EQ(VeduvezBlastArt::CloudPixels(2, 0.5f, true, false, false), VeduvezBlastArt::CloudPixels(2, 0.5f, true, false, false));
}
