/*
 * Turns taps and drags on a prop into anchoring, opening, unwrapping, a machine run or a meal, as
 * the flags in its profile select. Initialize has to run first, because it stores the body, world
 * and profile the other methods read. Intact gates the actions and needs a durability component on
 * the body, so a prop without one can't be used. The flags used_, opened_ and fixed_ carry state
 * from one call to the next. While the body is dragged, FixedUpdate tries to feed through TryFeed
 * and FindRecipient.
 */
#include "props/VeduvezItem.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "props/VeduvezItemDurability.h"
#include "props/VeduvezPropHooks.h"
#include "props/VeduvezWeaponVendingEffect.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

// The profile is stored before the early return, so a prop with no shapes, primary piece or sprite
// still has its hint and flags, and keeps the collider it came with.
void VeduvezItem::Initialize(VeduvezBody* body, VeduvezObjectWorld* world, VeduvezItemProfile profile) {
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  profile_ = std::move(profile);
  VeduvezPart* primary = body ? body->Primary() : nullptr;
  engine::SpriteRenderer* renderer = body ? VeduvezPart::RendererOf(*body) : nullptr;
  const auto sprite = renderer ? renderer->GetSprite() : nullptr;
  if (profile_.Shapes.empty() || !primary || !sprite) return;
  auto* mainBox = dynamic_cast<engine::BoxCollider*>(primary->Collider.Get());
  const auto material = primary->Collider.Get() ? primary->Collider.Get()->SharedMaterial() : nullptr;
  const engine::Rect rect = sprite->TextureRect();
  const float ppu = sprite->PixelsPerUnit();
  std::vector<engine::Ref<engine::Collider>> shapes;
  for (size_t i = 0; i < profile_.Shapes.size(); ++i) {
    const VeduvezIntRect& r = profile_.Shapes[i];
    // The first rectangle reshapes the piece's existing box, so that box doesn't stay behind at
    // its old size and fill the gaps between the shapes.
    engine::BoxCollider* box = i == 0 && mainBox ? mainBox : primary->OwnerPtr()->AddComponent<engine::BoxCollider>();
    // Rectangles are in texture pixels, the collider in local units around the pivot. For {4, 68,
    // 136, 12} the centre is (72, 74); with the sprite rect at the origin, a pivot of (70, 40) and
    // 100 pixels per unit, the offset is (0.02, 0.34).
    box->SetOffset({(static_cast<float>(r.x) + static_cast<float>(r.width) / 2 - rect.x - sprite->Pivot().x) / ppu,
                    (static_cast<float>(r.y) + static_cast<float>(r.height) / 2 - rect.y - sprite->Pivot().y) / ppu});
    box->SetSize({static_cast<float>(r.width) / ppu, static_cast<float>(r.height) / ppu});
    if (material) box->SetSharedMaterial(material);
    shapes.emplace_back(box);
  }
  // VeduvezItemDurability::Break walks this list to switch off each box, not just the main
  // collider.
  primary->Shapes = std::move(shapes);
}

// A consumed prop counts as not intact, so a call that still reaches it after Remove can't use it
// twice.
bool VeduvezItem::Intact() const {
  const VeduvezBody* body = owner_.Get();
  if (!body || !body->Owner().ActiveInHierarchy() || used_) return false;
  const VeduvezItemDurability* d = body->ItemDurability();
  return d && !d->Broken();
}

bool VeduvezItem::CanActivate() const {
  return Intact() && (profile_.CanAnchor || profile_.Openable || profile_.Gift || profile_.CloningMachine ||
                      profile_.WeaponVendingMachine);
}

std::string VeduvezItem::Hint() const {
  if (!Intact()) return "物品已损坏 · 可拖动碎片";
  if (fixed_) return "已固定 · 点按解除，拖动可重新放置";
  if (opened_) return "茶盒已打开 · 拖到清醒人物身上即可饮用";
  return profile_.Hint;
}

void VeduvezItem::SurfacesChanged() {
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezPropHooks* hooks = world ? VeduvezPropHooks::Of(*world) : nullptr; hooks)
    hooks->SurfacesChanged.Raise();
}

// Each branch returns, so a profile with two flags runs the first one tested. The machines come
// before the time-scale check and can be started while time is stopped; the other actions can't.
std::string VeduvezItem::Activate(std::function<void(const std::string&)> completed) {
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (!Intact() || !body || !world) return Hint();
  if (profile_.CloningMachine) return world->CloneCharacters(body, std::move(completed));
  if (profile_.WeaponVendingMachine) {
    VeduvezWeaponVendingEffect* effect = vendingEffect_.Get();
    // Refusing the tap here keeps Begin from being called on a running effect. The component is
    // added on first use and kept for later runs.
    if (effect && effect->IsPlaying()) return "武器传送中 · 请等待能量回收";
    if (auto reason = world->WeaponDistributionRestriction()) return *reason;
    if (!effect) {
      effect = Owner().AddComponent<VeduvezWeaponVendingEffect>();
      vendingEffect_ = engine::Ref<VeduvezWeaponVendingEffect>(effect);
    }
    effect->Begin(body, world, std::move(completed));
    return "武器传送阵列启动 · 扫描充能中";
  }
  if (engine::Time::timeScale() <= 0) return "恢复时间后可使用物品";
  VeduvezPart* primary = body->Primary();
  if (profile_.Gift) {
    static const char* const supplies[] = {"apple", "corn", "cake", "tea_box", "revival_syringe"};
    const int index = VeduvezObjectCatalog::IndexOf(supplies[engine::Random::Range(0, 5)]);
    const Vec2 centre = primary ? primary->WorldBounds().Center.xy() : Owner().Position().xy();
    const auto& rows = VeduvezObjectCatalog::Definitions();
    if (index < 0 || index >= static_cast<int>(rows.size())) return "礼物拆开失败 · 补给不可用";
    // The gift goes only once its supply exists: a refused spawn leaves it and says why.
    VeduvezBody* supply = world->Spawn(index, centre);
    if (!supply) return "礼物拆不开 · 补给" + rows[index].Name + "无法放置";
    used_ = true;
    world->Remove(body);
    return "礼物已拆开 · 获得" + rows[index].Name;
  }
  if (profile_.Openable) {
    opened_ = true;
    if (VeduvezShooting* fx = world->Shooting(); fx && primary) fx->ShowRecoveryPulse(primary->WorldBounds().Center.xy());
    return Hint();
  }
  if (profile_.CanAnchor) {
    // The grip lets go before the body type changes, so nobody is left holding a prop that has
    // turned static.
    if (VeduvezGripPoint* grip = body->GripPoint(); grip && grip->IsHeld()) grip->Release();
    fixed_ = !fixed_;
    if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) {
      // Motion is cleared both ways, so a freed prop starts from rest, and waking it lets gravity
      // act at once.
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
      rb->SetType(fixed_ ? engine::BodyType::Static : engine::BodyType::Dynamic);
      if (!fixed_) rb->WakeUp();
    }
    SurfacesChanged();
    return Hint();
  }
  return Hint();
}

// Does the freeing half of the anchor toggle, since a static body wouldn't follow the drag. Unlike
// Activate it leaves the grip alone.
void VeduvezItem::PrepareForDrag() {
  VeduvezBody* body = owner_.Get();
  if (!fixed_ || !Intact() || !body) return;
  fixed_ = false;
  if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body)) {
    rb->SetType(engine::BodyType::Dynamic);
    rb->WakeUp();
  }
  SurfacesChanged();
}

// The search radius starts at 0.2 and shrinks to the nearest piece so far. A piece 0.15 away
// lowers it to 0.15; one at 0.18 then loses, while a later one at exactly 0.15 takes over because
// of the <=.
VeduvezCharacterVitals* VeduvezItem::FindRecipient(const Vec2* pointer) const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezObjectWorld* world = world_.Get();
  VeduvezPart* item = body ? body->Primary() : nullptr;
  if (!item || !world) return nullptr;
  float best = 0.2f;
  VeduvezCharacterVitals* found = nullptr;
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* person = ref.Get();
    VeduvezCharacterVitals* vitals = person ? person->Vitals() : nullptr;
    if (!vitals || !vitals->CanEat()) continue;
    for (const auto& partRef : *person->Parts()) {
      VeduvezPart* piece = partRef.Get();
      // The index must be known to be non-negative before State is asked for it. Pieces no longer
      // linked to the body, and equipment, don't count as the person.
      if (!piece || !piece->OwnerPtr()->ActiveInHierarchy() || !piece->Collider.Get() ||
          !piece->Collider.Get()->Enabled() || !piece->RigidBody.Get() || !piece->RigidBody.Get()->Simulated() ||
          piece->CharacterPartIndex < 0 || !vitals->IsLinkedToBody(piece->CharacterPartIndex) ||
          vitals->State(piece->CharacterPartIndex).Equipment())
        continue;
      // Projecting back and forth between the two outlines approximates the gap between them.
      // Measuring to the piece's centre would make large pieces seem too far away.
      const Vec2 q1 = item->ClosestPoint(piece->WorldBounds().Center.xy());
      const Vec2 q2 = piece->ClosestPoint(q1);
      const Vec2 q3 = item->ClosestPoint(q2);
      float d = (q3 - q2).Length();
      if (pointer) d = std::min(d, (*pointer - piece->ClosestPoint(*pointer)).Length());
      if (d <= best) {
        best = d;
        found = vitals;
      }
    }
  }
  return found;
}

bool VeduvezItem::TryFeed(const Vec2* pointer) {
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (!Intact() || !body || !world || engine::Time::timeScale() <= 0) return false;
  // Written as a negated comparison, this turns away NaN as well as zero and negative nutrition.
  if (!(profile_.Nutrition > 0) || (profile_.Openable && !opened_)) return false;
  if (body->ItemDurability() && body->ItemDurability()->IsBurning()) return false;
  VeduvezCharacterVitals* vitals = FindRecipient(pointer);
  // A refused meal leaves the prop untouched, so the next fixed step of the drag can try again.
  if (!vitals || !vitals->ReceiveNutrition(profile_.Nutrition)) return false;
  used_ = true;
  if (VeduvezShooting* fx = world->Shooting())
    if (VeduvezBody* eater = vitals->Owner(); eater && !eater->Parts()->empty())
      if (VeduvezPart* head = (*eater->Parts())[0].Get()) fx->ShowRecoveryPulse(head->OwnerPtr()->Position().xy());
  world->Remove(body);
  return true;
}

void VeduvezItem::FixedUpdate() {
  VeduvezBody* body = owner_.Get();
  if (body && body->IsBeingDragged()) TryFeed(nullptr);
}
