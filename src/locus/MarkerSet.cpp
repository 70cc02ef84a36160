/*
 * Holds classified single-state points, rebuilds one marker per point on make(), writes and reads
 * the set in a line-based text form, and draws the markers as a scene. extract() replaces the
 * points only after a full successful read and then calls make(), so the points and the markers
 * stay in step.
 */
#include "locus/MarkerSet.h"

#include <ios>
#include <utility>
#include <vector>

#include "concept/ListText.h"

namespace {

std::string const& sizeLabel() {
  static std::string const text = "# size: ";
  return text;
}

std::string const& header() {
  static std::string const text =
      "# viscSignsType: ViscSignsType\tvector: DVec<2>\tspeeds: Spectrum<2>\tspeed: double\n";
  return text;
}

// A count as written: digits, no sign.
std::istream& readCount(std::istream& is, unsigned long& n) {
  // Skips leading whitespace by hand, honouring skipws, so that the sign check below sees the
  // first real character.
  if (is.flags() & std::ios_base::skipws) is >> std::ws;
  // Rejected explicitly because extracting into unsigned long accepts a minus sign and wraps, so
  // "-1" would read as a huge count.
  if (is && is.peek() == '-') {
    is.setstate(std::ios_base::failbit);
    return is;
  }
  return is >> n;
}

}  // namespace

MarkerSet<2>::MarkerSet(Scales<2> const& scales, int type, grafon::Color const& colour)
    : scales_(scales), colour_(colour), type_(type) {}

MarkerSet<2>::~MarkerSet() = default;

std::string const& MarkerSet<2>::name() const {
  static std::string const text = "Marker Set";
  return text;
}

void MarkerSet<2>::make() {
  markers_.clear();
  for (ClassPoint<2> const& p : points_) markers_.push_back(makeMarker(type_, scales_, p.coords, p.shockSpeed));
}

void MarkerSet<2>::insert(std::ostream& os) const {
  os << name() << "\n" << sizeLabel() << points_.size() << "\n" << header();
  for (ClassPoint<2> const& p : points_) os << p << "\n";
}

void MarkerSet<2>::extract(std::istream& is) {
  // Built once from name() on the first call.
  static std::string const nameLine = name() + "\n";
  static std::string const newline = "\n";
  static std::string const hash = "#";
  expectAhead(is, nameLine);
  unsigned long n = 0;
  expectAhead(is, sizeLabel());
  readCount(is, n);
  expectAhead(is, newline);
  // The "#" and the newline after it pass over the fixed header line without checking its text.
  expectAhead(is, hash);
  expectAhead(is, newline);
  if (!is) return;

  // Read into a separate container so that a failure part-way through leaves points_ as it was.
  std::vector<ClassPoint<2>> read;
  readList(is, n, read, readLine<ClassPoint<2>>);
  if (!is) return;
  points_.assign(std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  make();
}

void MarkerSet<2>::addMarkerGeometry(grafon::Scene& scene, grafon::Space const& space,
                                     grafon::Color const& colour) const {
  for (Marker<2> const& m : markers_) {
    grafon::GeomObj const g = markerGeometry(m, space, colour);
    if (g.has_actual()) scene.add(g);
  }
}

grafon::GeomObj MarkerSet<2>::generalGeomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  addMarkerGeometry(scene, space, colour_);
  return scene;
}

grafon::Scene MarkerSet<2>::mappedGeomObj(grafon::Space const& space, ConsLaw<2> const& law,
                                          MarkerLift const& lift) const {
  grafon::Scene scene(space);
  for (Marker<2> const& m : markers_) {
    grafon::GeomObj const g = markerGeometry(m, space, colour_, law, lift);
    if (g.has_actual()) scene.add(g);
  }
  return scene;
}
