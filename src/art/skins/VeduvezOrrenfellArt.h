#pragma once
// The six heroes of the hero team: ramp-shaded panels on padded pieces, a shield and a hammer on the forearm,
// a cape and a bow drawn on the whole sheet behind two of them.
#include <optional>
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezOrrenfellArt {
 public:
  enum class Hero { Korvath, Stromhal, Brenvik, Mavrok, Selvira, Darrowin };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x1B2434, White = 0xFFF3DF, Glow = 0xCAFAFF;
  using Ramp = VeduvezSkinCanvas::Ramp;
  static const Ramp &Skin(), &SoftSkin(), &Green(), &Red(), &Gold(), &Steel(), &Blue(), &Black(), &Purple(), &Brown(),
      &Auburn(), &Ivory();
  static const Ramp& Suit(Hero hero);
  static const Ramp& Complexion(Hero hero);
  static int Padding(Hero hero, int index);
  static int ArmShift(Hero hero, int index);
  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown Orrenfell character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Hero hero);
  static VeduvezSkinLayoutSpec Spec(Hero hero);
  static constexpr VeduvezIntRect BackdropRect{0, 0, 224, 512};
  static bool HasBackdrop(const std::string& id);
  /// The prop-free arm inside a forearm that carries a shield or hammer, in forearm-piece pixels.
  static bool TryForearmBounds(const std::string& id, VeduvezIntRect& bounds);
  static std::vector<Pixel> PaintBackdrop(const std::string& id);
  static std::vector<Pixel> Portrait(const std::string& id);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, int index, Hero hero);
};
