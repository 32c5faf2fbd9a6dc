/*
 * Turns the motion of a held or loose melee item into blows, and into bites where the blade stays
 * stuck in soft tissue. Each physics step sweeps probe points on the head from their last
 * positions to the new ones, then checks the resting edge; collisions come in through OnContact.
 * Both routes try TryBite first on an unprotected part and fall back to Strike, which applies
 * injury, push and feedback. The cooldown maps are shared by the routes, so one touch seen twice
 * does not count twice. Initialize must run first, and Ready guards the code that uses the service
 * and owner unchecked.
 */
#include "weapons/VeduvezMeleeWeapon.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using E = VeduvezMeleeProfile::Effect;
using I = VeduvezInjuryKind;
namespace fx = VeduvezWeaponEffects;

namespace {
constexpr float kRad = 3.14159265358979f / 180.0f;
Vec2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
}  // namespace

// Spreads the probes over the part of the head that does harm, in sprite pixels. FixedUpdate
// relies on their order: neighbours are joined for saw and chain, rows of five for the other
// heads.
std::array<Vec2, VeduvezMeleeWeapon::ProbeCount> VeduvezMeleeWeapon::ProbePixels(const VeduvezMeleeProfile& p) {
  std::array<Vec2, ProbeCount> out{};
  const engine::Rect h = p.Head;
  for (int i = 0; i < ProbeCount; ++i) {
    if (p.Special == E::Saw) {
      // Angles run from 185 to 355 degrees, the lower half of the disc. Probe 7 sits at 270
      // degrees, so for a head centred on (72, 35) it is at (72, 9).
      const float a = (185 + 170.0f * i / 14) * kRad;
      out[static_cast<size_t>(i)] = Centre(h) + Vec2(std::cos(a), std::sin(a)) * 26;
    } else if (p.Special == E::Chain) {
      // The chain is followed as one path: probes 0 to 5 run out along the lower edge, 6 to 10 go
      // round the nose, and 11 to 14 come back along the upper edge.
      if (i <= 5) out[static_cast<size_t>(i)] = {80 + 86.0f * i / 5, 18};
      else if (i <= 10) {
        const float a = (-60 + 120.0f * (i - 6) / 4) * kRad;
        out[static_cast<size_t>(i)] = Vec2(166, 36) + Vec2(std::cos(a), std::sin(a)) * 18;
      } else {
        out[static_cast<size_t>(i)] = {166 - 86.0f * (i - 11) / 3, 54};
      }
    } else {
      // Five columns by three rows, edges included. On the sword, probe 7 has column 2 and row 1,
      // which gives (92, 32.5).
      const int c = i % 5, r = i / 5;
      out[static_cast<size_t>(i)] = {h.x + h.width * c / 4, h.y + h.height * r / 2};
    }
  }
  return out;
}

// Null once the world is gone. Code that runs after Ready has returned true uses the result
// without a check.
VeduvezWeaponService* VeduvezMeleeWeapon::Service() const {
  VeduvezObjectWorld* w = world_.Get();
  return w ? w->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
}

std::optional<VeduvezBladeFrame> VeduvezMeleeWeapon::Frame() const {
  VeduvezBody* b = owner_.Get();
  return b ? VeduvezBladeFrame::Of(*b) : std::nullopt;
}

// Stores the links even when the set-up stops early for lack of a part, profile, frame or box
// collider. The colliders are made only once; a later call renews the bite settings and keeps the
// shapes.
void VeduvezMeleeWeapon::Initialize(VeduvezBody* owner, VeduvezObjectWorld* world, const VeduvezMeleeProfile* profile) {
  owner_ = owner;
  world_ = world;
  profile_ = profile;
  VeduvezPart* piece = owner ? owner->Primary() : nullptr;
  auto frame = Frame();
  if (!piece || !profile || !frame) return;
  auto* box = dynamic_cast<engine::BoxCollider*>(piece->Collider.Get());
  if (!box) return;
  const float u = frame->PixelsPerUnit;
  if (!head_.Get()) {
    // The part's existing box becomes the handle, so head and sensor are the only colliders added.
    handleOffset_ = frame->PixelToLocal(Centre(profile->Handle));
    box->SetSize({profile->Handle.width / u, profile->Handle.height / u});
    handle_ = box;
    headOffset_ = frame->PixelToLocal(Centre(profile->Head));
    engine::SceneObject& obj = *piece->OwnerPtr();
    if (profile->Special == E::Saw) {
      auto* head = obj.AddComponent<engine::CircleCollider>();
      head->SetRadius(profile->Head.width / 2 / u);
      auto* sensor = obj.AddComponent<engine::CircleCollider>();
      sensor->SetRadius(profile->Head.width / 2 / u + 0.035f);
      head_ = head;
      sensor_ = sensor;
    } else {
      auto* head = obj.AddComponent<engine::BoxCollider>();
      head->SetSize({profile->Head.width / u, profile->Head.height / u});
      // The sensor reaches 0.035 units past the head on each side, so a part leaves it a little
      // after it leaves the head itself.
      auto* sensor = obj.AddComponent<engine::BoxCollider>();
      sensor->SetSize({profile->Head.width / u + 0.07f, profile->Head.height / u + 0.07f});
      head_ = head;
      sensor_ = sensor;
    }
    head_.Get()->SetSharedMaterial(box->SharedMaterial());
    sensor_.Get()->SetTrigger(true);
    // The sensor is left out of the part's shapes, as it is a trigger and not solid matter.
    piece->Shapes = std::vector<engine::Ref<engine::Collider>>{handle_, head_};
    flipX_ = !frame->FlipX;  // forces the first lay-out
  }
  // This returns early when the flags already match the frame, so without the inverted flag above
  // a new weapon would never get its collider offsets.
  RefreshMirroring();
  bites_.Config = {};
  bites_.Config.MaxEntrapments = MaxEntrapments;
  // The callbacks capture this, so the weapon must keep its address for as long as bites_ can call
  // them.
  bites_.Owner.ReadEdge = [this] { return ReadEdge(); };
  bites_.Owner.MayEntrap = [this](VeduvezPart& p) { return MayEntrap(p); };
  bites_.Owner.Settle = [this](VeduvezBladeEntrapment::Entrapment& e, I kind, float work, Vec2 point, Vec2 dir) {
    Settle(e, kind, work, point, dir);
  };
  bites_.Owner.DepthDose = [this](float travel, const EdgeGeometry& edge) {
    // The dose grows faster than the depth. With Damage 48, half the edge gives 1.325 * 0.5 * 48 =
    // 31.8 and the full edge 79.2. The lower bound on L avoids a division by zero.
    const float L = std::max(edge.Length, 0.001f), t = std::clamp(travel, 0.0f, L);
    return (1 + 0.65f * t / L) * (t / L) * profile_->Damage;
  };
  bites_.CreateSlots(*piece->OwnerPtr(), MaxEntrapments);
}

void VeduvezMeleeWeapon::LayOut(engine::Collider* c, Vec2 offset) {
  if (c) c->SetOffset({flipX_ ? -offset.x : offset.x, flipY_ ? -offset.y : offset.y});
}

// Keeps the colliders on the same side as the sprite. It does nothing while the flip is unchanged,
// so it is cheap to call before every reading of the blade.
void VeduvezMeleeWeapon::RefreshMirroring() {
  auto frame = Frame();
  if (!frame || (frame->FlipX == flipX_ && frame->FlipY == flipY_)) return;
  flipX_ = frame->FlipX;
  flipY_ = frame->FlipY;
  LayOut(handle_.Get(), handleOffset_);
  LayOut(head_.Get(), headOffset_);
  LayOut(sensor_.Get(), headOffset_);
  // A flip makes the head jump to the other side, so the bites are let go and the old probe
  // positions dropped; otherwise the next sweep would cut through everything in between.
  WithdrawBites();
  motionReady_ = false;
  VeduvezWeaponService* s = Service();
  if (Bearer() && s) s->RefreshGrip(*owner_.Get());
}

VeduvezBody* VeduvezMeleeWeapon::Bearer() const {
  VeduvezWeaponService* s = Service();
  return s ? s->HolderOf(owner_.Get()) : nullptr;
}

// The gate for all contact work. True means that owner, profile, service, an enabled collider and
// a simulated dynamic body exist, that time is running and that the item is not broken.
bool VeduvezMeleeWeapon::Ready() const {
  if (!Enabled() || !Owner().ActiveInHierarchy() || IsDestroying()) return false;
  VeduvezBody* b = owner_.Get();
  VeduvezWeaponService* s = Service();
  if (!b || !profile_ || !s) return false;
  const engine::Collider* c = VeduvezPart::ColliderOf(*b);
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*b);
  if (!c || !c->Enabled() || !rb || !rb->Simulated() || !rb->IsDynamic() || engine::Time::timeScale() <= 0) return false;
  const Vec2 scale = b->Primary()->OwnerPtr()->LossyScale();
  if (std::fabs(scale.x) <= 1e-4f || std::fabs(scale.y) <= 1e-4f) return false;
  return !(b->ItemDurability() && s->PropBroken(*b));
}

// Reduces the head to a line from heel to tip with a radius, in world space. It may release bites,
// because it refreshes the mirroring first.
VeduvezMeleeWeapon::Blade VeduvezMeleeWeapon::ReadBlade() {
  RefreshMirroring();
  Blade blade;
  auto frame = Frame();
  if (!frame || !profile_) return blade;
  float x = profile_->Head.x, y = profile_->Head.y, w = profile_->Head.width, h = profile_->Head.height;
  // Only the lower half of the disc cuts, and row 0 is at the bottom, so halving the height is
  // enough.
  if (profile_->Special == E::Saw) h /= 2;
  // Half the shorter side insets both ends. The sword's 96 by 19 head gives s = 9.5, a heel at
  // (53.5, 32.5) and a tip at (130.5, 32.5).
  const float s = std::min(w, h) / 2;
  Vec2 heel(x + s, y + s), tip;
  if (w < h) tip = {x + w / 2, y + h - w / 2};
  else tip = {x + w - s, y + h / 2};
  blade.Heel = frame->PixelPoint(heel);
  blade.Tip = frame->PixelPoint(tip);
  // The radius lies across the blade, so a tall head takes the x scale and a wide one the y scale.
  blade.Radius = s / frame->PixelsPerUnit * std::fabs(w < h ? frame->Scale.x : frame->Scale.y);
  return blade;
}

VeduvezMeleeWeapon::EdgeGeometry VeduvezMeleeWeapon::ReadEdge() {
  const Blade b = ReadBlade();
  EdgeGeometry e;
  e.Heel = b.Heel;
  e.Tip = b.Tip;
  e.Length = (b.Tip - b.Heel).Length();
  // An edge too short to have a direction gets a zero axis instead of a division by almost zero;
  // TryBite turns such an edge down.
  e.Axis = e.Length >= 1e-4f ? (b.Tip - b.Heel) / e.Length : Vec2();
  return e;
}

void VeduvezMeleeWeapon::WithdrawBites() { bites_.ReleaseAll(); }

// Tells whether a world point lies on the harmful part of the head, with three pixels of tolerance
// around its rectangle.
bool VeduvezMeleeWeapon::ActivePoint(Vec2 world) {
  auto frame = Frame();
  if (!frame || !profile_ || !VeduvezInjuryMath::Finite(world)) return false;
  const Vec2 p = frame->WorldToPixel(world);
  const engine::Rect h = profile_->Head;
  if (!(p.x >= h.x - 3 && p.x < h.x + h.width + 3 && p.y >= h.y - 3 && p.y < h.y + h.height + 3)) return false;
  // Within 30 pixels of the disc's centre and no higher than y 37, so the covered upper half does
  // no harm.
  if (profile_->Special == E::Saw) return p.y <= 37 && (p - Centre(h)).SqrLength() <= 900;
  if (profile_->Special == E::Chain) {
    if (p.x < 76) return false;
    // Measures the distance to the chain's centre line and accepts 10 to 21 pixels. A point at
    // (120, 18) is 18 away and counts; (120, 30) is only 6 away, on the flat of the bar, and does
    // not.
    const Vec2 rail(std::clamp(p.x, 80.0f, 166.0f), 36);
    const float d2 = (p - rail).SqrLength();
    return d2 >= 100 && d2 <= 441;
  }
  return true;
}

bool VeduvezMeleeWeapon::OwnsDamageContact(const engine::Collider* shape, Vec2 point) {
  return Ready() && shape && shape == head_.Get() && ActivePoint(point);
}

bool VeduvezMeleeWeapon::SoftTissue(const VeduvezPart& piece) const { return VeduvezBladeEntrapment::SoftTissue(piece); }

bool VeduvezMeleeWeapon::MayEntrap(const VeduvezPart& piece) const {
  VeduvezWeaponService* s = Service();
  VeduvezBody* own = owner_.Get();
  // While the service manages this item's melee, the blade must not get stuck by itself.
  if (!s || s->ManagesMelee(own)) return false;
  return VeduvezBladeEntrapment::MayTouch(piece, own, Owner().Layer(), Bearer(), true, s->Rules());
}

// Tries to leave the blade stuck in a part. It returns false without side effects on the target
// when any condition fails, and the callers then go on to Strike.
bool VeduvezMeleeWeapon::TryBite(VeduvezPart& piece, Vec2 point, Vec2 motion) {
  VeduvezBody* own = owner_.Get();
  VeduvezPart* primary = own ? own->Primary() : nullptr;
  if (!Ready() || profile_->Special != E::None || bites_.Count() >= MaxEntrapments || !primary ||
      primary->BattleMeleePassThrough() || !SoftTissue(piece) || !MayEntrap(piece) || bites_.StuckIn(&piece))
    return false;
  if (!VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(motion) || !ActivePoint(point)) return false;
  const EdgeGeometry edge = ReadEdge();
  if (edge.Length < 0.05f || edge.Axis.Length() < 0.01f) return false;
  // Only the speed along the blade counts, so a sideways swing gives about zero and stays an
  // ordinary blow however fast it is.
  const float along = Vec2::Dot(motion, edge.Axis);
  if (!std::isfinite(along) || along < BiteSpeed) return false;
  VeduvezWeaponService* s = Service();
  if (VeduvezProtectionPlate* plate = piece.Protection.Get())
    if (s && s->Neighbours.Covers && s->Neighbours.Covers(*plate, point, edge.Axis)) return false;
  const double now = engine::Time::time();
  // A part that was bitten a short while ago is refused until its timer runs out, which keeps a
  // blade from going in again at once.
  if (bites_.TimerRuns(&piece, now)) return false;
  // The blade can sink no deeper than its own edge or the thickness of the part along the axis,
  // with a floor of 0.02 for very thin chords.
  const float limit = std::min(edge.Length, std::max(VeduvezProjectile::PartChord(&piece, point, edge.Axis), 0.02f));
  if (!bites_.Entrap(primary->RigidBody.Get(), head_.Get(), piece, point, edge, limit, BiteGrip, BiteImpulse * 2.2f,
                     true, 1.95f * profile_->Damage, 0.9f * profile_->Damage))
    return false;
  bites_.SetTimer(&piece, now + RebiteSpacing);
  const float D = profile_->Damage;
  // The entry wound grows with speed between 0.32 and 1.05 times Damage: at 4 units per second
  // along a sword, 0.52 * 48 = 24.96.
  Settle(bites_.Newest(), I::Stab, std::clamp((along * 0.05f + 0.32f) * D, 0.32f * D, 1.05f * D), point, edge.Axis);
  return true;
}

// Books work done by a stuck blade and passes it on as injury. TryBite calls it for the entry and
// bites_ calls it back later. The work is booked even when the part has no vitals to injure.
void VeduvezMeleeWeapon::Settle(VeduvezBladeEntrapment::Entrapment& e, I kind, float work, Vec2 point, Vec2 direction) {
  if (kind == I::Stab) e.Deposited += work;
  else e.Cut += work;
  VeduvezPart* piece = e.Part.Get();
  VeduvezBody* victim = piece ? piece->Owner.Get() : nullptr;
  VeduvezCharacterVitals* v = victim ? victim->Vitals() : nullptr;
  VeduvezWeaponService* s = Service();
  auto frame = Frame();
  if (v && piece && frame && s) {
    VeduvezInjurySpec spec(kind, work, point, direction, 1);
    spec.Faction = s->FactionOf(owner_.Get());
    spec.Edged = true;
    spec.EdgeSpan = HeadEdgeSpan(frame->Scale.y);
    spec.EdgeDepth = kind == I::Stab ? e.Travel : 0;
    spec.EdgeLocalPoint = piece->OwnerPtr()->InverseTransformPoint(point);
    const VeduvezInjuryOutcome outcome = v->Injure(piece->CharacterPartIndex, spec);
    if (outcome.Changed) {
      // The cap is reached at a work of about 15.5, so a deep bite cannot stagger without limit.
      if (VeduvezVonnelPerson* person = victim->Person()) person->ApplyStagger(std::min(0.022f * work, 0.34f));
      Feedback(point, direction, piece, kind, false, false, true);
    }
  }
  VeduvezBody* own = owner_.Get();
  // The blade's own body is pushed back against the direction of the work, whether or not a victim
  // was hurt.
  if (engine::RigidBody* rb = own ? VeduvezPart::RigidBodyOf(*own) : nullptr; rb && rb->Simulated())
    rb->AddForceAtPosition(-direction * std::min(0.012f * work, 0.14f), point, engine::ForceMode::Impulse);
}

// Width of the edge in world units: the shorter side of the head, or a fixed 8 pixels for the
// chain. The sword gives 19 / 48, about 0.396, at 48 pixels per unit and scale 1.
float VeduvezMeleeWeapon::HeadEdgeSpan(float scaleY) const {
  auto frame = Frame();
  const float u = frame ? frame->PixelsPerUnit : 48;
  const float span = profile_->Special == E::Chain ? 8 : std::min(profile_->Head.width, profile_->Head.height);
  return span / u * std::fabs(scaleY);
}

// Applies one blow and returns true if it counted, even when nothing was injured. With battle set,
// the layer, contact and speed tests are skipped and the damage is not scaled by speed. A given
// pixel is the probe that hit; without one, the pixel is worked out from the hit point.
bool VeduvezMeleeWeapon::Strike(const VeduvezHit& hit, Vec2 motion, bool battle, std::optional<Vec2> pixel) {
  engine::Collider* collider = hit.Collider.Get();
  if (!Ready() || !collider || !collider->Enabled() || !VeduvezInjuryMath::Finite(motion)) return false;
  // A swept probe already lies on the chain, so only hits without a pixel need this test.
  if (!battle && !pixel && profile_->Special == E::Chain && !ActivePoint(hit.Point)) return false;
  VeduvezWeaponService* s = Service();
  VeduvezBody* own = owner_.Get();
  VeduvezBody* bearer = Bearer();
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(collider);
  VeduvezBody* target = piece ? piece->Owner.Get() : nullptr;
  if (piece && (bites_.StuckIn(piece) || target == own || (bearer && target == bearer))) return false;
  // Gear worn by the bearer is a body of its own, so the test for the bearer above does not cover
  // it.
  if (target && bearer && target->ProtectiveGear() && s->Neighbours.GearBearer &&
      s->Neighbours.GearBearer(*target) == bearer)
    return false;
  const bool layersIgnore = engine::Physics::GetIgnoreLayerCollision(Owner().Layer(), collider->Layer());
  if (piece) {
    if (s->Rules().Friendly(s->FactionOf(own), target)) return false;
    if (!battle && (s->Rules().IgnoreContact(own, target) || layersIgnore)) return false;
  } else if (!battle && layersIgnore) {
    return false;
  }
  const float speed = motion.Length();
  // Saws, chains and the two staffs hurt by mere touch; other items must move fast enough.
  const bool plain = profile_->Special == E::None || profile_->Special == E::FrostBlade;
  if (!battle && plain && speed < profile_->SpeedThreshold) return false;
  // The key decides which contacts share one cooldown.
  const uint64_t key = hit.VehicleHealth.Get() ? s->VehicleKeyOf(hit)
                                               : static_cast<uint64_t>(VeduvezWeaponService::ContactIdentity(collider))
                                                     << 32;
  // A nearly still blade strikes against the surface normal; if that is empty too, (1, 0) keeps
  // the direction usable.
  Vec2 direction = speed > 0.001f ? motion / speed : -hit.Normal;
  if (direction.Length() < 0.01f) direction = {1, 0};
  auto frame = Frame();
  if (!frame) return false;
  const Vec2 px = pixel ? *pixel : frame->WorldToPixel(hit.Point);
  const I kind = profile_->KindAt(px, frame->LocalMotion(direction));
  const float span = HeadEdgeSpan(frame->Scale.y);
  // A blade drawn along a target may wound again before the interval ends if it has moved far
  // enough. For the sword this is 0.34 * 0.396, about 0.135 units. Zero turns this off.
  const float spacing =
      ((kind == I::Stab || kind == I::Cut) && profile_->Special != E::Chain) ? std::max(0.34f * span, 0.04f) : 0.0f;
  const double now = engine::Time::time();
  if (auto it = nextHit_.find(key); it != nextHit_.end() && now < it->second) {
    auto last = lastStrike_.find(key);
    if (!(spacing > 0 && last != lastStrike_.end() && (hit.Point - last->second).Length() >= spacing)) return false;
  }
  // Set before the outcome is known, so a blow that injures nobody still starts the cooldown.
  nextHit_[key] = now + profile_->Interval;
  lastStrike_[key] = hit.Point;
  float factor = 1;
  if (!battle) {
    // A sword at its threshold of 1.1 does 0.12 of its damage, at 5.1 the full 48, and from about
    // 10.6 on 2.2 times as much. Touch-driven items stay between 1 and 1.5.
    factor = plain ? std::clamp(0.12f + 0.22f * (speed - profile_->SpeedThreshold), 0.12f, 2.2f)
                   : std::clamp(1 + 0.035f * speed, 1.0f, 1.5f);
  }
  float energy = profile_->Damage * factor;
  // A spear used to slash does 0.55 of its damage, before speed is counted.
  if (kind == I::Cut && profile_->Id == "spear") energy *= 0.55f;
  const float push = std::min(factor, 1.5f);
  const bool wood = target && target->Crate();
  bool hard = true, changed = false;
  const VeduvezBattleFaction faction = s->FactionOf(own);
  // The empty branch is intended: when the service takes the hit on armour or a vehicle, no branch
  // below may injure as well. hard stays true for the feedback, and the push still follows.
  if (s->BladeOnArmourOrVehicle(hit, direction, energy, 5.8f)) {
  } else if (VeduvezCharacterVitals* v = VeduvezWeaponService::PresentPersonPiece(piece)) {
    const int index = piece->CharacterPartIndex;
    // A plate counts only if it covers this point from this direction, so a blow past its edge
    // reaches the flesh.
    const bool covered = piece->Protection.Get() && s->Neighbours.Covers &&
                         s->Neighbours.Covers(*piece->Protection.Get(), hit.Point, direction);
    const bool equipment = v->State(index).Equipment();
    VeduvezInjurySpec spec(kind, energy, hit.Point, direction, 1);
    spec.Faction = faction;
    spec.Edged = kind == I::Stab || kind == I::Cut;
    spec.EdgeSpan = span;
    spec.EdgeDepth = kind == I::Stab ? std::min(VeduvezProjectile::PartChord(piece, hit.Point, direction), 0.45f) : 0;
    spec.EdgeLocalPoint = piece->OwnerPtr()->InverseTransformPoint(hit.Point);
    if (v->Injure(index, spec).Changed) {
      if (VeduvezVonnelPerson* person = target->Person()) person->ApplyStagger(push * profile_->Stagger);
      changed = true;
      hard = covered || equipment;
      // Fire and frost take hold only where the blow reached bare flesh and changed something.
      if (!hard && (profile_->Special == E::Flame || profile_->HasFrost()))
        v->ApplyMeleeElement(index, profile_->Special == E::Flame, hit.Point, faction, 3, false);
    } else {
      hard = covered || equipment;
    }
  } else if (target && target->Crate()) {
    // Fire lights a crate and frost puts it out, before the receiver hears of the hit. Items with
    // durability get the same treatment further down.
    if (profile_->Special == E::Flame && s->Neighbours.IgniteProp) s->Neighbours.IgniteProp(*target, faction);
    if (profile_->HasFrost() && s->Neighbours.ExtinguishProp) s->Neighbours.ExtinguishProp(*target);
    VeduvezWeaponService::NotifyReceiver(collider, hit.Point, direction, energy);
  } else if (VeduvezGun* gun = target ? target->Gun() : nullptr) {
    gun->ApplyProjectileHit(energy, hit.Point);
  } else if (target && target->ItemDurability()) {
    if (profile_->Special == E::Flame && s->Neighbours.IgniteProp) s->Neighbours.IgniteProp(*target, faction);
    if (profile_->HasFrost() && s->Neighbours.ExtinguishProp) s->Neighbours.ExtinguishProp(*target);
    VeduvezWeaponService::NotifyReceiver(collider, hit.Point, direction, energy);
  } else if (target) {
    VeduvezWeaponService::NotifyReceiver(collider, hit.Point, direction, energy);
  }
  // Pushes whatever was hit, even if no branch above injured it. The factor is capped at 1.5, so a
  // heavy_hammer gives at most 1.5 * 2.5 = 3.75.
  if (engine::RigidBody* rb = collider->AttachedRigidBody(); rb && rb->Simulated() && rb->IsDynamic())
    rb->AddForceAtPosition(direction * (push * profile_->Impulse), hit.Point, engine::ForceMode::Impulse);
  Feedback(hit.Point, direction, piece, kind, hard, wood, changed);
  return true;
}

void VeduvezMeleeWeapon::Feedback(Vec2 point, Vec2 direction, VeduvezPart* piece, I kind, bool hard, bool wood,
                                  bool changed) {
  const double now = engine::Time::time();
  VeduvezWeaponService* s = Service();
  // One pause of 0.09 seconds covers all targets, so a blow on several parts at once shows and
  // sounds like one.
  if (!s || now < nextFeedback_) return;
  nextFeedback_ = now + 0.09;
  VeduvezBody* target = piece ? piece->Owner.Get() : nullptr;
  if (!hard && (kind == I::Burn || kind == I::Frost)) {
    fx::ShowMeleeElement(*s, point, kind == I::Burn);
  } else if (changed && !hard && profile_->Special == E::FrostBlade) {
    // The frost blade cuts, so its frost shows only on a real wound, unlike the staffs above.
    fx::ShowMeleeElement(*s, point, false);
  } else if (!(changed && !hard && target && target->Vitals() && kind != I::Blunt)) {
    // Reached unless a cut or stab has just wounded bare flesh; in that case only the contact
    // sound is played.
    VeduvezSurfaceKind surface = wood ? VeduvezSurfaceKind::Wood : hard ? VeduvezSurfaceKind::Metal : VeduvezSurfaceKind::Flesh;
    if (target && target->ItemDurability()) s->PropSurface(*target, surface);
    fx::ShowProjectileImpact(*s, point, direction, surface, false);
  }
  fx::PlayBladeContact(*s, point, hard, wood);
}

// Looks for the first thing on a segment and hits it. Without motion, the blade's own velocity at
// the point is used. It needs Ready to hold, as service and owner are not checked here.
void VeduvezMeleeWeapon::Trace(Vec2 start, Vec2 end, std::optional<Vec2> motion, std::optional<Vec2> pixel) {
  const Vec2 d = end - start;
  if (d.SqrLength() < 1e-6f) return;
  VeduvezWeaponService* s = Service();
  VeduvezHit hit;
  // The skip set is passed only while something is stuck, so that parts already holding the blade
  // do not stop the segment.
  if (!s->QuerySegment(owner_.Get(), start, d, d.Length(), bites_.Count() > 0 ? &sweepSkip_ : nullptr, hit, nullptr,
                       Bearer(), {}))
    return;
  engine::Collider* c = hit.Collider.Get();
  Vec2 rel = motion ? *motion : VeduvezPart::RigidBodyOf(*owner_.Get())->GetPointVelocity(hit.Point);
  // The target's velocity is taken off, so a target moving along with the blade is not struck
  // hard.
  if (engine::RigidBody* other = c->AttachedRigidBody()) rel -= other->GetPointVelocity(hit.Point);
  if (!hit.Protection.Get())
    if (VeduvezPart* piece = VeduvezWeaponService::PieceOf(c); piece && TryBite(*piece, hit.Point, rel)) return;
  Strike(hit, rel, false, pixel);
}

void VeduvezMeleeWeapon::FixedUpdate() {
  if (!Ready()) {
    motionReady_ = false;
    WithdrawBites();
    return;
  }
  RefreshMirroring();
  const double now = engine::Time::time();
  for (auto it = nextHit_.begin(); it != nextHit_.end();) {
    if (now >= it->second) {
      // Both maps lose the key together, so no strike point outlives its cooldown.
      lastStrike_.erase(it->first);
      it = nextHit_.erase(it);
    } else {
      ++it;
    }
  }
  bites_.DropExpiredTimers(now);
  VeduvezWeaponService* s = Service();
  // The managed case leaves blows to the service, so neither sweeping nor biting may go on beside
  // it.
  if (s->ManagesMelee(owner_.Get())) {
    WithdrawBites();
    motionReady_ = false;
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  VeduvezBody* own = owner_.Get();
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*own);
  // Runs before the skip set is filled, so that the set holds only the bites that remain after the
  // update.
  bites_.Update(dt, rb, sensor_.Get(), true, false);
  sweepSkip_.clear();
  for (const auto& e : bites_.List())
    if (VeduvezPart* p = e.Part.Get()) {
      sweepSkip_.insert(p->InstanceId());
      if (VeduvezProtectionPlate* plate = p->Protection.Get(); plate && s->Neighbours.PlateQueryId)
        sweepSkip_.insert(s->Neighbours.PlateQueryId(*plate));
    }
  auto frame = Frame();
  if (!frame) return;
  VeduvezBody* holder = Bearer();
  // Sweeps only if the motion was continuous: same holder, same scale, a turn under 100 degrees
  // and a plausible distance. At 10 units per second and a step of 0.02 the limit is 0.4 + 0.35 =
  // 0.75. A teleport or a change of hands would otherwise strike everything on the way.
  const bool sweep = motionReady_ && holder == lastHolder_.Get() && (frame->Scale - lastScale_).SqrLength() < 1e-10f &&
                     (frame->Position - lastPosition_).Length() <= 2 * dt * rb->Velocity().Length() + 0.35f &&
                     std::fabs(engine::mathf::DeltaAngle(lastAngle_, frame->Rotation)) < 100;
  const auto probes = ProbePixels(*profile_);
  for (int i = 0; i < ProbeCount; ++i) {
    // This now is a position and hides the time of the same name.
    const Vec2 now = frame->PixelPoint(probes[static_cast<size_t>(i)]);
    if (sweep) Trace(previous_[static_cast<size_t>(i)], now, (now - previous_[static_cast<size_t>(i)]) / dt, probes[static_cast<size_t>(i)]);
    // Stored even without a sweep, so that the next step has a starting point.
    previous_[static_cast<size_t>(i)] = now;
    // The blow just dealt may have changed the weapon's state, so this is asked again after each
    // probe.
    if (!Ready()) return;
  }
  // previous_ now holds the current positions, so these traces run along the edge itself and find
  // what touches a blade that has hardly moved.
  if (profile_->Special == E::Saw || profile_->Special == E::Chain) {
    for (int i = 1; i < ProbeCount; ++i) Trace(previous_[static_cast<size_t>(i - 1)], previous_[static_cast<size_t>(i)], std::nullopt, std::nullopt);
  } else {
    for (int r = 0; r < 3; ++r) Trace(previous_[static_cast<size_t>(r * 5)], previous_[static_cast<size_t>(r * 5 + 4)], std::nullopt, std::nullopt);
  }
  lastHolder_ = holder;
  lastScale_ = frame->Scale;
  lastPosition_ = frame->Position;
  lastAngle_ = frame->Rotation;
  motionReady_ = true;
}

// Passes on contacts of the head alone; the handle does no harm.
void VeduvezMeleeWeapon::OnContact(const engine::Collision& c) {
  if (c.collider != head_.Get()) return;
  for (int i = 0; i < std::min(c.pointCount, engine::Collision::kMaxPoints); ++i) {
    const engine::ContactPoint& p = c.points[i];
    // Only the closing speed counts. A relative velocity of (3, -4) on a normal of (0, 1) gives 4
    // and a motion of (0, -4), so sliding along a surface adds nothing.
    const float a = std::max(0.0f, -Vec2::Dot(p.relativeVelocity, c.normal));
    Contact(c.otherCollider, p.point, -c.normal * a);
  }
}

// Handles a touch reported by physics. Missing point and motion are taken from the nearest points
// of the colliders and from the velocities of both bodies.
void VeduvezMeleeWeapon::Contact(engine::Collider* other, std::optional<Vec2> point, std::optional<Vec2> motion) {
  VeduvezWeaponService* s = Service();
  if (!Ready() || s->ManagesMelee(owner_.Get()) || !other || other->IsTrigger()) return;
  RefreshMirroring();
  engine::Collider* head = head_.Get();
  if (!head) return;
  const engine::ColliderDistance d = head->Distance(*other);
  if (!d.valid || d.distance > 0.06f) return;
  const Vec2 at = point ? *point : d.pointA;
  if (!ActivePoint(at)) return;
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(other);
  if (piece && bites_.StuckIn(piece)) return;
  engine::RigidBody* otherBody = other->AttachedRigidBody();
  Vec2 rel = motion ? *motion
                    : VeduvezPart::RigidBodyOf(*owner_.Get())->GetPointVelocity(at) - (otherBody ? otherBody->GetPointVelocity(at) : Vec2());
  // With almost no relative motion, the blow points towards the middle of the other collider.
  Vec2 dir = rel.SqrLength() > 1e-4f ? rel.Normalized() : (other->Bounds().center() - at);
  if (dir.Length() < 0.01f) dir = {1, 0};
  dir = dir.Normalized();
  VeduvezHit hit;
  // A short segment, 0.16 to either side of the point, finds what really lies there, such as a
  // plate in front of the part.
  if (!s->QuerySegment(owner_.Get(), at - dir * 0.16f, dir, 0.32f, nullptr, hit, nullptr, Bearer(), {})) {
    const VeduvezBody* b = piece ? piece->Owner.Get() : nullptr;
    // Without a query result, a vehicle or gear gets no made-up hit; other colliders are struck at
    // the touch point.
    if (b && (b->VehicleHealth() || b->ProtectiveGear())) return;
    hit = VeduvezHit::Empty(at);
    hit.Collider = other;
    hit.Normal = -dir;
  }
  // A plate is struck but never bitten.
  if (hit.Protection.Get()) {
    Strike(hit, rel, false, std::nullopt);
    return;
  }
  VeduvezPart* struck = VeduvezWeaponService::PieceOf(hit.Collider.Get());
  if (struck && TryBite(*struck, hit.Point, rel)) return;
  Strike(hit, rel, false, std::nullopt);
}

void VeduvezMeleeWeapon::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(other.Get());
  if (piece) bites_.SensorExit(*piece, sensor_.Get(), Ready(), false);
}

// The direction stands in for the motion, and since battle is set its length does not change the
// damage.
bool VeduvezMeleeWeapon::ResolveBattleHit(VeduvezPart& piece, Vec2 point, Vec2 direction) {
  VeduvezHit hit = VeduvezHit::Empty(point);
  hit.Collider = piece.Collider;
  hit.Normal = -direction;
  return Strike(hit, direction, true, std::nullopt);
}

bool VeduvezMeleeWeapon::ResolveBattleHit(const VeduvezHit& hit, Vec2 direction) {
  return Strike(hit, direction, true, std::nullopt);
}

// Clears all state that depends on time or motion, so a weapon enabled again does not sweep from
// its old place. The colliders and their offsets stay.
void VeduvezMeleeWeapon::OnDisable() {
  WithdrawBites();
  lastHolder_.Reset();
  motionReady_ = false;
  nextHit_.clear();
  lastStrike_.clear();
  bites_.ClearTimers();
  bites_.ForgetLeases();
  nextFeedback_ = 0;
}
