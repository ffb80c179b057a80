// The calibration statistics.
#include "core/calibration/calibration_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace korvel::core {
namespace {

// Sizes the normal-equation arrays; the power table needs 2·degree + 1 entries, so 7 for a cubic.
constexpr int kMaxDegree = 3;
// A pivot that keeps less than this share of its row's own diagonal is
// nothing but rounding left over from a column the earlier ones already
// determine: the points cannot fix that coefficient.
constexpr double kSingularPivotShare = 1e-12;
// Deviations and relative standard deviations below these are shown as 0.
constexpr double kSmallestDeviation = 0.0001;
constexpr double kSmallestRelResidualSD = 0.01;

double PolyValue(const PolyCoefficients& coef, double x)
{
    // Horner form. Entries above the degree are 0, so one expression serves every degree: {1, 2,
    // 0, 0} at x = 3 gives 1 + 3·(2 + 3·0) = 7.
    return coef[0] + x * (coef[1] + x * (coef[2] + x * coef[3]));
}

// Sum over the points of (f(x) − mean of f)².
double RegressionSumOfSquares(const PolyCoefficients& f, std::span<const double> x)
{
    // This is reached only from CalcModelSignificance, which has already checked n > m + 1, so x
    // is never empty and the division below is by at least 3.
    double mean = 0;
    for (double xi : x) mean += PolyValue(f, xi);
    mean /= static_cast<double>(x.size());
    double sum = 0;
    for (double xi : x) sum += (PolyValue(f, xi) - mean) * (PolyValue(f, xi) - mean);
    return sum;
}

}  // namespace

bool CalcPolyRegression(std::span<const double> x, std::span<const double> y, int degree, PolyCoefficients& coef,
                        int first)
{
    // The coefficients are cleared first, so every false return below leaves all four at 0.
    coef.fill(0);
    if (degree < 1 || degree > kMaxDegree || (first != 0 && first != 1) || x.size() != y.size()) return false;

    // The normal equations: A[i][j] = Σ x^(i+j), B[i] = Σ y·x^i.
    double a[kMaxDegree + 1][kMaxDegree + 1] = {};
    double b[kMaxDegree + 1] = {};
    // Only the upper triangle (j ≥ i) is summed, with power[e] = x^e up to 2·degree. For degree 1
    // and x = 2: power = 1, 2, 4, so a[0][0] += 1, a[0][1] += 2, a[1][1] += 4, b[0] += y and b[1]
    // += 2y.
    for (std::size_t p = 0; p < x.size(); ++p) {
        double power[2 * kMaxDegree + 1];
        power[0] = 1;
        for (int e = 1; e <= 2 * degree; ++e) power[e] = power[e - 1] * x[p];
        for (int i = 0; i <= degree; ++i) {
            for (int j = i; j <= degree; ++j) a[i][j] += power[i + j];
            b[i] += y[p] * power[i];
        }
    }
    double diagonal[kMaxDegree + 1];
    // This mirrors the lower triangle and keeps each diagonal before elimination changes it, so
    // that `singular` measures a pivot against its row's own original size.
    for (int i = 0; i <= degree; ++i) {
        for (int j = 0; j < i; ++j) a[i][j] = a[j][i];
        diagonal[i] = a[i][i];
    }
    // Written as !(… > …) so that a NaN pivot also counts as singular. For degree 1 with x = 1, 1:
    // a = [[2, 2], [2, 2]], and elimination leaves a[1][1] = 2 − 2·2/2 = 0, which is singular.
    const auto singular = [&](int k) { return !(std::fabs(a[k][k]) > kSingularPivotShare * diagonal[k]); };

    // Gaussian elimination without pivoting from column `first`.
    for (int k = first; k < degree; ++k) {
        if (singular(k)) return false;
        for (int i = k + 1; i <= degree; ++i) {
            // Only columns beyond k change, so a[i][k] keeps its value for the b[i] update on the
            // next line. Back substitution never reads below the diagonal.
            for (int j = k + 1; j <= degree; ++j) a[i][j] -= a[i][k] * a[k][j] / a[k][k];
            b[i] -= a[i][k] * b[k] / a[k][k];
        }
    }
    // The loop checks pivots up to degree − 1 only, so the last one is checked here.
    if (singular(degree)) return false;

    PolyCoefficients solution{};
    for (int i = degree; i >= first; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= degree; ++j) sum -= a[i][j] * solution[j];
        solution[i] = sum / a[i][i];
    }
    // The zero entries above the degree, and below `first`, pass this check too.
    if (!std::all_of(solution.begin(), solution.end(), [](double c) { return std::isfinite(c); })) return false;
    coef = solution;
    return true;
}

double CalcConcByCalibration(const CalibrationLine& line, int model, double x)
{
    // A zero slope gives 0 instead of a division by zero.
    if (line.Slope == 0) return 0;
    if (model == kModelThroughOrigin) return x / line.Slope;
    if (model == kModelWithIntercept) return (x - line.Intercept) / line.Slope;
    return 0;
}

double CalcRelDeviation(const CalibrationLine& line, int model, double x, double r)
{
    // A deviation relative to a zero reference is undefined; −1 marks it. Otherwise, with slope 2,
    // model 0, x = 10 and r = 4: c = 5, and the deviation is |5 − 4|·100/4 = 25.
    if (r == 0) return -1;
    const double deviation = std::fabs(CalcConcByCalibration(line, model, x) - r) * 100 / r;
    return deviation > 0 && deviation < kSmallestDeviation ? 0 : deviation;
}

double RelResidualSD(std::span<const double> x, std::span<const double> r, const CalibrationLine& line, int model)
{
    // Entries of the longer span beyond the shorter one are ignored.
    const std::size_t n = std::min(x.size(), r.size());
    const std::size_t parameters = model == kModelThroughOrigin ? 1 : 2;
    double squares = 0;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double c = CalcConcByCalibration(line, model, x[i]);
        squares += (c - r[i]) * (c - r[i]);
        sum += c;
    }
    // The zero-sum check also keeps the division below from being by 0.
    if (n <= parameters || squares == 0 || sum == 0) return 0;
    const double points = static_cast<double>(n);
    // With n = 3, p = 1, Σ(c − r)² = 0.04 and Σc = 30, this gives 100·0.2·√1.5/30 ≈ 0.816.
    const double result = 100 * std::sqrt(squares) * std::sqrt(points / (points - static_cast<double>(parameters))) / sum;
    return result < kSmallestRelResidualSD ? 0 : result;
}

double CalibrationCorrelation(std::span<const double> x, std::span<const double> r, std::span<const std::uint8_t> excluded,
                              const CalibrationLine& line, int model)
{
    const std::size_t n = std::min(x.size(), r.size());
    long double count = 0, sumR = 0, sumC = 0, sumRR = 0, sumCC = 0, sumRC = 0;
    for (std::size_t i = 0; i < n; ++i) {
        // When `excluded` is shorter than the points, the remaining points count as included.
        if (i < excluded.size() && excluded[i] != 0) continue;
        const long double c = CalcConcByCalibration(line, model, x[i]);
        const long double ri = r[i];
        count += 1;
        sumR += ri;
        sumC += c;
        sumRR += ri * ri;
        sumCC += c * c;
        sumRC += ri * c;
    }
    const long double d = (count * sumRR - sumR * sumR) * (count * sumCC - sumC * sumC);
    // d is the product of the two n·variance terms. It is 0 for fewer than two points or a
    // constant series, and NaN fails the test too.
    if (!(d > 0)) return 0;
    return static_cast<double>((count * sumRC - sumR * sumC) / std::sqrt(d));
}

double CalcModelSignificance(int m, std::span<const double> x, const PolyCoefficients& cubic,
                             const PolyCoefficients& quadratic, const PolyCoefficients& linear,
                             std::span<const double> y)
{
    if (m < 1 || m > kMaxDegree || x.size() != y.size()) return 0;
    const std::size_t n = x.size();
    if (n <= static_cast<std::size_t>(m) + 1) return 0;
    // Indexed by m − 1; models[m − 2] is then the next lower degree.
    const PolyCoefficients* models[] = {&linear, &quadratic, &cubic};
    const PolyCoefficients& model = *models[m - 1];

    double residual = 0;
    for (std::size_t i = 0; i < n; ++i) residual += (y[i] - PolyValue(model, x[i])) * (y[i] - PolyValue(model, x[i]));
    // n > m + 1 was checked above, so this divisor is at least 1.
    const double variance = residual / static_cast<double>(n - static_cast<std::size_t>(m) - 1);

    double rise = RegressionSumOfSquares(model, x);
    // A linear model rises over nothing, so its whole regression sum of squares counts.
    if (m > 1) rise -= RegressionSumOfSquares(*models[m - 2], x);
    if (!(variance > 0) || !(rise >= 0)) return 0;
    const double t = std::sqrt(rise / variance);
    return std::isfinite(t) ? t : 0;
}

}  // namespace korvel::core
