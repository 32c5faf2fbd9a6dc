#pragma once
// The shared CJK interface font of every screen: the packaged font, else the
// first installed operating-system font of a preferred list, else the
// platform's built-in font.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Font;
}

/// Font choice; no state of its own.
class MenuFont {
 public:
  static constexpr const char* PackagedResource = "Fonts/NotoSansSC-Regular";
  /// Preferred operating-system fonts, in order.
  static const std::array<const char*, 6>& PreferredNames();

  /// The font to use; the caller hands it back through Release.
  static std::shared_ptr<engine::Font> Create();
  /// Empties the handle; only a font made from an operating-system font is destroyed by it,
  /// the packaged and built-in fonts are shared and stay.
  static void Release(std::shared_ptr<engine::Font>& font);
  /// The first preferred name that one of the installed names equals, ignoring ASCII case.
  static std::optional<std::string> PickInstalled(const std::vector<std::string>& installed);
};
