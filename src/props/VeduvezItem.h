#pragma once
// The usable props: anchoring in place and freeing, the tea box that opens,
// the gift that unwraps into a random supply, the cloning machine and the
// weapon vending machine, and food that feeds the person it is dragged onto.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "props/VeduvezItemProfile.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezCharacterVitals;
class VeduvezWeaponVendingEffect;

/// Behaviour of a usable prop's primary piece.
class VeduvezItem : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezItem"; }
  void Initialize(VeduvezBody* body, VeduvezObjectWorld* world, VeduvezItemProfile profile);

  const VeduvezItemProfile& Profile() const { return profile_; }
  bool IsFixed() const { return fixed_; }
  bool Opened() const { return opened_; }
  bool Used() const { return used_; }
  /// Exists, active, unused and its durability unbroken.
  bool Intact() const;
  bool CanActivate() const;
  std::string Hint() const;
  /// A tap: the status text; the machines call `completed` later with their final message.
  std::string Activate(std::function<void(const std::string&)> completed);
  void PrepareForDrag();
  /// Feeds the nearest conscious person within 0.2 (or under the pointer); true when eaten.
  bool TryFeed(const engine::Vec2* pointer);
  VeduvezWeaponVendingEffect* VendingEffect() const { return vendingEffect_.Get(); }

  void FixedUpdate() override;

 private:
  VeduvezCharacterVitals* FindRecipient(const engine::Vec2* pointer) const;
  void SurfacesChanged();

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezObjectWorld> world_;
  bool used_ = false, opened_ = false, fixed_ = false;
  engine::Ref<VeduvezWeaponVendingEffect> vendingEffect_;
  VeduvezItemProfile profile_;
};
