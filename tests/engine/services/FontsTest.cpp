/*
 * Checks font lookup by family name, by resource name and by listing. The paths come from the
 * fonts installed on the machine that runs the tests, so the Micro Hei family has to be there.
 */
#include "engine/services/Fonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

TEST(Fonts, FamilyLookupIgnoresCaseAndFallsBack) {
  std::string exact = Fonts::SystemFontPath("WenQuanYi Micro Hei");
  // An empty path means no match, so the comparisons below would prove nothing with one.
  ASSERT_FALSE(exact.empty());
  EXPECT_NE(exact.find("wqy-microhei"), std::string::npos);
  EXPECT_EQ(Fonts::SystemFontPath("wenquanyi MICRO hei"), exact);

  EXPECT_TRUE(Fonts::SystemFontPath("No Such Family 1234").empty());
  EXPECT_TRUE(Fonts::SystemFontPath("").empty());
  std::string fallback = Fonts::SystemFontPathOrDefault("No Such Family 1234");
  EXPECT_FALSE(fallback.empty());
  EXPECT_EQ(fallback, Fonts::DefaultFontPath());
  EXPECT_EQ(Fonts::SystemFontPathOrDefault("wenquanyi micro hei"), exact);
}

TEST(Fonts, PackagedCjkResourceIsTheMicroHeiFile) {
  EXPECT_EQ(Fonts::ResourceFontPath(Fonts::kCjkResource), Fonts::SystemFontPath(Fonts::kCjkFamily));
  EXPECT_TRUE(Fonts::ResourceFontPath("Fonts/Missing").empty());
}

TEST(Fonts, InstalledNamesAreSortedAndSurviveRestart) {
  auto names = Fonts::InstalledFamilyNames();
  ASSERT_FALSE(names.empty());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Listing again after Shutdown must start the service anew.
  Fonts::Shutdown();
  EXPECT_EQ(Fonts::InstalledFamilyNames(), names);
}

}  // namespace
}  // namespace engine
