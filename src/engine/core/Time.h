#pragma once
// Game clocks of the current engine. Game time is scaled by the time scale
// (0 stops it and the physics steps); real time is unscaled.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;            ///< scaled game time, seconds
  double unscaledTime = 0;    ///< real time since start, seconds
  double fixedTime = 0;       ///< game time of the last physics step
  float deltaTime = 0;        ///< scaled frame time (the step length inside a physics step)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  ///< cap of one frame's catch-up
  float timeScale = 1;
  int64_t frameCount = 0;
  int64_t stepCount = 0;      ///< physics steps simulated, counted as soon as the bodies have moved
  bool inFixedStep = false;
};

/// Read access to the clocks, and the two settable values.
class Time {
 public:
  static double time();
  static double unscaledTime();
  static double fixedTime();
  /// Frame time; inside a physics step this is the step length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float timeScale();
  /// Negative or non-finite scales are ignored.
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  /// Physics steps simulated so far; it changes between a step's callbacks and its contacts.
  static int64_t stepCount();
  /// Wall clock since the process started, seconds.
  static double realtimeSinceStartup();
};

}  // namespace engine
