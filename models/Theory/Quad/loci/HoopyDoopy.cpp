#include "loci/HoopyDoopy.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <span>

#include <tessik/Check.h>
#include <tessik/Debug.h>

#include "framework/law/ConsLaw.h"
#include "numerics/solvers/PolynomialSolvers.h"

namespace {

constexpr double pi = std::numbers::pi;

double linear(std::array<double, 3> const& f, double chi, double psi) { return f[0] + f[1] * chi + f[2] * psi; }

bool allFinite(std::span<double const> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

bool allZero(std::span<double const> values) {
  for (double v : values)
    if (v != 0.0) return false;
  return true;
}

// An angle of [0, pi]: pi itself, which a root just below 0 in tan (or of
// large magnitude below 0 in cot) rounds to, is the direction of 0.
double halfTurnAngle(double phi) { return phi >= pi ? phi - pi : phi; }

// The angle of a root t = tan phi, in [0, pi); NaN stays NaN.
double angleOfTan(double t) {
  // atan2(t, 1) lies in (-pi/2, pi/2); a negative angle is moved up by pi, so t = -1 gives -pi/4
  // and then 3pi/4.
  double phi = std::atan2(t, 1.0);
  if (phi < 0.0) phi += pi;
  return halfTurnAngle(phi);
}

// The angle of a root t = cot phi, in [0, pi).
double angleOfCot(double t) { return halfTurnAngle(std::atan2(1.0, t)); }

// NaN roots are dropped here, so the lists never hold a NaN angle.
void append(std::list<HoopyDoopy::Angle>& angles, double phi) {
  if (!std::isnan(phi)) angles.emplace_back(phi);
}

}  // namespace

HoopyDoopy::HoopyDoopy(ConsLaw<2> const* law) : law_(law), k_{} {
  TESSIK_CHECK(law_ != nullptr, "HoopyDoopy needs its law");
  init();
}

void HoopyDoopy::init() {
  std::span<double const> const p = law_->params();
  // The parameters are the ten flux coefficients (a, b, c, d, e for each of two components)
  // followed by the four entries of B.
  TESSIK_CHECK(p.size() == 14, "HoopyDoopy reads the 14 parameters of the Quad law");
  double const a1 = p[0], b1 = p[1], c1 = p[2], d1 = p[3], e1 = p[4];
  double const a2 = p[5], b2 = p[6], c2 = p[7], d2 = p[8], e2 = p[9];
  double const b00 = p[10], b01 = p[11], b10 = p[12], b11 = p[13];

  Coefficients& k = k_;
  // Each u, v and constant coefficient of alpha, beta, gamma and tau is a half difference or half
  // sum of two flux parameters, following the split of DF into its parts.
  double const au = (a2 - b1) / 2, av = (b2 - c1) / 2, a0 = (d2 - e1) / 2;
  double const bu = (a2 + b1) / 2, bv = (b2 + c1) / 2, b0 = (d2 + e1) / 2;
  double const gu = (b2 - a1) / 2, gv = (c2 - b1) / 2, g0 = (e2 - d1) / 2;
  double const tu = (a1 + b2) / 2, tv = (b1 + c2) / 2, t0 = (d1 + e2) / 2;

  double const H = 2 * (bu * gv - gu * bv), I = 2 * (au * gv - gu * av), J = 2 * (bu * av - au * bv);
  double const K = -2 * (b0 * gv - bv * g0), L = -2 * (gv * a0 - av * g0), M = -2 * (b0 * av - bv * a0);
  double const N = b0 * gu - bu * g0, O = gu * a0 - au * g0, P = b0 * au - bu * a0;

  double const omega0 = tu * H + bu * J - gu * I;
  double const omega1 = tu * I + au * J - gu * H;
  double const omega2 = tu * J + bu * H - au * I;
  double const theta0 = tv * H + bv * J - gv * I;
  double const theta1 = tv * I + av * J - gv * H;
  double const theta2 = tv * J + bv * H - av * I;

  // This is the determinant of the rows alpha, beta and gamma over the u, v and constant columns,
  // which Delta scales by 8.
  double const det3 = au * (bv * g0 - gv * b0) - bu * (av * g0 - gv * a0) + gu * (av * b0 - bv * a0);
  double const detB = b00 * b11 - b10 * b01;

  k.alpha_u = au;
  k.beta_u = bu;
  k.gamma_u = gu;
  k.alpha_v = av;
  k.beta_v = bv;
  k.gamma_v = gv;
  k.secBif = {a2, 2 * b2 - a1, c2 - 2 * b1, -c1};
  k.alpha_0 = a0;
  k.beta_0 = b0;
  k.gamma_0 = g0;
  k.speedU = {tu, -gu, bu};
  k.speedV = {tv, -gv, bv};
  k.speed0 = {t0, -g0, b0};
  k.coincidence = {H, I, J};
  k.xNumerator = {K, L, M};
  k.yNumerator = {2 * N, 2 * O, 2 * P};
  k.doubleSonic = {au * tv - av * tu - H / 2, bu * tv - bv * tu - I / 2, gu * tv - gv * tu - J / 2};
  k.epsilon = {av * t0 - a0 * tv - K / 2, bv * t0 - b0 * tv - L / 2, gv * t0 - g0 * tv - M / 2};
  k.eta = {a0 * tu - au * t0 - N, b0 * tu - bu * t0 - O, g0 * tu - gu * t0 - P};
  k.omega = {omega0, omega1, omega2};
  k.theta = {theta0, theta1, theta2};
  // The sonic coefficient omega(chi, psi) c + theta(chi, psi) s is made homogeneous with c^2 + s^2
  // = 1. For example, omega0 c becomes omega0 c^3 + omega0 c s^2, so c^3 collects omega0 + omega1.
  k.sonic = {omega0 + omega1, 2 * omega2 + theta0 + theta1, omega0 - omega1 + 2 * theta2, theta0 - theta1};
  k.Delta = 8 * det3;
  k.viscParts = {(b00 + b11) / 2, (b11 - b00) / 2,  -(b01 + b10) / 2,
                 (b10 - b01) / 2, -(b01 + b10) / 2, (b00 - b11) / 2};
  k.eB = {(b01 - b10) / 2, -(b01 + b10) / 2, (b00 - b11) / 2};
  k.m = {(b00 + b11) / 2, (b00 - b11) / 2, (b01 + b10) / 2};
  // A singular B gives infinities or NaN here, on purpose: the viscous
  // angles then come out empty.
  k.nu = {(a2 * b00 - a1 * b10) / detB, 2 * (b2 * b00 - b1 * b10) / detB - (b11 * a1 - b01 * a2) / detB,
          -2 * (b11 * b1 - b01 * b2) / detB + (c2 * b00 - c1 * b10) / detB, -(b11 * c1 - b01 * c2) / detB};
}

void HoopyDoopy::addCubicFormAngles(std::array<double, 4> const& k, std::list<Angle>& angles) {
  // The solver gives no root for coefficients that are not finite and, after
  // its warning, none for an all-zero polynomial.
  double roots[3];
  // Dividing the form by c^3 gives k3 t^3 + k2 t^2 + k1 t + k0 in t = tan phi, and dividing by s^3
  // gives the reverse in cot phi. The larger end coefficient becomes the leading one. For k = (0,
  // 0, 0, 1), the tan branch has the triple root t = 0, that is phi = 0.
  if (std::fabs(k[3]) >= std::fabs(k[0])) {
    int const n = cubicEquationSolver(roots, k[3], k[2], k[1], k[0]);
    for (int i = 0; i < n; ++i) append(angles, angleOfTan(roots[i]));
    // k3 = 0 (and so k0 = 0): s divides the form, and its zero at pi/2 is
    // the root at infinity that the lowered tan polynomial cannot show.
    if (k[3] == 0.0 && allFinite(k) && !allZero(k)) append(angles, pi / 2);
  } else {
    int const n = cubicEquationSolver(roots, k[0], k[1], k[2], k[3]);
    for (int i = 0; i < n; ++i) append(angles, angleOfCot(roots[i]));
  }
}

void HoopyDoopy::addQuadraticFormAngles(std::array<double, 3> const& q, std::list<Angle>& angles) {
  // An all-zero form vanishes at every angle and a non-finite one cannot be solved, so neither
  // adds an angle.
  if (!allFinite(q) || allZero(q)) return;
  double roots[2];
  if (std::fabs(q[2]) >= std::fabs(q[0])) {
    // Reaching this branch with q2 = 0 means |q0| <= 0, so q0 = 0 as well and the form is q1 c s.
    if (q[2] == 0.0) {
      // q1 c s: the zeros t = 0 and t = infinity, in the ascending order of
      // the tan roots that the solver's stable formula gives (-inf, 0 for
      // q1 > 0; 0, +inf for q1 < 0), without dividing by zero.
      if (q[1] > 0.0) {
        append(angles, pi / 2);
        append(angles, 0.0);
      } else {
        append(angles, 0.0);
        append(angles, pi / 2);
      }
      return;
    }
    // Dividing by c^2 gives q2 t^2 + q1 t + q0 in t = tan phi.
    int const n = quadraticEquationSolver(q[2], q[1], q[0], roots);
    for (int i = 0; i < n; ++i) append(angles, angleOfTan(roots[i]));
  } else {
    // Dividing by s^2 gives q0 t^2 + q1 t + q2 in t = cot phi.
    int const n = quadraticEquationSolver(q[0], q[1], q[2], roots);
    for (int i = 0; i < n; ++i) append(angles, angleOfCot(roots[i]));
  }
}

void HoopyDoopy::addSonicAngles(std::list<Angle>& angles) const { addCubicFormAngles(k_.sonic, angles); }

void HoopyDoopy::addSecBifAngles(std::list<Angle>& angles) const { addCubicFormAngles(k_.secBif, angles); }

void HoopyDoopy::addViscAngles(std::list<Angle>& angles) const { addCubicFormAngles(k_.nu, angles); }

void HoopyDoopy::addDoubleSonicAngles(std::list<Angle>& angles) const {
  auto const& d = k_.doubleSonic;
  // A linear form h0 + h1 chi + h2 psi equals (h0 + h1) c^2 + 2 h2 c s + (h0 - h1) s^2 once h0 is
  // multiplied by c^2 + s^2.
  addQuadraticFormAngles({d[0] + d[1], 2 * d[2], d[0] - d[1]}, angles);
}

void HoopyDoopy::addCoincidenceAngles(std::list<Angle>& angles) const {
  auto const& h = k_.coincidence;
  addQuadraticFormAngles({h[0] + h[1], 2 * h[2], h[0] - h[1]}, angles);
}

void HoopyDoopy::sortAngles(std::list<Angle>& angles) {
  static Angle const zero(0.0);
  static Angle const halfTurn(pi);

  angles.remove_if([](Angle const& a) { return std::isnan(a.phi()); });
  angles.push_front(zero);
  angles.push_back(halfTurn);
  angles.sort();  // stable: the inserted 0 stays before other zeros

  // Each angle is compared with the last one kept, not the last one seen. With nearDistance of
  // about 0.0635, the angles 0, 0.05 and 0.1 keep 0 and 0.1. The bracketing 0 absorbs roots just
  // above 0, and pi is erased when a kept angle lies within nearDistance below it.
  auto kept = angles.begin();
  for (auto it = std::next(kept); it != angles.end();) {
    if (it->isNear(*kept)) {
      it = angles.erase(it);
    } else {
      kept = it;
      ++it;
    }
  }

  if (Debug::debugging("HoopyDoopy")) {
    for (Angle const& a : angles) std::cerr << "angle: phi c s = " << a.phi() << " " << a.c() << " " << a.s() << "\n";
  }
}

std::array<double, 3> HoopyDoopy::lineCoefficients(double chi, double psi) const {
  return {k_.alpha_u + k_.beta_u * chi + k_.gamma_u * psi, k_.alpha_v + k_.beta_v * chi + k_.gamma_v * psi,
          k_.alpha_0 + k_.beta_0 * chi + k_.gamma_0 * psi};
}

std::array<double, 3> HoopyDoopy::speedCoefficients(double chi, double psi) const {
  return {linear(k_.speedU, chi, psi), linear(k_.speedV, chi, psi), linear(k_.speed0, chi, psi)};
}

// This is r^T DF(U) r, the characteristic speed along r at state (u, v).
double HoopyDoopy::speed(double chi, double psi, double u, double v) const {
  auto const [su, sv, s0] = speedCoefficients(chi, psi);
  return u * su + v * sv + s0;
}

std::array<double, 2> HoopyDoopy::rationalPoint(double chi, double psi) const {
  double const den = linear(k_.coincidence, chi, psi);
  // A zero denominator, at a coincidence angle, gives infinite or NaN coordinates.
  return {linear(k_.xNumerator, chi, psi) / den, linear(k_.yNumerator, chi, psi) / den};
}

std::array<double, 2> HoopyDoopy::shiftedPoint(double chi, double psi, double x, double y, double kappa) const {
  auto const [A, B, D] = lineCoefficients(chi, psi);
  (void)D;
  // (-B, A) is perpendicular to the normal (A, B) of the eigen-line, so a point on the line stays
  // on it for any kappa. D is not needed.
  return {x - kappa * B, y + kappa * A};
}

std::array<double, 2> HoopyDoopy::sonicTerms(double c, double s) const {
  // chi and psi are the double-angle cosine and sine formed from c and s.
  double const chi = c * c - s * s;
  double const psi = 2 * c * s;
  auto const [A, B, D] = lineCoefficients(chi, psi);
  (void)D;
  double const den = linear(k_.coincidence, chi, psi);
  // The sonic constant divides by the coincidence denominator, so it is infinite or NaN at a
  // coincidence angle.
  double const sonicConst = (c * A + s * B) * 0.5 * k_.Delta / den;
  double const sonicCoeff = linear(k_.omega, chi, psi) * c + linear(k_.theta, chi, psi) * s;
  return {sonicConst, sonicCoeff};
}

double HoopyDoopy::sonicKappa(double c, double s) const {
  auto const [k, e] = sonicTerms(c, s);
  // kappa solves k + e kappa = 0; a zero e gives infinity or NaN.
  double const kappa = -k / e;
  if (Debug::debugging("HoopyDoopy")) {
    std::cerr << "sonicConstCoeff, sonicCoeff, kappa = " << k << " " << e << " " << kappa << " ";
  }
  return kappa;
}

double HoopyDoopy::btKappa(double chi, double psi) const {
  double const eB = linear(k_.eB, chi, psi);
  double const m = linear(k_.m, chi, psi);
  double const den = linear(k_.coincidence, chi, psi);
  double const I = k_.coincidence[1];
  double const J = k_.coincidence[2];
  // Both den and the second factor can vanish, and then kappa is infinite or NaN.
  return (0.5 * k_.Delta * eB / den) / (m * den - eB * (J * chi - I * psi));
}

std::array<double, 3> HoopyDoopy::transBdryCoefficients(double c, double s) const {
  double const chi = c * c - s * s;
  double const psi = 2 * c * s;
  auto const [k, e] = sonicTerms(c, s);
  // The order (t1, t2, t3) is the double-sonic half, then the sonic coefficient e, then the sonic
  // constant k.
  return {-linear(k_.doubleSonic, chi, psi) / 2, e, k};
}

bool HoopyDoopy::Coefficients::finite() const {
  // The fold applies the all-finite check to each array in turn. viscParts and nu are not passed
  // in, so a singular B does not make this false.
  auto const all = [](auto const&... forms) {
    auto const one = [](auto const& f) {
      return std::all_of(f.begin(), f.end(), [](double x) { return std::isfinite(x); });
    };
    return (one(forms) && ...);
  };
  std::array<double, 10> const scalars = {alpha_u, beta_u,  gamma_u, alpha_v, beta_v,
                                          gamma_v, alpha_0, beta_0,  gamma_0, Delta};
  return all(scalars, secBif, speedU, speedV, speed0, coincidence, xNumerator, yNumerator, doubleSonic, epsilon, eta,
             omega, theta, sonic, eB, m);
}
