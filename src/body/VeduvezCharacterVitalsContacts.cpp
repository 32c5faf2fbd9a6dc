// The physics step of the vitals: contacts become blunt injuries, resting
// pressure becomes crushing, bent joints fracture and overloaded ones tear.
#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezBattleRules.h"
#include "body/VeduvezBodyServices.h"
#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCharacterVitalsLinked.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezInjuryFormulas.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"

using engine::Vec2;
namespace mf = engine::mathf;

namespace {
uint64_t ContactKey(int index, const engine::Collider* other) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(index)) << 32) | other->BodyIdentity();
}
}  // namespace

// The neighbours' answers every contact asks, defined here so the contact path has them inline.
const VeduvezBattleRules& VeduvezCharacterVitals::BattleRules() const {
  VeduvezBodyServices* world = world_.Get();
  return world ? world->BattleRules() : VeduvezBattleRules::Peace();
}

// The helpers below marked always_inline serve this file only: the contact path asks them for every
// report of a heap's resting contacts, and a call each cost about as much as the answer.
__attribute__((always_inline)) inline bool VeduvezCharacterVitals::AttackSuppressesCollisionDamage(
    const VeduvezBody* body) const {
  const VeduvezCharacterAttack* attack = body ? body->SpecialAttack() : nullptr;
  return attack && attack->SuppressesCollisionDamage();
}

VeduvezBody* VeduvezCharacterVitals::OwnerOf(engine::Collider* other) const {
  if (!other) return nullptr;
  VeduvezPart* part = other->ComponentAbove<VeduvezPart>();
  return part ? part->Owner.Get() : nullptr;
}

bool VeduvezCharacterVitals::IsOwnObject(engine::Collider* other) const { return IsOwnObject(other, Owner()); }

bool VeduvezCharacterVitals::IsOwnObject(engine::Collider* other, const VeduvezBody* body) const {
  if (!other || !body) return false;
  for (engine::SceneObject* o = other->OwnerPtr(); o; o = o->Parent())
    if (o == body->OwnerPtr()) return true;
  return false;
}

__attribute__((always_inline)) inline const VeduvezCharacterVitals::ContactPartner& VeduvezCharacterVitals::PartnerOf(
    engine::Collider& other, const VeduvezBody* owner) {
  // Both answers change only with the structure (a component added or destroyed, an object re-parented or
  // destroyed), as the collider's own kept lookups do; the owner is set once, with the slots cleared.
  const uint32_t id = other.InstanceId();
  const uint64_t structure = other.Owner().GetScene().StructureVersion();
  ContactPartner& slot = partners_[(id * 0x9e3779b1u) >> (32 - kPartnerBits)];
  if (slot.Collider != id || slot.Structure != structure) {
    slot.Collider = id;
    slot.Structure = structure;
    slot.Part.Reset(other.ComponentAbove<VeduvezPart>());
    slot.Own = IsOwnObject(&other, owner);
  }
  return slot;
}

bool VeduvezCharacterVitals::BattlePhysicsGrace() const { return BattlePhysicsGrace(Owner(), Now()); }

__attribute__((always_inline)) inline bool VeduvezCharacterVitals::BattlePhysicsGrace(const VeduvezBody* owner,
                                                                                    double now) const {
  if (now < battleSeparationGraceUntil_) return true;
  const VeduvezCombatant* c = owner ? owner->Combat() : nullptr;
  // The clock first: the grace is rare, and asking whether the fighter is assisted is not cheap.
  return c && now < c->CollisionGraceUntil() && c->Assisted();
}

bool VeduvezCharacterVitals::PhysicsDamageGrace() const { return PhysicsDamageGrace(Owner()); }

__attribute__((always_inline)) inline bool VeduvezCharacterVitals::PhysicsDamageGrace(
    const VeduvezBody* owner) const {
  const double now = Now();
  return BattlePhysicsGrace(owner, now) || now < restorationPhysicsGraceUntil_ || now < boardingPhysicsGraceUntil_ ||
         AttackSuppressesCollisionDamage(owner);
}

void VeduvezCharacterVitals::QueueContact(int index, engine::Collider* other, Vec2 point, float speed, float impulse,
                                          bool persistent) {
  if (index < 0 || index >= PartCount() || !other) return;
  if (index < kMaskedPieces ? ((vanishedMask_ >> index) & 1) != 0 : parts_[index].Vanished) return;
  // A resting contact only adds its impulse: one that cannot is dropped before the lookups.
  if (persistent && !std::isfinite(impulse)) return;
  // Every report of a heap's resting contacts passes here each step: the owner is looked up once, and the
  // other piece's answers are kept.
  const VeduvezBody* owner = Owner();
  const ContactPartner& partner = PartnerOf(*other, owner);
  if (partner.Own) return;
  const VeduvezPart* otherPart = partner.Part.Get();
  VeduvezBody* otherOwner = otherPart ? otherPart->Owner.Get() : nullptr;
  if (otherOwner && AttackSuppressesCollisionDamage(otherOwner)) return;
  if (BattleRules().IgnoreContact(otherOwner, owner) || PhysicsDamageGrace(owner)) return;
  if (persistent) {
    const size_t i = static_cast<size_t>(index);
    if (i >= crush_.size()) crush_.resize(i + 1);
    CrushPress& press = crush_[i];
    if (!press.Has) {
      press.Has = true;
      crushPressed_.push_back(index);
    }
    press.Impulse += impulse;
    return;
  }
  QueueNewContact(index, other, point, speed);
}

void VeduvezCharacterVitals::QueueNewContact(int index, engine::Collider* other, Vec2 point, float speed) {
  uint64_t key = ContactKey(index, other);
  auto it = pendingContacts_.find(key);
  if (it != pendingContacts_.end()) {
    if (it->second.Speed >= speed) return;
    it->second = {other, point, speed};
    return;
  }
  pendingContacts_[key] = {other, point, speed};
  pendingOrder_.push_back(key);
}

void VeduvezCharacterVitals::FlushContacts(double now, float dt) {
  bool graced = false;
  FlushContacts(now, dt, graced);
}

bool VeduvezCharacterVitals::FlushContacts(double now, float dt, bool& graced) {
  graced = PhysicsDamageGrace();
  if (graced) {
    ClearContactQueues();
    return true;
  }
  // Only an applied contact or a crushing blow calls out of the vitals; without one, nothing the
  // grace reads has moved.
  bool calledOut = false;
  // Apply in arrival order so a step's results do not depend on hashing. The queues are swapped into
  // kept scratch buffers, so a step allocates nothing once they have grown.
  if (!pendingOrder_.empty()) {
    flushOrder_.clear();
    flushOrder_.swap(pendingOrder_);
    flushContacts_.clear();
    flushContacts_.swap(pendingContacts_);
    for (uint64_t key : flushOrder_) {
      auto it = flushContacts_.find(key);
      if (it == flushContacts_.end()) continue;
      engine::Collider* other = it->second.Other.Get();
      if (!other) continue;  // destroyed since the step that queued it
      calledOut = true;
      ApplyCollision(static_cast<int>(key >> 32), other, it->second.Point, it->second.Speed, now);
    }
    flushOrder_.clear();
    flushContacts_.clear();
  }
  pendingOrder_.clear();

  // A person standing still rests its weight and its standing drive's push on its own feet: that
  // crushes nothing; only what presses beyond it does.
  if (!crushPressed_.empty()) {
    VeduvezPersonResponder* person = Person();
    const float own = person ? person->OwnStandingForce() : 0.0f;
    const float standing = std::isfinite(own) && own > 0 ? own * dt : 0.0f;
    const float gravity = WorldGravity();
    // The pieces' bodies as BodyOf gives them, the owner read once.
    const BodyList* bodies = owner_.Get() ? &BodiesNow() : nullptr;
    for (int p : crushPressed_) {
      if (p < 0 || p >= PartCount()) continue;
      const size_t i = static_cast<size_t>(p);
      const float pressed = std::max(0.0f, crush_[i].Impulse - standing);
      // Nothing pressed beyond the person's own standing is no dose, as the formula answers.
      float dose = 0;
      if (pressed > 0) {
        const engine::RigidBody* rb = bodies && i < bodies->size() ? (*bodies)[i].Get() : nullptr;
        dose = VeduvezInjuryFormulas::CrushingDose(pressed, rb ? rb->Mass() : 0.0f, rb ? rb->GravityScale() : 1.0f,
                                                   dt, gravity);
      }
      // No dose for a piece holding no energy: its entry would be made empty, stay under a blow's
      // energy and be dropped again below with nothing done (a standing person's feet, every step).
      if (dose == 0 && (i >= crushEnergy_.size() || !crushEnergyHas_[i])) continue;
      if (i >= crushEnergy_.size()) {
        crushEnergy_.resize(i + 1, 0.0f);
        crushEnergyHas_.resize(i + 1, 0);
        crushSettled_.resize(i + 1, 0);
      }
      if (!crushEnergyHas_[i]) {
        crushEnergyHas_[i] = 1;
        crushEnergy_[i] = 0.0f;
        ++crushEnergyCount_;
      }
      crushEnergy_[i] += dose;
      crushSettled_[i] = 1;  // pressed in this step
    }
  }
  ClearCrushImpulses();
  if (crushEnergyCount_ == 0) return !calledOut;

  // Pieces in index order; an injury that clears the queues ends the pass for the pieces after it.
  const float perEnergy = tuning_->CrushDosePerEnergy;
  for (size_t i = 0; i < crushEnergy_.size(); ++i) {
    if (!crushEnergyHas_[i]) continue;
    float energy = crushEnergy_[i];
    if (!crushSettled_[i]) {
      energy = std::max(0.0f, energy - 12 * dt);
      crushEnergy_[i] = energy;
    }
    if (!(perEnergy > 0) || energy < perEnergy) continue;
    int n = static_cast<int>(std::floor(energy / perEnergy));
    crushEnergy_[i] = energy - perEnergy * n;
    const int p = static_cast<int>(i);
    calledOut = true;
    Injure(p, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, static_cast<float>(n), PiecePosition(p), {0, 1}, 1));
  }
  // Energy paid or faded to nothing is dropped.
  for (size_t i = 0; i < crushEnergy_.size(); ++i) {
    crushSettled_[i] = 0;
    if (crushEnergyHas_[i] && crushEnergy_[i] <= 0) ClearCrushEnergy(i);
  }
  return !calledOut;
}

void VeduvezCharacterVitals::ClearCrushEnergy(size_t piece) {
  crushEnergyHas_[piece] = 0;
  crushEnergy_[piece] = 0.0f;
  --crushEnergyCount_;
}

void VeduvezCharacterVitals::ClearCrushImpulses() {
  for (int p : crushPressed_) crush_[static_cast<size_t>(p)] = {};
  crushPressed_.clear();
}

bool VeduvezCharacterVitals::ApplyCollision(int index, engine::Collider* other, Vec2 point, float speed, double now) {
  if (index < 0 || index >= PartCount() || parts_[index].Vanished || !other) return false;
  if (IsOwnObject(other) || !std::isfinite(speed) || !VeduvezInjuryMath::Finite(point) || !std::isfinite(now))
    return false;
  VeduvezBody* otherOwner = OwnerOf(other);
  if (BattleRules().IgnoreContact(otherOwner, Owner())) return false;
  if (otherOwner && AttackSuppressesCollisionDamage(otherOwner)) return false;
  if (PhysicsDamageGrace() || IsOwnWornGear(otherOwner)) return false;

  const VeduvezCharacterTuning& t = *tuning_;
  bool movesFreely = MovesFreely(other);
  float impact = VeduvezInjuryFormulas::CollisionImpact(speed, PieceMass(index), movesFreely ? OtherMass(other) : 0,
                                                         movesFreely, t.CollisionDeadZone);
  if (impact <= t.CollisionThreshold) return false;

  uint64_t key = ContactKey(index, other);
  auto cd = cooldowns_.find(key);
  if (cd != cooldowns_.end() && cd->second > now) return false;
  expiredKeys_.clear();
  for (auto& [k, until] : cooldowns_)
    if (until <= now) expiredKeys_.push_back(k);
  for (uint64_t k : expiredKeys_) cooldowns_.erase(k);
  cooldowns_[key] = now + t.CollisionCooldown;

  Vec2 toCentre = PiecePosition(index) - point;
  Vec2 normal = toCentre.SqrLength() <= 1e-6f ? Vec2{0, 1} : toCentre;
  float l = normal.Length();
  normal = l > 0.00001f ? normal / l : Vec2{};

  float amount = std::min(t.CollisionCap, impact * t.CollisionScale);
  VeduvezInjuryOutcome outcome =
      Injure(index, VeduvezInjurySpec(VeduvezInjuryKind::Blunt, amount, point, -normal, 1));
  AddTrauma(index, impact * t.TraumaPerImpact);
  if (!outcome.Changed) return false;
  float ratio = amount / t.CollisionCap;
  NotifyControllerStagger(0.12f + 0.53f * (ratio < 0 ? 0.0f : mf::Clamp01(ratio)));
  if (amount >= 25) ShowContactSoak(other, index, point, normal, amount);
  return true;
}

void VeduvezCharacterVitals::TickLinks(float dt) {
  std::vector<StepPiece>& pieces = stepPieces_;
  GatherStepPieces(pieces);
  TickLinks(dt, pieces);
  pieces.clear();
}

void VeduvezCharacterVitals::TickLinks(float dt, const std::vector<StepPiece>& pieces, int knownGrace) {
  // The reaction forces read below are those of the last physics step, and a hard pull takes a few
  // steps to pass through the joint chain: a drag let go of shields the group it pulled for those steps.
  // The yank of a hard throw outlasts any fixed count of steps, so after the release the group stays
  // spared until its joints are back under the tear threshold (at least DragAftermathSteps, at most
  // DragAftermathLimit steps); from then on impacts tear it as usual.
  // Each link's reads are a chain of loads that lie apart on the heap (the link, its hinge, the hinge's
  // simulation joint; and the piece's body): every link's chain is asked for a level at a time before
  // the walk, so the misses of all the links overlap instead of queueing. The links and bodies were
  // asked for as they were gathered; only reads.
  const size_t walked = std::min(static_cast<size_t>(std::max(PartCount(), 0)), pieces.size());
  const int dragged = DraggedPartIndex();
  if (dragged >= 0) {
    recentDrag_ = dragged;
    stepsSinceDrag_ = 0;
  } else if (recentDrag_ >= 0) {
    ++stepsSinceDrag_;
    if (stepsSinceDrag_ > DragAftermathLimit || (stepsSinceDrag_ > DragAftermathSteps && !dragStressed_))
      recentDrag_ = -1;
  }
  const int draggedBefore = dragged >= 0 ? -1 : recentDrag_;
  if (!std::isfinite(dt) || dt <= 0 || (knownGrace >= 0 ? knownGrace == 1 : PhysicsDamageGrace())) return;
  dragStressed_ = false;
  const VeduvezCharacterTuning& t = *tuning_;
  // Whether the battle assists the person is asked once, and only for a link whose answer it can change.
  int assistedAnswer = -1;
  auto assisted = [&] {
    if (assistedAnswer < 0) assistedAnswer = BattleAssisted() ? 1 : 0;
    return assistedAnswer == 1;
  };
  auto plainRatio = [&](int i, float mass, float force) {
    const float health = t.TearHealthFloor + (1 - t.TearHealthFloor) * parts_[i].DurabilityRatio();
    return VeduvezLimbLink::TearRatio(force, mass, t.TearStrengthPerMass, t.TearStrengthFloor) /
           std::max(health, 0.05f);
  };
  auto tearRatio = [&](int i, float mass, float force) {
    const float ratio = plainRatio(i, mass, force);
    return assisted() ? ratio / 3 : ratio;
  };
  auto calm = [&](float ratio) {
    return !VeduvezLimbLink::TearsInstantly(ratio, t.TearInstantRatio) &&
           VeduvezLimbLink::FatigueGain(ratio, t.TearInstantRatio, t.TearFatigueDivisor, dt) == 0;
  };
  // A ratio is never negative: one of at most 1 (and its third) neither tears at once nor tires a link
  // whose instant ratio lies above 1, and that is nearly every link of every step.
  const bool instantAboveOne = t.TearInstantRatio > 1;
  // The joints' forces are over the fixed step, whatever dt says.
  const float stepInverse = engine::Joint::StepInverse();
  auto calmBoth = [&](float ratio) { return (instantAboveOne && ratio <= 1) || (calm(ratio) && calm(ratio / 3)); };
  // The straps are tended right after: asked for with the hinges.
  for (size_t k = 0; k < walked; ++k)
    if (const VeduvezLimbLink* link = pieces[k].Link) {
      if (const engine::HingeJoint* hinge = link->Bone.Get()) hinge->AskForReads();
      if (const engine::DistanceJoint* strap = link->Strap.Get()) strap->AskForReads();
    }
  for (int i = 0; i < PartCount() && i < static_cast<int>(pieces.size()); ++i) {
    VeduvezLimbLink* link = pieces[static_cast<size_t>(i)].Link;
    if (!link || link->Severed) continue;
    int parent = link->Parent;
    if (parts_[i].Vanished || parent < 0 || parent >= PartCount() || parts_[parent].Vanished) continue;
    // The piece's body and joints are looked up once per piece; nothing below frees them within the step.
    const engine::RigidBody* rb = pieces[static_cast<size_t>(i)].Body;
    if (!rb || !rb->Simulated()) continue;
    const float mass = rb->Mass();
    engine::HingeJoint* hinge = link->Bone.Get();
    auto reactionForce = [&] {
      if (hinge) return hinge->ReactionForce(stepInverse).Length();
      if (const engine::FixedJoint* weld = link->RigidBone.Get()) return weld->ReactionForce(stepInverse).Length();
      return 0.0f;
    };
    const bool aftermath = draggedBefore >= 0 && SameGroup(draggedBefore, i);
    if (aftermath && tearRatio(i, mass, reactionForce()) > 1) dragStressed_ = true;
    const bool limited = hinge && hinge->UseLimits();
    // A link under no strain comes out of the step as a shielded one does, its overload cleared and
    // nothing else: the hands are asked (and the groups searched) only for a link under strain.
    if (!link->Fractured && link->Fatigue < 1) {
      // Calm whether assisted or not (within both bounds, at both ratios): the battle need not be asked.
      const float excess = limited ? VeduvezLimbLink::LimitExcess(hinge->JointAngle(), link->Limits) : 0.0f;
      const float ratio = plainRatio(i, mass, reactionForce());
      if ((limited ? excess <= t.FractureExcessDegrees * 1.0f && excess <= t.FractureExcessDegrees * 2.0f
                   : link->OverloadSeconds == 0) &&
          calmBoth(ratio)) {
        link->OverloadSeconds = 0;
        continue;
      }
      if ((limited ? excess <= t.FractureExcessDegrees * (assisted() ? 2.0f : 1.0f) : link->OverloadSeconds == 0) &&
          calm(assisted() ? ratio / 3 : ratio)) {
        link->OverloadSeconds = 0;
        continue;
      }
    }
    if (HoldingShieldsLink(i, assisted()) || (dragged >= 0 && SameGroup(dragged, i)) || aftermath) {
      link->OverloadSeconds = 0;
      continue;
    }
    if (limited && !link->Fractured) {
      float excess = VeduvezLimbLink::LimitExcess(hinge->JointAngle(), link->Limits);
      if (excess > t.FractureExcessDegrees * (assisted() ? 2.0f : 1.0f)) {
        link->OverloadSeconds += dt;
        if (link->OverloadSeconds >= t.FractureDwellSeconds) Fracture(i);
      } else {
        link->OverloadSeconds = 0;
      }
    }
    if (hinge && link->Fractured) {
      if (VeduvezLimbLink::LimitExcess(hinge->JointAngle(), link->Limits) <= 0) {
        link->RealignSeconds += dt;
        if (link->RealignSeconds >= t.FractureRealignSeconds) Realign(i);
      } else {
        link->RealignSeconds = 0;
      }
    }
    if (link->Severed) continue;
    const float ratio = tearRatio(i, mass, reactionForce());
    if (VeduvezLimbLink::TearsInstantly(ratio, t.TearInstantRatio)) {
      Sever(i);
    } else {
      link->Fatigue += VeduvezLimbLink::FatigueGain(ratio, t.TearInstantRatio, t.TearFatigueDivisor, dt);
      if (link->Fatigue >= 1) Sever(i);
    }
  }
}

void VeduvezCharacterVitals::Fracture(int index) {
  VeduvezLimbLink* link = Link(index);
  if (!link || link->Severed || link->Fractured || index < 0 || index >= PartCount() || parts_[index].Vanished)
    return;
  link->Fractured = true;
  ++fractureEvents_;
  SetHingeLimitsOn(index, false);
  VeduvezPartHealth& part = parts_[index];
  part.Durability = std::max(0.0f, part.Durability * (1 - tuning_->FractureDurabilityShare));
  ForgetStanding();
  ShowBoneSnap(PivotWorld(index));
  PartFractured.Raise(index);
  EvaluateDeath();
}

void VeduvezCharacterVitals::Realign(int index) {
  VeduvezLimbLink* link = Link(index);
  if (!link || link->Severed || !link->Fractured || !HasHinge(index)) return;
  float a = HingeAngle(index);
  link->Limits.lower += a;
  link->Limits.upper += a;
  ApplyHingeLimits(index, link->Limits.lower, link->Limits.upper);
  link->Fractured = false;
  link->RealignSeconds = 0;
}

float VeduvezCharacterVitals::PathStrengthLimit(int index, float share) const {
  return PathStrengthLimit(index, share, owner_.Get() ? &BodiesNow() : nullptr);
}

float VeduvezCharacterVitals::PathStrengthLimit(int index, float share, const BodyList* bodies) const {
  const float inf = std::numeric_limits<float>::infinity();
  if (index < 0 || index >= PartCount()) return inf;
  const VeduvezCharacterTuning& t = *tuning_;
  const int listed = bodies ? static_cast<int>(bodies->size()) : 0;
  float result = inf;
  int current = index;
  for (int steps = 0; steps < PartCount(); ++steps) {
    VeduvezLimbLink* link = current < static_cast<int>(links_.size()) ? links_[static_cast<size_t>(current)].Get() : nullptr;
    if (!link || link->Broken()) break;
    int parent = link->Parent;
    if (parent < 0 || parent >= PartCount() || parts_[parent].Vanished) break;
    // PieceMass's answer, from the bodies already looked up.
    const engine::RigidBody* rb = current < listed ? (*bodies)[static_cast<size_t>(current)].Get() : nullptr;
    const float mass = rb ? rb->Mass() : 0.0f;
    float strength = (t.TearHealthFloor + (1 - t.TearHealthFloor) * parts_[current].DurabilityRatio()) *
                     std::max(t.TearStrengthFloor, mass * t.TearStrengthPerMass) * share;
    result = std::min(result, strength);
    current = parent;
  }
  return result;
}

float VeduvezCharacterVitals::DragForceLimit(int index) const {
  return PathStrengthLimit(index, tuning_->DragTearSafetyShare);
}

float VeduvezCharacterVitals::DragForceLimit(int a, int b) const {
  const BodyList* bodies = owner_.Get() ? &BodiesNow() : nullptr;
  const float share = tuning_->DragTearSafetyShare;
  return std::min(PathStrengthLimit(a, share, bodies), PathStrengthLimit(b, share, bodies));
}

float VeduvezCharacterVitals::DragServoForceLimit(int index) const {
  return PathStrengthLimit(index, tuning_->DragTearGuardShare);
}
