#pragma once
// The entity record of every spawned object: which catalog row it was made
// from, its place in the draw order, its rigid pieces and the behaviours
// attached to it. Every subsystem reaches an object's behaviours through these
// links; nothing searches the scene for them. The record owns nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/VeduvezBattleFaction.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class VeduvezPart;
class VeduvezGun;
class VeduvezMeleeWeapon;
class VeduvezGripPoint;
class VeduvezHolding;
class VeduvezCombatant;
class VeduvezVehicle;
class VeduvezVonnelPerson;
class VeduvezCharacterAttack;
class VeduvezVehicleHealth;
class VeduvezItemDurability;
class VeduvezItem;
class VeduvezCrate;
class VeduvezCharge;
class VeduvezExplosive;
class VeduvezWarBeacon;
class VeduvezProtectiveGear;
class VeduvezThunderArmor;
class VeduvezFootGlider;
class VeduvezCharacterVitals;

#define VEDUVEZ_BODY_LINK(Type, Name)                         \
 public:                                                      \
  Type* Name() const { return Name##_.Get(); }                \
  void Set##Name(engine::Ref<Type> v) { Name##_ = std::move(v); } \
                                                              \
 private:                                                     \
  engine::Ref<Type> Name##_;

/// Component on the root of every spawned object (the root also carries a sorting group).
class VeduvezBody : public engine::Component {
 public:
  const char* TypeName() const override { return "VeduvezBody"; }

  int32_t DefinitionIndex = 0;
  int32_t DrawOrder = 0;
  /// The side an item, weapon or explosive acts for; the default means none.
  VeduvezBattleFaction BattleOrigin;
  bool BattleCleanupPending = false;

  using PartList = std::vector<engine::Ref<VeduvezPart>>;
  /// The rigid pieces: a person's by piece index, a vehicle's chassis then wheels, else the single piece.
  /// The list is shared, never changed in place: AddPart makes a new one.
  const std::shared_ptr<const PartList>& Parts() const { return parts_; }
  VeduvezPart* Primary() const { return primary_.Get(); }
  VeduvezVonnelPerson* Person() const { return person_.Get(); }

  /// Called once by the factory after the pieces exist.
  void Configure(std::shared_ptr<const PartList> parts, int32_t primary, engine::Ref<VeduvezVonnelPerson> person = {});
  /// Replaces Parts by a new list one longer; holders of the old list keep their snapshot.
  void AddPart(engine::Ref<VeduvezPart> part);

  bool IsBeingDragged() const { return isBeingDragged_; }
  void SetIsBeingDragged(bool v) { isBeingDragged_ = v; }
  int32_t DraggedPartIndex() const { return draggedPartIndex_; }
  void SetDraggedPartIndex(int32_t v) { draggedPartIndex_ = v; }
  float BlindedUntil() const { return blindedUntil_; }
  void SetBlindedUntil(float v) { blindedUntil_ = v; }
  /// The game clock is strictly before BlindedUntil.
  bool IsBlinded() const;

  // The primary piece's renderer, rigid body and collider and the bounds of all pieces are
  // piece queries: VeduvezPart::RendererOf, RigidBodyOf, ColliderOf and BoundsOf.

  VEDUVEZ_BODY_LINK(VeduvezGun, Gun)
  VEDUVEZ_BODY_LINK(VeduvezMeleeWeapon, Melee)
  VEDUVEZ_BODY_LINK(VeduvezGripPoint, GripPoint)
  VEDUVEZ_BODY_LINK(VeduvezHolding, Holding)
  VEDUVEZ_BODY_LINK(VeduvezCombatant, Combat)
  VEDUVEZ_BODY_LINK(VeduvezVehicle, Vehicle)
  VEDUVEZ_BODY_LINK(VeduvezVehicle, SeatedIn)
  VEDUVEZ_BODY_LINK(VeduvezCharacterAttack, SpecialAttack)
  VEDUVEZ_BODY_LINK(VeduvezVehicleHealth, VehicleHealth)
  VEDUVEZ_BODY_LINK(VeduvezItemDurability, ItemDurability)
  VEDUVEZ_BODY_LINK(VeduvezItem, Item)
  VEDUVEZ_BODY_LINK(VeduvezCrate, Crate)
  VEDUVEZ_BODY_LINK(VeduvezCharge, Charge)
  VEDUVEZ_BODY_LINK(VeduvezExplosive, Explosive)
  VEDUVEZ_BODY_LINK(VeduvezWarBeacon, WarBeacon)
  VEDUVEZ_BODY_LINK(VeduvezProtectiveGear, ProtectiveGear)
  VEDUVEZ_BODY_LINK(VeduvezThunderArmor, ThunderArmor)
  VEDUVEZ_BODY_LINK(VeduvezFootGlider, FootGlider)
  VEDUVEZ_BODY_LINK(VeduvezFootGlider, RidingGlider)
  VEDUVEZ_BODY_LINK(VeduvezCharacterVitals, Vitals)

 private:
  std::shared_ptr<const PartList> parts_ = std::make_shared<const PartList>();
  engine::Ref<VeduvezPart> primary_;
  engine::Ref<VeduvezVonnelPerson> person_;
  bool isBeingDragged_ = false;
  int32_t draggedPartIndex_ = -1;
  float blindedUntil_ = 0;
};

#undef VEDUVEZ_BODY_LINK
