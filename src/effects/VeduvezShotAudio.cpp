/*
 * Turns combat events into a clip slot and a loudness, which PlayClip uses to fill the slot's
 * cache through Build and start a pooled voice. The slot number ties it together: the name table,
 * the recipe switch and the cache array share one order. The report methods test for a pause
 * before PlayClip, so a paused request neither synthesizes a clip nor takes a voice. Release drops
 * the cached clips along with the voices, so a later request synthesizes again.
 */
#include "effects/VeduvezShotAudio.h"

#include "effects/VeduvezSoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Vec2;

namespace {
// Indexed by slot, so the order must follow the switch in Build; slots 12 and 13 share a name.
constexpr const char* ClipNames[VeduvezShotAudio::ClipCount] = {
    "Compact report",      "Rifle report",      "Shotgun report",  "Pistol report",   "Blade tissue contact",
    "Blade ring",          "Blade wood contact", "Timber knock",    "Timber fracture", "Energy pulse",
    "Spray hiss",          "Launcher report",   "Weapon detonation", "Weapon detonation"};
bool Paused() { return engine::Time::timeScale() <= 0; }
}  // namespace

VeduvezShotAudio::VeduvezShotAudio(engine::SceneObject* owner)
    : voices_({VoiceCount, "Weapon report ", 0.07f, 26, 0.7f, true}, owner) {}

std::shared_ptr<engine::AudioClip> VeduvezShotAudio::Build(int slot) const {
  using S = VeduvezSoundSynth;
  std::vector<float> samples;
  // Must equal the rate used inside the recipe, 22050 for GunReport and Special and 24000 for the
  // others; a mismatch would shift the clip's pitch and length.
  int rate = 22050;
  switch (slot) {
    case 0: samples = S::GunReport(false, false, false); break;
    case 1: samples = S::GunReport(true, false, false); break;
    case 2: samples = S::GunReport(false, true, false); break;
    case 3: samples = S::GunReport(false, false, true); break;
    case 4: samples = S::BladeContact(false, false); rate = 24000; break;
    case 5: samples = S::BladeContact(true, false); rate = 24000; break;
    case 6: samples = S::BladeContact(false, true); rate = 24000; break;
    case 7: samples = S::Timber(false); rate = 24000; break;
    case 8: samples = S::Timber(true); rate = 24000; break;
    case 9: samples = S::Special(true, false, false); break;
    case 10: samples = S::Special(false, true, false); break;
    case 11: samples = S::Special(false, false, false); break;
    case 12: samples = S::Special(false, false, true); break;
    // Slot 13, the energy detonation: the energy tone at the explosion's length and slower decay.
    default: samples = S::Special(true, false, true); break;
  }
  return S::Clip(ClipNames[slot], std::move(samples), rate);
}

void VeduvezShotAudio::PlayClip(Vec2 point, int slot, float loudness) {
  if (!clips_[slot]) clips_[slot] = Build(slot);
  const int index = voices_.Choose();
  voices_.Play(index, point, clips_[slot], loudness, engine::Random::Range(0.96f, 1.04f));
}

void VeduvezShotAudio::Report(Vec2 point, bool rifle, bool shotgun, bool pistol) {
  if (Paused()) return;
  // The flags are tested in order of precedence: shotgun beats rifle, rifle beats pistol, and no
  // flag gives the compact report.
  if (shotgun) PlayClip(point, 2, 0.55f);
  else if (rifle) PlayClip(point, 1, 0.42f);
  else if (pistol) PlayClip(point, 3, 0.28f);
  else PlayClip(point, 0, 0.32f);
}

void VeduvezShotAudio::SpecialReport(Vec2 point, VeduvezRoundKind kind) {
  if (Paused()) return;
  switch (kind) {
    case VeduvezRoundKind::Laser:
    case VeduvezRoundKind::Plasma: PlayClip(point, 9, 0.24f); break;
    case VeduvezRoundKind::Flame:
    case VeduvezRoundKind::Water:
    case VeduvezRoundKind::Foam: PlayClip(point, 10, 0.13f); break;
    default: PlayClip(point, 11, 0.44f); break;
  }
}

void VeduvezShotAudio::ExplosionReport(Vec2 point, bool energy) {
  if (Paused()) return;
  PlayClip(point, energy ? 13 : 12, energy ? 0.38f : 0.62f);
}

void VeduvezShotAudio::BladeReport(Vec2 point, bool hard, bool wood) {
  if (Paused()) return;
  // A hard contact wins over wood, so with both flags set the blade rings.
  if (hard) PlayClip(point, 5, 0.24f);
  else PlayClip(point, wood ? 6 : 4, 0.19f);
}

void VeduvezShotAudio::TimberReport(Vec2 point, bool shattered) {
  if (Paused()) return;
  PlayClip(point, shattered ? 8 : 7, shattered ? 0.38f : 0.17f);
}

void VeduvezShotAudio::Tick() { voices_.Follow(); }

void VeduvezShotAudio::Release() {
  voices_.Release();
  for (auto& c : clips_) c.reset();
}
