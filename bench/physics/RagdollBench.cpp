// Steps N people (13 pieces joined by limited hinges, standing on a ground)
// through the engine's physics layer and through raw Box2D with the same
// bodies, shapes, masses and joints, and prints the cost of a step of each.
// Last line: "physics: R ratio", R = layer time / raw time (target <= 1.3 at N = 80).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Box2DOwnCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace {

using namespace engine;

// The default person's skeleton: sheet rectangle, parent, joint pivot (sheet
// pixels, 64 x 240 at 48 per unit), mass and bend limits.
struct Piece {
  // A rectangle in sheet pixels, with x and y its lower left corner, since y grows upward to the
  // head.
  float x, y, w, h;
  // Index of the parent row, or -1 for the one root piece, which gets no joint.
  int parent;
  // The bend limits are in degrees, as a turn of the piece against its parent.
  float px, py, mass, min, max;
};
const std::vector<Piece>& Skeleton() {
  // Row order matters: parents are indices into this table, and row 0 is the piece both builders
  // make a circle.
  static const std::vector<Piece> rows = {
      {6, 194, 46, 46, 1, 29, 194, 0.64f, -38, 38},   {8, 140, 42, 54, -1, 0, 0, 1.24f, 0, 0},
      {10, 102, 38, 40, 1, 29, 142, 0.84f, -24, 24},  {0, 146, 14, 42, 1, 7, 188, 0.18f, -150, 150},
      {1, 110, 12, 38, 3, 7, 148, 0.16f, -8, 135},    {44, 146, 14, 42, 1, 51, 188, 0.18f, -150, 150},
      {45, 110, 12, 38, 5, 51, 148, 0.16f, -8, 135},  {10, 58, 18, 48, 2, 19, 106, 0.45f, -32, 105},
      {11, 14, 16, 46, 7, 19, 60, 0.29f, -128, 3},    {10, 0, 34, 14, 8, 19, 14, 0.16f, -38, 26},
      {30, 58, 18, 48, 2, 39, 106, 0.45f, -32, 105},  {31, 14, 16, 46, 10, 39, 60, 0.29f, -128, 3},
      {30, 0, 34, 14, 11, 39, 14, 0.16f, -38, 26},
  };
  return rows;
}
constexpr float kPpu = 48;
// Moves the sheet's middle (32, 120) to the person's origin and scales to units: row 1 has its
// centre at pixel (29, 167), which gives (-0.0625, 0.979).
Vec2 Center(const Piece& p) { return {(p.x + p.w / 2 - 32) / kPpu, (p.y + p.h / 2 - 120) / kPpu}; }
Vec2 Pivot(const Piece& p) { return {(p.px - 32) / kPpu, (p.py - 120) / kPpu}; }
// People stand 2.5 units apart, so 80 of them span x from -100 to 97.5, within the 400-unit
// ground. The sheet's bottom edge lies 2.5 below the origin, which leaves the feet 0.01 above the
// ground's top at y = 0.
Vec2 Origin(int person) { return {-100.0f + person * 2.5f, 120 / kPpu + 0.01f}; }
constexpr float kStep = 0.02f;

// ---- through the layer ----

void BuildLayer(int people) {
  SceneObject* ground = SceneObject::Create("ground");
  ground->SetPosition(Vec2{0, -0.5f});
  ground->AddComponent<BoxCollider>()->SetSize({400, 1});
  const auto& sk = Skeleton();
  for (int n = 0; n < people; ++n) {
    SceneObject* root = SceneObject::Create("person");
    root->SetPosition(Origin(n));
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    for (const Piece& p : sk) {
      SceneObject* o = SceneObject::Create("piece", root);
      o->SetLocalPosition(Center(p));
      auto* rb = o->AddComponent<RigidBody>();
      rb->SetInterpolation(Interpolation::Interpolate);
      Collider* c;
      // Comparing addresses finds row 0, because p refers into the same static table.
      if (&p == &sk[0]) {
        auto* circle = o->AddComponent<CircleCollider>();
        circle->SetRadius(p.w / 2 / kPpu);
        c = circle;
      } else {
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize({p.w / kPpu, p.h / kPpu});
        c = box;
      }
      rb->SetMass(p.mass);
      bodies.push_back(rb);
      colliders.push_back(c);
    }
    // Joints need a second pass: a parent may come later in the table, as row 0 hangs on row 1.
    for (size_t i = 0; i < sk.size(); ++i) {
      const Piece& p = sk[i];
      if (p.parent < 0) continue;
      auto* h = bodies[i]->Owner().AddComponent<HingeJoint>();
      h->SetAutoConfigureConnectedAnchor(false);
      // Both anchors are the same pivot seen from each piece's centre. Plain subtraction is enough
      // because the pieces start unrotated: for row 0 it gives (0, -0.479) here and (0, 0.5625) on
      // the parent.
      h->SetAnchor(Pivot(p) - Center(p));
      h->SetConnectedAnchor(Pivot(p) - Center(sk[p.parent]));
      h->SetConnectedBody(bodies[p.parent]);
      // Negating the limits also swaps them, so the lower stays below the upper: -32 to 105
      // becomes -105 to 32.
      h->SetLimits(-p.max, -p.min);
      h->SetUseLimits(true);
    }
    // Turns off all 78 pairs within one person; different people still collide.
    for (size_t i = 0; i < colliders.size(); ++i)
      for (size_t j = i + 1; j < colliders.size(); ++j) Physics::IgnoreCollision(*colliders[i], *colliders[j]);
  }
}

void BM_Layer(benchmark::State& state) {
  auto engine = std::make_unique<Engine>(EngineConfig{kStep, 1});
  BuildLayer(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->RunFrame(kStep);
}

// ---- raw Box2D ----

struct RawWorld {
  b2World world{b2Vec2(0, -9.81f)};
  explicit RawWorld(int people) {
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape gs;
    // Box2D takes half extents, so this is the same 400 x 1 ground as the layer's.
    gs.SetAsBox(200, 0.5f);
    world.CreateBody(&gd)->CreateFixture(&gs, 0)->SetFriction(0.4f);
    const auto& sk = Skeleton();
    for (int n = 0; n < people; ++n) {
      std::vector<b2Body*> bodies;
      for (const Piece& p : sk) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = b2Vec2(Origin(n).x + Center(p).x, Origin(n).y + Center(p).y);
        bd.angularDamping = 0.05f;
        b2Body* b = world.CreateBody(&bd);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        // Fixtures sharing a negative group never collide, which matches the layer's ignored
        // pairs. The + 1 keeps person 0 out of group 0, which means no group.
        fd.filter.groupIndex = static_cast<int16>(-(n + 1));
        b2CircleShape cs;
        b2PolygonShape ps;
        if (&p == &sk[0]) {
          cs.m_radius = p.w / 2 / kPpu;
          fd.shape = &cs;
          // Box2D derives mass from density times area, so dividing by the area gives back the
          // table's mass.
          fd.density = p.mass / (b2_pi * cs.m_radius * cs.m_radius);
        } else {
          ps.SetAsBox(p.w / 2 / kPpu, p.h / 2 / kPpu);
          fd.shape = &ps;
          fd.density = p.mass / ((p.w / kPpu) * (p.h / kPpu));
        }
        b->CreateFixture(&fd);
        bodies.push_back(b);
      }
      for (size_t i = 0; i < sk.size(); ++i) {
        const Piece& p = sk[i];
        if (p.parent < 0) continue;
        b2RevoluteJointDef jd;
        jd.bodyA = bodies[i];
        jd.bodyB = bodies[p.parent];
        Vec2 a = Pivot(p) - Center(p), c = Pivot(p) - Center(sk[p.parent]);
        jd.localAnchorA.Set(a.x, a.y);
        jd.localAnchorB.Set(c.x, c.y);
        jd.enableLimit = true;
        // Box2D measures the angle of body B (the parent) relative to body A (the piece), the
        // reverse of the table's sense, hence the negated and swapped limits, here in radians.
        jd.lowerAngle = -p.max * kDeg2Rad;
        jd.upperAngle = -p.min * kDeg2Rad;
        world.CreateJoint(&jd);
      }
    }
  }
};

void BM_Raw(benchmark::State& state) {
  // The library's own code all through the world's life, not the functions we define again.
  const Box2DOwnCode own;
  RawWorld raw(static_cast<int>(state.range(0)));
  // 8 velocity and 3 position iterations per step.
  for (auto _ : state) raw.world.Step(kStep, 8, 3);
}

// The fixed count makes each repetition build a fresh crowd and step it 500 times, 10 simulated
// seconds, so both sides are timed over the same stretch of motion.
BENCHMARK(BM_Layer)->Arg(80)->Iterations(500)->Repetitions(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Raw)->Arg(80)->Iterations(500)->Repetitions(8)->Unit(benchmark::kMillisecond);

// Keeps the best repetition of each benchmark for the ratio.
class BestOf : public benchmark::ConsoleReporter {
 public:
  BestOf() : ConsoleReporter(OO_None) {}
  // Lowest time per iteration in milliseconds, keyed by function name.
  std::map<std::string, double> best;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Skips the mean, median and deviation rows that repetitions add, which are not measurements
      // of their own.
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      // Cuts the arguments off the name: BM_Layer/80/... becomes BM_Layer, the key main looks up.
      std::string family = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
      double t = r.GetAdjustedCPUTime();
      auto it = best.find(family);
      if (it == best.end() || t < it->second) best[family] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Interleaved repetitions, so a busy machine slows both sides alike.
  std::vector<char*> args(argv, argv + argc);
  // A writable array, because Initialize takes char** and not constant strings.
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.push_back(interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  BestOf reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark that did not run, say through a filter on the command line, reads as 0 here, and
  // without a raw time no ratio is printed.
  double layer = reporter.best["BM_Layer"], raw = reporter.best["BM_Raw"];
  std::printf("layer step: %.3f ms, raw Box2D step: %.3f ms (80 people, 13 pieces each)\n", layer, raw);
  if (raw > 0) std::printf("physics: %.3f ratio\n", layer / raw);
  benchmark::Shutdown();
  return 0;
}
