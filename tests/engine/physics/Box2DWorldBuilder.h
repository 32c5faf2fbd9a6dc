#pragma once
// A bare Box2D world for the tests that compare our takeovers of Box2D's calls with its own: bodies
// and fixtures numbered in their user data as they are made, so two worlds built alike name them alike.
#include <box2d/box2d.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "BoxHeap.h"

namespace physics_test {

/// Each float's bits in hex, for comparing two worlds to the bit.
inline std::string Bits(std::initializer_list<float> fs) {
  std::string s;
  char buf[12];
  for (float f : fs) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    std::snprintf(buf, sizeof buf, "%08x ", u);
    s += buf;
  }
  return s;
}

struct Box2DWorldBuilder {
  b2World world{b2Vec2(0, -9.81f)};
  BoxHeap heap{world};
  std::vector<b2Body*> bodies;

  b2Fixture* Add(b2Body* body, const b2Shape& shape, bool sensor = false) { return heap.Add(body, shape, sensor); }
  b2Body* Body(b2BodyType type, b2Vec2 at, float angle) {
    bodies.push_back(heap.Body(type, at, angle, bodies.size() + 1));
    return bodies.back();
  }
};

}  // namespace physics_test
