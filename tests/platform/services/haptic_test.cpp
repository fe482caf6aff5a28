/*
 * Plays patterns through the haptic service, first on the backend the fixture starts with and then
 * on a headless one swapped in midway. The log shows the difference: the first writes a line per
 * pattern, the second only records.
 */
#include "platform/services/haptic_desktop_backend.h"
#include "platform/services/haptic_headless_backend.h"
#include "platform/services/haptic_service.h"
#include "testing/world_fixture.h"

namespace boxer {
namespace {

using HapticServiceTest = WorldTest;

TEST_F(HapticServiceTest, DesktopLogsOneLinePerPatternAndHeadlessRecords) {
  HapticService& haptics = engine().System<HapticService>();
  haptics.Play(HapticPattern::HeavyImpact);
  haptics.Play(HapticPattern::None);
  // The cast is unchecked, so it relies on the desktop backend being the one installed at the
  // start.
  auto& desktop = static_cast<HapticDesktopBackend&>(haptics.backend());
  EXPECT_EQ(desktop.played(), 2);
  EXPECT_EQ(desktop.last(), HapticPattern::None);
  ASSERT_EQ(log().lines().size(), 2u);
  EXPECT_EQ(log().lines()[0].text, "haptic HeavyImpact");
  EXPECT_EQ(log().lines()[1].text, "haptic None");

  auto headless = std::make_unique<HapticHeadlessBackend>();
  // Taken before the move, which leaves headless null.
  HapticHeadlessBackend* rec = headless.get();
  haptics.SetBackend(std::move(headless));
  haptics.Play(HapticPattern::Selection);
  haptics.Play(HapticPattern::Success);
  EXPECT_EQ(rec->played(),
            (std::vector<HapticPattern>{HapticPattern::Selection, HapticPattern::Success}));
  EXPECT_EQ(log().lines().size(), 2u);  // silent
}

}  // namespace
}  // namespace boxer
