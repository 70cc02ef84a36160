// Cost per call of the polynomial solvers, the 2 x 2 eigenproblems and the
// Lax speed, over batches of 2^20 random inputs from fixed seeds (one batch
// per branch of the cubic solver, and two where the Newton polishing of the
// cubic's roots does the most work: a real root with a complex pair within
// 1e-5 of it, and three real roots of sizes near 1e-8, 1 and 1e8).  Each
// iteration runs the whole batch; the counter time_per_call is the time
// per solver call.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "numerics/solvers/EigenProblem.h"
#include "numerics/solvers/EigenvaluesExpression.h"
#include "numerics/solvers/PolynomialSolvers.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"

namespace {

using VecMat::DVec;
using Mat2 = VecMat::FixedMatrix<double, 2, 2>;

// 2^20 = 1,048,576 inputs per batch; each benchmark iteration runs the whole batch, so one
// iteration is that many solver calls.
constexpr std::size_t kBatch = std::size_t{1} << 20;

// Counts every call as an item. The counter holds the call count, kIsRate divides it by the
// elapsed time and kInvert turns that rate into seconds per call. For example, 100 iterations
// taking 1 s in all give 1 / (100 * 2^20), about 9.5 ns.
void setPerCall(benchmark::State& state) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kBatch));
  // Seconds per call, printed with an SI prefix ("12.3n" is 12.3 ns).
  state.counters["time_per_call"] = benchmark::Counter(static_cast<double>(state.iterations() * kBatch),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

using Cubic = std::array<double, 4>;

// The enumerators index the seven cached batches in cubics(), so a new kind also needs a larger
// array there.
enum class CubicKind { ThreeReal, OneReal, DoubleRoot, Quadratic, Mixed, NearTriple, FarApart };

// A batch of cubics all of which take the branch of kind.
std::vector<Cubic> const& cubics(CubicKind kind) {
  // Each batch is built on the first request for its kind and kept for later calls. The benchmark
  // calls cubics() before its timing loop, so generating the batch is not timed.
  static std::array<std::vector<Cubic>, 7> batches;
  std::vector<Cubic>& batch = batches[static_cast<int>(kind)];
  if (!batch.empty()) return batch;
  // The seed depends on the kind, so each batch is reproducible and differs from the other kinds.
  std::mt19937_64 rng(1000 + static_cast<int>(kind));
  std::uniform_real_distribution<double> value(-10.0, 10.0);
  // Divided by 4 below, these give roots from -10 to 10 in steps of 0.25.
  std::uniform_int_distribution<int> quarter(-40, 40);
  std::array<double, 3> roots{};
  batch.reserve(kBatch);
  while (batch.size() < kBatch) {
    Cubic c{};
    int expected = 0;
    switch (kind) {
      case CubicKind::ThreeReal: {
        double const r0 = value(rng), r1 = value(rng), r2 = value(rng);
        // Monic expansion of (t - r0)(t - r1)(t - r2), leading coefficient first, the argument
        // order passed to cubicEquationSolver.
        c = {1.0, -(r0 + r1 + r2), r0 * r1 + r0 * r2 + r1 * r2, -r0 * r1 * r2};
        expected = 3;
        break;
      }
      case CubicKind::OneReal: {
        // q >= p^2/4 + 1 makes the discriminant p^2 - 4q at most -4, so t^2 + p t + q has no real
        // root. Expanding (t - r)(t^2 + p t + q) gives these coefficients.
        double const r = value(rng), p = value(rng), q = p * p / 4 + 1 + std::abs(value(rng));
        c = {1.0, p - r, q - p * r, -q * r};
        expected = 1;
        break;
      }
      case CubicKind::DoubleRoot: {
        // Quarter-integer roots keep the discriminant exactly 0 often.
        double const r = quarter(rng) / 4.0, s = quarter(rng) / 4.0;
        // (t - r)^2 (t - s) expanded. Quarter-integers up to 10 and these products of them are
        // exact in double, so the coefficients carry no rounding.
        c = {1.0, -(2 * r + s), r * r + 2 * r * s, -r * r * s};
        expected = 2;
        break;
      }
      case CubicKind::Quadratic:
        // A zero leading coefficient, with random lower ones.
        c = {0.0, value(rng), value(rng), value(rng)};
        // A negative expected count accepts every candidate whatever count the solver returns.
        expected = -1;
        break;
      case CubicKind::Mixed:
        c = {value(rng), value(rng), value(rng), value(rng)};
        expected = -1;
        break;
      case CubicKind::NearTriple: {
        // (t - r)((t - p)^2 + q^2), p and q within 1e-5: any branch.
        double const r = value(rng), p = r + 1e-6 * value(rng), q = 1e-6 * (std::abs(value(rng)) + 0.1);
        // Expansion of (t - r)(t^2 - 2p t + p^2 + q^2).
        c = {1.0, -(r + 2 * p), 2 * p * r + p * p + q * q, -r * (p * p + q * q)};
        expected = -1;
        break;
      }
      case CubicKind::FarApart: {
        // Root sizes up to 1e-7, 10 and 1e9.
        double const r0 = 1e-8 * value(rng), r1 = value(rng), r2 = 1e8 * value(rng);
        c = {1.0, -(r0 + r1 + r2), r0 * r1 + r0 * r2 + r1 * r2, -r0 * r1 * r2};
        expected = 3;
        break;
      }
    }
    int const n = cubicEquationSolver(roots, c[0], c[1], c[2], c[3]);
    // Keeps only candidates whose solver count is the expected one, so every timed call in the
    // batch takes the same branch.
    if (expected < 0 || n == expected) batch.push_back(c);
  }
  return batch;
}

void BM_cubicEquationSolver(benchmark::State& state, CubicKind kind) {
  std::vector<Cubic> const& batch = cubics(kind);
  std::array<double, 3> roots{};
  // roots is overwritten by every call. DoNotOptimize on its data keeps those stores, and summing
  // the counts keeps the return values live.
  for (auto _ : state) {
    int total = 0;
    for (Cubic const& c : batch) {
      total += cubicEquationSolver(roots, c[0], c[1], c[2], c[3]);
      benchmark::DoNotOptimize(roots.data());
    }
    benchmark::DoNotOptimize(total);
  }
  setPerCall(state);
}
BENCHMARK_CAPTURE(BM_cubicEquationSolver, three_real_trigonometric, CubicKind::ThreeReal);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, one_real_cardano, CubicKind::OneReal);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, double_root, CubicKind::DoubleRoot);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, quadratic_fallback, CubicKind::Quadratic);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, mixed_random_coefficients, CubicKind::Mixed);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, near_triple_root, CubicKind::NearTriple);
BENCHMARK_CAPTURE(BM_cubicEquationSolver, far_apart_roots, CubicKind::FarApart);

// Built once and shared by both quadratic benchmarks, so both time the same coefficient triples
// passed in the same order.
std::vector<std::array<double, 3>> const& quadratics() {
  static std::vector<std::array<double, 3>> batch = [] {
    std::mt19937_64 rng(2000);
    std::uniform_real_distribution<double> value(-10.0, 10.0);
    std::vector<std::array<double, 3>> b(kBatch);
    for (auto& q : b) q = {value(rng), value(rng), value(rng)};
    return b;
  }();
  return batch;
}

void BM_quadraticEquationSolver(benchmark::State& state) {
  auto const& batch = quadratics();
  std::array<double, 2> roots{};
  for (auto _ : state) {
    int total = 0;
    for (auto const& q : batch) {
      total += quadraticEquationSolver(q[0], q[1], q[2], roots);
      benchmark::DoNotOptimize(roots.data());
    }
    benchmark::DoNotOptimize(total);
  }
  setPerCall(state);
}
BENCHMARK(BM_quadraticEquationSolver);

void BM_solveQuadratic(benchmark::State& state) {
  auto const& batch = quadratics();
  for (auto _ : state) {
    double sum = 0;
    for (auto const& q : batch) {
      double re1, im1, re2, im2;
      // The sum depends on the outputs of every call, so the solver call cannot be dropped as
      // unused.
      sum += solveQuadratic(q[0], q[1], q[2], re1, im1, re2, im2) ? re1 + re2 : im2;
    }
    benchmark::DoNotOptimize(sum);
  }
  setPerCall(state);
}
BENCHMARK(BM_solveQuadratic);

struct MatrixPair {
  Mat2 A, B;
};

// A has entries in [-5, 5]. B has diagonal entries in [0.6, 1.4] and off-diagonal entries within
// 0.4, so det B >= 0.36 - 0.16 = 0.2 and B is never singular.
std::vector<MatrixPair> const& matrices() {
  static std::vector<MatrixPair> batch = [] {
    std::mt19937_64 rng(3000);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    std::uniform_real_distribution<double> small(-0.4, 0.4);
    std::vector<MatrixPair> b(kBatch);
    for (auto& m : b) {
      m.A = Mat2{value(rng), value(rng), value(rng), value(rng)};
      m.B = Mat2{1 + small(rng), small(rng), small(rng), 1 + small(rng)};
    }
    return b;
  }();
  return batch;
}

void BM_eigenvalues(benchmark::State& state) {
  auto const& batch = matrices();
  // Constructed once, outside the timing loop.
  EigenProblem<2> const problem;
  for (auto _ : state) {
    Eigenvalue out[2];
    for (auto const& m : batch) {
      problem.eigenvalues(m.A, out);
      benchmark::DoNotOptimize(out);
    }
  }
  setPerCall(state);
}
BENCHMARK(BM_eigenvalues);

void BM_eigenvalues_pencil(benchmark::State& state) {
  auto const& batch = matrices();
  EigenProblem<2> const problem;
  for (auto _ : state) {
    Eigenvalue out[2];
    for (auto const& m : batch) {
      problem.eigenvalues(m.A, m.B, out);
      benchmark::DoNotOptimize(out);
    }
  }
  setPerCall(state);
}
BENCHMARK(BM_eigenvalues_pencil);

void BM_eigenRecords(benchmark::State& state) {
  auto const& batch = matrices();
  EigenProblem<2> const problem;
  // Declared outside the timing loop and passed to every call.
  std::vector<EigenRecord> records;
  for (auto _ : state) {
    for (auto const& m : batch) {
      problem.eigenRecords(m.A, records);
      benchmark::DoNotOptimize(records.data());
    }
  }
  setPerCall(state);
}
BENCHMARK(BM_eigenRecords);

void BM_eigenRecords_pencil(benchmark::State& state) {
  auto const& batch = matrices();
  EigenProblem<2> const problem;
  std::vector<EigenRecord> records;
  for (auto _ : state) {
    for (auto const& m : batch) {
      problem.eigenRecords(m.A, m.B, records);
      benchmark::DoNotOptimize(records.data());
    }
  }
  setPerCall(state);
}
BENCHMARK(BM_eigenRecords_pencil);

// A quadratic flux with identity accumulation, in the shape of the host law.
struct QuadraticLaw {
  // p[0..4] give F_0 and p[5..9] give F_1, each as the coefficients of u^2, u v, v^2, u and v.
  std::array<double, 10> p{0.1, -0.2, 0.3, 1.0, 0.5, -0.3, 0.4, 0.1, -0.5, 2.0};
  void evaluate(DVec<2>& G, Mat2& DG, VecMat::FixedVector<Mat2, 2>&, DVec<2>& F, Mat2& DF,
                VecMat::FixedVector<Mat2, 2>&, DVec<2> const& U, unsigned order) const {
    double const u = U[0], v = U[1];
    // The identity accumulation G = U, so DG below is the identity.
    G = U;
    F = DVec<2>{p[0] * u * u + p[1] * u * v + p[2] * v * v + p[3] * u + p[4] * v,
                p[5] * u * u + p[6] * u * v + p[7] * v * v + p[8] * u + p[9] * v};
    // Derivatives are written only for order >= 1; the two second-derivative outputs are never
    // written.
    if (order >= 1) {
      DG = Mat2{1.0, 0.0, 0.0, 1.0};
      // Row k holds dF_k/du and dF_k/dv, the derivatives of the two quadratics above.
      DF = Mat2{2 * p[0] * u + p[1] * v + p[3], p[1] * u + 2 * p[2] * v + p[4], 2 * p[5] * u + p[6] * v + p[8],
                p[6] * u + 2 * p[7] * v + p[9]};
    }
  }
};

void BM_laxSpeed_twoStates(benchmark::State& state) {
  // The first row of each A is the left state and the second row is the right state.
  auto const& batch = matrices();  // entries reused as state pairs
  QuadraticLaw const law;
  // expression keeps the address of law, so law must outlive it.
  EigenvaluesExpression<2, QuadraticLaw> const expression(law);
  for (auto _ : state) {
    std::array<Eigenvalue, 2> eigL, eigR;
    double sigma = 0;
    for (auto const& m : batch) {
      expression.get_forLaxEntropyConditions(DVec<2>{m.A(0, 0), m.A(0, 1)}, eigL, DVec<2>{m.A(1, 0), m.A(1, 1)}, eigR,
                                             sigma);
      benchmark::DoNotOptimize(eigL);
      benchmark::DoNotOptimize(eigR);
      benchmark::DoNotOptimize(sigma);
    }
  }
  setPerCall(state);
}
BENCHMARK(BM_laxSpeed_twoStates);

}  // namespace
