/*
 * Tests JSON records, hashing with Base64, GUIDs, the document picker with its answer text, and
 * the desktop behaviour of analytics, clipboard and links. The picker tests share one path: a
 * request starts with a ticket, a chooser or a dropped file settles it, and the receiver gets
 * ticket, status and payload as one text. Answers are delivered from frames, so these tests run
 * frames before they look at them. The analytics call list and the link opener are shared across
 * the process, so their test clears the one and resets the other.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/platform/Application.h"
#include "engine/services/AnalyticsBridge.h"
#include "engine/services/AndroidActivity.h"
#include "engine/services/Base64.h"
#include "engine/services/Clipboard.h"
#include "engine/services/DocumentAnswer.h"
#include "engine/services/DocumentPicker.h"
#include "engine/services/Guid.h"
#include "engine/services/JsonRecord.h"
#include "engine/services/Links.h"
#include "engine/services/Sha256.h"

using namespace engine;

namespace {

// The defaults double as the values for keys a nested object leaves out: reading {"Size": 3} gives
// Size 3, an empty TemplateId and MuzzleUV.x 0.9.
struct WeaponSettings {
  std::string TemplateId;
  float Size = 1;
  bool CustomAnchors = false;
  Vec2 MuzzleUV{0.9f, 0.5f};
  // Self is a template parameter so that one list can serve a const object being written and a
  // mutable one being read. The names and order given here become the keys and order of the text.
  template <class Self, class Visit>
  static void JsonFields(Self& s, Visit& v) {
    v("TemplateId", s.TemplateId);
    v("Size", s.Size);
    v("CustomAnchors", s.CustomAnchors);
    v("MuzzleUV", s.MuzzleUV);
  }
};

// Non-zero defaults such as Title "untitled" and BuildingSize 2 let a test tell a kept default
// from a value reset to zero.
struct Record {
  int32_t Format = 1;
  std::optional<std::string> Key;
  std::string Title = "untitled";
  bool InGame = false;
  float BuildingSize = 2;
  int64_t SavedUtc = 0;
  std::optional<WeaponSettings> Weapon;
  std::vector<std::string> Tags;
  template <class Self, class Visit>
  static void JsonFields(Self& s, Visit& v) {
    v("Format", s.Format);
    v("Key", s.Key);
    v("Title", s.Title);
    v("InGame", s.InGame);
    v("BuildingSize", s.BuildingSize);
    v("SavedUtc", s.SavedUtc);
    v("Weapon", s.Weapon);
    v("Tags", s.Tags);
  }
};

TEST(JsonRecord, WritesFieldsInOrderAndReadsWithDefaults) {
  Record r;
  r.Key = "0123456789abcdef0123456789abcdef";
  r.Title = "剑客";
  // Too large for a double to hold exactly, so the last digits survive only if the number stays an
  // integer on its way out and back.
  r.SavedUtc = 638712345678901234;
  r.Weapon = WeaponSettings{"pistol", 1.5f, true, {0.25f, 0.75f}};
  r.Tags = {"a", "b"};
  std::string text = JsonRecord::Write(r);
  // The full text pins the layout: four-space indent, fields in JsonFields order, a whole float
  // written as 2.0, non-ASCII characters unescaped and no newline at the end.
  EXPECT_EQ(text,
            "{\n"
            "    \"Format\": 1,\n"
            "    \"Key\": \"0123456789abcdef0123456789abcdef\",\n"
            "    \"Title\": \"剑客\",\n"
            "    \"InGame\": false,\n"
            "    \"BuildingSize\": 2.0,\n"
            "    \"SavedUtc\": 638712345678901234,\n"
            "    \"Weapon\": {\n"
            "        \"TemplateId\": \"pistol\",\n"
            "        \"Size\": 1.5,\n"
            "        \"CustomAnchors\": true,\n"
            "        \"MuzzleUV\": {\n"
            "            \"x\": 0.25,\n"
            "            \"y\": 0.75\n"
            "        }\n"
            "    },\n"
            "    \"Tags\": [\n"
            "        \"a\",\n"
            "        \"b\"\n"
            "    ]\n"
            "}");
  Record back;
  ASSERT_TRUE(JsonRecord::Read(text, back));
  // Record has no equality operator, so writing the copy again and comparing the texts stands in
  // for one.
  EXPECT_EQ(JsonRecord::Write(back), text);

  // Missing fields keep their defaults, unknown ones are ignored, wrong types are skipped,
  // null clears an optional.
  Record partial;
  std::string error;
  // Format is an integer field, so 2.5 counts as a wrong type and leaves 1; it is not rounded.
  // Weapon starts unset, so the reader has to create one with its defaults before it applies Size.
  ASSERT_TRUE(JsonRecord::Read(R"({"Unknown": {"deep": [1, 2]}, "Title": 5, "InGame": true,
                                    "Format": 2.5, "Key": null, "Weapon": {"Size": 3},
                                    "BuildingSize": "big"})",
                               partial, &error))
      << error;
  EXPECT_TRUE(partial.InGame);
  EXPECT_EQ(partial.Title, "untitled");
  EXPECT_EQ(partial.Format, 1);
  EXPECT_FALSE(partial.Key.has_value());
  EXPECT_EQ(partial.BuildingSize, 2.0f);
  ASSERT_TRUE(partial.Weapon.has_value());
  EXPECT_EQ(partial.Weapon->Size, 3.0f);
  EXPECT_EQ(partial.Weapon->TemplateId, "");
  EXPECT_FLOAT_EQ(partial.Weapon->MuzzleUV.x, 0.9f);
  // A number out of its field's range refuses the whole text, however deep it sits.
  for (const char* text : {R"({"Format": 4294967297})", R"({"Format": -2147483649})",
                           R"({"SavedUtc": 9223372036854775808})", R"({"BuildingSize": 1e39})",
                           R"({"Weapon": {"MuzzleUV": {"x": -1e300}}})", R"({"Weapon": {"Size": 3.5e38}})"}) {
    // 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, which is also the default of Format,
    // so the return value and the message must report it. The two other integers lie one step
    // outside their types, and the floats lie above about 3.4028e38 in size.
    Record out;
    std::string why;
    EXPECT_FALSE(JsonRecord::Read(text, out, &why)) << text;
    EXPECT_EQ(why, "a number does not fit its field") << text;
  }
  Record edge;
  // The limits themselves must pass: both integers are the minimum of their type, and 3.4e38 is
  // just below the largest float.
  ASSERT_TRUE(JsonRecord::Read(R"({"Format": -2147483648, "SavedUtc": -9223372036854775808, "BuildingSize": 3.4e38})", edge));
  EXPECT_EQ(edge.Format, INT32_MIN);
  EXPECT_EQ(edge.SavedUtc, INT64_MIN);
  // A wrong type does not clear or replace an optional either.
  Record keeps;
  keeps.Key = "kept";
  ASSERT_TRUE(JsonRecord::Read(R"({"Key": 7, "Tags": [1, "x"]})", keeps));
  EXPECT_EQ(keeps.Key, "kept");
  // A wrong type inside an array still takes up its place: the 1 becomes an empty string and "x"
  // stays at index 1.
  EXPECT_EQ(keeps.Tags, (std::vector<std::string>{"", "x"}));

  // Floats are written in their shortest form and read back exactly.
  Record f;
  f.BuildingSize = 0.1f;
  std::string ft = JsonRecord::Write(f);
  // The comma belongs to the search: it rules out a longer form such as 0.10000000149.
  EXPECT_NE(ft.find("\"BuildingSize\": 0.1,"), std::string::npos) << ft;
  Record fb;
  ASSERT_TRUE(JsonRecord::Read(ft, fb));
  EXPECT_EQ(fb.BuildingSize, 0.1f);

  // Not JSON, not an object, or hostile nesting: refused, record untouched.
  Record untouched;
  // The run of 100000 open brackets could exhaust the stack of a parser that recurses without a
  // depth limit, so it must end as an ordinary failure.
  for (std::string bad : {std::string("not json"), std::string("[1, 2]"), std::string("{\"Title\": "),
                          std::string(100000, '[')}) {
    EXPECT_FALSE(JsonRecord::Read(bad, untouched, &error)) << bad.substr(0, 20);
    EXPECT_FALSE(error.empty());
  }
  EXPECT_EQ(untouched.Title, "untitled");

  // JSON has no NaN: it is written as null and read back as the default.
  Record nan;
  nan.BuildingSize = NAN;
  std::string t = JsonRecord::Write(nan);
  EXPECT_NE(t.find("\"BuildingSize\": null"), std::string::npos);
  Record nanBack;
  ASSERT_TRUE(JsonRecord::Read(t, nanBack));
  EXPECT_EQ(nanBack.BuildingSize, 2.0f);
}

TEST(Hashing, Sha256AndBase64OfKnownStrings) {
  // A digest is 32 bytes. Base64 turns every started group of 3 bytes into 4 characters, so 11
  // groups give 44, and the last group, with 2 bytes, ends in one "=".
  EXPECT_EQ(Base64::Encode(Sha256::Of("abc")), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  EXPECT_EQ(Base64::Encode(Sha256::Of("")), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
  // The policy version is 44 characters for any text, also non-ASCII.
  EXPECT_EQ(Base64::Encode(Sha256::Of("隐私政策")).size(), 44u);

  // The inputs leave 0, 1 or 2 bytes over after whole groups of three, which covers no padding,
  // "==" for "f" and "=" for "fo".
  struct Case {
    const char* plain;
    const char* encoded;
  } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Base64::Encode(std::string_view(c.plain)), c.encoded);
    std::vector<uint8_t> out;
    ASSERT_TRUE(Base64::Decode(c.encoded, out)) << c.encoded;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.plain);
  }
  std::vector<uint8_t> out;
  // Decoding is strict: padding must be complete and at the end, and line breaks are not skipped.
  // "Z===" has a valid length, but one character carries 6 bits, too few for a byte.
  for (const char* bad : {"Zg=", "Zg", "Z===", "Zm9v\n", "Zm=v", "@@@@"}) EXPECT_FALSE(Base64::Decode(bad, out)) << bad;
}

TEST(Guid, FormatAndParsing) {
  Guid a = Guid::New(), b = Guid::New();
  std::string s = a.ToString();
  ASSERT_EQ(s.size(), 32u);
  for (char c : s) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << s;
  EXPECT_EQ(s[12], '4');  // version 4
  EXPECT_NE(a, b);

  Guid parsed;
  ASSERT_TRUE(Guid::TryParse(s, parsed));
  EXPECT_EQ(parsed, a);
  // Upper-case digits are accepted but come back in lower case, so each value has one text form.
  std::string upper = "0123456789ABCDEF0123456789abcdef";
  ASSERT_TRUE(Guid::TryParse(upper, parsed));
  EXPECT_EQ(parsed.ToString(), "0123456789abcdef0123456789abcdef");
  // The text with the "g" and the one with the leading space are 32 characters long, so a length
  // check alone would let them through.
  for (const char* bad : {"", "0123456789abcdef0123456789abcde", "0123456789abcdef0123456789abcdef0",
                          "01234567-89ab-cdef-0123-456789abcdef", "0123456789abcdef0123456789abcdeg",
                          "{0123456789abcdef0123456789abcde}", " 123456789abcdef0123456789abcdef"})
    EXPECT_FALSE(Guid::IsValid(bad)) << bad;
}

// Collects parsed answers along with the thread that delivered each one. Every test works in a
// folder named after it and emptied first, so files from an earlier run cannot change the result.
struct PickerFixture : ::testing::Test {
  Engine eng;
  // Members are built in declaration order, so eng has to stay above this reference.
  DocumentPicker& picker = eng.GetModule<DocumentPicker>();
  std::vector<DocumentAnswer> answers;
  // Runs parallel to answers: entry i is the thread on which answer i arrived.
  std::vector<std::thread::id> threads;
  std::filesystem::path folder;
  void SetUp() override {
    folder = Files::CacheFolder() / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    picker.SetReceiver("Veduvez Workshop File Service", [this](const std::string& m) {
      DocumentAnswer a;
      // A failed ASSERT leaves only this lambda, so a malformed message is reported but not
      // stored.
      ASSERT_TRUE(DocumentAnswer::Parse(m, a)) << m;
      answers.push_back(a);
      threads.push_back(std::this_thread::get_id());
    });
  }
  void FramesUntilAnswered(size_t count) {
    // The limit of 500 frames turns a lost answer into a failed count instead of a hang. The sleep
    // gives the chooser thread time to finish, about one second in all; without it the frames
    // could run out first.
    for (int i = 0; i < 500 && answers.size() < count; ++i) {
      eng.RunFrame(1.0 / 60.0);
      if (answers.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  void Pick(const std::string& ticket) {
    // SetUp does not create the staging folder, so the picker has to make it before it can copy
    // the file there.
    ASSERT_TRUE(DocumentPicker::Open(AndroidActivity::Current(), "Veduvez Workshop File Service", ticket, "",
                                     (folder / "staging" / "incoming.png").string()));
  }
};

TEST_F(PickerFixture, AnswersArriveOnTheMainThread) {
  std::string chosen = (folder / "chosen.png").string();
  // Binary mode keeps the line-end bytes of the PNG signature unchanged on every platform. The
  // signature with any bytes after it is enough here; no real image is needed.
  std::ofstream(chosen, std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
  std::thread::id chooserThread;
  std::vector<DocumentPicker::Choice> script = {
      {DocumentPicker::Choice::Kind::Chosen, chosen},
      {DocumentPicker::Choice::Kind::Cancelled, {}},
      {DocumentPicker::Choice::Kind::Failed, "第一行\n第二行\n"},
      {DocumentPicker::Choice::Kind::Chosen, (folder / "missing.png").string()},
  };
  // The first choice waits until the second request has been made, so it is still open then.
  std::promise<void> secondMade;
  std::shared_future<void> gate = secondMade.get_future().share();
  // Atomic because the chooser runs on another thread. The refused t2 never reaches the chooser,
  // so t1, t3, t4 and t5 take entries 0 to 3.
  std::atomic<size_t> next{0};
  picker.SetChooser([&, gate](bool exporting) {
    EXPECT_FALSE(exporting);
    chooserThread = std::this_thread::get_id();
    size_t i = next++;
    if (i == 0) gate.wait();
    return i < script.size() ? script[i] : DocumentPicker::Choice{DocumentPicker::Choice::Kind::Cancelled, {}};
  });

  Pick("t1");
  // One request at a time: a second is refused at once, the first goes on.
  Pick("t2");
  // Has to come before the frames run: until then the chooser for t1 is blocked, and waiting for
  // two answers would time out.
  secondMade.set_value();
  FramesUntilAnswered(2);
  ASSERT_EQ(answers.size(), 2u);
  // Answers come in the order requests are settled, not made: the refusal of t2 needs no chooser,
  // so it overtakes t1.
  EXPECT_EQ(answers[0].ticket, "t2");
  EXPECT_EQ(answers[0].status, "error");
  EXPECT_EQ(answers[0].payload, "请先完成当前文件操作。");
  EXPECT_EQ(answers[1].ticket, "t1");
  EXPECT_EQ(answers[1].status, "ok");
  // The payload names the copy at the requested target, not the file that was chosen.
  EXPECT_EQ(answers[1].payload, (folder / "staging" / "incoming.png").string());
  std::ifstream copied(answers[1].payload, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(copied)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "\x89PNG\r\n\x1a\nrest");
  EXPECT_NE(chooserThread, std::this_thread::get_id());

  Pick("t3");
  FramesUntilAnswered(3);
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[2].Message(), "t3\ncancel\n");

  Pick("t4");
  FramesUntilAnswered(4);
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[3].status, "error");
  EXPECT_EQ(answers[3].payload, "第一行\n第二行\n");

  Pick("t5");
  FramesUntilAnswered(5);
  ASSERT_EQ(answers.size(), 5u);
  // The chosen file was never created, so the request ends in an error with some text, and the
  // picker must be free again afterwards.
  EXPECT_EQ(answers[4].status, "error");
  EXPECT_FALSE(answers[4].payload.empty());
  EXPECT_FALSE(picker.Busy());
  for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(PickerFixture, WithoutAChooserHeadlessAnswersCancel) {
  Pick("t9");
  EXPECT_TRUE(answers.empty());  // never inside the call, always from a frame
  FramesUntilAnswered(1);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].Message(), "t9\ncancel\n");
  EXPECT_FALSE(picker.Busy());
  // A stray drop with no request waiting for one changes nothing.
  picker.DropFile("/nonexistent.png");
  // Answers are only delivered from frames, so a few must run before an unwanted one could show
  // up.
  for (int i = 0; i < 3; ++i) eng.RunFrame(1.0 / 60.0);
  EXPECT_EQ(answers.size(), 1u);
}

// With no chooser an open pick waits for a file dropped onto the window. Each
// application takes drops, also one built where the last one stood; a file that is
// not a PNG is answered with a message, and the player can give up the wait.
TEST(DocumentPickerDrops, EveryApplicationTakesDropsAndSaysWhenOneIsNoPng) {
  const auto folder = Files::CacheFolder() / "DocumentPickerDrops";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string png = (folder / "face.png").string(), text = (folder / "notes.txt").string();
  std::ofstream(png, std::ios::binary) << "\x89PNG\r\n\x1a\nrest";
  std::ofstream(text) << "not a picture";
  // An optional stores its object inside itself, so the second emplace builds the new Application
  // at the address of the first.
  std::optional<Application> app;
  const Application* firstAddress = nullptr;
  for (int run = 0; run < 2; ++run) {
    const std::string script = (folder / ("drop" + std::to_string(run) + ".txt")).string();
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before the application reads it. The drop must settle t1 before frame 12 starts t2, and quit
    // must come after frame 14.
    std::ofstream(script) << "0.05 drop_file " << (run == 0 ? png : text) << "\n0.4 quit\n";
    AppOptions o;
    o.headless = true;
    o.width = 64;
    o.height = 48;
    o.inputFile = script;
    app.emplace(o);
    if (run == 0) firstAddress = &*app;
    EXPECT_EQ(&*app, firstAddress);  // the case that once lost every drop
    std::string error;
    ASSERT_TRUE(app->Init(error)) << error;
    DocumentPicker& picker = app->GetEngine().GetModule<DocumentPicker>();
    std::vector<std::string> answers;
    picker.SetReceiver("files", [&](const std::string& m) { answers.push_back(m); });
    picker.Start("files", "t1", "", (folder / "incoming.png").string());
    EXPECT_TRUE(picker.WaitingForDrop());
    int frame = 0;
    app->AddFramePump([&] {
      // A second pick that the player gives up.
      if (++frame == 12) picker.Start("files", "t2", "", (folder / "incoming.png").string());
      // The script's one drop went to t1, so nothing else in this test would settle t2.
      if (frame == 14) picker.CancelDropWait();
    });
    EXPECT_EQ(app->Run(), 0);
    ASSERT_EQ(answers.size(), 2u) << "run " << run;
    if (run == 0) EXPECT_EQ(answers[0], "t1\nok\n" + (folder / "incoming.png").string());
    else EXPECT_EQ(answers[0], std::string("t1\nerror\n") + DocumentPicker::kNotPngMessage);
    EXPECT_EQ(answers[1], "t2\ncancel\n");
    EXPECT_FALSE(picker.WaitingForDrop());
    // Ends the application while answers and frame, which its callbacks hold by reference, still
    // exist.
    app.reset();
  }
}

TEST(DocumentAnswer, SplitsIntoThreeParts) {
  DocumentAnswer a;
  // Only the first two newlines separate parts, so the payload can contain newlines of its own.
  ASSERT_TRUE(DocumentAnswer::Parse("abc\nerror\nline 1\nline 2", a));
  EXPECT_EQ(a.ticket, "abc");
  EXPECT_EQ(a.status, "error");
  EXPECT_EQ(a.payload, "line 1\nline 2");
  ASSERT_TRUE(DocumentAnswer::Parse("abc\ncancel\n", a));
  EXPECT_EQ(a.payload, "");
  // Without the second newline the payload part is absent rather than empty, so the text is
  // refused.
  EXPECT_FALSE(DocumentAnswer::Parse("abc\ncancel", a));
  EXPECT_FALSE(DocumentAnswer::Parse("abc", a));
}

TEST(DesktopStandIns, AnalyticsRecordsClipboardAndLinks) {
  EXPECT_EQ(AndroidActivity::Current(), nullptr);
  // The list is compared as a whole below, so calls recorded earlier in the process must go first.
  AnalyticsBridge::ClearCalls();
  AnalyticsBridge::Initialize(nullptr, true, true);
  AnalyticsBridge::SetPaused(nullptr, true);
  AnalyticsBridge::Finish(nullptr);
  std::vector<AnalyticsBridge::Call> want = {{"initialize", {true, true}}, {"setPaused", {true}}, {"finish", {}}};
  EXPECT_EQ(AnalyticsBridge::Calls(), want);

  // No video here: the copy buffer lives in the process.
  ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
  EXPECT_TRUE(Clipboard::SetText("123456789"));
  EXPECT_EQ(Clipboard::GetText(), "123456789");

  EXPECT_FALSE(Links::Open("https://example.com/"));  // no desktop to open it on
  std::vector<std::string> opened;
  Links::SetOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(Links::Open("mqqapi://card/show_pslcard?src_type=internal&uin=1"));
  // The opener set above returns true for whatever it is given, so a false result means the
  // address was refused before reaching it. A scheme must be present and start with a letter, and
  // spaces or newlines are not allowed.
  for (const char* bad : {"", "no scheme", "://x", "https://a b", "https://a\nb", "1http://x"})
    EXPECT_FALSE(Links::Open(bad)) << bad;
  // The opener refers to the local list, so it must be removed before the test returns.
  Links::SetOpener(nullptr);
  EXPECT_EQ(opened, std::vector<std::string>{"mqqapi://card/show_pslcard?src_type=internal&uin=1"});
}

}  // namespace
