// singleSign and the colours of classified curves.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "framework/classification/ClassificationColor.h"
#include "framework/classification/SingleSign.h"
#include "framework/settings/ViscSignsType.h"
#include "grafon/Color.h"

namespace {

TEST(SingleSign, SignCharacters) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    double x;
    char sign;
  };
  for (Case const c : {Case{1e-300, '+'}, Case{inf, '+'}, Case{-2.5, '-'}, Case{-inf, '-'}, Case{0.0, '0'},
                       Case{-0.0, '0'}, Case{nan, '?'}}) {
    EXPECT_EQ(singleSign(c.x), c.sign) << c.x;
  }
}

TEST(ClassificationColor, EveryTypeHasAColourAndTheKindPairsAreDistinct) {
  using grafon::Color;
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::Unknown), Color::FOREGROUND);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::Trivial), Color::GRAY);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::LeftSonic), Color::DARKORANGE);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::RightSonic), Color::DARKORANGE);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::DoubleSonic), Color::SADDLEBROWN);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(ViscSignsType::Infinite), Color::MAGENTA);
  // Values outside the table (a type read from a bad index) still get one.
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(static_cast<ViscSignsType>(-1)), Color::FOREGROUND);
  EXPECT_EQ(ClassificationColor::viscSignsTypeToColor(static_cast<ViscSignsType>(55)), Color::FOREGROUND);

  // The 49 pairs of kinds: 49 different colours as the SVG page shows them,
  // none of them a special type's, the foreground or the page.
  std::set<std::string> seen;
  std::set<std::string> const reserved{Color::FOREGROUND.hex(), Color::BACKGROUND.hex(),  Color::GRAY.hex(),
                                       Color::DARKORANGE.hex(), Color::SADDLEBROWN.hex(), Color::MAGENTA.hex()};
  for (int value = 5; value <= 53; ++value) {
    Color const c = ClassificationColor::viscSignsTypeToColor(static_cast<ViscSignsType>(value));
    EXPECT_EQ(c.alpha(), 1.0f);
    EXPECT_EQ(reserved.count(c.hex()), 0u) << value;
    seen.insert(c.hex());
  }
  EXPECT_EQ(seen.size(), 49u);
}

}  // namespace
