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

[[noreturn]] void throw_no_actual() { throw std::logic_error("grafon::GeomObj: no actual object"); }

GeomObj::GeomObj(std::shared_ptr<ActualGeomObj> actual) : actual_(std::move(actual)) {}

GeomObj::GeomObj(const Map& map, const GeomObj& src)
    : actual_(src.actual_ ? src.actual_->mappedClone(map) : nullptr) {
  if (actual_) actual_->attributes() = src.actual_->attributes();
}

GeomObj::~GeomObj() = default;

void GeomObj::find_nearest(std::span<const double> target, const Map& map, Nearest& out) const {
  out.set_handle(*this);
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n";
    out.clear();
    return;
  }
  actual_->find_nearest(target, map, out);
}

void GeomObj::detach() {
  if (actual_ && actual_.use_count() > 1) actual_ = actual_->clone();
}

const Space& GeomObj::space() const {
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::space(): actual_ == nullptr\n";
    static const Space nullSpace("null", 0);
    return nullSpace;
  }
  return actual_->space();
}

namespace {
std::list<Attribute>& fallbackAttributes() {
  std::cerr << "WARNING: GeomObj::attributes(): actual_ == nullptr\n";
  static std::list<Attribute> fallback;
  fallback.clear();
  return fallback;
}
}  // namespace

std::list<Attribute>& GeomObj::attributes() {
  if (!actual_) return fallbackAttributes();
  detach();
  return actual_->attributes();
}

const std::list<Attribute>& GeomObj::attributes() const {
  if (!actual_) return fallbackAttributes();
  return actual_->attributes();
}

// ---- checked element access shared by the handles

namespace {

std::size_t dimensionOf(const ActualGeomObj& a) {
  return a.dimension() > 0 ? static_cast<std::size_t>(a.dimension()) : 0;
}

void checkIndex(std::size_t i, std::size_t n) {
  if (i >= n) throw std::out_of_range("range violation");
}

std::span<double> vertexOf(ActualMultiPoint& a, std::size_t i) {
  const std::size_t d = dimensionOf(a);
  return std::span<double>(a.coords()).subspan(i * d, d);
}

std::span<const double> vertexOf(const ActualMultiPoint& a, std::size_t i) {
  const std::size_t d = dimensionOf(a);
  return std::span<const double>(a.coords()).subspan(i * d, d);
}

}  // namespace

// ---- Point

Point::Point(std::shared_ptr<ActualPoint> actual) : GeomObj(std::move(actual)) {}
Point::Point(const Map& map, const Point& src) : GeomObj(map, src) {}

double& Point::coord(std::size_t i) {
  checkIndex(i, dimensionOf(actual_as<ActualPoint>()));
  detach();
  return actual_as<ActualPoint>().coords()[i];
}

double Point::coord(std::size_t i) const {
  const auto& a = actual_as<const ActualPoint>();
  checkIndex(i, dimensionOf(a));
  return a.coords()[i];
}

std::span<const double> Point::coords() const { return actual_as<const ActualPoint>().coords(); }

Color& Point::color() {
  actual_as<ActualPoint>();
  detach();
  auto& a = actual_as<ActualPoint>();
  a.mark_color_set();
  return a.color(0);
}

const Color& Point::color() const { return actual_as<const ActualPoint>().color(0); }

// ---- Text

Text::Text(const Space& space, std::string text, int size, int alignment)
    : GeomObj(std::make_shared<ActualText>(space, std::move(text), size, alignment)) {}
Text::Text(std::shared_ptr<ActualText> actual) : GeomObj(std::move(actual)) {}
Text::Text(const Map& map, const Text& src) : GeomObj(map, src) {}

double& Text::coord(std::size_t i) {
  checkIndex(i, dimensionOf(actual_as<ActualText>()));
  detach();
  return actual_as<ActualText>().coords()[i];
}

double Text::coord(std::size_t i) const {
  const auto& a = actual_as<const ActualText>();
  checkIndex(i, dimensionOf(a));
  return a.coords()[i];
}

std::span<const double> Text::coords() const { return actual_as<const ActualText>().coords(); }

Color& Text::color() {
  actual_as<ActualText>();
  detach();
  auto& a = actual_as<ActualText>();
  a.mark_color_set();
  return a.color(0);
}

const Color& Text::color() const { return actual_as<const ActualText>().color(0); }
const std::string& Text::text() const { return actual_as<const ActualText>().text(); }
int Text::size() const { return actual_as<const ActualText>().size(); }
int Text::alignment() const { return actual_as<const ActualText>().alignment(); }

// ---- MultiPoint, Polyline, Polygon

MultiPoint::MultiPoint(std::shared_ptr<ActualMultiPoint> actual) : GeomObj(std::move(actual)) {}
MultiPoint::MultiPoint(const Map& map, const MultiPoint& src) : GeomObj(map, src) {}

std::size_t MultiPoint::n_vertices() const { return actual_as<const ActualMultiPoint>().n_vertices(); }

std::span<double> MultiPoint::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualMultiPoint>(), i);
}

std::span<const double> MultiPoint::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualMultiPoint>(), i);
}

std::span<double> MultiPoint::coords() {
  actual_as<ActualMultiPoint>();
  detach();
  return actual_as<ActualMultiPoint>().coords();
}

std::span<const double> MultiPoint::coords() const { return actual_as<const ActualMultiPoint>().coords(); }

Color& MultiPoint::color() {
  actual_as<ActualMultiPoint>();
  detach();
  auto& a = actual_as<ActualMultiPoint>();
  a.mark_color_set();
  return a.color(0);
}

const Color& MultiPoint::color() const { return actual_as<const ActualMultiPoint>().color(0); }

Polyline::Polyline(const Space& space, std::size_t n) : GeomObj(std::make_shared<ActualPolyline>(space, n)) {}
Polyline::Polyline(std::shared_ptr<ActualPolyline> actual) : GeomObj(std::move(actual)) {}
Polyline::Polyline(const Map& map, const Polyline& src) : GeomObj(map, src) {}

std::size_t Polyline::n_vertices() const { return actual_as<const ActualPolyline>().n_vertices(); }

std::span<double> Polyline::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualPolyline>(), i);
}

std::span<const double> Polyline::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualPolyline>(), i);
}

std::span<double> Polyline::coords() {
  actual_as<ActualPolyline>();
  detach();
  return actual_as<ActualPolyline>().coords();
}

std::span<const double> Polyline::coords() const { return actual_as<const ActualPolyline>().coords(); }

Color& Polyline::color() {
  actual_as<ActualPolyline>();
  detach();
  auto& a = actual_as<ActualPolyline>();
  a.mark_color_set();
  return a.color(0);
}

const Color& Polyline::color() const { return actual_as<const ActualPolyline>().color(0); }

Polygon::Polygon(const Space& space, std::size_t n) : GeomObj(std::make_shared<ActualPolygon>(space, n)) {}
Polygon::Polygon(std::shared_ptr<ActualPolygon> actual) : GeomObj(std::move(actual)) {}
Polygon::Polygon(const Map& map, const Polygon& src) : GeomObj(map, src) {}

std::size_t Polygon::n_vertices() const { return actual_as<const ActualPolygon>().n_vertices(); }

std::span<double> Polygon::vertex(std::size_t i) {
  checkIndex(i, n_vertices());
  detach();
  return vertexOf(actual_as<ActualPolygon>(), i);
}

std::span<const double> Polygon::vertex(std::size_t i) const {
  checkIndex(i, n_vertices());
  return vertexOf(actual_as<const ActualPolygon>(), i);
}

std::span<double> Polygon::coords() {
  actual_as<ActualPolygon>();
  detach();
  return actual_as<ActualPolygon>().coords();
}

std::span<const double> Polygon::coords() const { return actual_as<const ActualPolygon>().coords(); }

Color& Polygon::edge_color() {
  actual_as<ActualPolygon>();
  detach();
  auto& a = actual_as<ActualPolygon>();
  a.mark_color_set();
  return a.color(0);
}

const Color& Polygon::edge_color() const { return actual_as<const ActualPolygon>().color(0); }

Color& Polygon::fill_color() {
  actual_as<ActualPolygon>();
  detach();
  auto& a = actual_as<ActualPolygon>();
  a.mark_color_set();
  return a.color(2);
}

const Color& Polygon::fill_color() const { return actual_as<const ActualPolygon>().color(2); }

// ---- BoundingBox (mapped handle and accessors)

BoundingBox::BoundingBox(std::shared_ptr<ActualBoundingBox> actual) : GeomObj(std::move(actual)) {}
BoundingBox::BoundingBox(const Map& map, const BoundingBox& src) : GeomObj(map, src) {}

std::span<const double> BoundingBox::lower() const { return actual_as<const ActualBoundingBox>().lower(); }
std::span<const double> BoundingBox::upper() const { return actual_as<const ActualBoundingBox>().upper(); }

Color& BoundingBox::color() {
  actual_as<ActualBoundingBox>();
  detach();
  auto& a = actual_as<ActualBoundingBox>();
  a.mark_color_set();
  return a.color(0);
}

const Color& BoundingBox::color() const { return actual_as<const ActualBoundingBox>().color(0); }

// ---- MultiPolyline

MultiPolyline::MultiPolyline(const Space& space) : GeomObj(std::make_shared<ActualMultiPolyline>(space)) {}
MultiPolyline::MultiPolyline(std::shared_ptr<ActualMultiPolyline> actual) : GeomObj(std::move(actual)) {}
MultiPolyline::MultiPolyline(const Map& map, const MultiPolyline& src) : GeomObj(map, src) {}

void MultiPolyline::add(const Polyline& polyline) {
  if (!(polyline.space() == space())) throw std::domain_error("incompatible spaces");
  detach();
  auto& a = actual_as<ActualMultiPolyline>();
  a.polylines().push_back(polyline);
  a.set_changed(true);
}

std::size_t MultiPolyline::size() const { return actual_as<const ActualMultiPolyline>().polylines().size(); }

const std::list<Polyline>& MultiPolyline::polylines() const {
  return actual_as<const ActualMultiPolyline>().polylines();
}

// ---- Scene (the parts the plug-in carries)

Scene::Scene(const Space& space) : GeomObj(std::make_shared<ActualScene>(space)) {}
Scene::Scene(std::shared_ptr<ActualScene> actual) : GeomObj(std::move(actual)) {}
Scene::Scene(const Map& map, const Scene& src) : GeomObj(map, src) {}
Scene::~Scene() = default;

void Scene::find_nearest(std::span<const double> target, const Map& map, Nearest& out) const {
  out.set_handle(*this);
  if (!actual_) {
    std::cerr << "WARNING: GeomObj::find_nearest(): actual_ == nullptr\n";
    out.clear();
    return;
  }
  actual_scene().find_nearest(target, map, out);
}

}  // namespace grafon
