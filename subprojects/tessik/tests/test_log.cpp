// Tests of the logging layer (tessik/Log.h) and of TESSIK_CHECK (tessik/Check.h).
#include <tessik/Check.h>
#include <tessik/Log.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// A captured record: the verbosity and the text exactly as the sink received them. The defaulted
// == lets EXPECT_EQ compare whole vectors of records.
struct Record {
  int verbosity;
  std::string text;
  bool operator==(Record const&) const = default;
};

// gtest finds this PrintTo by argument-dependent lookup and uses it in failure messages, so a
// record prints as (0, "to the sink").
void PrintTo(Record const& record, std::ostream* out) {
  *out << "(" << record.verbosity << ", \"" << record.text << "\")";
}

// Collects the records given to the sink while it lives.
class SinkCapture {
 public:
  // The sink lambda captures this, which is why copying is deleted: a copy would leave the
  // installed sink appending to the original object's vector.
  SinkCapture() {
    tlog::setSink([this](int verbosity, std::string_view text) {
      records.push_back({verbosity, std::string(text)});
    });
  }
  SinkCapture(SinkCapture const&) = delete;
  SinkCapture& operator=(SinkCapture const&) = delete;
  // Installing an empty function removes the sink. LevelTagsAndSinkReset shows that records then
  // go back to file descriptor 2.
  ~SinkCapture() { tlog::setSink({}); }

  std::vector<Record> records;
};

// Redirects file descriptor 2 into a temporary file until finish().
class Fd2Capture {
 public:
  // stderr is flushed before the dup so that text buffered before the capture still reaches the
  // real fd 2 and does not end up in the file.
  Fd2Capture() : file_(std::tmpfile()) {
    TESSIK_CHECK(file_ != nullptr, "no temporary file");
    std::fflush(stderr);
    // saved_ holds a duplicate of the real fd 2, which finish() puts back.
    saved_ = ::dup(STDERR_FILENO);
    TESSIK_CHECK(saved_ >= 0 && ::dup2(::fileno(file_), STDERR_FILENO) >= 0, "cannot redirect fd 2");
  }
  Fd2Capture(Fd2Capture const&) = delete;
  Fd2Capture& operator=(Fd2Capture const&) = delete;
  ~Fd2Capture() { finish(); }

  // Restores fd 2 and returns everything written to it. Because file_ is then nulled, a second
  // call, such as the destructor after an explicit finish(), returns an empty string and touches
  // no descriptor.
  std::string finish() {
    if (file_ == nullptr) return {};
    // This flush pushes stdio-buffered stderr text into the file before fd 2 is switched back;
    // without it, late output would go to the real stderr.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    // Reading starts from the beginning of the file and appends chunks of up to 4096 bytes until
    // fread returns 0.
    std::rewind(file_);
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
    std::fclose(file_);
    file_ = nullptr;
    return text;
  }

 private:
  FILE* file_;
  int saved_ = -1;
};

// `text` as a regular expression matching exactly itself (ECMAScript and
// POSIX extended syntax alike).
std::string literal(std::string_view text) {
  std::string pattern;
  for (char const c : text) {
    // Each regex metacharacter gets a backslash, so "a.b" becomes "a\.b" and "INFO| x" becomes
    // "INFO\| x".
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

// A scope's closing text, whatever the elapsed time.
std::string closing(std::string_view indent, std::string_view text) {
  // The elapsed time is matched as digits, a point and exactly three digits. For example, "} 0.012
  // s: outer\n" matches closing("", "outer\n").
  return literal(indent) + R"(\} [0-9]+\.[0-9]{3} s: )" + literal(text);
}

// Like Record, but the text is a regex, for records whose text holds a varying time.
struct ExpectedRecord {
  int verbosity;
  std::string pattern;  // matched against the whole text
};

// ASSERT_EQ stops the helper on a size mismatch, so the loop never indexes past either vector.
// Each text must match its pattern completely, because regex_match anchors both ends.
void expectRecords(std::vector<Record> const& records, std::vector<ExpectedRecord> const& expected) {
  ASSERT_EQ(records.size(), expected.size());
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].verbosity, expected[i].verbosity) << "record " << i;
    EXPECT_TRUE(std::regex_match(records[i].text, std::regex(expected[i].pattern)))
        << "record " << i << ": \"" << records[i].text << "\" does not match " << expected[i].pattern;
  }
}

// A mutable argument array such as main() receives.
class Arguments {
 public:
  // pointers_ points into storage_'s strings, so storage_ must not change size after construction.
  // The trailing nullptr mirrors argv[argc] == nullptr in a real main.
  explicit Arguments(std::vector<std::string> args) : storage_(std::move(args)) {
    for (std::string& arg : storage_) pointers_.push_back(arg.data());
    pointers_.push_back(nullptr);
    argc = static_cast<int>(storage_.size());
  }
  char** argv() { return pointers_.data(); }
  // Returns the first argc entries of the pointer array, which is what argv holds after a call
  // that removed entries and lowered argc.
  std::vector<std::string> remaining() const {
    return std::vector<std::string>(pointers_.begin(), pointers_.begin() + argc);
  }

  // Public so it can be passed exactly where main's argc would go, letting tlog::init change it.
  int argc;

 private:
  std::vector<std::string> storage_;
  std::vector<char*> pointers_;
};

class TlogTest : public testing::Test {
 protected:
  // The logging state is global, and tests here change both the sink and the threshold. Resetting
  // to no sink and INFO makes each test start alike.
  void TearDown() override {
    tlog::setSink({});
    tlog::setStderrVerbosity(tlog::Verbosity_INFO);
  }
};

// Counts how often its text is built.
struct Counted {
  // Points at a counter owned by the test.
  int* count;
};
// Increments the counter each time the value is streamed, so a test can tell whether a record's
// operands were evaluated at all.
std::ostream& operator<<(std::ostream& out, Counted const& counted) {
  ++*counted.count;
  return out << "counted";
}

// Before any init call the stderr verbosity is expected to be 0 (INFO), so the TLOG_V(1) record
// below it must not appear in the captured output.
TEST_F(TlogTest, DefaultWriterWritesInfoAndWarningToFd2BeforeInit) {
  EXPECT_EQ(tlog::stderrVerbosity(), 0);
  // Records go to file descriptor 2 itself: redirecting std::cerr leaves them alone.
  std::ostringstream cerrText;
  // cerr's buffer is swapped for a string stream to show that records bypass std::cerr. It is
  // restored only after finish(), and the string stays empty.
  std::streambuf* const cerrBuffer = std::cerr.rdbuf(cerrText.rdbuf());
  Fd2Capture capture;
  // std::endl puts a newline into the text and the writer appends its own, which gives "value
  // 42\n\n".
  TLOG_S(INFO) << "value " << 42 << std::endl;
  TLOG_S(WARNING) << "subscriber is already on the subcriber list";
  TLOG_V(1) << "hidden";
  {
    TLOG_SCOPE_F(INFO, "%s\n", "void Publisher::add(Subscriber&)");
    TLOG_S(WARNING) << "inside";
  }
  const std::string output = capture.finish();
  std::cerr.rdbuf(cerrBuffer);
  EXPECT_EQ(cerrText.str(), "");
  // Every record carries its tag, and records inside the scope get ".   ". The closing line
  // carries a time, so the whole output is compared as a regex.
  const std::string expected = literal(
                                   "INFO| value 42\n\n"
                                   "WARN| subscriber is already on the subcriber list\n"
                                   "INFO| { void Publisher::add(Subscriber&)\n\n"
                                   "WARN| .   inside\n") +
                               "INFO\\| " + closing("", "void Publisher::add(Subscriber&)\n\n");
  EXPECT_TRUE(std::regex_match(output, std::regex(expected))) << output;
}

// At verbosity 9 every record shows. FATAL and ERROR are tagged FATL and ERR, and positive
// verbosities are tagged with their number, as in "3| three".
TEST_F(TlogTest, LevelTagsAndSinkReset) {
  tlog::setStderrVerbosity(9);
  Fd2Capture capture;
  TLOG_S(FATAL) << "f";
  TLOG_S(ERROR) << "e";
  TLOG_V(3) << "three";
  tlog::logf(9, __FILE__, __LINE__, "%s %d", "nine", 9);
  {
    // While the sink exists, records go to it instead of fd 2, so "to the sink" is absent from the
    // captured fd 2 text.
    SinkCapture sink;
    TLOG_S(INFO) << "to the sink";
    EXPECT_EQ(sink.records, (std::vector<Record>{{0, "to the sink"}}));
  }
  TLOG_S(INFO) << "back on fd 2";
  EXPECT_EQ(capture.finish(), "FATL| f\nERR| e\n3| three\n9| nine 9\nINFO| back on fd 2\n");
}

// A record reaches the sink when its verbosity is at most the threshold. The row for 8 shows 9
// being dropped, and the row for OFF shows even FATAL being dropped.
TEST_F(TlogTest, RecordWrittenIffVerbosityAtMostStderrVerbosity) {
  struct Case {
    int stderrVerbosity;
    std::vector<Record> expected;
  };
  const std::vector<Case> cases = {
      {tlog::Verbosity_OFF, {}},
      {tlog::Verbosity_FATAL, {{-3, "fatal"}}},
      {tlog::Verbosity_ERROR, {{-3, "fatal"}, {-2, "error"}}},
      {tlog::Verbosity_WARNING, {{-3, "fatal"}, {-2, "error"}, {-1, "warning"}}},
      {tlog::Verbosity_INFO, {{-3, "fatal"}, {-2, "error"}, {-1, "warning"}, {0, "info 0"}}},
      {1, {{-3, "fatal"}, {-2, "error"}, {-1, "warning"}, {0, "info 0"}, {1, "one"}}},
      {8, {{-3, "fatal"}, {-2, "error"}, {-1, "warning"}, {0, "info 0"}, {1, "one"}}},
      {9, {{-3, "fatal"}, {-2, "error"}, {-1, "warning"}, {0, "info 0"}, {1, "one"}, {9, "nine"}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.stderrVerbosity);
    tlog::setStderrVerbosity(c.stderrVerbosity);
    EXPECT_EQ(tlog::stderrVerbosity(), c.stderrVerbosity);
    // A fresh SinkCapture per case starts each comparison with an empty record list.
    SinkCapture sink;
    TLOG_S(FATAL) << "fatal";
    tlog::log(tlog::Verbosity_ERROR, __FILE__, __LINE__, "error");
    TLOG_S(WARNING) << "warning";
    tlog::logf(tlog::Verbosity_INFO, __FILE__, __LINE__, "info %d", 0);
    TLOG_V(1) << "one";
    TLOG_V(9) << "nine";
    EXPECT_EQ(sink.records, c.expected);
  }
}

// Two records are filtered out: V(1) at the default threshold 0, and FATAL at OFF. Only the INFO
// record streams its operand, so the count ends at 1.
TEST_F(TlogTest, FilteredRecordDoesNotBuildItsText) {
  int built = 0;
  SinkCapture sink;
  TLOG_V(1) << Counted{&built};
  TLOG_S(INFO) << Counted{&built};
  tlog::setStderrVerbosity(tlog::Verbosity_OFF);
  TLOG_S(FATAL) << Counted{&built};
  EXPECT_EQ(built, 1);
  EXPECT_EQ(sink.records, (std::vector<Record>{{0, "counted"}}));
}

// Scope "hidden" has verbosity 2, above the threshold 1, so it writes nothing and adds no
// indentation: "in hidden" sits one level deep. Scope "inner" is shown and indents its content by
// a further ".   ", and its closing record keeps verbosity 1.
TEST_F(TlogTest, ScopesIndentTheirRecordsOnlyWhenShown) {
  tlog::setStderrVerbosity(1);
  SinkCapture sink;
  {
    TLOG_SCOPE_F(INFO, "%s\n", "outer");
    TLOG_S(INFO) << "in outer";
    {
      tlog::Scope hidden(2, "hidden.cpp", 1, "hidden %d", 2);
      TLOG_S(WARNING) << "in hidden";
      {
        tlog::Scope inner(1, "../src/riemann/expression/GridValues", 108, "inner %s", "text");
        TLOG_V(1) << "in inner";
      }
    }
    TLOG_S(INFO) << "after hidden";
  }
  TLOG_S(INFO) << "outside";
  expectRecords(sink.records, {
                                  {0, literal("{ outer\n")},
                                  {0, literal(".   in outer")},
                                  {-1, literal(".   in hidden")},
                                  {1, literal(".   { inner text")},
                                  {1, literal(".   .   in inner")},
                                  {1, closing(".   ", "inner text")},
                                  {0, literal(".   after hidden")},
                                  {0, closing("", "outer\n")},
                                  {0, literal("outside")},
                              });
}

// Each case first sets verbosity 2, so 2 means unchanged. The option and its value leave argv, the
// last valid option wins ("-v 2 -v9" gives 9), and a missing or invalid value keeps 2 and writes
// one WARNING. Level names are case-sensitive: "info" is rejected.
TEST_F(TlogTest, InitReadsAndRemovesTheVerbosityOption) {
  const std::string expected = " (expected OFF, FATAL, ERROR, WARNING, INFO or an integer); verbosity stays 2";
  struct Case {
    std::vector<std::string> args;
    char const* flag;
    int verbosity;
    std::vector<std::string> remaining;
    std::string warning;  // the one WARNING record, if any
  };
  const std::vector<Case> cases = {
      {{"prog", "-v", "3", "in.txt"}, "-v", 3, {"prog", "in.txt"}, ""},
      {{"prog", "-v3"}, "-v", 3, {"prog"}, ""},
      {{"prog", "a", "-v=3", "b"}, "-v", 3, {"prog", "a", "b"}, ""},
      {{"prog", "-v", "WARNING"}, "-v", -1, {"prog"}, ""},
      {{"prog", "-v=OFF"}, "-v", -9, {"prog"}, ""},
      // A letter after the option name makes another option: names need "=" or a blank.
      {{"prog", "-vOFF"}, "-v", 2, {"prog", "-vOFF"}, ""},
      {{"prog", "-v=FATAL"}, "-v", -3, {"prog"}, ""},
      {{"prog", "-v", "ERROR"}, "-v", -2, {"prog"}, ""},
      {{"prog", "-v", "INFO"}, "-v", 0, {"prog"}, ""},
      {{"prog", "-v", "-1", "x"}, "-v", -1, {"prog", "x"}, ""},
      {{"prog", "-v", "2", "-v9"}, "-v", 9, {"prog"}, ""},
      {{"prog", "-verbose", "-vx"}, "-v", 2, {"prog", "-verbose", "-vx"}, ""},
      {{"prog", "--level=4", "-v", "1"}, "--level", 4, {"prog", "-v", "1"}, ""},
      {{"prog", "in.txt", "-v"},
       "-v",
       2,
       {"prog", "in.txt"},
       "missing value after the verbosity option -v" + expected},
      {{"prog", "-v", "x", "in.txt"},
       "-v",
       2,
       {"prog", "in.txt"},
       "invalid value \"x\" for the verbosity option -v" + expected},
      {{"prog", "-v", "info"}, "-v", 2, {"prog"}, "invalid value \"info\" for the verbosity option -v" + expected},
      {{"prog", "-v3x"}, "-v", 2, {"prog"}, "invalid value \"3x\" for the verbosity option -v" + expected},
      {{"prog", "-v="}, "-v", 2, {"prog"}, "invalid value \"\" for the verbosity option -v" + expected},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    tlog::setStderrVerbosity(2);
    Arguments arguments(c.args);
    SinkCapture sink;
    tlog::init(arguments.argc, arguments.argv(), c.flag);
    EXPECT_EQ(tlog::stderrVerbosity(), c.verbosity);
    EXPECT_EQ(arguments.remaining(), c.remaining);
    // Removing entries must still leave argv null-terminated at the new argc.
    EXPECT_EQ(arguments.argv()[arguments.argc], nullptr);
    // Only WARNING records are compared, because init also writes start-up INFO records (see the
    // next test).
    std::vector<Record> warnings;
    for (Record const& record : sink.records) {
      if (record.verbosity == tlog::Verbosity_WARNING) warnings.push_back(record);
    }
    std::vector<Record> expectedWarnings;
    if (!c.warning.empty()) expectedWarnings.push_back({tlog::Verbosity_WARNING, c.warning});
    EXPECT_EQ(warnings, expectedWarnings);
  }
}

// At INFO or above, init writes four verbosity-0 records: the arguments as given (still including
// "-v 1"), the current directory, the threshold and a separator. Below INFO it writes none.
// Without -v, the INFO set in the loop stays, hence "stderr verbosity: 0".
TEST_F(TlogTest, InitWritesStartUpRecordsFromInfoOn) {
  const std::string dir = std::filesystem::current_path().string();
  struct Case {
    std::vector<std::string> args;
    std::vector<Record> expected;
  };
  const std::vector<Case> cases = {
      {{"prog", "-v", "1", "in.txt"},
       {{0, "arguments: prog -v 1 in.txt"},
        {0, "Current dir: " + dir},
        {0, "stderr verbosity: 1"},
        {0, "-----------------------------------"}}},
      {{"prog"},
       {{0, "arguments: prog"},
        {0, "Current dir: " + dir},
        {0, "stderr verbosity: 0"},
        {0, "-----------------------------------"}}},
      {{"prog", "-v", "WARNING", "in.txt"}, {}},
      {{"prog", "-v=OFF"}, {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    tlog::setStderrVerbosity(tlog::Verbosity_INFO);
    Arguments arguments(c.args);
    SinkCapture sink;
    tlog::init(arguments.argc, arguments.argv());
    EXPECT_EQ(sink.records, c.expected);
  }
}

TEST_F(TlogTest, StartUpRecordsNameALongCurrentDir) {
  const std::filesystem::path start = std::filesystem::current_path();
  // The process id in the name keeps concurrent runs from sharing one tree.
  const std::filesystem::path base =
      std::filesystem::temp_directory_path() / ("tessik_test_log_" + std::to_string(::getpid()));
  std::filesystem::path deep = base;
  // Twelve components of 200 letters each make a path longer than 2400 characters, to check that
  // the directory record is not truncated.
  for (int i = 0; i < 12; ++i) deep /= std::string(200, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  std::filesystem::current_path(deep);
  const std::string dir = std::filesystem::current_path().string();
  ASSERT_GT(dir.size(), 2400u);

  Arguments arguments({"prog"});
  SinkCapture sink;
  tlog::init(arguments.argc, arguments.argv());
  // The working directory is restored and the tree removed before the ASSERTs, since a failing
  // ASSERT returns at once and would otherwise leave both behind.
  std::filesystem::current_path(start);
  std::filesystem::remove_all(base);
  ASSERT_EQ(sink.records.size(), 4u);
  EXPECT_EQ(sink.records[1], (Record{0, "Current dir: " + dir}));
}

// After init, each listed signal must print a report with a stack trace that mentions libtessik,
// and the child must still die by that same signal. Both raised and real faults are covered. The
// threadsafe style runs each death test in a freshly executed child.
TEST(TlogDeathTest, FatalSignalIsReportedAndEndsTheProcessBySignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    char const* name;
    int signal;
    std::function<void()> raise;
  };
  const std::vector<Case> cases = {
      {"SIGSEGV", SIGSEGV, [] { std::raise(SIGSEGV); }},
      {"SIGSEGV", SIGSEGV,
       [] {
         // A real fault, on a page that may not be touched (not a null
         // pointer, which the undefined-behaviour sanitizer stops first).
         void* const page = ::mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
         TESSIK_CHECK(page != MAP_FAILED, "no page to fault on");
         *static_cast<volatile int*>(page) = 1;
       }},
      {"SIGABRT", SIGABRT, [] { std::abort(); }},
      {"SIGBUS", SIGBUS, [] { std::raise(SIGBUS); }},
      {"SIGFPE", SIGFPE, [] { std::raise(SIGFPE); }},
      {"SIGILL", SIGILL, [] { std::raise(SIGILL); }},
      {"SIGINT", SIGINT, [] { std::raise(SIGINT); }},
      {"SIGTERM", SIGTERM, [] { std::raise(SIGTERM); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // (.|\n)* matches any text including newlines, since ECMAScript's "." does not match a
    // newline.
    const std::string report = "\ntlog caught a signal: " + literal(c.name) +
                               "\nFATL\\| Stack trace:\n(.|\n)*libtessik(.|\n)*FATL\\| Signal: " + literal(c.name) +
                               "\n";
    EXPECT_EXIT(
        {
          Arguments arguments({"prog"});
          tlog::init(arguments.argc, arguments.argv());
          c.raise();
        },
        testing::KilledBySignal(c.signal), report);
  }
}

// The check in this function fails on the line kFailingCheckLine (the
// function is one line, as the code style lays it out).
constexpr int kFailingCheckLine = __LINE__ + 1;
void failingCheck() { TESSIK_CHECK(1 + 1 == 3, "arithmetic is broken"); }

// The expected report has the form file:line: function: check failed: condition text: message. It
// is anchored at both ends, so nothing else may be written.
TEST(TessikCheckDeathTest, FalseCheckReportsAndAborts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string report = std::string(__FILE__) + ":" + std::to_string(kFailingCheckLine) +
                             ": failingCheck: check failed: 1 + 1 == 3: arithmetic is broken\n";
  EXPECT_EXIT(failingCheck(), testing::KilledBySignal(SIGABRT), "^" + literal(report) + "$");
}

// The condition has a side effect, so a count of 1 proves it was evaluated once. A true check
// writes nothing to fd 2.
TEST(TessikCheckTest, TrueCheckEvaluatesOnceAndWritesNothing) {
  int evaluations = 0;
  Fd2Capture capture;
  TESSIK_CHECK(++evaluations == 1, "evaluated more than once");
  EXPECT_EQ(capture.finish(), "");
  EXPECT_EQ(evaluations, 1);
}

}  // namespace
