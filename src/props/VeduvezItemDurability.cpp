/*
 * Drains a durability pool from hits, collisions and fire, and shows the loss on the sprite until
 * the pool is empty and the prop breaks into fragments. Damage from all three sources ends in
 * ReceiveProjectileHit, which picks between UpdateWear and Break. Collision callbacks keep the
 * contact list that Update uses to catch and spread fire. Once broken_ or released_ is set, hits,
 * nudges, ignition and updates are refused. Sprites and the texture created here belong to this
 * component until ReleaseResources.
 */
#include "props/VeduvezItemDurability.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/VeduvezGripPoint.h"
#include "props/VeduvezCrate.h"
#include "props/VeduvezExplosive.h"
#include "props/VeduvezItem.h"
#include "props/VeduvezPropContacts.h"
#include "props/VeduvezPropHooks.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

// Null, unsimulated and non-dynamic bodies all count as not moving, so callers needn't test for
// null first.
bool Moving(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

// Every kind other than metal and stone, wood and fabric included, gets the lowest threshold.
float ImpactThreshold(VeduvezSurfaceKind kind) {
  if (kind == VeduvezSurfaceKind::Metal) return 28;
  if (kind == VeduvezSurfaceKind::Stone) return 20;
  return 8;
}

// Remembered colliders may have been disabled since the contact was made. A non-null result has a
// live Owner, which Update dereferences without another test.
VeduvezPart* LivePiece(const engine::Collider* c) {
  if (!c || !c->Enabled() || !c->OwnerPtr() || !c->OwnerPtr()->ActiveInHierarchy()) return nullptr;
  VeduvezPart* piece = c->OwnerPtr()->GetComponent<VeduvezPart>();
  return piece && piece->Owner.Get() ? piece : nullptr;
}

}  // namespace

void VeduvezItemDurability::Initialize(VeduvezBody* body, VeduvezSurfaceKind surface, float durability) {
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = {};
  // The nearest ancestor holding a world wins. With none, world_ stays empty, and the effects and
  // surface events are skipped.
  for (engine::SceneObject* o = body ? &body->Owner() : nullptr; o; o = o->Parent())
    if (auto* w = o->GetComponent<VeduvezObjectWorld>()) {
      world_ = engine::Ref<VeduvezObjectWorld>(w);
      break;
    }
  kind_ = surface;
  // A capacity of at least 1 keeps the divisions by capacity_ valid; NaN or infinity becomes 1.
  remaining_ = capacity_ = VeduvezInjuryMath::Finite(durability) ? std::max(durability, 1.0f) : 1.0f;
  // Read once, so the item must already hold its profile. At 0 the prop can't burn.
  burnSeconds_ = body && body->Item() ? body->Item()->Profile().BurnSeconds : 0.0f;
  if (engine::SpriteRenderer* r = body ? VeduvezPart::RendererOf(*body) : nullptr) original_ = r->GetSprite();
}

// Non-finite values are refused because a single NaN would stay in remaining_ or spread into
// fragment velocities. A hit of 70 on 60 remaining clamps to 0 and breaks the prop; the excess is
// dropped.
void VeduvezItemDurability::ReceiveProjectileHit(Vec2 point, Vec2 direction, float damage) {
  if (broken_ || released_ || !owner_.Get() || !VeduvezInjuryMath::Finite(damage) || damage <= 0 ||
      !VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(direction))
    return;
  remaining_ = std::max(remaining_ - damage, 0.0f);
  if (remaining_ <= 0) Break(point, direction);
  else UpdateWear();
}

// For damage without a hit point, such as burning: it lands on the primary piece's position and
// points up.
void VeduvezItemDurability::ApplyShot(float damage) {
  VeduvezBody* body = owner_.Get();
  const Vec2 at = body && body->Primary() ? body->Primary()->OwnerPtr()->Position().xy() : Vec2{};
  ReceiveProjectileHit(at, {0, 1}, damage);
}

void VeduvezItemDurability::Ignite() {
  if (broken_ || released_ || burnSeconds_ <= 0) return;
  burning_ = true;
}

void VeduvezItemDurability::Extinguish() {
  burning_ = false;
  heatClock_ = 0;
}

void VeduvezItemDurability::Nudge(Vec2 impulse, Vec2 point) {
  if (broken_ || released_ || !owner_.Get() || !VeduvezInjuryMath::Finite(impulse) || !VeduvezInjuryMath::Finite(point))
    return;
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*owner_.Get());
  if (!Moving(rb)) return;
  // Velocity changes by impulse over mass; the floor avoids dividing by zero.
  rb->SetVelocity(rb->Velocity() + impulse / std::max(rb->Mass(), 0.001f));
  if (!rb->FreezeRotation()) {
    const Vec2 c = rb->WorldCenterOfMass();
    // The cross product of lever arm and impulse over inertia gives radians per second, and the
    // body takes degrees. An impulse of (0, 2) applied 0.5 to the right of the centre with inertia
    // 1 gives 1 rad/s, so about 57.3 is added.
    const float spin = (impulse.y * (point.x - c.x) - impulse.x * (point.y - c.y)) / std::max(rb->Inertia(), 0.001f);
    rb->SetAngularVelocity(rb->AngularVelocity() + spin * 57.29578f);
  }
}

void VeduvezItemDurability::Remember(engine::Collider* other) {
  // Objects without a VeduvezPart, such as plain ground, stay off the list, since they can neither
  // pass fire on nor take it.
  if (broken_ || released_ || !other || !other->OwnerPtr() || !other->OwnerPtr()->GetComponent<VeduvezPart>()) return;
  contacts_.Remember(other);
}

void VeduvezItemDurability::OnCollisionExit(const engine::Collision& c) {
  contacts_.Forget(c);
}

void VeduvezItemDurability::OnCollisionEnter(const engine::Collision& c) {
  Remember(c.otherCollider);
  VeduvezBody* body = owner_.Get();
  if (broken_ || released_ || !body) return;
  float speed = 0;
  Vec2 point = Owner().Position().xy(), normal{0, 1};
  // Keeps the contact with the highest closing speed along the normal. Separating contacts give a
  // negative value and clamp to 0, so sliding or parting does no harm.
  for (int i = 0; i < c.pointCount; ++i) {
    const float a = std::max(0.0f, -Vec2::Dot(c.points[i].relativeVelocity, c.normal));
    if (a > speed) {
      speed = a;
      point = c.points[i].point;
      normal = c.normal;
    }
  }
  // A contact claimed by a blade causes no impact damage here, yet it was already remembered above
  // and can still carry fire.
  if (VeduvezPropContacts::ClaimedByBlade(c.otherCollider, point)) return;
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  const engine::RigidBody* other = c.otherRigidBody;
  const float impact = VeduvezInjuryFormulas::CollisionImpact(speed, rb ? rb->Mass() : 0, other ? other->Mass() : 0,
                                                              Moving(other), 3);
  const float threshold = ImpactThreshold(kind_);
  if (impact <= threshold) return;
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezShooting* fx = world ? world->Shooting() : nullptr) fx->ShowProjectileImpact(point, normal, kind_, false);
  // Just the part above the threshold hurts. An impact of 18 costs a wooden prop (18 - 8) * 1.4 =
  // 14, while a metal one ignores it.
  ReceiveProjectileHit(point, normal, (impact - threshold) * 1.4f);
}

void VeduvezItemDurability::UpdateWear() {
  // Each quarter lost adds a stage, up to 3. With a capacity of 60, 50 left is stage 0, 44 left is
  // stage 1, and 15 or less is stage 3.
  const int stage = std::clamp(static_cast<int>(std::floor(4 * (1 - remaining_ / capacity_))), 0, 3);
  if (stage == wearStage_ || !original_) return;
  wearStage_ = stage;
  if (stage == 0) return;
  const auto& texture = original_->GetTexture();
  if (!texture || texture->IsDestroyed()) return;
  const int tw = texture->Width(), th = texture->Height();
  // The first visible stage makes a private copy of the texture, so other props drawn from the
  // same picture don't show this one's damage. The pivot is divided by the rect size because
  // Create takes it as a fraction.
  if (!worn_) {
    originalPixels_ = texture->Pixels();
    wearTexture_ = PixelLandscape::Texture(originalPixels_, tw, th, "Item wear " + std::to_string(InstanceId()));
    const engine::Rect r = original_->TextureRect();
    worn_ = engine::Sprite::Create(wearTexture_, r,
                                   {r.width > 0 ? original_->Pivot().x / r.width : 0.5f,
                                    r.height > 0 ? original_->Pivot().y / r.height : 0.5f},
                                   original_->PixelsPerUnit(), wearTexture_->Name());
    if (VeduvezBody* body = owner_.Get())
      if (engine::SpriteRenderer* renderer = VeduvezPart::RendererOf(*body)) renderer->SetSprite(worn_);
  }
  if (!wearTexture_ || originalPixels_.size() != static_cast<size_t>(tw) * th) return;
  // Each stage starts again from the untouched pixels; darkening the previous result would
  // compound the stages.
  std::vector<Pixel> pixels = originalPixels_;
  const engine::Rect r = original_->TextureRect();
  const float darken = 1 - 0.07f * static_cast<float>(stage);
  for (int y = static_cast<int>(r.y); static_cast<float>(y) < r.y + r.height; ++y) {
    if (y < 0 || y >= th) continue;
    for (int x = static_cast<int>(r.x); static_cast<float>(x) < r.x + r.width; ++x) {
      if (x < 0 || x >= tw) continue;
      Pixel& p = pixels[static_cast<size_t>(y) * tw + x];
      if (p.a == 0) continue;
      float f = darken;
      const float u = r.height > 0 ? (static_cast<float>(y) - r.y) / r.height : 0.0f;
      // Draws one jagged crack per stage, three pixels wide, that shifts sideways every four rows.
      // With a rect 40 wide starting at 0, the first crack has D = 10; rows 0 to 3 give k = 0 and
      // darken columns 7 to 9, rows 4 to 7 columns 8 to 10. Cracks cover half the height at stage
      // 1 and nine tenths at stage 3.
      for (int j = 0; j < stage; ++j) {
        const int D = static_cast<int>(r.x + r.width * static_cast<float>(j + 1) / 4);
        const int k = (y / 4 + j) % 5;
        if (u < 0.3f + 0.2f * static_cast<float>(stage) && std::abs(x + 2 - k - D) <= 1) f *= 0.45f;
      }
      auto scale = [f](uint8_t c) {
        return static_cast<uint8_t>(std::clamp(std::nearbyint(static_cast<float>(c) * f), 0.0f, 255.0f));
      };
      // Alpha is kept, so the outline that Break later cuts from stays the same.
      p = Pixel(scale(p.r), scale(p.g), scale(p.b), p.a);
    }
  }
  wearTexture_->SetPixels(pixels);
  wearTexture_->Apply();
}

void VeduvezItemDurability::Break(Vec2 point, Vec2 direction) {
  VeduvezBody* body = owner_.Get();
  if (broken_ || released_ || !body) return;
  // Set before anything else, so a call that comes back during the break, for instance from the
  // grip's release, returns at the guard.
  broken_ = true;
  remaining_ = 0;
  burning_ = false;
  contacts_.Clear();
  if (VeduvezGripPoint* grip = body->GripPoint(); grip && grip->IsHeld()) grip->Release();
  VeduvezPart* primary = body->Primary();
  engine::SpriteRenderer* renderer = primary ? primary->Renderer.Get() : nullptr;
  const std::shared_ptr<engine::Sprite> source = renderer ? renderer->GetSprite() : nullptr;
  const std::shared_ptr<engine::Texture> texture = source ? source->GetTexture() : nullptr;
  engine::RigidBody* rb = primary ? primary->RigidBody.Get() : nullptr;
  // Motion and mass are read while the body is still simulated; the fragments inherit them below.
  const Vec2 v = rb ? rb->Velocity() : Vec2{};
  const float omega = rb ? rb->AngularVelocity() : 0.0f;
  const Vec2 com = rb ? rb->WorldCenterOfMass() : (primary ? primary->OwnerPtr()->Position().xy() : Vec2{});
  const float primaryMass = rb ? rb->Mass() : 0.001f;
  if (renderer) renderer->SetEnabled(false);
  if (primary) {
    if (primary->Shapes)
      for (const auto& s : *primary->Shapes)
        if (engine::Collider* c = s.Get()) c->SetEnabled(false);
    if (engine::Collider* c = primary->Collider.Get()) c->SetEnabled(false);
  }
  // The piece as the step left it: an interpolated body's object is still drawn where the step
  // began, and fragments put there would appear inside whatever just struck the prop.
  engine::Affine2 placement = primary ? primary->OwnerPtr()->LocalToWorld() : engine::Affine2{};
  float placedTurn = primary ? primary->OwnerPtr()->Rotation() : 0.0f;
  if (primary && rb && rb->Simulated() && rb->OwnerPtr() == primary->OwnerPtr()) {
    const engine::SceneObject& o = *primary->OwnerPtr();
    // Undoes the drawn pose and applies the body's pose, keeping the object's scale. If the object
    // is drawn at x = 2 while the body is at 2.3, without rotation, a point at 2.1 moves to 2.4.
    placement = engine::Affine2::TRS(rb->Position(), rb->Rotation(), {1, 1}) *
                engine::Affine2::TRS(o.Position().xy(), o.Rotation(), {1, 1}).Inverse() * placement;
    placedTurn = rb->Rotation();
  }
  if (rb) rb->SetSimulated(false);
  if (primary && source && texture && !texture->IsDestroyed()) {
    const engine::Rect rect = source->TextureRect();
    const int W = static_cast<int>(rect.width), H = static_cast<int>(rect.height);
    const int X0 = static_cast<int>(rect.x), Y0 = static_cast<int>(rect.y);
    const int tw = texture->Width(), th = texture->Height();
    const std::vector<Pixel>& pixels = texture->Pixels();
    // Long flat pictures are cut into six side-by-side strips, others into a 3 by 3 grid. A 100 by
    // 20 rect qualifies as long since 100 > 60.
    const bool row = rect.width > 3 * rect.height;
    const int rows = row ? 1 : 3, cols = row ? 6 : 3;
    struct Box {
      int x, y, w, h;
    };
    std::vector<Box> boxes;
    long total = 0;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) {
        // Each cell ends where the next begins, so integer division leaves no gap or overlap: a
        // width of 100 in six columns has edges at 0, 16, 33, 50, 66, 83 and 100.
        const int y0 = Y0 + r * H / rows, y1 = Y0 + (r + 1) * H / rows;
        const int x0 = X0 + c * W / cols, x1 = X0 + (c + 1) * W / cols;
        // The bounds start inverted and stay so when a cell has no opaque pixel; such a cell
        // yields no fragment.
        int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
        for (int y = std::max(y0, 0); y < std::min(y1, th); ++y)
          for (int x = std::max(x0, 0); x < std::min(x1, tw); ++x)
            if (pixels[static_cast<size_t>(y) * tw + x].a != 0) {
              minX = std::min(minX, x);
              maxX = std::max(maxX, x);
              minY = std::min(minY, y);
              maxY = std::max(maxY, y);
            }
        if (maxX < minX) continue;
        boxes.push_back({minX, minY, maxX - minX + 1, maxY - minY + 1});
        total += static_cast<long>(boxes.back().w) * boxes.back().h;
      }
    engine::SceneObject* src = primary->OwnerPtr();
    const float ppu = source->PixelsPerUnit();
    std::vector<engine::Collider*> colliders;
    for (const Box& b : boxes) {
      auto sprite = engine::Sprite::Create(texture, {static_cast<float>(b.x), static_cast<float>(b.y),
                                                     static_cast<float>(b.w), static_cast<float>(b.h)},
                                           {0.5f, 0.5f}, ppu, "Item fragment");
      // The component holds on to the sprite so that ReleaseResources can free it.
      ownedSprites_.push_back(sprite);
      engine::SceneObject* obj = engine::SceneObject::Create("Item fragment", &body->Owner());
      Vec2 local((static_cast<float>(b.x) + static_cast<float>(b.w) / 2 - rect.x - source->Pivot().x) / ppu,
                 (static_cast<float>(b.y) + static_cast<float>(b.h) / 2 - rect.y - source->Pivot().y) / ppu);
      // A flipped renderer mirrors the picture about its pivot, so the offsets must be mirrored
      // for fragments to appear where they were drawn.
      if (renderer && renderer->FlipX()) local.x = -local.x;
      if (renderer && renderer->FlipY()) local.y = -local.y;
      const Vec2 pos = placement.Apply(local);
      obj->SetPosition(pos);
      obj->SetRotation(placedTurn);
      obj->SetLocalScale(src->LocalScale());
      auto* fragmentRenderer = obj->AddComponent<engine::SpriteRenderer>();
      fragmentRenderer->SetSprite(sprite);
      if (renderer) {
        fragmentRenderer->SetFlipX(renderer->FlipX());
        fragmentRenderer->SetFlipY(renderer->FlipY());
        fragmentRenderer->SetSortingOrder(renderer->SortingOrder());
      }
      auto* fragmentBody = obj->AddComponent<engine::RigidBody>();
      auto* box = obj->AddComponent<engine::BoxCollider>();
      box->SetSize(sprite->BoundsSize());
      if (engine::Collider* pc = primary->Collider.Get()) box->SetSharedMaterial(pc->SharedMaterial());
      auto* part = obj->AddComponent<VeduvezPart>();
      part->Owner = engine::Ref<VeduvezBody>(body);
      part->Renderer = engine::Ref<engine::SpriteRenderer>(fragmentRenderer);
      part->RigidBody = engine::Ref<engine::RigidBody>(fragmentBody);
      part->Collider = engine::Ref<engine::Collider>(box);
      part->Shapes = std::vector<engine::Ref<engine::Collider>>{};
      fragmentBody->SetUseAutoMass(false);
      // Mass is shared by box area, with a small floor. Boxes of 300 and 100 pixels from a prop of
      // mass 4 get 3 and 1.
      fragmentBody->SetMass(std::max(0.001f, primaryMass * static_cast<float>(b.w * b.h) /
                                                 static_cast<float>(std::max(total, 1L))));
      fragmentBody->SetInterpolation(engine::Interpolation::Interpolate);
      fragmentBody->SetContinuous(true);
      fragmentBody->SetAngularDrag(0.6f);
      // The push away from the hit is capped at length 1, so it adds at most 0.8 to the speed.
      Vec2 d = (pos - point) + direction * 0.2f;
      if (d.Length() > 1) d = d.Normalized();
      const float w = omega * engine::kDeg2Rad;
      // Adds the speed each point had from the prop's spin. At 90 degrees per second, about 1.57
      // rad/s, a fragment 0.5 to the right of the centre of mass gains about 0.79 upward.
      fragmentBody->SetVelocity(v + Vec2(-(pos.y - com.y), pos.x - com.x) * w + d * 0.8f);
      fragmentBody->SetAngularVelocity(omega + engine::Random::Range(-80.0f, 80.0f));
      body->AddPart(engine::Ref<VeduvezPart>(part));
      colliders.push_back(box);
    }
    // Fragments start edge to edge, so colliding with each other would shove them apart. Nine of
    // them make 36 ignored pairs.
    for (size_t a = 0; a < colliders.size(); ++a)
      for (size_t b = a + 1; b < colliders.size(); ++b) engine::Physics::IgnoreCollision(*colliders[a], *colliders[b], true);
  }
  if (VeduvezObjectWorld* world = world_.Get()) {
    if (VeduvezPropHooks* hooks = VeduvezPropHooks::Of(*world); hooks) hooks->SurfacesChanged.Raise();
    if (VeduvezShooting* fx = world->Shooting()) {
      fx->ShowProjectileImpact(point, direction, kind_, false);
      if (kind_ == VeduvezSurfaceKind::Wood) fx->PlayTimberContact(point, true);
    }
  }
}

void VeduvezItemDurability::Update() {
  VeduvezBody* body = owner_.Get();
  const float dt = engine::Time::deltaTime();
  if (broken_ || released_ || !body || !(dt > 0)) return;
  contacts_.DropAbsent();
  bool heated = false;
  for (const auto& ref : contacts_)
    if (VeduvezPart* piece = LivePiece(ref.Get())) {
      VeduvezBody* other = piece->Owner.Get();
      if ((other->Crate() && other->Crate()->IsBurning()) || (other->ItemDurability() && other->ItemDurability()->IsBurning()))
        heated = true;
    }
  // A burning prop keeps this clock running without a burning neighbour, which makes it spread
  // fire every 1.2 seconds. For an unlit one the clock measures unbroken heating and drops to 0
  // when the contact ends.
  if (heated || burning_) heatClock_ += dt;
  else heatClock_ = 0;
  if (heatClock_ >= 1.2f) {
    // A prop that catches fire here also spreads it in the same pass.
    if (heated && burnSeconds_ > 0) burning_ = true;
    if (burning_) {
      const Vec2 here = Owner().Position().xy();
      for (const auto& ref : contacts_) {
        VeduvezPart* piece = LivePiece(ref.Get());
        if (!piece) continue;
        VeduvezBody* other = piece->Owner.Get();
        if (VeduvezItemDurability* d = other->ItemDurability(); d && d != this) d->Ignite();
        if (VeduvezCrate* crate = other->Crate()) crate->Ignite();
        if (VeduvezExplosive* e = other->Explosive()) e->Ignite({});
        if (VeduvezCharacterVitals* vitals = other->Vitals(); vitals && piece->CharacterPartIndex >= 0)
          vitals->ApplyMeleeElement(piece->CharacterPartIndex, true, piece->ClosestPoint(here), {}, 3, false);
      }
    }
    heatClock_ = 0;
  }
  // Tested again in case setting the neighbours alight has put out, broken or released this prop.
  if (!burning_ || broken_ || released_) return;
  flameClock_ -= dt;
  if (flameClock_ <= 0) {
    flameClock_ = 0.35f;
    VeduvezObjectWorld* world = world_.Get();
    if (VeduvezShooting* fx = world ? world->Shooting() : nullptr)
      if (VeduvezPart* primary = body->Primary()) fx->ShowVehicleSmoke(primary->WorldBounds().Center.xy(), true);
  }
  // Fire alone uses up the full capacity in burnSeconds_: 130 over 14 seconds drains about 9.3 per
  // second. This comes last because it can end in Break.
  ApplyShot(capacity_ * dt / std::max(burnSeconds_, 1.0f));
}

// Disabling puts the fire out but keeps the lost durability and wear.
void VeduvezItemDurability::OnDisable() {
  contacts_.Clear();
  burning_ = false;
  heatClock_ = 0;
}

// May be called early and again from OnDestroy; the flag makes the second call do nothing.
void VeduvezItemDurability::ReleaseResources() {
  if (released_) return;
  burning_ = false;
  released_ = true;
  contacts_.Clear();
  for (auto& s : ownedSprites_) engine::Release(s);
  ownedSprites_.clear();
  VeduvezBody* body = owner_.Get();
  // The renderer gets its original sprite back before the worn one is released, so it isn't left
  // pointing at a released sprite. original_ wasn't created here and isn't released.
  if (worn_ && body)
    if (engine::SpriteRenderer* r = VeduvezPart::RendererOf(*body)) r->SetSprite(original_);
  engine::Release(worn_);
  engine::Release(wearTexture_);
  originalPixels_.clear();
}
