/*
 * Checks a link's form, then passes it to the installed opener or, without one, to SDL. The opener
 * is shared by all callers and is read and replaced under one mutex.
 */
#include "engine/services/Links.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {
// Function-local statics are built on first use, so the opener can be set even during static
// initialisation.
std::mutex& OpenerMutex() {
  static std::mutex m;
  return m;
}
std::function<bool(const std::string&)>& Opener() {
  static std::function<bool(const std::string&)> f;
  return f;
}

// A scheme ("name:") and no control characters or spaces.
bool WellFormed(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  for (size_t i = 0; i < colon; ++i) {
    char c = url[i];
    // The scheme must start with a letter: "a1:" passes, "1a:" does not.
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' ||
                                                                          c == '-' || c == '.'));
    if (!ok) return false;
  }
  // Read as unsigned, since UTF-8 bytes from 0x80 up could be negative as plain char and fail the
  // test against the space.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}
}  // namespace

bool Links::Open(const std::string& url) {
  if (!WellFormed(url)) return false;
  std::function<bool(const std::string&)> opener;
  {
    // Copied under the lock but called after its release, so an opener may itself call SetOpener
    // without deadlock.
    std::lock_guard<std::mutex> lock(OpenerMutex());
    opener = Opener();
  }
  if (opener) return opener(url);
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  return SDL_OpenURL(url.c_str()) == 0;
}

void Links::SetOpener(std::function<bool(const std::string&)> opener) {
  std::lock_guard<std::mutex> lock(OpenerMutex());
  Opener() = std::move(opener);
}

}  // namespace engine
