#!/usr/bin/env python3
"""Independent figures of the GOST 31369-2008 property cases of the engine tests.

Straight from the formulas of GOST 31369-2008 (ISO 6976) and the uncertainty
rules of GOST 31371.7-2008 with the component data of data/component-table-2008.csv,
at combustion and metering 20 °C, 101.325 kPa. Prints the figures the tests expect.
"""
import csv
import math
from pathlib import Path

ROOT = Path(__file__).resolve().parents[3]
ROWS = {int(r["row"]): r for r in csv.DictReader(open(ROOT / "data" / "component-table-2008.csv", encoding="utf-8"))}

L = 101.325 / (293.15 * 8.31451)
AIR = 28.9626
ZAIR = 0.99963
KCAL = 238.84589662749596
# GOST 31371.7-2008 measuring ranges and uncertainty lines by group code.
NORMS = {1: (40, 99.97, -0.0023, 0.29), 2: (0.001, 15, 0.04, 0.00026), 3: (0.001, 6, 0.06, 0.00024),
         18: (0.005, 15, 0.04, 0.0013)}
METHANE_DIFF = (-0.0187, 1.88)


def prop(row, name):
    return float(ROWS[row][name])


def values(rows, conc):
    x = [c / 100 for c in conc]
    s = sum(xi * prop(r, "SqrtB20") for xi, r in zip(x, rows))
    m = sum(xi * prop(r, "MolarMass") for xi, r in zip(x, rows))
    hs = sum(xi * prop(r, "Hs20") for xi, r in zip(x, rows))
    hi = sum(xi * prop(r, "Hi20") for xi, r in zip(x, rows))
    z = 1 - s * s
    d = m / AIR
    v = dict(M=m, Z=z, Hs=hs, Hi=hi, HsVol=hs * L, HiVol=hi * L, d=d, rho=m * L,
             HsVolReal=hs * L / z, dReal=d * ZAIR / z, rhoReal=m * L / z)
    v["WobbeHs"] = v["HsVol"] / math.sqrt(d)
    v["WobbeHsReal"] = v["HsVolReal"] / math.sqrt(v["dReal"])
    return v


def pure_methane():
    v = values([0], [100])
    print("pure methane:", {k: round(val, 6) for k, val in v.items()}, "kcal HsVol", v["HsVol"] * KCAL)
    hs25 = prop(0, "Hs25")
    print("  combustion 25:", hs25, hs25 * L, hs25 * L / v["Z"], hs25 * L / math.sqrt(v["d"]), hs25 * L * KCAL)


def mixture():
    rows = [0, 1, 2, 51]
    conc = [96, 2.5, 0.5, 1]
    means = [(96.02 + 95.98) / 2, (2.49 + 2.51) / 2, 0.5, (0.99 + 1.01) / 2]
    spread = [0.0004, 0.0002, 0, 0.0002]
    codes = [1, 2, 3, 18]
    v = values(rows, conc)
    print("mixture values:", {k: round(val, 6) for k, val in v.items()})
    base = {n: prop(0, n) for n in ("MolarMass", "Hs20", "Hi20")}  # methane by difference
    rep = {n: math.sqrt(sum(((prop(r, n) - base[n]) * sp) ** 2 for r, sp in zip(rows, spread))) for n in base}
    print("repeatability M", rep["MolarMass"], "Hs", rep["Hs20"], "HsVol", rep["Hs20"] * L)

    def u_of(i, x):
        lo, hi, a, b = NORMS[codes[i]]
        if i == 0:
            a, b = METHANE_DIFF
        return (a * x + b) / 100
    u = [u_of(i, c) for i, c in enumerate(conc)]
    tu = {0: 0.1, 1: 0.1, 2: 0.2}
    unc = {}
    for n, mix in (("Hs20", v["Hs"]), ("Hi20", v["Hi"])):
        a = sum(((prop(r, n) - base[n]) * ui) ** 2 for r, ui in zip(rows, u))
        b = sum((c / 100 * tu.get(r, 0.3) * prop(r, n) / 100) ** 2 for r, c in zip(rows, conc))
        unc[n] = math.sqrt(a + b)
    um_u = [u_of(i, c) for i, c in enumerate(means)]
    um = math.sqrt(sum(((prop(r, "MolarMass") - base["MolarMass"]) * ui) ** 2 for r, ui in zip(rows, um_u)))
    uvs = v["HsVol"] * unc["Hs20"] / v["Hs"]
    urho = L * um
    ud = v["d"] * urho / v["rho"]
    uw = v["WobbeHs"] * math.sqrt((uvs / v["HsVol"]) ** 2 + (ud / (2 * v["d"])) ** 2)
    print("UncertaintyN M", um, "Hs", unc["Hs20"], "Hi", unc["Hi20"], "HsVol", uvs, "rho", urho, "WobbeHs", uw)
    rho, hs, hi = v["rho"], v["Hs"], v["Hi"]
    m_rho = 0.0407 * rho - 0.0263 if 0.669 < rho <= 1.21 and (803 < hi <= 1260 or 891 < hs <= 1440) else None
    m_hs = 0.03 * hs - 25.5 if 891 < hs <= 1440 else None
    m_hi = 0.0286 * hi - 21.8 if 803 < hi <= 1260 else None
    m_hsv = 0.03 * v["HsVol"] - 1.06
    m_hiv = 0.0285 * v["HiVol"] - 0.905
    print("UncertaintyM Hs", m_hs, "Hi", m_hi, "HsVol", m_hsv, "HiVol", m_hiv, "rho", m_rho)
    c3 = 0.5 * prop(2, "MolarMass") * 0.01 * L / v["Z"]
    print("C3+ = C3-C4", c3)


pure_methane()
mixture()


def methane_measured():
    """The mixture's figures with methane measured: the mixture is the base."""
    rows = [0, 1, 2, 51]
    conc = [96, 2.5, 0.5, 1]
    spread = [0.0004, 0.0002, 0, 0.0002]
    v = values(rows, conc)
    r_m = math.sqrt(sum(((prop(r, "MolarMass") - v["M"]) * sp) ** 2 for r, sp in zip(rows, spread)))
    print("methane measured: repeatability M", r_m)


methane_measured()


def report_12():
    """The GOST 31371.1-2-2008 report: uncertainties against the mixture's values."""
    rows = [0, 1, 2, 51]
    conc = [96, 2.5, 0.5, 1]
    u = [0.001, 0.0005, 0.0002, 0.0003]
    v = values(rows, conc)
    um = math.sqrt(sum((ui * prop(r, "MolarMass")) ** 2 for r, ui in zip(rows, u)))
    t = {0: 0.1, 1: 0.1, 2: 0.2}
    shs = sum((ui * (prop(r, "Hs20") - v["Hs"])) ** 2 for r, ui in zip(rows, u))
    shs += sum((c / 100 * t.get(r, 0.3) * prop(r, "Hs20") / 100) ** 2 for r, c in zip(rows, conc))
    print("report 12: U(M)", um, "U(Hs)", math.sqrt(shs))


report_12()
