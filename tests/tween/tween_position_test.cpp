/*
 * Drives position tweens through engine frames of 1/60 s and checks where the object stands, what
 * state the tween holds and which completion events fired. A test usually sets up its tweens, runs
 * one frame so that the start state is settled, begins a stroke and then steps a number of frames
 * that is a simple fraction of its length. That first frame matters, because a state written
 * before it suppresses the start state. Some tests build their objects from scene text instead, to
 * cover the bindings between tweens.
 */
#include "tween/tween_position.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/render/render_types.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/rect_transform.h"
#include "testing/world_fixture.h"
#include "tween/tween_types.h"

namespace boxer {
namespace {

class TweenPositionTest : public WorldTest {
 protected:
  // Runs during SetUp, before the test body, so scene text can already name TweenPosition.
  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterTweenTypes(r);
  }

  /// An object with a TweenPosition from (0,0,0) out to (10,20,30) in, one second each way, linear.
  TweenPosition* Make(const std::string& name = "mover") {
    GameObject* go = GameObject::Create(name);
    auto* t = go->AddComponent<TweenPosition>();
    t->valueIn = {10, 20, 30};
    t->valueOut = {0, 0, 0};
    t->timeIn = t->timeOut = 1;
    // Linear easing keeps position proportional to time: 30 of the 60 frames give exactly half
    // way, (5,10,15).
    t->easeIn = t->easeOut = EaseKind::Linear;
    return t;
  }
  Vector3 Pos(TweenPosition* t) { return t->transform().localPosition(); }
  /// Records "in" / "out" with the state seen by the listener.
  void Record(TweenPosition* t) {
    // The listeners keep raw pointers to the tween and the fixture; TearDown drops the engine
    // while events still exists.
    t->onInComplete.AddListener([this, t] { events.push_back(t->state ? "in:T" : "in:F"); });
    t->onOutComplete.AddListener([this, t] { events.push_back(t->state ? "out:T" : "out:F"); });
  }
  // Shared by the tweens passed to Record, in firing order, so a comparison checks order and count
  // together.
  std::vector<std::string> events;
};

// The tolerance absorbs the rounding that builds up when many float frame times are summed.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(TweenPositionTest, FirstFrameAppliesTheStartStateUnlessTheStateWasWritten) {
  TweenPosition* fresh = Make("fresh");
  fresh->startState = true;
  TweenPosition* written = Make("written");
  written->startState = true;
  // A position that is neither valueIn nor valueOut, so applying either state would show.
  written->transform().SetLocalPosition({5, 5, 5});
  written->SetState(false);  // the value it already has: nothing moves
  Step(1);
  EXPECT_TRUE(fresh->state);
  ExpectNear(Pos(fresh), {10, 20, 30});
  EXPECT_FALSE(written->state);
  ExpectNear(Pos(written), {5, 5, 5});
  // Neither applying a start state nor writing an equal state leaves a transition in the runner.
  EXPECT_EQ(TweenRunner::Current().activeCount(), 0u);
}

TEST_F(TweenPositionTest, InOutAndForceInPlayTheirStrokes) {
  TweenPosition* t = Make();
  Record(t);
  Step(1);  // start state: out, at valueOut
  t->In();
  Step(30);
  ExpectNear(Pos(t), {5, 10, 15});
  t->In();  // already in: nothing
  // Had the second In restarted the stroke, these 30 frames would not be enough to finish it.
  Step(30);
  ExpectNear(Pos(t), {10, 20, 30});
  EXPECT_EQ(events, std::vector<std::string>{"in:T"});

  t->ForceIn();  // jumps to valueOut and plays the whole stroke again
  ExpectNear(Pos(t), {0, 0, 0});
  Step(30);
  ExpectNear(Pos(t), {5, 10, 15});
  t->Out();  // jumps to valueIn, plays out; the interrupted in never completes
  ExpectNear(Pos(t), {10, 20, 30});
  Step(60);
  ExpectNear(Pos(t), {0, 0, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"in:T", "out:F"}));
}

TEST_F(TweenPositionTest, StateWritesReverseSmoothlyFromWhereTheObjectIs) {
  TweenPosition* t = Make();
  Step(1);
  t->SetState(true);
  Step(30);
  t->SetState(false);  // from (5,10,15) back to valueOut over one second
  // The way back takes the full timeOut although only half the distance is left: 30 of 60 frames
  // cover half of 5, so x is 2.5.
  Step(30);
  ExpectNear(Pos(t), {2.5f, 5, 7.5f});
}

TEST_F(TweenPositionTest, ForceSetStateMovesAtOnceButTheRunningTransitionOverwritesIt) {
  TweenPosition* t = Make();
  Step(1);
  t->SetState(true);
  Step(30);
  t->ForceSetState(false);
  ExpectNear(Pos(t), {0, 0, 0});
  EXPECT_FALSE(t->state);
  Step(1);
  // Frame 31 of the old stroke puts x at about 5.17, while a stroke restarted from 0 would have
  // reached only about 0.17.
  EXPECT_GT(Pos(t).x, 5);  // the in transition goes on from its own start
}

TEST_F(TweenPositionTest, MasksAndRelativeOffsetFromTheOrigin) {
  TweenPosition* t = Make();
  t->y = false;
  t->relative = true;
  t->transform().SetLocalPosition({100, 7, 0});
  Step(1);  // start state out: x = origin 100 + 0; y kept
  ExpectNear(Pos(t), {100, 7, 0});
  // Moves y after the origin was taken at 7. The final 8 shows that a masked axis keeps its
  // current value, while x ends at origin 100 plus 10.
  t->transform().SetLocalPosition({100, 8, 0});
  t->In();
  Step(60);
  ExpectNear(Pos(t), {110, 8, 30});
  ExpectNear(t->OriginPos(), {100, 7, 0});
}

TEST_F(TweenPositionTest, OnAScreenElementOnlyXAndYMove) {
  GameObject* go = GameObject::Create("panel");
  go->ReplaceTransform(std::make_unique<RectTransform>());
  // The cast is valid only after the replacement, when the object's transform really is a
  // RectTransform.
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchoredPosition({1, 2});
  // Gives z a value of its own, so that a write of valueIn.z, 30, would be noticed.
  rt->SetLocalPosition(Vector3(rt->localPosition().x, rt->localPosition().y, 4));
  auto* t = go->AddComponent<TweenPosition>();
  t->valueIn = {10, 20, 30};
  // The easing is left at its default, which does not matter here: 30 frames are the whole half
  // second and only the end is checked.
  t->timeIn = 0.5f;
  t->startState = false;
  Step(1);
  t->SetState(true);
  Step(30);
  EXPECT_EQ(t->GetRectTransform(), rt);
  EXPECT_NEAR(rt->anchoredPosition().x, 10, 1e-3f);
  EXPECT_NEAR(rt->anchoredPosition().y, 20, 1e-3f);
  EXPECT_NEAR(rt->localPosition().z, 4, 1e-4f);
}

TEST_F(TweenPositionTest, OutCompletionFiresTheEventThenDestroysThenDeactivates) {
  TweenPosition* t = Make();
  t->destroyWhenOut = true;
  t->disactiveWhenOut = true;
  t->startState = true;
  GameObject* go = &t->gameObject();
  Ref<GameObject> ref(go);
  // Both start at the opposite of what is expected, so a listener that never runs fails the test.
  bool destroyRequestedAtEvent = true, activeAtEvent = false;
  t->onOutComplete.AddListener([&] {
    destroyRequestedAtEvent = go->isDestroyRequested();
    activeAtEvent = go->activeSelf();
  });
  Step(1);
  t->SetState(false);
  // Stops one frame short of the end. Completing through the runner alone leaves the requested
  // destruction pending, so the object can still be inspected before the next frame removes it.
  Step(59);
  TweenRunner::Current().Update(0.1f, 0.1f);  // completes between frames
  EXPECT_FALSE(destroyRequestedAtEvent);
  EXPECT_TRUE(activeAtEvent);
  EXPECT_TRUE(go->isDestroyRequested());
  EXPECT_FALSE(go->activeSelf());
  Step(1);
  EXPECT_FALSE(ref);
}

TEST_F(TweenPositionTest, TriggerOutWhenInCompleteBouncesAfterTheEvent) {
  TweenPosition* t = Make();
  t->triggerOutWhenInComplete = true;
  Record(t);
  Step(1);
  t->SetState(true);
  Step(60);
  EXPECT_EQ(events, std::vector<std::string>{"in:T"});
  EXPECT_FALSE(t->state);  // out already started, from valueIn
  ExpectNear(Pos(t), {10, 20, 30});
  Step(60);
  ExpectNear(Pos(t), {0, 0, 0});
  EXPECT_EQ(events, (std::vector<std::string>{"in:T", "out:F"}));
}

TEST_F(TweenPositionTest, AListenerThatCallsOutWinsOverTheTrigger) {
  TweenPosition* t = Make();
  t->triggerOutWhenInComplete = true;
  // Two seconds leave the out stroke unfinished when the position is read; a finished one would
  // rest at valueOut and reveal nothing about how it ran.
  t->timeOut = 2;
  t->onInComplete.AddListener([t] { t->Out(); });
  Step(1);
  t->SetState(true);
  Step(60);
  EXPECT_FALSE(t->state);
  Step(60);
  ExpectNear(Pos(t), {5, 10, 15});  // one out transition of two seconds, half way
}

TEST_F(TweenPositionTest, TimeScaleZeroHoldsOnlyScaledTransitionsDelayIncluded) {
  TweenPosition* real = Make("real");
  TweenPosition* game = Make("game");
  game->ignoreTimeScale = false;
  for (TweenPosition* t : {real, game}) t->delayIn = 0.5f;
  Step(1);
  Time::SetTimeScale(0);
  real->SetState(true);
  game->SetState(true);
  // One real second is 0.5 s of delay plus half of the one-second stroke for the unscaled tween,
  // and no time at all for the scaled one.
  Step(60);
  ExpectNear(Pos(real), {5, 10, 15});
  ExpectNear(Pos(game), {0, 0, 0});
  Time::SetTimeScale(1);
  Step(30);
  ExpectNear(Pos(game), {0, 0, 0});  // its delay only runs now
  Step(30);
  ExpectNear(Pos(game), {5, 10, 15});
}

TEST_F(TweenPositionTest, ExternalTimeReplacesTimeIn) {
  TweenPosition* t = Make();
  t->timeIn = 100;
  int calls = 0;
  t->externalTimeIn = ExternalTimeDelegate([&calls] {
    ++calls;
    return 0.5f;
  });
  Step(1);
  t->SetState(true);
  // A quarter of a second is half of the supplied 0.5 s; with timeIn at 100 the object would
  // hardly have moved.
  Step(15);
  ExpectNear(Pos(t), {5, 10, 15});
  // The source is asked once for the transition, not on each frame.
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenPositionTest, ContentBindsTheDurationToAnotherTweensTimeAndItsChangesCount) {
  // "a" lasts as long as "b" says; a button's event lengthens b at run time.
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "a", "name": "a", "components": [
      {"type": "TweenPosition", "valueIn": [10, 0, 0], "timeIn": 100, "easeIn": "Linear",
       "externalTimeIn": {"target": {"ref": "b", "component": "TweenPosition"}, "method": "TimeIn"}}]},
    {"id": "b", "name": "b", "components": [{"type": "TweenPosition", "timeIn": 0.5}]},
    {"id": "slow", "name": "slow", "components": [{"type": "TweenPosition",
       "onInComplete": [{"target": {"ref": "b"}, "component": "TweenPosition",
                         "method": "SetTimeIn", "args": [2]}]}]}
  ]})"),
            "");
  auto* a = Find("a")->GetComponent<TweenPosition>();
  ASSERT_TRUE(a->externalTimeIn);
  Step(1);
  a->In();
  Step(15);
  EXPECT_NEAR(Pos(a).x, 5, 1e-3f);  // half of 0.5 s
  // Raises the event directly, without playing a stroke, so its bound call sets the timeIn of b to
  // 2.
  Find("slow")->GetComponent<TweenPosition>()->OnInComplete();
  // The state is already in, so In would do nothing; ForceIn starts a new stroke, which asks for
  // the duration again.
  a->ForceIn();
  Step(30);
  EXPECT_NEAR(Pos(a).x, 2.5f, 1e-3f);  // a quarter of 2 s

  // A copy's binding follows the copied source.
  GameObject* copy = Instantiate(*Find("a"));
  // The result is 2, the current time of b, so the copy is bound to the same source and not to a
  // stored 0.5.
  EXPECT_FLOAT_EQ(copy->GetComponent<TweenPosition>()->externalTimeIn(), 2);
  Destroy(*Find("b"));
  // Destruction is carried out by the frame, so the binding is tested only after it.
  Step(1);
  EXPECT_FALSE(a->externalTimeIn);  // the source is gone: timeIn again
}

TEST_F(TweenPositionTest, ABindingToAnUnknownSourceNamesTheOnesTheTypeHas) {
  std::string errors = LoadSceneText(R"({"objects": [
    {"id": "a", "name": "a", "components": [{"type": "TweenPosition",
       "externalTimeOut": {"target": {"ref": "a", "component": "TweenPosition"}, "method": "Speed"}}]}
  ]})");
  // Searches for part of the text, so whatever surrounds the message, such as a file name, does
  // not matter.
  EXPECT_NE(errors.find("externalTimeOut.method: \"TweenPosition\" has no duration source "
                        "\"Speed\" (it has TimeIn, TimeOut)"),
            std::string::npos)
      << errors;
}

TEST_F(TweenPositionTest, InactiveObjectsMoveAndActiveWhenInShowsThem) {
  TweenPosition* hidden = Make("hidden");
  TweenPosition* shown = Make("shown");
  shown->activeWhenIn = true;
  Step(1);
  hidden->gameObject().SetActive(false);
  shown->gameObject().SetActive(false);
  hidden->SetState(true);
  shown->SetState(true);
  // Checked before another frame runs: activeWhenIn acts inside SetState itself.
  EXPECT_FALSE(hidden->gameObject().activeSelf());
  EXPECT_TRUE(shown->gameObject().activeSelf());
  // The hidden object still reaches half way, so its stroke does not depend on the object being
  // active.
  Step(30);
  ExpectNear(Pos(hidden), {5, 10, 15});
}

TEST_F(TweenPositionTest, DestroyedMidTransitionEndsQuietly) {
  TweenPosition* t = Make();
  Record(t);
  Step(1);
  t->SetState(true);
  Step(10);
  Destroy(t->gameObject());
  // Runs well past the 60-frame stroke, so a surviving transition would have completed and
  // recorded an event. The tween pointer must not be used from here on.
  Step(100);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TweenRunner::Current().activeCount(), 0u);
}

TEST_F(TweenPositionTest, ContentConfiguresFieldsAndBindsOperations) {
  std::string errors = LoadSceneText(R"({"objects": [
    {"id": "a", "name": "a", "components": [
      {"type": "TweenPosition", "valueIn": [1, 2, 3], "timeIn": 0.5, "easeIn": "Linear",
       "startState": false,
       "onInComplete": [{"target": {"ref": "b"}, "component": "TweenPosition", "method": "In"}]}]},
    {"id": "b", "name": "b", "components": [
      {"type": "TweenPosition", "valueIn": [0, 5, 0], "timeIn": 0}]}
  ]})");
  ASSERT_EQ(errors, "");
  auto* a = Find("a")->GetComponent<TweenPosition>();
  auto* b = Find("b")->GetComponent<TweenPosition>();
  EXPECT_EQ(a->easeIn, EaseKind::Linear);
  Step(1);
  a->In();
  Step(30);
  ExpectNear(Pos(a), {1, 2, 3});
  // The completion of a calls In on b within the same frame, and the state of b changes at once.
  EXPECT_TRUE(b->state);
  // One more frame is allowed for the zero-length stroke of b to land on its valueIn.
  Step(1);
  ExpectNear(Pos(b), {0, 5, 0});
}

}  // namespace
}  // namespace boxer
