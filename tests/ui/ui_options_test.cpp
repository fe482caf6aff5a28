/*
 * Checks that the option switches and the audio and haptic managers agree in both directions.
 * Flipping a switch fires its On or Off binding from the scene text, which calls a setter on the
 * options page, and the managers then hold the new value. When the page is built again the values
 * come back the other way, from the managers to the switches.
 */
#include <gtest/gtest.h>

#include "game_ui_fixture.h"
#include "ui/ui_button_switch.h"
#include "ui/ui_options.h"

namespace boxer::test {
namespace {

class UIOptionsTest : public GameUiTest {
 protected:
  // An options page whose three switches call back into it, as the level's does.
  const char* kScene = R"({"objects": [
    {"id": "opts", "name": "Options", "components": [{"type": "UIOptions",
      "musicSwitch": {"ref": "music", "component": "UIButtonSwitch"},
      "soundSwitch": {"ref": "sound", "component": "UIButtonSwitch"},
      "vibrationSwitch": {"ref": "vibe", "component": "UIButtonSwitch"}}]},
    {"id": "music", "name": "Music", "components": [{"type": "UIButtonSwitch",
      "On": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetMusic", "args": [true]}],
      "Off": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetMusic", "args": [false]}]}]},
    {"id": "sound", "name": "Sound", "components": [{"type": "UIButtonSwitch",
      "On": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetSound", "args": [true]}],
      "Off": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetSound", "args": [false]}]}]},
    {"id": "vibe", "name": "Vibe", "components": [{"type": "UIButtonSwitch",
      "On": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetVibration", "args": [true]}],
      "Off": [{"target": {"ref": "opts"}, "component": "UIOptions", "method": "SetVibration", "args": [false]}]}]}
  ]})";
  UIButtonSwitch* Switch(const char* name) { return Find(name)->GetComponent<UIButtonSwitch>(); }
};

TEST_F(UIOptionsTest, SwitchesChangeTheServicesAndShowThemAgainAfterAReload) {
  ASSERT_EQ(LoadSceneText(kScene), "");
  // A switch asks for its start value on enabling and again on its first frame, so both have
  // passed before the states are read.
  Step(2);
  // Every setting starts on.
  EXPECT_TRUE(Switch("Music")->State());
  EXPECT_TRUE(Switch("Vibe")->State());
  Switch("Music")->SetState(false);
  Switch("Vibe")->SetState(false);
  EXPECT_EQ(AudioManager::Instance()->MusicVolume(), 0.0f);
  EXPECT_FALSE(HapticManager::Instance()->enabled());
  // The sound switch was not touched, so turning off music and vibration must leave the effects at
  // full volume.
  EXPECT_EQ(AudioManager::Instance()->SfxVolume(), 1.0f);

  // A restart rebuilds the page; the switches show what the services hold.
  for (GameObject* root : engine().scenes().activeScene().GetRootGameObjects())
    DestroyImmediate(*root);
  // The scene text gives no switch position, so the off states read below have to come from values
  // that outlived the destroyed objects.
  ASSERT_EQ(LoadSceneText(kScene), "");
  Step(2);
  EXPECT_FALSE(Switch("Music")->State());
  EXPECT_FALSE(Switch("Vibe")->State());
  EXPECT_TRUE(Switch("Sound")->State());
  // Flipping a switch on the rebuilt page shows that its new bindings reach the manager as well.
  Switch("Sound")->SetState(false);
  EXPECT_EQ(AudioManager::Instance()->SfxVolume(), 0.0f);
}

}  // namespace
}  // namespace boxer::test
