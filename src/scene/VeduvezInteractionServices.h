#pragma once
// What the gesture machine asks of the object behaviours of other subsystems
// (items, explosives, beacons, holding, gear, vehicles, foot gliders, the
// drag spring). Each answer defaults to "not there", so the shell works with
// the subsystems that exist; a subsystem that lands overrides its operations
// and installs the services with VeduvezObjectInteraction::SetServices.
// Candidates are named by their entity record: the person whose hands would
// take an item, the vehicle that would seat a driver, the glider to board.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;

/// The spring that pulls a grabbed piece toward the pointer; world units.
class VeduvezGrabDrive {
 public:
  virtual ~VeduvezGrabDrive() = default;
  /// Piece, body, enabled collider, active object, simulated dynamic body and the joint all exist.
  virtual bool IsUsable() const = 0;
  /// The grabbed point in the piece's current pose; (0, 0) without a piece.
  virtual engine::Vec2 ContactPoint() const = 0;
  virtual void Aim(engine::Vec2 destination) = 0;
  /// Recomputes the force limit and aims; once per physics step.
  virtual void Step(engine::Vec2 destination) = 0;
  /// Removes the joint; the body keeps its velocity.
  virtual void Dispose() = 0;
};

/// Why a release did what it did; the status line is chosen from it.
enum class VeduvezDropResult { NotTried, Done, Failed };

/// Operations of neighbouring subsystems; world units, screen-free.
class VeduvezInteractionServices {
 public:
  virtual ~VeduvezInteractionServices() = default;
  /// The world the answers are looked up in (set by the gesture machine).
  void SetWorld(VeduvezObjectWorld* world);
  VeduvezObjectWorld* World() const;

  // The drag spring (the person controls' finger spring when it exists).
  virtual std::unique_ptr<VeduvezGrabDrive> CreateGrab(VeduvezPart& piece, engine::Vec2 contact);

  // Taps.
  // Items and explosives answer through the world's prop slots.
  virtual bool ItemCanActivate(VeduvezBody& body);
  virtual std::string ActivateItem(VeduvezBody& body, std::function<void(const std::string&)> completion);
  virtual std::string ActivateExplosive(VeduvezBody& body);
  /// Fires a beacon; the status text of the outcome.
  virtual std::string FireBeacon(VeduvezBody& body);
  /// A selected person's status: its special attack's availability text, or empty without one.
  virtual std::string AttackAvailability(VeduvezBody& person);
  /// The vehicle's engine is dead or its damage is a total loss.
  virtual bool EngineDead(VeduvezBody& vehicle);
  /// The release point lies in the vehicle's door (padding 0.2, open leaf included).
  virtual bool ContainsDoor(VeduvezBody& vehicle, engine::Vec2 point);
  /// Opens or closes the door (or hatch); true when it is closed afterwards.
  virtual bool ToggleDoor(VeduvezBody& vehicle);
  /// Pulls the driver out at a point: the driver's primary piece, or none when refused or empty.
  virtual VeduvezPart* TryExitDriver(VeduvezBody& vehicle, engine::Vec2 point, bool& refused);
  /// The powered suit a body wears, when it can launch (for the armour strip), or none.
  virtual VeduvezBody* LaunchableSuit(VeduvezBody& wearer);
  /// The body that holds and fires a gun, or none.
  virtual VeduvezBody* GunShooter(VeduvezBody& gun);
  /// The usable gun a person's hands hold in battle, or none.
  virtual VeduvezBody* BattleGun(VeduvezBody& person);
  /// Tells a vehicle's jet leap and helicopter that its chassis is grabbed or let go.
  virtual void SetVehicleGrabbed(VeduvezBody& vehicle, bool grabbed);

  // Drags.
  virtual void PrepareForDrag(VeduvezBody& body);
  /// The item's or explosive's usage hint, or empty.
  virtual std::string Hint(VeduvezBody& body);
  /// The item is held in a hand.
  virtual bool IsHeld(VeduvezBody& body);
  virtual void ReleaseFromHand(VeduvezBody& body);
  /// The piece is a detached vehicle piece (dragged by itself).
  virtual bool IsDetachedPiece(VeduvezPart& piece);
  /// The piece a grab of `picked` drags (a vehicle's chassis unless detached).
  virtual VeduvezPart* DragPart(VeduvezPart& picked);
  /// The piece is still linked to its person (true without vitals).
  virtual bool IsLinkedToBody(VeduvezPart& piece);
  /// Tells a person that it is held or let go.
  virtual void SetPersonGrabbed(VeduvezBody& body, bool grabbed);
  /// Highlights a grabbed piece of a person, or tints any other piece.
  virtual void SetHighlight(VeduvezPart& piece, bool on);

  // Drops: the food, hands, gear, seat and glider a release may use.
  virtual bool TryFeed(VeduvezBody& food, engine::Vec2 point);
  /// The person whose free hands would take a dragged item, or none.
  virtual VeduvezBody* GripRecipient(VeduvezBody& item, engine::Vec2 pointer);
  /// Tells a dragged item which hands it hovers over (none at the end of the drag).
  virtual void SetPickupRecipient(VeduvezBody& item, VeduvezBody* hands);
  virtual bool TryHold(VeduvezBody& hands, VeduvezBody& item);
  virtual bool IsGear(int row);
  virtual VeduvezBody* GearRecipient(int row, engine::Vec2 point, bool includeConflicts);
  virtual bool GearConflict(VeduvezBody& person, int row);
  virtual bool TryFitGear(VeduvezBody& gear, VeduvezBody& wearer);
  /// The gear is worn by someone.
  virtual bool GearFitted(VeduvezBody& gear);
  virtual std::string FitMessage(VeduvezBody& gear);
  /// The glider a person (none for a card) at a point would board; a card also tries its ghost's point.
  virtual VeduvezBody* GliderTarget(VeduvezBody* person, engine::Vec2 point, std::optional<engine::Vec2> preview);
  virtual bool TryBoardGlider(VeduvezBody& person, VeduvezBody& glider);
  /// A grab starts: the rider (or the glider itself) lets go of the flight.
  virtual void DismountGlider(VeduvezBody& body);
  /// The vehicle whose driver seat a dragged person would take, or none.
  virtual VeduvezBody* BoardingTarget(VeduvezPart& grabbed, engine::Vec2 point);
  /// The vehicle whose door (with its open leaf when asked) lies within padding of a point.
  virtual VeduvezBody* DoorAt(engine::Vec2 point, float padding, bool includeOpenLeaf);
  virtual bool HasHatch(VeduvezBody& vehicle);
  /// The vehicle's hatch can take a person now (a moving or paused tank cannot).
  virtual bool HatchCanBoard(VeduvezBody& vehicle);
  virtual bool HasDriver(VeduvezBody& vehicle);
  virtual bool TrySeat(VeduvezBody& person, VeduvezBody& vehicle);
  virtual void PreviewBoarding(VeduvezBody& vehicle, bool on);
  /// A person dragged over a seat candidate passes through it; the protection ends with the candidate.
  virtual void ProtectBoarding(VeduvezBody& vehicle, VeduvezBody& person);
  virtual void EndBoardingProtection(VeduvezBody& vehicle);

  // Catalog drops (a card released over hands, a wearer, a seat or a glider).
  virtual VeduvezBody* CatalogGripRecipient(int row, engine::Vec2 pointer, engine::Vec2 placement);
  virtual bool HasFreeHand(VeduvezBody& hands, bool twoHanded);
  virtual VeduvezBody* SpawnHeldFromCatalog(VeduvezObjectWorld& world, int row, VeduvezBody& hands);
  virtual VeduvezBody* SpawnEquipped(VeduvezObjectWorld& world, int row, VeduvezBody& wearer);
  virtual VeduvezBody* SpawnDriver(VeduvezObjectWorld& world, int row, VeduvezBody& vehicle);
  virtual bool IsFood(int row);

 private:
  engine::Ref<VeduvezObjectWorld> world_;
};
