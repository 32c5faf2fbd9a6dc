#pragma once
// A bare Box2D world for the tests that compare our takeovers of Box2D's calls with its own: bodies
// and fixtures numbered in their user data as they are made, so two worlds built alike name them alike.
#include <box2d/box2d.h>

#include <vector>

namespace physics_test {

struct Box2DWorldBuilder {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  uintptr_t nextFixture = 1;

  b2Fixture* Add(b2Body* body, const b2Shape& shape, bool sensor = false) {
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0.4f;
    fd.isSensor = sensor;
    fd.userData.pointer = nextFixture++;
    return body->CreateFixture(&fd);
  }
  b2Body* Body(b2BodyType type, b2Vec2 at, float angle) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    def.userData.pointer = bodies.size() + 1;
    bodies.push_back(world.CreateBody(&def));
    return bodies.back();
  }
};

}  // namespace physics_test
