#pragma once
// A timed input script (`--input FILE`): one line per event, `TIME EVENT ARGS`,
// TIME in seconds from the start and positions in window pixels from the top-left:
//   mouse_move X Y | mouse_down B | mouse_up B (B = left, middle, right) | wheel DY
//   key_down KEY | key_up KEY (SDL key names) | touch_down ID X Y | touch_move ID X Y
//   touch_up ID | type TEXT | drop_file FILE (a file dropped onto the window)
//   screenshot FILE | quit
// Lines starting with '#' and blank lines are skipped. Replay turns the lines
// into the input events the window would have sent.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSystem;

/// One line of an input script, due at `time` seconds.
struct InputScriptLine {
  enum class Kind { Event, Screenshot, Quit };
  double time = 0;
  Kind kind = Kind::Event;
  InputEvent event;   ///< for Kind::Event
  std::string path;   ///< for Kind::Screenshot
  int lineNumber = 0;
};

/// A parsed script and its replay position.
class InputScript {
 public:
  /// Latest time a line may have, in seconds: a far-future line would keep a headless run going forever.
  static constexpr double kLongestScript = 3600;
  /// Where replayed lines go.
  struct Sinks {
    std::function<void(const InputEvent&)> event;
    std::function<void(const std::string&)> screenshot;
    std::function<void()> quit;
  };

  /// Parses a script; false with "line N: ..." for a bad line.
  static bool Parse(std::string_view text, InputScript& out, std::string& error);
  /// Reads and parses a script file; false with a message naming the file.
  static bool Load(const std::string& path, InputScript& out, std::string& error);

  /// Hands every line due at `now` seconds (and not handed yet) to the sinks, in order.
  void Replay(double now, const Sinks& sinks);
  /// For tests without an application: due events go straight to `input`
  /// (screenshots are skipped; a quit is reported through the return value).
  bool ReplayInto(InputSystem& input, double now);
  bool Finished() const { return next_ >= lines_.size(); }
  bool HasQuit() const;
  const std::vector<InputScriptLine>& Lines() const { return lines_; }

  /// Whether scripts may name this key (SDL key names, case-insensitive, plus
  /// Enter, Shift, Ctrl and Esc), and the key it is (Unknown for keys the game does not read).
  static bool KeyFromName(std::string_view name, Key& key);

 private:
  std::vector<InputScriptLine> lines_;
  size_t next_ = 0;
};

}  // namespace engine
