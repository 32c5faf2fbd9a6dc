/*
 * Builds a full-screen overlay once and afterwards shows or hides it by switching its owner object
 * on and off. Initialize creates all the widgets and leaves them hidden. Open chooses between
 * consent and read-only mode, sets the texts and buttons that depend on it, then lays the card out
 * and rewinds the policy. While the panel is open, Update repeats the layout when the canvas size
 * or safe area changes and handles Escape and Tab. The flag requiresConsent_ ties these together:
 * it decides which of Accept, Decline and Close has any effect.
 */
#include "frontend/VeduvezPrivacyPanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "frontend/FrontEndUi.h"
#include "frontend/VeduvezPrivacyConsent.h"

using engine::Input;
using engine::Key;
using engine::RectTransform;
using frontend_ui::PlaceTopLeft;
using frontend_ui::Rgba;

RectTransform* VeduvezPrivacyPanel::Rect(const char* name, RectTransform* parent) {
  return engine::CreateUiObject(name, parent);
}

engine::Text* VeduvezPrivacyPanel::Label(const char* name, const char* text, RectTransform* parent, int size,
                                         engine::Color colour) {
  return frontend_ui::NewText(parent, name, font_, text, size, colour, static_cast<int>(engine::TextAnchor::MiddleLeft));
}

engine::Button* VeduvezPrivacyPanel::Button(const char* name, const char* caption, RectTransform* parent,
                                            std::function<void()> onClick) {
  RectTransform* r = Rect(name, parent);
  auto* image = r->Owner().AddComponent<engine::Image>();
  image->SetColor(Rgba(55, 77, 87));
  auto* button = r->Owner().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::ColorBlock colours = button->Colors();
  colours.disabledColor = colours.normalColor;  // a refused button is not greyed
  button->SetColors(colours);
  button->OnClick().AddListener(std::move(onClick));
  engine::Text* label = Label("Label", caption, r, 22, Rgba(247, 240, 220));
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->GetRectTransform()->Stretch({8, 4}, {-8, -4});
  return button;
}

void VeduvezPrivacyPanel::Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed) {
  // Only the first call counts; a later one leaves the first font, callback and widgets in place.
  if (initialized_) return;
  font_ = std::move(sharedFont);
  closed_ = std::move(onClosed);
  RectTransform* root = frontend_ui::MakeOverlayRoot(Owner(), 50, frontend_ui::OverlayScale::Expand1280x720,
                                                     Rgba(4, 12, 20, 240));
  root_ = root;

  RectTransform* safe = Rect("Privacy Safe Area", root);
  safe_ = safe;
  RectTransform* card = Rect("Privacy Card", safe);
  card->Owner().AddComponent<engine::Image>()->SetColor(Rgba(23, 44, 55));
  card_ = card;
  heading_ = Label("Privacy Title", "隐私保护提示", card, 32, Rgba(244, 188, 105));
  introduction_ = Label("Privacy Introduction", "", card, 20, Rgba(192, 211, 216));

  RectTransform* viewport = Rect("Policy Viewport", card);
  engine::ScrollView* scroll = frontend_ui::MakeVerticalScroll(viewport, Rgba(12, 29, 39), 48);
  viewport_ = viewport;
  scroll_ = scroll;

  RectTransform* content = Rect("Policy Content", viewport);
  // Stretched along the viewport's top edge with the pivot on that edge, so the width follows the
  // viewport and added height grows downwards.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  content->SetAnchoredPosition({0, 0});
  auto* layout = content->Owner().AddComponent<engine::VerticalLayoutGroup>();
  layout->padding = {20, 20, 16, 16};
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  // Takes the height from the layout group's preferred size, so the scroll range follows the
  // length of the policy text.
  content->Owner().AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
  scroll->SetContent(content);
  content_ = content;

  const std::string& policy = VeduvezPrivacyConsent::PolicyText();
  const bool blank = VeduvezPrivacyConsent::IsBlank(policy);
  // The label is filled here and nowhere else in this class; Open does not read the text again.
  engine::Text* body = Label("Policy Text", blank ? UnreadableText : policy.c_str(), content, 22, Rgba(237, 240, 225));
  body->SetAlignment(engine::TextAnchor::UpperLeft);
  body->SetLineSpacing(1.25f);
  body_ = body;

  RectTransform* actions = Rect("Privacy Actions", card);
  actions_ = actions;
  decline_ = Button("Decline Privacy", "不同意并退出", actions, [this] { Decline(); });
  accept_ = Button("Accept Privacy", "同意并继续", actions, [this] { Accept(); });
  close_ = Button("Close Privacy", "返回", actions, [this] { Close(); });
  if (engine::Graphic* g = accept_.Get()->TargetGraphic()) g->SetColor(Rgba(57, 112, 96));

  initialized_ = true;
  Owner().SetActive(false);
}

RectTransform* VeduvezPrivacyPanel::Introduction() const {
  engine::Text* t = introduction_.Get();
  return t ? t->GetRectTransform() : nullptr;
}

// The initialized_ test matters because the owner may be active before Initialize has built
// anything.
bool VeduvezPrivacyPanel::IsOpen() const { return initialized_ && Owner().ActiveSelf(); }

void VeduvezPrivacyPanel::Open(bool requestConsent) {
  if (!initialized_) return;
  // Open(false) still gives consent mode when no consent is stored for the current text, and
  // Open(true) gives it even when one is.
  requiresConsent_ = requestConsent || !VeduvezPrivacyConsent::HasConsent();
  if (engine::Text* h = heading_.Get()) h->SetText(requiresConsent_ ? "隐私保护提示" : "隐私政策");
  if (engine::Text* t = introduction_.Get())
    t->SetText(requiresConsent_ ? "请阅读下方完整隐私政策。同意后，我们将启用友盟统计，用于了解应用使用情况。不同意将退出游戏。"
                                : "以下是当前版本的完整隐私政策，可上下滑动查看。");
  if (engine::Button* b = accept_.Get()) {
    b->Owner().SetActive(requiresConsent_);
    // With a blank policy the accept button stays visible but refuses input, which leaves
    // declining as the only choice that works.
    b->SetInteractable(VeduvezPrivacyConsent::PolicyAvailable());
  }
  if (engine::Button* b = decline_.Get()) b->Owner().SetActive(requiresConsent_);
  if (engine::Button* b = close_.Get()) b->Owner().SetActive(!requiresConsent_);
  Owner().SetActive(true);
  // Layout reads the root's size, so the canvases are updated after activation and before it. The
  // second pass and the rebuild settle the content's height for the new viewport width before the
  // scroll position is set.
  engine::Canvas::ForceUpdateCanvases();
  Layout();
  engine::Canvas::ForceUpdateCanvases();
  if (RectTransform* content = content_.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  if (engine::ScrollView* s = scroll_.Get()) {
    // Movement left from an earlier opening would otherwise carry the text away from the position
    // set next.
    s->StopMovement();
    s->SetVerticalNormalizedPosition(1);
  }
  if (engine::EventSystem* es = engine::EventSystem::Current()) {
    // In consent mode the focus starts on decline, so a confirm key pressed at once does not
    // record a consent.
    engine::Button* first = requiresConsent_ ? decline_.Get() : close_.Get();
    if (first) es->SetSelectedGameObject(first->OwnerPtr());
  }
}

void VeduvezPrivacyPanel::Layout() {
  RectTransform* root = root_.Get();
  RectTransform* safe = safe_.Get();
  if (!root || !safe) return;
  // Remembered for Update, which calls Layout again only when one of these two differs.
  previousSize_ = root->Size();
  previousSafeArea_ = engine::UiScreen::SafeArea();
  const frontend_ui::SafeFit fit = frontend_ui::FitSafeArea(*safe);
  const float safeW = root->Size().x * (fit.anchorMax.x - fit.anchorMin.x);
  const float safeH = root->Size().y * (fit.anchorMax.y - fit.anchorMin.y);
  // Leaves 16 units free on each side, up to a largest card of 1000 x 820. A safe area of 1280 x
  // 720 gives 1000 x 688; the lower bound of 1 keeps a tiny window from producing a negative size.
  const float w = std::clamp(safeW - 32, 1.0f, 1000.0f), h = std::clamp(safeH - 32, 1.0f, 820.0f);
  const bool narrow = w < 700;
  if (RectTransform* card = card_.Get()) card->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, h});
  if (engine::Text* t = heading_.Get()) PlaceTopLeft(t->GetRectTransform(), 24, 20, w - 48, 48);
  PlaceTopLeft(Introduction(), 24, 74, w - 48, narrow ? 94 : 68);
  // Twelve units below the introduction: 74 + 94 + 12 = 180 when narrow, 74 + 68 + 12 = 154
  // otherwise. Change these together with the introduction's heights.
  const float top = narrow ? 180 : 154;
  PlaceTopLeft(viewport_.Get(), 24, top, w - 48, std::max(1.0f, h - top - 100));
  PlaceTopLeft(actions_.Get(), 24, h - 80, w - 48, 56);
  // Two equal buttons with a gap of 16 fill the row of w - 48. For w = 1000 each is 468 wide and
  // accept starts at 484, ending at 952.
  const float b = (w - 64) / 2;
  if (engine::Button* d = decline_.Get()) PlaceTopLeft(d->Owner().GetComponent<RectTransform>(), 0, 0, b, 56);
  if (engine::Button* a = accept_.Get()) PlaceTopLeft(a->Owner().GetComponent<RectTransform>(), b + 16, 0, b, 56);
  if (engine::Button* c = close_.Get())
    PlaceTopLeft(c->Owner().GetComponent<RectTransform>(), (w - 48 - 220) / 2, 0, 220, 56);
}

// Has no effect in read-only mode or without a readable policy. The flag is cleared before Close,
// which refuses to run while it is set.
void VeduvezPrivacyPanel::Accept() {
  if (!requiresConsent_ || !VeduvezPrivacyConsent::PolicyAvailable()) return;
  VeduvezPrivacyConsent::Accept();
  requiresConsent_ = false;
  Close();
}

void VeduvezPrivacyPanel::Decline() {
  if (!requiresConsent_) return;
  frontend_ui::QuitApp();
}

// Cannot be used to get past the consent choice. The object is hidden before the callback runs, so
// the callback sees IsOpen() as false and may open the panel again.
void VeduvezPrivacyPanel::Close() {
  if (requiresConsent_ || !IsOpen()) return;
  Owner().SetActive(false);
  if (closed_) closed_();
}

void VeduvezPrivacyPanel::Update() {
  if (!IsOpen()) return;
  RectTransform* root = root_.Get();
  if (root && (!engine::ApproximatelyEqual(root->Size(), previousSize_) ||
               engine::UiScreen::SafeArea() != previousSafeArea_))
    Layout();
  if (Input::GetKeyDown(Key::Escape)) {
    if (requiresConsent_)
      Decline();
    else
      Close();
    return;
  }
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es || !Input::GetKeyDown(Key::Tab)) return;
  // Read-only mode keeps the focus on the back button. In consent mode Tab goes from decline to
  // accept if accept can be used; from anything else, or from no selection, it goes to decline.
  engine::Button* target = close_.Get();
  if (requiresConsent_) {
    engine::Button* decline = decline_.Get();
    engine::Button* accept = accept_.Get();
    const bool onDecline = decline && es->CurrentSelected() == decline->OwnerPtr();
    target = (onDecline && accept && accept->Interactable()) ? accept : decline;
  }
  if (target) es->SetSelectedGameObject(target->OwnerPtr());
}
