// Zero contours of known functions traced over real grids (the host's
// fill_vertices and domain join with the sign-change search):
//   a line, exact with refinement off and within a 64th of an edge with it
//   on; a circle, whose radial error is O(h^2) with refinement off (about
//   four times smaller when the spacing halves); an asymmetric ellipse on a
//   non-square grid (a transposed vertex convention shows at once); eight
//   closed components, joined alike from shuffled cells and from the list of
//   in-cell polylines; contours through grid nodes and along grid lines,
//   worked by hand; random smooth functions against an independent count of
//   the zero set's pieces; the coincidence and Bogdanov-Takens loci of a
//   quadratic law against their closed forms; the timer texts; an SVG
//   picture of a contoured scene.
#include <gtest/gtest.h>

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <numeric>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <tessik/Debug.h>

#include "contour/Consolidate.h"
#include "contour/ContourBasic.h"
#include "contour/tests/FunctionContour.h"
#include "framework/grid/ConsLawGridValues.h"
#include "framework/law/tests/QuadraticTestLaw.h"
#include "grafon/SvgRenderer.h"
#include "riemann/expression/NullExclusion.h"
#include "riemann/jets/BogdanovTakensJet.h"
#include "riemann/jets/CoincidenceJet.h"
#include "riemann/mappings/GVBogdanovTakensMapping.h"
#include "riemann/mappings/GVCoincidenceMapping.h"
#include "scene/Handles.h"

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

// The same pipeline with the refinement switch of the cell object chosen,
// the cells in the given order (the sign-change search's when empty).
Contour contourOf(Fn f, Grid<2> const& grid, int refine, std::vector<VecMat::UVec<2>> cells = {}) {
  FunctionJet const jet(f);
  FunctionSignChanges signs(grid, f);
  signs.make();
  if (cells.empty()) cells.assign(signs.cells().begin(), signs.cells().end());
  HyperCube<2, 1> cube(refine);
  Contour contour;
  Consolidate<2> consolidate(contour);
  consolidate.begin_cells(grid, cells.size());
  for (VecMat::UVec<2> const& c : cells) {
    ContourBasic<2>::fill_vertices(cube, grid, c);
    consolidate.add_cell(cube, jet, c);
  }
  consolidate.consolidate_in_domain(grid);
  return contour;
}

std::vector<VecMat::UVec<2>> signCells(Fn f, Grid<2> const& grid) {
  FunctionSignChanges signs(grid, f);
  signs.make();
  return {signs.cells().begin(), signs.cells().end()};
}

double norm(VecMat::DVec<2> const& a) { return std::hypot(a.data_[0], a.data_[1]); }
double cellDiagonal(Grid<2> const& g) { return norm(g.spacing()); }

bool closed(ContourBasic<2>::Polyline const& p) { return p.size() > 2 && p.front().coords_ == p.back().coords_; }

using Point = std::array<double, 2>;
using Points = std::vector<Point>;

Points pointsOf(ContourBasic<2>::Polyline const& p) {
  Points out;
  for (ConsPoint<2> const& q : p) out.push_back({q.coords_.data_[0], q.coords_.data_[1]});
  return out;
}

std::vector<Points> coordinates(Contour const& contour) {
  std::vector<Points> out;
  for (auto const& p : contour) out.push_back(pointsOf(p));
  return out;
}

// A closed polyline without its closing point, from its least point towards
// the lesser of that point's neighbours.
Points cycleForm(ContourBasic<2>::Polyline const& p) {
  Points q = pointsOf(p);
  q.pop_back();
  std::rotate(q.begin(), std::min_element(q.begin(), q.end()), q.end());
  if (q.size() > 2 && q.back() < q[1]) std::reverse(q.begin() + 1, q.end());
  return q;
}

// Consecutive points lie in one cell or in neighbouring cells: at most a
// cell diagonal apart.
void expectConnected(Contour const& contour, Grid<2> const& grid) {
  double const d = cellDiagonal(grid) * (1 + 1e-12);
  for (auto const& p : contour)
    for (auto a = p.begin(), b = std::next(a); b != p.end(); ++a, ++b) ASSERT_LE(norm(b->coords_ - a->coords_), d);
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

TEST(ContourKnown, EightClosedComponentsWhateverTheOrderOfTheCells) {
  double const pi2 = 2 * std::numbers::pi;
  Grid<2> const grid(VecMat::DVec<2>{0.0, 0.0}, VecMat::DVec<2>{pi2, pi2}, VecMat::UVec<2>{129ul, 129ul});
  Contour const contour = contourOf(blobs, grid);
  ASSERT_EQ(contour.size(), 8u);
  for (auto const& p : contour) EXPECT_TRUE(closed(p));
  expectConnected(contour, grid);

  // Shuffled or reversed cells give the same polylines, point for point.
  std::vector<VecMat::UVec<2>> cells = signCells(blobs, grid);
  std::reverse(cells.begin(), cells.end());
  EXPECT_EQ(coordinates(contourOf(blobs, grid, 1, cells)), coordinates(contour));
  std::shuffle(cells.begin(), cells.end(), std::mt19937(12345));
  EXPECT_EQ(coordinates(contourOf(blobs, grid, 1, cells)), coordinates(contour));

  // The polylines of single cells, shuffled, joined by their ends' grid
  // edges: the same closed polylines.
  Contour shuffledPieces;
  {
    FunctionJet const jet(blobs);
    HyperCube<2, 1> cube(1);
    std::vector<ContourBasic<2>::Polyline> all;
    Contour cell;
    Consolidate<2> consolidate(cell);
    for (VecMat::UVec<2> const& c : cells) {
      ContourBasic<2>::fill_vertices(cube, grid, c);
      cube.solve(jet);
      cell.clear();
      consolidate.edges_into_multiPolyline(cube, c);
      consolidate.join();
      for (auto& p : cell) all.push_back(std::move(p));
    }
    std::shuffle(all.begin(), all.end(), std::mt19937(54321));
    for (auto& p : all) shuffledPieces.push_back(std::move(p));
    consolidate.bind(shuffledPieces);
    consolidate.consolidate_in_domain(grid);
  }
  ASSERT_EQ(shuffledPieces.size(), 8u);
  std::vector<Points> expected, joined;
  for (auto const& p : contour) expected.push_back(cycleForm(p));
  for (auto const& p : shuffledPieces) {
    EXPECT_TRUE(closed(p));
    joined.push_back(cycleForm(p));
  }
  std::sort(expected.begin(), expected.end());
  std::sort(joined.begin(), joined.end());
  EXPECT_EQ(joined, expected);
}

namespace {

// Functions whose zero set meets grid nodes or lies along grid lines.
double unitCircle(double u, double v) { return u * u + v * v - 1; }
double product(double u, double v) { return u * v; }
double diagonal(double u, double v) { return u - v; }
double uSquared(double u, double v) { return u * u + 0 * v; }
double tiltedEllipse(double u, double v) {
  double const a = (u + 0.019021894610968017) / 0.96458896920823678, b = v - 0.047090491307353856;
  return a * a + b * b - 0.63683304423246268 * 0.63683304423246268;
}
double antiDiagonalBand(double u, double v) { return (u + v) * (u + v) - 0.004 * 0.004; }
double diagonalBand(double u, double v) { return (u - v) * (u - v) - 0.004 * 0.004; }
double tinyCircle(double u, double v) { return u * u + v * v - 0.005 * 0.005; }

Grid<2> box(double lo, double hi, unsigned long n0, unsigned long n1) {
  return Grid<2>(VecMat::DVec<2>{lo, lo}, VecMat::DVec<2>{hi, hi}, VecMat::UVec<2>{n0, n1});
}

// Every polyline: no point twice in a row, no step straight back, no point
// twice at all but the closing one.
void expectSimple(Contour const& contour, std::string const& name) {
  for (auto const& p : contour) {
    Points const q = pointsOf(p);
    for (std::size_t k = 1; k < q.size(); ++k) EXPECT_NE(q[k], q[k - 1]) << name << " repeated at " << k;
    for (std::size_t k = 2; k < q.size(); ++k) EXPECT_NE(q[k], q[k - 2]) << name << " back-track at " << k;
    Points inner(q.begin(), closed(p) ? std::prev(q.end()) : q.end());
    std::sort(inner.begin(), inner.end());
    EXPECT_EQ(std::adjacent_find(inner.begin(), inner.end()), inner.end()) << name << " repeats a point";
  }
}

}  // namespace

TEST(ContourThroughNodes, PiecesMeetAtTheirSharedZerosOnly) {
  struct Case {
    char const* name;
    double (*f)(double, double);
    Grid<2> grid;
    std::size_t open, closed;
  };
  Case const cases[] = {
      // Four nodes lie on the circle.
      {"unit circle", unitCircle, box(-2, 2, 41, 41), 0, 1},
      // Both axes are zero at every node: the boundaries of the two
      // quadrants where f > 0, meeting at the origin.
      {"u v", product, box(-1, 1, 21, 21), 2, 0},
      // Along the cells' diagonals, corner to corner.
      {"u - v", diagonal, box(-1, 1, 11, 11), 1, 0},
      // Along a grid line, seen by the cells on one side.
      {"u", gridLine, Grid<2>(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 9ul}), 1,
       0},
      // Along a grid line with f > 0 on both sides: traced once.
      {"u^2", uSquared, Grid<2>(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 9ul}), 1,
       0},
      // Its pieces end near nodes without touching them.
      {"ellipse", tiltedEllipse,
       Grid<2>(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{29ul, 10ul}), 0, 1},
      // f < 0 only at the nodes of the main diagonal, which the cells'
      // diagonals join: a band with two sides.
      {"(u - v)^2 - 0.004^2", diagonalBand, box(-1, 1, 21, 21), 2, 0},
      // f < 0 only at the nodes of the other diagonal, which no triangle
      // edge joins: a small loop around each, cut at the two corners.
      {"(u + v)^2 - 0.004^2", antiDiagonalBand, box(-1, 1, 21, 21), 2, 19},
      // f < 0 at the centre node only: one small loop around it.
      {"u^2 + v^2 - 0.005^2", tinyCircle, box(-1, 1, 21, 21), 0, 1},
  };
  for (Case const& k : cases) {
    Contour const contour = contourOf(k.f, k.grid);
    std::size_t open = 0, closedCount = 0;
    for (auto const& p : contour) ++(closed(p) ? closedCount : open);
    EXPECT_EQ(open, k.open) << k.name;
    EXPECT_EQ(closedCount, k.closed) << k.name;
    expectSimple(contour, k.name);
    expectConnected(contour, k.grid);
  }
}

TEST(ContourThroughNodes, NodeZerosAreTheNodesThemselves) {
  // The circle passes the nodes (+-1, 0), (0, +-1) exactly.
  {
    Contour const contour = contourOf(unitCircle, box(-2, 2, 41, 41));
    ASSERT_EQ(contour.size(), 1u);
    Points q = pointsOf(contour.front());
    q.pop_back();  // the closing point
    for (Point const node : {Point{1, 0}, Point{-1, 0}, Point{0, 1}, Point{0, -1}})
      EXPECT_EQ(std::count(q.begin(), q.end(), node), 1) << node[0] << " " << node[1];
  }
  // u v: two polylines of 21 nodes each, from the boundary through the
  // origin to the boundary, covering both axes.
  {
    Contour const contour = contourOf(product, box(-1, 1, 21, 21));
    ASSERT_EQ(contour.size(), 2u);
    Points all;
    for (auto const& p : contour) {
      Points const q = pointsOf(p);
      EXPECT_EQ(q.size(), 21u);
      EXPECT_EQ(std::count(q.begin(), q.end(), Point{0, 0}), 1);
      for (Point const& x : q) EXPECT_TRUE(x[0] == 0 || x[1] == 0) << x[0] << " " << x[1];
      EXPECT_EQ(std::max(std::fabs(q.front()[0]), std::fabs(q.front()[1])), 1.0);
      EXPECT_EQ(std::max(std::fabs(q.back()[0]), std::fabs(q.back()[1])), 1.0);
      all.insert(all.end(), q.begin(), q.end());
    }
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 41u);  // every node of the two axes
  }
  // u - v: the eleven diagonal nodes in order; u: the nine nodes of u = 0.
  {
    Grid<2> const grid = box(-1, 1, 11, 11);
    Contour const contour = contourOf(diagonal, grid);
    ASSERT_EQ(contour.size(), 1u);
    Points expected;
    for (unsigned long k = 0; k < 11; ++k) {
      VecMat::DVec<2> const x = grid.local_coords(VecMat::UVec<2>{k, k}, grid.spacing());
      expected.push_back({x.data_[0], x.data_[1]});
    }
    EXPECT_EQ(pointsOf(contour.front()), expected);
  }
  for (auto f : {gridLine, uSquared}) {
    Grid<2> const grid(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{5ul, 9ul});
    Contour const contour = contourOf(f, grid);
    ASSERT_EQ(contour.size(), 1u);
    Points expected;
    for (unsigned long k = 0; k < 9; ++k)
      expected.push_back({0.0, grid.local_coords(VecMat::UVec<2>{2ul, k}, grid.spacing()).data_[1]});
    Points q = pointsOf(contour.front());
    if (q.front() != expected.front()) std::reverse(q.begin(), q.end());
    EXPECT_EQ(q, expected);
  }
  // The small loop around the centre: six zeros, one on each edge from the
  // centre, each within a 64th of its edge of the circle of radius 0.005.
  {
    Grid<2> const grid = box(-1, 1, 21, 21);
    Contour const contour = contourOf(tinyCircle, grid);
    ASSERT_EQ(contour.size(), 1u);
    ASSERT_EQ(contour.front().size(), 7u);
    for (ConsPoint<2> const& p : contour.front())
      EXPECT_LE(std::fabs(norm(p.coords_) - 0.005), cellDiagonal(grid) / 64);
  }
}

namespace {

// Random smooth functions: sums of Gaussian bumps less a level, or rotated
// ellipses; the level chosen in some so that f is exactly 0 at a node.
struct Smooth {
  struct Bump {
    double a, cu, cv, s;
  };
  std::vector<Bump> bumps;
  double level = 0;
  bool ellipse = false;
  double cu = 0, cv = 0, c = 1, sn = 0, A = 1, B = 1;

  double operator()(double u, double v) const {
    if (ellipse) {
      double const x = (u - cu) * c + (v - cv) * sn, y = -(u - cu) * sn + (v - cv) * c;
      return x * x / (A * A) + y * y / (B * B) - level;
    }
    double sum = 0;
    for (Bump const& b : bumps)
      sum += b.a * std::exp(-((u - b.cu) * (u - b.cu) + (v - b.cv) * (v - b.cv)) / (2 * b.s * b.s));
    return sum - level;
  }
  // A bound on |grad f| over [-1, 1]^2: |a| / (s sqrt(e)) a bump;
  // 2 |x - c| / min(A, B)^2 the ellipse.
  double gradientBound() const {
    if (ellipse) return 2 * (std::hypot(1 + std::fabs(cu), 1 + std::fabs(cv))) / std::pow(std::min(A, B), 2);
    double g = 0;
    for (Bump const& b : bumps) g += std::fabs(b.a) / (b.s * std::sqrt(std::numbers::e));
    return g;
  }
};

// The pieces of the zero set counted on their own: a union-find over the
// triangles whose values are not all > 0 nor all <= 0, joined across an edge
// whose ends differ in that class and around a node where f = 0; a piece
// made only of triangles with one node zero and two values > 0 is a point
// and does not count.
std::size_t zeroSetPieces(Fn const& f, Grid<2> const& grid) {
  std::uint64_t const NR = grid.n_points().data_[0], NC = grid.n_points().data_[1];
  std::vector<double> value(NR * NC);
  for (std::uint64_t i = 0; i < NR; ++i)
    for (std::uint64_t j = 0; j < NC; ++j) {
      VecMat::DVec<2> const x = grid.local_coords(VecMat::UVec<2>{i, j}, grid.spacing());
      value[i * NC + j] = f(x.data_[0], x.data_[1]);
    }
  std::vector<std::size_t> parent(2 * NR * NC);
  std::iota(parent.begin(), parent.end(), 0);
  auto const root = [&](std::size_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  std::vector<char> member(parent.size(), 0), length(parent.size(), 0);
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::size_t> edgeOwner;
  std::map<std::uint64_t, std::size_t> nodeOwner;
  auto const meet = [&](std::size_t t, auto& owners, auto const& key) {
    auto const [it, fresh] = owners.emplace(key, t);
    if (!fresh) parent[root(t)] = root(it->second);
  };
  for (std::uint64_t i = 0; i + 1 < NR; ++i)
    for (std::uint64_t j = 0; j + 1 < NC; ++j)
      for (int s = 0; s < 2; ++s) {
        // Triangle {(i, j), (i, j + 1), (i + 1, j + 1)} or {(i, j), (i + 1, j), (i + 1, j + 1)}.
        std::uint64_t const n[3] = {i * NC + j, s == 0 ? i * NC + j + 1 : (i + 1) * NC + j, (i + 1) * NC + j + 1};
        std::size_t const t = 2 * (i * NC + j) + static_cast<std::size_t>(s);
        int positive = 0, zeros = 0;
        bool nan = false;
        for (std::uint64_t m : n) {
          nan = nan || std::isnan(value[m]);
          positive += value[m] > 0;
          zeros += value[m] == 0;
        }
        if (nan || positive == 0 || positive == 3) continue;
        member[t] = 1;
        length[t] = !(positive == 2 && zeros == 1);
        for (int a = 0; a < 3; ++a)
          for (int b = a + 1; b < 3; ++b)
            if ((value[n[a]] > 0) != (value[n[b]] > 0)) meet(t, edgeOwner, std::pair{n[a], n[b]});
        for (std::uint64_t m : n)
          if (value[m] == 0) meet(t, nodeOwner, m);
      }
  std::vector<char> counts(parent.size(), 0);
  for (std::size_t t = 0; t < parent.size(); ++t)
    if (member[t] && length[t]) counts[root(t)] = 1;
  return static_cast<std::size_t>(std::count(counts.begin(), counts.end(), 1));
}

// The branches of the zero set at a node where f = 0: the pieces of the
// triangles around it that run from it (one per far edge, or per far node
// for a piece along an edge).
std::size_t branchesAt(Fn const& f, Grid<2> const& grid, VecMat::UVec<2> const& node) {
  auto const value = [&](long i, long j) {
    VecMat::DVec<2> const x = grid.local_coords(
        VecMat::UVec<2>{static_cast<unsigned long>(i), static_cast<unsigned long>(j)}, grid.spacing());
    return f(x.data_[0], x.data_[1]);
  };
  long const i = static_cast<long>(node.data_[0]), j = static_cast<long>(node.data_[1]);
  long const NR = static_cast<long>(grid.n_points().data_[0]), NC = static_cast<long>(grid.n_points().data_[1]);
  // The six neighbours in turn; triangle k has the node and neighbours k, k + 1.
  long const ring[6][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 0}, {-1, -1}, {0, -1}};
  std::vector<std::array<long, 4>> far;
  for (int k = 0; k < 6; ++k) {
    long const a[2] = {i + ring[k][0], j + ring[k][1]}, b[2] = {i + ring[(k + 1) % 6][0], j + ring[(k + 1) % 6][1]};
    if (a[0] < 0 || a[0] >= NR || a[1] < 0 || a[1] >= NC || b[0] < 0 || b[0] >= NR || b[1] < 0 || b[1] >= NC)
      continue;
    double const fa = value(a[0], a[1]), fb = value(b[0], b[1]);
    if ((fa > 0) == (fb > 0)) continue;  // both > 0: a point; both <= 0: no piece
    double const fLow = fa > 0 ? fb : fa;
    long const* low = fa > 0 ? b : a;
    if (fLow == 0)
      far.push_back({low[0], low[1], low[0], low[1]});
    else
      far.push_back({std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1])});
  }
  std::sort(far.begin(), far.end());
  return static_cast<std::size_t>(std::unique(far.begin(), far.end()) - far.begin());
}

}  // namespace

TEST(ContourRandom, PolylinesAreTheZeroSetsPieces) {
  // Thousands of small grids: one thread, as a team costs more than it
  // saves on so few nodes.
  struct OneThread {
    int const before = omp_get_max_threads();
    OneThread() { omp_set_num_threads(1); }
    ~OneThread() { omp_set_num_threads(before); }
  } const oneThread;
  std::mt19937 rng(20240611);
  auto const uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int shiftedToANode = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    unsigned long const n0 = 5 + rng() % 36, n1 = 5 + rng() % 36;
    Grid<2> const grid = Grid<2>(VecMat::DVec<2>{-1.0, -1.0}, VecMat::DVec<2>{1.0, 1.0}, VecMat::UVec<2>{n0, n1});
    Smooth g;
    g.ellipse = trial % 3 == 0;
    if (g.ellipse) {
      g.cu = uniform(-0.5, 0.5), g.cv = uniform(-0.5, 0.5);
      double const angle = uniform(0, std::numbers::pi);
      g.c = std::cos(angle), g.sn = std::sin(angle);
      g.A = uniform(0.2, 1.2), g.B = uniform(0.2, 1.2);
      g.level = 1;
    } else {
      for (int k = 1 + static_cast<int>(rng() % 4); k > 0; --k)
        g.bumps.push_back(
            {uniform(0.5, 1.5) * (rng() % 2 ? 1 : -1), uniform(-1.2, 1.2), uniform(-1.2, 1.2), uniform(0.15, 0.6)});
      g.level = uniform(-0.3, 0.3);
    }
    if (trial % 2 == 0) {
      // The level of a random node, so that f is 0 there exactly, where at
      // most two branches of the zero set meet (more meet as separate
      // polylines, as the axes of u v do).
      double const level = g.level;
      for (int attempt = 0; attempt < 20 && g.level == level; ++attempt) {
        VecMat::UVec<2> const node{rng() % n0, rng() % n1};
        VecMat::DVec<2> const x = grid.local_coords(node, grid.spacing());
        g.level = 0;
        g.level = g(x.data_[0], x.data_[1]);
        if (branchesAt(Fn(g), grid, node) > 2) g.level = level;
      }
      shiftedToANode += g.level != level;
    }
    std::string const name = "trial " + std::to_string(trial);
    Contour const contour = contourOf(Fn(g), grid);
    ASSERT_EQ(contour.size(), zeroSetPieces(g, grid)) << name;

    // Refined zeros lie within a 64th of their edge of a zero of f on it.
    double const bound = g.gradientBound() * cellDiagonal(grid) / 64 * (1 + 1e-9) + 1e-14;
    VecMat::DVec<2> const lo = grid.lower();
    VecMat::DVec<2> const hi = grid.local_coords(VecMat::UVec<2>{n0 - 1, n1 - 1}, grid.spacing());
    auto const onBoundary = [&](VecMat::DVec<2> const& x) {
      return x.data_[0] == lo.data_[0] || x.data_[0] == hi.data_[0] || x.data_[1] == lo.data_[1] ||
             x.data_[1] == hi.data_[1];
    };
    for (auto const& p : contour) {
      for (ConsPoint<2> const& q : p) ASSERT_LE(std::fabs(g(q.coords_.data_[0], q.coords_.data_[1])), bound) << name;
      // A polyline that does not close ends where the contour leaves the box.
      if (!closed(p)) {
        EXPECT_TRUE(onBoundary(p.front().coords_)) << name;
        EXPECT_TRUE(onBoundary(p.back().coords_)) << name;
      }
    }
    for (auto const& p : contour) {
      Points const q = pointsOf(p);
      for (std::size_t k = 1; k < q.size(); ++k) ASSERT_NE(q[k], q[k - 1]) << name;
      for (std::size_t k = 2; k < q.size(); ++k) ASSERT_NE(q[k], q[k - 2]) << name;
    }
  }
  EXPECT_GT(shiftedToANode, 1400);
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

// Each locus contoured twice, with the cells from the grid values (grid
// mapping) and from the jet's values at the nodes: the same points, bit for
// bit, on the locus to the refinement's accuracy, with the closed-form speed.
TEST(ContourLaw, CoincidenceAndBogdanovTakensLociSatisfyTheirClosedForms) {
  testlaw::QuadraticTestLaw law({.curvedAccumulation = false, .varyingViscosity = true});
  law.set(testlaw::genericParams());
  ByHand const hand{testlaw::genericParams()};
  Grid<2> const grid(VecMat::DVec<2>{-2.0, -1.5}, VecMat::DVec<2>{2.0, 1.5}, VecMat::UVec<2>{81ul, 61ul});
  ConsLawGridValues<2> values(law, grid);
  NullExclusion<2> const none;
  double const bound = cellDiagonal(grid) / 64 + 1e-3;

  // Both contours, checked equal; the one from the jet is returned.
  auto bothWays = [&](Jet<2, 1> const& jet, Mapping<16, 1> const& mapping, std::list<GridValuesGroup> groups) {
    ContourBasic<2> const fromValues(jet, values, mapping, std::move(groups), none, 0, 0);
    ContourBasic<2> const fromJet(jet, grid, none, 0, 0);
    EXPECT_EQ(coordinates(fromJet.contour()), coordinates(fromValues.contour()));
    return fromJet.contour();
  };
  {
    GVCoincidenceMapping<2> const mapping;
    CoincidenceJet<2> const jet(law);
    Contour const contour = bothWays(jet, mapping, mapping.gridValuesGroups());
    ASSERT_FALSE(contour.empty());
    std::size_t points = 0;
    for (auto const& p : contour)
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
    Contour const contour = bothWays(jet, mapping, mapping.gridValuesGroups());
    ASSERT_FALSE(contour.empty());
    std::size_t points = 0;
    for (auto const& p : contour)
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
  std::string const contourPhases = "time for make\\(\\)/parallel_make\\(\\):\n" + report +
                                    "time for hcube.solve\\(\\):\n" + report +
                                    "time for consolidate_in_domain\\(\\):\n" + report;
  std::regex const expected("SignChangesBasic<2>::make\\(\\):\ntime for fill\\(\\):\n" + report +
                            "time for sign_changes\\(\\):\n" + report + contourPhases);
  EXPECT_TRUE(std::regex_match(err, expected)) << err;

  // The search over the jet's values at the nodes is one pass.
  FunctionJet const jet(circle);
  NullExclusion<2> const none;
  {
    DebugName timer("timer");
    testing::internal::CaptureStderr();
    ContourBasic<2> const c(jet, grid, none, 0, 0);
    err = testing::internal::GetCapturedStderr();
  }
  std::regex const onePass("SignChangesMapping<2>::make\\(\\):\ntime for fill\\(\\) and sign_changes\\(\\):\n" +
                           report + contourPhases);
  EXPECT_TRUE(std::regex_match(err, onePass)) << err;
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
  for (Layer const& layer :
       {Layer{circle, Color::SALMON}, Layer{ellipse, Color::CYAN}, Layer{line, Color::MAGENTA}}) {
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
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1))
    ++polylines;
  EXPECT_EQ(polylines, count);
  EXPECT_NE(svg.find("stroke=\"#fa8072\""), std::string::npos);
}
