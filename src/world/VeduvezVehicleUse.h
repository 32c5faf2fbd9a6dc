#pragma once
// What the world, the vitals' owner and the gesture input ask of the vehicles,
// which sit above them: the vehicle assembly, the driver seat, doors, exits and
// the releases of removal. The vehicles implement it and hand it to the world
// when they install themselves; a world without them answers with this base:
// a vehicle row is then one plain piece, and every question answers "no".
#include <cmath>

#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezPart;

/// Vehicle operations the lower layers call through the world; world units.
class VeduvezVehicleUse {
 public:
  virtual ~VeduvezVehicleUse() = default;

  /// The vehicles are installed (a world without them makes no driver and no glider rider).
  virtual bool Installed() const { return false; }
  /// Builds the chassis, wheels and vehicle behaviours of a fresh vehicle body; false leaves it to the world.
  virtual bool CreateVehicle(VeduvezBody& body) const { return false; }
  /// Seats a person as the vehicle's driver (initialPlacement: put straight in by the world).
  virtual bool TrySeat(VeduvezBody& vehicle, VeduvezBody& person, bool initialPlacement) const { return false; }
  /// The driver leaves by the user's exit near `preferred`; the driver's body, or none when refused or empty.
  virtual VeduvezBody* TryExit(VeduvezBody& vehicle, engine::Vec2 preferred) const { return nullptr; }
  /// Releases a seated person where it sits (death, restoration, a lost carried piece).
  virtual void ReleaseDriverInPlace(VeduvezBody& person) const {}
  /// Whether the vehicle a person sits in carries that person piece.
  virtual bool CarriesPart(const VeduvezBody& person, int index) const { return false; }
  /// Removal: a seated person leaves its seat; a vehicle lets its driver out and releases its behaviours.
  virtual void Release(VeduvezBody& body) const {}
  /// The vehicle's door contains a world point (padding in world units).
  virtual bool ContainsDoor(VeduvezBody& vehicle, engine::Vec2 point, float padding, bool includeOpenLeaf) const {
    return false;
  }
  /// Opens or closes the door (or hatch); true when it is closed afterwards.
  virtual bool ToggleDoor(VeduvezBody& vehicle) const { return false; }
  /// The world centre of the door (the hatch on the tank); not finite without one.
  virtual engine::Vec2 DoorCenter(VeduvezBody& vehicle) const { return {NAN, NAN}; }
  /// The vehicle would seat a person dragged near `pointer`; sets pointerInside.
  virtual bool CanBoardFromDrag(VeduvezBody& vehicle, VeduvezBody& person, engine::Vec2 pointer,
                                bool& pointerInside) const {
    pointerInside = false;
    return false;
  }
  virtual void PreviewBoarding(VeduvezBody& vehicle, bool on) const {}
  virtual void ProtectBoarding(VeduvezBody& vehicle, VeduvezBody& person) const {}
  virtual void EndBoardingProtection(VeduvezBody& vehicle) const {}
  /// The engine is dead or the vehicle a total loss.
  virtual bool EngineDead(VeduvezBody& vehicle) const { return false; }
  virtual bool HasHatch(VeduvezBody& vehicle) const { return false; }
  /// The tank's hatch lets a person in (true without a hatch).
  virtual bool HatchCanBoard(VeduvezBody& vehicle) const { return true; }
  /// The user holds the chassis (or lets it go).
  virtual void SetGrabbed(VeduvezBody& vehicle, bool grabbed) const {}
  /// A piece that damage detached from its vehicle.
  virtual bool IsDetachedPiece(const VeduvezPart& piece) const { return false; }
  /// The wanted drag offset of a grabbed chassis, kept out of what it touches.
  virtual engine::Vec2 ConstrainDragOffset(VeduvezBody& vehicle, engine::Vec2 offset) const { return offset; }

  // ---- the foot glider (a single-piece object) ----
  /// Makes a fresh single-piece body a foot glider.
  virtual void CreateGlider(VeduvezBody& body) const {}
  /// The glider is free and (with a person) can take that person.
  virtual bool GliderAvailable(VeduvezBody& glider, VeduvezBody* person) const { return false; }
  /// The point lies in the glider's boarding zone.
  virtual bool NearGliderBoardingPoint(VeduvezBody& glider, engine::Vec2 point) const { return false; }
  /// The person stands on the glider and it takes off.
  virtual bool BoardGlider(VeduvezBody& glider, VeduvezBody& person, bool initialPlacement) const { return false; }
  /// A grab: a rider gets off its glider, a glider lets its rider off.
  virtual void DismountGlider(VeduvezBody& body) const {}
  /// Removal: a rider gets off its glider; a glider lets its rider off and releases itself.
  virtual void ReleaseGlider(VeduvezBody& body) const {}

  // ---- carriers (what a shot or a blast spares along with its source) ----
  /// The body of the vehicle the person sits in, or none.
  virtual VeduvezBody* SeatVehicle(const VeduvezBody& person) const { return nullptr; }
  /// The person riding the glider, or none.
  virtual VeduvezBody* GliderRider(const VeduvezBody& glider) const { return nullptr; }

  /// The answers of a world without vehicles.
  static const VeduvezVehicleUse& None() {
    static const VeduvezVehicleUse none;
    return none;
  }
};
