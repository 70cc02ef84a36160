/*
 * Builds the secondary-bifurcation lines of a quadratic law from its coefficients and samples each
 * line into pairs of states. init solves the direction cubic and stores each root, with the
 * coefficients of its line, in two parallel vectors. make calls init, then makeLine for each line
 * the label selects. makeLine clips a record's line to the box and pairs each chord end with its
 * partner through partnerMap and partner. QuadSecBif classifies the lines this object keeps in
 * plCurve_.
 */
#include "lines/QuadSecBif.h"

#include "lines/PairLines.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>

#include "framework/geometry/GeomUtilities.h"
#include "numerics/solvers/PolynomialSolvers.h"
#include "results/JSONTable.h"
#include "results/Table.h"
#include "scene/Handles.h"

QuadUnclassifiedSecBif::QuadUnclassifiedSecBif(QuadConsLaw const& law, Scales<2> const& scales, Grid<2> const& grid,
                                               Grid<2> const& grid2, ParallelMode const& mode, bool const& flag,
                                               double const& number, Boundary<2> const& boundary, Sense const& sense,
                                               Projection const& projection, QuadSecBifLineLabel const& label)
    : UnclassifiedSecBif(law, grid, grid2, sense, projection, mode, flag, number),
      law_(law),
      scales_(scales),
      boundary_(boundary),
      sense_(sense),
      projection_(projection),
      lineLabel_(label),
      correspondence_(plCurve_) {}

// correspondence_ is bound to this object's own plCurve_ copy, not to the other's, so it does not
// follow the source after the source changes or is destroyed.
QuadUnclassifiedSecBif::QuadUnclassifiedSecBif(QuadUnclassifiedSecBif const& other)
    : UnclassifiedSecBif(other),
      law_(other.law_),
      scales_(other.scales_),
      boundary_(other.boundary_),
      sense_(other.sense_),
      projection_(other.projection_),
      lineLabel_(other.lineLabel_),
      roots_(other.roots_),
      lineRecords_(other.lineRecords_),
      plCurve_(other.plCurve_),
      correspondence_(plCurve_) {}

QuadUnclassifiedSecBif::~QuadUnclassifiedSecBif() = default;

namespace {

// A leading coefficient of the direction cubic at most this fraction of the
// others vanishes (the cubic solver's own threshold): the vertical direction
// (0, 1) is a root the cubic in the slope cannot return.
constexpr double vanishingLeading = 1e-30;
// kappa - mu/2 at most this fraction of the Hessian's size (times |r|) is
// zero: the line has no finite partner.
constexpr double partnerTolerance = 1e-12;

// The direction of root f: (1, f), or (0, 1) for the vertical root.
std::array<double, 2> directionOf(double f) {
  if (std::isinf(f)) return {0.0, 1.0};
  return {1.0, f};
}

}  // namespace

void QuadUnclassifiedSecBif::init() {
  // roots_ and lineRecords_ are filled together, so index k of one belongs to index k of the
  // other; makeLine relies on this pairing.
  roots_.clear();
  lineRecords_.clear();
  QuadConsLaw const& l = law_;
  double const a = -l.c1(), b = l.c2() - 2 * l.b1(), c = 2 * l.b2() - l.a1(), d = l.a2();
  double f[3];
  int const n = cubicEquationSolver(f, a, b, c, d);
  for (int k = 0; k < n; ++k) {
    double const r = f[k];
    // Lu, Lv and L0 are the header's polynomials in the root, in Horner form; for example, root 0
    // gives the line a2 u + b2 v + d2 = 0.
    lineRecords_.push_back({(-l.b1() * r + l.b2() - l.a1()) * r + l.a2(),
                            (-l.c1() * r + l.c2() - l.b1()) * r + l.b2(),
                            (-l.e1() * r + l.e2() - l.d1()) * r + l.d2()});
    roots_.push_back(r);
  }
  double const others = std::max({std::abs(b), std::abs(c), std::abs(d)});
  bool const isLine = l.b1() != 0.0 || l.c1() != 0.0;
  // When b, c and d all vanish, others is 0 and no vertical root is added. With b1 = c1 = 0
  // (isLine false) the vertical record would have no u or v term, so it is skipped.
  if (others > 0.0 && std::abs(a) <= vanishingLeading * others && isLine) {
    // r = (0, 1), r_perp = (-1, 0): r_perp . DF(U) r = -(b1 u + c1 v + e1).
    lineRecords_.push_back({-l.b1(), -l.c1(), -l.e1()});
    roots_.push_back(std::numeric_limits<double>::infinity());
  }
}

void QuadUnclassifiedSecBif::make() {
  init();
  plCurve_.clear();
  std::size_t const n = lineRecords_.size();
  QuadSecBifLineLabel const L = lineLabel_;
  // Only the first three records can be drawn, one per label. With All, each drawn record gets an
  // entry in plCurve_, empty ones included, so positions match record indices. With a single
  // label, plCurve_ holds one entry.
  QuadSecBifLineLabel const labels[] = {QuadSecBifLineLabel::B0, QuadSecBifLineLabel::B1, QuadSecBifLineLabel::B2};
  for (std::size_t k = 0; k < 3 && k < n; ++k)
    if (L == labels[k] || L == QuadSecBifLineLabel::All) plCurve_.push_back(makeLine(labels[k]));
}

std::optional<QuadUnclassifiedSecBif::PartnerMap> QuadUnclassifiedSecBif::partnerMap(double f) const {
  QuadConsLaw const& l = law_;
  auto const [rx, ry] = directionOf(f);
  double const rr = rx * rx + ry * ry;
  // D2F(r, r) = mu r on the line; tr D2F(r, .) - mu is the rate of the other
  // eigenvalue along r.
  double const q0 = l.a1() * rx * rx + 2 * l.b1() * rx * ry + l.c1() * ry * ry;
  double const q1 = l.a2() * rx * rx + 2 * l.b2() * rx * ry + l.c2() * ry * ry;
  double const mu = (rx * q0 + ry * q1) / rr;
  double const kappa = (l.a1() * rx + l.b1() * ry) + (l.b2() * rx + l.c2() * ry) - mu;
  double const hessian = std::max(
      {std::abs(l.a1()), std::abs(l.b1()), std::abs(l.c1()), std::abs(l.a2()), std::abs(l.b2()), std::abs(l.c2())});
  double const denominator = kappa - mu / 2;
  // For f = 0, r = (1, 0) and rr = 1, so q0 = a1, q1 = a2, mu = a1 and kappa = b2, giving the
  // denominator b2 - a1/2. The negated test also rejects a NaN denominator, and it rejects 0 when
  // all six Hessian coefficients are zero.
  if (!(std::abs(denominator) > partnerTolerance * hessian * std::sqrt(rr))) return std::nullopt;
  return PartnerMap{rx, ry, rr, denominator};
}

// Every entry of DF is affine in U, so lambdaR, lambdaO, eps and the partner are affine too. r is
// unnormalised, so eps counts steps of r, not length. For r = (1, 0): lambdaR = J00, lambdaO =
// J11, eps = (J00 - J11) / (b2 - a1/2).
VecMat::DVec<2> QuadUnclassifiedSecBif::partner(PartnerMap const& m, VecMat::DVec<2> const& U) const {
  QuadConsLaw const& l = law_;
  double const u = U.data_[0], v = U.data_[1];
  double const J00 = l.a1() * u + l.b1() * v + l.d1(), J01 = l.b1() * u + l.c1() * v + l.e1();
  double const J10 = l.a2() * u + l.b2() * v + l.d2(), J11 = l.b2() * u + l.c2() * v + l.e2();
  // DF(U) r = lambda_r r on the line; lambda_o = tr DF - lambda_r.
  double const lambdaR = (m.rx * (J00 * m.rx + J01 * m.ry) + m.ry * (J10 * m.rx + J11 * m.ry)) / m.rr;
  double const lambdaO = J00 + J11 - lambdaR;
  double const eps = (lambdaR - lambdaO) / m.denominator;
  return VecMat::DVec<2>{u + eps * m.rx, v + eps * m.ry};
}

QuadUnclassifiedSecBif::Line QuadUnclassifiedSecBif::makeLine(QuadSecBifLineLabel const& label) const {
  std::size_t const k = static_cast<std::size_t>(label);
  if (label == QuadSecBifLineLabel::All || k >= lineRecords_.size()) return {};
  auto const [Lu, Lv, L0] = lineRecords_[k];
  // A vanishing denominator gives an empty line before any clipping is tried.
  std::optional<PartnerMap> const map = partnerMap(roots_[k]);
  if (!map) return {};

  std::array<VecMat::DVec<2>, 2> ends;
  try {
    ends = GeomUtilities::lineRectangleIntersection(Lu, Lv, L0, boundary_.lower(), boundary_.upper());
  } catch (std::exception const& e) {
    reportClipFailure("QuadUnclassifiedSecBif::makeLine", e);
    return {};
  }
  VecMat::DVec<2> const E1 = ends[0], E2 = ends[1];
  // The partner map is affine in U, so the partners of the two chord ends fix the partner of every
  // state between them.
  return sampledPairLine(E1, E2, partner(*map, E1), partner(*map, E2), 2 * scales_.n());
}

grafon::GeomObj QuadUnclassifiedSecBif::stateSpaceGeomObj(grafon::Space const& space) const {
  return drawPairLines(plCurve_, sense_, projection_, space);
}

void QuadUnclassifiedSecBif::store(bool flag) {
  if (flag) storeLocusCopy(*this, "Unclassified Secondary Bifurcation");
}

void writeJSON(JSONWriter& writer, QuadUnclassifiedSecBif const& lines) {
  writeJSONObject(writer, "plCurve_", lines.plCurve());
}

QuadSecBif::QuadSecBif(UnclassifiedSecBif& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                       Sense const& sense, Projection const& projection, CurveAttributes const& attributes)
    : SecBif(unclassified, law, scales, sense, projection, attributes) {}

QuadSecBif::~QuadSecBif() = default;

void QuadSecBif::make() { makeClassifiedPairLines(*this); }

void QuadSecBif::store(bool flag) {
  if (!flag) return;
  std::string const label = "Secondary Bifurcation";
  auto const copy = tableCopy(*this, label);
  // The copy shares the unclassified lines, which the next make changes:
  // the entry keeps them as they are now.
  auto lines = std::make_shared<UnclassifiedSecBif::Curves const>(unclassified().plCurve());
  // The lambda runs when the table is written, after this call returns; it owns copy and lines
  // through shared pointers, so neither is freed before it runs.
  JSONTable::insertWritten(label, [copy, lines](JSONWriter& writer) {
    writeJSONObject(writer, "classif_", copy->classification(), "unclassifiedSecBif_.plCurve()", *lines);
  });
}
