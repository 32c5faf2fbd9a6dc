/*
 * Shows the store window over the game and lets the player install, enable, disable and remove
 * packs. The widgets are built once, on the first Show; from then on a category choice filters the
 * table into row indices, the scroll offset picks the rows near the viewport, and a pool of cards
 * is bound to those rows. Install state is not kept here but read from the installed-mods store at
 * each refresh, so a successful change goes through Changed, which updates the drawer before the
 * cards and footer. Update follows screen changes, times out the toast and fills in previews that
 * were not ready when their card was bound.
 */
#include "workshop/packs/store/VeduvezModStorePanel.h"

#include <algorithm>
#include <cmath>

#include "common/PixelLandscape.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OverlayCanvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScreen.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezControlGraphic.h"
#include "scene/VeduvezHudCanvas.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "workshop/packs/store/VeduvezModStoreGraphic.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::RectTransform;
using engine::Vec2;
using Mods = VeduvezInstalledMods;
using Part = VeduvezModStoreGraphic::Part;

namespace {

constexpr uint32_t Paper = 0xFFF5DC, Mint = 0xA9D7BE;
// RowStep is CardHeight plus a gap of 8. LayoutContent writes that 8 out again when it sums the
// content height, so the three must change together or the last row and the scroll range drift
// apart.
constexpr float CardHeight = 110, RowStep = 118, ViewportHeight = 178;

engine::Color Rgb(uint32_t rgb) { return engine::ToColor(PixelLandscape::Hex(rgb)); }

// Places a rectangle by its top-left corner, `x` right and `y` down from the parent's top-left corner.
void PlaceTopLeft(RectTransform* r, float x, float y, float w, float h) {
  // Anchor and pivot are both the top-left corner, and y is negated because the toolkit's y axis
  // points up. A null rectangle is skipped, so callers may pass a widget that no longer exists.
  if (r) r->Place({0, 1}, {0, 1}, {x, -y}, {w, h});
}

void SetShown(RectTransform* r, bool shown) {
  if (r && r->OwnerPtr()) r->Owner().SetActive(shown);
}

// Reads the object's own flag, not that of its parents, so a toast inside a closed window can
// still count as shown; ToastShown therefore asks IsOpen as well.
bool Shown(const RectTransform* r) { return r && r->OwnerPtr() && r->Owner().ActiveSelf(); }

// The drawer's category of a pack's object and the object itself (vehicle and weapon packs).
struct Destination {
  // Stays -1 for a pack without one object to point at; OpenDrawerAt reads the sign to tell the
  // cases apart.
  int Category = -1;
  std::string ObjectId;
  std::string Status;  ///< shown after a fresh install
};

// The numbers returned are categories of the drawer and differ from the store's own tab indices in
// entry.Category. The weapon ids are tested first because the category test below turns away
// whatever is not a vehicle.
Destination DestinationOf(const VeduvezModStorePanel::ModDefinition& entry) {
  const std::string& id = entry.Id;
  if (id == "kaltheris_pack") return {4, "kaltheris", "Kaltheris已安装 · 双手握持挥砍，命中附加冰霜减速"};
  if (id == "gatling_pack") return {5, "gatling_gun", "加特林机枪已安装 · 按住射击预转连射，拖出准星瞄准"};
  if (id == "ostrivel_pack") return {4, "ostrivel", "Ostrivel已安装 · 拖到人物手边握持，剑刃接触可持续锯切"};
  if (entry.Category != 1) return {};
  if (id == "jet_fighter") return {11, "jet_fighter_vehicle", "喷气战斗机已安装 · 上升启动飞行 · 按住火箭键，上下拖动瞄准"};
  if (id == "hover_ship") return {11, "hover_ship_vehicle", "悬浮飞船已安装 · 上升启动悬停 · 按住火箭键，上下拖动瞄准"};
  if (id == "gunship") return {11, "gunship_vehicle", "炮艇已安装 · 按住机炮或重炮按钮，上下拖动瞄准"};
  // Reached by whichever vehicle id was not matched above, today only combat_helicopter. A new
  // vehicle row needs its own line before this one, or it opens the drawer on the helicopter.
  return {11, "combat_helicopter_vehicle", "战斗直升机已安装 · 放置后按住火箭键，上下拖动瞄准"};
}

// Where a pack's preview slots sit in the cover (top-left corner, size); the blades are centred and tilted.
struct SlotLayout {
  // One left edge per preview slot. For a blade X plays no part, and Y is an offset from the
  // cover's centre that is passed on without the sign change PlaceTopLeft makes.
  std::vector<float> X;
  float Y = 5, W = 0, H = 48;
  bool Blade = false;
};

SlotLayout SlotsOf(const std::string& packId, size_t count) {
  // Seven slots 11 wide at a step of 10, so neighbours overlap by 1 and the last ends at 73 inside
  // the 76-wide cover.
  if (packId == "pirate_warlords") return {{2, 12, 22, 32, 42, 52, 62}, 5, 11, 48};
  if (packId == "ninja_heroes" || packId == "pirate_crew" || packId == "camera_people")
    return {{4, 22, 40, 58}, 5, 14, 48};
  if (packId == "yarrowen") return {{9, 41}, 5, 26, 48};
  if (packId == "gatling_pack") return {{4}, 10, 68, 48};
  if (packId == "ostrivel_pack" || packId == "kaltheris_pack") return {{0}, 2, 64, 28, true};
  // Has to come after the weapon ids, since a weapon pack with a single preview would otherwise
  // get this box instead of its own.
  if (count == 1) return {{4}, 13, 68, 48};  // the four vehicle packs
  // Six slots side by side: the last starts at 64 and is 12 wide, which lands exactly on the
  // cover's right edge at 76.
  return {{4, 16, 28, 40, 52, 64}, 5, 12, 48};
}

}  // namespace

// ---------------------------------------------------------------- tables

const std::array<std::string, VeduvezModStorePanel::CategoryCount>& VeduvezModStorePanel::CategoryNames() {
  // The position in this array is the category number used by the table, the tabs and the tag art,
  // so reordering the names means renumbering the rows too.
  static const std::array<std::string, CategoryCount> names = {"人物", "战斗载具", "近战武器", "远程武器"};
  return names;
}

// Built on the first call and constant afterwards. Cards, visibleMods_ and the button listeners
// hold plain indices into it, and references to its entries stay valid while the store closes or
// the drawer refreshes. Within a category, cards appear in row order.
const std::vector<VeduvezModStorePanel::ModDefinition>& VeduvezModStorePanel::Mods() {
  static const std::vector<ModDefinition> mods = [] {
    struct Row {
      const char *name, *author, *description, *version;
      int count;
      const char* unit;  ///< the size text is the count and the unit; a count of 0 takes the unit whole
      int category, art;
      // The key handed to the installed-mods store and compared in DestinationOf, SlotsOf and
      // PreviewIds; a changed id must be changed in those places as well.
      const char* id;
    };
    static const Row rows[] = {
        {"Quorreth", "MossTinker17", "Kestrin、Tolvar、Vessik、Nerrith、Ombrel、Garruth。", "v1.0.0", 6, "个人物", 0, 9,
         "quorreth_velloq"},
        {"Maravell模组", "PebbleLoom23", "Tamsel、Kerrow、Ystrel、Brannoc、Veddrin、Plimmet六位人物。", "v1.0.0", 6,
         "个人物", 0, 0, "pirate_crew"},
        {"Oberwyn模组", "CinderMoth40", "Pellan、Ozzerin、Tiwen、Dunmere、Solvik、Ruvane，彩色漫画风格。", "v1.0.0", 6,
         "个人物", 0, 8, "ninja_heroes"},
        {"Orrenfell", "QuietSpindle85", "Korvath、Stromhal、Brenvik、Mavrok、Selvira、Darrowin，初代六人经典英雄造型。",
         "v1.0.0", 6, "个人物", 0, 17, "orrenfell"},
        {"MaravellDrumbrel", "TallowKite16",
         "Dravos、Selkor、Hollifax、Quessor、Tobrec、Ilvane、Marrok，经典Drumbrel阵容。", "v1.0.0", 7, "个人物", 0, 16,
         "pirate_warlords"},
        {"Kalverin模组", "GlimmerHusk72", "Ostreval、Carrad、Tennaven、Ferrovane、Galdren、Quarrin，六位Kalverin。",
         "v1.0.0", 6, "个人物", 0, 15, "kalverin"},
        {"Kelmorrow模组", "DuskPlover38", "Tollivan、Ruskel、Pavrin、Nolvar、Jostrel、Bodrin，经典彩色漫画造型。",
         "v1.0.0", 6, "个人物", 0, 14, "kelmorrow"},
        {"Tennarow", "BrineWalker64", "Velspar、Thessan、Brombel、Calvenn、Lorreck、Anvrel，Koushuk红色球衣。", "v1.0.0",
         6, "个人物", 0, 13, "tennarow"},
        {"Lannivar模组", "OakenSpur29", "Tavvo、Zerrin、Sallowen、Mostrel、Quevin、Darrak。", "v1.0.0", 6, "个人物", 0,
         12, "hunter_heroes"},
        {"Wistral模组", "FernCobble93", "Varnel、Teppra、Wynstrel、Hadrow、Okkalin、Fenstral。", "v1.0.0", 6, "个人物", 0,
         11, "wistral_heroes"},
        {"Corrivane", "SaltLantern57", "Preslin、Aulwen、Hobrine、Drummet、Sarvek、Lettrel。", "v1.0.0", 6, "个人物", 0,
         10, "slayer_corps"},
        {"Yarrowen模组", "MarbleWren12", "紫盔战士换装：紫色头盔、淡紫色披风。", "v1.1.1", 4, "个人物", 0, 7,
         "yarrowen"},
        {"监控人模组", "ThistleGear81", "新增赤焰、紫晶、赤甲、蓝能四款监控人。", "v1.1.0", 6, "个人物", 0, 6,
         "camera_people"},
        {"战斗直升机", "PaperHeron46", "全新装甲机身、双联火箭巢，支持手动俯仰瞄准与空中自动接敌。", "v1.0.0", 1,
         "架战斗载具", 1, 18, "combat_helicopter"},
        {"喷气战斗机", "CopperMyrtle35",
         "钛银机身、酒红后掠翼与琥珀座舱，搭载双联火箭和矢量喷口，支持悬停升降、拖动瞄准与空中自动参战。", "v1.0.0", 1,
         "架战斗载具", 1, 24, "jet_fighter"},
        {"悬浮飞船", "HollowBirch71", "流线装甲船体、环形能源核心与悬浮推进器，搭载双联火箭发射器，支持垂直起降和空中自动作战。",
         "v1.0.0", 1, "艘战斗载具", 1, 23, "hover_ship"},
        {"炮艇", "UmberTack54", "重装喷气炮艇，搭载双联速射炮与机背重炮，支持垂直起降和双武器独立瞄准。", "v1.0.0", 1,
         "架战斗载具", 1, 19, "gunship"},
        {"Ostrivel", "LinenOrbit26", "厚重机械剑身、循环锯齿与红色装甲，支持挥砍和接触持续锯切。", "v1.0.0", 0,
         "1把近战武器", 2, 20, "ostrivel_pack"},
        {"Kaltheris", "WillowTorch48", "骷髅护手与冰蓝符文长剑，双手挥砍造成切割伤害，并对受伤人物施加冰霜减速。",
         "v1.0.0", 0, "1把近战武器", 2, 22, "kaltheris_pack"},
        {"加特林机枪", "RustPetal13", "六管旋转重机枪，短暂预转后高速连射，配备弹鼓、双手握把与过热保护。", "v1.0.0", 0,
         "1把远程武器", 3, 21, "gatling_pack"},
    };
    std::vector<ModDefinition> out;
    for (const Row& r : rows) {
      ModDefinition d;
      d.Name = r.name;
      d.Author = r.author;
      d.Description = r.description;
      d.Version = r.version;
      // A count of 6 with "个人物" gives "6个人物", while a count of 0 with "1把近战武器" is taken as it
      // stands. Download puts the result into its success toast.
      d.Size = r.count > 0 ? std::to_string(r.count) + r.unit : std::string(r.unit);
      d.Category = r.category;
      d.Art = r.art;
      d.Id = r.id;
      out.push_back(std::move(d));
    }
    return out;
  }();
  return mods;
}

// Four packs show a hand-picked selection whose length equals the number of slots SlotsOf gives
// them; the others show their member list in pack order. An id that matches no pack yields an
// empty list, and the card then simply has a cover without previews.
std::vector<std::string> VeduvezModStorePanel::PreviewIds(const std::string& packId) {
  if (packId == "ninja_heroes") return {"ninja_pellan", "ninja_ozzerin", "ninja_tiwen", "ninja_dunmere"};
  if (packId == "pirate_crew") return {"pirate_tamsel", "pirate_kerrow", "pirate_ystrel", "pirate_plimmet"};
  if (packId == "camera_people")
    return {"camera_person_ember", "camera_person_violet", "camera_person_crimson", "camera_person_azure"};
  if (packId == "yarrowen") return {"stick_mage", "stick_skull"};
  for (const Mods::Pack& pack : Mods::Packs())
    if (pack.Id == packId) return pack.Members;
  return {};
}

// ---------------------------------------------------------------- set-up

void VeduvezModStorePanel::Install(VeduvezObjectWorld& world) {
  // Registers a factory, so the store component comes into being only when the screen calls it. It
  // answers null when the target object is gone.
  world.Screen().Store = [](VeduvezSceneController&, RectTransform* object, std::shared_ptr<engine::Font> font,
                            VeduvezObjectPanel* drawer) -> engine::Component* {
    if (!object || !object->OwnerPtr()) return nullptr;
    auto* store = object->Owner().AddComponent<VeduvezModStorePanel>();
    store->Initialize(std::move(font), drawer);
    return store;
  };
}

VeduvezModStorePanel::VeduvezModStorePanel() = default;
VeduvezModStorePanel::~VeduvezModStorePanel() = default;

// The first call wins: later ones change neither font nor drawer. The component is left disabled
// and no widget exists yet, so an unopened store costs no canvas.
void VeduvezModStorePanel::Initialize(std::shared_ptr<engine::Font> sharedFont, VeduvezObjectPanel* objects) {
  if (initialized_) return;
  font_ = std::move(sharedFont);
  objectPanel_ = objects;
  initialized_ = true;
  SetEnabled(false);
}

void VeduvezModStorePanel::OnDestroy() {
  // Only the catalogue created here is disposed; the one PreviewCatalog borrows belongs to the
  // drawer.
  if (ownCatalog_) ownCatalog_->Dispose();
  ownCatalog_.reset();
}

// The drawer's catalogue is asked for again on each call, so it is used as soon as there is one.
// The private catalogue is created at the first request that finds none and is then kept until
// OnDestroy.
VeduvezObjectCatalog* VeduvezModStorePanel::PreviewCatalog() {
  if (VeduvezObjectPanel* drawer = objectPanel_.Get())
    if (VeduvezObjectCatalog* catalog = drawer->PreviewCatalog()) return catalog;
  if (!ownCatalog_) ownCatalog_ = std::make_unique<VeduvezObjectCatalog>();
  return ownCatalog_.get();
}

// ---------------------------------------------------------------- showing

void VeduvezModStorePanel::Open() {
  if (!initialized_) return;
  // An open store is shown afresh, which rereads the install state and scrolls back to the top.
  // For a closed one enabling is enough, and calling Show here too would run it twice.
  if (Enabled()) Show();
  else SetEnabled(true);  // shows it from OnEnable
}

void VeduvezModStorePanel::OnEnable() {
  // Guards against an enable that comes before Initialize, when there is no font to build with.
  if (initialized_) Show();
}

// Hides the two top-level branches but destroys nothing, so the chosen category and the card pool
// survive until the next opening.
void VeduvezModStorePanel::OnDisable() {
  SetShown(backdrop_.Get(), false);
  SetShown(safe_.Get(), false);
}

// The order matters. The branches are activated before the forced canvas update so that Layout
// reads a current root size, and SetCategory follows Layout because the column count depends on
// the viewport width set there. The toast goes last, so a message left from the previous visit
// does not reappear.
void VeduvezModStorePanel::Show() {
  EnsureBuilt();
  SetShown(backdrop_.Get(), true);
  SetShown(safe_.Get(), true);
  Owner().SetAsLastSibling();
  RefreshInstallState();
  engine::Canvas::ForceUpdateCanvases();
  Layout();
  SetCategory(category_);
  SetShown(toast_.Get(), false);
}

bool VeduvezModStorePanel::ToastShown() const { return IsOpen() && Shown(toast_.Get()); }
std::string VeduvezModStorePanel::ToastText() const { return toastText_.Get() ? toastText_.Get()->GetText() : ""; }
std::string VeduvezModStorePanel::FooterText() const { return footer_.Get() ? footer_.Get()->GetText() : ""; }

// ---------------------------------------------------------------- building

void VeduvezModStorePanel::EnsureBuilt() {
  if (built_) return;
  BuildCanvas();
  BuildWindow();
  // Set only after the whole window exists. Layout, LayoutContent, RefreshVisibleCards and Update
  // return early until then, so a scroll event during building cannot touch half-made widgets.
  built_ = true;
}

void VeduvezModStorePanel::BuildCanvas() {
  RectTransform* root = Owner().GetComponent<RectTransform>();
  if (!root) root = Owner().AddComponent<RectTransform>();
  root_ = root;
  // The reference height of 360 is the same 360 that Layout multiplies the aspect ratio by; change
  // one and the window width no longer matches the canvas.
  const engine::OverlayCanvas overlay =
      engine::MakeOverlayCanvas(Owner(), 40, engine::OverlayScaling::Matched({640, 360}, 1));
  canvas_ = overlay.canvas;
  scaler_ = overlay.scaler;

  // Created before the safe area, and so drawn behind it. It covers the screen and acts as one
  // large close button, while the frame, built to take hits itself, keeps a tap on the window from
  // closing the store.
  RectTransform* backdrop = engine::CreateUiObject("Mod Store Backdrop", root);
  backdrop->Stretch();
  auto* dim = backdrop->Owner().AddComponent<engine::Image>();
  dim->SetColor(engine::ToColor(engine::Color32{7, 15, 20, 196}));
  auto* closer = backdrop->Owner().AddComponent<engine::Button>();
  closer->SetTargetGraphic(dim);
  // Without a transition the dimmer keeps its colour while pressed or hovered.
  closer->SetTransition(engine::SelectableTransition::None);
  closer->SetNavigationMode(engine::NavigationMode::None);
  closer->OnClick().AddListener([this] { Close(); });
  backdrop_ = backdrop;

  RectTransform* safe = engine::CreateUiObject("Mod Store Safe Area", root);
  safe->Stretch();
  safe_ = safe;
}

// Labels ignore the pointer so that they do not block the card or button beneath, and rich text is
// off so that table text appears literally. Text and position are left to the caller.
engine::Text* VeduvezModStorePanel::Label(const std::string& name, RectTransform* parent, int size, uint32_t rgb) {
  RectTransform* r = engine::CreateUiObject(name, parent);
  auto* t = r->Owner().AddComponent<engine::Text>();
  t->SetFont(font_);
  t->SetFontSize(size);
  t->SetColor(Rgb(rgb));
  t->SetRaycastTarget(false);
  t->SetSupportRichText(false);
  t->SetAlignment(engine::TextAnchor::MiddleLeft);
  // Single line unless the caller wraps it.
  t->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  t->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
  return t;
}

// `part` is a Part value carried as an int and cast without a check. `hit` decides whether the
// surface takes pointer input, which only the frame and the card plates ask for.
VeduvezModStoreGraphic* VeduvezModStorePanel::Art(const std::string& name, RectTransform* parent, int part,
                                                  int variant, bool hit) {
  RectTransform* r = engine::CreateUiObject(name, parent);
  auto* g = r->Owner().AddComponent<VeduvezModStoreGraphic>();
  g->Configure(static_cast<Part>(part), variant);
  g->SetRaycastTarget(hit);
  return g;
}

void VeduvezModStorePanel::BuildWindow() {
  RectTransform* safe = safe_.Get();
  RectTransform* frame = Art("Mod Store Frame", safe, static_cast<int>(Part::Frame), 0, true)->GetRectTransform();
  frame_ = frame;

  RectTransform* iconRect = engine::CreateUiObject("Mod Store Icon", frame);
  auto* icon = iconRect->Owner().AddComponent<VeduvezControlGraphic>();
  icon->Icon = VeduvezControlGraphic::Symbol::Shop;
  icon->SetRaycastTarget(false);
  icon->SetIconColors(Rgb(Paper), Rgb(0x182B36), Rgb(0xE7B65B), Rgb(0x4B8B87));
  PlaceTopLeft(iconRect, 18, 14, 30, 30);

  engine::Text* title = Label("Mod Store Title", frame, 20, Paper);
  title->SetText("模组商店");
  title->SetStyle(engine::FontStyle::Bold);
  PlaceTopLeft(title->GetRectTransform(), 58, 10, 180, 28);
  engine::Text* subtitle = Label("Mod Store Subtitle", frame, 10, Mint);
  subtitle->SetText("发现玩家创作，拓展沙盒玩法");
  PlaceTopLeft(subtitle->GetRectTransform(), 59, 36, 260, 15);

  // A child of the safe area, not of the frame, which is why Layout has to place it separately
  // from the window's centre.
  VeduvezButton* close =
      VeduvezButton::Create("Close Mod Store", "", safe, font_, VeduvezControlGraphic::Symbol::Close, false, false);
  close->OnClick().AddListener([this] { Close(); });
  closeRect_ = close->Rect();

  for (int i = 0; i < CategoryCount; ++i) {
    VeduvezButton* tab = VeduvezButton::Create("Mod Category " + CategoryNames()[static_cast<size_t>(i)],
                                               CategoryNames()[static_cast<size_t>(i)], frame, font_,
                                               VeduvezControlGraphic::Symbol::None, false, true);
    // `i` is captured by value; a reference would outlive the loop variable.
    tab->OnClick().AddListener([this, i] { SetCategory(i); });
    tabs_.push_back(tab);
  }

  RectTransform* viewport = engine::CreateUiObject("Mod Store Viewport", frame);
  viewport->Owner().AddComponent<engine::Image>()->SetColor({1, 1, 1, 0});
  viewport->Owner().AddComponent<engine::RectMask>();
  viewport_ = viewport;
  RectTransform* content = engine::CreateUiObject("Mod Store Content", viewport);
  // Anchored at the top left so that its y position equals the distance scrolled. The width of 100
  // is provisional, as LayoutContent sets the real size.
  content->Place({0, 1}, {0, 1}, {0, 0}, {100, ViewportHeight});
  content_ = content;
  auto* scroll = viewport->Owner().AddComponent<engine::ScrollView>();
  scroll->SetViewport(viewport);
  scroll->SetContent(content);
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->movementType = engine::ScrollMovement::Clamped;
  scroll->scrollSensitivity = 34;
  // Cards exist only for rows near the viewport, so each scroll change has to rebind the pool;
  // without this the list would run out into empty space.
  scroll->OnValueChanged().AddListener([this](Vec2) {
    UpdateScrollThumb();
    RefreshVisibleCards();
  });
  scroll_ = scroll;

  scrollTrack_ = Art("Mod Store Scroll Track", frame, static_cast<int>(Part::ScrollTrack), 0, false)->GetRectTransform();
  // A child of the track: its position is measured from the track's top, and hiding the track
  // hides it too.
  scrollThumb_ =
      Art("Mod Store Scroll Thumb", scrollTrack_.Get(), static_cast<int>(Part::ScrollThumb), 0, false)->GetRectTransform();

  engine::Text* footer = Label("Mod Store Footer", frame, 10, Mint);
  footer->SetAlignment(engine::TextAnchor::MiddleCenter);
  footer_ = footer;

  // The toast borrows the tag art with variant 0 and starts hidden until ShowHint needs it.
  RectTransform* toast = Art("Mod Store Toast", frame, static_cast<int>(Part::Tag), 0, false)->GetRectTransform();
  toast_ = toast;
  engine::Text* toastText = Label("Mod Store Toast Text", toast, 12, 0xFFDC87);
  toastText->SetAlignment(engine::TextAnchor::MiddleCenter);
  toastText->GetRectTransform()->Stretch();
  toastText_ = toastText;
  SetShown(toast, false);
}

// Makes an empty card with placeholder art. BindCard gives it a table row and RefreshVisibleCards
// gives it a place, so a card from here is not ready to show by itself.
VeduvezModStorePanel::ModCard VeduvezModStorePanel::BuildCard() {
  ModCard card;
  VeduvezModStoreGraphic* plate = Art("Mod Card", content_.Get(), static_cast<int>(Part::Card), 0, true);
  card.CardArt = plate;
  RectTransform* root = plate->GetRectTransform();
  card.Root = root;
  VeduvezModStoreGraphic* cover = Art("Mod Cover", root, static_cast<int>(Part::Cover), 0, false);
  card.CoverArt = cover;
  card.Cover = cover->GetRectTransform();
  // Comes after the cover as its sibling, so it is drawn over the cover and the previews inside
  // it; its place at y 65 to 83 lies within the cover's 11 to 87.
  VeduvezModStoreGraphic* tag = Art("Mod Category Tag", root, static_cast<int>(Part::Tag), 0, false);
  card.TagArt = tag;
  card.Tag = tag->GetRectTransform();
  engine::Text* tagText = Label("Category", tag->GetRectTransform(), 10, Paper);
  tagText->SetAlignment(engine::TextAnchor::MiddleCenter);
  tagText->GetRectTransform()->Stretch({6, 0}, {-2, 0});
  card.TagText = tagText;
  engine::Text* name = Label("Name", root, 13, Paper);
  name->SetStyle(engine::FontStyle::Bold);
  card.Name = name;
  card.Author = Label("Author", root, 9, Mint);
  engine::Text* description = Label("Description", root, 10, 0xC8D7CF);
  description->SetAlignment(engine::TextAnchor::UpperLeft);
  description->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
  description->SetVerticalOverflow(engine::VerticalWrapMode::Truncate);
  description->SetEllipsis(true);  // a long text ends in "…", never mid-sentence
  card.Description = description;
  VeduvezButton* action =
      VeduvezButton::Create("Download", "安装", root, font_, VeduvezControlGraphic::Symbol::None, true, false);
  if (engine::Text* l = action->Label()) l->SetFontSize(12);
  card.Action = action;
  VeduvezButton* remove =
      VeduvezButton::Create("Uninstall", "卸载", root, font_, VeduvezControlGraphic::Symbol::None, false, false);
  if (engine::Text* l = remove->Label()) l->SetFontSize(11);
  card.Remove = remove;
  return card;
}

// ---------------------------------------------------------------- cards

void VeduvezModStorePanel::BindCard(ModCard& card, int index) {
  card.Index = index;
  const ModDefinition& entry = Mods()[static_cast<size_t>(index)];
  if (RectTransform* root = card.Root.Get()) root->Owner().SetName("Mod Card " + entry.Name);
  if (VeduvezModStoreGraphic* g = card.CardArt.Get()) g->Configure(Part::Card, entry.Art);
  if (VeduvezModStoreGraphic* g = card.CoverArt.Get()) g->Configure(Part::Cover, entry.Art);
  if (VeduvezModStoreGraphic* g = card.TagArt.Get()) g->Configure(Part::Tag, entry.Category);
  if (engine::Text* t = card.Name.Get()) t->SetText(entry.Name);
  if (engine::Text* t = card.Author.Get()) t->SetText(entry.Author);
  if (engine::Text* t = card.Description.Get()) t->SetText(entry.Description);
  if (VeduvezButton* b = card.Action.Get()) {
    b->Owner().SetName("Download " + entry.Name);
    // A pooled card still carries the listener of its former row; left in place, one tap would act
    // on both packs. The new listener holds the row index and not the card, so it does not depend
    // on where the card is stored.
    b->OnClick().RemoveAllListeners();
    b->OnClick().AddListener([this, index] { Download(index); });
  }
  if (VeduvezButton* b = card.Remove.Get()) {
    b->Owner().SetName("Uninstall " + entry.Name);
    b->OnClick().RemoveAllListeners();
    b->OnClick().AddListener([this, index] { Uninstall(index); });
  }
  RefreshCardState(card);
  // Also resets the slot counter, so the Preview calls that follow start again at slot 0.
  ClearPreviews(card);
  for (const std::string& id : PreviewIds(entry.Id)) Preview(card, id);
}

// Each state is asked for only if the one before holds: known, installed, enabled. The caption
// names what a tap will do and the tag what is true now, so an installed and enabled pack reads
// "停用" on the button and "已启用" on the tag. Before installation the tag shows the category name.
void VeduvezModStorePanel::RefreshCardState(ModCard& card) {
  if (card.Index < 0 || card.Index >= static_cast<int>(Mods().size())) return;
  const ModDefinition& entry = Mods()[static_cast<size_t>(card.Index)];
  const bool known = Mods::IsKnownPack(entry.Id);
  const bool installed = known && Mods::IsInstalled(entry.Id);
  const bool enabled = installed && Mods::IsEnabled(entry.Id);
  std::string caption = !known ? "待上线" : !installed ? "安装" : enabled ? "停用" : "启用";
  std::string tag = !installed ? CategoryNames()[static_cast<size_t>(entry.Category)] : enabled ? "已启用" : "已停用";
  if (VeduvezButton* b = card.Action.Get()) {
    if (engine::Text* l = b->Label()) l->SetText(caption);
    // A pack the installed-mods store does not know keeps its card, but its button cannot be
    // pressed.
    b->SetInteractable(known);
  }
  if (engine::Text* t = card.TagText.Get()) t->SetText(tag);
  if (VeduvezButton* b = card.Remove.Get()) b->Owner().SetActive(installed);
}

// The footer counts installed packs over the whole table, not just the open category. Idle pool
// cards have index -1 and are passed over.
void VeduvezModStorePanel::RefreshInstallState() {
  int installed = 0;
  for (const ModDefinition& entry : Mods())
    if (Mods::IsInstalled(entry.Id)) ++installed;
  for (ModCard& card : cards_)
    if (card.Index >= 0) RefreshCardState(card);
  if (engine::Text* f = footer_.Get())
    f->SetText(installed == 0 ? "内置模组 · 下载后加入对象目录"
                              : "已安装 " + std::to_string(installed) + " 套模组 · 可在卡片中启用或停用");
}

// Empties the slots but keeps their image objects for the next row. Previews and PreviewIndices
// run in parallel, and -1 marks a slot with nothing to load.
void VeduvezModStorePanel::ClearPreviews(ModCard& card) {
  card.PreviewCount = 0;
  for (size_t i = 0; i < card.Previews.size(); ++i) {
    card.PreviewIndices[i] = -1;
    if (engine::Image* image = card.Previews[i].Get()) {
      image->SetSprite(nullptr);
      image->SetEnabled(false);
      image->Owner().SetActive(false);
    }
  }
}

void VeduvezModStorePanel::Preview(ModCard& card, const std::string& id) {
  // The counter advances even if the slot's image turns out to be gone, so later previews keep
  // their own positions. It grows by one per call, so at most one new slot is needed here.
  const size_t k = static_cast<size_t>(card.PreviewCount++);
  if (k >= card.Previews.size()) {
    RectTransform* r = engine::CreateUiObject("Preview", card.Cover.Get());
    auto* image = r->Owner().AddComponent<engine::Image>();
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    card.Previews.emplace_back(image);
    card.PreviewIndices.push_back(-1);
  }
  engine::Image* image = card.Previews[k].Get();
  if (!image) return;
  image->Owner().SetName("Preview " + id);
  // The slot may last have held a blade, whose tilt would otherwise carry over to an upright
  // preview.
  image->GetRectTransform()->SetZRotation(0);
  image->Owner().SetActive(true);
  const int index = VeduvezObjectCatalog::IndexOf(id);
  card.PreviewIndices[k] = index;
  VeduvezObjectCatalog* catalog = PreviewCatalog();
  // Takes only a sprite that is already cached, so binding a card while scrolling does not wait
  // for one. On a miss the image stays disabled, and UpdatePreviews tries again using the index
  // stored above.
  std::shared_ptr<engine::Sprite> sprite = catalog && index >= 0 ? catalog->CachedPreviewSprite(index, false) : nullptr;
  image->SetSprite(sprite);
  image->SetEnabled(sprite != nullptr);
  // Its place in the cover.
  const ModDefinition& entry = Mods()[static_cast<size_t>(card.Index)];
  const SlotLayout slots = SlotsOf(entry.Id, PreviewIds(entry.Id).size());
  RectTransform* r = image->GetRectTransform();
  if (slots.Blade) {
    r->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, slots.Y}, {slots.W, slots.H});
    r->SetZRotation(26);
  } else {
    // Previews beyond the listed slots share the last one: with six edges, the seventh goes to x
    // 64 as well.
    PlaceTopLeft(r, slots.X[std::min(k, slots.X.size() - 1)], slots.Y, slots.W, slots.H);
  }
}

// ---------------------------------------------------------------- layout

void VeduvezModStorePanel::Layout() {
  // Sizes the window from the safe area and then places its parts from the top down. Show and
  // Update may call it repeatedly, since it sets absolute positions and keeps the scroll offset.
  RectTransform* root = root_.Get();
  if (!built_ || !root) return;
  const Vec2 display{static_cast<float>(engine::UiScreen::Width()), static_cast<float>(engine::UiScreen::Height())};
  engine::Rect area = engine::UiScreen::SafeArea();
  // The safe area is remembered as reported, before the fallback below may replace it. Update
  // compares against the reported value, so storing the replacement would cause a new layout on
  // each frame.
  previousSize_ = root->Size();
  previousSafeArea_ = area;
  const bool screen = display.x > 0 && display.y > 0;
  // Falls back to the whole display, at least 1 by 1. Writing the test as !(x > 0) also catches a
  // NaN size.
  if (!screen || !(area.width > 0) || !(area.height > 0)) area = {0, 0, std::max(display.x, 1.0f), std::max(display.y, 1.0f)};
  if (screen) {
    VeduvezHudCanvas::Fit(canvas_.Get(), scaler_.Get(), safe_.Get(), area, display, area.height);
  } else if (RectTransform* safe = safe_.Get()) {
    safe->Stretch();
  }
  // The safe area's width at a height of 360 units, less a margin of 20. At 1920 by 1080 that is
  // 640 - 20 = 620, cut to 600; at 1440 by 1080 it is 460.
  const float w = std::clamp(area.width / std::max(1.0f, area.height) * 360 - 20, 280.0f, 600.0f);
  windowWidth_ = w;
  if (RectTransform* frame = frame_.Get()) frame->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {w, 328});
  // Hung by its top-right corner from the centre: 8 in from the frame's right edge and, with half
  // the height being 164, 6 below its top.
  if (RectTransform* close = closeRect_.Get()) close->Place({0.5f, 0.5f}, {1, 1}, {w / 2 - 8, 158}, {44, 44});
  // For a window 600 wide, 562 / 4 is rounded down to 140, and the tabs start at 12, 154, 296 and
  // 438. At the minimum of 280 a tab is 60 wide, below the 72 needed for the larger font.
  const float t = std::floor((w - 38) / CategoryCount);
  for (size_t i = 0; i < tabs_.size(); ++i) {
    VeduvezButton* tab = tabs_[i].Get();
    if (!tab) continue;
    PlaceTopLeft(tab->Rect(), 12 + static_cast<float>(i) * (t + 2), 62, t, 34);
    if (engine::Text* l = tab->Label()) l->SetFontSize(t >= 72 ? 13 : 10);
  }
  // Ends 22 short of the frame's right edge, which leaves a gap of 5 before the scroll track.
  PlaceTopLeft(viewport_.Get(), 14, 108, w - 36, ViewportHeight);
  PlaceTopLeft(scrollTrack_.Get(), w - 17, 108, 5, ViewportHeight);
  PlaceTopLeft(footer_.Get() ? footer_.Get()->GetRectTransform() : nullptr, 20, 298, w - 40, 20);
  const float toastWidth = std::min(w - 24, 300.0f);
  PlaceTopLeft(toast_.Get(), (w - toastWidth) / 2, 258, toastWidth, 30);
  // Last, because it takes the viewport size set above as its input.
  LayoutContent();
}

void VeduvezModStorePanel::SetCategory(int value) {
  category_ = std::clamp(value, 0, CategoryCount - 1);
  for (size_t i = 0; i < tabs_.size(); ++i)
    if (VeduvezButton* tab = tabs_[i].Get()) tab->SetChosen(static_cast<int>(i) == category_);
  // Remaining scroll momentum would push the new list away from the top. The position is cleared
  // before LayoutContent, which otherwise keeps the current offset; choosing the open tab again
  // therefore also returns to the top.
  if (engine::ScrollView* s = scroll_.Get()) s->StopMovement();
  if (RectTransform* c = content_.Get()) c->SetAnchoredPosition({0, 0});
  LayoutContent();
}

// The content hangs from the viewport's top and y points up, so scrolling down lifts it and its y
// is the height hidden above.
float VeduvezModStorePanel::ScrollOffset() const {
  const RectTransform* c = content_.Get();
  return c ? c->AnchoredPosition().y : 0;
}

void VeduvezModStorePanel::LayoutContent() {
  if (!built_) return;
  RectTransform* view = viewport_.Get();
  RectTransform* content = content_.Get();
  if (!view || !content) return;
  // SizeDelta is the real size here because PlaceTopLeft anchors the viewport to a single point.
  const float v = std::max(1.0f, view->SizeDelta().x);
  columns_ = v >= 540 ? 2 : 1;
  // Takes off 6 at either side and, with two columns, 8 between them. A viewport of 564 gives two
  // cards of 272; one of 424 gives a single card of 412.
  cardWidth_ = std::floor((v - 12 - (columns_ == 2 ? 8 : 0)) / static_cast<float>(columns_));
  visibleMods_.clear();
  for (size_t i = 0; i < Mods().size(); ++i)
    if (Mods()[i].Category == category_) visibleMods_.push_back(static_cast<int>(i));
  const int count = static_cast<int>(visibleMods_.size());
  // Rounds up, so 13 character packs in two columns make 7 rows.
  const int rows = (count + columns_ - 1) / columns_;
  const float viewHeight = view->SizeDelta().y;
  // Seven rows need 770 + 48 + 12 = 830. The height never drops below the viewport's, so a short
  // list simply does not scroll.
  const float height = std::max(viewHeight, rows * CardHeight + std::max(0, rows - 1) * 8.0f + 12);
  // Keeps the reader's place across a resize but pulls it back if the list became shorter: 830
  // high in a viewport of 178, the offset may reach 652.
  content->Place({0, 1}, {0, 1}, {0, std::clamp(ScrollOffset(), 0.0f, std::max(0.0f, height - viewHeight))}, {v, height});
  RefreshVisibleCards();
  UpdateScrollThumb();
}

// Covers the rows in view plus one spare on either side. With an offset of 200, `first` is
// floor(194 / 118) - 1 = 0 and `last` is floor(372 / 118) + 1 = 4, so two columns use up to ten
// cards.
void VeduvezModStorePanel::RefreshVisibleCards() {
  if (!built_ || !IsOpen() || columns_ < 1) return;
  const RectTransform* view = viewport_.Get();
  const float s = ScrollOffset(), h = view ? view->SizeDelta().y : ViewportHeight;
  const int first = std::max(0, static_cast<int>(std::floor((s - 6) / RowStep)) - 1);
  const int last = static_cast<int>(std::floor((s + h - 6) / RowStep)) + 1;
  const int count = static_cast<int>(visibleMods_.size());
  size_t k = 0;
  for (int p = first * columns_; p < count && p / columns_ <= last; ++p, ++k) {
    // The pool grows by one only when the range needs more cards than it holds. The reference
    // below is taken afterwards, since adding a card may move the others.
    if (k == cards_.size()) cards_.push_back(BuildCard());
    ModCard& card = cards_[k];
    // Cards are matched by their place in the range, not by row, so they are bound anew when
    // `first` moves and left alone during smaller scrolls.
    if (card.Index != visibleMods_[static_cast<size_t>(p)]) BindCard(card, visibleMods_[static_cast<size_t>(p)]);
    RectTransform* root = card.Root.Get();
    if (!root) continue;
    root->Owner().SetActive(true);
    const float c = cardWidth_;
    // Position 5 in two columns of 272 is column 1, row 2, which puts the card at x 286, y 242.
    PlaceTopLeft(root, (c + 8) * static_cast<float>(p % columns_) + 6, static_cast<float>(p / columns_) * RowStep + 6,
                 c, CardHeight);
    PlaceTopLeft(card.Cover.Get(), 10, 11, 76, 76);
    PlaceTopLeft(card.Tag.Get(), 20, 65, 56, 18);
    if (engine::Text* t = card.Name.Get()) PlaceTopLeft(t->GetRectTransform(), 98, 9, c - 110, 20);
    if (engine::Text* t = card.Author.Get()) PlaceTopLeft(t->GetRectTransform(), 98, 30, c - 110, 14);
    if (engine::Text* t = card.Description.Get()) PlaceTopLeft(t->GetRectTransform(), 98, 48, c - 110, 27);
    // The two buttons are placed from the right edge, 10 in and 4 apart. This one keeps its place
    // when hidden, so the main button does not move.
    if (VeduvezButton* b = card.Remove.Get()) PlaceTopLeft(b->Rect(), c - 150, 77, 68, 28);
    if (VeduvezButton* b = card.Action.Get()) PlaceTopLeft(b->Rect(), c - 78, 77, 68, 28);
  }
  for (; k < cards_.size(); ++k) {
    ModCard& card = cards_[k];
    if (RectTransform* root = card.Root.Get()) root->Owner().SetActive(false);
    // Marks the card idle: RefreshInstallState and UpdatePreviews skip it, and its next use is
    // sure to bind it again.
    card.Index = -1;
    ClearPreviews(card);
  }
}

void VeduvezModStorePanel::UpdateScrollThumb() {
  RectTransform* view = viewport_.Get();
  RectTransform* content = content_.Get();
  RectTransform* track = scrollTrack_.Get();
  if (!view || !content || !track) return;
  const float h = view->SizeDelta().y, contentHeight = content->SizeDelta().y;
  // A difference of up to 1 unit counts as fitting, so rounding does not bring up a track with
  // nothing to scroll.
  SetShown(track, contentHeight - h > 1);
  if (!(contentHeight > 0)) return;
  // The thumb takes the share of the track that the viewport has of the content: 178 * 178 / 830
  // gives 38. The minimum of 24 keeps it visible on long lists.
  const float thumb = std::floor(std::max(24.0f, h * h / contentHeight));
  const float overflow = contentHeight - h;
  // 1 at the top, 0 at the bottom, as the scroll view counts it.
  const float position = overflow > 0 ? 1 - ScrollOffset() / overflow : 1;
  // Only the track length not filled by the thumb is travelled, so halfway down the example it
  // sits at 0.5 * (178 - 38) = 70.
  PlaceTopLeft(scrollThumb_.Get(), 0, engine::mathf::Clamp01(1 - position) * (h - thumb), 5, thumb);
}

void VeduvezModStorePanel::UpdatePreviews() {
  VeduvezObjectCatalog* catalog = PreviewCatalog();
  if (!catalog) return;
  const RectTransform* view = viewport_.Get();
  const float s = ScrollOffset(), h = view ? view->SizeDelta().y : ViewportHeight;
  // Two passes, so cards in view are served before the spare rows just outside it.
  for (int pass = 0; pass < 2; ++pass)
    for (ModCard& card : cards_) {
      const RectTransform* root = card.Root.Get();
      if (card.Index < 0 || !Shown(root)) continue;
      const float top = -root->AnchoredPosition().y;
      const bool visible = s < top + CardHeight && s + h > top;
      if (visible != (pass == 0)) continue;
      for (int i = 0; i < card.PreviewCount && i < static_cast<int>(card.Previews.size()); ++i) {
        engine::Image* image = card.Previews[static_cast<size_t>(i)].Get();
        const int index = card.PreviewIndices[static_cast<size_t>(i)];
        if (!image || image->GetSprite() || index < 0) continue;
        std::shared_ptr<engine::Sprite> sprite;
        // When the catalogue has nothing to give yet, the slot is left as it is and asked for
        // again on the next Update.
        if (!catalog->TryPreviewSprite(index, false, sprite)) continue;
        image->SetSprite(sprite);
        image->SetEnabled(sprite != nullptr);
      }
    }
}

void VeduvezModStorePanel::Update() {
  if (!built_) return;
  RectTransform* root = root_.Get();
  const Vec2 size = root ? root->Size() : Vec2{};
  // The size is compared with a tolerance of 1e-5 units, so float noise does not trigger a layout;
  // the safe area must match exactly.
  if ((size - previousSize_).SqrLength() >= 1e-10f || !(engine::UiScreen::SafeArea() == previousSafeArea_)) Layout();
  // Unscaled time lets the toast expire even while game time is paused.
  if (Shown(toast_.Get()) && engine::Time::unscaledTime() >= toastUntil_) SetShown(toast_.Get(), false);
  UpdatePreviews();
}

// ---------------------------------------------------------------- actions

void VeduvezModStorePanel::ShowHint(const std::string& message) {
  if (engine::Text* t = toastText_.Get()) t->SetText(message);
  RectTransform* toast = toast_.Get();
  SetShown(toast, true);
  if (toast) toast->SetAsLastSibling();
  toastUntil_ = engine::Time::unscaledTime() + HintSeconds;
}

void VeduvezModStorePanel::Changed() {
  if (VeduvezObjectPanel* drawer = objectPanel_.Get()) drawer->RefreshCatalog();
  RefreshInstallState();
}

// Character packs open the drawer's character list for that pack; vehicles and weapons open the
// object's category with the object named. A pack with neither returns before Close, so the store
// stays open.
void VeduvezModStorePanel::OpenDrawerAt(const ModDefinition& entry, bool withStatus) {
  VeduvezObjectPanel* drawer = objectPanel_.Get();
  if (!drawer) return;
  const Destination to = DestinationOf(entry);
  if (to.Category < 0 && entry.Category != 0) return;
  Close();
  if (to.Category < 0) {
    drawer->OpenCharacters(entry.Id);
    return;
  }
  drawer->OpenObjectCategory(to.Category, to.ObjectId);
  // The store's toast belongs to the window just closed, so the drawer carries the message after a
  // fresh install.
  if (withStatus) drawer->ShowStatus(to.Status);
}

// One button with three meanings: install a missing pack, otherwise switch an installed one off or
// on. Row and pack are checked again here before anything is written.
void VeduvezModStorePanel::Download(int entryIndex) {
  if (entryIndex < 0 || entryIndex >= static_cast<int>(Mods().size())) return;
  const ModDefinition& entry = Mods()[static_cast<size_t>(entryIndex)];
  if (!Mods::IsKnownPack(entry.Id)) return;
  if (!Mods::IsInstalled(entry.Id)) {
    // A failed install changes nothing, in the file or in memory.
    if (!Mods::Install(entry.Id).Ok()) {
      ShowHint("安装未保存，请检查存储空间后重试");
      return;
    }
    // The drawer's catalogue has to be refreshed before OpenDrawerAt asks it for the new object.
    Changed();
    ShowHint("下载完成 · " + entry.Size + "已加入对象目录");
    // After installing a character pack the store stays open with its toast, whereas enabling one
    // below does lead to the drawer.
    if (entry.Category != 0) OpenDrawerAt(entry, true);
    return;
  }
  const bool enable = !Mods::IsEnabled(entry.Id);
  if (!(enable ? Mods::Enable(entry.Id) : Mods::Disable(entry.Id)).Ok()) {
    ShowHint("更改未保存，请检查存储空间后重试");
    // Rereads the state so that the card shows what is actually stored and not the change that
    // failed.
    RefreshInstallState();
    return;
  }
  Changed();
  ShowHint(enable ? "模组已启用" : "模组已停用 · 新放置内容已隐藏");
  if (enable) OpenDrawerAt(entry, false);
}

// Works for enabled and disabled packs alike. The table row remains, so after Changed the card
// offers installation again.
void VeduvezModStorePanel::Uninstall(int entryIndex) {
  if (entryIndex < 0 || entryIndex >= static_cast<int>(Mods().size())) return;
  const ModDefinition& entry = Mods()[static_cast<size_t>(entryIndex)];
  if (!Mods::IsInstalled(entry.Id)) return;
  if (!Mods::Uninstall(entry.Id).Ok()) {
    ShowHint("卸载未保存，请检查存储空间后重试");
    RefreshInstallState();
    return;
  }
  Changed();
  ShowHint("模组已卸载 · 本地状态已清除");
}
