/*
 * Turns a timed text script into a list of lines and hands them out as time passes. Parse reads
 * the text line by line, keeping the pointer and the last place of each finger so that button and
 * lift events, which name no position, get one; a bad line empties the result. Load puts file
 * reading in front of Parse. Replay moves a cursor over the parsed list, which is in time order
 * because Parse refuses a time that goes backwards, so a line is handed out once.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "engine/core/Files.h"
#include "engine/core/Math.h"
#include "engine/input/InputSystem.h"
#include "engine/input/internal/SdlInput.h"

namespace engine {

namespace {

bool ParseNumber(const std::string& s, double& out) {
  // strtod reads nothing from an empty string and leaves `end` at its terminator, so without this
  // check a missing time would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  // Trailing characters ("1.5x") are refused, and so are "inf", "nan" and an overflowing "1e999",
  // so the range checks on the result never meet a NaN.
  if (*end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool ParseFingerId(const std::string& s, int64_t& out) {
  // Nine digits at most, so the largest id, 999999999, fits a 32-bit long and atol cannot
  // overflow. Signs are refused by the digit check.
  if (s.empty() || s.size() > 9) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  out = std::atol(s.c_str());
  return true;
}

// Strips '\r' as well, so that scripts with Windows line ends parse the same.
std::string Trim(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

}  // namespace

// Success depends on the scancode, not on the key: a name SDL knows but the key table lacks
// returns true with Key::Unknown, so a script may hold it.
bool InputScript::KeyFromName(std::string_view name, Key& key) {
  SDL_Scancode sc = sdl_input::ScancodeFromName(name);
  key = sdl_input::KeyFromScancode(sc);
  return sc != SDL_SCANCODE_UNKNOWN;
}

bool InputScript::Parse(std::string_view text, InputScript& out, std::string& error) {
  out = InputScript();
  float mx = 0, my = 0;  // the script's pointer, for button events
  std::map<int64_t, Vec2> fingers;
  double lastTime = 0;
  int lineNo = 0;
  size_t pos = 0;
  // `<=` with the step to size + 1 below lets the last line end without a newline and still stops
  // the loop. Empty text gives one blank line and a valid script of no lines.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    // Counted before blank and comment lines are skipped, so messages give the line's place in the
    // file.
    ++lineNo;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;

    // Clears what was parsed so far, so a caller never holds half a script, and returns false so
    // that a branch can end with it.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      out = InputScript();
      return false;
    };
    std::istringstream in(line);
    std::string timeText, name;
    in >> timeText >> name;
    std::vector<std::string> args;
    for (std::string a; in >> a;) args.push_back(a);

    InputScriptLine l;
    l.lineNumber = lineNo;
    if (!ParseNumber(timeText, l.time) || l.time < 0) return fail("the time \"" + timeText + "\" is not a number of seconds");
    if (l.time > kLongestScript)
      return fail("the time " + timeText + " is beyond the longest script of " +
                  std::to_string(static_cast<int>(kLongestScript)) + " seconds");
    // Equal times are allowed and keep their order in the script; Replay stops at the first line
    // not yet due and so needs times that never fall.
    if (l.time < lastTime) return fail("the time goes backwards");
    lastTime = l.time;
    if (name.empty()) return fail("an event name is missing after the time");

    // Sets the message but leaves `out` alone, so its callers clear `out` themselves. It has to
    // run before `number` and `button`, which index args unchecked.
    auto wantArgs = [&](size_t n, const char* usage) {
      if (args.size() == n) return true;
      error = "line " + std::to_string(lineNo) + ": " + name + " wants " + usage;
      return false;
    };
    auto number = [&](size_t i, float& v) {
      double d;
      // Up to 1e7 a float still holds each whole number exactly (it does so up to 2^24 =
      // 16777216), so whole pixel positions survive the conversion.
      if (!ParseNumber(args[i], d) || std::fabs(d) > 1e7) return false;
      v = float(d);
      return true;
    };
    auto button = [&](engine::MouseButton& b) {
      if (args[0] == "left") b = engine::MouseButton::Left;
      else if (args[0] == "right") b = engine::MouseButton::Right;
      else if (args[0] == "middle") b = engine::MouseButton::Middle;
      else return false;
      return true;
    };

    if (name == "mouse_move") {
      if (!wantArgs(2, "X Y")) return out = InputScript(), false;
      // Written straight into the script's pointer, where later mouse_down and mouse_up lines find
      // it. Before the first mouse_move they happen at 0, 0.
      if (!number(0, mx) || !number(1, my)) return fail("mouse_move wants two numbers X Y");
      l.event = InputEvent::MouseMove(mx, my);
    } else if (name == "mouse_down" || name == "mouse_up") {
      if (!wantArgs(1, "left, middle or right")) return out = InputScript(), false;
      engine::MouseButton b;
      if (!button(b)) return fail("unknown mouse button \"" + args[0] + "\" (left, middle or right)");
      l.event = InputEvent::MouseButtonEvent(b, name == "mouse_down", mx, my);
    } else if (name == "wheel") {
      float dy;
      if (!wantArgs(1, "DY")) return out = InputScript(), false;
      if (!number(0, dy)) return fail("wheel wants a number DY");
      l.event = InputEvent::WheelEvent(dy);
    } else if (name == "key_down" || name == "key_up") {
      // Key names may hold spaces ("Left Shift"): the rest of the line is the name.
      std::string key;
      for (const std::string& a : args) key += (key.empty() ? "" : " ") + a;
      if (key.empty()) return fail(name + " wants a key name");
      Key k;
      if (!KeyFromName(key, k)) return fail("unknown key \"" + key + "\"");
      l.event = InputEvent::KeyEvent(k, name == "key_down");
    } else if (name == "touch_down" || name == "touch_move") {
      if (!wantArgs(3, "ID X Y")) return out = InputScript(), false;
      int64_t id;
      float x, y;
      if (!ParseFingerId(args[0], id)) return fail("the touch id \"" + args[0] + "\" is not a whole number");
      if (!number(1, x) || !number(2, y)) return fail(name + " wants two numbers X Y");
      l.event = InputEvent::Touch(name == "touch_down" ? InputEvent::Kind::TouchDown : InputEvent::Kind::TouchMove, id, x, y);
      // Remembered for touch_up, which names only the finger. After "touch_down 1 40 50" and
      // "touch_move 1 60 50", "touch_up 1" lifts at 60, 50.
      fingers[id] = Vec2{x, y};
    } else if (name == "touch_up") {
      if (!wantArgs(1, "ID")) return out = InputScript(), false;
      int64_t id;
      if (!ParseFingerId(args[0], id)) return fail("the touch id \"" + args[0] + "\" is not a whole number");
      // A finger lifts where it last was.
      auto it = fingers.find(id);
      // A finger the script never put down lifts at 0, 0; InputSystem drops that event, as it has
      // no such finger.
      Vec2 at = it == fingers.end() ? Vec2{} : it->second;
      l.event = InputEvent::Touch(InputEvent::Kind::TouchUp, id, at.x, at.y);
    } else if (name == "type") {
      // The rest of the line is typed as it stands (words joined by single spaces).
      std::string typed;
      for (const std::string& a : args) typed += (typed.empty() ? "" : " ") + a;
      if (typed.empty()) return fail("type wants the text to type");
      l.event = InputEvent::TextEvent(typed);
    } else if (name == "drop_file") {
      std::string file;
      // The words are joined by single spaces, so a name may hold spaces but not two in a row.
      for (const std::string& a : args) file += (file.empty() ? "" : " ") + a;
      if (file.empty()) return fail("drop_file wants a file name");
      l.event = InputEvent::Simple(InputEvent::Kind::FileDropped);
      l.event.text = file;
    } else if (name == "screenshot") {
      std::string file;
      for (const std::string& a : args) file += (file.empty() ? "" : " ") + a;
      if (file.empty()) return fail("screenshot wants a file name");
      l.kind = InputScriptLine::Kind::Screenshot;
      l.path = file;
    } else if (name == "quit") {
      if (!wantArgs(0, "no arguments")) return out = InputScript(), false;
      l.kind = InputScriptLine::Kind::Quit;
    } else {
      return fail("unknown event \"" + name + "\"");
    }
    out.lines_.push_back(std::move(l));
  }
  return true;
}

// If the file cannot be read, `out` keeps what it held; if it does not parse, Parse has emptied
// it.
bool InputScript::Load(const std::string& path, InputScript& out, std::string& error) {
  std::string text;
  FileResult r = Files::ReadText(path, text, 16u << 20);
  if (!r) {
    error = "cannot read the input script " + path + ": " + r.error;
    return false;
  }
  if (!Parse(text, out, error)) {
    error = "input script " + path + ", " + error;
    return false;
  }
  return true;
}

// Looks at the whole script, lines already replayed included.
bool InputScript::HasQuit() const {
  for (const InputScriptLine& l : lines_)
    if (l.kind == InputScriptLine::Kind::Quit) return true;
  return false;
}

void InputScript::Replay(double now, const Sinks& sinks) {
  // The tolerance lets a line fall due when summed frame times land just short of it: ten steps of
  // 0.1 add up to 0.9999999999999999, and a line at 1 still goes out. After a long frame several
  // lines go out in one call.
  while (next_ < lines_.size() && lines_[next_].time <= now + 1e-9) {
    // The cursor moves on before the sink is called, and a line whose sink is empty is used up
    // too. A quit does not stop the loop: later lines already due are still handed out.
    const InputScriptLine& l = lines_[next_++];
    switch (l.kind) {
      case InputScriptLine::Kind::Event:
        if (sinks.event) sinks.event(l.event);
        break;
      case InputScriptLine::Kind::Screenshot:
        if (sinks.screenshot) sinks.screenshot(l.path);
        break;
      case InputScriptLine::Kind::Quit:
        if (sinks.quit) sinks.quit();
        break;
    }
  }
}

// The events are only queued in `input`; its next BeginFrame makes them visible.
bool InputScript::ReplayInto(InputSystem& input, double now) {
  bool quit = false;
  Sinks sinks;
  sinks.event = [&input](const InputEvent& e) { input.HandleEvent(e); };
  sinks.quit = [&quit] { quit = true; };
  Replay(now, sinks);
  return quit;
}

}  // namespace engine
