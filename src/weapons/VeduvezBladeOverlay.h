#pragma once
// The drawing half of the chain-toothed sword and the rune sword: a second
// sprite renderer that follows the item's body sprite (mirroring, sorting,
// tint) one order above it, fed from art painted once per class. The chain
// animator swaps six chain frames while the sword is loose in the physics;
// the rune animator pulses a glow of the runes.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine
class VeduvezBody;

class VeduvezBladeOverlay : public engine::Component {
 public:
  void OnDisable() override;
  void OnDestroy() override;
  engine::SpriteRenderer* Overlay() const { return overlay_.Get(); }
  bool Visible() const;

  /// Sprites shared by every instance of one animator class, released by the last user.
  struct SharedArt {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    int users = 0;
  };

 protected:
  /// A sprite of a painted picture on the body sprite's rectangle, pivot and pixels per unit.
  static std::shared_ptr<engine::Sprite> Picture(const engine::Sprite& body, const std::vector<engine::Color32>& pixels,
                                                 int width, int height, const std::string& name);
  /// Takes a user count of the shared art (painting it first when empty) and makes the overlay object.
  bool Attach(VeduvezBody* body, SharedArt& art, const std::string& overlayName,
              void (*paint)(SharedArt& art, const engine::Sprite& body));
  /// Copies the body renderer's mirroring, sorting layer and order (+1) and sets the colour.
  void Follow(engine::Color colour);
  /// The body renderer's colour (white without one).
  engine::Color BodyColour() const;
  /// The sword's remaining durability share (0..1) and breakage, asked of the props through the
  /// weapon service's slots; a sword without them counts as whole.
  float DurabilityShare() const;
  bool ItemBroken() const;
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> overlay_;
  SharedArt* art_ = nullptr;
};
