// Quick battle, cloning and the weapon hand-out: filling the world at random.
#include <algorithm>
#include <cmath>
#include <limits>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezCombatant.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezWarReferee.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "person/VeduvezVonnelPerson.h"
#include "world/VeduvezAvailability.h"
#include "world/VeduvezCloningEffect.h"
#include "world/VeduvezObjectWorld.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"

using engine::Vec2;

namespace {

// Every wait is scaled game time, so the preparation pauses with the game clock. The world is held
// weakly across the waits, and the callbacks into it run only while it exists.
engine::Task QuickBattlePreparation(engine::Ref<VeduvezObjectWorld> world, engine::Ref<VeduvezBody> beacon,
                                    std::function<void(const std::string&)> onProgress,
                                    std::function<bool()> stillRunning, std::function<void()> finish) {
  // Finish runs before the callback, so a listener that asks QuickBattleRunning on the final
  // message already gets false.
  auto report = [&](const char* text) {
    finish();
    if (onProgress) onProgress(text);
  };
  auto progress = [&](const char* text) {
    if (onProgress) onProgress(text);
  };
  // After each wait: stopped by a clear, or the beacon was removed.
  auto cancelled = [&]() {
    // The weak reference is tested first because stillRunning reads members of the world. This
    // exit neither reports nor calls finish, since the flag is already down or belongs to a newer
    // battle.
    if (!world || !stillRunning()) return true;
    const auto& bodies = world->Bodies();
    if (beacon && std::any_of(bodies.begin(), bodies.end(), [&](const auto& r) { return r == beacon; })) return false;
    report("战争信标已移除 · 快速战斗已取消");
    return true;
  };
  co_await engine::WaitSeconds(0.5);
  if (cancelled()) co_return;
  const std::map<uint32_t, int> teams = world->LineUpQuickBattleTeams();
  progress("快速战斗布置中 · 双方人物已到位");
  co_await engine::WaitSeconds(0.5);
  if (cancelled()) co_return;
  // The hand-out looks for living, unseated people in the registry, so the line-up must come
  // first; seated drivers get nothing. A refusal text is ignored and the preparation goes on.
  world->DistributeRandomWeapons(nullptr);
  progress("快速战斗布置中 · 武器已配发");
  co_await engine::WaitSeconds(0.5);
  if (cancelled()) co_return;
  VeduvezWarReferee* war = world->War();
  VeduvezBody* b = beacon.Get();
  if (war && b) {
    war->SetPreparedTeams(&teams, b);
    if (war->FireBeacon(*b)) {
      report("快速战斗已布置 · 战争信标启动中");
      co_return;
    }
    war->SetPreparedTeams(nullptr, nullptr);
  }
  report("战争信标启动失败");
}

}  // namespace

// A body without vitals does not count as living, so it is left out of both the cloning limit and
// the weapon hand-out.
bool VeduvezObjectWorld::IsLivingPerson(const VeduvezBody* body) const {
  if (!ActiveBody(body) || !body->Person()) return false;
  const VeduvezCharacterVitals* vitals = body->Vitals();
  return vitals && !vitals->IsDead();
}

// ---------------------------------------------------------------- quick battle

std::string VeduvezObjectWorld::StartQuickBattle(std::function<void(const std::string&)> onProgress) {
  // The preparation waits in scaled game time, so with the clock stopped it would hang at its
  // first wait.
  if (engine::Time::timeScale() <= 0) return "恢复时间后可开启快速战斗";
  const auto& rows = VeduvezObjectCatalog::Definitions();
  bool character = false, weapon = false;
  int beacon = -1;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The beacon's index is noted before the availability test, so an unavailable beacon row is
    // still found and CanPlace decides about it below.
    if (rows[i].Id == "war_beacon") beacon = static_cast<int>(i);
    if (!VeduvezAvailability::IsAvailable(rows[i])) continue;
    character |= rows[i].Character();
    weapon |= IsDistributableWeapon(rows[i]);
  }
  if (beacon < 0 || !character || !weapon) return "快速战斗所需物品不可用";
  // The player's scene is cleared only once the beacon is sure to be made and to fire.
  const Vec2 beaconSpot(0, rows[beacon].Size.y / 2 + 0.08f);
  const VeduvezWarReferee* war = War();
  if (!war || !war->BeaconsReady() || !CanPlace(beacon, beaconSpot)) return "战争信标放置失败";
  Clear();
  VeduvezBody* beaconBody = Spawn(beacon, beaconSpot);
  // Without the beacon's behaviour there is no rocket to start the war.
  if (!beaconBody || !beaconBody->WarBeacon()) return "战争信标放置失败";
  quickBattleRunning_ = true;
  // A fresh number outdates an earlier preparation that is still waiting. If battle 1 is asleep
  // when battle 2 starts, the running flag is true again, but 1 no longer equals 2, so the first
  // one stops quietly.
  const uint32_t generation = ++quickBattleGeneration_;
  StartTask(QuickBattlePreparation(
      engine::Ref<VeduvezObjectWorld>(this), engine::Ref<VeduvezBody>(beaconBody), std::move(onProgress),
      [this, generation] { return quickBattleRunning_ && quickBattleGeneration_ == generation; },
      [this] { quickBattleRunning_ = false; }));
  return "快速战斗布置中 · 战争信标已放置";
}

// Fills both sides from the available rows and notes the team of each body that really spawned, 0
// on the left and 1 on the right. A refused spawn is skipped, so a side can end up smaller than
// planned.
std::map<uint32_t, int> VeduvezObjectWorld::LineUpQuickBattleTeams() {
  std::map<uint32_t, int> teams;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  std::vector<int> characters, vehicles;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!VeduvezAvailability::IsAvailable(rows[i])) continue;
    if (rows[i].Character()) characters.push_back(static_cast<int>(i));
    if (rows[i].Category == VeduvezObjectCategory::WarVehicle) vehicles.push_back(static_cast<int>(i));
  }
  if (characters.empty()) return teams;
  // One draw holds for both sides: in about three line-ups out of ten both try for a vehicle,
  // otherwise neither does.
  const bool withVehicles = !vehicles.empty() && engine::Random::Value() < 0.3f;
  auto pick = [](const std::vector<int>& list) { return list[engine::Random::Range(0, static_cast<int>(list.size()))]; };
  for (int side : {-1, 1}) {
    const int team = side < 0 ? 0 : 1;
    auto enter = [&](VeduvezBody* b) {
      if (b) teams[b->InstanceId()] = team;
    };
    if (!withVehicles) {
      for (int i = 0; i < 5; ++i) {
        const int row = pick(characters);
        // Slots start 10.5 apart and are 8 wide: slot 0 spans 7 to 15, slot 1 spans 17.5 to 25.5
        // and slot 4 spans 49 to 57. The chosen centres on one side thus stay at least 2.5 apart
        // and inside the walls at 64.
        const float x = static_cast<float>(side) * engine::Random::Range(10.5f * i + 7, 10.5f * i + 15);
        enter(Spawn(row, {x, rows[row].Size.y / 2 + 0.08f}));
      }
    } else {
      const int vehicleSlot = engine::Random::Range(0, 6);
      float cursor = 6;
      for (int i = 0; i < 6; ++i) {
        const int row = i == vehicleSlot ? pick(vehicles) : pick(characters);
        const Vec2 size = rows[row].Size;
        // The cursor marks the inner edge of the next body, measured outward from the middle. On
        // the left, a row 2 wide at cursor 6 gets centre -7, and the next edge lies 2 to 3 beyond
        // 8, whether or not the spawn succeeded.
        const Vec2 centre(static_cast<float>(side) * (cursor + size.x / 2), size.y / 2 + 0.08f);
        enter(i == vehicleSlot ? SpawnWarVehicleFromCatalog(row, centre) : Spawn(row, centre));
        cursor += size.x + engine::Random::Range(2.0f, 3.0f);
      }
    }
  }
  return teams;
}

// ---------------------------------------------------------------- cloning

std::optional<std::string> VeduvezObjectWorld::CloningRestriction() const {
  int living = 0;
  for (const auto& ref : bodies_)
    if (IsLivingPerson(ref.Get())) ++living;
  // Exactly 10 living people still pass, so a batch of 10 can bring the scene to 20; with 11 the
  // request is refused.
  if (living > CloningPopulationLimit) return std::string(PopulationLimitMessage);
  if (engine::Time::timeScale() <= 0) return std::string("恢复时间后可使用物品");
  return std::nullopt;
}

std::string VeduvezObjectWorld::CloneCharacters(VeduvezBody* machine, std::function<void(const std::string&)> completed) {
  (void)completed;
  // The reference is kept by the world and not per machine, so a playing effect blocks the other
  // machines too.
  if (VeduvezCloningEffect* effect = activeCloning_.Get(); effect && effect->IsPlaying())
    return "克隆进行中 · 请等待能量释放完成";
  if (auto refusal = CloningRestriction()) return *refusal;
  std::vector<int> characters;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].Character() && VeduvezAvailability::IsAvailable(rows[i])) characters.push_back(static_cast<int>(i));
  if (characters.empty()) return "暂无可克隆的人物";
  // Without a machine the batch is spawned at once and its text returned; the completed callback
  // is not used on this path.
  if (!machine) return SpawnCloningBatch(characters);
  VeduvezPart* primary = machine->Primary();
  if (!primary || !cloningMachineCheck_ || !cloningMachineCheck_(*machine)) return "克隆机不可用";
  auto* effect = primary->OwnerPtr()->GetComponent<VeduvezCloningEffect>();
  if (!effect) effect = primary->OwnerPtr()->AddComponent<VeduvezCloningEffect>();
  activeCloning_ = engine::Ref<VeduvezCloningEffect>(effect);
  engine::Ref<VeduvezObjectWorld> self(this);
  engine::Ref<VeduvezBody> machineRef(machine);
  // Both callbacks may run when the world or the machine is gone, so they hold weak references and
  // a copied list of rows. The first spawns the batch and answers whether it did; a refusal at
  // that point reaches the completed callback too.
  effect->Begin(
      machine,
      [self, characters, completed]() {
        VeduvezObjectWorld* world = self.Get();
        if (!world) return false;
        // The restriction is asked again at the release: the world may have filled up meanwhile.
        if (auto refusal = world->CloningRestriction()) {
          if (completed) completed(*refusal);
          return false;
        }
        const std::string done = world->SpawnCloningBatch(characters);
        if (completed) completed(done);
        return true;
      },
      [self, machineRef]() {
        VeduvezObjectWorld* world = self.Get();
        const VeduvezBody* m = machineRef.Get();
        return world && m && world->cloningMachineCheck_ && world->cloningMachineCheck_(*m);
      });
  return "克隆启动 · 蓄能扫描中";
}

std::string VeduvezObjectWorld::SpawnCloningBatch(const std::vector<int>& characters) {
  // Rows are drawn with repetition, so a character can appear several times. The position is
  // worked out anew for each clone from the registry as it then stands.
  for (int k = 0; k < CloningBatchSize; ++k) {
    const int row = characters[engine::Random::Range(0, static_cast<int>(characters.size()))];
    Spawn(row, CloningPosition(row));
  }
  return "克隆完成 · 已随机生成10名人物";
}

// Scores candidate spots for a clone: 256 points along the ground, then, if the ground is full,
// 128 random points in the air. The first perfect spot is taken at once; otherwise the least bad
// one seen is returned. An unknown row gives the origin.
Vec2 VeduvezObjectWorld::CloningPosition(int index) const {
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(index);
  if (!row) return {};
  const Vec2 size = row->Size;
  const float w = size.x, h = size.y;
  struct Obstacle {
    VeduvezBounds bounds;
    float gap;
  };
  std::vector<Obstacle> obstacles;
  for (const auto& ref : bodies_) {
    const VeduvezBody* b = ref.Get();
    if (!ActiveBody(b)) continue;
    // Things need 0.15 of room, but people need a body height: the larger of the clone's height
    // and the other person's scaled height.
    float gap = 0.15f;
    if (const VeduvezObjectDefinition* other = VeduvezObjectCatalog::Row(b->DefinitionIndex); other && other->Character())
      gap = std::max(h, other->Size.y * std::fabs(b->Owner().LossyScale().y));
    obstacles.push_back({VeduvezPart::BoundsOf(*b), gap});
  }
  // Crowding sums the areas where the clone's box, grown by 0.15 on each side, meets the
  // obstacles. Clearance is the smallest ratio of real distance to wanted gap, capped at 1.
  // Standing 1 away from a person whose gap is 2 gives crowding 0 and clearance 0.5.
  auto score = [&](Vec2 c, float& crowding, float& clearance) {
    crowding = 0;
    clearance = 1;
    for (const Obstacle& o : obstacles) {
      const float gx = w / 2 + 0.15f, gy = h / 2 + 0.15f;
      const float ox = std::min(c.x + gx, o.bounds.Max().x) - std::max(c.x - gx, o.bounds.Min().x);
      const float oy = std::min(c.y + gy, o.bounds.Max().y) - std::max(c.y - gy, o.bounds.Min().y);
      if (ox > 0 && oy > 0) crowding += ox * oy;
      const float dx = std::max(std::max(o.bounds.Min().x - (c.x + w / 2), (c.x - w / 2) - o.bounds.Max().x), 0.0f);
      const float dy = std::max(std::max(o.bounds.Min().y - (c.y + h / 2), (c.y - h / 2) - o.bounds.Max().y), 0.0f);
      const float distance = std::sqrt(dx * dx + dy * dy);
      clearance = std::min(clearance, o.gap > 0 ? distance / o.gap : 1.0f);
    }
    clearance = std::min(clearance, 1.0f);
  };
  const float xMin = Left + w / 2 + 0.15f, xMax = Right - w / 2 - 0.15f;
  Vec2 best;
  float bestA = std::numeric_limits<float>::infinity(), bestV = -1;
  bool haveBest = false;
  auto consider = [&](Vec2 c) {
    float a = 0, v = 0;
    score(c, a, v);
    // Perfect means no overlap and the full gap to each obstacle. Other spots compete for best:
    // less crowding first, more clearance between equals.
    if (v >= 1 && a <= 0) return true;
    if (!haveBest || a < bestA || (a == bestA && v > bestV)) {
      best = c;
      bestA = a;
      bestV = v;
      haveBest = true;
    }
    return false;
  };
  // The random start spreads the clones out, and the index wraps so that all 256 points can still
  // be reached. With start 200, step 55 tests xMax and step 56 tests xMin.
  const int start = engine::Random::Range(0, 256);
  for (int i = 0; i < 256; ++i) {
    const Vec2 c(xMin + (xMax - xMin) * static_cast<float>((start + i) % 256) / 255.0f, h / 2 + 0.08f);
    if (consider(c)) return c;
  }
  // The air is tried when every ground point overlapped something. A ground point that is merely
  // too close to someone is kept instead.
  if (bestA > 0) {
    for (int i = 0; i < 128; ++i) {
      const Vec2 c(engine::Random::Range(xMin, xMax), engine::Random::Range(h / 2 + 0.08f, Ceiling - h / 2 - 0.15f));
      if (consider(c)) return c;
    }
  }
  return best;
}

// ---------------------------------------------------------------- weapon hand-out

bool VeduvezObjectWorld::IsDistributableWeapon(const VeduvezObjectDefinition& row) {
  return row.GripPixel.has_value() &&
         (row.Category == VeduvezObjectCategory::MeleeWeapon || row.Category == VeduvezObjectCategory::RangedWeapon);
}

bool VeduvezObjectWorld::IsAvailableDistributableWeapon(const VeduvezObjectDefinition& row) {
  return IsDistributableWeapon(row) && VeduvezAvailability::IsAvailable(row);
}

bool VeduvezObjectWorld::CanReceiveDistributedWeapon(const VeduvezBody* body) const {
  // A person already holding a weapon is skipped.
  return IsLivingPerson(body) && !body->SeatedIn() && (!body->Holding() || !body->Holding()->HasHeldWeapon());
}

std::optional<std::string> VeduvezObjectWorld::WeaponDistributionRestriction() const {
  if (engine::Time::timeScale() <= 0) return std::string("恢复时间后可使用物品");
  bool anyPerson = false, anyRecipient = false;
  for (const auto& ref : bodies_) {
    const VeduvezBody* b = ref.Get();
    if (!IsLivingPerson(b) || b->SeatedIn()) continue;
    // Kept apart from anyRecipient to choose between two refusals: everybody outside a vehicle is
    // armed already, or nobody is there to arm.
    anyPerson = true;
    anyRecipient |= CanReceiveDistributedWeapon(b);
  }
  if (!anyRecipient)
    return std::string(anyPerson ? "车外存活人物均已握持武器 · 无需配发" : "场景中没有车外存活人物 · 未配发武器");
  const auto& rows = VeduvezObjectCatalog::Definitions();
  if (std::none_of(rows.begin(), rows.end(), IsAvailableDistributableWeapon)) return std::string("暂无可配发的武器");
  return std::nullopt;
}

std::string VeduvezObjectWorld::DistributeRandomWeapons(std::function<void(VeduvezBody*)> onDelivered) {
  if (auto refusal = WeaponDistributionRestriction()) return *refusal;
  // The recipients are gathered first, so the loop below does not depend on the registry staying
  // unchanged while weapons spawn. Each one is tested again at its turn, since an earlier delivery
  // or its callback may have changed things.
  std::vector<engine::Ref<VeduvezBody>> recipients;
  for (const auto& ref : bodies_)
    if (CanReceiveDistributedWeapon(ref.Get())) recipients.push_back(ref);
  std::vector<int> weapons;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  for (size_t i = 0; i < rows.size(); ++i)
    if (IsAvailableDistributableWeapon(rows[i])) weapons.push_back(static_cast<int>(i));
  if (weapons.empty()) return "暂无可配发的武器";
  int delivered = 0, equipped = 0;
  for (const auto& ref : recipients) {
    VeduvezBody* person = ref.Get();
    if (!CanReceiveDistributedWeapon(person)) continue;
    // A person with a special attack gets a weapon about one time in ten and is otherwise passed
    // over without counting as a delivery.
    if (person->SpecialAttack() && !(engine::Random::Value() < 0.1f)) continue;
    const int row = weapons[engine::Random::Range(0, static_cast<int>(weapons.size()))];
    VeduvezBody* weapon = Spawn(row, WeaponDeliveryPosition(row, *person));
    if (!weapon) continue;
    ++delivered;
    VeduvezCombatant* combatant = person->Combat();
    if (combatant) weapon->BattleOrigin = combatant->Faction();
    VeduvezHolding* hands = person->Holding();
    // When the hands refuse, the weapon stays where it was spawned and the combatant is told of
    // its grip. Delivered counts both outcomes, equipped the first alone: 5 delivered and 3
    // equipped adds the closing clause to the text.
    if (hands && weapon->GripPoint() && hands->TryEquipGrantedWeapon(weapon->GripPoint())) ++equipped;
    else if (combatant && weapon->GripPoint()) combatant->RememberWeapon(*weapon->GripPoint());
    if (onDelivered) onDelivered(weapon);
  }
  std::string text = "武器配发完成 · " + std::to_string(delivered) + "人各获得一件随机武器 · 已装备" +
                     std::to_string(equipped) + "件";
  if (equipped < delivered) text += "，其余已放在人物身旁";
  return text;
}

Vec2 VeduvezObjectWorld::WeaponDeliveryPosition(int index, const VeduvezBody& recipient) const {
  const VeduvezBounds bounds = VeduvezPart::BoundsOf(recipient);
  const VeduvezObjectDefinition* row = VeduvezObjectCatalog::Row(index);
  if (!row) return bounds.Center.xy();
  const Vec2 size = row->Size;
  const VeduvezVonnelPerson* controller = recipient.Person();
  const float facing = controller && controller->FacingSign() < 0 ? -1.0f : 1.0f;
  Vec2 first;
  // Tries alternate between the side the person faces and the one behind, moving out by the
  // weapon's width plus 0.2 after each pair. For a weapon 1 wide, the centre is aimed 0.7 beyond
  // the person's box for k 0 and 1, then 1.9 for 2 and 3.
  for (int k = 0; k < 8; ++k) {
    const float sign = k % 2 == 0 ? facing : -facing;
    const float offset = ((size.x + 0.2f) * static_cast<float>(k / 2) + 0.2f) * sign;
    const float x = sign > 0 ? bounds.Max().x + size.x / 2 + offset : bounds.Min().x - size.x / 2 + offset;
    const Vec2 candidate = PlacementPoint(index, {x, bounds.Min().y + size.y / 2 + 0.08f});
    if (k == 0) first = candidate;
    if (CanExitAt(index, candidate)) return candidate;
  }
  // With none of the eight spots free, the first one in front is returned anyway and Spawn has to
  // cope with it.
  return first;
}
