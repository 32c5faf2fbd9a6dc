/*
 * Checks what survives on disk and what a seeded random stream repeats. The storage tests share
 * one fixture that points the data folder at a directory per test, removes the settings file and
 * reloads, because Settings is process-wide state. They then write through Settings or put raw
 * text in place with WriteAtomic, and call Reload to see what is read back. The random tests need
 * no files: they reseed the process-wide stream and compare it with separate generators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Settings.h"

using namespace engine;

namespace {

struct StorageTest : ::testing::Test {
  void SetUp() override {
    // ctest runs tests in parallel processes: each gets its own folder.
    std::string base = std::getenv("VARROWICK_DATA_DIR") ? std::getenv("VARROWICK_DATA_DIR") : "/tmp/varrowick-test";
    std::string mine = base + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Set before the first DataFolder call below; the final 1 replaces a value that is already
    // there.
    setenv("VARROWICK_DATA_DIR", mine.c_str(), 1);
    Files::CreateFolder(Files::DataFolder());
    Files::Delete(Files::DataFolder() / "settings.json");
    // Drops values an earlier test in this process left in memory.
    Settings::Reload();
  }
};

TEST_F(StorageTest, SettingsSurviveSaveAndReload) {
  Settings::SetInt("SelectedMap", 2);
  Settings::SetFloat("Veduvez.Settings.MasterVolume", 0.25f);
  Settings::SetString("Veduvez.Privacy.AcceptedPolicy", "abc=");
  // NaN is not stored, so the key is absent after the reload.
  Settings::SetFloat("bad", NAN);
  ASSERT_TRUE(Settings::Save());
  Settings::SetInt("SelectedMap", 0);  // not saved
  // Reload replaces what is in memory with the file, so the unsaved 0 gives way to 2.
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("SelectedMap", -1), 2);
  EXPECT_FLOAT_EQ(Settings::GetFloat("Veduvez.Settings.MasterVolume", 1), 0.25f);
  EXPECT_EQ(Settings::GetString("Veduvez.Privacy.AcceptedPolicy"), "abc=");
  EXPECT_FALSE(Settings::HasKey("bad"));
  // A key has one type: reading it as another gives the fallback.
  EXPECT_EQ(Settings::GetString("SelectedMap", "none"), "none");
  Settings::DeleteKey("SelectedMap");
  EXPECT_EQ(Settings::GetInt("SelectedMap", 7), 7);
}

TEST_F(StorageTest, CorruptSettingsReadEmptyAndAreKeptAside) {
  std::string warned;
  Log::SetQuiet(true);
  // The sink holds a reference to the local string, so it has to be removed before the test
  // returns.
  Log::SetSink([&](LogLevel, const std::string& line) { warned += line; });
  // The text stops with two braces still open.
  ASSERT_TRUE(Files::WriteAtomic(Files::DataFolder() / "settings.json", std::string("{\"ints\": {\"a\": 1")));
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("a", 5), 5);
  EXPECT_NE(warned.find("corrupt"), std::string::npos);
  bool keptAside = false;
  for (auto& name : Files::List(Files::DataFolder()))
    if (name.rfind("settings.json.corrupt-", 0) == 0) keptAside = true;
  EXPECT_TRUE(keptAside);
  Log::SetSink(nullptr);
  Log::SetQuiet(false);
  // The corrupt file does not block later saves.
  Settings::SetInt("a", 3);
  EXPECT_TRUE(Settings::Save());
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("a"), 3);
}

TEST_F(StorageTest, AFileOfManyKeysLoadsInItsOrderAndSkipsWhatDoesNotFit) {
  // Keys in descending order, so a sorted or hashed store would show in the saved file.
  const int n = 60000;
  std::string text = "{\"ints\": {";
  for (int i = n; i > 0; --i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  // k7 comes a second time, and the next three values are not whole numbers, so they are skipped
  // without losing the rest.
  text += "\"k7\": -7, \"bad\": 1.5, \"deep\": {\"x\": 1}, \"list\": [1, 2]},";
  // The whole number 2 is fine as a float, and "s" is rejected as a float but accepted as a
  // string.
  text += "\"floats\": {\"f\": 2, \"s\": \"no\"}, \"strings\": {\"s\": \"yes\", \"n\": 3}, \"other\": [1]}";
  ASSERT_TRUE(Files::WriteAtomic(Files::DataFolder() / "settings.json", text).ok);
  Settings::Reload();
  EXPECT_EQ(Settings::GetInt("k1", 0), 1);
  EXPECT_EQ(Settings::GetInt("k60000", 0), 60000);
  EXPECT_EQ(Settings::GetInt("k7", 0), -7) << "a repeated key keeps its last value";
  for (const char* skipped : {"bad", "deep", "list", "n", "x"}) EXPECT_FALSE(Settings::HasKey(skipped)) << skipped;
  EXPECT_FLOAT_EQ(Settings::GetFloat("f", 0), 2);
  EXPECT_EQ(Settings::GetString("s"), "yes");
  // Saving writes the keys in the order they were read; a new key goes last.
  Settings::SetInt("new", 1);
  ASSERT_TRUE(Settings::Save());
  std::string saved;
  // The size limit is set to 16 MiB; the text built above is a little under 1 MB.
  ASSERT_TRUE(Files::ReadText(Files::DataFolder() / "settings.json", saved, 16u << 20));
  // The closing quote keeps "k1" from matching "k10".
  const size_t first = saved.find("\"k60000\""), last = saved.find("\"k1\""), fresh = saved.find("\"new\"");
  ASSERT_NE(first, std::string::npos);
  EXPECT_LT(first, last);
  EXPECT_LT(last, fresh);
  // Moving a key to another kind takes it out of the first.
  Settings::SetString("k5", "five");
  EXPECT_EQ(Settings::GetInt("k5", -1), -1);
  EXPECT_EQ(Settings::GetString("k5"), "five");
}

TEST_F(StorageTest, AtomicWriteReplacesAndLeavesNoTemporaries) {
  fs::path dir = Files::DataFolder() / "atomic";
  Files::Delete(dir);
  // The folder was just deleted, so the write has to create it.
  ASSERT_TRUE(Files::WriteAtomic(dir / "f.txt", std::string("one")));
  ASSERT_TRUE(Files::WriteAtomic(dir / "f.txt", std::string("two")));
  std::string text;
  ASSERT_TRUE(Files::ReadText(dir / "f.txt", text));
  EXPECT_EQ(text, "two");
  EXPECT_EQ(Files::List(dir), std::vector<std::string>{"f.txt"});
  EXPECT_FALSE(Files::ReadText(dir / "f.txt", text, 2));  // over the size limit
  EXPECT_FALSE(Files::Move(dir / "missing", dir / "x"));
  ASSERT_TRUE(Files::WriteAtomic(dir / "g.txt", std::string("g")));
  // An existing target is refused unless the third argument is true.
  EXPECT_FALSE(Files::Move(dir / "g.txt", dir / "f.txt"));
  EXPECT_TRUE(Files::Move(dir / "g.txt", dir / "f.txt", true));
  EXPECT_TRUE(Files::Delete(dir));
  EXPECT_FALSE(Files::Exists(dir));
}

TEST(RandomTest, RangesHaveThePlatformMeaning) {
  Random::InitState(42);
  bool sawMin = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);
    // With 2000 draws over three values, missing the minimum by chance is practically impossible.
    sawMin |= v == 3;
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  Random::InitState(7);
  uint32_t a = Random::NextUInt();
  Random::InitState(7);
  EXPECT_EQ(Random::NextUInt(), a);
}

TEST(RandomTest, GeneratorKeepsItsOwnSequence) {
  // Seeded alike, a generator and the process-wide stream agree; drawing from
  // one leaves the other where it was.
  Random::InitState(99);
  RandomGenerator own(99);
  std::vector<uint32_t> first;
  for (int i = 0; i < 8; ++i) first.push_back(own.NextUInt());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Random::NextUInt(), first[i]);
  RandomGenerator again(99), other(100);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(again.NextUInt(), first[i]);
  EXPECT_NE(other.NextUInt(), first[0]);
  Random::InitState(99);
  RandomGenerator mine(5);
  // Fifty draws from mine must not move the process-wide stream, which still gives its first value
  // for seed 99.
  for (int i = 0; i < 50; ++i) mine.Range(0.0f, 1.0f);
  EXPECT_EQ(Random::NextUInt(), first[0]);
  // Ranges: integer excludes its maximum, float includes both ends in either order.
  for (int i = 0; i < 500; ++i) {
    int v = mine.Range(-2, 1);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 1);
    float f = mine.Range(3.0f, 1.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 3.0f);
    // The slack allows for float rounding.
    ASSERT_LE(mine.InsideUnitCircle().Length(), 1.0001f);
    ASSERT_NEAR(mine.OnUnitCircle().Length(), 1.0f, 1e-5f);
  }
  // A NaN bound gives way to the other one; two of them give 0.
  EXPECT_EQ(mine.Range(NAN, 2.0f), 2.0f);
  EXPECT_EQ(mine.Range(NAN, NAN), 0.0f);
}

}  // namespace
