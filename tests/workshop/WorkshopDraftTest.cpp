/*
 * Covers the draft behind the creators and the file bridge that brings pictures in. A draft is
 * created new or from a library entry, changes through setters that clamp or refuse values, and is
 * saved with or without a game version. The bridge takes one request at a time, matches each
 * answer to its ticket and hands the callback a file in a staging folder that is gone once the
 * request has ended. Results arrive through engine frames, so those tests run frames until the
 * callback has been called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/services/DocumentPicker.h"
#include "workshop/VeduvezWorkshopDraft.h"
#include "workshop/VeduvezWorkshopFiles.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/WorkshopTestFiles.h"

namespace {

namespace fs = std::filesystem;
using Draft = VeduvezWorkshopDraft;
using Files = VeduvezWorkshopFiles;

TEST(WorkshopDraft, NewDraftsAndTheirLimits) {
  // The three flags choose building, item and weapon, and none of them means a person. A building
  // combined with either other kind is refused.
  EXPECT_EQ(Draft::Create(nullptr, true, false, true).Error, "作品类型无效。");
  EXPECT_EQ(Draft::Create(nullptr, true, true, false).Error, "作品类型无效。");
  auto gun = *Draft::Create(nullptr, false, false, true).Value;
  EXPECT_EQ(gun->WeaponSettings()->TemplateId, "pistol");
  EXPECT_FLOAT_EQ(gun->WeaponSettings()->Damage, 38);
  EXPECT_EQ(gun->Portrait()->Width, 76);
  EXPECT_EQ(gun->Key().size(), 32u);
  EXPECT_STREQ(gun->NameLabel(), "武器名称");

  // Writing the values a draft already has does not make it dirty.
  ASSERT_TRUE(gun->SetWeaponValues(1, 38, 4).Ok());
  EXPECT_FALSE(gun->Dirty());
  // A value out of range refuses the whole call: the old damage stays and the draft stays
  // unchanged.
  EXPECT_EQ(gun->SetWeaponValues(1, 500, 4).Error, "武器模板或参数无效。");
  EXPECT_FLOAT_EQ(gun->WeaponSettings()->Damage, 38);
  EXPECT_FALSE(gun->Dirty());
  // Index 3 is past the last anchor. The call succeeds but moves nothing, so the anchors do not
  // become custom.
  ASSERT_TRUE(gun->SetWeaponAnchor(3, {0.5f, 0.5f}).Ok());
  EXPECT_FALSE(gun->WeaponSettings()->CustomAnchors);
  // Each axis is clamped to 0..1 on its own, so (1.4, -0.2) becomes (1, 0).
  ASSERT_TRUE(gun->SetWeaponAnchor(0, {1.4f, -0.2f}).Ok());
  EXPECT_EQ(gun->WeaponSettings()->MuzzleUV, engine::Vec2(1, 0));
  EXPECT_TRUE(gun->Dirty());

  auto person = *Draft::Create(nullptr, false, false, false).Value;
  EXPECT_EQ(person->Portrait()->Width, 64);
  // Size and strength are clamped even on a person, 20 to 8 and -4 to 0. The mass belongs to
  // items, so setting it here is ignored and it stays 1.
  person->SetObjectSize(20);
  EXPECT_FLOAT_EQ(person->ObjectSize(), 8);
  person->SetObjectStrength(-4);
  EXPECT_EQ(person->ObjectStrength(), 0);
  person->SetItemMass(5);
  EXPECT_FLOAT_EQ(person->ItemMass(), 1);
}

TEST(WorkshopDraft, OpensSavesAndKeepsItsGameFlag) {
  std::error_code ec;
  // The entry count below needs an empty library. The error code keeps a folder that does not
  // exist from throwing.
  fs::remove_all(VeduvezWorkshopLibrary::Root(), ec);
  auto hut = *Draft::Create(nullptr, true, false, false).Value;
  hut->Rename("小屋", "");
  EXPECT_FALSE(hut->Save(false).Ok());  // a building needs its picture
  ASSERT_TRUE(hut->Apply(workshop_test::Filled(8, 4, Pixel(90, 60, 30, 255))).Ok());
  EXPECT_EQ(hut->Portrait(), hut->Sheet());
  ASSERT_TRUE(hut->Save(true).Ok());
  EXPECT_TRUE(hut->HasGameVersion());
  EXPECT_FALSE(hut->Dirty());
  // A plain save keeps the work in the game; taking it out needs ExcludeFromGame.
  ASSERT_TRUE(hut->Save(false).Ok());
  EXPECT_TRUE(hut->HasGameVersion());

  ASSERT_TRUE(VeduvezWorkshopLibrary::ExcludeFromGame(hut->Key()).Ok());
  auto entries = VeduvezWorkshopLibrary::Read(false, nullptr);
  ASSERT_EQ(entries.size(), 1u);
  // A stored size of 0 opens as the default 2.
  entries[0].Record.BuildingSize = 0;
  // With an entry given, the kind comes from the record, so three false flags still open a
  // building.
  auto opened = Draft::Create(&entries[0], false, false, false);
  ASSERT_TRUE(opened.Ok()) << opened.Error;
  EXPECT_TRUE((*opened.Value)->Building());
  EXPECT_FALSE((*opened.Value)->HasGameVersion());
  EXPECT_FLOAT_EQ((*opened.Value)->ObjectSize(), 2);
  EXPECT_EQ((*opened.Value)->Sheet()->Width, 8);
  EXPECT_EQ((*opened.Value)->Title(), "小屋");
}

struct Bridge : ::testing::Test {
  engine::Engine eng;
  std::vector<Files::Result> results;
  bool stagingReadable = false;
  Files::Callback Keep() {
    // The staged file has to be looked up inside the callback, because its folder no longer exists
    // after the request.
    return [this](const Files::Result& r) {
      results.push_back(r);
      if (r.Succeeded) stagingReadable = fs::exists(r.Path);
    };
  }
  // Stops as soon as enough results are in. After 500 rounds with 2 ms of sleep each, about a
  // second, it gives up and leaves the failure to the caller's count check.
  void FramesUntil(size_t count) {
    for (int i = 0; i < 500 && results.size() < count; ++i) {
      eng.RunFrame(1.0 / 60.0);
      if (results.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
};

TEST_F(Bridge, AnswersAreMatchedByTicketAndTheStagingCopyIsWhatIsRead) {
  Files::Pick(Keep());
  ASSERT_TRUE(Files::Busy());
  Files::Pick(Keep());  // a second request is answered at once
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].Error, "请先完成当前文件操作。");
  Files* files = Files::Instance();
  const std::string ticket = files->Ticket();
  const fs::path staging = engine::Files::CacheFolder() / "WorkshopFiles" / ticket;
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // answer arrives.
  std::ofstream(staging / "incoming.png") << "png";
  files->OnFileResult(ticket + "\nok");              // two lines: dropped
  files->OnFileResult("someoneelse\nok\n/tmp/x.png");  // another ticket: dropped
  // An accepted answer needs three lines and the right ticket. The result then names the staged
  // file, whatever path the third line holds.
  files->OnFileResult(ticket + "\nok\n/etc/passwd");  // the path it names is never read
  FramesUntil(2);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].Succeeded);
  EXPECT_EQ(results[1].Path, (staging / "incoming.png").string());
  EXPECT_TRUE(stagingReadable);
  EXPECT_FALSE(fs::exists(staging));
  EXPECT_FALSE(Files::Busy());
}

TEST_F(Bridge, CancelAndErrorAnswers) {
  // Headless, the stand-in answers a pick with "cancel".
  Files::Pick(Keep());
  FramesUntil(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].Cancelled);
  EXPECT_TRUE(results[0].Path.empty());
  EXPECT_TRUE(results[0].Error.empty());
  eng.GetModule<engine::DocumentPicker>().SetChooser([](bool) {
    return engine::DocumentPicker::Choice{engine::DocumentPicker::Choice::Kind::Failed, "坏了\n第二行"};
  });
  Files::Pick(Keep());
  FramesUntil(2);
  ASSERT_EQ(results.size(), 2u);
  // A failure is neither a success nor a cancel, so callers have to look at both flags before
  // showing the error.
  EXPECT_FALSE(results[1].Succeeded || results[1].Cancelled);
  // The message keeps its line break, although the answers themselves are split into lines.
  EXPECT_EQ(results[1].Error, "坏了\n第二行");
}

}  // namespace
