// The worked examples of ISO 6976:2016 Annex D (= GOST 31369-2021): the
// unrounded results compared with the digits the standard prints, and the
// texts the library writes for them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "property_run.h"

namespace korvel::props31369::test {
namespace {

// Example 1: five components with the standard uncertainties of the example,
// no correlation. The library takes fractions and expanded uncertainties in %.
PropertyRun Example1()
{
    struct Given { int row; double x; double u; };
    const Given given[] = {
        {kMethane, 0.933212, 0.000346},
        {kEthane, 0.025656, 0.000243},
        {kPropane, 0.015368, 0.000148},
        {kNitrogen, 0.010350, 0.000195},
        {kCarbonDioxide, 0.015414, 0.000111},
    };
    std::vector<Component> components;
    for (const Given& g : given) components.push_back({g.row, 100 * g.x, 200 * g.u});
    return PropertyRun(components);
}

// Example 3: eleven components.
PropertyRun Example3()
{
    return PropertyRun({{kMethane, 92.2393},
                        {kEthane, 2.5358},
                        {kPropane, 1.5190},
                        {kNButane, 0.0523},
                        {kIsobutane, 0.1512},
                        {kNPentane, 0.2846},
                        {kIsopentane, 0.2832},
                        {kNeopentane, 0.1015},
                        {kNHexane, 0.2865},
                        {kNitrogen, 1.0230},
                        {kCarbonDioxide, 1.5236}});
}

// A printed number with `decimals` decimals: the unrounded result lies within
// half a unit of its last digit.
struct Printed {
    const char* quantity;
    int slot;
    double printed;
    int decimals;
};

void ExpectPrinted(const Printed& p, double computed)
{
    EXPECT_NEAR(computed, p.printed, 0.5 * std::pow(10.0, -p.decimals)) << p.quantity;
}

TEST(Iso6976AnnexD, Example1ValuesAndUncertaintiesMatchThePrintedDigits)
{
    PropertyRun run = Example1();
    const PropertyResults results = run.Compute();

    const Printed values[] = {
        {"molar mass M, g/mol", kSlotMolarMass, 17.388430, 6},
        {"compression factor Z", kSlotCompressibility, 0.99776224, 8},
        {"molar gross calorific value, kJ/mol", kSlotMolarGross, 906.179959, 6},
        {"mass gross calorific value, MJ/kg", kSlotMassGross, 52.113961, 6},
        {"real volumetric gross calorific value, MJ/m3", kSlotVolumeGrossReal, 38.410611, 6},
    };
    for (const Printed& p : values) ExpectPrinted(p, results.value[p.slot]);

    // Standard uncertainties as printed; the library gives U = 2u.
    const Printed standardUncertainties[] = {
        {"u of the molar gross calorific value", kSlotMolarGross, 0.615609872, 9},
        {"u of the mass gross calorific value", kSlotMassGross, 0.024301, 6},
        {"u of the real volumetric gross calorific value", kSlotVolumeGrossReal, 0.026267, 6},
    };
    for (const Printed& p : standardUncertainties) ExpectPrinted(p, results.uncertainty[p.slot] / 2);
}

TEST(Iso6976AnnexD, Example1Texts)
{
    PropertyRun run = Example1();
    run.CallExports();
    const auto& slot = run.param.Slot;
    // Values to the decimals of their slot; uncertainties 2u with two significant digits.
    EXPECT_EQ(Cell(slot[kSlotMolarMass].Value), "17,3884");
    EXPECT_EQ(Cell(slot[kSlotCompressibility].Value), "0,9978");
    EXPECT_EQ(Cell(slot[kSlotMolarGross].Value), "906,18");
    EXPECT_EQ(Cell(slot[kSlotMolarGross].Uncertainty), "1,2");        // 2 x 0.6156
    EXPECT_EQ(Cell(slot[kSlotMassGross].Value), "52,11");
    EXPECT_EQ(Cell(slot[kSlotMassGross].Uncertainty), "0,049");       // 2 x 0.024301
    EXPECT_EQ(Cell(slot[kSlotVolumeGrossReal].Value), "38,41");
    EXPECT_EQ(Cell(slot[kSlotVolumeGrossReal].Uncertainty), "0,053"); // 2 x 0.026267
    // The real-gas block repeats the molar and mass figures.
    EXPECT_EQ(Cell(slot[kSlotMolarGrossReal].Value), "906,18");
    EXPECT_EQ(Cell(slot[kSlotMolarGrossReal].Uncertainty), "1,2");
    EXPECT_EQ(Cell(slot[kSlotMassGrossReal].Value), "52,11");
    EXPECT_EQ(Cell(slot[kSlotMassGrossReal].Uncertainty), "0,049");
    // kcal slot 4 is slot 17 times 238.84589662749596: 38.410611 -> 9174.2168, 0.052534 -> 12.5475.
    EXPECT_EQ(Cell(run.paramKcal.Slot[4].Value), "9174,22");
    EXPECT_EQ(Cell(run.paramKcal.Slot[4].Uncertainty), "13");
}

struct Example3Case {
    const char* conditions;
    std::uint8_t fireCalc;
    std::uint8_t mesur;
    // Printed: Hv gross and net, density, relative density, Wobbe gross and net (real gas).
    double gross, net, density, relativeDensity, wobbeGross, wobbeNet;
    // Their texts, and the text of the gross calorific value in kcal/m3.
    std::vector<std::string> texts;
    const char* kcalGross;
};

void PrintTo(const Example3Case& c, std::ostream* out) { *out << c.conditions; }

class Iso6976Example3 : public ::testing::TestWithParam<Example3Case> {};

TEST_P(Iso6976Example3, RealGasValuesMatchThePrintedDigits)
{
    const Example3Case& c = GetParam();
    PropertyRun run = Example3();
    run.DataAll().FireCalc = c.fireCalc;
    run.DataAll().Mesur = c.mesur;
    const PropertyResults results = run.Compute();

    const Printed printed[] = {
        {"gross calorific value, MJ/m3", kSlotVolumeGrossReal, c.gross, 5},
        {"net calorific value, MJ/m3", kSlotVolumeNetReal, c.net, 5},
        {"density, kg/m3", kSlotDensityReal, c.density, 5},
        {"relative density", kSlotRelativeDensityReal, c.relativeDensity, 5},
        {"gross Wobbe index, MJ/m3", kSlotWobbeGrossReal, c.wobbeGross, 5},
        {"net Wobbe index, MJ/m3", kSlotWobbeNetReal, c.wobbeNet, 5},
    };
    for (const Printed& p : printed) ExpectPrinted(p, results.value[p.slot]);

    run.CallExports();
    for (std::size_t k = 0; k < std::size(printed); ++k)
        EXPECT_EQ(Cell(run.param.Slot[printed[k].slot].Value), c.texts[k]) << printed[k].quantity;
    EXPECT_EQ(Cell(run.paramKcal.Slot[4].Value), c.kcalGross);
}

INSTANTIATE_TEST_SUITE_P(
    ReferenceConditions, Iso6976Example3,
    ::testing::Values(
        // 39.73351 MJ/m3 = 9490.1858 kcal/m3
        Example3Case{"15/15", 1, 1, 39.73351, 35.86811, 0.76462, 0.62391, 50.30318, 45.40954,
                     {"39,73", "35,87", "0,7646", "0,6239", "50,30", "45,41"}, "9490,19"},
        // 41.89360 MJ/m3 = 10006.1145 kcal/m3
        Example3Case{"25/0", 4, 0, 41.89360, 37.85228, 0.80701, 0.62411, 53.02930, 47.91376,
                     {"41,89", "37,85", "0,8070", "0,6241", "53,03", "47,91"}, "10006,11"}),
    [](const auto& info) { return info.param.fireCalc == 1 ? std::string("Combustion15Metering15")
                                                           : std::string("Combustion25Metering0"); });

}  // namespace
}  // namespace korvel::props31369::test
