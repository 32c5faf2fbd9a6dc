// Weapon works in the game: their catalog rows, their profiles and their guns firing.
#include <gtest/gtest.h>

#include <filesystem>

#include "body/VeduvezPart.h"
#include "common/VeduvezBody.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "weapons/VeduvezGun.h"
#include "weapons/VeduvezWeapons.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/WorkshopTestFiles.h"
#include "world/VeduvezObjectCatalog.h"
#include "world/VeduvezObjectWorld.h"
#include "sandbox/VeduvezSandbox.h"

namespace {

namespace fs = std::filesystem;
using Lib = VeduvezWorkshopLibrary;
using Catalog = VeduvezObjectCatalog;
using W = VeduvezWorkshopWeapon;

// Fixed keys for the two saved works. Lib::WeaponId turns a key into the catalog id that the
// lookups and spawns below use.
const char* kShotgunKey = "00000000000000000000000000000001";
const char* kPistolKey = "00000000000000000000000000000002";

// Each test begins with an emptied library folder, saves its works and then calls Start(). A work
// saved after Start() is not covered by these tests.
class WorkshopWeaponCatalog : public ::testing::Test {
 protected:
  // The error_code overload reports a failure through ec instead of throwing, so a folder that
  // does not exist yet is no problem on the first run.
  void SetUp() override {
    std::error_code ec;
    fs::remove_all(Lib::Root(), ec);
  }
  // The catalog reader and the profile maker are static hooks that outlive the fixture. Clearing
  // them keeps later tests in the same process from seeing workshop works.
  void TearDown() override {
    Catalog::SetWorkshopReader(nullptr);
    VeduvezRangedWeaponProfile::SetWorkshopProfileMaker(nullptr);
  }
  // Saves the works, then builds a world with the weapons that loads them.
  void Start() {
    // The reader is installed before the world exists, so it is in place by the time the world and
    // its weapon content are set up.
    Lib::InstallCatalogReader();
    world = engine::SceneObject::Create("Veduvez Objects")->AddComponent<VeduvezObjectWorld>();
    world->Initialize();
    VeduvezSandbox::Install(*world, VeduvezSandbox::Stage::Weapons);
  }
  engine::Engine engine{engine::EngineConfig{0.02f, 7}};
  VeduvezObjectWorld* world = nullptr;
};

// Takes the template's defaults and replaces damage and rate only. The result of Defaults is
// dereferenced unchecked, so templateId must name a supported template.
VeduvezWorkshopWeaponSettings Settings(const char* templateId, float damage, float rate) {
  VeduvezWorkshopWeaponSettings s = *W::Defaults(templateId).Value;
  s.Damage = damage;
  s.Rate = rate;
  return s;
}

TEST_F(WorkshopWeaponCatalog, WeaponWorksGetRowsFromTheirTemplateAndPicture) {
  const auto shotgun = Settings("shotgun", 50, 3);
  // The null picture makes this work wear its template's own art, which is why the later picture
  // size reads 0 x 0.
  ASSERT_TRUE(Lib::Save(kShotgunKey, "大喷子", "", nullptr, true, false, 0, false, 1, 1, &shotgun).Ok());
  auto pistol = Settings("pistol", 120, 6);
  pistol.Size = 2;
  const auto picture = workshop_test::Filled(136, 104, Pixel(30, 60, 200, 255));
  // This call fills in the anchors for a 136 x 104 picture and marks them as custom. The muzzle is
  // moved afterwards, so the other anchors keep their initial places.
  ASSERT_TRUE(W::InitializeAnchors(pistol, {136, 104}).Ok());
  pistol.MuzzleUV = {0.9f, 0.6f};
  ASSERT_TRUE(Lib::Save(kPistolKey, "蓝枪", "", &picture, true, false, 0, false, 1, 1, &pistol).Ok());
  Start();

  const int s = Catalog::IndexOf(Lib::WeaponId(kShotgunKey)), p = Catalog::IndexOf(Lib::WeaponId(kPistolKey));
  // A work's row lies behind the built-in rows, so saving a work does not shift the index of a
  // built-in object.
  ASSERT_GE(s, static_cast<int>(Catalog::BuiltInDefinitions().size()));
  ASSERT_GE(p, 0);
  const VeduvezObjectDefinition& template_ = *Catalog::Row(Catalog::IndexOf("shotgun"));
  const VeduvezObjectDefinition& row = *Catalog::Row(s);
  EXPECT_EQ(row.Name, "大喷子");
  EXPECT_EQ(row.Category, VeduvezObjectCategory::RangedWeapon);
  EXPECT_EQ(row.Size, template_.Size);  // the template's box at size 1
  EXPECT_EQ(row.Mass, template_.Mass);
  EXPECT_EQ(row.GripPixel, template_.GripPixel);
  EXPECT_EQ(row.SupportGripPixel, template_.SupportGripPixel);
  int w = 0, h = 0;
  EXPECT_EQ(Catalog::Paint(s, w, h), Catalog::Paint(Catalog::IndexOf("shotgun"), w, h));  // the template's art

  // The pistol wears its own picture, fitted into the pistol's box and doubled; one grip only.
  const VeduvezObjectDefinition& own = *Catalog::Row(p);
  // The settings still hold Size 2 here, so the row must carry the doubled size and not that of
  // the plain pistol.
  EXPECT_EQ(own.Size, W::WorldSize(pistol, {136, 104}));
  EXPECT_FALSE(own.SupportGripPixel.has_value());
  const auto pixels = Catalog::Paint(p, w, h);
  EXPECT_EQ(w, 136);
  EXPECT_EQ(h, 104);
  EXPECT_EQ(pixels[0], Pixel(30, 60, 200, 255));

  VeduvezWorkshopWeaponSettings read;
  // Starting at -1 shows that the lookup itself writes 0 x 0 for a work without a picture.
  std::pair<int, int> size{-1, -1};
  ASSERT_TRUE(Catalog::TryWorkshopWeapon(Lib::WeaponId(kShotgunKey), read, size));
  EXPECT_EQ(read.TemplateId, "shotgun");
  EXPECT_EQ(read.Damage, 50);
  EXPECT_EQ(size, std::make_pair(0, 0));
  ASSERT_TRUE(Catalog::TryWorkshopWeapon(Lib::WeaponId(kPistolKey), read, size));
  EXPECT_EQ(size, std::make_pair(136, 104));
  // A built-in id is no work: the lookup fails and also resets the size, which still held 136 x
  // 104 from the call before.
  EXPECT_FALSE(Catalog::TryWorkshopWeapon("pistol", read, size));
  EXPECT_EQ(size, std::make_pair(0, 0));
  EXPECT_FALSE(Catalog::TryWorkshopWeapon("", read, size));

  // A work's id leads to its template, while the built-in ids and the empty id come back
  // unchanged.
  for (const auto& [id, expected] : std::vector<std::pair<std::string, std::string>>{
           {Lib::WeaponId(kShotgunKey), "shotgun"}, {Lib::WeaponId(kPistolKey), "pistol"}, {"pistol", "pistol"},
           {"knife", "knife"}, {"", ""}})
    EXPECT_EQ(Catalog::WeaponTemplateId(id), expected) << id;

  // The profile lookup answers a workshop id with that work's profile.
  const auto profile = VeduvezRangedWeaponProfile::For(Lib::WeaponId(kPistolKey));
  ASSERT_TRUE(profile.has_value());
  const auto expected = W::Profile(pistol, {136, 104});
  EXPECT_EQ(profile->Muzzle, expected.Value->Muzzle);
  // Anchors are fractions of the picture: 0.9 x 136 = 122.4 and 0.6 x 104 = 62.4, in picture
  // pixels.
  EXPECT_EQ(profile->Muzzle, engine::Vec2(0.9f * 136, 0.6f * 104));
  EXPECT_EQ(profile->Round.RoundDamage, 120);
  EXPECT_EQ(profile->Round.RoundsPerSecond, 6);
}

TEST_F(WorkshopWeaponCatalog, APlacedWeaponWorkFiresWithItsTemplatesProfile) {
  const auto shotgun = Settings("shotgun", 50, 2);
  ASSERT_TRUE(Lib::Save(kShotgunKey, "大喷子", "", nullptr, true, false, 0, false, 1, 1, &shotgun).Ok());
  Start();
  VeduvezBody* body = world->Spawn(Catalog::IndexOf(Lib::WeaponId(kShotgunKey)), {0, 10});
  ASSERT_TRUE(body && body->Gun());
  // Kinematic bodies ignore gravity and impulses, so firing cannot push the weapon around. A part
  // reference may be empty, hence the check.
  for (const auto& ref : *body->Parts())
    if (VeduvezPart* part = ref.Get()) part->RigidBody.Get()->SetType(engine::BodyType::Kinematic);
  VeduvezGun* gun = body->Gun();
  const auto template_ = *VeduvezRangedWeaponProfile::For("shotgun");
  // The kind of gun comes from the template, since the body's own id is a workshop id.
  EXPECT_TRUE(gun->IsShotgun);
  EXPECT_FALSE(gun->IsRifle || gun->IsPistol);
  // Damage and rate are the work's own; pellet count, spread and muzzle speed stay those of the
  // template.
  EXPECT_EQ(gun->Profile.RoundDamage, 50);
  EXPECT_EQ(gun->Profile.RoundsPerSecond, 2);
  EXPECT_EQ(gun->Profile.ProjectilesPerShot, template_.Round.ProjectilesPerShot);
  EXPECT_EQ(gun->Profile.Spread, template_.Round.Spread);
  EXPECT_EQ(gun->Profile.MuzzleSpeed, template_.Round.MuzzleSpeed);

  // Two rounds per second: the next shot half a second after the first.
  gun->SetTrigger(true, 0.0);
  // Pressing the trigger fires the first round at once, without a tick. TickFire then tells
  // whether another round left at the given time.
  EXPECT_EQ(gun->ShotsFired, 1);
  EXPECT_FALSE(gun->TickFire(0.49));
  EXPECT_TRUE(gun->TickFire(0.51));
  EXPECT_EQ(gun->ShotsFired, 2);
}

TEST_F(WorkshopWeaponCatalog, WithoutTheWorkshopAWeaponWorkHasNoGun) {
  const auto shotgun = Settings("shotgun", 50, 2);
  ASSERT_TRUE(Lib::Save(kShotgunKey, "大喷子", "", nullptr, true, false, 0, false, 1, 1, &shotgun).Ok());
  Start();
  // Cleared only after Start(), which leaves a working maker behind. The catalog row is still
  // there, so the body spawns, but no profile can be made and it gets no gun.
  VeduvezRangedWeaponProfile::SetWorkshopProfileMaker(nullptr);
  EXPECT_FALSE(VeduvezRangedWeaponProfile::For(Lib::WeaponId(kShotgunKey)).has_value());
  VeduvezBody* body = world->Spawn(Catalog::IndexOf(Lib::WeaponId(kShotgunKey)), {0, 10});
  ASSERT_TRUE(body);
  EXPECT_FALSE(body->Gun());
}

}  // namespace
