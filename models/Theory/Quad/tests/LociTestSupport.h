// Test helpers for the closed-form loci of the Quad law: the settings a
// locus refers to, laws of the named families, scene handles from generic
// objects, and the defining conditions of the loci written from the flux
// formulas alone (not from HoopyDoopy).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "framework/grid/ConsLawGridValues.h"
#include "framework/grid/Scales.h"
#include "framework/settings/CurveAttributes.h"
#include "framework/settings/Family.h"
#include "framework/settings/Interval.h"
#include "framework/settings/ParallelMode.h"
#include "framework/settings/Projection.h"
#include "framework/settings/Sense.h"
#include "law/QuadConsLaw.h"
#include "numerics/basics/Grid.h"
#include "scene/ActualObjects.h"
#include "scene/Handles.h"
#include "tests/QuadConsLawTestSupport.h"

namespace locitest {

using quadtest::Params;

inline Params withViscosity(quadtest::Flux10 const& f, std::array<double, 4> const& b = {1, 0, 0, 1}) {
  Params p{};
  std::copy(f.begin(), f.end(), p.begin());
  std::copy(b.begin(), b.end(), p.begin() + 10);
  return p;
}

inline std::array<double, 4> const skewViscosity = {1.0, 0.3, -0.2, 1.2};

// A law whose two eigenvectors at (0.2, 1.2) are 0.003 rad apart, with the
// asymptote cubic C nearly 0 along them: between them the Hugoniot locus of
// that state is a closed loop through it, narrower than the base angle step
// of the tracer, whose tip lies near (0.32, 1.63).  Identity viscosity.
inline Params const narrowHugoniotLoopLaw = {0.2730588465082025,
                                             0.3464888054250488,
                                             0.07469926628561499,
                                             -0.7281496016614741,
                                             -0.08738334631206866,
                                             0.020025079041030652,
                                             -0.35358969627991843,
                                             1.2325978870130339,
                                             -0.5081415959566252,
                                             -1.1506482593098817,
                                             1,
                                             0,
                                             0,
                                             1};

inline void setParams(QuadConsLaw& law, Params const& p) {
  std::copy(p.begin(), p.end(), law.params().begin());
  law.update();
}

inline Params paramsOf(QuadConsLaw const& law) {
  Params p{};
  for (std::size_t k = 0; k < p.size(); ++k) p[k] = law.params()[k];
  return p;
}

// Everything a locus refers to, over the box [-half, half]^2.
struct Settings {
  explicit Settings(unsigned long n = 10, double scaleLength = 1e-6, unsigned long nodes = 41, double half = 2.0)
      : scales({VecMat::DVec<2>(scaleLength, 0.0)}, n),
        grid(VecMat::DVec<2>{-half, -half}, VecMat::DVec<2>{half, half}, VecMat::UVec<2>{nodes, nodes}),
        gridValues(law, grid) {}

  QuadConsLaw law;
  Scales<2> scales;
  Grid<2> grid;
  ConsLawGridValues<2> gridValues;
  CurveAttributes attributes;
  Projection projection = Projection::Both;
  Sense sense = Sense::Both;
  Family family = Family::Slow;
  Interval interval{-0.75, 2.0};
  ParallelMode mode = ParallelMode::Serial;
};

template <class Handle, class Actual>
Handle as(grafon::GeomObj const& g) {
  auto const actual = std::dynamic_pointer_cast<Actual>(g.actual());
  EXPECT_NE(actual, nullptr);
  return Handle(actual);
}

inline grafon::Scene sceneOf(grafon::GeomObj const& g) { return as<grafon::Scene, grafon::ActualScene>(g); }
inline grafon::Polyline polylineOf(grafon::GeomObj const& g) {
  return as<grafon::Polyline, grafon::ActualPolyline>(g);
}
inline grafon::MultiPolyline multiPolylineOf(grafon::GeomObj const& g) {
  return as<grafon::MultiPolyline, grafon::ActualMultiPolyline>(g);
}

// Normalised residuals of the loci at state (u, v) with speed sigma.
struct Residuals {
  double first, second;
};

inline double scaleOf(double u, double v, double sigma) { return 1 + std::hypot(u, v) + std::fabs(sigma); }

// disc DF = 0 and sigma = tr DF / 2.
inline Residuals coincidenceResiduals(Params const& p, double u, double v, double sigma) {
  auto const J = quadtest::jacobian(p, u, v);
  double const sc = scaleOf(u, v, sigma);
  double const disc = (J[0] - J[3]) * (J[0] - J[3]) + 4 * J[1] * J[2];
  return {disc / (sc * sc), (sigma - (J[0] + J[3]) / 2) / sc};
}

// det(DF - sigma I) = 0 and tr(B^-1 (DF - sigma I)) = 0.
inline Residuals bogdanovTakensResiduals(Params const& p, double u, double v, double sigma) {
  auto const J = quadtest::jacobian(p, u, v);
  double const sc = scaleOf(u, v, sigma);
  double const m00 = J[0] - sigma, m01 = J[1], m10 = J[2], m11 = J[3] - sigma;
  double const det = m00 * m11 - m01 * m10;
  double const b00 = p[10], b01 = p[11], b10 = p[12], b11 = p[13];
  double const trace = (b11 * m00 - b01 * m10 - b10 * m01 + b00 * m11) / (b00 * b11 - b01 * b10);
  return {det / (sc * sc), trace / sc};
}

}  // namespace locitest
