// The melee profiles and the hand-held designs keep the same grips: the art's
// records carry them into the catalog, the profiles into the swings.
#include <gtest/gtest.h>

#include "art/handheld/VeduvezHandheldArt.h"
#include "weapons/VeduvezMeleeProfile.h"

TEST(MeleeGrips, ProfilesAndDesignsAgree) {
  int melee = 0;
  for (const std::string& id : VeduvezHandheldArt::Ids()) {
    const VeduvezObjectDefinition& row = VeduvezHandheldArt::Definition(id);
    const VeduvezMeleeProfile* profile = VeduvezMeleeProfile::For(id);
    if (row.Category != VeduvezObjectCategory::MeleeWeapon) {
      EXPECT_EQ(profile, nullptr) << id;
      continue;
    }
    ++melee;
    ASSERT_NE(profile, nullptr) << id;
    EXPECT_EQ(row.GripPixel, profile->Grip) << id;
    EXPECT_EQ(row.SupportGripPixel, profile->Support) << id;
  }
  EXPECT_EQ(melee, 15);
}
