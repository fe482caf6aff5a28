#pragma once
// A world with the engine's and the game's sound types, resolving content against
// the game's own content folder so the real "SYS Audio Manager" resource is used.
#include <algorithm>
#include <memory>
#include <vector>

#include "audio/audio_data.h"
#include "audio/audio_manager.h"
#include "audio/audio_types.h"
#include "audio/audio_unit.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "testing/world_fixture.h"

namespace boxer::test {

class AudioWorld : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterAudioTypes(r);
    InstallAudio(engine());
    RegisterGameAudioTypes(r);
  }
  std::string ContentDir() const override { return BOXER_CONTENT_DIR; }

  AudioManager& Manager() {
    AudioManager* m = AudioManager::Instance();
    EXPECT_NE(m, nullptr);
    return *m;
  }

  /// A clip of seconds at a low rate (cheap to make), holding a constant level.
  static std::shared_ptr<AudioClip> Clip(float seconds, float level = 0.5f) {
    return AudioClip::FromSamples("test clip", 1, 8000,
                                  std::vector<float>(size_t(seconds * 8000), level));
  }
  /// A definition with one clip of seconds and no random spread.
  static std::shared_ptr<AudioData> Sound(float seconds) {
    auto d = std::make_shared<AudioData>();
    d->clips = {Clip(seconds)};
    d->spatialBlend = 0;
    return d;
  }

  bool IsIdle(AudioUnit* unit) {
    auto& idle = Manager().idleAudioUnits;
    return std::find(idle.begin(), idle.end(), Ref<AudioUnit>(unit)) != idle.end();
  }
  /// Frames stepped until unit is back in the idle queue; -1 if not within limit.
  int FramesUntilIdle(AudioUnit* unit, int limit = 600) {
    for (int f = 1; f <= limit; ++f) {
      Step();
      if (IsIdle(unit)) return f;
    }
    return -1;
  }
};

}  // namespace boxer::test
