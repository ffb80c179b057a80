// The calibration-control and accuracy-control runs of the 2008 rules
// (RunControlGrad, RunControlAccuracy): what they add to the engines'
// reports, their lists, verdicts and the reports stored in the chromatograms
// of an automatic run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "korvel/control_reports_2008.h"
#include "korvel/number_text.h"
#include "run_fixture.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::test {
namespace {

using runs::RunResult;

// Checks the calibration-control and accuracy-control runs of the 2008 rules. The fixture writes N
// chromatograms of the natural gas, each optionally changed by a callback. It then either hands
// their paths to an automatic run or selects them on page list 2 (calibration) or 3 (accuracy).
// After runs::RunControlGrad or runs::RunControlAccuracy, tests read the engine's report header
// and rows from the matching stream. They compare these with the result lines and row flags and
// check which chromatograms got a report written. They also read the partner names stored in each
// chromatogram. The static row test runs::TestAccuracyRow is checked on its own with rows built by
// hand.
std::string Utf8(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// The fixture writes one gas file and sets the operator name, which the calibration header must
// carry.
class ControlRuns2008Test : public RunTest {
protected:
    ControlRuns2008Test()
    {
        gas_ = WriteGas("gas.grd", Mixture(NaturalGasMixture()));
        // Stored in cp1251 and compared as UTF-8 after the run.
        context_.Globals.OperatorName = Utf8ToCp1251("Иванов");
    }

    // `count` chromatograms c1.chr, c2.chr ... of the natural gas, each changed by `change`.
    std::vector<std::string> Chromatograms(int count, bool calibration,
                                           const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        std::vector<std::string> paths;
        list_.Items.clear();
        for (int k = 0; k < count; ++k) {
            tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), gas_);
            // Marks every written chromatogram as a calibration chromatogram or not, as the caller
            // asks.
            chrom.Header.IsGrad = calibration ? 1 : 0;
            if (change) change(k, chrom);
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            // The returned paths keep the order of k, which the header checks rely on.
            paths.push_back(WriteChrom(name, chrom));
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        return paths;
    }

    // The page's chromatograms selected for an interactive run (the fields
    // of the packed state are assigned one by one).
    void SelectGrad(int count)
    {
        // Calibration uses page index 2 and accuracy uses index 3.
        context_.PageLists[2] = &list_;
        SetFieldText(instrument_.FolderGrad, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountGrad = count;
        for (int k = 0; k < count; ++k) instrument_.SelGrad[k] = k;
    }
    void SelectAccuracy(int count)
    {
        context_.PageLists[3] = &list_;
        SetFieldText(instrument_.FolderAccuracy, Utf8ToCp1251(folder_.Path().string()));
        // The accuracy control also needs the control gas file, which here is the same gas the
        // chromatograms were built from.
        SetFieldText(instrument_.Control, Utf8ToCp1251(gas_));  // the control gas of the settings
        instrument_.SelCountAccuracy = count;
        for (int k = 0; k < count; ++k) instrument_.SelAccuracy[k] = k;
    }

    // The partner names stored in a chromatogram file.
    std::vector<std::string> Partners(const std::string& path)
    {
        // Reads the file back through the run's method and takes both LinkedNames as UTF-8.
        core::Chromatogram chrom(context_.Method);
        EXPECT_TRUE(chrom.ReadChromatogram(path));
        std::vector<std::string> names = {Cp1251ToUtf8(FieldText(chrom.ChromHeader->LinkedNames[0])),
                                          Cp1251ToUtf8(FieldText(chrom.ChromHeader->LinkedNames[1]))};
        // A positive ReportSize shows a report was stored in the file.
        EXPECT_GT(std::int32_t{chrom.ChromHeader->ReportSize}, 0);
        // The chromatogram is freed after its fields have been copied out.
        chrom.FreeChromatogram();
        return names;
    }

    template <typename Header>
    Header PageHeader(const MemoryStream& stream) const
    {
        // Reads the header at offset 0, or returns a zeroed header if the read fails.
        Header header{};
        EXPECT_TRUE(stream.ReadRecord(0, header));
        return header;
    }

    core::ChromList list_;
};

TEST_F(ControlRuns2008Test, AnAutomaticCalibrationControlCompletesItsHeaderAndStoresItsReportInAllThree)
{
    const std::vector<std::string> paths = Chromatograms(3, true);
    // The paths are handed to the automatic-run path, so the run takes its chromatograms from them
    // and not from a page selection.
    AutoRun(paths);
    const RunResult result = runs::RunControlGrad(context_);

    const auto header = PageHeader<INFORM_REPORT_GRAD>(*program_.ReportStreamGrad);
    EXPECT_EQ(Utf8(FieldText(header.Verdict)), "Результат контроля градуировки удовлетворяет требованиям нормативов");
    EXPECT_EQ(result, runs::rr_POSITIVE);
    EXPECT_STREQ(header.Version, "2.1.7.1");
    EXPECT_STREQ(header.GsoFileName, "gas.grd");
    EXPECT_EQ(Utf8(FieldText(header.Operator)), "Иванов");
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(FieldText(header.ChromPath[k]), Utf8ToCp1251(paths[static_cast<std::size_t>(k)]));
        EXPECT_EQ(double{header.ChromDateTime[k]}, 45000.5);
        // In this automatic run, every chromatogram slot reports a stored report.
        EXPECT_EQ(program_.AutoReportWritten[static_cast<std::size_t>(k)], 1);
    }
    // A new pair: each chromatogram names the other two.
    EXPECT_EQ(Partners(paths[0]), (std::vector<std::string>{paths[1], paths[2]}));
    EXPECT_EQ(Partners(paths[1]), (std::vector<std::string>{paths[0], paths[2]}));
    EXPECT_EQ(Partners(paths[2]), (std::vector<std::string>{paths[0], paths[1]}));
    // The automatic run leaves the Grad list empty.
    EXPECT_TRUE(context_.Results.Lines(runs::ResultList::Grad).empty());
}

TEST_F(ControlRuns2008Test, OnAStreamChromatographTheCalibrationControlStillTakesThree)
{
    instrument_.ChromStream = 1;
    AutoRun(Chromatograms(3, true));
    EXPECT_EQ(runs::RunControlGrad(context_), runs::rr_POSITIVE);
    // A stream chromatograph does not reduce the calibration control's count: all three slots are
    // written.
    EXPECT_EQ(program_.AutoReportWritten, (std::array<std::uint8_t, 3>{1, 1, 1}));
}

TEST_F(ControlRuns2008Test, ACompanionNamingAnotherReferenceIsNotRewritten)
{
    const std::vector<std::string> paths = Chromatograms(3, true, [](int k, tools::ChromatogramDescription& c) {
        // An earlier pair: the first already has partners, the second names others.
        if (k == 0) tools::SetText(c.Header.LinkedNames[0], "c3.chr");
        if (k == 1) {
            tools::SetText(c.Header.LinkedNames[0], "other.chr");
            tools::SetText(c.Header.LinkedNames[1], "x.chr");
        }
        // The third chromatogram's first partner is set to a full path.
        if (k == 2) tools::SetText(c.Header.LinkedNames[0], "D:\\Chroms\\c1.chr3");
    });
    AutoRun(paths);
    runs::RunControlGrad(context_);
    // Only the second chromatogram, whose partners are other.chr and x.chr, gets no report.
    EXPECT_EQ(program_.AutoReportWritten, (std::array<std::uint8_t, 3>{1, 0, 1}));
}

TEST_F(ControlRuns2008Test, AnInteractiveCalibrationControlListsTheRowsAsTheEngineWroteThem)
{
    Chromatograms(3, true);
    SelectGrad(3);
    EXPECT_EQ(runs::RunControlGrad(context_), runs::rr_POSITIVE);

    const MemoryStream& stream = *program_.ReportStreamGrad;
    const auto header = PageHeader<INFORM_REPORT_GRAD>(stream);
    const std::vector<std::string>& lines = context_.Results.Lines(runs::ResultList::Grad);
    // One list line per stored row. The next check makes sure there is at least one.
    ASSERT_EQ(static_cast<int>(lines.size()), int{header.RowCount});
    ASSERT_GT(lines.size(), 0u);
    for (int i = 0; i < header.RowCount; ++i) {
        INFORM_REPORT_GRAD_ONECOMP row{};
        ASSERT_TRUE(stream.ReadRecord(sizeof header + sizeof row * static_cast<std::size_t>(i), row));
        std::string expected(" ");
        expected += FieldText(row.Name);
        // A grad line is the name followed by three coefficients, their mean, the relative range
        // and the range limit, each after "; ".
        for (std::string_view cell : {FieldText(row.Coef[0]), FieldText(row.Coef[1]), FieldText(row.Coef[2]),
                                      FieldText(row.CoefMean), FieldText(row.RangeRel), FieldText(row.RangeLimit)}) {
            expected += "; ";
            expected += cell;
        }
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], expected);
        // Flag list 4 mirrors each stored row's RangeFlag.
        EXPECT_EQ(context_.Results.RowFlag(4, i), row.RangeFlag);
    }
    EXPECT_EQ(FieldText(header.ChromPath[1]), Utf8ToCp1251(folder_.Dir() + "c2.chr"));
    // An interactive run writes no report into any chromatogram.
    EXPECT_EQ(program_.AutoReportWritten, (std::array<std::uint8_t, 3>{0, 0, 0}));
}

TEST_F(ControlRuns2008Test, AComponentWithoutNormativeDataMakesTheCalibrationControlNegative)
{
    gas_ = WriteGas("gas.grd", Mixture({{"Метан", 90}, {"Этан", 5}, {"Азот", 2.5}, {"н-Нонан", 0.01}}));
    AutoRun(Chromatograms(3, true, [](int, tools::ChromatogramDescription& c) {
        // Nonane copies component 1 under a new name and gets its own response and identification
        // at peak 3, component 3.
        tools::MethodComponentDescription nonane = c.Method.Components[1];
        nonane.Name = "н-Нонан";
        c.Method.Components.push_back(nonane);
        c.Detectors[0].Responses.push_back(0.1);
        c.Idents.push_back({.Conc = 0.01, .Detector = 0, .PeakIndex = 3, .ComponentId = 3});
    }));
    const RunResult result = runs::RunControlGrad(context_);
    const auto header = PageHeader<INFORM_REPORT_GRAD>(*program_.ReportStreamGrad);
    // A non-empty no-normative-data remark goes together with a negative result.
    EXPECT_NE(FieldText(header.RemarkNoNormData), "");
    EXPECT_EQ(result, runs::rr_NEGATIVE);
}

// The run's own row tests, as cases: divergence (value, norm), deviation
// (value, norm) and the flags they must give.
struct RowTestCase {
    const char* name;
    const char* divergence;
    const char* divergenceNorm;
    const char* deviation;
    const char* deviationNorm;
    std::uint8_t divergenceFlag;
    std::uint8_t deviationFlag;
};

// Checks runs::TestAccuracyRow on rows built by hand. A flag is set only when a cell's number is
// strictly greater than its norm's number, and the function returns true when either flag is set.
TEST(AccuracyRowTest, OnlyANumberStrictlyAboveItsNormFails)
{
    const RowTestCase cases[] = {
        {"divergence over its norm", "0,08", "0,05", "0,01", "0,1", 1, 0},
        {"deviation over its norm", "0,01", "0,05", "0,2", "0,1", 0, 1},
        {"equal to the norm passes", "0,05", "0,05", "0,1", "0,1", 0, 0},
        {"one chromatogram: no divergence and no norm for it", " -", " -", "0,01", "0,1", 0, 0},
        {"no norm", "0,08", " -", "0,2", " -", 0, 0},
        {"a text that is no number", "abc", "0,05", "0,2x", "0,1", 0, 0},
        {"the engine's flags are replaced", "0,01", "0,05", "0,01", "0,1", 0, 0},
    };
    for (const RowTestCase& c : cases) {
        SCOPED_TRACE(c.name);
        INFORM_REPORT_ACCURACY_ONECOMP row{};
        // The cells use a decimal comma. For example, "0,08" against "0,05" is 0.08 > 0.05, so the
        // divergence flag is 1, while "0,05" against "0,05" is not greater and passes.
        CopyCellText(row.Range, c.divergence);
        CopyCellText(row.RangeLimit, c.divergenceNorm);
        CopyCellText(row.Deviation, c.deviation);
        CopyCellText(row.DeviationLimit, c.deviationNorm);
        // Both flags start at 1, so cases expecting 0 show that the function overwrites the
        // engine's flags rather than keeping them.
        row.RangeFlag = row.DeviationFlag = 1;
        EXPECT_EQ(runs::TestAccuracyRow(row), c.divergenceFlag != 0 || c.deviationFlag != 0);
        EXPECT_EQ(row.RangeFlag, c.divergenceFlag);
        EXPECT_EQ(row.DeviationFlag, c.deviationFlag);
    }
}

// A value the engine judged whose cell shows no number (" -": not finite, or
// too wide for the cell) cannot be judged again by its cell: the engine's
// mark stays. A row the engine did not mark passes.
TEST(AccuracyRowTest, TheEnginesMarkOfAValueItsCellCannotShowIsKept)
{
    const RowTestCase cases[] = {
        {"a deviation without numbers", "0,01", "0,05", " -", " -", 0, 1},
        {"a deviation too wide for its cell", "0,01", "0,05", " -", "0,1", 0, 1},
        {"a divergence too wide for its cell", " -", "0,05", "0,01", "0,1", 1, 0},
    };
    for (const RowTestCase& c : cases) {
        // Each case is run once with the engine's flags cleared and once with them set.
        for (const std::uint8_t marked : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (marked != 0 ? ", marked" : ", not marked"));
            INFORM_REPORT_ACCURACY_ONECOMP row{};
            CopyCellText(row.Range, c.divergence);
            CopyCellText(row.RangeLimit, c.divergenceNorm);
            CopyCellText(row.Deviation, c.deviation);
            CopyCellText(row.DeviationLimit, c.deviationNorm);
            row.RangeFlag = row.DeviationFlag = marked;
            EXPECT_EQ(runs::TestAccuracyRow(row), marked != 0);
            // When the engine left the row unmarked, both flags stay 0. When it marked the row,
            // the flag of the " -" cell survives while the flag of a cell with a number is judged
            // again.
            EXPECT_EQ(row.RangeFlag, marked != 0 ? c.divergenceFlag : 0);
            EXPECT_EQ(row.DeviationFlag, marked != 0 ? c.deviationFlag : 0);
        }
    }
}

TEST_F(ControlRuns2008Test, AnAccuracyControlCompletesItsHeaderAndStoresItsReportInBoth)
{
    const std::vector<std::string> paths = Chromatograms(2, false);
    AutoRun(paths);
    // BeginDataAccuracy is copied into the header's BeginData.
    instrument_.BeginDataAccuracy = 1;
    const RunResult result = runs::RunControlAccuracy(context_);

    const MemoryStream& stream = *program_.ReportStreamAccuracy;
    const auto header = PageHeader<INFORM_REPORT_ACCURACY>(stream);
    // The test accepts either outcome but requires the returned result to agree with the verdict
    // text and the no-normative-data remark.
    const bool negative = Utf8(FieldText(header.Verdict)).find("не удовлетворяет") != std::string::npos ||
                          !FieldText(header.RemarkNoNormData).empty();
    EXPECT_EQ(result, negative ? runs::rr_NEGATIVE : runs::rr_POSITIVE);
    EXPECT_STREQ(header.Version, "2.1.7.1");
    EXPECT_STREQ(header.GsoFileName, "gas.grd");
    EXPECT_EQ(header.ChromStream, 0);
    EXPECT_EQ(header.BeginData, 1);
    EXPECT_EQ(FieldText(header.ChromPath[1]), Utf8ToCp1251(paths[1]));
    EXPECT_EQ(double{header.ChromDateTime[1]}, 45000.5);
    // One calibration point per component in the fixtures' methods.
    EXPECT_EQ(header.GradChromCount, 1);
    EXPECT_STREQ(header.GradChromName[0], "grad1.chr");
    // With one calibration chromatogram instead of three, the count remark is filled in.
    EXPECT_EQ(Utf8(FieldText(header.RemarkGradCount)).rfind("Количество градуировочных хроматограмм не равно трём", 0), 0u);
    EXPECT_EQ(Utf8(FieldText(header.SampleText)), "Проба: ");
    EXPECT_EQ(Utf8(FieldText(header.PlaceText)), "Место отбора: ");
    EXPECT_EQ(Utf8(FieldText(header.MethaneMethodText)), "Способ определения доли метана: по анализу");
    // Two chromatograms get reports, and the third slot is unused.
    EXPECT_EQ(program_.AutoReportWritten, (std::array<std::uint8_t, 3>{1, 1, 0}));
    // No partner names from the accuracy control.
    EXPECT_EQ(Partners(paths[0]), (std::vector<std::string>{"", ""}));
}

TEST_F(ControlRuns2008Test, ADivergentPairFailsItsRowAndTheVerdict)
{
    Chromatograms(2, false, [](int k, tools::ChromatogramDescription& c) {
        // Methane is lowered by the 0.3 added to ethane, so the sum stays 100.
        if (k == 1) {  // ethane 3.3 % against 3.0 %, methane down by as much
            c.Idents[1].Conc = 3.3;
            c.Idents[0].Conc = 94.7;
        }
    });
    // An interactive run from page index 3, so the Accuracy list and the flags are filled.
    SelectAccuracy(2);
    EXPECT_EQ(runs::RunControlAccuracy(context_), runs::rr_NEGATIVE) << ErrorUtf8();

    const MemoryStream& stream = *program_.ReportStreamAccuracy;
    const auto header = PageHeader<INFORM_REPORT_ACCURACY>(stream);
    EXPECT_EQ(Utf8(FieldText(header.Verdict)),
              "Результат контроля точности измерений не удовлетворяет требованиям нормативов");
    const std::vector<std::string>& lines = context_.Results.Lines(runs::ResultList::Accuracy);
    ASSERT_EQ(static_cast<int>(lines.size()), int{header.CompCount});
    for (int i = 0; i < header.CompCount; ++i) {
        INFORM_REPORT_ACCURACY_ONECOMP row{};
        ASSERT_TRUE(stream.ReadRecord(sizeof header + sizeof row * static_cast<std::size_t>(i), row));
        SCOPED_TRACE(Utf8(FieldText(row.Name)));
        // Testing a copy again and getting the same RangeFlag shows the stored row already carries
        // TestAccuracyRow's result.
        INFORM_REPORT_ACCURACY_ONECOMP retested = row;
        runs::TestAccuracyRow(retested);
        EXPECT_EQ(row.RangeFlag, retested.RangeFlag);  // the stored row carries the run's flags
        // Flag lists 5, 6 and 7 mirror ConcFlag, RangeFlag and DeviationFlag.
        EXPECT_EQ(context_.Results.RowFlag(6, i), row.RangeFlag);
        EXPECT_EQ(context_.Results.RowFlag(7, i), row.DeviationFlag);
        EXPECT_EQ(context_.Results.RowFlag(5, i), row.ConcFlag);
    }
    INFORM_REPORT_ACCURACY_ONECOMP ethane{};
    // Ethane is the second row, one row size after the header.
    ASSERT_TRUE(stream.ReadRecord(sizeof header + sizeof ethane, ethane));
    EXPECT_EQ(Utf8(FieldText(ethane.Name)), "Этан");
    EXPECT_EQ(ethane.RangeFlag, 1);
}

TEST_F(ControlRuns2008Test, OnAStreamChromatographTheAccuracyControlTakesOne)
{
    instrument_.ChromStream = 1;
    AutoRun(Chromatograms(2, false));
    runs::RunControlAccuracy(context_);
    const auto header = PageHeader<INFORM_REPORT_ACCURACY>(*program_.ReportStreamAccuracy);
    EXPECT_EQ(header.ChromStream, 1);
    // On a stream chromatograph only the first path is filled, and only the first slot gets a
    // report.
    EXPECT_STREQ(header.ChromPath[1], "");
    EXPECT_EQ(program_.AutoReportWritten, (std::array<std::uint8_t, 3>{1, 0, 0}));
}

}  // namespace
}  // namespace korvel::test
