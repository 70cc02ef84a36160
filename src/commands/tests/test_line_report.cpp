// Refusal warnings: their exact form with and without a location, the count,
// and the escaped form of input text.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "commands/LineReport.h"
#include "notifier/tests/StreamCapture.h"

TEST(LineReport, RefusalIsOneCountedWarningLineWithTheLocation) {
  StreamCapture err(std::cerr);
  const std::size_t before = LineReport::refusals();
  LineReport::refuse("Flux Params: cannot read \"x\": no count");
  {
    LineReport::LocationScope at("s.nerin:12");
    LineReport::refuse("unrecognized command 'X'");
    EXPECT_EQ(LineReport::location(), "s.nerin:12");
  }
  EXPECT_EQ(LineReport::location(), "");
  EXPECT_EQ(LineReport::refusals(), before + 2);
  EXPECT_EQ(err.text(),
            "WARNING: Flux Params: cannot read \"x\": no count\n"
            "s.nerin:12: WARNING: unrecognized command 'X'\n");
}

TEST(LineReport, ShownEscapesControlBytesAndInvalidUtf8AndCutsLongTexts) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain text 1.5e3", "plain text 1.5e3"},
      {"tab\there", "tab\\x09here"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"back\\slash", "back\\\\slash"},
      {"del\x7f", "del\\x7F"},
      {"caf\xc3\xa9", "caf\xc3\xa9"},                // valid two-byte sequence kept
      {"\xe2\x82\xac euro", "\xe2\x82\xac euro"},    // valid three-byte sequence kept
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},      // valid four-byte sequence kept
      {"bad \xc3", "bad \\xC3"},                     // truncated sequence
      {"\xc0\xaf", "\\xC0\\xAF"},                    // overlong form
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},           // surrogate
      {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\xff", "\\xFF"},
  };
  for (Case const& c : cases) EXPECT_EQ(LineReport::shown(c.in), c.out) << c.out;

  EXPECT_EQ(LineReport::shown(std::string(200, 'a')), std::string(200, 'a'));
  EXPECT_EQ(LineReport::shown(std::string(201, 'a')), std::string(200, 'a') + "...");
}
