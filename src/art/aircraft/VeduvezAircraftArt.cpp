#include "art/aircraft/VeduvezAircraftArt.h"

#include "art/aircraft/VeduvezHelicopterArt.h"

const VeduvezVehicleArtSheet* VeduvezAircraftArt::ForArtKey(int artKey) {
  using H = VeduvezHelicopterArt;
  static const VeduvezVehicleArtSheet sheets[] = {
      {4, "helicopter", H::Width, H::Height, H::PixelsPerUnit, H::WheelDiameter, H::HubRadius, H::VisibleRect, H::DoorRect,
       H::VisibleRect, &H::PaintLayer, &H::Paint}};
  for (const VeduvezVehicleArtSheet& s : sheets)
    if (s.ArtKey == artKey) return &s;
  return nullptr;
}
