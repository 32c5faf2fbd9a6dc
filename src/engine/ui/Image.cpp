/*
 * Builds the quad for a flat or sprite-textured rectangle. MainTexture, NativeSize and
 * OnPopulateMesh all rely on the same Drawable test, so a missing, destroyed or zero-sized sprite
 * consistently gives an untextured rectangle in the graphic's colour.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
bool Drawable(const std::shared_ptr<engine::Sprite>& s) {
  return s && s->GetTexture() && !s->GetTexture()->IsDestroyed() && s->TextureRect().width > 0 &&
         s->TextureRect().height > 0;
}
}  // namespace

const Texture* Image::MainTexture() const { return Drawable(sprite_) ? sprite_->GetTexture().get() : nullptr; }

Vec2 Image::NativeSize() const {
  if (!Drawable(sprite_)) return {};
  Rect r = sprite_->TextureRect();
  float ppu = sprite_->PixelsPerUnit() > 0 ? sprite_->PixelsPerUnit() : 1;
  return {r.width / ppu, r.height / ppu};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  engine::Rect r = GetPixelAdjustedRect();
  Color32 c = ToColor32(GetColor());
  if (!Drawable(sprite_)) {
    vh.AddRect(r, c);
    return;
  }
  engine::Rect sr = sprite_->TextureRect();
  // The size checks keep the aspect division away from zero. A 200x100 sprite in a 100x100
  // rectangle has aspect 2 against 1, so the height becomes 50 and a pivot of 0.5 moves y up by
  // 25.
  if (preserveAspect_ && r.width > 0 && r.height > 0) {
    float spriteAspect = sr.width / sr.height;
    float rectAspect = r.width / r.height;
    Vec2 pivot = GetRectTransform() ? GetRectTransform()->Pivot() : Vec2{0.5f, 0.5f};
    if (spriteAspect > rectAspect) {
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  const Texture& t = *sprite_->GetTexture();
  float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
  // Converts texture pixels to 0..1 coordinates: x = 64 in a texture 256 wide gives 0.25.
  engine::Rect uv{sr.x / tw, sr.y / th, sr.width / tw, sr.height / th};
  vh.AddRect(r, c, uv);
}

}  // namespace engine
