// Stored audio settings, the privacy consent, the analytics bridge's calls and the font choice.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "FrontEndFixture.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Files.h"
#include "engine/core/Settings.h"
#include "engine/services/AnalyticsBridge.h"
#include "engine/ui/Font.h"
#include "frontend/MenuFont.h"
#include "frontend/VeduvezAnalytics.h"
#include "frontend/VeduvezPrivacyConsent.h"
#include "frontend/VeduvezSettings.h"

namespace {
using frontend_test::FrontEndFixture;
using Call = engine::AnalyticsBridge::Call;

// A finite stored volume is clamped to 0..1, so 1.7 reads as 1 and -0.2 as 0, while any non-finite
// one falls back to 1. That includes minus infinity, which a plain clamp would have turned into
// silence. The comparison is exact, so a value in range such as 0.35 has to come back unchanged.
TEST(VeduvezSettingsValues, StoredVolumeIsReadSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct {
    float stored, read;
  } cases[] = {{1.7f, 1}, {-0.2f, 0}, {nan, 1}, {inf, 1}, {-inf, 1}, {0.35f, 0.35f}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(VeduvezSettings::SanitizeStoredVolume(c.stored), c.read) << c.stored;
}

struct SettingsTest : FrontEndFixture {};

TEST_F(SettingsTest, FirstStartReadsDefaultsAndWritesNothing) {
  Start();
  frontend_startup::BeforeFirstScreen();
  EXPECT_EQ(VeduvezSettings::Volume(), 1);
  EXPECT_FALSE(VeduvezSettings::Muted());
  EXPECT_EQ(engine::AudioListener::Volume(), 1);
  // One second of frames, twice the half-second save delay, so a write scheduled by mere reading
  // would have reached the file by now.
  Frames(60);
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  EXPECT_EQ(SettingsOnDisk().find("MasterVolume"), std::string::npos);
}

// Only a stored 1 counts as muted; the last case stores 2 and reads as not muted. Muting sets the
// listener to 0 but leaves the volume alone: 0.4 with muted 1 still reports 0.4, ready for
// unmuting.
TEST_F(SettingsTest, StoredValuesReachTheListenerBeforeTheFirstScreen) {
  const struct {
    float volume;
    int muted;
    float wantVolume;
    bool wantMuted;
    float listener;
  } cases[] = {{1.7f, 0, 1, false, 1}, {-0.2f, 0, 0, false, 0}, {0.4f, 1, 0.4f, true, 0}, {0.4f, 2, 0.4f, false, 0.4f}};
  for (const auto& c : cases) {
    // The rounds expect different results from the same static settings, so each begins with this
    // hook. The pair must be in the store before BeforeFirstScreen, which is where it gets
    // applied.
    frontend_startup::OnSubsystemRegistration();
    engine::Settings::SetFloat(VeduvezSettings::VolumeKey, c.volume);
    engine::Settings::SetInt(VeduvezSettings::MutedKey, c.muted);
    Start();
    frontend_startup::BeforeFirstScreen();
    EXPECT_FLOAT_EQ(VeduvezSettings::Volume(), c.wantVolume) << c.volume;
    EXPECT_EQ(VeduvezSettings::Muted(), c.wantMuted) << c.muted;
    EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.listener);
    // The engine goes first and its window after it, so the next round's Start does not meet a
    // live pair.
    eng.reset();
    window.reset();
  }
}

// What counts is the value after clamping, compared with the current one. At volume 1, a request
// for 3 becomes 1 and schedules nothing, while -4 becomes 0 and does.
TEST_F(SettingsTest, BadAndUnchangedValuesScheduleNothing) {
  Start();
  frontend_startup::BeforeFirstScreen();
  VeduvezSettings::SetVolume(std::numeric_limits<float>::quiet_NaN());
  VeduvezSettings::SetVolume(std::numeric_limits<float>::infinity());
  VeduvezSettings::SetVolume(1);
  VeduvezSettings::SetMuted(false);
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  EXPECT_EQ(VeduvezSettings::Volume(), 1);
  VeduvezSettings::SetVolume(3);  // clamped to 1: no change either
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  VeduvezSettings::SetVolume(-4);
  EXPECT_EQ(VeduvezSettings::Volume(), 0);
  EXPECT_TRUE(VeduvezSettings::PendingSave());
  EXPECT_EQ(engine::AudioListener::Volume(), 0);  // the listener follows at once
}

// Each change restarts the delay. The check after 0.3 + 0.45 s lies past the first change's
// deadline at 0.5 s but before the second's at 0.8 s; the six further frames reach 0.85 s.
TEST_F(SettingsTest, TwoChangesHalfASecondApartAreWrittenOnceAfterTheLast) {
  Start();
  frontend_startup::BeforeFirstScreen();
  Frames(1);
  VeduvezSettings::SetVolume(0.8f);
  Frames(18);  // 0.3 s
  VeduvezSettings::SetVolume(0.6f);
  Frames(27);  // 0.75 s after the first change: the first write was pushed back
  EXPECT_TRUE(VeduvezSettings::PendingSave());
  EXPECT_EQ(SettingsOnDisk().find("MasterVolume"), std::string::npos);
  Frames(6);  // past 0.5 s after the second change
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  // Reload makes the store read the file again, so the check sees what was written and not what is
  // in memory. The fallback of -1 is no valid volume and would reveal a missing key.
  engine::Settings::Reload();
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat(VeduvezSettings::VolumeKey, -1), 0.6f);
}

TEST_F(SettingsTest, PausingWritesAtOnceAndRestoreDefaultsWritesBothKeys) {
  Start();
  frontend_startup::BeforeFirstScreen();
  Frames(1);
  VeduvezSettings::SetMuted(true);
  // No frame runs between the change and the pause, so the write can only come from the pause
  // itself.
  eng->SendApplicationPause(true);
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetInt(VeduvezSettings::MutedKey, -1), 1);

  // With the file gone neither key is stored, so a volume skipped as unchanged would show up below
  // as -1.
  engine::Files::Delete(engine::Settings::FilePath());
  engine::Settings::Reload();
  VeduvezSettings::RestoreDefaults();  // already volume 1: still written
  engine::Settings::Reload();
  EXPECT_EQ(engine::Settings::GetInt(VeduvezSettings::MutedKey, -1), 0);
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat(VeduvezSettings::VolumeKey, -1), 1);
}

// The settings file cannot be written (its place is taken by a folder): the change is
// not reported as saved, stays pending and is written once the place is free again.
TEST_F(SettingsTest, AFailedWriteStaysPendingAndIsTriedAgain) {
  Start();
  frontend_startup::BeforeFirstScreen();
  Frames(1);
  const std::filesystem::path file = engine::Settings::FilePath();
  engine::Files::Delete(file);
  // The subfolder keeps the folder from being empty, so the path can be neither opened as a file
  // nor cleared by a plain delete.
  std::filesystem::create_directories(file / "blocked");
  VeduvezSettings::SetVolume(0.4f);
  Frames(40);  // past the save delay: the write fails
  EXPECT_TRUE(VeduvezSettings::PendingSave());
  EXPECT_TRUE(VeduvezSettings::SaveFailed());
  eng->SendApplicationPause(true);  // tried again at once, still failing
  EXPECT_TRUE(VeduvezSettings::PendingSave());
  std::filesystem::remove_all(file);
  // RetryDelay is in seconds and the frames run at 60 a second, with five more as slack; a delay
  // of 2 would give 125 frames.
  Frames(static_cast<int>(VeduvezSettings::RetryDelay * 60) + 5);  // the keeper's own retry
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  EXPECT_FALSE(VeduvezSettings::SaveFailed());
  engine::Settings::Reload();
  EXPECT_FLOAT_EQ(engine::Settings::GetFloat(VeduvezSettings::VolumeKey, -1), 0.4f);
}

struct ConsentTest : FrontEndFixture {};

TEST_F(ConsentTest, VersionIsTheBase64OfTheTextsSha256) {
  VeduvezPrivacyConsent::SetPolicyTextForTesting("");
  EXPECT_EQ(VeduvezPrivacyConsent::PolicyVersion(), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
  VeduvezPrivacyConsent::SetPolicyTextForTesting("abc");
  EXPECT_EQ(VeduvezPrivacyConsent::PolicyVersion(), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
  frontend_startup::OnSubsystemRegistration();
  EXPECT_TRUE(VeduvezPrivacyConsent::PolicyAvailable()) << "the packaged policy text is missing";
  // SHA-256 yields 32 bytes, which Base64 always turns into 44 characters, so this holds however
  // the packaged text is edited.
  EXPECT_EQ(VeduvezPrivacyConsent::PolicyVersion().size(), 44u);
}

// Consent is tied to the version, a hash of the text, so one added full stop is enough to void it.
// No engine is started here, so Accept has to reach the disk without the help of a later frame.
TEST_F(ConsentTest, AcceptStoresOnceAndANewTextAsksAgain) {
  int granted = 0;
  VeduvezPrivacyConsent::AddGranted([&] { ++granted; });
  VeduvezPrivacyConsent::SetPolicyTextForTesting("第一版政策");
  EXPECT_FALSE(VeduvezPrivacyConsent::HasConsent());
  VeduvezPrivacyConsent::Accept();
  VeduvezPrivacyConsent::Accept();
  EXPECT_EQ(granted, 1);
  EXPECT_TRUE(VeduvezPrivacyConsent::HasConsent());
  engine::Settings::Reload();  // it reached the disk
  EXPECT_TRUE(VeduvezPrivacyConsent::HasConsent());
  VeduvezPrivacyConsent::SetPolicyTextForTesting("第一版政策。");
  EXPECT_FALSE(VeduvezPrivacyConsent::HasConsent());
}

TEST_F(ConsentTest, AConsentWhoseWriteFailedIsWrittenLater) {
  const std::filesystem::path file = engine::Settings::FilePath();
  engine::Files::Delete(file);
  std::filesystem::create_directories(file / "blocked");
  VeduvezPrivacyConsent::SetPolicyTextForTesting("第二版政策");
  VeduvezPrivacyConsent::Accept();
  EXPECT_TRUE(VeduvezPrivacyConsent::HasConsent());  // for this run
  // A consent that could not be written uses the same pending flag as the audio settings, so the
  // one Save below writes it too.
  EXPECT_TRUE(VeduvezSettings::PendingSave());
  std::filesystem::remove_all(file);
  VeduvezSettings::Save();
  EXPECT_FALSE(VeduvezSettings::PendingSave());
  engine::Settings::Reload();  // the next start
  EXPECT_TRUE(VeduvezPrivacyConsent::HasConsent());
}

TEST_F(ConsentTest, BlankTextCanNeverBeAccepted) {
  int granted = 0;
  VeduvezPrivacyConsent::AddGranted([&] { ++granted; });
  for (const char* text : {"", " \n\t "}) {
    VeduvezPrivacyConsent::SetPolicyTextForTesting(text);
    VeduvezPrivacyConsent::Accept();
    EXPECT_FALSE(VeduvezPrivacyConsent::HasConsent());
    // Even a stored version equal to the blank text's does not count.
    engine::Settings::SetString(VeduvezPrivacyConsent::ConsentKey, VeduvezPrivacyConsent::PolicyVersion());
    EXPECT_FALSE(VeduvezPrivacyConsent::HasConsent());
    // Leaves no stored consent behind for the next text's first check.
    engine::Settings::DeleteKey(VeduvezPrivacyConsent::ConsentKey);
  }
  EXPECT_EQ(granted, 0);
}

TEST_F(ConsentTest, MissingResourceReadsAsEmpty) {
  // The variable must be set before the hook runs, since the hook is what makes the policy text be
  // looked up anew.
  setenv("VARROWICK_RESOURCE_DIR", (engine::Files::DataFolder() / "no-resources").c_str(), 1);
  frontend_startup::OnSubsystemRegistration();
  EXPECT_EQ(VeduvezPrivacyConsent::PolicyText(), "");
  EXPECT_FALSE(VeduvezPrivacyConsent::PolicyAvailable());
  // The environment belongs to the whole process; left set, the variable would send later tests to
  // the missing folder as well.
  unsetenv("VARROWICK_RESOURCE_DIR");
}

struct AnalyticsTest : FrontEndFixture {};

TEST_F(AnalyticsTest, StoredConsentStartsAtLaunchAndReportsPauseResumeAndQuit) {
  StoreConsent();
  Start();
  frontend_startup::BeforeFirstScreen();
  frontend_startup::BeforeFirstScreen();  // a second run creates no second bridge caller
  Frames(2);
  eng->SendApplicationPause(true);
  eng->SendApplicationPause(false);
  eng->SendApplicationQuit();
  const bool dev =
#ifdef NDEBUG
      false;
#else
      true;
#endif
  // The whole list is compared, so order, arguments and number of calls all count, and a second
  // bridge caller would show as repeated entries.
  const std::vector<Call> want = {{"initialize", {dev, true}}, {"setPaused", {true}}, {"setPaused", {false}},
                                  {"finish", {}}};
  EXPECT_EQ(engine::AnalyticsBridge::Calls(), want);
}

// Pauses before consent are dropped, not queued: after Accept the list holds the initialize call
// alone. It is there without another frame, so it is made inside Accept.
TEST_F(AnalyticsTest, NothingIsSentBeforeConsentAndAcceptingStartsAtOnce) {
  Start();
  frontend_startup::BeforeFirstScreen();
  Frames(2);
  eng->SendApplicationPause(true);
  eng->SendApplicationPause(false);
  EXPECT_TRUE(engine::AnalyticsBridge::Calls().empty());
  VeduvezPrivacyConsent::Accept();
  ASSERT_EQ(engine::AnalyticsBridge::Calls().size(), 1u);
  EXPECT_EQ(engine::AnalyticsBridge::Calls()[0].method, "initialize");
}

TEST(MenuFontChoice, PreferredNamesInOrderIgnoringCase) {
  // The order of preference decides, not the order of the installed list, and the name comes back
  // in the installed spelling.
  EXPECT_EQ(MenuFont::PickInstalled({"DejaVu Sans", "noto sans cjk sc", "STHEITI"}), "STHEITI");
  // Names must match in full; a longer one such as a bold variant does not count.
  EXPECT_EQ(MenuFont::PickInstalled({"Noto Sans CJK SC Bold", "DejaVu Sans"}), std::nullopt);
  EXPECT_EQ(MenuFont::PickInstalled({"microsoft yahei"}), "microsoft yahei");
  EXPECT_EQ(MenuFont::PickInstalled({}), std::nullopt);
}

TEST(MenuFontChoice, ReleaseDestroysOnlyAnOperatingSystemFont) {
  std::shared_ptr<engine::Font> packaged = MenuFont::Create();
  ASSERT_TRUE(packaged);
  std::weak_ptr<engine::Font> packagedWeak = packaged;
  MenuFont::Release(packaged);
  EXPECT_FALSE(packagedWeak.expired());
  EXPECT_EQ(packagedWeak.lock(), MenuFont::Create());
  std::shared_ptr<engine::Font> system = engine::Font::System("WenQuanYi Micro Hei");
  ASSERT_TRUE(system);
  // A weak pointer watches the font without keeping it alive. The local `system` is still in scope
  // at the check, so the font can only be gone if Release clears the caller's own pointer.
  std::weak_ptr<engine::Font> systemWeak = system;
  MenuFont::Release(system);
  EXPECT_TRUE(systemWeak.expired());
  std::shared_ptr<engine::Font> none;
  MenuFont::Release(none);
  EXPECT_FALSE(none);
}

}  // namespace
