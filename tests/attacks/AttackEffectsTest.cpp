// The effect kit's shared sprites painted with trimming, and faded pieces drawn
// over their visible cores: drawn over less of their picture, they give the
// picture of the full rectangle.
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

// A small headless view of the software path: one camera over a plain ground.
class KitView : public ::testing::Test {
 protected:
  static constexpr int kView = 160;

  void Open(engine::Color ground) {
    std::string err;
    window = engine::Window::Create(true, kView, kView, "kit", err);
    ASSERT_TRUE(window) << err;
    eng = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* cam = engine::SceneObject::Create("Main Camera");
    cam->SetPosition(engine::Vec3{0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(2);
    camera->SetBackgroundColor(ground);
  }
  engine::PixelImage Shot() {
    eng->RunFrame(1.0 / 60.0);
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    return img;
  }
  /// Every channel of b within one step of a's; returns how many pixels differ and (through drawn) how many
  /// of a's are not the ground's.
  static int Differing(const engine::PixelImage& a, const engine::PixelImage& b, int& drawn, float tag) {
    EXPECT_EQ(a.rgba.size(), b.rgba.size());
    int differing = 0;
    drawn = 0;
    const engine::Color32 ground = testsupport::PixelAt(a, 1, 1);
    for (int y = 0; y < kView; ++y)
      for (int x = 0; x < kView; ++x) {
        const engine::Color32 p = testsupport::PixelAt(a, x, y), q = testsupport::PixelAt(b, x, y);
        if (!(p == ground)) ++drawn;
        const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        EXPECT_LE(d, 1) << tag << " at " << x << ", " << y;
        differing += d > 0 ? 1 : 0;
      }
    return differing;
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> eng;
};

// Drawn turned and stretched over a dark ground, the trimmed sprite gives the
// full one's picture: the same pixels but for a rounding step where a pixel's
// texture point is interpolated over a smaller triangle.
TEST_F(KitView, TrimmedDrawsThePictureOfTheFullRectangle) {
  constexpr int kSide = 64;
  const auto px = RingAndBlob(kSide);
  Open({0.08f, 0.1f, 0.16f, 1});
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
  r->SetSprite(full);
  const engine::PixelImage a = Shot();
  r->SetSprite(trimmed);
  const engine::PixelImage b = Shot();
  int drawn = 0;
  const int differing = Differing(a, b, drawn, 0.8f);
  EXPECT_GT(drawn, 2500);  // the ring and the blob are on the picture
  EXPECT_LE(differing * 100, drawn) << differing;
  eng.reset();
  attack_fx::ReleaseShared(full);
  attack_fx::ReleaseShared(trimmed);
}

// A soft glow faded through its alphas: drawn over its visible core only, the
// piece gives the picture of its whole rectangle (the same pixels but for a
// rounding step), over less of it the fainter it is, and its whole outline
// again once it brightens.
TEST_F(KitView, AFadingPieceDrawsItsWholePictureOverItsVisibleCore) {
  constexpr int kSide = 64;
  std::vector<Pixel> px(static_cast<size_t>(kSide * kSide));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const float u = (x + 0.5f) / kSide * 2 - 1, v = (y + 0.5f) / kSide * 2 - 1;
      const float a = std::exp(-5 * (u * u + v * v)) * std::max(0.0f, 1 - std::fabs(v) * 0.2f);
      px[static_cast<size_t>(y * kSide + x)] = Pixel(255, 200, 120, static_cast<uint8_t>(std::nearbyint(a * 255)));
    }
  Open({0.7f, 0.75f, 0.9f, 1});
  auto cored = attack_fx::SharedSprite("kit test cored glow", kSide, kSide, [&] { return px; }, true);
  // The same picture without cores.
  auto plain = attack_fx::SpriteFromPixels(px, kSide, kSide, "kit test plain glow");
  ASSERT_TRUE(cored && plain);
  const std::weak_ptr<engine::Texture> texture = cored->GetTexture();
  engine::SpriteRenderer* r = attack_fx::MakeSpriteRenderer(engine::SceneObject::Create("glow"), "glow", cored, 0, 0);
  auto shot = [&](float alpha, bool withCores) {
    r->SetSprite(withCores ? cored : plain);
    attack_fx::Draw(r, {0.1f, -0.05f}, {3.3f, 2.6f}, 33, {0.2f, 0.1f, 0.05f, alpha});
    return Shot();
  };
  auto covered = [&] {  // triangles' area in texels
    const auto& v = r->GetSprite()->GeometryVertices();
    const auto& t = r->GetSprite()->GeometryTriangles();
    if (t.empty()) return float(kSide * kSide);
    float area = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
      area += std::fabs((v[t[i + 1]].x - v[t[i]].x) * (v[t[i + 2]].y - v[t[i]].y) -
                        (v[t[i + 2]].x - v[t[i]].x) * (v[t[i + 1]].y - v[t[i]].y)) / 2;
    return area;
  };
  float full = 0, last = float(kSide * kSide);
  for (float alpha : {0.9f, 0.3f, 0.1f, 0.03f, 0.01f, 0.004f}) {
    const engine::PixelImage a = shot(alpha, false), b = shot(alpha, true);
    const float area = covered();
    if (alpha > 0.5f) {
      EXPECT_EQ(r->GetSprite().get(), cored.get());  // a bright piece shows all its paint
      full = area;
    }
    if (alpha < 0.05f) {
      EXPECT_LT(area, 0.6f * full) << alpha;  // a faint one much less of it
    }
    EXPECT_LE(area, last) << alpha;
    last = area;
    int drawn = 0;
    const int differing = Differing(a, b, drawn, alpha);
    EXPECT_GT(drawn, 400) << alpha;  // the glow is on the picture
    EXPECT_LE(differing * 100, drawn) << alpha << ": " << differing;
  }
  shot(0.9f, true);
  EXPECT_EQ(r->GetSprite().get(), cored.get());  // bright again: the whole outline
  // Nothing but the sprite's holders keeps the picture or its cores.
  engine::Destroy(&r->Owner());
  Shot();
  attack_fx::ReleaseShared(cored);
  EXPECT_TRUE(texture.expired());
  eng.reset();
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
