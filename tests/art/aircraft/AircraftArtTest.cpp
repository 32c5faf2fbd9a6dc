/*
 * Checks the painted helicopter and foot glider sheets against fixed sizes, points, colours and
 * opacities, then against stored hashes. A sheet is a flat pixel array indexed by row times width
 * plus column, with rows counted upward, so each lookup must be given the right width. One design
 * unit is four sheet pixels and one world unit is forty: the seat cushion at design (143, 51.75)
 * is pixel (572, 207) and local point (2.3, -0.525). The golden test paints the sheets again and
 * hashes them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../ground_vehicles/VehicleSheets.h"
#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/aircraft/VeduvezFootGliderArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"
#include "support/Golden.h"

namespace {

/// The rectangle a pixel box covers (inclusive bounds), in the art's pixels.
engine::Rect VisibleBox(const PixelLandscape::OpaqueBox& box) {
  // The bounds name the first and last opaque pixel, so the extent needs the extra one: columns 4
  // to 9 are 6 wide.
  return {static_cast<float>(box.xMin), static_cast<float>(box.yMin), static_cast<float>(box.xMax - box.xMin + 1),
          static_cast<float>(box.yMax - box.yMin + 1)};
}


using H = VeduvezHelicopterArt;
using L = VeduvezArmoredCarArt;
using vehicletest::At;
using vehicletest::Opaque;
using vehicletest::Picture;

// Builds the smallest layout the seat calculation can use: thirteen 4 by 4 pieces with blank
// pictures, of which only piece 2, the pelvis, takes the height under test. Piece 0 is the root
// and the others hang from it.
VeduvezCharacterLayout SeatedLayout(int pelvisHeight, int ppu) {
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  for (int i = 0; i < 13; ++i) pieces.emplace_back("p", 0, 0, 4, i == 2 ? pelvisHeight : 4, i == 0 ? -1 : 0, 0, 0, 0.1f, 0, 0, 0, i);
  return VeduvezCharacterLayout(64, 240, ppu, pieces, [](int) { return std::vector<Pixel>(16); });
}

TEST(HelicopterArt, SizesLayersAndSheetRecord) {
  EXPECT_NEAR(H::Size().x, 22.4f, 1e-5f);
  EXPECT_NEAR(H::Size().y, 10.6f, 1e-5f);
  EXPECT_EQ(H::LocalPoint({480, 228}), engine::Vec2(0, 0));
  EXPECT_EQ(H::Shapes().size(), 24u);
  struct Layer {
    int layer;
    size_t size;
    bool empty;
  } layers[] = {{L::Chassis, 960 * 448, false}, {L::Wheel, 88 * 88, false},      {L::FarWheel, 88 * 88, false},
                {L::Cabin, 960 * 448, false},   {L::DoorClosed, 960 * 448, false}, {L::DoorOpen, 960 * 448, false},
                {L::DoorHint, 960 * 448, false}, {L::CabinFront, 960 * 448, false}, {8, 960 * 448, true},
                {-1, 960 * 448, true}};
  // The last two entries, 8 and -1, lie outside the layer range. They must still give a full-size
  // sheet, only with no opaque pixel, so a caller can index the result without a size check.
  for (const Layer& l : layers) {
    const auto sheet = H::PaintLayer(static_cast<L::Layer>(l.layer));
    EXPECT_EQ(sheet.size(), l.size) << l.layer;
    EXPECT_EQ(Opaque(sheet) == 0, l.empty) << l.layer;
  }
  const VeduvezVehicleArtSheet* s = VeduvezAircraftArt::ForArtKey(4);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->Id, "helicopter");
  EXPECT_EQ(s->WheelDiameter, 88);
  EXPECT_EQ(s->HubRadius, 26);
  EXPECT_EQ(s->LayerRect(L::DoorOpen), H::VisibleRect);
  // A key without an aircraft gives null, so callers have to test the result before reading the
  // record.
  EXPECT_EQ(VeduvezAircraftArt::ForArtKey(0), nullptr);
}

TEST(HelicopterArt, NamedPointsAndSeat) {
  struct Point {
    const char* name;
    engine::Vec2 value, expected;
  } points[] = {{"RotorHead", H::RotorHead, H::DesignPoint(132, 108)},
                {"TailRotorHead", H::TailRotorHead, H::DesignPoint(29, 78)},
                {"SeatCushion", H::SeatCushion, H::DesignPoint(143, 51.75f)},
                {"CenterOfMass", H::CenterOfMass, {(H::WheelCenters[0].x + H::WheelCenters[1].x) / 2, 168}},
                {"EngineBay centre", H::EngineBayRect.center(), {424, 272}},
                {"Window corner", {H::DriverWindow.x, H::DriverWindow.y}, H::DesignPoint(130, 63)}};
  // The comparison is exact, so the constants must be the very floats DesignPoint gives. The rotor
  // head at design (132, 108) is pixel (528, 432), and the centre of mass lies midway between the
  // two wheels.
  for (const Point& p : points) EXPECT_EQ(p.value, p.expected) << p.name;
  EXPECT_EQ(H::LocalPoint(H::SeatCushion), engine::Vec2(2.3f, -0.525f));
  // The pelvis rests on the cushion, so the seat point is half its height above it: 24 pixels at
  // 40 per unit are 0.6 units, and -0.525 + 0.3 = -0.225.
  const engine::Vec2 seat = H::SeatPoint(SeatedLayout(24, 40));
  EXPECT_NEAR(seat.x, 2.3f, 1e-5f);
  EXPECT_NEAR(seat.y, -0.225f, 1e-5f);
  // The window's box starts at pixel (520, 252) and is 204 by 80. The first sample is in the cut
  // corner, 723.5 is the centre of the last column inside, and 724.5 is just past the edge.
  struct Window {
    float x, y;
    bool inside;
  } windows[] = {{520.5f, 252.5f, false}, {540.5f, 292.5f, true}, {723.5f, 292.5f, true}, {724.5f, 292.5f, false}};
  for (const Window& w : windows) EXPECT_EQ(H::IsDriverWindowPixel({w.x, w.y}), w.inside) << w.x << "," << w.y;
}

TEST(HelicopterArt, ApertureDoorAndGlass) {
  const auto chassis = H::PaintLayer(L::Chassis);
  // The doorway has to be clear in the chassis sheet, or the hull would cover whatever is shown
  // behind the door. Both loops include their upper bound, which makes 256 by 176 pixels.
  int inAperture = 0;
  for (int y = 160; y <= 335; ++y)
    for (int x = 480; x <= 735; ++x) inAperture += At(chassis, 960, x, y).a != 0;
  EXPECT_EQ(inAperture, 0);
  const auto door = H::PaintLayer(L::DoorClosed), glass = H::PaintGlass();
  ASSERT_EQ(glass.size(), 204u * 80u);
  // Mismatches are counted and checked once, so a shifted window gives one failure with a total
  // and not up to 16320 messages.
  int wrong = 0;
  for (int d = 0; d < 80; ++d)
    for (int i = 0; i < 204; ++i) {
      // The glass sheet starts at the window's corner, so (520, 252) brings its indices back to
      // the full sheet. The half pixel samples the pixel's centre, which keeps the answer off the
      // edge itself.
      const bool in = H::IsDriverWindowPixel({520 + i + 0.5f, 252 + d + 0.5f});
      // Counts both kinds of error: a clear pixel inside the window and a painted one outside it.
      wrong += in != (glass[d * 204 + i].a != 0);
      // The door's window is a hole but for the glint line drawn over it at design x 131.
      wrong += in && i != 4 && i != 5 && At(door, 960, 520 + i, 252 + d).a != 0;
    }
  EXPECT_EQ(wrong, 0);
  for (const Pixel& p : glass) EXPECT_TRUE(p.a == 0 || p.a == 32 || p.a == 54 || p.a == 76 || p.a == 110);
  // The open leaf is the closed door squeezed: column 404 + j shows door column 482 + 4j.
  const auto open = H::PaintLayer(L::DoorOpen);
  // Only columns are squeezed, four to one, and rows stay as they are: for j = 10, open column 414
  // shows door column 522. The offset 482 takes the third pixel of each four-pixel block counted
  // from 480.
  for (int j : {10, 30, 50})
    for (int y : {200, 300}) EXPECT_EQ(At(open, 960, 404 + j, y), At(door, 960, 482 + 4 * j, y)) << j << "," << y;
  int outside = 0;
  for (size_t i = 0; i < open.size(); ++i)
    outside += open[i].a != 0 && !H::OpenLeafRect.Contains({static_cast<float>(i % 960) + 0.5f, static_cast<float>(i / 960) + 0.5f});
  EXPECT_EQ(outside, 0);
}

TEST(HelicopterArt, WheelsAndRotorFrames) {
  const auto near = H::PaintLayer(L::Wheel), far = H::PaintLayer(L::FarWheel);
  // An 88-pixel wheel has its centre between pixels 43 and 44, so the four pixels around it are
  // checked. The far wheel has the same hub in a darker shade.
  for (int x : {43, 44})
    for (int y : {43, 44}) {
      EXPECT_EQ(At(near, 88, x, y), Pixel(255, 229, 160, 255));
      EXPECT_EQ(At(far, 88, x, y), Pixel(173, 164, 124, 255));
    }
  struct Frame {
    const char* name;
    std::vector<Pixel> pixels;
    size_t size;
  } frames[] = {{"blade", H::PaintBlade(false), 800 * 16},  {"drooped blade", H::PaintBlade(true), 800 * 16},
                {"hub", H::PaintHub(), 16 * 16},            {"tail blades", H::PaintTailBlades(), 112 * 112},
                {"disc", H::PaintDisc(20, 200), 800 * 20}, {"tail disc", H::PaintTailDisc(140), 112 * 112}};
  // The checks below take blade, drooped blade, disc and tail disc by their places 0, 1, 4 and 5,
  // so a new frame belongs at the end of the table.
  for (const Frame& f : frames) {
    EXPECT_EQ(f.pixels.size(), f.size) << f.name;
    EXPECT_GT(Opaque(f.pixels), 0) << f.name;
  }
  // Droop lowers the tips by 5 rows and leaves the hub columns.
  const auto& flat = frames[0].pixels;
  const auto& droop = frames[1].pixels;
  // Row m of the drooped tip holds what the flat blade has in row m + 5, checked at the first and
  // last column. Only 16 - 5 = 11 rows have such a source.
  for (int m = 0; m < 11; ++m) {
    EXPECT_EQ(droop[m * 800 + 0], flat[(m + 5) * 800 + 0]);
    EXPECT_EQ(droop[m * 800 + 799], flat[(m + 5) * 800 + 799]);
  }
  // The top five rows have nothing above them to move down, so the tip must be clear there.
  for (int m = 11; m < 16; ++m) EXPECT_EQ(droop[m * 800].a, 0);
  // Columns 399 and 400 lie on either side of the middle of the 800-pixel blade, where the droop
  // has to be zero.
  for (int m = 0; m < 16; ++m) {
    EXPECT_EQ(droop[m * 800 + 399], flat[m * 800 + 399]);
    EXPECT_EQ(droop[m * 800 + 400], flat[m * 800 + 400]);
  }
  const auto& disc = frames[4].pixels;
  // Down the middle column the disc is clear at both edge rows and strongest in the two central
  // ones, at 112 of the requested 200.
  EXPECT_EQ(disc[0 * 800 + 400].a, 0);
  EXPECT_EQ(disc[19 * 800 + 400].a, 0);
  EXPECT_EQ(disc[9 * 800 + 400].a, 112);
  EXPECT_EQ(disc[10 * 800 + 400].a, 112);
  // No thickness gives an empty vector and not a blank strip, while a single row keeps the full
  // requested alpha.
  EXPECT_TRUE(H::PaintDisc(0, 200).empty());
  EXPECT_EQ(H::PaintDisc(1, 80)[400].a, 80);
  struct Ring {
    float rho;
    uint8_t alpha;
  } rings[] = {{0.1f, 0}, {0.4f, 28}, {0.75f, 91}, {0.9f, 49}, {0.99f, 0}};
  const auto& tail = frames[5].pixels;
  for (const Ring& r : rings) {
    // The ring's radius is a share of the 56-pixel half width: 0.75 gives 56 + 42 = column 98, and
    // 0.99 gives 111, the last column of the sheet. The hub and the rim are clear, with the
    // strongest ring between them.
    const int col = 56 + static_cast<int>(r.rho * 56);
    EXPECT_EQ(tail[56 * 112 + col].a, r.alpha) << r.rho;
  }
}

TEST(HelicopterArt, PreviewShowsTheRotorsOverTheBody) {
  const auto preview = H::Paint();
  ASSERT_EQ(preview.size(), 960u * 448u);
  const auto hub = H::PaintHub();
  // The hub lies centred on the rotor head, opaque pixels replacing the sheet.
  EXPECT_EQ(At(preview, 960, 528, 432), At(hub, 16, 8, 8));
  const auto box = PixelLandscape::FindOpaqueBox(preview, 960, 448);
  EXPECT_GE(box.xMin, 0);
  EXPECT_LE(box.yMax, 447);
  EXPECT_NE(At(preview, 960, 600, 300).a, 0);  // the cabin shows through the window
}

TEST(FootGliderArt, OutlineDeckAndSize) {
  using G = VeduvezFootGliderArt;
  const auto p = G::Paint();
  ASSERT_EQ(p.size(), 192u * 88u);
  const auto box = PixelLandscape::FindOpaqueBox(p, 192, 88);
  EXPECT_EQ(VisibleBox(box), G::VisibleRect);
  // The columns are two mirrored pairs, 69 with 122 and 84 with 107, each adding up to 191. All
  // four must end at row 72, with nothing painted above.
  for (int x : {69, 84, 107, 122}) {
    EXPECT_NE(At(p, 192, x, 72).a, 0) << x;
    for (int y = 73; y < 88; ++y) EXPECT_EQ(At(p, 192, x, y).a, 0) << x << "," << y;
  }
  EXPECT_NEAR(G::Size().x, 3.75f, 1e-6f);
  EXPECT_NEAR(G::Size().y, 1.3333333f, 1e-6f);
  EXPECT_EQ(G::VisibleRect.center(), engine::Vec2(96, 44));
  // The wings mirror each other about x = 96.
  int asymmetric = 0;
  // Column x is paired with 191 - x because pixel centres, not indices, mirror about 96: 6.5 and
  // 185.5 add up to 192. Only opacity is compared, so shading may differ between the wings.
  for (int y = 56; y < 76; ++y)
    for (int x = 6; x < 40; ++x) asymmetric += (At(p, 192, x, y).a != 0) != (At(p, 192, 191 - x, y).a != 0);
  EXPECT_LE(asymmetric, 2);  // a crossing that falls exactly on a pixel centre may go either way
}

TEST(AircraftGolden, EverySheetMatchesItsReviewedHash) {
  std::map<std::string, uint64_t> hashes;
  std::vector<Picture> pictures = {{"preview", H::Paint(), 960, 448}};
  // Layers 1 and 2 are the wheel sheets, 88 pixels square; the others have the size of the whole
  // picture. A Picture carries its own dimensions, so they must fit the pixels beside them.
  for (int layer = 0; layer < L::LayerCount; ++layer)
    pictures.push_back({L::LayerName(layer), H::PaintLayer(static_cast<L::Layer>(layer)), layer == 1 || layer == 2 ? 88 : 960,
                        layer == 1 || layer == 2 ? 88 : 448});
  pictures.push_back({"glass", H::PaintGlass(), 204, 80});
  pictures.push_back({"blade", H::PaintBlade(false), 800, 16});
  pictures.push_back({"blade_droop", H::PaintBlade(true), 800, 16});
  pictures.push_back({"hub", H::PaintHub(), 16, 16});
  pictures.push_back({"tail_blades", H::PaintTailBlades(), 112, 112});
  pictures.push_back({"disc", H::PaintDisc(20, 200), 800, 20});
  pictures.push_back({"tail_disc", H::PaintTailDisc(140), 112, 112});
  // The picture's name becomes part of its golden key, so renaming one needs the stored list
  // changed as well.
  for (const Picture& p : pictures) hashes["helicopter." + p.name] = testsupport::PixelHash(p.pixels);
  vehicletest::WriteContactSheet("../art_aircraft/helicopter.png", pictures, 3);
  const auto glider = VeduvezFootGliderArt::Paint();
  hashes["foot_glider"] = testsupport::PixelHash(glider);
  vehicletest::WriteContactSheet("../art_aircraft/foot_glider.png", {{"glider", glider, 192, 88}}, 1);
  testsupport::ExpectGolden("art_aircraft/sheets.txt", hashes);
}

}  // namespace
