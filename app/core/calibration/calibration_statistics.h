// Numeric routines of the calibrations: the least-squares polynomial fit,
// the inverse of a linear calibration characteristic, the relative deviation
// of one point, the relative residual standard deviation and the correlation
// coefficient of a component's points, and the significance of the highest
// term of a polynomial model. Free functions on plain values; no state.
//
// Units: molar fractions, reference values and inverses in % (mol);
// deviations and relative standard deviations in %.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace korvel::core {

// A linear calibration characteristic: the detector's response x to a
// component of molar fraction c is Intercept + Slope·c (model 1) or Slope·c
// (model 0, through the origin; the intercept is not used).
struct CalibrationLine {
    double Intercept = 0;
    double Slope = 0;
};

constexpr int kModelThroughOrigin = 0;
constexpr int kModelWithIntercept = 1;

// c0..c3 of c = c0 + c1·x + c2·x² + c3·x³; entries above the degree are 0.
using PolyCoefficients = std::array<double, 4>;

// Least squares by the normal equations: fits y as a polynomial of x of
// `degree` 1..3 into `coef`. With first = 1 the constant term takes no part
// (a fit through the origin, c0 = 0). False, with all coefficients 0, when
// the points cannot determine the polynomial (fewer distinct x than terms,
// all x = 0 through the origin), when x and y differ in length, when degree
// or first is out of range, or when a coefficient would not be finite.
bool CalcPolyRegression(std::span<const double> x, std::span<const double> y, int degree, PolyCoefficients& coef,
                        int first);

// The molar fraction of response x: x/k (model 0) or (x − b)/k (model 1);
// 0 when k = 0 or the model is neither.
double CalcConcByCalibration(const CalibrationLine& line, int model, double x);

// Relative deviation, %, of the molar fraction computed back from response x
// from the reference r: |c − r|·100/r; −1 when r = 0; values below 0.0001 % are 0.
double CalcRelDeviation(const CalibrationLine& line, int model, double x, double r);

// Relative residual standard deviation, %, of the points (x[i], r[i]):
// 100·√(Σ(c_i − r_i)²)·√(n/(n − p))/Σc_i with p = 1 (model 0) or 2 (model 1);
// 0 when there are not more points than p, when the residuals or the sum of
// the c_i are 0, and for results below 0.01 %.
double RelResidualSD(std::span<const double> x, std::span<const double> r, const CalibrationLine& line, int model);

// Correlation coefficient of the references r[i] and the molar fractions
// computed back from x[i], over the points whose `excluded` byte is 0; sums in
// extended precision. 0 when it is not defined (no points, constant values).
double CalibrationCorrelation(std::span<const double> x, std::span<const double> r, std::span<const std::uint8_t> excluded,
                              const CalibrationLine& line, int model);

// The t statistic of the highest term of the model of degree m (1, 2, 3)
// fitted to the points (x[i], y[i]), from the three fitted polynomials: the
// rise of the regression sum of squares over the next lower model, divided by
// the model's residual variance, square-rooted. 0, which keeps the lower
// degree, when it cannot be computed: too few points for m, a perfect fit, a
// negative rise from rounding, or an m out of range.
double CalcModelSignificance(int m, std::span<const double> x, const PolyCoefficients& cubic,
                             const PolyCoefficients& quadratic, const PolyCoefficients& linear,
                             std::span<const double> y);

}  // namespace korvel::core
