#include "weapons/VeduvezKnife.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"
#include "weapons/VeduvezProjectile.h"
#include "weapons/VeduvezWeaponEffects.h"
#include "weapons/VeduvezWeaponService.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using I = VeduvezInjuryKind;
using S = VeduvezSurfaceKind;
namespace fx = VeduvezWeaponEffects;

Vec2 VeduvezKnife::EdgePixel(int s) {
  const float x = 38 + 69 * engine::mathf::Clamp01(s / 4.0f);
  return {x, x < 74 ? 8.0f : 8 + (x - 74) * 8 / 33};
}

VeduvezWeaponService* VeduvezKnife::Service() const {
  // The service lives on the world's object from the install on: found once, found again only if gone.
  if (VeduvezWeaponService* s = service_.Get()) return s;
  VeduvezObjectWorld* w = world_.Get();
  VeduvezWeaponService* s = w ? w->Owner().GetComponent<VeduvezWeaponService>() : nullptr;
  service_ = s;
  return s;
}

std::optional<VeduvezBladeFrame> VeduvezKnife::Frame() const {
  VeduvezBody* b = owner_.Get();
  return b ? VeduvezBladeFrame::Of(*b) : std::nullopt;
}

Vec2 VeduvezKnife::Tip() const {
  auto f = Frame();
  return f ? f->PixelPoint(TipPixel) : Vec2();
}
Vec2 VeduvezKnife::Heel() const {
  auto f = Frame();
  return f ? f->PixelPoint(HeelPixel) : Vec2();
}
Vec2 VeduvezKnife::BladeAxis() const {
  auto f = Frame();
  return f ? AxisOf(*f) : Vec2();
}
namespace {

/// PixelPoint for many pixels of one frame: the same sums, with the frame's turn worked out once.
class FramePoints {
 public:
  explicit FramePoints(const VeduvezBladeFrame& f) : f_(f) {
    const float r = f.Rotation * engine::kDeg2Rad;
    c_ = std::cos(r);
    s_ = std::sin(r);
  }
  Vec2 operator()(Vec2 pixel) const {
    const Vec2 l = Vec2::Scale(Vec2::Scale(f_.PixelToLocal(pixel), f_.Signs()), f_.Scale);
    return f_.Position + Vec2(l.x * c_ - l.y * s_, l.x * s_ + l.y * c_);
  }

 private:
  const VeduvezBladeFrame& f_;
  float c_ = 1, s_ = 0;
};

template <class At>
Vec2 AxisAt(const At& at) {
  const Vec2 d = at(VeduvezKnife::TipPixel) - at(VeduvezKnife::HeelPixel);
  return d.Length() < 0.01f ? Vec2() : d.Normalized();
}

template <class At>
Vec2 OutwardAt(const At& at) {
  const Vec2 d = at({72.5f, 7}) - at({72.5f, 8});
  return d.SqrLength() > 0 ? d.Normalized() : d;
}

/// The probe's box test: the tip's and the five edge points' box against each of the piece's shapes'
/// boxes. It turns away no more than MayReach does but where no shape comes within the reach, and
/// stops at the first shape that does.
bool ReachMeets(const VeduvezPart& piece, Vec2 tip, const std::array<Vec2, 5>& edges) {
  Vec2 lo = tip, hi = lo;
  for (const Vec2 p : edges) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A little more than the reach, for the rounding of the box against the exact closest point.
  return piece.ShapeBoxNear(lo, hi, VeduvezKnife::ContactReach + 0.01f);
}

/// Every number of the two frames alike to the bit (a turn of -0 is not one of 0, nor NaN one of NaN
/// unless the same), so whatever is worked out of one is what the other gives.
bool SameBits(const VeduvezBladeFrame& a, const VeduvezBladeFrame& b) {
  auto same = [](float x, float y) { return std::bit_cast<uint32_t>(x) == std::bit_cast<uint32_t>(y); };
  return same(a.Position.x, b.Position.x) && same(a.Position.y, b.Position.y) && same(a.Rotation, b.Rotation) &&
         same(a.Scale.x, b.Scale.x) && same(a.Scale.y, b.Scale.y) && a.FlipX == b.FlipX && a.FlipY == b.FlipY &&
         same(a.SpriteRect.x, b.SpriteRect.x) && same(a.SpriteRect.y, b.SpriteRect.y) &&
         same(a.SpriteRect.width, b.SpriteRect.width) && same(a.SpriteRect.height, b.SpriteRect.height) &&
         same(a.Pivot.x, b.Pivot.x) && same(a.Pivot.y, b.Pivot.y) && same(a.PixelsPerUnit, b.PixelsPerUnit);
}

/// MayApproach with the direction's length already found (a probe asks five edge points along one).
inline bool ApproachWithin(Vec2 knifeMotion, Vec2 pieceMotion, Vec2 pieceMotionOneOver, Vec2 direction,
                           float directionLength, float least) {
  // The piece's motion is affine in the point (its own motion plus its turn about the centre): within
  // the reach of the probe point it differs from the motion there by at most the turn of one metre
  // times the reach.
  const float turn = (pieceMotionOneOver - pieceMotion).Length();
  const float most =
      Vec2::Dot(knifeMotion - pieceMotion, direction) + turn * VeduvezKnife::ContactReach * directionLength;
  const float slack = 0.001f + 0.0001f * (knifeMotion.Length() + pieceMotion.Length() + turn);
  return !(most + slack < least);
}

}  // namespace

Vec2 VeduvezKnife::AxisOf(const VeduvezBladeFrame& f) {
  return AxisAt([&](Vec2 pixel) { return f.PixelPoint(pixel); });
}
float VeduvezKnife::BladeLength() const { return (Tip() - Heel()).Length(); }
float VeduvezKnife::BladeBreadth() const {
  auto f = Frame();
  auto* box = dynamic_cast<engine::BoxCollider*>(blade_.Get());
  return f && box ? box->Size().y * std::fabs(f->Scale.y) : 0;
}
Vec2 VeduvezKnife::EdgeOutward() const {
  auto f = Frame();
  return f ? OutwardOf(*f) : Vec2{};
}
Vec2 VeduvezKnife::OutwardOf(const VeduvezBladeFrame& f) {
  return OutwardAt([&](Vec2 pixel) { return f.PixelPoint(pixel); });
}

float VeduvezKnife::DepthWork(float travel) const {
  const float L = std::max(BladeLength(), 0.001f), t = std::clamp(travel, 0.0f, L);
  return t * TissueWorkSlope * (1 + 0.65f * t / L);
}

bool VeduvezKnife::Ready() const {
  if (!Enabled() || !Owner().ActiveInHierarchy() || IsDestroying()) return false;
  VeduvezBody* b = owner_.Get();
  return b && VeduvezBladeFrame::Live(*b);
}

void VeduvezKnife::Initialize(VeduvezBody* owner, VeduvezObjectWorld* world) {
  owner_ = owner;
  world_ = world;
  service_.Reset();  // looked up again in this world
  VeduvezPart* piece = owner ? owner->Primary() : nullptr;
  auto frame = Frame();
  auto* box = piece ? dynamic_cast<engine::BoxCollider*>(piece->Collider.Get()) : nullptr;
  if (!frame || !box || blade_.Get()) return;
  const VeduvezBladeFrame::BladeBoxes laid = frame->LayBlade(*piece, *box, HandleRect, BladeRect);
  handle_ = laid.Handle;
  blade_ = laid.Blade;
  handleOffset_ = laid.HandleOffset;
  bladeOffset_ = laid.BladeOffset;
  auto* sensor = piece->OwnerPtr()->AddComponent<engine::BoxCollider>();
  sensorOffset_ = bladeOffset_;
  frame->LayBox(*sensor, {BladeRect.x - SensorPadPixels, BladeRect.y - SensorPadPixels,
                          BladeRect.width + 2 * SensorPadPixels, BladeRect.height + 2 * SensorPadPixels});
  sensor->SetTrigger(true);
  sensor_ = sensor;
  mirroredX_ = !frame->FlipX;
  RefreshMirroring();
  impales_.Config.MaxEntrapments = MaxImpales;
  impales_.Config.SideSlack = 0.38f;
  impales_.Config.OverlapPad = 0.018f;
  impales_.Config.GripBase = GripStrength;
  impales_.Config.GripFloor = 0.7f;
  impales_.Config.CutSpeedFloor = LateralSpeed;
  impales_.Config.CutRate = LateralRate;
  impales_.Config.CutStepCap = LateralStepCap;
  impales_.Config.RebiteSpacing = StrikeSpacing;
  impales_.Owner.ReadEdge = [this] {
    VeduvezBladeEntrapment::Edge e;
    e.Heel = Heel();
    e.Tip = Tip();
    e.Axis = BladeAxis();
    e.Length = BladeLength();
    return e;
  };
  impales_.Owner.MayEntrap = [this](VeduvezPart& p) { return ContactTest(p); };
  impales_.Owner.Settle = [this](VeduvezBladeEntrapment::Entrapment& e, I kind, float work, Vec2 point, Vec2 dir) {
    Settle(e, kind, work, point, dir);
  };
  impales_.Owner.DepthDose = [this](float travel, const VeduvezBladeEntrapment::Edge&) { return DepthWork(travel); };
  impales_.Owner.Released = [this](const VeduvezBladeEntrapment::Entrapment& e) {
    if (Released) Released(e.Point);
  };
  impales_.CreateSlots(*piece->OwnerPtr(), MaxImpales);
}

void VeduvezKnife::RefreshMirroring() {
  // Asked every step: only the frame's flips, not the whole frame.
  VeduvezBody* b = owner_.Get();
  const auto flips = b ? VeduvezBladeFrame::FlipsOf(*b) : std::nullopt;
  if (!flips || (flips->X == mirroredX_ && flips->Y == mirroredY_)) return;
  WithdrawAll();
  mirroredX_ = flips->X;
  mirroredY_ = flips->Y;
  VeduvezBladeFrame::PlaceMirrored(handle_.Get(), handleOffset_, mirroredX_, mirroredY_);
  VeduvezBladeFrame::PlaceMirrored(blade_.Get(), bladeOffset_, mirroredX_, mirroredY_);
  VeduvezBladeFrame::PlaceMirrored(sensor_.Get(), sensorOffset_, mirroredX_, mirroredY_);
  VeduvezWeaponService* s = Service();
  if (s && s->HolderOf(owner_.Get())) s->RefreshGrip(*owner_.Get());
}

void VeduvezKnife::WithdrawAll() {
  impales_.ReleaseAll();
  motionReady_ = false;
}

void VeduvezKnife::Withdraw(const VeduvezPart* piece) { impales_.Release(piece); }

bool VeduvezKnife::Tissue(const VeduvezPart& piece) const { return VeduvezBladeEntrapment::SoftTissue(piece); }

bool VeduvezKnife::ContactTest(const VeduvezPart& piece) const {
  VeduvezWeaponService* s = Service();
  VeduvezBody* own = owner_.Get();
  if (!s || s->ManagesMelee(own)) return false;
  return VeduvezBladeEntrapment::MayTouch(piece, own, Owner().Layer(), s->HolderOf(own), false, s->Rules());
}

bool VeduvezKnife::Impalable(const VeduvezPart& piece, bool& tissue) const {
  tissue = Tissue(piece);
  return ImpalableGiven(piece, tissue);
}

bool VeduvezKnife::ImpalableGiven(const VeduvezPart& piece, bool tissue) const {
  if (tissue) return true;
  VeduvezWeaponService* s = Service();
  const VeduvezBody* b = piece.Owner.Get();
  if (!b || !s || b->Primary() != &piece) return false;
  if (b->Crate() && !s->PropBroken(*b)) return true;
  S kind;
  return b->ItemDurability() && !s->PropBroken(*b) && s->PropSurface(*b, kind) &&
         (kind == S::Wood || kind == S::Fabric || kind == S::Generic);
}

bool VeduvezKnife::TimerRuns(const VeduvezPart* piece) const { return impales_.TimerRuns(piece, engine::Time::time()); }
void VeduvezKnife::Touch(const VeduvezPart* piece) {
  impales_.SetTimer(piece, engine::Time::time() + StrikeSpacing);
}

bool VeduvezKnife::MayBite(const VeduvezPart& piece, bool& tissue) const {
  return Ready() && MayBiteOnceReady(piece, tissue);
}

bool VeduvezKnife::MayBiteOnceReady(const VeduvezPart& piece, bool& tissue) const {
  VeduvezBody* own = owner_.Get();
  VeduvezPart* primary = own ? own->Primary() : nullptr;
  if (!blade_.Get() || impales_.Count() >= MaxImpales || !primary || primary->BattleMeleePassThrough())
    return false;
  // The costlier contact test last: most pieces a probe hears of (the ground) are not impalable.
  if (!Impalable(piece, tissue)) return false;
  const engine::RigidBody* rb = piece.RigidBody.Get();
  return rb && rb->Simulated() && rb->IsDynamic() && !impales_.StuckIn(&piece) && ContactTest(piece);
}

bool VeduvezKnife::Bite(VeduvezPart& piece, Vec2 point, Vec2 knifeMotion, Vec2 pieceMotion) {
  bool tissue = false;
  return MayBite(piece, tissue) && BiteAfterMayBite(piece, point, knifeMotion, pieceMotion, tissue);
}

bool VeduvezKnife::BiteAfterMayBite(VeduvezPart& piece, Vec2 point, Vec2 knifeMotion, Vec2 pieceMotion, bool tissue) {
  VeduvezBody* own = owner_.Get();
  VeduvezPart* primary = own ? own->Primary() : nullptr;
  if (!VeduvezInjuryMath::Finite(point) || !VeduvezInjuryMath::Finite(knifeMotion) ||
      !VeduvezInjuryMath::Finite(pieceMotion) || !impales_.Overlaps(piece, sensor_.Get()))
    return false;
  const Vec2 tip = Tip(), axis = BladeAxis();
  Vec2 entry = piece.ClosestPoint(tip);
  if ((entry - tip).Length() > ContactReach) return false;
  if ((entry - tip).SqrLength() < 1e-6f)
    entry = tip - axis * std::min(BladeLength(), VeduvezProjectile::PartChord(&piece, tip, -axis));
  const float a = Vec2::Dot(knifeMotion - pieceMotion, axis);
  if (!std::isfinite(a) || a < EngageSpeed || TimerRuns(&piece) || PlateStop(piece, entry, axis, a)) return false;
  VeduvezBladeEntrapment::Edge edge{Heel(), tip, axis, BladeLength()};
  const float limit = tissue ? std::min(edge.Length, std::max(VeduvezProjectile::PartChord(&piece, entry, axis), 0.02f))
                             : edge.Length;
  if (!impales_.Entrap(primary->RigidBody.Get(), blade_.Get(), piece, entry, edge, limit, tissue ? 2.8f : 6.6f,
                       BiteImpulse * (tissue ? 2.8f : 1.0f), tissue, tissue ? TissueWorkCeiling : ImpaleWorkCap,
                       tissue ? TissueCutCeiling : LateralBudget))
    return false;
  Touch(&piece);
  VeduvezBladeEntrapment::Entrapment& e = impales_.Newest();
  const float work = tissue ? std::min(EntryWork(a) + DepthWork(e.Travel), TissueWorkCeiling) : PropThrustWork(a);
  Settle(e, I::Stab, work, entry, axis);
  if (Impaled) Impaled(entry);
  return true;
}

bool VeduvezKnife::PlateStop(VeduvezPart& piece, Vec2 point, Vec2 direction, float speed) {
  VeduvezWeaponService* s = Service();
  if (!s) return false;
  VeduvezHit plateHit;
  Vec2 surface = point;
  VeduvezProtectionPlate* plate = piece.Protection.Get();
  bool stops = plate && s->Neighbours.Covers && s->Neighbours.Covers(*plate, point, direction);
  VeduvezBody* b = piece.Owner.Get();
  if (!plate && b && b->ProtectiveGear() && s->Neighbours.GearTrace &&
      s->Neighbours.GearTrace(*b, point - direction * 0.7f, direction, 0.85f, nullptr, plateHit) &&
      plateHit.Protection.Get()) {
    plate = plateHit.Protection.Get();
    surface = plateHit.Point;
    stops = true;
  }
  if (!stops) return false;
  Touch(&piece);
  if (s->Neighbours.Scar) s->Neighbours.Scar(*plate, surface, std::clamp(1.9f * speed, 1.8f, 18.5f), 4.5f);
  Feedback(&piece, surface, true);
  return true;
}

VeduvezInjuryOutcome VeduvezKnife::Injure(VeduvezPart& piece, I kind, float amount, Vec2 point, Vec2 direction,
                                          float depth) {
  VeduvezBody* b = piece.Owner.Get();
  VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
  VeduvezWeaponService* s = Service();
  if (!v || !s) return {};
  VeduvezInjurySpec spec(kind, amount, point, direction, 1);
  spec.Faction = s->FactionOf(owner_.Get());
  spec.Edged = true;
  spec.EdgeSpan = BladeBreadth();
  spec.EdgeDepth = std::max(depth, 0.0f);
  spec.EdgeLocalPoint = piece.OwnerPtr()->InverseTransformPoint(point);
  return v->Injure(piece.CharacterPartIndex, spec);
}

void VeduvezKnife::Settle(VeduvezBladeEntrapment::Entrapment& e, I kind, float work, Vec2 point, Vec2 direction) {
  if (kind == I::Stab) {
    e.Deposited += work;
    DepositedWork += work;
  } else {
    e.Cut += work;
    LateralDeposited += work;
  }
  VeduvezPart* piece = e.Part.Get();
  VeduvezWeaponService* s = Service();
  if (!piece || !s) return;
  VeduvezBody* b = piece->Owner.Get();
  if (e.Tissue) {
    if (!Injure(*piece, kind, work, point, direction, e.Travel).Changed) return;
  } else if (b && b->ItemDurability() && !s->PropBroken(*b)) {
    VeduvezWeaponService::NotifyReceiver(piece->Collider.Get(), point, direction, 0.72f * work);
  } else if (b && b->Crate() && !s->PropBroken(*b)) {
    VeduvezWeaponService::NotifyReceiver(piece->Collider.Get(), point, direction, 0.72f * work);
  } else {
    return;
  }
  Feedback(piece, point, false);
  if (engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*owner_.Get()); rb && rb->Simulated())
    rb->AddForceAtPosition(-direction * std::min(0.012f * work, 0.12f), point, engine::ForceMode::Impulse);
  if (VeduvezVonnelPerson* person = b ? b->Person() : nullptr) person->ApplyStagger(std::min(0.04f * work, 0.4f));
}

void VeduvezKnife::Slash(VeduvezPart& piece, Vec2 point, Vec2 rel) {
  const float speed = rel.Length();
  if (TimerRuns(&piece) || speed < EdgeSpeed) return;
  const Vec2 dir = rel / speed;
  if (PlateStop(piece, point, dir, speed)) return;
  Touch(&piece);
  const float dose = SlashDose(speed);
  VeduvezWeaponService* s = Service();
  VeduvezBody* b = piece.Owner.Get();
  if (!Tissue(piece)) {
    if (b && b->Crate() && b->Primary() == &piece && s && !s->PropBroken(*b)) {
      VeduvezWeaponService::NotifyReceiver(piece.Collider.Get(), point, dir, 0.72f * dose);
      Feedback(&piece, point, false);
    } else {
      DamageProp(piece, point, dir, dose);
      Feedback(&piece, point, true);
    }
    return;
  }
  if (Injure(piece, I::Cut, dose, point, dir, 0).Changed) {
    LateralDeposited += dose;
    if (VeduvezVonnelPerson* person = b ? b->Person() : nullptr) person->ApplyStagger(std::min(0.018f * dose, 0.32f));
    Feedback(&piece, point, false);
  }
}

void VeduvezKnife::DamageProp(VeduvezPart& piece, Vec2 point, Vec2 direction, float dose) {
  VeduvezWeaponService* s = Service();
  VeduvezBody* b = piece.Owner.Get();
  if (!s || !b || !b->ItemDurability() || s->PropBroken(*b)) return;
  S kind = S::Generic;
  s->PropSurface(*b, kind);
  const float factor = kind == S::Metal ? 0.08f : kind == S::Stone ? 0.15f : 0.72f;
  VeduvezWeaponService::NotifyReceiver(piece.Collider.Get(), point, direction, dose * factor);
}

void VeduvezKnife::Feedback(VeduvezPart* piece, Vec2 point, bool hard) {
  VeduvezWeaponService* s = Service();
  const double now = engine::Time::time();
  if (!s || now < nextFeedback_) return;
  nextFeedback_ = now + 0.085;
  VeduvezBody* b = piece ? piece->Owner.Get() : nullptr;
  bool wood = false;
  S kind;
  if (b && b->ItemDurability() && s->PropSurface(*b, kind)) {
    fx::ShowProjectileImpact(*s, point, BladeAxis(), kind, false);
    hard = kind == S::Stone || kind == S::Metal;
    wood = kind == S::Wood;
  } else {
    wood = b && b->Crate();
    if (hard || wood) fx::ShowProjectileImpact(*s, point, BladeAxis(), wood ? S::Wood : S::Metal, false);
  }
  fx::PlayBladeContact(*s, point, hard, wood);
}

void VeduvezKnife::Sweep(float dt) {
  VeduvezWeaponService* s = Service();
  VeduvezBody* holder = s ? s->HolderOf(owner_.Get()) : nullptr;
  if (holder != lastHolder_.Get()) {
    motionReady_ = false;
    lastHolder_ = holder;
  }
  sweepSkip_.clear();
  if (holder)
    for (const auto& ref : *holder->Parts())
      if (VeduvezPart* p = ref.Get()) {
        sweepSkip_.insert(p->InstanceId());
        if (VeduvezProtectionPlate* plate = p->Protection.Get(); plate && s->Neighbours.PlateQueryId)
          sweepSkip_.insert(s->Neighbours.PlateQueryId(*plate));
      }
  for (const auto& e : impales_.List())
    if (VeduvezPart* p = e.Part.Get()) sweepSkip_.insert(p->InstanceId());
  auto frame = Frame();
  if (!frame) return;
  engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*owner_.Get());
  const Vec2 axis = AxisOf(*frame), outward = OutwardOf(*frame);
  auto pointAt = [&](int i) { return frame->PixelPoint(i == 0 ? TipPixel : EdgePixel(i - 1)); };
  // BladeLength() reads the frame again: until a hit is handled nothing has moved, and this frame's
  // length is its answer. After one it is asked afresh.
  bool handled = false;
  std::optional<float> length;
  auto bladeLength = [&] {
    if (handled) return BladeLength();
    if (!length) length = (frame->PixelPoint(TipPixel) - frame->PixelPoint(HeelPixel)).Length();
    return *length;
  };
  auto swept = [&](Vec2 old, Vec2 now) {
    const float d = (now - old).Length();
    return !(d < 0.012f || d > std::max(1.6f * bladeLength(), 2.2f * dt * rb->GetPointVelocity(now).Length() + 0.3f));
  };
  // Mostly a loose blade in the air: when nothing the rays could meet lies about the moves still to be
  // swept, none is cast (the tracers still are). Until a sweep hits nothing changes, so the moves and
  // which of them are swept stay as planned and the answer holds; after a hit each is judged afresh.
  bool planned = false, kept = false, raysMayMeet = true;
  std::array<bool, 6> sweptAt{};
  for (int i = 0; i < 6; ++i) {
    const Vec2 now = pointAt(i);
    const Vec2 old = previousProbes_[static_cast<size_t>(i)];
    previousProbes_[static_cast<size_t>(i)] = now;
    if (!motionReady_ || !s) continue;
    const float d = (now - old).Length();
    if (!(kept ? sweptAt[static_cast<size_t>(i)] : swept(old, now))) continue;
    if (!planned) {
      planned = kept = true;
      Vec2 lo(std::min(old.x, now.x), std::min(old.y, now.y)), hi(std::max(old.x, now.x), std::max(old.y, now.y));
      for (int j = i + 1; j < 6; ++j) {
        const Vec2 a = previousProbes_[static_cast<size_t>(j)], b = pointAt(j);
        sweptAt[static_cast<size_t>(j)] = swept(a, b);
        if (!sweptAt[static_cast<size_t>(j)]) continue;
        lo = Vec2(std::min({lo.x, a.x, b.x}), std::min({lo.y, a.y, b.y}));
        hi = Vec2(std::max({hi.x, a.x, b.x}), std::max({hi.y, a.y, b.y}));
      }
      raysMayMeet = s->SegmentsMayMeet(lo, hi, owner_.Get(), &sweepSkip_, holder, {});
    }
    VeduvezHit hit;
    const bool met = s->QuerySegment(owner_.Get(), old, now - old, d, &sweepSkip_, hit, nullptr, holder, {}, raysMayMeet);
    if (!met) continue;
    kept = false;
    raysMayMeet = true;
    handled = true;
    VeduvezPart* piece = VeduvezWeaponService::PieceOf(hit.Collider.Get());
    if (!piece || !ContactTest(*piece) || TimerRuns(piece)) continue;
    const Vec2 motion = (now - old) / dt;
    const Vec2 rel = motion - piece->RigidBody.Get()->GetPointVelocity(hit.Point);
    if (i == 0 ? Vec2::Dot(rel, axis) < EngageSpeed : Vec2::Dot(rel, outward) < EdgeSpeed) continue;
    if (VeduvezProtectionPlate* plate = hit.Protection.Get()) {
      Touch(piece);
      if (s->Neighbours.Scar) s->Neighbours.Scar(*plate, hit.Point, std::min(1.9f * rel.Length(), 18.5f), 4.5f);
      Feedback(piece, hit.Point, true);
      continue;
    }
    if (i == 0) {
      if (Bite(*piece, hit.Point, motion, piece->RigidBody.Get()->GetPointVelocity(hit.Point)) || TimerRuns(piece))
        continue;
      if (Tissue(*piece)) {
        const Vec2 dir = rel.Length() > 1e-5f ? rel.Normalized() : Vec2();
        if (PlateStop(*piece, hit.Point, dir, rel.Length())) continue;
        Touch(piece);
        const float travel = std::min({BladeLength(), VeduvezProjectile::PartChord(piece, hit.Point, dir),
                                       std::max(Vec2::Dot(dir, now - hit.Point), 0.0f)});
        const float work = std::min(EntryWork(Vec2::Dot(rel, axis)) + DepthWork(travel), TissueWorkCeiling);
        if (Injure(*piece, I::Stab, work, hit.Point, dir, travel).Changed) {
          DepositedWork += work;
          Feedback(piece, hit.Point, false);
        }
      } else {
        Slash(*piece, hit.Point, rel);
      }
    } else if (!TimerRuns(piece)) {
      Slash(*piece, hit.Point, rel);
    }
  }
  motionReady_ = true;
}

bool VeduvezKnife::MayReach(const VeduvezPart& piece, const VeduvezBladeFrame& frame) {
  Vec2 lo = frame.PixelPoint(TipPixel), hi = lo;
  for (int s = 0; s < 5; ++s) {
    const Vec2 p = frame.PixelPoint(EdgePixel(s));
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // A little more than the reach, for the rounding of the box against the exact closest point.
  const float reach = ContactReach + 0.01f;
  const VeduvezBounds box = piece.WorldBounds();
  const engine::Vec3 bmin = box.Min(), bmax = box.Max();
  // Written as a rejection, so a box with NaNs in it is never turned away.
  return !(bmin.x > hi.x + reach || bmax.x < lo.x - reach || bmin.y > hi.y + reach || bmax.y < lo.y - reach);
}

bool VeduvezKnife::MayApproach(Vec2 knifeMotion, Vec2 pieceMotion, Vec2 pieceMotionOneOver, Vec2 direction,
                               float least) {
  return ApproachWithin(knifeMotion, pieceMotion, pieceMotionOneOver, direction, direction.Length(), least);
}

const VeduvezKnife::ProbePoints& VeduvezKnife::PointsOf(const VeduvezBladeFrame& frame) {
  if (pointsFrame_ && SameBits(*pointsFrame_, frame)) return points_;
  const FramePoints at(frame);
  points_.Tip = at(TipPixel);
  points_.Axis = AxisAt(at);
  points_.Outward = OutwardAt(at);
  for (int s = 0; s < 5; ++s) points_.Edges[static_cast<size_t>(s)] = at(EdgePixel(s));
  pointsFrame_ = frame;
  return points_;
}

void VeduvezKnife::Probe(engine::Collider* collider) {
  if (!collider || collider->IsTrigger()) {
    engine::ContactReport::Quiet(this);
    return;
  }
  VeduvezPart* piece = VeduvezWeaponService::PieceOf(collider);
  // A piece of many shapes, or one both the blade and the sensor meet, is heard several times a step.
  // A probe reads only the knife, the piece, the war and the clock, never the collider past its piece;
  // one that changed nothing changes nothing again while the report's run lasts, since no callback in
  // it has changed anything another reads.
  const uint64_t run = engine::ContactReport::RunHeardBy(this);
  const uint32_t id = piece ? piece->InstanceId() : 0;
  if (run != probedRun_) {
    probedRun_ = run;
    probedCount_ = 0;
  } else if (run) {
    for (size_t i = 0; i < probedCount_; ++i)
      if (probed_[i] == id) {
        engine::ContactReport::Quiet(this);
        return;
      }
  }
  if (ProbePiece(piece, run)) return;
  engine::ContactReport::Quiet(this);
  if (run && probedCount_ < probed_.size()) probed_[probedCount_++] = id;
}

bool VeduvezKnife::ProbePiece(VeduvezPart* piece, uint64_t run) {
  // The knife's own answers hold for the rest of the run, as a probe's do (see Probe); a probe outside
  // the report keeps them for itself alone.
  if (!run || run != own_.Run) {
    own_ = OwnReads{};
    own_.Run = run;
  }
  if (!own_.Ready) own_.Ready = Ready();
  if (!*own_.Ready) return false;
  // The contact test's own first answer: a knife the battle wields is never probed.
  VeduvezWeaponService* service = Service();
  if (!piece || !service) return false;
  if (!own_.Managed) own_.Managed = service->ManagesMelee(owner_.Get());
  if (*own_.Managed || TimerRuns(piece) || impales_.StuckIn(piece)) return false;
  engine::RigidBody* other = piece->RigidBody.Get();
  if (!other || !other->Simulated()) return false;  // the contact test turns these away too
  // The contact test past its first answer, which the checks above gave already; asked once.
  std::optional<bool> touches;
  auto contactTest = [&] {
    if (!touches) {
      VeduvezBody* weapon = owner_.Get();
      touches = VeduvezBladeEntrapment::MayTouch(*piece, weapon, Owner().Layer(), service->HolderOf(weapon), false,
                                                 service->Rules());
    }
    return *touches;
  };
  // The exact closest points are costly (a ground piece has many shapes): each is found only where
  // its answer can still matter, a bite that may start, or a thrust or a slash whose probe point
  // moves fast enough against some point of the piece within its reach, and none for a piece whose
  // box lies beyond the reach of the tip and every edge point. The contact test waits for these too.
  const bool tissue = Tissue(*piece);
  // MayBiteOnceReady, with what the probe has found already: ready, free of the battle, not stuck in
  // the piece, and the piece's rigid body simulated.
  bool mayBite = false;
  {
    VeduvezBody* weapon = owner_.Get();
    VeduvezPart* primary = weapon ? weapon->Primary() : nullptr;
    if (blade_.Get() && impales_.Count() < MaxImpales && primary && !primary->BattleMeleePassThrough() &&
        ImpalableGiven(*piece, tissue) && other->IsDynamic())
      mayBite = contactTest();
  }
  // A piece the contact test has turned away already ends the probe whatever the motions: the blade's
  // points and the motions, which only read, wait for its answer.
  if (touches && !*touches) return false;
  engine::RigidBody* own = VeduvezPart::RigidBodyOf(*owner_.Get());
  // One frame for every probe point (the blade does not move while it is probed).
  if (!own_.Framed) {
    const auto frame = Frame();
    own_.Points = frame ? &PointsOf(*frame) : nullptr;
    own_.Framed = true;
  }
  const ProbePoints* points = own_.Points;
  const Vec2 tip = points ? points->Tip : Vec2(), axis = points ? points->Axis : Vec2();
  // Contacts and overlaps are heard after the step, when the solver has already stopped the blade
  // (against this piece, or against another one it met first in the same step): a thrust bites by
  // the motion both bodies had as the step began.
  // Both bodies' motions are read once for the probe's dozen points (nothing below sets them).
  const engine::BodyMotion knifeMotion = own ? own->MotionBeforeStep() : engine::BodyMotion{};
  const engine::BodyMotion pieceMotion = other->MotionBeforeStep();
  auto knifeAt = [&](Vec2 p) { return knifeMotion.Velocity(p); };
  auto pieceAt = [&](Vec2 p) { return pieceMotion.Velocity(p); };
  auto approachable = [&](Vec2 p, Vec2 direction, float directionLength, float least) {
    return ApproachWithin(knifeAt(p), pieceAt(p), pieceAt(p + Vec2(1, 0)), direction, directionLength, least);
  };
  const bool mayThrust = !tissue && approachable(tip, axis, axis.Length(), EngageSpeed);
  std::array<Vec2, 5> edges{};
  std::array<bool, 5> maySlash{};
  Vec2 outward;
  bool any = mayBite || mayThrust;
  if (points) {
    outward = points->Outward;
    const float outwardLength = outward.Length();
    for (int s = 0; s < 5; ++s) {
      edges[static_cast<size_t>(s)] = points->Edges[static_cast<size_t>(s)];
      maySlash[static_cast<size_t>(s)] = approachable(edges[static_cast<size_t>(s)], outward, outwardLength, EdgeSpeed);
      any = any || maySlash[static_cast<size_t>(s)];
    }
  }
  // A bite that may start has passed the contact test already (it is asked last), and nothing the
  // probe asks since changes its answers.
  if (!any || (!mayBite && !contactTest()) || (points && !ReachMeets(*piece, tip, edges))) return false;
  std::optional<Vec2> point;
  // Whether the probe went as far as a step that may change something.
  bool acted = false;
  if (mayBite) {
    point = piece->ClosestPoint(tip);
    // The bite takes the same closest point to the tip and turns it away beyond the reach, after tests
    // that change nothing: most probes end there, so they are spared those tests.
    if ((*point - tip).Length() <= ContactReach) {
      acted = true;
      if (BiteAfterMayBite(*piece, *point, knifeAt(*point), pieceAt(*point), tissue)) return true;
    }
  }
  if (TimerRuns(piece)) return acted;
  // The thrust's closest point (unless the bite found it) and the slash points' come from one pass over
  // the piece's shapes, each the answer a single ask gets: only a thrust or a slash that lands (and
  // ends the probe) changes anything, and none of it moves a shape.
  std::array<Vec2, 6> asked{}, nearest{};
  size_t asks = 0;
  const bool thrustAsks = mayThrust && !point;
  if (thrustAsks) asked[asks++] = tip;
  const size_t firstEdge = asks;
  for (size_t s = 0; s < edges.size(); ++s)
    if (maySlash[s]) asked[asks++] = edges[s];
  if (asks) piece->ClosestPoints({asked.data(), asks}, {nearest.data(), asks});
  if (mayThrust) {
    if (thrustAsks) point = nearest[0];
    const Vec2 approach = knifeAt(tip) - pieceAt(*point);
    if ((*point - tip).Length() <= ContactReach && Vec2::Dot(approach, axis) >= EngageSpeed) {
      const float a = approach.Length();
      acted = true;
      if (PlateStop(*piece, *point, axis, a)) return true;
      VeduvezBody* b = piece->Owner.Get();
      if (b && !b->Crate()) {
        Touch(piece);
        DamageProp(*piece, *point, axis, std::clamp(1.45f * a, 3.4f, 12.4f));
        Feedback(piece, *point, true);
        return true;
      }
    }
  }
  if (!points) return acted;
  for (size_t i = firstEdge; i < asks; ++i) {
    const Vec2 edge = asked[i], q = nearest[i];
    const Vec2 rel = knifeAt(edge) - pieceAt(q);
    if ((q - edge).Length() <= ContactReach && Vec2::Dot(rel, outward) >= EdgeSpeed) {
      Slash(*piece, q, rel);
      return true;
    }
  }
  return acted;
}

void VeduvezKnife::OnCollisionEnter(const engine::Collision& c) {
  if (c.collider == blade_.Get()) Probe(c.otherCollider);
  else engine::ContactReport::Quiet(this);
}
void VeduvezKnife::OnCollisionStay(const engine::Collision& c) {
  if (c.collider == blade_.Get()) Probe(c.otherCollider);
  else engine::ContactReport::Quiet(this);
}

void VeduvezKnife::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
  if (VeduvezPart* piece = VeduvezWeaponService::PieceOf(other.Get())) impales_.SensorExit(*piece, sensor_.Get(), Ready(), true);
}

void VeduvezKnife::FixedUpdate() {
  if (!Ready()) {
    WithdrawAll();
    return;
  }
  RefreshMirroring();
  VeduvezWeaponService* s = Service();
  if (s && s->ManagesMelee(owner_.Get())) {
    WithdrawAll();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  impales_.Update(dt, VeduvezPart::RigidBodyOf(*owner_.Get()), sensor_.Get(), true, true);
  Sweep(dt);
  impales_.DropExpiredTimers(engine::Time::time());
}

void VeduvezKnife::OnDisable() {
  WithdrawAll();
  impales_.ClearTimers();
  impales_.ForgetLeases();
  lastHolder_.Reset();
}
