#pragma once
// Builds the heaps the broad-phase tests step side by side: fixtures numbered in the order they
// are made (the same in two identical worlds), a bumpy chain ground, guns of many small boxes.
#include <box2d/box2d.h>

#include <cstdint>

namespace physics_test {

struct BoxHeap {
  b2World& world;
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
  b2Body* Body(b2BodyType type, b2Vec2 at, float angle, uintptr_t name = 0) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    def.userData.pointer = name;
    return world.CreateBody(&def);
  }
  /// A static body with a chain from x -6 to 6 (its edges are children 0..10).
  b2Body* ChainGround() {
    b2Body* ground = Body(b2_staticBody, {0, 0}, 0);
    b2Vec2 points[12];
    for (int i = 0; i < 12; ++i) points[i].Set(-6.0f + 1.1f * i, 0.15f * static_cast<float>((i * 7) % 3));
    b2ChainShape chain;
    chain.CreateChain(points, 12, {-7, 3}, {7, 3});
    Add(ground, chain);
    return ground;
  }
  /// A barrel of `barrel` small boxes in a row and a grip of `grip` more below it, each turned a little.
  b2Body* Gun(b2Vec2 at, float angle, int barrel, int grip) {
    b2Body* gun = Body(b2_dynamicBody, at, angle);
    for (int k = 0; k < barrel + grip; ++k) {
      b2PolygonShape box;
      const b2Vec2 place = k < barrel ? b2Vec2(-0.05f * static_cast<float>(barrel) + 0.1f * static_cast<float>(k), 0)
                                      : b2Vec2(-0.15f + 0.1f * static_cast<float>(k % 4), -0.08f * static_cast<float>((k - barrel) / 4 + 1));
      box.SetAsBox(0.05f + 0.01f * static_cast<float>(k % 3), 0.03f + 0.01f * static_cast<float>(k % 2), place,
                   0.1f * static_cast<float>(k % 5));
      Add(gun, box);
    }
    return gun;
  }
};

}  // namespace physics_test
