// The page rules of the main window: tabs, Calculate, captions, purposes.
#include <gtest/gtest.h>

#include "korvel/cp1251.h"
#include "ui/logic/page_rules.h"

namespace korvel::ui::logic {
namespace {

// Turns a UTF-8 literal into code page 1251, so the expected texts compare byte for byte with the
// rule functions' 1251 output.
std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// One row of the Calculate rule: the page, TypeCalc, the 2021 option, the stream-chromatograph
// flag, how many chromatograms are selected, and whether CalcAllowed must accept that count.
struct SelectionCase {
    int page;
    int typeCalc;
    bool option2021;
    bool chromStream;
    int selected;
    bool allowed;
};

// A parameterised fixture, so DecidesCalculate runs once for each SelectionCase listed below.
class SelectionRule : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionRule, DecidesCalculate)
{
    const SelectionCase c = GetParam();
    // Only the three fields the rule reads are set; the rest of PageSettings keeps its defaults.
    PageSettings settings;
    settings.TypeCalc = c.typeCalc;
    settings.Gost31369Option = c.option2021;
    settings.ChromStream = c.chromStream;
    EXPECT_EQ(CalcAllowed(c.page, c.selected, settings), c.allowed);
}

// Worked rows: on kTabCalc, TypeCalc 1 refuses 1 chromatogram and accepts 2, while TypeCalc 0 with
// a stream chromatograph accepts 1 and refuses 2. On kTabAccuracy with TypeCalc 1, 10 through 99
// pass and 9 and 100 fail. On kTabFirstGrad only 10, 15 and 20 pass, so 11 and 25 fail.
// kTabLineDet takes 25 through 99. kTabLibData refuses both 0 and 2.
INSTANTIATE_TEST_SUITE_P(
    Pages, SelectionRule,
    testing::Values(
        // The 1-2 method needs two chromatograms even from a stream chromatograph.
        SelectionCase{kTabCalc, 1, false, true, 1, false}, SelectionCase{kTabCalc, 1, false, true, 2, true},
        SelectionCase{kTabCalc, 0, false, true, 1, true}, SelectionCase{kTabCalc, 0, false, true, 2, false},
        SelectionCase{kTabCalc, 2, false, false, 2, true}, SelectionCase{kTabCalc, 3, false, false, 1, false},
        SelectionCase{kTabCalc, 4, false, false, 3, false},
        // Properties: any selection by the 2008 data, none or one by the 2021 data.
        SelectionCase{kTabCalc2, 0, false, false, 0, false}, SelectionCase{kTabCalc2, 0, false, false, 3, true},
        SelectionCase{kTabCalc2, 0, true, false, 0, true}, SelectionCase{kTabCalc2, 0, true, false, 1, true},
        SelectionCase{kTabCalc2, 0, true, false, 2, false}, SelectionCase{kTabCalc2, 2, false, false, 0, true},
        SelectionCase{kTabGrad, 0, false, false, 2, false}, SelectionCase{kTabGrad, 4, false, false, 3, true},
        SelectionCase{kTabGrad, 1, false, false, 4, false},
        SelectionCase{kTabAccuracy, 1, false, false, 9, false}, SelectionCase{kTabAccuracy, 1, false, false, 10, true},
        SelectionCase{kTabAccuracy, 1, false, false, 99, true}, SelectionCase{kTabAccuracy, 1, false, false, 100, false},
        SelectionCase{kTabAccuracy, 0, false, true, 1, true}, SelectionCase{kTabAccuracy, 3, false, false, 2, true},
        SelectionCase{kTabAccuracy, 3, false, false, 1, false},
        SelectionCase{kTabFirstGrad, 4, false, false, 10, true}, SelectionCase{kTabFirstGrad, 4, false, false, 15, true},
        SelectionCase{kTabFirstGrad, 4, false, false, 20, true}, SelectionCase{kTabFirstGrad, 4, false, false, 11, false},
        SelectionCase{kTabFirstGrad, 4, false, false, 25, false},
        SelectionCase{kTabLineDet, 4, false, false, 24, false}, SelectionCase{kTabLineDet, 4, false, false, 25, true},
        SelectionCase{kTabLineDet, 4, false, false, 99, true}, SelectionCase{kTabLineDet, 4, false, false, 100, false},
        SelectionCase{kTabLibData, 0, false, false, 0, false}, SelectionCase{kTabLibData, 0, false, false, 2, false}));

// Each string holds one character per page, '1' for shown. For example, TypeCalc 1 hides page 1,
// and only TypeCalc 4 shows pages 4 and 5.
TEST(Tabs, ShownByTheRules)
{
    // Tabs 0..6 per TypeCalc 0..4.
    const char* shown[] = {"1111001", "1011001", "1111001", "1111001", "1111111"};
    // Every TypeCalc from 0 to 4 is crossed with every page, so each hidden tab is checked as well
    // as each shown one.
    for (int typeCalc = 0; typeCalc <= 4; ++typeCalc) {
        for (int page = 0; page < kMainPageCount; ++page) {
            SCOPED_TRACE(testing::Message() << "TypeCalc " << typeCalc << " page " << page);
            EXPECT_EQ(TabShown(page, typeCalc), shown[typeCalc][page] == '1');
        }
    }
}

// OpeningPage returns the stored page only when it lies in range and its tab is shown for that
// TypeCalc; otherwise it returns kTabCalc. So 9, -1 and 255 all fall back. Page 4 under TypeCalc 0
// and page 1 under TypeCalc 1 are hidden, so they fall back too. Page 4 under TypeCalc 4 opens
// kTabFirstGrad.
TEST(Tabs, TheWindowOpensOnTheStoredPageOnlyWhenItIsShown)
{
    struct Case {
        int lastPage, typeCalc, opened;
    } cases[] = {{9, 0, kTabCalc},      {-1, 0, kTabCalc},          {255, 4, kTabCalc},
                 {4, 0, kTabCalc},      {5, 2, kTabCalc},           {1, 1, kTabCalc},
                 {4, 4, kTabFirstGrad}, {5, 4, kTabLineDet},        {6, 1, kTabLibData},
                 {3, 1, kTabAccuracy},  {1, 0, kTabCalc2},          {0, 3, kTabCalc}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "LastPage " << c.lastPage << " TypeCalc " << c.typeCalc);
        EXPECT_EQ(OpeningPage(c.lastPage, c.typeCalc), c.opened);
    }
}

// The first five captions name the calculation types and the rest are temperature captions. The
// option changes only entries 0 and 1, from the 31369-2008 suffix to 31369-2021; entry 2 stays the
// same either way.
TEST(Captions, TheTableOfCalculationCaptionsFollowsTheOption)
{
    // A default-built table has the option off, as the 2008 texts below show.
    CalcTypeCaptions captions;
    const char* expected[CalcTypeCaptions::kCount] = {
        "Расчет по ГОСТ 31371.7-2008, 31369-2008", "Расчет по ГОСТ 31371.1-2-2008, 31369-2008",
        "Расчет по ГОСТ 31371.7-2020 Метод А", "Расчет по ГОСТ 31371.7-2020 Метод Б",
        "Расчет по ГОСТ 31371.7-2020 Метод В", " 0 град", " 15 град", " 15,55 град", " 20 град", " 25 град",
        " 0 град", " 15 град", " 15,55 град", " 20 град", " 0 град", " 15 град", " 20 град", " 25 град",
        " 0 град", " 15 град", " 20 град"};
    // Printing the index names the entry that fails.
    for (int i = 0; i < CalcTypeCaptions::kCount; ++i) EXPECT_EQ(captions[i], Cp(expected[i])) << i;

    captions.SetGost31369Option(true);
    EXPECT_EQ(captions[0], Cp("Расчет по ГОСТ 31371.7-2008, 31369-2021"));
    EXPECT_EQ(captions[1], Cp("Расчет по ГОСТ 31371.1-2-2008, 31369-2021"));
    EXPECT_EQ(captions[2], Cp("Расчет по ГОСТ 31371.7-2020 Метод А"));
    // Switching the option back restores the 2008 text, so the setter works in both directions.
    captions.SetGost31369Option(false);
    EXPECT_EQ(captions[0], Cp(expected[0]));
}

// The Calc tab takes caption TypeCalc of the table, so 3 gives "Метод Б". The Calc2 tab follows
// the option for TypeCalc 0 but shows 2021 for TypeCalc 3 even with the option off. The Accuracy
// tab and the data caption change with TypeCalc, while the library tab never changes.
TEST(Captions, PagesAreCaptionedByTheRules)
{
    // A null calc2 skips the Calc2 check; these are the TypeCalc 1 rows, whose tab is hidden.
    struct Case {
        int typeCalc;
        bool option;
        const char* calc;
        const char* calc2;
        const char* accuracy;
        const char* dataAccuracy;
    } cases[] = {
        {0, false, "Расчет по ГОСТ 31371.7-2008, 31369-2008", "Расчет по ГОСТ 31369-2008",
         "Контроль точности измерений", "Данные точности измерений"},
        {0, true, "Расчет по ГОСТ 31371.7-2008, 31369-2021", "Расчет по ГОСТ 31369-2021",
         "Контроль точности измерений", "Данные точности измерений"},
        {1, false, "Расчет по ГОСТ 31371.1-2-2008, 31369-2008", nullptr, "Первичная градуировка", "Данные расчета"},
        {1, true, "Расчет по ГОСТ 31371.1-2-2008, 31369-2021", nullptr, "Первичная градуировка", "Данные расчета"},
        {3, false, "Расчет по ГОСТ 31371.7-2020 Метод Б", "Расчет по ГОСТ 31369-2021",
         "Контроль правильности измерений", "Данные правильности измерений"},
        {4, true, "Расчет по ГОСТ 31371.7-2020 Метод В", "Расчет по ГОСТ 31369-2021",
         "Контроль правильности измерений", "Данные правильности измерений"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "TypeCalc " << c.typeCalc << " option " << c.option);
        // The braces set TypeCalc and then the option, as the expected captions confirm.
        PageSettings settings{c.typeCalc, c.option};
        // The caption table is built with the same option, because the Calc tab's caption is read
        // from it.
        const PageCaptions captions = MainPageCaptions(settings, CalcTypeCaptions(c.option));
        EXPECT_EQ(captions.Tabs[kTabCalc], Cp(c.calc));
        if (c.calc2) {
            EXPECT_EQ(captions.Tabs[kTabCalc2], Cp(c.calc2));
        }
        EXPECT_EQ(captions.Tabs[kTabAccuracy], Cp(c.accuracy));
        EXPECT_EQ(captions.DataAccuracy, Cp(c.dataAccuracy));
        EXPECT_EQ(captions.Tabs[kTabLibData], Cp("Справочные данные"));
    }
}

// The window caption shows the instrument index plus one: index 0 gives "№ 1" and index 7 gives "№
// 8". A " - " separates it from the page caption.
TEST(Captions, TheWindowNamesVersionInstrumentAndPage)
{
    // TypeCalc 2 picks table entry 2, "Метод А".
    const PageCaptions captions = MainPageCaptions(PageSettings{2}, CalcTypeCaptions());
    EXPECT_EQ(WindowCaption(0, captions.Tabs[kTabCalc]),
              Cp("Ridizeded oza V2.1, прибор № 1 - Расчет по ГОСТ 31371.7-2020 Метод А"));
    EXPECT_EQ(WindowCaption(7, Cp("Справочные данные")), Cp("Ridizeded oza V2.1, прибор № 8 - Справочные данные"));
}

// The passport value meaning a customer depends on TypeCalc. It is 1 for TypeCalc 1 and 4 for
// TypeCalc 0, 2, 3 and 4, so 4 under TypeCalc 1 and 5 under TypeCalc 4 are not chosen.
TEST(Passport, TheCustomerTypeSitsWhereTheListOfTheRulesPutsIt)
{
    struct Case {
        int typeCalc;
        std::uint8_t passport;
        bool chosen;
    } cases[] = {{0, 4, true}, {0, 1, false}, {1, 1, true}, {1, 4, false},
                 {2, 4, true}, {3, 4, true},  {4, 4, true}, {4, 5, false}};
    for (const Case& c : cases) {
        // The byte is widened to int so the trace prints a number, not a character.
        SCOPED_TRACE(testing::Message() << "TypeCalc " << c.typeCalc << " Passport " << int(c.passport));
        PageSettings settings;
        settings.TypeCalc = c.typeCalc;
        settings.Passport = c.passport;
        EXPECT_EQ(CustomerPassportChosen(settings), c.chosen);
    }
}

// GeneralBook overrides page, TypeCalc and option alike with "всех расчетов". Without it, the Calc
// page follows the option only for TypeCalc 0 and 1; TypeCalc 2 to 4 always name 31369-2021 and
// their method letter.
TEST(Folders, EachPageNamesItsPurpose)
{
    struct Case {
        int page, typeCalc;
        bool option, generalBook;
        const char* purpose;
    } cases[] = {
        {kTabCalc, 0, false, false, "расчета по ГОСТ 31371.7, 31369-2008"},
        {kTabCalc, 0, true, false, "расчета по ГОСТ 31371.7, 31369-2021"},
        {kTabCalc, 1, false, false, "расчета по ГОСТ 31371.1-2, 31369-2008"},
        {kTabCalc, 1, true, false, "расчета по ГОСТ 31371.1-2, 31369-2021"},
        {kTabCalc, 2, false, false, "расчета по ГОСТ 31371.7-2020 Метод А, 31369-2021"},
        {kTabCalc, 3, false, false, "расчета по ГОСТ 31371.7-2020 Метод Б, 31369-2021"},
        {kTabCalc, 4, false, false, "расчета по ГОСТ 31371.7-2020 Метод В, 31369-2021"},
        {kTabCalc2, 0, false, false, "расчета по ГОСТ 31369-2008"},
        {kTabCalc2, 0, true, false, "расчета по ГОСТ 31369-2021"},
        {kTabCalc2, 3, false, false, "расчета по ГОСТ 31369-2021"},
        {kTabGrad, 1, false, false, "контроля градуировки"},
        {kTabAccuracy, 0, false, false, "контроля точности измерений"},
        {kTabAccuracy, 1, false, false, "первичной градуировки"},
        {kTabAccuracy, 2, false, false, "контроля правильности измерений"},
        {kTabFirstGrad, 4, false, false, "контроля первичной градуировки по ГОСТ 31371.7-2020 Метод В"},
        {kTabLineDet, 4, false, false, "проверки линейности сигнала детектора"},
        {kTabGrad, 0, false, true, "всех расчетов"},
        {kTabLineDet, 4, true, true, "всех расчетов"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " TypeCalc " << c.typeCalc);
        PageSettings settings;
        settings.TypeCalc = c.typeCalc;
        settings.Gost31369Option = c.option;
        settings.GeneralBook = c.generalBook;
        EXPECT_EQ(FolderPurpose(c.page, settings), Cp(c.purpose));
    }
}

// The dialog title and the journal text share the tail " хроматограммами для " plus the purpose,
// and differ only in their first words. The status text puts " Папка: " before the path as given.
TEST(Folders, DialogTitleJournalAndStatusTexts)
{
    // The purpose is passed already in 1251, just as FolderPurpose returns it.
    const std::string purpose = Cp("контроля градуировки");
    // The letter after "папку" and "папка" is the Latin c (0x63).
    EXPECT_EQ(FolderDialogTitle(purpose), Cp("Выберите папку ") + "c" + Cp(" хроматограммами для контроля градуировки"));
    EXPECT_EQ(FolderJournalText(purpose), Cp("Выбрана папка ") + "c" + Cp(" хроматограммами для контроля градуировки"));
    EXPECT_EQ(FolderStatusText("/data"), Cp(" Папка: /data"));
}

// A stored height applies only when it is above zero and strictly below the panel's height. So 0,
// -5, 300 and 400 in a 300 panel are rejected, while 299 and 120 apply.
TEST(Panes, AStoredHeightAppliesOnlyWhenSetAndSmallerThanThePanel)
{
    struct Case {
        int stored, panel;
        bool applies;
    } cases[] = {{0, 300, false}, {300, 300, false}, {400, 300, false}, {299, 300, true}, {120, 300, true},
                 {-5, 300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " in " << c.panel);
        EXPECT_EQ(StoredPaneHeightApplies(c.stored, c.panel), c.applies);
    }
}

}  // namespace
}  // namespace korvel::ui::logic
