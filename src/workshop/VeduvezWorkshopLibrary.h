#pragma once
// The workshop's storage: every work is a folder of numbered revisions under
// "WorkshopPeople" in the persistent data folder. A revision comes into being by
// one rename of a complete staging folder, so it is either whole or absent; a
// save never rewrites one. The only code that touches the work folders.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "workshop/VeduvezWorkshopPicture.h"
#include "workshop/VeduvezWorkshopRecord.h"
#include "workshop/VeduvezWorkshopResult.h"

struct VeduvezWorkshopWork;

class VeduvezWorkshopLibrary {
 public:
  static constexpr int TitleLimit = 48;   ///< UTF-16 code units
  static constexpr int NotesLimit = 600;  ///< UTF-16 code units
  static constexpr uintmax_t RecordLimit = 16384;
  static constexpr const char* RecordFile = "person.json";
  static constexpr const char* AppearanceFile = "appearance.png";
  static constexpr const char* ExcludedMarker = "excluded-from-game";
  static constexpr const char* PendingPrefix = ".pending-";

  static std::filesystem::path Root();
  static std::filesystem::path ExcludedPath(const std::filesystem::path& work);
  static std::string GameId(const std::string& key) { return "workshop_person_" + key; }
  static std::string WeaponId(const std::string& key) { return "workshop_weapon_" + key; }
  static std::string BuildingId(const std::string& key) { return "workshop_building_" + key; }
  static std::string ItemId(const std::string& key) { return "workshop_item_" + key; }

  static bool IsWeapon(const VeduvezWorkshopRecord& r) { return r.Kind && *r.Kind == "ranged_weapon"; }
  static bool IsBuilding(const VeduvezWorkshopRecord& r) { return r.Kind && *r.Kind == "building"; }
  static bool IsItem(const VeduvezWorkshopRecord& r) { return r.Kind && *r.Kind == "item"; }
  static bool IsSingleImage(const VeduvezWorkshopRecord& r) { return IsWeapon(r) || IsBuilding(r) || IsItem(r); }

  /// The works: with gameVersions, those in the game at their newest in-game revision; else every
  /// work at its newest valid revision. Never fails; each problem becomes a line of `issues`,
  /// which with `nameWorks` ends with the work's key and revision (for the log).
  static std::vector<VeduvezWorkshopEntry> Read(bool gameVersions, std::vector<std::string>* issues,
                                                bool nameWorks = false);
  static VeduvezWorkshopStatus Validate(const VeduvezWorkshopRecord* record, const std::string& key);
  /// The bytes of a picture file of 33 bytes to 8 MiB.
  static VeduvezWorkshopResult<std::vector<uint8_t>> ReadImage(const std::filesystem::path& path);
  static VeduvezWorkshopStatus Delete(const std::string& key);
  static VeduvezWorkshopStatus ExcludeFromGame(const std::string& key);
  /// Writes one new revision; on failure no revision is added.
  static VeduvezWorkshopStatus Save(const std::string& key, const std::string& title, const std::string& notes,
                                    const VeduvezWorkshopPicture* sheet, bool inGame, bool building,
                                    int objectStrength, bool item, float objectSize, float itemMass,
                                    const VeduvezWorkshopWeaponSettings* weapon);

  /// Removes the staging folders of saves that an ended run left in the works (older
  /// than `StaleStagingSeconds`, so another running game's save is never touched) and the
  /// leftovers of interrupted marker writes; run at start-up. Nothing else is removed.
  static void RemoveStaleStaging();
  static constexpr int StaleStagingSeconds = 300;
  /// The short reason shown to the player for a file-system failure (the details go to the log).
  static std::string WriteFailureReason(int code);

  /// A title as it is saved: without white space (Unicode's, full-width spaces too) around it.
  static std::string Trim(const std::string& text);
  /// Number of UTF-16 code units of a UTF-8 text.
  static size_t Utf16Length(const std::string& text);
  /// A revision folder's number: the whole name as a signed 64-bit decimal.
  static bool TryRevisionNumber(const std::string& name, int64_t& number);
  /// Makes a save fail just before one of its steps (1..6); tests only, null restores.
  static void SetSaveFault(std::function<bool(int step)> fault);

  /// The works the object catalog loads: the in-game works with their decoded pictures and layouts.
  static std::vector<VeduvezWorkshopWork> CatalogWorks(std::vector<std::string>& issues);
  /// Installs CatalogWorks as the object catalog's workshop reader, and the weapon works' profiles.
  static void InstallCatalogReader();
};
