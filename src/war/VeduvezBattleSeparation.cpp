/*
 * Pushes overlapping living fighters apart in small steps spread over many frames. Begin collects
 * them, and each Tick advances one phase: collision layers are refreshed, bodies measured and
 * sorted, pairs compared to plan offsets, and the offsets carried out against terrain. Measuring,
 * comparing and moving repeat until a pass finds no overlap or the pass limit is reached; then the
 * bodies are released one at a time. The phases share cursor_, so it must be back at 0 whenever a
 * phase that uses it starts.
 */
#include "war/VeduvezBattleSeparation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezVonnelPerson.h"
#include "war/VeduvezWar.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

// Now times the pushes and the blocked sides, while Real only measures how much work a frame has
// done.
double Now() { return engine::Time::time(); }
double Real() { return engine::Time::realtimeSinceStartup(); }
// The restores are paced on the engine's unscaled frame clock, so a headless run
// with fixed frames restores on the same frames however busy the machine is.
double FrameClock() { return engine::Time::unscaledTime(); }
float Left(const VeduvezBounds& b) { return b.Center.x - b.Extents.x; }
float Right(const VeduvezBounds& b) { return b.Center.x + b.Extents.x; }
float Bottom(const VeduvezBounds& b) { return b.Center.y - b.Extents.y; }
float Top(const VeduvezBounds& b) { return b.Center.y + b.Extents.y; }

}  // namespace

VeduvezBattleSeparation::VeduvezBattleSeparation() : filter_(engine::QueryFilter::Solid(VeduvezWarReferee::EnvironmentMask)) {}

bool VeduvezBattleSeparation::Contains(const VeduvezBody* body) const {
  return body && bodies_.count(body->InstanceId()) > 0;
}

// True from just before the body's layers are refreshed in the first phase until it is released or
// the run is cancelled.
bool VeduvezBattleSeparation::Prepared(const VeduvezBody* body) const {
  return body && preparedBodies_.count(body->InstanceId()) > 0;
}

// The batch loops let their first item through without asking, so even a frame that starts over
// budget makes progress.
bool VeduvezBattleSeparation::HasBudget() const { return Real() < workDeadline_; }

// Begin gives an infinite grace, so an aborted run must take it back here or the bodies would keep
// it.
void VeduvezBattleSeparation::Cancel() {
  for (Entry& e : entries_)
    if (VeduvezBody* b = e.Body.Get(); b && !b->IsDestroying())
      if (VeduvezCharacterVitals* vitals = b->Vitals()) vitals->SetBattleSeparationGrace(0);
  entries_.clear();
  bodies_.clear();
  preparedBodies_.clear();
  phase_ = Phase::Preparing;
  cursor_ = 0;
  lastFrame_ = -1;
  overlapping_ = false;
  passes_ = 0;
}

void VeduvezBattleSeparation::Begin(VeduvezObjectWorld& world) {
  Cancel();
  // Terrain only: no trigger and no fighter or remains layer stops a push.
  filter_ = engine::QueryFilter::Solid(VeduvezWarReferee::EnvironmentMask);
  const double now = Now();
  // Walks a copy, so the loop stays valid if the world's list changes meanwhile.
  for (const auto& ref : std::vector<engine::Ref<VeduvezBody>>(world.Bodies())) {
    VeduvezBody* b = ref.Get();
    if (!b || b->IsDestroying() || !b->Combat() || b->BattleCleanupPending) continue;
    const VeduvezVonnelPerson* person = b->Person();
    if (!person || person->IsDead() || !b->OwnerPtr()->ActiveInHierarchy()) continue;
    // A body listed twice gets one entry; two would be compared with each other and overlap
    // completely.
    if (!bodies_.insert(b->InstanceId()).second) continue;
    Entry e;
    e.Body = engine::Ref<VeduvezBody>(b);
    // The first push counts its waiting time from here.
    e.LastMove = now;
    entries_.push_back(std::move(e));
    if (VeduvezCharacterVitals* vitals = b->Vitals())
      vitals->SetBattleSeparationGrace(std::numeric_limits<float>::infinity());
  }
  phase_ = Phase::Preparing;
  // Zero lets the first release happen without a delay.
  nextRestore_ = 0;
  cursor_ = 0;
  lastFrame_ = -1;
  overlapping_ = false;
}

// Returns true when nothing is left to do and false while work remains. The counters are cleared
// before the early exits, so an idle call reports no work.
bool VeduvezBattleSeparation::Tick(VeduvezWar& war) {
  lastItems_ = lastComparisons_ = 0;
  if (!Running()) return true;
  const int64_t frame = engine::Time::frameCount();
  // A second call in the same frame would double the budget, and a stopped clock must not move
  // anyone.
  if (frame == lastFrame_ || engine::Time::timeScale() <= 0) return false;
  lastFrame_ = frame;
  queries_ = 0;
  workDeadline_ = Real() + workSeconds_;
  const int count = static_cast<int>(entries_.size());
  switch (phase_) {
    case Phase::Preparing:
      for (int n = 0; n < PreparationsPerFrame && cursor_ < count && (n == 0 || HasBudget()); ++n, ++cursor_) {
        ++lastItems_;
        if (VeduvezBody* b = entries_[cursor_].Body.Get(); b && !b->IsDestroying()) {
          // Entered first, so Prepared already answers true while the layers are being refreshed.
          preparedBodies_.insert(b->InstanceId());
          war.RefreshCollisionLayers(*b);
        }
      }
      if (cursor_ >= count) {
        cursor_ = 0;
        phase_ = Phase::Refreshing;
      }
      break;
    case Phase::Refreshing:
      for (int n = 0; n < BodiesPerFrame && cursor_ < count && (n == 0 || HasBudget()); ++n, ++cursor_) {
        ++lastItems_;
        Refresh(entries_[cursor_]);
      }
      if (cursor_ >= count) {
        // PlanOffsets stops at the first entry too far to the right, which holds only in this
        // order. The id settles equal edges, so the order does not depend on how the entries stood
        // before.
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
          const float la = Left(a.Bounds), lb = Left(b.Bounds);
          if (la != lb) return la < lb;
          const VeduvezBody* x = a.Body.Get();
          const VeduvezBody* y = b.Body.Get();
          return (x ? x->InstanceId() : 0u) < (y ? y->InstanceId() : 0u);
        });
        overlapping_ = false;
        leftIndex_ = 0;
        rightIndex_ = 1;
        phase_ = Phase::Comparing;
      }
      break;
    case Phase::Comparing:
      PlanOffsets();
      // With a single entry this is true at once, as there is no pair to compare.
      if (leftIndex_ >= count - 1) {
        ++passes_;
        // The pass that reaches the limit goes straight to releasing, even if it found overlaps,
        // so a crowd with no room cannot hold up the run for ever.
        phase_ = overlapping_ && passes_ < PlanningPassLimit ? Phase::Moving : Phase::Restoring;
        cursor_ = 0;
      }
      break;
    case Phase::Moving:
      MoveBatch();
      if (cursor_ >= count) {
        phase_ = Phase::Refreshing;
        cursor_ = 0;
      }
      break;
    case Phase::Restoring:
      return RestoreBatch(war);
  }
  return false;
}

// Measures the body anew and also clears its offset, so a caller that still needs the offset must
// save it first. Present means that something solid was measured; Movable adds that the whole body
// may be shifted. A body that is present but not movable still serves as an obstacle for the
// others.
void VeduvezBattleSeparation::Refresh(Entry& e) {
  e.Parts.clear();
  e.Present = e.Movable = false;
  e.Offset = {};
  VeduvezBody* b = e.Body.Get();
  if (!b || b->IsDestroying() || !b->OwnerPtr()->ActiveInHierarchy() || b->BattleCleanupPending) return;
  VeduvezVonnelPerson* person = b->Person();
  if (!person || person->IsDead()) return;
  const VeduvezCharacterAttack* attack = b->SpecialAttack();
  const VeduvezCombatant* c = b->Combat();
  // A body that is dragged, grabbed, seated, riding, in the middle of a special attack or under
  // manual control is left where it is, since something else governs its position.
  bool movable = person->IsActiveAndEnabled() && !b->IsBeingDragged() && !person->IsGrabbed() && !person->IsSeated() &&
                 !b->SeatedIn() && !b->RidingGlider() && !(attack && attack->IsBusy()) &&
                 !(c && c->ManuallyControlled());
  const VeduvezCharacterVitals* vitals = b->Vitals();
  std::vector<VeduvezPart*> list;
  for (const auto& ref : *b->Parts()) {
    VeduvezPart* p = ref.Get();
    if (!p || !p->RigidBody.Get() || !p->Collider.Get()) continue;
    if (vitals) {
      const int i = p->CharacterPartIndex;
      // Severed and vanished parts neither widen the bounds nor travel with the body. Without
      // vitals there is no such record, and each part with a body and collider counts.
      if (i < 0 || i >= vitals->PartCount() || vitals->IsVanished(i) || !vitals->IsLinkedToBody(i)) continue;
    }
    list.push_back(p);
  }
  // Carried things widen the bounds and are moved along, so they keep their place relative to the
  // hands.
  if (const VeduvezHolding* hands = b->Holding()) hands->AddCarriedParts(list);
  bool first = true;
  for (VeduvezPart* p : list) {
    e.Parts.emplace_back(p);
    engine::RigidBody* rb = p->RigidBody.Get();
    engine::Collider* collider = p->Collider.Get();
    if (!rb || !collider) continue;
    if (!rb->Simulated()) {
      movable = false;
      continue;
    }
    // One part that is not dynamic or is frozen on an axis holds the whole body, but its box is
    // still measured below.
    if (!rb->IsDynamic() || rb->FreezeX() || rb->FreezeY()) movable = false;
    if (!collider->Enabled()) continue;
    const VeduvezBounds box = p->WorldBounds();
    // The first box replaces the bounds of the previous pass; extending those would make them grow
    // with every measurement.
    if (first) e.Bounds = box;
    else e.Bounds.Encapsulate(box);
    first = false;
    e.Present = true;
  }
  e.Movable = movable && e.Present;
}

// Compares pairs from left to right and adds up their offsets, so later pairs see the pushes
// already planned. The two indices survive between calls, and a long comparison resumes where the
// frame's limit stopped it.
void VeduvezBattleSeparation::PlanOffsets() {
  const int count = static_cast<int>(entries_.size());
  const double now = Now();
  while (leftIndex_ < count - 1 && lastComparisons_ < ComparisonsPerFrame) {
    if (rightIndex_ >= count) {
      ++leftIndex_;
      rightIndex_ = leftIndex_ + 1;
      continue;
    }
    Entry& a = entries_[leftIndex_];
    Entry& b = entries_[rightIndex_];
    ++lastComparisons_;
    // Uses the measured bounds without offsets, because those are what the list is sorted by.
    // Overlaps that the pushes themselves create can be left for the next pass.
    if (Left(b.Bounds) >= Right(a.Bounds) + Gap) {
      // Sorted by left edge: no later entry can touch A.
      ++leftIndex_;
      rightIndex_ = leftIndex_ + 1;
      continue;
    }
    // Moved on before the tests below, so each of their exits still leads to the next pair.
    ++rightIndex_;
    if (!a.Present || !b.Present || (!a.Movable && !b.Movable)) continue;
    const float aL = Left(a.Bounds) + a.Offset.x, aR = Right(a.Bounds) + a.Offset.x;
    const float aB = Bottom(a.Bounds) + a.Offset.y, aT = Top(a.Bounds) + a.Offset.y;
    const float bL = Left(b.Bounds) + b.Offset.x, bR = Right(b.Bounds) + b.Offset.x;
    const float bB = Bottom(b.Bounds) + b.Offset.y, bT = Top(b.Bounds) + b.Offset.y;
    // Both must reach past each other by more than Skin in height, so one standing on the other is
    // not pushed aside.
    if (!(aT > bB + Skin && bT > aB + Skin)) continue;
    // The hundredth of slack keeps a pair already set exactly Gap apart from being planned again
    // through rounding.
    if (!(aR + Gap - 0.01f > bL && bR + Gap - 0.01f > aL)) continue;
    overlapping_ = true;
    // A is pushed left and B right, so each looks only at the side it would move toward.
    const bool aMoves = a.Movable && now >= a.LeftBlockedUntil;
    const bool bMoves = b.Movable && now >= b.RightBlockedUntil;
    // If Gap were 0.1, aR 1.0 and bL 0.6, depth would be 0.5: 0.25 for each when both move, or all
    // 0.5 for the only one that can.
    const float depth = (aR + Gap) - bL;
    if (aMoves || bMoves) {
      if (aMoves) a.Offset.x -= bMoves ? depth / 2 : depth;
      if (bMoves) b.Offset.x += aMoves ? depth / 2 : depth;
    } else if (b.Movable) {
      // With no way out sideways, B is planned to rise until its bottom is Gap above A. The
      // maximum keeps a greater lift planned against another body.
      b.Offset.y = std::max(b.Offset.y, aT + Gap - Bottom(b.Bounds));
    } else {
      a.Offset.y = std::max(a.Offset.y, bT + Gap - Bottom(a.Bounds));
    }
  }
}

// Carries out the planned offsets in steps limited by speed. Stopping early leaves cursor_ on the
// entry that must come next.
void VeduvezBattleSeparation::MoveBatch() {
  const int count = static_cast<int>(entries_.size());
  const double now = Now();
  for (int n = 0; n < BodiesPerFrame && cursor_ < count && (n == 0 || HasBudget()); ++n, ++cursor_) {
    ++lastItems_;
    Entry& e = entries_[cursor_];
    // The square of 0.005: shorter offsets are not worth a cast.
    if (e.Offset.SqrLength() < 2.5e-5f) continue;
    // Out of casts: it waits untouched for the next frame, so its wait counts toward its next step.
    if (queries_ >= QueriesPerFrame) break;
    const VeduvezBounds planned = e.Bounds;
    // Saved because Refresh clears it. It is put back only if the body is still about where it was
    // when the push was planned.
    const Vec2 offset = e.Offset;
    Refresh(e);
    const Vec2 moved = e.Bounds.Center.xy() - planned.Center.xy();
    const Vec2 resized = e.Bounds.Extents.xy() * 2 - planned.Extents.xy() * 2;
    // Knocked about since planning: left for the next planning pass.
    if (moved.Length() > 0.5f || std::fabs(resized.x) > 0.5f || std::fabs(resized.y) > 0.5f) continue;
    e.Offset = offset;
    if (!e.Movable) continue;
    // The step grows with the time since the last one, so bodies served less often keep the same
    // speed. With a fixed step of 0.02 s, a wait of 0.05 s allows 0.05 * Speed, but a wait of 1 s
    // only 0.12 * Speed, which prevents a leap.
    const double step =
        std::min(std::max(static_cast<double>(engine::Time::fixedDeltaTime()), now - e.LastMove), 0.12) * Speed;
    e.LastMove = now;
    Vec2 wanted = e.Offset;
    const float len = wanted.Length();
    if (len > step && len > 0) wanted = wanted * static_cast<float>(step / len);
    const Vec2 possible = ClipMovement(e.Bounds, wanted);
    // Less than a tenth of the wanted way counts as a wall: 0.01 out of 0.2 blocks that side for
    // 0.3 s. Meanwhile the planning gives the whole push to the other body or lifts one of them.
    if (std::fabs(wanted.x) > 0.005f && std::fabs(possible.x) < std::fabs(wanted.x) * 0.1f) {
      (wanted.x < 0 ? e.LeftBlockedUntil : e.RightBlockedUntil) = now + 0.3;
    }
    if (possible.SqrLength() > 1e-6f) {
      Translate(e, possible.x, possible.y);
      e.Offset = e.Offset - possible;
    }
  }
}

// Returns the part of the offset that terrain allows, in the same direction, and zero for an empty
// or non-finite one. Each cast counts toward the frame's limit.
Vec2 VeduvezBattleSeparation::ClipMovement(const VeduvezBounds& bounds, Vec2 offset) {
  const float length = offset.Length();
  if (!(length > 0) || !std::isfinite(length)) return {};
  ++queries_;
  const Vec2 direction = offset / length;
  // Slightly smaller than the body, so surfaces it merely touches are not taken as hits from the
  // start; the lower bound keeps thin bodies castable.
  const Vec2 size(std::max(bounds.Extents.x * 2 - 0.05f, 0.02f), std::max(bounds.Extents.y * 2 - 0.05f, 0.02f));
  const int n = engine::Physics::BoxCast(bounds.Center.xy(), size, 0, direction, length + Skin, filter_,
                                         std::span<engine::RaycastHit>(hits_));
  // A full buffer may have left out a nearer hit, so the body stays put.
  if (n >= static_cast<int>(hits_.size())) return {};
  float distance = length;
  const float bottom = bounds.Center.y - size.y / 2;
  for (int i = 0; i < n; ++i) {
    const engine::RaycastHit& hit = hits_[i];
    if (!hit.collider) continue;
    // The ground it stands on does not stop a level or upward push.
    if (direction.y >= 0 && hit.collider->Bounds().yMax() <= bottom + Skin) continue;
    // Stops Skin short of the surface. The cast reaches Skin farther than the push, so a wall just
    // beyond its end shortens it too.
    distance = std::min(distance, std::max(hit.distance - Skin, 0.0f));
  }
  return direction * distance;
}

// Shifts the listed parts by the same amount, which keeps the pose. The person and the hands are
// told before any rigid body moves.
void VeduvezBattleSeparation::Translate(Entry& e, float dx, float dy) {
  VeduvezBody* b = e.Body.Get();
  if (!b) return;
  if (VeduvezVonnelPerson* person = b->Person()) person->PrepareBattleSeparation(Vec2(dx, dy));
  if (VeduvezHolding* hands = b->Holding()) hands->PrepareBattleRelocation();
  float v = 0;
  // The parts all get the root's vertical speed, limited to 3 either way, so a fall goes on
  // evenly. A lifted body loses its downward speed, which would work against the lift.
  if (const engine::RigidBody* root = VeduvezPart::RigidBodyOf(*b)) v = std::clamp(root->Velocity().y, -3.0f, 3.0f);
  if (v < 0 && dy > 0) v = 0;
  for (const auto& ref : e.Parts) {
    VeduvezPart* p = ref.Get();
    engine::RigidBody* rb = p ? p->RigidBody.Get() : nullptr;
    if (!rb) continue;
    rb->SetPosition(rb->Position() + Vec2(dx, dy));
    rb->SetVelocity({0, v});
    rb->SetAngularVelocity(0);
    rb->WakeUp();
  }
  // The stored bounds follow the shift, so they match the body without being measured again.
  e.Bounds.Center.x += dx;
  e.Bounds.Center.y += dy;
}

// Releases at most one body per call and returns true in the same call that handles the last
// entry.
bool VeduvezBattleSeparation::RestoreBatch(VeduvezWar& war) {
  const double real = FrameClock();
  if (real < nextRestore_) return false;
  // Waits about two frames, within limits: 60 frames a second give 0.033 and so 0.06 s, 10 frames
  // a second give 0.2 s.
  nextRestore_ = real + std::clamp(2.0 * engine::Time::unscaledDeltaTime(), 0.06, 0.25);
  const int count = static_cast<int>(entries_.size());
  if (cursor_ < count) {
    ++lastItems_;
    Entry& e = entries_[cursor_++];
    if (VeduvezBody* b = e.Body.Get()) {
      // Taken out of both sets before the layers are refreshed, so the body no longer counts as
      // being separated at that moment. The infinite grace becomes a finite one in the same step.
      bodies_.erase(b->InstanceId());
      preparedBodies_.erase(b->InstanceId());
      if (!b->IsDestroying()) {
        if (VeduvezCharacterVitals* vitals = b->Vitals()) vitals->SetBattleSeparationGrace(Grace);
        war.RefreshCollisionLayers(*b);
      }
    }
  }
  if (cursor_ < count) return false;
  // Bodies that vanished during the run could not be erased by id above, so the sets are emptied
  // as a whole.
  entries_.clear();
  bodies_.clear();
  preparedBodies_.clear();
  return true;
}
