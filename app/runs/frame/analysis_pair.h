// What the runs of a pair of analyses share (the compositions and the
// accuracy controls of the 2008 and 2020 rules; one analysis alone on a
// stream chromatograph): the driver they start from and the partner name
// each analysis gets in an automatic run.
#pragma once

#include <vector>

#include "runs/frame/run_frame.h"

namespace korvel::runs {

// A driver with the library, the page's mode and lists, and the composition
// checks, whose sum and methane failures also set the sum range.
RunDriver AnalysisPairDriver(const CalcLibrary& library, LoadMode mode, std::vector<ResultList> lists);

// The partner name of analysis k: the other analysis of the automatic run.
void NameOtherAnalysis(RunContext& context, RunState& state, int k, INFORM_CHROM& header);

// Hooks a composition run's own steps into its driver: Calculate(state),
// Report(state), CustomerOrder(state) after the header is stored, and
// BuildReport(state, document); the analyses name each other.
template <class CompositionRun>
void HookCompositionSteps(RunDriver& driver, CompositionRun& run)
{
    driver.Calculate = [&run](RunContext&, RunState& state) { return run.Calculate(state); };
    driver.Report = [&run](RunContext&, RunState& state) { return run.Report(state); };
    driver.PostProcess = [&run](RunContext&, RunState& state) { run.CustomerOrder(state); };
    driver.BuildReport = [&run](RunContext&, RunState& state, reports::RtfDocument& document) {
        run.BuildReport(state, document);
    };
    driver.PartnerNames = NameOtherAnalysis;
}

}  // namespace korvel::runs
