#pragma once

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace engine::physics_detail {

/// While one lives, the Box2D functions we define again for `Tag` run the library's own code on
/// this thread, so a test can step one world each way and compare. Nests.
template <class Tag>
class LibraryOwn {
 public:
  LibraryOwn() : was_(on_) { on_ = true; }
  ~LibraryOwn() { on_ = was_; }
  LibraryOwn(const LibraryOwn&) = delete;
  LibraryOwn& operator=(const LibraryOwn&) = delete;

  static bool On() { return on_; }

 private:
  static inline thread_local bool on_ = false;
  bool was_;
};

/// Box2D's own definition of the function `mangled`, the one after ours (where Box2D is a shared
/// library); a library without it is not the 2.4.1 we are tied to, so the game stops and says so.
template <class Fn>
Fn LibraryFunction(const char* mangled, const char* readable) {
  const auto fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, mangled));
  if (!fn) {
    std::fprintf(stderr, "physics: Box2D's %s not found\n", readable);
    std::abort();
  }
  return fn;
}

}  // namespace engine::physics_detail
