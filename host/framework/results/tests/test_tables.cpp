// The host's enumeration name tables: every name is one word, reads back to
// its value in any letter case, and the values the model relies on carry the
// expected names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/settings/Family.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "framework/settings/Shape.h"
#include "framework/settings/ViscSignsType.h"
#include "framework/settings/ViscosityMatrixType.h"

namespace {

using Names = std::vector<std::string>;

template <class E>
void checkTable(std::size_t minimumSize) {
  Names const& names = EnumIO<E>::enum_names();
  ASSERT_GE(names.size(), minimumSize);
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string const& name = names[i];
    SCOPED_TRACE(std::to_string(i) + " '" + name + "'");
    ASSERT_FALSE(name.empty());
    EXPECT_TRUE(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c); }));
    // A name that reads as an index would be ambiguous with that index.
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name[0])) || name[0] == '-' || name[0] == '+');

    // name -> value -> name, as written and in other letter cases
    std::string lower = name, upper = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    for (std::string const& text : {name, lower, upper, std::to_string(i)}) {
      std::istringstream is(text);
      E value = static_cast<E>(i == 0 ? 1 : 0);
      is >> value;
      EXPECT_FALSE(is.fail()) << text;
      EXPECT_EQ(static_cast<std::size_t>(value), i) << text;
      std::ostringstream os;
      os << value;
      EXPECT_EQ(os.str(), name);
      EXPECT_EQ(nlohmann::json(value), nlohmann::json(name));
    }
  }
  // The first index past the table is refused.
  std::istringstream is(std::to_string(names.size()));
  E value = static_cast<E>(0);
  is >> value;
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(static_cast<int>(value), 0);
}

TEST(HostEnumTables, EveryNameIsOneWordAndRoundTrips) {
  {
    SCOPED_TRACE("Sense");
    checkTable<Sense>(3);
  }
  {
    SCOPED_TRACE("Projection");
    checkTable<Projection>(3);
  }
  {
    SCOPED_TRACE("Family");
    checkTable<Family>(2);
  }
  {
    SCOPED_TRACE("Shape");
    checkTable<Shape>(1);
  }
  {
    SCOPED_TRACE("ViscSignsType");
    checkTable<ViscSignsType>(55);
  }
  {
    SCOPED_TRACE("ViscosityMatrixType");
    checkTable<ViscosityMatrixType>(2);
  }
}

TEST(HostEnumTables, ValuesTheModelReliesOn) {
  // Sense and Projection: 0 and 1 pick one side, 2 both (the side rule); the
  // descriptions name the settings built on them.
  EXPECT_EQ(EnumIO<Sense>::enum_names(), (Names{"Forward", "Backward", "Both", "Unset"}));
  EXPECT_EQ(EnumIO<Sense>::description(), "Sense");
  EXPECT_EQ(EnumIO<Projection>::enum_names(), (Names{"Left", "Right", "Both"}));
  EXPECT_EQ(EnumIO<Projection>::description(), "Projection");
  EXPECT_EQ(EnumIO<Family>::enum_names(), (Names{"Slow", "Fast"}));
  EXPECT_EQ(EnumIO<Shape>::enum_names(), (Names{"Box", "Rectangle", "Segment", "Point", "Empty"}));
  // The Quad law's viscosity matrix type 1 is its constant matrix.
  EXPECT_EQ(EnumIO<ViscosityMatrixType>::enum_names().at(1), "Constant");

  // A point not classified yet has type 54.
  Names const& types = EnumIO<ViscSignsType>::enum_names();
  ASSERT_EQ(types.size(), 55u);
  EXPECT_EQ(types[54], "Unknown");
  EXPECT_EQ(static_cast<int>(ViscSignsType::Unknown), 54);
  // Pairs of equilibrium kinds, left first, from value 5 on.
  EXPECT_EQ(types[5], "SourceSource");
  EXPECT_EQ(types[static_cast<int>(ViscSignsType::SourceSaddle)], "SourceSaddle");
  EXPECT_EQ(static_cast<int>(ViscSignsType::SourceSaddle), 7);
  EXPECT_EQ(static_cast<int>(ViscSignsType::SaddleSink), 5 + 7 * 2 + 1);
  EXPECT_EQ(types[53], "DegenerateDegenerate");
}

// The enumerator identifiers and the display names agree everywhere.
TEST(HostEnumTables, EnumeratorsMatchTheirNames) {
  auto const nameOf = [](auto value) {
    std::ostringstream os;
    os << value;
    return os.str();
  };
  EXPECT_EQ(nameOf(Sense::Unset), "Unset");
  EXPECT_EQ(nameOf(Projection::Right), "Right");
  EXPECT_EQ(nameOf(Family::Fast), "Fast");
  EXPECT_EQ(nameOf(Shape::Empty), "Empty");
  EXPECT_EQ(nameOf(ViscSignsType::SpiralSinkCenter), "SpiralSinkCenter");
  EXPECT_EQ(nameOf(ViscSignsType::Infinite), "Infinite");
  EXPECT_EQ(nameOf(ViscosityMatrixType::Variable), "Variable");
}

}  // namespace
