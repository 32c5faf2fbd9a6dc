#pragma once
// The twelve vehicle kinds: each kind's sheet, physical numbers, behaviour flags
// and where its geometry lies in the sheet. It is the one road from vehicle
// logic into the layered art classes; every property is a pure function of the
// kind. Sheet pixels have row 0 at the bottom; chassis-local units have their
// origin at the centre of VisibleRect and PixelsPerUnit pixels per unit.
#include <string>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "body/VeduvezCharacterLayout.h"
#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// One vehicle kind (immutable); the twelve instances live for the whole run.
class VeduvezVehicleProfile {
 public:
  VeduvezVehicleProfile(int artKey, std::string id) : ArtKey(artKey), Id(std::move(id)) {}

  const int ArtKey;      ///< kind number 0..11
  const std::string Id;  ///< the catalog id of the kind

  static const VeduvezVehicleProfile& Armored();
  static const VeduvezVehicleProfile& Jeep();
  static const VeduvezVehicleProfile& Supercar();
  static const VeduvezVehicleProfile& WhiteSupercar();
  static const VeduvezVehicleProfile& Helicopter();
  static const VeduvezVehicleProfile& BreadBus();
  static const VeduvezVehicleProfile& Truck();
  static const VeduvezVehicleProfile& HeavyTank();
  static const VeduvezVehicleProfile& CombatHelicopter();
  static const VeduvezVehicleProfile& Gunship();
  static const VeduvezVehicleProfile& HoverShip();
  static const VeduvezVehicleProfile& JetFighter();
  /// The kinds in art-key order.
  static const std::vector<const VeduvezVehicleProfile*>& All();

  /// The profile of a catalog row by index; an unknown id, or an index outside the catalog, answers Armored.
  static const VeduvezVehicleProfile& For(int definition);
  /// The profile of a catalog id; any other id answers Armored.
  static const VeduvezVehicleProfile& ForId(const std::string& id);

  // ---- sheet and wheels ----
  int PixelsPerUnit() const;
  int Width() const;
  int Height() const;
  int WheelDiameter() const;
  int HubRadius() const;
  int WheelCount() const { return static_cast<int>(WheelCenters().size()); }
  float WheelRadius() const { return static_cast<float>(WheelDiameter()) * 0.5f / static_cast<float>(PixelsPerUnit()); }
  /// The art key whose painted sheet this kind shows (its own, or a stand-in while its painter is missing).
  int SpriteArtKey() const;

  // ---- masses and drive ----
  float Mass() const;
  float WheelMass() const;
  float DoorMass() const;
  float StructureShare() const;
  float ForwardSpeed() const;
  float ReverseSpeed() const;
  float WheelTorque() const;
  float WheelSpeedLimit() const;  ///< degrees per second
  float CoastingBrakeTorque() const { return IsHeavyTank() ? 360.0f : 0.0f; }

  // ---- suspension, wear and engine bay ----
  float SuspensionFrequency() const;
  float SuspensionDamping() const;
  int WearCell() const;
  float WearPixelScale() const;
  int EngineWidth() const;
  int EngineHeight() const;

  // ---- flags ----
  bool IsArmored() const { return ArtKey == 0; }
  bool IsJeep() const { return ArtKey == 1; }
  bool IsSupercar() const { return ArtKey == 2; }
  bool IsWhiteSupercar() const { return ArtKey == 3; }
  bool IsHelicopter() const { return ArtKey == 4 || ArtKey == 8; }
  bool IsBreadBus() const { return ArtKey == 5; }
  bool IsTruck() const { return ArtKey == 6; }
  bool IsHeavyTank() const { return ArtKey == 7; }
  bool IsCombatHelicopter() const { return ArtKey == 8; }
  bool IsGunship() const { return ArtKey == 9; }
  bool IsHoverShip() const { return ArtKey == 10; }
  bool IsJetFighter() const { return ArtKey == 11; }
  bool IsCombatAircraft() const { return ArtKey >= 8; }
  bool IsAircraft() const { return ArtKey == 4 || ArtKey >= 8; }
  bool HasWeapon() const { return ArtKey == 0 || ArtKey == 7 || ArtKey >= 8; }
  bool UsesRocketPods() const { return ArtKey == 8 || ArtKey == 10 || ArtKey == 11; }
  bool UsesSportsChassis() const { return ArtKey == 2 || ArtKey == 3; }
  bool UsesChassisSuspension() const { return !IsAircraft(); }
  bool LimitsRoadSpeed() const { return !IsAircraft(); }
  bool HasFarWheelFaces() const { return ArtKey != 7; }
  bool HasCabin() const { return true; }
  bool HasDamageModules() const { return true; }
  bool RaisesRotationLimit() const { return true; }

  // ---- geometry (sheet pixels unless said otherwise) ----
  engine::Rect VisibleRect() const;
  const std::vector<engine::Vec2>& WheelCenters() const;
  const std::vector<engine::Rect>& Shapes() const;
  engine::Rect DoorRect() const;
  engine::Rect OpenLeafRect() const;
  engine::Rect DriverWindow() const;
  engine::Vec2 FarWheelOffset() const;
  /// Chassis-local.
  engine::Vec2 CenterOfMass() const;
  /// Chassis-local.
  engine::Vec2 EnginePosition() const;

  /// Sheet pixel -> chassis-local units.
  engine::Vec2 LocalPoint(engine::Vec2 pixel) const;
  /// Chassis-local point of the seated driver's pelvis centre.
  engine::Vec2 SeatPoint(const VeduvezCharacterLayout& layout) const;
  bool IsDriverWindowPixel(engine::Vec2 pixel) const;
  /// Fresh pixels of one sprite layer (the full sheet, or the wheel square for wheel layers).
  std::vector<Pixel> PaintLayer(VeduvezArmoredCarArt::Layer layer) const;
  /// The sheet rectangle the sprite of a layer shows.
  engine::Rect LayerRect(VeduvezArmoredCarArt::Layer layer) const;
  /// A closed-door pixel to the matching open-leaf pixel, or back when fromOpen.
  engine::Vec2 MapDoorPixel(engine::Vec2 pixel, bool fromOpen) const;
  /// The glass overlay, DriverWindow sized, row 0 at the bottom.
  std::vector<Pixel> PaintGlass() const;
};
