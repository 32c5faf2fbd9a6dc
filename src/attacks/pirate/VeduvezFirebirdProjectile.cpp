/*
 * Flies a fire shot as its own scene object and settles what it hits. Launch fills in the state
 * and sweeps once from pouch to muzzle; from then on FixedUpdate moves the shot through Advance,
 * which ends the flight in Impact, where Strike deals the damage, or in Expire. Both clear flying_
 * and restart tailAge_, and LateUpdate keeps the picture running until the fade is over and Retire
 * destroys the object. So flying_ means the shot can still hit, while initialized_ means the
 * object still has work to do.
 */
#include "attacks/pirate/VeduvezFirebirdProjectile.h"

#include <algorithm>
#include <cmath>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "attacks/pirate/VeduvezBrannocVisuals.h"
#include "body/VeduvezBattleRules.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezInjuryMath.h"
#include "body/VeduvezInjurySpec.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezBlastFeedback.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

bool Finite(Vec2 v) { return VeduvezInjuryMath::Finite(v); }
bool Finite(float v) { return std::isfinite(v); }

// Climbs from a collider to the owner of its part. Null means there is no part or no owner, which
// Ignore takes as something solid to hit.
VeduvezBody* BodyOf(const engine::Collider* collider) {
  const VeduvezPart* part = collider ? collider->ComponentAbove<VeduvezPart>() : nullptr;
  return part ? part->Owner.Get() : nullptr;
}

}  // namespace

// Defined here because destroying the unique_ptr member needs the complete visuals type, which the
// header only declares.
VeduvezFirebirdProjectile::VeduvezFirebirdProjectile() = default;
VeduvezFirebirdProjectile::~VeduvezFirebirdProjectile() = default;

// Looked up afresh on each call: the world's rules first, then those of the source's vitals, and
// Peace when neither can be reached.
const VeduvezBattleRules& VeduvezFirebirdProjectile::Rules() const {
  if (const VeduvezObjectWorld* world = world_.Get()) return world->BattleRules();
  if (const VeduvezBody* source = source_.Get())
    if (const VeduvezCharacterVitals* vitals = source->Vitals()) return vitals->BattleRules();
  return VeduvezBattleRules::Peace();
}

VeduvezFirebirdProjectile* VeduvezFirebirdProjectile::Launch(VeduvezBody* owner, const VeduvezBattleFaction& allegiance,
                                                             Vec2 pouch, Vec2 muzzle, Vec2 axis, float velocity,
                                                             float reach, float injury,
                                                             engine::SpriteRenderer* reference) {
  if (!owner || !reference || !Finite(pouch) || !Finite(muzzle) || !Finite(axis) || axis.SqrLength() < 0.001f)
    return nullptr;
  // A positive velocity also keeps the time limit range_ / speed_ in FixedUpdate well defined.
  if (!Finite(velocity) || !(velocity > 0) || !Finite(reach) || !(reach > 0) || !Finite(injury) || !(injury > 0))
    return nullptr;
  engine::SceneObject* obj = engine::SceneObject::Create("Brannoc firebird projectile", owner->Owner().Parent());
  auto* shot = obj->AddComponent<VeduvezFirebirdProjectile>();
  shot->source_ = engine::Ref<VeduvezBody>(owner);
  shot->world_ = engine::Ref<VeduvezObjectWorld>(owner->Owner().GetComponentInParent<VeduvezObjectWorld>(true));
  shot->faction_ = allegiance;
  // Rules reads world_ and source_, so both have to be set before this line.
  const VeduvezBattleRules& rules = shot->Rules();
  shot->battleShot_ = rules.Fighting(allegiance);
  shot->direction_ = axis.Normalized();
  shot->speed_ = velocity;
  shot->range_ = reach;
  shot->damage_ = injury;
  shot->point_ = shot->previousPoint_ = pouch;
  shot->filter_ = VeduvezCharacterAttackBase::CreateAttackFilter(allegiance, rules);
  shot->visuals_ = std::make_unique<VeduvezBrannocVisuals>(obj, reference, true);
  // Visuals and flags must be in place before the sweep to the muzzle: it may already hit
  // something, which shows the blast and clears flying_.
  shot->flying_ = shot->initialized_ = true;
  shot->Advance(muzzle);
  // Without this the first frames would be drawn sliding from the pouch. The sweep adds nothing to
  // travelled_, so the reach counts from the muzzle.
  shot->previousPoint_ = shot->point_;
  if (shot->flying_ && shot->visuals_) shot->visuals_->ShowFlight(shot->point_, shot->direction_, 0);
  return shot;
}

bool VeduvezFirebirdProjectile::SourceExists() const {
  const VeduvezBody* source = source_.Get();
  return source && source->Owner().ActiveInHierarchy() && !source->BattleCleanupPending;
}

// A shot launched while its faction was fighting goes stale as soon as that faction no longer
// fights. Otherwise a Round below 1 means there is no round to outlive.
bool VeduvezFirebirdProjectile::StaleRound() const {
  const VeduvezBattleRules& rules = Rules();
  if (battleShot_ && !rules.Fighting(faction_)) return true;
  if (faction_.Round < 1) return false;
  // A round is valid only in the war that gave it, while that war is still at that round.
  const VeduvezWarReferee* war = rules.Referee();
  return !war || faction_.War != war->InstanceId() || faction_.Round != war->Round() || faction_.Team < 0;
}

// Without a world there are no bounds to leave. Downwards the shot gets 4 units more than
// elsewhere: it is gone 6 below Floor, but 2 past the other sides.
bool VeduvezFirebirdProjectile::OutsideWorld() const {
  if (!world_.Get()) return false;
  const float m = WorldMargin;
  return point_.x < VeduvezObjectWorld::Left - m || point_.x > VeduvezObjectWorld::Right + m ||
         point_.y < VeduvezObjectWorld::Floor - 4 - m || point_.y > VeduvezObjectWorld::Ceiling + m;
}

void VeduvezFirebirdProjectile::FixedUpdate() {
  if (!initialized_) return;
  if (!SourceExists()) {
    Retire();
    return;
  }
  if (!flying_) return;
  if (StaleRound()) {
    Expire();
    return;
  }
  const float dt = engine::Time::fixedDeltaTime();
  age_ += dt;
  previousPoint_ = point_;
  // The last step is cut to the reach that is left. At speed 12, range 6 and a step of 0.02 s the
  // shot moves 0.24 at a time, and its time limit is 6 / 12 + 0.2 = 0.7 s.
  const float step = std::min(speed_ * dt, std::max(0.0f, range_ - travelled_));
  Advance(point_ + direction_ * step);
  // Counts the whole step even if Advance stopped short. The check below asks for flying_ first,
  // so that a shot which has just hit is not dissolved on top of its blast.
  travelled_ += step;
  // Out of reach, out of time, or out of the world: nothing is left to hit.
  if (flying_ && (travelled_ >= range_ || age_ >= range_ / speed_ + 0.2f || OutsideWorld())) Expire();
}

// Moves the shot one step or ends its flight. The overlap test comes first and finds what the
// circle already touches; the sweep then covers the way ahead. point_ reaches next only when
// neither finds a target.
void VeduvezFirebirdProjectile::Advance(Vec2 next) {
  if (!Finite(next)) {
    Expire();
    return;
  }
  const Vec2 d = next - point_;
  if (d.SqrLength() < 1e-6f) return;
  const float length = d.Length();
  const Vec2 u = length > 0.00001f ? d / length : Vec2{};
  int n = engine::Physics::OverlapCircle(point_, Radius, filter_, overlaps_);
  // A full buffer may have left colliders out, perhaps the nearest one, so the shot dissolves
  // instead of picking a wrong target. The sweep below does the same.
  if (n >= static_cast<int>(overlaps_.size())) {
    Expire();
    return;
  }
  engine::Collider* inside = nullptr;
  Vec2 insidePoint{};
  float nearest = 0;
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = overlaps_[static_cast<size_t>(i)];
    if (Ignore(c)) continue;
    const Vec2 q = c->ClosestPoint(point_);
    const float r = Vec2::Distance(q, point_);
    if (!inside || r < nearest) inside = c, insidePoint = q, nearest = r;
  }
  if (inside) {
    // With the closest point within 0.001 of the centre, the centre counts as inside the shape and
    // only the direct hit is dealt, without splash.
    Impact(inside, insidePoint, point_, u, nearest > 0.001f);
    return;
  }
  n = engine::Physics::CircleCast(point_, Radius, u, length, filter_, hits_);
  if (n >= static_cast<int>(hits_.size())) {
    Expire();
    return;
  }
  const engine::RaycastHit* best = nullptr;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& h = hits_[static_cast<size_t>(i)];
    if (Ignore(h.collider)) continue;
    if (!best || h.distance < best->distance) best = &h;
  }
  if (!best) {
    point_ = next;
    return;
  }
  const engine::RaycastHit hit = *best;
  point_ += u * std::max(0.0f, hit.distance);
  // A fraction above 0 means the circle travelled before touching. The blast centre then sits
  // 0.035 off the surface along its normal, so that cover rays start in front of the struck face.
  // At fraction 0 the shot's own centre is used and there is no splash.
  if (hit.fraction > 0) {
    Impact(hit.collider, hit.point, hit.point + hit.normal * 0.035f, u, true);
  } else {
    Impact(hit.collider, point_, point_, u, false);
  }
}

// Decides what the shot passes through, for flight, splash and cover alike, so friends neither
// stop the shot nor shield anyone from the fire.
bool VeduvezFirebirdProjectile::Ignore(const engine::Collider* collider) const {
  if (!collider || !collider->Enabled() || collider->IsTrigger() || !collider->Owner().ActiveInHierarchy()) return true;
  const VeduvezBody* source = source_.Get();
  if (source && collider->Owner().IsChildOf(&source->Owner())) return true;
  const VeduvezBody* body = BodyOf(collider);
  // Something without a body, such as a wall, is never ignored.
  if (!body) return false;
  if (body == source) return true;
  if (const VeduvezProtectiveGear* gear = body->ProtectiveGear(); gear && source && gear->Bearer() == source) return true;
  const VeduvezBattleRules& rules = Rules();
  return rules.Friendly(faction_, body) || rules.IgnoresEliminated(faction_, body);
}

// Gathers the splash targets before striking anyone, so that damage cannot change who is within
// reach or behind cover. The directly struck body gets no splash, and the stored references let
// Strike skip a target that has gone in the meantime.
void VeduvezFirebirdProjectile::Impact(engine::Collider* contact, Vec2 surface, Vec2 centre, Vec2 incoming,
                                       bool allowSplash) {
  flying_ = false;
  tailAge_ = 0;
  engine::Ref<VeduvezPart> direct(contact ? contact->ComponentAbove<VeduvezPart>() : nullptr);
  const VeduvezBody* directBody = direct.Get() ? direct->Owner.Get() : nullptr;
  splashCount_ = 0;
  if (allowSplash) {
    const int n = engine::Physics::OverlapCircle(centre, BlastRadius, filter_, overlaps_);
    // A full buffer skips the splash altogether; the direct hit still counts.
    for (int i = 0; n > 0 && n < static_cast<int>(overlaps_.size()) && i < n; ++i) {
      engine::Collider* c = overlaps_[static_cast<size_t>(i)];
      if (Ignore(c)) continue;
      VeduvezPart* part = c->ComponentAbove<VeduvezPart>();
      VeduvezBody* body = part ? part->Owner.Get() : nullptr;
      if (!body || body == directBody) continue;
      const Vec2 q = c->ClosestPoint(centre);
      const float r = Vec2::Distance(centre, q);
      SplashContact* slot = nullptr;
      for (int k = 0; k < splashCount_; ++k)
        if (splash_[static_cast<size_t>(k)].Body.Get() == body) slot = &splash_[static_cast<size_t>(k)];
      // Each body keeps one entry. A nearer piece replaces it only after passing the cover test
      // below, so a hidden piece never displaces a visible one.
      if (slot && !(r < slot->Distance)) continue;
      if (!(r <= BlastRadius) || !Exposed(centre, q, body)) continue;
      if (!slot) {
        if (splashCount_ >= static_cast<int>(splash_.size())) continue;
        slot = &splash_[static_cast<size_t>(splashCount_++)];
      }
      const Vec2 away = q - centre;
      slot->Body = engine::Ref<VeduvezBody>(body);
      slot->Part = engine::Ref<VeduvezPart>(part);
      slot->Point = q;
      // A piece right at the centre gives no direction of its own and takes that of the shot.
      slot->Direction = away.SqrLength() < 0.0001f ? incoming : away.Normalized();
      slot->Distance = r;
    }
  }
  if (VeduvezPart* part = direct.Get()) Strike(part, surface, incoming, damage_, true);
  for (int k = 0; k < splashCount_; ++k) {
    SplashContact& s = splash_[static_cast<size_t>(k)];
    // Falls off linearly to nothing at the rim: at distance 0.45 the factor is 1 - 0.45 / 0.9 =
    // 0.5, so 10 of the 20 remain.
    Strike(s.Part.Get(), s.Point, s.Direction, SplashDamage * engine::mathf::Clamp01(1 - s.Distance / BlastRadius),
           false);
    s = SplashContact{};
  }
  splashCount_ = 0;
  if (visuals_) visuals_->Impact(surface, incoming);
  if (const VeduvezObjectWorld* world = world_.Get())
    if (VeduvezBlastFeedback* feedback = world->BlastFeedback()) feedback->Burst(surface, BlastRadius);
}

// Casts a ray from the blast to the piece. The receiver's own colliders do not block it, and a
// full buffer counts as blocked. The ray runs 0.01 too far, but a hit in that extra stretch is no
// cover.
bool VeduvezFirebirdProjectile::Exposed(Vec2 origin, Vec2 destination, const VeduvezBody* receiver) {
  const Vec2 d = destination - origin;
  if (d.SqrLength() < 1e-6f) return true;
  const float distance = d.Length();
  const int n = engine::Physics::Raycast(origin, d / distance, distance + 0.01f, filter_, coverHits_);
  if (n >= static_cast<int>(coverHits_.size())) return false;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& h = coverHits_[static_cast<size_t>(i)];
    if (Ignore(h.collider) || BodyOf(h.collider) == receiver) continue;
    if (h.distance <= distance) return false;
  }
  return true;
}

// Persons are injured through their vitals, everything else as an obstacle. The checks repeat some
// of Ignore's because an earlier strike of the same blast may have changed the target.
void VeduvezFirebirdProjectile::Strike(VeduvezPart* part, Vec2 at, Vec2 axis, float amount, bool direct) {
  VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  if (!body || !(amount > 0) || body == source_.Get() || !body->Owner().ActiveInHierarchy()) return;
  const engine::Collider* collider = part->Collider.Get();
  if (!collider || !collider->Enabled() || Rules().Friendly(faction_, body)) return;
  if (VeduvezVonnelPerson* person = body->Person()) {
    VeduvezCharacterVitals* vitals = body->Vitals();
    const int index = part->CharacterPartIndex;
    if (person->IsDead() || !vitals || index < 0 || index >= vitals->PartCount() || !vitals->IsLinkedToBody(index))
      return;
    // Injure may take away the body, its vitals or the part, so whatever is used afterwards is
    // read again through these references.
    engine::Ref<VeduvezBody> struck(body);
    engine::Ref<VeduvezCharacterVitals> same(vitals);
    engine::Ref<VeduvezPart> piece(part);
    VeduvezInjurySpec injury(VeduvezInjuryKind::Burn, amount, at, axis, 1);
    injury.Faction = faction_;
    injury.SpecialAttack = true;
    const VeduvezInjuryOutcome outcome = vitals->Injure(index, injury);
    body = struck.Get();
    if (!outcome.Changed || !(outcome.Absorbed > 0) || !body || !same.Get() || body->Vitals() != same.Get()) return;
    vitals = same.Get();
    const engine::Collider* still = piece.Get() ? piece->Collider.Get() : nullptr;
    // The longer of the two burn times is passed on: with 3 s left it stays 3, with 0.5 s left it
    // becomes 1.5. A vanished or disabled part is not set alight.
    if (!outcome.Vanished && still && still->Enabled())
      vitals->ApplyMeleeElement(index, true, at, faction_, std::max(vitals->State(index).BurnRemaining, BurnSeconds),
                                true);
    if (VeduvezVonnelPerson* p = body->Person()) p->ApplyStagger(direct ? 0.45f : 0.18f);
    // Read once more after the stagger. Along a level axis (1, 0) the push is (4.5, 1.4) for a
    // direct hit and (1.8, 0.5) for splash.
    if ((body = struck.Get()))
      VeduvezCharacterAttackBase::PushPerson(*body, axis * (direct ? 4.5f : 1.8f) + Vec2(0, direct ? 1.4f : 0.5f));
    return;
  }
  // Held by reference because the damage on the next line may destroy the obstacle along with its
  // rigid body.
  engine::Ref<engine::RigidBody> rb(part->RigidBody.Get());
  VeduvezCharacterAttackBase::DamageObstacle(Rules(), *body, at, axis, amount * 1.5f, faction_, 0.15f, 0.5f);
  // Mass counts up to 4, so a body of mass 10 gets a direct impulse of 16, or 6 from splash.
  if (engine::RigidBody* r = rb.Get(); r && r->Simulated() && r->IsDynamic())
    r->AddForceAtPosition(axis * (std::min(r->Mass(), 4.0f) * (direct ? 4.0f : 1.5f)), at, engine::ForceMode::Impulse);
}

// Ends the flight without a hit but leaves the object alive, so that LateUpdate can play the fade.
void VeduvezFirebirdProjectile::Expire() {
  flying_ = false;
  tailAge_ = 0;
  if (visuals_) visuals_->Dissolve(point_, direction_);
}

void VeduvezFirebirdProjectile::LateUpdate() {
  if (!initialized_) return;
  if (!SourceExists()) {
    Retire();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (flying_) {
    const float step = engine::Time::fixedDeltaTime();
    // Draws between the last two physics positions: 0.013 s into a 0.02 s step gives k = 0.65. The
    // picture trails the physics by up to one step but moves smoothly at any frame rate.
    const float k = step > 0 ? engine::mathf::Clamp01(
                                   static_cast<float>((engine::Time::time() - engine::Time::fixedTime()) / step))
                             : 1.0f;
    if (visuals_) visuals_->ShowFlight(previousPoint_ + (point_ - previousPoint_) * k, direction_, age_);
  } else {
    tailAge_ += dt;
    if (tailAge_ >= FadeSeconds) {
      Retire();
      return;
    }
  }
  if (visuals_) visuals_->Tick(dt);
}

// Ends the shot at once, without a fade. The flags are cleared first, so an OnDisable caused by
// the destruction does not retire it a second time.
void VeduvezFirebirdProjectile::Retire() {
  flying_ = initialized_ = false;
  if (visuals_) visuals_->Clear();
  if (!Owner().IsDestroying()) engine::Destroy(&Owner());
}

// A shot switched off from outside is retired for good and does not resume when enabled again.
void VeduvezFirebirdProjectile::OnDisable() {
  if (initialized_) {
    Retire();
  } else if (visuals_) {
    visuals_->Clear();
  }
}

// Losing focus drops the shot in mid-flight or mid-fade, as does a pause.
void VeduvezFirebirdProjectile::OnApplicationFocus(bool focused) {
  if (!focused) Retire();
}

void VeduvezFirebirdProjectile::OnApplicationPause(bool paused) {
  if (paused) Retire();
}

void VeduvezFirebirdProjectile::OnDestroy() {
  if (visuals_) visuals_->Release();
  visuals_.reset();
}
