#pragma once
// A gun's round profile together with its geometry on the sprite: muzzle,
// breech, casing ejection and balance pixels, collider rectangles, bore angle
// and barrel spin. For() builds a fresh one for a catalog id.
#include <optional>
#include <string>
#include <vector>

#include "common/VeduvezWorkshopWeaponSettings.h"
#include "engine/core/Math.h"
#include "weapons/VeduvezProjectileProfile.h"

/// Ranged-weapon profile; points and rectangles in sprite pixels (origin bottom-left, y up), angles in degrees.
class VeduvezRangedWeaponProfile {
 public:
  VeduvezProjectileProfile Round;
  engine::Vec2 Muzzle, Breech, Ejection, Balance;
  std::vector<engine::Rect> Shapes;
  float BoreAngle = 0;
  float SpinUpSeconds = 0;  ///< 0: no spinning barrel
  float SpinDownSeconds = 0;
  bool EjectsCasings = true;

  VeduvezRangedWeaponProfile() = default;
  VeduvezRangedWeaponProfile(VeduvezProjectileProfile round, engine::Vec2 muzzle, engine::Vec2 breech,
                             engine::Vec2 ejection, engine::Vec2 balance, std::vector<engine::Rect> shapes)
      : Round(round), Muzzle(muzzle), Breech(breech), Ejection(ejection), Balance(balance), Shapes(std::move(shapes)) {}

  /// The profile of a built-in gun id, or of a workshop gun the catalog holds; none for an unknown id.
  /// Every call builds a new one.
  static std::optional<VeduvezRangedWeaponProfile> For(const std::string& id);
  /// Builds a workshop gun's profile from its settings and picture size (the workshop fills this slot);
  /// none when the settings do not hold.
  using WorkshopProfileMaker = std::optional<VeduvezRangedWeaponProfile> (*)(const VeduvezWorkshopWeaponSettings& settings,
                                                                             int width, int height);
  static void SetWorkshopProfileMaker(WorkshopProfileMaker maker);
  /// The catalog ids of the built-in table, in table order.
  static const std::vector<std::string>& BuiltInIds();

  /// The gun's pixels and rectangles are finite and every rectangle has a positive size.
  bool GeometryValid() const;

 private:
  static VeduvezProjectileProfile Spray(VeduvezRoundKind kind, float range, float rate, float damage, float spread);
  static VeduvezProjectileProfile Explosive(VeduvezRoundKind kind);
};
