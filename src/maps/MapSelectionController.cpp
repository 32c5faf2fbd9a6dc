/*
 * Builds the map selection screen in Awake and runs it from the frame callbacks. SelectMap is the
 * single place where the choice changes: it stores the index and recolours the cards. UpdateLayout
 * positions everything for the canvas size and links the buttons for keyboard and controller,
 * first in the first Update and then after each noticeable resize. LateUpdate scrolls a newly
 * focused card into view when the list is vertical. EnterMap locks the buttons and loads the game
 * screen.
 */
#include "maps/MapSelectionController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "maps/MapPreviewGraphic.h"
#include "maps/MapSelectionBackground.h"
#include "maps/MapTheme.h"

using engine::Color32;
using engine::RectTransform;
using engine::ToColor;
using engine::Vec2;

namespace {

void SetRect(RectTransform* r, const MapBottomLeftRect& b) {
  if (r) r->Place({0, 0}, {0, 0.5f}, {b.x, b.y}, {b.width, b.height});
}
// Measures from the parent's top-left corner, so positions further down have a negative y.
void SetTopLeft(RectTransform* r, const MapTopLeftRect& t) {
  if (r) r->Place({0, 1}, {0, 1}, {t.x, t.y}, {t.width, t.height});
}
// Zero offsets make the element fill exactly the given fraction of its parent. Any inset set
// earlier is lost, so insets must be applied after this call.
void Stretch(RectTransform* r, Vec2 min, Vec2 max) {
  if (!r) return;
  r->SetAnchors(min, max);
  r->SetOffsetMin({});
  r->SetOffsetMax({});
}
void SetEdgeRect(RectTransform* r, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size) {
  if (!r) return;
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition({});
}

constexpr Color32 kSelectedEdge{145, 217, 192, 255};
constexpr Color32 kOtherEdge{85, 115, 112, 95};

// One set of hooks for the process, created on first use and therefore independent of the order in
// which static objects are initialised.
MapSelectionController::FrontEndHooks& FrontEnd() {
  static MapSelectionController::FrontEndHooks hooks;
  return hooks;
}

// Without the front end's menu button the action buttons are flat panels in its colours.
constexpr Color32 kPrimaryPanel{238, 166, 113, 255};
constexpr Color32 kSecondaryPanel{38, 61, 62, 255};

}  // namespace

// Call this before the screen is created: the font and button hooks are read while Awake builds
// the widgets, and later hooks do not rebuild them.
void MapSelectionController::SetFrontEndHooks(FrontEndHooks hooks) { FrontEnd() = std::move(hooks); }

MapSelectionController* MapSelectionController::CreateScreen() {
  return engine::SceneObject::Create("Map Selection")->AddComponent<MapSelectionController>();
}

float MapSelectionController::ScrollToShow(float top, float bottom, float scroll, float viewportHeight,
                                           float contentHeight) {
  // Distances run downwards from the content's top. The offset changes only as far as needed: with
  // top 500, bottom 700, scroll 0 and a viewport of 600, it becomes 100. An item already in view
  // leaves it alone.
  float offset = scroll;
  if (scroll > top)
    offset = top;
  else if (bottom > scroll + viewportHeight)
    offset = bottom - viewportHeight;
  // The inner max covers content shorter than the viewport; without it the upper bound would be
  // negative, which std::clamp does not allow.
  return std::clamp(offset, 0.0f, std::max(0.0f, contentHeight - viewportHeight));
}

engine::Text* MapSelectionController::CreateText(RectTransform* parent, const std::string& name,
                                                 const std::string& content, int size, Color32 colour) {
  RectTransform* rect = engine::CreateUiObject(name, parent);
  auto* text = rect->Owner().AddComponent<engine::Text>();
  text->SetText(content);
  text->SetFont(font_);
  text->SetFontSize(size);
  text->SetColor(ToColor(colour));
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Labels lie over buttons and must not catch the clicks meant for them.
  text->SetRaycastTarget(false);
  return text;
}

RectTransform* MapSelectionController::CreateActionButton(bool primary) {
  RectTransform* rect = engine::CreateUiObject(primary ? "Enter Map" : "Back to Menu", canvasRect_.Get());
  engine::Button* button = nullptr;
  // The flat version needs nothing but the rectangle, so it is built here. The hook is called
  // further down because it also receives the finished content and label.
  if (!FrontEnd().makeButton) {
    auto* graphic = rect->Owner().AddComponent<engine::Image>();
    graphic->SetColor(ToColor(primary ? kPrimaryPanel : kSecondaryPanel));
    button = rect->Owner().AddComponent<engine::Button>();
    button->SetTargetGraphic(graphic);
    button->SetTransition(engine::SelectableTransition::None);
  }
  RectTransform* content = engine::CreateUiObject("Content", rect);
  Stretch(content, {0, 0}, {1, 1});
  engine::Text* label = CreateText(content, "Label", primary ? "进入地图" : "返回", 32, {255, 255, 255, 255});
  label->SetStyle(engine::FontStyle::Bold);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  Stretch(label->GetRectTransform(), {0, 0}, {1, 1});
  if (!button) button = FrontEnd().makeButton(rect, content, label, primary);
  // A hook may return null. Awake adds a click listener to the button without checking, so one has
  // to exist by now.
  if (!button) button = rect->Owner().AddComponent<engine::Button>();
  if (primary) {
    enterButton_ = button;
    enterLabel_ = label;
  } else {
    backButton_ = button;
    backLabel_ = label;
  }
  return rect;
}

// Needs contentRect_ and font_, so Awake calls it after both are set. It builds the widgets only;
// sizes come from UpdateLayout and the selection colours from SelectMap.
void MapSelectionController::CreateCard(int index) {
  MapCard& card = cards_[index];
  RectTransform* rect = engine::CreateUiObject("Map " + std::to_string(index + 1), contentRect_.Get());
  card.Rect = rect;
  auto* image = rect->Owner().AddComponent<engine::Image>();
  // White, so that the button's state colours set in SelectMap appear untinted.
  image->SetColor(engine::Color::White());
  auto* button = rect->Owner().AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  button->OnClick().AddListener([this, index] { SelectMap(index); });
  card.Button = button;

  RectTransform* preview = engine::CreateUiObject("Map Preview", rect);
  auto* graphic = preview->Owner().AddComponent<MapPreviewGraphic>();
  graphic->SetRaycastTarget(false);
  graphic->SetStyle(index);
  card.PreviewRect = preview;

  // Pads to two digits: index 0 gives "01", index 9 gives "10".
  const std::string number = (index + 1 < 10 ? "0" : "") + std::to_string(index + 1);
  card.NumberRect = CreateText(rect, "Map Number", number, 22, {244, 246, 240, 255})->GetRectTransform();
  engine::Text* name = CreateText(rect, "Map Name", MapTheme::Name(index), 36, {236, 244, 239, 255});
  name->SetStyle(engine::FontStyle::Bold);
  card.TitleRect = name->GetRectTransform();
  card.Badge = CreateText(rect, "Selected Badge", "已选择", 20, {145, 217, 192, 255});
  card.BadgeRect = card.Badge.Get()->GetRectTransform();

  struct EdgeSpec {
    Vec2 min, max, pivot, size;
  };
  // Left, right, top and bottom strips. Each is stretched along its side and 3 units thick, and
  // its pivot lies on that side, so the strip stays inside the card.
  const EdgeSpec edges[4] = {{{0, 0}, {0, 1}, {0, 0.5f}, {3, 0}},
                             {{1, 0}, {1, 1}, {1, 0.5f}, {3, 0}},
                             {{0, 1}, {1, 1}, {0.5f, 1}, {0, 3}},
                             {{0, 0}, {1, 0}, {0.5f, 0}, {0, 3}}};
  for (int e = 0; e < 4; ++e) {
    RectTransform* edge = engine::CreateUiObject("Selection Edge", rect);
    auto* edgeImage = edge->Owner().AddComponent<engine::Image>();
    edgeImage->SetRaycastTarget(false);
    SetEdgeRect(edge, edges[e].min, edges[e].max, edges[e].pivot, edges[e].size);
    card.Edges[e] = edgeImage;
  }
}

void MapSelectionController::Awake() {
  engine::SceneObject& self = Owner();
  auto* camera = self.AddComponent<engine::Camera>();
  camera->SetMainCamera(true);
  camera->SetBackgroundColor(ToColor({15, 24, 27, 255}));

  // Must come before the first CreateText, which hands font_ to each label.
  font_ = FrontEnd().createFont ? FrontEnd().createFont() : engine::Font::Default();

  RectTransform* canvasRect = engine::CreateUiObject("Map Selection Canvas");
  canvasRect_ = canvasRect;
  engine::MakeOverlayCanvas(canvasRect->Owner(), 0, engine::OverlayScaling::Matched({1920, 1080}, 0.5f));

  // The first child of the canvas, so the widgets created after it are drawn on top.
  RectTransform* background = engine::CreateUiObject("Map Selection Background", canvasRect);
  background->Owner().AddComponent<MapSelectionBackground>()->SetRaycastTarget(false);
  Stretch(background, {0, 0}, {1, 1});

  backRect_ = CreateActionButton(false);
  backButton_.Get()->OnClick().AddListener([] { ReturnToMenu(); });

  title_ = CreateText(canvasRect, "Title", "选择地图", 68, {235, 244, 239, 255});
  title_.Get()->SetStyle(engine::FontStyle::Bold);
  titleRect_ = title_.Get()->GetRectTransform();

  RectTransform* accent = engine::CreateUiObject("Title Accent", canvasRect);
  auto* accentImage = accent->Owner().AddComponent<engine::Image>();
  accentImage->SetColor(ToColor({238, 166, 113, 255}));
  accentImage->SetRaycastTarget(false);
  accent->Place({0.075f, 0.775f}, {0, 0.5f}, {0, 0}, {90, 4});
  titleAccentRect_ = accent;

  RectTransform* viewport = engine::CreateUiObject("Map List", canvasRect);
  viewport->Owner().AddComponent<engine::RectMask>();
  auto* scroll = viewport->Owner().AddComponent<engine::ScrollView>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = engine::ScrollMovement::Clamped;
  scroll->scrollSensitivity = 36;
  RectTransform* content = engine::CreateUiObject("Map Cards", viewport);
  // With anchor and pivot at the top left, the content's y position equals the distance scrolled;
  // EnsureFocusedCardVisible relies on this.
  content->Place({0, 1}, {0, 1}, {0, 0}, {0, 0});
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  viewportRect_ = viewport;
  contentRect_ = content;
  scrollRect_ = scroll;

  for (int i = 0; i < MapTheme::Count; ++i) CreateCard(i);

  footer_ = CreateText(canvasRect, "Current Map", "", 26, {180, 204, 195, 255});
  footerRect_ = footer_.Get()->GetRectTransform();

  // An event system that already exists is reused. A new one becomes a child of this object, so it
  // goes away with the screen.
  if (!engine::EventSystem::Current()) {
    auto* events = engine::SceneObject::Create("Event System", &self);
    events->AddComponent<engine::EventSystem>();
  }

  enterRect_ = CreateActionButton(true);
  enterButton_.Get()->OnClick().AddListener([this] { EnterMap(); });

  // Comes last because it updates the cards, the footer and the enter button built above. The
  // loaded index is validated inside.
  SelectMap(MapTheme::Load());
}

void MapSelectionController::SelectMap(int index) {
  selectedMap_ = MapTheme::Validate(index);
  // The choice is stored on each selection, so it is kept even if the player goes back without
  // entering the map.
  MapTheme::Save(selectedMap_);
  if (engine::Button* enter = enterButton_.Get()) {
    // Starts from the present links and replaces only the upward one, which keeps the left link
    // set by UpdateLayout. Up from the enter button then leads to the selected card.
    engine::Navigation nav = enter->GetNavigation();
    nav.mode = engine::NavigationMode::Explicit;
    nav.selectOnUp = cards_[selectedMap_].Button;
    enter->SetNavigation(nav);
  }
  if (engine::Text* footer = footer_.Get()) footer->SetText("当前地图  /  " + MapTheme::Name(selectedMap_));
  for (int i = 0; i < MapTheme::Count; ++i) {
    MapCard& card = cards_[i];
    const bool selected = i == selectedMap_;
    if (engine::Text* badge = card.Badge.Get()) badge->Owner().SetActive(selected);
    for (auto& edge : card.Edges)
      if (engine::Image* e = edge.Get()) e->SetColor(ToColor(selected ? kSelectedEdge : kOtherEdge));
    if (engine::Button* button = card.Button.Get()) {
      engine::ColorBlock colors;
      const Color32 base = selected ? Color32{38, 61, 62, 255} : Color32{28, 43, 46, 255};
      colors.normalColor = ToColor(base);
      // Same as the normal colour, so the cards keep their look when EnterMap disables them.
      colors.disabledColor = ToColor(base);
      colors.highlightedColor = ToColor({54, 79, 79, 255});
      colors.selectedColor = ToColor({54, 79, 79, 255});
      colors.pressedColor = ToColor({70, 98, 93, 255});
      colors.colorMultiplier = 1;
      colors.fadeDuration = 0.12f;
      button->SetColors(colors);
    }
  }
}

void MapSelectionController::EnterMap() {
  // The flag stays set after the first call, so another press cannot load the screen twice, and
  // Update ignores Escape from then on.
  if (entering_) return;
  entering_ = true;
  MapTheme::Save(selectedMap_);
  if (engine::Button* b = enterButton_.Get()) b->SetInteractable(false);
  if (engine::Button* b = backButton_.Get()) b->SetInteractable(false);
  for (auto& card : cards_)
    if (engine::Button* b = card.Button.Get()) b->SetInteractable(false);
  if (engine::Text* label = enterLabel_.Get()) label->SetText("正在进入…");
  if (engine::Engine* eng = engine::Engine::Current()) eng->LoadScreen(MapTheme::VeduvezScene);
}

void MapSelectionController::ReturnToMenu() {
  if (engine::Engine* eng = engine::Engine::Current()) eng->LoadScreen(MapTheme::MenuScene);
}

void MapSelectionController::LayoutCard(MapCard& card, bool portrait, float cardHeight) {
  if (portrait) {
    // In portrait the preview takes the left 48% and the name the rest; otherwise the name gets
    // the bottom 28% under the preview.
    Stretch(card.PreviewRect.Get(), {0, 0}, {0.48f, 1});
    Stretch(card.TitleRect.Get(), {0.48f, 0}, {1, 1});
  } else {
    Stretch(card.PreviewRect.Get(), {0, 0.28f}, {1, 1});
    Stretch(card.TitleRect.Get(), {0, 0}, {1, 0.28f});
  }
  if (RectTransform* name = card.TitleRect.Get()) {
    // Insets the name by 24 on each side; this has to follow Stretch, which resets the offsets.
    name->SetOffsetMin({24, 0});
    name->SetOffsetMax({-24, 0});
    if (auto* text = name->Owner().GetComponent<engine::Text>()) text->SetFontSize(portrait ? 34 : 36);
  }
  SetTopLeft(card.NumberRect.Get(), {22, -18, 72, 34});
  // Placed from the card's top right corner, yet at a fixed distance from its bottom. For a height
  // of 300, y is -248 and the badge, 32 tall, ends at -280, 20 above the lower edge.
  if (RectTransform* badge = card.BadgeRect.Get()) badge->Place({1, 1}, {1, 1}, {-24, 52 - cardHeight}, {104, 32});
}

void MapSelectionController::UpdateLayout() {
  RectTransform* canvas = canvasRect_.Get();
  if (!canvas) return;
  const Vec2 size = canvas->Size();
  // A canvas that has no size yet leaves the previous layout untouched. Writing the test as a
  // negation also rejects NaN.
  if (!(size.x > 0) || !(size.y > 0)) return;
  // Stored before the validity check, so a size that gives no valid layout is not computed again
  // each frame, only after the next resize.
  lastCanvasSize_ = size;
  const MapSelectionLayout l = MapSelectionLayout::Compute(size.x, size.y);
  if (!l.valid) return;
  layout_ = l;

  SetRect(backRect_.Get(), l.back);
  SetRect(titleRect_.Get(), l.title);
  if (engine::Text* t = title_.Get()) t->SetFontSize(l.titleFontSize);
  SetRect(titleAccentRect_.Get(), l.accent);
  SetRect(enterRect_.Get(), l.enter);
  SetRect(footerRect_.Get(), l.footer);
  if (FrontEnd().layoutButton) {
    if (engine::Button* b = backButton_.Get()) FrontEnd().layoutButton(b, 1.15f);
    if (engine::Button* b = enterButton_.Get()) FrontEnd().layoutButton(b, 1.2f);
  } else {
    // Flat buttons: the label grows with the button as the menu button's would.
    if (engine::Text* t = backLabel_.Get()) t->SetFontSize(engine::mathf::RoundToInt(32 * 1.15f));
    // 32 * 1.2 = 38.4 rounds to 38; the back label's 36.8 rounds to 37.
    if (engine::Text* t = enterLabel_.Get()) t->SetFontSize(engine::mathf::RoundToInt(32 * 1.2f));
  }

  Stretch(viewportRect_.Get(), l.viewportAnchorMin, l.viewportAnchorMax);
  if (RectTransform* content = contentRect_.Get()) {
    // A resize in portrait keeps the scroll position. The other layout does not scroll, so its
    // content returns to the origin.
    Vec2 offset = content->AnchoredPosition();
    content->Place({0, 1}, {0, 1}, l.portrait ? Vec2{0, offset.y} : Vec2{0, 0}, {l.contentWidth, l.contentHeight});
  }
  if (engine::ScrollView* scroll = scrollRect_.Get()) {
    scroll->vertical = l.portrait;
    // Stops movement left over from portrait, which would shift a list that can no longer be
    // scrolled back.
    if (!l.portrait) scroll->StopMovement();
  }
  for (int i = 0; i < MapTheme::Count; ++i) {
    SetTopLeft(cards_[i].Rect.Get(), l.cards[i]);
    LayoutCard(cards_[i], l.portrait, l.cardHeight);
  }

  // Explicit keyboard and controller navigation.
  auto nav = [](engine::Button* from, engine::Ref<engine::Selectable> up, engine::Ref<engine::Selectable> down,
                engine::Ref<engine::Selectable> left, engine::Ref<engine::Selectable> right) {
    if (!from) return;
    engine::Navigation n;
    n.mode = engine::NavigationMode::Explicit;
    n.selectOnUp = up;
    n.selectOnDown = down;
    n.selectOnLeft = left;
    n.selectOnRight = right;
    from->SetNavigation(n);
  };
  engine::Ref<engine::Selectable> back = backButton_.Get(), enter = enterButton_.Get();
  const int n = MapTheme::Count;
  for (int i = 0; i < n; ++i) {
    // The first card's predecessor is the back button and the last card's successor is the enter
    // button, so the chain has no dead end between them.
    engine::Ref<engine::Selectable> prev = i > 0 ? engine::Ref<engine::Selectable>(cards_[i - 1].Button.Get()) : back;
    engine::Ref<engine::Selectable> next =
        i < n - 1 ? engine::Ref<engine::Selectable>(cards_[i + 1].Button.Get()) : enter;
    // The portrait column is walked with up and down. In the row, left and right step through the
    // cards, while up goes to back and down to enter from any card.
    if (l.portrait)
      nav(cards_[i].Button.Get(), prev, next, nullptr, nullptr);
    else
      nav(cards_[i].Button.Get(), back, enter, prev, next);
  }
  engine::Ref<engine::Selectable> first = cards_[0].Button.Get(), last = cards_[n - 1].Button.Get();
  // Up returns to the selected card as of this layout; SelectMap renews the link when the
  // selection changes.
  nav(enterButton_.Get(), cards_[selectedMap_].Button.Get(), nullptr, last, nullptr);
  nav(backButton_.Get(), nullptr, first, nullptr, first);
}

void MapSelectionController::EnsureFocusedCardVisible() {
  engine::EventSystem* events = engine::EventSystem::Current();
  RectTransform* content = contentRect_.Get();
  RectTransform* viewport = viewportRect_.Get();
  if (!events || !content || !viewport) return;
  engine::SceneObject* focused = events->CurrentSelected();
  for (auto& card : cards_) {
    engine::Button* button = card.Button.Get();
    RectTransform* rect = card.Rect.Get();
    // When the focus is on something other than a card, no card matches and the list stays where
    // it is.
    if (!button || !rect || &button->Owner() != focused) continue;
    // Cards hang from the content's top with negative y, so the sign is turned: y = -420 and a
    // height of 260 give top 420 and bottom 680. A viewport of 600 at scroll 0 then needs an
    // offset of 80.
    const float top = -rect->AnchoredPosition().y;
    const float bottom = top + rect->Size().y;
    const float scroll = content->AnchoredPosition().y;
    const float offset = ScrollToShow(top, bottom, scroll, viewport->Size().y, content->Size().y);
    content->SetAnchoredPosition({content->AnchoredPosition().x, offset});
    // Remaining scroll movement would carry the card out of view again.
    if (engine::ScrollView* s = scrollRect_.Get()) s->StopMovement();
    return;
  }
}

void MapSelectionController::Update() {
  // Done in the first Update, not in Awake: the canvas is updated first so that UpdateLayout reads
  // a current size, and the selected card is focused once it has its place.
  if (!started_) {
    started_ = true;
    engine::Canvas::ForceUpdateCanvases();
    UpdateLayout();
    if (engine::EventSystem* events = engine::EventSystem::Current())
      if (engine::Button* b = cards_[selectedMap_].Button.Get()) events->SetSelectedGameObject(&b->Owner());
  }
  if (!entering_ && engine::Input::GetKeyDown(engine::Key::Escape)) {
    ReturnToMenu();
    return;
  }
  if (RectTransform* canvas = canvasRect_.Get()) {
    const Vec2 d = canvas->Size() - lastCanvasSize_;
    // Squared length, so changes of up to 0.1 units are ignored. The comparison is with the last
    // size laid out, so slow small changes add up and still trigger a layout.
    if (d.SqrLength() > 0.01f) UpdateLayout();
  }
}

void MapSelectionController::LateUpdate() {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  engine::SceneObject* focused = events->CurrentSelected();
  engine::ScrollView* scroll = scrollRect_.Get();
  // Acts only when the focus moves, so the player can drag the list away from the focused card
  // without it jumping back. No focus was recorded before the first frame, so the initially
  // selected card is brought into view too.
  if (focused != lastFocusedCard_.Get() && scroll && scroll->vertical) EnsureFocusedCardVisible();
  // Recorded even when the list does not scroll, so a later switch to portrait does not by itself
  // count as a focus change.
  lastFocusedCard_ = focused;
}
