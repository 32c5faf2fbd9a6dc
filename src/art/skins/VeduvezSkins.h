#pragma once
// Character skins: the layouts and painters of the built-in fighter rosters,
// their capes, mantles and backdrops, and the portraits the catalog shows.
// The catalog decides (through the content-pack rules) which roster an id
// belongs to; this header answers everything else by roster and id.
#include <optional>
#include <string>
#include <vector>

#include "art/skins/VeduvezSkinLayout.h"

class VeduvezSkins {
 public:
  enum class Roster { Ninja, Quorreth, PirateCrew, Yarrowen, Kelmorrow, Slayer, Hunter, Wistral, Kalverin, Orrenfell,
                      Warlord, Tennarow };
  /// A built roster's fighter ids in catalog order; empty for a roster not painted yet.
  static const std::vector<std::string>& Ids(Roster roster);
  /// The fighter's layout (the roster's own error or fallback for an id it does not know).
  static const VeduvezSkinLayout::LayoutPtr& Layout(Roster roster, const std::string& id);
  /// The catalog picture: the layout portrait, over the cape or backdrop where the fighter has one.
  static std::vector<Pixel> Portrait(Roster roster, const std::string& id);
  /// The cape, mantle or backdrop behind the body: pixels and the artwork rect on the sheet.
  struct Cape {
    std::vector<Pixel> Pixels;
    VeduvezIntRect Rect;
    bool DefaultRect = false;  ///< the cape takes the cape behaviour's default rect
  };
  static std::optional<Cape> CapeOf(Roster roster, const std::string& id);
  /// The box of a prop held on the forearm (shield, hammer), in forearm-piece pixels.
  static std::optional<VeduvezIntRect> ForearmBounds(Roster roster, const std::string& id);
  /// True while a roster still wears the default person.
  static bool Built(Roster roster) { return !Ids(roster).empty(); }
};
