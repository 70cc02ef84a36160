// The classified Hugoniot locus: label and sense after make, the side rule,
// markers and labels in state and wave-manifold spaces, the shock-point map,
// store and independent stored copies that stay where they were made, the
// text form (golden, round trip, failures) and the Matlab table (golden,
// offsets, the warning style, before the first make).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

#include <tessik/Debug.h>

#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Space.h"
#include "hugoniot/Hugoniot.h"
#include "hugoniot/QuadUnclassifiedHugoniot.h"
#include "law/QuadConsLaw.h"
#include "results/JSONTable.h"
#include "results/Makeable.h"
#include "results/Table.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"
#include "tests/LociTestSupport.h"
#include "tests/QuadConsLawTestSupport.h"

namespace {

using Vec = VecMat::DVec<2>;
// The first three spaces are drawable. mappedWave names a wave-manifold space with no shock-point
// map enrolled, which geomObj rejects.
grafon::Space const stateSpace("Quad state space: (u, v)-space", 2);
grafon::Space const leftWave("Quad wave manifold left", 3);
grafon::Space const rightWave("Quad wave manifold right", 3);
grafon::Space const mappedWave("Quad wave manifold TORS unenrolled", 3);

// Builds a classified point with fixed sign text "---+" and speeds[0..1] = -0.5, 0.5. Only
// speeds[2..3] vary; these are the two values the Matlab table writes for each end of a segment.
ClassPoint<2> cp(double u, double v, double sigma, int type, double e2 = 0, double e3 = 0) {
  ClassPoint<2> p;
  p.coords = Vec(u, v);
  p.shockSpeed = sigma;
  p.viscSignsType = static_cast<ViscSignsType>(type);
  p.viscSigns = "---+";
  p.speeds[0].re = -0.5;
  p.speeds[1].re = 0.5;
  p.speeds[2].re = e2;
  p.speeds[3].re = e3;
  return p;
}

// The locus is built from the fixture's sense, projection, attributes and host, and the tests
// change these fields after construction and expect the locus to follow. Examples are sense before
// make, projection before plotSides and attributes before drawing.
struct Locus : ::testing::Test {
  Locus() { locitest::setParams(law, locitest::withViscosity(quadtest::dukeFlux(-1, 0.001, 0.25))); }
  // Tests switch to the Matlab or unsupported output style, so the style is restored for later
  // tests.
  ~Locus() override { Makeable::outputStyle() = 0; }

  std::vector<grafon::GeomObj> members(grafon::Space const& space) const { return membersOf(hugoniot, space); }
  static std::vector<grafon::GeomObj> membersOf(Hugoniot<2> const& locus, grafon::Space const& space) {
    grafon::Scene const scene = locitest::sceneOf(locus.geomObj(space));
    auto const& m = scene.actual_scene().members();
    return {m.begin(), m.end()};
  }
  template <class T>
  static int count(std::vector<grafon::GeomObj> const& objects) {
    int n = 0;
    // Counts the objects whose underlying object is of type T.
    for (auto const& g : objects) n += std::dynamic_pointer_cast<T>(g.actual()) != nullptr;
    return n;
  }
  static std::vector<grafon::Text> texts(std::vector<grafon::GeomObj> const& objects) {
    std::vector<grafon::Text> t;
    for (auto const& g : objects)
      if (auto a = std::dynamic_pointer_cast<grafon::ActualText>(g.actual())) t.emplace_back(a);
    return t;
  }
  // Residual of the shock (U0, U, sigma), from the flux formulas.
  double shockResidual(Vec const& u0, ClassPoint<2> const& p) const {
    auto const params = locitest::paramsOf(law);
    auto const f = quadtest::flux(params, p.coords[0], p.coords[1]);
    auto const f0 = quadtest::flux(params, u0[0], u0[1]);
    double const du = p.coords[0] - u0[0], dv = p.coords[1] - u0[1];
    // Dividing by the jump |U - U0| makes the residual relative, comparable across near and far
    // points.
    return std::hypot(f[0] - f0[0] - p.shockSpeed * du, f[1] - f0[1] - p.shockSpeed * dv) / std::hypot(du, dv);
  }

  // Swallows what make prints to std::cout.
  quadtest::StreamCapture out{std::cout};
  QuadConsLaw law;
  Scales<2> scales{{Vec(1.0, 1.0)}, 50};
  Grid<2> grid{Vec(-1.0, -1.0), Vec(1.0, 1.0), VecMat::UVec<2>{101, 101}};
  Vec host{0.5, 0.25};
  Sense sense = Sense::Forward;
  Projection projection = Projection::Left;
  CurveAttributes attributes{0x1f};
  Interval interval{0.0, 1.0};
  QuadUnclassifiedHugoniot unclassified{law, scales, grid, host};
  Hugoniot<2> hugoniot{unclassified, sense, law, scales, grid, attributes, projection, interval};
};

TEST_F(Locus, MakeClassifiesTheTraceAndLabelsBySense) {
  hugoniot.make();
  EXPECT_EQ(hugoniot.refStateLabel_, "U-");
  EXPECT_EQ(hugoniot.sense_, Sense::Forward);
  ASSERT_FALSE(hugoniot.plCurve().empty());
  // Every point, the change points the classification places between two
  // traced points too, is a shock from U0; where the locus runs through U0
  // itself the type changes at U0, and that change point is U0 with a
  // characteristic speed of U0 (a root of det(DF(U0) - s I)).
  auto const& changes = hugoniot.classification_.changePointList_;
  auto const params = locitest::paramsOf(law);
  auto const j0 = quadtest::jacobian(params, host[0], host[1]);
  auto const checkPoint = [&](ClassPoint<2> const& p) {
    // At U0 there is no jump. Instead the speed must be a root of s^2 - tr(DF) s + det(DF), with
    // j0 read row-major as [a, b, c, d].
    if (p.coords == host) {
      double const s = p.shockSpeed;
      EXPECT_NEAR(s * s - (j0[0] + j0[3]) * s + j0[0] * j0[3] - j0[1] * j0[2], 0.0, 1e-12);
      return true;
    }
    EXPECT_LE(shockResidual(host, p), 1e-9) << p.coords;
    return false;
  };
  std::size_t atU0 = 0;
  for (ClassPoint<2> const& p : changes) atU0 += checkPoint(p);
  // Each of the two branches through U0 changes type there, giving exactly two change points at
  // U0. Further change points must also exist elsewhere.
  EXPECT_EQ(atU0, 2u);
  EXPECT_GT(changes.size(), atU0);
  for (auto const& comp : hugoniot.plCurve())
    for (ClassPoint<2> const& p : comp) checkPoint(p);
  nlohmann::json j;
  to_json(j, hugoniot);
  EXPECT_EQ(j["sense_"], "Forward");
  EXPECT_EQ(j["refStateLabel_"], "U-");
  EXPECT_EQ(j["refState_"].dump(), R"({"data_":[0.5,0.25]})");
  // No speed is the no-jump sentinel 1e8, in the JSON or the Matlab table.
  EXPECT_EQ(j.dump().find("100000000"), std::string::npos);
  // Style 1 makes insert write the Matlab table instead of the text form.
  Makeable::outputStyle() = 1;
  std::ostringstream table;
  hugoniot.insert(table);
  Makeable::outputStyle() = 0;
  EXPECT_EQ(table.str().find("e+08"), std::string::npos);
  EXPECT_NE(table.str().find("0.5 0.25 "), std::string::npos);  // U0 is a vertex

  // The sense is read at make time, so changing the field and remaking flips the label.
  sense = Sense::Backward;
  hugoniot.make();
  EXPECT_EQ(hugoniot.refStateLabel_, "U+");
  to_json(j, hugoniot);
  EXPECT_EQ(j["sense_"], "Backward");
}

TEST_F(Locus, SidesNeverIncludeTheRight) {
  // right starts true to show that plotSides clears it, whatever the projection or space.
  bool wm = false, left = false, right = true, other = false;
  EXPECT_EQ(hugoniot.sense(), Sense::Unset);
  // With the Left projection and no sense yet, neither side is plotted.
  hugoniot.plotSides(stateSpace.name(), wm, left, right, other);
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  projection = Projection::Both;
  hugoniot.plotSides(stateSpace.name(), wm, left, right, other);
  EXPECT_TRUE(left);
  EXPECT_FALSE(right);
  sense = Sense::Both;
  hugoniot.make();
  right = true;
  // In a wave-manifold space the wm flag is set, and right still stays false.
  hugoniot.plotSides(rightWave.name(), wm, left, right, other);
  EXPECT_TRUE(wm);
  EXPECT_FALSE(right);
}

TEST_F(Locus, MarkersOfTheChangePoints) {
  hugoniot.make();
  auto const& changes = hugoniot.classification_.changePointList_;
  // One change-point marker per classified change point. The special set holds only those whose
  // type is 1 or 2.
  ASSERT_EQ(hugoniot.changePoints_.points().size(), changes.size());
  std::size_t special = 0;
  for (ClassPoint<2> const& p : changes)
    special += static_cast<int>(p.viscSignsType) == 1 || static_cast<int>(p.viscSignsType) == 2;
  EXPECT_EQ(hugoniot.specialPoints_.points().size(), special);
  auto it = changes.begin();
  // Each reference-state marker sits at U0 and carries the speed of the matching change point, in
  // list order.
  for (ClassPoint<2> const& p : hugoniot.refStatePoints_.points()) {
    EXPECT_EQ(p.coords, host);
    EXPECT_EQ(p.shockSpeed, it->shockSpeed);
    ++it;
  }
  // A type-1 change point is marked by both sets.
  hugoniot.specialPoints_.points() = {cp(0.2, 0.3, 0.1, 1)};
  hugoniot.changePoints_.points() = {cp(0.2, 0.3, 0.1, 1)};
  hugoniot.specialPoints_.make();
  hugoniot.changePoints_.make();
  EXPECT_EQ(hugoniot.specialPoints_.markers().size(), 1u);
  EXPECT_EQ(hugoniot.changePoints_.markers().size(), 1u);
}

TEST_F(Locus, LabelsInStateAndWaveManifoldSpaces) {
  hugoniot.make();
  host = Vec(-0.9, -0.9);  // a stored copy or a later draw stays at the state of the make
  auto const plain = texts(members(stateSpace));
  ASSERT_EQ(plain.size(), 1u);
  // In state space the single label has two leading spaces, alignment 0 and sits at the state of
  // the make, not the moved host.
  EXPECT_EQ(plain[0].text(), "  U-");
  EXPECT_EQ(plain[0].alignment(), 0);
  EXPECT_EQ(plain[0].coords()[0], 0.5);
  EXPECT_EQ(plain[0].coords()[1], 0.25);
  auto const wave = texts(members(leftWave));
  // The wave manifold has two labels, at the heights of the classification's label points, aligned
  // 4 and then 3.
  ASSERT_EQ(wave.size(), 2u);
  auto const& heights = hugoniot.classification_.labelPoints();
  EXPECT_EQ(wave[0].text(), "U-");
  EXPECT_EQ(wave[0].alignment(), 4);
  EXPECT_EQ(wave[0].coords()[2], heights[0].shockSpeed);
  EXPECT_EQ(wave[1].alignment(), 3);
  EXPECT_EQ(wave[1].coords()[2], heights[1].shockSpeed);
  // Attribute 0x1 alone drops the labels but still draws one polyline per component.
  attributes = CurveAttributes(0x1);
  EXPECT_TRUE(texts(members(stateSpace)).empty());
  EXPECT_EQ(count<grafon::ActualPolyline>(members(stateSpace)), static_cast<int>(hugoniot.plCurve().size()));
}

TEST_F(Locus, WaveManifoldVertices) {
  // Left wave manifold vertices are (u, v, s) of each point. The right one is a vertical segment
  // at the reference state spanning the points' speeds 0.7 to 0.8.
  hugoniot.classification_.plCurve_ = {{cp(0.1, 0.2, 0.7, 5), cp(0.3, 0.4, 0.8, 5)}};
  hugoniot.refState_ = Vec(0.5, 0.25);
  attributes = CurveAttributes(0x1);
  auto const left = members(leftWave);
  auto const line = locitest::polylineOf(left.front());
  EXPECT_EQ(std::vector<double>(line.coords().begin(), line.coords().end()),
            (std::vector<double>{0.1, 0.2, 0.7, 0.3, 0.4, 0.8}));
  auto const vertical = locitest::polylineOf(members(rightWave).front());
  EXPECT_EQ(std::vector<double>(vertical.coords().begin(), vertical.coords().end()),
            (std::vector<double>{0.5, 0.25, 0.7, 0.5, 0.25, 0.8}));
  EXPECT_THROW(hugoniot.geomObj(mappedWave), std::logic_error);
}

TEST_F(Locus, MappedWaveManifoldGoesThroughTheShockPointMap) {
  // A map that writes the left state's u, the right state's u and the speed
  // shows which state the locus puts on which side.
  grafon::Space const mapped("Quad wave manifold hugoniot test map", 3);
  // Worked Forward case for the first vertex: the left u is U0's 0.5, the right u is the point's
  // 0.1, and the height is 0.7 + speeds[1] 0.5 = 1.2. Backward swaps the two states, giving 0.1,
  // 0.5, 1.2.
  SpaceType::enrollShockPointMap(mapped.name(),
                                 [](ClassShockPoint<2> const& p, std::span<double> out, ConsLaw<2> const&) {
                                   out[0] = p.coords[0];
                                   out[1] = p.coords[2];
                                   out[2] = p.shockSpeed + p.speeds[1].re;
                                 });
  hugoniot.classification_.plCurve_ = {{cp(0.1, 0.2, 0.7, 5), cp(0.3, 0.4, 0.8, 5)}};
  hugoniot.refState_ = Vec(0.5, 0.25);
  struct Case {
    Sense sense;
    std::vector<double> vertices;
  };
  for (Case const& c : {Case{Sense::Forward, {0.5, 0.1, 1.2, 0.5, 0.3, 1.3}},
                        Case{Sense::Backward, {0.1, 0.5, 1.2, 0.3, 0.5, 1.3}}}) {
    hugoniot.classification_.actual_sense_ = c.sense;
    auto const objects = members(mapped);
    // Markers and labels stay out of a space whose coordinates are not states.
    ASSERT_EQ(objects.size(), 1u);
    auto const line = locitest::polylineOf(objects.front());
    EXPECT_EQ(std::vector<double>(line.coords().begin(), line.coords().end()), c.vertices);
  }
}

TEST_F(Locus, DebugTraces) {
  hugoniot.make();
  hugoniot.classification_.plCurve_.push_back({cp(0.1, 0.2, 0.7, 5), cp(0.3, 0.4, 0.8, 5)});
  quadtest::StreamCapture err(std::cerr);
  // The "short comp" debug name makes the state-space draw warn about the 2-point component pushed
  // above, printing its ends.
  Debug::add("short comp", "");
  members(stateSpace);
  Debug::remove("short comp");
  std::string const warnings = err.take();
  EXPECT_NE(warnings.find("WARNING: Hugoniot<N>::geomObj(): an Hugoniot<N> object has a 2-point comp:\n"
                          "comp.front() = 0.1 0.2; comp.back() = 0.3 0.4\n"),
            std::string::npos);
  // Under "Table", make traces the unclassified part's text form first and the element count
  // before and after its clear. The last trace must be the "after" line.
  Debug::add("Table", "");
  hugoniot.make();
  Debug::remove("Table");
  std::string const traces = err.take();
  EXPECT_EQ(traces.find("Hugoniot<N>::make(): unclassifiedHugoniot_ = Unclassified Hugoniot\n# refState: 0.5 0.25\n"),
            0u);
  EXPECT_NE(traces.find("Hugoniot<N>::make(): before clear(): unclassifiedHugoniot_.elemList().size() = 0\n"),
            std::string::npos);
  EXPECT_EQ(traces.substr(traces.rfind("Hugoniot<N>::make(): after")),
            "Hugoniot<N>::make(): after clear(): unclassifiedHugoniot_.elemList().size() = 0\n");
}

TEST_F(Locus, StoreAndIndependentCopies) {
  hugoniot.make();
  // Moving the host after make must not affect store: the current state becomes the 0.5 of the
  // make, and the speed is cleared.
  host = Vec(0.1, 0.1);
  std::size_t const rows = Table<GeomRepresentable>::tableList().size();
  // With false, no table row is added.
  hugoniot.store(false);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().size(), rows);
  EXPECT_EQ(CurrentStateSpeed<2>::currentStateSpeedNotifier().values()[0], 0.5);
  EXPECT_FALSE(CurrentStateSpeed<2>::isSpeedSet_());
  hugoniot.store(true);
  ASSERT_EQ(Table<GeomRepresentable>::tableList().size(), rows + 1);
  EXPECT_EQ(Table<GeomRepresentable>::tableList().back().first, "Hugoniot at point: 0.5 0.25");
  EXPECT_EQ(JSONTable::table().back().label(), "Hugoniot at point: 0.5 0.25");
  auto const copy = std::dynamic_pointer_cast<Hugoniot<2>>(Table<GeomRepresentable>::tableList().back().second);
  ASSERT_NE(copy, nullptr);
  std::string const before = JSONTable::table().back().value().dump();
  // Remaking the original at the new host leaves the stored copy's JSON and its label position
  // unchanged, so the copy does not share the original's curves or state.
  hugoniot.make();  // at (0.1, 0.1)
  nlohmann::json now;
  to_json(now, *copy);
  EXPECT_EQ(now.dump(), before);
  // The copy still labels the state it was made for.
  auto const copyTexts = texts(membersOf(*copy, stateSpace));
  ASSERT_EQ(copyTexts.size(), 1u);
  EXPECT_EQ(copyTexts[0].coords()[0], 0.5);
  EXPECT_EQ(copyTexts[0].coords()[1], 0.25);
}

TEST_F(Locus, TextFormRoundTripAndFailures) {
  hugoniot.make();
  // A non-default label is set so the round trip proves the label is read back rather than
  // defaulted.
  hugoniot.refStateLabel_ = "U+";
  std::ostringstream os;
  hugoniot.insert(os);
  std::string const text = os.str();
  EXPECT_EQ(text.substr(0, text.find("# n_comps")), "Hugoniot\nUnclassified Hugoniot\n# refState: 0.5 0.25\n");
  EXPECT_NE(text.find("\nHugoniot Classification\nClassification\n# n_comps: "), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 20), "# refStateLabel: U+\n");

  Vec otherHost(0.0, 0.0);
  QuadUnclassifiedHugoniot otherUnclassified(law, scales, grid, otherHost);
  Hugoniot<2> read(otherUnclassified, sense, law, scales, grid, attributes, projection, interval);
  std::istringstream is(text);
  // The reader is built on another unclassified object at (0, 0). Extraction overwrites that
  // object's actual_refState_ with the stored 0.5 0.25.
  read.extract(is);
  EXPECT_FALSE(is.fail());
  EXPECT_EQ(read.refStateLabel_, "U+");
  EXPECT_EQ(otherUnclassified.actual_refState_, Vec(0.5, 0.25));
  std::ostringstream again;
  read.insert(again);
  // Writing the read locus again must reproduce the text byte for byte.
  EXPECT_EQ(again.str(), text);

  // No unclassified part: neither the classification nor the label is read.
  Hugoniot<2> partial(otherUnclassified, sense, law, scales, grid, attributes, projection, interval);
  std::string const tail = text.substr(text.find("Hugoniot Classification"));
  std::istringstream noUnclassified("Hugoniot\n" + tail);
  // Without the unclassified part the stream fails early. The unclassified curves and the
  // classification stay empty, and the label keeps its default "U-".
  partial.extract(noUnclassified);
  EXPECT_TRUE(noUnclassified.fail());
  EXPECT_TRUE(otherUnclassified.cCurve_.empty());
  EXPECT_TRUE(partial.plCurve().empty());
  EXPECT_EQ(partial.refStateLabel_, "U-");

  std::istringstream noName("no name here\n");
  partial.extract(noName);
  // A stream without the leading name ends up bad, not merely failed.
  EXPECT_TRUE(noName.bad());
}

TEST_F(Locus, TextFormGolden) {
  // Points are filled by hand, without make, so the golden text is fixed.
  unclassified.actual_refState_ = Vec(0.5, 0.25);
  unclassified.cCurve_ = {{ConsPoint<2>(Vec(0.61939, 0.478882), 0, 0, VecMat::UVec<2>()),
                           ConsPoint<2>(Vec(0.538537, 0.325716), 0, 0, VecMat::UVec<2>())}};
  hugoniot.classification_.plCurve_ = {{cp(0.61939, 0.478882, 0.619682, 5, -0.741899, 0.742378),
                                        cp(0.538537, 0.325716, 0.538801, 5, -0.577582, 0.577908)}};
  std::ostringstream name;
  // The type's text is taken from its stream operator rather than written into the expected
  // string.
  name << static_cast<ViscSignsType>(5);
  std::string const t = name.str();
  std::ostringstream os;
  hugoniot.insert(os);
  EXPECT_EQ(os.str(),
            "Hugoniot\nUnclassified Hugoniot\n# refState: 0.5 0.25\n# n_comps: 1\n"
            "# coords: DVec2\tsoln: int\tdir: int\tcube: IVec2\n# n_points: 2\n"
            "0.61939 0.478882\t0\t0\t0 0\n0.538537 0.325716\t0\t0\t0 0\n"
            "Hugoniot Classification\nClassification\n# n_comps: 1\n"
            "# coords: DVec<2>\tshock speed: double\tviscSignsType: ViscSignsType\tviscSigns: string speeds: "
            "Spectrum<4>\n# n_points: 2\n"
            "0.61939 0.478882\t0.619682\t" +
                t +
                "\t---+ -0.5 0.5 -0.741899 0.742378\n"
                "0.538537 0.325716\t0.538801\t" +
                t +
                "\t---+ -0.5 0.5 -0.577582 0.577908\n"
                "# refStateLabel: U-\n");
}

TEST_F(Locus, MatlabTable) {
  hugoniot.refState_ = Vec(0.5, 0.25);
  hugoniot.classification_.actual_sense_ = Sense::Forward;
  hugoniot.classification_.plCurve_ = {{cp(0.61939, 0.478882, 0.619682, 5, -0.741899, 0.742378),
                                        cp(0.538537, 0.325716, 0.538801, 5, -0.577582, 0.577908),
                                        cp(0.446504, 0.13948, 0.446733, 5, -0.395383, 0.395523)},
                                       {cp(0.48002, -0.710618, 0.48003, 5, -0.820451, 0.81974),
                                        cp(0.531029, -0.81219, 0.531014, 5, -0.937803, 0.936991)}};
  Makeable::outputStyle() = 1;
  std::ostringstream os;
  hugoniot.insert(os);
  // The offsets row counts segments cumulatively. The 3-point component gives 2 segments and the
  // 2-point one gives 1, so the row reads "0 2 3" and is followed by one row per segment.
  EXPECT_EQ(os.str(),
            "%% HugoniotCurve InputPoint: 0.5 0.25\n"
            "%% Resolution: 101 101, Direction: Forward\n"
            "%% xcoord1 ycoord1 xcoord2 ycoord2 firstPointShockSpeed secondPointShockSpeed leftEigenValue0 "
            "leftEigenValue1 rightEigenValue0 rightEigenValue1\n"
            "0 2 3\n"
            "0.61939 0.478882 0.538537 0.325716 0.619682 0.538801 -0.741899 0.742378 -0.577582 0.577908\n"
            "0.538537 0.325716 0.446504 0.13948 0.538801 0.446733 -0.577582 0.577908 -0.395383 0.395523\n"
            "0.48002 -0.710618 0.531029 -0.81219 0.48003 0.531014 -0.820451 0.81974 -0.937803 0.936991\n");

  // Offsets: 3, 5, 2 points, with an empty and a one-point component.
  auto line = [](int n) {
    std::list<ClassPoint<2>> c;
    for (int i = 0; i < n; ++i) c.push_back(cp(0.1 * i, 0.0, 0.0, 5));
    return c;
  };
  // Point counts 3, 0, 5, 1, 2 give segment counts 2, 0, 4, 0, 1, so the offsets are 0 2 2 6 6 7.
  // The line total is the three %% lines, the offsets row and 7 segment rows.
  hugoniot.classification_.plCurve_ = {line(3), line(0), line(5), line(1), line(2)};
  std::ostringstream offsets;
  hugoniot.insertMatlab(offsets);
  std::string const table = offsets.str();
  std::size_t const at = table.find("rightEigenValue1\n") + 17;
  EXPECT_EQ(table.substr(at, table.find('\n', at) - at), "0 2 2 6 6 7");
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 4 + 7);

  // Before the first make the sense has no direction: its number.
  Hugoniot<2> fresh(unclassified, sense, law, scales, grid, attributes, projection, interval);
  std::ostringstream empty;
  EXPECT_NO_THROW(fresh.insertMatlab(empty));
  EXPECT_NE(empty.str().find(", Direction: 3\n"), std::string::npos);
  EXPECT_EQ(empty.str().substr(empty.str().size() - 2), "0\n");

  // Style 2 writes nothing and prints only a warning to std::cerr.
  Makeable::outputStyle() = 2;
  quadtest::StreamCapture err(std::cerr);
  std::ostringstream none;
  hugoniot.insert(none);
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(err.text(), "WARNING: Saving objects of type Hugoniot is not implemented\n");
}

}  // namespace
