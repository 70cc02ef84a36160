// grafon::Space: a named coordinate space of a fixed dimension.
//
// A Space is a value handle on an immutable record {name, dimension}:
// constructing one creates the record, copies share it.  Two spaces are
// equal when their dimensions and their names are equal; the records need
// not be the same object.  The record is never changed, so spaces may be
// copied and compared on any thread.  A negative dimension is refused
// (std::invalid_argument).
//
// Defined in host/grafon/Space.cpp.
#pragma once

#include <memory>
#include <ostream>
#include <string>

namespace grafon {

class Space {
 public:
  Space(std::string name, int dimension);

  std::string const& name() const { return record_->name; }
  int dimension() const { return record_->dimension; }

  // True when both handles share one record (equality does not need it).
  bool same_record(Space const& other) const { return record_ == other.record_; }

  friend bool operator==(Space const& a, Space const& b) {
    return a.record_ == b.record_ ||
           (a.record_->dimension == b.record_->dimension && a.record_->name == b.record_->name);
  }

 private:
  struct Record {
    std::string name;
    int dimension;
  };
  std::shared_ptr<const Record> record_;
};

// "<name>" (<dimension>-D)
std::ostream& operator<<(std::ostream& os, Space const& space);

}  // namespace grafon
