/*
 * Turns an item into an injector that treats the nearest piece of another body when it is dragged
 * against it. The fixed step searches for contact, sets a latch and starts an injection; the late
 * step then moves a drawn copy of the item through the needle motion while the real sprite is
 * hidden, and gives the dose once, partway through. The latch and the cooldown are shared by both
 * steps: delivery starts the cooldown, the fixed step counts it down, and a latched item must lose
 * contact before it can inject again. Initialize has to run first, since it makes the shapes and
 * the lamp.
 */
#include "body/VeduvezRecoveryInjector.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/PixelLandscape.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Release.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "common/VeduvezBody.h"

using engine::Vec2;
namespace mf = engine::mathf;

namespace {
// Injector art, in pixels of its sprite.
constexpr engine::Rect kBodyBox{3, 5, 55, 22};
// Starts where the body box ends (3 + 55 = 58) and shares its middle row, 16; its far edge, 58 +
// 11 = 69, is the needle tip's x.
constexpr engine::Rect kNeedleBox{58, 15, 11, 2};
constexpr Vec2 kLampCentre{24.5f, 16};
constexpr Vec2 kNeedleTip{69, 16};
const engine::Color kReady{98 / 255.0f, 226 / 255.0f, 143 / 255.0f, 1};
const engine::Color kLatched{54 / 255.0f, 96 / 255.0f, 82 / 255.0f, 1};
const engine::Color kRecharging{233 / 255.0f, 183 / 255.0f, 93 / 255.0f, 1};

float Smooth(float x) { return mf::SmoothStep(0, 1, x); }
// Turns by the signed difference, so 350 to 10 degrees goes forward through 360 instead of back
// through 180.
float SlerpAngle(float a, float b, float t) { return a + mf::DeltaAngle(a, b) * mf::Clamp01(t); }

}  // namespace

// ---------------------------------------------------------------------------
// Set-up

Vec2 VeduvezRecoveryInjector::PixelToLocal(Vec2 pixel) const {
  // The result is relative to the sprite's pivot, in the item's unscaled local units. Without a
  // sprite a pivot of (36, 16) and 48 pixels per unit stand in: the needle tip (69, 16) becomes
  // (33 / 48, 0) = (0.6875, 0).
  VeduvezBody* body = owner_.Get();
  VeduvezPart* main = body ? body->Primary() : nullptr;
  engine::SpriteRenderer* drawer = main ? main->Renderer.Get() : nullptr;
  const engine::Sprite* sprite = drawer ? drawer->GetSprite().get() : nullptr;
  if (!sprite) return (pixel - Vec2{36, 16}) / 48.0f;
  engine::Rect r = sprite->TextureRect();
  return (pixel - Vec2{r.x, r.y} - sprite->Pivot()) / sprite->PixelsPerUnit();
}

// Without a primary piece only the two references are kept, and neither shapes nor lamp are made.
// Each call adds another needle box and lamp, so it is meant to run once per item.
void VeduvezRecoveryInjector::Initialize(VeduvezBody* item, VeduvezBodyServices* world) {
  owner_ = item;
  world_ = world;
  VeduvezPart* main = item ? item->Primary() : nullptr;
  if (!main) return;

  auto shape = [&](engine::BoxCollider* box, engine::Rect px) {
    // Opposite corners give size and centre: with the fallback scale the needle box runs from
    // 22/48 to 33/48 in x, so it is 11/48 wide and centred at 27.5/48.
    Vec2 a = PixelToLocal({px.x, px.y}), b = PixelToLocal({px.x + px.width, px.y + px.height});
    box->SetSize(b - a);
    box->SetOffset((a + b) * 0.5f);
  };
  engine::BoxCollider* body = dynamic_cast<engine::BoxCollider*>(main->Collider.Get());
  if (!body) body = main->OwnerPtr()->AddComponent<engine::BoxCollider>();
  shape(body, kBodyBox);
  engine::BoxCollider* needle = main->OwnerPtr()->AddComponent<engine::BoxCollider>();
  shape(needle, kNeedleBox);
  needle->SetSharedMaterial(body->SharedMaterial());
  bodyBox_ = body;
  needleBox_ = needle;
  // Listing both boxes makes the needle count in WorldBounds, which FindContact uses for its
  // coarse test; the assignment also moves ShapeWrites.
  main->Shapes = std::vector<engine::Ref<engine::Collider>>{body, needle};

  lampTexture_ = PixelLandscape::Texture({Pixel(255, 255, 255, 255)}, 1, 1, "Injector charge light");
  lampSprite_ = engine::Sprite::Create(lampTexture_, {0, 0, 1, 1}, {0.5f, 0.5f}, 1, "Injector charge light");
  engine::SceneObject* lampObject = engine::SceneObject::Create("Injector indicator", &Owner());
  engine::SpriteRenderer* drawer = main->Renderer.Get();
  float ppu = drawer && drawer->GetSprite() ? drawer->GetSprite()->PixelsPerUnit() : 48.0f;
  lampObject->SetLocalPosition(PixelToLocal(kLampCentre));
  // The lamp sprite is one pixel at one pixel per unit, so this scale makes it 3 by 6 pixels of
  // the item's art, or 0.0625 by 0.125 units at 48.
  lampObject->SetLocalScale({3 / ppu, 6 / ppu});
  engine::SpriteRenderer* lamp = lampObject->AddComponent<engine::SpriteRenderer>();
  lamp->SetSprite(lampSprite_);
  if (drawer) {
    lamp->SetSortingLayer(drawer->SortingLayer());
    lamp->SetSortingOrder(drawer->SortingOrder() + 1);
  }
  lamp_ = lamp;
  UpdateLamp();
}

// ---------------------------------------------------------------------------
// Treatable pieces and contacts

bool VeduvezRecoveryInjector::CanTreat(VeduvezPart* piece) {
  // Checked both before an injection starts and on every animation step, because the piece can
  // vanish, be switched off or gain protection in between. Callers rely on a true result to use
  // the piece's owner, vitals and scene object without testing them again.
  if (!piece || !piece->Owner.Get() || !piece->OwnerPtr() || !piece->OwnerPtr()->ActiveInHierarchy()) return false;
  engine::Collider* shape = piece->Collider.Get();
  if (!shape || !shape->IsActiveAndEnabled()) return false;
  engine::RigidBody* rb = piece->RigidBody.Get();
  if (!rb || !rb->Simulated()) return false;
  if (piece->Protection.Get()) return false;
  VeduvezBody* owner = piece->Owner.Get();
  VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr;
  if (!vitals || !vitals->IsActiveAndEnabled()) return false;
  int index = piece->CharacterPartIndex;
  // The index must be proven in range before the vitals are asked about it; a piece that belongs
  // to no person keeps -1 and stops here.
  if (index < 0 || index >= vitals->PartCount()) return false;
  return !vitals->IsVanished(index) && !vitals->State(index).Equipment();
}

// Searches every other active body with vitals and returns the treatable piece whose shape lies
// nearest to either injector box, within `reach`. On a miss `piece` is null and `point` is left as
// it was.
bool VeduvezRecoveryInjector::FindContact(float reach, VeduvezPart*& piece, Vec2& point) const {
  piece = nullptr;
  VeduvezBody* self = owner_.Get();
  VeduvezBodyServices* world = world_.Get();
  VeduvezPart* main = self ? self->Primary() : nullptr;
  if (!self || !main) return false;
  const auto& bodies = world ? world->Bodies() : searchBodies_;
  VeduvezBounds box = main->WorldBounds();
  // Growing the box by `reach` keeps pieces that are near but not touching; otherwise the coarse
  // test would drop them before their distance is measured.
  box.Extents.x += reach;
  box.Extents.y += reach;
  engine::Collider* own[2] = {bodyBox_.Get(), needleBox_.Get()};
  float best = std::numeric_limits<float>::infinity();
  for (const auto& bodyRef : bodies) {
    VeduvezBody* body = bodyRef.Get();
    if (!body || body == self || !body->Vitals() || !body->Owner().ActiveInHierarchy()) continue;
    for (const auto& ref : *body->Parts()) {
      VeduvezPart* part = ref.Get();
      if (!CanTreat(part) || !part->WorldBounds().Intersects(box)) continue;
      std::vector<engine::Collider*> shapes;
      if (part->Shapes)
        for (const auto& s : *part->Shapes) shapes.push_back(s.Get());
      // A piece without further shapes is measured by its main collider alone.
      if (shapes.empty()) shapes.push_back(part->Collider.Get());
      for (engine::Collider* mine : own) {
        if (!mine || !mine->IsActiveAndEnabled()) continue;
        for (engine::Collider* theirs : shapes) {
          if (!theirs || !theirs->IsActiveAndEnabled()) continue;
          engine::ColliderDistance d = mine->Distance(*theirs);
          // The strict comparison means that the first of two equally near shapes is kept; it also
          // throws out a distance that is not a number.
          if (!d.valid || d.distance > reach || !(d.distance < best)) continue;
          best = d.distance;
          piece = part;
          point = d.pointB;
        }
      }
    }
  }
  return piece != nullptr;
}

// A true result also promises a body with a primary piece, which StepLatch and BeginInjection use
// without a check.
bool VeduvezRecoveryInjector::SelfUsable() const {
  VeduvezBody* self = owner_.Get();
  VeduvezPart* main = self ? self->Primary() : nullptr;
  if (!main) return false;
  engine::Collider* shape = main->Collider.Get();
  engine::RigidBody* rb = main->RigidBody.Get();
  return shape && shape->IsActiveAndEnabled() && rb && rb->Simulated();
}

void VeduvezRecoveryInjector::FixedUpdate() { StepLatch(engine::Time::fixedDeltaTime()); }

void VeduvezRecoveryInjector::StepLatch(float dt) {
  if (!SelfUsable()) {
    // The latch and the remaining cooldown stay as they are while the item is unusable.
    StopInjection();
    return;
  }
  if (std::isfinite(dt) && dt > 0) cooldown_ = std::max(0.0f, cooldown_ - dt);
  VeduvezBody* self = owner_.Get();
  bool dragged = self->IsBeingDragged();
  // While an injection runs no search is made, so the latch holds to its end even if the item is
  // pulled away.
  if (!injecting_ && (dragged || latched_)) {
    VeduvezPart* piece = nullptr;
    Vec2 point;
    // The reach depends on the latch: one distance decides when contact begins, another when it is
    // lost.
    if (!FindContact(latched_ ? ReleaseReach : ContactReach, piece, point)) {
      latched_ = false;
    } else if (dragged && !latched_ && cooldown_ <= 0) {
      // The latch is set even if the person's restoration is still active and no injection starts;
      // holding the item there will not start one later. During the cooldown, by contrast, no
      // latch is set, so an item held in contact begins as soon as the time runs out.
      latched_ = true;
      VeduvezCharacterVitals* vitals = piece->Owner.Get()->Vitals();
      if (!vitals->RestorationActive()) BeginInjection(piece, point);
    }
  }
  UpdateLamp();
}

// ---------------------------------------------------------------------------
// Injection

void VeduvezRecoveryInjector::BeginInjection(VeduvezPart* piece, Vec2 point) {
  VeduvezBody* self = owner_.Get();
  VeduvezPart* main = self->Primary();
  engine::SpriteRenderer* drawer = main->Renderer.Get();
  // The copy and its lamp are built on first use, then only switched off and on until ReleaseArt.
  if (!injectionImage_.Get()) {
    engine::SceneObject* copy = engine::SceneObject::Create("Injector animation");
    engine::SpriteRenderer* image = copy->AddComponent<engine::SpriteRenderer>();
    if (drawer) {
      image->SetSprite(drawer->GetSprite());
      image->SetSharedMaterial(drawer->SharedMaterial());
      image->SetSortingLayer(drawer->SortingLayer());
    }
    image->SetSortingOrder(25005);
    engine::SceneObject* lampObject = engine::SceneObject::Create("Injection indicator", copy);
    if (engine::SpriteRenderer* lamp = lamp_.Get()) {
      lampObject->SetLocalPosition(lamp->Owner().LocalPosition());
      lampObject->SetLocalScale(lamp->Owner().LocalScale());
    }
    engine::SpriteRenderer* copyLamp = lampObject->AddComponent<engine::SpriteRenderer>();
    copyLamp->SetSprite(lampSprite_);
    copyLamp->SetSortingLayer(image->SortingLayer());
    copyLamp->SetSortingOrder(25006);
    injectionImage_ = image;
    injectionLamp_ = copyLamp;
  }
  recipient_ = piece;
  animationAge_ = 0;
  injecting_ = true;
  delivered_ = false;
  engine::SceneObject& target = *piece->OwnerPtr();
  // Contact and direction are stored in the piece's own frame, so the needle follows the piece as
  // it moves and turns.
  localContact_ = target.InverseTransformPoint(point);

  Vec2 centre = piece->Collider.Get() ? piece->Collider.Get()->Bounds().center() : target.Position().xy();
  // The needle goes from the contact towards the middle of the piece. If those are within 0.01
  // units the line from the item to the contact is used, and failing that plain +x, so there is
  // always a direction to normalize.
  Vec2 d = centre - point;
  if (d.SqrLength() < 1e-4f) d = point - Owner().Position().xy();
  if (d.SqrLength() < 1e-4f) d = {1, 0};
  localDirection_ = target.InverseTransformDirection(d.Normalized());

  startPosition_ = Owner().Position().xy();
  startRotation_ = Owner().Rotation();
  engine::SceneObject& copy = injectionImage_->Owner();
  copy.SetPositionAndRotation(startPosition_, startRotation_);
  // The copy has no parent, so its local scale has to carry the item's whole world scale.
  copy.SetLocalScale(Owner().LossyScale());
  injectionImage_->SetColor(engine::Color::White());
  copy.SetActive(true);
  // Earlier hidden states are remembered so that StopInjection gives back what it found instead of
  // simply showing both sprites.
  sourceVisible_ = drawer ? !drawer->ForcedHidden() : true;
  lampVisible_ = lamp_.Get() ? !lamp_->ForcedHidden() : true;
  if (drawer) drawer->SetForcedHidden(true);
  if (lamp_.Get()) lamp_->SetForcedHidden(true);
}

// May be called at any time: sprites are restored only if an injection was running, since the
// saved states mean nothing otherwise. The latch and cooldown are not touched, so a finished
// injection cannot restart at once.
void VeduvezRecoveryInjector::StopInjection() {
  if (injecting_) {
    VeduvezBody* self = owner_.Get();
    VeduvezPart* main = self ? self->Primary() : nullptr;
    if (engine::SpriteRenderer* drawer = main ? main->Renderer.Get() : nullptr) drawer->SetForcedHidden(!sourceVisible_);
    if (lamp_.Get()) lamp_->SetForcedHidden(!lampVisible_);
    if (injectionImage_.Get()) injectionImage_->Owner().SetActive(false);
  }
  recipient_.Reset();
  injecting_ = false;
  animationAge_ = 0;
}

void VeduvezRecoveryInjector::LateUpdate() { StepAnimation(engine::Time::deltaTime()); }

void VeduvezRecoveryInjector::StepAnimation(float dt) {
  if (!injecting_) return;
  VeduvezPart* piece = recipient_.Get();
  if (!SelfUsable() || !CanTreat(piece)) {
    StopInjection();
    return;
  }
  if (std::isfinite(dt) && dt > 0) animationAge_ += dt;
  float t = animationAge_;
  const float deliverAt = AlignTime + InsertTime;
  engine::SceneObject& target = *piece->OwnerPtr();
  Vec2 contact = target.TransformPoint(localContact_);
  if (!delivered_ && t >= deliverAt) {
    // Marked before the vitals are called, so one injection delivers at most once. The cooldown
    // starts here, not at the animation's end, and does so even if the dose is refused.
    delivered_ = true;
    cooldown_ = RearmDelay;
    VeduvezCharacterVitals* vitals = piece->Owner.Get()->Vitals();
    if (vitals->ReceiveRestorative(piece->CharacterPartIndex))
      if (VeduvezInjuryEffects* fx = vitals->Effects()) fx->ShowRecoveryPulse(contact);
    // The treatment may have moved the body; the pose below follows it.
    if (!CanTreat(recipient_.Get())) {
      StopInjection();
      return;
    }
  }

  engine::SceneObject& copy = injectionImage_->Owner();
  Vec2 d = target.TransformDirection(localDirection_);
  d = d.Length() > 1e-5f ? d.Normalized() : Vec2{};
  Vec2 copyScale = copy.LocalScale();
  // The needle points along local +x, which a mirrored copy turns to -x; the extra half turn makes
  // up for it. With scale (-1, 1) and d = (1, 0), a tip at 0.6875 goes to -0.6875 and is turned by
  // 180 back to +0.6875.
  float q = std::atan2(d.y, d.x) * engine::kRad2Deg + (copyScale.x < 0 ? 180.0f : 0.0f);
  Vec2 tip = Vec2::Scale(PixelToLocal(kNeedleTip), copyScale).Rotated(q);
  // Subtracting the turned tip offset gives the position of the copy's origin that puts the tip,
  // not the origin, at the wanted point.
  Vec2 aim = contact - d * StandOff - tip;
  Vec2 inserted = contact + d * InsertDepth - tip;

  Vec2 position;
  float rotation = q;
  if (t < AlignTime) {
    float s = Smooth(t / AlignTime);
    position = Vec2::Lerp(startPosition_, aim, s);
    rotation = SlerpAngle(startRotation_, q, s);
  } else if (t < deliverAt) {
    position = Vec2::Lerp(aim, inserted, Smooth((t - AlignTime) / InsertTime));
  } else if (t < deliverAt + HoldTime) {
    position = inserted;
  } else {
    // The first half of the return draws the needle out, the second flies back to the item's
    // present pose. At u = 0.25 the needle is halfway out; at u = 0.75 the copy is midway between
    // the aim and the item.
    float u = (t - deliverAt - HoldTime) / ReturnTime;
    if (u < 0.5f) {
      position = Vec2::Lerp(inserted, aim, Smooth(2 * u));
    } else {
      float k = Smooth(std::min(1.0f, 2 * u - 1));
      position = Vec2::Lerp(aim, Owner().Position().xy(), k);
      rotation = SlerpAngle(q, Owner().Rotation(), k);
      Vec2 realScale = Owner().LossyScale();
      copy.SetLocalScale({mf::Lerp(copyScale.x, realScale.x, k), mf::Lerp(copyScale.y, realScale.y, k)});
    }
  }
  copy.SetPositionAndRotation(position, rotation);
  if (engine::SpriteRenderer* lamp = injectionLamp_.Get()) {
    float v = mf::Clamp01(t / deliverAt);
    // Brightens from ready green to white at delivery: 98 + 157, 226 + 29 and 143 + 112 all make
    // 255.
    lamp->SetColor(kReady + engine::Color{157 / 255.0f, 29 / 255.0f, 112 / 255.0f, 0} * v);
  }
  if (t >= deliverAt + HoldTime + ReturnTime) StopInjection();
}

// ---------------------------------------------------------------------------
// Lamp and release

engine::Color VeduvezRecoveryInjector::LampColor() const {
  // Recharging comes before the latch, so an item still held in contact shows the latched colour
  // only once its cooldown is over.
  if (cooldown_ > 0) return kRecharging;
  return latched_ ? kLatched : kReady;
}

void VeduvezRecoveryInjector::UpdateLamp() {
  if (engine::SpriteRenderer* lamp = lamp_.Get()) lamp->SetColor(LampColor());
}

VeduvezPart* VeduvezRecoveryInjector::Recipient() const { return recipient_.Get(); }

engine::SceneObject* VeduvezRecoveryInjector::AnimationObject() const {
  return injectionImage_.Get() ? &injectionImage_->Owner() : nullptr;
}

void VeduvezRecoveryInjector::OnDisable() {
  // Dropping the latch as well lets the item inject on its next contact after being enabled, once
  // any cooldown has run out.
  StopInjection();
  latched_ = false;
}

void VeduvezRecoveryInjector::ReleaseArt() {
  if (engine::SpriteRenderer* image = injectionImage_.Get()) {
    engine::SceneObject* copy = &image->Owner();
    engine::Release(copy);
  }
  injectionImage_.Reset();
  injectionLamp_.Reset();
  // The copy that draws this sprite goes first, then the sprite, then the texture it was cut from.
  engine::Release(lampSprite_);
  engine::Release(lampTexture_);
}

void VeduvezRecoveryInjector::OnDestroy() {
  // Has to come before ReleaseArt, while the copy still exists to be switched off and the item's
  // own sprites can be restored.
  StopInjection();
  ReleaseArt();
}
