#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "art/weapons/VeduvezArtShapes.h"
#include "art/weapons/VeduvezC4Art.h"
#include "art/weapons/VeduvezCakeArt.h"
#include "art/weapons/VeduvezGatlingArt.h"
#include "art/weapons/VeduvezGunArt.h"
#include "art/weapons/VeduvezPistolArt.h"
#include "art/weapons/VeduvezRevivalSyringeArt.h"
#include "art/weapons/VeduvezTurretArt.h"
#include "art/weapons/VeduvezWarBeaconArt.h"
#include "art/weapons/VeduvezWeaponArt.h"

namespace {

constexpr int64_t Clear = -1;
Pixel C(uint32_t rgb) { return PixelLandscape::Hex(rgb); }

/// A painter's fresh drawing, painted once per id for the whole test program.
const std::vector<Pixel>& Drawing(const std::string& id) {
  static std::map<std::string, std::vector<Pixel>> cache;
  auto it = cache.find(id);
  if (it == cache.end()) it = cache.emplace(id, VeduvezWeaponArt::For(id)->Paint()).first;
  return it->second;
}
Pixel At(const std::string& id, int x, int y) {
  return Drawing(id)[static_cast<size_t>(y) * VeduvezWeaponArt::For(id)->Width + x];
}

struct Probe {
  const char* id;
  int x, y;
  int64_t rgb;  ///< 0xRRGGBB, or Clear for a transparent pixel
};

// The pixels the drawings promise their readers: points that must stay on (or just off) the drawing,
// holes, cut corners and the colours the layers end in.
TEST(WeaponArtPixels, PromisedPixels) {
  using Pistol = VeduvezPistolArt;
  using Syringe = VeduvezRevivalSyringeArt;
  using Beacon = VeduvezWarBeaconArt;
  const Probe probes[] = {
      {"pistol", 72, 45, Clear},  // muzzle point just beyond the muzzle cap
      {"pistol", 12, 16, Pistol::BrassDeep}, {"pistol", 17, 16, Pistol::BrassDeep}, {"pistol", 18, 16, Pistol::BrassLight},
      {"pistol", 20, 16, Pistol::BrassLight},
      {"c4", 32, 13, VeduvezC4Art::Ink},       // the grip pixel on the stem of the 4
      {"c4", 32, 30, VeduvezC4Art::TealDeep},  // the display under the status light
      {"c4", 32, 31, VeduvezC4Art::TealDeep},
      {"revival_syringe", 68, 16, Syringe::Sun}, {"revival_syringe", 69, 16, Clear}, {"revival_syringe", 68, 15, Clear},
      {"revival_syringe", 24, 16, Syringe::Green}, {"revival_syringe", 11, 5, Clear}, {"revival_syringe", 15, 26, Clear},
      {"war_beacon", 48, 139, Beacon::SteelPale}, {"war_beacon", 23, 97, Beacon::Gold}, {"war_beacon", 4, 4, Clear},
      {"war_beacon", 91, 4, Clear},
      {"nuclear_bomb", 139, 40, VeduvezArtPalette::Ink}, {"nuclear_bomb", 140, 40, Clear}, {"nuclear_bomb", 139, 33, Clear},
      {"nuclear_bomb", 34, 12, Clear}, {"nuclear_bomb", 48, 12, VeduvezArtPalette::Ink},
      {"nuclear_bomb", 81, 40, VeduvezArtPalette::Ink}, {"nuclear_bomb", 89, 40, VeduvezArtPalette::Ink},
      {"nuclear_bomb", 81, 30, VeduvezArtPalette::Ink}, {"nuclear_bomb", 81, 48, 0xFFE5A0},
      {"nuclear_bomb", 126, 40, VeduvezArtPalette::GoldShade}, {"nuclear_bomb", 127, 40, 0xF3CE75},
      {"fragmentation_grenade", 15, 70, Clear}, {"flash_grenade", 15, 72, Clear}, {"smoke_grenade", 15, 80, Clear},
      {"incendiary_bottle", 33, 74, Clear},
      {"fragmentation_grenade", 32, 44, VeduvezArtPalette::Teal}, {"flash_grenade", 31, 44, 0xD0DFCF},
      {"smoke_grenade", 32, 48, VeduvezArtPalette::GoldLight}, {"incendiary_bottle", 28, 43, VeduvezArtPalette::Sun},
      {"firework", 25, 99, VeduvezArtPalette::Ink}, {"firework", 26, 99, VeduvezArtPalette::Ink},
      {"firework", 24, 99, Clear}, {"firework", 27, 99, Clear},
      {"cake", 47, 14, VeduvezCakeArt::Ink}, {"cake", 47, 15, VeduvezCakeArt::Cream},
      {"cake", 47, 18, VeduvezCakeArt::CreamLight}, {"cake", 47, 19, VeduvezCakeArt::Sponge},
      {"cake", 47, 27, VeduvezCakeArt::BerryShade}, {"cake", 47, 28, VeduvezCakeArt::BerryShade},
      {"cake", 47, 29, VeduvezCakeArt::BerryLight}, {"cake", 47, 30, VeduvezCakeArt::Cream},
      {"cake", 47, 34, VeduvezCakeArt::CreamLight}, {"cake", 47, 35, VeduvezCakeArt::Sponge},
      {"cake", 49, 73, VeduvezCakeArt::TealDeep}, {"cake", 50, 73, VeduvezCakeArt::TealDeep},
      {"machine_gun", 124, 43, Clear}, {"machine_gun", 123, 43, 0x101821},
      {"shotgun", 172, 39, Clear}, {"shotgun", 171, 39, VeduvezArtPalette::SteelDeep},
      {"automatic_rifle", 156, 43, Clear}, {"automatic_rifle", 155, 43, VeduvezArtPalette::SteelDeep},
      {"automatic_rifle", 80, 7, Clear}, {"automatic_rifle", 81, 7, VeduvezArtPalette::Ink},
      {"automatic_rifle", 75, 20, VeduvezArtPalette::Ink}, {"automatic_rifle", 77, 15, VeduvezArtPalette::Ink},
      {"automatic_rifle", 77, 14, VeduvezArtPalette::Ink},
      {"grenade_launcher", 43, 50, VeduvezArtPalette::Ink}, {"grenade_launcher", 35, 9, VeduvezArtPalette::Ink},
      {"rocket_launcher", 4, 31, VeduvezArtPalette::Ink}, {"rocket_launcher", 4, 64, VeduvezArtPalette::Ink},
      {"rocket_launcher", 4, 30, Clear}, {"rocket_launcher", 4, 65, Clear},
      {"laser_gun", 56, 46, 0xF2FFF1}, {"laser_gun", 123, 45, 0xF2FFF1},
      {"laser_gun", 51, 61, 0xF2FFF1}, {"prototype_gun", 60, 73, 0xF2FFF1},
      {"prototype_gun", 68, 47, 0xF2FFF1}, {"prototype_gun", 123, 47, 0xF2FFF1},
  };
  for (const Probe& probe : probes) {
    const Pixel got = At(probe.id, probe.x, probe.y);
    if (probe.rgb == Clear) {
      EXPECT_EQ(got.a, 0) << probe.id << " (" << probe.x << ", " << probe.y << ")";
    } else {
      EXPECT_EQ(got, C(static_cast<uint32_t>(probe.rgb))) << probe.id << " (" << probe.x << ", " << probe.y << ")";
    }
  }
}

// Whole rows and columns the Parts give: the turret's cut line, the shotgun's stock columns,
// the sniper's stock wedge, the revolver's grip row and panel, the grenades' rows.
TEST(WeaponArtPixels, RowsAndColumns) {
  auto opaqueRun = [](const std::string& id, bool column, int at) {
    std::vector<int> on;
    const auto* art = VeduvezWeaponArt::For(id);
    const int n = column ? art->Height : art->Width;
    for (int k = 0; k < n; ++k)
      if ((column ? At(id, at, k) : At(id, k, at)).a) on.push_back(k);
    return on.empty() ? std::pair{-1, -1} : std::pair{on.front(), on.back()};
  };
  auto contiguous = [&](const std::string& id, bool column, int at) {
    const auto [lo, hi] = opaqueRun(id, column, at);
    for (int k = lo; k <= hi && lo >= 0; ++k)
      if ((column ? At(id, at, k) : At(id, k, at)).a == 0) return false;
    return true;
  };
  // Turret row 60, the cut between head and pedestal: Ink from x 28 to 83, clear elsewhere.
  for (int x = 0; x < VeduvezTurretArt::Width; ++x) {
    if (x >= 28 && x <= 83) {
      EXPECT_EQ(At("turret", x, VeduvezTurretArt::CutRow), C(VeduvezTurretArt::Ink)) << x;
    } else {
      EXPECT_EQ(At("turret", x, VeduvezTurretArt::CutRow).a, 0) << x;
    }
  }
  // The turret's two feet are the same plate where the cross bar does not cover them.
  for (int y = 6; y <= 12; ++y)
    for (int x = 0; x < 34; ++x) EXPECT_EQ(At("turret", 4 + x, y), At("turret", 78 + x, y)) << x << "," << y;
  struct Run {
    const char* id;
    bool column;
    int at, lo, hi;
  };
  for (const Run& r : {Run{"shotgun", true, 9, 9, 35}, {"shotgun", true, 40, 20, 38}, {"shotgun", true, 50, 24, 40},
                       {"sniper_rifle", true, 45, 34, 46}, {"revolver", false, 15, 7, 27}}) {
    EXPECT_EQ(opaqueRun(r.id, r.column, r.at), std::pair(r.lo, r.hi)) << r.id << " " << r.at;
    EXPECT_TRUE(contiguous(r.id, r.column, r.at)) << r.id << " " << r.at;
  }
  EXPECT_EQ(opaqueRun("sniper_rifle", true, 30).first, 31);
  // The revolver's gold panel shows on rows 10..33 only.
  auto hasGold = [](int y) {
    for (int x = 0; x < 40; ++x)
      if (At("revolver", x, y) == C(VeduvezArtPalette::GoldShade)) return true;
    return false;
  };
  EXPECT_FALSE(hasGold(9));
  EXPECT_TRUE(hasGold(10));
  EXPECT_TRUE(hasGold(33));
  EXPECT_FALSE(hasGold(34));
  // The last columns of the muzzles.
  EXPECT_EQ(opaqueRun("shotgun", false, 39).second, 171);
  EXPECT_EQ(opaqueRun("short_shotgun", false, 45).second, 107);
  EXPECT_EQ(opaqueRun("revolver", false, 47).second, 83);
  // The flamethrower's grip grooves fall on rows divisible by 4 (row 36 has one, row 37 none); the water
  // gun's coral insert stops at row 30.
  EXPECT_EQ(At("flamethrower", 49 + 3, 36), C(VeduvezArtPalette::Ink));
  EXPECT_EQ(At("flamethrower", 49 + 3, 37), C(VeduvezArtPalette::TealDeep));
  EXPECT_EQ(At("water_gun", 17 + 5, 30), C(VeduvezArtPalette::CoralDeep));
  EXPECT_NE(At("water_gun", 17 + 5, 31), C(VeduvezArtPalette::CoralDeep));
  EXPECT_NE(At("water_gun", 17 + 6, 31), C(VeduvezArtPalette::Coral));
  // The warning triangles are symmetric with a single Ink apex.
  struct Triangle {
    const char* id;
    int axis, apexY, baseY;
  };
  for (const Triangle& t : {Triangle{"sticky_bomb", 39, 39, 32}, {"landmine", 43, 22, 17}, {"directional_bomb", 46, 33, 25}}) {
    EXPECT_EQ(At(t.id, t.axis, t.apexY), C(VeduvezArtPalette::Ink)) << t.id;
    EXPECT_NE(At(t.id, t.axis - 1, t.apexY), C(VeduvezArtPalette::Ink)) << t.id;
    EXPECT_NE(At(t.id, t.axis + 1, t.apexY), C(VeduvezArtPalette::Ink)) << t.id;
    for (int y = t.baseY; y < t.apexY; ++y)
      for (int d = 1; d <= t.apexY - y; ++d) EXPECT_EQ(At(t.id, t.axis - d, y), At(t.id, t.axis + d, y)) << t.id << y;
  }
}

TEST(WeaponArtPixels, PistolContract) {
  using A = VeduvezPistolArt;
  const auto p = A::Paint();
  ASSERT_EQ(p.size(), 4560u);
  EXPECT_EQ(p[45 * A::Width + 44].a, 255);  // the breech and the grip lie on the drawing
  EXPECT_EQ(p[27 * A::Width + 23].a, 255);
  EXPECT_EQ(A::Size(), engine::Vec2(68.0f / 48 * 0.8f, 52.0f / 48 * 0.8f));
  // Each call paints a new array; changing one leaves the next call alone.
  auto first = A::Paint();
  first[0] = C(0xFFFFFF);
  EXPECT_EQ(A::Paint(), p);
  EXPECT_EQ(A::Shapes.size(), 28u);
  EXPECT_EQ(A::Shapes[9], (VeduvezIntRect{6, 7, 19, 4}));
  EXPECT_EQ(A::Shapes[16], (VeduvezIntRect{13, 35, 19, 4}));
  const VeduvezItemSprite* c = VeduvezWeaponArt::For("pistol");
  EXPECT_EQ(c->MuzzlePixel, engine::Vec2(72, 45));
  EXPECT_EQ(c->BalancePixel, engine::Vec2(35, 36));
  EXPECT_FALSE(c->SupportGripPixel.has_value());
  EXPECT_EQ(c->Shapes.size(), 28u);
  EXPECT_FLOAT_EQ(c->WorldScale, 0.8f);
  EXPECT_FALSE(VeduvezWeaponArt::For("sniper_rifle")->MuzzlePixel.has_value());
  EXPECT_EQ(VeduvezWeaponArt::For("gatling_gun")->Shapes.size(), 10u);
  EXPECT_EQ(VeduvezWeaponArt::For("machine_gun")->Shapes.size(), 19u);
  EXPECT_EQ(VeduvezWeaponArt::For("shotgun")->Shapes.size(), 30u);
  EXPECT_EQ(VeduvezWeaponArt::For("automatic_rifle")->Shapes.size(), 21u);
  EXPECT_FALSE(VeduvezWeaponArt::For("machine_gun")->BalancePixel.has_value());
}

TEST(WeaponArtPixels, OvalRows) {
  PixelObjectPainter p(88, 48);
  VeduvezArtShapes::Oval(p, 4, 6, 80, 22, 0x123456);
  const int insets[] = {28, 19, 14, 10, 7, 5, 3, 2, 1, 0, 0};
  for (int i = 0; i < 22; ++i) {
    const int inset = insets[i < 11 ? i : 21 - i];
    const int y = 6 + i;
    EXPECT_EQ(p.Pixels[y * 88 + 4 + inset - 1].a, 0) << i;
    EXPECT_EQ(p.Pixels[y * 88 + 4 + inset].a, 255) << i;
    EXPECT_EQ(p.Pixels[y * 88 + 83 - inset].a, 255) << i;
    EXPECT_EQ(p.Pixels[y * 88 + 84 - inset].a, 0) << i;
  }
}

TEST(WeaponArtPixels, MachineGunOutlineFill) {
  using G = VeduvezGunArt;
  // The Rubber grip panel's vertices span rows 10..30; only centres inside count, so row 30 is not filled.
  G::Canvas panel;
  panel.Poly(G::Rubber, {46, 30, 56, 29, 51, 10, 42, 10});
  auto rubberOnRow = [&](int y) {
    for (int x = 40; x < 60; ++x)
      if (panel.Pixels[y * G::Width + x] == C(G::Rubber)) return true;
    return false;
  };
  EXPECT_FALSE(rubberOnRow(9));
  EXPECT_TRUE(rubberOnRow(10));
  EXPECT_TRUE(rubberOnRow(29));
  EXPECT_FALSE(rubberOnRow(30));
  EXPECT_EQ(G::Pivot(), engine::Vec2(64, 32));
  EXPECT_EQ(G::LocalPoint({64, 32}), engine::Vec2(0, 0));
  EXPECT_EQ(G::LocalPoint({128, 32}), engine::Vec2(1, 0));
  // A hand-made outline: a square of side 4 fills exactly 16 pixels; a triangle only the centres inside it.
  G::Canvas c;
  c.Poly(0xFFFFFF, {10, 10, 14, 10, 14, 14, 10, 14});
  int n = 0;
  for (const Pixel& q : c.Pixels) n += q.a ? 1 : 0;
  EXPECT_EQ(n, 16);
  G::Canvas t;
  t.Poly(0xFFFFFF, {0, 0, 4, 0, 0, 4});
  n = 0;
  for (const Pixel& q : t.Pixels) n += q.a ? 1 : 0;
  EXPECT_EQ(n, 6);  // 3 + 2 + 1 centres below the diagonal
  G::Canvas edge;
  edge.Poly(0xFFFFFF, {-5, -5, 200, -5, 200, 100});  // past the canvas: clipped, never out of bounds
  EXPECT_EQ(edge.Pixels[127].a, 255);
  EXPECT_EQ(edge.Pixels[0].a, 0);
}

TEST(WeaponArtPixels, GatlingRotorFrames) {
  using G = VeduvezGatlingArt;
  const auto still = G::Paint(0);
  EXPECT_EQ(still, G::Paint());
  // Front barrels at phase 0: rows 63, 72 and 54 with Light glints; far barrels (rows 72 and 54 at j 2, 4)
  // lie behind them.
  EXPECT_EQ(still[(63 + 1) * G::Width + 150], C(G::Light));
  EXPECT_EQ(still[(72 + 1) * G::Width + 150], C(G::Light));
  EXPECT_EQ(still[(54 + 1) * G::Width + 150], C(G::Light));
  for (int d = 0; d < G::RotorFrames; ++d) {
    const auto frame = G::Paint(G::FramePhase(d));
    const auto box = PixelLandscape::FindOpaqueBox(frame, G::Width, G::Height);
    EXPECT_EQ((VeduvezIntRect{box.xMin, box.yMin, box.xMax - box.xMin + 1, box.yMax - box.yMin + 1}), G::VisibleRect) << d;
    for (int y = 0; y < G::Height; ++y)
      for (int x = 0; x < G::Width; ++x)
        if (x < 116 || x > 215) {
          ASSERT_EQ(frame[y * G::Width + x], still[y * G::Width + x]) << d << " " << x << "," << y;
        }
    if (d > 0) {
      EXPECT_NE(frame, still) << d;
    }
  }
  EXPECT_FLOAT_EQ(G::FramePhase(11), 11 * engine::kPi / 36);
  // Halves round to even: 62.5 gives 62 and 63.5 gives 64.
  EXPECT_EQ(static_cast<int>(std::nearbyint(62.5f)), 62);
  EXPECT_EQ(G::Paint(NAN), still);  // a bad phase paints the still gun
}

}  // namespace
