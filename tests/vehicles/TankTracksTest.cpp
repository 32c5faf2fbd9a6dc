#include <cmath>

#include "VehiclesFixture.h"
#include "art/ground_vehicles/VeduvezTankTrackArt.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VeduvezTankTracks.h"

namespace vehicles_test {

using Tracks = VeduvezTankTracks;

struct TankTracksTest : VehiclesFixture {
  VeduvezBody* tank = nullptr;
  Tracks* tracks = nullptr;

  void Tank(float x = 0) {
    tank = Spawn("heavy_tank", {x, 4});
    ASSERT_TRUE(tank);
    tracks = tank->Vehicle()->Tracks();
    ASSERT_TRUE(tracks);
    Steps(60);
  }
  /// The world centre of a near-belt link.
  engine::Vec2 LinkPoint(int link) const {
    const auto& v = tracks->BeltMesh(1)->Vertices();
    const size_t k = static_cast<size_t>(4 * link);
    const engine::Vec2 local = (v[k].xy() + v[k + 1].xy() + v[k + 2].xy() + v[k + 3].xy()) * 0.25f;
    return tank->Primary()->OwnerPtr()->TransformPoint(local);
  }
  /// Belt travel over n steps, in design units, unwrapped.
  float Travel(int n) {
    const float before = tracks->Phase();
    Steps(n);
    const float L = VeduvezTankTrackArt::Length;
    float d = std::fmod(tracks->Phase() - before + 1.5f * L, L) - 0.5f * L;
    return d;
  }
};

TEST_F(TankTracksTest, TheRunningGearIsBuiltInItsDrawingOrder) {
  Tank();
  struct Case {
    int order;
    const engine::Renderer* renderer;
  } cases[] = {{-2, tracks->FarBacking()}, {-1, tracks->BeltRenderer(0)}, {0, tracks->NearBacking()},
               {1, tracks->Sprocket(0)->GetComponent<engine::SpriteRenderer>()},
               {1, tracks->Sprocket(1)->GetComponent<engine::SpriteRenderer>()}, {2, tracks->BeltRenderer(1)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.renderer);
    EXPECT_EQ(c.renderer->SortingOrder(), c.order) << c.renderer->Owner().Name();
  }
  // The hatch, set up after the tracks, puts the chassis above the driver dropping in.
  EXPECT_EQ(VeduvezPart::RendererOf(*tank)->SortingOrder(), 5);
  for (int b = 0; b < 2; ++b) {
    const auto& mesh = *tracks->BeltMesh(b);
    ASSERT_EQ(mesh.Vertices().size(), 256u);
    EXPECT_EQ(mesh.Triangles().size(), 384u);
    // Link 1 wears atlas tile (0 + 13) mod 4 = 1; the far belt is tinted.
    EXPECT_NEAR(mesh.UVs()[4].x, 32.5f / 128, 1e-6f);
    EXPECT_NEAR(mesh.UVs()[6].x, 63.5f / 128, 1e-6f);
    EXPECT_EQ(mesh.Colors()[0], b == 0 ? VeduvezTankTrackArt::FarTint : VeduvezTankTrackArt::NearTint);
  }
  EXPECT_EQ(tracks->Sprocket(0)->Parent()->Name(), "Tank running gear");
}

TEST_F(TankTracksTest, TheBeltFollowsTheWheelsAndStandsStillWithThem) {
  Tank();
  const int rebuilds = tracks->MeshRebuilds();
  Steps(20);
  EXPECT_EQ(tracks->MeshRebuilds(), rebuilds) << "a resting tank keeps its belt meshes";
  // Forward to the right: the bottom links run back (toward lower distances) under the hull,
  // and a tank facing left mirrors the wheels' spin through its facing sign.
  for (bool faceLeft : {false, true}) {
    SCOPED_TRACE(faceLeft ? "facing left" : "facing right");
    if (faceLeft) {
      ASSERT_TRUE(tank->Vehicle()->Flip());
      Steps(120);
    }
    const float start = tank->Primary()->RigidBody->Position().x;
    ASSERT_TRUE(tank->Vehicle()->SetDrive(1));
    Steps(40);
    const float travel = Travel(20);
    const float moved = tank->Primary()->RigidBody->Position().x - start;
    EXPECT_LT(travel, -1);
    EXPECT_GT(tracks->MeshRebuilds(), rebuilds);
    EXPECT_GT(moved * (faceLeft ? -1.0f : 1.0f), 0.5f);
    ASSERT_TRUE(tank->Vehicle()->SetDrive(0));
    Steps(100);
  }
}

TEST_F(TankTracksTest, LinksTakeDamageUntilTheTrackBreaks) {
  Tank();
  const engine::Vec2 at = LinkPoint(5);
  engine::Vec2 centre;
  const int link = tracks->NearestLink(at, centre);
  ASSERT_GE(link, 0);
  // Bad hits change nothing.
  EXPECT_FALSE(tracks->HitAt({NAN, 0}, 30));
  EXPECT_FALSE(tracks->HitAt(at, 0));
  EXPECT_FALSE(tracks->HitAt(at, -5));
  EXPECT_FALSE(tracks->HitAt(at, INFINITY));
  EXPECT_EQ(tracks->LinkDamage(link), 0);
  EXPECT_FALSE(tracks->HitAt(at, 17));
  EXPECT_FALSE(tracks->Broken());
  EXPECT_TRUE(tracks->HitAt(at, 1)) << "the 18th point of damage on one link breaks the track";
  EXPECT_TRUE(tracks->Broken());
  EXPECT_TRUE(tracks->NearBacking()->ForcedHidden());
  EXPECT_TRUE(tracks->FarBacking()->ForcedHidden());
  // It unravels outward from the break.
  for (int i = 0; i < Tracks::Links; ++i) {
    const int d = Tracks::LinkDistance(i, link);
    const float expected = d < 3 ? 0.0f : static_cast<float>(i % 3) * 0.012f + 0.018f * static_cast<float>(d);
    EXPECT_NEAR(tracks->ReleaseDelay(i), expected, 1e-5f) << i;
  }
  EXPECT_NEAR(tracks->ReleaseDelay((link + 32) % 64), 0.576f + static_cast<float>((link + 32) % 64 % 3) * 0.012f, 1e-5f);
  EXPECT_TRUE(tracks->Debris(1, link).Detached);
  EXPECT_FALSE(tracks->Debris(1, (link + 10) % 64).Detached);
  // A heavy hit on the broken track throws every link within 3 of it off at once.
  const int far = (link + 20) % 64;
  engine::Vec2 c2;
  ASSERT_EQ(tracks->NearestLink(LinkPoint(far), c2), far);
  EXPECT_FALSE(tracks->HitAt(LinkPoint(far), 40));
  for (int i = 0; i < Tracks::Links; ++i)
    EXPECT_TRUE(Tracks::LinkDistance(i, far) > 3 || tracks->Debris(1, i).Detached) << i;
  EXPECT_FALSE(tracks->Debris(1, (far + 5) % 64).Detached);
}

TEST_F(TankTracksTest, ABrokenTrackThrowsItsLinksWhichFallAndVanish) {
  Tank();
  const int top = 40;  // on the top run
  tracks->BreakAt(LinkPoint(top));
  ASSERT_TRUE(tracks->Broken());
  const float y0 = tracks->Debris(1, top).Position.y;
  Steps(30);
  const auto& d = tracks->Debris(1, top);
  EXPECT_TRUE(d.Detached);
  EXPECT_GT(d.Age, 0.5f);
  EXPECT_LT(d.Position.y, y0) << "thrown up, then falling";
  EXPECT_LT(d.Velocity.y, 0);
  EXPECT_FALSE(tracks->DebrisFinished());
  Steps(80);  // past the last link's delay plus its lifetime
  EXPECT_TRUE(tracks->DebrisFinished());
  EXPECT_FALSE(tracks->BeltRenderer(0)->Enabled());
  EXPECT_FALSE(tracks->BeltRenderer(1)->Enabled());
  engine::Vec2 point, normal;
  EXPECT_FALSE(tracks->TryPressurePoint({0, 1}, point));
  EXPECT_FALSE(tracks->Trace({0, 10}, {0, -1}, 20, point, normal));
  EXPECT_EQ(tracks->NearestLink({0, 1}, point), -1);
  EXPECT_FALSE(tracks->HitAt({0, 1}, 30));
}

TEST_F(TankTracksTest, RaysFindTheAttachedLinks) {
  Tank();
  const engine::Vec2 top = LinkPoint(40);
  engine::Vec2 point, normal;
  ASSERT_TRUE(tracks->Trace(top + engine::Vec2(0, 3), {0, -1}, 10, point, normal));
  EXPECT_NEAR(point.x, top.x, 1e-3f);
  // The far belt sits 0.3 higher, so from above its outer face (0.4 above its centre) comes first.
  EXPECT_NEAR(point.y, top.y + 0.7f, 0.02f);
  EXPECT_GT(normal.y, 0.9f);
  // Pointing away, or too short: a miss leaves point at the origin and the normal against the ray.
  EXPECT_FALSE(tracks->Trace(top + engine::Vec2(0, 3), {0, 1}, 10, point, normal));
  EXPECT_EQ(point, top + engine::Vec2(0, 3));
  EXPECT_EQ(normal, engine::Vec2(0, -1));
  EXPECT_FALSE(tracks->Trace(top + engine::Vec2(0, 3), {0, -1}, 1, point, normal));
  ASSERT_TRUE(tracks->TryPressurePoint(top + engine::Vec2(0, 3), point));
  EXPECT_LT((point - top).Length(), 0.5f);
}

TEST_F(TankTracksTest, DamageDarkensBeltsAndSprockets) {
  Tank();
  tracks->SetDamage(1);
  EXPECT_EQ(tracks->BeltMesh(1)->Colors()[7], engine::Color32(120, 114, 108, 255));
  EXPECT_EQ(tracks->BeltMesh(0)->Colors()[7], engine::Color32(95, 95, 90, 255));
  const engine::Color c = tracks->Sprocket(1)->GetComponent<engine::SpriteRenderer>()->GetColor();
  EXPECT_NEAR(c.r, 0.504f, 1e-4f);
  EXPECT_NEAR(c.g, 0.472f, 1e-4f);
  EXPECT_NEAR(c.b, 0.44f, 1e-4f);
  tracks->SetDamage(NAN);
  EXPECT_EQ(tracks->BeltMesh(1)->Colors()[7], engine::Color32(120, 114, 108, 255));
  // Removal releases the running gear.
  engine::Ref<engine::SceneObject> sprocket(tracks->Sprocket(0));
  world->Remove(tank);
  Steps(1);
  EXPECT_FALSE(sprocket.Get());
}

}  // namespace vehicles_test
