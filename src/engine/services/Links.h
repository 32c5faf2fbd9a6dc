#pragma once
// Opening a link (a web address or an app's deep link) through the desktop.
#include <functional>
#include <string>

namespace engine {

/// Hands links to the desktop (SDL_OpenURL, which starts the desktop's opener
/// without a shell). Headless runs and tests open nothing and report failure.
class Links {
 public:
  /// False when the link is empty or malformed, there is no desktop, or the desktop refused it.
  static bool Open(const std::string& url);
  /// Replaces the opener (tests); nullptr restores the desktop.
  static void SetOpener(std::function<bool(const std::string&)> opener);
};

}  // namespace engine
