// End-to-end runs of the command-line host: each script of this folder (and
// each example script) is copied into a fresh working folder and runs there
// in a fresh nerin process, named by its file name alone; its standard
// output, standard error, exit status, JSON log and JSON table are compared
// with the golden files beside it, and the script must be left byte for
// byte as it was:
//   NAME.nerin       the script, given as nerin's last argument
//   NAME.args        options put before it (words separated by blanks; ""
//                    is an empty word)
//   NAME.stdin       standard input (/dev/null when absent)
//   NAME.out         expected standard output (always compared)
//   NAME.err         expected standard error (compared when present)
//   NAME.status      expected exit status (0 when absent)
//   NAME.jsonl       expected JSON log (run with --json-log when present)
//   NAME.table.json  expected JSON table (run with --json-table when present)
// Texts must match exactly except for numbers, which may differ by a
// relative 1e-9 (both NaN, or the same infinity, count as equal; a number
// too large for a double reads as an infinity).  In options and expected
// texts @TESSIK@ stands for the path of the utility library (a shared
// object without a model entry) and @THROWING@ for a plug-in whose entry
// throws.
//
// Runs whose standard streams fail (a full disk, a closed pipe, a directory
// as standard input) follow the golden runs.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Script {
  fs::path script;  // the script to run
  fs::path golden;  // golden files: this path with the extensions above
  std::string name;
};

// gtest names each run by its script.
void PrintTo(Script const& s, std::ostream* os) { *os << s.name; }

std::vector<Script> scripts() {
  std::vector<Script> found;
  auto collect = [&found](fs::path const& dir, fs::path const& goldenDir, std::string const& prefix) {
    if (!fs::is_directory(dir)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".nerin") continue;
      const std::string stem = entry.path().stem().string();
      found.push_back({entry.path(), goldenDir / stem, prefix + stem});
    }
  };
  collect(NERIN_SCRIPTS_DIR, NERIN_SCRIPTS_DIR, "");
  collect(NERIN_EXAMPLES_DIR, fs::path(NERIN_SCRIPTS_DIR) / "examples", "example_");
  std::sort(found.begin(), found.end(), [](Script const& a, Script const& b) { return a.name < b.name; });
  return found;
}

std::string substitute(std::string text) {
  const std::pair<std::string, std::string> keys[] = {{"@TESSIK@", NERIN_TESSIK_PATH},
                                                      {"@THROWING@", NERIN_THROWING_PLUGIN_PATH}};
  for (auto const& [key, path] : keys)
    for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), path);
  return text;
}

bool readFile(fs::path const& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream os;
  os << file.rdbuf();
  text = os.str();
  return true;
}

// Where a run's standard streams go: files by name, or (for standard
// output) an open descriptor.
struct Streams {
  fs::path in = "/dev/null";
  fs::path out;
  int outDescriptor = -1;
  fs::path err;
};

// Runs the program in the folder `dir`; returns the exit status (-1 when it
// did not exit normally).
int run(std::vector<std::string> const& args, fs::path const& dir, Streams const& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, streams.in.c_str(), O_RDONLY, 0);
  if (streams.outDescriptor >= 0)
    posix_spawn_file_actions_adddup2(&actions, streams.outDescriptor, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, streams.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, streams.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<char*> argv;
  for (std::string const& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  int const spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path workFolder(std::string const& name) {
  const fs::path work = fs::path(::testing::TempDir()) / ("nerin_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  return work;
}

// Compares texts exactly, except that numbers may differ by a relative
// 1e-9; returns an empty text when they match, else where they differ.
std::string compare(std::string const& actual, std::string const& expected) {
  static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[-+]?nan|[-+]?inf)");
  auto split = [](std::string const& text, std::vector<std::string>& words, std::vector<double>& numbers) {
    std::size_t last = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it) {
      words.push_back(text.substr(last, static_cast<std::size_t>(it->position()) - last));
      numbers.push_back(std::strtod(it->str().c_str(), nullptr));
      last = static_cast<std::size_t>(it->position() + it->length());
    }
    words.push_back(text.substr(last));
  };
  std::vector<std::string> wordsA, wordsE;
  std::vector<double> numbersA, numbersE;
  split(actual, wordsA, numbersA);
  split(expected, wordsE, numbersE);
  const std::string diff = "--- actual\n" + actual + "--- expected\n" + expected;
  if (wordsA != wordsE) return "texts differ\n" + diff;
  for (std::size_t i = 0; i < numbersA.size(); ++i) {
    double const a = numbersA[i], e = numbersE[i];
    if (a == e || (std::isnan(a) && std::isnan(e))) continue;  // equal infinities too
    if (!(std::fabs(a - e) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(e)})))
      return "number " + std::to_string(i) + " differs\n" + diff;
  }
  return "";
}

class Golden : public ::testing::TestWithParam<Script> {};

TEST_P(Golden, Run) {
  Script const& s = GetParam();
  const fs::path work = workFolder(s.name);
  const std::string scriptName = s.script.filename().string();
  std::string original;
  ASSERT_TRUE(readFile(s.script, original));
  fs::copy_file(s.script, work / scriptName);

  std::vector<std::string> args{NERIN_PATH};
  std::string text;
  if (readFile(s.golden.string() + ".args", text)) {
    std::istringstream words(substitute(text));
    for (std::string word; words >> word;) args.push_back(word == "\"\"" ? std::string() : word);
  }
  std::string expectedLog, expectedTable;
  bool const log = readFile(s.golden.string() + ".jsonl", expectedLog);
  bool const table = readFile(s.golden.string() + ".table.json", expectedTable);
  if (log) args.insert(args.end(), {"--json-log", "log.jsonl"});
  if (table) args.insert(args.end(), {"--json-table", "table.json"});
  args.push_back(scriptName);

  Streams streams;
  streams.out = work / "stdout";
  streams.err = work / "stderr";
  if (fs::exists(s.golden.string() + ".stdin")) streams.in = s.golden.string() + ".stdin";
  int const status = run(args, work, streams);
  int expectedStatus = 0;
  if (readFile(s.golden.string() + ".status", text)) expectedStatus = std::stoi(text);

  std::string out, err, expected;
  ASSERT_TRUE(readFile(work / "stdout", out));
  ASSERT_TRUE(readFile(work / "stderr", err));
  EXPECT_EQ(status, expectedStatus) << "stderr:\n" << err;
  ASSERT_TRUE(readFile(s.golden.string() + ".out", expected)) << s.golden << ".out is missing";
  EXPECT_EQ(compare(out, substitute(expected)), "") << "standard output";
  if (readFile(s.golden.string() + ".err", expected)) {
    EXPECT_EQ(compare(err, substitute(expected)), "") << "standard error";
  }
  if (log) {
    ASSERT_TRUE(readFile(work / "log.jsonl", text));
    EXPECT_EQ(compare(text, expectedLog), "") << "JSON log";
  }
  if (table) {
    ASSERT_TRUE(readFile(work / "table.json", text));
    EXPECT_EQ(compare(text, expectedTable), "") << "JSON table";
  }
  ASSERT_TRUE(readFile(work / scriptName, text));
  EXPECT_TRUE(text == original) << "the script changed";
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

// Every change of a setting is echoed as the line that sets it again: the
// echo of each script (run as its golden run is, without the options that
// change what a run may do), replayed as a script, runs without a refusal
// (exit 0) and gives the same echo and the same JSON table.  Scripts whose
// options are the point of the run (bad options, missing plug-ins; any
// option but the verbosity) and runs on standard input are left out.
class EchoReplay : public ::testing::TestWithParam<Script> {};

TEST_P(EchoReplay, GivesTheSameEchoAndTable) {
  Script const& s = GetParam();
  // The options of the golden run, when they only set the verbosity.
  std::vector<std::string> options;
  std::string text;
  if (readFile(s.golden.string() + ".args", text)) {
    std::istringstream words(text);
    for (std::string word; words >> word;) options.push_back(word);
    if (options.size() != 2 || options[0] != "-v" || options[1].rfind("-", 0) == 0)
      GTEST_SKIP() << "a run about its options";
  }
  if (fs::exists(s.golden.string() + ".stdin")) GTEST_SKIP() << "a run about standard input";
  auto command = [&options](std::string const& table, std::string const& script) {
    std::vector<std::string> args{NERIN_PATH};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"--json-table", table, script});
    return args;
  };
  const fs::path work = workFolder("replay_" + s.name);
  fs::copy_file(s.script, work / "first.nerin");
  Streams first;
  first.out = work / "first.out";
  first.err = work / "first.err";
  run(command("first.json", "first.nerin"), work, first);
  std::string echo, table;
  ASSERT_TRUE(readFile(work / "first.out", echo));
  ASSERT_TRUE(readFile(work / "first.json", table));
  fs::copy_file(work / "first.out", work / "replay.nerin");

  Streams replay;
  replay.out = work / "replay.out";
  replay.err = work / "replay.err";
  int const status = run(command("replay.json", "replay.nerin"), work, replay);
  std::string replayEcho, replayTable, err;
  ASSERT_TRUE(readFile(work / "replay.out", replayEcho));
  ASSERT_TRUE(readFile(work / "replay.json", replayTable));
  ASSERT_TRUE(readFile(work / "replay.err", err));
  EXPECT_EQ(status, 0) << "standard error of the replay:\n" << err;
  EXPECT_EQ(err.find("WARNING: Unrecognized"), std::string::npos) << err;
  EXPECT_EQ(compare(replayEcho, echo), "") << "echo of the replay";
  EXPECT_EQ(compare(replayTable, table), "") << "JSON table of the replay";
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Scripts, EchoReplay, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

// With --svg the state-space scene goes into the file named and the model's
// 3-D window into a file beside it, named after the window; a window's
// picture may not be a script either.
TEST(Pictures, EachWindowIsDrawnBesideTheSvgName) {
  const fs::path work = workFolder("pictures");
  std::ofstream(work / "s.nerin") << "Transitional Boundary Lines\nTORS WorkArea at points: 0 -1 -2 3 1 2\n";
  Streams streams;
  streams.out = work / "stdout";
  streams.err = work / "stderr";
  ASSERT_EQ(run({NERIN_PATH, "-v", "WARNING", "--svg", "run.svg", "s.nerin"}, work, streams), 0);
  const std::pair<char const*, char const*> pictures[] = {
      {"run.svg", "Quad state space"}, {"run-TORS-Quad-wave-manifold.svg", "TORS Quad wave manifold: ("}};
  for (auto const& [file, title] : pictures) {
    std::string text;
    ASSERT_TRUE(readFile(work / file, text)) << file;
    EXPECT_NE(text.find("<svg"), std::string::npos) << file;
    EXPECT_NE(text.find(title), std::string::npos) << file;
    EXPECT_NE(text.find("<polyline"), std::string::npos) << file << ": the lines are drawn";
  }

  // The TORS picture would overwrite the script: refused before anything runs.
  fs::rename(work / "s.nerin", work / "run-TORS-Quad-wave-manifold.svg");
  fs::remove(work / "run.svg");
  EXPECT_EQ(run({NERIN_PATH, "--svg", "run.svg", "run-TORS-Quad-wave-manifold.svg"}, work, streams), 2);
  std::string err;
  ASSERT_TRUE(readFile(work / "stderr", err));
  EXPECT_NE(err.find("nerin: the window picture 'run-TORS-Quad-wave-manifold.svg' is the same file as the script "
                     "'run-TORS-Quad-wave-manifold.svg': an output must be a file of its own\n"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(work / "run.svg"));
  fs::remove_all(work);
}

// A failing standard stream is reported once, after the run, with exit
// status 1; the lines still run.
TEST(StandardStreams, AFailedReadOrWriteIsReportedWithStatusOne) {
  struct Case {
    char const* name;
    char const* in;   // standard input
    char const* out;  // standard output; nullptr: a pipe whose reader is gone
    char const* err;
  };
  const Case cases[] = {
      {"full_disk", "/dev/null", "/dev/full", "nerin: cannot write standard output: No space left on device\n"},
      {"closed_pipe", "/dev/null", nullptr, "nerin: cannot write standard output: Broken pipe\n"},
      {"directory_as_input", "/", "stdout", "nerin: reading standard input failed: Is a directory\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path work = workFolder(std::string("streams_") + c.name);
    std::ofstream(work / "s.nerin") << "Viscosity Params: 4 1 0 0 1\n";
    Streams streams;
    streams.in = c.in;
    streams.err = work / "stderr";
    int pipeEnds[2] = {-1, -1};
    if (c.out == nullptr) {
      ASSERT_EQ(pipe(pipeEnds), 0);
      close(pipeEnds[0]);
      streams.outDescriptor = pipeEnds[1];
    } else {
      streams.out = c.out[0] == '/' ? fs::path(c.out) : work / c.out;
    }
    int const status = run({NERIN_PATH, "-", "s.nerin"}, work, streams);
    if (pipeEnds[1] >= 0) close(pipeEnds[1]);
    std::string err;
    ASSERT_TRUE(readFile(work / "stderr", err));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, c.err);
    fs::remove_all(work);
  }
}

// Standard error that cannot be written is an output lost: a run whose
// lines all ran but whose warning went nowhere ends with status 1.
TEST(StandardStreams, AFailedWriteToStandardErrorGivesStatusOne) {
  const fs::path work = workFolder("streams_full_error");
  // The law warns about this symmetric flux; the line runs.
  std::ofstream(work / "s.nerin") << "Duke Flux Params: 3 -1 0 0.25\n";
  Streams streams;
  streams.out = work / "stdout";
  streams.err = work / "stderr";
  EXPECT_EQ(run({NERIN_PATH, "s.nerin"}, work, streams), 0);
  std::string err;
  ASSERT_TRUE(readFile(work / "stderr", err));
  EXPECT_EQ(err.rfind("s.nerin:1: WARNING: QuadConsLaw::check_params(): ", 0), 0u) << err;
  streams.err = "/dev/full";
  EXPECT_EQ(run({NERIN_PATH, "s.nerin"}, work, streams), 1);
  fs::remove_all(work);
}

}  // namespace
