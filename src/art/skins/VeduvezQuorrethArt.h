/*
 * Declares the palette, styles and entry points for a roster of six skins; For takes an id to a
 * layout held by LayoutOf, whose parts are drawn by Paint.
 */
#pragma once
// The six sorcerer fighters: ramp-shaded panels, one-unit lines, details kept to the silhouette.
#include <string>

#include "art/skins/VeduvezSkinCanvas.h"

class VeduvezQuorrethArt {
 public:
  // The numeric order selects the head painter in Paint and the roster slot in LayoutOf, so change
  // it only together with both.
  enum class Style { Kestrin, Tolvar, Vessik, Nerrith, Ombrel, Garruth };
  // Open gives an eye six units high, the others five; Focused also slants the brows and Tired
  // adds bags.
  enum class Gaze { Open, Focused, Relaxed, Tired };
  static constexpr int Scale = 2;
  static constexpr uint32_t Ink = 0x20263B, Light = 0xFFF4DF, CyanGlow = 0xBCEFFF, FaceShade = 0xC9837B,
                            FaceMid = 0xE7A88F, FaceBase = 0xF3C09F, FaceLight = 0xFFDFBD, Lip = 0xA75F68,
                            EyeInk = 0x292D43, EyeWhite = 0xFFF5E7;
  using Ramp = VeduvezSkinCanvas::Ramp;
  static const Ramp& Skin();
  static const Ramp& Navy();
  static const Ramp& Black();
  static const Ramp& Red();
  static const Ramp& Pink();
  static const Ramp& White();
  static const Ramp& Pants();
  static const Ramp& Gold();
  static const Ramp& Cursed();
  static const Ramp& Cyan();
  static const Ramp& Jacket(Style style);
  static const Ramp& Trousers(Style style);

  static const VeduvezSkinFamily& Family();
  /// Any id but the six raises "Unknown quorreth character.".
  static const VeduvezSkinLayout::LayoutPtr& For(const std::string& id);
  static const VeduvezSkinLayout::LayoutPtr& LayoutOf(Style style);
  static std::vector<Pixel> Paint(const VeduvezIntRect& bounds, VeduvezSkinOffset offset, int index, Style style);
};
