/*
 * Connects the option switches and buttons to the audio, haptic and localization services. The Set
 * methods and NextLanguage change a service and then report to GameProgress through Changed, while
 * the Apply methods only change the service. No setting is stored here: the On getters ask the
 * services each time.
 */
#include "ui/ui_options.h"

#include "audio/audio_manager.h"
#include "platform/content/reflect.h"
#include "platform/core/time.h"
#include "platform/services/localization.h"
#include "run/game_progress.h"
#include "run/haptic_manager.h"
#include "run/save_file.h"
#include "ui/ui_button_switch.h"

namespace boxer {

void UIOptions::Awake() {
  // The switch gets a function and not a value, so the setting is read when the switch asks for
  // it.
  if (musicSwitch) musicSwitch->StartValue = &UIOptions::MusicOn;
  if (soundSwitch) soundSwitch->StartValue = &UIOptions::SoundOn;
  if (vibrationSwitch) vibrationSwitch->StartValue = &UIOptions::VibrationOn;
}

namespace {

constexpr const char* kLanguages[] = {"English", "French"};

// Reads all four settings back from the services, so it must run after the new value is applied;
// called earlier it would report the old one.
void Changed() {
  if (GameProgress* p = GameProgress::Find())
    p->SettingsChanged(UIOptions::MusicOn(), UIOptions::SoundOn(), UIOptions::VibrationOn(),
                       Localization::Current().language());
}

}  // namespace

void UIOptions::ApplyMusic(bool on) {
  if (AudioManager* a = AudioManager::Instance()) a->SetMusicVolume(on ? 1.0f : 0.0f);
}

void UIOptions::ApplySound(bool on) {
  if (AudioManager* a = AudioManager::Instance()) {
    // Both volumes move together, which is why SoundOn can judge by the effects volume alone.
    a->SetSfxVolume(on ? 1.0f : 0.0f);
    a->SetEnvVolume(on ? 1.0f : 0.0f);
  }
}

void UIOptions::ApplyVibration(bool on) {
  if (HapticManager* h = HapticManager::Instance()) h->SetEnabled(on);
}

// Goes through the Apply methods and not the Set ones, so putting saved settings in place does not
// report them as a change.
void UIOptions::ApplySettings(const SaveData& saved) {
  ApplyMusic(saved.music);
  ApplySound(saved.sound);
  ApplyVibration(saved.vibration);
  Localization::Current().SetLanguage(saved.language);
}

void UIOptions::SetMusic(bool on) {
  ApplyMusic(on);
  Changed();
}

void UIOptions::SetSound(bool on) {
  ApplySound(on);
  Changed();
}

void UIOptions::SetVibration(bool on) {
  ApplyVibration(on);
  Changed();
}

void UIOptions::Pause(bool paused) {
  Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

void UIOptions::NextLanguage() {
  Localization& loc = Localization::Current();
  size_t count = std::size(kLanguages), next = 0;
  // From English (i = 0) next is 1, French; from French it is (1 + 1) % 2 = 0, English. A language
  // outside the list leaves next at 0, so it moves to English.
  for (size_t i = 0; i < count; ++i)
    if (loc.language() == kLanguages[i]) next = (i + 1) % count;
  loc.SetLanguage(kLanguages[next]);
  Changed();
}

bool UIOptions::MusicOn() {
  AudioManager* a = AudioManager::Instance();
  // Without a manager the setting counts as on; the other two getters do the same.
  return !a || a->MusicVolume() > 0;
}

bool UIOptions::SoundOn() {
  AudioManager* a = AudioManager::Instance();
  return !a || a->SfxVolume() > 0;
}

bool UIOptions::VibrationOn() {
  HapticManager* h = HapticManager::Instance();
  return !h || h->enabled();
}

void UIOptions::Register(TypeRegistry& r) {
  RegisterComponent<UIOptions>(r, "UIOptions")
      .Field("musicSwitch", &UIOptions::musicSwitch)
      .Field("soundSwitch", &UIOptions::soundSwitch)
      .Field("vibrationSwitch", &UIOptions::vibrationSwitch)
      .Method("SetMusic", &UIOptions::SetMusic)
      .Method("SetSound", &UIOptions::SetSound)
      .Method("SetVibration", &UIOptions::SetVibration)
      .Method("NextLanguage", &UIOptions::NextLanguage)
      .Method("Pause", &UIOptions::Pause);
}

}  // namespace boxer
