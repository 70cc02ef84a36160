#include "lines/QuadSecBif.h"

#include "lines/PairLines.h"

#include <exception>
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

void QuadUnclassifiedSecBif::init() {
  roots_.clear();
  lineRecords_.clear();
  QuadConsLaw const& l = law_;
  double f[3];
  int const n = cubicEquationSolver(f, -l.c1(), l.c2() - 2 * l.b1(), 2 * l.b2() - l.a1(), l.a2());
  for (int k = 0; k < n; ++k) {
    double const r = f[k];
    lineRecords_.push_back({(-l.b1() * r + l.b2() - l.a1()) * r + l.a2(), (-l.c1() * r + l.c2() - l.b1()) * r + l.b2(),
                            (-l.e1() * r + l.e2() - l.d1()) * r + l.d2()});
    roots_.push_back(r);
  }
}

void QuadUnclassifiedSecBif::make() {
  init();
  plCurve_.clear();
  std::size_t const n = lineRecords_.size();
  QuadSecBifLineLabel const L = lineLabel_;
  QuadSecBifLineLabel const labels[] = {QuadSecBifLineLabel::B0, QuadSecBifLineLabel::B1, QuadSecBifLineLabel::B2};
  for (std::size_t k = 0; k < 3 && k < n; ++k)
    if (L == labels[k] || L == QuadSecBifLineLabel::All) plCurve_.push_back(makeLine(labels[k]));
}

QuadUnclassifiedSecBif::Line QuadUnclassifiedSecBif::makeLine(QuadSecBifLineLabel const& label) const {
  std::size_t const k = static_cast<std::size_t>(label);
  if (label == QuadSecBifLineLabel::All || k >= lineRecords_.size()) return {};
  QuadConsLaw const& l = law_;
  auto const [Lu, Lv, L0] = lineRecords_[k];
  double const f = roots_[k];
  double const a1 = l.a1(), b1 = l.b1(), c1 = l.c1(), e1 = l.e1();
  double const a2 = l.a2(), b2 = l.b2(), c2 = l.c2(), d2 = l.d2();
  double const f2 = f * f, f3 = f2 * f;
  double const K1 = c1 * f3 + 2 * b1 * f2 - c2 * f2 + a1 * f - 2 * b2 * f - a2;
  double const K2 = c1 * f3 - 2 * b1 * f2 - a1 * f + 2 * b2 * f;
  double const K3 = a1 * f - c1 * f3 - 2 * b2 * f - 2 * a2;
  double const K4 = 2 * e1 * f2 + 2 * d2;
  double const P = (-2 * c1 * f2 - 2 * b2) * (-2 * Lu) + 2 * Lv * K2;
  double const Q = K3 * (-2 * Lu) - K1 * K2;
  double const R = (-2 * Lu) * K4 - 2 * L0 * K2;

  std::array<VecMat::DVec<2>, 2> ends;
  try {
    ends = GeomUtilities::lineRectangleIntersection(Lu, Lv, L0, boundary_.lower(), boundary_.upper());
  } catch (std::exception const& e) {
    reportClipFailure("QuadUnclassifiedSecBif::makeLine", e);
    return {};
  }
  auto partner = [&](VecMat::DVec<2> const& e) {
    double const x = e.data_[0], y = e.data_[1];
    double const xp = (R - P * y) / Q;
    return VecMat::DVec<2>{xp, y + (xp - x) * f};
  };
  VecMat::DVec<2> const E1 = ends[0], E2 = ends[1], E1p = partner(E1), E2p = partner(E2);

  return sampledPairLine(E1, E2, E1p, E2p, 2 * scales_.n());
}

grafon::GeomObj QuadUnclassifiedSecBif::stateSpaceGeomObj(grafon::Space const& space) const {
  return drawPairLines(plCurve_, sense_, projection_, space);
}

void QuadUnclassifiedSecBif::store(bool flag) {
  if (!flag) return;
  std::string const label = "Unclassified Secondary Bifurcation";
  auto copy = std::make_shared<QuadUnclassifiedSecBif>(*this);
  Table<GeomRepresentable>::insert(label, copy);
  nlohmann::json value;
  value["plCurve_"] = copy->plCurve_;
  JSONTable::insert(label, value);
}

QuadSecBif::QuadSecBif(UnclassifiedSecBif& unclassified, ConsLaw<2> const& law, Scales<2> const& scales,
                       Sense const& sense, Projection const& projection, CurveAttributes const& attributes)
    : SecBif(unclassified, law, scales, sense, projection, attributes) {}

QuadSecBif::~QuadSecBif() = default;

void QuadSecBif::make() {
  unclassified().make();
  classification().makeClassification(unclassified().plCurve());
  classification().makeChangePointTable();
  markers().points() = classification().changePointList_;
  markers().make();
}

void QuadSecBif::store(bool flag) {
  if (!flag) return;
  std::string const label = "Secondary Bifurcation";
  auto copy = std::make_shared<QuadSecBif>(*this);
  Table<GeomRepresentable>::insert(label, copy);
  nlohmann::json value;
  value["unclassifiedSecBif_.plCurve()"] = unclassified().plCurve();
  to_json(value["classif_"], copy->classification());
  JSONTable::insert(label, value);
}
