#!/usr/bin/python3
"""The contouring reference of bench_QuadGridValues, run as its child process.

scikit-image's measure.find_contours at level 0 on the array the benchmark
sends: a grid function of the Quad model's default law (the Duke flux with
a = -1, b = 0.001, c = 0.25, identity viscosity) at the nodes of the n x n
grid of the model's box [-2, 3] x [0, 3], node (i, j) at
u = -2 + i 5 / (n - 1), v = j 3 / (n - 1), with DF the Jacobian:
    coincidence       f = (DF00 - DF11)^2 + 4 DF01 DF10
    Bogdanov-Takens   f = (DF00 - l)(DF11 - l) - DF01 DF10,  l = (DF00 + DF11) / 2.

Requests, one line each on standard input; every reply is one line on
standard output (flushed), after "ready <scikit-image version>" at start:
    array <locus> <rows> <columns>   followed by rows x columns float64
                                     (native order, row-major): the array
                                     to contour; the reply is
                                     "ok <d>", d the largest difference from
                                     this script's own numpy computation of
                                     the locus function from the flux,
                                     relative to the largest |f|;
    time                             one timed find_contours of that array;
                                     the reply is "<seconds> <polylines>";
    contours                         the polylines of the last find_contours:
                                     "<count>", then per polyline a line
                                     "<m> r0 c0 r1 c1 ... " of its m vertices
                                     in array coordinates (row, column);
    quit                             ends (so does the end of the input).

    /usr/bin/python3 find_contours_reference.py

Needs Debian's python3-numpy and python3-skimage.
"""

import sys
import time

import numpy as np
import skimage
from skimage import measure

# The default law's flux coefficients a1 b1 c1 d1 e1, a2 b2 c2 d2 e2.
A1, B1, C1, D1, E1 = -1.0, 0.001, 1.0, 0.0, 0.25
A2, B2, C2, D2, E2 = 0.001, 1.0, 0.0, -0.25, 0.0


def jacobian(n_rows, n_columns):
    u = (np.arange(n_rows) * (5.0 / (n_rows - 1)) - 2.0)[:, None]
    v = (np.arange(n_columns) * (3.0 / (n_columns - 1)))[None, :]
    return (A1 * u + B1 * v + D1, B1 * u + C1 * v + E1, A2 * u + B2 * v + D2, B2 * u + C2 * v + E2)


def locus_function(locus, n_rows, n_columns):
    df00, df01, df10, df11 = jacobian(n_rows, n_columns)
    if locus == "coincidence":
        return (df00 - df11) ** 2 + 4.0 * df01 * df10
    if locus == "bogdanov-takens":
        speed = (df00 + df11) / 2.0
        return (df00 - speed) * (df11 - speed) - df01 * df10
    raise ValueError(f"unknown locus {locus}")


def reply(text):
    sys.stdout.write(text + "\n")
    sys.stdout.flush()


def main():
    requests = sys.stdin.buffer
    array = None
    contours = []
    reply(f"ready {skimage.__version__}")
    for line in iter(requests.readline, b""):
        words = line.decode().split()
        if not words:
            continue
        if words[0] == "array":
            locus, n_rows, n_columns = words[1], int(words[2]), int(words[3])
            data = requests.read(n_rows * n_columns * 8)
            array = np.frombuffer(data, dtype=np.float64).reshape(n_rows, n_columns)
            own = locus_function(locus, n_rows, n_columns)
            scale = max(np.max(np.abs(own)), np.finfo(float).tiny)
            reply(f"ok {np.max(np.abs(array - own)) / scale:.3e}")
        elif words[0] == "time":
            start = time.perf_counter()
            contours = measure.find_contours(array, 0.0)
            seconds = time.perf_counter() - start
            reply(f"{seconds:.9f} {len(contours)}")
        elif words[0] == "contours":
            reply(str(len(contours)))
            for polyline in contours:
                reply(f"{len(polyline)} " + " ".join(f"{x:.17g}" for x in polyline.ravel()))
        elif words[0] == "quit":
            break
        else:
            reply(f"error unknown request {words[0]}")


if __name__ == "__main__":
    main()
