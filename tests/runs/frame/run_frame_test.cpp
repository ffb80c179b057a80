#include "runs/frame/run_frame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "reports/rtf_reader.h"
#include "run_fixture.h"

namespace korvel::test {
namespace {

using runs::RunResult;

// A library that hands out the program's records and counts its releases.
int gReleases = 0;
// Holds the record FakeAllocate last handed out; FakeRelease sets it back to null, so a null here
// after a run shows the record was released.
TYPE_DATA_ALL_DLL* gRecord = nullptr;
TYPE_DATA_ALL_DLL* FakeAllocate()
{
    gRecord = AllocateCalcRecord();
    return gRecord;
}
// Each call adds one to gReleases; every run in the tests is expected to leave it at exactly 1.
void FakeRelease()
{
    ReleaseCalcRecord(gRecord);
    gRecord = nullptr;
    ++gReleases;
}
const runs::CalcLibrary kFakeLibrary{FakeAllocate, FakeRelease, runs::TestSumConc, true};

// The canned report of the fake engine: a header of 40 bytes whose first
// byte is the verdict, then one 10-byte row per line.
constexpr std::size_t kHeaderSize = 40;

class RunFrameTest : public RunTest {
public:
    // gReleases is global, so it is reset here; otherwise counts from an earlier test would carry
    // over.
    RunFrameTest()
    {
        gReleases = 0;
        gas_ = WriteGas("gas.grd", Mixture(NaturalGasMixture()));
        driver_.Library = kFakeLibrary;
        driver_.Mode = runs::lm_CALC;
        driver_.Lists = {runs::ResultList::Comp, runs::ResultList::ParamGas};
        driver_.CheckComposition = true;
        driver_.SumFailureSetsSumRange = true;
        // Writes a 40-byte header whose first byte is verdict_ and whose other bytes are zero,
        // then rows_ rows of 10 bytes; with the default 3 rows the report is 40 + 30 = 70 bytes.
        // Bit 0x400 in OtherData->CalcFlags marks that calculation ran; the cases below expect it
        // in program_.CalcFlags. The return value calculates_ lets a case make the engine refuse.
        driver_.Calculate = [this](runs::RunContext& context, runs::RunState& state) {
            MemoryStream& report = *state.Record.ReportStream;
            std::uint8_t header[kHeaderSize] = {verdict_};
            report.Write(header, sizeof header);
            for (int row = 0; row < rows_; ++row) report.Write("row.......", 10);
            context.Program.OtherData->CalcFlags |= 0x400;
            return calculates_;
        };
        // Adds the single Comp line only outside automatic mode and only when the verdict is not
        // rr_FAILED. That is why completed page runs end with one Comp line and automatic runs
        // leave the list alone.
        driver_.Report = [](runs::RunContext& context, runs::RunState& state) {
            std::uint8_t verdict = 0;
            state.Record.ReportStream->ReadAt(0, &verdict, 1);
            if (!context.Program.AutoMode && verdict != runs::rr_FAILED) {
                context.Results.AddLine(runs::ResultList::Comp, " Метан; 1");
                context.Results.SetRowFlag(0, 0);
            }
            return static_cast<RunResult>(verdict);
        };
        // Derives the row count from the stream size: (70 − 40) / 10 = 3 rows, which become lines
        // numbered 0 to 2. builds_ counts the calls, so an automatic run over two chromatograms
        // should reach 2.
        driver_.BuildReport = [this](runs::RunContext&, runs::RunState& state, reports::RtfDocument& document) {
            const std::size_t rows = (state.Record.ReportStream->Size() - kHeaderSize) / 10;
            for (std::size_t row = 0; row < rows; ++row) document.AppendLine(Utf8ToCp1251("Строка отчета номер ") + std::to_string(row));
            ++builds_;
        };
        // Puts the other chromatogram's automatic name into the first linked-name field: index 0
        // gets name 1, and index 1 gets name 0.
        driver_.PartnerNames = [](runs::RunContext& context, runs::RunState&, int k, INFORM_CHROM& header) {
            SetFieldText(header.LinkedNames[0], context.Program.AutoChromNames[k == 0 ? 1 : 0]);
        };
    }

    // Two chromatograms of the natural gas, automatic or on the composition page.
    void Chromatograms(bool automatic, const std::function<void(int, tools::ChromatogramDescription&)>& change = {})
    {
        std::vector<std::string> paths;
        core::ChromList& list = list_;
        list.Items.clear();
        // Each pass writes cN.chr, lets `change` alter chromatogram k first, and lists the file
        // with a caption that starts with a blank.
        for (int k = 0; k < 2; ++k) {
            tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), gas_);
            if (change) change(k, chrom);
            const std::string name = "c" + std::to_string(k + 1) + ".chr";
            paths.push_back(WriteChrom(name, chrom));
            list.Items.push_back({.Caption = " " + name, .DateText = "", .TimeText = "", .Sample = ""});
        }
        // Automatic runs get the paths through AutoRun and skip the page setup below.
        if (automatic) {
            AutoRun(paths);
            return;
        }
        // For a page run, list_ becomes page 0's list, the folder becomes the test folder, and
        // both list items are selected.
        context_.PageLists[0] = &list_;
        SetFieldText(instrument_.FolderCalc, Utf8ToCp1251(folder_.Path().string()));
        instrument_.SelCountCalc = 2;
        instrument_.SelCalc[0] = 0;
        instrument_.SelCalc[1] = 1;
    }

    RunResult Run() { return runs::RunFrame(context_, driver_); }

    // The report stored in a chromatogram file.
    std::string StoredReport(const std::string& path)
    {
        // Reads the file back and checks that the header's ReportSize matches the report bytes
        // read. The chromatogram is freed before returning.
        core::Chromatogram chrom(context_.Method);
        EXPECT_TRUE(chrom.ReadChromatogram(path));
        std::string report(chrom.ChromReport.begin(), chrom.ChromReport.end());
        EXPECT_EQ(static_cast<std::size_t>(chrom.ChromHeader->ReportSize), report.size());
        chrom.FreeChromatogram();
        return report;
    }

    std::string gas_;
    core::ChromList list_;
    runs::RunDriver driver_;
    // Defaults give a positive verdict, 3 rows and a calculation that succeeds. The first test
    // restores these before each case.
    std::uint8_t verdict_ = runs::rr_POSITIVE;
    int rows_ = 3;
    bool calculates_ = true;
    int builds_ = 0;
};

TEST_F(RunFrameTest, EveryWayOutReleasesTheRecordOnce)
{
    struct Case {
        const char* name;
        std::function<void(RunFrameTest&)> setUp;
        RunResult expected;
        const char* errorText;  // UTF-8; null: not checked
        // The value expected in program_.CalcFlags after the run: 0x400 once the calculation ran,
        // 0x8 or 0x10 for the early refusals, 0 when the engine refuses.
        std::uint32_t calcFlags;
    };
    const std::vector<Case> cases = {
        {"input refused", [](RunFrameTest& t) { t.Chromatograms(false, [](int, auto& c) { c.Method.MethodKind = 1; }); },
         runs::rr_FAILED, "Тип расчета метода хроматограммы c1.chr не <Ridizeded oza>", 0x8},
        {"sum out of range", [](RunFrameTest& t) { t.Chromatograms(false, [](int, auto& c) { c.Idents[0].Conc = 90; }); },
         runs::rr_FAILED, "Сумма молярных долей находится вне пределов диапазона 98-102%", 0x10},
        {"methane by difference not above 0",
         [](RunFrameTest& t) {
             t.Chromatograms(false, [](int, auto& c) {
                 c.Method.DifferenceComponent = 0;
                 c.Idents[1].Conc = 99;
                 c.Idents[2].Conc = 1;
             });
         },
         runs::rr_FAILED, "Сумма концентраций молярных долей компонентов больше 100%", 0x10},
        {"engine refuses",
         [](RunFrameTest& t) {
             t.Chromatograms(false);
             t.calculates_ = false;
         },
         runs::rr_FAILED, nullptr, 0},
        {"report refuses",
         [](RunFrameTest& t) {
             t.Chromatograms(false);
             t.verdict_ = runs::rr_FAILED;
         },
         runs::rr_FAILED, nullptr, 0x400},
        {"negative", [](RunFrameTest& t) { t.Chromatograms(false); t.verdict_ = runs::rr_NEGATIVE; }, runs::rr_NEGATIVE,
         nullptr, 0x400},
        {"positive", [](RunFrameTest& t) { t.Chromatograms(false); }, runs::rr_POSITIVE, nullptr, 0x400},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        gReleases = 0;
        program_.CalcFlags = 0;
        program_.OtherData->CalcFlags = 0;
        verdict_ = runs::rr_POSITIVE;
        calculates_ = true;
        // A failed run must leave these 15 bytes in the page's report stream; a completed run
        // replaces them with the 70-byte canned report.
        const std::string previous = "previous report";
        program_.ReportStreamCalc->Clear();
        program_.ReportStreamCalc->Write(previous.data(), previous.size());
        context_.Results.AddLine(runs::ResultList::ParamGas, "old line");
        context_.Results.SetRowFlag(2, 5);

        test.setUp(*this);
        EXPECT_EQ(Run(), test.expected);
        EXPECT_EQ(gReleases, 1);
        EXPECT_EQ(gRecord, nullptr);
        if (test.errorText != nullptr) {
            EXPECT_EQ(ErrorUtf8(), test.errorText);
        }
        EXPECT_EQ(program_.CalcFlags, test.calcFlags);
        // The page's lists were emptied; a failed run keeps the page's last report.
        EXPECT_TRUE(context_.Results.Lines(runs::ResultList::ParamGas).empty());
        EXPECT_EQ(context_.Results.RowFlag(2, 5), 0);
        const bool completed = test.expected != runs::rr_FAILED;
        // Completed runs hold kHeaderSize + 3 rows · 10 = 70 bytes.
        EXPECT_EQ(program_.ReportStreamCalc->Size(), completed ? kHeaderSize + 30 : previous.size());
        EXPECT_EQ(context_.Results.Lines(runs::ResultList::Comp).size(), completed ? 1u : 0u);
    }
}

TEST_F(RunFrameTest, AnAutomaticRunStoresItsReportInEachChromatogramAndLeavesTheListsAlone)
{
    Chromatograms(true);
    // A negative verdict after an analysis still completes. The "kept" line shows that automatic
    // runs do not clear the page's lists.
    program_.AfterAnalysis = true;
    verdict_ = runs::rr_NEGATIVE;
    context_.Results.AddLine(runs::ResultList::Comp, "kept");
    EXPECT_EQ(Run(), runs::rr_NEGATIVE);
    EXPECT_EQ(context_.Results.Lines(runs::ResultList::Comp), std::vector<std::string>{"kept"});
    EXPECT_EQ(builds_, 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(program_.AutoReportWritten[static_cast<std::size_t>(k)], 1);
        core::Chromatogram chrom(context_.Method);
        ASSERT_TRUE(chrom.ReadChromatogram(program_.AutoChromFiles[static_cast<std::size_t>(k)]));
        // Each stored chromatogram is marked as linked and as an added analysis, and names its
        // partner as PartnerNames set it.
        EXPECT_EQ(chrom.ChromHeader->Linked, 1);
        EXPECT_EQ(chrom.ChromHeader->IsAddAnalysis, 1);
        EXPECT_EQ(FieldText(chrom.ChromHeader->LinkedNames[0]), program_.AutoChromNames[k == 0 ? 1 : 0]);
        const std::string text = reports::RtfText(std::string(chrom.ChromReport.begin(), chrom.ChromReport.end()));
        // "number 2" is the last of the 3 rows, so the whole report reached the file.
        EXPECT_NE(text.find(Utf8ToCp1251("Строка отчета номер 2")), std::string::npos);
        chrom.FreeChromatogram();
    }
}

TEST_F(RunFrameTest, ALongReportIsStoredAsAWholeDocumentOfAtMost20000Bytes)
{
    Chromatograms(true);
    // A report of 2000 rows is 40 + 20000 bytes of stream. The stored document must be cut to at
    // most 20000 bytes and still end in a closing brace.
    instrument_.ChromStream = 1;  // one chromatogram, no partner names
    rows_ = 2000;
    EXPECT_EQ(Run(), runs::rr_POSITIVE);
    EXPECT_EQ(program_.AutoReportWritten[1], 0);
    const std::string report = StoredReport(program_.AutoChromFiles[0]);
    EXPECT_LE(report.size(), 20000u);
    EXPECT_GT(report.size(), 19000u);
    EXPECT_EQ(report.back(), '}');
    int depth = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        // A backslash skips the next character, so escaped braces are not counted in the depth.
        if (report[i] == '\\') ++i;
        else if (report[i] == '{') ++depth;
        else if (report[i] == '}') --depth;
    }
    EXPECT_EQ(depth, 0);
    const reports::RtfDocument stored = reports::ReadRtf(report);
    ASSERT_GT(stored.Paragraphs().size(), 100u);
    EXPECT_LT(stored.Paragraphs().size(), 2000u);
    // The last paragraph's number equals the paragraph count minus one, so the kept paragraphs are
    // the first ones in order, with none missing.
    EXPECT_EQ(stored.Paragraphs().back().Text(),
              Utf8ToCp1251("Строка отчета номер ") + std::to_string(stored.Paragraphs().size() - 1));
}

TEST_F(RunFrameTest, TheArchiveHookRunsAfterAnAnalysisWithAVerdictOnly)
{
    struct Case {
        const char* name;
        bool afterAnalysis;
        std::uint8_t archAuto;
        std::uint8_t verdict;
        bool archived;
    };
    const Case cases[] = {
        {"after an analysis", true, 1, runs::rr_NEGATIVE, true},
        {"archiving off", true, 0, runs::rr_POSITIVE, false},
        {"not after an analysis", false, 1, runs::rr_POSITIVE, false},
        {"failed", true, 1, runs::rr_FAILED, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The hook is reassigned on each pass and captures `archived` by reference. Its check on
        // ReportStream shows the hook runs before the record is released.
        Chromatograms(true);
        program_.AfterAnalysis = test.afterAnalysis;
        common_.ArchAuto = test.archAuto;
        verdict_ = test.verdict;
        bool archived = false;
        driver_.Archive = [&](runs::RunContext&, runs::RunState& state) {
            archived = true;
            EXPECT_NE(state.Record.ReportStream, nullptr);  // the record is still allocated
        };
        Run();
        EXPECT_EQ(archived, test.archived);
    }
}

TEST_F(RunFrameTest, ACompanionIsWrittenOnlyWhenItNamesTheReference)
{
    for (const char* partner : {"c1.chr3", "other.chr"}) {
        SCOPED_TRACE(partner);
        Chromatograms(true, [&](int k, auto& c) {
            if (k == 0) tools::SetText(c.Header.LinkedNames[0], "c2.chr");
            if (k == 1) tools::SetText(c.Header.LinkedNames[1], std::string("D:\\Chroms\\") + partner);
        });
        // AutoReportWritten persists between passes, so it is cleared before each run.
        program_.AutoReportWritten = {};
        driver_.WriteTest = true;
        EXPECT_EQ(Run(), runs::rr_POSITIVE);
        const bool named = std::string(partner) == "c1.chr3";
        EXPECT_EQ(program_.AutoReportWritten[0], 1);
        EXPECT_EQ(program_.AutoReportWritten[1], named ? 1 : 0);
        EXPECT_EQ(StoredReport(program_.AutoChromFiles[1]).empty(), !named);
    }
}

// Runs the frame while files may not grow beyond `limit` bytes and exits
// with 0 when the run failed on the second chromatogram as it should.
void RunWithFileLimit(runs::RunContext& context, const runs::RunDriver& driver, std::size_t limit)
{
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // process. The run can then report the failure.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{limit, limit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    const RunResult result = runs::RunFrame(context, driver);
    const core::Program& program = context.Program;
    const bool expected = result == runs::rr_FAILED && program.AutoReportWritten[0] == 1 &&
                          program.AutoReportWritten[1] == 1 && program.CalcFlags == (0x400u | 0x2u) &&
                          program.ErrorText == Utf8ToCp1251("Ошибка записи расчета в хроматограмму c2.chr");
    // _Exit ends the death-test child with the verdict as its status, skipping destructors and
    // atexit handlers.
    std::_Exit(expected ? 0 : 1);
}

TEST_F(RunFrameTest, AFailedSecondWriteFailsTheRunAndTheFirstKeepsItsReport)
{
    Chromatograms(true, [](int k, auto& c) {
        // With 50000 points the second file is larger. A limit equal to its size lets the first
        // file take its report, but makes adding a report to the second file fail.
        if (k == 1) c.SignalPoints = 50000;  // the second file is the larger one
    });
    const std::size_t limit = std::filesystem::file_size(program_.AutoChromFiles[1]);
    // EXPECT_EXIT runs the limited run in a child process, so the file limit never applies to this
    // process. This process then checks that the first file kept its report.
    EXPECT_EXIT(RunWithFileLimit(context_, driver_, limit), ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(StoredReport(program_.AutoChromFiles[0]).empty());
}

}  // namespace
}  // namespace korvel::test
