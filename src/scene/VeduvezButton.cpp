/*
 * Builds a HUD button as a small tree and repaints it from its state. Create puts a painted face
 * on the root and the optional icon and label under one content node, then keeps references to
 * them. RefreshAppearance reads those references together with the primary, tab and chosen flags,
 * picks the colours and pushes them to the parts. State transitions and SetChosen both end there,
 * so no colour is set anywhere else.
 */
#include "scene/VeduvezButton.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using engine::Color;
using engine::SelectionState;
using engine::Vec2;
using Symbol = VeduvezControlGraphic::Symbol;

namespace {

struct Palette {
  uint32_t face, border, caption, captionShadow, accent, shade, highlightBorder, pressedFace, pressedBorder;
};
constexpr Palette kTeal{0x345B60, 0x87B5A6, 0xFFF5DC, 0x182B36, 0xA9D7BE, 0x4B8B87, 0xA9D7BE, 0x182B36, 0x6A9995};
constexpr Palette kGold{0xE7B65B, 0xFFDC87, 0x503925, 0xFFDC87, 0xE7B65B, 0x9B673B, 0xFFFAE9, 0x9B673B, 0xE7B65B};

// The names are indexed by the enum's numeric value, so they must stay in the order of Symbol. A
// value past the end of the table yields "Icon".
const char* SymbolName(Symbol s) {
  static const char* names[] = {"None",  "Back",       "View",        "Plus",      "Undo",  "Close",  "Fire",
                                "RotateLeft", "RotateRight", "Flip",  "ChevronLeft", "ChevronRight", "Menu",
                                "Inventory", "Resume", "Home", "Trash", "Exit", "Climb", "Descend", "Shop"};
  size_t i = static_cast<size_t>(s);
  return i < sizeof(names) / sizeof(names[0]) ? names[i] : "Icon";
}

}  // namespace

VeduvezButton* VeduvezButton::Create(const std::string& name, const std::string& caption,
                                     engine::RectTransform* parent, std::shared_ptr<engine::Font> font, Symbol symbol,
                                     bool primary, bool tab) {
  engine::RectTransform* rect = engine::CreateUiObject(name, parent);
  auto* face = rect->Owner().AddComponent<VeduvezControlGraphic>();
  auto* button = rect->Owner().AddComponent<VeduvezButton>();
  button->face_ = face;
  button->SetTargetGraphic(face);
  // The built-in transition is switched off because RefreshAppearance sets the colours of the face
  // itself.
  button->SetTransition(engine::SelectableTransition::None);
  button->SetNavigationMode(engine::NavigationMode::None);
  button->primary_ = primary;
  button->tab_ = tab;

  engine::RectTransform* contents = engine::CreateUiObject("Content", rect);
  contents->Stretch();
  button->contents_ = contents;
  const bool hasCaption = !caption.empty();
  if (symbol != Symbol::None) {
    engine::RectTransform* iconRect = engine::CreateUiObject(std::string(SymbolName(symbol)) + " icon", contents);
    auto* icon = iconRect->Owner().AddComponent<VeduvezControlGraphic>();
    icon->Icon = symbol;
    // Icon and label take no raycasts, which leaves the face as the part of the button that
    // pointers hit.
    icon->SetRaycastTarget(false);
    if (hasCaption) iconRect->Place({0, 0.5f}, {0.5f, 0.5f}, {25, 0}, {24, 24});
    else iconRect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {24, 24});
    button->icon_ = icon;
  }
  if (hasCaption) {
    engine::RectTransform* labelRect = engine::CreateUiObject("Label", contents);
    auto* label = labelRect->Owner().AddComponent<engine::Text>();
    label->SetFont(std::move(font));
    label->SetText(caption);
    label->SetFontSize(tab ? 13 : 14);
    label->SetStyle(engine::FontStyle::Bold);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetSupportRichText(false);
    label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    label->SetAlignByGeometry(true);
    auto* shadow = labelRect->Owner().AddComponent<engine::Shadow>();
    shadow->SetEffectDistance({0, -1});
    // Beside a symbol the text starts at 46: the icon is 24 wide and centred on 25, so it ends at
    // 37 and leaves a gap of 9.
    float left = symbol != Symbol::None ? 46.0f : 10.0f;
    float right = tab ? 6.0f : 10.0f;
    labelRect->Stretch({left, 0}, {-right, 0});
    // A caption wider than its room (beside the icon) gets smaller instead of touching the edge.
    if (!tab) label->SetBestFit(true, 10, 14);
    button->label_ = label;
    button->labelShadow_ = shadow;
  }
  // The first paint has to wait until the icon, label and shadow references are set, as parts not
  // yet linked are skipped.
  button->RefreshAppearance();
  return button;
}

engine::RectTransform* VeduvezButton::Rect() const { return GetComponent<engine::RectTransform>(); }

// Being chosen is separate from the selection state, so no transition follows from it and the
// repaint is requested here.
void VeduvezButton::SetChosen(bool value) {
  chosen_ = value;
  RefreshAppearance();
}

void VeduvezButton::RefreshAppearance() { RefreshAppearance(CurrentSelectionState()); }

// Returns at once while the face is not linked. The base colours are chosen first and the state
// then tints them, so the order of the blocks matters.
void VeduvezButton::RefreshAppearance(SelectionState state) {
  VeduvezControlGraphic* face = face_.Get();
  if (!face) return;
  const bool teal = !(primary_ || chosen_);
  const Palette& p = teal ? kTeal : kGold;
  auto C = VeduvezControlGraphic::C;
  Color faceColour = C(p.face), border = C(p.border), caption = C(p.caption);
  // An unchosen tab gets its own muted base colours even when it is primary. Its highlight and
  // pressed colours still come from the palette picked above.
  if (tab_ && !chosen_) {
    faceColour = C(0x203642);
    border = C(0x54747D);
    caption = C(0xA9D7BE);
  }
  if (state == SelectionState::Highlighted || state == SelectionState::Selected) {
    faceColour = Color::Lerp(faceColour, C(0xFFF5DC), 0.16f);
    border = C(p.highlightBorder);
  } else if (state == SelectionState::Pressed) {
    faceColour = Color::Lerp(faceColour, C(p.pressedFace), 0.22f);
    border = C(p.pressedBorder);
  }
  const bool pressed = state == SelectionState::Pressed;
  face->Configure(faceColour, border, pressed, tab_, chosen_, icon_.Get() != nullptr, label_.Get() != nullptr);
  if (VeduvezControlGraphic* icon = icon_.Get())
    icon->SetIconColors(C(0xFFF5DC), C(0x182B36), C(p.accent), C(p.shade));
  if (engine::Text* label = label_.Get()) label->SetColor(caption);
  if (engine::Shadow* shadow = labelShadow_.Get()) shadow->SetEffectColor(C(p.captionShadow));
  // The content node carries icon and label together, so a press moves both by two units, from 1
  // to -1, while the face stays in place.
  if (engine::RectTransform* contents = contents_.Get()) contents->SetAnchoredPosition({0, pressed ? -1.0f : 1.0f});
}
