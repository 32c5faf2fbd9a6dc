#pragma once
// The HUD push button whose whole look is painted in code: a raised (or flat
// tab) face, an optional icon in a sunken well and an optional caption, in a
// teal or a gold palette, repainted on every change of its selection state.
// Buttons are made only through VeduvezButton::Create.
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "scene/VeduvezControlGraphic.h"

namespace engine {
class Font;
class RectTransform;
class Shadow;
class Text;
}  // namespace engine

/// A HUD button with its painted face; canvas units.
class VeduvezButton : public engine::Button {
 public:
  const char* TypeName() const override { return "VeduvezButton"; }

  /// Builds the button under `parent`; an empty caption means none, Symbol::None no icon.
  static VeduvezButton* Create(const std::string& name, const std::string& caption, engine::RectTransform* parent,
                               std::shared_ptr<engine::Font> font, VeduvezControlGraphic::Symbol symbol, bool primary,
                               bool tab);

  void SetChosen(bool value);
  bool Chosen() const { return chosen_; }
  bool Primary() const { return primary_; }
  bool Tab() const { return tab_; }
  void RefreshAppearance();
  void RefreshAppearance(engine::SelectionState state);

  VeduvezControlGraphic* Face() const { return face_.Get(); }
  VeduvezControlGraphic* IconGraphic() const { return icon_.Get(); }
  engine::Text* Label() const { return label_.Get(); }
  engine::Shadow* LabelShadow() const { return labelShadow_.Get(); }
  engine::RectTransform* Contents() const { return contents_.Get(); }
  engine::RectTransform* Rect() const;

 protected:
  void DoStateTransition(engine::SelectionState state, bool instant) override { RefreshAppearance(state); }

 private:
  engine::Ref<VeduvezControlGraphic> face_;
  engine::Ref<VeduvezControlGraphic> icon_;
  engine::Ref<engine::Text> label_;
  engine::Ref<engine::Shadow> labelShadow_;
  engine::Ref<engine::RectTransform> contents_;
  bool primary_ = false;
  bool tab_ = false;
  bool chosen_ = false;
};
