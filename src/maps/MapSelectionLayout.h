#pragma once
// Where everything of the map-selection screen goes for a canvas size, in
// canvas units of the screen's own canvas (reference 1920 x 1080). Plain
// numbers, so the rules can be checked without building the screen.
#include <array>

#include "engine/core/Math.h"

/// A rectangle placed from the parent's bottom-left corner with pivot (0, 0.5): y is the middle's height.
struct MapBottomLeftRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const MapBottomLeftRect&) const = default;
};

/// A rectangle anchored and pivoted at the parent's top-left corner (y grows upwards, so rows go negative).
struct MapTopLeftRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const MapTopLeftRect&) const = default;
};

/// The computed layout of the map-selection screen for one canvas size.
struct MapSelectionLayout {
  bool valid = false;     ///< false while the canvas has no size
  bool portrait = false;  ///< narrower than 1.15 : 1 stacks the cards and scrolls
  MapBottomLeftRect back, title, accent, enter, footer;
  int titleFontSize = 68;
  engine::Vec2 viewportAnchorMin, viewportAnchorMax;
  float viewportHeight = 0;
  float contentWidth = 0, contentHeight = 0;
  float cardWidth = 0, cardHeight = 0;
  std::array<MapTopLeftRect, 3> cards{};

  static MapSelectionLayout Compute(float width, float height);
};
