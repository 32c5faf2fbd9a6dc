/*
 * Builds a layered parallax backdrop and a solid ground strip as scene objects, then keeps the
 * backdrop around the camera. Initialize paints the textures, wraps them in sprites through
 * OwnSprite and creates the tiles. Refresh reads the camera and moves those tiles, once at the end
 * of Initialize and again on each LateUpdate; the ground stays where it was put. Textures and
 * sprites collect in two lists that ReleaseResources empties, called from both OnDestroy and the
 * destructor.
 */
#include "maps/ZavozUzozuzor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "maps/MapTheme.h"
#include "maps/PixelLandscape.h"

namespace {
// The world box the ground spans (camera bounds x -64, y -4, 128 x 28).
constexpr float kWorldWidth = 128.0f;
constexpr float kWorldHeight = 28.0f;
// The camera's initial height: at it every layer offset is zero.
constexpr float kInitialCameraY = 6.0f;
constexpr float kGroundHeight = 4.0f;
}  // namespace

ZavozUzozuzor::~ZavozUzozuzor() { ReleaseResources(); }

float ZavozUzozuzor::Snap(float value) {
  // Non-finite input gives 0. Other values are counted in 24ths: 0.03 is 0.72 of a pixel, rounds
  // to 1 and returns about 0.0417.
  if (!std::isfinite(value)) return 0.0f;
  return std::nearbyint(value * 24.0f) / 24.0f;
}

// Depth 0 moves a layer fully with the camera and depth 1 leaves it still. For a camera at (10,
// 8), depth 0.5 and size 10 the result is (5, 1).
engine::Vec2 ZavozUzozuzor::LayerOffset(engine::Vec2 p, float depth, float size) {
  float y = p.y;
  // Past a half-height of 14 the vertical shift follows the view's bottom edge instead of its
  // centre. In the example above, size 20 turns y from 8 into 2, so the layer drops to -2.
  if (depth > 0 && size > kWorldHeight / 2) y = p.y - (size - kWorldHeight / 2);
  return {Snap(p.x * (1 - depth)), Snap((1 - depth) * (y - kInitialCameraY))};
}

int ZavozUzozuzor::CenterTile(float cameraX, float offsetX) {
  // The factor is 1/32, so it must agree with the tile width Refresh multiplies by. Camera x 40
  // with offset 20 gives 0.625, which rounds to tile 1.
  return engine::mathf::RoundToInt((cameraX - offsetX) * 0.03125f);
}

std::shared_ptr<engine::Sprite> ZavozUzozuzor::OwnSprite(std::shared_ptr<engine::Texture> texture,
                                                         float pixelsPerUnit) {
  if (!texture) return nullptr;
  // Recorded before the sprite exists, so the texture is still released when no sprite comes back.
  textures_.push_back(texture);
  auto sprite = engine::Sprite::FromTexture(texture, pixelsPerUnit);
  if (sprite) sprites_.push_back(sprite);
  return sprite;
}

void ZavozUzozuzor::Initialize(engine::Camera* camera, int theme) {
  if (ground_.WasSet()) return;  // built once; a second call would duplicate tiles and textures
  view_ = camera;
  mapTheme_ = MapTheme::Validate(theme);
  const std::string& name = MapTheme::Name(mapTheme_);
  for (int layer = 0; layer < PixelLandscape::LayerCount; ++layer) {
    auto texture = PixelLandscape::Texture(PixelLandscape::Paint(mapTheme_, layer), PixelLandscape::Width,
                                           PixelLandscape::Height, name + " Layer " + std::to_string(layer));
    auto sprite = OwnSprite(texture, static_cast<float>(PixelLandscape::PixelsPerUnit));
    int tiles = layer == 0 ? 1 : TileCount;
    layers_[layer].clear();
    for (int j = 0; j < tiles; ++j) {
      auto* tile = engine::SceneObject::Create("Background " + std::to_string(layer) + " Tile " + std::to_string(j),
                                               &Owner());
      auto* renderer = tile->AddComponent<engine::SpriteRenderer>();
      renderer->SetSprite(sprite);
      // Layers 0 to 3 get orders -40, -30, -20 and -10, all behind the ground at 0.
      renderer->SetSortingOrder(10 * layer - 40);
      layers_[layer].push_back(tile);
    }
  }

  const int groundWidth = PixelLandscape::GroundWidth(mapTheme_);
  auto groundTexture = PixelLandscape::Texture(PixelLandscape::Ground(mapTheme_), groundWidth,
                                               PixelLandscape::GroundHeight, "Veduvez Foundation");
  auto groundSprite = OwnSprite(groundTexture, static_cast<float>(PixelLandscape::PixelsPerUnit));
  auto* ground = engine::SceneObject::Create("Ground", &Owner());
  auto* renderer = ground->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(groundSprite);
  renderer->SetDrawMode(engine::SpriteDrawMode::Tiled);
  renderer->SetSize({kWorldWidth, kGroundHeight});
  renderer->SetSortingOrder(0);
  auto* collider = ground->AddComponent<engine::BoxCollider>();
  // The collider copies the drawn size, so the solid floor and the visible strip stay the same 128
  // by 4 box.
  collider->SetSize(renderer->Size());
  // The floor sits in world space whatever the scenery object's own position.
  ground->SetPosition(engine::Vec3{0, -kGroundHeight / 2, 0});
  // Set only after everything is built, because the guard at the top of this method tests it.
  ground_ = ground;
  Refresh();
}

void ZavozUzozuzor::Refresh() {
  engine::Camera* camera = view_.Get();
  // Without a live camera the tiles keep their last positions.
  if (!camera || camera->IsDestroying()) return;
  const engine::Vec2 p = camera->Center();
  const float s = camera->OrthographicSize();
  const float a = camera->Aspect();
  for (int layer = 0; layer < PixelLandscape::LayerCount; ++layer) {
    const float depth = PixelLandscape::Depths[layer];
    // Layer 3 of theme 0 gets no parallax: its pattern stays fixed in the world while its tiles
    // still regroup around the camera.
    engine::Vec2 offset = layer == 3 && mapTheme_ == 0 ? engine::Vec2{} : LayerOffset(p, depth, s);
    const int c = CenterTile(p.x, offset.x);
    auto& tiles = layers_[layer];
    for (size_t j = 0; j < tiles.size(); ++j) {
      engine::SceneObject* tile = tiles[j].Get();
      if (!tile) continue;
      // The seven tiles take indices c - 3 to c + 3, so j = 3 lies nearest the camera. As c
      // changes, the row shifts by whole tiles and the repeating picture does not appear to jump.
      float x = layer == 0 ? offset.x
                           : offset.x + static_cast<float>(c - 3 + static_cast<int>(j)) * PixelLandscape::TileWidth;
      tile->SetPosition(engine::Vec3{x, offset.y + 4, 0});
      if (layer == 0) {
        // The single tile of layer 0 must cover the view by itself, so it grows with the view's
        // width plus 2 units or height plus 6, whichever is larger. With a 32-unit tile, size 14
        // and aspect 2 give 58 / 32, about 1.81; small views stay at 1.
        float scale = std::max({1.0f, (2 * s * a + 2) / PixelLandscape::TileWidth, (2 * s + 6) / PixelLandscape::TileWidth});
        tile->SetLocalScale({scale, scale});
      }
    }
  }
}

void ZavozUzozuzor::ReleaseResources() {
  // Sprites go first because they were made from the textures. Clearing both lists leaves a second
  // call nothing to release.
  for (auto& sprite : sprites_) engine::Release(sprite);
  for (auto& texture : textures_) engine::Release(texture);
  sprites_.clear();
  textures_.clear();
}

void ZavozUzozuzor::LateUpdate() { Refresh(); }

void ZavozUzozuzor::OnDestroy() { ReleaseResources(); }
