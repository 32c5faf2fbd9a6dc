#pragma once
// The weapon strip in the bottom-right corner of the sandbox HUD: a large fire
// button and buttons that rotate the selected gun left and right and turn it
// to face the other way. Holding fire fires; dragging the finger out of the
// button turns it into an aiming reticle, and the gun fires whenever the
// finger has rested for half a second.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "scene/VeduvezAimDwell.h"
#include "scene/VeduvezControlPanels.h"

namespace engine {
class Font;
class Image;
class RectTransform;
class Sprite;
class Text;
class Texture;
}  // namespace engine
class VeduvezButton;
class VeduvezGripPoint;
class VeduvezGun;
class VeduvezThunderArmor;

/// The weapon strip, as the gun instance or as the armour instance (only the fire button, for the
/// powered suit's launcher); HUD units of the safe area, screen pixels y up for pointers.
class VeduvezWeaponControls : public VeduvezPointerPanel {
 public:
  enum class Action { Fire = 0, RotateLeft = 1, RotateRight = 2, Flip = 3 };
  static constexpr const char* DefaultHint = "枪械\n按住射击·拖出准星";

  const char* TypeName() const override { return "VeduvezWeaponControls"; }

  void Initialize(engine::RectTransform* safe, std::shared_ptr<engine::Font> font, bool armor = false);
  void Select(VeduvezGun* gun);
  void SelectArmor(VeduvezThunderArmor* suit);
  /// Compact (above the gun strip) on a safe area narrower than 570 units.
  void SetArmorLayout(float safeWidth) override;
  VeduvezGun* Selected() const { return selected_.Get(); }
  VeduvezThunderArmor* SelectedArmor() const { return selectedArmor_.Get(); }
  bool ArmorOnly() const { return armorOnly_; }
  bool CompactLayout() const override { return compact_; }
  bool Visible() const;
  bool Unavailable() const;
  engine::RectTransform* Root() const { return group_.Get(); }
  VeduvezButton* Button(Action a) const { return buttons_[static_cast<size_t>(a)].Get(); }
  std::string Hint() const;
  float HeatFill() const;
  bool DraggingAim() const { return draggingAim_; }

  // The pointer protocol of the scene shell.
  bool BeginPointer(int pointerId, engine::Vec2 screen, double gameTime) override;
  void MovePointer(int pointerId, engine::Vec2 screen) override;
  void EndPointer(int pointerId) override;
  bool Owns(int pointerId) const override { return hasPointer_ && pointerId_ == pointerId; }
  bool HoldsPointer() const override { return hasPointer_; }
  int HeldPointerId() const override { return pointerId_; }
  bool HasFirePointer() const override { return hasPointer_ && !canceled_ && action_ == Action::Fire; }
  void CancelPointer() override;
  bool ContainsPointer(engine::Vec2 screen) const override;
  bool VisibleScreenRect(engine::Rect& out) const override;
  bool HasSelection() const override { return selected_.Get() != nullptr || selectedArmor_.Get() != nullptr; }
  VeduvezBody* SelectedBody() const override;
  void SelectBody(VeduvezBody* body) override;
  void ValidateSelection() override;

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override { StopAndForget(); }
  void OnApplicationFocus(bool focused) override {
    if (!focused) StopAndForget();
  }
  void OnApplicationPause(bool paused) override {
    if (paused) StopAndForget();
  }
  void OnDestroy() override;

 private:
  void StopAction();
  void StopAndForget();
  void RefreshState();
  void DraggedFireStep();
  void RefreshReticle();
  engine::Vec2 ScreenSize() const;
  void Listen(VeduvezGun* gun, bool on);

  engine::Ref<VeduvezGun> selected_;
  // The grip point whose release ends the press, and our subscription on it.
  engine::Ref<VeduvezGripPoint> listenedGrip_;
  uint32_t releasedToken_ = 0;
  engine::Ref<VeduvezThunderArmor> selectedArmor_;
  bool armorOnly_ = false, compact_ = false;
  bool hasPointer_ = false;
  int pointerId_ = 0;
  engine::Ref<engine::RectTransform> group_;
  std::array<engine::Ref<VeduvezButton>, 4> buttons_;
  engine::Ref<engine::Text> hint_;
  engine::Ref<engine::Image> heatTrack_, heatFill_;
  std::shared_ptr<engine::Texture> barTexture_;
  std::shared_ptr<engine::Sprite> barSprite_;
  engine::Ref<engine::RectTransform> aimOverlay_, reticle_;
  engine::Vec2 firePosition_, pointerScreenSize_;
  bool draggingAim_ = false;
  VeduvezAimDwell aimDwell_;
  Action action_ = Action::Fire;
  bool canceled_ = false;
  std::string lastHint_;
};
