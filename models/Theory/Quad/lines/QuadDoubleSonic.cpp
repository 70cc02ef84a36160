#include "lines/QuadDoubleSonic.h"

#include <exception>
#include <memory>

#include "framework/geometry/GeomUtilities.h"
#include "lines/PairLines.h"
#include "results/JSONTable.h"
#include "results/Table.h"

QuadUnclassifiedDoubleSonic::QuadUnclassifiedDoubleSonic(
    QuadConsLaw const& law, Scales<2> const& scales, Grid<2> const& grid, Grid<2> const& grid2,
    ParallelMode const& mode, bool const& flag, double const& number, Boundary<2> const& boundary, Family const& left,
    Family const& right, Sense const& sense, Projection const& projection, QuadDoubleSonicLineLabel const& label)
    : UnclassifiedDoubleSonic(law, grid, grid2, left, right, sense, projection, mode, flag, number),
      hoopyDoopy_(law.hoopyDoopy()),
      scales_(scales),
      boundary_(boundary),
      sense_(sense),
      projection_(projection),
      lineLabel_(label),
      correspondence_(plCurve_) {}

QuadUnclassifiedDoubleSonic::QuadUnclassifiedDoubleSonic(QuadUnclassifiedDoubleSonic const& other)
    : UnclassifiedDoubleSonic(other),
      hoopyDoopy_(other.hoopyDoopy_),
      scales_(other.scales_),
      boundary_(other.boundary_),
      sense_(other.sense_),
      projection_(other.projection_),
      lineLabel_(other.lineLabel_),
      lineRecords_(other.lineRecords_),
      plCurve_(other.plCurve_),
      correspondence_(plCurve_) {}

QuadUnclassifiedDoubleSonic::~QuadUnclassifiedDoubleSonic() = default;

void QuadUnclassifiedDoubleSonic::init() {
  lineRecords_.clear();
  std::list<HoopyDoopy::Angle> angles;
  hoopyDoopy_.addDoubleSonicAngles(angles);
  for (HoopyDoopy::Angle const& angle : angles) {
    double const c = angle.c(), s = angle.s();
    double const C = c * c - s * s, S = 2 * c * s;
    std::array<double, 3> const line = hoopyDoopy_.lineCoefficients(C, S);
    std::array<double, 2> const x = hoopyDoopy_.rationalPoint(C, S);
    double const kappa = hoopyDoopy_.sonicKappa(c, s);
    double const Px = x[0] - kappa * line[1], Py = x[1] + kappa * line[0];
    lineRecords_.push_back({c, s, Px, Py, s * Px - c * Py});
  }
}

void QuadUnclassifiedDoubleSonic::make() {
  init();
  plCurve_.clear();
  std::size_t const n = lineRecords_.size();
  QuadDoubleSonicLineLabel const L = lineLabel_;
  QuadDoubleSonicLineLabel const labels[] = {QuadDoubleSonicLineLabel::D0, QuadDoubleSonicLineLabel::D1};
  for (std::size_t k = 0; k < 2 && k < n; ++k)
    if (L == labels[k] || L == QuadDoubleSonicLineLabel::All) plCurve_.push_back(makeLine(labels[k]));
}

QuadUnclassifiedDoubleSonic::Line QuadUnclassifiedDoubleSonic::makeLine(QuadDoubleSonicLineLabel const& label) const {
  std::size_t const k = static_cast<std::size_t>(label);
  if (label == QuadDoubleSonicLineLabel::All || k >= lineRecords_.size()) return {};
  auto const [c, s, Px, Py, d] = lineRecords_[k];
  std::array<VecMat::DVec<2>, 2> ends;
  try {
    ends = GeomUtilities::lineRectangleIntersection(-s, c, d, boundary_.lower(), boundary_.upper());
  } catch (std::exception const& e) {
    reportClipFailure("QuadUnclassifiedDoubleSonic::makeLine", e);
    return {};
  }
  // Plain copies: a lambda may not capture structured bindings in every
  // compiler the project builds with.
  double const cc = c, ss = s, px = Px, py = Py;
  auto mirror = [cc, ss, px, py](VecMat::DVec<2> const& X) {
    double const c = cc, s = ss, Px = px, Py = py;
    double const delta = -((X.data_[0] - Px) * c + (X.data_[1] - Py) * s);
    return VecMat::DVec<2>{Px + delta * c, Py + delta * s};
  };
  return sampledPairLine(ends[0], ends[1], mirror(ends[0]), mirror(ends[1]), 2 * scales_.n());
}

grafon::GeomObj QuadUnclassifiedDoubleSonic::stateSpaceGeomObj(grafon::Space const& space) const {
  return drawPairLines(plCurve_, sense_, projection_, space);
}

void QuadUnclassifiedDoubleSonic::store(bool flag) {
  if (!flag) return;
  std::string const label = "Unclassified Double Sonic";
  auto copy = std::make_shared<QuadUnclassifiedDoubleSonic>(*this);
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

void writeJSON(JSONWriter& writer, QuadUnclassifiedDoubleSonic const& lines) {
  writeJSONObject(writer, "plCurve_", lines.plCurve());
}

QuadDoubleSonic::QuadDoubleSonic(UnclassifiedDoubleSonic& unclassified, QuadConsLaw const& law,
                                 Scales<2> const& scales, Family const& left, Family const& right, Sense const& sense,
                                 Projection const& projection, CurveAttributes const& attributes)
    : DoubleSonic(unclassified, law, scales, left, right, sense, projection, attributes) {}

QuadDoubleSonic::~QuadDoubleSonic() = default;

void QuadDoubleSonic::make() { makeClassifiedPairLines(*this); }

void QuadDoubleSonic::store(bool flag) {
  if (!flag) return;
  storeClassifiedPairLines(*this, "Double Sonic");
}

void writeJSON(JSONWriter& writer, QuadDoubleSonic const& lines) {
  writeJSONObject(writer, "classif_", lines.classification());
}
