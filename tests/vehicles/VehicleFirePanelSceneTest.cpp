// A headless sandbox run driven by an input script: a crewed heavy tank is
// tapped to select it, its fire button is pressed (a shot at the barrel's rest
// aim) and dragged out onto a jeep, where the resting reticle fires the cannon
// again once it has reloaded. The screenshots are for looking at.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "effects/VeduvezCombatEffects.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "props/VeduvezProps.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicleControls.h"
#include "vehicles/VeduvezVehicleWeapon.h"
#include "vehicles/VeduvezVehicles.h"
#include "weapons/VeduvezWeapons.h"
#include "world/VeduvezObjectWorld.h"
#include "SandboxRun.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;
using A = VeduvezVehicleControls::Action;

// Window pixels (640 x 360, top-left origin) under the sandbox's first view (centre (0, 6), 8 units
// half-height: 22.5 pixels a unit). The tank rests at x = -20 with only its front and cannon in view,
// the jeep at x = 6 (its rear under the aim); the panel's fire button is the row above Flip.
constexpr int kWidth = 640, kHeight = 360;
constexpr Vec2 kTankHull{50, 202.5f}, kFire{536, 208}, kJeep{342.5f, 215};

TEST(VehicleFirePanelScene, ATankFiresAtAJeepFromThePanel) {
  const std::string shot = (vehicles_test::SandboxOutput() / "panel-fire").string();
  auto at = vehicles_test::ScriptPoint;
  std::ostringstream script;
  script << "# a crewed tank selected, fire held (a shot at rest), dragged onto the jeep and rested there\n"
         << "3.4 screenshot " << shot << "-1-crewed.png\n"
         << "3.5 mouse_move " << at(kTankHull) << "\n3.55 mouse_down left\n3.65 mouse_up left\n"
         << "3.9 screenshot " << shot << "-2-selected.png\n"
         << "4.0 mouse_move " << at(kFire) << "\n4.05 mouse_down left\n"
         << "4.1 screenshot " << shot << "-3-first-shot.png\n"
         << "4.3 mouse_move 475 210\n4.4 mouse_move 410 212\n4.5 mouse_move " << at(kJeep) << "\n"
         << "5.2 screenshot " << shot << "-4-aimed.png\n"
         << "6.2 screenshot " << shot << "-5-second-shot.png\n"
         << "6.6 screenshot " << shot << "-6-hit.png\n"
         << "6.7 mouse_up left\n"
         << "7.0 quit\n";
  engine::Ref<VeduvezBody> tank, jeep;
  bool crewed = false, selected = false, fireWhereScripted = false, firedAtRest = false, aimed = false;
  bool reticleShown = false, secondShot = false, released = false;
  float restElevation = 99, aimedElevation = 0;
  Vec2 jeepBefore, jeepAfter;
  vehicles_test::RunSandbox(
      "panel-fire-script.txt", script.str(),
      [](VeduvezObjectWorld& w) { VeduvezSandbox::Install(w, VeduvezSandbox::Stage::Vehicles); },
      // Drawn around the first shots, and all the while the reticle is dragged (the panel aims through the
      // main camera).
      [](double t) { return (t >= 4.0 && t <= 6.7) || vehicles_test::NearShot(t, {3.4, 3.9}); },
      [&](const vehicles_test::SandboxFrame& f) {
        VeduvezObjectWorld& world = f.World;
        VeduvezVehicleControls& panel = f.Panel;
        const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
        if (f.Passes(0.15)) {
          tank = world.Spawn(VeduvezObjectCatalog::IndexOf("heavy_tank"), {-20, 8});
          jeep = world.Spawn(VeduvezObjectCatalog::IndexOf("jeep"), {6, 6});
        }
        if (f.Passes(1.2) && tank.Get() && jeep.Get()) {
          world.SpawnDriver(person, tank.Get());
          world.SpawnDriver(person, jeep.Get());
        }
        VeduvezVehicle* v = tank.Get() ? tank.Get()->Vehicle() : nullptr;
        VeduvezVehicleWeapon* cannon = v ? v->Weapon() : nullptr;
        if (!cannon || !jeep.Get()) return;
        const Vec2 jeepAt = VeduvezPart::RigidBodyOf(*jeep.Get())->Position();
        if (f.Passes(3.45)) {
          crewed = v->Driver() && jeep.Get()->Vehicle()->Driver() && !v->HatchBusy();
          jeepBefore = jeepAt;
        }
        if (f.Passes(3.95)) {
          selected = panel.Selected() == v && panel.Visible();
          fireWhereScripted = panel.ButtonRect(A::Fire)->ContainsScreenPoint({kFire.x, kHeight - kFire.y});
        }
        if (f.Passes(4.09)) {  // held without dragging: one shot at the barrel's rest aim
          firedAtRest = cannon->SecondsToNextShot() > 1.5f;
          restElevation = cannon->Elevation();
        }
        if (f.Passes(5.1)) {
          aimed = cannon->HasManualAim();
          reticleShown = panel.Fire(0).DraggingAim && panel.Fire(0).Reticle.Get() &&
                         panel.Fire(0).Reticle.Get()->Owner().ActiveSelf();
          aimedElevation = cannon->Elevation();
        }
        if (f.Passes(6.15)) secondShot = cannon->SecondsToNextShot() > 1.5f;  // fired again after its reload
        if (f.Passes(6.9)) {
          released = !cannon->ManualTrigger();
          jeepAfter = jeepAt;
        }
      },
      kWidth, kHeight);
  EXPECT_TRUE(crewed);
  EXPECT_TRUE(selected);
  EXPECT_TRUE(fireWhereScripted);
  EXPECT_TRUE(firedAtRest);
  EXPECT_NEAR(restElevation, 0, 0.5f);
  EXPECT_TRUE(aimed);
  EXPECT_TRUE(reticleShown);
  EXPECT_LT(aimedElevation, -1);  // the jeep lies below the muzzle
  EXPECT_TRUE(secondShot);
  EXPECT_TRUE(released);
  EXPECT_GT((jeepAfter - jeepBefore).Length(), 0.02f);  // the shell's blast pushed the jeep
}

}  // namespace
