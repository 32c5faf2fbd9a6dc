#pragma once
// The sandbox scenery: the painted layers of one map theme as parallax tiles
// behind everything, and the ground strip whose box collider is the floor of
// the world (its top edge is y = 0). Tiles are repositioned after every frame,
// following the camera, and every offset sits on the 1/24-unit pixel grid.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Sprite;
class Texture;
}  // namespace engine

/// The parallax backdrop and ground of the sandbox (world units, 24 texture pixels per unit).
class ZavozUzozuzor : public engine::Component {
 public:
  static constexpr int TileCount = 7;  ///< tiles per scenery layer

  ~ZavozUzozuzor() override;

  /// Paints and builds every layer and the ground for the theme, then places them for the camera;
  /// a second call does nothing.
  void Initialize(engine::Camera* camera, int theme);
  /// Places every tile for the camera's current position and size.
  void Refresh();
  /// Destroys every owned sprite, then every texture; safe to run twice.
  void ReleaseResources();

  /// The nearest multiple of one texture pixel (1/24 unit), halves to even.
  static float Snap(float value);
  /// World offset of a layer of the given depth for a camera at `cameraPosition` with half-height `size`.
  static engine::Vec2 LayerOffset(engine::Vec2 cameraPosition, float depth, float size);
  /// Index of the 32-unit tile under the camera.
  static int CenterTile(float cameraX, float offsetX);

  int MapTheme() const { return mapTheme_; }
  /// Tile objects of layer 0..3 (one for the sky, TileCount for the others).
  const std::vector<engine::Ref<engine::SceneObject>>& LayerTiles(int layer) const { return layers_[layer]; }
  engine::SceneObject* GroundObject() const { return ground_.Get(); }
  const std::vector<std::shared_ptr<engine::Texture>>& Textures() const { return textures_; }

  void LateUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "ZavozUzozuzor"; }

 private:
  std::shared_ptr<engine::Sprite> OwnSprite(std::shared_ptr<engine::Texture> texture, float pixelsPerUnit);

  engine::Ref<engine::Camera> view_;
  int mapTheme_ = 0;
  std::vector<std::shared_ptr<engine::Texture>> textures_;
  std::vector<std::shared_ptr<engine::Sprite>> sprites_;
  std::array<std::vector<engine::Ref<engine::SceneObject>>, 4> layers_;
  engine::Ref<engine::SceneObject> ground_;
};
