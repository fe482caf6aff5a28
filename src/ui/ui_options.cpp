#include "ui/ui_options.h"

#include "audio/audio_manager.h"
#include "platform/content/reflect.h"
#include "run/haptic_manager.h"
#include "ui/ui_button_switch.h"

namespace boxer {

void UIOptions::Awake() {
  if (musicSwitch) musicSwitch->StartValue = &UIOptions::MusicOn;
  if (soundSwitch) soundSwitch->StartValue = &UIOptions::SoundOn;
  if (vibrationSwitch) vibrationSwitch->StartValue = &UIOptions::VibrationOn;
}

void UIOptions::SetMusic(bool on) {
  if (AudioManager* a = AudioManager::Instance()) a->SetMusicVolume(on ? 1.0f : 0.0f);
}

void UIOptions::SetSound(bool on) {
  if (AudioManager* a = AudioManager::Instance()) {
    a->SetSfxVolume(on ? 1.0f : 0.0f);
    a->SetEnvVolume(on ? 1.0f : 0.0f);
  }
}

void UIOptions::SetVibration(bool on) {
  if (HapticManager* h = HapticManager::Instance()) h->SetEnabled(on);
}

bool UIOptions::MusicOn() {
  AudioManager* a = AudioManager::Instance();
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

void RegisterUiOptions(TypeRegistry& r) {
  RegisterComponent<UIOptions>(r, "UIOptions")
      .Field("musicSwitch", &UIOptions::musicSwitch)
      .Field("soundSwitch", &UIOptions::soundSwitch)
      .Field("vibrationSwitch", &UIOptions::vibrationSwitch)
      .Method("SetMusic", &UIOptions::SetMusic)
      .Method("SetSound", &UIOptions::SetSound)
      .Method("SetVibration", &UIOptions::SetVibration);
}

}  // namespace boxer
