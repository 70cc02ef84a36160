// HyperCube<2, 1>: the cell tables against the geometry of the unit square
// and its Freudenthal triangles, the edge-zero rule, the bisection
// refinement, and the two cells worked by hand:
//   (-1, 1, 1, 1): zeros at the middle of edges 0, 1, 3, segments (0, 1)
//                  and (2, 1);
//   (0, 0, 1, 1):  zeros at vertices 0, 1, 0 on edges 1, 2, 3, segments
//                  (0, 1) and (2, 0).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "contour/HyperCube.h"

namespace {

using Cube = HyperCube<2, 1>;

// f at the unit vertices given by vertex number (bit 1 = coordinate 0).
class VertexValues : public Mapping<2, 1> {
 public:
  explicit VertexValues(std::array<double, 4> v) : v_(v) {}
  void evaluate(VecMat::DVec<1>& out, VecMat::DVec<2> const& x) const override {
    int const k = 2 * static_cast<int>(x.data_[0]) + static_cast<int>(x.data_[1]);
    out.data_[0] = v_[static_cast<std::size_t>(k)];
  }

 private:
  std::array<double, 4> v_;
};

template <class F>
class Function : public Mapping<2, 1> {
 public:
  explicit Function(F f) : f_(f) {}
  void evaluate(VecMat::DVec<1>& out, VecMat::DVec<2> const& x) const override {
    out.data_[0] = f_(x.data_[0], x.data_[1]);
  }

 private:
  F f_;
};

std::array<int, 2> unitVertex(int v) { return {(v >> 1) & 1, v & 1}; }

}  // namespace

TEST(HyperCubeTables, VerticesEdgesAndTrianglesOfTheUnitSquare) {
  Cube const cube(0);
  // Vertex table: the unit coordinates in the documented numbering.
  int const expectedCoords[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
  for (unsigned v = 0; v < 4; ++v)
    for (unsigned c = 0; c < 2; ++c) EXPECT_EQ(cube.vertices()(c, v), expectedCoords[v][c]) << v << c;

  int const expectedEdges[5][2] = {{0, 1}, {0, 3}, {1, 3}, {0, 2}, {2, 3}};
  for (unsigned e = 0; e < 5; ++e) {
    EXPECT_EQ(cube.edges()(0, e), expectedEdges[e][0]) << e;
    EXPECT_EQ(cube.edges()(1, e), expectedEdges[e][1]) << e;
  }
  // Standard simplex (0,0), (0,1), (1,1) and the permutations (0,1), (1,0).
  EXPECT_EQ(cube.standardSimplex(), (Cube::IMat<2, 3>{0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(cube.permutations(), (Cube::IMat<2, 2>{0, 1, 1, 0}));
  EXPECT_EQ(cube.localEdges(), (Cube::IMat<2, 3>{0, 0, 1, 1, 2, 2}));

  // Simplex 0 = {0, 1, 3} has cell edges (0, 1, 2), simplex 1 = {0, 2, 3}
  // has (3, 1, 4); each simplex edge joins two vertices of the simplex.
  int const expectedSimplexEdges[2][3] = {{0, 1, 2}, {3, 1, 4}};
  std::set<int> const simplexVertices[2] = {{0, 1, 3}, {0, 2, 3}};
  for (unsigned s = 0; s < 2; ++s)
    for (unsigned k = 0; k < 3; ++k) {
      int const e = cube.simplexEdges()(k, s);
      EXPECT_EQ(e, expectedSimplexEdges[s][k]) << s << k;
      EXPECT_TRUE(simplexVertices[s].count(cube.edges()(0, static_cast<unsigned>(e))));
      EXPECT_TRUE(simplexVertices[s].count(cube.edges()(1, static_cast<unsigned>(e))));
    }
  // Any two distinct edges of a triangle share exactly one vertex.
  for (unsigned j = 0; j < 3; ++j)
    for (unsigned k = 0; k < 3; ++k) EXPECT_EQ(cube.edgeAdjacency()(j, k), j == k ? 0 : 1);
}

TEST(HyperCubeTables, IncidencesAndFacesMatchTheGeometry) {
  Cube const cube(0);
  EXPECT_EQ(cube.nIncidences(), 6u);
  EXPECT_EQ(cube.nFaces(), 4u);
  // (local edge, simplex) pairs per cell edge.
  std::vector<std::vector<std::array<int, 2>>> const incidences = {
      {{0, 0}}, {{1, 0}, {1, 1}}, {{2, 0}}, {{0, 1}}, {{2, 1}}};
  for (unsigned e = 0; e < 5; ++e) {
    int const first = cube.edgeIncidenceIndex()(0, e), count = cube.edgeIncidenceIndex()(1, e);
    ASSERT_EQ(count, static_cast<int>(incidences[e].size())) << e;
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(cube.edgeIncidences()(0, static_cast<unsigned>(first + k)), incidences[e][k][0]);
      EXPECT_EQ(cube.edgeIncidences()(1, static_cast<unsigned>(first + k)), incidences[e][k][1]);
    }
  }
  int const faceCode[5] = {-1, 0, +2, -2, +1};
  int const neighbour[5] = {4, -1, 3, 2, 0};
  for (unsigned e = 0; e < 5; ++e) {
    EXPECT_EQ(cube.faceCode(e), faceCode[e]) << e;
    int const count = cube.edgeFaceIndex()(1, e);
    ASSERT_EQ(count, e == 1 ? 0 : 1) << e;
    if (count == 0) continue;
    unsigned const k = static_cast<unsigned>(cube.edgeFaceIndex()(0, e));
    EXPECT_EQ(cube.edgeFaces()(0, k), faceCode[e]);
    int const n = cube.edgeFaces()(1, k);
    EXPECT_EQ(n, neighbour[e]) << e;
    // Geometry: the edge lies on the face x_c = 0 or 1 named by its code,
    // and the neighbour edge shifted by -+e_c is the same segment.
    int const c = std::abs(faceCode[e]) - 1;
    int const side = faceCode[e] > 0 ? 1 : 0;
    for (int end = 0; end < 2; ++end) {
      auto const p = unitVertex(cube.edges()(static_cast<unsigned>(end), e));
      auto q = unitVertex(cube.edges()(static_cast<unsigned>(end), static_cast<unsigned>(n)));
      EXPECT_EQ(p[static_cast<std::size_t>(c)], side);
      q[static_cast<std::size_t>(c)] += side ? 1 : -1;  // into this cell's frame
      EXPECT_EQ(p, q) << e;
    }
  }
}

TEST(HyperCubeSolve, CellWithOneNegativeCorner) {
  Cube cube(0);
  cube.solve(VertexValues({-1, 1, 1, 1}));
  ASSERT_EQ(cube.nSolutions(), 3u);
  EXPECT_EQ(cube.edgeSolution(), (VecMat::FixedVector<int, 5>{0, 1, -1, 2, -1}));
  double const expected[3][2] = {{0, 0.5}, {0.5, 0.5}, {0.5, 0}};
  int const edgeOf[3] = {0, 1, 3};
  for (unsigned n = 0; n < 3; ++n) {
    EXPECT_EQ(cube.solution(n), (VecMat::DVec<2>{expected[n][0], expected[n][1]})) << n;
    EXPECT_EQ(cube.solutionEdge().data_[n], edgeOf[n]);
  }
  ASSERT_EQ(cube.nSegments(), 2u);
  EXPECT_EQ(cube.segments()(0, 0), 0);
  EXPECT_EQ(cube.segments()(1, 0), 1);
  EXPECT_EQ(cube.segments()(0, 1), 2);
  EXPECT_EQ(cube.segments()(1, 1), 1);
  EXPECT_EQ(cube.simplexSegments(), (Cube::IMat<2, 2>{0, 1, 0, 1}));
  EXPECT_EQ(cube.vertexValues(), (Cube::DMat<1, 4>{-1.0, 1.0, 1.0, 1.0}));
}

TEST(HyperCubeSolve, ZerosAtVerticesGiveThreeZerosAndTwoSegments) {
  Cube cube(0);
  cube.solve(VertexValues({0, 0, 1, 1}));
  ASSERT_EQ(cube.nSolutions(), 3u);
  EXPECT_EQ(cube.edgeSolution(), (VecMat::FixedVector<int, 5>{-1, 0, 1, 2, -1}));
  EXPECT_EQ(cube.solution(0), (VecMat::DVec<2>{0.0, 0.0}));
  EXPECT_EQ(cube.solution(1), (VecMat::DVec<2>{0.0, 1.0}));
  EXPECT_EQ(cube.solution(2), (VecMat::DVec<2>{0.0, 0.0}));
  ASSERT_EQ(cube.nSegments(), 2u);
  EXPECT_EQ(cube.segments()(0, 0), 0);
  EXPECT_EQ(cube.segments()(1, 0), 1);
  EXPECT_EQ(cube.segments()(0, 1), 2);
  EXPECT_EQ(cube.segments()(1, 1), 0);
}

TEST(HyperCubeSolve, ZeroAtAVertexCutsAllThreeEdgesOfATriangle) {
  // f = 0 at vertex 1, negative at 0, positive at 3: in simplex 0 = {0,1,3}
  // edges 0 and 2 end in the zero at vertex 1 and the diagonal is cut too.
  Cube cube(0);
  cube.solve(VertexValues({-1, 0, -1, 1}));
  EXPECT_GE(cube.edgeSolution().data_[0], 0);
  EXPECT_GE(cube.edgeSolution().data_[1], 0);
  EXPECT_GE(cube.edgeSolution().data_[2], 0);
  EXPECT_EQ(cube.simplexSegments()(0, 0), 0);
  EXPECT_EQ(cube.simplexSegments()(1, 0), 2);  // three segments in simplex 0
}

TEST(HyperCubeSolve, EdgeZeroRule) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double f0, f1;
    bool zero;
    double t;
  };
  Case const cases[] = {
      {-1, 1, true, 0.5},
      {1, -3, true, 0.25},
      {0, 1, true, 0.0},
      {1, 0, true, 1.0},
      {0, 0, false, 0},
      {1, 1, false, 0},
      {1, 1 + 1e-6, false, 0},
      {1, 2, false, 0},
      {1e-9, 1, false, 0},
      {1, 1e-9, false, 0},
      {-1e-9, 1, true, 1e-9 / (1 + 1e-9)},
      {nan, 1, false, 0},
      {1, nan, false, 0},
      {nan, nan, false, 0},
  };
  for (Case const& k : cases) {
    Cube cube(0);
    // Edge 0 runs from vertex 0 (0,0) to vertex 1 (0,1).
    cube.solve(VertexValues({k.f0, k.f1, 5, 5}));
    if (!k.zero) {
      EXPECT_EQ(cube.edgeSolution().data_[0], -1) << k.f0 << " " << k.f1;
      continue;
    }
    ASSERT_EQ(cube.edgeSolution().data_[0], 0) << k.f0 << " " << k.f1;
    EXPECT_EQ(cube.solution(0).data_[0], 0.0);
    EXPECT_NEAR(cube.solution(0).data_[1], k.t, 1e-15) << k.f0 << " " << k.f1;
  }
}

TEST(HyperCubeSolve, SkippedEdgesAreNotSolved) {
  Cube cube(0);
  cube.edgeSkip().data_[0] = true;
  cube.solve(VertexValues({-1, 1, 1, 1}));
  EXPECT_EQ(cube.edgeSolution(), (VecMat::FixedVector<int, 5>{-1, 0, -1, 1, -1}));
  ASSERT_EQ(cube.nSegments(), 1u);  // only simplex 1 keeps two cut edges
  EXPECT_EQ(cube.segments()(0, 0), 1);
  EXPECT_EQ(cube.segments()(1, 0), 0);
}

TEST(HyperCubeRefine, BisectionBracketsTheEdgeZero) {
  // Along edge 0 (u = 0, v from 0 to 1) f = e^v - 1.5, zero at v* = ln 1.5.
  auto const f = [](double u, double v) { return std::exp(v) - 1.5 + u; };
  double const vStar = std::log(1.5);
  Cube off(0), on(1);
  off.solve(Function(f));
  on.solve(Function(f));
  ASSERT_EQ(on.edgeSolution().data_[0], 0);
  double const interpolated = off.solution(0).data_[1];
  EXPECT_DOUBLE_EQ(interpolated, 0.5 / (std::exp(1.0) - 1.0));
  double const refined = on.solution(0).data_[1];
  EXPECT_EQ(on.solution(0).data_[0], 0.0);
  // Six halvings leave the zero within a 64th of the edge of the midpoint.
  EXPECT_LE(std::fabs(refined - vStar), 1.0 / 64);
  EXPECT_NE(refined, interpolated);

  // Independent six-step bisection from the interpolated point.
  double lo = 0, hi = 1, p = interpolated;
  double flo = f(0, lo), fhi = f(0, hi);
  for (int k = 0; k < 6; ++k) {
    double const fp = f(0, p);
    if (fp * flo < 0) {
      hi = p;
      fhi = fp;
    } else if (fp * fhi < 0) {
      lo = p;
      flo = fp;
    } else {
      break;
    }
    p = (lo + hi) / 2;
  }
  EXPECT_EQ(refined, p);
}

TEST(HyperCubeRefine, AnExactInterpolatedZeroIsKept) {
  // f = v - 1/2 is linear: the interpolated point is the zero exactly and
  // the refinement stops at once.
  Cube on(1);
  on.solve(Function([](double u, double v) { return v - 0.5 + 0 * u; }));
  ASSERT_EQ(on.edgeSolution().data_[0], 0);
  EXPECT_EQ(on.solution(0), (VecMat::DVec<2>{0.0, 0.5}));
}
