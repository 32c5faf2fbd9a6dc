#pragma once
// One row of the object catalog: what an object is called, its category, how
// large and heavy it is and where a hand holds it. Rows never change.
#include <optional>
#include <string>

#include "common/VeduvezObjectCategory.h"
#include "engine/core/Math.h"

/// A catalog row; sizes in world units, grips in pixels of the painted artwork (row 0 at the bottom).
class VeduvezObjectDefinition {
 public:
  VeduvezObjectDefinition(std::string id, std::string name, VeduvezObjectCategory category, engine::Vec2 size,
                          float mass, std::optional<engine::Vec2> gripPixel = std::nullopt,
                          std::optional<engine::Vec2> supportGripPixel = std::nullopt)
      : Id(std::move(id)),
        Name(std::move(name)),
        Category(category),
        Size(size),
        Mass(mass),
        GripPixel(gripPixel),
        SupportGripPixel(supportGripPixel) {}
  /// Character when the flag is set, Item otherwise.
  VeduvezObjectDefinition(std::string id, std::string name, bool character, engine::Vec2 size, float mass,
                          std::optional<engine::Vec2> gripPixel = std::nullopt,
                          std::optional<engine::Vec2> supportGripPixel = std::nullopt)
      : VeduvezObjectDefinition(std::move(id), std::move(name),
                                character ? VeduvezObjectCategory::Character : VeduvezObjectCategory::Item, size,
                                mass, gripPixel, supportGripPixel) {}

  std::string Id;
  std::string Name;
  VeduvezObjectCategory Category;
  engine::Vec2 Size;
  float Mass;
  std::optional<engine::Vec2> GripPixel;         ///< present: the object can be held
  std::optional<engine::Vec2> SupportGripPixel;  ///< present: the object is two-handed

  bool Character() const { return Category == VeduvezObjectCategory::Character; }
};
