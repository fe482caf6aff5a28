/*
 * Manages voices on the main thread and drives the mixer through a queue of commands. Play and
 * Stop change their slot at once and then go through Send, which falls back to backlog_ when the
 * queue is full, so order is kept. What the mixer has done comes back as reports, matched to the
 * slot by epoch. Clips it may still be reading wait in retired_ until its consumed count reaches
 * the command that let go of them; Update flushes the backlog, advances the device and frees them.
 */
#include "platform/audio/audio_engine.h"

#include <atomic>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_renderer.h"
#include "platform/audio/null_audio_device.h"

namespace boxer {
namespace {

AudioEngine* gCurrent = nullptr;
std::atomic<uint64_t> gNextSerial{1};

}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), serial_(gNextSerial.fetch_add(1)) {
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
  sampleRate_ = device_->sampleRate();
  renderer_ = std::make_unique<AudioRenderer>(sampleRate_);
  if (!device_->Start(*renderer_, deviceError_)) {
    // The renderer is already built for sampleRate_, so the silent device must take the same rate.
    device_ = std::make_unique<NullAudioDevice>(sampleRate_);
    std::string ignored;
    device_->Start(*renderer_, ignored);
  }
  slots_.resize(AudioRenderer::kMaxVoices);
  freeSlots_.reserve(slots_.size());
  for (uint32_t i = uint32_t(slots_.size()); i-- > 0;) freeSlots_.push_back(i);
  backlog_.reserve(1024);
  retired_.reserve(AudioRenderer::kMaxVoices * 2);
}

AudioEngine::~AudioEngine() {
  // Stopped before members are destroyed, because the device may be reading renderer_ and clip
  // samples until Stop returns.
  device_->Stop();
  if (gCurrent == this) gCurrent = nullptr;
}

AudioEngine& AudioEngine::Current() {
  if (gCurrent) return *gCurrent;
  static AudioEngine fallback(std::make_unique<NullAudioDevice>());
  return fallback;
}

void AudioEngine::SetCurrent(AudioEngine* engine) {
  gCurrent = engine;
}

AudioEngine::Slot* AudioEngine::Find(VoiceId voice) {
  if (voice.IsNull() || voice.index >= slots_.size()) return nullptr;
  Slot& s = slots_[voice.index];
  return s.used && s.generation == voice.generation ? &s : nullptr;
}

const AudioEngine::Slot* AudioEngine::Find(VoiceId voice) const {
  return const_cast<AudioEngine*>(this)->Find(voice);
}

bool AudioEngine::IsValid(VoiceId voice) const {
  return Find(voice) != nullptr;
}

VoiceId AudioEngine::CreateVoice() {
  if (freeSlots_.empty()) return {};
  uint32_t index = freeSlots_.back();
  freeSlots_.pop_back();
  Slot& s = slots_[index];
  // epoch is left running across owners, so a late report on the slot's former voice cannot match.
  s.used = true;
  s.playing = false;
  s.position = 0;
  return {index, s.generation};
}

void AudioEngine::ReleaseVoice(VoiceId voice) {
  Slot* s = Find(voice);
  if (!s) return;
  Stop(voice);
  // Stop has just been counted in issued_, so the clip outlives that last command.
  Retire(std::move(s->clip), issued_);
  s->clip.reset();
  s->used = false;
  // A new generation makes ids still held elsewhere fail in Find; 0 is skipped when the counter
  // wraps.
  if (++s->generation == 0) s->generation = 1;
  freeSlots_.push_back(voice.index);
}

void AudioEngine::Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startFrame,
                       double delaySeconds, const VoiceParams& params) {
  Slot* s = Find(voice);
  if (!s) return;
  if (s->clip != clip) {
    Retire(std::move(s->clip), issued_ + 1);  // read until the Play below is consumed
    s->clip = std::move(clip);
  }
  const AudioClip* c = s->clip.get();
  bool hasData = c && !c->data().empty();
  AudioCommand cmd;
  cmd.type = AudioCommandType::Play;
  cmd.voice = voice.index;
  cmd.epoch = ++s->epoch;
  cmd.data = hasData ? c->data().data() : nullptr;
  cmd.frames = hasData ? uint32_t(c->samples()) : 0;
  cmd.channels = hasData ? uint32_t(c->channels()) : 1;
  cmd.frequency = hasData ? uint32_t(c->frequency()) : uint32_t(sampleRate_);
  // 0.5 seconds at 48000 Hz gives 24000 frames. The cap below keeps huge or infinite delays inside
  // uint32_t, where the cast would otherwise be undefined.
  double delay = delaySeconds > 0 ? std::round(delaySeconds * sampleRate_) : 0;
  cmd.delayFrames = delay > 4e9 ? 4000000000u : uint32_t(delay);
  // Backwards play from the very start would end at once; it starts from the end instead.
  if (params.pitch < 0 && startFrame <= 0 && hasData) startFrame = double(c->samples() - 1);
  cmd.position = startFrame;
  cmd.pitch = params.pitch;
  cmd.loop = params.loop;
  cmd.gainL = params.gainL;
  cmd.gainR = params.gainR;
  cmd.group = params.group;
  s->playing = hasData;
  s->position = startFrame;
  Send(cmd);
}

void AudioEngine::Stop(VoiceId voice) {
  Slot* s = Find(voice);
  if (!s) return;
  AudioCommand cmd;
  cmd.type = AudioCommandType::Stop;
  cmd.voice = voice.index;
  cmd.epoch = ++s->epoch;
  s->playing = false;
  s->position = 0;  // a stopped voice starts over, as it would after running out
  Send(cmd);
}

void AudioEngine::SetParams(VoiceId voice, const VoiceParams& params) {
  Slot* s = Find(voice);
  if (!s) return;
  AudioCommand cmd;
  // No new epoch: the same play goes on, so its reports stay valid.
  cmd.type = AudioCommandType::SetParams;
  cmd.voice = voice.index;
  cmd.pitch = params.pitch;
  cmd.loop = params.loop;
  cmd.gainL = params.gainL;
  cmd.gainR = params.gainR;
  cmd.group = params.group;
  Send(cmd);
}

void AudioEngine::Seek(VoiceId voice, double frame) {
  Slot* s = Find(voice);
  if (!s) return;
  // Keeps the position inside the clip: with 1000 frames, a seek to 1000 lands at 999.999999. An
  // empty clip gives a negative value here, which the next line lifts to 0.
  if (s->clip && frame >= double(s->clip->samples())) frame = double(s->clip->samples()) - 1e-6;
  if (frame < 0) frame = 0;
  bool playing = IsPlaying(voice);
  s->position = frame;
  if (!playing) {
    s->playing = false;  // a voice that ran out reads its position from here again
    return;              // and the next Play carries it
  }
  AudioCommand cmd;
  cmd.type = AudioCommandType::Seek;
  cmd.voice = voice.index;
  cmd.epoch = ++s->epoch;
  cmd.position = frame;
  Send(cmd);
}

bool AudioEngine::IsPlaying(VoiceId voice) const {
  const Slot* s = Find(voice);
  if (!s || !s->playing) return false;
  VoiceReport r = renderer_->Report(voice.index);
  // Only a report of the current epoch counts; an ended one from epoch 3 says nothing about a
  // voice already at 4.
  return !(r.epoch == s->epoch && r.ended);
}

double AudioEngine::Position(VoiceId voice) const {
  const Slot* s = Find(voice);
  if (!s) return 0;
  if (!s->playing) return s->position;
  VoiceReport r = renderer_->Report(voice.index);
  // Until the mixer has taken up the latest play or seek, the position asked for is returned.
  if (r.epoch != s->epoch) return s->position;
  return r.ended ? 0.0 : double(r.frame);
}

uint16_t AudioEngine::CreateGroupSlot() {
  // When slots run out the answer is 0, the unrouted slot at unity gain, which SetGroupGain leaves
  // alone.
  if (nextGroupSlot_ >= AudioRenderer::kMaxGroups) return 0;
  return nextGroupSlot_++;
}

void AudioEngine::SetGroupGain(uint16_t slot, float gain) {
  if (slot == 0 || slot >= AudioRenderer::kMaxGroups) return;
  AudioCommand cmd;
  cmd.type = AudioCommandType::SetGroupGain;
  cmd.group = slot;
  cmd.gainL = std::isfinite(gain) && gain > 0 ? gain : 0.0f;
  Send(cmd);
}

void AudioEngine::Send(const AudioCommand& command) {
  ++issued_;
  // With a backlog waiting, a new command has to queue behind it or it would overtake older ones.
  if (backlog_.empty() && renderer_->Submit(command)) return;
  if (!device_->runsOnOwnThread()) {
    // Nobody else consumes the queue, so making room here cannot race the mixer.
    renderer_->DrainCommands();
    FlushBacklog();
    if (backlog_.empty() && renderer_->Submit(command)) return;
  }
  backlog_.push_back(command);
}

void AudioEngine::FlushBacklog() {
  size_t sent = 0;
  while (sent < backlog_.size() && renderer_->Submit(backlog_[sent])) ++sent;
  backlog_.erase(backlog_.begin(), backlog_.begin() + std::ptrdiff_t(sent));
}

void AudioEngine::Retire(std::shared_ptr<const AudioClip> clip, uint64_t after) {
  if (!clip) return;
  retired_.push_back({std::move(clip), after});
}

void AudioEngine::CollectRetired() {
  uint64_t consumed = renderer_->consumed();
  size_t keep = 0;
  for (size_t i = 0; i < retired_.size(); ++i) {
    // With 10 consumed, an entry marked 10 is dropped and one marked 11 moves down and stays.
    if (retired_[i].after > consumed) retired_[keep++] = std::move(retired_[i]);
  }
  retired_.resize(keep);
}

void AudioEngine::Update(double seconds) {
  FlushBacklog();
  device_->Advance(seconds);
  // An Advance of 0 seconds may render nothing, so draining here lets consumed move on and clips
  // be freed.
  if (!device_->runsOnOwnThread()) renderer_->DrainCommands();
  CollectRetired();
}

}  // namespace boxer
