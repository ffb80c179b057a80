// Where the composition by method C puts its records in the report stream:
// the header, the calibration-gas rows, the component rows, the property
// pairs, the block of excluded components and the passport block.
#include <gtest/gtest.h>

#include "composition_fixture.h"

namespace korvel::test {
namespace {

// A calibration gas of twelve components.
void SetTwelveComponentGas(TYPE_DATA_GSO& gas)
{
    SetGas(gas, {{"Метан", 90.1, 0.2},         {"Этан", 4.02, 0.08},        {"Пропан", 1.51, 0.045},
                 {"2-Метилпропан", 0.5, 0.015}, {"н-Бутан", 0.49, 0.015},    {"2-Метилбутан", 0.2, 0.006},
                 {"н-Пентан", 0.21, 0.006},     {"C6+", 0.1, 0.004},         {"Диоксид углерода", 1.0, 0.03},
                 {"Азот", 1.8, 0.036},          {"Гелий", 0.03, 0.001},      {"Водород", 0.04, 0.0012}});
}

// Fifteen components, methane by difference, two chromatograms.
Sample FifteenComponents()
{
    return {{{"Метан", {}},
             {"Этан", {4.1, 4.12}},
             {"Пропан", {1.5, 1.52}},
             {"2-Метилпропан", {0.31, 0.311}},
             {"н-Бутан", {0.4, 0.402}},
             {"2-Метилбутан", {0.11, 0.111}},
             {"н-Пентан", {0.09, 0.091}},
             {"2,2-Диметилпропан", {0.01, 0.0101}},
             {"C6+", {0.08, 0.081}},
             {"C7+", {0.03, 0.0302}},
             {"Бензол", {0.012, 0.0121}},
             {"Диоксид углерода", {0.9, 0.91}},
             {"Азот", {1.2, 1.21}},
             {"Гелий", {0.02, 0.0201}},
             {"Водород", {0.015, 0.0151}}},
            {},
            0};
}

class CompositionLayout : public ::testing::Test {
protected:
    CompositionLayout()
    {
        SetTwelveComponentGas(run_.Gas(1));
        SetTwelveComponentGas(run_.Gas(2));
        run_.SetSample(FifteenComponents());
    }
    CompositionRunC run_;
};

TEST_F(CompositionLayout, TwoGasesOfTwelveAndFifteenComponents)
{
    run_.Run();
    const ReportView report = run_.Report();
    const INFORM_REPORT_CALC_2020 header = report.Header();
    EXPECT_EQ(int(header.GasCount), 2);
    EXPECT_EQ(int(header.GsoCount), 12);
    EXPECT_EQ(int(header.CompCount), 15);
    EXPECT_EQ(header.Method, 2);  // В
    EXPECT_EQ(report.RowsStart(), 18039u);
    EXPECT_EQ(report.PairsStart(), 20919u);
    EXPECT_EQ(report.Size(), 20919u + 932 + 701);
    EXPECT_EQ(Text(report.Row(0).Name), "Метан");
    EXPECT_EQ(Text(report.Row(14).Name), "Водород");
    EXPECT_EQ(Text(report.GasRow(12).Name), "Метан");  // gas 2 starts after gas 1's twelve rows
    EXPECT_EQ(report.At<INFORM_REPORT_CALC_ZERO>(20919 + 932).Count, 0);
}

TEST_F(CompositionLayout, PassportType3WritesFourPropertyPairs)
{
    run_.Run(0);
    run_.Run(3);
    const ReportView report = run_.Report();
    const std::size_t p0 = report.PairsStart();
    EXPECT_EQ(p0, 20919u);
    EXPECT_EQ(report.Size(), p0 + 4 * 932 + 701);
    // Each pair at its own conditions: the compressibility factor at 20, 0, 15 and 20 °C.
    const std::string z20 = Text(report.Param(p0).Slot[1].Value);
    EXPECT_NE(Text(report.Param(p0 + 932).Slot[1].Value), z20);
    EXPECT_NE(Text(report.Param(p0 + 2 * 932).Slot[1].Value), z20);
    EXPECT_EQ(Text(report.Param(p0 + 3 * 932).Slot[1].Value), z20);
    EXPECT_EQ(run_.Record().FireCalc, 4);
    EXPECT_EQ(run_.Record().Mesur, 3);
}

TEST_F(CompositionLayout, PassportType5PutsItsBlockAfterTheExcludedComponents)
{
    run_.Run(5);
    const ReportView report = run_.Report();
    const std::size_t block = report.PairsStart() + 1633;
    // Nothing outside its range: the block stays zero, the pair follows it.
    const INFORM_REPORT_PASSPORT3 passport = report.At<INFORM_REPORT_PASSPORT3>(block);
    const INFORM_REPORT_PASSPORT3 zero{};
    EXPECT_EQ(std::memcmp(&passport, &zero, sizeof zero), 0);
    EXPECT_EQ(report.Size(), block + 1504 + 932);
    EXPECT_EQ(PairTexts(report.Param(block + 1504), report.Kcal(block + 1504)),
              PairTexts(report.Param(report.PairsStart()), report.Kcal(report.PairsStart())));
}

TEST_F(CompositionLayout, CalibrationGasesUpToTheFirstMissingOne)
{
    for (int g = 3; g <= 6; ++g) SetTwelveComponentGas(run_.Gas(g));
    const struct {
        int gsoCount;
        int missing;  // a gas block left out, 0 none
        int gases;
    } cases[] = {{2, 0, 2}, {4, 0, 4}, {6, 0, 6}, {9, 0, 6}, {0, 0, 2}, {5, 4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gsoCount);
        run_.Grad().GsoCount = c.gsoCount;
        for (int g = 0; g < 4; ++g) run_.Grad().Gso[g] = g + 3 == c.missing ? nullptr : &run_.Gas(g + 3);
        run_.Run();
        const ReportView report = run_.Report();
        EXPECT_EQ(int(report.Header().GasCount), c.gases);
        EXPECT_EQ(report.RowsStart(), 16719u + 55 * 12 * c.gases);
        EXPECT_EQ(Text(report.Row(0).Name), "Метан");
    }
    CalcControlCalc_2020CDLL(&run_.Record(), &run_.Other(), nullptr, 0);  // no further gases: two
    EXPECT_EQ(int(run_.Report().Header().GasCount), 2);
}

}  // namespace
}  // namespace korvel::test
