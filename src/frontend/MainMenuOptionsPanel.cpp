/*
 * Builds the options overlay once in Initialize, hidden, and reuses it for each Open. Open copies
 * VeduvezSettings into the controls and runs Layout; the controls' listeners write changes back,
 * and Close saves, hides the panel and calls the owner's callback. Positions are design units that
 * Layout turns into pixels through layoutUnit_, so creation and placement are separate steps.
 * Update handles keys, relayouts after a size change and shows the save status, while LateUpdate
 * scrolls a newly focused control into view.
 */
#include "frontend/MainMenuOptionsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "frontend/FrontEndUi.h"
#include "frontend/MainMenuOptionsGraphic.h"
#include "frontend/VeduvezSettings.h"

using engine::Input;
using engine::Key;
using engine::RectTransform;
using engine::Vec2;
using frontend_ui::Hex;

namespace {
// Shared by the buttons, the slider and the mute switch so that they all react alike.
engine::ColorBlock ControlColors() {
  engine::ColorBlock c;
  c.normalColor = {1, 1, 1, 1};
  c.highlightedColor = {1.3f, 1.3f, 1.2f, 1};
  c.pressedColor = {0.8f, 0.9f, 0.95f, 1};
  c.selectedColor = {1.3f, 1.3f, 1.2f, 1};
  c.fadeDuration = 0.08f;
  return c;
}

// Pins a node to its parent's edges, so it follows the parent's size by itself. The inset is in
// raw pixels and isn't scaled by layoutUnit_.
void Stretch(RectTransform* r, float inset) {
  r->SetAnchors({0, 0}, {1, 1});
  r->SetOffsetMin({inset, inset});
  r->SetOffsetMax({-inset, -inset});
}

// Labels and details pair up by index, and BuildHelp and LayoutHelp both loop over exactly four.
constexpr const char* kHelpLabels[4] = {"电脑 · 移动与缩放", "触屏 · 移动与缩放", "放置与拖动", "选中与操作"};
constexpr const char* kHelpDetails[4] = {
    "WASD / 方向键或鼠标中键拖动视角；滚轮缩放。", "在场景空白处单指拖动视角；双指捏合缩放。",
    "在物品栏长按或向右拖出物品进行放置；拖动物体可搬运。",
    "点选人物、枪械或载具后，使用出现的操作按钮；点击“快速战斗”可自动布置双方开战。"};
}  // namespace

// One design unit is 1/900 of the shorter side, held between 0.7 and 2.4. A 1920 by 1080 area
// gives 1.2; a 390-pixel side would give 0.43 and is raised to 0.7.
float MainMenuOptionsPanel::UnitFor(float a, float b) { return std::clamp(std::min(a, b) / 900.0f, 0.7f, 2.4f); }

// Rounds to whole pixels so edges stay sharp: at a unit of 1.2, 44 becomes 53.
int MainMenuOptionsPanel::Pixels(float v) const { return engine::mathf::RoundToInt(layoutUnit_ * v); }

RectTransform* MainMenuOptionsPanel::Rect(const char* name, RectTransform* parent) {
  return engine::CreateUiObject(name, parent);
}

// style is the numeric value of MainMenuOptionsGraphic::Surface, so 0 means Panel; reordering that
// enum changes the callers that pass plain numbers.
RectTransform* MainMenuOptionsPanel::Surface(const char* name, RectTransform* parent, int style) {
  RectTransform* r = Rect(name, parent);
  r->Owner().AddComponent<MainMenuOptionsGraphic>()->SetStyle(static_cast<MainMenuOptionsGraphic::Surface>(style));
  return r;
}

// Creates a text and records its design size in textSizes_, from which Layout sets the real font
// size. A text made without this method would not follow the screen size.
engine::Text* MainMenuOptionsPanel::Label(const char* name, const char* text, RectTransform* parent, int size,
                                          uint32_t colour) {
  engine::Text* t = frontend_ui::NewText(parent, name, font_, text, size, Hex(colour),
                                         static_cast<int>(engine::TextAnchor::MiddleLeft));
  textSizes_.emplace_back(t, size);
  return t;
}

engine::Image* MainMenuOptionsPanel::Bar(const char* name, RectTransform* parent, uint32_t colour) {
  RectTransform* r = Rect(name, parent);
  auto* img = r->Owner().AddComponent<engine::Image>();
  img->SetColor(Hex(colour));
  // Bars are decoration and must not take the pointer from the control or scroll area beneath; the
  // scroll thumb turns this back on for itself.
  img->SetRaycastTarget(false);
  return img;
}

// The caption is a Label, so its font is scaled by Layout, while its box simply stretches with the
// button.
engine::Button* MainMenuOptionsPanel::CreateButton(const char* name, const char* caption, RectTransform* parent) {
  RectTransform* r = Surface(name, parent, static_cast<int>(MainMenuOptionsGraphic::Surface::Button));
  auto* button = r->Owner().AddComponent<engine::Button>();
  button->SetTargetGraphic(r->Owner().GetComponent<MainMenuOptionsGraphic>());
  button->SetColors(ControlColors());
  engine::Text* label = Label("Label", caption, r, 28, Ink);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  Stretch(label->GetRectTransform(), 8);
  return button;
}

// Takes design units from the parent's top left corner with y growing downwards, hence the sign
// change for the engine's upward y. At a unit of 1.2, (40, 136) becomes (48, -163).
void MainMenuOptionsPanel::Place(RectTransform* node, float x, float y, float width, float height) const {
  if (!node) return;
  node->Place({0, 1}, {0, 1}, {static_cast<float>(Pixels(x)), static_cast<float>(Pixels(-y))},
              {static_cast<float>(Pixels(width)), static_cast<float>(Pixels(height))});
}

// Places a text and returns the height it took, in design units, which callers add to their
// running y. Without a text it returns the minimum, so the rest of the column keeps its place.
float MainMenuOptionsPanel::PlaceText(engine::Text* text, float x, float y, float width, float minimumHeight) const {
  if (!text) return minimumHeight;
  // The width has to be set before PreferredHeight is read, because wrapping depends on it; the
  // second Place then applies the final height.
  Place(text->GetRectTransform(), x, y, width, minimumHeight);
  const float preferred = text->PreferredHeight();
  // Pixels are turned back into design units, rounded up and padded by 4: 100 pixels at a unit of
  // 1.2 give 84 + 4 = 88.
  const float height = std::max(minimumHeight, std::ceil(preferred / layoutUnit_) + 4);
  Place(text->GetRectTransform(), x, y, width, height);
  return height;
}

void MainMenuOptionsPanel::SetScrollPosition(float y) {
  RectTransform* content = content_.Get();
  RectTransform* viewport = viewport_.Get();
  if (!content || !viewport) return;
  // The limit is the part of the content that doesn't fit: 1500 in a viewport of 900 allows 0 to
  // 600. Content shorter than the viewport stays at 0.
  const float limit = std::max(0.0f, content->Size().y - viewport->Size().y);
  content->SetAnchoredPosition({0, std::clamp(y, 0.0f, limit)});
}

void MainMenuOptionsPanel::Initialize(std::shared_ptr<engine::Font> menuFont, std::function<void()> onClosed,
                                      std::function<void()> onPrivacy) {
  // A second call changes nothing, so the font and callbacks of the first one stay in force.
  if (initialized_) return;
  // Must be set before the first Label, which passes font_ to the new text.
  font_ = std::move(menuFont);
  closed_ = std::move(onClosed);
  engine::SceneObject& node = Owner();
  RectTransform* root = frontend_ui::MakeOverlayRoot(node, 20, frontend_ui::OverlayScale::PixelPerfect, Hex(0x08141E));
  root_ = root;

  Stretch(Surface("Options Console", root, 0), 0);
  RectTransform* safe = Rect("Options Safe Area", root);
  safe_ = safe;
  RectTransform* plate = Rect("Options Layout", safe);
  Stretch(plate, 0);
  plate_ = plate;

  serialText_ = Label("Console ID", "VEDUVEZ  /  CONTROL PANEL", plate, 20, Warm);
  serial_ = serialText_.Get()->GetRectTransform();
  heading_ = Label("Heading", "选项", plate, 56, Ink)->GetRectTransform();
  subtitleText_ = Label("Subtitle", "调整声音，准备下一次创造。", plate, 26, Soft);
  subtitle_ = subtitleText_.Get()->GetRectTransform();
  divider_ = Bar("Header Rule", plate, 0x496574)->GetRectTransform();
  backButton_ = CreateButton("Back", "返回", plate);
  backButton_.Get()->OnClick().AddListener([this] { Close(); });

  RectTransform* viewport = Rect("Settings Viewport", plate);
  engine::ScrollView* scroll = frontend_ui::MakeVerticalScroll(viewport, {0, 0, 0, 0}, 42);
  viewport_ = viewport;
  scroll_ = scroll;
  RectTransform* content = Rect("Settings Content", viewport);
  scroll->SetContent(content);
  content_ = content;

  // These depend on nodes stored above: the scrollbar on plate_ and scroll_, both cards on
  // content_. The privacy button below in turn needs the helpCard_ made by BuildHelp.
  BuildScrollbar();
  BuildAudio();
  BuildHelp();

  privacyButton_ = CreateButton("Privacy Policy", "隐私政策", helpCard_.Get());
  // The callback is held by the listener itself, not by a member. It is tested first because
  // calling an empty std::function throws.
  privacyButton_.Get()->OnClick().AddListener([onPrivacy] {
    if (onPrivacy) onPrivacy();
  });

  footerRule_ = Bar("Footer Rule", plate, 0x496574)->GetRectTransform();
  saveLampImage_ = Bar("Save Lamp", plate, Green);
  saveLamp_ = saveLampImage_.Get()->GetRectTransform();
  saveStatus_ = Label("Save Status", "设置已保存", plate, 24, Ink);
  scrollHint_ = Label("Scroll Hint", "修改会自动保存", plate, 22, Soft);
  resetButton_ = CreateButton("Restore Defaults", "恢复默认", plate);
  // SyncControls moves the controls without notifying, so their listeners don't clear the message
  // time set afterwards. Update shows that message for up to 2.5 seconds, but only once no save is
  // pending.
  resetButton_.Get()->OnClick().AddListener([this] {
    VeduvezSettings::RestoreDefaults();
    SyncControls();
    restoredUntil_ = engine::Time::unscaledTime() + 2.5;
  });

  // Top to bottom order, used both for the up and down links here and for the Tab cycle in
  // SelectRelative. It is filled last because all five controls must exist.
  navigation_ = {backButton_.Get(), volumeSlider_.Get(), muteToggle_.Get(), privacyButton_.Get(),
                 resetButton_.Get()};
  frontend_ui::LinkVertically(navigation_);

  initialized_ = true;
  node.SetActive(false);
}

// Needs plate_ and scroll_ from Initialize. Layout later places the rail and hides it when
// everything fits.
void MainMenuOptionsPanel::BuildScrollbar() {
  RectTransform* rail = Rect("Scroll Rail", plate_.Get());
  // An invisible image spans the whole rail, wider than the bar drawn in it, so the pointer has a
  // larger target.
  rail->Owner().AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  auto* bar = rail->Owner().AddComponent<engine::Scrollbar>();
  bar->SetDirection(engine::SliderDirection::BottomToTop);
  // Keeps the scrollbar out of keyboard navigation; keys scroll through Update and LateUpdate
  // instead.
  bar->SetNavigationMode(engine::NavigationMode::None);
  engine::Image* track = Bar("Rail Track", rail, 0x07121B);
  track->GetRectTransform()->Stretch({8, 0}, {-8, 0});
  engine::Image* thumb = Bar("Scroll Thumb", rail, 0x698E99);
  thumb->SetRaycastTarget(true);
  thumb->GetRectTransform()->Stretch({8, 0}, {-8, 0});
  bar->SetHandleRect(thumb->GetRectTransform());
  bar->SetTargetGraphic(thumb);
  scroll_.Get()->SetVerticalScrollbar(bar);
  scrollBarRect_ = rail;
}

// Creates the audio card's nodes and keeps handles to them; LayoutAudio gives them their
// positions.
void MainMenuOptionsPanel::BuildAudio() {
  RectTransform* card = Surface("Audio Card", content_.Get(), static_cast<int>(MainMenuOptionsGraphic::Surface::Card));
  audioCard_ = card;
  audioTitle_ = Label("Audio Title", "01  /  声音设置", card, 34, Warm);
  audioDescription_ = Label("Audio Description", "让每次创造都有合适的音量。", card, 26, Soft);
  volumeLabel_ = Label("Volume Label", "总音量", card, 30, Ink);
  volumeValue_ = Label("Volume Value", "100%", card, 48, Warm);
  volumeValue_.Get()->SetAlignment(engine::TextAnchor::MiddleRight);
  CreateSlider(card);
  volumeEnds_ = Label("Volume Range", "0", card, 22, Soft);
  // The right-hand 100 is a child stretched over the label showing 0, so placing volumeEnds_ moves
  // both ends of the scale.
  engine::Text* maximum = Label("Maximum", "100", volumeEnds_.Get()->GetRectTransform(), 22, Soft);
  maximum->SetAlignment(engine::TextAnchor::MiddleRight);
  Stretch(maximum->GetRectTransform(), 0);
  outputLamp_ = Bar("Audio Lamp", card, Green);
  outputHint_ = Label("Output Hint", "声音已开启", card, 24, Soft);
  muteLabel_ = Label("Mute Label", "静音", card, 30, Ink);
  muteDescription_ = Label("Mute Description", "保留当前音量", card, 24, Soft);
  CreateMuteSwitch(card);
  audioNote_ = Label("Audio Note", "设置会应用到所有游戏音效。\n下次启动时，继续使用你的选择。", card, 26, Soft);
}

// The slider works in whole percent from 0 to 100, while VeduvezSettings stores 0 to 1; the
// listener and SyncControls convert between them.
void MainMenuOptionsPanel::CreateSlider(RectTransform* parent) {
  RectTransform* r = Rect("Master Volume", parent);
  // Fully transparent, it gives the slider a pointer area larger than the thin track.
  r->Owner().AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
  auto* slider = r->Owner().AddComponent<engine::Slider>();
  slider->SetRange(0, 100);
  slider->SetWholeNumbers(true);
  slider->SetDirection(engine::SliderDirection::LeftToRight);
  engine::Image* track = Bar("Volume Track", r, 0x061018);
  sliderTrack_ = track->GetRectTransform();
  RectTransform* fillArea = Rect("Volume Fill Area", track->GetRectTransform());
  Stretch(fillArea, 3);
  engine::Image* fill = Bar("Volume Fill", fillArea, Warm);
  Stretch(fill->GetRectTransform(), 0);
  slider->SetFillRect(fill->GetRectTransform());
  // Nineteen ticks split the track into 20 parts. The list index starts at 0, so LayoutAudio
  // places entry i at (i + 1) / 20, from 0.05 to 0.95.
  for (int i = 1; i <= 19; ++i) {
    const std::string name = "Track Tick " + std::to_string(i);
    engine::Image* tick = Bar(name.c_str(), track->GetRectTransform(), 0x0C1D28);
    ticks_.emplace_back(tick->GetRectTransform());
  }
  RectTransform* area = Rect("Handle Area", r);
  Stretch(area, 0);
  handleArea_ = area;
  RectTransform* handle = Surface("Volume Handle", area, static_cast<int>(MainMenuOptionsGraphic::Surface::Handle));
  // Anchored to the full height but to a single x, so the size set in LayoutAudio is a real width
  // and a height relative to the area.
  handle->SetAnchors({0, 0}, {0, 1});
  handle_ = handle;
  slider->SetHandleRect(handle);
  slider->SetTargetGraphic(handle->Owner().GetComponent<MainMenuOptionsGraphic>());
  slider->SetColors(ControlColors());
  slider->OnValueChanged().AddListener([this](float value) {
    VeduvezSettings::SetVolume(value / 100.0f);
    // A new change cancels the message that defaults were restored.
    restoredUntil_ = 0;
    RefreshAudioText();
  });
  volumeSlider_ = slider;
}

// On means muted, so the lamp in the switch lights when the sound is off.
void MainMenuOptionsPanel::CreateMuteSwitch(RectTransform* parent) {
  RectTransform* r = Surface("Mute Switch", parent, static_cast<int>(MainMenuOptionsGraphic::Surface::Button));
  auto* toggle = r->Owner().AddComponent<engine::Toggle>();
  toggle->SetTargetGraphic(r->Owner().GetComponent<MainMenuOptionsGraphic>());
  toggle->SetColors(ControlColors());
  toggle->toggleTransition = engine::ToggleTransition::None;
  engine::Image* well = Bar("Switch Well", r, 0x08141E);
  muteIndicatorWell_ = well->GetRectTransform();
  engine::Image* light = Bar("Switch Light", well->GetRectTransform(), Green);
  Stretch(light->GetRectTransform(), 3);
  switchLight_ = light;
  toggle->SetCheckGraphic(light);
  engine::Text* state = Label("Mute State", "关闭", r, 28, Ink);
  state->SetAlignment(engine::TextAnchor::MiddleCenter);
  Stretch(state->GetRectTransform(), 0);
  muteValue_ = state;
  muteStateRect_ = state->GetRectTransform();
  // The toggle's value goes straight to the setting; the stored volume is left alone, so unmuting
  // brings it back.
  toggle->OnValueChanged().AddListener([this](bool on) {
    VeduvezSettings::SetMuted(on);
    restoredUntil_ = 0;
    RefreshAudioText();
  });
  muteToggle_ = toggle;
}

void MainMenuOptionsPanel::BuildHelp() {
  RectTransform* card = Surface("Help Card", content_.Get(), static_cast<int>(MainMenuOptionsGraphic::Surface::Card));
  helpCard_ = card;
  helpTitle_ = Label("Help Title", "02  /  操作说明", card, 34, Warm);
  helpDescription_ = Label("Help Description", "从移动视角开始，自由搭建场景。", card, 26, Soft);
  for (int i = 0; i < 4; ++i) {
    const std::string label = "Help Label " + std::to_string(i), detail = "Help Detail " + std::to_string(i);
    helpLabels_[i] = Label(label.c_str(), kHelpLabels[i], card, 28, Ink);
    helpDetails_[i] = Label(detail.c_str(), kHelpDetails[i], card, 26, Soft);
    // Details can wrap over several lines, so they start at the top of their box instead of being
    // centred like other labels.
    helpDetails_[i].Get()->SetAlignment(engine::TextAnchor::UpperLeft);
  }
}

// Testing initialized_ as well keeps Update and LateUpdate idle on a panel that was never built.
bool MainMenuOptionsPanel::IsOpen() const { return initialized_ && Owner().ActiveSelf(); }

// Shows the panel with current settings, scrolled to the top and with focus on the back button.
// Does nothing before Initialize.
void MainMenuOptionsPanel::Open() {
  if (!initialized_) return;
  Owner().SetActive(true);
  if (RectTransform* root = root_.Get()) root->SetAsLastSibling();
  restoredUntil_ = 0;
  SyncControls();
  // Layout reads the root's size, so the canvases are brought up to date before it runs.
  engine::Canvas::ForceUpdateCanvases();
  Layout();
  if (engine::ScrollView* s = scroll_.Get()) s->StopMovement();
  // Comes after Layout, which tries to restore the previous scroll position.
  SetScrollPosition(0);
  // Forgetting the old focus makes LateUpdate look at the selection again.
  previousFocus_.Reset();
  if (engine::EventSystem* es = engine::EventSystem::Current())
    if (engine::Button* back = backButton_.Get()) es->SetSelectedGameObject(back->OwnerPtr());
}

// The owner's callback runs last, when the panel is saved and already hidden. Calling it on a
// closed panel does nothing, so the callback isn't repeated.
void MainMenuOptionsPanel::Close() {
  if (!IsOpen()) return;
  VeduvezSettings::Save();
  Owner().SetActive(false);
  if (closed_) closed_();
}

// Also covers a panel that is switched off without going through Close, so changes are still
// saved.
void MainMenuOptionsPanel::OnDisable() {
  VeduvezSettings::Save();
  if (engine::ScrollView* s = scroll_.Get()) s->StopMovement();
}

// Copies the settings into the controls without raising their events; otherwise the listeners
// would write the same values back and clear the restored message.
void MainMenuOptionsPanel::SyncControls() {
  if (engine::Slider* s = volumeSlider_.Get())
    s->SetValueWithoutNotify(std::nearbyint(VeduvezSettings::Volume() * 100));
  const bool muted = VeduvezSettings::Muted();
  if (engine::Toggle* t = muteToggle_.Get()) t->SetIsOnWithoutNotify(muted);
  if (engine::Image* light = switchLight_.Get()) light->SetAlpha(muted ? 1.0f : 0.0f);
  RefreshAudioText();
}

// Derives the texts and lamps from the settings, not from the controls. Mute outranks zero volume
// in the hint, and the percentage still shows the kept volume while muted.
void MainMenuOptionsPanel::RefreshAudioText() {
  const float volume = VeduvezSettings::Volume();
  const bool muted = VeduvezSettings::Muted();
  if (engine::Text* t = volumeValue_.Get())
    t->SetText(std::to_string(engine::mathf::RoundToInt(volume * 100)) + "%");
  if (engine::Text* t = muteValue_.Get()) t->SetText(muted ? "开启" : "关闭");
  if (engine::Text* t = outputHint_.Get())
    t->SetText(muted ? "已静音 · 音量已保留" : (volume <= 0 ? "当前音量为零" : "声音已开启"));
  if (engine::Image* lamp = outputLamp_.Get()) lamp->SetColor(Hex(muted || volume <= 0 ? Soft : Green));
  if (engine::Image* light = switchLight_.Get()) light->SetAlpha(muted ? 1.0f : 0.0f);
}

// Recomputes every position for the current safe area. It can run at any time after Initialize and
// keeps the scroll position where the new content height allows.
void MainMenuOptionsPanel::Layout() {
  RectTransform* root = root_.Get();
  RectTransform* safe = safe_.Get();
  if (!root || !safe) return;
  // Recorded before the early return below, so an empty area doesn't make Update call Layout again
  // every frame.
  previousSize_ = root->Size();
  previousSafeArea_ = engine::UiScreen::SafeArea();
  const frontend_ui::SafeFit fit = frontend_ui::FitSafeArea(*safe);
  const float A = (fit.anchorMax.x - fit.anchorMin.x) * root->Size().x;
  const float B = (fit.anchorMax.y - fit.anchorMin.y) * root->Size().y;
  if (!(A > 0) || !(B > 0)) return;
  // Place, PlaceText and Pixels all read layoutUnit_, so it is set before any of them runs.
  layoutUnit_ = UnitFor(A, B);
  const float u = layoutUnit_;
  const float aspect = A / B;
  // Font sizes must be current before PlaceText measures the heights of wrapped texts.
  for (auto& [text, size] : textSizes_)
    if (engine::Text* t = text.Get()) t->SetFontSize(engine::mathf::RoundToInt(u * size));

  if (RectTransform* plate = plate_.Get()) {
    plate->Owner().SetLocalScale({1, 1});
    Stretch(plate, 0);
  }
  // The safe area in design units: 1920 by 1080 with a unit of 1.2 is 1600 by 900, which gives a
  // margin of 40 and w = 1520.
  const float W = A / u, H = B / u;
  const bool narrow = W < 700;
  const float m = narrow ? 24 : 40;
  const float w = W - 2 * m;

  Place(serial_.Get(), m, 14, w - 190, 32);
  if (RectTransform* s = serial_.Get()) s->Owner().SetActive(W >= 600);
  Place(heading_.Get(), m, 44, w - 190, 84);
  Place(subtitle_.Get(), m + 170, 72, w - 390, 44);
  if (RectTransform* s = subtitle_.Get()) s->Owner().SetActive(W >= 1000);
  if (engine::Button* b = backButton_.Get()) Place(b->Owner().GetComponent<RectTransform>(), W - m - 168, 44, 168, 80);
  Place(divider_.Get(), m, 136, w, 2);

  // 24 units on the right are kept for the scrollbar, and 280 in height for the 154 above the
  // viewport and the footer below. At 1600 by 900 that leaves 1496 by 620.
  const float vw = std::max(w - 24, 1.0f), vh = std::max(H - 280, 1.0f);
  Place(viewport_.Get(), m, 154, vw, vh);
  // Two columns need a wide shape and enough units. At 1600 by 900 the audio card gets 0.44 of
  // 1472, about 648, and the help card the remaining 824.
  twoColumns_ = aspect >= 1.15f && W >= 1240;
  const float audioWidth = twoColumns_ ? (vw - 24) * 0.44f : vw;
  const float helpWidth = twoColumns_ ? vw - audioWidth - 24 : vw;
  // Both calls position their card's children and return the height needed, so they run before the
  // cards themselves are sized.
  float audioHeight = LayoutAudio(audioWidth);
  float helpHeight = LayoutHelp(helpWidth);
  float contentHeight;
  if (twoColumns_) {
    // Side by side, both cards take the greatest height, at least the viewport's, so their lower
    // edges line up.
    contentHeight = std::max({vh, audioHeight, helpHeight});
    audioHeight = helpHeight = contentHeight;
  } else {
    contentHeight = audioHeight + 24 + helpHeight;
  }
  RectTransform* content = content_.Get();
  // Read before Place puts the content back at 0; SetScrollPosition restores it further down,
  // clamped to the new height.
  const float remembered = content ? content->AnchoredPosition().y : 0;
  Place(content, 0, 0, vw, contentHeight);
  Place(audioCard_.Get(), 0, 0, audioWidth, audioHeight);
  if (twoColumns_)
    Place(helpCard_.Get(), audioWidth + 24, 0, helpWidth, helpHeight);
  else
    Place(helpCard_.Get(), 0, audioHeight + 24, helpWidth, helpHeight);

  scrollingOn_ = vh < contentHeight;
  if (engine::ScrollView* s = scroll_.Get()) {
    s->vertical = scrollingOn_;
    s->scrollSensitivity = static_cast<float>(Pixels(56));
    s->StopMovement();
  }
  Place(scrollBarRect_.Get(), W - m - 20, 154, 24, vh);
  if (RectTransform* rail = scrollBarRect_.Get()) rail->Owner().SetActive(scrollingOn_);
  SetScrollPosition(scrollingOn_ ? remembered : 0);
  // A relayout may push the focused control out of view, so LateUpdate is made to check it again.
  previousFocus_.Reset();

  // Footer items are measured up from the bottom through H and so stay there at any height.
  Place(footerRule_.Get(), m, H - 112, w, 2);
  Place(saveLamp_.Get(), m, H - 77, 10, 10);
  if (engine::Text* t = saveStatus_.Get()) Place(t->GetRectTransform(), m + 22, H - 92, w - 236, 40);
  if (engine::Text* t = scrollHint_.Get()) {
    Place(t->GetRectTransform(), m, H - 48, w - 214, 36);
    t->SetText(narrow ? "自动保存" : (scrollingOn_ ? "自动保存 · 滚动查看更多" : "修改会自动保存"));
  }
  if (engine::Button* b = resetButton_.Get())
    Place(b->Owner().GetComponent<RectTransform>(), W - m - 194, H - 94, 194, 80);
}

// Stacks the audio card from top to bottom with a running y and returns the height used, including
// 28 units of bottom margin. Rows below a PlaceText move down when its text wraps.
float MainMenuOptionsPanel::LayoutAudio(float width) {
  const float iw = width - 56;
  float y = 24 + PlaceText(audioTitle_.Get(), 28, 24, iw, 56) + 6;
  y += PlaceText(audioDescription_.Get(), 28, y, iw, 42);
  y += 24;
  if (engine::Text* t = volumeLabel_.Get()) Place(t->GetRectTransform(), 28, y, iw - 150, 56);
  // Starts at width - 178 and is 150 wide, so its right edge keeps the 28-unit margin.
  if (engine::Text* t = volumeValue_.Get()) Place(t->GetRectTransform(), width - 178, y - 10, 150, 76);
  if (engine::Slider* s = volumeSlider_.Get()) Place(s->Owner().GetComponent<RectTransform>(), 20, y + 76, width - 40, 88);
  if (RectTransform* h = handle_.Get()) h->SetSizeDelta({static_cast<float>(Pixels(44)), static_cast<float>(Pixels(-20))});
  // The handle is 44 wide, so its area is inset by half of that on both sides, as is the track.
  // The handle's centre can then reach both track ends, which lie at 20 + 22 = 42, the x also used
  // for the 0 and 100 labels.
  if (RectTransform* area = handleArea_.Get()) area->Stretch({static_cast<float>(Pixels(22)), 0}, {static_cast<float>(-Pixels(22)), 0});
  if (RectTransform* track = sliderTrack_.Get()) {
    track->SetAnchors({0, 0.5f}, {1, 0.5f});
    track->SetOffsetMin({static_cast<float>(Pixels(22)), static_cast<float>(-Pixels(12))});
    track->SetOffsetMax({static_cast<float>(-Pixels(22)), static_cast<float>(Pixels(12))});
  }
  for (size_t i = 0; i < ticks_.size(); ++i)
    if (RectTransform* tick = ticks_[i].Get())
      tick->Place({(i + 1) / 20.0f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                  {static_cast<float>(Pixels(2)), static_cast<float>(Pixels(18))});
  if (engine::Text* t = volumeEnds_.Get()) Place(t->GetRectTransform(), 42, y + 164, width - 84, 36);
  if (engine::Image* lamp = outputLamp_.Get()) Place(lamp->GetRectTransform(), 30, y + 232, 10, 10);
  const float b = PlaceText(outputHint_.Get(), 50, y + 216, width - 78, 40);
  y = y + 216 + b + 32;
  if (engine::Text* t = muteLabel_.Get()) Place(t->GetRectTransform(), 28, y, iw - 188, 56);
  const float c = PlaceText(muteDescription_.Get(), 28, y + 56, iw - 188, 40);
  if (engine::Toggle* t = muteToggle_.Get()) Place(t->Owner().GetComponent<RectTransform>(), width - 198, y + 8, 170, 84);
  Place(muteIndicatorWell_.Get(), 18, 32, 20, 20);
  if (RectTransform* state = muteStateRect_.Get()) {
    state->SetOffsetMin({static_cast<float>(Pixels(40)), 0});
    state->SetOffsetMax({0, 0});
  }
  // At least 100, because the switch beside the text ends at y + 92.
  y += std::max(c + 56, 100.0f);
  y += 28;
  const float n = PlaceText(audioNote_.Get(), 28, y, iw, 80);
  return y + n + 28;
}

// Same scheme as LayoutAudio: each label and detail moves the next one down by the height it
// needs.
float MainMenuOptionsPanel::LayoutHelp(float width) {
  const float iw = width - 56;
  float y = 24 + PlaceText(helpTitle_.Get(), 28, 24, iw, 56) + 6;
  y += PlaceText(helpDescription_.Get(), 28, y, iw, 42) + 24;
  for (int i = 0; i < 4; ++i) {
    y += PlaceText(helpLabels_[i].Get(), 28, y, iw, 44) + 4;
    y += PlaceText(helpDetails_[i].Get(), 28, y, iw, 48) + 18;
  }
  if (engine::Button* b = privacyButton_.Get()) Place(b->Owner().GetComponent<RectTransform>(), 28, y + 6, iw, 72);
  // The button ends at y + 6 + 72 = y + 78, which leaves 24 below it.
  return y + 102;
}

void MainMenuOptionsPanel::SelectRelative(int step) {
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es) return;
  frontend_ui::SelectInCycle(*es, navigation_, step);
}

// Runs while the panel is open. It returns right after Close, so nothing below acts on a hidden
// panel.
void MainMenuOptionsPanel::Update() {
  if (!IsOpen()) return;
  if (Input::GetKeyDown(Key::Escape)) {
    Close();
    return;
  }
  RectTransform* root = root_.Get();
  // The small tolerance ignores rounding noise in the size; a real change in size or safe area
  // triggers Layout.
  if (root && ((root->Size() - previousSize_).SqrLength() >= 1e-10f || engine::UiScreen::SafeArea() != previousSafeArea_))
    Layout();
  engine::EventSystem* es = engine::EventSystem::Current();
  if (es && Input::GetKeyDown(Key::Tab))
    SelectRelative(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
  // With nothing selected the arrows have no starting point, so the back button is selected first.
  if (es && !es->CurrentSelected() && (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down)))
    if (engine::Button* back = backButton_.Get()) es->SetSelectedGameObject(back->OwnerPtr());
  if (scrollingOn_ && (Input::GetKeyDown(Key::PageDown) || Input::GetKeyDown(Key::PageUp))) {
    // Ends any scroll movement still running, which would otherwise carry the content on from the
    // new position.
    if (engine::ScrollView* s = scroll_.Get()) s->StopMovement();
    RectTransform* content = content_.Get();
    RectTransform* viewport = viewport_.Get();
    if (content && viewport) {
      // A page is 80 percent of the viewport, so a fifth of the old view stays visible.
      const float page = 0.8f * viewport->Size().y;
      SetScrollPosition(content->AnchoredPosition().y + (Input::GetKeyDown(Key::PageDown) ? page : -page));
    }
  }
  const bool pending = VeduvezSettings::PendingSave();
  // A write that failed is said so; the change stays pending and is tried again.
  const bool failed = pending && VeduvezSettings::SaveFailed();
  // The first match wins: failed, pending, recently restored, saved. The lamp below uses the same
  // order for its colour.
  if (engine::Text* t = saveStatus_.Get())
    t->SetText(failed    ? "设置未能保存，稍后自动重试"
               : pending ? "正在保存…"
                         : (engine::Time::unscaledTime() < restoredUntil_ ? "已恢复默认" : "设置已保存"));
  if (engine::Image* lamp = saveLampImage_.Get()) lamp->SetColor(Hex(failed ? Alarm : pending ? Warm : Green));
}

// Scrolls the content just far enough to show a newly selected control. It acts only when the
// selection changes, so it doesn't pull back a user who scrolls away from the focused control.
void MainMenuOptionsPanel::LateUpdate() {
  if (!IsOpen()) return;
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es) return;
  engine::SceneObject* selected = es->CurrentSelected();
  if (selected == previousFocus_.Get()) return;
  previousFocus_ = selected;
  RectTransform* content = content_.Get();
  RectTransform* viewport = viewport_.Get();
  if (!selected || !content || !viewport) return;
  bool inside = false;
  // Walks up the parents, since the header and footer controls aren't in the content and must not
  // cause scrolling.
  for (const engine::SceneObject* o = selected; o; o = o->Parent())
    if (o == content->OwnerPtr()) inside = true;
  if (!inside) return;
  auto* rect = selected->GetComponent<RectTransform>();
  if (!rect) return;
  const engine::Rect bounds = engine::CalculateRelativeBounds(*viewport, *rect);
  const engine::Rect view = viewport->GetRect();
  const float cy = bounds.center().y, hy = bounds.height / 2;
  float y = content->AnchoredPosition().y;
  // y grows upwards, and a larger content y moves the content up. If the control's lower edge is
  // at -700 and the view ends at -620, y rises by 80. The lower edge is tested first, so it wins
  // when a control is taller than the view.
  if (cy - hy < view.yMin())
    y += view.yMin() - (cy - hy);
  else if (cy + hy > view.yMax())
    y -= (cy + hy) - view.yMax();
  if (engine::ScrollView* s = scroll_.Get()) s->StopMovement();
  SetScrollPosition(y);
}
