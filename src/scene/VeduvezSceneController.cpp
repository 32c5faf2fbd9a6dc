/*
 * Runs the sandbox screen: it builds camera, scenery, HUD, object world, drawer and gesture input,
 * then reacts to buttons and Escape. Start-up order matters, since the drawer and the store take
 * the font chosen while the HUD is built, and the input takes world, drawer and camera controls.
 * Button presses end in the Set...Open methods, which show or hide overlays, or in the confirm
 * methods, which start a war through the shared object world. Each frame the update copies the war
 * referee's status to the HUD, expires the warning and refits the layout when the screen changes.
 * The coloured ground of the custom battlefield is a separate component that this controller
 * shows, hides and releases.
 */
#include "scene/VeduvezSceneController.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "maps/MapTheme.h"
#include "maps/ZavozUzozuzor.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezCameraController.h"
#include "scene/VeduvezControlGraphic.h"
#include "scene/VeduvezHudCanvas.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "world/VeduvezObjectWorld.h"

using engine::Color32;
using engine::RectTransform;
using engine::ToColor;
using engine::Vec2;
using Symbol = VeduvezControlGraphic::Symbol;
namespace mathf = engine::mathf;

namespace {

// Anchors and pivots are fractions of the parent with y up, so an offset from a top anchor needs a
// negative y to move down.
constexpr Vec2 kTopLeft{0, 1}, kTopRight{1, 1}, kTopCentre{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottomCentre{0.5f, 0};

}  // namespace

// The controller is added last on purpose: its start-up reads the font and store slots of the
// world's Screen(), so install must have had its chance to fill them. An empty install function is
// accepted.
VeduvezSceneController* VeduvezSceneController::CreateScreen(const std::function<void(VeduvezObjectWorld&)>& install) {
  engine::SceneObject* screen = engine::SceneObject::Create("Veduvez Scene");
  auto* world = engine::SceneObject::Create("Veduvez Objects", screen)->AddComponent<VeduvezObjectWorld>();
  world->Initialize();
  if (install) install(*world);
  return screen->AddComponent<VeduvezSceneController>();
}

void VeduvezSceneController::Awake() { Initialize(MapTheme::Load()); }

// ---- start-up ----

void VeduvezSceneController::Initialize(int theme) {
  if (initialized_) return;
  // Set before anything is built, so a second call returns at once instead of creating a second
  // camera, HUD and drawer.
  initialized_ = true;
  // The validated value replaces the argument, so the scenery is not handed the raw theme number.
  theme = MapTheme::Validate(theme);

  engine::SceneObject* camObj = engine::SceneObject::Create("Veduvez Camera", OwnerPtr());
  auto* camera = camObj->AddComponent<engine::Camera>();
  camera->SetMainCamera(true);
  camera->SetBackgroundColor(ToColor({32, 44, 60, 255}));
  auto* controls = camObj->AddComponent<VeduvezCameraController>();
  cameraControls_ = controls;
  controls->Initialize(camera);

  engine::SceneObject* scenery = engine::SceneObject::Create("Pixel Scenery", OwnerPtr());
  auto* backdrop = scenery->AddComponent<ZavozUzozuzor>();
  background_ = backdrop;
  backdrop->Initialize(camera, theme);

  // Has to precede the drawer and the store below, because it assigns font_, which both receive.
  BuildUI();

  // The world made by CreateScreen, or a fresh one.
  VeduvezObjectWorld* world = Owner().GetComponentInChildren<VeduvezObjectWorld>();
  if (!world) world = engine::SceneObject::Create("Veduvez Objects", OwnerPtr())->AddComponent<VeduvezObjectWorld>();
  engine::SceneObject* worldObj = world->OwnerPtr();
  objects_ = world;
  world->Initialize();

  auto* field = worldObj->AddComponent<VeduvezCustomBattlefield>();
  field_ = field;
  field->Initialize();
  // The tints are created up front but stay hidden until the custom battlefield overlay opens.
  field->SetVisible(false);

  auto* drawer = Owner().AddComponent<VeduvezObjectPanel>();
  objectPanel_ = drawer;
  drawer->Initialize(world, font_);

  // Slot of the content-pack store (filled by the store's install): "Mod Store" is built here.
  if (world->Screen().Store) {
    RectTransform* storeRect = engine::CreateUiObject("Mod Store", OwnerPtr());
    storeRect->Stretch();
    // The returned component is the store's on/off switch: OpenModStore enables it, Escape
    // disables it, and StoreOpen reads its state. Without a store the reference is left unset and
    // StoreOpen reports false.
    modStore_ = world->Screen().BuildStore(*this, storeRect, font_, drawer);
  }

  auto* input = Owner().AddComponent<VeduvezObjectInteraction>();
  objectInput_ = input;
  // Comes last because it takes the world, the drawer and the camera controls, which must all
  // exist by now.
  input->Initialize(world, drawer, controls);
}

engine::Text* VeduvezSceneController::Label(const std::string& name, const std::string& content, int size,
                                            RectTransform* parent) {
  // A null parent puts the label straight into the safe area, so this helper works only after
  // safeArea_ has been assigned in BuildUI.
  RectTransform* r = engine::CreateUiObject(name, parent ? parent : safeArea_.Get());
  auto* t = r->Owner().AddComponent<engine::Text>();
  t->SetFont(font_);
  t->SetText(content);
  t->SetFontSize(size);
  t->SetColor(ToColor({235, 240, 223, 255}));
  // Labels lie on top of buttons and plates; as raycast targets they would take the presses meant
  // for what is behind them.
  t->SetRaycastTarget(false);
  t->SetSupportRichText(false);
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  t->SetAlignByGeometry(true);
  return t;
}

void VeduvezSceneController::Place(RectTransform* rect, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  // Accepting null lets ApplyLayout pass on references whose elements may be gone.
  if (rect) rect->Place(anchor, pivot, position, size);
}

// Pins a strip to the parent's top edge and stretches it sideways, with top counted downwards.
// Band(r, 8, 26, 56, 18) yields the offsets (56, -34) and (-18, -8), so in a panel 384 wide the
// strip is 310 wide and 26 high, and it follows when the panel's width changes.
void VeduvezSceneController::Band(RectTransform* rect, float top, float height, float left, float right) {
  if (!rect) return;
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetOffsetMin({left, -(top + height)});
  rect->SetOffsetMax({-right, -top});
}

engine::Image* VeduvezSceneController::Plate(const std::string& name, RectTransform* parent, Color32 colour) {
  RectTransform* r = engine::CreateUiObject(name, parent);
  auto* img = r->Owner().AddComponent<engine::Image>();
  img->SetColor(ToColor(colour));
  img->SetRaycastTarget(false);
  return img;
}

void VeduvezSceneController::BuildUI() {
  // The shared interface font of the front end, through the slots of the world made by CreateScreen.
  const VeduvezObjectWorld* made = Owner().GetComponentInChildren<VeduvezObjectWorld>();
  // Without a world, or when MakeFont gives nothing, the engine's default font is used, so the
  // widgets below have a font either way.
  font_ = made ? made->Screen().MakeFont() : nullptr;
  // Kept here as a member because ReleaseResources hands the font back after it has already
  // released the world.
  if (made) releaseFont_ = made->Screen().ReleaseFont;
  if (!font_) font_ = engine::Font::Default();
  const VeduvezHudCanvas hud = VeduvezHudCanvas::Create("Veduvez HUD", OwnerPtr(), 0);
  canvasRect_ = hud.Root;
  canvas_ = hud.Canvas;
  scaler_ = hud.Scaler;
  RectTransform* safe = hud.Safe;
  safeArea_ = safe;

  struct MainButton {
    const char* name;
    const char* caption;
    Symbol icon;
    bool primary;
  };
  const MainButton buttons[4] = {{"Menu", "菜单", Symbol::Menu, false},
                                 {"Shop", "Mod商店", Symbol::Shop, true},
                                 {"Quick Battle", "快速战斗", Symbol::Fire, true},
                                 {"Custom Battlefield", "自定义战场", Symbol::View, true}};
  // The buttons get no position here; ApplyLayout places them through the stored rects. The menu
  // and custom buttons are also kept as buttons, since their chosen or interactable state changes
  // later.
  for (int i = 0; i < 4; ++i) {
    VeduvezButton* b = VeduvezButton::Create(buttons[i].name, buttons[i].caption, safe, font_, buttons[i].icon,
                                             buttons[i].primary, false);
    switch (i) {
      case 0:
        menuRect_ = b->Rect();
        menuButton_ = b;
        b->OnClick().AddListener([this] { SetMenuOpen(!menuOpen_); });
        break;
      case 1:
        storeRect_ = b->Rect();
        b->OnClick().AddListener([this] { OpenModStore(); });
        break;
      case 2:
        quickRect_ = b->Rect();
        b->OnClick().AddListener([this] { SetQuickBattleOpen(true); });
        break;
      case 3:
        customRect_ = b->Rect();
        customButton_ = b;
        b->OnClick().AddListener([this] { SetCustomBattlefieldOpen(true); });
        break;
    }
  }

  engine::Text* status = Label("Battle status", "", 14);
  status->SetStyle(engine::FontStyle::Bold);
  status->SetAlignment(engine::TextAnchor::MiddleCenter);
  status->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  status->SetBestFit(true, 11, 14);
  auto* shadow = status->Owner().AddComponent<engine::Shadow>();
  shadow->SetEffectColor({0, 0, 0, 0.85f});
  shadow->SetEffectDistance({1, -1});
  battleStatus_ = status;
  // From here on the backdrop stands for the whole status display: ApplyLayout moves it and Update
  // shows or hides it, while the text itself is only given new content.
  statusBackdrop_ = VeduvezObjectPanel::AddHintBackdrop(status);
  if (RectTransform* b = statusBackdrop_.Get()) b->Owner().SetActive(false);

  BuildMenu();
  BuildQuickBattlePrompt();
  BuildCustomBattlefieldPrompt();

  // An event system that already exists is reused, so that two of them do not handle the same
  // input.
  if (!engine::EventSystem::Current())
    engine::SceneObject::Create("Event System", OwnerPtr())->AddComponent<engine::EventSystem>();
  engine::Canvas::ForceUpdateCanvases();
  // Gives the new widgets their first positions, and records the screen size and safe area that
  // Update compares against.
  UpdateLayout();
}

// Makes a layer over the whole safe area with its own sorting order: 20 for the menu, 30 for the
// battle prompts. With a dimmer, a press outside the panel runs the callback. Without one no
// full-screen image is added, which leaves the world and the drawer usable behind the custom
// battlefield overlay.
RectTransform* VeduvezSceneController::Overlay(const std::string& name, int order, Color32 dimmer, bool hasDimmer,
                                               std::function<void()> onDimmerClick) {
  RectTransform* r = engine::CreateUiObject(name, safeArea_.Get());
  r->Stretch();
  auto* canvas = r->Owner().AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  r->Owner().AddComponent<engine::GraphicRaycaster>();
  if (hasDimmer) {
    auto* img = r->Owner().AddComponent<engine::Image>();
    img->SetColor(ToColor(dimmer));
    auto* button = r->Owner().AddComponent<engine::Button>();
    button->SetTargetGraphic(img);
    // Without a transition the dimmer keeps its colour when hovered or pressed, and without
    // navigation it is skipped by keyboard or pad focus.
    button->SetTransition(engine::SelectableTransition::None);
    button->SetNavigationMode(engine::NavigationMode::None);
    // The callback is called unchecked, so it must not be empty when hasDimmer is true. The custom
    // battlefield passes nullptr, but with hasDimmer false.
    button->OnClick().AddListener([fn = std::move(onDimmerClick)] { fn(); });
  }
  return r;
}

void VeduvezSceneController::BuildMenu() {
  RectTransform* menu = Overlay("Veduvez Menu", 20, {7, 15, 20, 172}, true, [this] { SetMenuOpen(false); });
  menuRoot_ = menu;
  RectTransform* panel = engine::CreateUiObject("Menu panel", menu);
  auto* face = panel->Owner().AddComponent<VeduvezControlGraphic>();
  face->Decoration = VeduvezControlGraphic::Surface::MenuPanel;
  Place(panel, kCentre, kCentre, {0, 0}, {248, 296});
  engine::Text* heading = Label("Menu heading", "游戏菜单", 18, panel);
  heading->SetStyle(engine::FontStyle::Bold);
  heading->SetAlignment(engine::TextAnchor::MiddleCenter);
  Place(heading->GetRectTransform(), kTopCentre, kTopCentre, {0, -17}, {200, 28});
  struct Entry {
    const char* name;
    const char* caption;
    Symbol icon;
    bool primary;
  };
  // The order is a contract with RunMenuEntry, which switches on the index: 0 resumes, 1 leaves
  // for the main menu, 2 clears the scene, and any other value quits. Reordering these rows means
  // reordering that switch.
  const Entry entries[4] = {{"Resume", "继续游戏", Symbol::Resume, true},
                            {"Main Menu", "返回主菜单", Symbol::Home, false},
                            {"Clear Scene", "清空场景", Symbol::Trash, false},
                            {"Quit Game", "退出游戏", Symbol::Exit, false}};
  for (int i = 0; i < 4; ++i) {
    VeduvezButton* b = VeduvezButton::Create(entries[i].name, entries[i].caption, panel, font_, entries[i].icon,
                                             entries[i].primary, false);
    // Steps of 54 leave 6 units between buttons 48 high. The tops lie at 64, 118, 172 and 226, and
    // the last button ends at 274 inside the panel of 296.
    Place(b->Rect(), kTopCentre, kTopCentre, {0, -64.0f - 54.0f * i}, {216, 48});
    b->OnClick().AddListener([this, i] { RunMenuEntry(i); });
  }
  // Deactivated directly rather than through SetMenuOpen, as nothing has been opened yet.
  menu->Owner().SetActive(false);
}

// Builds the prompt hidden. The panel and its two buttons are stored, because ApplyLayout sizes
// them to the screen width, while the rows inside are bands that stretch with the panel.
void VeduvezSceneController::BuildQuickBattlePrompt() {
  RectTransform* root =
      Overlay("Quick Battle Prompt", 30, {7, 15, 20, 190}, true, [this] { SetQuickBattleOpen(false); });
  quickRoot_ = root;
  RectTransform* panel = engine::CreateUiObject("Prompt panel", root);
  auto* face = panel->Owner().AddComponent<VeduvezControlGraphic>();
  face->Decoration = VeduvezControlGraphic::Surface::MenuPanel;
  quickPanel_ = panel;
  RectTransform* iconRect = engine::CreateUiObject("Battle heading icon", panel);
  auto* icon = iconRect->Owner().AddComponent<VeduvezControlGraphic>();
  icon->Icon = Symbol::Fire;
  icon->SetRaycastTarget(false);
  auto C = VeduvezControlGraphic::C;
  icon->SetIconColors(C(0xFFDC87), C(0x182B36), C(0xE7B65B), C(0x9B673B));
  Place(iconRect, kTopLeft, kTopLeft, {20, -13}, {26, 26});
  engine::Text* heading = Label("Battle heading", "快速战斗", 19, panel);
  heading->SetStyle(engine::FontStyle::Bold);
  heading->SetAlignment(engine::TextAnchor::MiddleLeft);
  heading->SetColor(ToColor({255, 245, 220, 255}));
  Band(heading->GetRectTransform(), 8, 26, 56, 18);
  engine::Text* subtitle = Label("Battle subtitle", "自动布阵 · 随机武装 · 即时开战", 11, panel);
  subtitle->SetAlignment(engine::TextAnchor::MiddleLeft);
  subtitle->SetColor(ToColor({169, 215, 190, 255}));
  Band(subtitle->GetRectTransform(), 33, 15, 56, 18);
  const char* steps[3] = {"清空当前场景，然后随机布置人物到双方阵营", "随机人物来自你启动的模组，并分配随机武器",
                          "镜头转向战场，战争信标启动后开战"};
  for (int n = 1; n <= 3; ++n) {
    engine::Image* plate = Plate("Battle step " + std::to_string(n), panel, {24, 43, 54, 220});
    RectTransform* p = plate->GetRectTransform();
    // The rows start at 66, 108 and 150 and are 38 high, so the last ends at 188, 8 units above
    // the warning plate at 196.
    Band(p, 66.0f + 42 * (n - 1), 38, 18, 18);
    Place(Plate("Step accent", p, {75, 139, 135, 255})->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {2, 20});
    RectTransform* number = Plate("Step number", p, {52, 91, 96, 255})->GetRectTransform();
    Place(number, {0, 0.5f}, {0, 0.5f}, {10, 0}, {24, 24});
    engine::Text* digits = Label("Step number text", "0" + std::to_string(n), 11, number);
    digits->SetStyle(engine::FontStyle::Bold);
    digits->SetAlignment(engine::TextAnchor::MiddleCenter);
    digits->SetColor(ToColor({255, 220, 135, 255}));
    digits->GetRectTransform()->Stretch();
    engine::Text* description = Label("Step description", steps[n - 1], 13, p);
    description->SetAlignment(engine::TextAnchor::MiddleLeft);
    description->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    // Label lets text overflow by default; here it is cut at the band instead, so that a long step
    // cannot run into the next row.
    description->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
    Band(description->GetRectTransform(), 3, 32, 44, 10);
  }
  engine::Image* warning = Plate("Battle warning", panel, {59, 50, 43, 235});
  RectTransform* w = warning->GetRectTransform();
  // Ends at 238. The buttons stand 18 above the bottom of a panel 312 high and are 48 tall, so
  // they begin at 246 and 8 units stay free.
  Band(w, 196, 42, 18, 18);
  engine::Text* mark = Label("Warning icon", "!", 17, w);
  mark->SetStyle(engine::FontStyle::Bold);
  mark->SetAlignment(engine::TextAnchor::MiddleCenter);
  mark->SetColor(ToColor({255, 220, 135, 255}));
  Place(mark->GetRectTransform(), {0, 0.5f}, {0, 0.5f}, {10, 0}, {18, 24});
  engine::Text* message = Label("Warning message", "注意：当前布置将被清空，请确认后再开始。", 12, w);
  message->SetAlignment(engine::TextAnchor::MiddleLeft);
  message->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  message->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  message->SetColor(ToColor({255, 220, 135, 255}));
  Band(message->GetRectTransform(), 4, 34, 34, 10);
  VeduvezButton* cancel = VeduvezButton::Create("Cancel battle", "取消", panel, font_, Symbol::None, false, false);
  // Same effect as a press on the dimmer: the prompt closes and the scene is left untouched.
  cancel->OnClick().AddListener([this] { SetQuickBattleOpen(false); });
  quickCancel_ = cancel->Rect();
  VeduvezButton* confirm =
      VeduvezButton::Create("Confirm battle", "开始战斗", panel, font_, Symbol::Fire, true, false);
  confirm->OnClick().AddListener([this] { ConfirmQuickBattle(); });
  quickConfirm_ = confirm->Rect();
  root->Owner().SetActive(false);
}

// Lays a sign, a hint and a warning over the running scene, so that the player can go on placing
// objects while the overlay is open. The start button validates the placement first and may
// refuse.
void VeduvezSceneController::BuildCustomBattlefieldPrompt() {
  RectTransform* root = Overlay("Custom Battlefield Overlay", 30, {}, false, nullptr);
  customRoot_ = root;
  RectTransform* sign = engine::CreateUiObject("Custom battlefield sign", root);
  auto* face = sign->Owner().AddComponent<VeduvezControlGraphic>();
  face->Decoration = VeduvezControlGraphic::Surface::MenuPanel;
  customSign_ = sign;
  VeduvezButton* close =
      VeduvezButton::Create("Close Custom Battlefield", "", sign, font_, Symbol::Close, false, false);
  Place(close->Rect(), kTopRight, kTopRight, {-6, -6}, {32, 32});
  close->OnClick().AddListener([this] { SetCustomBattlefieldOpen(false); });
  engine::Text* heading = Label("Custom battlefield heading", "自定义战场", 18, sign);
  heading->SetStyle(engine::FontStyle::Bold);
  heading->SetAlignment(engine::TextAnchor::MiddleCenter);
  heading->SetColor(ToColor({255, 245, 220, 255}));
  Place(heading->GetRectTransform(), kTopCentre, kTopCentre, {0, -8}, {220, 24});
  engine::Text* line = Label("Custom battlefield line", "自由布置战场 · 左侧蓝方 · 右侧红方", 11, sign);
  line->SetAlignment(engine::TextAnchor::MiddleCenter);
  line->SetColor(ToColor({169, 215, 190, 255}));
  Place(line->GetRectTransform(), kTopCentre, kTopCentre, {0, -32}, {244, 16});
  VeduvezButton* start = VeduvezButton::Create("Start custom war", "点击开始战争", sign, font_, Symbol::Fire, true, false);
  Place(start->Rect(), kBottomCentre, kBottomCentre, {0, 10}, {220, 44});
  start->OnClick().AddListener([this] { ConfirmCustomBattlefield(); });
  customStart_ = start->Rect();
  engine::Text* hint = Label("Custom battlefield hint", "打开物品目录自由布置，开战后按左右位置划分阵营", 12, root);
  hint->SetAlignment(engine::TextAnchor::MiddleCenter);
  hint->SetColor(ToColor({235, 240, 223, 255}));
  auto* hintShadow = hint->Owner().AddComponent<engine::Shadow>();
  hintShadow->SetEffectDistance({1, -1});
  customHint_ = hint->GetRectTransform();
  engine::Image* box = Plate("Custom battlefield warning", root, {112, 48, 53, 248});
  // A child of the overlay root, so it disappears along with the overlay, yet it keeps its own
  // active flag, which is cleared at the next opening.
  customWarning_ = box->GetRectTransform();
  engine::Text* text = Label("Custom battlefield warning text", "无法开始战争 · 左右两侧都需要至少一个人物或战争载具", 14,
                             customWarning_.Get());
  text->SetStyle(engine::FontStyle::Bold);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  text->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  text->SetColor(ToColor({255, 230, 170, 255}));
  Place(text->GetRectTransform(), kCentre, kCentre, {0, 0}, {396, 38});
  customWarningText_ = text;
  customWarning_.Get()->Owner().SetActive(false);
  root->Owner().SetActive(false);
}

// ---- layout ----

void VeduvezSceneController::UpdateLayout() {
  float sw = static_cast<float>(engine::UiScreen::Width()), sh = static_cast<float>(engine::UiScreen::Height());
  engine::Rect area = engine::UiScreen::SafeArea();
  // The raw screen values are stored before the early return and before the fallback area is
  // chosen. Update compares raw values too; storing the adjusted ones would make it lay out again
  // every frame.
  lastCanvasSize_ = {sw, sh};
  lastSafeArea_ = area;
  if (sw < 1 || sh < 1) return;
  // Written as a negated comparison so that a NaN size, like an empty one, falls back to the full
  // screen.
  if (!(area.width > 0) || !(area.height > 0)) area = {0, 0, sw, sh};
  float g = std::max(1.0f, area.height);
  VeduvezHudCanvas::Fit(canvas_.Get(), scaler_.Get(), safeArea_.Get(), area, {sw, sh}, g);
  // The height of the area counts as 360 units and the width is scaled to match: 1280 by 720
  // pixels gives W = 640, and 2340 by 1080 gives 780.
  ApplyLayout(area.width * 360 / g);
}

// Takes the width of the safe area in canvas units, not pixels. It sets positions and sizes only,
// so it can be repeated at every screen change.
void VeduvezSceneController::ApplyLayout(float W) {
  safeWidth_ = W;
  Place(menuRect_.Get(), kTopLeft, kTopLeft, {8, -8}, {104, 48});
  Place(storeRect_.Get(), kTopLeft, kTopLeft, {8, -64}, {104, 48});
  Place(quickRect_.Get(), kTopRight, kTopRight, {-8, -8}, {132, 48});
  Place(customRect_.Get(), kTopRight, kTopRight, {-148, -8}, {132, 48});
  // From 560 up the status sits between the top buttons: W = 640 gives a width of 220 from 126 to
  // 346, with the menu ending at 112 and the custom button starting at 360. Narrower screens move
  // it below that row and right of the shop button: W = 400 gives 264 units from 128 to 392. Under
  // 136 the width is held at 0.
  if (W >= 560) Place(statusBackdrop_.Get(), kTopCentre, kTopCentre, {-84, -8}, {std::min(W - 420, 280.0f), 46});
  else Place(statusBackdrop_.Get(), kTopCentre, kTopCentre, {60, -68}, {std::max(0.0f, std::min(W - 136, 320.0f)), 46});
  float pw = std::min(W - 24, 384.0f);
  Place(quickPanel_.Get(), kCentre, kCentre, {0, 0}, {pw, 312});
  // Both buttons share the panel with margins of 18 and a gap of 8: pw = 384 gives bw = 170 and
  // centres at -89 and 89.
  float bw = (pw - 44) / 2;
  Place(quickCancel_.Get(), kBottomCentre, kBottomCentre, {-(bw + 8) / 2, 18}, {bw, 48});
  Place(quickConfirm_.Get(), kBottomCentre, kBottomCentre, {(bw + 8) / 2, 18}, {bw, 48});
  // Anchored by a fraction of the height. In 360 units the sign covers about 225 to 337 and the
  // warning below it 177 to 219, so the two do not overlap.
  if (RectTransform* sign = customSign_.Get()) sign->Place({0.5f, 0.78f}, kCentre, {0, 0}, {260, 112});
  float hw = std::min(W - 24, 420.0f);
  Place(customHint_.Get(), kBottomCentre, kBottomCentre, {0, 18}, {hw, 28});
  if (RectTransform* warning = customWarning_.Get()) warning->Place({0.5f, 0.55f}, kCentre, {0, 0}, {hw, 42});
}

// ---- each frame ----

bool VeduvezSceneController::StoreOpen() const {
  engine::Component* store = modStore_.Get();
  // The store counts as open while its component is active and enabled; a missing store counts as
  // closed.
  return store && store->IsActiveAndEnabled();
}

bool VeduvezSceneController::QuickBattleOpen() const {
  RectTransform* r = quickRoot_.Get();
  return r && r->Owner().ActiveSelf();
}

bool VeduvezSceneController::CustomBattlefieldWarningShown() const {
  RectTransform* r = customWarning_.Get();
  return r && r->Owner().ActiveSelf();
}

std::string VeduvezSceneController::CustomBattlefieldWarningText() const {
  engine::Text* t = customWarningText_.Get();
  return t ? t->GetText() : "";
}

void VeduvezSceneController::Update() {
  // The gesture input is off while the store is open and comes back when it closes. Once leaving_
  // is set this must stop, or it would switch on again the input that LeaveTo has just disabled.
  if (!leaving_)
    if (VeduvezObjectInteraction* input = objectInput_.Get()) input->SetEnabled(!StoreOpen());
  // Measured in unscaled time, so the warning expires even while the simulation is slowed or
  // paused.
  if (CustomBattlefieldWarningShown() && engine::Time::unscaledTime() > customWarningUntil_)
    customWarning_.Get()->Owner().SetActive(false);
  const VeduvezObjectWorld* world = objects_.Get();
  const VeduvezWarReferee* referee = world ? world->War() : nullptr;
  std::string war = referee ? referee->Status() : "";
  // Text and backdrop are touched only when the status differs from the one shown. An empty
  // status, as when there is no world or referee, hides the backdrop.
  if (war != shownStatus_) {
    shownStatus_ = war;
    if (engine::Text* t = battleStatus_.Get()) t->SetText(war);
    if (RectTransform* b = statusBackdrop_.Get()) b->Owner().SetActive(!war.empty());
  }
  // One press undoes one thing, tried in this order: store, custom battlefield, quick battle
  // prompt, then the menu. The menu is toggled only if the gesture input has not used this press
  // itself, for example it must not open on a press that was already consumed.
  if (!leaving_ && engine::Input::GetKeyDown(engine::Key::Escape)) {
    if (StoreOpen()) {
      modStore_.Get()->SetEnabled(false);
    } else if (customBattlefieldOpen_) {
      SetCustomBattlefieldOpen(false);
    } else if (QuickBattleOpen()) {
      SetQuickBattleOpen(false);
    } else {
      VeduvezObjectInteraction* input = objectInput_.Get();
      if (!(input && input->ConsumedEscape())) SetMenuOpen(!menuOpen_);
    }
  }
  Vec2 size{static_cast<float>(engine::UiScreen::Width()), static_cast<float>(engine::UiScreen::Height())};
  // The bound applies to the squared length and equals a difference of 0.00001 pixels, so a resize
  // by a single pixel triggers a new layout while rounding noise does not.
  if ((size - lastCanvasSize_).SqrLength() >= 1e-10f || !(engine::UiScreen::SafeArea() == lastSafeArea_))
    UpdateLayout();
}

// ---- overlays ----

void VeduvezSceneController::SetMenuOpen(bool open) {
  menuOpen_ = open;
  // The button's highlight follows the same flag, so callers should go through this method rather
  // than toggle menuRoot_ themselves.
  if (VeduvezButton* b = menuButton_.Get()) b->SetChosen(open);
  if (RectTransform* m = menuRoot_.Get()) m->Owner().SetActive(open);
}

void VeduvezSceneController::SetQuickBattleOpen(bool open) {
  // Only opening affects the other overlays. The closing paths of the two battle overlays call
  // neither each other nor the menu, so their mutual closing cannot recurse.
  if (open) {
    SetMenuOpen(false);
    if (customBattlefieldOpen_) SetCustomBattlefieldOpen(false);
  }
  if (RectTransform* r = quickRoot_.Get()) r->Owner().SetActive(open);
}

void VeduvezSceneController::SetCustomBattlefieldOpen(bool open) {
  if (open) {
    SetMenuOpen(false);
    SetQuickBattleOpen(false);
    // Ends a gesture in progress before the drawer closes, so that no drag carries on into the
    // overlay.
    if (VeduvezObjectInteraction* input = objectInput_.Get()) input->Cancel();
    if (VeduvezObjectPanel* drawer = objectPanel_.Get()) drawer->SetOpen(false);
    if (VeduvezCustomBattlefield* field = field_.Get()) field->SetVisible(true);
    // The flag is what Escape handling, SetQuickBattleOpen and the start button consult; it has to
    // change together with the root's visibility.
    customBattlefieldOpen_ = true;
    if (VeduvezButton* b = customButton_.Get()) b->SetInteractable(false);
    // A warning from the last visit keeps its active flag while the overlay is closed, and without
    // this line it could reappear on a quick reopening.
    if (RectTransform* w = customWarning_.Get()) w->Owner().SetActive(false);
    if (RectTransform* r = customRoot_.Get()) r->Owner().SetActive(true);
    if (VeduvezCameraController* c = cameraControls_.Get()) c->FrameBattle();
  } else {
    // Closing undoes the tint, the root and the button lock, but it neither reopens the drawer nor
    // moves the camera back.
    customBattlefieldOpen_ = false;
    if (VeduvezButton* b = customButton_.Get()) b->SetInteractable(true);
    if (RectTransform* r = customRoot_.Get()) r->Owner().SetActive(false);
    if (VeduvezCustomBattlefield* field = field_.Get()) field->SetVisible(false);
  }
}

void VeduvezSceneController::RunMenuEntry(int entry) {
  switch (entry) {
    case 0: SetMenuOpen(false); break;
    case 1: LeaveTo(MapTheme::MenuScene); break;
    case 2: ClearScene(); break;
    default: QuitGame(); break;
  }
}

void VeduvezSceneController::LeaveTo(const std::string& scene) {
  // Further calls are ignored, so a repeated press cannot request a second screen load.
  if (leaving_) return;
  // Set ahead of the clean-up, since Update checks it before enabling the input and before
  // handling Escape.
  leaving_ = true;
  SetCustomBattlefieldOpen(false);
  SetQuickBattleOpen(false);
  SetMenuOpen(false);
  if (VeduvezObjectInteraction* input = objectInput_.Get()) {
    // Resources are given up first, then the component is disabled; it stays off for the rest of
    // this screen's life.
    input->ReleaseResources();
    input->SetEnabled(false);
  }
  if (VeduvezButton* b = menuButton_.Get()) b->SetInteractable(false);
  if (engine::Engine* e = engine::Engine::Current()) e->LoadScreen(scene);
}

void VeduvezSceneController::ClearScene() {
  SetMenuOpen(false);
  VeduvezObjectWorld* world = objects_.Get();
  // Without a world there is nothing to clear, and the status line does not claim otherwise.
  if (!world) return;
  world->Clear();
  if (VeduvezObjectPanel* drawer = objectPanel_.Get()) drawer->ShowStatus("场景已清空");
}

void VeduvezSceneController::QuitGame() {
  if (engine::Engine* e = engine::Engine::Current()) e->RequestQuit();
}

void VeduvezSceneController::OpenModStore() {
  SetMenuOpen(false);
  // Closes the battle overlays, the gesture and the drawer before the store appears. This happens
  // even when no store was built, in which case the button merely tidies the HUD.
  SetCustomBattlefieldOpen(false);
  SetQuickBattleOpen(false);
  if (VeduvezObjectInteraction* input = objectInput_.Get()) input->Cancel();
  if (VeduvezObjectPanel* drawer = objectPanel_.Get()) drawer->SetOpen(false);
  if (engine::Component* store = modStore_.Get()) store->SetEnabled(true);
}

void VeduvezSceneController::ConfirmQuickBattle() {
  SetQuickBattleOpen(false);
  VeduvezObjectWorld* world = objects_.Get();
  if (!world) return;
  VeduvezObjectPanel* drawer = objectPanel_.Get();
  if (VeduvezObjectInteraction* input = objectInput_.Get()) {
    // The input lets go of its gesture and resources before StartQuickBattle, as the prompt
    // announces that the current scene will be cleared.
    input->Cancel();
    input->ReleaseResources();
  }
  if (drawer) drawer->SetOpen(false);
  // The callback holds this reference instead of the raw pointer, because a message may arrive
  // after the drawer has been destroyed; Get then returns null and the message is dropped.
  engine::Ref<VeduvezObjectPanel> panel = drawer;
  std::string message = world->StartQuickBattle([panel](const std::string& m) {
    if (VeduvezObjectPanel* d = panel.Get()) d->ShowStatus(m);
  });
  // Success is recognised by the opening words of the returned message, so a change of that
  // wording in StartQuickBattle has to be repeated here, or the camera will no longer move to the
  // battle.
  if (message.rfind("快速战斗布置中", 0) == 0)
    if (VeduvezCameraController* c = cameraControls_.Get()) c->FrameBattle();
  // An empty message leaves the current status line alone.
  if (drawer && !message.empty()) drawer->ShowStatus(message);
}

void VeduvezSceneController::ShowCustomBattlefieldWarning(const std::string& text) {
  if (engine::Text* t = customWarningText_.Get()) t->SetText(text);
  if (RectTransform* w = customWarning_.Get()) w->Owner().SetActive(true);
  // Shown for four seconds. Another refused start sets the time anew, and Update does the hiding.
  customWarningUntil_ = engine::Time::unscaledTime() + 4;
}

// Counts the units on each side, refuses with a warning if the placement cannot make a war, and
// otherwise closes the overlay and starts one. After a refusal the overlay stays open, so the
// player can correct the placement and press again.
void VeduvezSceneController::ConfirmCustomBattlefield() {
  VeduvezObjectWorld* world = objects_.Get();
  if (!world || !customBattlefieldOpen_) return;
  int blue = 0, red = 0;
  bool bluePower = false, redPower = false;
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* body = ref.Get();
    // Seated bodies are not counted on their own: a vehicle with two people inside adds one unit,
    // not three. Bodies awaiting battle cleanup are left out as well.
    if (!body || body->BattleCleanupPending || body->SeatedIn()) continue;
    if (!body->Person() && !body->Vehicle()) continue;
    engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
    // The physics position decides the side when there is a rigid body; otherwise the scene
    // object's position does.
    float x = rb ? rb->Position().x : body->Owner().Position().x;
    const VeduvezWarReferee* referee = world->War();
    bool power = referee && referee->HasCombatPower(body);
    // The border is x = 0, where the blue and red fields meet. A unit standing exactly on it
    // counts as red.
    if (x < 0) {
      ++blue;
      // A single unit with combat power is enough to mark its whole side.
      bluePower |= power;
    } else {
      ++red;
      redPower |= power;
    }
  }
  // Presence is checked before weapons, so an empty side gets the message about missing units even
  // if nobody is armed.
  if (blue == 0 || red == 0) {
    ShowCustomBattlefieldWarning("无法开始战争 · 左右两侧都需要至少一个人物或战争载具");
    return;
  }
  // Refuses only when both sides lack combat power: three unarmed blue units against one armed red
  // unit may start.
  if (!bluePower && !redPower) {
    ShowCustomBattlefieldWarning("左右双方都没有可战斗单位，请给人物佩戴武器。");
    return;
  }
  if (VeduvezObjectInteraction* input = objectInput_.Get()) input->Cancel();
  if (VeduvezObjectPanel* drawer = objectPanel_.Get()) drawer->SetOpen(false);
  // These steps repeat the closing branch of SetCustomBattlefieldOpen, so anything added there is
  // needed here too.
  if (RectTransform* r = customRoot_.Get()) r->Owner().SetActive(false);
  if (VeduvezCustomBattlefield* field = field_.Get()) field->SetVisible(false);
  customBattlefieldOpen_ = false;
  if (VeduvezButton* b = customButton_.Get()) b->SetInteractable(true);
  // The custom battlefield is the one start that asks for combat power.
  if (VeduvezWarReferee* referee = world->War()) referee->Begin(0, nullptr, true);
  if (VeduvezCameraController* c = cameraControls_.Get()) c->FrameBattle();
  // Reports the numbers counted before the war began, for instance 3 : 2, not a running tally.
  if (VeduvezObjectPanel* drawer = objectPanel_.Get())
    drawer->ShowStatus("战争开始 · 蓝方 " + std::to_string(blue) + " : " + std::to_string(red) + " 红方");
}

// Users go before what they use: first the input, then the tints, the world and the backdrop. The
// font comes last; it goes to releaseFont_ if that is set, and then this controller drops its own
// reference.
void VeduvezSceneController::ReleaseResources() {
  if (VeduvezObjectInteraction* input = objectInput_.Get()) input->ReleaseResources();
  if (VeduvezCustomBattlefield* field = field_.Get()) field->ReleaseResources();
  if (VeduvezObjectWorld* world = objects_.Get()) world->ReleaseResources();
  if (ZavozUzozuzor* backdrop = background_.Get()) backdrop->ReleaseResources();
  if (releaseFont_) releaseFont_(font_);
  font_.reset();
}

// ---- custom battlefield colouring ----

void VeduvezCustomBattlefield::Initialize() {
  if (initialized_) return;
  initialized_ = true;
  struct Piece {
    const char* name;
    Vec2 centre, size;
    Color32 colour;
    int order;
  };
  // Sizes are in world units: the blue field, centred at (-32, 11.5) and 64 by 23, covers x from
  // -64 to 0 and y from 0 to 23. The ground strips have order 2 and so draw over the fields of
  // order 1. The lane spans x from -1.6 to 1.6 across the border.
  const Piece pieces[5] = {{"Blue deployment field", {-32, 11.5f}, {64, 23}, BlueField, 1},
                           {"Red deployment field", {32, 11.5f}, {64, 23}, RedField, 1},
                           {"Blue ground tint", {-32, 0.35f}, {64, 0.7f}, BlueGround, 2},
                           {"Red ground tint", {32, 0.35f}, {64, 0.7f}, RedGround, 2},
                           {"Center lane", {0, 0.18f}, {3.2f, 0.36f}, {230, 204, 139, 58}, 2}};
  for (const Piece& p : pieces) {
    engine::SceneObject* obj = engine::SceneObject::Create(p.name, OwnerPtr());
    obj->SetPosition(engine::Vec3{p.centre, 0});
    // The sprite is one white pixel at one pixel per unit, thus 1 by 1 unit, so the scale is
    // directly the size of the piece and the renderer's colour is its final tint.
    obj->SetLocalScale(p.size);
    std::shared_ptr<engine::Texture> tex = PixelLandscape::Texture({Color32{255, 255, 255, 255}}, 1, 1,
                                                                   std::string(p.name) + " sprite");
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(tex, {0, 0, 1, 1}, {0.5f, 0.5f}, 1, std::string(p.name) + " sprite");
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(engine::ToColor(p.colour));
    r->SetSortingOrder(p.order);
    renderers_.push_back(r);
    // Sprite and texture are kept alongside the renderer because ReleaseResources releases them
    // explicitly.
    sprites_.push_back(sprite);
    textures_.push_back(tex);
  }
}

// Switches the renderers only; objects, sprites and textures stay, so showing the field again
// costs no rebuild.
void VeduvezCustomBattlefield::SetVisible(bool visible) {
  for (auto& ref : renderers_)
    if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(visible);
}

void VeduvezCustomBattlefield::ReleaseResources() {
  // Destroys the whole scene object of each piece, not just its renderer. Renderers go before
  // sprites and sprites before textures, so nothing is released while a later step still refers to
  // it.
  for (auto& ref : renderers_)
    if (engine::SpriteRenderer* r = ref.Get()) engine::Destroy(r->OwnerPtr());
  renderers_.clear();
  for (auto& s : sprites_) engine::Release(s);
  sprites_.clear();
  for (auto& t : textures_) engine::Release(t);
  textures_.clear();
  // With the lists empty and the flag cleared, Initialize can build the pieces afresh.
  initialized_ = false;
}
