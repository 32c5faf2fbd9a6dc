#pragma once
// Stand-ins for art whose painters belong to art subsystems not built yet:
// each such row keeps its real size, mass and category and is drawn as a plain
// plate, so it can be spawned, seen and tested. Each art issue replaces its rows.
#include <string>
#include <vector>

#include "common/PixelLandscape.h"
#include "common/VeduvezObjectDefinition.h"

/// Placeholder records and pictures for rows without a painter of their own yet.
struct VeduvezPlaceholderArt {
  /// True for rows whose painters belong to art subsystems not built yet (armour, vehicles,
  /// aircraft); every other row without art of its own is drawn as the crate.
  static bool AwaitsArt(const VeduvezObjectDefinition& row);
  /// The plain plate picture of a row: Size x ppu pixels plus a 2-pixel clear margin, row 0 at the bottom.
  static std::vector<Pixel> Paint(const VeduvezObjectDefinition& row, float pixelsPerUnit, int& width, int& height);
};
