#include "runs/automatic/host_report.h"

#include <optional>
#include <string>

#include "core/program/host_shared_block.h"
#include "korvel/cp1251.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {
namespace {

void SetPath(char (&field)[260], const std::string& path) { SetFieldText(field, HostText(path)); }

// The status words and calculation paths of a run after an analysis.
void ReportTaskFields(const RunContext& context, const AutoRunOutcome& outcome, HostBlock& host, std::size_t i)
{
    const core::Program& program = context.Program;
    if (outcome.Task == at_READ_ERROR) return;
    const bool verdict = outcome.Result == rr_NEGATIVE || outcome.Result == rr_POSITIVE;
    switch (TaskEntry(outcome.Task).Host) {
    case HostBranch::None: break;
    case HostBranch::Calc:
        host.CalcFlags[i] = program.CalcFlags;
        if (verdict) {
            SetPath(host.CalcPath[i], program.AutoChromFiles[0]);
            host.CalcDone[i] = 1;
        }
        break;
    case HostBranch::Grad:
        host.GradFlags[i] = program.GradFlags;
        if (outcome.Result == rr_POSITIVE) {
            SetPath(host.GradPath1[i], program.AutoChromFiles[2]);
            SetPath(host.GradPath2[i], program.AutoChromFiles[1]);
            SetPath(host.GradPath3[i], program.AutoChromFiles[0]);
            SetPath(host.GradGsoPath[i], context.Globals.GsoFilePath);
        }
        break;
    case HostBranch::Accuracy:
        host.AccuracyFlags[i] = program.CalcFlags;
        if (verdict) SetPath(host.AccuracyPath[i], program.AutoChromFiles[0]);
        break;
    }
}

// Marks the host's current analysis as processed when the run worked on it.
// A path the code page cannot spell names no file of the host's.
void ReportProcessedAnalysis(const core::Program& program, int fileCount, HostBlock& host, std::size_t i)
{
    const std::string_view analysis = FieldText(host.AnalysisPath[i]);
    for (int k = 0; k < fileCount && k < core::kAutoChromCount; ++k) {
        const std::string& file = program.AutoChromFiles[static_cast<std::size_t>(k)];
        const std::optional<std::string> hostFile = Utf8ToCp1251Exactly(file);
        if (!file.empty() && hostFile == analysis) {
            host.AnalysisProcessed[i] = 1;
            return;
        }
    }
}

// The names the chromatograms with a stored report are to carry: ".chr"
// after a positive verdict, ".chr3" otherwise.
void ReportNewNames(const core::Program& program, const AutoRunOutcome& outcome, HostBlock& host, std::size_t i)
{
    const bool calculation = outcome.Task == at_CALC || outcome.Task == at_CALC_2020;
    for (int k = 0; k < outcome.FileCount && k < core::kAutoChromCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (program.AutoChromNames[slot].empty() || program.AutoReportWritten[slot] == 0) continue;
        const std::string oldPath = HostText(program.AutoChromFiles[slot]);
        const std::string newPath =
            HostText(program.AutoChromNames[slot]) + (outcome.Result == rr_POSITIVE ? "" : "3");
        SetFieldText(host.OldPaths[i][slot], oldPath);
        if (program.AfterAnalysis && calculation && outcome.Result == rr_NEGATIVE && k == 0)
            SetFieldText(host.CalcPath[i], newPath);
        SetFieldText(host.NewPaths[i][slot], newPath);
        if (newPath != FieldText(host.OldPaths[i][slot])) host.RenameFlags[i][slot] = 1;
    }
}

}  // namespace

void ReportToHost(RunContext& context, const AutoRunOutcome& outcome)
{
    const core::Program& program = context.Program;
    HostBlock* host = program.HostSharedBlock;
    if (host == nullptr) return;
    const auto i = static_cast<std::size_t>(program.InstrumentIndex);

    host->NoStopPacket[i] = program.CurCommon->NoStopPacket;
    core::WriteRunAnswer(*host, program.InstrumentIndex, outcome.Result, program.ErrorText);
    if (program.AfterAnalysis) {
        ReportTaskFields(context, outcome, *host, i);
        ReportProcessedAnalysis(program, outcome.FileCount, *host, i);
    }
    if (outcome.Result != rr_FAILED) ReportNewNames(program, outcome, *host, i);
    core::MarkResultReady(*host, program.InstrumentIndex);
}

}  // namespace korvel::runs
