#pragma once
/// The level's music: its loop starts on the level's first frame, in the Music
/// group, and sinks under the end pages (a win or a death) so their jingle and
/// sting stand out. The music plays on units of the audio manager, which outlives
/// the level, so a restart keeps the loop going and only lifts it back up.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class AudioData;
class AudioUnit;
class TypeRegistry;
struct RunEvent;

class LevelMusic : public Component {
 public:
  /// The loop; a definition that does not loop plays once.
  std::shared_ptr<AudioData> music;
  /// Volume factor of the music under an end page (1 is no ducking).
  float duckVolume = 0.3f;
  /// Seconds the music takes to sink or rise.
  float duckTime = 0.6f;

  void Awake() override;
  /// Starts the music, or takes over the same music still playing from before a restart.
  void Start() override;
  void Update() override;
  void OnRunEvent(const RunEvent& event);

  /// The volume factor now given to the music's unit.
  float level() const { return level_; }

  static void Register(TypeRegistry& r);

 private:
  /// The unit playing the music, or null once it finished or serves another sound.
  AudioUnit* Unit() const;
  void Apply();

  Ref<AudioUnit> unit_;
  int unitId_ = -1;
  float level_ = 1;
  float target_ = 1;
};

}  // namespace boxer
