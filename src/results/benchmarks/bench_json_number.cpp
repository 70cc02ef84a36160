// The text of a double: jsonNumberText against nlohmann::detail::to_chars (the
// bytes it matches) and std::to_chars (shortest, for scale), on locus-like
// doubles (uniform in [-1, 1] scaled by 10^-4 .. 10) and on random finite
// bit patterns.  Counter ns/number: the time per converted double.
#include <benchmark/benchmark.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/JSONNumber.h"

namespace {

constexpr std::size_t sampleSize = 4096;

std::vector<double> locusLike() {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_int_distribution<int> decade(-4, 1);
  std::vector<double> xs(sampleSize);
  for (double& x : xs) x = unit(random) * std::pow(10.0, decade(random));
  return xs;
}

std::vector<double> randomBits() {
  std::mt19937_64 random(11);
  std::vector<double> xs;
  while (xs.size() < sampleSize) {
    double const x = std::bit_cast<double>(random());
    if (std::isfinite(x)) xs.push_back(x);
  }
  return xs;
}

std::vector<double> const& sample(benchmark::State const& state) {
  static std::vector<double> const locus = locusLike(), bits = randomBits();
  return state.range(0) == 0 ? locus : bits;
}

template <typename Convert>
void run(benchmark::State& state, Convert convert) {
  std::vector<double> const& xs = sample(state);
  std::array<char, 64> text;
  for (auto _ : state) {
    for (double x : xs) {
      char* const end = convert(text.data(), text.data() + text.size(), x);
      benchmark::DoNotOptimize(end);
      benchmark::ClobberMemory();
    }
  }
  state.SetLabel(state.range(0) == 0 ? "locus-like" : "random bits");
  // Inverted rate of numbers counted in units of 10^9: nanoseconds each.
  double const numbers = static_cast<double>(state.iterations() * xs.size());
  state.counters["ns/number"] =
      benchmark::Counter(numbers / 1e9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Ours(benchmark::State& state) {
  run(state, [](char* first, char*, double x) { return jsonNumberText(first, x); });
}

void Nlohmann(benchmark::State& state) {
  run(state, [](char* first, char* last, double x) { return nlohmann::detail::to_chars(first, last, x); });
}

void StdToChars(benchmark::State& state) {
  run(state, [](char* first, char* last, double x) { return std::to_chars(first, last, x).ptr; });
}

BENCHMARK(Ours)->Arg(0)->Arg(1);
BENCHMARK(Nlohmann)->Arg(0)->Arg(1);
BENCHMARK(StdToChars)->Arg(0)->Arg(1);

}  // namespace
