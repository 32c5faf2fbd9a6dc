/*
 * Fills an AppOptions from argv in one pass from left to right, and holds the help text. A switch
 * that takes a value consumes the next argument whatever it looks like, and a repeated switch
 * overwrites its earlier value. Parsing ends at the first bad switch with a message in error;
 * fields set before it keep their new values.
 */
#include "engine/platform/Options.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {
// Leaves out untouched on failure. The empty check is needed because strtol reads an empty string
// as 0 with nothing left over. A number too big for long comes back as its limit and fails the
// range test.
bool ToInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < 0 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

const char* OptionsHelpText() {
  return "Usage: varrowick [switches]\n"
         "  --headless          draw into memory, open no window (fixed 1/60 s frames, fixed seed)\n"
         "  --size WxH          window or picture size (default 1280x720)\n"
         "  --scene NAME        start at this screen instead of the main menu\n"
         "  --frames N          quit after N frames\n"
         "  --screenshot FILE   write the last frame as PNG\n"
         "  --input FILE        replay a timed input script (see README)\n"
         "  --help              this text\n";
}

bool ParseOptions(int argc, char** argv, AppOptions& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // Moves i onto the value, so the loop does not read it as a switch next.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad switch further along still fails.
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--size") {
      if (!value(v)) return false;
      // 1280x720 splits into 1280 and 720; 10x20x30 splits at the first x and fails, since ToInt
      // rejects 20x30.
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 16384 || h > 16384) {
        error = "--size wants WxH with W and H whole numbers from 16 to 16384, for example 1280x720";
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      if (!ToInt(v, o.frames)) {
        error = "--frames wants a whole number of 0 or more (at most 1000000000)";
        return false;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else {
      error = "unknown switch " + std::string(a);
      return false;
    }
  }
  return true;
}

}  // namespace engine
