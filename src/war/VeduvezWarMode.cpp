/*
 * Gives the world its one referee, then ties it to what happens in the world afterwards through a
 * behaviour hook and event subscriptions. These run after the install has returned, so they
 * capture Refs and look the war up on each call. Bodies already in the world are registered last,
 * once the referee is initialized and linked.
 */
#include "war/VeduvezWarMode.h"

#include "common/VeduvezBody.h"
#include "engine/core/SceneObject.h"
#include "props/VeduvezPropHooks.h"
#include "vehicles/damage/VeduvezVehicleDamageHooks.h"
#include "war/VeduvezWar.h"
#include "war/VeduvezWarBeacon.h"
#include "war/navigation/VeduvezBattleNavigation.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

namespace VeduvezWarMode {

void Install(VeduvezObjectWorld& world) {
  if (world.Owner().GetComponent<VeduvezWar>()) return;
  // Asked before anything is added, so a refusal leaves no half-installed war that the check above
  // would take for a finished one.
  if (!VeduvezRequireInstalled(VeduvezVehicleDamageHooks::Of(world) != nullptr, "The war mode", "the vehicle damage"))
    return;
  auto* war = world.Owner().AddComponent<VeduvezWar>();
  war->Initialize(&world);
  world.SetWar(engine::Ref<VeduvezWarReferee>(war));
  engine::Ref<VeduvezWar> warRef(war);
  engine::Ref<VeduvezObjectWorld> worldRef(&world);

  world.AddBehaviourHook([warRef, worldRef](VeduvezBody& body, const VeduvezObjectDefinition& row) {
    if (row.Id != "war_beacon" || body.WarBeacon()) return;
    VeduvezObjectWorld* w = worldRef.Get();
    auto* beacon = body.Owner().AddComponent<VeduvezWarBeacon>();
    // This link is what stops a second beacon component on the same body, and what the removal
    // handler below finds it by.
    body.SetWarBeacon(engine::Ref<VeduvezWarBeacon>(beacon));
    beacon->Initialize(&body, w ? w->Fireworks() : nullptr, warRef.Get());
  });
  world.Removing.Subscribe([warRef](VeduvezBody& body) {
    if (VeduvezWarBeacon* beacon = body.WarBeacon()) beacon->ReleaseResources();
    if (VeduvezWar* w = warRef.Get(); w && w->Navigation()) w->Navigation()->InvalidateSurfaces();
  });
  // Looked up once, here: without prop hooks at this moment, only removals refresh the surfaces
  // through this function.
  if (VeduvezPropHooks* hooks = VeduvezPropHooks::Of(world))
    hooks->SurfacesChanged.Subscribe([warRef] {
      if (VeduvezWar* w = warRef.Get(); w && w->Navigation()) w->Navigation()->InvalidateSurfaces();
    });
  // People placed before the war joined the world get their combatants now.
  for (const auto& ref : std::vector<engine::Ref<VeduvezBody>>(world.Bodies()))
    if (VeduvezBody* b = ref.Get()) war->Register(*b);
}

}  // namespace VeduvezWarMode
