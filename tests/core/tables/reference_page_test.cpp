// The reference-data page: the grid, the value panel of both layouts, the
// shading, the key rules of the synonym cells, the two checks and leaving the
// page with and without changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tables/component_tables.h"
#include "core/tables/reference_page.h"
#include "core/tables/synonyms.h"
#include "korvel/cp1251.h"
#include "korvel/format_settings.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

// The page's texts compare equal to CP1251 strings, so every Cyrillic expectation is converted
// from its UTF-8 literal before comparing.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// The component tables are loaded once for the whole suite, library tables first and then the
// method copies that are built from them. Each test gets its own empty temporary folder and a
// comma as the decimal separator.
class ReferencePageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tables_ = std::make_unique<ComponentTables>();
        LoadLibraryComponentTables(*tables_);
        BuildMethodComponentTables(*tables_);
    }
    static void TearDownTestSuite() { tables_.reset(); }

    void SetUp() override
    {
        // The expected panel values such as "16,043" use a comma, so the separator is forced here,
        // and TearDown puts the old one back for the tests that follow.
        savedSeparator_ = ProgramFormatSettings().DecimalSeparator;
        ProgramFormatSettings().DecimalSeparator = ',';
    }
    void TearDown() override { ProgramFormatSettings().DecimalSeparator = savedSeparator_; }

    // The page filled for the rules, with the synonyms loaded from the empty test folder.
    ReferencePage Filled(int typeCalc, bool option, SynonymLists* listsOut = nullptr)
    {
        // The folder holds no synonym file, so each synonym starts as its component's name. The
        // 2021 library is chosen for typeCalc 2 to 4, or for any typeCalc when the option is set.
        SynonymLists lists = LoadSynonyms(folder_.Path(), Use2021Library(typeCalc, option), *tables_);
        ReferencePage page(*tables_);
        page.FillReferenceGrid(lists, typeCalc, option);
        // The lists are handed out so the leave tests can pass in exactly the lists the page was
        // filled from.
        if (listsOut) *listsOut = lists;
        return page;
    }

    const std::filesystem::path& Dir() const { return folder_.Path(); }

    // Shared by every test of the suite, so a test must not change these tables.
    static inline std::unique_ptr<ComponentTables> tables_;

private:
    // New for each test. The leave tests expect it to stay empty unless something is saved.
    test::TempFolder folder_;
    char savedSeparator_ = ',';
};

using Lines = std::vector<std::pair<int, std::pair<std::string, std::string>>>;

// Turns the panel into (top, (label, value)) pairs, so a whole layout is compared in one EXPECT_EQ
// and a failure shows every differing line.
Lines LinesOf(const ReferencePage& page)
{
    Lines lines;
    for (const PanelLine& line : page.Panel()) lines.push_back({line.Top, {line.Label, line.Value}});
    return lines;
}

// The int is the line's top; labels and values are converted to CP1251 to match the page.
Lines Expected(std::initializer_list<std::tuple<int, const char*, const char*>> lines)
{
    Lines result;
    for (const auto& [top, label, value] : lines) result.push_back({top, {Cp(label), Cp(value)}});
    return result;
}

// Grid row 0 is the header, so grid row r shows table row r - 1. The 2008 table has 62 rows and
// the 2021 table 66.
TEST_F(ReferencePageTest, GridRowsHoldNumberNameFormulaAndSynonym)
{
    for (const bool use2021 : {false, true}) {
        SCOPED_TRACE(use2021);
        // typeCalc 2 without the option gives the 2021 table; typeCalc 0 without it gives the 2008
        // table.
        const ReferencePage page = Filled(use2021 ? 2 : 0, false);
        const int rows = use2021 ? 66 : 62;
        ASSERT_EQ(page.RowCount(), rows + 1);
        // The number column is padded on the left to four characters: "   1", "  10".
        EXPECT_EQ(page.Cell(kColumnNumber, 1), "   1");
        EXPECT_EQ(page.Cell(kColumnNumber, 9), "   9");
        EXPECT_EQ(page.Cell(kColumnNumber, 10), "  10");
        EXPECT_EQ(page.Cell(kColumnNumber, rows), "  " + std::to_string(rows));
        EXPECT_EQ(page.Cell(kColumnName, 1), Cp("Метан"));
        EXPECT_EQ(page.Cell(kColumnFormula, 1), "CH4");
        EXPECT_EQ(page.Cell(kColumnSynonym, 1), Cp("Метан")) << "no synonym file: the names";
        // Air is table row 55 in the 2021 table and 58 in the 2008 table, and it has no formula.
        const int airRow = use2021 ? 56 : 59;
        EXPECT_EQ(page.Cell(kColumnName, airRow), Cp("Воздух"));
        EXPECT_EQ(page.Cell(kColumnFormula, airRow), "");
        // Filling makes the first row current with its synonym cell.
        EXPECT_EQ(page.CurRow(), 1);
        EXPECT_EQ(page.CurrentColumn(), kColumnSynonym);
    }
}

// Lines in a section are 16 apart, and a new section starts 20 below the line before it (56 to
// 76). Section headers have an empty value.
TEST_F(ReferencePageTest, PanelOfThe2008Table)
{
    const ReferencePage page = Filled(0, false);
    EXPECT_EQ(LinesOf(page), Expected({
        {8, "1. Общие", ""},
        {24, "Название", "Метан"},
        {40, "Синоним", "Метан"},
        {56, "Молярная масса", "16,043"},
        {76, "2. Коэффициент сжимаемости", ""},
        {92, "Температура измерения 0 град", "0,9976"},
        {108, "Температура измерения 15 град", "0,998"},
        {124, "Температура измерения 20 град", "0,9981"},
        {144, "3. Коэффициент суммирования", ""},
        {160, "Температура измерения 0 град", "0,049"},
        {176, "Температура измерения 15 град", "0,0447"},
        {192, "Температура измерения 20 град", "0,0436"},
        {212, "4. Теплота сгорания молярная высшая", ""},
        {228, "Температура сгорания 0 град", "892,97"},
        {244, "Температура сгорания 15 град", "891,56"},
        {260, "Температура сгорания 20 град", "891,09"},
        {276, "Температура сгорания 25 град", "890,63"},
        {292, "5. Теплота сгорания молярная низшая", ""},
        {308, "Температура сгорания 0 град", "802,82"},
        {324, "Температура сгорания 15 град", "802,69"},
        {340, "Температура сгорания 20 град", "802,65"},
        {356, "Температура сгорания 25 град", "802,6"},
    }));
}

TEST_F(ReferencePageTest, PanelOfThe2021Table)
{
    // typeCalc 1 with the option uses the 2021 table.
    const ReferencePage page = Filled(1, true);
    EXPECT_EQ(LinesOf(page), Expected({
        {8, "1. Общие", ""},
        {24, "Название", "Метан"},
        {40, "Синоним", "Метан"},
        {56, "Молярная масса", "16,04246"},
        {76, "2. Коэффициент суммирования", ""},
        {92, "Температура измерения 0 град", "0,04886"},
        {108, "Температура измерения 15 град", "0,04452"},
        {124, "Температура измерения 15,55 град", "0,04437"},
        {140, "Температура измерения 20 град", "0,04317"},
        {160, "3. Теплота сгорания молярная высшая", ""},
        {176, "Температура сгорания 0 град", "892,92"},
        {192, "Температура сгорания 15 град", "891,51"},
        {208, "Температура сгорания 15,55 град", "891,46"},
        {224, "Температура сгорания 20 град", "891,05"},
        {240, "Температура сгорания 25 град", "890,58"},
        {260, "4. Дополнительно", ""},
        {276, "Атомный индекс", "1  4  0  0  0  "},
        {292, "Неопределенность коэф.суммирования", "0,0005"},
        {308, "Неопределенность высш.теплоты сгорания", "0,19"},
    }));
}

// The synonym line of the panel takes its text from the grid cell, not from the loaded lists,
// which is why the cell edit shows after selecting.
TEST_F(ReferencePageTest, SelectingARowShowsItsComponentWithTheGridsSynonym)
{
    ReferencePage page = Filled(0, false);
    page.SetCell(kColumnSynonym, 41, "H2 gas");
    page.SelectRow(41);  // hydrogen, table row 40
    EXPECT_EQ(page.CurRow(), 41);
    EXPECT_EQ(page.CurrentColumn(), kColumnSynonym);
    const Lines lines = LinesOf(page);
    EXPECT_EQ(lines[1].second.second, Cp("Водород"));
    EXPECT_EQ(lines[2].second.second, "H2 gas");
    // Index 9 is the 0 °C summation factor line of the 2008 layout; its negative value keeps its
    // sign and gets a comma.
    EXPECT_EQ(lines[9].second.second, "-0,004");  // its negative summation factor at 0 °C

    // Row 0 is the header, so selecting it leaves no current row, -1.
    page.SelectRow(0);  // the header row is no component
    EXPECT_EQ(page.CurRow(), -1);
}

// The order of the cases shows what wins: the header row and the fixed column, then the current
// row, then a row the method measures. A selected cell of an unmeasured row is drawn plain.
TEST_F(ReferencePageTest, ShadingOfTheCells)
{
    // typeCalc 3 is method B; grid row 62 is table row 61, "C6+", which carries a code in the
    // method B copy.
    ReferencePage page = Filled(3, false);  // method B, the 2021 table
    page.SelectRow(2);
    const struct {
        int column;
        int row;
        bool selected;
        CellShade shade;
    } cases[] = {
        {kColumnName, 0, false, CellShade::GridDefault},      // header row
        {kColumnNumber, 5, true, CellShade::GridDefault},     // fixed column
        {kColumnName, 2, false, CellShade::CurrentRow},       // ethane, the current row
        {kColumnSynonym, 1, true, CellShade::Measured},       // methane, measured by method B
        {kColumnName, 62, false, CellShade::Measured},        // "C6+"
        {kColumnName, 9, false, CellShade::GridDefault},      // n-hexane: not measured by method B
        {kColumnSynonym, 9, true, CellShade::Plain},          // ... selected: drawn without highlight
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row));
        EXPECT_EQ(page.Shade(c.column, c.row, c.selected), c.shade);
    }
    // The 2008 rules without the option shade by the 2008 table's own groups.
    const ReferencePage rules2008 = Filled(0, false);
    // Grid row 60 is table row 59, which the 2008 library table puts in group 9; grid row 16 is
    // n-nonane, which has no group.
    EXPECT_EQ(rules2008.Shade(kColumnName, 60, false), CellShade::Measured);      // "C6+", group 9
    EXPECT_EQ(rules2008.Shade(kColumnName, 16, false), CellShade::GridDefault);   // n-nonane
}

// Synonym cells hold at most 24 characters. Only printable keys count toward that, and only
// synonym cells of data rows open an editor on a double click.
TEST_F(ReferencePageTest, KeysOfTheSynonymCells)
{
    ReferencePage page = Filled(0, false);
    page.SetCell(kColumnSynonym, 3, std::string(24, 'x'));
    page.SetCell(kColumnSynonym, 4, std::string(23, 'x'));
    page.SetCell(kColumnName, 3, std::string(30, 'x'));
    const struct {
        int column;
        int row;
        char key;
        bool accepted;
    } cases[] = {
        {kColumnSynonym, 3, 'a', false},           // a 25th character: refused with the error sound
        {kColumnSynonym, 3, kKeyBackspace, true},  // Backspace still works
        {kColumnSynonym, 3, kKeyEnter, true},      // Enter is passed on
        {kColumnSynonym, 4, 'a', true},            // the 24th character
        {kColumnName, 3, 'a', true},               // other columns have no limit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + "," + std::to_string(c.row) + " key " + std::to_string(c.key));
        EXPECT_EQ(page.AcceptsKey(c.column, c.row, c.key), c.accepted);
    }
    EXPECT_TRUE(page.DoubleClickOpensEditor(kColumnSynonym, 3));
    EXPECT_FALSE(page.DoubleClickOpensEditor(kColumnName, 3));
    EXPECT_FALSE(page.DoubleClickOpensEditor(kColumnSynonym, 0));
}

// The panel follows the typed synonym on key release, except for Enter, which leaves the panel
// showing what the grid was filled with.
TEST_F(ReferencePageTest, TheReleasedKeyShowsTheTypedSynonymInThePanel)
{
    ReferencePage page = Filled(0, false);
    page.SetCell(kColumnSynonym, 1, "CH");
    page.KeyReleased(kColumnSynonym, 1, kKeyEnter);
    EXPECT_EQ(page.Panel()[2].Value, Cp("Метан")) << "not after Enter";
    page.KeyReleased(kColumnSynonym, 1, 'H');
    EXPECT_EQ(page.Panel()[2].Value, "CH");
}

// An earlier row is listed when its synonym matches a later row's synonym or name. Three equal
// rows give two entries, "X, X", because rows 2 and 5 each have a later match. Rows whose match
// comes earlier are not listed.
TEST_F(ReferencePageTest, DuplicateSynonymsAreListedForTheEarlierRows)
{
    const std::string prefix = Cp("В справочных данных обнаружены одинаковые имена компонентов: ");
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> synonyms;  // grid row, synonym
        std::string message;
    } cases[] = {
        {"none", {}, ""},
        {"two rows share a synonym", {{2, "X"}, {5, "X"}}, prefix + "X"},
        {"three rows share a synonym", {{2, "X"}, {5, "X"}, {7, "X"}}, prefix + "X, X"},
        {"a synonym equal to a later row's name", {{2, Cp("Азот")}}, prefix + Cp("Азот")},
        {"a synonym equal to an earlier row's name", {{2, "ethane"}, {5, Cp("Этан")}}, ""},
        {"two different pairs, in row order", {{9, "B"}, {10, "B"}, {3, "A"}, {4, "A"}}, prefix + "A, B"},
    };
    // A new page for every case, so synonyms set by one case do not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReferencePage page = Filled(0, false);
        for (const auto& [row, synonym] : c.synonyms) page.SetCell(kColumnSynonym, row, synonym);
        EXPECT_EQ(page.FindDuplicateComponentNames(), c.message);
        // With no empty synonyms, the combined check gives the duplicate message unchanged.
        EXPECT_EQ(page.CheckSynonyms(), c.message);
    }
}

TEST_F(ReferencePageTest, MissingSynonymsNameTheirComponents)
{
    ReferencePage page = Filled(0, false);
    EXPECT_EQ(page.FindMissingSynonyms(), "");
    // Grid rows 2, 3 and 52 are ethane, propane and nitrogen, which the message names in row
    // order.
    for (const int row : {2, 3, 52}) page.SetCell(kColumnSynonym, row, "");
    EXPECT_EQ(page.FindMissingSynonyms(), Cp("Не заданы синонимы компонентов: Этан, Пропан, Азот"));
    // Empty synonyms are missing ones, not equal names: the check names the components.
    EXPECT_EQ(page.FindDuplicateComponentNames(), "");
    EXPECT_EQ(page.CheckSynonyms(), page.FindMissingSynonyms());
    // A duplicate is reported first.
    page.SetCell(kColumnSynonym, 4, "X");
    page.SetCell(kColumnSynonym, 5, "X");
    // With both faults present, the duplicate message comes before the missing one.
    EXPECT_EQ(page.CheckSynonyms(), page.FindDuplicateComponentNames());
}

// With no change, leaving is allowed, nothing is journaled and nothing is written to the folder.
TEST_F(ReferencePageTest, LeavingThePageUnchangedWritesNothing)
{
    SynonymLists lists;
    const ReferencePage page = Filled(0, false, &lists);
    std::vector<std::string> events;
    const LeavePageResult result =
        LeaveReferencePage(page, lists, Dir(), [&](const std::string& text) { events.push_back(text); });
    EXPECT_TRUE(result.Allowed);
    EXPECT_FALSE(result.Saved);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));

    // Closing the program saves the names all the same.
    SaveSynonyms(Dir(), lists);
    EXPECT_TRUE(std::filesystem::exists(Dir() / SynonymFileName));
}

// typeCalc 4 uses the 2021 library, so the file is read back with true. Grid row 1 is entry 0 of
// the lists.
TEST_F(ReferencePageTest, LeavingThePageAfterAChangeJournalsAndSaves)
{
    SynonymLists lists;
    ReferencePage page = Filled(4, false, &lists);
    page.SetCell(kColumnSynonym, 1, "CH4");
    std::vector<std::string> events;
    const LeavePageResult result =
        LeaveReferencePage(page, lists, Dir(), [&](const std::string& text) { events.push_back(text); });
    EXPECT_TRUE(result.Allowed);
    EXPECT_TRUE(result.Saved);
    // Exactly one journal entry is passed to the callback for a changed set of synonyms.
    EXPECT_EQ(events, std::vector<std::string>{Cp("Изменен набор синонимов")});
    EXPECT_EQ(lists.Synonyms[0], "CH4");
    EXPECT_EQ(lists.SynonymsSaved[0], "CH4");
    EXPECT_EQ(LoadSynonyms(Dir(), true, *tables_).Synonyms[0], "CH4");
}

TEST_F(ReferencePageTest, LeavingThePageIsRefusedWhileACheckFails)
{
    SynonymLists lists;
    ReferencePage page = Filled(0, false, &lists);
    page.SetCell(kColumnSynonym, 2, "X");
    page.SetCell(kColumnSynonym, 3, "X");
    const SynonymLists before = lists;
    // An empty callback is passed, which shows a refused leave never journals anything.
    const LeavePageResult result = LeaveReferencePage(page, lists, Dir(), {});
    EXPECT_FALSE(result.Allowed);
    EXPECT_EQ(result.Message, page.FindDuplicateComponentNames());
    EXPECT_EQ(lists.Synonyms, before.Synonyms) << "nothing is stored";
    // Refusing keeps the user's edits in the grid, while the lists and the folder stay as they
    // were.
    EXPECT_EQ(page.Cell(kColumnSynonym, 2), "X") << "the user's edits stay in the grid";
    EXPECT_TRUE(std::filesystem::is_empty(Dir()));
}

}  // namespace
}  // namespace korvel::core
