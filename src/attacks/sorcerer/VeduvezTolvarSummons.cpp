// The summoner's two beasts: launched along precomputed paths, stepped inside
// the attack's physics step with their own circle casts and overlaps, striking
// once on their first contact (thunder with a splash, or a bite) and ending in
// a dissolve.
#include <algorithm>
#include <cmath>
#include <limits>

#include "attacks/sorcerer/VeduvezTolvarAttack.h"
#include "attacks/sorcerer/VeduvezTolvarVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterLayout.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezCameraController.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using engine::mathf::Clamp;
using engine::mathf::Clamp01;

namespace {

// Launches the two beasts and moves them along fixed paths until they touch something or arrive. A
// step first looks for overlaps at the current point, then sweeps a circle to the next one, and
// hands the first valid contact to the strike code, which also ends the flight. Bird and hound
// share this route and differ in radius, arc and strike. A set of bodies already struck, emptied
// at each contact, keeps one contact from hurting a body twice. Strikes can destroy what they hit,
// so colliders and bodies are held through references and read again afterwards.
VeduvezPart* PartOf(const engine::Collider* collider) {
  return collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
}

/// Equal within a relative 1e-6, with a floor of eight times the smallest float.
bool SameDistance(float a, float b) {
  // The floor matters at zero: two distances of 0 would fail a strict comparison with a tolerance
  // of 0.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8 * std::numeric_limits<float>::denorm_min());
}

// Below a length of about 0.03 the direction is mostly noise, so the fallback is used.
Vec2 UnitOr(Vec2 v, Vec2 fallback) { return v.SqrLength() > 0.001f ? v / v.Length() : fallback; }

}  // namespace

bool VeduvezTolvarAttack::Candidate(const engine::Collider* collider) const {
  if (!collider || Ignore(collider)) return false;
  const VeduvezBody* body = BodyOf(collider);
  // Colliders without a person, such as walls and crates, always stop a beast.
  if (!body || !body->Person()) return true;
  // The dead and people without vitals let a beast pass.
  return body->Vitals() && !body->Person()->IsDead();
}

// ---- launching ----

void VeduvezTolvarAttack::LaunchBird() {
  const Vec2 origin = BirdOrigin(false);
  const Vec2 direction = UnitOr(aimPoint_ - origin, {facing_, 0});
  bird_.Start = bird_.Point = bird_.Previous = origin;
  // The path ends 1.2 beyond the aim point, so the bird passes through it. It is fixed here and
  // does not follow a target that moves later.
  bird_.End = aimPoint_ + direction * 1.2f;
  bird_.Direction = direction;
  // About 30 units a second within limits: a path of 10.2 takes 0.34, while anything under 6 still
  // takes 0.2.
  bird_.Duration = Clamp((bird_.End - origin).Length() / 30, 0.2f, 0.72f);
  bird_.Age = 0;
  bird_.Active = true;
  if (visuals_) {
    visuals_->ReleaseBird(origin, direction);
    visuals_->Afterimage();
  }
}

// Every early return leaves hound_ untouched, so a refused launch simply means no hound flies.
void VeduvezTolvarAttack::LaunchHound() {
  if (!HasLaunchSupport() || !layout_) return;
  Vec2 target = aimPoint_;
  // Aims at where a valid target is now; without one the earlier aim point stays.
  if (VeduvezBody* body = Target(); body && TargetValid(body)) PrimaryPosition(*body, target);
  // Two units of slack beyond maxRange allow for a target that moved since the cast; with the
  // default of 17 the limit is 19, measured from the cast origin.
  if (!target.IsFinite() || (target - castOrigin_).Length() > maxRange + 2) return;
  const Vec2 base = CurrentLaunchPoint();
  const Vec2 start = base + Vec2(0, 1.05f);
  // Refuses targets too far above or below the start for the low arc, at more than 1.15 times the
  // body height.
  if (!start.IsFinite() || std::fabs(target.y - start.y) > 1.15f * layout_->Size().y) return;
  const Vec2 direction = UnitOr(target - start, {facing_, 0});
  hound_.Start = hound_.Point = hound_.Previous = start;
  hound_.End = target + direction * 0.8f;
  hound_.Direction = direction;
  // Timed by the distance to the target, not to the end 0.8 behind it: 13 units give 0.5.
  hound_.Duration = Clamp((start - target).Length() / 26, 0.28f, 0.72f);
  hound_.Age = 0;
  hound_.Active = true;
  if (visuals_) visuals_->ReleaseHound(base, facing_);
}

// ---- stepping ----

void VeduvezTolvarAttack::StepSummon(SummonFlight& f, bool isHound, float dt) {
  if (!f.Active) return;
  f.Age += dt;
  f.Previous = f.Point;
  // Runs before the sweep, so a beast that starts inside something, or that something has moved
  // into, strikes it where it is.
  if (!ResolveSummonOverlap(f, isHound)) return;
  const float t = Clamp01(f.Duration > 0 ? f.Age / f.Duration : 1);
  // Computed from the start and the age, not added up step by step, so uneven steps do not bend
  // the path. The hound's arc is zero at both ends and 0.95 high halfway.
  Vec2 path = f.Start + (f.End - f.Start) * t;
  if (isHound) path += Vec2(0, 0.95f * std::sin(engine::kPi * t));
  const Vec2 u = path - f.Point;
  const float travel = u.Length();
  // A step too short to give a direction keeps the last one.
  if (travel > 0.0001f) f.Direction = u / travel;
  const float radius = isHound ? HoundRadius : BirdRadius;
  const int n = engine::Physics::CircleCast(f.Point, radius, f.Direction, travel, Filter(), hits_);
  // A full buffer may have cut off the nearest hit, so the beast ends without a strike rather than
  // hit the wrong thing.
  if (n >= static_cast<int>(hits_.size())) {
    EndSummon(f, isHound);
    return;
  }
  int best = -1;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    if (!Candidate(hit.collider)) continue;
    // The hound runs over the ground it leaps from.
    if (isHound && IsSupportingContact(hit, f.Point, radius, u, false)) continue;
    if (best < 0) {
      best = i;
      continue;
    }
    const float bestDistance = hits_[static_cast<size_t>(best)].distance;
    if (SameDistance(hit.distance, bestDistance)) {
      // On a tie an obstacle wins over a person, so someone pressed against a wall does not shield
      // it, whatever order the hits come in.
      if (!IsPerson(hit.collider)) best = i;
    } else if (hit.distance < bestDistance) {
      best = i;
    }
  }
  if (best >= 0) {
    // Copied, so refilling hits_ during the strike cannot change it.
    const engine::RaycastHit hit = hits_[static_cast<size_t>(best)];
    f.Point += f.Direction * hit.distance;
    // A fraction of 0 means the circle already touched at the start of the sweep, so the contact
    // is taken from the collider's nearest point instead.
    const Vec2 contact = hit.fraction > 0 ? hit.point : hit.collider->ClosestPoint(f.Point);
    ContactSummon(f, isHound, hit.collider, contact);
    return;
  }
  f.Point = path;
  // Arriving without a contact ends the flight without a strike.
  if (t >= 1) EndSummon(f, isHound);
}

// Returns true if the flight may go on, and false once it has ended here.
bool VeduvezTolvarAttack::ResolveSummonOverlap(SummonFlight& f, bool isHound) {
  const int n = engine::Physics::OverlapCircle(f.Point, isHound ? HoundRadius : BirdRadius, Filter(), overlaps_);
  if (n >= static_cast<int>(overlaps_.size())) {
    EndSummon(f, isHound);
    return false;
  }
  engine::Collider* best = nullptr;
  bool bestPerson = false;
  float bestDistance = 0;
  Vec2 bestPoint;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = overlaps_[static_cast<size_t>(i)];
    if (!Candidate(c)) continue;
    const bool person = IsPerson(c);
    const Vec2 q = c->ClosestPoint(f.Point);
    const float d = (q - f.Point).Length();
    // Walls, crates, items and vehicles take the beast before any person inside them.
    const bool better = !best || (bestPerson && !person) || (person == bestPerson && d < bestDistance);
    if (!better) continue;
    best = c;
    bestPerson = person;
    bestDistance = d;
    bestPoint = q;
  }
  if (!best) return true;
  // Called only after the loop, because the thunder's splash refills overlaps_.
  ContactSummon(f, isHound, best, bestPoint);
  return false;
}

void VeduvezTolvarAttack::ContactSummon(SummonFlight& f, bool isHound, engine::Collider* collider, Vec2 contact) {
  // A fresh set for this contact: the hound can still hurt a body that the bird has struck.
  struck_.Clear();
  const Vec2 point = f.Point, direction = f.Direction;
  if (isHound) {
    Strike(collider, contact, direction, houndDamage, false);
    if (visuals_) visuals_->Impact(contact, direction, false);
    Feedback(contact, 0.055f);
  } else {
    ThunderImpact(collider, contact, point, direction);
    if (visuals_) visuals_->Impact(contact, direction, true);
    if (VeduvezObjectWorld* world = World())
      if (VeduvezBlastFeedback* blast = world->BlastFeedback()) blast->Burst(contact, 1.6f);
    Feedback(contact, 0.11f);
  }
  f.Active = false;
  if (visuals_) {
    // Uses the position saved before the strike, so the dissolve appears where the beast was at
    // contact.
    visuals_->Dissolve(point, direction, isHound);
    visuals_->HideSummon(isHound);
  }
}

// The end without a strike, for a flight that arrived or met a full buffer.
void VeduvezTolvarAttack::EndSummon(SummonFlight& f, bool isHound) {
  f.Active = false;
  if (!visuals_) return;
  visuals_->Dissolve(f.Point, f.Direction, isHound);
  visuals_->HideSummon(isHound);
}

void VeduvezTolvarAttack::EndBeasts() {
  // A cancel ends both at once, without a dissolve.
  bird_.Active = hound_.Active = false;
  if (!visuals_) return;
  visuals_->HideSummon(false);
  visuals_->HideSummon(true);
}

// ---- strikes ----

void VeduvezTolvarAttack::ThunderImpact(engine::Collider* direct, Vec2 contact, Vec2 origin, Vec2 direction) {
  const engine::Ref<engine::Collider> kept(direct);
  Strike(direct, contact, direction, thunderDamage, true);
  // Read again because the strike may have destroyed the collider; null then means that there is
  // no direct target left to skip.
  direct = kept.Get();
  // A beast that flew into a wall discharges inside it: nothing beyond it is struck.
  if (direct && !IsPerson(direct) && direct->OverlapPoint(origin)) return;
  const int n = engine::Physics::OverlapCircle(origin, SplashRadius, Filter(), overlaps_);
  // A full buffer drops the splash; the direct strike has already landed.
  if (n <= 0 || n >= static_cast<int>(overlaps_.size())) return;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = overlaps_[static_cast<size_t>(i)];
    // Skips the collider already hit. Other colliders of the same body reach Strike, where the
    // struck set turns them away.
    if (!c || c == direct || Ignore(c)) continue;
    const Vec2 q = c->ClosestPoint(origin);
    if (!VisibleFrom(origin, q, c)) continue;
    const float d = (q - origin).Length();
    const Vec2 toward = d * d > 0.001f ? (q - origin) / d : direction;
    // The share falls from 0.65 at the centre to 0.3 at the edge: with 68 damage, a body 0.9 away
    // takes about 32.
    Strike(c, q, toward, thunderDamage * (0.65f - 0.35f * std::min(d / SplashRadius, 1.0f)), true);
  }
}

// Uses its own hit buffer, since ThunderImpact is still walking through overlaps_ when it calls
// this. If the buffer is full, the point counts as hidden.
bool VeduvezTolvarAttack::VisibleFrom(Vec2 origin, Vec2 point, const engine::Collider* destination) {
  const Vec2 d = point - origin;
  if (d.SqrLength() < 1e-5f) return true;
  const float distance = d.Length();
  const int n = engine::Physics::Raycast(origin, d / distance, distance, Filter(), sightHits_);
  if (n >= static_cast<int>(sightHits_.size())) return false;
  const VeduvezBody* own = BodyOf(destination);
  for (int i = 0; i < n; ++i) {
    const engine::Collider* c = sightHits_[static_cast<size_t>(i)].collider;
    if (c == destination || Ignore(c)) continue;
    const VeduvezBody* body = BodyOf(c);
    if (body && (body == own || body->Person())) continue;  // people never block thunder
    return false;
  }
  return true;
}

void VeduvezTolvarAttack::Strike(engine::Collider* collider, Vec2 point, Vec2 direction, float damage, bool thunder) {
  if (!collider || Ignore(collider) || !point.IsFinite() || !direction.IsFinite() || !std::isfinite(damage)) return;
  const engine::Ref<engine::Collider> kept(collider);
  VeduvezBody* body = BodyOf(collider);
  if (body && body->Person()) {
    VeduvezCharacterVitals* vitals = body->Vitals();
    const VeduvezPart* part = PartOf(collider);
    const int index = part ? part->CharacterPartIndex : -1;
    // Checked before the body enters the struck set, so a severed or unknown part does not use up
    // the body's one strike.
    if (!vitals || body->Person()->IsDead() || index < 0 || !vitals->IsLinkedToBody(index)) return;
    // Taken into the set before the injury, so nothing the injury sets off strikes the body again.
    if (!struck_.Add(body->InstanceId())) return;
    const engine::Ref<VeduvezBody> victim(body);
    const engine::Ref<VeduvezCharacterVitals> same(vitals);
    VeduvezInjurySpec spec(thunder ? VeduvezInjuryKind::Blast : VeduvezInjuryKind::Cut, damage, point, direction, 1);
    spec.SpecialAttack = true;
    spec.Faction = Faction();
    const VeduvezInjuryOutcome outcome = vitals->Injure(index, spec);
    // The injury may have removed the body or replaced its vitals. Stagger and push follow only if
    // both are still there and some damage was absorbed.
    body = victim.Get();
    if (!body || !outcome.Changed || !(outcome.Absorbed > 0) || !same.Get() || body->Vitals() != same.Get()) return;
    if (VeduvezVonnelPerson* person = body->Person()) person->ApplyStagger(thunder ? 0.5f : 0.35f);
    // Thunder lifts more and the bite shoves harder sideways, both to the side the beast was
    // heading.
    PushPerson(*body, thunder ? Vec2(direction.x * 3, 1.8f) : Vec2(direction.x * 6, 1.0f));
    return;
  }
  if (body) {
    // Mended: the obstacle goes into the set too, so one contact strikes a body of many colliders once.
    if (!struck_.Add(body->InstanceId())) return;
    // Obstacle damage keeps the ratio to a direct thunder strike: with the defaults thunder does
    // 130 and the bite 130 * 48 / 68, about 92. The maximum guards against a thunderDamage of
    // zero.
    DamageObstacle(*body, point, direction, obstacleDamage * damage / std::max(thunderDamage, 1.0f), Faction(), 0.12f,
                   0.45f);
  }
  collider = kept.Get();
  engine::RigidBody* rb = collider ? collider->AttachedRigidBody() : nullptr;
  // Loose objects up to mass 5 gain about the same speed; beyond that the impulse stays at 20, so
  // heavier ones move less. People returned earlier and do not get this push.
  if (rb && rb->Simulated() && rb->IsDynamic())
    rb->AddForceAtPosition(direction * (std::min(rb->Mass(), 5.0f) * 4), point, engine::ForceMode::Impulse);
}

// Does nothing without a main camera or a controller on it, so strikes work in scenes that have
// neither.
void VeduvezTolvarAttack::Feedback(Vec2 point, float strength) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return;
  if (VeduvezCameraController* controller = camera->Owner().GetComponent<VeduvezCameraController>())
    controller->ImpactFeedback(point, strength);
}
