/*
 * Runs a modal card that shows a group number and offers to open its link or copy it. Initialize
 * reads the group once, builds the nodes and leaves the owner inactive; Open and Close then toggle
 * the owner. The presence of a group decides the texts, which buttons work and what takes the
 * first selection. Update handles keys and repeats Layout when the root's size or the safe area
 * changes.
 */
#include "frontend/MainMenuCommunityPanel.h"

#include <algorithm>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/services/Clipboard.h"
#include "engine/services/JsonRecord.h"
#include "engine/services/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "frontend/FrontEndUi.h"
#include "frontend/MainMenuOptionsGraphic.h"

using engine::Input;
using engine::Key;
using engine::RectTransform;
using frontend_ui::PlaceTopLeft;
using frontend_ui::Rgba;

namespace {
// One override for the whole process. An empty outer optional means there is none, and
// ConfiguredGroup reads the file.
std::optional<std::optional<MainMenuCommunityPanel::Group>>& TestGroup() {
  static std::optional<std::optional<MainMenuCommunityPanel::Group>> group;
  return group;
}
}  // namespace

// A missing file is a normal case and returns nothing silently; a file that is present but
// unusable also logs a warning. The caller gets a complete group or none, never half of one.
std::optional<MainMenuCommunityPanel::Group> MainMenuCommunityPanel::ReadGroup(const std::filesystem::path& file) {
  if (!engine::Files::Exists(file)) return std::nullopt;
  std::string text;
  Group group;
  if (!engine::Files::ReadText(file, text, 64u << 10) || !engine::JsonRecord::Read(text, group)) {
    engine::Log::Warning("community card: ", "cannot read " + file.string());
    return std::nullopt;
  }
  const std::string& n = group.GroupNumber;
  // From 5 to 12 ASCII digits: "12345" passes, "1234" and "12 345" do not. The number stays a
  // string, so leading zeros survive.
  const bool digits = n.size() >= 5 && n.size() <= 12 && std::all_of(n.begin(), n.end(), [](char c) {
                        return c >= '0' && c <= '9';
                      });
  const std::string& url = group.MobileGroupUrl;
  const bool line = !url.empty() && url.find_first_of("\r\n") == std::string::npos;
  if (!digits || !line) {
    engine::Log::Warning("community card: ", "no usable group number and link in " + file.string());
    return std::nullopt;
  }
  return group;
}

std::optional<MainMenuCommunityPanel::Group> MainMenuCommunityPanel::ConfiguredGroup() {
  if (TestGroup()) return *TestGroup();
  return ReadGroup(engine::Files::ResourceFile(ConfigurationResource, ".json"));
}

// Call it before Initialize, which reads the group only once. Passing nothing removes the override
// and brings the file back.
void MainMenuCommunityPanel::SetGroupForTesting(std::optional<Group> group) {
  if (group) TestGroup() = std::optional<Group>(std::move(group));
  else TestGroup().reset();
}

float MainMenuCommunityPanel::CardScale(float safeWidth, float safeHeight) {
  // Keeps 16 units free on each side and never enlarges. A 600 by 400 area gives min(568 / 720,
  // 368 / 500, 1) = 0.736; 1280 by 720 gives 1. The inner maximum keeps the scale above zero on
  // tiny areas.
  return std::min({std::max(safeWidth - 32, 1.0f) / 720, std::max(safeHeight - 32, 1.0f) / 500, 1.0f});
}

engine::Text* MainMenuCommunityPanel::Label(const char* name, const char* text, int size, engine::Color colour) {
  return frontend_ui::NewText(card_.Get(), name, font_, text, size, colour,
                              static_cast<int>(engine::TextAnchor::MiddleCenter));
}

// The child has to be named "Label": Initialize finds it by that name to dim the caption of a
// disabled button.
engine::Button* MainMenuCommunityPanel::CreateButton(const char* name, const char* caption,
                                                     std::function<void()> onClick) {
  RectTransform* r = engine::CreateUiObject(name, card_.Get());
  auto* surface = r->Owner().AddComponent<MainMenuOptionsGraphic>();
  surface->SetStyle(MainMenuOptionsGraphic::Surface::Button);
  auto* button = r->Owner().AddComponent<engine::Button>();
  button->SetTargetGraphic(surface);
  button->OnClick().AddListener(std::move(onClick));
  engine::Text* label = frontend_ui::NewText(r, "Label", font_, caption, 24, Rgba(247, 240, 220),
                                             static_cast<int>(engine::TextAnchor::MiddleCenter));
  label->GetRectTransform()->Stretch({12, 4}, {-12, -4});
  return button;
}

void MainMenuCommunityPanel::Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed) {
  // Later calls are ignored entirely, including their font and callback.
  if (initialized_) return;
  font_ = std::move(sharedFont);
  closed_ = std::move(onClosed);
  // Read before any node is built, because the texts and the navigation below depend on it.
  group_ = ConfiguredGroup();
  RectTransform* root = frontend_ui::MakeOverlayRoot(Owner(), 30, frontend_ui::OverlayScale::Expand1280x720,
                                                     Rgba(4, 12, 20, 220));
  root_ = root;

  RectTransform* safe = engine::CreateUiObject("Community Safe Area", root);
  safe_ = safe;
  RectTransform* card = engine::CreateUiObject("Community Card", safe);
  card->Owner().AddComponent<MainMenuOptionsGraphic>()->SetStyle(MainMenuOptionsGraphic::Surface::Panel);
  // Set before the calls below, since Label and CreateButton attach their nodes to card_.
  card_ = card;
  const engine::Color soft = Rgba(192, 211, 216);
  heading_ = Label("Community Title", "加入QQ社群", 34, Rgba(244, 188, 105));
  introduction_ = Label("Community Introduction", "分享你的创意作品，交流玩法，一起探索更多可能。", 22, soft);
  groupLabel_ = Label("Group Caption", "QQ 交流群", 22, soft);
  groupNumber_ = Label("Group Number", group_ ? group_->GroupNumber.c_str() : NoGroupNumber, 44, Rgba(247, 240, 220));
  hint_ = Label("Community Hint", group_ ? DefaultHint : NoGroupHint, 20, soft);
  joinButton_ = CreateButton("Open QQ", "打开QQ加群", [this] { OpenQQ(); });
  copyButton_ = CreateButton("Copy Group Number", "复制群号", [this] { CopyGroupNumber(); });
  closeButton_ = CreateButton("Close Community", "关闭", [this] { Close(); });
  if (group_) {
    // This order is also the Tab order.
    navigation_ = {joinButton_.Get(), copyButton_.Get(), closeButton_.Get()};
  } else {
    // Nothing to join or copy: the two buttons stay off and out of the keyboard cycle.
    for (engine::Button* off : {joinButton_.Get(), copyButton_.Get()}) {
      off->SetInteractable(false);
      // The dimmed caption shows it is off, not only the faint tint of the face.
      if (engine::SceneObject* label = off->Owner().Find("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetColor(Rgba(120, 138, 146));
    }
    navigation_ = {closeButton_.Get()};
  }
  // Links the chosen list, so it has to follow both branches above.
  frontend_ui::LinkInCycle(navigation_);
  initialized_ = true;
  Owner().SetActive(false);
}

// Tests the owner's own active flag, so an inactive parent does not make the card count as closed.
bool MainMenuCommunityPanel::IsOpen() const { return initialized_ && Owner().ActiveSelf(); }

void MainMenuCommunityPanel::Open() {
  if (!initialized_) return;
  // Clears a message left by OpenQQ or CopyGroupNumber during an earlier visit.
  if (engine::Text* h = hint_.Get()) h->SetText(group_ ? DefaultHint : NoGroupHint);
  Owner().SetActive(true);
  if (RectTransform* root = root_.Get()) root->SetAsLastSibling();
  // The canvas update comes after activation and before Layout, which reads the root's size and
  // would otherwise work with an outdated one.
  engine::Canvas::ForceUpdateCanvases();
  Layout();
  if (engine::EventSystem* es = engine::EventSystem::Current())
    if (engine::Button* first = group_ ? joinButton_.Get() : closeButton_.Get())
      es->SetSelectedGameObject(first->OwnerPtr());
}

void MainMenuCommunityPanel::Close() {
  // Makes the callback run once per opening, however often Close is called.
  if (!IsOpen()) return;
  // Hidden before the callback runs, so that the callback already sees the card closed and may
  // select something else.
  Owner().SetActive(false);
  if (closed_) closed_();
}

void MainMenuCommunityPanel::OpenQQ() {
  if (!group_) return;
  engine::Text* hint = hint_.Get();
  // Shown before the attempt, so it stays when the link opens and is replaced only when opening
  // reports failure.
  if (hint) hint->SetText("正在尝试打开 QQ。若未跳转，请复制群号，在 QQ 中搜索群号申请加入。");
  if (!engine::Links::Open(group_->MobileGroupUrl) && hint)
    hint->SetText("暂时无法打开 QQ，请确认已安装 QQ，或复制群号后手动搜索加入。");
}

void MainMenuCommunityPanel::CopyGroupNumber() {
  if (!group_) return;
  const std::string number = group_->GroupNumber;
  const bool copied = engine::Clipboard::SetText(number);
  // Both messages contain the number, so it can still be typed by hand when copying fails.
  if (engine::Text* hint = hint_.Get())
    hint->SetText(copied ? "已复制群号 " + number + "，打开 QQ 搜索群号，即可申请加入。"
                         : "暂时无法复制，请在 QQ 中手动输入群号 " + number + " 搜索加入。");
}

void MainMenuCommunityPanel::Layout() {
  RectTransform* root = root_.Get();
  RectTransform* safe = safe_.Get();
  RectTransform* card = card_.Get();
  if (!root || !safe || !card) return;
  // Remembered so that Update lays out again only after a real change.
  previousSize_ = root->Size();
  previousSafeArea_ = engine::UiScreen::SafeArea();
  const frontend_ui::SafeFit fit = frontend_ui::FitSafeArea(*safe);
  // Root size times anchor span is the safe area in canvas units: 1280 wide with anchors 0.05 to
  // 0.95 leaves 1152.
  const float k = CardScale(root->Size().x * (fit.anchorMax.x - fit.anchorMin.x),
                            root->Size().y * (fit.anchorMax.y - fit.anchorMin.y));
  // The card keeps its 720 by 500 design size and is scaled as a whole, so the positions below are
  // fixed design units from its top left.
  card->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 500});
  card->Owner().SetLocalScale({k, k});
  auto place = [](engine::Text* t, float x, float top, float w, float h) {
    if (t) PlaceTopLeft(t->GetRectTransform(), x, top, w, h);
  };
  auto placeButton = [](engine::Button* b, float x, float top, float w, float h) {
    if (b) PlaceTopLeft(b->Owner().GetComponent<RectTransform>(), x, top, w, h);
  };
  place(heading_.Get(), 32, 24, 656, 50);
  place(introduction_.Get(), 40, 82, 640, 64);
  place(groupLabel_.Get(), 32, 154, 656, 32);
  place(groupNumber_.Get(), 32, 192, 656, 64);
  // The pair is symmetric: 40 + 312 + 16 + 312 + 40 = 720.
  placeButton(joinButton_.Get(), 40, 280, 312, 64);
  placeButton(copyButton_.Get(), 368, 280, 312, 64);
  place(hint_.Get(), 40, 358, 640, 64);
  placeButton(closeButton_.Get(), 260, 430, 200, 48);
}

void MainMenuCommunityPanel::Update() {
  if (!IsOpen()) return;
  if (Input::GetKeyDown(Key::Escape)) {
    Close();
    // Stops here because the card is now inactive and must not take the selection back.
    return;
  }
  RectTransform* root = root_.Get();
  if (root && (!engine::ApproximatelyEqual(root->Size(), previousSize_) ||
               engine::UiScreen::SafeArea() != previousSafeArea_))
    Layout();
  engine::EventSystem* es = engine::EventSystem::Current();
  if (!es) return;
  if (Input::GetKeyDown(Key::Tab)) {
    // Either Shift key reverses the direction.
    frontend_ui::SelectInCycle(*es, navigation_, Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
  } else if (!es->CurrentSelected() && (Input::GetKeyDown(Key::Up) || Input::GetKeyDown(Key::Down))) {
    // With nothing selected, the arrow keys have no link to follow, so the first press picks the
    // starting button.
    if (engine::Button* first = group_ ? joinButton_.Get() : closeButton_.Get())
      es->SetSelectedGameObject(first->OwnerPtr());
  }
}
