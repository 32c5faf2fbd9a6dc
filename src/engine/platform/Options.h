#pragma once
// The command-line switches of the game binary.
#include <string>

namespace engine {

struct AppOptions {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::string scene;       ///< screen to start at; empty = the first registered
  int frames = -1;         ///< stop after this many frames; -1 = run until quit
  std::string screenshot;  ///< PNG of the last frame
  std::string inputFile;   ///< timed input script
  bool help = false;
};

/// Parses argv; false with a message for a bad switch.
bool ParseOptions(int argc, char** argv, AppOptions& out, std::string& error);
const char* OptionsHelpText();

}  // namespace engine
