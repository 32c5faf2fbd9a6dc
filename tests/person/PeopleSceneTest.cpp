// Five people spawned by the object world stand side by side, drawn headless;
// one is pushed hard, falls and gets up again. The pictures go to the test
// output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/core/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "person/PersonFixture.h"
#include "world/VeduvezObjectWorld.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using namespace person_fixture;

namespace {

std::string OutputPath(const std::string& name) {
  return std::string(VARROWICK_TEST_OUTPUT_DIR) + "/person/" + name;
}


// Takes the largest absolute angle of the first three bodies, so one leaning piece is enough to
// fail the limit. WrapAngle comes first because a person that has rolled over may carry whole
// turns in its rotation.
float Tilt(const std::vector<engine::RigidBody*>& bodies) {
  float worst = 0;
  for (int i : {0, 1, 2}) worst = std::max(worst, std::fabs(VeduvezPersonSprings::WrapAngle(bodies[i]->Rotation())));
  return worst;
}

// Side by side from the left, the last one with room to its right.
float HomeX(int i) { return -8.0f + 2.5f * static_cast<float>(i); }


TEST(PeopleScene, FivePeopleStandAndThePushedOneGetsUp) {
  std::filesystem::create_directories(OutputPath(""));
  std::string err;
  auto window = engine::Window::Create(true, 640, 360, "people", err);
  ASSERT_TRUE(window) << err;
  {
    // The physics step equals the 0.02 s passed to RunFrame below, which is what lets the loop
    // count time in frames.
    engine::Engine eng(engine::EngineConfig{0.02f, 11});
    auto* camObj = engine::SceneObject::Create("Main Camera");
    camObj->SetPosition(engine::Vec3{0, 4, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor({0.55f, 0.7f, 0.85f, 1});
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    // The unit box is scaled to 136 by 4 around y = -2, so its top edge is at y = 0, where the
    // feet land.
    ground->SetPosition(Vec2{0, -2});
    ground->AddComponent<engine::BoxCollider>()->SetSize({1, 1});
    ground->SetLocalScale({136, 4});
    auto groundTex = engine::Texture::Create(4, 4, std::vector<engine::Color32>(16, {70, 110, 60, 255}), "ground");
    auto groundSprite = engine::Sprite::FromTexture(groundTex, 4);
    ground->AddComponent<engine::SpriteRenderer>()->SetSprite(groundSprite);

    auto* world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    const int person = VeduvezObjectCatalog::IndexOf("vonnel_person");
    const float half = VeduvezObjectCatalog::Definitions()[person].Size.y / 2;
    struct Spawned {
      VeduvezVonnelPerson* person;
      std::vector<engine::RigidBody*> bodies;
    };
    std::vector<Spawned> people;
    for (int i = 0; i < 5; ++i) {
      // Feet a little above the ground, as if just placed.
      VeduvezBody* body = world->Spawn(person, {HomeX(i), half + 0.05f});
      ASSERT_TRUE(body && body->Person());
      Spawned s{body->Person(), {}};
      // Bodies are stored in part order, because Tilt and the checks on bodies[1] pick pieces by
      // index.
      for (const auto& part : *body->Parts()) s.bodies.push_back(part->RigidBody.Get());
      people.push_back(s);
    }

    // A failed ASSERT inside this lambda marks the test as failed but returns only from the
    // lambda, so the simulation carries on without that picture.
    auto shot = [&](const char* name) {
      engine::PixelImage img;
      ASSERT_TRUE(window->Capture(img));
      ASSERT_TRUE(engine::WritePngFile(OutputPath(name), img, &err)) << err;
    };
    const int framesPerSecond = 50;  // one physics step per frame
    eng.RunFrame(0.02);
    shot("people_0s.png");
    Spawned& pushed = people[4];  // the right one, with room to fall
    bool fell = false, gotUp = false;
    for (int f = 1; f <= 10 * framesPerSecond; ++f) {
      if (f == framesPerSecond) {
        // A hard shove at the shoulders: the top flies on, the feet stay behind.
        pushed.person->ApplyStagger(2.0f);
        for (size_t i = 0; i < pushed.bodies.size(); ++i) {
          const float height = pushed.bodies[i]->Position().y;
          // The sideways speed grows with height, which gives the person a spin to the right: a
          // piece at height 0 gets -1.5, one at about 0.94 gets none, and one at 1.5 gets 0.9.
          pushed.bodies[i]->SetVelocity({1.6f * height - 1.5f, 1.0f});
        }
      }
      eng.RunFrame(0.02);
      if (f == 2 * framesPerSecond) shot("people_2s.png");
      if (f > framesPerSecond && pushed.bodies[1]->Position().y < 1.5f) fell = true;
      // Standing counts as getting up only once fell is set, as the person was already standing
      // before the shove.
      if (fell && pushed.person->State() == P::Standing) gotUp = true;
      // Frames 26 to 49 are checked: the first half second is left for settling, and the shove
      // comes at frame 50.
      if (f > framesPerSecond / 2 && f < framesPerSecond) {
        for (size_t i = 0; i < people.size(); ++i) EXPECT_EQ(people[i].person->State(), P::Standing) << i;
      }
    }
    shot("people_10s.png");
    EXPECT_TRUE(fell);
    EXPECT_TRUE(gotUp);
    for (size_t i = 0; i < people.size(); ++i) {
      EXPECT_EQ(people[i].person->State(), P::Standing) << i;
      EXPECT_LT(Tilt(people[i].bodies), 6.0f) << i;
      // The pushed person must also end up standing and upright, but the fall may leave it away
      // from its starting place.
      if (i != 4) {
        EXPECT_NEAR(people[i].bodies[1]->Position().x, HomeX(static_cast<int>(i)), 0.2f) << i;
      }
    }
  }
}

}  // namespace
