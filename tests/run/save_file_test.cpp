/*
 * Saving and loading are run against real files, so permissions, folders and FIFOs behave as the
 * system makes them. A write reports a problem as text, empty on success, while a read returns an
 * optional fault and leaves either the file's values or the defaults in the caller's data. The
 * tests therefore fill that data with other values first, to show that nothing stale or half read
 * survives. The last test checks how environment variables choose the save folder.
 */
#include "run/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace boxer {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir = fs::path(::testing::TempDir()) /
          ("boxer_save_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The boxer-run folder is deliberately not created here, so a first write has to make it.
    file = (dir / "boxer-run" / "save.json").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  // Binary mode keeps the bytes as given, and the temporary stream closes at the end of its
  // statement, so a read that follows sees the whole text.
  void WriteRaw(const std::string& text) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  fs::path dir;
  std::string file;
};

TEST_F(SaveFileTest, WhatIsWrittenReadsBackAndNoTemporaryFileStays) {
  SaveData d;
  d.music = false;
  d.vibration = false;
  d.language = "French";
  d.bestScore = 1332;
  d.levelReached = 7;
  ASSERT_EQ(WriteSaveFile(file, d), "");  // makes the folder too
  SaveData back;
  // A value that differs from the written one, so that equality below proves the read replaced it.
  back.bestScore = 5;
  EXPECT_FALSE(ReadSaveFile(file, back));
  EXPECT_EQ(back, d);
  EXPECT_FALSE(fs::exists(file + ".tmp"));
  // A second write replaces the first whole.
  d.bestScore = 2742;
  ASSERT_EQ(WriteSaveFile(file, d), "");
  EXPECT_FALSE(ReadSaveFile(file, back));
  EXPECT_EQ(back.bestScore, 2742);
}

// A file that does not exist is no fault, yet the caller's data is still reset: level 4 must not
// remain.
TEST_F(SaveFileTest, AMissingFileGivesTheDefaultsQuietly) {
  SaveData d;
  d.levelReached = 4;
  EXPECT_FALSE(ReadSaveFile(file, d));
  EXPECT_EQ(d, SaveData{});
}

TEST_F(SaveFileTest, ADamagedFileGivesTheDefaultsAndNamesTheFileThePlaceAndTheFault) {
  // Lines and columns count from 1 and, for a bad value, point at its first character: in
  // {"music": "off"} the opening quote of "off" is column 11. Text that breaks off is placed at
  // its last character, column 32 in the first case. The field stays empty when the fault belongs
  // to the text as a whole.
  const struct {
    const char* text;
    uint32_t line, column;
    const char* field;
    const char* reason;
  } cases[] = {
      {"{\"music\": false, \"bestScore\": 12", 1, 32, "", "unexpected end of input"},
      {"", 1, 1, "", "unexpected end of input"},
      {"\x01\xff\xfe", 1, 1, "", "invalid literal"},
      {"[1, 2]", 1, 1, "", "expected an object {\"music\": ...}, got an array"},
      {"{\"music\": \"off\"}", 1, 11, "music", "expected true or false, got a string"},
      {"{\n  \"language\": 3}", 2, 15, "language", "expected a string, got an integer"},
      {"{\"bestScore\": 1.5}", 1, 15, "bestScore", "expected a whole number, got a number"},
      {"{\"levelReached\": 0}", 1, 18, "levelReached", "must be at least 1, got 0"},
      {"{\"levelReached\": 4000000000}", 1, 18, "levelReached",
       "must be at most 2147483647, got 4000000000"},
      {"{\"bestScore\": -4}", 1, 15, "bestScore", "must be at least 0, got -4"},
  };
  for (const auto& c : cases) {
    WriteRaw(c.text);
    SaveData d;
    d.music = false;
    d.bestScore = 99;
    std::optional<LoadError> fault = ReadSaveFile(file, d);
    ASSERT_TRUE(fault) << c.text;
    EXPECT_EQ(fault->file, file) << c.text;
    EXPECT_EQ(fault->line, c.line) << c.text << ": " << fault->ToString();
    EXPECT_EQ(fault->column, c.column) << c.text << ": " << fault->ToString();
    EXPECT_EQ(fault->path, c.field) << c.text;
    EXPECT_NE(fault->message.find(c.reason), std::string::npos) << fault->ToString();
    // All or nothing: in the first case music was readable before the text broke off, but it must
    // not be kept.
    EXPECT_EQ(d, SaveData{}) << c.text;
  }
  // Unknown fields are left alone, known ones are read.
  WriteRaw("{\"sound\": false, \"later\": {\"x\": 1}}");
  SaveData d;
  EXPECT_FALSE(ReadSaveFile(file, d));
  EXPECT_FALSE(d.sound);
}

TEST_F(SaveFileTest, AnUnreadableFileOrFolderIsReportedNotThrown) {
  // Root passes the permission checks that this test relies on, so the failures could not be
  // provoked.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads and writes whatever the modes say";
  WriteRaw("{}");
  ::chmod(file.c_str(), 0);
  SaveData d;
  EXPECT_TRUE(ReadSaveFile(file, d));
  EXPECT_EQ(d, SaveData{});
  ::chmod(fs::path(file).parent_path().c_str(), 0500);
  // Mode 0500 takes away write permission on the folder, so no file can be created or renamed in
  // it. The mode is put back afterwards so that TearDown can delete the contents.
  EXPECT_NE(WriteSaveFile(file, d), "");
  ::chmod(fs::path(file).parent_path().c_str(), 0700);
}

TEST_F(SaveFileTest, AFileWhereTheFolderGoesOrAFolderOrFifoWhereTheFileGoesIsReported) {
  std::ofstream((dir / "blocker").string()) << "x";
  // A regular file stands where the parent folder is needed, so creating the folder fails and the
  // message must name the obstacle.
  std::string problem = WriteSaveFile((dir / "blocker" / "save.json").string(), SaveData{});
  EXPECT_NE(problem.find("blocker"), std::string::npos) << problem;
  fs::create_directories(file);
  SaveData d;
  d.bestScore = 3;
  std::optional<LoadError> fault = ReadSaveFile(file, d);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->file, file);
  EXPECT_EQ(d, SaveData{});
  problem = WriteSaveFile(file, d);
  // A result of 0 means the message begins with the file's path.
  EXPECT_EQ(problem.rfind(file, 0), 0u) << problem;
  // A FIFO in its place is refused at once, where reading it once waited for a writer.
  fs::remove(file);
  // The name is free again because the folder that held it was empty and could be removed.
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  fault = ReadSaveFile(file, d);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->ToString(), file + ": cannot read save file: it is a FIFO, not a regular file");
}

// Restores an environment variable when the test ends.
struct EnvGuard {
  // The value is copied, since later setenv calls may invalidate the pointer from getenv. The name
  // is kept only as a pointer and must outlive the guard. The had flag tells an unset variable
  // from an empty one.
  explicit EnvGuard(const char* name) : name(name) {
    if (const char* v = std::getenv(name)) old = v, had = true;
  }
  ~EnvGuard() { had ? ::setenv(name, old.c_str(), 1) : ::unsetenv(name); }
  const char* name;
  std::string old;
  bool had = false;
};

TEST_F(SaveFileTest, TheFolderFollowsXdgDataHomeElseHome) {
  // Both guards come before the first change, so the old values return even if the test ends
  // early.
  EnvGuard xdg("XDG_DATA_HOME"), home("HOME");
  ::setenv("XDG_DATA_HOME", "/tmp/data", 1);
  ::setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SaveFolder(), "/tmp/data/boxer-run");
  ::setenv("XDG_DATA_HOME", "relative/data", 1);  // ignored, as the base directory rules say
  EXPECT_EQ(SaveFolder(), "/home/p/.local/share/boxer-run");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SaveFolder(), "/home/p/.local/share/boxer-run");
  ::unsetenv("HOME");
  // With neither variable to go by there is no folder, and the result is empty.
  EXPECT_EQ(SaveFolder(), "");
}

}  // namespace
}  // namespace boxer
