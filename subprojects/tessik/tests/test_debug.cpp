// The debug-name registry: line parsing, stream reading, print forms, and
// the start of logging.
#include <gtest/gtest.h>

#include <iostream>
#include <list>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Debug.h>
#include <tessik/Log.h>
#include <tessik/PubSub.h>

namespace {

using Names = std::list<std::string>;
using Args = std::map<std::string, std::string>;

// Debug's registry is reached only through static calls and outlives each test, so clearing it on
// both sides keeps every test's expected lists exact.
class DebugTest : public ::testing::Test {
 protected:
  void SetUp() override { Debug::clear(); }
  void TearDown() override { Debug::clear(); }
};

// Swaps std::cerr's buffer for a string while it lives.
class CerrCapture {
 public:
  // buffer_ is declared before old_, so it exists when its rdbuf() is handed to std::cerr; the
  // previous buffer returned by that call is what the destructor restores.
  CerrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
  // The destructor body runs before buffer_ is destroyed, so std::cerr gets its old buffer back
  // while the string buffer is still alive.
  ~CerrCapture() { std::cerr.rdbuf(old_); }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* old_;
};

// Collects the texts of all records.
class RecordCapture {
 public:
  RecordCapture() {
    // Every record's text is copied into texts; the int passed alongside it is ignored.
    tlog::setSink([this](int, std::string_view text) { texts.emplace_back(text); });
  }
  ~RecordCapture() { tlog::setSink({}); }
  std::string joined() const {
    std::string all;
    for (auto const& t : texts) all += t + "\n";
    return all;
  }
  std::vector<std::string> texts;
};

TEST_F(DebugTest, ParseDebugLine) {
  struct Case {
    std::string line, name;
    Names names;
    Args args;
  };
  // Each line is applied to a registry that holds ContourGridCubes.
  const Case cases[] = {
      {"% timer", "timer", {"ContourGridCubes", "timer"}, {{"ContourGridCubes", ""}, {"timer", ""}}},
      {"$ ContourGridCubes", "ContourGridCubes", {}, {{"ContourGridCubes", ""}}},
      {"% JSON: 200", "JSON", {"ContourGridCubes", "JSON"}, {{"ContourGridCubes", ""}, {"JSON", "200"}}},
      {"%  a  :  x:y  ", "a", {"ContourGridCubes", "a"}, {{"ContourGridCubes", ""}, {"a", "x:y"}}},
      {"timer", "timer", {"ContourGridCubes", "timer"}, {{"ContourGridCubes", ""}, {"timer", ""}}},
      {"", "", {"ContourGridCubes", ""}, {{"ContourGridCubes", ""}, {"", ""}}},
      {"$ absent: ignored", "absent", {"ContourGridCubes"}, {{"ContourGridCubes", ""}}},
      {"%\tUnbounded \t: a b \r",
       "Unbounded",
       {"ContourGridCubes", "Unbounded"},
       {{"ContourGridCubes", ""}, {"Unbounded", "a b"}}},
  };
  // Each case starts from a registry holding only ContourGridCubes, so "$ ContourGridCubes"
  // empties it and "$ absent" changes nothing.
  for (Case const& c : cases) {
    Debug::clear();
    Debug::add("ContourGridCubes", "");
    EXPECT_EQ(Debug::parseDebugLine(c.line), c.name) << c.line;
    EXPECT_EQ(Debug::debug_names(), c.names) << c.line;
    EXPECT_EQ(Debug::debug_args(), c.args) << c.line;
  }
}

TEST_F(DebugTest, NamesAreAnOrderedMultisetMatchedExactly) {
  EXPECT_FALSE(Debug::debugging("timer"));
  Debug::parseDebugLine("% timer");
  EXPECT_TRUE(Debug::debugging("timer"));
  EXPECT_FALSE(Debug::debugging("Timer"));
  // After this add the name is held twice and its argument becomes x, so one remove still leaves
  // timer debugging.
  Debug::add("timer", "x");
  Debug::remove("timer");
  EXPECT_TRUE(Debug::debugging("timer"));
  EXPECT_EQ(Debug::debug_arg("timer"), "x");
  Debug::remove("timer");
  EXPECT_FALSE(Debug::debugging("timer"));
  EXPECT_EQ(Debug::debug_args().count("timer"), 1u) << "removal keeps the argument entry";

  // Asking for an unknown name's argument returns "" and leaves an empty entry behind, as the
  // count below shows.
  EXPECT_EQ(Debug::debug_arg("never"), "");
  EXPECT_EQ(Debug::debug_args().count("never"), 1u);

  Debug::add("a", "1");
  Debug::clear();
  EXPECT_TRUE(Debug::debug_names().empty());
  EXPECT_TRUE(Debug::debug_args().empty());
}

// An add line gets ": args" only when args is non-empty; a remove line is "$ " followed by the
// name.
TEST_F(DebugTest, PrintForms) {
  Debug::add("timer", "");
  Debug::add("JSON", "200");
  std::ostringstream os;
  Debug::printLineList(os);
  Debug::printAddLine(os, "x", "");
  Debug::printRemoveLine(os, "ContourGridCubes");
  EXPECT_EQ(os.str(), "% timer\n% JSON: 200\n% x\n$ ContourGridCubes\n");
}

TEST_F(DebugTest, PrintedAddLinesParseBack) {
  std::mt19937 rng(7);
  const std::string alphabet = "abcXYZ09_ .:-%$";
  auto word = [&](bool allowColon) {
    std::string s;
    const int n = 1 + rng() % 8;
    while (static_cast<int>(s.size()) < n) {
      char c = alphabet[rng() % alphabet.size()];
      // A name can't hold ':', since the first colon ends the name; args may, as "x:y" in
      // ParseDebugLine shows.
      if (c == ':' && !allowColon) continue;
      s += c;
    }
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  for (int i = 0; i < 500; ++i) {
    const std::string name = word(false), args = word(true);
    if (name.empty()) continue;
    std::ostringstream os;
    Debug::printAddLine(os, name, args);
    std::string line = os.str();
    ASSERT_EQ(line.back(), '\n');
    line.pop_back();
    Debug::clear();
    EXPECT_EQ(Debug::parseDebugLine(line), name) << line;
    EXPECT_EQ(Debug::debug_arg(name), args) << line;
  }
}

TEST_F(DebugTest, ReadAllDebugNamesAppliesQualifyingLinesAndRestoresThePosition) {
  Debug::add("ContourGridCubes", "");
  const std::string text =
      "some header\n% timer\n%Table\n$ ContourGridCubes\nnot a debug line % x\n% SpeedRange\ntrailing text\n";
  std::istringstream is(text);
  std::string word;
  is >> word >> word;  // stand in the middle
  // The whole text is scanned, then the position is restored; $ ContourGridCubes drops the preset
  // name, and neither %Table nor the mid-line % is applied.
  auto const before = is.tellg();
  CerrCapture cerr;
  Debug::readAllDebugNames(is);
  EXPECT_EQ(Debug::debug_names(), (Names{"timer", "SpeedRange"}));
  EXPECT_EQ(is.tellg(), before);
  EXPECT_EQ(is.rdstate(), std::ios::goodbit);
  EXPECT_EQ(cerr.text(), "");
}

TEST_F(DebugTest, ReadAllDebugNamesDoesNotApplyALastLineWithoutNewline) {
  std::istringstream is("% timer\n% SpeedRange");
  Debug::readAllDebugNames(is);
  // "% SpeedRange" has no newline, so it is not applied; the stream is back at position 0 and good
  // afterwards.
  EXPECT_EQ(Debug::debug_names(), (Names{"timer"}));
  EXPECT_EQ(is.tellg(), 0);
  EXPECT_TRUE(is.good());
}

// A stream buffer that cannot seek.
class PipeBuffer : public std::streambuf {
 public:
  // Only the get area is set; std::streambuf's default seekoff and seekpos report failure, so any
  // seekg on a stream over this buffer fails.
  explicit PipeBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 private:
  std::string text_;
};

TEST_F(DebugTest, ReadAllDebugNamesReportsAStreamThatCannotSeek) {
  PipeBuffer buffer("% timer\n");
  std::istream is(&buffer);
  CerrCapture cerr;
  Debug::readAllDebugNames(is);
  // Nothing is applied when the rewind fails, and the failure stays set on the stream.
  EXPECT_EQ(cerr.text(), "ERROR: Debug::readAllDebugNames(): seekg(0) failed\n");
  EXPECT_TRUE(Debug::debug_names().empty());
  EXPECT_TRUE(is.fail());
}

TEST_F(DebugTest, InitRecordsThenTheFirstAddStartsLoggingOnce) {
  char a0[] = "nerin", a1[] = "-v", a2[] = "1";
  char* argv[] = {a0, a1, a2, nullptr};
  RecordCapture capture;
  // The first init returns false and records nothing yet; the argument and verbosity records
  // appear only at the first add.
  EXPECT_FALSE(Debug::init(3, argv, true));
  EXPECT_TRUE(capture.texts.empty());
  Debug::add("timer", "");
  EXPECT_EQ(tlog::stderrVerbosity(), 1);
  const std::string all = capture.joined();
  EXPECT_NE(all.find("arguments: nerin -v 1"), std::string::npos) << all;
  EXPECT_NE(all.find("stderr verbosity: 1"), std::string::npos) << all;
  // The caller's array is never rewritten.
  EXPECT_EQ(argv[1], a1);
  EXPECT_EQ(argv[2], a2);
  EXPECT_STREQ(argv[1], "-v");

  capture.texts.clear();
  // Later init calls return true, and an add after clear writes no start-up records again.
  EXPECT_TRUE(Debug::init(3, argv, false));
  EXPECT_TRUE(Debug::init(0, nullptr, true));
  Debug::clear();
  Debug::add("timer", "");
  EXPECT_TRUE(capture.texts.empty()) << capture.joined();
}

TEST_F(DebugTest, InitWithoutArgumentsUsesAnEmptyProgramName) {
  RecordCapture capture;
  // argc 0 with a null argv is accepted and still reaches the start-up record.
  EXPECT_TRUE(Debug::init(0, nullptr, false));
  EXPECT_NE(capture.joined().find("stderr verbosity: 0"), std::string::npos);
}

TEST_F(DebugTest, WarningVerbositySilencesStartUpAndInfoTraces) {
  char a0[] = "nerin", a1[] = "-v", a2[] = "WARNING";
  char* argv[] = {a0, a1, a2, nullptr};
  // init runs before the capture exists, and WARNING sets the level that the following add starts
  // logging with.
  Debug::init(3, argv, true);
  RecordCapture capture;
  Debug::add("Publisher", "");
  Debug::add("Subscriber", "");

  struct Listener : Subscriber {
    void receive(Publisher&) override {}
  } s;
  Publisher p;
  s.subscribe(p);
  p.notify();
  EXPECT_TRUE(capture.texts.empty()) << capture.joined();
  s.subscribe(p);  // warnings still pass
  // Subscribe and notify left no records at WARNING, but a second subscribe to the same publisher
  // yields two, which pass at this level.
  EXPECT_EQ(capture.texts.size(), 2u);
}

}  // namespace
