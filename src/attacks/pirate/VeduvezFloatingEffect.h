#pragma once
// What Ystrel's storm cloud and weather staff are both built on: an unparented
// root with its own sorting group that keeps a fixed number of orders above the
// fighter's group, sprite renderers on the fighter's layer under it, and the one
// soft glow picture both paint (painted once while either holds it).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace attack_fx {
struct ArtPiece;
}  // namespace attack_fx
namespace engine {
class SceneObject;
class SortingGroup;
class Sprite;
class SpriteRenderer;
}  // namespace engine

/// The frame of an effect floating free of its fighter; world units.
class VeduvezFloatingEffect {
 public:
  static constexpr int GlowSide = 96;

  /// The person's root object (its sorting group is followed `above` orders higher) and the renderer whose layer
  /// every layer takes.
  VeduvezFloatingEffect(engine::SceneObject* owner, engine::SpriteRenderer* reference, int above);

  /// Makes the root of that name with its sorting group; false, and nothing made, when it exists.
  bool Build(const std::string& name);
  /// A disabled sprite renderer under the root on the fighter's layer; none before Build.
  engine::Ref<engine::SpriteRenderer> Layer(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite,
                                            int order) const;
  /// The root's group takes the fighter's group's layer and its order + above (nothing when either is gone).
  void Follow() const;
  /// Destroys the root with every layer under it.
  void Release();

  bool Built() const { return root_.Get() != nullptr; }
  engine::SceneObject* Root() const { return root_.Get(); }
  engine::SortingGroup* Sorting() const { return sorting_.Get(); }

  /// The layer at that order, drawn through the kit; a size that covers nothing hides it.
  static void Draw(engine::SpriteRenderer* r, engine::Vec2 point, engine::Vec2 size, float angle, engine::Color colour,
                   int order);
  /// White with alpha e^(−3.4 r²), GlowSide square, row 0 at the bottom.
  static std::vector<engine::Color32> GlowPixels();
  /// That glow as one shared sprite (one unit across); give it back with attack_fx::ReleaseShared.
  static std::shared_ptr<engine::Sprite> SharedGlow();
  /// SharedGlow's picture.
  static attack_fx::ArtPiece GlowArt();

 private:
  engine::Ref<engine::SceneObject> owner_;
  int layer_ = 0;
  int above_ = 0;
  engine::Ref<engine::SceneObject> root_;
  engine::Ref<engine::SortingGroup> sorting_;
};
