#pragma once
// What the sandbox shell needs of the control panels of selected things, which
// belong to other subsystems: the weapon and armour strips and the vehicle
// controls take pointers before the drawer and the world; the person controls
// are ordinary HUD buttons with a selection. The panels (weapons, vehicles, the
// person controls) derive from these components.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

class VeduvezBody;
class VeduvezVonnelPerson;

/// A control panel that can own pointers (the mouse is id -1, fingers their id); screen pixels, y up.
class VeduvezPointerPanel : public engine::Component {
 public:
  /// Takes the pointer when it lands on one of the panel's controls; game time in seconds.
  virtual bool BeginPointer(int pointerId, engine::Vec2 screen, double gameTime) = 0;
  virtual void MovePointer(int pointerId, engine::Vec2 screen) = 0;
  virtual void EndPointer(int pointerId) = 0;
  virtual bool Owns(int pointerId) const = 0;
  /// A pointer is held (any id).
  virtual bool HoldsPointer() const = 0;
  /// The held pointer's id; meaningful only while HoldsPointer.
  virtual int HeldPointerId() const = 0;
  /// The held pointer is the fire button's.
  virtual bool HasFirePointer() const { return false; }
  /// Lets go of every held pointer without acting.
  virtual void CancelPointer() = 0;
  /// Drops the pointers whose fingers are not among `fingers` (vehicle controls hold several).
  virtual void CancelMissingTouches(const std::vector<int>& fingers) {
    if (HoldsPointer() && HeldPointerId() >= 0) {
      for (int f : fingers)
        if (f == HeldPointerId()) return;
      CancelPointer();
    }
  }
  /// The panel's strip (or one of its buttons) lies under the point.
  virtual bool ContainsPointer(engine::Vec2 screen) const = 0;
  /// Something (a gun, a suit, a vehicle) is selected.
  virtual bool HasSelection() const = 0;
  /// The selected thing's entity record, or none.
  virtual VeduvezBody* SelectedBody() const = 0;
  /// Selects the thing of a body, or none.
  virtual void SelectBody(VeduvezBody* body) = 0;
  virtual void ValidateSelection() {}
  /// The armour strip sits in its compact layout.
  virtual bool CompactLayout() const { return false; }
  /// The drawer's layout tells the armour strip the safe width (HUD units).
  virtual void SetArmorLayout(float safeWidth) {}
  /// The panel's shown area in screen pixels, for the status line to keep clear of; false while hidden.
  virtual bool VisibleScreenRect(engine::Rect& out) const { return false; }

 protected:
  /// The screen rectangle of a panel root that is shown.
  static bool ShownScreenRect(const engine::RectTransform* root, engine::Rect& out) {
    if (!root || !root->Owner().ActiveInHierarchy()) return false;
    engine::Vec2 c[4];
    root->GetWorldCorners(c);
    out = {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    return true;
  }
};

/// The person controls: walk, flip and special-attack buttons of the selected person.
class VeduvezPersonPanel : public engine::Component {
 public:
  virtual VeduvezVonnelPerson* Selected() const = 0;
  virtual bool SelectingAttackTarget() const = 0;
  virtual void Select(VeduvezVonnelPerson* person) = 0;
  virtual void ValidateSelection() = 0;
  virtual void CancelAttackTarget() = 0;
  virtual void ChooseAttackTarget(VeduvezBody* body) = 0;
  virtual void RejectAttackTarget(const std::string& message) = 0;
  virtual void SetWeaponLayout(bool besideWeaponControls, bool compactArmorLayout) {}
};
