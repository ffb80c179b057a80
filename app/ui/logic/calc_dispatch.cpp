// The Calculate command's dispatch by page and rules.
#include "ui/logic/calc_dispatch.h"

#include <algorithm>

#include "core/state/stored_selection.h"
#include "korvel/cp1251.h"

namespace korvel::ui::logic {
namespace {

// Pairs an action with its journal prefix, converting the UTF-8 literal to code page 1251, the
// form that CalcDispatch stores.
CalcDispatch Dispatch(CalcAction action, const char* utf8Prefix) { return {action, Utf8ToCp1251(utf8Prefix)}; }

// For TypeCalc 0 and 1, Use2021Library picks between the 2021 and 2008 wording. Types 2 to 4 all
// run RunCalc_2020 and differ only in the method letter of the prefix. Any other value gives the
// empty dispatch, whose action is None.
CalcDispatch CalcPage(const PageSettings& settings)
{
    const bool use2021 = settings.Use2021Library();
    switch (settings.TypeCalc) {
    case 0:
        return Dispatch(CalcAction::RunCalc, use2021 ? "Выполнен расчет по ГОСТ 31371.7, 31369-2021, файлы:"
                                                     : "Выполнен расчет по ГОСТ 31371.7, 31369-2008, файлы:");
    case 1:
        return Dispatch(CalcAction::RunCalc_12, use2021 ? "Выполнен расчет по ГОСТ 31371.1-2, 31369-2021, файлы:"
                                                        : "Выполнен расчет по ГОСТ 31371.1-2, 31369-2008, файлы:");
    case 2: return Dispatch(CalcAction::RunCalc_2020, "Выполнен расчет по ГОСТ 31371.7-2020 Метод А, 31369-2021, файлы:");
    case 3: return Dispatch(CalcAction::RunCalc_2020, "Выполнен расчет по ГОСТ 31371.7-2020 Метод Б, 31369-2021, файлы:");
    case 4: return Dispatch(CalcAction::RunCalc_2020, "Выполнен расчет по ГОСТ 31371.7-2020 Метод В, 31369-2021, файлы:");
    default: return {};
    }
}

// TypeCalc 1 has no action here. TypeCalc 0 opens the input dialog under the 2021 library and runs
// RunCalc2 otherwise. Every other type opens the dialog, and its prefix ends in "файл:" only when
// the list has items.
CalcDispatch PropertiesPage(const PageSettings& settings, int listCount)
{
    if (settings.TypeCalc == 1) return {};
    if (settings.TypeCalc == 0) {
        return settings.Use2021Library()
                   ? Dispatch(CalcAction::DataDialog, "Выполнен расчет по ГОСТ 31369-2021, файлы:")
                   : Dispatch(CalcAction::RunCalc2, "Выполнен расчет по ГОСТ 31369-2008, файлы:");
    }
    return Dispatch(CalcAction::DataDialog,
                    listCount == 0 ? "Выполнен расчет по ГОСТ 31369-2021" : "Выполнен расчет по ГОСТ 31369-2021, файл:");
}

// Types 0 and 1 have their own runs. Every other type that reaches here (2 to 4, after
// CalcDispatchOf's range check) takes the 2020 accuracy control.
CalcDispatch AccuracyPage(int typeCalc)
{
    if (typeCalc == 0) return Dispatch(CalcAction::RunControlAccuracy, "Выполнен контроль точности измерений");
    if (typeCalc == 1)
        return Dispatch(CalcAction::RunOptimalGrad_12, "Выполнен расчет оптимальных градуировочных характеристик");
    return Dispatch(CalcAction::RunControlAccuracy_2020, "Выполнен контроль правильности измерений");
}

// Same split as the accuracy page: 0, 1, and the 2020 variant for the rest.
CalcAction GradAction(int typeCalc)
{
    if (typeCalc == 0) return CalcAction::RunControlGrad;
    if (typeCalc == 1) return CalcAction::RunControlGrad_12;
    return CalcAction::RunControlGrad_2020;
}

}  // namespace

// The 0 to 4 range check and TabShown run first, so the helpers only ever see a type the page
// shows. A page missing from the switch, such as the reference page, yields None.
CalcDispatch CalcDispatchOf(int page, const PageSettings& settings, int listCount)
{
    const int typeCalc = settings.TypeCalc;
    if (typeCalc < 0 || typeCalc > 4 || !TabShown(page, typeCalc)) return {};
    switch (page) {
    case kTabCalc: return CalcPage(settings);
    case kTabCalc2: return PropertiesPage(settings, listCount);
    case kTabGrad: return Dispatch(GradAction(typeCalc), "Выполнен контроль градуировки, файлы:");
    case kTabAccuracy: return AccuracyPage(typeCalc);
    case kTabFirstGrad:
        return Dispatch(CalcAction::RunControlFirstGrad_2020,
                        "Выполнен контроль первичной градуировки по ГОСТ 31371.7-2020 Метод В, файлы:");
    case kTabLineDet: return Dispatch(CalcAction::CalcLineDet_2020, "Выполнена проверка линейности сигнала детектора");
    default: return {};
    }
}

// Copies the selection flags in list order and leaves it to the core to decide, per page, which
// selected indices the run takes.
std::vector<std::size_t> TakenItems(int page, const std::vector<CalcListItem>& items)
{
    std::vector<bool> selected(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) selected[i] = items[i].Selected;
    return core::TakenSelection(page, selected);
}

// Pages outside the array are ignored. A run of kTabCalc2 sets its own flag to 1 and clears
// kTabFirstGrad's flag, and the reverse also holds.
void MarkResultsPresent(std::array<std::uint8_t, 6>& resultsPresent, int page)
{
    if (page < 0 || page >= static_cast<int>(resultsPresent.size())) return;
    resultsPresent[static_cast<std::size_t>(page)] = 1;
    if (page == kTabCalc2) resultsPresent[kTabFirstGrad] = 0;
    if (page == kTabFirstGrad) resultsPresent[kTabCalc2] = 0;
}

// at() throws std::out_of_range for None, whose index equals the array size. Registering an empty
// function leaves the action unregistered, because Registered compares the slot against nullptr.
void CalcDispatcher::Register(CalcAction action, Driver driver)
{
    drivers_.at(static_cast<std::size_t>(action)) = std::move(driver);
}

// The bounds check lets None report false instead of indexing past the array.
bool CalcDispatcher::Registered(CalcAction action) const
{
    const auto index = static_cast<std::size_t>(action);
    return index < drivers_.size() && drivers_[index] != nullptr;
}

// A missing driver and a failed run both give 0, so the caller cannot tell them apart.
int CalcDispatcher::Run(CalcAction action) const
{
    return Registered(action) ? drivers_[static_cast<std::size_t>(action)]() : 0;
}

// The guard comes first, so a second click during a running driver or the modal dialog returns at
// once without touching state or the journal.
void CalcDispatcher::BCalcClick(InstrumentState& state, int page, const PageSettings& settings,
                                const std::vector<CalcListItem>& items, const Hooks& hooks)
{
    const RunningScope running(*this);
    if (!running.Active()) return;
    const CalcDispatch dispatch = CalcDispatchOf(page, settings, static_cast<int>(items.size()));
    if (dispatch.Action == CalcAction::None) return;

    // The journal names every taken item, joined by commas with no blank. Captions already begin
    // with a blank, so the prefix "...файлы:" with captions " a" and " b" gives "...файлы: a, b".
    std::string journalText = dispatch.JournalPrefix;
    const std::vector<std::size_t> taken = TakenItems(page, items);
    for (std::size_t k = 0; k < taken.size(); ++k) {
        if (k > 0) journalText += ",";
        journalText += Utf8ToCp1251(items[taken[k]].Caption);
    }
    // The selection is stored and the event is posted before the action runs. Both therefore
    // happen even when the driver then fails or none is registered.
    core::StoreSelection(state, page, taken);
    if (hooks.PostCalcEvent) hooks.PostCalcEvent(journalText);

    // The dialog path ends here, and RunSucceeded is not called for it.
    if (dispatch.Action == CalcAction::DataDialog) {
        if (hooks.OpenDataDialog) hooks.OpenDataDialog();
        return;
    }
    // RunSucceeded fires only when a registered driver returns a nonzero result.
    if (Run(dispatch.Action) != 0 && hooks.RunSucceeded) hooks.RunSucceeded(page);
}

// active_ is true only when no run was in progress. running_ is set to true in both cases.
CalcDispatcher::RunningScope::RunningScope(CalcDispatcher& dispatcher)
    : dispatcher_(dispatcher), active_(!dispatcher.running_)
{
    dispatcher_.running_ = true;
}

// Only the scope that set the flag clears it, so a refused inner scope leaves the outer run marked
// as running.
CalcDispatcher::RunningScope::~RunningScope()
{
    if (active_) dispatcher_.running_ = false;
}

}  // namespace korvel::ui::logic
