/*
 * Cuts a bare chassis sheet into armour panels and keeps the panels' own pixels, the inner frame
 * behind them and the intact picture. Build gives a painted chassis pixel to at most one panel of
 * the table, paints its skin with Surface and what shows without it with Machinery, then lays the
 * skins back over the frame. Table order matters twice: it settles who owns an overlap and which
 * way the braces lean. For builds a kind on its first request and returns that same assembly
 * afterwards.
 */
#include "art/ground_vehicles/VeduvezVehicleArmorArt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"

namespace {

using D = VeduvezVehicleArmorArt::Detail;
using Panel = VeduvezVehicleArmorArt::Panel;

// Build fills this by position, so the order light, dark, mid must match its two brace lists.
struct Palette {
  uint32_t light, dark, mid;
};

// A table row: name, sheet rectangle, style and whether it lies in front.
Panel Make(const char* name, int x, int y, int w, int h, D style, bool foreground = false) {
  return Panel{name, {x, y, w, h}, style, foreground, {}};
}

// Truncates instead of rounding: 0 towards 255 at 0.5 gives 127.
uint8_t BlendChannel(uint8_t a, uint8_t b, float t) {
  return static_cast<uint8_t>(engine::mathf::TruncToInt(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

Pixel Blend(Pixel a, Pixel b, float t) {
  return Pixel(BlendChannel(a.r, b.r, t), BlendChannel(a.g, b.g, t), BlendChannel(a.b, b.b, t), BlendChannel(a.a, b.a, t));
}

// Skin colour at panel-local x, y, with y counted from the panel's row 0. e is the distance in
// pixels to the edge of the owned shape, 1 to 4, or 0 deeper inside. The early returns set the
// precedence: outline and bevel win over rivets, seams and grille bars.
Pixel Surface(const Panel& p, int x, int y, int e, const Palette& pal, Pixel bare) {
  const int w = p.Rect.width, h = p.Rect.height;
  const Pixel light = PixelLandscape::Hex(pal.light), dark = PixelLandscape::Hex(pal.dark), mid = PixelLandscape::Hex(pal.mid);
  // Fittings are already drawn in the bare chassis, so they keep 82% of it and get no outline,
  // which would swallow thin parts.
  if (p.Style == D::Equipment) return Blend(bare, mid, 0.18f);
  if (e == 1) return PixelLandscape::Hex(0x242F32);
  // The bevel is lit from above: with h = 92, rows 47 and up are light and rows up to 46 are dark.
  if (e >= 2) return static_cast<float>(y) > 0.5f * static_cast<float>(h) ? light : dark;
  Pixel c;
  if (p.Style == D::Grille) {
    if (x % 48 < 5) c = dark;
    else c = PixelLandscape::Hex(y % 16 < 9 ? 0x202B30 : (y % 16 < 12 ? 0x83918B : 0x45534D));
  } else if (y < 8) {
    c = dark;
  } else if (y >= h - 8) {
    c = light;
  } else {
    // The plate brightens with height, from about 0.65 to below 0.95 of the way from dark to mid;
    // the 28% of bare chassis lets its drawing show through.
    const float t = engine::mathf::Clamp(0.65f + 0.3f * static_cast<float>(y) / static_cast<float>(h), 0.0f, 1.0f);
    c = Blend(Blend(dark, mid, t), bare, 0.28f);
  }
  if (p.Style == D::Fender && static_cast<float>(y) < 0.45f * static_cast<float>(h)) c = dark;
  // Distance to the nearest of four rivets, set 11 pixels in from the panel rectangle's sides.
  // They follow the rectangle, so a rivet on a pixel owned by another panel does not appear.
  const int dx = std::min(std::abs(x - 11), std::abs(x - (w - 12)));
  const int dy = std::min(std::abs(y - 11), std::abs(y - (h - 12)));
  if (dx * dx + dy * dy <= 14) c = y % 2 == 0 && dy < 2 ? light : PixelLandscape::Hex(0x344044);
  if (y == 10 && x >= 19 && x < w - 18 && x % 12 < 6) c = dark;
  return c;
}

// Frame pixel behind the panel: rim, posts and a diagonal brace, with louvres behind some panels
// and a default pixel elsewhere. Fittings have nothing behind them.
Pixel Machinery(const Panel& p, int x, int y, int k) {
  if (p.Style == D::Equipment) return Pixel();
  const int h = p.Rect.height;
  // Even table indices lean the brace up to the right, odd ones down. At x = 10, index 0 with h =
  // 92 centres it on row 286 % 92 = 10; index 1 with h = 56 on row 158 % 56 = 46.
  const int s = k % 2 == 0 ? 3 * h + x : 3 * h - x;
  const int b = y - (h != 0 ? s % h : 0);
  if (y < 6 || y >= h - 6 || x % 64 < 7 || std::abs(b) < 4)
    return PixelLandscape::Hex(y % 6 < 2 ? 0x8B9893 : 0x3E4E50);
  // The name is part of the drawing here, and the match is case-sensitive: renaming "Rear deck
  // cover" or "Engine cover" can remove its louvres.
  const bool louvres = p.Style == D::Grille || p.Name.find("deck") != std::string::npos ||
                       p.Name.find("Engine") != std::string::npos;
  if (!louvres) return Pixel();
  if (x % 32 < 5 || y < 9 || y >= h - 9) return Pixel();
  return PixelLandscape::Hex(y % 12 < 3 ? 0x19272C : (x % 32 < 8 ? 0x82918A : 0x4B5B59));
}

}  // namespace

// Small parts follow the large plates they sit on, because the later row wins an overlap: the
// mantlet takes columns 512 to 531 from the turret front plate. A row inserted in the middle also
// flips the braces of the rows after it.
std::vector<Panel> VeduvezVehicleArmorArt::CarPanels() {
  return {Make("Rear bumper", 32, 140, 88, 48, D::Plate),
          Make("Front bumper", 828, 140, 100, 56, D::Plate),
          Make("Rear hull plate", 80, 188, 192, 100, D::Plate),
          Make("Rear side plate", 272, 172, 100, 124, D::Plate),
          Make("Forward side plate", 372, 172, 108, 136, D::Plate),
          Make("Nose armour", 736, 168, 156, 92, D::Plate),
          Make("Sloped cab armour", 736, 260, 80, 84, D::Plate),
          Make("Engine cover", 92, 260, 176, 36, D::Plate),
          Make("Cooling grille", 96, 204, 152, 56, D::Grille),
          Make("Rear wheel arch", 96, 112, 200, 84, D::Fender),
          Make("Middle wheel arch", 336, 112, 200, 84, D::Fender),
          Make("Front wheel arch", 632, 112, 200, 84, D::Fender, true),
          Make("Turret rear plate", 304, 320, 100, 96, D::Plate),
          Make("Turret front plate", 404, 320, 128, 96, D::Plate),
          Make("Turret mantlet", 512, 344, 48, 52, D::Plate),
          Make("Roof fittings", 268, 296, 36, 136, D::Equipment)};
}

// The six skirts are 136 wide and abut from x = 132 to 948, where the front mudguard starts;
// moving one opens a gap or an overlap. Skirts come after the grille and so take its rows below
// 248.
std::vector<Panel> VeduvezVehicleArmorArt::TankPanels() {
  return {Make("Rear hull plate", 72, 216, 96, 92, D::Plate),
          Make("Lower nose armour", 928, 160, 176, 64, D::Plate),
          Make("Upper nose armour", 900, 224, 184, 92, D::Plate),
          Make("Rear deck cover", 152, 248, 240, 80, D::Plate),
          Make("Cooling grille", 120, 220, 232, 56, D::Grille),
          Make("Hull shoulder rear", 392, 248, 240, 80, D::Plate),
          Make("Hull shoulder front", 632, 248, 268, 80, D::Plate),
          Make("Side skirt 1", 132, 164, 136, 84, D::Plate),
          Make("Side skirt 2", 268, 164, 136, 84, D::Plate),
          Make("Side skirt 3", 404, 164, 136, 84, D::Plate),
          Make("Side skirt 4", 540, 164, 136, 84, D::Plate),
          Make("Side skirt 5", 676, 164, 136, 84, D::Plate),
          Make("Side skirt 6", 812, 164, 136, 84, D::Plate),
          Make("Rear mudguard", 64, 156, 68, 64, D::Fender),
          Make("Front mudguard", 948, 156, 160, 68, D::Fender),
          Make("Turret rear armour", 332, 340, 120, 124, D::Plate),
          Make("Turret side rear", 452, 340, 144, 124, D::Plate),
          Make("Turret side front", 596, 340, 144, 124, D::Plate),
          Make("Turret front armour", 740, 340, 64, 124, D::Plate),
          Make("Gun mantlet", 800, 376, 80, 56, D::Plate),
          Make("Turret roof plate", 436, 464, 264, 28, D::Plate),
          Make("Antenna mount", 376, 460, 32, 148, D::Equipment),
          Make("Observation housing", 636, 500, 88, 52, D::Equipment),
          Make("Roof weapon fittings", 704, 536, 180, 40, D::Equipment)};
}

VeduvezVehicleArmorArt::Assembly VeduvezVehicleArmorArt::Build(bool heavy, const std::vector<Pixel>& bare) {
  Assembly a;
  a.Width = heavy ? VeduvezHeavyTankArt::Width : VeduvezArmoredCarArt::Width;
  a.Height = heavy ? VeduvezHeavyTankArt::Height : VeduvezArmoredCarArt::Height;
  a.Panels = heavy ? TankPanels() : CarPanels();
  const Palette pal = heavy ? Palette{0xA4AF83, 0x3D4B3D, 0x697B55} : Palette{0xD5D0B9, 0x626B69, 0xA5A795};
  const int W = a.Width, H = a.Height;
  const size_t n = static_cast<size_t>(W) * H;
  a.Frame = bare;
  // A short sheet is padded and a long one cut, so the indexing below stays within W x H.
  a.Frame.resize(n);
  const std::vector<Pixel>& chassis = a.Frame;

  // Index of the panel that owns a pixel, -1 for none. Transparent chassis pixels stay unowned, so
  // panels take the vehicle's silhouette instead of their full rectangles.
  std::vector<int> owner(n, -1);
  for (size_t k = 0; k < a.Panels.size(); ++k) {
    const VeduvezIntRect& r = a.Panels[k].Rect;
    for (int y = std::max(0, r.y); y < std::min(H, r.y + r.height); ++y)
      for (int x = std::max(0, r.x); x < std::min(W, r.x + r.width); ++x)
        if (chassis[static_cast<size_t>(y) * W + x].a != 0) owner[static_cast<size_t>(y) * W + x] = static_cast<int>(k);
  }
  // Points off the sheet belong to nobody, so the sheet border counts as a panel edge.
  auto owns = [&](int x, int y, int k) {
    return x >= 0 && y >= 0 && x < W && y < H && owner[static_cast<size_t>(y) * W + x] == k;
  };

  std::vector<Pixel> frame = a.Frame;
  for (size_t k = 0; k < a.Panels.size(); ++k) {
    Panel& p = a.Panels[k];
    const int pk = static_cast<int>(k);
    p.Pixels.assign(static_cast<size_t>(p.Rect.width) * p.Rect.height, Pixel());
    for (int i = 0; i < p.Rect.height; ++i)
      for (int j = 0; j < p.Rect.width; ++j) {
        const int sx = p.Rect.x + j, sy = p.Rect.y + i;
        if (!owns(sx, sy, pk)) continue;
        // Finds the nearest step at which a neighbour left, right, below or above has another
        // owner. The second column in from a straight left edge gets 2, and anything more than 4
        // deep keeps 0.
        int e = 0;
        for (int d = 1; d <= 4 && e == 0; ++d)
          if (!owns(sx - d, sy, pk) || !owns(sx + d, sy, pk) || !owns(sx, sy - d, pk) || !owns(sx, sy + d, pk)) e = d;
        const size_t si = static_cast<size_t>(sy) * W + sx;
        p.Pixels[static_cast<size_t>(i) * p.Rect.width + j] = Surface(p, j, i, e, pal, chassis[si]);
        // Written to the copy, while chassis still refers to the bare pixels in a.Frame; after the
        // move below it would show the machinery.
        frame[si] = Machinery(p, j, i, pk);
      }
  }
  a.Frame = std::move(frame);
  a.Composite = a.Frame;
  // Owners do not overlap, so the order of the panels makes no difference in this pass.
  for (const Panel& p : a.Panels)
    for (int i = 0; i < p.Rect.height; ++i)
      for (int j = 0; j < p.Rect.width; ++j) {
        const Pixel& px = p.Pixels[static_cast<size_t>(i) * p.Rect.width + j];
        const int sx = p.Rect.x + j, sy = p.Rect.y + i;
        if (px.a != 0 && sx >= 0 && sy >= 0 && sx < W && sy < H) a.Composite[static_cast<size_t>(sy) * W + sx] = px;
      }
  return a;
}

// The two kinds have separate statics, so asking for one does not build the other.
// PaintBareChassis must not come back here for the same kind, since re-entering a static's
// initialisation is undefined behaviour.
const VeduvezVehicleArmorArt::Assembly& VeduvezVehicleArmorArt::For(bool heavy) {
  if (heavy) {
    static const Assembly tank = Build(true, VeduvezHeavyTankArt::PaintBareChassis());
    return tank;
  }
  static const Assembly car = Build(false, VeduvezArmoredCarArt::PaintBareChassis());
  return car;
}
