// grafon::ActualGeomObj: the shared, polymorphic data of a scene object.
//
// Members: its space and its attribute list.  Virtual operations after the
// destructor, in this order: clone, mappedClone, draw (host), distance,
// find_nearest, obscure (host), reveal (host), print (host), debug_print,
// name.
//
// clone(): a new shared copy of the same class.  mappedClone(map): a new
// object of the same class in map's range space whose coordinates are the
// source's mapped by map (colours, flags, text, size and alignment copied;
// the attribute list is left to the mapped handle, which copies it).
//
// distance(target, map) and find_nearest(target, map, out) measure in
// map's range space: the object's coordinates are mapped there and compared
// with target.  Both check their arguments first: map's domain must have
// the object's dimension (else std::domain_error("incompatible map
// dimension")) and target must hold as many numbers as map's range
// dimension (else std::domain_error("incompatible target dimension")).
//
// Drawing (host): draw(canvas) hands the object's figure to the canvas's
// renderer, in the canvas's 2-D view coordinates; obscure(canvas) takes the
// figure drawn on that canvas away again (hiding); reveal(canvas) shows it
// again (drawn once more, never twice); print(os) writes a readable listing
// of the object's data.
//
// Defined in src/scene/ActualObjects.cpp; print, obscure and reveal in
// host/grafon/Draw.cpp.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "grafon/Attribute.h"
#include "grafon/Space.h"

namespace grafon {

class Canvas;
class Map;
class Nearest;

class ActualGeomObj {
 public:
  explicit ActualGeomObj(Space space);
  ActualGeomObj(ActualGeomObj const&) = default;
  ActualGeomObj& operator=(ActualGeomObj const&) = delete;
  virtual ~ActualGeomObj();

  virtual std::shared_ptr<ActualGeomObj> clone() const = 0;
  virtual std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const = 0;
  virtual void draw(Canvas& canvas) const = 0;
  virtual std::optional<double> distance(std::span<double const> target, Map const& map) const = 0;
  virtual void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const = 0;
  virtual void obscure(Canvas& canvas) const;
  virtual void reveal(Canvas& canvas) const;
  virtual void print(std::ostream& os) const;
  // "ActualGeomObj::debug_print():\n", then "this = " and the address,
  // " name = " and name(), then "\n".
  virtual void debug_print(std::ostream& os) const;
  // "GeomObj" here; each class its own.
  virtual std::string name() const;

  Space const& space() const { return space_; }
  int dimension() const { return space_.dimension(); }
  std::list<Attribute>& attributes() { return attributes_; }
  std::list<Attribute> const& attributes() const { return attributes_; }

  // The argument checks of distance and find_nearest (see above).
  void check_query(std::span<double const> target, Map const& map) const;

 protected:
  // map's range space, after checking that map's domain is the source's
  // space (else std::domain_error("incompatible map domain")).
  static Space const& mapped_space(ActualGeomObj const& source, Map const& map);

 private:
  Space space_;
  std::list<Attribute> attributes_;
};

}  // namespace grafon
