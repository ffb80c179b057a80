// The calibration-control and trueness-control runs of the 2020 rules on
// fixture chromatograms, with calculations of the test that write a report
// of their choice: the page lists and flags, the header the driver
// completes, the verdict, the report and partner names in the chromatograms
// of an automatic run, the metrology byte and the method write-back.
#include "runs/rules2020/control_runs_2020.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "core/hostfiles/chromatogram.h"
#include "core/hostfiles/method_file.h"
#include "korvel/control_reports_2020.h"
#include "run_fixture.h"
#include "runs/frame/path_text.h"

namespace korvel::test {
namespace {

using runs::RunResult;

// Report fields hold CP1251 text, so the UTF-8 literals are converted before they are stored.
std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// The runs judge a verdict by its text: the "не удовлетворяет" forms give rr_NEGATIVE, the others
// rr_POSITIVE unless flags or remarks say otherwise.
const char* const kGradPositive = "Результат контроля градуировки удовлетворяет требованиям нормативов";
const char* const kGradNegative = "Результат контроля градуировки не удовлетворяет требованиям нормативов";
const char* const kAccuracyPositive = "Результат контроля правильности измерений удовлетворяет требованиям нормативов";
const char* const kAccuracyNegative =
    "Результат контроля правильности измерений не удовлетворяет требованиям нормативов";

// What a test's calculation writes: the verdict, remark slots and rows.
struct CalcReport {
    // Defaults to the positive calibration verdict; AccuracyReport swaps in the trueness one.
    const char* verdict = kGradPositive;
    // Slot is an index into the header's Remark array; slot 1 and slot 5 change the calibration
    // result in different ways (see CalibrationVerdictAndMetrologyByte).
    std::vector<std::pair<int, std::string>> remarks;  // slot, UTF-8 text
    // One report row per component; with the default two rows the result list has two lines and
    // lines[1] is row N1.
    int rows = 2;
    // Called after a row's cells are filled, so it can override any cell or set the row's flags.
    std::function<void(int, INFORM_REPORT_GRAD_2020_ONECOMP&)> gradRow;
    std::function<void(int, INFORM_REPORT_ACCURACY_ONECOMP&)> accuracyRow;
};

// Each row's cell k holds "r.k": the list shows which cells it took.
template <std::size_t N>
void CellText(char (&cell)[N], int r, int k)
{
    // Row 1, cell 3 gets "1.3", so a result line shows exactly which cells the run took from the
    // row.
    SetFieldText(cell, std::to_string(r) + "." + std::to_string(k));
}

CalcReport AccuracyReport()
{
    CalcReport report;
    report.verdict = kAccuracyPositive;
    return report;
}

// Row r is named "N" followed by r: "N0", "N1", and so on.
std::string RowName(int r)
{
    std::string name = "N";
    name += std::to_string(r);
    return name;
}

// A calibration calculation that ignores the run's input and writes a report built from `report`:
// a header, then `rows` rows.
runs::ControlCalculation2020 GradCalculation(const CalcReport& report)
{
    // The report is captured by value, so the calculation stays valid after the caller's
    // CalcReport goes out of scope.
    return [report](runs::RunContext&, TYPE_DATA_ALL_DLL& record) {
        MemoryStream& stream = *record.ReportStream;
        // The stream is cleared first, so no bytes of an earlier run remain after the new report.
        stream.Clear();
        auto header = std::make_unique<INFORM_REPORT_GRAD_2020>();
        header->RowCount = report.rows;
        SetFieldText(header->Verdict, Text(report.verdict));
        for (const auto& [slot, text] : report.remarks) SetFieldText(header->Remark[slot], Text(text.c_str()));
        // The header sits at offset 0 and row r at sizeof header + r * sizeof row, the layout
        // PageHeader and the row reads in the tests expect.
        stream.WriteRecord(0, *header);
        for (int r = 0; r < report.rows; ++r) {
            INFORM_REPORT_GRAD_2020_ONECOMP row{};
            SetFieldText(row.Name, RowName(r));
            // The cells in list order, so index k names the same cell CellText writes as "r.k".
            char(*cells[])[15] = {&row.K1, &row.K2, &row.K3, &row.Mean, &row.RelRange, &row.RelRangeLimit,
                                  &row.MolarFraction, &row.GsoMolarFraction, &row.Deviation, &row.DeviationLimit};
            for (int k = 0; k < 10; ++k) CellText(*cells[k], r, k);
            // The hook runs after the cells are filled, so its changes win.
            if (report.gradRow) report.gradRow(r, row);
            stream.WriteRecord(sizeof *header + static_cast<std::size_t>(r) * sizeof row, row);
        }
    };
}

// The trueness counterpart of GradCalculation: same layout, eight text cells per row.
runs::ControlCalculation2020 AccuracyCalculation(const CalcReport& report)
{
    return [report](runs::RunContext&, TYPE_DATA_ALL_DLL& record) {
        MemoryStream& stream = *record.ReportStream;
        stream.Clear();
        auto header = std::make_unique<INFORM_REPORT_ACCURACY_2020>();
        header->RowCount = report.rows;
        SetFieldText(header->Verdict, Text(report.verdict));
        for (const auto& [slot, text] : report.remarks) SetFieldText(header->Remark[slot], Text(text.c_str()));
        stream.WriteRecord(0, *header);
        for (int r = 0; r < report.rows; ++r) {
            INFORM_REPORT_ACCURACY_ONECOMP row{};
            SetFieldText(row.Name, RowName(r));
            char(*cells[])[15] = {&row.ChromConc[0], &row.ChromConc[1], &row.MeanConc, &row.Uncertainty,
                                  &row.Range, &row.RangeLimit, &row.Deviation, &row.DeviationLimit};
            for (int k = 0; k < 8; ++k) CellText(*cells[k], r, k);
            if (report.accuracyRow) report.accuracyRow(r, row);
            stream.WriteRecord(sizeof *header + static_cast<std::size_t>(r) * sizeof row, row);
        }
    };
}

// Calibration chromatograms (or control chromatograms) of the natural gas of
// the fixtures, their method "gas.mtd" in the instrument's method folder and
// the gas in the calibration folder.
class ControlRuns2020Test : public RunTest {
protected:
    // The method folder must exist before Chromatograms writes gas.mtd; both the calibration and
    // the control gas paths name the same gso1.grd.
    ControlRuns2020Test()
    {
        std::filesystem::create_directories(folder_.Path() / "Methods" / "Method1");
        WriteGas("Grads/Grad1/gso1.grd", Mixture(NaturalGasMixture()));
        SetFieldText(instrument_.Grad12, Utf8ToCp1251((folder_.Path() / "Grads" / "Grad1" / "gso1.grd").string()));
        SetFieldText(instrument_.Control, Utf8ToCp1251((folder_.Path() / "Grads" / "Grad1" / "gso1.grd").string()));
        // This comment text comes back in the calibration header's Comment field.
        SetFieldText(instrument_.CommentGrad, Text("поверка"));
        // Type 2 by default; tests switch type with SetTypeCalc before writing chromatograms.
        SetTypeCalc(2);
    }

    // Writes `count` chromatograms (calibration ones for `grad`) and the
    // method; an interactive run selects them, an automatic one takes them.
    std::vector<std::string> Chromatograms(bool grad, bool automatic, int count,
                                           const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        // The page list is cleared on every call, so repeated calls in one test never accumulate
        // items.
        std::vector<std::string> paths;
        list_.Items.clear();
        // Ten calibration points for type 4, three otherwise; MethodPoints(0) is 3 after an
        // unchanged type 2 run.
        const int points = program_.TypeCalc == 4 ? 10 : 3;
        for (int k = 0; k < count; ++k) {
            std::vector<PeakSpec> peaks = NaturalGasPeaks();
            for (PeakSpec& peak : peaks) peak.points = points;
            tools::ChromatogramDescription chrom = Chromatogram(peaks, "gso1.grd", program_.TypeCalc);
            chrom.Header.IsGrad = grad ? 1 : 0;
            chrom.Header.IsControl = grad ? 0 : 1;
            tools::SetText(chrom.Header.MethodName, "C:\\Host\\gas.mtd");
            // Chromatogram k gets analysis time 45100 + k, so the third one carries 45102.
            chrom.Header.AnalysisTime = 45100 + k;
            chrom.Header.DosingTemperature = 20.04;
            chrom.Header.DosingPressure = 101.325;
            chrom.Detectors[0].Responses2 = {1, 2, 3};
            // The change runs before the method is kept, so gas.mtd reflects it.
            if (change) change(k, chrom);
            // Only the first chromatogram's method is written as gas.mtd.
            if (k == 0) method_ = chrom.Method;
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            paths.push_back(WriteChrom(name, chrom));
            // Captions carry a leading space; the run joins the caption without it to the folder,
            // giving paths such as <folder>/c2.chr.
            list_.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        Write("Methods/Method1/gas.mtd", tools::MethodFileBytes(method_));
        // An automatic run gets the paths through AutoRun and skips the page list and the
        // selection.
        if (automatic) {
            AutoRun(paths);
            return paths;
        }
        program_.AutoMode = false;
        // Page 2 holds the calibration list, page 3 the trueness list.
        const int page = grad ? 2 : 3;
        context_.PageLists[static_cast<std::size_t>(page)] = &list_;
        SetFieldText(grad ? instrument_.FolderGrad : instrument_.FolderAccuracy, Utf8ToCp1251(folder_.Path().string()));
        // The selection fields are packed: each is set by itself, never through a reference.
        if (grad) instrument_.SelCountGrad = count;
        else instrument_.SelCountAccuracy = count;
        // The first `count` list items are selected, in order.
        for (int k = 0; k < count; ++k) {
            if (grad) instrument_.SelGrad[k] = k;
            else instrument_.SelAccuracy[k] = k;
        }
        return paths;
    }

    const std::vector<std::string>& Lines(runs::ResultList list) const { return context_.Results.Lines(list); }

    // Reads the record at offset 0; when the stream is too short the expectation fails and a
    // zeroed header is returned.
    template <typename Header>
    Header PageHeader(const MemoryStream& stream) const
    {
        Header header{};
        EXPECT_TRUE(stream.ReadRecord(0, header));
        return header;
    }

    // The header of chromatogram `path` as stored.
    INFORM_CHROM StoredHeader(const std::string& path)
    {
        // An unreadable chromatogram yields a zeroed header, so its ReportSize reads as 0.
        core::MethodFile method;
        core::Chromatogram chrom(method);
        INFORM_CHROM header{};
        if (chrom.ReadChromatogram(path)) header = *chrom.ChromHeader;
        return header;
    }

    // Calibration points of method component c in the method file.
    int MethodPoints(int c)
    {
        // Returns -1 when the method file cannot be adopted or component c cannot be reached,
        // otherwise that component's point count.
        core::MethodFile method;
        if (!method.AdoptBlock(ReadBytes(folder_.Path() / "Methods" / "Method1" / "gas.mtd")) ||
            method.MethodFileAccess(core::mo_COMPONENT, c) != 1)
            return -1;
        return method.MethodCompCount->PointCount;
    }
    std::uint8_t MethodMetrologyByte()
    {
        // The byte at this fixed offset of the method file, or 0xFF when the file is shorter, a
        // value no test expects.
        const std::vector<unsigned char> bytes = ReadBytes(folder_.Path() / "Methods" / "Method1" / "gas.mtd");
        return bytes.size() > 14490 ? bytes[14490] : 0xFF;
    }

    // The page list an interactive run reads its selection from.
    core::ChromList list_;
    // The first chromatogram's method, written as gas.mtd.
    tools::MethodDescription method_;
};

TEST_F(ControlRuns2020Test, CalibrationControlListsTheCellsOfItsMethod)
{
    struct Case {
        std::uint8_t typeCalc;
        const char* line;
    };
    // Row N1 as listed: type 2 takes cells 0 to 5 (K1 to RelRangeLimit), type 4 takes cells 3 to 9
    // (Mean to DeviationLimit).
    const Case cases[] = {{2, " N1; 1.0; 1.1; 1.2; 1.3; 1.4; 1.5"}, {4, " N1; 1.3; 1.4; 1.5; 1.6; 1.7; 1.8; 1.9"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(int{test.typeCalc});
        SetTypeCalc(test.typeCalc);
        // A set Temp makes the header's TemperaturePresent 1.
        common_.Temp = 1;
        Chromatograms(true, false, 3);
        CalcReport report;
        // Only row 1 carries flags, so row 0 must come out unflagged.
        report.gradRow = [](int r, INFORM_REPORT_GRAD_2020_ONECOMP& row) {
            if (r != 1) return;
            row.RelRangeFlag = 1;
            row.DeviationFlag = 2;
            row.GasRangeFlag = 3;
            row.MeasRangeFlag = 4;
        };
        ASSERT_EQ(runs::RunControlGrad_2020(context_, GradCalculation(report)), runs::rr_POSITIVE) << Cp1251ToUtf8(program_.ErrorText);
        const std::vector<std::string>& lines = Lines(runs::ResultList::Grad);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1], test.line);
        // Each row flag lands in its own region of the list: RelRange in 4, Deviation in 9,
        // GasRange in 10, MeasRange in 11.
        EXPECT_EQ(context_.Results.RowFlag(4, 1), 1);
        EXPECT_EQ(context_.Results.RowFlag(9, 1), 2);
        EXPECT_EQ(context_.Results.RowFlag(10, 1), 3);
        EXPECT_EQ(context_.Results.RowFlag(11, 1), 4);
        EXPECT_EQ(context_.Results.RowFlag(4, 0), 0);

        const auto header = PageHeader<INFORM_REPORT_GRAD_2020>(*program_.ReportStreamGrad);
        EXPECT_EQ(FieldText(header.Version), "2.1.7.1");
        EXPECT_EQ(header.TemperaturePresent, 1);
        // The chromatograms' 20.04 appears rounded to one decimal, with a comma as the separator.
        EXPECT_EQ(FieldText(header.Temperature[2]), "20,0");
        EXPECT_EQ(FieldText(header.Pressure[0]), "101,325");
        EXPECT_EQ(FieldText(header.ChromPath[1]), runs::HostText(folder_.Dir() + "c2.chr"));
        EXPECT_EQ(double{header.AnalysisTime[2]}, 45102);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.Comment)), "поверка");
        EXPECT_EQ(FieldText(header.GsoFile), "gso1.grd");
        // The rows stay as the calculation wrote them.
        INFORM_REPORT_GRAD_2020_ONECOMP row{};
        ASSERT_TRUE(program_.ReportStreamGrad->ReadRecord(sizeof header, row));
        // Row 0's RelRange is cell 4, "0.4": the run left the rows the calculation wrote
        // unchanged.
        EXPECT_EQ(FieldText(row.RelRange), "0.4");
        EXPECT_TRUE(Boxes().empty());
        // The list is cleared so the next case starts with an empty calibration list.
        context_.Results.Clear(runs::ResultList::Grad);
    }
}

TEST_F(ControlRuns2020Test, CalibrationVerdictAndMetrologyByte)
{
    struct Case {
        const char* what;
        CalcReport report;
        RunResult result;
        std::uint8_t metrology;
    };
    CalcReport negative;
    negative.verdict = kGradNegative;
    CalcReport noData;
    noData.remarks = {{1, "Нет данных для компонентов: Гелий"}};
    CalcReport metrology;
    metrology.remarks = {{5, "Метрологические характеристики ГСО не соответствуют"}};
    // A remark in slot 1 makes the result negative despite a positive text; a remark in slot 5
    // keeps it positive but sets the metrology flag.
    const Case cases[] = {{"positive", CalcReport{}, runs::rr_POSITIVE, 0},
                          {"negative text", negative, runs::rr_NEGATIVE, 0},
                          {"no normative data", noData, runs::rr_NEGATIVE, 0},
                          {"gas metrology failed", metrology, runs::rr_POSITIVE, 1}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The method had the byte set: the run decides it again.
        Chromatograms(true, false, 3, [](int, auto& c) { c.Method.GradMetrologyFailed = 1; });
        EXPECT_EQ(runs::RunControlGrad_2020(context_, GradCalculation(test.report)), test.result);
        // The flag follows this run's report, so it is 0 again even though the method had it set.
        EXPECT_EQ(context_.Globals.GradMetrologyFailed, test.metrology);
    }
}

TEST_F(ControlRuns2020Test, ANegativeControlKeptInTheSettingsIsNotWrittenIntoTheMethod)
{
    // With WriteGrad set, a negative result shows a box and leaves the method's three points as
    // they were.
    instrument_.WriteGrad = 1;
    CalcReport report;
    report.verdict = kGradNegative;
    Chromatograms(true, false, 3);
    EXPECT_EQ(runs::RunControlGrad_2020(context_, GradCalculation(report)), runs::rr_NEGATIVE);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Text), "Не сделана запись градуировки в метод");
    EXPECT_EQ(Cp1251ToUtf8(Boxes()[0].Caption), "Внимание");
    EXPECT_EQ(Boxes()[0].Icon, platform::MessageIcon::Error);
    EXPECT_EQ(MethodPoints(0), 3);

    // No box in an automatic run.
    Chromatograms(true, true, 3);
    EXPECT_EQ(runs::RunControlGrad_2020(context_, GradCalculation(report)), runs::rr_NEGATIVE);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(ControlRuns2020Test, AfterAnAnalysisAPositiveControlOfMethodsAAndBReachesTheMethod)
{
    struct Case {
        std::uint8_t typeCalc;
        int points;  // of methane afterwards
    };
    // Type 4 ends with the shortened point count (10 - 1 = 9); types 2 and 3 get their three
    // points written back.
    const Case cases[] = {{2, 3}, {3, 3}, {4, 10}};
    for (const Case& test : cases) {
        SCOPED_TRACE(int{test.typeCalc});
        SetTypeCalc(test.typeCalc);
        instrument_.WriteGrad = 0;
        program_.AfterAnalysis = true;
        Chromatograms(true, true, 3, [](int, auto& c) {
            // The points the write replaces.
            for (auto& component : c.Method.Components) component.Points.resize(component.Points.size() - 1);
        });
        CalcReport report;
        report.remarks = {{5, "Метрологические характеристики ГСО не соответствуют"}};
        ASSERT_EQ(runs::RunControlGrad_2020(context_, GradCalculation(report)), runs::rr_POSITIVE)
            << Cp1251ToUtf8(program_.ErrorText);
        // A positive run after an analysis writes into the method only for types 2 and 3; the slot
        // 5 remark makes the stored metrology byte 1.
        const bool written = test.typeCalc != 4;
        EXPECT_EQ(MethodPoints(0), written ? 3 : test.points - 1);
        EXPECT_EQ(MethodMetrologyByte(), written ? 1 : 0);
        // Each chromatogram names the other two.
        const INFORM_CHROM second = StoredHeader(program_.AutoChromFiles[1]);
        EXPECT_EQ(FieldText(second.LinkedNames[0]), runs::HostText(program_.AutoChromFiles[0]));
        EXPECT_EQ(FieldText(second.LinkedNames[1]), runs::HostText(program_.AutoChromFiles[2]));
        // A report was stored in the chromatogram.
        EXPECT_GT(std::int32_t{second.ReportSize}, 0);
    }
}

// Runs the calibration control while files may not grow beyond `limit`
// bytes and exits with 0 when the run failed on the second chromatogram as it
// should: the metrology byte as the input left it, the method not written.
void RunGradWithFileLimit(runs::RunContext& context, const runs::ControlCalculation2020& calculation, std::size_t limit,
                          const std::function<int()>& methodPoints)
{
    // SIGXFSZ is ignored, so a write past the limit fails with an error instead of ending the
    // process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and the hard limit equal `limit`; the limit only holds in the process the
    // death test runs in.
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    const RunResult result = runs::RunControlGrad_2020(context, calculation);
    const core::Program& program = context.Program;
    // The expected failure: rr_FAILED, bit 0x2 of GradFlags, the error naming c2.chr, the
    // metrology flag still 1 as the input left it, two method points, and a report in the stream.
    const bool expected = result == runs::rr_FAILED && (program.GradFlags & 0x2u) != 0 &&
                          program.ErrorText == Utf8ToCp1251("Ошибка записи расчета в хроматограмму c2.chr") &&
                          context.Globals.GradMetrologyFailed == 1 && methodPoints() == 2 &&
                          program.ReportStreamGrad->Size() > 0;
    // _Exit hands the verdict to EXPECT_EXIT as the exit code without running destructors or exit
    // handlers.
    std::_Exit(expected ? 0 : 1);
}

TEST_F(ControlRuns2020Test, AFailedChromatogramWriteSkipsTheMetrologyByteAndTheMethod)
{
    program_.AfterAnalysis = true;
    Chromatograms(true, true, 3, [](int k, auto& c) {
        c.Method.GradMetrologyFailed = 1;
        for (auto& component : c.Method.Components) component.Points.resize(2);
        // The second file is the largest, so a limit at its size lets the first file be written
        // and makes the write to c2.chr fail.
        if (k == 1) c.SignalPoints = 50000;  // the second file is the larger one
    });
    const std::size_t limit = std::filesystem::file_size(program_.AutoChromFiles[1]);
    EXPECT_EXIT(RunGradWithFileLimit(context_, GradCalculation(CalcReport{}), limit, [this] { return MethodPoints(0); }),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(ControlRuns2020Test, TruenessVerdictFollowsFlaggedRowsAndTheCalculationsText)
{
    struct Case {
        const char* what;
        const char* verdict;
        std::function<void(int, INFORM_REPORT_ACCURACY_ONECOMP&)> row;
        RunResult result;
        const char* headerVerdict;
        int region;  // flagged in row 1
    };
    // Each flag is set to r, so only row 1 is flagged: the fraction flag lands in region 5, the
    // range flag in 6, the deviation flag in 7; fraction and range flags turn a positive text
    // negative, the deviation flag alone does not.
    const Case cases[] = {
        {"range flag over a positive text", kAccuracyPositive, [](int r, auto& row) { row.RangeFlag = r; },
         runs::rr_NEGATIVE, kAccuracyNegative, 6},
        {"fraction flag", kAccuracyPositive, [](int r, auto& row) { row.ConcFlag = r; }, runs::rr_NEGATIVE,
         kAccuracyNegative, 5},
        {"only the deviation flag", kAccuracyPositive, [](int r, auto& row) { row.DeviationFlag = r; },
         runs::rr_POSITIVE, kAccuracyPositive, 7},
        {"negative text", kAccuracyNegative, {}, runs::rr_NEGATIVE, kAccuracyNegative, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Chromatograms(false, false, 2);
        // Each case starts with an empty trueness list.
        context_.Results.Clear(runs::ResultList::Accuracy);
        CalcReport report;
        report.verdict = test.verdict;
        report.accuracyRow = test.row;
        ASSERT_EQ(runs::RunControlAccuracy_2020(context_, AccuracyCalculation(report)), test.result)
            << Cp1251ToUtf8(program_.ErrorText);
        const auto header = PageHeader<INFORM_REPORT_ACCURACY_2020>(*program_.ReportStreamAccuracy);
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.Verdict)), test.headerVerdict);
        const std::vector<std::string>& lines = Lines(runs::ResultList::Accuracy);
        ASSERT_EQ(lines.size(), 2u);
        // A trueness line takes cells 2, 4, 6 and 7: MeanConc, Range, Deviation and
        // DeviationLimit.
        EXPECT_EQ(lines[1], " N1; 1.2; 1.4; 1.6; 1.7");
        for (int region : {5, 6, 7}) {
            EXPECT_EQ(context_.Results.RowFlag(region, 1), region == test.region ? 1 : 0) << region;
            EXPECT_EQ(context_.Results.RowFlag(region, 0), 0) << region;
        }
    }
}

TEST_F(ControlRuns2020Test, TruenessHeaderTextsAndCalibrationRemarks)
{
    struct Case {
        std::uint8_t typeCalc;
        int points;
        const char* remark;
    };
    // Type 4 expects ten points and type 2 three; ethane with a different count is named in the
    // remark.
    const Case cases[] = {
        {4, 3, "Количество градуировочных точек не равно десяти для компонентов: Этан"},
        {4, 10, ""},
        {2, 10, "Количество градуировочных точек не равно трём для компонентов: Этан"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.remark);
        SetTypeCalc(test.typeCalc);
        // CalcFlags is reset so cf_NO_CALIBRATION reflects only this case.
        program_.CalcFlags = 0;
        Chromatograms(false, false, 2, [&](int, auto& c) {
            // Ethane's points are resized to the case's count, with new points copied from its
            // first one.
            c.Method.Components[1].Points.resize(static_cast<std::size_t>(test.points), c.Method.Components[1].Points[0]);
        });
        instrument_.BeginDataAccuracy = 1;
        RunResult result = runs::RunControlAccuracy_2020(context_, AccuracyCalculation(AccuracyReport()));
        EXPECT_NE(result, runs::rr_FAILED) << Cp1251ToUtf8(program_.ErrorText);
        const auto header = PageHeader<INFORM_REPORT_ACCURACY_2020>(*program_.ReportStreamAccuracy);
        EXPECT_EQ(FieldText(header.ProgramRemark[0]), "");
        // The input assembly refuses components without calibration.
        EXPECT_EQ(FieldText(header.ProgramRemark[1]), "");
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.ProgramRemark[2])), test.remark);
        // cf_NO_CALIBRATION is set exactly when the calibration remark is written.
        EXPECT_EQ((program_.CalcFlags & cf_NO_CALIBRATION) != 0, *test.remark != '\0');
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.SampleText)), "Проба: ");
        EXPECT_EQ(Cp1251ToUtf8(FieldText(header.PlaceText)), "Место отбора: ");
        EXPECT_EQ(header.BeginDataAccuracy, 1);
        EXPECT_EQ(header.ChromStream, 0);
        // The second chromatogram's time, 45100 + 1.
        EXPECT_EQ(double{header.AnalysisTime[1]}, 45101);
        EXPECT_EQ(FieldText(header.Temperature[1]), "20,0");
    }
}

TEST_F(ControlRuns2020Test, AStreamChromatographsTruenessControlWritesOnlyItsChromatogram)
{
    // With ChromStream set, only the first chromatogram gets the report, linked to the partner
    // name, and the header's second path stays empty.
    instrument_.ChromStream = 1;
    program_.AfterAnalysis = true;
    const std::vector<std::string> paths = Chromatograms(false, true, 2);
    // The partner's name comes from AutoChromNames, not from the second file's path.
    program_.AutoChromNames[1] = folder_.Dir() + "partner.chr";
    ASSERT_EQ(runs::RunControlAccuracy_2020(context_, AccuracyCalculation(AccuracyReport())),
              runs::rr_POSITIVE)
        << Cp1251ToUtf8(program_.ErrorText);
    const INFORM_CHROM first = StoredHeader(paths[0]);
    EXPECT_GT(std::int32_t{first.ReportSize}, 0);
    EXPECT_EQ(FieldText(first.LinkedNames[0]), runs::HostText(folder_.Dir() + "partner.chr"));
    EXPECT_EQ(std::int32_t{StoredHeader(paths[1]).ReportSize}, 0);
    const auto header = PageHeader<INFORM_REPORT_ACCURACY_2020>(*program_.ReportStreamAccuracy);
    EXPECT_EQ(header.ChromStream, 1);
    EXPECT_EQ(FieldText(header.ChromPath[1]), "");
}

TEST_F(ControlRuns2020Test, TheProgramsCalculationsReadTheRunsInput)
{
    // Without a calculation argument the runs use the program's own calculations on the
    // chromatograms' real input; only the line counts are checked.
    for (std::uint8_t typeCalc : {2, 3, 4}) {
        SCOPED_TRACE(int{typeCalc});
        SetTypeCalc(typeCalc);
        context_.Results.Clear(runs::ResultList::Grad);
        context_.Results.Clear(runs::ResultList::Accuracy);
        Chromatograms(true, false, 3);
        EXPECT_NE(runs::RunControlGrad_2020(context_), runs::rr_FAILED) << Cp1251ToUtf8(program_.ErrorText);
        EXPECT_EQ(Lines(runs::ResultList::Grad).size(), 3u);
        Chromatograms(false, false, 2);
        EXPECT_NE(runs::RunControlAccuracy_2020(context_), runs::rr_FAILED) << Cp1251ToUtf8(program_.ErrorText);
        EXPECT_EQ(Lines(runs::ResultList::Accuracy).size(), 3u);
    }
}

}  // namespace
}  // namespace korvel::test
