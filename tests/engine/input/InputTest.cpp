/*
 * Feeds input to the engine through text scripts, translated SDL events and InputEvent values
 * built by hand, and checks what Input reports in each frame. Events go into InputSystem first and
 * RunFrame then makes them visible, so presses, releases, wheel and text last one frame. The
 * replay test records one line of state per frame from a whole Application and from a bare Engine
 * and compares the two lists. The parser tests check the error messages. Window y runs down while
 * Input y runs up, so the flip needs the screen height.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/input/internal/SdlInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Options.h"

using namespace engine;

namespace {

// No default case, so a compiler that checks enum switches can point out a new phase; a value
// outside the enum falls through to the question mark.
const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "still";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

// What gameplay can read of the input in one frame, as one line.
std::string Snapshot() {
  std::ostringstream s;
  Vec2 m = Input::MousePosition();
  s << "mouse " << m.x << "," << m.y;
  // After each button or key number come three digits: held, pressed this frame, released this
  // frame. b0110 is button 0, held and just pressed.
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    s << " b" << int(b) << Input::GetMouseButton(b) << Input::GetMouseButtonDown(b) << Input::GetMouseButtonUp(b);
  s << " wheel " << Input::MouseScrollDelta();
  for (Key k : {Key::Escape, Key::LeftShift, Key::A, Key::Digit0})
    s << " k" << int(k) << Input::GetKey(k) << Input::GetKeyDown(k) << Input::GetKeyUp(k);
  for (int i = 0; i < Input::TouchCount(); ++i) {
    // i is a place in the list, not the finger id, so the id is printed along with the phase,
    // position and movement.
    Touch t = Input::GetTouch(i);
    s << " touch " << t.fingerId << ":" << PhaseName(t.phase) << "@" << t.position.x << "," << t.position.y << "d"
      << t.deltaPosition.x << "," << t.deltaPosition.y;
  }
  return s.str();
}

// Keeps a pointer to the caller's list and does not own it, so the list must outlive the engine
// that runs the component.
class FrameRecorder : public Component {
 public:
  explicit FrameRecorder(std::vector<std::string>* out) : out_(out) {}
  void Update() override { out_->push_back(Snapshot()); }

 private:
  std::vector<std::string>* out_;
};

std::filesystem::path TestFolder() {
  auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::filesystem::path p = Files::CacheFolder() / info->name();
  // Removes what an earlier run left, so a test should call this once, before it writes its files.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

SDL_Event Raw(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}
SDL_Event RawMotion(int x, int y) {
  SDL_Event e = Raw(SDL_MOUSEMOTION);
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event RawButton(bool down, Uint8 button, int x, int y) {
  SDL_Event e = Raw(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP);
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event RawKey(bool down, SDL_Scancode sc) {
  SDL_Event e = Raw(down ? SDL_KEYDOWN : SDL_KEYUP);
  e.key.keysym.scancode = sc;
  return e;
}
// SDL gives finger positions as fractions of the window: 0.25 of a width of 200 is x = 50. The
// device id is the same for all fingers, so they differ by fingerId only.
SDL_Event RawFinger(Uint32 type, SDL_FingerID id, float fx, float fy) {
  SDL_Event e = Raw(type);
  e.tfinger.touchId = 42;
  e.tfinger.fingerId = id;
  e.tfinger.x = fx;
  e.tfinger.y = fy;
  return e;
}

TEST(InputReplay, ScriptGivesTheSameFramesAsTheEquivalentWindowEvents) {
  auto folder = TestFolder();
  std::string shot = (folder / "shot.png").string();
  std::string script = (folder / "input.txt").string();
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the application reads it. Times are in seconds and y counts from the top.
  std::ofstream(script) << "# a little of everything\n"
                           "0 mouse_move 10 20\n"
                           "0.05 mouse_down left\n"
                           "0.1 mouse_move 30 40\n"
                           "0.1 wheel 2\n"
                           "0.15 mouse_up left\n"
                           "0.2 key_down Escape\n"
                           "0.2 key_down Left Shift\n"
                           "0.25 key_up Escape\n"
                           "\n"
                           "0.3 touch_down 7 50 50\n"
                           "0.3 touch_down 3 100 25\n"
                           "0.35 touch_move 7 150 75\n"
                           "0.4 touch_up 3\n"
                           "0.45 touch_up 7\n"
                           "0.5 key_up Left Shift\n"
                           "0.55 screenshot " + shot + "\n"
                           "0.6 quit\n";

  std::vector<std::string> replayed;
  {
    AppOptions o;
    o.headless = true;
    // The same 200 x 100 is used for the direct run below; another height would change the flipped
    // y values.
    o.width = 200;
    o.height = 100;
    o.inputFile = script;
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.Init(error)) << error;
    app.GetEngine().RegisterScreen("Rec", [&] { SceneObject::Create("rec")->AddComponent<FrameRecorder>(&replayed); });
    ASSERT_TRUE(app.GetEngine().LoadScreenNow("Rec"));
    EXPECT_EQ(app.Run(), 0);
    // The quit at 0.6 s ends the run after the frame at that time (frame index 36).
    EXPECT_EQ(app.FramesRun(), 37);
  }
  EXPECT_TRUE(std::filesystem::exists(shot));

  // The same input as the window would deliver it from SDL, injected by frame: line time t lands in frame ceil(60 t).
  std::vector<std::vector<SDL_Event>> byFrame(37);
  // Index 33, the screenshot, and 36, the quit, stay empty because no window event stands for them
  // here.
  byFrame[0] = {RawMotion(10, 20)};
  byFrame[3] = {RawButton(true, SDL_BUTTON_LEFT, 10, 20)};
  SDL_Event wheel = Raw(SDL_MOUSEWHEEL);
  wheel.wheel.y = 2;
  wheel.wheel.preciseY = 2;
  byFrame[6] = {RawMotion(30, 40), wheel};
  byFrame[9] = {RawButton(false, SDL_BUTTON_LEFT, 30, 40)};
  byFrame[12] = {RawKey(true, SDL_SCANCODE_ESCAPE), RawKey(true, SDL_SCANCODE_LSHIFT)};
  byFrame[15] = {RawKey(false, SDL_SCANCODE_ESCAPE)};
  // The ids 900 and 901 stand where the script has 7 and 3. The snapshots still agree, because
  // Input numbers the fingers 0 and 1 in the order they land.
  byFrame[18] = {RawFinger(SDL_FINGERDOWN, 900, 0.25f, 0.5f), RawFinger(SDL_FINGERDOWN, 901, 0.5f, 0.25f)};
  byFrame[21] = {RawFinger(SDL_FINGERMOTION, 900, 0.75f, 0.75f)};
  byFrame[24] = {RawFinger(SDL_FINGERUP, 901, 0.5f, 0.25f)};
  byFrame[27] = {RawFinger(SDL_FINGERUP, 900, 0.75f, 0.75f)};
  byFrame[30] = {RawKey(false, SDL_SCANCODE_LSHIFT)};

  std::vector<std::string> direct;
  {
    Engine eng;
    InputSystem& input = eng.GetModule<InputSystem>();
    input.SetScreenSize(200, 100);
    SceneObject::Create("rec")->AddComponent<FrameRecorder>(&direct);
    for (auto& events : byFrame) {
      for (const SDL_Event& e : events) {
        InputEvent ours;
        // Only events that Translate accepts are handed on, and a frame's events go in before its
        // RunFrame.
        if (sdl_input::Translate(e, 200, 100, ours)) input.HandleEvent(ours);
      }
      eng.RunFrame(1.0 / 60.0);
    }
  }
  ASSERT_EQ(replayed.size(), direct.size());
  for (size_t i = 0; i < direct.size(); ++i) EXPECT_EQ(replayed[i], direct[i]) << "frame " << i;

  // Spot checks of meaning: y is up from the bottom, touches keep their ids.
  EXPECT_NE(direct[0].find("mouse 10,80"), std::string::npos) << direct[0];
  EXPECT_NE(direct[3].find("b0110"), std::string::npos) << direct[3];
  EXPECT_NE(direct[9].find("b0001"), std::string::npos) << direct[9];
  EXPECT_NE(direct[6].find("wheel 2"), std::string::npos) << direct[6];
  // The second finger came down at y = 25 from the top, which is 100 - 25 = 75 from the bottom.
  EXPECT_NE(direct[18].find("touch 0:began@50,50d0,0 touch 1:began@100,75"), std::string::npos) << direct[18];
  // From (50, 50) to window (150, 75): y becomes 25, so the movement is 100, -25.
  EXPECT_NE(direct[21].find("touch 0:moved@150,25d100,-25 touch 1:still"), std::string::npos) << direct[21];
  EXPECT_NE(direct[24].find("touch 1:ended"), std::string::npos) << direct[24];
  EXPECT_NE(direct[27].find("touch 0:ended"), std::string::npos) << direct[27];
  EXPECT_EQ(direct[28].find("touch"), std::string::npos) << direct[28];
}

struct InputFixture : ::testing::Test {
  Engine eng;
  // eng has to stay declared above this member, because members are initialised in declaration
  // order and the reference comes out of eng.
  InputSystem& input = eng.GetModule<InputSystem>();
  void SetUp() override { input.SetScreenSize(400, 300); }
  // Hands in the events first, then runs one frame, so the checks after a call see those events.
  // Without arguments it lets a frame pass with no new input.
  void Frame(std::vector<InputEvent> events = {}) {
    for (const InputEvent& e : events) input.HandleEvent(e);
    eng.RunFrame(1.0 / 60.0);
  }
  static InputEvent F(InputEvent::Kind kind, int64_t id, float x, float y) { return InputEvent::Touch(kind, id, x, y); }
  static constexpr InputEvent::Kind Down = InputEvent::Kind::TouchDown, Move = InputEvent::Kind::TouchMove,
                                    Up = InputEvent::Kind::TouchUp;
};

TEST_F(InputFixture, TouchesKeepIdsAndPhasesAndStayApartFromTheMouse) {
  // The window id 5000 becomes finger 0, and window y 30 becomes 300 - 30 = 270.
  Frame({F(Down, 5000, 40, 30)});
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 270, 1e-3);
  // Touches make no mouse input.
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));
  EXPECT_FALSE(Input::GetMouseButtonDown(MouseButton::Left));

  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  Frame({F(Move, 5000, 50, 30), F(Down, 77, 200, 150)});
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 10, 1e-3);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  Frame({F(Up, 5000, 50, 30)});
  // The lifted finger stays in the list as Ended, so the count does not drop until the next frame.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);

  // The lifted finger is gone; a new one takes the freed id while id 1 stays.
  Frame({F(Down, 5000, 10, 10)});
  ASSERT_EQ(Input::TouchCount(), 2);
  // The list runs in the order of landing, so the older finger with id 1 moves up to index 0 and
  // the new one follows with id 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

  // A tap inside one frame is still seen: Began now, Ended in the next frame.
  Frame({F(Down, 9, 300, 20), F(Up, 9, 300, 20)});
  ASSERT_EQ(Input::TouchCount(), 3);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Ended);

  // Losing focus cancels every finger; no mouse press was ever made from them.
  Frame({InputEvent::Simple(InputEvent::Kind::FocusLost)});
  // The tap is gone after its Ended frame, so two fingers are left to cancel.
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::ApplicationFocused());
  Frame();
  EXPECT_EQ(Input::TouchCount(), 0);

  // The mouse makes no touches.
  Frame({InputEvent::MouseMove(10, 20), InputEvent::MouseButtonEvent(MouseButton::Left, true, 10, 20)});
  EXPECT_EQ(Input::TouchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));
  EXPECT_NEAR(Input::MousePosition().y, 280, 1e-6);
}

TEST_F(InputFixture, PressedAndReleasedSetsLastOneFrame) {
  Frame({InputEvent::KeyEvent(Key::A, true)});
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_TRUE(Input::GetKeyDown(Key::A));
  // Auto-repeat is no new press.
  Frame({InputEvent::KeyEvent(Key::A, true)});
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_FALSE(Input::GetKeyDown(Key::A));
  Frame({InputEvent::KeyEvent(Key::A, false)});
  EXPECT_FALSE(Input::GetKey(Key::A));
  EXPECT_TRUE(Input::GetKeyUp(Key::A));
  Frame();
  EXPECT_FALSE(Input::GetKeyUp(Key::A));

  // Press and release inside one frame: both edges seen, not held.
  Frame({InputEvent::MouseButtonEvent(MouseButton::Middle, true, 1, 1),
         InputEvent::MouseButtonEvent(MouseButton::Middle, false, 1, 1), InputEvent::WheelEvent(-1.5f),
         InputEvent::WheelEvent(0.5f)});
  EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Middle));
  EXPECT_TRUE(Input::GetMouseButtonUp(MouseButton::Middle));
  EXPECT_FALSE(Input::GetMouseButton(MouseButton::Middle));
  // Wheel events within a frame add up: -1.5 + 0.5 = -1.
  EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), -1.0f);
  Frame();
  EXPECT_FLOAT_EQ(Input::MouseScrollDelta(), 0.0f);

  // A held key is released when the window loses focus.
  Frame({InputEvent::KeyEvent(Key::Tab, true)});
  Frame({InputEvent::Simple(InputEvent::Kind::FocusLost)});
  EXPECT_FALSE(Input::GetKey(Key::Tab));
  // Focus loss counts as a release, so the up edge is reported and code waiting for it is not left
  // hanging.
  EXPECT_TRUE(Input::GetKeyUp(Key::Tab));

  Frame({InputEvent::TextEvent("好a")});
  // Text passes through whole, including a character of several bytes, and is cleared with the
  // next frame.
  EXPECT_EQ(Input::InputString(), "好a");
  Frame();
  EXPECT_EQ(Input::InputString(), "");
}

TEST(InputScriptParse, KeysAndBadLines) {
  InputScript s;
  std::string error;
  // A key name runs to the end of the line, so it may hold a space, and enter in lower case still
  // gives Key::Enter.
  ASSERT_TRUE(InputScript::Parse("0 key_down Left Shift\n0 key_down enter\n0 key_up A\n1.5 key_down PageUp\n", s, error))
      << error;
  ASSERT_EQ(s.Lines().size(), 4u);
  EXPECT_EQ(s.Lines()[0].event.key, Key::LeftShift);
  EXPECT_EQ(s.Lines()[1].event.key, Key::Enter);
  EXPECT_EQ(s.Lines()[2].event.kind, InputEvent::Kind::KeyUp);
  EXPECT_EQ(s.Lines()[3].event.key, Key::PageUp);
  EXPECT_FALSE(s.HasQuit());
  ASSERT_TRUE(InputScript::Parse("0 type 小明 two\n0 drop_file /tmp/a b.png\n", s, error)) << error;
  ASSERT_EQ(s.Lines().size(), 2u);
  EXPECT_EQ(s.Lines()[0].event.kind, InputEvent::Kind::Text);
  EXPECT_EQ(s.Lines()[0].event.text, "小明 two");
  EXPECT_EQ(s.Lines()[1].event.kind, InputEvent::Kind::FileDropped);
  EXPECT_EQ(s.Lines()[1].event.text, "/tmp/a b.png");

  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"0 mouse_move 1 2\nx mouse_move 1 2\n", "line 2: the time \"x\""},
      {"1 quit\n0.5 quit\n", "line 2: the time goes backwards"},
      {"0 quit\n1e308 mouse_move 1 1\n", "line 2: the time 1e308 is beyond the longest script of 3600 seconds"},
      {"3600.5 quit\n", "line 1: the time 3600.5 is beyond"},
      {"-1 quit\n", "line 1"},
      {"0 mouse_move 1\n", "line 1: mouse_move wants X Y"},
      {"0 mouse_move 1 nan\n", "line 1: mouse_move wants two numbers"},
      {"0 mouse_down top\n", "line 1: unknown mouse button \"top\""},
      {"# c\n\n0 key_down NoSuchKey\n", "line 3: unknown key \"NoSuchKey\""},
      {"0 touch_down -1 5 5\n", "line 1: the touch id"},
      {"0 touch_up\n", "line 1: touch_up wants ID"},
      {"0 jump 1\n", "line 1: unknown event \"jump\""},
      {"0\n", "line 1: an event name is missing"},
      {"0 screenshot\n", "line 1: screenshot wants a file name"},
      {"0 quit now\n", "line 1: quit wants no arguments"},
      {"0 type\n", "line 1: type wants the text"},
      {"0 drop_file\n", "line 1: drop_file wants a file name"},
  };
  for (const Case& c : cases) {
    // Cleared so that a message from the previous case cannot pass for this one.
    error.clear();
    EXPECT_FALSE(InputScript::Parse(c.text, s, error)) << c.text;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave " << error;
    // A failed parse leaves no lines, neither the good ones before the error nor those of the
    // earlier parse into s.
    EXPECT_TRUE(s.Lines().empty());
  }
}

TEST(Options, BadValuesSayWhatIsAllowed) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  } cases[] = {
      {{"--size", "1x1"}, "--size wants WxH with W and H whole numbers from 16 to 16384, for example 1280x720"},
      {{"--size", "640"}, "--size wants WxH with W and H whole numbers from 16 to 16384"},
      {{"--frames", "-1"}, "--frames wants a whole number of 0 or more (at most 1000000000)"},
      {{"--frames"}, "--frames needs a value"},
  };
  for (const Case& c : cases) {
    std::vector<char*> argv{const_cast<char*>("varrowick")};
    for (const char* a : c.args) argv.push_back(const_cast<char*>(a));
    engine::AppOptions options;
    std::string error;
    EXPECT_FALSE(engine::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, error)) << c.message;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
  // Both ends of the size range are allowed, and so is 0 frames. The 5 below must match the number
  // of entries.
  const char* good[] = {"varrowick", "--size", "16x16384", "--frames", "0"};
  engine::AppOptions options;
  std::string error;
  ASSERT_TRUE(engine::ParseOptions(5, const_cast<char**>(good), options, error)) << error;
  EXPECT_EQ(options.width, 16);
  EXPECT_EQ(options.height, 16384);
  EXPECT_EQ(options.frames, 0);
}

TEST_F(InputFixture, ScriptsReplayStraightIntoTheInputState) {
  InputScript s;
  std::string error;
  // Frame times are 0, 0.0167, 0.0333 and 0.05, so the move at 0.0166 lands in frame 1, nothing
  // happens in frame 2, and the release and the quit share frame 3.
  ASSERT_TRUE(InputScript::Parse("0 touch_down 4 100 100\n0.0166 touch_move 4 120 100\n0.05 touch_up 4\n0.05 quit\n",
                                 s, error))
      << error;
  std::vector<TouchPhase> phases;
  bool quit = false;
  for (int frame = 0; frame < 6 && !quit; ++frame) {
    // Replays the lines due by this time and returns true at a quit. The frame still runs
    // afterwards, so the release from the same moment is seen as Ended before the loop stops.
    quit = s.ReplayInto(input, frame / 60.0);
    Frame();
    if (Input::TouchCount() == 1) phases.push_back(Input::GetTouch(0).phase);
  }
  EXPECT_TRUE(quit);
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                             TouchPhase::Ended}));
}

TEST(InputScriptParse, BadScriptStopsTheAppWithAMessage) {
  auto folder = TestFolder();
  std::string script = (folder / "bad.txt").string();
  std::ofstream(script) << "0 mouse_move 1 2\n0.1 mouse_down sideways\n";
  AppOptions o;
  o.headless = true;
  o.inputFile = script;
  std::string error;
  {
    // The block destroys this application before the second one is made further down.
    Application app(o);
    EXPECT_FALSE(app.Init(error));
  }
  EXPECT_NE(error.find("line 2: unknown mouse button"), std::string::npos) << error;
  o.inputFile = (folder / "missing.txt").string();
  Application app(o);
  EXPECT_FALSE(app.Init(error));
  EXPECT_NE(error.find("cannot read the input script"), std::string::npos) << error;
}

}  // namespace
