#pragma once
// The catalog row behind a body, as the weapons ask for it.
#include "common/VeduvezBody.h"
#include "world/VeduvezObjectCatalog.h"

namespace VeduvezWeaponRows {

/// The body's catalog row, or none for a bad index.
inline const VeduvezObjectDefinition* RowOf(const VeduvezBody* b) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  if (!b || b->DefinitionIndex < 0 || b->DefinitionIndex >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<size_t>(b->DefinitionIndex)];
}

inline bool HasId(const VeduvezBody* b, const char* id) {
  const VeduvezObjectDefinition* row = RowOf(b);
  return row && row->Id == id;
}

inline bool IsKnife(const VeduvezBody* b) { return HasId(b, "knife"); }

}  // namespace VeduvezWeaponRows
