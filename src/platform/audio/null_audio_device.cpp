#include "platform/audio/null_audio_device.h"

#include <algorithm>

namespace boxer {

bool NullAudioDevice::Start(AudioRenderer& renderer, std::string&) {
  renderer_ = &renderer;
  owed_ = 0;
  return true;
}

void NullAudioDevice::Advance(double seconds) {
  if (!renderer_ || !(seconds > 0)) return;
  owed_ += seconds * rate_;
  // A stalled frame (a debugger stop, a long load) should not be made up for in one go.
  owed_ = std::min(owed_, double(rate_));
  while (owed_ >= 1.0) {
    int n = int(std::min<double>(owed_, AudioRenderer::kBlockFrames));
    renderer_->Render(scratch_.data(), n);
    OnBlock(scratch_.data(), n);
    owed_ -= n;
  }
}

}  // namespace boxer
