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
    EXPECT_EQ(header.GasCount, 2);
    EXPECT_EQ(header.GsoCount, 12);
    EXPECT_EQ(header.CompCount, 15);
    EXPECT_EQ(header.Method, 2);  // В
    EXPECT_EQ(report.RowsStart(), 18039u);
    EXPECT_EQ(report.PairsStart(), 20919u);
    EXPECT_EQ(report.Size(), 20919u + 932 + 701);
    EXPECT_EQ(Text(report.Row(0).Name), "Метан");
    EXPECT_EQ(Text(report.Row(14).Name), "Водород");
    EXPECT_EQ(Text(report.GasRow(12).Name), "Метан");  // gas 2 starts after gas 1's twelve rows
    EXPECT_EQ(report.At<INFORM_REPORT_CALC_ZERO>(20919 + 932).Count, 0);
}

}  // namespace
}  // namespace korvel::test
