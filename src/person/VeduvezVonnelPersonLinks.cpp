// The controller's reads of the entity record and its neighbours. Every link
// that is absent is neutral: full posture gain, standing legs, every piece
// linked, nothing controlling an arm, no war AI.
#include "person/VeduvezVonnelPerson.h"

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezLimbLink.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezThunderArmor.h"

// Copies each part's rigid body and main collider into pieces_ in the order of Parts(), so a piece
// index and a part index mean the same thing throughout the controller. With a null body the list
// stays empty, and Setup still runs.
void VeduvezVonnelPerson::Initialize(VeduvezBody* body, std::vector<engine::HingeJoint*> hinges,
                                     std::shared_ptr<const VeduvezCharacterLayout> characterLayout) {
  owner_ = engine::Ref<VeduvezBody>(body);
  pieces_.clear();
  if (body) {
    for (const engine::Ref<VeduvezPart>& ref : *body->Parts()) {
      Piece p;
      if (VeduvezPart* part = ref.Get()) {
        p.body = part->RigidBody;
        p.collider = part->Collider;
      }
      // Pushed even when the part is gone, with both references empty. Leaving the entry out would
      // shift every later index away from its hinge and its vitals entry.
      pieces_.push_back(p);
    }
  }
  // Comes after the loop, because PartCount() is the size of pieces_ and would still be zero
  // before it.
  Setup(std::move(hinges), std::move(characterLayout));
}

bool VeduvezVonnelPerson::IsPersonPiece(const engine::Collider& collider) const {
  // Asked of every support ray's hits: the collider keeps both lookups between structure changes.
  if (const VeduvezPart* part = collider.ComponentAbove<VeduvezPart>()) {
    // A part whose owner is no person does not settle the question: the search goes on to a
    // controller above the collider.
    if (const VeduvezBody* body = part->Owner.Get(); body && body->Person()) return true;
  }
  return collider.ComponentAbove<VeduvezVonnelPerson>() != nullptr;
}

bool VeduvezVonnelPerson::BattleAssisted() const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezCombatant* combat = body ? body->Combat() : nullptr;
  return combat && combat->Assisted();
}

VeduvezCharacterVitals* VeduvezVonnelPerson::Vitals() const {
  const VeduvezBody* body = owner_.Get();
  return body ? body->Vitals() : nullptr;
}

bool VeduvezVonnelPerson::PartLinked(int index) const {
  // A piece without a rigid body counts as unlinked even when there are no vitals, so this test
  // comes before the neutral answer.
  if (!BodyAt(index)) return false;
  const VeduvezCharacterVitals* vitals = Vitals();
  return !vitals || vitals->IsLinkedToBody(index);
}

float VeduvezVonnelPerson::PostureGain(int index) const { return PostureGain(index, Vitals()); }

bool VeduvezVonnelPerson::HasStandingLegs() const {
  const VeduvezCharacterVitals* vitals = Vitals();
  return !vitals || vitals->HasStandingLegs();
}

bool VeduvezVonnelPerson::Blinded() const {
  const VeduvezBody* body = owner_.Get();
  return body && body->IsBlinded();
}

bool VeduvezVonnelPerson::InVehicle() const {
  const VeduvezBody* body = owner_.Get();
  return body && body->SeatedIn() != nullptr;
}

bool VeduvezVonnelPerson::RidesGlider() const {
  const VeduvezBody* body = owner_.Get();
  return body && body->RidingGlider() != nullptr;
}

VeduvezHolding* VeduvezVonnelPerson::Hands() const {
  const VeduvezBody* body = owner_.Get();
  return body ? body->Holding() : nullptr;
}

bool VeduvezVonnelPerson::ArmControlled(int index) const {
  const VeduvezHolding* hands = Hands();
  return ArmControlled(index, hands, hands ? Attack() : nullptr);
}

VeduvezCharacterAttack* VeduvezVonnelPerson::Attack() const {
  const VeduvezBody* b = owner_.Get();
  return b ? b->SpecialAttack() : nullptr;
}

bool VeduvezVonnelPerson::AttackControlsPose() const {
  const VeduvezCharacterAttack* attack = Attack();
  return attack && attack->ControlsPose();
}

bool VeduvezVonnelPerson::GliderControlsFlight() const {
  const VeduvezHolding* hands = Hands();
  const auto* hooks = hands ? hands->Hooks().get() : nullptr;
  // Dereferencing owner_ relies on the tests before it: RidesGlider() and a non-null hands both
  // need a live owner.
  return RidesGlider() && hooks && hooks->GliderFlies(*owner_.Get());
}

bool VeduvezVonnelPerson::AttackBusy() const {
  const VeduvezCharacterAttack* attack = Attack();
  return attack && attack->IsBusy();
}

void VeduvezVonnelPerson::ReleaseHeld() {
  if (VeduvezHolding* hands = Hands()) hands->ReleaseAll();
}

float VeduvezVonnelPerson::ActionSpeed() const {
  const VeduvezCharacterVitals* vitals = Vitals();
  return vitals ? vitals->MeleeActionSpeed() : 1.0f;
}

// Called once per turn of the person, since a second call undoes the first. Only limb links are
// changed here, not the hinges.
void VeduvezVonnelPerson::MirrorLinks() {
  VeduvezCharacterVitals* vitals = Vitals();
  if (!vitals) return;
  // Bounded by both counts, since the vitals may list fewer parts than the controller or more.
  for (int i = 0; i < PartCount() && i < vitals->PartCount(); ++i) {
    if (!PartLinked(i)) continue;
    // Mirroring negates a joint angle, so the two bounds also swap places to keep lower below
    // upper: a range of -10 to 120 becomes -120 to 10. Both old values are read before the
    // assignment.
    if (VeduvezLimbLink* link = vitals->Link(i)) link->Limits = {-link->Limits.upper, -link->Limits.lower};
  }
  // Runs once after the loop, when every linked limb already has its mirrored limits.
  vitals->RefreshSelfCollision();
}

bool VeduvezVonnelPerson::SuitControlsFlight() const {
  const VeduvezBody* body = owner_.Get();
  const VeduvezThunderArmor* suit = body ? body->ThunderArmor() : nullptr;
  return suit && suit->ControllingFlight();
}
