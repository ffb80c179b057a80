// The rules of the main window's pages without any widget: which tabs the
// rules TypeCalc show and how they are captioned, when Calculate is
// available, the purpose of a page's folder, the page the window opens on
// and the window caption. Texts are code page 1251.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/state/view_state.h"

namespace korvel::ui::logic {

// Pages of the main window; the index is InstrumentState.LastPage and the
// index of a page's folder, stored selection and ResultsPresent flag.
enum MainPage : int {
    kTabCalc = 0,
    kTabCalc2 = 1,
    kTabGrad = 2,
    kTabAccuracy = 3,
    kTabFirstGrad = 4,
    kTabLineDet = 5,
    kTabLibData = 6,
};
using core::kMainPageCount;

// What the page rules read of the settings.
struct PageSettings {
    int TypeCalc = 0;              // 0..4
    bool Gost31369Option = false;  // CommonState.GOST31369: the 2021 data also for the 2008 rules
    bool ChromStream = false;      // InstrumentState.ChromStream: one chromatogram instead of two
    bool GeneralBook = false;      // CommonState.GeneralBook: one folder for every page
    std::uint8_t Passport = 0;     // InstrumentState.Passport
    bool Use2021Library() const;
};

// Whether the tab of `page` is shown under the rules `typeCalc`.
bool TabShown(int page, int typeCalc);

// Whether Calculate is available on `page` with `selected` list items selected.
bool CalcAllowed(int page, int selected, const PageSettings& settings);

// The page the window opens on: the stored LastPage, unless it is no page
// or names a tab the rules hide; then the calculation page.
int OpeningPage(int lastPage, int typeCalc);

// Whether the customer passport type is chosen (the passport command shown).
bool CustomerPassportChosen(const PageSettings& settings);

// The program-wide caption table: the calculation page's caption per method
// type (entries 0..4) and the reference-temperature lists of GOST 31369-2021
// (5..13) and GOST 31369-2008 (14..20). Entries 0 and 1 name GOST 31369-2021
// while its option is on.
class CalcTypeCaptions {
public:
    static constexpr int kCount = 21;
    explicit CalcTypeCaptions(bool gost31369Option = false);
    void SetGost31369Option(bool on);
    bool Gost31369Option() const { return gost31369Option_; }
    const std::string& operator[](int index) const { return texts_.at(static_cast<std::size_t>(index)); }

private:
    std::array<std::string, kCount> texts_;
    bool gost31369Option_ = false;
};

// Captions of the seven tabs and of the accuracy page's result sheet.
struct PageCaptions {
    std::array<std::string, kMainPageCount> Tabs;
    std::string DataAccuracy;  // Tab_DataAccuracy
};
PageCaptions MainPageCaptions(const PageSettings& settings, const CalcTypeCaptions& captions);

// "Ridizeded oza V" + the first three characters of the program version +
// ", прибор № " + the instrument's number + " - " + the active tab's caption.
std::string WindowCaption(int instrumentIndex, const std::string& activeTabCaption);

// What a page's chromatogram folder is for, as the folder dialog and the
// journal name it; empty for the reference page.
std::string FolderPurpose(int page, const PageSettings& settings);
// "Выберите папку c хроматограммами для " + purpose (a Latin "c").
std::string FolderDialogTitle(const std::string& purpose);
// "Выбрана папка c хроматограммами для " + purpose (a Latin "c").
std::string FolderJournalText(const std::string& purpose);
// " Папка: " + folder.
std::string FolderStatusText(const std::string& folder);

// The lower pane of a page takes its stored height only when that is set
// (above 0) and smaller than the page's panel.
bool StoredPaneHeightApplies(int storedHeight, int panelHeight);

}  // namespace korvel::ui::logic
