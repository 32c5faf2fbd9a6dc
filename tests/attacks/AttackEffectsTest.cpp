// The effect kit's shared sprites painted with trimming: drawn over the painted
// bands of their picture only, they give the picture of the full rectangle.
#include "attacks/VeduvezAttackEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/PixelPng.h"

namespace attack_test {
namespace {

using engine::Vec2;

// A thin ring with a blob in its upper right quarter (row 0 at the bottom), so a
// flipped or shifted outline shows.
std::vector<Pixel> RingAndBlob(int side) {
  std::vector<Pixel> px(static_cast<size_t>(side * side));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float u = (x + 0.5f) / side * 2 - 1, v = (y + 0.5f) / side * 2 - 1, r = std::sqrt(u * u + v * v);
      const float ring = std::exp(-std::pow(30 * (r - 0.7f), 2.0f));
      const float blob = std::exp(-40 * ((u - 0.3f) * (u - 0.3f) + (v - 0.35f) * (v - 0.35f)));
      const float a = std::min(1.0f, ring + blob);
      px[static_cast<size_t>(y * side + x)] = Pixel(255, 220, 180, static_cast<uint8_t>(std::nearbyint(a * 255)));
    }
  return px;
}

// Drawn turned and stretched over a dark ground, the trimmed sprite gives the
// full one's picture: the same pixels but for a rounding step where a pixel's
// texture point is interpolated over a smaller triangle.
TEST(SharedSprite, TrimmedDrawsThePictureOfTheFullRectangle) {
  constexpr int kView = 160, kSide = 64;
  const auto px = RingAndBlob(kSide);
  std::string err;
  auto window = engine::Window::Create(true, kView, kView, "trim", err);
  ASSERT_TRUE(window) << err;
  auto eng = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
  auto* cam = engine::SceneObject::Create("Main Camera");
  cam->SetPosition(engine::Vec3{0, 0, -10});
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(2);
  camera->SetBackgroundColor({0.08f, 0.1f, 0.16f, 1});
  auto paint = [&] { return px; };
  auto full = attack_fx::SharedSprite("kit test full ring", kSide, kSide, paint);
  auto trimmed = attack_fx::SharedSprite("kit test trimmed ring", kSide, kSide, paint, true);
  ASSERT_TRUE(full && trimmed);
  EXPECT_TRUE(full->GeometryTriangles().empty());
  ASSERT_FALSE(trimmed->GeometryTriangles().empty());
  auto* obj = engine::SceneObject::Create("ring");
  obj->SetPosition(Vec2{0.1f, -0.05f});
  obj->SetRotation(33);
  obj->SetLocalScale(Vec2{3.1f, 2.4f});
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->SetColor({1, 1, 1, 0.8f});
  auto shot = [&](const std::shared_ptr<engine::Sprite>& sprite) {
    r->SetSprite(sprite);
    eng->RunFrame(1.0 / 60.0);
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    return img;
  };
  const engine::PixelImage a = shot(full), b = shot(trimmed);
  ASSERT_EQ(a.rgba.size(), b.rgba.size());
  int differing = 0, drawn = 0;
  const engine::Color32 ground = testsupport::PixelAt(a, 1, 1);
  for (int y = 0; y < kView; ++y)
    for (int x = 0; x < kView; ++x) {
      const engine::Color32 p = testsupport::PixelAt(a, x, y), q = testsupport::PixelAt(b, x, y);
      if (!(p == ground)) ++drawn;
      const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      EXPECT_LE(d, 1) << x << ", " << y;
      differing += d > 0 ? 1 : 0;
    }
  EXPECT_GT(drawn, 2500);  // the ring and the blob are on the picture
  EXPECT_LE(differing * 100, drawn) << differing;
  eng.reset();
  attack_fx::ReleaseShared(full);
  attack_fx::ReleaseShared(trimmed);
}

// A piece whose alpha rounds to no 8-bit step would draw nothing over its whole
// area: it is switched off; one step of alpha draws.
TEST(SpritePiece, ShowsOnlyWhileItsAlphaCanDraw) {
  auto eng = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(engine::SceneObject::Create("pieces"), "piece", nullptr, 0, 0);
  const struct {
    float alpha;
    Vec2 point;
    bool shown;
  } cases[] = {{0.5f, {1, 2}, true},   {0.0025f, {1, 2}, true},  {0.0015f, {1, 2}, false},
               {0.0005f, {1, 2}, false}, {0, {1, 2}, false},       {0.5f, {NAN, 2}, false}};
  for (const auto& c : cases) {
    attack_fx::Draw(r, c.point, 1.5f, 10, {1, 1, 1, c.alpha});
    EXPECT_EQ(r->Enabled(), c.shown) << c.alpha;
  }
  eng.reset();
}

}  // namespace
}  // namespace attack_test
