// The reports the program hands to the print program, and what the print
// program is asked to do with one.
#pragma once

#include <cstdint>

namespace korvel::core {

enum ReportKind : std::uint8_t {
    rep_CALC = 0,             // composition, GOST 31371.7-2008
    rep_CALC2 = 1,            // GOST 31369-2008 properties of chromatograms
    rep_GRAD = 2,             // calibration control, GOST 31371.7-2008
    rep_ACCURACY = 3,         // accuracy control, GOST 31371.7-2008
    rep_LIBDATA = 4,          // the component data and synonyms
    rep_CALC_12 = 6,          // composition, GOST 31371.1-2-2008
    rep_GRAD_12 = 7,          // calibration control, GOST 31371.1-2-2008
    rep_OPTGRAD_12 = 8,       // optimal calibration characteristic, GOST 31371.1-2-2008
    rep_ARCHIVE = 10,         // an archive job
    rep_CALC_2020 = 11,       // composition, GOST 31371.7-2020
    rep_FIRSTGRAD_2020 = 12,  // primary calibration, method C
    rep_GRAD_2020 = 13,       // calibration control, GOST 31371.7-2020
    rep_ACCURACY_2020 = 14,   // accuracy control, GOST 31371.7-2020
    rep_CALC2_2021 = 15,      // GOST 31369-2021 properties of an entered composition
    rep_LINEDET_2020 = 16,    // control of the detector's linearity
};

enum PrintMode : std::uint8_t {
    pm_PRINT = 0,
    pm_PREVIEW = 1,
    pm_SAVE = 2,
};

// The report code the print program receives: the kind plus 1 for kinds 1
// to 4, the kind itself otherwise (so code 1 never occurs).
constexpr std::uint8_t ReportCode(ReportKind kind)
{
    const auto code = static_cast<std::uint8_t>(kind);
    return kind >= rep_CALC2 && kind <= rep_LIBDATA ? static_cast<std::uint8_t>(code + 1) : code;
}

}  // namespace korvel::core
