#pragma once
// The on-screen panel with which the player drives the selected vehicle: two
// pedals (world left and right), a close button and, by vehicle, jet leap,
// climb and descend, flip, the tank's disembark with the driver's portrait,
// and one or two fire buttons, under a two-line hint. A fire button held in
// place fires at the weapon's own aim; dragged out into the world it shows a
// reticle and fires once the reticle has rested for half a second. While any
// finger is on the panel the vehicle's combat AI is under manual control.
//
// The drawer adds it to its object and initialises it; the gesture input
// selects vehicles and hands it every pointer first. Canvas units of the HUD's
// safe area (the group sits at its bottom-right corner); screen points in
// pixels, y up. The mouse is pointer -1, fingers their id, -2 none.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "scene/VeduvezAimDwell.h"
#include "scene/VeduvezControlPanels.h"
#include "vehicles/VeduvezVehicleControlLinks.h"

namespace engine {
class Camera;
class Font;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class VeduvezButton;
class VeduvezVehicle;

/// The vehicle control panel (a component on the drawer's object).
class VeduvezVehicleControls : public VeduvezPointerPanel {
 public:
  static constexpr int ActionCount = 10;
  static constexpr int NoPointer = -2;
  enum class Action : int {
    GasLeft = 0, GasRight, Close, JetLeap, Climb, Descend, Flip, Disembark, Fire, SecondaryFire
  };

  /// One fire slot's pointer.
  struct FirePointer {
    int Id = NoPointer;
    engine::Vec2 Position;
    engine::Vec2 ScreenSize;
    bool Canceled = false;
    bool DraggingAim = false;
    VeduvezAimDwell AimDwell;
    engine::Ref<engine::RectTransform> Reticle;
  };

  const char* TypeName() const override { return "VeduvezVehicleControls"; }

  void Initialize(engine::RectTransform* safe, std::shared_ptr<engine::Font> font,
                  std::function<void(const std::string&)> notify);
  /// Replaces how the panel reaches the vehicles' parts (tests use stand-ins).
  void SetLinks(std::shared_ptr<VeduvezVehicleControlLinks> links);
  VeduvezVehicleControlLinks& Links() const { return *links_; }

  void Select(VeduvezVehicle* vehicle);
  VeduvezVehicle* Selected() const { return selected_.Get(); }

  // ---- pointers ----
  bool BeginPointer(int pointerId, engine::Vec2 screen, double gameTime) override;
  void MovePointer(int pointerId, engine::Vec2 screen) override;
  void EndPointer(int pointerId) override;
  /// Ends every pointer whose finger is no current touch.
  void CancelMissingTouches();
  void CancelMissingTouches(const std::vector<int>& fingers) override;
  void CancelPointer() override { CancelPointer(false); }
  void CancelPointer(bool preserveFlight);
  void ValidateSelection() override;
  bool Owns(int pointerId) const override;
  bool HasPointer() const;
  bool HasFirePointer() const override;
  int PointerId() const;
  int FirePointerId() const;
  bool HasDrivePointer() const { return hasDrivePointer_; }
  int DrivePointerId() const { return drivePointerId_; }
  const FirePointer& Fire(int slot) const { return firePointers_[slot == 0 ? 0 : 1]; }

  // ---- views ----
  bool Visible() const;
  engine::RectTransform* ButtonRect(Action a) const;
  VeduvezButton* Button(Action a) const { return buttons_[static_cast<size_t>(a)].Get(); }
  engine::RectTransform* Group() const { return group_.Get(); }
  engine::RectTransform* AimOverlay() const { return aimOverlay_.Get(); }
  engine::RectTransform* PassengerRow() const { return passengerRow_.Get(); }
  engine::Image* PassengerPortrait() const { return passengerPortrait_.Get(); }
  engine::Text* Hint() const { return vehicleHint_.Get(); }
  engine::RectTransform* HintBackdrop() const { return vehicleHintBackdrop_.Get(); }
  static Action FireAction(int slot) { return slot == 0 ? Action::Fire : Action::SecondaryFire; }
  void RefreshControls();

  // ---- the shell's pointer-panel protocol ----
  bool HoldsPointer() const override { return HasPointer(); }
  int HeldPointerId() const override { return PointerId(); }
  bool ContainsPointer(engine::Vec2 screen) const override;
  bool VisibleScreenRect(engine::Rect& out) const override;
  bool HasSelection() const override { return selected_.Get() != nullptr; }
  VeduvezBody* SelectedBody() const override;
  void SelectBody(VeduvezBody* body) override;

  void Update() override { ValidateSelection(); }
  void LateUpdate() override;
  void OnDisable() override { CancelPointer(false); }
  void OnApplicationFocus(bool focused) override {
    if (!focused) CancelPointer(false);
  }
  void OnApplicationPause(bool paused) override {
    if (paused) CancelPointer(false);
  }
  void OnDestroy() override;

 private:
  void BuildAimOverlay(engine::RectTransform* safe);
  void Notify(const std::string& text);
  bool SelectionUsable() const;
  bool FirePointerAvailable(int slot) const;
  void CancelFirePointer(int slot);
  void UpdateDraggedFire(int slot);
  bool UpdateAimTarget(int slot);
  void UpdateAimVisuals();
  void SyncManualControl();
  void Engage(int direction);
  void EngageCollective(int direction);
  void ReleasePedal(bool preserveFlight);
  void StopSelected();
  std::string HintText() const;
  engine::Vec2 ScreenSize() const;

  engine::Ref<VeduvezVehicle> selected_;
  bool hasDrivePointer_ = false;
  int drivePointerId_ = NoPointer;
  std::array<FirePointer, 2> firePointers_;
  engine::Ref<engine::RectTransform> group_, aimOverlay_;
  engine::Ref<engine::Camera> aimView_;
  engine::Ref<engine::Text> vehicleHint_;
  engine::Ref<engine::RectTransform> vehicleHintBackdrop_, passengerRow_;
  engine::Ref<engine::Image> passengerPortrait_;
  std::array<engine::Ref<VeduvezButton>, ActionCount> buttons_;
  Action action_ = Action::GasLeft;
  bool canceled_ = false;
  std::function<void(const std::string&)> notify_;
  std::shared_ptr<VeduvezVehicleControlLinks> links_ = std::make_shared<VeduvezVehicleControlLinks>();
  std::string shownHint_;
};
