/*
 * Adds three effect services to the world's owner object, links each on the world, and routes the
 * person layer's hooks and the world's clearing and release events to them. Install needs a world
 * whose catalog exists. Once it returns, the services are reached through those links and
 * callbacks.
 */
#include "effects/VeduvezCombatEffects.h"

#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezFireworkShow.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "person/VeduvezPersonHooks.h"
#include "world/VeduvezInstallRequirement.h"
#include "world/VeduvezObjectWorld.h"

void VeduvezCombatEffects::Install(VeduvezObjectWorld& world) {
  engine::SceneObject& owner = world.Owner();
  // VeduvezShooting stands for the whole set: if it is present, no service is added and no event
  // is subscribed a second time.
  if (owner.GetComponent<VeduvezShooting>()) return;
  // Checked before anything is added, so a refused Install leaves the object unchanged and can be
  // repeated later.
  if (!VeduvezRequireInstalled(world.Catalog() != nullptr, "The combat effects", "an initialised object world")) return;
  auto* shooting = owner.AddComponent<VeduvezShooting>();
  world.SetShooting(engine::Ref<VeduvezShooting>(shooting));
  // The 14 fluid sprites are painted now, not inside the physics step of the first wound.
  shooting->PrepareFluidArt();
  auto* fireworks = owner.AddComponent<VeduvezFireworkShow>();
  world.SetFireworks(engine::Ref<VeduvezFireworkShow>(fireworks));
  auto* feedback = owner.AddComponent<VeduvezBlastFeedback>();
  world.SetBlastFeedback(engine::Ref<VeduvezBlastFeedback>(feedback));
  feedback->Initialize(&world);
  // The callbacks are kept by the world and may outlast the components, so they capture Refs and
  // ask Get() on each call; a component that is gone turns its callback into a no-op.
  engine::Ref<VeduvezShooting> shootingRef(shooting);
  engine::Ref<VeduvezBlastFeedback> feedbackRef(feedback);
  engine::Ref<VeduvezFireworkShow> fireworksRef(fireworks);
  // The plates and the powered suit show their effects through the person layer's hooks.
  VeduvezPersonHooks& person = world.PersonHooks();
  person.ShowPlateBreak = [shootingRef](engine::Vec2 point) {
    if (VeduvezShooting* s = shootingRef.Get()) s->ShowPlateBreak(point);
  };
  person.ShowMetalImpact = [shootingRef](engine::Vec2 point, engine::Vec2 direction) {
    if (VeduvezShooting* s = shootingRef.Get()) s->ShowProjectileImpact(point, direction, VeduvezSurfaceKind::Metal, false);
  };
  // The angle is in degrees: 90 turns (1, 0) into (0, 1).
  person.ShowArmorMissileLaunch = [shootingRef](engine::Vec2 origin, float angle) {
    if (VeduvezShooting* s = shootingRef.Get()) s->ShowArmorMissileLaunch(origin, engine::Vec2(1, 0).Rotated(angle));
  };
  world.Clearing.Subscribe([fireworksRef] {
    if (VeduvezFireworkShow* f = fireworksRef.Get()) f->Clear();
  });
  world.Releasing.Subscribe([shootingRef, feedbackRef, fireworksRef] {
    if (VeduvezShooting* s = shootingRef.Get()) s->ReleaseResources();
    if (VeduvezBlastFeedback* b = feedbackRef.Get()) b->ReleaseResources();
    if (VeduvezFireworkShow* f = fireworksRef.Get()) f->ReleaseResources();
  });
}
