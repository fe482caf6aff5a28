#include "platform/audio/sdl_audio_device.h"

#include <SDL.h>

#include "platform/audio/audio_renderer.h"

namespace boxer {

bool SdlAudioDevice::Start(AudioRenderer& renderer, std::string& error) {
  Stop();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio: ") + SDL_GetError();
    return false;
  }
  subsystemUp_ = true;
  renderer_ = &renderer;
  SDL_AudioSpec want{};
  want.freq = sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = Uint16(bufferFrames_);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, so the
  // renderer always sees the rate and layout it was built for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    error = std::string("SDL audio: cannot open an output device: ") + SDL_GetError();
    Stop();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Stop() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
  }
  if (subsystemUp_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }
  renderer_ = nullptr;
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (device_ != 0) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioDevice::Callback(void* user, uint8_t* stream, int bytes) {
  auto* self = static_cast<SdlAudioDevice*>(user);
  self->renderer_->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

}  // namespace boxer
