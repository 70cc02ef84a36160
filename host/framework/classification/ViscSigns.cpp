/*
 * Computes the shock speed, characteristic speeds, viscous eigenvalues and signs type of a state
 * pair. The State overloads evaluate the law through at and forward to the static forms on At,
 * which let callers reuse one evaluation. kindOf and typeOfSigns turn the four-character signs
 * text into a type index.
 */
#include "framework/classification/ViscSigns.h"

#include <cmath>

#include "framework/classification/SingleSign.h"
#include "numerics/solvers/EigenProblem.h"
#include "numerics/solvers/EigenvaluesExpression.h"

namespace {

// Kinds in the order of the type table: 5 + 7 left + right.
enum Kind { Source, Sink, Saddle, SpiralSource, SpiralSink, Center, Degenerate, NoKind };

// A '.' second marks a complex pair read by its real part. Otherwise each character counts:
// '+','-' gives Saddle and '-','0' gives Sink.
Kind kindOf(char first, char second) {
  if (first == '?' || second == '?') return NoKind;
  if (second == '.') {
    if (first == '+') return SpiralSource;
    if (first == '-') return SpiralSink;
    if (first == '0') return Center;
    return NoKind;
  }
  auto known = [](char c) { return c == '+' || c == '-' || c == '0'; };
  if (!known(first) || !known(second)) return NoKind;
  if (first == '0' && second == '0') return Degenerate;
  if (first == '0') return second == '+' ? Source : Sink;
  if (second == '0') return first == '+' ? Source : Sink;
  if (first != second) return Saddle;
  return first == '+' ? Source : Sink;
}

}  // namespace

// The Hessians are computed but discarded, and order 1 asks for first derivatives. Without
// viscosity, B stays as constructed, so such an At must not reach the viscous forms.
ViscSigns::At ViscSigns::at(State const& U, bool viscosity) const {
  At v;
  ConsLaw<2>::Hessians D2G;
  ConsLaw<2>::Hessians D2F;
  law_->evaluate(v.G, v.DG, D2G, v.F, v.DF, D2F, U, 1u);
  if (viscosity) {
    ConsLaw<2>::Hessians DB;
    law_->evaluate(v.B, DB, U, 0u);
  }
  return v;
}

double ViscSigns::shockSpeed(State const& UL, State const& UR) const {
  // Only F and G enter the speed, so both states are read without B.
  return shockSpeed(at(UL, false), at(UR, false));
}

Spectrum<2> ViscSigns::characteristicSpeeds(State const& U) const { return characteristicSpeeds(at(U, false)); }

Spectrum<2> ViscSigns::viscousEigenvalues(State const& U, double sigma) const {
  return viscousEigenvalues(at(U), sigma);
}

Spectrum<2> ViscSigns::sonicViscousEigenvalues(State const& U, double sigma) const {
  return sonicViscousEigenvalues(at(U), sigma);
}

double ViscSigns::shockSpeed(At const& left, At const& right) {
  return laxShockSpeed(right.F - left.F, right.G - left.G);
}

Spectrum<2> ViscSigns::characteristicSpeeds(At const& at) {
  Spectrum<2> speeds{};
  EigenProblem<2>().eigenvalues(at.DF, at.DG, speeds.data());
  return speeds;
}

namespace {

// det(DF - sigma DG) below this fraction of the size of its terms is
// rounding noise: the state is sonic for sigma.
constexpr double sonicTolerance = 1e-10;

// The bound scales with the entries' sizes. Example: DF = diag(2,3), DG = I, sigma = 2 gives A =
// diag(0,1), det 0, terms (2+2)(3+2) = 20, so the state is sonic.
bool sonicToRounding(ViscSigns::At const& at, double sigma, ConsLaw<2>::Mat const& A) {
  auto size = [&](int i, int j) { return std::abs(at.DF(i, j)) + std::abs(sigma * at.DG(i, j)); };
  double const det = A(0, 0) * A(1, 1) - A(0, 1) * A(1, 0);
  double const terms = size(0, 0) * size(1, 1) + size(0, 1) * size(1, 0);
  return std::abs(det) <= sonicTolerance * terms;
}

// det(A - mu B) = det B mu^2 - c mu + det A with det A = 0: the roots 0 and
// c / det B, the smaller first.
Spectrum<2> sonicPair(ConsLaw<2>::Mat const& A, ConsLaw<2>::Mat const& B) {
  double const c = A(0, 0) * B(1, 1) + A(1, 1) * B(0, 0) - A(0, 1) * B(1, 0) - A(1, 0) * B(0, 1);
  double const detB = B(0, 0) * B(1, 1) - B(0, 1) * B(1, 0);
  double const other = c / detB;
  Eigenvalue const zero{0.0, 0.0};
  Eigenvalue const rest{other, 0.0};
  // A negative other root is smaller than 0, so it goes first.
  if (other < 0.0) return Spectrum<2>{rest, zero};
  return Spectrum<2>{zero, rest};
}

}  // namespace

Spectrum<2> ViscSigns::viscousEigenvalues(At const& at, double sigma) {
  ConsLaw<2>::Mat const A = at.DF - sigma * at.DG;
  // A sonic state takes the closed form instead of the general solver.
  if (sonicToRounding(at, sigma, A)) return sonicPair(A, at.B);
  Spectrum<2> mu{};
  EigenProblem<2>().eigenvalues(A, at.B, mu.data());
  return mu;
}

Spectrum<2> ViscSigns::sonicViscousEigenvalues(At const& at, double sigma) {
  // The rounding test is skipped: the caller knows the state is sonic.
  return sonicPair(at.DF - sigma * at.DG, at.B);
}

std::string ViscSigns::pairSigns(Spectrum<2> const& pair) {
  if (std::isnan(pair[0].im) || std::isnan(pair[1].im)) return "??";
  // For a complex pair the second real part is not read.
  return std::string{singleSign(pair[0].re), pair[0].im != 0.0 ? '.' : singleSign(pair[1].re)};
}

ViscSignsType ViscSigns::typeOfSigns(std::string const& signs) {
  if (signs.size() != 4) return ViscSignsType::Unknown;
  Kind const left = kindOf(signs[0], signs[1]);
  Kind const right = kindOf(signs[2], signs[3]);
  if (left == NoKind || right == NoKind) return ViscSignsType::Unknown;
  // Example: "+-" is Saddle (2) and "--" is Sink (1), so the type is 5 + 7*2 + 1 = 20.
  return static_cast<ViscSignsType>(5 + 7 * left + right);
}
