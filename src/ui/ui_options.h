#pragma once
/// The options page's switches for music, sound effects and vibration, and its
/// language button. Their settings live in the services, which outlive scene
/// loads, so a switch shows the setting whenever its page opens, also after a
/// restart; every change is handed to the game's progress, which keeps it
/// between starts of the game where it has a file. The switches' On and Off
/// events call SetMusic, SetSound and SetVibration in content; the language
/// button calls NextLanguage.
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace boxer {

class TypeRegistry;
class UIButtonSwitch;
struct SaveData;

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
  /// Switches to the next language the game is translated into (English, French).
  void NextLanguage();
  /// Stops the game's time (true) or lets it run again (the pause page's buttons).
  void Pause(bool paused);

  /// The settings applied to the services without saving them.
  static void ApplyMusic(bool on);
  static void ApplySound(bool on);
  static void ApplyVibration(bool on);
  /// All the saved settings at once, the language among them.
  static void ApplySettings(const SaveData& saved);

  static bool MusicOn();
  static bool SoundOn();
  static bool VibrationOn();

  static void Register(TypeRegistry& r);
};

}  // namespace boxer
