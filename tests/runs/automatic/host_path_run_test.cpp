// Chromatograms whose paths the host's path fields cannot hold: each field
// takes 259 bytes of code page 1251, and a ".chr" file may have to be named
// with ".chr3" there. Such a reference fails the run untouched; such a
// companion is left out, and the journal says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "automatic_run_fixture.h"
#include "korvel/cp1251.h"
#include "long_names.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

const std::string kTooLong = "путь файла длиннее 258 символов";
const std::string kOutsideCodePage = "путь файла содержит символы вне кодовой страницы 1251";

// As many "p" as make `before` + them + `after` `bytes` bytes of code page 1251.
std::string Padding(const std::string& before, const std::string& after, std::ptrdiff_t bytes)
{
    const auto taken = static_cast<std::ptrdiff_t>(Utf8ToCp1251(before + after).size());
    return std::string(static_cast<std::size_t>(std::max<std::ptrdiff_t>(bytes - taken, 0)), 'p');
}

class HostPathTest : public MethodCRunTest {
protected:
    void StartAfresh()
    {
        fs::remove_all(Chroms());
        fs::create_directory(Chroms());
        fs::remove_all(Bin() / "Journals_Gas" / "Journal1");
    }

    std::string ChromsFolder() const { return Chroms().string() + "/"; }
};

TEST_F(HostPathTest, AReferenceTheHostsFieldsCannotHoldFailsTheRunAndStaysUntouched)
{
    struct Case {
        const char* what;
        std::string folder;  // of the reference and its companion, inside "Chroms"
        std::size_t bytes;   // of the reference's path, when the case is its length
        std::string reason;
        bool processed;      // the host's analysis path names the reference as it is
    };
    const std::string reference = "analysis_0002.chr";
    const std::string beside = ChromsFolder() + "p/" + reference;  // the shortest path of a padded folder
    const Case cases[] = {
        {"289 bytes", "p" + Padding(beside, "", 289), 289, kTooLong, false},
        {".chr of 259 bytes", "p" + Padding(beside, "", 259), 259, kTooLong, true},
        {"é", "Résultats", 0, kOutsideCodePage, false},
        {"Chinese", "测试 données", 0, kOutsideCodePage, false},
    };
    std::string unchecked;  // the cases the temporary folder is too long for
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        if (test.bytes != 0 && Utf8ToCp1251(beside).size() > test.bytes) {
            unchecked += std::string(" \"") + test.what + "\"";
            continue;
        }
        StartAfresh();
        fs::create_directory(Chroms() / test.folder);
        const std::string companion = WriteGas(test.folder + "/analysis_0001.chr", kAnalysis - 30 * kMinute);
        const std::string path = WriteGas(test.folder + "/" + reference, kAnalysis);
        if (test.bytes != 0) {
            ASSERT_EQ(Utf8ToCp1251(path).size(), test.bytes);
        }
        const Bytes companionBytes = ReadBytes(companion);
        const Bytes referenceBytes = ReadBytes(path);

        std::map<std::string, std::string> host = RunWithHost(path, {"AnalysisPath[0]=" + path});
        host.erase("AnalysisPath[0]");  // the host's own, cut or altered as it could store it
        const std::string error = "Хроматограмма не обработана: " + test.reason;
        std::map<std::string, std::string> expected = {{"ContractHour", std::to_string(StateCommon().Hour)},
                                                       {"ErrorText[0]", error},
                                                       {"ResultReady[0]", "1"},
                                                       {"RunResult[0]", "4"}};
        if (test.processed) expected["AnalysisProcessed[0]"] = "1";
        EXPECT_EQ(host, expected);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"2 Расчет после анализа. " + error, "7 Выход из программы"}));
        EXPECT_TRUE(ReadBytes(path) == referenceBytes) << "the reference was written";
        EXPECT_TRUE(ReadBytes(companion) == companionBytes) << "the companion was written";
    }
    if (!unchecked.empty())
        GTEST_SKIP() << "the temporary folder is too long for the paths of the cases" << unchecked;
}

// A companion the host's fields cannot hold is left out, and the journal
// says so where the run would have taken it: not for an older analysis than
// the one taken, nor for a second linked file that a composition does not use.
TEST_F(HostPathTest, ACompanionTheHostsFieldsCannotHoldIsLeftOutWithAJournalLine)
{
    enum class Link { None, First, Second };  // where the reference names the file as its companion
    struct Case {
        const char* what;
        std::string file;
        int minutesBefore;     // the older analysis "c.chr" is 60 minutes before the reference
        Link link;
        std::string shownAs;   // its name in the journal; empty: the journal does not name it
        std::string reason;
        bool taken;
    };
    if (Utf8ToCp1251(ChromsFolder() + "b.chr3").size() > 259)
        GTEST_SKIP() << "the temporary folder is too long for the chromatograms of a run in the host's path fields";
    const std::string longChr = "b" + Padding(ChromsFolder() + "b", ".chr", 259) + ".chr";
    const std::string longChr3 = "b" + Padding(ChromsFolder() + "b", ".chr3", 259) + ".chr3";
    for (const std::string& name : {longChr, longChr3}) ASSERT_EQ(Utf8ToCp1251(ChromsFolder() + name).size(), 259u);
    const Case cases[] = {
        {"outside code page 1251", "b测试.chr", 30, Link::None, "b??.chr", kOutsideCodePage, false},
        {".chr of 259 bytes", longChr, 30, Link::None, longChr, kTooLong, false},
        {".chr of 259 bytes named as linked", longChr, 30, Link::First, longChr, kTooLong, false},
        {".chr3 of 259 bytes", longChr3, 30, Link::None, "", "", true},
        {".chr of 259 bytes older than the one taken", longChr, 90, Link::None, "", "", false},
        {".chr of 259 bytes linked second, unused by a composition", longChr, 30, Link::Second, "", "", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        StartAfresh();
        const std::string older = WriteGas("c.chr", kAnalysis - 60 * kMinute);
        const std::string candidate =
            WriteGas(test.file, kAnalysis - test.minutesBefore * kMinute, NaturalGasPeaks(),
                     [&](INFORM_CHROM& header) { header.Linked = test.link != Link::None; });
        const std::string reference = WriteGas("a.chr", kAnalysis, NaturalGasPeaks(), [&](INFORM_CHROM& header) {
            if (test.link == Link::None) return;
            header.Linked = 1;
            const bool first = test.link == Link::First;
            SetFieldText(header.LinkedNames[0], Utf8ToCp1251(first ? candidate : older));
            if (!first) SetFieldText(header.LinkedNames[1], Utf8ToCp1251(candidate));
        });

        const std::map<std::string, std::string> host = RunWithHost(reference);
        const std::string companion = test.taken ? candidate : older;
        EXPECT_EQ(host.at("RunResult[0]"), "2") << host.at("ErrorText[0]");
        EXPECT_EQ(host.at("OldPaths[0][1]"), companion);
        std::vector<std::string> journal;
        if (!test.shownAs.empty())
            journal.push_back("2 Хроматограмма " + test.shownAs + " не взята в обработку: " + test.reason);
        // The one companion taken from the table has ".chr3", named with ".chr".
        const std::string companionName = test.taken ? test.file.substr(0, test.file.size() - 1) : "c.chr";
        journal.push_back("2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, 31369-2021, файлы: a.chr, " +
                          companionName + ". Результат проверки приемлемости - положительный.");
        journal.push_back("7 Выход из программы");
        EXPECT_EQ(Journal(), journal);
    }
}

// A name is written back whatever its length, up to the 255 bytes the file
// system holds: the copy written first has a name of its own that fits too.
TEST_F(HostPathTest, AChromatogramOfALongNameIsWrittenBack)
{
    const std::string referenceName = Repeated("а", 116) + ".chr";     // 236 bytes
    const std::string companionName = Repeated("б", 125) + "b.chr";    // 255 bytes, the most a name may have
    for (const std::string& name : {referenceName, companionName}) {
        if (Utf8ToCp1251(ChromsFolder() + name).size() > 258)
            GTEST_SKIP() << "the temporary folder leaves no room for a long name in the host's path fields";
    }
    if (!HoldsTheLongestNames(Chroms()))
        GTEST_SKIP() << "the temporary folder's file system holds no names of 255 bytes";
    const std::string companion = WriteGas(companionName, kAnalysis - 30 * kMinute);
    const std::string reference = WriteGas(referenceName, kAnalysis);

    std::map<std::string, std::string> host = RunWithHost(reference);
    EXPECT_EQ(host["RunResult[0]"], "2") << host["ErrorText[0]"];
    EXPECT_EQ(host["NewPaths[0][0]"], reference);
    EXPECT_EQ(host["NewPaths[0][1]"], companion);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"2 Расчет после анализа. Выполнен расчет по ГОСТ 31371.7-2020, "
                                                   "31369-2021, файлы: " +
                                                       referenceName + ", " + companionName +
                                                       ". Результат проверки приемлемости - положительный.",
                                                   "7 Выход из программы"}));
    for (const auto& [path, partner] : {std::pair{reference, companion}, std::pair{companion, reference}}) {
        SCOPED_TRACE(path);
        const Stored stored = Read(path);
        EXPECT_EQ(stored.report.rfind("{\\rtf1", 0), 0u);
        EXPECT_EQ(FieldText(stored.header.LinkedNames[0]), Utf8ToCp1251(partner));
    }
    EXPECT_EQ(FileNames(Chroms()), (std::vector<std::string>{referenceName, companionName}));
}

}  // namespace
}  // namespace korvel::test
