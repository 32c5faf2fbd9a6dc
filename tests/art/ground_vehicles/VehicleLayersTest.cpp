/*
 * Checks the vehicle sheets by rule instead of by stored hash: their sizes, table values, wheel
 * positions, far-wheel colours, and how chassis, door and glass divide the body. Each test walks a
 * table with one row per vehicle and reaches the art either through ForArtKey or through painter
 * functions kept in the row. The pixel loops mostly count offending pixels and compare the count
 * once after the loop, so one wrong shape does not print thousands of messages. Sheets are flat
 * arrays in row order, and a pixel is tested against a float shape at its centre, 0.5 in from its
 * corner.
 */
#include <gtest/gtest.h>

#include <functional>

#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezJeepArt.h"
#include "art/ground_vehicles/VeduvezSupercarArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "VehicleSheets.h"

namespace {

using L = VeduvezArmoredCarArt;
using vehicletest::Opaque;

// The keys that have a sheet. The gap at 4 is deliberate here: the first test expects ForArtKey(4)
// to be null.
const int GroundKeys[] = {0, 1, 2, 3, 5, 6, 7};

TEST(VehicleLayers, EveryLayerHasItsSheetSize) {
  for (int key : GroundKeys) {
    const VeduvezVehicleArtSheet* s = VeduvezGroundVehicleArt::ForArtKey(key);
    // Fatal, because the lines below dereference s.
    ASSERT_NE(s, nullptr) << key;
    for (int layer = 0; layer < L::LayerCount; ++layer) {
      const auto pixels = s->PaintLayer(static_cast<L::Layer>(layer));
      // A layer may be smaller than the vehicle's canvas, so its own width and height are used and
      // not s->Width and s->Height. The preview below must fill the full canvas.
      EXPECT_EQ(pixels.size(), static_cast<size_t>(s->LayerWidth(layer)) * s->LayerHeight(layer)) << s->Id << " " << layer;
    }
    EXPECT_EQ(s->Paint().size(), static_cast<size_t>(s->Width) * s->Height) << s->Id;
    // Values outside the enumeration give a blank sheet (the armoured car paints its closed door for them).
    if (key != 0)
      for (int layer : {-1, 8}) {
        const auto blank = s->PaintLayer(static_cast<L::Layer>(layer));
        EXPECT_EQ(blank.size(), static_cast<size_t>(s->Width) * s->Height) << s->Id;
        EXPECT_EQ(Opaque(blank), 0) << s->Id << " " << layer;
      }
  }
  // Both ways to miss the table are covered: 4 is a gap between valid keys and 12 lies beyond the
  // last one.
  EXPECT_EQ(VeduvezGroundVehicleArt::ForArtKey(4), nullptr);
  EXPECT_EQ(VeduvezGroundVehicleArt::ForArtKey(12), nullptr);
}

TEST(VehicleLayers, SheetTableMatchesThePainters) {
  struct Row {
    int key;
    const char* id;
    int width, height, ppu, wheel, hub;
    // World size, which is less than the sheet's: the armoured car's 22.4 units at 40 pixels per
    // unit are 896 pixels on a sheet 960 wide.
    engine::Vec2 size;
  } rows[] = {
      {0, "armored_car", 960, 448, 40, 152, 44, {22.4f, 10.4f}},
      {1, "jeep", 736, 400, 40, 152, 44, {16.8f, 8.8f}},
      {2, "supercar", 448, 144, 24, 64, 20, {18, 124.0f / 24}},
      {3, "white_supercar", 448, 216, 24, 72, 24, {18, 104.0f / 24}},
      {5, "bread_bus", 768, 432, 40, 126, 24, {18.6f, 10.5f}},
      {6, "truck", 768, 384, 40, 116, 24, {18.4f, 8.9f}},
      {7, "heavy_tank", 1408, 640, 40, 152, 44, {33.6f, 14.4f}},
  };
  // Size() belongs to each art class and not to the sheet record, so these values are matched to
  // rows by position. A vehicle added to one list must be put at the same place in the other.
  const engine::Vec2 sizes[] = {VeduvezArmoredCarArt::Size(), VeduvezJeepArt::Size(),     VeduvezSupercarArt::Size(),
                                VeduvezWhiteSupercarArt::Size(), VeduvezBreadBusArt::Size(), VeduvezTruckArt::Size(),
                                VeduvezHeavyTankArt::Size()};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const VeduvezVehicleArtSheet* s = VeduvezGroundVehicleArt::ForArtKey(r.key);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(s->Id, r.id);
    EXPECT_EQ(s->Width, r.width) << r.id;
    EXPECT_EQ(s->Height, r.height) << r.id;
    EXPECT_EQ(s->PixelsPerUnit, r.ppu) << r.id;
    EXPECT_EQ(s->WheelDiameter, r.wheel) << r.id;
    EXPECT_EQ(s->HubRadius, r.hub) << r.id;
    // The sizes are float quotients such as 124 / 24, so they are compared with a tolerance, while
    // the integer columns must match exactly.
    EXPECT_NEAR(sizes[i].x, r.size.x, 1e-5f) << r.id;
    EXPECT_NEAR(sizes[i].y, r.size.y, 1e-5f) << r.id;
  }
  EXPECT_EQ(VeduvezGroundVehicleArt::ForArtKey(3)->LayerRect(L::DoorOpen), VeduvezWhiteSupercarArt::OpenSpriteRect);
  EXPECT_EQ(VeduvezGroundVehicleArt::ForArtKey(3)->LayerRect(L::Chassis), VeduvezWhiteSupercarArt::VisibleRect);
  EXPECT_EQ(VeduvezGroundVehicleArt::ForArtKey(7)->DoorRect, VeduvezHeavyTankArt::HatchRect);
}

TEST(VehicleLayers, WheelCentresAndFarOffsets) {
  struct Row {
    const char* name;
    // Vectors let rows of different length share one table: the armoured car has three wheel
    // centres, the heavy tank seven and the others two.
    std::vector<engine::Vec2> centres, expected;
    engine::Vec2 far, expectedFar;
  } rows[] = {
      {"armored_car", {L::WheelCenters.begin(), L::WheelCenters.end()}, {{192, 92}, {432, 92}, {728, 92}}, L::FarWheelOffset, {28, 12}},
      {"jeep", {VeduvezJeepArt::WheelCenters.begin(), VeduvezJeepArt::WheelCenters.end()}, {{168, 92}, {592, 92}}, {28, 12}, {28, 12}},
      {"supercar", {VeduvezSupercarArt::WheelCenters.begin(), VeduvezSupercarArt::WheelCenters.end()}, {{106, 40}, {346, 40}}, {3, 2}, {3, 2}},
      {"white_supercar", {VeduvezWhiteSupercarArt::WheelCenters.begin(), VeduvezWhiteSupercarArt::WheelCenters.end()},
       {{104, 44}, {344, 44}}, VeduvezWhiteSupercarArt::FarWheelOffset, {3, 2}},
      {"bread_bus", {VeduvezBreadBusArt::WheelCenters.begin(), VeduvezBreadBusArt::WheelCenters.end()}, {{180, 63}, {588, 63}},
       VeduvezBreadBusArt::FarWheelOffset, {4, 2}},
      {"truck", {VeduvezTruckArt::WheelCenters.begin(), VeduvezTruckArt::WheelCenters.end()}, {{152, 70}, {636, 70}},
       VeduvezTruckArt::FarWheelOffset, {6, 3}},
      {"heavy_tank", {VeduvezHeavyTankArt::WheelCenters.begin(), VeduvezHeavyTankArt::WheelCenters.end()},
       {{204, 108}, {324, 108}, {444, 108}, {564, 108}, {684, 108}, {804, 108}, {924, 108}}, {0, 0}, {0, 0}},
  };
  for (const Row& r : rows) {
    // Fatal, since the loop below indexes expected with the length of centres.
    ASSERT_EQ(r.centres.size(), r.expected.size()) << r.name;
    for (size_t i = 0; i < r.centres.size(); ++i) {
      EXPECT_NEAR(r.centres[i].x, r.expected[i].x, 1e-4f) << r.name << " " << i;
      EXPECT_NEAR(r.centres[i].y, r.expected[i].y, 1e-4f) << r.name << " " << i;
    }
    EXPECT_EQ(r.far, r.expectedFar) << r.name;
  }
}

// The far wheel is the near wheel with every channel moved by the kind's rule; transparent pixels match.
TEST(VehicleLayers, FarWheelTints) {
  // Returns a tint that keeps its own copies of rgb and w. They have to be captured by value,
  // because the tint is called long after toward has returned.
  auto toward = [](uint32_t rgb, float w) { return [=](Pixel p) { return VeduvezMoveToward(p, rgb, w); }; };
  struct Row {
    int key;
    std::function<Pixel(Pixel)> tint;
  } rows[] = {
      {0, [](Pixel p) { return Pixel((3 * p.r + 0x22) / 4, (3 * p.g + 0x2C) / 4, (3 * p.b + 0x3A) / 4, 255); }},
      {1, [](Pixel p) {
         // The casts cut the fraction off and do not round: a green of 201 gives 140.7 and is
         // stored as 140. Rounding here would make many pixels differ by one.
         return Pixel(static_cast<uint8_t>(p.r * 0.65f), static_cast<uint8_t>(p.g * 0.7f), static_cast<uint8_t>(p.b * 0.75f), 255);
       }},
      {2, toward(VeduvezSupercarArt::Deep, 0.4f)},
      {3, toward(VeduvezWhiteSupercarArt::SteelDeep, 0.4f)},
      {5, toward(VeduvezBreadBusArt::Deep, 0.45f)},
      {6, toward(VeduvezTruckArt::Deep, 0.45f)},
  };
  for (const Row& r : rows) {
    const VeduvezVehicleArtSheet* s = VeduvezGroundVehicleArt::ForArtKey(r.key);
    const auto near = s->PaintLayer(L::Wheel), far = s->PaintLayer(L::FarWheel);
    ASSERT_EQ(near.size(), far.size());
    // A pixel that is transparent on the near wheel only has to be transparent on the far one. Any
    // other must equal the tint of the near pixel exactly, alpha included.
    int mismatches = 0;
    for (size_t i = 0; i < near.size(); ++i)
      mismatches += near[i].a == 0 ? far[i].a != 0 : !(far[i] == r.tint(near[i]));
    EXPECT_EQ(mismatches, 0) << s->Id;
    // Nothing lies outside the wheel's circle.
    const int d = s->WheelDiameter;
    for (int y = 0; y < d; ++y)
      for (int x = 0; x < d; ++x) {
        // Offset of the pixel's centre from the wheel's centre. With d = 64 the corner pixel gives
        // -31.5 on both axes, so its squared distance 1984.5 exceeds the squared radius 1024 and
        // it must be transparent.
        const float dx = x + 0.5f - d / 2.0f, dy = y + 0.5f - d / 2.0f;
        if (dx * dx + dy * dy > (d / 2.0f) * (d / 2.0f)) {
          ASSERT_EQ(near[y * d + x].a, 0) << s->Id << " " << x << "," << y;
        }
      }
  }
  // Spot checks of the stated far colours.
  EXPECT_EQ(VeduvezArmoredCarArt::PaintLayer(L::FarWheel)[151 * 152 + 76], Pixel(0x22, 0x2C, 0x3A, 255));
  EXPECT_EQ(VeduvezJeepArt::PaintLayer(L::FarWheel)[76 * 152 + 76], Pixel(0xA5, 0xA0, 0x78, 255));
  EXPECT_EQ(VeduvezJeepArt::PaintLayer(L::Wheel)[75 * 152 + 75], PixelLandscape::Hex(VeduvezJeepArt::Ivory));
  // The heavy tank's far wheel layer is blank, so it has no tint rule and no row in the table
  // above.
  EXPECT_EQ(Opaque(VeduvezHeavyTankArt::PaintLayer(L::FarWheel)), 0);
}

// The shell-masked kinds: chassis and closed door never share a pixel, the window is a hole in both,
// and the glass sheet covers exactly the window.
TEST(VehicleLayers, ChassisDoorAndGlassSplitTheShell) {
  struct Row {
    const char* name;
    int width, height;
    // Function objects let the static painters of unrelated classes run through the same checks.
    std::function<std::vector<Pixel>(L::Layer)> layer;
    std::function<std::vector<Pixel>()> glass;
    std::function<bool(float, float)> window;
    engine::Rect windowRect;
  } rows[] = {
      {"truck", 768, 384, VeduvezTruckArt::PaintLayer, VeduvezTruckArt::PaintGlass, VeduvezTruckArt::IsDriverWindowPixel,
       VeduvezTruckArt::DriverWindow},
      {"bread_bus", 768, 432, VeduvezBreadBusArt::PaintLayer, VeduvezBreadBusArt::PaintGlass,
       VeduvezBreadBusArt::IsDriverWindowPixel, VeduvezBreadBusArt::DriverWindow},
      {"supercar", 448, 144, VeduvezSupercarArt::PaintLayer, VeduvezSupercarArt::PaintGlass,
       VeduvezSupercarArt::IsDriverWindowPixel, VeduvezSupercarArt::DriverWindow},
      {"white_supercar", 448, 216, VeduvezWhiteSupercarArt::PaintLayer, VeduvezWhiteSupercarArt::PaintGlass,
       VeduvezWhiteSupercarArt::IsDriverWindowPixel, VeduvezWhiteSupercarArt::DriverWindow},
  };
  for (const Row& r : rows) {
    const auto chassis = r.layer(L::Chassis), door = r.layer(L::DoorClosed), glass = r.glass();
    int shared = 0, windowPainted = 0;
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) {
        const size_t i = static_cast<size_t>(y) * r.width + x;
        shared += chassis[i].a != 0 && door[i].a != 0;
        // The window test takes sheet coordinates, hence the pixel's centre. A painted pixel in
        // either layer would cover the cabin behind the glass.
        if (r.window(x + 0.5f, y + 0.5f)) windowPainted += chassis[i].a != 0 || door[i].a != 0;
      }
    EXPECT_EQ(shared, 0) << r.name;
    EXPECT_EQ(windowPainted, 0) << r.name;
    // Without a minimum, a blank door would pass the two checks above.
    EXPECT_GT(Opaque(door), 1000) << r.name;
    // The glass sheet is cropped to the window's rectangle, so its size comes from there and not
    // from the vehicle's canvas.
    const int gw = static_cast<int>(r.windowRect.width), gh = static_cast<int>(r.windowRect.height);
    ASSERT_EQ(glass.size(), static_cast<size_t>(gw) * gh) << r.name;
    int wrong = 0, inside = 0;
    for (int i = 0; i < gh; ++i)
      for (int j = 0; j < gw; ++j) {
        // Glass pixel (j, i) lies at the rectangle's origin plus (j, i) on the full sheet. Adding
        // the origin puts it in the coordinates that the window test expects.
        const bool in = r.window(r.windowRect.x + j + 0.5f, r.windowRect.y + i + 0.5f);
        inside += in;
        // Counts both kinds of error: glass painted outside the window and window left without
        // glass.
        wrong += in != (glass[static_cast<size_t>(i) * gw + j].a != 0);
      }
    EXPECT_EQ(wrong, 0) << r.name;
    // Keeps the comparison from passing on an empty window and an empty sheet. For the truck's 120
    // by 74 glass, more than 2960 pixels must be inside.
    EXPECT_GT(inside, gw * gh / 3) << r.name;
  }
}

// Jeep and armoured car: the door is a separate plate lying in its opening, the cabin shows through the window.
TEST(VehicleLayers, DoorLiesInItsOpening) {
  struct Row {
    const char* name;
    int width;
    std::function<std::vector<Pixel>(L::Layer)> layer;
    engine::Rect door, open;
  } rows[] = {
      {"armored_car", 960, VeduvezArmoredCarArt::PaintLayer, VeduvezArmoredCarArt::DoorRect, VeduvezArmoredCarArt::OpenLeafRect},
      {"jeep", 736, VeduvezJeepArt::PaintLayer, VeduvezJeepArt::DoorRect, VeduvezJeepArt::OpenLeafRect},
      {"truck", 768, VeduvezTruckArt::PaintLayer, VeduvezTruckArt::DoorRect, VeduvezTruckArt::OpenLeafRect},
      {"bread_bus", 768, VeduvezBreadBusArt::PaintLayer, VeduvezBreadBusArt::DoorRect, VeduvezBreadBusArt::OpenLeafRect},
      {"supercar", 448, VeduvezSupercarArt::PaintLayer, VeduvezSupercarArt::DoorRect, VeduvezSupercarArt::OpenLeafRect},
      {"white_supercar", 448, VeduvezWhiteSupercarArt::PaintLayer, VeduvezWhiteSupercarArt::DoorRect,
       VeduvezWhiteSupercarArt::OpenLeafRect},
  };
  for (const Row& r : rows) {
    const auto closed = r.layer(L::DoorClosed), open = r.layer(L::DoorOpen);
    int outsideClosed = 0, outsideOpen = 0;
    // One index reads both door sheets, so the open one must be at least as large as the closed
    // one, and both must be as wide as the row says.
    for (size_t i = 0; i < closed.size(); ++i) {
      // Turns the flat index back into a pixel centre: on the jeep's 736 wide sheet, index 737 is
      // column 1 of row 1, so p is (1.5, 1.5).
      const engine::Vec2 p(static_cast<float>(i % r.width) + 0.5f, static_cast<float>(i / r.width) + 0.5f);
      outsideClosed += closed[i].a != 0 && !r.door.Contains(p);
      outsideOpen += open[i].a != 0 && !r.open.Contains(p);
    }
    EXPECT_EQ(outsideClosed, 0) << r.name;
    EXPECT_EQ(outsideOpen, 0) << r.name;
    EXPECT_GT(Opaque(open), 500) << r.name;
  }
}

}  // namespace
