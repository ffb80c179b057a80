// The drawing rules of the result lists: cells, columns, flags, titles, widths.
#include <gtest/gtest.h>

#include <optional>

#include "korvel/cp1251.h"
#include "ui/logic/result_list_rules.h"

namespace korvel::ui::logic {
namespace {

using L = ResultList;

// Turns a UTF-8 literal into code page 1251 to match the rules' output.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// Cells split at each ';' and keep their leading blanks and empty cells. Extra cells beyond the
// column count are dropped. A short line repeats its last cell, so "a; b" fills 4 columns as a, "
// b", " b", " b". An empty line yields no cells.
TEST(Cells, SplitAtEachSemicolonKeepingBlanksAndRepeatingTheLast)
{
    struct Case {
        const char* line;
        int columns;
        std::vector<std::string> cells;
    } cases[] = {
        {"Метан; 95,1; ±0,2", 3, {Cp("Метан"), " 95,1", Cp(" ±0,2")}},
        {"a; b", 4, {"a", " b", " b", " b"}},
        {"a;b;c;d", 2, {"a", "b"}},
        {"a;;c", 3, {"a", "", "c"}},
        {"a; ", 3, {"a", " ", " "}},
        {"; x", 2, {"", " x"}},
        {"alone", 3, {"alone", "alone", "alone"}},
        {"", 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(SplitCells(Cp(c.line), c.columns), c.cells);
    }
}

// Only the exact cell " -" in FirstGrad2 gets 12 blanks, to 14 characters. " - ", "-" and the same
// cell in FirstGrad stay as they are.
TEST(Cells, OnlyAPlainDashOfTheSecondPrimaryCalibrationListIsPadded)
{
    EXPECT_EQ(ShownCell(L::FirstGrad2, " -"), " -" + std::string(12, ' '));
    EXPECT_EQ(ShownCell(L::FirstGrad2, " - "), " - ");
    EXPECT_EQ(ShownCell(L::FirstGrad2, "-"), "-");
    EXPECT_EQ(ShownCell(L::FirstGrad, " -"), " -");
}

// For example, Comp has 5 columns under TypeCalc 0, 8 under 1 and 6 with 2021 data. ParamGas drops
// from 5 to 3 with 2021 data.
TEST(Columns, CountedByTheRules)
{
    struct Case {
        L list;
        int typeCalc;
        bool use2021;
        int columns;
    } cases[] = {
        {L::Comp, 0, false, 5},      {L::Comp, 1, false, 8},      {L::Comp, 2, true, 6},
        {L::Comp, 4, true, 6},       {L::ParamGas, 0, false, 5},  {L::ParamGas, 0, true, 3},
        {L::ParamGas2, 3, true, 3},  {L::Grad, 0, false, 7},      {L::Grad, 3, true, 7},
        {L::Grad, 1, false, 4},      {L::Grad, 4, true, 8},       {L::Accuracy, 0, false, 7},
        {L::Accuracy, 1, false, 6},  {L::Accuracy, 2, true, 5},   {L::FirstGrad, 4, true, 9},
        {L::FirstGrad2, 4, true, 10}, {L::LineDet, 4, true, 12},  {L::LineDet2, 4, true, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << int(c.list) << " TypeCalc " << c.typeCalc);
        EXPECT_EQ(ColumnCount(c.list, c.typeCalc, c.use2021), c.columns);
        // A list never shows more columns than it has sections.
        EXPECT_LE(c.columns, SectionCount(c.list));
    }
}

// Every flagged column of a list under the rules, as "column:region" with
// "L" for the linearity array.
std::string FlagMap(L list, int typeCalc, bool use2021)
{
    std::string map;
    // Only visible columns are asked, so a region beyond ColumnCount never enters the map.
    for (int column = 0; column < ColumnCount(list, typeCalc, use2021); ++column) {
        if (const auto region = FlaggedRegion(list, column, typeCalc, use2021)) {
            if (!map.empty()) map += ' ';
            map += std::to_string(column);
            // The LineDet flag switches the region to the linearity array, giving entries such as
            // "1:L0".
            map += region->LineDet ? ":L" : ":";
            map += std::to_string(region->Region);
        }
    }
    return map;
}

// Comp flags columns 1 and 3 under TypeCalc 0, but TypeCalc 1 moves the second flag to column 4.
// ParamGas loses its flags with 2021 data. LineDet flags odd columns 1 to 11 as linearity regions
// 0 to 5, and LineDet2 goes on from 6 to 10.
TEST(Flags, EachListMarksItsColumnsFromItsRegions)
{
    struct Case {
        L list;
        int typeCalc;
        bool use2021;
        const char* map;
    } cases[] = {
        {L::Comp, 0, false, "1:0 3:1"},          {L::Comp, 1, false, "1:0 4:1"},
        {L::Comp, 3, true, "1:0 3:1"},           {L::ParamGas, 0, false, "3:2"},
        {L::ParamGas, 1, false, "3:2"},          {L::ParamGas, 0, true, ""},
        {L::ParamGas2, 0, false, "3:3"},         {L::ParamGas2, 1, false, ""},
        {L::ParamGas2, 0, true, ""},             {L::ParamGas2, 2, true, ""},
        {L::Grad, 0, false, "5:4"},              {L::Grad, 2, true, "5:4"},
        {L::Grad, 1, false, "2:8"},              {L::Grad, 4, true, "2:4 4:11 5:10 6:9"},
        {L::Accuracy, 0, false, "1:5 3:6 5:7"},  {L::Accuracy, 1, false, ""},
        {L::Accuracy, 4, true, "1:5 3:7"},       {L::FirstGrad, 4, true, "1:16 3:17 5:18 7:19"},
        {L::FirstGrad2, 4, true, "2:20 4:21 6:22 8:23"},
        {L::LineDet, 4, true, "1:L0 3:L1 5:L2 7:L3 9:L4 11:L5"},
        {L::LineDet2, 4, true, "1:L6 3:L7 5:L8 7:L9 9:L10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << int(c.list) << " TypeCalc " << c.typeCalc);
        EXPECT_EQ(FlagMap(c.list, c.typeCalc, c.use2021), c.map);
    }
}

// In these rows a section at or past the column count is blank: Comp section 5 under TypeCalc 0,
// Grad 4 under TypeCalc 1, Accuracy 5 and FirstGrad2 10. The same section under other rules
// carries text.
TEST(Titles, VerbatimByListSectionAndRules)
{
    struct Case {
        L list;
        int section, typeCalc;
        bool use2021;
        const char* first;
        const char* second;
    } cases[] = {
        {L::Comp, 0, 0, false, "Компонент", ""},
        {L::Comp, 1, 2, true, "Молярная", "доля, %"},
        {L::Comp, 4, 1, false, "Сходимость ненорм.", "доли, абс.ед."},
        {L::Comp, 5, 0, false, "", ""},
        {L::Comp, 5, 4, true, "Относительная расширенная", "неопределенность, %"},
        {L::Comp, 7, 1, false, "Примечание", ""},
        {L::ParamGas, 2, 0, false, "Сходимость,", "абс. ед."},
        {L::ParamGas2, 2, 0, true, "Расширенная", "неопределенность, абс. ед."},
        {L::ParamGas, 3, 2, true, "Неопределенность, абс. ед.", "Приложение N"},
        {L::ParamGas2, 4, 0, false, "Неопределенность, абс. ед.", "Приложение M"},
        {L::Grad, 1, 0, false, "К1 град", ""},
        {L::Grad, 4, 3, true, "Ксред.град", ""},
        {L::Grad, 3, 1, false, "Расхождение, %", ""},
        {L::Grad, 4, 1, false, "", ""},
        {L::Grad, 4, 4, true, "Концентация", "мольн.%"},
        {L::Grad, 5, 4, true, "Концентация", "ГСО мольн.%"},
        {L::Grad, 7, 4, true, "Норматив относитель-", "ного размаха"},
        {L::Accuracy, 1, 1, false, "Коэффициент K0", ""},
        {L::Accuracy, 4, 1, false, "Коэффициент K3", ""},
        {L::Accuracy, 6, 0, false, "Норматив", "отклонения, %"},
        {L::Accuracy, 2, 3, true, "Молярная", "доля ГСО, %"},
        {L::Accuracy, 5, 2, true, "", ""},
        {L::LineDet, 1, 4, true, "Отн.СКО пло-", "щади ГСО-1,%"},
        {L::LineDet, 10, 4, true, "Норматив", "отн.СКО 5,%"},
        {L::LineDet, 11, 4, true, "Коэффициент", "корреляции"},
        {L::LineDet2, 9, 4, true, "Отн.размах кон-", "центраций ГСО-5"},
        {L::LineDet2, 4, 4, true, "Норматив отн.", "размаха ГСО-2"},
        {L::FirstGrad, 7, 4, true, "Отн.СКО площади", "ГСО-4,%"},
        {L::FirstGrad, 2, 4, true, "Норматив отн.СКО", "площади ГСО-1,%"},
        {L::FirstGrad2, 1, 4, true, "Коэффициент", "В"},
        {L::FirstGrad2, 2, 4, true, "Отн.размах мол.", "доли ГСО-1,%"},
        {L::FirstGrad2, 9, 4, true, "Норматив отн.", "размаха ГСО-4,%"},
        {L::FirstGrad2, 10, 4, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << int(c.list) << " section " << c.section);
        // Both title lines are compared together as a pair of 1251 strings.
        EXPECT_EQ(HeaderTitle(c.list, c.section, c.typeCalc, c.use2021), (SectionTitle{Cp(c.first), Cp(c.second)}));
    }
    // The Latin letters of the titles.
    EXPECT_EQ(HeaderTitle(L::Accuracy, 2, 1, false).First.back(), '1');
    // "Коэффициент " is 12 one-byte 1251 characters, so what follows must be Latin "K1".
    EXPECT_EQ(HeaderTitle(L::Accuracy, 2, 1, false).First.substr(12), "K1");
    EXPECT_EQ(HeaderTitle(L::ParamGas, 3, 0, false).Second.back(), 'N');
    EXPECT_EQ(HeaderTitle(L::ParamGas, 4, 0, false).Second.back(), 'M');
    // "Концентация" as the list has always shown it.
    EXPECT_EQ(HeaderTitle(L::Grad, 4, 4, true).First.size(), 11u);
}

// There is one start width for each section. Sections past the column count get 0, so Comp under
// TypeCalc 0 has five widths and three zeros.
TEST(Widths, StartUpLayoutByTheRules)
{
    struct Case {
        L list;
        int typeCalc;
        bool use2021;
        std::vector<int> widths;
    } cases[] = {
        {L::Comp, 0, false, {22, 17, 25, 15, 16, 0, 0, 0}},
        {L::Comp, 1, false, {22, 17, 15, 15, 20, 17, 17, 13}},
        {L::Comp, 3, true, {22, 17, 25, 15, 16, 28, 0, 0}},
        {L::ParamGas, 0, false, {46, 16, 17, 25, 25}},
        {L::ParamGas, 0, true, {46, 16, 25, 0, 0}},
        {L::ParamGas2, 1, true, {46, 16, 25, 0, 0}},
        {L::ParamGas2, 4, true, {46, 16, 25, 0, 0}},
        {L::Grad, 0, false, {22, 15, 15, 15, 15, 17, 23, 0}},
        {L::Grad, 1, false, {22, 17, 19, 17, 0, 0, 0, 0}},
        {L::Grad, 2, true, {22, 15, 15, 15, 15, 17, 23, 0}},
        {L::Grad, 4, true, {22, 17, 17, 23, 15, 15, 17, 23}},
        {L::Accuracy, 0, false, {22, 15, 25, 15, 17, 15, 17}},
        {L::Accuracy, 1, false, {22, 17, 17, 17, 17, 22, 0}},
        {L::Accuracy, 4, true, {22, 15, 15, 15, 17, 0, 0}},
        {L::FirstGrad, 4, true, {22, 18, 18, 18, 18, 0, 0, 0, 0}},
        {L::FirstGrad2, 4, true, {22, 15, 17, 17, 17, 17, 0, 0, 0, 0}},
        {L::LineDet, 4, true, {22, 14, 13, 14, 13, 14, 13, 14, 13, 14, 13, 14}},
        {L::LineDet2, 4, true, {22, 16, 15, 16, 15, 16, 15, 16, 15, 16, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << int(c.list) << " TypeCalc " << c.typeCalc);
        const std::vector<int> widths = StartWidths(c.list, c.typeCalc, c.use2021);
        EXPECT_EQ(widths, c.widths);
        EXPECT_EQ(static_cast<int>(widths.size()), SectionCount(c.list));
    }
}

// A null result leaves the list's layout unchanged, as for both LineDet lists and for ParamGas2
// under TypeCalc 1 with 2008 data. FirstGrad under TypeCalc 4 widens all eight data sections to
// 18, where it started with four.
TEST(Widths, SettingsOkLayoutByTheRules)
{
    struct Case {
        L list;
        int typeCalc;
        bool use2021;
        std::optional<std::vector<int>> widths;
    } cases[] = {
        {L::Comp, 1, false, std::vector<int>{22, 17, 15, 15, 20, 17, 17, 13}},
        {L::ParamGas, 1, true, std::vector<int>{46, 16, 25, 0, 0}},
        {L::ParamGas2, 0, false, std::vector<int>{46, 16, 17, 25, 25}},
        {L::ParamGas2, 1, false, std::nullopt},
        {L::ParamGas2, 3, true, std::vector<int>{46, 16, 25, 0, 0}},
        {L::Grad, 4, true, std::vector<int>{22, 17, 17, 23, 15, 15, 17, 23}},
        {L::FirstGrad, 4, true, std::vector<int>{22, 18, 18, 18, 18, 18, 18, 18, 18}},
        {L::FirstGrad2, 4, true, std::vector<int>{22, 15, 17, 17, 17, 17, 17, 17, 17, 17}},
        {L::FirstGrad, 2, true, std::nullopt},
        {L::FirstGrad2, 1, false, std::nullopt},
        {L::LineDet, 4, true, std::nullopt},
        {L::LineDet2, 4, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << int(c.list) << " TypeCalc " << c.typeCalc);
        EXPECT_EQ(SettingsOkWidths(c.list, c.typeCalc, c.use2021), c.widths);
    }
}

// The measured width is used when above zero, then the fallback when above zero, and otherwise 1.
TEST(Widths, TheCharacterUnitIsNeverZero)
{
    EXPECT_EQ(GridCharWidth(7, 6), 7);
    EXPECT_EQ(GridCharWidth(0, 6), 6);
    EXPECT_EQ(GridCharWidth(0, 0), 1);
    EXPECT_EQ(GridCharWidth(-3, 0), 1);
}

// Page 5 clears LineDet but not LineDet2. With the second argument true, the same eight lists are
// cleared whatever the page. A refresh clears seven lists, leaving FirstGrad2 and LineDet2.
TEST(Clearing, FolderChoiceAndRefreshEmptyTheirLists)
{
    using V = std::vector<L>;
    EXPECT_EQ(ListsClearedByFolderChoice(0, false), (V{L::Comp, L::ParamGas}));
    EXPECT_EQ(ListsClearedByFolderChoice(1, false), (V{L::ParamGas2}));
    EXPECT_EQ(ListsClearedByFolderChoice(4, false), (V{L::FirstGrad, L::FirstGrad2}));
    EXPECT_EQ(ListsClearedByFolderChoice(5, false), (V{L::LineDet}));
    EXPECT_EQ(ListsClearedByFolderChoice(3, true),
              (V{L::Comp, L::ParamGas, L::ParamGas2, L::Grad, L::Accuracy, L::FirstGrad, L::FirstGrad2, L::LineDet}));
    EXPECT_EQ(ListsClearedByRefresh(),
              (V{L::Comp, L::ParamGas, L::ParamGas2, L::Grad, L::Accuracy, L::FirstGrad, L::LineDet}));
}

}  // namespace
}  // namespace korvel::ui::logic
