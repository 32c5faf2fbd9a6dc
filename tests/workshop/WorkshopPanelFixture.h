/*
 * Drives the real panel one frame at a time, through direct button presses and key events. SetUp
 * points the data and cache folders at a place of the test's own before the engine exists; a test
 * then writes its works, calls Open and acts through the helpers. Those helpers run frames
 * themselves, so results can be checked straight after them. A pick is either answered by handing
 * bytes to VeduvezWorkshopFiles or held open by a chooser that waits on holdPicker.
 */
#pragma once
// A headless engine with the workshop overlay built and opened on its home, its own data
// and cache folders, and helpers that answer or hold the document picker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Window.h"
#include "engine/services/DocumentPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "workshop/MainMenuWorkshopPanel.h"
#include "workshop/VeduvezWorkshopFiles.h"
#include "workshop/VeduvezWorkshopLibrary.h"

namespace workshop_test {

// P() and the helpers built on it need Open to have run first, because SetUp does not create the
// panel.
struct PanelFixture : ::testing::Test {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> eng;
  engine::Ref<MainMenuWorkshopPanel> panel;
  int closedCount = 0;
  // Atomic because the chooser reads it off the test's thread, while frames go on running here.
  std::atomic<bool> holdPicker{false};

  void SetUp() override {
    const char* base = std::getenv("VARROWICK_DATA_DIR");
    // Suite and test name together keep tests apart, for example
    // "WorkshopPanel.TabWalksTheRingBothWays". Leftovers of an earlier run are removed.
    const std::string mine = std::string(base ? base : "/tmp/varrowick-test") + "/" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() + "." +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::error_code ec;
    std::filesystem::remove_all(mine, ec);
    setenv("VARROWICK_DATA_DIR", (mine + "/data").c_str(), 1);
    setenv("VARROWICK_CACHE_DIR", (mine + "/cache").c_str(), 1);
    std::string err;
    // Any 16:9 window makes a 960 x 540 canvas; a small one draws fastest.
    window = engine::Window::Create(true, 640, 360, "workshop", err);
    ASSERT_TRUE(window) << err;
    eng = std::make_unique<engine::Engine>();
    engine::EventSystem::CreateIfMissing();
  }
  void TearDown() override {
    // Cleared first so that a chooser still waiting can return; then the engine goes before the
    // window it runs on.
    holdPicker = false;
    eng.reset();
    window.reset();
  }
  /// Builds and opens the overlay (after the test has written any works it wants listed).
  void Open() {
    engine::RectTransform* node = engine::CreateUiObject("Workshop Overlay");
    panel = node->Owner().AddComponent<MainMenuWorkshopPanel>();
    // The callback counts how often the overlay reports that it was closed.
    P().Initialize(nullptr, [this] { ++closedCount; });
    Frames(1);
    P().Open();
    Frames(2);
  }
  MainMenuWorkshopPanel& P() { return *panel.Get(); }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) eng->RunFrame(dt);
  }
  void Send(engine::Key key, bool down) {
    eng->GetModule<engine::InputSystem>().HandleEvent(engine::InputEvent::KeyEvent(key, down));
  }
  // Press and release fall in separate frames, and Shift is held around both, so the panel sees a
  // full key stroke.
  void Press(engine::Key key, bool shift = false) {
    if (shift) Send(engine::Key::LeftShift, true);
    Send(key, true);
    Frames(1);
    Send(key, false);
    if (shift) Send(engine::Key::LeftShift, false);
    Frames(1);
  }
  engine::SceneObject* Selected() { return engine::EventSystem::Current()->CurrentSelected(); }
  static engine::SceneObject* Of(engine::Component* c) { return c ? c->OwnerPtr() : nullptr; }
  static std::string Caption(engine::Button* b) {
    engine::SceneObject* l = b ? b->Owner().Find("Label") : nullptr;
    return l ? l->GetComponent<engine::Text>()->GetText() : "<none>";
  }
  static bool Usable(engine::Selectable* s) { return s && s->Owner().ActiveInHierarchy() && s->IsInteractable(); }
  // Presses the button directly, without a pointer. A failed ASSERT leaves only this helper; the
  // calling test runs on.
  void Click(engine::Button* b) {
    ASSERT_TRUE(b);
    b->Press();
    Frames(1);
  }
  // Replaces the whole name instead of adding to it, and sends no key events.
  void Type(const std::string& text) {
    engine::TextField* f = P().NameField();
    f->SetText(text);
    Frames(1);
  }
  /// Answers the open pick with `bytes` as the staging copy, as the picker would.
  void AnswerPick(const std::vector<uint8_t>& bytes) {
    VeduvezWorkshopFiles* files = VeduvezWorkshopFiles::Instance();
    ASSERT_TRUE(files && VeduvezWorkshopFiles::Busy());
    // The ticket ties the answer to the open pick and names its staging folder. The bytes must be
    // there before OnFileResult is called; the path in the message is a dummy, since the staged
    // copy is what gets used.
    const std::string ticket = files->Ticket();
    const auto staging = engine::Files::CacheFolder() / "WorkshopFiles" / ticket;
    std::filesystem::create_directories(staging);
    std::ofstream(staging / VeduvezWorkshopFiles::IncomingFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    files->OnFileResult(ticket + "\nok\n/somewhere/else.png");
    Frames(2);
  }
  /// Keeps the next pick open until holdPicker is cleared.
  void HoldPicker() {
    // Set before the chooser is installed, or a pick could return at once.
    holdPicker = true;
    eng->GetModule<engine::DocumentPicker>().SetChooser([this](bool) {
      while (holdPicker) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return engine::DocumentPicker::Choice{engine::DocumentPicker::Choice::Kind::Cancelled, {}};
    });
  }
  void ReleasePicker() {
    holdPicker = false;
    // Frames must run for the answer to be delivered. The cap of 400 rounds keeps a stuck pick
    // from hanging the test.
    for (int i = 0; i < 400 && VeduvezWorkshopFiles::Busy(); ++i) {
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

}  // namespace workshop_test
