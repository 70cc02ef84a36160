#!/usr/bin/python3
"""Vectorised references of the Quad model's locus commands, for bench_locus_references.

Every locus is derived here from the quadratic flux alone,
    F1 = a1 u^2/2 + b1 u v + c1 v^2/2 + d1 u + e1 v,
    F2 = a2 u^2/2 + b2 u v + c2 v^2/2 + d2 u + e2 v,
    DF(U) = J0 + u Ju + v Jv,  Ju = [[a1, b1], [a2, b2]],  Jv = [[b1, c1], [b2, c2]],
and the constant viscosity B, at the sample counts and over the boxes of the
project's commands, so that the points can be compared one for one.  Along a
direction r = (cos phi, sin phi), r_perp = (-sin phi, cos phi), every
quantity below is a homogeneous form in (cos phi, sin phi) whose
coefficients follow from the flux once per request (products of forms are
convolutions of their coefficients); a sample is then a few array
operations on the values of those forms:

  coincidence   the envelope of the eigen-lines l(U) = r_perp . DF(U) r = 0,
                i.e. l = 0 and dl/dphi = r_perp . DF r_perp - r . DF r = 0
                (two linear equations in U), speed r . DF r; phi on [0, pi],
                base step 0.1 pi / N, refined by bisection as the project's
                angle sampler does (the rules of that sampler are reproduced,
                the maths is not taken from it);
  bt            the same envelope point P moved along the eigen-line to
                where tr(B^-1 (DF(U) - sigma(U) I)) = 0 (affine in the move),
                phi on [-pi/2, pi/2], step pi / (2N);
  inflection    P moved along the eigen-line to where the eigenvalue of r is
                stationary along r: l(U) . D2F(r, r) = 0 with l the left
                eigenvector (affine in the move); the cuts are the zeros of
                the sonic slope (a cubic: the form of degree 7 divided by
                (cos^2 + sin^2)^2) and of r x D2F(r, r); classified, each
                point has its family and the sonic viscous signs;
  hugoniot      U0 + rho e(t), rho = -2 (e x DF(U0) e) / (e x D2F(e, e)),
                between the asymptotes, step 0.1 pi / N, refined; a box edge
                point is the root, between its inside and outside samples,
                of the cubic form (U0 - E) . n C + (e . n) Q on the edge
                U . n = E (Newton's method in t); classified with the Lax
                speed and the viscous eigenvalues at U0 and U;
  transitional  for each zero theta of r_perp . B^-1 D2F(r, r): the pairs
                U+- = M +- (w/2) r with M on the eigen-line of r (so each
                pair is a shock at sigma = r . DF(M) r) on the straight line
                where U+ is sonic, 2N pairs between the box edges, classified
                (all lines and edge systems solved at once by Cramer's rule);
  extension     for each source state U of the secondary-bifurcation lines
                the nearest state U' = U + rho e(t) of its Hugoniot locus with
                e . DF(U + rho e / 2) e = lambda_k(U): a quintic in tan t
                ((s2(t) - lambda) C(t) + Q(t) K(t) / 2 = 0), solved for all
                sources at once by the eigenvalues of companion matrices, and
                the line of a direction where C = Q = 0 by its linear speed.

Bisection.  The angle sampler and the Hugoniot sampler refine an interval by
its midpoint while a rule of its two end samples says so, to a depth of 40.
Whether an interval is halved depends on its ends only, so the refinement
of an interval is a binary tree that grows several levels at once: the
points of its K levels, the dyadic fractions of the interval (the
bisection's midpoints to one rounding), are sampled in one array, the rule
is applied to every interval of those levels in one array, and an interval
is halved where it and all its ancestors need it; K is chosen so that a
round samples about REFINE_BATCH points.  An interval with one finite end
(beside a pole) is bisected to the end of the finite samples, some twenty
levels: it halves toward the other end while the midpoints are finite, so
all those midpoints (a march) are sampled at once and the path follows them
to the first that is not; from there a grid of k levels whose finite
samples are those up to an index has the index's binary digits for its
path.  Each round samples once and applies the rule once, for the trees and
the chains together; the marches toward the cuts between gaps are sampled
with the coarse samples.  The points are those of the level-by-level
bisection.

Protocol (a persistent child of the benchmark): one JSON request per line on
standard input,
    {"locus": name, "flux": [10], "viscosity": [4], "box": [lo_u, lo_v, hi_u, hi_v],
     "boundary": [...], "n": N, "point": [u0, v0], "family": k, "repeat": K,
     "sources": [[[u, v], ...], ...]}
answered by one JSON line {"seconds": fastest of K computations, "curves":
[[[coordinates..., speed?], ...], ...], "signs": [...], "family": [...],
"loose": [...]}.  A computation ends with numpy arrays (the points of all
curves in one table, the length of each curve, the per-point texts and
flags); their conversion to JSON is the exchange, not timed.  Run alone with
--self-test it prints the time of each locus at the default law.

    /usr/bin/python3 locus_references.py --self-test

Needs Debian's python3-numpy.
"""

import json
import math
import sys
import time

import numpy as np

# Divisions by a vanishing denominator give infinities that the samplers
# test for; they are not faults.
np.seterr(all="ignore")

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
# Jacobian's entries, below which the two speeds coincide to rounding.
DOUBLE_SPEED_RATIO = 1e-9
# Samples one pass of the bisection trees evaluates, about.
REFINE_BATCH = 1024
# Newton steps that take a box edge point from the regula falsi start to
# the rounding of t (the bracket is a refined sample interval).
EDGE_NEWTON_STEPS = 3


# ---------------------------------------------------------------- forms

# A form of degree d is the array k of its d + 1 coefficients,
# f(c, s) = sum_j k_j c^(d - j) s^j.

UNIT = np.array([1.0, 0.0, 1.0])  # c^2 + s^2


def times_c(k):
    return np.concatenate([k, [0.0]])


def times_s(k):
    return np.concatenate([[0.0], k])


def along(J):
    """r . J r."""
    return np.array([J[0, 0], J[0, 1] + J[1, 0], J[1, 1]])


def form_at(k, c, s):
    """The values of one form at the directions (c, s) (arrays of any shape)."""
    d = len(k) - 1
    cp, sp = [1.0, c], [1.0, s]
    for _ in range(2, d + 1):
        cp.append(cp[-1] * c)
        sp.append(sp[-1] * s)
    total = k[0] * cp[d]
    for j in range(1, d + 1):
        total = total + k[j] * (cp[d - j] * sp[j])
    return total


def powers(c, s, d):
    """c^(d-j) s^j, j = 0..d, along a first axis."""
    cp, sp = [np.ones_like(c), c], [np.ones_like(s), s]
    for _ in range(2, d + 1):
        cp.append(cp[-1] * c)
        sp.append(sp[-1] * s)
    return np.stack([cp[d - j] * sp[j] for j in range(d + 1)])


def forms_at(K, basis):
    """The values of the forms K (m, d + 1) on the monomials basis (d + 1, n):
    einsum's loop where n is large (faster than a small matrix product)."""
    return np.einsum("ij,jn->in", K, basis) if basis.shape[1] > 400 else K @ basis


def product(a, b):
    """The coefficients of the product of two forms (lists)."""
    out = [0.0] * (len(a) + len(b) - 1)
    for i, x in enumerate(a):
        for j, y in enumerate(b):
            out[i + j] += x * y
    return out


def quadratic_basis(c, s):
    b = np.empty((3,) + c.shape)
    np.multiply(c, c, out=b[0])
    np.multiply(c, s, out=b[1])
    np.multiply(s, s, out=b[2])
    return b


def quintic_basis(c, s, b2):
    """c^(5-j) s^j from the quadratic basis."""
    b = np.empty((6,) + c.shape)
    np.multiply(b2[0], b2[0], out=b[0])
    np.multiply(b2[0], b2[1], out=b[1])
    np.multiply(b2[0], b2[2], out=b[2])
    np.multiply(b2[1], b2[2], out=b[3])
    np.multiply(b2[2], b2[2], out=b[4])
    np.multiply(b[4], s, out=b[5])
    b[:5] *= c
    return b


def polynomial_roots(p):
    """The roots of the polynomial p (a list, leading coefficient first), as
    np.roots finds them: the eigenvalues of the companion matrix of p
    stripped of its leading and trailing zeros, and a zero root for each
    trailing zero."""
    nonzero = [i for i, x in enumerate(p) if x != 0.0]
    if not nonzero:
        return []
    trailing = len(p) - nonzero[-1] - 1
    p = p[nonzero[0]:nonzero[-1] + 1]
    roots = []
    if len(p) > 1:
        A = np.eye(len(p) - 1, k=-1)
        A[0, :] = [-x / p[0] for x in p[1:]]
        roots = np.linalg.eigvals(A).tolist()
    return [complex(x) for x in roots] + [0j] * trailing


def form_angles(k):
    """The zeros in [0, pi) of the homogeneous form with coefficients k
    (k_j of c^(d-j) s^j): roots in tan when the s^d coefficient is the larger,
    else in cot, in the descending order of the roots (the order of the
    project's solvers, which picks the transitional lines by it)."""
    k = [float(x) for x in k]
    scale = max(abs(x) for x in k)
    if not scale > 0 or not math.isfinite(scale):
        return []

    def real_roots(coefficients):
        real = [x.real for x in polynomial_roots(coefficients) if abs(x.imag) <= 1e-9 * (1 + abs(x))]
        return sorted(real, reverse=True)

    k = [x / scale for x in k]
    if abs(k[-1]) >= abs(k[0]):
        angles = [math.atan2(x, 1.0) % PI for x in real_roots(k[::-1])]
        if k[-1] == 0.0:
            angles.append(PI / 2)
    else:
        angles = [math.atan2(1.0, x) % PI for x in real_roots(k)]
    return [a if a < PI else a - PI for a in angles]


def trig_scale(values):
    """|f0| + |f1| + |f2| of f(phi) = f0 + f1 cos 2phi + f2 sin 2phi from its
    values at phi = 0, pi/2, pi/4."""
    f0 = 0.5 * (values[0] + values[1])
    return abs(f0) + abs(values[0] - f0) + abs(values[2] - f0)


SCALE_ANGLES = np.array([0.0, PI / 2, PI / 4])


def sorted_angles(angles):
    """Bracketed by 0 and pi, sorted, an angle kept only when it is not near
    the last one kept (the project's thinning rule)."""
    a = sorted([0.0] + [x for x in angles if not math.isnan(x)] + [PI])
    kept = [a[0]]
    for x in a[1:]:
        if not abs(x - kept[-1]) < NEAR_ANGLE:
            kept.append(x)
    return kept


# ---------------------------------------------------------------- the law

class Law:
    """The flux's Jacobian DF = J0 + u Ju + v Jv, the viscosity and their
    forms along r (a few coefficients each: plain arithmetic)."""

    def __init__(self, flux, viscosity):
        a1, b1, c1, d1, e1, a2, b2, c2, d2, e2 = (float(x) for x in flux)
        self.p = np.array(flux, dtype=float)
        J0, Ju, Jv = ((d1, e1), (d2, e2)), ((a1, b1), (a2, b2)), ((b1, c1), (b2, c2))
        self.J0, self.Ju, self.Jv = np.array(J0), np.array(Ju), np.array(Jv)
        (b00, b01), (b10, b11) = np.array(viscosity, dtype=float).reshape(2, 2).tolist()
        self.B = np.array([[b00, b01], [b10, b11]])
        det = b00 * b11 - b01 * b10
        self.Binv = np.array([[b11 / det, -b01 / det], [-b10 / det, b00 / det]])
        # D2F(r, r), its two components.
        self.q0 = np.array([a1, 2 * b1, c1])
        self.q1 = np.array([a2, 2 * b2, c2])
        # r x D2F(r, r) (twice the Hugoniot denominator).
        self.sec_bif = np.array([a2, 2 * b2 - a1, c2 - 2 * b1, -c1])
        # r . D2F(r, r) (the Hugoniot speed's curvature term).
        self.curvature = np.array([a1, 2 * b1 + a2, c1 + 2 * b2, c2])
        # The envelope's forms, r_perp . J r (line) and r_perp . J r_perp - r . J r
        # (turn) of J0, Ju, Jv, and the speeds r . J r along r.
        lines = [[m10, m11 - m00, -m01] for (m00, m01), (m10, m11) in (J0, Ju, Jv)]
        turns = [[m11 - m00, -2 * (m01 + m10), m00 - m11] for (m00, m01), (m10, m11) in (J0, Ju, Jv)]
        self.envelope_forms = np.array(lines + turns)
        self.speed_forms = np.array([[m00, m01 + m10, m11] for (m00, m01), (m10, m11) in (J0, Ju, Jv)])
        self.det_form = np.array([x - y for x, y in zip(product(lines[1], turns[2]), product(lines[2], turns[1]))])

    def flux(self, u, v):
        a1, b1, c1, d1, e1, a2, b2, c2, d2, e2 = self.p
        f1 = a1 * u * u / 2 + b1 * u * v + c1 * v * v / 2 + d1 * u + e1 * v
        f2 = a2 * u * u / 2 + b2 * u * v + c2 * v * v / 2 + d2 * u + e2 * v
        return f1, f2

    def jacobian_entries(self, u, v):
        """The four entries of DF at the states."""
        J0, Ju, Jv = self.J0, self.Ju, self.Jv
        return (J0[0, 0] + u * Ju[0, 0] + v * Jv[0, 0], J0[0, 1] + u * Ju[0, 1] + v * Jv[0, 1],
                J0[1, 0] + u * Ju[1, 0] + v * Jv[1, 0], J0[1, 1] + u * Ju[1, 1] + v * Jv[1, 1])

    def speed_along(self, phi, u, v):
        """r . DF(U) r."""
        b = quadratic_basis(np.cos(phi), np.sin(phi))
        s0, su, sv = forms_at(self.speed_forms, b)
        return s0 + u * su + v * sv


def discriminant(j00, j01, j10, j11):
    """Of the characteristic speeds, and the squared sum of the entries."""
    return ((j00 - j11) ** 2 + 4 * j01 * j10,
            (np.abs(j00) + np.abs(j01) + np.abs(j10) + np.abs(j11)) ** 2)


# ------------------------------------------------------------ bisection trees

class Trees:
    """The index pattern of K levels of bisection of one interval, on the
    grid of its 2^K + 1 points.  Columns 0 .. 2^(K+1) - 3 are the intervals
    of levels 1..K, level by level (`left` and `right` their grid indices,
    `level` their level); column 2^(K+1) - 2 stands for the interval itself.
    `ancestors` lists each column's ancestors (padded with the interval's
    own column), `halves` the column each inner grid point halves."""

    cache = {}

    @classmethod
    def of(cls, K):
        if K not in cls.cache:
            W = 1 << K
            root = 2 * W - 2
            left, right, level, ancestors = [], [], [], []
            halves = np.full(W - 1, root)
            for depth in range(1, K + 1):
                step = W >> depth
                index = np.arange(1 << depth)
                left.append(index * step)
                right.append(index * step + step)
                level.append(np.full(len(index), depth))
                lineage = np.full((len(index), K), root)
                for up in range(1, depth):
                    lineage[:, up - 1] = (1 << (depth - up)) - 2 + (index >> up)
                ancestors.append(lineage)
                if depth < K:
                    halves[index * step + step // 2 - 1] = (1 << depth) - 2 + index
            cls.cache[K] = (np.concatenate(left), np.concatenate(right), np.concatenate(level),
                            np.concatenate(ancestors), halves)
        return cls.cache[K]


FRACTIONS = {K: np.arange((1 << K) + 1) / (1 << K) for K in range(1, 17)}
HALVES = 0.5 ** np.arange(1, REFINE_DEPTH + 1)


def midpoint_grid(left, right, K):
    """The parameters of K levels of bisection between left and right
    (arrays of N), (N, 2^K + 1): the dyadic fractions of each interval (the
    bisection's midpoints, to a rounding), its ends exactly."""
    grid = left[:, None] + (right - left)[:, None] * FRACTIONS[K]
    grid[:, -1] = right
    return grid


def levels_for(count, generation):
    """The levels a pass of `count` intervals grows: about REFINE_BATCH samples,
    never past the bisection depth."""
    return max(1, min(REFINE_DEPTH - int(generation.min()), int(math.log2(max(REFINE_BATCH / count, 2.0))), 16))


class Refiner:
    """Bisection of sample intervals by a sampler: sampler.sample(parameters)
    gives a table of sampler.rows rows (PHI the parameter, FINITE whether
    the sample is finite, INSIDE whether it is in the box); sampler.needs(a,
    b) whether the intervals between the samples a and b are halved.  Where
    the sampler has a chain rule (sampler.chain_needs(width, inside) for an
    interval with exactly one finite end, `inside` that end's flag), such
    intervals are a bisection for the end of the finite samples, grown along
    their path alone (Chain); the others grow as trees (TreeStep).  Each
    round of the refinement samples once and applies the sampler's rule
    once, for the work of both."""

    def __init__(self, sampler):
        self.sampler = sampler
        self.rows = sampler.rows
        self.chain_needs = getattr(sampler, "chain_needs", None)
        self.parts, self.groups = [], []

    def keep(self, samples, group):
        self.parts.append(samples)
        self.groups.append(group)

    def refine(self, left, right, group, marched=None):
        """The samples that bisection adds between the samples left and right
        (tables), each pair of which needs refinement, with the group of the
        pair each came from.  `marched` (a boolean per pair and the tables
        (rows, pairs, L) of their marches) gives chains whose first stage was
        sampled already."""
        generation = np.zeros(left.shape[1], dtype=int)
        chains, pairs = [], []
        if self.chain_needs:
            one = (left[FINITE] > 0) != (right[FINITE] > 0)
            ready = one & marched[0] if marched else np.zeros_like(one)
            for which, march in ((ready, marched[1][:, ready] if marched else None), (one & ~ready, None)):
                if which.any():
                    i = np.nonzero(which)[0]
                    chains.append(Chain(self, left[:, i], right[:, i], group[i], generation[i], march))
            t = np.nonzero(~one)[0]
            left, right, group, generation = left[:, t], right[:, t], group[t], generation[t]
            pairs = [c.beside for c in chains if c.beside]
        tree = (left, right, group, generation)
        while tree[0].shape[1] or any(c.active() for c in chains) or pairs:
            tree = self.round(tree, chains, pairs)
            pairs = []
        return self.parts, self.groups

    def round(self, tree, chains, pairs):
        """The next levels of the trees and the chains: their samples in one
        array, then the rule for the trees' intervals and the halves beside
        the chains' paths (and `pairs`) in one array.  Returns the intervals
        left to halve (tables left, right, groups, generations)."""
        step = TreeStep(self, *tree) if tree[0].shape[1] else None
        working = [c for c in chains if c.active()]
        requests = ([step.parameters] if step else []) + [c.parameters() for c in working]
        samples = self.sampler.sample(np.concatenate(requests)) if requests else None
        waiting, offset, tree_pairs = [], 0, []
        if step:
            offset = len(step.parameters)
            tree_pairs = [step.digest(samples[:, :offset])]
        for c in working:
            beside, irregular = c.digest(samples[:, offset:offset + c.request_size])
            offset += c.request_size
            pairs = pairs + ([beside] if beside else [])
            waiting += [irregular] if irregular else []
        if tree_pairs or pairs:
            a = np.concatenate([x[0] for x in tree_pairs + pairs], axis=1)
            b = np.concatenate([x[1] for x in tree_pairs + pairs], axis=1)
            need = self.sampler.needs(a, b)
            count = tree_pairs[0][0].shape[1] if step else 0
            if step:
                waiting.append(step.conclude(need[:count]))
            if pairs:
                group = np.concatenate([x[2] for x in pairs])
                generation = np.concatenate([x[3] for x in pairs])
                halve = need[count:] & (generation < REFINE_DEPTH)
                waiting.append((a[:, count:][:, halve], b[:, count:][:, halve], group[halve], generation[halve]))
        if not waiting:
            return (np.zeros((self.rows, 0)), None, None, None)
        return tuple(np.concatenate([w[m] for w in waiting], axis=-1) for m in range(4))


class TreeStep:
    """K levels of the bisection trees of intervals (all needing halving) at
    once: the midpoints of the grid of 2^K + 1 points of each interval are
    sampled together, the rule is applied to every interval of the K levels,
    and an interval is halved where it and all its ancestors need it."""

    def __init__(self, refiner, left, right, group, generation):
        self.refiner = refiner
        self.left, self.right, self.group, self.generation = left, right, group, generation
        self.N = left.shape[1]
        self.K = levels_for(self.N, generation)
        self.grid = midpoint_grid(left[PHI], right[PHI], self.K)
        self.parameters = self.grid[:, 1:-1].ravel()

    def digest(self, samples):
        r, N, W = self.refiner, self.N, 1 << self.K
        self.inner = samples.reshape(r.rows, N, W - 1)
        full = self.full = np.empty((r.rows, N, W + 1))
        full[:, :, 0] = self.left
        full[:, :, W] = self.right
        full[:, :, 1:W] = self.inner
        lefts, rights = Trees.of(self.K)[:2]
        return full[:, :, lefts].reshape(r.rows, -1), full[:, :, rights].reshape(r.rows, -1)

    def conclude(self, need_flat):
        N, K, W = self.N, self.K, 1 << self.K
        _, _, level, ancestors, halves = Trees.of(K)
        need = np.empty((N, 2 * W - 1), dtype=bool)
        need[:, -1] = True
        need[:, :-1] = need_flat.reshape(N, -1)
        halved = np.empty_like(need)
        halved[:, -1] = True
        halved[:, :-1] = (need[:, ancestors].all(axis=2) & need[:, :-1] &
                          ((self.generation[:, None] + level) < REFINE_DEPTH))
        made = halved[:, halves]
        self.refiner.keep(self.inner[:, made], self.group[np.nonzero(made)[0]])
        # The intervals of level K still to halve.
        last = halved[:, W - 2:-1]
        rows = np.nonzero(last)[0]
        return (self.full[:, :, 0:W][:, last], self.full[:, :, 1:W + 1][:, last], self.group[rows],
                self.generation[rows] + K)


class Chain:
    """The bisections of intervals with exactly one finite end, each to its
    end.  Such a bisection halves toward the other end while its midpoints
    are finite: the first stage (a march) takes all those midpoints at once
    and follows them to the first that is not finite.  Then stages of k
    levels: where the finite samples of a stage's grid of 2^k + 1 points are
    those up to an index (seen from the finite end), the bisection's path
    through the stage is that index's binary digits: level j brackets [lo_j,
    lo_j + 2^(k-j)], lo_j the index with its last k - j digits cleared, and
    its midpoint is a sample.  In both, the half beside the path is finite
    at both ends (an interval for the sampler's rule) or at neither (never
    halved), and a path ends where the chain rule says so.  A stage whose
    grid is not of that form hands its bracket to the trees.

    `lo` the finite ends, `hi` the others (tables), `level` their
    generation, `index` their place among the chains begun with."""

    def __init__(self, refiner, left, right, group, level, marched=None):
        self.refiner = refiner
        self.flip = left[FINITE] == 0  # the finite end on the right
        self.lo = np.where(self.flip, right, left)
        self.hi = np.where(self.flip, left, right)
        self.level = level.copy()
        self.group = group
        self.index = np.arange(len(level))
        self.known = True  # the first bracket is known to need halving
        self.phase = "march"
        self.beside = None
        if marched is not None:
            # The march sampled already: followed now.
            self.L = marched.shape[2]
            self.beside, _ = self.digest(marched)

    def active(self):
        return len(self.index) > 0

    def levels_left(self):
        """Levels until the narrowest chain rule stops the widest bracket."""
        width = np.max(np.abs(self.hi[PHI] - self.lo[PHI]))
        wanted = int(math.ceil(math.log2(max(width / MIN_POLE_WIDTH, 1.0)))) + 1
        return max(1, min(wanted, REFINE_DEPTH - int(self.level.min())))

    @staticmethod
    def march_parameters(lo, hi, L):
        """The midpoints of L halvings of [lo, hi] toward hi, (L, n)."""
        return hi + (lo - hi) * HALVES[:L, None]

    def parameters(self):
        if self.phase == "march":
            self.L = self.levels_left()
            phi = self.march_parameters(self.lo[PHI], self.hi[PHI], self.L).T.ravel()
        else:
            self.k = min(levels_for(len(self.index), self.level), self.levels_left())
            self.grid = midpoint_grid(self.lo[PHI], self.hi[PHI], self.k)
            phi = self.grid[:, 1:-1].ravel()
        self.request_size = len(phi)
        return phi

    def digest(self, samples):
        """The halves beside the path and the brackets for the trees."""
        self.beside, self.irregular = [], None
        if self.phase == "march":
            self.march(samples)
            self.phase = "stage"
        else:
            self.stage(samples)
        if not self.beside:
            return None, self.irregular
        return tuple(np.concatenate([x[m] for x in self.beside], axis=-1) for m in range(4)), self.irregular

    def follow(self, los, mids, width, finite_mid, k):
        """The path through k levels: los and mids the tables (rows, n, k) of
        each level's finite end and midpoint, width its bracket's (0 off the
        path); keeps the midpoints on the path and the halves beside it.
        Returns where the path is, (n, k)."""
        r = self.refiner
        need = r.chain_needs(width, los[INSIDE] > 0)
        if self.known:
            need[:, 0] = True
            self.known = False
        need &= (self.level[:, None] + np.arange(k)) < REFINE_DEPTH
        on_path = np.logical_and.accumulate(need, axis=1)
        group = self.group[self.index]
        r.keep(mids[:, on_path], group[np.nonzero(on_path)[0]])
        side = on_path & finite_mid
        if side.any():
            a, b = los[:, side], mids[:, side]
            rows, cols = np.nonzero(side)
            swap = self.flip[self.index[rows]]
            self.beside.append((np.where(swap, b, a), np.where(swap, a, b), group[rows],
                                self.level[rows] + cols + 1))
        return on_path

    def advance(self, go, lo, hi, levels):
        i = np.nonzero(go)[0]
        self.lo, self.hi = lo[:, i], hi[:, i]
        self.level = self.level[i] + levels[i]
        self.index = self.index[i]

    def march(self, samples):
        """Halving toward the non-finite end, every midpoint at once."""
        r, L, n = self.refiner, self.L, len(self.index)
        mids = samples.reshape(r.rows, n, L)
        finite = mids[FINITE] > 0
        # The path turns at the first midpoint that is not finite; past it
        # the march is off the path (width 0).
        turn = np.where(finite.all(axis=1), L, np.argmin(finite, axis=1))
        los = np.concatenate([self.lo[:, :, None], mids[:, :, :-1]], axis=2)
        width = np.where(np.arange(L) <= turn[:, None], np.abs(self.hi[PHI][:, None] - los[PHI]), 0.0)
        on_path = self.follow(los, mids, width, finite, L)
        rows = np.arange(n)
        turned = turn < L
        at = np.minimum(turn, L - 1)
        # Then the bracket from the last finite midpoint to the first that is
        # not, or to the end when all were finite.
        lo = np.where(turned, los[:, rows, at], mids[:, rows, L - 1])
        hi = np.where(turned, mids[:, rows, at], self.hi)
        self.advance(on_path[rows, at], lo, hi, np.where(turned, turn + 1, L))

    def stage(self, samples):
        r, k, n = self.refiner, self.k, len(self.index)
        W = 1 << k
        inner = samples.reshape(r.rows, n, W - 1)
        ext = np.concatenate([self.lo[:, :, None], inner, self.hi[:, :, None]], axis=2)
        finite = ext[FINITE] > 0
        regular = np.all(finite[:, :-1] >= finite[:, 1:], axis=1)
        last = finite.sum(axis=1) - 1
        shifts = k - np.arange(k)
        at = (last[:, None] >> shifts) << shifts  # lo_j, (n, k)
        mid = at + (1 << (shifts - 1))
        rows = np.arange(n)[:, None]
        los = ext[:, rows, at]
        width = np.abs(self.grid[rows, at + (1 << shifts)] - los[PHI])
        if not regular.all():
            # Those to the trees, where their bracket needs halving.
            q = np.nonzero(~regular)[0]
            q = q[r.chain_needs(width[q, 0], los[INSIDE][q, 0] > 0) & (self.level[q] < REFINE_DEPTH)]
            c = self.index[q]
            self.irregular = (np.where(self.flip[c], self.hi[:, q], self.lo[:, q]),
                              np.where(self.flip[c], self.lo[:, q], self.hi[:, q]), self.group[c], self.level[q])
            width = np.where(regular[:, None], width, 0.0)
        on_path = self.follow(los, ext[:, rows, mid], width, mid <= last[:, None], k)
        n_ = np.arange(n)
        self.advance(on_path[:, -1], ext[:, n_, last], ext[:, n_, last + 1], np.full(n, k))


CHORD_FRACTIONS = (np.arange(17) / 16.0)[:, None]


# The rows of a sample, of the angle sampler and the Hugoniot sampler: the
# parameter (an angle), the point, whether it is finite, whether it is in the
# box, and (angle sampler) the signs of the two denominators (bit 0, bit 1).
PHI, U, V, FINITE, INSIDE, SIGNS = range(6)


class Box:
    def __init__(self, box):
        self.box = box
        self.low = np.array([[box[0]], [box[1]]])
        self.high = np.array([[box[2]], [box[3]]])
        self.diag = math.hypot(box[2] - box[0], box[3] - box[1])

    def fill(self, T, u, v, finite):
        """The point rows of the samples T."""
        T[U] = u
        T[V] = v
        T[FINITE] = finite
        lo_u, lo_v, hi_u, hi_v = self.box
        T[INSIDE] = finite & (u >= lo_u) & (u <= hi_u) & (v >= lo_v) & (v <= hi_v)

    def away(self, points):
        """The distances to the box of the points (2, ...)."""
        low, high = self.low[..., None], self.high[..., None]
        gap = np.maximum(np.maximum(low - points, points - high), 0.0)
        return np.hypot(gap[0], gap[1])

    def chord_near(self, a, b, d):
        """Whether one of 17 evenly spaced points of the chord from a to b (of
        length d) is nearer the box than d / 2: none is where the rectangle
        the chord spans is d / 2 away; the others are sampled."""
        pa, pb = a[U:V + 1], b[U:V + 1]
        gap = np.maximum(np.maximum(self.low - np.maximum(pa, pb), np.minimum(pa, pb) - self.high), 0.0)
        near = np.hypot(gap[0], gap[1]) < 0.5 * d * (1 + 1e-12)
        i = np.nonzero(near)[0]
        if len(i):
            pa, pb = pa[:, i], pb[:, i]
            chord = pa[:, None, :] + CHORD_FRACTIONS[None, :, :] * (pb - pa)[:, None, :]
            near[i] = np.min(self.away(chord), axis=0) < 0.5 * d[i]
        return near


class AngleSampler:
    rows = SIGNS + 1

    def __init__(self, evaluate, den_scale, box, n):
        self.evaluate = evaluate
        self.tiny0 = SINGULAR_RATIO * den_scale[0]
        self.tiny1 = SINGULAR_RATIO * den_scale[1]
        self.box = Box(box)
        self.hmax = self.box.diag / max(n, 1)

    def sample(self, phi):
        u, v, den0, den1 = self.evaluate(phi)
        T = np.empty((self.rows, len(phi)))
        T[PHI] = phi
        # u - v is finite where both are.
        self.box.fill(T, u, v, np.isfinite(u - v) & (np.abs(den0) > self.tiny0) & (np.abs(den1) > self.tiny1))
        T[SIGNS] = np.signbit(den0) + 2.0 * np.signbit(den1)
        return T

    @staticmethod
    def chain_needs(width, inside):
        return width > np.where(inside, MIN_BOX_POLE_WIDTH, MIN_POLE_WIDTH)

    def removable(self, a, b):
        """Neighbours in the box within a step whose denominator changes sign
        stay near both ends on both sides of the change: all such pairs
        bisected together."""
        lo_phi, lo_signs, hi_phi = a[PHI].copy(), a[SIGNS].copy(), b[PHI].copy()
        ok = np.ones(a.shape[1], dtype=bool)
        active = np.abs(hi_phi - lo_phi) > MIN_BOX_POLE_WIDTH
        while active.any():
            i = np.nonzero(active)[0]
            m = self.sample(0.5 * (lo_phi[i] + hi_phi[i]))
            fail = ((m[INSIDE] == 0) | (np.hypot(m[U] - a[U, i], m[V] - a[V, i]) > self.hmax) |
                    (np.hypot(m[U] - b[U, i], m[V] - b[V, i]) > self.hmax))
            ok[i[fail]] = False
            with_lo = m[SIGNS] == lo_signs[i]
            lo_phi[i] = np.where(with_lo, m[PHI], lo_phi[i])
            lo_signs[i] = np.where(with_lo, m[SIGNS], lo_signs[i])
            hi_phi[i] = np.where(with_lo, hi_phi[i], m[PHI])
            active[i] = ~fail & (np.abs(hi_phi[i] - lo_phi[i]) > MIN_BOX_POLE_WIDTH)
        return ok

    def poles(self, a, b, both, d, inside_both=None):
        """A denominator changes sign between the finite ends a and b, and the
        point does not stay near them across the change."""
        change = both & (a[SIGNS] != b[SIGNS])
        if inside_both is None:
            inside_both = (a[INSIDE] > 0) & (b[INSIDE] > 0)
        suspect = change & inside_both & (d <= self.hmax)
        if suspect.any():
            i = np.nonzero(suspect)[0]
            change[i] = ~self.removable(a[:, i], b[:, i])
        return change

    def needs(self, a, b):
        fa, fb = a[FINITE] > 0, b[FINITE] > 0
        ia, ib = a[INSIDE] > 0, b[INSIDE] > 0
        either = ia | ib
        both = fa & fb
        d = np.hypot(b[U] - a[U], b[V] - a[V])
        pole = ~both | self.poles(a, b, both, d, ia & ib)
        pole_rule = np.abs(b[PHI] - a[PHI]) > np.where(either, MIN_BOX_POLE_WIDTH, MIN_POLE_WIDTH)
        smooth = d > self.hmax
        outside = smooth & ~either
        if outside.any():
            i = np.nonzero(outside)[0]
            smooth[i] = self.box.chord_near(a[:, i], b[:, i], d[i])
        return (fa | fb) & np.where(pole, pole_rule, smooth)

    def gaps(self, cuts, h):
        """The curves of the gaps between consecutive cuts, all refined at
        once (each gap's ends kept where finite): the kept samples in order
        and the length of each curve."""
        a, b = np.array(cuts[:-1]), np.array(cuts[1:])
        sizes = np.maximum(np.floor((b - a) / h).astype(int), 1) + 1
        gap = np.repeat(np.arange(len(a)), sizes)
        k = np.arange(len(gap)) - np.repeat(np.cumsum(sizes) - sizes, sizes)
        phi = np.repeat(a, sizes) + k.astype(float) * h
        first, last = k == 0, k == np.repeat(sizes - 1, sizes)
        phi[first] = a
        phi[last] = b
        # A cut between two gaps may be a pole, where its sample is not
        # finite: the bisection from its neighbour marches toward it.  Those
        # marches are sampled with the coarse samples: for the first pair of
        # each gap but the first and the last pair of each gap but the last.
        start = np.cumsum(sizes) - sizes
        wide = sizes >= 3
        march_pairs = np.concatenate([start[1:][wide[1:]], (start + sizes - 2)[:-1][wide[:-1]]])
        count = np.count_nonzero(wide[1:])
        cut = np.concatenate([march_pairs[:count], march_pairs[count:] + 1])
        inner = np.concatenate([march_pairs[:count] + 1, march_pairs[count:]])
        ready = None
        if len(cut):
            L = max(1, min(REFINE_DEPTH, int(math.ceil(math.log2(max(h / MIN_POLE_WIDTH, 1.0)))) + 1))
            marches = Chain.march_parameters(phi[inner], phi[cut], L).T  # (marches, L)
            samples = self.sample(np.concatenate([phi, marches.ravel()]))
            coarse = samples[:, :len(phi)]
        else:
            coarse = self.sample(phi)
        pair = np.nonzero(self.needs(coarse[:, :-1], coarse[:, 1:]) & (gap[:-1] == gap[1:]))[0]
        if len(cut):
            march_of = np.full(len(phi), -1)
            march_of[march_pairs] = np.arange(len(cut))
            which = march_of[pair]
            finite = coarse[FINITE] > 0
            ready = ((which >= 0) & ~finite[cut[which]] & finite[inner[which]],
                     samples[:, len(phi):].reshape(self.rows, len(cut), L)[:, which])
        base = ~(first | last)
        fine, fine_gap = coarse, gap
        if len(pair):
            parts, groups = Refiner(self).refine(coarse[:, pair], coarse[:, pair + 1], gap[pair], ready)
            fine = np.concatenate([coarse] + parts, axis=1)
            fine_gap = np.concatenate([gap] + groups)
            base = np.concatenate([base, np.zeros(fine.shape[1] - len(phi), dtype=bool)])
            order = np.lexsort((fine[PHI], fine_gap))
            fine, fine_gap, base = fine[:, order], fine_gap[order], base[order]
        finite, inside = fine[FINITE] > 0, fine[INSIDE] > 0
        same = fine_gap[:-1] == fine_gap[1:]
        # Kept: the base samples, each gap's ends, and the refined samples in
        # the box or next to one that is.
        keep = base | inside
        keep[1:] |= inside[:-1] & same
        keep[:-1] |= inside[1:] & same
        keep[0] = keep[-1] = True
        keep[1:-1] |= ~(same[:-1] & same[1:])
        # A curve ends at a non-finite sample and where a pole lies between two
        # finite neighbours.
        both = finite[:-1] & finite[1:] & same
        d = np.hypot(fine[U, 1:] - fine[U, :-1], fine[V, 1:] - fine[V, :-1])
        breaks = np.empty(fine.shape[1], dtype=bool)
        breaks[0] = True
        breaks[1:] = ~same | self.poles(fine[:, :-1], fine[:, 1:], both, d) | ~finite[:-1]
        breaks |= ~finite
        piece = np.cumsum(breaks)
        taken = np.nonzero(keep & finite)[0]
        kept = fine[:, taken]
        # Curves are numbered by gap and, within a gap, by piece.
        pieces = piece[taken]
        starts = np.concatenate(([0], np.nonzero(pieces[1:] != pieces[:-1])[0] + 1)) if len(taken) else taken
        curve_gap = fine_gap[taken][starts]
        lengths = np.diff(np.concatenate((starts, [len(taken)])))
        present = np.zeros(len(a), dtype=bool)
        present[curve_gap] = True
        missing = np.nonzero(~present)[0]
        if len(missing):
            lengths = np.insert(lengths, np.searchsorted(curve_gap, missing), 0)
        return kept, lengths


# -------------------------------------------------- envelope of eigen-lines

def envelope_values(law, c, s):
    """The envelope point P(phi) of the eigen-lines, its determinant, and the
    line forms l_u, l_v (the eigen-line direction is w = (-l_v, l_u))."""
    b2 = quadratic_basis(c, s)
    l0, lu, lv, m0, mu, mv = forms_at(law.envelope_forms, b2)
    det = lu * mv - lv * mu
    u = (lv * m0 - l0 * mv) / det
    v = (l0 * mu - lu * m0) / det
    return u, v, det, lu, lv, b2


SCALE_QUARTICS = powers(np.cos(SCALE_ANGLES), np.sin(SCALE_ANGLES), 4)


def envelope_scale(law):
    return trig_scale((law.det_form @ SCALE_QUARTICS).tolist())


def envelope_sampler(evaluate, den_scale, request):
    return AngleSampler(evaluate, den_scale, request["box"], request["n"])


def with_speed(law, kept, extra_phi=False):
    """The rows u, v (phi / pi), speed r . DF(U) r of the kept samples."""
    speed = law.speed_along(kept[PHI], kept[U], kept[V])
    columns = [kept[U], kept[V]] + ([kept[PHI] / PI] if extra_phi else []) + [speed]
    return np.stack(columns).T


def coincidence(law, request):
    def evaluate(phi):
        u, v, det, _, _, _ = envelope_values(law, np.cos(phi), np.sin(phi))
        return u, v, det, 1.0

    cuts = sorted_angles(form_angles(law.det_form))
    sampler = envelope_sampler(evaluate, (envelope_scale(law), 1.0), request)
    kept, lengths = sampler.gaps(cuts, 0.1 * PI / request["n"])
    return {"points": with_speed(law, kept), "lengths": lengths}


def viscosity_is_scalar(law):
    B = law.B
    return B[0, 1] == 0.0 and B[1, 0] == 0.0 and B[0, 0] == B[1, 1]


def bt_evaluator(law):
    """P moved along the eigen-line to tr(B^-1 (DF - sigma I)) = 0; the
    denominators are the envelope's determinant and the slope of that
    condition along the line (times the determinant)."""
    if viscosity_is_scalar(law):
        # tr(B^-1 (DF - sigma I)) = (tr DF - 2 sigma) / b vanishes at the
        # double eigenvalue: the envelope point itself.
        def evaluate(phi):
            u, v, det, _, _, _ = envelope_values(law, np.cos(phi), np.sin(phi))
            return u, v, det, det * law.B[0, 0]

        return evaluate
    # tr(B^-1 (J - (r . J r) I)) for J0, Ju, Jv: quadratic forms.
    trace = np.trace(law.Binv)
    forms = np.stack([np.trace(law.Binv @ J) * UNIT - trace * along(J) for J in (law.J0, law.Ju, law.Jv)])

    def evaluate(phi):
        u, v, det, lu, lv, b2 = envelope_values(law, np.cos(phi), np.sin(phi))
        t0, tu, tv = forms_at(forms, b2)
        at = t0 + u * tu + v * tv
        slope = lu * tv - lv * tu
        kappa = -at / slope
        return u - kappa * lv, v + kappa * lu, det, slope * det

    return evaluate


def bogdanov_takens(law, request):
    n = request["n"]
    scale = envelope_scale(law)
    evaluate = bt_evaluator(law)
    if viscosity_is_scalar(law):
        slope_scale = scale * abs(law.B[0, 0])
    else:
        slope_scale = trig_scale(evaluate(SCALE_ANGLES)[3])
    sampler = envelope_sampler(evaluate, (scale, slope_scale), request)
    kept, lengths = sampler.gaps([-PI / 2, PI / 2], PI / (2.0 * n))
    return {"points": with_speed(law, kept), "lengths": lengths}


def inflection_forms(law):
    """g_X = l(J_X) . D2F(r, r) for X = 0, u, v, l(M) = perp(x), x = (M -
    (r . M r) I) r_perp (the left null vector), with x homogenised to a
    cubic: x0 = (M01 c - M00 s)(c^2 + s^2) + (r . M r) s, x1 = (M11 c - M10 s)
    (c^2 + s^2) - (r . M r) c; and the slope of l(U) . D2F(r, r) along the
    eigen-line, -l_v g_u + l_u g_v, a form of degree 7 that is (c^2 + s^2)^2
    times a cubic.  (A few coefficients: plain arithmetic.)"""
    q0, q1 = law.q0.tolist(), law.q1.tolist()
    G = []
    for M in (law.J0, law.Ju, law.Jv):
        (m00, m01), (m10, m11) = M.tolist()
        x0 = [m01, 0.0, 2 * m01 + m10, m11 - m00]
        x1 = [m11 - m00, -(m01 + 2 * m10), 0.0, -m10]
        G.append([p - q for p, q in zip(product(x0, q1), product(x1, q0))])
    lu, lv = law.envelope_forms[1].tolist(), law.envelope_forms[2].tolist()
    slope7 = [p - q for p, q in zip(product(lu, G[2]), product(lv, G[1]))]
    # slope7 = (1, 0, 2, 0, 1) * slope3: the quotient from the first four coefficients.
    a0, a1 = slope7[0], slope7[1]
    return np.array(G), np.array([a0, a1, slope7[2] - 2 * a0, slope7[3] - 2 * a1])


def inflection_evaluator(law, G):
    def evaluate(phi):
        c, s = np.cos(phi), np.sin(phi)
        u, v, det, lu, lv, b2 = envelope_values(law, c, s)
        g0, gu, gv = forms_at(G, quintic_basis(c, s, b2))
        at = g0 + u * gu + v * gv
        slope = lu * gv - lv * gu
        kappa = -at / slope
        return u - kappa * lv, v + kappa * lu, det, slope

    return evaluate


def inflection_samples(law, request):
    G, slope3 = inflection_forms(law)
    cuts = sorted_angles(form_angles(slope3) + form_angles(law.sec_bif))
    den_scale = (envelope_scale(law), np.sum(np.abs(slope3)))
    sampler = envelope_sampler(inflection_evaluator(law, G), den_scale, request)
    return sampler.gaps(cuts, 0.1 * PI / request["n"])


def unclassified_inflection(law, request):
    kept, lengths = inflection_samples(law, request)
    return {"points": with_speed(law, kept, extra_phi=True), "lengths": lengths}


# ------------------------------------------------------------ classification

def eigen_pairs(a00, a01, a10, a11, B=None):
    """Roots mu of det(A - mu B) = 0 (B = I when None), ascending real parts;
    the imaginary part of the first."""
    if B is None:
        a = 1.0
        tr = a00 + a11
    else:
        a = B[0, 0] * B[1, 1] - B[0, 1] * B[1, 0]
        tr = a00 * B[1, 1] + a11 * B[0, 0] - a01 * B[1, 0] - a10 * B[0, 1]
    det = a00 * a11 - a01 * a10
    disc = tr * tr - 4 * a * det
    real = disc >= 0
    root = np.sqrt(np.abs(disc))
    lo = np.where(real, (tr - root) / (2 * a), tr / (2 * a))
    hi = np.where(real, (tr + root) / (2 * a), tr / (2 * a))
    im = np.where(real, 0.0, root / (2 * abs(a)))
    return lo, hi, im


# A signs text is made of the characters + - 0 ? (a number's sign, "?" for
# NaN) and "." (the second of a complex pair); SIGN_TEXTS[code] is the text of
# four characters of codes c0 c1 c2 c3, code = ((c0 5 + c1) 5 + c2) 5 + c3,
# and SIGN_TEXTS[625] the empty text.
SIGN_CHARS = "+-0?."
SIGN_TEXTS = np.array([a + b + c + d for a in SIGN_CHARS for b in SIGN_CHARS for c in SIGN_CHARS
                       for d in SIGN_CHARS] + [""])
NO_SIGNS = 625
COMPLEX_CODE = 4


def sign_code(x):
    return (x < 0) + 2 * (x == 0) + 3 * np.isnan(x)


def viscous_sign_codes(law, J, sigma, sonic=False):
    """The two-character code (first * 5 + second) of the signs of the viscous
    eigenvalues at a state of Jacobian entries J for sigma: the roots mu of
    det(DF - sigma I - mu B) = 0, where that state is sonic (or `sonic`) the
    zero one and tr(B^-1 (DF - sigma I))."""
    j00, j01, j10, j11 = J
    a00, a11 = j00 - sigma, j11 - sigma
    B = law.B
    c = a00 * B[1, 1] + a11 * B[0, 0]
    if B[1, 0] != 0.0 or B[0, 1] != 0.0:
        c = c - j01 * B[1, 0] - j10 * B[0, 1]
    other = c / (B[0, 0] * B[1, 1] - B[0, 1] * B[1, 0])
    negative = other < 0
    if sonic:
        return 5 * np.where(negative, 1, 2) + np.where(negative, 2, sign_code(other))
    det = a00 * a11 - j01 * j10
    terms = (np.abs(j00) + np.abs(sigma)) * (np.abs(j11) + np.abs(sigma)) + np.abs(j01) * np.abs(j10)
    is_sonic = np.abs(det) <= SONIC_TOLERANCE * terms
    lo, hi, im = eigen_pairs(a00, j01, j10, a11, B)
    first = np.where(is_sonic, np.where(negative, other, 0.0), lo)
    second = np.where(is_sonic, np.where(negative, 0.0, other), hi)
    complex_pair = ~is_sonic & (im != 0)
    return 5 * sign_code(first) + np.where(complex_pair, COMPLEX_CODE, sign_code(second))


def inflection(law, request):
    kept, lengths = inflection_samples(law, request)
    u, v, phi = kept[U], kept[V], kept[PHI]
    sigma = law.speed_along(phi, u, v)  # the eigenvalue of r, exact where the two speeds nearly coincide
    J = law.jacobian_entries(u, v)
    lo, hi, _ = eigen_pairs(*J)
    family = np.where(np.abs(sigma - lo) <= np.abs(sigma - hi), 0, 1)
    code = viscous_sign_codes(law, J, sigma, sonic=True)
    # Where the characteristic speeds are complex the classification has no
    # signs ("????"); where they coincide to rounding either may come out,
    # and the reference gives no signs to compare ("").
    disc, size = discriminant(*J)
    code = np.where(disc < 0, 3 * 5 + 3, code)
    code = np.where(np.abs(disc) <= DOUBLE_SPEED_RATIO * size, NO_SIGNS, code * 25 + code)
    points = np.stack([u, v, phi / PI, sigma]).T
    return {"points": points, "lengths": lengths, "family": family, "signs": SIGN_TEXTS[code]}


# ------------------------------------------------------------------ Hugoniot

class HugoniotSampler:
    """U0 + rho(t) e(t), rho = Q / C: C = (e x D2F(e, e)) / 2, Q = -(e x DF(U0) e)."""

    rows = INSIDE + 1

    def __init__(self, law, request):
        self.box = Box(request["box"])
        self.u0, self.v0 = request["point"]
        self.n = max(request["n"], 1)
        self.hmax = self.box.diag / self.n
        j00, j01, j10, j11 = law.jacobian_entries(self.u0, self.v0)
        self.C = 0.5 * law.sec_bif
        self.Q = -np.array([j10, j11 - j00, -j01])
        self.q = self.Q.tolist()
        self.c = self.C.tolist()

    def rho(self, c, s):
        q0, q1, q2 = self.q
        c0, c1, c2, c3 = self.c
        cs = c * s
        return (q0 * c * c + q1 * cs + q2 * s * s) / (c * (c0 * c * c + c1 * cs) + s * (c2 * cs + c3 * s * s))

    def sample(self, t):
        c, s = np.cos(t), np.sin(t)
        rho = self.rho(c, s)
        u, v = self.u0 + rho * c, self.v0 + rho * s
        H = np.empty((self.rows, len(t)))
        H[PHI] = t
        self.box.fill(H, u, v, np.isfinite(u - v))
        return H

    def needs(self, a, b):
        fa, fb = a[FINITE] > 0, b[FINITE] > 0
        either = (a[INSIDE] > 0) | (b[INSIDE] > 0)
        both = fa & fb
        d = np.hypot(b[U] - a[U], b[V] - a[V])
        far = d > self.hmax
        rule_out = both & far & ~either
        if rule_out.any():
            i = np.nonzero(rule_out)[0]
            rule_out[i] = self.box.chord_near(a[:, i], b[:, i], d[i])
        return np.where(either, ~both | far, rule_out)

    def intervals(self):
        """Between consecutive asymptotes (half a turn when there are none)."""
        q0, q1, q2 = self.q
        q_scale = abs(q0) + abs(q1) + abs(q2)
        alphas = sorted(set(form_angles(self.C)))
        poles = [a for a in alphas
                 if abs(q0 * math.cos(a) ** 2 + q1 * math.cos(a) * math.sin(a) + q2 * math.sin(a) ** 2) >
                 1e-12 * q_scale]
        if not poles:
            a = alphas[0] if alphas else 0.0
            return [(a, a + PI)], False
        return [(p, poles[i + 1] if i + 1 < len(poles) else poles[0] + PI) for i, p in enumerate(poles)], True

    def edge_points(self, a, b):
        """The box edge points between the inside samples a and their outside
        neighbours b: for each of the four edge lines U . n = E the cubic
        form k(t) = (U0 . n - E) C + (e . n) Q (rho C = Q, so k = (U . n - E) C)
        changes sign between a and b where the curve crosses the line; its
        root by Newton's method from the regula falsi point, kept in the
        bracket; the crossing nearest a on the box is the edge point."""
        lo_u, lo_v, hi_u, hi_v = self.box.box
        q0, q1, q2 = self.q
        qc, qs = [q0, q1, q2, 0.0], [0.0, q0, q1, q2]
        rows = []
        for center, bound, q in ((self.u0, lo_u, qc), (self.u0, hi_u, qc), (self.v0, lo_v, qs), (self.v0, hi_v, qs)):
            k = [(center - bound) * c + x for c, x in zip(self.c, q)]
            # d/dt of sum k_j c^(3-j) s^j, of the same degree.
            dk = [k[1], 2 * k[2] - 3 * k[0], 3 * k[3] - 2 * k[1], -k[2]]
            rows.append(k + dk)
        forms = np.array(rows)  # (edge, 8)
        K = forms[:, :4]
        KT, dKT = K.T[:, :, None], forms[:, 4:].T[:, :, None]
        bounds = np.array([[lo_u], [hi_u], [lo_v], [hi_v]])
        n = a.shape[1]
        ta, tb = a[PHI], b[PHI]
        # k at both ends of every bracket, (edge, 2 n).
        ends = np.concatenate([ta, tb])
        k = K @ powers(np.cos(ends), np.sin(ends), 3)
        ka, kb = k[:, :n], k[:, n:]
        crossing = np.signbit(ka) != np.signbit(kb)
        t = ta - ka * (tb - ta) / (kb - ka)
        low, high = np.minimum(ta, tb), np.maximum(ta, tb)
        for _ in range(EDGE_NEWTON_STEPS):
            c, s = np.cos(t), np.sin(t)
            cc, ss = c * c, s * s
            basis = np.stack([cc * c, cc * s, c * ss, ss * s])  # (4, edge, n)
            t = np.clip(t - (basis * KT).sum(axis=0) / (basis * dKT).sum(axis=0), low, high)
        c, s = np.cos(t), np.sin(t)
        rho = self.rho(c, s)
        u, v = self.u0 + rho * c, self.v0 + rho * s
        on_u = (np.arange(4) < 2)[:, None]
        # On an edge line the edge's coordinate is its bound; the other one is
        # the curve's, clipped to the box.
        eu = np.where(on_u, bounds, np.clip(u, lo_u, hi_u))
        ev = np.where(on_u, np.clip(v, lo_v, hi_v), bounds)
        tolerance = 1e-9 * self.box.diag
        on_box = np.where(on_u, (v >= lo_v - tolerance) & (v <= hi_v + tolerance),
                          (u >= lo_u - tolerance) & (u <= hi_u + tolerance))
        best = np.argmin(np.where(crossing & on_box, np.abs(t - ta), np.inf), axis=0)
        rows = np.arange(n)
        return eu[best, rows], ev[best, rows]

    def curves(self):
        """The runs of inside samples, each with its box edge points, the
        points near U0 dropped, runs of fewer than two points dropped."""
        intervals, bounded = self.intervals()
        dtheta = 0.1 * PI / self.n
        a = np.array([x for x, _ in intervals])
        b = np.array([y for _, y in intervals])
        m = np.maximum(8, np.ceil((b - a) / dtheta)).astype(int)
        sizes = m + 1
        interval = np.repeat(np.arange(len(a)), sizes)
        k = np.arange(len(interval)) - np.repeat(np.cumsum(sizes) - sizes, sizes)
        span = np.repeat(b - a, sizes)
        t = np.repeat(a, sizes) + span * k / np.repeat(m, sizes)
        coarse = self.sample(t)
        if bounded:
            ends = (k == 0) | (k == np.repeat(m, sizes))
            coarse[FINITE, ends] = 0.0
            coarse[INSIDE, ends] = 0.0
        pair = np.nonzero(self.needs(coarse[:, :-1], coarse[:, 1:]) & (interval[:-1] == interval[1:]))[0]
        fine, fine_interval = coarse, interval
        if len(pair):
            parts, groups = Refiner(self).refine(coarse[:, pair], coarse[:, pair + 1], interval[pair])
            fine = np.concatenate([coarse] + parts, axis=1)
            fine_interval = np.concatenate([interval] + groups)
            order = np.lexsort((fine[PHI], fine_interval))
            fine, fine_interval = fine[:, order], fine_interval[order]
        inside = fine[INSIDE] > 0
        same = fine_interval[:-1] == fine_interval[1:]
        after_inside = np.concatenate(([False], inside[:-1] & same))
        before_inside = np.concatenate((inside[1:] & same, [False]))
        starts = np.nonzero(inside & ~after_inside)[0]
        ends = np.nonzero(inside & ~before_inside)[0]
        # Edge points where a run has an outside neighbour in its interval.
        has_before = np.concatenate(([False], same))[starts]
        has_after = np.concatenate((same, [False]))[ends]
        ins = np.concatenate([starts[has_before], ends[has_after]])
        outs = np.concatenate([starts[has_before] - 1, ends[has_after] + 1])
        eu, ev = self.edge_points(fine[:, ins], fine[:, outs])
        # All points of all runs in order: an edge point before its run's first
        # sample (key 3 i), samples (3 i + 1), an edge point after the last (3 i + 2).
        run = np.cumsum(inside & ~after_inside) - 1
        members = np.nonzero(inside)[0]
        keys = np.concatenate([3 * members + 1, 3 * starts[has_before], 3 * ends[has_after] + 2])
        pu = np.concatenate([fine[U, members], eu])
        pv = np.concatenate([fine[V, members], ev])
        runs = np.concatenate([run[members], run[ins]])
        order = np.argsort(keys, kind="stable")
        pu, pv, runs = pu[order], pv[order], runs[order]
        far = np.hypot(pu - self.u0, pv - self.v0) >= 1e-12 * self.box.diag
        pu, pv, runs = pu[far], pv[far], runs[far]
        counts = np.bincount(runs, minlength=len(starts))
        long_enough = counts[runs] >= 2
        lengths = counts[counts >= 2]
        return pu[long_enough], pv[long_enough], lengths


def lax_speed(law, ul, vl, ur, vr):
    f1l, f2l = law.flux(ul, vl)
    f1r, f2r = law.flux(ur, vr)
    du, dv = ur - ul, vr - vl
    n2 = du * du + dv * dv
    return np.where(n2 > 0, ((f1r - f1l) * du + (f2r - f2l) * dv) / n2, 1e8)


def unclassified_hugoniot(law, request):
    u, v, lengths = HugoniotSampler(law, request).curves()
    return {"points": np.stack([u, v]).T, "lengths": lengths}


def hugoniot(law, request):
    u, v, lengths = HugoniotSampler(law, request).curves()
    u0, v0 = request["point"]
    sigma = lax_speed(law, u0, v0, u, v)
    # Both sides at once: U0's entries beside those of the points.
    n = len(u)
    J = tuple(np.concatenate([np.full(n, x0), x]) for x0, x in zip(law.jacobian_entries(u0, v0),
                                                                     law.jacobian_entries(u, v)))
    code = viscous_sign_codes(law, J, np.concatenate([sigma, sigma]))
    return {"points": np.stack([u, v, sigma]).T, "lengths": lengths, "signs": SIGN_TEXTS[25 * code[:n] + code[n:]]}


# ------------------------------------------------------ transitional lines

def transitional_boundary_lines(law, request):
    n = request["n"]
    lo_u, lo_v, hi_u, hi_v = request["boundary"]
    # r_perp . B^-1 D2F(r, r), a cubic form.
    Bi = law.Binv
    b0 = Bi[0, 0] * law.q0 + Bi[0, 1] * law.q1
    b1 = Bi[1, 0] * law.q0 + Bi[1, 1] * law.q1
    theta = np.array(form_angles(times_c(b1) - times_s(b0))[:3])
    c, s = np.cos(theta), np.sin(theta)
    r = np.stack([c, s], axis=1)
    # Pairs M(t) +- (w/2) r with M(t) = P + t W on the eigen-line of r.
    pu, pv, _, lu, lv, b2 = envelope_values(law, c, s)
    P = np.stack([pu, pv], axis=1)
    W = np.stack([-lv, lu], axis=1)
    s0, su, sv = law.speed_forms @ b2

    # det(DF(U+) - sigma I), U+ = P + t W + (w/2) r, sigma = r . DF(M) r, is
    # w h(w, t) with h affine (U+ = U- at w = 0 is the trivial zero): h from
    # its values at (w, t) = (1, 0), (2, 0), (1, 1).
    w_fit = np.array([1.0, 2.0, 1.0])
    t_fit = np.array([0.0, 0.0, 1.0])
    M = P[:, None, :] + t_fit[None, :, None] * W[:, None, :]
    Up = M + 0.5 * w_fit[None, :, None] * r[:, None, :]
    sigma = s0[:, None] + M[..., 0] * su[:, None] + M[..., 1] * sv[:, None]
    j00, j01, j10, j11 = law.jacobian_entries(Up[..., 0], Up[..., 1])
    det = (j00 - sigma) * (j11 - sigma) - j01 * j10
    h10, h20, h11 = det[:, 0], det[:, 1] / 2, det[:, 2]
    gw, gt = h20 - h10, h11 - h10
    g0 = h10 - gw
    # The edge systems, U+ then U- on each edge of u, then of v: h = 0 and
    # (M +- (w/2) r)[axis] = value, by Cramer's rule.
    axis = np.array([0, 0, 0, 0, 1, 1, 1, 1])
    sign = np.array([1.0, 1.0, -1.0, -1.0, 1.0, 1.0, -1.0, -1.0])
    value = np.array([lo_u, hi_u, lo_u, hi_u, lo_v, hi_v, lo_v, hi_v])
    A10 = sign * 0.5 * r[:, axis]
    A11 = W[:, axis]
    rhs = value - P[:, axis]
    A00, A01 = gw[:, None], gt[:, None]
    D = A00 * A11 - A01 * A10
    regular = np.abs(D) > 1e-14 * (np.abs(A00) + np.abs(A01)) * (np.abs(A10) + np.abs(A11))
    w = (-g0[:, None] * A11 - A01 * rhs) / D
    t = (A00 * rhs + g0[:, None] * A10) / D
    tolerance = 1e-9
    inside = np.zeros_like(regular)
    for sg in (1.0, -1.0):
        eu = P[:, 0, None] + t * W[:, 0, None] + sg * 0.5 * w * r[:, 0, None]
        ev = P[:, 1, None] + t * W[:, 1, None] + sg * 0.5 * w * r[:, 1, None]
        inside |= ((lo_u - tolerance * (hi_u - lo_u) <= eu) & (eu <= hi_u + tolerance * (hi_u - lo_u)) &
                   (lo_v - tolerance * (hi_v - lo_v) <= ev) & (ev <= hi_v + tolerance * (hi_v - lo_v)))
    solution = regular & inside
    lines = np.nonzero(solution.any(axis=1))[0]
    rows = np.arange(len(theta))
    first = np.argmin(np.where(solution, w, np.inf), axis=1)
    last = np.argmax(np.where(solution, w, -np.inf), axis=1)
    m = 2 * n
    lam = np.arange(m) / (m - 1) if m > 1 else np.zeros(1)
    ww = (1 - lam) * w[rows, first][:, None] + lam * w[rows, last][:, None]
    tt = (1 - lam) * t[rows, first][:, None] + lam * t[rows, last][:, None]
    ww, tt = ww[lines], tt[lines]
    P, W, r = P[lines], W[lines], r[lines]
    mu = P[:, 0, None] + tt * W[:, 0, None]
    mv = P[:, 1, None] + tt * W[:, 1, None]
    minus_u, minus_v = mu - 0.5 * ww * r[:, 0, None], mv - 0.5 * ww * r[:, 1, None]
    plus_u, plus_v = mu + 0.5 * ww * r[:, 0, None], mv + 0.5 * ww * r[:, 1, None]
    minus_u, minus_v, plus_u, plus_v = (x.ravel() for x in (minus_u, minus_v, plus_u, plus_v))
    speed = lax_speed(law, minus_u, minus_v, plus_u, plus_v)
    n = len(speed)
    code = viscous_sign_codes(law, law.jacobian_entries(np.concatenate([minus_u, plus_u]),
                                                        np.concatenate([minus_v, plus_v])),
                              np.concatenate([speed, speed]))
    code = 25 * code[:n] + code[n:]
    points = np.stack([minus_u, minus_v, plus_u, plus_v, speed]).T
    return {"points": points, "lengths": np.full(len(lines), m), "signs": SIGN_TEXTS[code]}


# ---------------------------------------------------------------- extension

def extension(law, request):
    """The extension of every source state: family k, the left side, the
    nearest root with the sign choice Any."""
    lo_u, lo_v, hi_u, hi_v = request["box"]
    diag = math.hypot(hi_u - lo_u, hi_v - lo_v)
    k = request.get("family", 0)
    sources = request["sources_array"]
    U, V = sources[:, 0], sources[:, 1]
    j00, j01, j10, j11 = law.jacobian_entries(U, V)
    lam_lo, lam_hi, lam_im = eigen_pairs(j00, j01, j10, j11)
    lam = lam_lo if k == 0 else lam_hi
    # Coefficients of c^(d-j) s^j, per source:
    # s2 = e . DF(U) e - lambda (degree 2), K = e . D2F(e, e) (degree 3, constant),
    # C = (e x D2F(e, e)) / 2 (degree 3, constant), Q = -(e x DF(U) e) (degree 2).
    s2 = np.stack([j00 - lam, j01 + j10, j11 - lam], axis=1)
    Kf = law.curvature
    Cf = 0.5 * law.sec_bif
    Qf = -np.stack([j10, j11 - j00, -j01], axis=1)
    # (s2 - lambda) C + Q K / 2: degree 5, the outer products summed along
    # the antidiagonals.
    products = s2[:, :, None] * Cf[None, None, :] + 0.5 * Qf[:, :, None] * Kf[None, None, :]
    poly = np.zeros((len(U), 6))
    for i in range(3):
        poly[:, i:i + 4] += products[:, i, :]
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
        step = val / der
        real = np.where(np.isfinite(step), real - step, real)
    t = np.arctan(real)
    c, s = np.cos(t), np.sin(t)
    Cv = form_at(Cf, c, s)
    Qv = Qf[:, 0, None] * c * c + Qf[:, 1, None] * c * s + Qf[:, 2, None] * s * s
    rho = Qv / Cv
    EU, EV = U[:, None] + rho * c, V[:, None] + rho * s
    # A root where C and Q vanish together is the direction of a line inside
    # the locus (rho is 0/0 there): kept only where the speed is met.
    speed = (j00[:, None] * c * c + (j01 + j10)[:, None] * c * s + j11[:, None] * s * s +
             0.5 * rho * form_at(Kf, c, s))
    met = np.abs(speed - lam[:, None]) <= 1e-10 * (1 + np.abs(speed))
    EU, EV = np.where(met, EU, np.nan), np.where(met, EV, np.nan)
    # The lines inside the locus: directions where C = Q = 0.
    line_u, line_v = line_roots(law, U, V, j00, j01, j10, j11, lam, Cf, Qf, diag)
    EU = np.concatenate([EU, line_u], axis=1)
    EV = np.concatenate([EV, line_v], axis=1)
    dist = np.hypot(EU - U[:, None], EV - V[:, None])
    keep = np.isfinite(dist) & (dist > 1e-9 * diag)
    keep &= (EU >= lo_u) & (EU <= hi_u) & (EV >= lo_v) & (EV <= hi_v)
    keep &= (lam_im == 0)[:, None]
    dist = np.where(keep, dist, np.inf)
    rows = np.arange(len(U))
    best = np.argmin(dist, axis=1)
    has = np.isfinite(dist[rows, best])
    pu, pv = EU[rows, best], EV[rows, best]
    # Where the two speeds of the source coincide to rounding, lambda is known
    # to the square root of the rounding only: such points are loose (the
    # benchmark compares them more loosely and lets them be missing).
    disc, size = discriminant(j00, j01, j10, j11)
    loose = np.abs(disc) <= DOUBLE_SPEED_RATIO * size
    # So is a point where they coincide at the extension point itself (the
    # root in t is double there).
    disc_e, size_e = discriminant(*law.jacobian_entries(pu, pv))
    loose |= has & (np.abs(disc_e) <= DOUBLE_SPEED_RATIO * size_e)
    source = request["source_of"]
    lengths = np.bincount(source[has], minlength=len(request["sources"]))
    return {"points": np.stack([pu[has], pv[has]], axis=1), "lengths": lengths, "loose": loose[has]}


def line_roots(law, U, V, j00, j01, j10, j11, lam, Cf, Qf, diag):
    """On a line U + rho e inside the locus the speed e . DF(U + rho e / 2) e
    is affine in rho: its root, per source, where C and Q share a zero."""
    angles = np.array(form_angles(Cf))
    out_u = np.full((len(U), 3), np.nan)
    out_v = np.full((len(U), 3), np.nan)
    if len(angles) == 0:
        return out_u, out_v
    c, s = np.cos(angles), np.sin(angles)
    Qa = Qf[:, 0, None] * c * c + Qf[:, 1, None] * c * s + Qf[:, 2, None] * s * s
    on_line = np.abs(Qa) <= 1e-9 * np.sum(np.abs(Qf), axis=1)[:, None]
    base = j00[:, None] * c * c + (j01 + j10)[:, None] * c * s + j11[:, None] * s * s
    slope = 0.5 * (c * form_at(law.q0, c, s) + s * form_at(law.q1, c, s))
    rho = (lam[:, None] - base) / slope
    ok = on_line & (np.abs(rho) <= diag)
    count = len(angles)
    out_u[:, :count] = np.where(ok, U[:, None] + rho * c, np.nan)
    out_v[:, :count] = np.where(ok, V[:, None] + rho * s, np.nan)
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


def prepare(request):
    """The request's arrays, made once, outside the timed computations."""
    if "sources" in request:
        sources = [np.array(c, dtype=float).reshape(-1, 2) for c in request["sources"]]
        request["sources_array"] = np.concatenate(sources) if sources else np.zeros((0, 2))
        request["source_of"] = np.repeat(np.arange(len(sources)), [len(x) for x in sources])
    return request


def reply(result):
    """The JSON form of a computation's arrays: the points split into curves."""
    rows = result["points"].tolist()
    curves, start = [], 0
    for length in result["lengths"].tolist():
        curves.append(rows[start:start + length])
        start += length
    out = {"curves": curves}
    for name in ("family", "signs", "loose"):
        if name in result:
            out[name] = result[name].tolist()
    return out


def answer(request):
    """The fastest of the request's computations (the law's forms from its
    coefficients, then the locus), and the points of the last."""
    compute = LOCI[request["locus"]]
    request = prepare(request)
    best, result = math.inf, None
    for _ in range(max(1, request.get("repeat", 1))):
        start = time.perf_counter()
        result = compute(Law(request["flux"], request["viscosity"]), request)
        best = min(best, time.perf_counter() - start)
    out = reply(result)
    out["seconds"] = best
    return out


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
            out = answer(json.loads(line))
        except Exception as error:  # the benchmark reports it
            out = {"error": f"{type(error).__name__}: {error}"}
        sys.stdout.write(json.dumps(out) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
