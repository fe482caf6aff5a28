// The window path of play, in SDL's offscreen window: replays and the autoplayer run
// there as they do headless, with the console quiet unless asked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/commands.h"

namespace boxer {
namespace {

CommandLine Parse(std::vector<std::string> args) {
  std::string error;
  auto cl = ParseCommandLine(args, error);
  EXPECT_TRUE(cl) << error;
  return cl ? *cl : CommandLine{};
}

// Under node (the web build's tests) there is no GL to open a window on.
bool NoGlHere() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

class PlayWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("LP_NUM_THREADS", "2", 0);       // the software GL driver would take every core
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a sound card that plays into nothing
  }
};

TEST_F(PlayWindow, ReplayRunsInTheWindowFrameForFrameAsHeadless) {
  // The start tap, then a drag to the right and back.
  std::string trace = testing::TempDir() + std::to_string(getpid()) + "_window_trace.txt";
  std::ofstream(trace) << "31 down 540 480\n32 up 540 480\n60 down 540 900\n70 move 700 900\n"
                          "80 move 400 900\n90 up 400 900\n";
  std::ostringstream simOut, simErr;
  ASSERT_EQ(RunSim(Parse({"sim", "scenes/level1.json", "--input", trace, "--frames", "100"}),
                   simOut, simErr),
            0)
      << simErr.str();
  std::ostringstream out, err;
  int rc = RunPlayWindow(Parse({"play", "scenes/level1.json", "--input", trace, "--frames", "100",
                                "--verbose", "--render-scale", "0.25"}),
                         /*offscreen=*/true, out, err);
  if (rc == kNoWindow && NoGlHere()) GTEST_SKIP() << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  EXPECT_EQ(err.str(), "");
  std::string log = simOut.str();
  log = log.substr(0, log.rfind("frames="));  // sim's summary line; the window has none
  EXPECT_EQ(out.str(), log);
  EXPECT_NE(log.find("haptic"), std::string::npos) << log;  // the tap started the run
}

TEST_F(PlayWindow, AutoplayRunsInTheWindowWithAQuietConsoleAndTheLogInItsFile) {
  std::string logFile = testing::TempDir() + std::to_string(getpid()) + "_window.log";
  std::ostringstream out, err;
  int rc = RunPlayWindow(Parse({"play", "scenes/level1.json", "--autoplay", "win", "--frames", "45",
                                "--log", logFile, "--render-scale", "0.25"}),
                         /*offscreen=*/true, out, err);
  if (rc == kNoWindow && NoGlHere()) GTEST_SKIP() << err.str();
  ASSERT_EQ(rc, 0) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "");
  std::stringstream log;
  log << std::ifstream(logFile).rdbuf();
  EXPECT_NE(log.str().find("   0.017  attribution: Start"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("haptic LightImpact"), std::string::npos) << log.str();  // its tap
}

TEST_F(PlayWindow, WithoutASoundDeviceItSaysSoInOneLineAndPlaysOn) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::ostringstream out, err;
  int rc = RunPlayWindow(Parse({"play", "scenes/sample.json", "--frames", "3"}), /*offscreen=*/true,
                         out, err);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(rc, 0);
  const std::string said = err.str();
  EXPECT_EQ(said.rfind("boxer play: no sound device (SDL audio: ", 0), 0u) << said;
  EXPECT_NE(said.find("); playing on without sound\n"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
}  // namespace boxer
