// The jelly person, the astronaut and the camera people: layouts, the stated
// alpha and darkening rules, the grip openings and golden hashes.
#include <gtest/gtest.h>

#include "support/Golden.h"
#include "support/PixelPng.h"

#include <limits>
#include <map>
#include <stdexcept>

#include "art/person/VeduvezAstronautArt.h"
#include "art/person/VeduvezCameraPersonArt.h"
#include "art/person/VeduvezJellyPersonArt.h"

namespace {

using Jelly = VeduvezJellyPersonArt;
using Astro = VeduvezAstronautArt;
using Cam = VeduvezCameraPersonArt;
using Elite = VeduvezCameraEliteArt;

void WritePng(const std::string& name, const std::vector<Pixel>& pixels, int w, int h) {
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_person/" + name, pixels, w, h, 3);
}

TEST(OtherPeopleArt, JellyIsTranslucentAndSharesTheDefaultSkeleton) {
  EXPECT_THROW(Jelly::PaintPiece(13), std::out_of_range);
  const auto& layout = *Jelly::Layout();
  EXPECT_NEAR(layout.TotalMass, 5.2f, 1e-5f);
  EXPECT_EQ(layout.HandPixel, engine::Vec2(7, 6));
  EXPECT_EQ(layout.Pieces[4].Min, VeduvezCharacterLayout::VonnelPerson()->Pieces[4].Min);
  for (int i = 0; i < 13; ++i)
    for (const Pixel& c : Jelly::PaintPiece(i)) EXPECT_NE(c.a, 255) << i;
  // A far piece keeps every alpha and the exact Ink of the eyes.
  const auto nearArm = Jelly::PaintPiece(5), farArm = Jelly::PaintPiece(3);
  for (size_t i = 0; i < nearArm.size(); ++i) ASSERT_EQ(nearArm[i].a, farArm[i].a);
  const auto head = Jelly::PaintPiece(0);
  EXPECT_EQ(head[static_cast<size_t>(23) * 46 + 24], Jelly::Canvas::C(Jelly::Ink));
  // Strokes never touch the silhouette's border: a stroke across the whole canvas leaves a border pixel alone.
  Jelly::Canvas c(12, 12);
  c.Shape({{12, 2, 2}});
  const Pixel border = c.Pixels[5 * 12 + 2];
  c.R(0, 0, 12, 12, Jelly::Sun);
  EXPECT_EQ(c.Pixels[5 * 12 + 2], border);
  WritePng("jelly_portrait.png", Jelly::Portrait(), 64, 240);
}

TEST(OtherPeopleArt, AstronautNamesGripAndFarDarkening) {
  const auto& layout = *Astro::Layout();
  EXPECT_EQ(layout.Pieces[0].Name, "Helmet");
  EXPECT_EQ(layout.Pieces[6].Name, "Near glove");
  EXPECT_EQ(layout.HandPixel, engine::Vec2(9, 5));
  const auto glove = Astro::PaintPiece(6);
  EXPECT_EQ(glove[static_cast<size_t>(5) * 12 + 9].a, 0);  // the hand pixel lies in the grip opening
  // The far glove is darkened everywhere, outline included.
  const auto far = Astro::PaintPiece(4);
  for (size_t i = 0; i < glove.size(); ++i) {
    if (glove[i].a != 0) {
      ASSERT_EQ(far[i].r, static_cast<uint8_t>(0.79f * glove[i].r));
    }
  }
  WritePng("astronaut_portrait.png", layout.Portrait(), 64, 240);
}

TEST(OtherPeopleArt, AstronautCanvasClipsHugeRectanglesWithoutOverflow) {
  // Far edges past the largest int: the fill and the clearing stop at the canvas edge.
  const int huge = std::numeric_limits<int>::max();
  Astro::Canvas c(6, 5);
  c.R(2, 1, huge, huge, 0xFFFFFF);
  c.Clear(4, 3, huge, huge);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool filled = x >= 2 && y >= 1 && !(x >= 4 && y >= 3);
      EXPECT_EQ(c.Pixels[static_cast<size_t>(y * 6 + x)].a, filled ? 255 : 0) << x << "," << y;
    }
}

TEST(OtherPeopleArt, CameraPeopleLayoutsAndArmour) {
  EXPECT_EQ(Cam::For("camera_person_black"), Cam::For("no_such_id"));
  EXPECT_NE(Cam::For("camera_person_white"), Cam::BlackLayout());
  const auto& suit = *Cam::BlackLayout();
  const auto& armour = *Cam::For("camera_person_azure");
  EXPECT_EQ(suit.Width, 64);
  EXPECT_EQ(armour.Width, 80);
  EXPECT_EQ(suit.Pieces[0].Name, "Camera head");
  EXPECT_NEAR(armour.TotalMass, 5.2f, 1e-5f);
  EXPECT_EQ(armour.Pieces[2].Pivot, engine::Vec2(39, 142));
  // The suited hand's grip opening stays transparent after darkening; the armoured hand pixel lies in it.
  EXPECT_EQ(suit.SafePaint(4)[static_cast<size_t>(5) * 11 + 8].a, 0);
  EXPECT_EQ(armour.SafePaint(6)[static_cast<size_t>(5) * 15 + 10].a, 0);
  // An armoured far forearm is darkened twice: suit rule, then armour rule.
  const Pixel suitFar = suit.SafePaint(4)[static_cast<size_t>(5) * 11 + 3];
  const Pixel armourFar = armour.SafePaint(4)[static_cast<size_t>(5) * 15 + 5];  // 8 pixels right on the sheet
  EXPECT_EQ(armourFar.r, static_cast<uint8_t>(0.82f * suitFar.r));
  // Line with equal ends paints one square.
  PixelObjectPainter p(8, 8);
  Elite::Line(p, 3, 3, 3, 3, 2, Elite::Ink);
  int painted = 0;
  for (const Pixel& c : p.Pixels) painted += c.a != 0;
  EXPECT_EQ(painted, 4);
  for (const char* id : {"camera_person_black", "camera_person_white", "camera_person_ember", "camera_person_violet",
                         "camera_person_crimson", "camera_person_azure"}) {
    const auto& l = *Cam::For(id);
    WritePng(std::string(id) + ".png", l.Portrait(), l.Width, l.Height);
  }
}

TEST(OtherPeopleArt, Golden) {
  std::map<std::string, uint64_t> actual;
  actual["jelly"] = testsupport::PixelHash(Jelly::Portrait());
  actual["astronaut"] = testsupport::PixelHash(Astro::Layout()->Portrait());
  for (const char* id : {"camera_person_black", "camera_person_white", "camera_person_ember", "camera_person_violet",
                         "camera_person_crimson", "camera_person_azure"})
    actual[id] = testsupport::PixelHash(Cam::For(id)->Portrait());
  testsupport::ExpectGolden("art_person/people.txt", actual);
}

}  // namespace
