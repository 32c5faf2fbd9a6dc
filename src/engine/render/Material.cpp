/*
 * Builds materials through Create, which also serves copies and the two built-ins. The built-ins
 * are made on first use and flagged so that Destroy leaves them alone.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(std::string name, BlendMode blend, std::shared_ptr<Texture> mainTexture) {
  std::shared_ptr<Material> m(new Material());
  m->name_ = std::move(name);
  m->blend_ = blend;
  m->mainTexture_ = std::move(mainTexture);
  return m;
}

const std::shared_ptr<Material>& Material::Default() {
  // The heap-held pointer is never deleted, so the material outlives statics destroyed at exit.
  static auto* m = [] {
    auto* p = new std::shared_ptr<Material>(Create("Sprites-Default"));
    (*p)->builtIn_ = true;
    return p;
  }();
  return *m;
}

std::shared_ptr<Material> Material::Find(const std::string& name) {
  static auto* additive = [] {
    auto* p = new std::shared_ptr<Material>(Create("Additive", BlendMode::Additive));
    (*p)->builtIn_ = true;
    return p;
  }();
  if (name == Default()->Name()) return Default();
  if (name == (*additive)->Name()) return *additive;
  return nullptr;
}

std::shared_ptr<Material> Material::Copy(std::shared_ptr<Texture> mainTexture) const {
  // Null keeps this material's texture, shared rather than duplicated. The copy of a built-in is
  // not itself built in, so it can be destroyed.
  return Create(name_, blend_, mainTexture ? std::move(mainTexture) : mainTexture_);
}

void Material::Destroy() {
  // The built-in materials are shared by every renderer and never go away.
  if (destroyed_ || builtIn_) return;
  destroyed_ = true;
  mainTexture_.reset();
}

}  // namespace engine
