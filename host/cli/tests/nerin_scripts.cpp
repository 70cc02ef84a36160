// End-to-end runs of the command-line host: each script of this folder (and
// each example script) runs in a fresh nerin process, and its standard
// output, standard error, exit status, JSON log and JSON table are compared
// with the golden files beside it:
//   NAME.nerin       the script, given as nerin's last argument
//   NAME.args        options put before it (words separated by blanks)
//   NAME.out         expected standard output (always compared)
//   NAME.err         expected standard error (compared when present)
//   NAME.status      expected exit status (0 when absent)
//   NAME.jsonl       expected JSON log (run with --json-log when present)
//   NAME.table.json  expected JSON table (run with --json-table when present)
// Texts must match exactly except for numbers, which may differ by a
// relative 1e-9 (both NaN counts as equal).  In options and expected texts
// @TESSIK@ stands for the path of the utility library (a shared object
// without a model entry).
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
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

std::vector<Script> scripts() {
  std::vector<Script> found;
  auto collect = [&found](const fs::path& dir, const fs::path& goldenDir, const std::string& prefix) {
    if (!fs::is_directory(dir)) return;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".nerin") continue;
      const std::string stem = entry.path().stem().string();
      found.push_back({entry.path(), goldenDir / stem, prefix + stem});
    }
  };
  collect(NERIN_SCRIPTS_DIR, NERIN_SCRIPTS_DIR, "");
  collect(NERIN_EXAMPLES_DIR, fs::path(NERIN_SCRIPTS_DIR) / "examples", "example_");
  std::sort(found.begin(), found.end(), [](const Script& a, const Script& b) { return a.name < b.name; });
  return found;
}

std::string substitute(std::string text) {
  const std::string key = "@TESSIK@";
  for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), NERIN_TESSIK_PATH);
  return text;
}

bool readFile(const fs::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream os;
  os << file.rdbuf();
  text = os.str();
  return true;
}

// Runs the program with stdin from /dev/null and stdout, stderr into files;
// returns the exit status (-1 when it did not exit normally).
int run(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Compares texts exactly, except that numbers may differ by a relative
// 1e-9; returns an empty text when they match, else where they differ.
std::string compare(const std::string& actual, const std::string& expected) {
  static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?|[-+]?nan|[-+]?inf)");
  auto split = [](const std::string& text, std::vector<std::string>& words, std::vector<double>& numbers) {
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
    const double a = numbersA[i], e = numbersE[i];
    if (std::isnan(a) && std::isnan(e)) continue;
    if (!(std::fabs(a - e) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(e)})))
      return "number " + std::to_string(i) + " differs\n" + diff;
  }
  return "";
}

class Golden : public ::testing::TestWithParam<Script> {};

TEST_P(Golden, Run) {
  const Script& s = GetParam();
  const fs::path work = fs::path(::testing::TempDir()) / ("nerin_" + s.name + "_" + std::to_string(getpid()));
  fs::create_directories(work);

  std::vector<std::string> args{NERIN_PATH};
  std::string text;
  if (readFile(s.golden.string() + ".args", text)) {
    std::istringstream words(substitute(text));
    for (std::string word; words >> word;) args.push_back(word);
  }
  std::string expectedLog, expectedTable;
  const bool log = readFile(s.golden.string() + ".jsonl", expectedLog);
  const bool table = readFile(s.golden.string() + ".table.json", expectedTable);
  if (log) args.insert(args.end(), {"--json-log", (work / "log.jsonl").string()});
  if (table) args.insert(args.end(), {"--json-table", (work / "table.json").string()});
  args.push_back(s.script.string());

  const int status = run(args, work / "stdout", work / "stderr");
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
  fs::remove_all(work);
}

INSTANTIATE_TEST_SUITE_P(Scripts, Golden, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) { return info.param.name; });

}  // namespace
