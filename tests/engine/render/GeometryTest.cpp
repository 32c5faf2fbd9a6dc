#include <gtest/gtest.h>

#include <vector>

#include "RenderFixture.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using render_test::RenderFixture;

TEST_F(RenderFixture, LineWidthAndColourAlongItsLength) {
  MakeCamera(4);  // 8 px per unit
  auto* obj = SceneObject::Create("line");
  auto* line = obj->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {-3, 0, 0});
  line->SetPosition(1, {3, 0, 0});
  line->SetStartWidth(0);
  line->SetEndWidth(2);
  line->SetStartColor({1, 0, 0, 1});
  line->SetEndColor({0, 0, 1, 1});
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1);
  line->SetWidthMultiplier(2);
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 2);
  EXPECT_FLOAT_EQ(line->WidthAt(0.25f), 1);
  PixelImage img = Frame();
  // At x = 0 (t 0.5) the line is 2 units = 16 px thick and half red, half blue.
  Color32 mid = At(img, 32, 32);
  EXPECT_NEAR(mid.r, 128, 3);
  EXPECT_NEAR(mid.b, 128, 3);
  EXPECT_EQ(At(img, 32, 32 + 7).a, 255);
  EXPECT_EQ(At(img, 32, 32 + 9), (Color32{0, 0, 0, 255}));
  // Near the thin end almost nothing; near the thick end 4 units wide.
  EXPECT_EQ(At(img, 32 - 22, 32 + 3), (Color32{0, 0, 0, 255}));
  EXPECT_GT(At(img, 32 + 22, 32 + 12).b, 200);
  // A width curve takes over from start and end widths; it is read at the
  // points, so the line gets a point in the middle.
  const Vec3 three[] = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
  line->SetPositions(three, 3);
  line->SetWidthMultiplier(1);
  line->SetWidthCurve(AnimationCurve::Flat({{0, 0}, {0.5f, 3}, {1, 0}}));
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 3);
  EXPECT_FLOAT_EQ(line->WidthAt(1), 0);
  line->SetColorGradient(Gradient({{{0, 1, 0, 1}, 0}}, {{1, 0}}));
  img = Frame();
  EXPECT_EQ(At(img, 32, 32 + 11), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderFixture, LineCornersCapsAndLoopsStayConnected) {
  MakeCamera(4);
  auto* obj = SceneObject::Create("line");
  auto* line = obj->AddComponent<LineRenderer>();
  const Vec3 pts[] = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}};
  line->SetPositions(pts, 3);
  line->SetStartWidth(2);
  line->SetEndWidth(2);
  line->SetStartColor({1, 1, 1, 0.5f});
  line->SetEndColor({1, 1, 1, 0.5f});
  line->SetNumCornerVertices(4);
  line->SetNumCapVertices(4);
  PixelImage img = Frame();
  // Half-transparent white over black: every covered pixel is 128, so no
  // pixel is drawn twice, at the joint or where the caps meet the strip.
  int covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color32 c = At(img, x, y);
      if (c.r == 0) continue;
      ++covered;
      EXPECT_EQ(c.r, 128) << x << "," << y;
    }
  EXPECT_GT(covered, 200);
  // The outer corner at (2, -2) is rounded: a pixel 1.15 units out along the
  // diagonal (inside a mitred corner) stays dark, while the rounded cap
  // reaches 0.8 units behind the start point.
  EXPECT_EQ(At(img, 54, 9).r, 0);
  EXPECT_EQ(At(img, 53, 10).r, 128);
  EXPECT_EQ(At(img, 9, 16).r, 128);
  EXPECT_EQ(At(img, 6, 16).r, 0);
  line->SetLoop(true);
  line->SetNumCapVertices(0);
  img = Frame();
  EXPECT_EQ(At(img, 32, 32).r, 128);  // the closing segment runs along the diagonal
}

TEST_F(RenderFixture, LineItemsNoteExactlyTheVerticesTheirTrianglesUse) {
  // A line writes its vertices and triangles straight into the list and states
  // the range its indices use; the device is handed only that range.
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    bool loop;
    int caps, corners;
    float startWidth, endWidth;
    size_t vertices;
  };
  const std::vector<Case> cases = {
      {"straight, square ends", {{0, 0, 0}, {3, 0, 0}}, false, 0, 0, 1, 1, 4},
      {"bend, round ends and joint", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, false, 3, 2, 1, 1, 2 * 6 + 2 * (1 + 4 + 1)},
      {"straight joint stays mitred", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, false, 0, 4, 1, 1, 6},
      {"reversal", {{0, 0, 0}, {2, 0, 0}, {0, 0.01f, 0}}, false, 0, 3, 1, 1, 2 * 7},
      {"no width at the start: no cap there", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, false, 2, 1, 0, 1, 2 + 5 + 2 * 3 + 2},
      {"loop", {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true, 2, 2, 1, 1, 2 * (1 + 4 * 4)},
      {"repeated points dropped", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, false, 1, 1, 1, 1, 4 + 2 * 4},
  };
  for (const Case& c : cases) {
    auto* obj = SceneObject::Create(c.name);
    auto* line = obj->AddComponent<LineRenderer>();
    line->SetPositions(c.points.data(), static_cast<int>(c.points.size()));
    line->SetLoop(c.loop);
    line->SetNumCapVertices(c.caps);
    line->SetNumCornerVertices(c.corners);
    line->SetStartWidth(c.startWidth);
    line->SetEndWidth(c.endWidth);
    DrawList list;
    list.BeginItem({}, nullptr, BlendMode::Normal);
    list.AddVertex({5, 5}, {}, {});  // an item of another renderer before it
    list.AddTriangle(0, 0, 0);
    line->BuildDrawItems(list);
    ASSERT_EQ(list.Items().size(), 2u) << c.name;
    EXPECT_EQ(list.Vertices().size() - list.Items()[1].firstVertex, c.vertices) << c.name;
    EXPECT_EQ(list.Items()[1].firstIndex + list.Items()[1].indexCount, list.Indices().size()) << c.name;
    EXPECT_EQ(render_test::ExpectItemRangeIsItsTriangles(list, 1, c.name), 0u) << c.name << ": unused vertices";
    Destroy(obj);
  }
}

TEST_F(RenderFixture, MeshColoursAndRepeatingUvs) {
  MakeCamera(1);  // the view is -1..1, 32 px per unit
  // 2 x 1 texture, red then green, repeated: uvs 0..2 across the quad show it twice.
  auto tex = Texture::Create(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}, "stripes", FilterMode::Point, WrapMode::Repeat);
  auto mesh = Mesh::Create("quad");
  mesh->SetVertices(std::vector<Vec3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  mesh->SetUVs(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 1}, {0, 1}});
  mesh->SetTriangles(std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
  auto* obj = SceneObject::Create("mesh");
  auto* r = obj->AddComponent<MeshRenderer>();
  r->SetMesh(mesh);
  r->SetSharedMaterial(Material::Create("m", BlendMode::Normal, tex));
  const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
  PixelImage img = Frame();
  int xs[] = {8, 24, 40, 56};
  Color32 want[] = {red, green, red, green};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(img, xs[i], 20), want[i]) << xs[i];
  // Clamped, the same uvs show the picture once and then its edge (green) to the end.
  tex->SetWrap(WrapMode::Clamp);
  img = Frame();
  Color32 clamped[] = {red, green, green, green};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(img, xs[i], 20), clamped[i]) << xs[i];
  // Vertex colours multiply; negative scale flips the winding and still draws.
  mesh->SetColors(std::vector<Color32>(4, Color32{255, 255, 255, 255}));
  mesh->SetUVs(std::vector<Vec2>{{0, 0}, {0.5f, 0}, {0.5f, 1}, {0, 1}});
  mesh->SetColors(std::vector<Color>{{1, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}});
  obj->SetLocalScale(Vec2{-1, 1});
  img = Frame();
  // Bottom row 1 at y 1.5 px of 64: 1 - 0.5 * 1.5 / 64 of full red; row 62 about half.
  EXPECT_NEAR(At(img, 32, 1).r, 252, 1);
  EXPECT_NEAR(At(img, 32, 62).r, 130, 1);
  // Rewriting the mesh at the same size keeps its storage.
  const Vec3* before = mesh->Vertices().data();
  mesh->SetVertices(std::vector<Vec3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
  EXPECT_EQ(mesh->Vertices().data(), before);
}

TEST_F(RenderFixture, MeshItemsKeepOnlyTrianglesInRangeAndNoteWhatTheyUse) {
  // Meshes with every uv inside the texture are written whole; the rest go
  // triangle by triangle. Either way an item notes the vertex range its kept
  // triangles use, and a triangle with an index past the vertices is dropped.
  struct Case {
    const char* name;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> triangles;
    uint32_t indices, lowest, highest;
  };
  const std::vector<Vec2> inside = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}};
  const std::vector<Vec2> beyond = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0.5f, 0.5f}};
  const std::vector<Case> cases = {
      {"inside, middle vertices only", inside, {1, 2, 3}, 3, 1, 3},
      {"inside, one triangle out of range", inside, {4, 2, 3, 0, 1, 9}, 3, 2, 4},
      {"inside, no uvs at all", {}, {3, 4, 2}, 3, 2, 4},
      // Cut along u = 1 into pieces of their own, after the mesh's five vertices.
      {"beyond, middle vertices only", beyond, {1, 2, 3}, 3 * 3, 5, 11},
      {"beyond, one triangle out of range", beyond, {4, 2, 3, 0, 1, 9}, 3 * 6, 5, 18},
  };
  for (const Case& c : cases) {
    auto mesh = Mesh::Create(c.name);
    mesh->SetVertices(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0}});
    mesh->SetUVs(c.uvs);
    mesh->SetTriangles(c.triangles);
    auto* obj = SceneObject::Create(c.name);
    auto* r = obj->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(Material::Create("m", BlendMode::Normal,
                                          Texture::Create(2, 1, {{255, 0, 0, 255}, {0, 255, 0, 255}}, "stripes",
                                                          FilterMode::Point, WrapMode::Repeat)));
    DrawList list;
    list.BeginItem({}, nullptr, BlendMode::Normal);
    list.AddVertex({}, {}, {});
    list.AddTriangle(0, 0, 0);
    r->BuildDrawItems(list);
    ASSERT_EQ(list.Items().size(), 2u) << c.name;
    render_test::ExpectItemRangeIsItsTriangles(list, 1, c.name);
    EXPECT_EQ(list.Items()[1].indexCount, c.indices) << c.name;
    EXPECT_EQ(list.Items()[1].lowest, c.lowest) << c.name;
    EXPECT_EQ(list.Items()[1].highest, c.highest) << c.name;
    Destroy(obj);
  }
}

TEST(ParticleSystem, LifetimeCurvesAndVelocityLimit) {
  Engine eng;
  auto* obj = SceneObject::Create("sparks");
  auto* ps = obj->AddComponent<ParticleSystem>();
  EXPECT_FALSE(ps->IsPlaying());
  ps->simulationSpace = SimulationSpace::World;
  ps->maxParticles = 2;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Gradient({{Color::White(), 0}}, {{0, 0}, {1, 0.5f}, {0, 1}});
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.5f);
  EmitParams e;
  e.position = Vec3{1, 2, 0};
  e.velocity = Vec2{3, 0};
  e.startLifetime = 1;
  e.startSize = 2;
  e.startColor = Color32{255, 0, 0, 200};
  ps->Emit(e);
  ps->Emit(e);
  ps->Emit(e);  // over the limit: not born
  EXPECT_EQ(ps->ParticleCount(), 2);
  ps->Simulate(0.5f);
  const Particle& p = ps->Particles()[0];
  EXPECT_FLOAT_EQ(p.position.x, 2.5f);
  EXPECT_FLOAT_EQ(ps->CurrentSize(p), 1.5f);
  Color c = ps->CurrentColor(p);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.a, 200.0f / 255.0f);  // alpha key 1 at the middle times the emitted alpha
  ps->Simulate(0.25f);
  EXPECT_NEAR(ps->CurrentColor(ps->Particles()[0]).a, 0.5f * 200 / 255, 1e-6f);
  ps->Simulate(0.25f);  // age 1: dead
  EXPECT_EQ(ps->ParticleCount(), 0);

  // Speed limit 4 with damping 0.5 halves the excess each step; gravity pulls down.
  ps->colorOverLifetimeEnabled = false;
  ps->limitVelocityEnabled = true;
  ps->speedLimit = 4;
  ps->dampen = 0.5f;
  e.velocity = Vec2{12, 0};
  e.startLifetime = 10;
  ps->Emit(e);
  ps->Simulate(0.1f);
  EXPECT_FLOAT_EQ(ps->Particles()[0].velocity.x, 8);
  ps->Simulate(0.1f);
  EXPECT_FLOAT_EQ(ps->Particles()[0].velocity.x, 6);
  ps->Clear();
  ps->limitVelocityEnabled = false;
  ps->gravityModifier = 1;
  e.velocity = Vec2{0, 0};
  ps->Emit(e);
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->Particles()[0].velocity.y, -4.905f, 1e-5f);
  // Bad input is ignored; stop with clear removes everything.
  e.position = Vec3{NAN, 0, 0};
  ps->Emit(e);
  EXPECT_EQ(ps->ParticleCount(), 1);
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
}
