#pragma once
// Raw Box2D, as the library ships it. Our executables define some of Box2D's own functions again
// (the pairing, the contact update, moving shapes in the tree, the island solver, the sweep
// events, the time of impact, the mass reset); while a Box2DOwnCode lives, this thread's calls to them run the library's own code, so
// a benchmark can set a world stepped by the library alone beside one stepped by the engine.
#include <memory>

namespace engine {

class Box2DOwnCode {
 public:
  Box2DOwnCode();
  ~Box2DOwnCode();
  Box2DOwnCode(const Box2DOwnCode&) = delete;
  Box2DOwnCode& operator=(const Box2DOwnCode&) = delete;

 private:
  struct Switches;
  std::unique_ptr<Switches> switches_;
};

}  // namespace engine
