/*
 * Turns the index or id of a catalog row into its definition, body layout and pixels, and turns
 * those pixels into sprites that each instance caches. The row table and the workshop tables are
 * function-local statics shared by all instances, while the sprite, damage art and wear caches
 * belong to one instance. An instance constructed while no other is alive, with an engine current,
 * first rebuilds the shared tables from the workshop reader, so the reader has to be set before
 * then. Sprite requests follow one path: check bounds, return a live cached sprite, otherwise
 * paint, upload a texture and fill the slot. Dispose ends that path for good, since the sprite
 * methods return null afterwards.
 */
#include "world/VeduvezObjectCatalog.h"

#include <climits>
#include <cmath>

#include "art/aircraft/VeduvezAircraftArt.h"
#include "art/aircraft/VeduvezFootGliderArt.h"
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"
#include "art/ground_vehicles/VeduvezScooterArt.h"
#include "art/handheld/VeduvezHandheldArt.h"
#include "art/person/VeduvezAstronautArt.h"
#include "art/person/VeduvezCameraPersonArt.h"
#include "art/person/VeduvezJellyPersonArt.h"
#include "art/person/VeduvezMedievalArt.h"
#include "art/person/VeduvezThunderArmorArt.h"
#include "art/person/VeduvezVonnelPersonArt.h"
#include "art/weapons/VeduvezCrateArt.h"
#include "art/weapons/VeduvezWeaponArt.h"
#include "engine/core/Engine.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

// The layered vehicle kinds by art key, ground vehicles and aircraft.
const VeduvezVehicleArtSheet* VehicleArt(int artKey) {
  // Ground vehicles are asked first and aircraft only when they have no sheet for the key, so the
  // result is null when neither knows it.
  const VeduvezVehicleArtSheet* ground = VeduvezGroundVehicleArt::ForArtKey(artKey);
  return ground ? ground : VeduvezAircraftArt::ForArtKey(artKey);
}

// Scans art keys 0 to 11 and skips keys without a sheet. A vehicle kind given key 12 or more would
// not be found by id until this bound is raised.
const VeduvezVehicleArtSheet* VehicleArtById(const std::string& id) {
  for (int key = 0; key < 12; ++key)
    if (const VeduvezVehicleArtSheet* s = VehicleArt(key); s && id == s->Id) return s;
  return nullptr;
}

// A missing kind falls back to the armoured car.
const VeduvezVehicleArtSheet& VehicleArtOrArmored(int artKey) {
  // Key 0 is dereferenced without a test, so the sheet for key 0 must always exist.
  const VeduvezVehicleArtSheet* s = VehicleArt(artKey);
  return s ? *s : *VehicleArt(0);
}

}  // namespace

namespace {

// Everything the loaded workshop works add beyond their rows, keyed by row id. An id in `objects`
// has its size in `objectSizes`, and Paint relies on the two being filled together.
struct WorkshopTables {
  std::map<std::string, std::shared_ptr<const VeduvezCharacterLayout>> layouts;
  std::map<std::string, std::vector<Pixel>> objects;
  std::map<std::string, std::pair<int, int>> objectSizes;
  std::map<std::string, float> durability;
  std::set<std::string> buildingIds;
  std::map<std::string, std::pair<VeduvezWorkshopWeaponSettings, std::pair<int, int>>> weapons;
};

WorkshopTables& Workshop() {
  static WorkshopTables tables;
  return tables;
}

// Starts out null. BuiltInTable seeds it with the built-in rows and LoadWorkshopWorks later
// replaces the whole vector, so a row is never edited in place.
std::shared_ptr<const std::vector<VeduvezObjectDefinition>>& LiveTable() {
  static std::shared_ptr<const std::vector<VeduvezObjectDefinition>> table;
  return table;
}

// Builds the built-in rows on the first call and shares that same vector with the live table. The
// null test keeps this late initialisation from overwriting a live table that is already set.
const std::shared_ptr<const std::vector<VeduvezObjectDefinition>>& BuiltInTable() {
  static const std::shared_ptr<const std::vector<VeduvezObjectDefinition>> table = [] {
    auto rows = std::make_shared<const std::vector<VeduvezObjectDefinition>>(VeduvezObjectCatalog::BuildBuiltInRows());
    if (!LiveTable()) LiveTable() = rows;
    return rows;
  }();
  return table;
}

// A plain function pointer, null until SetWorkshopReader is called; with null, loading produces
// just the built-in rows.
VeduvezObjectCatalog::WorkshopReader& Reader() {
  static VeduvezObjectCatalog::WorkshopReader reader = nullptr;
  return reader;
}

// Count of instances not yet disposed. Reaching zero is what lets the next constructor reload the
// workshop works.
int& Owners() {
  static int owners = 0;
  return owners;
}

// Durability for strengths 1 to 3, for example strength 2 gives 180. Entry 0 is a filler, because
// the loader reads the table only for 1 to 3.
constexpr float kDurabilityByStrength[4] = {0, 60, 180, 420};

// NaN and infinity fail the first test, zero and negative values the second.
bool PositiveFinite(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

// ---- static table ----

const std::vector<VeduvezObjectDefinition>& VeduvezObjectCatalog::BuiltInDefinitions() { return *BuiltInTable(); }

// BuiltInTable runs first because it seeds the live table; without that call the dereference could
// hit a null pointer. The returned reference, and pointers from Row, must not be kept across a
// reload of the workshop works, which swaps the vector.
const std::vector<VeduvezObjectDefinition>& VeduvezObjectCatalog::Definitions() {
  BuiltInTable();
  return *LiveTable();
}

const VeduvezObjectDefinition* VeduvezObjectCatalog::Row(int index) {
  const auto& rows = Definitions();
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

// A linear scan over the live table. Ids are unique among loaded works because the loader refuses
// a work whose id is already taken.
int VeduvezObjectCatalog::IndexOf(const std::string& id) {
  const auto& rows = Definitions();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Id == id) return static_cast<int>(i);
  return -1;
}

// Membership comes from the loaded tables and not from the id's prefix, so a refused work answers
// false here.
bool VeduvezObjectCatalog::IsWorkshopPerson(const std::string& id) { return Workshop().layouts.count(id) > 0; }
bool VeduvezObjectCatalog::IsWorkshopBuilding(const std::string& id) { return Workshop().buildingIds.count(id) > 0; }

// False with a durability of 0 covers unknown ids as well as works whose strength lay outside 1 to
// 3, since those get no entry.
bool VeduvezObjectCatalog::TryWorkshopObjectDurability(const std::string& id, float& durability) {
  durability = 0;
  auto it = Workshop().durability.find(id);
  if (it == Workshop().durability.end()) return false;
  durability = it->second;
  return true;
}

bool VeduvezObjectCatalog::TryWorkshopWeapon(const std::string& id, VeduvezWorkshopWeaponSettings& settings,
                                             std::pair<int, int>& customSize) {
  // Both outputs are reset before the lookup, so a caller that reuses its variables never sees the
  // values of an earlier weapon after a miss.
  settings = {};
  customSize = {0, 0};
  auto it = Workshop().weapons.find(id);
  if (it == Workshop().weapons.end()) return false;
  settings = it->second.first.Copy();
  customSize = it->second.second;
  return true;
}

std::string VeduvezObjectCatalog::WeaponTemplateId(const std::string& id) {
  auto it = Workshop().weapons.find(id);
  return it == Workshop().weapons.end() ? id : it->second.first.TemplateId;
}

// Only stores the pointer. Works are read when an instance is next constructed with no other
// alive, so setting it later does not change the current table.
void VeduvezObjectCatalog::SetWorkshopReader(WorkshopReader reader) { Reader() = reader; }

// Rebuilds from empty tables and a fresh copy of the built-in rows, so a second load does not pile
// up on the first. Workshop rows are appended after the built-in ones, which keeps built-in
// indexes stable. Instances size their caches by row count and address them by row index, so this
// must not run while one is alive; the constructor ensures that through the owner count.
void VeduvezObjectCatalog::LoadWorkshopWorks() {
  WorkshopTables& tables = Workshop();
  tables = WorkshopTables{};
  std::vector<VeduvezObjectDefinition> rows = BuiltInDefinitions();
  std::vector<std::string> issues;
  std::vector<VeduvezWorkshopWork> works;
  if (Reader()) works = Reader()(issues);
  std::set<std::string> ids;
  // Built-in ids go into the set too, so a work can replace neither a built-in row nor an earlier
  // work.
  for (const auto& r : rows) ids.insert(r.Id);
  for (VeduvezWorkshopWork& work : works) {
    const auto refuse = [&](const std::string& message) { issues.push_back("作品无法加入目录：" + message); };
    const bool weapon = work.Kind == "ranged_weapon";
    const bool building = work.Kind == "building";
    const bool item = work.Kind == "item";
    std::string id;
    if (weapon) id = "workshop_weapon_" + work.Key;
    else if (building) id = "workshop_building_" + work.Key;
    else if (item) id = "workshop_item_" + work.Key;
    else id = "workshop_person_" + work.Key;
    // Two works with one key would make two rows with one id: the later one is skipped.
    if (ids.count(id)) {
      refuse("重复的作品：" + id);
      continue;
    }
    if (weapon) {
      // Negative sizes are clamped to 0 before the conversion, as a negative int would become a
      // huge size_t. The multiplication is done in size_t to keep large pictures from overflowing
      // int.
      const size_t count = static_cast<size_t>(std::max(work.Width, 0)) * static_cast<size_t>(std::max(work.Height, 0));
      const auto finite = [](const std::optional<engine::Vec2>& p) { return !p || p->IsFinite(); };
      // The main grip is required, while the support grip may be absent: `finite` accepts an empty
      // optional, which is why `GripPixel` is tested separately.
      if (!work.Weapon || !work.GripPixel || !finite(work.GripPixel) || !finite(work.SupportGripPixel)) {
        refuse("武器模板或参数无效。");
        continue;
      }
      if (work.Width < 1 || work.Height < 1 || work.Pixels.size() != count) {
        refuse("图片无法读取。");
        continue;
      }
      if (!PositiveFinite(work.WeaponSize.x) || !PositiveFinite(work.WeaponSize.y) || !PositiveFinite(work.WeaponMass)) {
        refuse("尺寸或质量无效。");
        continue;
      }
      // The row is added only after all checks have passed, so a refused weapon leaves neither a
      // row nor a table entry behind.
      rows.emplace_back(id, work.Title, VeduvezObjectCategory::RangedWeapon, work.WeaponSize, work.WeaponMass,
                        work.GripPixel, work.SupportGripPixel);
      tables.objects[id] = std::move(work.Pixels);
      tables.objectSizes[id] = {work.Width, work.Height};
      tables.weapons[id] = {*work.Weapon, {work.CustomWidth, work.CustomHeight}};
    } else if (building || item) {
      const size_t count = static_cast<size_t>(std::max(work.Width, 0)) * static_cast<size_t>(std::max(work.Height, 0));
      if (work.Width < 1 || work.Height < 1 || work.Pixels.size() != count) {
        refuse("图片无法读取。");
        continue;
      }
      // A building size of exactly 0 means the default of 2 units. Items have no such default, so
      // an item of size 0 is refused by the check below.
      float side = building ? (work.BuildingSize == 0 ? 2.0f : work.BuildingSize) : work.ItemSize;
      const float mass = building ? 3.0f : work.ItemMass;
      const int strength = building ? work.BuildingStrength : work.ItemStrength;
      // A zero, negative or non-finite size or mass must never reach the physics.
      if (!PositiveFinite(side) || !PositiveFinite(mass)) {
        refuse("尺寸或质量无效。");
        continue;
      }
      // `side` is the length of the longer edge, and the other edge follows the picture's
      // proportions. A 40 by 20 picture with side 2 gives a scale of 0.05 and a row of 2 by 1
      // units.
      const float scale = side / static_cast<float>(std::max(work.Width, work.Height));
      rows.emplace_back(id, work.Title, VeduvezObjectCategory::Item,
                        engine::Vec2(scale * static_cast<float>(work.Width), scale * static_cast<float>(work.Height)),
                        mass);
      tables.objects[id] = std::move(work.Pixels);
      tables.objectSizes[id] = {work.Width, work.Height};
      if (building) tables.buildingIds.insert(id);
      // Any other strength is accepted but leaves no entry, so TryWorkshopObjectDurability then
      // returns false for this id.
      if (strength >= 1 && strength <= 3) tables.durability[id] = kDurabilityByStrength[strength];
    } else {
      // The default layout is stored under the work's own id as well, because IsWorkshopPerson and
      // CharacterLayoutFor both look in `layouts`.
      const auto layout = work.Layout ? work.Layout : VeduvezCharacterLayout::VonnelPerson();
      tables.layouts[id] = layout;
      rows.emplace_back(id, work.Title, VeduvezObjectCategory::Character, layout->Size(), layout->TotalMass);
    }
    ids.insert(id);
  }
  // The finished vector is published in one step, after the last work. From here on, indexes past
  // the built-in rows refer to the works just loaded.
  LiveTable() = std::make_shared<const std::vector<VeduvezObjectDefinition>>(std::move(rows));
  for (const auto& issue : issues) engine::Log::Warning("Veduvez Workshop: ", issue);
}

const std::shared_ptr<const VeduvezCharacterLayout>& VeduvezObjectCatalog::CharacterLayoutFor(
    const std::string& id, VeduvezObjectCategory category) {
  // An empty pointer with static lifetime, needed because the function returns a reference even
  // when there is no layout.
  static const std::shared_ptr<const VeduvezCharacterLayout> none;
  auto it = Workshop().layouts.find(id);
  // Workshop layouts come first and ignore the category. This function must not call Definitions,
  // since it is used while the built-in table is being initialised and would enter that
  // initialisation again; that is why it takes an id and a category instead of an index.
  if (it != Workshop().layouts.end()) return it->second;
  if (category != VeduvezObjectCategory::Character) return none;
  if (VeduvezInstalledMods::IsCameraPerson(id)) return VeduvezCameraPersonArt::For(id);
  if (id == "astronaut") return VeduvezAstronautArt::Layout();
  if (id == "jelly_person") return VeduvezJellyPersonArt::Layout();
  if (const auto roster = SkinRoster(id)) return VeduvezSkins::Layout(*roster, id);
  return VeduvezCharacterLayout::VonnelPerson();
}

std::optional<VeduvezSkins::Roster> VeduvezObjectCatalog::SkinRoster(const std::string& id) {
  using Mods = VeduvezInstalledMods;
  using R = VeduvezSkins::Roster;
  // The content-pack rules say which roster a fighter belongs to.
  static const std::pair<bool (*)(const std::string&), R> rosters[] = {
      {&Mods::IsStickPerson, R::Yarrowen},     {&Mods::IsPiratePerson, R::PirateCrew},
      {&Mods::IsOrrenfellPerson, R::Orrenfell}, {&Mods::IsWarlordPerson, R::Warlord},
      {&Mods::IsNinjaPerson, R::Ninja},         {&Mods::IsQuorrethPerson, R::Quorreth},
      {&Mods::IsSlayerPerson, R::Slayer},       {&Mods::IsWistralPerson, R::Wistral},
      {&Mods::IsHunterPerson, R::Hunter},       {&Mods::IsKalverinPerson, R::Kalverin},
      {&Mods::IsKelmorrowPerson, R::Kelmorrow}, {&Mods::IsTennarowPerson, R::Tennarow}};
  // The first matching rule decides. If that roster's art is not built, the answer is none and
  // later rosters are not tried, so CharacterLayoutFor falls through to the default person.
  for (const auto& [member, roster] : rosters)
    if (member(id)) return VeduvezSkins::Built(roster) ? std::optional<R>(roster) : std::nullopt;
  return std::nullopt;
}

std::shared_ptr<const VeduvezCharacterLayout> VeduvezObjectCatalog::CharacterLayout(int index) {
  const auto& rows = Definitions();
  if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
  return CharacterLayoutFor(rows[index].Id, rows[index].Category);
}

// The order of the tests matters: handheld designs and the named ids are settled before the
// vehicle category, so the scooter and the foot glider get 48 and not the 40 of other vehicles.
// Persons use their layout's own value, and 24 remains for everything else, including an index out
// of range.
float VeduvezObjectCatalog::SpritePixelsPerUnit(int index) {
  const auto& rows = Definitions();
  if (index < 0 || index >= static_cast<int>(rows.size())) return 24;
  const VeduvezObjectDefinition& row = rows[index];
  const std::string& id = row.Id;
  static const std::set<std::string> at48 = {
      "nuclear_bomb", "revolver", "flamethrower", "rocket_launcher", "sniper_rifle", "fire_extinguisher",
      "water_gun", "laser_gun", "short_shotgun", "prototype_gun", "grenade_launcher", "directional_bomb",
      "landmine", "incendiary_bottle", "firework", "sticky_bomb", "fuel_barrel", "fragmentation_grenade",
      "flash_grenade", "turret", "smoke_grenade", "scooter", "cake", "foot_glider", "war_beacon", "zephrion",
      "knife", "pistol", "c4", "revival_syringe", "automatic_rifle", "shotgun", "medieval_helmet",
      "medieval_armor", "thunder_armor"};
  const VeduvezHandheldArt::Design* design = nullptr;
  if (VeduvezHandheldArt::TryGet(id, design)) return VeduvezHandheldArt::PixelsPerUnit;
  if (id == "gatling_gun" || id == "machine_gun") return 64;
  if (at48.count(id)) return 48;
  if (id == "truck" || id == "heavy_tank") return 40;
  if (row.Category == VeduvezObjectCategory::Vehicle || row.Category == VeduvezObjectCategory::WarVehicle)
    return id == "supercar" || id == "white_supercar" ? 24.0f : 40.0f;
  if (auto layout = CharacterLayout(index)) return static_cast<float>(layout->PixelsPerUnit);
  return 24;
}

// Paints anew on each call and caches nothing; Sprite does the caching. An index out of range
// gives an empty vector with both sizes 0, while a row that no painter knows still gets a picture,
// the crate at the end.
std::vector<Pixel> VeduvezObjectCatalog::Paint(int index, int& width, int& height) {
  width = height = 0;
  const auto& rows = Definitions();
  if (index < 0 || index >= static_cast<int>(rows.size())) return {};
  const VeduvezObjectDefinition& row = rows[index];
  // The player's own picture wins over every built-in painter. `row.Id` is known to have a size,
  // because the loader writes both maps together.
  auto pic = Workshop().objects.find(row.Id);
  if (pic != Workshop().objects.end()) {
    width = Workshop().objectSizes[row.Id].first;
    height = Workshop().objectSizes[row.Id].second;
    return pic->second;
  }
  // Must stay ahead of the layout branch: this row has a portrait with its own canvas size, which
  // the general layout path would replace with the layout's.
  if (row.Id == "vonnel_person") {
    width = VeduvezVonnelPersonArt::Width;
    height = VeduvezVonnelPersonArt::Height;
    return VeduvezVonnelPersonArt::Portrait();
  }
  // Non-null for person rows, so the branches below deal with objects only. A fighter with a
  // roster uses the layout's canvas size but is painted by its roster.
  if (auto layout = CharacterLayout(index)) {
    width = layout->Width;
    height = layout->Height;
    if (const auto roster = SkinRoster(row.Id)) return VeduvezSkins::Portrait(*roster, row.Id);
    return layout->Portrait();
  }
  if (const VeduvezVehicleArtSheet* vehicle = VehicleArtById(row.Id)) {
    width = vehicle->Width;
    height = vehicle->Height;
    return vehicle->Paint();
  }
  if (row.Id == "foot_glider") {
    width = VeduvezFootGliderArt::Width;
    height = VeduvezFootGliderArt::Height;
    return VeduvezFootGliderArt::Paint();
  }
  if (row.Id == "scooter") {
    width = VeduvezScooterArt::Width;
    height = VeduvezScooterArt::Height;
    return VeduvezScooterArt::Paint();
  }
  if (row.Id == "medieval_helmet") {
    width = VeduvezMedievalHelmetArt::Width;
    height = VeduvezMedievalHelmetArt::Height;
    return VeduvezMedievalHelmetArt::Paint();
  }
  if (row.Id == "medieval_armor") {
    width = VeduvezMedievalArmorArt::Width;
    height = VeduvezMedievalArmorArt::Height;
    return VeduvezMedievalArmorArt::Paint();
  }
  if (row.Id == "thunder_armor") {
    width = VeduvezThunderArmorArt::Width;
    height = VeduvezThunderArmorArt::Height;
    return VeduvezThunderArmorArt::Paint();
  }
  const VeduvezHandheldArt::Design* design = nullptr;
  if (VeduvezHandheldArt::TryGet(row.Id, design)) {
    width = design->Width;
    height = design->Height;
    return design->Paint();
  }
  // The handheld sprites are asked before the weapon art, so an id known to both takes the
  // handheld one.
  const VeduvezItemSprite* art = VeduvezHandheldArt::Sprite(row.Id);
  if (!art) art = VeduvezWeaponArt::For(row.Id);
  if (art) {
    width = art->Width;
    height = art->Height;
    return art->Paint();
  }
  width = height = VeduvezCrateArt::Side;
  return VeduvezCrateArt::Paint();
}

// ---- instance cache ----

VeduvezObjectCatalog::VeduvezObjectCatalog() {
  // Loads before the count is raised and before the caches are sized. An instance made without a
  // current engine skips the load, and so does any further one made while it lives; works are then
  // read only once the count has returned to 0.
  if (Owners() == 0 && engine::Engine::Current() != nullptr) LoadWorkshopWorks();
  ++Owners();
  // One slot per live row. Later bounds checks use these vector sizes, and Dispose empties the
  // vectors.
  const size_t n = Definitions().size();
  parts_.resize(n);
  damageArt_.resize(n);
  damageArtAhead_.resize(n);
  sprites_.resize(n);
}

VeduvezObjectCatalog::~VeduvezObjectCatalog() { Dispose(); }

int VeduvezObjectCatalog::CatalogOwners() { return Owners(); }

std::shared_ptr<engine::Sprite> VeduvezObjectCatalog::Sprite(int index) {
  if (disposed_ || index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
  // A sprite can be destroyed while its pointer is still cached, so a filled slot alone is not
  // enough; a destroyed one is painted again.
  if (sprites_[index] && !sprites_[index]->IsDestroyed()) return sprites_[index];
  int w = 0, h = 0;
  std::vector<Pixel> pixels = Paint(index, w, h);
  // Guards the texture upload against a painter whose pixel count does not match its reported
  // size. Nothing is cached on this path, so the next request paints again.
  if (w < 1 || h < 1 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return nullptr;
  const std::string name = "Object " + Definitions()[index].Id;
  const PixelLandscape::OpaqueBox box = PixelLandscape::FindOpaqueBox(pixels, w, h);
  if (box.Empty()) return nullptr;
  auto texture = PixelLandscape::Texture(pixels, w, h, name);
  // The box limits are inclusive, hence the + 1: xMin 3 and xMax 10 make a crop 8 pixels wide.
  const engine::Rect crop{static_cast<float>(box.xMin), static_cast<float>(box.yMin),
                          static_cast<float>(box.xMax - box.xMin + 1), static_cast<float>(box.yMax - box.yMin + 1)};
  sprites_[index] = engine::Sprite::Create(texture, crop, {0.5f, 0.5f}, SpritePixelsPerUnit(index), name);
  return sprites_[index];
}

std::shared_ptr<engine::Sprite> VeduvezObjectCatalog::PartSprite(int character, int index) {
  if (disposed_ || character < 0 || character >= static_cast<int>(parts_.size())) return nullptr;
  auto layout = CharacterLayout(character);
  if (!layout || index < 0 || index >= static_cast<int>(layout->Pieces.size())) return nullptr;
  auto& slots = parts_[character];
  // Slots for a person's pieces are allocated on first use, so an empty vector means that none has
  // been requested yet. CachedPreviewSprite depends on this when it tests for empty.
  if (slots.empty()) slots.resize(layout->Pieces.size());
  if (slots[index] && !slots[index]->IsDestroyed()) return slots[index];
  const auto& piece = layout->Pieces[index];
  std::vector<Pixel> pixels = layout->SafePaint(index);
  // A piece without paint gets a blank picture of at least 1 by 1, so it still yields a sprite and
  // the slot is filled like any other.
  if (pixels.empty()) pixels.assign(static_cast<size_t>(std::max(piece.Rect.width, 1)) * std::max(piece.Rect.height, 1), Pixel());
  const std::string name = "Object " + Definitions()[character].Id + " " + piece.Name;
  auto texture = PixelLandscape::Texture(pixels, std::max(piece.Rect.width, 1), std::max(piece.Rect.height, 1), name);
  slots[index] = engine::Sprite::Create(
      texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}, {0.5f, 0.5f},
      static_cast<float>(layout->PixelsPerUnit), name);
  return slots[index];
}

std::shared_ptr<engine::Sprite> VeduvezObjectCatalog::CharacterCape(const std::string& id) {
  if (disposed_) return nullptr;
  const auto roster = SkinRoster(id);
  if (!roster) return nullptr;
  // The reference stays valid while the sprite is made, since map nodes do not move. A fighter
  // without a cape leaves an empty slot, and the cape is asked for again next time.
  auto& slot = capes_[id];
  if (slot && !slot->IsDestroyed()) return slot;
  const auto cape = VeduvezSkins::CapeOf(*roster, id);
  if (!cape || cape->Rect.width < 1 || cape->Rect.height < 1) return nullptr;
  const std::string name = id + " cape";
  auto texture = PixelLandscape::Texture(cape->Pixels, cape->Rect.width, cape->Rect.height, name);
  // Uses the pixels per unit of the fighter's layout, so the cape appears at the same scale as the
  // body pieces.
  slot = engine::Sprite::Create(
      texture, {0, 0, static_cast<float>(cape->Rect.width), static_cast<float>(cape->Rect.height)}, {0.5f, 0.5f},
      static_cast<float>(VeduvezSkins::Layout(*roster, id)->PixelsPerUnit), name);
  return slot;
}

namespace {
// The damage art painter of a person row: the row's flags are read here, so it may run on a worker.
VeduvezDamageArtAhead::Painter DamageArtPainter(std::shared_ptr<const VeduvezCharacterLayout> layout,
                                                const std::string& id) {
  static const char* const families[] = {"stick_", "pirate_", "warlord_", "ninja_", "quorreth_", "slayer_",
                                         "wistral_", "hunter_", "tennarow_", "kelmorrow_", "kalverin_", "orrenfell_"};
  bool stick = false;
  // `rfind` with position 0 matches only at the start of the id, so this is a prefix test.
  for (const char* f : families) stick |= id.rfind(f, 0) == 0;
  // Everything is captured by value, with the shared pointer keeping the layout alive. The painter
  // therefore touches neither the catalog nor its tables when a worker runs it.
  return [layout = std::move(layout), astronaut = id == "astronaut", jelly = id == "jelly_person",
          camera = VeduvezInstalledMods::IsCameraPerson(id), stick](int index) {
    return VeduvezDamageArt::Paint(*layout, astronaut, index, jelly, camera, stick);
  };
}
}  // namespace

std::shared_ptr<const VeduvezDamageArt::Piece> VeduvezObjectCatalog::DamageArt(int character, int index) {
  if (disposed_ || character < 0 || character >= static_cast<int>(damageArt_.size())) return nullptr;
  auto layout = CharacterLayout(character);
  if (!layout || index < 0 || index >= static_cast<int>(layout->Pieces.size())) return nullptr;
  auto& slots = damageArt_[character];
  if (slots.empty()) slots.resize(layout->Pieces.size());
  if (!slots[index]) {
    // Once a worker was started for this person, missing pieces are taken from it and not painted
    // here. Pieces finished earlier never reach this line, which fits the worker's `wanted` list.
    if (const auto& ahead = damageArtAhead_[character])
      slots[index] = ahead->Take(index);
    else
      slots[index] = std::make_shared<const VeduvezDamageArt::Piece>(
          DamageArtPainter(layout, Definitions()[character].Id)(index));
  }
  return slots[index];
}

// Does nothing if a worker already exists for the row, so it starts at most one per person during
// the instance's life. DamageArt then collects the results piece by piece.
void VeduvezObjectCatalog::PaintDamageArtAhead(int character) {
  if (disposed_ || character < 0 || character >= static_cast<int>(damageArt_.size()) || damageArtAhead_[character])
    return;
  auto layout = CharacterLayout(character);
  if (!layout || layout->Pieces.empty()) return;
  auto& slots = damageArt_[character];
  if (slots.empty()) slots.resize(layout->Pieces.size());
  std::vector<bool> wanted(slots.size());
  bool any = false;
  // Marks the pieces whose slot is still empty and notes whether there is at least one. With slots
  // 0 and 2 filled out of four, `wanted` becomes false, true, false, true.
  for (size_t i = 0; i < slots.size(); ++i) any |= wanted[i] = !slots[i];
  if (!any) return;
  damageArtAhead_[character] =
      std::make_unique<VeduvezDamageArtAhead>(DamageArtPainter(layout, Definitions()[character].Id), std::move(wanted));
}

std::shared_ptr<engine::Sprite> VeduvezObjectCatalog::CachedPreviewSprite(int index, bool headOnly) const {
  if (index < 0 || disposed_ || index >= static_cast<int>(sprites_.size())) return nullptr;
  // A sprite released elsewhere is no longer cached: the next request paints it again.
  const auto& cached = headOnly ? (parts_[index].empty() ? nullptr : parts_[index][0]) : sprites_[index];
  return cached && !cached->IsDestroyed() ? cached : nullptr;
}

// Cached previews are returned without limit; only a new paint uses up the frame's allowance,
// which full and head previews share. False means try again on a later frame. True after a paint
// can still come with a null sprite, if the row gave nothing to show.
bool VeduvezObjectCatalog::TryPreviewSprite(int index, bool headOnly, std::shared_ptr<engine::Sprite>& sprite) {
  sprite = nullptr;
  if (index < 0 || disposed_ || index >= static_cast<int>(sprites_.size())) return false;
  if ((sprite = CachedPreviewSprite(index, headOnly))) return true;
  const int64_t frame = engine::Time::frameCount();
  if (previewFrame_ == frame) return false;
  previewFrame_ = frame;
  sprite = headOnly ? PartSprite(index, 0) : Sprite(index);
  return true;
}

std::shared_ptr<engine::Sprite> VeduvezObjectCatalog::VehicleSprite(int layer, int artKey) {
  if (disposed_ || layer < 0 || layer >= VeduvezArmoredCarArt::LayerCount) return nullptr;
  const VeduvezVehicleArtSheet& art = VehicleArtOrArmored(artKey);
  // The key uses the sheet's own art key and not the argument, so unknown keys share the armoured
  // car's entries. Art key 2 with layer 3 gives 203; layers must stay below 100 to keep the keys
  // distinct.
  const int key = VehicleKey(art.ArtKey, layer);
  auto& slot = vehicleSprites_[key];
  if (slot && !slot->IsDestroyed()) return slot;
  const int w = art.LayerWidth(layer), h = art.LayerHeight(layer);
  std::vector<Pixel> pixels = art.PaintLayer(static_cast<VeduvezArmoredCarArt::Layer>(layer));
  // Pads with default pixels or cuts off, so that the buffer matches the texture size exactly.
  pixels.resize(static_cast<size_t>(w) * h);
  const std::string name = std::string(art.Id) + " " + VeduvezArmoredCarArt::LayerName(layer);
  auto texture = PixelLandscape::Texture(pixels, w, h, name);
  const float ppu = static_cast<float>(art.PixelsPerUnit);
  if (VeduvezVehicleArtSheet::IsWheel(layer)) {
    slot = engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu, name);
  } else {
    // Every body layer shares the visible rectangle's centre as its pivot.
    const engine::Rect rect = art.LayerRect(layer);
    // The pivot is a fraction of the layer's own rectangle. With the centre at x 50 and a layer
    // starting at x 20 with width 40, it is 0.75. Layers of different sizes therefore line up when
    // placed at the same position, and the fraction may lie outside 0 to 1.
    const engine::Vec2 centre = art.VisibleRect.center();
    slot = engine::Sprite::Create(texture, rect, {(centre.x - rect.x) / rect.width, (centre.y - rect.y) / rect.height}, ppu, name);
  }
  return slot;
}

std::shared_ptr<const std::vector<Pixel>> VeduvezObjectCatalog::VehicleWearPixels(int layer, int artKey) {
  if (layer < 0 || layer >= VeduvezArmoredCarArt::LayerCount) return nullptr;
  const VeduvezVehicleArtSheet& art = VehicleArtOrArmored(artKey);
  auto& slot = vehicleWearPixels_[VehicleKey(art.ArtKey, layer)];
  // The pixels are shared as const and handed out again on each call, so a consumer that wants to
  // alter them has to work on its own copy.
  if (slot) return slot;
  std::vector<Pixel> pixels = art.PaintLayer(static_cast<VeduvezArmoredCarArt::Layer>(layer));
  if (layer == VeduvezArmoredCarArt::DoorClosed) {
    const engine::Rect& d = art.DoorRect;
    for (int r = 0; r < art.Height; ++r)
      for (int c = 0; c < art.Width; ++c) {
        const size_t i = static_cast<size_t>(r) * art.Width + c;
        // The far edges are exclusive: a door at x 10 with width 5 keeps columns 10 to 14.
        // Everything outside becomes a default pixel, while the buffer keeps the full canvas size
        // and its indexing.
        const bool keep = d.x <= c && c < d.x + d.width && d.y <= r && r < d.y + d.height;
        if (!keep && i < pixels.size()) pixels[i] = Pixel();
      }
  }
  slot = std::make_shared<const std::vector<Pixel>>(std::move(pixels));
  return slot;
}

// The flag is set first and makes later calls return at once, so an explicit call followed by the
// destructor lowers the owner count only once.
void VeduvezObjectCatalog::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  Owners() = std::max(0, Owners() - 1);
  // The texture is fetched through the sprite, so it has to be destroyed before the sprite is.
  // Holders of a shared pointer elsewhere keep an object that reports itself destroyed.
  auto release = [](std::shared_ptr<engine::Sprite>& sprite) {
    if (!sprite) return;
    if (auto texture = sprite->GetTexture()) texture->Destroy();
    sprite->Destroy();
    sprite.reset();
  };
  for (auto& slots : parts_)
    for (auto& s : slots) release(s);
  for (auto& s : sprites_) release(s);
  for (auto& [key, s] : vehicleSprites_) release(s);
  for (auto& [key, s] : capes_) release(s);
  capes_.clear();
  vehicleSprites_.clear();
  vehicleWearPixels_.clear();
  parts_.clear();
  damageArtAhead_.clear();  // each stops after the piece it is on
  damageArt_.clear();
  sprites_.clear();
}
