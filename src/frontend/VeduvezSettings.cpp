/*
 * Keeps one process-wide record of volume and mute, read from the stored settings on first use and
 * passed to the audio listener. A setter that changes something marks the record dirty and sets a
 * deadline. The keeper component checks that deadline each frame and calls Save, which clears the
 * mark only after a successful write.
 */
#include "frontend/VeduvezSettings.h"

#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace {
// saveAt is in unscaled seconds and matters only while dirty is set.
struct SettingsState {
  bool loaded = false;
  bool dirty = false;
  bool muted = false;
  float volume = 1;
  float saveAt = 0;
  bool failed = false;
};
SettingsState& State() {
  static SettingsState state;
  return state;
}

// Any keeper in the scene, active or not.
bool KeeperExists(engine::Scene& scene) {
  for (engine::SceneObject* root : scene.Roots())
    if (!root->GetComponentsInChildren<VeduvezSettings>(true).empty()) return true;
  return false;
}
}  // namespace

float VeduvezSettings::SanitizeStoredVolume(float stored) {
  // Tested first because NaN fails both comparisons below and would pass through unchanged.
  if (!std::isfinite(stored)) return 1;
  return stored < 0 ? 0.0f : (stored > 1 ? 1.0f : stored);
}

void VeduvezSettings::Load() {
  SettingsState& s = State();
  if (s.loaded) return;
  s.volume = SanitizeStoredVolume(engine::Settings::GetFloat(VolumeKey, 1));
  s.muted = engine::Settings::GetInt(MutedKey, 0) == 1;
  s.loaded = true;
  Apply();
}

void VeduvezSettings::Apply() {
  const SettingsState& s = State();
  // Muting leaves the volume field alone, so unmuting restores the earlier level.
  engine::AudioListener::SetVolume(s.muted ? 0.0f : s.volume);
}

void VeduvezSettings::Changed() {
  SettingsState& s = State();
  Apply();
  s.dirty = true;
  // Each change moves the deadline: changes at 10.0 s and 10.3 s lead to one write at about 10.8
  // s.
  s.saveAt = static_cast<float>(engine::Time::unscaledTime()) + SaveDelay;
}

float VeduvezSettings::Volume() {
  Load();
  return State().volume;
}

bool VeduvezSettings::Muted() {
  Load();
  return State().muted;
}

bool VeduvezSettings::PendingSave() { return State().dirty; }

void VeduvezSettings::SetVolume(float value) {
  Load();
  if (!std::isfinite(value)) return;
  value = value < 0 ? 0.0f : (value > 1 ? 1.0f : value);
  SettingsState& s = State();
  if (value == s.volume) return;
  s.volume = value;
  Changed();
}

void VeduvezSettings::SetMuted(bool value) {
  Load();
  SettingsState& s = State();
  if (value == s.muted) return;
  s.muted = value;
  Changed();
}

void VeduvezSettings::RestoreDefaults() {
  Load();
  SettingsState& s = State();
  s.volume = 1;
  s.muted = false;
  Changed();
  Save();
}

void VeduvezSettings::Save() {
  SettingsState& s = State();
  if (!s.dirty) return;
  // RetryLater can set dirty before anything was loaded. The fields then hold mere defaults, which
  // must not replace the stored values.
  if (s.loaded) {
    engine::Settings::SetFloat(VolumeKey, s.volume);
    engine::Settings::SetInt(MutedKey, s.muted ? 1 : 0);
  }
  if (!engine::Settings::Save()) {
    // Still pending: tried again after a pause, and on pause, quit and close as before.
    s.failed = true;
    s.saveAt = static_cast<float>(engine::Time::unscaledTime()) + RetryDelay;
    return;
  }
  s.dirty = false;
  s.failed = false;
}

bool VeduvezSettings::SaveFailed() { return State().failed; }

void VeduvezSettings::RetryLater() {
  SettingsState& s = State();
  s.dirty = true;
  s.failed = true;
  s.saveAt = static_cast<float>(engine::Time::unscaledTime()) + RetryDelay;
}

void VeduvezSettings::ResetStatics() { State() = SettingsState{}; }

// The setters work without a keeper, but the delayed write depends on its Update. An existing
// keeper, even an inactive one, prevents a second.
void VeduvezSettings::Initialize() {
  Load();
  engine::Engine* eng = engine::Engine::Current();
  if (!eng || KeeperExists(eng->GetScene())) return;
  engine::SceneObject* keeper = engine::SceneObject::Create("Veduvez Settings");
  keeper->AddComponent<VeduvezSettings>();
  engine::KeepAcrossScreens(keeper);
}

void VeduvezSettings::Update() {
  Load();
  const SettingsState& s = State();
  if (s.dirty && engine::Time::unscaledTime() >= s.saveAt) Save();
}

void VeduvezSettings::OnApplicationPause(bool paused) {
  if (paused) Save();
}
