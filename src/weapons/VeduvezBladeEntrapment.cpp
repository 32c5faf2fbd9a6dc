/*
 * Keeps a blade stuck in the pieces it has run into, tying it to each with a slider joint along
 * the blade and a friction joint that resists the slide. CreateSlots must first build the pool of
 * joint pairs; Entrap takes one, and ReleaseAt undoes the joints and the ignored collisions and
 * hands the pair back. In between, Update follows the entry point, turning deeper travel into stab
 * work and sideways motion into cut work, both limited by budgets set at entry. Damage goes out
 * through the Owner callbacks, which may withdraw entrapments themselves, so entries are looked up
 * again after them.
 */
#include "weapons/VeduvezBladeEntrapment.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FrictionJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SliderJoint.h"

using engine::Vec2;

namespace {
constexpr float kDeg = 180.0f / 3.14159265358979f;

// Update drops an entrapment as soon as this fails, since joints and distance queries need a
// simulated body and an enabled collider.
bool PieceUsable(const VeduvezPart* p) {
  if (!p || p->IsDestroying() || !p->OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::RigidBody* rb = p->RigidBody.Get();
  const engine::Collider* c = p->Collider.Get();
  return rb && rb->Simulated() && c && c->Enabled();
}
}  // namespace

// The index is checked against PartCount before it is used, so a piece without a valid character
// index is simply not tissue.
bool VeduvezBladeEntrapment::SoftTissue(const VeduvezPart& piece) {
  const VeduvezBody* b = piece.Owner.Get();
  VeduvezCharacterVitals* v = b ? b->Vitals() : nullptr;
  if (!v || !v->Enabled() || !v->OwnerPtr()->ActiveInHierarchy()) return false;
  const int i = piece.CharacterPartIndex;
  return i >= 0 && i < v->PartCount() && !v->IsVanished(i) && !v->State(i).Equipment();
}

// A null holder excludes nobody. With dynamicOnly, a piece whose body is simulated but not dynamic
// is refused as well.
bool VeduvezBladeEntrapment::MayTouch(const VeduvezPart& piece, const VeduvezBody* weapon, int weaponLayer,
                                      const VeduvezBody* holder, bool dynamicOnly, const VeduvezBattleRules& rules) {
  const VeduvezBody* victim = piece.Owner.Get();
  if (!victim || victim == weapon || !piece.OwnerPtr()->ActiveInHierarchy()) return false;
  const engine::Collider* c = piece.Collider.Get();
  const engine::RigidBody* rb = piece.RigidBody.Get();
  if (!c || !c->Enabled() || !rb || !rb->Simulated() || (dynamicOnly && !rb->IsDynamic())) return false;
  if (engine::Physics::GetIgnoreLayerCollision(weaponLayer, piece.OwnerPtr()->Layer())) return false;
  if (rules.IgnoreContact(weapon, victim)) return false;
  return !holder || victim != holder;
}

// Runs once: with slots present, a later call changes nothing, even for another count. The joints
// start disabled and are reused rather than added and destroyed with every entrapment.
void VeduvezBladeEntrapment::CreateSlots(engine::SceneObject& blade, int count) {
  if (!slots_.empty()) return;
  for (int i = 0; i < count; ++i) {
    JointSlot slot;
    auto* slider = blade.AddComponent<engine::SliderJoint>();
    slider->SetEnabled(false);
    auto* grip = blade.AddComponent<engine::FrictionJoint>();
    grip->SetEnabled(false);
    slot.Slider = slider;
    slot.Grip = grip;
    slots_.push_back(slot);
  }
}

bool VeduvezBladeEntrapment::StuckIn(const VeduvezPart* piece) const {
  if (!piece) return false;
  return std::any_of(list_.begin(), list_.end(), [&](const Entrapment& e) { return e.Part.Get() == piece; });
}

// Two limits apply: the configured maximum may be lower than the number of joint pairs. A true
// result also guarantees that the slot search in Entrap finds an index.
bool VeduvezBladeEntrapment::HasFreeSlot() const {
  return static_cast<int>(list_.size()) < Config.MaxEntrapments &&
         std::any_of(slots_.begin(), slots_.end(), [](const JointSlot& s) { return !s.Busy; });
}

// The end is exclusive: at now == Until the timer no longer runs, which matches the moment
// DropExpiredTimers removes it.
bool VeduvezBladeEntrapment::TimerRuns(const VeduvezPart* piece, double now) const {
  if (!piece) return false;
  auto it = timers_.find(piece->InstanceId());
  return it != timers_.end() && now < it->second.Until;
}

// Replaces a timer already running for the piece. The reference kept beside the time lets
// DropExpiredTimers notice pieces that are gone.
void VeduvezBladeEntrapment::SetTimer(const VeduvezPart* piece, double until) {
  if (piece) timers_[piece->InstanceId()] = Timer{engine::Ref<VeduvezPart>(const_cast<VeduvezPart*>(piece)), until};
}

void VeduvezBladeEntrapment::DropExpiredTimers(double now) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (!it->second.Part.Get() || it->second.Until <= now) it = timers_.erase(it);
    else ++it;
  }
}

// One shape within OverlapPad is enough, so a piece made of several shapes counts as left only
// when none of them is near. A missing or disabled sensor overlaps nothing, which makes Update let
// go.
bool VeduvezBladeEntrapment::Overlaps(const VeduvezPart& piece, const engine::Collider* sensor) const {
  if (!sensor || !sensor->Enabled()) return false;
  auto near = [&](const engine::Collider* c) {
    if (!c || !c->Enabled()) return false;
    const engine::ColliderDistance d = sensor->Distance(*c);
    return d.valid && d.distance <= Config.OverlapPad;
  };
  if (near(piece.Collider.Get())) return true;
  if (piece.Shapes)
    for (const auto& ref : *piece.Shapes)
      if (near(ref.Get())) return true;
  return false;
}

// Collisions are ignored by count, because several entrapments may share a victim collider. The
// first user records whether the pair was ignored already, and the last one to leave puts that
// state back. An entrapment takes a collider at most once, so its release lowers the count once.
void VeduvezBladeEntrapment::Lease(Entrapment& e, engine::Collider* blade, engine::Collider* victim) {
  if (!blade || !victim || !victim->Enabled()) return;
  for (const IgnorePair& p : e.Ignored)
    if (p.Victim.Get() == victim) return;
  const uint32_t key = victim->InstanceId();
  auto it = leases_.find(key);
  if (it == leases_.end()) {
    it = leases_.emplace(key, CollisionLease{0, engine::Physics::GetIgnoreCollision(*blade, *victim)}).first;
    leaseColliders_[key] = victim;
  }
  ++it->second.Users;
  engine::Physics::IgnoreCollision(*blade, *victim, true);
  e.Ignored.push_back({blade, victim});
}

// Every refusal comes before the first change, so false leaves the slots, leases and list as they
// were.
bool VeduvezBladeEntrapment::Entrap(engine::RigidBody* bladeBody, engine::Collider* bladeCollider, VeduvezPart& piece,
                                    Vec2 point, const Edge& edge, float travelLimit, float gripForce,
                                    float impulseFactor, bool tissue, float stabBudget, float cutBudget) {
  if (!HasFreeSlot() || !bladeBody) return false;
  engine::RigidBody* victim = piece.RigidBody.Get();
  if (!victim) return false;
  int slotIndex = -1;
  for (size_t i = 0; i < slots_.size() && slotIndex < 0; ++i)
    if (!slots_[i].Busy) slotIndex = static_cast<int>(i);
  JointSlot& slot = slots_[static_cast<size_t>(slotIndex)];
  engine::SliderJoint* slider = slot.Slider.Get();
  engine::FrictionJoint* grip = slot.Grip.Get();
  if (!slider || !grip) return false;
  // The same world point in both bodies' local frames, so the joints start with their anchors
  // together and do not jerk the bodies.
  const Vec2 own = bladeBody->GetPoint(point), other = victim->GetPoint(point);
  const float axisAngle = std::atan2(edge.Axis.y, edge.Axis.x) * kDeg;
  slider->SetAutoConfigureAngle(false);
  slider->SetAutoConfigureConnectedAnchor(false);
  // The slider wants its angle relative to the blade body, wrapped to half a turn: an axis at 170
  // on a blade rotated to -170 gives 340, hence -20.
  slider->SetAngle(engine::mathf::DeltaAngle(0, axisAngle - bladeBody->Rotation()));
  slider->SetAnchor(own);
  slider->SetConnectedAnchor(other);
  // The joint must not switch off contact between the two whole bodies; only the collider pairs
  // leased below are ignored.
  slider->SetEnableCollision(true);
  slider->SetConnectedBody(victim);
  slider->SetEnabled(true);
  grip->SetAutoConfigureConnectedAnchor(false);
  grip->SetAnchor(own);
  grip->SetConnectedAnchor(other);
  grip->SetMaxForce(gripForce);
  grip->SetEnableCollision(true);
  grip->SetConnectedBody(victim);
  grip->SetEnabled(true);
  slot.Busy = true;

  Entrapment e;
  e.Part = &piece;
  e.Tissue = tissue;
  e.Slot = slotIndex;
  e.AnchorLocal = other;
  e.Point = point;
  // Depth runs from the heel to the entry point, so it shrinks as the blade sinks in. With a
  // length of 0.8 and the point at 0.7, the travel is 0.1; at 0.5 it is 0.3.
  e.Deepest = Vec2::Dot(point - edge.Heel, edge.Axis);
  e.TravelLimit = travelLimit;
  // The travel present at entry is the starting mark, so CollectDepth charges only for what goes
  // beyond it.
  e.Travel = std::clamp(edge.Length - e.Deepest, 0.0f, e.TravelLimit);
  e.StabBudget = stabBudget;
  e.CutBudget = cutBudget;
  if (piece.Shapes && !piece.Shapes->empty()) {
    for (const auto& ref : *piece.Shapes) Lease(e, bladeCollider, ref.Get());
  } else {
    Lease(e, bladeCollider, piece.Collider.Get());
  }
  const float mw = bladeBody->Mass(), mv = victim->Mass();
  // The reduced mass keeps the pull in proportion to the lighter body: masses 1 and 3 give 0.75
  // before the factor. Blade and piece get opposite impulses that draw them together.
  const float m = mw * mv / std::max(mw + mv, 1e-4f) * impulseFactor;
  if (bladeBody->Simulated()) bladeBody->AddForceAtPosition(edge.Axis * m, point, engine::ForceMode::Impulse);
  victim->AddForceAtPosition(-edge.Axis * m, point, engine::ForceMode::Impulse);
  bladeBody->WakeUp();
  victim->WakeUp();
  list_.push_back(std::move(e));
  return true;
}

// The entry leaves the list before anything else happens, so the Released callback at the end sees
// a list without it and joints already free.
void VeduvezBladeEntrapment::ReleaseAt(size_t index) {
  Entrapment e = std::move(list_[index]);
  list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(index));
  if (e.Slot >= 0 && e.Slot < static_cast<int>(slots_.size())) {
    JointSlot& slot = slots_[static_cast<size_t>(e.Slot)];
    if (engine::SliderJoint* s = slot.Slider.Get()) {
      s->SetEnabled(false);
      s->SetConnectedBody(nullptr);
    }
    if (engine::FrictionJoint* g = slot.Grip.Get()) {
      g->SetEnabled(false);
      g->SetConnectedBody(nullptr);
    }
    slot.Busy = false;
  }
  for (const IgnorePair& p : e.Ignored) {
    engine::Collider* victim = p.Victim.Get();
    if (!victim) continue;
    auto it = leases_.find(victim->InstanceId());
    if (it == leases_.end()) continue;
    // With two entrapments on one collider, the first release only lowers the count to 1 and the
    // pair stays ignored; the second restores the recorded state.
    if (--it->second.Users > 0) continue;
    if (engine::Collider* blade = p.Blade.Get()) engine::Physics::IgnoreCollision(*blade, *victim, it->second.WasIgnored);
    leaseColliders_.erase(it->first);
    leases_.erase(it);
  }
  e.Ignored.clear();
  // Starts the pause before the same piece may be bitten again; a destroyed piece needs none.
  if (VeduvezPart* piece = e.Part.Get()) SetTimer(piece, engine::Time::time() + Config.RebiteSpacing);
  if (Owner.Released) Owner.Released(e);
}

void VeduvezBladeEntrapment::ReleaseAll() {
  while (!list_.empty()) ReleaseAt(list_.size() - 1);
}

bool VeduvezBladeEntrapment::Release(const VeduvezPart* piece) {
  for (size_t i = 0; i < list_.size(); ++i)
    if (list_[i].Part.Get() == piece) {
      ReleaseAt(i);
      return true;
    }
  return false;
}

// Only motion across the blade cuts. For an axis of (1, 0) and a relative velocity of (3, 4) the
// sideways speed is 4. The floor is a threshold and is not subtracted, and the cap limits a single
// long or fast step.
float VeduvezBladeEntrapment::CutDose(Vec2 axis, Vec2 vw, Vec2 vv, float dt) const {
  if (!VeduvezInjuryMath::Finite(axis) || !VeduvezInjuryMath::Finite(vw) || !VeduvezInjuryMath::Finite(vv) ||
      !std::isfinite(dt) || dt <= 0 || axis.Length() < 0.01f)
    return 0;
  const Vec2 a = axis.Normalized(), rel = vw - vv;
  const float sideways = (rel - a * Vec2::Dot(rel, a)).Length();
  if (sideways <= Config.CutSpeedFloor) return 0;
  return std::min(sideways * dt * Config.CutRate, Config.CutStepCap);
}

// Checks both index and piece, because after a removal the same index may belong to another
// entrapment.
bool VeduvezBladeEntrapment::Holds(size_t index, const VeduvezPart* piece) const {
  return index < list_.size() && list_[index].Part.Get() == piece;
}

// Returns false when the entry is no longer at this index after the damage callback; the caller
// must then leave it alone.
bool VeduvezBladeEntrapment::CollectDepth(size_t index, float depth, const Edge& edge) {
  Entrapment& e = list_[index];
  const VeduvezPart* piece = e.Part.Get();
  const float travel = std::clamp(edge.Length - depth, 0.0f, e.TravelLimit);
  const float limit = e.TravelLimit;
  const int slot = e.Slot;
  if (travel > e.Travel + Config.SlideStep) {
    // DepthDose is read as a running total, so the charge is the difference between the new and
    // the old travel. Drawing back and sinking in again to the old mark costs nothing.
    const float dose = Owner.DepthDose ? Owner.DepthDose(travel, edge) - Owner.DepthDose(e.Travel, edge) : 0;
    const float work = std::min(dose, e.StabBudget - e.Deposited);
    // The new mark is stored before Settle is called, and also when the budget is spent, so the
    // same depth is not charged again.
    e.Deepest = depth;
    e.Travel = travel;
    // The injury's callbacks may withdraw entrapments and shift the list: nothing of it is
    // touched through the old reference afterwards.
    if (work > 0 && Owner.Settle) Owner.Settle(e, VeduvezInjuryKind::Stab, work, e.Point, edge.Axis);
    if (!Holds(index, piece)) return false;
  }
  // The grip follows the present travel, not the deepest: halfway to the limit it is GripBase
  // times GripFloor plus 0.425, and it eases as the blade slides out.
  if (slot >= 0 && slot < static_cast<int>(slots_.size()))
    if (engine::FrictionJoint* g = slots_[static_cast<size_t>(slot)].Grip.Get())
      g->SetMaxForce(Config.GripBase * (Config.GripFloor + 0.85f * engine::mathf::Clamp01(travel / std::max(limit, 0.001f))));
  return true;
}

void VeduvezBladeEntrapment::Update(float dt, engine::RigidBody* bladeBody, engine::Collider* sensor, bool cutting,
                                    bool propAdvance) {
  if (!std::isfinite(dt) || dt <= 0) return;
  // Going from the back, a release at k does not move the entries still to be visited. Callbacks
  // may remove more than one, hence the bounds check that follows.
  for (size_t k = list_.size(); k-- > 0;) {
    if (k >= list_.size()) continue;
    VeduvezPart* piece = list_[k].Part.Get();
    const int slot = list_[k].Slot;
    engine::SliderJoint* slider =
        slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[static_cast<size_t>(slot)].Slider.Get() : nullptr;
    if (!PieceUsable(piece) || !slider || !slider->Enabled() || !(Owner.MayEntrap && Owner.MayEntrap(*piece))) {
      ReleaseAt(k);
      continue;
    }
    const Edge edge = Owner.ReadEdge ? Owner.ReadEdge() : Edge{};
    // Without a usable axis nothing can be measured, so the entrapment is kept unchanged for this
    // step.
    if (edge.Axis.Length() < 0.01f) continue;
    Entrapment& e = list_[k];
    // The anchor is fixed in the piece, so the point moves and turns with it and is measured
    // against the blade's present pose.
    e.Point = piece->RigidBody.Get()->GetRelativePoint(e.AnchorLocal);
    const float depth = Vec2::Dot(edge.Axis, e.Point - edge.Heel);
    const float side = std::fabs(Vec2::Cross(edge.Axis, e.Point - edge.Heel));
    // Past the tip by more than Reach the blade has come out; too far to the side, it has left the
    // blade's line.
    if (depth > edge.Length + Config.Reach || side > Config.SideSlack) {
      ReleaseAt(k);
      continue;
    }
    const float deepestBefore = e.Deepest;
    // After every settle the entry is looked up again by index: a callback may have withdrawn it.
    if (e.Tissue && !CollectDepth(k, depth, edge)) continue;
    // Tested after CollectDepth, so the last stretch of travel is still charged before the blade
    // is let go.
    if (depth < -Config.Reach || !Overlaps(*piece, sensor)) {
      ReleaseAt(k);
      continue;
    }
    Entrapment& still = list_[k];
    if (propAdvance && !still.Tissue) {
      const float advance = deepestBefore - depth;
      if (advance > Config.SlideStep) {
        // Only the advance that was paid for is taken off Deepest. An advance of 0.3 would be 7.2
        // and is capped at 6, which moves the mark by 0.25 and leaves 0.05 for a later step.
        const float work = std::min({advance * 24.0f, 6.0f, still.StabBudget - still.Deposited});
        if (work > 0) {
          still.Deepest -= work / 24.0f;
          if (Owner.Settle) Owner.Settle(still, VeduvezInjuryKind::Stab, work, still.Point, edge.Axis);
        }
      }
    }
    // Asked again because the Settle just above may have removed or moved the entry.
    if (!cutting || !Holds(k, piece)) continue;
    Entrapment& c = list_[k];
    // Velocities at the entry point include each body's rotation, so a blade that merely turns in
    // the wound cuts too.
    const Vec2 vw = bladeBody ? bladeBody->GetPointVelocity(c.Point) : Vec2();
    const Vec2 vv = piece->RigidBody.Get()->GetPointVelocity(c.Point);
    const float dose = CutDose(edge.Axis, vw, vv, dt);
    const float left = c.CutBudget - c.Cut;
    if (dose > 0 && left > 0) {
      const Vec2 rel = vw - vv;
      Vec2 dir = rel - edge.Axis * Vec2::Dot(rel, edge.Axis);
      // Sideways motion under 0.01 gives no reliable direction, so the blade's own axis stands in.
      dir = dir.SqrLength() > 1e-4f ? dir.Normalized() : edge.Axis;
      if (Owner.Settle) Owner.Settle(c, VeduvezInjuryKind::Cut, std::min(dose, left), c.Point, dir);
    }
  }
}

// Leaving with one shape does not end the entrapment while the sensor is still near another shape
// of the piece.
void VeduvezBladeEntrapment::SensorExit(VeduvezPart& piece, engine::Collider* sensor, bool ready, bool tissueOnly) {
  if (list_.empty() || Overlaps(piece, sensor)) return;
  for (size_t i = 0; i < list_.size(); ++i) {
    Entrapment& e = list_[i];
    if (e.Part.Get() != &piece) continue;
    if (ready && (!tissueOnly || e.Tissue) && PieceUsable(&piece) && Owner.MayEntrap && Owner.MayEntrap(piece)) {
      const Edge edge = Owner.ReadEdge ? Owner.ReadEdge() : Edge{};
      if (edge.Axis.Length() >= 0.01f && piece.RigidBody.Get()) {
        e.Point = piece.RigidBody.Get()->GetRelativePoint(e.AnchorLocal);
        const float depth = Vec2::Dot(edge.Axis, e.Point - edge.Heel);
        const float side = std::fabs(Vec2::Cross(edge.Axis, e.Point - edge.Heel));
        // The result can be ignored: Release below searches by piece and does nothing if a
        // callback has already withdrawn it.
        if (depth <= edge.Length + Config.Reach && side <= Config.SideSlack) CollectDepth(i, depth, edge);
      }
    }
    Release(&piece);
    return;
  }
}
