// ExtensionMap: the extension of a state U by a characteristic family k, for
// a law with a quadratic flux and G the identity.
//
// The extension point U' != U lies on the Hugoniot locus of U,
// F(U') - F(U) = s (U' - U), with the shock speed s equal to the
// characteristic speed lambda_k at U (side Left) or at U' (side Right).
//
// For a quadratic flux F(U') - F(U) = DF((U + U') / 2) (U' - U) exactly, and
// DF is affine: DF(U + d) = DF(U) + D2F d, from one evaluation at U.  With
// U' = U + r e(t), e(t) = (cos t, sin t), the locus is r(t) = Q(t) / C(t)
// (the law's hugoniotCoefficients(U), as in the star-shaped Hugoniot tracer)
// and the speed is s(t) = e^T DF(U + r e / 2) e.  The extension points are the
// roots in t of g(t) = s(t) - lambda_k(U) (Left) or s(t) - lambda_k(U + r e)
// (Right): g is sampled at 720 angles over [0, pi) (g has period pi) and
// every sign change is bisected to the resolution of double (the sample
// angles' cosines and sines are tabulated once).  A direction
// where C and Q vanish together (|Q| <= 1e-9 (|h1| + |h2| + |h3|) at a root
// of C; secondary-bifurcation states have one) holds the whole line
// U + rho e in the locus, at the speed e^T DF(U + rho e / 2) e: its roots in
// rho are sampled at 720 values over [-d, d], d the box's diagonal, and
// bisected the same way.  A root is kept when
//   - |g| <= 1e-10 (1 + |s|) there (not a pole of r nor a jump of g across
//     a near-degenerate direction),
//   - |U' - U| > 1e-9 d (not U itself, where e is the family's eigenvector
//     and g vanishes trivially),
//   - U' lies in the box of the grid.
// Among the kept roots the sign choice selects with the direction T of the
// source curve at U (no selection when T is zero): Same keeps the roots with
// (U' - U) . T > 0, Opposite those with (U' - U) . T < 0, Any all.  Of those
// the one nearest to U is the extension point.
//
// There is none when the coefficients are not finite, the accumulation is not
// trivial, U is not finite, lambda_k(U) is complex (Left) or no root is kept,
// and none when DF is one multiple of the identity (D2F = 0, DF(U) = s I):
// then every state is a shock of every other at the one characteristic speed,
// and there is no extension point to choose.
//
// Defined in host/framework/loci/ExtensionMap.cpp.
#pragma once

#include <optional>

#include "framework/law/ConsLaw.h"
#include "framework/settings/Family.h"
#include "numerics/basics/Grid.h"

// Which characteristic side and which sign choice an extension follows.
enum class CharacteristicSide : int { Left, Right };
enum class SignsChoice : int { Any, Same, Opposite };

class ExtensionMap {
 public:
  using Vec = VecMat::DVec<2>;

  ExtensionMap(ConsLaw<2> const& law, Grid<2> const& box, Family family, CharacteristicSide side, SignsChoice signs);

  // The extension point of U, the source curve running along tangent there.
  std::optional<Vec> operator()(Vec const& U, Vec const& tangent) const;

  // The characteristic speed of the family at U; NaN where it is complex.
  double lambda(Vec const& U) const;

  // Whether the law makes every state a shock of every other: G the identity
  // and DF one multiple of the identity (D2F = 0), tested at the box's centre.
  bool everyStateIsAShock() const;

 private:
  ConsLaw<2> const* law_;
  Grid<2> const* box_;
  Family family_;
  CharacteristicSide side_;
  SignsChoice signs_;
};
