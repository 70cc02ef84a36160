#include "lines/QuadDoubleSonic.h"

#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>

#include "framework/geometry/GeomUtilities.h"
#include "lines/DirectionForms.h"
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

namespace {

// Two gradients whose normalised cross product is at most this are
// parallel, and a scaled form's constant this small is zero: the midpoint
// system is singular.
constexpr double singularTolerance = 1e-9;
// A scaled form whose gradient is at most this is constant.
constexpr double vanishingForm = 1e-12;
// A midpoint whose two scaled conditions are met to this fraction of the
// size of their terms solves the system.
constexpr double residualTolerance = 1e-9;
// A quadratic form whose discriminant is at most this fraction of its
// terms has a double root.
constexpr double doubleRootTolerance = 1e-12;

using State = DirectionForms::State;
using Affine = DirectionForms::Affine;

double gradientNorm(Affine const& f) { return std::hypot(f[0], f[1]); }
double frobenius(DirectionForms::Matrix const& m) {
  return std::hypot(std::hypot(m[0], m[1]), std::hypot(m[2], m[3]));
}
Affine scaled(Affine f, double k) {
  for (double& x : f) x *= k;
  return f;
}

// |f(P)| against the size of its terms at P.
bool solves(Affine const& f, State const& P) {
  double const size = std::fabs(f[0] * P[0]) + std::fabs(f[1] * P[1]) + std::fabs(f[2]);
  return std::fabs(DirectionForms::evaluate(f, P)) <= residualTolerance * size;
}

// The midpoints P of the double-sonic pairs along r: l(P) = 0 and m(P) = 0.
// A regular system has one; a singular consistent one a line of them, which
// is a line of the locus when it runs along r (then every pair of states on
// it is double sonic; its record's point is the middle of its chord in the
// box, so the mirrored pairs stay in the box).  Any other singular case
// (no midpoint, or midpoints filling the plane or a line across r, which
// makes the double-sonic pairs fill a region) gives no line.
std::optional<State> midpointOf(DirectionForms const& f, std::optional<State> const& closedForm,
                                Boundary<2> const& box, bool& region) {
  region = false;
  // Each form relative to the size its terms have at states of unit size.
  double const jacobianSize = f.hessianSize() + frobenius(f.jacobian({0.0, 0.0}));
  Affine const l = scaled(f.eigenLine(), 1 / jacobianSize);
  Affine const m = scaled(f.mixed(), 1 / (frobenius(f.M()) * jacobianSize));
  double const nl = gradientNorm(l), nm = gradientNorm(m);
  double const det = l[0] * m[1] - l[1] * m[0];
  if (std::fabs(det) > singularTolerance * nl * nm && nl > vanishingForm && nm > vanishingForm) {
    if (closedForm && solves(l, *closedForm) && solves(m, *closedForm)) return closedForm;
    return State{(-l[2] * m[1] + m[2] * l[1]) / det, (-l[0] * m[2] + m[0] * l[2]) / det};
  }
  // Dependent rows: the midpoints are the line of the larger gradient when
  // the other row vanishes on it.
  Affine const& g = nl >= nm ? l : m;
  Affine const& o = nl >= nm ? m : l;
  double const ng = std::max(nl, nm);
  if (!(ng > vanishingForm)) {
    region = std::fabs(l[2]) <= singularTolerance && std::fabs(m[2]) <= singularTolerance;
    return std::nullopt;
  }
  double const alpha = (o[0] * g[0] + o[1] * g[1]) / (ng * ng);
  if (std::fabs(o[2] - alpha * g[2]) > singularTolerance) return std::nullopt;
  if (std::fabs(g[0] * f.c() + g[1] * f.s()) > singularTolerance * ng) {
    region = true;
    return std::nullopt;
  }
  try {
    auto const ends = GeomUtilities::lineRectangleIntersection(g[0], g[1], g[2], box.lower(), box.upper());
    return State{(ends[0].data_[0] + ends[1].data_[0]) / 2, (ends[0].data_[1] + ends[1].data_[1]) / 2};
  } catch (std::exception const&) {
    // Off the box: the foot of the line, whose clipping makeLine reports.
    return State{-g[2] * g[0] / (ng * ng), -g[2] * g[1] / (ng * ng)};
  }
}

// The double-sonic angles, a double root of the form q0 c^2 + q1 c s +
// q2 s^2 (discriminant zero to rounding) as one angle: rounding may split it
// into two close roots or lose it.
std::list<HoopyDoopy::Angle> doubleSonicAngles(HoopyDoopy const& hoopyDoopy) {
  std::list<HoopyDoopy::Angle> angles;
  hoopyDoopy.addDoubleSonicAngles(angles);
  auto const& d = hoopyDoopy.coefficients().doubleSonic;
  double const q0 = d[0] + d[1], q1 = 2 * d[2], q2 = d[0] - d[1];
  double const disc = q1 * q1 - 4 * q0 * q2;
  double const size = q1 * q1 + 4 * std::fabs(q0 * q2);
  if (!(size > 0.0) || !std::isfinite(size) || std::fabs(disc) > doubleRootTolerance * size) return angles;
  // The root t of q2 t^2 + q1 t + q0 in tan phi, or of q0 t^2 + q1 t + q2 in
  // cot phi, whichever leading coefficient is larger.
  double phi = std::fabs(q2) >= std::fabs(q0) ? std::atan(-q1 / (2 * q2)) : std::atan2(1.0, -q1 / (2 * q0));
  if (phi < 0.0) phi += std::numbers::pi;
  if (phi >= std::numbers::pi) phi -= std::numbers::pi;
  angles.clear();
  angles.emplace_back(phi);
  return angles;
}

}  // namespace

void QuadUnclassifiedDoubleSonic::init() {
  lineRecords_.clear();
  std::list<HoopyDoopy::Angle> const angles = doubleSonicAngles(hoopyDoopy_);
  for (HoopyDoopy::Angle const& angle : angles) {
    double const c = angle.c(), s = angle.s();
    double const C = c * c - s * s, S = 2 * c * s;
    std::array<double, 3> const line = hoopyDoopy_.lineCoefficients(C, S);
    std::array<double, 2> const x = hoopyDoopy_.rationalPoint(C, S);
    double const kappa = hoopyDoopy_.sonicKappa(c, s);
    State const closed{x[0] - kappa * line[1], x[1] + kappa * line[0]};
    bool const finite = std::isfinite(closed[0]) && std::isfinite(closed[1]);
    DirectionForms const forms(law()->params(), c, s);
    bool region = false;
    std::optional<State> const P =
        midpointOf(forms, finite ? std::optional<State>(closed) : std::nullopt, boundary_, region);
    if (region)
      std::cerr << "WARNING: QuadUnclassifiedDoubleSonic::init(): the double-sonic pairs along the angle "
                << angle.phi() << " fill a region of the state plane, not a line; no line is drawn for it\n";
    if (!P) continue;
    lineRecords_.push_back({c, s, (*P)[0], (*P)[1], s * (*P)[0] - c * (*P)[1]});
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
  if (flag) storeLocusCopy(*this, "Unclassified Double Sonic");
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
  if (flag) storeLocusCopy(*this, "Double Sonic");
}

void writeJSON(JSONWriter& writer, QuadDoubleSonic const& lines) {
  writeJSONObject(writer, "classif_", lines.classification());
}
