// grafon::GeomObj: the value handle of a scene object.
//
// A handle holds a shared pointer to a polymorphic actual object
// (grafon::ActualGeomObj, which holds the data) or nothing.  Copying a
// handle shares the actual object (atomic reference counts: copies may be
// taken on any thread); every mutation through a handle first calls
// detach(), which replaces a shared actual object by a private clone, so an
// actual object is never changed while it is shared through handles.
// Mutation through a handle is for the thread that owns the handle.
//
// Spans and references returned by the mutating accessors of the subclasses
// point into the actual object: they stay valid while this handle keeps it,
// but must not be kept across a copy of the handle (writing through them
// would then change an object that the copy shares).
//
// The subclasses (Handles.h) add no members.
#pragma once

#include <list>
#include <memory>
#include <span>

namespace grafon {

class ActualGeomObj;
class Attribute;
class Map;
class Nearest;
class Space;

class GeomObj {
 public:
  // No actual object.
  GeomObj() = default;
  explicit GeomObj(std::shared_ptr<ActualGeomObj> actual);
  // The mapped handle: a mapped clone of src's actual object in map's range
  // space (none when src has none), with a copy of src's attribute list.
  // Throws std::domain_error("incompatible map domain") when map's domain
  // is not src's space.
  GeomObj(Map const& map, GeomObj const& src);

  GeomObj(GeomObj const&) = default;
  GeomObj(GeomObj&&) noexcept = default;
  GeomObj& operator=(GeomObj const&) = default;
  GeomObj& operator=(GeomObj&&) noexcept = default;
  virtual ~GeomObj();

  // out's handle := this handle, then the actual object answers (see
  // ActualGeomObj::find_nearest).  A handle without an actual object writes
  // "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n" to standard
  // error and reports nothing found (out cleared).
  virtual void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const;

  // Replaces a shared actual object by a private clone.
  void detach();

  // The actual object's space; without one, writes
  // "WARNING: GeomObj::space(): actual_ == nullptr\n" to standard error and
  // returns the process-wide space "null" of dimension 0.
  Space const& space() const;

  // The actual object's attribute list (the non-const form detaches first,
  // so appending through a shared handle does not change the other
  // handles' object).  Without an actual object, writes
  // "WARNING: GeomObj::attributes(): actual_ == nullptr\n" to standard error
  // and returns a process-wide list that is emptied on every such call.
  std::list<Attribute>& attributes();
  std::list<Attribute> const& attributes() const;

  std::shared_ptr<ActualGeomObj> const& actual() const { return actual_; }
  bool has_actual() const { return actual_ != nullptr; }

 protected:
  // The actual object as the subclass's actual type; throws
  // std::logic_error when there is none.  The mutable form does not detach.
  template <class A>
  A& actual_as() const;

  std::shared_ptr<ActualGeomObj> actual_;
};

// Throws std::logic_error("grafon::GeomObj: no actual object").
[[noreturn]] void throw_no_actual();

template <class A>
A& GeomObj::actual_as() const {
  if (!actual_) throw_no_actual();
  return static_cast<A&>(*actual_);
}

}  // namespace grafon
