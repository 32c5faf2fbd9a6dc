#pragma once
// A rectangle showing part of a texture.
#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

/// A texture drawn over the rectangle; the uv rectangle picks the part shown (0..1, v up).
class RawImage : public Graphic {
 public:
  const char* TypeName() const override { return "RawImage"; }

  const std::shared_ptr<engine::Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<engine::Texture> t) {
    texture_ = std::move(t);
    SetVerticesDirty();
  }
  engine::Rect UvRect() const { return uv_; }
  void SetUvRect(engine::Rect r) {
    uv_ = r;
    SetVerticesDirty();
  }

  const engine::Texture* MainTexture() const override { return texture_.get(); }

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<engine::Texture> texture_;
  engine::Rect uv_{0, 0, 1, 1};
};

}  // namespace engine
