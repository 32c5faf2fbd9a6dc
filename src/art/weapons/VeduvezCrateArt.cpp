/*
 * Paints the crate picture, wears it down in place and supplies its debris sprites. Paint builds
 * the clean 40 x 40 picture in layers, and the strike, crack, chip and char functions then change
 * a pixel buffer of that same size. They leave buffers of another size alone and take their
 * variation from seeded noise, so equal input gives an equal look. PlankSprite paints a debris
 * piece on first use and keeps it in one of two static sets until Release empties them.
 */
#include "art/weapons/VeduvezCrateArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "body/VeduvezDamageArt.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using A = VeduvezCrateArt;
using P = PixelObjectPainter;
using Set = std::array<std::shared_ptr<engine::Sprite>, A::PlankCount>;

float H(uint32_t s) { return VeduvezDamageArt::Noise(s); }

// The clamp keeps a step at either end of the ramp inside it: tone 0 with step -1 stays 0.
uint32_t PanelColor(int x, int y, int steps) { return A::Wood[std::clamp(A::PanelTone(x, y) + steps, 0, 5)]; }

// There is no bounds check: x and y must be 0..39 and the buffer must have passed Usable. The
// damage functions therefore clamp or test their coordinates first.
Pixel& At(std::vector<Pixel>& pixels, int x, int y) { return pixels[static_cast<size_t>(y) * A::Side + x]; }

/// Each channel, alpha included, moves toward the opaque colour by w (clamped 0..1), truncated.
void Toward(Pixel& p, uint32_t rgb, float w) {
  w = std::clamp(w, 0.0f, 1.0f);
  const Pixel c = PixelLandscape::Hex(rgb);
  auto mix = [w](uint8_t a, uint8_t b) {
    return static_cast<uint8_t>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * w);
  };
  p = Pixel(mix(p.r, c.r), mix(p.g, c.g), mix(p.b, c.b), mix(p.a, c.a));
}

bool Usable(const std::vector<Pixel>& pixels) { return pixels.size() == static_cast<size_t>(A::Side) * A::Side; }

void Head(P& p, int x, int y, const std::array<uint32_t, 6>& ramp) {
  p.R(x, y, 2, 2, ramp[0]);
  p.R(x, y, 1, 1, A::Ink);
  p.R(x + 1, y + 1, 1, 1, ramp[5]);
}

void Rail(P& p) {
  p.R(2, 2, 36, 2, A::Wood[0]);
  p.R(2, 3, 36, 1, A::Wood[1]);
}

void Boards(P& p) {
  // Boards repeat every 7 rows. For k = 1 the ink seam is row 11, the darker lower edge row 12 and
  // the lighter upper edge row 17; the rows between keep the ramp painted earlier.
  for (int k = 0; k < 4; ++k) {
    p.R(8, 4 + 7 * k, 24, 1, A::Ink);
    for (int x = 8; x <= 31; ++x) {
      p.R(x, 5 + 7 * k, 1, 1, PanelColor(x, 5 + 7 * k, -1));
      p.R(x, 10 + 7 * k, 1, 1, PanelColor(x, 10 + 7 * k, +1));
    }
  }
}

void Grain(P& p) {
  p.R(11, 7, 5, 1, A::Wood[1]);
  p.R(22, 14, 5, 1, A::Wood[1]);
  p.R(26, 21, 4, 1, A::Wood[1]);
  p.R(20, 27, 5, 2, A::Wood[1]);
  p.R(21, 28, 2, 1, A::Wood[0]);
}

void Brand(P& p) {
  p.R(16, 19, 8, 4, A::TealShade);
  p.R(16, 22, 8, 1, A::TealDeep);
  p.R(16, 19, 8, 1, A::TealLight);
  p.R(18, 20, 4, 1, A::Mint);
  p.R(21, 21, 1, 1, A::Sun);
}

void Lid(P& p) {
  p.R(2, 32, 36, 1, A::Ink);
  for (int y = 33; y <= 37; ++y)
    for (int x = 2; x <= 37; ++x) p.R(x, y, 1, 1, PanelColor(x, y, y == 33 ? -1 : (y == 37 ? 1 : 0)));
  p.R(10, 35, 4, 1, A::Wood[1]);
  p.R(27, 36, 4, 1, A::Wood[2]);
}

void Battens(P& p) {
  p.R(7, 2, 1, 30, A::Ink);
  p.R(32, 2, 1, 30, A::Ink);
  for (int k = 0; k < 4; ++k) {
    p.R(3 + k, 2, 1, 30, A::LeftBatten[k]);
    p.R(33 + k, 2, 1, 30, A::RightBatten[k]);
  }
}

void SkyReflection(P& p) {
  p.R(4, 11, 2, 1, A::Sky);
  p.R(5, 12, 1, 1, A::Sky);
  p.R(4, 20, 1, 1, A::Sky);
  p.R(4, 27, 2, 1, A::Sky);
}

void Nails(P& p) {
  for (int k = 0; k < 4; ++k) {
    // Nail rows 7 + 7k and 8 + 7k are the middle of board k, which spans rows 5 + 7k to 10 + 7k;
    // keep both spacings equal.
    Head(p, 4, 7 + 7 * k, A::Wood);
    Head(p, 34, 7 + 7 * k, A::Wood);
  }
}

void Hasp(P& p) {
  p.Chamfer(17, 29, 6, 7, 1, A::Ink);
  p.R(18, 30, 4, 5, A::BrassShade);
  p.R(18, 30, 4, 1, A::BrassPale);
  p.R(18, 31, 4, 1, A::BrassLight);
  p.R(18, 34, 4, 1, A::BrassDeep);
  p.R(18, 30, 1, 5, A::BrassDeep);
  p.R(21, 30, 1, 5, A::BrassLight);
  p.R(19, 32, 2, 2, A::Ink);
}

void TopFace(P& p) {
  p.R(3, 38, 34, 1, A::Wood[4]);
  p.R(20, 38, 17, 1, A::Wood[5]);
}

Set& Cache(bool burnt) {
  // Returned by reference, so PlankSprite fills and ReleaseSet empties the same slots.
  static Set planks, charredPlanks;
  return burnt ? charredPlanks : planks;
}

void ReleaseSet(Set& set) {
  for (auto& sprite : set) {
    if (!sprite) continue;
    // The texture is reached through its sprite, so it has to go first. The reset slot is then
    // skipped by a second release and repainted by the next PlankSprite call.
    if (auto texture = sprite->GetTexture()) texture->Destroy();
    sprite->Destroy();
    sprite.reset();
  }
}

}  // namespace

int VeduvezCrateArt::PanelTone(int x, int y) {
  // Light grows with height and peaks near column 27. At (27, 20) the sum is about 0.73, times 5
  // is 3.6, so tone 3; at (2, 20) it is about 0.29, so tone 1.
  const float t = std::clamp((static_cast<float>(y - 2) + 0.5f) / 36.0f * 0.26f +
                                 (1.0f - 1.3f * std::fabs((static_cast<float>(x - 2) + 0.5f) / 36.0f - 0.72f)) * 0.48f +
                                 0.12f,
                             0.0f, 1.0f);
  return std::clamp(static_cast<int>(std::floor(t * static_cast<float>(Wood.size() - 1))), 0, 5);
}

std::vector<Pixel> VeduvezCrateArt::Paint() {
  P p(Side, Side);
  p.Chamfer(0, 0, 40, 40, 3, Ink);
  p.Chamfer(1, 1, 38, 38, 2, Wood[1]);
  p.Ramp(2, 2, 36, 36, Wood, Ink);
  // The order matters: the battens cover the rail and stop below the lid, the nails sit on the
  // battens, and the hasp crosses the lid's ink seam at row 32.
  Rail(p);
  Boards(p);
  Grain(p);
  Brand(p);
  Lid(p);
  Battens(p);
  SkyReflection(p);
  Nails(p);
  Hasp(p);
  TopFace(p);
  return p.Take();
}

void VeduvezCrateArt::ApplyStrikeMark(std::vector<Pixel>& pixels, engine::Vec2 at, float amount, uint32_t seed) {
  if (!Usable(pixels) || !std::isfinite(at.x) || !std::isfinite(at.y)) return;
  if (!std::isfinite(amount)) amount = 0;
  // Clamp before converting so that far-away points cannot overflow the int.
  const int cx = static_cast<int>(std::nearbyint(std::clamp(at.x, 1.0f, 38.0f)));
  // The range 1..38 leaves room for the row above, used by the jitter, and the row below, used by
  // the light lip.
  const int cy = static_cast<int>(std::nearbyint(std::clamp(at.y, 1.0f, 38.0f)));
  // Half length 2 to 6: amount 0 still marks 5 columns, 0.5 marks 9 and 1 marks 13.
  const int n = static_cast<int>(std::nearbyint(std::clamp(amount, 0.0f, 1.0f) * 4.0f)) + 2;
  for (int i = -n; i <= n; ++i) {
    const float u = H(seed + 73u * static_cast<uint32_t>((cx + i) + 40 * cy));
    // Near a side several steps land on the same edge column, and that pixel is then mixed more
    // than once.
    const int x = std::clamp(cx + i, 0, 39);
    const int y = u > 0.68f ? cy + 1 : cy;
    Pixel& p = At(pixels, x, y);
    if (p.a == 0) continue;
    // The scar fades outward: with n = 2 the weights are 1, 2/3 and 1/3 from the centre to the
    // ends.
    const float v = 1.0f - static_cast<float>(std::abs(i)) / static_cast<float>(n + 1);
    Toward(p, Wood[0], v * 0.88f);
    Pixel& below = At(pixels, x, y - 1);
    if (below.a != 0) Toward(below, Wood[4], v * 0.55f);
  }
}

void VeduvezCrateArt::ApplyDamageStage(std::vector<Pixel>& pixels, int stage, uint32_t seed) {
  if (!Usable(pixels)) return;
  // The first two walks use the same seeds at every stage, so with an unchanged seed the old
  // cracks stay in place when stage 2 adds two more.
  const int walks = stage < 2 ? 2 : 4;
  for (int k = 0; k < walks; ++k) {
    const uint32_t uk = static_cast<uint32_t>(k);
    const int steps = 9 + static_cast<int>(7.0f * H(seed + 3 + 977 * uk));
    const int dir = H(seed + 7 + 131 * uk) < 0.5f ? 1 : -1;
    int y = 5 + static_cast<int>(30.0f * H(seed + 11 + 313 * uk));
    int x = dir > 0 ? LeftJoint + 1 : RightJoint - 1;
    int xs = x + dir;
    for (int j = 0; j < steps; ++j) {
      const float u = H(seed + 131 * uk + 17 * static_cast<uint32_t>(j));
      if (x < 2 || x > 37) break;
      // Each step moves the crack by -1, 0 or 1 rows: u = 0.8 gives 0.78, rounded to 1, while u =
      // 0.5 gives 0.
      y += static_cast<int>(std::nearbyint((u - 0.5f) * 2.6f));
      if (y < 2 || y > 37) break;
      Pixel& p = At(pixels, x, y);
      if (p.a != 0) {
        Toward(p, Ink, 0.85f);
        // xs runs one column ahead of x, so this fainter pixel widens the crack in its direction
        // of travel.
        if (u > 0.72f) Toward(At(pixels, std::clamp(xs, 2, 37), y), Ink, 0.45f);
      }
      x += dir;
      xs += dir;
    }
  }
  // Chips come after the cracks, so no crack colour is mixed into a pixel cleared here.
  if (stage > 1) {
    ChipCorner(pixels, seed + 911, true);
    ChipCorner(pixels, seed + 1723, false);
  }
}

void VeduvezCrateArt::ChipCorner(std::vector<Pixel>& pixels, uint32_t seed, bool upperRight) {
  if (!Usable(pixels)) return;
  const int d = upperRight ? -1 : 1;
  for (int k = 0; k < 6; ++k) {
    const int t = static_cast<int>(2.0f * H(seed + 53 * static_cast<uint32_t>(k)));
    // Two clearings per row, moving three rows inward along the diagonal. For the upper right with
    // k = 0 and t = 1, pixel (36, 37) goes, and then (35, 36) because k is even.
    const int y = upperRight ? 37 - k / 2 : 2 + k / 2;
    const int x = std::clamp(upperRight ? y - t : y + t, 2, 37);
    At(pixels, x, std::min(y, 37)) = Pixel(0, 0, 0, 0);
    if (k % 2 == 0) At(pixels, std::clamp(x + d, 2, 37), std::clamp(y + d, 2, 37)) = Pixel(0, 0, 0, 0);
  }
}

void VeduvezCrateArt::ApplyChar(std::vector<Pixel>& pixels, float amount, uint32_t seed) {
  if (!Usable(pixels) || !(amount > 0)) return;  // also ignores NaN
  const float a = std::min(amount, 1.0f);
  const bool embers = a > 0.25f && a < 0.95f;
  for (int i = 0; i < Side * Side; ++i) {
    Pixel& p = pixels[static_cast<size_t>(i)];
    if (p.a == 0) continue;
    const int col = i % Side, row = i / Side;
    const float edge = col >= 3 && col <= 36 && row >= 3 && row <= 36 ? 1.0f : 1.45f;
    // At amount 0.5 an inner pixel gets a weight from 0.35 to 0.65, while the rim factor 1.45
    // raises that to about 0.51 to 0.94.
    const float w = std::clamp(a * edge * (0.7f + 0.6f * H(seed + static_cast<uint32_t>(i))), 0.0f, 1.0f);
    // The brightest channel picks the charred tone, so light wood stays lighter than dark wood:
    // 0x97 is 151, which gives 2.96 and so tone 3.
    const int m = std::max({p.r, p.g, p.b});
    const int tone = std::clamp(static_cast<int>(std::nearbyint(static_cast<float>(m) / 255.0f * 5.0f)), 0, 5);
    Toward(p, Charred[tone], w);
    if (embers && H(seed + 13 + 7 * static_cast<uint32_t>(i)) > 0.988f) p = PixelLandscape::Hex(Ember);
  }
}

std::vector<Pixel> VeduvezCrateArt::PaintPlank(int index, bool burnt) {
  index = std::clamp(index, 0, PlankCount - 1);
  const int w = PlankWidth[index], h = PlankHeight[index];
  const std::array<uint32_t, 6>& ramp = burnt ? Charred : Wood;
  P p(w, h);
  p.Chamfer(0, 0, w, h, index < 4 ? 1 : 2, Ink);
  p.R(1, 1, w - 2, h - 2, ramp[1]);
  p.Ramp(1, 1, w - 2, h - 2, ramp, Ink);
  p.R(1, 1, w - 2, 1, ramp[0]);
  p.R(1, h - 2, w - 2, 1, ramp[4]);
  p.R(w - 2, 1, 1, h - 2, ramp[2]);
  // Pieces 0..3 are long boards with a nail at both ends; 4 and 5 are small blocks with one
  // central nail hole.
  if (index < 4) {
    Head(p, 2, 1, ramp);
    Head(p, w - 4, 1, ramp);
    p.R(w / 2 - 2, h - 3, 5, 1, ramp[2]);
  } else {
    p.R(w / 2 - 1, h / 2 - 1, 2, 2, Ink);
    p.R(w / 2, h / 2, 1, 1, ramp[5]);
  }
  if (burnt && w > 2) {
    const uint32_t ui = static_cast<uint32_t>(index);
    for (int j = 0; j < w / 3; ++j) {
      const uint32_t uj = static_cast<uint32_t>(j);
      // Specks stay off the outline: for w = 24 the column is 1..22. The piece index is the only
      // seed, so a piece looks the same each time it is painted.
      const int x = 1 + static_cast<int>(H(991 * ui + 37 * uj) * static_cast<float>(w - 2));
      const int y = 1 + static_cast<int>(H(313 * ui + 7 * uj) * static_cast<float>(h - 2));
      p.R(x, y, 1, 1, Charred[0]);
    }
  }
  return p.Take();
}

std::shared_ptr<engine::Sprite> VeduvezCrateArt::PlankSprite(int index, bool burnt) {
  index = std::clamp(index, 0, PlankCount - 1);
  auto& slot = Cache(burnt)[index];
  // A sprite destroyed elsewhere is not reused; the code below paints a new one into the slot.
  // Callers share the cached sprite.
  if (slot && !slot->IsDestroyed()) return slot;
  const int w = PlankWidth[index], h = PlankHeight[index];
  const std::string name = "Crate plank " + std::to_string(index) + (burnt ? " burnt" : "");
  auto texture = PixelLandscape::Texture(PaintPlank(index, burnt), w, h, name);
  slot = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                                PlankPixelsPerUnit, name);
  return slot;
}

void VeduvezCrateArt::Release() {
  // Sprites still held by callers are destroyed too, because the cache hands out shared pointers
  // to the same objects.
  ReleaseSet(Cache(false));
  ReleaseSet(Cache(true));
}
