#!/usr/bin/env python3
"""Reference texts for the worked example of the GOST 31371.7-2020 method C
composition (tests/calc2020/composition_example_test.cpp).

An independent calculation in 50-digit decimal arithmetic, straight from the
rules of the method C composition:

* the input records as the run's input assembly builds them: with methane by
  analysis each chromatogram's peaks are normalised to 100 % less the
  additional components, ConcNorm = (100 - S_add) * Conc / S_peaks;
* the mean of a component is the mean of its normalised fractions over the
  two chromatograms, the raw mean that of the measured ones, the range
  |x1 - x2| of the measured ones;
* the expanded uncertainty U = a*m + b by the component's row of the method C
  table of GOST 31371.7-2020 (carbon dioxide at or below 0.025 % takes
  a = 0.18, b = 0.0005), the repeatability limit 1.4*(a*m' + b) with the raw
  mean m', the relative uncertainty 100*U/m; an additional component takes
  the mean of its entered uncertainties;
* a component outside its measuring range gets no uncertainty (report type 0)
  or its line's (passport types 1..3); one below 0.005 % is left out;
* volume fractions m*(1 - s^2) with the summation factor s at 20 °C and mass
  fractions m*M, each normalised to 100 %; the block of excluded components
  computes them for the composition with the excluded values restored;
* the texts: fixed(v, d) rounds half away from zero to at most 10
  significant digits and d decimals; FloatToStrDigits, FloatToStrUncertainty
  and UncertaintyDecimals as the number texts of the 2020 libraries define
  them; ',' as the separator;
* passport type 3: the chromatogram values in the decimals of the
  uncertainty, volume and mass fractions with 3 decimals, the excluded rows
  showing the block's texts, methane's volume and mass cells making their
  columns add up to 100; the totals of the header; the group mass
  concentrations C3+, C3-C4, C5+, C6+ divided by the molar volume of the real
  gas at 20 °C, V = Z*8.3144621*293.15/p with Z = 1 - (p/101.325)*S^2.

Component data (molar mass, summation factor at 20 °C) come from
data/component-table-2021.csv. Every text is also checked for a rounding tie
within 1e-9 of its last digit, which double arithmetic could round the other
way; none of the example's texts is that close. Run it to print the
expected texts: python3 composition_c.py
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from number_texts import TIES, digits_text, fixed, uncertainty_decimals, uncertainty_text  # noqa: E402

getcontext().prec = 50

HERE = os.path.dirname(os.path.abspath(__file__))
CSV = os.path.join(HERE, '..', '..', '..', 'data', 'component-table-2021.csv')
with open(CSV, encoding='utf-8') as f:
    TABLE = {row['name']: row for row in csv.DictReader(f)}

# Method C table of GOST 31371.7-2020 by component: range [min, max] and line U = a x + b, % mol.
NORMS = {
    'Метан': ('40', '99.97', '0.006', '0'),
    'Этан': ('0.005', '15', '0.04', '0.001'),
    'Пропан': ('0.005', '6', '0.06', '0.001'),
    '2-Метилпропан': ('0.005', '4', '0.06', '0.001'),
    'н-Бутан': ('0.005', '4', '0.06', '0.001'),
    '2-Метилбутан': ('0.005', '2', '0.07', '0.0009'),
    'н-Пентан': ('0.005', '2', '0.07', '0.0009'),
    '2,2-Диметилпропан': ('0.005', '0.05', '0.1', '0.0008'),
    'C6+': ('0.005', '1.5', '0.15', '0.0007'),
    'Диоксид углерода': ('0.005', '10', '0.07', '0.003'),
    'Азот': ('0.005', '15', '0.04', '0.0025'),
    'Гелий': ('0.005', '0.5', '0.09', '0.0008'),
}
LOW_CO2 = (D('0.18'), D('0.0005'))
# Hydrocarbon groups by component (method C codes 3..13 C3+, 3..5 C3-C4, 6..13 C5+, 9..13 C6+).
GROUPS = {'Пропан': (0, 1), '2-Метилпропан': (0, 1), 'н-Бутан': (0, 1), '2-Метилбутан': (0, 2),
          'н-Пентан': (0, 2), '2,2-Диметилпропан': (0, 2), 'C6+': (0, 2, 3)}

# The example: twelve peaks in two chromatograms, methane by analysis, and
# hydrogen sulphide entered by hand with its uncertainty.
PEAKS = [
    ('Метан', '94.712', '94.698'),
    ('Этан', '2.851', '2.857'),
    ('Пропан', '0.8123', '0.8141'),
    ('2-Метилпропан', '0.1204', '0.1209'),
    ('н-Бутан', '0.1512', '0.1508'),
    ('2-Метилбутан', '0.0451', '0.0456'),
    ('н-Пентан', '0.0332', '0.0329'),
    ('2,2-Диметилпропан', '0.0021', '0.0023'),
    ('C6+', '0.0421', '0.0418'),
    ('Диоксид углерода', '0.0186', '0.0191'),
    ('Азот', '1.0712', '1.0694'),
    ('Гелий', '0.0152', '0.0149'),
]
ADDED = ('Сероводород', D('0.0062'), D('0.0009'))
GAS = [('Метан', '92.5', '0.21'), ('Этан', '3.96', '0.079'), ('Пропан', '1.02', '0.031'),
       ('Диоксид углерода', '0.0205', '0.0011'), ('Азот', '1.51', '0.031'), ('Гелий', '0.0197', '0.0007')]
P = D('101.325')

def by_u(v, u):
    return fixed(v, uncertainty_decimals(u))[:14]


def number(text):
    return D(text.replace(',', '.')) if text != ' -' else D(0)


def compute(passport):
    names = [p[0] for p in PEAKS] + [ADDED[0]]
    x = [[D(p[1]) for p in PEAKS] + [ADDED[1]], [D(p[2]) for p in PEAKS] + [ADDED[1]]]
    peaks = len(PEAKS)
    norm = []
    for rec in x:
        s_all = sum(rec[:peaks])
        norm.append([(100 - ADDED[1]) * v / s_all for v in rec[:peaks]] + [ADDED[1]])
    passport_passes = passport in (1, 2, 3)
    rows, comp = [], []
    for i, name in enumerate(names):
        m = (norm[0][i] + norm[1][i]) / 2
        raw = (x[0][i] + x[1][i]) / 2
        r = abs(x[0][i] - x[1][i])
        row = {'name': name, 'c1': digits_text(x[0][i]), 'c2': digits_text(x[1][i]), 'mean': digits_text(m),
               'unc': ' -', 'diff': uncertainty_text(r), 'norm': ' -', 'rel': ' -', 'flag': 0, 'disc': 0}
        c = {'m': m, 'before': m, 'U': D(0), 'r': r}
        if i >= peaks:  # the additional component
            U = ADDED[2]
            line = None
        else:
            lo, hi, a, b = (D(v) for v in NORMS[name])
            if name == 'Диоксид углерода' and m <= D('0.025'):
                a, b = LOW_CO2
            line = (a, b)
            U = a * m + b
            if not lo <= m <= hi:
                row['flag'] = 1
                c['out'] = True
                if not passport_passes:
                    U = None
        if U is not None:
            c['U'] = U
            row['unc'] = by_u(U, U)
            row['mean'] = by_u(m, U)
            if passport_passes:
                row['c1'], row['c2'] = by_u(x[0][i], U), by_u(x[1][i], U)
            if line:
                limit = (line[0] * raw + line[1]) * D('1.4')
                assert limit >= r, name
                row['norm'] = uncertainty_text(limit)
            row['rel'] = fixed(100 * U / m, 2)
        if m < D('0.005'):
            c['excluded'] = m
            c['m'] = D(0)
        rows.append(row)
        comp.append(c)

    def fractions(values):
        mass = [v * D(TABLE[n]['MolarMass']) for v, n in zip(values, names)]
        vol = [v * (1 - D(TABLE[n]['S20']) ** 2) for v, n in zip(values, names)]
        sm, sv = sum(mass), sum(vol)
        return [v * 100 / sv for v in vol], [w * 100 / sm for w in mass]

    means = [c['m'] for c in comp]
    vol, mass = fractions(means)
    zero = []
    excluded = [i for i, c in enumerate(comp) if 'excluded' in c]
    if excluded:
        y = [c.get('excluded', c['m']) for c in comp]
        zvol, zmass = fractions(y)
        for i in excluded:
            U = comp[i]['U']
            if U == 0:
                text = (lambda v: fixed(v, 3)) if passport_passes else digits_text
                texts = [text(y[i]), text(zvol[i]), text(zmass[i])]
            elif passport_passes:
                texts = [by_u(y[i], U), fixed(zvol[i], 3), fixed(zmass[i], 3)]
            else:
                texts = [by_u(y[i], U), by_u(zvol[i], zvol[i] * U / y[i]), by_u(zmass[i], zmass[i] * U / y[i])]
            zero.append((names[i], *texts))
    for i, (row, c) in enumerate(zip(rows, comp)):
        m, U = c['m'], c['U']
        row['m4'] = fixed(m, 4)
        if U == 0:
            row['molar'] = row['m4'] = digits_text(m)
        else:
            row['molar'] = by_u(m, U)
        for key, f in (('vol', vol[i]), ('mass', mass[i])):
            if passport_passes:
                row[key] = fixed(f, 3)
            elif U == 0:
                row[key] = digits_text(f)
            else:
                row[key] = by_u(f, f * U / m)
    totals = None
    if passport_passes:
        for name, molar, zv, zm in zero:
            row = rows[names.index(name)]
            row['molar'], row['vol'], row['mass'] = molar, zv, zm
        methane = rows[0]
        for key in ('vol', 'mass'):
            total = sum(number(row[key]) for row in rows)
            methane[key] = fixed(100 - total + number(methane[key]), 3)
        mean_sum = sum(c['before'] for c in comp)
        chrom = [sum(rec) for rec in norm]
        s = sum(m * D('0.01') * D(TABLE[n]['S20']) for m, n in zip(means, names))
        z = 1 - (P / D('101.325')) * s * s
        volume = z * D('8.3144621') * D('293.15') / P
        groups = [D(0)] * 4
        for m, n in zip(means, names):
            for g in GROUPS.get(n, ()):
                groups[g] += m * D(TABLE[n]['MolarMass']) * D('0.01')
        totals = [fixed(mean_sum, 3), fixed(sum(vol), 3), fixed(sum(mass), 3), fixed(chrom[0], 2),
                  fixed(chrom[1], 2), fixed(mean_sum, 2)] + \
                 [fixed(g / volume * 1000, d) for g, d in zip(groups, (2, 2, 3, 3))]
    return rows, zero, totals, means, [c['U'] for c in comp]


def print_case(passport):
    rows, zero, totals, means, unc = compute(passport)
    print(f'// passport type {passport}: name, chromatogram 1, 2, mean, U, range, limit, relative U, '
          'flags, molar, volume, mass, 4 decimals')
    for r in rows:
        cells = [r[k] for k in ('name', 'c1', 'c2', 'mean', 'unc', 'diff', 'norm', 'rel')]
        cells2 = [r[k] for k in ('molar', 'vol', 'mass', 'm4')]
        print('{' + ', '.join(f'"{c}"' for c in cells) + f', {r["flag"]}, {r["disc"]}, ' +
              ', '.join(f'"{c}"' for c in cells2) + '},')
    print('// excluded block:', zero)
    if totals:
        print('// totals:', totals)
    print('// composition handed to the properties (mean, U):')
    print('{' + ', '.join(f'{float(m)!r}' for m in means) + '}')
    print('{' + ', '.join(f'{float(u)!r}' for u in unc) + '}')


print('// calibration gas rows:', [(n, digits_text(D(c)), digits_text(D(u))) for n, c, u in GAS])
print_case(0)
print_case(3)
assert not TIES, TIES
