/*
 * Builds the workshop overlay out of code-made widgets and switches it between a home page with
 * the saved works, an editor working on a draft, and two modal dialogs. Initialize creates the
 * widgets once and leaves the overlay inactive; Open shows it by way of ShowLibrary, which drops
 * any draft and rebuilds the tiles from storage. Begin opens a stored work for editing, and Save,
 * Back and the dialogs decide how that editing ends. The flows share editing_, draft_ and
 * pendingDelete_, while Busy() holds back actions during an image request. Layout computes
 * positions from the canvas size and the safe area, and Update calls it again when either changes.
 */
#include "workshop/MainMenuWorkshopPanel.h"

#include <algorithm>
#include <cmath>

#include "common/PixelLandscape.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Release.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiScreen.h"
#include "frontend/FrontEndUi.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/VeduvezWorkshopWeapon.h"

using engine::RectTransform;
using engine::Vec2;
using frontend_ui::Hex;
using Surface = MainMenuWorkshopGraphic::Surface;
using Panel_ = MainMenuWorkshopPanel;

namespace {
constexpr const char* kBusy = "请先完成当前图片选择。";
constexpr const char* kDropHint = "没有系统文件窗口：请把 PNG 图片拖到游戏窗口上。按 Esc 或点“返回”取消。";
constexpr const char* kHomeStatus = "作品保存在此设备，可随时继续创作。";

struct CardInfo {
  const char* label;
  const char* hint;
  uint32_t accent;
};
// The position in this array is the category number. BuildHome uses the same index for the card's
// action and for the icon's CategoryIndex, so reordering the entries means reordering the actions
// and the icon cases too.
const std::array<CardInfo, 4>& Cards() {
  static const std::array<CardInfo, 4> cards = {{{"人物", "上传部位，拼出人物", Panel_::Gold},
                                                 {"远程武器", "制作武器装备", Panel_::Sky},
                                                 {"建筑", "上传图片，创建建筑材料", Panel_::Coral},
                                                 {"物品", "上传图片，定制物理道具", Panel_::Mint}}};
  return cards;
}

}  // namespace

// ---- static tables -------------------------------------------------------------------------------

const std::array<const char*, Panel_::PieceCount>& Panel_::PartNames() {
  // The index here is the part number shared by the three tables below. A new or moved part has to
  // change in all four tables at once, or names, pairs and label positions drift apart.
  static const std::array<const char*, PieceCount> names = {"头部",   "胸部",   "腰胯", "左上臂", "左前臂",
                                                            "右上臂", "右前臂", "左大腿", "左小腿", "左脚",
                                                            "右大腿", "右小腿", "右脚"};
  return names;
}
const std::array<int, Panel_::PieceCount>& Panel_::PairedParts() {
  // Maps a part to its counterpart on the other side of the body, with -1 for head, chest and
  // hips, which have none. The mapping is its own inverse: 3 (left upper arm) gives 5 (right upper
  // arm), and 5 gives 3. Check for -1 before using a value as an index.
  static const std::array<int, PieceCount> pairs = {-1, -1, -1, 5, 6, 3, 4, 10, 11, 12, 7, 8, 9};
  return pairs;
}
const std::array<bool, Panel_::PieceCount>& Panel_::LeftLabels() {
  // Read together with LabelRows: this picks the column and that picks the row. No two parts share
  // both, so labels do not land on each other. Parts 3 and 1 are both on row 1, for example, but
  // in different columns.
  static const std::array<bool, PieceCount> left = {true, false, true,  true,  true,  false, false,
                                                    true, true,  true, false, false, false};
  return left;
}
const std::array<int, Panel_::PieceCount>& Panel_::LabelRows() {
  static const std::array<int, PieceCount> rows = {0, 1, 3, 1, 2, 2, 3, 4, 5, 6, 4, 5, 6};
  return rows;
}
const std::array<const char*, 3>& Panel_::WeaponAnchorNames() {
  static const std::array<const char*, 3> names = {"枪口", "握持点", "副手"};
  return names;
}

// The library's own blanks (full-width spaces too), so a name it would refuse is caught here first.
bool Panel_::IsBlank(const std::string& s) { return VeduvezWorkshopLibrary::Trim(s).empty(); }

const char* Panel_::TileState(const VeduvezWorkshopEntry& entry) {
  // GameEnabled is tested first. An enabled work whose current record is not the in-game one reads
  // as a draft waiting to be updated; a work that has a game version but is not enabled reads as
  // not added; without either it is a plain draft.
  if (entry.GameEnabled) return entry.Record.InGame ? "已加入游戏 · 点击编辑" : "草稿待更新 · 点击编辑";
  return entry.HasGameVersion ? "未加入游戏 · 点击编辑" : "草稿 · 点击编辑";
}

Panel_::MainMenuWorkshopPanel() {
  // A scale of 1, no turn and no mirroring leave a part unchanged, so untouched parts need no
  // special case. A zero-filled scale array would shrink them to nothing.
  partScales_.fill(1);
  partTurns_.fill(0);
  partMirrors_.fill(false);
  customParts_.fill(false);
  lastObjectStrength_ = 2;
}

void Panel_::Install() {
  // Hands the menu controller a function that adds the panel to a given overlay node and
  // initializes it. The node comes back inactive, because Initialize ends by switching it off;
  // Open makes it visible.
  MainMenuController::SetWorkshopFactory(
      [](engine::SceneObject& overlay, std::shared_ptr<engine::Font> font, std::function<void()> onClosed) {
        auto* panel = overlay.AddComponent<MainMenuWorkshopPanel>();
        panel->Initialize(std::move(font), std::move(onClosed));
        return static_cast<engine::Component*>(panel);
      });
}

// ---- widget builders -----------------------------------------------------------------------------

RectTransform* Panel_::Rect(const std::string& name, RectTransform* parent) { return engine::CreateUiObject(name, parent); }

RectTransform* Panel_::Panel(const std::string& name, RectTransform* parent, Surface surface) {
  RectTransform* r = Rect(name, parent);
  r->Owner().AddComponent<MainMenuWorkshopGraphic>()->Style = surface;
  return r;
}

engine::Text* Panel_::Label(const std::string& name, const std::string& caption, RectTransform* parent, int size,
                            uint32_t colour) {
  return frontend_ui::NewText(parent, name.c_str(), font_, caption, size, Hex(colour),
                              static_cast<int>(engine::TextAnchor::UpperLeft));
}

// Fills the parent and leaves the margin free on all four sides. The upper offset is negated
// because it is measured from the parent's upper right corner, so a positive margin shrinks the
// rectangle.
void Panel_::Stretch(RectTransform* rect, float margin) {
  if (!rect) return;
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin({margin, margin});
  rect->SetOffsetMax({-margin, -margin});
}

// An empty action gives a button that cannot be pressed and whose face is drawn as unavailable.
// The caption lives in a child named "Label", which SetCaption, BuildHome, ShowLibrary and
// LayoutHome look up by that name, so it must not be renamed here alone.
engine::Button* Panel_::Button(const std::string& name, const std::string& caption, RectTransform* parent,
                               std::function<void()> action, bool primary) {
  RectTransform* r = Rect(name, parent);
  auto* face = r->Owner().AddComponent<MainMenuWorkshopGraphic>();
  face->Style = primary ? Surface::PrimaryButton : Surface::Button;
  face->Accent = Hex(primary ? Gold : Mint);
  face->Available = static_cast<bool>(action);
  auto* button = r->Owner().AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  button->SetTransition(engine::SelectableTransition::ColorTint);
  button->SetNavigationMode(engine::NavigationMode::Automatic);
  button->SetInteractable(static_cast<bool>(action));
  engine::Text* label = Label("Label", caption, r, 20, primary ? 0x32271D : Paper);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  Stretch(label->GetRectTransform(), 8);
  // The action is moved away here, so the two tests of whether it is set have to come earlier.
  if (action) button->OnClick().AddListener(std::move(action));
  return button;
}

// The text sits in a masked viewport inside the field. A single-line field lets long text run on
// sideways and relies on the mask to cut it off at the edge, while a multiline field wraps it and
// starts at the top.
engine::TextField* Panel_::Field(const std::string& name, const std::string& hint, RectTransform* parent,
                                 bool multiline) {
  RectTransform* r = Rect(name, parent);
  r->Owner().AddComponent<engine::Image>()->SetColor(Hex(0x0A1924));
  auto* field = r->Owner().AddComponent<engine::TextField>();
  RectTransform* viewport = Rect("Input Text Viewport", r);
  viewport->SetAnchors({0, 0}, {1, 1});
  const float v = multiline ? 12.0f : 4.0f;
  viewport->SetOffsetMin({12, v});
  viewport->SetOffsetMax({-12, -v});
  // Without the mask, overflowing text would be drawn across the neighbouring widgets, since both
  // texts are set to overflow vertically and, in single-line fields, horizontally as well.
  viewport->Owner().AddComponent<engine::RectMask>();
  const auto align = multiline ? engine::TextAnchor::UpperLeft : engine::TextAnchor::MiddleLeft;
  const auto wrap = multiline ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
  engine::Text* value = Label("Value", "", viewport, 21, Paper);
  engine::Text* placeholder = Label("Hint", hint, viewport, 19, Muted);
  for (engine::Text* t : {value, placeholder}) {
    Stretch(t->GetRectTransform(), 0);
    t->SetAlignment(align);
    t->SetHorizontalOverflow(wrap);
    t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  }
  field->SetTextComponent(value);
  field->SetPlaceholder(placeholder);
  field->lineType = multiline ? engine::TextLineType::MultiLineNewline : engine::TextLineType::SingleLine;
  field->caretColor = Hex(Paper);
  field->SetNavigationMode(engine::NavigationMode::Automatic);
  return field;
}

std::pair<RectTransform*, RectTransform*> Panel_::Scroll(const std::string& name, RectTransform* parent) {
  RectTransform* viewport = Rect(name, parent);
  RectTransform* content = Rect("Content", viewport);
  engine::ScrollView* scroll = frontend_ui::MakeVerticalScroll(viewport, engine::Color{1, 1, 1, 0}, 28);
  scroll->SetContent(content);
  // A provisional size. The caller sets the real one through ContentSize once it knows how tall
  // its rows are.
  Place(content, 0, 0, 10, 10);
  return {viewport, content};
}

// Layout code counts from the parent's upper left corner with y growing downwards, while the
// canvas has y growing upwards, hence the minus sign. Place(back_, 12, 10, 128, 48) ends up at the
// anchored position (12, -10).
void Panel_::Place(RectTransform* rect, float x, float y, float width, float height) {
  if (rect) rect->Place({0, 1}, {0, 1}, {x, -y}, {width, height});
}

// A RectTransform is itself a component and is used directly; for any other component the
// rectangle is taken from the object that owns it. Null is ignored, so optional widgets can be
// passed in unchecked.
void Panel_::PlaceComponent(engine::Component* c, float x, float y, float width, float height) {
  if (!c) return;
  auto* r = dynamic_cast<RectTransform*>(c);
  Place(r ? r : c->Owner().GetComponent<RectTransform>(), x, y, width, height);
}

// Draws a line between two points given in the y-down layout coordinates. The pivot is the middle
// of the left end, so the rectangle turns about `from` and its length reaches `to`.
void Panel_::PlaceConnection(RectTransform* line, Vec2 from, Vec2 to) {
  if (!line) return;
  const float length = (to - from).Length();
  line->Place({0, 1}, {0, 0.5f}, {from.x, -from.y}, {length, 1});
  // The y difference is reversed because rotation works with y up. From (0, 0) to (10, 10), which
  // is down and to the right in layout terms, gives atan2(-10, 10), or -45 degrees.
  line->SetZRotation(std::atan2(from.y - to.y, to.x - from.x) * 180.0f / 3.14159265358979f);
}

// Resizes scrolled content while keeping the scroll position as far as the new height allows. With
// height 500 in a viewport of 300 the limit is 200, so an old offset of 350 becomes 200 and one of
// 120 stays. Content shorter than the viewport goes back to 0, as does an offset that is not
// finite.
void Panel_::ContentSize(RectTransform* content, float width, float height) {
  if (!content) return;
  const float old = content->AnchoredPosition().y;
  float viewportHeight = 0;
  if (RectTransform* viewport = content->ParentRect()) viewportHeight = viewport->Size().y;
  const float limit = std::max(0.0f, height - viewportHeight);
  content->Place({0, 1}, {0, 1}, {0, std::clamp(std::isfinite(old) ? old : 0.0f, 0.0f, limit)}, {width, height});
}

MainMenuWorkshopGraphic* Panel_::Face(engine::Component* c) {
  return c ? c->Owner().GetComponent<MainMenuWorkshopGraphic>() : nullptr;
}

void Panel_::SetCaption(engine::Button* b, const std::string& caption, std::optional<uint32_t> colour) {
  if (!b) return;
  if (engine::SceneObject* l = b->Owner().Find("Label"))
    if (auto* t = l->GetComponent<engine::Text>()) {
      t->SetText(caption);
      if (colour) t->SetColor(Hex(*colour));
    }
}

// Keeps the control's state and the look of its face in step, so use this rather than calling the
// control directly. Null and components that are not selectable are ignored.
void Panel_::SetInteractable(engine::Component* c, bool on) {
  if (auto* s = dynamic_cast<engine::Selectable*>(c)) {
    s->SetInteractable(on);
    if (MainMenuWorkshopGraphic* g = Face(s)) {
      // Compare before assigning: the mesh is rebuilt when the flag really changes, which makes it
      // cheap to call this repeatedly with the same value.
      if (g->Available != on) g->SetVerticesDirty();
      g->Available = on;
    }
  }
}

void Panel_::Show(engine::Component* c, bool on) {
  if (c) c->Owner().SetActive(on);
}

// `shown` remembers which picture the texture was made from. The comparison is by pointer, so
// pixels changed inside the same picture object are not uploaded again; pass a new object to get a
// new texture.
void Panel_::ShowPicture(engine::RawImage* image, Shown& shown, const PicturePtr& picture, const std::string& name) {
  if (!image) return;
  // A picture that has no texture yet does not count as shown, so it is tried again on the next
  // call. A null picture that was already shown needs no work.
  if (shown.picture == picture && (picture == nullptr || shown.texture)) {
    image->SetTexture(shown.texture);
    return;
  }
  // The old texture belongs to `shown` and has to be released before the field is overwritten, or
  // the last reference to it is lost here.
  engine::Release(shown.texture);
  shown.picture = picture;
  if (picture && picture->Valid()) shown.texture = PixelLandscape::Texture(picture->Pixels, picture->Width, picture->Height, name);
  image->SetTexture(shown.texture);
  image->SetColor(shown.texture ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0});
}

// Passing null clears the selection. Callers can therefore hand over a widget handle's result
// without testing it.
void Panel_::Focus(engine::Selectable* s) {
  engine::EventSystem* events = engine::EventSystem::Current();
  if (!events) return;
  events->SetSelectedGameObject(s ? s->OwnerPtr() : nullptr);
}

// There is one status line and the last message wins. Flows that rebuild the page must speak after
// ShowLibrary, because it writes its own status.
void Panel_::Say(const std::string& message) {
  if (engine::Text* t = status_.Get()) t->SetText(message);
}

std::string Panel_::StatusText() const { return status_.Get() ? status_.Get()->GetText() : std::string(); }
bool Panel_::DialogShown() const { return dialog_.Get() && dialog_.Get()->Owner().ActiveSelf(); }
bool Panel_::DeleteDialogShown() const { return deleteDialog_.Get() && deleteDialog_.Get()->Owner().ActiveSelf(); }

// ---- building ------------------------------------------------------------------------------------

void Panel_::Initialize(std::shared_ptr<engine::Font> sharedFont, std::function<void()> onClosed) {
  // A second call does nothing at all: its font and its callback are dropped and the first ones
  // stay in force.
  if (initialized_) return;
  font_ = std::move(sharedFont);
  closed_ = std::move(onClosed);
  engine::SceneObject& node = Owner();
  RectTransform* root = node.GetComponent<RectTransform>();
  if (!root) root = node.AddComponent<RectTransform>();
  root_ = root;
  engine::MakeOverlayCanvas(node, 30, engine::OverlayScaling::Expanded({960, 540}));
  node.AddComponent<MainMenuWorkshopGraphic>()->Style = Surface::Backdrop;

  // The safe area object has to exist before the builders run, because BuildHome and BuildDialogs
  // attach their widgets to safe_.
  RectTransform* safe = Rect("Workshop Safe Area", root);
  safe_ = safe;
  back_ = Button("Back", "返回主菜单", safe, [this] { Back(); }, false);
  title_ = Label("Heading", "模组工坊", safe, 24, Paper);
  BuildHome();
  status_ = Label("Status", "", safe, 15, Muted);
  save_ = Button("Save Work", "保存草稿", safe, [this] { Save(false); }, false);
  finish_ = Button("Use Character", "加入游戏", safe, [this] { Save(true); }, true);
  BuildCreator();
  BuildWeaponCreator();
  BuildDialogs();
  // Set once all widgets exist. Layout, Update and Open return early until then, so none of them
  // can meet a half-built panel.
  initialized_ = true;
  node.SetActive(false);
}

void Panel_::BuildHome() {
  RectTransform* home = Rect("Library", safe_.Get());
  home_ = home;
  RectTransform* section = Panel("Create Mods Section", home, Surface::CreatorPanel);
  Face(section)->Accent = Hex(Gold);
  creationPanel_ = section;
  RectTransform* chip = Rect("Create Mods Chip", section);
  auto* chipImage = chip->Owner().AddComponent<engine::Image>();
  chipImage->SetColor(Hex(Gold));
  chipImage->SetRaycastTarget(false);
  creationChip_ = chip;
  creationEyebrow_ = Label("Create Mods Eyebrow", "CREATOR STUDIO", section, 10, Gold);
  creationHeading_ = Label("Creation Heading", "创建模组", section, 27, Paper);
  creationHint_ = Label("Create Mods Hint", "选择创作类型，让灵感成为作品。", section, 12, Muted);
  RectTransform* badge = Panel("Create Mods Count Badge", section, Surface::StatusPill);
  Face(badge)->Accent = Hex(Mint);
  Face(badge)->SetRaycastTarget(false);
  creationBadge_ = badge;
  creationBadgeText_ = Label("Create Mods Count", "4 种类型", badge, 11, Mint);
  creationBadgeText_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  Stretch(creationBadgeText_.Get()->GetRectTransform(), 1);

  const std::array<std::function<void()>, 4> actions = {[this] { BeginCreation(); }, [this] { BeginWeaponCreation(); },
                                                        [this] { BeginBuildingCreation(); },
                                                        [this] { BeginItemCreation(); }};
  // One pass makes one card, and i ties together the texts, the action, the icon and the place in
  // the layout grid.
  for (int i = 0; i < 4; ++i) {
    const CardInfo& card = Cards()[static_cast<size_t>(i)];
    engine::Button* b = Button("Creation Type " + std::to_string(i), "", section, actions[static_cast<size_t>(i)], false);
    // Turns off the colour tint that Button set up. The card's own surface graphic already answers
    // to hovering, selection and pressing.
    b->SetTransition(engine::SelectableTransition::None);
    RectTransform* r = b->Owner().GetComponent<RectTransform>();
    MainMenuWorkshopGraphic* face = Face(b);
    face->Style = Surface::CreationCard;
    face->Accent = Hex(card.accent);
    engine::Text* caption = b->Owner().Find("Label")->GetComponent<engine::Text>();
    caption->SetText(card.label);
    caption->SetColor(Hex(Paper));
    caption->SetAlignment(engine::TextAnchor::MiddleLeft);
    caption->SetFontSize(19);
    engine::Text* index = Label("Category Index", "0" + std::to_string(i + 1), r, 12, 0x647C86);
    index->SetAlignment(engine::TextAnchor::UpperRight);
    RectTransform* well = Panel("Category Icon Well", r, Surface::CreationWell);
    Face(well)->Accent = Hex(card.accent);
    // The decorations lie on top of the card, so they must not catch the pointer; otherwise a
    // click on the icon or the tag would not reach the button underneath.
    Face(well)->SetRaycastTarget(false);
    RectTransform* icon = Panel("Category Icon", r, Surface::CategoryIcon);
    Face(icon)->CategoryIndex = i;
    Face(icon)->Accent = Hex(card.accent);
    Face(icon)->SetRaycastTarget(false);
    engine::Text* hint = Label("Category Hint", card.hint, r, 11, Muted);
    RectTransform* tag = Panel("Category Status Tag", r, Surface::StatusPill);
    Face(tag)->Accent = Hex(card.accent);
    Face(tag)->SetRaycastTarget(false);
    engine::Text* state = Label("Category Status", "开始创作", tag, 11, card.accent);
    state->SetAlignment(engine::TextAnchor::MiddleCenter);
    Stretch(state->GetRectTransform(), 1);
    RectTransform* arrow = Panel("Category Arrow", r, Surface::ArrowBadge);
    Face(arrow)->SetRaycastTarget(false);
    // These lists grow together, once per card. LayoutHome runs over createButtons_ and uses the
    // same index in the others, so an entry missing from one of them would shift or overrun the
    // rest.
    createButtons_.emplace_back(b);
    categoryIcons_.emplace_back(icon);
    categoryWells_.emplace_back(well);
    categoryTags_.emplace_back(tag);
    categoryArrows_.emplace_back(arrow);
    categoryLabels_.emplace_back(caption);
    categoryHints_.emplace_back(hint);
    categoryStates_.emplace_back(state);
    categoryIndices_.emplace_back(index);
  }

  RectTransform* library = Panel("My Mods Section", home);
  libraryPanel_ = library;
  libraryTitle_ = Label("Library Heading", "我的作品", library, 24, Paper);
  libraryEmpty_ = Label("Library Empty", "尚无作品，选择创作类型开始。", library, 16, Muted);
  libraryEmpty_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  auto [viewport, content] = Scroll("Saved Works Scroll", library);
  libraryViewport_ = viewport;
  libraryContent_ = content;
  libraryScroll_ = viewport->Owner().GetComponent<engine::ScrollView>();
  // The empty notice moves into the scrolled content once that exists. LayoutHome then places it
  // in content coordinates, and it scrolls with the list.
  libraryEmpty_.Get()->GetRectTransform()->SetParent(content);
}

// Both dialogs are a dark layer over the safe area with a card on top, built once and switched on
// and off. The layers are created after the other pages and are also moved to the end of the
// sibling order when shown.
void Panel_::BuildDialogs() {
  auto dim = [this](const char* name) {
    RectTransform* layer = Rect(name, safe_.Get());
    layer->Owner().AddComponent<engine::Image>()->SetColor({0, 0, 0, 205 / 255.0f});
    return layer;
  };
  RectTransform* dialog = dim("Unsaved Work");
  dialog_ = dialog;
  RectTransform* card = Panel("Exit Choices", dialog);
  dialogCard_ = card;
  dialogText_ = Label("Exit Message", "", card, 21, Paper);
  dialogSave_ = Button("Save And Leave", "保存并返回", card, [this] {
    // A failed save keeps the dialog open with the draft intact, and Save puts a storage error
    // into the dialog's own text. CloseDialog runs before ShowLibrary because it refreshes the
    // editor, and ShowLibrary disposes of the draft the editor shows; the later call also decides
    // the final focus.
    if (Save(false)) {
      CloseDialog();
      ShowLibrary();
    }
  }, true);
  dialogDiscard_ = Button("Discard And Leave", "放弃修改", card, [this] {
    // Nothing is written to storage on this path: ShowLibrary drops the draft through
    // LeaveEditing, and the changes go with it.
    CloseDialog();
    ShowLibrary();
  }, false);
  dialogContinue_ = Button("Continue Editing", "继续编辑", card, [this] { CloseDialog(); }, false);
  dialog->Owner().SetActive(false);

  RectTransform* del = dim("Delete Work");
  deleteDialog_ = del;
  RectTransform* delCard = Panel("Delete Choices", del);
  deleteDialogCard_ = delCard;
  deleteDialogText_ = Label("Delete Message", "", delCard, 21, Paper);
  deleteCancel_ = Button("Cancel Delete", "取消", delCard, [this] { CloseDeleteDialog(); }, false);
  deleteConfirm_ = Button("Confirm Delete", "确认删除", delCard, [this] { ConfirmDelete(); }, true);
  del->Owner().SetActive(false);
}

// ---- the frame's flows ---------------------------------------------------------------------------

bool Panel_::IsOpen() const { return initialized_ && OwnerPtr() && Owner().ActiveSelf(); }

// The overlay is activated first, then filled. ShowLibrary already lays the page out, but Layout
// gives up while the root has no size, so the canvases are updated and the layout is run once more
// with settled sizes.
void Panel_::Open() {
  if (!initialized_) return;
  Owner().SetActive(true);
  Owner().SetAsLastSibling();
  ShowLibrary();
  engine::Canvas::ForceUpdateCanvases();
  Layout();
}

// Ends editing without asking; the question about unsaved changes belongs to Back. It also runs
// when nothing is being edited, so it has to cope with a missing draft and a missing name field.
void Panel_::LeaveEditing() {
  editing_ = false;
  // OnDisable and OnDestroy advance this counter as well, so a number noted before any of these
  // events no longer matches afterwards.
  ++requestGeneration_;
  ReleaseCreator();
  if (draft_) draft_->Dispose();
  draft_.reset();
  // The name field is attached to the safe area again, so it has the same parent each time editing
  // ends, wherever the editor had put it.
  if (engine::TextField* name = creatorName_.Get()) name->Owner().GetComponent<RectTransform>()->SetParent(safe_.Get());
}

// The one way back to the home page, used by Open, by Back, by the dialogs and after a deletion or
// exclusion. It brings the visible state back to a known start instead of relying on the caller to
// undo its own changes.
void Panel_::ShowLibrary() {
  LeaveEditing();
  Show(home_.Get(), true);
  Show(creator_.Get(), false);
  Show(creatorName_.Get(), false);
  Show(save_.Get(), false);
  Show(finish_.Get(), false);
  Show(dialog_.Get(), false);
  Show(deleteDialog_.Get(), false);
  pendingDelete_.reset();
  // Back locks these controls while the exit dialog is up. They are unlocked here too, so the home
  // page does not depend on CloseDialog having run.
  SetInteractable(back_.Get(), true);
  if (engine::CanvasGroup* g = creatorGroup_.Get()) g->interactable = true;
  SetInteractable(creatorName_.Get(), true);
  if (engine::Text* t = title_.Get()) {
    t->Owner().SetActive(true);
    t->SetText("模组工坊");
  }
  SetCaption(back_.Get(), "返回主菜单");
  ClearTiles();

  // Collects what Read reports and the works that fail to display below. A work that cannot be
  // shown is skipped, so one damaged item does not keep the others off the page.
  std::vector<std::string> issues;
  std::vector<VeduvezWorkshopEntry> entries = VeduvezWorkshopLibrary::Read(false, &issues);
  RectTransform* content = libraryContent_.Get();
  for (VeduvezWorkshopEntry& entry : entries) {
    const VeduvezWorkshopRecord& record = entry.Record;
    const std::string key = record.Key.value_or("");
    const bool single = VeduvezWorkshopLibrary::IsSingleImage(record);
    const bool weapon = VeduvezWorkshopLibrary::IsWeapon(record);
    // Stays empty when the entry has no picture of its own. Weapons and characters then get a null
    // picture and can still produce a thumbnail; a single-image work has nothing else to show and
    // is reported as an issue.
    std::optional<Picture> decoded;
    if (entry.Appearance) {
      auto r = single ? VeduvezWorkshopAppearance::DecodePart(*entry.Appearance)
                      : VeduvezWorkshopAppearance::Decode(*entry.Appearance);
      if (!r.Ok()) {
        issues.push_back("一份作品无法显示：" + r.Error);
        continue;
      }
      decoded = std::move(*r.Value);
    }
    Picture thumbnail;
    if (weapon) {
      // A weapon record without weapon data is drawn with the "pistol" template.
      auto art = VeduvezWorkshopWeapon::Artwork(record.Weapon ? record.Weapon->TemplateId : "pistol",
                                                decoded ? &*decoded : nullptr);
      if (!art.Ok()) {
        issues.push_back("一份作品无法显示：" + art.Error);
        continue;
      }
      thumbnail = std::move(*art.Value);
    } else if (single) {
      if (!decoded) {
        issues.push_back("一份作品无法显示：作品缺少图片。");
        continue;
      }
      thumbnail = std::move(*decoded);
    } else {
      thumbnail = VeduvezWorkshopAppearance::Portrait(decoded ? &*decoded : nullptr);
    }
    // Checked before the size is used: the texture and the width-to-height division further down
    // both rely on a valid picture.
    if (!thumbnail.Valid()) {
      issues.push_back("一份作品无法显示：图片为空。");
      continue;
    }
    auto texture = PixelLandscape::Texture(thumbnail.Pixels, thumbnail.Width, thumbnail.Height, "Workshop Thumbnail");
    std::string caption = record.Title.value_or("") + "\n" + (weapon ? "远程武器 · " : "") + TileState(entry);
    // The handler holds the key, not the entry: the entry is moved into tileEntries_ below, and
    // that list can reallocate or be rebuilt. The lookup happens at click time, and the first
    // entry with the key is taken.
    engine::Button* tile = Button("Saved Work " + key, caption, content, [this, key] {
      for (const VeduvezWorkshopEntry& e : tileEntries_)
        if (e.Record.Key.value_or("") == key) {
          const VeduvezWorkshopEntry copy = e;  // ShowLibrary may rebuild the list under us
          Begin(copy);
          return;
        }
    }, false);
    engine::Text* label = tile->Owner().Find("Label")->GetComponent<engine::Text>();
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    label->SetFontSize(17);
    RectTransform* thumb = Rect("Work Thumbnail", tile->Owner().GetComponent<RectTransform>());
    auto* image = thumb->Owner().AddComponent<engine::RawImage>();
    image->SetTexture(texture);
    image->SetRaycastTarget(false);
    engine::Button* del = Button("Delete Work " + key, "删除", content, [this, key] {
      for (const VeduvezWorkshopEntry& e : tileEntries_)
        if (e.Record.Key.value_or("") == key) {
          const VeduvezWorkshopEntry copy = e;
          AskDelete(copy);
          return;
        }
    }, false);
    del->Owner().Find("Label")->GetComponent<engine::Text>()->SetFontSize(15);
    engine::Button* exclude = nullptr;
    if (entry.GameEnabled) {
      exclude = Button("Exclude Work " + key, "不加入游戏", content, [this, key] {
        for (const VeduvezWorkshopEntry& e : tileEntries_)
          if (e.Record.Key.value_or("") == key) {
            // ExcludeFromGame rebuilds the page on success, which clears the list being walked
            // here. The copy keeps the entry alive through the call, and the return keeps the loop
            // from going on over a changed list.
            const VeduvezWorkshopEntry copy = e;
            ExcludeFromGame(copy);
            return;
          }
      }, false);
      exclude->Owner().Find("Label")->GetComponent<engine::Text>()->SetFontSize(12);
    }
    // The tile lists are extended together, after the last point where an entry can be skipped, so
    // one index fits them all. A work that is not in the game adds a null exclude button to keep
    // the count equal.
    tiles_.emplace_back(tile);
    deleteButtons_.emplace_back(del);
    excludeButtons_.emplace_back(exclude);
    tileImages_.emplace_back(image);
    tileAspects_.push_back(static_cast<float>(thumbnail.Width) / static_cast<float>(thumbnail.Height));
    tileLabels_.emplace_back(label);
    thumbnails_.push_back(std::move(texture));
    // The move comes last because `record` refers into this entry.
    tileEntries_.push_back(std::move(entry));
  }
  if (engine::Text* t = libraryTitle_.Get()) t->SetText("我的作品 · " + std::to_string(tiles_.size()));
  Show(libraryEmpty_.Get(), tiles_.empty());
  // The status line has room for one message, so the first issue stands for all of them.
  Say(issues.empty() ? kHomeStatus : issues.front());
  Layout();
  // Layout keeps the old scroll offset where it can, so the jump to the top has to follow it.
  if (RectTransform* c = libraryContent_.Get()) c->SetAnchoredPosition({0, 0});
  Focus(CreateButton(0));
}

void Panel_::ClearTiles() {
  auto destroy = [](auto& refs) {
    for (auto& r : refs)
      if (auto* c = r.Get()) {
        // Deactivating takes the widget off the page at once, whatever moment the destruction
        // itself happens. Null handles, such as those of missing exclude buttons, are passed over.
        c->Owner().SetActive(false);
        engine::Destroy(c->OwnerPtr());
      }
    refs.clear();
  };
  destroy(tiles_);
  destroy(deleteButtons_);
  destroy(excludeButtons_);
  for (auto& t : thumbnails_) engine::Release(t);
  thumbnails_.clear();
  // Images and captions are children of the tiles destroyed above, so dropping the handles is
  // enough.
  tileImages_.clear();
  tileAspects_.clear();
  tileLabels_.clear();
  tileEntries_.clear();
}

// Opens a stored work in the editor. If no draft can be made from it, the library stays as it is
// and the reason goes to the status line.
void Panel_::Begin(const VeduvezWorkshopEntry& entry) {
  if (Busy()) {
    Say(kBusy);
    return;
  }
  auto draft = VeduvezWorkshopDraft::Create(&entry, false, false, false);
  if (!draft.Ok()) {
    binding_ = false;
    Say("无法打开作品：" + draft.Error);
    return;
  }
  OpenCreator(*draft.Value);
}

// Returns true only when the draft has really been stored, which the exit dialog relies on before
// it leaves. A refusal names what is missing and moves the focus to the control that can supply
// it.
bool Panel_::Save(bool inGame) {
  if (!draft_ || Busy()) return false;
  engine::TextField* name = creatorName_.Get();
  // The title is trimmed with the library's own rule and comes from the field if there is one,
  // otherwise from the draft. A name made up of blanks counts as empty.
  const std::string title = VeduvezWorkshopLibrary::Trim(name ? name->GetText() : draft_->Title());
  if (title.empty()) {
    Say(std::string("请先填写") + draft_->NameLabel() + "。");
    if (name) {
      Focus(name);
      name->ActivateInputField();
    }
    return false;
  }
  if (draft_->RequiresImage() && !draft_->Sheet()) {
    Say(std::string("请先上传") + draft_->CategoryLabel() + "图片。");
    Focus(objectUpload_.Get());
    return false;
  }
  draft_->Rename(title, draft_->Notes());
  if (name) {
    // The flag is up while the code itself writes the trimmed title into the field, so that this
    // change can be told apart from typing.
    binding_ = true;
    name->SetText(title);
    binding_ = false;
  }
  const VeduvezWorkshopStatus saved = draft_->Save(inGame);
  if (!saved.Ok()) {
    Say("保存失败：" + saved.Error);
    // The exit dialog covers the page, so the error is repeated in its text, where the user is
    // looking.
    if (DialogShown())
      if (engine::Text* t = dialogText_.Get()) t->SetText("保存失败：" + saved.Error);
    return false;
  }
  RefreshCreator();
  if (inGame)
    Say(std::string("已加入本地游戏，下次进入游戏时可在") + draft_->CategoryLabel() + "列表选择。");
  else
    Say(std::string("作品已保存到我的作品，可继续编辑，或点击") +
        (draft_->HasGameVersion() ? "更新到游戏" : "加入游戏") + "后使用。");
  return true;
}

// Goes back by one level per call, taking the topmost first: a running request, the delete dialog,
// the exit dialog, the editor, then the overlay itself. With the exit dialog open, the first call
// closes the dialog and the next one asks again.
void Panel_::Back() {
  if (Busy()) {
    // Waiting for a dropped image can be called off from here; any other running request has to
    // finish first.
    if (DropWait()) VeduvezWorkshopFiles::CancelDropWait();
    else Say(kBusy);
    return;
  }
  if (DeleteDialogShown()) {
    CloseDeleteDialog();
    return;
  }
  if (DialogShown()) {
    CloseDialog();
    return;
  }
  if (editing_) {
    if (engine::TextField* name = creatorName_.Get()) name->DeactivateInputField();
    if (!draft_ || !draft_->Dirty()) {
      ShowLibrary();
      return;
    }
    if (engine::Text* t = dialogText_.Get()) t->SetText("作品还有未保存的修改，要保存后返回作品列表吗？");
    engine::TextField* name = creatorName_.Get();
    // Tests the same conditions as Save, a name that is not blank and an image where one is
    // required, so the save choice is offered when those checks would pass. The draft exists here,
    // because the test above returned without one.
    const bool named = !IsBlank(name ? name->GetText() : draft_->Title());
    SetInteractable(dialogSave_.Get(), named && (!draft_->RequiresImage() || draft_->Sheet()));
    // Locks what lies behind the dialog. Escape still works, since Update calls Back directly and
    // not through the button.
    if (engine::CanvasGroup* g = creatorGroup_.Get()) g->interactable = false;
    SetInteractable(name, false);
    SetInteractable(finish_.Get(), false);
    SetInteractable(save_.Get(), false);
    SetInteractable(back_.Get(), false);
    Show(dialog_.Get(), true);
    dialog_.Get()->SetAsLastSibling();
    Layout();
    // The focus starts on the choice that changes nothing, so a hasty confirm neither saves nor
    // discards.
    Focus(dialogContinue_.Get());
    return;
  }
  // The overlay is switched off before the callback, so IsOpen() already answers false when the
  // owner is told.
  Owner().SetActive(false);
  if (closed_) closed_();
}

void Panel_::CloseDialog() {
  Show(dialog_.Get(), false);
  if (engine::CanvasGroup* g = creatorGroup_.Get()) g->interactable = true;
  SetInteractable(creatorName_.Get(), true);
  SetInteractable(back_.Get(), true);
  RefreshCreator();
  Focus(back_.Get());
}

void Panel_::AskDelete(const VeduvezWorkshopEntry& entry) {
  if (Busy()) {
    Say(kBusy);
    return;
  }
  // Keeps a copy of the entry until the user decides. CloseDeleteDialog and ShowLibrary clear it,
  // so a confirmation without a pending work does nothing.
  pendingDelete_ = entry;
  std::string text = "确定删除“" + entry.Record.Title.value_or("") + "”吗？所有版本都会永久删除。";
  if (entry.HasGameVersion) text += "已加入游戏的作品也会移除。";
  if (engine::Text* t = deleteDialogText_.Get()) t->SetText(text);
  Show(deleteDialog_.Get(), true);
  deleteDialog_.Get()->SetAsLastSibling();
  Layout();
  Focus(deleteCancel_.Get());
}

void Panel_::ConfirmDelete() {
  if (!pendingDelete_) return;
  const VeduvezWorkshopStatus s = VeduvezWorkshopLibrary::Delete(pendingDelete_->Record.Key.value_or(""));
  // On failure the dialog stays open and the work stays pending, so the same button can be pressed
  // again.
  if (!s.Ok()) {
    if (engine::Text* t = deleteDialogText_.Get()) t->SetText("删除失败：" + s.Error);
    return;
  }
  CloseDeleteDialog();
  ShowLibrary();
  Say("作品已删除。");
}

void Panel_::CloseDeleteDialog() {
  pendingDelete_.reset();
  Show(deleteDialog_.Get(), false);
  Focus(back_.Get());
}

void Panel_::ExcludeFromGame(const VeduvezWorkshopEntry& entry) {
  if (Busy()) {
    Say(kBusy);
    return;
  }
  const VeduvezWorkshopStatus s = VeduvezWorkshopLibrary::ExcludeFromGame(entry.Record.Key.value_or(""));
  if (!s.Ok()) {
    Say("设置失败：" + s.Error);
    return;
  }
  ShowLibrary();
  Say("作品已设为不加入游戏，可继续编辑或重新加入。");
}

// ---- frame upkeep --------------------------------------------------------------------------------

void Panel_::Update() {
  if (!initialized_) return;
  // Reacts to the moment the busy state changes and not to each frame spent in it. The hint about
  // dropping a file follows the refresh, so it is the message that stays.
  if (Busy() != wasBusy_) {
    wasBusy_ = Busy();
    RefreshCreator();
    if (DropWait()) Say(kDropHint);
  }
  if (RectTransform* root = root_.Get()) {
    const engine::Rect safe = engine::UiScreen::SafeArea();
    const bool safeChanged = safe.x != lastSafeArea_.x || safe.y != lastSafeArea_.y ||
                             safe.width != lastSafeArea_.width || safe.height != lastSafeArea_.height;
    // Squared lengths are compared, so size changes below 0.00001 units count as none. Layout
    // stores both the size and the safe area, which ends the trigger after one run.
    if ((root->Size() - lastSize_).SqrLength() >= 1e-10f || safeChanged) Layout();
  }
  engine::EventSystem* events = engine::EventSystem::Current();
  engine::SceneObject* selected = events ? events->CurrentSelected() : nullptr;
  // The selection can be moved by keyboard or pad navigation as well as by this panel, so it is
  // watched here and scrolled into view when it changes.
  if (selected != lastSelection_.Get()) {
    lastSelection_ = selected;
    RevealSelection();
  }
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::Tab)) AdvanceFocus();
  // Escape first calls off a wait for a dropped image. Otherwise, if nothing is busy, it leaves
  // the name field and selects the upload button of the current editor; only the next press goes
  // back. During other requests it does nothing.
  if (Input::GetKeyDown(Key::Escape) && DropWait()) {
    VeduvezWorkshopFiles::CancelDropWait();
  } else if (Input::GetKeyDown(Key::Escape) && !Busy()) {
    engine::TextField* name = creatorName_.Get();
    if (editing_ && name && name->IsFocused()) {
      name->DeactivateInputField();
      if (draft_ && draft_->Weapon()) Focus(weaponUpload_.Get());
      else if (draft_ && draft_->SingleImage()) Focus(objectUpload_.Get());
      else Focus(partUpload_.Get());
    } else {
      Back();
    }
  }
}

void Panel_::OnDisable() {
  ++requestGeneration_;
  // The pointer id is forgotten here and on loss of window focus, because the matching release may
  // not arrive in either case.
  anchorPointerId_.reset();
}

void Panel_::OnApplicationFocus(bool focused) {
  if (!focused) anchorPointerId_.reset();
}

void Panel_::OnDestroy() {
  ++requestGeneration_;
  ReleaseCreator();
  if (draft_) draft_->Dispose();
  draft_.reset();
  defaultSheet_.reset();
  for (auto& t : thumbnails_) engine::Release(t);
  thumbnails_.clear();
}

// Moves the focus along a ring built afresh on each Tab press, in the order the controls are added
// below. Rebuilding it means that hidden, disabled or replaced controls need no bookkeeping.
void Panel_::AdvanceFocus() {
  std::vector<engine::Selectable*> ring;
  auto add = [&ring](engine::Component* c) {
    if (auto* s = dynamic_cast<engine::Selectable*>(c)) ring.push_back(s);
  };
  // While a dialog is up the ring holds just its buttons, so Tab cannot reach the page behind it.
  if (DeleteDialogShown()) {
    add(deleteCancel_.Get());
    add(deleteConfirm_.Get());
  } else if (DialogShown()) {
    add(dialogContinue_.Get());
    add(dialogDiscard_.Get());
    add(dialogSave_.Get());
  } else {
    add(back_.Get());
    if (editing_ && draft_) {
      add(creatorName_.Get());
      if (draft_->Weapon()) {
        add(weaponUpload_.Get());
        add(weaponReset_.Get());
        for (auto& b : weaponAnchorButtons_) add(b.Get());
        add(weaponSupportToggle_.Get());
        add(weaponAnchorReset_.Get());
        for (auto& b : weaponTemplates_) add(b.Get());
        for (auto& s : weaponSliders_) add(s.Get());
      } else if (draft_->SingleImage()) {
        add(objectUpload_.Get());
        add(sizeDown_.Get());
        add(sizeUp_.Get());
        if (draft_->Item()) {
          add(massDown_.Get());
          add(massUp_.Get());
        }
        add(breakable_.Get());
        for (auto& b : strengthButtons_) add(b.Get());
      } else {
        for (auto& b : partLabels_) add(b.Get());
        for (auto* b : {&partUpload_, &partSmaller_, &partLarger_, &partRotate_, &partMirror_, &partCopy_, &partReset_,
                        &partUndo_})
          add(b->Get());
      }
      add(save_.Get());
      add(finish_.Get());
    } else if (!editing_) {
      ring.erase(ring.begin());  // the home's ring is the cards and tiles
      for (auto& b : createButtons_) add(b.Get());
      for (size_t j = 0; j < tiles_.size(); ++j) {
        add(tiles_[j].Get());
        // May be null for a work that is not in the game; `add` leaves it out, because a cast of
        // null gives null.
        add(excludeButtons_[j].Get());
        add(deleteButtons_[j].Get());
      }
    }
  }
  std::erase_if(ring, [](engine::Selectable* s) { return !s->Owner().ActiveInHierarchy() || !s->IsInteractable(); });
  if (ring.empty()) return;
  engine::EventSystem* events = engine::EventSystem::Current();
  engine::SceneObject* selected = events ? events->CurrentSelected() : nullptr;
  const int n = static_cast<int>(ring.size());
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (ring[static_cast<size_t>(k)]->OwnerPtr() == selected) i = k;
  const bool back = engine::Input::GetKey(engine::Key::LeftShift) || engine::Input::GetKey(engine::Key::RightShift);
  // With 5 controls, Tab on the last (4) gives 0, and Shift+Tab on 0 gives (0 + 4) % 5 = 4. If the
  // selection is outside the ring, i is -1: forward gives 0, while backward needs its own case,
  // since the formula would give 3 and miss the last control.
  const int next = back ? (i < 0 ? n - 1 : (i + n - 1) % n) : (i + 1) % n;
  engine::Selectable* target = ring[static_cast<size_t>(next)];
  Focus(target);
  // Selecting a text field is followed by starting its input, so the user can type straight after
  // Tab.
  if (auto* field = dynamic_cast<engine::TextField*>(target)) field->ActivateInputField();
  RevealSelection();
}

// Picks the scroll area of the page in view. ActiveScrollContent must branch on the same
// conditions in the same order, or RevealSelection would pair one page's viewport with another's
// content.
RectTransform* Panel_::ActiveScrollViewport() const {
  if (!editing_ || !draft_) return libraryViewport_.Get();
  if (draft_->Weapon()) return weaponViewport_.Get();
  if (draft_->SingleImage()) return objectViewport_.Get();
  return partToolsViewport_.Get();
}

RectTransform* Panel_::ActiveScrollContent() const {
  if (!editing_ || !draft_) return libraryContent_.Get();
  if (draft_->Weapon()) return weaponContent_.Get();
  if (draft_->SingleImage()) return objectContent_.Get();
  return partToolsContent_.Get();
}

void Panel_::RevealSelection() {
  if (DialogShown() || DeleteDialogShown()) return;
  engine::EventSystem* events = engine::EventSystem::Current();
  engine::SceneObject* selected = events ? events->CurrentSelected() : nullptr;
  if (!selected) return;
  RectTransform* viewport = ActiveScrollViewport();
  RectTransform* content = ActiveScrollContent();
  auto* control = selected->GetComponent<RectTransform>();
  if (!viewport || !content || !control) return;
  // Only controls inside the scrolled content are followed. Selecting a fixed one such as Back
  // must not move the list.
  bool inside = false;
  for (engine::SceneObject* o = selected->Parent(); o; o = o->Parent())
    if (o == content->OwnerPtr()) inside = true;
  if (!inside) return;
  const engine::Rect bounds = engine::CalculateRelativeBounds(*viewport, *control);
  const engine::Rect view = viewport->GetRect();
  float shift = 0;
  // A larger content offset moves the content up. A control reaching down to -380 in a view that
  // ends at -300 gives a shift of 80 and rises into sight; one above the top gives a negative
  // shift. If it sticks out at both ends, its top edge decides.
  if (bounds.yMax() > view.yMax()) shift = view.yMax() - bounds.yMax();
  else if (bounds.yMin() < view.yMin()) shift = view.yMin() - bounds.yMin();
  const float limit = std::max(0.0f, content->Size().y - viewport->Size().y);
  content->SetAnchoredPosition({content->AnchoredPosition().x, std::clamp(content->AnchoredPosition().y + shift, 0.0f, limit)});
}

// ---- layout --------------------------------------------------------------------------------------

void Panel_::Layout() {
  if (!initialized_) return;
  RectTransform* root = root_.Get();
  RectTransform* safe = safe_.Get();
  // Written as "not greater than zero" so that a size that is not a number is refused too.
  // lastSize_ is left alone in that case.
  if (!root || !safe || !(root->Size().x > 0) || !(root->Size().y > 0)) return;
  lastSize_ = root->Size();
  const engine::Rect area = engine::UiScreen::SafeArea();
  lastSafeArea_ = area;
  const frontend_ui::SafeFit fit = frontend_ui::SafeAnchors(area, static_cast<float>(engine::UiScreen::Width()),
                                                            static_cast<float>(engine::UiScreen::Height()));
  safe->SetAnchors(fit.anchorMin, fit.anchorMax);
  safe->SetOffsetMin({0, 0});
  safe->SetOffsetMax({0, 0});
  // Computed from the anchors, so it does not depend on the safe rectangle having been updated
  // yet. A root 960 wide with anchors 0.05 and 0.95 gives 864.
  const float W = root->Size().x * (fit.anchorMax.x - fit.anchorMin.x);
  const float H = root->Size().y * (fit.anchorMax.y - fit.anchorMin.y);
  const bool weapon = editing_ && draft_ && draft_->Weapon();
  Place(back_, 12, 10, 128, 48);
  // The title starts at 156. With Save and Finish in the top row it ends at W - 280, which is 12
  // before Save; otherwise it runs on to W - 24.
  Place(title_, 156, 10, editing_ && !weapon ? W - 436 : W - 180, 48);
  if (weapon) {
    Place(save_, W - 280, H - 90, 128, 48);
    Place(finish_, W - 140, H - 90, 128, 48);
  } else {
    Place(save_, W - 268, 10, 120, 48);
    Place(finish_, W - 140, 10, 128, 48);
  }
  // The work area begins at 68. Normally it ends at H - 40, just above the status line at H - 32;
  // for weapons it ends at H - 102, which leaves room for the buttons at H - 90.
  const float workHeight = H - (weapon ? 170 : 108);
  Place(home_, 12, 68, W - 24, workHeight);
  Place(creator_, 12, 68, W - 24, workHeight);
  LayoutHome(W - 24, H - 108);
  if (editing_) LayoutCreator(W - 24, workHeight);
  Place(status_, 16, H - 32, W - 32, 26);
  LayoutDialogs(W, H);
}

void Panel_::LayoutHome(float w, float h) {
  const float c = 0.54f * w;
  Place(creationPanel_, 0, 0, c, h);
  Place(creationChip_, 20, 21, 4, 4);
  Place(creationEyebrow_, 32, 14, 180, 18);
  Place(creationBadge_, c - 102, 14, 82, 24);
  Place(creationHeading_, 20, 39, c - 40, 36);
  Place(creationHint_, 20, 77, c - 40, 20);
  // The width leaves 20 at each side and 12 between the columns. The height leaves 104 for the
  // heading, 12 between the rows and 16 below: h = 432 gives cards 150 high, with the second row
  // from 266 to 416.
  const float k = (c - 52) / 2, m = (h - 132) / 2;
  for (size_t i = 0; i < createButtons_.size(); ++i) {
    // Cards fill the grid row by row: index 3 goes to column 1, row 1.
    Place(createButtons_[i], 20 + (k + 12) * static_cast<float>(i % 2), 104 + (m + 12) * static_cast<float>(i / 2), k, m);
    Place(categoryWells_[i], 12, 12, 44, 44);
    Place(categoryIcons_[i], 15, 15, 38, 38);
    if (engine::Button* b = createButtons_[i].Get())
      if (engine::SceneObject* l = b->Owner().Find("Label")) Place(l->GetComponent<RectTransform>(), 66, 14, k - 78, 28);
    Place(categoryHints_[i], 12, 64, k - 24, 22);
    if (engine::Text* hint = categoryHints_[i].Get()) hint->SetFontSize(12);
    Show(categoryIndices_[i].Get(), false);
    Place(categoryTags_[i], 12, m - 36, 80, 24);
    Place(categoryArrows_[i], k - 42, m - 40, 30, 30);
  }
  const float l = w - c - 16, v = l - 24;
  Place(libraryPanel_, c + 16, 0, l, h);
  Place(libraryTitle_, 20, 16, l - 40, 36);
  Place(libraryViewport_, 12, 66, v, h - 78);
  Place(libraryEmpty_, 16, 52, l - 56, 80);
  for (size_t j = 0; j < tiles_.size(); ++j) {
    const float y = 100.0f * static_cast<float>(j);
    Place(tiles_[j], 0, y, v - 84, 90);
    const float a = tileAspects_[j];
    // Fits the picture into a 72 by 72 box without distorting it. An aspect of 2 gives 72 by 36
    // and an aspect of 0.5 gives 36 by 72; the next line centres it within the box.
    const float t = std::min(72.0f, 72 * a), u = std::min(72.0f, 72 / a);
    if (engine::RawImage* img = tileImages_[j].Get()) Place(img->GetRectTransform(), (72 - t) / 2 + 18, (72 - u) / 2 + 9, t, u);
    // The picture's right edge is at (t + 72) / 2 + 18, so the caption starts 10 after it, and a
    // narrow picture leaves it more room.
    const float x = (t + 72) / 2 + 28;
    Place(tileLabels_[j], x, 12, v - 92 - x, 66);
    // With an exclude button the two are stacked beside the tile; a lone delete button is taller
    // and centred on the tile's height of 90.
    if (excludeButtons_[j].Get()) {
      Place(excludeButtons_[j], v - 88, y + 6, 80, 36);
      Place(deleteButtons_[j], v - 88, y + 50, 80, 34);
    } else {
      Place(deleteButtons_[j], v - 76, y + 20, 68, 50);
    }
  }
  // At least as tall as the viewport, so a short or empty list has no scroll range. Each work
  // takes 100, of which 90 is the tile and 10 the gap.
  ContentSize(libraryContent_.Get(), v, std::max(h - 78, 100.0f * static_cast<float>(tiles_.size())));
}

void Panel_::LayoutDialogs(float W, float H) {
  Place(dialog_, 0, 0, W, H);
  Place(deleteDialog_, 0, 0, W, H);
  // The card is 620 wide at most and keeps 28 free on each side of a narrow screen.
  const float C = std::min(620.0f, W - 56);
  for (auto* card : {&dialogCard_, &deleteDialogCard_}) Place(*card, (W - C) / 2, (H - 200) / 2, C, 200);
  Place(dialogText_, 24, 24, C - 48, 76);
  Place(deleteDialogText_, 24, 24, C - 48, 76);
  // Three equal buttons with margins of 24 and gaps of 8: 24 + 8 + 8 + 24 = 64.
  const float B = (C - 64) / 3;
  Place(dialogContinue_, 24, 124, B, 52);
  Place(dialogDiscard_, B + 32, 124, B, 52);
  Place(dialogSave_, 2 * B + 40, 124, B, 52);
  // Two equal buttons with margins and a gap of 24 each. A card of 620 gives 274 per button; the
  // second starts at 322 and ends at 596, 24 before the edge.
  const float D = (C - 72) / 2;
  Place(deleteCancel_, 24, 124, D, 52);
  Place(deleteConfirm_, D + 48, 124, D, 52);
}
