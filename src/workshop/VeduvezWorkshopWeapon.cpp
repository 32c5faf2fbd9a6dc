/*
 * Turns a weapon work's saved settings into what the game uses: a ranged weapon profile, anchor
 * points, a world size and a picture. Each work builds on one of a fixed set of templates, whose
 * size, grips and ballistics come from the object catalog and the weapon profiles. Points are
 * given in template canvas pixels; when a custom picture replaces the template's art, they are
 * remapped onto that picture. Saved anchors are fractions of the canvas instead, so they are
 * multiplied by the canvas size before use. Lookups that can fail return the message shown to the
 * player.
 */
#include "workshop/VeduvezWorkshopWeapon.h"

#include <algorithm>
#include <cmath>

#include "world/VeduvezObjectCatalog.h"

const std::vector<VeduvezWorkshopWeapon::TemplateInfo>& VeduvezWorkshopWeapon::Templates() {
  // Built once on the first call and constant afterwards, so the pointers that Find hands out into
  // this vector stay valid.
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

// Linear search by exact id; null means the id is not a workshop template, and callers use that as
// their support check.
const VeduvezWorkshopWeapon::TemplateInfo* VeduvezWorkshopWeapon::Find(const std::string& id) {
  for (const auto& t : Templates())
    if (t.Id == id) return &t;
  return nullptr;
}

bool VeduvezWorkshopWeapon::InRange(float value, float minimum, float maximum) {
  // Both limits are inclusive. NaN and infinities are rejected whatever the limits are.
  return std::isfinite(value) && value >= minimum && value <= maximum;
}

bool VeduvezWorkshopWeapon::ValidUV(engine::Vec2 p) {
  return InRange(p.x, 0, 1) && InRange(p.y, 0, 1);
}

VeduvezWorkshopStatus VeduvezWorkshopWeapon::Validate(const VeduvezWorkshopWeaponSettings* s) {
  // The null test has to come first because the other tests dereference s.
  if (!s || !Find(s->TemplateId) || !InRange(s->Size, MinSize, MaxSize) || !InRange(s->Damage, MinDamage, MaxDamage) ||
      !InRange(s->Rate, MinRate, MaxRate))
    return VeduvezWorkshopStatus::Fail("武器模板或参数无效。");
  // The UVs count only once CustomAnchors is set; until then the anchors come from the template
  // and the stored values are ignored.
  if (s->CustomAnchors && (!ValidUV(s->MuzzleUV) || !ValidUV(s->GripUV) || !ValidUV(s->SupportUV)))
    return VeduvezWorkshopStatus::Fail("武器定位点必须位于图片范围内。");
  return {};
}

namespace {

// Finds the catalog row behind a template, or returns null with the reason in error. The template
// check goes first, so a catalog object that is not a workshop weapon is refused even if it has a
// row.
const VeduvezObjectDefinition* TemplateRow(const std::string& id, std::string& error) {
  if (!VeduvezWorkshopWeapon::Find(id)) {
    error = "武器模板不受支持。";
    return nullptr;
  }
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(VeduvezObjectCatalog::IndexOf(id));
  if (!row) error = "武器模板无法读取。";
  return row;
}

engine::Vec2 Clamp01(engine::Vec2 v) { return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)}; }

}  // namespace

VeduvezWorkshopResult<VeduvezWorkshopWeaponSettings> VeduvezWorkshopWeapon::Defaults(const std::string& id) {
  using R = VeduvezWorkshopResult<VeduvezWorkshopWeaponSettings>;
  std::string error;
  // The row itself is not needed here; the call separates an unsupported id from a template that
  // cannot be read.
  if (!TemplateRow(id, error)) return R::Fail(error);
  auto profile = VeduvezRangedWeaponProfile::For(id);
  if (!profile) return R::Fail("武器模板无法读取。");
  // Only the id, damage and rate are filled in; the other settings keep the struct's initial
  // values.
  VeduvezWorkshopWeaponSettings s;
  s.TemplateId = id;
  s.Damage = profile->Round.RoundDamage;
  s.Rate = profile->Round.RoundsPerSecond;
  return R::Success(s);
}

// The pixel size that anchor fractions refer to. A custom picture with Width of at least 1 decides
// it alone, without looking up the id; otherwise the template's canvas is used.
VeduvezWorkshopResult<engine::Vec2> VeduvezWorkshopWeapon::CanvasSize(const std::string& id, PictureSize custom) {
  if (custom.Width >= 1)
    return VeduvezWorkshopResult<engine::Vec2>::Success(
        {static_cast<float>(custom.Width), static_cast<float>(custom.Height)});
  const TemplateInfo* t = Find(id);
  if (!t) return VeduvezWorkshopResult<engine::Vec2>::Fail("武器模板不受支持。");
  return VeduvezWorkshopResult<engine::Vec2>::Success(
      {static_cast<float>(t->CanvasWidth), static_cast<float>(t->CanvasHeight)});
}

VeduvezWorkshopResult<engine::Rect> VeduvezWorkshopWeapon::TemplateBounds(const std::string& id) {
  const TemplateInfo* t = Find(id);
  if (!t) return VeduvezWorkshopResult<engine::Rect>::Fail("武器模板不受支持。");
  return VeduvezWorkshopResult<engine::Rect>::Success(
      {static_cast<float>(t->BoundsX), static_cast<float>(t->BoundsY), static_cast<float>(t->BoundsWidth),
       static_cast<float>(t->BoundsHeight)});
}

// Stretches the template's bounds over the whole custom picture, each axis on its own. With
// BoundsX 4 and BoundsWidth 68, x = 38 on a picture 136 wide becomes (38 - 4) * 136 / 68 = 68.
// Without a custom picture, or with an unknown id, the point comes back unchanged.
engine::Vec2 VeduvezWorkshopWeapon::MapPoint(const std::string& id, engine::Vec2 p, PictureSize custom) {
  if (custom.Width < 1) return p;
  const TemplateInfo* t = Find(id);
  if (!t) return p;
  return {(p.x - static_cast<float>(t->BoundsX)) * static_cast<float>(custom.Width) / static_cast<float>(t->BoundsWidth),
          (p.y - static_cast<float>(t->BoundsY)) * static_cast<float>(custom.Height) /
              static_cast<float>(t->BoundsHeight)};
}

VeduvezWorkshopResult<VeduvezWorkshopWeapon::Anchors> VeduvezWorkshopWeapon::AnchorPoints(
    const VeduvezWorkshopWeaponSettings& s, PictureSize custom) {
  using R = VeduvezWorkshopResult<Anchors>;
  auto canvas = CanvasSize(s.TemplateId, custom);
  if (!canvas.Ok()) return R::Fail(canvas.Error);
  const engine::Vec2 c = *canvas.Value;
  Anchors a;
  // Saved anchors need only the canvas size, so this path reads neither the catalog row nor the
  // profile.
  if (s.CustomAnchors) {
    a.Muzzle = {s.MuzzleUV.x * c.x, s.MuzzleUV.y * c.y};
    a.Grip = {s.GripUV.x * c.x, s.GripUV.y * c.y};
    a.Support = {s.SupportUV.x * c.x, s.SupportUV.y * c.y};
    a.SupportEnabled = s.SupportEnabled;
    return R::Success(a);
  }
  std::string error;
  const VeduvezObjectDefinition* row = TemplateRow(s.TemplateId, error);
  if (!row) return R::Fail(error);
  auto profile = VeduvezRangedWeaponProfile::For(s.TemplateId);
  if (!profile || !row->GripPixel) return R::Fail("武器模板无法读取。");
  a.Muzzle = MapPoint(s.TemplateId, profile->Muzzle, custom);
  a.Grip = MapPoint(s.TemplateId, *row->GripPixel, custom);
  a.SupportEnabled = row->SupportGripPixel.has_value();
  // A template without a support grip still gets a usable point: a fifth of the canvas width to
  // the right of the grip, at the same height, held at the right edge. On a canvas 100 wide, a
  // grip at x = 30 gives 50 and one at 90 gives 100. SupportEnabled stays false for it.
  a.Support = row->SupportGripPixel ? MapPoint(s.TemplateId, *row->SupportGripPixel, custom)
                                    : engine::Vec2(std::min(c.x, a.Grip.x + 0.2f * c.x), a.Grip.y);
  return R::Success(a);
}

// Freezes the template's anchors into the settings as fractions, ready for editing. Anchors that
// are already custom are kept, and on failure the settings are left untouched.
VeduvezWorkshopStatus VeduvezWorkshopWeapon::InitializeAnchors(VeduvezWorkshopWeaponSettings& s, PictureSize custom) {
  if (s.CustomAnchors) return {};
  auto canvas = CanvasSize(s.TemplateId, custom);
  // Must run before CustomAnchors is set, or AnchorPoints would read back the UVs that are about
  // to be written.
  auto anchors = AnchorPoints(s, custom);
  if (!canvas.Ok()) return VeduvezWorkshopStatus::Fail(canvas.Error);
  if (!anchors.Ok()) return VeduvezWorkshopStatus::Fail(anchors.Error);
  s.MuzzleUV = Normalize(anchors.Value->Muzzle, *canvas.Value);
  s.GripUV = Normalize(anchors.Value->Grip, *canvas.Value);
  s.SupportUV = Normalize(anchors.Value->Support, *canvas.Value);
  s.SupportEnabled = anchors.Value->SupportEnabled;
  s.CustomAnchors = true;
  return {};
}

engine::Vec2 VeduvezWorkshopWeapon::Normalize(engine::Vec2 pixel, engine::Vec2 canvas) {
  // Written as a negated comparison so that a NaN size is caught along with zero and negative ones
  // before the division.
  if (!(canvas.x > 0) || !(canvas.y > 0)) return {0, 0};
  return Clamp01({pixel.x / canvas.x, pixel.y / canvas.y});
}

// An unknown template falls back to a 1 by 1 box rather than failing.
engine::Vec2 VeduvezWorkshopWeapon::WorldSize(const VeduvezWorkshopWeaponSettings& s, PictureSize custom) {
  std::string error;
  const VeduvezObjectDefinition* row = TemplateRow(s.TemplateId, error);
  const engine::Vec2 box = row ? row->Size : engine::Vec2(1, 1);
  if (custom.Width < 1 || custom.Height < 1) return box * s.Size;
  const float w = static_cast<float>(custom.Width), h = static_cast<float>(custom.Height);
  // The smaller ratio fits the picture inside the template's box and keeps its proportions: a 100
  // by 50 picture in a 1 by 1 box gets k = 0.01 and becomes 1 by 0.5, before Size scales it.
  const float k = std::min(box.x / w, box.y / h);
  return engine::Vec2(w * k, h * k) * s.Size;
}

VeduvezWorkshopResult<VeduvezRangedWeaponProfile> VeduvezWorkshopWeapon::Profile(
    const VeduvezWorkshopWeaponSettings& s, PictureSize custom) {
  using R = VeduvezWorkshopResult<VeduvezRangedWeaponProfile>;
  if (auto v = Validate(&s); !v.Ok()) return R::Fail(v.Error);
  auto profile = VeduvezRangedWeaponProfile::For(s.TemplateId);
  if (!profile) return R::Fail("武器模板无法读取。");
  VeduvezRangedWeaponProfile p = *profile;
  p.Round.RoundDamage = s.Damage;
  p.Round.RoundsPerSecond = s.Rate;
  const auto map = [&](engine::Vec2 v) { return MapPoint(s.TemplateId, v, custom); };
  p.Muzzle = map(p.Muzzle);
  p.Breech = map(p.Breech);
  p.Ejection = map(p.Ejection);
  p.Balance = map(p.Balance);
  if (s.CustomAnchors) {
    auto canvas = CanvasSize(s.TemplateId, custom);
    if (!canvas.Ok()) return R::Fail(canvas.Error);
    const engine::Vec2 m{s.MuzzleUV.x * canvas.Value->x, s.MuzzleUV.y * canvas.Value->y};
    // The breech shifts by the same offset as the muzzle, which keeps the barrel's direction and
    // length. This needs the old muzzle, so it comes before the assignment below.
    p.Breech = p.Breech + (m - p.Muzzle);
    p.Muzzle = m;
  }
  std::vector<engine::Rect> shapes;
  for (const engine::Rect& r : p.Shapes) {
    // Two opposite corners are mapped and the rectangle is rebuilt from them, so its width and
    // height are never negative.
    const engine::Vec2 a = map({r.x, r.y}), b = map({r.x + r.width, r.y + r.height});
    shapes.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
  }
  p.Shapes = std::move(shapes);
  return R::Success(std::move(p));
}

VeduvezWorkshopResult<VeduvezWorkshopPicture> VeduvezWorkshopWeapon::Artwork(const std::string& id,
                                                                             const VeduvezWorkshopPicture* source) {
  using R = VeduvezWorkshopResult<VeduvezWorkshopPicture>;
  if (source) {
    // At least one pixel must have some alpha; a fully transparent picture is refused. The id is
    // not checked when a source is given.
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
  // Width and Height start at 0, so a paint that yields nothing, or a pixel count that does not
  // match its size, ends here as a failure.
  if (!art.Valid()) return R::Fail("武器模板无法读取。");
  return R::Success(std::move(art));
}
