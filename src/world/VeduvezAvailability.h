#pragma once
#include "common/VeduvezObjectDefinition.h"

/// Whether a catalog row may be used: the content-pack store decides once it
/// exists; until then every row counts as available.
struct VeduvezAvailability {
  static bool IsAvailable(const VeduvezObjectDefinition& row) {
    (void)row;
    return true;
  }
};
