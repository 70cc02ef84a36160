/*
 * Implements the Quad law: the quadratic flux and its derivatives through quadEvaluateFlux, the
 * constant viscosity, the Hugoniot cubic's coefficients, and the bookkeeping that keeps the 14
 * parameters, the Duke and Unbounded triples and their notifiers in step. Every change arrives
 * through receive(), which dispatches on which publisher spoke. A family triple is checked by
 * tripleProblem and written into the flux; a flux or viscosity change refreshes the triple of the
 * family the flux is in. Each path ends in update(), which sets the other families' triples to NaN
 * and re-inits hoopyDoopy_. The same finite-and-bounded check, over a candidate array from
 * withCandidate, backs the four SettingChecks built in the constructor.
 */
#include "law/QuadConsLaw.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>

#include <tessik/Check.h>

#include "notifier/EchoSuppressor.h"

namespace {

// The value every entry of a family triple takes while the flux is not in that family.
constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();

bool isFiniteTriple(double const (&t)[3]) {
  return std::isfinite(t[0]) && std::isfinite(t[1]) && std::isfinite(t[2]);
}

// The magnitude of the states the law is used on: the Quad model's boxes lie
// within [-3, 3]^2.  A law whose values could overflow there is refused.
constexpr double stateBound = 10.0;

// What overflows on states |u|, |v| <= stateBound for the 14 parameters p
// (a1 .. e2, b00 b01 b10 b11), bounded term by term from the coefficients:
//     |Fk|          <= (|ak|/2 + |bk| + |ck|/2) r^2 + (|dk| + |ek|) r
//     |DFij|        <= J = max over k of (|ak| + |bk|) r + |dk|, (|bk| + |ck|) r + |ek|
//     (DF00 - DF11)^2 + 4 DF01 DF10 <= 8 J^2      (the Jacobian's discriminant)
//     det B = b00 b11 - b01 b10
// or "" when every bound is finite.  The coefficients themselves are finite.
std::string onStates(std::string const& bound) {
  // Builds the reason text, e.g. "a bound of |F1| overflows on states of magnitude 10".
  std::ostringstream os;
  os << bound << " overflows on states of magnitude " << stateBound;
  return os.str();
}

// p is laid out as flux component k at p[5k .. 5k+4] (a, b, c, d, e), then the viscosity at p[10
// .. 13]. Example: a1 = 1e308 gives a/2 * r * r = 5e309, which is inf, so the |F1| reason is
// returned before anything else is looked at.
std::string overflowingBound(std::span<double const> p) {
  double const r = stateBound;
  double jacobianBound = 0.0;
  // k = 0 reads a1 .. e1 from p[0 .. 4], k = 1 reads a2 .. e2 from p[5 .. 9].
  for (std::size_t k = 0; k < 2; ++k) {
    double const a = std::fabs(p[5 * k]), b = std::fabs(p[5 * k + 1]), c = std::fabs(p[5 * k + 2]);
    double const d = std::fabs(p[5 * k + 3]), e = std::fabs(p[5 * k + 4]);
    if (!std::isfinite((a / 2 + b + c / 2) * r * r + (d + e) * r))
      return onStates("a bound of |F" + std::to_string(k + 1) + "|");
    // J is the largest of the four entry bounds across both rows, so the discriminant test below
    // covers both components at once.
    jacobianBound = std::max({jacobianBound, (a + b) * r + d, (b + c) * r + e});
  }
  if (!std::isfinite(jacobianBound)) return onStates("a bound of the Jacobian's entries");
  // A finite J can still overflow when squared: J = 1e155 is finite, but J * J is already inf.
  if (!std::isfinite(8.0 * jacobianBound * jacobianBound)) return onStates("a bound of the Jacobian's discriminant");
  // The determinant uses the raw viscosity entries; no state bound enters it, since B does not
  // depend on U.
  if (!std::isfinite(p[10] * p[13] - p[11] * p[12])) return "the viscosity's determinant b00 b11 - b01 b10 overflows";
  return {};
}

}  // namespace

// The law hands its matrices to quadEvaluateFlux as flat arrays.
static_assert(sizeof(ConsLaw<2>::Mat) == 4 * sizeof(double) && std::is_standard_layout_v<ConsLaw<2>::Mat>);
static_assert(sizeof(ConsLaw<2>::Hessians) == 8 * sizeof(double) && std::is_standard_layout_v<ConsLaw<2>::Hessians>);
static_assert(sizeof(ConsLaw<2>::Vec) == 2 * sizeof(double));

// order gates what is written: 0 writes only G and F, 1 adds DG and DF, 2 adds D2G and D2F.
extern "C" void quadEvaluateFlux(double* G, double* DG, double* D2G, double* F, double* DF, double* D2F,
                                 double const* U, double const* p, unsigned int order) {
  double const a1 = p[0], b1 = p[1], c1 = p[2], d1 = p[3], e1 = p[4];
  double const a2 = p[5], b2 = p[6], c2 = p[7], d2 = p[8], e2 = p[9];
  double const u = U[0], v = U[1];

  G[0] = u;
  G[1] = v;
  F[0] = a1 * u * u / 2 + b1 * u * v + c1 * v * v / 2 + d1 * u + e1 * v;
  F[1] = a2 * u * u / 2 + b2 * u * v + c2 * v * v / 2 + d2 * u + e2 * v;
  if (order < 1) return;

  DG[0] = 1.0;
  DG[1] = 0.0;
  DG[2] = 0.0;
  DG[3] = 1.0;
  // DF row by row: DF[0], DF[1] are dF1/du, dF1/dv; DF[2], DF[3] are dF2/du, dF2/dv.
  DF[0] = a1 * u + b1 * v + d1;
  DF[1] = b1 * u + c1 * v + e1;
  DF[2] = a2 * u + b2 * v + d2;
  DF[3] = b2 * u + c2 * v + e2;
  if (order < 2) return;

  // G(U) = U, so its second derivatives are all zero.
  std::fill_n(D2G, 8, 0.0);
  // D2F[0 .. 3] is the Hessian of F1 and D2F[4 .. 7] that of F2; each is symmetric, so b1 and b2
  // appear twice.
  D2F[0] = a1;
  D2F[1] = b1;
  D2F[2] = b1;
  D2F[3] = c1;
  D2F[4] = a2;
  D2F[5] = b2;
  D2F[6] = b2;
  D2F[7] = c2;
}

// The ConsLaw<2> base reads the description from the QuadConsLawInit base,
// which is complete by then; it calls that base's own functions, which this
// class does not override.
QuadConsLaw::QuadConsLaw()
    : QuadConsLawInit(),
      ConsLaw<2>(static_cast<QuadConsLawInit const&>(*this)),
      Subscriber(),
      duke_{0.0, 0.0, 0.0},
      dukeNotifier_("Duke Flux Params", duke_, 3, {"a", "b", "c"}),
      dukePublisher_(dukeNotifier_),
      dukeInserter_(dukeNotifier_),
      dukeJSON_(dukeNotifier_),
      unbounded_{0.0, 0.0, 0.0},
      unboundedNotifier_("Unbounded Flux Params", unbounded_, 3, {"a", "b", "c"}),
      unboundedPublisher_(unboundedNotifier_),
      unboundedInserter_(unboundedNotifier_),
      unboundedJSON_(unboundedNotifier_),
      hoopyDoopy_(this),
      dukeCheck_(duke_, [this](std::span<double const> t) { return candidateProblem(t, &QuadConsLaw::dukeFlux); }),
      unboundedCheck_(unbounded_,
                      [this](std::span<double const> t) { return candidateProblem(t, &QuadConsLaw::unboundedFlux); }),
      fluxCheck_(params().data(), [this](std::span<double const> flux) { return settingProblem(0, flux); }),
      viscosityCheck_(params().data() + fluxSize,
                      [this](std::span<double const> viscosity) { return settingProblem(fluxSize, viscosity); }) {
  // The subscriptions and set_defaults come in the body, after every member exists: set_defaults
  // calls update(), which uses both notifiers and hoopyDoopy_.
  TESSIK_CHECK(QuadConsLawInit::paramSize == params().size(), "the Quad law has 14 parameters");
  subscribe(fluxParamsNotifier());
  subscribe(dukeNotifier_);
  subscribe(unboundedNotifier_);
  subscribe(viscParamsNotifier());
  // Starts every law as the Duke default with identity viscosity; the copy constructors then
  // overwrite this through assignFrom.
  set_defaults();
}

QuadConsLaw::QuadConsLaw(QuadConsLaw const& other) : QuadConsLaw() { assignFrom(other); }

// Moving does the same as copying: other keeps its parameters and its own notifiers.
QuadConsLaw::QuadConsLaw(QuadConsLaw&& other) : QuadConsLaw() { assignFrom(other); }

QuadConsLaw& QuadConsLaw::operator=(QuadConsLaw const& other) {
  // Self-assignment is skipped, so the parameters are not copied onto themselves and update() is
  // not rerun.
  if (this != &other) assignFrom(other);
  return *this;
}

QuadConsLaw& QuadConsLaw::operator=(QuadConsLaw&& other) {
  if (this != &other) assignFrom(other);
  return *this;
}

QuadConsLaw::~QuadConsLaw() = default;

void QuadConsLaw::assignFrom(QuadConsLaw const& other) {
  std::span<double const> const source = other.params();
  std::span<double> const target = params();
  TESSIK_CHECK(source.size() == target.size(), "both laws have 14 parameters");
  std::copy(source.begin(), source.end(), target.begin());
  // After the copy, a1(), b1() and e1() already hold other's values, so this law's triple is
  // rebuilt from them; update() then sets the other family's triple to NaN.
  if (other.isDuke()) {
    duke_[0] = a1();
    duke_[1] = b1();
    duke_[2] = e1();
  } else if (other.isUnbounded()) {
    unbounded_[0] = a1();
    unbounded_[1] = b1();
    unbounded_[2] = e1();
  }
  update();
}

// k runs over all 14 parameters: 0 .. 9 are the flux, 10 .. 13 the viscosity.
double QuadConsLaw::param(std::size_t k) const {
  std::span<double> const p = params();
  TESSIK_CHECK(k < p.size(), "parameter index inside the parameter array");
  return p[k];
}

void QuadConsLaw::setParam(std::size_t k, double value) {
  std::span<double> const p = params();
  TESSIK_CHECK(k < p.size(), "parameter index inside the parameter array");
  p[k] = value;
}

// Example: the default triple (-1, 0.001, 0.25) gives a1 = -1, b1 = a2 = 0.001, c1 = b2 = 1, e1 =
// 0.25, d2 = -0.25, and zero d1, c2, e2.
QuadConsLaw::Flux QuadConsLaw::dukeFlux(double const (&t)[3]) {
  return {t[0], t[1], 1.0, 0.0, t[2], t[1], 1.0, 0.0, -t[2], 0.0};
}

// c2 is 1.5 b, e.g. b = 2 gives a2 = -2 and c2 = 3.
QuadConsLaw::Flux QuadConsLaw::unboundedFlux(double const (&t)[3]) {
  return {t[0], t[1], 1.0, 0.0, t[2], -t[1], -1.0, 1.5 * t[1], t[2], 0.0};
}

// Only indices 0 .. 9 are written, so the viscosity is left as it is.
void QuadConsLaw::writeFlux(Flux const& flux) {
  for (std::size_t k = 0; k < flux.size(); ++k) setParam(k, flux[k]);
}

// duke_ is filled before update() runs, so isDuke() holds and update() keeps the triple instead of
// setting it to NaN.
void QuadConsLaw::set_defaults() {
  duke_[0] = -1.0;
  duke_[1] = 0.001;
  duke_[2] = 0.25;
  writeFlux(dukeFlux(duke_));
  setParam(10, 1.0);
  setParam(11, 0.0);
  setParam(12, 0.0);
  setParam(13, 1.0);
  update();
}

// a1 is free in both families, but a NaN a1 is not a member either.
bool QuadConsLaw::isDuke() const {
  // Every coupled coefficient is compared exactly. The default law passes: a2 = b1 = 0.001, c1 =
  // b2 = 1, d1 = c2 = e2 = 0, and d2 = -0.25 = -e1.
  return !std::isnan(a1()) && a2() == b1() && c1() == 1.0 && b2() == 1.0 && d1() == 0.0 && c2() == 0.0 &&
         d2() == -e1() && e2() == 0.0;
}

bool QuadConsLaw::isUnbounded() const {
  // The coupling c2 = 1.5 b1 is tested as 2 c2 == 3 b1.
  return !std::isnan(a1()) && a2() == -b1() && c1() == 1.0 && b2() == -1.0 && 2.0 * c2() == 3.0 * b1() &&
         d1() == 0.0 && e2() == 0.0 && d2() == e1();
}

void QuadConsLaw::update() {
  // Each EchoSuppressor lives only for its own block. notifyAllExcept(*this) keeps the law from
  // receiving its own NaN triple.
  if (!isDuke()) {
    std::fill_n(duke_, 3, quietNaN);
    EchoSuppressor quiet;
    dukeNotifier_.notifyAllExcept(*this);
  }
  if (!isUnbounded()) {
    std::fill_n(unbounded_, 3, quietNaN);
    EchoSuppressor quiet;
    unboundedNotifier_.notifyAllExcept(*this);
  }
  // Runs on every update, so the HoopyDoopy coefficients follow each change of the flux.
  hoopyDoopy_.init();
}

void QuadConsLaw::receiveTriple(double (&t)[3], Notifier<double>& notifier, Flux const& flux, bool inFamily) {
  // The unset triple of a family the flux is not in: nothing to write.
  if (!inFamily && std::all_of(t, t + 3, [](double x) { return std::isnan(x); })) return;
  // An accepted triple is published without an EchoSuppressor, so this "Flux Params" notification
  // is echoed; receive() then calls update().
  if (tripleProblem(t, flux).empty()) {
    writeFlux(flux);
    fluxParamsNotifier().notifyAllExcept(*this);
  } else {
    rejectTriple(t, notifier, flux, inFamily);
  }
}

std::string QuadConsLaw::tripleProblem(double const (&t)[3], Flux const& flux) const {
  std::ostringstream os;
  os << "(" << t[0] << " " << t[1] << " " << t[2] << ")";
  // The finiteness test comes first, so the flux built from a NaN or inf triple is never checked.
  // The triple's text is kept for the prefix of the later reasons.
  if (!isFiniteTriple(t)) return "holds a value that is not finite " + os.str();
  // The family's flux is placed at index 0 over the current 14 parameters, so the viscosity is
  // checked along with it.
  std::array<double, QuadConsLawInit::paramSize> const p = withCandidate(0, flux);
  if (std::string const coefficient = coefficientProblem(p); !coefficient.empty())
    return os.str() + " gives " + coefficient;
  if (std::string const bound = overflowingBound(p); !bound.empty()) return os.str() + ": " + bound;
  return {};
}

std::array<double, QuadConsLawInit::paramSize> QuadConsLaw::withCandidate(std::size_t first,
                                                                          std::span<double const> candidate) const {
  std::span<double const> const current = params();
  TESSIK_CHECK(current.size() == QuadConsLawInit::paramSize, "the Quad law has 14 parameters");
  TESSIK_CHECK(first + candidate.size() <= current.size(), "the candidates lie inside the parameter array");
  std::array<double, QuadConsLawInit::paramSize> p;
  std::copy(current.begin(), current.end(), p.begin());
  // Example: first = 10 with four values replaces only the viscosity, and the ten flux values stay
  // current.
  std::copy(candidate.begin(), candidate.end(), p.begin() + static_cast<std::ptrdiff_t>(first));
  return p;
}

std::string QuadConsLaw::settingProblem(std::size_t first, std::span<double const> candidate) const {
  std::array<double, QuadConsLawInit::paramSize> const p = withCandidate(first, candidate);
  std::string const coefficient = coefficientProblem(p);
  // The overflow bounds are computed only when all 14 values are finite; a non-finite value is
  // reported by name instead.
  return coefficient.empty() ? overflowingBound(p) : coefficient;
}

std::string QuadConsLaw::coefficientProblem(std::span<double const> p) const {
  auto const notFinite = std::find_if(p.begin(), p.end(), [](double x) { return !std::isfinite(x); });
  if (notFinite == p.end()) return {};
  std::size_t const k = static_cast<std::size_t>(notFinite - p.begin());
  // k maps to its name: k < 10 is a flux name, else viscosity name k - 10, so k = 12 is
  // viscParamNames()[2].
  std::string const& name = k < fluxSize ? fluxParamNames().at(k) : viscParamNames().at(k - fluxSize);
  std::ostringstream os;
  os << name << " = " << p[k] << ", which is not finite";
  return os.str();
}

std::string QuadConsLaw::candidateProblem(std::span<double const> candidate,
                                          Flux (*flux)(double const (&)[3])) const {
  // Only a three-value candidate is judged; a candidate of any other size yields "".
  if (candidate.size() != 3) return {};
  double const t[3] = {candidate[0], candidate[1], candidate[2]};
  return tripleProblem(t, flux(t));
}

void QuadConsLaw::rejectTriple(double (&t)[3], Notifier<double>& notifier, Flux const& flux, bool inFamily) {
  std::cerr << "WARNING: QuadConsLaw::receive(): " << notifier.name() << " " << tripleProblem(t, flux)
            << "; the flux parameters are left unchanged\n";
  // When the flux is not in this family, the refused triple stays as sent until update(), which
  // receive() calls next, sets it to NaN and re-publishes it.
  if (inFamily) {
    // The flux still is of this family: its triple again, published as
    // update() publishes a NaN triple.
    t[0] = a1();
    t[1] = b1();
    t[2] = e1();
    EchoSuppressor quiet;
    notifier.notifyAllExcept(*this);
  }
}

// The publisher is matched by identity. Any publisher other than the two triples' ("Flux Params"
// or "Viscosity Params") refreshes the triple of whichever family the flux is now in.
void QuadConsLaw::receive(Publisher& publisher) {
  if (&publisher == &dukePublisher_) {
    // isDuke() is evaluated on the flux as it was before the triple is written, which decides
    // between skipping a NaN triple and restoring it.
    receiveTriple(duke_, dukeNotifier_, dukeFlux(duke_), isDuke());
  } else if (&publisher == &unboundedPublisher_) {
    receiveTriple(unbounded_, unboundedNotifier_, unboundedFlux(unbounded_), isUnbounded());
  } else if (isDuke()) {
    duke_[0] = a1();
    duke_[1] = b1();
    duke_[2] = e1();
    dukeNotifier_.notifyAllExcept(*this);
  } else if (isUnbounded()) {
    unbounded_[0] = a1();
    unbounded_[1] = b1();
    unbounded_[2] = e1();
    unboundedNotifier_.notifyAllExcept(*this);
  }
  // Runs after every notification, so a family the flux has left gets its triple set to NaN.
  update();
}

std::string QuadConsLaw::subscriberId() const { return name(); }

void QuadConsLaw::evaluate(Vec& G, Mat& DG, Hessians& D2G, Vec& F, Mat& DF, Hessians& D2F, Vec const& U,
                           unsigned int order) const {
  // Each Hessians is handed over as the data_ of its first matrix, which the static_asserts above
  // allow to be read as eight doubles in a row.
  quadEvaluateFlux(G.data_, DG.data_, D2G.data_[0].data_, F.data_, DF.data_, D2F.data_[0].data_, U.data_,
                   params().data(), order);
}

void QuadConsLaw::evaluate(Mat& B, Hessians& DB, Vec const&, unsigned int order) const {
  // b00, b01, b10, b11 read at once: this runs for every node of a grid.
  double const* const p = params().data();
  B = Mat(p[10], p[11], p[12], p[13]);
  // B is constant in U, so its derivatives are zero matrices; U is not read.
  if (order != 0) {
    DB[0] = Mat();
    DB[1] = Mat();
  }
}

// h1 .. h3 are entries of DF at the reference state, so they depend on it; h4 .. h7 come only from
// the Hessians. Example for the default law at U0 = (0, 0): h1 = -0.25, h2 = 0, h3 = -0.25, h4 =
// 0.5, h5 = 0.001, h6 = -1.5, h7 = -0.0005.
void QuadConsLaw::hugoniotCoefficients(Vec const& refState, double& h1, double& h2, double& h3, double& h4,
                                       double& h5, double& h6, double& h7) const {
  double const u0 = refState[0];
  double const v0 = refState[1];
  h1 = -(b1() * u0 + c1() * v0 + e1());
  h2 = (b2() - a1()) * u0 + (c2() - b1()) * v0 + (e2() - d1());
  h3 = a2() * u0 + b2() * v0 + d2();
  h4 = c1() / 2;
  h5 = b1() - c2() / 2;
  h6 = a1() / 2 - b2();
  h7 = -a2() / 2;
}

void QuadConsLaw::check_params() const {
  // In either family, b1 == 0 forces a2 == 0 too (a2 = b1 or -b1), which is the symmetry the
  // warning names.
  if ((isDuke() || isUnbounded()) && b1() == 0.0) {
    std::cerr << "WARNING: QuadConsLaw::check_params(): The chosen model has"
              << " b1 == a2 == 0.\n"
              << "This symmetry may cause numerical problems,\nsuch as polylines with repeated points.  Please\n"
                 "consider changing the model parameters to break\nthe symmetry, even slightly."
              << "\n";
  }
}
