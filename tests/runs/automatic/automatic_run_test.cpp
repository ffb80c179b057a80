// Whole automatic runs of the program started as the host starts it: no
// display, the host's block of the stand-in host, the journal, the reports
// stored in the chromatograms and the archive jobs of the stand-in print program.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include "../../support/lock_holder.h"
#include "automatic_run_fixture.h"
#include "core/constants.h"
#include "core/hostfiles/chromatogram.h"
#include "host_files/description_text.h"
#include "program_run_fixture.h"
#include "reports/rtf_reader.h"
#include "run_fixture.h"

namespace korvel::test {
namespace {

// The test's working folder, which the programs it starts inherit, changed for a scope.
class WorkingFolder {
public:
    // The default initializer of previous_ runs before this body, so the folder to return to is
    // taken before current_path(folder) changes it; if entering the folder throws, no object
    // exists and the current folder stays as it was.
    explicit WorkingFolder(const std::filesystem::path& folder) { std::filesystem::current_path(folder); }
    ~WorkingFolder()
    {
        // The error_code overload keeps the destructor from throwing; if the old folder can no
        // longer be entered, the test goes on in whatever folder it is in.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    // Copies are refused so that two objects never both restore the same folder at different
    // times.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    const std::filesystem::path previous_ = std::filesystem::current_path();
};

// Each case runs on a reference that this test does not write. A name ending in .chr is expected
// back with a trailing 3 and a rename flag. A name already ending in .chr3 keeps its path, and no
// rename flag appears.
TEST_F(AutomaticRunTest, AnUnreadableReferenceIsReportedForRenaming)
{
    struct Case {
        const char* file;
        const char* newName;
        bool renamed;
    };
    // For "a.chr", NewPaths holds Chroms()/a.chr3 and RenameFlags[0][0] exists. For "a.chr3",
    // NewPaths equals OldPaths and the flag is absent.
    const Case cases[] = {{"a.chr", "a.chr3", true}, {"a.chr3", "a.chr3", false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        // The journal folder is removed in each case so that Journal() returns only the lines of
        // this case's run.
        std::filesystem::remove_all(Bin() / "Journals_Gas" / "Journal1");
        const std::string path = (Chroms() / test.file).string();
        HostStandIn host(hostBlockName_, {});
        // /N=0 picks slot [0] and journal 0, as the eighth-instrument test shows with /N=7. With
        // /R the journal lines begin with "Расчет после анализа.", which the run without /R lacks.
        ASSERT_EQ(RunProgram({"/N=0", "/R", "/F=" + path}), 0);
        // An automatic run prints nothing to its output.
        EXPECT_EQ(output_, "");
        const std::map<std::string, std::string> fields = host.Finish();
        EXPECT_EQ(fields.at("RunResult[0]"), "3");
        EXPECT_EQ(fields.at("ResultReady[0]"), "1");
        EXPECT_EQ(fields.at("OldPaths[0][0]"), path);
        EXPECT_EQ(fields.at("NewPaths[0][0]"), (Chroms() / test.newName).string());
        // An absent key gives a count of 0, so this checks that the flag is set only in the
        // renaming case.
        EXPECT_EQ(fields.count("RenameFlags[0][0]"), test.renamed ? 1u : 0u);
        // The expected first journal line ends with the reference's bare file name, not its
        // folder.
        const std::string line = std::string("8 Расчет после анализа. Ошибка чтения файла хроматограммы ") + test.file;
        EXPECT_EQ(Journal(), (std::vector<std::string>{line, "7 Выход из программы"}));
    }
}

// A run killed while it wrote a chromatogram back leaves its copy beside
// it, and once the host has renamed the chromatogram no write-back of it
// finds the copy again: a run removes the copies of chromatograms beside
// its reference that no write-back holds any more. Only its own: other
// programs write their files through temporary files of the same fashion,
// and theirs stay, held or not.
TEST_F(AutomaticRunTest, CopiesThatKilledWriteBacksLeftBesideTheReferenceGo)
{
    // stays is whether the copy must still exist after the run.
    struct Entry {
        const char* name;
        bool stays;
    };
    // Only names of the form .<name>.chr or .chr3.korvelgas-<number>.tmp, with no leading zero in
    // the number and not held by a running process, are expected to go.
    const Entry entries[] = {
        {".renamed.chr.korvelgas-123.tmp", false},
        {".renamed.chr3.korvelgas-124.tmp", false},
        {".written.chr.korvelgas-125.tmp", true},   // held: a write-back running now, wherever
        {".notes.txt.korvelgas-126.tmp", true},     // no chromatogram's
        {".renamed.chr.korvelgas-0127.tmp", true},  // not a name the program makes
        {".analysis_0003.chr.4242.tmp", true},      // another program's, which no longer holds it
        {".renamed.chr.4243.tmp", true},
    };
    // Every entry gets the same content; only its name and whether it is held decide its fate.
    for (const Entry& entry : entries) WriteText(Chroms() / entry.name, "left");
    // The holder lives until the end of the test, so the copy stays held for the whole run.
    const LockHolderProcess writeBack(Chroms() / ".written.chr.korvelgas-125.tmp");

    ASSERT_EQ(RunProgram({"/N=0", "/F=" + (Chroms() / "a.chr").string()}), 0);
    // The entry's name is printed on failure, so a wrong removal or a wrong survivor is
    // identified.
    for (const Entry& entry : entries) EXPECT_EQ(std::filesystem::exists(Chroms() / entry.name), entry.stays) << entry.name;
}

TEST_F(AutomaticRunTest, TheEighthInstrumentReportsInItsOwnSlotsAndJournal)
{
    // The reference here is named a.chr.
    const std::string path = (Chroms() / "a.chr").string();
    HostStandIn host(hostBlockName_, {});
    // /N=7 moves every host field to index [7] and the journal lines to Journal(7).
    ASSERT_EQ(RunProgram({"/N=7", "/F=" + path}), 0);
    const std::map<std::string, std::string> fields = host.Finish();
    EXPECT_EQ(fields.at("RunResult[7]"), "3");
    EXPECT_EQ(fields.at("ResultReady[7]"), "1");
    // A reference ending in .chr comes back with a trailing 3, as in the unreadable-reference
    // test.
    EXPECT_EQ(fields.at("NewPaths[7][0]"), path + "3");
    // Nothing is written into slot [0] by a run of another instrument.
    EXPECT_EQ(fields.count("RunResult[0]"), 0u);
    EXPECT_EQ(Journal(7),
              (std::vector<std::string>{"8 Ошибка чтения файла хроматограммы a.chr", "7 Выход из программы"}));
    // Journal 0 receives no line at all.
    EXPECT_TRUE(Journal(0).empty());
}

TEST_F(AutomaticRunTest, NoCompanionInTheWindowLeavesAnErrorReport)
{
    // TypeCalc = 4 gives the journal's naming of ГОСТ 31371.7-2020, 31369-2021.
    StateInstrument().TypeCalc = 4;
    // The only other chromatogram is 121 minutes before the reference, so it does not count as a
    // companion. In the MethodCRunTest cases, 30 minutes before does count.
    WriteAnalysis("early.chr", kAnalysis - 121 * kMinute);
    const std::string reference = WriteAnalysis("a.chr", kAnalysis);
    HostStandIn host(hostBlockName_, {});
    // With /R the run gets the "after analysis" form of the journal line and the host fields
    // checked below.
    ASSERT_EQ(RunProgram({"/N=0", "/R", "/F=" + reference}), 0);

    const std::map<std::string, std::string> fields = host.Finish();
    // RunResult is absent from the block rather than written.
    EXPECT_EQ(fields.count("RunResult[0]"), 0u);  // 0
    EXPECT_EQ(fields.at("ResultReady[0]"), "1");
    EXPECT_EQ(fields.at("ErrorText[0]"), " Для расчета нет требуемого количества файлов хроматограмм");
    // No rename flag is set for the reference even though the run fails to calculate.
    EXPECT_EQ(fields.count("RenameFlags[0][0]"), 0u);
    EXPECT_EQ(fields.count("CalcDone[0]"), 0u);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "2 Расчет после анализа. Расчет по ГОСТ 31371.7-2020, 31369-2021, файл: a.chr. Для "
                             "расчета нет требуемого количества файлов хроматограмм",
                             "7 Выход из программы"}));
    // The error is also stored as a report inside the reference chromatogram, naming method В of
    // ГОСТ 31371.7-2020.
    const std::string report = StoredReport(reference);
    EXPECT_NE(report.find("ГОСТ 31371.7-2020 Метод В"), std::string::npos) << report;
    EXPECT_NE(report.find("Для расчета нет требуемого количества файлов хроматограмм"), std::string::npos);
    // The chromatogram outside the window is left without a stored report.
    EXPECT_EQ(StoredReport((Chroms() / "early.chr").string()), "");
    // No archive job is started for a failed calculation.
    EXPECT_TRUE(ArchiveLog().empty());
}

TEST_F(AutomaticRunTest, WithoutTheHostsBlockTheRunStillReports)
{
    StateInstrument().TypeCalc = 4;
    const std::string reference = WriteAnalysis("a.chr", kAnalysis);
    // With no host block, the run still ends with 0 and writes its journal and report.
    ASSERT_EQ(RunProgram({"/N=0", "/F=" + reference}), 0);
    EXPECT_EQ(output_, "");
    // Without /R the line has no "Расчет после анализа." prefix but the same message otherwise.
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "2 Расчет по ГОСТ 31371.7-2020, 31369-2021, файл: a.chr. Для расчета нет требуемого "
                             "количества файлов хроматограмм",
                             "7 Выход из программы"}));
    // The stored report carries the same error text as the journal.
    EXPECT_NE(StoredReport(reference).find("Для расчета нет"), std::string::npos);
}

TEST_F(MethodCRunTest, ACompanionHalfAnHourEarlierGivesAPositiveCalculation)
{
    // The companion lies 30 minutes before the reference, inside the window that excludes 121
    // minutes.
    const std::string companion = WriteGas("b.chr", kAnalysis - 30 * kMinute);
    const std::string reference = WriteGas("a.chr", kAnalysis);
    // The extra host field AnalysisPath[0] names the companion. The later tests, which pass no
    // such field, show the run finds it without it.
    const std::map<std::string, std::string> host = RunWithHost(reference, {"AnalysisPath[0]=" + companion});

    // On failure the host's error text is printed to explain the result.
    EXPECT_EQ(host.at("RunResult[0]"), "2") << host.at("ErrorText[0]");
    EXPECT_EQ(host.at("ResultReady[0]"), "1");
    EXPECT_EQ(host.at("CalcDone[0]"), "1");
    EXPECT_EQ(host.at("CalcPath[0]"), reference);
    EXPECT_EQ(host.at("AnalysisProcessed[0]"), "1");
    // A positive calculation leaves both paths unchanged, with no trailing 3 and no rename flags.
    EXPECT_EQ(host.at("NewPaths[0][0]"), reference);
    EXPECT_EQ(host.at("NewPaths[0][1]"), companion);
    EXPECT_EQ(host.count("RenameFlags[0][0]") + host.count("RenameFlags[0][1]"), 0u);
    // CalcFlags may be absent or present; only its bit 0 is checked, which the negative test below
    // shows set.
    EXPECT_EQ(host.count("CalcFlags[0]") == 0 || (std::stoul(host.at("CalcFlags[0]")) & 1u) == 0, true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: a.chr, "
                             "b.chr. Результат проверки приемлемости - положительный.",
                             "7 Выход из программы"}));
    // Each file is checked against the other, so the link must be written in both directions.
    for (const auto& [path, partner] : {std::pair{reference, companion}, std::pair{companion, reference}}) {
        SCOPED_TRACE(path);
        const Stored stored = Read(path);
        // The stored report is RTF, starting with the {\rtf1 header.
        EXPECT_EQ(stored.report.rfind("{\\rtf1", 0), 0u);
        EXPECT_EQ(stored.header.Linked, 1);
        EXPECT_EQ(stored.header.IsAddAnalysis, 0);
        // LinkedNames is held in CP1251, so the partner's UTF-8 path is converted before the
        // compare.
        EXPECT_EQ(FieldText(stored.header.LinkedNames[0]), Utf8ToCp1251(partner));
    }
}

TEST_F(MethodCRunTest, ADifferenceOverItsNormGivesANegativeCalculation)
{
    // Only the companion's peaks differ; the reference keeps the unchanged natural-gas peaks.
    std::vector<PeakSpec> differing = NaturalGasPeaks();
    differing[1].conc = 3.6;  // ethane of the companion
    const std::string companion = WriteGas("b.chr", kAnalysis - 30 * kMinute, differing);
    const std::string reference = WriteGas("a.chr", kAnalysis);
    // No AnalysisPath field is given here; the run finds the companion by itself.
    const std::map<std::string, std::string> host = RunWithHost(reference);

    EXPECT_EQ(host.at("RunResult[0]"), "1") << host.at("ErrorText[0]");
    EXPECT_EQ(std::stoul(host.at("CalcFlags[0]")) & 1u, 1u);
    EXPECT_EQ(host.at("CalcDone[0]"), "1");
    // On a negative verdict the calculation path and both chromatogram paths gain a trailing 3,
    // and both get rename flags.
    EXPECT_EQ(host.at("CalcPath[0]"), reference + "3");
    EXPECT_EQ(host.at("NewPaths[0][0]"), reference + "3");
    EXPECT_EQ(host.at("NewPaths[0][1]"), companion + "3");
    EXPECT_EQ(host.at("RenameFlags[0][0]"), "1");
    EXPECT_EQ(host.at("RenameFlags[0][1]"), "1");
    EXPECT_EQ(Journal().at(0), "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: "
                               "a.chr, b.chr. Результат проверки приемлемости - отрицательный.");
    // Both chromatograms are marked with IsAddAnalysis = 1, while the positive test expects 0.
    EXPECT_EQ(Read(reference).header.IsAddAnalysis, 1);
    EXPECT_EQ(Read(companion).header.IsAddAnalysis, 1);
}

TEST_F(MethodCRunTest, AMissingCalibrationGasFailsTheRunWithAnErrorReport)
{
    // Removing the calibration gas file makes the run fail with result 4 and an error text
    // starting "Не найден".
    std::filesystem::remove(Grads() / "gso1.grd");
    const std::string companion = WriteGas("b.chr", kAnalysis - 30 * kMinute);
    const std::string reference = WriteGas("a.chr", kAnalysis);
    const std::map<std::string, std::string> host = RunWithHost(reference);

    EXPECT_EQ(host.at("RunResult[0]"), "4");
    const std::string error = host.at("ErrorText[0]");
    EXPECT_EQ(error.rfind("Не найден", 0), 0u) << error;
    EXPECT_EQ(host.at("NewPaths[0][0]"), reference + "3");
    EXPECT_EQ(host.at("RenameFlags[0][0]"), "1");
    // Only the reference gets a new path and a rename flag; the companion has no OldPaths entry.
    EXPECT_EQ(host.count("OldPaths[0][1]"), 0u);  // only the reference is marked
    EXPECT_EQ(host.count("CalcDone[0]"), 0u);
    // The journal line joins the same prefix and file list as a calculation with the host's error
    // text.
    EXPECT_EQ(Journal().at(0), "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: "
                               "a.chr, b.chr. " + error);
    for (const std::string& path : {reference, companion}) {
        // The report's RTF is reduced to text and converted to UTF-8 before the host's error text
        // is searched in it.
        const std::string report = Cp1251ToUtf8(reports::RtfText(Read(path).report));
        // Only the first 40 bytes of the error are looked for, in both the reference's and the
        // companion's reports.
        EXPECT_NE(report.find(error.substr(0, 40)), std::string::npos) << report;
    }
}

TEST_F(MethodCRunTest, AStreamChromatographRunsOnTheReferenceAloneWithoutAVerdictInTheJournal)
{
    // With ChromStream = 1, the run uses the reference alone even though a companion 30 minutes
    // earlier exists.
    StateInstrument().ChromStream = 1;
    WriteGas("b.chr", kAnalysis - 30 * kMinute);
    const std::string reference = WriteGas("a.chr", kAnalysis);
    const std::map<std::string, std::string> host = RunWithHost(reference);

    const std::string result = host.at("RunResult[0]");
    // Either result is accepted; the test checks only that no negative flag, no companion and no
    // verdict appear.
    EXPECT_TRUE(result == "1" || result == "2") << host.at("ErrorText[0]");
    EXPECT_EQ(host.count("CalcFlags[0]") == 0 || (std::stoul(host.at("CalcFlags[0]")) & 1u) == 0, true);
    EXPECT_EQ(host.count("OldPaths[0][1]"), 0u);
    EXPECT_EQ(Journal().at(0),
              "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: a.chr");
    // No partner name is written into the reference.
    EXPECT_EQ(FieldText(Read(reference).header.LinkedNames[0]), "");
}

TEST_F(MethodCRunTest, AnAnalysisIsFiledInTheWorkFileAndTheDayIsSummarisedOnce)
{
    // ArchAuto = 1 makes a run start archive jobs; Hour = 0 is the other state this test sets
    // before the summary it expects.
    StateCommon().ArchAuto = 1;
    StateCommon().Hour = 0;
    // Each run empties the chromatogram folder first, so only that run's pair exists when the
    // program looks for a companion.
    const auto run = [&](const std::string& name, TDateTime time) {
        std::filesystem::remove_all(Chroms());
        std::filesystem::create_directory(Chroms());
        WriteGas("b" + name, time - 30 * kMinute);
        return RunWithHost(WriteGas("a" + name, time)).at("RunResult[0]");
    };
    EXPECT_EQ(run("1.chr", kAnalysis), "2");
    // The summary is expected for the day before today's clock. The current time is turned into a
    // date-time, floored to its day, then one day is subtracted and the result decoded.
    const CivilDateTime yesterday = DecodeDateTime(std::floor(UnixToDateTime(std::time(nullptr))) - 1);
    const std::string archive = (Bin() / "Archives_Gas" / "Archive1").string();
    // Two digits and the terminating zero fit in eight bytes; %02d gives for example "05" for day
    // 5.
    char day[8];
    std::snprintf(day, sizeof day, "%02d", yesterday.day);
    // The work-file entry's month and file name are fixed strings, unlike the summary's path,
    // which follows the clock.
    const std::string entry = "0 " + archive + "/май/Work/Work07.xls";
    // MonthNames is indexed from 0, so month 1 takes element 0.
    const std::string summary = "1 " + archive + "/" + core::MonthNames[yesterday.month - 1] + "/Day" + day + ".xls";
    EXPECT_EQ(ArchiveLog(), (std::vector<std::string>{entry, summary}));

    // A second analysis that day: its entry, and no summary again.
    EXPECT_EQ(run("2.chr", kAnalysis + 60 * kMinute), "2");
    // The second run appends only its work-file entry, so the day's summary is made once.
    EXPECT_EQ(ArchiveLog(), (std::vector<std::string>{entry, summary, entry}));
}

TEST_F(MethodCRunTest, WithoutAnAnalysisNothingIsArchived)
{
    StateCommon().ArchAuto = 1;
    WriteGas("b.chr", kAnalysis - 30 * kMinute);
    // Passing only /N=0 as arguments, the run still calculates but is not a run after an analysis.
    const std::map<std::string, std::string> host = RunWithHost(WriteGas("a.chr", kAnalysis), {}, {"/N=0"});
    EXPECT_EQ(host.at("RunResult[0]"), "2");
    EXPECT_EQ(host.count("CalcDone[0]"), 0u);  // nor the status words and paths of a run after an analysis
    EXPECT_EQ(host.count("CalcPath[0]"), 0u);
    // Without that mode no archive job is started even with ArchAuto set.
    EXPECT_TRUE(ArchiveLog().empty());
}

// The automatic processing needs nothing of the window module: without it,
// and with no library path to any window library, a run reports the same.
// Compositions by the 2008 rules: the reference gas in the instrument's
// folder, analyses of natural gas.
class Rules2008RunTest : public MethodCRunTest {
protected:
    // TypeCalc = 0 gives the journal's naming of ГОСТ 31371.7, 31369-2008.
    Rules2008RunTest() { StateInstrument().TypeCalc = 0; }

    std::string WriteAnalysis2008(const std::string& name, TDateTime time)
    {
        // The mixture is named by its bare file name, not by a path.
        tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), "gso1.grd", 0);
        chrom.Header.AnalysisTime = time;
        return WriteHostChrom(name, chrom);
    }
};

TEST_F(Rules2008RunTest, AnAnalysisAndItsCompanionGiveAPositiveCompositionWithItsReportInBoth)
{
    const std::string companion = WriteAnalysis2008("b.chr", kAnalysis - 30 * kMinute);
    const std::string reference = WriteAnalysis2008("a.chr", kAnalysis);
    // The companion is also given through the host's AnalysisPath field.
    const std::map<std::string, std::string> host = RunWithHost(reference, {"AnalysisPath[0]=" + companion});

    EXPECT_EQ(host.at("RunResult[0]"), "2") << host.at("ErrorText[0]");
    EXPECT_EQ(host.at("CalcDone[0]"), "1");
    EXPECT_EQ(Journal(), (std::vector<std::string>{
                             "2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7, 31369-2008, файлы: a.chr, "
                             "b.chr. Результат проверки приемлемости - положительный.",
                             "7 Выход из программы"}));
    for (const auto& [path, partner] : {std::pair{reference, companion}, std::pair{companion, reference}}) {
        SCOPED_TRACE(path);
        const Stored stored = Read(path);
        EXPECT_EQ(stored.report.rfind("{\\rtf1", 0), 0u);
        // The report text names ГОСТ 31371.7-2008, with its year, unlike the journal line.
        EXPECT_NE(Cp1251ToUtf8(reports::RtfText(stored.report)).find("ГОСТ 31371.7-2008"), std::string::npos);
        EXPECT_EQ(FieldText(stored.header.LinkedNames[0]), Utf8ToCp1251(partner));
    }
}

// The sample host files of the tools where the README puts them: the run on
// the second analysis takes the first one as its companion, and the report
// has the composition without remarks. The same from a working folder that
// holds a "Grads/Grad1/natural_gas.grd" of its own: the method's mixture path
// is one of the host's computer, found here only under its file name in the
// instrument's calibration folder.
TEST_F(Rules2008RunTest, TheSampleHostFilesGiveAPositiveCompositionWithoutRemarks)
{
    // Each sample description is read whole, turned into host-file bytes and written to the given
    // path; a failed write reports which sample it was.
    const auto write = [](const char* sample, const std::filesystem::path& file) {
        std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/tools/host_files/samples/" + sample, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_TRUE(tools::WriteFileBytes(file, tools::HostFileFromDescription(text.str()))) << sample;
    };
    // The second working folder holds a decoy natural_gas.grd that is not a mixture, so a run that
    // reads the mixture from the working folder's Grads would fail there.
    TempFolder elsewhere;
    std::filesystem::create_directories(elsewhere.Path() / "Grads" / "Grad1");
    WriteText(elsewhere.Path() / "Grads" / "Grad1" / "natural_gas.grd", "not a mixture");
    // The same run is made once from the test's own folder and once from the folder with the
    // decoy.
    for (const std::filesystem::path& workingFolder : {std::filesystem::current_path(), elsewhere.Path()}) {
        SCOPED_TRACE(workingFolder);
        // The working folder is restored at the end of each pass.
        const WorkingFolder in(workingFolder);
        std::filesystem::remove_all(Bin() / "Journals_Gas" / "Journal1");
        write("natural_gas_method.desc", Bin() / "Methods" / "Method1" / "natural_gas.mtd");
        write("natural_gas_mixture.desc", Grads() / "natural_gas.grd");
        write("natural_gas_analysis.desc", Chroms() / "analysis_0001.chr");
        write("natural_gas_analysis_2.desc", Chroms() / "analysis_0002.chr");
        const std::string reference = (Chroms() / "analysis_0002.chr").string();
        // No host fields are given, so the run picks analysis_0001 itself as the companion.
        const std::map<std::string, std::string> host = RunWithHost(reference, {}, {"/N=0"});

        EXPECT_EQ(host.at("RunResult[0]"), "2") << host.at("ErrorText[0]");
        // OldPaths[0][1] shows which chromatogram the run took as the companion.
        EXPECT_EQ(host.at("OldPaths[0][1]"), (Chroms() / "analysis_0001.chr").string());
        EXPECT_EQ(Journal(), (std::vector<std::string>{
                                 "2 Выполнен расчет по ГОСТ 31371.7, 31369-2008, файлы: analysis_0002.chr, "
                                 "analysis_0001.chr. Результат проверки приемлемости - положительный.",
                                 "7 Выход из программы"}));
        const std::string report = Cp1251ToUtf8(reports::RtfText(Read(reference).report));
        // No remarks section appears in a positive report built from the samples.
        EXPECT_EQ(report.find("Замечания"), std::string::npos) << report;
        // Methane 96.45 and 96.5 % of sums 100.013 and 100.012 % (water
        // included): normalised 96.4375 and 96.4884, mean 96.46, difference 0.051.
        EXPECT_NE(report.find("Метан\t96,46\t±0,07\t0,051\t"), std::string::npos) << report;
    }
}

// A number that is not finite in a host file would pass every check of the
// calibration control: the run refuses the file with its read-error text.
TEST_F(Rules2008RunTest, ANonFiniteNumberInAHostFileIsARefusedFile)
{
    // The NaN is written into the host files through the ethane coefficient or the certified
    // ethane value.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each call writes a calibration chromatogram; only the ethane coefficient of its method
    // differs between calls.
    const auto calibration = [&](const std::string& name, TDateTime time, double ethaneCoef) {
        std::vector<PeakSpec> peaks = NaturalGasPeaks();
        peaks[1].coef = ethaneCoef;
        tools::ChromatogramDescription chrom = Chromatogram(peaks, (Grads() / "gso1.grd").string(), 0);
        chrom.Header.AnalysisTime = time;
        chrom.Header.IsGrad = 1;
        return WriteHostChrom(name, chrom);
    };
    // error is the text expected in both the host's error field and the first journal line;
    // nullptr marks the finite case.
    const struct {
        const char* what;
        double ethaneCoef;   // in the method of the newest chromatogram
        double gasEthane;    // certified in the calibration gas
        const char* error;
    } cases[] = {
        {"all numbers finite", 4.0, 3.0, nullptr},
        {"a NaN calibration coefficient in the method", nan, 3.0, "Ошибка чтения файла хроматограммы a.chr"},
        {"a NaN certified value in the gas file", 4.0, nan, "Ошибка чтения файла поверочной газовой смеси "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal is cleared in each case, so Journal().at(0) is this case's line.
        std::filesystem::remove_all(Bin() / "Journals_Gas" / "Journal1");
        // The gas file is rewritten in every case, so a NaN from an earlier case never stays.
        tools::WriteFileBytes((Grads() / "gso1.grd").string(),
                              tools::MixtureFileBytes(Mixture({{"Метан", 95.0}, {"Этан", c.gasEthane}, {"Азот", 2.0}})));
        // Three calibrations, 40, 20 and 0 minutes before kAnalysis, are written; only the newest,
        // the reference, takes the case's coefficient.
        calibration("c.chr", kAnalysis - 40 * kMinute, 4.0);
        calibration("b.chr", kAnalysis - 20 * kMinute, 4.0);
        const std::string reference = calibration("a.chr", kAnalysis, c.ethaneCoef);
        const std::map<std::string, std::string> host = RunWithHost(reference);
        const std::string journal = Journal().at(0);
        // With all numbers finite, the journal must report a calibration control, and nothing else
        // is checked.
        if (c.error == nullptr) {
            EXPECT_NE(journal.find("Выполнен контроль градуировки"), std::string::npos) << journal;
            continue;
        }
        // A refused file must not give the result that a positive calculation gives.
        EXPECT_NE(host.at("RunResult[0]"), "2");
        EXPECT_NE(host.at("ErrorText[0]").find(c.error), std::string::npos) << host.at("ErrorText[0]");
        EXPECT_NE(journal.find(c.error), std::string::npos) << journal;
    }
}

TEST_F(Rules2008RunTest, AControlPairIsAnAccuracyControl)
{
    // Each call writes a chromatogram marked IsControl, naming the control gas by its full path.
    const auto control = [&](const std::string& name, TDateTime time) {
        // The control gas as the method names it, with its folder.
        tools::ChromatogramDescription chrom = Chromatogram(NaturalGasPeaks(), (Grads() / "gso1.grd").string(), 0);
        chrom.Header.AnalysisTime = time;
        chrom.Header.IsControl = 1;
        return WriteHostChrom(name, chrom);
    };
    const std::string companion = control("b.chr", kAnalysis - 30 * kMinute);
    const std::string reference = control("a.chr", kAnalysis);
    // The companion is given through AnalysisPath, yet the journal names only a.chr.
    const std::map<std::string, std::string> host = RunWithHost(reference, {"AnalysisPath[0]=" + companion});

    // A control pair is expected to give result 1 and a negative verdict, not a composition.
    EXPECT_EQ(host.at("RunResult[0]"), "1") << host.at("ErrorText[0]");
    EXPECT_EQ(Journal().at(0), "2 Расчет после анализа. Выполнен контроль точности, файл: a.chr. Результат проверки "
                               "приемлемости - отрицательный.");
    for (const std::string& path : {reference, companion}) {
        SCOPED_TRACE(path);
        EXPECT_NE(Cp1251ToUtf8(reports::RtfText(Read(path).report)).find("Контроль точности"), std::string::npos);
        // An accuracy control writes no partner names into either chromatogram.
        EXPECT_EQ(FieldText(Read(path).header.LinkedNames[0]), "");  // no partner names
    }
}

TEST_F(AutomaticRunTest, ARunWithoutTheWindowModuleReportsTheSame)
{
    StateInstrument().TypeCalc = 4;
    struct Outcome {
        std::map<std::string, std::string> host;
        std::vector<std::string> journal;
        std::string report;  // without its first line, which dates the report
    };
    // Each run clears the journal and writes a fresh reference, so the two runs start from the
    // same files.
    const auto run = [&] {
        std::filesystem::remove_all(Bin() / "Journals_Gas" / "Journal1");
        const std::string reference = WriteAnalysis("a.chr", kAnalysis);
        HostStandIn host(hostBlockName_, {});
        EXPECT_EQ(RunProgram({"/N=0", "/R", "/F=" + reference}), 0);
        const std::string report = StoredReport(reference);
        // The report keeps everything from its first newline on, dropping the line that dates it.
        return Outcome{host.Finish(), Journal(), report.substr(report.find('\n'))};
    };
    const Outcome withModule = run();
    // Removing the window library from the program's folder, and then pointing the library path at
    // a folder that does not exist, leaves the program no copy of it to load.
    std::filesystem::remove(Bin() / "libKorvelGasUi.so");
    ::setenv("LD_LIBRARY_PATH", (root_.Path() / "nowhere").c_str(), 1);
    // The environment of the test process is inherited by the program it starts, so the changed
    // library path applies to this run.
    const Outcome withoutModule = run();
    ::unsetenv("LD_LIBRARY_PATH");
    // Host fields, journal and report must be equal with or without the window module.
    EXPECT_EQ(withoutModule.host, withModule.host);
    EXPECT_EQ(withoutModule.journal, withModule.journal);
    EXPECT_EQ(withoutModule.report, withModule.report);
    // ResultReady is checked separately so that two equally empty outcomes do not pass.
    EXPECT_EQ(withoutModule.host.at("ResultReady[0]"), "1");
}

}  // namespace
}  // namespace korvel::test
