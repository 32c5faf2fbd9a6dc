/*
 * Wears down, burns and finally shatters a wooden crate. Projectiles, blasts and hard collisions
 * lower one shared health value, which picks the damage stage that Repaint draws; fire raises a
 * burn share that chars the picture and caps the health. Update passes fire between touching
 * crates and advances the burning. Every fatal path ends in Break, which takes effect once,
 * switches the crate off and has SpawnSet put loose planks in its place as new parts of the same
 * body. Each plank then watches its siblings and restores the collisions between them once they
 * have moved apart.
 */
#include "props/VeduvezCrate.h"

#include <algorithm>
#include <cmath>

#include "art/weapons/VeduvezCrateArt.h"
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
#include "props/VeduvezPropContacts.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

bool Moving(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }

VeduvezBody* BodyOf(const engine::Collider* c) {
  VeduvezPart* piece = c ? VeduvezWeaponService::PieceOf(c) : nullptr;
  return piece ? piece->Owner.Get() : nullptr;
}

// The primary piece of another crate's body, or none.
bool IsOtherCratePrimary(const engine::Collider* c, const VeduvezBody* self) {
  VeduvezPart* piece = c ? VeduvezWeaponService::PieceOf(c) : nullptr;
  VeduvezBody* body = piece ? piece->Owner.Get() : nullptr;
  // Comparing with the primary piece leaves out the planks of a broken crate, which belong to the
  // same body as further parts.
  return body && body != self && body->Crate() && body->Primary() == piece;
}

}  // namespace

// Splits the health into thirds. The comparisons are strict, so exactly two thirds is already
// stage 1 and exactly one third is stage 2.
int VeduvezCrate::StageFor(float health) {
  if (health > Durability * 2 / 3) return 0;
  if (health > Durability / 3) return 1;
  return 2;
}

void VeduvezCrate::Initialize(VeduvezBody* body, VeduvezObjectWorld* world) {
  owner_ = engine::Ref<VeduvezBody>(body);
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  // A fixed seed per crate, handed to the art functions on each repaint so that they work from the
  // same number every time.
  seed_ = InstanceId();
  health_ = Durability;
  // Lies before time zero, so a new crate does not start out as freshly touched, given a freshness
  // window under ten seconds.
  lastTouch_ = -10;
  int w = 0, h = 0;
  basePixels_ = VeduvezObjectCatalog::Paint(VeduvezObjectCatalog::IndexOf("crate"), w, h);
  // The catalogue's picture is used only when its pixel count matches its size; otherwise the
  // built-in square art replaces pixels and size together, as the texture needs both to agree.
  if (w < 1 || h < 1 || basePixels_.size() != static_cast<size_t>(w) * h) {
    basePixels_ = VeduvezCrateArt::Paint();
    w = h = VeduvezCrateArt::Side;
  }
  buffer_ = basePixels_;
  const std::string name = "Crate wear " + std::to_string(InstanceId());
  texture_ = PixelLandscape::Texture(basePixels_, w, h, name);
  engine::SpriteRenderer* renderer = body ? VeduvezPart::RendererOf(*body) : nullptr;
  // Takes over the scale of the sprite being replaced, so the crate keeps its size in the world.
  const float ppu = renderer && renderer->GetSprite() ? renderer->GetSprite()->PixelsPerUnit() : 24.0f;
  sprite_ = engine::Sprite::Create(texture_, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu,
                                   name);
  if (renderer) renderer->SetSprite(sprite_);
  Repaint();
}

void VeduvezCrate::Repaint() {
  if (released_ || !texture_) return;
  // Starts again from the base picture each time, so stage and char do not pile up over repeated
  // calls. Strike marks survive because they are written into basePixels_ itself.
  buffer_ = basePixels_;
  if (stage_ > 0) VeduvezCrateArt::ApplyDamageStage(buffer_, stage_, seed_);
  if (burn_ > 0) VeduvezCrateArt::ApplyChar(buffer_, burn_, seed_);
  texture_->SetPixels(buffer_);
  texture_->Apply();
}

void VeduvezCrate::ReceiveProjectileHit(Vec2 point, Vec2 direction, float energy) {
  if (broken_ || released_ || !VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(direction) ||
      !VeduvezInjuryMath::Finite(energy) || energy <= 0)
    return;
  VeduvezBody* body = owner_.Get();
  engine::SpriteRenderer* renderer = body ? VeduvezPart::RendererOf(*body) : nullptr;
  if (renderer && sprite_) {
    Vec2 local = renderer->OwnerPtr()->InverseTransformPoint(point);
    // Flipping mirrors only the drawing and not the object's transform, so it has to be undone by
    // hand before looking up the pixel.
    if (renderer->FlipX()) local.x = -local.x;
    if (renderer->FlipY()) local.y = -local.y;
    // Local units to texture pixels: with 24 pixels per unit and the pivot at (16, 16), the local
    // point (0.5, -0.25) is pixel (28, 10).
    const Vec2 pixel = local * sprite_->PixelsPerUnit() + sprite_->Pivot();
    // The mark's strength grows with the energy up to 76.8, so 38.4 gives 0.5. It shows only after
    // the Repaint at the end.
    VeduvezCrateArt::ApplyStrikeMark(basePixels_, pixel, std::clamp(energy / 76.8f, 0.0f, 1.0f), seed_);
  }
  health_ -= energy;
  if (health_ <= 0) {
    Break(point, direction);
    return;
  }
  stage_ = StageFor(health_);
  Repaint();
}

void VeduvezCrate::Nudge(Vec2 impulse, Vec2 point) {
  if (broken_ || released_ || !VeduvezInjuryMath::Finite(impulse) || !VeduvezInjuryMath::Finite(point)) return;
  engine::RigidBody* rb = owner_.Get() ? VeduvezPart::RigidBodyOf(*owner_.Get()) : nullptr;
  if (!Moving(rb)) return;
  rb->SetVelocity(rb->Velocity() + impulse / std::max(rb->Mass(), 0.001f));
  if (!rb->FreezeRotation()) {
    const Vec2 c = rb->WorldCenterOfMass();
    // The impulse's torque about the centre of mass, divided by the inertia, in radians per
    // second. An impulse of (0, 2) applied 0.5 to the right with inertia 0.25 adds 4 rad/s, about
    // 229 degrees per second.
    const float spin = (impulse.y * (point.x - c.x) - impulse.x * (point.y - c.y)) / std::max(rb->Inertia(), 0.001f);
    rb->SetAngularVelocity(rb->AngularVelocity() + spin * 57.29578f);
  }
}

void VeduvezCrate::AbsorbBlast(Vec2 center, float radius, float falloff, float exposure, float dose, float shove) {
  if (broken_ || released_) return;
  // Needed besides the range checks below, because every comparison with NaN is false and such a
  // value would pass them.
  for (float v : {radius, falloff, exposure, dose, shove})
    if (!VeduvezInjuryMath::Finite(v)) return;
  if (!VeduvezInjuryMath::Finite(center) || shove < 0 || dose <= 0 || exposure <= 0 || falloff <= 0 || radius <= 0)
    return;
  VeduvezBody* body = owner_.Get();
  VeduvezPart* primary = body ? body->Primary() : nullptr;
  if (!primary) return;
  const Vec2 p = primary->WorldBounds().Center.xy();
  Vec2 dir = primary->OwnerPtr()->Position().xy() - center;
  // A blast right at the crate's position has no direction to normalize, so it pushes straight up.
  dir = dir.Length() <= 0.001f ? Vec2{0, 1} : dir.Normalized();
  // The push is added as velocity without dividing by mass. It comes before the damage, so that if
  // the crate breaks, Break hands the new velocity on to the planks.
  if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body); Moving(rb))
    rb->SetVelocity(rb->Velocity() + dir * (exposure * shove * falloff));
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezShooting* fx = world ? world->Shooting() : nullptr)
    fx->ShowProjectileImpact(p, dir, VeduvezSurfaceKind::Wood, false);
  health_ -= dose;
  // Close means within 30 percent of the blast radius: up to 1.5 units for a radius of 5.
  const bool close = (p - center).Length() <= 0.3f * radius;
  if (health_ <= 0) {
    // Raised before Break, which chooses between plain and charred planks by burn_.
    if (close && exposure >= BlastIgniteExposure) burn_ = std::max(burn_, 0.62f);
    Break(p, dir);
    return;
  }
  stage_ = StageFor(health_);
  Repaint();
  if (close && exposure >= BlastIgniteExposure) Ignite();
}

void VeduvezCrate::Ignite() {
  if (broken_ || released_ || burning_) return;
  burning_ = true;
  // Zero delays make the next Update repaint and give off smoke at once.
  repaintDelay_ = flameDelay_ = 0;
}

// Puts out the flames but leaves burn_ as it is, so the char and the lowered health stay. The
// touch heat is cleared, so a neighbour has to warm the crate from zero again.
void VeduvezCrate::Extinguish() {
  if (broken_ || released_) return;
  burning_ = false;
  touchHeat_ = 0;
  lastTouch_ = -10;
}

void VeduvezCrate::Remember(engine::Collider* other) {
  if (broken_ || released_ || !IsOtherCratePrimary(other, owner_.Get())) return;
  heatContacts_.Remember(other);
}

void VeduvezCrate::OnCollisionExit(const engine::Collision& c) {
  heatContacts_.Forget(c);
}

void VeduvezCrate::OnCollisionEnter(const engine::Collision& c) {
  VeduvezBody* body = owner_.Get();
  if (broken_ || released_ || !body) return;
  // Done before the blade test below, so the contact is kept for spreading fire even when the
  // impact itself is not counted.
  Remember(c.otherCollider);
  float speed = 0;
  Vec2 point = Owner().Position().xy(), normal{0, 1};
  for (int i = 0; i < c.pointCount; ++i) {
    // The closing speed along the normal: a relative velocity of (0, -6) against the normal (0, 1)
    // gives 6, and points moving apart give 0. The loop keeps the fastest point, and the first one
    // if none is closing.
    const float s = std::max(0.0f, -Vec2::Dot(c.points[i].relativeVelocity, c.normal));
    if (i == 0 || s > speed) {
      speed = s;
      point = c.points[i].point;
      normal = c.normal;
    }
  }
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezPropContacts::ClaimedByBlade(c.otherCollider, point)) return;
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
  const engine::RigidBody* other = c.otherRigidBody;
  const float severity = VeduvezInjuryFormulas::CollisionImpact(speed, rb ? rb->Mass() : 0, other ? other->Mass() : 0,
                                                                Moving(other), ImpactDeadZone);
  // A worn crate breaks more easily: the limit is the full ImpactBreakSeverity at full health,
  // 77.5 percent of it at half health, and close to 55 percent near zero.
  const float threshold = ImpactBreakSeverity * (0.55f + 0.45f * std::clamp(health_ / Durability, 0.0f, 1.0f));
  if (severity >= threshold) {
    Break(point, normal);
  } else if (severity > 18) {
    // Only the part above 18 does damage, as if it were projectile energy: a severity of 40 costs
    // 24.2 health.
    ReceiveProjectileHit(point, normal, (severity - 18) * 1.1f);
    // The hit may just have broken the crate, and Break has then shown its own effects.
    if (!broken_)
      if (VeduvezShooting* fx = world ? world->Shooting() : nullptr) {
        fx->ShowProjectileImpact(point, normal, VeduvezSurfaceKind::Wood, false);
        fx->PlayTimberContact(point, false);
      }
  }
}

void VeduvezCrate::Update() {
  VeduvezBody* body = owner_.Get();
  const float dt = engine::Time::deltaTime();
  if (broken_ || released_ || !(dt > 0) || !body) return;
  const float now = static_cast<float>(engine::Time::time());
  if (!burning_) {
    for (const auto& ref : heatContacts_) {
      engine::Collider* c = ref.Get();
      // A remembered collider may have been destroyed or switched off since, as Break does with
      // the crate's own.
      if (!c || !c->Enabled() || !c->OwnerPtr()->ActiveInHierarchy()) continue;
      VeduvezBody* other = BodyOf(c);
      if (other && other->Crate() && other->Crate()->IsBurning()) {
        lastTouch_ = now;
        // One burning neighbour is enough; several do not heat the crate faster.
        break;
      }
    }
    // Heat builds up by one per second while a touch is fresh and drains at 0.8 per second after
    // that, so one second of heating followed by half a second of cooling leaves 0.6.
    if (now - lastTouch_ < TouchFreshSeconds) touchHeat_ += dt;
    else touchHeat_ = std::max(0.0f, touchHeat_ - 0.8f * dt);
    if (touchHeat_ >= TouchIgniteSeconds) Ignite();
    // A crate ignited just above goes straight on to burn in the same frame.
    if (!burning_) return;
  }
  burn_ = std::min(burn_ + dt / BurnSeconds, 1.0f);
  // Fire lowers the ceiling of the health: 57 percent of Durability at half burnt and 14 percent
  // at the end. The cap alone therefore never reaches zero; the crate falls apart when burn_
  // reaches 1.
  health_ = std::min(health_, Durability * (1 - 0.86f * burn_));
  repaintDelay_ -= dt;
  if (repaintDelay_ <= 0) {
    // Rebuilds the picture twice a second instead of every frame, so the visible stage and char
    // may trail the real values by up to half a second.
    repaintDelay_ = 0.5f;
    stage_ = StageFor(health_);
    Repaint();
  }
  flameDelay_ -= dt;
  if (flameDelay_ <= 0) {
    flameDelay_ = engine::Random::Range(0.35f, 0.55f);
    VeduvezObjectWorld* world = world_.Get();
    VeduvezPart* primary = body->Primary();
    if (VeduvezShooting* fx = world ? world->Shooting() : nullptr; fx && primary) {
      const VeduvezBounds b = primary->WorldBounds();
      const Vec2 size = b.Extents.xy() * 2;
      fx->ShowVehicleSmoke(b.Center.xy() + Vec2(size.x * engine::Random::Range(-0.4f, 0.4f),
                                                size.y * engine::Random::Range(-0.2f, 0.5f)),
                           true);
    }
  }
  if (burn_ >= 1) {
    engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*body);
    Break(rb ? rb->Position() : Owner().Position().xy(), {0, 1});
  }
}

void VeduvezCrate::Break(Vec2 point, Vec2 direction) {
  if (broken_ || released_) return;
  VeduvezBody* body = owner_.Get();
  VeduvezPart* primary = body ? body->Primary() : nullptr;
  // Set before the effects and the planks, so any call that comes back to this crate meanwhile is
  // refused.
  broken_ = true;
  burning_ = false;
  health_ = 0;
  heatContacts_.Clear();
  VeduvezObjectWorld* world = world_.Get();
  engine::SpriteRenderer* renderer = primary ? primary->Renderer.Get() : nullptr;
  if (VeduvezShooting* fx = world ? world->Shooting() : nullptr) {
    const engine::Color tint = renderer ? renderer->GetColor() : engine::Color::White();
    fx->ShowProjectileImpact(point, direction, VeduvezSurfaceKind::Wood, false, false, tint);
    fx->ShowProjectileImpact(point, direction * -1.0f, VeduvezSurfaceKind::Wood, false, true, tint);
    fx->PlayTimberContact(point, true);
  }
  if (!primary) return;
  if (renderer) renderer->SetEnabled(false);
  if (engine::Collider* c = primary->Collider.Get()) c->SetEnabled(false);
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (int i = 0; i < VeduvezCrateArt::PlankCount; ++i) sprites.push_back(VeduvezCrateArt::PlankSprite(i, burn_ > CharredPlankBurn));
  engine::RigidBody* rb = primary->RigidBody.Get();
  const float plankMass = rb ? VeduvezCrateArt::PlankMass(rb->Mass()) : 0.26f;
  const Vec2 velocity = rb ? rb->Velocity() : Vec2{};
  // SpawnSet still reads spin, gravity scale and drag from the crate's rigid body, so that body is
  // switched off only afterwards.
  VeduvezCrateDebris::SpawnSet(*body, *primary, sprites, plankMass, velocity, direction);
  if (rb) rb->SetSimulated(false);
  SetEnabled(false);
}

void VeduvezCrate::ReleaseResources() {
  burning_ = false;
  if (released_) return;
  // Set before the pixels are emptied: hits, blasts, nudges and repaints test it first and return.
  released_ = true;
  SetEnabled(false);
  heatContacts_.Clear();
  engine::Release(sprite_);
  engine::Release(texture_);
  basePixels_.clear();
  buffer_.clear();
}

std::vector<VeduvezCrateDebris*> VeduvezCrateDebris::SpawnSet(VeduvezBody& owner, VeduvezPart& source,
                                                            const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                                                            float plankMass, Vec2 velocity, Vec2 direction) {
  std::vector<VeduvezCrateDebris*> set;
  engine::SceneObject* src = source.OwnerPtr();
  engine::SpriteRenderer* srcRenderer = source.Renderer.Get();
  engine::RigidBody* srcBody = source.RigidBody.Get();
  if (!src) return set;
  const auto& srcSprite = srcRenderer ? srcRenderer->GetSprite() : nullptr;
  const engine::Rect bounds = srcSprite ? srcSprite->Bounds() : engine::Rect{-0.5f, -0.5f, 1, 1};
  const Vec2 c = bounds.center();
  const float w = bounds.width, h = bounds.height;
  const Vec2 d = direction.SqrLength() <= 0.001f ? Vec2{0, 1} : direction.Normalized();
  const float omega = srcBody ? srcBody->AngularVelocity() : 0.0f;
  const float omegaRad = omega * engine::kDeg2Rad;
  std::vector<engine::Ref<engine::Collider>> colliders;
  std::vector<VeduvezPart*> pieces;
  for (size_t i = 0; i < sprites.size(); ++i) {
    const int k = static_cast<int>(i);
    Vec2 offset;
    // The first four planks are stacked from bottom to top, at -0.32, -0.10, 0.12 and 0.34 of the
    // height from the centre. The others sit low down on the left (index 4) or the right.
    if (k < 4) offset = {c.x, c.y + h * (0.22f * static_cast<float>(k) - 0.32f)};
    else offset = {c.x + (k == 4 ? -0.35f : 0.35f) * w, c.y - 0.36f * h};
    engine::SceneObject* obj = engine::SceneObject::Create("Crate plank " + std::to_string(k), &owner.Owner());
    obj->SetLayer(src->Layer());
    const Vec2 world = src->TransformPoint(offset);
    const Vec2 o = world - src->Position().xy();
    obj->SetPosition(world);
    obj->SetRotation(src->Rotation() + engine::Random::Range(-9.0f, 9.0f));
    obj->SetLocalScale(src->LocalScale());
    auto* renderer = obj->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprites[i]);
    if (srcRenderer) {
      renderer->SetSortingOrder(srcRenderer->SortingOrder());
      renderer->SetColor(srcRenderer->GetColor());
      renderer->SetFlipX(srcRenderer->FlipX());
      renderer->SetFlipY(srcRenderer->FlipY());
    }
    auto* rb = obj->AddComponent<engine::RigidBody>();
    // Automatic mass is turned off so that the mass set next is the one that counts.
    rb->SetUseAutoMass(false);
    rb->SetMass(std::max(plankMass, 0.001f));
    rb->SetInterpolation(engine::Interpolation::Interpolate);
    rb->SetContinuous(true);
    rb->SetAngularDrag(0.6f);
    if (srcBody) {
      rb->SetGravityScale(srcBody->GravityScale());
      rb->SetLinearDrag(srcBody->LinearDrag());
    }
    auto* box = obj->AddComponent<engine::BoxCollider>();
    if (sprites[i]) {
      box->SetSize(sprites[i]->BoundsSize());
      box->SetOffset(sprites[i]->Bounds().center());
    }
    if (engine::Collider* sc = source.Collider.Get()) box->SetSharedMaterial(sc->SharedMaterial());
    auto* part = obj->AddComponent<VeduvezPart>();
    part->Owner = engine::Ref<VeduvezBody>(&owner);
    part->Renderer = engine::Ref<engine::SpriteRenderer>(renderer);
    part->RigidBody = engine::Ref<engine::RigidBody>(rb);
    part->Collider = engine::Ref<engine::Collider>(box);
    part->Shapes = std::vector<engine::Ref<engine::Collider>>{};
    // The velocity this point had as part of the spinning crate. At 90 degrees per second (1.571
    // rad/s) a plank 0.5 above the centre gets (-0.785, 0), so the planks carry on the crate's
    // rotation.
    const Vec2 spin(-omegaRad * o.y, omegaRad * o.x);
    // A plank exactly at the crate's position has no outward direction and gets no outward push.
    const Vec2 out = o.SqrLength() > 0 ? o.Normalized() : Vec2{};
    rb->SetVelocity(velocity + spin + out * engine::Random::Range(0.7f, 1.8f) + d * engine::Random::Range(0.25f, 0.65f));
    rb->SetAngularVelocity(omega + engine::Random::Range(-135.0f, 135.0f));
    owner.AddPart(engine::Ref<VeduvezPart>(part));
    colliders.emplace_back(box);
    pieces.push_back(part);
    set.push_back(obj->AddComponent<VeduvezCrateDebris>());
  }
  // The planks start out overlapping, and the solver would throw them apart. Each pair is
  // therefore ignored once, until the debris components restore it.
  for (size_t a = 0; a < colliders.size(); ++a)
    for (size_t b = a + 1; b < colliders.size(); ++b)
      engine::Physics::IgnoreCollision(*colliders[a].Get(), *colliders[b].Get(), true);
  // Waits until all planks exist, because each one needs the complete list of colliders.
  for (size_t i = 0; i < set.size(); ++i) set[i]->Configure(pieces[i], colliders, static_cast<int>(i));
  return set;
}

void VeduvezCrateDebris::Configure(VeduvezPart* piece, std::vector<engine::Ref<engine::Collider>> siblings, int index) {
  part_ = engine::Ref<VeduvezPart>(piece);
  batch_ = std::move(siblings);
  self_ = index;
  restored_.assign(batch_.size(), false);
  age_ = 0;
}

void VeduvezCrateDebris::FixedUpdate() {
  // A negative age marks a plank that has finished with all its pairs.
  if (age_ < 0) return;
  age_ += engine::Time::fixedDeltaTime();
  if (age_ < RestoreDelay) return;
  // Put back on every check, so the age does not keep growing while some pair still overlaps.
  age_ = 0.13f;
  bool pending = false;
  engine::Collider* mine = self_ < static_cast<int>(batch_.size()) ? batch_[self_].Get() : nullptr;
  // Looks only at siblings with a higher index, so each pair belongs to one plank: of six, plank 0
  // checks five and plank 5 none.
  for (size_t j = static_cast<size_t>(self_) + 1; j < batch_.size(); ++j) {
    if (restored_[j]) continue;
    engine::Collider* other = batch_[j].Get();
    if (!mine || !other) {
      // A pair with a missing collider counts as settled; otherwise the plank would wait for it
      // forever.
      restored_[j] = true;
      continue;
    }
    const engine::ColliderDistance dist = mine->Distance(*other);
    if (dist.valid && dist.isOverlapped) {
      // Collision stays off while the two still overlap, and the pair is tried again in the next
      // step.
      pending = true;
      continue;
    }
    engine::Physics::IgnoreCollision(*mine, *other, false);
    restored_[j] = true;
  }
  if (!pending) {
    age_ = -1;
    batch_.clear();
    SetEnabled(false);
  }
}
