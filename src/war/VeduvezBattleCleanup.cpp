/*
 * Clears a battlefield step by step. Begin queues dead or badly hurt people, what they carry,
 * unheld weapons and lost war vehicles; EnqueueDeath adds later casualties one at a time. Tick
 * takes waiting entries in order, and Freeze rechecks the entry, stops the body's physics and
 * behaviours and shows smoke. The entry then sits in the frozen queue until its delay has passed
 * and Remove finishes it. Two sets of instance ids, one for whole bodies and one for severed
 * pieces, keep a body from being queued twice in the same role, and Forget releases the id when an
 * entry ends.
 */
#include "war/VeduvezBattleCleanup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SpriteRenderer.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezExplosiveEffects.h"
#include "vehicles/VeduvezVehicle.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

namespace {

VeduvezBattleCleanup::Entry MakeEntry(VeduvezBody* body, VeduvezBody* carrier = nullptr) {
  VeduvezBattleCleanup::Entry e;
  e.Body = engine::Ref<VeduvezBody>(body);
  e.Carrier = engine::Ref<VeduvezBody>(carrier);
  return e;
}

bool Present(const VeduvezBody* b) { return b && !b->IsDestroying(); }
bool ActiveBody(const VeduvezBody* b) { return Present(b) && b->OwnerPtr()->ActiveInHierarchy(); }

// A body without a catalog row counts as Item, so it can pass neither the weapon test nor the war
// vehicle test.
VeduvezObjectCategory CategoryOf(const VeduvezBody& b) {
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(b.DefinitionIndex);
  return row ? row->Category : VeduvezObjectCategory::Item;
}

VeduvezBody* BearerOf(const VeduvezBody& b) {
  const VeduvezProtectiveGear* gear = b.ProtectiveGear();
  return gear ? gear->Bearer() : nullptr;
}

VeduvezBody* HolderOf(const VeduvezBody& b) {
  const VeduvezGripPoint* grip = b.GripPoint();
  const VeduvezHolding* hands = grip ? grip->Holder() : nullptr;
  return hands ? hands->OwnerBody() : nullptr;
}

/// The person who wears or holds a non-person body, or none.
VeduvezBody* CarrierOf(const VeduvezBody& b) {
  // Wearing wins over holding when both are set.
  if (VeduvezBody* bearer = BearerOf(b)) return bearer;
  return HolderOf(b);
}

/// Game behaviours are switched off; the engine's renderers, bodies and shapes keep their own state
/// (the remains stay visible under the smoke until they go).
bool IsBehaviour(const engine::Component& c) { return std::strncmp(c.TypeName(), "Veduvez", 7) == 0; }

/// Disables every behaviour in the object tree whose nearest body is `owner`.
void DisableBehaviours(engine::SceneObject& obj, const VeduvezBody& owner) {
  for (const auto& c : obj.AllComponents())
    if (c && c.get() != &owner && IsBehaviour(*c)) c->SetEnabled(false);
  for (engine::SceneObject* child : obj.Children()) {
    if (!child) continue;
    const VeduvezBody* other = child->GetComponent<VeduvezBody>();
    // A child with a body of its own is skipped together with everything below it, so a separate
    // object attached to the owner keeps its behaviours.
    if (other && other != &owner) continue;
    DisableBehaviours(*child, owner);
  }
}

}  // namespace

// Returns true when the id is new, which is the caller's permission to queue an entry; null gives
// false. The set is separate from the one for detached pieces, so one body can wait in both roles.
bool VeduvezBattleCleanup::AddWhole(const VeduvezBody* body) {
  return body && wholeBodies_.insert(body->InstanceId()).second;
}

bool VeduvezBattleCleanup::AddDetached(const VeduvezBody* body) {
  return body && detachedBodies_.insert(body->InstanceId()).second;
}

// Accepts null and answers false. A person without vitals is judged by its own death flag alone.
bool VeduvezBattleCleanup::NeedsCleanup(const VeduvezBody* body) {
  if (!Present(body) || !body->Person()) return false;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  if (body->Person()->IsDead()) return true;
  return vitals && (vitals->IsDead() || vitals->SeverelyInjuredForBattleCleanup());
}

bool VeduvezBattleCleanup::NeedsVehicleCleanup(const VeduvezBody* body) {
  if (!Present(body) || !body->Vehicle()) return false;
  const VeduvezVehicle* v = body->Vehicle();
  return v->Damage.Modelled() && v->Damage.Lost() && CategoryOf(*body) == VeduvezObjectCategory::WarVehicle;
}

bool VeduvezBattleCleanup::UnheldWeapon(const VeduvezBody* body) {
  if (!Present(body)) return false;
  // A weapon without a grip point counts as unheld.
  const VeduvezGripPoint* grip = body->GripPoint();
  if (grip && grip->IsHeld()) return false;
  const VeduvezObjectCategory c = CategoryOf(*body);
  return c == VeduvezObjectCategory::MeleeWeapon || c == VeduvezObjectCategory::RangedWeapon;
}

// Two passes over a copy of the world's list. Objects go in first, so everything a casualty
// carries is ahead of its carrier in the queue; that is why the people queued here are marked
// AttachmentsQueued. People who don't need cleanup but have vitals get an entry for their severed
// pieces alone.
void VeduvezBattleCleanup::Begin(VeduvezObjectWorld& world) {
  const std::vector<engine::Ref<VeduvezBody>> bodies = world.Bodies();
  for (const auto& ref : bodies) {
    VeduvezBody* b = ref.Get();
    if (!Present(b) || b->Person()) continue;
    VeduvezBody* carrier = CarrierOf(*b);
    if ((NeedsCleanup(carrier) || UnheldWeapon(b) || NeedsVehicleCleanup(b)) && AddWhole(b))
      waiting_.push_back(MakeEntry(b, carrier));
  }
  for (const auto& ref : bodies) {
    VeduvezBody* b = ref.Get();
    if (!ActiveBody(b) || !b->Person()) continue;
    if (NeedsCleanup(b)) {
      if (AddWhole(b)) {
        Entry e = MakeEntry(b);
        e.AttachmentsQueued = true;
        waiting_.push_back(std::move(e));
      }
    } else if (b->Vitals() && AddDetached(b)) {
      Entry e = MakeEntry(b);
      e.DetachedOnly = true;
      waiting_.push_back(std::move(e));
    }
  }
}

// Queues just the person; Tick looks up what it carries when the entry's turn comes.
void VeduvezBattleCleanup::EnqueueDeath(VeduvezBody& body) {
  if (!NeedsCleanup(&body) || body.BattleCleanupPending || !AddWhole(&body)) return;
  waiting_.push_back(MakeEntry(&body));
}

// Picks the set by DetachedOnly, so that flag must match the set the id was added to.
void VeduvezBattleCleanup::Forget(const Entry& entry) {
  if (const VeduvezBody* b = entry.Body.Get()) {
    (entry.DetachedOnly ? detachedBodies_ : wholeBodies_).erase(b->InstanceId());
  }
}

void VeduvezBattleCleanup::Tick(VeduvezObjectWorld& world) {
  lastExamined_ = lastFrozen_ = lastRemoved_ = 0;
  const int64_t frame = engine::Time::frameCount();
  // Runs once per frame number and not while time is stopped. The counters are already zeroed
  // here, so a second call in the same frame leaves them at zero.
  if (frame == lastFrame_ || engine::Time::timeScale() <= 0) return;
  lastFrame_ = frame;
  const double start = engine::Time::realtimeSinceStartup();
  const double now = engine::Time::time();
  for (int taken = 0; taken < EntriesPerFrame && !waiting_.empty(); ++taken) {
    Entry entry = std::move(waiting_.front());
    waiting_.pop_front();
    ++lastExamined_;
    VeduvezBody* body = entry.Body.Get();
    if (NeedsCleanup(body) && !body->BattleCleanupPending && !entry.AttachmentsQueued) {
      // The person got worse while waiting for severed pieces alone, so the entry moves to the
      // whole-body role. If a whole entry already exists, this one is dropped.
      if (entry.DetachedOnly) {
        detachedBodies_.erase(body->InstanceId());
        entry.DetachedOnly = false;
        if (!AddWhole(body)) continue;
      }
      bool queued = false;
      for (const auto& ref : std::vector<engine::Ref<VeduvezBody>>(world.Bodies())) {
        VeduvezBody* other = ref.Get();
        if (!Present(other) || other->Person() || other->BattleCleanupPending) continue;
        if (CarrierOf(*other) != body || !AddWhole(other)) continue;
        waiting_.push_back(MakeEntry(other, body));
        queued = true;
      }
      entry.AttachmentsQueued = true;
      if (queued) {
        // The attachments go first.
        waiting_.push_back(std::move(entry));
        // The person now stands behind its attachments at the back of the queue, and no more
        // entries are taken this frame.
        break;
      }
    }
    // At most one body is frozen per frame, since success ends the loop.
    if (Freeze(world, entry)) {
      entry.RemoveAt = now + RemovalDelay;
      frozen_.push_back(std::move(entry));
      ++lastFrozen_;
      break;
    }
    // The entry no longer qualifies; releasing its id lets the body be queued again later.
    Forget(entry);
    if (engine::Time::realtimeSinceStartup() - start >= workSeconds_) break;
  }
  // Entries are frozen in time order with the same delay, so the front one is due first and
  // checking it is enough.
  if (!frozen_.empty() && frozen_.front().RemoveAt <= now) {
    Entry entry = std::move(frozen_.front());
    frozen_.pop_front();
    Remove(world, entry);
    ++lastRemoved_;
  }
}

bool VeduvezBattleCleanup::Freeze(VeduvezObjectWorld& world, Entry& entry) {
  VeduvezBody* body = entry.Body.Get();
  if (!ActiveBody(body) || body->BattleCleanupPending) return false;
  entry.Parts.clear();
  if (body->Person() && !NeedsCleanup(body) && !entry.DetachedOnly) {
    // Its condition improved: only its severed pieces go.
    wholeBodies_.erase(body->InstanceId());
    // DetachedOnly changes after the id has moved, so an early return still leaves flag and set in
    // step.
    if (!AddDetached(body)) return false;
    entry.DetachedOnly = true;
  }
  if (entry.DetachedOnly) {
    VeduvezCharacterVitals* vitals = body->Vitals();
    if (NeedsCleanup(body) || !vitals) return false;
    std::vector<VeduvezPart*> retired;
    vitals->RetireBattleRemains(retired);
    for (VeduvezPart* p : retired) entry.Parts.emplace_back(p);
    if (entry.Parts.empty()) return false;
  } else {
    if (body->Vehicle()) {
      if (!NeedsVehicleCleanup(body)) return false;
    } else if (!body->Person()) {
      // An unheld weapon goes on its own account. Anything else must still be with the carrier it
      // was queued with, and that carrier must still need cleanup; an item taken over by someone
      // else stays.
      if (!UnheldWeapon(body)) {
        VeduvezBody* carrier = entry.Carrier.Get();
        if (!carrier || CarrierOf(*body) != carrier || !NeedsCleanup(carrier)) return false;
      }
    } else if (!NeedsCleanup(body)) {
      return false;
    }
    body->BattleCleanupPending = true;
    for (const auto& ref : *body->Parts()) {
      VeduvezPart* p = ref.Get();
      if (!p) continue;
      engine::Collider* collider = p->Collider.Get();
      // Must be read before the collider is disabled below, as the recorded parts decide where
      // smoke appears.
      if (collider && collider->Enabled()) entry.Parts.emplace_back(p);
      if (engine::RigidBody* rb = p->RigidBody.Get()) rb->SetSimulated(false);
      if (collider) collider->SetEnabled(false);
      if (p->Shapes)
        for (const auto& s : *p->Shapes)
          if (engine::Collider* shape = s.Get()) shape->SetEnabled(false);
    }
    DisableBehaviours(body->Owner(), *body);
  }
  VeduvezExplosiveEffects* smoke = world.ExplosiveEffects();
  if (!smoke) return true;
  // With no enabled collider to mark a place, a single puff appears at the carrier, or none
  // without a carrier.
  if (entry.Parts.empty()) {
    if (const VeduvezBody* carrier = entry.Carrier.Get())
      smoke->ShowCleanupSmoke(carrier->OwnerPtr()->Position().xy(), 0.7f);
    return true;
  }
  // Whole bodies get at most four puffs: 10 parts give a step of 3, so parts 0, 3, 6 and 9 smoke.
  // Severed pieces smoke one by one.
  const size_t n = entry.DetachedOnly
                       ? 1
                       : std::max<size_t>(1, static_cast<size_t>(std::ceil(static_cast<float>(entry.Parts.size()) * 0.25f)));
  for (size_t i = 0; i < entry.Parts.size(); i += n) {
    const VeduvezPart* p = entry.Parts[i].Get();
    if (!p) continue;
    const VeduvezBounds b = p->WorldBounds();
    smoke->ShowCleanupSmoke(b.Center.xy(), std::max(b.Extents.x, b.Extents.y) * 2);
  }
  return true;
}

void VeduvezBattleCleanup::Remove(VeduvezObjectWorld& world, Entry& entry) {
  VeduvezBody* body = entry.Body.Get();
  if (Present(body)) {
    // The body itself stays; just the retired parts that are still vanished at this moment lose
    // their renderer. The index is range-checked before IsVanished is asked.
    if (entry.DetachedOnly) {
      const VeduvezCharacterVitals* vitals = body->Vitals();
      for (const auto& ref : entry.Parts) {
        VeduvezPart* p = ref.Get();
        if (!p || !vitals) continue;
        const int i = p->CharacterPartIndex;
        if (i >= 0 && i < vitals->PartCount() && vitals->IsVanished(i))
          if (engine::SpriteRenderer* r = p->Renderer.Get()) r->SetEnabled(false);
      }
    } else {
      world.RemoveBattleRemains(body);
    }
  }
  Forget(entry);
}

// Frozen entries are removed at once without waiting out their delay, while waiting ones are
// dropped with their bodies untouched. Resetting lastFrame_ lets Tick run again in the same frame.
void VeduvezBattleCleanup::Clear(VeduvezObjectWorld& world) {
  while (!frozen_.empty()) {
    Entry entry = std::move(frozen_.front());
    frozen_.pop_front();
    Remove(world, entry);
  }
  waiting_.clear();
  frozen_.clear();
  wholeBodies_.clear();
  detachedBodies_.clear();
  lastFrame_ = -1;
}

// Frozen entries stay queued and Tick still removes them. Ids are released before the queue is
// emptied, so the bodies can be queued again.
void VeduvezBattleCleanup::CancelWaiting() {
  for (const Entry& e : waiting_) Forget(e);
  waiting_.clear();
}
