#!/usr/bin/env python3
"""Reference texts for the volume and mass fractions of an entered
composition (tests/runs/entered_composition_test.cpp).

An independent calculation in 50-digit decimal arithmetic from the
GOST 31369-2021 component table (data/component-table-2021.csv): for the
components kept (molar fraction x of at least 0.005 %) mass_k = x_k * M_k and
vol_k = (1 - S_k^2) * x_k with S at the metering temperature, each normalised
to 100 %; the texts with 4 significant digits and ',' as separator, as
tests/support/number_texts.py writes them.

Run it to print the expected texts: python3 entered_composition.py
"""
import csv
import os
import sys
from decimal import Decimal as D, getcontext

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'support'))
from number_texts import TIES, digits_text  # noqa: E402

getcontext().prec = 50

with open(os.path.join(HERE, '..', '..', '..', 'data', 'component-table-2021.csv'), encoding='utf-8') as f:
    TABLE = {row['name']: row for row in csv.DictReader(f)}


def fractions(composition, column='S20', smallest='0.005'):
    kept = {name: D(x) if D(x) >= D(smallest) else D(0) for name, x in composition}
    mass = {n: x * D(TABLE[n]['MolarMass']) for n, x in kept.items()}
    vol = {n: (1 - D(TABLE[n][column]) ** 2) * x for n, x in kept.items()}
    ms, vs = sum(mass.values()), sum(vol.values())
    return ({n: digits_text(v * 100 / vs) for n, v in vol.items()},
            {n: digits_text(m * 100 / ms) for n, m in mass.items()})


def main():
    print('methane 95 + ethane 5 at 20 C (volume, mass):', fractions([('Метан', '95'), ('Этан', '5')]))
    print('methane 95, ethane 4.996, propane 0.004, kept:',
          fractions([('Метан', '95'), ('Этан', '4.996'), ('Пропан', '0.004')]))
    print('... the left-out propane among all:',
          fractions([('Метан', '95'), ('Этан', '4.996'), ('Пропан', '0.004')], smallest='0'))
    if TIES:
        sys.exit('rounding ties: ' + ', '.join(TIES))


if __name__ == '__main__':
    main()
