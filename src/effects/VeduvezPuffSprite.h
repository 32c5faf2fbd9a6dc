#pragma once
// The soft white puff shared by the sprayer clouds, the rocket smoke and the
// vehicles' jet exhaust: one picture with one home.
#include <memory>
#include <string>
#include <vector>

#include "common/PixelLandscape.h"

namespace engine {
class Sprite;
}

/// A 24 x 24 white puff at 24 pixels per unit: one world unit across, so its scale is its size.
struct VeduvezPuffSprite {
  static constexpr int Side = 24;
  /// Four overlapping round lobes, grey rims and a lighter lower half; row 0 at the bottom.
  static std::vector<Pixel> Paint();
  /// A sprite of the puff under that texture and sprite name, centred.
  static std::shared_ptr<engine::Sprite> Create(const std::string& label);
};
