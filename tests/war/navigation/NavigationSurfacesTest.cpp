// The graph of standing spots and the terrain tests under it.
#include <cmath>

#include "NavigationFixture.h"
#include "body/VeduvezPart.h"
#include "engine/physics/Physics.h"
#include "person/VeduvezVonnelPerson.h"

namespace navigation_test {
namespace {

std::vector<Vec2> NodesIn(const Nav::Graph& g, int column) {
  std::vector<Vec2> out;
  auto it = g.Columns.find(column);
  if (it != g.Columns.end())
    for (int n : it->second) out.push_back(g.Surfaces[static_cast<size_t>(n)].Point);
  return out;
}

TEST_F(NavigationFixture, AFlatFloorGivesOneSpotPerColumn) {
  Frames(1);
  BuildGraph();
  const Nav::Graph& g = *nav.CurrentGraph();
  ASSERT_EQ(g.Surfaces.size(), 212u);
  for (int c = 0; c < 212; ++c) {
    const std::vector<Vec2> nodes = NodesIn(g, c);
    ASSERT_EQ(nodes.size(), 1u) << c;
    EXPECT_NEAR(nodes[0].x, -63.5f + 0.6f * static_cast<float>(c), 1e-4f);
    EXPECT_NEAR(nodes[0].y, 0, 1e-4f);
  }
  EXPECT_EQ(g.Revision, nav.Revision());
  // A build costs one query per column: 212 in five slices of 48.
  EXPECT_FALSE(nav.Building());
}

TEST_F(NavigationFixture, TablesCratesSlopesAndSlidingBodies) {
  Block({0.3f, 0.5f}, {1.4f, 1});  // a crate-sized block from x = -0.4 to 1.0
  Block({20, 2}, {6, 0.3f}, 40);   // a slope of 40 degrees: too steep to stand on
  const engine::Ref<engine::SceneObject> slider = Block({-20, 3}, {3, 0.3f});
  auto* rb = slider->AddComponent<engine::RigidBody>();
  rb->SetGravityScale(0);
  rb->SetVelocity({0.4f, 0});
  Frames(1);
  BuildGraph();
  const Nav::Graph& g = *nav.CurrentGraph();
  // Columns over the block: its top and the floor under it.
  ASSERT_EQ(NodesIn(g, 105).size(), 1u);  // x = -0.5, just beside it
  for (int c : {106, 107}) {
    const std::vector<Vec2> nodes = NodesIn(g, c);
    ASSERT_EQ(nodes.size(), 2u) << c;
    EXPECT_NEAR(nodes[0].y, 1, 1e-4f);
    EXPECT_NEAR(nodes[1].y, 0, 1e-4f);
  }
  // The slope carries nothing; the floor under it does.
  const int slopeColumn = static_cast<int>(std::nearbyint((20 + 63.5) / 0.6));
  ASSERT_EQ(NodesIn(g, slopeColumn).size(), 1u);
  EXPECT_NEAR(NodesIn(g, slopeColumn)[0].y, 0, 1e-4f);
  // The body sliding at 0.4 units per second neither.
  const int slideColumn = static_cast<int>(std::nearbyint((-20 + 63.5) / 0.6));
  ASSERT_EQ(NodesIn(g, slideColumn).size(), 1u);
  EXPECT_NEAR(NodesIn(g, slideColumn)[0].y, 0, 1e-4f);
  EXPECT_FALSE(nav.IsSupported({-20, 3.15f}, false));
}

TEST_F(NavigationFixture, ObstaclesAreTerrainButNeverPeopleOrTriggers) {
  engine::Ref<VeduvezBody> person = Fighter({0, 0});
  engine::Ref<VeduvezBody> crate = world->Spawn(Row("crate"), {6, 1});
  const engine::Ref<engine::SceneObject> trigger = Block({-6, 1}, {1, 1});
  trigger->GetComponent<engine::BoxCollider>()->SetTrigger(true);
  Frames(30);
  ASSERT_TRUE(person && crate);
  EXPECT_FALSE(nav.IsObstacle(VeduvezPart::ColliderOf(*person)));
  EXPECT_TRUE(nav.IsObstacle(VeduvezPart::ColliderOf(*crate)));
  EXPECT_FALSE(nav.IsObstacle(trigger->GetComponent<engine::BoxCollider>()));
  EXPECT_FALSE(nav.IsObstacle(nullptr));
  // A person on the line does not block the view; the crate does.
  EXPECT_TRUE(nav.Visible({-3, 2}, {3, 2}, nullptr));
  EXPECT_FALSE(nav.Visible({3, 1}, {9, 1}, nullptr));
  // ...unless it is the body looked at.
  EXPECT_TRUE(nav.Visible({3, 1}, {6, 1}, crate.Get()));
  EXPECT_FALSE(nav.Visible({3, 1}, {NAN, 1}, nullptr));
  EXPECT_TRUE(nav.Visible({3, 1}, {3, 1}, nullptr));
  // A disabled collider is no obstacle, and a destroyed one never.
  VeduvezPart::ColliderOf(*crate)->SetEnabled(false);
  EXPECT_FALSE(nav.IsObstacle(VeduvezPart::ColliderOf(*crate)));
}

// Each case stands in its own lane; the line runs at chest height through what stands at the
// lane's centre, from 3 before it to `reach` past it.
TEST_F(NavigationFixture, LineOfSightPassesPeopleAndExcludedLayersButNotTerrain) {
  enum class Thing { Person, Crate };
  struct Case {
    const char* name;
    Thing thing;
    int layer;       ///< battle layer of its pieces, -1 its own
    bool wall;       ///< a wall 1.5 past it
    bool ignoreIt;   ///< it is the body looked at
    float reach;
    bool clear;
  } cases[] = {
      {"a person", Thing::Person, -1, false, false, 3, true},
      {"a person on the blue layer", Thing::Person, 28, false, false, 3, true},
      {"a person on the red layer before a wall", Thing::Person, 29, true, false, 3, false},
      {"a person on the red layer, the line ending short of the wall", Thing::Person, 29, true, false, 1.2f, true},
      {"a crate", Thing::Crate, -1, false, false, 3, false},
      {"a crate on the remains layer", Thing::Crate, 27, false, false, 3, true},
      {"the crate looked at", Thing::Crate, -1, false, true, 3, true},
      {"the person looked at before a wall", Thing::Person, 28, true, true, 3, false},
      {"a line starting inside the crate", Thing::Crate, -1, false, false, -3, false},
  };
  struct Lane {
    float x;
    engine::Ref<VeduvezBody> body;
  };
  std::vector<Lane> lanes;
  float x = -50;
  for (const Case& c : cases) {
    Lane lane{x, c.thing == Thing::Person ? Fighter({x, 0}) : world->Spawn(Row("crate"), {x, 1})};
    if (c.wall) Block({x + 1.5f, 2}, {0.3f, 4});
    lanes.push_back(lane);
    x += 12;
  }
  Frames(40);
  for (size_t i = 0; i < lanes.size(); ++i) {
    const Case& c = cases[i];
    VeduvezBody* body = lanes[i].body.Get();
    ASSERT_TRUE(body && body->Parts()) << c.name;
    if (c.layer >= 0)
      for (const auto& ref : *body->Parts())
        if (VeduvezPart* p = ref.Get()) p->SetBattleCollisionLayer(c.layer, false);
  }
  Frames(1);
  for (size_t i = 0; i < lanes.size(); ++i) {
    const Case& c = cases[i];
    VeduvezBody* body = lanes[i].body.Get();
    const Vec2 centre = VeduvezPart::RigidBodyOf(*body)->Position();
    const float y = centre.y;
    const Vec2 from = c.reach < 0 ? Vec2(centre.x, y) : Vec2(lanes[i].x - 3, y);
    const Vec2 to(lanes[i].x + std::fabs(c.reach), y);
    EXPECT_EQ(nav.Visible(from, to, c.ignoreIt ? body : nullptr), c.clear) << c.name;
    EXPECT_EQ(nav.Visible(to, from, c.ignoreIt ? body : nullptr), c.clear) << c.name << ", looking back";
  }
}

TEST_F(NavigationFixture, InvalidationAndTraversalFailuresRaiseTheRevision) {
  Frames(1);
  BuildGraph();
  const int32_t built = nav.Revision();
  nav.ReportTraversalFailure();
  EXPECT_EQ(nav.Revision(), built + 1);
  nav.ReportTraversalFailure();  // a rebuild is already due
  EXPECT_EQ(nav.Revision(), built + 1);
  // Raising the revision while a build runs: the finished graph carries the older one.
  nav.EnsureGraph();
  ASSERT_TRUE(nav.Building());
  engine.RunFrame(0.02);
  nav.Tick();
  nav.InvalidateSurfaces();
  for (int i = 0; i < 10 && nav.Building(); ++i) {
    engine.RunFrame(0.02);
    nav.Tick();
  }
  EXPECT_EQ(nav.CurrentGraph()->Revision, built + 1);
  EXPECT_LT(nav.CurrentGraph()->Revision, nav.Revision());
  nav.Clear();
  EXPECT_FALSE(nav.CurrentGraph());
  EXPECT_FALSE(nav.Building());
}

TEST_F(NavigationFixture, ClearanceIsQuarterUnitsWideAndALittleTaller) {
  // The default person: 64/48 wide and 5 high in the catalog.
  VeduvezBody& body = *engine::SceneObject::Create("Row only")->AddComponent<VeduvezBody>();
  body.DefinitionIndex = VeduvezObjectCatalog::IndexOf("vonnel_person");
  const Vec2 c = Nav::Clearance(body);
  EXPECT_FLOAT_EQ(c.x, 1.25f);  // ceil((1.333 * 0.8 + 0.08) * 4) / 4
  EXPECT_FLOAT_EQ(c.y, 5.08f);
  body.DefinitionIndex = -1;
  EXPECT_EQ(Nav::Clearance(body), Vec2{});
}

}  // namespace
}  // namespace navigation_test
