/*
 * Sweeps an energy blade through space once per physics step and turns what the sweep meets into
 * wounds, impacts and sparks. FixedUpdate compares the present pose with the stored previous one
 * and sends line traces to TraceLine, which passes each hit to Strike. Strike applies a cooldown
 * per target, works out the energy and hands it on by kind of target. The stored pose counts only
 * while motionReady_ is set; a mirror flip, a new holder, a pause or a disable clears it, so the
 * next step traces just the present pose.
 */
#include "weapons/VeduvezZephrion.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
namespace fx = VeduvezWeaponEffects;

VeduvezWeaponService* VeduvezZephrion::Service() const {
  VeduvezObjectWorld* w = world_.Get();
  return w ? w->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
}

VeduvezBody* VeduvezZephrion::Bearer() const {
  VeduvezWeaponService* s = Service();
  return s ? s->HolderOf(owner_.Get()) : nullptr;
}

// A time scale of zero counts as not ready, so a paused game neither traces nor keeps the stored
// pose.
bool VeduvezZephrion::Ready() const {
  VeduvezBody* b = owner_.Get();
  return b && Service() && engine::Time::timeScale() > 0 && VeduvezBladeFrame::Live(*b);
}

void VeduvezZephrion::Initialize(VeduvezBody* owner, VeduvezObjectWorld* world) {
  owner_ = owner;
  world_ = world;
  VeduvezPart* piece = owner ? owner->Primary() : nullptr;
  auto frame = owner ? VeduvezBladeFrame::Of(*owner) : std::nullopt;
  auto* box = piece ? dynamic_cast<engine::BoxCollider*>(piece->Collider.Get()) : nullptr;
  // An existing blade_ ends the call here, so a second Initialize updates owner and world but lays
  // no second pair of colliders.
  if (!frame || !box || blade_.Get()) return;
  const VeduvezBladeFrame::BladeBoxes laid = frame->LayBlade(*piece, *box, HandleRect, BladeRect);
  laid.Blade->SetTrigger(true);
  handle_ = laid.Handle;
  blade_ = laid.Blade;
  handleOffset_ = laid.HandleOffset;
  bladeOffset_ = laid.BladeOffset;
  // Storing the opposite of the real flip makes RefreshMirroring see a change, so it places both
  // colliders even when the sword starts unflipped.
  flipX_ = !frame->FlipX;
  RefreshMirroring();
}

void VeduvezZephrion::RefreshMirroring() {
  VeduvezBody* b = owner_.Get();
  auto frame = b ? VeduvezBladeFrame::Of(*b) : std::nullopt;
  if (!frame || (frame->FlipX == flipX_ && frame->FlipY == flipY_)) return;
  flipX_ = frame->FlipX;
  flipY_ = frame->FlipY;
  VeduvezBladeFrame::PlaceMirrored(handle_.Get(), handleOffset_, flipX_, flipY_);
  VeduvezBladeFrame::PlaceMirrored(blade_.Get(), bladeOffset_, flipX_, flipY_);
  // A flip throws the blade to the other side at once; sweeping between the two poses would cut
  // whatever stands between them.
  motionReady_ = false;
  VeduvezWeaponService* s = Service();
  if (Bearer() && s) s->RefreshGrip(*b);
}

void VeduvezZephrion::FixedUpdate() {
  VeduvezWeaponService* s = Service();
  const bool ready = Ready();
  if (ready) RefreshMirroring();
  // Ready() already requires the service, so s is non-null whenever ManagesMelee is asked.
  if (!ready || s->ManagesMelee(owner_.Get())) {
    motionReady_ = false;
    return;
  }
  VeduvezBody* holder = Bearer();
  if (holder != lastHolder_.Get()) {
    motionReady_ = false;
    lastHolder_ = holder;
  }
  auto frame = VeduvezBladeFrame::Of(*owner_.Get());
  if (!frame) return;
  const float dt = engine::Time::fixedDeltaTime();
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*owner_.Get());
  const float turn = engine::mathf::DeltaAngle(previousAngle_, frame->Rotation);
  const float moved = (frame->Position - previousPosition_).Length();
  // Sweeps only when the jump is believable as motion: same scale, under 120 degrees of turn, and
  // distance within twice what the speed explains plus 0.35, capped at 4. At a step of 0.02 and
  // speed 20 that allows 0.8 + 0.35 = 1.15; a longer jump counts as a teleport and cuts only at
  // the new pose.
  const bool interpolate = motionReady_ && (frame->Scale - previousScale_).SqrLength() < 1e-10f &&
                           std::fabs(turn) < 120 &&
                           moved < std::min(2 * dt * rb->Velocity().Length() + 0.35f, 4.0f);
  // One sub-step per 0.1 units moved or 5 degrees turned, whichever asks for more: 0.45 units and
  // 60 degrees give max(4.5, 12) = 12. The cap of 32 bounds the number of queries.
  int n = 1;
  if (interpolate)
    n = std::clamp(static_cast<int>(std::ceil(std::max(moved / 0.1f, std::fabs(turn) / 5))), 1, 32);
  lastSubSteps_ = n;
  const VeduvezBladeFrame previous = frame->On(previousPosition_, previousAngle_);
  for (int i = 1; i <= n; ++i) {
    const float t = static_cast<float>(i) / n;
    const VeduvezBladeFrame pose =
        interpolate ? frame->On(Vec2::Lerp(previousPosition_, frame->Position, t), previousAngle_ + turn * t) : *frame;
    // Three lengthwise lines, on the centre row and 4 pixels to either side, give the blade
    // thickness.
    for (float row : {-4.0f, 0.0f, 4.0f})
      TraceLine(pose.PixelPoint(HeelPixel + Vec2(0, row)), pose.PixelPoint(TipPixel + Vec2(0, row)));
  }
  // Thirteen points from heel to tip also trace their straight path from old to new pose, covering
  // gaps between the sub-step poses.
  if (interpolate)
    for (int j = 0; j <= 12; ++j) {
      const Vec2 px = Vec2::Lerp(HeelPixel, TipPixel, j / 12.0f);
      TraceLine(previous.PixelPoint(px), frame->PixelPoint(px));
    }
  previousPosition_ = frame->Position;
  previousAngle_ = frame->Rotation;
  previousScale_ = frame->Scale;
  motionReady_ = true;
  const double now = engine::Time::time();
  for (auto it = nextHit_.begin(); it != nextHit_.end();) it = it->second <= now ? nextHit_.erase(it) : std::next(it);
}

void VeduvezZephrion::TraceLine(Vec2 from, Vec2 to) {
  const Vec2 d = to - from;
  // A resting point yields a line without length, which has no direction to normalise.
  if (d.SqrLength() < 1e-6f) return;
  VeduvezWeaponService* s = Service();
  VeduvezHit hit;
  if (s->QuerySegment(owner_.Get(), from, d, d.Length(), nullptr, hit, nullptr, Bearer(), {})) Strike(hit, d.Normalized());
}

void VeduvezZephrion::Strike(const VeduvezHit& hit, Vec2 direction) {
  engine::Collider* collider = hit.Collider.Get();
  VeduvezWeaponService* s = Service();
  if (!collider || !collider->Enabled() || !s) return;
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(collider);
  VeduvezBody* target = piece ? piece->Owner.Get() : nullptr;
  VeduvezBody* own = owner_.Get();
  if (target && (target == own || target == Bearer())) return;
  if (target && s->Rules().IgnoreContact(own, target)) return;
  const uint64_t key = hit.VehicleHealth.Get()
                           ? s->VehicleKeyOf(hit)
                           : static_cast<uint64_t>(VeduvezWeaponService::ContactIdentity(collider)) << 32;
  const double now = engine::Time::time();
  if (auto it = nextHit_.find(key); it != nextHit_.end() && now < it->second) return;
  // Armed before any damage is dealt, so the many lines of one sweep that meet the same target
  // count as one strike.
  nextHit_[key] = now + ContactInterval;
  const Vec2 vs = VeduvezPart::RigidBodyOf(*own)->GetPointVelocity(hit.Point);
  engine::RigidBody* other = collider->AttachedRigidBody();
  const Vec2 vt = other ? other->GetPointVelocity(hit.Point) : Vec2();
  // Relative speed at the contact point counts, so a target rushing at a still blade is hurt more
  // too. A speed of 5 gives 60 + 40 = 100; the cap of 160 is reached at 12.5.
  const float energy = std::clamp(ContactDamage + DamagePerSpeed * (vs - vt).Length(), ContactDamage, MaximumDamage);
  const bool wood = target && target->Crate();
  bool hard = true;
  // True means this call has dealt with the hit, so the branch stays empty and hard keeps its
  // initial true.
  if (s->BladeOnArmourOrVehicle(hit, direction, energy, 7)) {
  } else if (VeduvezCharacterVitals* v = VeduvezWeaponService::PresentPersonPiece(piece)) {
    const int index = piece->CharacterPartIndex;
    VeduvezInjurySpec spec(VeduvezInjuryKind::Cut, energy, hit.Point, direction, 1);
    spec.Faction = s->FactionOf(own);
    spec.Edged = true;
    auto* blade = dynamic_cast<engine::BoxCollider*>(blade_.Get());
    auto frame = VeduvezBladeFrame::Of(*own);
    spec.EdgeSpan = blade && frame ? blade->Size().y * std::fabs(frame->Scale.y) : 0;
    spec.EdgeLocalPoint = piece->OwnerPtr()->InverseTransformPoint(hit.Point);
    hard = v->State(index).Equipment() || (piece->Protection.Get() && s->Neighbours.Covers &&
                                           s->Neighbours.Covers(*piece->Protection.Get(), hit.Point, direction));
    if (v->Injure(index, spec).Changed)
      if (VeduvezVonnelPerson* person = target->Person()) person->ApplyStagger(0.18f);
  } else if (target) {
    if (VeduvezGun* gun = target->Gun()) {
      gun->ApplyProjectileHit(energy, hit.Point);
    } else if (target->ItemDurability()) {
      if (s->Neighbours.IgniteProp) s->Neighbours.IgniteProp(*target, s->FactionOf(own));
      VeduvezWeaponService::NotifyReceiver(collider, hit.Point, direction, energy);
    } else {
      VeduvezWeaponService::NotifyReceiver(collider, hit.Point, direction, energy);
    }
  }
  // One timer serves all targets: cutting several at once wounds each of them but shows and sounds
  // a single contact per interval.
  if (now >= nextFeedback_) {
    nextFeedback_ = now + ContactInterval;
    fx::ShowEnergyContact(*s, hit.Point, direction);
    fx::PlayBladeContact(*s, hit.Point, hard, wood);
  }
}

void VeduvezZephrion::OnDisable() {
  lastHolder_.Reset();
  motionReady_ = false;
  nextHit_.clear();
  nextFeedback_ = 0;
}
