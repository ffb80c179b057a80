// Uncertainties of the properties: the composition term of every slot against
// sensitivities found by numerical differentiation of the values, the data
// and constant terms against hand formulas, and the correlations of the
// molar masses and of the composition.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "property_run.h"

namespace korvel::props31369::test {
namespace {

// Standard uncertainties of the atomic masses of C and H, g/mol.
constexpr double kUncC = 0.0004;
constexpr double kUncH = 0.000035;

std::vector<Component> Example1Composition()
{
    return {{kMethane, 93.3212, 0.0692},
            {kEthane, 2.5656, 0.0486},
            {kPropane, 1.5368, 0.0296},
            {kNitrogen, 1.0350, 0.0390},
            {kCarbonDioxide, 1.5414, 0.0222}};
}

// With uncorrelated fractions, the composition's share of a variance is
// sum((dP/dx_i)^2 u_i^2). The derivatives come from central differences of
// the computed values; the share from the difference between the variances
// with and without the fractions' uncertainties (the other terms do not
// depend on them). Away from 101.325 kPa, so that the pressure terms count.
TEST(Uncertainty, CompositionTermOfEverySlotFollowsTheValues)
{
    const double pressure = 300;
    const double step = 1e-4;  // %, i.e. 1e-6 in molar fraction
    PropertyRun run(Example1Composition());
    run.Other().Pressure = pressure;
    const PropertyResults withU = run.Compute();
    const std::vector<double> unc = run.unc;
    run.unc.assign(unc.size(), 0);
    const PropertyResults withoutU = run.Compute();

    std::vector<SlotValues> derivatives;
    for (std::size_t i = 0; i < run.conc.size(); ++i) {
        const double x = run.conc[i];
        run.conc[i] = x + step;
        const SlotValues up = run.Compute().value;
        run.conc[i] = x - step;
        const SlotValues down = run.Compute().value;
        run.conc[i] = x;
        SlotValues d;
        for (int slot = 0; slot < kPropertySlotCount; ++slot) d[slot] = (up[slot] - down[slot]) / (2 * step / 100);
        // Slot 2 carries the uncertainty of the summation sum S = b * 101.325 / p.
        d[kSlotSummationFactor] *= 101.325 / pressure;
        derivatives.push_back(d);
    }
    for (int slot = 0; slot < kPropertySlotCount; ++slot) {
        double expected = 0;
        for (std::size_t i = 0; i < unc.size(); ++i) {
            const double u = unc[i] / 200;
            expected += derivatives[i][slot] * derivatives[i][slot] * u * u;
        }
        const double share = (std::pow(withU.uncertainty[slot], 2) - std::pow(withoutU.uncertainty[slot], 2)) / 4;
        EXPECT_NEAR(share, expected, 1e-5 * expected) << "slot " << slot;
    }
}

// Pure methane without any uncertainty of its fraction or of its table data:
// only the atomic masses and the constants remain.
TEST(Uncertainty, WithoutFractionAndDataUncertaintiesOnlyAtomicMassesAndConstantsRemain)
{
    PropertyRun run({{kMethane, 100, 0}});
    run.Table()[kMethane].UncS = 0;
    run.Table()[kMethane].UncHs = 0;
    const PropertyResults r = run.Compute();
    const double uM = std::sqrt(kUncC * kUncC + 16 * kUncH * kUncH);  // CH4
    const double relR2 = std::pow(0.0000075 / 8.3144621, 2);
    const double relAir2 = std::pow(0.00017 / 28.96546, 2) + 2.25e-10 / std::pow(0.999595, 2);
    const SlotValues& v = r.value;

    EXPECT_DOUBLE_EQ(r.uncertainty[kSlotMolarMass], 2 * uM);
    EXPECT_DOUBLE_EQ(r.uncertainty[kSlotVolumeGross], 2 * v[kSlotVolumeGross] * std::sqrt(relR2));
    EXPECT_DOUBLE_EQ(r.uncertainty[kSlotRelativeDensity],
                     2 * v[kSlotRelativeDensity] * std::sqrt(std::pow(uM / v[kSlotMolarMass], 2) + relAir2));
    EXPECT_EQ(r.uncertainty[kSlotMolarGross], 0);
    EXPECT_EQ(r.uncertainty[kSlotSummationFactor], 0);
    // The net value keeps the uncertainty of the water's enthalpy: 2 H2O x 0.004 kJ/mol.
    EXPECT_DOUBLE_EQ(r.uncertainty[kSlotMolarNet], 2 * 2 * 0.004);

    run.CallExports();
    EXPECT_EQ(Cell(run.param.Slot[kSlotMolarGross].Uncertainty), "0,0");
}

// The molar masses of methane and ethane share the uncertainties of the C and
// H atomic masses: u(M) of a mixture is that of its mean atom counts.
TEST(Uncertainty, MolarMassesCorrelateThroughSharedAtoms)
{
    const double x1 = 0.8, x2 = 0.2;
    PropertyRun run({{kMethane, 100 * x1}, {kEthane, 100 * x2}});
    const double carbon = x1 * 1 + x2 * 2, hydrogen = x1 * 4 + x2 * 6;
    const double uM = std::hypot(carbon * kUncC, hydrogen * kUncH);
    EXPECT_DOUBLE_EQ(run.Compute().uncertainty[kSlotMolarMass], 2 * uM);
}

TEST(Uncertainty, HeliumAddsNothingToTheMolarMassDataTerm)
{
    const double x1 = 0.9;
    PropertyRun run({{kMethane, 100 * x1}, {kHelium, 10}});
    run.Other().HeliumIndex = 1;
    const double uM = x1 * std::hypot(kUncC, 4 * kUncH);
    EXPECT_DOUBLE_EQ(run.Compute().uncertainty[kSlotMolarMass], 2 * uM);
}

// Unit matrix: Q = sum(M_i^2 u_i^2); the data term as above.
TEST(Uncertainty, UncorrelatedFractionsAddTheirSquares)
{
    const double x1 = 0.8, x2 = 0.2, u1 = 0.003, u2 = 0.001;
    PropertyRun run({{kMethane, 100 * x1, 200 * u1}, {kEthane, 100 * x2, 200 * u2}});
    const double data = std::pow(std::hypot((x1 + 2 * x2) * kUncC, (4 * x1 + 6 * x2) * kUncH), 2);
    const double q = std::pow(16.04246 * u1, 2) + std::pow(30.06904 * u2, 2);
    EXPECT_NEAR(run.Compute().uncertainty[kSlotMolarMass], 2 * std::sqrt(q + data), 1e-15);
}

// Methane by difference, x_m = 1 - sum of the others, each other fraction
// independent: M = M_m + sum((M_i - M_m) x_i), so var(M) = sum((M_i - M_m)^2 u_i^2)
// when the record gives methane u_m^2 = sum(u_i^2).
TEST(Uncertainty, MethaneByDifferenceCorrelatesEachFractionWithMethane)
{
    const std::vector<double> molarMass = {16.04246, 30.06904, 28.0134};
    const std::vector<double> x = {0.95, 0.03, 0.02}, u = {0, 0.0004, 0.0003};
    const double uMethane = std::hypot(u[1], u[2]);
    PropertyRun run({{kMethane, 100 * x[0], 200 * uMethane},
                     {kEthane, 100 * x[1], 200 * u[1]},
                     {kNitrogen, 100 * x[2], 200 * u[2]}});
    run.DataAll().MethaneIndex = 0;
    run.Table()[kMethane].AtomsC = run.Table()[kMethane].AtomsH = 0;  // no atomic-mass term
    run.Table()[kEthane].AtomsC = run.Table()[kEthane].AtomsH = 0;
    run.Table()[kNitrogen].AtomsN = 0;

    const auto record = run.EnteredRecord();
    const PropertyResults full = run.ComputeFromRecord(*record, true, false);
    const double expected = std::hypot((molarMass[1] - molarMass[0]) * u[1], (molarMass[2] - molarMass[0]) * u[2]);
    EXPECT_NEAR(full.uncertainty[kSlotMolarMass], 2 * expected, 1e-15);

    // A methane uncertainty of 0 leaves the fractions uncorrelated.
    record->Unc[0] = 0;
    const PropertyResults unit = run.ComputeFromRecord(*record, true, false);
    EXPECT_NEAR(unit.uncertainty[kSlotMolarMass], 2 * std::hypot(molarMass[1] * u[1], molarMass[2] * u[2]), 1e-15);
}

// A methane index outside the three components means no methane: the
// fractions stay uncorrelated, var(M) = sum(M_i^2 u_i^2).
TEST(Uncertainty, MethaneIndexOutsideTheComponentsIsNoMethane)
{
    const std::vector<double> molarMass = {16.04246, 30.06904, 28.0134};
    const std::vector<double> u = {0.0005, 0.0004, 0.0003};
    PropertyRun run({{kMethane, 95, 200 * u[0]}, {kEthane, 3, 200 * u[1]}, {kNitrogen, 2, 200 * u[2]}});
    run.Table()[kMethane].AtomsC = run.Table()[kMethane].AtomsH = 0;  // no atomic-mass term
    run.Table()[kEthane].AtomsC = run.Table()[kEthane].AtomsH = 0;
    run.Table()[kNitrogen].AtomsN = 0;
    const auto record = run.EnteredRecord();
    const double expected =
        std::hypot(molarMass[0] * u[0], molarMass[1] * u[1], molarMass[2] * u[2]);
    for (int index : {3, 150, -5}) {
        SCOPED_TRACE(index);
        run.DataAll().MethaneIndex = index;
        EXPECT_NEAR(run.ComputeFromRecord(*record, true, false).uncertainty[kSlotMolarMass], 2 * expected, 1e-15);
    }
}

// Methane by analysis, two components normalised from independently measured
// y1, y2: x1 + x2 = 1, so the normalised fractions are fully anticorrelated and
// var(M) = (M1 - M2)^2 var(x1), var(x1) = (x2^2 v1^2 + x1^2 v2^2) / (y1 + y2)^2.
TEST(Uncertainty, MethaneByAnalysisCorrelatesTheNormalisedFractions)
{
    const double y1 = 0.80, y2 = 0.15, v1 = 0.002, v2 = 0.001;
    const double x1 = y1 / (y1 + y2), x2 = y2 / (y1 + y2);
    const double ux = std::sqrt(x2 * x2 * v1 * v1 + x1 * x1 * v2 * v2) / (y1 + y2);
    PropertyRun run({{kMethane, 100 * x1, 200 * ux}, {kEthane, 100 * x2, 200 * ux}});
    run.Table()[kMethane].AtomsC = run.Table()[kMethane].AtomsH = 0;
    run.Table()[kEthane].AtomsC = run.Table()[kEthane].AtomsH = 0;
    const auto record = run.EnteredRecord();
    record->ConcRaw[0] = 100 * y1;
    record->ConcRaw[1] = 100 * y2;
    record->UncRaw[0] = 200 * v1;
    record->UncRaw[1] = 200 * v2;

    const PropertyResults r = run.ComputeFromRecord(*record, true, true);
    EXPECT_NEAR(r.uncertainty[kSlotMolarMass], 2 * std::fabs(16.04246 - 30.06904) * ux, 1e-14);

    // Without the full matrix the same record is uncorrelated.
    const PropertyResults unit = run.ComputeFromRecord(*record, false, true);
    EXPECT_NEAR(unit.uncertainty[kSlotMolarMass], 2 * std::hypot(16.04246 * ux, 30.06904 * ux), 1e-14);
}

}  // namespace
}  // namespace korvel::props31369::test
