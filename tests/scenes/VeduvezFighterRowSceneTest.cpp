// A headless sandbox with one fighter of every roster standing in a row, capes
// on: the capes hang behind the chests, the shield bearer's forearm box covers
// the arm only, and the screenshot is written for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"
#include "person/VeduvezCharacterCape.h"
#include "scene/VeduvezSceneController.h"
#include "support/ContentPacks.h"
#include "world/VeduvezObjectWorld.h"

namespace {

// Spawns the whole row at frame 5, lets it stand until frame 90 and then records each fighter's
// cape and the shield bearer's forearm box. The script takes the picture at 1.6 s, just after that
// reading at 1.5 s, and quits at 1.7 s. Content packs are installed first, before the ids are
// looked up in the catalog. Fighters, capes and ids share one index, so an id added to the list
// needs no other array changed.
TEST(VeduvezFighterRowScene, OneFighterOfEveryRosterWithCapes) {
  testsupport::InstallAllContentPacks();
  const std::filesystem::path dir = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "scenes";
  std::filesystem::create_directories(dir);
  const std::filesystem::path script = dir / "fighter-row-script.txt";
  {
    std::ofstream out(script);
    out << "1.6 screenshot " << (dir / "fighter-row.png").string() << "\n1.7 quit\n";
  }
  engine::AppOptions options;
  options.headless = true;
  options.inputFile = script.string();
  options.width = 1280;
  options.height = 540;
  const std::vector<std::string> ids = {"ninja_pellan",     "quorreth_kestrin",  "pirate_tamsel",   "stick_spartan",
                                        "kelmorrow_tollivan", "slayer_preslin",  "hunter_tavvo",    "wistral_varnel",
                                        "kalverin_ostreval", "orrenfell_stromhal", "orrenfell_brenvik", "warlord_dravos",
                                        "tennarow_velspar"};
  engine::Ref<VeduvezSceneController> controller;
  std::vector<engine::Ref<VeduvezBody>> fighters(ids.size());
  // Starts at -1, neither caped (1) nor bare (0), so a fighter that never spawned fails its check
  // instead of passing as one without a cape.
  std::vector<int> capes(ids.size(), -1);
  engine::Vec2 shieldBox, shieldOffset;
  {
    engine::Application app(options);
    std::string err;
    ASSERT_TRUE(app.Init(err)) << err;
    app.GetEngine().RegisterScreen("VeduvezScene", [&controller] { controller = VeduvezSceneController::CreateScreen(); });
    int frame = 0;
    app.AddFramePump([&] {
      ++frame;
      VeduvezSceneController* c = controller.Get();
      VeduvezObjectWorld* world = c ? c->Objects() : nullptr;
      if (!world) return;
      // Steps of 2.2 from -13.2 centre the thirteen fighters on x = 0: the first is at -13.2, the
      // seventh at 0 and the last at 13.2.
      if (frame == 5)
        for (size_t i = 0; i < ids.size(); ++i)
          fighters[i] = world->Spawn(VeduvezObjectCatalog::IndexOf(ids[i]),
                                     {-13.2f + 2.2f * static_cast<float>(i), 3.0f});
      if (frame == 90)
        for (size_t i = 0; i < ids.size(); ++i) {
          VeduvezBody* b = fighters[i].Get();
          if (!b) continue;
          capes[i] = b->Owner().GetComponent<VeduvezCharacterCape>() ? 1 : 0;
          // The size test protects the access to part 6, the forearm. The cast gives null for a
          // collider of another shape, and the box and offset then keep their initial values.
          if (ids[i] == "orrenfell_stromhal" && b->Parts() && b->Parts()->size() > 6)
            if (auto* box = dynamic_cast<engine::BoxCollider*>((*b->Parts())[6].Get()->Collider.Get())) {
              shieldBox = box->Size();
              shieldOffset = box->Offset();
            }
        }
    });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("VeduvezScene"));
    EXPECT_EQ(app.Run(), 0);
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    // Both directions are checked: these three must wear a cape and the others must not, so a new
    // caped id has to be added here.
    const bool caped = ids[i] == "stick_spartan" || ids[i] == "kalverin_ostreval" || ids[i] == "orrenfell_brenvik";
    EXPECT_EQ(capes[i], caped ? 1 : 0) << ids[i];
  }
  // The shield bearer's forearm box is the 24 x 76 arm inside the 80 x 96 piece, 10 pixels below its centre.
  EXPECT_NEAR(shieldBox.x, 24.0f / 106, 1e-4f);
  // Pixels divided by 106 give the collider's units: 76 / 106 is about 0.717, and the offset of 10
  // pixels downwards is about -0.094.
  EXPECT_NEAR(shieldBox.y, 76.0f / 106, 1e-4f);
  EXPECT_NEAR(shieldOffset.x, 0, 1e-4f);
  EXPECT_NEAR(shieldOffset.y, -10.0f / 106, 1e-4f);
  EXPECT_TRUE(std::filesystem::exists(dir / "fighter-row.png"));
}

}  // namespace
