// The nearest-hit ray answers exactly what the full ray list and the start point's
// overlaps answer together when only the first collider a test takes matters, and a
// thin ray's one box query answers exactly what walking the tree for the start and
// for the ray answers: on a jumble of boxes, circles and concave outlines, from
// starts inside, on and outside. The blocked-ray question answers what the nearest
// hit answers, from its list of a few layers' colliders or from the tree, while
// colliders come, go, change layer, turn into triggers and leave the simulation.
#include <algorithm>
#include <array>
#include <vector>

#include "QueryJumble.h"
#include "engine/core/RandomGenerator.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using Nearest = QueryJumble;

/// Short rays every way, long ones along an axis (a drop's step, a support probe), and some that start
/// exactly on a surface.
struct MixedRay {
  Vec2 from, dir;
  float distance = 0;
};
MixedRay NextRay(RandomGenerator& rng, int q) {
  const Vec2 origin{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
  MixedRay r;
  r.from = origin;
  switch (q % 4) {
    case 0: r.dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f)), r.distance = rng.Range(0.0f, 0.3f); break;
    case 1: r.dir = Vec2{0, q % 2 ? -1.0f : 1.0f}, r.distance = rng.Range(0.0f, 9.0f); break;
    case 2: r.dir = Vec2{q % 2 ? 1.0f : -1.0f, 0}, r.distance = rng.Range(0.0f, 9.0f); break;
    default:  // down a seam of the row, from above it or from its top face
      r.dir = {0, -1}, r.distance = rng.Range(0.5f, 3.0f);
      r.from = Vec2{-2.0f + 1.0f * (q / 4 % 3), q % 8 == 3 ? -4.0f : rng.Range(-3.9f, -2.0f)};
      break;
  }
  if (q % 7 == 0) r.from = Vec2{-6.0f + 2.5f * (q % 6) - 0.75f, r.from.y};  // a box's left face
  return r;
}

/// Sets the thin-ray limit for a scope and puts it back after.
struct ThinLimit {
  float& limit = physics_detail::ThinRayLimit();
  const float kept = limit;
  ~ThinLimit() { limit = kept; }
};

TEST_F(Nearest, RaycastNearestMatchesTheListsItReplaces) {
  BuildJumble();
  Frames(1);

  RandomGenerator rng(17);
  std::array<Collider*, 64> overlaps;
  std::array<RaycastHit, 64> rays;
  int checked = 0, inside = 0, misses = 0;
  for (int q = 0; q < 3000; ++q) {
    const Vec2 origin{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
    const Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
    const float distance = rng.Range(0.0f, 14.0f);
    const uint32_t refused = rng.Range(0, 1 << 20);  // a pattern of colliders the caller will not take
    auto take = [&](const Collider& c) {
      for (size_t i = 0; i < all.size(); ++i)
        if (all[i] == &c) return (refused >> i & 1u) == 0;
      return true;
    };
    // What the weapons used to do: the last taken overlap of the start, else the first taken ray hit.
    Collider* want = nullptr;
    bool wantInside = false;
    RaycastHit wantHit;
    const int o = Physics::OverlapPoint(origin, QueryFilter::Solid(), overlaps);
    for (int i = 0; i < o; ++i)
      if (take(*overlaps[i])) want = overlaps[i];
    if (want) {
      wantInside = true;
    } else {
      const int n = Physics::Raycast(origin, dir, distance, QueryFilter::Solid(), rays);
      for (int i = 0; i < n && !want; ++i)
        if (take(*rays[i].collider)) {
          want = rays[i].collider;
          wantHit = rays[i];
        }
    }
    NearestRaycastHit got;
    const bool found = Physics::RaycastNearest(origin, dir, distance, QueryFilter::Solid(), take, got);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    ASSERT_EQ(found, want != nullptr);
    ASSERT_EQ(got.hit.collider, want);
    EXPECT_EQ(got.startsInside, wantInside);
    if (!want) {
      ++misses;
      continue;
    }
    ++checked;
    if (wantInside) {
      ++inside;
      EXPECT_EQ(got.hit.point, origin);
      EXPECT_EQ(got.hit.distance, 0.0f);
      EXPECT_EQ(got.hit.normal, -dir.Normalized());
    } else {
      EXPECT_EQ(got.hit.point, wantHit.point);
      EXPECT_EQ(got.hit.normal, wantHit.normal);
      EXPECT_EQ(got.hit.distance, wantHit.distance);
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_GT(checked - inside, 500);
  EXPECT_GT(misses, 100);
  // Bad input finds nothing.
  NearestRaycastHit none;
  auto any = [](const Collider&) { return true; };
  EXPECT_FALSE(Physics::RaycastNearest({NAN, 0}, {1, 0}, 5, QueryFilter::Solid(), any, none));
  EXPECT_FALSE(Physics::RaycastNearest({-9, 0}, {1, 0}, INFINITY, QueryFilter::Solid(), any, none));
  EXPECT_EQ(none.hit.collider, nullptr);
}

TEST_F(Nearest, ThinRaysAnswerWhatTwoWalksOfTheTreeAnswer) {
  BuildJumble();
  AddMovingPiecesAndRow();
  Frames(3);

  RandomGenerator rng(29);
  std::array<RaycastHit, 64> thin, walked;
  ThinLimit limits;
  float& limit = limits.limit;
  const float kept = limits.kept;
  int hits = 0, starts = 0, ties = 0;
  for (int q = 0; q < 4000; ++q) {
    const auto [from, dir, distance] = NextRay(rng, q);
    limit = kept;
    const int n = Physics::Raycast(from, dir, distance, QueryFilter::All(), thin);
    limit = -1;
    const int m = Physics::Raycast(from, dir, distance, QueryFilter::All(), walked);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    ASSERT_EQ(n, m);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(thin[i].collider, walked[i].collider);
      EXPECT_EQ(thin[i].point, walked[i].point);
      EXPECT_EQ(thin[i].normal, walked[i].normal);
      EXPECT_EQ(thin[i].distance, walked[i].distance);
      EXPECT_EQ(thin[i].fraction, walked[i].fraction);
      starts += thin[i].distance == 0;
      ties += i > 0 && thin[i].distance == thin[i - 1].distance;
    }
    hits += n;
  }
  EXPECT_GT(hits, 1500);
  EXPECT_GT(starts, 200);
  EXPECT_GT(ties, 200);
}


// The nearest hit of a thin ray, from its one box query, is the one the two walks find, asking the
// caller of the same colliders in the same order (which places ties), wherever the caller refuses some.
TEST_F(Nearest, ThinNearestRaysAnswerWhatTwoWalksOfTheTreeAnswer) {
  BuildJumble();
  AddMovingPiecesAndRow();
  Frames(3);

  RandomGenerator rng(31);
  ThinLimit limits;
  std::array<RaycastHit, 64> rays;
  std::vector<const Collider*> askedThin, askedWalked;
  int hits = 0, starts = 0, ties = 0, refusedFirst = 0;
  for (int q = 0; q < 4000; ++q) {
    const auto [from, dir, distance] = NextRay(rng, q);
    const uint32_t refused = q % 3 == 0 ? 0 : rng.Range(0, 1 << 30);
    auto take = [&](std::vector<const Collider*>& asked) {
      asked.clear();
      return [&, refused](const Collider& c) {
        asked.push_back(&c);
        const auto at = std::find(all.begin(), all.end(), &c) - all.begin();
        return (refused >> (at % 30) & 1u) == 0;
      };
    };
    NearestRaycastHit thin, walked;
    limits.limit = limits.kept;
    const bool found = Physics::RaycastNearest(from, dir, distance, QueryFilter::All(), take(askedThin), thin);
    limits.limit = -1;
    const bool want = Physics::RaycastNearest(from, dir, distance, QueryFilter::All(), take(askedWalked), walked);
    SCOPED_TRACE(::testing::Message() << "query " << q);
    ASSERT_EQ(found, want);
    ASSERT_EQ(askedThin, askedWalked);
    if (!want) continue;
    ASSERT_EQ(thin.hit.collider, walked.hit.collider);
    EXPECT_EQ(thin.startsInside, walked.startsInside);
    EXPECT_EQ(thin.hit.point, walked.hit.point);
    EXPECT_EQ(thin.hit.normal, walked.hit.normal);
    EXPECT_EQ(thin.hit.distance, walked.hit.distance);
    EXPECT_EQ(thin.hit.fraction, walked.hit.fraction);
    ++hits;
    starts += thin.hit.distance == 0;
    // A tie for the nearest among the colliders every ray meets, and a nearest one the caller refused.
    const int n = Physics::Raycast(from, dir, distance, QueryFilter::All(), rays);
    ties += n > 1 && rays[0].distance == rays[1].distance && rays[0].distance > 0;
    refusedFirst += n > 0 && rays[0].collider != thin.hit.collider;
  }
  EXPECT_GT(hits, 1000);
  EXPECT_GT(starts, 100);
  EXPECT_GT(ties, 20);
  EXPECT_GT(refusedFirst, 100);
}

TEST_F(Nearest, RayBlockedAnswersWhatRaycastNearestAnswers) {
  BuildJumble();
  AddMovingPiecesAndRow();
  // A crowd on a layer of its own, which the few-layer filter leaves out; the filter of every layer
  // passes too many colliders for a list and walks the tree.
  constexpr int kCrowd = 28;
  for (int i = 0; i < 70; ++i) all.push_back(Circle({-8.5f + 0.25f * i, -1.5f + 0.8f * (i % 5)}, 0.2f, i % 2 == 0, kCrowd));
  for (size_t i = 0; i < 12; ++i) all[i * 3]->Owner().SetLayer(i % 2 ? 3 : 5);
  Frames(2);
  const QueryFilter few = QueryFilter::Solid(~(1u << kCrowd)), every = QueryFilter::Solid();

  RandomGenerator rng(41);
  int blocked = 0, clear = 0, changes = 0;
  std::vector<const Collider*> askedA, askedB;
  Collider* changed = all.front();
  for (int q = 0; q < 4000; ++q) {
    // Every so often the world changes between two questions, with no step to notice it.
    if (q % 23 == 0) {
      Collider* c = all[static_cast<size_t>(rng.Range(0, static_cast<int>(all.size())))];
      changed = c;
      switch (changes++ % 5) {
        case 0: c->Owner().SetLayer(c->Owner().Layer() == kCrowd ? 0 : kCrowd); break;
        case 1: c->SetTrigger(!c->IsTrigger()); break;
        case 2:
          if (RigidBody* rb = c->AttachedRigidBody()) rb->SetSimulated(!rb->Simulated());
          break;
        case 3: c->Owner().SetActive(!c->Owner().ActiveSelf()); break;
        default:
          all.push_back(StaticBox({rng.Range(-8.0f, 8.0f), rng.Range(-5.0f, 4.0f)}, {rng.Range(0.2f, 2.0f), 0.3f},
                                  changes % 2 ? kCrowd : 0));
          break;
      }
    }
    Vec2 origin{rng.Range(-9.0f, 9.0f), rng.Range(-5.0f, 4.5f)};
    Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
    float distance = q % 11 == 0 ? 0.0f : rng.Range(0.0f, 16.0f);
    if (q % 4 == 1) {  // through the collider changed last, from a little way off
      const Vec2 at = changed->Owner().Position().xy();
      origin = at - dir * 3.0f;
      distance = 6;
    }
    const uint32_t refused = rng.Range(0, 1 << 30);
    const QueryFilter& filter = q < 3000 ? few : every;  // one list is kept at a time
    auto take = [&](std::vector<const Collider*>& asked) {
      asked.clear();
      return [&](const Collider& c) {
        asked.push_back(&c);
        const auto at = std::find(all.begin(), all.end(), &c) - all.begin();
        return (refused >> (at % 30) & 1u) == 0;
      };
    };
    NearestRaycastHit nearest;
    const bool want = Physics::RaycastNearest(origin, dir, distance, filter, take(askedA), nearest);
    const bool got = Physics::RayBlocked(origin, dir, distance, filter, take(askedB));
    SCOPED_TRACE(::testing::Message() << "query " << q);
    ASSERT_EQ(got, want);
    if (want) {
      ++blocked;
      continue;
    }
    ++clear;
    std::sort(askedA.begin(), askedA.end());
    std::sort(askedB.begin(), askedB.end());
    ASSERT_EQ(askedB, askedA);  // each collider on the line asked once, whichever way
  }
  EXPECT_GT(blocked, 800);
  EXPECT_GT(clear, 800);
  auto any = [](const Collider&) { return true; };
  EXPECT_FALSE(Physics::RayBlocked({NAN, 0}, {1, 0}, 5, few, any));
  EXPECT_FALSE(Physics::RayBlocked({-9, 0}, {1, 0}, INFINITY, few, any));
}

// A body of many colliders and pieces, off its centre, turning and moving: the blocked ray skips a
// body whose pieces all lie far from the ray and its start, so rays and starts that graze its
// outermost corners show a skip that should not be, after a collider joins the body late, after
// one leaves, and after a move with no step since.
TEST_F(Nearest, RayBlockedFindsEveryPieceOfATurnedBody) {
  constexpr int kLayer = 7;
  SceneObject* carrier = SceneObject::Create("carrier");
  carrier->SetLayer(kLayer);
  carrier->SetPosition(Vec2{0.5f, 1});
  carrier->SetRotation(40);
  auto* rb = carrier->AddComponent<RigidBody>();
  rb->SetGravityScale(0);
  std::vector<SceneObject*> parts;
  auto part = [&](Vec2 at, float degrees) {
    SceneObject* o = SceneObject::Create("part");
    o->SetLayer(kLayer);
    o->SetParent(carrier);
    o->SetLocalPosition(at);
    o->SetLocalRotation(degrees);
    parts.push_back(o);
    return o;
  };
  // A comb (a spine and teeth: several convex pieces) and a row of small boxes, far off the body's centre.
  const std::vector<Vec2> outline{{-1.2f, -0.2f}, {1.2f, -0.2f}, {1.2f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f},
                                  {0.3f, 0.1f},   {0.3f, 0.9f},  {0.0f, 0.9f}, {0.0f, 0.1f}, {-0.9f, 0.1f},
                                  {-0.9f, 0.9f},  {-1.2f, 0.9f}};
  part({1.5f, 0.5f}, 30)->AddComponent<PolygonCollider>()->SetPoints(outline);
  for (int i = 0; i < 4; ++i) part({-0.6f - 0.3f * i, -0.4f}, 10.0f * i)->AddComponent<BoxCollider>()->SetSize({0.25f, 0.12f});
  StaticBox({-6, -6}, {0.5f, 0.5f}, kLayer);  // another collider on the list, far away
  rb->SetVelocity(Vec2{0.7f, -0.4f});
  rb->SetAngularVelocity(90);
  Frames(3);
  const QueryFilter filter = QueryFilter::Solid(1u << kLayer);
  auto any = [](const Collider&) { return true; };

  RandomGenerator rng(53);
  int blocked = 0, clear = 0;
  for (int round = 0; round < 4; ++round) {
    switch (round) {
      case 1:  // a collider joins far out, wider than the body's reach was
        part({-3.0f, 1.5f}, 0)->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f});
        break;
      case 2:  // one leaves, and the body moves and turns with no step since
        parts[1]->GetComponent<BoxCollider>()->SetEnabled(false);
        carrier->SetPosition(Vec2{-2, 3});
        carrier->SetRotation(-115);
        world.SyncTransforms();
        break;
      case 3:
        Frames(2);
        break;
      default: break;
    }
    std::vector<Vec2> corners;
    for (SceneObject* o : parts) {
      const Affine2 toWorld = o->LocalToWorld();
      if (auto* box = o->GetComponent<BoxCollider>(); box && box->Enabled()) {
        const Vec2 h = box->Size() / 2;
        for (Vec2 p : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) corners.push_back(toWorld.Apply(p));
      } else if (o->GetComponent<PolygonCollider>()) {
        for (Vec2 p : outline) corners.push_back(toWorld.Apply(p));
      }
    }
    Vec2 center{};
    for (Vec2 p : corners) center += p / static_cast<float>(corners.size());
    for (int q = 0; q < 3000; ++q) {
      Vec2 origin{center.x + rng.Range(-4.0f, 4.0f), center.y + rng.Range(-4.0f, 4.0f)};
      Vec2 dir = Vec2{1, 0}.Rotated(rng.Range(0.0f, 360.0f));
      float distance = rng.Range(0.0f, 4.0f);
      const Vec2 corner = corners[static_cast<size_t>(q / 4) % corners.size()];
      const Vec2 out = (corner - center).Normalized();
      if (q % 4 == 0) {  // a start on a corner or a hair off it
        origin = corner + out * (rng.Range(-1.0f, 1.0f) * 3e-4f);
      } else if (q % 4 == 1) {  // a ray past a corner, across the line from the centre, a hair inside or outside
        const Vec2 side = Vec2{-out.y, out.x};
        origin = corner - side * 2.0f + out * (rng.Range(-1.0f, 1.0f) * 2e-3f);
        dir = side;
        distance = rng.Range(1.5f, 4.0f);
      }
      NearestRaycastHit nearest;
      const bool want = Physics::RaycastNearest(origin, dir, distance, filter, any, nearest);
      const bool got = Physics::RayBlocked(origin, dir, distance, filter, any);
      SCOPED_TRACE(::testing::Message() << "round " << round << " query " << q);
      ASSERT_EQ(got, want);
      (want ? blocked : clear)++;
    }
  }
  EXPECT_GT(blocked, 3000);
  EXPECT_GT(clear, 3000);
}

// The few-layer queries pass the rest of a body's colliders once they find the body far. A collider
// handed from one body to another with no step since, sticking out where only it can be met, is met
// as its new body's, whether the list was made before or after the hand-over.
TEST_F(Nearest, AColliderHandedToAnotherBodyIsMetAsItsNewBodys) {
  constexpr int kLayer = 6;
  auto carrier = [&](Vec2 at) {
    SceneObject* o = SceneObject::Create("carrier");
    o->SetLayer(kLayer);
    o->SetPosition(at);
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetGravityScale(0);
    return o;
  };
  auto piece = [&](SceneObject* parent, Vec2 at, Vec2 size) {
    SceneObject* o = SceneObject::Create("piece");
    o->SetLayer(kLayer);
    o->SetParent(parent);
    o->SetLocalPosition(Vec2{at.x, at.y});
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  };
  SceneObject* from = carrier({-6, 0});
  for (int i = 0; i < 4; ++i) piece(from, {-0.3f + 0.2f * static_cast<float>(i), 0}, {0.15f, 0.15f});
  // Registered right after the first body's pieces, so the list holds it among them.
  SceneObject* handed = piece(from, {0.6f, 0}, {0.2f, 0.2f});
  SceneObject* to = carrier({6, 0});
  for (int i = 0; i < 4; ++i) piece(to, {-0.3f + 0.2f * static_cast<float>(i), 0}, {0.15f, 0.15f});
  Frames(1);
  const QueryFilter filter = QueryFilter::Solid(1u << kLayer);
  auto any = [](const Collider&) { return true; };
  const Collider* mine = handed->GetComponent<BoxCollider>();
  auto onlyMine = [&](const Collider& c) { return &c == mine; };
  // A ray down through the handed piece's new place, a box there, and the same sweep: none near the
  // old body and none on the new body's other pieces.
  const Vec2 place{6, 3};
  auto ask = [&](const char* when) {
    SCOPED_TRACE(when);
    NearestRaycastHit nearest;
    EXPECT_EQ(Physics::RayBlocked(place + Vec2{0, 1}, {0, -1}, 2, filter, any),
              Physics::RaycastNearest(place + Vec2{0, 1}, {0, -1}, 2, filter, any, nearest));
    EXPECT_EQ(world.OverlapBoxTakenAnyOrder(place, {0.4f, 0.4f}, 0, filter, onlyMine, 4),
              world.OverlapBoxTaken(place, {0.4f, 0.4f}, 0, filter, onlyMine, 4));
    std::array<Collider*, 8> listed{}, walked{};
    EXPECT_EQ(world.OverlapBoxAnyOrder(place, {0.4f, 0.4f}, 0, filter, listed),
              world.OverlapBox(place, {0.4f, 0.4f}, 0, filter, walked));
    EXPECT_EQ(listed[0], walked[0]);
    std::array<RaycastHit, 8> swept{}, cast{};
    const int n = world.BoxCastAnyOrder(place + Vec2{-1, 0}, {0.2f, 0.2f}, 0, {1, 0}, 2, filter, any, swept);
    EXPECT_EQ(n, world.BoxCast(place + Vec2{-1, 0}, {0.2f, 0.2f}, 0, {1, 0}, 2, filter, any, cast));
    EXPECT_EQ(swept[0].collider, cast[0].collider);
    return n;
  };
  EXPECT_EQ(ask("before"), 0);  // the list is made with the piece on the first body
  handed->SetParent(to);
  handed->SetPosition(place);
  world.SyncTransforms();
  EXPECT_EQ(ask("handed over"), 1);
  EXPECT_TRUE(Physics::RayBlocked(place + Vec2{0, 1}, {0, -1}, 2, filter, any));
  // Back again, and once more after a step.
  handed->SetParent(from);
  handed->SetLocalPosition(Vec2{0.6f, 0});
  world.SyncTransforms();
  EXPECT_EQ(ask("back"), 0);
  handed->SetParent(to);
  handed->SetPosition(place);
  Frames(1);
  EXPECT_EQ(ask("after a step"), 1);
}

// The blocked ray reads its list through a copy of where each collider keeps its pieces and of its
// body's reach. A collider whose pieces are made again (resized, turned into a trigger and back), one
// swapped onto the list for another (the list as long as before), a body taken away and given back,
// and a body's piece grown, with no step since, are each met as they are now.
TEST_F(Nearest, RayBlockedMeetsPiecesMadeAgainAtOnce) {
  constexpr int kLayer = 4, kOff = 12;
  BoxCollider* wall = StaticBox({0, 0}, {0.2f, 0.2f}, kLayer);
  BoxCollider* other = StaticBox({0, 3}, {0.2f, 0.2f}, kOff);
  BoxCollider* crate = DynamicBox({2, -3}, {0.3f, 0.3f}, kLayer);
  RigidBody* body = crate->AttachedRigidBody();
  body->SetGravityScale(0);
  for (int i = 0; i < 6; ++i) StaticBox({-8.0f + 0.5f * i, -6}, {0.2f, 0.2f}, kLayer);  // more on the list
  Frames(1);
  const QueryFilter filter = QueryFilter::Solid(1u << kLayer);
  auto any = [](const Collider&) { return true; };
  // A line across x = 0 at height y, and one down through the crate.
  auto check = [&](const char* when, bool at1, bool at3, bool crateLine) {
    SCOPED_TRACE(when);
    const struct {
      Vec2 from, dir;
      float distance;
      bool want;
    } lines[] = {{{-3, 1}, {1, 0}, 6, at1}, {{-3, 3}, {1, 0}, 6, at3}, {{2, -1}, {0, -1}, 4, crateLine}};
    for (const auto& l : lines) {
      NearestRaycastHit nearest;
      EXPECT_EQ(Physics::RayBlocked(l.from, l.dir, l.distance, filter, any), l.want);
      EXPECT_EQ(Physics::RaycastNearest(l.from, l.dir, l.distance, filter, any, nearest), l.want);
    }
  };
  check("made", false, false, true);
  wall->SetSize({0.2f, 2.5f});
  check("wall grown", true, false, true);
  wall->SetTrigger(true);
  check("wall a trigger", false, false, true);
  wall->SetTrigger(false);
  check("wall solid again", true, false, true);
  wall->Owner().SetLayer(kOff);
  other->Owner().SetLayer(kLayer);
  check("swapped", false, true, true);
  body->SetSimulated(false);  // its body leaves the simulation, the crate's pieces with it
  check("body out", false, true, false);
  body->SetSimulated(true);
  check("body in", false, true, true);
  body->SetEnabled(false);  // the crate stays, on a static body of its own
  check("body taken", false, true, true);
  crate->Owner().SetPosition(Vec2{5, -3});
  world.SyncTransforms();
  check("crate moved", false, true, false);
  body->SetEnabled(true);
  crate->Owner().SetPosition(Vec2{2, -3});
  world.SyncTransforms();
  check("body back", false, true, true);
  // The crate made tall: its body's reach grows with it (the list keeps a copy), so a line it now
  // crosses, far from the reach it had, is blocked at once.
  const Vec2 across{-3, -1.5f};
  EXPECT_FALSE(Physics::RayBlocked(across, {1, 0}, 9, filter, any));
  crate->SetSize({0.3f, 4});
  NearestRaycastHit nearest;
  EXPECT_TRUE(Physics::RaycastNearest(across, {1, 0}, 9, filter, any, nearest));
  EXPECT_TRUE(Physics::RayBlocked(across, {1, 0}, 9, filter, any));
}

TEST_F(Nearest, RayBlockedSeesAChangeAtOnce) {
  BoxCollider* wall = StaticBox({0, 0}, {0.4f, 3}, 9);
  Frames(1);
  const QueryFilter filter = QueryFilter::Solid(1u << 0);
  auto any = [](const Collider&) { return true; };
  auto blocked = [&] { return Physics::RayBlocked({-3, 0}, {1, 0}, 6, filter, any); };
  EXPECT_FALSE(blocked());  // on a layer the filter leaves out
  wall->Owner().SetLayer(0);
  EXPECT_TRUE(blocked());
  wall->SetTrigger(true);
  EXPECT_FALSE(blocked());
  wall->SetTrigger(false);
  wall->Owner().SetActive(false);
  EXPECT_FALSE(blocked());
  wall->Owner().SetActive(true);
  EXPECT_TRUE(blocked());
  wall->Owner().SetLayer(9);
  BoxCollider* late = StaticBox({1, 0}, {0.2f, 0.2f});
  EXPECT_TRUE(blocked());  // a collider made since the last question
  late->Owner().SetPosition(Vec2{1, 2});
  world.SyncTransforms();
  EXPECT_FALSE(blocked());
  EXPECT_TRUE(Physics::RayBlocked({1, 2}, {1, 0}, 0, filter, any));  // a start inside it
}

}  // namespace
}  // namespace physics_test
