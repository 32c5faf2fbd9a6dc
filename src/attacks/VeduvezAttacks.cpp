/*
 * Ties attack components to persons through one service per world. Install adds the service and a
 * person hook, the hook calls Equip, and Equip finds the factory by the person's catalog id, runs
 * it and hands the new attack its world. The lookup happens when the hook runs, so registering an
 * id later does nothing for persons already passed through it.
 */
#include "attacks/VeduvezAttacks.h"

#include <algorithm>

#include "attacks/VeduvezCharacterAttackBase.h"
#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"

VeduvezAttackService* VeduvezAttackService::Of(const VeduvezObjectWorld& world) {
  return world.Owner().GetComponent<VeduvezAttackService>();
}

std::vector<std::string> VeduvezAttackService::Ids() const {
  std::vector<std::string> ids;
  for (const auto& [id, factory] : factories_) ids.push_back(id);
  // The unordered map has no dependable order of its own.
  std::sort(ids.begin(), ids.end());
  return ids;
}

void VeduvezAttackService::Equip(VeduvezObjectWorld& world, VeduvezBody& person) const {
  // An attack already linked is kept, so a repeated call adds no second component.
  if (person.SpecialAttack()) return;
  const auto& rows = VeduvezObjectCatalog::Definitions();
  if (person.DefinitionIndex < 0 || person.DefinitionIndex >= static_cast<int>(rows.size())) return;
  const auto found = factories_.find(rows[static_cast<size_t>(person.DefinitionIndex)].Id);
  // An empty std::function would throw when called, so it counts as no entry.
  if (found == factories_.end() || !found->second) return;
  auto layout = VeduvezObjectCatalog::CharacterLayout(person.DefinitionIndex);
  if (!layout) return;
  // The world is linked after the factory returns, thus after the Initialize call inside Make.
  if (VeduvezCharacterAttackBase* attack = found->second(person, std::move(layout)))
    attack->SetWorld(engine::Ref<VeduvezObjectWorld>(&world));
}

VeduvezCharacterAttackBase* VeduvezAttacks::Attach(
    VeduvezBody& person, const std::function<VeduvezCharacterAttackBase*(engine::SceneObject&)>& add) {
  VeduvezCharacterAttackBase* attack = add(person.Owner());
  if (!attack) return nullptr;
  person.SetSpecialAttack(engine::Ref<VeduvezCharacterAttack>(attack));
  return attack;
}

VeduvezAttackService* VeduvezAttacks::Install(VeduvezObjectWorld& world) {
  if (VeduvezAttackService* existing = VeduvezAttackService::Of(world)) return existing;
  if (!VeduvezRequireInstalled(VeduvezVehicleDamageHooks::Of(world) != nullptr, "The special attacks",
                               "the vehicle damage model"))
    return nullptr;
  auto* service = world.Owner().AddComponent<VeduvezAttackService>();
  engine::Ref<VeduvezObjectWorld> worldRef(&world);
  engine::Ref<VeduvezAttackService> serviceRef(service);
  // The hook holds refs and tests both on each call, doing nothing when either is gone.
  world.AddPersonHook([worldRef, serviceRef](VeduvezBody& person) {
    VeduvezObjectWorld* w = worldRef.Get();
    const VeduvezAttackService* s = serviceRef.Get();
    if (w && s) s->Equip(*w, person);
  });
  return service;
}
