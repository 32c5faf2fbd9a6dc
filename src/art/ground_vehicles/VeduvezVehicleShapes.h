#pragma once
// Small shapes several vehicle painters draw the same way, each in its own
// palette: the bolt head and the wheel leg of the aircraft's landing gear.
#include <cstdint>

#include "art/ground_vehicles/VeduvezVehicleCanvas.h"

struct VeduvezVehicleShapes {
  /// A bolt head round (x, y): an ink cross, a face and a glint above its middle.
  static void Bolt(VeduvezVehicleCanvas& c, float x, float y, uint32_t ink, uint32_t face, uint32_t glint) {
    c.R(x - 0.75f, y - 0.5f, 1.5f, 1, ink);
    c.R(x - 0.5f, y - 0.75f, 1, 1.5f, ink);
    c.R(x - 0.5f, y - 0.25f, 1, 0.75f, face);
    c.R(x - 0.25f, y + 0.25f, 0.5f, 0.25f, glint);
  }
  /// The same bolt with a shade below its glint.
  static void ShadedBolt(VeduvezVehicleCanvas& c, float x, float y, uint32_t ink, uint32_t face, uint32_t glint,
                         uint32_t shade) {
    Bolt(c, x, y, ink, face, glint);
    c.R(x - 0.25f, y - 0.25f, 0.5f, 0.25f, shade);
  }

  /// The colours of a landing-gear leg.
  struct GearColours {
    uint32_t Ink, Housing, Metal, White, Band, BandLight, Silver;
  };
  /// One wheel leg of the landing gear over the wheel at x: the housing from `top` down to y 44 with
  /// its stripe and band, the strut down to the axle at (x, 14) with its brace, bolted at both ends.
  static void GearLeg(VeduvezVehicleCanvas& c, float x, float top, const GearColours& k) {
    c.R(x - 8, top, 10, 44 - top, k.Ink);
    c.R(x - 7, top + 1, 8, 42 - top, k.Housing);
    c.R(x - 6, top + 2, 1.5f, 38 - top, k.Metal);
    c.R(x - 5.5f, top + 2, 0.5f, 38 - top, k.White);
    c.R(x - 7, 40, 8, 2, k.Band);
    c.R(x - 7, 41, 8, 0.5f, k.BandLight);
    c.Line(x - 4, 31, x, 14, k.Ink, 2.5f);
    c.Line(x - 3, 30, x + 1, 14.5f, k.Silver, 1);
    c.Line(x - 3, 26, x - 9, 20, k.Ink, 2);
    c.Line(x - 8, 20, x, 14, k.Metal, 1);
    Bolt(c, x - 3, 31, k.Ink, k.Metal, k.White);
    Bolt(c, x, 14, k.Ink, k.Metal, k.White);
  }
};
