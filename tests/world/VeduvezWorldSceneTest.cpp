// Headless: the world box with three default persons dropped from different
// heights; after three simulated seconds every piece is inside the box and on
// the ground, and the frame is written out to be looked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "body/VeduvezPart.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "maps/PixelLandscape.h"
#include "world/VeduvezObjectWorld.h"

namespace {

using engine::Vec2;

// BuildScene fills this while the screen loads, and the check reads it after the run. The caller
// owns it, so it outlives the Application made inside RunScene. world is a plain pointer that owns
// nothing: use it only within the check.
struct SceneState {
  VeduvezObjectWorld* world = nullptr;
  std::vector<std::shared_ptr<engine::Texture>> textures;
};

void BuildScene(SceneState& state, bool withProps) {
  auto* camObj = engine::SceneObject::Create("Main Camera");
  camObj->SetPosition(engine::Vec3{0, 7.5f, -10});
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(9);
  cam->SetBackgroundColor({0.55f, 0.7f, 0.8f, 1});

  // The painted sky and the ground strip of the red-sand theme; the strip's top is the floor.
  const int theme = 1;
  auto sky = PixelLandscape::Texture(PixelLandscape::Paint(theme, 0), PixelLandscape::Width, PixelLandscape::Height, "Sky");
  state.textures.push_back(sky);
  auto* skyObj = engine::SceneObject::Create("Sky");
  skyObj->SetPosition(engine::Vec3{0, PixelLandscape::Bottom + 16, 0});
  auto* skyRenderer = skyObj->AddComponent<engine::SpriteRenderer>();
  skyRenderer->SetSprite(engine::Sprite::FromTexture(sky, PixelLandscape::PixelsPerUnit));
  skyRenderer->SetSortingOrder(-40);

  const int gw = PixelLandscape::GroundWidth(theme);
  auto ground = PixelLandscape::Texture(PixelLandscape::Ground(theme), gw, PixelLandscape::GroundHeight, "Ground");
  ground->SetWrap(engine::WrapMode::Repeat);
  state.textures.push_back(ground);
  auto* groundObj = engine::SceneObject::Create("Ground");
  // Centred at -2 and 4 high, the strip reaches from -4 to 0, the floor both tests measure
  // against. Change position, sprite size and collider size together, or the drawn ground and the
  // solid one no longer match.
  groundObj->SetPosition(Vec2{0, -2});
  auto* g = groundObj->AddComponent<engine::SpriteRenderer>();
  g->SetSprite(engine::Sprite::FromTexture(ground, PixelLandscape::PixelsPerUnit));
  g->SetDrawMode(engine::SpriteDrawMode::Tiled);
  g->SetSize({136, 4});
  g->SetSortingOrder(-5);
  groundObj->AddComponent<engine::BoxCollider>()->SetSize({136, 4});

  state.world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
  state.world->Initialize();
  if (!withProps) {
    state.world->Spawn(0, {-6, 3});
    state.world->Spawn(0, {0, 9});
    state.world->Spawn(0, {6, 16});
    return;
  }
  // x is the left edge of the next prop, while Spawn is given a centre. A prop 2 wide and 1 high
  // is placed at (-13, 2.5), its underside 2 above the floor, and the next left edge becomes -14 +
  // 2 + 0.6 = -11.4.
  float x = -14;
  for (const char* id : {"crate", "knife", "machine_gun", "c4", "sword", "chair", "jeep", "apple"}) {
    // The result is used as an index without a test, so each id in the list must exist in the
    // catalogue.
    const int index = VeduvezObjectCatalog::IndexOf(id);
    const auto& row = VeduvezObjectCatalog::Definitions()[index];
    state.world->Spawn(index, {x + row.Size.x / 2, row.Size.y / 2 + 2});
    x += row.Size.x + 0.6f;
  }
}

/// Runs the scene headless for `frames` frames of 1/60 s, checks the world at the end and writes the last frame.
std::filesystem::path RunScene(SceneState& state, const char* file, bool withProps, int frames,
                               const std::function<void(VeduvezObjectWorld&)>& check = {}) {
  const std::filesystem::path out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "world" / file;
  std::filesystem::create_directories(out.parent_path());
  // An image left by an earlier run would satisfy the callers' exists() test even if this run
  // wrote nothing.
  std::filesystem::remove(out);
  engine::AppOptions options;
  options.headless = true;
  options.width = 960;
  options.height = 540;
  options.frames = frames;
  options.screenshot = out.string();
  engine::Application app(options);
  std::string err;
  EXPECT_TRUE(app.Init(err)) << err;
  app.GetEngine().RegisterScreen("WorldScene", [&state, withProps] { BuildScene(state, withProps); });
  EXPECT_TRUE(app.GetEngine().LoadScreenNow("WorldScene"));
  EXPECT_EQ(app.Run(), 0);
  // This has to come before the return, which destroys app and the scene with it. A null world
  // skips the check silently, so the tests keep a checked flag to notice it.
  if (check && state.world) check(*state.world);
  return out;
}

TEST(WorldScene, ThreePeopleDroppedIntoTheWorldBoxStayInsideOnTheGround) {
  SceneState state;
  bool checked = false;
  const auto out = RunScene(state, "three_people.png", false, 180, [&checked](VeduvezObjectWorld& world) {
    // Set first, because a failing ASSERT below leaves only this lambda; the flag tells whether
    // the check ran, not whether it passed.
    checked = true;
    ASSERT_EQ(world.Count(), 3);
    for (const auto& ref : world.Bodies()) {
      ASSERT_TRUE(ref);
      ASSERT_EQ(ref->Parts()->size(), 13u);
      for (const auto& part : *ref->Parts()) {
        const VeduvezBounds b = part->WorldBounds();
        EXPECT_GE(b.Min().x, VeduvezObjectWorld::Left);
        EXPECT_LE(b.Max().x, VeduvezObjectWorld::Right);
        EXPECT_LE(b.Max().y, VeduvezObjectWorld::Ceiling);
        // Slight sinking into the floor is allowed: a lowest point at -0.03 passes, one at -0.06
        // fails.
        EXPECT_GE(b.Min().y, -0.05f) << part->OwnerPtr()->Name();  // on the ground, not through it
      }
    }
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(WorldScene, PlaceholderPropsLandOnTheFloor) {
  SceneState state;
  bool checked = false;
  const auto out = RunScene(state, "props.png", true, 150, [&checked](VeduvezObjectWorld& world) {
    checked = true;
    // The count matches the list of ids in BuildScene; a prop added there needs it raised here.
    ASSERT_EQ(world.Count(), 8) << "every prop was placed";
    for (const auto& ref : world.Bodies()) {
      ASSERT_TRUE(ref);
      const std::string& id = VeduvezObjectCatalog::Definitions()[static_cast<size_t>(ref->DefinitionIndex)].Id;
      // Dropped from 2 units up, each rests on the floor: its lowest shape touches y = 0 and it is still.
      const VeduvezBounds b = VeduvezPart::BoundsOf(*ref);
      EXPECT_NEAR(b.Min().y, 0, 0.08f) << id;
      // A box of no size at the origin would pass the test above, so the top must also lie clearly
      // over the floor.
      EXPECT_GT(b.Max().y, 0.05f) << id;
      for (const auto& part : *ref->Parts()) {
        // Parts without a live body are passed over; for the others the speed counts, whatever its
        // direction.
        const engine::RigidBody* rb = part ? part->RigidBody.Get() : nullptr;
        if (rb) {
          EXPECT_LT(rb->Velocity().Length(), 0.2f) << id;
        }
      }
    }
  });
  EXPECT_TRUE(checked);
  EXPECT_TRUE(std::filesystem::exists(out));
}

}  // namespace
