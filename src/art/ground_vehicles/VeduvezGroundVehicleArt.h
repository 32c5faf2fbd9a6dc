#pragma once
// Ground vehicle art, the folder's front page. Each vehicle kind has one static
// painter class that publishes its design data and paints layers on request:
//
//   VeduvezArmoredCarArt   (art key 0)  owns the Layer enumeration and the contract
//   VeduvezJeepArt         (1)          VeduvezSupercarArt      (2)
//   VeduvezWhiteSupercarArt(3)          VeduvezBreadBusArt      (5)
//   VeduvezTruckArt        (6)          VeduvezHeavyTankArt     (7), with VeduvezTankTrackArt
//   VeduvezScooterArt      single sprite, not a layered vehicle
//   VeduvezVehicleArmorArt the armour panels of the armoured car and the tank
//
// All painters draw on VeduvezVehicleCanvas and stack sheets with
// VeduvezVehicleStamp. `VeduvezVehicleArtSheet` is what a reader that picks a
// kind by art key needs (the catalog's layer sprites, the vehicle profiles).
#include <string>
#include <vector>

#include "art/ground_vehicles/VeduvezArmoredCarArt.h"
#include "common/PixelLandscape.h"
#include "engine/core/Math.h"

/// One layered vehicle kind's sheet data, by art key.
struct VeduvezVehicleArtSheet {
  int ArtKey = 0;
  const char* Id = "";  ///< the vehicle profile id, also the first word of its texture names
  int Width = 0, Height = 0, PixelsPerUnit = 40, WheelDiameter = 0, HubRadius = 0;
  engine::Rect VisibleRect;
  engine::Rect DoorRect;
  engine::Rect OpenSpriteRect;  ///< the open-door sprite's rectangle (VisibleRect but for the white supercar)
  std::vector<Pixel> (*PaintLayer)(VeduvezArmoredCarArt::Layer) = nullptr;
  std::vector<Pixel> (*Paint)() = nullptr;

  /// The sprite rectangle of a body layer.
  engine::Rect LayerRect(int layer) const { return layer == VeduvezArmoredCarArt::DoorOpen ? OpenSpriteRect : VisibleRect; }
  /// The sheet of a layer: the wheel square for wheel layers, else the full canvas.
  int LayerWidth(int layer) const { return IsWheel(layer) ? WheelDiameter : Width; }
  int LayerHeight(int layer) const { return IsWheel(layer) ? WheelDiameter : Height; }
  static bool IsWheel(int layer) { return layer == VeduvezArmoredCarArt::Wheel || layer == VeduvezArmoredCarArt::FarWheel; }
};

/// The ground vehicle kinds by art key (0, 1, 2, 3, 5, 6, 7).
struct VeduvezGroundVehicleArt {
  /// The kind of that art key, or null for a key that is not a ground vehicle.
  static const VeduvezVehicleArtSheet* ForArtKey(int artKey);
};
