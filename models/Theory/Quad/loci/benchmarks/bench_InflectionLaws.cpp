// The inflection locus of degenerate laws beside the default law, made by
// the model inside the host over the model's box, as the command-line host
// makes it.
//   Unclassified/<law>: make() of the unclassified locus;
//   Classified/<law>: make() of the classified locus (the unclassified make,
//       the classification, the Rankine-Hugoniot curve and the markers).
// Laws: the default law (Duke (-1, 0.001, 0.25)); F = (u^2/2 + v, -u), whose
// eigen-lines and inflection lines are parallel for every direction; the
// decoupled Burgers law (every direction an eigenvector on u = v); Duke
// (0, 0, 0.1), with a line of vanishing D2F(r0, r0).  Counter: points.
// A degenerate law should cost no more than a small factor of the default.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstddef>

#include "framework/model/IOControl.h"
#include "framework/model/Nerin.h"
#include "model/QuadModel.h"
#include "model/QuadModelResults.h"

namespace {

using Flux = std::array<double, 10>;

Flux const laws[] = {
    {-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0},
    {1, 0, 0, 0, 1, 0, 0, 0, -1, 0},
    {1, 0, 0, 0, 0, 0, 0, 1, 0, 0},
    {0, 0, 1, 0, 0.1, 0, 1, 0, -0.1, 0},
};
char const* const names[] = {"default", "parallel lines", "decoupled Burgers", "Duke (0, 0, 0.1)"};

struct Made {
  explicit Made(Flux const& flux) : host(model, io), results(host, model.law()) {
    std::copy(flux.begin(), flux.end(), model.law().params().begin());
    model.law().update();
  }
  QuadModel model;
  IOControl io;
  Nerin host;
  QuadModelResults results;
};

template <class Curves>
std::size_t pointsOf(Curves const& curves) {
  std::size_t n = 0;
  for (auto const& c : curves) n += c.size();
  return n;
}

void Unclassified(benchmark::State& state) {
  std::size_t const law = static_cast<std::size_t>(state.range(0));
  state.SetLabel(names[law]);
  Made m(laws[law]);
  for (auto _ : state) m.results.modelUnclassifiedInflection().make();
  state.counters["points"] = static_cast<double>(pointsOf(m.results.modelUnclassifiedInflection().plCurve()));
}

void Classified(benchmark::State& state) {
  std::size_t const law = static_cast<std::size_t>(state.range(0));
  state.SetLabel(names[law]);
  Made m(laws[law]);
  for (auto _ : state) m.results.modelInflection().make();
  state.counters["points"] = static_cast<double>(pointsOf(m.results.modelInflection().plCurve()));
}

}  // namespace

BENCHMARK(Unclassified)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(Classified)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
