#pragma once
// Font files on disk: the CJK font packaged with the game (looked up by its
// resource path) and operating-system fonts by family name, both through
// fontconfig. Callers open the returned file with SDL_ttf.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Lookups of font files; every function is safe to call from any thread.
class Fonts {
 public:
  /// Resource path of the packaged CJK user-interface font.
  static constexpr const char* kCjkResource = "Fonts/NotoSansSC-Regular";
  /// The installed font family that stands in for the packaged CJK resource.
  static constexpr const char* kCjkFamily = "WenQuanYi Micro Hei";

  /// File of a font packaged with the game, by resource path; empty when it is missing.
  static std::string ResourceFontPath(std::string_view resourcePath);
  /// Family names of the installed operating-system fonts, sorted, without repeats.
  static std::vector<std::string> InstalledFamilyNames();
  /// File of an installed family (name compared ignoring ASCII case, regular face
  /// preferred); empty when no such family is installed.
  static std::string SystemFontPath(std::string_view family);
  /// As SystemFontPath, but falls back to DefaultFontPath when the family is missing.
  static std::string SystemFontPathOrDefault(std::string_view family);
  /// The built-in default user-interface font: fontconfig's sans-serif, else a known
  /// file; empty only on a machine without any usable font.
  static std::string DefaultFontPath();
  /// Releases fontconfig (FcFini). Runs by itself at exit; later lookups start it again.
  static void Shutdown();
};

}  // namespace engine
