#include "effects/VeduvezCombatEffects.h"

#include "effects/VeduvezBlastFeedback.h"
#include "effects/VeduvezFireworkShow.h"
#include "effects/VeduvezShooting.h"
#include "engine/core/SceneObject.h"
#include "world/VeduvezObjectWorld.h"

void VeduvezCombatEffects::Install(VeduvezObjectWorld& world) {
  engine::SceneObject& owner = world.Owner();
  if (owner.GetComponent<VeduvezShooting>()) return;
  auto* shooting = owner.AddComponent<VeduvezShooting>();
  world.SetShooting(engine::Ref<VeduvezShooting>(shooting));
  auto* fireworks = owner.AddComponent<VeduvezFireworkShow>();
  world.SetFireworks(engine::Ref<VeduvezFireworkShow>(fireworks));
  auto* feedback = owner.AddComponent<VeduvezBlastFeedback>();
  world.SetBlastFeedback(engine::Ref<VeduvezBlastFeedback>(feedback));
  feedback->Initialize(&world);
  engine::Ref<VeduvezShooting> shootingRef(shooting);
  engine::Ref<VeduvezBlastFeedback> feedbackRef(feedback);
  engine::Ref<VeduvezFireworkShow> fireworksRef(fireworks);
  world.AddClearHook([fireworksRef] {
    if (VeduvezFireworkShow* f = fireworksRef.Get()) f->Clear();
  });
  world.AddReleaseHook([shootingRef, feedbackRef, fireworksRef] {
    if (VeduvezShooting* s = shootingRef.Get()) s->ReleaseResources();
    if (VeduvezBlastFeedback* b = feedbackRef.Get()) b->ReleaseResources();
    if (VeduvezFireworkShow* f = fireworksRef.Get()) f->ReleaseResources();
  });
}
