#pragma once
// A cape or mantle behind a person's chest: a sprite on a child of the chest
// piece, so it follows the chest's motion and mirroring, shown exactly while
// the chest is drawn and present, in the chest renderer's colour.
#include <memory>
#include <optional>

#include "body/VeduvezCharacterLayout.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

class VeduvezBody;

/// Component on the person's root object.
class VeduvezCharacterCape : public engine::Component {
 public:
  /// The default cape's rectangle on a skin sheet (sheet pixels).
  static constexpr VeduvezIntRect DefaultCapeRect{0, 64, 33, 132};

  const char* TypeName() const override { return "VeduvezCharacterCape"; }

  void Initialize(VeduvezBody* body, std::shared_ptr<engine::Sprite> sprite, const VeduvezCharacterLayout& layout,
                  std::optional<VeduvezIntRect> artwork = std::nullopt);
  void SyncAppearance();
  engine::SpriteRenderer* Cloth() const { return cloth_.Get(); }

 protected:
  void LateUpdate() override { SyncAppearance(); }

 private:
  engine::Ref<VeduvezBody> owner_;
  engine::Ref<engine::SpriteRenderer> chest_;
  engine::Ref<engine::SpriteRenderer> cloth_;
};
