// How the summoned spirit meets the world: its mouth flies straight along
// the lunge, seizes the first living enemy its bite circle touches or strikes
// the first other thing, then rides on the seized person, tearing three times
// before it flings the whole body away.
#include <cmath>
#include <limits>

#include "attacks/sorcerer/VeduvezOmbrelAttack.h"
#include "attacks/sorcerer/VeduvezOmbrelVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {
const VeduvezPart* PartOf(const engine::Collider* collider) {
  return collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
}
bool Movable(const engine::RigidBody* rb) { return rb && rb->Simulated() && rb->IsDynamic(); }
}  // namespace

// The one rule for what the mouth may seize: a part still joined to a living, unfriendly person
// other than the caster. The index is tested against the vitals first, so IsLinkedToBody gets only
// a number in range.
bool VeduvezOmbrelAttack::Bitable(const VeduvezBody* body, const VeduvezPart* part) const {
  if (!body || body == OwnerBody() || !part) return false;
  const VeduvezVonnelPerson* person = body->Person();
  const VeduvezCharacterVitals* vitals = body->Vitals();
  if (!person || person->IsDead() || Rules().Friendly(Faction(), body) || !vitals) return false;
  const int index = part->CharacterPartIndex;
  return index >= 0 && index < vitals->PartCount() && vitals->IsLinkedToBody(index);
}

// ---- the lunge ----

void VeduvezOmbrelAttack::StepLunge(float dt) {
  previousMouthPoint_ = mouthPoint_;
  // The last step is cut to what is left of the range: with 0.2 left, a step of 0.6 becomes 0.2.
  const float step = std::min(lungeSpeed * dt, std::max(attackRange_ - travelled_, 0.0f));
  // Written as a negation so that a NaN step stops here too.
  if (!(step > 0.0001f)) return;
  // False means the sweep has already ended the lunge or begun a bite, so the state must not be
  // touched again.
  if (!SweepBite(step)) return;
  travelled_ += step;
  if (travelled_ >= attackRange_ || age_ >= attackRange_ / std::max(lungeSpeed, 1.0f) + 0.3f)
    EndLunge(mouthPoint_, false);
}

// Moves the mouth by distance and returns true only when the way was clear. What touches the mouth
// already is settled before the cast, which then looks for the nearest bite and the nearest
// obstacle and acts on the closer one.
bool VeduvezOmbrelAttack::SweepBite(float distance) {
  if (!ResolveInitialOverlap()) return false;
  const int count = engine::Physics::CircleCast(mouthPoint_, BiteRadius, direction_, distance, Filter(), hits_);
  // A full buffer may have left hits out, so the nearest one can't be known; the lunge ends
  // without an impact.
  if (count >= static_cast<int>(hits_.size())) {
    EndLunge(mouthPoint_, false);
    return false;
  }
  constexpr float kNone = std::numeric_limits<float>::infinity();
  float biteDistance = kNone, obstacleDistance = kNone;
  int bite = -1, obstacle = -1;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    if (Ignore(hit.collider)) continue;
    const VeduvezPart* part = PartOf(hit.collider);
    const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    // A person's part that can't be bitten, such as a friend's or a dead one's, is neither bite
    // nor obstacle, and the mouth flies through it.
    if (body && body->Person()) {
      if (Bitable(body, part) && hit.distance < biteDistance) {
        biteDistance = hit.distance;
        bite = i;
      }
    } else if (hit.distance < obstacleDistance) {
      obstacleDistance = hit.distance;
      obstacle = i;
    }
  }
  // At equal distance the bite wins, as the obstacle must be strictly nearer.
  if (obstacle >= 0 && obstacleDistance < biteDistance) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(obstacle)];
    mouthPoint_ += direction_ * std::max(obstacleDistance, 0.0f);
    StrikeObstacle(hit.collider, hit.point);
    EndLunge(hit.point, true);
    return false;
  }
  if (bite >= 0) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(bite)];
    mouthPoint_ += direction_ * std::max(biteDistance, 0.0f);
    const VeduvezPart* part = PartOf(hit.collider);
    BeginBite(*part->Owner.Get(), part, hit.fraction > 0 ? hit.point : mouthPoint_);
    return false;
  }
  mouthPoint_ += direction_ * distance;
  return true;
}

// Makes the same choice as the sweep for things the mouth circle already overlaps. The distances
// are squared, which is enough as they are only compared with each other.
bool VeduvezOmbrelAttack::ResolveInitialOverlap() {
  const int count = engine::Physics::OverlapCircle(mouthPoint_, BiteRadius, Filter(), overlaps_);
  if (count >= static_cast<int>(overlaps_.size())) {
    EndLunge(mouthPoint_, false);
    return false;
  }
  constexpr float kNone = std::numeric_limits<float>::infinity();
  float biteDistance = kNone, obstacleDistance = kNone;
  engine::Collider* bite = nullptr;
  engine::Collider* obstacle = nullptr;
  Vec2 obstaclePoint{};
  for (int i = 0; i < count; ++i) {
    engine::Collider* collider = overlaps_[static_cast<size_t>(i)];
    if (Ignore(collider)) continue;
    const VeduvezPart* part = PartOf(collider);
    const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
    const Vec2 closest = collider->ClosestPoint(mouthPoint_);
    const float d = (closest - mouthPoint_).SqrLength();
    if (body && body->Person()) {
      if (Bitable(body, part) && d < biteDistance) {
        biteDistance = d;
        bite = collider;
      }
    } else if (d < obstacleDistance) {
      obstacleDistance = d;
      obstacle = collider;
      obstaclePoint = closest;
    }
  }
  if (obstacle && obstacleDistance < biteDistance) {
    StrikeObstacle(obstacle, obstaclePoint);
    EndLunge(obstaclePoint, true);
    return false;
  }
  if (bite) {
    const VeduvezPart* part = PartOf(bite);
    BeginBite(*part->Owner.Get(), part, part->ClosestPoint(mouthPoint_));
    return false;
  }
  return true;
}

// Damage is kept for unfriendly bodies, but the push goes to any movable rigid body, a friendly
// one included.
void VeduvezOmbrelAttack::StrikeObstacle(engine::Collider* collider, Vec2 point) {
  if (!collider) return;
  if (VeduvezBody* receiver = BodyOf(collider); receiver && receiver != OwnerBody() && !Rules().Friendly(Faction(), receiver))
    DamageObstacle(*receiver, point, direction_, obstacleDamage, Faction(), 0.15f, 0.5f);
  engine::RigidBody* rb = collider->AttachedRigidBody();
  // The mass counts up to 6: a body of 2 gets an impulse of 14 and gains speed 7, one of 12 gets
  // 42 and gains 3.5.
  if (Movable(rb) && point.IsFinite()) rb->AddForceAtPosition(direction_ * (7 * std::min(rb->Mass(), 6.0f)), point, engine::ForceMode::Impulse);
}

void VeduvezOmbrelAttack::EndLunge(Vec2 point, bool impact) {
  // The flag lets the end run once; a bite clears it too, so a late call after BeginBite does
  // nothing.
  if (!lungeActive_) return;
  lungeActive_ = false;
  mouthPoint_ = previousMouthPoint_ = point;
  if (visuals_) visuals_->EndLunge(point, direction_, impact);
  Recover();
}

// ---- the bite ----

void VeduvezOmbrelAttack::BeginBite(VeduvezBody& body, const VeduvezPart* part, Vec2 point) {
  // The target, part index and active flag must be set before InjureAt below, which reads the
  // first two, and before EndBite, which does nothing while the flag is off.
  biteTarget_.Reset(&body);
  lungeActive_ = false;
  bitePartIndex_ = part ? part->CharacterPartIndex : -1;
  tears_ = 0;
  mouthPoint_ = previousMouthPoint_ = bitePoint_ = point;
  biteAge_ = 0;
  biteActive_ = true;
  EnterPhase(Phase::Biting);
  if (visuals_) visuals_->BeginBite(point, direction_);
  if (!InjureAt(biteDamage, gripStagger, true)) EndBite(false);
}

// Asked on each step of the bite because the victim can die, change side or lose the part between
// tears. The index is used on both the part list and the vitals, so it must fit both.
bool VeduvezOmbrelAttack::ValidBitePart() const {
  const VeduvezBody* body = biteTarget_.Get();
  const VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
  const VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  if (!person || person->IsDead() || Rules().Friendly(Faction(), body) || !vitals) return false;
  if (bitePartIndex_ < 0 || bitePartIndex_ >= static_cast<int>(body->Parts()->size()) ||
      bitePartIndex_ >= vitals->PartCount())
    return false;
  return vitals->IsLinkedToBody(bitePartIndex_);
}

void VeduvezOmbrelAttack::StepBite(float dt) {
  biteAge_ += dt;
  previousMouthPoint_ = mouthPoint_;
  if (!ValidBitePart()) {
    EndBite(false);
    return;
  }
  // The mouth rides on the victim.
  Vec2 chest;
  if (PrimaryPosition(*biteTarget_.Get(), chest) && chest.IsFinite()) mouthPoint_ = chest;
  // At most one tear per step. Tear n falls due at n * TearInterval, so after a long frame the
  // overdue ones are spread over the next steps while the bite lasts.
  if (tears_ < TearCount && biteAge_ >= (tears_ + 1) * TearInterval) {
    ++tears_;
    if (!InjureAt(tearDamage, biteStagger, true)) {
      EndBite(false);
      return;
    }
    if (visuals_) visuals_->Tear(bitePoint_, direction_);
  }
  if (biteAge_ >= BiteSeconds) EndBite(true);
}

// Wounds the bitten part and returns true only if the wound counted and the victim still has the
// same vitals. Callers end the bite on false.
bool VeduvezOmbrelAttack::InjureAt(float damage, float stagger, bool pull) {
  VeduvezBody* body = biteTarget_.Get();
  VeduvezVonnelPerson* person = body ? body->Person() : nullptr;
  VeduvezCharacterVitals* vitals = body ? body->Vitals() : nullptr;
  if (!person || !vitals || bitePartIndex_ < 0 || bitePartIndex_ >= static_cast<int>(body->Parts()->size()) ||
      bitePartIndex_ >= vitals->PartCount() || !vitals->IsLinkedToBody(bitePartIndex_))
    return false;
  const VeduvezPart* piece = (*body->Parts())[static_cast<size_t>(bitePartIndex_)].Get();
  const engine::RigidBody* rb = piece ? piece->RigidBody.Get() : nullptr;
  if (!rb) return false;
  bitePoint_ = rb->Position();
  VeduvezInjurySpec spec(VeduvezInjuryKind::Cut, damage, bitePoint_, direction_, 1);
  spec.Faction = Faction();
  spec.SpecialAttack = true;
  // Taken before the call, since the raw pointer can't show that the record was destroyed during
  // it.
  const engine::Ref<VeduvezCharacterVitals> before(vitals);
  const VeduvezInjuryOutcome outcome = vitals->Injure(bitePartIndex_, spec);
  // The injury may have ended the victim's vitals (a clone or a removal): it must be the same living record.
  if (!outcome.Changed || !(outcome.Absorbed > 0) || !before.Get() || body != biteTarget_.Get() ||
      body->Vitals() != before.Get())
    return false;
  person->ApplyStagger(stagger);
  if (pull) {
    for (const auto& ref : *body->Parts()) {
      const VeduvezPart* p = ref.Get();
      if (!p || p->CharacterPartIndex < 0 || !vitals->IsLinkedToBody(p->CharacterPartIndex)) continue;
      const engine::Collider* c = p->Collider.Get();
      engine::RigidBody* b = p->RigidBody.Get();
      if (!c || !c->Enabled() || !Movable(b)) continue;
      const Vec2 toward = mouthPoint_ - b->Position();
      const float l = toward.Length();
      if (!(l > 0.01f)) continue;
      // The mass cancels out, so each piece gains speed 2.2 toward the mouth: mass 3 at distance 2
      // gets 2.2 * 3 = 6.6, and 6.6 / 3 = 2.2.
      b->AddForce(toward * (2.2f * b->Mass() / l), engine::ForceMode::Impulse);
    }
  }
  return true;
}

void VeduvezOmbrelAttack::EndBite(bool fling) {
  // The flag goes down first so that a nested call returns at once, the target is dropped only
  // after the fling has used it, and Recover comes last.
  if (!biteActive_) return;
  biteActive_ = false;
  VeduvezBody* body = biteTarget_.Get();
  // The person is checked again because the last tear may have killed them.
  if (fling && body && body->Person() && !body->Person()->IsDead() && !Rules().Friendly(Faction(), body) &&
      body->Vitals())
    PushPerson(*body, direction_ * flingSpeed + Vec2(0, 2));
  if (visuals_) visuals_->EndBite(mouthPoint_, direction_, fling);
  biteTarget_.Reset();
  Recover();
}
