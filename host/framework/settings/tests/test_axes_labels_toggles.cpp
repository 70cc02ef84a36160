// AxesLabelsToggles: the three-bit text form, reading, JSON and the
// switches; RightAreaPlot: its names and description.
#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/settings/AxesLabelsToggles.h"
#include "framework/settings/RightAreaPlot.h"

namespace {

// A default-constructed value has all three bits set, 0x7.
TEST(AxesLabelsToggles, DefaultHasEverySwitchOn) {
  AxesLabelsToggles const all;
  EXPECT_EQ(all.to_ulong(), 0x7u);
  for (auto s : {AxesLabelsToggles::axes, AxesLabelsToggles::labels, AxesLabelsToggles::ticks})
    EXPECT_TRUE(all.test(s));
  EXPECT_EQ(AxesLabelsToggles::names(), (std::vector<std::string>{"Axes", "Labels", "Ticks"}));
}

// Bit two is written first. 0xf9 shows the masking: only its low three bits, 001, are kept.
TEST(AxesLabelsToggles, TextAndJsonBitTwoFirst) {
  struct Case {
    unsigned long bits;
    std::string text;
  };
  for (Case const& c :
       std::vector<Case>{{0x7, "111"}, {0x0, "000"}, {0x1, "001"}, {0x4, "100"}, {0x6, "110"}, {0xf9, "001"}}) {
    SCOPED_TRACE(c.text);
    AxesLabelsToggles const toggles(c.bits);
    std::ostringstream os;
    os << toggles;
    EXPECT_EQ(os.str(), c.text);
    EXPECT_EQ(nlohmann::json(toggles).dump(), "\"" + c.text + "\"");
  }
}

// Leading spaces are skipped and at most three binary digits are read, stopping at the first other
// character, which stays in the stream. When no digit is found, as for "x1" or "", the read fails,
// consumes nothing and leaves the earlier 0x2.
TEST(AxesLabelsToggles, Reading) {
  struct Case {
    std::string text;
    unsigned long expected;
    bool fails;
    std::string rest;
  };
  std::vector<Case> const cases{
      {"101", 0x5, false, ""},     {"  010 next", 0x2, false, " next"},
      {"1", 0x1, false, ""},                                 // fewer digits are the low bits
      {"11100", 0x7, false, "00"},                           // three digits at most
      {"1x", 0x1, false, "x"},     {"x1", 0x2, true, "x1"},  // value kept
      {"", 0x2, true, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    // Each case starts from 0x2, so that a failed read can be told apart from one that wrote zero.
    AxesLabelsToggles toggles(0x2);
    std::istringstream is(c.text);
    is >> toggles;
    EXPECT_EQ(is.fail(), c.fails);
    EXPECT_EQ(toggles.to_ulong(), c.expected);
    is.clear();
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(is)), std::istreambuf_iterator<char>()), c.rest);
  }
}

// Each set changes only its own bit: ticks is 0x4, axes is 0x1, and switching ticks back off
// leaves axes on.
TEST(AxesLabelsToggles, Switches) {
  AxesLabelsToggles toggles(0);
  toggles.set(AxesLabelsToggles::ticks, true);
  EXPECT_EQ(toggles.to_ulong(), 0x4u);
  toggles.set(AxesLabelsToggles::axes, true);
  toggles.set(AxesLabelsToggles::ticks, false);
  EXPECT_EQ(toggles.to_ulong(), 0x1u);
  EXPECT_TRUE(toggles.test(AxesLabelsToggles::axes));
  EXPECT_FALSE(toggles.test(AxesLabelsToggles::labels));
}

// A value-initialized RightAreaPlot is None, and names are read back regardless of letter case.
TEST(RightAreaPlot, NamesAndDescription) {
  EXPECT_EQ(EnumIO<RightAreaPlot>::enum_names(), (std::vector<std::string>{"None", "Speed", "Eigenvalues"}));
  EXPECT_EQ(EnumIO<RightAreaPlot>::description(), "Right Area Plot");
  EXPECT_EQ(RightAreaPlot{}, RightAreaPlot::None);
  RightAreaPlot plot = RightAreaPlot::None;
  std::istringstream is("eigenvalues");
  is >> plot;
  EXPECT_EQ(plot, RightAreaPlot::Eigenvalues);
  std::ostringstream os;
  os << RightAreaPlot::Speed;
  EXPECT_EQ(os.str(), "Speed");
}

}  // namespace
