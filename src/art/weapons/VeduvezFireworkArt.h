#pragma once
// The sprites of the war beacon's firework show: the festival rocket, its
// exhaust flame in flicker frames, the jet core with its shock diamonds, and
// the pieces of the burst (comet streak, star spark, ignition flash, broken
// halo ring, smoke puff and a single white pixel). Every call paints a fresh
// canvas and returns a new sprite (48 pixels per unit, pivot at the centre)
// that the caller owns and releases with its texture.
#include <memory>
#include <string>
#include <vector>

#include "common/PixelObjectPainter.h"

namespace engine {
class Sprite;
}

/// Painter of the firework show's sprites (stateless).
struct VeduvezFireworkArt {
  static constexpr int PixelsPerUnit = 48;

  static std::shared_ptr<engine::Sprite> Rocket();
  /// Exhaust frame `frame` (the show cycles 0..3; any int is valid).
  static std::shared_ptr<engine::Sprite> Flame(int frame);
  static std::shared_ptr<engine::Sprite> JetCore();
  static std::shared_ptr<engine::Sprite> Streak();
  static std::shared_ptr<engine::Sprite> Star();
  static std::shared_ptr<engine::Sprite> Flash();
  static std::shared_ptr<engine::Sprite> Ring();
  static std::shared_ptr<engine::Sprite> Smoke();
  static std::shared_ptr<engine::Sprite> Pixel();

  // The pictures behind the sprites, row 0 at the bottom.
  static std::vector<::Pixel> PaintRocket();    ///< 48 x 80, nose up
  static std::vector<::Pixel> PaintFlame(int frame);  ///< 32 x 64, nozzle end at the top
  static std::vector<::Pixel> PaintJetCore();   ///< 16 x 48
  static std::vector<::Pixel> PaintStreak();    ///< 32 x 8
  static std::vector<::Pixel> PaintStar();      ///< 11 x 11
  static std::vector<::Pixel> PaintFlash();     ///< 64 x 64, centred on pixel (31, 31)
  static std::vector<::Pixel> PaintRing();      ///< 96 x 96
  static std::vector<::Pixel> PaintSmoke();     ///< 32 x 32
};
