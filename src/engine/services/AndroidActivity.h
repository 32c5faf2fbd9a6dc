#pragma once
// The app's current Android activity. The desktop has none, so code that needs
// one takes its guarded path (the same as a failed Android call).
namespace engine {

/// Handle of the running Android activity; never exists on the desktop.
class AndroidActivity {
 public:
  /// The current activity, or nullptr (always nullptr on the desktop).
  static const AndroidActivity* Current() { return nullptr; }

 private:
  AndroidActivity() = default;
};

}  // namespace engine
