/*
 * Checks the rules for weapon settings on plain values, with no world or saved library. Settings
 * start from a template's defaults, may get custom anchors, and are turned into canvas points, a
 * world size and a firing profile. An empty picture size selects the template's own art
 * throughout. Most calls return a value or an error text, and the tests compare the exact text the
 * player sees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workshop/VeduvezWorkshopWeapon.h"

namespace {

using Weapon = VeduvezWorkshopWeapon;
using Settings = VeduvezWorkshopWeaponSettings;

// The first two rows sit exactly on the limits, which are therefore inclusive: size 0.5 to 2,
// damage 1 to 300, rate 0.5 to 20.
TEST(WorkshopWeapon, ValidationTableOfValuesAndAnchors) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const char* kValues = "武器模板或参数无效。";
  const char* kAnchors = "武器定位点必须位于图片范围内。";
  struct Case { Settings s; const char* error; };
  // Changes a default settings object, which is valid by itself, so a refused row fails because of
  // its own change alone.
  const auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  // NaN makes every ordered comparison false, so a check for "too small or too large" alone would
  // let it through. Template ids are case-sensitive. The last two rows share one bad support
  // point, which counts only while CustomAnchors is on.
  const Case cases[] = {
      {with([](Settings& s) { s.Size = 0.5f; s.Damage = 1; s.Rate = 0.5f; }), ""},
      {with([](Settings& s) { s.Size = 2; s.Damage = 300; s.Rate = 20; }), ""},
      {with([](Settings& s) { s.Size = 0.49f; }), kValues},
      {with([](Settings& s) { s.Damage = 300.5f; }), kValues},
      {with([nan](Settings& s) { s.Rate = nan; }), kValues},
      {with([inf](Settings& s) { s.Size = inf; }), kValues},
      {with([](Settings& s) { s.TemplateId = "Pistol"; }), kValues},
      {with([](Settings& s) { s.TemplateId = "laser_gun"; }), kValues},
      {with([](Settings& s) { s.CustomAnchors = true; s.SupportUV = {1.2f, 0.5f}; }), kAnchors},
      {with([](Settings& s) { s.SupportUV = {1.2f, 0.5f}; }), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Weapon::Validate(&c.s).Error, c.error) << c.s.TemplateId << " " << c.s.Size;
  // Null settings are refused with the same message as bad values.
  EXPECT_EQ(Weapon::Validate(nullptr).Error, kValues);
}

TEST(WorkshopWeapon, DefaultsAndArtworkComeFromTheTemplates) {
  auto shotgun = Weapon::Defaults("shotgun");
  ASSERT_TRUE(shotgun.Ok()) << shotgun.Error;
  EXPECT_FLOAT_EQ(shotgun.Value->Damage, 22);
  EXPECT_FLOAT_EQ(shotgun.Value->Rate, 1.25f);
  EXPECT_FLOAT_EQ(Weapon::Defaults("sniper_rifle").Value->Damage, 145);
  EXPECT_EQ(Weapon::Defaults("laser_gun").Error, "武器模板不受支持。");
  auto art = Weapon::Artwork("sniper_rifle", nullptr);
  ASSERT_TRUE(art.Ok()) << art.Error;
  EXPECT_EQ(art.Value->Width, 208);
  EXPECT_EQ(art.Value->Height, 80);
  // Four pixels with alpha 0: the picture has a size but nothing visible, so it is refused as
  // artwork.
  VeduvezWorkshopPicture blank{"", 2, 2, std::vector<Pixel>(4, Pixel(1, 1, 1, 0))};
  EXPECT_EQ(Weapon::Artwork("pistol", &blank).Error, "图片缩小后没有可见内容，请选择轮廓更清晰的图片。");
}

}  // namespace

namespace {

TEST(WorkshopWeapon, PointsAnchorsSizesAndProfileFollowThePicture) {
  const Weapon::PictureSize picture{136, 104}, none{};
  // The pistol's art starts at (4, 4), which lands on the picture's corner. From there the scale
  // is 2: (72 - 4) x 2 = 136 and (30 - 4) x 2 = 52.
  EXPECT_EQ(Weapon::MapPoint("pistol", {72, 30}, picture), engine::Vec2(136, 52));
  EXPECT_EQ(Weapon::MapPoint("pistol", {4, 4}, picture), engine::Vec2(0, 0));
  EXPECT_EQ(Weapon::MapPoint("pistol", {72, 30}, none), engine::Vec2(72, 30));
  EXPECT_EQ(*Weapon::CanvasSize("shotgun", none).Value, engine::Vec2(176, 56));
  EXPECT_EQ(Weapon::CanvasSize("laser_gun", none).Error, "武器模板不受支持。");

  // The pistol has no support grip: a point a fifth of the canvas in front of the grip, inside the canvas.
  Settings pistol = *Weapon::Defaults("pistol").Value;
  auto anchors = Weapon::AnchorPoints(pistol, none);
  ASSERT_TRUE(anchors.Ok()) << anchors.Error;
  EXPECT_FALSE(anchors.Value->SupportEnabled);
  // A fifth of the 76 wide canvas is 15.2, added to the grip's x and capped at the canvas edge.
  EXPECT_FLOAT_EQ(anchors.Value->Support.x, std::min(76.0f, anchors.Value->Grip.x + 0.2f * 76));
  EXPECT_TRUE(Weapon::AnchorPoints(*Weapon::Defaults("shotgun").Value, none).Value->SupportEnabled);
  ASSERT_TRUE(Weapon::InitializeAnchors(pistol, none).Ok());
  EXPECT_TRUE(pistol.CustomAnchors);
  Settings moved = pistol;
  moved.GripUV = {0.5f, 0.5f};
  Settings again = moved;
  // Anchors that are already custom are left alone, so a second call does not undo a grip the
  // player has moved.
  ASSERT_TRUE(Weapon::InitializeAnchors(again, none).Ok());
  EXPECT_EQ(again.GripUV, moved.GripUV);

  // Without a picture the box of the template; a picture twice as wide as the box fills its width.
  Settings rifle = *Weapon::Defaults("automatic_rifle").Value;
  const engine::Vec2 box = Weapon::WorldSize(rifle, none);
  // The picture gets twice the box's width-to-height ratio, so the width limits the fit and half
  // the height is used. Rounding to whole pixels shifts the ratio slightly, hence the wider
  // tolerance for y.
  const auto wide = Weapon::PictureSize{static_cast<int>(std::lround(200 * box.x / box.y * 2)), 200};
  const engine::Vec2 fitted = Weapon::WorldSize(rifle, wide);
  EXPECT_NEAR(fitted.x, box.x, 1e-3f);
  EXPECT_NEAR(fitted.y, box.y / 2, 2e-3f);
  rifle.Size = 2;
  EXPECT_NEAR(Weapon::WorldSize(rifle, none).x, 2 * box.x, 1e-4f);

  Settings gun = *Weapon::Defaults("revolver").Value;
  gun.Damage = 99;
  gun.Rate = 3;
  auto profile = Weapon::Profile(gun, none);
  ASSERT_TRUE(profile.Ok()) << profile.Error;
  const auto base = *VeduvezRangedWeaponProfile::For("revolver");
  EXPECT_FLOAT_EQ(profile.Value->Round.RoundDamage, 99);
  EXPECT_FLOAT_EQ(profile.Value->Round.RoundsPerSecond, 3);
  // Without custom anchors the muzzle and breech are exactly the template's; only damage and rate
  // differ.
  EXPECT_EQ(profile.Value->Muzzle, base.Muzzle);
  EXPECT_EQ(profile.Value->Breech, base.Breech);
  ASSERT_EQ(profile.Value->Shapes.size(), base.Shapes.size());
  gun.CustomAnchors = true;
  gun.MuzzleUV = {1, 0.5f};
  auto custom = Weapon::Profile(gun, none);
  // The muzzle at (1, 0.5) lies on the right edge of the canvas, halfway down. The breech moves
  // along with it and keeps its distance from the template.
  EXPECT_EQ(custom.Value->Muzzle, engine::Vec2(88, 32));
  EXPECT_EQ(custom.Value->Breech - custom.Value->Muzzle, base.Breech - base.Muzzle);
  gun.Damage = 500;
  // Profile validates the settings itself: damage 500 is above the limit of 300 and no profile is
  // made.
  EXPECT_EQ(Weapon::Profile(gun, none).Error, "武器模板或参数无效。");
}

}  // namespace
