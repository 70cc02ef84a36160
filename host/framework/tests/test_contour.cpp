// Zero contours of known functions traced over real grids (the host's
// fill_vertices and consolidate_in_domain with the sign-change search):
//   a line, exact with refinement off and within a 64th of an edge with it
//   on; a circle, whose radial error is O(h^2) with refinement off (about
//   four times smaller when the spacing halves); an asymmetric ellipse on a
//   non-square grid (a transposed vertex convention shows at once); eight
//   closed components; a contour along a grid line through the nodes;
//   the coincidence and Bogdanov-Takens loci of a quadratic law against
//   their closed forms; the timer texts; an SVG picture of a contoured scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Debug.h>

#include "contour/Consolidate.h"
#include "contour/ContourBasic.h"
#include "contour/tests/FunctionContour.h"
#include "framework/ConsLawGridValues.h"
#include "grafon/SvgRenderer.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "riemann/jets/CoincidenceJet.h"
#include "riemann/mappings/GVBogdanovTakensMapping.h"
#include "riemann/mappings/GVCoincidenceMapping.h"
#include "scene/Handles.h"
#include "framework/tests/QuadraticTestLaw.h"

namespace {

using contourtest::Fn;
using Contour = ContourBasic<2>::Contour;

using contourtest::FunctionJet;
using contourtest::FunctionSignChanges;

Contour contourOf(Fn f, Grid<2> const& grid) {
  FunctionJet const jet(f);
  ContourBasic<2> c(jet, std::make_unique<FunctionSignChanges>(grid, f), 0, 0);
  return c.contour();
}

// The same pipeline with the refinement switch of the cell object chosen.
Contour contourOf(Fn f, Grid<2> const& grid, int refine) {
  FunctionJet const jet(f);
  FunctionSignChanges signs(grid, f);
  signs.make();
  HyperCube<2, 1> cube(refine);
  Contour contour, cell;
  Consolidate<2> consolidate(cell);
  for (VecMat::UVec<2> const& c : signs.cells()) {
    ContourBasic<2>::fill_vertices(cube, grid, c);
    cube.solve(jet);
    cell.clear();
    consolidate.edges_into_multiPolyline(cube, c);
    consolidate.join();
    contour.splice(contour.end(), cell);
  }
  consolidate.bind(contour);
  consolidate.consolidate_in_domain(grid);
  return contour;
}

double norm(VecMat::DVec<2> const& a) { return std::hypot(a.data_[0], a.data_[1]); }
double cellDiagonal(Grid<2> const& g) { return norm(g.spacing()); }

bool closed(ContourBasic<2>::Polyline const& p) { return p.size() > 2 && p.front().coords_ == p.back().coords_; }

// Consecutive points lie in one cell or in neighbouring cells: at most a
// cell diagonal apart.
void expectConnected(Contour const& contour, Grid<2> const& grid) {
  double const d = cellDiagonal(grid) * (1 + 1e-12);
  for (auto const& p : contour)
    for (auto a = p.begin(), b = std::next(a); b != p.end(); ++a, ++b)
      ASSERT_LE(norm(b->coords_ - a->coords_), d);
}

double circle(double u, double v) { return u * u + v * v - 1.69; }
double line(double u, double v) { return 0.3 * u - 0.7 * v + 0.2; }
double ellipse(double u, double v) { return u * u / 4 + v * v - 1; }
double blobs(double u, double v) { return std::sin(2 * u) * std::sin(2 * v) - 0.1; }
double gridLine(double u, double v) { return u + 0 * v; }

struct DebugName {
  explicit DebugName(std::string n) : name(std::move(n)) { Debug::add(name, ""); }
  ~DebugName() { Debug::remove(name); }
  std::string name;
};

}  // namespace

TEST(ContourKnown, LineLiesOnTheLine) {
  Grid<2> const grid(VecMat::DVec<2>{-2.0, -1.0}, VecMat::DVec<2>{3.0, 2.0}, VecMat::UVec<2>{41ul, 27ul});
  double const gradient = std::hypot(0.3, 0.7);
  for (int refine : {0, 1}) {
    Contour const contour = refine ? contourOf(line, grid) : contourOf(line, grid, 0);
    ASSERT_EQ(contour.size(), 1u) << refine;
    expectConnected(contour, grid);
    // Six halvings leave each zero within a 64th of its edge; without them
    // the interpolated zero of a linear function is exact up to rounding.
    double const bound = refine ? cellDiagonal(grid) / 64 : 1e-14;
    for (ConsPoint<2> const& p : contour.front())
      EXPECT_LE(std::fabs(line(p.coords_.data_[0], p.coords_.data_[1])) / gradient, bound) << refine;
    // An open line from boundary to boundary of the box.
    for (ConsPoint<2> const* end : {&contour.front().front(), &contour.front().back()}) {
      double const u = end->coords_.data_[0], v = end->coords_.data_[1];
      EXPECT_TRUE(u == -2.0 || u == 3.0 || v == -1.0 || v == 2.0) << u << " " << v;
    }
  }
}

TEST(ContourKnown, CircleErrorFallsFourfoldWhenTheSpacingHalves) {
  std::vector<double> errors;
  for (unsigned long n : {33ul, 65ul, 129ul, 257ul}) {
    Grid<2> const grid(VecMat::DVec<2>{-2.0, -2.0}, VecMat::DVec<2>{2.0, 2.0}, VecMat::UVec<2>{n, n});
    Contour const contour = contourOf(circle, grid, 0);
    ASSERT_EQ(contour.size(), 1u) << n;
    EXPECT_TRUE(closed(contour.front())) << n;
    expectConnected(contour, grid);
    double error = 0;
    for (ConsPoint<2> const& p : contour.front()) error = std::max(error, std::fabs(norm(p.coords_) - 1.3));
    // Linear interpolation of a quadratic: radial error <= h^2 / (8 r) per
    // axis edge, h^2 / (4 r) on a diagonal, to leading order.
    double const h = grid.spacing().data_[0];
    EXPECT_LE(error, 1.1 * h * h / (4 * 1.3)) << n;
    errors.push_back(error);
  }
  for (std::size_t k = 1; k < errors.size(); ++k) {
    double const ratio = errors[k - 1] / errors[k];
    EXPECT_GT(ratio, 3.0) << k;
    EXPECT_LT(ratio, 5.0) << k;
  }
}

TEST(ContourKnown, CircleWithRefinementStaysWithinAFractionOfACell) {
  Grid<2> const grid(VecMat::DVec<2>{-2.0, -2.0}, VecMat::DVec<2>{2.0, 2.0}, VecMat::UVec<2>{65ul, 65ul});
  Contour const contour = contourOf(circle, grid);
  ASSERT_EQ(contour.size(), 1u);
  EXPECT_TRUE(closed(contour.front()));
  double const h = grid.spacing().data_[0];
  for (ConsPoint<2> const& p : contour.front())
    EXPECT_LE(std::fabs(norm(p.coords_) - 1.3), cellDiagonal(grid) / 64 + h * h / (4 * 1.3));
}

TEST(ContourKnown, AsymmetricEllipseOnANonSquareGrid) {
  Grid<2> const grid(VecMat::DVec<2>{-3.0, -1.5}, VecMat::DVec<2>{2.5, 1.25}, VecMat::UVec<2>{91ul, 37ul});
  for (int refine : {0, 1}) {
    Contour const contour = contourOf(ellipse, grid, refine);
    ASSERT_EQ(contour.size(), 1u);
    EXPECT_TRUE(closed(contour.front()));
    expectConnected(contour, grid);
    double const h = std::max(grid.spacing().data_[0], grid.spacing().data_[1]);
    double const bound = (refine ? cellDiagonal(grid) / 64 : 0) + h * h;
    double uMax = 0, vMax = 0;
    for (ConsPoint<2> const& p : contour.front()) {
      double const u = p.coords_.data_[0], v = p.coords_.data_[1];
      double const gradient = std::hypot(u / 2, 2 * v);
      EXPECT_LE(std::fabs(ellipse(u, v)) / gradient, bound) << u << " " << v;
      uMax = std::max(uMax, std::fabs(u));
      vMax = std::max(vMax, std::fabs(v));
    }
    // Semi-axes 2 along u and 1 along v.
    EXPECT_NEAR(uMax, 2.0, 2 * h);
    EXPECT_NEAR(vMax, 1.0, 2 * h);
  }
}

TEST(ContourKnown, EightClosedComponents) {
  double const pi2 = 2 * std::numbers::pi;
  Grid<2> const grid(VecMat::DVec<2>{0.0, 0.0}, VecMat::DVec<2>{pi2, pi2}, VecMat::UVec<2>{129ul, 129ul});
  Contour const contour = contourOf(blobs, grid);
  ASSERT_EQ(contour.size(), 8u);
  for (auto const& p : contour) EXPECT_TRUE(closed(p));
  expectConnected(contour, grid);

  // The join does not depend on the order of the pieces.
  Contour pieces = contourOf(blobs, grid);
  Contour shuffledPieces;
  {
    FunctionJet const jet(blobs);
    FunctionSignChanges signs(grid, blobs);
    signs.make();
    HyperCube<2, 1> cube(1);
    std::vector<ContourBasic<2>::Polyline> all;
    Contour cell;
    Consolidate<2> consolidate(cell);
    for (VecMat::UVec<2> const& c : signs.cells()) {
      ContourBasic<2>::fill_vertices(cube, grid, c);
      cube.solve(jet);
      cell.clear();
      consolidate.edges_into_multiPolyline(cube, c);
      consolidate.join();
      for (auto& p : cell) all.push_back(std::move(p));
    }
    std::shuffle(all.begin(), all.end(), std::mt19937(12345));
    for (auto& p : all) shuffledPieces.push_back(std::move(p));
    consolidate.bind(shuffledPieces);
    consolidate.consolidate_in_domain(grid);
  }
  ASSERT_EQ(shuffledPieces.size(), 8u);
  std::size_t points = 0, shuffledPoints = 0;
  for (auto const& p : contour) points += p.size();
  for (auto const& p : shuffledPieces) {
    EXPECT_TRUE(closed(p));
    shuffledPoints += p.size();
  }
  EXPECT_EQ(points, shuffledPoints);
}

TEST(ContourKnown, ContourThroughGridNodesFollowsTheGridLine) {
  // f = u vanishes at the nodes of the middle row: the zeros sit at cell
  // vertices and the pieces meet there.
  Grid<2> const grid(VecMat::DVec<2>{-1.0, 0.0}, VecMat::DVec<2>{1.0, 2.0}, VecMat::UVec<2>{5ul, 9ul});
  Contour const contour = contourOf(gridLine, grid);
  ASSERT_FALSE(contour.empty());
  // The cells on both sides of the row see the zeros, so the line may be
  // traced twice; every point lies on it and the whole of it is covered.
  double vMin = 2, vMax = 0;
  for (auto const& p : contour) {
    expectConnected(contour, grid);
    for (ConsPoint<2> const& q : p) {
      EXPECT_EQ(q.coords_.data_[0], 0.0);
      vMin = std::min(vMin, q.coords_.data_[1]);
      vMax = std::max(vMax, q.coords_.data_[1]);
    }
  }
  EXPECT_EQ(vMin, 0.0);
  EXPECT_EQ(vMax, 2.0);
}

namespace {

// The quadratic test law by hand: DF(U), and B(U) of the varying viscosity.
struct ByHand {
  std::array<double, 14> p;
  void DF(double u, double v, double M[4]) const {
    M[0] = 2 * p[0] * u + p[1] * v + p[3];
    M[1] = p[1] * u + 2 * p[2] * v + p[4];
    M[2] = 2 * p[5] * u + p[6] * v + p[8];
    M[3] = p[6] * u + 2 * p[7] * v + p[9];
  }
  void B(double u, double v, double M[4]) const {
    M[0] = p[10] + u / 4;
    M[1] = p[11] + v / 2;
    M[2] = p[12] - u / 8;
    M[3] = p[13] + 3 * u * v / 8;
  }
  double disc(double u, double v) const {
    double A[4];
    DF(u, v, A);
    return (A[0] - A[3]) * (A[0] - A[3]) + 4 * A[1] * A[2];
  }
  double btSpeed(double u, double v) const {
    double A[4], M[4];
    DF(u, v, A);
    B(u, v, M);
    double const det = M[0] * M[3] - M[1] * M[2];
    double const Bi[4] = {M[3] / det, -M[1] / det, -M[2] / det, M[0] / det};
    double const trBiDF = Bi[0] * A[0] + Bi[1] * A[2] + Bi[2] * A[1] + Bi[3] * A[3];
    return trBiDF / (Bi[0] + Bi[3]);
  }
  double bt(double u, double v) const {
    double A[4];
    DF(u, v, A);
    double const l = btSpeed(u, v);
    return (A[0] - l) * (A[3] - l) - A[1] * A[2];
  }
};

// |g(p)| / |grad g(p)|, the gradient by central differences: the distance
// to the zero set to first order.
template <class G>
double distanceToZero(G g, double u, double v) {
  double const e = 1e-6;
  double const gu = (g(u + e, v) - g(u - e, v)) / (2 * e), gv = (g(u, v + e) - g(u, v - e)) / (2 * e);
  return std::fabs(g(u, v)) / std::hypot(gu, gv);
}

}  // namespace

TEST(ContourLaw, CoincidenceAndBogdanovTakensLociSatisfyTheirClosedForms) {
  testlaw::QuadraticTestLaw law({.curvedAccumulation = false, .varyingViscosity = true});
  law.set(testlaw::genericParams());
  ByHand const hand{testlaw::genericParams()};
  Grid<2> const grid(VecMat::DVec<2>{-2.0, -1.5}, VecMat::DVec<2>{2.0, 1.5}, VecMat::UVec<2>{81ul, 61ul});
  ConsLawGridValues<2> values(law, grid);
  NullExclusion<2> const none;
  double const bound = cellDiagonal(grid) / 64 + 1e-3;

  {
    GVCoincidenceMapping<2> const mapping;
    CoincidenceJet<2> const jet(law);
    ContourBasic<2> const c(jet, values, mapping, mapping.gridValuesGroups(), none, 0, 0);
    ASSERT_FALSE(c.contour().empty());
    std::size_t points = 0;
    for (auto const& p : c.contour())
      for (ConsPoint<2> const& q : p) {
        double const u = q.coords_.data_[0], v = q.coords_.data_[1];
        EXPECT_LE(distanceToZero([&](double a, double b) { return hand.disc(a, b); }, u, v), bound);
        double A[4];
        hand.DF(u, v, A);
        double const speed = (A[0] + A[3]) / 2;
        EXPECT_NEAR(jet.evaluateSpeed(q.coords_), speed, 1e-12);
        ++points;
      }
    EXPECT_GT(points, 20u);
  }
  {
    GVBogdanovTakensMapping<2> const mapping;
    BogdanovTakensJet<2> const jet(law);
    ContourBasic<2> const c(jet, values, mapping, mapping.gridValuesGroups(), none, 0, 0);
    ASSERT_FALSE(c.contour().empty());
    std::size_t points = 0;
    for (auto const& p : c.contour())
      for (ConsPoint<2> const& q : p) {
        double const u = q.coords_.data_[0], v = q.coords_.data_[1];
        EXPECT_LE(distanceToZero([&](double a, double b) { return hand.bt(a, b); }, u, v), bound);
        EXPECT_NEAR(jet.evaluateSpeed(q.coords_), hand.btSpeed(u, v), 1e-12);
        ++points;
      }
    EXPECT_GT(points, 20u);
  }
}

TEST(ContourRun, NullSignChangesGiveAnEmptyContour) {
  FunctionJet const jet(circle);
  testing::internal::CaptureStderr();
  ContourBasic<2> const c(jet, nullptr, 0, 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(c.contour().empty());
  EXPECT_TRUE(c.refine());
}

TEST(ContourRun, TimerTexts) {
  Grid<2> const grid(VecMat::DVec<2>{-2.0, -2.0}, VecMat::DVec<2>{2.0, 2.0}, VecMat::UVec<2>{33ul, 33ul});
  testing::internal::CaptureStderr();
  contourOf(circle, grid);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  std::string err;
  {
    DebugName timer("timer");
    testing::internal::CaptureStderr();
    contourOf(circle, grid);
    err = testing::internal::GetCapturedStderr();
  }
  std::string const report = R"( [0-9.]+s wall, [0-9.]+s user \+ [0-9.]+s system = [0-9.]+s CPU \([^)]*\)\n)";
  std::regex const expected("SignChangesBasic<2>::make\\(\\):\ntime for fill\\(\\):\n" + report +
                            "time for sign_changes\\(\\):\n" + report + "time for make\\(\\)/parallel_make\\(\\):\n" +
                            report + "time for hcube.solve\\(\\):\n" + report +
                            "time for consolidate_in_domain\\(\\):\n" + report);
  EXPECT_TRUE(std::regex_match(err, expected)) << err;
}

TEST(ContourSvg, AContouredSceneIsWrittenAsSvg) {
  using namespace grafon;
  Space const S2("Test state space: (u, v)-space", 2);
  // No node of this grid lies on any of the three curves.
  Grid<2> const grid(VecMat::DVec<2>{-3.0, -2.0}, VecMat::DVec<2>{3.0, 2.0}, VecMat::UVec<2>{127ul, 83ul});
  Scene scene(S2);
  double const lo[] = {-3, -2}, hi[] = {3, 2};
  scene.add(Axes(S2, lo, hi, {"u", "v"}));
  std::size_t count = 0;
  struct Layer {
    Fn f;
    Color color;
  };
  for (Layer const& layer : {Layer{circle, Color::SALMON}, Layer{ellipse, Color::CYAN}, Layer{line, Color::MAGENTA}}) {
    MultiPolyline family(S2);
    for (auto const& p : contourOf(layer.f, grid)) {
      Polyline poly(S2, p.size());
      std::size_t i = 0;
      for (ConsPoint<2> const& q : p) {
        poly.vertex(i)[0] = q.coords_.data_[0];
        poly.vertex(i)[1] = q.coords_.data_[1];
        ++i;
      }
      poly.color() = layer.color;
      family.add(poly);
      ++count;
    }
    scene.add(family);
  }
  ASSERT_EQ(count, 3u);
  std::string const path = "contour_scene.svg";  // in the build tree
  SvgOptions options;
  options.title = "zero contours: circle, ellipse, line";
  options.keep_aspect = true;
  ASSERT_TRUE(write_svg(scene, path, nullptr, options));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string const svg = text.str();
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
  std::size_t polylines = 0;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) ++polylines;
  EXPECT_EQ(polylines, count);
  EXPECT_NE(svg.find("stroke=\"#fa8072\""), std::string::npos);
}
