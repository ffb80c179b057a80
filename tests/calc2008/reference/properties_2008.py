#!/usr/bin/env python3
"""Reference figures for the GOST 31369-2008 property tests of Tarnwick.

An independent calculation, in 50-digit decimal arithmetic, of the property
values, their convergence and their expanded uncertainties (Appendix N and
Appendix M) for the worked examples of tests/calc2008, straight from the
formulas of GOST 31369-2008 (ISO 6976:1995) and of the uncertainty rules the
library follows. Texts are rounded half away from zero from the exact decimal
value. Run it to print the expected cells:  python3 properties_2008.py
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50

# Component data (ISO 6976:1995): molar mass, sqrt(b) at 20 °C, Hs and Hi at 25 °C, GOST 31371.7-2008 group.
DATA = {
    'methane': (D('16.043'), D('0.0436'), D('890.63'), D('802.6'), 1),
    'ethane': (D('30.07'), D('0.0894'), D('1560.69'), D('1428.64'), 2),
    'propane': (D('44.097'), D('0.1288'), D('2219.17'), D('2043.11'), 3),
    'nitrogen': (D('28.0135'), D('0.0173'), D('0'), D('0'), 18),
    'carbon dioxide': (D('44.01'), D('0.0728'), D('0'), D('0'), 14),
    'helium': (D('4.0026'), D('0'), D('0'), D('0'), 15),
}
TABLE_ROW = {'methane': 0, 'ethane': 1, 'propane': 2, 'nitrogen': 51, 'carbon dioxide': 53, 'helium': 48}
# GOST 31371.7-2008 measuring range and admissible expanded uncertainty line U = a x + b, per group.
RANGE = {1: (D(40), D('99.97')), 2: (D('0.001'), D(15)), 3: (D('0.001'), D(6)), 14: (D('0.005'), D(10)),
         15: (D('0.001'), D('0.5')), 18: (D('0.005'), D(15))}
LINE = {1: (D('-0.0023'), D('0.29')), 2: (D('0.04'), D('0.00026')), 3: (D('0.06'), D('0.00024')),
        14: (D('0.06'), D('0.0012')), 15: (D('0.06'), D('0.00024')), 18: (D('0.04'), D('0.0013'))}
METHANE_LINE = (D('-0.0187'), D('1.88'))  # methane by difference

T = D('293.15')                                 # metering 20 °C
G = D('101.325') / (T * D('8.31451'))           # kmol/m³ of the ideal gas
Z_AIR = D('0.99963')
M_AIR = D('28.9626')


def decade_count(x):
    """Decimals added per decade below 0.1, with the double threshold the library uses."""
    count, threshold = 0, 0.1
    while count < 10 and float(x) < threshold:
        count, threshold = count + 1, threshold * 0.1
    return count


def fixed(v, d):
    return str(D(v).quantize(D(1).scaleb(-d), rounding=ROUND_HALF_UP))


def trimmed(text):
    text = text[:14]
    if '.' in text:
        point = text.index('.')
        while len(text) > point + 2 and text.endswith('0'):
            text = text[:-1]
    return text


def uncertainty_text(u):
    if u >= 100:
        v = (D(u) / 10).quantize(D(1), rounding=ROUND_HALF_UP) * 10
        return f'{v}.0'
    d = 0 if u >= 10 else 1 if (u >= 1 or u == 0) else 2 + decade_count(u)
    return trimmed(fixed(u, d))


def properties(names, conc):
    x = [c / 100 for c in conc]
    M = sum(xi * DATA[n][0] for xi, n in zip(x, names))
    sb = sum(xi * DATA[n][1] for xi, n in zip(x, names))
    Hs = sum(xi * DATA[n][2] for xi, n in zip(x, names))
    Hi = sum(xi * DATA[n][3] for xi, n in zip(x, names))
    Z = 1 - sb * sb
    d, rho = M / M_AIR, M * G
    v = {'M': M, 'Z': Z, 'Hs': Hs, 'Hi': Hi, 'HsMass': Hs / M, 'HiMass': Hi / M, 'HsVol': Hs * G, 'HiVol': Hi * G,
         'd': d, 'rho': rho, 'dR': d * Z_AIR / Z, 'rhoR': rho / Z, 'HsVolR': Hs * G / Z, 'HiVolR': Hi * G / Z}
    v['WHs'], v['WHi'] = v['HsVol'] / d.sqrt(), v['HiVol'] / d.sqrt()
    v['WHsR'], v['WHiR'] = v['HsVolR'] / v['dR'].sqrt(), v['HiVolR'] / v['dR'].sqrt()
    return v


def wobbe(W, Hv, uHv, dd, ud):
    return W * ((uHv / Hv) ** 2 + (ud / (2 * dd)) ** 2).sqrt()


def example(title, names, records, conc, add_unc, methane_index, chrom_count):
    n = len(records)
    v = properties(names, conc)
    by_difference = methane_index >= 0
    print(f'== {title}')
    for key in ('M', 'Z', 'Hs', 'Hi', 'HsMass', 'HsVol', 'd', 'rho', 'WHs', 'HsVolR', 'dR', 'rhoR', 'WHsR', 'WHiR'):
        print(f'  value {key:7} {v[key]}')

    # Convergence: r_i = 2 sqrt(2) s_i of the fractions; property spread by sensitivity (P_i - P_ref).
    mean = [sum(r[i] for r in records) / n for i in range(len(names))]
    r = [2 * D(2).sqrt() * (sum(((rec[i] - mean[i]) / 100) ** 2 for rec in records) / (n - 1)).sqrt()
         for i in range(len(names))]
    ref = lambda k, mix: DATA['methane'][k] if by_difference else mix
    spread = lambda k, mix, u: sum(((DATA[nm][k] - ref(k, mix)) * ui) ** 2 for nm, ui in zip(names, u)).sqrt()
    rM, rHs, rHi = spread(0, v['M'], r), spread(2, v['Hs'], r), spread(3, v['Hi'], r)
    conv = {'M': rM, 'd': rM / M_AIR, 'rho': rM * G, 'Hs': rHs, 'Hi': rHi, 'HsMass': rHs / v['M'],
            'HsVol': rHs * G, 'HiVol': rHi * G}
    conv['WHs'] = wobbe(v['WHs'], v['HsVol'], rHs * G, v['d'], rM / M_AIR)
    conv['WHiR'] = wobbe(v['WHiR'], v['HiVolR'], rHi * G, v['dR'], rM / M_AIR)
    for key, value in conv.items():
        print(f'  convergence {key:7} {value} -> {uncertainty_text(value)}')

    # Appendix N, calorific-value pass over conc (all components in range here).
    sHs = sHi = D(0)
    for i, nm in enumerate(names):
        M_i, _, Hs_i, Hi_i, g = DATA[nm]
        if i >= chrom_count:
            U = add_unc[i - chrom_count] / 100
        else:
            lo, hi = RANGE[g]
            assert lo <= conc[i] <= hi
            a, b = METHANE_LINE if i == methane_index else LINE[g]
            U = (a * conc[i] + b) / 100
        h = D('0.1') if TABLE_ROW[nm] <= 1 else D('0.2') if TABLE_ROW[nm] == 2 else D('0.3')
        xi = conc[i] / 100
        sHs += (Hs_i - ref(2, v['Hs'])) ** 2 * U ** 2 + xi ** 2 * (h * Hs_i / 100) ** 2
        sHi += (Hi_i - ref(3, v['Hi'])) ** 2 * U ** 2 + xi ** 2 * (h * Hi_i / 100) ** 2
    UHs, UHi = sHs.sqrt(), sHi.sqrt()
    # Molar-mass pass over the mean measured fractions of the measured components.
    sM = D(0)
    for i in range(chrom_count):
        M_i, _, _, _, g = DATA[names[i]]
        a, b = METHANE_LINE if i == methane_index else LINE[g]
        U = (a * mean[i] + b) / 100
        sM += ((M_i - (DATA['methane'][0] if by_difference else 0)) * U) ** 2
    UM = sM.sqrt()
    Urho = G * UM
    unc = {'M': UM, 'Hs': UHs, 'Hi': UHi, 'HsMass': v['HsMass'] * UHs / v['Hs'], 'HsVol': v['HsVol'] * UHs / v['Hs'],
           'HiVolR': v['HiVolR'] * UHi / v['Hi'], 'rho': Urho, 'd': v['d'] * Urho / v['rho'],
           'dR': v['dR'] * Urho / v['rhoR']}
    unc['WHs'] = wobbe(v['WHs'], v['HsVol'], unc['HsVol'], v['d'], unc['d'])
    unc['WHiR'] = wobbe(v['WHiR'], v['HiVolR'], unc['HiVolR'], v['dR'], unc['dR'])
    for key, value in unc.items():
        print(f'  appendix N {key:7} {value} -> {uncertainty_text(value)}')

    # Appendix M (methane by difference only): the upper lines apply to this gas.
    if by_difference:
        assert 891 < v['Hs'] <= 1440 and 803 < v['Hi'] <= 1260 and D('0.692') < v['rho'] <= D('1.21')
        assert D('10875.865') / T < v['HsVol'] <= D('16914.755') / T
        assert D('9791.21') / T < v['HiVol'] <= D('15390.375') / T
        m = {'Hs': D('0.03') * v['Hs'] - D('25.5'), 'Hi': D('0.0286') * v['Hi'] - D('21.8'),
             'HsVol': D('0.03') * v['HsVol'] - D('1.06'), 'HiVol': D('0.0285') * v['HiVol'] - D('0.905'),
             'rho': D('0.0407') * v['rho'] - D('0.0263')}
        for key, value in m.items():
            print(f'  appendix M {key:7} {value} -> {uncertainty_text(value)}')


def pure_methane():
    """Pure methane metered at 20 °C, burnt at 15 °C: the value cells with the GOST rounding."""
    M, sqrt_b, Hs, Hi = D('16.043'), D('0.0436'), D('891.56'), D('802.69')
    Z = 1 - sqrt_b * sqrt_b
    d, rho = M / M_AIR, M * G
    dR = d * Z_AIR / Z
    rows = [M, Z, Hs, Hi, Hs / M, Hi / M, Hs * G, Hi * G, d, rho, Hs * G / d.sqrt(), Hi * G / d.sqrt(),
            Hs, Hi, Hs / M, Hi / M, Hs * G / Z, Hi * G / Z, dR, rho / Z, Hs * G / Z / dR.sqrt(), Hi * G / Z / dR.sqrt()]
    print('== pure methane')
    for row, value in enumerate(rows):
        # M and Z with 4 significant digits (10 <= M < 100: 2 decimals; Z < 1: 4 decimals).
        decimals = 4 if row in (1, 8, 9, 18, 19) else 2
        print(f'  row {row:2} {value} -> {fixed(value, decimals)}')


pure_methane()
NAMES = ['methane', 'ethane', 'propane', 'nitrogen', 'carbon dioxide', 'helium']
RECORDS = [[D('94.80'), D('2.50'), D('0.80'), D('1.10'), D('0.79'), D('0.01')],
           [D('94.74'), D('2.52'), D('0.81'), D('1.12'), D('0.80'), D('0.01')]]
CONC = [D('94.77'), D('2.51'), D('0.805'), D('1.11'), D('0.795'), D('0.01')]
example('methane by difference, helium entered with 0.0005 % mol', NAMES, RECORDS, CONC, [D('0.0005')], 0, 5)
example('the same gas, methane by analysis', NAMES, RECORDS, CONC, [D('0.0005')], -1, 5)
