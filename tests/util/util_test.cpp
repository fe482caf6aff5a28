/*
 * Pins the interpolation, vector, number and text helpers to exact expected values. The
 * interpolation tests set the engine's frame time through SetDelta first, since the helpers take
 * their step from that clock and not from an argument. The localization tests name a content
 * folder in their fixture, then switch the current language to reach its other tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/services/localization.h"
#include "testing/world_fixture.h"
#include "util/lerp.h"
#include "util/number_text.h"
#include "util/text_utils.h"
#include "util/vector_utils.h"

namespace boxer {
namespace {

class UtilTest : public WorldTest {
 protected:
  void SetDelta(float dt) { engine().time().deltaTime = dt; }
};

TEST_F(UtilTest, LerpLinearAdvancesTheCallersTimerAndClampsAtTheEnd) {
  SetDelta(0.5f);
  float timer = 0, time = 2;
  // Each call adds 0.5 s to timer before it computes the value, so the first gives t = 0.5 / 2 =
  // 0.25 and 2.5.
  for (float expected : {2.5f, 5.0f, 7.5f, 10.0f, 10.0f})
    EXPECT_FLOAT_EQ(Lerp::LerpLinear(0.0f, 10.0f, timer, time), expected);
  // Only the value is clamped: after five calls the timer has run on to 2.5, past its time of 2.
  EXPECT_FLOAT_EQ(timer, 2.5f);
  EXPECT_FLOAT_EQ(time, 2);

  timer = 0;
  Vector2 v = Lerp::LerpLinear(Vector2(0, 0), Vector2(4, -8), timer, time);
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, -2);
}

TEST_F(UtilTest, TimedCurvesAtTheirKnownPoints) {
  SetDelta(1);
  float timer = 0, time = 2;  // t = 0.5 after one call
  // sin(0.5 * pi / 2) = 0.7071, so this curve is already past the middle at half time.
  EXPECT_FLOAT_EQ(Lerp::LerpSin(0.0f, 10.0f, timer, time), 10 * 0.70710677f);
  timer = 0;
  Vector2 mid = Lerp::LerpSmootherstep(Vector2(0, 0), Vector2(10, 20), timer, time);
  EXPECT_FLOAT_EQ(mid.x, 5);
  EXPECT_FLOAT_EQ(mid.y, 10);
  // With no time added the timer alone sets the point: 0 gives the start, and 5 out of 2 gives the
  // target without overshoot.
  SetDelta(0);
  timer = 0;
  EXPECT_EQ(Lerp::LerpSmootherstep(Vector2(1, 2), Vector2(10, 20), timer, time), Vector2(1, 2));
  timer = 5;
  EXPECT_EQ(Lerp::LerpSmootherstep(Vector2(1, 2), Vector2(10, 20), timer, time), Vector2(10, 20));
}

TEST_F(UtilTest, SpeedFormsMoveAFractionOfTheRemainingWay) {
  SetDelta(0.05f);
  EXPECT_FLOAT_EQ(Lerp::LerpDis(0.0f, 10.0f, 2.0f), 1.0f);
  EXPECT_EQ(Lerp::LerpDis(int64_t{0}, int64_t{10}, 1.0f), 0) << "a step of 0.5 truncates to 0";
  // The step is speed * delta * distance = 1 * 0.05 * 100 = 5. Integers move only once that
  // reaches 1, so a value near its target can stop short of it.
  EXPECT_EQ(Lerp::LerpDis(int64_t{0}, int64_t{100}, 1.0f), 5);
  EXPECT_EQ(Lerp::LerpDis(int64_t{100}, int64_t{0}, 1.0f), 95);
  Vector2 v = Lerp::LerpDis(Vector2(0, 0), Vector2(10, -10), 2.0f);
  EXPECT_FLOAT_EQ(v.x, 1);
  EXPECT_FLOAT_EQ(v.y, -1);
  SetDelta(1);
  // The result is not wrapped into 0 to 360: 350 + 20 stays 370, and 10 - 20 below stays -10.
  EXPECT_FLOAT_EQ(Lerp::LerpDisAngle(350, 10, 1), 370) << "forward through 360: d = 20";
  EXPECT_FLOAT_EQ(Lerp::LerpDisAngle(10, 350, 1), -10);
  EXPECT_FLOAT_EQ(Lerp::LerpDisAngle(0, 180, 1), 180) << "d lies in (-180, 180]";
}

TEST_F(UtilTest, VectorsAsAngleAndLength) {
  Vector2 zero(0, 0);
  // A zero vector has no direction of its own and is taken as angle 0, so the new length lies
  // along x.
  VectorUtils::SetMag(zero, 3);
  EXPECT_FLOAT_EQ(zero.x, 3);
  EXPECT_FLOAT_EQ(zero.y, 0);

  Vector2 v(3, 4);
  VectorUtils::ClampMag(v, 10);
  EXPECT_NEAR(v.x, 3, 1e-5f);
  EXPECT_NEAR(v.y, 4, 1e-5f);
  VectorUtils::ClampMag(v, 1);
  EXPECT_NEAR(v.x, 0.6f, 1e-6f);
  EXPECT_NEAR(v.y, 0.8f, 1e-6f);

  EXPECT_FLOAT_EQ(VectorUtils::GetDeg(Vector2(0, 2)), 90);
  EXPECT_FLOAT_EQ(VectorUtils::GetRad(Vector2(-1, 0)), 3.1415927f);
  Vector2 w(0, 2);
  VectorUtils::SetDeg(w, 180);
  EXPECT_NEAR(w.x, -2, 1e-5f);
  EXPECT_NEAR(w.y, 0, 1e-5f);
  VectorUtils::SetRadMag(w, 0, 5);
  EXPECT_EQ(w, Vector2(5, 0));
}

TEST_F(UtilTest, VectorsAsRanges) {
  Vector2 range(10, 20);
  // x is the low end and y the high end: (15 - 10) / (20 - 10) = 0.5. Nothing is clamped, so 30
  // gives 2, and a share of 1.5 gives 25.
  EXPECT_FLOAT_EQ(VectorUtils::PercentOf(range, 15), 0.5f);
  EXPECT_FLOAT_EQ(VectorUtils::PercentOf(range, 30), 2);
  EXPECT_FLOAT_EQ(VectorUtils::PercentBy(range, 1.5f), 25);
  // Equal ends divide by zero: (4 - 3) / 0 is infinity.
  EXPECT_TRUE(std::isinf(VectorUtils::PercentOf(Vector2(3, 3), 4)));
  for (int i = 0; i < 200; ++i) {
    float r = VectorUtils::Random(range);
    ASSERT_GE(r, 10);
    ASSERT_LE(r, 20);
  }
}

// Log lines and labels carry floats as the shortest text that reads back to
// the same float, and gains with a plus sign.
TEST(NumberText, ShortestReadsBackAndGainsTakeAPlus) {
  struct Case {
    float value;
    const char* text;
  } const cases[] = {{4.99f, "4.99"}, {0.1f, "0.1"}, {2, "2"}, {-0.01f, "-0.01"}, {1e-7f, "1e-07"}};
  for (const Case& c : cases) {
    EXPECT_EQ(NumberText::Shortest(c.value), c.text);
    EXPECT_EQ(std::stof(NumberText::Shortest(c.value)), c.value);
  }
  EXPECT_EQ(NumberText::Plus(10), "+10");
  EXPECT_EQ(NumberText::Plus(0), "+0");
  // The plus goes in front whatever the sign of the value.
  EXPECT_EQ(NumberText::Plus(-3), "+-3");
}

TEST(TextUtils, ParseAndSecToTime) {
  // The unit is picked before rounding, so 999999 shows as 1000.0K and not 1.0M. The half in 1.25
  // rounds up to 1.3, and -5000 is left unabbreviated.
  const struct {
    int64_t num;
    const char* text;
  } parse[] = {
      {999, "999"},
      {1000, "1.0K"},
      {1500, "1.5K"},
      {999999, "1000.0K"},
      {2000000, "2.0M"},
      {1234567890, "1.2B"},
      {-5000, "-5000"},
      {0, "0"},
      {1250, "1.3K"},
      {999999999999, "1000.0B"},
      {1000000000000, "1.0T"},
      {INT64_MAX, "9223372036854775807"},
  };
  for (auto& c : parse) EXPECT_EQ(TextUtils::Parse(c.num), c.text) << c.num;

  // Minutes do not roll over into hours. Integer division and remainder truncate toward zero, so
  // -61 gives -1 and -1, each with its own sign.
  const struct {
    int32_t sec;
    const char* text;
  } clock[] = {{0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3600, "60:00"}, {-61, "-1:-01"}};
  for (auto& c : clock) EXPECT_EQ(TextUtils::SecToTime(c.sec), c.text) << c.sec;
}

class LocTest : public WorldTest {
 protected:
  std::string ContentDir() const override { return BOXER_TEST_DIR "/content"; }
};

TEST_F(LocTest, TranslatesInTheLanguageOfTheSettingAndKeepsUnknownTerms) {
  // Nothing here calls SetLanguage, so German comes from the content folder's setting.
  EXPECT_EQ(Localization::Current().language(), "German");
  EXPECT_EQ(TextUtils::Loc("Play"), "Spielen");
  EXPECT_EQ(TextUtils::Loc("No such term"), "No such term");
  EXPECT_EQ(TextUtils::LocUpper("Play"), "SPIELEN");
  EXPECT_EQ(TextUtils::LocUpper("Unknown"), "UNKNOWN");
}

TEST_F(LocTest, AbbreviatedNumbersTakeTheLanguagesDecimalMark) {
  EXPECT_EQ(TextUtils::Parse(1500), "1,5K");
  EXPECT_EQ(TextUtils::Parse(2000000), "2,0M");
  EXPECT_EQ(TextUtils::Parse(999), "999");
  Localization::Current().SetLanguage("Turkish");  // its table has no decimal mark
  EXPECT_EQ(TextUtils::Parse(1500), "1.5K");
}

TEST_F(LocTest, UpperCaseFollowsTheLanguage) {
  Localization::Current().SetLanguage("Turkish");
  EXPECT_EQ(TextUtils::LocUpper("Win"), "KAZANDIN");
  // The Turkish capital of i keeps its dot, so plain ASCII upper-casing would fail here.
  EXPECT_EQ(Localization::Current().ToUpper("iz"), "\u0130Z");
}

TEST_F(LocTest, RightToLeftTextIsFixedWithDigitRunsKept) {
  Localization::Current().SetLanguage("Arabic");
  // The letters are expected in reversed order, while 12 must not turn into 21.
  EXPECT_EQ(TextUtils::Loc("Level 12"), "12 \u0629\u0644\u062d\u0631\u0645");
}

TEST_F(LocTest, BrokenOrMissingTablesLogThePlaceAndFallBackToTheTerm) {
  Localization::Current().SetLanguage("Broken");
  EXPECT_EQ(TextUtils::Loc("Play"), "Play");
  EXPECT_TRUE(log().Contains("loc/Broken.json:1:49: terms.Play: expected a string, got an integer"))
      << [&] {
           std::string all;
           for (auto& l : log().lines()) all += l.text + "\n";
           return all;
         }();
  Localization::Current().SetLanguage("Klingon");
  EXPECT_EQ(TextUtils::Loc("Play"), "Play");
  EXPECT_TRUE(log().Contains("loc/Klingon.json: no table for language \"Klingon\""));
}

class DefaultLocTest : public WorldTest {
 protected:
  std::string ContentDir() const override { return BOXER_TEST_DIR "/content_default"; }
};

TEST_F(DefaultLocTest, WithoutASettingTheLanguageIsEnglish) {
  EXPECT_EQ(Localization::Current().language(), "English");
  // The exclamation mark tells a real table lookup from the fallback, which would return the bare
  // term.
  EXPECT_EQ(TextUtils::Loc("Play"), "Play!");
}

}  // namespace
}  // namespace boxer
