/*
 * Finds an aircraft's art record by key and does the pixel work that several aircraft sheets
 * share. Sheets are row-major pixel vectors whose rows run upward, so a larger row index is higher
 * in the picture. Preview composes wheels and body layers, passes the result to BlendGlass, then
 * stamps the weapons on top. The glass it blends has the window's size, as PaintBandedGlass makes
 * it, not the sheet's. No state is shared between calls except the constant table of records.
 */
#include "art/aircraft/VeduvezAircraftArt.h"

#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"
#include "art/aircraft/VeduvezHoverShipArt.h"
#include "art/aircraft/VeduvezJetFighterArt.h"

#include <algorithm>
#include <cmath>

// Searches the table from the front and returns a pointer into it. Callers must not free the
// record.
const VeduvezVehicleArtSheet* VeduvezAircraftArt::ForArtKey(int artKey) {
  using H = VeduvezHelicopterArt;
  using C = VeduvezCombatHelicopterArt;
  using G = VeduvezGunshipArt;
  using S = VeduvezHoverShipArt;
  using J = VeduvezJetFighterArt;
  // Static storage keeps the returned pointers valid until the program ends. The first number of
  // each row is the key that is searched for, so it has to stay unique: with a duplicate, only the
  // earlier row would be found.
  static const VeduvezVehicleArtSheet sheets[] = {
      {4, "helicopter", H::Width, H::Height, H::PixelsPerUnit, H::WheelDiameter, H::HubRadius, H::VisibleRect, H::DoorRect,
       H::VisibleRect, &H::PaintLayer, &H::Paint},
      {8, "combat_helicopter_vehicle", C::Width, C::Height, C::PixelsPerUnit, C::WheelDiameter, C::HubRadius, C::VisibleRect,
       C::DoorRect, C::VisibleRect, &C::PaintLayer, &C::Paint},
      {9, "gunship_vehicle", G::Width, G::Height, G::PixelsPerUnit, G::WheelDiameter, G::HubRadius, G::VisibleRect, G::DoorRect,
       G::VisibleRect, &G::PaintLayer, &G::Paint},
      {10, "hover_ship_vehicle", S::Width, S::Height, S::PixelsPerUnit, S::WheelDiameter, S::HubRadius, S::VisibleRect,
       S::DoorRect, S::VisibleRect, &S::PaintLayer, &S::Paint},
      {11, "jet_fighter_vehicle", J::Width, J::Height, J::PixelsPerUnit, J::WheelDiameter, J::HubRadius, J::VisibleRect,
       J::DoorRect, J::VisibleRect, &J::PaintLayer, &J::Paint}};
  for (const VeduvezVehicleArtSheet& s : sheets)
    if (s.ArtKey == artKey) return &s;
  // Reached for a key between the listed ones too, such as 5, so callers need a null check.
  return nullptr;
}

void VeduvezAircraftArt::BlendGlass(std::vector<Pixel>& sheet, int width, int height, const std::vector<Pixel>& glass,
                                    const engine::Rect& window) {
  // The window is cut to whole pixels. Its width is also the row length used to unpack the glass,
  // so the glass must have been painted for this same window.
  const int gw = static_cast<int>(window.width), gx = static_cast<int>(window.x), gy = static_cast<int>(window.y);
  // A width of zero would make the modulo below divide by zero, and a sheet shorter than width
  // times height would be written past its end. Both cases leave the sheet unchanged.
  if (gw <= 0 || sheet.size() < static_cast<size_t>(width) * height) return;
  for (size_t k = 0; k < glass.size(); ++k) {
    const Pixel& g = glass[k];
    if (g.a == 0) continue;
    const int x = gx + static_cast<int>(k % gw), y = gy + static_cast<int>(k / gw);
    // Clipping is done per pixel, so a window that hangs over an edge still blends the part that
    // lies on the sheet.
    if (x < 0 || y < 0 || x >= width || y >= height) continue;
    Pixel& d = sheet[static_cast<size_t>(y) * width + x];
    const float t = std::min(static_cast<float>(g.a) / 255, 1.0f);
    // The cast drops the fraction. Glass of alpha 80 gives t = 0.3137, so a channel of 100 under a
    // glass value of 200 becomes 131.37 and is stored as 131.
    auto mix = [t](uint8_t dst, uint8_t src) {
      return static_cast<uint8_t>(static_cast<float>(dst) + (static_cast<float>(src) - static_cast<float>(dst)) * t);
    };
    d = Pixel(mix(d.r, g.r), mix(d.g, g.g), mix(d.b, g.b), mix(d.a, 255));
  }
}

// Works in two scales: the cushion's distance from the visible centre is divided by the vehicle's
// pixels per unit, the pelvis by the character's own. A cushion 40 pixels above the centre at 32
// per unit gives 1.25, and a pelvis 12 pixels high at 16 per unit adds 0.375. pixelsPerUnit is
// used as a divisor unchecked and must be positive.
engine::Vec2 VeduvezAircraftArt::SeatPoint(engine::Vec2 cushion, const engine::Rect& visible, int pixelsPerUnit,
                                           const VeduvezCharacterLayout& layout) {
  // A layout with fewer than three pieces counts as a pelvis of height zero, which puts the seat
  // point on the cushion itself.
  const float pelvis = layout.Pieces.size() > 2 ? static_cast<float>(layout.Pieces[2].Rect.height) : 0.0f;
  const float ppu = layout.PixelsPerUnit > 0 ? static_cast<float>(layout.PixelsPerUnit) : 1.0f;
  return (cushion - visible.center()) / static_cast<float>(pixelsPerUnit) + engine::Vec2(0, pelvis / (2 * ppu));
}

std::vector<Pixel> VeduvezAircraftArt::PaintBandedGlass(const engine::Rect& window,
                                                        const std::function<bool(engine::Vec2)>& inside,
                                                        const GlassBands& g) {
  const int w = static_cast<int>(window.width), h = static_cast<int>(window.height);
  std::vector<Pixel> glass(static_cast<size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    for (int col = 0; col < w; ++col) {
      // The predicate is asked about the pixel's centre in sheet coordinates, not window
      // coordinates. Pixels it rejects keep the vector's initial value.
      if (!inside({window.x + static_cast<float>(col) + 0.5f, window.y + static_cast<float>(r) + 0.5f})) continue;
      // Four pixels make one design unit. Column 40, row 20 and a slope of 0.8 give u = 10.125, v
      // = 5.125 and b = 6.025.
      const float u = (static_cast<float>(col) + 0.5f) / 4, v = (static_cast<float>(r) + 0.5f) / 4, b = u - g.Slope * v;
      uint32_t c = g.Dark;
      uint8_t a = g.TintAlpha;
      // The bounds are strict and the first match wins, so overlapping bands show the first one.
      // The light tint changes only the colour and keeps TintAlpha.
      if (b > g.FirstFrom && b < g.FirstTo) c = g.First, a = g.FirstAlpha;
      else if (b > g.SecondFrom && b < g.SecondTo) c = g.Second, a = g.SecondAlpha;
      else if (v > 13) c = g.Light;
      // Kept apart from the chain above so that it can replace whatever was chosen there.
      if (u > g.TopFrom && u < g.TopTo && v > 18.5f) c = g.Top, a = g.TopAlpha;
      Pixel p = PixelLandscape::Hex(c);
      p.a = a;
      glass[static_cast<size_t>(r) * w + col] = p;
    }
  return glass;
}

std::vector<Pixel> VeduvezAircraftArt::Preview(const PreviewParts& p) {
  using L = VeduvezArmoredCarArt;
  // The wheel stamps hold pointers to these two vectors, so both must live until the layers have
  // been composed.
  const std::vector<Pixel> far = p.PaintLayer(L::FarWheel), near = p.PaintLayer(L::Wheel);
  const float half = static_cast<float>(p.WheelSize) / 2;
  std::vector<VehicleWheelStamp> wheels;
  // Centres become corners by subtracting half the wheel: a 64 pixel wheel centred on x = 300
  // starts at 268. The far wheels are listed first so that the near ones come over them.
  for (int i = 0; i < p.WheelCount; ++i) {
    const engine::Vec2 c = p.WheelCenters[i];
    wheels.push_back({&far, p.WheelSize, static_cast<int>(c.x + p.FarWheelOffset.x - half),
                      static_cast<int>(c.y + p.FarWheelOffset.y - half)});
  }
  for (int i = 0; i < p.WheelCount; ++i)
    wheels.push_back({&near, p.WheelSize, static_cast<int>(p.WheelCenters[i].x - half), static_cast<int>(p.WheelCenters[i].y - half)});
  std::vector<Pixel> sheet = VeduvezComposeLayers(
      p.Width, p.Height, VehicleStampMode::Copy, wheels,
      {p.PaintLayer(L::Cabin), p.PaintLayer(L::Chassis), p.PaintLayer(L::CabinFront), p.PaintLayer(L::DoorClosed)});
  // Glass mixes with the colour already below it, so it has to wait until the body is composed.
  BlendGlass(sheet, p.Width, p.Height, p.Glass, p.Window);
  // Weapon sheets are as wide as the whole picture and already drawn in place, hence the zero
  // offset.
  for (const std::vector<Pixel>& weapon : p.Weapons)
    VeduvezVehicleStamp(sheet, p.Width, p.Height, weapon, p.Width, 0, 0, VehicleStampMode::Copy);
  return sheet;
}

std::vector<Pixel> VeduvezAircraftArt::PaintSmallWheel(const SmallWheel& w, bool far) {
  constexpr int Side = 64;
  constexpr float TwoPi = 6.2831855f;
  // atan2 also returns negative angles. Subtracting the floor wraps them into the same 0 to 1
  // pattern, so the tread and spokes continue across the seam.
  auto frac = [](float v) { return engine::mathf::Clamp01(v - std::floor(v)); };
  std::vector<Pixel> sheet(static_cast<size_t>(Side) * Side);
  for (int row = 0; row < Side; ++row)
    for (int col = 0; col < Side; ++col) {
      const float x = static_cast<float>(col) + 0.5f - 32, y = static_cast<float>(row) + 0.5f - 32;
      const float r = std::sqrt(x * x + y * y), th = std::atan2(y, x);
      if (r > 32) continue;
      const bool upper = y - x > 0;
      uint32_t c;
      // The rings are tested from the rim inward, and each branch relies on the larger radii
      // having been taken already. A radius of 21 fails the first four tests and gets the ink line
      // around the hub.
      if (r > 30.5f) c = w.Ink;
      else if (r > 26) c = frac(static_cast<float>(w.TreadBlocks) * th / TwoPi) < 0.18f ? w.Ink : w.Rubber;
      else if (r > 22) c = w.Rubber;
      else if (r > 20) c = w.Ink;
      else if (r > 17) c = upper ? w.HubLight : w.HubDark;
      else if (r > 7) c = frac(static_cast<float>(w.Openings) * th / TwoPi) < w.OpeningShare ? w.Opening : w.Spoke;
      else if (r > 4) c = w.Collar;
      else c = upper ? w.CapLight : w.CapDark;
      Pixel p = PixelLandscape::Hex(c);
      if (far) p = VeduvezMoveToward(p, w.Ink, 0.4f);
      sheet[static_cast<size_t>(row) * Side + col] = p;
    }
  return sheet;
}
