#pragma once
// What the world, the vitals' owner and the gesture input ask of the vehicles,
// which sit above them: the vehicle assembly, the driver seat, doors, exits and
// the releases of removal. The vehicles fill the slots when they install
// themselves on a world; an empty slot means no vehicle behaviour (a vehicle row
// is then one plain piece, and every question answers "no").
#include <functional>

#include "engine/core/Math.h"

class VeduvezBody;
class VeduvezPart;

/// Vehicle operations the lower layers call through the world; each slot may be empty.
struct VeduvezVehicleUse {
  /// Builds the chassis, wheels and vehicle behaviours of a fresh vehicle body; false leaves it to the world.
  std::function<bool(VeduvezBody& body)> CreateVehicle;
  /// Seats a person as the vehicle's driver (initialPlacement: put straight in by the world).
  std::function<bool(VeduvezBody& vehicle, VeduvezBody& person, bool initialPlacement)> TrySeat;
  /// The driver leaves by the user's exit near `preferred`; the driver's body, or none when refused or empty.
  std::function<VeduvezBody*(VeduvezBody& vehicle, engine::Vec2 preferred)> TryExit;
  /// Releases a seated person where it sits (death, restoration, a lost carried piece).
  std::function<void(VeduvezBody& person)> ReleaseDriverInPlace;
  /// Whether the vehicle a person sits in carries that person piece.
  std::function<bool(const VeduvezBody& person, int index)> CarriesPart;
  /// The damage model sets itself up on a freshly assembled vehicle (filled by the vehicle damage).
  std::function<void(VeduvezBody& vehicle)> InitializeDamage;
  /// Removal releases the vehicle's damage model (its wear textures and generated sprites).
  std::function<void(VeduvezBody& vehicle)> ReleaseDamage;
  /// Removal: a seated person leaves its seat; a vehicle lets its driver out and releases its behaviours.
  std::function<void(VeduvezBody& body)> Release;
  /// The vehicle's door contains a world point (padding in world units).
  std::function<bool(VeduvezBody& vehicle, engine::Vec2 point, float padding, bool includeOpenLeaf)> ContainsDoor;
  /// Opens or closes the door (or hatch); true when it is closed afterwards.
  std::function<bool(VeduvezBody& vehicle)> ToggleDoor;
  /// The world centre of the door (the hatch on the tank).
  std::function<engine::Vec2(VeduvezBody& vehicle)> DoorCenter;
  /// The vehicle whose seat a person dragged by `piece` would take near `pointer`; sets pointerInside.
  std::function<bool(VeduvezBody& vehicle, VeduvezBody& person, engine::Vec2 pointer, bool& pointerInside)>
      CanBoardFromDrag;
  std::function<void(VeduvezBody& vehicle, bool on)> PreviewBoarding;
  std::function<void(VeduvezBody& vehicle, VeduvezBody& person)> ProtectBoarding;
  std::function<void(VeduvezBody& vehicle)> EndBoardingProtection;
  /// The engine is dead or the vehicle a total loss.
  std::function<bool(VeduvezBody& vehicle)> EngineDead;
  std::function<bool(VeduvezBody& vehicle)> HasHatch;
  std::function<bool(VeduvezBody& vehicle)> HatchCanBoard;
  /// The user holds the chassis (or lets it go).
  std::function<void(VeduvezBody& vehicle, bool grabbed)> SetGrabbed;
  /// A piece that damage detached from its vehicle.
  std::function<bool(const VeduvezPart& piece)> IsDetachedPiece;
  /// The wanted drag offset of a grabbed chassis, kept out of what it touches.
  std::function<engine::Vec2(VeduvezBody& vehicle, engine::Vec2 offset)> ConstrainDragOffset;

  // ---- the foot glider (a single-piece object) ----
  /// Makes a fresh single-piece body a foot glider.
  std::function<void(VeduvezBody& body)> CreateGlider;
  /// The glider is free and (with a person) can take that person.
  std::function<bool(VeduvezBody& glider, VeduvezBody* person)> GliderAvailable;
  /// The point lies in the glider's boarding zone.
  std::function<bool(VeduvezBody& glider, engine::Vec2 point)> NearGliderBoardingPoint;
  /// The person stands on the glider and it takes off.
  std::function<bool(VeduvezBody& glider, VeduvezBody& person, bool initialPlacement)> BoardGlider;
  /// A grab: a rider gets off its glider, a glider lets its rider off.
  std::function<void(VeduvezBody& body)> DismountGlider;
  /// Removal: a rider gets off its glider; a glider lets its rider off and releases itself.
  std::function<void(VeduvezBody& body)> ReleaseGlider;
};
