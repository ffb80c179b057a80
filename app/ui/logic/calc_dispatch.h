// The Calculate command without any widget: which run of which page and
// rules it starts, the journal text it posts, the stored selection it writes
// for the run, and the one-at-a-time guard that spans the run and the
// modal input dialog. The run drivers are registered by whoever provides
// them; an action without a driver runs nothing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/state/state_record.h"
#include "ui/logic/page_rules.h"

namespace korvel::ui::logic {

// What Calculate does on a page: one run driver, or the input dialog of
// GOST 31369-2021. RunCalc2_2021 is the dialog's own run.
enum class CalcAction : int {
    RunCalc,
    RunCalc_12,
    RunCalc_2020,
    RunCalc2,
    RunControlGrad,
    RunControlGrad_12,
    RunControlGrad_2020,
    RunControlAccuracy,
    RunOptimalGrad_12,
    RunControlAccuracy_2020,
    RunControlFirstGrad_2020,
    CalcLineDet_2020,
    RunCalc2_2021,
    DataDialog,
    None,
};
inline constexpr int kCalcActionCount = static_cast<int>(CalcAction::None);

struct CalcDispatch {
    CalcAction Action = CalcAction::None;
    std::string JournalPrefix;  // code page 1251
};

// The action and journal prefix of Calculate on `page` with `listCount`
// chromatograms listed there; None for the reference page and a page the
// rules hide.
CalcDispatch CalcDispatchOf(int page, const PageSettings& settings, int listCount);

// A run of `page` succeeded: its flag is set. The primary-calibration page
// and the properties page share one report stream, so a run of either
// withdraws the other's report.
void MarkResultsPresent(std::array<std::uint8_t, 6>& resultsPresent, int page);

// A list item of the active page as Calculate reads it.
struct CalcListItem {
    std::string Caption;  // a blank and the file name (UTF-8)
    bool Selected = false;
};

// The items of `page` a run takes: the selected ones in list order, as many
// as the page's run takes (the journal names them all, the stored selection
// keeps them when it can hold them all).
std::vector<std::size_t> TakenItems(int page, const std::vector<CalcListItem>& items);

class CalcDispatcher {
public:
    // A run driver: 0 when the run failed, else its result (a verdict of 1
    // or 2 counts as success).
    using Driver = std::function<int()>;

    struct Hooks {
        std::function<void(const std::string&)> PostCalcEvent;  // the jev_CALC text, code page 1251
        std::function<void()> OpenDataDialog;                    // the modal GOST 31369-2021 input
        std::function<void(int page)> RunSucceeded;              // MarkResultsPresent and the report commands
    };

    void Register(CalcAction action, Driver driver);
    bool Registered(CalcAction action) const;
    // Runs the driver of `action`; 0 when none is registered.
    int Run(CalcAction action) const;

    // BCalcClick: stores the items the page's run takes, names them in the
    // journal event and runs the page's action. A request while another is
    // running is ignored.
    void BCalcClick(InstrumentState& state, int page, const PageSettings& settings,
                    const std::vector<CalcListItem>& items, const Hooks& hooks);

    bool CalcRunning() const { return running_; }

    // Holds CalcRunning for its lifetime; Active() is false when a command
    // was already running (the caller then does nothing).
    class RunningScope {
    public:
        explicit RunningScope(CalcDispatcher& dispatcher);
        ~RunningScope();
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;
        bool Active() const { return active_; }

    private:
        CalcDispatcher& dispatcher_;
        bool active_;
    };

private:
    std::array<Driver, kCalcActionCount> drivers_{};
    bool running_ = false;
};

}  // namespace korvel::ui::logic
