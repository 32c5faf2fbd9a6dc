#pragma once
// The 20 built-in content packs: their ids, versions and members, which pack an
// object belongs to, the one availability rule of catalog rows, the migration of
// two older stored marks, and the checked operations on the registry.
#include <string>
#include <vector>

#include "common/VeduvezObjectDefinition.h"
#include "workshop/packs/VeduvezModRegistry.h"

class VeduvezInstalledMods {
 public:
  /// One known pack: id, version text and member object ids.
  struct Pack {
    std::string Id;
    std::string Version;
    std::vector<std::string> Members;
    bool People;  ///< a fighter roster (the first thirteen packs)
  };
  static const std::vector<Pack>& Packs();

  static constexpr const char* CameraPackId = "camera_people";
  static constexpr const char* CameraPackVersion = "v1.1.0";
  static constexpr int CameraCharacterCount = 6;
  static constexpr const char* BlackCameraId = "camera_person_black";
  static constexpr const char* WhiteCameraId = "camera_person_white";
  static constexpr const char* EmberCameraId = "camera_person_ember";
  static constexpr const char* VioletCameraId = "camera_person_violet";
  static constexpr const char* CrimsonCameraId = "camera_person_crimson";
  static constexpr const char* AzureCameraId = "camera_person_azure";
  static constexpr const char* YarrowenPackId = "yarrowen";
  static constexpr const char* YarrowenPackVersion = "v1.1.1";
  static constexpr const char* CombatHelicopterPackId = "combat_helicopter";
  static constexpr const char* CombatHelicopterId = "combat_helicopter_vehicle";
  static constexpr const char* CombatHelicopterPackVersion = "v1.0.0";
  static constexpr int CombatHelicopterVehicleCount = 1;
  static constexpr const char* GatlingPackId = "gatling_pack";
  static constexpr const char* GatlingId = "gatling_gun";
  static constexpr const char* GatlingPackVersion = "v1.0.0";
  static constexpr const char* CameraVersionKey = "Veduvez.Mods.camera_people.Version";
  static constexpr const char* YarrowenVersionKey = "Veduvez.Mods.yarrowen.Version";
  static constexpr int OwnershipVersion = 1;
  static constexpr const char* UnknownPack = "Unknown content pack.";

  static bool IsKnownPack(const std::string& packId);
  static bool IsInstalled(const std::string& packId);
  static bool IsEnabled(const std::string& packId);
  static VeduvezModState State(const std::string& packId);
  /// The people pack of a fighter id; empty for every other id.
  static std::string PackForCharacter(const std::string& id);
  /// The pack of any object id; empty for built-in content.
  static std::string PackForObject(const std::string& id);
  static bool IsModCharacter(const std::string& id) { return !PackForCharacter(id).empty(); }
  static bool IsModObject(const std::string& id) { return !PackForObject(id).empty(); }
  /// Built-in content always; a pack's content while the pack is installed and enabled.
  static bool IsAvailable(const VeduvezObjectDefinition& definition);
  static int CharacterCount(const std::string& packId);
  /// The pack's version text, empty for an unknown id.
  static std::string PackVersion(const std::string& packId);
  static void MigrateLegacy(const std::string& packId);
  static VeduvezModResult Install(const std::string& packId);
  static VeduvezModResult Enable(const std::string& packId) { return Switch(packId, true); }
  static VeduvezModResult Disable(const std::string& packId) { return Switch(packId, false); }
  static VeduvezModResult Uninstall(const std::string& packId);

  // Roster membership tests, exact comparison.
  static bool IsCameraPerson(const std::string& id) { return IsMember(0, id); }
  static bool IsStickPerson(const std::string& id) { return IsMember(1, id); }
  static bool IsPiratePerson(const std::string& id) { return IsMember(2, id); }
  static bool IsWarlordPerson(const std::string& id) { return IsMember(3, id); }
  static bool IsNinjaPerson(const std::string& id) { return IsMember(4, id); }
  static bool IsQuorrethPerson(const std::string& id) { return IsMember(5, id); }
  static bool IsSlayerPerson(const std::string& id) { return IsMember(6, id); }
  static bool IsWistralPerson(const std::string& id) { return IsMember(7, id); }
  static bool IsHunterPerson(const std::string& id) { return IsMember(8, id); }
  static bool IsTennarowPerson(const std::string& id) { return IsMember(9, id); }
  static bool IsKelmorrowPerson(const std::string& id) { return IsMember(10, id); }
  static bool IsKalverinPerson(const std::string& id) { return IsMember(11, id); }
  static bool IsOrrenfellPerson(const std::string& id) { return IsMember(12, id); }
  static bool IsCombatHelicopter(const std::string& id) { return id == CombatHelicopterId; }

 private:
  static bool IsMember(size_t pack, const std::string& id);
  static VeduvezModResult Switch(const std::string& packId, bool enabled);
};
