#include "ui/ui_button.h"
#include "game_ui_fixture.h"
#include "ui/ui_button_switch.h"

namespace boxer::test {
namespace {

using J = std::vector<std::string>;

// A 300x300 button at the centre of a 1080x1920 canvas, clicking with a sound.
class UIButtonTest : public GameUiTest {
 protected:
  void Load(const char* type, const char* extra = "") {
    ASSERT_EQ(LoadSceneText(std::string(R"({"objects": [
      {"name": "Canvas", "transform": {"type": "RectTransform"},
       "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
       "children": [{"name": "Button", "transform": {"type": "RectTransform", "sizeDelta": [300, 300]},
         "components": [{"type": "Image"}, {"type": ")") +
                            type + R"(", "hapticType": "LightImpact",
           "audioClick": {"asset": "audio/data/button_click.json"})" +
                            extra + "}]}]}]}"),
              "");
    button = Find("Button")->GetComponent<UIButton>();
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    button->PointerDown.AddListener([this] {
      // Vibration and sound have already started when the event fires.
      AudioManager* audio = AudioManager::instance.Get();
      journal.push_back("down haptics=" + std::to_string(haptics->played().size()) +
                        " sounds=" + std::to_string(audio ? audio->audioUnits.size() : 0));
    });
    button->PointerUp.AddListener(note("up"));
    button->PointerClick.AddListener(note("click"));
    button->PointerClickDouble.AddListener(note("double"));
    Step();
  }
  UIButton* button = nullptr;
  J journal;
};

TEST_F(UIButtonTest, PressVibratesThenSoundsThenFires) {
  Load("UIButton");
  Tap(540, 960);
  EXPECT_EQ(journal, (J{"down haptics=1 sounds=1", "up", "click"}));
  EXPECT_EQ(haptics->played(), std::vector<HapticPattern>{HapticPattern::LightImpact});
}

TEST_F(UIButtonTest, ADoubleClickFiresDoubleOnceOnTheSecondClick) {
  Load("UIButton");
  for (int i = 0; i < 3; ++i) Tap(540, 960);
  J clicks;
  for (auto& s : journal)
    if (s == "click" || s == "double") clicks.push_back(s);
  EXPECT_EQ(clicks, (J{"click", "click", "double", "click"}));
}

TEST_F(UIButtonTest, TheAltKeyPressesAndReleasesButNeverClicks) {
  Load("UIButton", R"(, "altKey": "Space")");
  Key(InputEvent::Kind::KeyDown, "Space");
  Step();
  Step(5);  // held: nothing more
  Key(InputEvent::Kind::KeyUp, "Space");
  Step();
  EXPECT_EQ(journal, (J{"down haptics=1 sounds=1", "up"}));
  // Another key, or none set, does nothing.
  button->altKey.clear();
  Key(InputEvent::Kind::KeyDown, "Space");
  Step();
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UIButtonTest, SwitchTogglesOnEachPressAndTakesItsStartValue) {
  Load("UIButtonSwitch", R"(, "altKey": "S")");
  auto* sw = static_cast<UIButtonSwitch*>(button);
  J states;
  sw->On.AddListener([&] { states.push_back("On"); });
  sw->Off.AddListener([&] { states.push_back("Off"); });
  Tap(540, 960);
  Key(InputEvent::Kind::KeyDown, "S");  // the key toggles too
  Step();
  Tap(540, 960);
  EXPECT_EQ(states, (J{"On", "Off", "On"}));

  // The start value is asked on enabling and again on the first frame; an On
  // listener that turns the switch back makes Off fire too.
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"name": "S2", "active": false,
    "components": [{"type": "UIButtonSwitch"}]}]})"),
            "");
  GameObject* g = nullptr;
  for (auto& o : engine().scenes().activeScene().objects())
    if (o->name() == "S2") g = o.get();
  ASSERT_NE(g, nullptr);
  auto* second = g->GetComponent<UIButtonSwitch>();
  int asked = 0;
  second->StartValue = [&] {
    ++asked;
    return false;  // the current position: still fires
  };
  J fired;
  second->On.AddListener([&] { fired.push_back("On"); });
  second->Off.AddListener([&] { fired.push_back("Off"); });
  g->SetActive(true);
  Step();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(fired, (J{"Off", "Off"}));
  fired.clear();
  second->On.AddListener([&] { second->SetState(false); });
  second->SetState(true);
  // The inner write runs to completion (Off) before the outer one sees false.
  EXPECT_EQ(fired, (J{"On", "Off", "Off"}));
  EXPECT_FALSE(second->State());
}

}  // namespace
}  // namespace boxer::test
