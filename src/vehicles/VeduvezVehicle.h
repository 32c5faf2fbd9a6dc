#pragma once
// The component that makes a spawned body a vehicle: the sprung wheels, the far
// wheel faces, the cabin layers and door, the engine state, drive and lift, the
// flip, the drag limit, and the one driver seat with every way out of it.
//
// Pieces: 0 the chassis (the body's primary piece), 1..N the wheels
// (N = WheelCount); damage may add a torn-off door as piece index 10.
// Renderer orders inside the body's sorting group: far wheel faces 0, wheels 1,
// cabin interior 2, seated driver 3, chassis 4, cabin sill 5, door 6, driver
// drop highlight 7. World units, degrees.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/VeduvezVehicleProfile.h"

namespace engine {
class Collider;
class SceneObject;
class Sprite;
class SpriteRenderer;
class WheelJoint;
}  // namespace engine

class VeduvezBody;
class VeduvezObjectWorld;
class VeduvezPart;
class VeduvezTankHatch;
class VeduvezTankTracks;
class VeduvezVehicleCombat;
class VeduvezVehicleWeapon;
class VeduvezVehicleHelicopter;
class VeduvezVehicleJetLeap;

enum class VeduvezEngineState : int { Off = 0, Running = 1, Dead = 2 };

/// What the vehicle asks of its damage model. The damage model fills these when it initialises on a
/// vehicle; until then every slot is empty and the vehicle answers as undamaged (neutral defaults).
struct VeduvezVehicleDamageLink {
  /// 0..1: how well the vehicle can still drive (1 undamaged).
  std::function<float()> DriveCondition;
  /// The vehicle is destroyed for good.
  std::function<bool()> TotalLoss;
  /// The damage model has cut this piece (by VehiclePartIndex) loose from the vehicle.
  std::function<bool(int partIndex)> IsDetached;
  /// The tyre of this wheel (1..N) was stripped: it rolls on its bare hub (wheeled kinds only).
  std::function<bool(int partIndex)> TreadLost;
  /// Boarding is still possible.
  std::function<bool()> CanBoard;
  /// The door was torn off.
  std::function<bool()> DoorRemoved;
  /// The door layers changed between open and closed.
  std::function<void()> RefreshDoor;
  /// The heavy tank's damage line for the control panel (empty when nothing to say).
  std::function<std::string()> TankDamageStatus;
  /// The battle gave up on the vehicle (it did not attack in time): it is destroyed.
  std::function<void()> DefeatInBattle;
  /// Grows whenever the vehicle's look changes (wear, holes, lost pieces).
  std::function<uint32_t()> VisualRevision;

  float Condition() const { return DriveCondition ? DriveCondition() : 1.0f; }
  bool Lost() const { return TotalLoss && TotalLoss(); }
  bool Detached(int index) const { return IsDetached && IsDetached(index); }
  bool Tread(int index) const { return TreadLost && TreadLost(index); }
  bool Boardable() const { return !CanBoard || CanBoard(); }
  bool DoorGone() const { return DoorRemoved && DoorRemoved(); }
  /// A damage model is attached.
  bool Modelled() const { return static_cast<bool>(DriveCondition); }
};

/// The vehicle behaviour on a vehicle body's root object.
class VeduvezVehicle : public engine::Component {
 public:
  static constexpr float TotalMass = 120, WheelMass = 4, DragSpeed = 8;
  /// Longest speed a leaving driver keeps from the vehicle.
  static constexpr float ExitSpeedLimit = 8;

  const char* TypeName() const override { return "VeduvezVehicle"; }

  // ---- set-up (the world's vehicle assembly) ----
  /// Joins the wheels with sprung joints, adds the far wheel faces and switches self-collision off.
  void Initialize(VeduvezBody* owner, std::shared_ptr<engine::Sprite> farWheelSprite);
  /// The cabin layers and the door.
  void InitializeCabin(VeduvezObjectWorld* objects);

  // ---- state ----
  /// The vehicle body.
  VeduvezBody* OwnerBody() const { return owner_.Get(); }
  const VeduvezVehicleProfile& Profile() const { return *profile_; }
  bool FacingRight() const { return facingRight_; }
  float FacingSign() const { return facingRight_ ? 1.0f : -1.0f; }
  VeduvezEngineState Engine() const { return engine_; }
  int DriveDirection() const { return driveDirection_; }
  float Lift() const { return lift_; }
  int WheelCount() const { return static_cast<int>(axles_.size()); }
  /// The chassis's x axis in world space ((0, 0) when degenerate); the front whichever way it faces.
  engine::Vec2 Forward() const;
  /// The damage model's answers (see VeduvezVehicleDamageLink); filled by the damage model.
  VeduvezVehicleDamageLink Damage;
  /// The heavy tank's hatch and track belts (none on the other kinds).
  VeduvezTankHatch* Hatch() const { return hatch_.Get(); }
  VeduvezTankTracks* Tracks() const { return tracks_.Get(); }
  /// The hatch is letting a driver in or out.
  bool HatchBusy() const;
  /// The flight model of the aircraft kinds, else null.
  VeduvezVehicleHelicopter* Helicopter() const { return helicopter_.Get(); }
  /// The white supercar's jet leap, else null.
  VeduvezVehicleJetLeap* JetLeap() const { return jetLeap_.Get(); }
  /// A jet leap is under way (no driving and no flip meanwhile).
  bool LeapFlying() const;
  /// A piece that still belongs to the moving vehicle: active, simulated and dynamic, not cut loose.
  bool Connected(const VeduvezPart* part) const;
  /// Every sprite renderer under the chassis (inactive ones too), then the wheels', then the far wheel faces'.
  void CollectRollSprites(std::vector<engine::SpriteRenderer*>& renderers) const;

  // ---- pilot commands (refused silently with false) ----
  bool SetDrive(int direction);
  bool SetLift(float collective);
  void StopEngine();
  /// The engine is dead for good.
  void KillEngine();
  /// Held by the user: a running engine stops (the aircraft refuse lift while held).
  void SetGrabbed(bool grabbed);
  bool IsGrabbed() const { return grabbed_; }
  bool CanFlip() const;
  bool Flip();

  // ---- armament (the armed kinds; VeduvezVehicleArmament.cpp) ----
  VeduvezVehicleWeapon* Weapon() const { return weapon_.Get(); }
  /// The gunship's dorsal cannon.
  VeduvezVehicleWeapon* SecondaryWeapon() const { return secondaryWeapon_.Get(); }
  VeduvezVehicleCombat* Combat() const { return combat_.Get(); }
  void SetArmament(engine::Ref<VeduvezVehicleWeapon> first, engine::Ref<VeduvezVehicleWeapon> second,
                   engine::Ref<VeduvezVehicleCombat> combat);
  /// Stop on both weapons.
  void StopWeapons();
  /// The combat AI's war runs and its driver is not ready: drive, lift and weapons stay idle.
  bool BattleGateClosed() const;
  /// The combat AI drives the vehicle in a running war (not the player).
  bool UnderBattleAI() const;

  // ---- drive ----
  float DriveTorqueFor(int direction) const;
  void DriveStep();
  void BrakeWheels();
  /// The wheel joint of wheel partIndex (1..N), else null.
  engine::WheelJoint* WheelAxle(int partIndex) const;
  void SetFarWheelSprite(int index, std::shared_ptr<engine::Sprite> sprite);
  void SynchronizeWheelFaces();
  void HideWreckWheelFaces();
  /// The far wheel faces that show now join a wreck's capture list.
  void CollectWreckWheelFaces(std::vector<engine::SpriteRenderer*>& capture) const;
  /// The wanted displacement of a dragged chassis, with what pushes into obstacles taken out.
  engine::Vec2 ConstrainDragOffset(engine::Vec2 offset);

  // ---- door ----
  bool DoorIsOpen() const;
  engine::Vec2 DoorCenter() const;
  engine::SpriteRenderer* DoorRenderer() const;
  engine::SpriteRenderer* CabinRendererComponent() const;
  void RefreshDoor();
  void ToggleDoor();
  bool ContainsDoor(engine::Vec2 point, float padding, bool includeOpenLeaf) const;

  // ---- seat ----
  VeduvezBody* Driver() const { return driver_.Get(); }
  bool CanSeat(VeduvezBody* person, bool initialPlacement) const;
  bool TrySeat(VeduvezBody* person, bool initialPlacement);
  /// The person piece was taken into the seat.
  bool CarriesPart(int index) const;
  float PassengerMass() const { return passengerMass_; }
  /// A plate fitted to or taken off a seated driver's piece.
  void AdjustPassengerMass(float change, VeduvezPart* part);
  /// The user's exit near `preferred` (clamped into the world box).
  bool TryExit(engine::Vec2 preferred);
  /// The vehicle is removed: the driver leaves at the door.
  void ReleaseDriver();
  /// The driver leaves where it sits, keeping its pose.
  void ReleaseDriverInPlace();
  void ResetDriverPose();
  /// The end of a climb out of the tank's hatch: the driver stands at `center`.
  void CompleteTankExit(engine::Vec2 center);
  bool CanBoardFromDrag(VeduvezBody* person, engine::Vec2 pointer, bool& pointerInside) const;
  void PreviewBoarding(bool value);
  void ProtectBoarding(VeduvezBody* person);
  void EndBoardingProtection();
  /// Restores and drops the exit-collision records of a person, or of everybody for null.
  void ClearExitCollisions(VeduvezBody* person);
  void RefreshExitCollisions();
  /// Open exit-collision records (for tests and the damage model).
  int ExitRecordCount() const { return static_cast<int>(exitingDrivers_.size()); }

  /// The seated pose angle of a person piece for this kind (degrees, facing right).
  static float SeatAngle(const VeduvezVehicleProfile& profile, int piece);

  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct ExitCollisionPair {
    engine::Ref<engine::Collider> Person, Vehicle;
    bool Ignored = false;
  };
  struct ExitingDriver {
    engine::Ref<VeduvezBody> Person;
    bool Boarding = false;
    std::vector<engine::Ref<engine::Collider>> Parts;
    std::vector<uint32_t> VehicleShapes;
    std::vector<ExitCollisionPair> Pairs;
  };

  VeduvezPart* Chassis() const;
  engine::RigidBody* ChassisBody() const;
  VeduvezPart* PartAt(size_t i) const;
  void DetachDriver(engine::Vec2 center, bool keepPose);
  void ForgetVanishedDriver();
  void ProtectDraggedPeople();
  void PoseDriver(VeduvezBody& person);
  void OnDriverPartLost(int index);
  void RestoreRecord(ExitingDriver& record);
  std::vector<engine::Collider*> VehicleShapes() const;

  engine::Ref<VeduvezBody> owner_;
  engine::Ref<VeduvezTankHatch> hatch_;
  engine::Ref<VeduvezTankTracks> tracks_;
  engine::Ref<VeduvezVehicleHelicopter> helicopter_;
  engine::Ref<VeduvezVehicleJetLeap> jetLeap_;
  const VeduvezVehicleProfile* profile_ = &VeduvezVehicleProfile::Armored();
  engine::Ref<VeduvezObjectWorld> world_;
  bool facingRight_ = true;
  VeduvezEngineState engine_ = VeduvezEngineState::Off;
  int driveDirection_ = 0;
  float lift_ = 0;
  bool grabbed_ = false;
  std::vector<engine::Ref<engine::SceneObject>> farWheels_;
  std::vector<engine::Vec3> wheelFaceOffsets_;
  std::vector<engine::Ref<engine::WheelJoint>> axles_;
  engine::Ref<engine::SpriteRenderer> door_, cabin_, doorHint_;
  std::shared_ptr<engine::Sprite> closedSprite_, openSprite_;
  bool manualOpen_ = false, previewOpen_ = false;

  engine::Ref<VeduvezVehicleWeapon> weapon_, secondaryWeapon_;
  engine::Ref<VeduvezVehicleCombat> combat_;
  engine::Ref<VeduvezBody> driver_;
  engine::Ref<engine::SceneObject> driverParent_, detachedDriverParts_;
  std::vector<bool> seatedParts_, simulated_;
  std::vector<engine::Interpolation> interpolations_;
  float passengerMass_ = 0;
  uint32_t severedToken_ = 0, vanishedToken_ = 0;
  std::vector<ExitingDriver> exitingDrivers_;
  std::vector<engine::BodyContact> dragContacts_ = std::vector<engine::BodyContact>(32);
  std::vector<engine::Vec2> dragNormals_;
};
