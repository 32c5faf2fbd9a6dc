/*
 * Checks that the scenery backdrop keeps filling the view in the right order as the camera moves
 * and zooms. The snapping, tile and offset arithmetic is tested first without a scene. The fixture
 * then builds a camera and a backdrop, moves the camera and compares world positions with that
 * same arithmetic; further tests cover release, a destroyed camera and a repeated Initialize. The
 * last test renders each theme headless, saves a picture and samples its pixels.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/core/Png.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "maps/MapTheme.h"
#include "maps/PixelLandscape.h"
#include "maps/ZavozUzozuzor.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// Packs a colour into one integer that can be a set key, leaving alpha out: (1, 2, 3) becomes
// 0x010203.
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b; }

// Build must run first in a test: it sets both raw pointers, and MoveCamera and TileAt use them
// without a null check.
struct BackdropTest : ::testing::Test {
  std::unique_ptr<engine::Engine> eng = std::make_unique<engine::Engine>();
  engine::Camera* camera = nullptr;
  ZavozUzozuzor* backdrop = nullptr;

  void Build(int theme, Vec2 cameraAt = {0, 6}, float halfHeight = 8) {
    auto* camObj = engine::SceneObject::Create("Main Camera");
    camObj->SetPosition(Vec3{cameraAt, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(halfHeight);
    // The scenery hangs under the scene controller's object, which need not sit at the origin.
    auto* scenery = engine::SceneObject::Create("Pixel Scenery");
    // The tests expect world positions, so a tile wrongly placed relative to this parent would be
    // off by (5, 3).
    scenery->SetPosition(Vec3{5, 3, 0});
    backdrop = scenery->AddComponent<ZavozUzozuzor>();
    backdrop->Initialize(camera, theme);
  }
  void MoveCamera(Vec2 at, float halfHeight) {
    camera->Owner().SetPosition(Vec3{at, -10});
    camera->SetOrthographicSize(halfHeight);
    backdrop->Refresh();
  }
  Vec3 TileAt(int layer, int j) const { return backdrop->LayerTiles(layer)[j].Get()->Position(); }
};

TEST(BackdropMath, SnapCenterTileAndLayerOffset) {
  // Snap rounds to the nearest 1/24 unit, and halves go to the even step: 1.5 becomes 2, 4.5
  // becomes 4.
  EXPECT_FLOAT_EQ(ZavozUzozuzor::Snap(1.5f / 24), 2.0f / 24);
  EXPECT_FLOAT_EQ(ZavozUzozuzor::Snap(4.5f / 24), 4.0f / 24);
  EXPECT_FLOAT_EQ(ZavozUzozuzor::Snap(-0.01f), 0.0f);
  EXPECT_EQ(ZavozUzozuzor::CenterTile(16, 0), 0);
  EXPECT_EQ(ZavozUzozuzor::CenterTile(48, 0), 2);
  EXPECT_EQ(ZavozUzozuzor::LayerOffset({0, 6}, 0.38f, 8), Vec2(0, 0));
  // Zoomed far out the scenery sinks with the bottom of the view; the sky does not.
  Vec2 far = ZavozUzozuzor::LayerOffset({0, 10}, 0.5f, 20);
  // The camera is 4 above its resting height, the zoom takes off 6, and half of the remaining -2
  // gives -1. With factor 0, the next check keeps the full rise of 4.
  EXPECT_FLOAT_EQ(far.y, ZavozUzozuzor::Snap(0.5f * (10 - 6 - 6)));
  EXPECT_FLOAT_EQ(ZavozUzozuzor::LayerOffset({0, 10}, 0, 20).y, 4.0f);
}

TEST_F(BackdropTest, RestingLayoutGroundAndNames) {
  Build(1);
  EXPECT_EQ(backdrop->LayerTiles(0).size(), 1u);
  for (int layer = 1; layer < 4; ++layer) {
    ASSERT_EQ(backdrop->LayerTiles(layer).size(), 7u);
    for (int j = 0; j < 7; ++j) {
      EXPECT_EQ(TileAt(layer, j), Vec3((j - 3) * 32.0f, 4, 0)) << layer << " " << j;
      auto* tile = backdrop->LayerTiles(layer)[j].Get();
      EXPECT_EQ(tile->Name(), "Background " + std::to_string(layer) + " Tile " + std::to_string(j));
      // Layers 1 to 3 get -30, -20 and -10, which puts them between the sky at -40 and the ground
      // at 0.
      EXPECT_EQ(tile->GetComponent<engine::SpriteRenderer>()->SortingOrder(), 10 * layer - 40);
    }
  }
  auto* sky = backdrop->LayerTiles(0)[0].Get();
  EXPECT_EQ(sky->Position(), Vec3(0, 4, 0));
  EXPECT_EQ(sky->LocalScale(), Vec2(1, 1));  // 16:9 at half-height 8
  EXPECT_EQ(sky->GetComponent<engine::SpriteRenderer>()->SortingOrder(), -40);

  auto* ground = backdrop->GroundObject();
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(ground->Name(), "Ground");
  EXPECT_EQ(ground->Position(), Vec3(0, -2, 0));
  auto* collider = ground->GetComponent<engine::BoxCollider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_EQ(collider->Size(), Vec2(128, 4));  // top edge y = 0, sides at x = -64 and 64
  auto* renderer = ground->GetComponent<engine::SpriteRenderer>();
  EXPECT_EQ(renderer->DrawMode(), engine::SpriteDrawMode::Tiled);
  EXPECT_EQ(renderer->Size(), Vec2(128, 4));
  EXPECT_EQ(renderer->SortingOrder(), 0);
  EXPECT_EQ(renderer->GetSprite()->BoundsSize(), Vec2(4, 4));  // the brick tile repeats 32 times

  ASSERT_EQ(backdrop->Textures().size(), 5u);
  EXPECT_EQ(backdrop->Textures()[0]->Name(), MapTheme::Name(1) + " Layer 0");
  EXPECT_EQ(backdrop->Textures()[3]->Name(), MapTheme::Name(1) + " Layer 3");
  EXPECT_EQ(backdrop->Textures()[4]->Name(), "Veduvez Foundation");
  EXPECT_EQ(backdrop->Textures()[4]->Width(), 96);
}

TEST_F(BackdropTest, IslandMeadowStaysWithTheWorldWhileOtherLayersFollow) {
  // In theme 0 layer 3 has no offset of its own. It moves only in whole tile steps of 32, which
  // keeps the row around the camera.
  Build(0);
  MoveCamera({16, 6}, 8);
  EXPECT_FLOAT_EQ(TileAt(3, 0).x, -96);  // c = 0: 0.5 goes to the even 0
  EXPECT_FLOAT_EQ(TileAt(3, 6).x, 96);
  EXPECT_FLOAT_EQ(TileAt(3, 0).y, 4);
  MoveCamera({48, 10}, 8);
  EXPECT_FLOAT_EQ(TileAt(3, 0).x, -32);  // c = 2: 1.5 goes to 2
  EXPECT_FLOAT_EQ(TileAt(3, 6).x, 160);
  EXPECT_FLOAT_EQ(TileAt(3, 0).y, 4);
  // Layer 1 is displaced by (1 - 0.16) of the camera's movement.
  float ox = ZavozUzozuzor::Snap(48 * 0.84f);
  // 40.32 snaps to 968/24 = 40.333. The camera is then 7.67 from that offset, less than half a
  // tile, so c is 0 and tile 3 stands at the offset itself.
  int c = ZavozUzozuzor::CenterTile(48, ox);
  EXPECT_FLOAT_EQ(TileAt(1, 3).x, ox + c * 32.0f);
  EXPECT_FLOAT_EQ(TileAt(1, 3).y, ZavozUzozuzor::Snap(0.84f * 4) + 4);
  // The sky stays on screen.
  EXPECT_EQ(backdrop->LayerTiles(0)[0].Get()->Position(), Vec3(48, 8, 0));
}

TEST_F(BackdropTest, OtherThemesMoveTheNearLayerAndZoomScalesTheSky) {
  Build(2);
  MoveCamera({16, 6}, 8);
  EXPECT_FLOAT_EQ(TileAt(3, 3).x, ZavozUzozuzor::Snap(16 * 0.32f));
  MoveCamera({0, 10}, 20);
  auto* sky = backdrop->LayerTiles(0)[0].Get();
  float aspect = camera->Aspect();
  // The first term keeps the sky from shrinking below scale 1, the second covers the view's width
  // plus 2. At 16:9 the width wins: (71.1 + 2) / 32 is about 2.28, against 46 / 32 = 1.44.
  float expected = std::max({1.0f, (40 * aspect + 2) / 32, 46.0f / 32});
  EXPECT_FLOAT_EQ(sky->LocalScale().x, expected);
  EXPECT_FLOAT_EQ(sky->Position().y, 4 + 4);  // sky offset uses the centre
  EXPECT_FLOAT_EQ(TileAt(2, 3).y, ZavozUzozuzor::Snap(0.62f * (10 - 6 - 6)) + 4);
}

TEST_F(BackdropTest, ReleaseTwiceAndAMissingCameraAreHarmless) {
  Build(9);  // an invalid theme paints and names theme 0
  EXPECT_EQ(backdrop->MapTheme(), 0);
  EXPECT_EQ(backdrop->Textures()[0]->Name(), MapTheme::Name(0) + " Layer 0");
  auto texture = backdrop->Textures()[0];
  backdrop->ReleaseResources();
  EXPECT_TRUE(texture->IsDestroyed());
  EXPECT_TRUE(backdrop->Textures().empty());
  backdrop->ReleaseResources();
  Vec3 before = TileAt(1, 0);
  // The backdrop was given this camera in Initialize. A frame runs after the Destroy, so Refresh
  // meets a camera that is gone and must leave the tiles where they were.
  engine::Destroy(&camera->Owner());
  eng->RunFrame(1.0 / 60);
  camera = nullptr;
  backdrop->Refresh();
  EXPECT_EQ(TileAt(1, 0), before);
}

TEST_F(BackdropTest, ASecondInitializeBuildsNothingMore) {
  Build(2);
  const size_t textures = backdrop->Textures().size();
  const int children = backdrop->Owner().ChildCount();
  engine::SceneObject* ground = backdrop->GroundObject();
  // The theme passed here differs from the built one, so a rebuild would show in MapTheme as well
  // as in the counts.
  backdrop->Initialize(camera, 4);
  EXPECT_EQ(backdrop->Textures().size(), textures);
  EXPECT_EQ(backdrop->Owner().ChildCount(), children);
  EXPECT_EQ(backdrop->GroundObject(), ground);
  EXPECT_EQ(backdrop->MapTheme(), 2);
}

// Headless pictures of each theme's backdrop from the sandbox's starting view.
TEST(BackdropScreens, EachThemeDrawsBehindTheWorld) {
  std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "maps";
  std::filesystem::create_directories(dir);
  for (int theme = 0; theme < MapTheme::Count; ++theme) {
    std::string err;
    auto window = engine::Window::Create(true, 640, 360, "maps", err);
    ASSERT_TRUE(window) << err;
    {
      engine::Engine eng;
      auto* camObj = engine::SceneObject::Create("Main Camera");
      camObj->SetPosition(Vec3{0, 6, -10});
      auto* camera = camObj->AddComponent<engine::Camera>();
      camera->SetOrthographicSize(8);
      auto* backdrop = engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>();
      backdrop->Initialize(camera, theme);
      eng.RunFrame(1.0 / 60);
      engine::PixelImage image;
      ASSERT_TRUE(window->Capture(image));
      engine::WritePngFile((dir / ("backdrop_theme" + std::to_string(theme) + ".png")).string(), image);
      // The ground strip shows below y = 0 (the bottom eighth of the view from -2 to 14, row 0 at the
      // bottom): its pixels are the theme's ground colours, and the sky above holds none of the strip.
      std::set<uint32_t> ground;
      for (const Pixel& p : PixelLandscape::Ground(theme)) ground.insert(Rgb(p.r, p.g, p.b));
      auto at = [&](int x, int y) {
        // Four bytes per pixel: in a 640 wide image (320, 10) starts at byte (10 * 640 + 320) * 4
        // = 26880.
        const size_t i = (static_cast<size_t>(y) * image.width + x) * 4;
        return Rgb(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
      };
      // The view spans 16 units over 360 rows, 22.5 rows per unit, so y = 0 lies at row 45 and row
      // 10 is inside the strip.
      for (int x : {40, 320, 600}) EXPECT_TRUE(ground.count(at(x, 10))) << theme << " x " << x;
      // This fails only when all three samples match, since a single sky pixel may happen to share
      // a colour with the ground.
      EXPECT_FALSE(ground.count(at(320, 340)) && ground.count(at(40, 340)) && ground.count(at(600, 340))) << theme;
      // Scenery covers every pixel: no camera background shows through.
      auto bg = engine::ToColor32(camera->BackgroundColor());
      int background = 0;
      for (size_t p = 0; p < image.rgba.size(); p += 4)
        background += image.rgba[p] == bg.r && image.rgba[p + 1] == bg.g && image.rgba[p + 2] == bg.b;
      EXPECT_LT(background, 20) << theme;
    }
  }
}

}  // namespace
