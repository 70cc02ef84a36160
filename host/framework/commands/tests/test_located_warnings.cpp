// LocatedWarnings: which lines written to std::cerr get the location in
// front, however the text is cut into writes, and that a failed write still
// fails std::cerr.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "framework/commands/LocatedWarnings.h"

namespace {

// std::cerr writes into `text` while it lives.
class CerrInto {
 public:
  // std::cerr's buffer is swapped for the string's buffer, and the old one is kept to put back.
  CerrInto() : saved_(std::cerr.rdbuf(text.rdbuf())) {}
  ~CerrInto() {
    std::cerr.rdbuf(saved_);
    // Clearing the flags lets a test that left std::cerr failed hand it back in working order.
    std::cerr.clear();
  }
  std::ostringstream text;

 private:
  std::streambuf* saved_;
};

// Writes each piece with its own <<, under a location.
std::string located(std::vector<std::string> const& pieces) {
  // LocatedWarnings lives in the inner block and so ends first. Text it is still holding, such as
  // an unfinished "WARN", is written before `text` is read.
  CerrInto cerr;
  {
    LocatedWarnings at("s.nerin:3");
    for (std::string const& piece : pieces) std::cerr << piece;
  }
  return cerr.text.str();
}

TEST(LocatedWarnings, OnlyWarningLinesGetTheLocation) {
  struct Case {
    char const* what;
    std::vector<std::string> pieces;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"one warning",
       {"WARNING: solve(A, b, x): matrix is singular\n"},
       "s.nerin:3: WARNING: solve(A, b, x): matrix is singular\n"},
      {"a warning cut inside its first word", {"WAR", "NI", "NG: x", "\n"}, "s.nerin:3: WARNING: x\n"},
      {"one character at a time", {"W", "A", "R", "N", "I", "N", "G", ":", "\n"}, "s.nerin:3: WARNING:\n"},
      {"two warnings and a trace in one write",
       {"WARNING: a\ntrace line\nWARNING: b\n"},
       "s.nerin:3: WARNING: a\ntrace line\ns.nerin:3: WARNING: b\n"},
      {"a warning's later lines stay as they are",
       {"WARNING: first\nsecond WARNING line\n"},
       "s.nerin:3: WARNING: first\nsecond WARNING line\n"},
      {"a located refusal is not located again", {"s.nerin:3: WARNING: refused\n"}, "s.nerin:3: WARNING: refused\n"},
      {"the word elsewhere in a line", {"INFO: no WARNING here\n"}, "INFO: no WARNING here\n"},
      {"a word that starts like it", {"WARN only\n"}, "WARN only\n"},
      {"lower case is not a warning", {"warning: x\n"}, "warning: x\n"},
      {"an unfinished start is written at the end", {"WARN"}, "WARN"},
      {"blank lines", {"\n\nWARNING: x\n"}, "\n\ns.nerin:3: WARNING: x\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(located(c.pieces), c.expected);
  }
}

// The inner LocatedWarnings adds no second location, so its line shows "a:1". An empty location
// adds nothing.
TEST(LocatedWarnings, GivesStdCerrBackAndDoesNotNest) {
  CerrInto cerr;
  std::streambuf* const before = std::cerr.rdbuf();
  {
    LocatedWarnings outer("a:1");
    {
      LocatedWarnings inner("b:2");
      std::cerr << "WARNING: x\n";
    }
    std::cerr << "WARNING: y\n";
  }
  // Leaving both scopes puts back the buffer that was in place before them.
  EXPECT_EQ(std::cerr.rdbuf(), before);
  std::cerr << "WARNING: z\n";
  {
    LocatedWarnings none("");
    std::cerr << "WARNING: w\n";
  }
  EXPECT_EQ(cerr.text.str(), "a:1: WARNING: x\na:1: WARNING: y\nWARNING: z\nWARNING: w\n");
}

// A buffer that takes nothing, as a full disk does.
class Full : public std::streambuf {
 protected:
  // With no put area, every character reaches overflow and is turned down.
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(LocatedWarnings, AFailedWriteFailsStdCerr) {
  Full full;
  std::streambuf* const saved = std::cerr.rdbuf(&full);
  {
    LocatedWarnings at("s.nerin:1");
    std::cerr << "WARNING: lost\n";
  }
  // The failure is passed on through the located buffer, so std::cerr itself ends up bad.
  EXPECT_TRUE(std::cerr.bad());
  std::cerr.rdbuf(saved);
  // The saved buffer is put back and the flags cleared, so later tests write to a working
  // std::cerr.
  std::cerr.clear();
}

}  // namespace
