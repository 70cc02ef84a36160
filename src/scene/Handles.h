// The handle classes of the scene objects: grafon::Point, MultiPoint,
// Polyline, Polygon, Text, BoundingBox, Axes, MultiPolyline, Scene and the
// abstract GWinScene.  None adds a member to grafon::GeomObj; each one's
// operations reach its actual object (ActualObjects.h).
//
// Rules shared by all of them:
// - every mutating accessor calls detach() first (copy-on-write), after
//   its argument checks;
// - coordinate and vertex indices are checked: an index at or above the
//   dimension (coordinates) or the vertex count (vertices) throws
//   std::out_of_range("range violation");
// - a colour accessor marks the colour as set and returns it for
//   assignment (also when the caller only reads it: read colours, vertices
//   and attributes through a const handle, which neither detaches nor
//   marks anything);
// - const accessors neither detach nor copy.
//
// Defined in src/scene/GeomObj.cpp; the handles made from a space and Scene's
// membership operations in host/grafon/HostScene.cpp, Axes in
// host/grafon/ActualAxes.cpp.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "grafon/Color.h"
#include "grafon/Space.h"
#include "scene/GeomObj.h"

namespace grafon {

class ActualPoint;
class ActualText;
class ActualMultiPoint;
class ActualPolyline;
class ActualPolygon;
class ActualBoundingBox;
class ActualAxes;
class ActualMultiPolyline;
class ActualScene;
class GWin;

class Point : public GeomObj {
 public:
  // A point of the space at the origin (host).
  explicit Point(Space const& space);
  // A point of the space at the given coordinates (as many as the
  // dimension; std::out_of_range("range violation") otherwise) (host).
  Point(Space const& space, std::span<double const> coordinates);
  explicit Point(std::shared_ptr<ActualPoint> actual);
  Point(Map const& map, Point const& src);

  double& coord(std::size_t i);
  double coord(std::size_t i) const;
  std::span<double const> coords() const;
  Color& color();
  Color const& color() const;
};

class Text : public GeomObj {
 public:
  // size: a text size such as GUI::default_textsize; alignment: a placement
  // code (TextLayout.h).  The anchor starts at the origin.
  Text(Space const& space, std::string text, int size, int alignment);
  explicit Text(std::shared_ptr<ActualText> actual);
  Text(Map const& map, Text const& src);

  double& coord(std::size_t i);
  double coord(std::size_t i) const;
  std::span<double const> coords() const;
  Color& color();
  Color const& color() const;
  std::string const& text() const;
  int size() const;
  int alignment() const;
};

class MultiPoint : public GeomObj {
 public:
  // n vertices, all coordinates 0.
  MultiPoint(Space const& space, std::size_t n);
  explicit MultiPoint(std::shared_ptr<ActualMultiPoint> actual);
  MultiPoint(Map const& map, MultiPoint const& src);

  std::size_t n_vertices() const;
  std::span<double> vertex(std::size_t i);
  std::span<double const> vertex(std::size_t i) const;
  std::span<double> coords();
  std::span<double const> coords() const;
  Color& color();
  Color const& color() const;
};

class Polyline : public GeomObj {
 public:
  // n vertices, all coordinates 0.
  Polyline(Space const& space, std::size_t n);
  explicit Polyline(std::shared_ptr<ActualPolyline> actual);
  Polyline(Map const& map, Polyline const& src);

  std::size_t n_vertices() const;
  std::span<double> vertex(std::size_t i);
  std::span<double const> vertex(std::size_t i) const;
  // All coordinates, vertex-major.
  std::span<double> coords();
  std::span<double const> coords() const;
  Color& color();
  Color const& color() const;
};

class Polygon : public GeomObj {
 public:
  // n vertices, all coordinates 0.
  Polygon(Space const& space, std::size_t n);
  explicit Polygon(std::shared_ptr<ActualPolygon> actual);
  Polygon(Map const& map, Polygon const& src);

  std::size_t n_vertices() const;
  std::span<double> vertex(std::size_t i);
  std::span<double const> vertex(std::size_t i) const;
  std::span<double> coords();
  std::span<double const> coords() const;
  Color& edge_color();
  Color const& edge_color() const;
  Color& fill_color();
  Color const& fill_color() const;
};

class BoundingBox : public GeomObj {
 public:
  // The box lower..upper (each as many numbers as the dimension; else
  // std::out_of_range("range violation")).
  BoundingBox(Space const& space, std::span<double const> lower, std::span<double const> upper);
  explicit BoundingBox(std::shared_ptr<ActualBoundingBox> actual);
  BoundingBox(Map const& map, BoundingBox const& src);

  std::span<double const> lower() const;
  std::span<double const> upper() const;
  Color& color();
  Color const& color() const;
};

// Coordinate axes (host): one axis per coordinate k, running from lower[k]
// to upper[k] through the point of the box nearest to the origin, with
// ticks at round values and the given labels (missing labels are empty).
class Axes : public GeomObj {
 public:
  Axes(Space const& space, std::span<double const> lower, std::span<double const> upper,
       std::vector<std::string> labels = {});
  explicit Axes(std::shared_ptr<ActualAxes> actual);
  Axes(Map const& map, Axes const& src);

  Color& color();
  Color const& color() const;
};

class MultiPolyline : public GeomObj {
 public:
  // Empty (changed flag false).
  explicit MultiPolyline(Space const& space);
  explicit MultiPolyline(std::shared_ptr<ActualMultiPolyline> actual);
  MultiPolyline(Map const& map, MultiPolyline const& src);

  // Throws std::domain_error("incompatible spaces") when the polyline's
  // space is not this one's; else detach(), append a copy of the handle and
  // set the changed flag.
  void add(Polyline const& polyline);
  std::size_t size() const;
  std::list<Polyline> const& polylines() const;
};

// A group of scene objects of one space.  The scene operations are the
// host's: add (std::domain_error("incompatible spaces") for an object of
// another space, including a handle without an actual object), del_last
// (removes the last member; nothing on an empty scene), join (appends the
// members of another scene of the same space; same error otherwise),
// clear, and remove (takes out the first member that shares obj's actual
// object; false when there is none).  Each detaches first (remove only
// when it finds the member).
class Scene : public GeomObj {
 public:
  explicit Scene(Space const& space);
  explicit Scene(std::shared_ptr<ActualScene> actual);
  Scene(Map const& map, Scene const& src);
  ~Scene() override;

  // Goes through actual_scene().
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;

  virtual void add(GeomObj const& obj);
  virtual void del_last();
  virtual void join(Scene const& other);
  virtual void clear();
  virtual bool remove(GeomObj const& obj);

  // The actual scene (std::logic_error when there is none); the mutable
  // form detaches first.
  ActualScene& actual_scene();
  ActualScene const& actual_scene() const;

  std::size_t size() const;
  std::list<GeomObj> const& members() const;
};

// A scene that belongs to a window: the window class implements the two
// operations, which give the window itself.
class GWinScene : public Scene {
 public:
  using Scene::Scene;
  virtual GWin& gwin() = 0;
  virtual GWin const& gwin() const = 0;
};

}  // namespace grafon
