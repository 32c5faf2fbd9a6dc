// Headless sandbox runs of the hands and the gear: a person holding a rifle in
// two hands, one in a helmet and body armour, one flying the powered suit facing
// left and firing an unaimed salvo, which leaves ahead of it, to the left. The
// screenshots are written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/Png.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "person/VeduvezGripPoint.h"
#include "person/VeduvezHolding.h"
#include "person/VeduvezProtectionPlate.h"
#include "person/VeduvezProtectiveGear.h"
#include "person/VeduvezThunderArmor.h"
#include "person/VeduvezVonnelPerson.h"
#include "scene/VeduvezSceneController.h"
#include "support/PixelPng.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

using engine::Vec2;

// Follows three people in one run, each showing a different piece of equipment, with the steps
// tied to frame numbers in the pump. They spawn at frame 10, the pilot turns at 40, all are
// equipped at 60, the suit's trigger is held from 245 to 250, and the state is read at 260. The
// script's pictures fall around these steps, so its times and the frame numbers must be changed
// together. Results are copied into locals, because the checks run after the application is gone.
TEST(VeduvezHoldingScene, RifleInTwoHandsArmourAndTheFlyingSuit) {
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes";
  std::filesystem::create_directories(dir);
  const std::string shot = (dir / "holding").string();
  const std::filesystem::path script = dir / "holding-script.txt";
  {
    std::ofstream out(script);
    out << "2.0 screenshot " << shot << "-assembling.png\n"
        << "4.3 screenshot " << shot << "-suit-firing-left.png\n"
        << "4.5 screenshot " << shot << "-people.png\n"
        << "4.6 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 960;
  options.height = 540;
  engine::Ref<VeduvezSceneController> controller;
  engine::Ref<VeduvezBody> rifleman, knight, pilot, rifle;
  float pilotStart = 0, pilotEnd = 0;
  bool rifleHeldTwoHanded = false, suitReady = false, suitFlying = false, plated = false, pilotFacesLeft = false;
  int salvos = 0;
  float supportFrequency = 0;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSandbox::CreateScreen(); });
    int frame = 0;
    app.AddFramePump([&] {
      ++frame;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
      if (frame == 10) {
        rifleman = world->Spawn(person, {-4, 2.6f});
        knight = world->Spawn(person, {0, 2.6f});
        pilot = world->Spawn(person, {-8, 2.6f});  // on the left, facing left: its salvo leaves over nobody
      }
      // The turn comes before the suit is put on at frame 60, so the suit starts on a pilot who
      // already faces left.
      if (frame == 40 && pilot.Get()) pilot.Get()->Person()->Flip();
      if (frame == 60 && rifleman.Get() && knight.Get() && pilot.Get()) {
        rifle = world->SpawnHeldFromCatalog(VeduvezObjectCatalog::IndexOf("automatic_rifle"), rifleman.Get()->Holding());
        world->SpawnEquipped(VeduvezObjectCatalog::IndexOf("medieval_helmet"), knight.Get());
        world->SpawnEquipped(VeduvezObjectCatalog::IndexOf("medieval_armor"), knight.Get());
        // The height is read before the suit is equipped, so the later comparison covers the whole
        // climb from the ground.
        if (auto* rb = VeduvezPart::RigidBodyOf(*pilot.Get())) pilotStart = rb->Position().y;
        world->SpawnEquipped(VeduvezObjectCatalog::IndexOf("thunder_armor"), pilot.Get());
      }
      // Null until the suit has been equipped, so this block does nothing on earlier frames.
      // Afterwards the salvo count is refreshed each frame, and the last reading is what the check
      // sees.
      if (VeduvezThunderArmor* suit = pilot.Get() ? pilot.Get()->ThunderArmor() : nullptr) {
        // The player's trigger from the armour strip, without an aim.
        if (frame == 245) {
          suit->SetManualControl(true);
          // Manual control is switched on first, then the trigger is pulled with the game's own
          // time; it is released five frames later, about 0.08 s.
          suit->SetTrigger(true, engine::Time::time());
        }
        if (frame == 250) suit->SetTrigger(false, engine::Time::time());
        salvos = suit->SalvosFired();
      }
      // About 4.33 s, after the salvo and the first firing picture but before the quit at 4.6 s.
      if (frame == 260) {
        if (VeduvezBody* r = rifle.Get()) {
          const VeduvezGripPoint* grip = r->GripPoint();
          const VeduvezHolding* hands = rifleman.Get() ? rifleman.Get()->Holding() : nullptr;
          // Two-handed has to hold from both ends: the grip names this very Holding as its holder
          // with 6 as the main hand, and the Holding itself controls arms 4 and 6. One hand alone
          // would fail.
          rifleHeldTwoHanded = grip && hands && grip->Holder() == hands && grip->TwoHanded && grip->MainHand() == 6 &&
                               hands->ControlsArm(4) && hands->ControlsArm(6);
          // Without a held item or a support joint the frequency stays 0, and the check for more
          // than 1.5 fails.
          if (hands && !hands->Items().empty() && hands->Items()[0].SupportJoint.Get())
            supportFrequency = hands->Items()[0].SupportJoint.Get()->Frequency();
        }
        if (VeduvezBody* k = knight.Get()) {
          // Part 0 is the head and part 1 the chest, so the helmet and the body armour are each
          // checked on the part they cover.
          const VeduvezProtectionPlate* head = (*k->Parts())[0]->Protection.Get();
          const VeduvezProtectionPlate* chest = (*k->Parts())[1]->Protection.Get();
          plated = head && head->Intact() && chest && chest->Intact();
        }
        if (VeduvezBody* p = pilot.Get(); p && p->ThunderArmor()) {
          suitReady = p->ThunderArmor()->State() == VeduvezThunderArmor::Phase::Ready;
          suitFlying = p->ThunderArmor()->ControllingFlight();
          pilotFacesLeft = p->Person() && !p->Person()->FacingRight();
          if (auto* rb = VeduvezPart::RigidBodyOf(*p)) pilotEnd = rb->Position().y;
        }
      }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  EXPECT_TRUE(rifleHeldTwoHanded);
  EXPECT_GT(supportFrequency, 1.5f);
  EXPECT_TRUE(plated);
  EXPECT_TRUE(suitReady);
  EXPECT_TRUE(suitFlying);
  EXPECT_TRUE(pilotFacesLeft);
  EXPECT_GE(salvos, 1);
  // Compares frame 260 with frame 60: in those 200 frames, about 3.3 s, the suit must have lifted
  // the pilot by more than 2.5 units.
  EXPECT_GT(pilotEnd, pilotStart + 2.5f);  // risen about one body height
  const engine::PixelImage people = testsupport::ReadPngFile(shot + "-people.png");
  // Shows that the last picture was written and can be read back at the window's width.
  EXPECT_EQ(people.width, 960);
}

}  // namespace
