#include "platform/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/ref.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/easing.h"
#include "platform/tween/transform_tweens.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

class TweenRunnerTest : public WorldTest {
 protected:
  TweenRunner& runner() { return TweenRunner::Current(); }
  /// A float tween of value bound to object (or unbound).
  Tween FloatTo(float& value, float end, float duration, ObjectId target = {}) {
    float* p = &value;
    return runner().To<float>(
        target, [p] { return *p; }, [p](float v) { *p = v; }, end, duration);
  }
};

TEST_F(TweenRunnerTest, RunsTheDefaultCurveAndCompletesOnceWithTheExactEnd) {
  float value = 0;
  int completions = 0;
  FloatTo(value, 1, 1).OnComplete([&completions] { ++completions; });
  Step(30);
  EXPECT_NEAR(value, Ease(EaseKind::OutQuad, 0.5f), 1e-4f);
  Step(29);
  EXPECT_LT(value, 1);
  EXPECT_EQ(completions, 0);
  Step(1);  // the 60th step of 1/60 s ends a one-second tween
  EXPECT_EQ(value, 1);
  EXPECT_EQ(completions, 1);
  Step(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(runner().activeCount(), 0u);
}

TEST_F(TweenRunnerTest, ReadsTheStartValueWhenTheDelayEnds) {
  float value = 0;
  Tween t = FloatTo(value, 10, 1).SetEase(EaseKind::Linear).SetDelay(0.5f);
  Step(15);
  value = 4;  // moved by someone else while the tween waits
  Step(15);   // delay over: starts from 4
  EXPECT_NEAR(value, 4, 1e-3f);
  Step(30);
  EXPECT_NEAR(value, 4 + 6 * 0.5f, 1e-3f);
  EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenRunnerTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesWaitDelayIncluded) {
  float scaled = 0, unscaled = 0;
  FloatTo(scaled, 1, 0.5f).SetDelay(0.25f).SetEase(EaseKind::Linear);
  FloatTo(unscaled, 1, 0.5f).SetDelay(0.25f).SetEase(EaseKind::Linear).SetUnscaled();
  Time::SetTimeScale(0);
  Step(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
  Time::SetTimeScale(1);
  Step(15);
  EXPECT_NEAR(scaled, 0, 1e-4f);  // only now has its delay passed
  Step(15);
  EXPECT_NEAR(scaled, 0.5f, 1e-3f);
}

TEST_F(TweenRunnerTest, KillStopsWithoutCompletingAndStaleHandlesReachNothing) {
  float a = 0, b = 0;
  int completions = 0;
  Tween t = FloatTo(a, 1, 1).OnComplete([&completions] { ++completions; });
  Step(10);
  float stopped = a;
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Step(100);
  EXPECT_EQ(a, stopped);
  EXPECT_EQ(completions, 0);

  // The freed slot is reused; the old handle must not reach the new tween.
  Tween u = FloatTo(b, 1, 1);
  EXPECT_EQ(u.handle().slot, t.handle().slot);
  t.Kill();
  t.Complete();
  EXPECT_TRUE(u.IsActive());
  Step(60);
  EXPECT_EQ(b, 1);
  u.Kill();  // finished: nothing happens
  EXPECT_EQ(b, 1);
}

TEST_F(TweenRunnerTest, CompleteJumpsToTheEndAndCallsTheActionOnce) {
  float value = 0;
  int completions = 0;
  Tween t = FloatTo(value, 5, 1).OnComplete([&completions] { ++completions; });
  Step(3);
  t.Complete();
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completions, 1);
  t.Complete();
  Step(3);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenRunnerTest, ZeroAndNegativeDurationsCompleteOnTheNextUpdate) {
  for (float duration : {0.0f, -1.0f}) {
    float value = 0;
    int completions = 0;
    FloatTo(value, 3, duration).OnComplete([&completions] { ++completions; });
    EXPECT_EQ(value, 0) << "nothing happens inside the start call";
    Step(1);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenRunnerTest, DestroyedTargetEndsTheTweenWithoutTouchingIt) {
  GameObject* go = GameObject::Create("target");
  float value = 0;
  int setterCalls = 0, completions = 0;
  float* p = &value;
  runner()
      .To<float>(
          go->id(), [p] { return *p; },
          [p, &setterCalls](float v) {
            *p = v;
            ++setterCalls;
          },
          1.0f, 1.0f)
      .OnComplete([&completions] { ++completions; });
  Step(10);
  EXPECT_EQ(setterCalls, 10);
  Destroy(*go);
  Step(1);  // destroyed at the end of this frame, after the tween step
  Step(60);
  EXPECT_EQ(setterCalls, 11);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(runner().activeCount(), 0u);
}

TEST_F(TweenRunnerTest, CompletionMayStartAndKillTweens) {
  float a = 0, b = 0, c = 0;
  Tween other = FloatTo(c, 1, 10);
  Tween second;
  FloatTo(a, 1, 0).OnComplete([&] {
    other.Kill();
    second = FloatTo(b, 1, 0.5f).SetEase(EaseKind::Linear);
  });
  Step(1);
  EXPECT_EQ(a, 1);
  EXPECT_FALSE(other.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(b, 0) << "a tween started during an update moves from the next one";
  Step(15);
  EXPECT_NEAR(b, 0.5f, 1e-3f);
  float stopped = c;
  Step(60);
  EXPECT_EQ(c, stopped);
  EXPECT_EQ(b, 1);
}

// Float tweens are stepped in blocks, values first and setters after, with
// neighbours of one setter type in one run: a setter that kills a later tween
// or destroys a later tween's target in the same update must still stop it, a
// tween whose target it destroys after that tween's step stops at the next
// update, and every other tween across block boundaries and setter types keeps
// its curve.
TEST_F(TweenRunnerTest, SettersThatKillOrDestroyLaterTweensStopThemWithinTheUpdate) {
  constexpr int kCount = 700;  // several blocks
  const EaseKind eases[] = {EaseKind::OutQuad, EaseKind::Linear, EaseKind::InOutSine,
                            EaseKind::OutBack};
  std::vector<float> values(kCount, 0);
  std::vector<Tween> tweens(kCount);
  int victimSetterCalls = 0, earlierSetterCalls = 0;
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* doomedEarlier = GameObject::Create("doomed earlier");
  Ref<GameObject> doomedRef(doomed), doomedEarlierRef(doomedEarlier);
  Ref<GameObject> bothDoomed[2] = {doomedRef, doomedEarlierRef};
  constexpr int kEarlier = 50, kKiller = 100, kKilled = 400, kDestroyer = 500, kDestroyed = 650;
  for (int i = 0; i < kCount; ++i) {
    float* p = &values[i];
    auto get = [p] { return *p; };
    ObjectId target = i == kDestroyed ? doomed->id()
                      : i == kEarlier ? doomedEarlier->id()
                                      : ObjectId{};
    if (i == kKiller) {
      tweens[i] = runner().To<float>(
          target, get,
          [p, &tweens](float v) {
            *p = v;
            if (v > 0.5f) tweens[kKilled].Kill();
          },
          1.0f, 1.0f);
    } else if (i == kDestroyer) {
      tweens[i] = runner().To<float>(
          target, get,
          [p, &bothDoomed](float v) {
            *p = v;
            if (v > 0.5f)
              for (Ref<GameObject>& doomedOne : bothDoomed)
                if (GameObject* g = doomedOne.Get()) DestroyImmediate(*g);
          },
          1.0f, 1.0f);
    } else if (i == kKilled || i == kDestroyed) {
      tweens[i] = runner().To<float>(
          target, get,
          [p, &victimSetterCalls](float v) {
            *p = v;
            ++victimSetterCalls;
          },
          1.0f, 1.0f);
    } else if (i == kEarlier) {
      tweens[i] = runner().To<float>(
          target, get,
          [p, &earlierSetterCalls](float v) {
            *p = v;
            ++earlierSetterCalls;
          },
          1.0f, 1.0f);
    } else if (i % 3 == 0) {  // a second setter type among the first
      tweens[i] = runner().To<float>(
          target, get, [p](float v) { *p = v * 1.0f; }, 1.0f, 1.0f);
    } else {
      tweens[i] = FloatTo(values[i], 1, 1);
    }
    tweens[i].SetEase(eases[i % 4]);
  }
  // The killer and the destroyer both pass 0.5 on the same update.
  int frame = 0, killedAt = -1;
  for (; frame < 59; ++frame) {
    Step(1);
    if (killedAt < 0 && !tweens[kKilled].IsActive()) killedAt = frame;
  }
  ASSERT_GE(killedAt, 0);
  EXPECT_FALSE(tweens[kDestroyed].IsActive());
  EXPECT_FALSE(doomedRef.Get());
  // Each victim ran up to the update it was stopped in, and not in it; the
  // earlier one ran in that update too, before its target went.
  EXPECT_EQ(victimSetterCalls, 2 * killedAt);
  EXPECT_EQ(earlierSetterCalls, killedAt + 1);
  EXPECT_FALSE(tweens[kEarlier].IsActive());
  const float t = 59.0f / 60.0f;
  for (int i = 0; i < kCount; ++i) {
    if (i == kKilled || i == kDestroyed || i == kEarlier) continue;
    EXPECT_NEAR(values[i], Ease(eases[i % 4], t), 1e-5f) << "tween " << i;
  }
}

// Ended and killed tweens leave the rows in the update's own pass, behind the
// block it stepped: spread over several blocks, killed before an update, by a
// setter (an earlier, already kept row and a later one) and by ending with a
// completion that starts more, the others must still be applied in the order
// they were started and every handle must still reach its own tween.
TEST_F(TweenRunnerTest, DroppingTweensKeepsOrderAndHandlesAcrossBlocks) {
  constexpr int kCount = 2500;  // past two blocks
  constexpr int kKiller = 2101, kEarlyVictim = 32, kLateVictim = 2302;
  // Tweens started by completions write past the first kCount values, so in
  // start order every setter writes a higher address than the last.
  std::vector<float> values(2 * kCount, 0);
  std::vector<float*> order;
  order.reserve(4 * kCount);
  std::vector<Tween> tweens(kCount), spawned(kCount);
  auto logged = [&](int i, float duration) {
    float* p = &values[i];
    std::vector<float*>* log = &order;
    return runner().To<float>(
        {}, [p] { return *p; },
        [p, log](float v) {
          *p = v;
          log->push_back(p);
        },
        1.0f, duration);
  };
  for (int i = 0; i < kCount; ++i) {
    if (i == kKiller) {
      float* p = &values[i];
      tweens[i] = runner().To<float>(
          {}, [p] { return *p; },
          [p, &tweens](float v) {
            *p = v;
            if (v > 0.5f) {
              tweens[kEarlyVictim].Kill();
              tweens[kLateVictim].Kill();
            }
          },
          1.0f, 1.0f);
    } else if (i % 5 == 0) {
      tweens[i] = logged(i, 0.1f).OnComplete([&, i] { spawned[i] = logged(kCount + i, 0.5f); });
    } else {
      tweens[i] = logged(i, 1.0f);
    }
  }
  for (int i = 3; i < kCount; i += 7) tweens[i].Kill();
  auto expectStartOrder = [&](int frame) {
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::less_equal<float*>()))
        << "frame " << frame;
    order.clear();
  };
  std::vector<float> before;
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 30)  // handles of tweens whose rows moved stop their own tween
      for (int i = 1; i < kCount; i += 11)
        if (i % 5 != 0) tweens[i].Kill();
    before = values;
    Step(1);
    expectStartOrder(frame);
  }
  EXPECT_FALSE(tweens[kEarlyVictim].IsActive());
  EXPECT_FALSE(tweens[kLateVictim].IsActive());
  for (int i = 0; i < kCount; ++i) {
    const bool killed =
        i % 7 == 3 || i == kEarlyVictim || i == kLateVictim || (i % 11 == 1 && i % 5 != 0);
    if (killed) {
      EXPECT_EQ(values[i], before[i]) << "tween " << i << " was killed";
      EXPECT_FALSE(tweens[i].IsActive()) << "tween " << i;
    } else if (i % 5 == 0) {
      EXPECT_EQ(values[i], 1) << "tween " << i;
      EXPECT_GT(values[kCount + i], 0) << "started by tween " << i;
    } else {
      EXPECT_GT(values[i], before[i]) << "tween " << i << " still moves";
      EXPECT_TRUE(tweens[i].IsActive()) << "tween " << i;
    }
  }
}

TEST_F(TweenRunnerTest, VectorAndColourTweensMoveEveryComponent) {
  Color color(0, 0, 0, 0);
  Color* p = &color;
  runner()
      .To<Color>(
          {}, [p] { return *p; }, [p](Color v) { *p = v; }, Color(1, 0.5f, 0.25f, 1), 1.0f)
      .SetEase(EaseKind::Linear);
  Step(30);
  EXPECT_NEAR(color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(color.g, 0.25f, 1e-3f);
  EXPECT_NEAR(color.b, 0.125f, 1e-3f);
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
}

TEST_F(TweenRunnerTest, TransformStartersDriveTheirProperty) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* go = GameObject::Create("mover");
  go->transform().SetParent(&parent->transform(), false);
  MoveLocal(go->transform(), {0, 2, 0}, 0.5f);
  ScaleLocal(go->transform(), {2, 2, 2}, 0.5f);
  RotateLocalEuler(go->transform(), {0, 90, 0}, 0.5f);
  Step(30);
  EXPECT_NEAR(go->transform().localPosition().y, 2, 1e-4f);
  EXPECT_NEAR(go->transform().localScale().x, 2, 1e-4f);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 90, 1e-2f);

  MoveWorld(go->transform(), {0, 0, 0}, 0.5f);
  Step(30);
  EXPECT_NEAR(go->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(go->transform().localPosition().x, -10, 1e-4f);
}

TEST_F(TweenRunnerTest, RotationShakeStaysWithinStrengthAndRestoresTheStart) {
  GameObject* go = GameObject::Create("shaken");
  go->transform().SetLocalEulerAngles({0, 30, 0});
  Quaternion start = go->transform().localRotation();
  Tween t = ShakeRotation(go->transform(), 1, {20, 20, 20}, 10, 90, true);
  float largest = 0;
  for (int i = 0; i < 59; ++i) {
    Step(1);
    largest = std::max(largest, Quaternion::Angle(start, go->transform().localRotation()));
  }
  EXPECT_GT(largest, 2.0f);
  EXPECT_LT(largest, 20 * 1.8f);  // at most the strength on all three axes at once
  Step(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_LT(Quaternion::Angle(start, go->transform().localRotation()), 1e-2f);

  // Completing it early also puts the rotation back.
  Tween u = ShakeRotation(go->transform(), 1, {20, 20, 20});
  Step(7);
  EXPECT_GT(Quaternion::Angle(start, go->transform().localRotation()), 0.1f);
  u.Complete();
  EXPECT_LT(Quaternion::Angle(start, go->transform().localRotation()), 1e-2f);
}

}  // namespace
}  // namespace boxer
