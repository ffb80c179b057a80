// The run of the primary-calibration page: the frame of the runs with the
// primary-calibration input, Tarnwick2020C's calculation, the page's two lists
// and their columns, the completed report header, the metrology of each
// mixture, the verdict and the write-back into the host method.
#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/calibration/gso_normative_lists.h"
#include "core/calibration/method_write_back.h"
#include "core/program/program_box.h"
#include "core/program_version.h"
#include "korvel/cp1251.h"
#include "korvel/first_grad_report_2020.h"
#include "korvel/input_records.h"
#include "korvel/number_text.h"
#include "runs/frame/run_frame.h"
#include "runs/rules2020/first_grad_2020.h"
#include "tarnwick2020.h"

namespace korvel::runs {
namespace {

using Header = INFORM_REPORT_FIRSTGRAD_2020;
using Row = INFORM_REPORT_FIRSTGRAD_2020_ONECOMP;

constexpr int kFirstRegion = 12;  // RowAlarmFlags regions 12..23
constexpr int kSectionMinWidth = 50;
constexpr int kFirstListChars = 18;
constexpr int kSecondListChars = 17;
constexpr int kMaxMixtures = 4;

std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }

// What the hooks of one run share besides the record.
struct FirstGradRun {
    // Report sets this through CheckMixtureMetrology, and Complete passes it to the method
    // write-back.
    TYPE_OTHER_GRAD grad{};              // its first byte: a mixture's metrology fails
    // The calculation fills these through flags.data(), and Complete hands them to the write-back.
    std::array<bool, kMaxMixtures> flags{};  // GradCharFlags of the calculation
};

// The header fields the calculation leaves to the host are filled here: the version, the operator
// that SecondPass kept, the instrument comment and the dosing conditions. The loop runs over the
// header's array size, so the program's dosing arrays must be at least that long.
void CompleteHeader(RunContext& context, Header& header)
{
    const core::Program& program = context.Program;
    SetFieldText(header.Version, core::ProgramVersion);
    SetFieldText(header.Operator, context.Globals.OperatorName);
    SetFieldText(header.Comment, FieldText(context.Instrument().CommentCalc2));
    header.TemperaturePresent = context.Common().Temp;
    header.PressurePresent = context.Common().Press;
    for (std::size_t k = 0; k < std::size(header.Temperature); ++k) {
        // Temperatures are written five wide with one decimal, and pressures eight wide with three
        // decimals.
        CopyCellText(header.Temperature[k], Fixed(program.DosingTemperature[k], 5, 1));
        CopyCellText(header.Pressure[k], Fixed(program.DosingPressure[k], 8, 3));
    }
}

// Each report cell is a fixed 15-character field, read up to its text's end.
std::string Cell(const char (&cell)[15]) { return std::string(FieldText(cell)); }

// The cells of mixtures 1 and 2, of 3 past 10 chromatograms and of 4 past 15;
// the empty columns of the mixtures a run of 10 or 15 does not have.
std::string ListLine(const Row& row, int chromCount, std::vector<std::string> cells)
{
    // Up to 10 chromatograms drop the last four cells, and up to 15 drop the last two. Example:
    // the second list's nine cells at 10 chromatograms keep five, and ";;;;" then stands in for
    // the four dropped ones, so the column count stays the same.
    const std::size_t used = chromCount > 15 ? cells.size() : chromCount > 10 ? cells.size() - 2 : cells.size() - 4;
    cells.resize(used);
    std::string name(1, ' ');
    name += FieldText(row.Name);
    cells.insert(cells.begin(), std::move(name));
    std::string line = JoinCells(cells);
    if (chromCount == 10) line += ";;;;";
    if (chromCount == 15) line += ";;";
    return line;
}

void AddRow(ResultModel& results, const Row& row, int i, int chromCount)
{
    const auto& r = row.Repeatability;
    const auto& d = row.Deviations;
    results.AddLine(ResultList::FirstGrad,
                    ListLine(row, chromCount,
                             {Cell(r[0].Rsd), Cell(r[0].RsdLimit), Cell(r[1].Rsd), Cell(r[1].RsdLimit), Cell(r[2].Rsd),
                              Cell(r[2].RsdLimit), Cell(r[3].Rsd), Cell(r[3].RsdLimit)}));
    results.AddLine(ResultList::FirstGrad2,
                    ListLine(row, chromCount,
                             {Cell(row.Coefficient), Cell(d[0].Deviation), Cell(d[0].DeviationLimit),
                              Cell(d[1].Deviation), Cell(d[1].DeviationLimit), Cell(d[2].Deviation),
                              Cell(d[2].DeviationLimit), Cell(d[3].Deviation), Cell(d[3].DeviationLimit)}));
    // There are twelve flags for each row: four range flags, four RSD flags and four deviation
    // flags, one per mixture. They go to regions 12 to 23 in that order.
    const std::array<std::uint8_t, 12> flags = {
        row.GasRangeFlag[0], row.GasRangeFlag[1], row.GasRangeFlag[2], row.GasRangeFlag[3],
        r[0].RsdFlag,        r[1].RsdFlag,        r[2].RsdFlag,        r[3].RsdFlag,
        d[0].DeviationFlag,  d[1].DeviationFlag,  d[2].DeviationFlag,  d[3].DeviationFlag};
    for (int region = 0; region < static_cast<int>(flags.size()); ++region)
        results.SetRowFlag(kFirstRegion + region, i, flags[region]);
}

// Each mixture whose certified uncertainties exceed the requirements.
void CheckMixtureMetrology(RunContext& context, const TYPE_DATA_ALL_DLL& record, Header& header, TYPE_OTHER_GRAD& grad)
{
    // The clamp keeps g within the four GasMetrology entries, whatever GasCount holds.
    const int gases = std::clamp(+header.GasCount, 0, kMaxMixtures);
    for (int g = 0; g < gases; ++g) {
        const std::string text = core::ListFirstGradGsoOutOfNormative(record, *context.Program.OtherData, g);
        if (text.empty()) continue;
        const std::string remark = Text("Метрологические характеристики ГСО-") + std::to_string(g + 1) +
                                   Text(" не соответствуют требуемым: ") + text;
        // The remark is cut to its first 299 characters.
        SetFieldText(header.GasMetrology[g], std::string_view(remark).substr(0, 299));
        grad.GradMetrologyFailed = 1;
    }
}

// The header is written back twice. The first write comes after it is completed, and the second
// after Correct and the metrology remarks are added. Rows are read at the offset of the header's
// size plus i row sizes, and reading stops at the first row that fails.
RunResult Report(RunContext& context, RunState& state, FirstGradRun& run)
{
    MemoryStream& report = *state.Record.ReportStream;
    Header header{};
    report.ReadRecord(0, header);
    CompleteHeader(context, header);
    const int chromCount = header.ChromCount;
    SetFirstGradColumns(context.Results, chromCount);
    report.WriteRecord(0, header);

    // A negative row count adds no rows.
    const int rows = std::max(+header.RowCount, 0);
    for (int i = 0; i < rows; ++i) {
        Row row{};
        if (!report.ReadRecord(sizeof header + sizeof row * static_cast<std::size_t>(i), row)) break;
        AddRow(context.Results, row, i, chromCount);
    }
    header.Correct = context.Instrument().Correct;
    CheckMixtureMetrology(context, state.Record, header, run.grad);
    report.WriteRecord(0, header);
    // The verdict comes from the library's text. It is negative exactly when that text contains
    // the fixed phrase searched for here.
    const bool negative = FieldText(header.Verdict).find(Text("не удовлетворяет")) != std::string_view::npos;
    return negative ? rr_NEGATIVE : rr_POSITIVE;
}

// The page's report and, when the settings ask for it, the method write-back.
void Complete(RunContext& context, RunState& state, const FirstGradRun& run)
{
    core::Program& program = context.Program;
    *program.ReportStreamCalc2 = *state.Record.ReportStream;
    program.ReportStreamCalc2->SetPosition(0);
    // The write-back is tried only when the instrument's Correct setting is non-zero. A negative
    // result then shows an error box and writes nothing.
    if (context.Instrument().Correct == 0) return;
    if (state.Result == rr_POSITIVE)
        core::WriteFirstGradToMethod(program, context.Method, state.Record, *program.OtherData, run.grad, run.flags);
    else
        core::ShowProgramBox(program, Text("Запись первичной градуировки в метод не может быть выполнена"),
                             "Внимание", platform::MessageIcon::Error);
}

}  // namespace

int RunControlFirstGrad_2020(RunContext& context, const std::vector<std::string>& paths)
{
    // The hooks share `run` by reference, so it and `paths` must live until RunFrame returns.
    FirstGradRun run;
    RunDriver driver{};
    driver.Library = kLibrary2008;
    driver.Mode = lm_FIRSTGRAD;
    driver.Lists = {ResultList::FirstGrad, ResultList::FirstGrad2};
    driver.Load = [&paths](RunContext& c, RunState& state) {
        if (LoadFirstGradData_2020(c, &state.Record, paths)) return true;
        core::ShowErrorBox(c.Program, c.Program.ErrorText);
        return false;
    };
    driver.Calculate = [&run](RunContext& c, RunState& state) {
        // The library signals success with a non-zero result. On zero, the error box shows program
        // ErrorText.
        if (CalcControlFirstGrad_2020DLL(&state.Record, c.Program.OtherData.get(), run.flags.data()) != 0) return true;
        core::ShowErrorBox(c.Program, c.Program.ErrorText);
        return false;
    };
    driver.Report = [&run](RunContext& c, RunState& state) { return Report(c, state, run); };
    driver.PostProcess = [&run](RunContext& c, RunState& state) { Complete(c, state, run); };
    return RunFrame(context, driver);
}

int RunControlFirstGrad_2020(RunContext& context)
{
    return RunControlFirstGrad_2020(context, FirstGradSelection(context));
}

// Sections 5..8 of the first list and 6..9 of the second: the two of the
// third mixture's chromatograms shown from 15 chromatograms on, the fourth's from 20.
void SetFirstGradColumns(ResultModel& results, int chromCount)
{
    // Pair 0 covers sections 5 and 6 of the first list and 6 and 7 of the second. It is shown
    // above 10 chromatograms. Pair 1 covers sections 7 and 8, and 8 and 9, shown above 15.
    // Example: at 15 chromatograms pair 0 is shown and pair 1 gets the default width.
    for (int pair = 0; pair < 2; ++pair) {
        const bool shown = chromCount > (pair == 0 ? 10 : 15);
        for (int j = 0; j < 2; ++j) {
            results.SetSectionWidth(ResultList::FirstGrad, 5 + 2 * pair + j,
                                    shown ? SectionWidth{kSectionMinWidth, kFirstListChars} : SectionWidth{});
            results.SetSectionWidth(ResultList::FirstGrad2, 6 + 2 * pair + j,
                                    shown ? SectionWidth{kSectionMinWidth, kSecondListChars} : SectionWidth{});
        }
    }
}

}  // namespace korvel::runs
