// The sweeps of moving bodies against static shapes and of swept bodies against moving ones: which
// ones the step may pass by (they must come up empty, as Box2D's own sweep would), and that nothing
// passes through the ground, a wall or a thin piece standing near it.
#include <box2d/b2_time_of_impact.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/internal/BroadPhasePairs.h"
#include "engine/physics/internal/PhysicsDetail.h"

namespace physics_test {
namespace {

using engine::physics_detail::SweepFindsNothing;

/// A static shape and a moving one in a bare Box2D world; the moving body stands where its step ends.
struct Pair {
  b2World world{b2Vec2(0, 0)};
  b2Fixture* still = nullptr;
  b2Fixture* moving = nullptr;

  static b2Fixture* Make(b2World& w, b2BodyType type, b2Vec2 at, float angle, b2Vec2 half, float radius) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    b2Body* body = w.CreateBody(&def);
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef fd;
    fd.density = 1;
    if (radius > 0) {
      circle.m_radius = radius;
      fd.shape = &circle;
    } else {
      box.SetAsBox(half.x, half.y);
      fd.shape = &box;
    }
    return body->CreateFixture(&fd);
  }
  /// Whether Box2D's own sweep of the motion from `from` (pose) to the moving body's pose stops.
  bool Box2DSweepStops(b2Vec2 from, float fromAngle) const {
    return Box2DSweepStops(still->GetBody()->GetWorldCenter(), still->GetBody()->GetAngle(), from, fromAngle);
  }
  /// The same with the still body moving too, from `stillFrom` to where it stands.
  bool Box2DSweepStops(b2Vec2 stillFrom, float stillFromAngle, b2Vec2 from, float fromAngle) const {
    b2TOIInput in;
    in.proxyA.Set(still->GetShape(), 0);
    in.proxyB.Set(moving->GetShape(), 0);
    const b2Body* s = still->GetBody();
    const b2Body* m = moving->GetBody();
    in.sweepA.localCenter = s->GetLocalCenter();
    in.sweepA.c0 = stillFrom;
    in.sweepA.c = s->GetWorldCenter();
    in.sweepA.a0 = stillFromAngle;
    in.sweepA.a = s->GetAngle();
    in.sweepA.alpha0 = 0;
    in.sweepB.localCenter = m->GetLocalCenter();
    in.sweepB.c0 = from;
    in.sweepB.c = m->GetWorldCenter();
    in.sweepB.a0 = fromAngle;
    in.sweepB.a = m->GetAngle();
    in.sweepB.alpha0 = 0;
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    return out.state == b2TOIOutput::e_touching;
  }
};

TEST(StaticSweeps, ASweepJudgedEmptyIsEmptyForBox2DTooAndRestingOrWalkingFeetAreJudgedSo) {
  // A foot 24 x 8 cm on the ground (a static slab 20 cm thick, top at y 0), its step's motion given.
  struct Case {
    const char* what;
    b2Vec2 start;  // the foot's centre as the step began
    float startAngle;
    b2Vec2 moved;
    float turned;
    bool empty;
  };
  // The skins of the two (each b2_polygonRadius thick) sunk into each other by the solver's allowance.
  const float rest = 0.04f + 2 * b2_polygonRadius - b2_linearSlop;
  const Case cases[] = {
      {"resting", {0, rest}, 0, {0, 0.0005f}, 0.001f, true},
      {"walking along", {0, rest}, 0, {0.04f, 0.002f}, 0.02f, true},
      {"lifted off", {0, rest}, 0, {0, 0.05f}, 0, true},
      {"coming down from a centimetre up", {0, rest + 0.01f}, 0, {0.02f, -0.02f}, 0, false},
      {"sinking in", {0, rest}, 0, {0, -0.01f}, 0, false},
      {"tipping on its heel", {0, rest}, 0, {0, 0}, 0.2f, false},
      {"dropped from above fast", {0, 0.5f}, 0, {0, -0.6f}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pair p;
    p.still = Pair::Make(p.world, b2_staticBody, {0, -0.1f}, 0, {2, 0.1f}, 0);
    p.moving = Pair::Make(p.world, b2_dynamicBody, c.start + c.moved, c.startAngle + c.turned, {0.12f, 0.04f}, 0);
    const bool empty = SweepFindsNothing(p.still, p.moving, c.moved, std::fabs(c.turned));
    EXPECT_EQ(empty, c.empty);
    if (empty) {
      EXPECT_FALSE(p.Box2DSweepStops(c.start, c.startAngle));
    }
  }

  // Shapes of every size and kind near each other, moved and turned at random: whatever the
  // judgement passes by, Box2D's sweep finds nothing either.
  std::mt19937 rng(11);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int judgedEmpty = 0;
  for (int i = 0; i < 4000; ++i) {
    Pair p;
    const bool roundStill = i % 5 == 0, roundMoving = i % 3 == 0;
    p.still = Pair::Make(p.world, b2_staticBody, {0, 0}, uniform(-3, 3), {uniform(0.01f, 1), uniform(0.01f, 0.3f)},
                         roundStill ? uniform(0.02f, 0.5f) : 0);
    const float size = uniform(0.01f, 0.4f);
    const b2Vec2 start(uniform(-1, 1), uniform(-0.6f, 0.6f));
    const float startAngle = uniform(-3, 3);
    const b2Vec2 moved(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f));
    const float turn = uniform(-0.6f, 0.6f);
    p.moving = Pair::Make(p.world, b2_dynamicBody, start + moved, startAngle + turn, {size, uniform(0.01f, 0.3f)},
                          roundMoving ? size : 0);
    if (!SweepFindsNothing(p.still, p.moving, moved, std::fabs(turn))) continue;
    ++judgedEmpty;
    EXPECT_FALSE(p.Box2DSweepStops(start, startAngle)) << "case " << i;
  }
  EXPECT_GT(judgedEmpty, 400);  // the table does test the judgement
}

TEST(StaticSweeps, ASweepOfTwoMovingShapesJudgedEmptyIsEmptyForBox2DToo) {
  // Two shapes of every size and kind near each other, both moved and turned at random over the
  // step: whatever the judgement passes by, Box2D's sweep of the two motions finds nothing.
  std::mt19937 rng(23);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  int judgedEmpty = 0, judgedFull = 0;
  for (int i = 0; i < 4000; ++i) {
    Pair p;
    const b2Vec2 startA(uniform(-0.2f, 0.2f), uniform(-0.2f, 0.2f)), startB(uniform(-1, 1), uniform(-0.6f, 0.6f));
    const float angleA = uniform(-3, 3), angleB = uniform(-3, 3);
    const b2Vec2 movedA(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)), movedB(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f));
    const float turnA = i % 4 == 0 ? 0.0f : uniform(-0.6f, 0.6f), turnB = uniform(-0.6f, 0.6f);
    const float sizeA = uniform(0.01f, 0.5f), sizeB = uniform(0.01f, 0.4f);
    p.still = Pair::Make(p.world, b2_dynamicBody, startA + movedA, angleA + turnA, {sizeA, uniform(0.01f, 0.3f)},
                         i % 5 == 0 ? sizeA : 0);
    p.moving = Pair::Make(p.world, b2_dynamicBody, startB + movedB, angleB + turnB, {sizeB, uniform(0.01f, 0.3f)},
                          i % 3 == 0 ? sizeB : 0);
    if (!SweepFindsNothing(p.still, movedA, std::fabs(turnA), p.moving, movedB, std::fabs(turnB))) {
      ++judgedFull;
      continue;
    }
    ++judgedEmpty;
    EXPECT_FALSE(p.Box2DSweepStops(startA, angleA, startB, angleB)) << "case " << i;
  }
  EXPECT_GT(judgedEmpty, 400);  // the table does test the judgement both ways
  EXPECT_GT(judgedFull, 400);
}

TEST(StaticSweeps, PolygonsPlacedAndTriedInLanesJudgeAsOneAtATime) {
  // Polygons of three to eight corners (two groups of four axes, an odd corner left over), boxes
  // resting on a slab a hair either side of the sweep's target, still or both moving, turned or
  // not: every judgement with the cores placed and their axes tried in SSE lanes must be the one
  // made a corner and an axis at a time.
  std::mt19937 rng(31);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto polygon = [&](b2World& w, b2BodyType type, b2Vec2 at, float angle, int corners, float size) {
    b2BodyDef def;
    def.type = type;
    def.position = at;
    def.angle = angle;
    b2Vec2 points[b2_maxPolygonVertices];
    for (int k = 0; k < corners; ++k) {
      const float a = 6.2831853f * (static_cast<float>(k) + uniform(0.1f, 0.9f)) / static_cast<float>(corners);
      points[k].Set(size * std::cos(a), 0.6f * size * std::sin(a));
    }
    b2PolygonShape shape;
    shape.Set(points, corners);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    return w.CreateBody(&def)->CreateFixture(&fd);
  };
  struct Judged {
    int empty = 0, full = 0;
  } slab, loose;
  auto judge = [&](Pair& p, bool bothMove, b2Vec2 movedA, float turnA, b2Vec2 movedB, float turnB, Judged& tally, int i) {
    bool answers[2];
    for (const bool withoutLanes : {true, false}) {
      engine::physics_detail::CoresWithoutLanes() = withoutLanes;
      answers[withoutLanes] = bothMove ? SweepFindsNothing(p.still, movedA, turnA, p.moving, movedB, turnB)
                                     : SweepFindsNothing(p.still, p.moving, movedB, turnB);
    }
    engine::physics_detail::CoresWithoutLanes() = false;
    EXPECT_EQ(answers[false], answers[true]) << "case " << i;
    ++(answers[true] ? tally.empty : tally.full);
  };
  // A box above a slab by exactly the sweep's target (every sum exact) is not parted; a tenth of a
  // millimetre more is.
  const float target = std::max(b2_linearSlop, 2 * b2_polygonRadius - 3.0f * b2_linearSlop) + 0.5f * b2_linearSlop;
  for (const float above : {0.0f, 1e-4f}) {
    for (const bool withoutLanes : {true, false}) {
      engine::physics_detail::CoresWithoutLanes() = withoutLanes;
      Pair p;
      p.still = Pair::Make(p.world, b2_staticBody, {0, -0.5f}, 0, {2, 0.5f}, 0);
      p.moving = Pair::Make(p.world, b2_dynamicBody, {0, 2 * target + above}, 0, {0.2f, target}, 0);
      EXPECT_EQ(SweepFindsNothing(p.still, p.moving, b2Vec2_zero, 0), above > 0) << above << (withoutLanes ? " without lanes" : "");
    }
  }
  engine::physics_detail::CoresWithoutLanes() = false;
  const float rest = 0.04f + 2 * b2_polygonRadius - b2_linearSlop;
  for (int i = 0; i < 6000; ++i) {
    const bool bothMove = i % 3 == 0;
    const b2Vec2 movedA = bothMove ? b2Vec2(uniform(-0.01f, 0.01f), uniform(-0.01f, 0.01f)) : b2Vec2_zero;
    const float turnA = bothMove && i % 2 ? uniform(0, 0.02f) : 0.0f;
    {
      // A box on a slab, the gap a few hundredths of a millimetre off where answers turn.
      Pair p;
      p.still = Pair::Make(p.world, bothMove ? b2_dynamicBody : b2_staticBody, {0, -0.1f}, uniform(-0.02f, 0.02f), {2, 0.1f}, 0);
      const b2Vec2 moved(uniform(-0.03f, 0.03f), uniform(-0.006f, 0.006f));
      const float turn = i % 4 == 0 ? 0.0f : uniform(-0.01f, 0.01f);
      p.moving = Pair::Make(p.world, b2_dynamicBody, {uniform(-1, 1), rest + uniform(-0.006f, 0.006f)}, uniform(-0.02f, 0.02f),
                            {0.12f, 0.04f}, 0);
      judge(p, bothMove, movedA, turnA, moved, std::fabs(turn), slab, i);
    }
    {
      Pair p;
      p.still = i % 2 ? polygon(p.world, bothMove ? b2_dynamicBody : b2_staticBody, {0, 0}, uniform(-3, 3), 3 + i % 6, uniform(0.05f, 1))
                      : Pair::Make(p.world, b2_staticBody, {0, 0}, uniform(-3, 3), {uniform(0.01f, 1), uniform(0.01f, 0.3f)}, 0);
      p.moving = polygon(p.world, b2_dynamicBody, {uniform(-1, 1), uniform(-0.6f, 0.6f)}, uniform(-3, 3), 3 + (i / 6) % 6,
                         uniform(0.02f, 0.5f));
      judge(p, bothMove, movedA, turnA, b2Vec2(uniform(-0.3f, 0.3f), uniform(-0.3f, 0.3f)), uniform(0, 0.6f), loose, i);
    }
  }
  // Both tables judge both ways, often.
  EXPECT_GT(slab.empty, 1000);
  EXPECT_GT(slab.full, 1000);
  EXPECT_GT(loose.empty, 1000);
  EXPECT_GT(loose.full, 1000);
}

TEST(StaticSweeps, PlacedCoresGiveEachShapeItsOwnEntryInWhateverOrderARoundAsks) {
  // A shape keeps the index of its entry from round to round: one noted in an earlier round
  // names another shape's entry, or none, in the next.
  b2World w(b2Vec2(0, 0));
  std::vector<const b2Fixture*> f;
  for (int i = 0; i < 4; ++i) f.push_back(Pair::Make(w, b2_dynamicBody, {static_cast<float>(i), 0}, 0, {0.2f, 0.1f}, i == 3 ? 0.1f : 0));
  const std::vector<std::vector<const b2Fixture*>> rounds = {
      {f[0], f[1], f[2], f[0]}, {f[2], f[0], f[3]}, {f[1], f[1], f[3], f[2], f[0]}, {}, {f[3], f[0]}, {f[0], f[3]}};
  std::vector<const b2Fixture*> asked;
  std::vector<size_t> shapes;
  for (const auto& r : rounds) {
    asked.insert(asked.end(), r.begin(), r.end());
    shapes.push_back(std::set<const b2Fixture*>(r.begin(), r.end()).size());
  }
  const auto answers = engine::physics_detail::AskPlacedCores(rounds);
  EXPECT_EQ(answers.entryOf, asked);
  EXPECT_EQ(answers.entries, shapes);  // a shape asked again in a round keeps its entry
}

using StaticSweepWorld = PhysicsFixture;

TEST_F(StaticSweepWorld, NothingOnTheGroundPassesThroughItOrAThinWallStandingOnIt) {
  // A thin static floor (4 cm) and a thin wall (4 cm) standing on it; boxes and wheels resting,
  // sliding, spinning, dropped and struck on it.
  enum Motion { Rest, SlideIntoWall, Spin, Drop, StruckDown, StruckIntoWall };
  struct Case {
    const char* what;
    Motion motion;
    bool round;
  };
  const Case cases[] = {
      {"a box at rest", Rest, false},
      {"a box sliding into the wall", SlideIntoWall, false},
      {"a wheel rolling into the wall", SlideIntoWall, true},
      {"a thin stick spinning on the floor", Spin, false},
      {"a box dropped fast", Drop, false},
      {"a box at rest struck down hard", StruckDown, false},
      {"a box at rest struck hard toward the wall", StruckIntoWall, false},
  };
  for (const Case& c : cases) {
    for (float speed : {8.0f, 40.0f, 120.0f}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(speed) + " m/s");
      SceneObject* floor = &StaticBox({0, -0.02f}, {6, 0.04f})->Owner();
      SceneObject* wall = &StaticBox({0.6f, 0.5f}, {0.04f, 1})->Owner();
      const Vec2 size = c.motion == Spin ? Vec2{0.5f, 0.03f} : Vec2{0.1f, 0.1f};
      Collider* shape = c.round ? static_cast<Collider*>(Circle({0, 0.05f}, 0.05f, true))
                                : static_cast<Collider*>(DynamicBox({0, size.y / 2}, size));
      RigidBody* body = shape->AttachedRigidBody();
      Frames(10);  // settled on the floor
      SceneObject* striker = nullptr;
      if (c.motion == SlideIntoWall) body->SetVelocity({speed, 0});
      if (c.motion == Spin) body->SetAngularVelocity(speed * 60);
      if (c.motion == Drop) {
        body->SetPosition({0, 1.5f});
        body->SetVelocity({0, -speed});
      }
      if (c.motion == StruckDown || c.motion == StruckIntoWall) {
        BoxCollider* s = DynamicBox(c.motion == StruckDown ? Vec2{0, 0.3f} : Vec2{-0.25f, 0.05f}, {0.08f, 0.08f});
        s->AttachedRigidBody()->SetContinuous(true);
        s->AttachedRigidBody()->SetVelocity(c.motion == StruckDown ? Vec2{0, -speed} : Vec2{speed, 0});
        striker = &s->Owner();
      }
      for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_GT(body->Position().y, -0.02f) << "through the floor at step " << i;
        ASSERT_LT(body->Position().x, 0.6f) << "through the wall at step " << i;
      }
      Destroy(&shape->Owner());
      if (striker) Destroy(striker);
      Destroy(floor);
      Destroy(wall);
      Frames(1);
    }
  }
}

TEST_F(StaticSweepWorld, AnIslandsIdleSweepsArePassedByThroughPiecesNearNothing) {
  // A box resting on the floor, a piece welded high above it near nothing, and one welded to that
  // hanging 10 cm over the floor past its end: the resting box and the hanging piece both sweep for nothing, and
  // the piece near nothing between them passes the island on.
  StaticBox({0, -0.02f}, {6, 0.04f});
  RigidBody* base = DynamicBox({0, 0.05f}, {1, 0.1f})->AttachedRigidBody();
  RigidBody* high = DynamicBox({0.3f, 0.8f}, {0.1f, 0.1f})->AttachedRigidBody();
  RigidBody* low = DynamicBox({0.65f, 0.15f}, {0.1f, 0.1f})->AttachedRigidBody();
  high->Owner().AddComponent<FixedJoint>()->SetConnectedBody(base);
  low->Owner().AddComponent<FixedJoint>()->SetConnectedBody(high);
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    if (i >= 5) {
      EXPECT_EQ(world.LastStepFigures().sweepsPassed, 2) << "step " << i;
    }
  }
  EXPECT_GT(low->Position().y, 0.12f);  // still hanging, touching nothing
}

enum class Scribble { Kept, Cleared, AllFirst, PairsShare, PastTheList };
struct IdleRun {
  std::vector<int> passed;  // sweeps passed by, a step
  std::vector<float> poses;
};

/// Chains of welded and hinged boxes resting and sliding on the floor, fast boxes flung through
/// them, and bodies destroyed and made every few frames so that the list's places move; each
/// body's place hint scribbled over as asked before every step (the kept run checks the hints the
/// world told).
IdleRun RunIdleScene(Scribble scribble) {
  Engine engine{EngineConfig{0.02f, 1}};
  PhysicsWorld& world = PhysicsWorld::Current();
  auto box = [](Vec2 at, Vec2 size, bool dynamic) {
    SceneObject* o = SceneObject::Create("box");
    o->SetPosition(at);
    if (dynamic) o->AddComponent<RigidBody>();
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  };
  box({0, -0.02f}, {40, 0.04f}, false);
  std::vector<SceneObject*> pieces;
  for (int i = 0; i < 6; ++i) {
    SceneObject* prev = nullptr;
    for (int k = 0; k < 4; ++k) {
      const float x = -15.0f + 5.0f * static_cast<float>(i) + 0.25f * static_cast<float>(k);
      SceneObject* p = box({x, k % 2 ? 0.3f : 0.05f}, {0.2f, 0.1f}, true);
      if (prev && (i + k) % 2) p->AddComponent<FixedJoint>()->SetConnectedBody(prev->GetComponent<RigidBody>());
      if (prev && (i + k) % 2 == 0) {
        auto* hinge = p->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(prev->GetComponent<RigidBody>());
        hinge->SetAnchor({-0.12f, 0});
      }
      pieces.push_back(p);
      prev = p;
    }
    if (i % 2) pieces.back()->GetComponent<RigidBody>()->SetVelocity({1.5f, 0});
  }
  IdleRun out;
  for (int frame = 0; frame < 60; ++frame) {
    if (frame % 10 == 3) {  // a fast box through the chains, low over the floor
      SceneObject* f = box({-18.0f, 0.08f + 0.01f * static_cast<float>(frame % 4)}, {0.08f, 0.08f}, true);
      f->GetComponent<RigidBody>()->SetContinuous(true);
      f->GetComponent<RigidBody>()->SetVelocity({60, 0});
      pieces.push_back(f);
    }
    if (frame % 7 == 6) {  // the list's last body moves into the place of the one destroyed
      Destroy(pieces[static_cast<size_t>(frame) % pieces.size()]);
      pieces.erase(pieces.begin() + frame % static_cast<int>(pieces.size()));
      pieces.push_back(box({-10.0f + 0.5f * static_cast<float>(frame % 5), 0.05f}, {0.2f, 0.1f}, true));
    }
    engine.RunFrame(0.02);
    out.passed.push_back(world.LastStepFigures().sweepsPassed);
    const std::vector<b2Body*>& natives = PhysicsWorld::Impl::NativesOf(world);
    std::map<const b2Body*, uint32_t> placeOf;
    for (size_t i = 0; i < natives.size(); ++i)
      if (natives[i]) placeOf[natives[i]] = static_cast<uint32_t>(i);
    for (b2Body* b = PhysicsWorld::Impl::WorldOf(world).GetBodyList(); b; b = b->GetNext()) {
      const auto at = placeOf.find(b);
      if (scribble == Scribble::Kept && at != placeOf.end()) {
        EXPECT_EQ(engine::physics_detail::BodyPlaceHint(b), at->second) << "frame " << frame;
      }
      if (scribble == Scribble::Cleared) engine::physics_detail::SetBodyPlaceHint(b, engine::physics_detail::kNoBodyPlace);
      if (scribble == Scribble::AllFirst) engine::physics_detail::SetBodyPlaceHint(b, 0);
      const uint32_t place = at == placeOf.end() ? 0 : at->second;
      if (scribble == Scribble::PairsShare) engine::physics_detail::SetBodyPlaceHint(b, place & ~1u);
      if (scribble == Scribble::PastTheList) engine::physics_detail::SetBodyPlaceHint(b, static_cast<uint32_t>(natives.size()) + place);
    }
  }
  for (SceneObject* p : pieces) {
    out.poses.push_back(p->Position().x);
    out.poses.push_back(p->Position().y);
    out.poses.push_back(p->Rotation());
  }
  return out;
}

TEST(StaticSweeps, AnIslandsIdleSweepsFindEveryBodyWhateverItsPlaceHintSays) {
  // A body's place hint (the two spare bytes of its Box2D body) is told again only as the list
  // changes; scribbled over before every step, the run must still pass the same sweeps by at every
  // step and end with the same poses, to the bit, as the run that keeps what the world told.
  const IdleRun kept = RunIdleScene(Scribble::Kept);
  // The scene passes sweeps by, and more than the resting pieces' own.
  EXPECT_GT(*std::max_element(kept.passed.begin(), kept.passed.end()), 12);
  struct Case {
    const char* what;
    Scribble scribble;
  };
  const Case cases[] = {{"told again", Scribble::Kept},
                        {"cleared", Scribble::Cleared},
                        {"all naming the first place", Scribble::AllFirst},
                        {"two bodies naming one place", Scribble::PairsShare},
                        {"naming places past the list", Scribble::PastTheList}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const IdleRun r = RunIdleScene(c.scribble);
    EXPECT_EQ(r.passed, kept.passed);
    EXPECT_EQ(r.poses, kept.poses);
  }
}

TEST(StaticSweeps, AnIslandsIdleSweepsTakeEachBodysMotionAsItsRecordTellsIt) {
  // The idle sweeps read a listed body's motion over the step from where its island solve says its
  // sweep starts. Read from the body's record instead (where the pass before the step noted it
  // began), every step must pass the same sweeps by and the run end at the same poses, to the bit.
  const IdleRun fromSweeps = RunIdleScene(Scribble::Kept);
  engine::physics_detail::IdleMotionFromRecords() = true;
  const IdleRun fromRecords = RunIdleScene(Scribble::Kept);
  engine::physics_detail::IdleMotionFromRecords() = false;
  EXPECT_EQ(fromSweeps.passed, fromRecords.passed);
  EXPECT_EQ(fromSweeps.poses, fromRecords.poses);
}

TEST_F(StaticSweepWorld, APieceTouchingNothingJointedToOneOnTheGroundIsStoppedByTheGroundOrAWall) {
  // A box resting on a thin floor (4 cm) with a piece hinged or welded to its side, hanging 5 cm
  // over the floor and 5 cm short of a thin wall: the piece touches nothing, and is flung down
  // or into the wall.
  struct Case {
    const char* what;
    bool welded, round;
    Vec2 fling;  // direction
  };
  const Case cases[] = {
      {"a hinged box flung down", false, false, {0, -1}},
      {"a welded box flung down", true, false, {0, -1}},
      {"a hinged wheel flung down", false, true, {0, -1}},
      {"a welded box flung into the wall", true, false, {1, 0}},
      {"a hinged box flung down and into the wall", false, false, {0.7f, -0.7f}},
  };
  for (const Case& c : cases)
    for (float speed : {8.0f, 40.0f, 120.0f}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(speed) + " m/s");
      SceneObject* floor = &StaticBox({0, -0.02f}, {6, 0.04f})->Owner();
      SceneObject* wall = &StaticBox({0.47f, 0.5f}, {0.04f, 1})->Owner();
      RigidBody* base = DynamicBox({0, 0.05f}, {0.2f, 0.1f})->AttachedRigidBody();
      const Vec2 at{0.2f, 0.1f};
      Collider* piece = c.round ? static_cast<Collider*>(Circle(at, 0.05f, true))
                                : static_cast<Collider*>(DynamicBox(at, {0.1f, 0.1f}));
      RigidBody* body = piece->AttachedRigidBody();
      if (c.welded) {
        piece->Owner().AddComponent<FixedJoint>()->SetConnectedBody(base);
      } else {
        auto* hinge = piece->Owner().AddComponent<HingeJoint>();
        hinge->SetConnectedBody(base);
        hinge->SetAnchor({-0.1f, 0});
        hinge->SetUseLimits(true);
        hinge->SetLimits(-1, 1);
      }
      Frames(5);
      ASSERT_GT(body->Position().y, 0.08f) << "the piece hangs over the floor";
      body->SetVelocity(c.fling * speed);
      for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_GT(body->Position().y, -0.02f) << "through the floor at step " << i;
        ASSERT_LT(body->Position().x, 0.47f) << "through the wall at step " << i;
      }
      Destroy(&piece->Owner());
      Destroy(&base->Owner());
      Destroy(floor);
      Destroy(wall);
      Frames(1);
    }
}

TEST_F(StaticSweepWorld, AFastBodyDoesNotPassThroughAThinSlabStandingNearIt) {
  // A box and a thin slab (2 cm) as high, standing 5 cm apart on the floor, so both touch the
  // floor and their sweep against each other is there from the start; then one or both are flung.
  struct Case {
    const char* what;
    float box, slab;  // velocities along x, as shares of the speed
  };
  const Case cases[] = {
      {"the box flung at the slab", 1, 0},
      {"the slab flung at the box", 0, -1},
      {"both flung at each other", 0.5f, -0.5f},
      {"the box flung after the slab flung away", 1, 0.2f},
  };
  for (const Case& c : cases)
    for (float speed : {8.0f, 40.0f, 120.0f}) {
      SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(speed) + " m/s");
      SceneObject* floor = &StaticBox({0, -0.5f}, {20, 1})->Owner();
      RigidBody* box = DynamicBox({0, 0.05f}, {0.1f, 0.1f})->AttachedRigidBody();
      RigidBody* slab = DynamicBox({0.11f, 0.05f}, {0.02f, 0.1f})->AttachedRigidBody();
      box->SetContinuous(true);
      slab->SetContinuous(true);
      Frames(5);
      ASSERT_LT(box->Position().x + 0.05f, slab->Position().x - 0.01f) << "apart";
      box->SetVelocity({c.box * speed, 0});
      slab->SetVelocity({c.slab * speed, 0});
      for (int i = 0; i < 10; ++i) {
        Frames(1);
        ASSERT_LT(box->Position().x, slab->Position().x) << "through the slab at step " << i;
      }
      Destroy(&box->Owner());
      Destroy(&slab->Owner());
      Destroy(floor);
      Frames(1);
    }
}

}  // namespace
}  // namespace physics_test
