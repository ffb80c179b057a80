/*
 * Checks the air correction and the methane modes on a three-component record built by
 * Composition, with nitrogen at index 0, oxygen at 1 and methane at 2. Each test builds a fresh
 * record, calls CorrectForAir or ApplyMethaneMode, and compares Conc and ConcNorm against values
 * worked out by hand in the test. The air cases expect nitrogen to lose oxygen times a factor over
 * 21, clamped at zero. The factor is 78 from 0.02 % oxygen up and 100 below that.
 */
#include "runs/frame/composition_corrections.h"

#include <gtest/gtest.h>

namespace korvel::runs {
namespace {

// Nitrogen at 0, oxygen at 1, methane at 2: three identified components.
TYPE_DATACHROM_COMP Composition(double nitrogen, double oxygen, double methane)
{
    // Value-initialised, so every slot past the first three and every other count starts at zero.
    TYPE_DATACHROM_COMP comp{};
    comp.ChromCompCount = comp.CompCount = 3;
    const double values[] = {nitrogen, oxygen, methane};
    for (int k = 0; k < 3; ++k) comp.Conc[k] = comp.ConcNorm[k] = values[k];
    return comp;
}

TEST(AirCorrection, TheFactorChangesAtTwoHundredthsOfAPercentOxygen)
{
    struct Case {
        double nitrogen, oxygen;
        double expected;  // nitrogen - oxygen * f / 21, at least 0
    };
    const Case cases[] = {
        {2.0, 0.03, 2.0 - 0.03 * 78 / 21},    // 1.888571
        {2.0, 0.02, 2.0 - 0.02 * 78 / 21},
        {2.0, 0.019, 2.0 - 0.019 * 100 / 21}, // 1.909524
        {0.05, 0.03, 0.0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.oxygen);
        TYPE_DATACHROM_COMP comp = Composition(test.nitrogen, test.oxygen, 0);
        // Methane is filled by difference so the record sums to exactly 100, e.g. 100 - 2.0 - 0.03
        // = 97.97 for the first case.
        comp.Conc[2] = comp.ConcNorm[2] = 100 - test.nitrogen - test.oxygen;
        // Index 2 selects methane by difference and the last argument is 0; the next test passes
        // 0.5 with measured methane and expects ConcNorm to sum to 99.5.
        CorrectForAir(comp, 2, 0, 1, 0);
        EXPECT_NEAR(comp.Conc[0], test.expected, 1e-12);
        EXPECT_NEAR(comp.ConcNorm[0], test.expected, 1e-12);
        EXPECT_EQ(comp.Conc[1], 0.0);
        // Methane by difference gains exactly what nitrogen lost.
        EXPECT_NEAR(comp.Conc[2], 100 - test.oxygen - test.expected, 1e-12);
    }
    // Pins the hand-worked numbers in the table comments to within half a unit of the sixth
    // decimal.
    EXPECT_NEAR(2.0 - 0.03 * 78 / 21, 1.888571, 5e-7);
    EXPECT_NEAR(2.0 - 0.019 * 100 / 21, 1.909524, 5e-7);
}

TEST(AirCorrection, MeasuredMethaneIsNormalisedAgainAndKeepsOxygenMeasured)
{
    TYPE_DATACHROM_COMP comp = Composition(2.0, 0.03, 97.97);
    // kMethaneByAnalysis takes the place of the methane index, so methane is kept as measured and
    // only ConcNorm is rescaled.
    CorrectForAir(comp, kMethaneByAnalysis, 0, 1, 0.5);
    EXPECT_DOUBLE_EQ(comp.Conc[1], 0.03);  // Conc is left as measured
    EXPECT_EQ(comp.ConcNorm[1], 0.0);
    const double nitrogen = 2.0 - 0.03 * 78 / 21;
    const double sum = nitrogen + 97.97;
    // Worked: nitrogen 1.888571 plus methane 97.97 gives 99.858571, so nitrogen's share of 99.5 is
    // about 1.8818.
    EXPECT_NEAR(comp.ConcNorm[0], 99.5 * nitrogen / sum, 1e-12);
    EXPECT_NEAR(comp.ConcNorm[0] + comp.ConcNorm[1] + comp.ConcNorm[2], 99.5, 1e-12);
}

TEST(MethaneMode, ByDifferenceMeasuredOrNone)
{
    // By-difference methane is expected to be 100 - Other - Additional = 100 - 4.5 - 0.5 = 95;
    // measured methane is expected to normalise to 100 - Additional = 99.5.
    const CompositionSums sums{.All = 99.0, .Other = 4.5, .Additional = 0.5};
    TYPE_DATACHROM_COMP comp = Composition(1.5, 3.0, 94.5);
    ApplyMethaneMode(comp, 2, sums);
    EXPECT_DOUBLE_EQ(comp.Conc[2], 95.0);
    EXPECT_DOUBLE_EQ(comp.ConcNorm[2], 95.0);

    comp = Composition(1.5, 3.0, 94.5);
    // Measured methane keeps Conc at 94.5, while ConcNorm is scaled so the three identified
    // components add to 99.5.
    ApplyMethaneMode(comp, kMethaneByAnalysis, sums);
    EXPECT_NEAR(comp.ConcNorm[0] + comp.ConcNorm[1] + comp.ConcNorm[2], 99.5, 1e-12);
    EXPECT_DOUBLE_EQ(comp.Conc[2], 94.5);

    comp = Composition(1.5, 3.0, 94.5);
    // kNoMethane leaves methane's normalised value untouched.
    ApplyMethaneMode(comp, kNoMethane, sums);
    EXPECT_DOUBLE_EQ(comp.ConcNorm[2], 94.5);
}

}  // namespace
}  // namespace korvel::runs
