// The host bases of the inflection loci: the unclassified locus' text form
// (round trip, including non-finite coordinates and empty curves; a missing
// name line and a truncated block fail), its JSON form and geometry; the
// classified locus' Rankine-Hugoniot curve, markers, text form and geometry.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "framework/law/tests/QuadraticTestLaw.h"
#include "framework/loci/Inflection.h"
#include "framework/loci/UnclassifiedInflection.h"
#include "grafon/Space.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace {

// Supplies the non-finite coordinates (-inf, inf) that the text round trip must carry back
// unchanged.
constexpr double inf = std::numeric_limits<double>::infinity();

// A two-dimensional space handed to geomObj in the geometry tests; its name serves only as the
// scene's label.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

// Members are built in declaration order, and gridValues and unclassified are built from law, grid
// and grid1, so those must stay declared above them.
struct Bases : ::testing::Test {
  Bases() { law.set(testlaw::genericParams()); }

  testlaw::QuadraticTestLaw law;
  Grid<2> grid{VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 5ul}};
  ConsLawGridValues<2> gridValues{law, grid};
  Grid<1> grid1{VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{3ul}};
  Scales<2> scales{{VecMat::DVec<2>(1.0, 1.0)}, 10};
  Sense sense = Sense::Both;
  Projection projection = Projection::Both;
  ParallelMode mode = ParallelMode::Serial;
  Family family = Family::Slow;
  CurveAttributes attributes;
  Interval interval{0.0, 1.0};
  UnclassifiedInflection unclassified{law, gridValues, grid1, sense, projection, mode};

  // Only coords_ is set from the arguments; the other fields are zero, and the tests compare
  // coordinates alone.
  static ConsPoint<3> point(double u, double v, double t) {
    return ConsPoint<3>(VecMat::DVec<3>{u, v, t}, 0, 0, VecMat::UVec<3>{});
  }
  // A straight piece of curve from (u0, v0) to (u1, v1) in k points.
  static std::list<ConsPoint<3>> piece(double u0, double v0, double u1, double v1, int k) {
    std::list<ConsPoint<3>> c;
    for (int i = 0; i < k; ++i) {
      // t runs evenly from 0 to 1 (k = 3 gives 0, 0.5, 1), so the first point is (u0, v0) and the
      // last is (u1, v1); k must be at least 2 for t to be finite.
      double const t = static_cast<double>(i) / (k - 1);
      c.push_back(point(u0 + t * (u1 - u0), v0 + t * (v1 - v0), t));
    }
    return c;
  }
};

TEST_F(Bases, UnclassifiedTextFormRoundTrips) {
  // Three components: one holding a non-finite point, one empty, and one with the very small value
  // 1e-300.
  unclassified.plCurve() = {{point(0.5, -0.25, 0.125), point(-inf, inf, 0.25)}, {}, {point(1e-300, 3.0, 0.5)}};
  std::ostringstream os;
  unclassified.insert(os);
  // Checks only the header, which is the text up to the end of the line that contains "soln": the
  // name line, the component count and the column description.
  EXPECT_EQ(os.str().substr(0, os.str().find('\n', os.str().find("soln")) + 1),
            "Unclassified Inflection\n# n_comps: 3\n# coords: DVec<3>\tsoln: unsigned\tdir: int\tcube: UVec<3>\n");
  UnclassifiedInflection other(law, gridValues, grid1, sense, projection, mode);
  std::istringstream is(os.str());
  other.extract(is);
  // The stream must still be good, so extract read the whole block without failing.
  ASSERT_TRUE(is);
  ASSERT_EQ(other.plCurve().size(), 3u);
  auto a = unclassified.plCurve().begin();
  for (auto const& curve : other.plCurve()) {
    ASSERT_EQ(curve.size(), a->size());
    auto p = a->begin();
    // Coordinates are compared exactly, so the infinities and 1e-300 must come back bit for bit.
    for (ConsPoint<3> const& q : curve) EXPECT_EQ(q.coords_, (p++)->coords_);
    ++a;
  }
}

TEST_F(Bases, UnclassifiedReadingFailsWithoutTheNameOrOnATruncatedBlock) {
  unclassified.plCurve() = {{point(0.5, -0.25, 0.125), point(1.0, 2.0, 0.25)}};
  std::ostringstream os;
  unclassified.insert(os);
  std::string const text = os.str();
  // Two damaged inputs: the text without its first (name) line, and the text with its last 12
  // characters cut off.
  for (std::string const& bad : {text.substr(text.find('\n') + 1), text.substr(0, text.size() - 12)}) {
    SCOPED_TRACE(bad);
    UnclassifiedInflection other(law, gridValues, grid1, sense, projection, mode);
    std::istringstream is(bad);
    other.extract(is);
    // A failed read sets the fail bit and leaves the locus with no components at all, not a
    // partial list.
    EXPECT_TRUE(is.fail());
    EXPECT_TRUE(other.plCurve().empty());
  }
}

TEST_F(Bases, UnclassifiedStoreAndGeometry) {
  unclassified.plCurve() = {{point(0.5, -0.25, 0.125), point(1.0, 2.0, 0.25)}, {}};
  std::size_t const json = JSONTable::table().size();
  // store(false) must leave the JSON table unchanged; only store(true) appends one entry, labelled
  // with the locus name.
  unclassified.store(false);
  EXPECT_EQ(JSONTable::table().size(), json);
  unclassified.store(true);
  ASSERT_EQ(JSONTable::table().size(), json + 1);
  EXPECT_EQ(JSONTable::table().back().label(), "Unclassified Inflection");
  // The JSON form holds only each point's coords_, and the empty component as an empty array.
  EXPECT_EQ(JSONTable::table().back().value(),
            nlohmann::json::parse(R"({"plCurve_": [[{"coords_": {"data_": [0.5, -0.25, 0.125]}},
                                                    {"coords_": {"data_": [1.0, 2.0, 0.25]}}], []]})"));
  // The cast yields null unless geomObj's actual object is an ActualScene.
  auto const scene = std::dynamic_pointer_cast<grafon::ActualScene>(unclassified.geomObj(stateSpace).actual());
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(grafon::Scene(scene).size(), 1u);  // the empty curve draws nothing
}

TEST_F(Bases, ClassifiedCurvesGiveTheRankineHugoniotCurveMarkersAndText) {
  // Two straight pieces of 40 and 25 points inside the grid's box, with an empty component between
  // them.
  unclassified.plCurve() = {piece(-0.8, -0.6, 0.7, 0.9, 40), {}, piece(0.3, -0.9, -0.5, 0.4, 25)};
  Inflection locus(unclassified, law, scales, family, sense, attributes, projection, interval);
  // The order matters: classify the unclassified curves, build the change-point table, and only
  // then build the RH curve and markers from them.
  locus.classification().makeClassification(unclassified.plCurve());
  locus.classification().makeChangePointTable();
  locus.make_rhCurve();
  locus.makeMarkers();
  ASSERT_FALSE(locus.plCurve().empty());
  ASSERT_EQ(locus.rhCurve().size(), locus.plCurve().size());
  auto rh = locus.rhCurve().begin();
  for (auto const& comp : locus.plCurve()) {
    ASSERT_EQ(rh->size(), comp.size());
    auto q = rh->begin();
    for (ClassInflPoint<2> const& p : comp) {
      double const u = p.coords.data_[0], v = p.coords.data_[1];
      // Each RH point repeats the state as (u, v, u, v) and keeps the inflection point's shock
      // speed and viscosity signs type.
      EXPECT_EQ(q->coords, (VecMat::DVec<4>{u, v, u, v}));
      EXPECT_EQ(q->shockSpeed, p.shockSpeed);
      EXPECT_EQ(q->viscSignsType, p.viscSignsType);
      ++q;
    }
    ++rh;
  }
  // One marker is expected for each change point.
  EXPECT_EQ(locus.markers().points().size(), locus.classification().changePointList_.size());

  std::ostringstream os;
  locus.insert(os);
  Inflection other(unclassified, law, scales, family, sense, attributes, projection, interval);
  std::istringstream is(os.str());
  other.extract(is);
  ASSERT_TRUE(is);
  std::ostringstream again;
  other.insert(again);
  // Writing back what was read must give the same text, so the text form is stable under a round
  // trip.
  EXPECT_EQ(again.str(), os.str());

  // The two bit sets differ only in 0x4; the test expects one scene item per nonempty component,
  // plus one more only when 0x4 is set.
  for (unsigned long bits : {0x1ful, 0x1bul}) {
    attributes = CurveAttributes(bits);
    auto const scene = std::dynamic_pointer_cast<grafon::ActualScene>(locus.geomObj(stateSpace).actual());
    ASSERT_NE(scene, nullptr);
    std::size_t comps = 0;
    for (auto const& comp : locus.plCurve()) comps += comp.empty() ? 0 : 1;
    EXPECT_EQ(grafon::Scene(scene).size(), comps + ((bits & 0x4) ? 1 : 0));
  }
}

}  // namespace
