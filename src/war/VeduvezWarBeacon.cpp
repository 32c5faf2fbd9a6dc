/*
 * Connects one beacon body to the firework show and to the war. TryFire only hands the beacon
 * over; from then on it is driven through the firework source calls, where BeginPresentation sets
 * busy_, Present animates, NotifyLaunched starts the round and EndPresentation clears busy_. The
 * body's own renderer and the animated shell take turns, so just one of them draws the casing
 * during a show. Once SelfDestruct has set spent_, the beacon is no longer available and its own
 * renderer is not switched back on.
 */
#include "war/VeduvezWarBeacon.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezFireworkShow.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "war/VeduvezWar.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

void VeduvezWarBeacon::Initialize(VeduvezBody* body, VeduvezFireworkShow* fireworks, VeduvezWar* war) {
  owner_ = engine::Ref<VeduvezBody>(body);
  fireworks_ = engine::Ref<VeduvezFireworkShow>(fireworks);
  war_ = engine::Ref<VeduvezWar>(war);
  world_ = engine::Ref<VeduvezObjectWorld>(body ? body->Owner().GetComponentInParent<VeduvezObjectWorld>(true) : nullptr);
}

engine::SpriteRenderer* VeduvezWarBeacon::OwnRenderer() const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezPart* primary = body ? body->Primary() : nullptr;
  return primary ? primary->Renderer.Get() : nullptr;
}

// Takes a sheet pixel into local units by removing the sprite's corner and pivot. With the corner
// at (0, 0), a pivot of (48, 72) and 48 pixels per unit, the muzzle (48, 139) becomes (0, 67 /
// 48), about (0, 1.4). Without a usable sprite the pixel is only divided by 48, with no pivot
// correction.
Vec2 VeduvezWarBeacon::LocalPixel(Vec2 pixel) const {
  const engine::SpriteRenderer* r = OwnRenderer();
  const engine::Sprite* sprite = r ? r->GetSprite().get() : nullptr;
  if (!sprite || !(sprite->PixelsPerUnit() > 0)) return pixel / 48.0f;
  const engine::Rect rect = sprite->TextureRect();
  const Vec2 pivot = sprite->Pivot();
  const float ppu = sprite->PixelsPerUnit();
  return {(pixel.x - rect.x - pivot.x) / ppu, (pixel.y - rect.y - pivot.y) / ppu};
}

Vec2 VeduvezWarBeacon::MuzzlePoint() const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezPart* primary = body ? body->Primary() : nullptr;
  if (!primary) return {NAN, NAN};
  return primary->OwnerPtr()->TransformPoint(LocalPixel(MuzzlePixel));
}

// Prefers the rigid body's position to the transform's. A missing body gives NaN, which
// NotifyLaunched tests for before it starts a round.
Vec2 VeduvezWarBeacon::BasePoint() const {
  const VeduvezBody* body = owner_.Get();
  const engine::RigidBody* rb = body ? VeduvezPart::RigidBodyOf(*body) : nullptr;
  if (rb) return rb->Position();
  return body ? body->OwnerPtr()->Position().xy() : Vec2{NAN, NAN};
}

bool VeduvezWarBeacon::Available() const {
  if (spent_ || !IsActiveAndEnabled()) return false;
  const VeduvezBody* body = owner_.Get();
  if (!body || body->IsDestroying() || !body->Primary()) return false;
  const engine::Collider* collider = VeduvezPart::ColliderOf(*body);
  return collider && collider->Enabled();
}

// Does not set busy_ itself: that happens in BeginPresentation. A time scale of zero refuses the
// shot.
bool VeduvezWarBeacon::TryFire() {
  VeduvezFireworkShow* show = fireworks_.Get();
  if (!Available() || busy_ || engine::Time::timeScale() <= 0 || !show) return false;
  return show->TryBegin(this);
}

void VeduvezWarBeacon::NotifyLaunched() {
  VeduvezWar* war = war_.Get();
  VeduvezBody* body = owner_.Get();
  if (!war || !body) return;
  const Vec2 base = BasePoint();
  // Only x matters here, because the divider is a vertical line.
  if (!std::isfinite(base.x)) return;
  war->Begin(base.x, body, false);
}

void VeduvezWarBeacon::SelfDestruct() {
  if (spent_) return;
  VeduvezBody* body = owner_.Get();
  VeduvezObjectWorld* world = world_.Get();
  if (!body || !world) return;
  // Set after both lookups succeed, so a call that found no body or world can be repeated, and
  // before Remove, so that an EndPresentation during removal leaves the own renderer off.
  spent_ = true;
  world->Remove(body);
}

void VeduvezWarBeacon::BeginPresentation(const std::shared_ptr<engine::Sprite>& light) {
  engine::SpriteRenderer* own = OwnRenderer();
  const VeduvezBody* body = owner_.Get();
  const VeduvezPart* primary = body ? body->Primary() : nullptr;
  if (!own || !primary) return;
  // Shell and lens are made once and reused by later shows. The lens is a child of the shell, so
  // it shakes and hides with it, and it sorts one step in front.
  if (!animatedBody_.Get()) {
    engine::SceneObject* shell = engine::SceneObject::Create("Beacon animated shell", primary->OwnerPtr());
    auto* r = shell->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(own->GetSprite());
    r->SetSortingLayer(own->SortingLayer());
    r->SetSortingOrder(own->SortingOrder());
    engine::SceneObject* lens = engine::SceneObject::Create("Beacon signal lens", shell);
    lens->SetLocalPosition(LocalPixel(LensPixel));
    auto* l = lens->AddComponent<engine::SpriteRenderer>();
    l->SetSortingLayer(own->SortingLayer());
    l->SetSortingOrder(own->SortingOrder() + 1);
    animatedBody_ = engine::Ref<engine::SpriteRenderer>(r);
    lamp_ = engine::Ref<engine::SpriteRenderer>(l);
  }
  if (engine::SpriteRenderer* l = lamp_.Get()) {
    l->SetSprite(light);
    const engine::Sprite* sheet = own->GetSprite().get();
    const float ppu = sheet && sheet->PixelsPerUnit() > 0 ? sheet->PixelsPerUnit() : 48.0f;
    // Dividing by the light's own width makes its size irrelevant: at 48 pixels per unit a light 2
    // units wide is scaled by 8 / 96 in x and so spans 1/6 unit, which is 8 pixels.
    const float width = light && light->BoundsSize().x > 0 ? light->BoundsSize().x : 1.0f;
    // A square light covers 8 x 10 design pixels.
    l->Owner().SetLocalScale(Vec2(8, 10) / (ppu * width));
    l->SetColor({1, 0.73f, 0.26f, 0.6f});
  }
  // Has to be read before the renderer is switched off below, since EndPresentation restores from
  // it.
  originalVisible_ = own->Enabled();
  busy_ = true;
  own->SetEnabled(false);
  if (engine::SpriteRenderer* shell = animatedBody_.Get()) {
    shell->Owner().SetLocalPosition(Vec2(0, 0));
    shell->Owner().SetActive(true);
  }
}

void VeduvezWarBeacon::Present(float age, float charge, float recoil) {
  engine::SpriteRenderer* shell = animatedBody_.Get();
  if (!busy_ || !shell) return;
  if (!std::isfinite(age) || !std::isfinite(charge) || !std::isfinite(recoil)) return;
  // At full charge of 1 the shake reaches 1/48 unit, one design pixel, to either side. Recoil
  // pushes the shell down in local units.
  shell->Owner().SetLocalPosition(Vec2(std::sin(85 * age) * charge / 48, -recoil));
  const bool charging = charge > 0;
  const float s = 0.5f + 0.5f * std::sin((charging ? 45.0f : 8.0f) * age);
  // While charging, k swings over the full 0 to 1; otherwise it stays between 0.2 and 0.5, so the
  // lens glows dimmer and, at 8 instead of 45 radians per second, pulses more slowly.
  const float k = std::clamp(charging ? s : 0.3f * s + 0.2f, 0.0f, 1.0f);
  if (engine::SpriteRenderer* l = lamp_.Get()) l->SetColor({1, 0.4f + 0.54f * k, 0.12f + 0.53f * k, 0.35f + 0.65f * k});
}

void VeduvezWarBeacon::EndPresentation() {
  // Makes repeated calls harmless, which OnDisable and ReleaseResources rely on when the show has
  // already ended.
  if (!busy_) return;
  busy_ = false;
  if (engine::SpriteRenderer* shell = animatedBody_.Get()) shell->Owner().SetActive(false);
  if (engine::SpriteRenderer* own = OwnRenderer(); own && !spent_ && originalVisible_) own->SetEnabled(true);
}

void VeduvezWarBeacon::OnDisable() {
  if (VeduvezFireworkShow* show = fireworks_.Get()) show->Cancel(this);
  EndPresentation();
}

void VeduvezWarBeacon::ReleaseResources() {
  if (VeduvezFireworkShow* show = fireworks_.Get()) show->Cancel(this);
  EndPresentation();
  if (engine::SpriteRenderer* shell = animatedBody_.Get()) {
    engine::SceneObject* obj = shell->OwnerPtr();
    engine::Release(obj);
  }
  // With both references empty, a second call finds no shell to release.
  animatedBody_.Reset();
  lamp_.Reset();
}
