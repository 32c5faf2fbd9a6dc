#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "workshop/VeduvezWorkshopWeapon.h"

namespace {

using Weapon = VeduvezWorkshopWeapon;
using Settings = VeduvezWorkshopWeaponSettings;

TEST(WorkshopWeapon, ValidationTableOfValuesAndAnchors) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const char* kValues = "武器模板或参数无效。";
  const char* kAnchors = "武器定位点必须位于图片范围内。";
  struct Case { Settings s; const char* error; };
  const auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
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
  VeduvezWorkshopPicture blank{"", 2, 2, std::vector<Pixel>(4, Pixel(1, 1, 1, 0))};
  EXPECT_EQ(Weapon::Artwork("pistol", &blank).Error, "图片缩小后没有可见内容，请选择轮廓更清晰的图片。");
}

}  // namespace
