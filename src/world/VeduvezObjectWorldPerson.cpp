// Person assembly: a jointed rag doll from the character layout of a row.
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezCharacterCape.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "workshop/packs/VeduvezInstalledMods.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

void VeduvezObjectWorld::CreatePerson(VeduvezBody& body) {
  const int index = body.DefinitionIndex;
  const std::string& id = VeduvezObjectCatalog::Definitions()[index].Id;
  const auto layout = VeduvezObjectCatalog::CharacterLayout(index);
  if (!layout) return;
  const int n = static_cast<int>(layout->Pieces.size());
  auto parts = std::make_shared<VeduvezBody::PartList>();
  std::vector<VeduvezPart*> pieces(n, nullptr);
  std::vector<engine::Ref<engine::HingeJoint>> hinges(n);

  const auto roster = VeduvezObjectCatalog::SkinRoster(id);
  const auto forearm = roster ? VeduvezSkins::ForearmBounds(*roster, id) : std::nullopt;
  for (int i = 0; i < n; ++i) {
    const auto& piece = layout->Pieces[i];
    // Built-in and workshop people have a round head, content-pack fighters a box head.
    const bool round = i == 0 && !VeduvezInstalledMods::IsModCharacter(id);
    VeduvezPart* part = CreatePart(body, piece.Name, catalog_->PartSprite(index, i), layout->Center(i), piece.Mass,
                                   4 * piece.Order, round);
    part->CharacterPartIndex = i;
    // A shield or hammer drawn on the forearm: the box covers the arm the skin marks, not the whole sprite.
    if ((i == 4 || i == 6) && forearm) {
      if (auto* box = dynamic_cast<engine::BoxCollider*>(part->Collider.Get())) {
        const float ppu = static_cast<float>(layout->PixelsPerUnit);
        const engine::Vec2 size(static_cast<float>(forearm->width), static_cast<float>(forearm->height));
        const engine::Vec2 corner(static_cast<float>(forearm->x), static_cast<float>(forearm->y));
        const engine::Vec2 half(static_cast<float>(piece.Rect.width) / 2, static_cast<float>(piece.Rect.height) / 2);
        box->SetSize(size / ppu);
        box->SetOffset((corner + size / 2.0f - half) / ppu);
      }
    }
    part->Collider->SetSharedMaterial(i == 9 || i == 12 ? soleMaterial_ : characterMaterial_);
    pieces[i] = part;
    parts->emplace_back(part);
  }

  for (int i = 0; i < n; ++i) {
    const auto& piece = layout->Pieces[i];
    if (piece.Parent < 0 || piece.Parent >= n) continue;
    const Vec2 p = layout->LocalPivot(i);
    engine::SceneObject& obj = *pieces[i]->OwnerPtr();
    engine::RigidBody* parentBody = pieces[piece.Parent]->RigidBody.Get();
    engine::Joint* joint = nullptr;
    if (piece.Fixed) {
      auto* weld = obj.AddComponent<engine::FixedJoint>();
      weld->SetFrequency(0);
      joint = weld;
    } else {
      auto* hinge = obj.AddComponent<engine::HingeJoint>();
      hinge->SetUseLimits(true);
      hinge->SetLimits(-piece.Max, -piece.Min);
      hinge->SetMotorSpeed(0);
      hinge->SetMaxMotorTorque(piece.Torque);
      hinge->SetUseMotor(false);
      hinges[i] = engine::Ref<engine::HingeJoint>(hinge);
      joint = hinge;
    }
    joint->SetAutoConfigureConnectedAnchor(false);
    joint->SetAnchor(p - layout->Center(i));
    joint->SetConnectedAnchor(p - layout->Center(piece.Parent));
    joint->SetEnableCollision(false);
    joint->SetConnectedBody(parentBody);
  }

  // No two pieces of one person ever collide.
  for (int a = 0; a < n; ++a)
    for (int b = a + 1; b < n; ++b)
      engine::Physics::IgnoreCollision(*pieces[a]->Collider, *pieces[b]->Collider, true);

  // The active-ragdoll controller; all motors stay off until it drives them.
  auto* controller = body.Owner().AddComponent<VeduvezVonnelPerson>();
  body.Configure(parts, 1, engine::Ref<VeduvezVonnelPerson>(controller));
  std::vector<engine::HingeJoint*> hingeArray;
  for (const auto& h : hinges) hingeArray.push_back(h.Get());
  controller->Initialize(&body, std::move(hingeArray), layout);
  // The vitals, with the default tuning.
  auto* vitals = body.Owner().AddComponent<VeduvezCharacterVitals>();
  body.SetVitals(engine::Ref<VeduvezCharacterVitals>(vitals));
  vitals->Initialize(&body, this, nullptr, index);
  // The hands.
  auto* hands = body.Owner().AddComponent<VeduvezHolding>();
  body.SetHolding(engine::Ref<VeduvezHolding>(hands));
  hands->Initialize(&body, layout, sharedPersonHooks_);
  LinkPersonToLayers(body);
  // A fighter's special attack and a skin's cape, by their subsystems' hooks in install order.
  for (const PersonHook& hook : personHooks_) hook(body);
  // The cape, mantle or backdrop of a skin that has one, behind the chest.
  if (const auto cape = roster ? VeduvezSkins::CapeOf(*roster, id) : std::nullopt) {
    if (auto sprite = catalog_->CharacterCape(id)) {
      auto* cloth = body.Owner().AddComponent<VeduvezCharacterCape>();
      cloth->Initialize(&body, std::move(sprite), *layout,
                        cape->DefaultRect ? std::nullopt : std::optional<VeduvezIntRect>(cape->Rect));
    }
  }
}
