// The trueness-control run of GOST 31371.7-2020: the analysis of a control
// gas (two chromatograms, one on a stream chromatograph) against its
// certified composition, with the composition checks of a composition run
// and the calibration remarks of the chromatograms' methods.
#include <algorithm>
#include <string>
#include <utility>

#include "engines/rules2020/controls_2020ab.h"
#include "korvel/control_reports_2020.h"
#include "korvel/cp1251.h"
#include "reports/accuracy_control_reports.h"
#include "runs/frame/analysis_pair.h"
#include "runs/frame/calibration_check.h"
#include "runs/rules2020/control_run_2020.h"
#include "tarnwick2020.h"

namespace korvel::runs {
namespace {

constexpr int kRunChroms = 2;

// Regions of the page's RowAlarmFlags.
constexpr int kRegionConc = 5;
constexpr int kRegionRange = 6;
constexpr int kRegionDeviation = 7;

// Slots of the program's remarks in the header, and the calculation's remark
// slot the verdict follows.
constexpr int kRemarkNoCalibration = 1;
constexpr int kRemarkPointCount = 2;
constexpr int kSlotNoNormData = 2;

using Header = INFORM_REPORT_ACCURACY_2020;
using Row = INFORM_REPORT_ACCURACY_ONECOMP;

// The calibration points every component of the method is to have: three
// under methods A and B, ten under method C.
CalibrationRules PointRules(bool methodC)
{
    CalibrationRules rules;
    rules.Comparison = CalibrationComparison::None;
    rules.KeptNames = 0;
    rules.ExpectedPoints = methodC ? kCalibrationChromsMethodC : kCalibrationChroms;
    rules.WrongCountPrefix = methodC ? "Количество градуировочных точек не равно десяти для компонентов: "
                                     : "Количество градуировочных точек не равно трём для компонентов: ";
    return rules;
}

class ControlAccuracy2020Run : public ControlRun2020<Header, Row> {
public:
    ControlAccuracy2020Run(RunContext& context, const ControlCalculation2020& calculation)
        : ControlRun2020(context, calculation), state_(context.Instrument())
    {
    }

    RunResult Run()
    {
        // The library of method C, whatever the method.
        RunDriver driver = AnalysisPairDriver(kLibrary2020C, lm_ACCURACY, {ResultList::Accuracy});
        driver.PartnerNames = NameOtherAnalysis;
        return RunWith(std::move(driver));
    }

private:
    RunResult Report(RunState& state, MemoryStream& stream) override
    {
        Header& header = *header_;
        // The run's chromatograms: never more than the selection holds.
        chromCount_ = std::min(state_.ChromStream ? 1 : kRunChroms, state.ChromCount);
        state.ChromCount = chromCount_;

        FillDosingConditions(chromCount_);
        if (ReadRows(stream))
            SetFieldText(header.Verdict,
                         Utf8ToCp1251("Результат контроля правильности измерений не удовлетворяет требованиям нормативов"));
        CompleteHeader(state);
        return StoreWithVerdict(stream, kSlotNoNormData);
    }

    // The rows into the page's list (not in automatic runs); true when a row
    // has its molar fraction or its range flagged.
    bool ReadRows(const MemoryStream& stream)
    {
        bool flagged = false;
        ForEachRow(stream, [&](int i, const Row& row) {
            flagged = flagged || row.ConcFlag != 0 || row.RangeFlag != 0;
            if (program_.AutoMode) return;
            context_.Results.AddLine(ResultList::Accuracy,
                                     RowLine(FieldText(row.Name), {FieldText(row.MeanConc), FieldText(row.Range),
                                                                   FieldText(row.Deviation), FieldText(row.DeviationLimit)}));
            context_.Results.SetRowFlag(kRegionConc, i, row.ConcFlag);
            context_.Results.SetRowFlag(kRegionRange, i, row.RangeFlag);
            context_.Results.SetRowFlag(kRegionDeviation, i, row.DeviationFlag);
        });
        return flagged;
    }

    // The run's identification, the chromatograms with the calibration
    // remarks of their methods, and the sample texts.
    void CompleteHeader(RunState& state)
    {
        Header& header = *header_;
        const TYPE_DATA_ALL_DLL& record = state.Record;
        FillIdentity(FieldText(state_.CommentAccuracy));

        const CalibrationContext calibration =
            CheckCalibrations(context_, lm_ACCURACY, chromCount_, record.MethaneIndex, PointRules(MethodC()));
        for (int k = 0; k < chromCount_; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            SetFieldText(header.ChromPath[k], calibration.ChromPaths[slot]);
            header.AnalysisTime[k] = calibration.AnalysisTimes[slot];
        }
        // Calibration chromatograms are not compared under these rules.
        SetFieldText(header.ProgramRemark[0], "");
        SetFieldText(header.ProgramRemark[kRemarkNoCalibration], calibration.Remarks[1]);
        SetFieldText(header.ProgramRemark[kRemarkPointCount], calibration.Remarks[2]);

        header.ChromStream = state_.ChromStream;
        header.BeginDataAccuracy = state_.BeginDataAccuracy;
        SetFieldText(header.SampleText, SampleHeaderTextAlways(FieldText(record.Proba)));
        SetFieldText(header.PlaceText, PlaceHeaderTextAlways(FieldText(record.PlaceProba)));
        SetFieldText(header.MethaneText, MethaneMethodHeaderText(record.MethaneIndex));
    }

    void BuildReport(RunState& state, reports::RtfDocument& document) override
    {
        reports::ReportVariables& variables = reports::ProgramReportVariables();
        CopyReport(*state.Record.ReportStream, variables.AccuracyData_2020, variables.AccuracyDataOneComp);
        reports::FillRTFAccuracy_2020(document, variables, *program_.Clock);
    }

    InstrumentState& state_;
    int chromCount_ = 0;
};

}  // namespace

void CalculateControlAccuracy2020(RunContext& context, TYPE_DATA_ALL_DLL& record)
{
    core::Program& program = context.Program;
    TYPE_OTHER_DLL* other = program.OtherData.get();
    const std::uint8_t metrology = context.Globals.GradMetrologyFailed;
    switch (program.TypeCalc) {
    case kTypeCalcMethodA: engines::CalcControlAccuracy_2020A(&record, other, metrology); break;
    case kTypeCalcMethodB: engines::CalcControlAccuracy_2020B(&record, other, metrology); break;
    default: CalcControlAccuracy_2020CDLL(&record, other, metrology != 0); break;
    }
}

RunResult RunControlAccuracy_2020(RunContext& context, const ControlCalculation2020& calculation)
{
    return ControlAccuracy2020Run(context, calculation).Run();
}

}  // namespace korvel::runs
