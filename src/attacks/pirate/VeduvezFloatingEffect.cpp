/*
 * Holds a group of sprites under a scene object of its own, which sorts relative to an owner
 * without being created as its child. Build has to come first, since Layer and Follow do nothing
 * without a live root. Follow then copies the owner's current sorting whenever it is called, and
 * Release takes the root down.
 */
#include "attacks/pirate/VeduvezFloatingEffect.h"

#include <cmath>

#include "attacks/VeduvezAttackEffects.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Release.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// The layer is read once here, or is 0 without a reference; later changes to the reference are not
// seen.
VeduvezFloatingEffect::VeduvezFloatingEffect(engine::SceneObject* owner, engine::SpriteRenderer* reference, int above)
    : owner_(owner), layer_(reference ? reference->SortingLayer() : 0), above_(above) {}

// Returns false and changes nothing while a root already exists, so a repeated call cannot make a
// second one.
bool VeduvezFloatingEffect::Build(const std::string& name) {
  if (root_.Get()) return false;
  engine::SceneObject* root = engine::SceneObject::Create(name);
  root_ = engine::Ref<engine::SceneObject>(root);
  sorting_ = engine::Ref<engine::SortingGroup>(root->AddComponent<engine::SortingGroup>());
  return true;
}

engine::Ref<engine::SpriteRenderer> VeduvezFloatingEffect::Layer(const std::string& name,
                                                                 const std::shared_ptr<engine::Sprite>& sprite,
                                                                 int order) const {
  engine::SceneObject* root = root_.Get();
  if (!root) return {};
  return engine::Ref<engine::SpriteRenderer>(attack_fx::MakeSpriteRenderer(root, name, sprite, layer_, order));
}

// If the owner or its sorting group is gone, the last sorting stays in place.
void VeduvezFloatingEffect::Follow() const {
  engine::SortingGroup* group = sorting_.Get();
  const engine::SceneObject* owner = owner_.Get();
  const engine::SortingGroup* own = owner ? owner->GetComponent<engine::SortingGroup>() : nullptr;
  if (!group || !own) return;
  group->SetSortingLayer(own->SortingLayer());
  group->SetSortingOrder(own->SortingOrder() + above_);
}

void VeduvezFloatingEffect::Release() {
  engine::Release(root_);
  sorting_ = {};
}

void VeduvezFloatingEffect::Draw(engine::SpriteRenderer* r, engine::Vec2 point, engine::Vec2 size, float angle,
                                 engine::Color colour, int order) {
  if (!r) return;
  // Written as a negated comparison so that a NaN size also hides the sprite.
  if (!(size.x > 0.001f) || !(size.y > 0.001f)) {
    r->SetEnabled(false);
    return;
  }
  r->SetSortingOrder(order);
  attack_fx::Draw(r, point, size, angle, colour);
}

std::vector<engine::Color32> VeduvezFloatingEffect::GlowPixels() {
  std::vector<engine::Color32> px(GlowSide * GlowSide);
  for (int i = 0; i < GlowSide; ++i)
    for (int j = 0; j < GlowSide; ++j) {
      // Samples pixel centres on a square from -1 to 1, which keeps the glow symmetric. Alpha is
      // nearly 1 in the middle, about 0.03 at the middle of an edge and 0.001 in a corner.
      const float x = 2 * (j + 0.5f) / GlowSide - 1, y = 2 * (i + 0.5f) / GlowSide - 1;
      px[static_cast<size_t>(i * GlowSide + j)] = engine::ToColor32({1, 1, 1, std::exp(-3.4f * (x * x + y * y))});
    }
  return px;
}

attack_fx::ArtPiece VeduvezFloatingEffect::GlowArt() {
  return attack_fx::SquareArt("Storm glow", GlowSide, GlowSide, [] { return GlowPixels(); }, true);
}

std::shared_ptr<engine::Sprite> VeduvezFloatingEffect::SharedGlow() {
  return attack_fx::SharedSprite(GlowArt());
}
