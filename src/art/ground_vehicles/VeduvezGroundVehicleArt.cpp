/*
 * Serves the sheet record of a vehicle kind by art key. `Sheet` fills one record from a painter
 * class, and the lookup scans a table of such records, built on the first call and kept until the
 * program ends, so returned pointers stay valid.
 */
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"

#include "art/ground_vehicles/VeduvezBreadBusArt.h"
#include "art/ground_vehicles/VeduvezHeavyTankArt.h"
#include "art/ground_vehicles/VeduvezJeepArt.h"
#include "art/ground_vehicles/VeduvezSupercarArt.h"
#include "art/ground_vehicles/VeduvezTruckArt.h"
#include "art/ground_vehicles/VeduvezWhiteSupercarArt.h"

namespace {

template <class Art>
VeduvezVehicleArtSheet Sheet(int key, const char* id, int ppu, int wheel, int hub, engine::Rect door,
                             engine::Rect openSprite) {
  // Filled by position: the values must follow the field order of VeduvezVehicleArtSheet, because
  // two swapped ints would still compile.
  return {key, id, Art::Width, Art::Height, ppu, wheel, hub, Art::VisibleRect, door, openSprite, &Art::PaintLayer, &Art::Paint};
}

}  // namespace

const VeduvezVehicleArtSheet* VeduvezGroundVehicleArt::ForArtKey(int artKey) {
  using A = VeduvezArmoredCarArt;
  static const VeduvezVehicleArtSheet sheets[] = {
      Sheet<A>(0, "armored_car", 40, A::WheelDiameter, A::HubRadius, A::DoorRect, A::VisibleRect),
      Sheet<VeduvezJeepArt>(1, "jeep", 40, 152, 44, VeduvezJeepArt::DoorRect, VeduvezJeepArt::VisibleRect),
      Sheet<VeduvezSupercarArt>(2, "supercar", 24, 64, 20, VeduvezSupercarArt::DoorRect, VeduvezSupercarArt::VisibleRect),
      Sheet<VeduvezWhiteSupercarArt>(3, "white_supercar", 24, 72, 24, VeduvezWhiteSupercarArt::DoorRect,
                                     VeduvezWhiteSupercarArt::OpenSpriteRect),
      Sheet<VeduvezBreadBusArt>(5, "bread_bus", 40, 126, 24, VeduvezBreadBusArt::DoorRect, VeduvezBreadBusArt::VisibleRect),
      Sheet<VeduvezTruckArt>(6, "truck", 40, 116, 24, VeduvezTruckArt::DoorRect, VeduvezTruckArt::VisibleRect),
      Sheet<VeduvezHeavyTankArt>(7, "heavy_tank", 40, 152, 44, VeduvezHeavyTankArt::HatchRect,
                                 VeduvezHeavyTankArt::VisibleRect)};
  // Matches the stored key, not the table position: key 5 sits at index 4, since no record has key
  // 4. ForArtKey(4) therefore falls through to null, which callers must test for.
  for (const VeduvezVehicleArtSheet& s : sheets)
    if (s.ArtKey == artKey) return &s;
  return nullptr;
}
