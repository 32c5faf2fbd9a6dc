#pragma once
// The document activity's answer: one message of three lines, ticket, status and payload.
#include <string>
#include <string_view>

namespace engine {

/// An answer of the document picker: status "ok" (payload = the file's path),
/// "cancel" (payload empty) or "error" (payload = a message for the player).
struct DocumentAnswer {
  std::string ticket;
  std::string status;
  std::string payload;

  /// "ticket\nstatus\npayload".
  std::string Message() const { return ticket + "\n" + status + "\n" + payload; }
  /// Splits at the first two line feeds (the payload keeps any further ones);
  /// false unless there are three parts.
  static bool Parse(std::string_view message, DocumentAnswer& out);
};

}  // namespace engine
