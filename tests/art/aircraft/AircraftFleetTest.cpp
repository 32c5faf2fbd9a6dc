/*
 * Holds the four later aircraft, combat helicopter, gunship, hover ship and jet fighter, to the
 * same contract by running their painters through shared tables. The tests check the sheet
 * records, named points, doors and windows, wheels and weapons, and finally the hash of each
 * listed picture. Several expectations are stated relative to the first helicopter, whose rotor,
 * wheel positions, window and boarding marks are partly reused, so a change to its art can fail
 * here too. Points are in sheet pixels, four to a design unit.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../ground_vehicles/VehicleSheets.h"
#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"
#include "support/Golden.h"

namespace {

using C = VeduvezCombatHelicopterArt;
using G = VeduvezGunshipArt;
using H = VeduvezHelicopterArt;
using S = VeduvezHoverShipArt;
using J = VeduvezJetFighterArt;
using L = VeduvezArmoredCarArt;
using vehicletest::At;
using vehicletest::Opaque;
using vehicletest::Picture;

TEST(AircraftFleet, SheetRecordsAndLayerSizes) {
  struct Row {
    int key;
    const char* id;
    int width, height, wheel, hub;
    engine::Vec2 size;
  } rows[] = {{8, "combat_helicopter_vehicle", 960, 448, 88, 26, {22.4f, 10.6f}},
              {9, "gunship_vehicle", 1280, 560, 96, 28, {31.2f, 13.2f}},
              {10, "hover_ship_vehicle", 1088, 512, 64, 20, {26.4f, 12.0f}},
              {11, "jet_fighter_vehicle", 1296, 560, 64, 20, {31.6f, 13.2f}}};
  // Runs parallel to the rows above and is read with the same index, so the order combat
  // helicopter, gunship, hover ship, jet has to match in both.
  const engine::Vec2 sizes[] = {C::Size(), G::Size(), S::Size(), J::Size()};
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const VeduvezVehicleArtSheet* s = VeduvezAircraftArt::ForArtKey(r.key);
    ASSERT_NE(s, nullptr) << r.id;
    EXPECT_STREQ(s->Id, r.id);
    EXPECT_EQ(s->Width, r.width);
    EXPECT_EQ(s->Height, r.height);
    EXPECT_EQ(s->WheelDiameter, r.wheel);
    EXPECT_EQ(s->HubRadius, r.hub);
    EXPECT_NEAR(sizes[i].x, r.size.x, 1e-5f) << r.id;
    EXPECT_NEAR(sizes[i].y, r.size.y, 1e-5f) << r.id;
    // Goes one step past each end of the layer range. Layers -1 and 8 must come back blank but at
    // full size, and layers 0 to 7 must each have something painted.
    for (int layer = -1; layer <= 8; ++layer) {
      const auto sheet = s->PaintLayer(static_cast<L::Layer>(layer));
      const bool wheel = layer == L::Wheel || layer == L::FarWheel;
      // Wheel sheets are squares of the wheel's diameter, for example 88 * 88 = 7744 pixels, while
      // the other layers cover the whole picture.
      EXPECT_EQ(sheet.size(), wheel ? static_cast<size_t>(r.wheel * r.wheel) : static_cast<size_t>(r.width * r.height)) << r.id << " " << layer;
      EXPECT_EQ(Opaque(sheet) == 0, layer < 0 || layer > 7) << r.id << " " << layer;
    }
  }
}

TEST(AircraftFleet, NamedPoints) {
  // Some expected values are other named points and not numbers, which ties the two together: a
  // muzzle must be its pod 0, and asking the hover ship or the jet for pod 2 must give pod 1. The
  // gunship's two lower barrels lie 12 pixels below and above their pivot, at 124 and 148 about
  // 136.
  struct Point {
    const char* name;
    engine::Vec2 value, expected;
  } points[] = {
      {"combat pivot", C::WeaponPivot, {696, 140}},
      {"combat muzzle", C::WeaponMuzzle, C::PodMuzzle(0)},
      {"combat pod 1", C::PodMuzzle(1), {920, 160}},
      {"combat pod 5", C::PodMuzzle(5), {920, 128}},
      {"combat rotor", C::RotorHead, H::RotorHead},
      {"gunship seat", G::SeatCushion, {932, 207}},
      {"gunship cannon pivot", G::WeaponPivot(true), {1080, 412}},
      {"gunship cannon muzzle", G::WeaponMuzzle(true, 1), {1256, 412}},
      {"gunship gun pivot", G::WeaponPivot(false), {1080, 136}},
      {"gunship lower barrel", G::WeaponMuzzle(false, 0), {1248, 124}},
      {"gunship upper barrel", G::WeaponMuzzle(false, 1), {1248, 148}},
      {"gunship engine", G::EngineBayRect.center(), {376, 288}},
      {"hover seat", S::SeatCushion, {748, 223}},
      {"hover pod 0", S::PodMuzzle(0), S::WeaponMuzzle},
      {"hover pod 2", S::PodMuzzle(2), S::PodMuzzle(1)},
      {"hover pod 1", S::PodMuzzle(1), {1056, 156}},
      {"hover core", S::CoreCenter, S::EngineBayRect.center() + engine::Vec2(0, 0)},
      {"jet seat", J::SeatCushion, {916, 223}},
      {"jet pod 1", J::PodMuzzle(1), {1256, 160}},
      {"jet pod 2", J::PodMuzzle(2), J::PodMuzzle(1)},
      {"jet engine", J::EngineBayRect.center(), {312, 264}},
  };
  for (const Point& p : points) EXPECT_EQ(p.value, p.expected) << p.name;
  // Compares addresses, not values: the combat helicopter must use the helicopter's own wheel
  // array, so that moving a wheel there moves it for both.
  EXPECT_EQ(&C::WheelCenters, &H::WheelCenters);
  std::vector<VeduvezCharacterLayout::Piece> pieces;
  // Piece 2 is the pelvis and the only one whose height counts here. At 48 pixels and 48 pixels
  // per unit it is one unit high, so each seat point is half a unit above its cushion.
  for (int i = 0; i < 13; ++i) pieces.emplace_back("p", 0, 0, 4, i == 2 ? 48 : 4, i == 0 ? -1 : 0, 0, 0, 0.1f, 0, 0, 0, i);
  const VeduvezCharacterLayout layout(64, 240, 48, pieces, [](int) { return std::vector<Pixel>(16); });
  // The cushion at pixel (932, 207) is measured from the middle of the 1280 by 560 sheet at 40
  // pixels per unit: (932 - 640) / 40 = 7.3, and (207 - 280) / 40 + 0.5 = -1.325.
  EXPECT_EQ(G::SeatPoint(layout), engine::Vec2(7.3f, -1.325f));
  EXPECT_EQ(C::SeatPoint(layout), H::SeatPoint(layout));
  EXPECT_NEAR(S::SeatPoint(layout).x, 5.1f, 1e-5f);
  EXPECT_NEAR(S::SeatPoint(layout).y, -0.325f, 1e-5f);
  EXPECT_NEAR(J::SeatPoint(layout).x, 6.7f, 1e-5f);
  EXPECT_NEAR(J::SeatPoint(layout).y, -0.925f, 1e-5f);
  // Window tests: (u, v) in design units from the window's corner.
  struct Window {
    const char* name;
    std::function<bool(engine::Vec2)> test;
    engine::Vec2 corner;
    // The samples come close to the cut corners from both sides. At u = 50 the hover ship's window
    // still holds v = 16.5 but not 17.5; at v = 16.5 the jet's holds u = 49 but not 50.
    float u, v;
    bool inside;
  } windows[] = {{"hover", S::IsDriverWindowPixel, {696, 268}, 1, 1, false},    {"hover", S::IsDriverWindowPixel, {696, 268}, 3, 0.5f, true},
                 {"hover", S::IsDriverWindowPixel, {696, 268}, 50, 17.5f, false}, {"hover", S::IsDriverWindowPixel, {696, 268}, 50, 16.5f, true},
                 {"jet", J::IsDriverWindowPixel, {864, 268}, 1, 1, false},        {"jet", J::IsDriverWindowPixel, {864, 268}, 50, 16.5f, false},
                 {"jet", J::IsDriverWindowPixel, {864, 268}, 49, 16.5f, true},    {"jet", J::IsDriverWindowPixel, {864, 268}, 1, 18, false}};
  // Design units become pixels at four to one: (50, 16.5) from the hover ship's corner (696, 268)
  // is pixel (896, 334).
  for (const Window& w : windows)
    EXPECT_EQ(w.test(w.corner + engine::Vec2(4 * w.u, 4 * w.v)), w.inside) << w.name << " " << w.u << "," << w.v;
  // The gunship's window is the helicopter's moved 360 pixels forward.
  for (float x : {880.5f, 900.5f, 1083.5f, 1084.5f})
    EXPECT_EQ(G::IsDriverWindowPixel({x, 292.5f}), H::IsDriverWindowPixel({x - 360, 292.5f})) << x;
}

TEST(AircraftFleet, RotorMapRecoloursByBrightness) {
  const auto hub = H::PaintHub(), mapped = C::PaintHub();
  ASSERT_EQ(hub.size(), mapped.size());
  // Each pair is a colour in the helicopter's hub and the colour the combat helicopter must show
  // at the same pixel. Ivory and its shade both become red, while ink and steel stay in their
  // roles.
  struct Case {
    uint32_t from, to;
  } cases[] = {{H::Ivory, C::Red}, {H::SandShade, C::Red}, {H::Ink, C::Ink}, {H::Steel, C::Steel}, {H::Pale, C::Edge}};
  for (const Case& k : cases) {
    int seen = 0;
    // Both hubs are walked with one index, which works because the recolouring may change a
    // pixel's colour but never its place.
    for (size_t i = 0; i < hub.size(); ++i)
      if (hub[i] == PixelLandscape::Hex(k.from)) {
        ++seen;
        EXPECT_EQ(mapped[i], PixelLandscape::Hex(k.to)) << std::hex << k.from;
      }
    // Without this a colour missing from the hub would pass, since the loop would then have
    // compared nothing.
    EXPECT_GT(seen, 0) << std::hex << k.from;
  }
  const auto disc = H::PaintDisc(20, 200), darkDisc = C::PaintDisc(20, 200);
  // The recolouring must leave the alpha alone, or the spinning disc would change its fade along
  // with its colour.
  for (size_t i = 0; i < disc.size(); ++i) ASSERT_EQ(disc[i].a, darkDisc[i].a);
  // Row 10, column 400 is in the middle of the 20-row disc, where the blur is visible and its
  // colour can be read.
  EXPECT_EQ(darkDisc[10 * 800 + 400].r, PixelLandscape::Hex(C::Light).r);
}

TEST(AircraftFleet, CabinsDoorsAndGlass) {
  struct Row {
    const char* name;
    int width;
    // The painters are static functions of unrelated classes, so the table keeps them as function
    // objects and one loop can serve all four aircraft.
    std::function<std::vector<Pixel>(L::Layer)> layer;
    std::function<std::vector<Pixel>()> glass;
    std::function<bool(engine::Vec2)> window;
    engine::Rect door, open, windowRect;
  } rows[] = {
      {"combat", 960, C::PaintLayer, C::PaintGlass, C::IsDriverWindowPixel, C::DoorRect, C::OpenLeafRect, C::DriverWindow},
      {"gunship", 1280, G::PaintLayer, G::PaintGlass, G::IsDriverWindowPixel, G::DoorRect, G::OpenLeafRect, G::DriverWindow},
      {"hover", 1088, S::PaintLayer, S::PaintGlass, S::IsDriverWindowPixel, S::DoorRect, S::OpenLeafRect, S::DriverWindow},
      {"jet", 1296, J::PaintLayer, J::PaintGlass, J::IsDriverWindowPixel, J::DoorRect, J::OpenLeafRect, J::DriverWindow},
  };
  for (const Row& r : rows) {
    const auto chassis = r.layer(L::Chassis), closed = r.layer(L::DoorClosed), open = r.layer(L::DoorOpen), glass = r.glass();
    int wrong = 0;
    for (size_t i = 0; i < chassis.size(); ++i) {
      // Turns the flat index into the centre of its pixel: on a 960-wide sheet, index 1000 is
      // column 40 of row 1 and gives (40.5, 1.5).
      const engine::Vec2 p(static_cast<float>(i % r.width) + 0.5f, static_cast<float>(i / r.width) + 0.5f);
      // The hull has to leave the whole door rectangle clear, since the door is a layer of its
      // own.
      wrong += r.door.Contains(p) && chassis[i].a != 0;
      // The closed door may paint only within its rectangle and must leave the window open,
      // because the glass is a separate sheet.
      wrong += closed[i].a != 0 && (!r.door.Contains(p) || r.window(p));
      wrong += open[i].a != 0 && !r.open.Contains(p);
    }
    EXPECT_EQ(wrong, 0) << r.name;
    // The glass sheet covers just the window's bounding box, so its size comes from that rectangle
    // and the cut corners are clear pixels inside it.
    const int gw = static_cast<int>(r.windowRect.width), gh = static_cast<int>(r.windowRect.height);
    ASSERT_EQ(glass.size(), static_cast<size_t>(gw * gh));
    int glassWrong = 0;
    // Column x and row y count from the window's corner, which is added back before the window is
    // asked. Glass and window must agree on each pixel, in both directions.
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x)
        glassWrong += r.window({r.windowRect.x + x + 0.5f, r.windowRect.y + y + 0.5f}) != (glass[y * gw + x].a != 0);
    EXPECT_EQ(glassWrong, 0) << r.name;
  }
  const auto combatGlass = C::PaintGlass();
  // Glass indices are row * 204 + column, and a pixel's centre in design units is (column + 0.5) /
  // 4 and (row + 0.5) / 4. Column 40 of row 76 is therefore u = 10.125, v = 19.125, in the light
  // band near the top.
  EXPECT_EQ(combatGlass[76 * 204 + 40], ([] { Pixel p = PixelLandscape::Hex(C::Light); p.a = 115; return p; })());
  // The same column at v = 10.125, well below that band, shows the plain glass colour with a
  // weaker alpha.
  EXPECT_EQ(combatGlass[40 * 204 + 40], ([] { Pixel p = PixelLandscape::Hex(C::Glass); p.a = 80; return p; })());
  const auto gunshipGlass = G::PaintGlass();
  EXPECT_EQ(gunshipGlass[75 * 204 + 39].a, 115);  // u = 9.875, v = 18.875: the silver band whatever the stripe
  EXPECT_EQ(S::PaintGlass()[75 * 204 + 39], ([] { Pixel p = PixelLandscape::Hex(S::Silver); p.a = 110; return p; })());
  // Column 86 of row 15 is u = 21.625, v = 3.875, in the lower part of the pane where the energy
  // colour shows.
  EXPECT_EQ(S::PaintGlass()[15 * 204 + 86], ([] { Pixel p = PixelLandscape::Hex(S::EnergyLight); p.a = 108; return p; })());
  // At u = 9.875 the pixel is past 7 and takes the amber band, unlike the one in the same row that
  // is checked next.
  EXPECT_EQ(J::PaintGlass()[75 * 204 + 39], ([] { Pixel p = PixelLandscape::Hex(J::Amber); p.a = 115; return p; })());
  EXPECT_EQ(J::PaintGlass()[75 * 204 + 27].a, 68);  // u = 6.875: not past 7, keeps its band
  // The gunship's boarding marks are the helicopter's, 360 pixels forward.
  const auto hint = G::PaintLayer(L::DoorHint), heliHint = H::PaintLayer(L::DoorHint);
  int hintWrong = 0;
  for (int y = 0; y < 448; ++y)
    for (int x = 0; x < 960; ++x) hintWrong += !(hint[y * 1280 + x + 360] == heliHint[y * 960 + x]);
  EXPECT_EQ(hintWrong, 0);
  // The loop does not reach the top of the taller gunship sheet, so equal counts are what rules
  // out extra marks there.
  EXPECT_EQ(Opaque(hint), Opaque(heliHint));
}

TEST(AircraftFleet, WheelsAndWeapons) {
  const auto cNear = C::Wheel(false), cFar = C::Wheel(true), gNear = G::Wheel(false), gFar = G::Wheel(true);
  // The topmost pixel of the tyre is already ink, and moving ink toward ink changes nothing, so it
  // must be the exact colour even on the dimmed far wheel.
  EXPECT_EQ(At(cFar, 88, 44, 87), PixelLandscape::Hex(C::Ink));
  EXPECT_EQ(At(gFar, 96, 48, 95), PixelLandscape::Hex(G::Ink));
  EXPECT_EQ(At(gNear, 96, 0, 0).a, 0);
  EXPECT_EQ(At(cNear, 88, 0, 0).a, 0);
  int mismatch = 0;
  // The far wheel is the near one moved 35 percent toward ink. Clear pixels are handled apart:
  // they must stay clear, or the dimming would paint a square around the wheel.
  for (size_t i = 0; i < gNear.size(); ++i) mismatch += gNear[i].a == 0 ? gFar[i].a != 0 : !(gFar[i] == VeduvezMoveToward(gNear[i], G::Ink, 0.35f));
  EXPECT_EQ(mismatch, 0);
  // The hover ship and the jet dim their far wheels by 40 percent, each toward its own ink, so the
  // ink is part of the table.
  struct Tint {
    std::vector<Pixel> near, far;
    uint32_t ink;
  } tints[] = {{S::Wheel(false), S::Wheel(true), S::Ink}, {J::Wheel(false), J::Wheel(true), J::Ink}};
  for (const Tint& t : tints) {
    ASSERT_EQ(t.near.size(), 64u * 64u);
    int m = 0;
    for (size_t i = 0; i < t.near.size(); ++i)
      m += t.near[i].a == 0 ? t.far[i].a != 0 : !(t.far[i] == VeduvezMoveToward(t.near[i], t.ink, 0.4f));
    EXPECT_EQ(m, 0);
  }
  // The jet's nozzles: rings every 3 units from 3 above the bottom.
  VeduvezVehicleCanvas nozzle = J::NewCanvas();
  // Drawn alone on an empty canvas, so the box found below belongs to the nozzle and not to the
  // hull around it.
  J::Nozzle(nozzle, 22, 68, 12);
  const auto box = PixelLandscape::FindOpaqueBox(nozzle.Pixels(), J::Width, J::Height);
  // With its middle at 68 and a half height of 12, the nozzle spans design rows 56 to 80, which
  // are pixel rows 224 to 319. The upper bound names the last painted row, hence the minus one.
  EXPECT_EQ(box.yMin, 4 * 56);
  EXPECT_EQ(box.yMax, 4 * 80 - 1);
  // Seven rings, from 59 to 77, each read at the pixel where its design unit starts; the first is
  // row 4 * 59 = 236.
  for (int ring = 59; ring <= 77; ring += 3) EXPECT_EQ(nozzle.Get(4 * 27, 4 * ring), PixelLandscape::Hex(J::Ink)) << ring;
  // The hover ship's core leaves the hull beyond its rim and glows at its centre.
  const auto hover = S::PaintLayer(L::Chassis);
  EXPECT_EQ(At(hover, 1088, 384, 292), PixelLandscape::Hex(S::EnergyLight));
  // Each weapon lies about its pivot and reaches its muzzle.
  struct Weapon {
    const char* name;
    std::vector<Pixel> sheet;
    int width;
    engine::Vec2 pivot, muzzle;
  } weapons[] = {{"pods", C::PaintWeapon(), 960, C::WeaponPivot, C::PodMuzzle(0)},
                 {"cannon", G::PaintWeapon(true), 1280, G::WeaponPivot(true), G::WeaponMuzzle(true, 0)},
                 {"autocannon", G::PaintWeapon(false), 1280, G::WeaponPivot(false), G::WeaponMuzzle(false, 0)},
                 {"hover pods", S::PaintWeapon(), 1088, S::WeaponPivot, S::PodMuzzle(0)},
                 {"jet pods", J::PaintWeapon(), 1296, J::WeaponPivot, J::PodMuzzle(0)}};
  // Two pixels before the muzzle must be painted and two pixels after it clear, which puts the
  // named point at the very tip. For the gunship's lower barrel at (1248, 124) that means columns
  // 1246 and 1250.
  for (const Weapon& w : weapons) {
    EXPECT_NE(At(w.sheet, w.width, static_cast<int>(w.pivot.x), static_cast<int>(w.pivot.y)).a, 0) << w.name;
    EXPECT_NE(At(w.sheet, w.width, static_cast<int>(w.muzzle.x) - 2, static_cast<int>(w.muzzle.y)).a, 0) << w.name;
    EXPECT_EQ(At(w.sheet, w.width, static_cast<int>(w.muzzle.x) + 2, static_cast<int>(w.muzzle.y)).a, 0) << w.name;
  }
}

TEST(AircraftFleetGolden, EverySheetMatchesItsReviewedHash) {
  std::map<std::string, uint64_t> hashes;
  // Collects one aircraft's pictures, hashes them and writes them as one contact sheet. The hash
  // map is captured by reference, so all four calls below fill the same map.
  auto sheets = [&](const char* id, int w, int h, int wheel, auto layer, std::vector<Picture> extra, std::vector<Pixel> preview) {
    std::vector<Picture> pictures = {{"preview", std::move(preview), w, h}};
    for (int l = 0; l < L::LayerCount; ++l) {
      const bool isWheel = l == L::Wheel || l == L::FarWheel;
      pictures.push_back({L::LayerName(l), layer(static_cast<L::Layer>(l)), isWheel ? wheel : w, isWheel ? wheel : h});
    }
    for (Picture& p : extra) pictures.push_back(std::move(p));
    // Runs after the extras have been moved in, so they are hashed too. The id in front keeps
    // names such as preview apart, which would otherwise overwrite each other from one aircraft to
    // the next.
    for (const Picture& p : pictures) hashes[std::string(id) + "." + p.name] = testsupport::PixelHash(p.pixels);
    vehicletest::WriteContactSheet(std::string("../art_aircraft/") + id + ".png", pictures, 3);
  };
  // Only this aircraft lists rotor pictures, since it repaints the helicopter's blades, hub and
  // discs in its own colours.
  sheets("combat_helicopter_vehicle", 960, 448, 88, C::PaintLayer,
         {{"glass", C::PaintGlass(), 204, 80},
          {"weapon", C::PaintWeapon(), 960, 448},
          {"blade", C::PaintBlade(false), 800, 16},
          {"blade_droop", C::PaintBlade(true), 800, 16},
          {"hub", C::PaintHub(), 16, 16},
          {"tail_blades", C::PaintTailBlades(), 112, 112},
          {"disc", C::PaintDisc(20, 200), 800, 20},
          {"tail_disc", C::PaintTailDisc(140), 112, 112}},
         C::Paint());
  // Both weapons are listed because the gunship picks its sheet by a flag: true paints the cannon,
  // false the autocannon.
  sheets("gunship_vehicle", 1280, 560, 96, G::PaintLayer,
         {{"glass", G::PaintGlass(), 204, 80}, {"cannon", G::PaintWeapon(true), 1280, 560}, {"autocannon", G::PaintWeapon(false), 1280, 560}},
         G::Paint());
  sheets("hover_ship_vehicle", 1088, 512, 64, S::PaintLayer,
         {{"glass", S::PaintGlass(), 204, 80}, {"weapon", S::PaintWeapon(), 1088, 512}}, S::Paint());
  sheets("jet_fighter_vehicle", 1296, 560, 64, J::PaintLayer,
         {{"glass", J::PaintGlass(), 204, 80}, {"weapon", J::PaintWeapon(), 1296, 560}}, J::Paint());
  // Compared once, after the last aircraft, because the stored list covers the whole fleet.
  testsupport::ExpectGolden("art_aircraft/fleet.txt", hashes);
}

}  // namespace
