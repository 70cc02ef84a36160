// CurveAttributes: the five-bit text form, reading, JSON and the switches.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/settings/CurveAttributes.h"

namespace {

// numeric_limits gives the all-on value 0x1f as both min and max.
TEST(CurveAttributes, DefaultHasEverySwitchOn) {
  const CurveAttributes all;
  EXPECT_EQ(all.to_ulong(), 0x1fu);
  EXPECT_EQ(std::numeric_limits<CurveAttributes>::min(), all);
  EXPECT_EQ(std::numeric_limits<CurveAttributes>::max(), all);
  for (auto s : {CurveAttributes::colorByType, CurveAttributes::arrows, CurveAttributes::markers,
                 CurveAttributes::labels, CurveAttributes::solidLines}) {
    EXPECT_TRUE(all.test(s));
  }
  EXPECT_EQ(CurveAttributes::names(),
            (std::vector<std::string>{"Type Colors", "Arrows", "Markers", "Labels", "Solid Lines"}));
}

// Bit four is written first, so 0x13 becomes "10011", and 0xff is masked to its low five bits,
// "11111".
TEST(CurveAttributes, TextAndJsonBitFourFirst) {
  struct Case {
    unsigned long bits;
    std::string text;
  };
  for (Case const& c : std::vector<Case>{
           {0x1f, "11111"}, {0x00, "00000"}, {0x01, "00001"}, {0x10, "10000"}, {0x13, "10011"}, {0xff, "11111"}}) {
    SCOPED_TRACE(c.text);
    const CurveAttributes attributes(c.bits);
    std::ostringstream os;
    os << attributes;
    EXPECT_EQ(os.str(), c.text);
    EXPECT_EQ(nlohmann::json(attributes).dump(), "\"" + c.text + "\"");
  }
}

// Every case starts from 0x0a. At most five digits are read, so "1111100" leaves "00" behind.
// "10x" stops at x and keeps the two digits read, giving 0x02. "x101" and "" find no digit, fail
// and keep 0x0a.
TEST(CurveAttributes, Reading) {
  struct Case {
    std::string text;
    unsigned long expected;
    bool fails;
    std::string rest;
  };
  const std::vector<Case> cases{
      {"10101", 0x15, false, ""},     {"  01001 next", 0x09, false, " next"},
      {"101", 0x05, false, ""},                                      // fewer digits are the low bits
      {"1111100", 0x1f, false, "00"},                                // five digits at most
      {"10x", 0x02, false, "x"},      {"x101", 0x0a, true, "x101"},  // value kept
      {"", 0x0a, true, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    CurveAttributes attributes(0x0a);
    std::istringstream is(c.text);
    is >> attributes;
    EXPECT_EQ(is.fail(), c.fails);
    EXPECT_EQ(attributes.to_ulong(), c.expected);
    is.clear();
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>()), c.rest);
  }
}

// markers is 0x4 and solidLines is 0x10, so together they make 0x14, and clearing markers leaves
// 0x10.
TEST(CurveAttributes, SwitchesAndMask) {
  CurveAttributes attributes(0);
  attributes.set(CurveAttributes::markers, true);
  attributes.set(CurveAttributes::solidLines, true);
  EXPECT_EQ(attributes.to_ulong(), 0x14u);
  EXPECT_TRUE(attributes.test(CurveAttributes::markers));
  EXPECT_FALSE(attributes.test(CurveAttributes::labels));
  attributes.set(CurveAttributes::markers, false);
  EXPECT_EQ(attributes.to_ulong(), 0x10u);
  EXPECT_EQ(CurveAttributes(~0ul).to_ulong(), 0x1fu);
}

}  // namespace
