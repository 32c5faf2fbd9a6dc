/*
 * Forwards the global volume to the current engine's mixer; without an engine, reads give 1 and
 * writes are dropped.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::Volume() {
  Engine* e = Engine::Current();
  return e ? e->GetModule<AudioSystem>().Mixer().ListenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
  if (Engine* e = Engine::Current()) e->GetModule<AudioSystem>().Mixer().SetListenerVolume(volume);
}

}  // namespace engine
