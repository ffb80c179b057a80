#!/usr/bin/env python3
"""Reference texts for the GOST 31371.7-2020 method A and method B
composition (tests/engines/composition_2020ab_test.cpp).

An independent calculation in 50-digit decimal arithmetic from the rules of
the standard's methods A and B, for the ordinary report (no passport):

* the mean W of a component is the mean of its normalised fractions over the
  chromatograms (methane by analysis), of its measured ones otherwise; J the
  mean of the measured ones; d = |x1 - x2|;
* inside the measuring range [Low, High] of its row the expanded uncertainty
  is U = a*W + b, the repeatability limit 1.4*(a*J + b), the relative
  uncertainty 100*U/W; method B below its range but not below method A's
  takes method A's line; outside the range no uncertainty;
* methane by difference: U(m) = sqrt(sum of the other components' U^2);
* the calibration gas c against J: for every class [XLow, XHigh] holding J
  the ratio must lie within [FactorLow, FactorHigh];
* a component below 0.005 % is left out (its mean set to 0) after its row;
* volume fractions W*(1 - s^2) with the summation factor s at 20 °C and mass
  fractions W*M, each normalised to 100 %;
* the texts as tests/support/number_texts.py writes them (4 significant
  digits, ',' as separator).

Component data come from data/component-table-2021.csv. The script stops
when a text lies on a rounding tie, which double arithmetic could round the
other way. Run it to print the expected texts:
python3 composition_2020ab.py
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

# Rows of GOST 31371.7-2020: range [Low, High] and line U = a x + b, % mol.
NORMS = {
    'A': {
        'Метан': ('40', '99.97', '-0.0023', '0.29'),
        'Этан': ('0.001', '15', '0.04', '0.00026'),
        'Пропан': ('0.001', '6', '0.06', '0.00024'),
        'Азот': ('0.005', '15', '0.04', '0.0013'),
    },
    'B': {
        'Метан': ('40', '99.97', '-0.0023', '0.29'),
        'Этан': ('0.005', '15', '0.04', '0.0013'),
        'Пропан': ('0.005', '6', '0.06', '0.0012'),
        'Азот': ('0.005', '15', '0.04', '0.0013'),
    },
}
RATIOS = [('0.001', '0.01', '0.5', '3'), ('0.01', '1', '0.5', '2'), ('1', '15', '0.5', '1.5'),
          ('40', '75', '0.8', '1.2'), ('75', '90', '0.9', '1.1'), ('90', '100', '0.95', '1.05')]

# The worked sample: methane by analysis, two chromatograms whose peaks add
# up to 100 %, and the first calibration gas.
SAMPLE = [('Метан', '94.56', '94.66'), ('Этан', '4.02', '3.98'), ('Пропан', '0.92', '0.88'),
          ('Азот', '0.50', '0.48')]
GAS = {'Метан': '90', 'Этан': '5', 'Пропан': '1.2', 'Азот': '0.9'}


def line(method, name, w):
    low, high, a, b = (D(v) for v in NORMS[method][name])
    if low <= w <= high:
        return a, b
    if method == 'B' and name != 'Метан' and D('0.001') <= w < low:
        a_low, _, a_a, a_b = (D(v) for v in NORMS['A'][name])
        return a_a, a_b
    return None


def deviates(c, j):
    return any(D(lo) <= j <= D(hi) and not (D(flo) * j <= c <= D(fhi) * j) for lo, hi, flo, fhi in RATIOS)


def compute(method, sample, gas):
    rows = []
    for name, *values in sample:
        xs = [D(v) for v in values]
        w = sum(xs) / len(xs)
        row = {'name': name, 'Mean': w}
        ab = line(method, name, w)
        u = D(0)
        if ab is not None:
            a, b = ab
            u = a * w + b
            e = uncertainty_decimals(u)
            row['MeanText'] = fixed(w, e)
            row['UncText'] = fixed(u, e)
            row['RelUncText'] = fixed(u * 100 / w, 2)
            if len(xs) == 2:
                row['DiffText'] = uncertainty_text(abs(xs[0] - xs[1]))
                row['NormText'] = uncertainty_text(D('1.4') * (a * w + b))
            if deviates(D(gas[name]), w):
                row['UncText'] = row['RelUncText'] = ' -'
        row['U'] = u
        rows.append(row)
    mass = [r['Mean'] * D(TABLE[r['name']]['MolarMass']) for r in rows]
    volume = [r['Mean'] * (1 - D(TABLE[r['name']]['S20']) ** 2) for r in rows]
    mass = [m * 100 / sum(mass) for m in mass]
    volume = [v * 100 / sum(volume) for v in volume]
    for r, m, v in zip(rows, mass, volume):
        u, w = r['U'], r['Mean']
        r['MolarText'] = fixed(w, uncertainty_decimals(u)) if u else digits_text(w)
        r['Molar4Text'] = fixed(w, 4) if u else r['MolarText']
        r['VolumeText'] = fixed(v, uncertainty_decimals(v * u / w)) if u else digits_text(v)
        r['MassText'] = fixed(m, uncertainty_decimals(m * u / w)) if u else digits_text(m)
    return rows


def main():
    for method in 'AB':
        print(f'method {method}:')
        for r in compute(method, SAMPLE, GAS):
            texts = {k: v for k, v in r.items() if k.endswith('Text')}
            print(' ', r['name'], texts)
    if TIES:
        sys.exit(f'rounding ties: {TIES}')


if __name__ == '__main__':
    main()
