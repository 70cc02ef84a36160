// The handle operations that the plug-in carries.
#include "scene/GeomObj.h"

#include <iostream>
#include <stdexcept>
#include <utility>

#include "grafon/Map.h"
#include "grafon/Nearest.h"
#include "grafon/Space.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"

namespace grafon {

// Out of line so that actual_as can call it when actual_ is null; [[noreturn]] lets that
// template's null branch end without returning a reference.
[[noreturn]] void throw_no_actual() { throw std::logic_error("grafon::GeomObj: no actual object"); }

// Takes over the shared pointer as given; a null pointer makes a handle without an actual object,
// the same state as the default constructor.
GeomObj::GeomObj(std::shared_ptr<ActualGeomObj> actual) : actual_(std::move(actual)) {}

// A null src gives a null handle without consulting the map, so no domain check happens then;
// otherwise mappedClone builds the new object in the map's range space.
GeomObj::GeomObj(Map const& map, GeomObj const& src)
    : actual_(src.actual_ ? src.actual_->mappedClone(map) : nullptr) {
  // The attribute list is copied from src after cloning, so the mapped handle carries the source's
  // styles while src's own list stays untouched.
  if (actual_) actual_->attributes() = src.actual_->attributes();
}

// Releasing actual_ drops this handle's reference; the actual object goes away only with its last
// handle.
GeomObj::~GeomObj() = default;

// Shared by every handle type except Scene, which repeats this sequence through actual_scene().
void GeomObj::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  // Set before the null check, so even a handle without an actual object leaves out naming this
  // handle; a container such as a multipolyline sets its own handle here first.
  out.set_handle(*this);
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n";
    // Clearing makes out report nothing found, even if the caller had filled it beforehand.
    out.clear();
    return;
  }
  actual_->find_nearest(target, map, out);
}

// A use_count of 1 means this handle is the sole owner, so a mutation changes the object in place
// and keeps its address; a null handle stays null. After a clone, the old object stays with the
// other handles and this handle owns the new one.
void GeomObj::detach() {
  if (actual_ && actual_.use_count() > 1) actual_ = actual_->clone();
}

// The fallback is a function-local static, built once, so every call on any null handle returns
// the same reference; the warning is written on each call, not just the first.
Space const& GeomObj::space() const {
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::space(): actual_ == nullptr\n";
    static const Space nullSpace("null", 0);
    return nullSpace;
  }
  return actual_->space();
}

namespace {
// The list is emptied on every call, so anything appended through an earlier reference is gone by
// the next call; both attributes() forms use it and both warn.
std::list<Attribute>& fallbackAttributes() {
  std::cerr << "WARNING: GeomObj::attributes(): actual_ == nullptr\n";
  static std::list<Attribute> fallback;
  fallback.clear();
  return fallback;
}
}  // namespace

// Detaching before returning is what keeps an append through a copied handle out of the other
// handles' list; a null handle has nothing to detach.
std::list<Attribute>& GeomObj::attributes() {
  if (!actual_) return fallbackAttributes();
  detach();
  return actual_->attributes();
}

// Does not detach, so reading a shared handle's attributes never clones.
std::list<Attribute> const& GeomObj::attributes() const {
  if (!actual_) return fallbackAttributes();
  return actual_->attributes();
}

// ---- checked element access shared by the handles

namespace {

// Clamps a negative dimension to 0 before the cast, so it never wraps to a huge size_t; with 0,
// every index then fails checkIndex.
std::size_t dimensionOf(ActualGeomObj const& a) {
  return a.dimension() > 0 ? static_cast<std::size_t>(a.dimension()) : 0;
}

// With n == 0, every i throws, e.g. vertex(0) of a multipoint with no vertices.
void checkIndex(std::size_t i, std::size_t n) {
  if (i >= n) throw std::out_of_range("range violation");
}

// Coordinates are vertex-major: with dimension d = 2, vertex i = 1 is elements 2 and 3 of
// coords(). The handles check i against the vertex count before calling.
std::span<double> vertexOf(ActualMultiPoint& a, std::size_t i) {
  const std::size_t d = dimensionOf(a);
  return std::span<double>(a.coords()).subspan(i * d, d);
}

// Same slicing as the mutable form, read-only; it does not detach.
std::span<double const> vertexOf(ActualMultiPoint const& a, std::size_t i) {
  const std::size_t d = dimensionOf(a);
  return std::span<double const>(a.coords()).subspan(i * d, d);
}

}  // namespace

// ---- Point

Point::Point(std::shared_ptr<ActualPoint> actual) : GeomObj(std::move(actual)) {}
Point::Point(Map const& map, Point const& src) : GeomObj(map, src) {}

// The index is checked before detach, so a failed check leaves a shared object shared. The
// reference is looked up again after detach because detach may replace actual_.
double& Point::coord(std::size_t i) {
  checkIndex(i, dimensionOf(actual_as<ActualPoint>()));
  detach();
  return actual_as<ActualPoint>().coords()[i];
}

// No detach, so reading a coordinate through a copy keeps the object shared.
double Point::coord(std::size_t i) const {
  auto const& a = actual_as<const ActualPoint>();
  checkIndex(i, dimensionOf(a));
  return a.coords()[i];
}

std::span<double const> Point::coords() const { return actual_as<const ActualPoint>().coords(); }

// The first actual_as call only checks that an actual object exists before detaching; the
// reference is taken after detach, since detach may replace actual_. The colour is marked as set
// even when the caller only reads it.
Color& Point::color() {
  actual_as<ActualPoint>();
  detach();
  auto& a = actual_as<ActualPoint>();
  a.mark_color_set();
  return a.color(0);
}

// Neither detaches nor marks the colour.
Color const& Point::color() const { return actual_as<const ActualPoint>().color(0); }

// ---- Text

Text::Text(Space const& space, std::string text, int size, int alignment)
    : GeomObj(std::make_shared<ActualText>(space, std::move(text), size, alignment)) {}
// Takes an existing actual text object; a null pointer gives a null handle.
Text::Text(std::shared_ptr<ActualText> actual) : GeomObj(std::move(actual)) {}
Text::Text(Map const& map, Text const& src) : GeomObj(map, src) {}

// Same order as Point::coord: check the index, then detach, then take the reference from the
// possibly new object.
double& Text::coord(std::size_t i) {
  checkIndex(i, dimensionOf(actual_as<ActualText>()));
  detach();
  return actual_as<ActualText>().coords()[i];
}

// Reads without detaching; an index at or above the dimension throws "range violation".
double Text::coord(std::size_t i) const {
  auto const& a = actual_as<const ActualText>();
  checkIndex(i, dimensionOf(a));
  return a.coords()[i];
}

std::span<double const> Text::coords() const { return actual_as<const ActualText>().coords(); }

// Same sequence as Point::color: check, detach, mark as set, then return slot 0.
Color& Text::color() {
  actual_as<ActualText>();
  detach();
  auto& a = actual_as<ActualText>();
  a.mark_color_set();
  return a.color(0);
}

Color const& Text::color() const { return actual_as<const ActualText>().color(0); }
// The text, size and alignment have only const accessors, so nothing here detaches.
std::string const& Text::text() const { return actual_as<const ActualText>().text(); }
int Text::size() const { return actual_as<const ActualText>().size(); }
int Text::alignment() const { return actual_as<const ActualText>().alignment(); }

// ---- MultiPoint, Polyline, Polygon

MultiPoint::MultiPoint(std::shared_ptr<ActualMultiPoint> actual) : GeomObj(std::move(actual)) {}
MultiPoint::MultiPoint(Map const& map, MultiPoint const& src) : GeomObj(map, src) {}

// Throws std::logic_error through actual_as when the handle has no actual object.
std::size_t MultiPoint::n_vertices() const { return actual_as<const ActualMultiPoint>().n_vertices(); }

// The vertex count is read from the possibly shared object before detaching, so an out-of-range
// index throws without cloning.
std::span<double> MultiPoint::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualMultiPoint>(), i);
}

// Same check, read-only and without detach.
std::span<double const> MultiPoint::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualMultiPoint>(), i);
}

// The whole vertex-major array with no index check; it detaches like any mutating accessor.
std::span<double> MultiPoint::coords() {
  actual_as<ActualMultiPoint>();
  detach();
  return actual_as<ActualMultiPoint>().coords();
}

std::span<double const> MultiPoint::coords() const { return actual_as<const ActualMultiPoint>().coords(); }

// Marks and returns colour slot 0 after detaching.
Color& MultiPoint::color() {
  actual_as<ActualMultiPoint>();
  detach();
  auto& a = actual_as<ActualMultiPoint>();
  a.mark_color_set();
  return a.color(0);
}

Color const& MultiPoint::color() const { return actual_as<const ActualMultiPoint>().color(0); }

// n vertices of the space's dimension, all 0, e.g. 4 vertices in a 3-dimensional space hold 12
// coordinates.
Polyline::Polyline(Space const& space, std::size_t n) : GeomObj(std::make_shared<ActualPolyline>(space, n)) {}
Polyline::Polyline(std::shared_ptr<ActualPolyline> actual) : GeomObj(std::move(actual)) {}
Polyline::Polyline(Map const& map, Polyline const& src) : GeomObj(map, src) {}

std::size_t Polyline::n_vertices() const { return actual_as<const ActualPolyline>().n_vertices(); }

// Check, then detach, then slice, as in MultiPoint::vertex.
std::span<double> Polyline::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualPolyline>(), i);
}

std::span<double const> Polyline::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualPolyline>(), i);
}

// Writing through this span changes only this handle's object, because the detach comes first.
std::span<double> Polyline::coords() {
  actual_as<ActualPolyline>();
  detach();
  return actual_as<ActualPolyline>().coords();
}

std::span<double const> Polyline::coords() const { return actual_as<const ActualPolyline>().coords(); }

// Same check-detach-mark sequence; slot 0 holds the line colour.
Color& Polyline::color() {
  actual_as<ActualPolyline>();
  detach();
  auto& a = actual_as<ActualPolyline>();
  a.mark_color_set();
  return a.color(0);
}

Color const& Polyline::color() const { return actual_as<const ActualPolyline>().color(0); }

// Same zero-filled layout as the Polyline constructor.
Polygon::Polygon(Space const& space, std::size_t n) : GeomObj(std::make_shared<ActualPolygon>(space, n)) {}
Polygon::Polygon(std::shared_ptr<ActualPolygon> actual) : GeomObj(std::move(actual)) {}
Polygon::Polygon(Map const& map, Polygon const& src) : GeomObj(map, src) {}

std::size_t Polygon::n_vertices() const { return actual_as<const ActualPolygon>().n_vertices(); }

// Index checked against this polygon's own vertex count before detaching.
std::span<double> Polygon::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualPolygon>(), i);
}

std::span<double const> Polygon::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualPolygon>(), i);
}

// Vertex-major, as for Polyline.
std::span<double> Polygon::coords() {
  actual_as<ActualPolygon>();
  detach();
  return actual_as<ActualPolygon>().coords();
}

std::span<double const> Polygon::coords() const { return actual_as<const ActualPolygon>().coords(); }

// The edge colour is slot 0; both colour setters mark the same set flag.
Color& Polygon::edge_color() {
  actual_as<ActualPolygon>();
  detach();
  auto& a = actual_as<ActualPolygon>();
  a.mark_color_set();
  return a.color(0);
}

Color const& Polygon::edge_color() const { return actual_as<const ActualPolygon>().color(0); }

// The fill colour is slot 2 of the same object; setting it detaches first, like the edge colour.
Color& Polygon::fill_color() {
  actual_as<ActualPolygon>();
  detach();
  auto& a = actual_as<ActualPolygon>();
  a.mark_color_set();
  return a.color(2);
}

Color const& Polygon::fill_color() const { return actual_as<const ActualPolygon>().color(2); }

// ---- BoundingBox (mapped handle and accessors)

BoundingBox::BoundingBox(std::shared_ptr<ActualBoundingBox> actual) : GeomObj(std::move(actual)) {}
BoundingBox::BoundingBox(Map const& map, BoundingBox const& src) : GeomObj(map, src) {}

// The corners have only const accessors, so a box's bounds cannot be changed through the handle.
std::span<double const> BoundingBox::lower() const { return actual_as<const ActualBoundingBox>().lower(); }
std::span<double const> BoundingBox::upper() const { return actual_as<const ActualBoundingBox>().upper(); }

// Colour slot 0, after detach, marked as set.
Color& BoundingBox::color() {
  actual_as<ActualBoundingBox>();
  detach();
  auto& a = actual_as<ActualBoundingBox>();
  a.mark_color_set();
  return a.color(0);
}

Color const& BoundingBox::color() const { return actual_as<const ActualBoundingBox>().color(0); }

// ---- MultiPolyline

MultiPolyline::MultiPolyline(Space const& space) : GeomObj(std::make_shared<ActualMultiPolyline>(space)) {}
MultiPolyline::MultiPolyline(std::shared_ptr<ActualMultiPolyline> actual) : GeomObj(std::move(actual)) {}
MultiPolyline::MultiPolyline(Map const& map, MultiPolyline const& src) : GeomObj(map, src) {}

// The space check comes before detach, so a failed add leaves the object shared and the list
// unchanged. The appended handle shares the polyline's actual object, so a later write through the
// caller's handle detaches that handle and leaves the member as it was. Spaces compare equal by
// name and dimension.
void MultiPolyline::add(Polyline const& polyline) {
  if (!(polyline.space() == space())) throw std::domain_error("incompatible spaces");
  detach();
  auto& a = actual_as<ActualMultiPolyline>();
  a.polylines().push_back(polyline);
  a.set_changed(true);
}

// Counts member polylines, not vertices.
std::size_t MultiPolyline::size() const { return actual_as<const ActualMultiPolyline>().polylines().size(); }

// Const only; members are changed only through add.
std::list<Polyline> const& MultiPolyline::polylines() const {
  return actual_as<const ActualMultiPolyline>().polylines();
}

// ---- Scene (the parts the plug-in carries)

Scene::Scene(Space const& space) : GeomObj(std::make_shared<ActualScene>(space)) {}
Scene::Scene(std::shared_ptr<ActualScene> actual) : GeomObj(std::move(actual)) {}
Scene::Scene(Map const& map, Scene const& src) : GeomObj(map, src) {}
// Defined here beside Scene's other members; releasing actual_ drops this handle's reference.
Scene::~Scene() = default;

// The null check must come before actual_scene(), which throws std::logic_error without an actual
// object; otherwise it behaves like GeomObj::find_nearest.
void Scene::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  out.set_handle(*this);
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n";
    out.clear();
    return;
  }
  actual_scene().find_nearest(target, map, out);
}

}  // namespace grafon
