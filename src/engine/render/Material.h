#pragma once
// Materials: how a renderer's triangles are blended, and the texture lines and
// meshes are drawn with. Sprite renderers take their picture from the sprite
// and only the blending from the material.
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace engine {

/// Straight-alpha "over" blending, or adding the source weighted by its alpha.
enum class BlendMode { Normal, Additive };

/// A named drawing style: blend mode plus an optional main texture.
class Material {
 public:
  /// A new material; not shared with anybody.
  static std::shared_ptr<Material> Create(std::string name, BlendMode blend = BlendMode::Normal,
                                          std::shared_ptr<Texture> mainTexture = nullptr);
  /// The shared built-in materials by name: "Sprites-Default" (normal) and
  /// "Additive"; nullptr for any other name.
  static std::shared_ptr<Material> Find(const std::string& name);
  /// The default shared material every renderer starts with ("Sprites-Default").
  static const std::shared_ptr<Material>& Default();

  /// A new material with the same settings, optionally with another main texture.
  std::shared_ptr<Material> Copy(std::shared_ptr<Texture> mainTexture = nullptr) const;

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode b) { blend_ = b; }
  /// The texture line and mesh renderers draw with; nullptr draws plain white.
  const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
  void SetMainTexture(std::shared_ptr<Texture> t) { mainTexture_ = std::move(t); }

  /// Drops the main texture; a destroyed material draws as the default one. Safe twice.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

 private:
  Material() = default;
  std::string name_;
  BlendMode blend_ = BlendMode::Normal;
  std::shared_ptr<Texture> mainTexture_;
  bool destroyed_ = false;
  bool builtIn_ = false;
};

}  // namespace engine
