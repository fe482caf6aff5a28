// The game as a person sees it: moments of the autoplayed first level rendered
// offscreen at the phone's 1080 x 1920 through `boxer play --screenshot`, checked
// for what each screen must show where its layout puts it, and compared with
// the committed references (box-filtered to 270 x 480 to keep the repository light).
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/render/gl_context.h"
#include "screens/frame_image.h"

namespace boxer::test {
namespace {

namespace fs = std::filesystem;

constexpr int kReferenceFactor = 4;  // 1080 x 1920 -> 270 x 480
constexpr int kTolerance = 2;        // channel steps of 1/255
constexpr double kShareRequired = 0.999;

struct Moment {
  const char* name;
  const char* autoplay;
  double time;
};
// Simulated seconds of the autoplayed runs (see `boxer sim ... --autoplay win` for the timeline).
constexpr Moment kMenu{"menu", "win", 0.3};
constexpr Moment kRun{"run", "win", 10.0};
constexpr Moment kWall{"wall", "win", 16.0};
constexpr Moment kBoss{"boss", "win", 49.16};
constexpr Moment kWin{"win", "win", 55.5};
constexpr Moment kDeath{"death", "lose", 21.5};

Color Hex(uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1};
}

class ScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string reason;
    if (!OffscreenGlAvailable(&reason)) {
      skipReason_ = "no offscreen GL ES 3.0 context: " + reason;
      return;
    }
    for (const char* mode : {"win", "lose"}) {
      std::string times;
      for (const Moment& m : {kMenu, kRun, kWall, kBoss, kWin, kDeath})
        if (std::string(m.autoplay) == mode) times += (times.empty() ? "" : ",") + Time(m);
      Render(mode, times, Dir(mode));
    }
  }

  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(fs::path(Dir("")).parent_path(), ignored);
  }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(renderError_.empty()) << renderError_;
  }

  static std::string Time(const Moment& m) {
    std::ostringstream s;
    s << m.time;
    return s.str();
  }
  // CTest runs every case as its own process, each rendering the runs again at
  // the same moment: a folder per process keeps one from reading another's
  // half-written frame.
  static std::string Dir(const std::string& what) {
    return (fs::path(::testing::TempDir()) / ("boxer_screens_" + std::to_string(getpid())) / what)
        .string();
  }
  static std::string FileFor(double t) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "frame_%07.2f.png", t);
    return buf;
  }
  /// Runs the project's own screenshot command in-process.
  static void Render(const std::string& mode, const std::string& times, const std::string& dir) {
    std::string error;
    auto cl = ParseCommandLine({"play", "scenes/level1.json", "--autoplay", mode, "--screenshot",
                                times, "--out", dir, "--quiet", "--view"},
                               error);
    if (!cl) {
      renderError_ += error + "\n";
      return;
    }
    std::ostringstream out, err;
    if (RunCommand(*cl, out, err) != 0) renderError_ += "boxer play failed: " + err.str();
    // "wrote <dir>/frame_0010.00.png at t=10.000 boxer_box=x0,y0,x1,y1" (pixels from the top left)
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
      size_t at = line.find(" boxer_box=");
      if (at == std::string::npos) continue;
      std::array<int, 4> box{};
      std::sscanf(line.c_str() + at, " boxer_box=%d,%d,%d,%d", &box[0], &box[1], &box[2], &box[3]);
      size_t file = line.find("frame_");
      boxes_[dir + "/" + line.substr(file, line.find(' ', file) - file)] = box;
    }
  }
  /// The boxer's box on the frame (from the rendered pose), pixels from the top left.
  static std::array<int, 4> BoxerBox(const Moment& m) {
    auto it = boxes_.find(Dir(m.autoplay) + "/" + FileFor(m.time));
    EXPECT_NE(it, boxes_.end()) << m.name << ": no boxer box reported";
    return it == boxes_.end() ? std::array<int, 4>{} : it->second;
  }
  /// The whole boxer on the screen, readable in size, and drawn where his box says.
  static void ShowsTheBoxer(const FrameImage& f, const Moment& m) {
    auto [x0, y0, x1, y1] = BoxerBox(m);
    EXPECT_GE(x0, 0) << m.name;
    EXPECT_GE(y0, 0) << m.name;
    EXPECT_LE(x1, 1080) << m.name;
    EXPECT_LE(y1, 1920) << m.name;
    EXPECT_GE((y1 - y0) / 1920.0, 0.12) << m.name;
    EXPECT_LE((y1 - y0) / 1920.0, 0.5) << m.name;
    Shows(f, "the boxer in his box", x0, y0, x1, y1, 0xF0C8AA, 45, 0.05);
  }
  static FrameImage Frame(const Moment& m, const std::string& dir = "") {
    FrameImage f;
    std::string error;
    std::string folder = dir.empty() ? Dir(m.autoplay) : dir;
    EXPECT_TRUE(f.Load((fs::path(folder) / FileFor(m.time)).string(), error)) << error;
    return f;
  }

  /// The frame is not blank, and matches its reference at the reduced size.
  static void MatchesReference(const Moment& m, const FrameImage& frame) {
    ASSERT_EQ(frame.width(), 1080);
    ASSERT_EQ(frame.height(), 1920);
    EXPECT_GT(frame.DistinctColours(), 200) << m.name << ": the frame is (nearly) blank";
    FrameImage small = frame.Downscaled(kReferenceFactor);
    fs::path ref = fs::path(BOXER_TEST_DIR) / "reference" / (std::string(m.name) + ".png");
    std::string error;
    if (std::getenv("BOXER_UPDATE_REFERENCES")) {
      ASSERT_TRUE(small.Save(ref.string(), error)) << error;
      return;
    }
    FrameImage expected;
    ASSERT_TRUE(expected.Load(ref.string(), error))
        << error << " (run with BOXER_UPDATE_REFERENCES=1 to write it)";
    ASSERT_EQ(expected.width(), small.width());
    ASSERT_EQ(expected.height(), small.height());
    FrameDifference d = Compare(small, expected, kTolerance);
    if (d.shareWithin < kShareRequired) {
      fs::path actual =
          fs::path(::testing::TempDir()) / "boxer_screens" / (std::string(m.name) + "_actual.png");
      fs::path full = fs::path(::testing::TempDir()) / "boxer_screens" /
                      (std::string(m.name) + "_actual_full.png");
      small.Save(actual.string(), error);
      frame.Save(full.string(), error);
      ADD_FAILURE() << m.name << " differs from " << ref.string() << ": " << d.Summary()
                    << "\n  actual image: " << actual.string() << " (full size: " << full.string()
                    << ")";
    }
  }

  /// At least `share` of the rectangle (pixels from the top left) is near the colour.
  static void Shows(const FrameImage& f, const char* what, int x0, int y0, int x1, int y1,
                    uint32_t rgb, int tolerance, double share) {
    double s = f.ShareNear(x0, y0, x1, y1, Hex(rgb), tolerance);
    EXPECT_GE(s, share) << what << ": only " << s * 100 << " % of x " << x0 << ".." << x1 << ", y "
                        << y0 << ".." << y1 << " near #" << std::hex << rgb;
  }

  static std::string skipReason_;
  static std::string renderError_;
  static std::map<std::string, std::array<int, 4>> boxes_;
};

std::string ScreensTest::skipReason_;
std::string ScreensTest::renderError_;
std::map<std::string, std::array<int, 4>> ScreensTest::boxes_;

constexpr uint32_t kGreen = 0x2FBF71, kBlue = 0x4D96FF, kRed = 0xE63946, kYellow = 0xFFD23F;
constexpr uint32_t kTrack = 0x6E80AC, kSkin = 0xF0C8AA, kWhite = 0xFFFFFF;

TEST_F(ScreensTest, MenuShowsTheTitleAndTheTapToStartAndOptionsButtons) {
  FrameImage f = Frame(kMenu);
  Shows(f, "title", 100, 250, 980, 420, kYellow, 12, 0.08);
  Shows(f, "tap to start button", 215, 1400, 320, 1480, kGreen, 3, 0.95);
  Shows(f, "options button", 100, 1630, 180, 1690, kBlue, 3, 0.95);
  Shows(f, "levels button", 900, 1630, 980, 1690, 0x9B5DE5, 3, 0.95);
  Shows(f, "level number", 420, 1220, 660, 1290, kYellow, 12, 0.05);
  ShowsTheBoxer(f, kMenu);
  MatchesReference(kMenu, f);
}

TEST_F(ScreensTest, RunShowsTheBoxerOnTheTrackUnderTheHud) {
  FrameImage f = Frame(kRun);
  Shows(f, "track", 300, 1500, 780, 1800, kTrack, 14, 0.9);
  ShowsTheBoxer(f, kRun);
  Shows(f, "progress to the boss, filled from the left", 170, 84, 200, 96, kYellow, 3, 0.9);
  Shows(f, "score", 380, 210, 700, 340, kWhite, 3, 0.05);
  Shows(f, "strength bar on the boxer's head", 380, 940, 700, 1040, kGreen, 3, 0.004);
  MatchesReference(kRun, f);
}

TEST_F(ScreensTest, WallBeingPunchedShowsItsBagsAndHitPoints) {
  FrameImage f = Frame(kWall);
  Shows(f, "punch bags", 150, 1000, 950, 1200, 0x9A2A36, 40, 0.1);
  Shows(f, "hit points over the wall", 440, 900, 720, 1060, kWhite, 20, 0.05);
  ShowsTheBoxer(f, kWall);
  MatchesReference(kWall, f);
}

TEST_F(ScreensTest, BossFightShowsTheFightButtonTheCountdownAndBothBars) {
  FrameImage f = Frame(kBoss);
  Shows(f, "fight button", 290, 1450, 400, 1590, kRed, 3, 0.95);
  Shows(f, "boss health", 170, 160, 420, 180, kRed, 3, 0.9);
  Shows(f, "countdown ring", 525, 625, 555, 640, kYellow, 3, 0.9);
  Shows(f, "strength bar", 380, 940, 700, 1040, kGreen, 3, 0.004);
  ShowsTheBoxer(f, kBoss);
  MatchesReference(kBoss, f);
}

TEST_F(ScreensTest, WinShowsTheSuccessPageTheScoreAndConfetti) {
  FrameImage f = Frame(kWin);
  Shows(f, "you win", 200, 450, 880, 600, kYellow, 12, 0.08);
  Shows(f, "final score", 300, 780, 780, 940, kYellow, 12, 0.08);
  Shows(f, "play again button", 250, 1200, 330, 1320, kGreen, 3, 0.95);
  // Confetti: saturated pinks, yellows, blues and greens over the ring.
  double confetti = 0;
  for (uint32_t c : {0x3DA5FFu, 0x7CFF6Bu, 0xFF3D7Fu, 0x5CD2B5u, 0x9DC0A0u})
    confetti += f.ShareNear(0, 380, 1080, 1250, Hex(c), 50);
  EXPECT_GT(confetti, 0.01) << "no confetti round the ring";
  MatchesReference(kWin, f);
}

TEST_F(ScreensTest, DeathShowsTheFailurePageAndTheRestartButton) {
  FrameImage f = Frame(kDeath);
  Shows(f, "knocked out", 100, 600, 980, 740, 0xFF4D5E, 30, 0.08);
  Shows(f, "try again button", 250, 1200, 330, 1320, kGreen, 3, 0.95);
  MatchesReference(kDeath, f);
}

// Two runs that draw the same moments (glyphs join the text atlas in the order
// they are first drawn, so the runs draw the same moments).
TEST_F(ScreensTest, TwoRendersOfTheSameMomentAreIdentical) {
  std::string once = Dir("once"), twice = Dir("twice");
  Render("win", Time(kWall), once);
  Render("win", Time(kWall), twice);
  ASSERT_TRUE(renderError_.empty()) << renderError_;
  FrameImage first = Frame(kWall, once), second = Frame(kWall, twice);
  EXPECT_TRUE(first == second) << Compare(first, second, 0).Summary();
}

}  // namespace
}  // namespace boxer::test
