/*
 * Hangs a cape sprite on a character's chest piece and keeps its look matched to the chest.
 * Initialize finds the chest, creates the child object and stores references to the body, the
 * chest renderer and the cape renderer. SyncAppearance then copies visibility and colour through
 * those references, and does nothing if one of them is empty.
 */
#include "person/VeduvezCharacterCape.h"

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using engine::Vec2;

void VeduvezCharacterCape::Initialize(VeduvezBody* body, std::shared_ptr<engine::Sprite> sprite,
                                      const VeduvezCharacterLayout& layout, std::optional<VeduvezIntRect> artwork) {
  owner_ = engine::Ref<VeduvezBody>(body);
  const auto& parts = body ? body->Parts() : nullptr;
  VeduvezPart* chest = parts && parts->size() > 1 ? (*parts)[1].Get() : nullptr;
  // Index 1 is the chest in both the body's parts and the layout's pieces, so both need at least
  // two entries.
  if (!chest || layout.Pieces.size() < 2) return;
  chest_ = chest->Renderer;
  engine::SceneObject* obj = engine::SceneObject::Create("Character cape", chest->OwnerPtr());
  const VeduvezIntRect R = artwork.value_or(DefaultCapeRect);
  const VeduvezIntRect C = layout.Pieces[1].Rect;
  const Vec2 rc{R.x + R.width * 0.5f, R.y + R.height * 0.5f}, cc{C.x + C.width * 0.5f, C.y + C.height * 0.5f};
  // The distance between the two rectangle centres on the sheet becomes the local offset: 16
  // pixels at 32 pixels per unit is 0.5 units.
  obj->SetLocalPosition(engine::Vec3((rc - cc) / static_cast<float>(layout.PixelsPerUnit), 0));
  auto* cloth = obj->AddComponent<engine::SpriteRenderer>();
  cloth->SetSprite(std::move(sprite));
  if (const engine::SpriteRenderer* c = chest_.Get()) cloth->SetSortingLayer(c->SortingLayer());
  // A fixed order within the sorting layer copied from the chest.
  cloth->SetSortingOrder(-4);
  cloth_ = engine::Ref<engine::SpriteRenderer>(cloth);
  SyncAppearance();
}

void VeduvezCharacterCape::SyncAppearance() {
  const VeduvezBody* body = owner_.Get();
  const engine::SpriteRenderer* chest = chest_.Get();
  engine::SpriteRenderer* cloth = cloth_.Get();
  if (!body || !chest || !cloth) return;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  // The chest counts as present unless the vitals track part 1 and report it vanished; a body
  // without vitals keeps its cape.
  const bool present = !vitals || vitals->PartCount() < 2 || !vitals->IsVanished(1);
  cloth->SetEnabled(chest->Enabled() && present);
  cloth->SetColor(chest->GetColor());
}
