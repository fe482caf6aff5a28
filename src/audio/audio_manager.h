#pragma once
/// The one place where the game makes sound: a service singleton made from the
/// resource "SYS Audio Manager" that plays sound definitions on pooled audio
/// units, spaces out bursts of queued plays and maps the volume settings onto the
/// mixer's exposed parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/play_queue_info.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/ring_queue.h"
#include "platform/math/vector3.h"

namespace boxer {

class AudioCategory;
class AudioData;
class AudioMixer;
class AudioUnit;
class GameObject;
class Transform;
class TypeRegistry;

class AudioManager : public Component {
 public:
  static constexpr float AUDIO_RANGE_MAX = 40;
  static constexpr float AUDIO_RANGE_MAX_SQUARE = 1600;
  /// The singleton (empty until made or until a manager in a scene wakes).
  static Ref<AudioManager> instance;

  std::shared_ptr<AudioCategory> category;
  bool enableRecycle = true;
  Ref<Transform> playingArea;
  Ref<Transform> idleArea;
  std::shared_ptr<AudioMixer> audioMixer;
  AudioMixerGroup soundFxMixerGroup;
  AudioMixerGroup uiMixerGroup;
  AudioMixerGroup bgmMixerGroup;
  AudioMixerGroup overlayBgmMixerGroup;
  AudioMixerGroup envMixerGroup;
  Ref<GameObject> audioUnitTemplate;
  std::vector<Ref<AudioUnit>> audioUnits;
  RingQueue<Ref<AudioUnit>> idleAudioUnits;
  float playQueueGap = 0;
  int playQueueMaxLength = 0;
  RingQueue<PlayQueueInfo> playQueue;

  /// The singleton, made from the resource on first use and kept across scene loads.
  /// Null (with an error logged) when the resource is missing or carries no manager.
  static AudioManager* Instance();

  /// Plays data at the world origin with volume factor 1. Null when data is null.
  AudioUnit* Play(std::shared_ptr<const AudioData> data);
  /// Plays data at the origin with a volume factor.
  AudioUnit* Play(std::shared_ptr<const AudioData> data, float volume);
  /// Plays data at a world position with a volume factor; the unit is valid this frame.
  AudioUnit* Play(std::shared_ptr<const AudioData> data, Vector3 position, float volume);
  /// Plays the category's definition of that name; null when there is none.
  AudioUnit* Play(const std::string& name);
  /// Queues a play; at most one queued play starts per frame and per playQueueGap.
  /// Dropped when more than playQueueMaxLength requests already wait.
  void PlayQueued(Vector3 position, std::shared_ptr<const AudioData> data, float volume);
  /// The longest-idle unit, or a new one from the template. Null without a template.
  AudioUnit* GetIdleAudioUnit();
  /// 1, 2, 3, … on successive reads.
  int NextAudioID();

  /// Settings in 0..1 (stored unclamped); writing sets the mixer's parameters to
  /// -70 + 70 × the clamped value, in dB.
  float MusicVolume() const { return musicVolume; }
  void SetMusicVolume(float v);
  float SfxVolume() const { return sfxVolume; }
  void SetSfxVolume(float v);
  float EnvVolume() const { return envVolume; }
  void SetEnvVolume(float v);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Register(TypeRegistry& r);

 private:
  void SetLevel(const char* parameter, float v);

  float musicVolume = 1;
  float sfxVolume = 1;
  float envVolume = 1;
  float playQueueTimer = 0;
  int audioID = 0;
};

}  // namespace boxer
