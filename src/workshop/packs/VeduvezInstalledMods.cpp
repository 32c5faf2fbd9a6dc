/*
 * Keeps a constant table of content packs and answers from it which pack an object belongs to and
 * whether that object may be used now. Questions about ids read only the tables, while questions
 * about install state pass through IsInstalled, which rejects unknown ids, lets MigrateLegacy
 * carry an older settings mark over, and then asks VeduvezModRegistry. Install, Switch and
 * Uninstall run the same check before they change the registry. The install state itself lives in
 * the registry, not here.
 */
#include "workshop/packs/VeduvezInstalledMods.h"

#include <algorithm>

#include "engine/core/Settings.h"

using Mods = VeduvezInstalledMods;

// The order is part of the contract: the roster tests in the header pass fixed indices 0 to 12 to
// IsMember, and PackForCharacter stops at the first pack whose People flag is false. A new roster
// therefore goes after index 12 and before the first object pack.
const std::vector<Mods::Pack>& Mods::Packs() {
  static const std::vector<Pack> packs = {
      {"camera_people", "v1.1.0",
       {"camera_person_black", "camera_person_white", "camera_person_ember", "camera_person_violet",
        "camera_person_crimson", "camera_person_azure"},
       true},
      {"yarrowen", "v1.1.1", {"stick_warrior", "stick_mage", "stick_spartan", "stick_skull"}, true},
      {"pirate_crew", "v1.0.0",
       {"pirate_tamsel", "pirate_kerrow", "pirate_ystrel", "pirate_brannoc", "pirate_veddrin", "pirate_plimmet"},
       true},
      {"pirate_warlords", "v1.0.0",
       {"warlord_dravos", "warlord_selkor", "warlord_hollifax", "warlord_quessor", "warlord_tobrec", "warlord_ilvane",
        "warlord_marrok"},
       true},
      {"ninja_heroes", "v1.0.0",
       {"ninja_pellan", "ninja_ozzerin", "ninja_tiwen", "ninja_dunmere", "ninja_solvik", "ninja_ruvane"}, true},
      {"quorreth_velloq", "v1.0.0",
       {"quorreth_kestrin", "quorreth_tolvar", "quorreth_vessik", "quorreth_nerrith", "quorreth_ombrel",
        "quorreth_garruth"},
       true},
      {"slayer_corps", "v1.0.0",
       {"slayer_preslin", "slayer_aulwen", "slayer_hobrine", "slayer_drummet", "slayer_sarvek", "slayer_lettrel"},
       true},
      {"wistral_heroes", "v1.0.0",
       {"wistral_varnel", "wistral_teppra", "wistral_wynstrel", "wistral_hadrow", "wistral_okkalin",
        "wistral_fenstral"},
       true},
      {"hunter_heroes", "v1.0.0",
       {"hunter_tavvo", "hunter_zerrin", "hunter_sallowen", "hunter_mostrel", "hunter_quevin", "hunter_darrak"}, true},
      {"tennarow", "v1.0.0",
       {"tennarow_velspar", "tennarow_thessan", "tennarow_brombel", "tennarow_calvenn", "tennarow_lorreck",
        "tennarow_anvrel"},
       true},
      {"kelmorrow", "v1.0.0",
       {"kelmorrow_tollivan", "kelmorrow_ruskel", "kelmorrow_pavrin", "kelmorrow_nolvar", "kelmorrow_jostrel",
        "kelmorrow_bodrin"},
       true},
      {"kalverin", "v1.0.0",
       {"kalverin_ostreval", "kalverin_carrad", "kalverin_tennaven", "kalverin_ferrovane", "kalverin_galdren",
        "kalverin_quarrin"},
       true},
      {"orrenfell", "v1.0.0",
       {"orrenfell_korvath", "orrenfell_stromhal", "orrenfell_brenvik", "orrenfell_mavrok", "orrenfell_selvira",
        "orrenfell_darrowin"},
       true},
      {"combat_helicopter", "v1.0.0", {"combat_helicopter_vehicle"}, false},
      {"gunship", "v1.0.0", {"gunship_vehicle"}, false},
      {"hover_ship", "v1.0.0", {"hover_ship_vehicle"}, false},
      {"jet_fighter", "v1.0.0", {"jet_fighter_vehicle"}, false},
      {"ostrivel_pack", "v1.0.0", {"ostrivel"}, false},
      {"gatling_pack", "v1.0.0", {"gatling_gun"}, false},
      {"kaltheris_pack", "v1.0.0", {"kaltheris"}, false},
  };
  return packs;
}

namespace {
// The pointer stays valid for the whole run, because it points into a constant static table.
const Mods::Pack* FindPack(const std::string& id) {
  for (const auto& p : Mods::Packs())
    if (p.Id == id) return &p;
  return nullptr;
}
}  // namespace

// There is no range check on the index, so callers must pass one below Packs().size().
bool Mods::IsMember(size_t pack, const std::string& id) {
  const auto& members = Packs()[pack].Members;
  return std::find(members.begin(), members.end(), id) != members.end();
}

bool Mods::IsKnownPack(const std::string& packId) { return FindPack(packId) != nullptr; }

// More than a query: for the two packs with an older mark, the first call may write the registry
// and the settings.
bool Mods::IsInstalled(const std::string& packId) {
  if (!IsKnownPack(packId)) return false;
  MigrateLegacy(packId);
  return VeduvezModRegistry::IsInstalled(packId);
}

// IsInstalled runs first, so a pack that has just been migrated already reads as enabled here.
bool Mods::IsEnabled(const std::string& packId) { return IsInstalled(packId) && VeduvezModRegistry::IsEnabled(packId); }

VeduvezModState Mods::State(const std::string& packId) {
  return IsInstalled(packId) ? VeduvezModRegistry::State(packId) : VeduvezModState::Missing;
}

// For example "pirate_kerrow" is found at index 2 and gives "pirate_crew", while "gatling_gun"
// gives an empty string because the loop ends before the object packs.
std::string Mods::PackForCharacter(const std::string& id) {
  for (size_t i = 0; i < Packs().size() && Packs()[i].People; ++i)
    if (IsMember(i, id)) return Packs()[i].Id;
  return {};
}

std::string Mods::PackForObject(const std::string& id) {
  // Repeats the members of the packs that are not rosters. A new object pack needs a row here too,
  // or its object counts as built-in and is available without the pack.
  static const std::pair<const char*, const char*> kObjects[] = {
      {"kaltheris", "kaltheris_pack"},       {"gatling_gun", "gatling_pack"},
      {"ostrivel", "ostrivel_pack"},         {"jet_fighter_vehicle", "jet_fighter"},
      {"hover_ship_vehicle", "hover_ship"},  {"gunship_vehicle", "gunship"},
      {"combat_helicopter_vehicle", "combat_helicopter"},
  };
  for (const auto& [object, pack] : kObjects)
    if (id == object) return pack;
  return PackForCharacter(id);
}

// An empty pack name means built-in content and skips the registry altogether.
bool Mods::IsAvailable(const VeduvezObjectDefinition& definition) {
  const std::string pack = PackForObject(definition.Id);
  return pack.empty() || IsEnabled(pack);
}

// Gives 4 for "yarrowen", and 0 for "gunship", which has a member but is no roster, as well as for
// unknown ids.
int Mods::CharacterCount(const std::string& packId) {
  const Pack* p = FindPack(packId);
  return p && p->People ? static_cast<int>(p->Members.size()) : 0;
}

std::string Mods::PackVersion(const std::string& packId) {
  const Pack* p = FindPack(packId);
  return p ? p->Version : std::string();
}

void Mods::MigrateLegacy(const std::string& packId) {
  const bool camera = packId == CameraPackId;
  if (!camera && packId != YarrowenPackId) return;
  // Asks the registry directly, since this class's own IsInstalled would call back into this
  // method without end.
  if (VeduvezModRegistry::IsInstalled(packId)) return;
  const char* key = camera ? CameraVersionKey : YarrowenVersionKey;
  // A missing key reads as 0, which is below OwnershipVersion (1), so nothing is migrated.
  if (engine::Settings::GetInt(key, 0) < OwnershipVersion) return;
  // The older mark goes only once the registry holds the pack.
  if (!VeduvezModRegistry::Install(packId, camera ? CameraPackVersion : YarrowenPackVersion).Ok()) return;
  engine::Settings::DeleteKey(key);
  engine::Settings::Save();
}

VeduvezModResult Mods::Install(const std::string& packId) {
  if (!IsKnownPack(packId)) return {UnknownPack};
  // An installed pack returns ok untouched. Going on would switch a disabled pack back on, because
  // the registry's Install sets Enabled.
  if (IsInstalled(packId)) return {};
  return VeduvezModRegistry::Install(packId, PackVersion(packId));
}

VeduvezModResult Mods::Switch(const std::string& packId, bool enabled) {
  if (!IsKnownPack(packId)) return {UnknownPack};
  IsInstalled(packId);  // runs the migration first
  return VeduvezModRegistry::SetEnabled(packId, enabled);
}

VeduvezModResult Mods::Uninstall(const std::string& packId) {
  if (!IsKnownPack(packId)) return {UnknownPack};
  // Called for its migration: an older mark still in the settings would otherwise install the pack
  // again at the next query.
  IsInstalled(packId);
  return VeduvezModRegistry::Uninstall(packId);
}
