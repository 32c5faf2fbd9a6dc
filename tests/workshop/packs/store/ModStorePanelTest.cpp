// The content-pack store in a sandbox: its layout, the card flows (install, switch
// off and on, remove), errors shown in the store, what the drawer and the world
// make of a pack's content before and after, and the lazy previews.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiScreen.h"
#include "scene/VeduvezButton.h"
#include "scene/VeduvezObjectInteraction.h"
#include "scene/VeduvezObjectPanel.h"
#include "scene/VeduvezSceneController.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "workshop/packs/store/VeduvezModStorePanel.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

namespace fs = std::filesystem;
using Mods = VeduvezInstalledMods;
using Store = VeduvezModStorePanel;

// The store's entry of a pack id.
int Entry(const std::string& id) {
  for (size_t i = 0; i < Store::Mods().size(); ++i)
    if (Store::Mods()[i].Id == id) return static_cast<int>(i);
  return -1;
}

struct StoreFixture : ::testing::Test {
  std::unique_ptr<engine::Engine> eng;
  VeduvezSceneController* scene = nullptr;

  void SetUp() override {
    std::error_code ec;
    for (const char* suffix : {"", ".kept", ".broken"}) fs::remove_all(VeduvezModRegistry::FilePath() + suffix, ec);
    engine::Settings::DeleteAll();
    VeduvezModRegistry::ForgetCache();
    engine::EngineConfig config;
    config.randomSeed = 7;
    eng = std::make_unique<engine::Engine>(config);
    Screen(1280, 720);
    eng->GetModule<engine::UiModule>();
    scene = VeduvezSceneController::CreateScreen([](VeduvezObjectWorld& world) { Store::Install(world); });
    Frames(2);
  }
  void TearDown() override {
    eng.reset();
    engine::UiScreen::SetSizeOverride(0, 0);
    if (fs::is_directory(VeduvezModRegistry::FilePath())) MendSaving();
  }
  static void Screen(int w, int h) { engine::UiScreen::SetSizeOverride(w, h); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->RunFrame(1.0 / 60);
  }
  Store* Shop() const { return dynamic_cast<Store*>(scene->ModStore()); }
  VeduvezObjectPanel* Drawer() const { return scene->ObjectPanel(); }
  void OpenStore() {
    scene->OpenModStore();
    Frames(1);
  }
  // The pool card that shows an entry, or null.
  const Store::ModCard* CardOf(const std::string& packId) const {
    for (const Store::ModCard& c : Shop()->Cards())
      if (c.Index == Entry(packId)) return &c;
    return nullptr;
  }
  std::string Caption(const std::string& packId) const {
    const Store::ModCard* c = CardOf(packId);
    return c && c->Action.Get() ? c->Action.Get()->Label()->GetText() : "";
  }
  std::string TagText(const std::string& packId) const {
    const Store::ModCard* c = CardOf(packId);
    return c && c->TagText.Get() ? c->TagText.Get()->GetText() : "";
  }
  bool RemoveShown(const std::string& packId) const {
    const Store::ModCard* c = CardOf(packId);
    return c && c->Remove.Get() && c->Remove.Get()->Owner().ActiveSelf();
  }
  static int People() {
    int n = 0;
    for (const auto& row : VeduvezObjectCatalog::Definitions())
      if (VeduvezObjectPanel::InCategory(row, 1)) ++n;
    return n;
  }
  // A registry save that cannot write: its staging name is taken by a folder.
  // The registry's place is taken by a folder, so no write can put a file there; the
  // file written so far waits beside it.
  static void BreakSaving() {
    const fs::path path = VeduvezModRegistry::FilePath();
    std::error_code ec;
    fs::rename(path, path.string() + ".kept", ec);
    fs::create_directories(path / "blocked");
  }
  static void MendSaving() {
    const fs::path path = VeduvezModRegistry::FilePath();
    fs::remove_all(path);
    std::error_code ec;
    fs::rename(path.string() + ".kept", path, ec);
  }
};

TEST_F(StoreFixture, OpensFromTheSandboxBuiltOnFirstUseAndLaidOutForTheScreen) {
  Store* store = Shop();
  ASSERT_TRUE(store);
  EXPECT_EQ(store->Owner().Name(), "Mod Store");
  EXPECT_FALSE(store->IsOpen());
  EXPECT_FALSE(store->Built());
  OpenStore();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_TRUE(scene->StoreOpen());
  EXPECT_FALSE(scene->ObjectInput()->Enabled());  // the gestures rest while the store is open
  EXPECT_EQ(store->FooterText(), "内置模组 · 下载后加入对象目录");

  struct Case {
    int w, h;
    float window;
    int columns;
    float card;
  };
  // 1280 x 720: 620 wide, clamped to 600: a 564-wide list of two 272 columns; 1190: 575, one column.
  for (const Case& c : {Case{1280, 720, 600, 2, 272}, Case{1190, 720, 575, 1, 527}, Case{400, 720, 280, 1, 232}}) {
    Screen(c.w, c.h);
    Frames(1);  // the next frame lays the store out again
    EXPECT_FLOAT_EQ(store->WindowWidth(), c.window) << c.w;
    EXPECT_EQ(store->Columns(), c.columns) << c.w;
    EXPECT_FLOAT_EQ(store->CardWidth(), c.card) << c.w;
    EXPECT_FLOAT_EQ(store->Viewport()->SizeDelta().x, c.window - 36) << c.w;
  }
  // People: 13 cards, one column: 13 x 110 + 12 x 8 + 12 high, the scroll track shown.
  EXPECT_EQ(store->Category(), 0);
  EXPECT_EQ(store->VisibleMods().size(), 13u);
  EXPECT_FLOAT_EQ(store->Content()->SizeDelta().y, 1538);
  EXPECT_TRUE(store->ScrollTrack()->Owner().ActiveSelf());
  // Only the rows around the visible ones are cards: rows 0 to 2 of a 178-high view (six cards were
  // made in two columns at first; the pool is reused, never shrunk).
  const auto bound = [&] {
    size_t n = 0;
    for (const auto& card : store->Cards()) n += card.Index >= 0;
    return n;
  };
  EXPECT_EQ(store->Cards().size(), 6u);
  EXPECT_EQ(bound(), 3u);
  // The ranged weapons' one card: content exactly as high as the view, no track.
  store->SetCategory(3);
  EXPECT_EQ(store->VisibleMods().size(), 1u);
  EXPECT_FLOAT_EQ(store->Content()->SizeDelta().y, 178);
  EXPECT_FALSE(store->ScrollTrack()->Owner().ActiveSelf());
  EXPECT_EQ(store->Cards().size(), 6u);
  EXPECT_EQ(bound(), 1u);

  // Closed and opened again, the store keeps its tab.
  store->Close();
  EXPECT_FALSE(scene->StoreOpen());
  Frames(1);
  EXPECT_TRUE(scene->ObjectInput()->Enabled());
  OpenStore();
  EXPECT_EQ(store->Category(), 3);
}

TEST_F(StoreFixture, InstallingAWeaponPackOpensTheDrawerAtIt) {
  Store* store = Shop();
  OpenStore();
  store->SetCategory(3);
  EXPECT_EQ(Caption("gatling_pack"), "安装");
  EXPECT_EQ(TagText("gatling_pack"), "远程武器");
  EXPECT_FALSE(RemoveShown("gatling_pack"));
  const int gatling = VeduvezObjectCatalog::IndexOf("gatling_gun");
  EXPECT_FALSE(VeduvezObjectPanel::InCategory(VeduvezObjectCatalog::Definitions()[gatling], 5));
  EXPECT_FALSE(scene->Objects()->CanPlace(gatling, {0, 3}));

  CardOf("gatling_pack")->Action.Get()->Press();
  EXPECT_TRUE(Mods::IsEnabled("gatling_pack"));
  EXPECT_FALSE(store->IsOpen());
  EXPECT_TRUE(Drawer()->IsOpen());
  EXPECT_EQ(Drawer()->Category(), 5);
  EXPECT_EQ(Drawer()->StatusText()->GetText(), "加特林机枪已安装 · 按住射击预转连射，拖出准星瞄准");
  EXPECT_TRUE(scene->Objects()->CanPlace(gatling, {0, 3}));
  bool listed = false;
  for (const auto& cell : Drawer()->Positions()) listed |= cell.Index == gatling;
  EXPECT_TRUE(listed);

  OpenStore();
  EXPECT_EQ(Caption("gatling_pack"), "停用");
  EXPECT_EQ(TagText("gatling_pack"), "已启用");
  EXPECT_TRUE(RemoveShown("gatling_pack"));
  EXPECT_EQ(store->FooterText(), "已安装 1 套模组 · 可在卡片中启用或停用");
}

TEST_F(StoreFixture, APeoplePackInstallsSwitchesAndGoes) {
  Store* store = Shop();
  OpenStore();
  const int before = People();
  const int kerrow = VeduvezObjectCatalog::IndexOf("pirate_kerrow");
  EXPECT_EQ(scene->Objects()->Spawn(kerrow, {0, 3}), nullptr);  // not placeable until installed
  EXPECT_EQ(Caption("pirate_crew"), "安装");

  store->Download(Entry("pirate_crew"));
  EXPECT_TRUE(store->IsOpen());  // people stay in the store
  EXPECT_TRUE(store->ToastShown());
  EXPECT_EQ(store->ToastText(), "下载完成 · 6个人物已加入对象目录");
  EXPECT_EQ(People(), before + 6);
  EXPECT_EQ(Caption("pirate_crew"), "停用");
  EXPECT_NE(scene->Objects()->Spawn(kerrow, {0, 3}), nullptr);

  // Switched off: hidden from new placements, the store stays open.
  store->Download(Entry("pirate_crew"));
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(store->ToastText(), "模组已停用 · 新放置内容已隐藏");
  EXPECT_EQ(People(), before);
  EXPECT_EQ(Caption("pirate_crew"), "启用");
  EXPECT_EQ(TagText("pirate_crew"), "已停用");
  EXPECT_FALSE(scene->Objects()->CanPlace(kerrow, {0, 3}));
  EXPECT_EQ(scene->Objects()->Count(), 1);  // what is in the world stays

  // Switched on: the store closes on the person tab, scrolled to the pack's first person.
  store->Download(Entry("pirate_crew"));
  EXPECT_FALSE(store->IsOpen());
  EXPECT_EQ(Drawer()->Category(), 1);
  int n = 0;  // available people before the pack's first one
  for (const auto& row : VeduvezObjectCatalog::Definitions()) {
    if (row.Id == "pirate_tamsel") break;
    n += VeduvezObjectPanel::InCategory(row, 1);
  }
  const float most = Drawer()->ContentHeight() - Drawer()->ViewportRect()->SizeDelta().y;
  EXPECT_GT(Drawer()->ScrollOffset(), 0);
  EXPECT_FLOAT_EQ(Drawer()->ScrollOffset(), std::min(static_cast<float>(n / 2) * 100, most));

  // In the drawer a pack's fighter shows its whole figure in the tall box (56 units from 8 down), a
  // built-in person its head in the small one.
  EXPECT_FALSE(VeduvezObjectPanel::UsesHeadPreview(VeduvezObjectCatalog::IndexOf("pirate_tamsel")));
  EXPECT_TRUE(VeduvezObjectPanel::UsesHeadPreview(VeduvezObjectCatalog::IndexOf("vonnel_person")));
  Frames(40);
  bool seen = false;
  for (int k = 0; k < Drawer()->CardSlotCount(); ++k) {
    if (Drawer()->CardSlotIndex(k) != VeduvezObjectCatalog::IndexOf("pirate_tamsel")) continue;
    engine::SceneObject* icon = Drawer()->CardSlot(k)->Owner().Find("Pixel icon");
    ASSERT_TRUE(icon);
    auto* r = icon->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(icon->GetComponent<engine::Image>()->GetSprite());
    const float top = -r->AnchoredPosition().y, height = r->SizeDelta().y;
    EXPECT_GE(top, 8);
    EXPECT_LE(top + height, 64.5f);
    EXPECT_GT(height, 32);
    seen = true;
  }
  EXPECT_TRUE(seen);

  // Removed: back to "安装" with the category as tag; the hint goes with the closed store.
  OpenStore();
  store->Uninstall(Entry("pirate_crew"));
  EXPECT_EQ(store->ToastText(), "模组已卸载 · 本地状态已清除");
  EXPECT_EQ(Caption("pirate_crew"), "安装");
  EXPECT_EQ(TagText("pirate_crew"), "人物");
  EXPECT_FALSE(RemoveShown("pirate_crew"));
  EXPECT_EQ(Mods::State("pirate_crew"), VeduvezModState::Missing);
  store->Close();
  OpenStore();
  EXPECT_FALSE(store->ToastShown());
}

// A card's description too long for its two lines ends in "…", not mid-word.
TEST_F(StoreFixture, ALongDescriptionEndsInAnEllipsis) {
  Screen(1280, 720);
  OpenStore();
  Frames(1);
  const Store::ModCard* card = CardOf("pirate_crew");
  ASSERT_TRUE(card && card->Description.Get());
  engine::Text* text = card->Description.Get();
  const engine::TextLayout& layout = text->Layout();
  ASSERT_TRUE(layout.truncated);  // the crew's six names do not fit
  ASSERT_FALSE(layout.glyphs.empty());
  const int pixels = std::max(1, static_cast<int>(std::nearbyint(layout.fontSize * text->PixelScale())));
  engine::GlyphCache* cache = text->GetFont()->Cache(pixels, false);
  ASSERT_TRUE(cache);
  const engine::GlyphInfo dots = cache->Glyph(U'…');
  EXPECT_EQ(layout.glyphs.back().atlas.x, dots.atlas.x);
  EXPECT_EQ(layout.glyphs.back().atlas.y, dots.atlas.y);
}

TEST_F(StoreFixture, ErrorsOfEveryActionAreShownInTheStoreAndChangeNothing) {
  Store* store = Shop();
  OpenStore();
  BreakSaving();
  store->Download(Entry("ninja_heroes"));
  EXPECT_EQ(store->ToastText(), "安装未保存，请检查存储空间后重试");
  EXPECT_FALSE(Mods::IsInstalled("ninja_heroes"));  // nothing kept in memory either
  EXPECT_EQ(Caption("ninja_heroes"), "安装");
  MendSaving();
  store->Download(Entry("ninja_heroes"));
  ASSERT_TRUE(Mods::IsEnabled("ninja_heroes"));

  struct Case {
    void (Store::*action)(int);
    const char* hint;
    VeduvezModState state;
  };
  for (const Case& c : {Case{&Store::Download, "更改未保存，请检查存储空间后重试", VeduvezModState::Enabled},
                        Case{&Store::Uninstall, "卸载未保存，请检查存储空间后重试", VeduvezModState::Enabled}}) {
    BreakSaving();
    (store->*c.action)(Entry("ninja_heroes"));
    EXPECT_TRUE(store->IsOpen()) << c.hint;
    EXPECT_EQ(store->ToastText(), c.hint);
    EXPECT_EQ(Mods::State("ninja_heroes"), c.state) << c.hint;
    EXPECT_EQ(Caption("ninja_heroes"), "停用") << c.hint;
    MendSaving();
  }
  // The registry file still says what the store shows.
  VeduvezModRegistry::ForgetCache();
  EXPECT_TRUE(Mods::IsEnabled("ninja_heroes"));
}

TEST_F(StoreFixture, HintsLastThreeAndAHalfSecondsOfRealTime) {
  Store* store = Shop();
  OpenStore();
  store->ShowHint("模组已启用");
  EXPECT_TRUE(store->ToastShown());
  const double start = engine::Time::unscaledTime();
  while (engine::Time::unscaledTime() - start < 3.4) Frames(1);
  EXPECT_TRUE(store->ToastShown());
  Frames(12);
  EXPECT_FALSE(store->ToastShown());
}

TEST_F(StoreFixture, PreviewsArePaintedOnePerFrameVisibleCardsFirst) {
  Store* store = Shop();
  OpenStore();
  store->SetCategory(0);
  // Quorreth, the first card, previews its six members.
  const Store::ModCard* card = CardOf("quorreth_velloq");
  ASSERT_TRUE(card);
  ASSERT_EQ(card->PreviewCount, 6);
  EXPECT_EQ(card->PreviewIndices[0], VeduvezObjectCatalog::IndexOf("quorreth_kestrin"));
  const auto painted = [&](const Store::ModCard& c) {
    int n = 0;
    for (int i = 0; i < c.PreviewCount; ++i) n += c.Previews[static_cast<size_t>(i)].Get()->GetSprite() != nullptr;
    return n;
  };
  const int start = painted(*card);
  Frames(3);
  EXPECT_LE(painted(*card), start + 3);
  EXPECT_GE(painted(*card), start + 1);
  Frames(40);
  int total = 0, slots = 0;
  for (const Store::ModCard& c : store->Cards()) {
    total += painted(c);
    slots += c.PreviewCount;
  }
  EXPECT_EQ(total, slots);
  // The blades are tilted and centred in their cover.
  store->SetCategory(2);
  const Store::ModCard* blade = CardOf("kaltheris_pack");
  ASSERT_TRUE(blade);
  ASSERT_EQ(blade->PreviewCount, 1);
  engine::RectTransform* r = blade->Previews[0].Get()->GetRectTransform();
  EXPECT_FLOAT_EQ(r->ZRotation(), 26);
  EXPECT_EQ(r->SizeDelta(), engine::Vec2(64, 28));
  EXPECT_EQ(r->AnchorMin(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(StoreFixture, WithoutADrawerTheStoreUsesItsOwnCatalog) {
  auto* obj = engine::CreateUiObject("Mod Store", scene->OwnerPtr());
  auto* store = obj->Owner().AddComponent<Store>();
  store->Initialize(nullptr, nullptr);
  store->Open();
  Frames(2);
  EXPECT_TRUE(store->IsOpen());
  EXPECT_TRUE(store->OwnsPreviewCatalog());
  store->SetCategory(1);
  store->Download(Entry("jet_fighter"));
  EXPECT_TRUE(Mods::IsEnabled("jet_fighter"));
  EXPECT_TRUE(store->IsOpen());  // no drawer to send the player to
  EXPECT_EQ(store->ToastText(), "下载完成 · 1架战斗载具已加入对象目录");
}

TEST(ModStoreTable, EntriesAndPreviews) {
  ASSERT_EQ(Store::Mods().size(), 20u);
  int perCategory[4] = {};
  for (const auto& m : Store::Mods()) {
    EXPECT_TRUE(Mods::IsKnownPack(m.Id)) << m.Id;
    EXPECT_EQ(m.Version, Mods::PackVersion(m.Id)) << m.Id;
    ++perCategory[m.Category];
  }
  EXPECT_EQ(perCategory[0], 13);
  EXPECT_EQ(perCategory[1], 4);
  EXPECT_EQ(perCategory[2], 2);
  EXPECT_EQ(perCategory[3], 1);
  EXPECT_EQ(Store::Mods()[Entry("pirate_warlords")].Size, "7个人物");
  EXPECT_EQ(Store::Mods()[Entry("hover_ship")].Size, "1艘战斗载具");
  EXPECT_EQ(Store::Mods()[Entry("ostrivel_pack")].Size, "1把近战武器");
  EXPECT_EQ(Store::PreviewIds("yarrowen"), (std::vector<std::string>{"stick_mage", "stick_skull"}));
  EXPECT_EQ(Store::PreviewIds("pirate_warlords").size(), 7u);
  EXPECT_EQ(Store::PreviewIds("gunship"), (std::vector<std::string>{"gunship_vehicle"}));
  for (const auto& m : Store::Mods())
    for (const std::string& id : Store::PreviewIds(m.Id)) EXPECT_GE(VeduvezObjectCatalog::IndexOf(id), 0) << id;
}

}  // namespace
