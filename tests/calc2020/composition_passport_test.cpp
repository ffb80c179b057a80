// The passport types of the composition by method C: the customer report
// (type 4) whose four-decimal molar fractions add up to 100, the passport
// block of type 5 with its second uncertainty estimate, and the passport
// passes with the GOST 31369-2008 data. Expected figures are worked out by
// hand in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "composition_fixture.h"
#include "korvel/number_text.h"

namespace korvel::test {
namespace {

const char kAppendixACaption[] =
    "Молярная доля компонентов вне диапазона измерения, неопределенность рассчитана по Приложению А: ";
const char kFewCaption[] =
    "Число измерений менее 5, рассчитанная неопределенность может быть некорректной для компонентов: ";
const char kExclusionCaption[] = "При расчете не учитываются компоненты, концентрация которых меньше 0.005%: ";

class CompositionPassport : public ::testing::Test {
protected:
    CompositionPassport()
    {
        SetGas(run_.Gas(1), {{"Метан", 92.5, 0.21}, {"Этан", 3.96, 0.079}, {"Гелий", 0.5, 0.01}});
        SetGas(run_.Gas(2), {{"Метан", 97.1, 0.15}});
    }

    ReportView Run(const Sample& sample, std::uint8_t passport)
    {
        run_.SetSample(sample);
        run_.Run(passport);
        return run_.Report();
    }
    std::vector<std::string> PairOf(std::vector<double> x, std::vector<double> u, bool noUncertainty)
    {
        x.resize(100);
        u.resize(100);
        INFORM_REPORT_PARAMETER_GAS_2021 param;
        INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcal;
        run_.Other().NoUncertainty = noUncertainty;
        FullStructGas_2021DLL(&run_.Record(), &param, &kcal, x.data(), u.data(), &run_.Other());
        return PairTexts(param, kcal);
    }

    CompositionRunC run_;
};

TEST_F(CompositionPassport, CustomerReportAddsTheFourDecimalsUpTo100)
{
    // Ethane, propane and nitrogen of 3.33333, 1.33333, 0.33333 %: their cells
    // 3,3333 + 1,3333 + 0,3333 and methane's 95,0000 add up to 99,9999, so
    // methane shows 95,0001. The ordinary report keeps 95,0000.
    const Sample sample{
        {{"Метан", {}}, {"Этан", {3.33333, 3.33333}}, {"Пропан", {1.33333, 1.33333}}, {"Азот", {0.33333, 0.33333}}},
        {},
        0};
    for (std::uint8_t passport : {0, 4}) {
        SCOPED_TRACE(int(passport));
        const ReportView report = Run(sample, passport);
        EXPECT_EQ(Text(report.Row(0).Molar4Text), passport == 4 ? "95,0001" : "95,0000");
        EXPECT_EQ(Text(report.Row(1).Molar4Text), "3,3333");
        EXPECT_EQ(report.Size(), report.PairsStart() + 932 + 701);
    }
}

// Helium above its range (0.60 and 0.64 %) next to ethane and methane by difference.
Sample HeliumAboveItsRange(std::vector<double> ethane = {3.0, 3.1})
{
    return {{{"Метан", {}}, {"Этан", ethane}, {"Гелий", {0.6, 0.64}}}, {}, 0};
}

TEST_F(CompositionPassport, Type5EstimatesByAppendixA)
{
    // Helium: m' = 0.62, s = sqrt(0.02² + 0.02²) = 0.028284, q = 100 s / m' = 4.56198 %,
    // gas 1 certifies 0.5 ± 0.01: g = 50 * 0.01 / 0.5 = 1 %;
    // R = 2 sqrt(g²/3 + q²) = 9.19674 %, U' = 0.01 R m' = 0.0570198, limit 1.4 U' = 0.0798277.
    // Ethane 3.05 %: U = U' = 0.04 * 3.05 + 0.001 = 0.123 (relative 4.03 %).
    // Methane by difference 96.33 %: U' = sqrt(0.123² + 0.0570198²) = 0.1355738, relative 0.14074 %.
    const ReportView report = Run(HeliumAboveItsRange(), 5);
    const std::size_t block = report.PairsStart() + 932 + 701;
    const INFORM_REPORT_PASSPORT3 passport = report.At<INFORM_REPORT_PASSPORT3>(block);
    EXPECT_EQ(int(passport.RowCount), 3);
    EXPECT_EQ(Text(passport.RemarkAppendixA), std::string(kAppendixACaption) + "Гелий");
    EXPECT_EQ(Text(passport.RemarkFewMeasurements), std::string(kFewCaption) + "Гелий");
    EXPECT_EQ(Text(passport.RemarkDiscrepancy), "");
    EXPECT_EQ(Text(passport.RemarkLowerBoundA), "");
    EXPECT_EQ(Text(passport.RemarkMetrology), "");

    const struct {
        const char* name;
        const char* mean;
        const char* unc;
        const char* diff;
        const char* limit;
        const char* relative;
    } rows[] = {
        {"Метан", "96,33", "0,14", " -", " -", "0,14"},
        {"Этан", "3,05", "0,12", "0,1", "0,17", "4,03"},  // the row's own limit 1.4 * 0.123
        {"Гелий", "0,62", "0,06", "0,04", "0,08", "9,20"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(rows[i].name);
        const auto row = report.At<INFORM_REPORT_PASSPORT3_ONECOMP>(block + 1504 + 102 * i);
        EXPECT_EQ(Text(row.Name), rows[i].name);
        EXPECT_EQ(Text(row.MeanText), rows[i].mean);
        EXPECT_EQ(Text(row.UncText), rows[i].unc);
        EXPECT_EQ(Text(row.DiffText), rows[i].diff);
        EXPECT_EQ(Text(row.NormText), rows[i].limit);
        EXPECT_EQ(Text(row.RelUncText), rows[i].relative);
        EXPECT_EQ(row.Reserved100, 0);
        EXPECT_EQ(row.DiscrepancyFlag, 0);
    }
    // The component rows: helium above its range gets no uncertainty and
    // methane, for the same reason, none either.
    EXPECT_EQ(Text(report.Row(2).UncText), " -");
    EXPECT_EQ(Text(report.Row(0).UncText), " -");
    EXPECT_EQ(Text(report.Row(0).MeanText), "96,33");
    // The first pair without uncertainties, the last with the second estimate.
    const std::size_t last = block + 1504 + 3 * 102;
    EXPECT_EQ(report.Size(), last + 932);
    EXPECT_EQ(PairTexts(report.Param(report.PairsStart()), report.Kcal(report.PairsStart())),
              PairOf({96.33, 3.05, 0.62}, {0, 0.123, 0}, true));
    EXPECT_EQ(PairTexts(report.Param(last), report.Kcal(last)),
              PairOf({96.33, 3.05, 0.62}, {0.13557379294440847, 0.123, 0.057019762655883925}, false));
}

TEST_F(CompositionPassport, Type5KeepsTheFirstPairWhenTheChromatogramsDisagree)
{
    // Ethane 3.0 and 3.5 %: range 0.5 above its limit 0.1834.
    const ReportView report = Run(HeliumAboveItsRange({3.0, 3.5}), 5);
    const std::size_t block = report.PairsStart() + 932 + 701;
    const INFORM_REPORT_PASSPORT3 passport = report.At<INFORM_REPORT_PASSPORT3>(block);
    EXPECT_EQ(int(passport.RowCount), 3);
    EXPECT_EQ(Text(passport.RemarkDiscrepancy), "Превышение норматива расхождения для компонентов: Этан");
    EXPECT_EQ(report.At<INFORM_REPORT_PASSPORT3_ONECOMP>(block + 1504 + 102).DiscrepancyFlag, 1);
    const std::size_t last = block + 1504 + 3 * 102;
    EXPECT_EQ(PairTexts(report.Param(last), report.Kcal(last)),
              PairTexts(report.Param(report.PairsStart()), report.Kcal(report.PairsStart())));
}

TEST_F(CompositionPassport, Type5WithoutACertifiedValueHasNoAppendixAEstimate)
{
    // Helium is not certified in gas 1: nothing to base the estimate on.
    SetGas(run_.Gas(1), {{"Метан", 92.5, 0.21}, {"Этан", 3.96, 0.079}, {"Гелий", 0, 0}});
    const ReportView report = Run(HeliumAboveItsRange(), 5);
    const std::size_t block = report.PairsStart() + 932 + 701;
    const INFORM_REPORT_PASSPORT3 passport = report.At<INFORM_REPORT_PASSPORT3>(block);
    EXPECT_EQ(int(passport.RowCount), 3);
    EXPECT_EQ(Text(passport.RemarkAppendixA), "");
    const auto helium = report.At<INFORM_REPORT_PASSPORT3_ONECOMP>(block + 1504 + 2 * 102);
    EXPECT_EQ(Text(helium.UncText), " -");
    EXPECT_EQ(Text(helium.NormText), " -");
    EXPECT_EQ(Text(helium.RelUncText), " -");
    EXPECT_EQ(Text(helium.DiffText), "0,04");
}

TEST_F(CompositionPassport, Type5RowsWithoutASecondEstimateGetNoLimit)
{
    // Helium above its range asks for the passport rows. Ethylcyclopentane has
    // no normative row and hydrogen sulphide, entered by hand, no uncertainty:
    // neither has a second estimate, so their rows show " -" without a limit,
    // and their differing chromatograms flag no discrepancy (a limit of
    // 1.4 * 0 would flag every component without an uncertainty).
    Sample sample = HeliumAboveItsRange();
    sample.peaks.push_back({"Этилциклопентан", {0.1, 0.12}});
    sample.added.push_back({"Сероводород", 0.01, 0});
    run_.SetSample(sample);
    // The second chromatogram's record carries the entered component as 0.013 %.
    MemoryStream& input = *run_.Record().InputStream;
    TYPE_DATACHROM_COMP second{};
    ASSERT_TRUE(input.ReadRecord(sizeof second, second));
    second.Conc[4] = second.ConcNorm[4] = 0.013;
    input.WriteRecord(sizeof second, second);
    run_.Run(5);

    const ReportView report = run_.Report();
    const std::size_t block = report.PairsStart() + 932 + 701;
    const INFORM_REPORT_PASSPORT3 passport = report.At<INFORM_REPORT_PASSPORT3>(block);
    ASSERT_EQ(int(passport.RowCount), 5);
    EXPECT_EQ(Text(passport.RemarkDiscrepancy), "");
    const struct {
        int index;
        const char* name;
        const char* diff;  // |0.1 - 0.12| and |0.01 - 0.013| with two significant digits, trailing zero dropped
    } rows[] = {{3, "Этилциклопентан", "0,02"}, {4, "Сероводород", "0,003"}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.name);
        const auto row = report.At<INFORM_REPORT_PASSPORT3_ONECOMP>(block + 1504 + 102 * c.index);
        EXPECT_EQ(Text(row.Name), c.name);
        EXPECT_EQ(Text(row.DiffText), c.diff);
        EXPECT_EQ(Text(row.UncText), " -");
        EXPECT_EQ(Text(row.NormText), " -");
        EXPECT_EQ(Text(row.RelUncText), " -");
        EXPECT_EQ(row.DiscrepancyFlag, 0);
    }
    report.ExpectZeroFilledTexts(5);
}

TEST_F(CompositionPassport, Type3GivesTheLastPassUncertaintiesMarkedAfterAWarning)
{
    // Helium above its range: the first three passes run without
    // uncertainties; the last, at the passport's own conditions, gives them
    // and marks those of molar mass, compressibility factor, molar net
    // calorific value, and the real gas's volumetric net calorific value,
    // relative density, density and gross Wobbe index.
    // The passport keeps helium's line: U = 0.09 * 0.62 + 0.0008 = 0.0566;
    // ethane 0.04 * 3.05 + 0.001 = 0.123; methane by difference (96.4 and
    // 96.26 %, mean 96.33) sqrt(0.123² + 0.0566²).
    run_.Run(0);
    const ReportView report = Run(HeliumAboveItsRange(), 3);
    const std::size_t p0 = report.PairsStart();
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        const INFORM_REPORT_PARAMETER_GAS_2021 param = report.Param(p0 + 932 * pass);
        for (int slot = 0; slot < 23; ++slot) EXPECT_EQ(Text(param.Slot[slot].Uncertainty), " -") << "slot " << slot;
    }
    const std::vector<double> u = {std::sqrt(0.123 * 0.123 + 0.0566 * 0.0566), 0.123, 0.0566};
    std::vector<std::string> expected = PairOf({96.33, 3.05, 0.62}, u, false);
    for (int slot : {0, 1, 14, 18, 19, 20, 21}) {
        ASSERT_NE(expected[2 * slot + 1], " -") << "slot " << slot;
        expected[2 * slot + 1] += "*";
    }
    EXPECT_EQ(PairTexts(report.Param(p0 + 3 * 932), report.Kcal(p0 + 3 * 932)), expected);
}

TEST_F(CompositionPassport, PassesWithTheData2008)
{
    // The GOST 31369-2008 data: pairs of 1342 + 490 bytes at combustion 25 °C
    // and metering 20 °C, then 0, 15 and 20 °C; the worker's exclusion list
    // moves to the slot before the calculation's own.
    run_.Use2008();
    const Sample sample{{{"Метан", {}}, {"Этан", {3.0, 3.0}}, {"Пропан", {0.003, 0.003}}}, {}, 0};
    const std::string excluded = std::string(kExclusionCaption) + "Пропан";
    for (std::uint8_t passport : {0, 3}) {
        SCOPED_TRACE(int(passport));
        const ReportView report = Run(sample, passport);
        const int pairs = passport == 3 ? 4 : 1;
        EXPECT_EQ(report.Size(), report.PairsStart() + pairs * 1832 + 701);
        // The composition with the trace in methane: 0.97 * 16.043 + 0.03 * 30.07 = 16.4638 g/mol.
        const auto param = report.At<INFORM_REPORT_PARAMETER_GAS>(report.PairsStart());
        EXPECT_EQ(Text(param.Row[parameter_gas::MolarMass].Value), "16,46");
        EXPECT_EQ(Text(report.Header().PropRemark3), excluded);
        EXPECT_EQ(Text(report.Header().RemarkExcluded), excluded);
        EXPECT_EQ(run_.Record().FireCalc, 3);
        EXPECT_EQ(run_.Record().Mesur, 2);
    }
}

}  // namespace
}  // namespace korvel::test
