// Headless pictures of the vitals at work: a person dropped from the ceiling
// height onto the ground, and a person struck by a heavy crate. The pieces wear
// layered art whose anatomy shows the green body-fluid palette where wounds open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "body/VitalsRig.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/core/Png.h"
#include "engine/core/Time.h"

using engine::Vec2;
using vitals_test::PersonRig;

namespace {

std::string ShotPath(const std::string& name) {
  std::string dir = std::string(VARROWICK_TEST_OUTPUT_DIR) + "/body";
  // Does nothing if the directory is already there and throws if it cannot be made. A picture of
  // the same name is replaced.
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

engine::SceneObject* Block(Vec2 at, Vec2 size, Pixel colour, float mass, std::vector<std::shared_ptr<engine::Texture>>& keep) {
  engine::SceneObject* o = engine::SceneObject::Create("Crate");
  o->SetPosition(at);
  // With a mass of 0 or less the block gets no rigid body and stays where it is put.
  if (mass > 0) {
    auto* rb = o->AddComponent<engine::RigidBody>();
    rb->SetUseAutoMass(false);
    rb->SetMass(mass);
  }
  o->AddComponent<engine::BoxCollider>()->SetSize(size);
  // Truncates to whole pixels: 1.1 units is 52.8, so 52, and the picture is a hair smaller than
  // the collider.
  int w = static_cast<int>(size.x * 48), h = static_cast<int>(size.y * 48);
  std::vector<Pixel> px(static_cast<size_t>(w) * h, colour);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 3 || y < 3 || x >= w - 3 || y >= h - 3 || x == y || x == h - 1 - y) px[y * w + x] = Pixel(90, 60, 30, 255);
  auto tex = engine::Texture::Create(w, h, px);
  keep.push_back(tex);
  auto* drawer = o->AddComponent<engine::SpriteRenderer>();
  drawer->SetSprite(engine::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 48));
  // Above the rig's highest order of 48, so the crate is drawn in front of the person.
  drawer->SetSortingOrder(60);
  return o;
}

// The layered art of a skeleton-framed person: opened skin shows the green anatomy.
void WearGreenAnatomy(PersonRig& rig) {
  // Needs a finished rig, since the skins belong to the vitals. RigWorld offers no damage art, so
  // each piece is given its own here, painted from the rig's layout to fit its frame.
  for (int i = 0; i < rig.vitals->PartCount(); ++i)
    rig.vitals->Skin(i)->SetArt(std::make_shared<const VeduvezDamageArt::Piece>(
        VeduvezDamageArt::Paint(*rig.layout, false, i, false, false, true)));
}

engine::Camera* LookAt(Vec2 centre, float halfHeight) {
  auto* obj = engine::SceneObject::Create("Main Camera");
  obj->SetPosition(engine::Vec3{centre.x, centre.y, -10});
  auto* cam = obj->AddComponent<engine::Camera>();
  cam->SetOrthographicSize(halfHeight);
  cam->SetBackgroundColor({0.55f, 0.7f, 0.82f, 1});
  return cam;
}

bool Shoot(engine::Window& window, PersonRig& rig, const std::string& name) {
  // Runs one more frame so that the picture shows the current state, which also moves the game on
  // by 1/60 s.
  rig.Frames(1);
  engine::PixelImage img;
  if (!window.Capture(img)) return false;
  return engine::WritePngFile(ShotPath(name), img);
}

float Damage(const VeduvezCharacterVitals& v) {
  float d = 0;
  // Sums the durability lost over all pieces; an unhurt person gives 0.
  for (int i = 0; i < v.PartCount(); ++i) d += v.State(i).MaxDurability() - v.State(i).Durability;
  return d;
}

}  // namespace

TEST(VitalsSceneShot, PersonDroppedFromTheCeilingHeight) {
  std::string err;
  // Made before the rig and so destroyed after it.
  auto window = engine::Window::Create(true, 480, 360, "vitals", err);
  ASSERT_TRUE(window) << err;
  PersonRig rig(9.81f, {0, 22.0f});
  WearGreenAnatomy(rig);
  std::vector<std::shared_ptr<engine::Texture>> keep;
  // A few blows first so the landing lands on an already hurt body.
  auto& v = *rig.vitals;
  v.Injure(1, VeduvezInjurySpec(VeduvezInjuryKind::Puncture, 60, rig.Position(1) + Vec2{0.1f, 0.1f}, {1, -0.2f}, 1));
  v.Injure(7, VeduvezInjurySpec(VeduvezInjuryKind::Cut, 80, rig.Position(7), {0.3f, -1}, 1));
  LookAt({0, 1.6f}, 2.2f);
  // A free fall of about 19.4 units takes some 2 s, which leaves about as long again for the
  // landing and the settling.
  rig.Seconds(4);
  EXPECT_GT(Damage(v), 20);
  // Two blows counted once each would not pass this; the landing has to add injuries.
  EXPECT_GT(v.Injuries(), 3);
  ASSERT_TRUE(Shoot(*window, rig, "person_dropped_from_ceiling.png"));
  int painted = 0;
  // Each skin that has a texture adds 1.
  for (int i = 0; i < v.PartCount(); ++i) painted += v.Skin(i)->HasTexture();
  EXPECT_GE(painted, 3);
}

TEST(VitalsSceneShot, PersonStruckByAHeavyCrate) {
  std::string err;
  auto window = engine::Window::Create(true, 480, 360, "vitals", err);
  ASSERT_TRUE(window) << err;
  PersonRig rig(9.81f, {0, 2.6f});
  WearGreenAnatomy(rig);
  std::vector<std::shared_ptr<engine::Texture>> keep;
  // At 40 the crate has nearly eight times the person's mass of 5.2.
  engine::SceneObject* crate = Block({-3, 3.6f}, {1.1f, 1.1f}, Pixel(176, 124, 68, 255), 40, keep);
  // The upward 1 offsets gravity on the way: after 0.2 s and 2 units of travel, the crate is back
  // at about its starting height.
  crate->GetComponent<engine::RigidBody>()->SetVelocity({10, 1});
  LookAt({1.5f, 2.6f}, 3.2f);
  // Long enough for the crate to arrive, and short enough to picture the person soon after the
  // blow.
  rig.Seconds(0.45);
  auto& v = *rig.vitals;
  EXPECT_GT(v.Injuries(), 0);
  EXPECT_GT(Damage(v), 10);
  ASSERT_TRUE(Shoot(*window, rig, "person_struck_by_crate.png"));
}
