// The report and tool commands' rules: report kinds, the save picker's
// start and names, the pickers' file-name check, the journal command.
#include <gtest/gtest.h>

#include <memory>

#include "korvel/cp1251.h"
#include "temp_folder.h"
#include "ui/logic/file_names.h"
#include "ui/logic/report_commands.h"

namespace korvel::ui::logic {
namespace {

using test::TempFolder;
using test::WriteText;

// The kind is optional, and -1 here stands for no report. Calc2 under TypeCalc 0 gives 1 with 2008
// data and 15 with 2021 data, while TypeCalc 1 has none. FirstGrad and LineDet reports exist only
// for TypeCalc 4. LibData gives 4 whatever the TypeCalc.
TEST(ReportKind, FollowsThePageAndTheRules)
{
    struct Case {
        int page, typeCalc;
        bool option;
        int kind;  // -1: no report
    } cases[] = {
        {kTabCalc, 0, false, 0},      {kTabCalc, 1, false, 6},       {kTabCalc, 3, false, 11},
        {kTabCalc2, 0, false, 1},     {kTabCalc2, 0, true, 15},      {kTabCalc2, 1, true, -1},
        {kTabCalc2, 4, false, 15},    {kTabGrad, 0, false, 2},       {kTabGrad, 1, false, 7},
        {kTabGrad, 2, false, 13},     {kTabAccuracy, 0, false, 3},   {kTabAccuracy, 1, false, 8},
        {kTabAccuracy, 4, false, 14}, {kTabFirstGrad, 4, false, 12}, {kTabFirstGrad, 0, false, -1},
        {kTabLineDet, 4, false, 16},  {kTabLineDet, 1, false, -1},   {kTabLibData, 0, false, 4},
        {kTabLibData, 1, false, 4},   {kTabLibData, 4, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " TypeCalc " << c.typeCalc << " option " << c.option);
        PageSettings settings;
        settings.TypeCalc = c.typeCalc;
        settings.Gost31369Option = c.option;
        const auto kind = ReportKindOf(c.page, settings);
        EXPECT_EQ(kind ? static_cast<int>(*kind) : -1, c.kind);
    }
}

// Only the text after the last dot of the final name part is replaced, so dots in folder names
// stay. Kind 1 gives .pdf, 4 gives .xls and 7 gives .txt. A name with no dot gets the extension
// appended, and "a.b.c" becomes "a.b.txt".
TEST(ReportSave, ReplacesOnlyTheLastExtensionOfTheNamePart)
{
    const SaveName name = ReportSaveName("/home/lab/Отчеты.2024/смена.1.xls", 1);
    EXPECT_EQ(name.Path, "/home/lab/Отчеты.2024/смена.1.pdf");
    EXPECT_EQ(name.Stored, Utf8ToCp1251(name.Path));
    EXPECT_TRUE(name.Error.empty());
    EXPECT_EQ(ReportSaveName("/r/Отчеты.2024/смена", 4).Path, "/r/Отчеты.2024/смена.xls");
    EXPECT_EQ(ReportSaveName("/r/a.b.c", 7).Path, "/r/a.b.txt");
}

TEST(ReportSave, ANameThatCannotBeStoredIsRefused)
{
    // 259 bytes fit the field with its terminator, 260 do not.
    const std::string folder = "/" + std::string(250, 'd') + "/";
    // The folder part takes 252 bytes and the name 3, so kind 0's four-byte extension brings the
    // stored name to exactly 259. One more 'n' makes 260, which is refused as too long; a name
    // 1251 cannot spell is refused as invalid.
    const std::string fits = folder + std::string(259 - folder.size() - 4, 'n');
    EXPECT_TRUE(ReportSaveName(fits, 0).Error.empty());
    EXPECT_EQ(ReportSaveName(fits, 0).Stored.size(), 259u);
    EXPECT_EQ(Cp1251ToUtf8(ReportSaveName(fits + "n", 0).Error), "Слишком длинное имя файла");
    EXPECT_EQ(Cp1251ToUtf8(ReportSaveName("/r/日本.xls", 0).Error), "Неправильное имя файла");
}

// With no stored report, the folder is the program folder plus Reports_Gas/Report and the number
// given plus one, so 2 gives Report3. A stored report whose folder exists gives that folder and
// its name without the last extension. If the folder is gone, the default folder is used but the
// name is kept.
TEST(ReportSave, StartsInTheLastReportsFolderWhenItExists)
{
    TempFolder folder;
    auto state = std::make_unique<InstrumentState>();
    const std::string programDir = "/opt/korvel/";
    PickerStart start = ReportSaveStart(*state, programDir, 2);
    EXPECT_EQ(start.Folder, "/opt/korvel/Reports_Gas/Report3");
    EXPECT_EQ(start.Name, "");

    SetFieldText(state->ReportFile, Utf8ToCp1251(folder.Dir() + "смена.1.pdf"));
    start = ReportSaveStart(*state, programDir, 0);
    EXPECT_EQ(start.Folder, folder.Path().string());
    EXPECT_EQ(start.Name, "смена.1");

    SetFieldText(state->ReportFile, Utf8ToCp1251(folder.Dir() + "gone/a.pdf"));
    start = ReportSaveStart(*state, programDir, 0);
    EXPECT_EQ(start.Folder, "/opt/korvel/Reports_Gas/Report1");
    EXPECT_EQ(start.Name, "a");
}

// A name is valid when the path is absolute and the name part has one dot with a stem before it.
// The stem must not end in a blank and must not hold *, ?, " or :. The path must be spelt in 1251
// and must not exceed 259 bytes: "/", 252 d's, "/" and "a.rtf" make 259 and pass, while "ab.rtf"
// makes 260. Dots in folders do not count.
TEST(FileNames, OnlyAWholePathWithAPlainNameIsValid)
{
    struct Case {
        std::string path;
        bool valid;
    } cases[] = {
        {"/home/lab/header.rtf", true},
        {"/header.rtf", true},
        {"/home/lab.d/шапка 1.rtf", true},
        {"/home/lab/шапка.1.rtf", false},  // two dots
        {"/home/lab/шапка .rtf", false},   // a trailing blank
        {"home/lab/header.rtf", false},    // relative
        {"/home/lab/header", false},       // no extension
        {"/home/lab/.rtf", false},         // no name
        {"/home/lab/header.", true},       // a bare "." is an extension
        {"/home/lab/he*der.rtf", false},
        {"/home/lab/he?der.rtf", false},
        {"/home/lab/he\"der.rtf", false},
        {"/home/lab/he:der.rtf", false},
        {"/home/lab/日本.rtf", false},     // not spelt in code page 1251
        {"/" + std::string(252, 'd') + "/a.rtf", true},
        {"/" + std::string(252, 'd') + "/ab.rtf", false},  // 260 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(IsValidFileName(c.path), c.valid);
    }
}

// NameWithoutExtension takes the name part and removes the first ".rtf" in it, so "x.rtf.y.rtf"
// gives "x.y.rtf". AppendUnlessContained looks only at the name part, so ".rtf" in a folder name
// still lets it append.
TEST(FileNames, TheOfferedNameDropsTheFirstOccurrenceOfTheExtension)
{
    EXPECT_EQ(NameWithoutExtension("/a/b.c/name.rtf"), "name");
    EXPECT_EQ(NameWithoutExtension("/a/x.rtf.y.rtf"), "x.y.rtf");
    EXPECT_EQ(NameWithoutExtension("/a/plain"), "plain");
    EXPECT_EQ(AppendUnlessContained("/a/head", ".rtf"), "/a/head.rtf");
    EXPECT_EQ(AppendUnlessContained("/a/head.rtf.bak", ".rtf"), "/a/head.rtf.bak");
    EXPECT_EQ(AppendUnlessContained("/a/x.rtf.d/head", ".rtf"), "/a/x.rtf.d/head.rtf");
}

// No journal open starts one. An open journal of the same instrument is raised; one of another
// instrument is closed and started again. The arguments are both numbers as decimal text.
TEST(JournalCommand, RaisesItsOwnJournalAndReplacesAnother)
{
    EXPECT_EQ(JournalCommand(false, 0, 1), JournalStep::Start);
    EXPECT_EQ(JournalCommand(true, 0, 0), JournalStep::Raise);          // instrument 0's first command
    EXPECT_EQ(JournalCommand(true, 0, 1), JournalStep::CloseAndStart);  // instrument 1 after 0
    EXPECT_EQ(JournalCommand(true, 1, 1), JournalStep::Raise);
    EXPECT_EQ(JournalArguments(1, 8), (std::vector<std::string>{"1", "8"}));
}

}  // namespace
}  // namespace korvel::ui::logic
