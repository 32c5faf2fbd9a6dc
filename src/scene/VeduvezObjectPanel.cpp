#include "scene/VeduvezObjectPanel.h"

#include "scene/VeduvezCharacterControls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezCatalogGraphic.h"
#include "scene/VeduvezControlGraphic.h"
#include "scene/VeduvezHudCanvas.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "world/VeduvezAvailability.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Color32;
using engine::RectTransform;
using engine::ToColor;
using engine::Vec2;
using Part = VeduvezCatalogGraphic::Part;
namespace mathf = engine::mathf;

namespace {

constexpr Color32 kAccent{151, 218, 185, 255};
constexpr Color32 kMutedText{169, 215, 190, 255};
constexpr Color32 kInkText{45, 72, 86, 255};
constexpr Color32 kDefaultLabel{233, 237, 215, 255};
constexpr Color32 kSelectedName{87, 57, 35, 255};
constexpr Color32 kPanelOutline{93, 126, 121, 150};
constexpr Color32 kHeadingShadow{16, 28, 34, 180};
constexpr Color32 kCancelZone{112, 48, 53, 245};
constexpr Color32 kStatusBox{20, 34, 43, 235};
constexpr Color32 kPopulationText{255, 224, 115, 255};
constexpr Color32 kHintShade{12, 20, 28, 180};


const std::array<std::vector<std::string>, 3>& TaggedObjects() {
  static const std::array<std::vector<std::string>, 3> table = {
      std::vector<std::string>{"apple", "cake", "pumpkin", "corn", "tea_box"},
      std::vector<std::string>{"brick_wall", "building_beam", "short_building_beam", "brick", "wooden_plank"},
      std::vector<std::string>{"war_beacon", "future_cloning_machine", "automatic_weapon_vending_machine"}};
  return table;
}

const std::array<VeduvezObjectCategory, 8>& CardCategoryOrder() {
  using C = VeduvezObjectCategory;
  static const std::array<C, 8> order = {C::Character, C::Item,     C::MeleeWeapon, C::RangedWeapon,
                                         C::Explosive, C::Wearable, C::Vehicle,     C::WarVehicle};
  return order;
}

bool ValidRow(int index) { return index >= 0 && index < static_cast<int>(VeduvezObjectCatalog::Definitions().size()); }

}  // namespace

const std::array<int, VeduvezObjectPanel::TabCount>& VeduvezObjectPanel::TabCategoryOrder() {
  static const std::array<int, TabCount> order = {0, 1, 5, 4, 10, 11, 2, 3, 6, 7, 8, 9};
  return order;
}

const std::array<std::string, VeduvezObjectPanel::TabCount>& VeduvezObjectPanel::CategoryNames() {
  static const std::array<std::string, TabCount> names = {"全部", "人物", "远程武器", "近战武器", "战争模式", "战争载具",
                                                          "物品", "载具", "穿戴",     "爆炸物",   "食物",     "建筑"};
  return names;
}

bool VeduvezObjectPanel::InCategory(const VeduvezObjectDefinition& definition, int category) {
  if (!VeduvezAvailability::IsAvailable(definition)) return false;
  if (category == 0) return true;
  if ((category >= 1 && category < 8) || category == 11) return static_cast<int>(definition.Category) == category;
  if (category >= 8 && category <= 10) {
    const auto& ids = TaggedObjects()[static_cast<size_t>(category - 8)];
    if (std::find(ids.begin(), ids.end(), definition.Id) != ids.end()) return true;
    return category == 9 && VeduvezObjectCatalog::IsWorkshopBuilding(definition.Id);
  }
  return false;
}

bool VeduvezObjectPanel::UsesHeadPreview(int index) {
  if (!ValidRow(index)) return false;
  const VeduvezObjectDefinition& row = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(index)];
  // Content-pack and workshop people show their whole figure.
  return row.Character() && !VeduvezInstalledMods::IsModCharacter(row.Id) && !VeduvezObjectCatalog::IsWorkshopPerson(row.Id);
}

float VeduvezObjectPanel::DrawerWidth(float safeWidth) {
  return mathf::RoundEven(mathf::Clamp(0.4f * safeWidth, 248.0f, 304.0f));
}

bool VeduvezObjectPanel::Contains(const RectTransform* rect, Vec2 screen) {
  return rect && rect->OwnerPtr() && rect->Owner().ActiveInHierarchy() && rect->ContainsScreenPoint(screen);
}

// ---- building blocks ----

RectTransform* VeduvezObjectPanel::MakeRect(const std::string& name, RectTransform* parent) {
  return engine::CreateUiObject(name, parent);
}

VeduvezCatalogGraphic* VeduvezObjectPanel::Artwork(const std::string& name, RectTransform* parent, int part, bool hit) {
  RectTransform* r = MakeRect(name, parent);
  auto* g = r->Owner().AddComponent<VeduvezCatalogGraphic>();
  g->Configure(static_cast<Part>(part), 0);
  g->SetRaycastTarget(hit);
  return g;
}

engine::Text* VeduvezObjectPanel::MakeLabel(const std::string& text, RectTransform* parent, int size) {
  RectTransform* r = MakeRect(text, parent);
  auto* t = r->Owner().AddComponent<engine::Text>();
  t->SetFont(font_);
  t->SetText(text);
  t->SetFontSize(size);
  t->SetColor(ToColor(kDefaultLabel));
  t->SetSupportRichText(false);
  t->SetAlignment(engine::TextAnchor::MiddleLeft);
  t->SetRaycastTarget(false);
  return t;
}

void VeduvezObjectPanel::ConfigureSingleLine(engine::Text* t) {
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  t->SetAlignByGeometry(true);
}

engine::Image* VeduvezObjectPanel::MakePanel(const std::string& name, RectTransform* parent, Color32 colour) {
  RectTransform* r = MakeRect(name, parent);
  auto* img = r->Owner().AddComponent<engine::Image>();
  img->SetColor(ToColor(colour));
  auto* outline = r->Owner().AddComponent<engine::Outline>();
  outline->SetEffectColor(ToColor(kPanelOutline));
  outline->SetEffectDistance({1, -1});
  return img;
}

VeduvezButton* VeduvezObjectPanel::MakeButton(const std::string& name, const std::string& caption,
                                              RectTransform* parent, int part, std::function<void()> action,
                                              VeduvezCatalogGraphic** art) {
  VeduvezCatalogGraphic* g = Artwork(name, parent, part, true);
  // The tab buttons share the painted-button type so the HUD reads them alike;
  // their look is the catalog graphic, so the button's own face stays absent.
  auto* button = g->Owner().AddComponent<VeduvezButton>();
  button->SetTargetGraphic(g);
  button->SetTransition(engine::SelectableTransition::None);
  button->SetNavigationMode(engine::NavigationMode::None);
  if (!caption.empty()) {
    engine::Text* label = MakeLabel(caption, g->GetRectTransform(), 11);
    label->SetStyle(engine::FontStyle::Bold);
    ConfigureSingleLine(label);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->GetRectTransform()->Stretch({3, 5}, {-3, -23});
    tabLabels_.push_back(label);
  }
  button->OnClick().AddListener([action = std::move(action)] { action(); });
  if (art) *art = g;
  return button;
}

void VeduvezObjectPanel::PlaceTopLeft(RectTransform* r, float x, float y, float w, float h) {
  if (r) r->Place({0, 1}, {0, 1}, {x, -y}, {w, h});
}

// ---- initialize ----

void VeduvezObjectPanel::Initialize(VeduvezObjectWorld* objects, std::shared_ptr<engine::Font> uiFont) {
  if (initialized_) return;
  initialized_ = true;
  world_ = objects;
  font_ = std::move(uiFont);

  const VeduvezHudCanvas hud = VeduvezHudCanvas::Create("Object HUD", OwnerPtr(), 10);
  canvasRect_ = hud.Root;
  canvas_ = hud.Canvas;
  scaler_ = hud.Scaler;
  RectTransform* safe = hud.Safe;
  safe_ = safe;

  VeduvezButton* open = VeduvezButton::Create("Open objects", "物品", safe, font_,
                                              VeduvezControlGraphic::Symbol::Inventory, true, false);
  open->OnClick().AddListener([this] { SetOpen(!isOpen_); });
  openButton_ = open;

  VeduvezCatalogGraphic* frame = Artwork("Object drawer", safe, static_cast<int>(Part::Frame), true);
  drawer_ = frame->GetRectTransform();
  frame->Owner().SetActive(false);
  RectTransform* drawer = drawer_.Get();

  VeduvezCatalogGraphic* emblem = Artwork("Field case emblem", drawer, static_cast<int>(Part::Emblem), false);
  emblem_ = emblem->GetRectTransform();
  PlaceTopLeft(emblem_.Get(), 14, 14, 34, 34);

  engine::Text* heading = MakeLabel("对象目录", drawer, 19);
  heading->SetStyle(engine::FontStyle::Bold);
  ConfigureSingleLine(heading);
  heading->SetColor(ToColor(PaperText));
  auto* headingShadow = heading->Owner().AddComponent<engine::Shadow>();
  headingShadow->SetEffectColor(ToColor(kHeadingShadow));
  headingShadow->SetEffectDistance({1, -1});
  heading_ = heading->GetRectTransform();
  engine::Text* counter = MakeLabel("已放置  0", drawer, 10);
  counter->SetColor(ToColor(kMutedText));
  count_ = counter;
  countRect_ = counter->GetRectTransform();

  VeduvezButton* close =
      VeduvezButton::Create("Close drawer", "", drawer, font_, VeduvezControlGraphic::Symbol::Close, false, false);
  close->Rect()->Place({1, 1}, {1, 1}, {-8, -8}, {48, 48});
  close->OnClick().AddListener([this] { SetOpen(false); });
  closeRect_ = close->Rect();

  RectTransform* catViewport = MakeRect("Category viewport", drawer);
  catViewport->Owner().AddComponent<engine::RectMask>();
  catViewport->Owner().AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  categoryViewport_ = catViewport;
  RectTransform* catList = MakeRect("Category list", catViewport);
  catList->Place({0, 1}, {0, 1}, {0, 0}, {100, 48});
  categoryContent_ = catList;
  auto* scroll = catViewport->Owner().AddComponent<engine::ScrollView>();
  scroll->SetViewport(catViewport);
  scroll->SetContent(catList);
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = engine::ScrollMovement::Clamped;
  scroll->scrollSensitivity = 30;
  categoryScroll_ = scroll;

  for (int i = 0; i < TabCount; ++i) {
    int c = TabCategoryOrder()[static_cast<size_t>(i)];
    int n = CountInCategory(c);
    VeduvezCatalogGraphic* art = nullptr;
    VeduvezButton* tab = MakeButton("Category " + std::to_string(i),
                                    CategoryNames()[static_cast<size_t>(i)] + " " + std::to_string(n), catList,
                                    static_cast<int>(Part::Tab), [this, c] { SetCategory(c); }, &art);
    art->Configure(Part::Tab, c);
    tabs_.push_back(tab);
    tabArt_.push_back(art);
  }

  RectTransform* viewport = MakeRect("Object viewport", drawer);
  viewport->Owner().AddComponent<engine::RectMask>();
  viewport_ = viewport;
  RectTransform* grid = MakeRect("Object grid", viewport);
  content_ = grid;

  scrollTrack_ = Artwork("Scroll track", drawer, static_cast<int>(Part::ScrollTrack), false)->GetRectTransform();
  scrollThumb_ =
      Artwork("Scroll thumb", scrollTrack_.Get(), static_cast<int>(Part::ScrollThumb), false)->GetRectTransform();

  VeduvezCatalogGraphic* footer = Artwork("Touch instruction", drawer, static_cast<int>(Part::Footer), false);
  footer_ = footer->GetRectTransform();
  engine::Text* footerText = MakeLabel("长按放置 · 向右拖出", footer_.Get(), 11);
  footerText->SetColor(ToColor(PaperText));
  footerText->SetAlignment(engine::TextAnchor::MiddleCenter);
  footerText->GetRectTransform()->Stretch({24, 0}, {-24, -1});

  engine::Image* cancelPanel = MakePanel("Cancel placement", safe, kCancelZone);
  cancel_ = cancelPanel->GetRectTransform();
  engine::Text* cancelText = MakeLabel("拖到这里取消", cancel_.Get(), 15);
  cancelText->GetRectTransform()->Stretch();
  cancelText->SetAlignment(engine::TextAnchor::MiddleCenter);

  engine::Image* statusPanel = MakePanel("Object status", safe, kStatusBox);
  statusPanel->SetRaycastTarget(false);
  statusRect_ = statusPanel->GetRectTransform();
  engine::Text* statusText = MakeLabel("", statusRect_.Get(), 13);
  statusText->GetRectTransform()->Stretch();
  statusText->SetAlignment(engine::TextAnchor::MiddleCenter);
  status_ = statusText;

  engine::Image* guide = MakePanel("Placement guide", safe, kAccent);
  guide->SetRaycastTarget(false);
  connector_ = guide->GetRectTransform();
  connector_.Get()->Owner().SetActive(false);
  cancel_.Get()->Owner().SetActive(false);
  statusRect_.Get()->Owner().SetActive(false);

  // The weapon, armour and vehicle panels of later subsystems.
  if (VeduvezObjectWorld* world = world_.Get())
    world->Screen().ControlPanels.Raise(*this, safe, font_);
  // The person controls.
  if (!characters_.Get()) {
    auto* persons = Owner().AddComponent<VeduvezCharacterControls>();
    engine::Ref<VeduvezObjectPanel> self(this);
    VeduvezObjectWorld* world = world_.Get();
    persons->Initialize(safe, font_, [self](const std::string& text) {
      if (VeduvezObjectPanel* drawer = self.Get()) drawer->ShowStatus(text);
    }, world ? world->SharedPersonHooks() : nullptr);
    characters_ = persons;
  }

  BuildPopulationWarning();
  BuildFirstUseHelp();

  engine::Canvas::ForceUpdateCanvases();
  RefreshLayout();
  SetOpen(false);
  SetCategory(0);
}

void VeduvezObjectPanel::SetControlPanels(VeduvezPointerPanel* weapons, VeduvezPointerPanel* armor,
                                          VeduvezPointerPanel* drive, VeduvezPersonPanel* characters) {
  weapons_ = weapons;
  armor_ = armor;
  drive_ = drive;
  characters_ = characters;
}

int VeduvezObjectPanel::CountInCategory(int category) const {
  int n = 0;
  for (const VeduvezObjectDefinition& row : VeduvezObjectCatalog::Definitions())
    if (InCategory(row, category)) ++n;
  return n;
}

RectTransform* VeduvezObjectPanel::OpenButtonRect() const {
  VeduvezButton* b = openButton_.Get();
  return b ? b->Rect() : nullptr;
}

// ---- layout ----

void VeduvezObjectPanel::RefreshLayout() {
  Vec2 display{static_cast<float>(engine::UiScreen::Width()), static_cast<float>(engine::UiScreen::Height())};
  engine::Rect area = engine::UiScreen::SafeArea();
  lastScreen_ = display;
  lastSafe_ = area;
  ApplyLayout(area, display);
}

float VeduvezObjectPanel::SafeWidth() const {
  engine::Rect a = lastSafe_;
  if (!(a.width > 0) || !(a.height > 0)) a = {0, 0, lastScreen_.x, lastScreen_.y};
  return a.height > 0 ? a.width / a.height * 360 : 640;
}

void VeduvezObjectPanel::ApplyLayout(engine::Rect area, Vec2 display) {
  if (!(display.x > 0) || !(display.y > 0) || !safe_.Get()) return;
  if (!(area.width > 0) || !(area.height > 0)) area = {0, 0, display.x, display.y};
  VeduvezHudCanvas::Fit(canvas_.Get(), scaler_.Get(), safe_.Get(), area, display, area.height);
  float safeWidth = area.width / area.height * 360;
  if (VeduvezPointerPanel* armor = armor_.Get()) armor->SetArmorLayout(safeWidth);
  float width = DrawerWidth(safeWidth);

  PlaceTopLeft(OpenButtonRect(), 8, 120, 104, 48);
  PlaceTopLeft(drawer_.Get(), 8, 8, width, 344);
  PlaceTopLeft(heading_.Get(), 62, 9, width - 120, 29);
  PlaceTopLeft(countRect_.Get(), 63, 33, width - 125, 16);
  PlaceTopLeft(categoryViewport_.Get(), 10, 60, width - 20, 48);
  PlaceTopLeft(viewport_.Get(), 12, 116, width - 30, 196);
  PlaceTopLeft(scrollTrack_.Get(), width - 14, 116, 5, 196);
  PlaceTopLeft(content_.Get(), 0, -scroll_, width - 30, contentHeight_);
  PlaceTopLeft(footer_.Get(), 14, 316, width - 30, 24);

  float x = 0;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    VeduvezButton* tab = tabs_[i].Get();
    if (!tab) continue;
    float preferred = i < tabLabels_.size() && tabLabels_[i].Get() ? tabLabels_[i].Get()->PreferredWidth() : 0;
    float w = std::max(56.0f, std::ceil(preferred) + 16);
    PlaceTopLeft(tab->Rect(), x, 0, w, 48);
    x += w + 2;
  }
  if (RectTransform* list = categoryContent_.Get()) {
    Vec2 p = list->AnchoredPosition();
    list->Place({0, 1}, {0, 1}, {p.x, 0}, {std::max(width - 20, x - 2), 48});
  }
  RevealCategory();

  if (RectTransform* c = cancel_.Get()) c->Place({1, 0}, {1, 0}, {-8, 8}, {172, 52});
  if (RectTransform* s = statusRect_.Get()) {
    s->SetAnchors({0.5f, 1}, {0.5f, 1});
    s->SetPivot({0.5f, 1});
    s->SetAnchoredPosition({0, -62});
  }
  LayoutStatus(safeWidth);
  if (RectTransform* p = populationWarning_.Get()) p->SetSizeDelta({mathf::Clamp(safeWidth - 24, 120.0f, 420.0f), 128});
  LayoutCards(width - 30);
  LayoutFirstUseHelp(safeWidth);
}

void VeduvezObjectPanel::RevealCategory() {
  if (tabs_.empty()) return;
  engine::ScrollView* scroll = categoryScroll_.Get();
  if (scroll) scroll->StopMovement();
  RectTransform* list = categoryContent_.Get();
  RectTransform* view = categoryViewport_.Get();
  if (!list || !view) return;
  float offset = -list->AnchoredPosition().x;
  float viewWidth = view->Size().x;
  for (size_t i = 0; i < tabs_.size(); ++i) {
    if (TabCategoryOrder()[i] != category_ || !tabs_[i].Get()) continue;
    RectTransform* r = tabs_[i].Get()->Rect();
    float left = r->AnchoredPosition().x, right = left + r->SizeDelta().x;
    if (left < offset) offset = left;
    else if (right > offset + viewWidth) offset = right - viewWidth;
    break;
  }
  offset = mathf::Clamp(offset, 0.0f, std::max(0.0f, list->SizeDelta().x - viewWidth));
  list->SetAnchoredPosition({-offset, list->AnchoredPosition().y});
}

void VeduvezObjectPanel::SetCategory(int category) {
  Select(-1);
  scroll_ = 0;
  category_ = category;
  bool known = false;
  for (int c : TabCategoryOrder()) known |= c == category;
  if (!known) category_ = mathf::Clamp(category, 0, TabCount - 1);
  for (size_t i = 0; i < tabs_.size(); ++i) {
    bool on = TabCategoryOrder()[i] == category_;
    if (VeduvezCatalogGraphic* art = tabArt_[i].Get()) art->SetSelected(on);
    if (i < tabLabels_.size())
      if (engine::Text* t = tabLabels_[i].Get()) t->SetColor(ToColor(on ? kInkText : PaperText));
  }
  RectTransform* d = drawer_.Get();
  LayoutCards((d ? d->SizeDelta().x : 248) - 30);
  RevealCategory();
}

void VeduvezObjectPanel::LayoutCards(float width) {
  gridWidth_ = width;
  if (!isOpen_) return;
  positions_.clear();
  int cells = 0;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  for (VeduvezObjectCategory cat : CardCategoryOrder()) {
    for (size_t j = 0; j < rows.size(); ++j) {
      const VeduvezObjectDefinition& row = rows[j];
      if (row.Category != cat || !InCategory(row, category_)) continue;
      bool wide = cat == VeduvezObjectCategory::Vehicle || cat == VeduvezObjectCategory::WarVehicle;
      if (wide && cells % 2 == 1) ++cells;
      positions_.push_back({static_cast<int>(j), cells / 2, cells % 2, wide});
      cells += wide ? 2 : 1;
    }
  }
  contentHeight_ = std::max(0.0f, std::ceil(cells / 2.0f) * 100 - 8);
  if (RectTransform* grid = content_.Get()) grid->SetSizeDelta({width, contentHeight_});
  ScrollBy(0);
}

void VeduvezObjectPanel::ScrollBy(float delta) {
  if (!std::isfinite(delta)) return;
  if (delta != 0 && selected_ >= 0) Select(-1);
  RectTransform* view = viewport_.Get();
  float viewHeight = view ? view->SizeDelta().y : 196;
  scroll_ = mathf::Clamp(scroll_ + delta, 0.0f, std::max(0.0f, contentHeight_ - viewHeight));
  if (RectTransform* grid = content_.Get()) PlaceTopLeft(grid, 0, -scroll_, gridWidth_, contentHeight_);
  if (RectTransform* track = scrollTrack_.Get()) {
    bool show = contentHeight_ - viewHeight > 0;
    track->Owner().SetActive(show);
    if (show) {
      float t = std::floor(std::max(24.0f, viewHeight * viewHeight / contentHeight_));
      float o = mathf::RoundEven(scroll_ / (contentHeight_ - viewHeight) * (viewHeight - t));
      PlaceTopLeft(scrollThumb_.Get(), 0, o, 5, t);
    }
  }
  RefreshVisibleCards();
}

void VeduvezObjectPanel::AddCard() {
  VeduvezCatalogGraphic* art = Artwork("Object card", content_.Get(), static_cast<int>(Part::Card), true);
  art->Configure(Part::Card, 0);
  RectTransform* card = art->GetRectTransform();
  RectTransform* iconRect = MakeRect("Pixel icon", card);
  auto* icon = iconRect->Owner().AddComponent<engine::Image>();
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  icon->SetEnabled(false);
  engine::Text* name = MakeLabel("", card, 12);
  name->SetColor(ToColor(kInkText));
  name->SetStyle(engine::FontStyle::Bold);
  name->SetAlignment(engine::TextAnchor::MiddleCenter);
  cards_.push_back(card);
  cardArt_.push_back(art);
  cardIcons_.push_back(icon);
  cardNames_.push_back(name);
  cardIndices_.push_back(-1);
}

void VeduvezObjectPanel::RefreshVisibleCards() {
  if (!isOpen_) return;
  RectTransform* view = viewport_.Get();
  float viewHeight = view ? view->SizeDelta().y : 196;
  int first = std::max(0, static_cast<int>(std::floor(scroll_ / 100)) - 1);
  int last = static_cast<int>(std::floor((scroll_ + viewHeight) / 100)) + 1;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  VeduvezObjectCatalog* catalog = PreviewCatalog();
  size_t k = 0;
  float half = std::floor((gridWidth_ - 8) / 2);
  for (const CardPosition& cell : positions_) {
    if (cell.Row < first) continue;
    if (cell.Row > last) break;
    if (k == cards_.size()) AddCard();
    RectTransform* card = cards_[k].Get();
    VeduvezCatalogGraphic* art = cardArt_[k].Get();
    engine::Image* icon = cardIcons_[k].Get();
    engine::Text* name = cardNames_[k].Get();
    if (!card || !art || !icon || !name) {
      ++k;
      continue;
    }
    if (cardIndices_[k] != cell.Index) {
      cardIndices_[k] = cell.Index;
      const VeduvezObjectDefinition& row = rows[static_cast<size_t>(cell.Index)];
      card->Owner().SetName("Card " + row.Id);
      art->Configure(Part::Card, cell.Index);
      std::shared_ptr<engine::Sprite> preview =
          catalog ? catalog->CachedPreviewSprite(cell.Index, UsesHeadPreview(cell.Index)) : nullptr;
      icon->SetSprite(preview);
      icon->SetEnabled(preview != nullptr);
      name->SetText(row.Name);
    }
    bool on = cell.Index == selected_;
    art->SetSelected(on);
    name->SetColor(ToColor(on ? kSelectedName : kInkText));
    float w = cell.Wide ? gridWidth_ : half;
    PlaceTopLeft(card, (half + 8) * cell.Column, cell.Row * 100.0f, w, 92);
    PlaceTopLeft(name->GetRectTransform(), 6, 69, w - 12, 18);
    card->Owner().SetActive(true);
    if (icon->GetSprite()) LayoutIcon(k);
    ++k;
  }
  for (; k < cards_.size(); ++k) {
    cardIndices_[k] = -1;
    if (RectTransform* card = cards_[k].Get()) card->Owner().SetActive(false);
    if (engine::Image* icon = cardIcons_[k].Get()) {
      icon->SetSprite(nullptr);
      icon->SetEnabled(false);
    }
  }
}

void VeduvezObjectPanel::LayoutIcon(size_t slot) {
  engine::Image* icon = cardIcons_[slot].Get();
  RectTransform* card = cards_[slot].Get();
  if (!icon || !card || !icon->GetSprite()) return;
  int index = cardIndices_[slot];
  if (!ValidRow(index)) return;
  const engine::Sprite& sprite = *icon->GetSprite();
  float sw = sprite.TextureRect().width, sh = sprite.TextureRect().height;
  if (!(sw > 0) || !(sh > 0)) return;
  const VeduvezObjectDefinition& row = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(index)];
  bool character = row.Character();
  // A content-pack fighter shows its whole figure in a taller box.
  const bool fighter = character && VeduvezInstalledMods::IsModCharacter(row.Id);
  float b = fighter ? 56 : character ? 32 : 48, t = fighter ? 8 : character ? 20 : 14;
  float cardWidth = card->SizeDelta().x;
  float fit = character ? b : cardWidth - 24;
  float s = std::min(fit / sw, b / sh);
  float unit = UnitPixels();
  float p = std::floor(unit * s);
  if (p >= 1) s = p / unit;
  float x = mathf::RoundEven((cardWidth - sw * s) / 2), y = mathf::RoundEven(t + (b - sh * s) / 2);
  PlaceTopLeft(icon->GetRectTransform(), x, y, sw * s, sh * s);
}

void VeduvezObjectPanel::UpdatePreviews() {
  VeduvezObjectCatalog* catalog = PreviewCatalog();
  if (!catalog) return;
  RectTransform* view = viewport_.Get();
  float viewHeight = view ? view->SizeDelta().y : 196;
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t k = 0; k < cards_.size(); ++k) {
      int index = cardIndices_[k];
      engine::Image* icon = cardIcons_[k].Get();
      if (index < 0 || !icon || icon->GetSprite()) continue;
      int row = 0;
      for (const CardPosition& c : positions_)
        if (c.Index == index) {
          row = c.Row;
          break;
        }
      bool visible = scroll_ < row * 100.0f + 92 && row * 100.0f < scroll_ + viewHeight;
      if ((pass == 0) != visible) continue;
      std::shared_ptr<engine::Sprite> sprite;
      if (catalog->TryPreviewSprite(index, UsesHeadPreview(index), sprite) && sprite) {
        icon->SetSprite(sprite);
        icon->SetEnabled(true);
        LayoutIcon(k);
      }
    }
  }
}

// ---- selection and opening ----

std::string VeduvezObjectPanel::SelectionHint(int index) const {
  if (!ValidRow(index)) return "";
  const VeduvezObjectDefinition& row = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(index)];
  const std::string& id = row.Id;
  if (id == "jet_fighter_vehicle") return "喷气战斗机 · 上升启动飞行 · 火箭键拖动瞄准 · 支持驾驶员自动参战";
  if (id == "hover_ship_vehicle") return "悬浮飞船 · 上升启动悬停 · 按住火箭键拖动瞄准 · 支持驾驶员自动参战";
  if (id == "gunship_vehicle") return "炮艇 · 上升启动悬停 · 双炮可独立拖动瞄准 · 拖人物进驾驶舱参战";
  if (id == "foot_glider") return "拖人物到附近登乘 · 可持械 · 拖走人物离开";
  if (row.Category == VeduvezObjectCategory::Explosive) {
    const VeduvezObjectWorld* world = world_.Get();
    return world ? world->Screen().ExplosiveHint(id) : "";
  }
  if (id == "revival_syringe") return "拖动针尖接触人物注射 · 拔出后可再次使用";
  if (id == "automatic_rifle") return "放置后点选步枪 · 按住连射 · 可旋转和翻转";
  if (id == "pistol") return "手枪可单手握持 · 点选后按住射击，拖出准星瞄准";
  if (id == "zephrion") return "Zephrion可单手握持 · 拖动挥砍，光刃接触持续造成伤害";
  if (id == "future_cloning_machine") return "放置后点按克隆机 · 随机生成10名人物";
  if (id == "automatic_weapon_vending_machine") return "放置后点按贩卖机 · 充能完成后向场外无武器人物随机配发";
  if (id == "war_beacon") return "放置后点按信标发射 · 礼花爆炸后左右人物开战 · 使用一次后消失";
  return "";
}

void VeduvezObjectPanel::Select(int index) {
  selected_ = index;
  if (ValidRow(index)) {
    std::string hint = SelectionHint(index);
    if (!hint.empty()) ShowStatus(hint);
  }
  for (size_t k = 0; k < cards_.size(); ++k) {
    bool on = cardIndices_[k] >= 0 && cardIndices_[k] == selected_;
    if (VeduvezCatalogGraphic* art = cardArt_[k].Get()) art->SetSelected(on);
    if (engine::Text* name = cardNames_[k].Get()) name->SetColor(ToColor(on ? kSelectedName : kInkText));
  }
}

void VeduvezObjectPanel::SetOpen(bool open) {
  isOpen_ = open;
  if (open) {
    if (VeduvezPointerPanel* p = weapons_.Get()) p->SelectBody(nullptr);
    if (VeduvezPointerPanel* p = armor_.Get()) p->SelectBody(nullptr);
    if (VeduvezPointerPanel* p = drive_.Get()) p->SelectBody(nullptr);
    if (VeduvezPersonPanel* p = characters_.Get()) p->Select(nullptr);
  }
  if (RectTransform* d = drawer_.Get()) d->Owner().SetActive(open);
  if (open) RefreshCatalog();
  else LayoutStatus(SafeWidth());
  if (RectTransform* b = OpenButtonRect()) b->Owner().SetActive(!open && !dragging_);
}

void VeduvezObjectPanel::RefreshCatalog() {
  for (size_t i = 0; i < tabLabels_.size() && i < TabCategoryOrder().size(); ++i)
    if (engine::Text* t = tabLabels_[i].Get())
      t->SetText(CategoryNames()[i] + " " + std::to_string(CountInCategory(TabCategoryOrder()[i])));
  engine::Canvas::ForceUpdateCanvases();
  RefreshLayout();
}

void VeduvezObjectPanel::OpenCharacters(const std::string& packId) {
  SetOpen(true);
  SetCategory(1);
  // The available people before the pack's first one (all of them when it has none: the end of the list).
  int n = 0;
  for (const VeduvezObjectDefinition& row : VeduvezObjectCatalog::Definitions()) {
    if (!row.Character() || !VeduvezAvailability::IsAvailable(row)) continue;
    if (!packId.empty() && VeduvezInstalledMods::PackForCharacter(row.Id) == packId) break;
    ++n;
  }
  ScrollBy(static_cast<float>(n / 2) * 100);
}

void VeduvezObjectPanel::OpenObjectCategory(int desired, const std::string& objectId) {
  SetOpen(true);
  for (int c : TabCategoryOrder())
    if (c == desired) {
      SetCategory(desired);
      break;
    }
  if (objectId.empty()) return;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  for (const CardPosition& cell : positions_)
    if (rows[static_cast<size_t>(cell.Index)].Id == objectId) {
      ScrollBy(cell.Row * 100.0f);
      return;
    }
}

// ---- hit tests ----

int VeduvezObjectPanel::CardAt(Vec2 screen) const {
  if (!isOpen_ || !Contains(viewport_.Get(), screen)) return -1;
  for (size_t k = 0; k < cards_.size(); ++k)
    if (cardIndices_[k] >= 0 && Contains(cards_[k].Get(), screen)) return cardIndices_[k];
  return -1;
}

bool VeduvezObjectPanel::OverViewport(Vec2 screen) const { return isOpen_ && Contains(viewport_.Get(), screen); }
bool VeduvezObjectPanel::OverDrawer(Vec2 screen) const { return isOpen_ && Contains(drawer_.Get(), screen); }
bool VeduvezObjectPanel::OverCancel(Vec2 screen) const { return dragging_ && Contains(cancel_.Get(), screen); }

Vec2 VeduvezObjectPanel::CardScreenCenter(int index) const {
  auto centre = [](const RectTransform* r) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    return (c[0] + c[2]) * 0.5f;
  };
  for (size_t k = 0; k < cards_.size(); ++k)
    if (cardIndices_[k] == index && cards_[k].Get() && cards_[k].Get()->Owner().ActiveInHierarchy())
      return centre(cards_[k].Get());
  RectTransform* grid = content_.Get();
  if (grid) {
    float half = std::floor((gridWidth_ - 8) / 2);
    for (const CardPosition& cell : positions_)
      if (cell.Index == index) {
        float w = cell.Wide ? gridWidth_ : half;
        Vec2 local{(half + 8) * cell.Column + w / 2, -(cell.Row * 100.0f + 46)};
        engine::Rect r = grid->GetRect();
        return grid->Owner().TransformPoint(local + Vec2{r.x, r.y + r.height});
      }
  }
  return viewport_.Get() ? centre(viewport_.Get()) : Vec2{};
}

float VeduvezObjectPanel::UnitPixels() const {
  engine::Canvas* c = canvas_.Get();
  return c ? c->ScaleFactor() : 1.0f;
}

VeduvezObjectCatalog* VeduvezObjectPanel::PreviewCatalog() const {
  VeduvezObjectWorld* w = world_.Get();
  return w ? w->Catalog() : nullptr;
}

// ---- placement feedback ----

void VeduvezObjectPanel::SetDragging(bool value) {
  dragging_ = value;
  if (RectTransform* c = cancel_.Get()) c->Owner().SetActive(value);
  if (RectTransform* g = connector_.Get()) g->Owner().SetActive(false);
  if (RectTransform* b = OpenButtonRect()) b->Owner().SetActive(!isOpen_ && !value);
  if (!value)
    if (RectTransform* s = statusRect_.Get()) s->Owner().SetActive(false);
}

void VeduvezObjectPanel::ShowGuide(Vec2 finger, Vec2 target, bool touch) {
  RectTransform* line = connector_.Get();
  RectTransform* safe = safe_.Get();
  if (!line || !safe) return;
  if (!touch) {
    line->Owner().SetActive(false);
    return;
  }
  Vec2 a, b;
  if (!safe->ScreenPointToLocalPoint(finger, a) || !safe->ScreenPointToLocalPoint(target, b)) return;
  Vec2 d = b - a;
  line->Owner().SetActive(true);
  line->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  line->SetPivot({0, 0.5f});
  line->SetAnchoredPosition(a);
  line->SetSizeDelta({d.Length(), 1});
  line->SetZRotation(std::atan2(d.y, d.x) * engine::kRad2Deg);
}

// ---- status ----

void VeduvezObjectPanel::ShowStatus(const std::string& message) {
  RectTransform* box = statusRect_.Get();
  if (message == AttackTargetPrompt) {
    if (box) box->Owner().SetActive(false);
    return;
  }
  if (message == PopulationMessage) {
    if (box) box->Owner().SetActive(false);
    if (RectTransform* p = populationWarning_.Get()) p->Owner().SetActive(true);
    populationWarningUntil_ = engine::Time::unscaledTime() + 3;
    return;
  }
  if (engine::Text* t = status_.Get()) t->SetText(message);
  LayoutStatus(SafeWidth());
  if (box) box->Owner().SetActive(true);
  statusUntil_ = engine::Time::unscaledTime() + 2.5;
}

void VeduvezObjectPanel::KeepStatusClearOfPanels() {
  // A tall control panel (a crewed tank's) rises into the status line's place: the line moves left
  // of it, so both stay readable.
  RectTransform* s = statusRect_.Get();
  RectTransform* safe = safe_.Get();
  if (!s || !safe || !s->Owner().ActiveSelf()) return;
  s->SetAnchoredPosition({0, -62});
  Vec2 c[4], sc[4];
  s->GetWorldCorners(c);
  safe->GetWorldCorners(sc);
  const engine::Rect box{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  const float unit = s->SizeDelta().x > 0 ? box.width / s->SizeDelta().x : 1;
  if (!(unit > 0) || !std::isfinite(unit)) return;
  float shift = 0;
  for (const VeduvezPointerPanel* panel : {Drive(), Weapons(), Armor()}) {
    engine::Rect r;
    if (!panel || !panel->VisibleScreenRect(r)) continue;
    if (box.x < r.xMax() && r.x < box.xMax() && box.y < r.yMax() && r.y < box.yMax())
      shift = std::min(shift, r.x - 8 * unit - box.xMax());
  }
  if (shift >= 0) return;
  shift = std::max(shift, sc[0].x + 8 * unit - box.x);  // never past the safe area's left edge
  s->SetAnchoredPosition({shift / unit, -62});
}

bool VeduvezObjectPanel::StatusShown() const {
  RectTransform* box = statusRect_.Get();
  return box && box->Owner().ActiveSelf();
}

void VeduvezObjectPanel::LayoutStatus(float width) {
  RectTransform* box = statusRect_.Get();
  engine::Text* text = status_.Get();
  if (!box || !text) return;
  const std::string& m = text->GetText();
  bool large = m.rfind("特殊攻击", 0) == 0;
  if (large) {
    box->SetSizeDelta({std::min(420.0f, std::max(120.0f, width - 32)), 72});
    text->SetFontSize(15);
    text->SetBestFit(true, 10, 15);
    text->SetEllipsis(false);
    text->GetRectTransform()->Stretch({12, 6}, {-12, -6});
  } else {
    box->SetSizeDelta({std::min(300.0f, std::max(120.0f, width - 32)), 32});
    // Top centre, unless the open drawer is there: then beside it, so it hides no tabs.
    if (isOpen_) {
      const float drawerRight = 8 + DrawerWidth(width) + 8;
      const float boxWidth = std::max(120.0f, std::min(box->SizeDelta().x, width - drawerRight - 8));
      box->SetSizeDelta({boxWidth, 32});
      const float centre = std::max(width / 2, drawerRight + boxWidth / 2);
      box->SetAnchoredPosition({centre - width / 2, -62});
    } else {
      box->SetAnchoredPosition({0, -62});
    }
    text->SetFontSize(13);
    // One line in the box: a long message gets smaller, then ends in "…", and never
    // spills a second line over the tabs below.
    text->SetBestFit(true, 10, 13);
    text->SetEllipsis(true);
    text->GetRectTransform()->Stretch({6, 6}, {-6, -6});  // room for one line only
  }
}

RectTransform* VeduvezObjectPanel::AddHintBackdrop(engine::Text* label) {
  if (!label) return nullptr;
  RectTransform* l = label->GetRectTransform();
  if (!l) return nullptr;
  RectTransform* parent = l->ParentRect();
  RectTransform* backdrop = engine::CreateUiObject(label->Owner().Name() + " backdrop", parent);
  backdrop->SetSiblingIndex(l->SiblingIndex());
  backdrop->SetAnchors(l->AnchorMin(), l->AnchorMax());
  backdrop->SetPivot(l->Pivot());
  backdrop->SetSizeDelta(l->SizeDelta());
  backdrop->SetAnchoredPosition3D(l->AnchoredPosition3D());
  backdrop->Owner().SetLocalRotation(l->Owner().LocalRotation());
  backdrop->Owner().SetLocalScale(l->Owner().LocalScale());
  RectTransform* shade = engine::CreateUiObject("Hint shade", backdrop);
  shade->Stretch({-6, -4}, {6, 4});
  auto* img = shade->Owner().AddComponent<engine::Image>();
  img->SetColor(ToColor(kHintShade));
  img->SetRaycastTarget(false);
  l->SetParent(backdrop, false);
  l->SetAsLastSibling();
  l->Owner().SetLocalRotation(0);
  l->Owner().SetLocalScale({1, 1});
  l->Stretch();
  label->SetRaycastTarget(false);
  return backdrop;
}

void VeduvezObjectPanel::BuildPopulationWarning() {
  RectTransform* root = canvasRect_.Get();
  RectTransform* r = engine::CreateUiObject("Population warning", root);
  r->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 128});
  auto* canvas = r->Owner().AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(30);
  auto* sign = r->Owner().AddComponent<VeduvezControlGraphic>();
  sign->Decoration = VeduvezControlGraphic::Surface::PopulationWarning;
  sign->SetRaycastTarget(false);
  std::string text = PopulationMessage;
  size_t space = text.find(' ');
  if (space != std::string::npos) text[space] = '\n';
  engine::Text* label = MakeLabel(text, r, 18);
  label->SetColor(ToColor(kPopulationText));
  label->SetStyle(engine::FontStyle::Bold);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  label->SetBestFit(true, 10, 18);
  label->GetRectTransform()->Stretch({48, 20}, {-48, -20});
  r->Owner().SetActive(false);
  populationWarning_ = r;
}

// ---- each frame ----

void VeduvezObjectPanel::Update() {
  if (!canvas_.Get()) return;
  Vec2 display{static_cast<float>(engine::UiScreen::Width()), static_cast<float>(engine::UiScreen::Height())};
  engine::Rect safe = engine::UiScreen::SafeArea();
  if ((display - lastScreen_).SqrLength() >= 1e-10f || !(safe == lastSafe_)) RefreshLayout();
  if (VeduvezObjectWorld* w = world_.Get())
    if (w->Count() != displayedCount_) {
      displayedCount_ = w->Count();
      if (engine::Text* t = count_.Get()) t->SetText("已放置  " + std::to_string(displayedCount_));
    }
  double now = engine::Time::unscaledTime();
  if (!dragging_ && now > statusUntil_)
    if (RectTransform* s = statusRect_.Get())
      if (s->Owner().ActiveSelf()) s->Owner().SetActive(false);
  KeepStatusClearOfPanels();
  if (RectTransform* p = populationWarning_.Get())
    if (p->Owner().ActiveSelf() && now > populationWarningUntil_) p->Owner().SetActive(false);
  if (isOpen_) UpdatePreviews();
}
