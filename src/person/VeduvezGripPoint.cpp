/*
 * Maps the grip pixels of an item's sprite to local and world points, and keeps the item from
 * colliding with the person it is dragged over. Naming a recipient records each collider pair with
 * its earlier ignore flag before suppressing it; changing or clearing the recipient plays those
 * flags back. A held item, or one that is not being dragged, has its recipient forced to none.
 * Letting go runs through the holder, which clears the link and then reports back so that the
 * release event is raised.
 */
#include "person/VeduvezGripPoint.h"

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezHolding.h"

using engine::Vec2;

void VeduvezGripPoint::Awake() { part_ = engine::Ref<VeduvezPart>(Owner().GetComponent<VeduvezPart>()); }

void VeduvezGripPoint::Initialize(VeduvezPart* ownerPart, Vec2 pixel, const Vec2* supportPixel,
                                  VeduvezPersonHooksPtr hooks) {
  part_ = engine::Ref<VeduvezPart>(ownerPart);
  // A non-finite pixel becomes zero, so the sprite arithmetic starts from finite input. A missing
  // or non-finite support pixel makes the item one-handed.
  Pixel = pixel.IsFinite() ? pixel : Vec2{};
  TwoHanded = supportPixel && supportPixel->IsFinite();
  SupportPixel = TwoHanded ? *supportPixel : Pixel;
  hooks_ = std::move(hooks);
}

namespace {
// The sprite's frame a grip pixel is read through: one read serves any number of pixels.
struct PixelFrame {
  const engine::SpriteRenderer* renderer = nullptr;
  const engine::Sprite* sprite = nullptr;
  explicit PixelFrame(const VeduvezPart* part) {
    renderer = part ? part->Renderer.Get() : nullptr;
    sprite = renderer ? renderer->GetSprite().get() : nullptr;
  }
  Vec2 ToLocal(Vec2 pixel) const {
    if (!sprite) return {};
    const engine::Rect rect = sprite->TextureRect();
    const float ppu = sprite->PixelsPerUnit();
    // The frame's origin and the pivot, both in pixels, come off before the division. With pixel x
    // 40, frame x 10, pivot x 20 and 10 pixels per unit, local x is 1, or -1 when the renderer
    // flips x.
    Vec2 local{(pixel.x - rect.x - sprite->Pivot().x) / ppu, (pixel.y - rect.y - sprite->Pivot().y) / ppu};
    if (renderer->FlipX()) local.x = -local.x;
    if (renderer->FlipY()) local.y = -local.y;
    return local;
  }
};
}  // namespace

Vec2 VeduvezGripPoint::PixelToLocal(Vec2 pixel) const { return PixelFrame(part_.Get()).ToLocal(pixel); }

VeduvezGripPoint::LocalPoints VeduvezGripPoint::BothLocalPoints() const {
  const PixelFrame frame(part_.Get());
  return {frame.ToLocal(Pixel), frame.ToLocal(SupportPixel)};
}

Vec2 VeduvezGripPoint::WorldPoint() const {
  const VeduvezPart* part = part_.Get();
  return part ? part->OwnerPtr()->TransformPoint(LocalPoint()) : Owner().Position().xy();
}

Vec2 VeduvezGripPoint::SupportWorldPoint() const {
  const VeduvezPart* part = part_.Get();
  return part ? part->OwnerPtr()->TransformPoint(SupportLocalPoint()) : Owner().Position().xy();
}

void VeduvezGripPoint::RestorePickupPairs() {
  for (const PickupCollision& c : pickupCollisions_) {
    engine::Collider* a = c.Item.Get();
    engine::Collider* b = c.Target.Get();
    if (a && b) engine::Physics::IgnoreCollision(*a, *b, c.Ignored);
  }
  pickupCollisions_.clear();
  pickupParts_.clear();
}

void VeduvezGripPoint::SetPickupRecipient(VeduvezHolding* recipient) {
  VeduvezPart* part = part_.Get();
  VeduvezBody* entity = part ? part->Owner.Get() : nullptr;
  if (IsHeld() || !part || !entity || !entity->IsBeingDragged()) recipient = nullptr;

  // A null recipient also equals a stored person who no longer exists, so leftover pairs have to
  // be ruled out as well. Otherwise the code goes on and restores them.
  if (recipient == pickupRecipient_.Get() && (recipient || pickupCollisions_.empty())) {
    // Same person: only re-assert what a refresh of the pieces may have undone.
    for (const PickupCollision& c : pickupCollisions_) {
      engine::Collider* a = c.Item.Get();
      engine::Collider* b = c.Target.Get();
      if (a && b && a->Enabled() && b->Enabled() && !engine::Physics::GetIgnoreCollision(*a, *b))
        engine::Physics::IgnoreCollision(*a, *b, true);
    }
    pickupRecipient_ = engine::Ref<VeduvezHolding>(recipient);
    return;
  }

  RestorePickupPairs();
  pickupRecipient_ = engine::Ref<VeduvezHolding>(recipient);
  if (!recipient) return;

  if (hooks_) {
    hooks_->WithdrawKnife(*entity);
    hooks_->ResetZephrion(*entity);
    hooks_->ResetMelee(*entity);
  }
  std::vector<VeduvezPart*> collected;
  if (VeduvezBody* person = recipient->OwnerBody()) {
    if (const auto& parts = person->Parts())
      for (const auto& ref : *parts)
        if (VeduvezPart* p = ref.Get()) collected.push_back(p);
  }
  recipient->AddCarriedParts(collected);
  const std::vector<engine::Collider*> own = VeduvezHolding::CollidersOf(part);
  for (VeduvezPart* target : collected) {
    if (target == part) continue;
    pickupParts_.emplace_back(target);
    for (engine::Collider* c : VeduvezHolding::CollidersOf(target))
      for (engine::Collider* s : own) {
        // The flag is read before the pair is switched off, so a pair that was already ignored
        // stays ignored after the restore.
        pickupCollisions_.push_back({engine::Ref<engine::Collider>(s), engine::Ref<engine::Collider>(c),
                                     engine::Physics::GetIgnoreCollision(*s, *c)});
        engine::Physics::IgnoreCollision(*s, *c, true);
      }
  }
}

void VeduvezGripPoint::Release() {
  // The holder drops its record, clears this grip's holder and only then calls NotifyReleased, so
  // listeners already see a free item.
  if (VeduvezHolding* h = holder_.Get()) h->Release(this);
}

void VeduvezGripPoint::NotifyReleased() {
  Released.Raise();
}

void VeduvezGripPoint::OnDisable() {
  // The hover pairs go back first, on their own list; the pairs recorded by a holder are undone by
  // the release that follows.
  SetPickupRecipient(nullptr);
  Release();
}
