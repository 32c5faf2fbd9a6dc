#pragma once
#include "common/VeduvezObjectDefinition.h"
#include "workshop/packs/VeduvezInstalledMods.h"

/// Whether a catalog row may be used: built-in content always, a content pack's
/// content while the pack is installed and switched on.
struct VeduvezAvailability {
  static bool IsAvailable(const VeduvezObjectDefinition& row) { return VeduvezInstalledMods::IsAvailable(row); }
};
