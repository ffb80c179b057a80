#!/usr/bin/env python3
"""Reference figures for the calibration statistics tests (calibration_statistics_test.cpp).

Independent of the program's code: the least-squares polynomials are solved
exactly in rational arithmetic (Fraction) from the normal equations written
out by hand, the significance statistics follow their textbook definitions
(residual variance over n - m - 1 degrees of freedom, regression sums of
squares about the mean), and the correlation is Pearson's coefficient with
exact sums. Run it to print the expected values:  python3 calibration_statistics.py
"""
from fractions import Fraction as F
import math

# Seven levels of an optimal calibration: peak areas and molar fractions, %.
AREAS = [1052.3, 2110.8, 4198.7, 8350.2, 16540.9, 32988.1, 65102.4]
CONCS = [0.05, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2]


def solve(matrix, rhs):
    """Gauss-Jordan elimination in exact arithmetic."""
    n = len(rhs)
    m = [row[:] + [rhs[i]] for i, row in enumerate(matrix)]
    for col in range(n):
        pivot = next(r for r in range(col, n) if m[r][col] != 0)
        m[col], m[pivot] = m[pivot], m[col]
        for r in range(n):
            if r != col and m[r][col] != 0:
                f = m[r][col] / m[col][col]
                m[r] = [a - f * b for a, b in zip(m[r], m[col])]
    return [m[i][n] / m[i][i] for i in range(n)]


def least_squares(xs, ys, degree, first=0):
    """Coefficients c0..c3 of y = sum c_i x^i, i = first..degree, least squares."""
    xs = [F(x) for x in xs]
    ys = [F(y) for y in ys]
    powers = range(first, degree + 1)
    a = [[sum(x ** (i + j) for x in xs) for j in powers] for i in powers]
    b = [sum(y * x ** i for x, y in zip(xs, ys)) for i in powers]
    c = [F(0)] * 4
    for i, value in zip(powers, solve(a, b)):
        c[i] = value
    return c


def value(c, x):
    return sum(ci * F(x) ** i for i, ci in enumerate(c))


def significance(m, xs, ys, fits):
    n = len(xs)
    f = fits[m - 1]
    s2 = sum((F(y) - value(f, x)) ** 2 for x, y in zip(xs, ys)) / (n - m - 1)

    def q(g):
        vals = [value(g, x) for x in xs]
        mean = sum(vals) / n
        return sum((v - mean) ** 2 for v in vals)

    rise = q(f) - (q(fits[m - 2]) if m > 1 else 0)
    return math.sqrt(rise / s2)


def pearson(r, c):
    r = [F(v) for v in r]
    c = [F(v) for v in c]
    n = len(r)
    num = n * sum(a * b for a, b in zip(r, c)) - sum(r) * sum(c)
    den = (n * sum(a * a for a in r) - sum(r) ** 2) * (n * sum(b * b for b in c) - sum(c) ** 2)
    return float(num) / math.sqrt(den)


def rel_residual_sd(c, r, parameters):
    n = len(c)
    ss = sum((F(a) - F(b)) ** 2 for a, b in zip(c, r))
    return 100 * math.sqrt(ss) * math.sqrt(n / (n - parameters)) / float(sum(F(a) for a in c))


if __name__ == '__main__':
    fits = [least_squares(AREAS, CONCS, d) for d in (1, 2, 3)]
    for d, c in zip((1, 2, 3), fits):
        print(f'degree {d}:', ', '.join(f'{float(v):.17g}' for v in c))
    for m in (1, 2, 3):
        print(f'significance m={m}: {significance(m, AREAS, CONCS, fits):.17g}')
    print('through origin, degree 2, x=1..4, y=3x-0.5x^2+noise:',
          [f'{float(v):.17g}' for v in least_squares([1, 2, 3, 4], [2.5, 4.1, 4.4, 4.1], 2, first=1)])

    # Correlation and residual standard deviation of a linear calibration
    # response = b + k c with b = 120, k = 20500 (areas per %), computed back
    # in double precision as the program does, then summed exactly.
    b, k = 120.0, 20500.0
    refs = [0.05, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2]
    back = [(x - b) / k for x in AREAS]
    print('correlation, model 1, all points:', f'{pearson(refs, back):.17g}')
    print('correlation, model 1, points 0 and 6 excluded:', f'{pearson(refs[1:6], back[1:6]):.17g}')
    back0 = [x / k for x in AREAS]
    print('correlation, model 0, all points:', f'{pearson(refs, back0):.17g}')
    print('relative residual SD, model 1:', f'{rel_residual_sd(back, refs, 2):.17g}')
    print('relative residual SD, model 0:', f'{rel_residual_sd(back0, refs, 1):.17g}')
