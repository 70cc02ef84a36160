// grafon::Map: a map of coordinates from a domain space into a range space,
// and the projections Proj2dMap and Proj3dMap.
//
// apply(in, out) reads domain().dimension() numbers from in and writes
// range().dimension() numbers to out; apply_inverse goes the other way;
// apply_derivative(in, jacobian) writes the range x domain Jacobian at in,
// row-major (entry (r, d) at r * domain-dimension + d).  Callers hand in
// spans of at least those sizes; the maps here check them and throw
// std::out_of_range("range violation") for a span that is too short.  All
// operations are const and keep no state, so a map may be used on several
// threads at once.
//
// Defaults: apply_inverse throws std::logic_error (a map is not invertible
// unless it says so); apply_derivative takes central differences of apply
// with step 1e-6 * max(1, |x_d|), which is exact up to rounding for maps
// that are affine.
//
// Defined in host/grafon/Map.cpp.
#pragma once

#include <cstddef>
#include <span>

#include "grafon/Space.h"

namespace grafon {

class Map {
 public:
  Map(Space domain, Space range);
  Map(Map const &) = default;
  Map &operator=(Map const &) = delete;
  virtual ~Map();

  virtual void apply(std::span<double const> in, std::span<double> out) const = 0;
  virtual void apply_inverse(std::span<double const> in, std::span<double> out) const;
  virtual void apply_derivative(std::span<double const> in, std::span<double> jacobian) const;

  Space const &domain() const { return domain_; }
  Space const &range() const { return range_; }

 protected:
  // Throws std::out_of_range("range violation") unless the span holds at
  // least n entries.
  static void require(std::size_t size, std::size_t n);

 private:
  Space domain_;
  Space range_;
};

// The identity of a space (domain = range).
class IdentityMap : public Map {
 public:
  explicit IdentityMap(Space const &space);
  void apply(std::span<double const> in, std::span<double> out) const override;
  void apply_inverse(std::span<double const> in, std::span<double> out) const override;
  void apply_derivative(std::span<double const> in, std::span<double> jacobian) const override;
};

// Projection onto K chosen coordinates of the domain: out[k] = in[c_k].
// The range has dimension K; every c_k must be below the domain dimension
// (else the constructor throws std::invalid_argument).
//
// apply_inverse(in, out) writes in[k] to out[c_k].  With the flag false the
// domain coordinates that the projection drops keep the values that out
// already holds (so a caller can keep the other parameters of a point and
// change only the projected ones); with the flag true they are set to 0.
template <std::size_t K>
class ProjMap : public Map {
 public:
  ProjMap(Space domain, Space range, int const (&coordinates)[K], bool flag);

  void apply(std::span<double const> in, std::span<double> out) const override;
  void apply_inverse(std::span<double const> in, std::span<double> out) const override;
  void apply_derivative(std::span<double const> in, std::span<double> jacobian) const override;

  int coordinate(std::size_t k) const { return coordinates_[k]; }
  bool flag() const { return flag_; }

 private:
  int coordinates_[K];
  bool flag_;
};

class Proj2dMap : public ProjMap<2> {
 public:
  Proj2dMap(Space domain, Space range, int c0, int c1, bool flag);
};

class Proj3dMap : public ProjMap<3> {
 public:
  Proj3dMap(Space domain, Space range, int c0, int c1, int c2, bool flag);
};

extern template class ProjMap<2>;
extern template class ProjMap<3>;

}  // namespace grafon
