#!/usr/bin/env python3
"""Reference numbers of the GOST 31371.1-2-2008 composition worked example.

Two analyses (methane 99.1/98.9 %, ethane 1.01/0.99 %, normalised 99 and 1 %),
correction factors 1, the calibration-control mixture methane 95 +- 0.19 %,
ethane 2 +- 0.0392 %, and linear host calibrations with two points per level:
methane 90/95/100 % with K1 = 1 and responses equal to the concentrations,
ethane 1/2/4 % with K1 = 0.5 and responses 2.5/5/9.
"""
import math

T = {4: 2.78}


def calibration_term(levels, k1):
    d = [((c - k1 * r) / c) ** 2 for c, r in levels]
    drop = max(range(len(d)), key=lambda i: (d[i], i))  # the later of equal largest
    return sum(v for i, v in enumerate(d) if i != drop)


components = {
    "methane": dict(c=(99.1, 98.9), norm=99.0, gas=(95, 0.19), levels=[(90, 90), (95, 95), (100, 100)], k1=1),
    "ethane": dict(c=(1.01, 0.99), norm=1.0, gas=(2, 0.0392), levels=[(1, 2.5), (2, 5), (4, 9)], k1=0.5),
}
u = {}
for name, p in components.items():
    f0, f1 = p["c"][0] / 100, p["c"][1] / 100
    c = (f0 + f1) / 2
    r2 = ((f0 - c) ** 2 + (f1 - c) ** 2) / c ** 2
    s2 = (p["gas"][1] / 1.96) ** 2 / p["gas"][0] ** 2
    k2 = calibration_term(p["levels"], p["k1"])
    u[name] = c * math.sqrt(r2 + k2 + s2)
    print(name, "k2 %.6f u %.8f" % (k2, u[name]))
S = sum(v * v for v in u.values())
print("S %.6e" % S)
nu = 6 - 2
for name, p in components.items():
    x = sum(p["c"]) / 200
    xhat = p["norm"] / 100
    uhat = xhat * math.sqrt((1 - 2 * x) * u[name] ** 2 / x ** 2 + S)
    U = T[nu] * uhat
    repeat = 2 * math.sqrt(2) * u[name]
    limit = 2.72 ** (0.25 * math.log(x) - 4.5)
    print(name, "U %.8f rel %% %.6f repeat %.7f limit %.8f flag %d" % (U, 100 * U / xhat, repeat, limit, repeat > limit))
