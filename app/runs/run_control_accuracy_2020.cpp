// The trueness-control run of GOST 31371.7-2020: the analysis of a control
// gas (two chromatograms, one on a stream chromatograph) against its
// certified composition, with the composition checks of a composition run
// and the calibration remarks of the chromatograms' methods.
#include <algorithm>
#include <memory>
#include <string>

#include "core/hostfiles/work_folders.h"
#include "core/program_version.h"
#include "engines/controls_2020ab.h"
#include "korvel/control_reports_2020.h"
#include "korvel/cp1251.h"
#include "reports/accuracy_control_reports.h"
#include "reports/report_variables.h"
#include "runs/calibration_check.h"
#include "runs/control_runs_2020.h"
#include "runs/path_text.h"
#include "runs/report_header_texts.h"
#include "runs/run_frame.h"
#include "tarnwick2020.h"

namespace korvel::runs {
namespace {

// TypeCalc values for methods A and B. Any other value counts as method C, both in MethodC and in
// the calculation's switch below.
constexpr std::uint8_t kTypeCalcMethodA = 2;
constexpr std::uint8_t kTypeCalcMethodB = 3;
constexpr int kRunChroms = 2;
// Caps the rows read from the stream, whatever RowCount the calculation wrote. A negative count
// reads no row, and e.g. 250 reads 100.
constexpr int kMaxRows = 100;

// Regions of the page's RowAlarmFlags.
constexpr int kRegionConc = 5;
constexpr int kRegionRange = 6;
constexpr int kRegionDeviation = 7;

// Slots of the program's remarks in the header, and the calculation's remark
// slot the verdict follows.
constexpr int kRemarkNoCalibration = 1;
// ProgramRemark slots are filled by this run. kSlotNoNormData instead indexes the calculation's
// Remark array, and any text there makes the run negative.
constexpr int kRemarkPointCount = 2;
constexpr int kSlotNoNormData = 2;

using Header = INFORM_REPORT_ACCURACY_2020;
using Row = INFORM_REPORT_ACCURACY_ONECOMP;

// Rows follow the header in the report stream back to back, so row 2 starts at sizeof(Header) + 2
// * sizeof(Row).
std::size_t RowPosition(int i) { return sizeof(Header) + static_cast<std::size_t>(i) * sizeof(Row); }

// The calibration points every component of the method is to have: three
// under methods A and B, ten under method C.
CalibrationRules PointRules(bool methodC)
{
    CalibrationRules rules;
    rules.Comparison = CalibrationComparison::None;
    rules.KeptNames = 0;
    // CheckCalibrations gets the expected count of calibration points per component, and the
    // prefix of the remark that lists the components whose count differs.
    rules.ExpectedPoints = methodC ? kCalibrationChromsMethodC : kCalibrationChroms;
    rules.WrongCountPrefix = methodC ? "Количество градуировочных точек не равно десяти для компонентов: "
                                     : "Количество градуировочных точек не равно трём для компонентов: ";
    return rules;
}

// Report reads the calculation's header from record 0 of the report stream, completes it and
// writes it back to the same place; BuildReport then copies header and rows from that stream into
// the report variables.
class ControlAccuracy2020Run {
public:
    ControlAccuracy2020Run(RunContext& context, const ControlCalculation2020& calculation)
        : context_(context), calculation_(calculation), program_(context.Program), state_(context.Instrument()),
          header_(std::make_unique<Header>())
    {
    }

    RunResult Run()
    {
        RunDriver driver;
        driver.Library = kLibrary2020C;  // whatever the method
        driver.Mode = lm_ACCURACY;
        driver.Lists = {ResultList::Accuracy};
        // These flags switch on in the frame the composition checks of a composition run, with sum
        // and methane failures marking the sum range.
        driver.CheckComposition = true;
        driver.SumFailureSetsSumRange = true;
        driver.MethaneFailureSetsSumRange = true;
        // Runs the calculation this run was given on the record and always reports success to the
        // frame.
        driver.Calculate = [this](RunContext& context, RunState& state) {
            calculation_(context, state.Record);
            return true;
        };
        driver.Report = [this](RunContext&, RunState& state) { return Report(state); };
        driver.BuildReport = [this](RunContext&, RunState& state, reports::RtfDocument& document) {
            BuildReport(state, document);
        };
        // Each chromatogram's header names its partner: chromatogram 0 gets automatic name 1, and
        // any other index gets name 0.
        driver.PartnerNames = [](RunContext& context, RunState&, int k, INFORM_CHROM& header) {
            SetFieldText(header.LinkedNames[0], HostText(context.Program.AutoChromNames[k == 0 ? 1 : 0]));
        };
        return RunFrame(context_, driver);
    }

private:
    // Unknown TypeCalc values fall to method C here too, matching the default branch of
    // CalculateControlAccuracy2020.
    bool MethodC() const { return program_.TypeCalc != kTypeCalcMethodA && program_.TypeCalc != kTypeCalcMethodB; }

    RunResult Report(RunState& state)
    {
        MemoryStream& stream = *state.Record.ReportStream;
        Header& header = *header_;
        // A header that cannot be read fails the run before any field is touched or written back.
        if (!stream.ReadRecord(0, header)) return rr_FAILED;
        // The run's chromatograms: never more than the selection holds.
        chromCount_ = std::min(state_.ChromStream ? 1 : kRunChroms, state.ChromCount);
        state.ChromCount = chromCount_;

        const CommonState& common = context_.Common();
        header.TemperaturePresent = common.Temp;
        header.PressurePresent = common.Press;
        // Dosing temperature and pressure are written only for the run's chromatograms, so slots
        // past chromCount_ keep what the calculation left.
        for (int k = 0; k < chromCount_; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            SetFieldText(header.Temperature[k], DosingTemperatureText(program_.DosingTemperature[slot]));
            SetFieldText(header.Pressure[k], DosingPressureText(program_.DosingPressure[slot]));
        }
        if (ReadRows(stream))
            SetFieldText(header.Verdict,
                         Utf8ToCp1251("Результат контроля правильности измерений не удовлетворяет требованиям нормативов"));
        CompleteHeader(state);

        // The verdict text comes either from ReadRows or from the calculation. It is searched in
        // CP1251, the encoding the fields hold.
        const bool negative = FieldText(header.Verdict).find(Utf8ToCp1251("не удовлетворяет")) != std::string_view::npos ||
                              !FieldText(header.Remark[kSlotNoNormData]).empty();
        // Written back before the frame builds the report from this stream.
        stream.WriteRecord(0, header);
        return negative ? rr_NEGATIVE : rr_POSITIVE;
    }

    // The rows into the page's list (not in automatic runs); true when a row
    // has its molar fraction or its range flagged.
    bool ReadRows(const MemoryStream& stream)
    {
        // std::clamp takes references, which cannot bind to a packed field.
        const std::int32_t rowCount = header_->RowCount;  // a copy: the field is packed
        const int rows = std::clamp(rowCount, 0, static_cast<std::int32_t>(kMaxRows));
        bool flagged = false;
        Row row{};
        // The loop stops at the first row that cannot be read; rows before it still count toward
        // the verdict. In automatic runs rows are still read for their flags, only the list is
        // skipped.
        for (int i = 0; i < rows && stream.ReadRecord(RowPosition(i), row); ++i) {
            // A deviation flag is shown in the list but does not by itself make the verdict
            // negative.
            flagged = flagged || row.ConcFlag != 0 || row.RangeFlag != 0;
            if (program_.AutoMode) continue;
            context_.Results.AddLine(ResultList::Accuracy,
                                     RowLine(FieldText(row.Name), {FieldText(row.MeanConc), FieldText(row.Range),
                                                                   FieldText(row.Deviation), FieldText(row.DeviationLimit)}));
            context_.Results.SetRowFlag(kRegionConc, i, row.ConcFlag);
            context_.Results.SetRowFlag(kRegionRange, i, row.RangeFlag);
            context_.Results.SetRowFlag(kRegionDeviation, i, row.DeviationFlag);
        }
        return flagged;
    }

    // The run's identification, the chromatograms with the calibration
    // remarks of their methods, and the sample texts.
    void CompleteHeader(RunState& state)
    {
        Header& header = *header_;
        const RunGlobals& globals = context_.Globals;
        const TYPE_DATA_ALL_DLL& record = state.Record;
        SetFieldText(header.Version, Utf8ToCp1251(core::ProgramVersion));
        SetFieldText(header.Comment, FieldText(state_.CommentAccuracy));
        SetFieldText(header.GsoFile, HostText(core::StoredFileName(globals.GsoFilePath)));
        SetFieldText(header.Operator, globals.OperatorName);

        // Gives the chromatograms' paths, analysis times and remarks for the first chromCount_
        // chromatograms.
        const CalibrationContext calibration =
            CheckCalibrations(context_, lm_ACCURACY, chromCount_, record.MethaneIndex, PointRules(MethodC()));
        for (int k = 0; k < chromCount_; ++k) {
            const auto slot = static_cast<std::size_t>(k);
            SetFieldText(header.ChromPath[k], calibration.ChromPaths[slot]);
            header.AnalysisTime[k] = calibration.AnalysisTimes[slot];
        }
        // Calibration chromatograms are not compared under these rules.
        SetFieldText(header.ProgramRemark[0], "");
        // Remarks 1 and 2 are copied from the same slots of the calibration check.
        SetFieldText(header.ProgramRemark[kRemarkNoCalibration], calibration.Remarks[1]);
        SetFieldText(header.ProgramRemark[kRemarkPointCount], calibration.Remarks[2]);

        // The report is told whether the run had one chromatogram from a stream chromatograph.
        header.ChromStream = state_.ChromStream;
        header.BeginDataAccuracy = state_.BeginDataAccuracy;
        SetFieldText(header.SampleText, SampleHeaderTextAlways(FieldText(record.Proba)));
        SetFieldText(header.PlaceText, PlaceHeaderTextAlways(FieldText(record.PlaceProba)));
        SetFieldText(header.MethaneText, MethaneMethodHeaderText(record.MethaneIndex));
    }

    void BuildReport(RunState& state, reports::RtfDocument& document)
    {
        reports::ReportVariables& variables = reports::ProgramReportVariables();
        MemoryStream& stream = *state.Record.ReportStream;
        // The header is cleared before the copy; the rows then follow, as many as the copied
        // RowCount says.
        variables.AccuracyData_2020 = {};
        stream.SetPosition(0);
        reports::CopyRecord(variables.AccuracyData_2020, stream);
        reports::CopyRows(variables.AccuracyDataOneComp, stream, variables.AccuracyData_2020.RowCount);
        // The stream is rewound after the copy.
        stream.SetPosition(0);
        reports::FillRTFAccuracy_2020(document, variables, *program_.Clock);
    }

    RunContext& context_;
    const ControlCalculation2020& calculation_;
    core::Program& program_;
    InstrumentState& state_;
    std::unique_ptr<Header> header_;
    int chromCount_ = 0;
};

}  // namespace

void CalculateControlAccuracy2020(RunContext& context, TYPE_DATA_ALL_DLL& record)
{
    core::Program& program = context.Program;
    TYPE_OTHER_DLL* other = program.OtherData.get();
    // The metrology byte is left by the calibration-control run; methods A and B take it as a
    // byte, method C as a bool.
    const std::uint8_t metrology = context.Globals.GradMetrologyFailed;
    switch (program.TypeCalc) {
    case kTypeCalcMethodA: engines::CalcControlAccuracy_2020A(&record, other, metrology); break;
    case kTypeCalcMethodB: engines::CalcControlAccuracy_2020B(&record, other, metrology); break;
    default: CalcControlAccuracy_2020CDLL(&record, other, metrology != 0); break;
    }
}

RunResult RunControlAccuracy_2020(RunContext& context, const ControlCalculation2020& calculation)
{
    // The run lives only for this call; the frame is driven to its end inside Run.
    return ControlAccuracy2020Run(context, calculation).Run();
}

}  // namespace korvel::runs
