#pragma once
// The seven warlords: ramp-shaded panels, heavy warlords widened and their arms moved outward.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezWarlordArt {
 public:
  enum class Character { Dravos, Selkor, Hollifax, Quessor, Tobrec, Ilvane, Marrok };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x202535, White = 0xFFF4DF;
  using Ramp = VeduvezSkinCanvas::Ramp;
  static const Ramp &Skin(), &WarmSkin(), &SilkHair(), &Tan(), &Pale(), &SeaSkin(), &Hair(), &Black(), &Ivory(),
      &Gold(), &Red(), &Wine(), &Pink(), &Purple(), &Green(), &Blue(), &Orange(), &Leather();
  static const Ramp& Complexion(Character c);
  static const Ramp& Pants(Character c);
  static const Ramp& Sleeve(Character c);
  static int Padding(Character c, int index);
  static int ArmShift(Character c, int index);
  static const VeduvezSkinFamily& Family();
  /// Any id but the seven raises "Unknown warlord character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Character c);
  static VeduvezSkinLayoutSpec Spec(Character c);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Character c);
};
