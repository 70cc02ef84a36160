/*
 * Implements the two-dimensional unclassified Hugoniot locus as a result. make resets it to the
 * pending reference state, store publishes that state and optionally a copy to the tables, insert
 * and extract write and read the text form, and the scene method draws the curves. The star-shaped
 * and standalone variants' make runs the base reset first and then the construction, which refills
 * the curves just emptied. The standalone store does nothing at all.
 */
#include "hugoniot/UnclassifiedHugoniot.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <tessik/Debug.h>

#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Color.h"
#include "hugoniot/QuadUnclassifiedHugoniot.h"
#include "hugoniot/StandaloneQuadUnclassifiedHugoniot.h"
#include "locus/ComponentBlock.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/Handles.h"

namespace {

// Column header passed to writeComponentBlock. It is a function-local static, so the returned
// reference outlives every call.
std::string const& header() {
  static std::string const text = "# coords: DVec2\tsoln: int\tdir: int\tcube: IVec2\n";
  return text;
}

// Formats a state with DVec's stream operator, giving the "x y" text that ends the table label.
std::string vectorText(VecMat::DVec<2> const& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

}  // namespace

UnclassifiedHugoniot<2>::~UnclassifiedHugoniot() = default;

std::string const& UnclassifiedHugoniot<2>::name() const {
  static std::string const text = "Unclassified Hugoniot";
  return text;
}

void UnclassifiedHugoniot<2>::make() {
  actual_refState_ = refState_;
  cCurve_.clear();
  clearDrawingLists();
}

void UnclassifiedHugoniot<2>::store(bool flag) {
  CurrentStateSpeed<2>::setState(actual_refState_);
  CurrentStateSpeed<2>::clearSpeed();
  if (!flag) return;
  std::string const label = "Unclassified Hugoniot at point: " + vectorText(actual_refState_);
  // The cast makes make_shared pick the base copy constructor, so a StarShapedHugoniot is copied
  // only as its UnclassifiedHugoniot part, its construction half left behind. The one shared copy
  // goes into both tables.
  auto copy = std::make_shared<UnclassifiedHugoniot<2>>(static_cast<UnclassifiedHugoniot<2> const&>(*this));
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

void UnclassifiedHugoniot<2>::insert(std::ostream& os) const {
  os << UnclassifiedHugoniot<2>::name() << "\n";
  os << "# refState: " << actual_refState_ << "\n";
  writeComponentBlock(os, cCurve_, header());
}

void UnclassifiedHugoniot<2>::extract(std::istream& is) {
  componentblock::expectAhead(is, UnclassifiedHugoniot<2>::name() + "\n");
  componentblock::expectAhead(is, "# refState: ");
  // The state is parsed only when both expected prefixes were found. A failed parse leaves
  // actual_refState_ at its previous value.
  if (is) {
    VecMat::DVec<2> value;
    if (is >> value) actual_refState_ = value;
  }
  componentblock::expectAhead(is, "\n");
  cCurve_.clear();
  if (is) readComponentBlock(is, cCurve_);
}

grafon::GeomObj UnclassifiedHugoniot<2>::stateSpaceGeomObj(grafon::Space const& space) const {
  grafon::Scene scene(space);
  if (cCurve_.empty()) return scene;
  grafon::Point ref(space, actual_refState_.data_);
  ref.color() = grafon::Color::YELLOW;
  scene.add(ref);
  bool const shortWarnings = Debug::debugging("short polylines");
  bool const points = Debug::debugging("HugoniotPoints");
  for (auto const& comp : cCurve_) {
    if (shortWarnings && comp.size() <= 2) {
      std::cerr << "WARNING: UnclassifiedHugoniot<N>::geomObj(): an UnclassifiedHugoniot<N> object has a "
                << comp.size() << "-point comp:\n";
      std::cerr << "comp.front() = ";
      if (!comp.empty()) std::cerr << comp.front().coords_;
      std::cerr << "; comp.back() = ";
      if (!comp.empty()) std::cerr << comp.back().coords_;
      std::cerr << "\n";
    }
    // The polyline has one vertex per ConsPoint, and each vertex takes two slots of coords(). For
    // a 3-point component, i runs 0..5.
    grafon::Polyline polyline(space, comp.size());
    std::size_t i = 0;
    for (auto const& p : comp) {
      polyline.coords()[i++] = p.coords_[0];
      polyline.coords()[i++] = p.coords_[1];
    }
    polyline.color() = grafon::Color::SALMON;
    scene.add(polyline);
    if (points) {
      for (auto const& p : comp) {
        grafon::Point vertex(space, p.coords_.data_);
        vertex.color() = grafon::Color::CYAN;
        scene.add(vertex);
      }
    }
  }
  return scene;
}

void writeJSON(JSONWriter& writer, UnclassifiedHugoniot<2> const& locus) {
  writeJSONObject(writer, "actual_refState_", locus.actual_refState_, "cCurve_", locus.cCurve_);
}

StarShapedHugoniot::~StarShapedHugoniot() = default;

void StarShapedHugoniot::make() {
  UnclassifiedHugoniot<2>::make();
  StarShapedHugoniotImpl::make();
}

QuadUnclassifiedHugoniot::~QuadUnclassifiedHugoniot() = default;

StandaloneUnclassifiedHugoniot<2>::~StandaloneUnclassifiedHugoniot() = default;

// The standalone variant neither sets the current state nor inserts anything into the tables.
void StandaloneUnclassifiedHugoniot<2>::store(bool) {}

StandaloneStarShapedHugoniot::~StandaloneStarShapedHugoniot() = default;

// The order matters: the base make empties cCurve_ and sets actual_refState_ before the
// construction fills the curves for that state.
void StandaloneStarShapedHugoniot::make() {
  UnclassifiedHugoniot<2>::make();
  StarShapedHugoniotImpl::make();
}

StandaloneQuadUnclassifiedHugoniot::~StandaloneQuadUnclassifiedHugoniot() = default;
