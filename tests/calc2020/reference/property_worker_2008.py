#!/usr/bin/env python3
"""Reference figures for the GOST 31369-2008 property worker tests of the
GOST 31371.7-2020 libraries.

An independent calculation, in 50-digit decimal arithmetic, straight from the
formulas of GOST 31369-2008 (ISO 6976:1995) and the rules of the worker: the
values of a composition, the convergence from the components' convergence,
the expanded uncertainty propagated from the GOST 31371.7-2008 lines of the
molar fractions (Appendix N) and by the natural-gas lines (Appendix M), and
the exceedance flags. Texts are rounded half away from zero from the exact
decimal value, with ',' as the separator. Run it to print the expected cells:
    python3 property_worker_2008.py
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50

# ISO 6976:1995 data (data/component-table-2008.csv): molar mass, sqrt(b) at
# 20 °C, Hs and Hi at 25 °C, table row; GOST 31371.7-2008 row g.
DATA = {
    'methane': (D('16.043'), D('0.0436'), D('890.63'), D('802.6'), 0, 0),
    'ethane': (D('30.07'), D('0.0894'), D('1560.69'), D('1428.64'), 1, 1),
    'propane': (D('44.097'), D('0.1288'), D('2219.17'), D('2043.11'), 2, 2),
    'nitrogen': (D('28.0135'), D('0.0173'), D('0'), D('0'), 51, 17),
    'carbon dioxide': (D('44.01'), D('0.0728'), D('0'), D('0'), 53, 13),
    'helium': (D('4.0026'), D('0'), D('0'), D('0'), 48, 14),
}
INERT_ROWS = {41, 43, 44, 45, 48, 49, 50, 51, 53, 54, 55}
# GOST 31371.7-2008 rows: measuring range and line U = a x + b.
RANGE = {0: (D(40), D('99.97')), 1: (D('0.001'), D(15)), 2: (D('0.001'), D(6)), 13: (D('0.005'), D(10)),
         14: (D('0.001'), D('0.5')), 17: (D('0.005'), D(15))}
LINE = {0: (D('-0.0023'), D('0.29')), 1: (D('0.04'), D('0.00026')), 2: (D('0.06'), D('0.00024')),
        13: (D('0.06'), D('0.0012')), 14: (D('0.06'), D('0.00024')), 17: (D('0.04'), D('0.0013'))}
METHANE_LINE = (D('-0.0187'), D('1.88'))  # methane by difference

T = D('293.15')                                 # metering 20 °C
G = D('101.325') / (T * D('8.31451'))
Z_AIR = D('0.99963')
D_FACTOR = D('0.034527286914848806983')
KCAL = D('238.84589662749596')


def decades(x):
    count, threshold = 0, 0.1
    while count < 10 and float(x) < threshold:
        count, threshold = count + 1, threshold * 0.1
    return count


def fixed(v, d):
    return str(D(v).quantize(D(1).scaleb(-d), rounding=ROUND_HALF_UP)).replace('.', ',')


def uncertainty_text(u):
    p = 0 if u >= 10 else 1 if (u >= 1 or u == 0) else 2 + decades(u)
    s = fixed(u, p)[:14]
    if ',' in s:
        s = s.rstrip('0')
    if s.endswith(','):
        s = s[:-1] if len(s) > 2 else s + '0'
    return s


def values_of(names, conc):
    x = [c / 100 for c in conc]
    M = sum(xi * DATA[n][0] for xi, n in zip(x, names))
    S = sum(xi * DATA[n][1] for xi, n in zip(x, names))
    Hs = sum(xi * DATA[n][2] for xi, n in zip(x, names))
    Hi = sum(xi * DATA[n][3] for xi, n in zip(x, names))
    Z = 1 - S * S
    d, rho = M * D_FACTOR, M * G
    dR, rhoR = d * Z_AIR / Z, rho / Z
    v = {0: M, 1: Z, 2: Hs, 3: Hi, 4: Hs / M, 5: Hi / M, 6: Hs * G, 7: Hi * G, 8: d, 9: rho,
         10: Hs * G / d.sqrt(), 11: Hi * G / d.sqrt(), 16: Hs * G / Z, 17: Hi * G / Z, 18: dR, 19: rhoR,
         20: Hs * G / Z / dR.sqrt(), 21: Hi * G / Z / dR.sqrt()}
    for row in (12, 13, 14, 15):
        v[row] = v[row - 10]
    return v


def wobbe(W, Hv, uHv, dd, ud):
    return W * ((uHv / Hv) ** 2 + (ud / (2 * dd)) ** 2).sqrt()


def spread(names, k, ref, u, skip=-1):
    return sum(((DATA[n][k] - ref) * ui) ** 2 for i, (n, ui) in enumerate(zip(names, u)) if i != skip).sqrt()


def print_column(title, column, kcal=True):
    print(f'  {title}:')
    print('   ', {row: uncertainty_text(value) for row, value in sorted(column.items())})
    if kcal:
        print('    kcal', [uncertainty_text(column[row] * KCAL) for row in (6, 7, 10, 11, 16, 17, 20, 21)])


def example(title, names, records, conc, conv, add_unc, methane_index, chrom_count):
    v = values_of(names, conc)
    by_difference = methane_index >= 0
    ref = lambda k, mix: DATA['methane'][k] if by_difference else mix
    print(f'== {title}')
    print('  values:', {row: fixed(value, 4 if row in (1, 8, 9, 18, 19) else 2) for row, value in sorted(v.items())})
    print('  kcal values:', [fixed(v[row] * KCAL, 2) for row in (6, 7, 10, 11, 16, 17, 20, 21)])

    rM = spread(names, 0, ref(0, v[0]), conv, methane_index)
    rHs = spread(names, 2, ref(2, v[2]), conv, methane_index)
    rHi = spread(names, 3, ref(3, v[3]), conv, methane_index)
    r = {0: rM, 8: rM * D_FACTOR, 18: rM * D_FACTOR, 9: rM * G, 19: rM * G, 2: rHs, 12: rHs, 3: rHi, 13: rHi,
         4: rHs / v[0], 14: rHs / v[0], 5: rHi / v[0], 15: rHi / v[0], 6: rHs * G, 16: rHs * G, 7: rHi * G,
         17: rHi * G}
    r[10] = wobbe(v[10], v[6], r[6], v[8], r[8])
    r[11] = wobbe(v[11], v[7], r[7], v[8], r[8])
    r[20] = wobbe(v[20], v[16], r[6], v[18], r[8])
    r[21] = wobbe(v[21], v[17], r[7], v[18], r[8])
    print_column('convergence', r)

    # Appendix N, calorific values: the reported composition.
    u = []
    for i, n in enumerate(names):
        if i >= chrom_count:
            u.append(add_unc[i - chrom_count] / 100)
            continue
        g = DATA[n][5]
        lo, hi = RANGE[g]
        assert lo <= conc[i] <= hi
        a, b = METHANE_LINE if i == methane_index else LINE[g]
        u.append((a * conc[i] + b) / 100)

    def calorific(k, mix):
        total = D(0)
        for i, n in enumerate(names):
            if u[i] == 0:
                continue
            e = D('0.1') if DATA[n][4] <= 1 else D('0.2') if DATA[n][4] == 2 else D('0.3')
            total += u[i] ** 2 * (DATA[n][k] - ref(k, mix)) ** 2 + (conc[i] / 100) ** 2 * (e * DATA[n][k] / 100) ** 2
        return total.sqrt()
    UHs, UHi = calorific(2, v[2]), calorific(3, v[3])
    U = {2: UHs, 12: UHs, 3: UHi, 13: UHi, 4: v[4] * UHs / v[2], 14: v[4] * UHs / v[2], 5: v[5] * UHi / v[3],
         15: v[5] * UHi / v[3], 6: UHs * v[6] / v[2], 7: UHi * v[7] / v[3], 16: v[16] * UHs / v[2],
         17: v[17] * UHi / v[3]}
    # Molar mass: the mean measured molar fractions.
    n_rec = len(records)
    uM = []
    for i, n in enumerate(names):
        if i >= chrom_count:
            uM.append(add_unc[i - chrom_count] / 100)
            continue
        m = sum(rec[i] for rec in records) / n_rec
        g = DATA[n][5]
        lo, hi = RANGE[g]
        assert lo <= m <= hi
        a, b = METHANE_LINE if i == methane_index else LINE[g]
        uM.append((a * m + b) / 100)
    UM = spread(names, 0, DATA['methane'][0] if by_difference else D(0), uM)
    Urho = G * UM
    U.update({9: Urho, 19: Urho, 8: v[8] * Urho / v[9], 18: v[18] * Urho / v[19]})
    U[10] = wobbe(v[10], v[6], U[6], v[8], U[8])
    U[11] = wobbe(v[11], v[7], U[7], v[8], U[8])
    U[20] = wobbe(v[20], v[16], U[16], v[18], U[18])
    U[21] = wobbe(v[21], v[17], U[17], v[18], U[18])
    print_column('appendix N', U)

    if not by_difference:
        return
    inert = sum(c for c, n in zip(conc, names) if DATA[n][4] in INERT_ROWS)
    print(f'  inert {inert}')
    assert inert < 3
    Hs, Hi, Hvs, Hvi, rho = v[2], v[3], v[6], v[7], v[9]
    assert 883 <= Hs <= 916 and 891 < Hs <= 1440
    assert 796 <= Hi <= 825 and 803 < Hi <= 1260
    assert D('10758.605') / T <= Hvs <= D('11169.015') / T and D('10875.865') / T < Hvs
    assert D('9703.265') / T <= Hvi <= D('10055.045') / T and D('9791.21') / T < Hvi
    assert D('0.692') < rho <= D('1.21')
    M = {2: D('0.03') * Hs - D('25.5'), 3: D('0.0286') * Hi - D('21.8'), 6: D('0.03') * Hvs - D('1.06'),
         7: D('0.0285') * Hvi - D('0.905'), 9: D('0.0407') * rho - D('0.0263')}
    for row in list(M):
        M[row + 10] = M[row]
    print_column('appendix M', M, kcal=False)
    flags = {row: int(D(uncertainty_text(U[row]).replace(',', '.')) > D(uncertainty_text(M[row]).replace(',', '.')))
             for row in sorted(M)}
    print('  flags', flags)


def pure_methane():
    v = values_of(['methane'], [D(100)])
    print('== pure methane, 20 °C metering, 25 °C combustion')
    print('  values:', {row: fixed(value, 4 if row in (1, 8, 9, 18, 19) else 2) for row, value in sorted(v.items())})
    print('  kcal values:', [fixed(v[row] * KCAL, 2) for row in (6, 7, 10, 11, 16, 17, 20, 21)])
    print('  G', G, 'Hvs', v[6], v[16], 'd', v[8], v[18], 'rho', v[9], v[19], 'W', v[10])


pure_methane()
NAMES = ['methane', 'ethane', 'propane', 'nitrogen', 'carbon dioxide', 'helium']
RECORDS = [[D('94.80'), D('2.50'), D('0.80'), D('1.10'), D('0.79'), D('0.01')],
           [D('94.74'), D('2.52'), D('0.81'), D('1.12'), D('0.80'), D('0.01')]]
CONC = [D('94.77'), D('2.51'), D('0.805'), D('1.11'), D('0.795'), D('0.01')]
CONV = [abs(a - b) / 100 for a, b in zip(*RECORDS)]
example('natural gas, methane by difference, helium entered with 0.0005 % mol', NAMES, RECORDS, CONC, CONV,
        [D('0.0005')], 0, 5)
example('the same gas, methane by analysis', NAMES, RECORDS, CONC, CONV, [D('0.0005')], -1, 5)
example('methane by difference, helium entered without an uncertainty', NAMES, RECORDS, CONC, CONV, [D(0)], 0, 5)

# Group mass concentrations of the method C build at 20 °C: propane in C3+ and C3-C4.
v = values_of(NAMES, CONC)
propane = CONC[2] * DATA['propane'][0] / 100 * G / v[1]
print('== group masses: C3+ = C3-C4 =', propane, 'C5+ = C6+ = 0')
