// jsonNumberText writes the bytes nlohmann::detail::to_chars writes, for both
// signs of: named edge cases (zeros, the subnormal and normal extremes, the
// places where the text changes form, integral values, short and 17-digit
// values, powers of two), every binade's end points, the powers of ten and
// their neighbours, and a million random doubles from random bits and as
// many from locus-like ranges.  Each text also reads back (strtod) to the same
// double.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/JSONNumber.h"

namespace {

using Limits = std::numeric_limits<double>;

// A text in a buffer of its own, without allocating: the random run
// converts millions.
struct Text {
  std::array<char, 64> bytes;
  std::size_t size;
  std::string_view view() const { return {bytes.data(), size}; }
};

Text nlohmannText(double x) {
  Text text;
  char const* const end = nlohmann::detail::to_chars(text.bytes.data(), text.bytes.data() + text.bytes.size(), x);
  text.size = static_cast<std::size_t>(end - text.bytes.data());
  return text;
}

// Written into exactly the room jsonNumberText asks for, so that a write past
// it is a sanitiser's report.
Text ourText(double x) {
  std::array<char, jsonNumberRoom> room;
  char const* const end = jsonNumberText(room.data(), x);
  Text text;
  text.size = static_cast<std::size_t>(end - room.data());
  std::memcpy(text.bytes.data(), room.data(), text.size);
  return text;
}

bool readsBack(Text text, double x) {
  text.bytes[text.size] = '\0';
  return std::bit_cast<std::uint64_t>(std::strtod(text.bytes.data(), nullptr)) == std::bit_cast<std::uint64_t>(x);
}

// Checks x and -x; returns whether both agree, reporting the first few
// disagreements of a run.
class Checker {
 public:
  // Both signs are checked, whatever the first gives.
  bool check(double x) {
    bool const positive = checkOne(x);
    bool const negative = checkOne(-x);
    return positive && negative;
  }
  int failures() const { return failures_; }

 private:
  bool checkOne(double x) {
    Text const ours = ourText(x);
    Text const theirs = nlohmannText(x);
    bool const ok = ours.view() == theirs.view() && readsBack(ours, x);
    if (!ok && ++failures_ <= reported) {
      ADD_FAILURE() << "for " << std::hexfloat << x << ": ours " << ours.view() << ", nlohmann " << theirs.view()
                    << (readsBack(ours, x) ? "" : " (ours does not read back)");
    }
    return ok;
  }
  static constexpr int reported = 10;
  int failures_ = 0;
};

double fromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

struct Case {
  char const* name;
  double x;
};

TEST(JSONNumber, NamedCasesWriteNlohmannsBytes) {
  double const minNormal = Limits::min();
  Case const cases[] = {
      {"zero", 0.0},
      {"negative zero", -0.0},
      {"min subnormal", Limits::denorm_min()},
      {"second subnormal", 2 * Limits::denorm_min()},
      {"max subnormal", std::nextafter(minNormal, 0.0)},
      {"min normal", minNormal},
      {"above min normal", std::nextafter(minNormal, 1.0)},
      {"max", Limits::max()},
      {"below max", std::nextafter(Limits::max(), 0.0)},
      {"1e-5 (exponent form)", 1e-5},
      {"below 1e-4", std::nextafter(1e-4, 0.0)},
      {"1e-4 (fixed form)", 1e-4},
      {"1.5e-4", 1.5e-4},
      {"1e-3", 1e-3},
      {"1e14 (fixed form)", 1e14},
      {"below 1e15", std::nextafter(1e15, 0.0)},
      {"1e15 (exponent form)", 1e15},
      {"15 digits before the point", 123456789012345.0},
      {"16 digits before the point", 1234567890123456.0},
      {"1e16", 1e16},
      {"below 1e17", std::nextafter(1e17, 0.0)},
      {"1e17", 1e17},
      {"one", 1.0},
      {"two", 2.0},
      {"a hundred", 100.0},
      {"2^53", 9007199254740992.0},
      {"2^53 + 2", 9007199254740994.0},
      {"0.1", 0.1},
      {"1/3", 1.0 / 3},
      {"2/3", 2.0 / 3},
      {"0.1 + 0.2 (17 digits)", 0.1 + 0.2},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      {"above 0.5 (17 digits)", std::nextafter(0.5, 1.0)},
      {"2^53 - 1", 9007199254740991.0},
      {"2^-1074", std::ldexp(1.0, -1074)},
      {"2^-1022", std::ldexp(1.0, -1022)},
      {"2^-1", 0.5},
      {"2^10", 1024.0},
      {"2^63", std::ldexp(1.0, 63)},
      {"2^1023", std::ldexp(1.0, 1023)},
      {"1.5", 1.5},
      {"123.456", 123.456},
      {"1e-300", 1e-300},
      {"1e300", 1e300},
      {"1e-100 (three exponent digits)", 1e-100},
      {"1e100", 1e100},
      {"1e-99 (two exponent digits)", 1e-99},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Checker checker;
    EXPECT_TRUE(checker.check(c.x));
  }
}

// The first, second, middle and last significand of every binade, so every
// cached power and both interval shapes (the lower neighbour nearer or not).
TEST(JSONNumber, EveryBinadeWritesNlohmannsBytes) {
  constexpr std::uint64_t lastSignificand = (std::uint64_t{1} << 52) - 1;
  Checker checker;
  for (std::uint64_t biased = 0; biased < 2047; ++biased) {
    for (std::uint64_t significand : {std::uint64_t{0}, std::uint64_t{1}, lastSignificand / 2, lastSignificand}) {
      std::uint64_t const bits = biased << 52 | significand;
      if (bits != 0) checker.check(fromBits(bits));
    }
  }
  EXPECT_EQ(checker.failures(), 0);
}

// 10^k and its neighbours for every k a double reaches: the digit counts of
// the cached products change and the text changes form at these.
TEST(JSONNumber, PowersOfTenAndNeighboursWriteNlohmannsBytes) {
  Checker checker;
  for (int k = -323; k <= 308; ++k) {
    double const power = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    checker.check(power);
    checker.check(std::nextafter(power, 0.0));
    checker.check(std::nextafter(power, Limits::infinity()));
  }
  EXPECT_EQ(checker.failures(), 0);
}

TEST(JSONNumber, IntegralValuesWriteNlohmannsBytes) {
  Checker checker;
  for (int i = 1; i <= 100000; ++i) checker.check(i);
  for (int shift = 0; shift <= 64; ++shift) {
    double const power = std::ldexp(1.0, shift);
    checker.check(power);
    checker.check(power - 1);
    checker.check(power + 1);
  }
  EXPECT_EQ(checker.failures(), 0);
}

// Random bit patterns (every finite double equally likely by its bits) and
// locus-like values: uniform in [-1, 1] scaled by 10^-4 .. 10.  Each of
// the two million with both signs: four million texts, in a few seconds
// under the sanitisers too.
TEST(JSONNumber, RandomDoublesWriteNlohmannsBytes) {
  constexpr int count = 500000;
  std::mt19937_64 random(20240611);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-4, 1);
  Checker checker;
  for (int i = 0; i < count; ++i) {
    double const bits = fromBits(random());
    if (std::isfinite(bits)) checker.check(bits);
    checker.check(unit(random) * std::pow(10.0, decade(random)));
  }
  EXPECT_EQ(checker.failures(), 0);
}

}  // namespace
