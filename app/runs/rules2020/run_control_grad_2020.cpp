// The calibration-control run of GOST 31371.7-2020: three chromatograms of
// the calibration gas, no composition checks, no calibration check of the
// chromatograms and no signs added to the cells; the calculation's rows are
// shown and stored as they are.
#include <algorithm>
#include <string>
#include <utility>

#include "core/calibration/method_write_back.h"
#include "core/program/program_box.h"
#include "engines/rules2020/controls_2020ab.h"
#include "korvel/control_reports_2020.h"
#include "korvel/cp1251.h"
#include "reports/calibration_control_reports.h"
#include "runs/frame/chrom_input.h"
#include "runs/frame/grad_chromatograms.h"
#include "runs/rules2020/control_run_2020.h"
#include "runs/rules2020/grad_input_2020.h"
#include "tarnwick2020.h"

namespace korvel::runs {
namespace {

// Regions of the page's RowAlarmFlags.
constexpr int kRegionRelRange = 4;
constexpr int kRegionDeviation = 9;
constexpr int kRegionGasRange = 10;
constexpr int kRegionMeasRange = 11;

// Remark slots of the header the verdict and the metrology byte follow.
constexpr int kSlotNoNormData = 1;
constexpr int kSlotGasMetrology = 5;

using Header = INFORM_REPORT_GRAD_2020;
using Row = INFORM_REPORT_GRAD_2020_ONECOMP;

// The list line of a row: the three values and the range for methods A and
// B, the mean, the range and the deviation from the gas for method C.
std::string ListLine(const Row& row, bool methodC)
{
    if (!methodC)
        return RowLine(FieldText(row.Name), {FieldText(row.K1), FieldText(row.K2), FieldText(row.K3), FieldText(row.Mean),
                                             FieldText(row.RelRange), FieldText(row.RelRangeLimit)});
    return RowLine(FieldText(row.Name), {FieldText(row.Mean), FieldText(row.RelRange), FieldText(row.RelRangeLimit),
                                         FieldText(row.MolarFraction), FieldText(row.GsoMolarFraction),
                                         FieldText(row.Deviation), FieldText(row.DeviationLimit)});
}

class ControlGrad2020Run : public ControlRun2020<Header, Row> {
public:
    ControlGrad2020Run(RunContext& context, const ControlCalculation2020& calculation)
        : ControlRun2020(context, calculation)
    {
    }

    RunResult Run()
    {
        RunDriver driver;
        driver.Library = kLibrary2020B;  // whatever the method
        driver.Mode = lm_GRAD;
        driver.Lists = {ResultList::Grad};
        driver.Load = [](RunContext& context, RunState& state) {
            if (!LoadChromData(context, state.Record, lm_GRAD)) return false;
            LoadGradData_2020(context, state.Record);
            return true;
        };
        driver.PartnerNames = NameOtherGradChroms;
        driver.Finish = [this](RunContext&, RunState& state) { Finish(state); };
        return RunWith(std::move(driver));
    }

private:
    RunResult Report(RunState& state, MemoryStream& stream) override
    {
        state.ChromCount = kGradRunChroms;

        FillDosingConditions(kGradRunChroms);
        if (!program_.AutoMode) FillList(stream);
        CompleteHeader(state);
        return StoreWithVerdict(stream, kSlotNoNormData);
    }

    void FillList(const MemoryStream& stream)
    {
        ForEachRow(stream, [this](int i, const Row& row) {
            context_.Results.AddLine(ResultList::Grad, ListLine(row, MethodC()));
            context_.Results.SetRowFlag(kRegionRelRange, i, row.RelRangeFlag);
            context_.Results.SetRowFlag(kRegionDeviation, i, row.DeviationFlag);
            context_.Results.SetRowFlag(kRegionGasRange, i, row.GasRangeFlag);
            context_.Results.SetRowFlag(kRegionMeasRange, i, row.MeasRangeFlag);
        });
    }

    // The run's identification: version, comment, gas, operator and for each
    // chromatogram its path and analysis time.
    void CompleteHeader(RunState& state)
    {
        Header& header = *header_;
        FillIdentity(FieldText(context_.Instrument().CommentGrad));
        const GradChromSlots slots = ReadGradChromSlots(context_, state);
        for (int k = 0; k < slots.Count; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            SetFieldText(header.ChromPath[k], slots.Paths[slot]);
            // A chromatogram that cannot be read keeps the time the calculation left.
            if (slots.Times[slot]) header.AnalysisTime[k] = *slots.Times[slot];
        }
    }

    void BuildReport(RunState& state, reports::RtfDocument& document) override
    {
        reports::ReportVariables& variables = reports::ProgramReportVariables();
        CopyReport(*state.Record.ReportStream, variables.Grad_2020, variables.GradDataOneComp_2020);
        reports::FillRTFGrad2020(document, variables, *program_.Clock);
    }

    // After the report is stored: the metrology byte and the calibration
    // written into the method. Nothing of it after a failed write into a
    // chromatogram.
    void Finish(RunState& state)
    {
        if (state.Result == rr_FAILED) return;
        std::uint8_t& metrologyFailed = context_.Globals.GradMetrologyFailed;
        metrologyFailed = FieldText(header_->Remark[kSlotGasMetrology]).empty() ? 0 : 1;
        if (MethodC()) return;
        const bool positive = state.Result == rr_POSITIVE;
        if (program_.AfterAnalysis || context_.Instrument().WriteGrad) {
            if (positive) {
                core::WriteGradToMethod(program_, context_.Method, state.Record, *program_.OtherData, metrologyFailed,
                                        HostText(context_.Globals.GsoFilePath));
            } else if (!program_.AfterAnalysis && !program_.AutoMode) {
                core::ShowProgramBox(program_, Utf8ToCp1251("Не сделана запись градуировки в метод"), "Внимание",
                                     platform::MessageIcon::Error);
            }
        }
    }
};

}  // namespace

void CalculateControlGrad2020(RunContext& context, TYPE_DATA_ALL_DLL& record)
{
    TYPE_OTHER_DLL* other = context.Program.OtherData.get();
    switch (context.Program.TypeCalc) {
    case kTypeCalcMethodA: engines::CalcControlGrad_2020A(&record, other); break;
    case kTypeCalcMethodB: engines::CalcControlGrad_2020B(&record, other); break;
    default: CalcControlGrad_2020CDLL(&record, other); break;
    }
}

RunResult RunControlGrad_2020(RunContext& context, const ControlCalculation2020& calculation)
{
    return ControlGrad2020Run(context, calculation).Run();
}

}  // namespace korvel::runs
