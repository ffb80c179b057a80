// The accuracy-control run by the 2008 rules. The run itself holds each
// row's divergence and deviation against their norms; a row that fails
// makes the verdict negative whatever the engine wrote.
#include <optional>
#include <string>

#include "core/hostfiles/work_folders.h"
#include "engines/rules2008/controls_2008.h"
#include "korvel/control_reports_2008.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "reports/accuracy_control_reports.h"
#include "reports/report_variables.h"
#include "runs/frame/analysis_pair.h"
#include "runs/frame/path_text.h"
#include "runs/frame/report_header_fields.h"
#include "runs/frame/run_frame.h"
#include "runs/rules2008/control_verdict_2008.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::runs {
namespace {

using Row = INFORM_REPORT_ACCURACY_ONECOMP;

// RowAlarmFlags regions of the accuracy-control list.
constexpr int kConcRegion = 5;
constexpr int kDivergenceRegion = 6;
constexpr int kDeviationRegion = 7;
constexpr char kEmptyCell[] = " -";
constexpr char kNegativeVerdict[] = "Результат контроля точности измерений не удовлетворяет требованиям нормативов";

std::size_t RowPosition(int i) { return sizeof(INFORM_REPORT_ACCURACY) + static_cast<std::size_t>(i) * sizeof(Row); }

bool Calculate(RunContext& context, RunState& state)
{
    engines::CalcControlAccuracy(&state.Record, engines::MakeEngineContext(context.Program));
    return true;
}

bool IsEmptyCell(const char (&cell)[15]) { return FieldText(cell).find(kEmptyCell) != std::string_view::npos; }

// A value above its norm; a cell without a number (" -", or any text that is
// not a number) takes no part.
bool Exceeds(const char (&value)[15], const char (&norm)[15])
{
    if (IsEmptyCell(value) || IsEmptyCell(norm)) return false;
    const std::optional<double> v = ParseNumber(std::string(FieldText(value)));
    const std::optional<double> limit = ParseNumber(std::string(FieldText(norm)));
    return v && limit && *v > *limit;
}

// Tests every row, writes it back with its flags and lists it; true when a row failed.
bool TestRows(RunContext& context, MemoryStream& stream, int rows)
{
    const bool listed = !context.Program.AutoMode;
    bool failed = false;
    for (int i = 0; i < rows; ++i) {
        Row row{};
        if (!stream.ReadRecord(RowPosition(i), row)) break;
        if (TestAccuracyRow(row)) failed = true;
        stream.WriteRecord(RowPosition(i), row);
        if (!listed) continue;
        context.Results.SetRowFlag(kConcRegion, i, row.ConcFlag);
        if (row.RangeFlag != 0) context.Results.SetRowFlag(kDivergenceRegion, i);
        if (row.DeviationFlag != 0) context.Results.SetRowFlag(kDeviationRegion, i);
        context.Results.AddLine(ResultList::Accuracy,
                                RowLine(FieldText(row.Name), {FieldText(row.MeanConc), FieldText(row.Uncertainty),
                                                              FieldText(row.Range), FieldText(row.RangeLimit),
                                                              FieldText(row.Deviation), FieldText(row.DeviationLimit)}));
    }
    return failed;
}

RunResult Report(RunContext& context, RunState& state)
{
    MemoryStream& stream = *state.Record.ReportStream;
    INFORM_REPORT_ACCURACY header{};
    if (!stream.ReadRecord(0, header)) return rr_FAILED;
    if (TestRows(context, stream, header.CompCount)) SetFieldText(header.Verdict, Utf8ToCp1251(kNegativeVerdict));

    const InstrumentState& instrument = context.Instrument();
    FillRunIdentity(header, FieldText(instrument.CommentAccuracy), context.Globals);
    SetFieldText(header.GsoFileName, HostText(core::StoredFileName(context.Globals.GsoFilePath)));
    // The control chromatograms and the calibrations of their methods.
    FillCalibrationFields(header, CheckCalibrations(context, lm_ACCURACY, state.ChromCount, state.Record.MethaneIndex));
    header.ChromStream = instrument.ChromStream;
    header.BeginData = instrument.BeginDataAccuracy;
    // Written whatever the composition run's options say.
    SetFieldText(header.SampleText, SampleHeaderTextAlways(FieldText(state.Record.Proba)));
    SetFieldText(header.PlaceText, PlaceHeaderTextAlways(FieldText(state.Record.PlaceProba)));
    SetFieldText(header.MethaneMethodText, MethaneMethodHeaderText(state.Record.MethaneIndex));
    return StoreWithVerdict2008(stream, header);
}

void BuildReport(RunContext& context, RunState& state, reports::RtfDocument& document)
{
    reports::ReportVariables& variables = reports::ProgramReportVariables();
    CopyControlReport2008(*state.Record.ReportStream, variables.AccuracyData, variables.AccuracyDataOneComp,
                          [](const INFORM_REPORT_ACCURACY& header) { return header.CompCount; });
    reports::FillRTFAccuracy(document, variables, *context.Program.Clock);
}

}  // namespace

bool TestAccuracyRow(INFORM_REPORT_ACCURACY_ONECOMP& row)
{
    // A value whose cell shows " -" (not finite, or too wide for the cell)
    // cannot be judged again by its cell: the engine, which judged its
    // number, marked it, and that mark stays. A divergence has a norm only
    // where there are two analyses; with one, its cell and its norm's are both
    // " -" and the engine's mark of the row is for its deviation.
    const bool rangeUnshown = row.RangeFlag != 0 && IsEmptyCell(row.Range) && !IsEmptyCell(row.RangeLimit);
    row.RangeFlag = rangeUnshown || Exceeds(row.Range, row.RangeLimit) ? 1 : 0;
    const bool deviationUnshown = row.DeviationFlag != 0 && IsEmptyCell(row.Deviation);
    row.DeviationFlag = deviationUnshown || Exceeds(row.Deviation, row.DeviationLimit) ? 1 : 0;
    return row.RangeFlag != 0 || row.DeviationFlag != 0;
}

RunResult RunControlAccuracy(RunContext& context)
{
    RunDriver driver = AnalysisPairDriver(kLibrary2008, lm_ACCURACY, {ResultList::Accuracy});
    driver.Calculate = Calculate;
    driver.Report = Report;
    driver.BuildReport = BuildReport;
    return RunFrame(context, driver);
}

}  // namespace korvel::runs
