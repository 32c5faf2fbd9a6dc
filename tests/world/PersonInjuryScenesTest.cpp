// Headless injury scenes with the real game people, spawned through the object
// world as the sandbox spawns them, on the sandbox's backdrop and ground: a fall
// from the ceiling height and a heavy crate dropped on people standing. The
// default person's art is plastic (its wounds show the plastic tissue tones);
// the fighter next to it wears a suit, whose wounds show the green body fluid.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "body/VeduvezCharacterVitals.h"
#include "body/VeduvezDamageArt.h"
#include "body/VeduvezPart.h"
#include "body/VeduvezSkinPainter.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/core/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "maps/ZavozUzozuzor.h"
#include "world/VeduvezObjectWorld.h"
#include "support/ContentPacks.h"

namespace {

using engine::Vec2;

constexpr int kWidth = 1024, kHeight = 576;
constexpr const char* kCloseUps[2] = {"plastic", "suit"};

/// What the wound painting shows on one person.
struct Painted {
  int changed = 0;  ///< displayed pixels that differ from the intact art
  int green = 0;    ///< of those, pixels in the green body-fluid tones
  int pieces = 0;   ///< pieces whose drawer shows a painted skin
};

/// The sandbox's scene: camera, backdrop and ground of a map theme, and the object world.
struct InjuryScene {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::Camera* camera = nullptr;
  VeduvezObjectWorld* world = nullptr;

  explicit InjuryScene(int theme) {
    std::string err;
    window = engine::Window::Create(true, kWidth, kHeight, "injury", err);
    EXPECT_TRUE(window) << err;
    engine = std::make_unique<engine::Engine>(engine::EngineConfig{0.02f, 7});
    auto* camObj = engine::SceneObject::Create("Veduvez Camera");
    camObj->SetPosition(engine::Vec3{0, 6, -10});
    camera = camObj->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographicSize(7);
    camera->SetBackgroundColor({32 / 255.0f, 44 / 255.0f, 60 / 255.0f, 1});
    camera->SetEnabled(false);  // nothing is drawn until the shot: software frames are slow under the sanitizers
    engine::SceneObject::Create("Pixel Scenery")->AddComponent<ZavozUzozuzor>()->Initialize(camera, theme);
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
  }

  void Seconds(double s) {
    for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) engine->RunFrame(1.0 / 60.0);
  }
  /// Runs frames until every queued wound stroke is painted and uploaded (at most `limit` frames).
  void UntilPainted(const std::vector<VeduvezBody*>& people, int limit = 240) {
    for (int f = 0; f < limit; ++f) {
      int pending = 0;
      for (VeduvezBody* b : people)
        for (int i = 0; i < b->Vitals()->PartCount(); ++i)
          if (VeduvezSkinPainter* s = b->Vitals()->Skin(i)) pending += s->PendingStrokes();
      if (pending == 0) return;
      engine->RunFrame(1.0 / 60.0);
    }
    ADD_FAILURE() << "wound strokes still queued after " << limit << " frames";
  }
  /// Centres the camera on the people and fits them into the picture.
  void Frame(const std::vector<VeduvezBody*>& people) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (VeduvezBody* b : people)
      for (const auto& p : *b->Parts()) {
        if (!p) continue;
        const VeduvezBounds bb = p->WorldBounds();
        lo = {std::min(lo.x, bb.Min().x), std::min(lo.y, bb.Min().y)};
        hi = {std::max(hi.x, bb.Max().x), std::max(hi.y, bb.Max().y)};
      }
    const float half = std::max((hi.y - lo.y) / 2, (hi.x - lo.x) / 2 * kHeight / kWidth) + 0.6f;
    camera->Owner().SetPosition(engine::Vec3{(lo.x + hi.x) / 2, std::max((lo.y + hi.y) / 2, half - 0.8f), -10});
    camera->SetOrthographicSize(half);
  }
  /// Centres the camera closely on the piece of `body` whose picture changed most.
  void CloseUp(VeduvezBody& body) {
    VeduvezCharacterVitals& v = *body.Vitals();
    int best = -1, most = -1;
    for (int i = 0; i < v.PartCount(); ++i) {
      VeduvezSkinPainter* skin = v.Skin(i);
      const VeduvezDamageArt::Piece* art = skin ? skin->Art() : nullptr;
      if (!art || skin->Pixels().size() != art->Base.size()) continue;
      int changed = 0;
      for (size_t k = 0; k < art->Base.size(); ++k) changed += !(skin->Pixels()[k] == art->Base[k]);
      if (changed > most) most = changed, best = i;
    }
    if (best < 0) return;
    const Vec2 at = (*body.Parts())[best]->RigidBody->Position();
    camera->Owner().SetPosition(engine::Vec3{at.x, at.y, -10});
    camera->SetOrthographicSize(0.9f);
  }
  /// Renders one more frame and writes it to the test output folder.
  std::filesystem::path Shoot(const std::string& name) {
    camera->SetEnabled(true);
    engine->RunFrame(1.0 / 60.0);
    camera->SetEnabled(false);
    const auto out = std::filesystem::path(VARROWICK_TEST_OUTPUT_DIR) / "world" / name;
    std::filesystem::create_directories(out.parent_path());
    engine::PixelImage img;
    EXPECT_TRUE(window->Capture(img));
    EXPECT_TRUE(engine::WritePngFile(out.string(), img));
    return out;
  }
  /// The whole scene as `<stem>.png`, then a close-up of each person's most painted piece.
  void ShootScene(const std::vector<VeduvezBody*>& people, const std::string& stem, const char* const closeUps[2]) {
    Frame(people);
    EXPECT_TRUE(std::filesystem::exists(Shoot(stem + ".png")));
    for (size_t i = 0; i < people.size() && i < 2; ++i) {
      CloseUp(*people[i]);
      Shoot(stem + "_" + closeUps[i] + "_close.png");
    }
  }
};

float LostDurability(const VeduvezCharacterVitals& v, int i) { return v.State(i).MaxDurability() - v.State(i).Durability; }

int HurtPieces(const VeduvezCharacterVitals& v) {
  int n = 0;
  for (int i = 0; i < v.PartCount(); ++i) n += LostDurability(v, i) > 0;
  return n;
}

bool Greenish(Pixel p) { return p.a > 0 && p.g > p.r + 24 && p.g > p.b; }

Painted Inspect(VeduvezBody& body) {
  Painted out;
  VeduvezCharacterVitals& v = *body.Vitals();
  for (int i = 0; i < v.PartCount(); ++i) {
    VeduvezSkinPainter* skin = v.Skin(i);
    if (!skin || !skin->HasTexture()) continue;
    const VeduvezDamageArt::Piece* art = skin->Art();
    const auto& shown = skin->Pixels();
    if (!art || shown.size() != art->Base.size()) continue;
    for (size_t k = 0; k < shown.size(); ++k) {
      if (shown[k] == art->Base[k]) continue;
      ++out.changed;
      out.green += Greenish(shown[k]) && !Greenish(art->Base[k]);
    }
    // The drawer must show the painted skin, not the catalog sprite.
    VeduvezPart* part = (*body.Parts())[i].Get();
    auto* drawer = part ? part->OwnerPtr()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (drawer && drawer->GetSprite() && drawer->GetSprite()->GetTexture() == skin->SkinTexture()) ++out.pieces;
    EXPECT_GT(skin->Uploads(), 0) << "piece " << i;
  }
  return out;
}

VeduvezBody* SpawnPerson(VeduvezObjectWorld& world, const char* id, Vec2 at) {
  VeduvezBody* b = world.Spawn(VeduvezObjectCatalog::IndexOf(id), at);
  EXPECT_TRUE(b && b->Vitals()) << id;
  return b;
}

}  // namespace

TEST(PersonInjuryScenes, FallFromTheCeilingHeightPaintsTheLandingWounds) {
  testsupport::InstallContentPacks({"yarrowen"});
  InjuryScene scene(1);
  VeduvezBody* vonnel = SpawnPerson(*scene.world, "vonnel_person", {-3, 23});
  VeduvezBody* fighter = SpawnPerson(*scene.world, "stick_warrior", {3, 23});
  ASSERT_TRUE(vonnel && fighter && vonnel->Vitals() && fighter->Vitals());
  EXPECT_GT((*vonnel->Parts())[0]->WorldBounds().Max().y, 20);
  EXPECT_EQ(vonnel->Vitals()->Injuries(), 0);

  scene.Seconds(3.5);  // about two seconds of fall, then the landing
  const std::vector<VeduvezBody*> people{vonnel, fighter};
  for (VeduvezBody* b : people) {
    // Feet first onto the ground: blunt landings take durability (blunt blows open no bleeding wounds).
    const VeduvezCharacterVitals& v = *b->Vitals();
    EXPECT_GT(v.Injuries(), 2);
    EXPECT_GE(HurtPieces(v), 2);
    float legs = 0;
    for (int i : {8, 9, 11, 12}) legs += LostDurability(v, i);
    EXPECT_GT(legs, 10) << "the shins and feet took the landing";
    EXPECT_LT(VeduvezPart::BoundsOf(*b).Min().y, 0.3f) << "on the ground";
  }

  scene.UntilPainted(people);
  const Painted plastic = Inspect(*vonnel);
  const Painted suit = Inspect(*fighter);
  EXPECT_GE(plastic.pieces, 2);
  EXPECT_GE(suit.pieces, 2);
  EXPECT_GT(plastic.changed, 150);
  EXPECT_GT(suit.changed, 150);
  EXPECT_GT(suit.green, 100) << "the suit's opened tissue is the green body fluid";
  EXPECT_LT(plastic.green, plastic.changed / 10) << "plastic tissue shows its own tones, not green";

  scene.ShootScene(people, "injury_fall", kCloseUps);
}

TEST(PersonInjuryScenes, HeavyCrateDroppedOnStandingPeopleWoundsThem) {
  testsupport::InstallContentPacks({"yarrowen"});
  InjuryScene scene(0);
  VeduvezBody* vonnel = SpawnPerson(*scene.world, "vonnel_person", {-2, 2.6f});
  VeduvezBody* fighter = SpawnPerson(*scene.world, "stick_warrior", {2, 2.6f});
  ASSERT_TRUE(vonnel && fighter && vonnel->Vitals() && fighter->Vitals());
  const std::vector<VeduvezBody*> people{vonnel, fighter};
  scene.Seconds(1);
  for (VeduvezBody* b : people) EXPECT_EQ(b->Vitals()->Injuries(), 0) << "standing still hurts no one";

  // A crate over each head, thrown down hard.
  const int crate = VeduvezObjectCatalog::IndexOf("crate");
  ASSERT_GE(crate, 0);
  for (VeduvezBody* b : people) {
    const Vec2 head = (*b->Parts())[0]->RigidBody->Position();
    VeduvezBody* box = scene.world->Spawn(crate, {head.x, head.y + 3.5f});
    ASSERT_TRUE(box && box->Parts() && !box->Parts()->empty());
    (*box->Parts())[0]->RigidBody->SetVelocity({0, -12});
  }
  scene.Seconds(1.2);
  for (VeduvezBody* b : people) {
    const VeduvezCharacterVitals& v = *b->Vitals();
    EXPECT_GT(v.Injuries(), 0);
    EXPECT_GT(LostDurability(v, 0) + LostDurability(v, 1), 10) << "the crate lands on the head and chest";
  }

  scene.UntilPainted(people);
  const Painted plastic = Inspect(*vonnel);
  const Painted suit = Inspect(*fighter);
  EXPECT_GE(plastic.pieces, 1);
  EXPECT_GE(suit.pieces, 1);
  EXPECT_GT(plastic.changed, 80);
  EXPECT_GT(suit.green, 50);

  scene.ShootScene(people, "injury_crate", kCloseUps);
}
