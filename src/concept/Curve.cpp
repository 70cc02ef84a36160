// Curve<M>: evaluation of the parametrised polyline and its text form.
#include "concept/Curve.h"

#include <ios>
#include <stdexcept>

#include <tessik/Check.h>
#include <tessik/label.h>

#include "concept/ListText.h"

namespace {

// Made on first use, so that reading or writing a curve works from any
// static initialiser too.
std::string const& newline() {
  static std::string const text = "\n";
  return text;
}
std::string const& sizeLabel() {
  static std::string const text = "Curve Size: ";
  return text;
}
std::string const& pointsLabel() {
  static std::string const text = "Curve Points:\n";
  return text;
}

}  // namespace

template <std::size_t M>
void Curve<M>::evaluate(VecMat::DVec<M>& value, VecMat::FixedMatrix<double, M, 1>&,
                        VecMat::FixedVector<VecMat::FixedMatrix<double, 1, 1>, M>&, VecMat::DVec<1> const& x,
                        unsigned int order) const {
  double const p = x[0];
  // Written so that a NaN parameter fails too.
  TESSIK_CHECK(0. <= p and p <= 1., "curve parameter outside [0, 1]");
  std::size_t const isize = points_.size();
  TESSIK_CHECK(isize >= 2, "a curve needs at least two points");

  double const s = static_cast<double>(isize - 1) * p;
  std::size_t const i = static_cast<std::size_t>(s);
  double const f = s - static_cast<double>(i);
  if (i >= isize - 1) {
    value = points_[isize - 1];
  } else {
    value = (1.0 - f) * points_[i] + f * points_[i + 1];
  }

  if (order != 0) throw std::logic_error("not implemented");
}

template <std::size_t M>
std::string const& Curve<M>::search_string() const {
  static std::string const text = "Curve";
  return text;
}

template <std::size_t M>
void Curve<M>::insert(std::ostream& os) const {
  os << search_string() << "\n" << sizeLabel() << points_.size() << "\n" << pointsLabel();
  for (VecMat::DVec<M> const& point : points_) os << point << "\n";
}

template <std::size_t M>
void Curve<M>::extract(std::istream& is) {
  // Every heading lies ahead: a stream that holds one curve reads it once.
  if (!expectAhead(is, search_string()) || !expectAhead(is, newline()) || !expectAhead(is, sizeLabel())) return;

  // The count only bounds the loop below: nothing is allocated from it.
  if (is.flags() & std::ios_base::skipws) is >> std::ws;
  if (is && is.peek() == '-') {
    is.setstate(std::ios_base::failbit);
    return;
  }
  unsigned long count = 0;
  if (!(is >> count)) return;
  if (count > max_points) {
    is.setstate(std::ios_base::failbit);
    return;
  }
  if (!expectAhead(is, newline()) || !expectAhead(is, pointsLabel())) return;

  // One point a line, read forward only: a search for the end of a line
  // would wrap to the start of the stream after a last line that lacks it.
  readList(is, count, points_, readLine<VecMat::DVec<M>>);
}

template class Curve<2>;
