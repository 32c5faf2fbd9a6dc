/*
 * Paints the blast pictures pixel by pixel: the cloud, ring and flash painters fill plain colour
 * arrays, and Make turns such an array into a texture and a sprite. Every cloud, burning or
 * smoking, goes through CloudPixels, which shares the lobe geometry and differs only in palette,
 * shading and the use of age. The noise seeds contain the variant but not the age, so all frames
 * of one fire variant ask for the same noise.
 */
#include "effects/VeduvezBlastArt.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezDamageArt.h"
#include "common/PixelLandscape.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using engine::Color32;

namespace {
float N(uint32_t s) { return VeduvezDamageArt::Noise(s); }
}  // namespace

const std::vector<uint32_t>& VeduvezBlastArt::Heat() {
  static const std::vector<uint32_t> p{0x38343A, 0x693C38, 0xA3432C, 0xD75D2C, 0xF69739, 0xFFCC65, 0xFFE9A0, 0xFFF7DB};
  return p;
}
const std::vector<uint32_t>& VeduvezBlastArt::Soot() {
  static const std::vector<uint32_t> p{0x30343E, 0x43434B, 0x585258, 0x706466, 0x8C7971, 0xAC9380};
  return p;
}
const std::vector<uint32_t>& VeduvezBlastArt::Plume() {
  static const std::vector<uint32_t> p{0x272B32, 0x353A40, 0x4A4B4C, 0x62605D, 0x79736C, 0x969087, 0xB7ADA0, 0xD1BCA4};
  return p;
}
const std::vector<uint32_t>& VeduvezBlastArt::PlumeGlow() {
  static const std::vector<uint32_t> p{0x3C3030, 0x593A31, 0x794630, 0x995033, 0xBD6438, 0xD87E42, 0xEB9E55, 0xF6BD73};
  return p;
}
const std::vector<uint32_t>& VeduvezBlastArt::Vapor() {
  static const std::vector<uint32_t> p{0xBFC7CE, 0xD2D8DE, 0xE0E5E9, 0xECF0F3, 0xF7F9FB, 0xFFFFFF};
  return p;
}

std::shared_ptr<engine::Sprite> VeduvezBlastArt::Make(const std::vector<Color32>& pixels, int width, int height,
                                                      const std::string& label) {
  const std::string name = "Blast " + label;
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  // At 48 pixels per unit a cloud is one unit wide and the 192-pixel ring four, so users scale by
  // the sprite's own size.
  return engine::Sprite::Create(texture, engine::Rect{0, 0, float(width), float(height)}, {0.5f, 0.5f}, 48, name);
}

std::vector<Color32> VeduvezBlastArt::CloudPixels(int variant, float age, bool fire, bool white, bool nuclear) {
  struct Lobe {
    float x, y, r;
  };
  Lobe lobes[8];
  // Lobe 0 is the fixed core; the other seven stand around it a seventh of a turn apart, the whole
  // wreath turned by 0.81 rad per variant.
  lobes[0] = {0, -0.05f, 0.59f};
  const uint32_t v = static_cast<uint32_t>(variant);
  for (int k = 1; k < 8; ++k) {
    const float n = N(317u * v + 53u * uint32_t(k));
    const float angle = 0.81f * float(variant) + float(k - 1) * 6.28318530717958647692f / 7;
    const float distance = 0.42f + 0.1f * n;
    // Only fire reads the age: its outer lobes rise with it and their radii pulse out of step, as
    // k shifts the sine. Smoke gets a constant 0.035 instead.
    lobes[k] = {distance * std::cos(angle), distance * std::sin(angle) + (fire ? 0.06f * age : 0),
                0.25f + 0.12f * n + (fire ? 0.045f * std::sin(float(k) + 5 * age) : 0.035f)};
  }
  std::vector<Color32> px(Side * Side);
  for (int r = 0; r < Side; ++r)
    for (int c = 0; c < Side; ++c) {
      // Pixel centres map into -1 to 1: column 0 gives -0.979, column 47 gives 0.979.
      const float u = 2 * (c + 0.5f) / Side - 1, w = 2 * (r + 0.5f) / Side - 1;
      int best = 0;
      float q = 1e9f;
      for (int k = 0; k < 8; ++k) {
        // Distance is counted in lobe radii, so the smallest q names the lobe that owns the pixel,
        // and above 1 the pixel lies outside all eight.
        const float d = std::sqrt((u - lobes[k].x) * (u - lobes[k].x) + (w - lobes[k].y) * (w - lobes[k].y)) / lobes[k].r;
        if (d < q) {
          q = d;
          best = k;
        }
      }
      if (q > 1) continue;
      const float dx = (u - lobes[best].x) / lobes[best].r, dy = (w - lobes[best].y) / lobes[best].r;
      // Dividing by 4 gives each 4 x 4 block one noise value, a coarse grain.
      const float n = N(977u * v + 79u * uint32_t(r / 4) + 131u * uint32_t(c / 4));
      uint32_t rgb;
      if (fire) {
        // Heat falls with age: at a lobe's centre with n 0.5, age 0 gives 1.095, clamped to entry
        // 7, and age 1 gives 0.185, entry 1.
        float h = 1.02f - 0.5f * q - 0.91f * age + 0.11f * dy + 0.15f * n;
        if (q > 0.89f) h -= 0.18f;
        rgb = Heat()[std::clamp(int(std::floor(8 * h)), 0, 7)];
      } else {
        float h = 0.52f + 0.24f * dy + 0.14f * dx - 0.12f * q + 0.08f * n;
        if (q > 0.9f) h -= 0.09f;
        // Must equal the length of the palette indexed below: eight for the plume, six for soot
        // and vapour.
        const int L = nuclear ? 8 : 6;
        const int index = std::clamp(int(std::floor(h * L)), 0, L - 1);
        // The underside of a nuclear lobe glows, with noise roughening the border; min holds the
        // two-step brightening inside the palette.
        if (nuclear) rgb = dy < -0.22f + 0.18f * (n - 0.5f) ? PlumeGlow()[std::min(index + 2, 7)] : Plume()[index];
        else if (white) rgb = Vapor()[index];
        else rgb = Soot()[index];
      }
      px[r * Side + c] = PixelLandscape::Hex(rgb);
    }
  return px;
}

std::vector<Color32> VeduvezBlastArt::RingPixels() {
  std::vector<Color32> px(192 * 192);
  for (int r = 0; r < 192; ++r)
    for (int c = 0; c < 192; ++c) {
      // The centre lies between pixels 95 and 96; the border pixels are at least 95.5 away, so the
      // rim never touches the edge.
      const float d = std::sqrt((c - 95.5f) * (c - 95.5f) + (r - 95.5f) * (r - 95.5f));
      if (d >= 92 && d <= 95) px[r * 192 + c] = PixelLandscape::Hex(d > 94 ? 0xFFEFD0 : 0xCBA886);
    }
  return px;
}

std::vector<Color32> VeduvezBlastArt::FlashPixels() {
  std::vector<Color32> px(64 * 64);
  for (int r = 0; r < 64; ++r)
    for (int c = 0; c < 64; ++c) {
      // A disc of radius 12 over two crossed bars that taper outwards; the flat one thins to a
      // half-height of 2 at its tips, 29 pixels out.
      const float x = c + 0.5f - 32, y = r + 0.5f - 32;
      if (x * x + y * y < 144) px[r * 64 + c] = PixelLandscape::Hex(0xFFF9E5);
      else if ((std::fabs(x) < 29 && std::fabs(y) < 2 + 0.13f * (29 - std::fabs(x))) ||
               (std::fabs(y) < 24 && std::fabs(x) < 1 + 0.12f * (24 - std::fabs(y))))
        px[r * 64 + c] = PixelLandscape::Hex(0xFFD484);
    }
  return px;
}

std::shared_ptr<engine::Sprite> VeduvezBlastArt::Cloud(int variant, float age, bool fire, bool white, bool nuclear) {
  return Make(CloudPixels(variant, age, fire, white, nuclear), Side, Side,
              fire ? "Fire lobe" : nuclear ? "Plume lobe" : "Smoke lobe");
}
std::shared_ptr<engine::Sprite> VeduvezBlastArt::Fire(int variant, int frame) {
  // Dividing by 11 makes the last of the twelve frames reach age 1 exactly.
  return Cloud(variant, float(frame) / 11, true, false, false);
}
std::shared_ptr<engine::Sprite> VeduvezBlastArt::Smoke(int variant) { return Cloud(variant, 1, false, false, false); }
std::shared_ptr<engine::Sprite> VeduvezBlastArt::NuclearSmoke(int variant) { return Cloud(variant, 1, false, false, true); }
std::shared_ptr<engine::Sprite> VeduvezBlastArt::WhiteSmoke() { return Cloud(0, 1, false, true, false); }
std::shared_ptr<engine::Sprite> VeduvezBlastArt::Ring() { return Make(RingPixels(), 192, 192, "Pressure rim"); }
std::shared_ptr<engine::Sprite> VeduvezBlastArt::Flash() { return Make(FlashPixels(), 64, 64, "Ignition flash"); }
std::shared_ptr<engine::Sprite> VeduvezBlastArt::Pixel() { return Make({Color32(255, 255, 255, 255)}, 1, 1, "Ember"); }
