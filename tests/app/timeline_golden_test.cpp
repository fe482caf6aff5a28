// The first level's autoplayed timelines, pinned line for line: every run
// event in the order its step ran, with its time and score. A changed file is
// a changed run; to accept one on purpose, run the test with
// BOXER_UPDATE_GOLDEN=1 and read the diff before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/commands.h"

namespace boxer {
namespace {

std::string Sim(const std::string& mode) {
  std::string error;
  auto cl = ParseCommandLine({"sim", "content/scenes/level1.json", "--autoplay", mode}, error);
  EXPECT_TRUE(cl) << error;
  std::ostringstream out, err;
  EXPECT_EQ(RunCommand(*cl, out, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  return out.str();
}

std::string GoldenPath(const std::string& mode) {
  return std::string(BOXER_TEST_DIR) + "/golden/level1_" + mode + ".txt";
}

// The first line where two texts part, for a failure one can read.
std::string FirstDifference(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int line = 1;; ++line) {
    bool moreA = static_cast<bool>(std::getline(a, la)),
         moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "no difference";
    if (!moreA || !moreB || la != lb)
      return "line " + std::to_string(line) + ": want \"" + (moreA ? la : "(end)") + "\" got \"" +
             (moreB ? lb : "(end)") + "\"";
  }
}

class TimelineGolden : public ::testing::TestWithParam<const char*> {};

TEST_P(TimelineGolden, MatchesTheFile) {
  const std::string mode = GetParam();
  std::string got = Sim(mode);
  if (std::getenv("BOXER_UPDATE_GOLDEN")) {
    std::ofstream(GoldenPath(mode)) << got;
    GTEST_SKIP() << "rewrote " << GoldenPath(mode);
  }
  std::ifstream file(GoldenPath(mode));
  ASSERT_TRUE(file) << "missing " << GoldenPath(mode);
  std::stringstream want;
  want << file.rdbuf();
  EXPECT_TRUE(want.str() == got) << GoldenPath(mode) << ": " << FirstDifference(want.str(), got);
}

INSTANTIATE_TEST_SUITE_P(Level1, TimelineGolden, ::testing::Values("win", "lose"));

}  // namespace
}  // namespace boxer
