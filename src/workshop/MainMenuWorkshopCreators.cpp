// The person, building and item creators of the workshop overlay.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "frontend/FrontEndUi.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/VeduvezWorkshopLibrary.h"

using engine::RectTransform;
using engine::Vec2;
using frontend_ui::Hex;
using Surface = MainMenuWorkshopGraphic::Surface;
using Panel_ = MainMenuWorkshopPanel;
using App = VeduvezWorkshopAppearance;

namespace {
constexpr const char* kBusy = "请先完成当前图片选择。";

std::string OneDecimal(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(v));
  return buffer;
}

// Counts UTF-16 units instead of name.size(), which counts bytes: in UTF-8 the name 人物 takes six
// bytes but two units, so the counter starts with 2.
std::string Counter(const std::string& name) {
  return std::to_string(VeduvezWorkshopLibrary::Utf16Length(name)) + "/" + std::to_string(VeduvezWorkshopLibrary::TitleLimit);
}
}  // namespace

// Note that the action comes before the parent here, unlike in Button. The text size is applied to
// the child named "Label" and is skipped when there is none.
engine::Button* Panel_::CreatorAction(const std::string& name, const std::string& caption, std::function<void()> action,
                                      bool primary, RectTransform* parent, int textSize) {
  engine::Button* b = Button(name, caption, parent, std::move(action), primary);
  if (engine::SceneObject* l = b->Owner().Find("Label")) l->GetComponent<engine::Text>()->SetFontSize(textSize);
  return b;
}

// Finds a tool by its object name among the eight part buttons and gives null for any other name,
// or while the buttons are not built.
engine::Button* Panel_::PartAction(const std::string& name) const {
  for (auto* b : {&partUpload_, &partSmaller_, &partLarger_, &partRotate_, &partMirror_, &partCopy_, &partReset_,
                  &partUndo_})
    if (b->Get() && b->Get()->Owner().Name() == name) return b->Get();
  return nullptr;
}

// ---- building ------------------------------------------------------------------------------------

void Panel_::BuildCreator() {
  // Builds the person and object stages once, with empty or provisional texts. Nothing here
  // depends on a draft: OpenCreator later shows the panels that suit it, the refresh methods fill
  // in captions and states, and the layout methods give positions and sizes.
  RectTransform* creator = Rect("Character Assembly", safe_.Get());
  creator_ = creator;
  creatorGroup_ = creator->Owner().AddComponent<engine::CanvasGroup>();

  // A single name field serves all kinds of draft. It starts under the safe area and is moved by
  // OpenCreator and PlaceName into the panel in use, so its text and listener exist only once.
  engine::TextField* name = Field("Character Name", "人物名称", safe_.Get(), false);
  name->SetCharacterLimit(VeduvezWorkshopLibrary::TitleLimit);
  name->OnValueChanged().AddListener([this](const std::string&) { CreatorIdentityChanged(); });
  creatorName_ = name;

  RectTransform* stage = Panel("Body Assembly Stage", creator, Surface::AssemblyStage);
  personStage_ = stage;
  personHeading_ = Label("Stage Heading", "点击身体部位，上传对应图片", stage, 20, Paper);
  stageHint_ = Label("Stage Hint", "左右以画面为准 · 未上传的部位使用默认外观", stage, 13, Muted);
  for (int i = 0; i < PieceCount; ++i) {
    // The lines are created before the body and the labels, so as earlier siblings they are drawn
    // beneath both; they also ignore presses.
    RectTransform* line = Rect("Part Connection " + std::to_string(i), stage);
    line->Owner().AddComponent<engine::Image>()->SetRaycastTarget(false);
    connections_[static_cast<size_t>(i)] = line;
  }
  RectTransform* body = Rect("Assembled Body", stage);
  body_ = body;
  for (int i = 0; i < PieceCount; ++i) {
    RectTransform* r = Rect("Body Part " + std::to_string(i), body);
    // A fully transparent image is the press area of the piece. The visible artwork is a child
    // that ignores raycasts, so a press is taken by the button whatever the picture looks like.
    auto* hit = r->Owner().AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    auto* b = r->Owner().AddComponent<engine::Button>();
    b->SetTargetGraphic(hit);
    b->SetTransition(engine::SelectableTransition::None);
    // Key navigation leaves the body pieces out; the labels built further down select the same
    // parts.
    b->SetNavigationMode(engine::NavigationMode::None);
    b->OnClick().AddListener([this, i] { SelectPart(i); });
    RectTransform* art = Rect("Part Artwork", r);
    Stretch(art, 0);
    auto* image = art->Owner().AddComponent<engine::RawImage>();
    image->SetRaycastTarget(false);
    bodyButtons_[static_cast<size_t>(i)] = b;
    bodyImages_[static_cast<size_t>(i)] = image;
  }
  // Restacked in the person's draw order, so a press on overlapping pieces lands on the one in front.
  std::array<int, PieceCount> order{};
  for (int i = 0; i < PieceCount; ++i) order[static_cast<size_t>(i)] = i;
  const auto& pieces = App::Basis()->Pieces;
  // Ascending order matters because each SetAsLastSibling below puts its piece in front of the
  // earlier ones, leaving the highest Order on top. The stable sort keeps index order among
  // equals: Orders 5, 1, 5 give the sequence 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&pieces](int a, int b) {
    return pieces[static_cast<size_t>(a)].Order < pieces[static_cast<size_t>(b)].Order;
  });
  for (int i : order) bodyButtons_[static_cast<size_t>(i)].Get()->Owner().SetAsLastSibling();
  // Created after the restacking, so the outline lies over the pieces, and its edges let presses
  // through to them.
  RectTransform* outline = Rect("Selected Part Outline", body);
  outline_ = outline;
  for (int k = 0; k < 4; ++k) {
    RectTransform* edge = Rect("Selection Edge " + std::to_string(k), outline);
    auto* img = edge->Owner().AddComponent<engine::Image>();
    img->SetColor(Hex(Gold));
    img->SetRaycastTarget(false);
    outlineEdges_[static_cast<size_t>(k)] = edge;
  }
  for (int i = 0; i < PieceCount; ++i) {
    engine::Button* b = Button("Choose Body Part " + std::to_string(i), PartNames()[static_cast<size_t>(i)], stage,
                               [this, i] { SelectPart(i); }, false);
    b->SetTransition(engine::SelectableTransition::None);
    Face(b)->Style = Surface::CreationCard;
    engine::Text* t = b->Owner().Find("Label")->GetComponent<engine::Text>();
    t->SetFontSize(16);
    partLabels_[static_cast<size_t>(i)] = b;
    partLabelTexts_[static_cast<size_t>(i)] = t;
  }

  RectTransform* tools = Panel("Selected Part Tools", creator, Surface::CreatorPanel);
  personTools_ = tools;
  RectTransform* identity = Rect("Character Identity", tools);
  personIdentity_ = identity;
  personNameLabel_ = Label("Name Label", "人物名称 · 必填", identity, 17, Paper);
  personCounter_ = Label("Name Counter", "0/48", identity, 12, Muted);
  personCounter_.Get()->SetAlignment(engine::TextAnchor::UpperRight);
  personHelp_ = Label("Name Help", "保存到我的作品；加入游戏后在人物列表显示。", identity, 12, Muted);
  auto [viewport, content] = Scroll("Part Tools Scroll", tools);
  partToolsViewport_ = viewport;
  partToolsContent_ = content;
  partHeading_ = Label("Part Heading", "", content, 24, Paper);
  partState_ = Label("Part State", "", content, 13, Mint);
  partState_.Get()->SetAlignment(engine::TextAnchor::UpperRight);
  RectTransform* well = Panel("Selected Part Preview", content, Surface::TransparencyGrid);
  Face(well)->SetRaycastTarget(false);
  partPreviewWell_ = well;
  RectTransform* preview = Rect("Selected Part Image", well);
  partPreview_ = preview->Owner().AddComponent<engine::RawImage>();
  partPreview_.Get()->SetRaycastTarget(false);
  // The caption stays empty here because it names the selected part and whether it is replaced;
  // RefreshPersonCreator writes it.
  partUpload_ = CreatorAction("Upload Part", "", [this] { ChoosePartImage(); }, true, content, 17);
  uploadHint_ = Label("Upload Hint", "透明 PNG 效果更好，图片会自动适配部位。", content, 14, Muted);
  adjustLabel_ = Label("Adjust Label", "调整图片", content, 15, Paper);
  // The four adjusting buttons share AdjustPart: the first argument is a change of scale, the two
  // flags ask for a quarter turn and a flip. A zero or false leaves that property as it is.
  partSmaller_ = CreatorAction("Smaller Part", "－ 缩小", [this] { AdjustPart(-0.1f, false, false); }, false, content, 17);
  partLarger_ = CreatorAction("Larger Part", "＋ 放大", [this] { AdjustPart(0.1f, false, false); }, false, content, 17);
  partRotate_ = CreatorAction("Rotate Part", "旋转 90°", [this] { AdjustPart(0, true, false); }, false, content, 17);
  partMirror_ = CreatorAction("Mirror Part", "水平镜像", [this] { AdjustPart(0, false, true); }, false, content, 17);
  partCopy_ = CreatorAction("Copy Paired Part", "复制到另一侧", [this] { CopyPairedPart(); }, false, content, 17);
  partReset_ = CreatorAction("Reset Part", "恢复此部位", [this] { ResetPart(); }, false, content, 17);
  partUndo_ = CreatorAction("Undo Part Change", "撤销上一步", [this] { UndoPartChange(); }, false, content, 17);

  RectTransform* objectStage = Panel("Object Assembly", creator, Surface::AssemblyStage);
  objectStage_ = objectStage;
  objectHeading_ = Label("Object Heading", "材料预览", objectStage, 20, Paper);
  RectTransform* objectWell = Panel("Object Preview Well", objectStage, Surface::TransparencyGrid);
  Face(objectWell)->SetRaycastTarget(false);
  objectWell_ = objectWell;
  RectTransform* art = Rect("Object Artwork", objectWell);
  objectImage_ = art->Owner().AddComponent<engine::RawImage>();
  objectImage_.Get()->SetRaycastTarget(false);
  objectEmpty_ = Label("Object Empty", "上传图片，预览你的建筑材料\n建议使用透明背景 PNG", objectWell, 17, Muted);
  objectEmpty_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  Stretch(objectEmpty_.Get()->GetRectTransform(), 16);
  objectHint_ = Label("Object Hint", "", objectStage, 13, Muted);
  objectHint_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  objectUpload_ = CreatorAction("Upload Object", "上传图片", [this] { ChooseObjectImage(); }, true, objectStage, 17);

  RectTransform* settings = Panel("Object Settings", objectStage, Surface::CreatorPanel);
  Face(settings)->Accent = Hex(Gold);
  Face(settings)->SetRaycastTarget(false);
  objectSettings_ = settings;
  auto [oview, ocontent] = Scroll("Object Settings Scroll", settings);
  objectViewport_ = oview;
  objectContent_ = ocontent;
  objectNameLabel_ = Label("Name Label", "材料名称 · 必填", ocontent, 17, Paper);
  objectCounter_ = Label("Name Counter", "0/48", ocontent, 12, Muted);
  objectCounter_.Get()->SetAlignment(engine::TextAnchor::UpperRight);
  objectHelp_ = Label("Name Help", "保存到我的作品；加入游戏后在建筑列表显示。", ocontent, 12, Muted);
  sizeLabel_ = Label("Size Label", "建筑大小 · 最长边", ocontent, 16, Paper);
  sizeValue_ = Label("Size Value", "", ocontent, 17, Paper);
  sizeValue_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  sizeDown_ = Button("Decrease Object Size", "－", ocontent, [this] { AdjustObjectSize(-0.5f); }, false);
  sizeUp_ = Button("Increase Object Size", "＋", ocontent, [this] { AdjustObjectSize(0.5f); }, false);
  RectTransform* mass = Rect("Item Mass Settings", ocontent);
  massGroup_ = mass;
  massLabel_ = Label("Mass Label", "物品质量 · 影响惯性与碰撞", mass, 16, Paper);
  massValue_ = Label("Mass Value", "", mass, 17, Paper);
  massValue_.Get()->SetAlignment(engine::TextAnchor::MiddleCenter);
  massDown_ = Button("Decrease Item Mass", "－", mass, [this] { AdjustItemMass(-0.5f); }, false);
  massUp_ = Button("Increase Item Mass", "＋", mass, [this] { AdjustItemMass(0.5f); }, false);
  RectTransform* toggleRect = Rect("Object Breakable", ocontent);
  // The transparent image makes the whole row pressable, words included, while the toggle's own
  // graphics are just the small box and its mark.
  auto* hit = toggleRect->Owner().AddComponent<engine::Image>();
  hit->SetColor({1, 1, 1, 0});
  auto* toggle = toggleRect->Owner().AddComponent<engine::Toggle>();
  RectTransform* box = Rect("Checkbox", toggleRect);
  auto* boxImage = box->Owner().AddComponent<engine::Image>();
  boxImage->SetColor(Hex(Muted));
  RectTransform* mark = Rect("Checkmark", box);
  auto* markImage = mark->Owner().AddComponent<engine::Image>();
  markImage->SetColor(Hex(Mint));
  markImage->SetRaycastTarget(false);
  engine::Text* toggleText = Label("Label", "可击碎", toggleRect, 17, Paper);
  toggleText->SetAlignment(engine::TextAnchor::MiddleLeft);
  toggle->SetTargetGraphic(boxImage);
  toggle->SetCheckGraphic(markImage);
  toggle->toggleTransition = engine::ToggleTransition::None;
  // Also reached when code sets the toggle, which is why the refresh raises binding_ around
  // SetIsOn.
  toggle->OnValueChanged().AddListener([this](bool on) { SetBreakable(on); });
  breakable_ = toggle;
  strengthLabel_ = Label("Strength Label", "破坏强度", ocontent, 16, Paper);
  const char* grades[3] = {"易碎", "普通", "坚固"};
  // k is the strength stored in the draft, 1 to 3, and zero is kept for unbreakable objects; the
  // button array is therefore indexed with k - 1.
  for (int k = 1; k <= 3; ++k) {
    engine::Button* b = Button("Object Strength " + std::to_string(k), grades[k - 1], ocontent,
                               [this, k] { ChooseStrength(k); }, false);
    Face(b)->Style = Surface::CreationCard;
    b->Owner().Find("Label")->GetComponent<engine::Text>()->SetFontSize(16);
    strengthButtons_[static_cast<size_t>(k - 1)] = b;
  }

  // All panels start hidden, so nothing of the creator is seen until OpenCreator chooses among
  // them.
  Show(objectStage, false);
  Show(stage, false);
  Show(tools, false);
  Show(name, false);
}

// ---- opening -------------------------------------------------------------------------------------

void Panel_::BeginNew(bool building, bool item, bool weapon, const char* failure) {
  // A pending picture choice belongs to the draft now open, so no new draft may replace it until
  // that choice has ended.
  if (Busy()) {
    Say(kBusy);
    return;
  }
  auto draft = VeduvezWorkshopDraft::Create(nullptr, building, item, weapon);
  if (!draft.Ok()) {
    binding_ = false;
    Say(failure + draft.Error);
    return;
  }
  OpenCreator(*draft.Value);
}

// At most one flag is set in these four calls; with none set the draft is a person.
void Panel_::BeginCreation() { BeginNew(false, false, false, "无法创建人物："); }
void Panel_::BeginBuildingCreation() { BeginNew(true, false, false, "无法创建建筑："); }
void Panel_::BeginItemCreation() { BeginNew(false, true, false, "无法创建物品："); }
void Panel_::BeginWeaponCreation() { BeginNew(false, false, true, "无法创建武器："); }

void Panel_::PlaceName(RectTransform* parent, float x, float y, float width, float height) {
  engine::TextField* name = creatorName_.Get();
  if (!name || !parent) return;
  RectTransform* r = name->Owner().GetComponent<RectTransform>();
  // Reparents only on a real change, since the layout methods call this on each pass and the field
  // usually sits in the right panel already.
  if (r->ParentRect() != parent) r->SetParent(parent);
  Place(r, x, y, width, height);
}

// Makes the given draft the edited one. The order counts: old requests are made void and old
// pictures released before the draft is swapped, then the panels are bound to the new draft, and
// only then is everything refreshed and focused. A null draft leaves the present one untouched.
void Panel_::OpenCreator(std::shared_ptr<VeduvezWorkshopDraft> next) {
  if (!next) return;
  const bool person = !next->SingleImage();
  // The default figure is made for the first person draft and then kept; ReleaseCreator does not
  // drop it, so later drafts reuse it. Single-image kinds have no default picture.
  if (person && !defaultSheet_) defaultSheet_ = std::make_shared<const Picture>(App::Template());
  // File choices remember this number. Raising it makes an answer that arrives late for the former
  // draft fall on deaf ears instead of landing in the new one.
  ++requestGeneration_;
  ReleaseCreator();
  if (draft_) draft_->Dispose();
  draft_ = std::move(next);
  editing_ = true;
  selectedPart_ = 0;
  VeduvezWorkshopDraft& d = *draft_;
  engine::TextField* name = creatorName_.Get();
  if (name) {
    // SetText can raise the value-changed event; the flag keeps CreatorIdentityChanged from
    // renaming the draft and refreshing while the panels are only half set up.
    binding_ = true;
    name->SetText(d.Title());
    binding_ = false;
    // Weapon is asked before SingleImage, as in the focus choice, RefreshCreator and
    // LayoutCreator. A draft that answers yes to both must end up in the weapon panel.
    name->Owner().GetComponent<RectTransform>()->SetParent(d.Weapon() ? weaponContent_.Get()
                                        : d.SingleImage() ? objectContent_.Get()
                                                          : personIdentity_.Get());
    if (auto* hint = dynamic_cast<engine::Text*>(name->Placeholder())) {
      hint->SetText(std::string("请输入") + d.NameLabel());
      hint->SetFontSize(16);
    }
    if (engine::Text* value = name->TextComponent()) value->SetFontSize(18);
  }
  // The grade that ticking "breakable" brings back. An unbreakable draft has strength 0 and no
  // grade to recall, so the middle one, 2, is taken.
  lastObjectStrength_ = d.ObjectStrength() < 1 ? 2 : d.ObjectStrength();

  Show(personStage_.Get(), person);
  Show(personTools_.Get(), person);
  // Buildings and items share one stage; the mass group inside it is shown just for items.
  Show(objectStage_.Get(), d.Building() || d.Item());
  Show(massGroup_.Get(), d.Item());
  Show(weaponStage_.Get(), d.Weapon());
  Show(weaponSettings_.Get(), d.Weapon());

  const std::string category = d.CategoryLabel();
  if (engine::Text* t = objectHeading_.Get()) t->SetText(d.Item() ? "物品预览" : "材料预览");
  if (engine::Text* t = objectEmpty_.Get())
    t->SetText(std::string("上传图片，预览你的") + (d.Item() ? "物品" : "建筑材料") + "\n建议使用透明背景 PNG");
  for (auto* label : {&personNameLabel_, &objectNameLabel_, &weaponNameLabel_})
    if (engine::Text* t = label->Get()) t->SetText(std::string(d.NameLabel()) + " · 必填");
  for (auto* help : {&personHelp_, &objectHelp_})
    if (engine::Text* t = help->Get()) t->SetText("保存到我的作品；加入游戏后在" + category + "列表显示。");
  if (engine::Text* t = sizeLabel_.Get()) t->SetText(category + "大小 · 最长边");

  Show(home_.Get(), false);
  Show(creator_.Get(), true);
  Show(name, true);
  if (engine::Text* t = title_.Get()) {
    t->Owner().SetActive(true);
    t->SetText(d.Weapon() ? "远程武器创作" : d.Building() ? "建筑材料" : d.Item() ? "物品创作" : "人物创作");
  }
  Show(save_.Get(), true);
  Show(finish_.Get(), true);
  if (engine::CanvasGroup* g = creatorGroup_.Get()) g->interactable = true;
  SetCaption(back_.Get(), "返回作品");
  // Each tool panel starts at its top, not where the previous draft was scrolled to.
  for (auto* content : {&partToolsContent_, &objectContent_, &weaponContent_})
    if (RectTransform* c = content->Get()) c->SetAnchoredPosition({0, 0});

  // Runs before the focus is given, so that the button receiving it already has the enabled state
  // and caption of this draft.
  RefreshCreator();
  Focus(d.Weapon() ? static_cast<engine::Selectable*>(weaponUpload_.Get())
        : d.SingleImage() ? static_cast<engine::Selectable*>(objectUpload_.Get())
                          : static_cast<engine::Selectable*>(partLabels_[0].Get()));
  if (d.Weapon()) Say("选择模板并填写武器名称，即可保存或加入游戏；也可上传自定义图片。");
  else if (d.SingleImage()) Say(std::string("上传图片并填写") + d.NameLabel() + "，即可保存或加入游戏。");
  else Say("填写人物名称后即可保存；点击身体部位可替换图片。");
}

// ---- refreshing ----------------------------------------------------------------------------------

bool Panel_::CreatorEnabled() const { return !Busy() && !DialogShown(); }

// The pointer is borrowed from the draft or from defaultSheet_ and stays good only while that
// owner keeps the same picture. It is null when neither has one.
const Panel_::Picture* Panel_::ShownSheet() const {
  if (draft_ && draft_->Sheet()) return draft_->Sheet().get();
  return defaultSheet_.get();
}

// Redraws the controls from the draft, so operations change the draft first and then call this.
// Layout comes last because positions depend on what was just refreshed, such as the picture's
// proportions or whether the part has a twin. Weapons leave early for a refresh of their own.
void Panel_::RefreshCreator() {
  if (!editing_ || !draft_) return;
  if (draft_->Weapon()) {
    RefreshWeaponCreator();
    return;
  }
  const bool enabled = CreatorEnabled();
  if (draft_->SingleImage()) RefreshObjectCreator(enabled);
  else RefreshPersonCreator(enabled);
  Layout();
}

void Panel_::RefreshObjectCreator(bool enabled) {
  VeduvezWorkshopDraft& d = *draft_;
  const PicturePtr& picture = d.Sheet();
  ShowPicture(objectImage_.Get(), shownObject_, picture, "Workshop Object Preview");
  Show(objectImage_.Get(), picture != nullptr);
  Show(objectEmpty_.Get(), picture == nullptr);
  if (engine::Text* t = objectHint_.Get())
    t->SetText(picture ? std::to_string(picture->Width) + " × " + std::to_string(picture->Height) + " 像素 · 按原比例显示"
                       : "PNG 图片 · 最大 8 MB");
  SetCaption(objectUpload_.Get(), Busy() ? "正在选择图片…"
                                         : std::string(picture ? "更换" : "上传") + d.CategoryLabel() + "图片");
  engine::TextField* name = creatorName_.Get();
  // Reads the field, not the draft, so the counter and the save buttons agree with what is on
  // screen; the title is used only if the field is gone.
  const std::string text = name ? name->GetText() : d.Title();
  SetInteractable(name, enabled);
  // The way back also stays open during DropWait(), when the other controls are off.
  SetInteractable(back_.Get(), enabled || DropWait());
  SetInteractable(objectUpload_.Get(), enabled);
  if (engine::Text* t = objectCounter_.Get()) t->SetText(Counter(text));
  if (engine::Text* t = sizeValue_.Get()) t->SetText(OneDecimal(d.ObjectSize()) + " 单位");
  // The buttons go dark at the ends of the range 0.5 to 8. With steps of 0.5, a size of 7.5 still
  // permits one step up and 8 none.
  SetInteractable(sizeDown_.Get(), enabled && d.ObjectSize() > 0.5f);
  SetInteractable(sizeUp_.Get(), enabled && d.ObjectSize() < 8);
  if (engine::Text* t = massValue_.Get()) t->SetText(OneDecimal(d.ItemMass()) + " kg");
  // Mass follows the same pattern from 0.5 to 20, with the extra demand that the draft is an item.
  SetInteractable(massDown_.Get(), enabled && d.Item() && d.ItemMass() > 0.5f);
  SetInteractable(massUp_.Get(), enabled && d.Item() && d.ItemMass() < 20);
  if (engine::Toggle* toggle = breakable_.Get()) {
    // Without the flag, setting the toggle could call SetBreakable, which changes the strength and
    // enters RefreshCreator again from inside this refresh.
    binding_ = true;
    toggle->SetIsOn(d.ObjectStrength() > 0);
    binding_ = false;
    toggle->SetInteractable(enabled);
  }
  if (engine::Text* t = strengthLabel_.Get()) {
    const bool breakable = d.ObjectStrength() >= 1;
    t->SetText(breakable ? "破坏强度" : "破坏强度 · 当前不可击碎");
    t->SetColor(Hex(breakable ? Paper : Muted));
  }
  for (int k = 1; k <= 3; ++k) {
    engine::Button* b = strengthButtons_[static_cast<size_t>(k - 1)].Get();
    // Grades can be picked only while the object is breakable. At strength 0 no k matches, so none
    // of the three looks chosen either.
    SetInteractable(b, enabled && d.ObjectStrength() > 0);
    if (MainMenuWorkshopGraphic* g = Face(b)) {
      g->Chosen = d.ObjectStrength() == k;
      g->SetVerticesDirty();
    }
  }
  // An object needs both a picture and a name that is not blank before it can be saved or sent to
  // the game.
  const bool savable = enabled && picture && !IsBlank(text);
  SetInteractable(save_.Get(), savable);
  SetInteractable(finish_.Get(), savable);
  SetCaption(save_.Get(), d.Item() ? "保存物品" : "保存材料");
  SetCaption(finish_.Get(), d.HasGameVersion() ? "更新到游戏" : "加入游戏");
}

void Panel_::RefreshPersonCreator(bool enabled) {
  VeduvezWorkshopDraft& d = *draft_;
  const PicturePtr shownPtr = d.Sheet() ? d.Sheet() : defaultSheet_;
  // Finding the replaced parts is repeated only when the sheet pointer changes. measured_ is
  // needed beside it because a null sheet is a valid state and would otherwise look already
  // measured. Holding the shared pointer also keeps the old address from being reused by a new
  // picture.
  if (!measured_ || measuredSheet_ != d.Sheet()) {
    if (d.Sheet()) customParts_ = App::CustomParts(d.Sheet().get());
    else customParts_.fill(false);
    measuredSheet_ = d.Sheet();
    measured_ = true;
  }
  // One texture serves the whole figure: it is prepared through the first image, and the loop then
  // gives it to all pieces, each with its own cut-out from PartUV.
  ShowPicture(bodyImages_[0].Get(), shownSheet_, shownPtr, "Workshop Person Sheet");
  int customCount = 0;
  for (int i = 0; i < PieceCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    const bool custom = customParts_[s], selected = i == selectedPart_;
    if (custom) ++customCount;
    if (engine::Text* t = partLabelTexts_[s].Get()) {
      t->SetText(std::string(PartNames()[s]) + (custom ? "  ✓" : "  ＋"));
      // Being selected outranks being replaced, so a replaced part shows its mint colour again
      // only after another one is selected.
      t->SetColor(Hex(selected ? Paper : custom ? Mint : Muted));
    }
    if (MainMenuWorkshopGraphic* g = Face(partLabels_[s].Get())) {
      g->Chosen = selected;
      g->Accent = Hex(selected ? Gold : custom ? Mint : Sky);
      g->SetVerticesDirty();
    }
    SetInteractable(partLabels_[s].Get(), enabled);
    SetInteractable(bodyButtons_[s].Get(), enabled);
    if (engine::RawImage* img = bodyImages_[s].Get()) {
      img->SetTexture(shownSheet_.texture);
      img->SetUvRect(PartUV(i));
    }
    if (RectTransform* line = connections_[s].Get())
      line->Owner().GetComponent<engine::Image>()->SetColor(selected ? Hex(Gold) : frontend_ui::Rgba(74, 106, 116, 150));
  }
  const size_t sel = static_cast<size_t>(selectedPart_);
  const bool custom = customParts_[sel];
  const std::string partName = PartNames()[sel];
  if (engine::Text* t = partHeading_.Get()) t->SetText(partName);
  if (engine::Text* t = partState_.Get()) t->SetText(custom ? "已替换" : "默认外观");
  SetCaption(partUpload_.Get(), std::string(custom ? "更换" : "上传") + partName + "图片");
  if (engine::RawImage* img = partPreview_.Get()) {
    img->SetTexture(shownSheet_.texture);
    img->SetUvRect(PartUV(selectedPart_));
  }
  if (engine::Text* t = uploadHint_.Get())
    t->SetText(selectedPart_ == 4 || selectedPart_ == 6 ? "此部位包含前臂和手。建议上传透明 PNG。"
                                                         : "上传此部位的透明 PNG，图片自动适配大小。");
  // Rounds before the cast, because repeated steps of 0.1 drift: a scale held as 0.6999999 shows
  // as 70%, where cutting off the fraction would show 69%.
  if (engine::Text* t = adjustLabel_.Get())
    t->SetText("图片大小  " + std::to_string(static_cast<int>(std::nearbyint(partScales_[sel] * 100))) + "%");
  if (engine::Text* t = stageHint_.Get())
    t->SetText("已替换 " + std::to_string(customCount) + " 处 · 其余使用默认外观 · 左右以画面为准");
  // Sets all eight buttons alike first; the lines below then narrow some of them, so this loop
  // must stay ahead of them.
  for (auto* b : {&partUpload_, &partSmaller_, &partLarger_, &partRotate_, &partMirror_, &partCopy_, &partReset_,
                  &partUndo_})
    SetInteractable(b->Get(), enabled);
  // The margins of a thousandth absorb the same drift: a scale of 0.5000001 counts as the lower
  // limit, and the button does not offer a step that would change nothing visible.
  SetInteractable(partSmaller_.Get(), enabled && partScales_[sel] > 0.501f);
  SetInteractable(partLarger_.Get(), enabled && partScales_[sel] < 1.999f);
  SetInteractable(partReset_.Get(), enabled && custom);
  SetInteractable(partUndo_.Get(), enabled && hasUndo_);
  // A negative entry marks a part without a twin. The copy button is then hidden, and
  // LayoutPersonCreator closes the gap it leaves.
  const int pair = PairedParts()[sel];
  Show(partCopy_.Get(), pair >= 0);
  if (pair >= 0) {
    SetCaption(partCopy_.Get(), std::string("复制到") + PartNames()[static_cast<size_t>(pair)]);
    if (engine::SceneObject* l = partCopy_.Get()->Owner().Find("Label")) l->GetComponent<engine::Text>()->SetFontSize(15);
  }
  engine::TextField* name = creatorName_.Get();
  const std::string text = name ? name->GetText() : d.Title();
  SetInteractable(name, enabled);
  SetInteractable(back_.Get(), enabled || DropWait());
  if (engine::Text* t = personCounter_.Get()) t->SetText(Counter(text));
  // Unlike an object, a person needs no picture, since parts without one use the default look; a
  // name is enough.
  const bool savable = enabled && !IsBlank(text);
  SetInteractable(save_.Get(), savable);
  SetInteractable(finish_.Get(), savable);
  SetCaption(save_.Get(), "保存人物");
  SetCaption(finish_.Get(), d.HasGameVersion() ? "更新到游戏" : "加入游戏");
}

// ---- person operations ---------------------------------------------------------------------------

engine::Rect Panel_::PartUV(int i) {
  // Turns the slot's pixels into texture fractions. Both axes are divided by the width, which
  // holds only for a square sheet. On a sheet 1024 wide, a slot at x 256 and 128 wide becomes 0.25
  // and 0.125.
  const VeduvezIntRect s = App::Slot(i);
  const float side = static_cast<float>(App::SheetWidth());
  return {s.x / side, s.y / side, s.width / side, s.height / side};
}

// Returns a part to neutral: no kept source, scale 1, no turn, no flip. The next AdjustPart then
// takes its source from the sheet itself. An index out of range is ignored.
void Panel_::ClearPartSource(int i) {
  if (i < 0 || i >= PieceCount) return;
  const size_t s = static_cast<size_t>(i);
  partSources_[s].reset();
  partScales_[s] = 1;
  partTurns_[s] = 0;
  partMirrors_[s] = false;
}

// Person edits go through here so that they can be undone. The old sheet is fetched before Apply
// replaces it, but stored only after success, so a failed edit leaves the earlier undo step
// usable. One step is kept.
VeduvezWorkshopStatus Panel_::CommitSheet(Picture next) {
  if (!draft_) return VeduvezWorkshopStatus::Fail("没有正在编辑的作品。");
  PicturePtr previous = draft_->Sheet();
  if (auto s = draft_->Apply(std::move(next)); !s.Ok()) return s;
  undoSheet_ = std::move(previous);
  // A separate flag is needed because a null undoSheet_ is a real state: the person had no sheet
  // of its own before the edit.
  hasUndo_ = true;
  return {};
}

void Panel_::SelectPart(int index) {
  if (!editing_ || !draft_ || Busy() || index < 0 || index >= PieceCount) return;
  selectedPart_ = index;
  if (RectTransform* c = partToolsContent_.Get()) {
    // Stops leftover scrolling first; otherwise it could carry the panel away from the top just
    // set.
    if (auto* scroll = partToolsViewport_.Get()->Owner().GetComponent<engine::ScrollView>()) scroll->StopMovement();
    c->SetAnchoredPosition({0, 0});
  }
  RefreshCreator();
  Say(std::string("已选中") + PartNames()[static_cast<size_t>(index)] + "，点击右侧按钮上传对应图片。");
}

void Panel_::ChoosePartImage() {
  if (!editing_ || !draft_ || Busy() || draft_->SingleImage()) return;
  // The part is fixed at the moment of asking, so the picture goes to this part whatever is
  // selected when the answer comes.
  const int piece = selectedPart_;
  Say(std::string("请选择") + PartNames()[static_cast<size_t>(piece)] + "的 PNG 图片。");
  engine::Ref<MainMenuWorkshopPanel> self(this);
  const int generation = requestGeneration_;
  // A weak reference lets the draft be replaced while the choice is open, without the waiting
  // callback keeping it alive.
  std::weak_ptr<VeduvezWorkshopDraft> asked = draft_;
  // The answer may come much later, so it counts only if the panel still exists, is open and
  // editing, no newer draft was opened in between, and the draft is the very one that asked.
  VeduvezWorkshopFiles::Pick([self, generation, asked, piece](const VeduvezWorkshopFiles::Result& r) {
    MainMenuWorkshopPanel* panel = self.Get();
    if (!panel || !panel->IsOpen() || !panel->editing_ || panel->requestGeneration_ != generation) return;
    if (asked.expired() || asked.lock() != panel->draft_) return;
    panel->TakePicture(r, piece);
  });
  // Redraws once the request is under way, so that controls depending on Busy() show it.
  RefreshCreator();
}

// Handles the answer of both kinds of choice. A negative piece means the picture becomes the whole
// object; otherwise it is fitted into that part's slot. Reading, decoding and applying each end in
// status, so the stages share one failure message.
void Panel_::TakePicture(const VeduvezWorkshopFiles::Result& r, int piece) {
  if (r.Cancelled) {
    Say("已取消选择。");
  } else if (!r.Succeeded) {
    Say(r.Error);
  } else {
    auto bytes = VeduvezWorkshopLibrary::ReadImage(r.Path);
    VeduvezWorkshopStatus status;
    if (!bytes.Ok()) {
      status = VeduvezWorkshopStatus::Fail(bytes.Error);
    } else if (auto prepared = App::DecodePart(*bytes.Value); !prepared.Ok()) {
      status = VeduvezWorkshopStatus::Fail(prepared.Error);
    } else if (piece < 0) {
      status = draft_->Apply(std::move(*prepared.Value));
      if (status.Ok()) {
        engine::TextField* name = creatorName_.Get();
        Say(IsBlank(name ? name->GetText() : draft_->Title())
                ? std::string("图片已上传，请填写") + draft_->NameLabel() + "。"
                : std::string("图片已上传，可以保存作品或加入游戏。"));
      }
    } else {
      // The decoded picture is kept in full, not just its fitted result, so later scaling and
      // turning can start from it.
      auto source = std::make_shared<const Picture>(std::move(*prepared.Value));
      auto sheet = App::ReplacePart(draft_->Sheet().get(), piece, source.get(), 1, 0, false);
      if (!sheet.Ok()) status = VeduvezWorkshopStatus::Fail(sheet.Error);
      else status = CommitSheet(std::move(*sheet.Value));
      if (status.Ok()) {
        // Clearing comes first because it drops the source too; it removes the scale, turn and
        // flip of the former picture. Neither step is reached on failure, so the old source still
        // matches the sheet.
        ClearPartSource(piece);
        partSources_[static_cast<size_t>(piece)] = std::move(source);
        Say(std::string(PartNames()[static_cast<size_t>(piece)]) + "已拼入人物，可以继续选择其他部位。");
      }
    }
    if (!status.Ok()) Say("上传失败：" + status.Error);
  }
  // Also reached after a cancel or an error, since the controls must be brought up to date then as
  // well.
  RefreshCreator();
}

// Works out the new total scale, turn and flip and renders the part afresh from its source. Since
// the rendered result is not fed back, shrinking and then enlarging a part with a kept source does
// not lose detail step by step.
void Panel_::AdjustPart(float scaleDelta, bool rotate, bool mirror) {
  if (!editing_ || !draft_ || Busy() || draft_->SingleImage()) return;
  const int i = selectedPart_;
  const size_t s = static_cast<size_t>(i);
  PicturePtr source = partSources_[s];
  // Without a kept source, as after an undo or a reset, the part's present look on the sheet
  // becomes the source for this and later adjustments.
  if (!source) source = std::make_shared<const Picture>(App::ExtractPart(draft_->Sheet().get(), i));
  // The sum is held within 0.5 and 2, so a step up from 1.95 ends at 2.
  const float scale = std::clamp(partScales_[s] + scaleDelta, 0.5f, 2.0f);
  // Four quarter turns make a full circle: a part at 3 goes back to 0.
  const int turns = (partTurns_[s] + (rotate ? 1 : 0)) % 4;
  // Works as an exclusive or: true flips the present state, false keeps it.
  const bool mirrored = partMirrors_[s] != mirror;
  auto sheet = App::ReplacePart(draft_->Sheet().get(), i, source.get(), scale, turns, mirrored);
  VeduvezWorkshopStatus status = sheet.Ok() ? CommitSheet(std::move(*sheet.Value)) : VeduvezWorkshopStatus::Fail(sheet.Error);
  if (!status.Ok()) {
    Say("无法调整图片：" + status.Error);
    RefreshCreator();
    return;
  }
  // Stored only after the sheet was accepted, so the kept numbers keep describing what is visible.
  partSources_[s] = std::move(source);
  partScales_[s] = scale;
  partTurns_[s] = turns;
  partMirrors_[s] = mirrored;
  RefreshCreator();
  Say(std::string("已调整") + PartNames()[s] + "；超出部位边框的内容会被裁切。");
}

// Copies the part as it now looks on the sheet, with scale, turn and flip already drawn in. The
// twin therefore starts at neutral values with that copy as its source. No mirroring takes place;
// the closing message points the user to the mirror button.
void Panel_::CopyPairedPart() {
  if (!editing_ || !draft_ || Busy() || draft_->SingleImage()) return;
  const int i = selectedPart_;
  const int p = PairedParts()[static_cast<size_t>(i)];
  if (p < 0) return;
  auto copy = std::make_shared<const Picture>(App::ExtractPart(draft_->Sheet().get(), i));
  auto sheet = App::ReplacePart(draft_->Sheet().get(), p, copy.get(), 1, 0, false);
  VeduvezWorkshopStatus status = sheet.Ok() ? CommitSheet(std::move(*sheet.Value)) : VeduvezWorkshopStatus::Fail(sheet.Error);
  if (!status.Ok()) {
    Say("无法复制部位：" + status.Error);
    RefreshCreator();
    return;
  }
  ClearPartSource(p);
  partSources_[static_cast<size_t>(p)] = std::move(copy);
  // Selecting the twin makes a following mirror or resize act on the copy, not on the part it came
  // from.
  selectedPart_ = p;
  RefreshCreator();
  Say(std::string("已复制到") + PartNames()[static_cast<size_t>(p)] + "，可按需要水平镜像。");
}

void Panel_::ResetPart() {
  if (!editing_ || !draft_ || Busy() || draft_->SingleImage()) return;
  const int i = selectedPart_;
  // A null source asks for the default look. It passes through CommitSheet like other edits, so a
  // reset can itself be undone.
  auto sheet = App::ReplacePart(draft_->Sheet().get(), i, nullptr, 1, 0, false);
  VeduvezWorkshopStatus status = sheet.Ok() ? CommitSheet(std::move(*sheet.Value)) : VeduvezWorkshopStatus::Fail(sheet.Error);
  if (!status.Ok()) {
    Say("无法恢复部位：" + status.Error);
    return;
  }
  ClearPartSource(i);
  RefreshCreator();
  Say(std::string(PartNames()[static_cast<size_t>(i)]) + "已恢复默认外观。");
}

// Takes back the last committed sheet. It calls the draft directly instead of CommitSheet, so the
// undone state is not saved and a second undo finds nothing.
void Panel_::UndoPartChange() {
  if (!editing_ || !draft_ || Busy() || draft_->SingleImage() || !hasUndo_) return;
  // No stored sheet means the edit was the first one on a default figure, so the draft's sheet is
  // cleared rather than replaced.
  VeduvezWorkshopStatus status = undoSheet_ ? draft_->Apply(*undoSheet_) : draft_->Clear();
  if (!status.Ok()) {
    Say("无法撤销：" + status.Error);
    return;
  }
  undoSheet_.reset();
  hasUndo_ = false;
  // Kept sources and numbers may describe the edit just taken back. Dropping them for all parts
  // makes the next adjustment start from the restored sheet, at the price of the full-size
  // originals.
  for (int i = 0; i < PieceCount; ++i) ClearPartSource(i);
  RefreshCreator();
  Say("已撤销上一次部位修改。");
}

// ---- object operations ---------------------------------------------------------------------------

void Panel_::ChooseObjectImage() {
  if (!editing_ || !draft_ || Busy() || !draft_->SingleImage()) return;
  engine::Ref<MainMenuWorkshopPanel> self(this);
  const int generation = requestGeneration_;
  std::weak_ptr<VeduvezWorkshopDraft> asked = draft_;
  VeduvezWorkshopFiles::Pick([self, generation, asked](const VeduvezWorkshopFiles::Result& r) {
    MainMenuWorkshopPanel* panel = self.Get();
    if (!panel || !panel->IsOpen() || !panel->editing_ || panel->requestGeneration_ != generation) return;
    if (asked.expired() || asked.lock() != panel->draft_) return;
    // The -1 tells TakePicture to use the picture as the whole object instead of fitting it to a
    // body part.
    panel->TakePicture(r, -1);
  });
  RefreshCreator();
}

void Panel_::AdjustObjectSize(float delta) {
  // Weapons are turned away explicitly, because passing the SingleImage test alone does not rule
  // them out.
  if (!editing_ || !draft_ || Busy() || !draft_->SingleImage() || draft_->Weapon()) return;
  draft_->SetObjectSize(draft_->ObjectSize() + delta);
  RefreshCreator();
}

void Panel_::AdjustItemMass(float delta) {
  if (!editing_ || !draft_ || Busy() || !draft_->Item()) return;
  draft_->SetItemMass(draft_->ItemMass() + delta);
  RefreshCreator();
}

// Switching off stores 0 but remembers the grade: a sturdy object at 3 goes to 0 and returns to 3
// when ticked again. Calls caused by the refresh itself are dropped through binding_.
void Panel_::SetBreakable(bool on) {
  if (binding_ || !editing_ || !draft_ || !draft_->SingleImage() || draft_->Weapon() || Busy()) return;
  if (on) {
    draft_->SetObjectStrength(lastObjectStrength_);
  } else {
    // An object already at 0 must not overwrite the remembered grade, or switching on again would
    // bring back 0.
    if (draft_->ObjectStrength() > 0) lastObjectStrength_ = draft_->ObjectStrength();
    draft_->SetObjectStrength(0);
  }
  RefreshCreator();
}

void Panel_::ChooseStrength(int strength) {
  if (!editing_ || !draft_ || Busy() || !draft_->SingleImage() || draft_->Weapon()) return;
  // A grade cannot make an unbreakable object breakable; that goes through the toggle alone.
  if (strength < 1 || strength > 3 || draft_->ObjectStrength() <= 0) return;
  draft_->SetObjectStrength(strength);
  lastObjectStrength_ = strength;
  RefreshCreator();
}

void Panel_::CreatorIdentityChanged() {
  if (binding_ || !editing_ || !draft_) return;
  engine::TextField* name = creatorName_.Get();
  if (!name) return;
  // The draft follows each change of the text. Rename takes title and notes together, so the
  // present notes are handed back unchanged.
  draft_->Rename(name->GetText(), draft_->Notes());
  RefreshCreator();
}

// Drops the pictures and per-part state of the edited draft but leaves draft_ itself to the
// caller. Afterwards nothing remains to undo, and the next person refresh has to measure its sheet
// anew.
void Panel_::ReleaseCreator() {
  ReleaseWeaponCreator();
  if (engine::RawImage* img = objectImage_.Get()) img->SetTexture(nullptr);
  // All body images and the part preview share one texture, so each must let go of it before it is
  // released below.
  for (auto& img : bodyImages_)
    if (engine::RawImage* i = img.Get()) i->SetTexture(nullptr);
  if (engine::RawImage* img = partPreview_.Get()) img->SetTexture(nullptr);
  for (Shown* s : {&shownSheet_, &shownPartPreview_, &shownObject_}) {
    engine::Release(s->texture);
    s->picture.reset();
  }
  for (int i = 0; i < PieceCount; ++i) ClearPartSource(i);
  undoSheet_.reset();
  hasUndo_ = false;
  measuredSheet_.reset();
  measured_ = false;
  customParts_.fill(false);
}

// ---- layout --------------------------------------------------------------------------------------

void Panel_::LayoutCreator(float width, float height) {
  if (!draft_) return;
  if (draft_->Weapon()) LayoutWeaponCreator(width, height);
  else if (draft_->SingleImage()) LayoutObjectCreator(width, height);
  else LayoutPersonCreator(width, height);
}

void Panel_::LayoutPersonCreator(float W, float H) {
  // The tool column takes 32% of the width within 286 to 340, and the stage gets the rest less a
  // gap of 12: a width of 1000 gives 320 and 668.
  const float T = std::clamp(0.32f * W, 286.0f, 340.0f), S = W - T - 12;
  Place(personStage_, 0, 0, S, H);
  Place(personTools_, S + 12, 0, T, H);
  Place(personHeading_, 18, 14, S - 36, 30);
  Place(stageHint_, 18, H - 29, S - 36, 22);
  // The figure is measured on a grid 64 wide and 240 high, and f is the screen size of one grid
  // unit. A height of 572 leaves B = 480, so f is 2 and the body is 128 wide.
  const float B = H - 92, bodyW = B * 64 / 240, f = B / 240, bodyX = (S - bodyW) / 2;
  Place(body_, bodyX, 50, bodyW, B);
  const auto& pieces = App::Basis()->Pieces;
  // Seven label rows share the height. At 572 a row is about 69 high, but the button stops at 46,
  // and it stays at least 3 lower than its row.
  const float c = (H - 86) / 7, buttonH = std::min(c - 3, 46.0f), L = std::clamp(0.24f * S, 112.0f, 146.0f);
  for (int i = 0; i < PieceCount; ++i) {
    const size_t s = static_cast<size_t>(i);
    const VeduvezIntRect& pr = pieces[s].Rect;
    // Piece rectangles count y from the bottom while Place counts from the top, so y is turned
    // over: a piece at y 200 with height 40 gets 240 - 200 - 40 = 0 and touches the top.
    const float px = pr.x * f, py = (240.0f - pr.y - pr.height) * f, pw = pr.width * f, ph = pr.height * f;
    Place(bodyButtons_[s], px, py, pw, ph);
    const bool left = LeftLabels()[s];
    const float ly = 50 + c * static_cast<float>(LabelRows()[s]);
    const float lx = left ? 14 : S - L - 14;
    Place(partLabels_[s], lx, ly, L, buttonH);
    // The line runs from the label's inner edge to the middle of the piece. Piece positions are
    // relative to the body, so the body's offset (bodyX, 50) is added to bring both ends into
    // stage coordinates.
    const Vec2 from{left ? lx + L : lx, ly + buttonH / 2};
    const Vec2 to{bodyX + px + pw / 2, 50 + py + ph / 2};
    PlaceConnection(connections_[s].Get(), from, to);
    if (i == selectedPart_) {
      // The frame stands 3 outside the piece on each side, hence 6 more in both sizes. Its edges
      // are 2 thick, so the far ones start at +4 to end flush at +6.
      Place(outline_, px - 3, py - 3, pw + 6, ph + 6);
      Place(outlineEdges_[0], 0, 0, pw + 6, 2);
      Place(outlineEdges_[1], 0, ph + 4, pw + 6, 2);
      Place(outlineEdges_[2], 0, 0, 2, ph + 6);
      Place(outlineEdges_[3], pw + 4, 0, 2, ph + 6);
    }
  }
  if (outline_.Get()) outline_.Get()->Owner().SetAsLastSibling();
  Place(personIdentity_, 0, 0, T, 140);
  Place(personNameLabel_, 16, 16, T - 100, 24);
  Place(personCounter_, T - 80, 16, 64, 24);
  if (editing_) PlaceName(personIdentity_.Get(), 16, 46, T - 32, 48);
  Place(personHelp_, 16, 102, T - 32, 36);
  Place(partToolsViewport_, 0, 148, T, std::max(1.0f, H - 148));
  // Two columns with margins of 16 and a gap of 8: 16 + m + 8 + m + 16 = T. A panel of 320 gives m
  // = 140, and the right column starts at m + 24 = 164.
  const float m = (T - 40) / 2;
  Place(partHeading_, 16, 12, T - 110, 32);
  Place(partState_, T - 92, 14, 76, 28);
  Place(partPreviewWell_, 16, 48, 72, 56);
  const VeduvezIntRect slot = App::Slot(selectedPart_);
  // An empty slot would divide by zero. The picture is fitted into 60 by 40 and centred in the 72
  // by 56 well: a slot of 30 by 40 gives k = min(2, 1) = 1 and sits at 21, 8.
  if (slot.width > 0 && slot.height > 0) {
    const float k = std::min(60.0f / slot.width, 40.0f / slot.height), tw = slot.width * k, th = slot.height * k;
    if (engine::RawImage* img = partPreview_.Get()) Place(img->GetRectTransform(), (72 - tw) / 2, (56 - th) / 2, tw, th);
  }
  Place(uploadHint_, 100, 49, T - 116, 56);
  Place(partUpload_, 16, 112, T - 32, 48);
  Place(adjustLabel_, 16, 168, T - 32, 24);
  Place(partSmaller_, 16, 198, m, 46);
  Place(partLarger_, m + 24, 198, m, 46);
  Place(partRotate_, 16, 252, m, 46);
  Place(partMirror_, m + 24, 252, m, 46);
  Place(partCopy_, 16, 306, T - 32, 46);
  const bool paired = PairedParts()[static_cast<size_t>(selectedPart_)] >= 0;
  // Without a twin the copy row is hidden, so reset and undo move up by its 54.
  const float ry = paired ? 360 : 306;
  Place(partReset_, 16, ry, m, 46);
  Place(partUndo_, m + 24, ry, m, 46);
  const float viewH = partToolsViewport_.Get() ? partToolsViewport_.Get()->Size().y : 0;
  // The content is at least as tall as the view. Otherwise its height is the last row plus a
  // margin: 360 + 46 + 16 = 422, or 54 less without the copy row.
  ContentSize(partToolsContent_.Get(), T, std::max({viewH, paired ? 422.0f : 368.0f}));
}

void Panel_::LayoutObjectCreator(float W, float H) {
  // The settings panel lies inside the stage with 12 of space on either side, hence the 24: a
  // width of 1000 gives T = 350 and S = 626.
  const float T = std::clamp(0.35f * W, 280.0f, 350.0f), S = W - T - 24;
  Place(objectStage_, 0, 0, W, H);
  Place(objectHeading_, 20, 16, S - 40, 28);
  // The lower bounds keep the well from shrinking to nothing or going negative in a very small
  // window.
  const float wellW = std::max(40.0f, S - 32), wellH = std::max(40.0f, H - 152);
  Place(objectWell_, 16, 52, wellW, wellH);
  if (draft_ && draft_->Sheet() && draft_->Sheet()->Valid()) {
    const float pw = static_cast<float>(draft_->Sheet()->Width), ph = static_cast<float>(draft_->Sheet()->Height);
    // Scales the picture, up or down, to the largest size that keeps its proportions and leaves 12
    // free on each side. In a well of 424 by 324, a picture of 200 by 100 gets k = min(2, 3) = 2
    // and is placed at 12, 62.
    const float k = std::min(std::max(1.0f, wellW - 24) / pw, std::max(1.0f, wellH - 24) / ph);
    if (engine::RawImage* img = objectImage_.Get())
      Place(img->GetRectTransform(), (wellW - pw * k) / 2, (wellH - ph * k) / 2, pw * k, ph * k);
  }
  Place(objectHint_, 16, H - 94, wellW, 24);
  const float uw = std::min(wellW, 240.0f);
  Place(objectUpload_, (S - uw) / 2, H - 64, uw, 48);
  Place(objectSettings_, S + 12, 12, T, std::max(80.0f, H - 24));
  const float settingsH = std::max(80.0f, H - 24);
  Place(objectViewport_, 0, 8, T, settingsH - 16);
  const bool item = draft_ && draft_->Item();
  Place(objectNameLabel_, 16, 8, T - 100, 24);
  Place(objectCounter_, T - 80, 8, 64, 24);
  if (editing_) PlaceName(objectContent_.Get(), 16, 38, T - 32, 48);
  Place(objectHelp_, 16, 94, T - 32, 36);
  Place(sizeLabel_, 16, 140, T - 32, 24);
  Place(sizeDown_, 16, 168, 48, 44);
  Place(sizeValue_, 70, 168, T - 140, 44);
  Place(sizeUp_, T - 64, 168, 48, 44);
  Place(massGroup_, 0, 222, T, 80);
  Place(massLabel_, 16, 0, T - 32, 24);
  Place(massDown_, 16, 28, 48, 44);
  Place(massValue_, 70, 28, T - 140, 44);
  Place(massUp_, T - 64, 28, 48, 44);
  // Items have the mass group of height 80 above this row, so the toggle and all rows after it lie
  // 86 lower than for buildings. The pairs 360/274, 388/302 and 440/354 carry the same shift and
  // must change together.
  const float ty = item ? 308 : 222;
  if (engine::Toggle* toggle = breakable_.Get()) {
    RectTransform* r = toggle->Owner().GetComponent<RectTransform>();
    Place(r, 16, ty, T - 32, 44);
    if (engine::SceneObject* box = toggle->Owner().Find("Checkbox")) {
      Place(box->GetComponent<RectTransform>(), 0, 8, 28, 28);
      if (engine::SceneObject* mark = box->Find("Checkmark")) Place(mark->GetComponent<RectTransform>(), 5, 5, 18, 18);
    }
    if (engine::SceneObject* label = toggle->Owner().Find("Label"))
      Place(label->GetComponent<RectTransform>(), 40, 0, T - 72, 44);
  }
  Place(strengthLabel_, 16, item ? 360 : 274, T - 32, 24);
  // Three equal buttons with margins of 16 and gaps of 6 use up 32 + 12 = 44: a panel of 344 gives
  // each a width of 100.
  const float sw = (T - 44) / 3;
  for (int k = 0; k < 3; ++k) Place(strengthButtons_[static_cast<size_t>(k)], 16 + k * (sw + 6), item ? 388 : 302, sw, 44);
  const float viewH = objectViewport_.Get() ? objectViewport_.Get()->Size().y : 0;
  // The smallest content height is the end of the grade row plus 8: 388 + 44 + 8 = 440 for items.
  ContentSize(objectContent_.Get(), T, std::max(viewH, item ? 440.0f : 354.0f));
}
