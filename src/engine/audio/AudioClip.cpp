/*
 * Builds clips the mixer can read unchecked: at least one sample and a rate it can divide by.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int rate) {
  if (rate <= 0 || samples.empty()) return nullptr;
  // A NaN would pass through the mixer's sum and final clamp into the output.
  for (float& s : samples)
    if (!std::isfinite(s)) s = 0;
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(samples), rate));
}

}  // namespace engine
