// A small scene drawn by the application's own headless frame loop, written as
// a PNG into the test output folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/ColorMath.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PerlinNoise.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A round soft glow, white with painted alpha.
std::shared_ptr<Texture> Glow(int side) {
  std::vector<Color32> px(static_cast<size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
      // Alpha falls from the centre to 0 at the inscribed circle. Halfway out a is 0.5 and the
      // painted alpha a quarter. The corners lie farther out than 1, so without the clamp their
      // negative values would square to a visible alpha.
      float a = mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
      px[static_cast<size_t>(y * side + x)] = {255, 255, 255, ToByte(a * a)};
    }
  return Texture::Create(side, side, px, "glow", FilterMode::Bilinear);
}

// A crate: brown planks with a dark frame and a bright bottom row (row 0).
std::shared_ptr<Texture> Crate() {
  std::vector<Color32> px(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      bool frame = x == 0 || x == 15 || y == 15 || x == y || x == 15 - y;
      px[static_cast<size_t>(y * 16 + x)] = frame ? Color32{90, 55, 25, 255} : Color32{170, 115, 60, 255};
      // Written after the frame test, so row 0 is bright over its whole width, corners included.
      if (y == 0) px[static_cast<size_t>(x)] = {255, 230, 80, 255};
    }
  return Texture::Create(16, 16, px, "crate");
}

// Emits sparks from its object every frame and spins the crates.
class Fountain : public Component {
 public:
  // Not owned. Update uses it without a null check, so BuildScene has to set it before the first
  // frame runs.
  ParticleSystem* sparks = nullptr;
  std::vector<SceneObject*> spinning;
  void Update() override {
    for (int i = 0; i < 3; ++i) {
      // Degrees, swinging between 40 and 80. The offset of 2.1 radians per spark is about a third
      // of a turn, so the three sway out of step.
      float a = 60 + 20.0f * std::sin(static_cast<float>(Time::time()) * 7 + i * 2.1f);
      EmitParams e;
      e.position = Vec3{0, 0.5f, 0};
      e.velocity = Vec2{1, 0}.Rotated(a) * (5.0f + i);
      e.startLifetime = 1.2f;
      e.startSize = 0.35f;
      e.startColor = ToColor32(HsvToRgb(0.08f + 0.05f * i, 0.8f, 1));
      sparks->Emit(e);
    }
    // A fixed step per update, not scaled by elapsed time: 45 updates turn a crate by 67.5
    // degrees.
    for (SceneObject* o : spinning) o->SetLocalRotation(o->LocalRotation() + 1.5f);
  }
};

// Holds shared references to the textures and sprites. The crate and glow are painted when the
// struct is constructed; the noise texture and both sprites stay empty until BuildScene fills
// them.
struct SceneArt {
  std::shared_ptr<Texture> crate = Crate(), glow = Glow(32), noise;
  std::shared_ptr<Sprite> crateSprite, glowSprite;
};

void BuildScene(SceneArt& art) {
  auto* camObj = SceneObject::Create("Main Camera");
  camObj->SetPosition(Vec3{0, 3, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // Half the height: with the camera at y 3 the view covers y -1..7, and at 480 x 270 about 7.1
  // units to each side.
  cam->SetOrthographicSize(4);
  // In bytes this is (41, 56, 82), for example 0.16 * 255 = 40.8 rounded up; the test looks for
  // exactly this sky colour.
  cam->SetBackgroundColor({0.16f, 0.22f, 0.32f, 1});

  // Ground: a tiled strip of a noise texture, mesh hills behind it.
  std::vector<Color32> ground(32 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 32; ++x) {
      float n = PerlinNoise(x * 0.3f, y * 0.3f);
      ground[static_cast<size_t>(y * 32 + x)] = ToColor32(Color{0.25f, 0.45f, 0.2f, 1} * (0.7f + 0.6f * n));
      // Alpha is set afterwards so the strip is opaque whatever the brightness product left in it.
      ground[static_cast<size_t>(y * 32 + x)].a = 255;
    }
  art.noise = Texture::Create(32, 8, ground, "ground", FilterMode::Point, WrapMode::Repeat);
  auto* groundObj = SceneObject::Create("Ground");
  groundObj->SetPosition(Vec2{0, -0.5f});
  auto* g = groundObj->AddComponent<SpriteRenderer>();
  g->SetSprite(Sprite::FromTexture(art.noise, 8));  // 4 x 1 units, tiled
  g->SetDrawMode(SpriteDrawMode::Tiled);
  // Five repeats of the 4 unit sprite, wider than the view. Centred at y -0.5, the strip has its
  // top edge at y 0, where the lower crates stand.
  g->SetSize({20, 1});

  auto mesh = Mesh::Create("hills");
  std::vector<Vec3> v;
  std::vector<Color32> c;
  std::vector<Vec2> uv;
  std::vector<uint32_t> idx;
  // 41 columns from x -10 to 10, each adding a bottom vertex (index 2i) and a top one (2i + 1).
  // All three arrays grow together so that their indices match.
  for (int i = 0; i <= 40; ++i) {
    float x = -10 + i * 0.5f;
    v.push_back({x, 0, 0});
    v.push_back({x, 1.5f + std::sin(x * 0.9f) * 0.8f + PerlinNoise(x, 0.5f), 0});
    c.push_back({40, 70, 60, 255});
    c.push_back({110, 150, 170, 255});
    uv.push_back({x * 0.5f, 0});
    uv.push_back({x * 0.5f, 1});
    if (i > 0) {
      uint32_t b = static_cast<uint32_t>(i * 2);
      // Two triangles join this column to the one before. For i = 1, b is 2 and they are 0, 2, 3
      // and 0, 3, 1.
      idx.insert(idx.end(), {b - 2, b, b + 1, b - 2, b + 1, b - 1});
    }
  }
  mesh->SetVertices(v);
  mesh->SetColors(c);
  mesh->SetUVs(uv);
  mesh->SetTriangles(idx);
  auto* hills = SceneObject::Create("Hills");
  auto* mr = hills->AddComponent<MeshRenderer>();
  mr->SetMesh(mesh);
  mr->SetSortingOrder(-10);

  // Crates, one rotated, one flipped and tinted, inside a sorting group with a glow.
  art.crateSprite = Sprite::FromTexture(art.crate, 16);
  art.glowSprite = Sprite::FromTexture(art.glow, 32);
  auto* stack = SceneObject::Create("Stack");
  // The members' orders 0, 1, 2 and 10 compare only with each other. To the rest of the scene the
  // whole stack sits at 5, so even the halo stays below the rope at 20.
  stack->AddComponent<SortingGroup>()->SetSortingOrder(5);
  auto* fountain = SceneObject::Create("Fountain")->AddComponent<Fountain>();
  for (int i = 0; i < 3; ++i) {
    auto* o = SceneObject::Create("Crate", stack);
    // Centres at x -3, -1.7 and -0.4, the middle crate raised by one unit. The first spans y 0..1,
    // which the test's pixel check relies on.
    o->SetPosition(Vec2{-3.0f + i * 1.3f, 0.5f + (i == 1 ? 1.0f : 0.0f)});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(art.crateSprite);
    r->SetSortingOrder(i);
    if (i == 1) fountain->spinning.push_back(o);
    if (i == 2) {
      r->SetFlipY(true);
      r->SetColor({0.7f, 0.9f, 1, 1});
    }
  }
  auto* halo = SceneObject::Create("Halo", stack);
  halo->SetPosition(Vec2{-1.7f, 1.5f});
  // The one unit glow now spans x -2.95..-0.45 and y 0.25..2.75, so its added light misses the
  // crate pixel the test compares exactly.
  halo->SetLocalScale(Vec2{2.5f, 2.5f});
  auto* hr = halo->AddComponent<SpriteRenderer>();
  hr->SetSprite(art.glowSprite);
  hr->SetColor({1, 0.9f, 0.4f, 0.8f});
  hr->SetSharedMaterial(Material::Find("Additive"));
  hr->SetSortingOrder(10);

  // A rope with rounded joints and a loop.
  auto* ropeObj = SceneObject::Create("Rope");
  auto* rope = ropeObj->AddComponent<LineRenderer>();
  std::vector<Vec3> pts;
  // 13 points from x 1 to 5.8, hanging from y 5.5 at the ends to 4.3 at the middle one (i = 6).
  for (int i = 0; i <= 12; ++i) pts.push_back({1.0f + i * 0.4f, 5.5f - 1.2f * std::sin(i / 12.0f * kPi), 0});
  rope->SetPositions(pts.data(), static_cast<int>(pts.size()));
  rope->SetWidthCurve(AnimationCurve::Smooth({{0, 0.05f}, {0.5f, 0.25f}, {1, 0.05f}}));
  rope->SetColorGradient(Gradient({{{1, 0.3f, 0.3f, 1}, 0}, {{1, 1, 0.4f, 1}, 1}}, {{1, 0}, {0.6f, 1}}));
  rope->SetNumCapVertices(3);
  rope->SetNumCornerVertices(2);
  rope->SetSortingOrder(20);
  auto* ringObj = SceneObject::Create("Ring");
  ringObj->SetPosition(Vec2{3.5f, 1.8f});
  auto* ring = ringObj->AddComponent<LineRenderer>();
  // The points are relative to the ring's object; read as world positions they would circle the
  // origin instead of (3.5, 1.8).
  ring->SetUseWorldSpace(false);
  ring->SetLoop(true);
  std::vector<Vec3> circle;
  // Corners at 0, 60 and so on to 300 degrees. The first is not repeated at the end because the
  // loop setting closes the ring.
  for (int i = 0; i < 6; ++i) circle.push_back(Vec3{Vec2{0.9f, 0}.Rotated(i * 60.0f), 0});
  ring->SetPositions(circle.data(), 6);
  ring->SetStartWidth(0.12f);
  ring->SetEndWidth(0.12f);
  ring->SetStartColor({0.5f, 1, 1, 1});
  ring->SetEndColor({0.5f, 1, 1, 1});
  ring->SetNumCornerVertices(3);

  // Sparks: world space, gravity, fading alpha, shrinking, stretched along velocity.
  auto* sparkObj = SceneObject::Create("Sparks");
  sparkObj->SetPosition(Vec2{0.5f, 0});
  auto* ps = sparkObj->AddComponent<ParticleSystem>();
  ps->simulationSpace = SimulationSpace::World;
  // Above what this run can emit: 3 sparks in each of 45 frames make 135.
  ps->maxParticles = 300;
  ps->gravityModifier = 0.6f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetime = Gradient({{Color::White(), 0}}, {{1, 0}, {1, 0.5f}, {0, 1}});
  ps->sizeOverLifetimeEnabled = true;
  ps->sizeOverLifetime = AnimationCurve::EaseInOut(0, 1, 1, 0.2f);
  ps->renderMode = ParticleRenderMode::Stretch;
  ps->lengthScale = 1;
  ps->velocityScale = 0.05f;
  // The particles have no sprite to bring a texture, so the glow comes in through a copy of the
  // material.
  ps->SetSharedMaterial(Material::Find("Additive")->Copy(art.glow));
  ps->SetSortingOrder(30);
  fountain->sparks = ps;
}

}  // namespace

// Runs the application for 45 frames with a screenshot path set, checks the last frame's
// statistics while the engine still exists, then reads the PNG back and compares a few world
// positions with the scene's known colours.
TEST(SceneShot, HeadlessFrameLoopDrawsTheWholeScene) {
  std::filesystem::path out = render_test::OutputPath("scene.png");
  std::filesystem::create_directories(out.parent_path());
  // A picture left by an earlier run must not satisfy the checks below.
  std::filesystem::remove(out);
  AppOptions options;
  options.headless = true;
  options.width = 480;
  options.height = 270;
  options.frames = 45;
  options.screenshot = out.string();
  // Declared outside the application's block because the screen callback holds a reference to it;
  // it outlives the engine that draws from it.
  SceneArt art;
  {
    Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("RenderScene", [&art] { BuildScene(art); });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("RenderScene"));
    EXPECT_EQ(app.Run(), 0);
    const RenderStats& stats = app.GetEngine().GetModule<RenderModule>().LastStats();
    // Ground, hills, three crates, halo, rope, ring and the spark system, which counts as one item
    // however many particles it has.
    EXPECT_EQ(stats.items, 9);  // one per renderer
    EXPECT_LT(stats.drawCalls, stats.items);  // neighbours sharing a texture went together
  }
  const PixelImage img = testsupport::ReadPngFile(out);
  ASSERT_EQ(img.width, 480);
  ASSERT_EQ(img.height, 270);
  // Maps a world position to a pixel, y from the bottom. For example (-6.5, 6.8) gives 20.6 and
  // 263.25, cut to pixel (20, 263). The factors hold only for the size asserted above.
  auto at = [&](float wx, float wy) {
    // 270 px for 8 units: 33.75 px per unit around (0, 3).
    int x = static_cast<int>(240 + wx * 33.75f), y = static_cast<int>(135 + (wy - 3) * 33.75f);
    return testsupport::PixelAt(img, x, y);
  };
  // Sky, the crates' bright bottom row (row 0 at the bottom), and the ground.
  EXPECT_EQ(at(-6.5f, 6.8f), (Color32{41, 56, 82, 255}));
  // The bright row is a sixteenth of a unit high, about 2 px, so the sample sits just above y 0:
  // it lands in pixel row 34, and the row covers 33.75 to 35.9.
  EXPECT_EQ(at(-3.0f, 0.02f), (Color32{255, 230, 80, 255}));
  // The noise varies the brightness, so no exact colour is expected; one factor scales all three
  // channels, which keeps green the largest.
  Color32 ground = at(-6, -0.5f);
  EXPECT_GT(ground.g, ground.r);
  EXPECT_GT(ground.g, ground.b);
}
