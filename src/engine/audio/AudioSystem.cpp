#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
constexpr Logger kLog{"varrowick audio: "};
}

AudioSystem::AudioSystem(Engine&) {
  const char* driver = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0) return;
  SDL_AudioSpec want{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioSystem::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the device wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    kLog.Info(std::string("no sound device: ") + SDL_GetError());
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

AudioSystem::~AudioSystem() {
  // Closing waits for the callback, so the mixer is never used after it is gone.
  if (device_) SDL_CloseAudioDevice(device_);
}

void AudioSystem::Callback(void* user, uint8_t* stream, int len) {
  auto* self = static_cast<AudioSystem*>(user);
  self->mixer_.Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

void AudioSystem::EndFrame() {
  if (device_) return;
  float dt = Time::unscaledDeltaTime();
  if (!std::isfinite(dt) || dt <= 0) return;
  pending_ += double(dt) * kOutputRate;
  int frames = static_cast<int>(pending_);
  if (frames <= 0) return;
  pending_ -= frames;
  // Nobody hears the null device: the voices only move on.
  mixer_.Advance(frames);
}

}  // namespace engine
