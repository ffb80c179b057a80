// The GOST 31369-2008 property values of a composition: the texts of the
// value cells, the reference conditions, and input that cannot be computed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "korvel/memory_stream.h"
#include "property_input_2008.h"
#include "property_test_support.h"
#include "property_values_2008.h"

namespace {

using namespace korvel::parameter_gas;
using korvel::test::AppendixM;
using korvel::test::AppendixN;
using korvel::test::CalcInput;
using korvel::test::Convergence;
using korvel::test::Value;

class PropertyValues : public korvel::test::PropertyTest {
protected:
    // Pure methane metered at 20 °C and burnt at 15 °C.
    static void PureMethane(CalcInput& input)
    {
        input.AddChromatogram({{"Метан", 100}});
        input.IndexComponents();
        input.Record().Mesur = 2;
        input.Record().FireCalc = 1;
    }
};

// Expected texts from reference/properties_2008.py (decimal arithmetic on the
// standard's formulas): M = 16.043, Z = 1 - 0.0436² = 0.99809904,
// Hs = 891.56 and Hi = 802.69 kJ/mol, G = 101.325 / (293.15 · 8.31451) =
// 0.04157096001 kmol/m³, d = M / 28.9626, rho = M G, volumetric values H G,
// real ones divided by Z (d by Z / 0.99963), Wobbe indices H G / sqrt(d).
TEST_F(PropertyValues, PureMethaneByTheGostRounding)
{
    CalcInput input;
    PureMethane(input);
    const INFORM_REPORT_PARAMETER_GAS param = Run(input, {100});
    const char* const expected[RowCount] = {
        "16.04",  "0.9981", "891.56", "802.69", "55.57", "50.03", "37.06",  "33.37",  "0.5539", "0.6669", "49.80",
        "44.83",  "891.56", "802.69", "55.57",  "50.03", "37.13", "33.43",  "0.5548", "0.6682", "49.86",  "44.89",
    };
    for (int row = 0; row < RowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Value(param, row), expected[row]);
        // One chromatogram: no convergence and no uncertainty.
        EXPECT_EQ(Convergence(param, row), " -");
        EXPECT_EQ(AppendixN(param, row), " -");
        EXPECT_EQ(AppendixM(param, row), " -");
        EXPECT_EQ(param.Row[row].Exceeded, 0);
    }
}

TEST_F(PropertyValues, PureMethaneFigures)
{
    CalcInput input;
    PureMethane(input);
    const auto propertyInput = korvel::gost31369_2008::ReadPropertyInput2008(input.Record());
    ASSERT_TRUE(propertyInput);
    const double conc[] = {100};
    const auto values = korvel::gost31369_2008::PropertyValues2008(*propertyInput, conc);
    const double molarDensity = 101.325 / (293.15 * 8.31451);
    EXPECT_DOUBLE_EQ(values[MolarMass], 16.043);
    EXPECT_DOUBLE_EQ(values[Compressibility], 0.99809904);
    EXPECT_DOUBLE_EQ(values[HsMolar], 891.56);
    EXPECT_DOUBLE_EQ(values[HiMolar], 802.69);
    EXPECT_DOUBLE_EQ(values[HsVol], 891.56 * molarDensity);
    EXPECT_DOUBLE_EQ(values[HsVolReal], 891.56 * molarDensity / 0.99809904);
}

TEST_F(PropertyValues, SignificantDigitsWhenTheGostRoundingIsOff)
{
    CalcInput input;
    PureMethane(input);
    input.Record().DigitNoGost = 1;
    const INFORM_REPORT_PARAMETER_GAS param = Run(input, {100});
    EXPECT_EQ(Value(param, MolarMass), "16.04");
    EXPECT_EQ(Value(param, HsMolar), "891.6");
    EXPECT_EQ(Value(param, HsVol), "37.06");
    EXPECT_EQ(Value(param, RelDensity), "0.5539");
    EXPECT_EQ(Value(param, WobbeHs), "49.8");
}

// The independent check of the table and the formulas: ISO 6976:1995 data,
// metering at 0 °C, the four components normalised by their sum 0.983163.
// M = sum x_i M_i and Z = 1 - (sum x_i sqrt(b_i))² in exact rational
// arithmetic give M = 16.972142879156..., Z = 0.997443250638...
TEST_F(PropertyValues, MolarMassAndCompressionFactorOfAFourComponentGas)
{
    CalcInput input;
    input.AddChromatogram({{"Метан", 93.1819}, {"Этан", 2.5618}, {"Азот", 1.0335}, {"Диоксид углерода", 1.5391}});
    input.IndexComponents();
    input.Record().Mesur = 0;
    input.Record().NumDigit = 8;
    const double sum = 0.983163;
    const std::vector<double> conc = {0.931819 / sum * 100, 0.025618 / sum * 100, 0.010335 / sum * 100,
                                      0.015391 / sum * 100};
    const auto propertyInput = korvel::gost31369_2008::ReadPropertyInput2008(input.Record());
    ASSERT_TRUE(propertyInput);
    const auto values = korvel::gost31369_2008::PropertyValues2008(*propertyInput, conc.data());
    EXPECT_NEAR(values[MolarMass], 16.972142879, 5e-10);
    EXPECT_NEAR(values[Compressibility], 0.9974432506, 5e-11);

    const INFORM_REPORT_PARAMETER_GAS param = Run(input, conc);
    EXPECT_EQ(Value(param, MolarMass), "16.972143");
    EXPECT_EQ(Value(param, Compressibility), "0.99744325");
}

TEST_F(PropertyValues, ReferenceConditionsSelectTheTableColumns)
{
    // Methane's Hs at 0, 15, 20 and 25 °C and its Z from sqrt(b) at 0, 15 and 20 °C.
    const struct {
        int mesur;
        int fireCalc;
        const char* hs;
        const char* z;
    } cases[] = {
        {0, 0, "892.97", "0.9976"},  // 1 - 0.049² = 0.997599
        {1, 3, "890.63", "0.998"},   // 1 - 0.0447² = 0.99800191
        {2, 2, "891.09", "0.9981"},  // 1 - 0.0436² = 0.99809904
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesur * 10 + c.fireCalc);
        CalcInput input;
        PureMethane(input);
        input.Record().Mesur = static_cast<std::uint8_t>(c.mesur);
        input.Record().FireCalc = static_cast<std::uint8_t>(c.fireCalc);
        const INFORM_REPORT_PARAMETER_GAS param = Run(input, {100});
        EXPECT_EQ(Value(param, HsMolar), c.hs);
        EXPECT_EQ(Value(param, Compressibility), c.z);
    }
}

// Input the worker cannot compute leaves every cell at " -" and reads nothing
// outside an array (ASan checks the reads).
TEST_F(PropertyValues, InputOutOfRangeLeavesEveryCellEmpty)
{
    const struct {
        const char* fault;
        void (*spoil)(TYPE_DATA_ALL_DLL&);
    } cases[] = {
        {"no chromatogram", [](TYPE_DATA_ALL_DLL& r) { r.InputStream->Clear(); }},
        {"no table", [](TYPE_DATA_ALL_DLL& r) { r.Library = nullptr; }},
        {"table row past the table", [](TYPE_DATA_ALL_DLL& r) { r.LibraryIndex[0] = 62; }},
        {"negative table row", [](TYPE_DATA_ALL_DLL& r) { r.LibraryIndex[0] = -1; }},
        {"table row past LibraryCount", [](TYPE_DATA_ALL_DLL& r) { r.LibraryCount = 1; r.LibraryIndex[0] = 51; }},
        {"metering temperature index 3", [](TYPE_DATA_ALL_DLL& r) { r.Mesur = 3; }},
        {"combustion temperature index 4", [](TYPE_DATA_ALL_DLL& r) { r.FireCalc = 4; }},
        {"101 components", [](TYPE_DATA_ALL_DLL& r) { korvel::test::SetCounts(r, 101, 101); }},
        {"11 additional components", [](TYPE_DATA_ALL_DLL& r) { korvel::test::SetCounts(r, 12, 1); }},
        {"more measured components than components", [](TYPE_DATA_ALL_DLL& r) { korvel::test::SetCounts(r, 2, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        CalcInput input;
        input.AddChromatogram({{"Метан", 98}, {"Азот", 2}});
        input.IndexComponents();
        c.spoil(input.Record());
        const INFORM_REPORT_PARAMETER_GAS param = Run(input, {98, 2});
        for (int row = 0; row < RowCount; ++row) {
            EXPECT_EQ(Value(param, row), " -");
            EXPECT_EQ(Convergence(param, row), " -");
        }
    }
}

// A composition of nothing: M = 0, so no mass values, Wobbe indices need a
// relative density above 0; no text shows NaN or infinity.
// M = 0: the mass values are 0, as in every GOST 31369-2008 worker of the
// system; d = 0 leaves the Wobbe indices undefined.
TEST_F(PropertyValues, ZeroDivisorsGiveThePlaceholder)
{
    CalcInput input;
    input.AddChromatogram({{"Метан", 0}});
    input.IndexComponents();
    const INFORM_REPORT_PARAMETER_GAS param = Run(input, {0});
    EXPECT_EQ(Value(param, MolarMass), "0.0");
    EXPECT_EQ(Value(param, Compressibility), "1.0");
    EXPECT_EQ(Value(param, HsVol), "0.00");
    for (int row : {HsMass, HiMass, HsMassReal, HiMassReal}) EXPECT_EQ(Value(param, row), "0.00") << row;
    for (int row : {WobbeHs, WobbeHi, WobbeHsReal, WobbeHiReal}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Value(param, row), " -");
    }
}

}  // namespace
