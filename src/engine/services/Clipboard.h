#pragma once
// The system copy buffer.
#include <string>

namespace engine {

/// The system clipboard through SDL. Without a video subsystem (headless runs,
/// tests) it is a buffer inside the process, so copying still works there.
class Clipboard {
 public:
  /// False when the system refused the text.
  static bool SetText(const std::string& utf8);
  static std::string GetText();
};

}  // namespace engine
