// The battle swing's hit test: a blade swept over one step against a piece's boxes and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "war/VeduvezBattleMeleeContact.h"

namespace {

using engine::Vec2;
using Melee = VeduvezBattleMelee;
using MC = VeduvezBattleMeleeContact;

struct BattleMeleeContact : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};

  /// A kinematic piece at `at`, turned `angle`, with one box of `size` (or none).
  VeduvezPart* Piece(Vec2 at, float angle = 0, Vec2 size = {1, 1}, Vec2 scale = {1, 1}) {
    auto* obj = engine::SceneObject::Create("piece");
    obj->SetPositionAndRotation(at, angle);
    obj->SetLocalScale(scale);
    auto* rb = obj->AddComponent<engine::RigidBody>();
    rb->SetType(engine::BodyType::Kinematic);
    rb->SetPositionAndRotation(at, angle);
    auto* part = obj->AddComponent<VeduvezPart>();
    part->RigidBody = engine::Ref<engine::RigidBody>(rb);
    if (size.x > 0) {
      auto* box = obj->AddComponent<engine::BoxCollider>();
      box->SetSize(size);
      part->Collider = engine::Ref<engine::Collider>(box);
    }
    return part;
  }
  static Melee::Blade Blade(Vec2 heel, Vec2 tip, float radius = 0) { return {heel, tip, radius}; }
};

struct SweepCase {
  std::string name;
  Melee::Blade from, to;
  bool hits;
  float time;
  Vec2 point;
};

TEST_F(BattleMeleeContact, FindsTheEarliestContactWithABox) {
  VeduvezPart* piece = Piece({0, 0});
  const SweepCase cases[] = {
      {"touching at the start", Blade({-0.2f, 0.1f}, {0.2f, 0.1f}), Blade({3, 0}, {3, 1}), true, 0, {-0.2f, 0.1f}},
      // Rising from below, only the final blade crosses the box; neither end's path comes near.
      {"reached at the end", Blade({-3, -3}, {3, -3}), Blade({-3, 0}, {3, 0}), true, 1, {-0.5f, 0}},
      // A long blade passes clean over a small box: no edge touches it, the swept area holds it.
      {"inside the swept area", Blade({-5, -5}, {-5, 5}), Blade({5, -5}, {5, 5}), true, 0.5f, {0, 0}},
      // The heel's path enters the grown box (0.6 from the centre) at x = -0.6.
      {"entry along a path", Blade({-2, 0}, {-2, -1}), Blade({2, 0}, {2, -1}), true, 1.4f / 4, {-0.5f, 0}},
      {"within the padding", Blade({-1, 0.59f}, {1, 0.59f}), Blade({-1, 0.59f}, {1, 0.59f}), true, 0, {-0.5f, 0.5f}},
      {"just beyond it", Blade({-1, 0.61f}, {1, 0.61f}), Blade({-1, 0.61f}, {1, 0.61f}), false, 0, {}},
      // The radius widens the tolerance: 0.1 + 0.2 beyond the box.
      {"a thick blade", Blade({-1, 0.79f}, {1, 0.79f}, 0.2f), Blade({-1, 0.79f}, {1, 0.79f}, 0.2f), true, 0, {-0.5f, 0.5f}},
      {"a miss", Blade({-3, 2}, {-2, 2}), Blade({2, 2}, {3, 2}), false, 0, {}},
  };
  for (const SweepCase& c : cases) {
    Vec2 point;
    float time = -1;
    const bool hit = MC::Contact(*piece, Melee::Sweep(c.from, c.to), point, time);
    EXPECT_EQ(hit, c.hits) << c.name;
    if (!hit || !c.hits) continue;
    EXPECT_NEAR(time, c.time, 1e-4f) << c.name;
    EXPECT_NEAR(point.x, c.point.x, 1e-4f) << c.name;
    EXPECT_NEAR(point.y, c.point.y, 1e-4f) << c.name;
    // The contact point always lies on the piece.
    EXPECT_LE(std::fabs(point.x), 0.5f + 1e-5f) << c.name;
    EXPECT_LE(std::fabs(point.y), 0.5f + 1e-5f) << c.name;
  }
}

TEST_F(BattleMeleeContact, ABladeThatDoesNotMoveIsTestedAsItself) {
  VeduvezPart* piece = Piece({0, 0});
  const Melee::Blade still = Blade({0.3f, -2}, {0.3f, 2});
  Vec2 point;
  float time = -1;
  ASSERT_TRUE(MC::Contact(*piece, Melee::Sweep(still, still), point, time));
  EXPECT_FLOAT_EQ(time, 0);
  EXPECT_NEAR(point.x, 0.3f, 1e-5f);
  EXPECT_NEAR(point.y, -0.5f, 1e-5f);
  // A blade shrunk to a point far away touches nothing, and nothing divides by its length.
  const Melee::Blade dot = Blade({3, 3}, {3, 3});
  EXPECT_FALSE(MC::Contact(*piece, Melee::Sweep(dot, dot), point, time));
}

TEST_F(BattleMeleeContact, TurnedAndScaledBoxesAreTestedInTheirOwnFrame) {
  // A vertical blade at x = 0.75 misses an upright unit box (0.6 with the padding) but meets the
  // corner of the same box turned 45 degrees (0.707 out).
  const Melee::Blade b = Blade({0.75f, -0.05f}, {0.75f, 0.05f});
  Vec2 point;
  float time = 0;
  EXPECT_FALSE(MC::Contact(*Piece({0, 0}), Melee::Sweep(b, b), point, time));
  ASSERT_TRUE(MC::Contact(*Piece({0, 0}, 45), Melee::Sweep(b, b), point, time));
  EXPECT_NEAR(point.x, std::sqrt(0.5f), 0.02f);
  EXPECT_NEAR(point.y, 0, 0.05f);
  // Scaled twice as wide the box reaches 1.0 in x.
  const Melee::Blade far = Blade({1.05f, -0.05f}, {1.05f, 0.05f});
  ASSERT_TRUE(MC::Contact(*Piece({0, 0}, 0, {1, 1}, {2, 1}), Melee::Sweep(far, far), point, time));
  EXPECT_NEAR(point.x, 1, 1e-4f);
}

TEST_F(BattleMeleeContact, APieceScaledToNothingIsNeverHit) {
  const Melee::Blade through = Blade({-2, 0}, {2, 0});
  for (Vec2 scale : {Vec2{0, 1}, Vec2{1, 0}, Vec2{1e-5f, 1}}) {
    Vec2 point;
    float time = 0;
    EXPECT_FALSE(MC::Contact(*Piece({0, 0}, 0, {1, 1}, scale), Melee::Sweep(through, through), point, time))
        << scale.x << " " << scale.y;
  }
}

TEST_F(BattleMeleeContact, NonFiniteSweepsHitNothing) {
  VeduvezPart* piece = Piece({0, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const Melee::Blade good = Blade({-1, 0}, {1, 0});
  for (const Melee::Blade& bad : {Blade({nan, 0}, {1, 0}), Blade({-1, 0}, {inf, 0}), Blade({-1, 0}, {1, 0}, nan)}) {
    Vec2 point{5, 5};
    float time = 0;
    EXPECT_FALSE(MC::Contact(*piece, Melee::Sweep(good, bad), point, time));
    EXPECT_FALSE(MC::Contact(*piece, Melee::Sweep(bad, good), point, time));
    EXPECT_TRUE(point.IsFinite());
  }
}

TEST_F(BattleMeleeContact, CirclesAreMetAtTheirPaddedRimAndPointedOnTheirEdge) {
  VeduvezPart* piece = Piece({1, 1}, 0, {0, 0});
  auto* circle = piece->OwnerPtr()->AddComponent<engine::CircleCollider>();
  circle->SetRadius(0.5f);
  piece->Collider = engine::Ref<engine::Collider>(circle);
  // A short blade crosses from x = -1 to 3 at y = 1 +- 0.1: it meets the 0.6 rim at x = 1 - sqrt(0.35).
  const Melee::Sweep s(Blade({-1, 0.9f}, {-1, 1.1f}), Blade({3, 0.9f}, {3, 1.1f}));
  Vec2 point;
  float time = 0;
  ASSERT_TRUE(MC::Contact(*piece, s, point, time));
  EXPECT_NEAR(time, (2 - std::sqrt(0.35f)) / 4, 1e-4f);
  EXPECT_NEAR((point - Vec2{1, 1}).Length(), 0.5f, 1e-4f);
  EXPECT_LT(point.x, 1);
  const Melee::Sweep above(Blade({-1, 1.65f}, {3, 1.65f}), Blade({-1, 1.65f}, {3, 1.65f}));
  EXPECT_FALSE(MC::Contact(*piece, above, point, time));
}

TEST_F(BattleMeleeContact, WithSeveralShapesTheEarliestWinsAndTiesKeepTheFirst) {
  VeduvezPart* piece = Piece({0, 0}, 0, {0, 0});
  auto add = [&](Vec2 offset, bool enabled = true) {
    auto* box = piece->OwnerPtr()->AddComponent<engine::BoxCollider>();
    box->SetSize({0.4f, 0.4f});
    box->SetOffset(offset);
    box->SetEnabled(enabled);
    return engine::Ref<engine::Collider>(box);
  };
  // A braced list makes the boxes in order; the second is switched off: never struck.
  piece->Shapes = {add({2, 0}), add({-2, 0}, false), add({0, 0})};
  // Sweeping right from x = -3: the disabled box would be met first, then the middle one.
  const Melee::Sweep right(Blade({-3, -0.1f}, {-3, 0.1f}), Blade({3, -0.1f}, {3, 0.1f}));
  Vec2 point;
  float time = 0;
  ASSERT_TRUE(MC::Contact(*piece, right, point, time));
  EXPECT_NEAR(point.x, -0.2f, 1e-4f);
  // A still blade across both live boxes touches both at time 0: the first listed is kept.
  const Melee::Blade across = Blade({-3, 0}, {3, 0});
  ASSERT_TRUE(MC::Contact(*piece, Melee::Sweep(across, across), point, time));
  EXPECT_FLOAT_EQ(time, 0);
  EXPECT_GT(point.x, 1.5f);
}

TEST_F(BattleMeleeContact, TrianglesContainTheOriginInEitherWinding) {
  struct Row {
    Vec2 a, b, c;
    bool inside;
  };
  const Row rows[] = {
      {{-1, -1}, {1, -1}, {0, 1}, true},   {{0, 1}, {1, -1}, {-1, -1}, true},   {{0, 0}, {1, 0}, {0, 1}, true},
      {{1, 1}, {2, 1}, {1, 2}, false},     {{-1, 0}, {0, 0}, {1, 0}, false},    {{-1, -1}, {-1, -1}, {1, 1}, false},
  };
  for (const Row& r : rows) EXPECT_EQ(MC::ContainsTriangle(r.a, r.b, r.c), r.inside) << r.a.x << "," << r.a.y;
}

}  // namespace
