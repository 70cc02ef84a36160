/*
 * Maps points between spaces. The base Map checks argument sizes, has an inverse that throws, and
 * builds a central-difference Jacobian from apply. IdentityMap copies its input and has the unit
 * Jacobian. ProjMap<K> picks K domain coordinates, and its inverse writes them back into a domain
 * vector; Proj2dMap and Proj3dMap are its two instantiated forms.
 */
#include "grafon/Map.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace grafon {

Map::Map(Space domain, Space range) : domain_(std::move(domain)), range_(std::move(range)) {}

Map::~Map() = default;

void Map::require(std::size_t size, std::size_t n) {
  // Only a minimum size is checked: longer spans pass, and their extra elements are ignored.
  if (size < n) throw std::out_of_range("range violation");
}

// Maps without an inverse inherit this version, which throws logic_error naming both spaces.
void Map::apply_inverse(std::span<double const>, std::span<double>) const {
  throw std::logic_error("grafon::Map::apply_inverse(): the map from " + domain_.name() + " to " + range_.name() +
                         " is not invertible");
}

void Map::apply_derivative(std::span<double const> in, std::span<double> jacobian) const {
  // Negative dimensions are treated as 0.
  auto const n = static_cast<std::size_t>(std::max(domain_.dimension(), 0));
  auto const m = static_cast<std::size_t>(std::max(range_.dimension(), 0));
  require(in.size(), n);
  require(jacobian.size(), n * m);
  // The working copy is changed one coordinate at a time and restored, so in is never written.
  std::vector<double> x(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<double> plus(m);
  std::vector<double> minus(m);
  for (std::size_t d = 0; d < n; ++d) {
    double const x0 = x[d];
    // The step scales with the coordinate's size but is never below 1e-6: at x0 = 5000, h = 0.005.
    double const h = 1e-6 * std::max(1.0, std::abs(x0));
    x[d] = x0 + h;
    apply(x, plus);
    x[d] = x0 - h;
    apply(x, minus);
    x[d] = x0;
    // The Jacobian is row-major with m rows and n columns, and entry (r, d) is the central
    // difference (f_r(x+h) - f_r(x-h)) / 2h.
    for (std::size_t r = 0; r < m; ++r) jacobian[r * n + d] = (plus[r] - minus[r]) / (2.0 * h);
  }
}

IdentityMap::IdentityMap(Space const& space) : Map(space, space) {}

void IdentityMap::apply(std::span<double const> in, std::span<double> out) const {
  auto const n = static_cast<std::size_t>(std::max(domain().dimension(), 0));
  require(in.size(), n);
  require(out.size(), n);
  std::copy_n(in.begin(), n, out.begin());
}

void IdentityMap::apply_inverse(std::span<double const> in, std::span<double> out) const { apply(in, out); }

void IdentityMap::apply_derivative(std::span<double const> in, std::span<double> jacobian) const {
  auto const n = static_cast<std::size_t>(std::max(domain().dimension(), 0));
  require(in.size(), n);
  require(jacobian.size(), n * n);
  for (std::size_t r = 0; r < n; ++r)
    for (std::size_t d = 0; d < n; ++d) jacobian[r * n + d] = r == d ? 1.0 : 0.0;
}

template <std::size_t K>
ProjMap<K>::ProjMap(Space domain, Space range, int const (&coordinates)[K], bool flag)
    : Map(std::move(domain), std::move(range)), flag_(flag) {
  // The range must have exactly K coordinates, and each chosen index must lie in [0, domain
  // dimension).
  if (this->range().dimension() != static_cast<int>(K))
    throw std::invalid_argument("grafon::ProjMap: the range " + this->range().name() + " has dimension " +
                                std::to_string(this->range().dimension()) + ", not " + std::to_string(K));
  for (std::size_t k = 0; k < K; ++k) {
    if (coordinates[k] < 0 || coordinates[k] >= this->domain().dimension())
      throw std::invalid_argument("grafon::ProjMap: coordinate " + std::to_string(coordinates[k]) +
                                  " is not a coordinate of " + this->domain().name());
    coordinates_[k] = coordinates[k];
  }
}

template <std::size_t K>
void ProjMap<K>::apply(std::span<double const> in, std::span<double> out) const {
  require(in.size(), static_cast<std::size_t>(domain().dimension()));
  require(out.size(), K);
  for (std::size_t k = 0; k < K; ++k) out[k] = in[static_cast<std::size_t>(coordinates_[k])];
}

template <std::size_t K>
void ProjMap<K>::apply_inverse(std::span<double const> in, std::span<double> out) const {
  auto const n = static_cast<std::size_t>(domain().dimension());
  require(in.size(), K);
  require(out.size(), n);
  // With flag_ set, the coordinates outside the projection are zeroed; otherwise out keeps what it
  // held there.
  if (flag_) std::fill_n(out.begin(), n, 0.0);
  // When an index appears twice, it is written twice and the later value wins.
  for (std::size_t k = 0; k < K; ++k) out[static_cast<std::size_t>(coordinates_[k])] = in[k];
}

template <std::size_t K>
void ProjMap<K>::apply_derivative(std::span<double const> in, std::span<double> jacobian) const {
  auto const n = static_cast<std::size_t>(domain().dimension());
  require(in.size(), n);
  require(jacobian.size(), K * n);
  // Row k holds a single 1, in column coordinates_[k]: projecting (x, y, z) onto {2, 0} gives rows
  // (0 0 1) and (1 0 0).
  std::fill_n(jacobian.begin(), K * n, 0.0);
  for (std::size_t k = 0; k < K; ++k) jacobian[k * n + static_cast<std::size_t>(coordinates_[k])] = 1.0;
}

// The template members are defined in this file, so it instantiates K = 2 and K = 3 for use
// elsewhere.
template class ProjMap<2>;
template class ProjMap<3>;

namespace {
// Lets the derived constructors pass their indices as an array reference of the right size.
template <std::size_t K>
using Coordinates = int[K];
}

Proj2dMap::Proj2dMap(Space domain, Space range, int c0, int c1, bool flag)
    : ProjMap<2>(std::move(domain), std::move(range), Coordinates<2>{c0, c1}, flag) {}

Proj3dMap::Proj3dMap(Space domain, Space range, int c0, int c1, int c2, bool flag)
    : ProjMap<3>(std::move(domain), std::move(range), Coordinates<3>{c0, c1, c2}, flag) {}

}  // namespace grafon
