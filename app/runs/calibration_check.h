// The calibration context of a run's report header: for each chromatogram of
// the run its path and analysis time, and from the calibration points of its
// method the calibration chromatograms, their dates and three remarks (some
// components without calibration, not calibrated on three chromatograms, or
// calibrated on different chromatograms).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "korvel/date_time.h"
#include "runs/run_context.h"

namespace korvel::runs {

constexpr int kCalibrationChroms = 3;
constexpr std::size_t kRemarkLength = 299;

struct CalibrationContext {
    std::vector<std::string> ChromPaths;        // per chromatogram of the run (code page 1251)
    std::vector<TDateTime> AnalysisTimes;       // 0 for one that could not be read
    std::uint8_t Count = 0;                     // calibration chromatograms, at most 3
    std::array<std::string, kCalibrationChroms> Names;  // "<name>.chr" (code page 1251)
    std::array<TDateTime, kCalibrationChroms> Times{};
    // "...разные градуировочные хроматограммы", the components without
    // calibration, those not calibrated on three; each cut to 299 characters.
    std::array<std::string, 3> Remarks;
    bool NewPair = false;  // two or more chromatograms, the first without a partner yet
};

// Reads the `n` chromatograms of a run of `mode` (an unreadable one is
// skipped) and their methods' calibration points; components without a
// calibration or not calibrated on three chromatograms, and different
// calibration chromatograms, OR cf_NO_CALIBRATION into CalcFlags.
// `methaneIndex` is the identified peak not examined (the one by difference).
CalibrationContext CheckCalibrations(RunContext& context, LoadMode mode, int n, int methaneIndex);

// The TDateTime of a date text (day, month, year) and a time text
// (hours, minutes, seconds); 0 for a text that is no date.
TDateTime PointDateTime(std::string_view dateText, std::string_view timeText);

}  // namespace korvel::runs
