#pragma once
// One saved revision of a work: the file "person.json" of its revision folder.
#include <cstdint>
#include <optional>
#include <string>

#include "workshop/VeduvezWorkshopWeapon.h"

/// A revision record; absent texts and the weapon of other kinds are null.
struct VeduvezWorkshopRecord {
  int32_t Format = 1;
  std::optional<std::string> Key;
  std::optional<std::string> Title;
  std::optional<std::string> Notes;
  bool InGame = false;
  bool CustomAppearance = false;
  std::optional<std::string> Kind;  ///< "building", "item", "ranged_weapon"; null or empty: a person
  float BuildingSize = 2;
  int32_t BuildingStrength = 0;
  float ItemSize = 1;
  float ItemMass = 1;
  int32_t ItemStrength = 0;
  std::optional<VeduvezWorkshopWeaponSettings> Weapon;
  int64_t SavedUtc = 0;  ///< ticks of 100 ns since 0001-01-01 UTC; written, never read

  template <class Self, class Visit>
  static void JsonFields(Self& self, Visit& v) {
    v("Format", self.Format);
    v("Key", self.Key);
    v("Title", self.Title);
    v("Notes", self.Notes);
    v("InGame", self.InGame);
    v("CustomAppearance", self.CustomAppearance);
    v("Kind", self.Kind);
    v("BuildingSize", self.BuildingSize);
    v("BuildingStrength", self.BuildingStrength);
    v("ItemSize", self.ItemSize);
    v("ItemMass", self.ItemMass);
    v("ItemStrength", self.ItemStrength);
    v("Weapon", self.Weapon);
    v("SavedUtc", self.SavedUtc);
  }
};

/// One listed work: its chosen revision, that revision's picture bytes and its game flags.
struct VeduvezWorkshopEntry {
  VeduvezWorkshopRecord Record;
  std::optional<std::vector<uint8_t>> Appearance;
  bool HasGameVersion = false;
  bool GameEnabled = false;
};
