// The contour result of state pairs and the extension curves of the
// secondary-bifurcation locus: drawing of both sides, the text form in both
// output styles, reading that never trusts the count, a round trip, and the
// source curves taken from the classified pairs.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "LociTestSupport.h"
#include "QuadSecBif.h"
#include "locus/ContourCurvesExtension.h"
#include "locus/ContourResult.h"

namespace {

using locitest::Params;

// geomObj is asked for this 2-D space, where each four-coordinate point yields two (u, v) vertices
// placed in separate polylines.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);

// Members are initialised in declaration order, so s, box, grid1 and the plain fields exist before
// unclassified, secBif and extension take references to them; moving those three above them would
// hand them uninitialised members.
struct Fixture {
  Fixture()
      : box(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}),
        grid1(VecMat::DVec<1>{0.0}, VecMat::DVec<1>{1.0}, VecMat::UVec<1>{11ul}),
        unclassified(s.law, s.scales, s.grid, s.grid, s.mode, flag, number, box, s.sense, s.projection, label),
        secBif(unclassified, s.law, s.scales, s.sense, s.projection, s.attributes),
        extension(secBif, s.law, s.scales, s.grid, grid1, s.interval, s.family, s.sense, side, signs, s.attributes,
                  s.mode, number) {
    // The objects are built before the parameters are set; each test calls make() afterwards, once
    // the flux is in place.
    locitest::setParams(s.law, locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25)));
  }
  locitest::Settings s;
  Boundary<2> box;
  Grid<1> grid1;
  bool flag = false;
  double number = 0;
  QuadSecBifLineLabel label = QuadSecBifLineLabel::All;
  CharacteristicSide side = CharacteristicSide::Left;
  SignsChoice signs = SignsChoice::Any;
  QuadUnclassifiedSecBif unclassified;
  QuadSecBif secBif;
  ContourCurvesExtension<SecBif> extension;
};

TEST(SecBifContourResult, TwoPolylinesPerCurveFirstStatesThenSecond) {
  locitest::Settings s;
  ContourResult<ConsPoint<4>, 6, 14> result(s.law, s.grid, s.grid, s.sense, s.projection, s.mode, 0.0);
  EXPECT_EQ(locitest::multiPolylineOf(result.geomObj(stateSpace)).size(), 0u);
  for (int k = 0; k < 2; ++k) {
    ConsPoint<4> p;
    p.coords_ = VecMat::DVec<4>{1.0 + k, 2.0, 3.0, 4.0 + k};
    result.plCurve().push_back({p, p, p});
  }
  // Trace: curve k holds the point (1 + k, 2, 3, 4 + k), so polyline 0 starts at u = 1 (first
  // state of curve 0), polyline 1 has v = 4 (second state of curve 0), polyline 2 has u = 2 and
  // polyline 3 has v = 5 (curve 1): each curve gives its first-state line, then its second-state
  // line.
  grafon::MultiPolyline const lines = locitest::multiPolylineOf(result.geomObj(stateSpace));
  ASSERT_EQ(lines.size(), 4u);
  auto it = lines.polylines().begin();
  EXPECT_EQ(it->vertex(0)[0], 1.0);
  EXPECT_EQ((++it)->vertex(0)[1], 4.0);
  EXPECT_EQ((++it)->vertex(2)[0], 2.0);
  EXPECT_EQ((++it)->vertex(2)[1], 5.0);
  EXPECT_EQ(result.name(), "Contour Result");
  ContourResult<ConsPoint<4>, 6, 14> const copy(result);
  // A copy's correspondence must point at the copy's own curve list, not at the list of the result
  // it was copied from.
  EXPECT_EQ(&copy.correspondence().curves(), &copy.plCurve());
}

TEST(SecBifExtension, SourceCurvesAreTheClassifiedFirstStatesOrSecondOnRequest) {
  Fixture f;
  f.secBif.make();
  std::vector<Curve<2>> curves;
  // Each component of the classified sec-bif curve becomes one Curve<2> of the same length holding
  // the first state (coordinates 0 and 1) of each point.
  f.extension.sourceCurves(curves);
  ASSERT_EQ(curves.size(), f.secBif.plCurve().size());
  ASSERT_FALSE(curves.empty());
  auto comp = f.secBif.plCurve().begin();
  for (Curve<2> const& c : curves) {
    ASSERT_EQ(c.points().size(), comp->size());
    auto p = comp->begin();
    for (auto const& x : c.points()) {
      EXPECT_EQ(x.data_[0], p->coords.data_[0]);
      EXPECT_EQ(x.data_[1], p->coords.data_[1]);
      ++p;
    }
    ++comp;
  }
  // Every source state lies on a sec-bif line Lu u + Lv v + L0 = 0.
  for (Curve<2> const& c : curves)
    for (auto const& x : c.points()) {
      // This is the distance from the state to the nearest recorded line, |Lu u + Lv v + L0| /
      // sqrt(Lu^2 + Lv^2); 1e300 is a start value that any line beats.
      double best = 1e300;
      for (auto const& [Lu, Lv, L0] : f.unclassified.lineRecords())
        best = std::min(best, std::fabs(Lu * x.data_[0] + Lv * x.data_[1] + L0) / std::hypot(Lu, Lv));
      EXPECT_LT(best, 1e-12);
    }

  // With right states requested, the class-wide default projection picks the coordinates: Right
  // takes coordinate 2 and Left takes coordinate 0. The shared default is left at Left at the end.
  f.extension.useRightStates() = true;
  ContourCurvesExtension<SecBif>::defaultProjection() = Projection::Right;
  f.extension.sourceCurves(curves);
  EXPECT_EQ(curves.front().points().front().data_[0], f.secBif.plCurve().front().front().coords.data_[2]);
  ContourCurvesExtension<SecBif>::defaultProjection() = Projection::Left;
  f.extension.sourceCurves(curves);
  EXPECT_EQ(curves.front().points().front().data_[0], f.secBif.plCurve().front().front().coords.data_[0]);
}

TEST(SecBifExtension, TextFormsAndAReadThatDoesNotTrustItsCount) {
  Fixture f;
  std::ostringstream empty;
  f.extension.insert(empty);
  // An empty extension writes only its count line.
  EXPECT_EQ(empty.str(), "Extension Curves Size: 0\n");

  f.secBif.make();
  f.extension.make();
  std::size_t const n = f.extension.extensionCurves().size();
  ASSERT_EQ(n, f.secBif.plCurve().size());
  std::ostringstream text;
  // Seventeen digits let the doubles survive the text round trip, so the comparison of the last
  // points below can be exact.
  text.precision(17);
  f.extension.insert(text);

  // The output style is global: style 1 starts with "[" on its own line, and the style is put back
  // to 0 before any other text is written.
  Makeable::outputStyle() = 1;
  std::ostringstream matlab;
  f.extension.insert(matlab);
  Makeable::outputStyle() = 0;
  EXPECT_EQ(matlab.str().rfind("[\n", 0), 0u);

  // Round trip into a fresh extension.
  Fixture g;
  {
    std::istringstream copy(text.str());
    g.extension.extract(copy);
    EXPECT_FALSE(copy.fail());
  }
  ASSERT_EQ(g.extension.extensionCurves().size(), n);
  auto a = f.extension.extensionCurves().begin();
  for (ExtensionCurve const& b : g.extension.extensionCurves()) {
    EXPECT_EQ(b.curve().points().size(), a->curve().points().size());
    EXPECT_EQ(b.curve().points().back().data_[1], a->curve().points().back().data_[1]);
    ++a;
  }

  struct Case {
    char const* name;
    std::string text;
    bool failed;
    std::size_t curves;
  };
  std::string const oneCurve = "Curve\nCurve Size: 1\nCurve Points:\n0.5 0.25\n";
  // The reader takes three words and then a count, and sizes nothing from the count. A count that
  // fails to read leaves the n curves made before. A huge count, or a second curve that does not
  // read, stops after one curve with the stream failed.
  std::vector<Case> const cases = {
      {"any three words and 0", "Any three words 0\n", false, 0},
      {"a count that does not read", "Extension Curves Size: many\n", true, n},
      {"a huge count, one curve", "Extension Curves Size: 4000000000\n" + oneCurve, true, 1},
      {"two announced, one given", "Extension Curves Size: 2\n" + oneCurve + "Curve\nCurve Size: x\n", true, 1},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE(k.name);
    Fixture h;
    h.secBif.make();
    h.extension.make();
    std::istringstream is(k.text);
    h.extension.extract(is);
    EXPECT_EQ(is.fail(), k.failed);
    EXPECT_EQ(h.extension.extensionCurves().size(), k.curves);
    // No case may leave anything in the other curves.
    EXPECT_TRUE(h.extension.otherCurves().empty());
  }
}

}  // namespace
