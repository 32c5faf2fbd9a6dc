#pragma once
// The painted blast sprites: fire and smoke clouds made of overlapping lobes,
// the pressure rim, the ignition flash and a white ember pixel. Every call
// paints a fresh canvas and returns a new sprite the caller owns.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Sprite;
}

/// Static painter of the blast art; 48 pixels per unit, pivot at the centre.
class VeduvezBlastArt {
 public:
  static constexpr int FireFrames = 12;
  static constexpr int Variants = 4;
  static constexpr int Side = 48;

  /// Palettes, darkest first.
  static const std::vector<uint32_t>& Heat();
  static const std::vector<uint32_t>& Soot();
  static const std::vector<uint32_t>& Plume();
  static const std::vector<uint32_t>& PlumeGlow();
  static const std::vector<uint32_t>& Vapor();

  /// The 48 x 48 lobe cloud's pixels (row 0 at the bottom).
  static std::vector<engine::Color32> CloudPixels(int variant, float age, bool fire, bool white, bool nuclear);
  static std::vector<engine::Color32> RingPixels();
  static std::vector<engine::Color32> FlashPixels();

  static std::shared_ptr<engine::Sprite> Cloud(int variant, float age, bool fire, bool white, bool nuclear);
  static std::shared_ptr<engine::Sprite> Fire(int variant, int frame);
  static std::shared_ptr<engine::Sprite> Smoke(int variant);
  static std::shared_ptr<engine::Sprite> NuclearSmoke(int variant);
  static std::shared_ptr<engine::Sprite> WhiteSmoke();
  static std::shared_ptr<engine::Sprite> Ring();
  static std::shared_ptr<engine::Sprite> Flash();
  static std::shared_ptr<engine::Sprite> Pixel();
  /// A sprite over the whole pixel array, texture and sprite named "Blast " + label.
  static std::shared_ptr<engine::Sprite> Make(const std::vector<engine::Color32>& pixels, int width, int height,
                                              const std::string& label);
};
