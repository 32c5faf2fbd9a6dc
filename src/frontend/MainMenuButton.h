#pragma once
// The front end's large animated button: focus, press and availability ease
// toward the targets of the selection state in unscaled time, and the label,
// content node and graphic follow. Used by the main menu and the map selection.
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
class MainMenuButtonGraphic;

/// Menu button; its drawing is a MainMenuButtonGraphic, its caption a Text under "Content".
class MainMenuButton : public engine::Button {
 public:
  static constexpr float FocusRate = 8, PressRate = 14, AvailabilityRate = 8;

  const char* TypeName() const override { return "MainMenuButton"; }
  void Configure(MainMenuButtonGraphic* graphic, engine::RectTransform* textContent, engine::Text* label,
                 engine::Text* statusBadge, bool isPrimary);
  /// Adds the community button's second line.
  void ConfigureCommunity(engine::Text* caption);
  /// Lays out label, caption, badge and graphic at that unit.
  void SetLayout(float scale);
  void Update() override;

  engine::Text* Label() const { return label_.Get(); }
  float Unit() const { return unit_; }
  float Focus() const { return focus_; }
  float Press() const { return press_; }
  float TargetFocus() const { return targetFocus_; }
  float TargetPress() const { return targetPress_; }

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override;

 private:
  void ApplyAppearance();

  engine::Ref<engine::Text> label_;
  engine::Ref<MainMenuButtonGraphic> artwork_;
  engine::Ref<engine::RectTransform> content_;
  engine::Ref<engine::Text> badge_;
  engine::Ref<engine::Text> communityCaption_;
  bool primary_ = false;
  float unit_ = 1;
  float focus_ = 0, press_ = 0, availability_ = 1;
  float targetFocus_ = 0, targetPress_ = 0, targetAvailability_ = 1;
};
