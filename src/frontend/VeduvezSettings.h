#pragma once
// The stored audio settings: master volume and mute, applied to the global
// listener at once and written to the stored settings half a second after the
// last change (sooner on pause, quit, or when a screen asks).
#include "engine/core/Component.h"

/// Audio settings keeper. All state is per process; an instance (on the kept object
/// "Veduvez Settings") only receives the frame, pause, quit and disable callbacks.
class VeduvezSettings : public engine::Component {
 public:
  static constexpr const char* VolumeKey = "Veduvez.Settings.MasterVolume";
  static constexpr const char* MutedKey = "Veduvez.Settings.Muted";
  /// Seconds of unscaled time a change waits before it is written.
  static constexpr float SaveDelay = 0.5f;

  /// Master volume 0..1 (loads the stored value first).
  static float Volume();
  static bool Muted();
  /// A change waits to be written.
  static bool PendingSave();
  /// The last write of the stored settings failed; the change stays pending.
  static bool SaveFailed();
  /// Seconds of unscaled time before a failed write is tried again.
  static constexpr float RetryDelay = 3.0f;
  /// Someone else's write of the stored settings failed (the consent): the keeper tries again.
  static void RetryLater();
  /// NaN and infinities are ignored; the rest is clamped to 0..1.
  static void SetVolume(float value);
  static void SetMuted(bool value);
  /// Volume 1, not muted, written at once.
  static void RestoreDefaults();
  /// Writes a pending change now.
  static void Save();
  /// The volume a stored number stands for: 1 for NaN or infinities, else clamped to 0..1.
  static float SanitizeStoredVolume(float stored);

  /// Load time, first phase: forgets everything read so far.
  static void ResetStatics();
  /// Load time, before the first screen: reads the stored values and creates the kept keeper object.
  static void Initialize();

  const char* TypeName() const override { return "VeduvezSettings"; }
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override { Save(); }
  void OnDisable() override { Save(); }

 private:
  static void Load();
  static void Apply();
  static void Changed();
};
