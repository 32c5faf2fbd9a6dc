/*
 * Takes a snapshot of a blade item's physics pose and sprite layout, and uses it to turn pixel
 * rectangles into colliders. A frame holds copies, so it goes stale once the body moves, turns or
 * flips. Laying a box sets its size but not its offset: the unmirrored offset goes back to the
 * caller, who hands it to PlaceMirrored with the current flips. A later flip therefore needs a new
 * placement, not a new layout.
 */
#include "weapons/VeduvezBladeFrame.h"

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

bool VeduvezBladeFrame::Live(const VeduvezBody& body) {
  const engine::Collider* c = VeduvezPart::ColliderOf(body);
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(body);
  return c && c->Enabled() && rb && rb->Simulated() && rb->IsDynamic();
}

std::optional<VeduvezBladeFrame> VeduvezBladeFrame::Of(const VeduvezBody& body) {
  VeduvezPart* piece = body.Primary();
  if (!piece) return std::nullopt;
  engine::RigidBody* rb = piece->RigidBody.Get();
  engine::SpriteRenderer* r = piece->Renderer.Get();
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  // The negated comparison also rejects NaN, which a plain "<= 0" would let through. PixelToLocal
  // and LayBox divide by this value.
  if (!rb || !s || !(s->PixelsPerUnit() > 0)) return std::nullopt;
  VeduvezBladeFrame f;
  f.Position = rb->Position();
  f.Rotation = rb->Rotation();
  f.Scale = piece->OwnerPtr()->LossyScale();
  f.FlipX = r->FlipX();
  f.FlipY = r->FlipY();
  f.SpriteRect = s->TextureRect();
  f.Pivot = s->Pivot();
  f.PixelsPerUnit = s->PixelsPerUnit();
  return f;
}

std::optional<VeduvezBladeFrame::Flips> VeduvezBladeFrame::FlipsOf(const VeduvezBody& body) {
  // Of's own tests for a frame, in its order.
  VeduvezPart* piece = body.Primary();
  if (!piece) return std::nullopt;
  const engine::RigidBody* rb = piece->RigidBody.Get();
  const engine::SpriteRenderer* r = piece->Renderer.Get();
  const engine::Sprite* s = r ? r->GetSprite().get() : nullptr;
  // Must stay the same test as in Of, or the two would disagree on when a frame exists. The
  // renderer needs no check of its own, since a sprite was found only through it.
  if (!rb || !s || !(s->PixelsPerUnit() > 0)) return std::nullopt;
  return Flips{r->FlipX(), r->FlipY()};
}

engine::Vec2 VeduvezBladeFrame::LayBox(engine::BoxCollider& box, engine::Rect px) const {
  box.SetSize({px.width / PixelsPerUnit, px.height / PixelsPerUnit});
  // The offset is the rectangle's centre. At 48 pixels per unit, x 10 and width 24 give a box 0.5
  // wide centred on pixel 22; with the sprite rectangle at 0 and the pivot at 16, the offset is
  // 0.125.
  return PixelToLocal({px.x + px.width / 2, px.y + px.height / 2});
}

VeduvezBladeFrame::BladeBoxes VeduvezBladeFrame::LayBlade(VeduvezPart& piece, engine::BoxCollider& handleBox,
                                                          engine::Rect handle, engine::Rect blade) const {
  BladeBoxes laid;
  laid.HandleOffset = LayBox(handleBox, handle);
  laid.Handle = &handleBox;
  // Adds a component on each call, so a second call on the same piece would leave an extra box
  // behind.
  laid.Blade = piece.OwnerPtr()->AddComponent<engine::BoxCollider>();
  laid.BladeOffset = LayBox(*laid.Blade, blade);
  laid.Blade->SetSharedMaterial(handleBox.SharedMaterial());
  piece.Shapes = std::vector<engine::Ref<engine::Collider>>{engine::Ref<engine::Collider>(laid.Handle),
                                                            engine::Ref<engine::Collider>(laid.Blade)};
  return laid;
}

void VeduvezBladeFrame::PlaceMirrored(engine::Collider* collider, engine::Vec2 offset, bool flipX, bool flipY) {
  // The size needs no change, because a box is symmetric about its centre.
  if (collider) collider->SetOffset({flipX ? -offset.x : offset.x, flipY ? -offset.y : offset.y});
}
