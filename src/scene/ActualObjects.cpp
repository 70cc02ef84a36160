// The actual scene objects: construction, copies, mapped copies, distance
// and nearest-point queries, names and debug output.  Drawing,
// printing, hiding and showing, and the scene's queries, are the host's
// (host/grafon).
#include "scene/ActualObjects.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "grafon/Map.h"
#include "grafon/Nearest.h"

namespace grafon {

namespace {

// Starting value of every minimum search below; a search over no vertices returns it unchanged, so
// a caller can get the square root of the largest double back as a distance.
constexpr double largest = std::numeric_limits<double>::max();

// Space dimensions are ints; this converts one to a size for sizing and slicing coordinate
// vectors.
std::size_t dim(Space const& space) { return static_cast<std::size_t>(space.dimension()); }

// The map applied to one point (range dimension numbers).
std::vector<double> mapPoint(Map const& map, std::span<double const> in) {
  // Sized to the range dimension, so map.apply receives an output span of exactly that length.
  std::vector<double> out(dim(map.range()), 0.0);
  map.apply(in, out);
  return out;
}

// The map applied to n vertices of d numbers each.
std::vector<double> mapVertices(Map const& map, std::vector<double> const& coords, std::size_t d) {
  // Vertices are stored vertex-major, d numbers each. When d is 0, n is 0 instead of a division by
  // zero. A leftover partial vertex is dropped: 7 numbers with d = 3 give n = 2.
  const std::size_t r = dim(map.range());
  const std::size_t n = d == 0 ? 0 : coords.size() / d;
  std::vector<double> out(n * r, 0.0);
  // Vertex i reads coords[i*d, i*d+d) and writes out[i*r, i*r+r). For example, with d = 3, r = 2
  // and i = 2, it reads 6..8 and writes 4..5.
  for (std::size_t i = 0; i < n; ++i)
    map.apply(std::span<double const>(coords).subspan(i * d, d), std::span<double>(out).subspan(i * r, r));
  return out;
}

// Sums over a's length only, so b must be at least as long. Every caller passes two spans of the
// target's length. For example, (3, 4) against (0, 0) gives 25.
double squaredDistance(std::span<double const> a, std::span<double const> b) {
  double s = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) {
    double const t = a[k] - b[k];
    s += t * t;
  }
  return s;
}

// The smallest squared distance from target to one of the n mapped
// vertices (range dimension = target size each), starting from the largest
// double, and the first vertex that has it.
std::pair<double, std::size_t> closest(std::vector<double> const& mapped, std::size_t n,
                                       std::span<double const> target) {
  // The stride is the target's length, which check_query has made equal to the range dimension.
  const std::size_t r = target.size();
  double best = largest;
  std::size_t index = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double const d2 = squaredDistance(std::span<double const>(mapped).subspan(i * r, r), target);
    // Strict less-than keeps the first vertex on ties. Squared distances 4, 1, 1 give best 1 and
    // index 1. With n = 0, the result is (largest, 0).
    if (d2 < best) {
      best = d2;
      index = i;
    }
  }
  return {best, index};
}

// Each value is followed by a space, and the line ends with a newline.
void writeLine(std::ostream& os, std::span<double const> values) {
  for (double v : values) os << v << " ";
  os << "\n";
}

// Builds a T by copy, so each override, passing its own *this, gets a copy of its own class with
// the attribute list included.
template <class T>
std::shared_ptr<ActualGeomObj> cloneOf(const T& source) {
  return std::make_shared<T>(source);
}

// Calls T's (source, map) constructor, so the mapped object has the source's class.
template <class T>
std::shared_ptr<ActualGeomObj> mappedCloneOf(const T& source, Map const& map) {
  return std::make_shared<T>(source, map);
}

}  // namespace

// ---- ActualGeomObj

ActualGeomObj::ActualGeomObj(Space space) : space_(std::move(space)) {}

ActualGeomObj::~ActualGeomObj() = default;

void ActualGeomObj::debug_print(std::ostream& os) const {
  os << "ActualGeomObj::debug_print():\n"
     << "this = " << static_cast<void const*>(this) << " name = " << name() << "\n";
}

std::string ActualGeomObj::name() const { return "GeomObj"; }

// The domain check runs before the target check, so when both are wrong, the map error is
// reported. Only dimensions are compared here, unlike mapped_space.
void ActualGeomObj::check_query(std::span<double const> target, Map const& map) const {
  if (map.domain().dimension() != dimension()) throw std::domain_error("incompatible map dimension");
  if (target.size() != dim(map.range())) throw std::domain_error("incompatible target dimension");
}

// Demands full Space equality, not just equal dimensions.
Space const& ActualGeomObj::mapped_space(ActualGeomObj const& source, Map const& map) {
  if (!(map.domain() == source.space())) throw std::domain_error("incompatible map domain");
  return map.range();
}

// ---- ActualPoint

ActualPoint::ActualPoint(Space space) : ActualGeomObj(std::move(space)), coords_(dim(this->space()), 0.0) {}

// mapped_space runs in the base initializer, so a wrong domain throws before any coordinate is
// mapped. The base is built from the range space alone, so the attribute list starts empty.
// Colours and the colour-set flag come from the source's ObjectColors part.
ActualPoint::ActualPoint(ActualPoint const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)), ObjectColors<2>(source), coords_(mapPoint(map, source.coords_)) {}

std::shared_ptr<ActualGeomObj> ActualPoint::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualPoint::mappedClone(Map const& map) const { return mappedCloneOf(*this, map); }

// One vertex, so this is the plain Euclidean distance from the mapped point to the target.
std::optional<double> ActualPoint::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::sqrt(closest(mapPoint(map, coords_), 1, target).first);
}

void ActualPoint::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  const std::vector<double> mapped = mapPoint(map, coords_);
  // The text is built in a string stream that copies cerr's formatting and is written to cerr in
  // one piece. set_found records only the distance, with no vertex index.
  std::ostringstream os;
  os.copyfmt(std::cerr);
  os << "ActualPoint::find_nearest():\n"
     << "mapped:\n";
  writeLine(os, mapped);
  std::cerr << os.str();
  out.set_found(std::sqrt(closest(mapped, 1, target).first));
}

std::string ActualPoint::name() const { return "Point"; }

// ---- ActualText

ActualText::ActualText(Space space, std::string text, int size, int alignment)
    : ActualGeomObj(std::move(space)),
      text_(std::move(text)),
      size_(size),
      alignment_(alignment),
      coords_(dim(this->space()), 0.0) {}

// Text, size and alignment are copied unchanged; only the anchor is mapped.
ActualText::ActualText(ActualText const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)),
      ObjectColors<2>(source),
      text_(source.text_),
      size_(source.size_),
      alignment_(source.alignment_),
      coords_(mapPoint(map, source.coords_)) {}

std::shared_ptr<ActualGeomObj> ActualText::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualText::mappedClone(Map const& map) const { return mappedCloneOf(*this, map); }

std::optional<double> ActualText::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::sqrt(closest(mapPoint(map, coords_), 1, target).first);
}

// Unlike the point, nothing is written to standard error.
void ActualText::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  out.set_found(std::sqrt(closest(mapPoint(map, coords_), 1, target).first));
}

std::string ActualText::name() const { return "Text"; }

// ---- ActualMultiPoint and its family

ActualMultiPoint::ActualMultiPoint(Space space, std::size_t n)
    : ActualGeomObj(std::move(space)), coords_(n * dim(this->space()), 0.0) {}

// Uses the source's dimension as the stride, so the mapped object keeps the vertex count while
// each vertex takes the range dimension.
ActualMultiPoint::ActualMultiPoint(ActualMultiPoint const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)),
      ObjectColors<4>(source),
      coords_(mapVertices(map, source.coords_, dim(source.space()))) {}

std::shared_ptr<ActualGeomObj> ActualMultiPoint::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualMultiPoint::mappedClone(Map const& map) const {
  return mappedCloneOf(*this, map);
}

// A zero-dimensional space reports 0 vertices, whatever coords_ holds.
std::size_t ActualMultiPoint::n_vertices() const {
  const std::size_t d = dim(space());
  return d == 0 ? 0 : coords_.size() / d;
}

std::vector<double> ActualMultiPoint::mapped_coords(Map const& map) const {
  return mapVertices(map, coords_, dim(space()));
}

// With no vertices, closest returns the largest double, so the answer is its square root, not
// nullopt.
std::optional<double> ActualMultiPoint::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::sqrt(closest(mapped_coords(map), n_vertices(), target).first);
}

void ActualMultiPoint::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  // An empty object clears out and returns before anything is written to standard error.
  const std::size_t n = n_vertices();
  if (n == 0) {
    out.clear();
    return;
  }
  const std::size_t d = dim(space());
  const std::size_t r = target.size();
  const std::vector<double> mapped = mapped_coords(map);

  // The working values go to standard error in one write.
  std::ostringstream os;
  os.copyfmt(std::cerr);
  os << "ActualMultiPoint::find_nearest():\n"
     << "coords_:\n";
  // The source rows have d numbers each, and the mapped rows have r numbers each.
  for (std::size_t i = 0; i < n; ++i) writeLine(os, std::span<double const>(coords_).subspan(i * d, d));
  os << "mapped:\n";
  for (std::size_t i = 0; i < n; ++i) writeLine(os, std::span<double const>(mapped).subspan(i * r, r));
  os << "to:\n";
  writeLine(os, target);

  auto const [best, minIndex] = closest(mapped, n, target);
  os << "min_index = " << minIndex << "\n";
  writeLine(os, std::span<double const>(coords_).subspan(minIndex * d, d));
  // The distance is measured in the range space, but the record receives the unmapped coordinate
  // array, the winning index and the source's dimension.
  out.set(std::sqrt(best), coords_.data(), minIndex, dimension());
  // Reads the distance back from out, as set just above.
  os << "*nearest.distance() = " << *out.distance() << "\n";
  std::cerr << os.str();
}

std::string ActualMultiPoint::name() const { return "MultiPoint"; }

// The derived classes reuse the multipoint's storage and queries. Each still overrides clone and
// mappedClone so a copy keeps its dynamic class and name().
ActualPolyline::ActualPolyline(Space space, std::size_t n) : ActualMultiPoint(std::move(space), n) {}
ActualPolyline::ActualPolyline(ActualPolyline const& source, Map const& map) : ActualMultiPoint(source, map) {}
std::shared_ptr<ActualGeomObj> ActualPolyline::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualPolyline::mappedClone(Map const& map) const { return mappedCloneOf(*this, map); }
std::string ActualPolyline::name() const { return "Polyline"; }

ActualPolygon::ActualPolygon(Space space, std::size_t n) : ActualMultiPoint(std::move(space), n) {}
ActualPolygon::ActualPolygon(ActualPolygon const& source, Map const& map) : ActualMultiPoint(source, map) {}
std::shared_ptr<ActualGeomObj> ActualPolygon::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualPolygon::mappedClone(Map const& map) const { return mappedCloneOf(*this, map); }
std::string ActualPolygon::name() const { return "Polygon"; }

// ---- ActualBoundingBox

ActualBoundingBox::ActualBoundingBox(Space space)
    : ActualGeomObj(std::move(space)), corners_(2 * dim(this->space()), 0.0) {}

// Each corner is mapped alone, and the lower corner is stored first, then the upper one. The
// results are not re-sorted.
ActualBoundingBox::ActualBoundingBox(ActualBoundingBox const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)), ObjectColors<2>(source) {
  const std::vector<double> lo = mapPoint(map, source.lower());
  const std::vector<double> hi = mapPoint(map, source.upper());
  corners_ = lo;
  corners_.insert(corners_.end(), hi.begin(), hi.end());
}

std::shared_ptr<ActualGeomObj> ActualBoundingBox::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualBoundingBox::mappedClone(Map const& map) const {
  return mappedCloneOf(*this, map);
}

// corners_ holds 2·d numbers: the first d are the lower corner and the next d are the upper
// corner.
std::span<double const> ActualBoundingBox::lower() const {
  return std::span<double const>(corners_).first(dim(space()));
}
std::span<double const> ActualBoundingBox::upper() const {
  return std::span<double const>(corners_).subspan(dim(space()), dim(space()));
}

// The arguments are still checked, so mismatched ones throw even though no distance is given.
std::optional<double> ActualBoundingBox::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  return std::nullopt;
}

void ActualBoundingBox::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  out.clear();
}

std::string ActualBoundingBox::name() const { return "BoundingBox"; }

// ---- ActualMultiPolyline

ActualMultiPolyline::ActualMultiPolyline(Space space) : ActualGeomObj(std::move(space)) {}

// Copy-on-write keeps attributes, so a styled copy keeps its styles: the base,
// attribute list included, is copied; the members are shared, the work
// arrays start empty and the copy counts as changed.
ActualMultiPolyline::ActualMultiPolyline(ActualMultiPolyline const& source)
    : ActualGeomObj(source), polylines_(source.polylines_), changed_(true) {}

// Each polyline is rebuilt through its handle's (map, polyline) constructor. The attribute list
// and work arrays start empty, and changed_ is true.
ActualMultiPolyline::ActualMultiPolyline(ActualMultiPolyline const& source, Map const& map)
    : ActualGeomObj(mapped_space(source, map)), changed_(true) {
  for (Polyline const& p : source.polylines_) polylines_.emplace_back(map, p);
}

std::shared_ptr<ActualGeomObj> ActualMultiPolyline::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualMultiPolyline::mappedClone(Map const& map) const {
  return mappedCloneOf(*this, map);
}

// Handles without an actual object are skipped, and so are nullopt answers. Strict less-than keeps
// the smallest distance seen.
std::optional<double> ActualMultiPolyline::distance(std::span<double const> target, Map const& map) const {
  check_query(target, map);
  double best = largest;
  for (Polyline const& p : polylines_) {
    if (!p.actual()) continue;
    const std::optional<double> d = p.actual()->distance(target, map);
    if (d && *d < best) best = *d;
  }
  return best;
}

// Each polyline writes into its own fresh record. The first record found with the strictly
// smallest raw distance wins. If no polyline finds anything, out is left as the caller passed it.
void ActualMultiPolyline::find_nearest(std::span<double const> target, Map const& map, Nearest& out) const {
  check_query(target, map);
  if (polylines_.empty()) {
    out.clear();
    return;
  }
  bool any = false;
  Nearest best;
  for (Polyline const& p : polylines_) {
    Nearest record;
    p.find_nearest(target, map, record);
    // !any lets the first found record replace the default-constructed best before any comparison.
    if (record.found() && (!any || record.raw_distance() < best.raw_distance())) {
      best = record;
      any = true;
    }
  }
  if (any) out = best;
}

std::string ActualMultiPolyline::name() const { return "MultiPolyline"; }

// ---- ActualScene

ActualScene::ActualScene(Space space) : ActualGeomObj(std::move(space)) {}

// As for the multipolyline: attributes kept, members shared, host fields
// reset.
ActualScene::ActualScene(ActualScene const& source) : ActualGeomObj(source), members_(source.members_) {}

// The base takes map.range() directly, with no domain check here. Each member is mapped through
// GeomObj's (map, member) constructor, which does its own checking.
ActualScene::ActualScene(ActualScene const& source, Map const& map) : ActualGeomObj(map.range()) {
  for (GeomObj const& m : source.members_) members_.emplace_back(map, m);
}

std::shared_ptr<ActualGeomObj> ActualScene::clone() const { return cloneOf(*this); }
std::shared_ptr<ActualGeomObj> ActualScene::mappedClone(Map const& map) const { return mappedCloneOf(*this, map); }

std::string ActualScene::name() const { return "Scene"; }

}  // namespace grafon
