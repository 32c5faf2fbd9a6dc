/*
 * Checks the object table and the catalogs that turn its rows into pictures. The table is static:
 * IndexOf gives a row number, and that number is what sprites, part sprites, damage art and
 * previews are asked for by. Each catalog instance caches what it builds until Dispose, and a
 * static count tracks the live instances. The first live catalog in a running engine may add
 * workshop works to the table, so the test that installs a reader must remove it and reload for
 * the others to see 161 rows again.
 */
#include <gtest/gtest.h>

#include <set>

#include "art/weapons/VeduvezCrateArt.h"
#include "art/weapons/VeduvezWeaponArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

using Catalog = VeduvezObjectCatalog;

TEST(ObjectDefinition, ConstructorsAndCharacterFlag) {
  // The bool constructor only chooses between Item and Character; other categories need the
  // constructor used for the gun below, which also takes the optional grips.
  VeduvezObjectDefinition item("x", "X", false, {1, 2}, 3);
  EXPECT_EQ(item.Category, VeduvezObjectCategory::Item);
  EXPECT_FALSE(item.Character());
  EXPECT_FALSE(item.GripPixel.has_value());
  VeduvezObjectDefinition person("p", "P", true, {1, 5}, 5.2f);
  EXPECT_EQ(person.Category, VeduvezObjectCategory::Character);
  EXPECT_TRUE(person.Character());
  VeduvezObjectDefinition gun("g", "G", VeduvezObjectCategory::RangedWeapon, {1, 1}, 1, engine::Vec2(2, 3),
                              engine::Vec2(4, 5));
  EXPECT_EQ(*gun.GripPixel, engine::Vec2(2, 3));
  EXPECT_EQ(*gun.SupportGripPixel, engine::Vec2(4, 5));
}

TEST(ObjectCatalog, BuiltInTable) {
  const auto& rows = Catalog::BuiltInDefinitions();
  ASSERT_EQ(rows.size(), 161u);
  std::set<std::string> ids;
  for (const auto& r : rows) {
    // IndexOf finds rows by id, so a repeated id would leave one of its rows unreachable.
    EXPECT_TRUE(ids.insert(r.Id).second) << r.Id;
    EXPECT_GT(r.Size.x, 0) << r.Id;
    EXPECT_GT(r.Size.y, 0) << r.Id;
    EXPECT_GT(r.Mass, 0) << r.Id;
  }
  // These pin row order as well as presence: people fill rows 77 to 153 as one block, and a row
  // inserted before them shifts every later index.
  EXPECT_EQ(Catalog::IndexOf("vonnel_person"), 0);
  EXPECT_EQ(Catalog::IndexOf("knife"), 1);
  EXPECT_EQ(Catalog::IndexOf("heavy_tank"), 76);
  EXPECT_EQ(Catalog::IndexOf("camera_person_black"), 77);
  EXPECT_EQ(Catalog::IndexOf("orrenfell_darrowin"), 153);
  EXPECT_EQ(Catalog::IndexOf("combat_helicopter_vehicle"), 154);
  EXPECT_EQ(Catalog::IndexOf("jet_fighter_vehicle"), 160);
  // Lookup is case-sensitive, and an id that is not in the table answers -1.
  EXPECT_EQ(Catalog::IndexOf("Knife"), -1);
  EXPECT_EQ(Catalog::IndexOf(""), -1);

  const auto& vonnel = rows[0];
  EXPECT_EQ(vonnel.Name, "Vonnel人");
  // 64 by 240 pixels at 48 per unit; the sprite test below finds the same 240 as the height of the
  // portrait's crop.
  EXPECT_EQ(vonnel.Size, engine::Vec2(64.0f / 48, 5));
  EXPECT_FLOAT_EQ(vonnel.Mass, 5.2f);
  const auto& knife = rows[1];
  EXPECT_EQ(knife.Category, VeduvezObjectCategory::MeleeWeapon);
  EXPECT_EQ(*knife.GripPixel, engine::Vec2(17, 16.5f));
  EXPECT_FALSE(knife.SupportGripPixel.has_value());
  const auto& mg = rows[2];
  EXPECT_EQ(mg.Size, engine::Vec2(120.0f / 64, 60.0f / 64));
  EXPECT_EQ(*mg.SupportGripPixel, engine::Vec2(88, 37));
  const auto& pistol = rows[Catalog::IndexOf("pistol")];
  // The row is scaled down: 68 / 48 = 1.417 units, times 0.8 gives 1.133.
  EXPECT_FLOAT_EQ(pistol.Size.x, 68.0f / 48 * 0.8f);
  EXPECT_EQ(rows[Catalog::IndexOf("incendiary_bottle")].GripPixel, engine::Vec2(28, 43));
  EXPECT_EQ(rows[Catalog::IndexOf("armored_car")].Category, VeduvezObjectCategory::WarVehicle);
  EXPECT_FLOAT_EQ(rows[Catalog::IndexOf("armored_car")].Mass, 120);
  EXPECT_FLOAT_EQ(rows[Catalog::IndexOf("jeep")].Mass, 64);
  EXPECT_EQ(rows[Catalog::IndexOf("foot_glider")].Category, VeduvezObjectCategory::Vehicle);
  const auto& beam = rows[Catalog::IndexOf("building_beam")];
  const auto& shortBeam = rows[Catalog::IndexOf("short_building_beam")];
  EXPECT_FLOAT_EQ(beam.Size.x, 2 * shortBeam.Size.x);
  EXPECT_EQ(rows[Catalog::IndexOf("sword")].Size, engine::Vec2(136.0f / 48, 38.0f / 48));
  EXPECT_FALSE(rows[Catalog::IndexOf("chair")].GripPixel.has_value());
  // People take their layout's size and mass (the skins wear the default layout until their art exists).
  EXPECT_EQ(rows[Catalog::IndexOf("camera_person_white")].Size, engine::Vec2(64.0f / 48, 224.0f / 48));
  EXPECT_EQ(rows[Catalog::IndexOf("camera_person_azure")].Size, engine::Vec2(80.0f / 48, 5));
  EXPECT_FLOAT_EQ(rows[Catalog::IndexOf("astronaut")].Mass, 5.2f);
  EXPECT_FLOAT_EQ(rows[Catalog::IndexOf("jelly_person")].Mass, 5.2f);
  EXPECT_FLOAT_EQ(rows[Catalog::IndexOf("ninja_pellan")].Mass, 5.2f);
  // Both ends are included, which makes 77 people.
  for (int i = 77; i <= 153; ++i) EXPECT_TRUE(rows[i].Character()) << i;
  // Before any load the live table holds the built-in rows.
  EXPECT_EQ(Catalog::Definitions().size(), 161u);
}

TEST(ObjectCatalog, SpritesAndPixelsPerUnit) {
  Catalog catalog;
  struct Case {
    const char* id;
    float ppu;
  };
  // The scale differs by row, so pixels alone do not tell an object's size: the crate's 40 pixels
  // at 24 per unit make 1.67 units.
  for (const Case& c : {Case{"crate", 24}, {"knife", 48}, {"machine_gun", 64}, {"truck", 40}, {"jeep", 40},
                        {"supercar", 24}, {"sword", 48}, {"vonnel_person", 48}}) {
    auto sprite = catalog.Sprite(Catalog::IndexOf(c.id));
    ASSERT_TRUE(sprite) << c.id;
    EXPECT_EQ(sprite->PixelsPerUnit(), c.ppu) << c.id;
    EXPECT_EQ(sprite->Name(), std::string("Object ") + c.id);
    EXPECT_EQ(sprite->PivotFraction(), engine::Vec2(0.5f, 0.5f));
  }
  auto vonnel = catalog.Sprite(0);
  EXPECT_EQ(vonnel, catalog.Sprite(0));  // cached
  // The portrait's crop is the visible figure.
  EXPECT_EQ(vonnel->TextureRect().height, 240);

  auto head = catalog.PartSprite(0, 0);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->Name(), "Object vonnel_person Head");
  EXPECT_EQ(head->TextureRect().width, 46);
  // A knife has no character layout, so it has neither part sprites nor damage art; both calls
  // answer null instead of failing.
  EXPECT_FALSE(catalog.PartSprite(Catalog::IndexOf("knife"), 0));
  auto art = catalog.DamageArt(0, 1);
  ASSERT_TRUE(art);
  EXPECT_EQ(art, catalog.DamageArt(0, 1));  // built once
  EXPECT_EQ(art->Surface, VeduvezDamageArt::Material::Plastic);
  EXPECT_EQ(catalog.DamageArt(Catalog::IndexOf("ninja_pellan"), 1)->Surface, VeduvezDamageArt::Material::Suit);
  EXPECT_FALSE(catalog.DamageArt(Catalog::IndexOf("knife"), 0));
  // Fetched before Dispose, so that the texture can still be examined afterwards.
  auto texture = vonnel->GetTexture();
  catalog.Dispose();
  // Dispose destroys the pictures even though the test still holds shared pointers: the handles
  // stay valid, but what they point to is marked destroyed. Holders must check IsDestroyed after a
  // catalog is disposed.
  EXPECT_TRUE(vonnel->IsDestroyed());
  EXPECT_TRUE(texture->IsDestroyed());
  catalog.Dispose();
}

// Painted ahead on the worker, taken at once or once it is through, or with some pieces built before:
// the same layers as the catalog paints on the spot, for rows of each material.
TEST(ObjectCatalog, DamageArtPaintedAheadIsTheArtPaintedOnTheSpot) {
  for (const char* id : {"vonnel_person", "ninja_pellan", "astronaut", "jelly_person"}) {
    SCOPED_TRACE(id);
    const int row = Catalog::IndexOf(id);
    ASSERT_GE(row, 0);
    const int n = static_cast<int>(Catalog::CharacterLayout(row)->Pieces.size());
    // Three separate catalogs, so none can answer from another's cache: spot paints on request,
    // ahead starts with the worker, and late has one piece built before the worker starts.
    Catalog spot, ahead, late;
    ahead.PaintDamageArtAhead(row);
    ahead.PaintDamageArtAhead(row);  // a second person of the row starts nothing new
    const auto early = late.DamageArt(row, n - 1);
    late.PaintDamageArtAhead(row);
    for (int i = 0; i < n; ++i) {
      // For the first pieces the worker may still be painting, for later ones it may be through;
      // the result has to be the same either way.
      const auto want = spot.DamageArt(row, i), got = ahead.DamageArt(row, i), lateGot = late.DamageArt(row, i);
      ASSERT_TRUE(want && got && lateGot) << i;
      EXPECT_EQ(got, ahead.DamageArt(row, i));  // kept once taken
      for (const auto* art : {got.get(), lateGot.get()}) {
        EXPECT_EQ(art->Surface, want->Surface) << i;
        // Compares whole pixel layers inside EXPECT_TRUE, so a mismatch reports the piece number
        // instead of printing the arrays.
        EXPECT_TRUE(art->Base == want->Base && art->Hurt == want->Hurt && art->Inner == want->Inner) << i;
        EXPECT_TRUE(art->Structure == want->Structure && art->Interior == want->Interior) << i;
      }
    }
    // The piece built before the worker started is kept as the same object and not replaced by the
    // worker's copy, so pointers already handed out stay current.
    EXPECT_EQ(early, late.DamageArt(row, n - 1));
    ahead.Dispose();
    // A disposed catalog answers null and does not paint again.
    EXPECT_FALSE(ahead.DamageArt(row, 0));
  }
  Catalog c;
  c.PaintDamageArtAhead(Catalog::IndexOf("knife"));  // no layout: nothing
  c.PaintDamageArtAhead(-1);
  EXPECT_FALSE(c.DamageArt(Catalog::IndexOf("knife"), 0));
}

TEST(ObjectCatalog, WeaponAndPropArt) {
  const auto& rows = Catalog::BuiltInDefinitions();
  // Every single-sprite painter has its row; the row's size is the painter's, and Paint hands out its pixels.
  for (const VeduvezItemSprite& art : VeduvezWeaponArt::All()) {
    const int index = Catalog::IndexOf(art.Id);
    ASSERT_GE(index, 0) << art.Id;
    // Sizes are derived by division on both sides, so they are compared with a small tolerance,
    // while grips must match exactly.
    EXPECT_NEAR(rows[index].Size.x, art.Size().x, 1e-6f) << art.Id;
    EXPECT_NEAR(rows[index].Size.y, art.Size().y, 1e-6f) << art.Id;
    if (art.GripPixel) {
      EXPECT_EQ(rows[index].GripPixel, art.GripPixel) << art.Id;
    }
    if (art.SupportGripPixel) {
      EXPECT_EQ(rows[index].SupportGripPixel, art.SupportGripPixel) << art.Id;
    }
    int w = 0, h = 0;
    // Paint returns the pixels and writes their width and height into w and h, which the next two
    // lines read.
    EXPECT_EQ(Catalog::Paint(index, w, h), art.Paint()) << art.Id;
    EXPECT_EQ(w, art.Width) << art.Id;
    EXPECT_EQ(h, art.Height) << art.Id;
  }
  // The crate row, like any row without art of its own, shows the crate.
  int w = 0, h = 0;
  EXPECT_EQ(Catalog::Paint(Catalog::IndexOf("crate"), w, h), VeduvezCrateArt::Paint());
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 40);
  // Rows whose art subsystems are missing keep their stand-in plates.
  EXPECT_NE(Catalog::Paint(Catalog::IndexOf("sword"), w, h), VeduvezCrateArt::Paint());
  Catalog catalog;
  auto crate = catalog.Sprite(Catalog::IndexOf("crate"));
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->TextureRect(), (engine::Rect{0, 0, 40, 40}));
  auto pistol = catalog.Sprite(Catalog::IndexOf("pistol"));
  ASSERT_TRUE(pistol);
  // The crop leaves out a 4-pixel margin at the left and lower side in texture coordinates; its
  // width of 68 is the one the row's size is computed from.
  EXPECT_EQ(pistol->TextureRect(), (engine::Rect{4, 4, 68, 52}));
  // Still 48, so the 0.8 in the pistol's row size is not carried by the sprite's scale.
  EXPECT_EQ(pistol->PixelsPerUnit(), 48);
}

TEST(ObjectCatalog, OwnersAndPreviews) {
  // The count is shared by all catalogs in the process, so the checks are relative to its value on
  // entry.
  const int before = Catalog::CatalogOwners();
  {
    Catalog a;
    EXPECT_EQ(Catalog::CatalogOwners(), before + 1);
    a.Dispose();
    // Disposing twice gives up one ownership only, and the destructor at the end of the block must
    // not give up another.
    a.Dispose();
    EXPECT_EQ(Catalog::CatalogOwners(), before);
    std::shared_ptr<engine::Sprite> s;
    EXPECT_FALSE(a.TryPreviewSprite(0, false, s));
  }
  EXPECT_EQ(Catalog::CatalogOwners(), before);
  Catalog b;
  std::shared_ptr<engine::Sprite> s;
  EXPECT_TRUE(b.TryPreviewSprite(3, false, s));
  EXPECT_TRUE(s);
  // No frame runs in this test, so the allowance spent on row 3 is never renewed and row 5 stays
  // refused.
  EXPECT_FALSE(b.TryPreviewSprite(5, false, s));  // one new picture per frame
  EXPECT_TRUE(b.TryPreviewSprite(3, false, s));   // cached ones still answer
  EXPECT_FALSE(b.TryPreviewSprite(-1, false, s));
  EXPECT_FALSE(b.TryPreviewSprite(100000, false, s));
  // A preview released elsewhere is no longer offered as cached.
  b.Sprite(3)->Destroy();
  EXPECT_FALSE(b.CachedPreviewSprite(3, false));
  // Asking for the sprite itself builds a fresh one in place of the destroyed picture.
  ASSERT_TRUE(b.Sprite(3));
  EXPECT_FALSE(b.Sprite(3)->IsDestroyed());
}

// Seven works, of which the first building, the ball and the person are accepted. The copied
// building, the massless item, the infinite size and the short picture are refused.
std::vector<VeduvezWorkshopWork> FaultyWorks(std::vector<std::string>& issues) {
  issues.push_back("一份作品无法读取：坏");
  std::vector<VeduvezWorkshopWork> works;
  VeduvezWorkshopWork building;
  building.Key = "hut";
  building.Title = "小屋";
  building.Kind = "building";
  building.BuildingSize = 0;
  building.BuildingStrength = 2;
  building.Width = 200;
  building.Height = 100;
  building.Pixels.assign(200 * 100, Pixel(1, 2, 3, 255));
  works.push_back(building);
  works.push_back(building);  // same key again: skipped
  VeduvezWorkshopWork item;
  item.Key = "ball";
  item.Title = "球";
  item.Kind = "item";
  item.ItemSize = 1.5f;
  item.ItemMass = 0.4f;
  item.Width = 50;
  item.Height = 100;
  item.Pixels.assign(50 * 100, Pixel(9, 9, 9, 255));
  works.push_back(item);
  // Faulty items start as copies of the valid ball and differ in one field besides the key, so
  // each refusal has a single cause.
  VeduvezWorkshopWork massless = item;
  massless.Key = "ghost";
  massless.ItemMass = 0;
  works.push_back(massless);
  VeduvezWorkshopWork huge = item;
  huge.Key = "nan";
  huge.ItemSize = std::numeric_limits<float>::infinity();
  works.push_back(huge);
  VeduvezWorkshopWork shortPicture = item;
  shortPicture.Key = "short";
  // Leaves 10 pixels where 50 by 100 calls for 5000.
  shortPicture.Pixels.resize(10);
  works.push_back(shortPicture);
  VeduvezWorkshopWork person;
  person.Key = "me";
  person.Title = "我";
  person.Kind = "person";
  works.push_back(person);
  return works;
}

TEST(ObjectCatalog, WorkshopWorksLoadAndFaultyOnesAreRefused) {
  engine::Engine engine;  // the game is running: the first catalog reloads the works
  std::vector<std::string> logged;
  // Installed before the catalog is constructed, because the reload and its warnings happen during
  // construction. It writes to a local, so it is removed as soon as they are collected.
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level == engine::LogLevel::Warning) logged.push_back(line);
  });
  Catalog::SetWorkshopReader(&FaultyWorks);
  {
    Catalog catalog;
    engine::Log::SetSink(nullptr);
    // The library's issues first, then one per refused work, all with the workshop prefix.
    ASSERT_EQ(logged.size(), 5u);
    EXPECT_EQ(logged[0], "Veduvez Workshop: 一份作品无法读取：坏");
    for (const auto& line : logged) EXPECT_EQ(line.rfind("Veduvez Workshop: ", 0), 0u) << line;
    EXPECT_EQ(logged[1].rfind("Veduvez Workshop: 作品无法加入目录：", 0), 0u);
    const auto& rows = Catalog::Definitions();
    // The 161 built-in rows keep their indices and the three accepted works follow in reading
    // order.
    ASSERT_EQ(rows.size(), 164u);
    EXPECT_EQ(rows[161].Id, "workshop_building_hut");
    EXPECT_EQ(rows[161].Size, engine::Vec2(2, 1));
    EXPECT_FLOAT_EQ(rows[161].Mass, 3);
    EXPECT_TRUE(Catalog::IsWorkshopBuilding("workshop_building_hut"));
    float d = 0;
    EXPECT_TRUE(Catalog::TryWorkshopObjectDurability("workshop_building_hut", d));
    EXPECT_FLOAT_EQ(d, 180);
    EXPECT_EQ(rows[162].Id, "workshop_item_ball");
    // The item's size sets its height; the width follows the picture's shape, 1.5 * 50 / 100 =
    // 0.75.
    EXPECT_EQ(rows[162].Size, engine::Vec2(0.75f, 1.5f));
    // Only the building reports a workshop durability here; for an item the call answers false, so
    // d must not be used.
    EXPECT_FALSE(Catalog::TryWorkshopObjectDurability("workshop_item_ball", d));
    EXPECT_EQ(rows[163].Id, "workshop_person_me");
    EXPECT_TRUE(Catalog::IsWorkshopPerson("workshop_person_me"));
    EXPECT_EQ(Catalog::IndexOf("workshop_item_ghost"), -1);
    int w = 0, h = 0;
    EXPECT_EQ(Catalog::Paint(162, w, h).size(), 5000u);
    EXPECT_EQ(w, 50);
    // A second live catalog does not reload.
    Catalog second;
    EXPECT_EQ(Catalog::Definitions().size(), 164u);
  }
  // Cleared once both catalogs above are gone, so the next one is again the first live catalog and
  // reloads the table without works.
  Catalog::SetWorkshopReader(nullptr);
  Catalog reloaded;
  EXPECT_EQ(Catalog::Definitions().size(), 161u);
  EXPECT_FALSE(Catalog::IsWorkshopPerson("workshop_person_me"));
}

}  // namespace
