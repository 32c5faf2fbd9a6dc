// Five people standing side by side, drawn headless; one is pushed hard,
// falls and gets up again. The pictures go to the test output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "person/PersonFixture.h"

using engine::Vec2;
using P = VeduvezPersonPosture;
using namespace person_fixture;

namespace {

std::string OutputPath(const std::string& name) {
  return std::string(VARROWICK_TEST_OUTPUT_DIR) + "/person/" + name;
}

void Dress(const TestPerson& t, std::vector<std::shared_ptr<engine::Sprite>>& keep) {
  const VeduvezCharacterLayout& L = *t.person->Layout();
  for (size_t i = 0; i < t.bodies.size(); ++i) {
    const auto& piece = L.Pieces[i];
    auto tex = engine::Texture::Create(piece.Rect.width, piece.Rect.height, L.SafePaint(static_cast<int>(i)),
                                       "Person " + piece.Name);
    auto sprite = engine::Sprite::FromTexture(tex, static_cast<float>(L.PixelsPerUnit));
    keep.push_back(sprite);
    auto* r = t.bodies[i]->Owner().AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingOrder(piece.Order * 4);
  }
}

// Side by side from the left, the last one with room to its right.
float HomeX(int i) { return -8.0f + 2.5f * static_cast<float>(i); }


TEST(PeopleScene, FivePeopleStandAndThePushedOneGetsUp) {
  std::filesystem::create_directories(OutputPath(""));
  std::string err;
  auto window = engine::Window::Create(true, 640, 360, "people", err);
  ASSERT_TRUE(window) << err;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  {
    engine::Engine eng(engine::EngineConfig{0.02f, 11});
    auto* camObj = engine::SceneObject::Create("Main Camera");
    camObj->SetPosition(engine::Vec3{0, 4, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(5);
    cam->SetBackgroundColor({0.55f, 0.7f, 0.85f, 1});
    engine::SceneObject* ground = MakeGround();
    auto groundTex = engine::Texture::Create(4, 4, std::vector<engine::Color32>(16, {70, 110, 60, 255}), "ground");
    auto groundSprite = engine::Sprite::FromTexture(groundTex, 4);
    ground->SetLocalScale({140, 2});
    ground->GetComponent<engine::BoxCollider>()->SetSize({1, 1});
    ground->AddComponent<engine::SpriteRenderer>()->SetSprite(groundSprite);

    std::vector<TestPerson> people;
    for (int i = 0; i < 5; ++i) {
      people.push_back(MakePerson({HomeX(i), 0}, "Person " + std::to_string(i)));
      Dress(people.back(), sprites);
    }
    // Feet start a little above the ground, as if just placed.
    for (auto& t : people)
      for (auto* b : t.bodies) b->Owner().SetPosition(b->Owner().Position().xy() + Vec2{0, 0.05f});

    auto shot = [&](const char* name) {
      engine::PixelImage img;
      ASSERT_TRUE(window->Capture(img));
      ASSERT_TRUE(engine::WritePngFile(OutputPath(name), img, &err)) << err;
    };
    const int framesPerSecond = 50;  // one physics step per frame
    eng.RunFrame(0.02);
    shot("people_0s.png");
    TestPerson& pushed = people[4];  // the right one, with room to fall
    bool fell = false, gotUp = false;
    for (int f = 1; f <= 10 * framesPerSecond; ++f) {
      if (f == framesPerSecond) {
        // A hard shove at the shoulders: the top flies on, the feet stay behind.
        pushed.person->ApplyStagger(2.0f);
        for (size_t i = 0; i < pushed.bodies.size(); ++i) {
          const float height = pushed.bodies[i]->Position().y;
          pushed.bodies[i]->SetVelocity({1.6f * height - 1.5f, 1.0f});
        }
      }
      eng.RunFrame(0.02);
      if (f == 2 * framesPerSecond) shot("people_2s.png");
      if (f > framesPerSecond && pushed.bodies[1]->Position().y < 1.5f) fell = true;
      if (fell && pushed.person->State() == P::Standing) gotUp = true;
      if (f > framesPerSecond / 2 && f < framesPerSecond) {
        for (size_t i = 0; i < people.size(); ++i) EXPECT_EQ(people[i].person->State(), P::Standing) << i;
      }
    }
    shot("people_10s.png");
    EXPECT_TRUE(fell);
    EXPECT_TRUE(gotUp);
    for (size_t i = 0; i < people.size(); ++i) {
      EXPECT_EQ(people[i].person->State(), P::Standing) << i;
      EXPECT_LT(MaxTilt(people[i]), 6.0f) << i;
      if (i != 4) {
        EXPECT_NEAR(people[i].bodies[1]->Position().x, HomeX(static_cast<int>(i)), 0.2f) << i;
      }
    }
  }
}

}  // namespace
