/*
 * Takes a charge from its trigger to its blast, through phases that only move forward: Ready,
 * Primed, Spent. A tap (BeginCountdown) and a blast wave (PrimeFromWave) both end in Schedule,
 * which sets the due time and lights the lamp. FixedUpdate compares that time with the physics
 * clock, blinks the lamp while waiting, then hides the body, applies the blast and removes the
 * body from the world. Initialize has to supply owner and world first, as FixedUpdate does nothing
 * without them.
 */
#include "props/VeduvezCharge.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezGripPoint.h"
#include "props/VeduvezExplosionDamage.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {
float Now() { return static_cast<float>(engine::Time::fixedTime()); }
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }
}  // namespace

void VeduvezCharge::Initialize(VeduvezBody* body, VeduvezObjectWorld* world) {
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  VeduvezPart* primary = body ? body->Primary() : nullptr;
  engine::SpriteRenderer* bodyRenderer = body ? VeduvezPart::RendererOf(*body) : nullptr;
  // With a lamp already there, a repeated call only replaces the owner and the world.
  if (!primary || !bodyRenderer || lamp_.Get()) return;
  auto texture = PixelLandscape::Texture({Pixel(255, 255, 255, 255)}, 1, 1, "Charge indicator");
  // One white pixel at one pixel per unit: the local scale below is then directly the lamp's size,
  // and the renderer's colour shows unchanged.
  lampSprite_ = engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1, "Charge indicator");
  engine::SceneObject* light = engine::SceneObject::Create("Charge status light", primary->OwnerPtr());
  auto* renderer = light->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(lampSprite_);
  renderer->SetSortingOrder(bodyRenderer->SortingOrder() + 1);
  if (const auto& sprite = bodyRenderer->GetSprite()) {
    const engine::Rect r = sprite->TextureRect();
    const float ppu = sprite->PixelsPerUnit();
    // Converts the texture position (32, 30.5) to local units by taking off the sprite's corner
    // and pivot. With the corner at (0, 0), pivot (32, 32) and 16 pixels per unit it gives (0,
    // -0.094).
    light->SetLocalPosition(Vec2{(32 - r.x - sprite->Pivot().x) / ppu, (30.5f - r.y - sprite->Pivot().y) / ppu});
    light->SetLocalScale({18 / ppu, 3 / ppu});
  }
  renderer->SetEnabled(false);
  lamp_ = engine::Ref<engine::SpriteRenderer>(renderer);
}

bool VeduvezCharge::BeginCountdown() {
  VeduvezObjectWorld* world = world_.Get();
  // Only a Ready charge takes a tap, so tapping again during the countdown changes nothing.
  if (!IsActiveAndEnabled() || state_ != Phase::Ready || !world) return false;
  if (VeduvezBody* body = owner_.Get()) {
    auto* service = world->Owner().GetComponent<VeduvezWeaponService>();
    // A tap overwrites the side with the body's current faction, whereas a wave fills it in only
    // when there is none.
    body->BattleOrigin = service ? service->FactionOf(body) : body->BattleOrigin;
  }
  Schedule(CueDuration);
  return true;
}

void VeduvezCharge::Schedule(float interval) {
  const float due = Now() + interval;
  if (state_ == Phase::Primed) {
    // A further trigger can bring the blast forward but never delay it. With the blast due at
    // 10.46, an interval of 0.23 at 10.10 moves it to 10.33; the same interval at 10.40 would give
    // 10.63 and is ignored.
    dueAt_ = std::min(dueAt_, due);
    return;
  }
  state_ = Phase::Primed;
  dueAt_ = due;
  if (engine::SpriteRenderer* lamp = lamp_.Get()) {
    lamp->SetEnabled(true);
    lamp->SetColor(Rgb(255, 115, 61));
  }
  VeduvezObjectWorld* world = world_.Get();
  VeduvezBody* body = owner_.Get();
  if (VeduvezBlastFeedback* feedback = world ? world->BlastFeedback() : nullptr)
    if (VeduvezPart* primary = body ? body->Primary() : nullptr) feedback->Signal(primary->OwnerPtr()->Position().xy());
}

void VeduvezCharge::PrimeFromWave(float receivedShare, const VeduvezBattleFaction& side) {
  if (!IsActiveAndEnabled() || state_ == Phase::Spent || !VeduvezInjuryMath::Finite(receivedShare) ||
      receivedShare < 0.075f)
    return;
  if (VeduvezBody* body = owner_.Get(); body && !body->BattleOrigin.HasSide()) body->BattleOrigin = side;
  // The stronger the wave, the shorter the delay: 0.49 s at the smallest accepted share of 0.075,
  // 0.37 s at 0.5, and 0.23 s from 1 upwards.
  Schedule(0.23f + 0.28f * (1 - std::min(receivedShare, 1.0f)));
}

void VeduvezCharge::FixedUpdate() {
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (state_ != Phase::Primed || !body || !world) return;
  const float t = Now();
  if (t < dueAt_) {
    if (engine::SpriteRenderer* lamp = lamp_.Get())
      lamp->SetColor(std::sin(47 * t) > 0 ? Rgb(255, 225, 145) : Rgb(226, 72, 43));
    return;
  }
  // Set before anything else, so a wave that reaches this charge during the calls below finds it
  // Spent and cannot prime it again.
  state_ = Phase::Spent;
  if (VeduvezGripPoint* grip = body->GripPoint()) grip->Release();
  VeduvezPart* primary = body->Primary();
  const Vec2 centre = primary ? primary->OwnerPtr()->Position().xy() : Owner().Position().xy();
  for (const auto& ref : *body->Parts())
    if (VeduvezPart* part = ref.Get()) {
      // The charge's own shapes and bodies are switched off before ApplyCharge works out the
      // blast.
      if (engine::Collider* c = part->Collider.Get()) c->SetEnabled(false);
      if (engine::RigidBody* rb = part->RigidBody.Get()) rb->SetSimulated(false);
      if (engine::SpriteRenderer* r = part->Renderer.Get()) r->SetEnabled(false);
    }
  if (engine::SpriteRenderer* lamp = lamp_.Get()) lamp->SetEnabled(false);
  if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Burst(centre, WaveReach);
  VeduvezExplosionDamage::ApplyCharge(world, body, centre);
  world->Remove(body);
}

void VeduvezCharge::ReleaseResources() {
  if (engine::SpriteRenderer* lamp = lamp_.Get()) lamp->SetEnabled(false);
  if (lampSprite_) {
    // The texture is reached through the sprite, so it has to be destroyed before the sprite is
    // released.
    if (auto texture = lampSprite_->GetTexture()) texture->Destroy();
    engine::Release(lampSprite_);
  }
  // A charge released during its countdown ends as Spent, so it no longer goes off.
  if (!released_ && state_ != Phase::Spent) state_ = Phase::Spent;
  released_ = true;
}
