/*
 * Drives ParseCommandLine from both sides: each bad argument list in a table must give no result
 * and one exact error text, and two good lines must fill the fields of the result. The tests stop
 * at the parser, so no command is run.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace boxer {
namespace {

// The arguments start at the command, with no program name before it. The error is compared whole,
// so a change to the parser's wording or limits has to be matched here.
struct BadLine {
  std::vector<std::string> args;
  std::string error;
};

TEST(CommandLine, RejectsBadLinesWithAReason) {
  // A value must be a number to its last character, so '1x' and '0.01s' fail, and nan and 1e-300
  // fall outside the --dt range. An option is not taken as another's value (--input --seed lacks
  // one), yet '-3' after --frames is read as a value and then refused. Options are also tied to
  // commands: check refuses --autoplay and sim refuses --verbose.
  const BadLine cases[] = {
      {{}, "missing command"},
      {{"run"}, "unknown command 'run'"},
      {{"sim"}, "sim needs a scene file"},
      {{"check"}, "check needs a file or folder"},
      {{"sim", "a.json", "--frames"}, "option --frames needs a value"},
      {{"sim", "a.json", "--frames", "ten"},
       "--frames takes a whole number from 0 to 100000000, got 'ten'"},
      {{"sim", "a.json", "--frames", "-3"},
       "--frames takes a whole number from 0 to 100000000, got '-3'"},
      {{"sim", "a.json", "--seed", "1x"}, "--seed takes a whole number, got '1x'"},
      {{"sim", "a.json", "--dt", "0"},
       "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got '0'"},
      {{"sim", "a.json", "--dt", "1e-300"},
       "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got '1e-300'"},
      // The engine caps a frame at a third of a second: a longer one is refused, not clamped.
      {{"sim", "a.json", "--dt", "0.5"},
       "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got '0.5'"},
      {{"sim", "a.json", "--dt", "nan"},
       "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got 'nan'"},
      {{"sim", "a.json", "--dt", "0.01s"},
       "--dt takes seconds from 0.0001 to 0.333 (a third of a second), got '0.01s'"},
      {{"sim", ""}, "empty argument at position 1"},
      {{"sim", "a.json", "--input", ""}, "option --input needs a value"},
      {{"sim", "a.json", "--autoplay", "draw"}, "--autoplay takes win, lose or human, got 'draw'"},
      {{"sim", "a.json", "--input", "--seed"}, "option --input needs a value"},
      {{"sim", "a.json", "b.json"}, "unexpected argument 'b.json'"},
      {{"sim", "a.json", "--fast"}, "unknown option '--fast'"},
      {{"check", "content", "--autoplay", "win"}, "--autoplay is for play and sim"},
      {{"play", "--audio-out", "run.wav"}, "--audio-out is for sim"},
      {{"sim", "a.json", "--verbose"}, "--verbose and --log are for play"},
      {{"play", "--log"}, "option --log needs a value"},
      {{"fx", "prefabs/x.json"},
       "fx needs an operation (FindObjects, RemoveAll or Explode) and a content file"},
      {{"fx", "Shatter", "prefabs/x.json"},
       "unknown fx operation 'Shatter' (FindObjects, RemoveAll or Explode)"},
  };
  for (const BadLine& c : cases) {
    // Made anew for each row, so text left by the row before cannot pass for this one's error.
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error).has_value());
    EXPECT_EQ(error, c.error);
  }
}

TEST(CommandLine, ReadsEveryOption) {
  std::string error;
  // Two lines are needed because --audio-out belongs to sim while --verbose and --log belong to
  // play.
  auto cl = ParseCommandLine(
      {"sim", "scenes/x.json", "--frames", "90", "--seed", "7", "--dt", "0.02", "--autoplay", "win",
       "--input", "in.txt", "--record", "out.txt", "--quiet", "--audio-out", "run.wav"},
      error);
  ASSERT_TRUE(cl) << error;
  EXPECT_EQ(cl->target, "scenes/x.json");
  EXPECT_EQ(cl->frames, 90);
  EXPECT_EQ(cl->seed, 7u);
  EXPECT_FLOAT_EQ(cl->frameTime, 0.02f);
  EXPECT_EQ(cl->autoplay, "win");
  EXPECT_EQ(cl->inputFile, "in.txt");
  EXPECT_EQ(cl->recordFile, "out.txt");
  EXPECT_TRUE(cl->quiet);
  EXPECT_EQ(cl->audioOut, "run.wav");
  // Replaces the earlier result, so the 5 frames checked below must come from this line and not
  // from the 90 above.
  cl = ParseCommandLine({"play", "--verbose", "--log", "run.log", "--frames", "5"}, error);
  ASSERT_TRUE(cl) << error;
  EXPECT_TRUE(cl->verbose);
  EXPECT_EQ(cl->logFile, "run.log");
  EXPECT_EQ(cl->frames, 5);
}

}  // namespace
}  // namespace boxer
