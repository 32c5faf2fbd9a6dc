#pragma once
// A sound made in code: mono 32-bit float samples at a sample rate.
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Mono sound samples (nominally -1..1) at `Rate()` samples per second; immutable once made.
/// Shared by pointer, so the mixer thread keeps a clip alive while a voice still plays it.
class AudioClip {
 public:
  /// Null for a rate that is not positive or for no samples; non-finite samples become 0.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int rate);

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  int Rate() const { return rate_; }
  int SampleCount() const { return static_cast<int>(samples_.size()); }
  /// Length in seconds at pitch 1.
  double Length() const { return double(samples_.size()) / rate_; }

 private:
  AudioClip(std::string name, std::vector<float> samples, int rate)
      : name_(std::move(name)), samples_(std::move(samples)), rate_(rate) {}
  std::string name_;
  std::vector<float> samples_;
  int rate_;
};

}  // namespace engine
