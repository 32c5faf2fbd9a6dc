/*
 * Runs the content pack registry against its file on disk. Install, Enable, Disable and Uninstall
 * change the entries and save them, while queries answer from a cache of that file. The file, the
 * engine settings and the cache are shared by all tests, so each test starts by clearing them.
 * Whenever a test changes the file directly, it must call ForgetCache, or the registry goes on
 * answering from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/services/JsonRecord.h"
#include "workshop/packs/VeduvezInstalledMods.h"

namespace {

namespace fs = std::filesystem;
using Mods = VeduvezInstalledMods;
using Registry = VeduvezModRegistry;

class ModRegistry : public ::testing::Test {
 protected:
  // Also called directly inside a test to start a new round. The cache is dropped last, so nothing
  // read before the removals can survive.
  void SetUp() override {
    std::error_code ec;
    for (const char* suffix : {"", ".pending", ".broken"}) fs::remove(Registry::FilePath() + suffix, ec);
    engine::Settings::DeleteAll();
    Registry::ForgetCache();
  }
  // A file stream does not create folders, so the parent is made first. The temporary stream
  // closes at the end of its statement, so the text is on disk before the cache is dropped.
  static void WriteRegistry(const std::string& text) {
    fs::create_directories(fs::path(Registry::FilePath()).parent_path());
    std::ofstream(Registry::FilePath(), std::ios::binary) << text;
    Registry::ForgetCache();
  }
  // Gives an empty string when the file cannot be opened.
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Builds a throwaway definition around the id. The category is Character even for the guns and
  // vehicles asked about here.
  static bool Available(const std::string& id) {
    return Mods::IsAvailable(VeduvezObjectDefinition(id, id, VeduvezObjectCategory::Character, {1, 1}, 1));
  }
};

TEST_F(ModRegistry, PacksHideTheirContentUntilInstalled) {
  EXPECT_FALSE(Available("pirate_kerrow"));
  EXPECT_FALSE(Available("gatling_gun"));
  EXPECT_TRUE(Available("vonnel_person"));
  EXPECT_TRUE(Available("machine_gun"));
  EXPECT_FALSE(fs::exists(Registry::FilePath()));  // queries write nothing

  ASSERT_TRUE(Mods::Install("pirate_crew").Ok());
  VeduvezModRegistryData data;
  // Parses the file directly instead of asking the registry, so this checks what was saved and not
  // what is in memory.
  ASSERT_TRUE(engine::JsonRecord::Read(FileText(Registry::FilePath()), data));
  ASSERT_EQ(data.Entries->size(), 1u);
  EXPECT_EQ((*data.Entries)[0].Id, "pirate_crew");
  EXPECT_EQ((*data.Entries)[0].Version, "v1.0.0");
  // Installing a pack also enables it.
  EXPECT_TRUE((*data.Entries)[0].Installed && (*data.Entries)[0].Enabled);
  for (const char* id : {"pirate_tamsel", "pirate_kerrow", "pirate_plimmet"}) EXPECT_TRUE(Available(id)) << id;

  ASSERT_TRUE(Mods::Disable("pirate_crew").Ok());
  EXPECT_EQ(Mods::State("pirate_crew"), VeduvezModState::Disabled);
  EXPECT_FALSE(Available("pirate_kerrow"));
  const std::string before = FileText(Registry::FilePath());
  ASSERT_TRUE(Mods::Install("pirate_crew").Ok());  // installed already: stays disabled, nothing written
  EXPECT_EQ(Mods::State("pirate_crew"), VeduvezModState::Disabled);
  EXPECT_EQ(FileText(Registry::FilePath()), before);

  ASSERT_TRUE(Mods::Install("gunship").Ok());
  // With gunship added in between, finding pirate_crew last shows that a new install is appended
  // and does not return to its old place.
  ASSERT_TRUE(Mods::Uninstall("pirate_crew").Ok());
  ASSERT_TRUE(Mods::Install("pirate_crew").Ok());
  EXPECT_EQ(*Registry::Data().Entries->back().Id, "pirate_crew");
  // An id outside the pack table and a known pack that is not installed get different messages.
  EXPECT_EQ(Mods::Enable("laser_pack").Error, "Unknown content pack.");
  EXPECT_EQ(Mods::Enable("jet_fighter").Error, "内容包尚未安装。");
  // A new run reads what was written.
  Registry::ForgetCache();
  // Only the file can answer here, since the cache was just dropped.
  EXPECT_TRUE(Available("gunship_vehicle"));
  EXPECT_FALSE(fs::exists(Registry::FilePath() + ".pending"));
}

TEST_F(ModRegistry, ForeignBrokenAndDuplicatedFiles) {
  struct Case { std::string text; bool kept; };
  // The first text is valid JSON with another format number, the second is no JSON. Both are
  // treated as unreadable, and the registry counts as empty.
  for (const Case& c : {Case{R"({"Format": 2, "Entries": [{"Id": "gunship", "Installed": true, "Enabled": true}]})", true},
                        Case{"not json at all", true}}) {
    // The framework calls SetUp once per test, so the second round needs its own call. Otherwise
    // the first round's files would still be there.
    SetUp();
    WriteRegistry(c.text);
    EXPECT_EQ(Mods::State("gunship"), VeduvezModState::Missing);
    // The save made by this install is what replaces the unreadable file.
    ASSERT_TRUE(Mods::Install("hover_ship").Ok());
    // The unreadable file is kept aside, never silently lost.
    EXPECT_EQ(FileText(Registry::FilePath() + ".broken"), c.text);
    EXPECT_EQ(Registry::Data().Entries->size(), 1u);
  }
  SetUp();
  // Holds gunship twice and a pack the table does not know. For lookups the first entry counts, so
  // gunship is disabled.
  WriteRegistry(R"({"Format": 1, "Entries": [
      {"Id": "gunship", "Version": "v1", "Installed": true, "Enabled": false},
      {"Id": "gunship", "Version": "v2", "Installed": true, "Enabled": true},
      {"Id": "space_pack", "Version": "v9", "Installed": true, "Enabled": true}]})");
  EXPECT_EQ(Mods::State("gunship"), VeduvezModState::Disabled);
  // Removes the first gunship entry only, and the second, enabled one then takes effect.
  ASSERT_TRUE(Mods::Uninstall("gunship").Ok());
  EXPECT_EQ(Mods::State("gunship"), VeduvezModState::Enabled);
  Registry::ForgetCache();
  ASSERT_EQ(Registry::Data().Entries->size(), 2u);
  // The unknown pack survives the save, so entries this build does not know are not dropped.
  EXPECT_EQ(*(*Registry::Data().Entries)[1].Id, "space_pack");
  EXPECT_FALSE(fs::exists(Registry::FilePath() + ".broken"));
}

TEST_F(ModRegistry, AnInterruptedOrFailedSaveLosesNothingAndLeavesNoLitter) {
  ASSERT_TRUE(Mods::Install("gunship").Ok());
  const std::string old = FileText(Registry::FilePath());
  // Runs stopped while saving: a staging copy of this version (its writer is gone) and
  // of an earlier one. The old registry is still the one read; start-up removes the
  // copies and nothing else.
  const std::string stale = Registry::FilePath() + ".tmp-2147483600-0";
  // Cut off in the middle of the JSON, like a write that never finished.
  std::ofstream(stale) << "{\"Format\": 1, \"Entr";
  std::ofstream(Registry::FilePath() + ".pending");
  // Names close to a staging copy: one without the numbers, one with another suffix and one that
  // belongs to a different file. Clean-up must leave them alone.
  const std::string decoys[] = {Registry::FilePath() + ".tmp-notes", Registry::FilePath() + ".bak",
                                fs::path(Registry::FilePath()).parent_path() / "other.json.tmp-2147483600-0"};
  for (const std::string& d : decoys) std::ofstream(d) << "keep";
  Registry::ForgetCache();
  EXPECT_TRUE(Mods::IsEnabled("gunship"));
  EXPECT_EQ(FileText(Registry::FilePath()), old);
  Registry::RemoveStaleStaging();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(Registry::FilePath() + ".pending"));
  for (const std::string& d : decoys) {
    EXPECT_EQ(FileText(d), "keep") << d;
    // The decoys go now, because the listing further down accepts no name that begins with the
    // registry's file name and a dot.
    fs::remove(d);
  }
  EXPECT_EQ(FileText(Registry::FilePath()), old);
  // A save that cannot put its file in place keeps no change in memory and leaves no staged copy.
  const fs::path path = Registry::FilePath();
  fs::remove(path);
  // A folder with something in it now stands where the registry file belongs, and a file cannot be
  // renamed over it, so the saves below fail.
  fs::create_directories(path / "blocked");
  EXPECT_FALSE(Mods::Install("jet_fighter").Ok());
  // Memory must match the last good save: the failed install is not visible, and the failed
  // disable leaves gunship enabled.
  EXPECT_EQ(Mods::State("jet_fighter"), VeduvezModState::Missing);
  EXPECT_FALSE(Mods::Disable("gunship").Ok());
  EXPECT_TRUE(Mods::IsEnabled("gunship"));
  // The dot at the end of the searched name leaves out the blocking folder itself and matches only
  // files with a further suffix.
  for (const std::string& name : engine::Files::List(path.parent_path()))
    EXPECT_EQ(name.find("VeduvezModRegistry.json."), std::string::npos) << name;
  // Has to be remove_all: the plain remove in SetUp cannot delete a folder that is not empty, and
  // the next test would start blocked.
  fs::remove_all(path);
}

TEST_F(ModRegistry, OlderMarksMoveIntoTheRegistryAndLookupsFollowTheTable) {
  // An older mark is a number in the engine settings. The first query turns it into a registry
  // entry with the pack's own version text, then deletes the mark.
  engine::Settings::SetInt("Veduvez.Mods.yarrowen.Version", 3);
  EXPECT_TRUE(Available("stick_mage"));
  EXPECT_EQ(*Registry::Find("yarrowen")->Version, "v1.1.1");
  EXPECT_FALSE(engine::Settings::HasKey("Veduvez.Mods.yarrowen.Version"));
  // A mark of 0 does not count as an install, and its key stays.
  engine::Settings::SetInt("Veduvez.Mods.camera_people.Version", 0);
  EXPECT_FALSE(Available("camera_person_black"));
  EXPECT_TRUE(engine::Settings::HasKey("Veduvez.Mods.camera_people.Version"));

  EXPECT_EQ(Mods::PackForObject("gatling_gun"), "gatling_pack");
  EXPECT_EQ(Mods::PackForObject("machine_gun"), "");
  EXPECT_EQ(Mods::PackForCharacter("vonnel_person"), "");
  EXPECT_EQ(Mods::PackForCharacter("warlord_marrok"), "pirate_warlords");
  // The gun belongs to a pack as an object, but the character lookup does not know it and answers
  // with an empty id, just as for built-in content.
  EXPECT_EQ(Mods::PackForCharacter("gatling_gun"), "");
  EXPECT_EQ(Mods::CharacterCount("pirate_warlords"), 7);
  EXPECT_EQ(Mods::CharacterCount("yarrowen"), 4);
  EXPECT_EQ(Mods::CharacterCount("gunship"), 0);
  EXPECT_TRUE(Mods::IsKalverinPerson("kalverin_quarrin"));
  // The check is case-sensitive.
  EXPECT_FALSE(Mods::IsKalverinPerson("Kalverin_quarrin"));
  EXPECT_EQ(Mods::Packs().size(), 20u);
}

}  // namespace
