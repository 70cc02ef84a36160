// Point markers: the type table (outline, size = factor x scale vector,
// filled), and their geometry: a polygon of the first outline when filled
// in a state space, outlines elsewhere, lifted to the marker's speed in a
// wave manifold, and drawn through the shock-point map in a mapped one.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/markers/Marker.h"
#include "grafon/Space.h"
#include "law/QuadConsLaw.h"
#include "locus/MarkerGeometry.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

// A two-coordinate state space, where markers stay flat.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
// A three-coordinate wave manifold, whose third coordinate takes the marker's speed.
grafon::Space const leftWaveMan("left Quad wave manifold: (u_-, v_-, \xCF\x83)-space", 3);
// Gets a shock-point map enrolled under its name by the mapped test.
grafon::Space const mappedWaveMan("marker test wave manifold: (a, b, c)-space", 3);
// Never enrolled, so drawing in it must raise the registry's error.
grafon::Space const unenrolledWaveMan("marker test wave manifold without a map", 3);

using Coords = std::vector<double>;
using Outline = std::list<VecMat::DVec<2>>;

// Keeps the process-wide filled flag as it found it.
class Markers : public ::testing::Test {
 protected:
  // filled() is process-wide, so each test restores the value saved_ captured at construction;
  // otherwise a test that sets it would leak into later ones.
  ~Markers() override { Marker<2>::filled() = saved_; }
  // Only the first scale vector (2, 8) sets the marker size, for example type 3: 0.006375 × 2 =
  // 0.01275 wide and 0.006375 × 8 = 0.051 high.
  Scales<2> const scales{{VecMat::DVec<2>(2.0, 8.0), VecMat::DVec<2>(100.0, 100.0)}, 10};

 private:
  bool saved_ = Marker<2>::filled();
};

enum class Form { square, cross, squarePlusCross };

// The outline counts and sizes of a form: square 5 points (closed), cross
// two diagonals, square plus cross both.
std::vector<std::size_t> outlineSizes(Form f) {
  switch (f) {
    case Form::square: return {5};
    case Form::cross: return {2, 2};
    case Form::squarePlusCross: return {5, 2, 2};
  }
  // Reached only by a value outside the three enumerators.
  return {};
}

// followsFilled means the marker is filled only while the global flag is on. Types 7 and -1 match
// type 2's row, so types outside the table take that shape.
TEST_F(Markers, TypeTableGivesOutlineSizeAndFilled) {
  struct Row {
    int type;
    Form form;
    double factor;
    bool followsFilled;
  };
  std::vector<Row> const table = {
      {0, Form::squarePlusCross, 0.005625, false},
      {1, Form::square, 0.005625, true},
      {2, Form::square, 0.00375, true},
      {3, Form::cross, 0.0063750000000000005, false},
      {4, Form::square, 0.001875, false},
      {5, Form::square, 0.010125, false},
      {7, Form::square, 0.00375, true},
      {-1, Form::square, 0.00375, true},
  };
  VecMat::DVec<2> const centre(1.0, -1.0);
  // Both flag values are tried, because the unfilled rows must stay unfilled even with the flag
  // on.
  for (bool flag : {true, false}) {
    Marker<2>::filled() = flag;
    for (Row const& r : table) {
      SCOPED_TRACE(testing::Message() << "type " << r.type << " filled() " << flag);
      Marker<2> const m = makeMarker(r.type, scales, centre, 0.75);
      EXPECT_EQ(&m.scales, &scales);
      EXPECT_EQ(m.speed, 0.75);
      EXPECT_EQ(m.color, grafon::Color::FOREGROUND);
      EXPECT_EQ(m.isFilled, r.followsFilled && flag);

      std::vector<std::size_t> sizes;
      // The bounds start at ±infinity so the first vertex sets them; their span and midpoint give
      // the size and centre checked below.
      double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
      for (Outline const& o : m.shape) {
        sizes.push_back(o.size());
        for (VecMat::DVec<2> const& p : o)
          for (int k = 0; k < 2; ++k) {
            lo[k] = std::fmin(lo[k], p[k]);
            hi[k] = std::fmax(hi[k], p[k]);
          }
      }
      EXPECT_EQ(sizes, outlineSizes(r.form));
      // The size is factor times the first scale vector (2, 8), centred.
      double const scale[2] = {2.0, 8.0};
      for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(hi[k] - lo[k], r.factor * scale[k], 1e-15) << k;
        EXPECT_NEAR(0.5 * (hi[k] + lo[k]), centre[k], 1e-15) << k;
      }
      // A cross is two open diagonals, so its first outline does not end where it began.
      if (r.form == Form::cross) {  // no closed outline: the diagonals
        EXPECT_NE(m.shape.front().front(), m.shape.front().back());
      }
    }
  }
}

// A filled marker of two outlines, exact in binary.
Marker<2> twoOutlines(Scales<2> const& scales, bool filled) {
  // Coordinates and the speed -1.5 are exact in binary, so the tests compare vertices with exact
  // equality.
  return Marker<2>{.scales = scales,
                   .shape = {{VecMat::DVec<2>(0.0, 0.0), VecMat::DVec<2>(1.0, 0.0), VecMat::DVec<2>(1.0, 1.0)},
                             {VecMat::DVec<2>(0.5, 0.25), VecMat::DVec<2>(0.25, 0.5)}},
                   .speed = -1.5,
                   .isFilled = filled};
}

// Downcasts the geometry's actual object. On a mismatch it records a failure naming the actual
// object, or noting that there is none, and returns a handle over a null pointer.
template <class Handle, class Actual>
Handle as(grafon::GeomObj const& g) {
  auto const actual = std::dynamic_pointer_cast<Actual>(g.actual());
  EXPECT_NE(actual, nullptr) << (g.has_actual() ? g.actual()->name() : "no actual object");
  return Handle(actual);
}
grafon::Polygon polygonOf(grafon::GeomObj const& g) { return as<grafon::Polygon, grafon::ActualPolygon>(g); }

std::vector<Coords> verticesOf(grafon::Polyline const& line) {
  std::vector<Coords> out;
  for (std::size_t i = 0; i < line.n_vertices(); ++i) out.emplace_back(line.vertex(i).begin(), line.vertex(i).end());
  return out;
}

// Every polyline must carry the given colour; the vertices come back in order, one vector per
// polyline.
std::vector<std::vector<Coords>> linesOf(grafon::GeomObj const& g, grafon::Color const& colour) {
  auto const lines = as<grafon::MultiPolyline, grafon::ActualMultiPolyline>(g);
  std::vector<std::vector<Coords>> out;
  for (grafon::Polyline const& line : lines.polylines()) {
    EXPECT_EQ(line.color(), colour);
    out.push_back(verticesOf(line));
  }
  return out;
}

// Only the first outline becomes the polygon; the second outline is dropped, and the edge and fill
// both take the colour.
TEST_F(Markers, FilledInAStateSpaceIsAPolygonOfTheFirstOutline) {
  grafon::GeomObj const g = markerGeometry(twoOutlines(scales, true), stateSpace, grafon::Color::CORAL);
  grafon::Polygon const polygon = polygonOf(g);
  ASSERT_EQ(polygon.n_vertices(), 3u);
  std::vector<Coords> v;
  for (std::size_t i = 0; i < 3; ++i) v.emplace_back(polygon.vertex(i).begin(), polygon.vertex(i).end());
  EXPECT_EQ(v, (std::vector<Coords>{{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_EQ(polygon.edge_color(), grafon::Color::CORAL);
  EXPECT_EQ(polygon.fill_color(), grafon::Color::CORAL);
  EXPECT_EQ(g.space(), stateSpace);
}

// In a wave manifold the filled flag changes nothing: both outlines are drawn as lines, each
// vertex getting the speed -1.5 as its third coordinate.
TEST_F(Markers, InAWaveManifoldEveryOutlineStandsAtTheSpeed) {
  for (bool filled : {true, false}) {
    grafon::GeomObj const g = markerGeometry(twoOutlines(scales, filled), leftWaveMan, grafon::Color::BLUE);
    EXPECT_EQ(linesOf(g, grafon::Color::BLUE),
              (std::vector<std::vector<Coords>>{{{0, 0, -1.5}, {1, 0, -1.5}, {1, 1, -1.5}},
                                                {{0.5, 0.25, -1.5}, {0.25, 0.5, -1.5}}}))
        << filled;
  }
}

TEST_F(Markers, NotFilledInAStateSpaceIsOutlinesWithoutHeight) {
  grafon::GeomObj const g = markerGeometry(twoOutlines(scales, false), stateSpace, grafon::Color::RED);
  EXPECT_EQ(linesOf(g, grafon::Color::RED),
            (std::vector<std::vector<Coords>>{{{0, 0}, {1, 0}, {1, 1}}, {{0.5, 0.25}, {0.25, 0.5}}}));
}

// An empty filled marker has no actual object in a state space, and it gives an empty set of lines
// in a wave manifold.
TEST_F(Markers, FilledWithoutAnOutlineDrawsNothing) {
  Marker<2> const empty{.scales = scales, .shape = {}, .speed = 0.0, .isFilled = true};
  EXPECT_FALSE(markerGeometry(empty, stateSpace, grafon::Color::RED).has_actual());
  EXPECT_TRUE(linesOf(markerGeometry(empty, leftWaveMan, grafon::Color::RED), grafon::Color::RED).empty());
}

// The mapped space's stand-in map: (u- + 10 u+, v- + 10 v+, speed); the
// lift puts a vertex as the right state beside the left state (100, 200).
void standInMap(ClassShockPoint<2> const& p, std::span<double> out, ConsLaw<2> const&) {
  // Worked example: vertex (1, 0) is lifted to (100, 200, 1, 0), which maps to (100 + 10, 200 + 0,
  // -1.5) = (110, 200, -1.5).
  out[0] = p.coords[0] + 10 * p.coords[2];
  out[1] = p.coords[1] + 10 * p.coords[3];
  out[2] = p.shockSpeed;
}

ClassShockPoint<2> besideLeftState(VecMat::DVec<2> const& v, double speed) {
  ClassShockPoint<2> p;
  p.coords = VecMat::DVec<4>(100.0, 200.0, v[0], v[1]);
  p.shockSpeed = speed;
  return p;
}

TEST_F(Markers, InAMappedWaveManifoldOutlinesGoThroughTheShockPointMap) {
  // Enrolls the map under the space's name in the shared registry before any drawing looks it up.
  SpaceType::enrollShockPointMap(mappedWaveMan.name(), standInMap);
  QuadConsLaw const law;
  for (bool filled : {true, false}) {
    grafon::GeomObj const g =
        markerGeometry(twoOutlines(scales, filled), mappedWaveMan, grafon::Color::GREEN, law, besideLeftState);
    EXPECT_EQ(linesOf(g, grafon::Color::GREEN),
              (std::vector<std::vector<Coords>>{{{100, 200, -1.5}, {110, 200, -1.5}, {110, 210, -1.5}},
                                                {{105, 202.5, -1.5}, {102.5, 205, -1.5}}}))
        << filled;
  }
  // Elsewhere the lift changes nothing.
  grafon::GeomObj const plain =
      markerGeometry(twoOutlines(scales, true), stateSpace, grafon::Color::GREEN, law, besideLeftState);
  // The lift applies only in the mapped space; in the state space a filled marker is still a
  // three-vertex polygon.
  EXPECT_EQ(polygonOf(plain).n_vertices(), 3u);
  EXPECT_EQ(
      linesOf(markerGeometry(twoOutlines(scales, true), leftWaveMan, grafon::Color::GREEN, law, besideLeftState),
              grafon::Color::GREEN)
          .front()
          .front(),
      (Coords{0, 0, -1.5}));
}

TEST_F(Markers, AMappedSpaceWithoutAMapRaisesTheRegistrysError) {
  QuadConsLaw const law;
  try {
    markerGeometry(twoOutlines(scales, false), unenrolledWaveMan, grafon::Color::GREEN, law, besideLeftState);
    ADD_FAILURE() << "no exception";
  } catch (std::logic_error const& e) {
    // The registry's message is compared whole, trailing newline included.
    EXPECT_STREQ(e.what(), "ShockPointMap for spaceName 'marker test wave manifold without a map' is not enrolled\n");
  }
}

}  // namespace
