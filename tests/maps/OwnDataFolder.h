#pragma once
// Tests run in parallel processes: each test keeps its stored settings in its own folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"

namespace maps_test {

/// Points the data folder at one named after the running test and starts with no settings.
inline void UseOwnDataFolder() {
  const char* base = std::getenv("VARROWICK_DATA_DIR");
  std::string mine = std::string(base ? base : "/tmp/varrowick-test") + "/" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name();
  setenv("VARROWICK_DATA_DIR", mine.c_str(), 1);
  engine::Files::CreateFolder(engine::Files::DataFolder());
  engine::Files::Delete(engine::Files::DataFolder() / "settings.json");
  engine::Settings::Reload();
}

}  // namespace maps_test
