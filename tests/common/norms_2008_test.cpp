// The GOST 31371.7-2008 normative tables: spot values of the lines worked by
// hand, the deviation bands covering 0.001..100 % without gaps, and the
// widening of a reference-gas range by its concentration class.
#include <gtest/gtest.h>

#include "korvel/norms_2008.h"

namespace {

using namespace korvel::norms2008;

TEST(NormativeTables2008, LinesOfGroupsAndOfMethaneByDifference)
{
    const struct {
        const char* what;
        double value;
        double expected;
    } cases[] = {
        {"U methane at 90 %", UncertaintyLine2008[0](90), 0.083},                        // -0.207 + 0.29
        {"U methane by difference at 90 %", MethaneUncertaintyLine2008(90), 0.197},   // -1.683 + 1.88
        {"r methane by difference at 90 %", MethaneConvergenceLine2008(90), 0.102},   // -0.837 + 0.939
        {"U C6+ (group 9) at 0.5 %", UncertaintyLine2008[8](0.5), 0.03024},           // 0.03 + 0.00024
        {"U n-octane (group 11) at 0.05 %", UncertaintyLine2008[10](0.05), 0.00422},  // 0.004 + 0.00022
        {"r nitrogen (group 18) at 2 %", ConvergenceTable2008[17].A * 2 + ConvergenceTable2008[17].B, 0.0404},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.value, c.expected, 1e-12);
    }
}

TEST(NormativeTables2008, GroupCodesOneToEighteenNameTheRows)
{
    // Code 0 means no normative data; codes past the 18 rows have none either.
    const struct {
        int code;
        int row;
    } cases[] = {{0, -1}, {1, 0}, {9, 8}, {18, 17}, {19, -1}, {255, -1}, {-1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(NormativeRow2008(c.code), c.row);
    }
}

TEST(NormativeTables2008, DeviationBandsShareTheirBounds)
{
    EXPECT_EQ(DeviationTable2008.front().XLo, 0.001);
    EXPECT_EQ(DeviationTable2008.back().XHi, 100);
    for (std::size_t i = 0; i + 1 < DeviationTable2008.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DeviationTable2008[i].XHi, DeviationTable2008[i + 1].XLo);
        EXPECT_LT(DeviationTable2008[i].DevLo, 0);
        EXPECT_GT(DeviationTable2008[i].DevHi, 0);
    }
}

TEST(ExtendGsoRange2008, BoundsWidenByThePercentagesOfTheConcentrationClass)
{
    const struct {
        double x, low, high;
        double expectedLow, expectedHigh;
    } cases[] = {
        {5, 0.001, 6, 0.00095, 6.3},         // (1, 10]: 5 % and 5 %
        {0.005, 0.001, 0.05, 0.0005, 0.1},   // (0.001, 0.01]: 50 % and 100 %
        {50, 40, 99.97, 40, 99.97},          // above 40: unchanged
        {0.001, 0.0005, 0.05, 0.0005, 0.05}, // 0.001 and below: unchanged
        {20, 10, 99, 9.8, 100},              // 100.98 is cut to 100
        {10, 1, 10, 0.95, 10.5},             // 10 belongs to (1, 10]
        {0.1, 0.01, 0.1, 0.005, 0.15},       // 0.1 belongs to (0.01, 0.1]
        {0.5, 0.1, 1, 0.08, 1.2},            // (0.1, 1]: 20 % and 20 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        double low = c.low;
        double high = c.high;
        ExtendGsoRange2008Lib(c.x, &low, &high);
        EXPECT_DOUBLE_EQ(low, c.expectedLow);
        EXPECT_DOUBLE_EQ(high, c.expectedHigh);
    }
}

TEST(NormRules2008, CalibrationRangeLimitIsRelativeToTheCertifiedFraction)
{
    // Ethane at 5 %: U = 0.20026, r = 0.10008, so U% = 4.0052, r% = 2.0016 and
    // 0.8 sqrt(4.0052² - 2 · 2.0016²) = 2.266814...; carbon dioxide at 0.004 %:
    // U% = 36, r% = 13, 0.8 sqrt(1296 - 338) = 24.7612...
    EXPECT_NEAR(CalibrationRangeLimit2008(1, 5), 2.266814, 1e-6);
    EXPECT_NEAR(CalibrationRangeLimit2008(13, 0.004), 24.761260, 1e-6);
}

TEST(NormRules2008, ConvergenceRangeLimitOnlyForAPositiveArgument)
{
    double limit = -1;
    // Ethane at 5.025 %: u = 0.20126, r = 0.10058: 1.4 sqrt(0.0202727...) = 0.199336...
    ASSERT_TRUE(ConvergenceRangeLimit2008(0.20126, 0.10058, &limit));
    EXPECT_NEAR(limit, 0.199336, 1e-6);
    limit = -1;
    EXPECT_FALSE(ConvergenceRangeLimit2008(0.1, 0.1, &limit));  // 0.01 - 0.02 < 0
    EXPECT_FALSE(ConvergenceRangeLimit2008(0, 0, &limit));  // exactly 0
    EXPECT_EQ(limit, -1);
}

TEST(NormRules2008, DeviationBandsCountEveryRowTheMeanLiesIn)
{
    const struct {
        double mean, certified;
        int failed;
    } cases[] = {
        {5, 5.4, 0},   // +8 % within (1, 10]: ±10 %
        {5, 5.6, 1},   // +12 %
        {1, 0.45, 2},  // on the shared bound 1: -55 % leaves both -50 % bands
        {1, 1.2, 1},   // on the shared bound 1: +20 % leaves only the ±10 % band
        {0, 1, 0},     // a mean of 0 lies in no band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mean);
        SCOPED_TRACE(c.certified);
        EXPECT_EQ(FailedDeviationBands2008(c.mean, c.certified), c.failed);
    }
}

}  // namespace
