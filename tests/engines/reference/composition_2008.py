#!/usr/bin/env python3
"""Reference texts for the composition by GOST 31371.7-2008 and the
properties per chromatogram (tests/engines/composition_2008_test.cpp,
tests/engines/properties_per_chrom_2008_test.cpp).

An independent calculation in 50-digit decimal arithmetic from the rules of
GOST 31371.7-2008 as the composition applies them:

* the mean m of the analyses (the normalised fractions with methane by
  analysis), its range [min, max] of the component's group, widened by the
  class of m (m clamped to [0.001, 40]) where m lies outside;
* the admissible expanded uncertainty U(m) = a*m + b of the group (for the
  methane by difference -0.0187*m + 1.88), the mean and U written to the
  decimals of the GOST rule;
* the repeatability limit 1.4*sqrt(U(xg)^2 - 2*r(xg)^2) at the certified
  fraction xg, r(x) = a*x + b of the group;
* the relative deviation (xg - m)*100/m against every band that holds m;
* the texts as tests/support/number_texts.py writes them (4 significant
  digits, ',' as separator).

Run it to print the expected texts: python3 composition_2008.py
"""
import os
import sys
from decimal import Decimal as D, getcontext

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from number_texts import TIES, digits_text, fixed, uncertainty_decimals, uncertainty_text  # noqa: E402

getcontext().prec = 50

# Group: range [min, max], U = a x + b, r = a x + b.
GROUPS = {
    'methane': ('40', '99.97', '-0.0023', '0.29', '-0.0012', '0.15'),
    'methane by difference': ('40', '99.97', '-0.0187', '1.88', '-0.0093', '0.939'),
    'ethane': ('0.001', '15', '0.04', '0.00026', '0.02', '0.00008'),
    'propane': ('0.001', '6', '0.06', '0.00024', '0.03', '0.00008'),
    'carbon dioxide': ('0.005', '10', '0.06', '0.0012', '0.03', '0.0004'),
    'nitrogen': ('0.005', '15', '0.04', '0.0013', '0.02', '0.0004'),
}
BANDS = [('0.001', '0.1', '-50', '100'), ('0.1', '1', '-50', '50'), ('1', '10', '-10', '10'),
         ('10', '50', '-5', '5'), ('50', '100', '-3', '3')]
# Widening by the class of x: (above, up to, lower %, upper %).
CLASSES = [('10', '40', '2', '2'), ('1', '10', '5', '5'), ('0.1', '1', '20', '20'), ('0.01', '0.1', '50', '50'),
           ('0.001', '0.01', '50', '100')]


def widened(lo, hi, x):
    x = min(max(x, D('0.001')), D('40'))
    for above, upto, wl, wh in CLASSES:
        if D(above) < x <= D(upto):
            return max(lo - lo * D(wl) / 100, D(0)), min(hi + hi * D(wh) / 100, D(100))
    return lo, hi


def row(group, xs, xg=None):
    lo, hi, ua, ub, ra, rb = (D(v) for v in GROUPS[group])
    xs = [D(x) for x in xs]
    m = sum(xs) / len(xs)
    out = {'ChromConc': [digits_text(x) for x in xs]}
    if not lo <= m <= hi:
        lo, hi = widened(lo, hi, m)
        out['widened'] = (lo, hi)
        if not lo <= m <= hi:
            out['out of range'] = True
            return out
    u = ua * m + ub
    d = uncertainty_decimals(u)
    out.update(MeanConc=fixed(m, d), Uncertainty=fixed(u, d), Conc4=fixed(m, 4))
    if len(xs) > 1:
        rng = abs(xs[0] - xs[1])
        out['Range'] = uncertainty_text(rng)
        if xg is not None and group != 'methane by difference':
            xg = D(xg)
            disc = (ua * xg + ub) ** 2 - 2 * (ra * xg + rb) ** 2
            if disc > 0:
                limit = D('1.4') * disc.sqrt()
                out.update(RangeLimit=uncertainty_text(limit), L=f'{limit:.6f}', RangeFlag=int(limit < rng))
    if xg is not None and group != 'methane by difference':
        dev = (D(xg) - m) * 100 / m
        out['failed bands'] = sum(1 for a, b, dl, dh in BANDS
                                  if D(a) <= m <= D(b) and not D(dl) <= dev <= D(dh))
    return out


CASES = [
    ('propane by difference, certified 1.0', 'propane', ['1.04', '0.96'], '1.0'),
    ('ethane beside it, certified 4.0', 'ethane', ['4.0', '4.0'], '4.0'),
    ('methane by difference', 'methane by difference', ['94.96', '95.04'], None),
    ('propane 1.00 against 0.8', 'propane', ['1.0', '1.0'], '0.8'),
    ('nitrogen 15.2', 'nitrogen', ['15.2', '15.2'], '15.2'),
    ('nitrogen 15.4', 'nitrogen', ['15.4', '15.4'], '15.4'),
    ('methane by analysis 99.98', 'methane', ['99.98', '99.98'], None),
    ('ethane 0.0009', 'ethane', ['0.0009'], None),
    ('carbon dioxide 0.002', 'carbon dioxide', ['0.002', '0.002'], None),
    ('methane by analysis 90/99 normalised', 'methane', [D(90) * 100 / 99] * 2, None),
    ('ethane 9/99 normalised', 'ethane', [D(9) * 100 / 99] * 2, None),
]

if __name__ == '__main__':
    for title, group, xs, xg in CASES:
        print(f'{title}: {row(group, xs, xg)}')
    print('block molar text of 0.002:', digits_text(D('0.002')), '; of 0.003:', digits_text(D('0.003')))
    print('value text of 0:', digits_text(D(0)), '; of 2.1:', digits_text(D('2.1')))
    if TIES:
        sys.exit(f'rounding ties: {TIES}')
