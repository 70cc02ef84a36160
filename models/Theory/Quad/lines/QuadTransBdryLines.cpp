/*
 * Builds the transitional boundary lines of a quadratic law, one per viscous angle of the
 * collector, as sampled pairs of states (U-, U+), then classifies them and places change-point
 * markers. make walks the first three angles that the region label selects, and make_one_transBdry
 * sends each angle down a closed-form, direct, flat or zero-jump path. Each path writes
 * angleValues_ (direction, line coefficients and a centre) and intersections_ (parameter pairs (w,
 * t)). transBdryState, find_boundary_intersections, lineEnds and make_transBdry_line read those
 * two members, so they must run after the path that set them.
 */
#include "lines/QuadTransBdryLines.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <numbers>
#include <optional>

#include <tessik/Check.h>
#include "framework/geometry/GeomUtilities.h"
#include "lines/PairLines.h"
#include "locus/ClassifiedLinesGeometry.h"
#include "numerics/vecmat/FixedMatrix.h"
#include "numerics/vecmat/LinearSolve.h"
#include "results/JSONTable.h"
#include "results/Table.h"

QuadTransBdryLines::QuadTransBdryLines(QuadConsLaw const& law, Scales<2> const& scales, Boundary<2> const& boundary,
                                       Sense const& sense, Projection const& projection,
                                       CurveAttributes const& attributes, QuadTransitionalRegion& region)
    : QuadTransBdryLinesBase(law),
      hoopyDoopy_(law.hoopyDoopy()),
      scales_(scales),
      boundary_(boundary),
      sense_(sense),
      projection_(projection),
      curveAttributes_(attributes),
      region_(region),
      classif_(law, scales, sense),
      markers_(scales, 2, grafon::Color::FOREGROUND),
      correspondence_(classif_.plCurve_) {}

// correspondence_ is bound to this object's own classif_.plCurve_, not to the other's.
QuadTransBdryLines::QuadTransBdryLines(QuadTransBdryLines const& other)
    : QuadTransBdryLinesBase(other),
      hoopyDoopy_(other.hoopyDoopy_),
      scales_(other.scales_),
      boundary_(other.boundary_),
      sense_(other.sense_),
      projection_(other.projection_),
      curveAttributes_(other.curveAttributes_),
      region_(other.region_),
      lines_(other.lines_),
      classif_(other.classif_),
      markers_(other.markers_),
      correspondence_(classif_.plCurve_),
      viscAngles_(other.viscAngles_),
      intersections_(other.intersections_),
      angleValues_(other.angleValues_),
      nViscAngles_(other.nViscAngles_) {}

QuadTransBdryLines::~QuadTransBdryLines() = default;

std::string const& QuadTransBdryLines::name() const {
  // A function-local static, so the returned reference stays valid after the call.
  static std::string const text = "Transitional Boundary Lines";
  return text;
}

void QuadTransBdryLines::make() {
  viscAngles_.clear();
  hoopyDoopy_.addViscAngles(viscAngles_);
  nViscAngles_ = static_cast<unsigned>(viscAngles_.size());
  lines_.clear();

  QuadTransitionalRegion const r = region_;
  QuadTransitionalRegion const regions[] = {QuadTransitionalRegion::T0, QuadTransitionalRegion::T1,
                                            QuadTransitionalRegion::T2};
  auto angle = viscAngles_.begin();
  for (unsigned k = 0; k < 3 && k < nViscAngles_; ++k, ++angle) {
    if (r != regions[k] && r != QuadTransitionalRegion::All) continue;
    Line line = make_one_transBdry(*angle);
    // An empty result is dropped, so positions in lines_ need not match angle indices.
    if (!line.empty()) lines_.push_back(std::move(line));
  }

  // The classification must come first: the change-point table, and from it the markers' points,
  // are taken from it.
  classif_.makeClassification(lines_);
  classif_.makeChangePointTable();
  markers_.points() = classif_.changePointList_;
  markers_.make();
}

QuadTransBdryLines::Line QuadTransBdryLines::make_one_transBdry(HoopyDoopy::Angle const& angle) {
  double const c = angle.c(), s = angle.s();
  double const C = c * c - s * s, S = 2 * c * s;
  std::array<double, 3> const t = hoopyDoopy_.transBdryCoefficients(c, s);
  std::array<double, 3> const line = hoopyDoopy_.lineCoefficients(C, S);
  std::array<double, 2> const x = hoopyDoopy_.rationalPoint(C, S);
  // angleValues_ holds c, s, the closed-form line coefficients A and B, and the rational point.
  // The flat path later reads A and B from here; the direct and flat paths overwrite the other
  // entries.
  angleValues_ = {c, s, line[0], line[1], x[0], x[1]};

  DirectionForms const forms(law()->params(), c, s);
  bool const flat = hasFlatDirection(forms);
  bool const closedForm = std::isfinite(t[0]) && std::isfinite(t[1]) && std::isfinite(t[2]) &&
                          std::isfinite(line[0]) && std::isfinite(line[1]) && std::isfinite(x[0]) &&
                          std::isfinite(x[1]);
  // The constraint row (t1, t2) is quadratic and cubic in the Hessian.
  double const h = forms.hessianSize();
  bool const vanishingRow = std::fabs(t[0]) <= flatTolerance * h * h && std::fabs(t[1]) <= flatTolerance * h * h * h;
  // A non-finite closed form or a vanishing constraint row sends the angle to the direct path,
  // which is built from the direction forms instead.
  bool const direct = !closedForm || vanishingRow;
  // The region check runs only ahead of the flat or direct path, and it prints its own warning.
  if ((flat || direct) && everyStateIsOnTheEigenLine(forms)) return {};
  if (flat) return make_flat_transBdry(forms);
  if (direct) return make_direct_transBdry(forms);
  // Closed-form path: the constraint t[0] w + t[1] t + t[2] = 0 is met against each box side.
  find_boundary_intersections(t[0], t[1], t[2]);
  if (intersections_.empty()) return {};
  std::array<WT, 2> const ends = lineEnds();
  return make_transBdry_line(ends[0], ends[1]);
}

QuadTransBdryLines::Line QuadTransBdryLines::make_direct_transBdry(DirectionForms const& forms) {
  intersections_.clear();
  double const c = forms.c(), s = forms.s();
  auto const [A, B, D] = forms.eigenLine();
  std::optional<DirectionForms::State> const foot = forms.eigenLineFoot();
  if (!foot) return {};
  // The midpoint Q + t (-B, A) from the foot Q of the eigen-line.
  DirectionForms::State const Q = *foot;
  angleValues_ = {c, s, A, B, Q[0], Q[1]};
  // U+ sonic, w != 0: 2 m(midpoint) + w det M = 0.
  DirectionForms::Affine const m = forms.mixed();
  DirectionForms::Matrix const& M = forms.M();
  // With the midpoint Q + t (-B, A), 2 m(midpoint) = t3 + t2 t, so the constraint is t1 w + t2 t +
  // t3 = 0, the row find_boundary_intersections solves.
  double const t1 = M[0] * M[3] - M[1] * M[2];
  double const t2 = 2 * (-m[0] * B + m[1] * A);
  double const t3 = 2 * DirectionForms::evaluate(m, Q);
  // A family whose constraint vanishes is no line; one whose only solution
  // is w = 0 is the eigen-line itself, each state paired with itself.
  double const size = std::max({std::fabs(t1), std::fabs(t2), std::fabs(t3)});
  // When t1 and t2 are negligible against t3, no pair solves the row; a size of zero means there
  // is no constraint at all. Either way, no line is made.
  if (!(std::max(std::fabs(t1), std::fabs(t2)) > flatTolerance * size) || !(size > 0.0)) return {};
  // Only t1 is left, so w = 0 for every t; for example t1 = 1 and t2 = t3 = 0.
  if (std::max(std::fabs(t2), std::fabs(t3)) <= flatTolerance * size) return make_zero_jump_transBdry(forms);
  find_boundary_intersections(t1, t2, t3);
  if (intersections_.empty()) return {};
  std::array<WT, 2> const ends = lineEnds();
  return make_transBdry_line(ends[0], ends[1]);
}

QuadTransBdryLines::Line QuadTransBdryLines::make_zero_jump_transBdry(DirectionForms const& forms) {
  intersections_.clear();
  auto const [A, B, D] = forms.eigenLine();
  std::array<VecMat::DVec<2>, 2> ends;
  try {
    ends = GeomUtilities::lineRectangleIntersection(A, B, D, boundary_.lower(), boundary_.upper());
  } catch (std::exception const&) {
    // A clipping failure gives an empty line without a warning.
    return {};
  }
  // The midpoint Q + t (-B, A) at a chord end E: t = (E - Q) . (-B, A) / |(A, B)|^2.
  double const x0 = angleValues_[4], y0 = angleValues_[5];
  for (VecMat::DVec<2> const& E : ends) {
    double const t = (-(E.data_[0] - x0) * B + (E.data_[1] - y0) * A) / (A * A + B * B);
    intersections_.push_back(WT{0.0, t});
  }
  // Every w is 0 here, so lineEnds could not tell the ends apart; the chord ends are used
  // directly, and both states of each pair are the midpoint.
  return make_transBdry_line(intersections_[0], intersections_[1]);
}

bool QuadTransBdryLines::everyStateIsOnTheEigenLine(DirectionForms const& forms) {
  DirectionForms::Affine const l = forms.eigenLine();
  DirectionForms::Matrix const J0 = forms.jacobian({0.0, 0.0});
  double const size = forms.hessianSize() + std::fabs(J0[0]) + std::fabs(J0[1]) + std::fabs(J0[2]) + std::fabs(J0[3]);
  // size adds the Hessian's size to the jacobian at the origin; only when all three eigen-line
  // coefficients are that small does every state lie on the eigen-line.
  if (std::max({std::fabs(l[0]), std::fabs(l[1]), std::fabs(l[2])}) > flatTolerance * size) return false;
  // phi is folded into [0, pi): for example, an atan2 of -pi/4 is printed as 3 pi/4.
  double const phi = std::atan2(forms.s(), forms.c());
  std::cerr << "WARNING: QuadTransBdryLines::make_one_transBdry(): the transitional pairs along the angle "
            << (phi < 0 ? phi + std::numbers::pi : phi)
            << " fill a region of the state plane, not a line; no line is drawn for it\n";
  return true;
}

bool QuadTransBdryLines::hasFlatDirection(DirectionForms const& forms) {
  DirectionForms::State const q = forms.curvature();
  // With a zero Hessian size, only an exactly zero curvature counts as flat.
  return std::hypot(q[0], q[1]) <= flatTolerance * forms.hessianSize();
}

QuadTransBdryLines::Line QuadTransBdryLines::make_flat_transBdry(DirectionForms const& forms) {
  intersections_.clear();
  double const c = forms.c(), s = forms.s();
  auto const [A, B, D] = forms.eigenLine();
  std::optional<DirectionForms::State> const foot = forms.eigenLineFoot();
  // (-B, A) = k r for the line coefficients of the angle values.
  double const k = -angleValues_[3] * c + angleValues_[2] * s;
  double const slope = forms.viscousTrace(forms.M());
  // g constant along the line: no single U+.
  bool const constantTrace = !(std::fabs(slope) > flatTolerance * forms.hessianSize() * forms.viscosityInverseSize());
  // k must be nonzero (the negated test also rejects NaN), and g must change along the line for
  // its zero to be a single state.
  if (!foot || !(std::fabs(k) > 0.0) || constantTrace) return {};

  // U+: the zero of g on the eigen-line, from its foot Q.
  DirectionForms::State const Q = *foot;
  DirectionForms::Matrix J = forms.jacobian(Q);
  double const sigma = forms.speed(Q);
  J[0] -= sigma;
  J[3] -= sigma;
  // h steps from Q along r by -g(Q)/slope, the zero of g when g changes at the rate slope along r.
  double const h = -forms.viscousTrace(J) / slope;
  VecMat::DVec<2> const plus{Q[0] + h * c, Q[1] + h * s};
  if (!std::isfinite(plus.data_[0]) || !std::isfinite(plus.data_[1])) return {};
  // U+ becomes the centre used by transBdryState, so t (-B, A) = t k r.
  angleValues_[4] = plus.data_[0];
  angleValues_[5] = plus.data_[1];

  // U- = U+ - w r runs over the chord of the eigen-line in the box.
  std::array<VecMat::DVec<2>, 2> ends;
  try {
    ends = GeomUtilities::lineRectangleIntersection(A, B, D, boundary_.lower(), boundary_.upper());
  } catch (std::exception const&) {
    return {};
  }
  for (VecMat::DVec<2> const& E : ends) {
    double const w = (plus.data_[0] - E.data_[0]) * c + (plus.data_[1] - E.data_[1]) * s;
    // t = -w/(2k) cancels the half jump: U- = U+ + t k r - (w/2) r = U+ - w r, while the plus
    // state stays U+. For example, k = 1 and w = 2 give t = -1 and U- = U+ - 2r.
    intersections_.push_back(WT{w, -w / (2 * k)});
  }
  std::array<WT, 2> const lineEnd = lineEnds();
  Line line = make_transBdry_line(lineEnd[0], lineEnd[1]);
  // U+ is one state: the same coordinates in every pair.
  for (ConsPoint<4>& q : line) {
    q.coords_.data_[2] = plus.data_[0];
    q.coords_.data_[3] = plus.data_[1];
  }
  return line;
}

// Picks the pairs of smallest and largest w; on a tie the earliest pair is kept, so with all w
// equal both ends are the first pair.
std::array<QuadTransBdryLines::WT, 2> QuadTransBdryLines::lineEnds() const {
  TESSIK_CHECK(!intersections_.empty(), "lineEnds() needs a kept pair");
  WT from = intersections_.front(), to = intersections_.front();
  for (WT const& p : intersections_) {
    if (p.data_[0] < from.data_[0]) from = p;
    if (p.data_[0] > to.data_[0]) to = p;
  }
  return {from, to};
}

void QuadTransBdryLines::find_boundary_intersections(double t1, double t2, double t3) {
  intersections_.clear();
  auto const [c, s, A, B, x0, y0] = angleValues_;
  VecMat::DVec<2> const& lo = boundary_.lower();
  VecMat::DVec<2> const& hi = boundary_.upper();
  struct Row {
    double w, t, rhs;
  };
  // Each row sets one coordinate of U+ (w coefficient +c/2 or +s/2) or of U- (-c/2 or -s/2) to a
  // box side, with U± = (x0, y0) + t (-B, A) ± (w/2)(c, s).
  Row const rows[8] = {{c / 2, -B, lo.data_[0] - x0},  {c / 2, -B, hi.data_[0] - x0}, {-c / 2, -B, lo.data_[0] - x0},
                       {-c / 2, -B, hi.data_[0] - x0}, {s / 2, A, lo.data_[1] - y0},  {s / 2, A, hi.data_[1] - y0},
                       {-s / 2, A, lo.data_[1] - y0},  {-s / 2, A, hi.data_[1] - y0}};
  for (Row const& row : rows) {
    VecMat::FixedMatrix<double, 2, 2> const M(t1, t2, row.w, row.t);
    VecMat::DVec<2> const b(-t3, row.rhs);
    WT x(0.0, 0.0);
    // A singular system gives no candidate. Of up to eight candidates, those with either state in
    // the box to rounding are kept.
    if (!VecMat::solve(M, b, x)) continue;
    double const w = x.data_[0], tt = x.data_[1];
    if (insideToRounding(transBdryState(1, w, tt)) || insideToRounding(transBdryState(-1, w, tt)))
      intersections_.push_back(x);
  }
}

bool QuadTransBdryLines::insideToRounding(VecMat::DVec<2> const& U) const {
  VecMat::DVec<2> const& lo = boundary_.lower();
  VecMat::DVec<2> const& hi = boundary_.upper();
  for (std::size_t i = 0; i < 2; ++i) {
    // margin is edgeTolerance times the box width on each axis; the negated test also rejects NaN
    // coordinates.
    double const margin = edgeTolerance * (hi.data_[i] - lo.data_[i]);
    if (!(lo.data_[i] - margin <= U.data_[i] && U.data_[i] <= hi.data_[i] + margin)) return false;
  }
  return true;
}

QuadTransBdryLines::Line QuadTransBdryLines::make_transBdry_line(WT const& from, WT const& to) const {
  std::size_t const n = 2 * scales_.n();
  Line line(n);
  std::size_t i = 0;
  for (ConsPoint<4>& p : line) {
    // lambda runs from 0 to 1 inclusive over the n = 2N samples. A single sample sits at from, and
    // N = 0 gives an empty line.
    double const lambda = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
    ++i;
    double const w = (1 - lambda) * from.data_[0] + lambda * to.data_[0];
    double const t = (1 - lambda) * from.data_[1] + lambda * to.data_[1];
    VecMat::DVec<2> const minus = transBdryState(-1, w, t), plus = transBdryState(1, w, t);
    // Each point holds U- in its first two coordinates and U+ in its last two.
    p.coords_ = VecMat::DVec<4>{minus.data_[0], minus.data_[1], plus.data_[0], plus.data_[1]};
  }
  return line;
}

VecMat::DVec<2> QuadTransBdryLines::transBdryState(double sign, double w, double t) const {
  auto const [c, s, A, B, x0, y0] = angleValues_;
  // sign +1 gives U+ and -1 gives U-; both share the midpoint (x0, y0) + t (-B, A) and differ by w
  // (c, s).
  return VecMat::DVec<2>{x0 - t * B + sign * (w / 2) * c, y0 + t * A + sign * (w / 2) * s};
}

grafon::GeomObj QuadTransBdryLines::generalGeomObj(grafon::Space const& space) const {
  return drawClassifiedLines(*this, markers_, space);
}

void QuadTransBdryLines::store(bool flag) {
  if (flag) storeLocusCopy(*this, "Transitional Boundary Lines");
}

void writeJSON(JSONWriter& writer, QuadTransBdryLines const& lines) {
  writeJSONObject(writer, "classif_", lines.classification());
}
