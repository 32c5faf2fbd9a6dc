#pragma once
// The settings of a workshop gun: its template, size, damage, rate and optional
// anchor points. Stored inside the work's record and copied into the catalog's
// row of the work, so the object world and the weapons can read it.
#include <string>

#include "engine/core/Math.h"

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
