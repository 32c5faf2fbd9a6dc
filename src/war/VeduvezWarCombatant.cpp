/*
 * Keeps one person's part in a round: its side, the weapons it was issued, whether it is routed or
 * defeated, and whether the battle may steer it. Attach links the component to the person, Join
 * opens a round for it, and Leave, EndRound and Defeat close its part in different ways, all of
 * them through Suspend. The queries narrow step by step: EnlistedPerson tests live membership, and
 * CountsForVictory, Assisted and AdvancingWithWeapon add their conditions to it. The driven gun
 * and special attack are remembered so that stopping the fighter does not interrupt attacks under
 * manual control. Battle thinking and the armor attack run every physics step.
 */
#include "war/VeduvezWarCombatant.h"

#include <algorithm>
#include <cmath>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezPartHealth.h"
#include "body/VeduvezWarReferee.h"
#include "common/VeduvezBody.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezObjectCategory.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "props/VeduvezItemDurability.h"
#include "vehicles/VeduvezFootGlider.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "weapons/VeduvezGun.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;

namespace {
constexpr float Infinity = std::numeric_limits<float>::infinity();
}  // namespace

// ---------------------------------------------------------------- creation

VeduvezWarCombatant* VeduvezWarCombatant::Attach(VeduvezWarReferee& war, VeduvezBody& person,
                                                 NavigationSource navigation) {
  // A body without a person gets no combatant. An existing component is reused, so attaching again
  // relinks it and replaces its referee and navigation source instead of adding a second one.
  if (!person.Person()) return nullptr;
  auto* c = person.Owner().GetComponent<VeduvezWarCombatant>();
  if (!c) c = person.Owner().AddComponent<VeduvezWarCombatant>();
  person.SetCombat(engine::Ref<VeduvezCombatant>(c));
  ++SideCount();
  c->Initialize(&war, &person, std::move(navigation));
  return c;
}

// One counter shared by all combatants of the process. Attach, Join and Leave raise it, so code
// that remembers the value can notice that sides may have changed.
uint64_t& VeduvezWarCombatant::SideCount() {
  static uint64_t changes = 0;
  return changes;
}

void VeduvezWarCombatant::Initialize(VeduvezWarReferee* war, VeduvezBody* owner, NavigationSource navigation) {
  war_ = engine::Ref<VeduvezWarReferee>(war);
  owner_ = engine::Ref<VeduvezBody>(owner);
  navigation_ = std::move(navigation);
  issuedWeapons_.reserve(2);
  meleeCandidates_.reserve(MeleeCandidateCapacity);
}

void VeduvezWarCombatant::OnDisable() { Leave(); }

void VeduvezWarCombatant::OnDestroy() {
  Leave();
  VeduvezBody* owner = owner_.Get();
  // Leave only hides the bar; the referee is asked to release it here, when the combatant goes
  // away for good.
  if (VeduvezWarReferee* war = War(); war && owner) war->ReleaseHealthBar(*owner);
}

void VeduvezWarCombatant::FixedUpdate() {
  TickBattle();
  DriveArmorAttack();
}

// ---------------------------------------------------------------- small helpers

float VeduvezWarCombatant::Now() const { return static_cast<float>(engine::Time::time()); }

VeduvezBody* VeduvezWarCombatant::Owner() const { return owner_.Get(); }

VeduvezObjectWorld* VeduvezWarCombatant::World() const {
  // The world is looked up on the referee's own object, not on the person's.
  VeduvezWarReferee* war = War();
  return war ? war->Owner().GetComponent<VeduvezObjectWorld>() : nullptr;
}

Vec2 VeduvezWarCombatant::OwnerPosition() const {
  const VeduvezBody* owner = Owner();
  if (!owner) return {};
  if (const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*owner)) return rb->Position();
  return owner->OwnerPtr()->Position().xy();
}

Vec2 VeduvezWarCombatant::FootPoint() const {
  VeduvezBody* owner = Owner();
  return owner ? VeduvezBattleNavigation::FootPoint(*owner) : Vec2{};
}

float VeduvezWarCombatant::PrimaryTilt() const {
  const VeduvezBody* owner = Owner();
  const engine::RigidBody* rb = owner ? VeduvezPart::RigidBodyOf(*owner) : nullptr;
  if (!rb) return 0;
  const float r = rb->Rotation();
  // An unreadable rotation counts as fully overturned, not as upright.
  if (!std::isfinite(r)) return 180;
  // Wrapped into (-180, 180].
  float w = std::fmod(r, 360.0f);
  // 270 becomes -90 and -200 becomes 160; exactly -180 becomes 180, so each angle has a single
  // form.
  if (w <= -180) w += 360;
  if (w > 180) w -= 360;
  return w;
}

bool VeduvezWarCombatant::Visible(Vec2 from, Vec2 to, VeduvezBody* ignored) const {
  VeduvezBattleNavigation* nav = Navigation();
  // Without a planner, or with a point that is not finite, nothing counts as visible.
  return nav && from.IsFinite() && to.IsFinite() && nav->Visible(from, to, ignored);
}

void VeduvezWarCombatant::StopWalking() {
  if (VeduvezBody* owner = Owner())
    if (VeduvezVonnelPerson* person = owner->Person()) person->SetWalking(false);
}

bool VeduvezWarCombatant::Walk() {
  VeduvezBody* owner = Owner();
  VeduvezVonnelPerson* person = owner ? owner->Person() : nullptr;
  return person && person->SetWalking(true);
}

VeduvezGun* VeduvezWarCombatant::GunOf(VeduvezGripPoint* grip) {
  const VeduvezPart* part = grip ? grip->Part() : nullptr;
  const VeduvezBody* body = part ? part->Owner.Get() : nullptr;
  return body ? body->Gun() : nullptr;
}

void VeduvezWarCombatant::SetState(BattleState value, const std::string& reason) {
  // Repeating the same state and reason must not restart the clock behind StateSeconds. A new
  // reason alone does restart it.
  if (value == state_ && reason == stateReason_) return;
  state_ = value;
  stateReason_ = reason;
  stateSince_ = Now();
}

float VeduvezWarCombatant::StateSeconds() const { return Now() - stateSince_; }

// ---------------------------------------------------------------- queries

VeduvezBattleFaction VeduvezWarCombatant::Faction() const {
  const VeduvezWarReferee* war = War();
  // Uses the round joined, not the war's current one, so a faction left over from round 3 does not
  // pass for one of round 4.
  return {war ? war->InstanceId() : 0u, joinedRound_, team_};
}

const VeduvezVonnelPerson* VeduvezWarCombatant::EnlistedPerson(const VeduvezBody*& owner) const {
  const VeduvezWarReferee* war = War();
  // Set before any test, so callers get the owner even when the result is null.
  owner = Owner();
  // Membership lapses by itself: someone who joined round 3 stops being enlisted as soon as the
  // war is at round 4 or inactive, even if Leave was not called.
  if (team_ < 0 || !war || !war->Active() || joinedRound_ != war->Round() || !owner) return nullptr;
  const VeduvezVonnelPerson* person = owner->Person();
  return person && person->IsActiveAndEnabled() && owner->OwnerPtr()->ActiveInHierarchy() && !person->IsDead() ? person
                                                                                                               : nullptr;
}

bool VeduvezWarCombatant::Enlisted() const {
  const VeduvezBody* owner = nullptr;
  return EnlistedPerson(owner) != nullptr;
}

bool VeduvezWarCombatant::HasVehicleWeapon() const {
  const VeduvezBody* owner = Owner();
  const VeduvezVehicle* v = owner ? owner->SeatedIn() : nullptr;
  // A passenger does not qualify, only the driver, and the vehicle's own combat must be enlisted
  // with exactly the same war, round and team.
  if (!v || v->Driver() != owner || !v->Weapon()) return false;
  const VeduvezVehicleCombat* ai = v->Combat();
  return ai && ai->Enlisted() && ai->Faction() == Faction();
}

bool VeduvezWarCombatant::CountsForVictory() const {
  // A routed person still counts while driving an armed vehicle. An unarmed person who was made a
  // stationary participant is not routed and therefore counts too.
  return !defeated_ && Enlisted() && (!routed_ || HasVehicleWeapon());
}

bool VeduvezWarCombatant::HasBattleSpecial() const {
  const VeduvezBody* owner = Owner();
  const VeduvezCharacterAttack* attack = owner ? owner->SpecialAttack() : nullptr;
  return attack && attack->BattleCapable();
}

bool VeduvezWarCombatant::HasArmorLauncher() const {
  const VeduvezBody* owner = Owner();
  const VeduvezThunderArmor* suit = owner ? owner->ThunderArmor() : nullptr;
  return suit && suit->HasLauncher();
}

bool VeduvezWarCombatant::UsesSpecialAttack() const {
  // The special attack is the last choice: a suit launcher or a weapon in hand goes before it.
  // HasBattleSpecial also proves the owner exists, which the next line depends on.
  if (!HasBattleSpecial() || HasArmorLauncher()) return false;
  const VeduvezHolding* hands = Owner()->Holding();
  return !hands || !hands->HasHeldWeapon();
}

bool VeduvezWarCombatant::BattleSpecialActive() const {
  const VeduvezCharacterAttack* attack = drivenSpecial_.Get();
  return attack && attack->IsBusy();
}

// The owner's pieces are looked up once here: Assisted asks this several times a step per person, and
// takes it in place (this file's callers only).
__attribute__((always_inline)) inline bool VeduvezWarCombatant::ManuallyControlled(
    const VeduvezBody& owner, const VeduvezVonnelPerson& person) const {
  if (owner.IsBeingDragged() || person.IsGrabbed()) return true;
  const VeduvezCharacterAttack* attack = owner.SpecialAttack();
  // A busy attack that is not drivenSpecial_ was started by something other than this combatant,
  // so it counts as manual control.
  if (attack && attack->IsBusy() && attack != drivenSpecial_.Get()) return true;
  const VeduvezThunderArmor* suit = owner.ThunderArmor();
  if (suit && suit->ManualControl()) return true;
  const VeduvezHolding* hands = owner.Holding();
  if (hands && hands->ManualWeaponControl()) return true;
  if (routed_ || defeated_) return false;
  // UsesSpecialAttack, from the pieces above.
  if (attack && attack->BattleCapable() && !(suit && suit->HasLauncher()) && (!hands || !hands->HasHeldWeapon()))
    return false;
  // A loose issued weapon takes the fighter over only while dragged.
  if (VeduvezBody::DraggedCount() == 0) return false;
  // Expired grips read as null and are skipped.
  for (const auto& ref : issuedWeapons_) {
    // A held weapon is the hands' (asked above): only a loose one's body is looked up.
    const VeduvezGripPoint* grip = ref.Get();
    if (!grip || grip->IsHeld()) continue;
    const VeduvezPart* part = grip->Part();
    const VeduvezBody* weapon = part ? part->Owner.Get() : nullptr;
    if (weapon && weapon->IsBeingDragged()) return true;
  }
  return false;
}

bool VeduvezWarCombatant::ManuallyControlled() const {
  const VeduvezBody* owner = Owner();
  const VeduvezVonnelPerson* person = owner ? owner->Person() : nullptr;
  return person && ManuallyControlled(*owner, *person);
}

bool VeduvezWarCombatant::Assisted() const {
  if (defeated_) return false;
  const VeduvezBody* owner = nullptr;
  const VeduvezVonnelPerson* person = EnlistedPerson(owner);
  if (!person) return false;
  // Whoever sits is not steered on foot, whichever side reports the seat.
  if (owner->SeatedIn() || person->IsSeated()) return false;
  // The fighter's own running special attack also suspends assistance until it is no longer busy.
  return !ManuallyControlled(*owner, *person) && !BattleSpecialActive();
}

bool VeduvezWarCombatant::AdvancingWithWeapon() const {
  if (!Assisted() || routed_ || airborneCombat_ || state_ != BattleState::Approaching) return false;
  const VeduvezHolding* hands = Owner()->Holding();
  if (!hands) return false;
  VeduvezGripPoint *gun = nullptr, *melee = nullptr;
  // Both pointers stay null with empty hands; a suit launcher then still counts as a weapon.
  hands->BattleWeapons(gun, melee);
  return gun || melee || HasArmorLauncher();
}

bool VeduvezWarCombatant::FlightControlled() const {
  const VeduvezBody* owner = Owner();
  if (!owner) return false;
  if (const VeduvezFootGlider* glider = owner->RidingGlider(); glider && glider->ControllingFlight()) return true;
  const VeduvezThunderArmor* suit = owner->ThunderArmor();
  return suit && suit->ControllingFlight();
}

// The result is a sum, not a ratio, and grows with the number of parts. A core at 50 of 100 gives
// 0.5, a limb with durability 1 and blood 0.8 adds 1.8, and a plate at 0.6 brings the total to
// 2.9.
float VeduvezWarCombatant::MeasureCondition() const {
  const VeduvezBody* owner = Owner();
  const VeduvezCharacterVitals* vitals = owner ? owner->Vitals() : nullptr;
  if (!vitals) return 0;
  // The floor of 1 keeps a zero or tiny capacity from blowing up the quotient.
  float sum = vitals->Core() / std::max(vitals->Tuning().CoreCapacity, 1.0f);
  const auto& parts = *owner->Parts();
  for (int i = 0; i < vitals->PartCount(); ++i) {
    const VeduvezPartHealth& health = vitals->State(i);
    // A vanished or detached part adds nothing, and neither does its plate, so losing a limb
    // lowers the condition at once.
    if (health.Vanished || !vitals->IsLinkedToBody(i)) continue;
    // Equipment adds no health of its own, but a plate on it is still counted below.
    if (!health.Equipment()) sum += health.DurabilityRatio() + health.BloodRatio();
    // The vitals may list more parts than the body does, so the index is checked before use.
    if (i < static_cast<int>(parts.size()))
      if (const VeduvezPart* part = parts[static_cast<size_t>(i)].Get())
        if (const VeduvezProtectionPlate* plate = part->Protection.Get()) sum += plate->Condition();
  }
  return sum;
}

// ---------------------------------------------------------------- weapons

bool VeduvezWarCombatant::WeaponUsable(const VeduvezGripPoint* grip) {
  if (!grip || !grip->IsActiveAndEnabled()) return false;
  const VeduvezPart* part = grip->Part();
  if (!part) return false;
  const engine::Collider* collider = part->Collider.Get();
  const engine::RigidBody* rb = part->RigidBody.Get();
  // The weapon has to be a live physical object: collider on, body simulated and dynamic.
  if (!collider || !collider->Enabled() || !rb || !rb->Simulated() || !rb->IsDynamic()) return false;
  const VeduvezBody* body = part->Owner.Get();
  if (!body) return false;
  // Guns are decided here and never reach the catalog test. Everything else must be in the melee
  // category, and an item without a durability component counts as unbroken.
  if (const VeduvezGun* gun = body->Gun()) return !gun->IsUtility() && !gun->Broken;
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(body->DefinitionIndex);
  if (!row || row->Category != VeduvezObjectCategory::MeleeWeapon) return false;
  const VeduvezItemDurability* durability = body->ItemDurability();
  return !durability || !durability->Broken();
}

void VeduvezWarCombatant::RememberWeapon(VeduvezGripPoint& grip) {
  // Needs a current membership, so Join must set team_ and joinedRound_ before it offers the held
  // weapons.
  if (!Enlisted() || !grip.Part() || !WeaponUsable(&grip)) return;
  const bool known = std::any_of(issuedWeapons_.begin(), issuedWeapons_.end(),
                                 [&](const engine::Ref<VeduvezGripPoint>& r) { return r.Get() == &grip; });
  if (!known) issuedWeapons_.emplace_back(&grip);
  const VeduvezBody* owner = Owner();
  // A weapon can be remembered while loose, but only one in this person's own hands ends the rout
  // and takes the faction as its battle origin.
  if (owner && grip.Holder() && grip.Holder() == owner->Holding()) {
    routed_ = false;
    pickupAge_ = 0;
    if (VeduvezBody* weapon = grip.Part()->Owner.Get()) weapon->BattleOrigin = Faction();
  }
}

// ---------------------------------------------------------------- life cycle

void VeduvezWarCombatant::Join(int team) {
  // Stops whatever the previous round left running while its targets and requests are still known;
  // the reset below covers only the round's own record.
  Suspend();
  const VeduvezWarReferee* war = War();
  team_ = team;
  ++SideCount();
  joinedRound_ = war ? war->Round() : 0;
  unreachable_.clear();
  defeated_ = routed_ = false;
  issuedWeapons_.clear();
  recoveryCount_ = 0;
  pickupAge_ = incapacityTime_ = poseBlockedTime_ = mobilityLossTime_ = nextRecovery_ = 0;
  recoveryWanted_ = false;
  collisionGraceUntil_ = Now() + 0.5f;
  ResetEntrapment();

  VeduvezBody* owner = Owner();
  VeduvezGripPoint *gun = nullptr, *melee = nullptr;
  if (VeduvezHolding* hands = owner ? owner->Holding() : nullptr) {
    hands->BattleWeapons(gun, melee);
    if (gun) RememberWeapon(*gun);
    if (melee) RememberWeapon(*melee);
  }
  const bool launcher = HasArmorLauncher(), vehicleWeapon = HasVehicleWeapon(), special = UsesSpecialAttack();
  // Judged by what the hands report, while the rout below is judged by what RememberWeapon
  // accepted. If the hands report only a broken gun, the person is not stationary but
  // issuedWeapons_ is empty, so it flees. With nothing at all to attack with, it stays and waits.
  stationaryParticipant_ = !gun && !melee && !launcher && !vehicleWeapon && !special;
  routed_ = !stationaryParticipant_ && issuedWeapons_.empty() && !launcher && !vehicleWeapon && !special;
  if (routed_) SetState(BattleState::Fleeing, "没有可用武器或特殊攻击");
  else if (stationaryParticipant_) SetState(BattleState::Waiting, "没有攻击能力，原地参战");
  else SetState(BattleState::Waiting, "正在选择敌人");

  // Comes after the team and the routed flag are settled, so the referee sees the new membership.
  RefreshCollisionLayers();
  if (VeduvezWarReferee* referee = War(); referee && owner) {
    referee->ShowHealthBar(*owner, team);
    healthBarShown_ = true;
  }
  // Suspend raised this flag at the top. In the stagger below, the second remainder keeps negative
  // draw orders in range: -3 gives 7, a delay of 0.07 s.
  suspended_ = false;
  // People joining together start thinking at up to ten different times.
  nextThink_ = Now() + static_cast<float>(((owner ? owner->DrawOrder : 0) % 10 + 10) % 10) * 0.01f;
}

// Drops everything in progress but leaves team_, defeated_, routed_ and issuedWeapons_ alone;
// those are for the caller to decide.
void VeduvezWarCombatant::Suspend() {
  ResetEntrapment();
  ClearBattleFlightTarget();
  airborneCombat_ = false;
  // Cancelled before the pointer is dropped, because afterwards this combatant has no way to reach
  // the request.
  if (recoveryRequest_) recoveryRequest_->Cancel();
  recoveryRequest_.reset();
  CancelPlanning();
  StopAttacks();
  meleeCandidates_.clear();
  meleeStruck_.clear();
  if (VeduvezBody* owner = Owner())
    if (VeduvezVonnelPerson* person = owner->Person()) {
      person->SetWalking(false);
      person->CancelNavigationJump();
    }
  target_ = {};
  routeOwner_ = {};
  ClearRoute();
  ResetEngagement();
  nextDecision_ = nextRoute_ = 0;
  movingTime_ = 0;
  // Starting from infinity, any finite distance measured later is smaller.
  progressDistance_ = Infinity;
  traversingJump_ = false;
  suspended_ = true;
}

void VeduvezWarCombatant::HideHealthBar() {
  VeduvezBody* owner = Owner();
  // healthBarShown_ lets the closing paths overlap: a Leave after EndRound or Defeat does not hide
  // the bar twice.
  if (VeduvezWarReferee* war = War(); war && owner && healthBarShown_) war->HideHealthBar(*owner);
  healthBarShown_ = false;
}

void VeduvezWarCombatant::Leave() {
  Suspend();
  team_ = -1;
  ++SideCount();
  unreachable_.clear();
  defeated_ = routed_ = stationaryParticipant_ = false;
  issuedWeapons_.clear();
  recoveryWanted_ = false;
  // Must follow the change of team_ to -1, or the referee would still see the old side.
  RefreshCollisionLayers();
  HideHealthBar();
}

// Keeps team_, and a fighter already defeated keeps the defeated state and its reason. Unlike
// Leave and Defeat, it does not refresh the layers.
void VeduvezWarCombatant::EndRound() {
  Suspend();
  HideHealthBar();
  if (!defeated_) SetState(BattleState::Finished, "本局已结束");
}

void VeduvezWarCombatant::Defeat(const std::string& reason) {
  // Raised first, so Assisted and CountsForVictory already answer no to anything called from the
  // steps below. Suspend then stops the gun and the swing before the hands let go of the weapons.
  defeated_ = true;
  Suspend();
  if (VeduvezBody* owner = Owner())
    if (VeduvezHolding* hands = owner->Holding()) hands->ReleaseAll();
  HideHealthBar();
  SetState(BattleState::Defeated, reason);
  // A defeat counts as progress of the battle.
  if (VeduvezWarReferee* war = War()) war->RecordProgress();
  RefreshCollisionLayers();
}

void VeduvezWarCombatant::RefreshCollisionLayers() {
  VeduvezBody* owner = Owner();
  if (VeduvezWarReferee* war = War(); war && owner) war->RefreshCollisionLayers(*owner);
}

void VeduvezWarCombatant::EnterArmedVehicle() {
  // Being routed means having nothing to fight with, which an armed vehicle changes. A defeat is
  // not undone.
  if (!defeated_) routed_ = false;
  StopAttacks();
  ResetEntrapment();
}

void VeduvezWarCombatant::ProtectNavigationLanding() {
  if (!Assisted()) return;
  // Zero makes thinking and deciding due at once, so the fighter reacts right after landing.
  nextThink_ = 0;
  nextDecision_ = 0;
  // The later end wins: if the grace already runs to 10.5 and the landing would give 10.3, it
  // stays at 10.5.
  collisionGraceUntil_ = std::max(collisionGraceUntil_, Now() + VeduvezBattleSettings::JumpLandingGrace);
}

// ---------------------------------------------------------------- stopping attacks

void VeduvezWarCombatant::StopSpecialAttack() {
  // The reference is cleared before the cancel, so anything the cancel calls back finds no driven
  // attack. An attack this combatant did not start is left running.
  VeduvezCharacterAttack* attack = drivenSpecial_.Get();
  drivenSpecial_ = {};
  if (attack && attack->IsBusy()) attack->CancelAttack();
}

// Leaves drivenGun_ set, which is the difference from StopAttacks. A gun under manual control is
// not stopped.
void VeduvezWarCombatant::PauseAttacks() {
  StopSpecialAttack();
  VeduvezBody* owner = Owner();
  if (VeduvezThunderArmor* suit = owner ? owner->ThunderArmor() : nullptr) suit->StopBattleAttack();
  if (VeduvezGun* gun = drivenGun_.Get(); gun && !gun->ManualControl()) gun->Stop();
  if (VeduvezHolding* hands = owner ? owner->Holding() : nullptr) hands->ClearBattleSwing();
}

void VeduvezWarCombatant::StopAttacks() {
  PauseAttacks();
  drivenGun_ = {};
}
