/*
 * Draws a second sprite over an item's body sprite and keeps the two in step. Attach takes a share
 * of the class's art and creates the child object, Follow then copies the body renderer's state on
 * each call, and OnDestroy gives the share back. A non-null art_ marks an overlay that holds a
 * share, which keeps the user count balanced. Body and renderer are looked up again through
 * references at each use, so either may have gone away in the meantime.
 */
#include "weapons/VeduvezBladeOverlay.h"

#include <algorithm>
#include <cmath>

#include "weapons/VeduvezWeaponService.h"
#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

std::shared_ptr<engine::Sprite> VeduvezBladeOverlay::Picture(const engine::Sprite& body,
                                                             const std::vector<engine::Color32>& pixels, int width,
                                                             int height, const std::string& name) {
  // The body sprite's rectangle is applied to this new texture, so the pixels must be laid out as
  // in the body's own texture, or the overlay shows the wrong area.
  auto tex = PixelLandscape::Texture(pixels, width, height, name);
  return engine::Sprite::Create(tex, body.TextureRect(), body.PivotFraction(), body.PixelsPerUnit(), name);
}

bool VeduvezBladeOverlay::Attach(VeduvezBody* body, SharedArt& art, const std::string& overlayName,
                                 void (*paint)(SharedArt& art, const engine::Sprite& body)) {
  if (art_ || !body) return false;
  VeduvezPart* piece = body->Primary();
  engine::SpriteRenderer* r = piece ? piece->Renderer.Get() : nullptr;
  if (!r || !r->GetSprite()) return false;
  owner_ = body;
  // The first user's body sprite shapes the art for all later users. The paint function has to
  // fill the list, because an empty one means "not painted yet".
  if (art.sprites.empty()) paint(art, *r->GetSprite());
  // Counted after the last early return, so a refused Attach leaves nothing to undo and can be
  // tried again.
  ++art.users;
  art_ = &art;
  engine::SceneObject* obj = engine::SceneObject::Create(overlayName, piece->OwnerPtr());
  obj->SetLayer(piece->OwnerPtr()->Layer());
  auto* overlay = obj->AddComponent<engine::SpriteRenderer>();
  overlay->SetSharedMaterial(r->SharedMaterial());
  overlay_ = overlay;
  return true;
}

engine::Color VeduvezBladeOverlay::BodyColour() const {
  VeduvezBody* b = owner_.Get();
  engine::SpriteRenderer* r = b ? VeduvezPart::RendererOf(*b) : nullptr;
  return r ? r->GetColor() : engine::Color::White();
}

namespace {
// The weapon service of the world a body lives in (bodies are children of the world's object).
const VeduvezWeaponService* ServiceOf(const VeduvezBody* b) {
  const engine::SceneObject* world = b ? b->Owner().Parent() : nullptr;
  return world ? world->GetComponent<VeduvezWeaponService>() : nullptr;
}
}  // namespace

float VeduvezBladeOverlay::DurabilityShare() const {
  const VeduvezBody* b = owner_.Get();
  const VeduvezWeaponService* s = ServiceOf(b);
  if (!b || !s || !s->Neighbours.PropDurabilityShare) return 1;
  const float share = s->Neighbours.PropDurabilityShare(*b);
  // NaN would pass through clamp unchanged, so non-finite shares are caught first and count as
  // whole. A share of 1.3 becomes 1 and -0.2 becomes 0.
  return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
}

bool VeduvezBladeOverlay::ItemBroken() const {
  const VeduvezBody* b = owner_.Get();
  const VeduvezWeaponService* s = ServiceOf(b);
  return b && s && s->PropBroken(*b);
}

bool VeduvezBladeOverlay::Visible() const {
  VeduvezBody* b = owner_.Get();
  engine::SpriteRenderer* r = b ? VeduvezPart::RendererOf(*b) : nullptr;
  return r && r->Enabled() && !ItemBroken();
}

void VeduvezBladeOverlay::Follow(engine::Color colour) {
  engine::SpriteRenderer* o = overlay_.Get();
  VeduvezBody* b = owner_.Get();
  engine::SpriteRenderer* r = b ? VeduvezPart::RendererOf(*b) : nullptr;
  if (!o || !r) return;
  // A broken item hides its overlay even while the body renderer is still enabled.
  o->SetEnabled(Visible());
  o->SetFlipX(r->FlipX());
  o->SetFlipY(r->FlipY());
  o->SetSortingLayer(r->SortingLayer());
  o->SetSortingOrder(r->SortingOrder() + 1);
  o->SetColor(colour);
}

void VeduvezBladeOverlay::OnDisable() {
  // Hides the picture but keeps the share of the art; the next Follow can show it again.
  if (engine::SpriteRenderer* o = overlay_.Get()) o->SetEnabled(false);
}

void VeduvezBladeOverlay::OnDestroy() {
  if (!art_) return;
  if (engine::SpriteRenderer* o = overlay_.Get()) {
    engine::SceneObject* obj = o->OwnerPtr();
    engine::Release(obj);
  }
  SharedArt& art = *art_;
  art_ = nullptr;
  // With two users the first to go leaves a count of 1 and stops here; the last one goes on to
  // release the art.
  if (--art.users >= 1) return;
  art.users = 0;
  for (auto& s : art.sprites) {
    if (s) {
      // The texture is reached through the sprite, so it has to be fetched before the sprite is
      // released.
      auto tex = s->GetTexture();
      engine::Release(tex);
    }
    engine::Release(s);
  }
  art.sprites.clear();
}
