#!/usr/bin/env python3
"""Reference numbers of the optimal calibration characteristic tests.

Least-squares polynomials of the certified fraction on the response, the
significance of each model's highest term (the rise of the regression sum of
squares over the next lower model against the model's residual variance) and
Grubbs' statistics of one level, all from the definitions, in exact fractions.
"""
from fractions import Fraction as F
import math

LEVELS = [0.5, 1, 2, 4, 6, 8, 10]
ERRORS = [-0.3, -0.1, 0, 0.1, 0.3]


def solve(a, b):
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def fit(x, y, degree):
    a = [[sum(xi ** (p + q) for xi in x) for q in range(degree + 1)] for p in range(degree + 1)]
    b = [sum(yi * xi ** p for xi, yi in zip(x, y)) for p in range(degree + 1)]
    return solve(a, b)


def ssr_and_residual(x, y, coef):
    yhat = [sum(c * xi ** k for k, c in enumerate(coef)) for xi in x]
    mean = sum(yhat) / len(yhat)
    return sum((v - mean) ** 2 for v in yhat), sum((yi - v) ** 2 for yi, v in zip(y, yhat))


def statistics(x, y):
    fits = {d: fit(x, y, d) for d in (1, 2, 3)}
    ssr = {d: ssr_and_residual(x, y, fits[d]) for d in (1, 2, 3)}
    n = len(x)
    out = {}
    for d in (1, 2, 3):
        rise = ssr[d][0] - (ssr[d - 1][0] if d > 1 else 0)
        s2 = ssr[d][1] / (n - d - 1)
        out[d] = math.sqrt(float(rise / s2))
    return out, fits


def points(quadratic):
    x, y = [], []
    for c in LEVELS:
        for e in ERRORS:
            c_ = F(str(c))
            x.append(100 * c_ + (2 * c_ * c_ if quadratic else 0) + F(str(e)))
            y.append(c_)
    return x, y


for quadratic in (False, True):
    stats, fits = statistics(*points(quadratic))
    print("quadratic" if quadratic else "linear",
          {d: round(v, 4) for d, v in stats.items()}, "K1 linear", float(fits[1][1]))


def grubbs(values, largest):
    n = len(values)
    mean = sum(values) / n
    s = math.sqrt(sum((v - mean) ** 2 for v in values) / (n - 1))
    v = max(values) if largest else min(values)
    return abs(v - mean) / s


level = [10, 10.1, 9.9, 10.05, 11.5]
print("G largest of 5: %.5f" % grubbs(level, True))
print("G largest of 4: %.5f" % grubbs(level[:4], True))
print("G smallest of 4: %.5f" % grubbs(level[:4], False))
