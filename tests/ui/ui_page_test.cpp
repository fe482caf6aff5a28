/*
 * Exercises the timing of a page going in and out. In and Out start a wait in game time, and when
 * it ends the state changes and the matching event fires; SetState stores the state first and
 * waits only with the event. A later call replaces one still waiting, whether for an event or for
 * deactivation. The shared fixture logs the events with their frame numbers, so tests can check
 * both order and timing. The last test covers tweens that borrow their durations from pages and
 * sounds.
 */
#include "ui/ui_page.h"
#include "game_ui_fixture.h"
#include "platform/core/time.h"
#include "tween/tween_audio_volume.h"
#include "tween/tween_position.h"

namespace boxer::test {
namespace {

class UIPageTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    ASSERT_EQ(
        LoadSceneText(R"({"objects": [{"name": "Page", "components": [{"type": "UIPage"}]}]})"),
        "");
    page = Find("Page")->GetComponent<UIPage>();
    page->onIn.AddListener(
        [this] { journal.push_back("in@" + std::to_string(Time::frameCount())); });
    page->onOut.AddListener(
        [this] { journal.push_back("out@" + std::to_string(Time::frameCount())); });
    Step();
  }
  UIPage* page = nullptr;
  std::vector<std::string> journal;
};

TEST_F(UIPageTest, WithNoDelayOnInFiresOnTheNextFrame) {
  uint64_t now = Time::frameCount();
  page->In();
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(page->State());
  Step();
  EXPECT_EQ(journal, std::vector<std::string>{"in@" + std::to_string(now + 1)});
  EXPECT_TRUE(page->State());
}

TEST_F(UIPageTest, OutWhileComingInCancelsTheIn) {
  // Out comes 0.25 s into the 0.5 s wait and fires 0.2 s later, at about 0.45 s. The following
  // second runs well past 0.5 s, so an In that had not been cancelled would add a second entry.
  page->delayIn = 0.5f;
  page->delayOut = 0.2f;
  page->SetState(true);
  EXPECT_TRUE(page->State());  // the setter stores at once
  StepSeconds(0.25f);
  page->Out();
  StepSeconds(1);
  ASSERT_EQ(journal.size(), 1u);
  EXPECT_EQ(journal[0].rfind("out@", 0), 0u);
  EXPECT_FALSE(page->State());
}

TEST_F(UIPageTest, InWhileWaitingToDeactivateKeepsThePageUp) {
  page->disactiveWhenOut = true;
  page->Out();
  StepSeconds(0.5f);  // out, waiting its second before deactivating
  ASSERT_EQ(journal.size(), 1u);
  page->In();
  // Deactivation was due about half a second from here, so two seconds would reveal it if In had
  // not called it off.
  StepSeconds(2);
  EXPECT_TRUE(page->gameObject().activeSelf());
  EXPECT_TRUE(page->State());
  // Left alone, the page goes 1 s of game time after going out.
  journal.clear();
  page->Out();
  StepSeconds(0.9f);
  EXPECT_TRUE(page->gameObject().activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(page->gameObject().activeSelf());
  // Inactive without activeWhenIn: In does nothing; with it, the page comes back.
  page->In();
  Step();
  // The one entry is the earlier out; the In on the inactive page added none.
  EXPECT_EQ(journal.size(), 1u);
  page->activeWhenIn = true;
  page->In();
  Step();
  EXPECT_TRUE(page->gameObject().activeSelf());
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(UIPageTest, AtTimeScaleZeroThePageWaits) {
  page->delayIn = 0.1f;
  Time::SetTimeScale(0);
  page->In();
  // A second of frames passes but no game time does, so the 0.1 s delay does not run out.
  StepSeconds(1);
  EXPECT_TRUE(journal.empty());
  Time::SetTimeScale(1);
  StepSeconds(0.2f);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(UIPageTest, TriggerInOnStartFiresWithoutChangingTheState) {
  // The 5 s delay makes sure that the event seen after one frame comes from the start trigger and
  // not from a delayed In.
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"name": "Auto", "components": [
    {"type": "UIPage", "triggerInOnStart": true, "delayIn": 5}]}]})"),
            "");
  auto* p = Find("Auto")->GetComponent<UIPage>();
  int fired = 0;
  p->onIn.AddListener([&] { ++fired; });
  Step();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(p->State());
}

// A fade bound to a page's in and out waits, and a label's rise bound to a
// sound's length: each transition lasts what its source says when it starts.
TEST_F(UIPageTest, TweensTakeTheirDurationsFromPagesAndSounds) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "menu", "name": "Menu", "components": [{"type": "UIPage", "delayIn": 0.5, "delayOut": 2}]},
    {"name": "Fade", "components": [{"type": "TweenAlpha"},
      {"type": "TweenAudioVolume", "valueIn": 1, "valueOut": 0, "easeIn": "Linear", "easeOut": "Linear",
       "externalTimeIn": {"target": {"ref": "menu", "component": "UIPage"}, "method": "DelayIn"},
       "externalTimeOut": {"target": {"ref": "menu", "component": "UIPage"}, "method": "DelayOut"}},
      {"type": "TweenPosition",
       "externalTimeIn": {"target": {"asset": "audio/data/win_jingle.json"}, "method": "Length"}}]}
  ]})"),
            "");
  auto* volume = Find("Fade")->GetComponent<TweenAudioVolume>();
  auto* rise = Find("Fade")->GetComponent<TweenPosition>();
  EXPECT_FLOAT_EQ(volume->externalTimeIn(), 0.5f);
  EXPECT_FLOAT_EQ(volume->externalTimeOut(), 2);
  EXPECT_NEAR(rise->externalTimeIn(), 1.7375f, 1e-3f);  // the jingle's clip
  // The binding reads the page on each call, so a delay changed after loading counts at once.
  Find("Menu")->GetComponent<UIPage>()->delayIn = 1;
  EXPECT_FLOAT_EQ(volume->externalTimeIn(), 1);

  // Bindings the types cannot serve are refused, naming the place.
  std::string errors = LoadSceneText(R"({"objects": [
    {"id": "p", "name": "P", "components": [{"type": "UIPage"},
      {"type": "TweenPosition",
       "externalTimeIn": {"target": {"ref": "p", "component": "UIPage"}, "method": "delayIn"},
       "externalTimeOut": {"target": {"asset": "audio/data/coin.json"}, "method": "Pitch"}}]}
  ]})");
  // Source names are case-sensitive: delayIn is the field, while the name that can be bound is
  // DelayIn.
  EXPECT_NE(errors.find("externalTimeIn.method: \"UIPage\" has no duration source \"delayIn\" "
                        "(it has DelayIn, DelayOut)"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("externalTimeOut.method: \"AudioData\" has no duration source \"Pitch\""),
            std::string::npos)
      << errors;
}

}  // namespace
}  // namespace boxer::test
