// readList: all elements or none, and a read position that only moves
// forward, with elements that search their own label (curves, whose search
// wraps to the start of the stream) and on a stream that cannot seek.
#include <gtest/gtest.h>

#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include "concept/Curve.h"
#include "concept/ListText.h"

namespace {

using VecMat::DVec;
using Points = std::vector<DVec<2>>;

void readCurve(std::istream& is, Curve<2>& c) { is >> c; }

std::string curveText(Points const& points) {
  Curve<2> c;
  c.points() = points;
  std::ostringstream os;
  os << c;
  return os.str();
}

std::vector<Curve<2>> stale() {
  std::vector<Curve<2>> curves(1);
  curves[0].points() = {DVec<2>{-7.0, -7.0}};
  return curves;
}

TEST(ReadListTest, ElementsThatSearchTheirLabelReadForwardOnly) {
  Points const a{DVec<2>{0.0, 0.0}, DVec<2>{1.0, 1.0}};
  Points const b{DVec<2>{2.0, 3.0}};
  std::string const two = curveText(a) + curveText(b);
  struct Case {
    std::string text;
    std::size_t count;
    bool fails;
  };
  // A curve that is not there is found again from the start of the stream:
  // a list that accepted it would hold the first curve twice.
  std::vector<Case> const cases{
      {two, 2, false}, {two, 0, false}, {two, 3, true}, {curveText(a), 2, true}, {"", 1, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text + " count " + std::to_string(c.count));
    std::istringstream is(c.text);
    std::vector<Curve<2>> curves = stale();
    readList(is, c.count, curves, readCurve);
    EXPECT_EQ(is.fail(), c.fails);
    if (c.fails) {
      ASSERT_EQ(curves.size(), 1u);
      EXPECT_EQ(curves[0].points(), (Points{DVec<2>{-7.0, -7.0}}));
      continue;
    }
    ASSERT_EQ(curves.size(), c.count);
    if (c.count == 2) {
      EXPECT_EQ(curves[0].points(), a);
      EXPECT_EQ(curves[1].points(), b);
    }
  }
}

// A buffer that cannot tell or change its position, as a pipe.
class Unseekable : public std::stringbuf {
 public:
  explicit Unseekable(std::string const& text) : std::stringbuf(text, std::ios_base::in) {}

 protected:
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
  pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }
};

TEST(ReadListTest, LinesOfAStreamThatCannotSeek) {
  Unseekable buffer("1 2 rest of the line\n3 4\n5 6");
  std::istream is(&buffer);
  Points points{DVec<2>{9.0, 9.0}};
  readList(is, 2, points, readLine<DVec<2>>);
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(points, (Points{DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0}}));
  // The stream stands at the start of the next line.
  DVec<2> next;
  EXPECT_TRUE(is >> next);
  EXPECT_EQ(next, (DVec<2>{5.0, 6.0}));

  Unseekable shortBuffer("1 2\n3 4\n");
  std::istream shortList(&shortBuffer);
  readList(shortList, 3, points, readLine<DVec<2>>);
  EXPECT_TRUE(shortList.fail());
  EXPECT_EQ(points, (Points{DVec<2>{1.0, 2.0}, DVec<2>{3.0, 4.0}}));
}

TEST(ReadListTest, AFailedStreamKeepsTheListEvenForNoElements) {
  std::istringstream is("1 2\n");
  is.setstate(std::ios_base::failbit);
  Points points{DVec<2>{9.0, 9.0}};
  readList(is, 0, points, readLine<DVec<2>>);
  EXPECT_TRUE(is.fail());
  EXPECT_EQ(points, (Points{DVec<2>{9.0, 9.0}}));
}

}  // namespace
