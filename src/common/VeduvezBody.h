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

/// Component on the root of every spawned object (the root also carries a sorting group).
class VeduvezBody : public engine::Component {
 public:
  ~VeduvezBody() override;
  const char* TypeName() const override { return "VeduvezBody"; }

  int32_t DefinitionIndex = 0;
  int32_t DrawOrder = 0;
  /// The side an item, weapon or explosive acts for; the default means none.
  VeduvezBattleFaction BattleOrigin;
  bool BattleCleanupPending = false;
  /// Kept by the war's side layers: the scene's WatchedVersion, the vitals' LinkState and the layer
  /// asked for when every piece of this list was last found where it belongs (Watched 0: none).
  struct SideLayersSettled {
    uint64_t Watched = 0, Links = 0;
    int Layer = 0;
    std::shared_ptr<const std::vector<engine::Ref<VeduvezPart>>> Parts;
  };
  SideLayersSettled SideLayers;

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
  /// Moves whenever any body's Parts is replaced (Configure, AddPart): what was read through a body's
  /// list holds while this stays the same and the pieces it named are as they were.
  static uint64_t ListChanges() { return listChanges_; }

  bool IsBeingDragged() const { return isBeingDragged_; }
  void SetIsBeingDragged(bool v) {
    if (v != isBeingDragged_) dragged_ += v ? 1 : -1;
    isBeingDragged_ = v;
  }
  /// Bodies being dragged now, in every world (one destroyed while dragged takes itself off): the
  /// every-step questions of who controls a fighter skip their drag tests while none is.
  static int DraggedCount() { return dragged_; }
  int32_t DraggedPartIndex() const { return draggedPartIndex_; }
  void SetDraggedPartIndex(int32_t v) { draggedPartIndex_ = v; }
  float BlindedUntil() const { return blindedUntil_; }
  void SetBlindedUntil(float v) { blindedUntil_ = v; }
  /// The game clock is strictly before BlindedUntil.
  bool IsBlinded() const;

  // The primary piece's renderer, rigid body and collider and the bounds of all pieces are
  // piece queries: VeduvezPart::RendererOf, RigidBodyOf, ColliderOf and BoundsOf.

  // ---- links to the behaviours on the object (each empty when absent) ----
  VeduvezGun* Gun() const { return gun_.Get(); }
  void SetGun(engine::Ref<VeduvezGun> v) { gun_ = std::move(v); }
  VeduvezMeleeWeapon* Melee() const { return melee_.Get(); }
  void SetMelee(engine::Ref<VeduvezMeleeWeapon> v) { melee_ = std::move(v); }
  VeduvezGripPoint* GripPoint() const { return gripPoint_.Get(); }
  void SetGripPoint(engine::Ref<VeduvezGripPoint> v) { gripPoint_ = std::move(v); }
  VeduvezHolding* Holding() const { return holding_.Get(); }
  void SetHolding(engine::Ref<VeduvezHolding> v) { holding_ = std::move(v); }
  VeduvezCombatant* Combat() const { return combat_.Get(); }
  void SetCombat(engine::Ref<VeduvezCombatant> v) { combat_ = std::move(v); }
  VeduvezVehicle* Vehicle() const { return vehicle_.Get(); }
  void SetVehicle(engine::Ref<VeduvezVehicle> v) { vehicle_ = std::move(v); }
  VeduvezVehicle* SeatedIn() const { return seatedIn_.Get(); }
  void SetSeatedIn(engine::Ref<VeduvezVehicle> v) { seatedIn_ = std::move(v); }
  VeduvezCharacterAttack* SpecialAttack() const { return specialAttack_.Get(); }
  void SetSpecialAttack(engine::Ref<VeduvezCharacterAttack> v) { specialAttack_ = std::move(v); }
  VeduvezVehicleHealth* VehicleHealth() const { return vehicleHealth_.Get(); }
  void SetVehicleHealth(engine::Ref<VeduvezVehicleHealth> v) { vehicleHealth_ = std::move(v); }
  VeduvezItemDurability* ItemDurability() const { return itemDurability_.Get(); }
  void SetItemDurability(engine::Ref<VeduvezItemDurability> v) { itemDurability_ = std::move(v); }
  VeduvezItem* Item() const { return item_.Get(); }
  void SetItem(engine::Ref<VeduvezItem> v) { item_ = std::move(v); }
  VeduvezCrate* Crate() const { return crate_.Get(); }
  void SetCrate(engine::Ref<VeduvezCrate> v) { crate_ = std::move(v); }
  VeduvezCharge* Charge() const { return charge_.Get(); }
  void SetCharge(engine::Ref<VeduvezCharge> v) { charge_ = std::move(v); }
  VeduvezExplosive* Explosive() const { return explosive_.Get(); }
  void SetExplosive(engine::Ref<VeduvezExplosive> v) { explosive_ = std::move(v); }
  VeduvezWarBeacon* WarBeacon() const { return warBeacon_.Get(); }
  void SetWarBeacon(engine::Ref<VeduvezWarBeacon> v) { warBeacon_ = std::move(v); }
  VeduvezProtectiveGear* ProtectiveGear() const { return protectiveGear_.Get(); }
  void SetProtectiveGear(engine::Ref<VeduvezProtectiveGear> v) { protectiveGear_ = std::move(v); }
  VeduvezThunderArmor* ThunderArmor() const { return thunderArmor_.Get(); }
  void SetThunderArmor(engine::Ref<VeduvezThunderArmor> v) { thunderArmor_ = std::move(v); }
  VeduvezFootGlider* FootGlider() const { return footGlider_.Get(); }
  void SetFootGlider(engine::Ref<VeduvezFootGlider> v) { footGlider_ = std::move(v); }
  VeduvezFootGlider* RidingGlider() const { return ridingGlider_.Get(); }
  void SetRidingGlider(engine::Ref<VeduvezFootGlider> v) { ridingGlider_ = std::move(v); }
  VeduvezCharacterVitals* Vitals() const { return vitals_.Get(); }
  void SetVitals(engine::Ref<VeduvezCharacterVitals> v) { vitals_ = std::move(v); }

 private:
  std::shared_ptr<const PartList> parts_ = std::make_shared<const PartList>();
  engine::Ref<VeduvezPart> primary_;
  engine::Ref<VeduvezVonnelPerson> person_;
  static inline int dragged_ = 0;
  static inline uint64_t listChanges_ = 0;
  bool isBeingDragged_ = false;
  int32_t draggedPartIndex_ = -1;
  float blindedUntil_ = 0;
  engine::Ref<VeduvezGun> gun_;
  engine::Ref<VeduvezMeleeWeapon> melee_;
  engine::Ref<VeduvezGripPoint> gripPoint_;
  engine::Ref<VeduvezHolding> holding_;
  engine::Ref<VeduvezCombatant> combat_;
  engine::Ref<VeduvezVehicle> vehicle_;
  engine::Ref<VeduvezVehicle> seatedIn_;
  engine::Ref<VeduvezCharacterAttack> specialAttack_;
  engine::Ref<VeduvezVehicleHealth> vehicleHealth_;
  engine::Ref<VeduvezItemDurability> itemDurability_;
  engine::Ref<VeduvezItem> item_;
  engine::Ref<VeduvezCrate> crate_;
  engine::Ref<VeduvezCharge> charge_;
  engine::Ref<VeduvezExplosive> explosive_;
  engine::Ref<VeduvezWarBeacon> warBeacon_;
  engine::Ref<VeduvezProtectiveGear> protectiveGear_;
  engine::Ref<VeduvezThunderArmor> thunderArmor_;
  engine::Ref<VeduvezFootGlider> footGlider_;
  engine::Ref<VeduvezFootGlider> ridingGlider_;
  engine::Ref<VeduvezCharacterVitals> vitals_;
};

