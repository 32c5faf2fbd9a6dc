/*
 * Builds the sword from stacked rectangles and chamfered plates, each stroke covering what lies
 * beneath, so order matters both within a method and in Paint. Blade comes first and its rear end
 * runs under the collar of Emitter. Controls sit on the Handle plate, and Emitter comes last to
 * close the seam between hilt and light.
 */
#include "art/handheld/VeduvezZephrionArt.h"

void VeduvezZephrionArt::Blade(PixelObjectPainter& p) {
  // Each plate is one column shorter at both ends. The Cyan one fills rows 14 to 24 and ends at
  // column 161, the same limits as BladeRect, so Aura and Blue show as a halo outside that
  // rectangle.
  p.Chamfer(48, 10, 116, 19, 7, Aura);
  p.Chamfer(49, 12, 114, 15, 6, Blue);
  p.Chamfer(50, 14, 112, 11, 4, Cyan);
  p.Chamfer(51, 16, 110, 7, 3, Ice);
  p.Chamfer(52, 17, 108, 5, 2, Core);
  p.R(62, 25, 18, 1, Cyan);
  p.R(91, 25, 29, 1, Cyan);
  p.R(129, 24, 20, 1, Ice);
  p.R(71, 13, 24, 1, Cyan);
  p.R(112, 13, 25, 1, Cyan);
  p.R(55, 15, 5, 1, Ice);
  p.R(56, 23, 7, 1, Ice);
}

void VeduvezZephrionArt::Handle(PixelObjectPainter& p) {
  p.Chamfer(6, 11, 35, 17, 3, Ink);
  p.Chamfer(7, 12, 33, 15, 2, SteelShade);
  p.R(9, 16, 29, 8, Steel);
  p.R(10, 24, 27, 2, SteelMid);
  p.R(13, 26, 23, 1, SteelLight);
  p.R(25, 26, 9, 1, SteelPale);
  p.R(9, 13, 28, 2, SteelDeep);
  p.Chamfer(12, 14, 19, 10, 1, Ink);
  p.R(13, 15, 17, 8, TealDeep);
  p.R(14, 18, 15, 4, TealShade);
  p.R(15, 22, 13, 1, Teal);
  // The ink bars cut the teal grip into segments, so they must follow the teal fills.
  for (int x : {15, 19, 23, 27}) {
    p.R(x, 15, 2, 8, Ink);
    p.R(x + 1, 18, 1, 4, SteelShade);
    p.R(x + 1, 22, 1, 1, SteelLight);
  }
  p.Chamfer(4, 10, 7, 19, 2, Ink);
  p.R(5, 13, 4, 13, SteelDeep);
  p.R(7, 15, 3, 9, Steel);
  p.R(7, 25, 3, 2, SteelLight);
  p.R(6, 17, 1, 5, Ink);
  p.R(7, 27, 2, 1, SteelPale);
  p.R(10, 13, 2, 13, BrassDeep);
  p.R(11, 18, 1, 7, Brass);
  p.R(11, 25, 1, 1, BrassLight);
  p.R(32, 13, 3, 13, Ink);
  p.R(33, 15, 1, 9, SteelMid);
  p.R(33, 24, 1, 2, SteelPale);
}

void VeduvezZephrionArt::Controls(PixelObjectPainter& p) {
  p.Chamfer(34, 26, 9, 5, 1, Ink);
  p.R(35, 27, 7, 3, SteelShade);
  p.R(36, 29, 5, 1, SteelLight);
  p.R(37, 27, 3, 2, CoralDeep);
  p.R(38, 28, 2, 1, Coral);
  p.Chamfer(35, 16, 6, 8, 1, SteelDeep);
  p.R(36, 21, 3, 2, Cyan);
  p.R(37, 22, 2, 1, Core);
  p.R(36, 17, 3, 2, TealShade);
  p.R(37, 18, 2, 1, Teal);
}

void VeduvezZephrionArt::Emitter(PixelObjectPainter& p) {
  p.Chamfer(41, 9, 9, 21, 2, Ink);
  p.R(42, 12, 6, 15, SteelShade);
  p.R(43, 17, 5, 9, SteelMid);
  p.R(43, 27, 5, 2, SteelLight);
  p.R(44, 28, 3, 1, Sun);
  p.R(43, 11, 5, 3, SteelDeep);
  p.R(44, 16, 2, 7, Ink);
  p.R(45, 18, 1, 3, Blue);
  // Rows 6 to 33 of this collar give HandleRect its height; resize them together.
  p.Chamfer(47, 6, 6, 28, 1, Ink);
  p.R(48, 8, 3, 24, SteelShade);
  p.R(49, 24, 3, 8, SteelMid);
  p.R(49, 31, 3, 2, SteelPale);
  p.R(49, 7, 3, 2, SteelDeep);
  p.R(51, 11, 2, 18, Aura);
  // This row span and the Core one below repeat those of the blade, so the light runs unbroken out
  // of the emitter.
  p.R(51, 14, 2, 11, Cyan);
  p.R(51, 17, 3, 5, Core);
  p.R(50, 26, 1, 3, Ice);
  p.R(50, 10, 1, 3, Blue);
}

std::vector<Pixel> VeduvezZephrionArt::Paint() {
  PixelObjectPainter p(Width, Height);
  Blade(p);
  Handle(p);
  Controls(p);
  Emitter(p);
  return p.Take();
}
