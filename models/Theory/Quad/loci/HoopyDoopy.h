// HoopyDoopy: closed-form coefficients of the Quad law's bifurcation loci,
// parametrised by a direction angle phi of the state plane, and the angles
// at which those forms vanish.
//
// Notation: c = cos phi, s = sin phi, chi = c^2 - s^2 = cos 2phi,
// psi = 2 c s = sin 2phi.  A linear form (p, q, r) is p + q chi + r psi; a
// cubic form (k0, k1, k2, k3) is k0 c^3 + k1 c^2 s + k2 c s^2 + k3 s^3; a
// quadratic form (q0, q1, q2) is q0 c^2 + q1 c s + q2 s^2.
//
// With r = (c, s) and r_perp = (-s, c) the Jacobian DF(U) of the quadratic
// flux splits into its antisymmetric part alpha, symmetric off-diagonal part
// beta, half diagonal difference gamma and half trace tau (each with a u, a
// v and a constant coefficient), so that
//     r_perp^T DF(U) r = A u + B v + D,   (A, B, D) = alpha + beta chi + gamma psi,
//     r^T DF(U) r      = speed(chi, psi, u, v).
// The eigen-line A u + B v + D = 0 holds the states where r is an
// eigenvector of DF(U).  Its envelope is the rational point
//     (x, y) = (K + L chi + M psi, 2N + 2O chi + 2P psi) / (H + I chi + J psi)
// on the coincidence locus; the inflection, Bogdanov-Takens and
// transitional-boundary points are moves kappa (-B, A) along the eigen-line
// from it (sonicKappa, btKappa, transBdryCoefficients).  The
// secondary-bifurcation form is r x q(r) and the viscous form r x B^-1 q(r),
// with q(r) = D^2F(r, r).
//
// The 67 coefficients are recomputed from the law's 14 parameters by init();
// the law calls it after every parameter change.  A singular viscosity
// matrix makes the viscous form infinite or NaN; a zero denominator
// H + I chi + J psi (at a coincidence angle) or a zero sonic coefficient
// makes the evaluations that divide by it infinite or NaN.
//
// Angle collectors append the zeros of a form, as angles in [0, pi), to a
// caller's list, in the order the polynomial solvers give them.  Zeros are
// found in t = tan phi when the s^3 (s^2) coefficient is at least as large in
// magnitude as the c^3 (c^2) one and in t = cot phi otherwise; the zero
// phi = pi/2 that the tan form loses when its leading coefficient is 0 is
// added explicitly.  A form that vanishes identically, or one with a
// coefficient that is not finite, contributes no angle, and no NaN angle is
// ever appended.
#pragma once

#include <array>
#include <list>

#include "loci/HoopyDoopyAngle.h"

template <std::size_t N>
class ConsLaw;

class HoopyDoopy {
 public:
  using Angle = HoopyDoopyAngle;

  // The 67 coefficients, in the order of the closed forms they belong to.
  struct Coefficients {
    double alpha_u, beta_u, gamma_u;    // u coefficients of alpha, beta, gamma
    double alpha_v, beta_v, gamma_v;    // v coefficients
    std::array<double, 4> secBif;       // (a2, 2 b2 - a1, c2 - 2 b1, -c1), cubic
    double alpha_0, beta_0, gamma_0;    // constant terms
    std::array<double, 3> speedU;       // (tau_u, -gamma_u, beta_u), linear
    std::array<double, 3> speedV;       // (tau_v, -gamma_v, beta_v), linear
    std::array<double, 3> speed0;       // (tau_0, -gamma_0, beta_0), linear
    std::array<double, 3> coincidence;  // (H, I, J), linear (the denominator)
    std::array<double, 3> xNumerator;   // (K, L, M), linear
    std::array<double, 3> yNumerator;   // (2N, 2O, 2P), linear
    std::array<double, 3> doubleSonic;  // (delta0, delta1, delta2), linear
    std::array<double, 3> epsilon;      // (eps0, eps1, eps2), linear
    std::array<double, 3> eta;          // (eta0, eta1, eta2), linear
    std::array<double, 3> omega;        // first sonic form, linear
    std::array<double, 3> theta;        // second sonic form, linear
    std::array<double, 4> sonic;        // sonic cubic form
    double Delta;                       // 8 det[alpha; beta; gamma] (columns u, v, 0 as rows)
    std::array<double, 6> viscParts;    // decomposition of B (not used by the evaluations)
    std::array<double, 3> eB;           // -(r_perp^T B r), linear
    std::array<double, 3> m;            // r^T B r, linear
    std::array<double, 4> nu;           // viscous cubic form

    // Every coefficient of the closed forms along the angle is finite (the
    // viscous cubic form aside, infinite for a singular B).
    bool finite() const;
  };

  // Binds the law (which must outlive this object) and runs init().
  explicit HoopyDoopy(ConsLaw<2> const* law);
  HoopyDoopy(HoopyDoopy const&) = delete;
  HoopyDoopy& operator=(HoopyDoopy const&) = delete;

  // Recomputes every coefficient from the law's current 14 parameters.
  void init();

  Coefficients const& coefficients() const { return k_; }

  // Angle collectors: append to angles, never clear it.
  void addSonicAngles(std::list<Angle>& angles) const;
  void addSecBifAngles(std::list<Angle>& angles) const;
  void addViscAngles(std::list<Angle>& angles) const;
  void addDoubleSonicAngles(std::list<Angle>& angles) const;
  void addCoincidenceAngles(std::list<Angle>& angles) const;

  // Brackets the list with 0 and pi, sorts it stably by phi and keeps an
  // angle only when it is not near the last one kept.  With the debug name
  // "HoopyDoopy" set, one line "angle: phi c s = <phi> <c> <s>" per angle
  // goes to standard error.  Entries whose phi is NaN are dropped first.
  static void sortAngles(std::list<Angle>& angles);

  // The zeros of a cubic or quadratic form in (c, s), appended as above.
  static void addCubicFormAngles(std::array<double, 4> const& k, std::list<Angle>& angles);
  static void addQuadraticFormAngles(std::array<double, 3> const& q, std::list<Angle>& angles);

  // (A, B, D) of the eigen-line A u + B v + D = 0.
  std::array<double, 3> lineCoefficients(double chi, double psi) const;
  // (sigma_u, sigma_v, sigma_0): the three speed forms.
  std::array<double, 3> speedCoefficients(double chi, double psi) const;
  // u sigma_u + v sigma_v + sigma_0 = r^T DF(u, v) r.
  double speed(double chi, double psi, double u, double v) const;
  // The envelope point (x, y) of the eigen-lines.
  std::array<double, 2> rationalPoint(double chi, double psi) const;
  // (x - kappa B, y + kappa A).
  std::array<double, 2> shiftedPoint(double chi, double psi, double x, double y, double kappa) const;
  // The move from the rational point to the inflection point (takes c, s);
  // with "HoopyDoopy" set it writes
  // "sonicConstCoeff, sonicCoeff, kappa = <k> <e> <kappa> " to standard error.
  double sonicKappa(double c, double s) const;
  // The move from the rational point to the Bogdanov-Takens point.
  double btKappa(double chi, double psi) const;
  // (t1, t2, t3) with t1 = -delta(chi, psi)/2, t2 the sonic coefficient and
  // t3 the sonic constant of sonicKappa (takes c, s; no trace).
  std::array<double, 3> transBdryCoefficients(double c, double s) const;

 private:
  // (sonic constant k, sonic coefficient e) at (c, s).
  std::array<double, 2> sonicTerms(double c, double s) const;

  ConsLaw<2> const* law_;
  Coefficients k_;
};
