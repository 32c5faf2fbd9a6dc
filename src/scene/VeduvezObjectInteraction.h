#pragma once
// The gesture machine: the one reader of pointers on the sandbox screen. Every
// frame, before every other component, it reads the mouse (button 0, position,
// wheel), every touch and Escape, and hands each pointer to its owner in this
// priority: the control panels of the selected gun, powered suit and vehicle,
// then the drawer's cards and grid, then any other HUD element, then the world.
// A press on the world becomes a tap (select, open, fire, start, use) or a drag
// that grabs a piece and pulls it with a spring; a press on a card scrolls the
// drawer, selects the card, or becomes a placement drag with a ghost. It tells
// the camera whether it may react to pointers, makes the HUD canvases
// non-interactive while a world gesture owns the pointer, and uses Escape
// before the scene controller does.
#include <memory>
#include <string>
#include <vector>

#include "common/VeduvezObjectCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "scene/VeduvezInteractionServices.h"

namespace engine {
class CanvasGroup;
class EventSystem;
class SceneObject;
class SpriteRenderer;
class Camera;
}  // namespace engine
class VeduvezBody;
class VeduvezCameraController;
class VeduvezObjectPanel;
class VeduvezObjectWorld;
class VeduvezPart;
struct VeduvezPick;

/// Pointer gestures of the sandbox; canvas units of the drawer HUD, world units, unscaled seconds.
class VeduvezObjectInteraction : public engine::Component {
 public:
  /// The gesture state.
  enum class Gesture {
    Idle = 0, Camera, UI, Card, Scroll, Placement, GunPending, VehiclePending, DoorPending, Grab, Drain,
    ChargePending, HeldPending, PersonPending, BeaconPending, ItemPending, AttackPending
  };

  static constexpr float TapRadius = 12;           ///< canvas units
  static constexpr float TouchPickRadius = 14;     ///< canvas units
  static constexpr float MousePickRadius = 0.08f;  ///< world units
  static constexpr float PlacementHold = 0.25f;    ///< seconds
  static constexpr float TouchLift = 48;           ///< canvas units above the finger

  const char* TypeName() const override { return "VeduvezObjectInteraction"; }
  int UpdateOrder() const override { return -200; }

  void Initialize(VeduvezObjectWorld* world, VeduvezObjectPanel* drawer, VeduvezCameraController* camera);
  /// The behaviours of other subsystems; the shell's defaults when never set.
  void SetServices(std::shared_ptr<VeduvezInteractionServices> services);
  VeduvezInteractionServices& Services() const { return *services_; }

  void Cancel();
  void ReleaseResources();
  void Undo();

  Gesture State() const { return state_; }
  bool ConsumedEscape() const { return consumedEscape_; }
  bool BlocksCamera() const;
  VeduvezPart* GrabbedPart() const { return grabbed_.Get(); }
  engine::Vec2 GrabAnchor() const;
  engine::SceneObject* Ghost() const { return ghost_.Get(); }
  engine::Vec2 PlacementPosition() const { return placement_; }
  bool PlacementValid() const { return valid_; }

  // The classification of card motion, taps and pick radii.
  static Gesture ClassifyCardMotion(engine::Vec2 canvasDelta, float heldSeconds);
  static bool IsTap(engine::Vec2 canvasDelta) { return canvasDelta.SqrLength() <= TapRadius * TapRadius; }
  /// The touch pick radius in world units for a canvas scale and a camera.
  static float TouchPickWorldRadius(float unitPixels, float orthographicSize, float cameraPixelHeight);

  /// What a finished placement did; chooses its status text.
  struct PlacementResult {
    bool spawned = false;
    bool hadHoldCandidate = false;
    bool fed = false;
    bool held = false;
    std::string holdingMessage;
    VeduvezDropResult equip = VeduvezDropResult::NotTried;
    std::string fitMessage;
    VeduvezDropResult board = VeduvezDropResult::NotTried;
    bool gliderBody = false, gliderHasRider = false;
    bool warVehicleWithDriver = false;
    bool gearConflict = false;
    bool gearRow = false;
    VeduvezDropResult seat = VeduvezDropResult::NotTried;
    bool seatHatch = false;
    std::string id;
    VeduvezObjectCategory category = VeduvezObjectCategory::Item;
    std::string meleeMessage;
    std::string itemHint, explosiveHint;
    bool hasItem = false, hasExplosive = false;
  };
  static std::string PlacementStatus(const PlacementResult& r);
  /// The status while a card is dragged.
  struct PlacementHintState {
    bool overCancel = false, valid = false, handsFree = true, holdCandidate = false, gearCandidate = false,
         gearConflict = false, gliderCandidate = false, seatCandidate = false, seatHatch = false;
  };
  static std::string PlacementHint(const PlacementHintState& s);

  static std::string HoldingMessage(VeduvezBody* body, VeduvezInteractionServices* services = nullptr);
  static std::string MeleeMessage(VeduvezBody* body, bool held);
  static std::string MeleeMessageFor(const std::string& id, const std::string& name, bool held);

  // Pointer steps (the frame calls them; tests may too). Screen pixels, y up.
  void BeginPointer(engine::Vec2 screen, bool touch, double now);
  void MovePointer(engine::Vec2 screen, double now);
  void EndPointer(engine::Vec2 screen);

  void Update() override;
  void FixedUpdate() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;
  void OnDisable() override;
  void OnDestroy() override { ReleaseResources(); }

 private:
  void MousePath();
  void TouchPath();
  void PressWorld(engine::Vec2 screen);
  void RefreshArmorControls();
  bool HandleEscape();
  void SetUIOwnership();
  void AllPointersReleased();
  void HandleFirstUseHelpDismissed();
  bool OverUI(engine::Vec2 screen);
  bool OverControlButton(engine::Vec2 screen) const;
  bool InView(engine::Vec2 screen);
  engine::Vec2 ToWorld(engine::Vec2 screen) const;
  float PickRadius(bool touch) const;
  bool IsSelectablePerson(const VeduvezPick* pick) const;
  bool AnyPanelHoldsPointer() const;
  void DropGunSelection();
  void DropVehicleSelection();
  void DropPersonSelection();
  void ClearPending();
  // Grabs.
  void StartGrab(const VeduvezPick& pick, engine::Vec2 screen);
  void StartGrabAt(VeduvezPart* piece, engine::Vec2 contact, engine::Vec2 screen);
  void EndGrab();
  void RefreshGrabOwnership();
  void UpdateBoarding(engine::Vec2 screen);
  void SetSeatCandidate(VeduvezBody* vehicle);
  bool GearConflictAt(int row, engine::Vec2 screen);
  engine::Vec2 BoundedGrabPoint() const;
  void ReleaseGrab(engine::Vec2 screen);
  // Placement.
  void StartPlacement();
  void UpdatePlacement(engine::Vec2 screen);
  void ReleasePlacement(engine::Vec2 screen);
  void ClearGhost();
  void ShowStatus(const std::string& message);

  Gesture state_ = Gesture::Idle;
  bool consumedEscape_ = false;
  engine::Ref<VeduvezObjectWorld> world_;
  engine::Ref<VeduvezObjectPanel> panel_;
  engine::Ref<VeduvezCameraController> controls_;
  engine::Ref<engine::Camera> view_;
  std::shared_ptr<VeduvezInteractionServices> services_ = std::make_shared<VeduvezInteractionServices>();
  int pointerId_ = -1;
  int objectIndex_ = -1;
  bool touchInput_ = false;
  bool pointerActive_ = false;
  bool valid_ = false;
  bool restoreDrawer_ = false;
  bool allowUiRelease_ = false;
  bool hudTouchSequence_ = false;
  engine::Vec2 start_{}, current_{}, previous_{};
  engine::Vec2 placement_{};
  double beganAt_ = 0;
  std::unique_ptr<VeduvezGrabDrive> grip_;
  engine::Ref<VeduvezPart> grabbed_;
  bool grabbedPerson_ = false;
  struct PendingPick {
    engine::Ref<VeduvezBody> body;
    engine::Ref<VeduvezPart> part;
    engine::Vec2 point{};
    bool set = false;
  };
  PendingPick pendingGun_, pendingCharge_, pendingBeacon_, pendingItem_, pendingHeld_, pendingPerson_;
  /// The vehicle whose driver this drag pulled out, until the driver leaves its seat's reach.
  engine::Ref<VeduvezBody> pulledOutOf_;
  engine::Ref<VeduvezBody> holdCandidate_, pendingDoor_, pendingVehicle_, seatCandidate_, gearCandidate_,
      gliderCandidate_;
  engine::Vec2 grabTarget_{};
  engine::Ref<engine::SceneObject> ghost_;
  engine::Ref<engine::SpriteRenderer> ghostImage_;
  std::vector<engine::Ref<engine::SpriteRenderer>> outlines_;
  std::vector<engine::Ref<engine::CanvasGroup>> uiGroups_;
  std::vector<engine::RaycastResult> hits_;
  engine::PointerEventData eventPointer_;
  engine::Ref<engine::EventSystem> eventSystem_;  // whose pointer record eventPointer_ is
};
