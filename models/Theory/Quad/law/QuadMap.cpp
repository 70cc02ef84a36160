/*
 * Projects the ten flux parameters onto (a1, b1) and, in the inverse direction, rebuilds a Duke
 * flux from (a, b) plus the e1 already held in out[4]. Both directions check span sizes before
 * writing.
 */
#include "law/QuadMap.h"

#include <cstddef>

QuadMap::QuadMap(grafon::Space const& paramDomain, grafon::Space const& paramSpace)
    : grafon::Proj2dMap(paramDomain, paramSpace, 0, 1, false) {}

QuadMap::~QuadMap() = default;

void QuadMap::apply(std::span<double const> in, std::span<double> out) const {
  require(in.size(), 2);
  require(out.size(), 2);
  out[0] = in[0];
  out[1] = in[1];
}

void QuadMap::apply_inverse(std::span<double const> in, std::span<double> out) const {
  require(in.size(), 2);
  require(out.size(), 10);
  double const a = in[0], b = in[1], c = out[4];
  double const duke[10] = {a, b, 1.0, 0.0, c, b, 1.0, 0.0, -c, 0.0};
  for (std::size_t k = 0; k < 10; ++k) out[k] = duke[k];
}
