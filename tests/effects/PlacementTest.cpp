// Effect placement against the scene object's own Position and SetPosition, to
// the bit: under a root parent at rest, turned, scaled, moved between calls or
// replaced by another root, under a parent that has its own parent while any
// object above it moves, turns or is hung elsewhere, under a chain deeper than
// the placement keeps, and for an object with no parent; a move by a step as the
// read and the write give it; bad positions are refused as SetPosition refuses
// them.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "EffectsFixture.h"
#include "effects/VeduvezPlacement.h"

using effects_test::EffectsFixture;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

bool Same(Vec3 a, Vec3 b) {
  return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
         std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
         std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

}  // namespace

namespace {

// The table below, its moves made plainly or each step's inside a hold (the chain changes between holds).
void PlaceThroughEveryChange(bool held) {
  SceneObject* holder = SceneObject::Create("holder");
  SceneObject* other = SceneObject::Create("other holder");
  SceneObject* nested = SceneObject::Create("nested holder", holder);
  SceneObject* placed = SceneObject::Create("placed", holder);
  SceneObject* plain = SceneObject::Create("plain", holder);
  // A chain of twelve, deeper than the placement keeps.
  std::vector<SceneObject*> deep{SceneObject::Create("deep 0")};
  for (int i = 1; i < 12; ++i) {
    deep.push_back(SceneObject::Create("deep", deep.back()));
    deep.back()->SetLocalPosition(Vec3(0.125f * float(i), -0.5f, 0.01f));
    deep.back()->SetLocalRotation(7.5f * float(i));
  }
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"under a root at rest", [] {}},
      {"the root moved", [&] { holder->SetPosition(Vec3(3.25f, -1.5f, 0.75f)); }},
      {"the root turned", [&] { holder->SetRotation(33); }},
      {"the root scaled and mirrored", [&] { holder->SetLocalScale({-1.5f, 0.8f}); }},
      {"under another root", [&] {
         other->SetPosition(Vec3(-7, 2, -0.25f));
         other->SetRotation(-120);
         placed->SetParent(other);
         plain->SetParent(other);
       }},
      {"under a parent with its own parent", [&] {
         nested->SetLocalPosition(Vec3(0.5f, 0.25f, 0.1f));
         placed->SetParent(nested);
         plain->SetParent(nested);
       }},
      {"the parent's parent moved", [&] { holder->SetPosition(Vec3(-2.5f, 4.125f, 0.5f)); }},
      {"the parent's parent turned and scaled", [&] {
         holder->SetRotation(-71);
         holder->SetLocalScale({0.75f, -1.25f});
       }},
      {"the parent hung under another root", [&] { nested->SetParent(other, false); }},
      {"the parent's parent hung under a new root", [&] { other->SetParent(holder, false); }},
      {"the top of the chain moved", [&] { holder->SetPosition(Vec3(9.5f, -3.75f, 0.25f)); }},
      {"under a chain deeper than kept", [&] {
         placed->SetParent(deep.back());
         plain->SetParent(deep.back());
       }},
      {"the deep chain's top turned", [&] { deep.front()->SetRotation(14); }},
      {"the deep chain cut short", [&] {
         deep[6]->SetParent(nullptr, false);
       }},
      {"the cut chain's top moved", [&] { deep[6]->SetPosition(Vec3(1.75f, 0.5f, 0)); }},
      {"with no parent", [&] {
         placed->SetParent(nullptr);
         plain->SetParent(nullptr);
       }},
      {"back under the first root, moved again", [&] {
         placed->SetParent(holder);
         plain->SetParent(holder);
         holder->SetPosition(Vec3(0.1f, 0.2f, 0));
       }},
  };
  const std::vector<Vec3> points = {{0, 0, 0},          {-0.0f, -0.0f, 0},  {1.5f, -2.25f, 0},
                                    {1e-7f, 42.5f, -0.0005f}, {-123.456f, 7.89f, 0.3f}};
  VeduvezPlacement placement;
  for (const Step& step : steps) {
    step.change();
    std::optional<VeduvezPlacement::Held> hold;
    if (held) hold.emplace(placement);
    for (const Vec3& p : points) {
      SCOPED_TRACE(::testing::Message() << step.name << " at " << p.x << ", " << p.y << ", " << p.z);
      // A move by a step (first, so the first one after a change meets the changed chain): the
      // read and the write with one look at the chain.
      const Vec2 step{0.375f - p.y, p.x * 0.5f - 1e-3f};
      placement.Translate(*placed, step);
      plain->SetPosition(Vec3(plain->Position().xy() + step, 0));
      EXPECT_TRUE(Same(placed->LocalPosition(), plain->LocalPosition()));
      placement.SetPosition(*placed, p);
      plain->SetPosition(p);
      EXPECT_TRUE(Same(placed->LocalPosition(), plain->LocalPosition()));
      EXPECT_TRUE(Same(placement.Position(*placed), plain->Position()));
      EXPECT_TRUE(Same(placement.Position(*plain), plain->Position()));
    }
  }
  // Bad positions leave the object where it was.
  placement.SetPosition(*placed, Vec3(1, 1, 0));
  const Vec3 before = placed->LocalPosition();
  placement.SetPosition(*placed, Vec3(NAN, 0, 0));
  placement.SetPosition(*placed, Vec3(0, INFINITY, 0));
  placement.Translate(*placed, Vec2(NAN, 0));
  placement.Translate(*placed, Vec2(0, -INFINITY));
  EXPECT_TRUE(Same(placed->LocalPosition(), before));
}

}  // namespace

TEST_F(EffectsFixture, PlacementMovesObjectsExactlyAsTheirOwnSetPosition) {
  {
    SCOPED_TRACE("plainly");
    PlaceThroughEveryChange(false);
  }
  {
    SCOPED_TRACE("each step held");
    PlaceThroughEveryChange(true);
  }
}

TEST_F(EffectsFixture, AHeldPlacementTakesEachParentsOwnFrameInTurn) {
  // Objects under two parents (one of them nested, one past the kept depth) moved in turn in one
  // hold: each move uses its own parent's frame, never the one met just before.
  SceneObject* left = SceneObject::Create("left");
  left->SetPosition(Vec3(-4.5f, 1.25f, 0.5f));
  left->SetRotation(25);
  SceneObject* right = SceneObject::Create("right", SceneObject::Create("right's root"));
  right->Parent()->SetPosition(Vec3(6, -2, -0.25f));
  right->SetLocalRotation(-140);
  right->SetLocalScale({1.5f, -0.5f});
  SceneObject* deep = SceneObject::Create("deep 0");
  for (int i = 1; i < 10; ++i) deep = SceneObject::Create("deep", deep);
  deep->SetLocalPosition(Vec3(0.5f, 0.25f, 0));
  struct Pair {
    SceneObject* placed;
    SceneObject* plain;
  };
  const Pair pairs[] = {{SceneObject::Create("l", left), SceneObject::Create("l plain", left)},
                        {SceneObject::Create("r", right), SceneObject::Create("r plain", right)},
                        {SceneObject::Create("d", deep), SceneObject::Create("d plain", deep)}};
  VeduvezPlacement placement;
  for (int round = 0; round < 2; ++round) {
    const VeduvezPlacement::Held hold(placement);
    for (int k = 0; k < 9; ++k) {
      const Pair& pair = pairs[(k * 2 + round) % 3];
      SCOPED_TRACE(::testing::Message() << "round " << round << ", move " << k);
      const Vec3 p(0.75f * float(k) - 3, 1.5f - 0.25f * float(k), 0);
      placement.SetPosition(*pair.placed, p);
      pair.plain->SetPosition(p);
      EXPECT_TRUE(Same(pair.placed->LocalPosition(), pair.plain->LocalPosition()));
      const Vec2 step{0.125f * float(k), -0.5f};
      placement.Translate(*pair.placed, step);
      pair.plain->SetPosition(Vec3(pair.plain->Position().xy() + step, 0));
      EXPECT_TRUE(Same(pair.placed->LocalPosition(), pair.plain->LocalPosition()));
      EXPECT_TRUE(Same(placement.Position(*pair.placed), pair.plain->Position()));
    }
  }
}
