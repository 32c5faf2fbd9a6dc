#include "art/aircraft/VeduvezAircraftArt.h"

#include "art/aircraft/VeduvezCombatHelicopterArt.h"
#include "art/aircraft/VeduvezGunshipArt.h"
#include "art/aircraft/VeduvezHelicopterArt.h"

const VeduvezVehicleArtSheet* VeduvezAircraftArt::ForArtKey(int artKey) {
  using H = VeduvezHelicopterArt;
  using C = VeduvezCombatHelicopterArt;
  using G = VeduvezGunshipArt;
  static const VeduvezVehicleArtSheet sheets[] = {
      {4, "helicopter", H::Width, H::Height, H::PixelsPerUnit, H::WheelDiameter, H::HubRadius, H::VisibleRect, H::DoorRect,
       H::VisibleRect, &H::PaintLayer, &H::Paint},
      {8, "combat_helicopter_vehicle", C::Width, C::Height, C::PixelsPerUnit, C::WheelDiameter, C::HubRadius, C::VisibleRect,
       C::DoorRect, C::VisibleRect, &C::PaintLayer, &C::Paint},
      {9, "gunship_vehicle", G::Width, G::Height, G::PixelsPerUnit, G::WheelDiameter, G::HubRadius, G::VisibleRect, G::DoorRect,
       G::VisibleRect, &G::PaintLayer, &G::Paint}};
  for (const VeduvezVehicleArtSheet& s : sheets)
    if (s.ArtKey == artKey) return &s;
  return nullptr;
}
