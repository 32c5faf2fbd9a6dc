// The vehicle control panel joins the sandbox drawer: directly on a drawer
// already built, or through the world's control-panel slot when the drawer is
// built after the vehicles were installed.
#include "engine/ui/RectTransform.h"
#include "scene/VeduvezObjectPanel.h"
#include "vehicles/VeduvezVehicleControls.h"
#include "vehicles/VeduvezVehicles.h"
#include "world/VeduvezObjectWorld.h"

VeduvezVehicleControls* VeduvezVehicles::InstallControls(VeduvezObjectPanel& drawer, engine::RectTransform* safe) {
  if (auto* existing = dynamic_cast<VeduvezVehicleControls*>(drawer.Drive())) return existing;
  if (!safe) return nullptr;
  auto* controls = drawer.Owner().AddComponent<VeduvezVehicleControls>();
  engine::Ref<VeduvezObjectPanel> status(&drawer);
  controls->Initialize(safe, drawer.Font(), [status](const std::string& text) {
    if (VeduvezObjectPanel* d = status.Get()) d->ShowStatus(text);
  });
  drawer.SetControlPanels(drawer.Weapons(), drawer.Armor(), controls, drawer.Characters());
  return controls;
}

namespace VeduvezVehicles {

void InstallControlPanelSlot(VeduvezObjectWorld& world) {
  world.Screen().ControlPanels.Subscribe(
      [](VeduvezObjectPanel& drawer, engine::RectTransform* safe, std::shared_ptr<engine::Font>) {
        InstallControls(drawer, safe);
      });
}

}  // namespace VeduvezVehicles
