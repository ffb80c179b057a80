"""The program's number texts, written independently in decimal arithmetic
for the reference scripts of the tests:

* fixed(v, d) rounds half away from zero to at most 10 significant digits
  and d decimals, ',' as the separator, and records in TIES every value that
  lies within 1e-9 of a rounding tie (double arithmetic could round it the
  other way);
* digits_text: a value with `digits` significant digits (FloatToStrDigits);
* uncertainty_text: an uncertainty with two significant digits
  (FloatToStrUncertainty);
* uncertainty_decimals: the decimals of a value and its uncertainty by the
  GOST rule (UncertaintyDecimals).
"""
from decimal import Decimal as D, ROUND_HALF_UP

TIES = []


def decades(x):
    count, threshold = 0, 0.1
    while count < 10 and float(x) < threshold:
        count, threshold = count + 1, threshold * 0.1
    return count


def fixed(v, d):
    v = D(v)
    q = d
    if v != 0:
        q = min(d, 9 - v.copy_abs().adjusted())
    quantum = D(1).scaleb(-q)
    rounded = v.quantize(quantum, rounding=ROUND_HALF_UP)
    remainder = abs(v - v.quantize(quantum, rounding='ROUND_DOWN')) / quantum
    if abs(remainder - D('0.5')) < D('1e-9'):
        TIES.append((v, d))
    text = str(rounded.quantize(D(1).scaleb(-d)) if d > 0 else rounded.quantize(D(1)))
    if text.startswith('-') and rounded == 0:
        text = text[1:]
    return text.replace('.', ',')


def digits_text(x, digits=4):
    if x >= 1:
        d = digits - 1 - (x >= 10) - (x >= 100)
        d = max(d, 0)
    elif x == 0:
        d = 1
    else:
        d = digits + decades(x)
    s = fixed(x, d)[:14]
    if ',' in s:
        s = s.rstrip('0')
    if s.endswith(','):
        s += '0'
    return s


def uncertainty_text(u):
    p = 0 if u >= 10 else 1 if (u >= 1 or u == 0) else 2 + decades(u)
    s = fixed(u, p)[:14]
    if ',' in s:
        s = s.rstrip('0')
    if s.endswith(','):
        s = s[:-1] if len(s) > 2 else s + '0'
    return s


def uncertainty_decimals(u):
    if u >= 10:
        return 0
    if u >= 1:
        return 0 if fixed(u, 1)[0] > '2' else 1
    if u == 0:
        return 1
    d = 1 + decades(u)
    s = fixed(u, d)
    if D(s.replace(',', '.')) >= 1:
        return d
    if s[-1] in '12':
        return d + 1
    if s[-1] == '3':
        return d + 1 if fixed(u, d + 1)[-2] == '2' else d
    return d
