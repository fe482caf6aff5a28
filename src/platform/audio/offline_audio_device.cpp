/*
 * Mixes on the caller's thread through the renderer that Start stores; without one, both render
 * calls return early.
 */
#include "platform/audio/offline_audio_device.h"

#include "platform/audio/audio_renderer.h"

namespace boxer {

bool OfflineAudioDevice::Start(AudioRenderer& renderer, std::string&) {
  renderer_ = &renderer;
  return true;
}

std::span<const float> OfflineAudioDevice::Render(int frames) {
  if (!renderer_ || frames <= 0) return {};
  // Resizing may reallocate, which invalidates the span returned earlier.
  buffer_.resize(size_t(frames) * 2);
  renderer_->Render(buffer_.data(), frames);
  return buffer_;
}

bool OfflineAudioDevice::RenderInto(float* out, int frames) {
  if (!renderer_) return false;
  renderer_->Render(out, frames);
  return true;
}

}  // namespace boxer
