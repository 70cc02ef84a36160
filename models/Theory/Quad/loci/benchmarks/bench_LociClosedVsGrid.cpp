// The coincidence and Bogdanov-Takens loci of one law, closed form against
// grid form, each with the accuracy it reaches.
//
// Law: Unbounded (3, -0.5, 0.05) with viscosity [[1, .3], [-.2, 1.2]], box
// [-2, 2]^2.  A dense closed-form curve (N = 2e5) is the reference.
//   Coincidence/Closed, BogdanovTakens/Closed (N = 10 .. 1e5): make();
//       counters points and error = how far the drawn polyline strays from
//       the curve inside the box (the points themselves lie on it to
//       rounding): the largest distance from the curve point at the middle
//       angle of two consecutive samples to the chord between them;
//   Coincidence/Grid, BogdanovTakens/Grid (n = 64 .. 1024, threads T):
//       new grid values and make() of the grid form (fill, sign changes,
//       cell solve, joining) on n x n nodes; counters points, threads and
//       error = the largest distance from a contour point to the reference
//       polyline (Hausdorff distance, grid side).
// Equal accuracy: compare a grid run with the closed-form run whose error
// is not larger.  Times are wall-clock per make().
#include <benchmark/benchmark.h>

#include <omp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <numbers>
#include <vector>

#include "law/QuadConsLaw.h"
#include "loci/AngleSampling.h"
#include "loci/BogdanovTakens.h"
#include "loci/Coincidence.h"
#include "loci/QuadBogdanovTakens.h"
#include "loci/QuadCoincidence.h"

namespace {

struct Setup {
  explicit Setup(unsigned long n, unsigned long nodes = 2)
      : scales({VecMat::DVec<2>(1e-6, 0.0)}, n),
        grid(VecMat::DVec<2>{-2.0, -2.0}, VecMat::DVec<2>{2.0, 2.0}, VecMat::UVec<2>{nodes, nodes}) {
    double const flux[14] = {3, -0.5, 1, 0, 0.05, 0.5, -1, -0.75, 0.05, 0, 1, 0.3, -0.2, 1.2};
    std::copy(std::begin(flux), std::end(flux), law.params().begin());
    law.update();
  }
  QuadConsLaw law;
  Scales<2> scales;
  Grid<2> grid;
  CurveAttributes attributes;
  Projection projection = Projection::Both;
  Sense sense = Sense::Both;
  Interval interval;
  ParallelMode mode = ParallelMode::Parallel;
};

using Curves = std::list<std::list<ClassPoint<2>>>;

using Point = std::array<double, 2>;

bool inBox(Point const& p) { return std::fabs(p[0]) <= 2 && std::fabs(p[1]) <= 2; }

double segmentDistance(Point const& m, Point const& a, Point const& b) {
  double const dx = b[0] - a[0], dy = b[1] - a[1];
  double const len2 = dx * dx + dy * dy;
  double const t = len2 > 0 ? std::clamp(((m[0] - a[0]) * dx + (m[1] - a[1]) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(m[0] - a[0] - t * dx, m[1] - a[1] - t * dy);
}

Point coincidencePoint(HoopyDoopy const& hd, double phi) {
  return hd.rationalPoint(std::cos(2 * phi), std::sin(2 * phi));
}

// NaN at a coincidence angle, where the locus leaves its sample out.
Point bogdanovTakensPoint(HoopyDoopy const& hd, double phi) {
  double const chi = std::cos(2 * phi), psi = std::sin(2 * phi);
  auto const& k = hd.coefficients().coincidence;
  if (std::fabs(k[0] + k[1] * chi + k[2] * psi) <=
      anglesampling::singularRatio * (std::fabs(k[0]) + std::fabs(k[1]) + std::fabs(k[2])))
    return {std::nan(""), std::nan("")};
  Point const x = hd.rationalPoint(chi, psi);
  return hd.shiftedPoint(chi, psi, x[0], x[1], hd.btKappa(chi, psi));
}

// How far the drawn polyline strays from the curve inside the box: the
// largest distance from the curve point at the middle angle of two
// consecutive samples to the chord between them.
template <class F>
double chordError(F const& point, double phi0, double h, std::size_t samples) {
  double error = 0;
  for (std::size_t i = 0; i + 1 < samples; ++i) {
    double const phi = phi0 + static_cast<double>(i) * h;
    Point const a = point(phi), b = point(phi + h);
    Point const m = point(phi + h / 2);
    if (inBox(a) && inBox(b) && std::isfinite(m[0]) && std::isfinite(m[1]))
      error = std::max(error, segmentDistance(m, a, b));
  }
  return error;
}

std::size_t pointCount(Curves const& curves) {
  std::size_t n = 0;
  for (auto const& c : curves) n += c.size();
  return n;
}

// Reference segments (consecutive points near the box, shorter than a
// bin) entered in every bin their bounding box meets, for a quick search
// of the distance to the reference polyline.
class Reference {
 public:
  explicit Reference(Curves const& curves) : cells_(bins * bins) {
    for (auto const& c : curves)
      for (auto a = c.begin(), b = std::next(a); a != c.end() && b != c.end(); ++a, ++b) {
        Segment const seg{a->coords.data_[0], a->coords.data_[1], b->coords.data_[0], b->coords.data_[1]};
        if (std::hypot(seg[2] - seg[0], seg[3] - seg[1]) > 5.0 / bins) continue;
        if (std::fabs(seg[0]) > 2.5 || std::fabs(seg[1]) > 2.5) continue;
        for (int i = bin(std::min(seg[0], seg[2])); i <= bin(std::max(seg[0], seg[2])); ++i)
          for (int j = bin(std::min(seg[1], seg[3])); j <= bin(std::max(seg[1], seg[3])); ++j)
            cells_[static_cast<std::size_t>(i * bins + j)].push_back(seg);
      }
  }
  double distance(double u, double v) const {
    double best = std::numeric_limits<double>::infinity();
    int const i = bin(u), j = bin(v);
    for (int a = std::max(0, i - 1); a <= std::min(bins - 1, i + 1); ++a)
      for (int b = std::max(0, j - 1); b <= std::min(bins - 1, j + 1); ++b)
        for (Segment const& q : cells_[static_cast<std::size_t>(a * bins + b)]) {
          double const dx = q[2] - q[0], dy = q[3] - q[1];
          double const len2 = dx * dx + dy * dy;
          double const t = len2 > 0 ? std::clamp(((u - q[0]) * dx + (v - q[1]) * dy) / len2, 0.0, 1.0) : 0.0;
          best = std::min(best, std::hypot(u - q[0] - t * dx, v - q[1] - t * dy));
        }
    return best;
  }

 private:
  using Segment = std::array<double, 4>;
  static constexpr int bins = 100;
  static int bin(double x) { return std::clamp(static_cast<int>((x + 2.5) / 5.0 * bins), 0, bins - 1); }
  std::vector<std::vector<Segment>> cells_;
};

double hausdorff(Curves const& grid, Reference const& reference) {
  double d = 0;
  for (auto const& c : grid)
    for (ClassPoint<2> const& p : c) d = std::max(d, reference.distance(p.coords.data_[0], p.coords.data_[1]));
  return d;
}

template <class Closed>
Curves referenceCurves() {
  Setup s(200000);
  ConsLawGridValues<2> values(s.law, s.grid);
  if constexpr (std::is_same_v<Closed, QuadCoincidence>) {
    QuadCoincidence locus(s.law, s.scales, values, s.attributes, s.projection, s.interval, s.mode);
    locus.make();
    return locus.plCurve();
  } else {
    QuadBogdanovTakens locus(s.law, s.scales, values, s.sense, s.attributes, s.projection, s.interval, s.mode);
    locus.make();
    return locus.plCurve();
  }
}

void CoincidenceClosed(benchmark::State& state) {
  Setup s(static_cast<unsigned long>(state.range(0)));
  ConsLawGridValues<2> values(s.law, s.grid);
  QuadCoincidence locus(s.law, s.scales, values, s.attributes, s.projection, s.interval, s.mode);
  for (auto _ : state) {
    locus.make();
    benchmark::DoNotOptimize(locus.plCurve());
  }
  HoopyDoopy const& hd = s.law.hoopyDoopy();
  double const h = 0.1 * std::numbers::pi / static_cast<double>(s.scales.n());
  double error = 0;
  for (auto a = locus.angles().begin(), b = std::next(a); b != locus.angles().end(); ++a, ++b) {
    auto const n = static_cast<std::size_t>(std::floor((b->phi() - a->phi()) / h));
    if (n > 1)
      error =
          std::max(error, chordError([&](double phi) { return coincidencePoint(hd, phi); }, a->phi() + h, h, n - 1));
  }
  state.counters["points"] = static_cast<double>(pointCount(locus.plCurve()));
  state.counters["error"] = error;
}

void BogdanovTakensClosed(benchmark::State& state) {
  Setup s(static_cast<unsigned long>(state.range(0)));
  ConsLawGridValues<2> values(s.law, s.grid);
  QuadBogdanovTakens locus(s.law, s.scales, values, s.sense, s.attributes, s.projection, s.interval, s.mode);
  for (auto _ : state) {
    locus.make();
    benchmark::DoNotOptimize(locus.plCurve());
  }
  double const h = std::numbers::pi / (2.0 * static_cast<double>(s.scales.n()));
  state.counters["points"] = static_cast<double>(pointCount(locus.plCurve()));
  state.counters["error"] = chordError([&](double phi) { return bogdanovTakensPoint(s.law.hoopyDoopy(), phi); },
                                       -std::numbers::pi / 2, h, 2 * s.scales.n() + 1);
}

template <class Locus, class Closed>
void GridForm(benchmark::State& state) {
  static Reference const reference(referenceCurves<Closed>());
  auto const nodes = static_cast<unsigned long>(state.range(0));
  int const threads = static_cast<int>(state.range(1));
  int const saved = omp_get_max_threads();
  omp_set_num_threads(threads);
  Setup s(10, nodes);
  Curves curves;
  for (auto _ : state) {
    ConsLawGridValues<2> values(s.law, s.grid);
    if constexpr (std::is_same_v<Locus, Coincidence<2>>) {
      Coincidence<2> locus(s.law, s.scales, values, s.attributes, s.projection, s.interval, s.mode);
      locus.make();
      curves = locus.plCurve();
    } else {
      BogdanovTakens<2> locus(s.law, s.scales, values, s.sense, s.attributes, s.projection, s.interval, s.mode);
      locus.make();
      curves = locus.plCurve();
    }
    benchmark::DoNotOptimize(curves);
  }
  omp_set_num_threads(saved);
  state.counters["points"] = static_cast<double>(pointCount(curves));
  state.counters["threads"] = threads;
  state.counters["error"] = hausdorff(curves, reference);
}

void closedSizes(benchmark::internal::Benchmark* b) {
  for (long n : {10L, 100L, 1000L, 10000L, 100000L}) b->Arg(n);
  b->Unit(benchmark::kMicrosecond)->UseRealTime();
}

void gridSizes(benchmark::internal::Benchmark* b) {
  long const cores = omp_get_num_procs();
  for (long n : {64L, 128L, 256L, 512L, 1024L})
    for (long t : {1L, 2L, cores}) {
      if (t == 2 && cores <= 2) continue;
      b->Args({n, t});
    }
  b->ArgNames({"n", "T"})->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(CoincidenceClosed)->Apply(closedSizes);
BENCHMARK(BogdanovTakensClosed)->Apply(closedSizes);
BENCHMARK(GridForm<Coincidence<2>, QuadCoincidence>)->Name("CoincidenceGrid")->Apply(gridSizes);
BENCHMARK(GridForm<BogdanovTakens<2>, QuadBogdanovTakens>)->Name("BogdanovTakensGrid")->Apply(gridSizes);
