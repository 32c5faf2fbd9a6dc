#pragma once
// Aircraft art, the folder's front page. The aircraft follow the layered
// vehicle art contract of the ground vehicles (their Layer enumeration, sheet
// record and canvas):
//
//   VeduvezHelicopterArt        (art key 4)  the template of every aircraft, with its rotor sprites
//   VeduvezCombatHelicopterArt  (8)          the helicopter's airframe, dark livery, rocket pods
//   VeduvezGunshipArt           (9)          twin-engined gunship, dorsal cannon and autocannon
//   VeduvezFootGliderArt        single sprite, not a layered vehicle
//
// The hover ship (10) and jet fighter (11) join here as their painters are written.
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"

/// The aircraft kinds by art key.
struct VeduvezAircraftArt {
  /// The kind of that art key, or null for a key that is not a painted aircraft.
  static const VeduvezVehicleArtSheet* ForArtKey(int artKey);
};
