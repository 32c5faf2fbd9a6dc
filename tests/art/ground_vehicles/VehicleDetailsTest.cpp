/*
 * Paints vehicle sheets and checks them against exact colours, clear openings, bounding boxes and
 * published rectangles, and also checks the geometry helpers behind them. Sheets are flat
 * row-major pixel vectors, so a pixel sits at y * width + x and the width given to a helper must
 * be that of the sheet it reads. The layer ids declared by the armored car, aliased as L, also
 * select layers of the tank, jeep, truck, bus and white supercar. Most whole-sheet scans tally
 * mismatches and assert once at the end, so a broken sheet gives one failure instead of thousands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezJeepArt.h"
#include "art/ground_vehicles/VeduvezScooterArt.h"
#include "art/ground_vehicles/VeduvezSupercarArt.h"
#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezVehicleArmorArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "body/VeduvezCharacterLayout.h"
#include "VehicleSheets.h"

namespace {

/// The rectangle a pixel box covers (inclusive bounds), in the art's pixels.
engine::Rect VisibleBox(const PixelLandscape::OpaqueBox& box) {
  // The bounds include both end pixels, so the extent needs the extra 1: xMin 3 and xMax 5 cover
  // columns 3, 4 and 5, a width of 3.
  return {static_cast<float>(box.xMin), static_cast<float>(box.yMin), static_cast<float>(box.xMax - box.xMin + 1),
          static_cast<float>(box.yMax - box.yMin + 1)};
}


using L = VeduvezArmoredCarArt;
using vehicletest::At;
using vehicletest::Opaque;

PixelLandscape::OpaqueBox Box(const std::vector<Pixel>& p, int w, int h) { return PixelLandscape::FindOpaqueBox(p, w, h); }

// Pixels painted by exactly the given rectangles (sheet pixels), nothing else.
void ExpectExactly(const std::vector<Pixel>& sheet, int width, const std::vector<engine::Rect>& rects) {
  // Counts disagreements in both directions, a missing pixel as well as a stray one. Any nonzero
  // alpha counts as painted; colour is not compared.
  int wrong = 0;
  for (size_t i = 0; i < sheet.size(); ++i) {
    // Tests the pixel's centre, so a rectangle with whole-pixel edges never has a sample lying on
    // its border. At width 960, index 1923 is column 3, row 2, tested at (3.5, 2.5).
    const engine::Vec2 p(static_cast<float>(i % width) + 0.5f, static_cast<float>(i / width) + 0.5f);
    bool in = false;
    // Joining the hits with "or" lets rectangles overlap, as the arms of the corner brackets do,
    // without counting a shared pixel twice.
    for (const engine::Rect& r : rects) in = in || r.Contains(p);
    wrong += in != (sheet[i].a != 0);
  }
  EXPECT_EQ(wrong, 0);
}

TEST(ArmoredCarArt, GeometryAndSeat) {
  EXPECT_EQ(L::LocalPoint({480, 224}), engine::Vec2(0, 0));
  EXPECT_NEAR(L::Size().x, 22.4f, 1e-5f);
  EXPECT_NEAR(L::Size().y, 10.4f, 1e-5f);
  // Design units are four sheet pixels: 132 * 4 = 528 and 94 * 4 = 376.
  EXPECT_EQ(L::DesignPoint(132, 94), engine::Vec2(528, 376));
  EXPECT_EQ(L::PixelRect(120, 38, 64, 48), L::DoorRect);
  EXPECT_EQ(L::Shapes().size(), 17u);
  const auto& layout = *VeduvezCharacterLayout::VonnelPerson();
  // Half the height of piece 2, converted from its pixels to world units. The seat point is raised
  // by this amount, so it depends on the layout passed in.
  const float pelvis = static_cast<float>(layout.Pieces[2].Rect.height) / (2.0f * layout.PixelsPerUnit);
  const engine::Vec2 seat = L::SeatPoint(layout);
  // Sheet point (572, 207) is taken relative to the origin at (480, 224) and divided by 40 pixels
  // per unit: x is 92 / 40 = 2.3, and y is -17 / 40 = -0.425 before the pelvis height is added.
  EXPECT_NEAR(seat.x, (572 - 480) / 40.0f, 1e-5f);
  EXPECT_NEAR(seat.y, (207 - 224) / 40.0f + pelvis, 1e-5f);
  EXPECT_STREQ(L::LayerName(L::CabinFront), "CabinFront");
  EXPECT_STREQ(L::LayerName(9), "");
}

TEST(ArmoredCarArt, PixelsThePartsName) {
  const auto wheel = L::PaintLayer(L::Wheel);
  // The wheel reaches the last row of its 152-pixel sheet at the middle column while all four
  // corners stay clear, as a disc filling the sheet would.
  EXPECT_EQ(At(wheel, 152, 76, 151), PixelLandscape::Hex(L::Ink));
  for (auto [x, y] : {std::pair{0, 0}, {151, 0}, {0, 151}, {151, 151}}) EXPECT_EQ(At(wheel, 152, x, y).a, 0);
  const auto bare = L::PaintBareChassis();
  for (auto [x, y] : {std::pair{192, 92}, {432, 92}, {728, 92}, {600, 250}}) EXPECT_EQ(At(bare, 960, x, y).a, 0) << x;
  EXPECT_EQ(At(bare, 960, 481, 250), PixelLandscape::Hex(L::Deep));
  const auto box = Box(bare, 960, 448);
  EXPECT_EQ(box.yMin, 108);
  EXPECT_EQ(box.yMax, 431);
  const auto door = L::PaintLayer(L::DoorClosed);
  EXPECT_EQ(At(door, 960, 600, 300).a, 0);
  EXPECT_EQ(At(door, 960, 680, 300), PixelLandscape::Hex(0x426D7C));
  ExpectExactly(L::PaintLayer(L::DoorHint), 960,
                {L::PixelRect(122, 41, 2, 5), L::PixelRect(122, 77, 2, 5), L::PixelRect(178, 41, 2, 5),
                 L::PixelRect(178, 77, 2, 5), L::PixelRect(122, 41, 7, 1), L::PixelRect(173, 41, 7, 1),
                 L::PixelRect(122, 81, 7, 1), L::PixelRect(173, 81, 7, 1)});
  // Two chassis sheets are equal copies that leave the kept assembly alone.
  auto a = L::PaintLayer(L::Chassis);
  const auto b = L::PaintLayer(L::Chassis);
  EXPECT_EQ(a, b);
  a[300 * 960 + 300] = Pixel(1, 2, 3, 4);
  EXPECT_NE(a, b);
  EXPECT_EQ(VeduvezVehicleArmorArt::For(false).Composite, b);
  // The weapon's barrel spans design x 129..198 at y 91..98 above the deck.
  const auto gun = L::PaintWeapon();
  // Design (129, 91) times 4 is sheet pixel (516, 364), the barrel's first column; column 515 must
  // still be clear.
  EXPECT_EQ(At(gun, 960, 516, 364), PixelLandscape::Hex(L::Ink));
  EXPECT_EQ(At(gun, 960, 515, 364).a, 0);
}

TEST(ArmorArt, PanelsFrameAndComposite) {
  const auto& car = VeduvezVehicleArmorArt::For(false);
  // Compares addresses, not contents: repeated calls must return the same kept object. The
  // reference held here is also used after For(true) is called below, so the two assemblies must
  // not share storage.
  EXPECT_EQ(&car, &VeduvezVehicleArmorArt::For(false));
  ASSERT_EQ(car.Panels.size(), 16u);
  EXPECT_EQ(VeduvezVehicleArmorArt::For(true).Panels.size(), 24u);
  const auto bare = L::PaintBareChassis();
  // Armour may not cover an opening: where the bare chassis is clear, the frame and the composite
  // must be clear too. The reverse is not required, since the frame is also clear under the roof
  // fittings.
  int clearWrong = 0;
  for (size_t i = 0; i < bare.size(); ++i)
    if (bare[i].a == 0) clearWrong += car.Frame[i].a != 0 || car.Composite[i].a != 0;
  EXPECT_EQ(clearWrong, 0);
  // Where two rectangles overlap, the later panel owns the pixel: the grille lies on the rear hull plate.
  const auto& hull = car.Panels[2];
  // Panels are addressed by position, and that position decides who owns an overlap, so reordering
  // the list changes both these lookups and the result.
  const auto& grille = car.Panels[8];
  const int sx = 150, sy = 230;  // inside both
  // Without painted chassis here, the hull's clear pixel below would prove nothing about
  // ownership.
  ASSERT_NE(bare[sy * 960 + sx].a, 0);
  // A panel stores just the pixels of its own rectangle, so sheet coordinates must have the
  // rectangle's corner subtracted and use the rectangle's width as the row stride.
  EXPECT_EQ(hull.Pixels[(sy - hull.Rect.y) * hull.Rect.width + (sx - hull.Rect.x)].a, 0);
  EXPECT_NE(grille.Pixels[(sy - grille.Rect.y) * grille.Rect.width + (sx - grille.Rect.x)].a, 0);
  // Under the roof fittings the frame is see-through.
  const auto& fittings = car.Panels[15];
  int frameUnder = 0, owned = 0;
  for (int y = fittings.Rect.y; y < fittings.Rect.y + fittings.Rect.height; ++y)
    for (int x = fittings.Rect.x; x < fittings.Rect.x + fittings.Rect.width; ++x) {
      const bool mine = fittings.Pixels[(y - fittings.Rect.y) * fittings.Rect.width + (x - fittings.Rect.x)].a != 0;
      owned += mine;
      if (mine) frameUnder += car.Frame[y * 960 + x].a != 0;
    }
  // Guards the next check, which would pass trivially if the fittings panel owned no pixels.
  EXPECT_GT(owned, 100);
  EXPECT_EQ(frameUnder, 0);
  EXPECT_TRUE(car.Panels[11].Foreground);
  EXPECT_EQ(car.Panels[11].Name, "Front wheel arch");
}

TEST(HeavyTankArt, LayersHatchAndSprocket) {
  using T = VeduvezHeavyTankArt;
  const auto wheel = T::PaintLayer(L::Wheel);
  EXPECT_EQ(At(wheel, 152, 76, 76), PixelLandscape::Hex(T::Steel));
  // The tank's wheel uses the same 152-pixel sheet size but must keep a clear margin of 20 pixels
  // on each side, leaving columns and rows 20 to 131.
  const auto box = Box(wheel, 152, 152);
  EXPECT_GE(box.xMin, 20);
  EXPECT_LE(box.xMax, 131);
  EXPECT_GE(box.yMin, 20);
  EXPECT_LE(box.yMax, 131);
  EXPECT_EQ(Opaque(T::PaintLayer(L::Cabin)), 0);
  // A full-size sheet is expected: 1408 * 640 = 901120 pixels.
  EXPECT_EQ(T::PaintLayer(L::DoorOpen).size(), 901120u);
  EXPECT_EQ(At(T::PaintBareChassis(), 1408, 204, 108).a, 0);
  const auto preview = T::Paint();
  EXPECT_NE(At(preview, 1408, 204, 108).a, 0);
  ExpectExactly(T::PaintHatchHint(), 176,
                {T::PixelRect(1, 1, 2, 6), T::PixelRect(1, 29, 2, 6), T::PixelRect(40, 1, 2, 6), T::PixelRect(40, 29, 2, 6),
                 T::PixelRect(1, 1, 8, 2), T::PixelRect(34, 1, 8, 2), T::PixelRect(1, 33, 8, 2), T::PixelRect(34, 33, 8, 2)});
  const auto leaf = T::PaintHatchLeaf();
  // The size must be right before the loop indexes the leaf. The loop then compares rows 0 to 15
  // with the preview, where the leaf's corner lies at (484, 528).
  ASSERT_EQ(leaf.size(), 104u * 32u);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 104; ++x) ASSERT_EQ(At(preview, 1408, 484 + x, 528 + y), At(leaf, 104, x, y)) << x << "," << y;
  EXPECT_EQ(T::PaintSprocket().size(), 104u * 104u);
  EXPECT_EQ(T::Shapes().size(), 12u);
}

TEST(TankTrackArt, LoopLinksAndSheets) {
  using K = VeduvezTankTrackArt;
  engine::Vec2 p, n, p2, n2;
  // Sample writes a position and an outward normal for a distance along the loop. Distance 0 is
  // the start of the bottom run, where the normal points straight down.
  K::Sample(0, p, n);
  EXPECT_EQ(p, engine::Vec2(32, 12));
  EXPECT_EQ(n, engine::Vec2(0, -1));
  K::Sample(K::Length, p2, n2);
  EXPECT_NEAR(p2.x, p.x, 1e-3f);
  EXPECT_NEAR(p2.y, p.y, 1e-3f);
  K::Sample(-1, p, n);  // wraps onto the rear half circle, just above its bottom
  // The end arcs have radius 19, so one unit back from the start is about (31.0, 12.03), which
  // explains the narrow band for y.
  EXPECT_LT(p.x, 32);
  EXPECT_GT(p.y, 12);
  EXPECT_LT(p.y, 13);
  // The bottom run is 221 long, from x 32 to 253, and 59.69026 is 19 * pi, a half circle. Half of
  // that arc reaches its outermost point, x = 253 + 19 = 272 at y = 12 + 19 = 31. Two runs and two
  // arcs add up to the length of about 561.3805.
  K::Sample(221 + 59.69026f / 2, p, n);
  EXPECT_NEAR(p.x, 272, 1e-3f);
  EXPECT_NEAR(p.y, 31, 1e-3f);
  EXPECT_NEAR(n.x, 1, 1e-4f);
  EXPECT_NEAR(K::Length, 561.38053f, 1e-3f);
  // The pattern restarts after seven links, so index 7 gives 0 where a plain remainder by 4 would
  // give 3.
  const int variants[] = {0, 1, 2, 3, 0, 1, 2, 0, 1};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(K::Variant(i), variants[i]) << i;
  const auto backing = K::PaintBacking(false);
  EXPECT_EQ(backing[0].a, 0);
  for (int y = 184; y < K::Height; ++y)
    for (int x = 0; x < K::Width; ++x) ASSERT_EQ(backing[y * K::Width + x].a, 0);
  EXPECT_EQ(At(backing, K::Width, 528, 92), PixelLandscape::Hex(0x2E3B40));
  std::vector<Pixel> sheet(static_cast<size_t>(K::Width) * K::Height);
  // The three corners lie on one line, so the triangle has no area and must paint nothing.
  K::Triangle(sheet, K::PaintShoes(), 0, K::NearTint, {10, 10}, {20, 20}, {30, 30}, {0, 0}, {1, 0}, {1, 1});
  EXPECT_EQ(Opaque(sheet), 0);
  for (bool far : {false, true})
    for (int i = 0; i < K::LinkCount; ++i) {
      engine::Vec2 a, b, c, d;
      K::Quad(K::Pitch * i, a, b, c, d);
      for (engine::Vec2 q : {a, b, c, d}) {
        // Moves the corner into the sheet's frame and scales it to pixels, four per unit. The far
        // track is shifted first, so both tracks must fit on one sheet size. Corners exactly on an
        // edge are allowed.
        const engine::Vec2 s = (q + (far ? K::FarOffset : engine::Vec2()) - K::Origin) * 4;
        EXPECT_TRUE(s.x >= 0 && s.y >= 0 && s.x <= K::Width && s.y <= K::Height) << i;
      }
    }
  EXPECT_GT(Opaque(K::PaintLinks(true)), 10000);
  EXPECT_EQ(Opaque(K::PaintShoes()), 128 * 32);
}

TEST(ScooterArt, OutlineAndHubs) {
  using S = VeduvezScooterArt;
  const auto p = S::Paint();
  ASSERT_EQ(p.size(), 224u * 176u);
  const auto box = Box(p, 224, 176);
  EXPECT_EQ(VisibleBox(box), S::VisibleRect);
  EXPECT_EQ(At(p, 224, 174, 30), PixelLandscape::Hex(S::Gold));
  EXPECT_EQ(At(p, 224, 175, 31), PixelLandscape::Hex(S::Sun));
  EXPECT_EQ(At(p, 224, 54, 30), PixelLandscape::Hex(S::Ink));
  PixelObjectPainter one(10, 10);
  // A disk spans 2 * radius + 1 pixels: radius 0 still paints its centre, and radius 24 paints 49
  // pixels across its middle row, starting at 30 - 24 = 6.
  S::Disk(one, 4, 4, 0, 0xFFFFFF);
  EXPECT_EQ(Opaque(one.Pixels), 1);
  PixelObjectPainter big(60, 60);
  S::Disk(big, 30, 30, 24, 0xFFFFFF);
  EXPECT_EQ(Opaque(std::vector<Pixel>(big.Pixels.begin() + 30 * 60, big.Pixels.begin() + 31 * 60)), 49);
  EXPECT_EQ(Box(big.Pixels, 60, 60).yMin, 6);
}

TEST(JeepArt, OpeningsAndWindow) {
  using J = VeduvezJeepArt;
  EXPECT_TRUE(J::IsDriverWindowPixel(400, 300));
  EXPECT_FALSE(J::IsDriverWindowPixel(510, 320));
  const auto chassis = J::PaintLayer(L::Chassis), door = J::PaintLayer(L::DoorClosed);
  int wrong = 0;
  for (int y = 0; y < J::Height; ++y)
    for (int x = 0; x < J::Width; ++x) {
      // Outlines are in design units, so the pixel centre is divided by 4. The wheel centres are
      // in sheet pixels and get the same division below before the 21-unit radius applies.
      const float px = (x + 0.5f) / 4, py = (y + 0.5f) / 4;
      bool hole = VeduvezVehicleCanvas::Inside(px, py, J::DoorOutline());
      for (const engine::Vec2& w : J::WheelCenters)
        hole = hole || (px - w.x / 4) * (px - w.x / 4) + (py - w.y / 4) * (py - w.y / 4) < 21 * 21;
      // The body layer holds nothing in its holes except the parts drawn after them (bonnet, grille, equipment).
      if (hole && py < 60 && px < 130) wrong += chassis[y * J::Width + x].a != 0;
      // Checks just an inner box of the window, x 82 to 115 and y 68 to 82, where the closed door
      // layer must be clear.
      if (J::IsDriverWindowPixel(x + 0.5f, y + 0.5f) && VeduvezVehicleCanvas::Inside(px, py, J::WindowOutline()))
        wrong += door[y * J::Width + x].a != 0 && px > 82 && px < 115 && py > 68 && py < 82;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(J::Shapes().size(), 20u);
}

TEST(TruckArt, DoorTestWearCapsAndOpenings) {
  using T = VeduvezTruckArt;
  // The starting values lie outside the scanned range, so a scan that finds no door pixel fails
  // both expectations.
  int first = 1000, last = -1;
  for (int x = 530; x < 700; ++x)
    if (T::InDoor(x + 0.5f, 144.5f)) {
      first = std::min(first, x);
      last = std::max(last, x);
    }
  EXPECT_EQ(first, 545);
  EXPECT_EQ(last, 679);
  first = 1000, last = -1;
  // Column 540 enters the door at row 149, while row 144 entered it at column 545. Both sums are
  // 689, which fits a corner cut at 45 degrees.
  for (int y = 130; y < 340; ++y)
    if (T::InDoor(540.5f, y + 0.5f)) {
      first = std::min(first, y);
      last = std::max(last, y);
    }
  EXPECT_EQ(first, 149);
  EXPECT_EQ(last, 320);
  EXPECT_FALSE(T::InDoor(686.5f, 200));
  struct Cap {
    float x, y, cap;
  } caps[] = {{700, 200, 0.9f}, {400, 250, 0.75f}, {506, 250, 0.15f}, {152, 140, 0.15f}};
  for (const Cap& c : caps) EXPECT_FLOAT_EQ(T::ChassisWearCap(c.x, c.y), c.cap) << c.x << "," << c.y;
  const auto chassis = T::PaintLayer(L::Chassis);
  for (const engine::Vec2& w : T::WheelCenters)
    for (int dy = -61; dy <= 61; dy += 11)
      for (int dx = -61; dx <= 61; dx += 11)
        if (dx * dx + dy * dy < 60 * 60) {
          EXPECT_EQ(At(chassis, 768, static_cast<int>(w.x) + dx, static_cast<int>(w.y) + dy).a, 0);
        }
  const auto near = T::PaintLayer(L::Wheel), far = T::PaintLayer(L::FarWheel);
  EXPECT_EQ(At(near, 116, 57, 57), PixelLandscape::Hex(T::Steel));  // the unlit half of the hub cap
  EXPECT_EQ(At(far, 116, 57, 57), Pixel(0x4A, 0x6D, 0x80, 255));
}

TEST(BreadBusArt, RoundingSlidingDoorAndGlass) {
  using B = VeduvezBreadBusArt;
  EXPECT_EQ(B::R(10, 0, 620, 350), (engine::Rect{12, 0, 744, 420}));
  // The scale is 1.2 and the edges are rounded, not the sizes. The left edge 494.4 becomes 494 and
  // the right edge 633.6 becomes 634, so the width is 140, although 116 * 1.2 = 139.2 alone would
  // round to 139.
  EXPECT_EQ(B::R(412, 206, 116, 92), (engine::Rect{494, 247, 140, 111}));
  EXPECT_EQ(B::DoorRect, (engine::Rect{468, 149, 180, 230}));
  EXPECT_EQ(B::OpenLeafRect, (engine::Rect{265, 149, 180, 230}));
  EXPECT_EQ(B::Shapes().size(), 24u);
  const auto closed = B::PaintLayer(L::DoorClosed), open = B::PaintLayer(L::DoorOpen);
  int wrong = 0;
  for (int y = 0; y < B::Height; ++y)
    for (int x = 0; x < B::Width; ++x) {
      // The open sheet is the closed one slid 203 pixels left, the same distance as between the
      // two door rectangles (468 - 265). The last 203 columns have no source pixel and must be
      // clear.
      const Pixel expected = x + 203 < B::Width ? closed[y * B::Width + x + 203] : Pixel();
      wrong += !(open[y * B::Width + x] == expected);
    }
  EXPECT_EQ(wrong, 0);
  // Glass has two translucent strengths and nothing in between, so blended edge pixels would fail
  // here.
  for (const Pixel& p : B::PaintGlass()) EXPECT_TRUE(p.a == 0 || p.a == 45 || p.a == 115);
  struct Cap {
    float x, y, cap;
  } caps[] = {{700, 200, 0.9f}, {300, 250, 0.8f}, {300, 100, 0.15f}, {300, 380, 0.15f}};
  for (const Cap& c : caps) EXPECT_FLOAT_EQ(B::ChassisWearCap(c.x, c.y), c.cap);
  const auto chassis = B::PaintLayer(L::Chassis);
  int inOpening = 0;
  for (int y = 0; y < B::Height; ++y)
    for (int x = 0; x < B::Width; ++x)
      for (const engine::Vec2& w : B::WheelCenters) {
        const float dx = x + 0.5f - w.x, dy = y + 0.5f - w.y;
        // Tests every pixel centre against the 67.7-pixel radius, so even a single chassis pixel
        // inside a wheel opening fails.
        if (dx * dx + dy * dy <= 67.7f * 67.7f) inOpening += chassis[y * B::Width + x].a != 0;
      }
  EXPECT_EQ(inOpening, 0);
  const auto preview = B::Paint();
  EXPECT_EQ(Box(preview, B::Width, B::Height).yMin, 0);
  EXPECT_EQ(At(B::PaintLayer(L::FarWheel), 126, 63, 63), Pixel(0x94, 0xA3, 0xAB, 255));
}

TEST(SupercarArts, PreviewsSpanTheirVisibleRectangles) {
  struct Row {
    const char* name;
    std::vector<Pixel> preview;
    int w, h;
    engine::Rect visible;
  } rows[] = {
      {"supercar", VeduvezSupercarArt::Paint(), 448, 144, VeduvezSupercarArt::VisibleRect},
      {"white_supercar", VeduvezWhiteSupercarArt::Paint(), 448, 216, VeduvezWhiteSupercarArt::VisibleRect},
  };
  for (const Row& r : rows) {
    const auto box = Box(r.preview, r.w, r.h);
    // The match is exact, so one stray opaque pixel outside the main shape, or art that stops
    // short of the rectangle, fails. Changing the art's extent means updating VisibleRect with it.
    EXPECT_EQ(VisibleBox(box), r.visible) << r.name;
  }
}

TEST(WhiteSupercarArt, DoorTurnsAboutItsHinge) {
  using W = VeduvezWhiteSupercarArt;
  // The hinge is the fixed point of the turn, and the closing map must undo the opening map for
  // points across the door.
  EXPECT_EQ(W::OpenDoorPoint(W::DoorHinge), W::DoorHinge);
  for (engine::Vec2 p : {engine::Vec2(179.5f, 31.5f), engine::Vec2(250, 70), engine::Vec2(323.5f, 108.5f)})
    EXPECT_EQ(W::ClosedDoorPoint(W::OpenDoorPoint(p)), p);
  const engine::Vec2 a = W::OpenDoorPoint({179.5f, 31.5f}), b = W::OpenDoorPoint({323.5f, 108.5f});
  // Flooring gives the pixel that holds each turned point. The span (144, 77) between the closed
  // points becomes (77, -144), a quarter turn.
  EXPECT_EQ(engine::Vec2(std::floor(a.x), std::floor(a.y)), engine::Vec2(258, 207));
  EXPECT_EQ(engine::Vec2(std::floor(b.x), std::floor(b.y)), engine::Vec2(335, 63));
  const auto closed = W::PaintLayer(L::DoorClosed), open = W::PaintLayer(L::DoorOpen);
  // A quarter turn carries the pixel grid onto itself, so the open door must keep the closed
  // door's pixel count.
  EXPECT_EQ(Opaque(open), Opaque(closed));
  const auto glass = W::PaintGlass();
  for (const Pixel& p : glass) EXPECT_TRUE(p.a == 0 || p.a == 255);
}

}  // namespace
