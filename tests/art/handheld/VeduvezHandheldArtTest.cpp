/*
 * Checks the handheld pictures and their records in three ways: against tables of expected boxes
 * and single pixels, against rules such as string spacing or chain geometry, and against stored
 * hashes. Designs are found by id through TryGet, while the knife and zephrion come through
 * Sprite, and some tests call an art class directly for parts such as the chain or the glow. Row 0
 * of a picture is its bottom row, which matters for the expected coordinates and for the contact
 * sheet. Painting returns a new buffer each time, so the tests share no pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "art/handheld/VeduvezHandheldArt.h"
#include "art/handheld/VeduvezKaltherisArt.h"
#include "art/handheld/VeduvezKnifeArt.h"
#include "art/handheld/VeduvezOstrivelArt.h"
#include "art/handheld/VeduvezZephrionArt.h"
#include "common/PixelLandscape.h"
#include "support/Golden.h"
#include "support/PixelPng.h"

namespace {

using Art = VeduvezHandheldArt;
using PixelLandscape::Hex;

// The id must name an existing design, because the pointer is dereferenced whatever the check
// above it reports. The result refers to the design that TryGet found and is no copy.
const Art::Design& Get(const std::string& id) {
  const Art::Design* d = nullptr;
  EXPECT_TRUE(Art::TryGet(id, d)) << id;
  return *d;
}

// x must stay below width: there is no range check, and a larger x would quietly read from the
// next row.
Pixel At(const std::vector<Pixel>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}

// Paints the whole design for a single pixel, which is fine for scattered checks. Loops over many
// pixels paint once and use the other overload.
Pixel At(const std::string& id, int x, int y) {
  const Art::Design& d = Get(id);
  return At(d.Paint(), d.Width, x, y);
}

// Both ends of the box belong to it, so an extent is the difference plus one: the sword's columns
// 4 to 139 are 136 pixels.
struct Box {
  const char* id;
  int w, h;              // canvas
  int x0, x1, y0, y1;    // opaque box, inclusive
};

// The canvas and opaque box of every design, as drawn.
const Box kBoxes[] = {
    {"sword", 144, 64, 4, 139, 14, 51},
    {"spear", 192, 48, 4, 187, 10, 43},
    {"machete", 128, 64, 4, 119, 22, 53},
    {"circular_saw", 112, 96, 5, 107, 9, 89},
    {"ostrivel", 192, 72, 4, 184, 14, 57},
    {"kaltheris", 224, 96, 4, 213, 10, 85},
    {"flame_staff", 160, 80, 4, 155, 12, 71},
    {"frost_staff", 160, 80, 4, 153, 12, 71},
    {"baseball_bat", 128, 48, 4, 121, 10, 39},
    {"heavy_hammer", 128, 80, 4, 125, 8, 71},
    {"axe", 128, 80, 8, 118, 9, 66},
    {"short_baton", 176, 40, 4, 171, 10, 31},
    {"hammer_axe", 136, 80, 4, 131, 6, 73},
    {"wooden_club", 128, 64, 4, 123, 12, 53},
    {"tennis_racket", 128, 80, 4, 123, 11, 69},
    {"metal_rod", 176, 40, 4, 171, 12, 27},
    {"brick_wall", 128, 96, 4, 123, 6, 89},
    {"apple", 48, 48, 7, 40, 5, 42},
    {"building_beam", 248, 48, 4, 243, 10, 37},
    {"short_building_beam", 248, 48, 4, 243, 10, 37},
    {"tea_box", 64, 80, 6, 57, 5, 74},
    {"wooden_barrel", 96, 112, 11, 85, 8, 104},
    {"brick", 48, 32, 4, 36, 5, 20},
    {"table", 144, 104, 4, 139, 5, 79},
    {"pumpkin", 80, 72, 6, 74, 4, 65},
    {"corn", 72, 104, 8, 62, 5, 99},
    {"gift", 80, 80, 6, 73, 6, 75},
    {"wooden_plank", 176, 48, 4, 163, 10, 30},
    {"chair", 96, 124, 14, 86, 5, 117},
    {"future_cloning_machine", 224, 288, 14, 216, 8, 279},
    {"automatic_weapon_vending_machine", 256, 320, 12, 243, 8, 311},
};

TEST(HandheldArt, EveryDesignsCanvasBoxAndRecordAgree) {
  // Fatal, as the loop indexes Ids() by position. The table must also list the designs in the
  // order of Ids(), not just contain them.
  ASSERT_EQ(Art::Ids().size(), std::size(kBoxes));
  for (size_t i = 0; i < std::size(kBoxes); ++i) {
    const Box& b = kBoxes[i];
    SCOPED_TRACE(b.id);
    EXPECT_EQ(Art::Ids()[i], b.id);
    const Art::Design& d = Get(b.id);
    EXPECT_EQ(d.Width, b.w);
    EXPECT_EQ(d.Height, b.h);
    const auto pixels = d.Paint();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(b.w * b.h));
    const auto box = PixelLandscape::FindOpaqueBox(pixels, b.w, b.h);
    EXPECT_EQ(box.xMin, b.x0);
    EXPECT_EQ(box.xMax, b.x1);
    EXPECT_EQ(box.yMin, b.y0);
    EXPECT_EQ(box.yMax, b.y1);
    // The long beam shares its drawing with the short one but counts double in width: columns 4 to
    // 243 are 240 pixels, 240 / 48 is 5 units, and doubled that makes 10.
    const float scale = std::string(b.id) == "building_beam" ? 2.0f : 1.0f;
    // World size follows from the opaque box and not from the canvas, at 48 pixels per unit.
    // Changing a drawing's outermost pixels therefore changes the size its record must carry.
    EXPECT_FLOAT_EQ(d.Definition.Size.x, static_cast<float>(box.xMax - box.xMin + 1) / 48.0f * scale);
    EXPECT_FLOAT_EQ(d.Definition.Size.y, static_cast<float>(box.yMax - box.yMin + 1) / 48.0f);
    // Pixels are either fully opaque or fully transparent; a soft edge fails here.
    for (const Pixel& p : pixels) ASSERT_TRUE(p.a == 0 || p.a == 255);
  }
}

TEST(HandheldArt, LookupIsExactAndRecordsCarryTheTable) {
  const Art::Design* d = nullptr;
  // Case, a trailing space and the empty id all count as misses. "knife" does too, since it is a
  // sprite and not a design.
  for (const char* miss : {"Sword", "sword ", "", "SWORD", "knife"}) {
    EXPECT_FALSE(Art::TryGet(miss, d)) << miss;
    // A miss must not leave a pointer behind. d is shared by all the tries, so a stray value from
    // one would show up here.
    EXPECT_EQ(d, nullptr);
  }
  EXPECT_THROW(Art::Definition("Sword"), std::out_of_range);

  const auto& sword = Art::Definition("sword");
  EXPECT_EQ(sword.Name, "剑");
  EXPECT_EQ(sword.Category, VeduvezObjectCategory::MeleeWeapon);
  EXPECT_FLOAT_EQ(sword.Mass, 1.4f);
  EXPECT_EQ(sword.GripPixel, engine::Vec2(24, 32));
  // Grips are optional values: the sword has one grip, while the spear below has a second, 50
  // pixels further along the shaft.
  EXPECT_FALSE(sword.SupportGripPixel.has_value());
  const auto& spear = Art::Definition("spear");
  EXPECT_EQ(spear.GripPixel, engine::Vec2(44, 29));
  EXPECT_EQ(spear.SupportGripPixel, engine::Vec2(94, 29));
  EXPECT_EQ(Art::Definition("kaltheris").SupportGripPixel, engine::Vec2(43, 48));
  // The category decides the grips: an Item has neither, and everything else must be a MeleeWeapon
  // with a main grip. The support grip stays optional for weapons.
  for (const std::string& id : Art::Ids()) {
    const auto& def = Art::Definition(id);
    if (def.Category == VeduvezObjectCategory::Item) {
      EXPECT_FALSE(def.GripPixel.has_value()) << id;
      EXPECT_FALSE(def.SupportGripPixel.has_value()) << id;
    } else {
      EXPECT_EQ(def.Category, VeduvezObjectCategory::MeleeWeapon) << id;
      EXPECT_TRUE(def.GripPixel.has_value()) << id;
    }
  }
  EXPECT_EQ(Art::Definition("automatic_weapon_vending_machine").Name, "全自动武器贩卖机");
  EXPECT_FLOAT_EQ(Art::Definition("automatic_weapon_vending_machine").Mass, 32);
}

TEST(HandheldArt, CopiesAreFreshAndSharedDrawingsMatch) {
  const Art::Design& sword = Get("sword");
  auto a = sword.Paint();
  const auto b = sword.Paint();
  EXPECT_EQ(a, b);
  EXPECT_NE(a.data(), b.data());
  // Writing into one result must not reach later paints, which would happen if Paint handed out a
  // shared buffer. The next line compares a new paint with the untouched copy.
  a[0] = Hex(0xFF0000);
  EXPECT_EQ(sword.Paint(), b);

  // One painter, two records: the long beam is twice as wide in the world.
  EXPECT_EQ(Get("building_beam").Paint(), Get("short_building_beam").Paint());
  EXPECT_FLOAT_EQ(Art::Definition("building_beam").Size.x, 2 * Art::Definition("short_building_beam").Size.x);
  EXPECT_FLOAT_EQ(Art::Definition("building_beam").Size.x, 10);

  // The hammer axe reuses the heavy hammer's haft and grip.
  const auto hammer = Get("heavy_hammer").Paint(), hammerAxe = Get("hammer_axe").Paint();
  // Both canvases are 80 high but 128 and 136 wide, so each read passes its own width. The
  // comparison stops at column 77, and the heads beyond it may differ.
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x <= 77; ++x) ASSERT_EQ(At(hammer, 128, x, y), At(hammerAxe, 136, x, y)) << x << "," << y;
}

struct PixelCase {
  const char* id;
  int x, y;
  // Because 0 stands for transparent, an opaque pure black pixel cannot be expected through this
  // table.
  uint32_t rgb;  // 0 = transparent
};

TEST(HandheldArt, PixelsTheDrawingsPromise) {
  const PixelCase cases[] = {
      // Points of blades end in single-pixel columns.
      {"sword", 137, 32, 0xD0DFCF}, {"sword", 138, 32, 0xD0DFCF}, {"sword", 139, 32, 0x9FC2C3},
      {"sword", 139, 33, 0}, {"sword", 139, 31, 0},
      {"spear", 185, 29, 0xD0DFCF}, {"spear", 187, 29, 0x9FC2C3}, {"spear", 187, 30, 0},
      {"machete", 119, 40, 0xD0DFCF}, {"machete", 119, 41, 0},
      // Outline-only ends.
      {"baseball_bat", 121, 24, 0x293F49}, {"short_baton", 171, 20, 0x293F49},
      {"wooden_club", 4, 32, 0x293F49}, {"wooden_club", 123, 30, 0x293F49},
      {"apple", 7, 24, 0x293F49}, {"apple", 39, 24, 0x293F49}, {"apple", 40, 40, 0x293F49},
      // The frost staff's lowest pixel is its middle icicle's tip.
      {"frost_staff", 126, 12, 0xD4F3E8}, {"frost_staff", 125, 12, 0},
      // The flame's point is a single pixel at the top.
      {"flame_staff", 144, 71, 0x6E3A36}, {"flame_staff", 143, 71, 0}, {"flame_staff", 145, 71, 0},
      // Racket strings: a crossing, a row string, a column string and a gap between them.
      {"tennis_racket", 89, 40, 0xFFE5A0}, {"tennis_racket", 86, 40, 0x9FC2C3}, {"tennis_racket", 89, 43, 0xD0DFCF},
      {"tennis_racket", 86, 43, 0},
      // The corn cob's tip is a single Ink pixel.
      {"corn", 39, 94, 0x293F49}, {"corn", 40, 94, 0},
      // The cloning effect's anchor lies on the figure's spine; the reactor discs end in single pixels.
      {"future_cloning_machine", 108, 145, 0x398F89},
      {"future_cloning_machine", 34, 233, 0x293F49}, {"future_cloning_machine", 20, 219, 0x293F49},
      // The sign reads A, U, T, O: the A's top row is one block in the middle.
      {"automatic_weapon_vending_machine", 93, 290, 0x24364F}, {"automatic_weapon_vending_machine", 95, 290, 0xD4F3E8},
      {"automatic_weapon_vending_machine", 96, 291, 0xD4F3E8}, {"automatic_weapon_vending_machine", 97, 290, 0x24364F},
      {"automatic_weapon_vending_machine", 113, 290, 0xD4F3E8}, {"automatic_weapon_vending_machine", 113, 288, 0x24364F},
  };
  for (const PixelCase& c : cases) {
    const Pixel p = At(c.id, c.x, c.y);
    // Only alpha is compared for a transparent pixel, so any colour left in its other channels
    // does not matter.
    if (c.rgb == 0) EXPECT_EQ(p.a, 0) << c.id << " " << c.x << "," << c.y;
    else EXPECT_EQ(p, Hex(c.rgb)) << c.id << " " << c.x << "," << c.y;
  }
}

TEST(HandheldArt, RacketGapsAndSilhouettes) {
  // Inside the racket's inner ellipse only string lines are painted.
  const auto racket = Get("tennis_racket").Paint();
  for (int y = 20; y <= 60; ++y)
    for (int x = 70; x <= 108; ++x) {
      const float a = static_cast<float>(y - 40), dx = static_cast<float>(x - 89);
      // The inner ellipse is centred on (89, 40) with half axes 22 and 27, whose squares are 484
      // and 729. The limit 0.8 instead of 1 keeps the test off the frame: (89, 59) gives about
      // 0.75 and is tested, (89, 60) gives about 0.83 and is skipped.
      if (a * a / 484.0f + dx * dx / 729.0f > 0.8f) continue;
      // Strings repeat every 6 pixels, on rows counted from 22 and columns from 65. Row 40 is 18
      // past 22 and carries a string; column 86 is 21 past 65 and does not. In C++ the remainder
      // of a negative number is negative, so 6 is added and the remainder taken again: row 21
      // gives -1, then 5.
      const bool line = ((y - 22) % 6 + 6) % 6 == 0 || ((x - 65) % 6 + 6) % 6 == 0;
      EXPECT_EQ(At(racket, 128, x, y).a != 0, line) << x << "," << y;
    }
}

TEST(ChainSwordArt, LoopPointsAndChainFrames) {
  struct Case {
    float d;
    float x, y, nx, ny;
  };
  // The loop is two straight runs of 86 joined by half circles of radius 13, each about 40.84
  // long. The corners thus fall at 86, 126.84 and 212.84, and the full length 253.68 is back at
  // the start, in either direction.
  const Case cases[] = {{0, 80, 23, 0, -1},         {86, 166, 23, 0, -1},          {126.840706f, 166, 49, 0, 1},
                        {212.8407f, 80, 49, 0, 1},   {253.68141f, 80, 23, 0, -1},   {-253.68141f, 80, 23, 0, -1},
                        {-10, 80 + 243.68141f - 212.8407f, 0, 0, 0}};
  for (const Case& c : cases) {
    engine::Vec2 p, n;
    VeduvezOstrivelArt::ChainPoint(c.d, p, n);
    // A y of 0 marks the row that has no fixed expected point. It is compared with the point one
    // loop further on instead: -10 must land where 243.68 does.
    if (c.y == 0) {
      // A negative distance lands where the distance plus one loop does.
      engine::Vec2 q, m;
      VeduvezOstrivelArt::ChainPoint(c.d + VeduvezOstrivelArt::LoopLength, q, m);
      EXPECT_NEAR(p.x, q.x, 1e-3f);
      EXPECT_NEAR(p.y, q.y, 1e-3f);
      continue;
    }
    EXPECT_NEAR(p.x, c.x, 1e-3f) << c.d;
    EXPECT_NEAR(p.y, c.y, 1e-3f) << c.d;
    EXPECT_NEAR(n.x, c.nx, 1e-3f) << c.d;
    EXPECT_NEAR(n.y, c.ny, 1e-3f) << c.d;
  }

  using O = VeduvezOstrivelArt;
  // Phase runs from 0 to 1 and then repeats. The next line makes sure that the chain moves at all
  // in between.
  EXPECT_EQ(O::ChainPixels(1), O::ChainPixels(0));
  EXPECT_NE(O::ChainPixels(1.0f / 6), O::ChainPixels(0));
  for (float phase : {0.0f, 0.17f, 0.5f, 0.83f}) {
    const auto chain = O::ChainPixels(phase);
    for (int y = 0; y < O::Height; ++y)
      for (int x = 0; x < O::Width; ++x)
        if (x < 76 || x > 184) {
          ASSERT_EQ(At(chain, O::Width, x, y).a, 0) << phase << " " << x << "," << y;
        }
  }
  // The design is the body with the chain at phase 0 laid over it.
  auto composed = O::BodyPixels();
  // The chain goes on top, so its opaque pixels replace the body's and its transparent ones leave
  // the body visible. The other order would hide links behind the body.
  const auto chain = O::ChainPixels(0);
  for (size_t i = 0; i < composed.size(); ++i)
    if (chain[i].a) composed[i] = chain[i];
  EXPECT_EQ(composed, Get("ostrivel").Paint());
}

TEST(RuneSwordArt, GlowAndLines) {
  using K = VeduvezKaltherisArt;
  const auto glow = K::GlowPixels();
  int lit = 0;
  for (const Pixel& p : glow) {
    if (p.a == 0) continue;
    ++lit;
    ASSERT_EQ(p, Hex(K::RuneGlow));
  }
  // Guards the loop above, which would also pass on a blank sheet.
  EXPECT_GT(lit, 24);
  // The design shows the runes in Ice over Blue stems: every glow pixel is Ice there.
  const auto full = Get("kaltheris").Paint();
  // One index is used for both pictures, which works because the glow is painted on the same
  // canvas as the full sword. This lets the glow be laid over it without an offset.
  for (size_t i = 0; i < glow.size(); ++i)
    if (glow[i].a) {
      ASSERT_EQ(full[i], Hex(K::Ice));
    }
  EXPECT_EQ(At(full, K::Width, 92 - 1, 48), Hex(K::Blue));
  // The blade's point is one Ink pixel.
  EXPECT_EQ(At(full, K::Width, 213, 48), Hex(K::Ink));
  EXPECT_EQ(At(full, K::Width, 213, 49).a, 0);

  PixelObjectPainter p(10, 10);
  K::Line(p, 5, 5, 5, 5, 0xFFFFFF, 2);  // one square, at (x - 1, y - 1)
  int painted = 0;
  for (const Pixel& q : p.Pixels) painted += q.a != 0;
  // A line of no length still stamps one square of side 2. Its four pixels run from (4, 4) to (5,
  // 5), the two corners read below.
  EXPECT_EQ(painted, 4);
  EXPECT_EQ(At(p.Pixels, 10, 4, 4).a, 255);
  EXPECT_EQ(At(p.Pixels, 10, 5, 5).a, 255);
  // Halves round to even: along (0, 0)..(4, 2) the rows 0.5 and 1.5 land on 0 and 2.
  PixelObjectPainter q(10, 10);
  K::Line(q, 0, 0, 4, 2, 0xFFFFFF, 1);
  EXPECT_EQ(At(q.Pixels, 10, 1, 0).a, 255);
  // Rounding halves up would paint (1, 1) for the row 0.5, and rounding them down would paint (3,
  // 1) for the row 1.5. Both must be empty, which leaves only rounding to even.
  EXPECT_EQ(At(q.Pixels, 10, 1, 1).a, 0);
  EXPECT_EQ(At(q.Pixels, 10, 3, 2).a, 255);
  EXPECT_EQ(At(q.Pixels, 10, 3, 1).a, 0);
}

TEST(BladeArt, VisibleRectsSizesAndEdge) {
  struct Case {
    const char* id;
    const VeduvezItemSprite* art;
    float sx, sy;
  };
  for (const Case& c : {Case{"knife", Art::Sprite("knife"), 13.0f / 6, 0.5f},
                        Case{"zephrion", Art::Sprite("zephrion"), 10.0f / 3, 7.0f / 12}}) {
    SCOPED_TRACE(c.id);
    ASSERT_NE(c.art, nullptr);
    const auto a = c.art->Paint(), b = c.art->Paint();
    EXPECT_EQ(a, b);
    EXPECT_NE(a.data(), b.data());
    const auto box = PixelLandscape::FindOpaqueBox(a, c.art->Width, c.art->Height);
    // Turns the inclusive box into origin and size, hence the + 1. The extra parentheses keep the
    // macro from splitting the braces at their commas.
    EXPECT_EQ((VeduvezIntRect{box.xMin, box.yMin, box.xMax - box.xMin + 1, box.yMax - box.yMin + 1}), c.art->VisibleRect);
    EXPECT_FLOAT_EQ(c.art->Size().x, c.sx);
    EXPECT_FLOAT_EQ(c.art->Size().y, c.sy);
  }
  // Sprite lookup is exact too, and it does not find the designs that TryGet serves.
  EXPECT_EQ(Art::Sprite("Knife"), nullptr);
  EXPECT_EQ(Art::Sprite("sword"), nullptr);

  using Knife = VeduvezKnifeArt;
  struct Edge {
    float f, x, y;
  };
  // Fractions are clamped to 0..1, so -3 gives the start and 7 the tip. x runs evenly from 38 to
  // 107, so 36 / 69 gives 38 + 36 = 74; there y is still 8, and it reaches 16 at the tip.
  for (const Edge& e : {Edge{0, 38, 8}, {0.5f, 72.5f, 8}, {1, 107, 16}, {-3, 38, 8}, {7, 107, 16},
                        {36.0f / 69, 74, 8}}) {
    const engine::Vec2 p = Knife::CuttingPoint(e.f);
    EXPECT_NEAR(p.x, e.x, 1e-4f) << e.f;
    EXPECT_NEAR(p.y, e.y, 1e-4f) << e.f;
  }
  const auto knife = Knife::Paint();
  // The tip is one pixel high, with nothing above or below it, and it is the point that
  // CuttingPoint(1) returns.
  EXPECT_EQ(At(knife, Knife::Width, 107, 16), Hex(Knife::SteelPale));
  EXPECT_EQ(At(knife, Knife::Width, 107, 15).a, 0);
  EXPECT_EQ(At(knife, Knife::Width, 107, 17).a, 0);
  // The cutting edge is the blade's bottom outline, and the bevel sits just above it.
  EXPECT_EQ(At(knife, Knife::Width, 50, 8), Hex(Knife::Ink));
  EXPECT_EQ(At(knife, Knife::Width, 30, 4), Hex(Knife::Ink));  // the guard spans the full height
  const auto sword = VeduvezZephrionArt::Paint();
  EXPECT_EQ(At(sword, VeduvezZephrionArt::Width, 163, 19), Hex(VeduvezZephrionArt::Aura));
}

// Every picture on one sheet (looked at before the golden hashes were accepted).
TEST(HandheldArt, GoldenPictures) {
  std::map<std::string, uint64_t> hashes;
  int sheetW = 0, sheetH = 0, rowW = 0, rowH = 0;
  struct Placed {
    std::vector<Pixel> pixels;
    int w, h, x, y;
  };
  // Pictures are kept until the end, because the sheet's size is known only when the last one has
  // been placed.
  std::vector<Placed> placed;
  auto add = [&](const std::string& name, std::vector<Pixel> pixels, int w, int h) {
    // Has to come before the push_back below, which moves the pixels away.
    hashes[name] = testsupport::PixelHash(pixels);
    // Starts a new row when the picture would pass column 1100. The first six designs bring rowW
    // to 1040, and the 160 wide flame staff would end at 1200, so it wraps; the row's tallest
    // picture is 96, and sheetH becomes 104.
    if (rowW + w > 1100) {
      sheetH += rowH + 8;
      rowW = rowH = 0;
    }
    placed.push_back({std::move(pixels), w, h, rowW, sheetH});
    rowW += w + 8;
    rowH = std::max(rowH, h);
    sheetW = std::max(sheetW, rowW);
  };
  for (const std::string& id : Art::Ids()) {
    const Art::Design& d = Get(id);
    add(id, d.Paint(), d.Width, d.Height);
  }
  // Six phases from 0 to 5/6; a seventh at 1 would repeat the first.
  for (int i = 0; i < 6; ++i)
    add("ostrivel_chain_" + std::to_string(i), VeduvezOstrivelArt::ChainPixels(static_cast<float>(i) / 6),
        VeduvezOstrivelArt::Width, VeduvezOstrivelArt::Height);
  add("knife", VeduvezKnifeArt::Paint(), VeduvezKnifeArt::Width, VeduvezKnifeArt::Height);
  add("zephrion", VeduvezZephrionArt::Paint(), VeduvezZephrionArt::Width, VeduvezZephrionArt::Height);
  add("ostrivel_body", VeduvezOstrivelArt::BodyPixels(), VeduvezOstrivelArt::Width, VeduvezOstrivelArt::Height);
  add("kaltheris_glow", VeduvezKaltherisArt::GlowPixels(), VeduvezKaltherisArt::Width, VeduvezKaltherisArt::Height);
  // Wrapping adds only finished rows, so the last row's height is added here. Without it the sheet
  // would be too short for the pictures in that row.
  sheetH += rowH;
  // Laid out from the top left; the PNG writer takes row 0 as the bottom, so the sheet is flipped last.
  std::vector<Pixel> sheet(static_cast<size_t>(sheetW) * sheetH, Hex(0xE8E4DA));
  for (const Placed& p : placed)
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const Pixel c = At(p.pixels, p.w, x, y);
        // Here the sheet counts rows from the top while pictures count from the bottom, so each
        // picture is turned over: row 0 of a 64 high picture lands on row p.y + 63. Transparent
        // pixels leave the background in place.
        if (c.a) sheet[static_cast<size_t>(p.y + p.h - 1 - y) * sheetW + p.x + x] = c;
      }
  // Swaps each row with its mirror row and stops halfway, since going on would swap them back.
  // With an odd height the middle row stays where it is.
  for (int y = 0; y < sheetH / 2; ++y)
    std::swap_ranges(sheet.begin() + static_cast<ptrdiff_t>(y) * sheetW, sheet.begin() + static_cast<ptrdiff_t>(y + 1) * sheetW,
                     sheet.begin() + static_cast<ptrdiff_t>(sheetH - 1 - y) * sheetW);
  testsupport::WritePixelsPng(std::string(VARROWICK_TEST_OUTPUT_DIR) + "/art_handheld/contact_sheet.png", sheet,
                              sheetW, sheetH, 1);
  testsupport::ExpectGolden("art_handheld/pictures.txt", hashes);
}

}  // namespace
