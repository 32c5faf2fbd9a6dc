/*
 * Paints the pictures of a festival rocket and its effects and wraps them as sprites. Each Paint
 * function fills its own canvas, some from fixed shapes and others by testing every pixel against
 * a formula. The matching sprite function passes the pixels to Make with the canvas size and a
 * name. Nothing is cached here, so each call makes a new texture and sprite, and a caller that
 * needs one repeatedly should keep it.
 */
#include "art/weapons/VeduvezFireworkArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using P = PixelObjectPainter;

/// A texture and a sprite over all of it, pivot at the centre, both named `name`.
std::shared_ptr<engine::Sprite> Make(const std::vector<Pixel>& pixels, int width, int height, const std::string& name) {
  auto texture = PixelLandscape::Texture(pixels, width, height, name);
  return engine::Sprite::Create(texture, {0, 0, static_cast<float>(width), static_cast<float>(height)}, {0.5f, 0.5f},
                                VeduvezFireworkArt::PixelsPerUnit, name);
}

void Booster(P& p, int x) {
  p.Chamfer(x, 9, 6, 34, 2, 0x293F49);
  p.R(x + 1, 13, 4, 26, 0x466B80);
  p.R(x + 3, 15, 2, 23, 0x9FC2C3);
  p.R(x + 1, 28, 4, 3, 0xE7B654);
  p.R(x + 2, 9, 2, 3, 0xFFE5A0);
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

std::vector<Pixel> VeduvezFireworkArt::PaintRocket() {
  P p(48, 80);
  for (int i = 0; i <= 20; ++i) {  // two stepped fins narrowing upward
    // The fins lose one column every three rows while their inner edges stay put: the left one
    // covers columns 3..15 at i = 0 and 9..15 at i = 20.
    const int a = i / 3;
    p.R(a + 3, 8 + i, 13 - a, 1, 0x293F49);
    p.R(32, 8 + i, 13 - a, 1, 0x293F49);
    p.R(a + 5, 10 + i, 10 - a, 1, 0x428187);
    p.R(33, 10 + i, 10 - a, 1, 0x60A79E);
    p.R(41 - a, 10 + i, 2, 1, 0xADD8BC);
  }
  // The boosters cover the inner parts of the fins and end right beside the body, which fills
  // columns 14..33.
  Booster(p, 8);
  Booster(p, 34);
  p.Chamfer(14, 11, 20, 48, 3, 0x293F49);
  p.R(15, 15, 18, 40, 0x466B80);
  p.R(19, 16, 13, 39, 0x9FC2C3);
  p.R(23, 18, 8, 36, 0xD0DFCF);
  p.R(30, 21, 2, 32, 0xFFF3CE);
  for (int i = 0; i <= 21; ++i) {  // the nose cone, rows 55..76
    // Integer division gives a stepped taper: the ink row is 22 pixels wide at i = 0 and 6 at i =
    // 21, always centred on the body.
    const int a = 9 * i / 22;
    p.R(a + 13, 55 + i, 22 - 2 * a, 1, 0x293F49);
    p.R(a + 15, 55 + i, std::max(18 - 2 * a, 1), 1, 0x965D4C);
    if (i <= 17) p.R(24, 56 + i, 9 - i / 2, 1, 0xD98B63);
    if (i <= 13) p.R(28 - i / 4, 56 + i, 2, 1, 0xF2BF8B);
  }
  p.R(15, 49, 18, 5, 0xC48C43);
  p.R(20, 52, 12, 2, 0xFFE5A0);
  p.R(15, 19, 18, 4, 0x305B63);
  p.R(20, 22, 12, 1, 0xADD8BC);
  p.Chamfer(19, 30, 10, 14, 2, 0x305B63);
  p.R(23, 32, 2, 8, 0xFFE5A0);
  p.R(21, 38, 6, 2, 0xFFE5A0);
  p.R(22, 40, 4, 2, 0xFFF3CE);
  p.R(16, 26, 2, 3, 0xFFE5A0);
  p.R(30, 44, 2, 3, 0xFFF3CE);
  // The engine bell is painted after the body because it overlaps the body's lowest rows.
  p.Chamfer(17, 4, 14, 10, 2, 0x293F49);
  p.R(19, 6, 10, 5, 0x466B80);
  p.R(20, 4, 8, 3, 0xE7B654);
  p.R(22, 4, 4, 2, 0xFFF9E5);
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintFlame(int frame) {
  P p(32, 64);
  for (int i = 2; i <= 61; ++i) {
    int s = 0;  // the lower half sways with the frame
    if (i <= 34)
      s = RoundEven((1.0f - static_cast<float>(i) / 64.0f) *
                    std::sin(0.23f * static_cast<float>(i) + 1.6f * static_cast<float>(frame)) * 3.0f);
    // The flame widens with height. For frame 0 and i = 10, b is 6 and the sway s is 2, so x is 15
    // and the row covers columns 15..20.
    int b = std::min(i / 3, 15) + 3;
    const long long band = static_cast<long long>(frame) + i / 5;  // wide when divisible by 3, negatives too
    if (band % 3 == 0) b += 3;
    const int x = s - b / 2 + 16;
    p.R(x, i, b, 1, 0xD76E42);
    if (i > 8) p.R(x + 2, i, b - 4, 1, 0xFFB64F);
    // Each hotter colour starts higher up, where the row is wide enough for it; at i = 20 b is 9,
    // so this strip is one pixel wide.
    if (i > 19) p.R(x + 4, i, std::max(b, 9) - 8, 1, 0xFFE5A0);
    if (i > 34) p.R(13, i, 6, 1, 0xFFF9E5);
    if (i > 53) p.R(10, i, 12, 1, 0x9FE8F5);
    if (i > 55) p.R(13, i, 6, 1, 0xFFFFFF);
  }
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintJetCore() {
  P p(16, 48);
  for (int i = 1; i <= 46; ++i) {
    // The beam grows by two pixels every 12 rows, from 2 wide at the bottom to 8 at the top.
    p.R(7 - i / 12, i, 2 * (i / 12) + 2, 1, 0xBFBFBF);
    p.R(7, i, 2, 1, 0xFFFFFF);
  }
  // A cut of 3 on a 7 row shape leaves a diamond. They follow the beam because they must cover it.
  for (int y : {9, 21, 33}) p.Chamfer(3, y, 10, 7, 3, 0xFFFFFF);
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintStreak() {
  P p(32, 8);
  // Four overlapping bars, each brighter and starting further right, make a tail at the left and a
  // bright head at the right.
  p.R(1, 3, 29, 2, 0x999999);
  p.R(10, 2, 20, 4, 0xBFBFBF);
  p.R(22, 1, 8, 6, 0xE6E6E6);
  p.R(26, 2, 5, 4, 0xFFFFFF);
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintStar() {
  P p(11, 11);
  p.Chamfer(2, 2, 7, 7, 2, 0x8F8F8F);
  p.R(5, 0, 1, 11, 0xBFBFBF);
  p.R(0, 5, 11, 1, 0xBFBFBF);
  p.Chamfer(3, 3, 5, 5, 1, 0xFFFFFF);
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintFlash() {
  P p(64, 64);
  // Arm half width by distance from the centre: 6 at d = 0 and 2 at d = 29, so the arms taper
  // toward their tips.
  auto w = [](int d) { return (30 - d) / 7 + 2; };  // division toward zero
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const int h = std::abs(x - 31), v = std::abs(y - 31);
      // The union of a horizontal arm, a vertical arm, a diamond core and short diagonal rays.
      // With h = v = 10 only the last test passes: the difference is 0 and the sum 20.
      const bool painted = (h <= 29 && v < w(h)) || (v <= 29 && h < w(v)) || h + v < 17 ||
                           (std::abs(h - v) < 2 && h + v < 34);
      if (painted) p.R(x, y, 1, 1, h + v < 12 ? 0xFFFFFF : 0xD8D8D8);
    }
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintRing() {
  P p(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      const float a = std::fabs(static_cast<float>(y) - 47.5f), b = std::fabs(static_cast<float>(x) - 47.5f);
      // 0.4142 is the tangent of 22.5 degrees, which makes lines of equal m regular octagons.
      const float m = std::max(a, b) + 0.4142f * std::min(a, b);  // eight-sided distance
      // The 6 x 6 tiles cut gaps into the ring: tile sum 22 is painted, 25 is skipped. Pixel (91,
      // 47) has m of about 43.7 and tile sum 22, so it is white.
      if (m > 42 && m < 45 && (y / 6 + x / 6) % 5 != 0) p.R(x, y, 1, 1, m < 44 ? 0xFFFFFF : 0xBFBFBF);
    }
  return p.Take();
}

std::vector<Pixel> VeduvezFireworkArt::PaintSmoke() {
  P p(32, 32);
  auto dist = [](int x, int y, float cx, float cy) {
    const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
    return std::sqrt(dx * dx + dy * dy);
  };
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Distance is measured in radii of three overlapping discs. Taking the smallest joins them
      // into one puff whose dark edge, above 0.82, does not show where another disc covers it.
      const float m = std::min({dist(x, y, 11, 13) / 10.0f, dist(x, y, 20, 15) / 9.0f, dist(x, y, 16, 22) / 8.0f});
      if (m <= 1) p.R(x, y, 1, 1, m > 0.82f ? 0x6E6E6E : (y <= 16 ? 0x999999 : 0xC6C6C6));
    }
  return p.Take();
}

// The size given here must equal the painter's canvas, since the pixel vector carries no width or
// height.
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Rocket() { return Make(PaintRocket(), 48, 80, "Festival rocket"); }
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Flame(int frame) {
  return Make(PaintFlame(frame), 32, 64, "Rocket exhaust " + std::to_string(frame));
}
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::JetCore() {
  return Make(PaintJetCore(), 16, 48, "Rocket shock diamonds");
}
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Streak() {
  return Make(PaintStreak(), 32, 8, "Firework comet stroke");
}
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Star() { return Make(PaintStar(), 11, 11, "Firework star"); }
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Flash() {
  return Make(PaintFlash(), 64, 64, "Firework ignition star");
}
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Ring() { return Make(PaintRing(), 96, 96, "Broken firework halo"); }
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Smoke() { return Make(PaintSmoke(), 32, 32, "Firework smoke"); }
std::shared_ptr<engine::Sprite> VeduvezFireworkArt::Pixel() {
  // The leading colons name the global colour type; inside the class, plain Pixel would find this
  // function instead.
  return Make({::Pixel(255, 255, 255, 255)}, 1, 1, "Firework pixel");
}
