#include "loci/QuadInflection.h"

#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>

#include "loci/CoincidenceConic.h"

#include <tessik/Debug.h>
#include "results/JSONTable.h"
#include "results/Table.h"

QuadUnclassifiedInflection::QuadUnclassifiedInflection(QuadConsLaw const& law, Scales<2> const& scales,
                                                       ConsLawGridValues<2>& gridValues, Grid<1> const& grid,
                                                       Sense const& sense, Projection const& projection,
                                                       ParallelMode const& mode)
    : UnclassifiedInflection(law, gridValues, grid, sense, projection, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      scales_(&scales),
      law_(&law),
      box_(&gridValues.grid()) {}

QuadUnclassifiedInflection::~QuadUnclassifiedInflection() = default;

std::string const& QuadUnclassifiedInflection::name() const {
  static std::string const text = "Unclassified Inflection";
  return text;
}

void QuadUnclassifiedInflection::dressComp(Component const&, grafon::Polyline&) const {}

void QuadUnclassifiedInflection::make() {
  SpareNodes<ConsPoint<3>> spare(plCurve());
  angles_.clear();
  if (CoincidenceConic(hoopyDoopy_->coefficients()).nearApex(box_->lower(), box_->upper()))
    makeThroughApex();
  else
    makeClosedForm(spare);
}

namespace {

double linear(std::array<double, 3> const& f, double chi, double psi) { return f[0] + f[1] * chi + f[2] * psi; }
double scaleOf(std::array<double, 3> const& f) { return std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]); }

ConsPoint<3> pointAt(double u, double v, double phi) {
  ConsPoint<3> p;
  p.coords_ = VecMat::DVec<3>{u, v, phi / std::numbers::pi};
  return p;
}

}  // namespace

void QuadUnclassifiedInflection::makeClosedForm(SpareNodes<ConsPoint<3>>& spare) {
  HoopyDoopy const& hd = *hoopyDoopy_;
  HoopyDoopy::Coefficients const& k = hd.coefficients();
  hd.addSonicAngles(angles_);
  hd.addSecBifAngles(angles_);
  HoopyDoopy::sortAngles(angles_);

  bool const trace = Debug::debugging("HoopyDoopy");
  auto const evaluate = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    double const chi = c * c - s * s, psi = 2 * c * s;
    std::array<double, 2> const x = hd.rationalPoint(chi, psi);
    std::array<double, 3> const line = hd.lineCoefficients(chi, psi);
    double const kappa = hd.sonicKappa(c, s);
    anglesampling::AngleSample p;
    p.u = x[0] - kappa * line[1];
    p.v = x[1] + kappa * line[0];
    if (trace) std::cerr << "phi, c, s, u, v = " << phi << " " << c << " " << s << " " << p.u << " " << p.v << "\n";
    p.den = {linear(k.coincidence, chi, psi), hd.transBdryCoefficients(c, s)[1]};
    return p;
  };
  double const sonicScale = (scaleOf(k.omega) + scaleOf(k.theta));
  anglesampling::Sampler const sampler(evaluate, {scaleOf(k.coincidence), sonicScale},
                                       anglesampling::Box(box_->lower(), box_->upper(), scales_->n()));
  double const h = 0.1 * std::numbers::pi / static_cast<double>(scales_->n());
  for (auto curr = angles_.begin(), next = std::next(curr); next != angles_.end(); ++curr, ++next) {
    if (trace) std::cerr << "loop: curr->phi, next->phi = " << curr->phi() << " " << next->phi() << "\n";
    std::list<anglesampling::Curve> pieces;
    sampler.sampleGap(curr->phi(), next->phi(), h, true, true, pieces);
    anglesampling::appendCurves(pieces, plCurve(), spare,
                                [](anglesampling::AngleSample const& q) { return pointAt(q.u, q.v, q.phi); });
  }
}

namespace {

// Angles of the scan for the inflection directions through the apex, and
// bisections of each sign change.
constexpr int apexScanAngles = 3600;
constexpr int apexBisections = 60;

}  // namespace

// Every eigen-line passes through the apex U*, where DF is a multiple of I.
// Along the eigen-line U* + t w of r the eigenvectors of DF do not change
// (DF(U* + t w) - DF(U*) = t DF'(w)), so with the other eigenvector along
// M r_perp, M = DF'(w) - (r . DF'(w) r) I, the inflection condition
//     g(phi) = q(r) x M r_perp = 0,   q(r) = D2F(r, r),
// holds on the whole line or nowhere on it.  g(phi + pi) = -g(phi).
void QuadUnclassifiedInflection::makeThroughApex() {
  HoopyDoopy const& hd = *hoopyDoopy_;
  double const* p = law_->params().data();
  double const a1 = p[0], b1 = p[1], c1 = p[2], a2 = p[5], b2 = p[6], c2 = p[7];
  auto const direction = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    std::array<double, 3> const line = hd.lineCoefficients(c * c - s * s, 2 * c * s);
    return std::array<double, 2>{-line[1], line[0]};
  };
  auto const g = [&](double phi) {
    double const c = std::cos(phi), s = std::sin(phi);
    std::array<double, 2> const w = direction(phi);
    double const m00 = a1 * w[0] + b1 * w[1], m01 = b1 * w[0] + c1 * w[1];
    double const m10 = a2 * w[0] + b2 * w[1], m11 = b2 * w[0] + c2 * w[1];
    double const own = c * (m00 * c + m01 * s) + s * (m10 * c + m11 * s);
    double const x = (m00 - own) * -s + m01 * c, y = m10 * -s + (m11 - own) * c;
    double const q0 = a1 * c * c + 2 * b1 * c * s + c1 * s * s, q1 = a2 * c * c + 2 * b2 * c * s + c2 * s * s;
    return q0 * y - q1 * x;
  };
  VecMat::DVec<2> const apex = CoincidenceConic(hd.coefficients()).apex();
  anglesampling::Box const box(box_->lower(), box_->upper(), scales_->n());
  double const step = std::numbers::pi / apexScanAngles;
  double previous = g(0.0);
  for (int i = 1; i <= apexScanAngles; ++i) {
    double lo = (i - 1) * step, hi = i * step;
    double const value = i == apexScanAngles ? -g(0.0) : g(hi);
    if (std::signbit(previous) == std::signbit(value) && value != 0.0) {
      previous = value;
      continue;
    }
    for (int k = 0; k < apexBisections; ++k) {
      double const mid = 0.5 * (lo + hi);
      (std::signbit(g(mid)) == std::signbit(previous) ? lo : hi) = mid;
    }
    previous = value;
    double const phi = 0.5 * (lo + hi);
    std::array<double, 2> const w = direction(phi);
    std::list<ConsPoint<3>> curve;
    double const length = std::hypot(w[0], w[1]);
    if (length > 0.0) addClippedLine(apex, {w[0] / length, w[1] / length}, phi, box, curve);
    plCurve().push_back(std::move(curve));
  }
}

void QuadUnclassifiedInflection::addClippedLine(VecMat::DVec<2> const& through, std::array<double, 2> const& e,
                                                double phi, anglesampling::Box const& box,
                                                std::list<ConsPoint<3>>& curve) const {
  double t0 = -std::numeric_limits<double>::infinity(), t1 = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < 2; ++i) {
    if (e[i] == 0.0) {
      if (through[i] < box.lower[i] || through[i] > box.upper[i]) return;
      continue;
    }
    double const ta = (box.lower[i] - through[i]) / e[i], tb = (box.upper[i] - through[i]) / e[i];
    t0 = std::max(t0, std::min(ta, tb));
    t1 = std::min(t1, std::max(ta, tb));
  }
  if (!(t1 > t0)) return;
  std::size_t const n = static_cast<std::size_t>(std::ceil(2.0 * (t1 - t0) / box.hmax));
  double const tiny = 1e-12 * (t1 - t0);
  for (std::size_t k = 0; k <= n; ++k) {
    double const t = t0 + (t1 - t0) * static_cast<double>(k) / static_cast<double>(n);
    if (std::fabs(t) < tiny) continue;  // the apex itself, where DF is a multiple of I
    curve.push_back(pointAt(through[0] + t * e[0], through[1] + t * e[1], phi));
  }
}

QuadInflection::QuadInflection(UnclassifiedInflection& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                               Family const& family, Sense const& sense, CurveAttributes const& attributes,
                               Projection const& projection, Interval const& interval)
    : Inflection(unclassified, law, scales, family, sense, attributes, projection, interval) {}

QuadInflection::~QuadInflection() = default;

std::string const& QuadInflection::name() const {
  static std::string const text = "Inflection";
  return text;
}

void QuadInflection::make() {
  unclassified().make();
  classification().makeClassification(unclassified().plCurve());
  classification().makeChangePointTable();
  make_rhCurve();
  makeMarkers();
}

void QuadInflection::store(bool flag) {
  if (!flag) return;
  std::string const label = "Inflection";
  auto copy = std::make_shared<QuadInflection>(*this);
  Table<GeomRepresentable>::insert(label, copy);
  JSONTable::insert(label, copy);
}

void writeJSON(JSONWriter& writer, QuadInflection const& locus) { writeJSON(writer, locus.classification()); }
