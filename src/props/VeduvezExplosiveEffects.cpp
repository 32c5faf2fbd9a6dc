/*
 * Smoke and fire share one list of timed circular fields, while cleanup puffs live in a separate
 * pool. Each physics step drops expired fields, grows and fades smoke, and lets fire fall and burn
 * in ticks. Sight checks, extinguishing and flashes act at once when called; extinguishing just
 * moves a fire's end time, and the next physics step removes what has run out. Cleanup puffs are
 * animated in the late update and switched off when finished, so they can be reused. Initialize
 * must come first, because without a world fields neither advance nor burn and a flash does
 * nothing.
 */
#include "props/VeduvezExplosiveEffects.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastArt.h"
#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosionDamage.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezItemDurability.h"
#include "props/VeduvezPropHooks.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

float Now() { return static_cast<float>(engine::Time::time()); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Gives null without a world; the callers then skip tracing and use an empty hit, or leave out the
// faction checks.
VeduvezWeaponService* ServiceOf(VeduvezObjectWorld* world) {
  return world ? world->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
}

// The point of a segment nearest a centre; a (nearly) zero segment is its start.
Vec2 Nearest(Vec2 from, Vec2 to, Vec2 centre) {
  const Vec2 d = to - from;
  const float len2 = d.SqrLength();
  // The clamp keeps the result on the segment. From (0,0) to (4,0) with centre (6,1), the raw
  // value is 24 / 16 = 1.5, which becomes 1 and yields the end (4,0).
  const float t = len2 < 1e-4f ? 0.0f : Clamp01(Vec2::Dot(centre - from, d) / len2);
  return from + d * t;
}

void ReleaseSprite(std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return;
  // The texture is reached through the sprite, so it has to be destroyed before the sprite is let
  // go.
  if (auto texture = sprite->GetTexture()) texture->Destroy();
  engine::Release(sprite);
}

void DestroyObjectOf(engine::Ref<engine::SpriteRenderer>& r) {
  if (engine::SpriteRenderer* renderer = r.Get())
    if (engine::SceneObject* obj = renderer->OwnerPtr()) {
      obj->SetActive(false);
      engine::Destroy(obj);
    }
  r = {};
}

}  // namespace

void VeduvezExplosiveEffects::Initialize(VeduvezObjectWorld* world) { world_ = engine::Ref<VeduvezObjectWorld>(world); }

void VeduvezExplosiveEffects::AddSmoke(Vec2 point, float radius, float seconds) { Add(point, radius, seconds, true, {}); }

void VeduvezExplosiveEffects::AddFire(Vec2 point, float radius, float seconds, const VeduvezBattleFaction& side) {
  Add(point, radius, seconds, false, side);
}

void VeduvezExplosiveEffects::Add(Vec2 point, float radius, float seconds, bool smoke, const VeduvezBattleFaction& side) {
  // A NaN or infinite value would spread into positions and end times, and a field without size or
  // duration has nothing to do, so such requests are dropped.
  if (!VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(radius) || !VeduvezInjuryMath::Finite(seconds) ||
      radius <= 0 || seconds <= 0)
    return;
  // New fields are appended and removal keeps the order, so index 0 is the oldest and makes room
  // for the newcomer.
  if (fields_.size() >= FieldLimit) RemoveField(0);
  Field f;
  f.Center = point;
  f.Radius = radius;
  f.Start = Now();
  f.End = f.Start + seconds;
  f.Smoke = smoke;
  f.Faction = side;
  if (smoke) {
    // The sprite is built on first use and then shared by all smoke fields, which is why removing
    // a field leaves it alone.
    if (!smoke_) smoke_ = VeduvezBlastArt::Smoke(0);
    for (int i = 0; i < 9; ++i) {
      engine::SceneObject* obj = engine::SceneObject::Create("Smoke cloud", &Owner());
      auto* r = obj->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(smoke_);
      r->SetSortingOrder(25100);
      // Alpha starts at 0 because the puffs have no place or size yet; the next physics step sets
      // position, scale and opacity together.
      r->SetColor({0.75f, 0.8f, 0.83f, 0});
      f.Puffs.emplace_back(r);
    }
  }
  fields_.push_back(std::move(f));
}

void VeduvezExplosiveEffects::RemoveField(size_t index) {
  if (index >= fields_.size()) return;
  for (auto& puff : fields_[index].Puffs) DestroyObjectOf(puff);
  fields_.erase(fields_.begin() + static_cast<ptrdiff_t>(index));
}

float VeduvezExplosiveEffects::SmokeRadius(const Field& field) const {
  return field.Radius * Clamp01((Now() - field.Start) / 1.2f);
}

void VeduvezExplosiveEffects::FixedUpdate() {
  VeduvezObjectWorld* world = world_.Get();
  if (!world) return;
  const float now = Now();
  const float dt = engine::Time::fixedDeltaTime();
  VeduvezWeaponService* service = ServiceOf(world);
  // Walking backwards means that an erase at k shifts just the entries already handled, so none is
  // skipped.
  for (size_t k = fields_.size(); k-- > 0;) {
    Field& f = fields_[k];
    if (now >= f.End) {
      RemoveField(k);
      continue;
    }
    if (f.Smoke) {
      const float r = SmokeRadius(f);
      const float width = smoke_ ? smoke_->BoundsSize().x : 1.0f;
      for (size_t i = 0; i < f.Puffs.size(); ++i) {
        engine::SpriteRenderer* puff = f.Puffs[i].Get();
        if (!puff) continue;
        Vec2 p = f.Center;
        // Puffs 0 to 7 sit 45 degrees apart on a slowly turning ring; the ninth stays at the
        // centre and fills the hole.
        if (i < 8) {
          const float theta = static_cast<float>(i) * engine::kPi / 4 + 0.035f * (now - f.Start);
          p = p + Vec2(std::cos(theta), std::sin(theta)) * (0.45f * r);
        }
        puff->OwnerPtr()->SetPosition(p);
        // Dividing by the sprite's width turns a wanted world width into a scale. At r = 2 a puff
        // is 2.5 wide and the ring lies at 0.9, so the cloud reaches about 2.15, slightly past its
        // radius.
        const float s = width > 0 ? 1.25f * r / width : 0.0f;
        puff->OwnerPtr()->SetLocalScale({s, s});
        // Opacity holds at 0.82 and falls to 0 during the last second, matching the shrinking
        // radius in BlocksSight.
        puff->SetColor({0.75f, 0.8f, 0.83f, 0.82f * Clamp01(f.End - now)});
      }
      continue;
    }
    f.FallSpeed = std::min(f.FallSpeed + 9.8f * dt, 12.0f);
    const float d = dt * f.FallSpeed;
    // The extra 0.08 equals the height at which a landed fire rests. Without it the short trace of
    // the next step would miss the ground below and the fire would start to sink. If the support
    // goes away, the trace finds nothing and the fire falls again.
    const VeduvezHit hit = service ? service->TraceFrom(f.Center, {0, -1}, d + 0.08f, nullptr, {})
                                   : VeduvezHit::Empty(f.Center);
    if (hit.Collider.Get()) {
      f.Center = hit.Point + Vec2(0, 0.08f);
      f.FallSpeed = 0;
    } else {
      f.Center.y -= d;
    }
    // NextTick starts at 0, so a new fire burns on its first step and then at intervals of at
    // least 0.3 seconds. A late tick is not made up for.
    if (now >= f.NextTick) {
      f.NextTick = now + 0.3f;
      Burn(f);
    }
  }
}

// Works in two passes: first it gathers the exposed parts, then it applies the heat. Effects such
// as igniting an explosive may change the world's bodies, so they must not run inside the loop
// over them; the gathered references are checked again before use.
void VeduvezExplosiveEffects::Burn(Field& field) {
  VeduvezObjectWorld* world = world_.Get();
  VeduvezWeaponService* service = ServiceOf(world);
  if (!world) return;
  targets_.clear();
  heated_.clear();
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* body = ref.Get();
    if (!body || !body->Owner().ActiveInHierarchy()) continue;
    if (world->BattleRules().Friendly(field.Faction, body) || (service && service->IgnoresEliminated(field.Faction, body)))
      continue;
    for (VeduvezPart* part : VeduvezObjectWorld::PickableParts(*body)) {
      if (!part || !part->OwnerPtr()->ActiveInHierarchy() || !part->Collider.Get() || !part->Collider.Get()->Enabled())
        continue;
      // Distance is measured to the part's closest point, so a large part burns as soon as its
      // edge is within the radius, even if its middle is outside.
      const Vec2 p = part->ClosestPoint(field.Center);
      if ((p - field.Center).Length() > field.Radius) continue;
      if (VeduvezExplosionDamage::Exposure(world, nullptr, part, field.Center) > 0) targets_.emplace_back(part);
    }
  }
  VeduvezPropHooks* hooks = VeduvezPropHooks::Of(*world);
  for (const auto& ref : targets_) {
    VeduvezPart* part = ref.Get();
    VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    if (!body) continue;
    const Vec2 p = part->ClosestPoint(field.Center);
    // Character parts are handled before the once-per-body check, so a character with three parts
    // in the fire takes three applications of heat in one tick.
    if (VeduvezCharacterVitals* vitals = body->Vitals(); vitals && part->CharacterPartIndex >= 0) {
      vitals->ApplyMeleeElement(part->CharacterPartIndex, true, p, field.Faction, 3, false);
      continue;
    }
    // Other bodies are heated once per tick however many parts were gathered; the first live one
    // supplies the contact point.
    if (!heated_.insert(body->InstanceId()).second) continue;
    if (VeduvezCrate* crate = body->Crate()) crate->Ignite();
    if (VeduvezExplosive* e = body->Explosive()) e->Ignite(field.Faction);
    if (VeduvezGun* gun = body->Gun()) gun->ApplyProjectileHit(3, p);
    if (VeduvezItemDurability* d = body->ItemDurability()) {
      d->Ignite();
      d->ReceiveProjectileHit(p, {0, 1}, 3);
    }
    if (body->VehicleHealth() && hooks && hooks->BurnVehicle) hooks->BurnVehicle(*body, p, 3);
  }
  if (VeduvezShooting* fx = world->Shooting()) {
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * engine::kPi / 4;
      const Vec2 dir(std::cos(a), std::sin(a));
      // The flames are drawn where the rays end, so a wall nearer than 0.65 of the radius keeps
      // them on the fire's side.
      const VeduvezHit hit = service ? service->TraceFrom(field.Center, dir, 0.65f * field.Radius, nullptr, {})
                                     : VeduvezHit::Empty(field.Center + dir * (0.65f * field.Radius));
      fx->ShowMeleeElement(hit.Point, true);
    }
    fx->ShowMeleeElement(field.Center, true);
  }
}

void VeduvezExplosiveEffects::Flash(VeduvezBody* source, Vec2 center, float radius) {
  VeduvezObjectWorld* world = world_.Get();
  if (!world || !VeduvezInjuryMath::Finite(center) || !VeduvezInjuryMath::Finite(radius) || radius <= 0) return;
  if (VeduvezShooting* fx = world->Shooting()) fx->ShowExplosiveFlash(center, radius);
  if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Signal(center);
  VeduvezWeaponService* service = ServiceOf(world);
  const VeduvezBattleFaction side = service ? service->FactionOf(source) : VeduvezBattleFaction{};
  const float now = Now();
  for (const auto& ref : world->Bodies()) {
    VeduvezBody* body = ref.Get();
    VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
    if (!person || person->IsDead() || !body->Owner().ActiveInHierarchy() || world->BattleRules().Friendly(side, body))
      continue;
    const auto& parts = *body->Parts();
    // The first entry of the parts list serves as the head; a person whose first part is gone or
    // has its collider disabled is not blinded.
    VeduvezPart* head = parts.empty() ? nullptr : parts[0].Get();
    if (!head || !head->Collider.Get() || !head->Collider.Get()->Enabled()) continue;
    const float d = (head->ClosestPoint(center) - center).Length();
    const float e = VeduvezExplosionDamage::Exposure(world, source, head, center);
    if (d >= radius || e <= 0) continue;
    // Blindness falls from 4 seconds at the centre towards 0.35 at the rim, scaled by exposure.
    // With radius 8, distance 2 and exposure 1 it is 0.35 + 3.65 * 0.75, about 3.1 seconds;
    // exposure 0.5 halves that.
    const float seconds = (0.35f + 3.65f * Clamp01(1 - d / radius)) * e;
    // Taking the later time keeps a weak second flash from cutting short a stronger one.
    body->SetBlindedUntil(std::max(body->BlindedUntil(), now + seconds));
    person->ApplyStagger(seconds);
    if (VeduvezCombatant* combat = body->Combat()) combat->Suspend();
  }
}

bool VeduvezExplosiveEffects::BlocksSight(Vec2 from, Vec2 to) const {
  const float now = Now();
  for (const Field& f : fields_) {
    // An expired field stays in the list until the next physics step, so its end time is tested
    // here too.
    if (!f.Smoke || now >= f.End) continue;
    // The hiding radius shrinks during the last second: a full radius of 3 with 0.4 seconds left
    // counts as 1.2. Below 0.3 the cloud no longer hides anything.
    const float r = SmokeRadius(f) * Clamp01(f.End - now);
    if (r < 0.3f) continue;
    if ((Nearest(from, to, f.Center) - f.Center).Length() < r) return true;
  }
  return false;
}

void VeduvezExplosiveEffects::ExtinguishAlong(Vec2 from, Vec2 to, float amount) {
  if (!VeduvezInjuryMath::Finite(from) || !VeduvezInjuryMath::Finite(to) || !VeduvezInjuryMath::Finite(amount)) return;
  VeduvezWeaponService* service = ServiceOf(world_.Get());
  const float now = Now();
  for (Field& f : fields_) {
    if (f.Smoke) continue;
    const Vec2 n = Nearest(from, to, f.Center);
    const Vec2 d = f.Center - n;
    const float dist = d.Length();
    if (dist > f.Radius + 0.3f) continue;
    // Within 0.1 units the stream counts as touching the centre, which also avoids dividing by a
    // distance near zero below.
    bool reached = d.SqrLength() < 0.01f;
    if (!reached) {
      // The trace runs from the stream's nearest point to the fire's centre, so a collider between
      // them shields the fire.
      const VeduvezHit hit = service ? service->TraceFrom(n, d / dist, dist, nullptr, {}) : VeduvezHit::Empty(n);
      reached = !hit.Collider.Get();
    }
    // Repeated calls add up: 5 seconds left and an amount of 2 leave 3. The end never moves before
    // now, and FixedUpdate does the removal.
    if (reached) f.End = std::max(now, f.End - amount);
  }
}

// Tries four ways in turn: refresh a live puff close by, reuse an expired one, create one while
// the pool is below its limit, and finally take over an existing puff in rotation.
void VeduvezExplosiveEffects::ShowCleanupSmoke(Vec2 point, float radius) {
  if (!VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(radius)) return;
  if (!cleanupSmoke_) cleanupSmoke_ = VeduvezBlastArt::WhiteSmoke();
  const float R = std::clamp(1.6f * radius, 0.4f, 2.2f);
  const float now = Now();
  CleanupPuff* free = nullptr;
  for (CleanupPuff& puff : cleanupPuffs_) {
    const bool expired = !puff.Active || now - puff.Start >= puff.Duration;
    if (expired) {
      // The search goes on after a free slot is found, because a later live puff may be close
      // enough to merge with.
      if (!free) free = &puff;
      continue;
    }
    if ((puff.Point - point).Length() <= R / 2) {
      puff.Radius = std::max(puff.Radius, R);
      // An older puff is rewound to an age of 0.35 seconds, so it lasts longer without swelling
      // from the start again; a younger one keeps its time.
      puff.Start = std::max(puff.Start, now - 0.35f);
      DrawPuff(puff);
      return;
    }
  }
  CleanupPuff* use = free;
  if (!use && cleanupPuffs_.size() < CleanupCloudLimit) {
    CleanupPuff puff;
    for (int i = 0; i < CleanupLayers; ++i) {
      engine::SceneObject* obj = engine::SceneObject::Create("White cleanup puff", &Owner());
      auto* r = obj->AddComponent<engine::SpriteRenderer>();
      r->SetSprite(cleanupSmoke_);
      r->SetSortingOrder(25150 + i);
      puff.Layers[i] = engine::Ref<engine::SpriteRenderer>(r);
    }
    // Growing the vector may move its elements, so the pointer is taken after the push; no earlier
    // one is in use, since this branch runs when no free puff was found.
    cleanupPuffs_.push_back(puff);
    use = &cleanupPuffs_.back();
  }
  if (!use && !cleanupPuffs_.empty()) {
    use = &cleanupPuffs_[static_cast<size_t>(nextCleanupPuff_) % cleanupPuffs_.size()];
    nextCleanupPuff_ = (nextCleanupPuff_ + 1) % static_cast<int>(cleanupPuffs_.size());
  }
  if (!use) return;
  use->Point = point;
  use->Radius = R;
  use->Start = now;
  use->Seed = static_cast<float>(cleanupSequence_ % 37) * 2.39996f;
  ++cleanupSequence_;
  // The seed varies the lifetime between 1.8 and 2.2 seconds, so puffs shown together do not all
  // vanish at once.
  use->Duration = 1.8f + 0.4f * (0.5f + 0.5f * std::sin(use->Seed));
  use->Active = true;
  DrawPuff(*use);
}

void VeduvezExplosiveEffects::DrawPuff(CleanupPuff& puff) {
  const float p = Clamp01((Now() - puff.Start) / puff.Duration);
  puff.Active = p < 1;
  const float g = 1 - Clamp01(p / 0.3f);
  // Growth is quick at first and complete at 30 percent of the lifetime: at p = 0.15, g is 0.5 and
  // grow is already 0.875.
  const float grow = 1 - g * g * g;
  const float size = 0.55f + 1.3f * grow + 0.55f * p;
  const float spread = 0.12f + 0.32f * grow + 0.25f * p;
  const float q = Clamp01((p - 0.35f) / 0.65f);
  // Full opacity lasts until p = 0.35, then eases smoothly to 0 at the end; at p = 0.675 it is
  // 0.5.
  const float fade = 1 - (3 * q * q - 2 * q * q * q);
  const float width = cleanupSmoke_ ? cleanupSmoke_->BoundsSize().x : 1.0f;
  for (int i = 0; i < CleanupLayers; ++i) {
    engine::SpriteRenderer* r = puff.Layers[i].Get();
    if (!r) continue;
    // The renderer is switched off in the same call that ends the puff, because LateUpdate does
    // not draw inactive puffs again.
    r->SetEnabled(puff.Active);
    if (!puff.Active) continue;
    const float a = puff.Seed + 2 * engine::kPi * static_cast<float>(i) / 3;
    engine::SceneObject* obj = r->OwnerPtr();
    // The three layers stand 120 degrees apart on a flattened ring and drift upward with the
    // square of progress, 0.75 units by the end.
    obj->SetPosition(puff.Point + Vec2(std::cos(a), 0.55f * std::sin(a)) * (spread * puff.Radius) + Vec2(0, 0.75f * p * p));
    obj->SetLocalRotation(a * engine::kRad2Deg + p * (i == 1 ? -14.0f : 12.0f));
    const float base = width > 0 ? size * puff.Radius / width : 0.0f;
    const float w = 1 + 0.1f * std::sin(a + 2 * p);
    // Multiplying one axis and dividing the other by w makes the puff wobble while its area stays
    // the same.
    obj->SetLocalScale({base * w, base / w});
    const float alpha = i == 2 ? fade * 0.9f : fade * 0.65f;
    r->SetColor(i == 0 ? engine::Color{0.9f, 0.93f, 1, alpha} : engine::Color{1, 1, 1, alpha});
  }
}

void VeduvezExplosiveEffects::LateUpdate() {
  for (CleanupPuff& puff : cleanupPuffs_)
    if (puff.Active) DrawPuff(puff);
}

// Hides the puffs but keeps their objects; being inactive, they count as expired and are reused by
// the next ShowCleanupSmoke.
void VeduvezExplosiveEffects::ClearCleanupSmoke() {
  for (CleanupPuff& puff : cleanupPuffs_) {
    puff.Active = false;
    for (auto& layer : puff.Layers)
      if (engine::SpriteRenderer* r = layer.Get()) r->SetEnabled(false);
  }
  nextCleanupPuff_ = 0;
}

void VeduvezExplosiveEffects::ReleaseResources() {
  while (!fields_.empty()) RemoveField(fields_.size() - 1);
  targets_.clear();
  heated_.clear();
  ReleaseSprite(smoke_);
  for (CleanupPuff& puff : cleanupPuffs_)
    for (auto& layer : puff.Layers) DestroyObjectOf(layer);
  cleanupPuffs_.clear();
  nextCleanupPuff_ = 0;
  // Sprites are released after the objects that draw them, so no puff is left showing a destroyed
  // texture.
  ReleaseSprite(cleanupSmoke_);
}
