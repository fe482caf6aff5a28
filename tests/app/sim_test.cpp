/*
 * Runs the program's commands inside the test process and checks what a user at a terminal would
 * get: the output text, the error text and the exit status. Every test goes through one helper
 * that parses an argument list, runs the command with string streams in place of the terminal, and
 * hands back the results. Inputs, recordings and captures are written to the temp directory, while
 * scenes are named relative to the content folder. Many expectations are exact text, so a reworded
 * message or summary line has to be changed here too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/command_line.h"
#include "app/commands.h"
#include "platform/audio/wav_reader.h"

namespace boxer {
namespace {

// The arguments start with the command's name, without the program's. Standard output is the
// return value; the exit status and the error text are stored only when the caller passes a
// pointer for them.
std::string Boxer(std::vector<std::string> args, int* status = nullptr,
                  std::string* errText = nullptr) {
  std::string error;
  auto cl = ParseCommandLine(args, error);
  EXPECT_TRUE(cl) << error;
  std::ostringstream out, err;
  int rc = RunCommand(*cl, out, err);
  if (status) *status = rc;
  if (errText) *errText = err.str();
  return out.str();
}

TEST(Sim, SameSceneAndSeedGiveTheSameTimeline) {
  int rc = -1;
  std::string a = Boxer({"sim", "scenes/sample.json", "--frames", "150", "--seed", "3"}, &rc);
  EXPECT_EQ(rc, 0);
  // The whole output is compared, so any line that differs between two runs of the same seed fails
  // the test.
  EXPECT_EQ(a, Boxer({"sim", "scenes/sample.json", "--frames", "150", "--seed", "3"}));
  EXPECT_NE(a.find("Heart: beat 1"), std::string::npos);
  // 150 frames at 1/60 s each make 2.500 s.
  EXPECT_NE(a.find("frames=150 time=2.500"), std::string::npos);
}

TEST(Sim, RecordsAndReplaysInput) {
  std::string in = testing::TempDir() + "in.txt", rec = testing::TempDir() + "rec.txt";
  // Each line holds a frame number, an event and its position. The temporary stream closes at the
  // end of the statement, so the file is complete before the command reads it.
  std::ofstream(in) << "2 down 10 20\n3 move 30 20\n4 up 30 20\n";
  int rc = -1;
  Boxer({"sim", "scenes/sample.json", "--frames", "10", "--input", in, "--record", rec}, &rc);
  EXPECT_EQ(rc, 0);
  std::ifstream r(rec);
  std::stringstream got;
  got << r.rdbuf();
  // The recording is in the format the input is read in, with a comment line on top; the events
  // must come back on the same frames with the same numbers.
  EXPECT_EQ(got.str(), "# frame event arguments\n2 down 10 20\n3 move 30 20\n4 up 30 20\n");
}

TEST(Sim, FaultsAreReportedWithTheirPlace) {
  std::string bad = testing::TempDir() + "bad.txt";
  std::ofstream(bad) << "2 down 10\n";
  int rc = -1;
  std::string err;
  Boxer({"sim", "scenes/sample.json", "--input", bad}, &rc, &err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("bad.txt:1: 'down' takes two numbers: x y"), std::string::npos) << err;
  Boxer({"sim", "scenes/none.json"}, &rc, &err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("no such file or folder: scenes/none.json"), std::string::npos) << err;
  // An absolute path outside the content folder gets a message of its own, different from the one
  // for a missing scene.
  Boxer({"sim", "/etc/hostname"}, &rc, &err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("is not inside the content folder"), std::string::npos) << err;
}

TEST(Sim, AudioOutWritesTheWholeRunAsSixteenBitStereoAtTheMixersRate) {
  std::string wav = testing::TempDir() + std::to_string(getpid()) + "_sim_run.wav";
  int rc = -1;
  std::string err;
  std::string out =
      Boxer({"sim", "scenes/level1.json", "--autoplay", "lose", "--audio-out", wav}, &rc, &err);
  ASSERT_EQ(rc, 0) << err;
  // Skips the seven characters of "frames=" and reads the digits after them; stoul stops at the
  // first character that is not a digit, so "frames=60 time=1.000" gives 60.
  const size_t frames = std::stoul(out.substr(out.find("frames=") + 7));
  std::vector<uint8_t> bytes;
  {
    std::ifstream in(wav, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Removed before the checks, so a failed assertion does not leave the capture behind.
  std::remove(wav.c_str());
  WavInfo info;
  std::optional<LoadError> fault = ParseWav(bytes, info);
  ASSERT_FALSE(fault) << fault->Detail();
  EXPECT_EQ(info.channels, 2);
  EXPECT_EQ(info.bitsPerSample, 16);
  EXPECT_EQ(info.frequency, 48000);
  // 48000 samples a second over 60 frames a second is 800 for each frame. A WAV frame holds one
  // sample for both channels, so stereo does not double the count: 600 game frames give 480000.
  EXPECT_EQ(info.frames, frames * 800);  // every frame of the run, 1/60 s each
  std::vector<float> samples = DecodeWav(bytes, info);
  // A silent file of the right length would pass all the checks above, so the loudest sample must
  // also rise above 0.05.
  EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.05f);
  Boxer({"sim", "scenes/level1.json", "--frames", "5", "--audio-out", "/no/such/dir/x.wav"}, &rc,
        &err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("boxer sim: /no/such/dir/x.wav: cannot write the file"), std::string::npos)
      << err;
}

TEST(Check, ReportsEachFaultAndExitsOne) {
  int rc = -1;
  Boxer({"check", "scenes/sample.json"}, &rc);
  EXPECT_EQ(rc, 0);
  // The content folder is set to the working directory here, so that the broken test file lies
  // inside it.
  std::string out = Boxer({"check", "tests/content/broken", "--content", "."}, &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(out,
            "tests/content/broken/unknown.json:1:39: objects[0].components[0].type: unknown "
            "component type \"Nope\"\n"
            "checked 1 file(s): 1 fault(s)\n");
}

TEST(Play, HeadlessFaultsNameTheCommandTypedAndTheLogStaysQuiet) {
  // This changes the environment of the whole process, so the variables stay unset for tests that
  // run after this one.
  unsetenv("DISPLAY");  // the headless fallback, whatever machine runs the test
  unsetenv("WAYLAND_DISPLAY");
  std::string bad = testing::TempDir() + "bad_play.txt";
  std::ofstream(bad) << "2 up\n";
  int rc = -1;
  std::string err;
  Boxer({"play", "--input", bad}, &rc, &err);
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("boxer play: " + bad + ":1:"), std::string::npos) << err;
  // A replay without a display plays headless and prints only the run's end.
  std::string good = testing::TempDir() + "good_play.txt";
  // Both events fall within the 60 frames asked for below, so the replay is used up before the run
  // ends.
  std::ofstream(good) << "31 down 540 480\n32 up 540 480\n";
  std::string out = Boxer({"play", "--input", good, "--frames", "60"}, &rc, &err);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(out, "frames=60 time=1.000\n");
  // An exact match: the notice about the display is all that may reach the error stream, so a
  // stray log line fails the test.
  EXPECT_EQ(err, "boxer play: no display; running the level headless\n");
}

TEST(Fx, PreparesARagdollInACopyOfItsFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(testing::TempDir()) / "fx_content";
  // The command saves its result over the file it reads, so it is given a copy. An old copy has to
  // go first, as fs::copy would fail on files already there.
  fs::remove_all(dir);
  fs::copy("tests/fx/content", dir, fs::copy_options::recursive);
  int rc = -1;
  std::string out =
      Boxer({"fx", "FindObjects", "prefabs/ragdoll_hero.json", "--content", dir.string()}, &rc);
  EXPECT_EQ(rc, 0);
  EXPECT_NE(out.find("saved prefabs/ragdoll_hero.json"), std::string::npos) << out;
  // The saved file is still valid content.
  Boxer({"check", "prefabs/ragdoll_hero.json", "--content", dir.string()}, &rc);
  EXPECT_EQ(rc, 0);
}

}  // namespace
}  // namespace boxer
