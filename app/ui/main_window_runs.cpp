// The calculations the main window's Calculate runs: each driver that the
// program has is registered on the dispatcher here, with what it needs of
// the window.
#include "engines/linearity/linedet_2020.h"
#include "runs/rules12/control_grad_12.h"
#include "runs/rules12/optimal_grad_12.h"
#include "runs/rules12/run_calc_12.h"
#include "runs/rules2008/runs_2008.h"
#include "runs/rules2020/control_runs_2020.h"
#include "runs/rules2020/entered_composition.h"
#include "runs/rules2020/first_grad_2020.h"
#include "runs/rules2020/run_calc_2020.h"
#include "ui/chrom_list_model.h"
#include "ui/main_window.h"

namespace korvel::ui {
namespace {

// The linearity page as the detector linearity control sees it.
class LineDetPageOfWindow final : public engines::LineDetPage {
public:
    LineDetPageOfWindow(const ChromListModel& list, runs::ResultModel& results) : list_(list), results_(results) {}

    std::string Caption(int item) const override
    {
        return item >= 0 && item < list_.rowCount() ? list_.Item(item).Caption : std::string();
    }
    void ClearLists() override
    {
        results_.Clear(runs::ResultList::LineDet);
        results_.Clear(runs::ResultList::LineDet2);
    }
    void AddLine(engines::LineDetList list, std::string line) override
    {
        results_.AddLine(list == engines::LineDetList::Repeatability ? runs::ResultList::LineDet
                                                                      : runs::ResultList::LineDet2,
                         std::move(line));
    }
    void SetAlarm(int region, int row) override { results_.SetLineDetFlag(region, row); }

private:
    const ChromListModel& list_;
    runs::ResultModel& results_;
};

}  // namespace

void TFormMain::RegisterRunDrivers()
{
    dispatcher_.Register(logic::CalcAction::RunCalc, [this] { return runs::RunCalc(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunCalc_2020, [this] { return runs::RunCalc_2020(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunCalc_12, [this] { return runs::RunCalc_12(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunCalc2, [this] { return runs::RunCalc2(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunControlGrad, [this] { return runs::RunControlGrad(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunControlGrad_12, [this] { return runs::RunControlGrad_12(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunOptimalGrad_12, [this] { return runs::RunOptimalGrad_12(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunControlGrad_2020,
                         [this] { return runs::RunControlGrad_2020(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunControlAccuracy_2020,
                         [this] { return runs::RunControlAccuracy_2020(runContext_); });
    // The primary calibration takes 10, 15 or 20 chromatograms while the
    // settings keep only 10: it runs on the items Calculate took of the list.
    dispatcher_.Register(logic::CalcAction::RunControlFirstGrad_2020, [this] {
        std::vector<std::string> paths;
        for (const std::size_t item : logic::TakenItems(logic::kTabFirstGrad, CalcItems(logic::kTabFirstGrad)))
            paths.push_back(runs::PageItemPath(runContext_, runs::lm_FIRSTGRAD, static_cast<std::int32_t>(item)));
        return runs::RunControlFirstGrad_2020(runContext_, paths);
    });
    // The properties of the composition the GOST 31369-2021 dialog hands over in Data31369.
    dispatcher_.Register(logic::CalcAction::RunCalc2_2021, [this] { return runs::RunCalc2_2021(runContext_); });
    dispatcher_.Register(logic::CalcAction::RunControlAccuracy,
                         [this] { return runs::RunControlAccuracy(runContext_); });
    dispatcher_.Register(logic::CalcAction::CalcLineDet_2020, [this] {
        LineDetPageOfWindow page(*chromPages_[logic::kTabLineDet].Model, results_);
        return engines::CalcLineDet_2020(program_, page) ? 1 : 0;
    });
}

}  // namespace korvel::ui
