/*
 * Checks the workshop library against real folders on disk. Under Lib::Root() each work has a
 * folder named by its key, holding numbered revision folders with a person.json and, for some, an
 * appearance.png. Tests either save through Lib::Save or write raw files, then look at what
 * Lib::Read returns and which issues it adds. The fixture empties the root before each test and
 * clears the save fault hook afterwards, since both outlive a single test. The last test follows
 * saved works on into the object catalog.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/services/Guid.h"
#include "workshop/VeduvezWorkshopAppearance.h"
#include "workshop/VeduvezWorkshopLibrary.h"
#include "workshop/WorkshopTestFiles.h"
#include "world/VeduvezObjectCatalog.h"

namespace {

namespace fs = std::filesystem;
using Lib = VeduvezWorkshopLibrary;
using workshop_test::Filled;

// A well-formed key is 32 hex digits. It is both the work's folder name and the Key inside its
// record.
const char* kKey = "0123456789abcdef0123456789abcdef";
// Shared by the title and summary checks, so it also appears when only the summary is too long or
// the Title is not a string.
const char* kTitleMessage = "请填写 1–48 字的作品名称，简介不超过 600 字。";

class WorkshopLibrary : public ::testing::Test {
 protected:
  // Also called by hand inside loops to give each case an empty root, so it must stay repeatable.
  // The error_code overload keeps a missing root from throwing.
  void SetUp() override {
    std::error_code ec;
    fs::remove_all(Lib::Root(), ec);
  }
  // The hook is static. Clearing it here covers a test that an ASSERT ended early, which would
  // otherwise leave later saves failing.
  void TearDown() override { Lib::SetSaveFault(nullptr); }

  // Uses the one fixed key, so repeated calls add revisions to the same work instead of making new
  // works.
  static VeduvezWorkshopStatus SavePerson(const std::string& title, bool inGame,
                                          const VeduvezWorkshopPicture* sheet = nullptr) {
    return Lib::Save(kKey, title, "", sheet, inGame, false, 0, false, 1, 1, nullptr);
  }
  static fs::path Work() { return Lib::Root() / kKey; }
  // Lists folders only, so plain files lying beside the revisions do not count.
  static std::vector<std::string> Revisions() {
    std::vector<std::string> names;
    for (const auto& name : engine::Files::List(Work()))
      if (fs::is_directory(Work() / name)) names.push_back(name);
    return names;
  }
  // Binary mode keeps the byte count exact, which the size limit cases depend on.
  static void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // The smallest record that is accepted. `extra` is spliced in before the closing brace, so it
  // must start with a comma; nothing is escaped, so a title must not contain quotes.
  static std::string Record(const std::string& title, const std::string& extra = "") {
    return std::string("{\"Format\": 1, \"Key\": \"") + kKey + "\", \"Title\": \"" + title + "\"" + extra + "}";
  }
};

TEST_F(WorkshopLibrary, NoRootGivesNothingAndForeignFoldersAreIgnored) {
  std::vector<std::string> issues;
  EXPECT_TRUE(Lib::Read(false, &issues).empty());
  EXPECT_TRUE(issues.empty());
  ASSERT_TRUE(SavePerson("甲", false).Ok());
  // One stray folder sits beside the work and two inside it. None is a revision, and reading
  // passes over them without raising an issue.
  fs::create_directories(Lib::Root() / "not-a-key");
  fs::create_directories(Work() / "drafts");
  fs::create_directories(Work() / ".pending-0123456789abcdef0123456789abcdef");
  auto entries = Lib::Read(false, &issues);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(issues.empty());
  EXPECT_EQ(entries[0].Record.Title, "甲");
  EXPECT_FALSE(entries[0].HasGameVersion);
}

// Each case puts a readable revision 1 under a doubtful revision 2. A refused revision 2 must cost
// one issue and let revision 1 show through, so the work never vanishes from the list.
TEST_F(WorkshopLibrary, HostileRecordsCostOnlyTheirRevision) {
  const std::string padded = Record("旧");
  struct Case { std::string text; std::string issue; };
  // The limit is in bytes: size() counts the UTF-8 bytes of the title, and trailing spaces pad the
  // record to 16384 or 16385. Among the numbers, 4294967296 is 2^32, which would wrap to 0 in 32
  // bits, and 1e39 and 1e300 are beyond a float's largest value of about 3.4e38. The
  // CustomAppearance case fails because no appearance.png is written for it.
  const Case cases[] = {
      {Record("新") + std::string(16384 - Record("新").size(), ' '), ""},  // exactly at the limit
      {Record("新") + std::string(16385 - Record("新").size(), ' '), "作品信息过大。"},
      {"not json", "作品格式不受支持。"},
      {"[1, 2]", "作品格式不受支持。"},
      {R"({"Format": "1", "Key": ")" + std::string(kKey) + R"(", "Title": "x"})", "作品格式不受支持。"},
      {R"({"Format": 1, "Key": "../../etc", "Title": "x"})", "作品格式不受支持。"},
      {Record("x", R"(, "Kind": "rocket")"), "作品格式不受支持。"},
      {R"({"Format": 1, "Key": ")" + std::string(kKey) + R"(", "Title": 5})", kTitleMessage},
      {Record("   "), kTitleMessage},
      {Record("x", R"(, "Kind": "building", "CustomAppearance": false)"), "作品格式不受支持。"},
      {Record("x", R"(, "Kind": "ranged_weapon")"), "武器模板或参数无效。"},
      {Record("x", R"(, "CustomAppearance": true)"), "No such file or directory"},
      // Numbers that do not fit their field are refused, never wrapped or dropped.
      {Record("x", R"(, "BuildingStrength": 4294967296)"), "作品格式不受支持。"},
      {Record("x", R"(, "ItemMass": 1e39)"), "作品格式不受支持。"},
      {Record("x", R"(, "Weapon": {"TemplateId": "pistol", "Size": 1e300})"), "作品格式不受支持。"},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteFile(Work() / "1" / "person.json", Record("旧"));
    WriteFile(Work() / "2" / "person.json", c.text);
    std::vector<std::string> issues;
    auto entries = Lib::Read(false, &issues);
    ASSERT_EQ(entries.size(), 1u) << c.text.substr(0, 60);
    // An empty issue marks the case that must be read, so the newer title wins.
    if (c.issue.empty()) {
      EXPECT_TRUE(issues.empty());
      EXPECT_EQ(entries[0].Record.Title, "新");
    } else {
      ASSERT_EQ(issues.size(), 1u) << c.text.substr(0, 60);
      EXPECT_EQ(issues[0], "一份作品修订无法读取：" + c.issue);
      EXPECT_EQ(entries[0].Record.Title, "旧");
    }
  }
}

// Probes both ends of the size check with bytes that are never a PNG. 32 bytes fail on size while
// 33 get as far as the format check; 8388608 (8 x 1024 x 1024) still passes the size check and one
// byte more does not. With no older revision to fall back on, the work is missing from the result.
TEST_F(WorkshopLibrary, HostilePicturesAreRefusedByTheirRevision) {
  struct Case { size_t bytes; std::string issue; };
  for (const Case& c : {Case{32, "图片为空或超过 8 MB。"}, Case{33, "请选择 PNG 图片。"},
                       Case{8388608, "请选择 PNG 图片。"}, Case{8388609, "图片为空或超过 8 MB。"}}) {
    SetUp();
    WriteFile(Work() / "7" / "person.json", Record("x", R"(, "CustomAppearance": true)"));
    WriteFile(Work() / "7" / "appearance.png", std::string(c.bytes, 'p'));
    std::vector<std::string> issues;
    EXPECT_TRUE(Lib::Read(false, &issues).empty());
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0], "一份作品修订无法读取：" + c.issue);
    // The log's lines name the work, so the broken one can be found.
    issues.clear();
    Lib::Read(false, &issues, true);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0], "一份作品修订无法读取：" + c.issue + "（作品 " + kKey + "，修订 7）");
  }
  EXPECT_EQ(Lib::ReadImage(Lib::Root() / "missing.png").Ok(), false);
}

// Revisions compare as numbers, not text: as text "9" would come last and the zero-padded 42
// first. The next save takes the highest number plus one, 42 + 1, and pads it to 20 digits.
TEST_F(WorkshopLibrary, RevisionsAreOrderedByNumber) {
  WriteFile(Work() / "41" / "person.json", Record("四十一"));
  WriteFile(Work() / "00000000000000000042" / "person.json", Record("四十二"));
  WriteFile(Work() / "9" / "person.json", Record("九"));
  auto entries = Lib::Read(false, nullptr);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].Record.Title, "四十二");
  ASSERT_TRUE(SavePerson("下一个", false).Ok());
  EXPECT_TRUE(fs::exists(Work() / "00000000000000000043" / "person.json"));
  EXPECT_EQ(Lib::Read(false, nullptr)[0].Record.Title, "下一个");
}

TEST_F(WorkshopLibrary, TitlesKindsAndKeysAreChecked) {
  EXPECT_TRUE(SavePerson(std::string(48, 'a'), false).Ok());
  std::string han;
  // Length is counted in characters: these 48 take 144 bytes in UTF-8 and must still pass, while
  // 49 plain letters fail below.
  for (int i = 0; i < 48; ++i) han += "字";
  EXPECT_TRUE(SavePerson(han, false).Ok());
  EXPECT_TRUE(SavePerson("  有空格  ", false).Ok());
  EXPECT_EQ(Lib::Read(false, nullptr)[0].Record.Title, "有空格");
  for (const std::string& bad : {std::string(49, 'a'), std::string(), std::string("   ")})
    EXPECT_EQ(SavePerson(bad, false).Error, kTitleMessage);
  // The summary limit is 600, so 601 is the first length refused.
  EXPECT_EQ(Lib::Save(kKey, "x", std::string(601, 'n'), nullptr, false, false, 0, false, 1, 1, nullptr).Error,
            kTitleMessage);
  VeduvezWorkshopWeaponSettings gun;
  // Weapon settings do not go with a building. The next call drops them but has no picture, which
  // a building needs, so it is refused for a different reason.
  EXPECT_EQ(Lib::Save(kKey, "x", "", nullptr, false, true, 0, false, 1, 1, &gun).Error, "作品类型无效。");
  EXPECT_EQ(Lib::Save(kKey, "x", "", nullptr, false, true, 0, false, 1, 1, nullptr).Error, "作品格式不受支持。");
  // Keys become folder names, so anything not shaped like a key must be turned down before a path
  // is built from it. Save reports this with a different message from Delete and ExcludeFromGame.
  for (const std::string& key : {std::string("../../../tmp/x"), std::string("abc"), std::string("/etc")}) {
    EXPECT_EQ(Lib::Save(key, "x", "", nullptr, false, false, 0, false, 1, 1, nullptr).Error, "作品格式不受支持。");
    EXPECT_EQ(Lib::Delete(key).Error, "作品编号无效。");
    EXPECT_EQ(Lib::ExcludeFromGame(key).Error, "作品编号无效。");
  }
  // Well formed but never saved, so it passes the key check and fails on the missing folder.
  EXPECT_EQ(Lib::Delete("fedcba9876543210fedcba9876543210").Error, "作品已不存在。");
  auto picture = Filled(4, 2, Pixel(10, 20, 30, 255));
  EXPECT_TRUE(Lib::Save(kKey, "房", "", &picture, false, true, 2, false, 0, 1, nullptr).Ok());
  EXPECT_EQ(Lib::Read(false, nullptr)[0].Record.BuildingSize, 0);
}

// Game revisions and drafts are pruned separately. Saves 1 to 3 are for the game and 4 is a draft:
// revision 1 goes, 2 and 3 stay as the two newest game ones, and 4 stays as the only draft. Later
// drafts therefore cannot push out the version the game uses.
TEST_F(WorkshopLibrary, PruningKeepsTwoOfEachAndExclusionFollowsSaves) {
  for (const char* title : {"一", "二", "三"}) ASSERT_TRUE(SavePerson(title, true).Ok());
  ASSERT_TRUE(SavePerson("草稿", false).Ok());
  EXPECT_EQ(Revisions(), (std::vector<std::string>{"00000000000000000002", "00000000000000000003",
                                                   "00000000000000000004"}));
  // Read(true) gives the newest game revision, 3, while Read(false) gives the newest of either
  // sort, 4.
  auto game = Lib::Read(true, nullptr);
  ASSERT_EQ(game.size(), 1u);
  EXPECT_EQ(game[0].Record.Title, "三");
  auto library = Lib::Read(false, nullptr);
  EXPECT_EQ(library[0].Record.Title, "草稿");
  EXPECT_TRUE(library[0].GameEnabled);

  // Exclusion deletes no revision: HasGameVersion stays true and only GameEnabled turns false. The
  // next save for the game lifts it again.
  ASSERT_TRUE(Lib::ExcludeFromGame(kKey).Ok());
  EXPECT_TRUE(Lib::Read(true, nullptr).empty());
  library = Lib::Read(false, nullptr);
  EXPECT_TRUE(library[0].HasGameVersion);
  EXPECT_FALSE(library[0].GameEnabled);
  ASSERT_TRUE(SavePerson("回来", true).Ok());
  EXPECT_EQ(Lib::Read(true, nullptr)[0].Record.Title, "回来");
  ASSERT_TRUE(Lib::Delete(kKey).Ok());
  EXPECT_FALSE(fs::exists(Work()));
}

TEST_F(WorkshopLibrary, AnInterruptedSaveLeavesTheLastGoodRevision) {
  const auto sheet = VeduvezWorkshopAppearance::Template();
  // The hook receives the step number and fails the save when it returns true. Steps 1 to 5 must
  // leave the old revision in force; at step 6 the new one is already in place, so the save
  // reports success and the new title is read.
  for (int step = 1; step <= 6; ++step) {
    SetUp();
    ASSERT_TRUE(SavePerson("好", true, &sheet).Ok());
    Lib::SetSaveFault([step](int s) { return s == step; });
    const auto status = SavePerson("新", true, &sheet);
    Lib::SetSaveFault(nullptr);
    // Once the revision's folder is in place the save counts as done.
    EXPECT_EQ(status.Ok(), step == 6) << step;
    std::vector<std::string> issues;
    auto entries = Lib::Read(true, &issues);
    ASSERT_EQ(entries.size(), 1u) << step;
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(entries[0].Record.Title, step == 6 ? "新" : "好") << step;
    ASSERT_TRUE(entries[0].Appearance.has_value());
    // rfind with position 0 is a prefix test: no failed step may leave its staging folder behind.
    for (const auto& name : engine::Files::List(Work())) EXPECT_NE(name.rfind(".pending-", 0), 0u) << step;
  }
  // A crash that left a half-written staging folder behind costs nothing, and the next
  // start removes it once it is old; nothing not of our naming is touched.
  const fs::path staged = Work() / ".pending-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  const fs::path fresh = Work() / ".pending-bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
  WriteFile(staged / "person.json", "{\"Form");
  WriteFile(fresh / "person.json", "{\"Form");
  WriteFile(Work() / ".pending-notes" / "keep.txt", "mine");
  // A numbered marker leftover is removed even though it was just written, unlike a staging
  // folder, which must be old. The "-old" name below lacks the numbers and is kept.
  WriteFile(Work() / "excluded-from-game.tmp-2147483600-3", "");
  WriteFile(Work() / "excluded-from-game.tmp-old", "mine");
  EXPECT_EQ(Lib::Read(true, nullptr).size(), 1u);
  const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(Lib::StaleStagingSeconds + 60);
  // Set after person.json is written, because adding a file to a folder renews the folder's own
  // time.
  fs::last_write_time(staged, old);
  Lib::RemoveStaleStaging();
  EXPECT_FALSE(fs::exists(staged));
  EXPECT_FALSE(fs::exists(Work() / "excluded-from-game.tmp-2147483600-3"));
  EXPECT_TRUE(fs::exists(fresh / "person.json"));  // perhaps another running game's save
  EXPECT_TRUE(fs::exists(Work() / ".pending-notes" / "keep.txt"));
  EXPECT_TRUE(fs::exists(Work() / "excluded-from-game.tmp-old"));
  EXPECT_EQ(Lib::Read(true, nullptr).size(), 1u);
}

TEST_F(WorkshopLibrary, ADiskFailureGivesAShortReasonAndLogsTheDetails) {
  // The library root's place is taken by a file: nothing under it can be made.
  fs::create_directories(Lib::Root().parent_path());
  WriteFile(Lib::Root(), "not a folder");
  const auto status = SavePerson("甲", false);
  ASSERT_FALSE(status.Ok());
  EXPECT_EQ(status.Error, Lib::WriteFailureReason(0));  // neither a full disk nor a denied write
  // The filesystem library's English error text must not leak into the reason shown to the player.
  EXPECT_EQ(status.Error.find("cannot"), std::string::npos);
  EXPECT_LE(VeduvezWorkshopLibrary::Utf16Length(status.Error), 24u);  // fits the status line behind its prefix
  EXPECT_EQ(Lib::WriteFailureReason(ENOSPC), "存储空间不足，请清理后重试。");
  EXPECT_EQ(Lib::WriteFailureReason(EROFS), "存储位置不可写入，请检查权限后重试。");
  fs::remove(Lib::Root());
}

TEST_F(WorkshopLibrary, TheCatalogLoadsTheWorksSavedForTheGame) {
  auto sheet = VeduvezWorkshopAppearance::Template();
  auto green = Filled(20, 20, Pixel(0, 200, 0, 255));
  // Paints part 0 green, so its pixels can be told from the basis layout's further down.
  sheet = *VeduvezWorkshopAppearance::ReplacePart(&sheet, 0, &green, 1, 0, false).Value;
  ASSERT_TRUE(SavePerson("绿头", true, &sheet).Ok());
  const std::string itemKey = engine::Guid::New().ToString();
  auto ball = Filled(6, 3, Pixel(200, 0, 0, 255));
  ASSERT_TRUE(Lib::Save(itemKey, "球", "", &ball, true, false, 1, true, 1.5f, 2, nullptr).Ok());
  ASSERT_TRUE(Lib::Save(engine::Guid::New().ToString(), "草稿", "", nullptr, false, false, 0, false, 1, 1, nullptr).Ok());

  engine::Engine engine;
  // Installed before the catalog is built, so that the catalog has a reader for the saved works.
  Lib::InstallCatalogReader();
  {
    VeduvezObjectCatalog catalog;
    const int person = VeduvezObjectCatalog::IndexOf(Lib::GameId(kKey));
    ASSERT_GE(person, 0);
    EXPECT_EQ(VeduvezObjectCatalog::Row(person)->Name, "绿头");
    auto layout = VeduvezObjectCatalog::CharacterLayout(person);
    ASSERT_NE(layout, VeduvezWorkshopAppearance::Basis());
    // Row 23, column 23 of a piece 46 pixels wide, index 1081: the middle, where the green picture
    // must have landed.
    EXPECT_EQ(layout->PaintPiece(0)[23 * 46 + 23], Pixel(0, 200, 0, 255));
    const int item = VeduvezObjectCatalog::IndexOf(Lib::ItemId(itemKey));
    ASSERT_GE(item, 0);
    // The height follows the picture's shape: 6 x 3 pixels at a width of 1.5 gives 1.5 x 3 / 6 =
    // 0.75.
    EXPECT_EQ(VeduvezObjectCatalog::Row(item)->Size, engine::Vec2(1.5f, 0.75f));
    // The person and the ball are added; the draft saved above is not.
    EXPECT_EQ(VeduvezObjectCatalog::Definitions().size(), VeduvezObjectCatalog::BuiltInDefinitions().size() + 2);
  }
  // A catalog built with no reader takes in no saved works. The inner scope has already destroyed
  // the first one.
  VeduvezObjectCatalog::SetWorkshopReader(nullptr);
  VeduvezObjectCatalog reloaded;
}

}  // namespace
