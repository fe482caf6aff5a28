#pragma once
/// The options page's switches for music, sound effects and vibration. Their
/// settings live in the services, which outlive scene loads, so a switch shows
/// the setting whenever its page opens, also after a restart; nothing is saved
/// to disk. The switches' On and Off events call SetMusic, SetSound and
/// SetVibration in content.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class UIButtonSwitch;

class UIOptions : public Component {
 public:
  Ref<UIButtonSwitch> musicSwitch;
  Ref<UIButtonSwitch> soundSwitch;
  Ref<UIButtonSwitch> vibrationSwitch;

  /// Gives each switch its start value from the service it controls.
  void Awake() override;

  /// Music and the overlay music at full volume, or silent.
  void SetMusic(bool on);
  /// Sound effects, interface and ambient sounds at full volume, or silent.
  void SetSound(bool on);
  /// Turns haptics on or off (the haptic manager's enabled flag).
  void SetVibration(bool on);

  static bool MusicOn();
  static bool SoundOn();
  static bool VibrationOn();

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
