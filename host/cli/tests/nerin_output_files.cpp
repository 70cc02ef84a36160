// End-to-end checks that nerin loses no output: every output file is
// checked before the first line runs (a folder, a missing folder, a place
// that cannot be written, two spellings of one file are refused with status
// 2 and no line run), a file written at the end replaces an earlier one only
// once complete (a failed write leaves it whole and no temporary file), the
// JSON log keeps whole lines when a write fails, and every failed write says
// why.  The stored results' text and Matlab forms are written under their
// labels, the same labels as the JSON table's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path workFolder(std::string const& name) {
  const fs::path work =
      fs::path(::testing::TempDir()) / ("nerin_output_files_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(work);
  fs::create_directories(work);
  return work;
}

std::string readFile(fs::path const& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream os;
  os << file.rdbuf();
  return os.str();
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads two pipes to their ends, both at once.
void readBoth(int out, int err, Outcome& run) {
  pollfd fds[] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* into[] = {&run.out, &run.err};
  int open = 2;
  char buffer[4096];
  while (open > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t const n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

// Runs nerin with args in dir, standard input from /dev/null and its other
// streams into pipes (or standard output into standardOutputFile); with
// fileSizeLimit, no file it writes may grow past
// that many bytes (a write past it fails as on a full disk, with EFBIG).
Outcome runNerin(std::vector<std::string> args, fs::path const& dir, std::optional<rlim_t> fileSizeLimit = {},
                 fs::path const& standardOutputFile = {}) {
  args.insert(args.begin(), NERIN_PATH);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2], err[2];
  Outcome run;
  if (pipe(out) != 0 || pipe(err) != 0) return run;
  pid_t const pid = fork();
  if (pid == 0) {
    int const in = open("/dev/null", O_RDONLY);
    int const into = standardOutputFile.empty() ? out[1] : open(standardOutputFile.c_str(), O_WRONLY | O_CREAT, 0644);
    if (in < 0 || into < 0 || dup2(in, 0) < 0 || dup2(into, 1) < 0 || dup2(err[1], 2) < 0 || chdir(dir.c_str()) != 0)
      _exit(127);
    close(out[0]);
    close(err[0]);
    if (fileSizeLimit) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  readBoth(out[0], err[0], run);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  return run;
}

// The files of a folder, by name.
std::vector<std::string> filesIn(fs::path const& dir) {
  std::vector<std::string> names;
  for (auto const& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A script whose lines would show: a setting echoes, a locus is stored.
char const* const kScript =
    "Duke Flux Params: 3 -1 0.001 0.3\n"
    "Current Point: 0.4 0.6\n"
    "Hugoniot\n"
    "Coincidence\n";

struct Refusal {
  char const* title;
  std::vector<std::string> args;  // before the script
  std::string err;                // standard error, exactly; "*" at the end: a prefix
};

// Runs each refusal's options before the script in work: status 2, its
// message, nothing echoed, and the folder holds just `files` afterwards.
void expectRefused(fs::path const& work, std::vector<Refusal> const& refusals,
                   std::vector<std::string> const& files) {
  for (Refusal const& refusal : refusals) {
    SCOPED_TRACE(refusal.title);
    std::vector<std::string> args = refusal.args;
    args.push_back("s.nerin");
    Outcome const run = runNerin(args, work);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    if (refusal.err.back() == '*')
      EXPECT_EQ(run.err.substr(0, refusal.err.size() - 1), refusal.err.substr(0, refusal.err.size() - 1)) << run.err;
    else
      EXPECT_EQ(run.err, refusal.err);
    EXPECT_EQ(filesIn(work), files);
  }
}

// Each refusal comes before any line runs: status 2, nothing echoed, no file
// made.
TEST(OutputFiles, AnOutputThatCannotBeWrittenIsRefusedBeforeAnyLineRuns) {
  const std::vector<Refusal> refusals = {
      {"a folder", {"--json-table", "d"}, "nerin: --json-table 'd' cannot be written: it is a folder\n"},
      {"a folder for the log", {"--json-log", "d"}, "nerin: --json-log 'd' cannot be written: it is a folder\n"},
      {"a name with a folder's last part",
       {"--svg", "d/"},
       "nerin: --svg 'd/' cannot be written: it names a folder, not a file\n"},
      {"the current folder", {"--text", "."}, "nerin: --text '.' cannot be written: it names a folder, not a file\n"},
      {"a missing folder",
       {"--json-table", "no/dir/t.json"},
       "nerin: --json-table 'no/dir/t.json' cannot be written: its folder 'no/dir' does not exist\n"},
      {"a missing folder of a picture",
       {"--svg", "no/p.svg"},
       "nerin: --svg 'no/p.svg' cannot be written: its folder 'no' does not exist\n"},
      {"a missing folder of the Matlab form",
       {"--matlab", "no/m.txt"},
       "nerin: --matlab 'no/m.txt' cannot be written: its folder 'no' does not exist\n"},
      {"a place where no file can be made",
       {"--json-table", "/sys/t.json"},
       "nerin: --json-table '/sys/t.json' cannot be written: *"},
      {"a later output among good ones",
       {"--json-log", "log.jsonl", "--svg", "d/p.svg", "--text", "d"},
       "nerin: --text 'd' cannot be written: it is a folder\n"},
  };
  const fs::path work = workFolder("refused");
  std::ofstream(work / "s.nerin") << kScript;
  fs::create_directory(work / "d");
  expectRefused(work, refusals, {"d", "s.nerin"});
  EXPECT_TRUE(fs::is_empty(work / "d"));
  fs::remove_all(work);
}

// Two names of one file that is not there yet, however spelled.
TEST(OutputFiles, TwoSpellingsOfOneNewFileAreRefused) {
  const fs::path work = workFolder("aliases");
  std::ofstream(work / "s.nerin") << kScript;
  fs::create_directory_symlink(".", work / "self");
  fs::create_directory(work / "sub");
  std::string const absolute = (work / "x.json").string();
  const std::vector<Refusal> refusals = {
      {"dot slash",
       {"--json-log", "./x.json", "--json-table", "x.json"},
       "nerin: --json-table 'x.json' is the same file as --json-log './x.json': an output must be a file of its "
       "own\n"},
      {"absolute",
       {"--json-log", absolute, "--json-table", "x.json"},
       "nerin: --json-table 'x.json' is the same file as --json-log '" + absolute +
           "': an output must be a file of its own\n"},
      {"a link to the folder",
       {"--json-log", "x.json", "--json-table", "self/x.json"},
       "nerin: --json-table 'self/x.json' is the same file as --json-log 'x.json': an output must be a file of its "
       "own\n"},
      {"through a folder and back",
       {"--json-table", "./x.json", "--svg", "sub/../x.json"},
       "nerin: --svg 'sub/../x.json' is the same file as --json-table './x.json': an output must be a file of its "
       "own\n"},
      {"the same spelling",
       {"--text", "x.json", "--matlab", "x.json"},
       "nerin: --matlab 'x.json' is the same file as --text 'x.json': an output must be a file of its own\n"},
      {"a window picture",
       {"--svg", "run.svg", "--json-table", "self/run-TORS-Quad-wave-manifold.svg"},
       "nerin: the window picture 'run-TORS-Quad-wave-manifold.svg' is the same file as --json-table "
       "'self/run-TORS-Quad-wave-manifold.svg': an output must be a file of its own\n"},
  };
  expectRefused(work, refusals, {"s.nerin", "self", "sub"});
  fs::remove_all(work);
}

// A standard stream that goes to a regular file is no output's to replace;
// a pipe is.
TEST(OutputFiles, TheFileStandardOutputGoesToIsNoOutput) {
  const fs::path work = workFolder("streams");
  std::ofstream(work / "s.nerin") << kScript;
  Outcome const refused = runNerin({"--json-table", "/dev/stdout", "s.nerin"}, work, {}, work / "echo.txt");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "nerin: --json-table '/dev/stdout' is the same file as standard output: an output must be a file of its "
            "own\n");
  EXPECT_EQ(readFile(work / "echo.txt"), "");
  Outcome const piped = runNerin({"--json-table", "/dev/stdout", "s.nerin"}, work);
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(piped.out.find("\"label\": \"Coincidence\""), std::string::npos);
  fs::remove_all(work);
}

// A run refused once the plug-in is loaded (a window picture's name) leaves
// an earlier log as it was.
TEST(OutputFiles, ARefusedRunLeavesTheEarlierLog) {
  const fs::path work = workFolder("earlier_log");
  std::ofstream(work / "s.nerin") << kScript;
  std::ofstream(work / "log.jsonl") << "earlier\n";
  Outcome const run = runNerin(
      {"--json-log", "log.jsonl", "--svg", "run.svg", "--json-table", "run-TORS-Quad-wave-manifold.svg", "s.nerin"},
      work);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(readFile(work / "log.jsonl"), "earlier\n");
  fs::remove_all(work);
}

// A write that fails part way (the file may not grow past a limit, as on a
// full disk) leaves the earlier file whole and no temporary file beside it.
TEST(OutputFiles, AFailedWriteLeavesTheEarlierFileWhole) {
  const fs::path work = workFolder("full");
  std::ofstream(work / "s.nerin") << kScript;
  struct Output {
    char const* option;
    char const* name;
  };
  for (Output const output : {Output{"--json-table", "t.json"}, Output{"--text", "t.txt"},
                              Output{"--matlab", "m.txt"}, Output{"--svg", "p.svg"}}) {
    SCOPED_TRACE(output.option);
    std::string const earlier = "the earlier file\n";
    std::ofstream(work / output.name) << earlier;
    Outcome const run = runNerin({output.option, output.name, "s.nerin"}, work, 4096);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out, "");  // the lines ran
    EXPECT_NE(run.err.find("nerin: cannot write '" + std::string(output.name) + "': File too large\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(readFile(work / output.name), earlier);
    // The window picture beside p.svg may or may not fit; if not, it too is
    // left as it was (not there).
    std::vector<std::string> files = filesIn(work);
    std::erase(files, "p-TORS-Quad-wave-manifold.svg");
    std::vector<std::string> expected{output.name, "s.nerin"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files, expected);
    fs::remove(work / "p-TORS-Quad-wave-manifold.svg");
    fs::remove(work / output.name);
  }
  fs::remove_all(work);
}

// Written whole, the outputs replace the earlier files and keep their
// permissions.
TEST(OutputFiles, ACompleteWriteReplacesTheEarlierFile) {
  const fs::path work = workFolder("replaced");
  std::ofstream(work / "s.nerin") << kScript;
  std::ofstream(work / "t.json") << "old";
  fs::permissions(work / "t.json", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("t.json", work / "link.json");
  Outcome const run = runNerin({"--json-table", "link.json", "s.nerin"}, work);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(work / "link.json"));
  json const table = json::parse(readFile(work / "t.json"), nullptr, false);
  ASSERT_TRUE(table.is_array());
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(fs::status(work / "t.json").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(filesIn(work), (std::vector<std::string>{"link.json", "s.nerin", "t.json"}));
  fs::remove_all(work);
}

// Every output that cannot be written says why, in one form.
TEST(OutputFiles, AFailedWriteSaysWhy) {
  const fs::path work = workFolder("why");
  std::ofstream(work / "s.nerin") << kScript;
  for (char const* option : {"--json-log", "--json-table", "--text", "--matlab", "--svg"}) {
    SCOPED_TRACE(option);
    Outcome const run = runNerin({option, "/dev/full", "s.nerin"}, work);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("nerin: cannot write '/dev/full': No space left on device\n"), std::string::npos)
        << run.err;
  }
  fs::remove_all(work);
}

// The log is written as the run goes; when a write fails it keeps the whole
// lines before it, each a JSON value, and says why.
TEST(OutputFiles, AFailedLogWriteLeavesWholeLines) {
  const fs::path work = workFolder("log");
  std::ofstream(work / "s.nerin") << kScript;
  Outcome const run = runNerin({"--json-log", "log.jsonl", "s.nerin"}, work, 300);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("nerin: cannot write 'log.jsonl': File too large\n"), std::string::npos) << run.err;
  std::string const log = readFile(work / "log.jsonl");
  EXPECT_GT(log.size(), 0u);
  EXPECT_LE(log.size(), 300u);
  ASSERT_EQ(log.back(), '\n');
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    json const value = json::parse(line, nullptr, false);
    EXPECT_FALSE(value.is_discarded()) << line;
    EXPECT_TRUE(value.contains("name") && value.contains("value")) << line;
  }
  fs::remove_all(work);
}

// The text and Matlab forms hold each stored result under the label the
// JSON table gives it, in the same order; the Hugoniot locus's Matlab form
// is its table of segments.
TEST(OutputFiles, TheTextAndMatlabFormsHoldEachStoredResultUnderItsLabel) {
  const fs::path work = workFolder("forms");
  std::ofstream(work / "s.nerin") << kScript;
  Outcome const run = runNerin({"--json-table", "t.json", "--text", "t.txt", "--matlab", "m.txt", "s.nerin"}, work);
  ASSERT_EQ(run.status, 0) << run.err;
  json const table = json::parse(readFile(work / "t.json"), nullptr, false);
  ASSERT_TRUE(table.is_array());
  auto const labels = [](std::string const& text, std::string const& prefix) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    return found;
  };
  std::vector<std::string> expected;
  for (json const& entry : table) expected.push_back(entry.at("label"));
  std::string const text = readFile(work / "t.txt"), matlab = readFile(work / "m.txt");
  EXPECT_EQ(labels(text, "# label: "), expected);
  EXPECT_EQ(labels(matlab, "%% label: "), expected);
  EXPECT_NE(text.find("# label: Hugoniot at point: 0.4 0.6\nHugoniot\nUnclassified Hugoniot\n# refState: 0.4 0.6\n"),
            std::string::npos);
  EXPECT_NE(matlab.find("%% label: Hugoniot at point: 0.4 0.6\n%% HugoniotCurve InputPoint: 0.4 0.6\n"),
            std::string::npos);
  fs::remove_all(work);
}

}  // namespace
