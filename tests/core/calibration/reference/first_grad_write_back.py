#!/usr/bin/env python3
"""Reference figures for first_grad_write_back_test.cpp.

The primary calibration of method C writes, per component, ten points from
two calibration gases and the calibration line response = b + k·c (or k·c)
with the relative deviation of each point, the relative residual standard
deviation and the correlation coefficient. This computes them in exact
rational arithmetic from their textbook definitions:

  through the origin from the gas means:  k = (ȳ1·c1 + ȳ2·c2)/(c1² + c2²)
  least squares with intercept:           k = Sxc/Scc, b = x̄ − k·c̄
  molar fraction back from a response:    ĉ = (x − b)/k
  relative deviation, %:                  |ĉ − c|·100/c (below 0.0001 → 0)
  relative residual SD, %:                100·√Σ(ĉ − c)²·√(n/(n − p))/Σĉ, p = 1 or 2 (below 0.01 → 0)
  correlation:                            Pearson's r of c and ĉ

Run it to print the expected values:  python3 first_grad_write_back.py
"""
from fractions import Fraction as F
import math

# Response per chromatogram: rate·conc·(1 + e_k) + offset.
SPREAD = [F('0.001'), F('-0.002'), F('0.0005'), F('0.0015'), F('-0.001')]
COMPONENTS = {  # name: (rate, offset, conc gas 1, conc gas 2)
    'methane': (F(10000), F(1500), F(90), F(96)),
    'ethane': (F(21000), F(0), F(5), F(2)),
    'nitrogen': (F(6400), F(120), F(3), F(1)),
    'carbon dioxide': (F(8100), F(-40), F(2), F(1)),
}
SECOND = F('0.98')  # second value = 0.98 · response


def responses(name, gas):
    rate, offset, c1, c2 = COMPONENTS[name]
    c = (c1, c2)[gas]
    return [rate * c * (1 + e) + offset for e in SPREAD]


def fmt(v):
    return f'{float(v):.17g}'


def line(x, c, intercept):
    n = len(x)
    if intercept:
        xm, cm = sum(x) / n, sum(c) / n
        k = sum((a - xm) * (b - cm) for a, b in zip(x, c)) / sum((b - cm) ** 2 for b in c)
        return xm - k * cm, k
    y1, y2 = sum(x[:5]) / 5, sum(x[5:]) / 5
    c1, c2 = c[0], c[5]
    return F(0), (y1 * c1 + y2 * c2) / (c1 * c1 + c2 * c2)


def statistics(x, c, b, k, intercept):
    back = [(a - b) / k for a in x]
    dev = []
    for y, r in zip(back, c):
        d = abs(y - r) * 100 / r
        dev.append(0 if 0 < d < F('0.0001') else d)
    n, p = len(x), (2 if intercept else 1)
    ss = sum((y - r) ** 2 for y, r in zip(back, c))
    sd = 100 * math.sqrt(ss) * math.sqrt(n / (n - p)) / float(sum(back))
    sd = 0 if sd < 0.01 else sd
    num = n * sum(a * b for a, b in zip(c, back)) - sum(c) * sum(back)
    den = (n * sum(a * a for a in c) - sum(c) ** 2) * (n * sum(b * b for b in back) - sum(back) ** 2)
    return dev, sd, float(num) / math.sqrt(den)


if __name__ == '__main__':
    for name, second, intercept in [('methane', False, True), ('ethane', True, False),
                                    ('nitrogen', False, False), ('nitrogen', False, True),
                                    ('carbon dioxide', False, False), ('carbon dioxide', False, True)]:
        rate, offset, c1, c2 = COMPONENTS[name]
        x = responses(name, 0) + responses(name, 1)
        if second:
            x = [SECOND * v for v in x]
        c = [c1] * 5 + [c2] * 5
        b, k = line(x, c, intercept)
        dev, sd, r = statistics(x, c, b, k, intercept)
        print(f'{name}, {"second values" if second else "responses"}, {"with" if intercept else "without"} intercept:')
        print(f'  b {fmt(b)}  k {fmt(k)}  relative residual SD {sd:.17g}  correlation {r:.17g}')
        print('  deviations', ', '.join(fmt(v) for v in dev))
