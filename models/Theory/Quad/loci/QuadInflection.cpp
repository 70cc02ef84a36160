#include "loci/QuadInflection.h"

#include <array>
#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>

#include "results/JSONTable.h"
#include "results/Table.h"
#include "tessik/Debug.h"

QuadUnclassifiedInflection::QuadUnclassifiedInflection(QuadConsLaw const& law, Scales<2> const& scales,
                                                       ConsLawGridValues<2>& gridValues, Grid<1> const& grid,
                                                       Sense const& sense, Projection const& projection,
                                                       ParallelMode const& mode)
    : UnclassifiedInflection(law, gridValues, grid, sense, projection, mode),
      hoopyDoopy_(&law.hoopyDoopy()),
      scales_(&scales) {}

QuadUnclassifiedInflection::~QuadUnclassifiedInflection() = default;

std::string const& QuadUnclassifiedInflection::name() const {
  static std::string const text = "Unclassified Inflection";
  return text;
}

void QuadUnclassifiedInflection::dressComp(Component const&, grafon::Polyline&) const {}

void QuadUnclassifiedInflection::make() {
  plCurve().clear();
  angles_.clear();
  HoopyDoopy const& hd = *hoopyDoopy_;
  hd.addSonicAngles(angles_);
  hd.addSecBifAngles(angles_);
  HoopyDoopy::sortAngles(angles_);

  std::array<double, 3> const& den = hd.coefficients().coincidence;
  double const denScale = std::fabs(den[0]) + std::fabs(den[1]) + std::fabs(den[2]);
  double const h = 0.1 * std::numbers::pi / static_cast<double>(scales_->n());
  bool const trace = Debug::debugging("HoopyDoopy");
  for (auto curr = angles_.begin(), next = std::next(curr); next != angles_.end(); ++curr, ++next) {
    if (trace) std::cerr << "loop: curr->phi, next->phi = " << curr->phi() << " " << next->phi() << "\n";
    double const n = std::floor((next->phi() - curr->phi()) / h);
    std::list<ConsPoint<3>> curve;
    for (double i = 1; i < n; ++i) {
      double const phi = curr->phi() + i * h;
      double const c = std::cos(phi), s = std::sin(phi);
      double const chi = c * c - s * s, psi = 2 * c * s;
      std::array<double, 2> const x = hd.rationalPoint(chi, psi);
      std::array<double, 3> const line = hd.lineCoefficients(chi, psi);
      double const kappa = hd.sonicKappa(c, s);
      double const u = x[0] - kappa * line[1], v = x[1] + kappa * line[0];
      if (trace) std::cerr << "phi, c, s, u, v = " << phi << " " << c << " " << s << " " << u << " " << v << "\n";
      if (std::fabs(den[0] + den[1] * chi + den[2] * psi) <= singularRatio * denScale) continue;
      if (!std::isfinite(u) || !std::isfinite(v)) continue;
      ConsPoint<3> p;
      p.coords_ = VecMat::DVec<3>{u, v, phi / std::numbers::pi};
      curve.push_back(p);
    }
    plCurve().push_back(std::move(curve));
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
  nlohmann::json value;
  to_json(value, copy->classification());
  JSONTable::insert(label, value);
}
