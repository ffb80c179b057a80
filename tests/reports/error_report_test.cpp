// The error report: message wrapping and the document as stored.
#include <gtest/gtest.h>

#include <memory>

#include "korvel/format_settings.h"
#include "report_dump.h"
#include "reports/error_report.h"
#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

using Lines = std::vector<std::string>;

// Words of six characters (four letters and two digits) from..to joined by single blanks.
std::string Words(const std::string& stem, int from, int to)
{
    // Builds stem plus a two-digit number per word, for example Words("word", 1, 3) gives "word01
    // word02 word03".
    std::string text;
    for (int i = from; i <= to; ++i) text += (i > from ? " " : "") + stem + (i < 10 ? "0" : "") + std::to_string(i);
    return text;
}

TEST(WrapMessageTest, CutsAfterTheLastBreakOfALineGrownPastEightyCharacters)
{
    const std::string latin = Words("word", 1, 17);
    // 17 words of 6 characters plus 16 blanks gives 118.
    ASSERT_EQ(latin.size(), 118u);
    // In code page 1251 each Cyrillic letter is one byte, so this text has the same 118 bytes as
    // the Latin one and must wrap at the same word.
    const std::string cyrillic = Cp1251(Words("слов", 1, 17));
    ASSERT_EQ(cyrillic.size(), 118u);
    // 63 characters of words, then a quoted path with blanks, '-' and '.' that crosses column 80.
    const std::string quoted = "\"D:\\Chroms\\Chrom1\\analysis 0001 - copy.chr\" not found.";
    // A 100-character word with no break before it that crosses column 80.
    const std::string longWord(100, 'x');
    // Words 1–11 take 11·6 + 10 = 76 characters, and word12 would reach 83. The cut therefore goes
    // after the blank that follows word11, and that blank stays before "\r\n". At exactly 80
    // characters (74 + 1 + 5) nothing is cut. In the quoted path the line passes 80 before any
    // blank inside the quotes, so the cut falls at the blank at 63. A long word is cut at the
    // first blank after it. Counting restarts after each "\r\n" in the message.
    const struct {
        const char* name;
        std::string message;
        std::string expected;
    } cases[] = {
        {"latin words", latin, Words("word", 1, 11) + " \r\n" + Words("word", 12, 17)},
        {"cyrillic words", cyrillic, Cp1251(Words("слов", 1, 11) + " \r\n" + Words("слов", 12, 17))},
        {"eighty characters", std::string(74, 'a') + " bbbbb", std::string(74, 'a') + " bbbbb"},
        {"quoted path", Words("word", 1, 9) + " " + quoted, Words("word", 1, 9) + " \r\n" + quoted},
        {"own line breaks", "first line\r\nsecond\r\n" + latin,
         "first line\r\nsecond\r\n" + Words("word", 1, 11) + " \r\n" + Words("word", 12, 17)},
        {"long word", longWord + " tail", longWord + " \r\ntail"},
        {"breaks after the cut", Words("word", 1, 11) + " word12 - .word13",
         Words("word", 1, 11) + " \r\nword12 - .word13"},
        {"empty", "", ""},
    };
    // The name labels each failing case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapMessage(c.message), c.expected);
    }
}

// Only task 0 changes its 31369 year with edition2021; task 2 with the flag set still has no 31369
// part. Task 5 names 31369-2021 even with the flag clear. Tasks -1 and 1 give an empty title.
TEST(ErrorReportTitleTest, NamesTheTaskTheEditionAndTheMethod)
{
    const struct {
        int task;
        bool edition2021;
        int typeCalc;
        const char* title;
    } cases[] = {
        {0, false, 0, "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2008, 31369-2008"},
        {0, true, 0, "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2008, 31369-2021"},
        {2, true, 0, "Контроль градуировки по ГОСТ 31371.7-2008"},
        {3, false, 0, "Контроль точности измерений по ГОСТ 31371.7-2008"},
        {4, true, 1, "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.1-2, 31369-2021"},
        {5, false, 4,
         "Расчет компонентного состава и параметров природного газа по ГОСТ 31371.7-2020 Метод В, 31369-2021"},
        {6, false, 2, "Контроль градуировки по ГОСТ 31371.7-2020 Метод А"},
        {7, false, 3, "Контроль правильности измерений по ГОСТ 31371.7-2020 Метод Б"},
        {-1, false, 2, ""},
        {1, false, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        // The title is produced in code page 1251, so it is converted before comparing with the
        // UTF-8 literals.
        EXPECT_EQ(Cp1251ToUtf8(ErrorReportTitle(c.task, c.edition2021, c.typeCalc)), c.title);
    }
}

// Fills the error record once per test and swaps the program-wide format settings for the duration
// of the test.
class FillErrorRtfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ProgramFormatSettings is program-wide, so the copy is restored in TearDown. Without it
        // the date format would carry into other tests.
        saved_ = ProgramFormatSettings();
        // This format makes the chromatogram dates read 09.12.2026.
        ProgramFormatSettings().ShortDateFormat = "dd.MM.yyyy";
        INFORM_REPORT_ERROR& record = variables_->REPORT_ERROR;
        SetFieldText(record.ProgramText, "KorvelGas 2.1.7.1");
        SetFieldText(record.Title, Cp1251("Контроль градуировки по ГОСТ 31371.7-2008"));
        // Cyrillic and braces must come back unchanged from the stored text. The expected path
        // line shows only this first path's directory, "/data/Хромы/", and the table shows bare
        // file names.
        SetFieldText(record.ChromPath[0], Cp1251("/data/Хромы/a{1}.chr"));
        SetFieldText(record.ChromPath[1], "/data/b.chr");
        record.ChromDateTime[0] = EncodeDateTime({2026, 12, 9, 14, 30, 0});
        record.ChromDateTime[1] = EncodeDateTime({2026, 12, 9, 7, 5, 9});
        // The message carries its own CRLF, so it reads back as two bold lines.
        SetFieldText(record.Message, Cp1251("Нет хроматограмм.\r\nЗапуск прерван"));
    }
    void TearDown() override { ProgramFormatSettings() = saved_; }

    // The line appended first does not appear in any expected dump, so FillErrorRTF must replace
    // earlier content.
    std::vector<std::string> Report()
    {
        RtfDocument document;
        document.AppendLine("left from an earlier report");
        FillErrorRTF(document, *variables_, clock_);
        return test::StoredDump(document);
    }

    std::unique_ptr<ReportVariables> variables_ = std::make_unique<ReportVariables>();
    // The fixed clock supplies the header's 10.12.2026 09:05:03.
    platform::FixedClock clock_{EncodeDateTime({2026, 12, 10, 9, 5, 3})};
    FormatSettings saved_;
};

TEST_F(FillErrorRtfTest, ListsTheChromatogramsAndTheMessage)
{
    // Two chromatograms give two table rows numbered from 1.
    variables_->REPORT_ERROR.ChromCount = 2;
    EXPECT_EQ(Report(), (Lines{
                            "150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03",
                            "150,250",
                            "150,250|b:Контроль градуировки по ГОСТ 31371.7-2008",
                            "150,250",
                            "150,250|b:Путь: /data/Хромы/",
                            "150,250",
                            "30,220,270|bu:№\tХроматограмма\tДата\tВремя",
                            "30,220,270|-:1\ta{1}.chr\t09.12.2026\t14:30:00",
                            "30,220,270|-:2\tb.chr\t09.12.2026\t07:05:09",
                            "30,220,270",
                            "30,220,270|b:Нет хроматограмм.",
                            "30,220,270|b:Запуск прерван",
                        }));
}

TEST_F(FillErrorRtfTest, WithoutChromatogramsTitleOrMessage)
{
    // With no chromatograms both the path line and the table are left out, while the title and
    // message still print.
    variables_->REPORT_ERROR.ChromCount = 0;
    EXPECT_EQ(Report(), (Lines{"150,250|b:KorvelGas 2.1.7.1\t10.12.2026\t09:05:03", "150,250",
                               "150,250|b:Контроль градуировки по ГОСТ 31371.7-2008", "150,250",
                               "150,250|b:Нет хроматограмм.", "150,250|b:Запуск прерван"}));
    // With a cleared record the program text prints as a single blank, the date and time still
    // come from the clock, and only empty paragraphs follow.
    variables_->REPORT_ERROR = {};
    EXPECT_EQ(Report(), (Lines{"150,250|b: \t10.12.2026\t09:05:03", "150,250", "150,250"}));
}

}  // namespace
}  // namespace korvel::reports
