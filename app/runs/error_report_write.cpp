/*
 * Under AutoMode with an error text, fills one INFORM_REPORT_ERROR record with the program
 * version, the error text, a title and the run's chromatogram paths and analysis times. It then
 * opens each listed chromatogram, renders the error report from that record and stores the report
 * back into the chromatogram. FilesOfTask caps how many AutoChromFiles slots are looked at, and
 * ShownPath shortens a long extension for display. The shared context.Chrom is read, written and
 * freed once per file.
 */
#include "runs/error_report_write.h"

#include <string>

#include "core/program_version.h"
#include "korvel/cp1251.h"
#include "reports/error_report.h"
#include "reports/report_variables.h"
#include "runs/path_text.h"
#include "runs/report_write_back.h"

namespace korvel::runs {
namespace {

// Three files for the calibration controls and two for the GOST 31371.1-2 composition. Any other
// task has one on a stream chromatograph (ChromStream set) and two otherwise.
int FilesOfTask(const RunContext& context, AutoTask task)
{
    switch (task) {
    case at_GRAD:
    case at_GRAD_2020: return 3;
    case at_CALC_12: return 2;
    default: return context.Instrument().ChromStream ? 1 : 2;
    }
}

// A path with an extension of more than four characters shown one shorter:
// ".chr3" as ".chr".
std::string ShownPath(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    // The dot counts only when no slash or backslash follows it, so a dot in a directory name is
    // ignored.
    const bool inName = dot != std::string::npos && path.find_first_of("/\\", dot) == std::string::npos;
    // For "d\run.chr3", size minus dot is 5, so the last character is dropped, giving "d\run.chr";
    // "d\run.chr" gives 4 and is kept.
    return inName && path.size() - dot > 4 ? path.substr(0, path.size() - 1) : path;
}

}  // namespace

void WriteErrorToChroms(RunContext& context, AutoTask task)
{
    core::Program& program = context.Program;
    if (!program.AutoMode || program.ErrorText.empty()) return;

    int count = 0;
    const int expected = FilesOfTask(context, task);
    while (count < expected && !program.AutoChromFiles[static_cast<std::size_t>(count)].empty()) ++count;

    INFORM_REPORT_ERROR record{};
    SetFieldText(record.ProgramText, "KorvelGas " + Utf8ToCp1251(core::ProgramVersion));
    record.ChromCount = count;
    SetFieldText(record.Message, program.ErrorText);  // at most 1999 characters fit
    for (int k = 0; k < count; ++k) {
        SetFieldText(record.ChromPath[k], HostText(ShownPath(program.AutoChromFiles[static_cast<std::size_t>(k)])));
        record.ChromDateTime[k] = context.Globals.ChromAnalysisTime[static_cast<std::size_t>(k)];
    }
    SetFieldText(record.Title,
                 reports::ErrorReportTitle(task, context.Common().GOST31369 != 0, program.TypeCalc));

    reports::ReportVariables& variables = reports::ProgramReportVariables();
    reports::RtfDocument document;
    for (int k = 0; k < count; ++k) {
        core::Chromatogram& chrom = context.Chrom;
        // An unreadable chromatogram gets no report, but the record still lists it.
        if (!chrom.ReadChromatogram(program.AutoChromFiles[static_cast<std::size_t>(k)])) continue;
        chrom.ChromHeader->IsAddAnalysis = 0;
        // FillErrorRTF takes the record from the program-wide report variables, so the record is
        // placed there before each fill.
        variables.REPORT_ERROR = record;
        document.Clear();
        reports::FillErrorRTF(document, variables, *program.Clock);
        StoreReport(chrom, document);
        // Nothing to tell anybody: the journal holds the error already.
        chrom.WriteChromatogram(true);
        chrom.FreeChromatogram();
    }
}

}  // namespace korvel::runs
