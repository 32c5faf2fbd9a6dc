// Wreck capture, cut, paint and outline: hand-made canvases for the exact rules,
// and a real armoured car cut into fragments that cover its picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <set>
#include <vector>

#include "common/PixelLandscape.h"
#include "engine/core/Png.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "vehicles/VehiclesFixture.h"
#include "vehicles/damage/VeduvezWreckGeometry.h"

using engine::Vec2;
using G = VeduvezWreckGeometry;

namespace {

int RunAll(VeduvezWreckTask task) {
  int steps = 0;
  while (task.Advance()) ++steps;
  EXPECT_FALSE(task.Failed());
  return steps;
}

struct WreckGeometryTest : vehicles_test::VehiclesFixture {
  // A renderer at `at` showing a w x h block of one colour, 10 pixels per unit, centre pivot.
  engine::SpriteRenderer* Block(Vec2 at, int w, int h, Pixel colour, int order, engine::SceneObject* parent = nullptr) {
    std::vector<Pixel> pixels(static_cast<size_t>(w) * h, colour);
    auto texture = PixelLandscape::Texture(pixels, w, h, "block");
    auto* r = engine::SceneObject::Create("Block", parent)->AddComponent<engine::SpriteRenderer>();
    r->Owner().SetPosition(at);
    r->SetSprite(engine::Sprite::Create(texture, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 10));
    r->SetSortingOrder(order);
    return r;
  }
  static Pixel At(const G::Canvas& c, int x, int y) { return c.Pixels[static_cast<size_t>(y) * c.Width + x]; }
  // A build whose canvas is given by hand: identity frame, `d` pixels per unit, origin at (0, 0).
  static std::shared_ptr<G::Build> HandBuild(int w, int h, float d) {
    auto build = std::make_shared<G::Build>();
    build->Canvas = std::make_unique<G::Canvas>();
    build->Canvas->Width = w;
    build->Canvas->Height = h;
    build->Canvas->Density = d;
    build->Canvas->Pixels.assign(static_cast<size_t>(w) * h, Pixel());
    return build;
  }
  static void Fill(G::Canvas& c, int x0, int y0, int x1, int y1, Pixel p) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) c.Pixels[static_cast<size_t>(y) * c.Width + x] = p;
  }
};

TEST_F(WreckGeometryTest, CaptureLaysSpritesInTheChassisFrameInSortingOrder) {
  auto* hull = engine::SceneObject::Create("Hull");
  hull->SetPositionAndRotation({5, 3}, 0);
  Block({5, 3}, 20, 20, PixelLandscape::Hex(0xFF0000), 1, hull);        // 2 x 2 units
  Block({5, 3}, 10, 10, PixelLandscape::Hex(0x00FF00), 1, hull);        // same order, later: on top
  Block({4.5f, 3}, 10, 10, PixelLandscape::Hex(0x0000FF), 0, hull);     // lower order: under the red
  auto* faint = Block({5.5f, 3}, 10, 10, Pixel(255, 255, 255, 255), 2, hull);
  faint->SetColor({1, 1, 1, 0.04f});                                    // below 0.05: leaves the canvas alone
  std::vector<engine::Ref<engine::SpriteRenderer>> list;
  for (auto* r : hull->GetComponentsInChildren<engine::SpriteRenderer>()) list.emplace_back(r);
  auto build = std::make_shared<G::Build>();
  RunAll(G::Capture(list, hull, 10, build));
  ASSERT_TRUE(build->Canvas);
  const G::Canvas& c = *build->Canvas;
  EXPECT_FLOAT_EQ(c.Density, 10);
  EXPECT_EQ(c.Width, 22);   // 2 units at 10 px + the 2-pixel margin
  EXPECT_EQ(c.Height, 22);
  EXPECT_NEAR(c.Origin.x, -1.1f, 1e-5f);
  // Frame space is centred on the hull: pixel 11 is frame x 0.
  EXPECT_EQ(At(c, 11, 11), PixelLandscape::Hex(0x00FF00));
  EXPECT_EQ(At(c, 3, 11), PixelLandscape::Hex(0xFF0000));   // blue under red stays hidden
  EXPECT_EQ(At(c, 18, 11), PixelLandscape::Hex(0xFF0000));  // the faint white changed nothing
  EXPECT_EQ(At(c, 0, 0), Pixel());
}

TEST_F(WreckGeometryTest, HalfTransparentTexelsBlendOverTheCanvas) {
  G::Canvas c;
  c.Width = c.Height = 4;
  c.Density = 10;
  c.Origin = {-0.2f, -0.2f};
  c.Pixels.assign(16, Pixel(0, 0, 255, 255));
  std::vector<Pixel> texel(16, Pixel(255, 0, 0, 255));
  G::Source s;
  s.Texture = PixelLandscape::Texture(texel, 4, 4, "t");
  s.Width = s.Height = 4;
  s.Rect = {0, 0, 4, 4};
  s.Pivot = {2, 2};
  s.Density = 10;
  s.Tint = {1, 1, 1, 0.5f};
  G::BlendBatch(s, c, 1, 0, 4);
  EXPECT_EQ(At(c, 1, 1), Pixel(128, 0, 128, 255));  // half red over opaque blue
  EXPECT_EQ(At(c, 1, 0), Pixel(0, 0, 255, 255));    // another row
}

TEST_F(WreckGeometryTest, CutClearsFaintPixelsDropsTinyPiecesAndRepeatsForASeed) {
  auto build = HandBuild(60, 40, 10);
  G::Canvas& c = *build->Canvas;
  c.Origin = {1000, 1000};  // far from every site: the whole canvas is one cell
  Fill(c, 2, 2, 7, 3, Pixel(90, 90, 90, 255));    // 5 pixels: dropped
  Fill(c, 20, 2, 26, 3, Pixel(90, 90, 90, 255));  // 6 pixels: kept
  Fill(c, 40, 10, 50, 30, Pixel(90, 90, 90, 255));
  Fill(c, 0, 39, 60, 40, Pixel(200, 10, 10, 31));  // faint: cleared
  auto again = std::make_shared<G::Build>();
  again->Canvas = std::make_unique<G::Canvas>(c);
  RunAll(G::Cut(build, &VeduvezVehicleProfile::Armored(), 77));
  RunAll(G::Cut(again, &VeduvezVehicleProfile::Armored(), 77));
  EXPECT_EQ(At(c, 10, 39), Pixel(0, 0, 0, 0));
  std::set<int> covered;
  for (const auto& p : build->Pieces) covered.insert(p.Pixels.begin(), p.Pixels.end());
  EXPECT_EQ(covered.count(2 * 60 + 2), 0u);
  EXPECT_EQ(covered.count(2 * 60 + 20), 1u);
  EXPECT_EQ(covered.size(), 6u + 200u);
  ASSERT_EQ(build->Pieces.size(), again->Pieces.size());
  for (size_t i = 0; i < build->Pieces.size(); ++i) EXPECT_EQ(build->Pieces[i].Pixels, again->Pieces[i].Pixels);
  for (size_t i = 1; i < build->Pieces.size(); ++i)
    EXPECT_GE(build->Pieces[i - 1].Pixels.size(), build->Pieces[i].Pixels.size());
}

TEST_F(WreckGeometryTest, LongPiecesAreHalvedAlongWavyLinesShortOnesNever) {
  // One 12 x 1 unit bar far from every site: its cell is the whole bar, split until no side exceeds 5 units.
  auto build = HandBuild(130, 14, 10);
  Fill(*build->Canvas, 5, 2, 125, 12, Pixel(90, 90, 90, 255));
  RunAll(G::Cut(build, &VeduvezVehicleProfile::HeavyTank(), 3));
  size_t total = 0;
  for (const auto& p : build->Pieces) {
    EXPECT_LE(std::max(p.Right - p.Left + 1, p.Top - p.Bottom + 1), 50);
    total += p.Pixels.size();
  }
  EXPECT_GE(build->Pieces.size(), 3u);
  EXPECT_EQ(total, 1200u);
  auto small = HandBuild(60, 60, 10);
  Fill(*small->Canvas, 5, 5, 55, 55, Pixel(90, 90, 90, 255));  // 5 x 5 units: the limit itself
  RunAll(G::Cut(small, &VeduvezVehicleProfile::HeavyTank(), 3));
  size_t smallTotal = 0;
  for (const auto& p : small->Pieces) smallTotal += p.Pixels.size();
  EXPECT_EQ(smallTotal, 2500u);
}

TEST_F(WreckGeometryTest, PaintScorchesAndRimsTheSilhouette) {
  auto build = HandBuild(20, 20, 10);
  Fill(*build->Canvas, 4, 4, 10, 10, Pixel(200, 100, 50, 255));
  build->Pieces.emplace_back();
  for (int y = 4; y < 10; ++y)
    for (int x = 4; x < 10; ++x) build->Pieces.back().Add(y * 20 + x, 20);
  auto image = std::make_shared<G::Image>();
  RunAll(G::Paint(build, 0, image, true));
  EXPECT_EQ(image->Width, 8);
  EXPECT_EQ(image->Height, 8);
  EXPECT_NEAR(image->Center.x, 0.7f, 1e-5f);
  auto px = [&](int x, int y) { return image->Pixels[static_cast<size_t>(y) * image->Width + x]; };
  EXPECT_EQ(px(0, 0), Pixel());
  EXPECT_EQ(px(3, 3), Pixel(154, 82, 46, 255));  // soot only
  EXPECT_EQ(px(1, 3), Pixel(136, 89, 62, 255));  // the warm rim over the soot
  // The square's outline: four corners, counter-clockwise, in units about the centre.
  ASSERT_EQ(image->Outline.size(), 4u);
  EXPECT_NEAR(engine::PolygonArea(image->Outline), 0.36f, 1e-5f);
  for (Vec2 p : image->Outline) EXPECT_LE(std::fabs(p.x), 0.4f);
}

TEST_F(WreckGeometryTest, AConcaveImageKeepsItsNotchAndAnEmptyOneHasNoOutline) {
  auto image = std::make_shared<G::Image>();
  image->Width = image->Height = 22;
  image->Pixels.assign(22 * 22, Pixel());
  for (int y = 1; y < 21; ++y)
    for (int x = 1; x < 21; ++x)
      if (x < 11 || y < 11) image->Pixels[static_cast<size_t>(y) * 22 + x] = Pixel(1, 1, 1, 255);  // an L
  RunAll(G::Outline(image, 10));
  ASSERT_GE(image->Outline.size(), 6u);
  EXPECT_LE(image->Outline.size(), 48u);
  EXPECT_NEAR(engine::PolygonArea(image->Outline), 3.0f, 0.05f);
  auto empty = std::make_shared<G::Image>();
  empty->Width = empty->Height = 4;
  empty->Pixels.assign(16, Pixel());
  RunAll(G::Outline(empty, 10));
  EXPECT_TRUE(empty->Outline.empty());
}

TEST_F(WreckGeometryTest, ACarsFragmentsCoverItsPictureWithinAPixelPerEdge) {
  VeduvezBody* car = Spawn("armored_car", {0, 3});
  ASSERT_NE(car, nullptr);
  Steps(5);
  std::vector<engine::Ref<engine::SpriteRenderer>> list;
  for (auto* r : car->Owner().GetComponentsInChildren<engine::SpriteRenderer>())
    if (r->Enabled() && r->GetSprite()) list.emplace_back(r);
  auto build = std::make_shared<G::Build>();
  RunAll(G::Capture(list, &car->Primary()->engine::Component::Owner(), 40, build));
  ASSERT_TRUE(build->Canvas);
  const G::Canvas& c = *build->Canvas;
  EXPECT_LE(std::max(c.Width, c.Height), 1024);
  RunAll(G::Cut(build, &VeduvezVehicleProfile::Armored(), static_cast<int>(car->InstanceId())));
  int opaque = 0;
  for (const Pixel& p : c.Pixels) opaque += p.a > 0;
  ASSERT_GT(opaque, 10000);
  ASSERT_GE(build->Pieces.size(), 10u);
  double pieceArea = 0, tracedArea = 0, outlineArea = 0, perimeter = 0;
  for (int i = 0; i < static_cast<int>(build->Pieces.size()); ++i) {
    pieceArea += static_cast<double>(build->Pieces[static_cast<size_t>(i)].Pixels.size());
    auto image = std::make_shared<G::Image>();
    RunAll(G::Paint(build, i, image, true));
    if (image->Outline.empty()) continue;  // a sliver too thin to trace: it flies without a body
    tracedArea += static_cast<double>(build->Pieces[static_cast<size_t>(i)].Pixels.size());
    EXPECT_LE(image->Outline.size(), 48u);
    const float area = engine::PolygonArea(image->Outline);
    EXPECT_GT(area, 0) << "piece " << i << " runs clockwise";
    outlineArea += area * c.Density * c.Density;
    for (size_t k = 0; k < image->Outline.size(); ++k)
      perimeter += (image->Outline[(k + 1) % image->Outline.size()] - image->Outline[k]).Length() * c.Density;
  }
  // The pieces hold every opaque pixel but the few of dropped specks.
  EXPECT_LE(pieceArea, opaque);
  EXPECT_GE(pieceArea, opaque * 0.995);
  EXPECT_GE(tracedArea, pieceArea * 0.995);
  EXPECT_NEAR(outlineArea, tracedArea, perimeter);
  // The cut for the eye: every piece in its own shade over the captured colours.
  engine::PixelImage picture;
  picture.width = c.Width;
  picture.height = c.Height;
  picture.rgba.assign(static_cast<size_t>(c.Width) * c.Height * 4, 0);
  for (size_t i = 0; i < build->Pieces.size(); ++i)
    for (int at : build->Pieces[i].Pixels) {
      const Pixel p = c.Pixels[static_cast<size_t>(at)];
      const int x = at % c.Width, y = at / c.Width;  // the writer takes row 0 at the bottom
      uint8_t* o = &picture.rgba[(static_cast<size_t>(y) * c.Width + x) * 4];
      const uint32_t h = static_cast<uint32_t>(i) * 2654435761u;
      o[0] = static_cast<uint8_t>((p.r + ((h >> 8) & 0xFF)) / 2);
      o[1] = static_cast<uint8_t>((p.g + ((h >> 16) & 0xFF)) / 2);
      o[2] = static_cast<uint8_t>((p.b + ((h >> 24) & 0xFF)) / 2);
      o[3] = 255;
    }
  std::filesystem::create_directories(VARROWICK_TEST_OUTPUT_DIR "/vehicles");
  engine::WritePngFile(VARROWICK_TEST_OUTPUT_DIR "/vehicles/armored_car_cut.png", picture);
  std::printf("armored car: %zu pieces, %d opaque px, outlines %.0f px, perimeter %.0f px\n", build->Pieces.size(),
              opaque, outlineArea, perimeter);
}

}  // namespace
