/*
 * Builds the classified Hugoniot locus of a reference state out of an unclassified locus it holds
 * by reference, then draws, stores and writes it. make() copies the unclassified locus's reference
 * state and makes that locus. It then classifies the unclassified curve, fills three marker sets
 * from the change-point table, and last empties the unclassified locus's drawing lists, so the
 * classified curve is what remains drawn. The store, geometry, text, Matlab and JSON writers all
 * read refState_, the classification and refStateLabel_ as make() left them. sense() is read from
 * the classification, not kept apart.
 */
#include "hugoniot/Hugoniot.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <tessik/Debug.h>
#include <tessik/label.h>

#include "framework/state/CurrentStateSpeed.h"
#include "grafon/Color.h"
#include "grafon/TextLayout.h"
#include "locus/ComponentBlock.h"
#include "numerics/solvers/EigenvaluesExpression.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/Handles.h"
#include "space/SpaceType.h"

namespace {

// Uses the vector's stream operator, giving the "x y" text that ends the table label in store().
std::string vectorText(VecMat::DVec<2> const& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}

// The sense's name, or its number when it is not a traced direction (a
// locus not yet made).
std::string directionText(Sense s) {
  // Only 0, 1 and 2 are streamed by name; any other value, such as -1, is written as its number,
  // e.g. "-1".
  int const value = static_cast<int>(s);
  if (value < 0 || value > 2) return std::to_string(value);
  std::ostringstream os;
  os << s;
  return os.str();
}

}  // namespace

// Every settings argument and the unclassified locus are kept as references, so they must outlive
// this locus and every copy made by store(); members are built in their declaration order.
Hugoniot<2>::Hugoniot(UnclassifiedHugoniot<2>& unclassified, Sense const& sense, ConsLaw<2> const& law,
                      Scales<2> const& scales, Grid<2> const& grid, CurveAttributes const& attributes,
                      Projection const& projection, Interval const& interval)
    : HugoniotBase<2>(law),
      unclassifiedHugoniot_(unclassified),
      law_(law),
      scales_(scales),
      grid_(grid),
      attributes_(attributes),
      projection_(projection),
      interval_(interval),
      classification_(law, scales, grid, unclassified.refState_, sense, projection),
      specialPoints_(scales, 1, grafon::Color::FOREGROUND),
      changePoints_(scales, 2, grafon::Color::FOREGROUND),
      refStatePoints_(scales, 2, grafon::Color::FOREGROUND) {}

Hugoniot<2>::~Hugoniot() = default;

std::string const& Hugoniot<2>::name() const {
  static std::string const text = "Hugoniot";
  return text;
}

// Keeps the base's rule for the space, then forces right off so a right side is never plotted.
void Hugoniot<2>::plotSides(std::string const& spaceName, bool& isWaveManifold, bool& left, bool& right,
                            bool& other) const {
  HugoniotBase<2>::plotSides(spaceName, isWaveManifold, left, right, other);
  right = false;
}

void Hugoniot<2>::make() {
  // Taken before the unclassified make, so the classified locus records the point it asked to
  // trace; a later move of the host's point does not change this copy's refState_.
  refState_ = unclassifiedHugoniot_.refState_;
  unclassifiedHugoniot_.make();
  // Under the debug name "Table" the unclassified locus and its element list are traced to
  // standard error before and after the drawing lists are emptied.
  bool const tracing = Debug::debugging("Table");
  if (tracing) {
    std::cerr << "Hugoniot<N>::make(): unclassifiedHugoniot_ = ";
    unclassifiedHugoniot_.insert(std::cerr);
    std::cerr << "\n";
    for (int i = 0; i < 2; ++i)
      std::cerr << "Hugoniot<N>::make(): &unclassifiedHugoniot_.elemList() = "
                << static_cast<void const*>(&unclassifiedHugoniot_.elemList()) << "\n";
    std::cerr << "Hugoniot<N>::make(): before clear(): unclassifiedHugoniot_.elemList().size() = "
              << unclassifiedHugoniot_.elemList().size() << "\n";
  }
  // Must follow the unclassified make so cCurve_ holds the fresh trace; sense_ and the label are
  // read only after it because sense() comes from the classification.
  classification_.makeClassification(unclassifiedHugoniot_.cCurve_);
  sense_ = sense();
  refStateLabel_ = sense_ == Sense::Forward ? "U-" : "U+";
  classification_.makeChangePointTable();
  std::list<ClassPoint<2>> const& changes = classification_.changePointList_;
  // Cleared first because the set persists across makes; only change points of type 1 or 2 become
  // special-point markers, while changePoints_ gets every change point.
  specialPoints_.points().clear();
  for (ClassPoint<2> const& p : changes) {
    int const type = static_cast<int>(p.viscSignsType);
    if (type == 1 || type == 2) specialPoints_.points().push_back(p);
  }
  specialPoints_.make();
  changePoints_.points() = changes;
  changePoints_.make();
  refStatePoints_.points() = changes;
  // Each change point keeps its other fields, such as its shock speed, but is moved onto
  // refState_; these are the markers used in a vertical wave manifold.
  for (ClassPoint<2>& p : refStatePoints_.points()) p.coords = refState_;
  refStatePoints_.make();
  // Runs last, after the classification and markers have been built from the unclassified locus.
  unclassifiedHugoniot_.clearDrawingLists();
  if (tracing)
    std::cerr << "Hugoniot<N>::make(): after clear(): unclassifiedHugoniot_.elemList().size() = "
              << unclassifiedHugoniot_.elemList().size() << "\n";
}

void Hugoniot<2>::store(bool flag) {
  // Runs whatever the flag: the current state becomes refState_ and the speed is cleared even when
  // nothing is stored.
  CurrentStateSpeed<2>::setState(refState_);
  CurrentStateSpeed<2>::clearSpeed();
  if (!flag) return;
  std::string const label = "Hugoniot at point: " + vectorText(refState_);
  // The cast picks the copy constructor; the copy shares the same unclassified locus and settings
  // references but owns its classification and markers, and the same pointer goes into both
  // tables.
  auto copy = std::make_shared<Hugoniot<2>>(static_cast<Hugoniot<2> const&>(*this));
  Table<GeomRepresentable>::insert(label, copy);
  if (Debug::debugging("Table")) {
    std::cerr << "Hugoniot<N>::store(): this = " << static_cast<void const*>(this) << "\n";
    std::cerr << "Hugoniot<N>::store(): this->elemList().size() = " << elemList().size() << "\n";
    unclassifiedHugoniot_.debug_print(std::cerr);
  }
  JSONTable::insert(label, copy);
}

grafon::Scene Hugoniot<2>::curveGeometry(grafon::Space const& space) const {
  std::string const& spaceName = space.name();
  bool const w = SpaceType::isWaveManifold(spaceName);
  bool const v = SpaceType::isVertical(spaceName);
  bool const m = SpaceType::isMappedWaveManifold(spaceName);
  grafon::Scene scene(space);
  if (m) {
    // In a mapped space each vertex becomes a four-coordinate shock pairing refState_ with the
    // point (refState_ first for Forward), and the map writes three coordinates per vertex, e.g.
    // vertex 2 into coords 6 to 8.
    ShockPointMap const map = SpaceType::shockPointMap(spaceName);
    bool const forward = sense() == Sense::Forward;
    for (auto const& comp : plCurve()) {
      grafon::Polyline polyline(space, comp.size());
      std::size_t i = 0;
      for (ClassPoint<2> const& p : comp) {
        ClassShockPoint<2> shock;
        VecMat::DVec<2> const& a = forward ? refState_ : p.coords;
        VecMat::DVec<2> const& b = forward ? p.coords : refState_;
        shock.coords = VecMat::DVec<4>{a[0], a[1], b[0], b[1]};
        shock.shockSpeed = p.shockSpeed;
        shock.viscSignsType = p.viscSignsType;
        shock.viscSigns = p.viscSigns;
        shock.speeds[0] = p.speeds[0];
        shock.speeds[1] = p.speeds[1];
        map(shock, polyline.coords().subspan(3 * i, 3), law_);
        ++i;
      }
      dressComp(comp, polyline);
      scene.add(polyline);
    }
    return scene;
  }
  // Other spaces hold 3 coordinates per vertex in a wave manifold and 2 otherwise, so vertex 1 of
  // a wave-manifold curve fills coords 3, 4 and 5.
  std::size_t const dim = w ? 3 : 2;
  for (auto const& comp : plCurve()) {
    grafon::Polyline polyline(space, comp.size());
    auto coords = polyline.coords();
    std::size_t i = 0;
    for (ClassPoint<2> const& p : comp) {
      // In a vertical wave manifold every vertex sits over refState_, so a component becomes a
      // vertical run of its shock speeds.
      VecMat::DVec<2> const& at = (w && v) ? refState_ : p.coords;
      coords[dim * i] = at[0];
      coords[dim * i + 1] = at[1];
      if (w) coords[dim * i + 2] = p.shockSpeed;
      ++i;
    }
    dressComp(comp, polyline);
    scene.add(polyline);
  }
  return scene;
}

grafon::GeomObj Hugoniot<2>::generalGeomObj(grafon::Space const& space) const {
  // Under "short comp" each component of at most 2 points is reported; front and back are printed
  // only when the component is not empty.
  if (Debug::debugging("short comp")) {
    for (auto const& comp : plCurve()) {
      if (comp.size() > 2) continue;
      std::cerr << "WARNING: Hugoniot<N>::geomObj(): an Hugoniot<N> object has a " << comp.size()
                << "-point comp:\ncomp.front() = ";
      if (!comp.empty()) std::cerr << comp.front().coords;
      std::cerr << "; comp.back() = ";
      if (!comp.empty()) std::cerr << comp.back().coords;
      std::cerr << "\n";
    }
  }
  grafon::Scene scene = curveGeometry(space);
  std::string const& spaceName = space.name();
  // Mapped spaces get the curves only: markers and labels are placed at states, which are not
  // coordinates there.
  if (SpaceType::isMappedWaveManifold(spaceName)) return scene;
  bool const w = SpaceType::isWaveManifold(spaceName);
  bool const v = SpaceType::isVertical(spaceName);
  if (attributes_.test(CurveAttributes::markers)) {
    specialPoints_.addMarkerGeometry(scene, space, specialPoints_.colour());
    // In a vertical wave manifold the change markers come from the set moved onto refState_,
    // matching the curve drawn above it.
    MarkerSet<2> const& set = (v && w) ? refStatePoints_ : changePoints_;
    set.addMarkerGeometry(scene, space, set.colour());
  }
  if (attributes_.test(CurveAttributes::labels)) {
    int const size = grafon::GUI::default_textsize;
    // A wave manifold gets two labels at refState_, raised to the shock speeds of the
    // classification's two label points with alignments 4 and 3; a state space gets one label,
    // padded by two spaces, at alignment 0.
    if (w) {
      auto const& heights = classification_.labelPoints();
      int const alignments[2] = {4, 3};
      for (std::size_t k = 0; k < 2; ++k) {
        grafon::Text text(space, refStateLabel_, size, alignments[k]);
        text.coord(0) = refState_[0];
        text.coord(1) = refState_[1];
        text.coord(2) = heights[k].shockSpeed;
        scene.add(text);
      }
    } else {
      grafon::Text text(space, "  " + refStateLabel_, size, 0);
      text.coord(0) = refState_[0];
      text.coord(1) = refState_[1];
      scene.add(text);
    }
  }
  return scene;
}

void Hugoniot<2>::insert(std::ostream& os) const {
  int const style = Makeable::outputStyle();
  // Styles 1 and 2 hand over to insertMatlab, which writes only a warning for style 2; any other
  // style writes the text form.
  if (style == 1 || style == 2) {
    insertMatlab(os);
    return;
  }
  os << name() << "\n";
  unclassifiedHugoniot_.insert(os);
  os << static_cast<Insertable const&>(classification_);
  os << "# refStateLabel: " << refStateLabel_ << "\n";
}

void Hugoniot<2>::extract(std::istream& is) {
  // Reads in the order insert writes; if the unclassified part leaves the stream bad, the
  // classification and label are not read, and refStateLabel_ changes only when a word is read.
  componentblock::expectAhead(is, name() + "\n");
  unclassifiedHugoniot_.extract(is);
  if (!is.good()) return;
  is >> static_cast<Extractable&>(classification_);
  componentblock::expectAhead(is, "# refStateLabel: ");
  std::string word;
  if (is && is >> word) refStateLabel_ = word;
  componentblock::expectAhead(is, "\n");
}

void Hugoniot<2>::insertMatlab(std::ostream& os) const {
  if (Makeable::outputStyle() == 2) {
    std::cerr << "WARNING: Saving objects of type " << name() << " is not implemented\n";
    return;
  }
  os << "%% HugoniotCurve InputPoint: " << refState_ << "\n";
  os << "%% Resolution: " << grid_.n_points() << ", Direction: " << directionText(sense()) << "\n";
  os << "%% xcoord1 ycoord1 xcoord2 ycoord2 firstPointShockSpeed secondPointShockSpeed leftEigenValue0 "
        "leftEigenValue1 rightEigenValue0 rightEigenValue1\n";
  // Running count of segments per component, where a component of n points gives n - 1 segments:
  // components of 3, 1 and 4 points write "0 2 2 5".
  os << "0";
  std::size_t total = 0;
  for (auto const& comp : plCurve()) {
    total += comp.empty() ? 0 : comp.size() - 1;
    os << " " << total;
  }
  os << "\n";
  // With viscosity matrix type 0 the two eigenvalue columns are recomputed from each state;
  // otherwise they are the real parts of the point's stored speeds 2 and 3.
  bool const recompute = static_cast<int>(law_.viscosityMatrixType()) == 0;
  EigenvaluesExpression<2> const eigen(law_);
  auto columns = [&](ClassPoint<2> const& p, double& e0, double& e1) {
    if (recompute) {
      EigenvaluesExpression<2>::Pair eig{};
      eigen.get_eigenvalues(p.coords, eig);
      e0 = eig[0].re;
      e1 = eig[1].re;
    } else {
      e0 = p.speeds[2].re;
      e1 = p.speeds[3].re;
    }
  };
  for (auto const& comp : plCurve()) {
    if (comp.size() < 2) continue;
    // One row per pair of neighbouring points; components with fewer than 2 points write no rows.
    for (auto it = comp.begin(), next = std::next(comp.begin()); next != comp.end(); ++it, ++next) {
      double p0 = 0, p1 = 0, q0 = 0, q1 = 0;
      columns(*it, p0, p1);
      columns(*next, q0, q1);
      os << it->coords << " " << next->coords << " " << it->shockSpeed << " " << next->shockSpeed << " " << p0 << " "
         << p1 << " " << q0 << " " << q1 << "\n";
    }
  }
}

// Writes the classification, label, reference state and sense; the unclassified locus and the
// marker sets are not part of the JSON.
void writeJSON(JSONWriter& writer, Hugoniot<2> const& locus) {
  writeJSONObject(writer, "classification_", locus.classification_, "refStateLabel_", locus.refStateLabel_,
                  "refState_", locus.refState_, "sense_", locus.sense_);
}
