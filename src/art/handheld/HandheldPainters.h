#pragma once
// The hand-held designs' palette and draw routines, shared by this folder's
// painter files only. Every routine paints one whole design on a fresh canvas.
#include <algorithm>
#include <array>
#include <cstdint>

#include "common/PixelObjectPainter.h"

namespace handheld {

inline constexpr uint32_t Ink = 0x293F49, Deep = 0x30495E, Shade = 0x466B80, Steel = 0x608B9C, Light = 0x9FC2C3,
                          Pale = 0xD0DFCF, Sun = 0xFFF3CE, TealDeep = 0x305B63, TealShade = 0x428187,
                          Teal = 0x60A79E, Mint = 0xADD8BC, GoldDeep = 0x89613E, GoldShade = 0xC48C43,
                          Gold = 0xE7B654, Ivory = 0xFFE5A0, WoodDeep = 0x684B3C, Wood = 0xA17B55,
                          WoodLight = 0xD2AC76, BlueDeep = 0x304F79, Blue = 0x397FAE, Cyan = 0x72C9D7,
                          Ice = 0xD4F3E8, Ember = 0x96504A, Coral = 0xD98B63, Orange = 0xEEA34D;
inline constexpr uint32_t CloneNavy = 0x202E48, ClonePanel = 0x334662, CloneEdge = 0x607D93,
                          CloneCeramic = 0xB4CCD2, CloneWhite = 0xE2EEEA, CloneGlowDeep = 0x245B7D,
                          CloneGlow = 0x369FC1, CloneViolet = 0x9389CC;
inline constexpr uint32_t VendInk = 0x192B3C, VendNavy = 0x24364F, VendPanel = 0x344C68, VendEdge = 0x607E99,
                          VendGlass = 0x193B4A, VendGlassLight = 0x254C59, VendViolet = 0x9C8BD1,
                          VendVioletDeep = 0x565280, VendWhite = 0xE2EEE4;
/// Inline tones several designs share: steel between Steel and Light, wood between WoodDeep and Wood, pale wood.
inline constexpr uint32_t SteelMid = 0x7CA6B0, WoodMid = 0x7D5C44, WoodPale = 0xE8CF93;

/// A gold stud: a plus of five GoldDeep pixels with an Ivory centre.
inline void Rivet(PixelObjectPainter& p, int x, int y) {
  p.Chamfer(x, y, 3, 3, 1, GoldDeep);
  p.R(x + 1, y + 1, 1, 1, Ivory);
}
/// A one-pixel-high line.
inline void Line(PixelObjectPainter& p, int x, int y, int w, uint32_t c) { p.R(x, y, w, 1, c); }
/// One pixel.
inline void Dot(PixelObjectPainter& p, int x, int y, uint32_t c) { p.R(x, y, 1, 1, c); }
/// Integer division that rounds toward minus infinity (the drawings' floor brackets).
inline int FloorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

void SteelSword(PixelObjectPainter& p);
void Spear(PixelObjectPainter& p);
void Machete(PixelObjectPainter& p);
void CircularSaw(PixelObjectPainter& p);
void FlameStaff(PixelObjectPainter& p);
void FrostStaff(PixelObjectPainter& p);
void BaseballBat(PixelObjectPainter& p);
void HeavyHammer(PixelObjectPainter& p);
void Axe(PixelObjectPainter& p);
void ShortBaton(PixelObjectPainter& p);
void HammerAxe(PixelObjectPainter& p);
void WoodenClub(PixelObjectPainter& p);
void TennisRacket(PixelObjectPainter& p);
void MetalRod(PixelObjectPainter& p);
void BrickWall(PixelObjectPainter& p);
void Apple(PixelObjectPainter& p);
void BuildingBeam(PixelObjectPainter& p);
void TeaBox(PixelObjectPainter& p);
void WoodenBarrel(PixelObjectPainter& p);
void Brick(PixelObjectPainter& p);
void WoodenTable(PixelObjectPainter& p);
void Pumpkin(PixelObjectPainter& p);
void Corn(PixelObjectPainter& p);
void Gift(PixelObjectPainter& p);
void WoodenPlank(PixelObjectPainter& p);
void WoodenChair(PixelObjectPainter& p);
void FutureCloningMachine(PixelObjectPainter& p);
void WeaponVendingMachine(PixelObjectPainter& p);

}  // namespace handheld
