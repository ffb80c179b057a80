// Group mass concentrations of the composition engines. Expected values by
// hand from the GOST 31369-2021 table (molar masses and summation factors at
// 20 °C of methane 16.04246 / 0.04317, propane 44.09562 / 0.1308, n-hexane
// and C6+ 86.17536 / 0.2907), e.g. 99 % methane and 1 % propane:
// S = 0.99·0.04317 + 0.01·0.1308 = 0.0440463, Z = 1 - S² = 0.99805992,
// V = Z·8.3144621·293.15 / 101.325 = 24.0084466 m³/kmol,
// C3+ = 1·44.09562·0.01 / V = 0.0183667110 kg/m³.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "engines/frame/group_mass_conc.h"
#include "korvel/hydrocarbon_groups.h"

namespace korvel::test {
namespace {

constexpr double kTolerance = 1e-9;

Sample MethaneWith(const char* name, double conc)
{
    Sample sample;
    sample.peaks = {{"Метан", {100 - conc}}, {name, {conc}}};
    return sample;
}

void ExpectGroups(const GroupMasses& actual, const GroupMasses& expected)
{
    for (int group = 0; group < kHydrocarbonGroupCount; ++group) {
        SCOPED_TRACE(group);
        EXPECT_NEAR(actual[group], expected[group], kTolerance);
    }
}

// Composition of the sample's first record (molar fractions, %).
std::vector<double> Conc(const Sample& sample)
{
    std::vector<double> conc(100);
    for (std::size_t k = 0; k < sample.peaks.size(); ++k) conc[k] = sample.peaks[k].conc[0];
    return conc;
}

TEST(CalcGroupMassConc_2020, ListsOfTheMethodAndTheRealGasVolumeAtThePressure)
{
    constexpr double propane = 0.0183667110;   // 1 % propane, V = 24.0084466
    constexpr double hexane = 0.0179474585;    // 0.5 % n-hexane or C6+, S = 0.04440765
    struct Case {
        const char* what;
        int typeCalc;
        const char* component;
        double conc;
        GroupMasses expected;
    };
    const Case cases[] = {
        {"method A, propane", 2, "Пропан", 1, {propane, propane, 0, 0}},
        {"method A, n-hexane never in C3-C4", 2, "н-Гексан", 0.5, {hexane, 0, hexane, hexane}},
        {"method B, n-hexane in no group", 3, "н-Гексан", 0.5, {0, 0, 0, 0}},
        {"method B, C6+", 3, "C6+", 0.5, {hexane, 0, hexane, hexane}},
        {"method C rules add nothing", 4, "Пропан", 1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EngineFixture run(c.typeCalc);
        const Sample sample = MethaneWith(c.component, c.conc);
        run.SetSample(sample);
        engines::CalcGroupMassConc_2020(run.Record(), Conc(sample).data(), run.Context());
        ExpectGroups(run.GroupMassConc, c.expected);
    }
}

TEST(CalcGroupMassConc_2020, ASecondCallScalesTheFirstOnesValuesAgain)
{
    EngineFixture run(2);
    const Sample sample = MethaneWith("Пропан", 1);
    run.SetSample(sample);
    engines::CalcGroupMassConc_2020(run.Record(), Conc(sample).data(), run.Context());
    engines::CalcGroupMassConc_2020(run.Record(), Conc(sample).data(), run.Context());
    // (0.0183667110 + 0.4409562) / 24.0084466
    ExpectGroups(run.GroupMassConc, {0.0191317214, 0.0191317214, 0, 0});
}

// A pressure not above 0 or not finite (a state file is not range-checked on
// load), or one so high that the compressibility Z = 1 - (p/101.325)·S² of
// the real gas is not above 0 (S = 0.0440463: 1e6 kPa gives Z = -18.1), gives
// no group value at all: each is no number, which the passport shows as " -",
// rather than the sums unscaled or negative masses.
TEST(CalcGroupMassConc_2020, APressureWithoutAGasStateGivesNoValues)
{
    for (double pressure : {0.0, -1.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), 1e6, 1e308}) {
        SCOPED_TRACE(pressure);
        EngineFixture run(2);
        run.Other().Pressure = pressure;
        const Sample sample = MethaneWith("Пропан", 1);
        run.SetSample(sample);
        engines::CalcGroupMassConc_2020(run.Record(), Conc(sample).data(), run.Context());
        for (const double mass : run.GroupMassConc) EXPECT_TRUE(std::isnan(mass)) << mass;
    }
}

TEST(CalcGroupMassConc_2008, IdealMolarDensityOverTheCompressibility)
{
    EngineFixture run(0, true);
    const Sample sample = MethaneWith("Пропан", 1);
    run.SetSample(sample);
    engines::CalcGroupMassConc_2008(run.Record(), Conc(sample).data(), run.Context());
    // 0.4409562 · 0.041570960010311304 / 0.99805992
    ExpectGroups(run.GroupMassConc, {0.0183666052, 0.0183666052, 0, 0});
}

TEST(GroupMassScaling, TheStandardsFigures)
{
    // 1 % propane (44.097 g/mol) with Z = 0.998: 0.44097 · 0.041570960010311304 / 0.998.
    GroupMasses masses = {0.44097, 0.44097, 0, 0};
    ScaleGroupMasses2008(masses, 0.998);
    ExpectGroups(masses, {0.0183682828, 0.0183682828, 0, 0});
    // Z = 0 leaves the sums.
    masses = {1, 2, 3, 4};
    ScaleGroupMasses2008(masses, 0);
    ExpectGroups(masses, {1, 2, 3, 4});
    // 8.3144621 · 293.15 / 101.325
    EXPECT_NEAR(RealGasMolarVolume20(101.325, 0), 24.0551153675, 1e-9);
}

}  // namespace
}  // namespace korvel::test
