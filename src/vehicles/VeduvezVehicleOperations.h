#pragma once
// The vehicles' answers to the world's vehicle operations (VeduvezVehicleUse):
// the assembly, the seat, doors, boarding, the foot glider and the releases of
// removal. VeduvezVehicles::Install hands one to the world. The damage model,
// which sits above the vehicles, fills the two slots through which a vehicle's
// set-up and removal reach it.
#include <functional>

#include "engine/core/Object.h"
#include "world/VeduvezVehicleUse.h"

class VeduvezObjectWorld;

/// Vehicle operations of one world.
class VeduvezVehicleOperations final : public VeduvezVehicleUse {
 public:
  explicit VeduvezVehicleOperations(VeduvezObjectWorld& world);
  /// The world's operations when they are the vehicles', else none.
  static VeduvezVehicleOperations* Of(VeduvezObjectWorld& world);

  // ---- the damage model (filled by VeduvezVehicleDamage::Install) ----
  /// Sets itself up on a freshly assembled vehicle.
  std::function<void(VeduvezBody& vehicle)> InitializeDamage;
  /// Removal releases the vehicle's damage model (its wear textures, generated sprites and wreck).
  std::function<void(VeduvezBody& vehicle)> ReleaseDamage;
  void SetUpDamage(VeduvezBody& vehicle) const {
    if (InitializeDamage) InitializeDamage(vehicle);
  }

  bool Installed() const override { return true; }
  bool CreateVehicle(VeduvezBody& body) const override;
  bool TrySeat(VeduvezBody& vehicle, VeduvezBody& person, bool initialPlacement) const override;
  VeduvezBody* TryExit(VeduvezBody& vehicle, engine::Vec2 preferred) const override;
  void ReleaseDriverInPlace(VeduvezBody& person) const override;
  bool CarriesPart(const VeduvezBody& person, int index) const override;
  void Release(VeduvezBody& body) const override;
  bool ContainsDoor(VeduvezBody& vehicle, engine::Vec2 point, float padding, bool includeOpenLeaf) const override;
  bool ToggleDoor(VeduvezBody& vehicle) const override;
  engine::Vec2 DoorCenter(VeduvezBody& vehicle) const override;
  bool CanBoardFromDrag(VeduvezBody& vehicle, VeduvezBody& person, engine::Vec2 pointer,
                        bool& pointerInside) const override;
  void PreviewBoarding(VeduvezBody& vehicle, bool on) const override;
  void ProtectBoarding(VeduvezBody& vehicle, VeduvezBody& person) const override;
  void EndBoardingProtection(VeduvezBody& vehicle) const override;
  bool EngineDead(VeduvezBody& vehicle) const override;
  bool HasHatch(VeduvezBody& vehicle) const override;
  bool HatchCanBoard(VeduvezBody& vehicle) const override;
  void SetGrabbed(VeduvezBody& vehicle, bool grabbed) const override;
  bool IsDetachedPiece(const VeduvezPart& piece) const override;
  engine::Vec2 ConstrainDragOffset(VeduvezBody& vehicle, engine::Vec2 offset) const override;

  void CreateGlider(VeduvezBody& body) const override;
  bool GliderAvailable(VeduvezBody& glider, VeduvezBody* person) const override;
  bool NearGliderBoardingPoint(VeduvezBody& glider, engine::Vec2 point) const override;
  bool BoardGlider(VeduvezBody& glider, VeduvezBody& person, bool initialPlacement) const override;
  void DismountGlider(VeduvezBody& body) const override;
  void ReleaseGlider(VeduvezBody& body) const override;
  VeduvezBody* SeatVehicle(const VeduvezBody& person) const override;
  VeduvezBody* GliderRider(const VeduvezBody& glider) const override;

 private:
  engine::Ref<VeduvezObjectWorld> world_;
};
