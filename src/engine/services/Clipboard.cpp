/*
 * Reads and writes the clipboard through SDL while its video subsystem runs, and otherwise a
 * mutex-guarded string. The choice is made on each call, so text buffered before video starts is
 * not carried over to SDL.
 */
#include "engine/services/Clipboard.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {
std::mutex& BufferMutex() {
  static std::mutex m;
  return m;
}
std::string& Buffer() {
  static std::string b;
  return b;
}
}  // namespace

bool Clipboard::SetText(const std::string& utf8) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_SetClipboardText(utf8.c_str()) == 0;
  std::lock_guard<std::mutex> lock(BufferMutex());
  Buffer() = utf8;
  return true;
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    SDL_free(t);
    return s;
  }
  std::lock_guard<std::mutex> lock(BufferMutex());
  return Buffer();
}

}  // namespace engine
