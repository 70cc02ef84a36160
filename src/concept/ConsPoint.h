// ConsPoint<N>: a raw point of a zero contour, as the cell-wise contour
// builder finds it.  Beside the point itself it remembers where it came from:
// the index of the zero within its grid cell (soln), the face code of the
// cell edge the zero lies on (dir, 0 when it lies on no cell face) and the
// index of the grid cell (cube).  Default construction makes every field 0.
//
// Text form (one line, no newline):
//     coords TAB soln TAB dir TAB cube
// with the vectors in their own text form (elements separated by one blank).
// Reading takes the four fields in the same order, whitespace-separated,
// non-finite coordinates (nan, -nan, inf, -inf) included; the first failure
// leaves the fail state set and the later fields untouched.  A leading '-'
// on soln is a failure (it is unsigned).
//
// JSON form: {"coords_": {"data_": [...]}}, nothing else: the tokens by
// writeJSON(writer, p) to any writer of JSON tokens, the nlohmann value by
// to_json.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

#include <nlohmann/json_fwd.hpp>

#include "numerics/vecmat/FixedVector.h"

template <std::size_t N>
class ConsPoint {
 public:
  ConsPoint() = default;
  ConsPoint(VecMat::DVec<N> const& coords, std::uint64_t soln, int dir, VecMat::UVec<N> const& cube)
      : coords_(coords), soln_(soln), dir_(dir), cube_(cube) {}

  std::uint64_t soln() const { return soln_; }
  int dir() const { return dir_; }
  VecMat::UVec<N> const& cube() const { return cube_; }

  VecMat::DVec<N> coords_;

  friend std::ostream& operator<<(std::ostream& os, ConsPoint const& p) {
    return os << p.coords_ << '\t' << p.soln_ << '\t' << p.dir_ << '\t' << p.cube_;
  }

  friend std::istream& operator>>(std::istream& is, ConsPoint& p) {
    is >> p.coords_;
    if (is.flags() & std::ios_base::skipws) is >> std::ws;
    // Standard extraction would wrap a negative index into a huge one.
    if (is && is.peek() == '-') {
      is.setstate(std::ios_base::failbit);
      return is;
    }
    return is >> p.soln_ >> p.dir_ >> p.cube_;
  }

 private:
  std::uint64_t soln_ = 0;
  int dir_ = 0;
  VecMat::UVec<N> cube_;
};

template <class Writer, std::size_t N>
void writeJSON(Writer& writer, ConsPoint<N> const& p) {
  writer.beginObject();
  writer.key("coords_");
  writeJSON(writer, p.coords_);
  writer.endObject();
}

// Json is complete where the conversion is used.
template <std::size_t N, class Json = nlohmann::json>
void to_json(nlohmann::json& j, ConsPoint<N> const& p) {
  Json& out = j;
  out = Json::object();
  out["coords_"] = p.coords_;
}
