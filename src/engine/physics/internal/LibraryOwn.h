#pragma once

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

}  // namespace engine::physics_detail
