/*
 * Splits an answer message into its three parts; both line feeds are found before anything is
 * assigned, so a failed parse leaves the output untouched.
 */
#include "engine/services/DocumentAnswer.h"

namespace engine {

bool DocumentAnswer::Parse(std::string_view message, DocumentAnswer& out) {
  size_t a = message.find('\n');
  if (a == std::string_view::npos) return false;
  size_t b = message.find('\n', a + 1);
  if (b == std::string_view::npos) return false;
  out.ticket = std::string(message.substr(0, a));
  out.status = std::string(message.substr(a + 1, b - a - 1));
  out.payload = std::string(message.substr(b + 1));
  return true;
}

}  // namespace engine
