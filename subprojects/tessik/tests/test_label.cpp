// Tests of the labelled stream input: positions, flags and trace texts of
// label() and expect(), checked against hand-worked cases and against
// std::string::find.
#include <tessik/label.h>

#include <gtest/gtest.h>

#include <ios>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>

namespace {

using std::ios_base;

// Read position of the buffer, without the stream's state getting in the way.
std::streamoff position(std::istream& is) { return is.rdbuf()->pubseekoff(0, ios_base::cur, ios_base::in); }

// Seeks to start before handing the stream back by move, so each case can begin part-way through
// the text.
std::istringstream streamAt(std::string const& text, std::streamoff start) {
  std::istringstream is(text);
  is.seekg(start);
  return is;
}

// Reads everything left from the current position, to see what a label read consumed.
std::string rest(std::istream& is) {
  return std::string(std::istreambuf_iterator<char>(is), std::istreambuf_iterator<char>());
}

// Visible form of a text in failure messages.
std::string shown(std::string const& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "\"" + out + "\"";
}

// found decides the expected state: goodbit when found, otherwise failbit for label and failbit |
// badbit for expect.
struct SearchCase {
  char const* what;
  std::string text;
  std::streamoff start;
  std::string label;
  bool found;
  std::streamoff end;  // position afterwards (the start when not found)
};

// Worked: in "ab cd ab" from 1 the first pass skips the "ab" at 0 and finds the one at 6, ending
// at 8; in "ab cd" from 2 nothing follows, so the second pass from the beginning ends at 2; in
// "aab" the failed candidate "aa" must not swallow the second 'a', so "ab" is found at 1 and the
// end is 3.
const SearchCase searchCases[] = {
    {"found after start, earlier one skipped", "ab cd ab", 1, "ab", true, 8},
    {"found at start", "Curve Size: 3", 0, "Curve Size: ", true, 12},
    {"only before start: second pass", "ab cd", 2, "ab", true, 2},
    {"only before start, start at end", "xyz", 3, "xy", true, 2},
    {"last characters of the stream", "xyz", 0, "yz", true, 3},
    {"whole stream", "abc", 0, "abc", true, 3},
    {"partial occurrence at the end, full one before", "aba", 1, "ab", true, 2},
    {"overlap with a failed candidate", "aab", 0, "ab", true, 3},
    {"overlap after several failed candidates", "aaaab", 0, "aab", true, 5},
    {"newline: start of the next line", "one\ntwo\n", 1, "\n", true, 4},
    {"newline before start", "one\ntwo", 5, "\n", true, 4},
    {"empty label: nothing consumed", "abc", 1, "", true, 1},
    {"absent", "ab cd", 2, "zz", false, 2},
    {"absent, first character present", "abac", 1, "ad", false, 1},
    {"case-sensitive", "Label", 0, "label", false, 0},
    {"longer than the stream", "ab", 0, "abc", false, 0},
    {"empty stream", "", 0, "a", false, 0},
};

TEST(LabelSearch, TableOfPositionsAndFlags) {
  for (SearchCase const& c : searchCases) {
    SCOPED_TRACE(std::string(c.what) + ": " + shown(c.label) + " in " + shown(c.text));

    std::istringstream viaLabel = streamAt(c.text, c.start);
    std::istream& returned = viaLabel >> label(c.label);
    EXPECT_EQ(&returned, &viaLabel);
    // position() reads the buffer directly because tellg returns -1 once failbit is set, which
    // would hide the unchanged start after a failure.
    EXPECT_EQ(position(viaLabel), c.end);
    EXPECT_EQ(viaLabel.rdstate(), c.found ? ios_base::goodbit : ios_base::failbit);

    std::istringstream viaExpect = streamAt(c.text, c.start);
    viaExpect >> expect(c.label);
    EXPECT_EQ(position(viaExpect), c.end);
    // expect finds the same position as label but adds badbit on failure, so later reads in a
    // chain stop.
    EXPECT_EQ(viaExpect.rdstate(), c.found ? ios_base::goodbit : (ios_base::failbit | ios_base::badbit));
  }
}

TEST(LabelSearch, RandomTextsAgreeWithStringFind) {
  std::mt19937 random(20240611);
  char const alphabet[] = {'a', 'b', '\n'};
  auto randomText = [&](std::size_t maxLength) {
    std::string s(std::uniform_int_distribution<std::size_t>(0, maxLength)(random), ' ');
    for (char& c : s) c = alphabet[std::uniform_int_distribution<int>(0, 2)(random)];
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string text = randomText(12);
    const std::string lbl = randomText(4);
    // start may equal text.size(), so searches that begin at the end of the stream are included.
    const std::size_t start = std::uniform_int_distribution<std::size_t>(0, text.size())(random);
    SCOPED_TRACE(shown(lbl) + " in " + shown(text) + " from " + std::to_string(start));

    bool const found = text.find(lbl) != std::string::npos;
    const std::size_t after = text.find(lbl, start);
    // Reference: the first occurrence at or after start, else the first in the whole text, plus
    // the label's length; an absent label leaves the position at start, and an empty label is
    // found at start, so end == start.
    const std::size_t end = found ? (after != std::string::npos ? after : text.find(lbl)) + lbl.size() : start;

    std::istringstream is = streamAt(text, static_cast<std::streamoff>(start));
    is >> label(lbl);
    ASSERT_EQ(is.rdstate(), found ? ios_base::goodbit : ios_base::failbit);
    ASSERT_EQ(position(is), static_cast<std::streamoff>(end));
  }
}

TEST(LabelSearch, LongestLabelIsSearchedOneMoreFailsAtOnce) {
  // A label of exactly MAX_LENGTH characters is still searched; the trace texts below show that
  // value as 1023.
  const std::string longest(MAX_LENGTH, 'x');
  std::istringstream fits(longest + "tail");
  fits >> label(longest);
  EXPECT_EQ(fits.rdstate(), ios_base::goodbit);
  EXPECT_EQ(rest(fits), "tail");

  // The stream holds the label, so any search would find it: failing shows
  // that nothing was searched.
  const std::string tooLong(MAX_LENGTH + 1, 'x');
  std::istringstream viaLabel(tooLong);
  viaLabel >> label(tooLong);
  EXPECT_EQ(viaLabel.rdstate(), ios_base::failbit);
  EXPECT_EQ(position(viaLabel), 0);

  std::istringstream viaExpect(tooLong);
  viaExpect >> expect(tooLong);
  EXPECT_EQ(viaExpect.rdstate(), ios_base::failbit | ios_base::badbit);
  EXPECT_EQ(position(viaExpect), 0);
}

TEST(LabelSearch, FailedStreamIsNotTouched) {
  for (ios_base::iostate state : {ios_base::failbit, ios_base::badbit, ios_base::failbit | ios_base::eofbit}) {
    SCOPED_TRACE(static_cast<int>(state));
    std::istringstream viaLabel = streamAt("abc", 1);
    viaLabel.setstate(state);
    viaLabel >> label("c");
    EXPECT_EQ(viaLabel.rdstate(), state);
    EXPECT_EQ(position(viaLabel), 1);

    std::istringstream viaExpect = streamAt("abc", 1);
    viaExpect.setstate(state);
    viaExpect >> expect("c");
    // label leaves an already failed stream's state and position as they were; expect adds badbit
    // but still reads nothing.
    EXPECT_EQ(viaExpect.rdstate(), state | ios_base::badbit);
    EXPECT_EQ(position(viaExpect), 1);
  }
}

TEST(LabelSearch, ExpectChainReadsValuesOrStopsEntirely) {
  std::istringstream present("# n_points: 3\nCurve Size: 7\n");
  int points = -1;
  int size = -1;
  // "Curve Size: " lies ahead and is reached in the first pass; "# n_points: " then lies behind
  // the position and is found by the wrap to the start, so values can be read in any order.
  present >> expect("Curve Size: ") >> size >> expect("# n_points: ") >> points;
  EXPECT_EQ(size, 7);
  EXPECT_EQ(points, 3);
  EXPECT_FALSE(present.fail());

  // With A absent nothing later in the chain runs, not even the read of x,
  // which would otherwise store 0 on failure.
  std::istringstream absent("x 1 B 2");
  int x = -7;
  int y = -7;
  absent >> expect("A") >> x >> expect("B") >> y;
  EXPECT_EQ(x, -7);
  EXPECT_EQ(y, -7);
  // The failed expect sets failbit and badbit and leaves the position where the search began.
  EXPECT_EQ(absent.rdstate(), ios_base::failbit | ios_base::badbit);
  EXPECT_EQ(position(absent), 0);
}

// A buffer over a text that cannot seek, like a pipe.
class ForwardOnlyBuffer : public std::streambuf {
 public:
  // setg makes the whole text the get area; the base streambuf's seek functions report failure, so
  // every seek the search tries fails.
  explicit ForwardOnlyBuffer(std::string data) : data_(std::move(data)) {
    setg(data_.data(), data_.data(), data_.data() + data_.size());
  }

 private:
  std::string data_;
};

TEST(LabelSearch, StreamThatCannotSeek) {
  struct Case {
    std::string text;
    std::string label;
    bool found;
    std::string rest;  // what the stream still holds when found
  } const cases[] = {
      {"xx hello world", "hello", true, " world"},
      {"\nsecond line", "\n", true, "second line"},
      {"wow world", "world", false, ""},  // mismatch "wow w" needs a seek
      {"abc", "z", false, ""},            // the second pass needs a seek
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(shown(c.label) + " in " + shown(c.text));
    ForwardOnlyBuffer buffer(c.text);
    std::istream is(&buffer);
    is >> label(c.label);
    // When found, the rest shows the search stopped right after the label without needing to back
    // up.
    if (c.found) {
      EXPECT_EQ(is.rdstate(), ios_base::goodbit);
      EXPECT_EQ(rest(is), c.rest);
    } else {
      EXPECT_EQ(is.rdstate(), ios_base::failbit);
    }
  }
}

// Captures standard error and sets the trace level; both are put back.
class LabelTrace : public ::testing::Test {
 protected:
  // The level is one global setting reached through a reference, so TearDown puts it back to 0 for
  // later tests, along with standard error.
  void SetUp() override { saved_ = std::cerr.rdbuf(captured_.rdbuf()); }
  void TearDown() override {
    std::cerr.rdbuf(saved_);
    label_debugging_level() = 0;
  }

  // Clears earlier output, raises the level only around one label read and returns what that read
  // wrote.
  std::string trace(std::uint64_t level, std::string const& text, std::streamoff start, std::string const& lbl) {
    captured_.str("");
    label_debugging_level() = level;
    std::istringstream is = streamAt(text, start);
    is >> label(lbl);
    label_debugging_level() = 0;
    return captured_.str();
  }

  std::ostringstream captured_;
  std::streambuf* saved_ = nullptr;
};

TEST_F(LabelTrace, LevelIsZeroAtFirstUseAndSettable) {
  // Zero here relies on every test of this fixture resetting the level in TearDown.
  EXPECT_EQ(label_debugging_level(), 0u);
  label_debugging_level() = 5;
  EXPECT_EQ(label_debugging_level(), 5u);
}

TEST_F(LabelTrace, FirstPassSuccessAtLevelOne) {
  // At level 1 a first-pass success writes just the search line and the found line.
  EXPECT_EQ(trace(1, "abc", 0, "b"), "label(): searching for 'b'\nlabel(): found it\n");
}

TEST_F(LabelTrace, TextsAtEachLevel) {
  const std::string tooLong(MAX_LENGTH + 1, 'x');
  // Level 1 names the search, any second pass and the outcome; level 2 adds each candidate read
  // and the stream state around each seek, where 6 is eofbit | failbit with the GNU library's bit
  // values; level 3 adds every character find_char inspects. A label over MAX_LENGTH stops right
  // after the length message.
  struct Case {
    std::uint64_t level;
    std::string text;
    std::streamoff start;
    std::string label;
    std::string expected;
  } const cases[] = {
      {0, "abc", 0, "z", ""},
      {1, "abc", 0, "", "label(): searching for ''\n"},
      {1, "abc", 2, "b",
       "label(): searching for 'b'\n"
       "label(): second pass through file\n"
       "label(): found it\n"},
      {1, "abc", 0, "z",
       "label(): searching for 'z'\n"
       "label(): second pass through file\n"
       "label(): failed to find 'z'\n"},
      {1, tooLong, 0, tooLong,
       "label(): searching for '" + tooLong +
           "'\n"
           "label(): label.length() = 1024 > MAX_LENGTH = 1023\n"},
      {2, "aab", 0, "ab",
       "label(): searching for 'ab'\n"
       "label(): first read: 'aa'\n"
       "label(): not a match\n"
       "label(): first read: 'ab'\n"
       "label(): found it\n"},
      {2, "ab", 2, "b",
       "label(): searching for 'b'\n"
       "label(): second pass through file\n"
       "label(): after first pass: is.rdstate() = 6\n"
       "label(): after clearing eofbit and failbit: is.rdstate() = 0\n"
       "label(): after seekg() to beginning: is.rdstate() = 0\n"
       "label(): second read: 'b'\n"
       "label(): found it\n"},
      {2, "aa", 0, "ab",  // a second-pass mismatch has no not-a-match line
       "label(): searching for 'ab'\n"
       "label(): first read: 'aa'\n"
       "label(): not a match\n"
       "label(): second pass through file\n"
       "label(): after first pass: is.rdstate() = 6\n"
       "label(): after clearing eofbit and failbit: is.rdstate() = 0\n"
       "label(): after seekg() to beginning: is.rdstate() = 0\n"
       "label(): second read: 'aa'\n"
       "label(): after second pass: is.rdstate() = 6\n"
       "label(): after clearing eofbit and failbit: is.rdstate() = 0\n"
       "label(): after seekg() to current position: is.rdstate() = 0\n"
       "label(): failed to find 'ab'\n"},
      {3, "ab", 0, "b",
       "label(): searching for 'b'\n"
       "label(): find_char('b'):\n"
       "c = 97 = 'a'\n"
       "c = 98 = 'b'\n"
       "found 'b'\n"
       "label(): first read: 'b'\n"
       "label(): found it\n"},
      {3, "a", 0, "z",
       "label(): searching for 'z'\n"
       "label(): find_char('z'):\n"
       "c = 97 = 'a'\n"
       "failed to find 'z'\n"
       "label(): second pass through file\n"
       "label(): after first pass: is.rdstate() = 6\n"
       "label(): after clearing eofbit and failbit: is.rdstate() = 0\n"
       "label(): after seekg() to beginning: is.rdstate() = 0\n"
       "label(): find_char('z'):\n"
       "c = 97 = 'a'\n"
       "failed to find 'z'\n"
       "label(): after second pass: is.rdstate() = 6\n"
       "label(): after clearing eofbit and failbit: is.rdstate() = 0\n"
       "label(): after seekg() to current position: is.rdstate() = 0\n"
       "label(): failed to find 'z'\n"},
  };
  // Only the first 8 characters go into the trace name, since the too-long label has 1024.
  for (Case const& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ": " + shown(c.label.substr(0, 8)) + " in " +
                 shown(c.text.substr(0, 8)));
    EXPECT_EQ(trace(c.level, c.text, c.start, c.label), c.expected);
  }
}

TEST_F(LabelTrace, FailedStreamWritesNothing) {
  label_debugging_level() = 3;
  std::istringstream is("abc");
  is.setstate(ios_base::failbit);
  is >> expect("b");
  // Even at level 3, a stream that has already failed gets no trace output.
  EXPECT_EQ(captured_.str(), "");
}

}  // namespace
