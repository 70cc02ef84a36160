// grafon::Nearest: the answer of a nearest-point query on a scene object.
//
// found, the distance, the handle that answered, a pointer to the
// coordinate array of the answering object (unmapped, vertex-major), the
// vertex index and the dimension.  A cleared record (and a new one) has
// found false, distance 0, no handle, a null pointer, index 0 and
// dimension 0.  The coordinate pointer points into the actual object that
// the record's handle keeps alive; it must not be used after a mutation
// through another handle of that object.
#pragma once

#include <cstddef>
#include <optional>

#include "scene/GeomObj.h"

namespace grafon {

class Nearest {
 public:
  Nearest() = default;

  bool found() const { return found_; }
  // The distance when something was found.
  std::optional<double> distance() const { return found_ ? std::optional<double>(distance_) : std::nullopt; }
  double raw_distance() const { return distance_; }
  GeomObj const& handle() const { return handle_; }
  double const* coords() const { return coords_; }
  std::size_t index() const { return index_; }
  int dimension() const { return dimension_; }

  void clear() { *this = Nearest(); }
  void set_handle(GeomObj const& handle) { handle_ = handle; }
  // found := true, distance := d; the other fields stay.
  void set_found(double d) {
    found_ = true;
    distance_ = d;
  }
  // found := true and every field but the handle.
  void set(double d, double const* coords, std::size_t index, int dimension) {
    found_ = true;
    distance_ = d;
    coords_ = coords;
    index_ = index;
    dimension_ = dimension;
  }

 private:
  bool found_ = false;
  double distance_ = 0.0;
  GeomObj handle_;
  double const* coords_ = nullptr;
  std::size_t index_ = 0;
  int dimension_ = 0;
};

}  // namespace grafon
