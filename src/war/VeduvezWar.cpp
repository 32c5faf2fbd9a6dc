/*
 * Referees a battle between two sides, split by a line in x unless sides were prepared. Begin
 * enlists the living fighters, Update then reviews the round at intervals, and ReviewBattle calls
 * Finish once a side is gone, neither has combat power where that is asked for, or nothing has
 * moved the battle on for too long. Finish leads into a cleanup and then a separation, both driven
 * by Update. The collision layers taken in Begin stay held until those are over or Clear is
 * called. Damage, approaches and arrivals push lastProgress_ forward and so hold off a stalemate.
 */
#include "war/VeduvezWar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "body/VeduvezCharacterAttack.h"
#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBattleSettings.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleBattle.h"
#include "vehicles/VeduvezVehicleCombat.h"
#include "war/VeduvezBattleCleanup.h"
#include "war/VeduvezBattleHealthBar.h"
#include "war/VeduvezBattleSeparation.h"
#include "war/VeduvezWarBeacon.h"
#include "war/VeduvezWarCombatant.h"
#include "effects/VeduvezFireworkShow.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "weapons/VeduvezProjectilePool.h"
#include "world/VeduvezObjectWorld.h"

namespace {

bool Present(const VeduvezBody* b) { return b && !b->IsDestroying(); }
bool ActiveBody(const VeduvezBody* b) { return Present(b) && b->OwnerPtr()->ActiveInHierarchy(); }
double Now() { return engine::Time::time(); }

/// A snapshot of the world's bodies: joining, leaving and removal may change the registry.
std::vector<engine::Ref<VeduvezBody>> Snapshot(const VeduvezObjectWorld* world) {
  return world ? world->Bodies() : std::vector<engine::Ref<VeduvezBody>>{};
}

VeduvezVehicleCombat* VehicleAI(const VeduvezBody* b) {
  const VeduvezVehicle* v = b ? b->Vehicle() : nullptr;
  return v ? v->Combat() : nullptr;
}

bool Alive(const VeduvezBody& b) {
  const VeduvezVonnelPerson* p = b.Person();
  const VeduvezCharacterVitals* v = b.Vitals();
  return p && !p->IsDead() && !(v && v->IsDead());
}

}  // namespace

VeduvezWar::VeduvezWar()
    : cleanup_(std::make_unique<VeduvezBattleCleanup>()), separation_(std::make_unique<VeduvezBattleSeparation>()) {}

VeduvezWar::~VeduvezWar() = default;

void VeduvezWar::Initialize(VeduvezObjectWorld* world) {
  world_ = engine::Ref<VeduvezObjectWorld>(world);
  navigation_ = std::make_unique<VeduvezBattleNavigation>();
}

VeduvezCombatant* VeduvezWar::AddCombatant(VeduvezBody& person) {
  // The planner is looked up at each use: none once this referee is gone.
  engine::Ref<VeduvezWar> self(this);
  return VeduvezWarCombatant::Attach(*this, person, [self]() -> VeduvezBattleNavigation* {
    VeduvezWar* war = self.Get();
    return war ? war->Navigation() : nullptr;
  });
}

// ---------------------------------------------------------------- registration and sides

void VeduvezWar::Register(VeduvezBody& body) {
  if (!body.Person()) {
    if (navigation_) navigation_->InvalidateSurfaces();
    if (active_)
      if (VeduvezVehicleCombat* ai = VehicleAI(&body)) {
        const int team = TeamAt(body);
        if (team >= 0) ai->Join(team);
      }
    return;
  }
  VeduvezCombatant* combatant = body.Combat();
  // The combatant is attached outside a round too, because Begin passes over people without one.
  // Joining a side waits until a round is running and the person is alive.
  if (!combatant) combatant = AddCombatant(body);
  if (!combatant) return;
  if (!active_ || !Alive(body)) return;
  combatant->Join(TeamAt(body));
  // A newcomer restarts the stalemate clock.
  lastProgress_ = Now();
}

int VeduvezWar::TeamAt(const VeduvezBody& body) const {
  // Prepared sides come first, then the side of a driven armed vehicle, then position. With the
  // divider at 10, x 9.9 gives side 0 and x 10 gives side 1.
  if (auto it = preparedTeams_.find(body.InstanceId()); it != preparedTeams_.end()) return it->second;
  const VeduvezBody* placed = &body;
  // Keeps the driver of an armed vehicle on the vehicle's side. If the vehicle already fights in
  // this battle its team is taken, otherwise its position is used in place of the driver's.
  if (const VeduvezVehicle* seat = body.SeatedIn(); seat && seat->Driver() == &body && seat->Weapon())
    if (const VeduvezVehicleCombat* ai = seat->Combat()) {
      const VeduvezVehicleBattle* battle = ai->War();
      if (battle && battle->War() == InstanceId()) {
        if (Fighting(ai->Faction())) return ai->Team();
        if (const VeduvezBody* vehicle = seat->OwnerBody()) placed = vehicle;
      }
    }
  const engine::RigidBody* rb = VeduvezPart::RigidBodyOf(*placed);
  const float x = rb ? rb->Position().x : placed->OwnerPtr()->Position().x;
  return x < divider_ ? 0 : 1;
}

void VeduvezWar::SetPreparedTeams(const std::map<uint32_t, int>* teams, VeduvezBody* beacon) {
  preparedTeams_.clear();
  preparedBeacon_ = engine::Ref<VeduvezBody>(beacon);
  if (teams) preparedTeams_ = *teams;
}

bool VeduvezWar::UnitHasCombatPower(const VeduvezBody* body) {
  if (!ActiveBody(body) || body->BattleCleanupPending) return false;
  if (const VeduvezVehicle* v = body->Vehicle()) {
    const VeduvezBody* driver = v->Driver();
    return v->Weapon() && driver && Alive(*driver) && !v->Damage.Lost();
  }
  if (!body->Person() || !Alive(*body)) return false;
  // Someone seated is judged by the seat alone: a passenger has no power here, even with a suit or
  // a weapon in hand.
  if (const VeduvezVehicle* seat = body->SeatedIn())
    return seat->Driver() == body && seat->Weapon() && !seat->Damage.Lost();
  if (const VeduvezThunderArmor* suit = body->ThunderArmor(); suit && suit->HasLauncher()) return true;
  if (const VeduvezCharacterAttack* attack = body->SpecialAttack(); attack && attack->BattleCapable()) return true;
  if (const VeduvezHolding* hands = body->Holding()) {
    VeduvezGripPoint *gun = nullptr, *melee = nullptr;
    hands->BattleWeapons(gun, melee);
    return gun || melee;
  }
  return false;
}

// ---------------------------------------------------------------- the round

void VeduvezWar::CancelRounds() {
  if (const VeduvezObjectWorld* world = world_.Get())
    if (VeduvezProjectilePool* pool = world->ProjectilePool()) pool->CancelBattleRounds(InstanceId());
}

void VeduvezWar::Begin(float divider, VeduvezBody* beacon, bool requireCombatPower) {
  // Refused before the state changes. Against NaN the test x < divider_ is false for all bodies,
  // and an infinite line would put everyone placed by position on one side.
  if (!std::isfinite(divider)) return;
  // Prepared sides serve just the beacon they were made for; a start from another one, or without
  // a beacon, drops them.
  if (beacon != preparedBeacon_.Get() || !beacon) SetPreparedTeams(nullptr, nullptr);
  cleanup_->CancelWaiting();
  awaitingCleanup_ = false;
  separation_->Cancel();
  CancelRounds();

  const double now = Now();
  divider_ = divider;
  active_ = true;
  ++round_;
  result_ = Outcome::None;
  combatPowerDraw_ = requireCombatPower;
  startedAt_ = lastProgress_ = now;
  nextReview_ = now + ReviewInterval;
  nextRecovery_ = now + VeduvezBattleSettings::StalemateRecovery;
  conditions_.clear();
  approaches_.Clear();
  blueRemaining_ = redRemaining_ = 0;
  status_ = "战争开始";

  AcquireCollisionLayers();
  if (navigation_) navigation_->Clear();

  VeduvezObjectWorld* world = world_.Get();
  // Vehicles first, so that their drivers find their vehicle's side in TeamAt.
  if (VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(world))
    battle->Begin(InstanceId(), round_, [this](VeduvezBody& vehicle) {
      return vehicle.BattleCleanupPending ? -1 : TeamAt(vehicle);
    });
  for (const auto& ref : Snapshot(world)) {
    VeduvezBody* b = ref.Get();
    if (!Present(b) || b->BattleCleanupPending) continue;
    VeduvezCombatant* c = b->Combat();
    if (!c) continue;
    // Takes back the endless grace that Finish gave, so collisions can hurt again in the new
    // round.
    if (VeduvezCharacterVitals* vitals = b->Vitals()) vitals->SetBattleSeparationGrace(0);
    if (Alive(*b)) c->Join(TeamAt(*b));
    else c->Leave();
  }
  // Cleared last, because the joins above read these sides through TeamAt. Later arrivals are then
  // placed by vehicle or position.
  SetPreparedTeams(nullptr, nullptr);
}

void VeduvezWar::RecordProgress() {
  if (active_) lastProgress_ = Now();
}

void VeduvezWar::RecordApproach(const VeduvezBody& actor, const VeduvezBody& enemy, float distance) {
  if (!active_ || !Present(&actor) || !Present(&enemy) || !std::isfinite(distance)) return;
  // Actor in the high half, enemy in the low, so both directions of a pair have their own record:
  // actor 3 and enemy 5 give 3 * 2^32 + 5.
  const uint64_t key = (static_cast<uint64_t>(actor.InstanceId()) << 32) | static_cast<uint64_t>(enemy.InstanceId());
  float* closest = approaches_.Find(key);
  if (!closest) {
    // The first measurement just sets the mark. After that, progress needs more than 0.4 gained on
    // it: from 10.0, 9.7 changes nothing and 9.5 counts. The mark stays until then, so a slow
    // approach adds up too.
    approaches_.Insert(key, distance);
  } else if (distance < *closest - 0.4f) {
    *closest = distance;
    lastProgress_ = Now();
  }
}

// Counts both sides, notes loss of condition as progress, then tests the endings in order: no
// combat power, an empty side, stalemate. The order matters, since the first that applies ends the
// round.
void VeduvezWar::ReviewBattle() {
  const double now = Now();
  const int previous = blueRemaining_ + redRemaining_;
  blueRemaining_ = redRemaining_ = 0;
  bool manual = false, bluePower = false, redPower = false;
  for (const auto& ref : Snapshot(world_.Get())) {
    VeduvezBody* b = ref.Get();
    VeduvezCombatant* c = Present(b) ? b->Combat() : nullptr;
    if (!c || !c->Enlisted()) continue;
    if (!c->CountsForVictory()) {
      conditions_.erase(c->InstanceId());
      continue;
    }
    const bool blue = c->Team() == 0;
    ++(blue ? blueRemaining_ : redRemaining_);
    manual |= c->ManuallyControlled();
    if (combatPowerDraw_ && UnitHasCombatPower(b)) (blue ? bluePower : redPower) = true;
    const float condition = c->MeasureCondition();
    if (!std::isfinite(condition)) continue;
    auto it = conditions_.find(c->InstanceId());
    // Healing raises the reference without counting as progress. A fall counts once it exceeds
    // 0.005: from 0.800, 0.797 is ignored and 0.794 restarts the clock.
    if (it == conditions_.end() || condition > it->second) {
      conditions_[c->InstanceId()] = condition;
    } else if (condition < it->second - 0.005f) {
      it->second = condition;
      lastProgress_ = now;
    }
  }
  if (blueRemaining_ + redRemaining_ < previous) lastProgress_ = now;
  status_ = "战争进行中 · 蓝方 " + std::to_string(blueRemaining_) + " : " + std::to_string(redRemaining_) + " 红方";

  // Stands before the opening grace, so two sides without combat power can draw while it still
  // runs.
  if (combatPowerDraw_ && !bluePower && !redPower) {
    Finish(Outcome::Draw);
    return;
  }
  if (now - startedAt_ < VeduvezBattleSettings::OpeningGrace) return;
  if (blueRemaining_ == 0) {
    Finish(redRemaining_ > 0 ? Outcome::RedVictory : Outcome::Draw);
    return;
  }
  if (redRemaining_ == 0) {
    Finish(Outcome::BlueVictory);
    return;
  }
  // The player's hand keeps the round alive.
  if (manual) {
    // Comes after the victory tests: manual control holds off a stalemate, not a defeat.
    lastProgress_ = now;
    return;
  }
  const double idle = now - lastProgress_;
  // Recovery is asked for at most once per StalemateRecovery. Asking does not touch lastProgress_
  // here, so idle keeps growing towards StalemateTimeout unless real progress is recorded.
  if (idle >= VeduvezBattleSettings::StalemateRecovery && now >= nextRecovery_) {
    nextRecovery_ = now + VeduvezBattleSettings::StalemateRecovery;
    for (const auto& ref : Snapshot(world_.Get())) {
      VeduvezBody* b = ref.Get();
      if (VeduvezCombatant* c = Present(b) ? b->Combat() : nullptr; c && c->CountsForVictory())
        c->RequestBattleRecovery();
    }
  }
  if (idle >= VeduvezBattleSettings::StalemateTimeout) Finish(Outcome::Stalemate);
}

void VeduvezWar::Finish(Outcome outcome) {
  // Off first, so RecordProgress and RecordApproach ignore whatever the calls below set off.
  active_ = false;
  result_ = outcome;
  CancelRounds();
  switch (outcome) {
    case Outcome::BlueVictory: status_ = "蓝方获胜"; break;
    case Outcome::RedVictory: status_ = "红方获胜"; break;
    case Outcome::Draw:
      status_ = combatPowerDraw_ ? "平局 · 双方均已失去战力" : "平局 · 双方均无可作战人物";
      break;
    case Outcome::Stalemate: status_ = "僵局 · 双方无法继续有效交战"; break;
    case Outcome::None: break;
  }
  VeduvezObjectWorld* world = world_.Get();
  if (VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(world)) battle->Finish();
  for (const auto& ref : Snapshot(world)) {
    VeduvezBody* b = ref.Get();
    VeduvezCombatant* c = Present(b) ? b->Combat() : nullptr;
    if (!c) continue;
    c->EndRound();
    // No collision damage until the separation ends it.
    if (ActiveBody(b) && !b->BattleCleanupPending)
      if (VeduvezCharacterVitals* vitals = b->Vitals())
        vitals->SetBattleSeparationGrace(std::numeric_limits<float>::infinity());
  }
  // Tells Update to start the separation once the cleanup has stopped running. The collision
  // layers stay held until that is over.
  awaitingCleanup_ = true;
  if (world) cleanup_->Begin(*world);
  if (navigation_) navigation_->Clear();
  conditions_.clear();
  approaches_.Clear();
}

void VeduvezWar::OnPostBattleDeath(VeduvezBody& person) {
  // Deaths are taken in while the cleanup is awaited or the separation runs; during a round, or
  // with no battle behind, they are left alone.
  if (active_) return;
  if (awaitingCleanup_ || separation_->Running()) cleanup_->EnqueueDeath(person);
}

void VeduvezWar::Clear() {
  // Works from any phase: round, cleanup or separation. Both later phases are stopped here, so the
  // collision layers are released directly instead of by Update.
  active_ = false;
  result_ = Outcome::None;
  status_.clear();
  SetPreparedTeams(nullptr, nullptr);
  CancelRounds();
  awaitingCleanup_ = false;
  VeduvezObjectWorld* world = world_.Get();
  if (world) cleanup_->Clear(*world);
  separation_->Cancel();
  blueRemaining_ = redRemaining_ = 0;
  conditions_.clear();
  approaches_.Clear();
  if (world) {
    for (const auto& ref : Snapshot(world)) {
      VeduvezBody* b = ref.Get();
      if (!Present(b)) continue;
      if (VeduvezCharacterVitals* vitals = b->Vitals()) vitals->SetBattleSeparationGrace(0);
      if (VeduvezCombatant* c = b->Combat()) c->Leave();
    }
    if (VeduvezVehicleBattle* battle = VeduvezVehicleBattle::Of(world)) battle->Clear();
  }
  if (navigation_) navigation_->Clear();
  ReleaseCollisionLayers();
}

void VeduvezWar::ReleaseResources() {
  Clear();
  // Bars are kept between rounds and destroyed here or in ReleaseHealthBar; one that is already
  // gone reads as null and is skipped.
  for (auto& [id, bar] : vehicleBars_)
    if (VeduvezBattleHealthBar* b = bar.Get()) engine::Destroy(b->OwnerPtr());
  vehicleBars_.clear();
  if (engine::SceneObject* canvas = healthCanvas_.Get()) engine::Destroy(canvas);
  healthCanvas_.Reset();
}

// ---------------------------------------------------------------- each frame

void VeduvezWar::Update() {
  VeduvezObjectWorld* world = world_.Get();
  if (!world) return;
  if (cleanup_->Running()) {
    cleanup_->Tick(*world);
    // While a round is active a running cleanup does not hold it up; after one, the separation has
    // to wait for it.
    if (!active_ && cleanup_->Running()) return;
  }
  if (awaitingCleanup_ && !cleanup_->Running()) {
    awaitingCleanup_ = false;
    separation_->Begin(*world);
    // With nothing to separate, Begin leaves it not running and the Tick below is not reached, so
    // the layers must be released here.
    if (!separation_->Running()) ReleaseCollisionLayers();
  }
  if (!separation_->Running()) {
    if (!active_ || engine::Time::timeScale() <= 0) return;
    if (navigation_) navigation_->Tick();
    const double now = Now();
    if (now >= nextReview_) {
      nextReview_ = now + ReviewInterval;
      ReviewBattle();
    }
    return;
  }
  if (separation_->Tick(*this)) ReleaseCollisionLayers();
}

// ---------------------------------------------------------------- health bars

namespace {
float CanvasScale() {
  // A safe area 1080 high gives a scale of 3. A height that is not finite or below 1 is taken as
  // 1, so the scale stays positive.
  const float h = engine::UiScreen::SafeArea().height;
  return std::max(1.0f, std::isfinite(h) ? h : 1.0f) / 360.0f;
}
}  // namespace

engine::RectTransform* VeduvezWar::HealthBarRoot() {
  if (engine::SceneObject* obj = healthCanvas_.Get()) return obj->GetComponent<engine::RectTransform>();
  engine::RectTransform* r = engine::CreateUiObject("Battle health bars", OwnerPtr());
  auto* canvas = r->Owner().AddComponent<engine::Canvas>();
  // Behind the HUD.
  canvas->SetSortingOrder(-1);
  canvas->SetScaleFactor(CanvasScale());
  healthCanvas_ = engine::Ref<engine::SceneObject>(r->OwnerPtr());
  return r;
}

void VeduvezWar::LateUpdate() {
  if (engine::SceneObject* obj = healthCanvas_.Get())
    if (auto* canvas = obj->GetComponent<engine::Canvas>()) canvas->SetScaleFactor(CanvasScale());
}

void VeduvezWar::ShowHealthBar(VeduvezBody& vehicle, int team) {
  // The lookup adds an empty entry for a new vehicle, filled below. If creation fails it stays
  // empty and the next call tries again.
  VeduvezBattleHealthBar* bar = vehicleBars_[vehicle.InstanceId()].Get();
  if (!bar) {
    bar = VeduvezBattleHealthBar::Create(*this, vehicle, vehicle.Vehicle() != nullptr);
    if (!bar) return;
    vehicleBars_[vehicle.InstanceId()] = engine::Ref<VeduvezBattleHealthBar>(bar);
  }
  bar->Show(team);
}

void VeduvezWar::HideHealthBar(VeduvezBody& vehicle) {
  // Looks up with find, so hiding adds no entry; the bar itself is kept for the next
  // ShowHealthBar.
  auto it = vehicleBars_.find(vehicle.InstanceId());
  if (it != vehicleBars_.end())
    if (VeduvezBattleHealthBar* bar = it->second.Get()) bar->Hide();
}

void VeduvezWar::ReleaseHealthBar(VeduvezBody& vehicle) {
  auto it = vehicleBars_.find(vehicle.InstanceId());
  if (it == vehicleBars_.end()) return;
  if (VeduvezBattleHealthBar* bar = it->second.Get()) engine::Destroy(bar->OwnerPtr());
  vehicleBars_.erase(it);
}

// ---------------------------------------------------------------- beacons

bool VeduvezWar::BeaconsReady() const {
  const VeduvezObjectWorld* world = world_.Get();
  const VeduvezFireworkShow* show = world ? world->Fireworks() : nullptr;
  // No world or no show means not ready, just like a show that is switched off.
  return show && show->IsActiveAndEnabled();
}

bool VeduvezWar::FireBeacon(VeduvezBody& beacon) {
  VeduvezWarBeacon* b = beacon.WarBeacon();
  return b && b->TryFire();
}

bool VeduvezWar::BeaconBusy(const VeduvezBody& beacon) const {
  const VeduvezWarBeacon* b = beacon.WarBeacon();
  return b && b->IsBusy();
}
