#pragma once
// The grip point of a holdable item: where on the item's sprite the hand
// closes, whether a second hand is needed, which person holds it and which
// person it is being dragged over. While the player drags it over a person the
// item stops colliding with that person and what it carries, and every pair
// goes back to exactly the state it had once the drag moves away or ends.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "common/VeduvezEvent.h"
#include "engine/core/Object.h"
#include "person/VeduvezPersonHooks.h"

namespace engine {
class Collider;
}

class VeduvezPart;
class VeduvezHolding;

/// Component on a holdable item's piece object; pixels of the item's sprite, world units.
class VeduvezGripPoint : public engine::Component {
 public:
  /// A collider pair suppressed while hovering, with the state it had before.
  struct PickupCollision {
    engine::Ref<engine::Collider> Item, Target;
    bool Ignored = false;
  };

  const char* TypeName() const override { return "VeduvezGripPoint"; }
  int UpdateOrder() const override { return engine::update_order::Holding; }

  engine::Vec2 Pixel{};
  bool TwoHanded = false;
  engine::Vec2 SupportPixel{};
  /// Rest angle relative to the holder's body, mirrored by its facing.
  float CarryAngle = 0;
  /// Raised after every release; any number of listeners.
  VeduvezEvent<> Released;

  /// Sets the piece and the grip pixels (the support pixel is the grip pixel for a one-handed item).
  void Initialize(VeduvezPart* ownerPart, engine::Vec2 pixel, const engine::Vec2* supportPixel = nullptr,
                  VeduvezPersonHooksPtr hooks = nullptr);

  VeduvezPart* Part() const { return part_.Get(); }
  VeduvezHolding* Holder() const { return holder_.Get(); }
  VeduvezHolding* PickupRecipient() const { return pickupRecipient_.Get(); }
  int MainHand() const { return mainHand_; }
  bool IsHeld() const { return Holder() != nullptr; }
  /// The holder when held, else the person it is dragged over.
  VeduvezHolding* ContactHolder() const { return IsHeld() ? Holder() : PickupRecipient(); }

  engine::Vec2 LocalPoint() const { return PixelToLocal(Pixel); }
  engine::Vec2 SupportLocalPoint() const { return PixelToLocal(SupportPixel); }
  /// The grip points through the piece's drawn transform.
  engine::Vec2 WorldPoint() const;
  engine::Vec2 SupportWorldPoint() const;
  /// Sprite pixel to the piece's local units (follows the current sprite and flips).
  engine::Vec2 PixelToLocal(engine::Vec2 pixel) const;
  /// LocalPoint and SupportLocalPoint, the sprite read once for both.
  struct LocalPoints {
    engine::Vec2 Main, Support;
  };
  LocalPoints BothLocalPoints() const;

  /// Called on every pointer update of a drag with the person it is over, and with none at the end.
  void SetPickupRecipient(VeduvezHolding* recipient);
  /// Asks the holder to let go; nothing when free.
  void Release();
  void NotifyReleased();

  /// The pairs currently suppressed for hovering (tests read them).
  const std::vector<PickupCollision>& PickupCollisions() const { return pickupCollisions_; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  friend class VeduvezHolding;
  void RestorePickupPairs();

  engine::Ref<VeduvezPart> part_;
  engine::Ref<VeduvezHolding> holder_;
  engine::Ref<VeduvezHolding> pickupRecipient_;
  int mainHand_ = -1;
  std::vector<PickupCollision> pickupCollisions_;
  std::vector<engine::Ref<VeduvezPart>> pickupParts_;
  VeduvezPersonHooksPtr hooks_;
};
