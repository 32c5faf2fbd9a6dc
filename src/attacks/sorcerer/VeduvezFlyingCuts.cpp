/*
 * Moves up to three box-shaped cuts through the scene and settles what each one meets. Launch
 * fills a slot; Advance then steps the active slots through Sweep, which first resolves what the
 * box already touches, then casts it to its new place and hands the hits to Contact in order of
 * distance. Contact either injures a person, after which the cut may go on, or ends the cut at an
 * obstacle. An End can happen inside any of these calls, so Active is tested again after each
 * contact.
 */
#include "attacks/sorcerer/VeduvezFlyingCuts.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "person/VeduvezVonnelPerson.h"

using engine::Vec2;

namespace {
float AngleOf(Vec2 d) { return std::atan2(d.y, d.x) * engine::kRad2Deg; }
const VeduvezPart* PartOf(const engine::Collider* collider) {
  return collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
}
}  // namespace

bool VeduvezFlyingCuts::AnyActive() const {
  return std::any_of(cuts_.begin(), cuts_.end(), [](const Cut& c) { return c.Active; });
}

void VeduvezFlyingCuts::Reset() {
  for (Cut& c : cuts_) {
    c.Active = false;
    c.Struck.clear();
  }
}

void VeduvezFlyingCuts::Deactivate() {
  for (Cut& c : cuts_) c.Active = false;
}

// Empties the struck set too, so a reused slot can injure the same bodies again. A slot that is
// still flying is overwritten without CutEnded being called.
void VeduvezFlyingCuts::Launch(int index, Vec2 start, Vec2 direction, float damage, float range) {
  if (index < 0 || index >= Count) return;
  Cut& c = cuts_[static_cast<size_t>(index)];
  c.Point = start;
  c.Direction = direction;
  c.Age = c.Travel = 0;
  c.Range = range;
  c.People = 0;
  c.Damage = damage;
  c.Struck.clear();
  c.Active = true;
}

void VeduvezFlyingCuts::End(int index) {
  if (index < 0 || index >= Count) return;
  cuts_[static_cast<size_t>(index)].Active = false;
  host_.CutEnded(index);
}

void VeduvezFlyingCuts::Advance(float dt) {
  for (int i = 0; i < Count; ++i) {
    Cut& c = cuts_[static_cast<size_t>(i)];
    if (!c.Active) continue;
    c.Age += dt;
    // The last step is shortened to stop exactly at the range: with 0.3 left and a full step of
    // 0.8, the box moves 0.3.
    const float step = std::min(dt * tuning_.Speed, std::max(0.0f, c.Range - c.Travel));
    Sweep(i, c.Point + c.Direction * step);
    // The time limit ends a cut whose Travel does not grow, such as one with a zero direction. A
    // range of 18 at speed 40 allows 0.45 + 0.2 = 0.65 s.
    if (c.Active && (c.Travel >= c.Range || c.Age >= c.Range / std::max(tuning_.Speed, 1.0f) + 0.2f)) End(i);
  }
}

bool VeduvezFlyingCuts::ResolveOverlap(int index) {
  Cut& c = cuts_[static_cast<size_t>(index)];
  const int n = engine::Physics::OverlapBox(c.Point, tuning_.Size, AngleOf(c.Direction), host_.CutFilter(), overlaps_);
  // A full buffer may have left colliders out, perhaps the nearest wall, so the cut ends instead
  // of acting on a partial list.
  if (n >= static_cast<int>(overlaps_.size())) {
    End(index);
    return false;
  }
  // An obstacle the box already touches ends the cut before any person beside it is cut.
  engine::Collider* nearest = nullptr;
  Vec2 nearestPoint{};
  float best = 0;
  for (int k = 0; k < n; ++k) {
    engine::Collider* collider = overlaps_[static_cast<size_t>(k)];
    if (host_.IgnoreCut(collider) || host_.CutIsPerson(collider)) continue;
    const Vec2 p = collider->ClosestPoint(c.Point);
    const float d = (p - c.Point).SqrLength();
    if (!nearest || d < best) nearest = collider, nearestPoint = p, best = d;
  }
  if (nearest) {
    Contact(index, *nearest, nearestPoint);
    return false;
  }
  // Only people are left among the overlaps here. The loop stops early when the last permitted
  // person ends the cut.
  for (int k = 0; k < n && c.Active; ++k) {
    engine::Collider* collider = overlaps_[static_cast<size_t>(k)];
    if (host_.IgnoreCut(collider)) continue;
    Contact(index, *collider, collider->ClosestPoint(c.Point));
  }
  return c.Active;
}

void VeduvezFlyingCuts::Sweep(int index, Vec2 destination) {
  if (index < 0 || index >= Count || !cuts_[static_cast<size_t>(index)].Active) return;
  if (!std::isfinite(destination.x) || !std::isfinite(destination.y)) {
    End(index);
    return;
  }
  if (!ResolveOverlap(index)) return;
  Cut& c = cuts_[static_cast<size_t>(index)];
  const Vec2 start = c.Point;
  const float distance = (destination - start).Length();
  // Too short a way to divide by for a direction; the cut is still shown where it stands.
  if (distance <= 0.0001f) {
    host_.CutShown(index, c.Point, c.Direction);
    return;
  }
  const Vec2 unit = (destination - start) / distance;
  const int n = engine::Physics::BoxCast(start, tuning_.Size, AngleOf(c.Direction), unit, distance, host_.CutFilter(), hits_);
  if (n >= static_cast<int>(hits_.size())) {
    End(index);
    return;
  }
  // Indices are sorted instead of the hits, which stay in place in the query buffer.
  for (int k = 0; k < n; ++k) order_[static_cast<size_t>(k)] = k;
  // By distance; at equal distance a wall or prop comes before a person.
  std::stable_sort(order_.begin(), order_.begin() + n, [&](int a, int b) {
    const engine::RaycastHit& x = hits_[static_cast<size_t>(a)];
    const engine::RaycastHit& y = hits_[static_cast<size_t>(b)];
    if (x.distance != y.distance) return x.distance < y.distance;
    return !host_.CutIsPerson(x.collider) && host_.CutIsPerson(y.collider);
  });
  for (int k = 0; k < n && c.Active; ++k) {
    const engine::RaycastHit& hit = hits_[static_cast<size_t>(order_[static_cast<size_t>(k)])];
    if (!hit.collider || host_.IgnoreCut(hit.collider)) continue;
    // The box moves up to the contact, so a cut that ends here stays at the obstacle and not at
    // the destination.
    c.Point = start + unit * std::max(0.0f, hit.distance);
    // A hit at almost no distance began in touch, so the contact point is taken from the collider
    // itself.
    const Vec2 point = hit.distance > 0.001f ? hit.point : hit.collider->ClosestPoint(c.Point);
    Contact(index, *hit.collider, point);
  }
  if (!c.Active) return;
  c.Point = destination;
  // Counts sweeps called from outside Advance as well, so they use up range too.
  c.Travel += distance;
  host_.CutShown(index, c.Point, c.Direction);
}

void VeduvezFlyingCuts::Contact(int index, engine::Collider& collider, Vec2 point) {
  const VeduvezPart* part = PartOf(&collider);
  VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  // A piece without an owner, or whose owner is no person, falls through and stops the cut like a
  // wall.
  if (body && body->Person()) {
    StrikePerson(index, *body, *part, point);
    return;
  }
  host_.CutObstacle(index, collider, point);
  host_.CutImpact(index, point, cuts_[static_cast<size_t>(index)].Direction);
  End(index);
}

void VeduvezFlyingCuts::StrikePerson(int index, VeduvezBody& body, const VeduvezPart& part, Vec2 point) {
  Cut& c = cuts_[static_cast<size_t>(index)];
  VeduvezCharacterVitals* vitals = body.Vitals();
  VeduvezVonnelPerson* person = body.Person();
  const int piece = part.CharacterPartIndex;
  // Tested before the body is recorded, so touching a severed piece first does not use up the
  // body's one strike.
  if (person->IsDead() || !vitals || piece < 0 || !vitals->IsLinkedToBody(piece)) return;
  if (!c.Struck.insert(body.InstanceId()).second) return;
  const bool final = index == Count - 1;
  VeduvezInjurySpec spec(VeduvezInjuryKind::Cut, c.Damage, point, c.Direction, 1);
  spec.Faction = host_.CutFaction();
  spec.SpecialAttack = true;
  const engine::Ref<VeduvezCharacterVitals> before(vitals);
  const engine::Ref<VeduvezBody> struck(&body);
  const VeduvezInjuryOutcome outcome = vitals->Injure(piece, spec);
  host_.CutImpact(index, point, c.Direction);
  // The body is read back through the Refs after the injury: stagger and push are given only if it
  // still exists with the same vitals and the injury took effect.
  if (outcome.Changed && outcome.Absorbed > 0 && struck.Get() && struck.Get()->Vitals() == before.Get() && before.Get()) {
    if (VeduvezVonnelPerson* p = struck.Get()->Person()) p->ApplyStagger(final ? tuning_.FinalStagger : tuning_.Stagger);
    host_.PushCut(*struck.Get(), c.Direction * (final ? tuning_.FinalPush : tuning_.Push) + Vec2(0, tuning_.Lift));
  }
  // Decays even when the injury changed nothing. With a decay of 0.7, a damage of 40 gives 40, 28
  // and 19.6 to three people.
  c.Damage *= tuning_.Decay;
  if (++c.People >= MaxPeople) End(index);
}
