#pragma once
// A workshop ranged weapon: one of the seven template guns with the player's
// name, picture, size, damage, rate and optional anchor points.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "workshop/VeduvezWorkshopPicture.h"
#include "workshop/VeduvezWorkshopResult.h"

/// The settings of a workshop gun, stored inside its work's record; a value.
struct VeduvezWorkshopWeaponSettings {
  std::string TemplateId = "pistol";
  float Size = 1;
  float Damage = 38;
  float Rate = 4;  ///< rounds per second
  bool CustomAnchors = false;
  engine::Vec2 MuzzleUV{0, 0};  ///< fractions of the canvas, y from the bottom
  engine::Vec2 GripUV{0, 0};
  engine::Vec2 SupportUV{0, 0};
  bool SupportEnabled = false;

  VeduvezWorkshopWeaponSettings Copy() const { return *this; }

  template <class Self, class Visit>
  static void JsonFields(Self& self, Visit& v) {
    v("TemplateId", self.TemplateId);
    v("Size", self.Size);
    v("Damage", self.Damage);
    v("Rate", self.Rate);
    v("CustomAnchors", self.CustomAnchors);
    v("MuzzleUV", self.MuzzleUV);
    v("GripUV", self.GripUV);
    v("SupportUV", self.SupportUV);
    v("SupportEnabled", self.SupportEnabled);
  }
};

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
  /// The weapon's picture: a copy of the player's own, or the template's art without one.
  static VeduvezWorkshopResult<VeduvezWorkshopPicture> Artwork(const std::string& id,
                                                               const VeduvezWorkshopPicture* source);
};
