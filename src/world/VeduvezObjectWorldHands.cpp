// The world's side of hands and gear: the person hooks it shares with every
// holding and gear item, the searches for the hands or wearer a dragged item
// goes to, and the spawns straight into a hand or onto a wearer.
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {

const VeduvezObjectDefinition* RowAt(int index) {
  const auto& rows = VeduvezObjectCatalog::Definitions();
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(index)] : nullptr;
}

// The tolerance is a millionth of the larger value, so 0.5 and 0.5000002 count as equal. The tiny
// second term keeps it above zero when both values are 0, where the strict comparison would
// otherwise fail.
bool NearlyEqual(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
}

bool Usable(const VeduvezBody* b) { return b && !b->IsDestroying() && b->Owner().ActiveInHierarchy(); }

}  // namespace

void VeduvezObjectWorld::FillPersonHooks() {
  VeduvezPersonHooks& h = *personLayerHooks_;
  h.World = engine::Ref<VeduvezBodyServices>(this);
  h.Row = [](int index) { return RowAt(index); };
  engine::Ref<VeduvezObjectWorld> self(this);
  // The world is held weakly, so a removal asked for after it is gone does nothing. While it
  // exists, this takes the removal path that renumbers the draw order.
  h.Remove = [self](VeduvezBody& body) {
    if (VeduvezObjectWorld* w = self.Get()) w->Remove(&body);
  };
}

VeduvezHolding* VeduvezObjectWorld::GripRecipient(Vec2 gripPoint, bool twoHanded, const Vec2* itemCentre) const {
  if (!gripPoint.IsFinite()) return nullptr;
  VeduvezHolding* best = nullptr;
  float bestDistance = VeduvezHolding::CatchRadius;
  for (const auto& ref : bodies_) {
    const VeduvezBody* b = ref.Get();
    VeduvezHolding* hands = Usable(b) ? b->Holding() : nullptr;
    if (!hands) continue;
    int hand = -1;
    float d = 0;
    if (!hands->FindHand(twoHanded, gripPoint, hand, d, itemCentre)) continue;
    // The registry runs back to front, so letting a nearly equal distance replace the best gives
    // the tie to the later body, the one in front.
    if (!best || d < bestDistance || NearlyEqual(d, bestDistance)) {
      best = hands;
      bestDistance = d;
    }
  }
  return best;
}

VeduvezHolding* VeduvezObjectWorld::CatalogGripRecipient(int index, Vec2 pointer, Vec2 centre) {
  const VeduvezObjectDefinition* row = RowAt(index);
  if (!row || !row->GripPixel || !pointer.IsFinite() || !centre.IsFinite()) return nullptr;
  // A weapon may be dropped anywhere on a person, so bodies are searched before hands; other items
  // with a grip go straight to the hand search at the end.
  if (IsDistributableWeapon(*row)) {
    const Vec2 box = row->Size + Vec2{0.16f, 0.16f};
    VeduvezHolding* best = nullptr;
    int bestChoice = 3;
    float bestD = 0;
    for (const auto& ref : bodies_) {
      const VeduvezBody* b = ref.Get();
      VeduvezHolding* hands = Usable(b) ? b->Holding() : nullptr;
      if (!hands || !b->Parts()) continue;
      const VeduvezCharacterVitals* vitals = b->Vitals();
      float d = std::numeric_limits<float>::infinity();
      bool overlaps = false;
      for (const auto& pr : *b->Parts()) {
        const VeduvezPart* p = pr.Get();
        if (!p || !p->OwnerPtr()->ActiveInHierarchy() || p->CharacterPartIndex < 0) continue;
        const engine::Collider* c = p->Collider.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Pieces no longer linked to the body do not count, so a weapon dropped on a loose limb
        // does not reach its former owner through it.
        if (vitals && p->CharacterPartIndex < vitals->PartCount() && !vitals->IsLinkedToBody(p->CharacterPartIndex))
          continue;
        d = std::min(d, (p->ClosestPoint(pointer) - pointer).Length());
        const VeduvezBounds bounds = p->WorldBounds();
        if (bounds.Max().z >= -0.5f && bounds.Min().z <= 0.5f && bounds.Min().x <= centre.x + box.x / 2 &&
            bounds.Max().x >= centre.x - box.x / 2 && bounds.Min().y <= centre.y + box.y / 2 &&
            bounds.Max().y >= centre.y - box.y / 2)
          overlaps = true;
      }
      // 1 means the pointer is within 0.15 of the body, 2 that the item's box, grown by 0.08 on
      // each side, touches it, and 3 neither. A lower number wins whatever the distance; between
      // equal numbers the nearer body wins.
      const int choice = d <= 0.15f ? 1 : (overlaps ? 2 : 3);
      if (choice == 3) continue;
      if (choice < bestChoice || (choice == bestChoice && (d < bestD || NearlyEqual(d, bestD)))) {
        best = hands;
        bestChoice = choice;
        bestD = d;
      }
    }
    // Whether these hands are free is not asked here; SpawnHeldFromCatalog checks that itself.
    if (best) return best;
  }
  const Vec2 grip = PlacementGripPoint(index, centre);
  return GripRecipient(grip, row->SupportGripPixel.has_value(), &centre);
}

VeduvezBody* VeduvezObjectWorld::SpawnHeldFromCatalog(int index, VeduvezHolding* hands) {
  const VeduvezObjectDefinition* row = RowAt(index);
  if (!row || !hands || !row->GripPixel || !catalog_ || !CanPlace(index, hands->HandPoint(6))) return nullptr;
  int hand = -1;
  if (!hands->FindFreeHand(row->SupportGripPixel.has_value(), hand)) return nullptr;
  VeduvezBody* body = SpawnAssembly(index, hands->HandPoint(hand));
  if (!body) return nullptr;
  // Finding a free hand does not guarantee the hold, so a refusal at this point takes the new body
  // out again.
  if (!body->GripPoint() || !hands->TryHoldFromCatalog(body->GripPoint())) {
    Remove(body);
    return nullptr;
  }
  return body;
}

VeduvezBody* VeduvezObjectWorld::GearRecipient(int index, Vec2 point, bool includeConflicts) const {
  const VeduvezObjectDefinition* row = RowAt(index);
  if (!VeduvezProtectiveGear::IsGear(row) || !point.IsFinite()) return nullptr;
  const VeduvezGearKind kind = VeduvezProtectiveGear::KindFor(row);
  // The distance is measured to piece 0 for a helmet and to piece 1 for other gear, so the
  // person's other pieces do not attract it.
  const int piece = kind == VeduvezGearKind::Helmet ? 0 : 1;
  VeduvezBody* best = nullptr;
  float bestD = 0.6f;
  for (const auto& ref : bodies_) {
    VeduvezBody* b = ref.Get();
    if (!Usable(b) || !b->Person() || !b->Vitals() || b->SeatedIn() || !b->Parts()) continue;
    // With includeConflicts, a person refused because of a conflict is still found, so the caller
    // can tell that case from nobody being near.
    if (!VeduvezProtectiveGear::CanFit(b, kind) && !(includeConflicts && VeduvezProtectiveGear::HasConflict(b, kind)))
      continue;
    if (piece >= static_cast<int>(b->Parts()->size())) continue;
    const VeduvezPart* p = (*b->Parts())[static_cast<size_t>(piece)].Get();
    if (!p) continue;
    const float d = (p->ClosestPoint(point) - point).Length();
    if (d <= bestD) {
      best = b;
      bestD = d;
    }
  }
  return best;
}

VeduvezBody* VeduvezObjectWorld::SpawnEquipped(int index, VeduvezBody* wearer) {
  const VeduvezObjectDefinition* row = RowAt(index);
  // CanFit is asked before spawning, so an unsuitable wearer costs no spawn; Fit has the last word
  // below.
  if (!catalog_ || !wearer || !VeduvezProtectiveGear::IsGear(row) ||
      !VeduvezProtectiveGear::CanFit(wearer, VeduvezProtectiveGear::KindFor(row)) || !wearer->Primary())
    return nullptr;
  VeduvezBody* body = SpawnAssembly(index, wearer->Primary()->OwnerPtr()->Position().xy());
  VeduvezProtectiveGear* gear = body ? body->ProtectiveGear() : nullptr;
  if (!gear || !gear->Fit(wearer)) {
    if (body) Remove(body);
    return nullptr;
  }
  return body;
}

// Connects a person's vitals with its plates, worn gear, hands and seat. The hooks hold the body
// weakly and look things up at each call, so gear fitted or dropped later is taken into account.
// Without vitals nothing is connected.
void VeduvezObjectWorld::LinkPersonToLayers(VeduvezBody& body) {
  engine::Ref<VeduvezBody> ref(&body);
  VeduvezVitalsHooks hooks;
  auto plateOf = [ref](int index) -> VeduvezProtectionPlate* {
    const VeduvezBody* b = ref.Get();
    if (!b || !b->Parts() || index < 0 || index >= static_cast<int>(b->Parts()->size())) return nullptr;
    const VeduvezPart* p = (*b->Parts())[static_cast<size_t>(index)].Get();
    return p ? p->Protection.Get() : nullptr;
  };
  hooks.FilterThroughProtection = [plateOf](int index, VeduvezInjurySpec& spec) {
    if (VeduvezProtectionPlate* plate = plateOf(index)) plate->FilterContact(spec);
  };
  hooks.RetireProtection = [plateOf](int index) {
    if (VeduvezProtectionPlate* plate = plateOf(index)) plate->Retire();
  };
  // The test that the person still exists matters: for gear with no bearer, null would otherwise
  // equal the null of a person that is gone.
  hooks.IsOwnWornGear = [ref](const VeduvezBody* other) {
    const VeduvezProtectiveGear* gear = other ? other->ProtectiveGear() : nullptr;
    return gear && ref.Get() && gear->Bearer() == ref.Get();
  };
  // A settling grip shields the link in either case, a battle arm only when the caller passes
  // assisted.
  hooks.ShieldsLink = [ref](int index, bool assisted) {
    const VeduvezBody* b = ref.Get();
    const VeduvezHolding* hands = b ? b->Holding() : nullptr;
    return hands && (hands->IsGripSettling(index) || (assisted && hands->DrivesBattleArm(index)));
  };
  VeduvezCharacterVitals* vitals = body.Vitals();
  if (!vitals) return;
  vitals->SetHooks(std::move(hooks));
  // A seated driver who dies, or whose lost pieces are put back, leaves the seat where it sits.
  engine::Ref<VeduvezObjectWorld> self(this);
  auto releaseSeat = [ref, self] {
    VeduvezBody* b = ref.Get();
    VeduvezObjectWorld* w = self.Get();
    if (b && w && b->SeatedIn()) w->Vehicles().ReleaseDriverInPlace(*b);
  };
  vitals->Died.Subscribe([releaseSeat](VeduvezDeathCause) { releaseSeat(); });
  // On death the handler above leaves the hands alone; before a reassembly they are emptied too,
  // once the seat has been left. The body is looked up afresh instead of being assumed to have
  // outlasted the first step.
  vitals->BeforeReassembly.Subscribe([ref, releaseSeat](const std::vector<bool>&) {
    releaseSeat();
    if (VeduvezBody* b = ref.Get())
      if (VeduvezHolding* hands = b->Holding()) hands->ReleaseAll();
  });
}
