// Marker sets: markers made per point and drawn in the set's colour; the
// shock-point set's split into left and right states and its side flags;
// the inflection set's conversion; and the text form with its golden text,
// round trip and the readings that must fail.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "grafon/Space.h"
#include "law/QuadConsLaw.h"
#include "locus/InflPointMarkerSet.h"
#include "locus/MarkerSet.h"
#include "locus/ShockPointMarkerSet.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

using T = ViscSignsType;
using Coords = std::vector<double>;

// The two-dimensional space that every unmapped drawing in these tests is made in, built once for
// the whole test program.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

// Keeps the process-wide marker flags as it found them.
class MarkerSets : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, so filled_ holds the flag's earlier value. Each
  // test then starts with outline markers, which drawnOf reads as multipolylines.
  MarkerSets() { Marker<2>::filled() = false; }
  // Restores all three process-wide flags, so a test that changes filled, doPlotLeft or
  // doPlotRight leaves no trace in later tests.
  ~MarkerSets() override {
    Marker<2>::filled() = filled_;
    ShockPointMarkerSet<2>::doPlotLeft() = left_;
    ShockPointMarkerSet<2>::doPlotRight() = right_;
  }
  // Every set in these tests is built with this one Scales value. The checks read only marker
  // centres and colours.
  Scales<2> const scales{{VecMat::DVec<2>(4.0, 8.0)}, 10};

 private:
  bool filled_ = Marker<2>::filled();
  bool left_ = ShockPointMarkerSet<2>::doPlotLeft();
  bool right_ = ShockPointMarkerSet<2>::doPlotRight();
};

// Builds a two-dimensional point whose speeds get their real parts from the vector and zero
// imaginary parts. The vector needs at least four entries; the default gives four zeros.
ClassPoint<2> classPoint(double x, double y, double speed, T type, std::string signs,
                         std::vector<double> speeds = {0, 0, 0, 0}) {
  ClassPoint<2> p;
  p.coords = VecMat::DVec<2>(x, y);
  p.shockSpeed = speed;
  p.viscSignsType = type;
  p.viscSigns = std::move(signs);
  for (std::size_t i = 0; i < 4; ++i) p.speeds[i] = {speeds[i], 0.0};
  return p;
}

// The centre of a marker's first outline (the square's corners, or a
// diagonal's ends).
Coords centreOf(std::list<VecMat::DVec<2>> const& outline) {
  // A closed square outline repeats its first corner at the end, so only four of its five vertices
  // are averaged. For (0,0),(2,0),(2,2),(0,2),(0,0) that gives (1,1); averaging all five would
  // give (0.8,0.8). A two-vertex diagonal is averaged whole.
  std::size_t const n = outline.size() == 5 ? 4 : outline.size();
  double x = 0, y = 0;
  auto it = outline.begin();
  for (std::size_t i = 0; i < n; ++i, ++it) {
    x += (*it)[0];
    y += (*it)[1];
  }
  return {x / n, y / n};
}

// The centres and colours of the unfilled markers of a scene.
struct Drawn {
  Coords centre;
  grafon::Color colour;
  bool operator==(Drawn const&) const = default;
};
// Lets gtest print a readable Drawn when a comparison fails.
std::ostream& operator<<(std::ostream& os, Drawn const& d) {
  return os << "(" << d.centre[0] << ", " << d.centre[1] << ") " << d.colour;
}

// Goes through the scene's members in order. For each one it reads the first polyline of the
// multipolyline and keeps that outline's centre and colour.
std::vector<Drawn> drawnOf(grafon::GeomObj const& g) {
  auto const scene = std::dynamic_pointer_cast<grafon::ActualScene>(g.actual());
  EXPECT_NE(scene, nullptr);
  std::vector<Drawn> out;
  for (grafon::GeomObj const& member : grafon::Scene(scene).members()) {
    auto const lines = std::dynamic_pointer_cast<grafon::ActualMultiPolyline>(member.actual());
    EXPECT_NE(lines, nullptr);
    grafon::Polyline const& square = grafon::MultiPolyline(lines).polylines().front();
    std::list<VecMat::DVec<2>> outline;
    // Only the first two coordinates are copied, so a vertex in a three-dimensional mapped space
    // still yields its (x, y) centre.
    for (std::size_t i = 0; i < square.n_vertices(); ++i)
      outline.push_back(VecMat::DVec<2>(square.vertex(i)[0], square.vertex(i)[1]));
    out.push_back({centreOf(outline), square.color()});
  }
  return out;
}

TEST_F(MarkerSets, MakeBuildsOneMarkerPerPointDrawnInTheSetsColour) {
  MarkerSet<2> set(scales, 4, grafon::Color::CORAL);
  set.points() = {classPoint(1, 2, 0.5, T::SinkSink, "--"), classPoint(-3, 4, -1, T::SaddleSaddle, "+-")};
  set.make();
  ASSERT_EQ(set.markers().size(), 2u);
  // Each marker carries the shockSpeed of the point it was made from.
  EXPECT_EQ(set.markers().front().speed, 0.5);
  EXPECT_EQ(set.markers().back().speed, -1.0);
  EXPECT_EQ(drawnOf(set.generalGeomObj(stateSpace)),
            (std::vector<Drawn>{{{1, 2}, grafon::Color::CORAL}, {{-3, 4}, grafon::Color::CORAL}}));

  // The flag is read when the markers are made: filled squares now, in a
  // state space polygons.
  Marker<2>::filled() = true;
  MarkerSet<2> filled(scales, 1, grafon::Color::CORAL);
  filled.points() = set.points();
  filled.make();
  // The flag is reset before drawing, yet the scene below still holds polygons. This shows the
  // shape was fixed by make.
  Marker<2>::filled() = false;
  grafon::Scene const scene(
      std::dynamic_pointer_cast<grafon::ActualScene>(filled.generalGeomObj(stateSpace).actual()));
  ASSERT_EQ(scene.size(), 2u);
  for (grafon::GeomObj const& member : scene.members()) EXPECT_EQ(member.actual()->name(), "Polygon");

  // Making again from no points leaves no markers, so make rebuilds the list rather than appending
  // to it.
  set.points().clear();
  set.make();
  EXPECT_TRUE(set.markers().empty());
}

TEST_F(MarkerSets, MappedScenePutsEveryMarkerThroughTheMap) {
  std::string const name = "marker set test wave manifold: (a, b, c)-space";
  SpaceType::enrollShockPointMap(name, [](ClassShockPoint<2> const& p, std::span<double> out, ConsLaw<2> const&) {
    out[0] = p.coords[2];
    out[1] = p.coords[3];
    out[2] = p.shockSpeed + 100;
  });
  QuadConsLaw const law;
  MarkerSet<2> set(scales, 4, grafon::Color::BLUE);
  set.points() = {classPoint(1, 2, 0.5, T::SinkSink, "--")};
  set.make();
  grafon::Space const mapped(name, 3);
  // Each marker vertex becomes the last two coordinates of a shock point, so the map returns the
  // vertex itself. The marker's speed, 0.5, becomes the third coordinate: 0.5 + 100 = 100.5, as
  // checked below.
  grafon::GeomObj const g = set.mappedGeomObj(mapped, law, [](VecMat::DVec<2> const& v, double speed) {
    ClassShockPoint<2> p;
    p.coords = VecMat::DVec<4>(0.0, 0.0, v[0], v[1]);
    p.shockSpeed = speed;
    return p;
  });
  EXPECT_EQ(drawnOf(g), (std::vector<Drawn>{{{1, 2}, grafon::Color::BLUE}}));
  grafon::Scene const scene(std::dynamic_pointer_cast<grafon::ActualScene>(g.actual()));
  grafon::MultiPolyline const lines(
      std::dynamic_pointer_cast<grafon::ActualMultiPolyline>(scene.members().front().actual()));
  EXPECT_EQ(lines.polylines().front().vertex(0)[2], 100.5);
}

// The first two coordinates are the left state and the last two the right state, as the split test
// below shows.
ClassShockPoint<2> shockPoint(std::vector<double> coords, std::string signs) {
  ClassShockPoint<2> p;
  p.coords = VecMat::DVec<4>(coords[0], coords[1], coords[2], coords[3]);
  p.shockSpeed = 0.25;
  p.viscSignsType = T::SaddleSource;
  p.viscSigns = std::move(signs);
  // Distinct real parts 10 to 17 show which speeds each side receives: the left side gets 10 and
  // 11, the right side 12 and 13.
  for (std::size_t i = 0; i < 8; ++i) p.speeds[i] = {10.0 + i, 1.0};
  return p;
}

TEST_F(MarkerSets, ShockPointsSplitIntoTheirLeftAndRightStates) {
  struct Case {
    std::string signs, left, right;
  };
  std::vector<Case> const table = {
      {"+-0+", "+-", "0+"}, {"+-+", "+-", "+"}, {"+-", "+-", "????"}, {"+", "+", "????"}, {"", "????", "????"},
  };
  ShockPointMarkerSet<2> set(scales, 2, grafon::Color::CORAL);
  for (Case const& c : table) set.points().push_back(shockPoint({1, 2, 3, 4}, c.signs));
  set.make();
  // Every shock point yields exactly one left point and one right point, even when its signs are
  // empty.
  ASSERT_EQ(set.leftSet().points().size(), table.size());
  ASSERT_EQ(set.rightSet().points().size(), table.size());
  EXPECT_EQ(set.leftSet().markers().size(), table.size());
  EXPECT_EQ(set.rightSet().markers().size(), table.size());

  auto l = set.leftSet().points().begin();
  auto r = set.rightSet().points().begin();
  for (Case const& c : table) {
    SCOPED_TRACE(c.signs);
    EXPECT_EQ(l->viscSigns, c.left);
    EXPECT_EQ(r->viscSigns, c.right);
    EXPECT_EQ(l->coords, VecMat::DVec<2>(1.0, 2.0));
    EXPECT_EQ(r->coords, VecMat::DVec<2>(3.0, 4.0));
    // Both sides keep the speed and type. Each keeps only two of the eight speeds, so its slots 2
    // and 3 stay zero.
    for (ClassPoint<2> const* p : {&*l, &*r}) {
      EXPECT_EQ(p->shockSpeed, 0.25);
      EXPECT_EQ(p->viscSignsType, T::SaddleSource);
      EXPECT_EQ(p->speeds[2].re, 0.0);
      EXPECT_EQ(p->speeds[3].re, 0.0);
    }
    EXPECT_EQ(l->speeds[0].re, 10.0);
    EXPECT_EQ(l->speeds[1].re, 11.0);
    EXPECT_EQ(r->speeds[0].re, 12.0);
    EXPECT_EQ(r->speeds[1].re, 13.0);
    ++l;
    ++r;
  }
}

TEST_F(MarkerSets, ShockPointSidesDrawnByTheFlagsInTheOuterColour) {
  ShockPointMarkerSet<2> set(scales, 2, grafon::Color::CORAL);
  set.points() = {shockPoint({1, 2, 3, 4}, "+-+-"), shockPoint({5, 6, 7, 8}, "--++")};
  // make runs once, and the flags are changed only afterwards. The drawings still follow them, so
  // the sides are chosen when drawing, not when making.
  set.make();
  grafon::Color const c = grafon::Color::CORAL;
  struct Case {
    bool left, right;
    std::vector<Drawn> drawn;
  };
  // With both flags set, all left markers come before all right markers. Both sides use the set's
  // own colour. With neither flag set, the scene is empty.
  std::vector<Case> const table = {
      {false, true, {{{3, 4}, c}, {{7, 8}, c}}},
      {true, false, {{{1, 2}, c}, {{5, 6}, c}}},
      {true, true, {{{1, 2}, c}, {{5, 6}, c}, {{3, 4}, c}, {{7, 8}, c}}},
      {false, false, {}},
  };
  for (Case const& k : table) {
    SCOPED_TRACE(testing::Message() << "left " << k.left << " right " << k.right);
    ShockPointMarkerSet<2>::doPlotLeft() = k.left;
    ShockPointMarkerSet<2>::doPlotRight() = k.right;
    EXPECT_EQ(drawnOf(set.generalGeomObj(stateSpace)), k.drawn);
  }
}

TEST_F(MarkerSets, InflectionPointsMarkTheirFirstTwoCoordinates) {
  ClassInflPoint<2> q;
  // The third coordinate, 9, is dropped; only the first two are marked.
  q.coords = VecMat::DVec<3>(1.0, 2.0, 9.0);
  q.shockSpeed = -0.5;
  q.viscSignsType = T::SinkSaddle;
  q.viscSigns = "+-+";
  // Six speeds, 1 to 6; only the first two survive the conversion.
  for (std::size_t i = 0; i < 6; ++i) q.speeds[i] = {1.0 + i, 0.0};
  InflPointMarkerSet<2> set(scales, 4, grafon::Color::GREEN);
  set.points() = {q};
  set.make();
  ASSERT_EQ(set.markerSet().points().size(), 1u);
  ClassPoint<2> const& p = set.markerSet().points().front();
  EXPECT_EQ(p.coords, VecMat::DVec<2>(1.0, 2.0));
  EXPECT_EQ(p.shockSpeed, -0.5);
  EXPECT_EQ(p.viscSignsType, T::SinkSaddle);
  EXPECT_EQ(p.viscSigns, "????");
  EXPECT_EQ(p.speeds[0].re, 1.0);
  EXPECT_EQ(p.speeds[1].re, 2.0);
  EXPECT_EQ(p.speeds[2].re, 0.0);
  EXPECT_EQ(p.speeds[3].re, 0.0);
  EXPECT_EQ(drawnOf(set.generalGeomObj(stateSpace)), (std::vector<Drawn>{{{1, 2}, grafon::Color::GREEN}}));
}

// The text form begins with a name line, a size line giving the point count, and a column header.
std::string const header =
    "Marker Set\n# size: 3\n"
    "# viscSignsType: ViscSignsType\tvector: DVec<2>\tspeeds: Spectrum<2>\tspeed: double\n";
// Each point line holds the coordinates, a tab, the speed, a tab, the type's name, a tab, then the
// signs followed by the four real parts of the speeds.
std::string const lines =
    "0.5 0.25\t0.50025\tSourceSaddle\t+- 1 -2 0.125 3\n"
    "-1 2\t-0.75\tSinkSink\t-- 0 0 0 0\n"
    "3 4\t0\tUnknown\t???? 0 0 0 0\n";

// A fresh list, in the same order as the golden lines, built on each call.
std::list<ClassPoint<2>> threePoints() {
  return {classPoint(0.5, 0.25, 0.50025, T::SourceSaddle, "+-", {1, -2, 0.125, 3}),
          classPoint(-1, 2, -0.75, T::SinkSink, "--"), classPoint(3, 4, 0, T::Unknown, "????")};
}

std::string textOf(MarkerSet<2> const& set) {
  std::ostringstream os;
  set.insert(os);
  return os.str();
}

TEST_F(MarkerSets, TextFormIsExactAndReadsBackWithNewMarkers) {
  MarkerSet<2> set(scales, 4, grafon::Color::CORAL);
  set.points() = threePoints();
  EXPECT_EQ(textOf(set), header + lines);

  MarkerSet<2> back(scales, 4, grafon::Color::CORAL);
  std::istringstream is(header + lines);
  back.extract(is);
  EXPECT_TRUE(is);
  ASSERT_EQ(back.points().size(), 3u);
  std::list<ClassPoint<2>> const want = threePoints();
  auto expected = want.begin();
  for (ClassPoint<2> const& p : back.points()) {
    EXPECT_EQ(p.coords, expected->coords);
    EXPECT_EQ(p.shockSpeed, expected->shockSpeed);
    EXPECT_EQ(p.viscSignsType, expected->viscSignsType);
    EXPECT_EQ(p.viscSigns, expected->viscSigns);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(p.speeds[i].re, expected->speeds[i].re);
    ++expected;
  }
  // Reading made the markers.
  EXPECT_EQ(drawnOf(back.generalGeomObj(stateSpace)), (std::vector<Drawn>{{{0.5, 0.25}, grafon::Color::CORAL},
                                                                          {{-1, 2}, grafon::Color::CORAL},
                                                                          {{3, 4}, grafon::Color::CORAL}}));
  // Writing out what was read gives the golden text again.
  EXPECT_EQ(textOf(back), header + lines);

  // The last line may lack its newline.
  MarkerSet<2> unterminated(scales, 4, grafon::Color::CORAL);
  std::istringstream cut(header + lines.substr(0, lines.size() - 1));
  unterminated.extract(cut);
  // This checks fail() rather than the stream's truth, because reading up to the end of the text
  // may set eofbit. Only failbit would mean the read failed.
  EXPECT_FALSE(cut.fail());
  EXPECT_EQ(unterminated.points().size(), 3u);
}

TEST_F(MarkerSets, AnEmptySetWritesItsHeadAndReadingItClearsTheMarkers) {
  MarkerSet<2> empty(scales, 2, grafon::Color::CORAL);
  std::string const text = textOf(empty);
  // An empty set still writes all three head lines, with size 0 and no point lines.
  EXPECT_EQ(text,
            "Marker Set\n# size: 0\n"
            "# viscSignsType: ViscSignsType\tvector: DVec<2>\tspeeds: Spectrum<2>\tspeed: double\n");
  MarkerSet<2> set(scales, 2, grafon::Color::CORAL);
  set.points() = threePoints();
  // The set holds points and markers before the read, so the checks below show that reading
  // replaces them.
  set.make();
  std::istringstream is(text);
  set.extract(is);
  EXPECT_FALSE(is.fail());
  EXPECT_TRUE(set.points().empty());
  EXPECT_TRUE(set.markers().empty());
}

TEST_F(MarkerSets, AFailedReadingKeepsThePointsAndTheMarkers) {
  std::string const head = "# viscSignsType: ViscSignsType\tvector: DVec<2>\tspeeds: Spectrum<2>\tspeed: double\n";
  std::string const one = "1 2\t0.5\tSinkSink\t-- 0 0 0 0\n";
  struct Case {
    std::string what, text;
    bool bad;  // the name line missing sets bad too
  };
  // Wrong name lines, sizes the text cannot fill (5 with four lines, or 4000000000) and unreadable
  // point lines must all fail.
  std::vector<Case> const table = {
      {"fewer lines than the size", "Marker Set\n# size: 5\n" + head + one + one + one + one, false},
      {"no name line", "Markers\n# size: 1\n" + head + one, true},
      {"unreadable size", "Marker Set\n# size: x\n" + head + one, false},
      {"negative size", "Marker Set\n# size: -1\n" + head + one, false},
      {"bad point line", "Marker Set\n# size: 2\n" + head + one + "1 2\t0.5\tNoSuchType\t-- 0 0 0 0\n", false},
      {"a size the text does not back", "Marker Set\n# size: 4000000000\n" + head + one, false},
      {"no header line", "Marker Set\n# size: 1\n", false},
  };
  for (Case const& c : table) {
    SCOPED_TRACE(c.what);
    MarkerSet<2> set(scales, 2, grafon::Color::CORAL);
    // The state before the read, one point with one marker, must come through every failed read
    // unchanged.
    set.points() = {classPoint(7, 7, 0, T::SinkSink, "--")};
    set.make();
    std::istringstream is(c.text);
    set.extract(is);
    // Every case sets failbit. Only the case with no name line also sets badbit.
    EXPECT_TRUE(is.fail());
    if (c.bad) {
      EXPECT_TRUE(is.bad());
    }
    ASSERT_EQ(set.points().size(), 1u);
    EXPECT_EQ(set.points().front().coords, (VecMat::DVec<2>{7, 7}));
    ASSERT_EQ(set.markers().size(), 1u);
    EXPECT_EQ(set.markers().front().shape.size(), 1u);
  }
}

// A second set cut short after a first one in the same stream must not read
// the first one's lines again.
TEST_F(MarkerSets, ATruncatedSetNeverReReadsAnEarlierOne) {
  MarkerSet<2> first(scales, 2, grafon::Color::CORAL);
  first.points() = threePoints();
  // The tails break off inside the size line, inside the header line, and at the end of the size
  // line with no newline.
  for (std::string const tail : {"Marker Set\n# si", "Marker Set\n# size: 3\n# visc", "Marker Set\n# size: 3"}) {
    SCOPED_TRACE(tail);
    std::istringstream is(textOf(first) + tail);
    MarkerSet<2> a(scales, 2, grafon::Color::CORAL), b(scales, 2, grafon::Color::CORAL);
    a.extract(is);
    ASSERT_TRUE(is);
    ASSERT_EQ(a.points().size(), 3u);
    b.extract(is);
    EXPECT_TRUE(is.fail());
    // b starts empty, so an empty b shows that nothing of a's lines was read into it.
    EXPECT_TRUE(b.points().empty());
    EXPECT_TRUE(b.markers().empty());
  }
}

}  // namespace
