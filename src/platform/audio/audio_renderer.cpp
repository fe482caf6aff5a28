/*
 * Runs the consumer side of the command queue and mixes the voices. Render first applies what was
 * queued, then mixes block by block into a cleared buffer and reports each voice it mixed through
 * the feedback slots. Voice and group state is touched on the consumer side alone, so it needs no
 * lock.
 */
#include "platform/audio/audio_renderer.h"

#include <algorithm>
#include <cstring>

namespace boxer {

AudioRenderer::AudioRenderer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {
  groupGain_.fill(1.0f);
}

void AudioRenderer::Apply(const AudioCommand& c) {
  // Handled before the voice check because this command addresses a group, not a voice.
  if (c.type == AudioCommandType::SetGroupGain) {
    if (c.group < kMaxGroups) groupGain_[c.group] = c.gainL;
    return;
  }
  if (c.voice >= uint32_t(kMaxVoices)) return;
  VoiceState& v = voices_[c.voice];
  switch (c.type) {
    case AudioCommandType::Play:
      v.data = c.data;
      v.frames = c.frames;
      v.channels = c.channels == 2 ? 2 : 1;
      // Clip frames per output frame before pitch: a 44100 Hz clip on a 48000 Hz device advances
      // by 0.91875.
      v.baseStep = double(c.frequency) / double(sampleRate_);
      v.position = c.position;
      v.delayFrames = c.delayFrames;
      v.pitch = c.pitch;
      v.loop = c.loop;
      v.targetL = c.gainL;
      v.targetR = c.gainR;
      v.group = c.group < kMaxGroups ? c.group : 0;
      v.epoch = c.epoch;
      v.active = c.data != nullptr && c.frames > 0;
      v.fresh = true;
      Publish(c.voice, !v.active);
      break;
    case AudioCommandType::Stop:
      v.active = false;
      v.epoch = c.epoch;
      Publish(c.voice, true);
      break;
    case AudioCommandType::SetParams:
      v.pitch = c.pitch;
      v.loop = c.loop;
      v.targetL = c.gainL;
      v.targetR = c.gainR;
      v.group = c.group < kMaxGroups ? c.group : 0;
      break;
    case AudioCommandType::Seek:
      v.position = c.position;
      v.epoch = c.epoch;
      Publish(c.voice, !v.active);
      break;
    case AudioCommandType::SetGroupGain:
      break;
  }
}

void AudioRenderer::Publish(uint32_t voice, bool ended) {
  const VoiceState& v = voices_[voice];
  // The position is limited at both ends so that the conversion to uint32_t stays in range.
  double p = v.position < 0 ? 0 : v.position;
  feedback_[voice].Publish(v.epoch, ended, uint32_t(std::min(p, double(VoiceFeedback::kMaxFrame))));
}

void AudioRenderer::DrainCommands() {
  AudioCommand c;
  uint64_t n = 0;
  while (queue_.TryPop(c)) {
    Apply(c);
    ++n;
  }
  // Added after the commands are applied, with release order, so a reader that sees a Play counted
  // can rely on the voice having left its former clip.
  if (n) consumed_.fetch_add(n, std::memory_order_release);
}

void AudioRenderer::Render(float* out, int frames) {
  DrainCommands();
  std::memset(out, 0, sizeof(float) * 2 * size_t(frames > 0 ? frames : 0));
  for (int done = 0; done < frames;) {
    // A request for 600 frames is mixed as 256, 256 and 88; block moves on by two floats per
    // frame.
    int n = std::min(kBlockFrames, frames - done);
    float* block = out + 2 * done;
    for (int i = 0; i < kMaxVoices; ++i) {
      VoiceState& v = voices_[i];
      if (!v.active) continue;
      bool alive = MixVoice(v, groupGain_[v.group], block, n);
      Publish(uint32_t(i), !alive);
    }
    done += n;
  }
  // Hard limit: a float device would pass overs on as distortion anyway, and a
  // clamp keeps a bad mix from reaching the speaker as a full-scale burst.
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace boxer
