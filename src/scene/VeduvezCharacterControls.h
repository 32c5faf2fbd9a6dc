#pragma once
// The person control panel of the sandbox HUD: walk, turn and, for fighters,
// a special-attack button with a target mode in which the next tap on a person
// chooses the target. Every result is a short status text for the status line.
// Created and initialized by the object drawer.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "person/VeduvezPersonHooks.h"
#include "scene/VeduvezControlPanels.h"

namespace engine {
class Font;
class RectTransform;
}  // namespace engine

class VeduvezButton;
class VeduvezBody;
class VeduvezVonnelPerson;

/// Component on the HUD; canvas units from the safe area's bottom-right corner.
class VeduvezCharacterControls : public VeduvezPersonPanel {
 public:
  const char* TypeName() const override { return "VeduvezCharacterControls"; }

  void Initialize(engine::RectTransform* safe, std::shared_ptr<engine::Font> font,
                  std::function<void(const std::string&)> status, VeduvezPersonHooksPtr hooks = nullptr);

  VeduvezVonnelPerson* Selected() const override { return selected_.Get(); }
  bool SelectingAttackTarget() const override { return selectingAttackTarget_; }
  void Select(VeduvezVonnelPerson* person) override;
  void ValidateSelection() override;
  void CancelAttackTarget() override;
  void ChooseAttackTarget(VeduvezBody* body) override;
  void RejectAttackTarget(const std::string& message) override;
  void SetWeaponLayout(bool alongsideWeapon, bool compactArmor) override;

  VeduvezButton* WalkButton() const { return walkButton_.Get(); }
  VeduvezButton* FlipButton() const { return flipButton_.Get(); }
  VeduvezButton* AttackButton() const { return attackButton_.Get(); }
  engine::RectTransform* TargetPrompt() const { return targetPrompt_.Get(); }

 protected:
  void OnDisable() override { CancelAttackTarget(); }

 private:
  bool HasAttack() const;
  bool AttackCanStart() const;
  VeduvezBody* SelectedBody() const;
  void Notify(const std::string& text);
  void ToggleWalking();
  void FlipSelected();
  void ToggleAttackTarget();

  engine::Ref<VeduvezVonnelPerson> selected_;
  engine::Ref<VeduvezButton> walkButton_, flipButton_, attackButton_;
  engine::Ref<engine::RectTransform> targetPrompt_;
  std::function<void(const std::string&)> notify_;
  VeduvezPersonHooksPtr hooks_;
  bool selectingAttackTarget_ = false;
  bool initialized_ = false;
  bool alongsideWeapon_ = false, compactArmor_ = false;
};
