#pragma once
// Content-pack objects (the fighter rosters, the four aircraft, the gatling gun
// and two swords) can be placed only once their pack is installed, as the player
// does in the store. Tests that place them install the packs first.
#include <gtest/gtest.h>

#include <initializer_list>

#include "workshop/packs/VeduvezInstalledMods.h"

namespace testsupport {

inline void InstallContentPacks(std::initializer_list<const char*> packs) {
  for (const char* pack : packs) ASSERT_TRUE(VeduvezInstalledMods::Install(pack).Ok()) << pack;
}

/// Installs and switches on all 20 packs.
inline void InstallAllContentPacks() {
  for (const auto& pack : VeduvezInstalledMods::Packs()) {
    ASSERT_TRUE(VeduvezInstalledMods::Install(pack.Id).Ok()) << pack.Id;
    ASSERT_TRUE(VeduvezInstalledMods::Enable(pack.Id).Ok()) << pack.Id;
  }
}

}  // namespace testsupport
