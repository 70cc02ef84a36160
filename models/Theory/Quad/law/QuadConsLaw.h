// QuadConsLaw: the Quad model's system of two conservation laws
//     G(U)_t + F(U)_x = 0,   U = (u, v),   G(U) = U,
//     F1 = a1 u^2/2 + b1 u v + c1 v^2/2 + d1 u + e1 v,
//     F2 = a2 u^2/2 + b2 u v + c2 v^2/2 + d2 u + e2 v,
// with the constant viscosity matrix B = [[b00, b01], [b10, b11]], so that
//     DF = [[a1 u + b1 v + d1, b1 u + c1 v + e1], [a2 u + b2 v + d2, b2 u + c2 v + e2]],
//     D2F = ([[a1, b1], [b1, c1]], [[a2, b2], [b2, c2]]),  DG = I,  D2G = 0,  DB = 0.
//
// Two three-number families of fluxes stand beside the ten coefficients:
//     Duke(a, b, c)      = (a, b, 1, 0, c,  b,  1, 0,     -c, 0)
//     Unbounded(a, b, c) = (a, b, 1, 0, c, -b, -1, 1.5 b,  c, 0)
// (a1 b1 c1 d1 e1 a2 b2 c2 d2 e2), with (a, b, c) = (a1, b1, e1) back.  Each
// family has its triple and its notifier ("Duke Flux Params", "Unbounded
// Flux Params"); after every public operation a triple holds (a1, b1, e1)
// when the flux is in its family (exact equality of the coupled
// coefficients) and three NaNs otherwise.  A flux is never in both.
//
// The law listens to "Flux Params", "Duke Flux Params", "Unbounded Flux
// Params" and "Viscosity Params" (subscribed after their echo and JSON
// subscribers).  A changed triple is written into the flux and "Flux Params"
// is re-published (echoed); a changed flux or viscosity re-publishes the
// family triple it belongs to (echoed).
//
// One check guards every road that sets the parameters (the ten "Flux
// Params", the four "Viscosity Params", a family triple; by command or by
// panel): the 14 parameters they would give must be finite, and so must
// these bounds on states |u|, |v| <= 10 (the Quad model's boxes lie within
// [-3, 3]^2), from the coefficients term by term:
//     |Fk| <= (|ak|/2 + |bk| + |ck|/2) r^2 + (|dk| + |ek|) r,
//     |DFij| <= J = max_k ((|ak| + |bk|) r + |dk|, (|bk| + |ck|) r + |ek|),
//     the Jacobian's discriminant (DF00 - DF11)^2 + 4 DF01 DF10 <= 8 J^2,
// and the viscosity's determinant b00 b11 - b01 b10.  The reason names what
// fails: "c2 = inf, which is not finite", "a bound of the Jacobian's
// discriminant overflows on states of magnitude 10", prefixed for a triple
// by "(a b c) gives " or "(a b c): ".  It is the setting check (SettingCheck.h) of the four
// notifiers, so that a command or a panel refuses such values before
// anything is set, echoed or logged.  A triple that still reaches the law
// with a value that is not finite, or one that fails the check, is never
// written into the flux: the law warns on standard error, leaves the ten
// coefficients as they are and sends no "Flux Params" notification (a
// triple whose flux still is of its family is put back to (a1, b1, e1) and
// re-published with the echo off).  The unset triple of the family the flux
// is not in (three NaNs), re-published by a bare command line, is no error
// and changes nothing.  update() then sets the triples of the families the
// flux is not in to NaN and re-publishes them with the echo off, and
// recomputes the HoopyDoopy coefficients.
//
// The Rankine-Hugoniot condition (F1(U) - F1(U0)) dv = (F2(U) - F2(U0)) du,
// (du, dv) = U - U0, of this flux is the cubic
//     h4 dv^3 + h5 du dv^2 + h6 du^2 dv + h7 du^3 = h1 dv^2 + h2 du dv + h3 du^2
// whose seven coefficients hugoniotCoefficients gives.
//
// Copies are whole new laws (own parameter array, notifiers, subscribers
// and coefficients) that take over the source's 14 parameters.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>

#include <tessik/PubSub.h>

#include "commands/SettingCheck.h"
#include "framework/law/ConsLaw.h"
#include "law/QuadConsLawInit.h"
#include "loci/HoopyDoopy.h"
#include "notifier/Notifier.h"
#include "notifier/NotifierInserter.h"
#include "notifier/NotifierJSON.h"

// Flux and accumulation of the Quad law at U with the ten flux parameters p
// (a1 .. e2).  Array sizes: G 2, DG 4, D2G 8, F 2, DF 4, D2F 8, U 2, p 10;
// matrices row by row, D2G and D2F as the matrix of component 1, then that
// of component 2.  G and F are always written; DG and DF when order >= 1;
// D2G and D2F when order >= 2.  Outputs of a higher order than asked are
// not touched, so they may be null.
extern "C" void quadEvaluateFlux(double* G, double* DG, double* D2G, double* F, double* DF, double* D2F,
                                 double const* U, double const* p, unsigned int order);

class QuadConsLaw : public QuadConsLawInit, public ConsLaw<2>, public Subscriber {
 public:
  QuadConsLaw();
  QuadConsLaw(QuadConsLaw const& other);
  QuadConsLaw(QuadConsLaw&& other);
  QuadConsLaw& operator=(QuadConsLaw const& other);
  QuadConsLaw& operator=(QuadConsLaw&& other);
  ~QuadConsLaw() override;

  // The default law: Duke(-1, 0.001, 0.25) and the identity viscosity; no
  // notification apart from those of update().
  void set_defaults();

  bool isDuke() const;
  bool isUnbounded() const;

  // The family triples and the HoopyDoopy coefficients brought up to date.
  void update();

  void receive(Publisher& publisher) override;
  std::string subscriberId() const override;

  void evaluate(Vec& G, Mat& DG, Hessians& D2G, Vec& F, Mat& DF, Hessians& D2F, Vec const& U,
                unsigned int order) const override;
  void evaluate(Mat& B, Hessians& DB, Vec const& U, unsigned int order) const override;
  void hugoniotCoefficients(Vec const& refState, double& h1, double& h2, double& h3, double& h4, double& h5,
                            double& h6, double& h7) const override;
  void check_params() const override;

  // The parameters, each read with a bounds check.
  double a1() const { return param(0); }
  double b1() const { return param(1); }
  double c1() const { return param(2); }
  double d1() const { return param(3); }
  double e1() const { return param(4); }
  double a2() const { return param(5); }
  double b2() const { return param(6); }
  double c2() const { return param(7); }
  double d2() const { return param(8); }
  double e2() const { return param(9); }
  double b00() const { return param(10); }
  double b01() const { return param(11); }
  double b10() const { return param(12); }
  double b11() const { return param(13); }

  Notifier<double>& dukeParamsNotifier() { return dukeNotifier_; }
  Notifier<double> const& dukeParamsNotifier() const { return dukeNotifier_; }
  Notifier<double>& unboundedParamsNotifier() { return unboundedNotifier_; }
  Notifier<double> const& unboundedParamsNotifier() const { return unboundedNotifier_; }

  HoopyDoopy const& hoopyDoopy() const { return hoopyDoopy_; }

 private:
  double param(std::size_t k) const;
  void setParam(std::size_t k, double value);
  using Flux = std::array<double, 10>;
  // The ten flux coefficients of Duke(t) or Unbounded(t).
  static Flux dukeFlux(double const (&t)[3]);
  static Flux unboundedFlux(double const (&t)[3]);
  void writeFlux(Flux const& flux);
  // The triple t of the notifying family with the flux it maps to: written
  // and published when both are finite, else refused.
  void receiveTriple(double (&t)[3], Notifier<double>& notifier, Flux const& flux, bool inFamily);
  // The refusal: the warning, and the triple brought back to the flux when
  // the flux is in that family.
  void rejectTriple(double (&t)[3], Notifier<double>& notifier, Flux const& flux, bool inFamily);
  // Why the triple t with its flux may not be written into the flux, or ""
  // when it may.
  std::string tripleProblem(double const (&t)[3], Flux const& flux) const;
  // Why the law's parameters with the candidates put in from index first on
  // may not be set, or "" when they may: the one check of every road that
  // sets the flux, a family triple or the viscosity.
  std::string settingProblem(std::size_t first, std::span<double const> candidate) const;
  // The law's 14 parameters with the candidates put in from index first on.
  std::array<double, QuadConsLawInit::paramSize> withCandidate(std::size_t first,
                                                               std::span<double const> candidate) const;
  // "<name> = <value>, which is not finite" for the first of the 14
  // parameters p that is not, or "".
  std::string coefficientProblem(std::span<double const> p) const;
  // The same for a triple that a command would set, with the family's flux.
  std::string candidateProblem(std::span<double const> candidate, Flux (*flux)(double const (&)[3])) const;
  // Takes over the 14 parameters and the family of other, then update().
  void assignFrom(QuadConsLaw const& other);

  double duke_[3];
  Notifier<double> dukeNotifier_;
  Publisher& dukePublisher_;
  NotifierInserter<double> dukeInserter_;
  NotifierJSON<double> dukeJSON_;
  double unbounded_[3];
  Notifier<double> unboundedNotifier_;
  Publisher& unboundedPublisher_;
  NotifierInserter<double> unboundedInserter_;
  NotifierJSON<double> unboundedJSON_;
  HoopyDoopy hoopyDoopy_;
  // The commands' checks of the two triples: the refusal text of a triple
  // that would be refused on notification.
  SettingCheck<double> dukeCheck_;
  SettingCheck<double> unboundedCheck_;
  // The checks of "Flux Params" (the ten values from index 0) and of
  // "Viscosity Params" (the four from index fluxSize).
  static constexpr std::size_t fluxSize = 10;
  SettingCheck<double> fluxCheck_;
  SettingCheck<double> viscosityCheck_;
};
