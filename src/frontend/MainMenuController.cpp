/*
 * Builds the menu's object tree, fits it to the screen and routes each button to an overlay, to
 * scene loading or to quitting. Awake builds, the first Update lays out, and later Updates repeat
 * the layout when the canvas size or the safe area has changed. Opening an overlay blocks the
 * menu's CanvasGroup; the close callback handed to the panel unblocks it and selects a button,
 * unless privacy was opened from the options and returns there. StartGame locks the buttons and
 * leaves the load to a coroutine, which comes back through ShowLoadingFailure if nothing started.
 */
#include "frontend/MainMenuController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Release.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "frontend/FrontEndUi.h"
#include "frontend/MainMenuButton.h"
#include "frontend/MainMenuButtonGraphic.h"
#include "frontend/MainMenuCommunityPanel.h"
#include "frontend/MainMenuCoverBackground.h"
#include "frontend/MainMenuOptionsPanel.h"
#include "frontend/MenuFont.h"
#include "frontend/VeduvezPrivacyConsent.h"
#include "frontend/VeduvezPrivacyPanel.h"
#include "frontend/VeduvezSettings.h"

using engine::Input;
using engine::Key;
using engine::RectTransform;
using engine::Vec2;
using frontend_ui::Rgba;
using Symbol = MainMenuButtonGraphic::Symbol;

namespace {
constexpr engine::Logger kLog{""};

// The factory sits in a function-local static, so it exists even if another file's static
// initialiser calls SetWorkshopFactory. BuildMenu reads it while building, so a factory set later
// does not change a menu that already stands.
MainMenuController::WorkshopFactory& Workshops() {
  static MainMenuController::WorkshopFactory factory;
  return factory;
}

int Rounded(float v, int minimum) { return std::max(minimum, engine::mathf::RoundToInt(v)); }

void Stretch(RectTransform* r) {
  if (r) r->Stretch();
}

// x is the left edge and y the vertical centre, from the bottom-left of the parent.
void SetRect(RectTransform* r, float x, float y, float width, float height) {
  if (r) r->Place({0, 0}, {0, 0.5f}, {x, y}, {width, height});
}

void SetRect(engine::Text* t, float x, float y, float width, float height) {
  if (t) SetRect(t->GetRectTransform(), x, y, width, height);
}

// Waits one frame so that the loading text StartGame has just set can be drawn first. A missing
// engine, a refused load and a std::exception all leave started false and end in
// ShowLoadingFailure; without that call the buttons would stay locked.
engine::Task StartLoadingNextFrame(MainMenuController* self) {
  co_await engine::NextFrame();
  bool started = false;
  try {
    engine::Engine* eng = engine::Engine::Current();
    started = eng && eng->LoadScreen(MainMenuController::SelectionSceneBuildIndex);
    if (!started) kLog.Error("Failed to start loading the map selection scene.");
  } catch (const std::exception& e) {
    kLog.Error(e.what());
  }
  if (!started) self->ShowLoadingFailure();
}
}  // namespace

void MainMenuController::SetWorkshopFactory(WorkshopFactory factory) { Workshops() = std::move(factory); }

MainMenuController* MainMenuController::CreateScreen() {
  return engine::SceneObject::Create("Main Menu")->AddComponent<MainMenuController>();
}

// Gives two scales, both capped at 1: s for the community button and u for the title and button
// column. u is the smaller of what the width allows and what the height leaves after 172 * s. For
// 1920 x 1080 with four buttons s is 1 and u is min(1.41, 908 / 926, 1) = 0.98, which gives x =
// 163.2 and a title size of 80. H must not be zero, as W is divided by it.
MainMenuController::LayoutFigures MainMenuController::ComputeLayout(float W, float H, int n) {
  LayoutFigures f;
  f.s = std::min({W / 600, H / 600, 1.0f});
  f.narrow = W / H < 1.15f;
  f.u = std::min({W * (f.narrow ? 0.90f : 0.54f) / 735, (H - 172 * f.s) / (150.0f * n + 326), 1.0f});
  f.x = f.narrow ? (W - 735 * f.u) / 2 : 0.085f * W;
  // The room needed from the bottom edge to the top of the title block: 172 * s keeps the
  // community button clear (its top is at 152 * s), 150 * n + 278 reaches from the title top to
  // the bottom of the hint, and 24 * u is a gap.
  f.blockHeight = 172 * f.s + (150.0f * n + 278) * f.u + 24 * f.u;
  f.top = H * (f.narrow ? 0.64f : 0.84f);
  // The preferred top gives way to the block height, so the hint can't sink into the community
  // button's band. At 1920 x 1080 the preferred 907.2 is below the needed 1056.5, so the top
  // becomes 1056.5; at 1080 x 1920 the block needs 1074 and the preferred 1228.8 stays. The 326 in
  // u is 278 plus two gaps of 24, which leaves 24 * u free above a raised block.
  if (f.top < f.blockHeight)
    f.top = f.blockHeight;
  else
    f.top = std::min(f.top, H - 24 * f.u);
  f.eyebrowSize = Rounded(22 * f.u, 16);
  f.titleSize = Rounded(82 * f.u, 30);
  f.subtitleSize = Rounded(22 * f.u, 14);
  f.hintSize = Rounded(19 * f.u, 12);
  return f;
}

// Only builds; the layout waits for the first Update, which brings the canvases up to date before
// measuring them.
void MainMenuController::Awake() {
  if (!menuInitialized_) BuildMenu();
}

// After Awake has built the menu this returns at once. Otherwise it clears what is left and
// rebuilds, and it lays out here because laidOutOnce_ may already be true, in which case Update
// would wait for a size change.
void MainMenuController::OnEnable() {
  if (menuInitialized_) return;
  ReleaseMenu();
  loading_ = false;
  hintUntil_ = 0;
  BuildMenu();
  engine::Canvas::ForceUpdateCanvases();
  UpdateLayout();
}

engine::Text* MainMenuController::CreateText(const char* name, const char* text, engine::Color colour, bool bold) {
  auto* t = engine::CreateUiObject(name, contentRect_.Get())->Owner().AddComponent<engine::Text>();
  t->SetFont(menuFont_);
  t->SetText(text);
  t->SetColor(colour);
  t->SetStyle(bold ? engine::FontStyle::Bold : engine::FontStyle::Normal);
  t->SetAlignment(engine::TextAnchor::MiddleLeft);
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  t->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  t->SetRaycastTarget(false);
  return t;
}

RectTransform* MainMenuController::CreateRule(const char* name, engine::Color colour) {
  RectTransform* r = engine::CreateUiObject(name, contentRect_.Get());
  auto* img = r->Owner().AddComponent<engine::Image>();
  img->SetColor(colour);
  img->SetRaycastTarget(false);
  return r;
}

// The symbol comes as an int because the header does not include MainMenuButtonGraphic, which
// declares the enum.
MainMenuButton* MainMenuController::CreateButton(const char* name, const char* label, int symbol, bool primary,
                                                 bool placeholder) {
  RectTransform* r = engine::CreateUiObject(name, contentRect_.Get());
  auto* graphic = r->Owner().AddComponent<MainMenuButtonGraphic>();
  graphic->Configure(static_cast<Symbol>(symbol), primary, placeholder);
  auto* button = r->Owner().AddComponent<MainMenuButton>();
  button->SetTargetGraphic(graphic);
  button->SetTransition(engine::SelectableTransition::None);
  RectTransform* content = engine::CreateUiObject("Content", r);
  content->Stretch();
  auto* text = engine::CreateUiObject("Label", content)->Owner().AddComponent<engine::Text>();
  text->SetFont(menuFont_);
  text->SetText(label);
  text->SetStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleLeft);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  text->SetRaycastTarget(false);
  button->Configure(graphic, content, text, nullptr, primary);
  return button;
}

void MainMenuController::BuildMenu() {
  menuFont_ = MenuFont::Create();
  RectTransform* canvasRect = engine::CreateUiObject("Main Menu Canvas", OwnerPtr());
  engine::MakeOverlayCanvas(canvasRect->Owner(), 0, engine::OverlayScaling::Matched({1920, 1080}, 0.5f));
  canvasRect_ = canvasRect;

  RectTransform* cover = engine::CreateUiObject("Creative Lab Cover", canvasRect);
  cover->Owner().AddComponent<MainMenuCoverBackground>()->SetRaycastTarget(false);
  Stretch(cover);

  RectTransform* content = engine::CreateUiObject("Menu Safe Area", canvasRect);
  Stretch(content);
  // This group covers the title, buttons and hint but not the overlays, which are created directly
  // under the controller's object. SetMenuBlocked can therefore switch off the menu without
  // switching off the open panel.
  menuInteraction_ = content->Owner().AddComponent<engine::CanvasGroup>();
  contentRect_ = content;

  firstTitle_ = CreateText("Title Eyebrow", "V A R R O W I C K", Rgba(233, 187, 115), true);
  secondTitle_ = CreateText("Game Title", "Varrowick", Rgba(247, 240, 220), true);
  auto* shadow = secondTitle_.Get()->Owner().AddComponent<engine::Shadow>();
  shadow->SetEffectColor(Rgba(3, 14, 27, 180));
  shadow->SetEffectDistance({0, -4});
  subtitle_ = CreateText("Menu Subtitle", "创造你的下一种可能", Rgba(160, 192, 201), false);
  accentRect_ = CreateRule("Warm Accent", Rgba(244, 188, 105));
  dividerRect_ = CreateRule("Title Divider", Rgba(112, 170, 184, 65));

  struct Entry {
    const char* name;
    const char* label;
    Symbol symbol;
    bool primary;
    void (MainMenuController::*click)();
  };
  // The order of this table fixes the indices used elsewhere: StartButton takes 0, CloseWorkshop
  // 1, CloseOptions 2, and the community button's navigation 3. Quit has a null click because
  // QuitGame is static and does not fit a member-function pointer, so the loop gives it its own
  // listener.
  const Entry entries[4] = {{"Start Game", "开始游戏", Symbol::Play, true, &MainMenuController::StartGame},
                            {"Veduvez Workshop", "模组工坊", Symbol::Workshop, false, &MainMenuController::OpenWorkshop},
                            {"Options", "选项", Symbol::Options, false, &MainMenuController::OpenOptions},
                            {"Quit Game", "退出游戏", Symbol::Exit, false, nullptr}};
  for (int i = 0; i < 4; ++i) {
    MainMenuButton* b = CreateButton(entries[i].name, entries[i].label, static_cast<int>(entries[i].symbol),
                                     entries[i].primary, false);
    if (entries[i].click)
      b->OnClick().AddListener([this, click = entries[i].click] { (this->*click)(); });
    else
      b->OnClick().AddListener([] { QuitGame(); });
    menuButtons_[static_cast<size_t>(i)] = b;
  }
  MainMenuButton* community =
      CreateButton("Join QQ Community", "加入QQ社群", static_cast<int>(Symbol::Community), false, false);
  engine::Text* caption = CreateText("Community Caption", "交流玩法 · 分享创意", Rgba(184, 225, 228), false);
  community->ConfigureCommunity(caption);
  community->OnClick().AddListener([this] { OpenCommunity(); });
  communityButton_ = community;

  for (int i = 0; i < 4; ++i) {
    // Explicit links make the column a ring: (i + 3) % 4 is the previous button and (i + 1) % 4
    // the next, so Up from Start (0) reaches Quit (3) and Down from Quit returns to Start.
    engine::Navigation nav;
    nav.mode = engine::NavigationMode::Explicit;
    nav.selectOnUp = menuButtons_[static_cast<size_t>((i + 3) % 4)].Get();
    nav.selectOnDown = menuButtons_[static_cast<size_t>((i + 1) % 4)].Get();
    nav.selectOnRight = community;
    menuButtons_[static_cast<size_t>(i)].Get()->SetNavigation(nav);
  }
  engine::Navigation communityNav;
  communityNav.mode = engine::NavigationMode::Explicit;
  communityNav.selectOnUp = menuButtons_[3].Get();
  communityNav.selectOnLeft = menuButtons_[3].Get();
  communityNav.selectOnDown = menuButtons_[0].Get();
  community->SetNavigation(communityNav);

  status_ = CreateText("Menu Hint", DefaultHint, Rgba(123, 158, 172), false);

  engine::EventSystem::CreateIfMissing(OwnerPtr());

  auto overlay = [this](const char* name) {
    RectTransform* r = engine::CreateUiObject(name, OwnerPtr());
    return &r->Owner();
  };
  auto* options = overlay("Options Overlay")->AddComponent<MainMenuOptionsPanel>();
  options->Initialize(menuFont_, [this] { CloseOptions(); }, [this] { OpenPrivacy(); });
  optionsPanel_ = options;
  auto* privacy = overlay("Privacy Overlay")->AddComponent<VeduvezPrivacyPanel>();
  privacy->Initialize(menuFont_, [this] { ClosePrivacy(); });
  privacyPanel_ = privacy;
  auto* communityPanel = overlay("Community Overlay")->AddComponent<MainMenuCommunityPanel>();
  communityPanel->Initialize(menuFont_, [this] { CloseCommunity(); });
  communityPanel_ = communityPanel;
  // The workshop is optional. If the factory returns null or a component that is not a
  // MainMenuOverlayPanel, the cast fails, the overlay object is destroyed and workshopPanel_ stays
  // empty, so OpenWorkshop falls back to its placeholder hint.
  if (Workshops()) {
    engine::SceneObject* workshop = overlay("Workshop Overlay");
    engine::Component* panel = Workshops()(*workshop, menuFont_, [this] { CloseWorkshop(); });
    if (dynamic_cast<MainMenuOverlayPanel*>(panel))
      workshopPanel_ = panel;
    else
      engine::Destroy(workshop);
  }

  menuInitialized_ = true;
  if (!VeduvezPrivacyConsent::HasConsent()) OpenPrivacy();
}

// Also runs from OnEnable and OnDestroy with references that may be empty, which the null checks
// allow for. Settings are saved first, while the panels still exist. Each object is deactivated
// before its release, and the font goes last because the panels and the canvas texts were given
// it.
void MainMenuController::ReleaseMenu() {
  VeduvezSettings::Save();
  auto releaseOverlay = [](engine::Ref<engine::Component> panel) {
    if (engine::Component* c = panel.Get()) {
      engine::SceneObject* obj = c->OwnerPtr();
      obj->SetActive(false);
      engine::Release(obj);
    }
  };
  releaseOverlay(workshopPanel_);
  releaseOverlay(engine::Ref<engine::Component>(communityPanel_.Get()));
  releaseOverlay(engine::Ref<engine::Component>(privacyPanel_.Get()));
  releaseOverlay(engine::Ref<engine::Component>(optionsPanel_.Get()));
  workshopPanel_.Reset();
  communityPanel_.Reset();
  privacyPanel_.Reset();
  optionsPanel_.Reset();
  communityButton_.Reset();
  returnToOptions_ = false;
  menuInteraction_.Reset();
  if (RectTransform* canvas = canvasRect_.Get()) {
    engine::SceneObject* obj = canvas->OwnerPtr();
    obj->SetActive(false);
    engine::Release(obj);
  }
  canvasRect_.Reset();
  MenuFont::Release(menuFont_);
  menuInitialized_ = false;
}

void MainMenuController::UpdateLayout() {
  RectTransform* canvas = canvasRect_.Get();
  RectTransform* safe = contentRect_.Get();
  if (!canvas || !safe) return;
  const Vec2 size = canvas->Size();
  // The negated comparison also catches NaN. Returning before lastCanvasSize_ is stored lets
  // Update notice the difference and try again once the canvas gets a new, real size.
  if (!(size.x > 0) || !(size.y > 0)) return;
  lastCanvasSize_ = size;
  lastSafeArea_ = engine::UiScreen::SafeArea();
  const frontend_ui::SafeFit fit = frontend_ui::FitSafeArea(*safe);
  const float W = size.x * (fit.anchorMax.x - fit.anchorMin.x), H = size.y * (fit.anchorMax.y - fit.anchorMin.y);
  figures_ = ComputeLayout(W, H, 4);
  const LayoutFigures& f = figures_;
  const float u = f.u, x = f.x, T = f.top;
  if (engine::Text* t = firstTitle_.Get()) t->SetFontSize(f.eyebrowSize);
  if (engine::Text* t = secondTitle_.Get()) t->SetFontSize(f.titleSize);
  if (engine::Text* t = subtitle_.Get()) t->SetFontSize(f.subtitleSize);
  if (engine::Text* t = status_.Get()) t->SetFontSize(f.hintSize);
  SetRect(firstTitle_.Get(), x + 3 * u, T - 18 * u, 735 * u, 36 * u);
  SetRect(secondTitle_.Get(), x, T - 102 * u, 735 * u, 124 * u);
  SetRect(subtitle_.Get(), x + 3 * u, T - 186 * u, 735 * u, 36 * u);
  SetRect(accentRect_.Get(), x + 3 * u, T - 220 * u, 43 * u, 3 * u);
  SetRect(dividerRect_.Get(), x + 56 * u, T - 220 * u, 676 * u, u);
  for (int k = 0; k < 4; ++k)
    if (MainMenuButton* b = menuButtons_[static_cast<size_t>(k)].Get()) {
      // The step of 150 is the button height 132 plus the gap 18. ComputeLayout has its own copy
      // of these sums, so a change to a row has to be made there too.
      SetRect(b->Owner().GetComponent<RectTransform>(), x, T - 314 * u - 150 * u * k, 735 * u, 132 * u);
      b->SetLayout(MenuButtonScale * u);
    }
  // The lower edge lies at T - 878 * u, which is the 150 * 4 + 278 that ComputeLayout reserves.
  SetRect(status_.Get(), x + 3 * u, T - 263 * u - 150 * u * 4, 735 * u, 30 * u);
  if (MainMenuButton* c = communityButton_.Get()) {
    // Anchored to the bottom-right corner of the safe area and scaled by s, so it keeps its size
    // when only the column shrinks.
    c->Owner().GetComponent<RectTransform>()->Place({1, 0}, {1, 0}, {-32 * f.s, 28 * f.s}, {460 * f.s, 124 * f.s});
    c->SetLayout(f.s);
  }
}

void MainMenuController::Update() {
  if (!menuInitialized_) return;
  if (!laidOutOnce_) {
    laidOutOnce_ = true;
    engine::Canvas::ForceUpdateCanvases();
    UpdateLayout();
  }
  if (RectTransform* canvas = canvasRect_.Get())
    if ((canvas->Size() - lastCanvasSize_).SqrLength() > 0.01f || engine::UiScreen::SafeArea() != lastSafeArea_)
      UpdateLayout();
  // Zero means that no temporary hint is pending. Unscaled time lets the hint run out even when
  // game time is stopped.
  if (hintUntil_ > 0 && engine::Time::unscaledTime() >= hintUntil_) {
    hintUntil_ = 0;
    if (engine::Text* t = status_.Get()) {
      t->SetText(DefaultHint);
      t->SetColor(Rgba(123, 158, 172));
    }
  }
  engine::EventSystem* es = engine::EventSystem::Current();
  // With nothing selected the explicit links have no starting point, so the first Down, Up or Tab
  // selects Start.
  if (!loading_ && !AnyOverlayOpen() && es && !es->CurrentSelected() &&
      (Input::GetKeyDown(Key::Down) || Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Tab)))
    SelectButton(StartButton());
}

bool MainMenuController::AnyOverlayOpen() const {
  if (MainMenuOptionsPanel* p = optionsPanel_.Get(); p && p->IsOpen()) return true;
  if (VeduvezPrivacyPanel* p = privacyPanel_.Get(); p && p->IsOpen()) return true;
  if (MainMenuCommunityPanel* p = communityPanel_.Get(); p && p->IsOpen()) return true;
  if (MainMenuOverlayPanel* p = Workshop(); p && p->IsOpen()) return true;
  return false;
}

MainMenuOverlayPanel* MainMenuController::Workshop() const {
  return dynamic_cast<MainMenuOverlayPanel*>(workshopPanel_.Get());
}

MainMenuButton* MainMenuController::StartButton() const { return menuButtons_[0].Get(); }

MainMenuButton* MainMenuController::MenuButtonAt(int index) const {
  return index >= 0 && index < 4 ? menuButtons_[static_cast<size_t>(index)].Get() : nullptr;
}

MainMenuButton* MainMenuController::CommunityButton() const { return communityButton_.Get(); }

// Shared gate for starting the game and opening the workshop, options and community. OpenPrivacy
// does not use it, since it has to work without consent and while the options are open.
bool MainMenuController::OverlayRefuses() const {
  return loading_ || !VeduvezPrivacyConsent::HasConsent() || AnyOverlayOpen();
}

void MainMenuController::SetMenuBlocked(bool blocked) {
  if (engine::CanvasGroup* g = menuInteraction_.Get()) {
    g->interactable = !blocked;
    g->blocksRaycasts = !blocked;
  }
}

void MainMenuController::SelectButton(MainMenuButton* button) {
  engine::EventSystem* es = engine::EventSystem::Current();
  if (es && button) es->SetSelectedGameObject(button->OwnerPtr());
}

// Setting loading_ makes the gate refuse a second click. Clearing hintUntil_ stops Update from
// replacing the loading text with the default hint when an earlier placeholder runs out.
void MainMenuController::StartGame() {
  if (OverlayRefuses()) return;
  loading_ = true;
  hintUntil_ = 0;
  for (auto& b : menuButtons_)
    if (MainMenuButton* button = b.Get()) button->SetInteractable(false);
  if (MainMenuButton* c = communityButton_.Get()) c->SetInteractable(false);
  if (MainMenuButton* start = StartButton())
    if (engine::Text* label = start->Label()) label->SetText("正在加载…");
  if (engine::Text* t = status_.Get()) {
    t->SetText("正在准备你的创作空间…");
    t->SetColor(Rgba(160, 192, 201));
  }
  StartTask(StartLoadingNextFrame(this));
}

// hintUntil_ is still 0 from StartGame, so the failure message does not time out.
void MainMenuController::ShowLoadingFailure() {
  loading_ = false;
  for (auto& b : menuButtons_)
    if (MainMenuButton* button = b.Get()) button->SetInteractable(true);
  if (MainMenuButton* c = communityButton_.Get()) c->SetInteractable(true);
  if (MainMenuButton* start = StartButton())
    if (engine::Text* label = start->Label()) label->SetText("重新开始");
  if (engine::Text* t = status_.Get()) {
    t->SetText("加载失败，请重试。");
    t->SetColor(Rgba(238, 196, 132));
  }
}

void MainMenuController::OpenWorkshop() {
  if (OverlayRefuses()) return;
  MainMenuOverlayPanel* workshop = Workshop();
  if (!workshop) {
    // A menu built without a workshop (tests of the menu alone) says so instead of doing nothing.
    ShowPlaceholder("模组工坊");
    return;
  }
  SetMenuBlocked(true);
  workshop->Open();
}

void MainMenuController::OpenOptions() {
  MainMenuOptionsPanel* options = optionsPanel_.Get();
  if (OverlayRefuses() || !options) return;
  SetMenuBlocked(true);
  options->Open();
}

void MainMenuController::OpenCommunity() {
  MainMenuCommunityPanel* community = communityPanel_.Get();
  if (OverlayRefuses() || !community) return;
  SetMenuBlocked(true);
  community->Open();
}

// Coming from the options, it hides their object and notes the way back in returnToOptions_ for
// ClosePrivacy. The argument to Open is true while no consent is stored.
void MainMenuController::OpenPrivacy() {
  VeduvezPrivacyPanel* privacy = privacyPanel_.Get();
  if (!privacy || privacy->IsOpen()) return;
  if (MainMenuOptionsPanel* options = optionsPanel_.Get(); options && options->IsOpen()) {
    returnToOptions_ = true;
    options->Owner().SetActive(false);
  }
  SetMenuBlocked(true);
  privacy->Open(!VeduvezPrivacyConsent::HasConsent());
}

void MainMenuController::QuitGame() { frontend_ui::QuitApp(); }

void MainMenuController::ShowPlaceholder(const std::string& feature) {
  if (loading_) return;
  if (engine::Text* t = status_.Get()) {
    t->SetText(feature + "即将开放，敬请期待。");
    t->SetColor(Rgba(238, 196, 132));
  }
  hintUntil_ = engine::Time::unscaledTime() + 3.5;
}

void MainMenuController::CloseOptions() {
  SetMenuBlocked(false);
  SelectButton(MenuButtonAt(2));
}

void MainMenuController::CloseCommunity() {
  SetMenuBlocked(false);
  SelectButton(CommunityButton());
}

void MainMenuController::CloseWorkshop() {
  SetMenuBlocked(false);
  SelectButton(MenuButtonAt(1));
}

// Returning to the options leaves the menu blocked, because CloseOptions unblocks it later. The
// flag is cleared first so that a privacy panel opened without the options does not lead back to
// them.
void MainMenuController::ClosePrivacy() {
  if (returnToOptions_) {
    returnToOptions_ = false;
    if (MainMenuOptionsPanel* options = optionsPanel_.Get()) options->Open();
    return;
  }
  SetMenuBlocked(false);
  SelectButton(StartButton());
}
