// Each kind against the contract told on TweenPosition: one table row per kind
// says where it departs, and one probe runs the same scenes on every kind.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/time.h"
#include "platform/render/outline.h"
#include "platform/render/render_types.h"
#include "platform/tween/tween_runner.h"
#include "testing/world_fixture.h"
#include "tween/tween_alpha.h"
#include "tween/tween_audio_pitch.h"
#include "tween/tween_audio_volume.h"
#include "tween/tween_color.h"
#include "tween/tween_mpb.h"
#include "tween/tween_outline_width.h"
#include "tween/tween_position.h"
#include "tween/tween_ppv_weight.h"
#include "tween/tween_rotation.h"
#include "tween/tween_scale.h"
#include "tween/tween_types.h"

namespace boxer {
namespace {

struct Settings {
  float delay = 0;
  bool trigger = false;  // triggerOutWhenInComplete, where the kind has it
};

// The same handle on every kind: half-second strokes, start state out, every
// activation, destroy and deactivate flag the kind has switched on.
struct Probe {
  std::function<void(bool)> setState;
  std::function<bool&()> state;
  std::function<void(const Settings&)> configure;
  ContentEvent* onIn = nullptr;
  ContentEvent* onOut = nullptr;
};

template <class T>
Probe MakeProbe(GameObject& go) {
  T* t = go.AddComponent<T>();
  t->timeIn = t->timeOut = 0.5f;
  t->startState = false;
  if constexpr (requires { t->activeWhenIn; }) t->activeWhenIn = true;
  if constexpr (requires { t->destroyWhenOut; }) t->destroyWhenOut = true;
  if constexpr (requires { t->disactiveWhenOut; }) t->disactiveWhenOut = true;
  Probe p;
  p.setState = [t](bool v) { t->SetState(v); };
  p.state = [t]() -> bool& { return t->state; };
  p.configure = [t](const Settings& s) {
    t->delayIn = s.delay;
    if constexpr (requires { t->triggerOutWhenInComplete; })
      t->triggerOutWhenInComplete = s.trigger;
  };
  p.onIn = &t->onInComplete;
  p.onOut = &t->onOutComplete;
  return p;
}

Probe MakeOutlineProbe(GameObject& go) {
  go.AddComponent<Outline>();
  return MakeProbe<TweenOutlineWidth>(go);
}

struct Row {
  const char* kind;
  Probe (*make)(GameObject&);
  // State after a transition to in was begun before the first frame: true when
  // the start state (out) is skipped after a state write or was applied at creation.
  bool stateAfterFirstFrame;
  // Object active after SetState(true) / SetState(false) on a deactivated object.
  const char* activation;
  bool delayHonoured;
  bool runsAtTimeScaleZero;
  bool completionWritesState;
  // With triggerOutWhenInComplete: state seen by the in event ">" state after it.
  const char* inCompletion;
  // At the out event and after it: D = destroy requested, A / I = active / inactive.
  const char* outCompletion;
};

const Row kRows[] = {
    {"TweenAlpha", MakeProbe<TweenAlpha>, false, "A/I", true, true, true, "T>F", "DI/DI"},
    {"TweenAudioPitch", MakeProbe<TweenAudioPitch>, true, "A/A", true, true, true, "T>T", "-A/DI"},
    {"TweenAudioVolume", MakeProbe<TweenAudioVolume>, true, "A/A", true, true, true, "T>T",
     "-A/DI"},
    {"TweenColor", MakeProbe<TweenColor>, false, "A/A", true, true, true, "T>T", "DI/DI"},
    {"TweenMPB", MakeProbe<TweenMPB>, true, "A/A", true, true, true, "T>F", "-A/DI"},
    {"TweenOutlineWidth", MakeOutlineProbe, true, "I/I", false, false, true, "F>F", "-A/-I"},
    {"TweenPPVWeight", MakeProbe<TweenPPVWeight>, true, "A/A", false, true, true, "T>T", "-A/DI"},
    {"TweenPosition", MakeProbe<TweenPosition>, true, "A/A", true, true, true, "T>F", "-A/DI"},
    {"TweenRotation", MakeProbe<TweenRotation>, false, "I/I", true, true, false, "T>T", "-A/-A"},
    {"TweenScale", MakeProbe<TweenScale>, true, "A/I", true, true, false, "T>F", "-A/DI"},
};

class TweenKindsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterTweenTypes(r);
  }
  /// A new object with the row's kind; the one of the previous scene is removed
  /// first, so no listener of it outlives the variables it counts into.
  Probe Fresh(const Row& row, GameObject*& go) {
    if (GameObject* old = last_.Get()) DestroyImmediate(*old);
    go = GameObject::Create(row.kind);
    last_ = go;
    return row.make(*go);
  }
  static std::string Flags(const GameObject& go) {
    return std::string(go.isDestroyRequested() ? "D" : "-") + (go.activeSelf() ? "A" : "I");
  }
  Ref<GameObject> last_;
};

TEST_F(TweenKindsTest, EachKindDepartsWhereItsRowSays) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.kind);
    GameObject* go;

    {  // start state against a transition begun before the first frame
      Probe p = Fresh(row, go);
      p.setState(true);
      Step(1);
      EXPECT_EQ(p.state(), row.stateAfterFirstFrame);
    }
    {  // activation on each direction
      Probe p = Fresh(row, go);
      Outline* outline = go->GetComponent<Outline>();
      Step(1);
      go->SetActive(false);
      if (outline) outline->SetEnabled(false);
      p.setState(true);
      std::string seen = go->activeSelf() ? "A" : "I";
      if (outline) {
        EXPECT_TRUE(outline->enabled()) << "enableWhenIn switches the effect on";
      }
      go->SetActive(false);
      if (outline) outline->SetEnabled(false);
      p.setState(false);
      seen += go->activeSelf() ? "/A" : "/I";
      if (outline) {
        EXPECT_TRUE(outline->enabled());
      }
      EXPECT_EQ(seen, row.activation);
    }
    {  // delay: half a second of delay before a half-second stroke
      Probe p = Fresh(row, go);
      p.configure({0.5f, false});
      int ins = 0;
      p.onIn->AddListener([&ins] { ++ins; });
      Step(1);
      p.setState(true);
      Step(31);
      EXPECT_EQ(ins == 0, row.delayHonoured);
    }
    {  // time scale 0
      Probe p = Fresh(row, go);
      int ins = 0;
      p.onIn->AddListener([&ins] { ++ins; });
      Step(1);
      Time::SetTimeScale(0);
      p.setState(true);
      Step(40);
      Time::SetTimeScale(1);
      EXPECT_EQ(ins == 1, row.runsAtTimeScaleZero);
    }
    {  // does completion write the state?
      Probe p = Fresh(row, go);
      Step(1);
      p.setState(true);
      p.state() = false;
      Step(31);
      EXPECT_EQ(p.state(), row.completionWritesState);
    }
    {  // in completion with triggerOutWhenInComplete
      Probe p = Fresh(row, go);
      p.configure({0, true});
      std::string seen;
      p.onIn->AddListener([&] { seen = p.state() ? "T" : "F"; });
      Step(1);
      p.setState(true);
      Step(31);
      seen += p.state() ? ">T" : ">F";
      EXPECT_EQ(seen, row.inCompletion);
    }
    {  // out completion: event, destroy and deactivation order
      Probe p = Fresh(row, go);
      std::string seen;
      p.onOut->AddListener([&] { seen = Flags(*go); });
      Step(1);
      p.setState(true);
      Step(31);
      go->SetActive(true);
      p.setState(false);
      Step(29);
      TweenRunner::Current().Update(0.1f, 0.1f);  // completes between frames
      EXPECT_EQ(seen + "/" + Flags(*go), row.outCompletion);
      if (Outline* o = go->GetComponent<Outline>()) {
        EXPECT_FALSE(o->enabled()) << "disableWhenOut";
      }
      Step(1);
    }
  }
}

}  // namespace
}  // namespace boxer
