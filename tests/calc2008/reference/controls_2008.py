#!/usr/bin/env python3
"""Reference figures for the tests of Tarnwick's GOST 31371.7-2008 calculations.

An independent calculation in 50-digit decimal arithmetic, straight from the
standard's normative lines, of the limits, uncertainties and fractions that
tests/calc2008 expect. Run it to print them:  python3 controls_2008.py
"""
from decimal import Decimal as D, getcontext

getcontext().prec = 50

# GOST 31371.7-2008 lines U = a x + b (admissible expanded uncertainty) and
# r = a x + b (convergence limit) of the groups used here.
U_LINE = {'ethane': (D('0.04'), D('0.00026')), 'carbon dioxide': (D('0.06'), D('0.0012')),
          'helium': (D('0.06'), D('0.00024'))}
R_LINE = {'ethane': (D('0.02'), D('0.00008')), 'carbon dioxide': (D('0.03'), D('0.0004'))}
METHANE_U = (D('-0.0187'), D('1.88'))  # methane determined by difference

# ISO 6976:1995: molar mass and compression factor at 20 °C.
M = {'methane': D('16.043'), 'ethane': D('30.07')}
Z20 = {'methane': D('0.9981'), 'ethane': D('0.992')}


def line(coefficients, x):
    a, b = coefficients
    return a * x + b


def calibration_limit(name, c):
    """0.8 sqrt(U%² - 2 r%²), U and r relative to the certified fraction c."""
    u = line(U_LINE[name], c) * 100 / c
    r = line(R_LINE[name], c) * 100 / c
    return D('0.8') * (u * u - 2 * r * r).sqrt()


def convergence_limit(u, r):
    """1.4 sqrt(u² - 2 r²)."""
    return D('1.4') * (u * u - 2 * r * r).sqrt()


def main():
    k = [D('1.000'), D('1.004'), D('1.002')]
    mean = sum(k) / 3
    print('calibration control, ethane at 5 %: mean', mean, 'relative range', 100 * (max(k) - min(k)) / mean,
          'limit', calibration_limit('ethane', D(5)))
    print('calibration control, carbon dioxide at 0.004 %: limit', calibration_limit('carbon dioxide', D('0.004')))

    x = (D('5.02') + D('5.03')) / 2
    u, r = line(U_LINE['ethane'], x), line(R_LINE['ethane'], x)
    print('accuracy, ethane 5.02/5.03: U_m', u, 'r', r, 'admissible range', convergence_limit(u, r),
          'admissible deviation', line(U_LINE['ethane'], D(5)))

    print('accuracy, additional helium at 0.02 %: admissible U', line(U_LINE['helium'], D('0.02')))

    uc, rc = line(U_LINE['ethane'], D(5)), line(R_LINE['ethane'], D(5))
    print('composition, ethane with the gas at 5 %: admissible range', convergence_limit(uc, rc))

    # Methane (by difference) 95 %, ethane 5 %: fractions and the uncertainties they are rounded to.
    x = {'methane': D(95), 'ethane': D(5)}
    u = {'methane': line(METHANE_U, D(95)), 'ethane': line(U_LINE['ethane'], D(5))}
    volume_sum = sum(x[n] * Z20[n] for n in x)
    mass_sum = sum(x[n] * M[n] for n in x)
    for n in x:
        volume = 100 * x[n] * Z20[n] / volume_sum
        mass = 100 * x[n] * M[n] / mass_sum
        print(n, 'U', u[n], 'volume', volume, '(U', volume * u[n] / x[n], ') mass', mass, '(U', mass * u[n] / x[n], ')')


if __name__ == '__main__':
    main()
