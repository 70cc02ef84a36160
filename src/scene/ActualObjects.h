// The actual scene objects (the data behind the handles of Handles.h).
//
// | class               | members after the base                                   | name()          |
// |---------------------|----------------------------------------------------------|-----------------|
// | ActualPoint         | two colours, colour-set flag, coordinates (dimension)    | "Point"         |
// | ActualText          | two colours, colour-set flag, text, size, alignment,     | "Text"          |
// |                     | anchor coordinates                                       |                 |
// | ActualMultiPoint    | four colours, colour-set flag, coords_ (vertex-major)    | "MultiPoint"    |
// | ActualPolyline      | (base ActualMultiPoint) none; its colour is the first    | "Polyline"      |
// | ActualPolygon       | (base ActualMultiPoint) none; edge colour the first,     | "Polygon"       |
// |                     | fill colour the third                                    |                 |
// | ActualBoundingBox   | two colours, colour-set flag, corners (lower, upper)     | "BoundingBox"   |
// | ActualMultiPolyline | Polyline handles, two host work arrays, changed flag     | "MultiPolyline" |
// | ActualScene         | GeomObj handles, two host fields (0 and -1)              | "Scene"         |
//
// (ActualAxes and ActualAxis are the host's: grafon/ActualAxes.h.)
// Colours start as FOREGROUND, the colour-set flag false, coordinates 0.
//
// Copies (clone) keep everything, the attribute list included.  The copies
// of a scene and a multipolyline share the member handles, reset the host
// fields and work arrays and set the multipolyline's changed flag.
//
// Mapped construction (mappedClone): the new object lives in the map's
// range space; a map whose domain is not the source's space throws
// std::domain_error("incompatible map domain") (the scene makes no check of
// its own: its members do).  Point and text map their coordinates; the
// multipoint family maps every vertex, keeping the count; the bounding box
// maps both corners; multipolyline and scene map each member through a
// mapped handle.  A map always receives spans of exactly its domain and
// range dimensions, so it cannot write past the range dimension; the
// distance and nearest-point queries check the map's domain dimension and
// the target's length (ActualGeomObj.h).
//
// distance: the smallest Euclidean distance from the target to a mapped
// vertex (the square root of the smallest squared distance, which starts
// at the largest double): point, text and the multipoint family always
// answer (no vertices: sqrt of the largest double); a multipolyline gives
// the smallest of its polylines' distances (the largest double when it has
// none); bounding box, axes and axis give none; a scene (host) gives the
// smallest of its members' answers, none when no member answers.
//
// find_nearest: point and multipoint family write their working values to
// standard error (always, no debug name), see ActualObjects.cpp; text
// answers silently; a multipolyline takes the first nearest of its
// polylines; bounding box, axes and axis report nothing found.
//
// Defined in src/scene/ActualObjects.cpp; draw, print, obscure and reveal in
// host/grafon/Draw.cpp, and ActualScene's distance, find_nearest and
// debug_print in host/grafon/HostScene.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "grafon/Color.h"
#include "scene/ActualGeomObj.h"
#include "scene/GeomObj.h"
#include "scene/Handles.h"

namespace grafon {

// The K colours of an actual object, FOREGROUND until set, and whether the
// caller set any (an unset colour is drawn in the renderer's default).
template <std::size_t K>
class ObjectColors {
 public:
  Color& color(std::size_t k) { return colors_.at(k); }
  Color const& color(std::size_t k) const { return colors_.at(k); }
  bool color_set() const { return color_set_; }
  void mark_color_set() { color_set_ = true; }

 protected:
  std::array<Color, K> colors_ = [] {
    std::array<Color, K> all;
    all.fill(Color::FOREGROUND);
    return all;
  }();
  bool color_set_ = false;
};

class ActualPoint : public ActualGeomObj, public ObjectColors<2> {
 public:
  explicit ActualPoint(Space space);
  ActualPoint(ActualPoint const&) = default;
  ActualPoint(ActualPoint const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  std::vector<double>& coords() { return coords_; }
  std::vector<double> const& coords() const { return coords_; }

 private:
  std::vector<double> coords_;
};

class ActualText : public ActualGeomObj, public ObjectColors<2> {
 public:
  ActualText(Space space, std::string text, int size, int alignment);
  ActualText(ActualText const&) = default;
  ActualText(ActualText const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  std::string const& text() const { return text_; }
  int size() const { return size_; }
  int alignment() const { return alignment_; }
  std::vector<double>& coords() { return coords_; }
  std::vector<double> const& coords() const { return coords_; }

 private:
  std::string text_;
  int size_;
  int alignment_;
  std::vector<double> coords_;
};

class ActualMultiPoint : public ActualGeomObj, public ObjectColors<4> {
 public:
  ActualMultiPoint(Space space, std::size_t n);
  ActualMultiPoint(ActualMultiPoint const&) = default;
  ActualMultiPoint(ActualMultiPoint const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  std::size_t n_vertices() const;
  std::vector<double>& coords() { return coords_; }
  std::vector<double> const& coords() const { return coords_; }

 protected:
  // The coordinates of every vertex mapped by map (range dimension each).
  std::vector<double> mapped_coords(Map const& map) const;

 private:
  std::vector<double> coords_;
};

class ActualPolyline : public ActualMultiPoint {
 public:
  ActualPolyline(Space space, std::size_t n);
  ActualPolyline(ActualPolyline const&) = default;
  ActualPolyline(ActualPolyline const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::string name() const override;
};

class ActualPolygon : public ActualMultiPoint {
 public:
  ActualPolygon(Space space, std::size_t n);
  ActualPolygon(ActualPolygon const&) = default;
  ActualPolygon(ActualPolygon const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::string name() const override;
};

class ActualBoundingBox : public ActualGeomObj, public ObjectColors<2> {
 public:
  // Both corners 0.
  explicit ActualBoundingBox(Space space);
  ActualBoundingBox(ActualBoundingBox const&) = default;
  ActualBoundingBox(ActualBoundingBox const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  // Lower corner, then upper corner.
  std::vector<double>& corners() { return corners_; }
  std::vector<double> const& corners() const { return corners_; }
  std::span<double const> lower() const;
  std::span<double const> upper() const;

 private:
  std::vector<double> corners_;
};

class ActualMultiPolyline : public ActualGeomObj {
 public:
  explicit ActualMultiPolyline(Space space);
  ActualMultiPolyline(ActualMultiPolyline const& source);
  ActualMultiPolyline(ActualMultiPolyline const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void obscure(Canvas& canvas) const override;
  void reveal(Canvas& canvas) const override;
  void print(std::ostream& os) const override;
  std::string name() const override;

  std::list<Polyline>& polylines() { return polylines_; }
  std::list<Polyline> const& polylines() const { return polylines_; }
  bool changed() const { return changed_; }
  void set_changed(bool changed) { changed_ = changed; }
  // The host's work arrays (kept for an on-screen renderer's cache; empty
  // after construction and copy).
  std::vector<double> const& work_coords() const { return workCoords_; }
  std::vector<std::size_t> const& work_starts() const { return workStarts_; }

 private:
  std::list<Polyline> polylines_;
  std::vector<double> workCoords_;
  std::vector<std::size_t> workStarts_;
  bool changed_ = false;
};

class ActualScene : public ActualGeomObj {
 public:
  explicit ActualScene(Space space);
  ActualScene(ActualScene const& source);
  ActualScene(ActualScene const& source, Map const& map);

  std::shared_ptr<ActualGeomObj> clone() const override;
  std::shared_ptr<ActualGeomObj> mappedClone(Map const& map) const override;
  void draw(Canvas& canvas) const override;
  std::optional<double> distance(std::span<double const> target, Map const& map) const override;
  // The first nearest answer among the members (each asked through its
  // handle into a cleared record); out cleared when the scene is empty or
  // no member found anything (host).
  void find_nearest(std::span<double const> target, Map const& map, Nearest& out) const override;
  void obscure(Canvas& canvas) const override;
  void reveal(Canvas& canvas) const override;
  void print(std::ostream& os) const override;
  // The base text, then each member's debug_print (host).
  void debug_print(std::ostream& os) const override;
  std::string name() const override;

  std::list<GeomObj>& members() { return members_; }
  std::list<GeomObj> const& members() const { return members_; }

  // Host fields: the count of changes made through the scene operations
  // (0 after construction and copy) and the index of a highlighted member
  // (-1: none).
  int changes() const { return changes_; }
  void count_change() { ++changes_; }
  int highlighted() const { return highlighted_; }
  void set_highlighted(int index) { highlighted_ = index; }

 private:
  std::list<GeomObj> members_;
  int changes_ = 0;
  int highlighted_ = -1;
};

}  // namespace grafon
