#pragma once
// Aircraft art, the folder's front page. The aircraft follow the layered
// vehicle art contract of the ground vehicles (their Layer enumeration, sheet
// record and canvas):
//
//   VeduvezHelicopterArt        (art key 4)  the template of every aircraft, with its rotor sprites
//   VeduvezCombatHelicopterArt  (8)          the helicopter's airframe, dark livery, rocket pods
//   VeduvezGunshipArt           (9)          twin-engined gunship, dorsal cannon and autocannon
//   VeduvezHoverShipArt         (10)         induction-core hover craft with rocket pods
//   VeduvezJetFighterArt        (11)         jet fighter with rocket pods
//   VeduvezFootGliderArt        single sprite, not a layered vehicle
#include "art/ground_vehicles/VeduvezGroundVehicleArt.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "body/VeduvezCharacterLayout.h"

/// The aircraft kinds by art key, and the preview step the gunship, hover ship and jet share.
struct VeduvezAircraftArt {
  /// Blends a window's glass into a preview at the window's corner: each channel moves toward the glass
  /// by its alpha, cut toward zero, and the alpha toward opaque.
  static void BlendGlass(std::vector<Pixel>& sheet, int width, int height, const std::vector<Pixel>& glass,
                         const engine::Rect& window);

  /// Where a seated driver's pelvis centre goes: the cushion's local point plus half the pelvis height.
  static engine::Vec2 SeatPoint(engine::Vec2 cushion, const engine::Rect& visible, int pixelsPerUnit,
                                const VeduvezCharacterLayout& layout);

  /// The banded window glass of the gunship's form. With u, v the pixel centre in design units from the
  /// window's corner and b = u - Slope v: the first band, else the second, else the light or dark tint
  /// (above or below v = 13); the top band overrides all where its u range holds and v > 18.5.
  struct GlassBands {
    float Slope;
    float FirstFrom, FirstTo;
    uint32_t First;
    uint8_t FirstAlpha;
    float SecondFrom, SecondTo;
    uint32_t Second;
    uint8_t SecondAlpha;
    uint32_t Light, Dark;
    uint8_t TintAlpha;
    float TopFrom, TopTo;
    uint32_t Top;
    uint8_t TopAlpha;
  };
  static std::vector<Pixel> PaintBandedGlass(const engine::Rect& window, const std::function<bool(engine::Vec2)>& inside,
                                             const GlassBands& bands);

  /// The 64 px wheel of the hover ship and the jet: tyre with a treaded band, hub ring lit at the upper
  /// left, spokes between openings, a collar and a cap; the far wheel moved 40 % toward the ink.
  struct SmallWheel {
    uint32_t Ink, Rubber;
    int TreadBlocks;
    uint32_t HubLight, HubDark;
    int Openings;
    float OpeningShare;
    uint32_t Opening, Spoke, Collar, CapLight, CapDark;
  };
  static std::vector<Pixel> PaintSmallWheel(const SmallWheel& wheel, bool far);

  /// The preview of the gunship's form: far wheels, near wheels, the four body sheets, the glass blended
  /// into the window, then the weapon sheets.
  struct PreviewParts {
    int Width, Height, WheelSize;
    const engine::Vec2* WheelCenters;
    int WheelCount;
    engine::Vec2 FarWheelOffset;
    std::vector<Pixel> (*PaintLayer)(VeduvezArmoredCarArt::Layer);
    std::vector<Pixel> Glass;
    engine::Rect Window;
    std::vector<std::vector<Pixel>> Weapons;
  };
  static std::vector<Pixel> Preview(const PreviewParts& parts);
  /// The kind of that art key, or null for a key that is not a painted aircraft.
  static const VeduvezVehicleArtSheet* ForArtKey(int artKey);
};
