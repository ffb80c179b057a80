// The page rules of the main window.
#include "ui/logic/page_rules.h"

#include "core/program_version.h"
#include "core/tables/component_tables.h"
#include "korvel/cp1251.h"

namespace korvel::ui::logic {
namespace {

constexpr int kTypeCalc12 = 1;  // GOST 31371.1-2-2008
constexpr int kTypeCalcC = 4;   // GOST 31371.7-2020 method C

// The calculation page's caption per method type, the 2008 pair first.
constexpr const char* kMethodCaptions[] = {
    "Расчет по ГОСТ 31371.7-2008, 31369-2008",   "Расчет по ГОСТ 31371.1-2-2008, 31369-2008",
    "Расчет по ГОСТ 31371.7-2020 Метод А",        "Расчет по ГОСТ 31371.7-2020 Метод Б",
    "Расчет по ГОСТ 31371.7-2020 Метод В",
};
// These texts replace entries 0 and 1 of the table while the GOST 31369 option is on; the other
// entries never change.
constexpr const char* kMethodCaptions2021[] = {
    "Расчет по ГОСТ 31371.7-2008, 31369-2021",
    "Расчет по ГОСТ 31371.1-2-2008, 31369-2021",
};
// Combustion and measurement temperatures of GOST 31369-2021, then of GOST 31369-2008.
constexpr const char* kTemperatureCaptions[] = {
    " 0 град", " 15 град", " 15,55 град", " 20 град", " 25 град",
    " 0 град", " 15 град", " 15,55 град", " 20 град",
    " 0 град", " 15 град", " 20 град", " 25 град",
    " 0 град", " 15 град", " 20 град",
};
// Keeps the two caption tables exactly filling CalcTypeCaptions, whose constructor writes them one
// after another into its fixed array.
static_assert(std::size(kMethodCaptions) + std::size(kTemperatureCaptions) == CalcTypeCaptions::kCount);

// Texts are written here as UTF-8 literals and handed out in code page 1251, which is what the
// window and journal expect.
std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// Inclusive at both ends.
bool Between(int value, int low, int high) { return value >= low && value <= high; }

std::string Gost31369Caption(bool use2021)
{
    return Text(use2021 ? "Расчет по ГОСТ 31369-2021" : "Расчет по ГОСТ 31369-2008");
}

// Types 2 to 4 always name the 2021 data. Type 1 and the default, which covers type 0 and any
// value outside 0 to 4, follow Use2021Library.
std::string CalcPurpose(const PageSettings& settings)
{
    const bool use2021 = settings.Use2021Library();
    switch (settings.TypeCalc) {
    case 1:
        return Text(use2021 ? "расчета по ГОСТ 31371.1-2, 31369-2021" : "расчета по ГОСТ 31371.1-2, 31369-2008");
    case 2: return Text("расчета по ГОСТ 31371.7-2020 Метод А, 31369-2021");
    case 3: return Text("расчета по ГОСТ 31371.7-2020 Метод Б, 31369-2021");
    case 4: return Text("расчета по ГОСТ 31371.7-2020 Метод В, 31369-2021");
    default:
        return Text(use2021 ? "расчета по ГОСТ 31371.7, 31369-2021" : "расчета по ГОСТ 31371.7, 31369-2008");
    }
}

// Type 0 checks accuracy and type 1 is the primary calibration; every other type checks
// correctness.
std::string AccuracyPurpose(int typeCalc)
{
    if (typeCalc == 0) return Text("контроля точности измерений");
    if (typeCalc == kTypeCalc12) return Text("первичной градуировки");
    return Text("контроля правильности измерений");
}

}  // namespace

// Passes the check on to core with both settings, so the 2021 choice is made in one place for
// pages, captions and reports.
bool PageSettings::Use2021Library() const { return core::Use2021Library(TypeCalc, Gost31369Option); }

// The calculation 2 tab is hidden only under the 1-2 rules, and the first-calibration and
// linearity tabs show only under method C. Any other page shows when it is a real page index, so
// -1 or 7 is hidden.
bool TabShown(int page, int typeCalc)
{
    switch (page) {
    case kTabCalc2: return typeCalc != kTypeCalc12;
    case kTabFirstGrad:
    case kTabLineDet: return typeCalc == kTypeCalcC;
    default: return Between(page, 0, kMainPageCount - 1);
    }
}

// Examples for the calculation page: under the 1-2 rules exactly 2 items are needed; otherwise 1
// is needed with a stream chromatograph and 2 without one. The reference page and unknown pages
// never allow Calculate.
bool CalcAllowed(int page, int selected, const PageSettings& settings)
{
    // The composition and accuracy pages take one chromatogram of a stream
    // chromatograph, else two.
    const int pairOrOne = settings.ChromStream ? 1 : 2;
    switch (page) {
    case kTabCalc: return selected == (settings.TypeCalc == kTypeCalc12 ? 2 : pairOrOne);
    case kTabCalc2:
        // Under the 2021 data the composition may also be entered by hand.
        return settings.Use2021Library() ? Between(selected, 0, 1) : selected >= 1;
    case kTabGrad: return selected == 3;
    case kTabAccuracy:
        return settings.TypeCalc == kTypeCalc12 ? Between(selected, 10, 99) : selected == pairOrOne;
    case kTabFirstGrad: return selected == 10 || selected == 15 || selected == 20;
    case kTabLineDet: return Between(selected, 25, 99);
    default: return false;
    }
}

// Example: a stored LastPage of 4 (first calibration) with TypeCalc 0 is hidden, so the window
// opens on kTabCalc; an out-of-range LastPage gives the same result.
int OpeningPage(int lastPage, int typeCalc) { return TabShown(lastPage, typeCalc) ? lastPage : kTabCalc; }

bool CustomerPassportChosen(const PageSettings& settings)
{
    // The passport lists put the customer type at index 1 under the 1-2 rules, else at 4.
    return settings.Passport == (settings.TypeCalc == kTypeCalc12 ? 1 : 4);
}

// The method captions fill entries 0 to 4 and the temperature captions follow them, in table
// order. The option is then applied last, so entries 0 and 1 start out in the right version.
CalcTypeCaptions::CalcTypeCaptions(bool gost31369Option)
{
    std::size_t index = 0;
    for (const char* text : kMethodCaptions) texts_[index++] = Text(text);
    for (const char* text : kTemperatureCaptions) texts_[index++] = Text(text);
    SetGost31369Option(gost31369Option);
}

// Only the first two entries are rewritten. Switching the option off restores the 2008 texts of
// kMethodCaptions, so the switch can be made both ways any number of times.
void CalcTypeCaptions::SetGost31369Option(bool on)
{
    gost31369Option_ = on;
    for (std::size_t i = 0; i < std::size(kMethodCaptions2021); ++i)
        texts_[i] = Text(on ? kMethodCaptions2021[i] : kMethodCaptions[i]);
}

PageCaptions MainPageCaptions(const PageSettings& settings, const CalcTypeCaptions& captions)
{
    PageCaptions result;
    const int typeCalc = settings.TypeCalc;
    // A TypeCalc outside 0 to 4 falls back to entry 0, which keeps operator[] away from the
    // temperature entries and from at()'s range check.
    result.Tabs[kTabCalc] = captions[Between(typeCalc, 0, kTypeCalcC) ? typeCalc : 0];
    result.Tabs[kTabCalc2] = Gost31369Caption(settings.Use2021Library());
    result.Tabs[kTabGrad] = Text("Контроль градуировки");
    result.Tabs[kTabFirstGrad] = Text("Контроль первичной градуировки");
    result.Tabs[kTabLineDet] = Text("Проверка линейности детектора");
    result.Tabs[kTabLibData] = Text("Справочные данные");
    // The accuracy tab and its result sheet change together, with the same three-way split by
    // TypeCalc as AccuracyPurpose.
    if (typeCalc == kTypeCalc12) {
        result.Tabs[kTabAccuracy] = Text("Первичная градуировка");
        result.DataAccuracy = Text("Данные расчета");
    } else if (typeCalc == 0) {
        result.Tabs[kTabAccuracy] = Text("Контроль точности измерений");
        result.DataAccuracy = Text("Данные точности измерений");
    } else {
        result.Tabs[kTabAccuracy] = Text("Контроль правильности измерений");
        result.DataAccuracy = Text("Данные правильности измерений");
    }
    return result;
}

std::string WindowCaption(int instrumentIndex, const std::string& activeTabCaption)
{
    // The fixed leading text is ASCII, so it is identical in code page 1251; only the Cyrillic
    // piece goes through Text. The instrument is shown 1-based, so index 0 appears as 1, and
    // activeTabCaption is expected to be code page 1251 already.
    return "Ridizeded oza V" + std::string(core::ProgramVersion).substr(0, 3) + Text(", прибор № ") +
           std::to_string(instrumentIndex + 1) + " - " + activeTabCaption;
}

std::string FolderPurpose(int page, const PageSettings& settings)
{
    // With one folder for every page, the page does not matter.
    if (settings.GeneralBook) return Text("всех расчетов");
    switch (page) {
    case kTabCalc: return CalcPurpose(settings);
    case kTabCalc2:
        return Text(settings.Use2021Library() ? "расчета по ГОСТ 31369-2021" : "расчета по ГОСТ 31369-2008");
    case kTabGrad: return Text("контроля градуировки");
    case kTabAccuracy: return AccuracyPurpose(settings.TypeCalc);
    case kTabFirstGrad: return Text("контроля первичной градуировки по ГОСТ 31371.7-2020 Метод В");
    case kTabLineDet: return Text("проверки линейности сигнала детектора");
    // The reference page and any unknown page have no folder purpose.
    default: return {};
    }
}

std::string FolderDialogTitle(const std::string& purpose)
{
    return Text("Выберите папку c хроматограммами для ") + purpose;
}

std::string FolderJournalText(const std::string& purpose)
{
    return Text("Выбрана папка c хроматограммами для ") + purpose;
}

std::string FolderStatusText(const std::string& folder) { return Text(" Папка: ") + folder; }

// Both bounds are strict, so a stored height equal to the panel's height is not applied, and
// neither is 0 (the unset value).
bool StoredPaneHeightApplies(int storedHeight, int panelHeight)
{
    return storedHeight > 0 && storedHeight < panelHeight;
}

}  // namespace korvel::ui::logic
