/*
 * Keeps the visible and traceable wear of one sprite: dents, bullet marks and holes, painted into
 * a private copy of its pixels. Two stores of depth add up, a coarse grid of cells filled by
 * ApplyImpact and a per-pixel layer filled by StampRound, and their sum is limited by a cap that
 * depends on the zone. Both end in PaintPixel, which recolours a pixel or removes it. Trace reads
 * the same pixels, so a hole that has been shot open lets later rays through. Edits only mark the
 * copy as dirty; Flush has to run before they show on the renderer, and Release puts the first
 * sprite back.
 */
#include "vehicles/damage/VeduvezVehicleWear.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"
#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"
#include "body/VeduvezDamageArt.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "vehicles/VeduvezVehicleProfile.h"
#include "vehicles/damage/VeduvezVehicleTuning.h"

using engine::Vec2;
using Tuning = VeduvezVehicleTuning;

namespace {

bool Finite(float v) { return std::isfinite(v); }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Noise(int seed) { return VeduvezDamageArt::Noise(static_cast<uint32_t>(seed)); }

// a + (b - a) t per colour channel, the result cut toward zero; alpha kept from a.
Pixel Blend(Pixel a, uint32_t rgb, float t) {
  const Pixel b = PixelLandscape::Hex(rgb);
  auto mix = [t](uint8_t x, uint8_t y) {
    const float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    return static_cast<uint8_t>(std::clamp(static_cast<int>(v), 0, 255));
  };
  return Pixel(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), a.a);
}

// Half-open rectangle test in whatever units both sides use.
bool Inside(const engine::Rect& r, float x, float y) { return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height; }

// Within `limit` of one of the kind's wheel centres, both measured after dividing by `scale`.
bool NearWheel(const VeduvezVehicleProfile& p, float x, float y, float scale, float limit) {
  // Wheel centres are in pixels. Dividing both sides by scale lets the caller give the limit in
  // pixels (scale 1) or in design units of four pixels (scale 4).
  for (Vec2 w : p.WheelCenters()) {
    const float dx = x / scale - w.x / scale, dy = y / scale - w.y / scale;
    if (dx * dx + dy * dy <= limit * limit) return true;
  }
  return false;
}

bool Band(float a, float centre, float half) { return std::fabs(a - centre) < half; }

// Greatest wear depth allowed at a chassis pixel. A cap of at least PerforableCap allows holes, a
// lower one only discolours. The first matching test wins, so the order within a case matters: for
// key 1 the 0.9 patch beats the wheel zones, for key 2 the wheel zones beat the patch. Here a and
// c are design units, x and y pixels.
float ChassisCap(const VeduvezVehicleProfile& p, float x, float y) {
  const float a = y / 4, c = x / 4;
  switch (p.ArtKey) {
    case 1:  // jeep
      if (a >= 84 || a < 41) return 0.15f;
      if (a >= 50 && a <= 64 && c >= 134 && c <= 170) return 0.9f;
      if (NearWheel(p, x, y, 4, 23)) return 0.15f;
      return 0.85f;
    case 2:  // supercar
      if (y >= 123 || y < 42) return 0.15f;
      if (NearWheel(p, x, y, 1, 40)) return 0.15f;
      if (y >= 77 && y <= 95 && x >= 60 && x <= 145) return 0.9f;
      return 0.85f;
    case 3:  // white supercar
      if (y >= 106 || y < 32) return 0.15f;
      if (NearWheel(p, x, y, 1, 43)) return 0.15f;
      if (Inside(VeduvezWhiteSupercarArt::EngineBayRect, x, y)) return 0.9f;
      return 0.85f;
    case 4:
    case 8:  // helicopter, combat helicopter
      if (a >= 92 || a < 36) return 0.15f;
      if (c <= 86) return 0.5f;
      if (NearWheel(p, x, y, 4, 15)) return 0.15f;
      if (Inside(VeduvezHelicopterArt::EngineBayDesign, c, a)) return 0.9f;
      return 0.82f;
    case 5:
      return VeduvezBreadBusArt::ChassisWearCap(x, y);
    case 6:
      return VeduvezTruckArt::ChassisWearCap(x, y);
    case 7:
      return 0.5f;
    case 9:  // gunship
      if (Inside(VeduvezGunshipArt::EngineBayRect, x, y)) return 0.9f;
      if (a < 40 || a > 94) return 0.35f;
      return 0.78f;
    case 10:  // hover ship
      if (Inside(VeduvezHoverShipArt::EngineBayRect, x, y)) return 0.9f;
      if (a > 96 || a < 44) return 0.3f;
      return 0.78f;
    case 11:  // jet fighter
      if (Inside(VeduvezJetFighterArt::EngineBayRect, x, y)) return 0.9f;
      if (a < 44 || a > 92) return 0.3f;
      return 0.78f;
    default:  // armoured car
      if (a >= 74) return 0.15f;
      if (NearWheel(p, x, y, 4, 30)) return 0.15f;
      if (c >= 24 && c <= 62 && a >= 51 && a <= 66) return 0.9f;
      return 0.8f;
  }
}

// The height alone decides: bands across the weapon get 0.5 and the rest 0.72. For the heavy tank
// the band is y from 410 to 422.
float WeaponCap(const VeduvezVehicleProfile& p, float x, float y) {
  const float a = y / 4;
  bool ring;
  if (p.IsCombatHelicopter() || p.IsJetFighter()) ring = Band(a, 32, 2) || Band(a, 40, 2);
  else if (p.IsGunship()) ring = Band(a, 31, 2) || Band(a, 37, 2) || Band(a, 103, 3);
  else if (p.IsHoverShip()) ring = Band(a, 31, 2) || Band(a, 39, 2);
  else ring = std::fabs(y - (p.IsHeavyTank() ? 416.0f : 376.0f)) <= 6;
  (void)x;
  return ring ? 0.5f : 0.72f;
}

}  // namespace

// Falls back to an empty base picture and the armoured car's profile when these are null, so
// neither pointer needs a test later. The renderer's present sprite is remembered for the pixel
// mapping and for Release.
VeduvezVehicleWear::VeduvezVehicleWear(engine::SpriteRenderer* renderer, std::shared_ptr<const std::vector<::Pixel>> base,
                                       VeduvezVehicleWearZones zones, const VeduvezVehicleProfile* profile)
    : renderer_(renderer),
      base_(base ? std::move(base) : std::make_shared<const std::vector<::Pixel>>()),
      zones_(zones),
      profile_(profile ? profile : &VeduvezVehicleProfile::Armored()) {
  if (renderer) original_ = renderer->GetSprite();
  if (original_ && original_->GetTexture()) {
    width_ = original_->GetTexture()->Width();
    height_ = original_->GetTexture()->Height();
  }
  // At least 1, as it is a divisor. Rounding up keeps a partial cell at the edge: 100 pixels with
  // cells of 24 make 5 columns, the last one 4 pixels wide.
  cell_ = std::max(1, profile_->WearCell());
  columns_ = (width_ + cell_ - 1) / cell_;
  rows_ = (height_ + cell_ - 1) / cell_;
  depth_.assign(static_cast<size_t>(columns_) * rows_, 0.0f);
  // -1 marks a cap not worked out yet; CapFor fills it in on first use.
  caps_.assign(depth_.size(), -1.0f);
}

VeduvezVehicleWear::~VeduvezVehicleWear() = default;

// Outside the grid the depth reads as 0 rather than being an error.
float VeduvezVehicleWear::CellDepth(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return depth_[static_cast<size_t>(row) * columns_ + column];
}

float VeduvezVehicleWear::RadiusFactor() const { return profile_->WearPixelScale(); }

// Maps a world point to texture pixels: into local space, mirrored for flips, scaled, then moved
// by the pivot and the sprite's corner. Flips come before the pivot is added because the picture
// is mirrored about the pivot. Without a renderer or sprite the result is NaN, which callers test
// for.
Vec2 VeduvezVehicleWear::Pixel(Vec2 world) const {
  const engine::SpriteRenderer* r = renderer_.Get();
  if (!r || !original_) return {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  Vec2 local = r->Owner().InverseTransformPoint(world);
  if (r->FlipX()) local.x = -local.x;
  if (r->FlipY()) local.y = -local.y;
  const engine::Rect rect = original_->TextureRect();
  return local * original_->PixelsPerUnit() + original_->Pivot() + Vec2(rect.x, rect.y);
}

// Copies the shared base picture on the first edit, so an undamaged sprite needs no pixels of its
// own. The resize makes the copy match the texture even if the base has another length; later
// indexing relies on that.
void VeduvezVehicleWear::Edit() {
  if (pixels_.empty() && width_ > 0 && height_ > 0) {
    pixels_ = *base_;
    pixels_.resize(static_cast<size_t>(width_) * height_);
  }
  dirty_ = true;
}

// Deepens the cells within reach of a blow, most where it lands. A directly hit cell gains impact
// / 34 of its cap, so impact 17 adds half. The impact is not capped here, so larger values also
// widen the radius.
void VeduvezVehicleWear::ApplyImpact(Vec2 world, float impact) {
  if (!Finite(impact) || !(impact > 0) || width_ <= 0 || height_ <= 0) return;
  const Vec2 p = Pixel(world);
  // A NaN must stop here, since turning it into an int below would be undefined.
  if (!Finite(p)) return;
  const float r = (impact * Tuning::WearRadiusPerImpact + Tuning::WearRadiusBase) * RadiusFactor();
  const float k = static_cast<float>(cell_);
  const int c0 = std::clamp(static_cast<int>(std::floor((p.x - r) / k)), 0, columns_ - 1);
  const int c1 = std::clamp(static_cast<int>(std::floor((p.x + r) / k)), 0, columns_ - 1);
  const int r0 = std::clamp(static_cast<int>(std::floor((p.y - r) / k)), 0, rows_ - 1);
  const int r1 = std::clamp(static_cast<int>(std::floor((p.y + r) / k)), 0, rows_ - 1);
  bool changed = false;
  for (int j = r0; j <= r1; ++j)
    for (int i = c0; i <= c1; ++i) {
      const float left = i * k, right = std::min(static_cast<float>(width_), (i + 1) * k);
      const float bottom = j * k, top = std::min(static_cast<float>(height_), (j + 1) * k);
      // Offset to the nearest point of the cell, not to its centre, so the cell that contains the
      // hit has distance 0 and takes the full step.
      const float gx = std::clamp(p.x, left, right) - p.x, gy = std::clamp(p.y, bottom, top) - p.y;
      const float g = std::sqrt(gx * gx + gy * gy);
      if (g > r) continue;
      // The cell's centre, held inside the picture for partial edge cells, stands for the whole
      // cell when its cap is looked up.
      const Vec2 sample(std::clamp(std::nearbyint((i + 0.5f) * k), 0.0f, static_cast<float>(width_ - 1)),
                        std::clamp(std::nearbyint((j + 0.5f) * k), 0.0f, static_cast<float>(height_ - 1)));
      const int cell = j * columns_ + i;
      const float cap = CapFor(cell, sample);
      const float old = depth_[cell];
      const float next = std::min(cap, old + impact / Tuning::MaxImpact * (1 - g / r) * cap);
      // A cell already at its cap is not repainted, so repeated blows on worn-out plates cost
      // little.
      if (next > old) {
        depth_[cell] = next;
        PaintCell(i, j);
        changed = true;
      }
    }
  if (changed) Edit();
}

// Adds one bullet mark pixel by pixel, deepest in the middle and fading to nothing at a ragged
// edge. At impact 34 the radius is 34 * 0.65 + 10.5 = 32.6 pixels before scaling.
void VeduvezVehicleWear::StampRound(Vec2 world, float impact) {
  if (!Finite(impact) || !(impact > 0) || width_ <= 0 || height_ <= 0) return;
  const Vec2 p = Pixel(world);
  if (!Finite(p)) return;
  impact = std::min(impact, Tuning::MaxImpact);
  const float e = (impact * Tuning::ShotMarkGrowth + Tuning::ShotMarkRadius) * RadiusFactor();
  const int x0 = std::max(0, static_cast<int>(std::floor(p.x - e)));
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(p.x + e)));
  const int y0 = std::max(0, static_cast<int>(std::floor(p.y - e)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(p.y + e)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t index = static_cast<size_t>(y) * width_ + x;
      if (Material()[index].a == 0) continue;
      // Noise varies the edge radius, and each block of 2 by 2 pixels shares one value, which
      // gives a coarse rim.
      const float rho = e * (0.87f + 0.13f * Noise(width_ * (y / 2) + x / 2));
      const float dx = x + 0.5f - p.x, dy = y + 0.5f - p.y;
      const float u = std::min(1 - (dx * dx + dy * dy) / (rho * rho), 1.0f);
      if (!(u > 0)) continue;
      // The two per-pixel arrays are made together at the first mark, so a filled roundWear_ means
      // that craterLight_ can be indexed too.
      if (roundWear_.empty()) {
        roundWear_.assign(static_cast<size_t>(width_) * height_, 0.0f);
        craterLight_.assign(roundWear_.size(), 0);
      }
      // Has to come before PaintPixel, which does nothing while pixels_ is empty.
      Edit();
      const float cap = ZoneCap(zones_, Vec2(static_cast<float>(x), static_cast<float>(y)), profile_);
      roundWear_[index] = std::min(cap, roundWear_[index] + impact / Tuning::ShotPlateReserve * u * cap);
      // Slanted light for the crater: it rises with dy and falls with dx, and the middle gets
      // 0.26, stored as 66 of 255.
      const float light = std::clamp((dy - 0.43f * dx) / e + 0.26f, 0.0f, 1.0f);
      craterLight_[index] = static_cast<uint8_t>(std::nearbyint(light * 255.0f));
      PaintPixel(x, y, (y / cell_) * columns_ + x / cell_);
    }
}

// Measures from the pixel's centre to the middle of the picture, so it makes sense for a wheel
// sprite whose hub is centred.
bool VeduvezVehicleWear::OutsideHub(int x, int y) const {
  const float hx = x + 0.5f - static_cast<float>(width_ / 2), hy = y + 0.5f - static_cast<float>(height_ / 2);
  const float hub = static_cast<float>(profile_->HubRadius());
  return hx * hx + hy * hy > hub * hub;
}

// Removes the tyre and leaves the hub. The flag makes later repaints keep the ring empty, and Edit
// must come first because RemovePixel ignores indices while pixels_ is empty.
void VeduvezVehicleWear::Deflate() {
  deflated_ = true;
  Edit();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (OutsideHub(x, y)) RemovePixel(y * width_ + x);
}

// Adds cell and bullet wear as PaintPixel does, under the same cap. A pixel outside the picture is
// moved to the nearest edge; a NaN or infinite one gives 0.
float VeduvezVehicleWear::DepthAt(Vec2 pixel) const {
  if (width_ <= 0 || height_ <= 0 || !Finite(pixel)) return 0;
  const int x = std::clamp(static_cast<int>(std::floor(pixel.x)), 0, width_ - 1);
  const int y = std::clamp(static_cast<int>(std::floor(pixel.y)), 0, height_ - 1);
  const float cap = ZoneCap(zones_, Vec2(static_cast<float>(x), static_cast<float>(y)), profile_);
  const float round = roundWear_.empty() ? 0.0f : roundWear_[static_cast<size_t>(y) * width_ + x];
  return std::min(cap, depth_[(y / cell_) * columns_ + x / cell_] + round);
}

float VeduvezVehicleWear::ZoneCap(VeduvezVehicleWearZones zones, Vec2 pixel, const VeduvezVehicleProfile* profile) {
  const VeduvezVehicleProfile& p = profile ? *profile : VeduvezVehicleProfile::Armored();
  switch (zones) {
    case VeduvezVehicleWearZones::TireRubber: {
      const float centre = p.WheelDiameter() / 2.0f, hub = static_cast<float>(p.HubRadius());
      const float dx = pixel.x - centre, dy = pixel.y - centre;
      // The hub takes less wear than the rubber around it: 0.15 against 0.35.
      return dx * dx + dy * dy <= hub * hub ? 0.15f : 0.35f;
    }
    case VeduvezVehicleWearZones::DoorPlate:
    case VeduvezVehicleWearZones::DebrisPlate:
      return 0.7f;
    case VeduvezVehicleWearZones::EngineBay:
      return 0.55f;
    case VeduvezVehicleWearZones::WeaponShell:
      return WeaponCap(p, pixel.x, pixel.y);
    case VeduvezVehicleWearZones::ChassisPlates:
    default:
      return ChassisCap(p, pixel.x, pixel.y);
  }
}

// The sample counts only on the first call for a cell; after that the stored cap is returned.
float VeduvezVehicleWear::CapFor(int cell, Vec2 sample) {
  if (cell < 0 || cell >= static_cast<int>(caps_.size())) return 0;
  if (caps_[cell] < 0) caps_[cell] = ZoneCap(zones_, sample, profile_);
  return caps_[cell];
}

// Repaints the whole cell, cut off at the picture's edge for partial cells.
void VeduvezVehicleWear::PaintCell(int column, int row) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return;
  Edit();
  const int cell = row * columns_ + column;
  const int x1 = std::min(width_, (column + 1) * cell_), y1 = std::min(height_, (row + 1) * cell_);
  for (int y = row * cell_; y < y1; ++y)
    for (int x = column * cell_; x < x1; ++x) PaintPixel(x, y, cell);
}

// Works out one pixel afresh from the base picture and the present depths, so repainting does not
// stack colours. With a cap that allows holes, it goes from darkened to scarred, then to a mix of
// scars and holes, and at the full cap to a hole. Other zones stop at discolouring.
void VeduvezVehicleWear::PaintPixel(int x, int y, int cell) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) return;
  const int index = y * width_ + x;
  const ::Pixel b = BaseAt(static_cast<size_t>(index));
  if (b.a == 0 || pixels_[index].a == 0) return;  // a hole stays a hole
  if (deflated_ && OutsideHub(x, y)) {
    RemovePixel(index);
    return;
  }
  const float cap = ZoneCap(zones_, Vec2(static_cast<float>(x), static_cast<float>(y)), profile_);
  const float w = roundWear_.empty() ? 0.0f : roundWear_[index];
  const float cellDepth = cell >= 0 && cell < static_cast<int>(depth_.size()) ? depth_[cell] : 0.0f;
  const float eff = std::min(cap, cellDepth + w);
  // Blocks of 3 by 3 pixels share one noise value, so paint breaks off in flakes rather than in
  // single dots.
  const float n = Noise(x / 3 + width_ * (y / 3));
  if (cap >= PerforableCap) {
    if (eff >= cap) {
      RemovePixel(index);
      return;
    }
    if (eff > 0.7f * cap) {
      // The chance of a hole grows from 0 at 70% of the cap to 1 at the cap. With cap 0.9 and
      // depth 0.765, t is (0.765 - 0.63) / 0.27 = 0.5.
      const float t = (eff - 0.7f * cap) / (0.3f * cap);
      if (n < t) RemovePixel(index);
      else pixels_[index] = Scar(b, index);
      return;
    }
  }
  ::Pixel c;
  if (cap > 0 && eff > 0.35f * cap) c = Blend(b, n > 0.62f ? 0x9AA8ADu : 0x2C3742u, 0.45f);
  else c = Blend(b, 0x232B33u, cap > 0 ? std::clamp(eff / (0.35f * cap) * 0.5f, 0.0f, 1.0f) : 0.0f);
  if (w > 0 && cap > 0) {
    const ::Pixel crater = Blend(PixelLandscape::Hex(0x202C38), 0xAEBBBBu, std::min(craterLight_[index] / 255.0f, 1.0f));
    const uint32_t rgb = (static_cast<uint32_t>(crater.r) << 16) | (static_cast<uint32_t>(crater.g) << 8) | crater.b;
    // Bullet colour comes in fast: about 15% of the cap already gives the full blend of 0.72, so a
    // single round is easy to see.
    c = Blend(c, rgb, std::min(w / cap * 6.8f, 1.0f) * 0.72f);
  }
  pixels_[index] = ::Pixel(c.r, c.g, c.b, b.a);
}

::Pixel VeduvezVehicleWear::Scar(::Pixel base, int index) {
  const ::Pixel b = Blend(base, Noise(index) > 0.5f ? 0x9AA8ADu : 0x2C3742u, 0.5f);
  const float a = base.a + (255.0f - base.a) * 0.5f;
  return ::Pixel(b.r, b.g, b.b, static_cast<uint8_t>(a));
}

// Clears a pixel for good as far as painting goes, since PaintPixel skips empty ones. The revision
// rises only when a pixel really disappears, so it shows whether the outline has changed.
void VeduvezVehicleWear::RemovePixel(int index) {
  if (index < 0 || index >= static_cast<int>(pixels_.size()) || pixels_[index].a == 0) return;
  pixels_[index] = ::Pixel(0, 0, 0, 0);
  ++geometryRevision_;
  dirty_ = true;
}

// 1 for a pixel with any alpha, 0 for an empty one or one outside the picture. The size test
// covers a base picture shorter than the texture.
int VeduvezVehicleWear::Coverage(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto& m = Material();
  const size_t i = static_cast<size_t>(y) * width_ + x;
  return i < m.size() && m[i].a > 0 ? 1 : 0;
}

bool VeduvezVehicleWear::InRect(Vec2 q) const {
  if (!original_) return false;
  const engine::Rect r = original_->TextureRect();
  return q.x >= r.x && q.x < r.x + r.width && q.y >= r.y && q.y < r.y + r.height;
}

// Tells whether the solid strip across the ray at q is at least MinimumSurfaceDepth wide. It walks
// half a pixel at a time to both sides and stops at the first gap. across is the pixel shift per
// world unit, so at 10 pixels per unit a step is 0.05 units.
bool VeduvezVehicleWear::HasSurfaceWidth(Vec2 q, Vec2 across) const {
  const float m = std::max(std::fabs(across.x), std::fabs(across.y));
  if (m < 0.00001f) return false;
  const float sigma = 0.5f / m;
  float width = sigma;
  for (int side : {-1, 1}) {
    for (float e = sigma; e < MinimumSurfaceDepth; e += sigma) {
      const Vec2 s = q + across * (e * static_cast<float>(side));
      if (!InRect(s) || !Visible(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)))) break;
      width += sigma;
      if (width >= MinimumSurfaceDepth) return true;
    }
  }
  return width >= MinimumSurfaceDepth;
}

// Tells whether solid pixels run on without a gap from this sample for MinimumSurfaceDepth.
// Leaving the picture before that counts as too thin.
bool VeduvezVehicleWear::Substantial(Vec2 s, Vec2 delta, float rate, float from, float exit) const {
  const float step = 0.5f / rate;
  for (float t = from; t <= exit; t += step) {
    const Vec2 q = s + delta * (t + 0.000001f);
    if (!Visible(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)))) return false;
    if ((t - from) + step >= MinimumSurfaceDepth) return true;
  }
  return false;
}

// Finds the outward direction from the eight neighbours: the gradient points towards solid pixels,
// so its negative points to the open side. With solid pixels only to the right, gx is 2 and the
// normal points left. Evenly surrounded pixels give a zero vector, for which Trace has a
// substitute.
Vec2 VeduvezVehicleWear::BoundaryNormal(int x, int y) const {
  auto C = [this](int i, int j) { return static_cast<float>(Coverage(i, j)); };
  const float gx = C(x + 1, y) - C(x - 1, y) + 0.5f * (C(x + 1, y + 1) - C(x - 1, y + 1) + C(x + 1, y - 1) - C(x - 1, y - 1));
  const float gy = C(x, y + 1) - C(x, y - 1) + 0.5f * (C(x + 1, y + 1) - C(x + 1, y - 1) + C(x - 1, y + 1) - C(x - 1, y - 1));
  Vec2 n(-gx, -gy);
  if (n.x * n.x + n.y * n.y < 0.0001f) return {};
  const engine::SpriteRenderer* r = renderer_.Get();
  if (!r) return {};
  // The gradient is in picture space, so flips are undone before it is turned into world space.
  if (r->FlipX()) n.x = -n.x;
  if (r->FlipY()) n.y = -n.y;
  const Vec2 world = r->Owner().TransformVector(n);
  const float length = std::sqrt(world.x * world.x + world.y * world.y);
  if (!(length >= 0.00001f)) return {};
  return world / length;
}

// Walks a ray through the picture and stops at the first pixel that starts a thick enough solid
// run. t and range count in lengths of direction, so they are world distances only for a unit
// vector. On a miss point and normal hold origin and -direction.
bool VeduvezVehicleWear::Trace(Vec2 origin, Vec2 direction, float range, Vec2& point, Vec2& normal, bool checkEnabled,
                               bool requireSurfaceWidth) const {
  point = origin;
  normal = -direction;
  const engine::SpriteRenderer* r = renderer_.Get();
  if (!r || !original_ || !r->Owner().ActiveInHierarchy() || (checkEnabled && !r->Enabled())) return false;
  if (!Finite(origin) || !Finite(direction) || !Finite(range)) return false;
  const Vec2 s = Pixel(origin);
  const Vec2 delta = Pixel(origin + direction) - s;
  if (!Finite(s) || !Finite(delta)) return false;
  const engine::Rect rect = original_->TextureRect();
  float from = 0, exit = std::numeric_limits<float>::infinity();
  const float lows[2] = {rect.x, rect.y}, highs[2] = {rect.x + rect.width, rect.y + rect.height};
  const float starts[2] = {s.x, s.y}, steps[2] = {delta.x, delta.y};
  // Clips the ray to the sprite's rectangle, one axis at a time. With x from 0 to 100, a start at
  // -20 and a step of 10, the ray is inside from t = 2 to t = 12. A ray parallel to an axis has no
  // crossing and must already lie between the edges.
  for (int axis = 0; axis < 2; ++axis) {
    if (std::fabs(steps[axis]) < 0.00001f) {
      if (starts[axis] < lows[axis] || starts[axis] >= highs[axis]) return false;
      continue;
    }
    float t0 = (lows[axis] - starts[axis]) / steps[axis], t1 = (highs[axis] - starts[axis]) / steps[axis];
    if (t0 > t1) std::swap(t0, t1);
    from = std::max(from, t0);
    exit = std::min(exit, t1);
  }
  const float rate = std::max(std::fabs(delta.x), std::fabs(delta.y));
  if (rate < 0.00001f) return false;
  // range limits where a hit may begin, while the thickness test runs up to exit, so a band at the
  // end of the range is still measured in full.
  const float limit = std::min(exit, range);
  if (from > limit) return false;
  const Vec2 across = requireSurfaceWidth ? Pixel(origin + Vec2(-direction.y, direction.x)) - s : Vec2();
  // Half a pixel along the faster axis, so the walk does not jump over a pixel on that axis.
  const float step = 0.5f / rate;
  for (float t = from; t <= limit; t += step) {
    // The small nudge moves a sample that lies right on a pixel edge into the pixel ahead.
    const Vec2 q = s + delta * (t + 0.000001f);
    const int x = static_cast<int>(std::floor(q.x)), y = static_cast<int>(std::floor(q.y));
    if (!Visible(x, y)) continue;
    if (requireSurfaceWidth && !HasSurfaceWidth(q, across)) continue;
    // The run is measured from this sample, so empty pixels in front never hide a solid band.
    if (!Substantial(s, delta, rate, t, exit)) continue;
    point = origin + direction * t;
    const Vec2 n = BoundaryNormal(x, y);
    normal = n.x * n.x + n.y * n.y > 0.0001f ? n : -direction;
    return true;
  }
  return false;
}

// Uploads pending edits and puts the worn sprite on the renderer. The texture and sprite are made
// once and then refilled, with the same rectangle, pivot and scale as the first sprite, so Pixel
// stays valid for both. Several edits before one call cost a single upload.
void VeduvezVehicleWear::Flush() {
  engine::SpriteRenderer* r = renderer_.Get();
  if (!dirty_ || !r || pixels_.empty() || !original_) return;
  if (!texture_) {
    texture_ = PixelLandscape::Texture(pixels_, width_, height_, "Vehicle wear " + r->Owner().Name());
    sprite_ = engine::Sprite::Create(texture_, original_->TextureRect(), original_->PivotFraction(),
                                     original_->PixelsPerUnit(), texture_->Name());
  } else {
    texture_->SetPixels(pixels_);
  }
  texture_->Apply();
  ++uploads_;
  r->SetSprite(sprite_);
  dirty_ = false;
}

// Gives the renderer its first sprite back before the worn one is released, so it is not left
// showing a freed picture. With pixels_ empty, a later edit starts from the base again.
void VeduvezVehicleWear::Release() {
  if (engine::SpriteRenderer* r = renderer_.Get(); r && original_) r->SetSprite(original_);
  engine::Release(sprite_);
  engine::Release(texture_);
  pixels_.clear();
  pixels_.shrink_to_fit();
  roundWear_.clear();
  craterLight_.clear();
  dirty_ = false;
}

// The worn sprite exists only after a Flush with edits; until then this is the first sprite.
std::shared_ptr<engine::Sprite> VeduvezVehicleWear::CurrentSprite() const { return sprite_ ? sprite_ : original_; }
