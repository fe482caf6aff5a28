// Broken and unusual files and folders in a copy of the shipped content, as a
// content author makes them: each gives a message that names the file, the
// place and the problem, and a non-zero exit; none crashes, hangs past 5 s, or
// starts a partly loaded run. Each command runs in a child process of its own,
// so a crash or a hang is seen as one rather than taking the test down.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "app/command_line.h"
#include "app/commands.h"

namespace boxer {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;  // exit status, or -1 when killed
  int signal = 0;   // the signal that ended it
  std::string out, err;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs `boxer args` in a child with 5 s to finish; before runs in the child first.
Outcome RunBoxer(const std::vector<std::string>& args, const std::function<void()>& before = {}) {
  // Tests run side by side: each process has files of its own.
  const std::string own = std::to_string(getpid());
  const fs::path out = fs::path(testing::TempDir()) / ("boxer_out_" + own + ".txt");
  const fs::path err = fs::path(testing::TempDir()) / ("boxer_err_" + own + ".txt");
  fs::remove(out);  // made afresh by the child, which may run as another user
  fs::remove(err);
  pid_t child = fork();
  if (child == 0) {
    alarm(5);
    if (before) before();
    std::ofstream o(out, std::ios::trunc), e(err, std::ios::trunc);
    std::string error;
    int rc = 2;
    if (auto cl = ParseCommandLine(args, error))
      rc = RunCommand(*cl, o, e);
    else
      e << "boxer: " << error << "\n";
    rlimit files{};  // a case's limit on file sizes must not cut the report
    getrlimit(RLIMIT_FSIZE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_FSIZE, &files);
    o.close();
    e.close();
    _exit(rc);
  }
  Outcome r;
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = ReadAll(out);
  r.err = ReadAll(err);
  return r;
}

// A fresh copy of the shipped content, changed by the case.
class BrokenContent : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("broken_content_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::copy(BOXER_CONTENT_DIR, dir_, fs::copy_options::recursive);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::all, ec);
    fs::remove_all(dir_, ec);
  }
  fs::path At(const std::string& rel) const { return dir_ / rel; }
  std::string Text(const std::string& rel) const { return ReadAll(At(rel)); }
  void Put(const std::string& rel, const std::string& text) const {
    fs::remove(At(rel));
    std::ofstream(At(rel), std::ios::binary) << text;
  }
  // Replaces the first match of the regular expression from in the file with to.
  void Edit(const std::string& rel, const std::string& from, const std::string& to) const {
    std::string t = Text(rel);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(t, m, std::regex(from))) << from << " not in " << rel;
    Put(rel, t.replace(size_t(m.position(0)), size_t(m.length(0)), to));
  }
  void Fifo(const std::string& rel) const {
    fs::remove(At(rel));
    ASSERT_EQ(mkfifo(At(rel).c_str(), 0644), 0);
  }
  void Link(const std::string& rel, const std::string& target) const {
    fs::remove(At(rel));
    fs::create_symlink(target, At(rel));
  }
  Outcome Boxer(std::vector<std::string> args, const std::function<void()>& before = {}) const {
    args.push_back("--content");
    args.push_back(dir_.string());
    return RunBoxer(args, before);
  }
  fs::path dir_;
};

struct Case {
  const char* name;
  std::function<void(const BrokenContent&)> make;
  std::vector<std::string> command;  // run with --content <the copy>
  // A regular expression some line of the output must hold: where the fault
  // has a place, "file:line:column: path: problem" (the shipped content moves,
  // so its lines and columns are matched as numbers).
  const char* message;
};

const std::vector<std::string> kSim = {"sim", "scenes/level1.json", "--autoplay", "win"};
#define PLACE R"(:\d+:\d+: )"

std::vector<Case> Cases() {
  using B = const BrokenContent&;
  return {
      {"data asset cycle",
       [](B b) {
         b.Edit("audio/data/punch.json", R"(audio/punch_1\.wav)", "audio/data/game_sounds.json");
       },
       kSim,
       R"(audio/data/\w+\.json)" PLACE
       R"([\w.\[\]]+: asset cycle: audio/data/(punch|game_sounds)\.json -> audio/data/(punch|game_sounds)\.json -> audio/data/(punch|game_sounds)\.json)"},
      {"template cycle",
       [](B b) {
         b.Put("prefabs/loop_a.json",
               R"({"object": {"name": "A", "children": [{"template": "prefabs/loop_b.json"}]}})");
         b.Put("prefabs/loop_b.json",
               R"({"object": {"name": "B", "children": [{"template": "prefabs/loop_a.json"}]}})");
       },
       {"check", "prefabs/loop_a.json"},
       R"(prefabs/loop_b\.json:1:52: object\.children\[0\]\.template: asset cycle: prefabs/loop_a\.json -> prefabs/loop_b\.json -> prefabs/loop_a\.json)"},
      {"sound is a FIFO", [](B b) { b.Fifo("audio/coin.wav"); }, kSim,
       R"(audio/data/coin\.json)" PLACE
       R"(clips\[0\]: sound "audio/coin\.wav": cannot read sound: it is a FIFO, not a regular file)"},
      {"font is a FIFO", [](B b) { b.Fifo("fonts/DejaVuSans.ttf"); }, kSim,
       R"(fonts/DejaVuSans\.ttf: cannot read font: it is a FIFO, not a regular file)"},
      {"scene is a FIFO",
       [](B b) { b.Fifo("scenes/level1.json"); },
       {"check", "scenes/level1.json"},
       R"(scenes/level1\.json: cannot read file: it is a FIFO, not a regular file)"},
      {"scene is a folder",
       [](B b) { fs::create_directories(b.At("scenes/room.json")); },
       {"sim", "scenes/room.json"},
       R"(scenes/room\.json: cannot read file: it is a folder)"},
      {"font links to a device", [](B b) { b.Link("fonts/DejaVuSans.ttf", "/dev/zero"); }, kSim,
       R"(fonts/DejaVuSans\.ttf: asset "fonts/DejaVuSans\.ttf" leads outside the content folder)"},
      {"font is a PNG",
       [](B b) { b.Put("fonts/DejaVuSans.ttf", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
       kSim, R"(fonts/DejaVuSans\.ttf: .*font)"},
      {"truncated sound",
       [](B b) { b.Put("audio/coin.wav", b.Text("audio/coin.wav").substr(0, 100)); }, kSim,
       R"(audio/data/coin\.json)" PLACE
       R"(clips\[0\]: sound "audio/coin\.wav": RIFF header: declares \d+ bytes but the file holds 100)"},
      {"input trace is a FIFO",
       [](B b) { b.Fifo("trace.txt"); },
       {"sim", "scenes/level1.json", "--input", "%/trace.txt"},
       R"(trace\.txt: cannot read input trace: it is a FIFO, not a regular file)"},
      {"input trace is a device",
       [](B) {},
       {"sim", "scenes/level1.json", "--input", "/dev/zero"},
       R"(/dev/zero: cannot read input trace: it is a character device, not a regular file)"},
      {"input trace is a folder",
       [](B) {},
       {"sim", "scenes/level1.json", "--input", "%/scenes"},
       R"(scenes: cannot read input trace: it is a folder, not a regular file)"},
      {"wall hit points below zero",
       [](B b) { b.Edit("scenes/level1.json", R"("hp": \d+)", R"("hp": -30)"); }, kSim,
       R"(scenes/level1\.json)" PLACE
       R"(objects\[\d+\]\.components\[\d+\]\.hp: must be at least 1, got -30)"},
      {"wall hit points zero",
       [](B b) { b.Edit("scenes/level1.json", R"("hp": \d+)", R"("hp": 0)"); },
       {"check", "scenes/level1.json"},
       R"(scenes/level1\.json)" PLACE
       R"(objects\[\d+\]\.components\[\d+\]\.hp: must be at least 1, got 0)"},
      {"collider size below zero",
       [](B b) { b.Edit("prefabs/gloves.json", R"("size": \[)", R"("size": [-1, 1, 1], "_": [)"); },
       {"check", "prefabs/gloves.json"},
       R"(prefabs/gloves\.json)" PLACE
       R"(object\.components\[\d+\]\.size: must be above 0, got -1)"},
      {"scale zero",
       [](B b) {
         b.Edit("scenes/level1.json", R"("transform": \{)", R"("transform": {"scale": 0, )");
       },
       {"check", "scenes/level1.json"},
       R"(scenes/level1\.json)" PLACE R"(objects\[0\]\.transform\.scale: a scale must not be 0)"},
      {"particle count too large",
       [](B b) {
         b.Edit("scenes/level1.json", R"("maxParticles": \d+)", R"("maxParticles": 2000000000)");
       },
       kSim,
       R"(scenes/level1\.json)" PLACE
       R"([\w.\[\]]+\.maxParticles: must be from 0 to 100000, got 2e\+09)"},
      {"sound volume too loud",
       [](B b) { b.Edit("audio/data/coin.json", R"("volume": [\d.]+)", R"("volume": 3)"); }, kSim,
       R"(audio/data/coin\.json)" PLACE R"(volume: must be from 0 to 1, got 3)"},
      {"sound pitch too high",
       [](B b) { b.Edit("audio/data/coin.json", R"("pitchVariant": [\d.]+)", R"("pitch": 5)"); },
       {"check", "audio/data/coin.json"},
       R"(audio/data/coin\.json)" PLACE R"(pitch: must be from 0 to 2, got 5)"},
      {"sound without clips",
       [](B b) { b.Put("audio/data/coin.json", R"({"type": "AudioData", "clips": []})"); },
       {"check", "audio/data/coin.json"},
       R"(audio/data/coin\.json:1:32: clips: needs at least one item)"},
      {"unknown mesh",
       [](B b) { b.Edit("scenes/level1.json", R"("mesh": "Cube")", R"("mesh": "Cubo")"); },
       {"check", "scenes/level1.json"},
       R"(scenes/level1\.json)" PLACE R"([\w.\[\]]+\.mesh: unknown mesh "Cubo")"},
      {"missing texture",
       [](B b) {
         b.Edit("materials/gold.json", R"("color")", R"("texture": "textures/none.png", "color")");
       },
       {"check", "materials/gold.json"},
       R"(materials/gold\.json)" PLACE R"(texture: cannot read image: No such file or directory)"},
      {"texture outside the content folder",
       [](B b) {
         b.Edit("materials/gold.json", R"("color")",
                R"("texture": "../../../../etc/passwd", "color")");
       },
       {"check", "materials/gold.json"},
       R"(materials/gold\.json)" PLACE
       R"(texture: texture path "\.\./\.\./\.\./\.\./etc/passwd" must stay inside the content folder)"},
      {"escape sequence in a type name",
       [](B b) {
         b.Put("scenes/odd.json",
               "{\"objects\": [{\"components\": [{\"type\": \"\\u001b[31mRed\"}]}]}");
       },
       {"check", "scenes/odd.json"},
       R"(scenes/odd\.json)" PLACE
       R"(objects\[0\]\.components\[0\]\.type: unknown component type "\\x1b\[31mRed")"},
      {"language table missing terms",
       [](B b) { b.Edit("loc/French.json", R"("Play": "[^"]*",)", ""); }, kSim,
       R"(loc/French\.json)" PLACE R"(terms: missing the terms "Play" that English has)"},
      {"frame time the engine would clamp",
       [](B) {},
       {"sim", "scenes/level1.json", "--dt", "0.5"},
       R"(--dt takes seconds from 0\.0001 to 0\.333)"},
  };
}
#undef PLACE

TEST_F(BrokenContent, EachGivesALocatedMessageAndFailsWholly) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.make(*this);
    std::vector<std::string> command;
    for (const std::string& a : c.command)
      command.push_back(a.rfind("%/", 0) == 0 ? (dir_ / a.substr(2)).string() : a);
    Outcome r = Boxer(command);
    const std::string all = r.out + r.err;
    EXPECT_EQ(r.signal, 0) << "crashed or hung:\n" << all;
    EXPECT_NE(r.status, 0) << all;
    EXPECT_TRUE(std::regex_search(all, std::regex(c.message))) << c.message << "\n" << all;
    // No run started: a refused sim prints no frame count and no outcome.
    EXPECT_EQ(all.find("frames="), std::string::npos) << all;
    EXPECT_EQ(all.find('\x1b'), std::string::npos) << "raw escape reached the terminal";
  }
}

// Each fault once: a template cycle used by a scene twice, and a broken data
// asset named from three places, are each one line of the check.
TEST_F(BrokenContent, EachFaultIsReportedOnce) {
  Edit("audio/data/punch.json", R"(audio/punch_1\.wav)", "audio/data/game_sounds.json");
  Outcome r = Boxer({"check", dir_.string()});
  EXPECT_EQ(r.status, 1);
  size_t cycles = 0;
  for (size_t at = r.out.find("asset cycle"); at != std::string::npos;
       at = r.out.find("asset cycle", at + 1))
    ++cycles;
  EXPECT_EQ(cycles, 1u) << r.out;
  std::istringstream lines(r.out);
  std::set<std::string> seen;
  for (std::string line; std::getline(lines, line);)
    EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
}

// What looks unusual but is fine: a sound checked as a sound, a scene reached
// through a link inside the content folder.
TEST_F(BrokenContent, UnusualButValidFilesPass) {
  Outcome wav = Boxer({"check", "audio/coin.wav"});
  EXPECT_EQ(wav.status, 0) << wav.out << wav.err;
  EXPECT_NE((wav.out + wav.err).find("0 fault(s)"), std::string::npos) << wav.out << wav.err;
  Link("scenes/linked.json", "level1.json");
  Outcome linked = Boxer({"check", "scenes/linked.json"});
  EXPECT_EQ(linked.status, 0) << linked.out << linked.err;
  Outcome sim = Boxer({"sim", "scenes/linked.json", "--frames", "30"});
  EXPECT_EQ(sim.status, 0) << sim.out << sim.err;
}

// A recording that cannot be written (here: a file size limit, as a full disk
// would) fails with the system's reason, and leaves no partial file.
TEST_F(BrokenContent, FailedRecordingSaysWhyAndExitsOne) {
  const fs::path rec = dir_ / "rec.txt";
  Outcome r = Boxer({"sim", "scenes/sample.json", "--frames", "5", "--input",
                     (dir_ / "in.txt").string(), "--record", rec.string()},
                    [&] {
                      std::ofstream(dir_ / "in.txt") << "1 down 1 1\n2 move 3 3\n3 up 3 3\n";
                      signal(SIGXFSZ, SIG_IGN);
                      rlimit small{16, RLIM_INFINITY};
                      setrlimit(RLIMIT_FSIZE, &small);
                    });
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("rec.txt: cannot write: File too large"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(rec));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".rec.txt"), std::string::npos) << e.path();
}

// fx saves: the file is replaced whole or not at all, keeps its mode and
// owner, and nothing fx did not make is touched.
class FxSave : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(testing::TempDir()) / ("fx_save_content_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::copy(BOXER_TEST_DIR "/../fx/content", dir_, fs::copy_options::recursive);
    file_ = dir_ / "prefabs/ragdoll_hero.json";
  }
  void TearDown() override { fs::remove_all(dir_); }
  Outcome Fx(const std::function<void()>& before = {}) const {
    return RunBoxer({"fx", "FindObjects", "prefabs/ragdoll_hero.json", "--content", dir_.string()},
                    before);
  }
  bool Loads() const {
    return RunBoxer({"check", "prefabs/ragdoll_hero.json", "--content", dir_.string()}).status == 0;
  }
  fs::path dir_, file_;
};

TEST_F(FxSave, KeepsModeAndOwnerAndLeavesOtherFilesAlone) {
  ASSERT_EQ(chmod(file_.c_str(), 0600), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(file_.c_str(), 65534, 65534), 0);
  }
  std::ofstream(file_.string() + ".tmp") << "the user's own notes";
  Outcome r = Fx();
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  struct stat st {};
  ASSERT_EQ(stat(file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  EXPECT_EQ(ReadAll(file_.string() + ".tmp"), "the user's own notes");
  EXPECT_NE(ReadAll(file_).find("\"rigidbodies\""), std::string::npos);
  for (const auto& e : fs::directory_iterator(file_.parent_path()))
    EXPECT_EQ(e.path().filename().string().rfind(".ragdoll_hero", 0), std::string::npos)
        << "temporary file left behind: " << e.path();
}

TEST_F(FxSave, RefusesWhatItMayNotReplace) {
  const std::string before = ReadAll(file_);
  // A hard link: a new file would part the two names.
  fs::create_hard_link(file_, dir_ / "prefabs/hero_link.json");
  Outcome linked = Fx();
  EXPECT_EQ(linked.status, 1);
  EXPECT_NE(linked.err.find("prefabs/ragdoll_hero.json: cannot replace it: it has 2 hard links"),
            std::string::npos)
      << linked.err;
  EXPECT_EQ(ReadAll(file_), before);
  fs::remove(dir_ / "prefabs/hero_link.json");
  // A file the user may not write (as another user than its owner).
  ASSERT_EQ(chmod(file_.c_str(), 0444), 0);
  fs::permissions(dir_ / "prefabs", fs::perms::all);
  Outcome locked = Fx([] {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
  });
  EXPECT_EQ(locked.status, 1) << locked.out << locked.err;
  EXPECT_NE(locked.err.find("prefabs/ragdoll_hero.json: may not write it: Permission denied"),
            std::string::npos)
      << locked.err;
  EXPECT_EQ(ReadAll(file_), before);
}

TEST_F(FxSave, TwoAtOnceEachLeaveAWholeFile) {
  const fs::path out = fs::path(testing::TempDir());
  pid_t a = fork();
  if (a == 0) _exit(Fx().status);
  Outcome b = Fx();
  int status = 0;
  waitpid(a, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_TRUE(Loads());
}

}  // namespace
}  // namespace boxer
