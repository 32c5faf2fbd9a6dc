// Headless: a person standing behind a jeep is dragged by the chest at an ordinary
// pace over the jeep's rear body to its door and let go there. The person arrives
// whole and takes the seat, the jeep is not shoved aside and its glass holds
// (build/debug/test-output/vehicles/drag-to-door-*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/RigidBody.h"
#include "vehicles/SandboxRun.h"
#include "vehicles/VeduvezVehicle.h"
#include "vehicles/VeduvezVehicles.h"
#include "sandbox/VeduvezSandbox.h"
#include "vehicles/damage/VeduvezVehicleHealth.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using engine::Vec2;

// The sandbox camera at the start: (0, 6) in the middle of the 1280 x 720 window, 45 pixels per unit.
std::string At(Vec2 world) {
  return std::to_string(static_cast<int>(std::lround(640 + 45 * world.x))) + " " +
         std::to_string(static_cast<int>(std::lround(360 - 45 * (world.y - 6))));
}

TEST(DragToDoorScene, APersonDraggedOverTheRearToTheDoorArrivesWholeAndSits) {
  const std::string shot = (vehicles_test::SandboxOutput() / "drag-to-door").string();
  // The jeep (about 17 units long) rests at x = 3, nose right, its door a little ahead of its middle; the
  // person stands behind it at x = -10.
  const float jeepX = 3;
  const Vec2 chest{-10, 3.1f}, door{jeepX + 1.2f, 5.1f};
  std::vector<std::pair<double, std::string>> events = {
      {1.8, "mouse_move " + At(chest)}, {1.85, "mouse_down left"}, {1.9, "mouse_move " + At(chest + Vec2(0.6f, 0.6f))},
      {3.6, "screenshot " + shot + "-1-over-the-rear.png"}, {5.6, "screenshot " + shot + "-2-at-the-door.png"},
      {5.7, "mouse_up left"}, {6.4, "screenshot " + shot + "-3-seated.png"}, {6.5, "quit"}};
  const Vec2 from = chest + Vec2(0.6f, 1.4f);
  for (int i = 0; i <= 42; ++i) {  // 3.5 s at about 4 units a second
    const float k = static_cast<float>(i) / 42;
    events.push_back({2.0 + 3.5 * k, "mouse_move " + At(from + (door - from) * k)});
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::ostringstream script;
  script << "# grab the person by the chest, lift it a little and drag it over the jeep's rear to the door\n";
  for (const auto& [t, e] : events) script << t << " " << e << "\n";
  engine::Ref<VeduvezBody> jeep, person;
  int severed = 0;
  float jeepStart = 0, jeepMoved = 0;
  bool seated = false;
  float glassStart = -1, glassEnd = -1;
  vehicles_test::RunSandbox(
      "drag-to-door-script.txt", script.str(),
      [](VeduvezObjectWorld& w) { VeduvezSandbox::Install(w, VeduvezSandbox::Stage::VehicleDamage); },
      [](double t) { return vehicles_test::NearShot(t, {3.6, 5.6, 6.4}); },
      [&](const vehicles_test::SandboxFrame& f) {
        if (f.Passes(0.1)) jeep = f.World.Spawn(VeduvezObjectCatalog::IndexOf("jeep"), {jeepX, 3});
        if (f.Passes(0.2)) {
          person = f.World.Spawn(VeduvezObjectCatalog::IndexOf("vonnel_person"), {chest.x, 2.6f});
          if (VeduvezBody* p = person.Get()) p->Vitals()->PartSevered.Subscribe([&severed](int) { ++severed; });
        }
        VeduvezBody* v = jeep.Get();
        if (!v) return;
        const float x = VeduvezPart::RigidBodyOf(*v)->Position().x;
        if (f.Passes(1.7)) jeepStart = x;
        if (f.Time > 1.7) jeepMoved = std::max(jeepMoved, std::fabs(x - jeepStart));
        if (const VeduvezVehicleHealth* h = v->VehicleHealth()) {
          if (f.Passes(1.7)) glassStart = h->ModuleHealth(VeduvezVehicleHealth::Glass);
          glassEnd = h->ModuleHealth(VeduvezVehicleHealth::Glass);
        }
        if (f.Passes(6.3)) seated = person.Get() && v->Vehicle()->Driver() == person.Get();
      });
  EXPECT_EQ(severed, 0);
  EXPECT_LT(jeepMoved, 0.3f);
  EXPECT_GT(glassStart, 0);
  EXPECT_FLOAT_EQ(glassEnd, glassStart) << "the glass took the person's blows";
  EXPECT_TRUE(seated);
}

}  // namespace
