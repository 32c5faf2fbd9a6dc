/*
 * Checks that MapTheme turns indices outside 0 to 2 into 0 when naming, saving and loading, and
 * that a saved choice is still there after the settings are reloaded from disk.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "OwnDataFolder.h"
#include "maps/MapTheme.h"

namespace {

struct MapThemeTest : ::testing::Test {
  void SetUp() override {
    maps_test::UseOwnDataFolder();
  }
};

TEST_F(MapThemeTest, ValidateAndNames) {
  EXPECT_EQ(MapTheme::Validate(-1), 0);
  EXPECT_EQ(MapTheme::Validate(3), 0);
  EXPECT_EQ(MapTheme::Validate(2), 2);
  EXPECT_EQ(MapTheme::Name(0), "浮空群岛");
  EXPECT_EQ(MapTheme::Name(1), "赤沙遗迹");
  EXPECT_EQ(MapTheme::Name(2), "夜色港湾");
  EXPECT_EQ(MapTheme::Name(7), "浮空群岛");
}

TEST_F(MapThemeTest, StoredChoiceSurvivesRestartAndBadValuesReadAsZero) {
  EXPECT_EQ(MapTheme::Load(), 0);  // nothing stored
  MapTheme::Save(2);
  engine::Settings::Reload();  // as after a restart: only what was written counts
  EXPECT_EQ(MapTheme::Load(), 2);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(engine::Settings::GetInt("SelectedMap", -1), 2);

  MapTheme::Save(5);  // an invalid index stores 0
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetInt("SelectedMap", -1), 0);

  for (int stored : {-1, 3, 99}) {
    // Goes past Save and its validation, so Load has to reject the value itself.
    engine::Settings::SetInt("SelectedMap", stored);
    EXPECT_EQ(MapTheme::Load(), 0) << stored;
  }
}

}  // namespace
