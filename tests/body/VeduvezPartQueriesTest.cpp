#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

using engine::Vec2;

namespace {

// The nearest point of one circle or box worked out straight from the object's transform calls.
Vec2 PlainShapePoint(const engine::Collider& shape, Vec2 p) {
  const engine::SceneObject& obj = shape.Owner();
  if (auto* circle = dynamic_cast<const engine::CircleCollider*>(&shape)) {
    const Vec2 c = obj.TransformPoint(circle->Offset());
    const Vec2 s = obj.LossyScale();
    const float r = circle->Radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    const Vec2 d = p - c;
    return d.SqrLength() > r * r ? c + d * (r / d.Length()) : p;
  }
  auto* box = dynamic_cast<const engine::BoxCollider*>(&shape);
  const Vec2 local = obj.InverseTransformPoint(p);
  const Vec2 lo = box->Offset() - box->Size() / 2, hi = box->Offset() + box->Size() / 2;
  return obj.TransformPoint({std::clamp(local.x, lo.x, hi.x), std::clamp(local.y, lo.y, hi.y)});
}

// The first shape's point, replaced by a later shape's only when strictly nearer.
Vec2 PlainClosest(const std::vector<const engine::Collider*>& shapes, Vec2 p) {
  Vec2 best = PlainShapePoint(*shapes.front(), p);
  for (const engine::Collider* s : shapes) {
    const Vec2 q = PlainShapePoint(*s, p);
    if ((q - p).SqrLength() < (best - p).SqrLength()) best = q;
  }
  return best;
}

struct Pose {
  const char* name;
  Vec2 parentAt;
  float parentTurn;
  Vec2 parentScale;
  Vec2 at;
  float turn;
  Vec2 scale;
};

const Pose kPoses[] = {
    {"plain", {0, 0}, 0, {1, 1}, {0, 0}, 0, {1, 1}},
    {"turned", {3, -1}, 0, {1, 1}, {0.4f, 0.2f}, 37, {1, 1}},
    {"parent turned", {-2, 5}, -121, {1, 1}, {0.3f, -0.7f}, 12.5f, {1, 1}},
    {"scaled", {1, 1}, 18, {1.5f, 0.75f}, {0.2f, 0.1f}, -64, {0.8f, 1.3f}},
    {"mirrored", {0.5f, 2}, 203, {-1, 1}, {-0.25f, 0.5f}, 91, {1, -2}},
    {"far away", {5000, -3000}, 44, {1, 1}, {0.1f, 0.1f}, -7, {1, 1}},
    // Nothing turned above the piece: its own map's turn serves where its scale across is one.
    {"unturned above, mirrored", {1.5f, -2}, 0, {1.25f, 0.8f}, {0.3f, 0.4f}, 148.7f, {-1, 1}},
    {"unturned above, stretched", {2, 1}, 0, {1, 1}, {0.1f, 0.1f}, 23, {1.7f, 0.9f}},
    {"turns of minus zero", {0.7f, 0.3f}, -0.0f, {1, 1}, {0.2f, -0.3f}, -0.0f, {-1, 0.6f}},
    {"past a whole turn", {-4, 2}, 0, {1, 1}, {0.1f, 0.2f}, -417.3f, {1, 1}},
};

class PartQueries : public ::testing::Test {
 protected:
  engine::Engine eng{engine::EngineConfig{}};

  // A piece whose main collider is a box with an offset, plus a further circle and a further box,
  // a box on a turned child object and one more box on the piece's own object after it (the boxes of
  // one object share its pose); the third shape is switched off when `offShape` is set.
  VeduvezPart* MakePiece(const Pose& pose, bool offShape) {
    engine::SceneObject* parent = engine::SceneObject::Create("Holder");
    parent->SetPosition(pose.parentAt);
    parent->SetRotation(pose.parentTurn);
    parent->SetLocalScale(pose.parentScale);
    engine::SceneObject* obj = engine::SceneObject::Create("Piece", parent);
    obj->SetLocalPosition(engine::Vec3(pose.at, 0));
    obj->SetLocalRotation(pose.turn);
    obj->SetLocalScale(pose.scale);
    auto* box = obj->AddComponent<engine::BoxCollider>();
    box->SetSize({0.42f, 0.9f});
    box->SetOffset({0.05f, -0.1f});
    auto* circle = obj->AddComponent<engine::CircleCollider>();
    circle->SetRadius(0.18f);
    circle->SetOffset({0, 0.6f});
    auto* blade = obj->AddComponent<engine::BoxCollider>();
    blade->SetSize({1.2f, 0.08f});
    blade->SetOffset({0.7f, 0.3f});
    if (offShape) blade->SetEnabled(false);
    engine::SceneObject* child = engine::SceneObject::Create("Guard", obj);
    child->SetLocalPosition(engine::Vec3(Vec2(-0.4f, -0.55f), 0));
    child->SetLocalRotation(31);
    auto* guard = child->AddComponent<engine::BoxCollider>();
    guard->SetSize({0.3f, 0.2f});
    guard->SetOffset({0.04f, 0.02f});
    auto* pommel = obj->AddComponent<engine::BoxCollider>();
    pommel->SetSize({0.16f, 0.16f});
    pommel->SetOffset({-0.35f, 0.75f});
    auto* part = obj->AddComponent<VeduvezPart>();
    part->Collider = engine::Ref<engine::Collider>(box);
    part->Shapes = {engine::Ref<engine::Collider>(circle), engine::Ref<engine::Collider>(blade),
                    engine::Ref<engine::Collider>(guard), engine::Ref<engine::Collider>(pommel)};
    shapes = {box, circle};
    if (!offShape) shapes.push_back(blade);
    shapes.push_back(guard);
    shapes.push_back(pommel);
    return part;
  }

  // Points around and inside the piece, in the piece's own frame, taken to the world.
  std::vector<Vec2> Probes(const VeduvezPart& part) const {
    std::vector<Vec2> points;
    for (int i = -6; i <= 6; ++i)
      for (int j = -6; j <= 6; ++j)
        points.push_back(part.OwnerPtr()->TransformPoint({0.23f * static_cast<float>(i) + 0.011f,
                                                          0.19f * static_cast<float>(j) - 0.007f}));
    points.push_back(part.OwnerPtr()->TransformPoint({0.05f, -0.1f}));  // the main box's centre
    points.push_back(part.OwnerPtr()->TransformPoint({0, 0.6f}));       // the circle's centre
    return points;
  }

  std::vector<const engine::Collider*> shapes;
};

}  // namespace

TEST_F(PartQueries, ClosestPointsAreThoseOfThePlainTransformsOverPosesAndShapes) {
  for (const Pose& pose : kPoses)
    for (bool offShape : {false, true}) {
      SCOPED_TRACE(std::string(pose.name) + (offShape ? ", blade off" : ""));
      VeduvezPart* part = MakePiece(pose, offShape);
      const std::vector<Vec2> points = Probes(*part);
      std::vector<Vec2> together(points.size());
      part->ClosestPoints(points, together);
      int inside = 0;
      for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 expected = PlainClosest(shapes, points[i]);
        const Vec2 alone = part->ClosestPoint(points[i]);
        // Bit for bit: a knife's bite and a grab's anchor follow from these points.
        EXPECT_EQ(alone.x, expected.x) << i;
        EXPECT_EQ(alone.y, expected.y) << i;
        EXPECT_EQ(together[i].x, alone.x) << i;
        EXPECT_EQ(together[i].y, alone.y) << i;
        if (alone == points[i]) ++inside;
      }
      EXPECT_GT(inside, 2) << "some probes lie inside a shape";
      EXPECT_LT(inside, static_cast<int>(points.size()) - 10) << "most lie outside";
    }
}

TEST_F(PartQueries, PieceWithoutShapesAnswersItsPositionAndShortSpansAreFilledOnly) {
  engine::SceneObject* obj = engine::SceneObject::Create("Bare");
  obj->SetPosition(Vec2{2.5f, -1.25f});
  auto* bare = obj->AddComponent<VeduvezPart>();
  EXPECT_EQ(bare->ClosestPoint({9, 9}), Vec2(2.5f, -1.25f));

  VeduvezPart* part = MakePiece(kPoses[1], false);
  const Vec2 points[3] = {{4, 4}, {-3, 0}, {3.4f, -0.8f}};
  Vec2 out[3] = {{7, 7}, {7, 7}, {7, 7}};
  part->ClosestPoints({points, 3}, {out, 2});
  EXPECT_EQ(out[0], part->ClosestPoint(points[0]));
  EXPECT_EQ(out[1], part->ClosestPoint(points[1]));
  EXPECT_EQ(out[2], Vec2(7, 7)) << "nothing written past the shorter span";
  part->ClosestPoints({points, 0}, {out, 3});
  EXPECT_EQ(out[2], Vec2(7, 7));
}

TEST_F(PartQueries, WorldBottomIsTheBoundsLowestYToTheBit) {
  // The support rays start below this: a bit off moves where every person stands.
  auto bits = [](float v) { return std::bit_cast<uint32_t>(v); };
  for (const Pose& pose : kPoses)
    for (bool offShape : {false, true}) {
      SCOPED_TRACE(std::string(pose.name) + (offShape ? ", blade off" : ""));
      VeduvezPart* part = MakePiece(pose, offShape);
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y));
      // The main shape listed again, then switched off, then gone with only the further shapes left.
      engine::Collider* main = part->Collider.Get();
      std::vector<engine::Ref<engine::Collider>> listed = *part->Shapes;
      listed.insert(listed.begin() + 1, engine::Ref<engine::Collider>(main));
      part->Shapes = std::move(listed);
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y)) << "main listed again";
      main->SetEnabled(false);
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y)) << "main off";
      part->Collider = engine::Ref<engine::Collider>();
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y)) << "no main";
      part->Shapes = std::nullopt;
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y)) << "no shapes";
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->OwnerPtr()->Position().y));
      // The main box alone, so its own turn and stretch decide the bottom.
      main->SetEnabled(true);
      part->Collider = engine::Ref<engine::Collider>(main);
      EXPECT_EQ(bits(part->WorldBottom()), bits(part->WorldBounds().Min().y)) << "main alone";
    }
}

TEST_F(PartQueries, EveryWriteOfAPiecesShapesMovesTheShapeWrites) {
  // A search that keeps which shapes the pieces have looks again only when this count moves: a write
  // that leaves it alone would let it go on with a shape the piece no longer has.
  engine::SceneObject* obj = engine::SceneObject::Create("Piece");
  auto* box = obj->AddComponent<engine::BoxCollider>();
  auto* circle = obj->AddComponent<engine::CircleCollider>();
  auto* part = obj->AddComponent<VeduvezPart>();
  auto* other = obj->AddComponent<VeduvezPart>();
  other->Collider = engine::Ref<engine::Collider>(circle);
  other->Shapes = {engine::Ref<engine::Collider>(box)};
  const engine::Ref<engine::Collider> boxRef(box), circleRef(circle);
  struct Write {
    const char* name;
    std::function<void()> write;
  };
  const Write writes[] = {
      {"main set", [&] { part->Collider = boxRef; }},
      {"main set to the same", [&] { part->Collider = boxRef; }},
      {"main set to none", [&] { part->Collider = engine::Ref<engine::Collider>(); }},
      {"main from a raw pointer", [&] { part->Collider = circle; }},
      {"main copied from another piece", [&] { part->Collider = other->Collider; }},
      {"list given", [&] { part->Shapes = {boxRef, circleRef}; }},
      {"list given empty", [&] { part->Shapes = std::vector<engine::Ref<engine::Collider>>{}; }},
      {"list taken away", [&] { part->Shapes = std::nullopt; }},
      {"list copied from another piece", [&] { part->Shapes = other->Shapes; }},
  };
  for (const Write& w : writes) {
    const uint64_t before = VeduvezPart::ShapeWrites();
    w.write();
    EXPECT_NE(VeduvezPart::ShapeWrites(), before) << w.name;
  }
  // What the writes left is what was written.
  EXPECT_EQ(part->Collider.Get(), other->Collider.Get());
  ASSERT_TRUE(part->Shapes);
  ASSERT_EQ(part->Shapes->size(), 1u);
  EXPECT_EQ((*part->Shapes)[0].Get(), box);
}
