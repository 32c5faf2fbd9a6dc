#pragma once
// The usable props: for each of 17 catalog ids its surface, durability, burn
// time, food value, the actions a tap allows, extra collision boxes and hint.
#include <optional>
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "effects/VeduvezSurfaceKind.h"

/// One row of the item table (immutable); shapes in sprite pixels, y up from the sprite's bottom.
struct VeduvezItemProfile {
  VeduvezSurfaceKind Surface = VeduvezSurfaceKind::Generic;
  float Durability = 0;
  std::string Hint;
  float BurnSeconds = 0;
  float Nutrition = 0;
  bool CanAnchor = false, Openable = false, Gift = false, CloningMachine = false, WeaponVendingMachine = false;
  std::vector<VeduvezIntRect> Shapes;

  /// The profile of an id, or none (every lookup builds a fresh record).
  static std::optional<VeduvezItemProfile> For(const std::string& id);
  /// A food item: Generic, burns 12 s, the food hint of its name.
  static VeduvezItemProfile Food(const std::string& name, float durability, float nutrition);
};
