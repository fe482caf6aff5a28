/*
 * Compares each easing curve with a table of known results, and pins the clamping of progress, the
 * curve names and their numeric values. The table is indexed by the number of the curve, so its
 * rows must follow the enum order.
 */
#include "platform/tween/easing.h"

#include <gtest/gtest.h>

namespace boxer {
namespace {

// One curve's expected results at progress 0.25, 0.5 and 0.75. For OutQuad at 0.25 that is 1 -
// 0.75 * 0.75 = 0.4375. The ends, 0 and 1, are shared by all curves and so are not stored.
struct Known {
  EaseKind kind;
  float at25, at50, at75;
};

// Values from the closed forms of each curve, computed apart from this code.
constexpr Known kKnown[] = {
    {EaseKind::Unset, 0.437500f, 0.750000f, 0.937500f},
    {EaseKind::Linear, 0.250000f, 0.500000f, 0.750000f},
    {EaseKind::InSine, 0.076120f, 0.292893f, 0.617317f},
    {EaseKind::OutSine, 0.382683f, 0.707107f, 0.923880f},
    {EaseKind::InOutSine, 0.146447f, 0.500000f, 0.853553f},
    {EaseKind::InQuad, 0.062500f, 0.250000f, 0.562500f},
    {EaseKind::OutQuad, 0.437500f, 0.750000f, 0.937500f},
    {EaseKind::InOutQuad, 0.125000f, 0.500000f, 0.875000f},
    {EaseKind::InCubic, 0.015625f, 0.125000f, 0.421875f},
    {EaseKind::OutCubic, 0.578125f, 0.875000f, 0.984375f},
    {EaseKind::InOutCubic, 0.062500f, 0.500000f, 0.937500f},
    {EaseKind::InQuart, 0.003906f, 0.062500f, 0.316406f},
    {EaseKind::OutQuart, 0.683594f, 0.937500f, 0.996094f},
    {EaseKind::InOutQuart, 0.031250f, 0.500000f, 0.968750f},
    {EaseKind::InQuint, 0.000977f, 0.031250f, 0.237305f},
    {EaseKind::OutQuint, 0.762695f, 0.968750f, 0.999023f},
    {EaseKind::InOutQuint, 0.015625f, 0.500000f, 0.984375f},
    {EaseKind::InExpo, 0.005524f, 0.031250f, 0.176777f},
    {EaseKind::OutExpo, 0.823223f, 0.968750f, 0.994476f},
    {EaseKind::InOutExpo, 0.015625f, 0.500000f, 0.984375f},
    {EaseKind::InCirc, 0.031754f, 0.133975f, 0.338562f},
    {EaseKind::OutCirc, 0.661438f, 0.866025f, 0.968246f},
    {EaseKind::InOutCirc, 0.066987f, 0.500000f, 0.933013f},
    {EaseKind::InElastic, -0.005524f, -0.015625f, 0.088388f},
    {EaseKind::OutElastic, 0.911612f, 1.015625f, 1.005524f},
    {EaseKind::InOutElastic, 0.011969f, 0.500000f, 0.988031f},
    {EaseKind::InBack, -0.064137f, -0.087698f, 0.182590f},
    {EaseKind::OutBack, 0.817410f, 1.087697f, 1.064137f},
    {EaseKind::InOutBack, -0.099682f, 0.500000f, 1.099682f},
    {EaseKind::InBounce, 0.027344f, 0.234375f, 0.527344f},
    {EaseKind::OutBounce, 0.472656f, 0.765625f, 0.972656f},
    {EaseKind::InOutBounce, 0.117188f, 0.500000f, 0.882812f},
    {EaseKind::Flash, 0.853553f, 0.500000f, 0.146447f},
    {EaseKind::InFlash, 0.084265f, 0.853553f, 0.222215f},
    {EaseKind::OutFlash, 0.777785f, 0.146447f, 0.915735f},
    {EaseKind::InOutFlash, 0.308658f, 0.500000f, 0.691342f},
};
// A curve added without a row stops the build here; this checks the count, not the order.
static_assert(std::size(kKnown) == kEaseKindCount);

TEST(Easing, EveryCurveRunsFromZeroToOneThroughItsKnownValues) {
  for (int i = 0; i < kEaseKindCount; ++i) {
    const Known& k = kKnown[i];
    // Fatal, because one misplaced row would set the rows after it against the wrong curves too.
    ASSERT_EQ(static_cast<int>(k.kind), i) << "table out of stored order";
    SCOPED_TRACE(EaseKindName(k.kind));
    EXPECT_NEAR(Ease(k.kind, 0), 0, 1e-6f);
    EXPECT_NEAR(Ease(k.kind, 1), 1, 1e-6f);
    // Results may leave the range 0 to 1 between the ends, as OutBack does with 1.087697 at the
    // midpoint. The tolerance is wider than the table's rounding to six decimals, leaving room for
    // float error.
    EXPECT_NEAR(Ease(k.kind, 0.25f), k.at25, 2e-5f);
    EXPECT_NEAR(Ease(k.kind, 0.5f), k.at50, 2e-5f);
    EXPECT_NEAR(Ease(k.kind, 0.75f), k.at75, 2e-5f);
  }
}

// Only the progress is clamped, not the result. Without it, the OutBack formula would give about
// -4.29 at -0.5 instead of 0. Exact equality holds because both sides evaluate the same clamped
// progress.
TEST(Easing, ProgressOutsideTheRangeIsClamped) {
  EXPECT_EQ(Ease(EaseKind::OutBack, -0.5f), Ease(EaseKind::OutBack, 0));
  EXPECT_EQ(Ease(EaseKind::InElastic, 2.0f), Ease(EaseKind::InElastic, 1));
}

// Spot checks in the middle and at the last entry: inserting or moving a curve before either one
// changes its number and fails here.
TEST(Easing, NamesFollowTheStoredOrder) {
  EXPECT_STREQ(EaseKindName(EaseKind::OutCubic), "OutCubic");
  EXPECT_EQ(static_cast<int>(EaseKind::OutCubic), 9);
  EXPECT_STREQ(EaseKindName(EaseKind::InOutFlash), "InOutFlash");
  EXPECT_EQ(static_cast<int>(EaseKind::InOutFlash), 35);
  // 36 is one past the last curve, so the lookup must return a placeholder, not read beyond its
  // names.
  EXPECT_STREQ(EaseKindName(static_cast<EaseKind>(36)), "?");
}

}  // namespace
}  // namespace boxer
