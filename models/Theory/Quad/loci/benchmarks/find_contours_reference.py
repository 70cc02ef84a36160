#!/usr/bin/python3
"""The reference for the Contour benchmark of bench_QuadGridValues.

The coincidence function of the Quad model's default law (the Duke flux with
a = -1, b = 0.001, c = 0.25), f = (DF00 - DF11)^2 + 4 DF01 DF10, sampled on
the n x n grid of the model's box [-2, 3] x [0, 3] (node (i, j) at
u = -2 + 5 i / (n - 1), v = 3 j / (n - 1)), contoured at 0 by scikit-image's
measure.find_contours.  Prints the fastest of the repetitions in ms, per n.

    /usr/bin/python3 find_contours_reference.py [n ...] [--repetitions R]

Needs Debian's python3-skimage.
"""

import argparse
import time

import numpy as np
from skimage import measure


def coincidence(n):
    a1, b1, c1, d1, e1 = -1.0, 0.001, 1.0, 0.0, 0.25
    a2, b2, c2, d2, e2 = 0.001, 1.0, 0.0, -0.25, 0.0
    u = (np.arange(n) * (5.0 / (n - 1)) - 2.0)[:, None]
    v = (np.arange(n) * (3.0 / (n - 1)))[None, :]
    df00 = a1 * u + b1 * v + d1
    df01 = b1 * u + c1 * v + e1
    df10 = a2 * u + b2 * v + d2
    df11 = b2 * u + c2 * v + e2
    return (df00 - df11) ** 2 + 4.0 * df01 * df10


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("n", type=int, nargs="*", default=[512, 1024, 2048])
    parser.add_argument("--repetitions", type=int, default=10)
    args = parser.parse_args()
    for n in args.n:
        f = coincidence(n)
        best = float("inf")
        for _ in range(args.repetitions):
            start = time.perf_counter()
            contours = measure.find_contours(f, 0.0)
            best = min(best, time.perf_counter() - start)
        print(f"find_contours n={n}: {best * 1e3:.2f} ms (fastest of {args.repetitions}), "
              f"{len(contours)} polylines")


if __name__ == "__main__":
    main()
