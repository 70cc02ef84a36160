// The shock-point-map registry of SpaceType: one map per process, enrolment
// inserts or replaces, lookup hands out a copy or fails with a fixed text.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "space/SpaceType.h"

namespace {

using MapFn = void (*)(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&);

void firstMap(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&) {}
void secondMap(ClassShockPoint<2> const&, std::span<double>, ConsLaw<2> const&) {}

// The function an entry holds, or null when it holds something else.
MapFn heldBy(ShockPointMap const& map) {
  // target<MapFn>() gives a pointer only when the held callable is stored as exactly this
  // function-pointer type. Any other callable yields null, so a comparison against &firstMap fails
  // instead of matching by accident.
  MapFn const* f = map.target<MapFn>();
  return f == nullptr ? nullptr : *f;
}

// Returns the what() text of the std::logic_error that the lookup throws. If nothing is thrown it
// returns the marker "(no exception)", so a missing throw shows up as a text mismatch. Exceptions
// of other types are not caught here and fail the test.
std::string lookupError(std::string const& name) {
  try {
    SpaceType::shockPointMap(name);
  } catch (std::logic_error const& e) {
    return e.what();
  }
  return "(no exception)";
}

TEST(ShockPointMapRegistry, IsOneObject) {
  // Two calls giving one address show that the accessor hands out the same registry object each
  // time for dimension 2.
  EXPECT_EQ(&SpaceType::spaceToShockPointMapAssoc<2>(), &SpaceType::spaceToShockPointMapAssoc<2>());
}

TEST(ShockPointMapRegistry, UnknownNameFailsWithTheNameInTheText) {
  struct Case {
    std::string name;
    std::string text;
  };
  // Each expected text is the name in single quotes followed by " is not enrolled" and a newline.
  // The cases cover a name with a two-byte character and the empty name, which still yields the
  // quotes ''.
  std::vector<Case> const cases = {
      {"Quad state space: (u, v)-space",
       "ShockPointMap for spaceName 'Quad state space: (u, v)-space' is not enrolled\n"},
      {"left Quad wave manifold: (u_-, v_-, \xCF\x83)-space",
       "ShockPointMap for spaceName 'left Quad wave manifold: (u_-, v_-, \xCF\x83)-space' is not enrolled\n"},
      {"", "ShockPointMap for spaceName '' is not enrolled\n"},
  };
  for (Case const& c : cases) {
    // Streaming the name labels which case failed.
    EXPECT_THROW(SpaceType::shockPointMap(c.name), std::logic_error) << c.name;
    EXPECT_EQ(lookupError(c.name), c.text);
  }
}

TEST(ShockPointMapRegistry, EnrolmentInsertsAndALaterOneReplaces) {
  auto& assoc = SpaceType::spaceToShockPointMapAssoc<2>();
  std::string const name = "registry test: (p, q, r)-space";
  std::string const other = "registry test: other wave manifold";
  // The registry is shared by every test in the process, so sizes are checked relative to this
  // starting count. The test erases its own entries at the end.
  std::size_t const before = assoc.size();

  SpaceType::enrollShockPointMap(name, firstMap);
  EXPECT_EQ(assoc.size(), before + 1);
  EXPECT_EQ(heldBy(SpaceType::shockPointMap(name)), &firstMap);

  SpaceType::enrollShockPointMap(other, firstMap);
  // Enrolling an existing name replaces its entry. The size therefore grows by two (name and
  // other), not three.
  SpaceType::enrollShockPointMap(name, secondMap);
  EXPECT_EQ(assoc.size(), before + 2);
  EXPECT_EQ(heldBy(SpaceType::shockPointMap(name)), &secondMap);
  EXPECT_EQ(heldBy(SpaceType::shockPointMap(other)), &firstMap);

  // Lookup hands out a copy: changing it leaves the entry alone.
  ShockPointMap copy = SpaceType::shockPointMap(name);
  copy = firstMap;
  EXPECT_EQ(heldBy(SpaceType::shockPointMap(name)), &secondMap);

  // Erasing both entries restores the starting size for later tests and makes the lookup fail
  // again with the standard text.
  assoc.erase(name);
  assoc.erase(other);
  EXPECT_EQ(assoc.size(), before);
  EXPECT_EQ(lookupError(name), "ShockPointMap for spaceName '" + name + "' is not enrolled\n");
}

TEST(ShockPointMapRegistry, NamesAreOrderedByTheirBytes) {
  auto& assoc = SpaceType::spaceToShockPointMapAssoc<2>();
  // 0xCF (the first byte of a sigma) sorts after 'z', and 'A' before 'a'.
  std::vector<std::string> const names = {"order \xCF\x83", "order z", "order a", "order A"};
  // The names are enrolled out of order. Iteration then shows the byte order of std::string keys,
  // compared as unsigned char: 'A' 0x41 < 'a' 0x61 < 'z' 0x7A < 0xCF.
  for (std::string const& n : names) SpaceType::enrollShockPointMap(n, firstMap);
  std::vector<std::string> seen;
  for (auto const& [n, map] : assoc)
    if (n.rfind("order ", 0) == 0) seen.push_back(n);
  EXPECT_EQ(seen, (std::vector<std::string>{"order A", "order a", "order z", "order \xCF\x83"}));
  for (std::string const& n : names) assoc.erase(n);
}

}  // namespace
