// The component block: the text form of a list of curve components, shared
// by the classifications and the unclassified Hugoniot locus.
//
//     # n_comps: k
//     <header line, written once, whatever k>
//     # n_points: m          (then m point lines, per component)
//     <point>
//
// Every line ends with "\n"; a point line is the point's own text form.
//
// Reading (readComponentBlock) is all or nothing: the components are read
// into a list of their own, which replaces the target only when the whole
// block was read; when any part fails the target keeps what it held:
//   - "# n_comps: " and the count k, then the header line (skipped from "#"
//     to its newline);
//   - per component, "# n_points: ", its count m and the newline;
//   - m point lines, each a default point read by its text reader and then
//     the newline.
// A part fails when the stream is no longer good after it, which includes
// the end-of-file state.  The labels are searched
// forward only: the labelled search wraps to the start of the stream, and a
// label found behind the read position (a truncated block "finding" an
// earlier component again) fails the stream instead; a missing label sets
// bad as well, a field that does not parse only fail.  Nothing is allocated
// from a count read from input: components and points are appended as they
// are read.  Negative counts fail.
#pragma once

#include <cstddef>
#include <ios>
#include <istream>
#include <list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <tessik/label.h>

#include "concept/ListText.h"

namespace componentblock {

// The forward-only label search of ListText.h (fail and bad when the match
// does not lie at or after the read position), leaving a stream that has
// failed already as it is.
inline std::istream& expectAhead(std::istream& is, std::string const& text) {
  if (!is) return is;
  return ::expectAhead(is, text);
}

// An unsigned count; a leading '-' fails instead of wrapping around.
inline std::istream& readCount(std::istream& is, unsigned long& count) {
  if (is.flags() & std::ios_base::skipws) is >> std::ws;
  if (is && is.peek() == '-') {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  return is >> count;
}

inline std::string const& compsLabel() {
  static std::string const text = "# n_comps: ";
  return text;
}
inline std::string const& pointsLabel() {
  static std::string const text = "# n_points: ";
  return text;
}

}  // namespace componentblock

template <class P>
void writeComponentBlock(std::ostream& os, std::list<std::list<P>> const& comps, std::string const& header) {
  os << componentblock::compsLabel() << comps.size() << "\n" << header;
  for (std::list<P> const& comp : comps) {
    os << componentblock::pointsLabel() << comp.size() << "\n";
    for (P const& point : comp) os << point << "\n";
  }
}

template <class P>
std::istream& readComponentBlock(std::istream& is, std::list<std::list<P>>& comps) {
  using componentblock::expectAhead;
  static std::string const hash = "#";
  static std::string const newline = "\n";
  unsigned long nComps = 0;
  expectAhead(is, componentblock::compsLabel());
  componentblock::readCount(is, nComps);
  expectAhead(is, hash);
  expectAhead(is, newline);
  if (!is.good()) return is;

  auto readPointLine = [](std::istream& in, P& point) {
    point = P{};
    in >> point;
    expectAhead(in, newline);
  };
  std::list<std::list<P>> read;
  for (unsigned long c = 0; c < nComps; ++c) {
    unsigned long nPoints = 0;
    expectAhead(is, componentblock::pointsLabel());
    componentblock::readCount(is, nPoints);
    expectAhead(is, newline);
    if (!is.good()) return is;

    std::vector<P> points;
    readList(is, nPoints, points, readPointLine);
    if (!is.good()) return is;
    read.emplace_back(points.begin(), points.end());
  }
  comps = std::move(read);
  return is;
}
