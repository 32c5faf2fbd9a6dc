#pragma once
// The armour panels of the armoured car and the heavy tank: each panel's own
// pixels, the inner frame that shows where a panel is missing, and the intact
// composite that the two painters use as their chassis layer. Painted once per
// kind from the bare chassis and shared read-only by every reader.
#include <string>
#include <vector>

#include "body/VeduvezCharacterLayout.h"
#include "common/PixelLandscape.h"

/// Armour panel catalogue of the two armoured kinds.
class VeduvezVehicleArmorArt {
 public:
  /// How a panel is painted and how easily it falls.
  enum class Detail { Plate = 0, Grille = 1, Fender = 2, Equipment = 3 };

  /// One panel of one assembly; `Rect` in sheet pixels, `Pixels` Rect.width x Rect.height.
  struct Panel {
    std::string Name;
    VeduvezIntRect Rect;
    Detail Style = Detail::Plate;
    bool Foreground = false;  ///< drawn in front of the wheels and the cabin front
    std::vector<Pixel> Pixels;
  };

  /// One kind's sheets: the inner frame, the intact composite and the panels in table order.
  struct Assembly {
    int Width = 0, Height = 0;
    std::vector<Panel> Panels;
    std::vector<Pixel> Frame;
    std::vector<Pixel> Composite;
  };

  /// The kept assembly of the heavy tank (true) or the armoured car (false), built on first request.
  static const Assembly& For(bool heavy);
  /// Builds an assembly from a bare chassis sheet of the kind.
  static Assembly Build(bool heavy, const std::vector<Pixel>& bare);
  /// Fresh panel tables (pixels empty).
  static std::vector<Panel> CarPanels();
  static std::vector<Panel> TankPanels();
};
