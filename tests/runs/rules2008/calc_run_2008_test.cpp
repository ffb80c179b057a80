// The composition run by the 2008 rules (RunCalc): its lists, the signs and
// marks it puts into the engine's report, its header fields and verdict, the
// customer's row order, and the GOST 31369-2021 property pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_2008.h"
#include "run_fixture.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::test {
namespace {

using Row = INFORM_REPORT_CALC_ONECOMP;

// Checks runs::RunCalc, the composition run under the 2008 rules. The fixture writes a gas file
// and two chromatograms per test through Select, puts them on page list 0 and sets the
// instrument's Calc fields. After the run, tests read the report stream by offset: a header,
// GsoCount fixed blocks, the component rows and then a series of property pairs. They compare this
// with the Comp and ParamGas result lines and the row flags. The customer's order, the passport
// marks and the verdict depend on the instrument fields set before each run.
std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// Only the gas file and the temperature codes are set here. Each test calls Select itself,
// sometimes after rewriting gas_.
class CalcRunTest : public RunTest {
protected:
    CalcRunTest()
    {
        gas_ = WriteGas("gas.grd", Mixture(NaturalGasMixture()));
        instrument_.FireCalc = 3;  // 25 °C with the 2008 data
        instrument_.Mesur = 2;     // 20 °C
    }

    // Two analyses of `peaks` selected on page 0.
    void Select(const std::vector<PeakSpec>& peaks)
    {
        // Clearing first lets a test call Select again without growing the list. WriteChrom reuses
        // the names c1.chr and c2.chr.
        list_.Items.clear();
        for (int k = 0; k < 2; ++k) {
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            WriteChrom(name, Chromatogram(peaks, gas_));
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        // RunCalc reads its chromatograms from page index 0.
        context_.PageLists[0] = &list_;
        SetFieldText(instrument_.FolderCalc, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountCalc = 2;
        instrument_.SelCalc[0] = 0;
        instrument_.SelCalc[1] = 1;
    }

    INFORM_REPORT_CALC Header() const
    {
        INFORM_REPORT_CALC header{};
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(0, header));
        return header;
    }
    std::size_t RowPosition(int i) const
    {
        const INFORM_REPORT_CALC header = Header();
        // Component rows start after the header and GsoCount blocks of 55 bytes. Row i is i row
        // sizes further on.
        return sizeof header + 55 * static_cast<std::size_t>(header.GsoCount) + sizeof(Row) * static_cast<std::size_t>(i);
    }
    Row RowOf(int i) const
    {
        Row row{};
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(RowPosition(i), row));
        return row;
    }
    // A record at `offset` in property pair m after the component rows.
    template <typename Record>
    Record PairRecord(int m, std::size_t pairSize, std::size_t offset = 0) const
    {
        Record record{};
        // RowPosition(CompCount) is the position just past the last component row, where pair 0
        // starts. For example, pair 2 with kPair2008 starts 2 * 1832 bytes later.
        const std::size_t position = RowPosition(Header().CompCount) + pairSize * static_cast<std::size_t>(m) + offset;
        EXPECT_TRUE(program_.ReportStreamCalc->ReadRecord(position, record));
        return record;
    }
    const std::vector<std::string>& Lines(runs::ResultList list) const { return context_.Results.Lines(list); }

    core::ChromList list_;
};

// A 2008 property pair is two records back to back. 1342 is the offset used at the end of the
// first test to reach the kcal record inside a pair.
constexpr std::size_t kPair2008 = 1342 + 490;
// The 2021 pair has the same shape. Its kcal record is read at offset 690 in the last test.
constexpr std::size_t kPair2021 = 690 + 242;

TEST_F(CalcRunTest, ListsSignsAndTheHeaderOfAnInteractiveRun)
{
    Select(NaturalGasPeaks());
    const runs::RunResult result = runs::RunCalc(context_);
    // Any result but rr_FAILED passes, because this test does not check the verdict.
    ASSERT_NE(result, runs::rr_FAILED) << Utf8(program_.ErrorText);

    const INFORM_REPORT_CALC header = Header();
    EXPECT_STREQ(header.Version, "2.1.7.1");
    EXPECT_EQ(header.Data2021, 0);
    EXPECT_EQ(double{header.CombustionTemperature}, 25);
    EXPECT_EQ(double{header.MeteringTemperature}, 20);
    EXPECT_EQ(double{header.ReferencePressure}, 101.325);
    EXPECT_STREQ(header.GsoFileName, "gas.grd");
    EXPECT_EQ(FieldText(header.ChromPath[1]), Utf8ToCp1251(folder_.Dir() + "c2.chr"));
    // NaturalGasPeaks gives three components: methane, ethane and nitrogen.
    EXPECT_EQ(int{header.CompCount}, 3);

    const std::vector<std::string>& lines = Lines(runs::ResultList::Comp);
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Row row = RowOf(i);
        SCOPED_TRACE(Utf8(FieldText(row.Name)));
        const std::string uncertainty = Utf8(FieldText(row.Uncertainty));
        // A row with an uncertainty shows it starting with ±, and a row without one shows " -".
        EXPECT_TRUE(uncertainty == " -" || uncertainty.rfind("±", 0) == 0) << uncertainty;
        // The expected list line is a leading space and the name, followed by the concentration,
        // uncertainty, range and range limit, each after "; ".
        std::string expected(" ");
        expected += FieldText(row.Name);
        for (std::string_view cell : {FieldText(row.MeanConc), FieldText(row.Uncertainty), FieldText(row.Range),
                                      FieldText(row.RangeLimit)}) {
            expected += "; ";
            expected += cell;
        }
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], expected);
        // Flag list 0 mirrors each stored row's ConcFlag, and flag list 1 mirrors its RangeFlag.
        EXPECT_EQ(context_.Results.RowFlag(0, i), row.ConcFlag);
        EXPECT_EQ(context_.Results.RowFlag(1, i), row.RangeFlag);
    }
    EXPECT_EQ(Lines(runs::ResultList::ParamGas).size(), 12u);
    // KCalCalc is left unset here, so the stored kcal option is 0 and the list has 12 lines, not
    // 16.
    EXPECT_EQ(PairRecord<INFORM_REPORT_PARAMETER_GAS_KCAL>(0, kPair2008, 1342).ShowKCal, 0);
}

TEST_F(CalcRunTest, APassportPassMarksTheStoredNameOfAComponentOutOfRange)
{
    instrument_.Passport = 2;
    std::vector<PeakSpec> peaks = NaturalGasPeaks();
    // Helium at 0.0001 is meant to fall outside the range, so at least one row should get
    // ConcFlag.
    peaks.push_back({"Гелий", 0.0001, 1, 1.0, 0.0001});  // far below any measuring range
    // Methane is lowered by the helium amount, so the peaks still add up to the same total.
    peaks[0].conc -= 0.0001;
    // The gas file is rewritten with helium before Select, because Select builds the chromatograms
    // against gas_.
    gas_ = WriteGas("gas.grd", Mixture({{"Метан", 90}, {"Этан", 5}, {"Азот", 2.5}, {"Гелий", 0.0001}}));
    Select(peaks);
    ASSERT_NE(runs::RunCalc(context_), runs::rr_FAILED) << Utf8(program_.ErrorText);

    bool marked = false;
    for (int i = 0; i < Header().CompCount; ++i) {
        const Row row = RowOf(i);
        const std::string name = Utf8(FieldText(row.Name));
        const std::string& line = Lines(runs::ResultList::Comp)[static_cast<std::size_t>(i)];
        // The mark goes only into the stored name, and never into the list line.
        EXPECT_EQ(line.find('*'), std::string::npos) << line;
        // A stored name ends in '*' exactly when its ConcFlag is set. This is checked both ways.
        if (row.ConcFlag != 0) {
            EXPECT_EQ(name.back(), '*') << name;
            marked = true;
        } else {
            EXPECT_NE(name.back(), '*') << name;
        }
    }
    EXPECT_TRUE(marked);
    // Each of the first four property pairs must still have a value in its first row.
    for (int m = 0; m < 4; ++m) {
        SCOPED_TRACE(m);
        const auto param = PairRecord<INFORM_REPORT_PARAMETER_GAS>(m, kPair2008);
        EXPECT_STRNE(param.Row[0].Value, "");
    }
}

TEST_F(CalcRunTest, TheCustomersOrderPutsMethaneEthaneNitrogen)
{
    // Passport 4 is the setting under which the stored rows take the customer's order.
    instrument_.Passport = 4;
    const std::vector<PeakSpec> peaks = NaturalGasPeaks();  // methane, ethane, nitrogen
    // The peaks are given as nitrogen, methane, ethane, which differs from the order expected in
    // the stored rows.
    Select({peaks[2], peaks[0], peaks[1]});
    ASSERT_NE(runs::RunCalc(context_), runs::rr_FAILED) << Utf8(program_.ErrorText);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(Utf8(FieldText(RowOf(i).Name)));
    EXPECT_EQ(names, (std::vector<std::string>{"Метан", "Этан", "Азот"}));
    // The list keeps the calculation's order.
    EXPECT_EQ(Utf8(Lines(runs::ResultList::Comp)[0]).rfind(" Азот; ", 0), 0u);
}

// The verdict of runs that differ in one condition: the divergence of the two
// analyses counts only without a stream chromatograph, and calibrations on
// different chromatograms (three each) are only remarked.
struct VerdictCase {
    const char* name;
    // Sets the instrument's ChromStream.
    bool stream;
    bool divergent;
    // When set, the second chromatogram's calibration points name another chromatogram.
    bool differentCalibrations;
    runs::RunResult expected;
};

TEST_F(CalcRunTest, TheVerdictWeighsDivergenceOnlyWithTwoAnalysesAndNeverTheCalibrationRemarks)
{
    const VerdictCase cases[] = {
        {"agreeing analyses", false, false, false, runs::rr_POSITIVE},
        {"divergent analyses", false, true, false, runs::rr_NEGATIVE},
        {"divergent analyses on a stream chromatograph", true, true, false, runs::rr_POSITIVE},
        {"different calibration chromatograms", false, false, true, runs::rr_POSITIVE},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every field that a case changes is reassigned on each pass, so no state carries over
        // between cases.
        instrument_.ChromStream = c.stream ? 1 : 0;
        // The gas is rewritten on each pass with a 95 / 3 / 2 mixture.
        gas_ = WriteGas("gas.grd", Mixture({{"Метан", 95}, {"Этан", 3}, {"Азот", 2}}));
        list_.Items.clear();
        for (int k = 0; k < 2; ++k) {
            std::vector<PeakSpec> peaks = NaturalGasPeaks();
            // Three calibration points per peak, so that RemarkGradCount stays empty, as checked
            // at the end.
            for (PeakSpec& peak : peaks) peak.points = 3;
            if (c.divergent && k == 1) {  // ethane 3.3 % against 3.0 %
                peaks[1].conc = 3.3;
                // Methane is lowered by the 0.3 added to ethane, so the sum stays 100.
                peaks[0].conc = 94.7;
            }
            tools::ChromatogramDescription chrom = Chromatogram(peaks, gas_);
            if (c.differentCalibrations && k == 1)
                for (auto& component : chrom.Method.Components) component.Points[0].ChromName = "other";
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            WriteChrom(name, chrom);
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        context_.PageLists[0] = &list_;
        SetFieldText(instrument_.FolderCalc, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountCalc = 2;
        instrument_.SelCalc[0] = 0;
        instrument_.SelCalc[1] = 1;

        EXPECT_EQ(runs::RunCalc(context_), c.expected) << Utf8(program_.ErrorText);
        const INFORM_REPORT_CALC header = Header();
        // The different-calibration remark is filled in exactly when the case sets
        // differentCalibrations, yet it never changes the verdict.
        EXPECT_EQ(FieldText(header.RemarkDifferentGrad).empty(), !c.differentCalibrations);
        EXPECT_STREQ(header.RemarkGradCount, "");
    }
}

TEST_F(CalcRunTest, WithTheGost31369Of2021DataThePropertyLinesHaveTwoEmptyCells)
{
    // The common setting switches to the 2021 data, and the temperature codes then move to 4 and
    // 3.
    common_.GOST31369 = 1;
    instrument_.FireCalc = 4;  // 25 °C with the 2021 data
    instrument_.Mesur = 3;     // 20 °C
    instrument_.KCalCalc = 1;
    Select(NaturalGasPeaks());
    ASSERT_NE(runs::RunCalc(context_), runs::rr_FAILED) << Utf8(program_.ErrorText);

    const INFORM_REPORT_CALC header = Header();
    EXPECT_EQ(header.Data2021, 1);
    EXPECT_EQ(double{header.CombustionTemperature}, 25);
    const std::vector<std::string>& lines = Lines(runs::ResultList::ParamGas);
    // KCalCalc adds the four kcal lines, giving 16.
    ASSERT_EQ(lines.size(), 16u);
    // With the 2021 data, every property line ends in two empty cells.
    for (const std::string& line : lines) EXPECT_EQ(line.substr(line.size() - 4), "; ; ") << line;
    // None of the 16 property rows gets a flag in flag list 2.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(context_.Results.RowFlag(2, k), 0);
    // The 2021 pair is read with its own sizes, and its kcal option follows KCalCalc.
    EXPECT_EQ(PairRecord<INFORM_REPORT_PARAMETER_GAS_KCAL_2021>(0, kPair2021, 690).OptionKCal, 1);
}

}  // namespace
}  // namespace korvel::test
