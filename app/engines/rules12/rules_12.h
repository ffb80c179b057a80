// The statistical tables and the repeatability limit of the
// GOST 31371.1-2-2008 calculations: Student's t at 95 % (two-sided), the
// critical values of Grubbs' test (one-sided, 5 %) and the repeatability
// limit of a measured molar fraction.
#pragma once

#include <array>
#include <optional>

namespace korvel::engines {

// t for 1..20 degrees of freedom.
inline constexpr std::array<double, 20> kStudentT95 = {12.7, 4.3,  3.18, 2.78, 2.57, 2.45, 2.36, 2.31, 2.26, 2.23,
                                                        2.2,  2.18, 2.16, 2.14, 2.13, 2.12, 2.11, 2.1,  2.09, 2.09};
// t above 20 degrees of freedom.
inline constexpr double kStudentT95Large = 1.96;

// Grubbs' critical values for 3..40 points.
inline constexpr int kGrubbsMinPoints = 3;
inline constexpr int kGrubbsMaxPoints = 40;
inline constexpr std::array<double, 38> kGrubbsLimit = {
    1.153, 1.463, 1.672, 1.822, 1.938, 2.032, 2.11,  2.176, 2.234, 2.285, 2.331, 2.371, 2.409,
    2.443, 2.475, 2.504, 2.532, 2.557, 2.58,  2.603, 2.624, 2.644, 2.663, 2.681, 2.698, 2.714,
    2.73,  2.745, 2.759, 2.773, 2.786, 2.799, 2.811, 2.823, 2.835, 2.846, 2.857, 2.866};

// Student's t for nu degrees of freedom; none below 1.
constexpr std::optional<double> StudentT95(int nu)
{
    if (nu < 1) return std::nullopt;
    if (nu > static_cast<int>(kStudentT95.size())) return kStudentT95Large;
    return kStudentT95[static_cast<std::size_t>(nu - 1)];
}

// Grubbs' critical value for n points; none outside 3..40.
constexpr std::optional<double> GrubbsLimit(int n)
{
    if (n < kGrubbsMinPoints || n > kGrubbsMaxPoints) return std::nullopt;
    return kGrubbsLimit[static_cast<std::size_t>(n - kGrubbsMinPoints)];
}

// The repeatability limit of a corrected measured molar fraction x (a
// fraction of 1): 2.72^(0.25·ln x − 4.5). The standard writes the base as
// 2.72, not e, and so do its limits.
double RepeatLimit_12(double x);

}  // namespace korvel::engines
