#pragma once
// A workshop ranged weapon: one of the seven template guns with the player's
// name, picture, size, damage, rate and optional anchor points.
#include <string>
#include <vector>

#include "common/VeduvezWorkshopWeaponSettings.h"
#include "engine/core/Math.h"
#include "weapons/VeduvezRangedWeaponProfile.h"
#include "workshop/VeduvezWorkshopPicture.h"
#include "workshop/VeduvezWorkshopResult.h"

/// Template list, validation and template defaults of workshop guns.
class VeduvezWorkshopWeapon {
 public:
  static constexpr float MinSize = 0.5f, MaxSize = 2.0f;
  static constexpr float MinDamage = 1.0f, MaxDamage = 300.0f;
  static constexpr float MinRate = 0.5f, MaxRate = 20.0f;

  /// One template gun with the values the workshop depends on.
  struct TemplateInfo {
    std::string Id;
    int CanvasWidth, CanvasHeight;
    int BoundsX, BoundsY, BoundsWidth, BoundsHeight;  ///< visible rectangle of the template art
    float Damage, Rate;
    int RoundsPerShot;
    bool SupportGrip;
  };
  /// The seven templates in their fixed order.
  static const std::vector<TemplateInfo>& Templates();
  /// The template of an id (exact), or null.
  static const TemplateInfo* Find(const std::string& id);

  static bool InRange(float value, float minimum, float maximum);
  static bool ValidUV(engine::Vec2 p);
  static VeduvezWorkshopStatus Validate(const VeduvezWorkshopWeaponSettings* settings);
  /// New settings of a template: its round's damage and rate, no custom anchors.
  static VeduvezWorkshopResult<VeduvezWorkshopWeaponSettings> Defaults(const std::string& id);
  /// A player picture's size in pixels; (0, 0) when the weapon wears the template's art.
  struct PictureSize {
    int Width = 0, Height = 0;
  };
  /// Muzzle, grip and support points in canvas pixels.
  struct Anchors {
    engine::Vec2 Muzzle, Grip, Support;
    bool SupportEnabled = false;
  };
  static VeduvezWorkshopResult<engine::Vec2> CanvasSize(const std::string& id, PictureSize custom);
  static VeduvezWorkshopResult<engine::Rect> TemplateBounds(const std::string& id);
  /// A point of the template's art carried onto the player's picture (unchanged without one).
  static engine::Vec2 MapPoint(const std::string& id, engine::Vec2 p, PictureSize custom);
  static VeduvezWorkshopResult<Anchors> AnchorPoints(const VeduvezWorkshopWeaponSettings& s, PictureSize custom);
  /// Stores the template's points as custom anchors, so moving one keeps the others in place.
  static VeduvezWorkshopStatus InitializeAnchors(VeduvezWorkshopWeaponSettings& s, PictureSize custom);
  static engine::Vec2 Normalize(engine::Vec2 pixel, engine::Vec2 canvas);
  /// World size: the template's box times Size, fitted to the picture's aspect when it has one.
  static engine::Vec2 WorldSize(const VeduvezWorkshopWeaponSettings& s, PictureSize custom);
  /// The template's ranged profile with the work's damage, rate, anchors and picture.
  static VeduvezWorkshopResult<VeduvezRangedWeaponProfile> Profile(const VeduvezWorkshopWeaponSettings& s,
                                                                   PictureSize custom);
  /// The weapon's picture: a copy of the player's own, or the template's art without one.
  static VeduvezWorkshopResult<VeduvezWorkshopPicture> Artwork(const std::string& id,
                                                               const VeduvezWorkshopPicture* source);
};
