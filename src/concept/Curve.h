// Curve<M>: a polyline in R^M with n points P_0 .. P_{n-1}, parametrised over
// [0, 1] as a jet of one variable (only Curve<2> is built).
//
// The maths: with s = (n - 1) p, i = floor(s) and f = s - i,
//     c(p) = (1 - f) P_i + f P_{i+1}   for i < n - 1,   c(1) = P_{n-1},
// so c(k / (n - 1)) = P_k and each segment is run through at constant speed
// (n - 1) (P_{k+1} - P_k).  Evaluation needs 0 <= p <= 1 and n >= 2 (always-on
// checks); only the value is offered: a request for derivatives writes the
// value and then throws std::logic_error("not implemented").
//
// Text form:
//     Curve
//     Curve Size: <n>
//     Curve Points:
//     <x> <y>            (one line per point)
// The coordinates are written in the stream's formatting, a non-finite one
// as nan, -nan, inf or -inf, and read back as written (VecMat::readReal).
// Reading finds each heading ahead of the read position (expectAhead,
// ListText.h: a missing label, or one that stands only behind the position,
// leaves fail and bad set), so a stream of curves reads each once.  The count is not trusted: a negative count, one that does not
// read as a number, or one above max_points sets the fail state.  The
// points are then read forward only, one a line (readList, ListText.h): a
// point list that ends early, holds a bad number or would have the stream
// go back sets the fail state.  A failed read keeps the points the curve
// had; a successful one replaces them, and nothing is allocated from the
// count beyond the points actually read.
#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include <tessik/Extractable.h>
#include <tessik/Insertable.h>

#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/FixedVector.h"
#include "riemann/jets/Jet.h"

template <std::size_t M>
class Curve : public Jet<1, M>, public Insertable, public Extractable {
 public:
  // The largest point count a curve text may announce.
  static constexpr std::size_t max_points = 100'000'000;

  Curve() = default;

  using Jet<1, M>::evaluate;
  void evaluate(VecMat::DVec<M>& value, VecMat::FixedMatrix<double, M, 1>& first,
                VecMat::FixedVector<VecMat::FixedMatrix<double, 1, 1>, M>& second, VecMat::DVec<1> const& x,
                unsigned int order) const override;

  std::string const& search_string() const override;
  void insert(std::ostream& os) const override;
  void extract(std::istream& is) override;

  std::vector<VecMat::DVec<M>>& points() { return points_; }
  std::vector<VecMat::DVec<M>> const& points() const { return points_; }

 private:
  std::vector<VecMat::DVec<M>> points_;
};

extern template class Curve<2>;
