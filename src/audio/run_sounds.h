#pragma once
/// The run's sounds: each event of a run that a player expects to hear plays its
/// sound definition through the audio manager, at the moment the event is raised.
/// An empty slot stays silent.
#include <memory>

#include "platform/core/component.h"

namespace boxer {

class AudioData;
class TypeRegistry;
struct RunEvent;

class RunSounds : public Component {
 public:
  std::shared_ptr<AudioData> coin;
  std::shared_ptr<AudioData> gloves;
  std::shared_ptr<AudioData> trap;
  /// The character's body meeting a wall.
  std::shared_ptr<AudioData> wallContact;
  /// Every punch on a wall; a definition of several clips and spreads keeps a
  /// flurry of ten a second from sounding like one sample repeated.
  std::shared_ptr<AudioData> wallPunch;
  std::shared_ptr<AudioData> wallBreak;
  /// The bell that opens the fight.
  std::shared_ptr<AudioData> bossReached;
  /// Each tap of the fight: the character's punch and the boss taking it.
  std::shared_ptr<AudioData> bossTap;
  std::shared_ptr<AudioData> bossHit;
  std::shared_ptr<AudioData> launch;
  std::shared_ptr<AudioData> floorLanding;
  std::shared_ptr<AudioData> win;
  std::shared_ptr<AudioData> death;

  void Awake() override;
  void OnRunEvent(const RunEvent& event);

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
