// Fixed-size vectors and matrices, the run-time sized matrix and the 2 x 2
// linear solve: algebra against hand-computed values, the solve against
// Cramer's rule in extended precision, exact text and JSON forms, and the
// always-on bounds checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"
#include "numerics/vecmat/LinearSolve.h"
#include "numerics/vecmat/Matrix.h"

namespace {

using VecMat::DVec;
using VecMat::FixedMatrix;
using VecMat::FixedVector;
using VecMat::UVec;
using Mat2 = FixedMatrix<double, 2, 2>;

// The layout other code relies on: plain contiguous values, nothing else.
static_assert(sizeof(DVec<3>) == 3 * sizeof(double));
// Each vector is exactly its N elements with no padding or extra member, so arrays of vectors can
// be handed on as flat double buffers.
static_assert(sizeof(DVec<16>) == 16 * sizeof(double));
static_assert(sizeof(UVec<2>) == 2 * sizeof(std::uint64_t));
// A vector of two 2 x 2 matrices holds its matrices inline: 2 elements of 4 doubles each, 8
// doubles in all.
static_assert(sizeof(FixedVector<Mat2, 2>) == 8 * sizeof(double));
// Copying, assignment and equality are all defaulted, so copies of vectors and matrices, nested
// ones included, are plain byte copies.
static_assert(std::is_trivially_copyable_v<DVec<4>>);
static_assert(std::is_trivially_copyable_v<FixedMatrix<double, 3, 3>>);
static_assert(std::is_trivially_copyable_v<FixedVector<Mat2, 2>>);
static_assert(std::is_standard_layout_v<DVec<2>>);
// Unlike Matrix<T>, whose accessors are virtual, FixedVector has no vtable pointer.
static_assert(!std::is_polymorphic_v<DVec<2>>);
// GPoint is an alias, not a distinct type, so every UVec overload applies to grid nodes.
static_assert(std::is_same_v<VecMat::GPoint<2>, UVec<2>>);

// Writes with a fresh stream's default formatting (six significant digits, general notation),
// which every expected string below assumes.
template <class V>
std::string text(V const& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

// ---------------------------------------------------------------------------
// Construction and layout

TEST(FixedVectorTest, DefaultIsZeroAndFillSetsEveryElement) {
  // A braced list with N entries picks the variadic constructor; the extra parentheses keep its
  // commas out of the macro's argument list.
  EXPECT_EQ(DVec<3>(), (DVec<3>{0.0, 0.0, 0.0}));
  EXPECT_EQ(UVec<2>(), (UVec<2>{0ul, 0ul}));
  EXPECT_EQ(Mat2(), (Mat2{0.0, 0.0, 0.0, 0.0}));
  // A const object with no initializer is allowed because data_ has a default member initializer;
  // each Mat2 element is value-initialised to zeros.
  FixedVector<Mat2, 2> const hessian;
  EXPECT_EQ(hessian[0], Mat2());
  EXPECT_EQ(hessian[1], Mat2());

  EXPECT_EQ(DVec<2>(-2.5), (DVec<2>{-2.5, -2.5}));
  EXPECT_EQ(DVec<3>(7.0), (DVec<3>{7.0, 7.0, 7.0}));
  // One argument cannot match the variadic constructor, which needs N >= 2 arguments, so this is
  // the fill constructor.
  EXPECT_EQ(UVec<2>(9ul), (UVec<2>{9ul, 9ul}));
  EXPECT_EQ(Mat2(4.0), (Mat2{4.0, 4.0, 4.0, 4.0}));
  Mat2 const m{1.0, 2.0, 3.0, 4.0};
  FixedVector<Mat2, 2> const filled(m);
  EXPECT_EQ(filled[0], m);
  EXPECT_EQ(filled[1], m);
}

// Only the first N span entries are copied: the trailing 99.0 is ignored, and a span of exactly N
// entries is also accepted.
TEST(FixedVectorTest, SpanConstructionCopiesTheFirstThreeEntries) {
  std::vector<double> const values{1.5, -2.0, 3.25, 99.0};
  EXPECT_EQ(DVec<3>(std::span<double const>(values)), (DVec<3>{1.5, -2.0, 3.25}));
  double const exact[3] = {4.0, 5.0, 6.0};
  EXPECT_EQ(DVec<3>(std::span<double const>(exact)), (DVec<3>{4.0, 5.0, 6.0}));
}

TEST(FixedMatrixTest, EntriesAreRowMajor) {
  // Entry (i, j) holds i*3 + j + 1; for example (1, 2) is 6, stored at data_[5].
  FixedMatrix<double, 2, 3> const a{1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
  for (std::size_t i = 0; i < 2; ++i)
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_EQ(a(i, j), static_cast<double>(i * 3 + j + 1));
      // The accessor returns a reference into data_ itself, not a copy.
      EXPECT_EQ(&a(i, j), &a.data_[i * 3 + j]);
    }
}

// ---------------------------------------------------------------------------
// Arithmetic

TEST(FixedVectorTest, ComponentWiseArithmetic) {
  DVec<2> const a{1.5, -2.0};
  DVec<2> const b{0.25, 4.0};
  EXPECT_EQ(a + b, (DVec<2>{1.75, 2.0}));
  EXPECT_EQ(a - b, (DVec<2>{1.25, -6.0}));
  EXPECT_EQ(2.0 * a, (DVec<2>{3.0, -4.0}));
  // An int scalar is accepted too; each double element is multiplied by -1.
  EXPECT_EQ(-1 * a, (DVec<2>{-1.5, 2.0}));

  DVec<3> const c{1.0, 2.0, 3.0};
  DVec<3> const e{-4.0, 0.5, 8.0};
  EXPECT_EQ(c + e, (DVec<3>{-3.0, 2.5, 11.0}));
  EXPECT_EQ(c - e, (DVec<3>{5.0, 1.5, -5.0}));

  DVec<4> const f{1.0, -1.0, 2.0, -2.0};
  DVec<4> const g{0.5, 0.5, 0.5, 0.5};
  EXPECT_EQ(f + g, (DVec<4>{1.5, -0.5, 2.5, -1.5}));
  EXPECT_EQ(f - g, (DVec<4>{0.5, -1.5, 1.5, -2.5}));
  EXPECT_EQ(0.5 * f, (DVec<4>{0.5, -0.5, 1.0, -1.0}));

  DVec<2> x = a;
  x += b;
  EXPECT_EQ(x, (DVec<2>{1.75, 2.0}));
  x -= b;
  EXPECT_EQ(x, a);
  x *= -4.0;
  EXPECT_EQ(x, (DVec<2>{-6.0, 8.0}));
  x /= 8.0;
  EXPECT_EQ(x, (DVec<2>{-0.75, 1.0}));
  // Division, not multiplication by a rounded reciprocal: 1/3 is exact
  // only as a quotient.
  DVec<2> y{1.0, 2.0};
  // operator/= divides every element by 3.0, so each quotient matches the directly computed
  // 1.0/3.0 and 2.0/3.0.
  y /= 3.0;
  EXPECT_EQ(y[0], 1.0 / 3.0);
  EXPECT_EQ(y[1], 2.0 / 3.0);
}

TEST(FixedVectorTest, DotAndNorm) {
  DVec<2> const a{3.0, -4.0};
  DVec<2> const b{2.0, 0.5};
  // 3*2 + (-4)*0.5 = 6 - 2 = 4; the next line gives 3*4 + (-4)*3 = 0 for a perpendicular pair.
  EXPECT_EQ(VecMat::dot(a, b), 4.0);
  EXPECT_EQ(VecMat::dot(a, DVec<2>{4.0, 3.0}), 0.0);
  EXPECT_EQ(VecMat::squaredNorm(a), 25.0);
  // squaredNorm is 9 + 16 = 25, and sqrt(25) is exactly 5; the zero vector's norm is 0.
  EXPECT_EQ(VecMat::norm(a), 5.0);
  EXPECT_EQ(VecMat::norm(DVec<2>()), 0.0);
}

TEST(FixedMatrixTest, EntryWiseArithmeticOnMatricesAndMatrixVectors) {
  // Adding {0.5, 0.5, -1, -1} gives {1.5, 2.5, 2, 3}, and doubling it gives {3, 5, 4, 6}.
  Mat2 m{1.0, 2.0, 3.0, 4.0};
  m += Mat2{0.5, 0.5, -1.0, -1.0};
  EXPECT_EQ(m, (Mat2{1.5, 2.5, 2.0, 3.0}));
  m *= 2.0;
  EXPECT_EQ(m, (Mat2{3.0, 5.0, 4.0, 6.0}));

  // A vector of matrices (second derivatives) scales matrix by matrix.
  FixedVector<Mat2, 2> h(Mat2{1.0, 2.0, 3.0, 4.0});
  // h[1] becomes {1,2,3,4} plus all-ones, {2,3,4,5}; scaling the vector then scales each matrix,
  // giving {6,9,12,15}.
  h[1] += Mat2(1.0);
  h *= 3.0;
  EXPECT_EQ(h[0], (Mat2{3.0, 6.0, 9.0, 12.0}));
  EXPECT_EQ(h[1], (Mat2{6.0, 9.0, 12.0, 15.0}));
  // 0.5 * h scales each matrix, and the sum is 1.5 times h: 1.5 * {3,6,9,12} = {4.5,9,13.5,18}.
  FixedVector<Mat2, 2> const sum = h + 0.5 * h;
  EXPECT_EQ(sum[0], (Mat2{4.5, 9.0, 13.5, 18.0}));
}

TEST(FixedMatrixTest, MatrixTimesVector) {
  // Row 0: 1*5 + 2*(-1) = 3; row 1: 3*5 + 4*(-1) = 11.
  EXPECT_EQ((Mat2{1.0, 2.0, 3.0, 4.0} * DVec<2>{5.0, -1.0}), (DVec<2>{3.0, 11.0}));
  FixedMatrix<double, 3, 3> const r{0.0, -1.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 2.0};
  // The rows (0,-1,0), (1,0,0) and (0,0,2) against (1,2,3) give -2, 1 and 6.
  EXPECT_EQ((r * DVec<3>{1.0, 2.0, 3.0}), (DVec<3>{-2.0, 1.0, 6.0}));
  FixedMatrix<double, 2, 1> const column{2.0, -3.0};
  // DVec<1>(0.5) uses the fill constructor; a 2 x 1 column times a 1-vector scales the column:
  // {2*0.5, -3*0.5}.
  EXPECT_EQ(column * DVec<1>(0.5), (DVec<2>{1.0, -1.5}));
  FixedMatrix<double, 1, 2> const gradient{2.0, 3.0};
  // A 1 x 2 gradient times (1, 1) sums its entries: 2 + 3 = 5.
  EXPECT_EQ((gradient * DVec<2>{1.0, 1.0}), DVec<1>(5.0));
  // y starts at +0: an all-negative-zero product sum stays +0.
  DVec<2> const y = Mat2{-0.0, -0.0, -0.0, -0.0} * DVec<2>{1.0, 1.0};
  // Under round-to-nearest, +0 + (-0) is +0, so the accumulated y[0] keeps a clear sign bit.
  EXPECT_FALSE(std::signbit(y[0]));
}

// ---------------------------------------------------------------------------
// solve(A, b, x)

struct CapturedSolve {
  // The result of solve, together with whatever it wrote to the standard error stream.
  bool solved;
  std::string warning;
};

// Captures stderr only around the solve call, so the exact warning text can be compared; the
// capture is empty when the system is solved.
CapturedSolve solveCapturing(Mat2 const& A, DVec<2> const& b, DVec<2>& x) {
  testing::internal::CaptureStderr();
  bool const solved = VecMat::solve(A, b, x);
  return {solved, testing::internal::GetCapturedStderr()};
}

TEST(SolveTest, IdentityReturnsTheRightHandSide) {
  DVec<2> x{7.0, 7.0};
  // The determinant is 1, so x is overwritten from (7, 7) with b exactly.
  CapturedSolve const r = solveCapturing(Mat2{1.0, 0.0, 0.0, 1.0}, DVec<2>{0.3, -12.5}, x);
  EXPECT_TRUE(r.solved);
  EXPECT_EQ(r.warning, "");
  EXPECT_EQ(x, (DVec<2>{0.3, -12.5}));
}

TEST(SolveTest, SingularThresholdIsStrictAndAbsolute) {
  struct Case {
    Mat2 A;
    bool solves;
    std::string warning;
  };
  // The determinant is A(1,1)A(0,0) - A(0,1)A(1,0): 1e-15 meets the threshold and solves, 9.9e-16
  // does not; {1,2,2,4} gives 4 - 4 = 0; 1e-8 on the diagonal gives 1e-16; {inf,1,1,0} gives 0*inf
  // - 1 = NaN; 1e200 * -1e200 overflows to -inf; 1e150 squared is 1e300, still finite. Each
  // expected warning is the matrix's text form with its row newline, then the newline that solve
  // appends.
  std::vector<Case> const cases{
      {{1e-15, 0.0, 0.0, 1.0}, true, ""},
      {{-1e-15, 0.0, 0.0, 1.0}, true, ""},
      {{9.9e-16, 0.0, 0.0, 1.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = 9.9e-16 0\n0 1\n"},
      {{1.0, 0.0, 0.0, -9.9e-16}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = 1 0\n0 -9.9e-16\n"},
      {{1.0, 2.0, 2.0, 4.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = 1 2\n2 4\n"},
      {{0.0, 0.0, 0.0, 0.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = 0 0\n0 0\n"},
      // Well conditioned but small: the threshold does not scale.
      {{1e-8, 0.0, 0.0, 1e-8}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = 1e-08 0\n0 1e-08\n"},
      // No determinant at all: NaN entries, or inf * 0 - 1 * 1.
      {{std::nan(""), 0.0, 0.0, 1.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = nan 0\n0 1\n"},
      {{1.0, 2.0, 3.0, -std::nan("")},
       false,
       "WARNING: solve(A, b, x): matrix is singular; matrix A = 1 2\n3 -nan\n"},
      {{HUGE_VAL, 1.0, 1.0, 0.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = inf 1\n1 0\n"},
      // An infinite determinant: an infinite entry, or finite entries whose
      // products overflow (1/det = 0 would give 0 * inf = NaN in x).
      {{HUGE_VAL, 0.0, 0.0, 1.0}, false, "WARNING: solve(A, b, x): matrix is singular; matrix A = inf 0\n0 1\n"},
      {{1e200, 0.0, 0.0, -1e200},
       false,
       "WARNING: solve(A, b, x): matrix is singular; matrix A = 1e+200 0\n0 -1e+200\n"},
      // Large but finite: solved, the residual checked below.
      {{1e150, 0.0, 0.0, 1e150}, true, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(text(c.A));
    // A sentinel that no case can produce shows that a failed solve leaves x untouched.
    DVec<2> const sentinel{-123.0, 456.0};
    DVec<2> x = sentinel;
    DVec<2> const b{1.0, 2.0};
    CapturedSolve const r = solveCapturing(c.A, b, x);
    EXPECT_EQ(r.solved, c.solves);
    EXPECT_EQ(r.warning, c.warning);
    if (c.solves) {
      // For 1e-15 the solution is (1e15, 2), and 1e-15 * 1e15 gives 1 back; for 1e150 it is
      // (1e-150, 2e-150).
      EXPECT_NEAR(c.A(0, 0) * x[0] + c.A(0, 1) * x[1], b[0], 1e-15);
      EXPECT_NEAR(c.A(1, 0) * x[0] + c.A(1, 1) * x[1], b[1], 1e-15);
    } else {
      EXPECT_EQ(x, sentinel);
    }
  }
}

TEST(SolveTest, RandomSystemsMatchCramersRuleAndHaveSmallResiduals) {
  // A fixed seed makes every run draw the same 2000 systems.
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> entry(-10.0, 10.0);
  int solvedCount = 0;
  for (int n = 0; n < 2000; ++n) {
    Mat2 const A{entry(rng), entry(rng), entry(rng), entry(rng)};
    DVec<2> const b{entry(rng), entry(rng)};
    // The reference determinant and solution are computed in long double, independently of the
    // double arithmetic inside solve.
    long double const det = static_cast<long double>(A(0, 0)) * A(1, 1) - static_cast<long double>(A(0, 1)) * A(1, 0);
    // The sum of absolute entries, used as the matrix norm for the conditioning filter and for the
    // residual bound.
    long double const normA = std::fabs(A(0, 0)) + std::fabs(A(0, 1)) + std::fabs(A(1, 0)) + std::fabs(A(1, 1));
    // Condition number of a 2x2 matrix in the entry-sum norm is about
    // normA^2 / |det|; keep to well-conditioned systems.
    if (normA * normA / std::fabs(det) > 1e3) continue;
    // Only systems that pass the conditioning filter are counted and checked.
    ++solvedCount;
    long double const x0 =
        (b[0] * static_cast<long double>(A(1, 1)) - static_cast<long double>(A(0, 1)) * b[1]) / det;
    long double const x1 =
        (static_cast<long double>(A(0, 0)) * b[1] - static_cast<long double>(A(1, 0)) * b[0]) / det;
    DVec<2> x;
    ASSERT_TRUE(VecMat::solve(A, b, x));
    // The tolerance is absolute for solutions up to 1 and relative to the larger component above
    // that.
    double const scale = std::max({std::fabs(static_cast<double>(x0)), std::fabs(static_cast<double>(x1)), 1.0});
    EXPECT_NEAR(x[0], static_cast<double>(x0), 1e-12 * scale);
    EXPECT_NEAR(x[1], static_cast<double>(x1), 1e-12 * scale);
    double const xNorm = std::fabs(x[0]) + std::fabs(x[1]);
    // The residual may grow with |A| times |x|; the 1e-14 term covers solutions near zero.
    EXPECT_LE(std::fabs(A(0, 0) * x[0] + A(0, 1) * x[1] - b[0]), 1e-13 * static_cast<double>(normA) * xNorm + 1e-14);
    EXPECT_LE(std::fabs(A(1, 0) * x[0] + A(1, 1) * x[1] - b[1]), 1e-13 * static_cast<double>(normA) * xNorm + 1e-14);
  }
  // Requires more than half of the draws to pass the filter, so the loop cannot pass by skipping
  // nearly everything.
  EXPECT_GT(solvedCount, 1000);
}

TEST(SolveTest, RightHandSideMayBeTheSolution) {
  DVec<2> x{5.0, 6.0};
  // b and x are the same object; solve computes x0 and x1 before writing either. det = 3*2 - 1*1 =
  // 5, x0 = (15 - 6)/5 = 1.8, x1 = (-5 + 12)/5 = 1.4.
  ASSERT_TRUE(VecMat::solve(Mat2{2.0, 1.0, 1.0, 3.0}, x, x));
  EXPECT_NEAR(x[0], 1.8, 1e-15);
  EXPECT_NEAR(x[1], 1.4, 1e-15);
}

// ---------------------------------------------------------------------------
// Text forms

TEST(TextFormTest, ExactWrittenForms) {
  // At six significant digits -2.0 prints as "-2" and 123456789 as "1.23457e+08".
  EXPECT_EQ(text(DVec<2>{1.5, -2.0}), "1.5 -2");
  EXPECT_EQ(text(DVec<3>{0.0, 1e-20, 123456789.0}), "0 1e-20 1.23457e+08");
  EXPECT_EQ(text(DVec<4>{1.0, 2.0, 3.0, 4.0}), "1 2 3 4");
  // The largest 64-bit unsigned value prints in full.
  EXPECT_EQ(text(UVec<2>{3ul, 18446744073709551615ul}), "3 18446744073709551615");
  // One blank within a row, one newline between rows, none after the last.
  EXPECT_EQ(text(Mat2{1.0, 2.0, 3.0, 4.0}), "1 2\n3 4");
  EXPECT_EQ(text(FixedMatrix<double, 3, 3>{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0}), "1 2 3\n4 5 6\n7 8 9");
}

TEST(TextFormTest, CallersFormattingIsUsedAndKept) {
  std::ostringstream os;
  // Fixed notation with precision 3 applies to each element; the next checks show that writing
  // leaves the flags and precision unchanged.
  os << std::setprecision(3) << std::fixed;
  auto const flags = os.flags();
  os << DVec<2>{3.14159, -0.5} << '|' << Mat2{1.0, 2.0, 3.0, 4.0};
  EXPECT_EQ(os.str(), "3.142 -0.500|1.000 2.000\n3.000 4.000");
  EXPECT_EQ(os.flags(), flags);
  EXPECT_EQ(os.precision(), 3);
}

TEST(TextFormTest, WrittenFormsReadBack) {
  // These strings have at most six significant digits, so the default-precision text reproduces
  // them exactly.
  for (std::string const s : {"1 2 3", "-0.5 1e-07 250", "1.5 -2 3.25"}) {
    std::istringstream in(s);
    DVec<3> v;
    ASSERT_TRUE(in >> v) << s;
    EXPECT_EQ(text(v), s);
  }
  std::ostringstream os;
  // 17 significant digits are enough for every double to read back to the same value.
  os << std::setprecision(17);
  DVec<4> const original{0.1, -1.0 / 3.0, 2.0e300, -2.5e-300};
  os << original;
  DVec<4> back;
  std::istringstream in(os.str());
  ASSERT_TRUE(in >> back);
  EXPECT_EQ(back, original);

  DVec<2> two;
  // Whitespace of any kind is skipped before each element, and reading stops after N values,
  // leaving "rest" in the stream.
  std::istringstream in2("  4.5\n\t-6 rest");
  ASSERT_TRUE(in2 >> two);
  EXPECT_EQ(two, (DVec<2>{4.5, -6.0}));
  std::string rest;
  in2 >> rest;
  EXPECT_EQ(rest, "rest");

  UVec<2> cell;
  // A leading '+' is accepted for unsigned elements; only '-' is rejected.
  std::istringstream in3("12 +7");
  ASSERT_TRUE(in3 >> cell);
  EXPECT_EQ(cell, (UVec<2>{12ul, 7ul}));
}

TEST(TextFormTest, NonFiniteValuesReadAsWritten) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  DVec<4> const original{nan, -nan, inf, -inf};
  EXPECT_EQ(text(original), "nan -nan inf -inf");
  std::ostringstream upper;
  upper << std::uppercase << std::showpos << original;
  // Under showpos the NaN without a sign bit gets a '+', and uppercase gives NAN and INF.
  EXPECT_EQ(upper.str(), "+NAN -NAN +INF -INF");

  struct Case {
    std::string input;
    double value;  // its sign bit tells nan from -nan
  };
  std::vector<Case> const cases{
      {"nan", nan},   {"-nan", -nan}, {"+nan", nan},       {"NaN", nan},        {"-NAN", -nan}, {"inf", inf},
      {"-inf", -inf}, {"+INF", inf},  {" \n\t-Inf", -inf}, {"-2.5e3", -2500.0}, {"+7", 7.0},    {"-.5", -0.5},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    // The trailing " 4" shows that reading continues after the word and fills the second element.
    std::istringstream in(c.input + " 4");
    DVec<2> v{9.0, 9.0};
    ASSERT_TRUE(in >> v);
    // NaN never compares equal, so NaN results are checked by isnan and signbit instead of ==.
    EXPECT_EQ(std::isnan(v[0]), std::isnan(c.value));
    EXPECT_EQ(std::signbit(v[0]), std::signbit(c.value));
    if (!std::isnan(c.value)) {
      EXPECT_EQ(v[0], c.value);
    }
    EXPECT_EQ(v[1], 4.0);
  }

  // Written and read back, at the end of the input as well.
  std::istringstream in(text(original));
  DVec<4> back;
  ASSERT_TRUE(in >> back);
  // The final word ends the input: readReal's last peek sets eof, but not the fail state.
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(text(back), "nan -nan inf -inf");
  std::istringstream inUpper(upper.str());
  ASSERT_TRUE(inUpper >> back);
  EXPECT_EQ(text(back), "nan -nan inf -inf");
}

TEST(TextFormTest, FailedReadsStopAtTheFirstBadValue) {
  // The failing element gets what the stream's extraction stores (0 for a
  // malformed number, nothing at the end of input); later ones are kept.
  struct Case {
    std::string input;
    DVec<3> expected;
  };
  // Traces: in "1 x 3" and "1,2,3" the second extraction fails and stores 0, and the third stays
  // 9. In "1 2" the third read meets end of input and stores nothing. "na" ends before the second
  // 'n'; "int" has 't' where 'f' is expected. In "- 2", "2 -" and "+-inf" the sign is not followed
  // by n or i, so it is put back and the standard extraction fails with 0.
  std::vector<Case> const cases{
      {"1 x 3", {1.0, 0.0, 9.0}},
      {"1 2", {1.0, 2.0, 9.0}},
      {"", {7.0, 8.0, 9.0}},
      {"x", {0.0, 8.0, 9.0}},
      {"1,2,3", {1.0, 0.0, 9.0}},
      // Words that start as nan or inf and then differ, and bare signs.
      {"1 na", {1.0, 0.0, 9.0}},
      {"1 -in 3", {1.0, 0.0, 9.0}},
      {"1 int 3", {1.0, 0.0, 9.0}},
      {"1 nab 3", {1.0, 0.0, 9.0}},
      {"1 - 2 3", {1.0, 0.0, 9.0}},
      {"1 2 -", {1.0, 2.0, 0.0}},
      {"1 +-inf 3", {1.0, 0.0, 9.0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    DVec<3> v{7.0, 8.0, 9.0};
    in >> v;
    // Every case leaves the fail state set.
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(v, c.expected);
  }
  // On an already failed stream the first extraction does nothing, the loop stops, and all three
  // elements keep their values.
  std::istringstream failed("1 2 3");
  failed.setstate(std::ios_base::failbit);
  DVec<3> untouched{7.0, 8.0, 9.0};
  failed >> untouched;
  EXPECT_EQ(untouched, (DVec<3>{7.0, 8.0, 9.0}));
}

TEST(TextFormTest, UnsignedReadsRejectALeadingMinus) {
  struct Case {
    std::string input;
    bool fails;
    UVec<2> expected;
  };
  // A '-' fails the element it starts and stores 0, even for "-0"; later elements keep their 5 or
  // 6. In "3" the second read finds end of input and keeps 6.
  std::vector<Case> const cases{
      {"-1 2", true, {0ul, 6ul}},   {"3 -4", true, {3ul, 0ul}},
      {"  -0 1", true, {0ul, 6ul}}, {"3\n  -4", true, {3ul, 0ul}},
      {"3 4", false, {3ul, 4ul}},   {"18446744073709551615 0", false, {18446744073709551615ul, 0ul}},
      {"3", true, {3ul, 6ul}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.input);
    std::istringstream in(c.input);
    UVec<2> v{5ul, 6ul};
    in >> v;
    EXPECT_EQ(in.fail(), c.fails);
    EXPECT_EQ(v, c.expected);
  }
  // Nothing after the '-' is consumed.
  std::istringstream in("-7");
  UVec<2> v;
  in >> v;
  in.clear();
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "-7");
}

// ---------------------------------------------------------------------------
// JSON

TEST(JsonFormTest, ObjectWithTheOneKeyData) {
  // The conversion goes through to_json, found by argument-dependent lookup; whole doubles dump
  // with ".0".
  nlohmann::json const j2 = DVec<2>{0.5, -1.0};
  EXPECT_EQ(j2.dump(), R"({"data_":[0.5,-1.0]})");
  EXPECT_EQ(j2.size(), 1u);
  nlohmann::json const j3 = DVec<3>{1.0, 2.5, -3.0};
  EXPECT_EQ(j3.dump(), R"({"data_":[1.0,2.5,-3.0]})");
  nlohmann::json const j4 = DVec<4>{0.0, 0.1, 1e300, -2.0};
  EXPECT_EQ(j4.dump(), R"({"data_":[0.0,0.1,1e+300,-2.0]})");
  // A vector used as the value of another key nests as its own {"data_": [...]} object.
  nlohmann::json const key = {{"actual_solutionPoint_", DVec<3>{1.0, 2.0, 3.0}}};
  EXPECT_EQ(key.dump(), R"({"actual_solutionPoint_":{"data_":[1.0,2.0,3.0]}})");
  // Full precision survives.
  DVec<2> const third{1.0 / 3.0, 0.1};
  // dump and parse keep every bit of each double, so 1/3 and 0.1 read back equal.
  nlohmann::json const back = nlohmann::json::parse(nlohmann::json(third).dump());
  EXPECT_EQ(back["data_"][0].get<double>(), third[0]);
  EXPECT_EQ(back["data_"][1].get<double>(), third[1]);
}

// ---------------------------------------------------------------------------
// Matrix<T>

using GridValues = VecMat::Matrix<DVec<1>>;

TEST(MatrixTest, ConstructionCountsAndZeroDimensions) {
  // A zero count allocates nothing, but rows() and columns() still report the counts given.
  GridValues const none(0, 5);
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none.rows(), 0u);
  EXPECT_EQ(none.columns(), 5u);
  GridValues const noColumns(4, 0);
  EXPECT_EQ(noColumns.size(), 0u);
  EXPECT_EQ(noColumns.rows(), 4u);
  EXPECT_EQ(noColumns.columns(), 0u);

  GridValues const m(3, 4);
  EXPECT_EQ(m.size(), 12u);
  EXPECT_EQ(m.rows(), 3u);
  EXPECT_EQ(m.columns(), 4u);
  // Every element is a value-initialised DVec<1>, that is zero.
  for (std::uint64_t k = 0; k < m.size(); ++k) EXPECT_EQ(m[k], DVec<1>(0.0));
  // data() points at flat element 0.
  EXPECT_EQ(m.data(), &m[0]);

  // 2^33 * 2^31 = 2^64 is one more than the largest 64-bit value; resize throws before allocating
  // anything.
  EXPECT_THROW(GridValues(std::uint64_t{1} << 33, std::uint64_t{1} << 31), std::length_error);
}

TEST(MatrixTest, ElementIJIsFlatIndexIRowsTimesColumnsPlusJ) {
  // (i, j) holds 10i + j; flat index k maps back to i = k/4 and j = k%4, so data()[6] is entry (1,
  // 2), which holds 12.
  GridValues m(3, 4);
  for (std::uint64_t i = 0; i < 3; ++i)
    for (std::uint64_t j = 0; j < 4; ++j) m(i, j) = DVec<1>(10.0 * i + j);
  GridValues const& cm = m;
  for (std::uint64_t k = 0; k < 12; ++k) EXPECT_EQ(cm[k], DVec<1>(10.0 * (k / 4) + k % 4));
  EXPECT_EQ(cm(2, 3), DVec<1>(23.0));
  EXPECT_EQ(cm.data()[6], DVec<1>(12.0));
}

TEST(MatrixTest, ResizeKeepsTheOverlappingBlock) {
  struct Case {
    std::uint64_t rows, columns;
  };
  // The cases grow both counts, shrink both, trade columns for rows and back, and keep the size. A
  // kept entry moves: in 2 x 7, (1, 3) goes from flat index 7 to 10.
  for (Case const c : {Case{5, 6}, Case{2, 2}, Case{4, 2}, Case{2, 7}, Case{3, 4}}) {
    SCOPED_TRACE(testing::Message() << c.rows << "x" << c.columns);
    GridValues m(3, 4);
    for (std::uint64_t i = 0; i < 3; ++i)
      for (std::uint64_t j = 0; j < 4; ++j) m(i, j) = DVec<1>(1.0 + 10.0 * i + j);
    m.resize(c.rows, c.columns);
    EXPECT_EQ(m.rows(), c.rows);
    EXPECT_EQ(m.columns(), c.columns);
    EXPECT_EQ(m.size(), c.rows * c.columns);
    for (std::uint64_t i = 0; i < c.rows; ++i)
      for (std::uint64_t j = 0; j < c.columns; ++j) {
        double const expected = (i < 3 && j < 4) ? 1.0 + 10.0 * i + j : 0.0;
        EXPECT_EQ(m(i, j), DVec<1>(expected)) << i << "," << j;
      }
  }
  // Shrinking to zero rows releases every element but keeps the column count of 4.
  GridValues m(3, 4);
  m.resize(0, 4);
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.rows(), 0u);
  EXPECT_EQ(m.columns(), 4u);
}

TEST(MatrixTest, AccessorsAreVirtual) {
  // A subclass may watch every access; the base forwards through the table.
  struct Counting : GridValues {
    using GridValues::GridValues;
    mutable int calls = 0;
    // Overrides only the const (i, j) accessor and counts each call made through it.
    DVec<1> const& operator()(std::uint64_t i, std::uint64_t j) const override {
      ++calls;
      return GridValues::operator()(i, j);
    }
  };
  Counting c(2, 2);
  GridValues const& base = c;
  // Calls through a base-class reference reach the override, so two calls give a count of 2.
  base(1, 1);
  base(0, 1);
  EXPECT_EQ(c.calls, 2);
}

// ---------------------------------------------------------------------------
// Always-on bounds checks

class BoundsDeathTest : public testing::Test {
 protected:
  // The threadsafe style starts each death test in a fresh child process.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(BoundsDeathTest, FixedMatrixChecksRowAndColumn) {
  FixedMatrix<double, 3, 3> a;
  // Each index is checked on its own: (0, 3) would land on flat index 3, which is entry (1, 0),
  // yet it still dies.
  EXPECT_DEATH(a(3, 0), "check failed: .*: FixedMatrix: index out of range");
  EXPECT_DEATH(a(0, 3), "check failed: .*: FixedMatrix: index out of range");
  EXPECT_DEATH(a(2, 3), "check failed: .*: FixedMatrix: index out of range");
  Mat2 const b;
  EXPECT_DEATH(b(0, 2), "check failed: .*: FixedMatrix: index out of range");
}

TEST_F(BoundsDeathTest, FixedVectorIndexAndShortSpan) {
  DVec<2> v;
  EXPECT_DEATH(v[2], "check failed: .*: FixedVector: index out of range");
  std::vector<double> const two{1.0, 2.0};
  // Two span entries for a three-element vector fail the size check before anything is copied.
  EXPECT_DEATH(DVec<3>{std::span<double const>(two)},
               "check failed: .*: FixedVector: span holds fewer entries than the vector");
}

TEST_F(BoundsDeathTest, MatrixChecksRowColumnAndFlatIndex) {
  GridValues m(2, 3);
  GridValues const& cm = m;
  // (0, 3) would alias (1, 0) under a check against the element count.
  EXPECT_DEATH(m(0, 3), "check failed: .*: Matrix: index out of range");
  EXPECT_DEATH(cm(2, 0), "check failed: .*: Matrix: index out of range");
  // Flat index 6 equals rows*columns for a 2 x 3 matrix, one past the last element.
  EXPECT_DEATH(m[6], "check failed: .*: Matrix: flat index out of range");
  EXPECT_DEATH(cm[6], "check failed: .*: Matrix: flat index out of range");
  // With zero rows even (0, 0) fails the row check, although the matrix has three columns.
  GridValues empty(0, 3);
  EXPECT_DEATH(empty(0, 0), "check failed: .*: Matrix: index out of range");
}

}  // namespace
