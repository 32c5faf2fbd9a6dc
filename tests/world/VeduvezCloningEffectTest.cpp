// The cloning hologram: its timeline around the release callback, pausing,
// losing the machine, releasing its resources, a few exact points of the
// drawing, and headless pictures over a plain machine sprite.
#include "world/VeduvezCloningEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace {

using engine::Color32;
using engine::Vec2;

constexpr Color32 kIce{204, 255, 255, 255};
constexpr Color32 kCyan{31, 222, 255, 255};

// Goes through engine::ToByte because FindQuad compares colours byte for byte, so an alpha rounded
// another way would never match.
Color32 WithAlpha(Color32 c, float alpha) { return {c.r, c.g, c.b, engine::ToByte(alpha)}; }

// A cloning machine reduced to what the effect reads: the record, one piece
// and its sprite (a plain 224 x 288 panel at 48 pixels per unit).
struct Machine {
  // Plain pointers into the scene: the machine has no destructor, and once root is destroyed none
  // of them may be used. Tests that destroy it keep engine::Ref handles instead.
  engine::SceneObject* root = nullptr;
  VeduvezBody* body = nullptr;
  engine::SpriteRenderer* renderer = nullptr;
  VeduvezCloningEffect* effect = nullptr;
  std::shared_ptr<engine::Texture> texture;

  // Needs a live engine, since it creates scene objects. The defaults show the whole texture with
  // the pivot at its centre, 224 / 48 = 4.67 units wide and 288 / 48 = 6 units high.
  explicit Machine(engine::Rect rect = {0, 0, 224, 288}, Vec2 pivotPixels = {112, 144}) {
    const int w = 224, h = 288;
    std::vector<Color32> px(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A border 10 pixels wide; the window on the next line spans x 40 to 183 and y 40 to 249,
        // so the sprite's centre (112, 144) falls on its dark fill.
        const bool frame = x < 10 || x >= w - 10 || y < 10 || y >= h - 10;
        const bool window = x >= 40 && x < 184 && y >= 40 && y < 250;
        px[static_cast<size_t>(y * w + x)] = frame    ? Color32{70, 78, 92, 255}
                                             : window ? Color32{28, 34, 46, 255}
                                                      : Color32{120, 130, 146, 255};
      }
    texture = engine::Texture::Create(w, h, px, "Object future_cloning_machine");
    root = engine::SceneObject::Create("未来克隆机");
    body = root->AddComponent<VeduvezBody>();
    renderer = root->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(engine::Sprite::CreatePixelPivot(texture, rect, pivotPixels, 48));
    // The hologram's sorting order is checked relative to this value: 3 + 8 = 11.
    renderer->SetSortingOrder(3);
    auto* part = root->AddComponent<VeduvezPart>();
    part->Owner = body;
    part->Renderer = renderer;
    body->Configure(std::make_shared<const VeduvezBody::PartList>(VeduvezBody::PartList{part}), 0);
    effect = root->AddComponent<VeduvezCloningEffect>();
  }
};

// Owns the engine, so each test starts with its own scene, and a Machine made in a test body is
// gone before the engine is.
struct CloningEffectTest : ::testing::Test {
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  int calls = 0;
  bool answer = true;

  // The closure reads answer when the effect calls it, not when Begin receives it, so a test can
  // change the reply between or during runs.
  VeduvezCloningEffect::SpawnCallback Spawn() {
    return [this] {
      ++calls;
      return answer;
    };
  }
  void Frame(double dt) { engine.RunFrame(dt); }
  void Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
};

// The index of the first quad with exactly these corners and this colour, or -1.
int FindQuad(const VeduvezCloningEffect& e, std::vector<Vec2> corners, Color32 colour) {
  // Vertices and colours run in parallel, four entries to a quad, so quad q / 4 starts at index q
  // in both.
  const auto& v = e.Vertices();
  const auto& c = e.Colors();
  // Testing q + 3 rather than q stops an empty or incomplete list from being read past its end.
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    // Corners are compared in order: the same rectangle started from another corner does not
    // match. Positions may differ by less than 0.001, colours not at all.
    bool same = true;
    for (size_t i = 0; i < 4 && same; ++i)
      same = std::fabs(v[q + i].x - corners[i].x) < 1e-3f && std::fabs(v[q + i].y - corners[i].y) < 1e-3f &&
             c[q + i] == colour;
    if (same) return static_cast<int>(q / 4);
  }
  return -1;
}

// Runs lower left, upper left, upper right, lower right. Centre (-36, -105) with size (5, 4) gives
// (-38.5, -107), (-38.5, -103), (-33.5, -103), (-33.5, -107).
std::vector<Vec2> BoxCorners(Vec2 c, Vec2 s) {
  return {{c.x - s.x / 2, c.y - s.y / 2}, {c.x - s.x / 2, c.y + s.y / 2}, {c.x + s.x / 2, c.y + s.y / 2},
          {c.x + s.x / 2, c.y - s.y / 2}};
}

TEST_F(CloningEffectTest, BeginBuildsTheChamberOverTheSpriteAndDrawsNothingAtFirst) {
  // A sprite cut from (16, 8) of its texture with its pivot 100, 120 pixels into the cut.
  Machine m({16, 8, 200, 270}, {100, 120});
  m.effect->Begin(m.body, Spawn());
  ASSERT_TRUE(m.effect->IsPlaying());
  engine::SceneObject* visual = m.effect->Visual();
  ASSERT_NE(visual, nullptr);
  EXPECT_EQ(visual->Name(), "Cloning holographic chamber");
  EXPECT_EQ(visual->Parent(), m.root);
  EXPECT_TRUE(visual->ActiveSelf());
  // The chamber's centre is texture pixel (108, 145). Subtracting the cut's origin and the pivot
  // inside the cut leaves -8 pixels, or -0.167 units; the next line leaves 17 pixels, or 0.354
  // units. With the default uncut sprite an offset forgotten here would go unnoticed.
  EXPECT_FLOAT_EQ(visual->LocalPosition().x, (108.0f - 16 - 100) / 48);
  EXPECT_FLOAT_EQ(visual->LocalPosition().y, (145.0f - 8 - 120) / 48);
  // One unit of the mesh is one texture pixel, which is why the geometry tests below give their
  // coordinates in pixels.
  EXPECT_FLOAT_EQ(visual->LocalScale().x, 1.0f / 48);
  EXPECT_FLOAT_EQ(visual->LocalScale().y, 1.0f / 48);

  auto* display = visual->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetMesh(), m.effect->GetMesh());
  EXPECT_EQ(m.effect->GetMesh()->Name(), "Cloning energy geometry");
  EXPECT_TRUE(m.effect->GetMesh()->IsDynamic());
  EXPECT_EQ(display->SharedMaterial(), m.effect->GetMaterial());
  EXPECT_EQ(m.effect->GetMaterial()->Name(), "Cloning hologram");
  EXPECT_EQ(m.effect->GetMaterial()->MainTexture(), engine::Texture::White());
  EXPECT_NE(m.effect->GetMaterial(), m.renderer->SharedMaterial());  // a copy, not the machine's own
  EXPECT_EQ(display->SortingOrder(), 3 + 8);

  // Strength is 0 at the start: nothing is drawn.
  EXPECT_TRUE(m.effect->Vertices().empty());
  EXPECT_TRUE(m.effect->GetMesh()->Vertices().empty());
}

// Steps of 1/8 second are exact in binary, so the frame counts place each check firmly before or
// after a boundary without rounding drift.
TEST_F(CloningEffectTest, CallsBackOnceAtReleaseTimeAndEndsAtDuration) {
  Machine m;
  m.effect->Begin(m.body, Spawn());
  // 1/8 s frames: 2.375 s after 19 frames, 2.5 s after the 20th.
  Frames(19, 0.125);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(m.effect->Released());
  EXPECT_FALSE(m.effect->Vertices().empty());
  // The raw time would be 2.5 s, but the frame that passes the release is held at ReleaseTime; the
  // extra 0.1 s is dropped and the later checks count from 2.4 s.
  Frame(0.125);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(m.effect->Released());
  EXPECT_FLOAT_EQ(m.effect->Age(), VeduvezCloningEffect::ReleaseTime);
  // From 2.4 s, 3.525 s after nine more frames, 3.65 s after the tenth.
  Frames(9, 0.125);
  EXPECT_TRUE(m.effect->IsPlaying());
  Frame(0.125);
  // Together with the check one frame earlier this puts the end after 3.525 s and no later than
  // 3.65 s.
  EXPECT_FALSE(m.effect->IsPlaying());
  EXPECT_FALSE(m.effect->Enabled());
  EXPECT_FALSE(m.effect->Visual()->ActiveSelf());
  // Another 2.5 s of frames, long enough to reach a second release if the finished effect were
  // still counting.
  Frames(20, 0.125);
  EXPECT_EQ(calls, 1);
}

TEST_F(CloningEffectTest, RefusedOrMissingCallbackEndsAtOnceAndTheNextRunReusesEverything) {
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback ? "callback answers false" : "no callback");
    Machine m;
    answer = false;
    calls = 0;
    m.effect->Begin(m.body, withCallback ? Spawn() : VeduvezCloningEffect::SpawnCallback{});
    // Kept from the first run to compare with the second. Holding the shared pointers also keeps
    // both resources alive, so a rebuilt one could not turn up at the same address and pass as
    // reused.
    engine::SceneObject* visual = m.effect->Visual();
    auto mesh = m.effect->GetMesh();
    auto material = m.effect->GetMaterial();
    Frames(10, 0.25);  // 2.5 s
    // Without a callback the run still ends at the release, just as it does when the callback
    // answers false.
    EXPECT_EQ(calls, withCallback ? 1 : 0);
    EXPECT_FALSE(m.effect->IsPlaying());
    EXPECT_FALSE(m.effect->Enabled());
    EXPECT_FALSE(visual->ActiveSelf());

    answer = true;
    m.effect->Begin(m.body, Spawn());
    EXPECT_TRUE(m.effect->IsPlaying());
    EXPECT_TRUE(m.effect->Enabled());
    EXPECT_FALSE(m.effect->Released());
    EXPECT_EQ(m.effect->Age(), 0);
    EXPECT_EQ(m.effect->Visual(), visual);
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_EQ(m.effect->GetMesh(), mesh);
    EXPECT_EQ(m.effect->GetMaterial(), material);
    Frames(10, 0.25);
    // The counter is not reset between the two runs: 1 + 1 with a callback in the first run, 0 + 1
    // without.
    EXPECT_EQ(calls, withCallback ? 2 : 1);
    // The accepted release lets the run go on, at the same frame count where the refused one had
    // already stopped.
    EXPECT_TRUE(m.effect->IsPlaying());
  }
}

TEST_F(CloningEffectTest, TimeScaleZeroFreezesTheEffect) {
  Machine m;
  m.effect->Begin(m.body, Spawn());
  Frames(4, 0.25);
  const float age = m.effect->Age();
  const auto vertices = m.effect->Vertices();
  engine::Time::SetTimeScale(0);
  // At normal speed these 7.5 s would carry the effect past its release and its end, so unchanged
  // values can only come from the pause.
  Frames(30, 0.25);
  EXPECT_EQ(m.effect->Age(), age);
  EXPECT_EQ(m.effect->Vertices(), vertices);
  EXPECT_EQ(m.effect->GetMesh()->Vertices(), vertices);
  EXPECT_TRUE(m.effect->IsPlaying());
  EXPECT_EQ(calls, 0);
  engine::Time::SetTimeScale(1);
  Frame(0.25);
  // Exactly one frame is added after the pause; the frozen time is not caught up.
  EXPECT_FLOAT_EQ(m.effect->Age(), age + 0.25f);
}

TEST_F(CloningEffectTest, LosingTheMachineMidRunStopsWithoutCallback) {
  enum class Loss { RendererDisabled, Deactivated, NoLongerIntact, Destroyed };
  for (Loss loss : {Loss::RendererDisabled, Loss::Deactivated, Loss::NoLongerIntact, Loss::Destroyed}) {
    SCOPED_TRACE(static_cast<int>(loss));
    Machine m;
    calls = 0;
    bool intact = true;
    // The check captures a local of this pass by reference, so the effect must have stopped asking
    // before the pass ends.
    m.effect->Begin(m.body, Spawn(), [&intact] { return intact; });
    // Weak pointers and Refs observe without owning; a shared pointer kept here would hold the
    // mesh and material alive and defeat the expiry checks.
    std::weak_ptr<engine::Mesh> mesh = m.effect->GetMesh();
    std::weak_ptr<engine::Material> material = m.effect->GetMaterial();
    engine::Ref<engine::SceneObject> visual = m.effect->Visual();
    engine::Ref<VeduvezCloningEffect> effect = m.effect;
    Frames(4, 0.25);  // 1 s
    switch (loss) {
      case Loss::RendererDisabled: m.renderer->SetEnabled(false); break;
      case Loss::Deactivated: m.root->SetActive(false); break;
      case Loss::NoLongerIntact: intact = false; break;
      case Loss::Destroyed: engine::Destroy(m.root); break;
    }
    // The loss is judged only after a frame has run, which gives the effect its chance to notice
    // and the engine its chance to remove destroyed objects.
    Frame(0.25);
    // Brings the total to 1 + 0.25 + 3 = 4.25 s, beyond the release at 2.4 s and the end of an
    // accepted run.
    Frames(12, 0.25);  // well past the release
    EXPECT_EQ(calls, 0);
    // After the destruction m's pointers dangle, so this branch reads nothing but the Ref and weak
    // handles.
    if (loss == Loss::Destroyed) {
      EXPECT_EQ(effect.Get(), nullptr);
      EXPECT_EQ(visual.Get(), nullptr);
      EXPECT_TRUE(mesh.expired());
      EXPECT_TRUE(material.expired());
    } else {
      EXPECT_FALSE(m.effect->IsPlaying());
      EXPECT_FALSE(visual->ActiveSelf());
    }
  }
}

TEST_F(CloningEffectTest, ReleaseResourcesTwiceLeavesNothingAndBeginRebuilds) {
  Machine m;
  m.effect->ReleaseResources();  // before any run: nothing to do
  m.effect->Begin(m.body, Spawn());
  Frames(4, 0.25);
  std::weak_ptr<engine::Mesh> mesh = m.effect->GetMesh();
  std::weak_ptr<engine::Material> material = m.effect->GetMaterial();
  engine::Ref<engine::SceneObject> visual = m.effect->Visual();
  m.effect->ReleaseResources();
  // The second call finds everything already let go and must change nothing; the getters answer
  // null at once, before any frame.
  m.effect->ReleaseResources();
  EXPECT_FALSE(m.effect->IsPlaying());
  EXPECT_EQ(m.effect->Visual(), nullptr);
  EXPECT_EQ(m.effect->GetMesh(), nullptr);
  EXPECT_EQ(m.effect->GetMaterial(), nullptr);
  // The visual object is checked only after this frame, while the effect gave up its own pointer
  // to it immediately.
  Frame(0.25);
  EXPECT_EQ(visual.Get(), nullptr);
  EXPECT_TRUE(mesh.expired());
  EXPECT_TRUE(material.expired());
  EXPECT_EQ(m.root->ChildCount(), 0);
  // Runs past the moment when the cancelled run would have released, proving that its stored
  // callback is no longer reachable.
  Frames(12, 0.25);
  EXPECT_EQ(calls, 0);

  m.effect->Begin(m.body, Spawn());
  EXPECT_TRUE(m.effect->IsPlaying());
  EXPECT_NE(m.effect->Visual(), nullptr);
  Frames(10, 0.25);
  EXPECT_EQ(calls, 1);
}

TEST_F(CloningEffectTest, HalfProgressFillsFiveCellsAndHalfTheRingFromTheTopClockwise) {
  Machine m;
  m.effect->Begin(m.body, Spawn());
  Frames(4, 0.25);
  Frame(0.2);
  // Compared exactly because 1.2 / 2.4 lies right on the edge of the fifth of ten cells, where a
  // slightly smaller age could leave it unlit.
  ASSERT_EQ(m.effect->Age(), 1.2f);  // progress exactly 0.5, strength 1
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Cells are 5 wide at a pitch of 8, so they leave gaps of 3; the centres run from x = -36 to
    // 36.
    const auto corners = BoxCorners({-36.0f + 8 * (k - 1), -105}, {5, 4});
    EXPECT_GE(FindQuad(*m.effect, corners, k <= 5 ? kIce : WithAlpha(kCyan, 0.18f)), 0);
  }
  // The core of the progress ring (cyan at 0.6) lies on the right half only and reaches the bottom.
  const Color32 ring = WithAlpha(kCyan, 0.6f);
  int right = 0, left = 0;
  float lowest = 0;
  const auto& v = m.effect->Vertices();
  for (size_t i = 0; i < v.size(); ++i) {
    const float r = std::hypot(v[i].x, v[i].y);
    // Colour alone could match other layers, so the radius must also lie within 1 of 110, which
    // takes in both edges of the core.
    if (m.effect->Colors()[i] != ring || std::fabs(r - 110) > 1) continue;
    (v[i].x > -1 ? right : left)++;
    lowest = std::min(lowest, v[i].y);
  }
  // Seventy-two quads of four vertices each. The count above splits at x = -1 instead of 0 so that
  // corners at the very top and bottom, where x is nearly 0, go to the right half.
  EXPECT_EQ(right, 72 * 4);
  EXPECT_EQ(left, 0);
  // This is the outer edge of the core, 0.7 beyond its radius of 110.
  EXPECT_NEAR(lowest, -110.7f, 0.05f);
}

TEST_F(CloningEffectTest, AFrameJumpingPastReleaseStartsTheBurstFromItsFirstFrame) {
  Machine m;
  m.effect->Begin(m.body, Spawn());
  Frames(9, 0.25);
  Frame(0.14);
  ASSERT_NEAR(m.effect->Age(), 2.39f, 1e-5f);
  EXPECT_EQ(calls, 0);
  // Raw time reaches 2.45 s, yet the age must read 2.4 s; otherwise the pillar checked below would
  // already have begun to change.
  Frame(0.06);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(m.effect->Age(), VeduvezCloningEffect::ReleaseTime);
  // The pillar at full width 14 and full alpha.
  EXPECT_GE(FindQuad(*m.effect, {{7, -88}, {-7, -88}, {-7, 95}, {7, 95}}, kIce), 0);
  // Within the bound of a frame with every layer visible; six indices per quad.
  EXPECT_LE(m.effect->Vertices().size(), 18788u);
  // Cross-multiplied form of indices / 6 = vertices / 4, which avoids a division and also holds
  // for an empty mesh.
  EXPECT_EQ(m.effect->Triangles().size() * 4, m.effect->Vertices().size() * 6);
}

// ---------------------------------------------------------------- pictures

TEST(CloningEffectPicture, HologramOverAPlainMachine) {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "world" / "cloning";
  std::filesystem::create_directories(dir);
  std::string err;
  auto window = engine::Window::Create(true, 360, 400, "cloning", err);
  ASSERT_TRUE(window) << err;
  {
    engine::Engine engine{engine::EngineConfig{0.02f, 7}};
    auto* camObj = engine::SceneObject::Create("Main Camera");
    camObj->SetPosition(engine::Vec3{0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Half the visible height: 8 units over 400 pixels is 50 pixels per unit, so the 6-unit
    // machine fits with room for its tilt.
    cam->SetOrthographicSize(4);
    cam->SetBackgroundColor({0.1f, 0.12f, 0.16f, 1});

    Machine m;
    m.root->SetRotation(8);  // the drawing turns with the machine
    int calls = 0;
    m.effect->Begin(m.body, [&calls] { return ++calls > 0; });
    struct Shot {
      float at;
      const char* name;
    };
    double time = 0;
    for (Shot shot : {Shot{0.9f, "cloning_0_9s.png"}, Shot{1.8f, "cloning_1_8s.png"}, Shot{2.7f, "cloning_2_7s.png"}}) {
      // The margin absorbs float rounding. 2.7f is stored slightly above 2.7, so without it the
      // sum of 27 steps would count as too early and a 28th frame would run.
      while (time + 1e-6 < shot.at) {
        engine.RunFrame(0.1);
        time += 0.1;
      }
      engine::PixelImage img;
      ASSERT_TRUE(window->Capture(img));
      ASSERT_TRUE(engine::WritePngFile((dir / shot.name).string(), img));
      // The hologram brightens the chamber's centre over the machine's dark window.
      const size_t centre = (static_cast<size_t>(img.height / 2) * img.width + img.width / 2) * 4;
      // Offset 1 is the green byte of the RGBA pixel. The dark window has green 34, so a value
      // above 60 needs light from the hologram.
      EXPECT_GT(img.rgba[centre + 1], 60) << shot.name;
    }
    EXPECT_EQ(calls, 1);
  }
  // Released after the inner block has destroyed the engine, so nothing in the scene outlives the
  // window it was drawn to.
  window.reset();
}

}  // namespace
