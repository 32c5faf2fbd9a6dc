// The drawer's first-use help of the war-mode items: one card per item id, shown
// on the first press of its card until confirmed, remembered in the settings.
#include <algorithm>

#include "engine/core/Settings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezObjectPanel.h"
#include "world/VeduvezObjectCatalog.h"

using engine::Color32;
using engine::RectTransform;
using engine::ToColor;
namespace mathf = engine::mathf;

namespace {
constexpr Color32 kHelpBackdrop{7, 15, 20, 224};
constexpr Color32 kHelpPanelDeep{19, 36, 45, 255};
}  // namespace

// ---- first-use help ----

bool VeduvezObjectPanel::TryGetFirstUseHelp(int index, std::string& title, std::string& body) {
  // Both strings are emptied before any test, so a false return leaves them blank and cannot carry
  // over the text of an earlier item.
  title.clear();
  body.clear();
  // Row serves as the range check for the plain subscript on the next line, so it has to come
  // first.
  if (!VeduvezObjectCatalog::Row(index)) return false;
  const std::string& id = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(index)].Id;
  if (id == "war_beacon") {
    title = "战争信标";
    body = "拖入场景后点击信标发射，礼花升空并爆炸后战争信标左右两边的人物启动双方战争；信标使用一次后消失。";
  } else if (id == "future_cloning_machine") {
    title = "未来克隆机";
    body = "拖入场景后点击克隆机，随机生成10名人物；场上存活人数超过10人时不会继续克隆。";
  } else if (id == "automatic_weapon_vending_machine") {
    title = "自动武器贩卖机";
    body = "拖入场景后点击贩卖机，充能完成后为场外且没有武器的存活人物随机配发武器；没有符合条件的人物时不会发放。";
  } else {
    return false;
  }
  return true;
}

// Builds the whole card once, hidden, under safe_ and with font_, so both must be set before.
// Sizes and positions come later from LayoutFirstUseHelp, and title, body and icon are filled in
// by TryShowFirstUseHelp.
void VeduvezObjectPanel::BuildFirstUseHelp() {
  RectTransform* root = MakeRect("First use help", safe_.Get());
  root->Stretch();
  auto* canvas = root->Owner().AddComponent<engine::Canvas>();
  // The card sorts on its own rather than by its place among the siblings; 40 lies above the 20
  // and 30 that the scene controller gives its menu and battle prompts.
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(40);
  root->Owner().AddComponent<engine::GraphicRaycaster>();
  // This dimmer has no click listener, unlike those of the scene controller's overlays, so a press
  // beside the card does not close the help.
  root->Owner().AddComponent<engine::Image>()->SetColor(ToColor(kHelpBackdrop));
  firstUseHelpRoot_ = root;

  RectTransform* card = MakeRect("First use help card", root);
  auto* panel = card->Owner().AddComponent<VeduvezControlGraphic>();
  panel->Decoration = VeduvezControlGraphic::Surface::MenuPanel;
  firstUseHelpCard_ = card;

  RectTransform* accent = MakeRect("First use help accent", card);
  accent->Owner().AddComponent<engine::Image>()->SetColor(ToColor({231, 182, 91, 255}));
  firstUseHelpAccent_ = accent;
  engine::Image* eyebrow = MakePanel("First use help eyebrow panel", card, {35, 91, 89, 255});
  firstUseHelpEyebrow_ = eyebrow->GetRectTransform();
  engine::Text* eyebrowText = MakeLabel("首次使用 · 使用说明", firstUseHelpEyebrow_.Get(), 11);
  eyebrowText->SetColor(ToColor(PaperText));
  eyebrowText->SetStyle(engine::FontStyle::Bold);
  eyebrowText->SetAlignment(engine::TextAnchor::MiddleCenter);
  eyebrowText->GetRectTransform()->Stretch();
  engine::Image* well = MakePanel("First use help icon well", card, kHelpPanelDeep);
  firstUseHelpIconWell_ = well->GetRectTransform();
  RectTransform* iconRect = MakeRect("First use help icon", firstUseHelpIconWell_.Get());
  auto* icon = iconRect->Owner().AddComponent<engine::Image>();
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  firstUseHelpIcon_ = iconRect;
  firstUseHelpIconImage_ = icon;
  engine::Text* title = MakeLabel("", card, 20);
  title->SetColor(ToColor(PaperText));
  title->SetStyle(engine::FontStyle::Bold);
  ConfigureSingleLine(title);
  auto* titleShadow = title->Owner().AddComponent<engine::Shadow>();
  titleShadow->SetEffectColor(ToColor({10, 21, 27, 200}));
  titleShadow->SetEffectDistance({1, -1});
  firstUseHelpTitle_ = title;
  firstUseHelpTitleRect_ = title->GetRectTransform();
  engine::Text* body = MakeLabel("", card, 14);
  body->SetColor(ToColor({225, 236, 221, 255}));
  body->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  // Text that is too long for the 96-unit-high body box shrinks towards size 11 before it spills
  // over the bottom edge.
  body->SetBestFit(true, 11, 15);
  firstUseHelpBody_ = body;
  firstUseHelpBodyRect_ = body->GetRectTransform();
  RectTransform* divider = MakeRect("First use help divider", card);
  auto* dividerImage = divider->Owner().AddComponent<engine::Image>();
  dividerImage->SetColor(ToColor({104, 145, 139, 150}));
  dividerImage->SetRaycastTarget(false);
  firstUseHelpDivider_ = divider;
  VeduvezButton* confirm = VeduvezButton::Create("First use help confirm", "知道了，开始使用", card, font_,
                                                 VeduvezControlGraphic::Symbol::None, true, false);
  // Confirming and the close button both count as having read the help. CancelFirstUseHelp is the
  // way to close it and have it come back.
  confirm->OnClick().AddListener([this] { CloseFirstUseHelp(true); });
  firstUseHelpConfirm_ = confirm->Rect();
  VeduvezButton* close = VeduvezButton::Create("Close first use help", "", card, font_,
                                               VeduvezControlGraphic::Symbol::Close, false, false);
  close->OnClick().AddListener([this] { CloseFirstUseHelp(true); });
  firstUseHelpClose_ = close->Rect();
  root->Owner().SetActive(false);
}

void VeduvezObjectPanel::LayoutFirstUseHelp(float width) {
  RectTransform* root = firstUseHelpRoot_.Get();
  RectTransform* card = firstUseHelpCard_.Get();
  if (!root || !card) return;
  root->Stretch();
  // A width of 360 gives a card 332 wide. Below 314 the card stays at 286, and above 448 it stays
  // at 420. The other widths here derive from w, so the children follow the card.
  float w = mathf::Clamp(width - 28, 286.0f, 420.0f);
  card->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, 270});
  PlaceTopLeft(firstUseHelpAccent_.Get(), 0, 3, w, 4);
  PlaceTopLeft(firstUseHelpEyebrow_.Get(), 18, 17, 116, 24);
  PlaceTopLeft(firstUseHelpIconWell_.Get(), 20, 58, 72, 72);
  PlaceTopLeft(firstUseHelpTitleRect_.Get(), 106, 60, w - 154, 30);
  PlaceTopLeft(firstUseHelpBodyRect_.Get(), 106, 94, w - 128, 96);
  PlaceTopLeft(firstUseHelpDivider_.Get(), 20, 198, w - 40, 1);
  PlaceTopLeft(firstUseHelpConfirm_.Get(), 20, 212, w - 40, 44);
  PlaceTopLeft(firstUseHelpClose_.Get(), w - 54, 10, 44, 44);
  engine::Image* icon = firstUseHelpIconImage_.Get();
  if (icon && icon->GetSprite()) {
    engine::Rect sr = icon->GetSprite()->TextureRect();
    // Fits the icon into 56 by 56 units with its proportions kept: a 112 by 56 sprite gets k = 0.5
    // and becomes 56 by 28, while a 28 by 14 one is enlarged by 2. The lower bound of 1 prevents a
    // division by zero.
    float k = std::min(56 / std::max(sr.width, 1.0f), 56 / std::max(sr.height, 1.0f));
    firstUseHelpIcon_.Get()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {sr.width * k, sr.height * k});
  }
}

// Returns true just when it has opened the card. False means that the item has no help text or
// that its help was confirmed before.
bool VeduvezObjectPanel::TryShowFirstUseHelp(int index) {
  std::string title, body;
  if (!TryGetFirstUseHelp(index, title, body)) return false;
  const std::string& id = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(index)].Id;
  // The setting stores a version, not a flag. With 1 stored, raising FirstUseHelpVersion to 2
  // makes the test 1 >= 2 fail, and the help appears once more.
  if (engine::Settings::GetInt(FirstUseHelpKeyPrefix + id, 0) >= FirstUseHelpVersion) return false;
  firstUseHelpIndex_ = index;
  if (engine::Text* t = firstUseHelpTitle_.Get()) t->SetText(title);
  if (engine::Text* t = firstUseHelpBody_.Get()) t->SetText(body);
  if (engine::Image* icon = firstUseHelpIconImage_.Get()) {
    VeduvezObjectCatalog* catalog = PreviewCatalog();
    std::shared_ptr<engine::Sprite> preview =
        catalog ? catalog->CachedPreviewSprite(index, UsesHeadPreview(index)) : nullptr;
    icon->SetSprite(preview);
    // With no cached preview the image is switched off, which leaves the icon well empty.
    icon->SetEnabled(preview != nullptr);
  }
  if (RectTransform* root = firstUseHelpRoot_.Get()) root->Owner().SetActive(true);
  // Runs after the sprite is set, because the icon's size is worked out from the sprite's texture
  // rectangle.
  LayoutFirstUseHelp(SafeWidth());
  return true;
}

bool VeduvezObjectPanel::IsFirstUseHelpOpen() const {
  RectTransform* root = firstUseHelpRoot_.Get();
  return root && root->Owner().ActiveSelf();
}

void VeduvezObjectPanel::CancelFirstUseHelp() {
  // The check keeps a cancel on a closed card from firing the dismissed callback.
  if (IsFirstUseHelpOpen()) CloseFirstUseHelp(false);
}

void VeduvezObjectPanel::CloseFirstUseHelp(bool markSeen) {
  // The index is read here to form the settings key, so it may be reset to -1 only afterwards.
  if (markSeen && VeduvezObjectCatalog::Row(firstUseHelpIndex_)) {
    const std::string& id = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(firstUseHelpIndex_)].Id;
    engine::Settings::SetInt(FirstUseHelpKeyPrefix + id, FirstUseHelpVersion);
    engine::Settings::Save();
  }
  firstUseHelpIndex_ = -1;
  if (RectTransform* root = firstUseHelpRoot_.Get()) root->Owner().SetActive(false);
  // Called last, when the card is already hidden and the index cleared, so the callback can query
  // the panel or open another help. It runs for confirm and cancel alike and is not told which.
  if (firstUseHelpDismissed_) firstUseHelpDismissed_();
}
