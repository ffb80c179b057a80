// The calibration context of a run's report header: for each chromatogram of
// the run its path and analysis time, and from the calibration points of its
// method the calibration chromatograms, their dates and three remarks (some
// components without calibration, not calibrated on the expected number of
// chromatograms, or calibrated on different chromatograms).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "korvel/date_time.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

constexpr int kCalibrationChroms = 3;
// Calibration chromatograms a method C component is calibrated on.
constexpr int kCalibrationChromsMethodC = 10;
// The most calibration chromatograms the context keeps of a component.
constexpr int kMaxCalibrationNames = 10;
constexpr std::size_t kRemarkLength = 299;

struct CalibrationContext {
    std::vector<std::string> ChromPaths;        // per chromatogram of the run (code page 1251)
    std::vector<TDateTime> AnalysisTimes;       // 0 for one that could not be read
    std::uint8_t Count = 0;                     // calibration chromatograms of the reference component
    std::array<std::string, kMaxCalibrationNames> Names;  // "<name>.chr" (code page 1251)
    std::array<TDateTime, kMaxCalibrationNames> Times{};
    // "...разные градуировочные хроматограммы", the components without
    // calibration, those with a wrong number of calibration chromatograms;
    // each cut to 299 characters.
    std::array<std::string, 3> Remarks;
    bool NewPair = false;  // two or more chromatograms, the first without a partner yet
};

// How the calibration chromatograms of the components are judged.
enum class CalibrationComparison {
    // Names j below both the component's points (at most three) and the
    // reference count are compared (GOST 31371.7-2008).
    FirstPoints,
    // Names 0..2 are compared, a component with fewer points keeping those of
    // the component before (GOST 31371.7-2020 methods A and B).
    FirstThreeKept,
    None,  // nothing is compared (GOST 31371.7-2020 method C)
};

struct CalibrationRules {
    int ExpectedPoints = kCalibrationChroms;  // a component with another non-zero number is named
    const char* WrongCountPrefix = "Количество градуировочных хроматограмм не равно трём для компонентов: ";  // UTF-8
    int KeptNames = kCalibrationChroms;       // names kept of the reference component
    CalibrationComparison Comparison = CalibrationComparison::FirstPoints;
    // Called with the first chromatogram of the run, when it could be read,
    // before its peaks are examined; may be empty.
    std::function<void(const INFORM_CHROM&, core::MethodFile&)> FirstChromRead;
};

// The rules of GOST 31371.7-2020: ten chromatograms and no comparison for
// method C, three compared ones for methods A and B (all points of the
// reference component kept, up to ten).
CalibrationRules CalibrationRules2020(bool methodC);

// Reads the `n` chromatograms of a run of `mode` (an unreadable one is
// skipped) and their methods' calibration points; components without a
// calibration or with a wrong number of calibration chromatograms, and
// different calibration chromatograms, OR cf_NO_CALIBRATION into CalcFlags.
// `methaneIndex` is the identified peak not examined (the one by difference).
CalibrationContext CheckCalibrations(RunContext& context, LoadMode mode, int n, int methaneIndex,
                                     const CalibrationRules& rules = {});

// The TDateTime of a date text (day, month, year) and a time text
// (hours, minutes, seconds); 0 for a text that is no date.
TDateTime PointDateTime(std::string_view dateText, std::string_view timeText);

}  // namespace korvel::runs
