/*
 * Checks the timed effect component frame by frame: delayed destruction, delayed start, rotation,
 * and the scale and alpha curves. The tests build the object inactive, fill in its fields, add
 * whatever it is to drive, and only then wake it, because some values are read just once, on the
 * first frame. Frames last 1/60 s, so durations turn into frame counts, such as 120 for 2 s.
 * Linear curves keep the expected value at a given frame down to simple arithmetic.
 */
#include "fx/fx_utils.h"

#include <gtest/gtest.h>

#include "fx_test_world.h"
#include "platform/core/time.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/image.h"

namespace boxer {
namespace {

class FXUtilsTest : public test::FxWorld {
 protected:
  // An effect object, not yet woken, so a test sets its fields before its first frame.
  FXUtils* Make(GameObject** out = nullptr) {
    GameObject* g = GameObject::Create("fx");
    g->SetActive(false);
    if (out) *out = g;
    return g->AddComponent<FXUtils>();
  }
  static void Wake(FXUtils* fx) { fx->gameObject().SetActive(true); }
  float Scale(FXUtils* fx) { return fx->transform().localScale().x; }
};

TEST_F(FXUtilsTest, AutoDestroyStopsPlaybackThenRemovesTheObjectAfterTheDelay) {
  FXUtils* fx = Make();
  GameObject* shown = GameObject::Create("shown");
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  fx->controlledObjects = {Ref<GameObject>(shown)};
  fx->particleSystems = {Ref<ParticleSystem>(ps)};
  fx->enableAutoDestroy = true;
  fx->autoDestroyTime = 2;
  fx->autoDestroyDelay = 0.5f;
  Wake(fx);
  // A handle rather than a pointer: it reads false once the object is destroyed, when fx itself
  // may no longer be touched.
  Ref<GameObject> object(fx->gameObject());

  int frames = 0;
  // The cap of 200 ends the loop if playback never stops, and the frame check below then fails.
  while (fx->isPlaying && frames < 200) {
    Step(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 1);  // the first frame at which 2 s have been counted
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_FALSE(ps->emissionEnabled);
  EXPECT_FALSE(fx->enableAutoDestroy);  // fires once

  // The 0.5 s delay is 30 frames. The object must still exist after 29 and be gone after 31, which
  // leaves a frame either way for rounding.
  Step(29);
  ASSERT_TRUE(object);
  Step(2);
  EXPECT_FALSE(object);
}

TEST_F(FXUtilsTest, AutoDestroyWithNoTimeNeverFires) {
  FXUtils* fx = Make();
  fx->enableAutoDestroy = true;
  // Zero means no timer at all, not one that fires at once; the 300 frames below are 5 s of
  // waiting.
  fx->autoDestroyTime = 0;
  Wake(fx);
  Ref<GameObject> object(fx->gameObject());
  Step(300);
  EXPECT_TRUE(object);
  EXPECT_TRUE(fx->isPlaying);
}

TEST_F(FXUtilsTest, AutoEnableSwitchesPlaybackOnAndTimersFreezeAtTimeScaleZero) {
  FXUtils* fx = Make();
  GameObject* shown = GameObject::Create("shown");
  shown->SetActive(false);
  auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
  ps->emissionEnabled = false;
  fx->controlledObjects = {Ref<GameObject>(shown)};
  fx->particleSystems = {Ref<ParticleSystem>(ps)};
  // Written before waking, so the shown object and the emission are put in their off state by hand
  // to match.
  fx->isPlaying = false;
  fx->enableAutoEnable = true;
  fx->autoEnableTime = 1;
  Wake(fx);

  Step(30);
  Time::SetTimeScale(0);
  // Only the first 30 frames count towards the 60 needed. If frozen frames counted too, 130 would
  // have passed and playback would already be on.
  Step(100);
  EXPECT_FALSE(fx->isPlaying);
  Time::SetTimeScale(1);
  // 30 + 31 = 61 counted frames, just past 1 s.
  Step(31);
  EXPECT_TRUE(fx->isPlaying);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(ps->emissionEnabled);
  EXPECT_FALSE(fx->enableAutoEnable);
}

TEST_F(FXUtilsTest, PlaybackSwitchActsOnlyOnAChange) {
  FXUtils* fx = Make();
  GameObject* shown = GameObject::Create("shown");
  fx->controlledObjects = {Ref<GameObject>(shown), Ref<GameObject>()};  // an empty entry is skipped
  Wake(fx);
  shown->SetActive(false);
  fx->SetIsPlaying(true);  // already true: the object deactivated by other means stays so
  EXPECT_FALSE(shown->activeSelf());
  // Going off and on again is a real change, so this time the object is activated.
  fx->SetIsPlaying(false);
  fx->SetIsPlaying(true);
  EXPECT_TRUE(shown->activeSelf());
}

TEST_F(FXUtilsTest, PlayOncePlaysEachSystemWithItsChildren) {
  FXUtils* fx = Make();
  GameObject* root = GameObject::Create("root");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&root->transform());
  auto* a = root->AddComponent<ParticleSystem>();
  auto* b = child->AddComponent<ParticleSystem>();
  // Both are stopped first, so that playing afterwards has to come from a new start.
  a->Stop();
  b->Stop();
  // Only the root's system is listed; the child's has to be reached through the hierarchy.
  fx->particleSystems = {Ref<ParticleSystem>(a)};
  Wake(fx);
  fx->PlayOnce();
  EXPECT_TRUE(a->isPlaying());
  EXPECT_TRUE(b->isPlaying());
}

TEST_F(FXUtilsTest, RotationFollowsScaledTime) {
  FXUtils* fx = Make();
  fx->enableRotation = true;
  fx->rotationSpeed = {0, 90, 0};
  Wake(fx);
  Step(60);
  EXPECT_NEAR(fx->transform().localEulerAngles().y, 90, 0.05f);
}

TEST_F(FXUtilsTest, ScaleCurveSinglePassEndsAtPositionOne) {
  FXUtils* fx = Make();
  fx->enableScaleCurve = true;
  fx->scaleCurve = AnimationCurve::Linear(0, 1, 1, 3);
  fx->scaleCurveDuration = 2;
  fx->scaleCurveLoop = false;
  Wake(fx);
  Step(60);
  // After 1 s of 2 the position is 0.5, and the line from 1 to 3 gives 1 + 0.5 * 2 = 2.
  EXPECT_NEAR(Scale(fx), 2, 1e-3f);
  // 121 frames in total run past the 2 s pass, so the scale must rest exactly on the curve's end
  // value and the curve must switch itself off.
  Step(61);
  EXPECT_FLOAT_EQ(Scale(fx), 3);
  EXPECT_FALSE(fx->enableScaleCurve);
  // 5 lies outside the curve's range of 1 to 3, so a further write by the curve would show.
  fx->transform().SetLocalScale({5, 5, 5});
  Step(10);
  EXPECT_FLOAT_EQ(Scale(fx), 5);  // no longer driven
}

TEST_F(FXUtilsTest, ScaleCurveLoopShowsPositionZeroOnTheWrapFrame) {
  FXUtils* fx = Make();
  fx->enableScaleCurve = true;
  fx->scaleCurve = AnimationCurve::Linear(0, 1, 1, 3);
  fx->scaleCurveDuration = 0.5f;
  Wake(fx);
  // Starts below the curve's lowest value, 1, so the first frame is not taken for a wrap.
  float last = 0;
  int wraps = 0;
  for (int f = 0; f < 90; ++f) {
    Step(1);
    // The curve only rises within a pass, so a smaller scale marks a wrap. A pass is 30 frames,
    // which gives three wraps in 90.
    if (Scale(fx) < last) {
      ++wraps;
      EXPECT_FLOAT_EQ(Scale(fx), 1);
    }
    last = Scale(fx);
  }
  EXPECT_EQ(wraps, 3);
  EXPECT_TRUE(fx->enableScaleCurve);
}

TEST_F(FXUtilsTest, ScaleCurveRandomStartBeginsAtTheDrawnValue) {
  engine().random().Seed(42);
  RandomSource replay(42);
  // A second source with the same seed predicts the component's draw. This works only while
  // nothing else draws from the engine's source between seeding and the first frame.
  const float r = replay.Value();
  FXUtils* fx = Make();
  fx->enableScaleCurve = true;
  // The curve returns its own position, so the scale read back is the position itself.
  fx->scaleCurve = AnimationCurve::Linear(0, 0, 1, 1);
  fx->scaleCurveDuration = 2;
  fx->scaleCurveRandomStartPos = true;
  Wake(fx);
  // First frame: Start shows the curve at r, then the frame step moves it to (r + dt) / 2.
  Step(1);
  EXPECT_NEAR(Scale(fx), (r + kDt) / 2, 1e-5f);
  Step(1);
  EXPECT_NEAR(Scale(fx), (r + 2 * kDt) / 2, 1e-5f);
}

// Adds a fading effect that is still asleep when returned, so a test can attach the sprite, image
// or light it drives before the targets are captured on the first frame.
class FXUtilsAlphaTest : public FXUtilsTest {
 protected:
  // A falling line 1 -> 0 over one pass of 1 s.
  FXUtils* Fade(GameObject** g, bool multiplier) {
    FXUtils* fx = Make(g);
    fx->enableAlphaCurve = true;
    fx->alphaCurve = AnimationCurve::Linear(0, 1, 1, 0);
    fx->alphaCurveDuration = 1;
    fx->alphaCurveLoop = false;
    fx->alphaCurveMutiplier = multiplier;
    return fx;
  }
};

TEST_F(FXUtilsAlphaTest, SpriteAndImageAlphaWithAndWithoutTheMultiplier) {
  struct Case {
    bool image;
    bool multiplier;
    float startAlpha;
  };
  for (Case c : {Case{false, true, 0.5f}, Case{false, false, 0.5f}, Case{true, true, 0.8f},
                 Case{true, false, 0.8f}}) {
    SCOPED_TRACE(::testing::Message() << "image " << c.image << " multiplier " << c.multiplier);
    GameObject* g;
    FXUtils* fx = Fade(&g, c.multiplier);
    SpriteRenderer* sprite = nullptr;
    Image* image = nullptr;
    if (c.image) {
      image = g->AddComponent<Image>();
      image->SetColor({0.2f, 0.3f, 0.4f, c.startAlpha});
    } else {
      sprite = g->AddComponent<SpriteRenderer>();
      sprite->color = {0.2f, 0.3f, 0.4f, c.startAlpha};
    }
    auto color = [&] { return image ? image->color() : sprite->color; };
    // The cast to void gives both branches of the conditional the same type, since an assignment
    // would otherwise yield a colour.
    auto setColor = [&](Color v) { image ? image->SetColor(v) : void(sprite->color = v); };
    // With the multiplier the curve scales the starting alpha: half-way through, 0.5 * 0.5 = 0.25
    // for the sprite. Without it the curve value is used as it is, 0.5.
    const float m = c.multiplier ? c.startAlpha : 1;
    Wake(fx);
    Step(30);
    EXPECT_NEAR(color().a, 0.5f * m, 1e-3f);
    // Red, green and blue belong to whoever else sets them.
    setColor({1, 0, 0, 0.9f});
    // One more frame replaces the 0.9 alpha with the curve's value at frame 31 but must leave the
    // new red alone.
    Step(1);
    EXPECT_EQ(color().r, 1);
    EXPECT_NEAR(color().a, (1 - 31 * kDt) * m, 1e-3f);
    // 71 frames in total, past the 60 of the single pass.
    Step(40);
    EXPECT_FLOAT_EQ(color().a, 0);
    EXPECT_FALSE(fx->enableAlphaCurve);
  }
}

TEST_F(FXUtilsAlphaTest, LightIntensityAndTheSharedOrigin) {
  GameObject* g;
  FXUtils* fx = Fade(&g, false);
  auto* light = g->AddComponent<Light>();
  light->intensity = 3;
  Wake(fx);
  Step(15);
  EXPECT_NEAR(light->intensity, 0.75f, 1e-3f);  // the curve value itself

  // Sprite and light together, multiplier on: the light's intensity, captured
  // last, is the origin for the sprite too.
  GameObject* both;
  FXUtils* shared = Fade(&both, true);
  auto* sprite = both->AddComponent<SpriteRenderer>();
  sprite->color.a = 0.5f;
  auto* lamp = both->AddComponent<Light>();
  lamp->intensity = 2;
  Wake(shared);
  Step(30);
  EXPECT_NEAR(lamp->intensity, 1, 1e-3f);
  // Half-way the shared origin gives 0.5 * 2 = 1. The sprite's own starting alpha would have given
  // 0.25.
  EXPECT_NEAR(sprite->color.a, 1, 1e-3f);
}

TEST_F(FXUtilsAlphaTest, TargetsAreCapturedOnlyWhenTheCurveIsOnAtTheFirstFrame) {
  GameObject* g;
  FXUtils* fx = Fade(&g, true);
  fx->enableAlphaCurve = false;
  auto* sprite = g->AddComponent<SpriteRenderer>();
  sprite->color.a = 0.5f;
  Wake(fx);
  Step(1);
  fx->enableAlphaCurve = true;
  Step(10);
  // A captured sprite would have faded to about 0.42 by now.
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);
}

TEST_F(FXUtilsTest, LoadsFromContentWithCallableOperations) {
  ASSERT_EQ(LoadSceneText(R"({"objects": [
    {"id": "fx", "name": "fx", "components": [{"type": "FXUtils", "enableScaleCurve": true,
      "scaleCurveDuration": 1, "scaleCurveLoop": false,
      "scaleCurve": {"keys": [{"time": 0, "value": 2}, {"time": 1, "value": 2}]},
      "controlledObjects": [{"ref": "shown"}]}]},
    {"id": "shown", "name": "shown"}]})"),
            "")
      << "content";
  auto* fx = Find("fx")->GetComponent<FXUtils>();
  Step(1);
  // Both keys hold 2, so the result does not depend on the position reached in the first frame.
  EXPECT_FLOAT_EQ(Scale(fx), 2);
  const TypeInfo* info = types().Find<FXUtils>();
  for (const char* name : {"PlayOnce", "Destroy"}) EXPECT_NE(info->FindMethod(name), nullptr);
  EXPECT_NE(info->FindField("IsPlaying"), nullptr);
}

}  // namespace
}  // namespace boxer
