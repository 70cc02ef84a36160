// ExtensionMap: the extension of a state U by a characteristic family k, for
// a law with a quadratic flux and G the identity.
//
// The extension point U' != U lies on the Hugoniot locus of U,
// F(U') - F(U) = s (U' - U), with the shock speed s equal to the
// characteristic speed lambda_k at U (side Left) or at U' (side Right).
//
// For a quadratic flux F(U') - F(U) = DF((U + U') / 2) (U' - U) exactly, and
// DF is affine: DF(U + d) = DF(U) + B(d), B(d) = D2F d, from one evaluation
// at U.  With U' = U + r e, e = (c, s) a unit vector, e_perp = (-s, c),
// A = DF(U) and the forms of e
//     a = e^T A e,  b = e_perp^T A e,  p = e^T A e_perp,  q = e_perp^T A e_perp,
//     D = e^T B(e) e,  K = e_perp^T B(e) e,
//     beta1 = e^T B(e) e_perp,  beta2 = e_perp^T B(e) e_perp,
// the jump condition along e_perp gives the locus r = -2 b / K (the law's
// hugoniotCoefficients(U) give it as r(t) = Q(t) / C(t), as in the
// star-shaped Hugoniot tracer), and along e the speed s = a + r D / 2.  The
// extension points are the roots in t of g = s - lambda_k(U) (Left) or
// s - lambda_k(U + r e) (Right), found as the sign changes of one
// homogeneous polynomial in (c, s) per source state, g cleared of its
// denominator:
//     Left:  K (a - lambda_k(U) |e|^2) - b D                      (degree 5),
//     Right: D (K (q - a) + b D - 2 b beta2) - K (K p - 2 b beta1)  (degree 8),
// the latter 2 K det(DF(U + r e) - s I) / r (on the locus DF(U + r e) e -
// s e = (r / 2) B(e) e, so det has the factor r), whose roots are the states
// where s is either characteristic speed of U'.  The polynomial's sign
// changes are sought in tan t on [-1, 1] and in cot t on [-1, 1]
// (signChangeRoots; a root where g touches 0 without crossing it is not
// one), and the point of each is U + (Q / C) e.
// A direction where C and Q vanish together (|Q| <= 1e-9 (|h1| + |h2| + |h3|)
// at a sign change of C, or of Q where C vanishes identically;
// secondary-bifurcation states have one) holds the whole line U + rho e in
// the locus, at the speed a + rho D / 2: its roots in rho over [-d, d], d the
// box's diagonal, are those of the linear a + rho D / 2 - lambda_k(U) (Left)
// or of the quadratic det(DF(U + rho e) - (a + rho D / 2) I) (Right).  A
// line whose polynomial vanishes identically (every state of it a shock at
// the family's speed) gives no root.  A root is kept when
//   - |g| <= 1e-10 (1 + |s|) there (not a pole of r, nor a root that
//     clearing the denominator brought in, nor a root of the other family),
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
