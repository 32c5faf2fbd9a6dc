#pragma once
// Custom shaders by name. This renderer draws with fixed blending only, so every
// lookup answers "unsupported" and callers take their plain-sprite fallback.
#include <string>

namespace engine {

/// A shader looked up by name; never supported by this renderer.
struct Shader {
  /// Always false: no custom shader is available.
  static bool IsSupported(const std::string& name) { return false; }
};

}  // namespace engine
