// Test helpers for the Quad law: stream capture, a recording JSON hook, the
// flux written out from its formulas (independent of the law's code), and
// random parameters.
#pragma once

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include <tessik/Notifier.h>
#include "notifier/tests/StreamCapture.h"

namespace quadtest {

using ::StreamCapture;

struct Hooked {
  std::string name;
  nlohmann::json value;
};

// Records every (name, JSON) the notifier hook receives while it lives and
// puts the hook that does nothing back afterwards.
class JsonRecorder {
 public:
  JsonRecorder() {
    NotifierJSONHandler::handler_ = [this](std::string name, nlohmann::json const& j) {
      calls_.push_back({std::move(name), j});
    };
  }
  JsonRecorder(JsonRecorder const&) = delete;
  JsonRecorder& operator=(JsonRecorder const&) = delete;
  ~JsonRecorder() { NotifierJSONHandler::handler_ = doNothing; }

  std::vector<Hooked> take() {
    std::vector<Hooked> c = std::move(calls_);
    calls_.clear();
    return c;
  }

 private:
  std::vector<Hooked> calls_;
};

using Params = std::array<double, 14>;
using Flux10 = std::array<double, 10>;

inline std::array<double, 2> flux(Params const& p, double u, double v) {
  return {p[0] * u * u / 2 + p[1] * u * v + p[2] * v * v / 2 + p[3] * u + p[4] * v,
          p[5] * u * u / 2 + p[6] * u * v + p[7] * v * v / 2 + p[8] * u + p[9] * v};
}

// Row-major Jacobian of the flux.
inline std::array<double, 4> jacobian(Params const& p, double u, double v) {
  return {p[0] * u + p[1] * v + p[3], p[1] * u + p[2] * v + p[4], p[5] * u + p[6] * v + p[8],
          p[6] * u + p[7] * v + p[9]};
}

inline Flux10 dukeFlux(double a, double b, double c) { return {a, b, 1, 0, c, b, 1, 0, -c, 0}; }
inline Flux10 unboundedFlux(double a, double b, double c) { return {a, b, 1, 0, c, -b, -1, 1.5 * b, c, 0}; }

// Fourteen parameters uniform in [-1, 1], with a viscosity matrix whose
// determinant is at least 0.1 in magnitude.
inline Params randomParams(std::mt19937_64& rng) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  Params p{};
  for (double& x : p) x = unit(rng);
  while (std::fabs(p[10] * p[13] - p[11] * p[12]) < 0.1) {
    for (int k = 10; k < 14; ++k) p[k] = unit(rng);
  }
  return p;
}

}  // namespace quadtest
