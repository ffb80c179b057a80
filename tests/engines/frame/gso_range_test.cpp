// Widening of reference-gas ranges: the engines' GOST 31371.7-2008 variant
// clamps x to [0.001, 40] where the libraries' variant does not; the
// GOST 31371.7-2020 widening is the libraries' own.
#include <gtest/gtest.h>

#include "engines/frame/gso_range.h"

namespace korvel::test {
namespace {

struct RangeCase {
    const char* what;
    double x;
    double lo;
    double hi;
    double expectedLo;
    double expectedHi;
};

// Widens each case's range and compares it with the one expected.
template <std::size_t N, class Widen>
void ExpectWidened(const RangeCase (&cases)[N], Widen widen)
{
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        double lo = c.lo;
        double hi = c.hi;
        widen(c.x, &lo, &hi);
        EXPECT_NEAR(lo, c.expectedLo, 1e-12);
        EXPECT_NEAR(hi, c.expectedHi, 1e-12);
    }
}

TEST(ExtendGsoRange2008, ClassesOfTheClampedFraction)
{
    const RangeCase cases[] = {
        {"10 < x <= 40: 2 %", 15.2, 0.005, 15, 0.0049, 15.3},
        {"0.001 < x <= 0.01: -50 %, +100 %", 0.004, 0.005, 10, 0.0025, 20},
        {"x clamped to 0.001: no class", 0.0009, 0.001, 15, 0.001, 15},
        {"x clamped to 40: 2 %, 101.9694 cut to 100", 95, 40, 99.97, 39.2, 100},
        {"x = 10 belongs to 5 %", 10, 1, 2, 0.95, 2.1},
        {"bounds 0 and 100 stay", 5, 0, 100, 0, 100},
    };
    ExpectWidened(cases, [](double x, double* lo, double* hi) { engines::ExtendGsoRange2008(x, lo, hi); });
}

TEST(ExtendGsoRange2008, TheLibraryVariantTakesXAsItIs)
{
    double lo = 40;
    double hi = 99.97;
    norms2008::ExtendGsoRange2008Lib(95, &lo, &hi);
    EXPECT_EQ(lo, 40);
    EXPECT_EQ(hi, 99.97);
}

TEST(ExtendGsoRange2020, ClassesOfTheClampedFraction)
{
    const RangeCase cases[] = {
        {"x clamped to 0.001: 30 %", 0.0005, 1, 2, 0.7, 2.6},
        {"x = 0.001: 30 %", 0.001, 1, 2, 0.7, 2.6},
        {"x clamped to 99.9: 0.05 %", 99.95, 90, 99, 89.955, 99.0495},
        {"bounds 0 and 100 stay", 50, 0, 100, 0, 100},
    };
    ExpectWidened(cases, [](double x, double* lo, double* hi) { engines::ExtendGsoRange2020(lo, hi, x); });
}

}  // namespace
}  // namespace korvel::test
