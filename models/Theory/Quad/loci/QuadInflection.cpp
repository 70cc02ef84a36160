#include "loci/QuadInflection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

#include "loci/CoincidenceConic.h"
#include "loci/InflectionSystem.h"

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
  InflectionSystem const system(law_->params().data(), box_->lower(), box_->upper());
  if (!samplable(system)) {
    std::cerr << "WARNING: QuadUnclassifiedInflection::make(): the flux coefficients are too large to sample "
                 "the inflection locus; it is left empty\n";
    return;
  }
  std::vector<double> const everywhere = system.everywhereAngles();
  for (double phi : everywhere)
    std::cerr << "WARNING: QuadUnclassifiedInflection::make(): every state is an inflection state of the family "
                 "of direction "
              << phi << "; the locus is left without it\n";
  if (system.allParallel()) {
    if (everywhere.empty() && !umbilicLine(system))
      std::cerr << "WARNING: QuadUnclassifiedInflection::make(): every direction is an inflection direction on "
                   "a region of states; the locus is left empty\n";
    return;
  }
  bool const pointFree =
      system.pointFree() || CoincidenceConic(hoopyDoopy_->coefficients()).nearApex(box_->lower(), box_->upper());
  if (!pointFree) makeClosedForm(spare, system);
  makeLines(system);
}

namespace {

double linear(std::array<double, 3> const& f, double chi, double psi) { return f[0] + f[1] * chi + f[2] * psi; }
double scaleOf(std::array<double, 3> const& f) { return std::fabs(f[0]) + std::fabs(f[1]) + std::fabs(f[2]); }

ConsPoint<3> pointAt(double u, double v, double phi) {
  ConsPoint<3> p;
  p.coords_ = VecMat::DVec<3>{u, v, phi / std::numbers::pi};
  return p;
}

// Relative residual of a condition f . (u, v, 1) = 0 at (u, v).
double residual(std::array<double, 3> const& f, double u, double v) {
  double const scale = std::fabs(f[0] * u) + std::fabs(f[1] * v) + std::fabs(f[2]);
  double const value = f[0] * u + f[1] * v + f[2];
  return scale > 0.0 ? std::fabs(value) / scale : 0.0;
}

// At (u, v), for the eigenvector r = (c, s): lambda - mu, mu = tr DF - lambda
// the other eigenvalue, and whether DF is a multiple of I (the other
// eigenvector w = (DF - lambda I) r_perp vanishes against DF).
struct EigenJet {
  double gap;
  bool umbilic;
  bool coincident;  // lambda = mu to rounding
};

EigenJet eigenJet(double const* p, double u, double v, double c, double s) {
  double const j00 = p[0] * u + p[1] * v + p[3], j01 = p[1] * u + p[2] * v + p[4];
  double const j10 = p[5] * u + p[6] * v + p[8], j11 = p[6] * u + p[7] * v + p[9];
  double const lambda = c * (j00 * c + j01 * s) + s * (j10 * c + j11 * s);
  double const w0 = -(j00 - lambda) * s + j01 * c, w1 = -j10 * s + (j11 - lambda) * c;
  double const scale = std::fabs(j00) + std::fabs(j01) + std::fabs(j10) + std::fabs(j11);
  double const gap = 2 * lambda - (j00 + j11);
  double const tolerance = QuadUnclassifiedInflection::umbilicTolerance * scale;
  return {gap, !(std::hypot(w0, w1) > tolerance), !(std::fabs(gap) > tolerance)};
}

}  // namespace

bool QuadUnclassifiedInflection::samplable(InflectionSystem const& system) const {
  for (std::size_t k = 0; k < 10; ++k)
    if (!std::isfinite(law_->params()[k])) return false;
  double const scale = system.maxE() * system.maxG();
  return std::isfinite(scale) && hoopyDoopy_->coefficients().finite();
}

bool QuadUnclassifiedInflection::umbilicLine(InflectionSystem const& system) const {
  // The conditions are one line for every angle: every direction is an
  // eigenvector there when the eigen-lines of all angles are one line.
  std::array<double, 3> first{};
  bool have = false;
  for (int i = 0; i < probeAngles; ++i) {
    std::array<double, 3> const e = system.inBox(system.at(std::numbers::pi * i / probeAngles).E);
    double const size = std::hypot(e[0], e[1], e[2]);
    if (!(size > InflectionSystem::zeroTolerance * system.maxE())) continue;
    if (!have) {
      first = {e[0] / size, e[1] / size, e[2] / size};
      have = true;
      continue;
    }
    double const x = first[1] * e[2] - first[2] * e[1], y = first[2] * e[0] - first[0] * e[2],
                 z = first[0] * e[1] - first[1] * e[0];
    if (std::hypot(x, y, z) > sameLineTolerance * size) return false;
  }
  return true;
}

void QuadUnclassifiedInflection::makeClosedForm(SpareNodes<ConsPoint<3>>& spare, InflectionSystem const& system) {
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
    // A point off its conditions (cancellation next to a singular angle)
    // is no point of the locus.
    InflectionSystem::Conditions const f = system.at(phi);
    if (!(residual(f.E, p.u, p.v) <= conditionTolerance && residual(f.G, p.u, p.v) <= conditionTolerance))
      p.u = p.v = std::numeric_limits<double>::quiet_NaN();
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

void QuadUnclassifiedInflection::makeLines(InflectionSystem const& system) {
  anglesampling::Box const box(box_->lower(), box_->upper(), scales_->n());
  for (double phi : system.lineAngles()) {
    InflectionSystem::Conditions const f = system.at(phi);
    std::array<double, 3> const E = system.inBox(f.E), G = system.inBox(f.G);
    std::array<double, 3> line = f.E;
    double const zeroE = InflectionSystem::zeroTolerance * system.maxE();
    if (!(std::hypot(E[0], E[1], E[2]) > zeroE)) {
      // r is an eigenvector at every state; the inflection states are G's line.
      // Both vanish: a linearly degenerate family, told by make().
      if (!(std::hypot(G[0], G[1], G[2]) > InflectionSystem::zeroTolerance * system.maxG())) continue;
      line = f.G;
    } else if (!(std::hypot(E[0], E[1]) > zeroE)) {
      continue;  // no state has the eigenvector r
    }
    addLine(line, phi, box);
  }
}

// The line f . (u, v, 1) = 0 in the box, sampled at half the box's step, in
// pieces of one family each: the family of r changes where its eigenvalue
// lambda meets the other one, mu = tr DF - lambda, affine along the line.
// A state where DF is a multiple of I (every direction an eigenvector) is
// left out, and so is a line on which the two eigenvalues are equal.
void QuadUnclassifiedInflection::addLine(std::array<double, 3> const& f, double phi, anglesampling::Box const& box) {
  std::array<double, 2> from{}, to{};
  if (!box.clipLine(f, from, to)) return;
  double const* p = law_->params().data();
  double const c = std::cos(phi), s = std::sin(phi);
  auto const state = [&](double x) {
    return std::array<double, 2>{from[0] + x * (to[0] - from[0]), from[1] + x * (to[1] - from[1])};
  };
  auto const jet = [&](double x) {
    auto const U = state(x);
    return eigenJet(p, U[0], U[1], c, s);
  };
  std::vector<double> xs = box.halfSteps(std::hypot(to[0] - from[0], to[1] - from[1]));
  if (xs.empty()) return;
  // A line of coincidence states (lambda = mu all along) is no inflection
  // line: there the eigenvalues are not differentiable.
  if (jet(0.0).coincident && jet(1.0).coincident) return;
  double const s0 = jet(0.0).gap, s1 = jet(1.0).gap;
  double cut = std::numeric_limits<double>::quiet_NaN();
  if (std::signbit(s0) != std::signbit(s1) && s0 != s1) {
    cut = s0 / (s0 - s1);
    auto const nearest = std::min_element(
        xs.begin(), xs.end(), [&](double a, double b) { return std::fabs(a - cut) < std::fabs(b - cut); });
    if (std::fabs(*nearest - cut) <= samePointTolerance)
      cut = *nearest;
    else
      xs.insert(std::upper_bound(xs.begin(), xs.end(), cut), cut);
  }
  std::list<ConsPoint<3>> curve;
  auto close = [&] {
    if (!curve.empty()) plCurve().push_back(std::move(curve));
    curve.clear();
  };
  for (double x : xs) {
    if (jet(x).umbilic) {
      close();
      continue;
    }
    auto const U = state(x);
    curve.push_back(pointAt(U[0], U[1], phi));
    if (x == cut) {
      close();
      curve.push_back(pointAt(U[0], U[1], phi));
    }
  }
  close();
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

void writeJSON(JSONWriter& writer, QuadInflection const& locus) {
  writeJSONObject(writer, "classif_", locus.classification());
}
