#pragma once
// A jumble of boxes, circles and concave outlines for the query tests, with moving pieces
// (their boxes in the tree are fattened and lag their shapes) and a row of abutting boxes
// (a ray down a seam meets two at one distance, so the order of ties shows).
#include <vector>

#include "PhysicsFixture.h"
#include "engine/physics/PolygonCollider.h"

namespace physics_test {

struct QueryJumble : PhysicsFixture {
  std::vector<Collider*> all;

  void BuildJumble() {
    for (int i = 0; i < 6; ++i) {
      all.push_back(StaticBox({-6.0f + 2.5f * i, 0.4f * (i % 3)}, {1.5f, 2.2f}));
      all.push_back(Circle({-5.0f + 2.5f * i, 2.5f}, 0.8f));
    }
    for (int i = 0; i < 3; ++i) {  // an L and a U: several convex pieces each
      SceneObject* o = SceneObject::Create("outline");
      o->SetPosition(Vec2{-4.0f + 4.0f * i, -3});
      auto* poly = o->AddComponent<PolygonCollider>();
      poly->SetPoints(i % 2 ? std::vector<Vec2>{{-1, -1}, {1, -1}, {1, 1}, {0.5f, 1}, {0.5f, -0.4f}, {-0.5f, -0.4f},
                                                {-0.5f, 1}, {-1, 1}}
                            : std::vector<Vec2>{{-1, -1}, {1.2f, -1}, {1.2f, -0.3f}, {-0.2f, -0.3f}, {-0.2f, 1}, {-1, 1}});
      all.push_back(poly);
    }
    // Overlapping pairs, so a start may lie in several at once.
    all.push_back(StaticBox({0.3f, 0.2f}, {1.0f, 1.0f}));
    all.push_back(Circle({-1.1f, 0.0f}, 0.9f));
  }

  void AddMovingPiecesAndRow() {
    for (int i = 0; i < 8; ++i) {
      BoxCollider* b = DynamicBox({-7.0f + 2.0f * i, 4.0f}, {0.3f + 0.1f * (i % 3), 0.2f});
      b->Owner().SetRotation(17.0f * i);
      all.push_back(b);
      all.push_back(Circle({-6.0f + 2.0f * i, 3.2f}, 0.15f, true));
    }
    for (int i = 0; i < 4; ++i) all.push_back(StaticBox({-2.5f + 1.0f * i, -4.5f}, {1.0f, 1.0f}));
  }
};

}  // namespace physics_test
