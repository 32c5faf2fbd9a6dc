#pragma once
// Desktop stand-in of the app's Android-side analytics bridge: it records the
// calls it receives in the log and in memory, and sends nothing anywhere.
#include <string>
#include <vector>

namespace engine {

class AndroidActivity;

/// The analytics bridge's static methods "initialize", "setPaused" and "finish".
class AnalyticsBridge {
 public:
  /// The Android-side class the calls address.
  static constexpr const char* kClassName = "com.veduvez.analytics.VeduvezAnalyticsBridge";

  /// One received call: the method name and its boolean arguments after the activity.
  struct Call {
    std::string method;
    std::vector<bool> args;
    bool operator==(const Call&) const = default;
  };

  static void Initialize(const AndroidActivity* activity, bool developmentBuild, bool resumed);
  static void SetPaused(const AndroidActivity* activity, bool paused);
  static void Finish(const AndroidActivity* activity);

  /// Every call so far, in order (tests and diagnostics).
  static std::vector<Call> Calls();
  static void ClearCalls();
};

}  // namespace engine
