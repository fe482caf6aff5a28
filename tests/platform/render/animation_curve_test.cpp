#include "platform/render/animation_curve.h"

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/render/render_types.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

TEST(AnimationCurveTest, HermiteSegmentsAgainstHandValues) {
  // Flat tangents: the smoothstep 3s² − 2s³ scaled to the segment.
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 10);
  EXPECT_FLOAT_EQ(ease.Evaluate(1), 5);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 10 * (3 * 0.0625f - 2 * 0.015625f));
  // Matching slopes reproduce a straight line exactly.
  AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3);
  EXPECT_FLOAT_EQ(line.Evaluate(2.5f), 5);
  // Out slope 4 at the first key, in slope 0 at the second, over a span of 1:
  // h10(0.5) = 0.125, so the value is 0.5 + 0.125 × 4.
  AnimationCurve bent({{0, 0, 0, 4}, {1, 1, 0, 0}});
  EXPECT_FLOAT_EQ(bent.Evaluate(0.5f), 1.0f);
  // Three keys: the middle one is hit exactly and each side uses its own segment.
  AnimationCurve three({{2, 8, 0, 0}, {0, 0, 0, 0}, {1, 4, 0, 0}});  // out of order on purpose
  EXPECT_FLOAT_EQ(three.Evaluate(1), 4);
  EXPECT_FLOAT_EQ(three.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(three.Evaluate(1.5f), 6);
}

TEST(AnimationCurveTest, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
  AnimationCurve one({{0.5f, 7, 1, 1}});
  EXPECT_EQ(one.Evaluate(-3), 7);
  EXPECT_EQ(one.Evaluate(9), 7);
  // Two keys at the same time make a step.
  AnimationCurve step({{0, 1, 0, 0}, {1, 1, 0, 0}, {1, 5, 0, 0}, {2, 5, 0, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1.01f), 5);
}

TEST(AnimationCurveTest, WrapModesBeyondTheKeys) {
  struct Case {
    WrapMode mode;
    float t;
    float expected;
  };
  // A ramp from 0 at t=1 to 10 at t=3.
  const Case cases[] = {
      {WrapMode::Clamp, 0, 0},      {WrapMode::Clamp, 5, 10},   {WrapMode::Loop, 3.5f, 2.5f},
      {WrapMode::Loop, 0.5f, 7.5f}, {WrapMode::Loop, 7, 0},     {WrapMode::PingPong, 4, 5},
      {WrapMode::PingPong, 5, 0},   {WrapMode::PingPong, 0, 5}, {WrapMode::PingPong, 6, 5},
  };
  for (const Case& c : cases) {
    AnimationCurve ramp = AnimationCurve::Linear(1, 0, 3, 10);
    ramp.preWrapMode = ramp.postWrapMode = c.mode;
    EXPECT_NEAR(ramp.Evaluate(c.t), c.expected, 1e-4f)
        << "mode " << static_cast<int>(c.mode) << " at " << c.t;
  }
}

class AnimationCurveContentTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override { RegisterRenderTypes(r); }
};

TEST_F(AnimationCurveContentTest, CurvesAreRecordsInContent) {
  const TypeInfo* info = types().Find<AnimationCurve>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->kind, TypeKind::Record);
  // The particle system's size curve is an ordinary curve field.
  ASSERT_EQ(LoadSceneText(R"({"objects": [{"id": "a", "name": "a", "components": [
    {"type": "ParticleSystem", "playOnAwake": false, "sizeOverLifetime": {
      "keys": [{"time": 1, "value": 3}, {"time": 0, "value": 1, "outTangent": 2, "inTangent": 2}],
      "postWrapMode": "Loop"}}]}]})"),
            "");
  auto* ps = Find("a")->GetComponent<ParticleSystem>();
  const AnimationCurve& c = ps->sizeOverLifetime;
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 0);  // sorted on load
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  EXPECT_FLOAT_EQ(c.Evaluate(1.25f), c.Evaluate(0.25f));

  std::string err = LoadSceneText(R"({"objects": [{"id": "b", "name": "b", "components": [
    {"type": "ParticleSystem", "sizeOverLifetime": {"keys": [{"time": "soon"}]}}]}]})",
                                  "bad.json");
  EXPECT_NE(err.find("bad.json:"), std::string::npos) << err;
  EXPECT_NE(err.find("time"), std::string::npos) << err;
}

}  // namespace
}  // namespace boxer
