// The properties per chromatogram by GOST 31369-2008, an interactive run
// without a verdict.
#include <iterator>
#include <string>

#include "core/program_version.h"
#include "engines/rules2008/calc_2008.h"
#include "korvel/cp1251.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc2.h"
#include "korvel/report_calc_2008.h"
#include "runs/frame/path_text.h"
#include "runs/frame/property_lines.h"
#include "runs/frame/report_header_texts.h"
#include "runs/frame/run_frame.h"
#include "runs/frame/uncertainty_marks.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::runs {
namespace {

constexpr int kPropertyRegion = 3;  // RowAlarmFlags region of the property list of page 1
// A run without a verdict reports its completion as 1.
constexpr RunResult kCompleted = rr_NEGATIVE;
// Every report of this page gets this pressure, whatever the settings.
constexpr double kReferencePressure = 101.325;  // kPa
// Reference temperatures, °C, of the GOST 31369-2008 data by their indices.
constexpr double kCombustionTemperatures[] = {0, 15, 20, 25};
// FireCalc2 indexes the combustion table and Mesur2 the metering table, so FireCalc2 = 2 gives 20
// °C; an index past a table leaves the header's temperature as the calculation wrote it.
constexpr double kMeteringTemperatures[] = {0, 15, 20};

// The chromatogram records follow the header back to back, so record k starts at the header size
// plus k record sizes, and ChromPosition(ChromCount) is the end of the chromatogram records.
std::size_t ChromPosition(int k)
{
    return sizeof(INFORM_REPORT_CALC2) + static_cast<std::size_t>(k) * sizeof(INFORM_REPORT_CALC2_CHROM_ONE);
}

// The page's combustion and metering indices go into the record before CalcControlCalc2, which
// writes the report stream; returning true lets the frame go on to Report.
bool Calculate(RunContext& context, RunState& state)
{
    const InstrumentState& instrument = context.Instrument();
    state.Record.FireCalc = instrument.FireCalc2;
    state.Record.Mesur = instrument.Mesur2;
    engines::CalcControlCalc2(&state.Record, engines::MakeEngineContext(context.Program));
    return true;
}

// The mean properties after the rows: the kcal option, the "±" marks and the list.
void MeanProperties(RunContext& context, MemoryStream& stream, const INFORM_REPORT_CALC2& header)
{
    const InstrumentState& instrument = context.Instrument();
    // The mean properties lie after ChromCount chromatogram records and CompCount component rows,
    // both counts taken from the header the calculation wrote.
    const std::size_t position = ChromPosition(header.ChromCount) +
                                 static_cast<std::size_t>(header.CompCount) * sizeof(INFORM_REPORT_CALC2_ONECOMP);
    INFORM_REPORT_PARAMETER_GAS param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL kcal{};
    // If either record of the pair cannot be read, nothing is changed and no property lines are
    // listed.
    if (!stream.ReadRecord(position, param) || !stream.ReadRecord(position + sizeof param, kcal)) return;
    kcal.ShowKCal = instrument.KCalCalc2;
    MarkUncertaintyParam(instrument, kPageCalc2, param, kcal);
    stream.WriteRecord(position, param);
    stream.WriteRecord(position + sizeof param, kcal);
    // The property list is filled only in interactive runs, after the marked records are written
    // back.
    if (!context.Program.AutoMode)
        AddParamLines2008(context.Results, ResultList::ParamGas2, kPropertyRegion, param, kcal, instrument.KCalCalc2 != 0);
}

void CompleteHeader(RunContext& context, const TYPE_DATA_ALL_DLL& record, INFORM_REPORT_CALC2& header)
{
    const InstrumentState& instrument = context.Instrument();
    SetFieldText(header.Version, Utf8ToCp1251(core::ProgramVersion));
    SetFieldText(header.Comment, FieldText(instrument.CommentCalc2));
    if (instrument.FireCalc2 < std::size(kCombustionTemperatures))
        header.CombustionTemperature = kCombustionTemperatures[instrument.FireCalc2];
    if (instrument.Mesur2 < std::size(kMeteringTemperatures))
        header.MeteringTemperature = kMeteringTemperatures[instrument.Mesur2];
    header.ReferencePressure = kReferencePressure;
    header.IdealGas = instrument.IdealGasCalc2;
    SetFieldText(header.Operator, context.Globals.OperatorName);
    header.BeginData = instrument.BeginDataCalc2;
    // The sample and place texts replace the header fields only when they are not empty; otherwise
    // the calculation's text stays.
    if (const std::string sample = SampleHeaderText(FieldText(record.Proba), false); !sample.empty())
        SetFieldText(header.SampleText, sample);
    if (const std::string place = PlaceHeaderText(FieldText(record.PlaceProba), false); !place.empty())
        SetFieldText(header.PlaceText, place);
    // The air-correction and methane-method texts are set only under the condition flag, which the
    // header also records.
    if (instrument.Condition2) {
        SetFieldText(header.AirCorrectionText, AirCorrectionHeaderText(instrument.AirCalc2));
        SetFieldText(header.MethaneMethodText, MethaneMethodHeaderText(record.MethaneIndex));
    }
    header.Condition = instrument.Condition2;
    header.CompGOST31369 = instrument.CompGOST31369_2;
}

// Each chromatogram's record gets its path and, when the file still reads, its analysis time.
void ChromatogramRecords(RunContext& context, MemoryStream& stream)
{
    const int n = RunChromCount(context, lm_CALC2);
    for (int k = 0; k < n; ++k) {
        INFORM_REPORT_CALC2_CHROM_ONE chrom{};
        // Stops at the first record that cannot be read, leaving the rest of the records as they
        // are.
        if (!stream.ReadRecord(ChromPosition(k), chrom)) return;
        const std::string path = RunChromPath(context, lm_CALC2, k);
        SetFieldText(chrom.ChromPath, HostText(path));
        // The analysis time is taken only from a chromatogram that reads, and that chromatogram is
        // freed at once, before the next path is tried.
        if (context.Chrom.ReadChromatogram(path)) {
            chrom.ChromDateTime = context.Chrom.ChromHeader->AnalysisTime;
            context.Chrom.FreeChromatogram();
        }
        stream.WriteRecord(ChromPosition(k), chrom);
    }
}

// The header is read first because MeanProperties needs its counts; it is written back at position
// 0 only after all other records. Only an unreadable header fails the run.
RunResult Report(RunContext& context, RunState& state)
{
    MemoryStream& stream = *state.Record.ReportStream;
    INFORM_REPORT_CALC2 header{};
    if (!stream.ReadRecord(0, header)) return rr_FAILED;
    MeanProperties(context, stream, header);
    CompleteHeader(context, state.Record, header);
    ChromatogramRecords(context, stream);
    stream.WriteRecord(0, header);
    return kCompleted;
}

}  // namespace

RunResult RunCalc2(RunContext& context)
{
    RunDriver driver;
    driver.Library = kLibrary2008;
    driver.Mode = lm_CALC2;
    driver.Lists = {ResultList::ParamGas2};
    // CheckComposition asks the frame to check the composition before this run calculates
    // anything.
    driver.CheckComposition = true;
    // The methane check is that of the composition run, which sets cf_SUM_RANGE.
    driver.MethaneFailureSetsSumRange = true;
    driver.Calculate = Calculate;
    driver.Report = Report;
    return RunFrame(context, driver);
}

}  // namespace korvel::runs
