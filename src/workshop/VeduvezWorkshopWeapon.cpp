#include "workshop/VeduvezWorkshopWeapon.h"

#include <algorithm>
#include <cmath>

#include "world/VeduvezObjectCatalog.h"

const std::vector<VeduvezWorkshopWeapon::TemplateInfo>& VeduvezWorkshopWeapon::Templates() {
  static const std::vector<TemplateInfo> templates = {
      {"pistol", 76, 60, 4, 4, 68, 52, 38, 4, 1, false},
      {"revolver", 88, 64, 4, 4, 80, 56, 72, 2.4f, 1, false},
      {"machine_gun", 128, 64, 4, 2, 120, 60, 46, 12.5f, 1, true},
      {"automatic_rifle", 160, 64, 4, 4, 152, 56, 58, 8.5f, 1, true},
      {"shotgun", 176, 56, 4, 8, 168, 40, 22, 1.25f, 8, true},
      {"short_shotgun", 112, 64, 4, 8, 104, 48, 20, 1.6f, 10, true},
      {"sniper_rifle", 208, 80, 4, 8, 200, 64, 145, 0.8f, 1, true},
  };
  return templates;
}

const VeduvezWorkshopWeapon::TemplateInfo* VeduvezWorkshopWeapon::Find(const std::string& id) {
  for (const auto& t : Templates())
    if (t.Id == id) return &t;
  return nullptr;
}

bool VeduvezWorkshopWeapon::InRange(float value, float minimum, float maximum) {
  return std::isfinite(value) && value >= minimum && value <= maximum;
}

bool VeduvezWorkshopWeapon::ValidUV(engine::Vec2 p) {
  return InRange(p.x, 0, 1) && InRange(p.y, 0, 1);
}

VeduvezWorkshopStatus VeduvezWorkshopWeapon::Validate(const VeduvezWorkshopWeaponSettings* s) {
  if (!s || !Find(s->TemplateId) || !InRange(s->Size, MinSize, MaxSize) || !InRange(s->Damage, MinDamage, MaxDamage) ||
      !InRange(s->Rate, MinRate, MaxRate))
    return VeduvezWorkshopStatus::Fail("武器模板或参数无效。");
  if (s->CustomAnchors && (!ValidUV(s->MuzzleUV) || !ValidUV(s->GripUV) || !ValidUV(s->SupportUV)))
    return VeduvezWorkshopStatus::Fail("武器定位点必须位于图片范围内。");
  return {};
}

VeduvezWorkshopResult<VeduvezWorkshopWeaponSettings> VeduvezWorkshopWeapon::Defaults(const std::string& id) {
  using R = VeduvezWorkshopResult<VeduvezWorkshopWeaponSettings>;
  const TemplateInfo* t = Find(id);
  if (!t) return R::Fail("武器模板不受支持。");
  if (VeduvezObjectCatalog::IndexOf(id) < 0) return R::Fail("武器模板无法读取。");
  VeduvezWorkshopWeaponSettings s;
  s.TemplateId = id;
  s.Damage = t->Damage;
  s.Rate = t->Rate;
  return R::Success(s);
}

VeduvezWorkshopResult<VeduvezWorkshopPicture> VeduvezWorkshopWeapon::Artwork(const std::string& id,
                                                                             const VeduvezWorkshopPicture* source) {
  using R = VeduvezWorkshopResult<VeduvezWorkshopPicture>;
  if (source) {
    if (!source->Valid() || std::none_of(source->Pixels.begin(), source->Pixels.end(), [](Pixel p) { return p.a > 0; }))
      return R::Fail("图片缩小后没有可见内容，请选择轮廓更清晰的图片。");
    VeduvezWorkshopPicture copy = *source;
    copy.Name = "Veduvez Weapon Preview";
    return R::Success(std::move(copy));
  }
  if (!Find(id)) return R::Fail("武器模板不受支持。");
  const int index = VeduvezObjectCatalog::IndexOf(id);
  if (index < 0) return R::Fail("武器模板无法读取。");
  VeduvezWorkshopPicture art;
  art.Name = "Veduvez Weapon Template";
  art.Pixels = VeduvezObjectCatalog::Paint(index, art.Width, art.Height);
  if (!art.Valid()) return R::Fail("武器模板无法读取。");
  return R::Success(std::move(art));
}
