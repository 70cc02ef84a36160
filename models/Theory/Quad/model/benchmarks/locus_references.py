#!/usr/bin/python3
"""Vectorised references of the Quad model's locus commands, for bench_locus_references.

Every locus is derived here from the quadratic flux alone,
    F1 = a1 u^2/2 + b1 u v + c1 v^2/2 + d1 u + e1 v,
    F2 = a2 u^2/2 + b2 u v + c2 v^2/2 + d2 u + e2 v,
    DF(U) = J0 + u Ju + v Jv,  Ju = [[a1, b1], [a2, b2]],  Jv = [[b1, c1], [b2, c2]],
and the constant viscosity B, at the sample counts and over the boxes of the
project's commands, so that the points can be compared one for one:

  coincidence   along the direction r = (cos phi, sin phi): the envelope of
                the eigen-lines l(U) = r_perp . DF(U) r = 0, i.e. l = 0 and
                dl/dphi = r_perp . DF r_perp - r . DF r = 0 (two linear
                equations in U), speed r . DF r; phi on [0, pi], base step
                0.1 pi / N, refined by bisection as the project's angle
                sampler does (the rules of that sampler are reproduced, the
                maths is not taken from it);
  bt            the same envelope point P moved along the eigen-line to
                where tr(B^-1 (DF(U) - sigma(U) I)) = 0 (affine in the move),
                phi on [-pi/2, pi/2], step pi / (2N);
  inflection    P moved along the eigen-line to where the eigenvalue of r is
                stationary along r: l(U) . D2F(r, r) = 0 with l the left
                eigenvector (affine in the move); the cuts are the zeros of
                the sonic slope and of r x D2F(r, r); classified, each point
                has its family and the sonic viscous signs;
  hugoniot      U0 + rho e(t), rho = -2 (e x DF(U0) e) / (e x D2F(e, e)),
                between the asymptotes, step 0.1 pi / N, refined, the box
                edge points by bisection; classified with the Lax speed and
                the viscous eigenvalues at U0 and U;
  transitional  for each zero theta of r_perp . B^-1 D2F(r, r): the pairs
                U+- = M +- (w/2) r with M on the eigen-line of r (so each
                pair is a shock at sigma = r . DF(M) r) on the straight line
                where U+ is sonic, 2N pairs between the box edges, classified;
  extension     for each source state U of the secondary-bifurcation lines
                the nearest state U' = U + rho e(t) of its Hugoniot locus with
                e . DF(U + rho e / 2) e = lambda_k(U): a quintic in tan t
                ((s2(t) - lambda) C(t) + Q(t) K(t) / 2 = 0), solved for all
                sources at once by the eigenvalues of companion matrices, and
                the line of a direction where C = Q = 0 by its linear speed.

Protocol (a persistent child of the benchmark): one JSON request per line on
standard input,
    {"locus": name, "flux": [10], "viscosity": [4], "box": [lo_u, lo_v, hi_u, hi_v],
     "boundary": [...], "n": N, "point": [u0, v0], "family": k, "repeat": K,
     "sources": [[[u, v], ...], ...]}
answered by one JSON line {"seconds": fastest of K computations, "curves":
[[[coordinates..., speed?], ...], ...], "scale": [...], "signs": [...],
"family": [...]}.  Run alone with --self-test it prints the time of each
locus at the default law.

    /usr/bin/python3 locus_references.py --self-test

Needs Debian's python3-numpy.
"""

import json
import math
import sys
import time

import numpy as np

PI = math.pi
# The project's angle sampler: the singular denominator ratio, bisection
# depth, pole widths and the distance under which kept angles are thinned.
SINGULAR_RATIO = 1e-8
REFINE_DEPTH = 40
MIN_BOX_POLE_WIDTH = 1e-7
MIN_POLE_WIDTH = 1e-9
NEAR_ANGLE = 2 * PI / 99
SONIC_TOLERANCE = 1e-10
# The characteristic-speed discriminant, relative to the squared sum of the
# Jacobian's entries, below which
# the two speeds coincide to rounding.
DOUBLE_SPEED_RATIO = 1e-9


class Law:
    def __init__(self, flux, viscosity):
        a1, b1, c1, d1, e1, a2, b2, c2, d2, e2 = flux
        self.p = np.array(flux, dtype=float)
        self.J0 = np.array([[d1, e1], [d2, e2]])
        self.Ju = np.array([[a1, b1], [a2, b2]])
        self.Jv = np.array([[b1, c1], [b2, c2]])
        self.B = np.array(viscosity, dtype=float).reshape(2, 2)
        self.Binv = np.linalg.inv(self.B)

    def flux(self, u, v):
        a1, b1, c1, d1, e1, a2, b2, c2, d2, e2 = self.p
        f1 = a1 * u * u / 2 + b1 * u * v + c1 * v * v / 2 + d1 * u + e1 * v
        f2 = a2 * u * u / 2 + b2 * u * v + c2 * v * v / 2 + d2 * u + e2 * v
        return f1, f2

    def jacobian(self, u, v):
        """DF at the states as an array (..., 2, 2)."""
        u = np.asarray(u, dtype=float)[..., None, None]
        v = np.asarray(v, dtype=float)[..., None, None]
        return self.J0 + u * self.Ju + v * self.Jv

    def linear_part(self, wu, wv):
        """DF(U + w) - DF(U) = wu Ju + wv Jv, (..., 2, 2)."""
        return np.asarray(wu)[..., None, None] * self.Ju + np.asarray(wv)[..., None, None] * self.Jv

    def hessian_form(self, c, s):
        """D2F(r, r), r = (c, s): the two components."""
        a1, b1, c1, _, _, a2, b2, c2, _, _ = self.p
        return a1 * c * c + 2 * b1 * c * s + c1 * s * s, a2 * c * c + 2 * b2 * c * s + c2 * s * s


def quad(M, x, y):
    """x . M y for stacks."""
    return (x[..., 0] * (M[..., 0, 0] * y[..., 0] + M[..., 0, 1] * y[..., 1]) +
            x[..., 1] * (M[..., 1, 0] * y[..., 0] + M[..., 1, 1] * y[..., 1]))


def cross(a0, a1, b0, b1):
    return a0 * b1 - a1 * b0


# ---------------------------------------------------------------- forms in t

def form_values_on_angles(f, phis):
    return f(np.cos(phis), np.sin(phis))


def homogeneous_coefficients(f, degree):
    """The coefficients k_j of f(c, s) = sum k_j c^(degree - j) s^j, fitted
    exactly from degree + 1 directions."""
    t = np.linspace(-1.0, 1.0, degree + 1)
    values = f(np.ones_like(t), t)
    V = np.vander(t, degree + 1, increasing=True)
    return np.linalg.solve(V, values)


def form_angles(k):
    """The zeros in [0, pi) of the homogeneous form with coefficients k
    (k_j of c^(d-j) s^j): roots in tan when the s^d coefficient is the larger,
    else in cot, in the descending order of the roots (the order of the
    project's solvers, which picks the transitional lines by it)."""
    k = np.asarray(k, dtype=float)
    scale = np.max(np.abs(k))
    if not scale > 0 or not np.isfinite(scale):
        return []

    def real_roots(coefficients):
        roots = np.roots(coefficients)
        real = roots[np.abs(roots.imag) <= 1e-9 * (1 + np.abs(roots))].real
        return sorted(real, reverse=True)

    k = k / scale
    if abs(k[-1]) >= abs(k[0]):
        angles = [math.atan2(x, 1.0) % PI for x in real_roots(k[::-1])]
        if k[-1] == 0.0:
            angles.append(PI / 2)
    else:
        angles = [math.atan2(1.0, x) % PI for x in real_roots(k)]
    return [a if a < PI else a - PI for a in angles]


def trig_scale(f):
    """|f0| + |f1| + |f2| of f(phi) = f0 + f1 cos 2phi + f2 sin 2phi."""
    phis = np.array([0.0, PI / 2, PI / 4])
    v = form_values_on_angles(f, phis)
    f0 = 0.5 * (v[0] + v[1])
    return abs(f0) + abs(v[0] - f0) + abs(v[2] - f0)


def sorted_angles(angles):
    """Bracketed by 0 and pi, sorted, an angle kept only when it is not near
    the last one kept (the project's thinning rule)."""
    a = sorted([0.0] + [x for x in angles if not math.isnan(x)] + [PI])
    kept = [a[0]]
    for x in a[1:]:
        if not abs(x - kept[-1]) < NEAR_ANGLE:
            kept.append(x)
    return kept


# ------------------------------------------------------------ angle sampler

class Samples:
    """Columns phi, u, v, speed, den0, den1, finite, inside."""

    def __init__(self, phi, u, v, speed, den0, den1, den_scale, box):
        self.phi, self.u, self.v, self.speed = phi, u, v, speed
        self.den0, self.den1 = den0, den1
        finite = np.isfinite(u) & np.isfinite(v) & np.isfinite(speed)
        finite &= np.abs(den0) > SINGULAR_RATIO * den_scale[0]
        finite &= np.abs(den1) > SINGULAR_RATIO * den_scale[1]
        self.finite = finite
        lo_u, lo_v, hi_u, hi_v = box
        self.inside = finite & (u >= lo_u) & (u <= hi_u) & (v >= lo_v) & (v <= hi_v)

    def take(self, index):
        s = Samples.__new__(Samples)
        for name in ("phi", "u", "v", "speed", "den0", "den1", "finite", "inside"):
            setattr(s, name, getattr(self, name)[index])
        return s

    @staticmethod
    def join(parts):
        s = Samples.__new__(Samples)
        for name in ("phi", "u", "v", "speed", "den0", "den1", "finite", "inside"):
            setattr(s, name, np.concatenate([getattr(p, name) for p in parts]))
        return s


def chord_distance(box, u0, v0, u1, v1):
    lo_u, lo_v, hi_u, hi_v = box
    w = (np.arange(17) / 16.0)[:, None]
    u = u0 + w * (u1 - u0)
    v = v0 + w * (v1 - v0)
    du = np.maximum(np.maximum(lo_u - u, 0.0), u - hi_u)
    dv = np.maximum(np.maximum(lo_v - v, 0.0), v - hi_v)
    return np.min(np.hypot(du, dv), axis=0)


class AngleSampler:
    def __init__(self, evaluate, den_scale, box, n):
        self.evaluate = evaluate
        self.den_scale = den_scale
        self.box = box
        self.hmax = math.hypot(box[2] - box[0], box[3] - box[1]) / max(n, 1)

    def sample(self, phi):
        phi = np.asarray(phi, dtype=float)
        u, v, speed, den0, den1 = self.evaluate(phi)
        return Samples(phi, u, v, speed, den0, den1, self.den_scale, self.box)

    def removable(self, a, b):
        """Neighbours in the box within a step whose denominator changes sign:
        the point stays near them on both sides of the change (scalar)."""
        lo, hi = a, b
        while abs(hi.phi[0] - lo.phi[0]) > MIN_BOX_POLE_WIDTH:
            m = self.sample(np.array([0.5 * (lo.phi[0] + hi.phi[0])]))
            if (not m.inside[0] or math.hypot(m.u[0] - a.u[0], m.v[0] - a.v[0]) > self.hmax or
                    math.hypot(m.u[0] - b.u[0], m.v[0] - b.v[0]) > self.hmax):
                return False
            with_lo = (np.signbit(m.den0[0]) == np.signbit(lo.den0[0]) and
                       np.signbit(m.den1[0]) == np.signbit(lo.den1[0]))
            if with_lo:
                lo = m
            else:
                hi = m
        return True

    def crosses_pole(self, a, b):
        changes = (np.signbit(a.den0) != np.signbit(b.den0)) | (np.signbit(a.den1) != np.signbit(b.den1))
        d = np.hypot(b.u - a.u, b.v - a.v)
        suspect = changes & a.inside & b.inside & (d <= self.hmax)
        for i in np.nonzero(suspect)[0]:
            if self.removable(a.take([i]), b.take([i])):
                changes[i] = False
        return changes

    def needs_refinement(self, a, b):
        both_not = ~a.finite & ~b.finite
        either_in = a.inside | b.inside
        pole = ~a.finite | ~b.finite
        rest = ~pole
        if rest.any():
            idx = np.nonzero(rest)[0]
            pole[idx] = self.crosses_pole(a.take(idx), b.take(idx))
        width = np.abs(b.phi - a.phi)
        pole_rule = width > np.where(either_in, MIN_BOX_POLE_WIDTH, MIN_POLE_WIDTH)
        d = np.hypot(b.u - a.u, b.v - a.v)
        far = d > self.hmax
        chord = np.zeros_like(far)
        outside = ~either_in & far
        if outside.any():
            idx = np.nonzero(outside)[0]
            chord[idx] = chord_distance(self.box, a.u[idx], a.v[idx], b.u[idx], b.v[idx]) < 0.5 * d[idx]
        smooth_rule = np.where(either_in, far, chord)
        return ~both_not & np.where(pole, pole_rule, smooth_rule)

    def gaps(self, cuts, h):
        """The curves of the gaps between consecutive cuts, all refined at
        once (each gap's ends kept where finite), as index lists into the
        samples returned with them."""
        phis, gap_of, base = [], [], []
        for g, (a, b) in enumerate(zip(cuts[:-1], cuts[1:])):
            n = math.floor((b - a) / h)
            inner = a + np.arange(1, max(n, 1), dtype=float) * h
            phis.append(np.concatenate(([a], inner, [b])))
            gap_of.append(np.full(len(inner) + 2, g))
            flags = np.ones(len(inner) + 2, dtype=bool)
            flags[0] = flags[-1] = False
            base.append(flags)
        phis, gap_of, base = np.concatenate(phis), np.concatenate(gap_of), np.concatenate(base)
        coarse = self.sample(phis)
        same = gap_of[:-1] == gap_of[1:]
        first = np.nonzero(same)[0]
        parts, gaps = [coarse], [gap_of]
        left, right, pair_gap = coarse.take(first), coarse.take(first + 1), gap_of[first]
        for depth in range(REFINE_DEPTH):
            need = self.needs_refinement(left, right)
            if not need.any():
                break
            left, right, pair_gap = left.take(need), right.take(need), pair_gap[need]
            mid = self.sample(0.5 * (left.phi + right.phi))
            parts.append(mid)
            gaps.append(pair_gap)
            left, right = Samples.join([left, mid]), Samples.join([mid, right])
            pair_gap = np.concatenate([pair_gap, pair_gap])
        fine = Samples.join(parts)
        fine_gap = np.concatenate(gaps)
        order = np.lexsort((fine.phi, fine_gap))
        fine, fine_gap = fine.take(order), fine_gap[order]
        keep = np.concatenate([base, np.zeros(len(fine.phi) - len(phis), dtype=bool)])[order]
        refined = ~keep
        same = fine_gap[:-1] == fine_gap[1:]
        near = fine.inside.copy()
        near[1:] |= fine.inside[:-1] & same
        near[:-1] |= fine.inside[1:] & same
        is_end = np.ones(len(fine.phi), dtype=bool)
        is_end[1:-1] = ~(same[:-1] & same[1:])
        keep = np.where(refined & ~is_end, near, keep)
        keep[is_end] = True
        cut = np.zeros(len(fine.phi), dtype=bool)
        pair = fine.finite[:-1] & fine.finite[1:] & same
        if pair.any():
            idx = np.nonzero(pair)[0]
            cut[idx + 1] = self.crosses_pole(fine.take(idx), fine.take(idx + 1))
        curves = []
        for g in range(len(cuts) - 1):
            members = np.nonzero(fine_gap == g)[0]
            count = len(curves)
            current = []
            for k in members:
                if not fine.finite[k]:
                    if current:
                        curves.append(current)
                    current = []
                    continue
                if cut[k] and current:
                    curves.append(current)
                    current = []
                if keep[k]:
                    current.append(k)
            if current:
                curves.append(current)
            if len(curves) == count:
                curves.append([])
        return fine, curves


def sample_gaps(sampler, cuts, h, columns):
    fine, pieces = sampler.gaps(cuts, h)
    table = np.stack(columns(fine), axis=1)
    return [table[piece].tolist() for piece in pieces]


# -------------------------------------------------- envelope of eigen-lines

def envelope(law, phi):
    """The envelope point P(phi) of the eigen-lines, its determinant, the
    eigen-line direction w = (-l_v, l_u) and r, r_perp."""
    c, s = np.cos(phi), np.sin(phi)
    r = np.stack([c, s], axis=-1)
    rp = np.stack([-s, c], axis=-1)

    def line(J):
        return quad(J, rp, r)

    def turn(J):
        return quad(J, rp, rp) - quad(J, r, r)

    l_u, l_v, l_0 = line(law.Ju), line(law.Jv), line(law.J0)
    m_u, m_v, m_0 = turn(law.Ju), turn(law.Jv), turn(law.J0)
    det = l_u * m_v - l_v * m_u
    with np.errstate(divide="ignore", invalid="ignore"):
        u = (-l_0 * m_v + l_v * m_0) / det
        v = (-l_u * m_0 + l_0 * m_u) / det
    return u, v, det, (-l_v, l_u), r, rp


def envelope_det(law):
    return lambda c, s: envelope(law, np.arctan2(s, c))[2] * (c * c + s * s) ** 2


def speed_along(law, u, v, r):
    return quad(law.jacobian(u, v), r, r)


def coincidence(law, request):
    n, box = request["n"], request["box"]
    scale = trig_scale(lambda c, s: envelope(law, np.arctan2(s, c))[2])

    def evaluate(phi):
        u, v, det, _, r, _ = envelope(law, phi)
        return u, v, speed_along(law, u, v, r), det, np.ones_like(phi)

    cuts = sorted_angles(form_angles(homogeneous_coefficients(envelope_det(law), 4)))
    sampler = AngleSampler(evaluate, (scale, 1.0), box, n)
    curves = sample_gaps(sampler, cuts, 0.1 * PI / n, lambda f: (f.u, f.v, f.speed))
    return {"curves": curves}


def viscosity_is_scalar(law):
    B = law.B
    return B[0, 1] == 0.0 and B[1, 0] == 0.0 and B[0, 0] == B[1, 1]


def bt_point(law, phi):
    u, v, det, (wu, wv), r, _ = envelope(law, phi)
    if viscosity_is_scalar(law):
        # tr(B^-1 (DF - sigma I)) = (tr DF - 2 sigma) / b vanishes at the
        # double eigenvalue: the envelope point itself.
        kappa = np.zeros_like(phi)
        slope = det * law.B[0, 0]
    else:
        def t(M):
            A = M - quad(M, r, r)[..., None, None] * np.eye(2)
            return np.einsum("ij,...ji->...", law.Binv, A)
        at = t(law.jacobian(u, v))
        slope = t(law.linear_part(wu, wv))
        with np.errstate(divide="ignore", invalid="ignore"):
            kappa = -at / slope
        slope = slope * det
    U, V = u + kappa * wu, v + kappa * wv
    return U, V, speed_along(law, U, V, r), det, slope


def bogdanov_takens(law, request):
    n, box = request["n"], request["box"]
    scale = trig_scale(lambda c, s: envelope(law, np.arctan2(s, c))[2])
    slope_scale = scale * abs(law.B[0, 0]) if viscosity_is_scalar(law) else trig_scale(
        lambda c, s: bt_point(law, np.arctan2(s, c))[4])
    sampler = AngleSampler(lambda phi: bt_point(law, phi), (scale, slope_scale), box, n)
    return {"curves": sample_gaps(sampler, [-PI / 2, PI / 2], PI / (2.0 * n), lambda f: (f.u, f.v, f.speed))}


def inflection_point(law, phi):
    """P moved along the eigen-line to l(U) . q(r) = 0; the slope of that
    condition along the line is the denominator."""
    u, v, det, (wu, wv), r, _ = envelope(law, phi)
    q0, q1 = law.hessian_form(r[..., 0], r[..., 1])

    def left_null(M):
        # A = (A r_perp) r_perp^T has the left null vector perp(A r_perp).
        A = M - quad(M, r, r)[..., None, None] * np.eye(2)
        x0 = -A[..., 0, 0] * r[..., 1] + A[..., 0, 1] * r[..., 0]
        x1 = -A[..., 1, 0] * r[..., 1] + A[..., 1, 1] * r[..., 0]
        return -x1, x0

    l0, l1 = left_null(law.jacobian(u, v))
    k0, k1 = left_null(law.linear_part(wu, wv))
    at = l0 * q0 + l1 * q1
    slope = k0 * q0 + k1 * q1
    with np.errstate(divide="ignore", invalid="ignore"):
        kappa = -at / slope
    U, V = u + kappa * wu, v + kappa * wv
    return U, V, speed_along(law, U, V, r), det, slope


def unclassified_inflection(law, request):
    n, box = request["n"], request["box"]
    scale = trig_scale(lambda c, s: envelope(law, np.arctan2(s, c))[2])

    def slope_form(c, s):
        return inflection_point(law, np.arctan2(s, c))[4] * (c * c + s * s) ** 1.5

    slope_scale = np.sum(np.abs(homogeneous_coefficients(slope_form, 3)))
    a1, b1, c1, _, _, a2, b2, c2, _, _ = law.p
    sec_bif = [a2, 2 * b2 - a1, c2 - 2 * b1, -c1]  # r x D2F(r, r)
    cuts = sorted_angles(form_angles(homogeneous_coefficients(slope_form, 3)) + form_angles(sec_bif))
    sampler = AngleSampler(lambda phi: inflection_point(law, phi), (scale, slope_scale), box, n)
    curves = sample_gaps(sampler, cuts, 0.1 * PI / n, lambda f: (f.u, f.v, f.phi / PI, f.speed))
    return {"curves": curves}


# ------------------------------------------------------------ classification

def eigen_pairs(M, B=None):
    """Roots mu of det(M - mu B) = 0 (B = I when None), ascending real parts;
    the imaginary part of the first."""
    if B is None:
        tr = M[..., 0, 0] + M[..., 1, 1]
        det = M[..., 0, 0] * M[..., 1, 1] - M[..., 0, 1] * M[..., 1, 0]
        a = np.ones_like(tr)
    else:
        a = B[0, 0] * B[1, 1] - B[0, 1] * B[1, 0]
        tr = M[..., 0, 0] * B[1, 1] + M[..., 1, 1] * B[0, 0] - M[..., 0, 1] * B[1, 0] - M[..., 1, 0] * B[0, 1]
        det = M[..., 0, 0] * M[..., 1, 1] - M[..., 0, 1] * M[..., 1, 0]
    disc = tr * tr - 4 * a * det
    root = np.sqrt(np.abs(disc))
    lo = np.where(disc >= 0, (tr - root) / (2 * a), tr / (2 * a))
    hi = np.where(disc >= 0, (tr + root) / (2 * a), tr / (2 * a))
    im = np.where(disc >= 0, 0.0, root / (2 * abs(a) if np.isscalar(a) else 2 * np.abs(a)))
    return lo, hi, im


def sign_chars(x):
    return np.where(x > 0, "+", np.where(x < 0, "-", np.where(x == 0, "0", "?")))


def viscous_signs(law, U, V, sigma, sonic=False):
    """The two-character signs text of the viscous eigenvalues at U for sigma."""
    DF = law.jacobian(U, V)
    A = DF - sigma[..., None, None] * np.eye(2)
    det = A[..., 0, 0] * A[..., 1, 1] - A[..., 0, 1] * A[..., 1, 0]
    size = np.abs(DF) + np.abs(sigma)[..., None, None] * np.eye(2)
    terms = size[..., 0, 0] * size[..., 1, 1] + size[..., 0, 1] * size[..., 1, 0]
    is_sonic = np.abs(det) <= SONIC_TOLERANCE * terms
    if sonic:
        is_sonic = np.ones_like(is_sonic)
    B = law.B
    c = A[..., 0, 0] * B[1, 1] + A[..., 1, 1] * B[0, 0] - A[..., 0, 1] * B[1, 0] - A[..., 1, 0] * B[0, 1]
    other = c / (B[0, 0] * B[1, 1] - B[0, 1] * B[1, 0])
    lo, hi, im = eigen_pairs(A, B)
    first = np.where(is_sonic, np.where(other < 0, other, 0.0), lo)
    second = np.where(is_sonic, np.where(other < 0, 0.0, other), hi)
    complex_pair = ~is_sonic & (im != 0)
    s1, s2 = sign_chars(first), sign_chars(second)
    return np.char.add(s1, np.where(complex_pair, ".", s2))


def family_of(law, U, V, sigma):
    lo, hi, _ = eigen_pairs(law.jacobian(U, V))
    return np.where(np.abs(sigma - lo) <= np.abs(sigma - hi), 0, 1), lo, hi


def inflection(law, request):
    curves = unclassified_inflection(law, request)["curves"]
    flat = np.array([p for c in curves for p in c]).reshape(-1, 4)
    U, V, r_speed = flat[:, 0], flat[:, 1], flat[:, 3]
    family, lo, hi = family_of(law, U, V, r_speed)
    sigma = r_speed  # the eigenvalue of r, exact where the two speeds nearly coincide
    signs = viscous_signs(law, U, V, sigma, sonic=True)
    # Where the characteristic speeds are complex the classification has no
    # signs ("????"); where they coincide to rounding either may come out,
    # and the reference gives no signs to compare ("").
    DF = law.jacobian(U, V)
    disc = (DF[:, 0, 0] - DF[:, 1, 1]) ** 2 + 4 * DF[:, 0, 1] * DF[:, 1, 0]
    size = np.sum(np.abs(DF), axis=(1, 2)) ** 2
    signs = np.where(disc < 0, "??", signs)
    signs = np.char.add(signs, signs)
    signs = np.where(np.abs(disc) <= DOUBLE_SPEED_RATIO * size, "", signs)
    out, k = [], 0
    for c in curves:
        rows = []
        for _ in c:
            rows.append([U[k], V[k], flat[k, 2], sigma[k]])
            k += 1
        out.append(rows)
    return {"curves": out, "family": family.tolist(), "signs": signs.tolist()}


# ------------------------------------------------------------------ Hugoniot

def hugoniot_forms(law, u0, v0):
    """rho(t) = Q(t) / C(t): C = (e x D2F(e, e)) / 2, Q = -(e x DF(U0) e)."""
    J = law.jacobian(u0, v0)

    def C(c, s):
        q0, q1 = law.hessian_form(c, s)
        return 0.5 * cross(c, s, q0, q1)

    def Q(c, s):
        return -(J[1, 0] * c * c + (J[1, 1] - J[0, 0]) * c * s - J[0, 1] * s * s)

    return C, Q


def hugoniot_points(law, request):
    n, box = request["n"], request["box"]
    u0, v0 = request["point"]
    lo = np.array(box[:2])
    hi = np.array(box[2:])
    diag = math.hypot(*(hi - lo))
    hmax = diag / max(n, 1)
    dtheta = 0.1 * PI / max(n, 1)
    tiny = 1e-12 * diag
    C, Q = hugoniot_forms(law, u0, v0)
    kc = homogeneous_coefficients(C, 3)
    kq = homogeneous_coefficients(Q, 2)
    q_scale = np.sum(np.abs(kq))
    alphas = sorted(set(form_angles(kc)))
    poles = [a for a in alphas if abs(Q(math.cos(a), math.sin(a))) > 1e-12 * q_scale]

    def evaluate(t):
        c, s = np.cos(t), np.sin(t)
        with np.errstate(divide="ignore", invalid="ignore"):
            rho = Q(c, s) / C(c, s)
        U, V = u0 + rho * c, v0 + rho * s
        finite = np.isfinite(U) & np.isfinite(V)
        inside = finite & (U >= lo[0]) & (U <= hi[0]) & (V >= lo[1]) & (V <= hi[1])
        return U, V, finite, inside

    def needs(a, b):
        (ta, ua, va, fa, ia), (tb, ub, vb, fb, ib) = a, b
        d = np.hypot(ub - ua, vb - va)
        either = ia | ib
        rule_in = ~(fa & fb) | (d > hmax)
        rule_out = fa & fb & (d > hmax)
        idx = np.nonzero(~either & rule_out)[0]
        if len(idx):
            rule_out[idx] = chord_distance(box, ua[idx], va[idx], ub[idx], vb[idx]) < 0.5 * d[idx]
        return np.where(either, rule_in, rule_out)

    intervals = [(p, poles[i + 1] if i + 1 < len(poles) else poles[0] + PI) for i, p in enumerate(poles)]
    if not poles:
        a = alphas[0] if alphas else 0.0
        intervals = [(a, a + PI)]
    curves = []
    for a, b in intervals:
        m = max(8, math.ceil((b - a) / dtheta))
        t = a + (b - a) * np.arange(m + 1) / m
        U, V, f, i = evaluate(t)
        if poles:
            f[[0, -1]] = False
            i[[0, -1]] = False
        cols = [t, U, V, f, i]
        left = [x[:-1] for x in cols]
        right = [x[1:] for x in cols]
        parts = [cols]
        for _ in range(REFINE_DEPTH):
            need = needs(left, right)
            if not need.any():
                break
            left = [x[need] for x in left]
            right = [x[need] for x in right]
            tm = 0.5 * (left[0] + right[0])
            mid = [tm, *evaluate(tm)]
            parts.append(mid)
            left = [np.concatenate([x, y]) for x, y in zip(left, mid)]
            right = [np.concatenate([x, y]) for x, y in zip(mid, right)]
        fine = [np.concatenate([p[k] for p in parts]) for k in range(5)]
        order = np.argsort(fine[0], kind="stable")
        t, U, V, f, i = [x[order] for x in fine]
        curves.extend(inside_runs(t, U, V, f, i, evaluate, lo, hi, tiny, u0, v0))
    return curves


def clip_to_edge(p_in, out_u, out_v, out_finite, lo, hi):
    p = np.array(p_in, dtype=float)
    if out_finite:
        t, axis, bound = 1.0, -1, 0.0
        out = (out_u, out_v)
        for k in range(2):
            du = out[k] - p_in[k]
            if out[k] > hi[k]:
                limit = hi[k]
            elif out[k] < lo[k]:
                limit = lo[k]
            else:
                continue
            tk = (limit - p_in[k]) / du if du != 0.0 else 0.0
            if tk < t:
                t, axis, bound = tk, k, limit
        t = min(max(t, 0.0), 1.0)
        p = np.array([p_in[0] + t * (out_u - p_in[0]), p_in[1] + t * (out_v - p_in[1])])
        if axis >= 0:
            p[axis] = bound
    else:
        gaps = [p_in[0] - lo[0], hi[0] - p_in[0], p_in[1] - lo[1], hi[1] - p_in[1]]
        k = int(np.argmin(gaps))
        p[k // 2] = lo[k // 2] if k % 2 == 0 else hi[k // 2]
    return np.clip(p, lo, hi)


def inside_runs(t, U, V, f, inside, evaluate, lo, hi, tiny, u0, v0):
    """Each run of inside samples, with the box edge points bisected between
    its ends and their outside neighbours (all ends at once)."""
    starts = np.nonzero(inside & ~np.concatenate(([True], inside[:-1])))[0]
    ends = np.nonzero(inside & ~np.concatenate((inside[1:], [True])))[0]
    # Edge pairs (inside index, outside index) for the run ends with an outside neighbour.
    ins = np.concatenate([starts[starts > 0], ends[ends + 1 < len(t)]])
    outs = np.concatenate([starts[starts > 0] - 1, ends[ends + 1 < len(t)] + 1])
    a_t, b_t = t[ins].copy(), t[outs].copy()
    a_u, a_v = U[ins].copy(), V[ins].copy()
    b_u, b_v, b_f = U[outs].copy(), V[outs].copy(), f[outs].copy()
    for _ in range(60):
        m = 0.5 * (a_t + b_t)
        mu, mv, mf, mi = evaluate(m)
        a_t, a_u, a_v = np.where(mi, m, a_t), np.where(mi, mu, a_u), np.where(mi, mv, a_v)
        b_t, b_u, b_v, b_f = np.where(mi, b_t, m), np.where(mi, b_u, mu), np.where(mi, b_v, mv), np.where(mi, b_f, mf)
    edge = {}
    for k in range(len(ins)):
        edge[(int(ins[k]), int(outs[k]))] = clip_to_edge((a_u[k], a_v[k]), b_u[k], b_v[k], bool(b_f[k]), lo, hi)

    def far(p):
        return math.hypot(p[0] - u0, p[1] - v0) >= tiny

    curves = []
    for s, e in zip(starts, ends):
        comp = []
        if s > 0:
            comp.append(edge[(int(s), int(s) - 1)])
        comp.extend(np.stack([U[s:e + 1], V[s:e + 1]], axis=1))
        if e + 1 < len(t):
            comp.append(edge[(int(e), int(e) + 1)])
        comp = [p for p in comp if far(p)]
        if len(comp) >= 2:
            curves.append(np.array(comp).tolist())
    return curves


def lax_speed(law, ul, vl, ur, vr):
    f1l, f2l = law.flux(ul, vl)
    f1r, f2r = law.flux(ur, vr)
    du, dv = ur - ul, vr - vl
    n2 = du * du + dv * dv
    with np.errstate(divide="ignore", invalid="ignore"):
        return np.where(n2 > 0, ((f1r - f1l) * du + (f2r - f2l) * dv) / n2, 1e8)


def unclassified_hugoniot(law, request):
    return {"curves": hugoniot_points(law, request)}


def hugoniot(law, request):
    curves = hugoniot_points(law, request)
    flat = np.array([p for c in curves for p in c]).reshape(-1, 2)
    u0, v0 = request["point"]
    U, V = flat[:, 0], flat[:, 1]
    sigma = lax_speed(law, u0, v0, U, V)
    left = viscous_signs(law, np.full_like(U, u0), np.full_like(V, v0), sigma)
    right = viscous_signs(law, U, V, sigma)
    out, k = [], 0
    for c in curves:
        out.append([[U[j], V[j], sigma[j]] for j in range(k, k + len(c))])
        k += len(c)
    return {"curves": out, "signs": np.char.add(left, right).tolist()}


# ------------------------------------------------------ transitional lines

def transitional_boundary_lines(law, request):
    n = request["n"]
    lo_u, lo_v, hi_u, hi_v = request["boundary"]
    Bi = law.Binv

    def visc_form(c, s):
        q0, q1 = law.hessian_form(c, s)
        b0, b1 = Bi[0, 0] * q0 + Bi[0, 1] * q1, Bi[1, 0] * q0 + Bi[1, 1] * q1
        return cross(c, s, b0, b1)

    angles = form_angles(homogeneous_coefficients(visc_form, 3))[:3]
    lines = []
    for theta in angles:
        r = np.array([math.cos(theta), math.sin(theta)])
        # Pairs M(t) +- (w/2) r with M(t) = P + t W on the eigen-line of r.
        u, v, det, (wu, wv), _, _ = envelope(law, np.array(theta))
        P, W = np.array([float(u), float(v)]), np.array([float(wu), float(wv)])
        # U+ = P + t W + (w/2) r is sonic for sigma = r . DF(M) r:
        # det(DF(U+) - sigma I) is affine in (w, t): fitted on three pairs.
        def sonic(w, t):
            M = P + t * W
            Up = M + 0.5 * w * r
            sigma = r @ law.jacobian(*M) @ r
            A = law.jacobian(*Up) - sigma * np.eye(2)
            return A[0, 0] * A[1, 1] - A[0, 1] * A[1, 0]
        # det(DF(U+) - sigma I) = w h(w, t) with h affine (U+ = U- at w = 0
        # is the trivial zero): h fitted from w = 1, 2.
        h10, h20, h11 = sonic(1.0, 0.0), sonic(2.0, 0.0) / 2, sonic(1.0, 1.0)
        gw, gt = h20 - h10, h11 - h10
        g0 = h10 - gw
        # The edge systems: U+, then U-, on each edge of u, then of v.
        sols = []
        for axis, values in ((0, (lo_u, hi_u)), (1, (lo_v, hi_v))):
            for sign in (1.0, -1.0):
                for value in values:
                    A = np.array([[gw, gt], [sign * 0.5 * r[axis], W[axis]]])
                    b = np.array([-g0, value - P[axis]])
                    if abs(np.linalg.det(A)) <= 1e-14 * np.sum(np.abs(A[0])) * np.sum(np.abs(A[1])):
                        continue
                    w, t = np.linalg.solve(A, b)
                    for sg in (1.0, -1.0):
                        Up = P + t * W + sg * 0.5 * w * r
                        tol = 1e-9
                        if (lo_u - tol * (hi_u - lo_u) <= Up[0] <= hi_u + tol * (hi_u - lo_u) and
                                lo_v - tol * (hi_v - lo_v) <= Up[1] <= hi_v + tol * (hi_v - lo_v)):
                            sols.append((w, t))
                            break
        if not sols:
            continue
        ws = [s[0] for s in sols]
        first, last = sols[int(np.argmin(ws))], sols[int(np.argmax(ws))]
        m = 2 * n
        lam = np.arange(m) / (m - 1) if m > 1 else np.zeros(1)
        w = (1 - lam) * first[0] + lam * last[0]
        t = (1 - lam) * first[1] + lam * last[1]
        M = P[None, :] + t[:, None] * W[None, :]
        minus = M - 0.5 * w[:, None] * r[None, :]
        plus = M + 0.5 * w[:, None] * r[None, :]
        lines.append((minus, plus))
    curves, signs = [], []
    for minus, plus in lines:
        sigma = lax_speed(law, minus[:, 0], minus[:, 1], plus[:, 0], plus[:, 1])
        s = np.char.add(viscous_signs(law, minus[:, 0], minus[:, 1], sigma),
                        viscous_signs(law, plus[:, 0], plus[:, 1], sigma))
        curves.append(np.concatenate([minus, plus, sigma[:, None]], axis=1).tolist())
        signs.extend(s.tolist())
    return {"curves": curves, "signs": signs}


# ---------------------------------------------------------------- extension

def extension(law, request):
    """The extension of every source state: family k, the left side, the
    nearest root with the sign choice Any."""
    lo_u, lo_v, hi_u, hi_v = request["box"]
    diag = math.hypot(hi_u - lo_u, hi_v - lo_v)
    k = request.get("family", 0)
    sources = [np.array(c, dtype=float).reshape(-1, 2) for c in request["sources"]]
    allp = np.concatenate(sources) if sources else np.zeros((0, 2))
    U, V = allp[:, 0], allp[:, 1]
    J = law.jacobian(U, V)
    lam_lo, lam_hi, lam_im = eigen_pairs(J)
    lam = np.where(k == 0, lam_lo, lam_hi)
    a1, b1, c1, _, _, a2, b2, c2, _, _ = law.p
    # Coefficients in t = tan of c^(d-j) s^j, per source.
    # s2 = e . DF(U) e (degree 2), K = e . D2F(e, e) (degree 3, constant),
    # C = (e x D2F(e, e)) / 2 (degree 3, constant), Q = -(e x DF(U) e) (degree 2).
    s2 = np.stack([J[:, 0, 0], J[:, 0, 1] + J[:, 1, 0], J[:, 1, 1]], axis=1)
    s2 = s2 - lam[:, None] * np.array([1.0, 0.0, 1.0])
    Kf = np.array([a1, 2 * b1 + a2, c1 + 2 * b2, c2])
    Cf = 0.5 * np.array([a2, 2 * b2 - a1, c2 - 2 * b1, -c1])
    Qf = -np.stack([J[:, 1, 0], J[:, 1, 1] - J[:, 0, 0], -J[:, 0, 1]], axis=1)
    # (s2 - lambda) C + Q K / 2: degree 5.
    poly = np.zeros((len(U), 6))
    for i in range(3):
        for j in range(4):
            poly[:, i + j] += s2[:, i] * Cf[j] + 0.5 * Qf[:, i] * Kf[j]
    # Roots in t = tan (the s^5 coefficient leads): companion matrices.
    lead = poly[:, 5]
    scale = np.max(np.abs(poly), axis=1)
    ok = np.abs(lead) > 1e-12 * scale
    roots = np.full((len(U), 5), np.nan, dtype=complex)
    if ok.any():
        p = poly[ok] / lead[ok, None]
        comp = np.zeros((p.shape[0], 5, 5))
        comp[:, 1:, :-1] = np.eye(4)
        comp[:, :, -1] = -p[:, :5]
        roots[ok] = np.linalg.eigvals(comp)
    real = np.where(np.abs(roots.imag) <= 1e-7 * (1 + np.abs(roots)), roots.real, np.nan)
    # Newton steps on the quintic polish the real roots.
    for _ in range(3):
        val = np.zeros_like(real)
        der = np.zeros_like(real)
        for j in range(5, -1, -1):
            der = der * real + val
            val = val * real + poly[:, j, None]
        with np.errstate(divide="ignore", invalid="ignore"):
            step = val / der
        real = np.where(np.isfinite(step), real - step, real)
    t = np.arctan(real)
    c, s = np.cos(t), np.sin(t)
    Cv = Cf[0] * c ** 3 + Cf[1] * c * c * s + Cf[2] * c * s * s + Cf[3] * s ** 3
    Qv = Qf[:, 0, None] * c * c + Qf[:, 1, None] * c * s + Qf[:, 2, None] * s * s
    with np.errstate(divide="ignore", invalid="ignore"):
        rho = Qv / Cv
    EU, EV = U[:, None] + rho * c, V[:, None] + rho * s
    # A root where C and Q vanish together is the direction of a line inside
    # the locus (rho is 0/0 there): kept only where the speed is met.
    speed = (J[:, 0, 0, None] * c * c + (J[:, 0, 1, None] + J[:, 1, 0, None]) * c * s + J[:, 1, 1, None] * s * s +
             0.5 * rho * (Kf[0] * c ** 3 + Kf[1] * c * c * s + Kf[2] * c * s * s + Kf[3] * s ** 3))
    met = np.abs(speed - lam[:, None]) <= 1e-10 * (1 + np.abs(speed))
    EU, EV = np.where(met, EU, np.nan), np.where(met, EV, np.nan)
    # The lines inside the locus: directions where C = Q = 0.
    line_u, line_v = line_roots(law, U, V, lam, Cf, Qf, diag)
    EU = np.concatenate([EU, line_u], axis=1)
    EV = np.concatenate([EV, line_v], axis=1)
    dist = np.hypot(EU - U[:, None], EV - V[:, None])
    keep = np.isfinite(dist) & (dist > 1e-9 * diag)
    keep &= (EU >= lo_u) & (EU <= hi_u) & (EV >= lo_v) & (EV <= hi_v)
    keep &= (lam_im == 0)[:, None]
    dist = np.where(keep, dist, np.inf)
    best = np.argmin(dist, axis=1)
    has = np.isfinite(dist[np.arange(len(U)), best])
    pu, pv = EU[np.arange(len(U)), best], EV[np.arange(len(U)), best]
    # Where the two speeds of the source coincide to rounding, lambda is known
    # to the square root of the rounding only: such points are loose (the
    # benchmark compares them more loosely and lets them be missing).
    disc = (J[:, 0, 0] - J[:, 1, 1]) ** 2 + 4 * J[:, 0, 1] * J[:, 1, 0]
    size = np.sum(np.abs(J), axis=(1, 2)) ** 2
    loose = np.abs(disc) <= DOUBLE_SPEED_RATIO * size
    # So is a point where they coincide at the extension point itself (the
    # root in t is double there).
    JE = law.jacobian(pu, pv)
    disc_e = (JE[:, 0, 0] - JE[:, 1, 1]) ** 2 + 4 * JE[:, 0, 1] * JE[:, 1, 0]
    size_e = np.sum(np.abs(JE), axis=(1, 2)) ** 2
    loose |= has & (np.abs(disc_e) <= DOUBLE_SPEED_RATIO * size_e)
    curves, flags, start = [], [], 0
    for src in sources:
        idx = np.arange(start, start + len(src))
        idx = idx[has[idx]]
        curves.append(np.stack([pu[idx], pv[idx]], axis=1).tolist())
        flags.extend(loose[idx].tolist())
        start += len(src)
    return {"curves": curves, "loose": flags}


def line_roots(law, U, V, lam, Cf, Qf, diag):
    """On a line U + rho e inside the locus the speed e . DF(U + rho e / 2) e
    is affine in rho: its root, per source, where C and Q share a zero."""
    out_u = np.full((len(U), 3), np.nan)
    out_v = np.full((len(U), 3), np.nan)
    angles = form_angles(Cf)
    a1, b1, c1, _, _, a2, b2, c2, _, _ = law.p
    q_scale = np.sum(np.abs(Qf), axis=1)
    for j, a in enumerate(angles):
        c, s = math.cos(a), math.sin(a)
        Qa = Qf[:, 0] * c * c + Qf[:, 1] * c * s + Qf[:, 2] * s * s
        on_line = np.abs(Qa) <= 1e-9 * q_scale
        J = law.jacobian(U, V)
        base = J[:, 0, 0] * c * c + (J[:, 0, 1] + J[:, 1, 0]) * c * s + J[:, 1, 1] * s * s
        q0, q1 = law.hessian_form(c, s)
        slope = 0.5 * (c * q0 + s * q1)
        with np.errstate(divide="ignore", invalid="ignore"):
            rho = (lam - base) / slope
        ok = on_line & (np.abs(rho) <= diag)
        out_u[ok, j] = U[ok] + rho[ok] * c
        out_v[ok, j] = V[ok] + rho[ok] * s
    return out_u, out_v


LOCI = {
    "Coincidence": coincidence,
    "Bogdanov-Takens": bogdanov_takens,
    "Unclassified Inflection": unclassified_inflection,
    "Inflection": inflection,
    "Unclassified Hugoniot": unclassified_hugoniot,
    "Hugoniot": hugoniot,
    "Transitional Boundary Lines": transitional_boundary_lines,
    "Sec. Bif. Extension": extension,
}


def answer(request):
    law = Law(request["flux"], request["viscosity"])
    compute = LOCI[request["locus"]]
    best, result = math.inf, None
    for _ in range(max(1, request.get("repeat", 1))):
        start = time.perf_counter()
        result = compute(law, request)
        best = min(best, time.perf_counter() - start)
    result["seconds"] = best
    return result


DEFAULT = {"flux": [-1, 0.001, 1, 0, 0.25, 0.001, 1, 0, -0.25, 0], "viscosity": [1, 0, 0, 1],
           "box": [-2, 0, 3, 3], "boundary": [-1, -1, 1, 1], "n": 100, "point": [0.1, 0.2], "family": 0,
           "repeat": 20, "sources": []}


def main():
    if "--self-test" in sys.argv:
        for name in LOCI:
            if name == "Sec. Bif. Extension":
                continue
            result = answer(dict(DEFAULT, locus=name))
            count = sum(len(c) for c in result["curves"])
            print(f"{name}: {count} points in {len(result['curves'])} curves, {result['seconds'] * 1e3:.3f} ms")
        return
    for line in sys.stdin:
        if not line.strip():
            continue
        try:
            reply = answer(json.loads(line))
        except Exception as error:  # the benchmark reports it
            reply = {"error": f"{type(error).__name__}: {error}"}
        sys.stdout.write(json.dumps(reply) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
