// The three chromatograms of a calibration control (both rule sets): their
// paths and analysis times for the report header, and the partner names each
// of them gets when an automatic run stores its report.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "korvel/date_time.h"
#include "runs/frame/run_frame.h"

namespace korvel::runs {

constexpr int kGradRunChroms = 3;

struct GradChromSlots {
    int Count = 0;                                                // chromatograms of the run, at most three
    std::array<std::string, kGradRunChroms> Paths;               // code page 1251
    std::array<std::optional<TDateTime>, kGradRunChroms> Times;  // none when unreadable
};

// The path text of each chromatogram of the run (AutoChromNames in automatic
// processing) and its analysis time; in automatic processing the run is a new
// pair (state.NewPair) when the first chromatogram has no partner yet.
GradChromSlots ReadGradChromSlots(RunContext& context, RunState& state);

// The partner names of chromatogram k: the other two, in run order.
void NameOtherGradChroms(RunContext& context, RunState& state, int k, INFORM_CHROM& header);

}  // namespace korvel::runs
